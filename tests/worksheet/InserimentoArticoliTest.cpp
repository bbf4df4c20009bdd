// Articles put into a chapter: rows, item records, numbering and references after them.

#include "MotoreProva.h"
#include "SupportoComputo.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/ricerca/ListaArticoli.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/operazioni/InserimentoArticoli.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// A price list in memory: "tariffa|codice" → unit, price, long text, incidences.
struct ListinoProva {
    QMap<QString, DatiArticolo> articoli;
    QStringList chieste;

    // The default incidences are two fields of six characters run together, 012.50 and 003.00. The
    // default long text has a line break, so each insertion also passes through the conversion of
    // breaks.
    void Aggiunge(const QString& tariffa, const QString& codice, const QString& um, const QString& prezzo,
                  const QString& testo = QStringLiteral("Testo\r\nsu due righe"),
                  const QString& incidenze = QStringLiteral("012.50003.00"))
    {
        DatiArticolo d;
        d.unita = um;
        d.prezzo = prezzo;
        d.esteso = testo;
        d.incidenze = incidenze;
        articoli.insert(tariffa + QLatin1Char('|') + codice, d);
    }
    OpzioniInserimento Opzioni()
    {
        OpzioniInserimento o;
        // The options keep a pointer to this list, which must therefore outlive them. A key that
        // is not there gives an empty DatiArticolo, and that is how an unknown article is
        // recognised.
        o.preleva = [this](const QString& t, const QString& c) {
            chieste << t + QLatin1Char('|') + c;
            return articoli.value(t + QLatin1Char('|') + c);
        };
        return o;
    }
};

// Chapter 1: articles 1 to 3 (one row each), chapter 2: article 4 whose row copies the
// quantity of article 3 and article 5 whose row copies article 4.
ComputoProva ComputoDueCapitoli()
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({QStringLiteral("A.1")});
    p.Misura("", "1");
    p.Articolo({QStringLiteral("A.2")});
    p.Misura("", "2");
    p.Articolo({QStringLiteral("A.3")});
    p.Misura("", "3");
    p.Capitolo("Due");
    p.Articolo({QStringLiteral("B.1")});
    // The first argument is the number of the article referred to. Since articles are numbered
    // through the whole bill, an insertion in chapter 1 has to change these numbers in chapter 2.
    p.Riferimento(3, 1, QStringLiteral("3.00"));
    p.Articolo({QStringLiteral("B.2")});
    p.Riferimento(4, 2, QStringLiteral("3.00"));
    p.Chiude();
    return p;
}

// Each code row of chapter k shows the number of its item and the item points back at it.
void VerificaNumerazione(ComputoProva& p, int k)
{
    const GrigliaCapitolo& g = p.Righi(k);
    for (int r = 1; r < g.size(); ++r) {
        if (g.at(r).Tipo() != TipoRigo::Codice)
            continue;
        const int n = ValIntero(g.at(r).Testo(0));
        // Stops the helper before item 0 is looked up in the table; the test that called it goes
        // on.
        ASSERT_GT(n, 0) << "chapter " << k << " row " << r;
        EXPECT_EQ(p.voci.Cella(n, ColRigoCodice).toInt(), r) << "item " << n;
        EXPECT_EQ(p.voci.Cella(n, ColCapitolo).toInt(), k) << "item " << n;
        EXPECT_EQ(TrimSpazi(p.voci.Cella(n, ColNumero)).toInt(), n);
    }
}

// Number of the article that a reference row points to, taken from the record kept in its column
// 0. The tests use it to see whether renumbering also reached the references.
int RiferitoDa(ComputoProva& p, int k, int r)
{
    QString record = p.Rigo(k, r).Testo(0);
    return ValIntero(CampoRigoRiferimento(record, QStringLiteral("n"), QString(Segno::Paragrafo)));
}

} // namespace

