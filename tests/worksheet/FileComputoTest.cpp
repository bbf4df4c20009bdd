/*
 * Checks that a bill survives the way from its text lines to the loaded sheet and back.
 * LeggeComputo turns the lines into a header and chapters of rows, with errors, warnings and
 * renumbering data beside them, and ScriveComputo turns header and rows into text again; the two
 * overloads of GestisceTestata do the same for the header alone. The context passed along tells a
 * project from a statement, and the same lines can load differently under the two. Loaded chapters
 * count from 1 in righi.lstQ, and row 0 of a chapter is its header row. DatiFoglio takes over a
 * loaded bill through Carica and is then read and written cell by cell.
 */
#include "SupportoComputo.h"
#include "core/TestoFile.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/file/FileComputo.h"
#include "core/Vocabolario.h"

#include <gtest/gtest.h>

using namespace T;

namespace {

QString TitoloConGruppi(const QString& capitolo)
{
    // The two group levels have to be there for an unchanged round trip: a project title without
    // them, such as "A", is loaded with an empty group pair put before it, as
    // CapitoliSpecialiDelSal expects.
    return "Opere" + NB + "/Sub" + NB + "/" + capitolo;
}

// A project with every row kind and both chapter forms, as this program writes it.
QStringList ProgettoCompleto()
{
    // Other tests alter these lines by index, so a line added or moved here breaks them: 0 to 5
    // are the header, 6 and 18 the chapter headers, 7 the first code row, 9 and 10 measure rows,
    // 12 the reference to article 1, 13 the averages row, 16 the reference article. File index 6 +
    // r is row r of chapter 1, so index 10 is row 4.
    return {
        "12/05/2023" + S1 + "2",
        "1",
        "",
        "1500.5-1/0^2/0",
        "250",
        T23 + T23 + T23 + T23 + "5Scuola elementare",
        RigoTestata(TitoloConGruppi("Scavi"), "010101"),
        Celle({RigoCodiceProva(1)}),
        Celle({"Scavo di sbancamento", F, "2", "10.00", "2.00", "1.50", "=", "60.00"}),
        Celle({"  rientro", F, "-", "1.00", "", "", "=", "-1.00"}),
        Celle({"Nota senza numeri", F}),
        Celle({RigoCodiceProva(2)}),
        Celle({"*" + OE + "1   /1            59.00", F, "", "", "", "m3", "", "59.00"}),
        Celle({"SviL.di" + OE + "2+3", F}),
        Celle({"", F, "", "5.00", "", "", "=", "5.00"}),
        Celle({RigoCodiceProva(3)}),
        Celle({"Articolo di riferimento  " + OE + "A.1.2"}),
        Celle({"", F}),
        RigoTestata(TitoloConGruppi("Impianti"), "010102" + COPY + "CORPO-A"),
        Celle({RigoCodiceProva(4)}),
        Celle({"Prezzo" + C16 + "a Corpo (F12 per aiuto)", F, "", "", "", "Acorpo", "", "1.00"}),
        Celle({"", F}),
        FINE,
    };
}

QStringList SalCompleto()
{
    // The first code row carries number 4, not 1, in agreement with the tag SF4, whose numbering
    // offset is 3. Reading renumbers the articles, so a number that disagreed with the tag would
    // not come back unchanged in the round trip.
    return {
        "|05/03/2008\t1500\t1350" + S1 + "3SF4",
        "0",
        "500/2^300",
        "1500-",
        "0/Progetto01",
        T23 + T23 + T23 + T23 + "3",
        RigoTestata(TitoloConGruppi("Scavi"), "010101"),
        Celle({RigoCodiceProva(4)}),
        Celle({"Scavo", F, "", "", "", "", "", "10.000"}),
        Celle({"", F}),
        FINE,
    };
}

} // namespace

TEST(FileComputo, GiroCompletoSenzaCambiamenti)
{
    struct Caso {
        const char* nome;
        QStringList linee;
        bool sal;
    } casi[] = {{"progetto", ProgettoCompleto(), false}, {"sal", SalCompleto(), true}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const ContestoComputo c = ContestoProva(caso.sal);
        ComputoLetto letto = LeggeComputo(caso.linee, c);
        EXPECT_FALSE(letto.danneggiato) << letto.errori.join("\n").toStdString();
        EXPECT_TRUE(letto.avvisi.isEmpty());
        EXPECT_FALSE(letto.righiVecchi);
        bool codici = false;
        // The comparison is made on cp1252 bytes, so a changed line end, a lost trailing Tab or a
        // character that does not survive the encoding fails as well as a changed value.
        EXPECT_EQ(ACp1252(ScriveComputo(letto.testata, letto.righi, c, &codici)), Byte(caso.linee));
        // The flag starts false, so only the write can have raised it: both bills hold code rows.
        // ComputoVuotoCreaIlPrimoCapitolo starts it true to check the opposite answer.
        EXPECT_TRUE(codici);
    }
}

