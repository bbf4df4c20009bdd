// The chapter editor on the generated large work (99 chapters, 5,000 articles, 100,000
// measurement rows): the editor window opened on the bill, chapter 1 taken to the end with the
// arrow, one press at a time, and O.K. (checks, composition, the bill rebuilt), against a full
// recalculation, in one run; and the same moves on the table alone.
//   cmake --build build-bench -j3 --target BenchCapitoli && build-bench/bench/BenchCapitoli

#include "../Cronometro.h"
#include "LavoroGenerato.h"
#include "chapters/CapitoliComputo.h"
#include "chapters/TabellaCapitoli.h"
#include "chapters/finestre/frmCapitoli.h"
#include "core/finestre/Interfaccia.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/operazioni/RiscriveComputo.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

constexpr int Misure = 100000;

// No window may wait for an answer during the measure: every message is counted and answered.
class RisposteMisura : public Interfaccia {
public:
    QMessageBox::StandardButton Messaggio(const RichiestaMessaggio& richiesta) override
    {
        std::fprintf(stderr, "messaggio: %s\n", qPrintable(richiesta.testo));
        ++messaggi;
        return richiesta.pulsanti & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok;
    }
    int Dialogo(QDialog&) override
    {
        ++messaggi;
        return QDialog::Rejected;
    }
    inline static int messaggi = 0;
};

// Chapter 1 down to the end of the structure, one arrow press at a time.
int InFondo(TabellaCapitoli& t)
{
    int passi = 0;
    t.riga = 3;
    while (t.Sposta(2, {}))
        ++passi;
    return passi;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ImpostaInterfaccia(std::make_unique<RisposteMisura>());
    QTemporaryDir cartella;
    const QString computo = Genera(cartella.path() + "/Grande_Vlm", Misure, Variante::Motore).computo;

    const int giri = 3;
    double ricalcolo = 0, editor = 0, finestra = 0, riscrittura = 0;
    int passi = 0;
    for (int g = 0; g < giri; ++g) {
        AzzeraStatoProgramma();
        SlotCorrente = 1;
        DatiFoglio foglio;
        QStringList messaggi;
        CaricaComputo(foglio, 1, computo, messaggi);
        ImpostaDidascaliaComputo(1, computo);
        MotoreComputo motore(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
        motore.CalcolaTotaliApertura();
        const int voci = TabellaVociSlot(1).Righe();
        QElapsedTimer t;
        t.start();
        motore.RicalcolaSub(0, false);
        ricalcolo += Ms(t);

        // As the user does it: the editor opened, chapter 1 taken down with the arrow, O.K.
        double rebuild = 0;
        t.restart();
        {
            frmCapitoli f;
            CollegamentiCapitoli c;
            c.consegna = [&](const QList<RigaTabellaCapitoli>& tab, const QList<CapitoloDaComputo>& presi,
                             Messaggi& m) {
                QElapsedTimer r;
                r.start();
                const EsitoRiscrittura esito = RiscriveComputo(motore, tab, presi);
                rebuild = Ms(r);
                m << esito.messaggi;
                return esito.eseguita && esito.ristrutturato && esito.nuovaPosizione.value(1) == Capitoli;
            };
            f.Carica(DatiDelComputo(motore, false, false), c);
            f.FGrid1_Click(3, ColCapitoli::Titolo);
            for (int i = 1; i < Capitoli; ++i)
                f.cmdMove_Click(2);
            // The work's single group and sub-group keep no title, as the check asks.
            f.Tabella().ScriveTesto(1, ColCapitoli::Titolo, QString());
            f.Tabella().ScriveTesto(2, ColCapitoli::Titolo, QString());
            f.cmdOK_Click();
            if (!f.Confermato() || RisposteMisura::messaggi > 0) {
                std::fprintf(stderr, "spostamento inatteso\n");
                return 1;
            }
        }
        finestra += Ms(t);
        riscrittura += rebuild;

        // The same on the table alone, on the bill as it was.
        CaricaComputo(foglio, 1, computo, messaggi);
        MotoreComputo motore2(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
        motore2.CalcolaTotaliApertura();
        t.restart();
        TabellaCapitoli tabella;
        tabella.Riempie(DatiDelComputo(motore2, false, false));
        tabella.Decodifica();
        passi = InFondo(tabella);
        tabella.ScriveTesto(1, ColCapitoli::Titolo, QString());
        tabella.ScriveTesto(2, ColCapitoli::Titolo, QString());
        const QString errore = tabella.VerificaStrutturaCapitoli();
        const QList<RigaTabellaCapitoli> composta = tabella.ComponeTitoliCapitoli();
        editor += Ms(t);
        if (!errore.isEmpty() || composta.size() != Capitoli || TabellaVociSlot(1).Righe() != voci) {
            std::fprintf(stderr, "tabella inattesa\n");
            return 1;
        }
    }
    ricalcolo /= giri;
    editor /= giri;
    finestra /= giri;
    riscrittura /= giri;
    std::printf("Lavoro: %d capitoli, %d righi di misura\n", Capitoli, Misure);
    std::printf("Ricalcolo completo:                                %9.2f ms\n", ricalcolo);
    std::printf("Finestra aperta, capitolo 1 in fondo (%2d frecce), O.K.: %9.2f ms  (%.2f volte il ricalcolo)\n", passi,
                finestra, finestra / ricalcolo);
    std::printf("  di cui computo ricostruito:                      %9.2f ms  (%.2f volte il ricalcolo)\n", riscrittura,
                riscrittura / ricalcolo);
    std::printf("Solo tabella: riempita, %2d spostamenti, composta:   %9.2f ms  (%.2f volte il ricalcolo)\n", passi,
                editor, editor / ricalcolo);
    return 0;
}
