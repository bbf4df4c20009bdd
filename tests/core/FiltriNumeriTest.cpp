/*
 * Checks the filters behind the number and amount boxes with no window at all. A StatoCasella
 * holds the text, the caret and the selection; EventiNumero and EventiPrezzo take it with an event
 * and a mask, change it in place and return whether the key was accepted. Numbers are written with
 * a decimal point, amounts with a decimal comma and points between the thousands. The state passes
 * from one key to the next, so the outcome of a key depends on those typed before it and on where
 * the caret was left.
 */
#include "core/FiltriNumeri.h"

#include <gtest/gtest.h>

namespace {

const QString Euro = QStringLiteral("Euro");

// Types each character of tasti at the caret of a number box; returns the keys refused.
QString DigitaNumero(StatoCasella& c, const QString& tasti, const QString& maschera)
{
    QString rifiutati;
    // A refused key does not stop the typing: the next one goes into the text as it stands. This
    // is why "12.3" in a box without decimals ends as "123" with only the point refused.
    for (QChar t : tasti) {
        if (!EventiNumero(EventoTasto, c, t, maschera))
            rifiutati += t;
    }
    return rifiutati;
}

// The default mask allows nine integer digits and no minus. Currency and decimals are fixed at
// Euro and 2, so tests for other currencies call EventiPrezzo themselves.
QString DigitaImporto(StatoCasella& c, const QString& tasti, const QString& maschera = QStringLiteral("000.000.000"))
{
    QString rifiutati;
    for (QChar t : tasti) {
        if (!EventiPrezzo(EventoTasto, c, t, maschera, Euro, 2))
            rifiutati += t;
    }
    return rifiutati;
}

QString Riformatta(const char* testo, const char* maschera)
{
    StatoCasella c{QString::fromUtf8(testo)};
    // Reformatting works on the whole text, so the key passed is a null character.
    EventiNumero(EventoRiformatta, c, QChar(), QString::fromUtf8(maschera));
    return c.testo;
}

} // namespace

TEST(FiltriNumeri, LetturaDellaMascheraNumero)
{
    // The signs in front of the zeros are switches: "-" allows negatives and "/" keeps a zero
    // visible instead of emptying the box.
    MascheraNumeroLetta m = LeggeMascheraNumero(QStringLiteral("-/0000.000"));
    EXPECT_TRUE(m.negativi);
    EXPECT_TRUE(m.zeroVisibile);
    EXPECT_FALSE(m.mantieneIntero);
    EXPECT_EQ(m.cifreIntere, 4);
    EXPECT_EQ(m.decimaliMassimi, 3);
    EXPECT_EQ(m.decimaliMostrati, 3);
    // The last digit of the decimal part gives the most decimals accepted, here 6, while the
    // number of places written, here 3, gives how many are shown at least.
    m = LeggeMascheraNumero(QStringLiteral("000.006"));
    EXPECT_EQ(m.cifreIntere, 3);
    EXPECT_EQ(m.decimaliMassimi, 6);
    EXPECT_EQ(m.decimaliMostrati, 3);
    // The ">" keeps the integer part as wide as the mask, so 5 is later shown as 005.00.
    m = LeggeMascheraNumero(QStringLiteral("+/>000.00"));
    EXPECT_TRUE(m.mantieneIntero);
    EXPECT_FALSE(m.negativi);
    EXPECT_EQ(m.parteIntera, QStringLiteral("000"));
    m = LeggeMascheraNumero(QStringLiteral("0000"));
    EXPECT_EQ(m.decimaliMassimi, 0);
}

TEST(FiltriNumeri, DigitazioneDiNumeri)
{
    // The decimals are counted against the mask's maximum: with "-000.006" six are taken and the
    // seventh, the final 1, is refused. A typed comma becomes the point, and only one point is
    // allowed. The minus needs a mask that starts with "-" and is taken only at the start of the
    // text, so "1-2" gives "12".
    struct {
        const char* maschera;
        const char* tasti;
        const char* testo;
        const char* rifiutati;
    } casi[] = {
        {"00.00", "123", "12", "3"},
        {"00.00", "12.345", "12.34", "5"},
        {"00.00", "1,5", "1.5", ""},
        {"00.00", "-1", "1", "-"},
        {"-000.006", "-123.4567891", "-123.456789", "1"},
        {"000.006", "1.123456", "1.123456", ""},
        {"0000", "12.3", "123", "."},
        {"00.00", "1..2", "1.2", "."},
        {"00.00", "a1b", "1", "ab"},
        {"-000", "1-2", "12", "-"},
        {"-000", "--1", "-1", "-"},
    };
    for (const auto& c : casi) {
        StatoCasella casella;
        EXPECT_EQ(DigitaNumero(casella, QString::fromUtf8(c.tasti), QString::fromUtf8(c.maschera)),
                  QString::fromUtf8(c.rifiutati))
            << c.maschera << " " << c.tasti;
        EXPECT_EQ(casella.testo, QString::fromUtf8(c.testo)) << c.maschera << " " << c.tasti;
    }
}