TEST(FileComputo, TestataLetta)
{
    const ComputoLetto p = LeggeComputo(ProgettoCompleto(), ContestoProva(false));
    EXPECT_EQ(p.testata.DataSal, "12/05/2023");
    EXPECT_EQ(p.testata.DecimaliQuantita, 2);
    EXPECT_TRUE(p.testata.ImportiNetti);
    EXPECT_DOUBLE_EQ(p.testata.ImportoLavori, 1500.5);
    EXPECT_EQ(p.testata.TestoOpzioniSicurezza, "1/0^2/0");
    EXPECT_DOUBLE_EQ(p.testata.TotaleCorpi, 250);
    // The last header line packs two values after its four separators: in "5Scuola elementare" the
    // leading digit is the number of iterations and the rest is the title.
    EXPECT_EQ(p.testata.NumeroIterazioni, 5);
    EXPECT_EQ(p.testata.TitoloComputo, "Scuola elementare");
    EXPECT_EQ(p.righi.nSub(), 2);

    const ComputoLetto s = LeggeComputo(SalCompleto(), ContestoProva(true));
    EXPECT_EQ(s.testata.DataSal, "05/03/2008");
    // The statement's row keeps its leading bar and its Tabs and stops at S1, while the date
    // alone, without the bar, goes to DataSal.
    EXPECT_EQ(s.testata.RigaSal, "|05/03/2008\t1500\t1350");
    EXPECT_EQ(s.testata.DecimaliQuantita, 3);
    EXPECT_EQ(s.testata.MarcaSalFittizio, "SF4");
    // The offset is the tag's number less one, so SF4 gives 3 and the first article of the
    // statement is number 4. A bare SF gives 0, as RigheDiTestata checks.
    EXPECT_EQ(s.testata.ScartoNumerazione(), 3);
    EXPECT_EQ(s.testata.RigaOneriSal, "500/2^300");
    EXPECT_EQ(s.testata.ComputoRiferimento, "Progetto01");
}

TEST(FileComputo, RigheDiTestata)
{
    struct Caso {
        QString riga;
        int numero; // which header line
        bool sal;
        std::function<void(const TestataComputo&)> verifica;
    } casi[] = {
        {"12/05/2023" + S1 + "0", 1, false, [](const TestataComputo& t) { EXPECT_EQ(t.DecimaliQuantita, 2); }},
        {"12/05/2023", 1, false, [](const TestataComputo& t) { EXPECT_EQ(t.DecimaliQuantita, 2); }},
        {"12/05/2023" + S1 + "2SF5", 1, true,
         [](const TestataComputo& t) {
             EXPECT_EQ(t.MarcaSalFittizio, "SF5");
             EXPECT_EQ(t.ScartoNumerazione(), 4);
         }},
        {"12/05/2023" + S1 + "3SF", 1, true,
         [](const TestataComputo& t) {
             EXPECT_EQ(t.MarcaSalFittizio, "SF");
             EXPECT_EQ(t.ScartoNumerazione(), 0);
             EXPECT_EQ(t.DecimaliQuantita, 3);
         }},
        // A project does not keep a statement's tag.
        {"12/05/2023" + S1 + "2SF5", 1, false,
         [](const TestataComputo& t) { EXPECT_TRUE(t.MarcaSalFittizio.isEmpty()); }},
        {"X|05/03/2008\t1\t2" + S1 + "2", 1, true,
         [](const TestataComputo& t) {
             // Text before the bar is dropped together with the bar, unlike a row that begins with
             // the bar, which keeps it: "X|05/03/2008" gives "05/03/2008", but "|05/03/2008" stays
             // as it is.
             EXPECT_EQ(t.RigaSal, "05/03/2008\t1\t2");
             EXPECT_EQ(t.DataSal, "05/03/2008");
         }},
        {S1 + "2", 1, false, [](const TestataComputo& t) { EXPECT_EQ(t.DataSal, "31/01/2024"); }},
        {" -1 ", 2, false, [](const TestataComputo& t) { EXPECT_TRUE(t.ImportiNetti); }},
        {"0", 2, false, [](const TestataComputo& t) { EXPECT_FALSE(t.ImportiNetti); }},
        {"100-abc*3", 4, false, [](const TestataComputo& t) { EXPECT_EQ(t.TestoOpzioniSicurezza, "abc*/5"); }},
        {"100-abc*1", 4, false, [](const TestataComputo& t) { EXPECT_EQ(t.TestoOpzioniSicurezza, "abc*/1"); }},
        {"100", 4, false,
         [](const TestataComputo& t) {
             EXPECT_EQ(t.TestoOpzioniSicurezza, "$");
             EXPECT_DOUBLE_EQ(t.ImportoLavori, 100);
         }},
        // An amount left by a sum that should be nought is written in its exponent form: the
        // exponent's sign is no separator.
        {"5.6843418860808e-14-X", 4, false,
         [](const TestataComputo& t) {
             EXPECT_EQ(t.TestoOpzioniSicurezza, "X");
             EXPECT_DOUBLE_EQ(t.ImportoLavori, 5.6843418860808e-14);
         }},
        {"-1E-05-X", 4, false,
         [](const TestataComputo& t) {
             // Of the three minus signs in "-1E-05-X" only the last one separates: the first is
             // the sign of the amount and the second belongs to the exponent.
             EXPECT_EQ(t.TestoOpzioniSicurezza, "X");
             EXPECT_DOUBLE_EQ(t.ImportoLavori, -1e-05);
         }},
        {"1500.5/Progetto01", 5, true,
         [](const TestataComputo& t) {
             EXPECT_DOUBLE_EQ(t.TotaleCorpi, 1500.5);
             // What follows the slash is taken as the bill's name, and a name given twice, as in
             // "Variante01/Variante01", comes out once. "SAL_01" in the same place leaves the
             // reference empty.
             EXPECT_EQ(t.ComputoRiferimento, "Progetto01");
         }},
        {"150.5/Variante01/Variante01", 5, true,
         [](const TestataComputo& t) { EXPECT_EQ(t.ComputoRiferimento, "Variante01"); }},
        {"0/SAL_01", 5, true, [](const TestataComputo& t) { EXPECT_TRUE(t.ComputoRiferimento.isEmpty()); }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.riga.toStdString());
        QStringList righe = {"01/01/2020" + S1 + "2", "0", "", "0-", "0"};
        righe[caso.numero - 1] = caso.riga;
        caso.verifica(GestisceTestata(righe, ContestoProva(caso.sal)));
    }
}

