/*
 * Edits a table of chapters ordered in groups and sub-groups and compares the whole table with the
 * expected one after each edit. Most tests are lists of cases: Esegue builds a new table from the
 * chapter headings, sets the current row, performs one action with prepared answers, and checks
 * the result, the rows written as short texts, the questions and the warnings. It then checks that
 * the amounts still add up and that the selection is still single. The remaining tests work on a
 * table directly, for sequences of edits, the limit of 99 chapters, read-only tables and the
 * selected chapter.
 */
#include "SupportoCapitoli.h"
#include "chapters/TabellaCapitoli.h"
#include "chapters/TestiCapitoli.h"
#include "core/Vocabolario.h"

#include <gtest/gtest.h>

using namespace ProvaCapitoli;
using namespace ColCapitoli;
using namespace MessaggiCapitoli;

namespace {

// Written after the number on the group, sub-group and chapter rows of a group taken as a whole; a
// sub-group taken as a whole has "#" instead.
const QString ParModifiche(Segno::Paragrafo);
// As the third argument of Testata it gives a chapter the marker C. Followed by CodiceCorpo, a
// group number and a name, it makes the whole group one body, with the name shown after "=" on the
// group row.
const QString Copia(Segno::Corpo);

// Group 1: S1 (A, B), S2 (C); group 2: S3 (D, E).
//   1 G01:G1  2 S01:S1  3 A  4 B  5 S02:S2  6 C  7 G02:G2  8 S01:S3  9 D  10 E
QStringList Base()
{
    // The first argument is group/sub-group/title. The second has two digits each for the group,
    // the sub-group within it and the chapter within that: "020102" is the second chapter of the
    // first sub-group of group 2.
    return {Testata("G1/S1/A"), Testata("G1/S1/B", "010102"), Testata("G1/S2/C", "010201"),
            Testata("G2/S3/D", "020101"), Testata("G2/S3/E", "020102")};
}

// Rows as Descrive writes them: kind, number within the parent, marker for chapters, title. The
// number in parentheses is the chapter's place in the starting list and stays with it through
// moves and renumbering; "()" is a chapter just added. Gruppo1 is rows 1 to 6, so mid(4) starts at
// row 5, the S02 row, and mid(0, 4) stops before it.
const QStringList Gruppo1 = {"G01:G1", "S01:S1", "C01M:A(1)", "C02M:B(2)", "S02:S2", "C01M:C(3)"};
const QStringList Gruppo2 = {"G02:G2", "S01:S3", "C01M:D(4)", "C02M:E(5)"};

// Joins whole groups and short lists in the order given, so that a case writes out only the rows
// that the edit changes.
QStringList Piu(std::initializer_list<QStringList> parti)
{
    QStringList tutto;
    for (const QStringList& p : parti)
        tutto << p;
    return tutto;
}

enum class Azione { Inserisce, Elimina, EliminaTutto, Su, Giu, Marcatore };

// The cases are filled by position, so the order of the fields matters: to give a warning but no
// question, an empty list must hold the place of chieste. Trailing fields may be left out. An
// empty attesa means an unchanged table, even when riuscita is true, so a case that expects a
// change must list the rows.
struct CasoModifica {
    const char* nome;
    QStringList testate;
    int riga; // -1: the closing row
    Azione azione;
    int tipo; // Inserisce: 0 group, 1 sub-group, 2 chapter
    // One answer for each question the case expects; it stays empty where the edit must go
    // through, or be refused, without asking.
    QList<bool> si;
    bool riuscita;
    QStringList attesa = {}; // empty: the table as it was
    QStringList chieste = {};
    QStringList avvisi = {};
    int rigaDopo = 0; // 0: not checked
};

// Each case gets its own table and its own answers, so the order of the cases does not matter and
// a failure in one leaves the next unaffected.
void Esegue(const CasoModifica& caso)
{
    // Adds the name of the case to each failure below, which otherwise would show only a line
    // shared by all the cases.
    SCOPED_TRACE(caso.nome);
    TabellaCapitoli t = Tabella(caso.testate);
    // Taken before the edit, since a refused edit must leave exactly these rows.
    const QStringList prima = Descrive(t);
    // The closing row depends on the number of rows, so the cases write -1 for it: with Base() it
    // becomes row 11.
    t.riga = caso.riga < 0 ? t.Chiusura() : caso.riga;
    Risposte r;
    r.si = caso.si;
    bool fatto = false;
    switch (caso.azione) {
    case Azione::Inserisce: fatto = t.Inserisce(caso.tipo, r.Domande()); break;
    case Azione::Elimina: fatto = t.Elimina(false, r.Domande()); break;
    case Azione::EliminaTutto: fatto = t.Elimina(true, r.Domande()); break;
    case Azione::Su: fatto = t.Sposta(1, r.Domande()); break;
    case Azione::Giu: fatto = t.Sposta(2, r.Domande()); break;
    // The row is passed as written in the case, without the translation of -1 done above, so a
    // marker case must name a real row.
    case Azione::Marcatore: fatto = t.CliccaMarcatore(caso.riga, r.Domande()); break;
    }
    EXPECT_EQ(fatto, caso.riuscita);
    EXPECT_EQ(Descrive(t), caso.attesa.isEmpty() ? prima : caso.attesa);
    // Questions and warnings are compared as complete lists, so one too many fails as well as one
    // missing.
    EXPECT_EQ(r.chieste, caso.chieste);
    EXPECT_EQ(r.avvisi, caso.avvisi);
    if (caso.rigaDopo > 0) {
        EXPECT_EQ(t.riga, caso.rigaDopo);
    }
    // Whatever the edit, the sums add up and one chapter is selected.
    double totale = 0;
    int selezionate = 0;
    // Each row is looked at once, so a chapter that meets both conditions is still added once. The
    // marks are counted on all the rows, so one left on a group or sub-group row would also be
    // found.
    for (int i = 1; i < t.Chiusura(); ++i) {
        if (t.Tipo(i) == TipoRigaCapitoli::Capitolo || t.CapitoloCorpiOpera(i))
            totale += t.ImportoRiga(i);
        selezionate += t.Cella(i, Selezione).isEmpty() ? 0 : 1;
    }
    EXPECT_DOUBLE_EQ(t.ImportoRiga(t.Chiusura()), totale);
    // A table with chapters must have exactly one selected, also after the selected one is deleted
    // or moved; a table without chapters has none.
    EXPECT_EQ(selezionate, t.ContaCapitoliConSpeciale() > 0 ? 1 : 0);
}

} // namespace

