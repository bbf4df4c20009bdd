// The number editor of the factor cells without its window: the key filter, the check of a
// typed value with its messages, the writing into the row and the row's conclusion.

#include "MotoreProva.h"
#include "SupportoComputo.h"
#include "core/Espressione.h"
#include "worksheet/operazioni/EditoreNumero.h"

#include <gtest/gtest.h>

namespace {

// A cursor left out or negative is put after the last character, where typing normally leaves it;
// the cases about the start of a cell pass 0 or 1 instead. Fields not set here keep the defaults
// of StatoEditoreNumero, so a test that needs the lump-sum flags sets them on the returned copy.
StatoEditoreNumero Editore(int colonna, const QString& testo, int cursore = -1)
{
    StatoEditoreNumero e;
    e.colonna = colonna;
    e.testo = testo;
    e.cursore = cursore < 0 ? static_cast<int>(testo.size()) : cursore;
    return e;
}

// The editor's text holds this character between the two widths, while the row's cell holds a
// plus: "2", divider, "4" on screen is "2+4" in the row.
const QChar Div = DivisoreSemisomma;

} // namespace

// Each case gives the filter one editor state and one key, and compares the character that comes
// back: the same one lets the key through, a different one takes its place, and a null QChar (the
// `{}` in the table) drops it.
TEST(EditoreNumero, FiltroDeiTasti)
{
    struct Caso {
        const char* nome;
        StatoEditoreNumero editore;
        QChar tasto;
        QChar atteso; // null: refused
    };
    // The cell is left empty so that neither a long text nor a derived value can explain why the
    // digit is refused; what is left is the lock.
    StatoEditoreNumero corpo = Editore(ColonnaLunghezza, QString());
    corpo.bloccatoCorpo = true;
    // An ordinary empty length takes the minus, as the case "meno" shows; here, with the chapter
    // flag set and a 5 already typed, the same key must be refused.
    StatoEditoreNumero capitoloCorpi = Editore(ColonnaLunghezza, QStringLiteral("5"));
    capitoloCorpi.capitoloCorpi = true;
    // Both length cases sit at twelve characters: the plain number has twelve digits, the semisum
    // 6 + 1 + 5 with its divider. A divider also needs a digit before the cursor, so ".5" with the
    // cursor at 1 refuses it. A typed comma comes back as a point, because a comma inside a cell
    // marks a derived value, as in "1,50", which then accepts no digit.
    const Caso casi[] = {
        {"spazio nella larghezza: divisore", Editore(ColonnaLarghezza, QStringLiteral("2")), QLatin1Char(' '), Div},
        {"spazio nell'altezza: divisore", Editore(ColonnaAltezza, QStringLiteral("2")), QLatin1Char(' '), Div},
        {"spazio come primo tasto", Editore(ColonnaLarghezza, QString()), QLatin1Char(' '), {}},
        {"spazio col cursore all'inizio", Editore(ColonnaLarghezza, QStringLiteral("25"), 0), QLatin1Char(' '), {}},
        {"spazio dopo il punto iniziale", Editore(ColonnaLarghezza, QStringLiteral(".5"), 1), QLatin1Char(' '), {}},
        {"secondo divisore",
         Editore(ColonnaLarghezza, QStringLiteral("2") + Div + QStringLiteral("4")),
         QLatin1Char(' '),
         {}},
        {"spazio nelle parti", Editore(ColonnaParti, QStringLiteral("2")), QLatin1Char(' '), {}},
        {"spazio nella lunghezza", Editore(ColonnaLunghezza, QStringLiteral("2")), QLatin1Char(' '), {}},
        {"divisore oltre dodici caratteri",
         Editore(ColonnaLarghezza, QStringLiteral("123456789012")),
         QLatin1Char(' '),
         {}},
        {"cifra dopo il divisore", Editore(ColonnaLarghezza, QStringLiteral("2") + Div), QLatin1Char('4'),
         QLatin1Char('4')},
        {"operatore dopo il divisore", Editore(ColonnaLarghezza, QStringLiteral("2") + Div), QLatin1Char('x'), {}},
        {"semisomma troppo lunga",
         Editore(ColonnaLarghezza, QStringLiteral("123456") + Div + QStringLiteral("12345")),
         QLatin1Char('1'),
         {}},
        {"asterisco", Editore(ColonnaLunghezza, QStringLiteral("2")), QLatin1Char('*'), QLatin1Char('x')},
        {"seno in maiuscolo", Editore(ColonnaLunghezza, QString()), QLatin1Char('S'), QLatin1Char('s')},
        {"virgola", Editore(ColonnaLunghezza, QStringLiteral("2")), QLatin1Char(','), QLatin1Char('.')},
        {"lettera fuori dall'insieme", Editore(ColonnaLunghezza, QStringLiteral("2")), QLatin1Char('q'), {}},
        {"meno", Editore(ColonnaLunghezza, QString()), QLatin1Char('-'), QLatin1Char('-')},
        {"parentesi", Editore(ColonnaLunghezza, QStringLiteral("2x")), QLatin1Char('('), QLatin1Char('(')},
        {"mezzo nelle parti", Editore(ColonnaParti, QStringLiteral("2")), QChar(0xBD), QChar(0xBD)},
        {"mezzo nella lunghezza", Editore(ColonnaLunghezza, QStringLiteral("2")), QChar(0xBD), {}},
        {"cella derivata non cambia", Editore(ColonnaLunghezza, QStringLiteral("1,50")), QLatin1Char('2'), {}},
        {"articolo a corpo fuori dal suo rigo", corpo, QLatin1Char('2'), {}},
        {"meno nel capitolo dei corpi", capitoloCorpi, QLatin1Char('-'), {}},
        {"indietro passa", Editore(ColonnaLunghezza, QStringLiteral("2")), QChar(8), QChar(8)},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(FiltraTastoEditore(c.editore, c.tasto), c.atteso) << c.nome;
}

// What leaves the editor depends on the column: a semisum of widths is kept as a sum, equal parts
// stay as typed, and other expressions are replaced by their result.
TEST(EditoreNumero, ValoreDigitato)
{
    struct Caso {
        const char* nome;
        int colonna;
        QString testo;
        QString atteso;
    };
    // In "2+3x2" the product comes first, 2 + 6, and the result is written with two decimals; 1/3
    // stops at four. The size limit counts the point too: "123456.78" is nine characters and stays
    // whole, while "1234567.891" is eleven and is cut to the nine of "1234567.9".
    const Caso casi[] = {
        {"semisomma scritta col più", ColonnaLarghezza, QStringLiteral("2") + Div + QStringLiteral("4"),
         QStringLiteral("2+4")},
        {"espressione calcolata", ColonnaLunghezza, QStringLiteral("2+3x2"), QStringLiteral("8.00")},
        {"quattro decimali al più", ColonnaLarghezza, QStringLiteral("1/3"), QStringLiteral("0.3333")},
        {"zero svuota", ColonnaLunghezza, QStringLiteral("0"), QString()},
        {"parti come digitate", ColonnaParti, QStringLiteral("2x3"), QStringLiteral("2x3")},
        {"nove cifre entrano", ColonnaAltezza, QStringLiteral("123456.78"), QStringLiteral("123456.78")},
        {"decimali tolti per entrare", ColonnaAltezza, QStringLiteral("1234567.891"), QStringLiteral("1234567.9")},
    };
    for (const Caso& c : casi) {
        // The second argument is the cell's value on entry, empty here; the third says that the
        // row has no equal parts, which matters only for numbers too long for the cell.
        const EsitoValidazione e = ValidaDatoNumerico(Editore(c.colonna, c.testo), QString(), true, RegoleQuantita());
        EXPECT_FALSE(e.resta) << c.nome;
        EXPECT_EQ(e.testo, c.atteso) << c.nome;
        EXPECT_FALSE(e.acorpo) << c.nome;
    }
}

// A number too long for a factor cell has three ways out: plain refusal, refusal with an offer to
// book it as a quantity, or acceptance when it was already such a quantity. `resta` keeps the
// editor open, and `domandaCorpo` tells the caller that there is a question to put to the user.
TEST(EditoreNumero, NumeroTroppoLungoEQuantitaACorpo)
{
    // The typed number is part of the message, so this text can be compared whole only in the
    // cases that type 1234567890.
    const QString base =
        QStringLiteral("Attenzione: il numero digitato = 1234567890 è troppo lungo. Può essere composto, "
                       "al più, da 9 cifre, compreso eventuali decimali.");
    // In the length of a row without equal parts it may become the row's quantity.
    EsitoValidazione e =
        ValidaDatoNumerico(Editore(ColonnaLunghezza, QStringLiteral("1234567890")), QString(), true, RegoleQuantita());
    EXPECT_TRUE(e.resta);
    EXPECT_TRUE(e.domandaCorpo);
    // Only one decimal is written: "1234567890.0" fills exactly the twelve characters that the
    // message allows, and a second decimal would go over.
    EXPECT_EQ(e.testoCorpo, QStringLiteral("1234567890.0"));
    EXPECT_EQ(e.messaggio,
              base
                  + QStringLiteral("\r\nE' possibile, tuttavia, immettere numeri fino a 12 caratteri ma SOLO come "
                                   "Quantità a Corpo.\r\nSi vuole considerare questo dato numerico come Quantità A "
                                   "Corpo ?"));
    // With equal parts, or in another cell, only the refusal.
    e = ValidaDatoNumerico(Editore(ColonnaLunghezza, QStringLiteral("1234567890")), QString(), false, RegoleQuantita());
    EXPECT_TRUE(e.resta);
    EXPECT_FALSE(e.domandaCorpo);
    EXPECT_EQ(e.messaggio, base);
    e = ValidaDatoNumerico(Editore(ColonnaLarghezza, QStringLiteral("1234567890")), QString(), true, RegoleQuantita());
    EXPECT_EQ(e.messaggio, base);
    // A quantity too long even for the quantity cell is only refused.
    e = ValidaDatoNumerico(Editore(ColonnaLunghezza, QStringLiteral("1234567890123")), QString(), true,
                           RegoleQuantita());
    // Thirteen digits pass the twelve-character limit even without decimals, so the offer must be
    // missing from the message as well as from the flag.
    EXPECT_TRUE(e.resta);
    EXPECT_FALSE(e.domandaCorpo);
    EXPECT_FALSE(e.messaggio.contains(QStringLiteral("Corpo")));
    // A long length left as it was is a lump-sum quantity already.
    e = ValidaDatoNumerico(Editore(ColonnaLunghezza, QStringLiteral("1234567890.0")), QStringLiteral("1234567890.0"),
                           true, RegoleQuantita());
    // The text equals the value on entry, so the user is not asked again; `acorpo` tells the
    // caller to write it back as a quantity and not as a length.
    EXPECT_FALSE(e.resta);
    EXPECT_TRUE(e.acorpo);
}

// The callback receives the expression by reference together with the notice. Returning false
// gives up; returning true means the expression has been rewritten and is to be evaluated again.
TEST(EditoreNumero, EspressioneNonCalcolabileRestaAperta)
{
    // Without an answer the editor stays open and nothing is written.
    QStringList avvisi;
    // The notices are collected to prove that the user is asked exactly once. The list is compared
    // before this callback is used again further down, since that use could add to it.
    const RichiestaEspressione rifiuta = [&](QString&, const QString& avviso) {
        avvisi << avviso;
        return false;
    };
    EsitoValidazione e = ValidaDatoNumerico(Editore(ColonnaLunghezza, QStringLiteral("2x(3")), QString(), true,
                                            RegoleQuantita(), rifiuta);
    EXPECT_TRUE(e.resta);
    EXPECT_EQ(avvisi, QStringList{MessaggioEspressioneErrata});
    // A corrected answer is taken.
    const RichiestaEspressione corregge = [](QString& espressione, const QString&) {
        espressione = QStringLiteral("2x(3)");
        return true;
    };
    e = ValidaDatoNumerico(Editore(ColonnaLunghezza, QStringLiteral("2x(3")), QString(), true, RegoleQuantita(),
                           corregge);
    EXPECT_FALSE(e.resta);
    EXPECT_EQ(e.testo, QStringLiteral("6.00"));

    // Equal parts are stored as typed, yet they must still be calculable: "2x(3" is refused here
    // too. The copy is taken first because the row is passed to be modified, and the comparison
    // then covers the row and not just the parts cell.
    RigoFoglio r = RigoDelFoglio({QStringLiteral("Muro"), QString(), QStringLiteral("2")});
    const RigoFoglio prima = r;
    EXPECT_FALSE(RegistraDatoNumerico(r, ColonnaParti, QStringLiteral("2x(3"), QStringLiteral("2"), false,
                                      RegoleQuantita(), rifiuta));
    EXPECT_EQ(r, prima);
}

// The steps follow an editing session: each typed cell is registered in turn on the same row, and
// the row is concluded once at the end, when its quantity and unit are settled.
TEST(EditoreNumero, RigoScrittoEConcluso)
{
    struct Caso {
        const char* nome;
        QStringList celle;               // the row before
        QList<QPair<int, QString>> dati; // cells typed, in order
        bool acorpo;
        QStringList attese; // cells 2 … 7 after the conclusion
    };
    // The quantities trace as 2 x 3 x 4 x 0.5 = 12; a lone minus in the parts counts as -1, so 3 x
    // 2 gives -6; the width "2+4" counts as its mean 3, so 3 x 3 = 9, while the cell keeps the
    // sum. A length alone moves to the quantity cell and leaves its place empty. Removing the
    // factors must also clear "=" and the old 6.00, or the comment would go on counting.
    const Caso casi[] = {
        {"parti, lunghezza, larghezza e altezza",
         {"Muro"},
         {{ColonnaParti, "2"}, {ColonnaLunghezza, "3.00"}, {ColonnaLarghezza, "4.00"}, {ColonnaAltezza, "0.50"}},
         false,
         {"2", "3.00", "4.00", "0.50", "=", "12.00"}},
        {"deduzione",
         {"Vano porta"},
         {{ColonnaParti, "-"}, {ColonnaLunghezza, "3.00"}, {ColonnaLarghezza, "2.00"}},
         false,
         {"-", "3.00", "2.00", "", "=", "-6.00"}},
        {"semisomma della larghezza",
         {"Scarpata"},
         {{ColonnaLunghezza, "3.00"}, {ColonnaLarghezza, "2+4"}},
         false,
         {"", "3.00", "2+4", "", "=", "9.00"}},
        {"sola lunghezza: quantità nuda con l'unità",
         {"Cordolo"},
         {{ColonnaLunghezza, "12.50"}},
         false,
         {"", "", "", "m3", "", "12.50"}},
        {"quantità a corpo",
         {"Sistemazione"},
         {{ColonnaLunghezza, "1234567890.0"}},
         true,
         {"", "", "", "m3", "", "1234567890.0"}},
        {"fattori tolti: torna commento",
         {"Muro", "", "2", "3.00", "", "", "=", "6.00"},
         {{ColonnaParti, ""}, {ColonnaLunghezza, ""}},
         false,
         {"", "", "", "", "", ""}},
    };
    for (const Caso& c : casi) {
        RigoFoglio r = RigoDelFoglio(c.celle);
        // Editor columns start from the equal parts, row cells from the description and the mark,
        // hence the + 2. The value on entry is read from the row as the previous cell left it.
        // ASSERT stops the test, since concluding a half-written row would prove nothing.
        for (const auto& [colonna, testo] : c.dati)
            ASSERT_TRUE(RegistraDatoNumerico(r, colonna, testo, r.Testo(colonna + 2), c.acorpo, RegoleQuantita()))
                << c.nome;
        // The unit is offered to every row, but it shows only beside a bare quantity: it goes in
        // cell 5, which in a row with factors belongs to the height.
        ConcludeRigoMisura(r, QStringLiteral("m3"), QString(), RegoleQuantita());
        QStringList celle;
        for (int j = 2; j <= 7; ++j)
            celle << r.Testo(j);
        EXPECT_EQ(celle, c.attese) << c.nome;
        EXPECT_EQ(r.Testo(0), c.celle.at(0)) << c.nome;
    }
}

// Covers moving between the factor cells, where -1 means that no further cell is to be visited in
// that direction, and turning a directly typed quantity back into a factor.
TEST(EditoreNumero, CelleVisitateEQuantitaDiretta)
{
    const TabulazioniFattori tutte{true, true, true};
    RigoFoglio r = RigoDelFoglio({QStringLiteral("Muro")});
    EXPECT_EQ(ProssimaColonna(r, ColonnaParti, true, tutte), ColonnaLunghezza);
    EXPECT_EQ(ProssimaColonna(r, ColonnaAltezza, true, tutte), -1);
    // The first flag is the length's: with it off, the step from the parts lands on the width.
    EXPECT_EQ(ProssimaColonna(r, ColonnaParti, true, {false, true, true}), ColonnaLarghezza);
    EXPECT_EQ(ProssimaColonna(r, ColonnaParti, true, {false, false, false}), -1);
    EXPECT_EQ(ProssimaColonna(r, ColonnaLarghezza, false, tutte), ColonnaLunghezza);
    EXPECT_EQ(ProssimaColonna(r, ColonnaParti, false, tutte), -1);
    // Derived cells and weights are passed over both ways.
    RigoFoglio medie = RigoDelFoglio({QStringLiteral("Muro"), QString(), QString(), QStringLiteral("3"),
                                      QStringLiteral("1,25"), QStringLiteral("kg 0.888")});
    // The comma makes the width derived and "kg 0.888" makes the height a weight, so nothing is
    // left after the length; going back from the height, the width is skipped as well.
    EXPECT_EQ(ProssimaColonna(medie, ColonnaLunghezza, true, tutte), -1);
    EXPECT_EQ(ProssimaColonna(medie, ColonnaAltezza, false, tutte), ColonnaLunghezza);
    EXPECT_FALSE(CellaModificabile(medie, ColonnaLarghezza));
    EXPECT_FALSE(CellaModificabile(medie, ColonnaAltezza));
    EXPECT_FALSE(CellaModificabile(RigoFoglio::DaCelle(RigoCodiceProva(3)), ColonnaParti));
    // A quantity typed directly becomes the length before the width is edited...
    RigoFoglio diretta = RigoDelFoglio({QStringLiteral("Muro"), QString(), QString(), QString(), QString(),
                                        QStringLiteral("m3"), QString(), QStringLiteral("12.50")});
    // A width needs a length to multiply, so 12.50 moves from cell 7 to cell 3, the unit frees the
    // height's cell, and "=" marks the quantity as calculated. The returned text is empty because
    // the width being opened has no value yet.
    EXPECT_EQ(ConverteQuantitaDiretta(diretta, ColonnaLarghezza), QString());
    EXPECT_EQ(diretta.Testo(3), QStringLiteral("12.50"));
    EXPECT_EQ(diretta.Testo(5), QString());
    EXPECT_EQ(diretta.Testo(6), QStringLiteral("="));
    // ... and the text of the editor when the length itself is edited.
    RigoFoglio suLunghezza = RigoDelFoglio({QStringLiteral("Muro"), QString(), QString(), QString(), QString(),
                                            QStringLiteral("m3"), QString(), QStringLiteral("12.50")});
    EXPECT_EQ(ConverteQuantitaDiretta(suLunghezza, ColonnaLunghezza), QStringLiteral("12.50"));
    // The figure now lives in the editor, so the quantity cell must be empty; what is typed next
    // replaces it instead of standing beside it.
    EXPECT_EQ(suLunghezza.Testo(7), QString());
}

TEST(EditoreNumero, TestoDellEditore)
{
    EXPECT_EQ(TestoPerEditore(QStringLiteral("2+4"), ColonnaLarghezza),
              QStringLiteral("2") + Div + QStringLiteral("4"));
    // In the parts a plus is an ordinary addition, so it is not turned into the divider.
    EXPECT_EQ(TestoPerEditore(QStringLiteral("2+4"), ColonnaParti), QStringLiteral("2+4"));
    EXPECT_EQ(TestoDaEditore(QStringLiteral("2") + Div + QStringLiteral("4")), QStringLiteral("2+4"));
    EXPECT_TRUE(
        AiutoCellaNumerica(ColonnaLarghezza).startsWith(QStringLiteral("CELLA DATI  LARGHEZZA. Oltre al numero")));
    EXPECT_TRUE(AiutoCellaNumerica(ColonnaParti).startsWith(QStringLiteral("CELLA PARTI UGUALI.")));
}
