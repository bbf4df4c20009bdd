/*
 * Checks how changed internal prices are carried into the bills of a job. Helpers build items,
 * companion texts and tables of before/after pairs; the tests write them into a work folder, call
 * AggiornaPrezziInterni and compare the files and the open tables with what they held before. A
 * rename, a price change and inputs that must change nothing are covered in turn, then a folder
 * left with an interrupted save. The first test checks on its own CompattaPrezziInterni, which
 * reduces the pairs to a list of changes.
 */
#include "MotoreProva.h"
#include "SupportoComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/TabellaVoci.h"
#include "supporto/InsiemeInterrotto.h"
#include "worksheet/operazioni/PrezziInterniComputi.h"

#include <gtest/gtest.h>

namespace {

// Start of the key of an internal price; the article code and a closing C2 follow it, so a rename
// must rewrite the key as well as the code.
const QString Interni = QString(5, 'z') + T::C2;

// Builds the full set of cells of one item. The price must come without decimals, since ".00" is
// appended to it: "10" gives "10.00" in ColPrezzo. The corrected price is filled for "Prezzi
// Interni" and stays empty for other lists.
QStringList CelleVoceInterna(int n, const QString& ar, const QString& ta, const QString& prezzo, const QString& chiave)
{
    QStringList c(NumeroColonneVoci);
    c[ColNumero] = QString::number(n).rightJustified(4);
    c[ColArticolo] = ar;
    c[ColPrezzoTariffa] = prezzo;
    c[ColCapitolo] = "1";
    c[ColRigoCodice] = QString::number(n);
    c[ColUnita] = "m";
    c[ColQuantita] = "1";
    c[ColPrezzoCorretto] = ta == "Prezzi Interni" ? prezzo : QString();
    c[ColPrezzo] = prezzo + ".00";
    c[ColTesto] = "Testo " + ar;
    c[ColTariffa] = ta;
    c[ColChiave] = chiave;
    return c;
}

// The default price 10 is also the old price given for NP1 in the pairs below, so the items and
// the pairs agree.
QStringList Interno(int n, const QString& ar, const QString& prezzo = "10")
{
    return CelleVoceInterna(n, ar, "Prezzi Interni", prezzo, Interni + ar + T::C2);
}

// A companion: head (extra amount, chapter, a tariff article), the internal prices NP1 (twice,
// the second as a short repeated line) and NP3, then an article without price list.
QStringList Compagno()
{
    // The tests pick these lines by position: 3 is the first NP1, 5 is NP3 and 6 the closing item.
    // The second NP1 is cut to its first 14 cells. Inserting a line here shifts those indexes.
    return {T::C3 + "0",
            T::C2 + "Scavi" + T::THORN + "010101" + T::S1,
            CelleVoceInterna(1, "A.1", "T1", "5", "T1A.1" + T::C2).join('\t'),
            Interno(2, "NP1").join('\t'),
            Interno(3, "NP1").mid(0, 14).join('\t'),
            Interno(4, "NP3").join('\t'),
            CelleVoceInterna(5, "SenzaCodice", "", "7", QString(10, 'z') + T::C2).join('\t')};
}

// The pairs of the price-list window: the article as it was, then the values changed.
TabellaVoci Coppie(const QList<QPair<QStringList, QStringList>>& coppie)
{
    // Each pair becomes two consecutive rows, before and after. The lists alternate column and
    // value, so {"2", "NP1", "8", "10"} puts NP1 in column 2 and 10 in column 8. Columns not named
    // stay empty, which in the second row means unchanged.
    TabellaVoci t;
    for (const auto& [prima, dopo] : coppie) {
        QStringList a(NumeroColonneVoci), b(NumeroColonneVoci);
        // The bound i + 1 skips a trailing column number that has no value after it.
        for (int i = 0; i + 1 < prima.size(); i += 2)
            a[prima.at(i).toInt()] = prima.at(i + 1);
        for (int i = 0; i + 1 < dopo.size(); i += 2)
            b[dopo.at(i).toInt()] = dopo.at(i + 1);
        t.AggiungeRiga(a);
        t.AggiungeRiga(b);
    }
    return t;
}

// Finds an item by the number in its first cell and returns its cells, or an empty list when there
// is none. Callers that use at() therefore rely on the item being there.
QStringList CelleVoce(const QByteArray& byte, int numero)
{
    for (const QString& linea : DaCp1252(byte).split("\r\n")) {
        const QStringList c = linea.split('\t');
        // Numbers are padded to four characters, so "   2" must be trimmed before comparing. The
        // minimum of 14 cells passes over the head lines and still accepts the short repeated
        // line.
        if (c.size() >= 14 && c.at(0).trimmed() == QString::number(numero))
            return c;
    }
    return {};
}

} // namespace

