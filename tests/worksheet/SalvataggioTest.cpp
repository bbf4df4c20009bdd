/*
 * Checks saving a bill together with its companion price file and the two work lists of its
 * folder. Each test starts from a fixture that writes the files and loads them into slot 1; the
 * sheet then holds the rows, while the item table, the corrected list and the changed flags live
 * in program-wide state. Saving draws on both, so the tests alter either side and compare the
 * files byte by byte. The last test edits rows in memory and checks that article positions follow.
 */
#include "SupportoComputo.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace T;

namespace {

// The quantity follows the unit, "1.00" for "Acorpo" and "2.00" otherwise, to agree with the
// measured rows of the bill.
QString VoceSalvata(int n, const QString& ar, int ca, int ic, const QString& um = "m3")
{
    QStringList c(NumeroColonneVoci);
    c[ColNumero] = QString::number(n).rightJustified(4);
    c[ColArticolo] = ar;
    c[ColTariffa] = "T1";
    c[ColUnita] = um;
    c[ColCapitolo] = QString::number(ca);
    c[ColRigoCodice] = QString::number(ic);
    c[ColQuantita] = um == "Acorpo" ? "1.00" : "2.00";
    c[ColTesto] = "Testo " + ar;
    c[ColChiave] = "T1" + ar + C2;
    return c.join('\t');
}

const QString Testata1 = NB + "/" + NB + "/Scavi" + THORN + "010101";
const QString Testata2 = NB + "/" + NB + "/Corpi" + THORN + "010102" + COPY + "C1";

// Row positions matter to the tests below: within a chapter the heading is row 0, so in chapter 1
// the code rows sit at 1 and 3, and in chapter 2 at 1. The companion items must name these same
// positions.
QStringList RigheComputoSalvato()
{
    return {"12/05/2023" + S1 + "2",
            "0",
            "",
            "1500.5-1/0^2/0",
            "0",
            T23 + T23 + T23 + T23 + "3Scuola",
            Testata1 + "\t" + F,
            Celle({RigoCodiceProva(1)}),
            Celle({"Scavo", F, "2", "1.00", "", "", "=", "2.00"}),
            Celle({RigoCodiceProva(2)}),
            Celle({"Prezzo" + C16 + "a Corpo (F12 per aiuto)", F, "", "", "", "Acorpo", "", "1.00"}),
            Celle({"", F}),
            Testata2 + "\t" + F,
            Celle({RigoCodiceProva(3)}),
            Celle({"", F}),
            FINE};
}

// Rows are ordered by article, not by number: 1, 3, 2. Table row 2 is therefore item 3 and table
// row 3 is item 2. The second A.1 row is cut to its first 14 cells, and the round trip expects it
// back in just that form.
QStringList Prezzi()
{
    return {C3 + "250",
            C2 + Testata1 + S1,
            C2 + Testata2 + S1,
            VoceSalvata(1, "A.1", 1, 1),
            VoceSalvata(3, "A.1", 2, 1).split('\t').mid(0, 14).join('\t'),
            VoceSalvata(2, "B.1", 1, 3, "Acorpo")};
}

struct LavoroSalvato {
    QString cartella;
    QString computo;
    DatiFoglio foglio;
    QStringList messaggi;

    explicit LavoroSalvato(const QString& nome)
    {
        // The state is shared by the whole process, so whatever an earlier test loaded must be
        // cleared before this one loads.
        AzzeraStatoProgramma();
        cartella = CartellaLavoro(nome);
        computo = cartella + "/Progetto01";
        ScriveFileProva(computo, RigheComputoSalvato());
        ScriveFileProva(computo + "_Prz", Prezzi());
        ScriveFileProva(cartella + "/0_Cor", {"T1A.1" + C2, "A.1\tNp001\tm3\t95.00\t\tT1\t\t25.00\t03.00\t\t"});
        ScriveFileProva(cartella + "/0_Rif", {"A.1\tT1", "m3\t95.00"});
        SlotCorrente = 1;
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(CaricaComputo(foglio, 1, computo, messaggi));
    }
};

} // namespace

