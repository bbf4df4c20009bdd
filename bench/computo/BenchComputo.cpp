// Reads and saves a generated large work (99 chapters, 5,000 articles, 100,000 measurement
// rows, with its prices companion) and compares with reading and writing the same bytes
// doing nothing else.

#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "worksheet/FileComputo.h"
#include "worksheet/SalvataggioComputo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Capitoli = 99;
constexpr int Articoli = 5000;
constexpr int Misure = 100000;

void Genera(const QString& computo)
{
    const QChar f(0x0F), thorn(0xFE), oe(0x153), nb(0xA0);
    QStringList linee = {QStringLiteral("01/02/2024\x01"
                                        "2"),
                         "0",
                         "",
                         "123456.78-1/0^2/0",
                         "0",
                         QString(4, QChar(0x17)) + "3Grande lavoro"};
    QStringList prezzi = {QStringLiteral("\x03")};
    int articolo = 0, misura = 0;
    for (int k = 1; k <= Capitoli; ++k) {
        const QString testata = QStringLiteral("Gruppo%1/Sotto%2/Capitolo %3").arg(nb).arg(nb).arg(k) + thorn
            + QStringLiteral("0101%1").arg(k, 2, 10, QLatin1Char('0'));
        linee << testata + "\t" + f;
        prezzi << QStringLiteral("\x02") + testata + QStringLiteral("\x01");
        const int articoliQui = Articoli * k / Capitoli - Articoli * (k - 1) / Capitoli;
        int riga = 0;
        for (int a = 0; a < articoliQui; ++a) {
            ++articolo;
            linee << QString::number(articolo).leftJustified(30) + oe + "\t\t\t\t\t\t\t";
            const int ic = ++riga;
            const int misureQui = Misure * articolo / Articoli - Misure * (articolo - 1) / Articoli;
            for (int m = 0; m < misureQui; ++m, ++misura, ++riga)
                linee << QStringLiteral("Misura %1 del locale\t%2\t2\t%3.50\t1.20\t3.00\t=\t%4.60")
                             .arg(misura)
                             .arg(f)
                             .arg(m + 1)
                             .arg(m * 7 + 3);
            QStringList c(NumeroColonneVoci);
            c[ColNumero] = QString::number(articolo).rightJustified(4);
            c[ColArticolo] = QStringLiteral("A.%1").arg(articolo % 700);
            c[ColTariffa] = QStringLiteral("Regione2024");
            c[ColCapitolo] = QString::number(k);
            c[ColRigoCodice] = QString::number(ic);
            c[ColUnita] = "m3";
            c[ColQuantita] = "123.45";
            c[ColPrezzo] = "45.10";
            c[ColTesto] =
                QStringLiteral("Scavo di sbancamento eseguito con mezzi meccanici, compreso il carico e il trasporto ")
                    .repeated(3);
            c[ColChiave] = c[ColTariffa] + c[ColArticolo] + QChar(2);
            prezzi << c.join('\t');
        }
        linee << QStringLiteral("\t") + f + "\t\t\t\t\t\t";
    }
    linee << QString(QChar(0x11));
    ScriveFileTesto(computo, UnisceRighe(linee));
    ScriveFileTesto(computo + "_Prz", UnisceRighe(prezzi));
}

double Ms(QElapsedTimer& t)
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
    const qint64 byte = QFileInfo(computo).size() + QFileInfo(computo + "_Prz").size();

    const int giri = 3;
    double lettura = 0, salvataggio = 0, soloLettura = 0, soloScrittura = 0;
    for (int g = 0; g < giri; ++g) {
        AzzeraStatoProgramma();
        SlotCorrente = 1;
        DatiFoglio foglio;
        QStringList messaggi;
        QElapsedTimer t;
        t.start();
        CaricaComputo(foglio, 1, computo, messaggi);
        lettura += Ms(t);
        if (!messaggi.isEmpty() || foglio.righi.nSub() != Capitoli || TabellaVociSlot(1).Righe() != Articoli + 1) {
            std::fprintf(stderr, "lettura inattesa\n");
            return 1;
        }
        t.restart();
        QString errore;
        if (!SalvaComputo(foglio, 1, computo, &errore)) {
            std::fprintf(stderr, "%s\n", qPrintable(errore));
            return 1;
        }
        salvataggio += Ms(t);

        // The same bytes, read and written with nothing else done.
        t.restart();
        QString a, b;
        LeggeFileTesto(computo, a);
        LeggeFileTesto(computo + "_Prz", b);
        soloLettura += Ms(t);
        t.restart();
        ScriveFileTesto(computo + ".copia", a);
        ScriveFileTesto(computo + "_Prz.copia", b);
        soloScrittura += Ms(t);
    }
    lettura /= giri;
    salvataggio /= giri;
    soloLettura /= giri;
    soloScrittura /= giri;
    std::printf("Lavoro: %d capitoli, %d articoli, %d righi di misura, %.1f MB\n", Capitoli, Articoli, Misure,
                byte / 1e6);
    std::printf("Lettura nel foglio e nella tabella voci: %8.1f ms  (solo lettura dei byte %6.1f ms, rapporto %.1f)\n",
                lettura, soloLettura, lettura / soloLettura);
    std::printf(
        "Salvataggio (prezzi, computo, liste):     %8.1f ms  (solo scrittura dei byte %6.1f ms, rapporto %.1f)\n",
        salvataggio, soloScrittura, salvataggio / soloScrittura);
    return 0;
}