TEST(InserimentoArticoli, TreArticoliTraDueEsistenti)
{
    ComputoProva p = ComputoDueCapitoli();
    ListinoProva l;
    for (const char* c : {"N.1", "N.2", "N.3"})
        l.Aggiunge(QStringLiteral("Listino"), QLatin1String(c), QStringLiteral("m2"), QStringLiteral("10.00"));
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    // Gives the old articles their amounts before the insertion, so the checks at the end can tell
    // whether they were kept.
    m.RicalcolaSub(0, false);

    ListaArticoliCapitolo lista;
    lista.Carica(p.voci, 1, 0, p.Rigo(1, 3).Testo(0)); // the worksheet on article 2's code row
    ASSERT_EQ(lista.Selezionata(), 1);
    // New rows go in before the selected article and keep the order in which they are added, so
    // N.1, N.2 and N.3 end up between A.1 and A.2.
    for (const char* c : {"N.1", "N.2", "N.3"})
        lista.AggiungeRiga(IntestazioneArticolo(QLatin1String(c), QStringLiteral("m2"), QStringLiteral("10.00")),
                           QStringLiteral("Listino"));
    p.foglio.CapitoloAttivo = 1;
    EXPECT_EQ(InseriscePrezzi(m, lista.Righe(), l.Opzioni()), 3);

    EXPECT_EQ(p.Codici(), QStringList({"A.1", "N.1", "N.2", "N.3", "A.2", "A.3", "B.1", "B.2"}));
    VerificaNumerazione(p, 1);
    VerificaNumerazione(p, 2);
    // Last item of each chapter: three more in chapter 1 make 6, and chapter 2 moves from 5 to 8
    // without gaining any.
    EXPECT_EQ(p.foglio.UltimoArticoloCapitolo, QList<int>({0, 6, 8}));
    // Each new article: its code row and an empty row, before article 2 (now 5).
    EXPECT_EQ(p.Rigo(1, 3).Testo(0), QStringLiteral("2    ") + QString(25, ' ') + T::OE);
    EXPECT_EQ(p.Rigo(1, 3).Testo(1), T::F);
    EXPECT_TRUE(TrimSpazi(p.Rigo(1, 4).Testo(0)).isEmpty());
    // A.1 takes rows 1 and 2, the three new articles two rows each up to row 8, so A.2 now starts
    // at row 9 as article 5.
    EXPECT_EQ(ValIntero(p.Rigo(1, 9).Testo(0)), 5);
    // References to later articles follow them: 3 → 6, 4 → 7.
    EXPECT_EQ(RiferitoDa(p, 2, 2), 6);
    EXPECT_EQ(RiferitoDa(p, 2, 4), 7);
    // The record of a new item.
    EXPECT_EQ(p.Voce(2, ColTariffa), "Listino");
    EXPECT_EQ(p.Voce(2, ColUnita), "m2");
    EXPECT_EQ(p.Voce(2, ColPrezzoTariffa), "10.00");
    EXPECT_EQ(p.Voce(2, ColPrezzo), "10.00");
    // An item is one line of text with tabs between cells, so the carriage return and line feed of
    // the long text are each replaced by character 4.
    EXPECT_EQ(p.Voce(2, ColTesto), QStringLiteral("Testo") + QChar(4) + QChar(4) + QStringLiteral("su due righe"));
    // Split from 012.50003.00, with the leading zeros dropped.
    EXPECT_EQ(p.Voce(2, ColManodoperaTariffa), "12.50");
    EXPECT_EQ(p.Voce(2, ColSicurezzaTariffa), "3.00");
    // The key is tariff, code and a separator; what follows the separator is the reference
    // article, absent here because the unit is no percentage.
    EXPECT_EQ(p.Voce(2, ColChiave), QStringLiteral("ListinoN.1") + T::C2);
    // Quantities unchanged: the old articles keep their amounts, the new ones are 0.
    EXPECT_EQ(p.Voce(5, ColArticolo), "A.2");
    // A.2 is now item 5 and still has its quantity of 2: its record moved along with its number.
    EXPECT_EQ(NumeroCella(p.voci.VistaCella(5, ColQuantita)), 2);
    EXPECT_EQ(NumeroCella(p.voci.VistaCella(2, ColImporto)), 0);
}

