/*
 * Checks how a bill's price companion is composed and read back: a text with a heading line, one
 * line per chapter title and one per item in key order. CelleVocePrezzi builds the items. The
 * round-trip tests put them in a TabellaVoci, compose the text with ComponeFilePrezzi, write it to
 * disk and read it into a second table with GestisceFilePrezzi. Other tests write the file by hand
 * to try old keys, skipped chapters and damage. Items sit in table rows from 1 up, so Righe() is
 * one more than their number.
 */
#include "SupportoComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/FilePrezziComputo.h"
#include "core/Vocabolario.h"

#include <gtest/gtest.h>

using namespace T;

namespace {

// An item of the table: number, code, list, unit, chapter, code row, quantity, text, key.
QStringList CelleVocePrezzi(int n, const QString& ar, const QString& ta, const QString& um, int ca, int ic,
                            const QString& qt, const QString& ts, const QString& chiave)
{
    // The list starts with NumeroColonneVoci empty strings, so columns not set here are still
    // there as empty cells and a joined line keeps its full width.
    QStringList c(NumeroColonneVoci);
    c[ColNumero] = QString::number(n).rightJustified(4);
    c[ColArticolo] = ar;
    c[ColTariffa] = ta;
    c[ColUnita] = um;
    c[ColCapitolo] = QString::number(ca);
    c[ColRigoCodice] = QString::number(ic);
    c[ColQuantita] = qt;
    c[ColTesto] = ts;
    c[ColChiave] = chiave;
    return c;
}

// Gives two chapter grids, each with a title row, a code row at index 1 and two empty rows. The
// tests reach them as lstQ[1] and lstQ[2], which counts on a new RighiCapitolo already holding an
// element at index 0.
RighiCapitolo RighiDueCapitoli()
{
    RighiCapitolo r;
    const RigoFoglio t1 = RigoFoglio::DaCelle(QString("A" + THORN + "010101"));
    const RigoFoglio t2 = RigoFoglio::DaCelle(QString("B" + THORN + "010102"));
    const RigoFoglio codice = RigoFoglio::DaCelle(RigoCodiceProva(1));
    r.lstQ.append(GrigliaCapitolo{t1, codice, RigoFoglio::Vuoto(), RigoFoglio::Vuoto()});
    r.lstQ.append(GrigliaCapitolo{t2, codice, RigoFoglio::Vuoto(), RigoFoglio::Vuoto()});
    return r;
}

} // namespace

TEST(FilePrezzi, OrdineDelleChiavi)
{
    // A key beginning with Segno::Paragrafo must come after the ANAS ones but before the five z,
    // and the ten z of items without a price list close the order.
    const QStringList ordinate = {"ANAS" + QString("A.1") + C2, "anas" + QString("B.2") + C2,
                                  QString(Segno::Paragrafo) + "Mia" + "X" + C2, "zzzzz" + C2 + "P.1" + C2,
                                  "zzzzzzzzzz" + C2};
    // Five keys give four neighbouring pairs. Each is compared both ways, so a comparison that is
    // right in one direction only would fail.
    for (int i = 0; i + 1 < ordinate.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(ConfrontaChiaviVoce(ordinate.at(i), ordinate.at(i + 1)), 0);
        EXPECT_GT(ConfrontaChiaviVoce(ordinate.at(i + 1), ordinate.at(i)), 0);
    }
    EXPECT_EQ(ConfrontaChiaviVoce("ANASa" + C2, "anasA" + C2), 0);
}