TEST(Salvataggio, GiroCompletoDelComputoEDeiSuoiFile)
{
    LavoroSalvato l("Giro_Vlm");
    EXPECT_TRUE(l.messaggi.isEmpty()) << l.messaggi.join('\n').toStdString();
    // Three items plus row 0, which holds no item.
    EXPECT_EQ(TabellaVociSlot(1).Righe(), 4);
    EXPECT_EQ(ImportiExtra(1), "250");
    EXPECT_EQ(ListaCorretti(1).size(), 2);
    EXPECT_EQ(l.foglio.ListaRif.size(), 2);
    EXPECT_EQ(StatiComputo(1).TitoloComputo, "Scuola");
    // -1 marks the bill as changed; a successful save to its own file must bring it back to 0.
    StatiComputo(1).Modificato = -1;
    QString errore;
    ASSERT_TRUE(SalvaComputo(l.foglio, 1, l.computo, &errore)) << errore.toStdString();
    EXPECT_TRUE(errore.isEmpty());
    EXPECT_EQ(StatiComputo(1).Modificato, 0);
    EXPECT_EQ(LeggeByteProva(l.computo), Byte(RigheComputoSalvato()));
    EXPECT_EQ(LeggeByteProva(l.computo + "_Prz"), Byte(Prezzi()));
    EXPECT_EQ(LeggeByteProva(l.cartella + "/0_Rif"), Byte({"A.1\tT1", "m3\t95.00"}));

    // The last article gone: no companion is kept; an empty list deletes its file.
    l.foglio.righi.lstQ[1].removeAt(3);
    // The same index twice: after the first removal the lump-sum price row has moved up from 4 to
    // 3. Together the four removals take out the three code rows and that price row.
    l.foglio.righi.lstQ[1].removeAt(3);
    l.foglio.righi.lstQ[1].removeAt(1);
    l.foglio.righi.lstQ[2].removeAt(1);
    // The table and the corrected list are separate from the sheet rows, so they have to be
    // emptied too. The other list stays filled, which is why "0_Rif" must survive.
    TabellaVociSlot(1).Svuota();
    ListaCorretti(1).clear();
    ASSERT_TRUE(SalvaComputo(l.foglio, 1, l.computo, &errore));
    EXPECT_FALSE(QFile::exists(l.computo + "_Prz"));
    EXPECT_FALSE(QFile::exists(l.cartella + "/0_Cor"));
    EXPECT_TRUE(QFile::exists(l.cartella + "/0_Rif"));
}

TEST(Salvataggio, CopiaDiRecuperoLasciaIlComputoModificato)
{
    LavoroSalvato l("Recupero_Vlm");
    StatiComputo(1).Modificato = -1;
    const QString copia = CartellaLavoro("temp") + "/Backup";
    ASSERT_TRUE(SalvaComputo(l.foglio, 1, copia));
    // A save to another path under "temp" is only a copy: the user's changes are still not in the
    // bill's own file, so the flag must stay -1.
    EXPECT_EQ(StatiComputo(1).Modificato, -1);
    const QByteArray scritto = LeggeByteProva(copia);
    // In the copy the amount stands alone on its row, without the "-1/0^2/0" that follows it in
    // the bill's file.
    EXPECT_TRUE(scritto.contains("\r\n1500.5\r\n"));
    EXPECT_TRUE(QFile::exists(copia + "_Prz"));
    // The bill itself still saves to its own file afterwards.
    ASSERT_TRUE(SalvaComputo(l.foglio, 1, l.computo));
    EXPECT_EQ(StatiComputo(1).Modificato, 0);
}