TEST(InserimentoArticoli, AllaFineDelCapitolo)
{
    // Chapter 1 ends with a code row (article 3 has no rows yet).
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({QStringLiteral("A.1")});
    p.Misura("", "1");
    p.Articolo({QStringLiteral("A.2")});
    p.Capitolo("Due");
    p.Articolo({QStringLiteral("B.1")});
    p.Chiude();
    ListinoProva l;
    l.Aggiunge("L", "N.1", "m", "2.00");
    l.Aggiunge("L", "N.2", "m", "3.00");
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    ListaArticoliCapitolo lista;
    // With no cell text to start from, the list selects the empty row after the last article, so
    // what is added goes to the end of the chapter.
    lista.Carica(p.voci, 1, 0, QString());
    ASSERT_EQ(lista.Selezionata(), 2); // the empty last row
    lista.AggiungeRiga(IntestazioneArticolo("N.1", "m", "2.00"), "L");
    lista.AggiungeRiga(IntestazioneArticolo("N.2", "m", "3.00"), "L");
    p.foglio.CapitoloAttivo = 1;
    ASSERT_EQ(InseriscePrezzi(m, lista.Righe(), l.Opzioni()), 2);
    EXPECT_EQ(p.Codici(), QStringList({"A.1", "A.2", "N.1", "N.2", "B.1"}));
    // A.2's code row, then its appended empty row (no second empty row), N.1, N.2.
    const GrigliaCapitolo& g = p.Righi(1);
    QList<TipoRigo> tipi;
    for (const RigoFoglio& r : g)
        tipi << r.Tipo();
    const TipoRigo C = TipoRigo::Codice, M = TipoRigo::MisuraOCommento;
    // The first entry is row 0, which belongs to no article. Then come four pairs of code row and
    // row below; A.2 had no row of its own and gets one before N.1 starts.
    EXPECT_EQ(tipi, QList<TipoRigo>({M, C, M, C, M, C, M, C, M}));
    EXPECT_TRUE(g.last().Testo(0).isEmpty());
    VerificaNumerazione(p, 1);
    VerificaNumerazione(p, 2);
    EXPECT_EQ(ValIntero(p.Rigo(2, 1).Testo(0)), 5);
}

TEST(InserimentoArticoli, CapitoloConSoloIlRigoSegnaposto)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Commento(T::F);
    // Chiude is not called for this bill, so the lists by chapter are set by hand: chapter 1
    // exists and has no items.
    p.foglio.UltimoArticoloCapitolo = {0, 0};
    p.foglio.TotaliCapitolo = {0, 0};
    ListinoProva l;
    l.Aggiunge("L", "N.1", "m", "2.00");
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    ArticoloNuovo a;
    a.tariffa = "L";
    a.codice = "N.1";
    EXPECT_EQ(InserisceArticolo(m, a, 0, l.Opzioni()), 1);
    // Row 0, the code row and a single row below it. The placeholder does not remain as an extra
    // row beside the article's empty one, which would make 4.
    ASSERT_EQ(p.Righi(1).size(), 3);
    EXPECT_EQ(p.Rigo(1, 1).Tipo(), TipoRigo::Codice);
    EXPECT_EQ(p.Voce(1, ColRigoCodice), "1");
}

TEST(InserimentoArticoli, ACorpoEPercentuale)
{
    ComputoProva p = ComputoDueCapitoli();
    ListinoProva l;
    l.Aggiunge("L", "C.1", "Acorpo", "500.00");
    l.Aggiunge("L", "P.1", "%", "10");
    l.Aggiunge("L", "R.1", "m3", "80.00");
    // Program-wide format of quantities; it is why the lump-sum row below reads "1.00".
    FormatoQuantita = QStringLiteral("0.00");
    ContestoCalcolo ctx = ComputoProva::Contesto();
    // Looks up the reference article of a percentage in the same test list. Unit and price are
    // handed back through the arguments, and the result says whether the article was found.
    ctx.prelevaRiferimento = [&l](const QString& t, const QString& c, QString& um, double& prezzo) {
        const DatiArticolo d = l.articoli.value(t + '|' + c);
        um = d.unita;
        prezzo = ValNumero(d.prezzo);
        return d.Trovato();
    };
    MotoreComputo m(p.foglio, p.voci, ctx);
    m.CalcolaTotaliApertura();
    ListaArticoliCapitolo lista;
    lista.Carica(p.voci, 1, 0, QString());
    lista.AggiungeRiga(IntestazioneArticolo("C.1", "Acorpo", "500.00"), "L");
    // A percentage needs a third argument, the heading of the article it is worked on; C.1 above
    // has none.
    lista.AggiungeRiga(IntestazioneArticolo("P.1", "%", "10"), "L", IntestazioneArticolo("R.1", "m3", "80.00"));
    p.foglio.CapitoloAttivo = 1;
    ASSERT_EQ(InseriscePrezzi(m, lista.Righe(), l.Opzioni()), 2);
    ASSERT_EQ(p.Codici(), QStringList({"A.1", "A.2", "A.3", "C.1", "P.1", "B.1", "B.2"}));

    const int ic = p.Voce(4, ColRigoCodice).toInt();
    // A lump-sum article gets its quantity row at once, with quantity 1, so its amount is the full
    // 500 without anything being typed.
    const RigoFoglio& corpo = p.Rigo(1, ic + 1);
    EXPECT_EQ(corpo.Tipo(), TipoRigo::PrezzoCorpo);
    EXPECT_EQ(corpo.Testo(5), "Acorpo");
    EXPECT_EQ(corpo.Testo(7), "1.00");
    EXPECT_EQ(NumeroCella(p.voci.VistaCella(4, ColQuantita)), 1);
    EXPECT_EQ(NumeroCella(p.voci.VistaCella(4, ColImporto)), 500);

    const int icp = p.Voce(5, ColRigoCodice).toInt();
    const RigoFoglio& rif = p.Rigo(1, icp + 1);
    EXPECT_EQ(rif.Tipo(), TipoRigo::ArticoloRiferimento);
    EXPECT_EQ(rif.Testo(0), QStringLiteral("Articolo di riferimento  ") + T::OE + "R.1");
    EXPECT_EQ(p.Voce(5, ColRiferimento), "R.1");
    EXPECT_EQ(p.Voce(5, ColUnitaRiferimento), "m3");
    // The reference code closes the key, so the same percentage worked on two different articles
    // gives two different keys.
    EXPECT_EQ(p.Voce(5, ColChiave), QStringLiteral("LP.1") + T::C2 + "R.1");
    EXPECT_FALSE(p.foglio.ListaRif.isEmpty());
    VerificaNumerazione(p, 1);
    VerificaNumerazione(p, 2);
    // Inserted at the end: the references of chapter 2 stay.
    EXPECT_EQ(RiferitoDa(p, 2, 2), 3);
}

