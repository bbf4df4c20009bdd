/*
 * Builds a synthetic bill in memory as two lists of lines, then writes them as a pair of files in
 * one folder. Both lists are filled in the same pass over chapters and articles, so titles,
 * article numbers and row positions agree between the two. The returned Lavoro carries the bill's
 * path, from which the companion's name follows, with the counts and the size on disk.
 */
#pragma once
// The large generated work of the benchmarks: 99 chapters with group and sub-group titles,
// one article every 20 measurement rows, the bill file and its prices companion.

#include "core/TabellaVoci.h"
#include "core/TestoFile.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace {

constexpr int Capitoli = 99;
constexpr int RighiPerArticolo = 20;

struct Lavoro {
    QString computo;
    int misure = 0;
    int articoli = 0;
    qint64 byte = 0;
};

Lavoro Genera(const QString& cartella, int misure)
{
    Lavoro l;
    l.computo = cartella + "/Progetto01";
    l.misure = misure;
    l.articoli = misure / RighiPerArticolo;
    QDir().mkpath(cartella);
    const QChar f(0x0F), thorn(0xFE), oe(0x153), nb(0xA0);
    // The first literal is split because a hex escape takes in every hex digit after it: joined,
    // \x01 and 2 would be one character.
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
        // Differences of rounded-down running shares add up to exactly l.articoli: with 1000
        // articles, chapter 1 gets 10 - 0 = 10 and chapter 10 gets 101 - 90 = 11.
        const int articoliQui = l.articoli * k / Capitoli - l.articoli * (k - 1) / Capitoli;
        int riga = 0;
        for (int a = 0; a < articoliQui; ++a) {
            ++articolo;
            linee << QString::number(articolo).leftJustified(30) + oe + "\t\t\t\t\t\t\t";
            // The chapter header is row 0, so the first article is row 1; with 20 measurements
            // under it, the next is row 22.
            const int ic = ++riga;
            // Shared out like the articles: 45 rows make 2 articles, of 22 and 23 rows.
            const int misureQui = misure * articolo / l.articoli - misure * (articolo - 1) / l.articoli;
            for (int m = 0; m < misureQui; ++m, ++misura, ++riga)
                linee << QStringLiteral("Misura %1 del locale\t%2\t2\t%3.50\t1.20\t3.00\t=\t%4.60")
                             .arg(misura)
                             .arg(f)
                             .arg(m + 1)
                             .arg(m * 7 + 3);
            QStringList c(NumeroColonneVoci);
            c[ColNumero] = QString::number(articolo).rightJustified(4);
            // Codes repeat every 700 articles: article 701 is A.1 again, with the same key as
            // article 1.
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
    ScriveFileTesto(l.computo, UnisceRighe(linee));
    ScriveFileTesto(l.computo + "_Prz", UnisceRighe(prezzi));
    l.byte = QFileInfo(l.computo).size() + QFileInfo(l.computo + "_Prz").size();
    return l;
}

} // namespace
