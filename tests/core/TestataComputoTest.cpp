/*
 * Checks the functions that take apart and rewrite the text lines of a job: fixed-width reference
 * rows, chapter headers, the header lines at the top of the file, and description text split into
 * marked paragraphs. Several of them edit the string or list they are given, so the tests compare
 * the argument afterwards as well as the result. The header reader is tried in two forms, one that
 * opens a path and one that walks lines already in memory from a position it advances. Chapter
 * recognition also depends on the global SalCorrente, which its test sets itself.
 */
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TestataComputo.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "core/Vocabolario.h"

#include <gtest/gtest.h>

namespace {
// Stands between a chapter's code and the text after it in the headers built below.
const QChar Copy = Segno::Corpo;
} // namespace

TEST(TestataComputo, RiferimentoACampiFissi)
{
    // The row is 40 characters: "n" fills columns 2 to 5, a "/" sits at column 6, "c" starts at 7
    // and "q" at 20.
    QString riga = QStringLiteral("*") + Segno::Marcatore + QStringLiteral("3");
    // Writing returns an empty string and changes the row in place; passing "§" as the value reads
    // the field instead.
    EXPECT_EQ(CampoRigoRiferimento(riga, QStringLiteral("c"), QStringLiteral("12")), QString());
    EXPECT_EQ(riga.size(), 40);
    EXPECT_EQ(riga.mid(6, 4), QStringLiteral("/12 "));
    // The value is trimmed before it is compared, so " § " is still a read and the " 25 " below is
    // stored as "25".
    EXPECT_EQ(CampoRigoRiferimento(riga, QStringLiteral("c"), QStringLiteral(" § ")), QStringLiteral("12"));
    CampoRigoRiferimento(riga, QStringLiteral("n"), QStringLiteral(" 25 "));
    CampoRigoRiferimento(riga, QStringLiteral("q"), QStringLiteral("1234.56"));
    EXPECT_EQ(riga, QStringLiteral("*") + Segno::Marcatore + QStringLiteral("25  /12           1234.56             "));
    EXPECT_EQ(CampoRigoRiferimento(riga, QStringLiteral("n"), QStringLiteral("§")), QStringLiteral("25"));
    EXPECT_EQ(CampoRigoRiferimento(riga, QStringLiteral("q"), QStringLiteral("§")), QStringLiteral("1234.56"));

    // A short row is padded before anything, even for "u".
    QString corta = QStringLiteral("*") + Segno::Marcatore + QStringLiteral("1   /2 ");
    EXPECT_EQ(CampoRigoRiferimento(corta, QStringLiteral("u"), QStringLiteral("x")), QString());
    EXPECT_EQ(corta.size(), 40);
    // A value longer than its field does not spill into the next one.
    CampoRigoRiferimento(corta, QStringLiteral("n"), QStringLiteral("123456"));
    // "123456" is cut to the four columns of "n"; a fifth digit would overwrite the "/" at column
    // 6.
    EXPECT_EQ(CampoRigoRiferimento(corta, QStringLiteral("n"), QStringLiteral("§")), QStringLiteral("1234"));
    EXPECT_EQ(CampoRigoRiferimento(corta, QStringLiteral("c"), QStringLiteral("§")), QStringLiteral("2"));
}

TEST(TestataComputo, ScomposizioneDellaTestataDiCapitolo)
{
    // The last two rows differ only in the separator: with it and nothing after, resto repeats the
    // code; without it, resto is not assigned.
    struct Caso {
        QString testata;
        QString titolo, codice, resto;
    } casi[] = {
        {QStringLiteral("Scavi") + Segno::FineTitolo + QStringLiteral("010101") + Copy + QStringLiteral("CORPO1"),
         QStringLiteral("Scavi"), QStringLiteral("010101"), QStringLiteral("CORPO1")},
        {QStringLiteral(" Scavi ") + Segno::FineTitolo + QStringLiteral("010102 A01"), QStringLiteral("Scavi"),
         QStringLiteral("010102"), QStringLiteral("A01")},
        {QStringLiteral("Scavi") + Segno::FineTitolo + QStringLiteral("010103") + Copy, QStringLiteral("Scavi"),
         QStringLiteral("010103"), QStringLiteral("010103")},
        {QStringLiteral("Scavi") + Segno::FineTitolo + QStringLiteral("010104"), QStringLiteral("Scavi"),
         QStringLiteral("010104"), QStringLiteral("prima")},
    };
    for (Caso& c : casi) {
        // Seeded with a visible value so that the last case can show resto left as it was.
        QString titolo, codice, resto = QStringLiteral("prima");
        const QString prima = c.testata;
        ScomponeTestataCapitolo(c.testata, 0, titolo, codice, resto);
        EXPECT_EQ(titolo, c.titolo);
        EXPECT_EQ(codice, c.codice);
        EXPECT_EQ(resto, c.resto);
        // These headers already carry a code, so splitting them must not alter them.
        EXPECT_EQ(c.testata, prima);
    }

    // Old headers, upgraded in place.
    QString t, c, r;
    // No code follows the title mark, so one is built from the chapter number, 3 giving "010103",
    // and the padding of the title is dropped.
    QString vecchia = QStringLiteral("TITOLO").leftJustified(56) + Segno::FineTitolo;
    ScomponeTestataCapitolo(vecchia, 3, t, c, r);
    EXPECT_EQ(vecchia, QStringLiteral("TITOLO") + Segno::FineTitolo + QStringLiteral("010103"));
    // Here the body name sits in the title part, after a run of spaces; the upgrade moves it
    // behind the new code and the separator.
    QString corpo = QStringLiteral("Fondazioni") + QString(20, QLatin1Char(' ')) + QStringLiteral("CORPO FONDAZ.")
        + Segno::FineTitolo + Copy;
    ScomponeTestataCapitolo(corpo, 12, t, c, r);
    EXPECT_EQ(corpo,
              QStringLiteral("Fondazioni") + Segno::FineTitolo + QStringLiteral("010112") + Copy
                  + QStringLiteral("CORPO FONDAZ."));
    QString corrente = QStringLiteral("Scavi") + Segno::FineTitolo + QStringLiteral("010105");
    // An existing code wins over the number passed: 7 does not turn "010105" into "010107".
    ScomponeTestataCapitolo(corrente, 7, t, c, r);
    EXPECT_EQ(corrente, QStringLiteral("Scavi") + Segno::FineTitolo + QStringLiteral("010105"));
}

