/*
 * Checks the two layout helpers for RTF tables: the one that writes a row definition and the one
 * that splits a text into the lines a cell would show. Row definitions are compared line by line
 * and then read back through RtfInTesto, so writer and reader must agree. Line splitting is tested
 * mostly with a fake measure of fixed width, which makes the expected breaks countable by hand,
 * and once with the program's own measure. The sign of the size argument selects the mode: a
 * positive size breaks at words, a negative one after the signs of a formula.
 */
#include "core/Grafica.h"
#include "core/Numeri.h"
#include "core/RtfImpaginazione.h"
#include "core/RtfLettore.h"

#include <QFont>
#include <gtest/gtest.h>

namespace {

// Every character 100 twips wide: a box of 1000 usable twips holds ten characters.
double CentoPerCarattere(const QString& testo, const QFont&)
{
    // The font is ignored, so the results do not depend on the fonts installed.
    return 100.0 * testo.size();
}

// The margin is added because the splitter takes it off the cell width; what remains is exactly
// 1000 twips.
constexpr int DieciCaratteri = 1000 + MargineCasellaTwips;

// Expects data ending with CR LF: the split then leaves an empty last piece, which is dropped.
QStringList Righe(const QByteArray& dati)
{
    QStringList righe = QString::fromLatin1(dati).split(QStringLiteral("\r\n"));
    righe.removeLast();
    return righe;
}

const QString Bordi = QStringLiteral("\\clvertalc\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs");

} // namespace