TEST(FileComputo, TestataScritta)
{
    TestataComputo t;
    // With the date cleared the writer has to supply one, here the day fixed by the test context,
    // 31/01/2024.
    t.DataSal.clear();
    t.DecimaliQuantita = 3;
    t.ImportoLavori = 1234.5;
    t.TotaleCorpi = 0;
    t.TestoOpzioniSicurezza = "X";
    t.NumeroIterazioni = 3;
    t.TitoloComputo = "Scuola";
    t.MarcaSalFittizio = "SF5";
    ContestoComputo c = ContestoProva(false);
    // The tag SF5 is set in the header but must not show in the first line, since this context is
    // a project's. The same header written for a statement further down does carry it, as "3SF5".
    EXPECT_EQ(GestisceTestata(t, c),
              QStringList({"31/01/2024" + S1 + "3", "0", "", "1234.5-X", "0", T23 + T23 + T23 + T23 + "3Scuola"}));
    c.copiaRecupero = true;
    // A recovery copy leaves out the options and their separator: "1234.5-X" becomes "1234.5".
    EXPECT_EQ(GestisceTestata(t, c).at(3), "1234.5");
    ContestoComputo s = ContestoProva(true);
    t.RigaSal = "|01/02/2024\t10\t9";
    t.ComputoRiferimento = "Variante01";
    t.ImportiNetti = true;
    const QStringList righe = GestisceTestata(t, s);
    EXPECT_EQ(righe.at(0), "|01/02/2024\t10\t9" + S1 + "3SF5");
    EXPECT_EQ(righe.at(1), "1");
    EXPECT_EQ(righe.at(3), "1234.5-");
    EXPECT_EQ(righe.at(4), "0/Variante01");
}

// A header without its date gets the day it is read or written on, unless the context fixes
// one: a context made before midnight and used after it gives the new day.
TEST(FileComputo, TestataSenzaDataPrendeIlGiornoDiOggi)
{
    // Made without ContestoProva, so that no day is fixed and the header has to take the date from
    // the clock.
    ContestoComputo c;
    c.percorso = "/tmp/Progetto01";
    const QStringList righe = {"" + S1 + "2", "0", "", "0-", "0"};
    TestataComputo t;
    t.DataSal.clear();
    // The second round uses the context again after a day was fixed and then cleared: it has to go
    // back to the clock, which it would not do if the first date, or the fixed one, were kept.
    for (int volta = 0; volta < 2; ++volta) {
        // The clock is read before and after the two calls, and either day is accepted, so the
        // test also holds when midnight passes between them.
        const QString prima = QDate::currentDate().toString("dd/MM/yyyy");
        const QString letta = GestisceTestata(righe, c).DataSal;
        const QString scritta = GestisceTestata(t, c).at(0).section(S1, 0, 0);
        const QString dopo = QDate::currentDate().toString("dd/MM/yyyy");
        EXPECT_TRUE(letta == prima || letta == dopo) << qPrintable(letta);
        EXPECT_TRUE(scritta == prima || scritta == dopo) << qPrintable(scritta);
        c.oggi = QDate(2024, 1, 31);
        if (volta == 0) {
            EXPECT_EQ(GestisceTestata(righe, c).DataSal, "31/01/2024");
            EXPECT_EQ(GestisceTestata(t, c).at(0), "31/01/2024" + S1 + "2");
        }
        // A null date means that no day is fixed.
        c.oggi = QDate();
    }
}