// Where the new row goes depends on the current one. A group inserted on row 4, in the middle of
// S1, starts there: A stays in G01, B becomes the first chapter of the new group, S2 follows as
// its second sub-group and the old G02 becomes G03. On row 9, the first chapter of its group,
// there is nothing to divide, so the new group goes in front with an empty sub-group and an empty
// chapter of its own.
TEST(ModificheCapitoli, Inserimenti)
{
    // The row after the edit is given where it is not obvious. On row 9 the new group is the
    // current row, 7; on row 1 it is the new empty chapter, 3, two rows below the new group.
    const CasoModifica casi[] = {
        {"capitolo sul rigo di chiusura: ultimo dell'ultimo sottogruppo",
         Base(),
         -1,
         Azione::Inserisce,
         2,
         {},
         true,
         Piu({Gruppo1, Gruppo2, {"C03M:()"}}),
         {},
         {},
         11},
        {"il capitolo prende il marcatore del capitolo sopra",
         {Testata("A"), Testata("B", "010102", Copia)},
         -1,
         Azione::Inserisce,
         2,
         {},
         true,
         {"G01:", "S01:", "C01M:A(1)", "C02C:B(2)=010102", "C03C:()"}},
        {"gruppo a metà di un sottogruppo: gruppo e sottogruppo prima del capitolo",
         Base(),
         4,
         Azione::Inserisce,
         0,
         {},
         true,
         {"G01:G1", "S01:S1", "C01M:A(1)", "G02:", "S01:", "C01M:B(2)", "S02:S2", "C01M:C(3)", "G03:G2", "S01:S3",
          "C01M:D(4)", "C02M:E(5)"}},
        {"gruppo sul primo capitolo: prima del gruppo",
         Base(),
         9,
         Azione::Inserisce,
         0,
         {},
         true,
         Piu({Gruppo1, {"G02:", "S01:", "C01M:()", "G03:G2", "S01:S3", "C01M:D(4)", "C02M:E(5)"}}),
         {},
         {},
         7},
        {"gruppo in testa: con sottogruppo e capitolo vuoti",
         Base(),
         1,
         Azione::Inserisce,
         0,
         {},
         true,
         Piu({{"G01:", "S01:", "C01M:()", "G02:G1"}, Gruppo1.mid(1), {"G03:G2"}, Gruppo2.mid(1)}),
         {},
         {},
         3},
        {"sottogruppo sul primo capitolo: prima del suo sottogruppo",
         Base(),
         3,
         Azione::Inserisce,
         1,
         {},
         true,
         Piu({{"G01:G1", "S01:", "C01M:()", "S02:S1", "C01M:A(1)", "C02M:B(2)", "S03:S2", "C01M:C(3)"}, Gruppo2})},
        {"sottogruppo a metà: i capitoli seguenti sono suoi",
         Base(),
         4,
         Azione::Inserisce,
         1,
         {},
         true,
         Piu({{"G01:G1", "S01:S1", "C01M:A(1)", "S02:", "C01M:B(2)", "S03:S2", "C01M:C(3)"}, Gruppo2})},
        {"sottogruppo in coda", Base(), -1, Azione::Inserisce, 1, {}, true, Piu({Gruppo1, Gruppo2, {"S02:", "C01M:()"}})},
        {"capitolo sui righi 1 e 2: primo del primo sottogruppo",
         Base(),
         2,
         Azione::Inserisce,
         2,
         {},
         true,
         Piu({{"G01:G1", "S01:S1", "C01M:()", "C02M:A(1)", "C03M:B(2)", "S02:S2", "C01M:C(3)"}, Gruppo2}),
         {},
         {},
         3},
        {"capitolo sul rigo di un gruppo: ultimo del gruppo sopra",
         Base(),
         7,
         Azione::Inserisce,
         2,
         {},
         true,
         Piu({Gruppo1, {"C02M:()"}, Gruppo2})},
        {"capitolo sotto un gruppo: dopo il sottogruppo",
         Base(),
         8,
         Azione::Inserisce,
         2,
         {},
         true,
         Piu({Gruppo1, {"G02:G2", "S01:S3", "C01M:()", "C02M:D(4)", "C03M:E(5)"}})},
    };
    for (const CasoModifica& caso : casi)
        Esegue(caso);
}

