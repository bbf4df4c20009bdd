// Text typed on the rows of a chapter: characters at the caret, Backspace and Delete, Enter,
// paragraphs wrapped again; and finding a text in the bill.

#include "SupportoComputo.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/operazioni/TestoRighe.h"
#include "worksheet/operazioni/TrovaTesto.h"

#include <gtest/gtest.h>

namespace {

// A chapter from its rows (cells joined by Tab); row 0 is a header, the closing empty row added.
GrigliaCapitolo Capitolo(const QStringList& righe)
{
    GrigliaCapitolo g;
    g.append(RigoFoglio::DaCelle(QStringLiteral("Capitolo") + T::THORN + QStringLiteral("010101"), T::F));
    for (const QString& r : righe)
        g.append(RigoFoglio::DaLinea(r));
    g.append(RigoFoglio::Vuoto());
    return g;
}

QString Testo(const QString& t)
{
    return t + QLatin1Char('\t') + T::F;
}

// Row texts 1 … last-1 with "|" after each row that ends a numbered row.
QStringList Forma(const GrigliaCapitolo& g)
{
    QStringList f;
    for (qsizetype i = 1; i + 1 < g.size(); ++i)
        f << g.at(i).Testo(0) + (g.at(i).Cella(1).isEmpty() ? QString() : QStringLiteral("|"));
    return f;
}

// Keys typed one after the other from row r, caret c.
CaretTesto DigitaNelRigo(GrigliaCapitolo& g, CaretTesto p, const QString& testo)
{
    for (QChar c : testo)
        p = DigitaTestoRigo(g, p.rigo, p.caret, QString(c));
    return p;
}

const QString Lunga = QStringLiteral("Muratura portante in blocchi di laterizio per pareti esterne del primo piano");

} // namespace

TEST(TestoRighe, DigitazioneEAvvolgimento)
{
    GrigliaCapitolo g = Capitolo({Testo(QString())});
    CaretTesto p = DigitaNelRigo(g, {1, 0}, QStringLiteral("Scavo"));
    EXPECT_EQ(p, (CaretTesto{1, 5}));
    EXPECT_EQ(Forma(g), QStringList{QStringLiteral("Scavo|")});
    p = DigitaNelRigo(g, {1, 0}, QStringLiteral("Nuovo "));
    EXPECT_EQ(Forma(g), QStringList{QStringLiteral("Nuovo Scavo|")});

    // Typing past the end of the line wraps the last word onto a continuation line of the same row.
    g = Capitolo({Testo(QString())});
    p = DigitaNelRigo(g, {1, 0}, Lunga);
    const QStringList forma = Forma(g);
    ASSERT_EQ(forma.size(), 2) << forma.join(QLatin1Char('/')).toStdString();
    EXPECT_FALSE(forma.at(0).endsWith(QLatin1Char('|')));
    EXPECT_TRUE(forma.at(1).endsWith(QLatin1Char('|')));
    EXPECT_EQ(forma.at(0) + QLatin1Char(' ') + forma.at(1).chopped(1), Lunga);
    EXPECT_LE(LarghezzaUnita(forma.at(0), 9), LarghezzaColonnaTesto);
    // The caret follows the text onto the second line, at its end.
    EXPECT_EQ(p.rigo, 2);
    EXPECT_EQ(p.caret, forma.at(1).size() - 1);

    // Backspace at the start of the continuation joins the lines back into one when they fit.
    GrigliaCapitolo due = Capitolo({QStringLiteral("Scavo di"), Testo(QStringLiteral("sbancamento"))});
    p = DigitaTestoRigo(due, 2, 0, TastoIndietroTesto);
    EXPECT_EQ(Forma(due), QStringList{QStringLiteral("Scavo disbancamento|")});
    EXPECT_EQ(p, (CaretTesto{1, 8}));
    // Delete at the end of a comment row joins the next comment row to it.
    GrigliaCapitolo righe = Capitolo({Testo(QStringLiteral("Scavo")), Testo(QStringLiteral("a mano"))});
    DigitaTestoRigo(righe, 1, 5, TastoCancTesto);
    EXPECT_EQ(Forma(righe), QStringList{QStringLiteral("Scavoa mano|")});
}

