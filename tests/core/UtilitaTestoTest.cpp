/*
 * Runs the text helpers against tables of inputs and exact expected results: splitting, filtering
 * of pasted and typed text, folder extraction, number formatting, the base units and file reading.
 * Several helpers rewrite their arguments in place, so the loops hand them local copies and check
 * what comes back as well as the returned value. The tests share no state with one another; only
 * the file test touches the disk, under the test folder. Problems in reading come back through a
 * message list.
 */
#include "core/UtilitaTesto.h"
#include "supporto/InterfacciaProva.h"
#include "core/Vocabolario.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// The third argument decides the blanks: false trims each piece, so "a, b,c" gives "b", while true
// leaves " a " as it is. An empty piece in the middle survives ("a||b"), one after a final
// separator does not ("a|b|"). With a blank as separator, false also swallows the doubled one.
TEST(UtilitaTesto, DivideStringa)
{
    struct {
        const char* testo;
        const char* separatore;
        bool mantieni;
        QStringList pezzi;
    } casi[] = {
        {"a, b,c", ",", false, {"a", "b", "c"}},
        {"a|b|", "|", true, {"a", "b"}},
        {" a | b ", "|", true, {" a ", " b "}},
        {"a||b", "|", false, {"a", "", "b"}},
        {"a  b", " ", false, {"a", "b"}},
        {"a  b", " ", true, {"a", "", "b"}},
        {"", ",", false, {}},
        {"abc", ",", false, {"abc"}},
        {"a<>b<>", "<>", false, {"a", "b"}},
        {" x ", "", false, {"x"}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(DivideStringa(QString::fromUtf8(c.testo), QString::fromUtf8(c.separatore), c.mantieni), c.pezzi)
            << c.testo;
    // Without the third argument the call still compiles and splits; value(4) lies past the two
    // pieces and yields an empty string, where at(4) would be out of range.
    EXPECT_EQ(DivideStringa(QStringLiteral("a,b"), QStringLiteral(",")).value(4), QString());
}

// The extra string switches rules on: "«»" turns guillemets into double quotes, two blanks shrink
// runs of blanks to one, "*?" removes those characters. Without it "a    b" stays whole. A \r\n
// pair survives but a lone \r or \n goes, and "e'" becomes "è" at the end of a word while "cosi'"
// keeps its apostrophe.
TEST(UtilitaTesto, FiltraTestoIncollato)
{
    const QString cr = QStringLiteral("\r\n");
    struct {
        QString testo;
        QString extra;
        QString atteso;
    } casi[] = {
        {QStringLiteral("il «muro» e' alto\tdue metri"), QStringLiteral("«»"),
         QStringLiteral("il \"muro\" è altodue metri")},
        {QStringLiteral("l'ape"), QString(), QStringLiteral("l'ape")},
        {QStringLiteral("perche' no, cosi'"), QString(), QStringLiteral("perchè no, cosi'")},
        {QStringLiteral("\n   testo  "), QString(), QStringLiteral("testo")},
        {QStringLiteral("a    b"), QStringLiteral("  "), QStringLiteral("a b")},
        {QStringLiteral("a    b"), QString(), QStringLiteral("a    b")},
        {QStringLiteral("riga1") + cr + QStringLiteral("riga2\rx\ny"), QString(),
         QStringLiteral("riga1") + cr + QStringLiteral("riga2xy")},
        {QStringLiteral("C:\\Lavori"), QString(), QStringLiteral("C:/Lavori")},
        {QStringLiteral("aœbþc©d¨e·f¿g´h¶i"), QString(), QStringLiteral("abcdefghi")},
        {QStringLiteral("nome*file?"), QStringLiteral("*?"), QStringLiteral("nomefile")},
        {QStringLiteral("€ 10 ≥ 5 ✓ “ok”"), QString(), QStringLiteral("€ 10  5  “ok”")},
        {QString(Segno::Separatore1) + QStringLiteral("x") + Segno::FineComputo + Segno::Titolo, QString(),
         QStringLiteral("x")},
        {QString(), QString(), QString()},
    };
    for (auto& c : casi) {
        QString t = c.testo;
        // The cursor is clamped to the new length, not moved back by what was removed: "\n   testo
        // " loses four leading characters and the cursor stays at 4, while a result of "x" brings
        // it to 1.
        int cursore = 4;
        FiltraTestoIncollato(t, cursore, c.extra);
        EXPECT_EQ(t, c.atteso) << c.testo.toStdString();
        EXPECT_EQ(cursore, std::min(4, int(c.atteso.size())));
    }
}

// The single-key filter answers with a null character when the key must be swallowed. It sees one
// character at a time, so '\r' is dropped here although the paste filter keeps a \r\n pair.
TEST(UtilitaTesto, FiltraTestoTastoPerTasto)
{
    struct {
        char16_t tasto;
        const char* extra;
        char16_t atteso;
    } casi[] = {
        {u'a', "", u'a'}, {u'þ', "", 0}, {u'œ', "", 0},      {u'\r', "", 0},   {u'\t', "", 0},
        {22, "", 0},      {8, "", 8},    {u'«', "«»", u'"'}, {u'«', "", u'«'}, {u'*', "*?", 0},
        {u' ', "", u' '}, {u'≥', "", 0}, {u'€', "", u'€'},
    };
    for (const auto& c : casi)
        EXPECT_EQ(FiltraTesto(QChar(c.tasto), QString::fromUtf8(c.extra)), QChar(c.atteso)) << int(c.tasto);
}

TEST(UtilitaTesto, CartelleEAcapo)
{
    // The folder keeps its closing separator, whichever slash the path uses, and a bare name has
    // no folder.
    EXPECT_EQ(EstraeCartella(QStringLiteral("C:\\Lavori\\Scuola\\Computo1")), QStringLiteral("C:\\Lavori\\Scuola\\"));
    EXPECT_EQ(EstraeCartella(QStringLiteral("/home/dl/Scuola_Vlm/Progetto01")), QStringLiteral("/home/dl/Scuola_Vlm/"));
    EXPECT_EQ(EstraeCartella(QStringLiteral("Computo1")), QString());
    // The second argument stands in when the first is empty; what follows its last slash, the
    // read-only note included, is cut off.
    EXPECT_EQ(EstraeCartella(QString(), QStringLiteral("/l/Scuola_Vlm/SAL_01  [Solo Lettura]")),
              QStringLiteral("/l/Scuola_Vlm/"));
    EXPECT_EQ(EstraeCartella(QString()), QString());

    const QString uno(Segno::Separatore1);
    // The value reads as a quoted field: the outer quotes go, each doubled quote becomes one, and
    // two separators in a row become one \r\n.
    QString v = QStringLiteral("\"Via \"\"Roma\"\"") + uno + uno + QStringLiteral("n. 5\"");
    EXPECT_EQ(ConverteAcapo(v), QStringLiteral("Via \"Roma\"\r\nn. 5"));
    EXPECT_EQ(v, QStringLiteral("Via \"Roma\"\r\nn. 5"));
    // Mode 1 goes the other way, from \r\n to two separators, and starts from the v converted
    // above. The quotes are not put back.
    EXPECT_EQ(ConverteAcapo(v, 1), QStringLiteral("Via \"Roma\"") + uno + uno + QStringLiteral("n. 5"));
    QString vuoto;
    EXPECT_EQ(ConverteAcapo(vuoto), QString());
}

// A value that rounds to zero at the given format leaves the field empty, as 0.001 does with
// "0.00". A result too wide is kept and marked: 123456.79 takes nine characters out of eight, so
// "#" follows.
TEST(UtilitaTesto, NumeriNeiCampi)
{
    struct {
        const char* testo;
        const char* formato;
        int larghezza;
        const char* atteso;
    } campi[] = {
        {"0", "0.00", 8, ""},     {"12,5", "0.000", 8, "12.500"}, {"123456.789", "0.00", 8, "123456.79#"},
        {"0.001", "0.00", 8, ""}, {"-3", "0.0", 8, "-3.0"},       {"abc", "0", 8, ""},
    };
    for (const auto& c : campi) {
        QString t = QString::fromUtf8(c.testo);
        EXPECT_EQ(FormattaNumeroCampo(c.larghezza, t, QString::fromUtf8(c.formato)), QString::fromUtf8(c.atteso))
            << c.testo;
    }

    struct {
        const char* testo;
        int decimali;
        int larghezza;
        int minimi;
        const char* atteso;
        // Expected value of the decimals argument after the call: the position of the point
        // counted from 1, so 5 for "1234.568". It is 0 when no decimals are left, and an empty
        // text leaves the argument at 4.
        int punto;
    } adatta[] = {
        {"1234,56789", 4, 8, 2, "1234.568", 5},
        {"12,5000", 4, 9, 2, "12.50", 3},
        {"12", 4, 8, 0, "12", 3},
        {"123456789,5", 4, 8, 2, "123456790", 0},
        {"3,14159", 3, 8, 0, "3.142", 2},
        {"", 4, 8, 2, "", 4},
        {"2,5", 4, 8, -1, "2.50", 2},
        {"0", 4, 8, -1, "", 2},
        {"123456789", 4, 8, -1, "123456789#", 0},
        {"7", 0, 8, 2, "7", 0},
    };
    for (const auto& c : adatta) {
        QString t = QString::fromUtf8(c.testo);
        int decimali = c.decimali;
        EXPECT_EQ(AdattaNumeroLarghezza(t, decimali, c.larghezza, c.minimi), QString::fromUtf8(c.atteso)) << c.testo;
        EXPECT_EQ(decimali, c.punto) << c.testo;
    }
}

TEST(UtilitaTesto, NumeroIncollato)
{
    // Width 0 gives a plain number with a decimal point; another width gives Italian grouping and
    // two decimals. The width limits the whole digits, so 12345,6 at 3 becomes 123,60, and a
    // negative width keeps the minus sign. A separator that repeats is grouping, as in 1.500.000.
    struct {
        const char* testo;
        int larghezza;
        const char* atteso;
    } casi[] = {
        {"€ -1.234,50", 0, "-1234.50"},
        {"1,234.50", 0, "1234.50"},
        {",5", 0, "0.5"},
        {"12", 0, "12"},
        {"abc", 0, ""},
        {"-7", 0, "-7"},
        {"- 7", 0, "7"},
        {"€ 1.234,567", 9, "1.234,57"},
        {"-1.234,5", 9, "1.234,50"},
        {"-123456789,5", -9, "-123.456.789,50"},
        {"12345,6", 3, "123,60"},
        {"1.500.000", 0, "1500000"},
        {"1,500,000.25", 0, "1500000.25"},
        {"L. 1.500.000", 9, "1.500.000,00"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(RipulisceNumeroIncollato(QString::fromUtf8(c.testo), c.larghezza, QStringLiteral("Euro"), 2),
                  QString::fromUtf8(c.atteso))
            << c.testo;
    // With Lire the amount is rounded to a whole number, although two decimals are asked for.
    EXPECT_EQ(RipulisceNumeroIncollato(QStringLiteral("1.234,6"), 9, QStringLiteral("Lire"), 2),
              QStringLiteral("1.235"));
}

TEST(UtilitaTesto, UnitaDiMisuraDiBase)
{
    ASSERT_EQ(UnitaBase().size(), 29);
    EXPECT_EQ(UnitaBase().first(), QStringLiteral("1/2ql\tPer ogni mezzo quintale"));
    EXPECT_EQ(UnitaBase().last(), QStringLiteral("N/mes\tPer ogni unità per mese o frazione"));
    QStringList lista{QStringLiteral("Pz\tPer ogni pezzo")};
    AggiungeUnitaBase(lista);
    // The second call must add nothing: one own entry plus 29 base units makes 30, with the own
    // entry still first.
    AggiungeUnitaBase(lista);
    EXPECT_EQ(lista.size(), 30);
    EXPECT_EQ(lista.at(1), UnitaBase().first());
}

TEST(UtilitaTesto, LeggeFile)
{
    const QString cartella = CartellaProva() + QStringLiteral("/LeggeFile");
    QDir().mkpath(cartella);
    // Byte 0x80 is the euro sign in Windows-1252 but a control code in Latin-1, so it tells the
    // two decodings apart. The explicit length covers the 17 bytes.
    const QByteArray byte("Riga \x80 uno\r\nPi\xF9\r\n", 17);
    QFile f(cartella + QStringLiteral("/Note_Prz"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(byte);
    f.close();

    Messaggi messaggi;
    // The request differs from the file on disk in slash and in case, and must still find it.
    const QString testo = LeggeFile(cartella + QStringLiteral("\\note_prz"), messaggi);
    EXPECT_EQ(testo, QStringLiteral("Riga € uno\r\nPiù\r\n"));
    EXPECT_EQ(testo.size(), byte.size());
    EXPECT_TRUE(messaggi.isEmpty());

    const QString mancante = cartella + QStringLiteral("/Manca");
    EXPECT_EQ(LeggeFile(mancante, messaggi), QString());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(
        messaggi,
        (Messaggi{{TipoMessaggio::Semplice, QStringLiteral("FILE ") + mancante + QStringLiteral(" NON TROVATO")}}));
    messaggi.clear();
    EXPECT_EQ(LeggeFile(cartella, messaggi), QString()); // a folder is not a file
    EXPECT_EQ(messaggi.size(), 1);
    // The reader shows nothing itself.
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}