// Deleting a single group or sub-group row removes only that level and asks nothing: the chapters
// pass to what is above and take the next numbers, so without row 5 chapter C goes from C01 in S2
// to C03 in S1. The first row of all, and the first sub-group of a group, have nothing of their
// own level above to pass to, so only their title is emptied. Chapters, and deletions with the
// contents, are confirmed first.
TEST(ModificheCapitoli, Eliminazioni)
{
    const QString capitolo = RimuoveRigo.arg("Capitolo");
    // A sub-group never stays without chapters: when its last one goes, an empty one takes its
    // place and a warning says so, with one text for a single row and another for a deletion with
    // contents. EliminaTutto on a chapter row means all the chapters of its sub-group, so on row
    // 10 both D and E go. In a first group with a single chapter the whole group goes instead,
    // after a question of its own.
    const CasoModifica casi[] = {
        {"Elimina RIGO sul rigo 1 svuota il titolo",
         Base(),
         1,
         Azione::Elimina,
         0,
         {},
         true,
         Piu({{"G01:"}, Gruppo1.mid(1), Gruppo2})},
        {"il primo sottogruppo di un gruppo resta, senza titolo",
         Base(),
         8,
         Azione::Elimina,
         0,
         {},
         true,
         Piu({Gruppo1, {"G02:G2", "S01:", "C01M:D(4)", "C02M:E(5)"}})},
        {"capitolo: si chiede e i seguenti si rinumerano",
         Base(),
         3,
         Azione::Elimina,
         0,
         {true},
         true,
         Piu({{"G01:G1", "S01:S1", "C01M:B(2)", "S02:S2", "C01M:C(3)"}, Gruppo2}),
         {capitolo}},
        {"capitolo, risposta No", Base(), 3, Azione::Elimina, 0, {false}, false, {}, {capitolo}},
        {"unico capitolo di un sottogruppo: uno vuoto al suo posto",
         Base(),
         6,
         Azione::Elimina,
         0,
         {true},
         true,
         Piu({Gruppo1.mid(0, 5), {"C01M:()"}, Gruppo2}),
         {capitolo},
         {AggiuntoVuotoRigo}},
        {"rigo di un sottogruppo: i capitoli al sottogruppo sopra",
         Base(),
         5,
         Azione::Elimina,
         0,
         {},
         true,
         Piu({{"G01:G1", "S01:S1", "C01M:A(1)", "C02M:B(2)", "C03M:C(3)"}, Gruppo2})},
        {"rigo di un gruppo: sottogruppi e capitoli al gruppo sopra",
         Base(),
         7,
         Azione::Elimina,
         0,
         {},
         true,
         Piu({Gruppo1, {"S03:S3", "C01M:D(4)", "C02M:E(5)"}})},
        {"gruppo con il contenuto",
         Base(),
         7,
         Azione::EliminaTutto,
         0,
         {true},
         true,
         Gruppo1,
         {RimuoveContenuto.arg("Gruppo")}},
        {"primo gruppo con il contenuto: i gruppi si rinumerano",
         Base(),
         1,
         Azione::EliminaTutto,
         0,
         {true},
         true,
         {"G01:G2", "S01:S3", "C01M:D(4)", "C02M:E(5)"},
         {RimuoveContenuto.arg("Gruppo")}},
        {"sottogruppo con il contenuto",
         Base(),
         5,
         Azione::EliminaTutto,
         0,
         {true},
         true,
         Piu({Gruppo1.mid(0, 4), Gruppo2}),
         {RimuoveContenuto.arg("Sotto Gruppo")}},
        {"tutti i capitoli del sottogruppo: uno vuoto al loro posto",
         Base(),
         10,
         Azione::EliminaTutto,
         0,
         {true},
         true,
         Piu({Gruppo1, {"G02:G2", "S01:S3", "C01M:()"}}),
         {RimuoveCapitoliSottogruppo},
         {AggiuntoVuotoContenuto}},
        {"primo gruppo di un solo capitolo: va tutto il gruppo",
         {Testata("G1/S/A"), Testata("G2/T/B", "020101")},
         3,
         Azione::Elimina,
         0,
         {true},
         true,
         {"G01:G2", "S01:T", "C01M:B(2)"},
         {PrimoGruppoUnico}},
        {"primo gruppo di un solo capitolo, risposta No",
         {Testata("G1/S/A"), Testata("G2/T/B", "020101")},
         1,
         Azione::EliminaTutto,
         0,
         {false},
         false,
         {},
         {PrimoGruppoUnico}},
        {"l'unico capitolo del computo resta", {Testata("A")}, 3, Azione::Elimina, 0, {}, false, {}, {}, {UnicoCapitolo}},
        {"sul rigo di chiusura niente", Base(), -1, Azione::Elimina, 0, {}, false},
    };
    for (const CasoModifica& caso : casi)
        Esegue(caso);
}