TEST(TestoRighe, TastiRifiutati)
{
    GrigliaCapitolo g = Capitolo({Testo(QStringLiteral("Scavo"))});
    const GrigliaCapitolo prima = g;
    for (const QString& t : {QStringLiteral("\\"), T::OE, QString(QChar(0xFE)), QString(QChar(0xA8))})
        DigitaTestoRigo(g, 1, 2, t);
    // Backspace at the very start of the chapter does nothing.
    EXPECT_EQ(DigitaTestoRigo(g, 1, 0, TastoIndietroTesto), (CaretTesto{1, 0}));
    EXPECT_EQ(g, prima);
    // Nothing is typed on a code row.
    GrigliaCapitolo codice = Capitolo({RigoCodiceProva(1) + QStringLiteral("\t\t\t\t\t\t\t")});
    const GrigliaCapitolo codicePrima = codice;
    DigitaTestoRigo(codice, 1, 0, QStringLiteral("a"));
    EXPECT_EQ(codice, codicePrima);
}

TEST(TestoRighe, InvioDivideRighiEParagrafi)
{
    const QString misura = Celle({QStringLiteral("Muro nord"), T::F, QStringLiteral("2"), QStringLiteral("3.00"),
                                  QString(), QString(), QStringLiteral("="), QStringLiteral("6.00")});
    // At the end of a measurement row's text the figures move down with the cursor.
    GrigliaCapitolo g = Capitolo({misura});
    CaretTesto p = TastoInvio(g, 1, 9);
    EXPECT_EQ(p, (CaretTesto{2, 0}));
    EXPECT_EQ(Forma(g), (QStringList{QStringLiteral("Muro nord|"), QStringLiteral("|")}));
    EXPECT_EQ(g.at(1).Testo(7), QString());
    EXPECT_EQ(g.at(2).Testo(2), QStringLiteral("2"));
    EXPECT_EQ(g.at(2).Testo(7), QStringLiteral("6.00"));

    // In the middle of a paragraph: two numbered rows, the figures stay with the second.
    const QString fine = Celle({QStringLiteral("esterne"), T::F, QStringLiteral("2"), QStringLiteral("3.00"), QString(),
                                QString(), QStringLiteral("="), QStringLiteral("6.00")});
    g = Capitolo({QStringLiteral("Muri perimetrali in blocchi"), fine});
    p = TastoInvio(g, 1, 10);
    EXPECT_EQ(Forma(g), (QStringList{QStringLiteral("Muri perim|"), QStringLiteral("etrali in blocchi esterne|")}));
    EXPECT_EQ(p, (CaretTesto{2, 0}));
    EXPECT_EQ(g.at(1).Testo(7), QString());
    EXPECT_EQ(g.at(2).Testo(7), QStringLiteral("6.00"));

    // With no text before the caret an empty numbered row comes in above; on a code row the
    // cursor stays on the new row.
    g = Capitolo({RigoCodiceProva(1) + QStringLiteral("\t\t\t\t\t\t\t"), Testo(QStringLiteral("Scavo"))});
    p = TastoInvio(g, 1, 0);
    EXPECT_EQ(p, (CaretTesto{1, 0}));
    EXPECT_TRUE(g.at(1).EVuoto());
    EXPECT_EQ(g.at(2).Tipo(), TipoRigo::Codice);
    p = TastoInvio(g, 3, 0);
    EXPECT_EQ(p, (CaretTesto{4, 0}));
    EXPECT_EQ(g.at(4).Testo(0), QStringLiteral("Scavo"));
}

TEST(TestoRighe, ParagrafoRiscrittoDaUnTesto)
{
    // Two paragraphs of the dialog's text become two numbered rows; the figures go to the last.
    const QString fine = Celle({QStringLiteral("vecchio"), T::F, QStringLiteral("2"), QStringLiteral("3.00"), QString(),
                                QString(), QStringLiteral("="), QStringLiteral("6.00")});
    GrigliaCapitolo g = Capitolo({QStringLiteral("Testo"), fine, Testo(QStringLiteral("Dopo"))});
    int inizio = 0, ultima = 0, posizione = 0;
    EXPECT_EQ(TestoParagrafo(g, 2, 3, inizio, ultima, posizione), QStringLiteral("Testo vecchio"));
    EXPECT_EQ(inizio, 1);
    EXPECT_EQ(ultima, 2);
    EXPECT_EQ(posizione, 9);
    const CaretTesto p = RidistribuisceParagrafo(g, inizio, ultima, QStringLiteral("Primo capoverso\r\n") + Lunga, 3);
    const QStringList forma = Forma(g);
    ASSERT_EQ(forma.size(), 4) << forma.join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(forma.at(0), QStringLiteral("Primo capoverso|"));
    EXPECT_FALSE(forma.at(1).endsWith(QLatin1Char('|')));
    EXPECT_EQ(forma.at(3), QStringLiteral("Dopo|"));
    EXPECT_EQ(g.at(3).Testo(7), QStringLiteral("6.00"));
    EXPECT_EQ(p, (CaretTesto{1, 3}));
    // No character of the text is lost by the wrapping.
    EXPECT_EQ(forma.at(1) + QLatin1Char(' ') + forma.at(2).chopped(1), Lunga);
}

