// The file written straight from the exchange grid against the same grid first gathered into a
// ComputoPWE and written from it: the same bytes for every kind of row, in both modes, and the
// same refusal of an article without closing row.

#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "exchange/GrigliaScambio.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds an article row. The flag and the code are set independently, because the grid below marks
// uncoded articles in three ways: flag with empty code, the literal "SenzaCodice", and an empty
// code alone.
RigaScambio ArticoloGrigliaProva(const QString& numero, const QString& codice, const QString& testo,
                                 bool senzaCodice = false)
{
    RigaScambio r;
    r.tipo = TipoRigaScambio::Articolo;
    r.senzaCodice = senzaCodice;
    r.numero() = numero;
    r.codice() = codice;
    r.testo() = testo;
    return r;
}

// Leaves the row type at its default, which the writers treat as a measurement. The cells are the
// text, four factors and the quantity, in that order.
RigaScambio MisuraGrigliaProva(const RigoPWE& rigo)
{
    RigaScambio r;
    r.rigo = rigo;
    return r;
}

// Two groups, one without sub-group; every form of measurement row, uncoded articles, texts
// with the file's separators, line ends, code 4 and characters cp1252 lacks; a row before the
// first article and one after a closing row.
GrigliaScambio GrigliaOgniRigaProva(bool daDocumento)
{
    const QChar c4(4);
    const QString media = QStringLiteral("S      ") + Segno::Marcatore + QStringLiteral("Svil. 2+3");
    GrigliaScambio g;
    // Names are closed by bars and picked by position. A chapter code has two digits for each
    // level, so 010101 takes the first name of all three lists, and the 00 in 020003 means no
    // second level.
    g.categorie[1] = QStringLiteral("Edile|Impianti | elettrici|");
    g.categorie[2] = QStringLiteral("Scavi|");
    g.categorie[3] = QStringLiteral("Sbancamenti|Murature|Linee|");
    QList<RigaScambio>& r = g.righe;
    r << RigaScambio::Capitolo(QStringLiteral("010101"));
    r << MisuraGrigliaProva({QStringLiteral("Premessa senza articolo"), {}, {}, {}, {}, {}});
    // The text must come out as three lines: "Scavo | a sezione", "obbligata @in roccia" and
    // "terza". No line of it may start with "@", the sign that opens the file's own records, and
    // outer blanks and trailing codes 4 vanish.
    r << ArticoloGrigliaProva(QStringLiteral("1"), QStringLiteral(" A.01 "),
                              QStringLiteral("Scavo | a sezione\r\nobbligata") + c4 + c4 + QStringLiteral("@in roccia")
                                  + c4 + QStringLiteral("  terza  ") + c4 + c4 + c4 + c4);
    r << MisuraGrigliaProva({QStringLiteral("Area A"), QStringLiteral("2"), QStringLiteral("5.00"),
                             QStringLiteral("3.00"), QStringLiteral("1.00"), QStringLiteral("30.00")});
    // The factor loses its blanks and its minus sign, and the deduction is carried by the quantity
    // alone: 2 x 2.00 x 1.50 gives 6.00, written as -6.00.
    r << MisuraGrigliaProva({QStringLiteral("Detrazione"),
                             QStringLiteral(" -2 "),
                             QStringLiteral("2.00"),
                             QStringLiteral("1.50"),
                             {},
                             QStringLiteral("-6.00")});
    // The sheet's half-sums become explicit divisions, (1.20+0.80)/2 and 3/2. The quantity is
    // copied from the grid and not computed again, since these factors would give 6.00 and the
    // file keeps 4.00.
    r << MisuraGrigliaProva({QStringLiteral("Muro"),
                             {},
                             QStringLiteral("4"),
                             QStringLiteral("1.20+0.80"),
                             QStringLiteral("3+"),
                             QStringLiteral("4.00")});
    // A lone "+" is written as "/2", and a sum with a trailing "+" is still one half-sum:
    // (2.5+1)/2 = 1.75.
    r << MisuraGrigliaProva(
        {QStringLiteral("Mezzo"), {}, {}, QStringLiteral("+"), QStringLiteral("2.5+1+"), QStringLiteral("1.75")});
    // The bar becomes a slash, the degree sign exists in cp1252 and stays, and each character the
    // code page lacks becomes one question mark, including the one made of a surrogate pair.
    r << MisuraGrigliaProva({QStringLiteral("Nota a 45") + QChar(0x00B0) + QStringLiteral(" | ") + QChar(0x4E2D)
                                 + QChar(0xD83D) + QChar(0xDE00),
                             {},
                             {},
                             {},
                             {},
                             {}});
    // Line ends inside a measurement text turn into blanks. With no factors, the quantity 3.00
    // moves to the equal-parts field and its own field is left empty.
    r << MisuraGrigliaProva(
        {QStringLiteral("Forfait\r\nsu due\rrighe\n") + c4 + c4 + c4, {}, {}, {}, {}, QStringLiteral(" 3.00 ")});
    // In these averages rows the leading letter selects the factor written with decimal commas: S
    // the first, so 10.5 becomes 10,5, B the second and H the third. The other factors keep their
    // points, and 10.5 x (1.2+1.4)/2 = 13.65.
    r << MisuraGrigliaProva(
        {media, {}, QStringLiteral("10.5"), QStringLiteral("1.2+1.4"), {}, QStringLiteral("13.65")});
    r << MisuraGrigliaProva({QStringLiteral("B      ") + Segno::Marcatore,
                             {},
                             QStringLiteral("2.5"),
                             QStringLiteral("1.5"),
                             QStringLiteral("0.5"),
                             QStringLiteral("1.88")});
    r << MisuraGrigliaProva({QStringLiteral("H      ") + Segno::Marcatore,
                             QStringLiteral("1"),
                             QStringLiteral("2"),
                             {},
                             QStringLiteral("0.5+0.7"),
                             QStringLiteral("1.20")});
    // Cells holding only code 4 count as empty, so this is a quantity without factors and goes to
    // equal parts as "2/3".
    r << MisuraGrigliaProva({QString(c4), QString(c4), {}, {}, {}, QStringLiteral("2|3")});
    // Only what follows the equals sign is the unit, here "mc". A document prints prices with a
    // point for thousands and a decimal comma, so 1.234,50 must be read as 1234.50, while the
    // export has 12.50 with stray blanks.
    r << RigaScambio::Sommano(QStringLiteral(" 2 x 3 = mc "), QStringLiteral(" 41.20 "),
                              daDocumento ? QStringLiteral("1.234,50") : QStringLiteral(" 12.50 "),
                              QStringLiteral("515.00"));
    r << MisuraGrigliaProva({QStringLiteral("Dopo il Sommano"), {}, {}, {}, {}, QStringLiteral("1.00")});
    r << ArticoloGrigliaProva(QStringLiteral("2"), QString(), QStringLiteral("Senza codice"), true);
    r << MisuraGrigliaProva(
        {QStringLiteral("Barre"), QStringLiteral("3"), QStringLiteral("10"), {}, {}, QStringLiteral("30.00")});
    // An incomplete closing row: the export takes it, a document's recovery looks further.
    r << RigaScambio::Sommano(QString(), QStringLiteral("30.00"), QStringLiteral("2.00"), QStringLiteral("60.00"));
    r << RigaScambio::Sommano(QStringLiteral("Kg"), QStringLiteral("30.00"), QStringLiteral("2,00"),
                              QStringLiteral("60.00"));
    r << RigaScambio::Capitolo(QStringLiteral("020003"));
    r << ArticoloGrigliaProva(QStringLiteral("3"), QStringLiteral("SenzaCodice"), QStringLiteral("Cavo"));
    // A zero quantity and a missing amount still close the article in both modes, unlike the
    // missing price tested in ArticoloSenzaSommano.
    r << RigaScambio::Sommano(QStringLiteral("m"), QStringLiteral("0"), QStringLiteral("3.125"), QString());
    r << ArticoloGrigliaProva(QStringLiteral("4"), QString(), QStringLiteral("Quadro"));
    r << MisuraGrigliaProva({QStringLiteral("Quadro"), {}, {}, {}, {}, QStringLiteral("1")});
    r << RigaScambio::Sommano(QStringLiteral("cad"), QStringLiteral("1"), QStringLiteral("900"), QStringLiteral("900"));
    return g;
}