// Within its parent a row changes places with its neighbour. At the edge it passes into the next
// parent, last when going up and first when going down, also across groups: D on row 9 goes up to
// become C02 of S2 in group 1. If the parent left behind would be empty, it receives an empty
// chapter, or an empty sub-group with its chapter.
TEST(ModificheCapitoli, Spostamenti)
{
    // The current row follows what was moved, and not its old place. Group 1 going down ends on
    // row 5, because the four rows of group 2 now come before it.
    const CasoModifica casi[] = {
        {"capitolo su nel suo sottogruppo",
         Base(),
         4,
         Azione::Su,
         0,
         {},
         true,
         Piu({{"G01:G1", "S01:S1", "C01M:B(2)", "C02M:A(1)"}, Gruppo1.mid(4), Gruppo2}),
         {},
         {},
         3},
        {"primo capitolo su: ultimo del sottogruppo sopra, uno vuoto al suo posto",
         Base(),
         6,
         Azione::Su,
         0,
         {},
         true,
         Piu({Gruppo1.mid(0, 4), {"C03M:C(3)", "S02:S2", "C01M:()"}, Gruppo2}),
         {},
         {},
         5},
        {"primo capitolo del gruppo 2 su: ultimo del gruppo 1",
         Base(),
         9,
         Azione::Su,
         0,
         {},
         true,
         Piu({Gruppo1, {"C02M:D(4)", "G02:G2", "S01:S3", "C01M:E(5)"}}),
         {},
         {},
         7},
        {"ultimo capitolo giù: primo del sottogruppo sotto",
         Base(),
         4,
         Azione::Giu,
         0,
         {},
         true,
         Piu({{"G01:G1", "S01:S1", "C01M:A(1)", "S02:S2", "C01M:B(2)", "C02M:C(3)"}, Gruppo2}),
         {},
         {},
         5},
        {"ultimo capitolo del gruppo giù: primo del gruppo sotto",
         Base(),
         6,
         Azione::Giu,
         0,
         {},
         true,
         Piu({Gruppo1.mid(0, 5), {"C01M:()", "G02:G2", "S01:S3", "C01M:C(3)", "C02M:D(4)", "C03M:E(5)"}}),
         {},
         {},
         9},
        {"sottogruppo su: scambio",
         Base(),
         5,
         Azione::Su,
         0,
         {},
         true,
         Piu({{"G01:G1", "S01:S2", "C01M:C(3)", "S02:S1", "C01M:A(1)", "C02M:B(2)"}, Gruppo2}),
         {},
         {},
         2},
        {"unico sottogruppo del gruppo 2 su: il gruppo 2 ne riceve uno vuoto",
         Base(),
         8,
         Azione::Su,
         0,
         {},
         true,
         Piu({Gruppo1, {"S03:S3", "C01M:D(4)", "C02M:E(5)", "G02:G2", "S01:", "C01M:()"}}),
         {},
         {},
         7},
        {"ultimo sottogruppo giù: primo del gruppo sotto",
         Base(),
         5,
         Azione::Giu,
         0,
         {},
         true,
         Piu({Gruppo1.mid(0, 4), {"G02:G2", "S01:S2", "C01M:C(3)", "S02:S3", "C01M:D(4)", "C02M:E(5)"}}),
         {},
         {},
         6},
        {"gruppo su: scambio",
         Base(),
         7,
         Azione::Su,
         0,
         {},
         true,
         Piu({{"G01:G2"}, Gruppo2.mid(1), {"G02:G1"}, Gruppo1.mid(1)}),
         {},
         {},
         1},
        {"gruppo giù: scambio",
         Base(),
         1,
         Azione::Giu,
         0,
         {},
         true,
         Piu({{"G01:G2"}, Gruppo2.mid(1), {"G02:G1"}, Gruppo1.mid(1)}),
         {},
         {},
         5},
        {"l'ultimo gruppo non scende", Base(), 7, Azione::Giu, 0, {}, false},
        {"l'ultimo sottogruppo dell'ultimo gruppo non scende", Base(), 8, Azione::Giu, 0, {}, false},
        {"l'ultimo capitolo non scende", Base(), 10, Azione::Giu, 0, {}, false},
        {"i righi 1-3 non salgono", Base(), 3, Azione::Su, 0, {}, false},
    };
    for (const CasoModifica& caso : casi)
        Esegue(caso);

    // There and back: the first chapter of sub-group 2 goes up and comes back as its "01".
    TabellaCapitoli t = Tabella(Base());
    Risposte r;
    // The row is set once: the first Sposta leaves it on the moved chapter, now row 5, and the
    // second starts from there.
    t.riga = 6;
    ASSERT_TRUE(t.Sposta(1, r.Domande()));
    ASSERT_TRUE(t.Sposta(2, r.Domande()));
    EXPECT_EQ(Descrive(t), Piu({Gruppo1.mid(0, 5), {"C01M:C(3)", "C02M:()"}, Gruppo2}));
}

