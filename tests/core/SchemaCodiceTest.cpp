/*
 * Checks how a written code is split into groups and put together again under a mask that gives
 * the shape and separator of each group. The mask is parsed once into a schema; the code is then
 * brought to a canonical form with spaces between groups, spread over the cells of a work row with
 * its numbers padded, and joined again with the mask's separators. The groups start at cell 1 of
 * the row, and cell 0 takes no part in the code.
 */
#include "core/SchemaCodice.h"
#include "supporto/StampaQt.h"

#include <gtest/gtest.h>

namespace {

// Canonical form, cells and composed code of one code under one mask.
struct Giro {
    QString canonico;
    RigaCodice riga;
    QString suffisso;
    QString composto;
};

Giro Gira(const char* maschera, const char* codice)
{
    const SchemaCodice schema = GruppiSchemaCodici(QString::fromUtf8(maschera));
    Giro g;
    QString c = QString::fromUtf8(codice);
    g.canonico = SeparaGruppi(c, schema);
    g.riga = RigaCodice{QString(), QString()}; // a work row of two columns
    g.suffisso = g.canonico;
    // EsplodeCodice reads the code from its last argument and changes it: afterwards it holds only
    // the letters that end the last group, such as the a of 10a. It therefore gets a copy, and
    // canonico stays intact for the checks.
    EsplodeCodice(g.riga, schema, g.suffisso);
    g.composto = ComponeCodice(g.riga, schema);
    return g;
}

} // namespace

TEST(SchemaCodice, LetturaDellaMaschera)
{
    // Bars divide the groups. A final n means no separator, while a final point or hyphen is the
    // separator itself, so 2n gives the mask 2 and an empty string.
    SchemaCodice s = GruppiSchemaCodici(QStringLiteral("2n|000.|000"));
    EXPECT_FALSE(s.percento);
    EXPECT_EQ(s.maschere, (QStringList{"2", "000", "000"}));
    EXPECT_EQ(s.separatori, (QStringList{"", ".", ""}));

    // The leading % only sets percento and is left out of the first mask. A final s gives a space
    // as separator, but a space typed after 00 gives none.
    s = GruppiSchemaCodici(QStringLiteral("%1(D3,E4)s|00 |x000-|AAA"));
    EXPECT_TRUE(s.percento);
    EXPECT_EQ(s.maschere, (QStringList{"1(D3,E4)", "00", "x000", "AAA"}));
    EXPECT_EQ(s.separatori, (QStringList{" ", "", "-", ""}));

    s = GruppiSchemaCodici(QString());
    EXPECT_TRUE(s.maschere.isEmpty());
}

TEST(SchemaCodice, DalCodiceScrittoAlComposto)
{
    // In the first row 1C.1.10 becomes 1C, 1 and 10; the masks 000 pad the numbers to 001 and 010,
    // and the separators give 1C001.010. An x before the mask keeps a 0 unpadded but still turns 7
    // into 007. Groups beyond the mask are joined to the last one, so 10, 5 and 7 give 1057.
    struct {
        const char* maschera;
        const char* codice;
        const char* canonico;
        QStringList celle;
        const char* suffisso;
        const char* composto;
    } casi[] = {
        {"2n|000.|000", "1C.1.10", "1C 1 10", {"", "1C", "001", "010"}, "", "1C001.010"},
        {"2n|000.|000", " 1C.01.010. ", "1C 1 10", {"", "1C", "001", "010"}, "", "1C001.010"},
        {"2n|000.|000", "1c 1 10a", "1c 1 10a", {"", "1C", "001", "010a"}, "a", "1C001.010a"},
        // Next to the last column an empty separator before a number becomes ".".
        {"2n|00n|000", "1Ca12", "1C a 12", {"", "1C", "00", "012"}, "", "1C00.012"},
        {"2n|000.|000", "1C.1.10.5.7", "1C 1 1057", {"", "1C", "001", "1057"}, "", "1C001.1057"},
        {"2n|x000.|000", "1C.0.10", "1C 0 10", {"", "1C", "0", "010"}, "", "1C0.010"},
        {"2n|x000.|000", "1C.7.10", "1C 7 10", {"", "1C", "007", "010"}, "", "1C007.010"},
        {"1(D3,E4)s|000", "D12 5", "D12 5", {"", "D12", "005"}, "", "D12 005"},
        {"1(D3,E4)s|000", "e123-5", "e123 5", {"", "E123", "005"}, "", "E123 005"},
        {"2-|AB-|000", "1C-xy-3", "1C xy 3", {"", "1C", "xy", "003"}, "", "1C-xy-003"},
        {"2n|000.|000", "1C", "1C", {"", "1C"}, "", "1C"},
        // A first group given by its length: typed groups, or the code as written.
        {"4.|000", "ED02 10", "ED02 10", {"", "ED02", "010"}, "", "ED02.010"},
        {"4.|000", "ed02.010", "ed02 10", {"", "ED02", "010"}, "", "ED02.010"},
        {"4.|000", "ED0210", "ED02 10", {"", "ED02", "010"}, "", "ED02.010"},
        {"2n|000.|000", "", "", {"", ""}, "", ""},
    };
    for (const auto& c : casi) {
        const Giro g = Gira(c.maschera, c.codice);
        EXPECT_EQ(g.canonico, QString::fromUtf8(c.canonico)) << c.codice;
        // Comparing whole rows also fixes their length: the code 1C alone leaves the row at two
        // cells.
        EXPECT_EQ(g.riga, c.celle) << c.codice;
        EXPECT_EQ(g.suffisso, QString::fromUtf8(c.suffisso)) << c.codice;
        EXPECT_EQ(g.composto, QString::fromUtf8(c.composto)) << c.codice;
    }
}