TEST(FilePrezzi, ScritturaERiletturaConChiaviRipetute)
{
    TabellaVoci t;
    // Items 1, 3 and 5 share this key across two chapters, while 2 and 4 share the one for no
    // price list. The two alternate by number, so writing by key has to change the order.
    const QString chiave = "T1" + QString("A.1") + C2;
    t.AggiungeRiga(CelleVocePrezzi(1, "A.1", "T1", "m3", 1, 1, "10.00", "Scavo\r\ndi terra", chiave));
    t.AggiungeRiga(CelleVocePrezzi(2, "SenzaCodice", "", "kg", 1, 5, "1.00", "Senza codice", "zzzzzzzzzz" + C2));
    t.AggiungeRiga(CelleVocePrezzi(3, "A.1", "T1", "m3", 2, 1, "5.00", "Scavo\r\ndi terra", chiave));
    t.AggiungeRiga(CelleVocePrezzi(4, "SenzaCodice", "", "kg", 2, 3, "2.00", "Senza codice", "zzzzzzzzzz" + C2));
    t.AggiungeRiga(CelleVocePrezzi(5, "A.1", "T1", "m3", 2, 7, "1.00", "Scavo\r\ndi terra", chiave));
    const RighiCapitolo righi = RighiDueCapitoli();
    QString testo;
    ASSERT_TRUE(ComponeFilePrezzi(t, IntestazionePrezzi(false, "100 n°3/2", righi), testo));
    const QStringList linee = DivideRighe(testo);
    ASSERT_EQ(linee.size(), 1 + 2 + 5);
    EXPECT_EQ(linee.at(0), C3 + "100 n°3/2");
    EXPECT_EQ(linee.at(1), C2 + "A" + THORN + "010101" + S1);
    // By key: the three uses of A.1 first, one full line and two short ones; the items
    // without price list last, always full.
    EXPECT_EQ(linee.at(3).split('\t').size(), 24);
    // The line end is dropped with no blank in its place; left inside the cell, it would split the
    // item's line in two.
    EXPECT_EQ(linee.at(3).split('\t').at(ColTesto), "Scavodi terra");
    // A short line stops after 14 cells. The reader takes the rest from the full line of the same
    // key before it, so equal keys must stay together in the file.
    EXPECT_EQ(linee.at(4).split('\t').size(), 14);
    EXPECT_EQ(linee.at(5).split('\t').size(), 14);
    EXPECT_EQ(linee.at(6).split('\t').size(), 24);
    EXPECT_EQ(linee.at(7).split('\t').size(), 24);
    // The table is back in number order, its texts without line ends.
    EXPECT_EQ(t.Cella(2, ColArticolo), "SenzaCodice");
    EXPECT_EQ(t.Cella(1, ColTesto), "Scavodi terra");

    const QString cartella = CartellaLavoro("Prezzi_Vlm");
    ScriveByteProva(cartella + "/Progetto01_Prz", ACp1252(testo));
    TabellaVoci letta;
    LetturaPrezzi l;
    l.percorso = cartella + "/Progetto01_Prz";
    const EsitoPrezzi esito = GestisceFilePrezzi(letta, l);
    EXPECT_TRUE(esito.esiste);
    EXPECT_FALSE(esito.danneggiato);
    EXPECT_EQ(esito.importoExtra, "100 n°3/2");
    ASSERT_EQ(letta.Righe(), 6);
    // Whole rows can be compared because composing the file also took the line ends out of the
    // texts in t; the texts first put there would differ from those read back.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(letta.Riga(i), t.Riga(i)) << i;

    // Written again from what was read: the same bytes.
    QString ancora;
    ASSERT_TRUE(ComponeFilePrezzi(letta, IntestazionePrezzi(false, esito.importoExtra, righi), ancora));
    EXPECT_EQ(ancora, testo);
}

TEST(FilePrezzi, VoceSenzaNumeroNonVieneScritta)
{
    TabellaVoci t;
    t.AggiungeRiga(CelleVocePrezzi(1, "A.1", "T1", "m3", 1, 1, "1", "x", "T1A.1" + C2));
    t.AggiungeRiga(CelleVocePrezzi(0, "B.1", "T1", "m3", 1, 3, "1", "y", "T1B.1" + C2));
    t.ImpostaCella(2, ColNumero, "");
    // Filled beforehand, so the check below shows that a refused table clears the output instead
    // of leaving old text in it.
    QString testo = "x";
    int rigo = 0;
    EXPECT_FALSE(ComponeFilePrezzi(t, {}, testo, &rigo));
    EXPECT_TRUE(testo.isEmpty());
    EXPECT_EQ(rigo, 2);
    TabellaVoci vuota;
    // A table without items succeeds and gives no text, even though a heading line is passed.
    EXPECT_TRUE(ComponeFilePrezzi(vuota, {C3}, testo));
    EXPECT_TRUE(testo.isEmpty());
}

