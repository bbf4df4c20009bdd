/*
 * Checks how a work's general data record is read from and written to its "0_dgl" file. One
 * builder gives the rows of a whole file, and the tests damage, shorten or extend a copy of them,
 * then read it either from a list of rows or through a file in a folder emptied beforehand. What
 * the reader returns is checked field by field, while what the writer leaves on disk is checked
 * byte by byte. The last test carries the record on into the day count, so the dates read from the
 * rows also decide the completion dates.
 */
#include "accounting/FileDatiGenerali.h"
#include "accounting/TempoUtile.h"
#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Codes 1 and 2 nest: code 2 closes each of the three increments, and code 1 parts an increment's
// value from its description. The heading row uses them too, with code 1 between heading and
// footer and code 2 before the name that follows.
const QChar U1(1);
const QChar U2(2);

// A whole file as a work keeps it: items 1 to 3, increments, settings, the professionals, the
// authority and works lines, INAIL, days, penalty and minimum amounts, dates, certificate amounts,
// two texts, the options and one suspension.
QStringList RigheDgl(const QString& item1 = QStringLiteral("\"Variante01/31/12/2024\""),
                     const QString& item3 = QStringLiteral("\"-10.500\""))
{
    // The tests below change rows by index, counted from 0, so a row added or removed here shifts
    // them all: 3 is the increments, 8 the count of designers with their names at 9 and 10, 11 the
    // count of directors, 20 the days, 21 to 23 the amounts, 24 the dates, 28 the options and 29
    // the suspension.
    return {item1,
            QStringLiteral("\"/\""),
            item3,
            QStringLiteral("2.5") + U1 + QStringLiteral("revisione") + U2 + U1 + U2 + U1 + U2,
            QStringLiteral("\"\""),
            QStringLiteral("3Lire/,Regione2024,10"),
            QStringLiteral("Intestazione") + U1 + QStringLiteral("Piede") + U2 + QStringLiteral("Ing. Rossi"),
            QStringLiteral(" 0 "),
            QStringLiteral(" 2 "),
            QStringLiteral("Arch. Bianchi"),
            QStringLiteral("Geom. Verdi"),
            QStringLiteral(" 1 "),
            QString(),
            QStringLiteral("Comune di Roccabianca"),
            QStringLiteral("Provincia di Parma"),
            QStringLiteral("Scuola elementare"),
            QStringLiteral("Edil Po s.r.l."),
            QStringLiteral("Rep. 12/2024"),
            QString(),
            QStringLiteral("\"Parma\",\"123\",\"Continuativa\""),
            QStringLiteral("\"120\",\"10+20\""),
            QStringLiteral("\"150,00\""),
            QStringLiteral("\"000.000.000,00\""),
            QStringLiteral("\"99\""),
            QStringLiteral("\"01/02/202405/02/2024\""),
            QStringLiteral("\"\",\"\",\"\",\"\",\"\",\"\""),
            QString(),
            QString(),
            QStringLiteral("Altra ritenuta") + U1 + QStringLiteral("0100"),
            QStringLiteral("01/03/2024 15/03/2024")};
}

QString Cartella(const char* nome)
{
    // The folder is removed with all it holds and made again, so a "0_dgl" left by an earlier run
    // or an earlier case can't be read by mistake. The path comes back without a final slash.
    const QString c = CartellaProva() + QStringLiteral("/dgl/") + QString::fromLatin1(nome);
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    return c;
}

} // namespace

TEST(FileDatiGenerali, LeggeRiferimentoPercentualeEImpostazioni)
{
    const QString c = Cartella("legge");
    ScriveFileProva(c + QStringLiteral("/0_dgl"), RigheDgl());
    FileDatiGenerali d;
    QString errore;
    // The checks below mean nothing if the read failed, so the test stops here and shows the
    // reader's own message.
    ASSERT_TRUE(LeggeFileDatiGenerali(c, d, &errore)) << errore.toStdString();
    EXPECT_TRUE(d.letto);
    EXPECT_EQ(d.ProgettoRiferimento, QStringLiteral("Variante01"));
    // Only the first slash of "Variante01/31/12/2024" parts the name from the date; the others
    // belong to the date.
    EXPECT_EQ(d.DataUltimazione, QStringLiteral("31/12/2024"));
    // The percentage is kept as the text that was read, final zeros included, and turned into a
    // number only on request: "-10.500" gives -10.5.
    EXPECT_EQ(d.TestoPercentuale(), QStringLiteral("-10.500"));
    EXPECT_DOUBLE_EQ(d.Percentuale(), -10.5);
    // The settings row "3Lire/,Regione2024,10" begins with the decimals, 3, followed at once by
    // the currency, which ends at the slash.
    EXPECT_EQ(d.DecimaliImporti, 3);
    EXPECT_EQ(d.Valuta, QStringLiteral("Lire"));
    EXPECT_TRUE(d.FormulaPrezzo);
}