TEST(FileComputo, ComputoVuotoCreaIlPrimoCapitolo)
{
    const ContestoComputo c = ContestoProva(false);
    QStringList linee = {"01/02/2024" + S1 + "2", "1", "", "0-$", "0", T23 + T23 + T23 + T23 + "3", FINE};
    ComputoLetto letto = LeggeComputo(linee, c);
    // Reading alone adds no chapter: a bill with a header and the closing line is sound and simply
    // has none. The first chapter is made when the sheet loads it.
    EXPECT_EQ(letto.righi.nSub(), 0);
    EXPECT_FALSE(letto.danneggiato);
    DatiFoglio foglio;
    foglio.contesto = c;
    foglio.Carica(std::move(letto));
    // Asserted before anything is written, since the text expected below is that of the one
    // chapter made by Carica: a header with empty groups and the code 010101, then one blank row.
    ASSERT_EQ(foglio.righi.nSub(), 1);
    bool codici = true;
    const QString testo = ScriveComputo(foglio.testata, foglio.righi, c, &codici);
    EXPECT_FALSE(codici);
    EXPECT_EQ(testo,
              Righe({"01/02/2024" + S1 + "2", "1", "", "0", "0", T23 + T23 + T23 + T23 + "3",
                     NB + "/" + NB + "/" + THORN + "010101\t" + F, "\t" + F + "\t\t\t\t\t\t", FINE}));
}

TEST(FileComputo, FormeVecchieConvertite)
{
    // Fixed-width rows: text in 1-38, the mark at 39, fields at 40/49/58/67/68 and the
    // overrides at 79 and 91.
    auto fisso = [](const QString& testo, const QString& a, const QString& b, const QString& c, const QString& uguale,
                    const QString& q, const QString& b2 = QString(), const QString& c2 = QString()) {
        // Counting from 1: the text fills 1-38, F is 39, the three factors end at 47, 56 and 65
        // with a blank after each, the equals sign is 67 and the quantity ends at 78. Justifying
        // pads but does not cut, so a longer text or number would push the later fields out of
        // their columns.
        QString r = testo.leftJustified(38, ' ') + F + a.rightJustified(8) + " " + b.rightJustified(8) + " "
            + c.rightJustified(8) + " " + uguale.leftJustified(1) + q.rightJustified(11);
        // Both overrides are added when either is given: an empty first one still takes its 12
        // blanks, which keeps the second at column 91.
        if (!b2.isEmpty() || !c2.isEmpty())
            r += b2.rightJustified(12) + c2.rightJustified(12);
        return r;
    };
    const QStringList linee = {
        "01/02/2024" + S1 + "2",
        "0",
        "",
        "0-$",
        "0",
        T23 + T23 + T23 + "Vecchio titolo",
        "Scavi" + THORN,
        RigoCodiceProva(1),
        fisso("Scavo", "10.00", "2.00", "1.50", "=", "30.00"),
        fisso("Muro" + QString(Segno::PartiSimiliVecchie) + "2x3", "1.00", "0.30", "3.00", "=", "5.40", "0.35", "3.10"),
        "Prezzo" + C16 + "a Corpo",
        "Riga di commento" + NB,
        "continua" + NB,
        fisso("fine", "", "", "", "", ""),
        "SCAVI A CORPOCORPO-A-SCAVI1" + THORN + COPY,
        RigoCodiceProva(2),
        FINE,
    };
    QList<std::pair<int, int>> paragrafi;
    OpzioniLettura opzioni;
    // The callback only records the row ranges it is handed. It captures paragrafi by reference,
    // so that list has to live until the reading is over.
    opzioni.adattaParagrafo = [&](GrigliaCapitolo&, int primo, int ultimo) { paragrafi.append({primo, ultimo}); };
    ComputoLetto letto = LeggeComputo(linee, ContestoProva(false), opzioni);
    EXPECT_TRUE(letto.righiVecchi);
    EXPECT_FALSE(letto.danneggiato) << letto.errori.join("\n").toStdString();
    // The old title line has three separators and no digit for the iterations, so their number
    // falls back to 3 and the whole remainder is the title.
    EXPECT_EQ(letto.testata.NumeroIterazioni, 3);
    EXPECT_EQ(letto.testata.TitoloComputo, "Vecchio titolo");
    ASSERT_EQ(letto.righi.nSub(), 2);
    const GrigliaCapitolo& g = letto.righi.lstQ.at(1);
    // The old header holds the bare title. Reading adds the two empty groups and a code counted
    // from the chapter's position, 010101 here and 010102 for the next one.
    EXPECT_EQ(g.at(0).Testo(0), NB + "/" + NB + "/Scavi" + THORN + "010101");
    EXPECT_EQ(g.at(1).Testo(0), RigoCodiceProva(1));
    EXPECT_EQ(g.at(1).Testo(1), F);
    auto celle = [](const RigoFoglio& r) {
        QStringList c;
        for (int j = 0; j < RigoFoglio::NumeroCelle; ++j)
            c << r.Testo(j);
        return c;
    };
    EXPECT_EQ(celle(g.at(2)), QStringList({"Scavo", F, "", "10.00", "2.00", "1.50", "=", "30.00"}));
    // The overrides at columns 79 and 91 take the place of the second and third factor, 0.35 for
    // 0.30 and 3.10 for 3.00, and the part after the mark moves to its own cell as "2x3". The
    // quantity 5.40 is carried over as stored.
    EXPECT_EQ(celle(g.at(3)), QStringList({"Muro", F, "2x3", "1.00", "0.35", "3.10", "=", "5.40"}));
    EXPECT_EQ(celle(g.at(4)),
              QStringList({"Prezzo" + C16 + "a Corpo (F12 per aiuto)", F, "", "", "", "Acorpo", "", "1.00"}));
    EXPECT_EQ(celle(g.at(5)), QStringList({"Riga di commento", "", "", "", "", "", "", ""}));
    EXPECT_EQ(celle(g.at(6)), QStringList({"continua", "", "", "", "", "", "", ""}));
    EXPECT_EQ(celle(g.at(7)), QStringList({"fine", F, "", "", "", "", "", ""}));
    // The old lines have no blank row at the end of the chapter; reading adds it, which is also
    // why the second chapter, with a header and one code row, has size 3.
    EXPECT_TRUE(g.last().EVuoto());
    // A trailing NB says that the text goes on in the next row. Rows 5 and 6 end with it and row 7
    // does not, so the paragraph runs from 5 to 7 with its closing row included, and is reported
    // once.
    EXPECT_EQ(paragrafi, (QList<std::pair<int, int>>{{5, 7}}));
    const GrigliaCapitolo& g2 = letto.righi.lstQ.at(2);
    // The old lump-sum header runs title and copy name together before the mark. It is cut where
    // "CORPO-A-" begins, and the name goes after the new chapter code and COPY.
    EXPECT_EQ(g2.at(0).Testo(0), NB + "/" + NB + "/SCAVI A CORPO" + THORN + "010102" + COPY + "CORPO-A-SCAVI1");
    EXPECT_EQ(g2.size(), 3);

    // Saved again, only the current form is left.
    const QString scritto = ScriveComputo(letto.testata, letto.righi, ContestoProva(false));
    ComputoLetto riletto = LeggeComputo(DivideRighe(scritto), ContestoProva(false));
    EXPECT_FALSE(riletto.righiVecchi);
    // A second write has to give the very same text: the converted form is stable, and saving
    // again and again changes nothing more.
    EXPECT_EQ(ScriveComputo(riletto.testata, riletto.righi, ContestoProva(false)), scritto);
}