TEST(ModificheCapitoli, CorpiDOpera)
{
    // Rows: 1 G1, 2 S1, 3 A, 4 S2, 5 B, 6 G2, 7 S3, 8 C, 9 D. G1 is one body over two sub-groups,
    // while in G2 only chapter D is a body, so both kinds stand side by side.
    const QStringList gruppoCorpo = {Testata("G1/S1/A", "010101", Copia + Segno::CodiceCorpo + "01  K"),
                                     Testata("G1/S2/B", "010201", Copia + Segno::CodiceCorpo + "01  K"),
                                     Testata("G2/S3/C", "020101"), Testata("G2/S3/D", "020102", Copia)};
    // Rows 1 to 5 of that table, for the cases that leave the first group whole; mid(0, 4) leaves
    // out B when it moves away.
    const QStringList corpo = {"G01" + ParModifiche + ":G1=K", "S01" + ParModifiche + ":S1",
                               "C01" + ParModifiche + ":A(1)", "S02" + ParModifiche + ":S2",
                               "C01" + ParModifiche + ":B(2)"};
    // A chapter's marker depends on where it ends up. B moved out of the group taken as a whole
    // becomes M, and C moved into it takes the group's sign. D, a body by itself, stays C when the
    // other group changes. A single chapter changes marker without a question, whereas a group or
    // sub-group asks, because all its chapters change with it. A sub-group inside such a group
    // cannot be changed alone.
    const CasoModifica casi[] = {
        {"capitolo: M diventa C",
         Base(),
         3,
         Azione::Marcatore,
         0,
         {},
         true,
         Piu({{"G01:G1", "S01:S1", "C01C:A(1)"}, Gruppo1.mid(3), Gruppo2})},
        {"capitolo di un gruppo a corpo: resta", gruppoCorpo, 3, Azione::Marcatore, 0, {}, false},
        {"gruppo a corpo, confermato",
         Base(),
         7,
         Azione::Marcatore,
         0,
         {true},
         true,
         Piu({Gruppo1,
              {"G02" + ParModifiche + ":G2", "S01" + ParModifiche + ":S3", "C01" + ParModifiche + ":D(4)",
               "C02" + ParModifiche + ":E(5)"}}),
         {GruppoACorpo + Continuare}},
        {"gruppo a corpo, No", Base(), 7, Azione::Marcatore, 0, {false}, false, {}, {GruppoACorpo + Continuare}},
        {"gruppo non più a corpo: capitoli a misura",
         gruppoCorpo,
         1,
         Azione::Marcatore,
         0,
         {true},
         true,
         {"G01:G1=K", "S01:S1", "C01M:A(1)", "S02:S2", "C01M:B(2)", "G02:G2", "S01:S3", "C01M:C(3)",
          "C02C:D(4)=020102"},
         {GruppoAMisura + Continuare}},
        {"sottogruppo di un gruppo a corpo: rifiutato",
         gruppoCorpo,
         4,
         Azione::Marcatore,
         0,
         {},
         false,
         {},
         {},
         {SottogruppoNelGruppo}},
        {"sottogruppo a corpo",
         Base(),
         5,
         Azione::Marcatore,
         0,
         {true},
         true,
         Piu({Gruppo1.mid(0, 4), {"S02#:S2", "C01#:C(3)"}, Gruppo2}),
         {SottogruppoACorpo + Continuare}},
        {"capitolo fuori da un gruppo a corpo: a misura",
         gruppoCorpo,
         5,
         Azione::Giu,
         0,
         {},
         true,
         Piu({corpo.mid(0, 4),
              {"C01" + ParModifiche + ":()", "G02:G2", "S01:S3", "C01M:B(2)", "C02M:C(3)", "C03C:D(4)=020102"}})},
        {"capitolo dentro un gruppo a corpo",
         gruppoCorpo,
         8,
         Azione::Su,
         0,
         {},
         true,
         Piu({corpo, {"C02" + ParModifiche + ":C(3)", "G02:G2", "S01:S3", "C01C:D(4)=020102"}})},
        {"rigo di un gruppo dopo un gruppo a corpo: tutto nella parte",
         gruppoCorpo,
         6,
         Azione::Elimina,
         0,
         {},
         true,
         Piu({corpo,
              {"S03" + ParModifiche + ":S3", "C01" + ParModifiche + ":C(3)", "C02" + ParModifiche + ":D(4)=020102"}})},
        {"rigo di un gruppo a corpo: i suoi capitoli a corpo",
         {Testata("G0/S0/Z", "010101"), Testata("G1/S1/A", "020101", Copia + Segno::CodiceCorpo + "02  K")},
         4,
         Azione::Elimina,
         0,
         {},
         true,
         {"G01:G0", "S01:S0", "C01M:Z(1)", "S02:S1", "C01C:A(2)"}},
        {"rigo di un gruppo qualsiasi: i capitoli a corpo restano tali",
         {Testata("G0/S0/Z"), Testata("G1/S1/A", "020101"), Testata("G1/S1/B", "020102", Copia)},
         4,
         Azione::Elimina,
         0,
         {},
         true,
         {"G01:G0", "S01:S0", "C01M:Z(1)", "S02:S1", "C01M:A(2)", "C02C:B(3)=020102"}},
    };
    for (const CasoModifica& caso : casi)
        Esegue(caso);
}