// The rows go straight to the parser, with no file between, to show which spellings of items 1 and
// 3 it accepts.
TEST(FileDatiGenerali, FormeDiLetturaDegliItem)
{
    struct Caso {
        const char* descrizione;
        QStringList righe;
        QString riferimento;
        double percentuale;
    };
    QStringList unaRiga = RigheDgl();
    // Items 1 to 3 on one line, comma-separated; the rest as usual.
    unaRiga.replace(0, QStringLiteral("\"Progetto02/\",\"/\",\"+5\""));
    // Index 1 is removed twice because the list closes up after each removal: first the "/" row
    // goes, then the old item 3, which leaves the increments right after the joined row.
    unaRiga.removeAt(1);
    unaRiga.removeAt(1);
    // An empty name falls back to "Progetto01" and an empty percentage to 0. Blanks around an
    // unquoted item are dropped, "-3/x" is read as -3 up to the slash, and "+5" as 5.
    const Caso casi[] = {
        {"riferimento vuoto", RigheDgl(QStringLiteral("\"/\""), QStringLiteral("\"\"")), "Progetto01", 0},
        {"senza barra", RigheDgl(QStringLiteral("\"Progetto03\""), QStringLiteral("\"-3/x\"")), "Progetto03", -3},
        {"item non quotati", RigheDgl(QStringLiteral("  Progetto02/  "), QStringLiteral("4.25")), "Progetto02", 4.25},
        {"tre item su una riga", unaRiga, "Progetto02", 5},
    };
    for (const Caso& caso : casi) {
        // A new record for each case, so that no value read in one can satisfy the checks of the
        // next.
        FileDatiGenerali d;
        QString errore;
        EXPECT_TRUE(LeggeDatiGeneraliDaRighe(caso.righe, d, &errore)) << caso.descrizione << errore.toStdString();
        EXPECT_EQ(d.ProgettoRiferimento, caso.riferimento) << caso.descrizione;
        EXPECT_DOUBLE_EQ(d.Percentuale(), caso.percentuale) << caso.descrizione;
    }
}

TEST(FileDatiGenerali, FileMancanteDaIValoriIniziali)
{
    const QString c = Cartella("mancante");
    FileDatiGenerali d;
    // A missing file is not an error: the read succeeds with the initial values, and only the flag
    // "letto" tells it from a file really read.
    EXPECT_TRUE(LeggeFileDatiGenerali(c, d));
    EXPECT_FALSE(d.letto);
    EXPECT_EQ(d.ProgettoRiferimento, QStringLiteral("Progetto01"));
    EXPECT_EQ(d.Percentuale(), 0);
    EXPECT_FALSE(QFile::exists(c + QStringLiteral("/0_dgl"))); // reading never writes
}