TEST(FileComputo, RinumerazioneESpostamentoDeiRiferimenti)
{
    const QStringList linee = {
        "01/02/2024" + S1 + "2",
        "0",
        "",
        "0-$",
        "0",
        T23 + T23 + T23 + T23 + "3",
        RigoTestata(TitoloConGruppi("A"), "010101"),
        Celle({RigoCodiceProva(7)}),
        Celle({"x", F, "", "", "", "", "", "4.00"}),
        Celle({RigoCodiceProva(8)}),
        Celle({"*" + OE + "7   /1            4.00", F, "", "", "", "", "", "4.00"}),
        Celle({"", F}),
        RigoTestata(TitoloConGruppi("B"), "010102"),
        Celle({RigoCodiceProva(9)}),
        Celle({"*" + OE + "8   /1            4.00", F, "", "", "", "", "", "4.00"}),
        Celle({"", F}),
        FINE,
    };
    ComputoLetto letto = LeggeComputo(linee, ContestoProva(false));
    // The first article is number 7 and has to become 1, hence an offset of 6. The articles 7, 8
    // and 9 become 1, 2 and 3 across both chapters, without starting again in the second.
    EXPECT_EQ(letto.scostamento, 6);
    EXPECT_EQ(letto.righi.lstQ[1][1].Testo(0), RigoCodiceProva(1));
    EXPECT_EQ(letto.righi.lstQ[1][3].Testo(0), RigoCodiceProva(2));
    EXPECT_EQ(letto.righi.lstQ[2][1].Testo(0), RigoCodiceProva(3));
    EXPECT_EQ(letto.righi.lstQ[1][4].Testo(0), "*" + OE + "1   /1            4.00");
    // This reference points to an article of the previous chapter, so references have to follow
    // the numbering of the whole bill: 8 becomes 2.
    EXPECT_EQ(letto.righi.lstQ[2][2].Testo(0), "*" + OE + "2   /1            4.00");
    // An entry is four digits for the article that refers, four for the one referred to and three
    // for the number after the slash, closed by a comma, with the new numbers. Article 2 citing "1
    // /1" gives 0002 0001 001.
    EXPECT_EQ(letto.riferimentiCapitolo.value(1), "00020001001,");
    EXPECT_EQ(letto.riferimentiCapitolo.value(2), "00030002001,");
}

