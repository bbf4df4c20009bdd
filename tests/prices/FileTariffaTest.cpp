/*
 * Checks how short texts and incidences are stored in small files beside a tariff, and how the
 * scheme of its codes is read. An entry is byte 1, the code, byte 2, the value and a CR LF.
 * Writing an entry drops the old one with the same code and appends the new one, and a file left
 * without entries is deleted. The tests compare the raw bytes after a write and then read values
 * back, and the steps within a test build on the file left by the previous ones.
 */
#include "prices/archivi/FileTariffa.h"

#include "SupportoPrezzi.h"
#include "core/FileAtomico.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray Contenuto(const QString& percorso)
{
    QFile f(percorso);
    // The marker keeps a missing file distinct from an empty one when a comparison fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

} // namespace

TEST(FileLaterali, IncidenzeUtenteScritteERilette)
{
    const QString percorso = CartellaDiProva("incidenze") + QStringLiteral("/0_Incidenze");
    ASSERT_TRUE(ScriveVoceLaterale(percorso, QStringLiteral("E.01"),
                                   ValoreIncidenzeUtente(QStringLiteral("12.5"), QStringLiteral("0"))));
    // The literal is split after each control byte because a hex escape takes in every hex digit
    // that follows: "\x01E" would be the single byte 0x1E.
    EXPECT_EQ(Contenuto(percorso),
              QByteArray("\x01"
                         "E.01\x02"
                         "12.5/\r\n"));

    QString valore;
    ASSERT_TRUE(LeggeVoceLaterale(percorso, QStringLiteral("E.01"), valore));
    // The two incidences become fields of six characters set side by side: 12.5 gives 012.50 and
    // the empty one 000.00.
    EXPECT_EQ(IncidenzeDaValore(valore), QStringLiteral("012.50000.00"));
    // Codes are compared exactly.
    EXPECT_FALSE(LeggeVoceLaterale(percorso, QStringLiteral("e.01"), valore));
    // E.0 is only the beginning of E.01 and must not match it.
    EXPECT_FALSE(LeggeVoceLaterale(percorso, QStringLiteral("E.0"), valore));

    // A decimal comma is stored as a dot and an empty labour incidence as nothing, so the value is
    // "/3.5".
    ASSERT_TRUE(ScriveVoceLaterale(percorso, QStringLiteral("E.02"),
                                   ValoreIncidenzeUtente(QStringLiteral(""), QStringLiteral("3,5"))));
    ASSERT_TRUE(ScriveVoceLaterale(percorso, QStringLiteral("E.01"),
                                   ValoreIncidenzeUtente(QStringLiteral("20"), QStringLiteral("1"))));
    // A changed entry moves to the end.
    EXPECT_EQ(Contenuto(percorso),
              QByteArray("\x01"
                         "E.02\x02/3.5\r\n\x01"
                         "E.01\x02"
                         "20/1\r\n"));
    // E.02 must still be readable after the rewrite that moved E.01 behind it.
    ASSERT_TRUE(LeggeVoceLaterale(percorso, QStringLiteral("E.02"), valore));
    EXPECT_EQ(IncidenzeDaValore(valore), QStringLiteral("000.00003.50"));

    // Both incidences zero remove the entry; the last removal deletes the file.
    EXPECT_EQ(ValoreIncidenzeUtente(QStringLiteral("0.00"), QString()), QStringLiteral("/"));
    // A lone slash means both incidences are zero, which the writer takes as a removal.
    ASSERT_TRUE(ScriveVoceLaterale(percorso, QStringLiteral("E.01"), QStringLiteral("/")));
    EXPECT_EQ(Contenuto(percorso),
              QByteArray("\x01"
                         "E.02\x02/3.5\r\n"));
    ASSERT_TRUE(ScriveVoceLaterale(percorso, QStringLiteral("E.02"), QStringLiteral("/")));
    EXPECT_FALSE(QFile::exists(percorso));
    // Removing from a missing file is no error and creates nothing.
    EXPECT_TRUE(ScriveVoceLaterale(percorso, QStringLiteral("E.02"), QStringLiteral("/")));
    EXPECT_FALSE(QFile::exists(percorso));
}

