// Items read again from their archives, and the work's corrections carried onto them.

#include "MotoreProva.h"
#include "core/PostiComputo.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/ListaArticoli.h"
#include "worksheet/operazioni/ArticoliCorretti.h"
#include "worksheet/operazioni/InserimentoArticoli.h"
#include "worksheet/file/MessaggiComputo.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Stands in for the price archives: the test fills it with Aggiunge, hands Preleva to the code
// under test, then looks in chieste at which articles were asked for and in what order.
struct ArchivioFinto {
    QMap<QString, DatiArticolo> articoli;
    QStringList chieste;

    void Aggiunge(const QString& tariffa, const QString& codice, const QString& um, const QString& prezzo,
                  const QString& testo = QStringLiteral("Scavo\r\na sezione"))
    {
        DatiArticolo d;
        d.unita = um;
        d.prezzo = prezzo;
        d.esteso = testo;
        // Two fields of six characters, labour then safety: "025.00" is read back as 25.00 and
        // "002.50" as 2.50.
        d.incidenze = QStringLiteral("025.00002.50");
        articoli.insert(tariffa + QLatin1Char('|') + codice, d);
    }
    // The function returned holds a pointer to this object, which must outlive every use of it.
    // Articles added later are still found.
    PrelievoArticolo Preleva()
    {
        return [this](const QString& t, const QString& c) {
            chieste << t + QLatin1Char('|') + c;
            // An unknown key gives a default DatiArticolo; that is how an article missing from the
            // archive looks to the caller.
            return articoli.value(t + QLatin1Char('|') + c);
        };
    }
};

// Chapter 1: A.1 (2 m), A.2 twice (1 and 3 m), A.3 (4 m), an article without price list (5 m).
ComputoProva ComputoConCorretti()
{
    // Items are numbered in this order, so A.2 is items 2 and 4. Amounts before any re-reading:
    // 20, 20, 30, 60 and 5.
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({QStringLiteral("A.1"), QStringLiteral("m"), QStringLiteral("10")});
    p.Misura("", "2");
    p.Articolo({QStringLiteral("A.2"), QStringLiteral("m"), QStringLiteral("20")});
    p.Misura("", "1");
    p.Articolo({QStringLiteral("A.3"), QStringLiteral("m"), QStringLiteral("7.50")});
    p.Misura("", "4");
    p.Articolo({QStringLiteral("A.2"), QStringLiteral("m"), QStringLiteral("20")});
    p.Misura("", "3");
    p.Articolo(
        {QStringLiteral("SenzaCodice"), QStringLiteral("m"), QStringLiteral("1"), QString(), QString(), QString()});
    p.Misura("", "5");
    p.Chiude();
    return p;
}

ContestoCalcolo ConCorretti()
{
    ContestoCalcolo c = ComputoProva::Contesto();
    c.applicaCorretti = true;
    return c;
}

// Fills the shared correction list for one test and empties it on leaving the scope, even after a
// failed ASSERT, so that no correction reaches the next test. Entries go in pairs: the key, price
// list plus code, then the tab-separated fields.
struct ListaCorrettiProva {
    explicit ListaCorrettiProva(const QStringList& righe) { ListaCorretti(1) = righe; }
    ~ListaCorrettiProva() { ListaCorretti(1).clear(); }
};

} // namespace

TEST(RecuperaDatiMancanti, RileggeOgniArticoloEConverteIMancanti)
{
    ComputoProva p = ComputoConCorretti();
    MotoreComputo m(p.foglio, p.voci, ConCorretti());
    // The amounts must be worked out before the re-reading, because the converted article is
    // expected to keep the one it has.
    m.RicalcolaSub(0, false);
    m.NuovoRicalcolo(0);
    ASSERT_EQ(p.voci.Cella(3, ColImporto), "30.00");
    ArchivioFinto a;
    a.Aggiunge("T1", "A.1", "m", "12.00");
    a.Aggiunge("T1", "A.2", "m2", "21.00", "Nuovo testo");
    OpzioniRecupero o;
    o.preleva = a.Preleva();
    Messaggi messaggi;

    EXPECT_EQ(RecuperaDatiMancanti(m, 0, 0, o, messaggi), 1);

    // One read per article, none for the article without price list.
    EXPECT_EQ(a.chieste, QStringList({"T1|A.1", "T1|A.2", "T1|A.3"}));
    // The archive's 12.00 replaces 10, and with 2 m the amount becomes 24.00.
    EXPECT_EQ(p.Voce(1, ColPrezzo), "12.00");
    EXPECT_EQ(p.Voce(1, ColImporto), "24.00");
    EXPECT_EQ(p.Voce(1, ColManodoperaTariffa), "25.00");
    EXPECT_EQ(p.Voce(1, ColSicurezzaTariffa), "2.50");
    // The archive's one line break turns into two AcapoTesto characters in the item.
    EXPECT_EQ(p.Voce(1, ColTesto), QStringLiteral("Scavo") + QString(2, Segno::AcapoTesto) + "a sezione");
    for (int i : {2, 4}) {
        EXPECT_EQ(p.Voce(i, ColUnita), "m2");
        EXPECT_EQ(p.Voce(i, ColPrezzo), "21.00");
        EXPECT_EQ(p.Voce(i, ColTesto), "Nuovo testo");
    }
    // Both uses of A.2 take the new data from one read; here 21.00 by 3 gives 63.00.
    EXPECT_EQ(p.Voce(4, ColImporto), "63.00");

    // The missing article keeps its amount and says where it came from.
    EXPECT_EQ(p.Voce(3, ColArticolo), "SenzaCodice");
    EXPECT_TRUE(p.Voce(3, ColTariffa).isEmpty());
    // The old price moves to the corrected price, so 7.50 by 4 still gives 30.00.
    EXPECT_EQ(p.Voce(3, ColPrezzoCorretto), "7.50");
    EXPECT_EQ(p.Voce(3, ColImporto), "30.00");
    EXPECT_TRUE(p.Voce(3, ColTesto).startsWith("Ex Articolo A.3 di T1. "));
    EXPECT_EQ(p.Voce(3, ColChiave), QString(10, QLatin1Char('z')) + Segno::Separatore2);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi.first().testo, MessaggiComputo::ArticoliNonInArchivio);
    EXPECT_EQ(p.foglio.TotaliCapitolo.value(1), 24 + 21 + 30 + 63 + 5);
}

