/*
 * Checks how Diconsi spells a number written as digits in Italian words. One table covers whole
 * numbers and also the overwriting of the caller's string; the other covers the decimal part, as
 * figures or as words, and the separator before it. Each row is independent, and a failure prints
 * the input digits to identify the row.
 */
#include "core/Diconsi.h"
#include "supporto/StampaQt.h"

#include <gtest/gtest.h>

TEST(Diconsi, NumeriInteri)
{
    // The rows pin down where a vowel is dropped: 21 gives "ventuno" and 28 "ventotto", while
    // "cento" keeps its final o in 101 and 108 but loses it before "ottanta" in 180 and 188.
    struct {
        const char* numero;
        const char* parole;
    } casi[] = {
        {"0", "zero"},
        {"1", "uno"},
        {"16", "sedici"},
        {"21", "ventuno"},
        {"28", "ventotto"},
        {"81", "ottantuno"},
        {"101", "centouno"},
        {"108", "centootto"},
        {"180", "centottanta"},
        {"188", "centottantotto"},
        {"1000", "mille"},
        {"1001", "milleuno"},
        {"1500", "millecinquecento"},
        {"2000", "duemila"},
        {"11000", "undicimila"},
        {"21000", "ventunomila"},
        {"28000", "ventottomila"},
        {"100000", "centomila"},
        {"101000", "centounomila"},
        {"180000", "centottantamila"},
        {"1000000", "unmilione"},
        {"1500000", "unmilionecinquecentomila"},
        {"2000000", "duemilioni"},
        {"21000000", "ventunomilioni"},
        {"180000000", "centottantamilioni"},
        {"2024", "duemilaventiquattro"},
        {"999", "novecentonovantanove"},
        {"1234567890", "unmiliardoduecentotrentaquattromilionicinquecentosessantasettemilaottocentonovanta"},
        {"9999999999", "novemiliardinovecentonovantanovemilioninovecentonovantanovemilanovecentonovantanove"},
        {"007", "sette"},
        {"", "zero"},
        // A group worth exactly one is "mille" / "unmilione" wherever it stands.
        {"1001000", "unmilionemille"},
        {"2001000", "duemilionimille"},
        {"1001000000", "unmiliardounmilione"},
        // Beyond ten digits the words go on instead of vanishing.
        {"10000000000", "diecimiliardi"},
        {"21000000001", "ventunomiliardiuno"},
        {"999999999999",
         "novecentonovantanovemiliardinovecentonovantanovemilioninovecentonovantanovemila"
         "novecentonovantanove"},
        {"1000000000000", ""},
        {"12a", ""},
        {"1.2.3", ""},
        {"-5", "menocinque"},
    };
    for (const auto& c : casi) {
        // A fresh string for each row, because the call replaces its content with the words; the
        // messages therefore print c.numero, which still holds the digits.
        QString numero = QString::fromUtf8(c.numero);
        EXPECT_EQ(Diconsi(numero, false, true), QString::fromUtf8(c.parole)) << c.numero;
        EXPECT_EQ(numero, QString::fromUtf8(c.parole)) << "changed in place: " << c.numero;
    }
}

TEST(Diconsi, Decimali)
{
    // In words, zeros at the end of the decimals are dropped and those in front are spoken one by
    // one: "12.50" ends in "cinque", "12.005" in "zerozerocinque". Eleven decimals are rounded to
    // ten, so 12345678915 is read as 1234567892.
    struct {
        const char* numero;
        // False copies the decimals as figures, with "00" when there are none; true spells them.
        bool inLettere;
        const char* separatore;
        const char* parole;
    } casi[] = {
        {"1234.50", false, "", "milleduecentotrentaquattro/50"},
        {"12", false, "", "dodici/00"},
        {"12.00", false, "", "dodici/00"},
        {"12.5", false, "", "dodici/5"},
        {"12.50", false, ",", "dodici,50"},
        {"12.05", true, "", "dodici/zerocinque"},
        {"12.005", true, "", "dodici/zerozerocinque"},
        {"12.50", true, "", "dodici/cinque"},
        {"12.75", true, "", "dodici/settantacinque"},
        {"12", true, "", "dodici/zero"},
        {"12.000", true, "", "dodici/zero"},
        {"0.5", false, "", "zero/5"},
        {"1.12345678915", true, "",
         "uno/unmiliardoduecentotrentaquattromilionicinquecentosessantasettemila"
         "ottocentonovantadue"},
    };
    // The number is passed as a temporary here, so only the returned text is checked.
    for (const auto& c : casi)
        EXPECT_EQ(Diconsi(QString::fromUtf8(c.numero), true, c.inLettere, QString::fromUtf8(c.separatore)),
                  QString::fromUtf8(c.parole))
            << c.numero;
    // Without decimals the third argument does not count.
    EXPECT_EQ(Diconsi(QStringLiteral("12.05"), false, true), QStringLiteral("dodici"));
}