// The reference route: gathers the grid into a ComputoPWE, writes it to a file and returns the
// bytes read back. On refusal it returns an empty array with the reason in errore.
QByteArray ByteDaComputoProva(const GrigliaScambio& g, const OpzioniScritturaPWE& o, QString& errore)
{
    ComputoPWE computo;
    if (!ComputoDaGriglia(g, o, computo, errore))
        return {};
    // The folder is deleted when this goes out of scope, so the bytes are read before returning.
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("Prova.Pwe"));
    QByteArray byte;
    EXPECT_TRUE(ScriveFilePWE(file, computo));
    EXPECT_TRUE(LeggeFileByte(file, byte));
    return byte;
}

TEST(ScritturaGriglia, GliStessiByteDelComputo)
{
    for (const bool daDocumento : {false, true}) {
        SCOPED_TRACE(daDocumento ? "recupero" : "esportazione");
        const GrigliaScambio g = GrigliaOgniRigaProva(daDocumento);
        OpzioniScritturaPWE o;
        o.daDocumento = daDocumento;
        // Heading data is supplied for the export alone, with a bar, a line end and a euro sign to
        // be converted. In a recovery these options keep their defaults.
        if (!daDocumento) {
            o.ente = QStringLiteral("Comune | di\r\nProva ");
            o.altriDati = QStringLiteral("(XX)");
            o.oggetto = QStringLiteral("Lavori ") + QChar(0x20AC);
        }
        QString errore, erroreComputo;
        QByteArray diretti;
        ASSERT_TRUE(BytePWEDaGriglia(g, o, diretti, errore)) << errore.toStdString();
        const QByteArray attesi = ByteDaComputoProva(g, o, erroreComputo);
        // Separates a refusal by the reference route, which yields no bytes, from a real
        // difference in the output.
        EXPECT_EQ(erroreComputo, QString());
        EXPECT_EQ(diretti, attesi);
        // The grid's forms as the file holds them.
        const QStringList linee = DivideRighe(DaCp1252(diretti));
        // Matching bytes show only that both routes agree, so the lines are also checked against
        // fixed expected forms.
        for (const QString& attesa : {
                 QStringLiteral("@MDetrazione|2|2.00|1.50||00000|-6.00"),
                 QStringLiteral("@MMuro||4|(1.20+0.80)/2|3/2|00000|4.00"),
                 QStringLiteral("@MMezzo|||/2|(2.5+1)/2|00000|1.75"),
                 QStringLiteral("@MNota a 45") + QChar(0x00B0) + QStringLiteral(" / ??|||||00000|"),
                 QStringLiteral("@MForfait su due righe  |3.00||||00000|"),
                 QStringLiteral("@MS      ") + Segno::Marcatore
                     + QStringLiteral("Svil. 2+3||10,5|(1.2+1.4)/2||00000|13.65"),
                 QStringLiteral("@MB      ") + Segno::Marcatore + QStringLiteral("||2.5|1,5|0.5|00000|1.88"),
                 QStringLiteral("@MH      ") + Segno::Marcatore + QStringLiteral("|1|2||(0,5+0,7)/2|00000|1.20"),
                 QStringLiteral("@M|2/3||||00000|"),
                 QStringLiteral("@MDopo il Sommano|1.00||||00000|"),
                 QStringLiteral("@DScavo | a sezione"),
                 QStringLiteral("obbligata @in roccia"),
                 QStringLiteral("terza"),
             })
            EXPECT_TRUE(linee.contains(attesa)) << attesa.toStdString() << "\n"
                                                << linee.join(QLatin1Char('\n')).toStdString();
        // The row ahead of the first article belongs to none and must not reach the file.
        EXPECT_FALSE(linee.join(QLatin1Char('\n')).contains(QStringLiteral("Premessa")));
        // The three uncoded articles take Vlm001 to Vlm003 in grid order, and each code appears in
        // two records of the file.
        EXPECT_EQ(linee.count(QStringLiteral("@VVlm001")), 2);
        EXPECT_EQ(linee.count(QStringLiteral("@VVlm003")), 2);
        EXPECT_EQ(linee.count(QStringLiteral("@Umc")), 1);
        EXPECT_TRUE(linee.contains(daDocumento ? QStringLiteral("@P1234.50||||") : QStringLiteral("@P12.50||||")));
    }
}

// A document printed without prices: no article closes, nothing is written.
TEST(ScritturaGriglia, ArticoloSenzaSommano)
{
    GrigliaScambio g;
    g.righe << RigaScambio::Capitolo(QStringLiteral("000001"));
    g.righe << ArticoloGrigliaProva(QStringLiteral("7"), QStringLiteral("A.07"), QStringLiteral("Scavo"));
    // Unit and quantity are there but the price is empty, which in a recovery is not enough to
    // close the article.
    g.righe << RigaScambio::Sommano(QStringLiteral("mc"), QStringLiteral("3.00"), QString(), QString());
    OpzioniScritturaPWE o;
    o.daDocumento = true;
    QString errore, erroreComputo;
    QByteArray byte;
    EXPECT_FALSE(BytePWEDaGriglia(g, o, byte, errore));
    // A refusal must leave the output empty, so a caller cannot save half a file.
    EXPECT_TRUE(byte.isEmpty());
    ComputoPWE computo;
    EXPECT_FALSE(ComputoDaGriglia(g, o, computo, erroreComputo));
    // Checked before the comparison, because two empty messages would also be equal.
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(errore, erroreComputo);
}

} // namespace