TEST(FilePrezzi, LetturaConCapitoliSaltatiCorpiEChiaviVecchie)
{
    const QString cartella = CartellaLavoro("Lettura_Vlm");
    const QString percorso = cartella + "/SAL_02_Prz";
    // S1 marks an old key. On reading, the part before C2 is rebuilt from the price list and code
    // cells, giving T1A.1, and the reference RIF after C2 is kept.
    QStringList v1 = CelleVocePrezzi(1, "A.1", "T1", "m3", 1, 1, "3", "Scavo", "vecchia" + S1 + C2 + "RIF");
    QStringList v2 = CelleVocePrezzi(2, "B.1", "T1", "m2", 2, 1, "4", "Oneri", "T1B.1" + C2);
    QStringList v3 = CelleVocePrezzi(3, "C.1", "T1", "Acorpo", 3, 1, "0", "Corpo", "T1C.1" + C2);
    // Cut to 14 cells when written, this second use of C.1 brings neither text nor key; both must
    // come from the full line of v3 just before it.
    QStringList v4 = CelleVocePrezzi(4, "C.1", "T1", "Acorpo", 3, 1, "0", "", "");
    ScriveFileProva(
        percorso,
        {C2 + "A" + THORN + "010101" + S1, v1.join('\t'), v2.join('\t'), v3.join('\t'), v4.mid(0, 14).join('\t')});
    RighiCapitolo righi = RighiDueCapitoli();
    // The lump-sum price row after the item's code row, as last saved.
    righi.lstQ[2][2] =
        RigoFoglio::DaLinea(Celle({"Prezzo" + C16 + "a Corpo (F12 per aiuto)", F, "", "", "", "Acorpo", "=", "9.00"}));
    LetturaPrezzi l;
    l.percorso = percorso;
    l.sal = true;
    l.righi = &righi;
    // The index is the chapter in the file and the value the chapter it was loaded as, 0 for none.
    // Chapter 1 stays 1, the item of chapter 2 is dropped and those of chapter 3 move to 2.
    l.capitoloCaricato = {0, 1, 0, 2}; // chapter 2 of the file was skipped
    TabellaVoci t;
    const EsitoPrezzi esito = GestisceFilePrezzi(t, l);
    EXPECT_FALSE(esito.danneggiato);
    ASSERT_EQ(t.Righe(), 4);
    EXPECT_EQ(t.Cella(1, ColChiave), "T1A.1" + C2 + "RIF");
    EXPECT_EQ(t.Cella(2, ColArticolo), "C.1");
    EXPECT_EQ(t.Cella(2, ColCapitolo), "2");
    EXPECT_EQ(t.Cella(2, ColQuantita), "1.00");
    EXPECT_EQ(t.Cella(3, ColChiave), "T1C.1" + C2);
    EXPECT_EQ(t.Cella(3, ColTesto), "Corpo");
    // Reading also writes through l.righi: the row after the lump-sum item's code loses the equals
    // sign in cell 6 and its quantity goes from 9.00 to 1.00, while label and unit stay.
    const RigoFoglio& corpo = righi.lstQ[2][2];
    EXPECT_EQ(corpo.Testo(0), "Prezzo" + C16 + "a Corpo (F12 per aiuto)");
    EXPECT_EQ(corpo.Testo(5), "Acorpo");
    EXPECT_EQ(corpo.Testo(6), "");
    EXPECT_EQ(corpo.Testo(7), "1.00");
}

// An old key is rebuilt once: what the rebuilding leaves of it (a key without its second
// separator keeps the old key whole as its reference) holds no Chr(1) any more, so the key
// read back from the saved companion is the same and is not rebuilt from other cells again.
TEST(FilePrezzi, ChiaveVecchiaRicostruitaUnaVolta)
{
    const QString cartella = CartellaLavoro("ChiaviVecchie_Vlm");
    const QString percorso = cartella + "/Progetto01_Prz";
    struct Caso {
        const char* nome;
        QString chiave;
    } casi[] = {{"senza secondo separatore", "vecchia" + S1}, {"due separatori", S1 + "A" + S1 + "B" + C2 + "RIF"}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QStringList v1 = CelleVocePrezzi(1, "A.1", "T1", "m3", 1, 1, "3", "Scavo", caso.chiave);
        const QStringList v2 = CelleVocePrezzi(2, "B.1", "T2", "m2", 1, 1, "4", "Rinterro", "T2B.1" + C2);
        // C3 alone is the heading of an empty extra amount, the same one that IntestazionePrezzi
        // is asked for below.
        ScriveFileProva(percorso, {C3, v1.join('\t'), v2.join('\t')});
        LetturaPrezzi l;
        l.percorso = percorso;
        TabellaVoci t;
        ASSERT_FALSE(GestisceFilePrezzi(t, l).danneggiato);
        const QString chiave = t.Cella(1, ColChiave);
        EXPECT_FALSE(chiave.contains(Segno::Separatore1)) << chiave.toStdString();
        QString testo;
        ASSERT_TRUE(ComponeFilePrezzi(t, IntestazionePrezzi(false, QString(), RighiCapitolo()), testo));
        ScriveFileProva(percorso, DivideRighe(testo));
        TabellaVoci riletta;
        ASSERT_FALSE(GestisceFilePrezzi(riletta, l).danneggiato);
        EXPECT_EQ(riletta.Cella(1, ColChiave), chiave);
        EXPECT_EQ(riletta.Cella(1, ColArticolo), "A.1");
    }
}