TEST(FileLaterali, RidottiSuPiuRighe)
{
    const QString percorso = CartellaDiProva("ridotti") + QStringLiteral("/0_Ridotti");
    // The stray line break at the start and the blank line at the end check that the reader copes
    // with loose spacing and leaves it out of the values.
    ASSERT_TRUE(ScriveFileAtomico(percorso,
                                  "\r\n\x01"
                                  "A.01\x02Primo\r\nsu due righe\r\n\x01"
                                  "A.02\x02Secondo\r\n\r\n"));
    QString valore = QStringLiteral("invariato");
    ASSERT_TRUE(LeggeVoceLaterale(percorso, QStringLiteral("A.01"), valore));
    EXPECT_EQ(valore, QStringLiteral("Primo\r\nsu due righe"));
    ASSERT_TRUE(LeggeVoceLaterale(percorso, QStringLiteral("A.02"), valore));
    EXPECT_EQ(valore, QStringLiteral("Secondo"));
    // The marker shows that a failed search leaves the caller's string as it was.
    valore = QStringLiteral("invariato");
    EXPECT_FALSE(LeggeVoceLaterale(percorso, QStringLiteral("A.03"), valore));
    EXPECT_EQ(valore, QStringLiteral("invariato"));

    // A value written loses its leading line breaks; the other entry keeps its lines.
    ASSERT_TRUE(ScriveVoceLaterale(percorso, QStringLiteral("A.02"), QStringLiteral("\r\nNuovo\r\nridotto")));
    // The rewrite also drops the line break before the first entry and the extra one at the end.
    EXPECT_EQ(Contenuto(percorso),
              QByteArray("\x01"
                         "A.01\x02Primo\r\nsu due righe\r\n\x01"
                         "A.02\x02Nuovo\r\nridotto\r\n"));
}

TEST(FileLaterali, ScritturaFallitaSegnalata)
{
    // The tariff folder has gone: the write fails and says so.
    QString errore;
    // The writer does not create the folder. Unlike a removal from a missing file, which succeeds,
    // a value that cannot be stored is an error.
    EXPECT_FALSE(ScriveVoceLaterale(CartellaProva() + QStringLiteral("/Sparita/0_Ridotti"), QStringLiteral("B"),
                                    QStringLiteral("y"), &errore));
    EXPECT_FALSE(errore.isEmpty());
}

TEST(FileLaterali, SchemaDelCodice)
{
    // The first A turns into a digit, and a final part that is a lone A turns into xxxx:
    // "%A.|00.|000.|0000.|A" gives "%1.|00.|000.|0000.|xxxx". The digit can also be 2, as in
    // "%As|00.|000", and a scheme already in digits may come back unchanged.
    struct Caso {
        const char* letto;
        const char* esteso;
    } casi[] = {
        {"%As|00.|000.|000 |A", "%1s|00.|000.|000n|xxxx"},
        {"00s|000.", "00s|000.|xxxx"},
        {"As|00.|000 |A |00", "1s|00.|000s|xxxx"},
        {"%As|00.|000 |A |00", "%1s|00.|000s|xxxx"},
        {"A(D0.|00.|000.|00", "1(D2.|00.|000.|00n|xxxx"},
        {"As|00.|00.", "1s|00.|00.|00.|xxxx"},
        {"A00|00n|000n|a", "1n|00n|000n|xxxx"},
        {"%A.|00.|000.|0000.|A", "%1.|00.|000.|0000.|xxxx"},
        {"%0n|A.|00.|000.|0000.|A", "%1n|A.|00.|000.|0000.|xxxx"},
        {"A.|0.|000.|000.|00", "1.|0.|000.|000.|00"},
        {"%As|00.|000.|0000", "%2s|00.|000.|0000n|xxxx"},
        {"%As|00.|000", "%2s|00.|000"},
        {"1s|00.|000", "1s|00.|000"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(SchemaCodiceEsteso(QString::fromUtf8(c.letto)), QString::fromUtf8(c.esteso)) << c.letto;

    const QString conTab = CartellaDiProva("schema1");
    // The file is found although its name is in lower case. Only the first line counts, and there
    // only what follows the tab, which is then extended.
    ASSERT_TRUE(ScriveFileAtomico(conTab + QStringLiteral("/schemacodice.txt"), "Schema\t00s|000.\r\naltro\r\n"));
    EXPECT_EQ(LeggeSchemaCodice(conTab), QStringLiteral("00s|000.|xxxx"));
    const QString senzaTab = CartellaDiProva("schema2");
    ASSERT_TRUE(ScriveFileAtomico(senzaTab + QStringLiteral("/SchemaCodice.Txt"), "1n|00.|000\r\n"));
    // Without a tab the whole first line is the scheme.
    EXPECT_EQ(LeggeSchemaCodice(senzaTab), QStringLiteral("1n|00.|000"));
    // A folder without the file gives an empty scheme.
    EXPECT_EQ(LeggeSchemaCodice(CartellaDiProva("schema3")), QString());
}
