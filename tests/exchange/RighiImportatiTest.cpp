// Measurement lines of an exchange file made sheet rows, and the units of imported articles.

#include "core/Vocabolario.h"
#include "exchange/ImportaVoce.h"
#include "exchange/RighiImportati.h"

#include <gtest/gtest.h>

namespace {

const QString F = QString(Segno::Foglio);
const QString OE = QString(Segno::Marcatore);

// A stored row from its cells ("~" stands for the sheet mark, code 15).
QString RigoAtteso(std::initializer_list<const char*> celle)
{
    QStringList c;
    for (const char* x : celle)
        c << QString::fromUtf8(x).replace(QLatin1Char('~'), F);
    while (c.size() < RigoFoglio::NumeroCelle)
        c << QString();
    return c.join(QLatin1Char('\t'));
}

QStringList Righi(const QString& valore, int decimali = 2, bool* riuscito = nullptr, QString* errato = nullptr)
{
    QList<RigoFoglio> righi;
    const bool ok = RighiMisura(valore, decimali, righi, errato);
    if (riuscito)
        *riuscito = ok;
    QStringList l;
    for (const RigoFoglio& r : righi)
        l << r.Unito();
    return l;
}

TEST(RighiImportati, FormeDelRigo)
{
    struct Caso {
        const char* valore;
        QStringList righi;
    };
    const QList<Caso> casi = {
        // Length alone: the row's quantity, in the quantity format.
        {"Tratto 1||12.50|||00000|12.50", {RigoAtteso({"Tratto 1", "~", "", "", "", "", "", "12.50"})}},
        // An expression is computed and said in the text.
        {"Muro||2+3*4|||00000|14", {RigoAtteso({"Muro (lung.=2+3x4)", "~", "", "", "", "", "", "14.00"})}},
        // Equal parts 1 are none; half-sums in the sheet's forms.
        {"Parete|1|5|(1.20+0.80)/2|3/2|00000|15", {RigoAtteso({"Parete", "~", "", "5.00", "1.20+0.80", "3+", "="})}},
        {"Vedi voce n. [12 $nVV$]|2|5|||00000|20", {RigoAtteso({"Vedi Voce n.?", "~", "2.00x2", "5.00", "", "", "="})}},
        // Deductions: from the flags, from the quantity, from a sign; a "+" is dropped.
        {"Vano|2|1.5|2||10000|", {RigoAtteso({"Vano", "~", "-2", "1.50", "2.00", "", "="})}},
        {"Foro|1|3|||00000|-3.00", {RigoAtteso({"Foro", "~", "", "", "", "", "", "-3.00"})}},
        {"Nicchia|-1|4|0.5||00000|-2", {RigoAtteso({"Nicchia", "~", "-", "4.00", "0.50", "", "="})}},
        {"Pilastro|+2|+4|0,3||00000|2.4", {RigoAtteso({"Pilastro", "~", "2", "4.00", "0.30", "", "="})}},
        {"Solo testo|||||00000|", {RigoAtteso({"Solo testo", "~"})}},
        // Equal parts alone that are an expression stay for the sheet to compute.
        {"Pezzi|2x3||||00000|6", {RigoAtteso({"Pezzi", "~", "2x3", "", "", "", "="})}},
        // Values a cell cannot hold: notes for the user to type again.
        {"Grande|2|123456789|1||00000|",
         {RigoAtteso({"Grande", "~"}), RigoAtteso({"Dati da ridigitare secondo Velmiran:", "~"}),
          RigoAtteso({"=>Parti simili = 2", "~"}), RigoAtteso({"=>123456789|1.00|---", "~"})}},
        {"Enorme|2|123456789|||00000|",
         {RigoAtteso({"Enorme", "~"}), RigoAtteso({"Dati da ridigitare secondo Velmiran:", "~"}),
          RigoAtteso({"=>Parti simili = 2", "~"}), RigoAtteso({"=>123456789|---|---", "~"})}},
        // Flags of the XML form: a subtotal is a note, a reference takes its equal parts from
        // the quantity.
        {"Subtotale|||||01000|12.5", {RigoAtteso({"Subtotale (somma parziale = 12.5)", "~"})}},
        {"Come la voce 3|2|5|||00010|20", {RigoAtteso({"Come la voce 3", "~", "2.00x2", "5.00", "", "", "="})}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Righi(QString::fromUtf8(c.valore)), c.righi) << c.valore;
}

TEST(RighiImportati, TestiLunghiEQuantitaDecimali)
{
    // A long text is wrapped; the rows before the last carry no sheet mark.
    const QStringList r = Righi(QStringLiteral("Fornitura e posa in opera di tubazione in polietilene ad alta densità "
                                               "per condotte in pressione|1|12|||00000|12"));
    ASSERT_GE(r.size(), 2);
    for (int i = 0; i + 1 < r.size(); ++i)
        EXPECT_TRUE(r.at(i).section(QLatin1Char('\t'), 1, 1).isEmpty()) << r.at(i).toStdString();
    // Equal parts beside a text that fills the line: the text goes on a note row of its own.
    const QStringList ultime =
        Righi(QStringLiteral("Testo che riempie quasi tutta la riga del foglio di lavoro|3|2|||00000|6"));
    ASSERT_EQ(ultime.size(), 2);
    EXPECT_EQ(ultime.at(0), RigoAtteso({"Testo che riempie quasi tutta la riga del foglio di lavoro", "~"}));
    EXPECT_EQ(ultime.at(1), RigoAtteso({"", "~", "3", "2.00", "", "", "="}));
    EXPECT_EQ(Righi(QStringLiteral("Sacchi||2.5|||00000|2.5"), 3),
              QStringList{RigoAtteso({"Sacchi", "~", "", "", "", "", "", "2.500"})});
    // A line break of the XML form starts a new paragraph.
    const QStringList paragrafi = Righi(QStringLiteral("Primo\r\nsecondo||1|||00000|1"));
    EXPECT_EQ(paragrafi,
              QStringList({RigoAtteso({"Primo", "~"}), RigoAtteso({"secondo", "~", "", "", "", "", "", "1.00"})}));
}

TEST(RighiImportati, RighiDelProgrammaEValoriErrati)
{
    // A quantity-reference row of the program's own files keeps its form.
    EXPECT_EQ(Righi(QStringLiteral("R") + OE + QStringLiteral("ef. 4|5||||00000|5")),
              QStringList{RigoAtteso({"R\xC5\x93"
                                      "ef. 4",
                                      "~", "", "", "", "", "=", "5"})});
    EXPECT_EQ(Righi(QStringLiteral("R") + OE + QStringLiteral("ef. 4|2||||00000|10")),
              QStringList{RigoAtteso({"R\xC5\x93"
                                      "ef. 4",
                                      "~", "2", "", "", "", "="})});
    // Marker characters of other programs' texts go.
    EXPECT_EQ(Righi(QStringLiteral("Lungo \u00A8 e \u00FE testo") + OE + QStringLiteral("|||||00000|")),
              QStringList{RigoAtteso({"Lungo  e  testo", "~"})});
    bool ok = true;
    QString errato;
    Righi(QStringLiteral("Errata|2|4:0|||00000|"), 2, &ok, &errato);
    EXPECT_FALSE(ok);
    EXPECT_EQ(errato, QStringLiteral("4/0"));
    Righi(QStringLiteral("Lettere|2|abc|||00000|"), 2, &ok, &errato);
    EXPECT_FALSE(ok);
    Righi(QStringLiteral("Parti|(2|3|||00000|"), 2, &ok, &errato);
    EXPECT_FALSE(ok);
}

TEST(RighiImportati, FattoreDaQuantita)
{
    EXPECT_EQ(FattoreDaQuantita(QStringLiteral("20"), {QStringLiteral("2"), QStringLiteral("5"), {}, {}}),
              QStringLiteral("2.00x2"));
    EXPECT_EQ(FattoreDaQuantita(QStringLiteral("-12"), {QString(), QStringLiteral("4"), QStringLiteral("3+/2"), {}}),
              QStringLiteral("2.00"));
    EXPECT_EQ(FattoreDaQuantita(QStringLiteral("7"), {QStringLiteral("0"), {}, {}, {}}), QStringLiteral("7.00"));
}

TEST(UnitaImportate, Normalizzate)
{
    const QList<QPair<const char*, const char*>> casi = {
        {"100 kg", "Q.li"},    {"kg100", "Q.li"},    {"M3", "Mc"},         {"cadauno", "N"}, {"m²", "Mq"},
        {"m³", "Mc"},          {"h", "Ore"},         {"kg.", "Kg"},        {"ora", "Ore"},   {"coppia", "Coppie"},
        {"m", "Ml"},           {"30 gg", "mes"},     {"mese", "mes"},      {"m/", "Ml/"},    {"t/m", "T/ml"},
        {"a corpo", "Acorpo"}, {"? corpo", "Corpo"}, {"mq x cm", "Mq/cm"}, {"", ""},
    };
    for (const auto& [da, a] : casi)
        EXPECT_EQ(NormalizzaUnitaMisura(QString::fromUtf8(da)), QString::fromUtf8(a)) << da;
}

} // namespace