// The row after an item's code row loses a stray lump-sum character in its mark cell when the
// item is not a lump sum, whichever way the row came to hold it; a row that never held one is
// known to be without it and left untouched.
TEST(FilePrezzi, CarattereACorpoToltoDalRigoDopoIlCodice)
{
    const QString cartella = CartellaLavoro("CorpoTolto_Vlm");
    const QString percorso = cartella + "/Progetto01_Prz";
    ScriveFileProva(percorso,
                    {C2 + "A" + THORN + "010101" + S1,
                     CelleVocePrezzi(1, "A.1", "T1", "m3", 1, 1, "3", "Scavo", "T1A.1" + C2).join('\t')});
    const QString conCorpo = Celle({"Misura", F + C16, "", "", "", "", "", "2.00"});
    const QString senzaCorpo = Celle({"Misura", F, "", "", "", "", "", "2.00"});
    const QString blocco = "prima\r\n" + conCorpo + "\r\n";
    RigoFoglio scritto = RigoFoglio::DaLinea(senzaCorpo);
    // Read without the character, the row is known not to hold it. The write that follows must
    // cancel that, or the reading would pass the row over and leave the character in place.
    EXPECT_FALSE(scritto.PuoAvereCorpo());
    scritto.ImpostaCella(1, QString(C16 + F));
    const RigoFoglio copiaScritta = scritto;
    // The 7 characters skipped are "prima" and its line end. The view points into blocco, which
    // must stay alive and unchanged while the view is in use.
    const QStringView nelBlocco = QStringView(blocco).sliced(7, conCorpo.size());
    const struct {
        const char* nome;
        RigoFoglio rigo;
        // What cell 1 must hold after reading: where the lump-sum character was present the whole
        // cell is emptied, F included; otherwise F stays.
        QString cella1;
    } casi[] = {
        {"letto con il carattere", RigoFoglio::DaLinea(conCorpo), ""},
        {"letto da un blocco", RigoFoglio::DaLinea(nelBlocco, DivideRigo(nelBlocco), &blocco), ""},
        {"scritto dopo la lettura", scritto, ""},
        {"copia dello scritto", copiaScritta, ""},
        {"senza il carattere", RigoFoglio::DaLinea(senzaCorpo), F},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Each case needs new rows, because the reading changes them in place.
        RighiCapitolo righi = RighiDueCapitoli();
        // The item read has chapter 1 and code row 1, so the row after its code is index 2 of
        // lstQ[1].
        righi.lstQ[1][2] = caso.rigo;
        LetturaPrezzi l;
        l.percorso = percorso;
        l.righi = &righi;
        TabellaVoci t;
        const EsitoPrezzi esito = GestisceFilePrezzi(t, l);
        EXPECT_FALSE(esito.danneggiato);
        ASSERT_EQ(t.Righe(), 2);
        EXPECT_EQ(righi.lstQ[1][2].Testo(1), caso.cella1);
        EXPECT_EQ(righi.lstQ[1][2].Testo(0), "Misura");
        EXPECT_EQ(righi.lstQ[1][2].Testo(7), "2.00");
    }
}