TEST(Salvataggio, RifiutatoSenzaToccareIFile)
{
    {
        // A damaged companion: every save refused, the bill stays changed.
        LavoroSalvato l("Danno_Vlm");
        l.foglio.FilePrezziDanneggiato = true;
        StatiComputo(1).Modificato = -1;
        const QByteArray prima = LeggeByteProva(l.computo);
        QString errore;
        EXPECT_FALSE(SalvaComputo(l.foglio, 1, l.computo, &errore));
        EXPECT_TRUE(errore.startsWith("Poichè il file prezzi, come già annotato, risulta danneggiato"));
        EXPECT_EQ(StatiComputo(1).Modificato, -1);
        EXPECT_EQ(LeggeByteProva(l.computo), prima);
    }
    {
        // An item without number: nothing written.
        LavoroSalvato l("SenzaNumero_Vlm");
        // Table row 2 is item 3, so the fault lies past the first item; the companion must still
        // be left byte for byte as it was.
        TabellaVociSlot(1).ImpostaCella(2, ColNumero, "");
        const QByteArray prezzi = LeggeByteProva(l.computo + "_Prz");
        QString errore;
        EXPECT_FALSE(SalvaComputo(l.foglio, 1, l.computo, &errore));
        EXPECT_TRUE(errore.contains("non è numerato")) << errore.toStdString();
        EXPECT_EQ(LeggeByteProva(l.computo + "_Prz"), prezzi);
    }
    {
        // A bill file read damaged is not saved over, but may be saved under another name.
        LavoroSalvato l("Troncato_Vlm");
        QStringList troncato = RigheComputoSalvato();
        // Drops the closing row. The load still succeeds, but reports the file as incomplete.
        troncato.removeLast();
        ScriveFileProva(l.computo, troncato);
        QStringList messaggi;
        DatiFoglio f;
        ASSERT_TRUE(CaricaComputo(f, 1, l.computo, messaggi));
        ASSERT_FALSE(messaggi.isEmpty());
        EXPECT_TRUE(messaggi.first().contains("incompleto"));
        QString errore;
        EXPECT_FALSE(SalvaComputo(f, 1, l.computo, &errore));
        EXPECT_TRUE(errore.contains("Salvare il computo con altro nome"));
        EXPECT_EQ(LeggeByteProva(l.computo), Byte(troncato));
        EXPECT_TRUE(SalvaComputo(f, 1, l.cartella + "/Progetto02", &errore));
        // The copy under the new name equals the full bill, closing row included, so the save
        // writes that row itself.
        EXPECT_EQ(LeggeByteProva(l.cartella + "/Progetto02"), Byte(RigheComputoSalvato()));
    }
    {
        // The bill cannot be written: its companion is put back as it was.
        LavoroSalvato l("Scrittura_Vlm");
        const QString altro = l.cartella + "/Progetto03";
        // A folder takes the bill's name, so no file can be written there, while the companion's
        // path beside it stays writable.
        QDir().mkpath(altro);
        ScriveFileProva(altro + "_Prz", {"vecchio"});
        QString errore;
        EXPECT_FALSE(SalvaComputo(l.foglio, 1, altro, &errore));
        EXPECT_TRUE(errore.startsWith("Il computo «")) << errore.toStdString();
        EXPECT_EQ(LeggeByteProva(altro + "_Prz"), Byte({"vecchio"}));
    }
}

TEST(Salvataggio, SalvarigoEAggiungeRighi)
{
    LavoroSalvato l("Righi_Vlm");
    l.foglio.CapitoloAttivo = 1;
    // Row 2 of chapter 1 is the "Scavo" measurement.
    l.foglio.RgAttivo = 2;
    StatiComputo(1).Modificato = 0;
    l.foglio.RigoInModifica = "Scavo";
    Salvarigo(l.foglio, 1, -1);
    // Storing the same text again is not a change.
    EXPECT_EQ(StatiComputo(1).Modificato, 0);
    l.foglio.RigoInModifica = "Scavo a mano   ";
    Salvarigo(l.foglio, 1, -1);
    // The trailing spaces are dropped when the text is stored.
    EXPECT_EQ(l.foglio.Cella(1, 2, 0), "Scavo a mano");
    EXPECT_EQ(StatiComputo(1).Modificato, -1);
    EXPECT_EQ(StatiComputo(1).DaSalvareAuto, -1);

    // Two rows inserted after article 1: article 2's code row moves down by two.
    l.foglio.ArticoloAttivo = 1;
    // The calls work as a pair around the insertion: 0 before it, 1 after it. The second call
    // replaces the 1 with the count of rows added, here 2.
    int n = 0;
    AggiungeRighi(l.foglio, 1, n);
    l.foglio.righi.lstQ[1].insert(3, RigoFoglio::Vuoto());
    l.foglio.righi.lstQ[1].insert(3, RigoFoglio::Vuoto());
    n = 1;
    AggiungeRighi(l.foglio, 1, n);
    EXPECT_EQ(n, 2);
    // The first argument is the item number, not the table row: item 2 is B.1, whose code row goes
    // from 3 to 5. Item 3 is in chapter 2 and keeps its 1.
    EXPECT_EQ(LeggeCellaComputo(2, "ic"), "5");
    EXPECT_EQ(LeggeCellaComputo(3, "ic"), "1");
    EXPECT_EQ(VerificaIndiciArticoli(l.foglio, 1), EsitoIndici::Coerenti);
    // Here 2 is a table row, so this is item 3. Its code row is really at 1, and chapter 2 has no
    // row 9; the check must notice and also flag the bill as damaged.
    TabellaVociSlot(1).ImpostaCella(2, ColRigoCodice, "9");
    EXPECT_EQ(VerificaIndiciArticoli(l.foglio, 1), EsitoIndici::Incoerenti);
    EXPECT_TRUE(l.foglio.FileComputoDanneggiato);
}
