// The works schedule of the generated large work (99 chapters, 5,000 articles, 100,000
// measurement rows): one activity per chapter with its items, a run of periods each over two
// years in five parts a month, the tokens, the summary and the amounts of every period set
// against a full recalculation of the bill; the chart painted set against the bill's open; the
// schedule file written and read back. One run prints them all.
//   cmake --build build-bench -j3 --target BenchCrono && build-bench/bench/BenchCrono

#include "../Cronometro.h"
#include "LavoroGenerato.h"
#include "chapters/CronoDaComputo.h"
#include "chapters/Cronoprogramma.h"
#include "chapters/GraficoCrono.h"
#include "chapters/Raggruppamenti.h"
#include "chapters/ResocontoCrono.h"
#include "core/Vocabolario.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

namespace {

constexpr int Misure = 100000;
constexpr int Mesi = 24;
constexpr int Parti = 5;

// The chapter header texts of the bill (row 0, cell 0 of each chapter).
QStringList Testate(const DatiFoglio& foglio)
{
    QStringList testate;
    for (int k = 1; k <= foglio.righi.nSub(); ++k)
        testate << foglio.Cella(k, 0, 0);
    return testate;
}

// The whole schedule from the bill: activities, marks, tokens, summary and amounts.
ImportiCrono CalcolaCrono(const QStringList& testate, const TabellaVoci& voci, GrigliaRaggruppamento& g,
                          Resoconto& resoconto)
{
    g = GrigliaRaggruppamento();
    g.MesiCrono = Mesi;
    g.PartiMese = Parti;
    g.AggiungeRiga(QString(Parola::AllestimentoCantiere));
    g.AggiungeRiga(QString(Parola::SmontaggioCantiere));
    AttivitaDaCapitoli(g, testate, voci, ValutaCrono());
    const int periodi = g.Periodi();
    for (int r = 1; r <= g.Righe(); ++r) {
        const int inizio = (r - 1) * (periodi - 12) / std::max(1, g.Righe() - 1);
        for (int k = inizio; k < std::min(periodi, inizio + 12); ++k)
            if (k != inizio + 6)
                g.ImpostaCella(r, ColonnaGruppo::PrimoPeriodo + k, QStringLiteral("X"));
        ScriveIntervalli(g, r);
    }
    Messaggi messaggi;
    CalcolaResoconto(g, resoconto, messaggi);
    return DistribuisceImporti(g, ValutaCrono());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir cartella;
    qputenv("VELMIRAN_PROGRAMMA", (cartella.path() + "/Programma").toLocal8Bit());
    const QString computo = Genera(cartella.path() + "/Grande_Vlm", Misure, Variante::Motore).computo;
    AzzeraStatoProgramma();
    SlotCorrente = 1;
    PercorsoCorrente = computo;
    ValutaLavoro = "Euro";
    DecimaliImporti = 2;

    const int giri = 3;
    DatiFoglio foglio;
    const double apertura = Migliore(giri, [&] {
        foglio = DatiFoglio();
        QStringList messaggi;
        CaricaComputo(foglio, 1, computo, messaggi);
    });
    ImpostaDidascaliaComputo(1, computo);
    MotoreComputo motore(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
    motore.CalcolaTotaliApertura();
    const double ricalcolo = Migliore(giri, [&] { motore.RicalcolaSub(0, false); });
    const double totaleComputo = ImportiComputo(1);

    const QStringList testate = Testate(foglio);
    GrigliaRaggruppamento g;
    Resoconto resoconto;
    ImportiCrono importi;
    const double crono = Migliore(giri, [&] { importi = CalcolaCrono(testate, TabellaVociSlot(1), g, resoconto); });
    if (std::llround(importi.Totale() * 100) != std::llround(totaleComputo * 100)) {
        std::fprintf(stderr, "importi diversi: cronoprogramma %.2f, computo %.2f\n", importi.Totale(), totaleComputo);
        return 1;
    }

    const DatiGraficoCrono dati = DatiGrafico(g, importi, ValutaCrono());
    QImage immagine;
    const double grafico = Migliore(20, [&] { immagine = ImmagineGraficoCrono(dati, QSize(1280, 640)); });

    QString percorso = computo + "_Crn";
    const double file = Migliore(giri, [&] {
        Messaggi messaggi;
        QString p = percorso;
        SalvaCrono(g, Modo::Crn, p, messaggi);
        GrigliaRaggruppamento letto;
        letto.PartiMese = Parti;
        CaricaGriglia(letto, Modo::Crn, p, messaggi);
        g.MesiCrono = letto.MesiCrono;
        g.PartiMese = letto.PartiMese;
    });

    std::printf("Lavoro: %d capitoli, %d articoli, %d righi di misura; cronoprogramma di %d mesi in %d parti\n",
                Capitoli, int(TabellaVociSlot(1).Righe() - 1), Misure, Mesi, Parti);
    std::printf("Importo dei lavori %.2f, ripartito nei periodi %.2f\n", totaleComputo, importi.Totale());
    std::printf("Apertura del computo:                         %9.2f ms\n", apertura);
    std::printf("Ricalcolo completo:                           %9.2f ms\n", ricalcolo);
    std::printf("Cronoprogramma (attivita, intervalli, resoconto, importi): %9.2f ms  (%.2f volte il ricalcolo; "
                "limite 1)\n",
                crono, crono / ricalcolo);
    std::printf("Grafico disegnato (1280 x 640):               %9.2f ms  (1/%.0f dell'apertura; limite 1/100)\n",
                grafico, apertura / grafico);
    std::printf("File del cronoprogramma scritto e riletto:    %9.2f ms\n", file);
    return 0;
}