TEST(InserimentoArticoli, CorpiDoperaScriveLImporto)
{
    ComputoProva p = ComputoDueCapitoli();
    ListinoProva l;
    l.Aggiunge(Archivi::CorpiDopera, "CdO.1", "%%", "1000.00/1000.00");
    OpzioniInserimento o = l.Opzioni();
    // Total against which the share is worked out: 1000 of 4000 gives the 25,000% expected in the
    // row's text.
    o.totaleCorpiDopera = 4000;
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    p.foglio.CapitoloAttivo = 2;
    ArticoloNuovo a;
    a.tariffa = Archivi::CorpiDopera;
    a.codice = "CdO.1";
    const int voce = InserisceArticolo(m, a, 0, o);
    // Position 0 puts the article at the end of the active chapter. The bill had five items and
    // chapter 2 is the last, so the new one is number 6.
    ASSERT_EQ(voce, 6);
    const int ic = p.Voce(6, ColRigoCodice).toInt();
    EXPECT_EQ(p.Rigo(2, ic + 1).Testo(0), QStringLiteral("€ 1.000,00 = 25,000% dei Lavori a Corpo (4.000,00)"));
}

TEST(InserimentoArticoli, Diretto)
{
    struct Caso {
        const char* digitato;
        EsitoDiretto esito;
        const char* codice; // inserted code, "" none
    };
    // The code is looked up as typed or recomposed: "ED02 10" gets its point and its zero,
    // becoming ED02.010, and lower case is accepted as well. "ED02 11" has a valid form but no
    // such article, so it counts as not found. Blanks alone are a missing code, with a message of
    // its own.
    const Caso casi[] = {
        {"PI.7", EsitoDiretto::Inserito, "PI.7"},
        {"ZZ.999", EsitoDiretto::NonTrovato, ""},
        {"   ", EsitoDiretto::SenzaCodice, ""},
        // Groups typed with a blank, recomposed by the tariff's code scheme.
        {"ED02 10", EsitoDiretto::Inserito, "ED02.010"},
        {"ed02.10", EsitoDiretto::Inserito, "ED02.010"},
        {"ED02 11", EsitoDiretto::NonTrovato, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        // Tariffs are program-wide, so each case starts from a clean state and a new bill; an
        // insertion in one case cannot help the next.
        AzzeraStatoProgramma();
        TariffeLavoro.Ridimensiona(1);
        TariffeLavoro(1, 1, 1) = QStringLiteral("Listino Valmorena 2024");
        // Row 5 of the tariff table holds the code scheme, without which the typed groups could
        // not be recomposed.
        TariffeLavoro(5, 1, 1) = QStringLiteral("4.|000");
        ComputoProva p = ComputoDueCapitoli();
        ListinoProva l;
        l.Aggiunge("Listino Valmorena 2024", "ED02.010", "Mq", "48.90");
        l.Aggiunge(Archivi::PrezziInterni, "PI.7", "cad", "7.00");
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        m.CalcolaTotaliApertura();
        p.foglio.CapitoloAttivo = 1;
        p.foglio.RgAttivo = 2; // article 1's measurement row
        // Direct insertion takes its code from the active row, so the text is put in column 0 of
        // the row the cursor is on.
        p.Rigo(1, 2).ImpostaCella(0, QString::fromLatin1(c.digitato));
        Messaggi messaggi;
        const RisultatoDiretto r = InserimentoDiretto(m, l.Opzioni(), messaggi);
        EXPECT_EQ(r.esito, c.esito);
        if (c.esito == EsitoDiretto::Inserito) {
            EXPECT_TRUE(messaggi.isEmpty());
            // Before article 2, the article at or below the cursor; the typed cell emptied.
            EXPECT_EQ(p.Codici(), QStringList({"A.1", QLatin1String(c.codice), "A.2", "A.3", "B.1", "B.2"}));
            EXPECT_EQ(r.voce, 2);
            EXPECT_TRUE(p.Rigo(1, 2).Testo(0).isEmpty());
            // One article inserted before article 3 moves the reference from 3 to 4.
            EXPECT_EQ(RiferitoDa(p, 2, 2), 4);
            VerificaNumerazione(p, 1);
            VerificaNumerazione(p, 2);
        } else {
            // A refused insertion gives exactly one message and leaves the bill as it was: five
            // items plus row 0, with the typed text still in its cell.
            ASSERT_EQ(messaggi.size(), 1);
            EXPECT_EQ(messaggi.first().testo,
                      c.esito == EsitoDiretto::NonTrovato ? MessaggiInserimento::NonTrovato()
                                                          : MessaggiInserimento::CodiceMancante);
            EXPECT_EQ(p.voci.Righe(), 6); // nothing changed
            EXPECT_EQ(p.Rigo(1, 2).Testo(0), QLatin1String(c.digitato));
        }
    }
}

TEST(InserimentoArticoli, SchemaDellaTariffa)
{
    AzzeraStatoProgramma();
    // An installed tariff is one line with name, currency and code scheme between tabs.
    ListaTariffeInstallate = QStringList{QStringLiteral("Listino Valmorena 2024\tEuro%\t4.|000"),
                                         QStringLiteral("Altra\tEuro\t2n|000.|000")};
    TariffeLavoro.Ridimensiona(2);
    TariffeLavoro(1, 1, 1) = QStringLiteral("Listino Valmorena 2024");
    TariffeLavoro(1, 2, 1) = QStringLiteral("Altra");
    // This scheme differs from the installed one for the same tariff, so the check on "Altra"
    // tells which source wins. The first tariff is given no scheme in the table and must fall back
    // on the installed list.
    TariffeLavoro(5, 2, 1) = QStringLiteral("00s|000.");
    // The bill's table first; the installed list when the table has none.
    EXPECT_EQ(SchemaDellaTariffa(QStringLiteral("listino valmorena 2024"), 1), QStringLiteral("4.|000"));
    EXPECT_EQ(SchemaDellaTariffa(QStringLiteral("Altra"), 1), QStringLiteral("00s|000."));
    EXPECT_EQ(SchemaDellaTariffa(QStringLiteral("Nessuna"), 1), QString());
    EXPECT_EQ(
        RicomponeCodice(QStringLiteral("ED02 10"), SchemaDellaTariffa(QStringLiteral("Listino Valmorena 2024"), 1)),
        QStringLiteral("ED02.010"));
}

TEST(InserimentoArticoli, IncidenzeDellaVoce)
{
    const struct {
        const char* incidenze;
        const char* mat;
        const char* sit;
    } casi[] = {
        {"012.50003.00", "12.50", "3.00"}, {"000.00000.00", "", ""}, {"100.00000.00", "100.00", ""}, {"", "", ""}};
    for (const auto& c : casi) {
        QString mat, sit;
        IncidenzeVoce(QLatin1String(c.incidenze), mat, sit);
        EXPECT_EQ(mat, QLatin1String(c.mat)) << c.incidenze;
        EXPECT_EQ(sit, QLatin1String(c.sit)) << c.incidenze;
    }
}