TEST(DefinizioneRigaRtf, RigheDellaDefinizione)
{
    // The merge string has one entry per cell: 0 gives \clvmgf, 1 gives \clvmrg. A missing entry
    // or one that is not a number gives no mark, and a blank before the number is accepted, as in
    // "0,x, 1".
    struct Caso {
        int sinistra;
        QList<int> bordi;
        QString unioni;
        QStringList marche;
    } casi[] = {
        {142, {638, 2623, 3120}, QString(), {"", "", ""}},
        {142, {638, 2623, 3120}, QStringLiteral("1,1"), {"\\clvmrg", "\\clvmrg", ""}},
        {-70, {638, 2623}, QStringLiteral("0,0"), {"\\clvmgf", "\\clvmgf"}},
        {0, {500, 1000, 1500}, QStringLiteral("0,x, 1"), {"\\clvmgf", "", "\\clvmrg"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.unioni.toStdString());
        RtfScrittore file;
        ScriveDefinizioneRigaRtf(file, c.bordi, c.sinistra, c.unioni);
        QStringList attese{QStringLiteral("\\trowd\\trleft%1").arg(c.sinistra), QStringLiteral("\\trgaph50")};
        for (int k = 0; k < c.bordi.size(); ++k) {
            attese.append(c.marche[k] + Bordi);
            attese.append(QStringLiteral("\\cellx%1").arg(c.bordi[k]));
        }
        EXPECT_EQ(Righe(file.Dati()), attese);
        // The definition must leave no brace open, or the rest of the document would end up inside
        // a group.
        EXPECT_EQ(file.Profondita(), 0);
    }
}

TEST(DefinizioneRigaRtf, LaRigaSiLeggeComeTabella)
{
    RtfScrittore file;
    file.Riga(QStringLiteral("{\\rtf1\\ansi"));
    ScriveDefinizioneRigaRtf(file, {638, 2623, 3120}, 142, QString());
    file.Riga(QStringLiteral("\\pard\\intbl {uno\\cell}{due\\cell}{tre\\cell}"));
    file.Riga(QStringLiteral("{\\row }"));
    file.Fine();
    const EsitoRtf esito = RtfInTesto(file.Dati());
    ASSERT_TRUE(esito.ok);
    EXPECT_EQ(esito.testo, QStringLiteral("uno\tdue\ttre\t\r\n"));
}

TEST(SpezzaTestoInRighe, RigheComeInUnaCasella)
{
    // Breaks keep the blank on the line it ends: "uno due " takes 8 characters and "tre" would
    // make 11, over the ten that fit. A CR LF opens the line that follows it, and blanks before it
    // or at the end of the text are dropped.
    struct Caso {
        QString testo;
        QStringList righe;
    } casi[] = {
        {QStringLiteral("uno due tre quattro cinque"), {"uno due ", "tre ", "quattro ", "cinque"}},
        {QStringLiteral("abcdefghijklmnopqrstuvwxy"), {"abcdefghij", "klmnopqrst", "uvwxy"}},
        {QStringLiteral("uno abcdefghijklm"), {"uno ", "abcdefghij", "klm"}},
        {QStringLiteral("1234567890 fine"), {"1234567890 ", "fine"}}, // blanks hang past the edge
        {QStringLiteral("  rientro"), {"  rientro"}},
        {QStringLiteral("primo\r\nsecondo paragrafo"), {"primo", "\r\nsecondo ", "paragrafo"}},
        {QStringLiteral("riga   \r\n\r\nfine  "), {"riga", "\r\n", "\r\nfine"}},
        {QString(), {""}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        int dimensione = 9;
        EXPECT_EQ(
            SpezzaTestoInRighe(c.testo, QStringLiteral("Arial"), DieciCaratteri, dimensione, false, CentoPerCarattere),
            c.righe);
        EXPECT_EQ(dimensione, 9);
    }
}

TEST(SpezzaTestoInRighe, ModoFormulaTagliaDopoLUltimoSegno)
{
    // In the first case ten characters reach "1+22+333+4", so the line goes back to its last sign
    // and keeps nine, "1+22+333+". The sign stays at the end of the line it closes.
    struct Caso {
        QString testo;
        QStringList righe;
    } casi[] = {
        // the box would break "4444" in two: the whole term moves to the next line
        {QStringLiteral("1+22+333+4444+55555"), {"1+22+333+", "4444+55555"}},
        {QStringLiteral("12,50x3-1,25x2+7,00x1,5"), {"12,50x3-", "1,25x2+", "7,00x1,5"}},
        // a line ending with its sign needs no cut
        {QStringLiteral("123456789+abc"), {"123456789+", "abc"}},
        // no sign at all: the box's own breaks
        {QStringLiteral("abcdefghijklmno"), {"abcdefghij", "klmno"}},
        {QStringLiteral("2+3"), {"2+3"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        // Set again for each case because the call overwrites it: -8 goes in and -1 comes out.
        int dimensione = -8;
        EXPECT_EQ(
            SpezzaTestoInRighe(c.testo, QStringLiteral("Arial"), DieciCaratteri, dimensione, false, CentoPerCarattere),
            c.righe);
        EXPECT_EQ(dimensione, -1);
    }
}

TEST(SpezzaTestoInRighe, ConLaMisuraDelProgramma)
{
    // The program's own measure: each line fits the box, and the next word would not have.
    const QString testo =
        QStringLiteral("Scavo di sbancamento in terreno di qualsiasi natura e consistenza, asciutto o bagnato, "
                       "compresi la demolizione di murature, il carico su automezzo e il trasporto a rifiuto "
                       "dei materiali di risulta fino alla distanza di 5 km.");
    const QFont font = FontMappato(QStringLiteral("Arial"), 9);
    const int larghezza = 4650;
    int dimensione = 9;
    const QStringList righe = SpezzaTestoInRighe(testo, QStringLiteral("Arial"), larghezza, dimensione, false);
    ASSERT_GT(righe.size(), 2);
    // Joining the lines gives back the text, so no blank or letter was lost at a break.
    EXPECT_EQ(righe.join(QString()), testo);
    for (int k = 0; k < righe.size(); ++k) {
        SCOPED_TRACE(righe[k].toStdString());
        // Trailing blanks may hang past the edge, so they are trimmed before measuring.
        EXPECT_LE(LarghezzaTesto(TrimSpaziDestra(righe[k]), font), larghezza - MargineCasellaTwips);
        if (k + 1 < righe.size()) {
            // The last line has no next word. For the others the word after the break, added to
            // the line, must go over the width: the line was not cut too early.
            const QString prossima = righe[k + 1].section(QLatin1Char(' '), 0, 0);
            EXPECT_GT(LarghezzaTesto(righe[k] + prossima, font), larghezza - MargineCasellaTwips);
        }
    }
    // Bold takes more room.
    const QStringList grassetto = SpezzaTestoInRighe(testo, QStringLiteral("Arial"), larghezza, dimensione, true);
    // Not strictly greater: wider letters can still fall into the same number of lines.
    EXPECT_GE(grassetto.size(), righe.size());
}