TEST(PrezziInterni, Compattazione)
{
    const TabellaVoci coppie = Coppie({
        {{"2", "NP1", "8", "10", "6", "m"}, {"2", "NP2"}},
        {{"2", "NP5", "8", "3", "6", "kg"}, {}},
        {{"2", "NP6", "8", "4", "6", "m2"}, {"8", "4.5"}},
    });
    // Three pairs give two changes, because NP5 has an empty second row. In a change, cell 0 holds
    // the old code and the other cells the final values: NP1 becomes NP2 and keeps unit m and
    // price 10, while NP6 keeps its code and takes 4.5.
    const QList<QStringList> cambi = CompattaPrezziInterni(coppie);
    ASSERT_EQ(cambi.size(), 2);
    EXPECT_EQ(cambi.at(0).at(0), "NP1");
    EXPECT_EQ(cambi.at(0).at(ColArticolo), "NP2");
    EXPECT_EQ(cambi.at(0).at(ColUnita), "m");
    EXPECT_EQ(cambi.at(0).at(ColPrezzoCorretto), "10");
    EXPECT_EQ(cambi.at(1).at(0), "NP6");
    EXPECT_EQ(cambi.at(1).at(ColArticolo), "NP6");
    EXPECT_EQ(cambi.at(1).at(ColPrezzoCorretto), "4.5");
}