TEST(FileComputo, CapitoliSpecialiDelSal)
{
    // Four chapters with one article each, the second and third with special titles. Only the
    // first line varies between the cases, and with the context it decides which of the two are
    // left out.
    auto sal = [](const QString& riga1) {
        return QStringList{
            riga1,
            "0",
            "",
            "0-",
            "0/Progetto01",
            T23 + T23 + T23 + T23 + "3",
            RigoTestata("A", "010101"),
            Celle({RigoCodiceProva(1)}),
            Celle({"", F}),
            RigoTestata("Oneri Sicurezza", "010102"),
            Celle({RigoCodiceProva(2)}),
            Celle({"", F}),
            RigoTestata(Parola::LavoriACorpo, "010103" + COPY + "X"),
            Celle({RigoCodiceProva(3)}),
            Celle({"", F}),
            RigoTestata("B", "010104"),
            Celle({RigoCodiceProva(4)}),
            Celle({"", F}),
            FINE,
        };
    };
    {
        ComputoLetto letto = LeggeComputo(sal("01/02/2024" + S1 + "2"), ContestoProva(true));
        EXPECT_EQ(letto.avvisi,
                  QStringList({"Il Capitolo per il computo degli Oneri della Sicurezza è stato ignorato."}));
        EXPECT_TRUE(letto.capitoloSaltato);
        // Only the special chapter is left out; the chapters after it stay.
        ASSERT_EQ(letto.righi.nSub(), 3);
        // Maps a chapter's place in the file to its place once loaded, with 0 for one left out:
        // chapter 2 is skipped, so 3 and 4 load as 2 and 3. Entry 0 is only there to let chapters
        // count from 1.
        EXPECT_EQ(letto.capitoloCaricato, QList<int>({0, 1, 0, 2, 3}));
        EXPECT_EQ(letto.capitoloLavoriACorpo, 2);
        // A statement's chapters are never lump-sum chapters.
        EXPECT_EQ(letto.righi.lstQ[2][0].Testo(0), QString(Parola::LavoriACorpo) + THORN + "010103");
        // The last chapter's article is number 4 in the file and 3 here, because the article of
        // the skipped chapter no longer counts.
        EXPECT_EQ(letto.righi.lstQ[3][1].Testo(0), RigoCodiceProva(3));
        EXPECT_EQ(letto.righi.lstQ[1][0].Testo(0), "A" + THORN + "010101");
    }
    {
        ComputoLetto letto = LeggeComputo(sal("01/02/2024" + S1 + "2SF"), ContestoProva(true));
        // With the tag SF the lump-sum works are left out too, so two of the four chapters stay
        // and capitoloLavoriACorpo is 0, meaning none.
        ASSERT_EQ(letto.righi.nSub(), 2);
        EXPECT_EQ(letto.capitoloLavoriACorpo, 0);
        EXPECT_EQ(letto.avvisi.size(), 2);
        // The warnings do not follow the order of the file: the lump-sum one comes first although
        // the safety chapter stands before it.
        EXPECT_EQ(letto.avvisi.first(), "Il Capitolo per la contabilità dei Corpi d'Opera è stato ignorato.");
    }
    {
        ComputoLetto letto = LeggeComputo(sal("Copiato da Sal" + S1 + "2"), ContestoProva(true));
        // A first line that says the statement was copied from another gives no statement row, and
        // a reminder is joined to the first warning, after a blank line in the same string, not
        // added as a warning of its own.
        EXPECT_TRUE(letto.testata.RigaSal.isEmpty());
        EXPECT_TRUE(letto.avvisi.first().endsWith("a destra del Foglio di Lavoro."));
        EXPECT_TRUE(letto.avvisi.first().contains("ignorato.\r\n\r\nSi ricorda"));
    }
    {
        // A project has no special chapters.
        ComputoLetto letto = LeggeComputo(sal("01/02/2024" + S1 + "2"), ContestoProva(false));
        EXPECT_EQ(letto.righi.nSub(), 4);
        EXPECT_TRUE(letto.avvisi.isEmpty());
        EXPECT_EQ(letto.righi.lstQ[1][0].Testo(0), NB + "/" + NB + "/A" + THORN + "010101");
    }
}