TEST(TestataComputo, CapitoloSpecialeSoloNeiSal)
{
    const QString corpo = QStringLiteral("Lavori a Corpo ") + Segno::FineTitolo + QStringLiteral("020101");
    // With 0 even a matching title is refused and nome stays empty; the same header is accepted
    // once the value is 2.
    SalCorrente = 0;
    QString nome;
    EXPECT_FALSE(CapitoloSpeciale(corpo, nome));
    EXPECT_EQ(nome, QString());
    SalCorrente = 2;
    EXPECT_TRUE(CapitoloSpeciale(corpo, nome));
    // The name comes back without the trailing space that the header's title has.
    EXPECT_EQ(nome, QString(Parola::LavoriACorpo));
    // With a name given, the title is compared with that name; without one, as in the next check,
    // this title is not accepted.
    EXPECT_TRUE(CapitoloSpeciale(QString(Parola::OneriSicurezza) + Segno::FineTitolo, QString(Parola::OneriSicurezza)));
    EXPECT_FALSE(CapitoloSpeciale(QString(Parola::OneriSicurezza) + Segno::FineTitolo));
    // The right title alone is not enough: the title mark must be present.
    EXPECT_FALSE(CapitoloSpeciale(QString(Parola::LavoriACorpo)));
}

TEST(TestataComputo, LetturaDellaTestata)
{
    // A bare digit after "*" is rewritten as a slash and a new number: 1 becomes /1, 2 becomes /4,
    // 3 becomes /5. Lines already using "/" or with nothing after "*" stay as they are.
    struct {
        const char* riga4;
        const char* attesa;
    } casi[] = {
        {"1000-50*2", "1000-50*/4"}, {"1000-50*1", "1000-50*/1"},
        {"1000-50*3", "1000-50*/5"}, {"1000-50*/2^30*/5", "1000-50*/2^30*/5"},
        {"1000-5%*", "1000-5%*"},    {"1000-", "1000-"},
        {"1000-50*", "1000-50*"},    {"14000-*", "14000-*"},
    };
    for (const auto& c : casi) {
        const QString percorso = CartellaProva() + QStringLiteral("/Testata_Vlm/Progetto01");
        ScriveFileProva(percorso, RigheComputoProva(QString::fromLatin1(c.riga4), QStringLiteral("1500/SAL_03/x")));
        QStringList testata;
        // The path differs from the written one in letter case, in both folder and file name, and
        // must still be found.
        ASSERT_TRUE(LeggeTestataComputo(CartellaProva() + QStringLiteral("/testata_vlm/PROGETTO01"), testata));
        ASSERT_EQ(testata.size(), 7);
        EXPECT_EQ(testata[4], QString::fromLatin1(c.attesa)) << c.riga4;
        // "1500/SAL_03/x" is split at the slashes: the first two parts fill entries 5 and 6, and
        // the third is dropped.
        EXPECT_EQ(testata[5], QStringLiteral("1500"));
        EXPECT_EQ(testata[6], QStringLiteral("SAL_03"));
        EXPECT_EQ(testata[1], QStringLiteral("01/03/2024") + Segno::Separatore1 + QStringLiteral("2")); // whole
        EXPECT_EQ(testata[0], QString());
    }
    QStringList testata;
    QString errore;
    EXPECT_FALSE(LeggeTestataComputo(CartellaProva() + QStringLiteral("/Nessuno"), testata, &errore));
    EXPECT_FALSE(errore.isEmpty());
}

