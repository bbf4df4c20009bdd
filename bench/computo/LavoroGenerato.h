/*
 * Builds a bill and its price list as two lists of text lines, then writes them to the given
 * folder for a benchmark to open. Genera walks chapters, articles and measurement rows once and
 * feeds both lists along the way, which keeps chapter, article and code row numbers in step
 * between the two files. Lavoro hands back the path to open with the sizes. The content depends
 * only on the arguments, so repeated runs measure the same work.
 */
#pragma once
// The large work the bill benchmarks open: 99 chapters, one article every 20 measurement rows,
// with its prices companion.

#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// The chapter number fills the last two digits of a six-digit code, so 99 is the most that fits.
inline constexpr int Capitoli = 99;
inline constexpr int RighiPerArticolo = 20;

struct Lavoro {
    QString computo;
    int misure = 0;
    int articoli = 0;
    // Size of the bill and its price list together; the internal price file is not counted.
    qint64 byte = 0;
};

// The arithmetic's variant: every tenth article also takes the quantity of the one before
// it, every 97th is priced as a percentage, the prices are the tariff's and refer to an
// internal price ("0_Rif").
enum class Variante { Semplice, Motore };

// righiPerArticolo: measurement rows per article (fewer rows, more articles per chapter).
inline Lavoro Genera(const QString& cartella, int misure, Variante variante = Variante::Semplice,
                     int righiPerArticolo = RighiPerArticolo)
{
    const bool motore = variante == Variante::Motore;
    Lavoro l;
    l.computo = cartella + "/Progetto01";
    l.misure = misure;
    // Integer division: fewer measurements than righiPerArticolo give no articles, and the
    // chapters are then written empty.
    l.articoli = misure / righiPerArticolo;
    QDir().mkpath(cartella);
    const QChar f = Segno::Foglio, thorn = Segno::FineTitolo, oe = Segno::Marcatore, nb = Segno::SeparatoreTitolo;
    QStringList linee = {QStringLiteral("01/02/2024") + Segno::Separatore1 + QStringLiteral("2"),
                         "0",
                         "",
                         motore ? "0-1/0^2/0" : "123456.78-1/0^2/0",
                         "0",
                         QString(4, Segno::Titolo) + "3Grande lavoro"};
    QStringList prezzi = {QString(Segno::ImportoExtra)};
    int articolo = 0, misura = 0;
    for (int k = 1; k <= Capitoli; ++k) {
        // Chapter 7 gets the code 010107, three pairs of digits that BenchRiscrittura cuts apart
        // again.
        const QString testata = QStringLiteral("Gruppo%1/Sotto%2/Capitolo %3").arg(nb).arg(nb).arg(k) + thorn
            + QStringLiteral("0101%1").arg(k, 2, 10, QLatin1Char('0'));
        linee << testata + "\t" + f;
        prezzi << QString(Segno::Separatore2) + testata + QString(Segno::Separatore1);
        // The difference of two rounded-down running totals spreads the remainder and still adds
        // up exactly: with 5,000 articles chapter 1 gets 50 and chapter 2 gets 101 - 50 = 51.
        const int articoliQui = l.articoli * k / Capitoli - l.articoli * (k - 1) / Capitoli;
        int riga = 0;
        for (int a = 0; a < articoliQui; ++a) {
            ++articolo;
            linee << QString::number(articolo).leftJustified(30) + oe + "\t\t\t\t\t\t\t";
            // Row of the article's code within its chapter, the heading being row 0. With 20
            // measurements each, the first article sits at row 1 and the second at row 22.
            const int ic = ++riga;
            const int misureQui = misure * articolo / l.articoli - misure * (articolo - 1) / l.articoli;
            for (int m = 0; m < misureQui; ++m, ++misura, ++riga) {
                // Needing a > 0 keeps the article referred to in the same chapter. The reference
                // takes the place of the first measurement, and continue still advances m, misura
                // and riga, so the row count is unchanged.
                if (motore && m == 0 && a > 0 && a % 10 == 0) {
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
            // Codes repeat every 700 articles: 1 and 701 are both A.1, and so share the same key
            // below.
            c[ColArticolo] = QStringLiteral("A.%1").arg(articolo % 700);
            c[ColTariffa] = QStringLiteral("Regione2024");
            c[ColCapitolo] = QString::number(k);
            c[ColRigoCodice] = QString::number(ic);
            c[ColUnita] = motore && articolo % 97 == 0 ? "%" : "m3";
            c[ColQuantita] = "123.45";
            if (motore) {
                // ColPrezzo stays empty in this variant; the row carries a tariff price and the
                // code B.700, which the 0_Rif file written below defines.
                c[ColRiferimento] = "B.700";
                c[ColPrezzoTariffa] = articolo % 97 == 0 ? "12.5" : "45.10";
                c[ColTesto] =
                    QStringLiteral("Scavo di sbancamento eseguito con mezzi meccanici, compreso il carico ").repeated(3);
            } else {
                c[ColPrezzo] = "45.10";
                c[ColTesto] =
                    QStringLiteral(
                        "Scavo di sbancamento eseguito con mezzi meccanici, compreso il carico e il trasporto ")
                        .repeated(3);
            }
            // Joined from two columns, so it must come after both are filled.
            c[ColChiave] = c[ColTariffa] + c[ColArticolo] + Segno::Separatore2;
            prezzi << c.join('\t');
        }
        linee << QStringLiteral("\t") + f + "\t\t\t\t\t\t";
    }
    linee << QString(Segno::FineComputo);
    ScriveFileTesto(l.computo, UnisceRighe(linee));
    ScriveFileTesto(l.computo + "_Prz", UnisceRighe(prezzi));
    if (motore)
        ScriveFileTesto(QDir(cartella).filePath("0_Rif"), UnisceRighe({"B.700\tRegione2024", "m2\t80.1234"}));
    l.byte = QFileInfo(l.computo).size() + QFileInfo(l.computo + "_Prz").size();
    return l;
}