TEST(FileComputo, RiferimentoVecchioSuDueRighe)
{
    // "Quantità di cui al numero" with the number at 27-38; the data on the next line.
    const QString prima = OE + QString("Quantità di cui al numero").leftJustified(25) + QString("3").leftJustified(12);
    // The 28 blanks stand for the three empty factors, the blanks after them and the equals sign,
    // columns 40-67, so the quantity falls at 68-78 as in the other fixed-width rows.
    const QString seconda = QString("2 x 3.5 (7.00)").leftJustified(38) + F + QString(28, ' ')
        + QString("7.00").rightJustified(11);
    const QStringList linee = {"01/02/2024" + S1 + "2",
                               "0",
                               "",
                               "0-$",
                               "0",
                               T23 + T23 + T23 + T23 + "3",
                               RigoTestata(TitoloConGruppi("A"), "010101"),
                               Celle({RigoCodiceProva(1)}),
                               prima,
                               seconda,
                               Celle({"", F}),
                               FINE};
    ComputoLetto letto = LeggeComputo(linee, ContestoProva(false));
    const GrigliaCapitolo& g = letto.righi.lstQ.at(1);
    // The two old lines become one row: header, code row, reference and closing blank make 4. It
    // is asserted because rows 2 and 3 are indexed below.
    ASSERT_EQ(g.size(), 4);
    EXPECT_EQ(g[2].Testo(0).left(10), "*" + OE + "3   /1  ");
    EXPECT_EQ(g[2].Testo(1), F);
    EXPECT_EQ(g[2].Testo(2), "7.00");
    EXPECT_EQ(g[2].Testo(6), "=");
    EXPECT_EQ(g[2].Testo(7), "7.00");
    EXPECT_TRUE(g[3].EVuoto());
}