TEST(SchemaCodice, RegoleDiAggiustamento)
{
    const SchemaCodice s = GruppiSchemaCodici(QStringLiteral("1(D0)n|000.|000"));
    QStringList gruppi{"D", "12", "3"};
    // With i the start is adjusted in place: D is listed in the first mask, so the number after it
    // is joined to it. The A tried next is not listed and stays apart.
    VerificaGrugppi(s, gruppi, u'i');
    EXPECT_EQ(gruppi, (QStringList{"D12", "3"}));
    gruppi = QStringList{"A", "12", "3"};
    VerificaGrugppi(s, gruppi, u'i');
    EXPECT_EQ(gruppi, (QStringList{"A", "12", "3"}));

    const SchemaCodice t = GruppiSchemaCodici(QStringLiteral("2n|00.|000"));
    gruppi = QStringList{"1C", "1", "2", "3"};
    // With f the end is adjusted: four groups under three masks, so the surplus 3 is joined to the
    // 2 before it.
    VerificaGrugppi(t, gruppi, u'f');
    EXPECT_EQ(gruppi, (QStringList{"1C", "1", "23"}));
    gruppi = QStringList{"1C", "1234", "5"};
    // 1234 is too long for the mask 00: it keeps 12, and 34 moves in front of the 5. With x,
    // further down, the same groups stay as they are.
    VerificaGrugppi(t, gruppi, u'f');
    EXPECT_EQ(gruppi, (QStringList{"1C", "12", "345"}));
    gruppi = QStringList{"1C", "1234", "5"};
    VerificaGrugppi(t, gruppi, u'x');
    EXPECT_EQ(gruppi, (QStringList{"1C", "1234", "5"}));
}

TEST(SchemaCodice, RigheDiLavoro)
{
    const SchemaCodice s = GruppiSchemaCodici(QStringLiteral("2.|000.|000"));
    // An empty cell ends the code without a trailing separator.
    EXPECT_EQ(ComponeCodice(RigaCodice{"", "1C", "", "010"}, s), QStringLiteral("1C"));
    EXPECT_EQ(ComponeCodice(RigaCodice{"", "1C", "001"}, s), QStringLiteral("1C.001"));

    // A shorter code leaves nothing of a longer one behind in the same row.
    RigaCodice riga{"", ""};
    QString codice = QStringLiteral("1C 1 10");
    EsplodeCodice(riga, s, codice);
    EXPECT_EQ(ComponeCodice(riga, s), QStringLiteral("1C.001.010"));
    codice = QStringLiteral("2B 4");
    EsplodeCodice(riga, s, codice);
    // The cell of the missing third group is emptied, not removed. Had it kept 010, the code would
    // be composed as 2B.004.010.
    EXPECT_EQ(riga, (QStringList{"", "2B", "004", ""}));
    EXPECT_EQ(ComponeCodice(riga, s), QStringLiteral("2B.004"));

    // With one more column than groups, a number in the last one is joined with ".".
    const SchemaCodice t = GruppiSchemaCodici(QStringLiteral("2n|000"));
    EXPECT_EQ(ComponeCodice(RigaCodice{"", "1C", "001", "5"}, t), QStringLiteral("1C001.5"));
    // A letter follows directly, since it cannot be mistaken for a digit of 001 as a 5 could.
    EXPECT_EQ(ComponeCodice(RigaCodice{"", "1C", "001", "a"}, t), QStringLiteral("1C001a"));
}