TEST(TestataComputo, LetturaDalFileAperto)
{
    QStringList righe = RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0"));
    // After the separator come "3" and the mark "SF7": the mark goes to marca, "3" to entry 0, the
    // text before the separator to entry 1, and percorso gets the line without the mark.
    righe[0] = QStringLiteral("|12/03/2024\t100\t90") + Segno::Separatore1 + QStringLiteral("3SF7");
    int posizione = 0;
    QStringList testata;
    QString percorso, marca;
    LeggeTestataComputo(righe, posizione, testata, percorso, marca);
    // Five lines are consumed, so the caller can go on reading from here.
    EXPECT_EQ(posizione, 5);
    EXPECT_EQ(marca, QStringLiteral("SF7"));
    EXPECT_EQ(percorso, QStringLiteral("|12/03/2024\t100\t90") + Segno::Separatore1 + QStringLiteral("3"));
    EXPECT_EQ(testata[1], QStringLiteral("|12/03/2024\t100\t90"));
    EXPECT_EQ(testata[0], QStringLiteral("3"));
    EXPECT_EQ(testata[5], QStringLiteral("0"));
    EXPECT_EQ(testata[6], QString());

    // A line 1 without Chr(1) stays whole.
    righe[0] = QStringLiteral("01/03/2024");
    // The position is both input and output, so it must go back to 0 before the second read.
    posizione = 0;
    // Otherwise "SF7" from the first read could still be here when the mark is checked.
    marca.clear();
    LeggeTestataComputo(righe, posizione, testata, percorso, marca);
    EXPECT_EQ(testata[1], QStringLiteral("01/03/2024"));
    EXPECT_EQ(testata[0], QString());
    EXPECT_EQ(marca, QString());
}

TEST(TestataComputo, PulisceRigo)
{
    // Fixed spaces are removed wherever they stand, and trailing spaces go too, even one hidden
    // behind a fixed space: "b " plus a fixed space ends as "b". Leading spaces stay, and a row
    // holding Marcatore is not touched at all.
    const QString nbsp(Segno::SpazioFisso);
    struct Caso {
        QString prima, dopo;
    } casi[] = {
        {QStringLiteral("  testo  "), QStringLiteral("  testo")},
        {QStringLiteral("a") + nbsp + QStringLiteral("b ") + nbsp, QStringLiteral("ab")},
        {QStringLiteral("Art.  ") + Segno::Marcatore + QStringLiteral("  ") + nbsp,
         QStringLiteral("Art.  ") + Segno::Marcatore + QStringLiteral("  ") + nbsp},
        {QString(), QString()},
    };
    for (Caso& c : casi) {
        PulisceRigo(c.prima);
        EXPECT_EQ(c.prima, c.dopo);
    }
}

TEST(TestataComputo, ParagrafiMarcati)
{
    QStringList righe{QStringLiteral("zero"), QStringLiteral("vecchia")};
    // A piece starting with a line break closes the paragraph before it, so the separator lands on
    // "sbancamento". The lone final break leaves an empty paragraph holding just its separator.
    // Entry 0 survives, while the old entry 1 is replaced.
    MarcaParagrafiRighe({QStringLiteral("Scavo di "), QStringLiteral("sbancamento"), QStringLiteral("\r\nin terreno"),
                         QStringLiteral("\r\n")},
                        righe);
    EXPECT_EQ(righe,
              QStringList({QStringLiteral("zero"), QStringLiteral("Scavo di "),
                           QStringLiteral("sbancamento") + Segno::Separatore1,
                           QStringLiteral("in terreno") + Segno::Separatore1, QString(Segno::Separatore1)}));
    QStringList una;
    PreparaRigheTesto(QStringLiteral("Uno"), una);
    // Text starts at index 1; an empty list first gets an empty entry 0.
    EXPECT_EQ(una, QStringList({QString(), QStringLiteral("Uno") + Segno::Separatore1}));

    // A long text wraps into several lines; each paragraph ends with Chr(1), and the lines
    // joined give the text back.
    const QString lungo =
        QStringLiteral("Scavo di sbancamento eseguito con mezzi meccanici in terreno di qualsiasi natura "
                       "e consistenza, compreso il carico sui mezzi di trasporto");
    QStringList avvolte;
    PreparaRigheTesto(lungo + QStringLiteral("\r\nSecondo paragrafo"), avvolte);
    // Entry 0, at least two wrapped lines and the second paragraph make four.
    ASSERT_GE(avvolte.size(), 4);
    EXPECT_TRUE(avvolte.at(1).startsWith(QStringLiteral("Scavo")));
    EXPECT_FALSE(avvolte.at(1).endsWith(Segno::Separatore1));
    EXPECT_EQ(avvolte.last(), QStringLiteral("Secondo paragrafo") + Segno::Separatore1);
    EXPECT_TRUE(avvolte.at(avvolte.size() - 2).endsWith(Segno::Separatore1));
    QString unito;
    // Skips entry 0 and the last line, which belongs to the second paragraph. Lines are joined
    // with nothing between them, so the spaces at the wrap points must have been kept.
    for (int i = 1; i < avvolte.size() - 1; ++i)
        unito += avvolte.at(i);
    unito.remove(Segno::Separatore1);
    EXPECT_EQ(TrimSpazi(unito), lungo);
}