TEST(FilePrezzi, RiparazioneEDanno)
{
    const QString cartella = CartellaLavoro("Danno_Vlm");
    const QStringList buona = CelleVocePrezzi(1, "A.1", "T1", "m3", 1, 1, "3", "Scavo", "T1A.1" + C2);
    QStringList rotta = CelleVocePrezzi(2, "B.1", "T1", "m3", 1, 3, "3", "x\ry", "T1B.1" + C2);
    {
        // A stray carriage return inside a text: repaired, read without message.
        const QString p = cartella + "/Progetto01_Prz";
        ScriveFileProva(p, {buona.join('\t'), rotta.join('\t')});
        TabellaVoci t;
        LetturaPrezzi l;
        l.percorso = p;
        const EsitoPrezzi e = GestisceFilePrezzi(t, l);
        EXPECT_TRUE(e.riparato);
        EXPECT_FALSE(e.danneggiato);
        EXPECT_TRUE(e.messaggi.isEmpty());
        ASSERT_EQ(t.Righe(), 3);
        EXPECT_EQ(t.Cella(2, ColTesto), "xy");
        // The repair reaches the disk too: the file now holds the text without the carriage
        // return.
        EXPECT_EQ(
            LeggeByteProva(p),
            Byte({buona.join('\t'), CelleVocePrezzi(2, "B.1", "T1", "m3", 1, 3, "3", "xy", "T1B.1" + C2).join('\t')}));
    }
    {
        // An empty number cell: not repairable; read whole and marked damaged.
        const QString p = cartella + "/Progetto02_Prz";
        // The text is put right first, so the empty number is the only damage in this file.
        rotta[ColTesto] = "y";
        rotta[ColNumero] = "";
        ScriveFileProva(p, {buona.join('\t'), rotta.join('\t')});
        // Kept to show that a file that cannot be repaired stays on disk byte for byte, unlike the
        // one above.
        const QByteArray prima = LeggeByteProva(p);
        TabellaVoci t;
        LetturaPrezzi l;
        l.percorso = p;
        const EsitoPrezzi e = GestisceFilePrezzi(t, l);
        EXPECT_TRUE(e.danneggiato);
        EXPECT_FALSE(e.riparato);
        ASSERT_EQ(e.messaggi.size(), 1);
        EXPECT_TRUE(
            e.messaggi.first().startsWith("Il file Prezzi del computo che si vuole aprire risulta danneggiato."));
        EXPECT_EQ(t.Righe(), 3);
        EXPECT_EQ(LeggeByteProva(p), prima);
    }
}

TEST(FilePrezzi, ChiaviRipetuteAttraversoIBlocchiDiLettura)
{
    // Long texts make the companion several reading blocks long: short lines that repeat a key
    // take their cells from the full line before them, also when that line lies in a block
    // already left behind.
    TabellaVoci t;
    int numero = 0;
    // 150 keys with four uses each give 600 items. Only the first use of a key carries its text in
    // the file: the filler alone is 150 x 1500 + 37 x 11175 = 638475 characters, above the 524288
    // required below.
    for (int gruppo = 0; gruppo < 150; ++gruppo) {
        // Padding to three digits keeps the keys in the order of the groups, A.002 before A.010.
        const QString ar = QStringLiteral("A.%1").arg(gruppo, 3, 10, QLatin1Char('0'));
        const QString chiave = "T1" + ar + C2;
        const QString testo = QStringLiteral("Voce %1 ").arg(gruppo)
            + QString(1500 + gruppo * 37, QChar(u'a' + gruppo % 26));
        // The four uses differ in number, code row and quantity and alternate between chapters 1
        // and 2, so a cell wrongly copied from the full line would show in the final comparison.
        for (int uso = 0; uso < 4; ++uso)
            t.AggiungeRiga(CelleVocePrezzi(++numero, ar, "T1", "m3", 1 + uso % 2, 1 + uso,
                                           QString::number(uso + 1) + ".00", testo, chiave));
    }
    const RighiCapitolo righi = RighiDueCapitoli();
    QString testo;
    ASSERT_TRUE(ComponeFilePrezzi(t, IntestazionePrezzi(false, "0", righi), testo));
    ASSERT_GT(testo.size(), 2 * 256 * 1024);
    const QString cartella = CartellaLavoro("PrezziLunghi_Vlm");
    ScriveByteProva(cartella + "/Progetto01_Prz", ACp1252(testo));
    TabellaVoci letta;
    LetturaPrezzi l;
    l.percorso = cartella + "/Progetto01_Prz";
    const EsitoPrezzi esito = GestisceFilePrezzi(letta, l);
    EXPECT_FALSE(esito.danneggiato) << esito.messaggi.join("\n").toStdString();
    ASSERT_EQ(letta.Righe(), t.Righe());
    for (int i = 1; i < t.Righe(); ++i)
        ASSERT_EQ(letta.Riga(i), t.Riga(i)) << i;
}