TEST(FileDatiGenerali, FileDanneggiatoSegnalatoERestaComEra)
{
    struct Caso {
        const char* descrizione;
        QStringList righe;
    };
    QStringList numeroNonValido = RigheDgl();
    // The count of designers says how many rows of names follow, so without a number the rows
    // after it can't be placed.
    numeroNonValido[8] = QStringLiteral("due");
    QStringList incrementiSenzaSeparatore = RigheDgl();
    // The first code 1 is left out, so "2.5" runs straight into code 2 with no description part.
    incrementiSenzaSeparatore[3] = QStringLiteral("2.5") + U2 + U1 + U2 + U1 + U2;
    // An existing file with no rows counts as damaged, unlike a missing one. Keeping 27 rows stops
    // at index 26, before the second text, the options and the suspension.
    const Caso casi[] = {
        {"vuoto", {}},
        {"solo due righe", RigheDgl().mid(0, 2)},
        {"conteggio non numerico", numeroNonValido},
        {"incrementi senza codice 1", incrementiSenzaSeparatore},
        {"tronco prima delle opzioni", RigheDgl().mid(0, 27)},
    };
    for (const Caso& caso : casi) {
        const QString c = Cartella("danneggiato");
        ScriveFileProva(c + QStringLiteral("/0_dgl"), caso.righe);
        // Taken before the read, so that the comparison at the end of the case covers the read and
        // the write together.
        const QByteArray prima = LeggeByteProva(c + QStringLiteral("/0_dgl"));
        FileDatiGenerali d;
        QString errore;
        EXPECT_FALSE(LeggeFileDatiGenerali(c, d, &errore)) << caso.descrizione;
        // Only the beginning is compared, which leaves the message free to add details of the
        // damage.
        EXPECT_TRUE(errore.startsWith(MessaggioDatiGeneraliDanneggiati())) << caso.descrizione;
        // Neither reading nor a later write may touch it.
        d.ProgettoRiferimento = QStringLiteral("Variante09");
        // The name was changed just before, so a write that went through would show in the bytes
        // as well as in the result.
        EXPECT_FALSE(ScriveFileDatiGenerali(c, d)) << caso.descrizione;
        EXPECT_EQ(LeggeByteProva(c + QStringLiteral("/0_dgl")), prima) << caso.descrizione;
    }
    // Without penalty and minimum amounts the days go straight to the dates: still whole.
    QStringList vecchio = RigheDgl();
    // Three removals at the same index take out rows 21, 22 and 23, which brings the dates from 24
    // to 21, next to the days.
    vecchio.removeAt(21);
    vecchio.removeAt(21);
    vecchio.removeAt(21);
    FileDatiGenerali d;
    EXPECT_TRUE(LeggeDatiGeneraliDaRighe(vecchio, d));
}

TEST(FileDatiGenerali, ScritturaConservaLeRigheNonUsate)
{
    const QString c = Cartella("scrive");
    ScriveFileProva(c + QStringLiteral("/0_dgl"), RigheDgl());
    const QByteArray prima = LeggeByteProva(c + QStringLiteral("/0_dgl"));
    FileDatiGenerali d;
    ASSERT_TRUE(LeggeFileDatiGenerali(c, d));
    // Written back as read: the same bytes.
    ASSERT_TRUE(ScriveFileDatiGenerali(c, d));
    // Rows the record has no use for must survive a save, quotes and blanks included, as in " 0 "
    // and " 2 ".
    EXPECT_EQ(LeggeByteProva(c + QStringLiteral("/0_dgl")), prima);

    d.ProgettoRiferimento = QStringLiteral("Progetto02");
    ASSERT_TRUE(ScriveFileDatiGenerali(c, d));
    // Only the name before the first slash may change: the completion date after it and the other
    // 29 rows stay as they were.
    QStringList attese = RigheDgl(QStringLiteral("\"Progetto02/31/12/2024\""));
    EXPECT_EQ(LeggeByteProva(c + QStringLiteral("/0_dgl")), ACp1252(UnisceRighe(attese)));
}

TEST(FileDatiGenerali, NuovoFileCompletoERileggibile)
{
    const QString c = Cartella("nuovo");
    FileDatiGenerali d;
    d.ProgettoRiferimento = QString();
    d.Valuta = QStringLiteral("Lire");
    // With no file to start from, the writer has to supply every row itself, enough of them for
    // the reader not to find the file cut short.
    ASSERT_TRUE(ScriveFileDatiGenerali(c, d));
    FileDatiGenerali riletto;
    QString errore;
    ASSERT_TRUE(LeggeFileDatiGenerali(c, riletto, &errore)) << errore.toStdString();
    // The name was saved empty, and it is the reading that gives it the initial value.
    EXPECT_EQ(riletto.ProgettoRiferimento, QStringLiteral("Progetto01"));
    EXPECT_EQ(riletto.Valuta, QStringLiteral("Lire"));
    EXPECT_EQ(riletto.DecimaliImporti, 2);
    EXPECT_EQ(riletto.Percentuale(), 0);
}