TEST(ModificheCapitoli, NovantanoveCapitoli)
{
    QStringList testate;
    // Integer division puts two chapters in each sub-group: k = 1 and 2 give S1, 97 and 98 give
    // S49, and 99 is alone in S50.
    for (int k = 1; k <= 99; ++k)
        testate << Testata(QStringLiteral("G/S%1/C%2").arg((k + 1) / 2).arg(k));
    TabellaCapitoli t = Tabella(testate);
    ASSERT_EQ(t.ContaCapitoli(), 99);
    const QStringList prima = Descrive(t);
    Risposte r;
    // All three kinds are refused at the end of the table, since a group or sub-group added there
    // would bring an empty chapter with it, the hundredth.
    for (int tipo = 0; tipo < 3; ++tipo) {
        t.riga = t.Chiusura();
        EXPECT_FALSE(t.Inserisce(tipo, r.Domande()));
    }
    // A move that must leave an empty chapter behind is refused too; the table stays whole.
    t.riga = 1 + 3 * 49 + 2; // the only chapter of the last sub-group
    ASSERT_EQ(t.Tipo(t.riga), TipoRigaCapitoli::Capitolo);
    // Moved up, this chapter would leave S50 empty and the chapter to fill it would be number 100.
    // The refusal must come before any row is touched, as the comparison with prima requires.
    EXPECT_FALSE(t.Sposta(1, r.Domande()));
    EXPECT_FALSE(t.AccodaCapitolo(100, "M", "", "Altro"));
    EXPECT_EQ(Descrive(t), prima);
    // Three insertions and one move give four warnings. AccodaCapitolo receives no Domande, so its
    // refusal shows only in the result.
    EXPECT_EQ(r.avvisi, QStringList(4, NovantanoveCapitoli));

    // At 98, the 99th goes in; then no more.
    testate.removeLast();
    TabellaCapitoli u = Tabella(testate);
    u.riga = u.Chiusura();
    EXPECT_TRUE(u.Inserisce(2, r.Domande()));
    // The insertion has pushed the closing row down by one, so its position is asked for again.
    u.riga = u.Chiusura();
    EXPECT_FALSE(u.Inserisce(2, r.Domande()));
}