TEST(PrezziInterni, RinominaNeiComputiDelLavoro)
{
    const QString cartella = CartellaLavoro("Interni_Vlm");
    // Four bills start with the same companion, so the differences in the outcome come from the
    // kind of bill or, for Progetto02, from the damage done further down.
    for (const QString nome : {"Progetto01", "Variante01", "SAL_01", "Progetto02"}) {
        ScriveFileProva(cartella + "/" + nome, {"computo"});
        ScriveFileProva(cartella + "/" + nome + "_Prz", Compagno());
    }
    // A bill without companion is passed over: it appears neither among the rewritten nor among
    // the skipped files, and gives no message.
    ScriveFileProva(cartella + "/progetto03", {"senza compagno"});
    // A stray carriage return: the reader would split an item in two.
    QByteArray danneggiato = Byte(Compagno());
    danneggiato.replace("Testo NP3", "Testo\rNP3");
    ScriveByteProva(cartella + "/Progetto02_Prz", danneggiato);
    // The bytes are read before the call, as the files are rewritten in place.
    const QByteArray prima = LeggeByteProva(cartella + "/Progetto01_Prz");
    const QByteArray sal = LeggeByteProva(cartella + "/SAL_01_Prz");

    TabellaVoci aperto, soloLettura;
    // Both tables hold the same three rows, counted from 1: A.1 in row 1 and NP1 in rows 2 and 3.
    for (TabellaVoci* t : {&aperto, &soloLettura}) {
        t->AggiungeRiga(CelleVoceInterna(1, "A.1", "T1", "5", "T1A.1" + T::C2));
        t->AggiungeRiga(Interno(2, "NP1"));
        t->AggiungeRiga(Interno(3, "NP1"));
    }
    const TabellaVoci coppie = Coppie({{{"2", "NP1", "8", "10", "6", "m"}, {"2", "NP2"}}});
    // Variante02 has no file in the folder, so its change can be seen in the open table alone. The
    // flag true says that the archive was saved; NullaDaFare shows the outcome with false.
    const EsitoPrezziInterni esito = AggiornaPrezziInterni(
        coppie, cartella, true, {{cartella + "/Progetto01", &aperto}, {cartella + "/Variante02", &soloLettura}},
        ComputoProva::Contesto());
    EXPECT_TRUE(esito.eseguito);
    // The price stays 10, so a new code by itself asks for no recalculation.
    EXPECT_FALSE(esito.ricalcolo);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(esito.riscritti, (QStringList{cartella + "/Progetto01_Prz", cartella + "/Variante01_Prz"}));
    EXPECT_EQ(esito.saltati, QStringList{cartella + "/Progetto02_Prz"});
    ASSERT_EQ(esito.messaggi.size(), 1);
    EXPECT_EQ(esito.messaggi.first().testo, MessaggiPrezziInterni::CompagnoDanneggiato.arg("Progetto02_Prz"));

    const QByteArray dopo = LeggeByteProva(cartella + "/Progetto01_Prz");
    // Head and tail byte for byte.
    const qsizetype testa = prima.indexOf(Byte({Compagno().at(3)}));
    // testa is where the first NP1 line begins. It would be -1 if the line were missing, and the
    // comparison of the heads would then prove nothing.
    ASSERT_GT(testa, 0);
    EXPECT_EQ(dopo.left(testa), prima.left(testa));
    const QByteArray coda = Byte({Compagno().at(6)});
    EXPECT_TRUE(dopo.endsWith(coda));
    EXPECT_EQ(CelleVoce(dopo, 2).at(ColArticolo), "NP2");
    EXPECT_EQ(CelleVoce(dopo, 2).at(ColChiave), Interni + "NP2" + T::C2);
    // The short line is renamed without being filled up to the full number of columns.
    EXPECT_EQ(CelleVoce(dopo, 3).size(), 14);
    EXPECT_EQ(CelleVoce(dopo, 3).at(ColArticolo), "NP2");
    // NP3 is an internal price too, but no pair names it, so its cells must be identical.
    EXPECT_EQ(CelleVoce(dopo, 4), CelleVoce(prima, 4));
    EXPECT_EQ(CelleVoce(LeggeByteProva(cartella + "/Variante01_Prz"), 2).at(ColArticolo), "NP2");
    // Progress statements and damaged companions stay as they were.
    EXPECT_EQ(LeggeByteProva(cartella + "/SAL_01_Prz"), sal);
    EXPECT_EQ(LeggeByteProva(cartella + "/Progetto02_Prz"), danneggiato);

    // Both open bills, the read-only one too, in memory.
    EXPECT_EQ(esito.apertiCambiati, (QStringList{cartella + "/Progetto01", cartella + "/Variante02"}));
    for (TabellaVoci* t : {&aperto, &soloLettura}) {
        EXPECT_EQ(t->Cella(2, ColArticolo), "NP2");
        EXPECT_EQ(t->Cella(3, ColChiave), Interni + "NP2" + T::C2);
        EXPECT_EQ(t->Cella(1, ColArticolo), "A.1");
    }
}

TEST(PrezziInterni, PrezzoCambiatoChiedeIlRicalcolo)
{
    const QString cartella = CartellaLavoro("InterniPrezzo_Vlm");
    ScriveFileProva(cartella + "/Variante01", {"computo"});
    ScriveFileProva(cartella + "/Variante01_Prz", Compagno());
    // Same code, price from 10 to 12: this time the outcome asks for a recalculation.
    const EsitoPrezziInterni esito = AggiornaPrezziInterni(Coppie({{{"2", "NP1", "8", "10", "6", "m"}, {"8", "12"}}}),
                                                           cartella, true, {}, ComputoProva::Contesto());
    EXPECT_TRUE(esito.ricalcolo);
    const QByteArray dopo = LeggeByteProva(cartella + "/Variante01_Prz");
    // Item 2 is the full line and item 3 the short one. Both take the new price in three cells, as
    // "12" in two of them and with two decimals, "12.00", in ColPrezzo.
    for (int n : {2, 3}) {
        const QStringList c = CelleVoce(dopo, n);
        EXPECT_EQ(c.at(ColPrezzoTariffa), "12") << n;
        EXPECT_EQ(c.at(ColPrezzoCorretto), "12") << n;
        EXPECT_EQ(c.at(ColPrezzo), "12.00") << n;
    }
}

