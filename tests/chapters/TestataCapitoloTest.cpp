/*
 * Checks both directions of the chapter header text: ComponeTestata joins the pieces into text and
 * ScomponeTestata takes the text apart again. A header is the titles, an end mark, six digits of
 * numbering, then a code whose first sign tells a measured chapter from a lump sum, and possibly
 * the code of the lump-sum group or sub-group it belongs to. Both tests run over tables of named
 * cases, and the reading test composes its result again to show that nothing is lost on the way.
 */
#include "SupportoCapitoli.h"
#include "chapters/TestataCapitolo.h"
#include "core/Vocabolario.h"

#include <gtest/gtest.h>

using ProvaCapitoli::Testata;

namespace {

// Titles are parted by two characters, not by the slash alone, so two of these in a row at the
// start mean an empty group and an empty sub-group.
const QString NbBarra = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
const QString Spina(Segno::FineTitolo);
const QString CopyTestata(Segno::Corpo);
const QString PiedTestata(Segno::CodiceCorpo);

// Fills the pieces by hand, so that composing is tested without relying on the reader; parte stays
// empty for a chapter outside any lump-sum group or sub-group.
TestataCapitolo Pezzi(const QString& g, const QString& s, const QString& t, const QString& numeri, bool corpo,
                      const QString& sigla, const QString& parte = QString())
{
    TestataCapitolo h;
    h.gruppo = g;
    h.sottogruppo = s;
    h.titolo = t;
    h.intestazione = TitoloCapitolo(g, s, t);
    h.CodiceCapitolo = numeri;
    h.aCorpo = corpo;
    h.SiglaCapitolo = sigla;
    h.CodiceCorpo = parte;
    return h;
}

} // namespace

TEST(TestataCapitolo, Composizione)
{
    struct Caso {
        const char* nome;
        TestataCapitolo pezzi;
        QString attesa;
    };
    // The sign after the digits decides the kind: a space before the code of a measured chapter,
    // the lump-sum mark otherwise, followed by the own code even when that is empty. The last case
    // has blanks around every piece: " K " becomes the single separating space and K.
    const Caso casi[] = {
        {"capitoli a misura senza gruppi", Pezzi("", "", "A", "010101", false, ""),
         NbBarra + NbBarra + "A" + Spina + "010101"},
        {"secondo capitolo", Pezzi("", "", "B", "010102", false, ""), NbBarra + NbBarra + "B" + Spina + "010102"},
        {"a corpo con codice", Pezzi("", "", "Tetti", "020103", true, "X1"),
         NbBarra + NbBarra + "Tetti" + Spina + "020103" + CopyTestata + "X1"},
        {"parte di un gruppo a corpo", Pezzi("Edificio", "Piano", "Scavi", "010101", true, "K", "01  G1"),
         "Edificio" + NbBarra + "Piano" + NbBarra + "Scavi" + Spina + "010101" + CopyTestata + "K" + PiedTestata
             + "01  G1"},
        {"parte di un sottogruppo a corpo", Pezzi("G3", "S2", "Solai", "030201", true, "", "0302S9"),
         "G3" + NbBarra + "S2" + NbBarra + "Solai" + Spina + "030201" + CopyTestata + PiedTestata + "0302S9"},
        {"titoli con spazi intorno", Pezzi(" G ", " S ", " T ", "010101", false, " K "),
         "G" + NbBarra + "S" + NbBarra + "T" + Spina + "010101 K"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(ComponeTestata(caso.pezzi), caso.attesa);
    }
    // The special chapter of a statement: a bare title, no code.
    TestataCapitolo speciale;
    // Only intestazione is filled, not titolo, and the result has no separators, whereas chapters
    // with empty groups keep theirs: the heading text decides the form.
    speciale.intestazione = QString(Parola::LavoriACorpo);
    speciale.CodiceCapitolo = "040101";
    EXPECT_EQ(ComponeTestata(speciale), "LAVORI A CORPO" + Spina + "040101");
}

TEST(TestataCapitolo, Lettura)
{
    struct Caso {
        const char* nome;
        QString testata;
        QString gruppo, sottogruppo, titolo, numeri;
        bool corpo;
        QString sigla, codiceCorpo;
        ParteCorpo parte;
        QString codiceParte;
    };
    // The part code begins with the numbering of what it belongs to: "01" and two blanks for group
    // 01, "0302" for sub-group 02 of group 03. What follows those four characters is the code
    // itself, G1 or S9. A lump sum without a code takes its six digits as code, but not when a
    // part code follows: there the own code stays empty.
    const Caso casi[] = {
        {"misura senza codice", Testata("Tit"), "", "", "Tit", "010101", false, "", "", ParteCorpo::Nessuna, ""},
        {"corpo senza codice: la numerazione", Testata("Tit", "010101", CopyTestata), "", "", "Tit", "010101", true,
         "010101", "", ParteCorpo::Nessuna, ""},
        {"misura con codice", Testata("A/B/C", "010203", " K1"), "A", "B", "C", "010203", false, "K1", "",
         ParteCorpo::Nessuna, ""},
        {"gruppo a corpo", Testata("E/P/Scavi", "010101", CopyTestata + "K" + PiedTestata + "01  G1"), "E", "P",
         "Scavi", "010101", true, "K", "01  G1", ParteCorpo::Gruppo, "G1"},
        {"sottogruppo a corpo, senza codice proprio",
         Testata("G/S/Solai", "030201", CopyTestata + PiedTestata + "0302S9"), "G", "S", "Solai", "030201", true, "",
         "0302S9", ParteCorpo::Sottogruppo, "S9"},
        {"titolo senza separatori", "Vecchio" + Spina + "010103", "", "", "Vecchio", "010103", false, "", "",
         ParteCorpo::Nessuna, ""},
        {"capitolo speciale", "LAVORI A CORPO" + Spina + "040101", "", "", "LAVORI A CORPO", "040101", false, "", "",
         ParteCorpo::Nessuna, ""},
        {"senza fine titolo", "Solo titolo", "", "", "Solo titolo", "", false, "", "", ParteCorpo::Nessuna, ""},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const TestataCapitolo t = ScomponeTestata(caso.testata);
        EXPECT_EQ(t.gruppo, caso.gruppo);
        EXPECT_EQ(t.sottogruppo, caso.sottogruppo);
        EXPECT_EQ(t.titolo, caso.titolo);
        EXPECT_EQ(t.CodiceCapitolo, caso.numeri);
        EXPECT_EQ(t.aCorpo, caso.corpo);
        EXPECT_EQ(t.SiglaCapitolo, caso.sigla);
        EXPECT_EQ(t.CodiceCorpo, caso.codiceCorpo);
        EXPECT_EQ(t.Parte(), caso.parte);
        EXPECT_EQ(t.CodiceParte(), caso.codiceParte);
        // A header in the current form reads back into the same text, except the lone "©",
        // which keeps the numbering as its code from then on.
        if (caso.testata.contains(Spina) && !caso.testata.endsWith(CopyTestata)) {
            // "Vecchio" must come back without separators although its group and sub-group read as
            // empty, just like those of "Tit", which must keep them.
            EXPECT_EQ(ComponeTestata(t), caso.testata);
        }
    }
    EXPECT_EQ(ComponeTestata(ScomponeTestata(Testata("Tit", "010102", CopyTestata))),
              Testata("Tit", "010102", CopyTestata + "010102"));
}