// What the documents print of the record: the lines after item 3 as read, and the day counts.
TEST(FileDatiGenerali, LeggeIDatiDeiDocumentiEIGiorniUtili)
{
    QStringList righe = RigheDgl();
    // The rows after the options are suspensions, one pair of dates each, up to the row that
    // begins with the degree sign. The pair after that row has valid dates, so it would be counted
    // if the reading went on.
    righe << QStringLiteral("01/04/2024 00/00/0000") << QStringLiteral("\xb0 fine")
          << QStringLiteral("10/10/2024 11/10/2024");
    FileDatiGenerali d;
    QString errore;
    ASSERT_TRUE(LeggeDatiGeneraliDaRighe(righe, d, &errore)) << errore.toStdString();
    EXPECT_EQ(d.Incrementi[0], QStringLiteral("2.5"));
    EXPECT_EQ(d.DescrizioniIncrementi[0], QStringLiteral("revisione"));
    EXPECT_EQ(d.Incrementi[1], QString());
    EXPECT_EQ(d.professionisti.Rup, QStringLiteral("Ing. Rossi"));
    EXPECT_FALSE(d.professionisti.ProgettoDirezione);
    EXPECT_EQ(d.professionisti.Progettisti,
              (QStringList{QStringLiteral("Arch. Bianchi"), QStringLiteral("Geom. Verdi")}));
    // The count of 1 is followed by an empty row, which still makes one entry with an empty name:
    // the count decides the length of the list.
    EXPECT_EQ(d.professionisti.Direttori, QStringList{QString()});
    EXPECT_FALSE(d.MarcaLogoUtente);
    EXPECT_EQ(d.Ente[0], QStringLiteral("Comune di Roccabianca"));
    EXPECT_EQ(d.Ente[1], QStringLiteral("Provincia di Parma"));
    EXPECT_EQ(d.Lavori[0], QStringLiteral("Scuola elementare"));
    EXPECT_EQ(d.Lavori[1], QStringLiteral("Edil Po s.r.l."));
    EXPECT_EQ(d.Lavori[2], QStringLiteral("Rep. 12/2024"));
    EXPECT_EQ(d.Inail[0], QStringLiteral("Parma"));
    EXPECT_EQ(d.Giorni[1], QStringLiteral("10+20"));
    // The two dates stand in one quoted item with nothing between them, "01/02/202405/02/2024", so
    // they are split by length, ten characters each.
    EXPECT_EQ(d.ConsegnaLavori, QStringLiteral("01/02/2024"));
    EXPECT_EQ(d.InizioLavori, QStringLiteral("05/02/2024"));
    // The line with "°" ends the suspensions.
    EXPECT_EQ(d.ElencoSospensioni.size(), 2);

    // 120 days from 5 February 2024 (a leap year), 30 of extensions, 14 of a suspension; a
    // suspension not yet resumed counts nothing.
    const TempoUtile t = CalcolaTempoUtile(d);
    // The extensions "10+20" add up to 30, and the suspension from 1 to 15 March gives 14, the
    // difference between its dates. The total is 120 + 30 + 14 = 164. The start day counts as the
    // first, so 120 days from 5 February end on 3 June, 119 days later, and 164 days end on 17
    // July.
    EXPECT_EQ(t.giorniContratto, 120);
    EXPECT_EQ(t.proroghe, 30);
    EXPECT_EQ(t.sospensioni, 14);
    EXPECT_EQ(t.totale, 164);
    EXPECT_EQ(t.ultimazione1, QStringLiteral("03/06/2024"));
    EXPECT_EQ(t.ultimazione2, QStringLiteral("17/07/2024"));

    // Without the start date there is no completion date.
    d.InizioLavori = QStringLiteral("00/00/0000");
    EXPECT_EQ(CalcolaTempoUtile(d).ultimazione1, QString());

    // Read again, nothing is counted twice.
    ASSERT_TRUE(LeggeDatiGeneraliDaRighe(righe, d, &errore));
    // The record still held the two designers of the first reading; a reader that only appended
    // would leave four.
    EXPECT_EQ(d.professionisti.Progettisti.size(), 2);
}