TEST(RecuperaDatiMancanti, UnSoloArticoloOSostituzioneDiTariffa)
{
    // Left empty on purpose: every article asked for counts as missing.
    ArchivioFinto a;
    OpzioniRecupero o;
    o.preleva = a.Preleva();
    {
        ComputoProva p = ComputoConCorretti();
        MotoreComputo m(p.foglio, p.voci, ConCorretti());
        Messaggi messaggi;
        // A single item converts without a word.
        EXPECT_EQ(RecuperaDatiMancanti(m, 3, 3, o, messaggi), 1);
        // The range 3 to 3 limits the work to A.3; A.1 is just as absent from the archive but
        // stays as it was.
        EXPECT_EQ(p.Voce(3, ColArticolo), "SenzaCodice");
        EXPECT_EQ(p.Voce(1, ColArticolo), "A.1");
        EXPECT_TRUE(messaggi.isEmpty());
    }
    {
        ComputoProva p = ComputoConCorretti();
        MotoreComputo m(p.foglio, p.voci, ConCorretti());
        Messaggi messaggi;
        // When a price list is being replaced, missing articles are not converted: they keep code
        // and price list, and the count is 0.
        o.sostituzioneTariffa = true;
        EXPECT_EQ(RecuperaDatiMancanti(m, 0, 0, o, messaggi), 0);
        EXPECT_EQ(p.Voce(3, ColArticolo), "A.3");
        EXPECT_EQ(p.Voce(3, ColTariffa), "T1");
        EXPECT_TRUE(messaggi.isEmpty());
    }
}

TEST(RecuperaDatiMancanti, LeCorrezioniDelLavoroRestano)
{
    ComputoProva p = ComputoConCorretti();
    // In the second string the fields checked below are the new price code (Np001) and the
    // corrected price (18.00). The list must be in place before the recalculation that applies it.
    const ListaCorrettiProva corretti(
        {QStringLiteral("T1A.2") + Segno::Separatore2, "A.2\tNp001\tm\t18.00\t\tT1\t\t30.00\t\tridotto\t"});
    MotoreComputo m(p.foglio, p.voci, ConCorretti());
    m.RicalcolaSub(0, false);
    m.NuovoRicalcolo(0);
    ArchivioFinto a;
    a.Aggiunge("T1", "A.1", "m", "10.00");
    a.Aggiunge("T1", "A.2", "m", "21.00");
    a.Aggiunge("T1", "A.3", "m", "7.50");
    OpzioniRecupero o;
    o.preleva = a.Preleva();
    Messaggi messaggi;
    EXPECT_EQ(RecuperaDatiMancanti(m, 0, 0, o, messaggi), 0);
    for (int i : {2, 4}) {
        // The price just read is kept beside the correction, with an asterisk showing that the
        // article is corrected; the adopted price stays 18.00, so item 4 is worth 18.00 by 3, or
        // 54.00.
        EXPECT_EQ(p.Voce(i, ColPrezzoTariffa), "*21.00");
        EXPECT_EQ(p.Voce(i, ColPrezzoCorretto), "18.00");
        EXPECT_EQ(p.Voce(i, ColNuovoPrezzo), "Np001");
        EXPECT_EQ(p.Voce(i, ColPrezzo), "18.00");
    }
    EXPECT_EQ(p.Voce(4, ColImporto), "54.00");
    EXPECT_TRUE(messaggi.isEmpty());
}

