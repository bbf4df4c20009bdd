// The arithmetic of a generated large work (99 chapters, 5,000 articles, 100,000 measurement
// rows, quantity references and percentage articles among them): opening it, recalculating
// it whole, and committing one edited row, in one run.
//   cmake --build build-bench -j3 --target BenchMotore && build-bench/bench/BenchMotore

#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "worksheet/MotoreComputo.h"
#include "worksheet/SalvataggioComputo.h"
#include "core/Vocabolario.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>

namespace {

constexpr int Capitoli = 99;
constexpr int Articoli = 5000;
constexpr int Misure = 100000;

void Genera(const QString& computo)
{
    const QChar f = Segno::Foglio, thorn = Segno::FineTitolo, oe = Segno::Marcatore, nb = Segno::SeparatoreTitolo;
    QStringList linee = {QStringLiteral("01/02/2024") + Segno::Separatore1 + QStringLiteral("2"),
                         "0",
                         "",
                         "0-1/0^2/0",
                         "0",
                         QString(4, Segno::Titolo) + "3Grande lavoro"};
    QStringList prezzi = {QString(Segno::ImportoExtra)};
    int articolo = 0, misura = 0;
    for (int k = 1; k <= Capitoli; ++k) {
        const QString testata = QStringLiteral("Gruppo%1/Sotto%2/Capitolo %3").arg(nb).arg(nb).arg(k) + thorn
            + QStringLiteral("0101%1").arg(k, 2, 10, QLatin1Char('0'));
        linee << testata + "\t" + f;
        prezzi << QString(Segno::Separatore2) + testata + QString(Segno::Separatore1);
        const int articoliQui = Articoli * k / Capitoli - Articoli * (k - 1) / Capitoli;
        int riga = 0;
        for (int a = 0; a < articoliQui; ++a) {
            ++articolo;
            linee << QString::number(articolo).leftJustified(30) + oe + "\t\t\t\t\t\t\t";
            const int ic = ++riga;
            const int misureQui = Misure * articolo / Articoli - Misure * (articolo - 1) / Articoli;
            for (int m = 0; m < misureQui; ++m, ++misura, ++riga) {
                if (m == 0 && a > 0 && a % 10 == 0) {
                    // Every tenth article also takes the quantity of the article before it.
                    QString record = QStringLiteral("*") + oe;
                    CampoRigoRiferimento(record, "n", QString::number(articolo - 1));
                    CampoRigoRiferimento(record, "c", QString::number(k));
                    CampoRigoRiferimento(record, "q", "0");
                    linee << record.trimmed() + "\t" + f + "\t2\t\t\t\t=\t0";
                    continue;
                }
                linee << QStringLiteral("Misura %1 del locale\t%2\t2\t%3.50\t1.20\t3.00\t=\t%4.60")
                             .arg(misura)
                             .arg(f)
                             .arg(m + 1)
                             .arg(m * 7 + 3);
            }
            QStringList c(NumeroColonneVoci);
            c[ColNumero] = QString::number(articolo).rightJustified(4);
            c[ColArticolo] = QStringLiteral("A.%1").arg(articolo % 700);
            c[ColTariffa] = QStringLiteral("Regione2024");
            c[ColCapitolo] = QString::number(k);
            c[ColRigoCodice] = QString::number(ic);
            c[ColUnita] = articolo % 97 == 0 ? "%" : "m3";
            c[ColRiferimento] = "B.700";
            c[ColQuantita] = "123.45";
            c[ColPrezzoTariffa] = articolo % 97 == 0 ? "12.5" : "45.10";
            c[ColTesto] =
                QStringLiteral("Scavo di sbancamento eseguito con mezzi meccanici, compreso il carico ").repeated(3);
            c[ColChiave] = c[ColTariffa] + c[ColArticolo] + Segno::Separatore2;
            prezzi << c.join('\t');
        }
        linee << QStringLiteral("\t") + f + "\t\t\t\t\t\t";
    }
    linee << QString(Segno::FineComputo);
    ScriveFileTesto(computo, UnisceRighe(linee));
    ScriveFileTesto(computo + "_Prz", UnisceRighe(prezzi));
    QDir cartella = QFileInfo(computo).dir();
    ScriveFileTesto(cartella.filePath("0_Rif"), UnisceRighe({"B.700\tRegione2024", "m2\t80.1234"}));
}

double Ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cartella;
    const QString computo = cartella.path() + "/Grande_Vlm/Progetto01";
    QDir().mkpath(cartella.path() + "/Grande_Vlm");
    Genera(computo);

    const int giri = 3;
    double apertura = 0, totali = 0, ricalcolo = 0, conferma = 0;
    int conferme = 0;
    std::mt19937 caso(7);
    for (int g = 0; g < giri; ++g) {
        AzzeraStatoProgramma();
        SlotCorrente = 1;
        DatiFoglio foglio;
        QStringList messaggi;
        QElapsedTimer t;
        t.start();
        CaricaComputo(foglio, 1, computo, messaggi);
        apertura += Ms(t);
        if (foglio.righi.nSub() != Capitoli || TabellaVociSlot(1).Righe() != Articoli + 1) {
            std::fprintf(stderr, "lettura inattesa\n");
            return 1;
        }
        ImpostaDidascaliaComputo(1, computo);
        MotoreComputo motore(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
        t.restart();
        motore.CalcolaTotaliApertura();
        totali += Ms(t);
        t.restart();
        motore.RicalcolaSub(0, false);
        ricalcolo += Ms(t);
        const double prima = ImportiComputo(1);

        // Edited rows spread over the whole bill, each committed alone.
        const int n = 2000;
        QElapsedTimer c;
        qint64 speso = 0;
        for (int i = 0; i < n; ++i) {
            const int k = 1 + static_cast<int>(caso() % Capitoli);
            GrigliaCapitolo& righi = foglio.righi.lstQ[k];
            int r = 1 + static_cast<int>(caso() % (righi.size() - 2));
            while (RigoCodice(righi[r].Cella(0)))
                ++r;
            righi[r].ImpostaCella(3, QString::number(1 + caso() % 50) + ".25");
            c.start();
            motore.ConfermaRigo(k, r);
            speso += c.nsecsElapsed();
        }
        conferma += speso / 1e6;
        conferme += n;

        // The edits against a recalculation from scratch.
        const double incrementale = ImportiComputo(1);
        motore.RicalcolaSub(0, false);
        if (std::abs(incrementale - ImportiComputo(1)) >= 0.005) {
            std::fprintf(stderr, "totali diversi: %.2f e %.2f\n", incrementale, ImportiComputo(1));
            return 1;
        }
        if (g == 0)
            std::printf("Importo dei lavori: %.2f prima, %.2f dopo le modifiche\n", prima, incrementale);
    }
    apertura /= giri;
    totali /= giri;
    ricalcolo /= giri;
    const double unaConferma = conferma / conferme;
    std::printf("Lavoro: %d capitoli, %d articoli, %d righi di misura\n", Capitoli, Articoli, Misure);
    std::printf("Apertura (lettura del computo e dei prezzi): %9.2f ms\n", apertura);
    std::printf("Totali all'apertura:                         %9.2f ms\n", totali);
    std::printf("Ricalcolo completo:                          %9.2f ms  (%.2f volte l'apertura; limite 3)\n", ricalcolo,
                ricalcolo / apertura);
    std::printf("Conferma di un rigo:                         %9.4f ms  (1/%.0f del ricalcolo; limite 1/1000)\n",
                unaConferma, ricalcolo / unaConferma);
    return 0;
}