TEST(FiltriNumeri, PosizioneESelezioneNeiNumeri)
{
    const QString maschera = QStringLiteral("00.00");
    // Caret before the point with the integer part full: refused; after it: taken.
    StatoCasella c{QStringLiteral("12.3"), 1};
    EXPECT_FALSE(EventiNumero(EventoTasto, c, u'5', maschera));
    c.inizio = 4;
    EXPECT_TRUE(EventiNumero(EventoTasto, c, u'5', maschera));
    EXPECT_EQ(c.testo, QStringLiteral("12.35"));
    // With a selection any allowed key replaces it.
    c = StatoCasella{QStringLiteral("12.35"), 0, 2};
    EXPECT_TRUE(EventiNumero(EventoTasto, c, u'9', maschera));
    EXPECT_EQ(c.testo, QStringLiteral("9.35"));
    EXPECT_EQ(c.inizio, 1);
    // Backspace always passes.
    c = StatoCasella{QStringLiteral("12.35"), 5};
    EXPECT_TRUE(EventiNumero(EventoTasto, c, TastoIndietro, maschera));
    EXPECT_EQ(c.testo, QStringLiteral("12.3"));
}

TEST(FiltriNumeri, RiformattazioneDeiNumeri)
{
    // Decimals are filled up to the number shown and rounded at the maximum: with "000.006", 1.5
    // becomes 1.500 and 1.1234567 becomes 1.123457. The zero test comes after the rounding, so
    // 0.001 with two decimals turns into an empty box. A mask without "-" drops the sign and keeps
    // the digits.
    struct {
        const char* testo;
        const char* maschera;
        const char* atteso;
    } casi[] = {
        {"5", "00.00", "5.00"},
        {"0", "00.00", ""},
        {"", "00.00", ""},
        {"0", "+/>000.00", "000.00"},
        {"5", "+/>000.00", "005.00"},
        {"1.5", "000.006", "1.500"},
        {"1.123456", "000.006", "1.123456"},
        {"1.1234567", "000.006", "1.123457"},
        {"-12.5", "00.00", "12.50"},
        {"-12.5", "-/0000.000", "-12.500"},
        {"0", "-/0000.000", "0.000"},
        {"7", "0000", "7"},
        {"12.346", "00.00", "12.35"},
        {"0.001", "00.00", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(Riformatta(c.testo, c.maschera), QString::fromUtf8(c.atteso)) << c.testo << " " << c.maschera;

    StatoCasella incollato{QStringLiteral("-12,5")};
    EventiNumero(EventoIncolla, incollato, QChar(), QStringLiteral("00.00"));
    EXPECT_EQ(incollato.testo, QStringLiteral("12.50"));
    // Pasted text may carry words and symbols around the number. With both signs present the point
    // parts the thousands and the comma the decimals, so 1.234,5 is read as 1234.5 and then filled
    // to three places.
    incollato = StatoCasella{QStringLiteral("circa € -1.234,5 m")};
    EventiNumero(EventoIncolla, incollato, QChar(), QStringLiteral("-/0000.000"));
    EXPECT_EQ(incollato.testo, QStringLiteral("-1234.500"));
}

TEST(FiltriNumeri, MascheraImportoNormalizzata)
{
    // The normal form is the sign, a width in two places, "##,##" and the decimals. In these cases
    // the width is the length of the digit pattern, plus one, plus the decimals: 11 + 1 + 2 = 14
    // for nine digits in Euro, 11 + 1 = 12 in Lire, 3 + 1 + 3 = 7 for "-000" with three. A mask
    // already in normal form passes unchanged even with Lire, and an empty currency with 0
    // decimals gives the same as Euro with 2.
    struct {
        const char* maschera;
        const char* valuta;
        int decimali;
        const char* normalizzata;
        int cifre;
    } casi[] = {
        {"000.000.000", "Euro", 2, "+14##,##.00", 9},   {"+000.000.000", "Euro", 2, "+14##,##.00", 9},
        {"-000.000.000", "Euro", 2, "-14##,##.00", -9}, {"000.000.000", "Lire", 2, "+12##,##", 9},
        {"-000", "Euro", 3, "-7 ##,##.000", -3},        {"000.000", "Euro", 2, "+10##,##.00", 6},
        {"000.000##,##", "Euro", 2, "+8 ##,##", 6},     {"+14##,##.00", "Lire", 2, "+14##,##.00", 9},
        {"000.000.000", "", 0, "+14##,##.00", 9},
    };
    for (const auto& c : casi) {
        const QString n = FormatImportoCompone(QString::fromUtf8(c.maschera), QString::fromUtf8(c.valuta), c.decimali);
        EXPECT_EQ(n, QString::fromUtf8(c.normalizzata)) << c.maschera;
        // The way back recovers the number of integer digits from the width, without the points:
        // 14 gives 9. The result is negative when the mask allows negative amounts.
        EXPECT_EQ(FormatImportoEsplode(n), c.cifre) << c.maschera;
    }
}

TEST(FiltriNumeri, DigitazioneDiImporti)
{
    // Typing 1, 2, 3, 4: the comma stays and the caret waits before it.
    StatoCasella c;
    const char* attesi[] = {"1,", "12,", "123,", "1.234,"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(DigitaImporto(c, QString(QChar(u'1' + i))), QString());
        EXPECT_EQ(c.testo, QString::fromUtf8(attesi[i]));
        // The comma is added with the first digit, and the caret has to stay before it or the next
        // digit would be taken as a decimal.
        EXPECT_EQ(c.inizio, c.testo.size() - 1) << attesi[i];
    }
    EXPECT_EQ(DigitaImporto(c, QStringLiteral(",")), QStringLiteral(",")); // it has one already
    EXPECT_EQ(DigitaImporto(c, QStringLiteral(".")), QStringLiteral("."));
    // The caret is moved past the comma by hand, since a typed comma is refused once the text has
    // one.
    c.inizio = int(c.testo.size());
    EXPECT_EQ(DigitaImporto(c, QStringLiteral("567")), QStringLiteral("7")); // a third decimal
    EXPECT_EQ(c.testo, QStringLiteral("1.234,56"));

    // Nine integer digits and no more.
    c = StatoCasella{};
    EXPECT_EQ(DigitaImporto(c, QStringLiteral("1234567890")), QStringLiteral("0"));
    EXPECT_EQ(c.testo, QStringLiteral("123.456.789,"));

    // A minus only where the mask allows it, and nine digits after it too.
    c = StatoCasella{};
    EXPECT_EQ(DigitaImporto(c, QStringLiteral("-12")), QStringLiteral("-"));
    c = StatoCasella{};
    EXPECT_EQ(DigitaImporto(c, QStringLiteral("-1234567890"), QStringLiteral("-000.000.000")), QStringLiteral("0"));
    EXPECT_EQ(c.testo, QStringLiteral("-123.456.789,"));

    // A comma first gives the decimals of an amount below one.
    c = StatoCasella{};
    EXPECT_EQ(DigitaImporto(c, QStringLiteral(",5")), QString());
    EXPECT_EQ(c.testo, QStringLiteral(",5"));

    // Lire: no comma at all.
    c = StatoCasella{};
    // DigitaImporto fixes the currency at Euro, so the loop is written out here. Only the comma
    // may be refused.
    for (QChar t : QStringLiteral("1234,")) {
        if (!EventiPrezzo(EventoTasto, c, t, QStringLiteral("000.000.000"), QStringLiteral("Lire"), 2)) {
            EXPECT_EQ(t, u',');
        }
    }
    EXPECT_EQ(c.testo, QStringLiteral("1.234"));
}

TEST(FiltriNumeri, CancellazioneNegliImporti)
{
    // Backspace right after the comma only moves the caret.
    StatoCasella c{QStringLiteral("1.234,56"), 6};
    EXPECT_TRUE(EventiPrezzo(EventoTasto, c, TastoIndietro, QStringLiteral("000.000.000"), Euro, 2));
    EXPECT_EQ(c.testo, QStringLiteral("1.234,56"));
    EXPECT_EQ(c.inizio, 5);
    // In the integer part the digit goes and the points are redrawn.
    EXPECT_TRUE(EventiPrezzo(EventoTasto, c, TastoIndietro, QStringLiteral("000.000.000"), Euro, 2));
    EXPECT_EQ(c.testo, QStringLiteral("123,56"));
    EXPECT_EQ(c.inizio, 3);
    // After a thousands point only the caret moves.
    c = StatoCasella{QStringLiteral("1.234,"), 2};
    EXPECT_TRUE(EventiPrezzo(EventoTasto, c, TastoIndietro, QStringLiteral("000.000.000"), Euro, 2));
    EXPECT_EQ(c.testo, QStringLiteral("1.234,"));
    EXPECT_EQ(c.inizio, 1);
    // In the decimals the box removes the digit.
    c = StatoCasella{QStringLiteral("1.234,56"), 8};
    EXPECT_TRUE(EventiPrezzo(EventoTasto, c, TastoIndietro, QStringLiteral("000.000.000"), Euro, 2));
    EXPECT_EQ(c.testo, QStringLiteral("1.234,5"));
    // At the start nothing happens.
    c = StatoCasella{QStringLiteral("12,"), 0};
    EXPECT_FALSE(EventiPrezzo(EventoTasto, c, TastoIndietro, QStringLiteral("000.000.000"), Euro, 2));
    EXPECT_EQ(c.testo, QStringLiteral("12,"));
}

TEST(FiltriNumeri, SelezioniNegliImporti)
{
    const QString maschera = QStringLiteral("000.000.000");
    // A digit over the whole text starts again.
    StatoCasella c{QStringLiteral("1.234,56"), 0, 8};
    EXPECT_TRUE(EventiPrezzo(EventoTasto, c, u'7', maschera, Euro, 2));
    EXPECT_EQ(c.testo, QStringLiteral("7,"));
    EXPECT_EQ(c.inizio, 1);
    // Backspace over a selection deletes it and redraws.
    c = StatoCasella{QStringLiteral("1.234,56"), 0, 2};
    EXPECT_TRUE(EventiPrezzo(EventoTasto, c, TastoIndietro, maschera, Euro, 2));
    EXPECT_EQ(c.testo, QStringLiteral("234,56"));
    // A comma over a selection holding the comma leaves only the comma.
    c = StatoCasella{QStringLiteral("1.234,56"), 3, 4};
    EXPECT_TRUE(EventiPrezzo(EventoTasto, c, u',', maschera, Euro, 2));
    EXPECT_EQ(c.testo, QStringLiteral(","));
    EXPECT_EQ(c.inizio, 1);
    // A minus at the start of a selection, in a box that allows it.
    c = StatoCasella{QStringLiteral("1.234,56"), 0, 1};
    EXPECT_TRUE(EventiPrezzo(EventoTasto, c, u'-', QStringLiteral("-000.000.000"), Euro, 2));
    EXPECT_EQ(c.testo, QStringLiteral("-234,56"));
    // Letters never.
    c = StatoCasella{QStringLiteral("1.234,56"), 0, 1};
    EXPECT_FALSE(EventiPrezzo(EventoTasto, c, u'a', maschera, Euro, 2));
    EXPECT_EQ(c.testo, QStringLiteral("1.234,56"));
}

TEST(FiltriNumeri, ImportoIncollato)
{
    // Unlike typing, where a third decimal is refused, pasting rounds it: ,567 becomes ,57.
    StatoCasella c{QStringLiteral("€ 1.234,567")};
    EXPECT_TRUE(EventiPrezzo(EventoIncolla, c, QChar(), QStringLiteral("000.000.000"), Euro, 2));
    EXPECT_EQ(c.testo, QStringLiteral("1.234,57"));
    // Ten integer digits are more than the mask holds, so the first nine are kept and the last is
    // cut. The decimals are not affected, and 5 is filled to 50.
    c = StatoCasella{QStringLiteral("-9.876.543.210,5")};
    EventiPrezzo(EventoIncolla, c, QChar(), QStringLiteral("-000.000.000"), Euro, 2);
    EXPECT_EQ(c.testo, QStringLiteral("-987.654.321,50"));
    // The mask has no minus, so the sign is dropped and the amount is kept as positive.
    c = StatoCasella{QStringLiteral("-5")};
    EventiPrezzo(EventoIncolla, c, QChar(), QStringLiteral("000.000.000"), Euro, 2);
    EXPECT_EQ(c.testo, QStringLiteral("5,00"));
}