TEST(FileComputo, FileDanneggiati)
{
    const QStringList buono = ProgettoCompleto();
    struct Caso {
        const char* nome;
        QStringList linee;
        QString inizioMessaggio;
    } casi[] = {
        {"senza rigo finale", buono.mid(0, buono.size() - 1),
         "Il file del computo «/lavori/Prova_Vlm/Progetto01» risulta incompleto"},
        {"troncato nella testata", buono.mid(0, 3),
         "Il file del computo «/lavori/Prova_Vlm/Progetto01» risulta incompleto"},
        {"celle in più",
         [&] {
             // This row already fills its eight cells, so two more Tabs make ten. The message
             // counts lines from 1, hence "rigo 10" for index 9.
             QStringList l = buono;
             l[9] += "\tx\ty";
             return l;
         }(),
         "Il rigo 10 del file"},
        {"caratteri non validi",
         [&] {
             QStringList l = buono;
             l[10] = "Nota\r con a capo\t" + F;
             return l;
         }(),
         "Il rigo 11 del file"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ComputoLetto letto = LeggeComputo(caso.linee, ContestoProva(false));
        EXPECT_TRUE(letto.danneggiato);
        // Asserted, not just expected, because first() on an empty list is not allowed.
        ASSERT_FALSE(letto.errori.isEmpty());
        EXPECT_TRUE(letto.errori.first().startsWith(caso.inizioMessaggio)) << letto.errori.first().toStdString();
    }
}

TEST(FileComputo, CaratteriDiControlloInOgniPosizioneDelRigo)
{
    // A control character and the first Tab are each found at every place of the line.
    const QStringList buono = ProgettoCompleto();
    const QString testo = QStringLiteral("Nota di prova lunga");
    // The bound is included, so the 19 characters give 20 places: before the first one, between
    // each pair and after the last.
    for (qsizetype p = 0; p <= testo.size(); ++p) {
        SCOPED_TRACE(p);
        QStringList l = buono;
        l[10] = testo.left(p) + QChar(1) + testo.mid(p) + "\t" + F;
        ComputoLetto letto = LeggeComputo(l, ContestoProva(false));
        ASSERT_TRUE(letto.danneggiato);
        EXPECT_TRUE(letto.errori.value(0).startsWith(QStringLiteral("Il rigo 11 del file")));

        l[10] = testo.left(p) + "\t" + F + "\t" + testo.mid(p);
        letto = LeggeComputo(l, ContestoProva(false));
        EXPECT_FALSE(letto.danneggiato) << letto.errori.join("\n").toStdString();
        // The cell ends at the first Tab wherever it falls: with p = 4 it is "Nota", and with p =
        // 0 it is empty. Using value() for chapter and row makes a missing one fail the comparison
        // instead of stopping the program.
        EXPECT_EQ(letto.righi.lstQ.value(1).value(4).Testo(0), testo.left(p));
    }
}

TEST(FileComputo, CaratteriTolti)
{
    // The kind of a marked row is the place of its mark: a control character before the mark,
    // taken out for the save, leaves the mark where it stood, and the saved bill reads back with
    // every row of the kind it was read.
    struct Caso {
        const char* nome;
        int linea;
        int posizione;
        bool alPosto; // the character stands in place of the one there
    } casi[] = {{"rigo di codice", 7, 3, false},
                {"rigo delle medie", 13, 2, false},
                {"articolo di riferimento", 16, 5, false},
                {"riferimento senza il suo primo carattere", 12, 0, true}};
    const ContestoComputo contesto = ContestoProva(false);
    auto tipi = [](const ComputoLetto& letto) {
        QList<TipoRigo> t;
        for (const GrigliaCapitolo& g : letto.righi.lstQ) {
            for (const RigoFoglio& r : g)
                t << r.Tipo();
        }
        return t;
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QStringList l = ProgettoCompleto();
        if (caso.alPosto)
            l[caso.linea][caso.posizione] = QChar(1);
        else
            l[caso.linea].insert(caso.posizione, QChar(1));
        ComputoLetto letto = LeggeComputo(l, contesto);
        ASSERT_TRUE(letto.danneggiato);
        // The kinds are taken before the cleaning, which changes the rows of letto in place;
        // afterwards there would be nothing to compare the saved bill with.
        const QList<TipoRigo> prima = tipi(letto);
        // One entry is expected because a single row was spoiled; the other rows must be left
        // alone and not reported.
        EXPECT_EQ(PulisceRighiComputo(letto.testata, letto.righi).size(), 1);
        const ComputoLetto salvato =
            LeggeComputo(DivideRighe(ScriveComputo(letto.testata, letto.righi, contesto)), contesto);
        EXPECT_FALSE(salvato.danneggiato) << salvato.errori.join("\n").toStdString();
        EXPECT_EQ(tipi(salvato), prima);
    }
}

// The old lump-sum row is known by its first 38 characters: a chapter header that begins so (a
// title the cleaning of a damaged row left as blanks after them) stays a chapter header.
TEST(FileComputo, TestataCheIniziaComeIlVecchioPrezzoACorpo)
{
    QStringList l = ProgettoCompleto();
    // The words take 14 characters and the blanks 30, so the first 38 characters are the same as
    // in an old lump-sum row padded with blanks, and "Impianti" only begins at the 45th. What is
    // left to tell the two apart is the rest of the line, with the mark and the chapter code.
    l[18] = RigoTestata("Prezzo" + C16 + "a Corpo" + QString(30, ' ') + "Impianti", "010102");
    const ComputoLetto letto = LeggeComputo(l, ContestoProva(false));
    EXPECT_FALSE(letto.danneggiato) << letto.errori.join("\n").toStdString();
    // If the header were taken for a lump-sum row, its articles would join the first chapter and
    // only one chapter would be left.
    ASSERT_EQ(letto.righi.nSub(), 2);
    EXPECT_TRUE(letto.righi.lstQ.at(2).first().Testo(0).endsWith(THORN + "010102"));
}

TEST(FileComputo, ListaDati)
{
    DatiFoglio f;
    f.Carica(LeggeComputo(ProgettoCompleto(), ContestoProva(false)));
    f.CapitoloAttivo = 1;
    f.RgAttivo = 2;
    // Chapter and row are passed by reference and come back resolved: Corrente becomes the active
    // one, while -1 for the row means the last, 11 in a chapter of twelve rows. The two are
    // different requests.
    int S = DatiFoglio::Corrente, I = -1;
    // This value in A asks for a read. A read leaves it in place, so the same variable serves the
    // next one.
    QString A = DatiFoglio::Lettura;
    EXPECT_EQ(f.ListaDati(S, I, A, 1), F);
    EXPECT_EQ(S, 1);
    EXPECT_EQ(I, 11);
    S = DatiFoglio::Corrente;
    I = DatiFoglio::Corrente;
    EXPECT_EQ(f.ListaDati(S, I, A, 7), "60.00");
    EXPECT_EQ(I, 2);
    A = "  5  ";
    // A write returns an empty string, not the old "10.00", and hands the text as stored back
    // through A, trimmed on both sides in a number column.
    EXPECT_EQ(f.ListaDati(S, I, A, 3), "");
    EXPECT_EQ(A, "5");
    EXPECT_EQ(f.Cella(1, 2, 3), "5");
    A = "  abc  ";
    f.ListaDati(S, I, A, 0);
    // The text column loses only its trailing blanks; the leading ones are kept, since they indent
    // the description.
    EXPECT_EQ(f.Cella(1, 2, 0), "  abc");
    // Outside the rows: reads empty, writes ignored.
    S = 9;
    I = 1;
    A = "x";
    EXPECT_EQ(f.ListaDati(S, I, A, 0), "");
    S = 1;
    I = 500;
    A = DatiFoglio::Lettura;
    EXPECT_EQ(f.ListaDati(S, I, A, 0), "");
    I = 1;
    // Cells run from 0 to 7, so 8 is the first column out of range and reads empty like a missing
    // chapter or row.
    EXPECT_EQ(f.ListaDati(S, I, A, 8), "");
    const VariabiliFoglio v = f.LeggeVariabili();
    EXPECT_EQ(v.nSub, 2);
    // The highest article number in the chapter, counted over the whole bill: chapter 1 holds
    // articles 1 to 3 and chapter 2 only number 4.
    EXPECT_EQ(f.UltimoArticolo(1), 3);
    EXPECT_EQ(f.UltimoArticolo(2), 4);
}