TEST(ArticoliCorretti, UnArticoloInseritoPortaLeCorrezioniEIlRicalcoloLeTiene)
{
    ComputoProva p = ComputoConCorretti();
    const ListaCorrettiProva corretti(
        {QStringLiteral("T1N.1") + Segno::Separatore2, "N.1\tNp002\tm\t15.00\t\tT1\t\t30.00\t00.00\tridotto\t"});
    MotoreComputo m(p.foglio, p.voci, ConCorretti());
    m.RicalcolaSub(0, false);
    m.NuovoRicalcolo(0);
    ArchivioFinto a;
    a.Aggiunge("T1", "N.1", "m", "11.00");
    OpzioniInserimento o;
    o.preleva = a.Preleva();
    // InserisceArticolo is not given a chapter, so the active one is set first.
    p.foglio.CapitoloAttivo = 1;
    // Only price list and code are filled in; the price comes from the archive through o.preleva,
    // and the corrections from the list.
    ArticoloNuovo nuovo;
    nuovo.tariffa = QStringLiteral("T1");
    nuovo.codice = QStringLiteral("N.1");
    const int voce = InserisceArticolo(m, nuovo, 0, o);
    ASSERT_GT(voce, 0);
    EXPECT_EQ(p.Voce(voce, ColPrezzoTariffa), "*11.00");
    EXPECT_EQ(p.Voce(voce, ColPrezzoCorretto), "15.00");
    EXPECT_EQ(p.Voce(voce, ColPrezzo), "15.00");
    EXPECT_EQ(p.Voce(voce, ColManodopera), "30.00");
    // A safety share of "00.00" in the entry leaves the cell empty, while the labour share 30.00
    // is copied.
    EXPECT_TRUE(p.Voce(voce, ColSicurezza).isEmpty());
    EXPECT_EQ(p.Voce(voce, ColTestoRidotto), "ridotto");
    // A second pass over an item already corrected must give the same price, not fall back to
    // 11.00.
    m.NuovoRicalcolo(0);
    EXPECT_EQ(p.Voce(voce, ColPrezzo), "15.00");

    // The entry gone, the recalculation takes the correction off.
    ListaCorretti(1).clear();
    m.NuovoRicalcolo(0);
    EXPECT_TRUE(p.Voce(voce, ColPrezzoCorretto).isEmpty());
    EXPECT_TRUE(p.Voce(voce, ColManodopera).isEmpty());
    // Without the correction the adopted price is the archive's 11.00 again.
    EXPECT_EQ(p.Voce(voce, ColPrezzo), "11.00");
}

TEST(ArticoliCorretti, SoloPrezziEChiaveNonTrovata)
{
    ComputoProva p = ComputoConCorretti();
    const ListaCorrettiProva corretti({QStringLiteral("T1A.1") + Segno::Separatore2, "A.1\t\tm\t\t9.00\tT1\t\t\t\t\t"});
    MotoreComputo m(p.foglio, p.voci, ConCorretti());
    // The contract price alone does not change the adopted price outside a variant.
    EsitoCorretti e = ArticoliCorretti(m, p.voci, 0, ModoCorretti::SoloPrezzi, QStringLiteral("T1A.1"));
    // Item 0 with an explicit key only looks the entry up: it is found, but its contract price
    // 9.00 is not returned as the adopted price.
    EXPECT_TRUE(e.trovato);
    EXPECT_DOUBLE_EQ(e.prezzo, 0);
    // Without a key the entry is found from the item itself, and the price returned is the item's
    // own 10.
    e = ArticoliCorretti(m, p.voci, 1, ModoCorretti::SoloPrezzi);
    EXPECT_TRUE(e.trovato);
    EXPECT_DOUBLE_EQ(e.prezzo, 10);
    EXPECT_EQ(p.Voce(1, ColPrezzoTariffa), "*10");
    EXPECT_EQ(p.Voce(1, ColPrezzoContratto), "9.00");
    // An article the list does not hold, in a pasted block, is left as it is.
    p.voci.ImpostaCella(2, ColPrezzoCorretto, QStringLiteral("19"));
    EXPECT_FALSE(ArticoliCorretti(m, p.voci, 2, ModoCorretti::Blocco).trovato);
    // The recalculation in the test before takes off a correction that has no entry; Blocco mode
    // keeps it.
    EXPECT_EQ(p.Voce(2, ColPrezzoCorretto), "19");
}

TEST(RicostruisceListaRif, OrdinataERiletta)
{
    ArchivioFinto a;
    a.Aggiunge("T1", "B.2", "m3", "40.00");
    a.Aggiunge("T1", "a.1", "kg", "2.00");
    // Two strings per article: code and price list, then unit and price. Sorting has to move each
    // pair as a whole.
    QStringList lista{"B.2\tT1", "m3\t30.00", "C.9\tT1", "m\t5.00", "a.1\tT1", "kg\t1.00"};
    RicostruisceListaRif(lista, a.Preleva());
    // C.9 is not in the archive and drops out, the others take the archive's prices, and a.1 comes
    // before B.2 because case does not count in the order.
    EXPECT_EQ(lista, QStringList({"a.1\tT1", "kg\t2.00", "B.2\tT1", "m3\t40.00"}));
}