TEST(ModificheCapitoli, SoloLettura)
{
    TabellaCapitoli t = Tabella(Base());
    t.soloLettura = true;
    const QStringList prima = Descrive(t);
    Risposte r;
    // In a writable table chapter B on row 4 can move up, as Spostamenti shows, so the refusals
    // here come from soloLettura and not from the row.
    t.riga = 4;
    EXPECT_FALSE(t.Inserisce(2, r.Domande()));
    EXPECT_FALSE(t.Elimina(false, r.Domande()));
    EXPECT_FALSE(t.Sposta(1, r.Domande()));
    EXPECT_FALSE(t.CliccaMarcatore(4, r.Domande()));
    EXPECT_EQ(Descrive(t), prima);
    // Four edits are refused but only three warnings are expected: one of the refusals is silent.
    EXPECT_EQ(r.avvisi, QStringList(3, SoloLettura));
}

TEST(ModificheCapitoli, Selezione)
{
    // The last argument selects by chapter and not by row: 2 is the second chapter, B, which
    // stands on row 4.
    TabellaCapitoli t = Tabella(Base(), false, {}, 2);
    EXPECT_EQ(t.rigaSelezione, 4);
    // Both the new and the old cell are checked, because a mark left behind would make two
    // chapters selected.
    t.SpostaSelezione(9);
    EXPECT_EQ(t.Cella(9, Selezione), "X");
    EXPECT_EQ(t.Cella(4, Selezione), "");
    // Not on a group or sub-group row.
    t.SpostaSelezione(7);
    EXPECT_EQ(t.rigaSelezione, 9);
    // The selected chapter deleted: the selection goes to the row that takes its place.
    Risposte r;
    r.si = {true};
    t.riga = 9;
    ASSERT_TRUE(t.Elimina(false, r.Domande()));
    // The number stays 9 but the chapter changes: D is gone and E has come up from row 10, so the
    // mark has to be written again on the row.
    EXPECT_EQ(t.rigaSelezione, 9);
    EXPECT_EQ(t.Cella(9, Titolo).trimmed(), "E");
    // The composed list counts chapters from 0 and has no group rows: A, B, C and E remain, so E
    // is at index 3.
    EXPECT_EQ(t.ComponeTitoliCapitoli().at(3).at(Selezione), "X");

    // A chapter not yet in the bill goes without a question.
    r.chieste.clear();
    t.riga = t.Chiusura();
    ASSERT_TRUE(t.Inserisce(2, r.Domande()));
    // Inserisce makes the new chapter the current row. Its empty Sorgente tells it apart from a
    // chapter already in the bill, and this is why the deletion needs no answer.
    const int nuovo = t.riga;
    ASSERT_EQ(t.Cella(nuovo, Sorgente), "");
    ASSERT_TRUE(t.Elimina(false, r.Domande()));
    EXPECT_TRUE(r.chieste.isEmpty());
    // E is still in the same sub-group, so no empty chapter replaces the deleted one and the count
    // returns to the four left after D.
    EXPECT_EQ(t.ContaCapitoli(), 4);
}