TEST(PrezziInterni, NullaDaFare)
{
    struct Caso {
        const char* nome;
        TabellaVoci coppie;
        bool salvato;
    };
    // Each case has one reason to stop: an empty second row, an archive not saved, a code absent
    // from the bills. In the second case NP1 is in the file and in the open table, so the flag
    // alone holds the rename back.
    const Caso casi[] = {
        {"prezzo non cambiato", Coppie({{{"2", "NP1", "8", "10"}, {}}}), true},
        {"archivio non salvato", Coppie({{{"2", "NP1", "8", "10"}, {"2", "NP2"}}}), false},
        {"codice che nessuno usa", Coppie({{{"2", "NP9", "8", "10"}, {"2", "NP2"}}}), true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString cartella = CartellaLavoro("InterniNulla_Vlm");
        ScriveFileProva(cartella + "/Progetto01", {"computo"});
        ScriveFileProva(cartella + "/Progetto01_Prz", Compagno());
        const QByteArray prima = LeggeByteProva(cartella + "/Progetto01_Prz");
        TabellaVoci aperto;
        aperto.AggiungeRiga(Interno(1, "NP1"));
        // The whole row is kept as text, so a change in any cell would show.
        const QString voce = aperto.TestoRiga(1);
        const EsitoPrezziInterni esito = AggiornaPrezziInterni(
            caso.coppie, cartella, caso.salvato, {{cartella + "/Progetto01", &aperto}}, ComputoProva::Contesto());
        EXPECT_TRUE(esito.riscritti.isEmpty());
        EXPECT_TRUE(esito.apertiCambiati.isEmpty());
        EXPECT_EQ(LeggeByteProva(cartella + "/Progetto01_Prz"), prima);
        EXPECT_EQ(aperto.TestoRiga(1), voce);
    }
}

TEST(PrezziInterni, DopoUnSalvataggioInterrottoCambiaIlCompagnoNuovo)
{
    // The save of Progetto01 that added NP3 was stopped once marked whole, before its files
    // were put in place: the renamed price goes into that companion, not into the old one.
    const QString cartella = CartellaLavoro("InterniInterrotto_Vlm");
    QStringList vecchio = Compagno();
    // Index 5 is NP3, so the old companion has no item 4.
    vecchio.removeAt(5);
    ScriveFileProva(cartella + "/Progetto01", {"computo"});
    ScriveFileProva(cartella + "/Progetto01_Prz", vecchio);
    ScriveFileProva(cartella + "/Variante01", {"computo"});
    ScriveFileProva(cartella + "/Variante01_Prz", Compagno());
    // The pending set holds both the new bill and its new companion, under names relative to the
    // folder.
    LasciaInsiemeInterrotto(
        cartella,
        {FileInsieme{"Progetto01", Byte({"computo nuovo"})}, FileInsieme{"Progetto01_Prz", Byte(Compagno())}});
    const EsitoPrezziInterni esito = AggiornaPrezziInterni(Coppie({{{"2", "NP1", "8", "10", "6", "m"}, {"2", "NP2"}}}),
                                                           cartella, true, {}, ComputoProva::Contesto());
    // The streamed text is evaluated only when the check fails, so first() is not called on an
    // empty list.
    EXPECT_TRUE(esito.messaggi.isEmpty()) << esito.messaggi.first().testo.toStdString();
    // The new bill is in place, so the interrupted set was completed as part of the update.
    EXPECT_EQ(LeggeByteProva(cartella + "/Progetto01"), Byte({"computo nuovo"}));
    for (const QString nome : {"Progetto01_Prz", "Variante01_Prz"}) {
        SCOPED_TRACE(nome.toStdString());
        const QByteArray dopo = LeggeByteProva(cartella + "/" + nome);
        // value() gives an empty string when the item is missing, so the check fails instead of
        // reading out of range. For Progetto01, finding NP3 in item 4 proves that the new
        // companion was the one changed.
        EXPECT_EQ(CelleVoce(dopo, 2).value(ColArticolo), "NP2");
        EXPECT_EQ(CelleVoce(dopo, 4).value(ColArticolo), "NP3");
    }
}