TEST(TestoRighe, CifreAccantoOSotto)
{
    // The figures stay beside a short last line and go on a row of their own under a full one.
    const QString cifre = QStringLiteral("\t2\t3.00\t\t\t=\t6.00");
    GrigliaCapitolo g = Capitolo({Testo(QStringLiteral("Muro")) + cifre});
    RidistribuisceParagrafo(g, 1, 1, QStringLiteral("Muro corto"), 0);
    EXPECT_EQ(Forma(g), QStringList{QStringLiteral("Muro corto|")});
    EXPECT_EQ(g.at(1).Testo(7), QStringLiteral("6.00"));
    g = Capitolo({Testo(QStringLiteral("Muro")) + cifre});
    QString piena = QStringLiteral("Muro ");
    while (LarghezzaUnita(piena + QLatin1Char('m'), 9) < 37.5)
        piena += QLatin1Char('m');
    RidistribuisceParagrafo(g, 1, 1, piena, 0);
    const QStringList forma = Forma(g);
    ASSERT_EQ(forma.size(), 2) << forma.join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(forma.at(1), QStringLiteral("|"));
    EXPECT_EQ(g.at(2).Testo(7), QStringLiteral("6.00"));
    EXPECT_EQ(g.at(1).Testo(7), QString());
}

TEST(TestoRighe, SpazioPerLePartiEdIlCaret)
{
    EXPECT_GT(SpazioParti(RigoFoglio::DaCelle(QStringLiteral("Muro"), T::F)), 20);
    QString piena;
    while (LarghezzaUnita(piena + QLatin1Char('m'), 9) < 36.5)
        piena += QLatin1Char('m');
    EXPECT_EQ(SpazioParti(RigoFoglio::DaCelle(piena, T::F)), 0);
    const QString t = QStringLiteral("Scavo");
    for (int c = 0; c <= t.size(); ++c)
        EXPECT_EQ(CaretDaUnita(t, UnitaDaCaret(t, c)), c);
    EXPECT_EQ(CaretDaUnita(t, 100), 5);
}

TEST(TrovaTesto, NelCapitoloENelComputo)
{
    DatiFoglio d;
    d.righi.lstQ.append(Capitolo(
        {Testo(QStringLiteral("Scavo a mano")), Testo(QStringLiteral("Muro")), Testo(QStringLiteral("Intonaco"))}));
    d.righi.lstQ.append(Capitolo({Testo(QStringLiteral("Pavimento")), Testo(QStringLiteral("MURO di cinta"))}));
    d.righi.lstQ[2][0] = RigoFoglio::DaCelle(QStringLiteral("Capitolo muro") + T::THORN, T::F);
    struct Caso {
        const char* nome;
        int k, r;
        RicercaTesto ricerca;
        RigoTrovato atteso;
    };
    const Caso casi[] = {
        {"avanti nel capitolo", 1, 1, {QStringLiteral("muro"), false, true, false}, {1, 2}},
        {"il rigo del cursore non conta", 1, 2, {QStringLiteral("muro"), false, true, false}, {}},
        {"in tutto il computo", 1, 2, {QStringLiteral("muro"), false, true, true}, {2, 2}},
        {"maiuscole rispettate", 1, 1, {QStringLiteral("MURO"), true, true, true}, {2, 2}},
        {"indietro nel computo", 2, 1, {QStringLiteral("scavo"), false, false, true}, {1, 1}},
        {"indietro solo nel capitolo", 2, 1, {QStringLiteral("scavo"), false, false, false}, {}},
        {"dall'ultimo rigo dell'ultimo capitolo", 2, 3, {QStringLiteral("muro"), false, true, true}, {}},
        {"testo vuoto", 1, 1, {QString(), false, true, true}, {}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(CercaTesto(d, c.k, c.r, c.ricerca), c.atteso) << c.nome;
}
