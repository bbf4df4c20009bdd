// Blocks of rows: widening, the checks before a deletion or a paste, the buffer and its file,
// deletion and paste with their renumbering, and the blocks kept for recovery.

#include "MotoreProva.h"
#include "SupportoComputo.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "worksheet/operazioni/BlocchiEliminati.h"
#include "worksheet/operazioni/BloccoRighi.h"
#include "worksheet/file/BufferBlocco.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/operazioni/GeometriaFoglio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace T;

namespace {

const QString Qui = QStringLiteral("/lavori/Uno_Vlm/Progetto01");

// Chapter 1: articles 1 … 6, article i measuring i (one row each); chapter 2: article 7
// whose row copies the quantity of article 6, and article 8 measuring 10.
ComputoProva SeiArticoli()
{
    ComputoProva p;
    p.Capitolo("Uno");
    for (int i = 1; i <= 6; ++i) {
        p.Articolo({QStringLiteral("A.%1").arg(i)});
        p.Misura("", QString::number(i));
    }
    p.Capitolo("Due");
    p.Articolo({QStringLiteral("B.1")});
    p.Riferimento(6, 1, QStringLiteral("6.00"));
    p.Articolo({QStringLiteral("B.2")});
    p.Misura("", "10");
    p.Chiude();
    return p;
}

struct Banco {
    ComputoProva p;
    MotoreComputo m;
    explicit Banco(ComputoProva computo)
        : p(std::move(computo))
        , m(p.foglio, p.voci, ComputoProva::Contesto())
    {
        // Quantities from the rows, then prices and amounts of every item.
        m.RicalcolaSub(0, false);
        m.NuovoRicalcolo(0);
    }
};

int Riferito(const RigoFoglio& r)
{
    return ValIntero(CampoRiferimento(r.Testo(0), 'n').toString());
}

// Every code row of the bill shows its item's number and its item points back at it; the
// last item of each chapter is where the rows say.
void VerificaNumeri(ComputoProva& p)
{
    int numero = 0;
    for (int k = 1; k <= p.foglio.righi.nSub(); ++k) {
        const GrigliaCapitolo& g = p.Righi(k);
        for (int r = 1; r < g.size(); ++r) {
            if (g.at(r).Tipo() != TipoRigo::Codice)
                continue;
            ++numero;
            ASSERT_EQ(ValIntero(g.at(r).Testo(0)), numero) << "chapter " << k << " row " << r;
            EXPECT_EQ(p.voci.Cella(numero, ColRigoCodice).toInt(), r) << "item " << numero;
            EXPECT_EQ(p.voci.Cella(numero, ColCapitolo).toInt(), k) << "item " << numero;
            EXPECT_EQ(TrimSpazi(p.voci.Cella(numero, ColNumero)).toInt(), numero);
        }
        EXPECT_EQ(p.foglio.UltimoArticoloCapitolo.value(k), numero) << "chapter " << k;
    }
    EXPECT_EQ(p.voci.Righe() - 1, numero);
}

double Totale(const ComputoProva& p)
{
    double t = 0;
    for (int i = 1; i < p.voci.Righe(); ++i)
        t += NumeroCella(p.voci.VistaCella(i, ColImporto));
    return t;
}

TabellaVoci Buffer(const QStringList& righe)
{
    TabellaVoci t;
    for (const QString& r : righe)
        t.AggiungeRiga(r);
    return t;
}

// ---- Widening

TEST(BloccoRighi, AllargamentoSuMedieERighiSatellite)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({QStringLiteral("A.1"), QStringLiteral("Acorpo")});      // 1
    p.PrezzoCorpo();                                                    // 2
    p.Articolo({QStringLiteral("A.2")});                                // 3
    p.Commento(QStringLiteral("SviL.di") + OE + QStringLiteral("2+3")); // 4 averages, first line
    p.Commento(QStringLiteral("Bmed.di") + OE + QStringLiteral("1+2")); // 5
    p.Misura("", "5", "1,5");                                           // 6 the block's last line
    p.Rigo(1, 4).ImpostaCella(1, QString());
    p.Rigo(1, 5).ImpostaCella(1, QString());
    p.Rigo(1, 6).ImpostaCella(0, QString(7, ' ') + OE);
    p.Misura("", "1"); // 7
    p.Chiude();
    const GrigliaCapitolo& g = p.Righi(1);
    ASSERT_TRUE(RigoInternoMedie(g.at(4)));
    ASSERT_FALSE(RigoInternoMedie(g.at(6)));

    struct Caso {
        int inizio, fine, attesoInizio, attesoFine;
        bool esteso;
    } casi[] = {
        {4, 4, 4, 6, true},                       // the first line of an averages block takes the whole block
        {6, 6, 4, 6, true},                       // its last line too
        {5, 7, 4, 7, true},  {7, 7, 7, 7, false}, // a plain row stays alone
        {1, 1, 1, 2, true},                       // a lump-sum code row keeps its price row
        {2, 2, 1, 2, true},                       // a block starting on the price row takes the code row
        {3, 3, 3, 3, false},
    };
    for (const Caso& c : casi) {
        int inizio = c.inizio, fine = c.fine;
        EXPECT_EQ(EstendeBlocco(g, inizio, fine, false), c.esteso) << c.inizio << "-" << c.fine;
        EXPECT_EQ(inizio, c.attesoInizio) << c.inizio << "-" << c.fine;
        EXPECT_EQ(fine, c.attesoFine) << c.inizio << "-" << c.fine;
    }
}

// ---- Checks

TEST(BloccoRighi, EliminazioneRifiutataSenzaPrezzo)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Commento("premessa");                                        // 1
    p.Articolo({QStringLiteral("A.1")});                           // 2
    p.Misura("", "2");                                             // 3
    p.Articolo({QStringLiteral("C.1"), QStringLiteral("Acorpo")}); // 4
    p.PrezzoCorpo();                                               // 5
    p.Articolo({QStringLiteral("A.2")});                           // 6
    p.Misura("", "3");                                             // 7
    p.Chiude();
    Banco t(std::move(p));
    // The first article's code row alone: its measured row would be left without a price.
    EXPECT_EQ(ControllaEliminazioneBlocco(t.m, 1, 2, 2, false), MessaggiBlocchi::EliminaSenzaPrezzo);
    // The code row with its row, or a comment above, may go.
    EXPECT_EQ(ControllaEliminazioneBlocco(t.m, 1, 2, 3, false), QString());
    EXPECT_EQ(ControllaEliminazioneBlocco(t.m, 1, 1, 1, false), QString());
    // Article A.2's code row: its measured row would fall under the lump-sum article.
    EXPECT_EQ(ControllaEliminazioneBlocco(t.m, 1, 6, 6, false), MessaggiBlocchi::EliminaACorpo);
    // In a statement's lump-sum chapter nothing is refused here.
    EXPECT_EQ(ControllaEliminazioneBlocco(t.m, 1, 2, 2, true), QString());
}

TEST(BloccoRighi, PosizioneDellIncolla)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Commento("premessa");                                             // 1
    p.Articolo({QStringLiteral("A.1")});                                // 2
    p.Misura("", "2");                                                  // 3
    p.Misura("", "3");                                                  // 4
    p.Articolo({QStringLiteral("C.1"), QStringLiteral("Acorpo")});      // 5
    p.PrezzoCorpo();                                                    // 6
    p.Articolo({QStringLiteral("A.2")});                                // 7
    p.Commento(QStringLiteral("SviL.di") + OE + QStringLiteral("2+3")); // 8
    p.Misura("", "5");                                                  // 9
    p.Rigo(1, 8).ImpostaCella(1, QString());
    p.Rigo(1, 9).ImpostaCella(0, QString(7, ' ') + OE);
    p.Chiude();
    Banco t(std::move(p));
    const TabellaVoci misure = Buffer({Celle({"", "misura", F, "", "4", "", "", "=", "4"})});
    const TabellaVoci commento = Buffer({Celle({"", "solo testo", F})});
    const TabellaVoci articolo = Buffer({t.m.voci.TestoRiga(1), Celle({"", "misura", F, "", "4", "", "", "=", "4"})});

    struct Caso {
        const char* nome;
        int rigo;
        const TabellaVoci& buffer;
        QString rifiuto;
        int rigoAtteso;
    } casi[] = {
        {"measured rows above the first article", 1, misure, MessaggiBlocchi::IncollaSenzaPrezzo, 1},
        {"measured rows on the first code row", 2, misure, MessaggiBlocchi::IncollaSenzaPrezzo, 2},
        {"a comment above the first article", 1, commento, QString(), 1},
        {"measured rows inside an article", 4, misure, QString(), 4},
        {"articles inside an article go to the next code row", 3, articolo, QString(), 5},
        {"measured rows under a lump-sum article", 7, misure, MessaggiBlocchi::IncollaACorpo, 7},
        {"below the lump-sum price row", 6, commento, QString(), 7},
        {"inside an averages block", 9, commento, MessaggiBlocchi::IncollaMedie, 9},
    };
    for (const Caso& c : casi) {
        int rigo = c.rigo;
        EXPECT_EQ(ControllaIncollaBlocco(t.m, 1, rigo, c.buffer), c.rifiuto) << c.nome;
        if (c.rifiuto.isEmpty()) {
            EXPECT_EQ(rigo, c.rigoAtteso) << c.nome;
        }
    }
}

// ---- Buffer

TEST(BloccoRighi, SegniDeiRiferimentiNelBuffer)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({QStringLiteral("A.1")});         // 1 (row 1)
    p.Misura("", "1");                           // 2
    p.Articolo({QStringLiteral("A.2")});         // 2 (row 3)
    p.Riferimento(1, 1, QStringLiteral("1.00")); // 4 outside the block
    p.Articolo({QStringLiteral("A.3")});         // 3 (row 5)
    p.Riferimento(2, 1, QStringLiteral("0.00")); // 6 inside the block
    p.Capitolo("Due");
    p.Articolo({QStringLiteral("B.1")});
    p.Misura("", "1");
    p.Chiude();
    Banco t(std::move(p));
    // A row copying article 4, of chapter 2 (put after the recalculation, which would refuse it).
    t.p.Righi(1).insert(7, RigoFoglio::DaCelle(RecordRiferimento(4, 2, QStringLiteral("1.00")), F));
    const QStringList righe = RighiBloccoAppunti(t.m, 1, 3, 7, Qui);
    ASSERT_EQ(righe.size(), 5);
    const auto cella = [&](int i, int c) { return righe.at(i).split('\t').value(c); };
    EXPECT_EQ(righe.at(0).split('\t').size(), NumeroColonneVoci);
    EXPECT_EQ(cella(0, ColArticolo), "A.2");
    EXPECT_EQ(cella(0, ColNota), Qui);
    EXPECT_EQ(cella(1, 0), "");
    EXPECT_TRUE(cella(1, 1).startsWith('*')) << qPrintable(cella(1, 1)); // article 1 is not in the block
    EXPECT_TRUE(cella(3, 1).startsWith('s')) << qPrintable(cella(3, 1));
    EXPECT_TRUE(cella(4, 1).startsWith('q')) << qPrintable(cella(4, 1));
    EXPECT_EQ(cella(3, 2), F);

    // The rows kept for recovery: every reference marked "q", the chapter named.
    int articoli = 0;
    const BloccoEliminato b = MemorizzaBlocco(t.m, 1, 3, 7, Qui, articoli);
    EXPECT_EQ(articoli, 2);
    EXPECT_EQ(b.titolo, "Uno - 010101");
    ASSERT_EQ(b.righe.size(), 5);
    EXPECT_TRUE(b.righe.at(1).split('\t').value(1).startsWith('q'));
    EXPECT_TRUE(b.righe.at(3).split('\t').value(1).startsWith('q'));
}

TEST(BloccoRighi, FileDelBloccoNelleDueFormeEDanneggiato)
{
    QDir().mkpath(QFileInfo(PercorsoFileBlocco()).absolutePath());
    TabellaVoci buffer;
    buffer.AggiungeRiga(QStringLiteral("   5\t\tA.1\t10\t1"));
    buffer.AggiungeRiga(Celle({"", "misura con Ø", F, "2", "3", "", "", "=", "6"}));
    Messaggi messaggi;
    ASSERT_TRUE(ScriveFileBlocco(buffer, messaggi));
    QByteArray byte;
    ASSERT_TRUE(LeggeFileByte(PercorsoFileBlocco(), byte));
    // One line per row, 24 cells each, cp1252 and CR LF.
    const QList<QByteArray> linee = byte.split('\n');
    ASSERT_EQ(linee.size(), 3);
    EXPECT_TRUE(linee.at(0).endsWith('\r'));
    EXPECT_EQ(linee.at(0).count('\t'), NumeroColonneVoci - 1);
    EXPECT_TRUE(byte.contains("con \xD8"));

    TabellaVoci letto;
    ASSERT_EQ(LeggeFileBlocco(letto, messaggi), LetturaBlocco::Letto);
    ASSERT_EQ(letto.Righe(), 3);
    EXPECT_EQ(letto.Cella(1, ColArticolo), "A.1");
    EXPECT_EQ(letto.Cella(2, 1), "misura con Ø");
    EXPECT_EQ(letto.Cella(2, 8), "6");

    // The shorter form of older runs: an empty cell 0 and the eight cells of the row.
    ASSERT_TRUE(ScriveFileTesto(PercorsoFileBlocco(), Righe({Celle({"", "vecchio", F, "", "1", "", "", "=", "1"})})));
    ASSERT_EQ(LeggeFileBlocco(letto, messaggi), LetturaBlocco::Letto);
    ASSERT_EQ(letto.Righe(), 2);
    EXPECT_EQ(letto.Cella(1, 1), "vecchio");
    EXPECT_TRUE(messaggi.isEmpty());

    // A damaged file leaves the buffer as it was and says which line.
    for (const QString& guasto : {QStringLiteral("testo senza celle"), QStringLiteral("x\ty\tz\t\t\t\t\t\t")}) {
        ASSERT_TRUE(ScriveFileTesto(PercorsoFileBlocco(), Righe({Celle({"", "buono", F}) + "\t", guasto})));
        Messaggi m;
        EXPECT_EQ(LeggeFileBlocco(letto, m), LetturaBlocco::Danneggiato) << qPrintable(guasto);
        EXPECT_EQ(letto.Cella(1, 1), "vecchio");
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m.at(0).testo.contains("rigo 2")) << qPrintable(m.at(0).testo);
    }
    QFile::remove(PercorsoFileBlocco());
    EXPECT_EQ(LeggeFileBlocco(letto, messaggi), LetturaBlocco::Mancante);
}

// ---- Paste

TEST(BloccoRighi, DueArticoliIncollatiTraIlQuintoEIlSesto)
{
    Banco t(SeiArticoli());
    ComputoProva& p = t.p;
    const double prima = Totale(p);
    TabellaVoci buffer;
    ScriveBloccoAppunti(t.m, 1, 3, 6, Qui, buffer); // articles 2 and 3 with their rows
    const QString copia = buffer.TestoRiga(1) + buffer.TestoRiga(2);
    ASSERT_EQ(p.Rigo(1, 11).Tipo(), TipoRigo::Codice); // article 6

    const EsitoIncollaBlocco e = IncollaBlocco(t.m, 1, 11, buffer, Qui);
    ASSERT_TRUE(e.rifiuto.isEmpty()) << qPrintable(e.rifiuto);
    EXPECT_EQ(e.articoli, 2);
    EXPECT_EQ(e.rigo, 11);
    EXPECT_EQ(p.Codici(), QStringList({"A.1", "A.2", "A.3", "A.4", "A.5", "A.2", "A.3", "A.6", "B.1", "B.2"}));
    VerificaNumeri(p);
    EXPECT_EQ(ValIntero(p.Rigo(1, 11).Testo(0)), 6);
    EXPECT_EQ(ValIntero(p.Rigo(1, 13).Testo(0)), 7);
    // The reference to the former article 6 now names 8, and still copies its quantity.
    EXPECT_EQ(Riferito(p.Rigo(2, 2)), 8);
    EXPECT_EQ(NumeroCella(p.voci.VistaCella(9, ColQuantita)), 6);
    // The pasted articles bring their quantities; the total grows by them (2 + 3 at 10).
    EXPECT_EQ(NumeroCella(p.voci.VistaCella(6, ColQuantita)), 2);
    EXPECT_EQ(NumeroCella(p.voci.VistaCella(7, ColQuantita)), 3);
    EXPECT_NEAR(Totale(p), prima + 50, 1e-9);
    EXPECT_NEAR(p.foglio.TotaliCapitolo.at(1) + p.foglio.TotaliCapitolo.at(2), Totale(p), 1e-9);
    EXPECT_NEAR(ImportiComputo(1), Totale(p), 1e-9);
    EXPECT_TRUE(p.voci.Cella(6, ColNota).isEmpty());
    // The buffer stays as the user copied it: it can be pasted again.
    EXPECT_EQ(buffer.TestoRiga(1) + buffer.TestoRiga(2), copia);
}

TEST(BloccoRighi, RiferimentiDelBloccoIncollato)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({QStringLiteral("A.1")}); // 1
    p.Misura("", "1");
    p.Capitolo("Due");
    p.Articolo({QStringLiteral("B.1")}); // 2
    p.Misura("", "7");
    p.Capitolo("Tre");
    p.Articolo({QStringLiteral("C.1")});         // 3, row 1
    p.Misura("", "4");                           // 2
    p.Articolo({QStringLiteral("C.2")});         // 4, row 3
    p.Riferimento(3, 3, QStringLiteral("4.00")); // 4: copies an article of the block
    p.Riferimento(2, 2, QStringLiteral("7.00")); // 5: copies an earlier chapter's article
    p.Chiude();
    Banco t(std::move(p));
    TabellaVoci buffer;
    ScriveBloccoAppunti(t.m, 3, 1, 5, Qui, buffer);
    // Pasted at the end of chapter 1: the block's articles become 2 and 3; article 2 of
    // chapter 2 would now lie after the chapter its copy is pasted in.
    const int fine = int(t.p.Righi(1).size()) - 1;
    const EsitoIncollaBlocco e = IncollaBlocco(t.m, 1, fine, buffer, Qui);
    ASSERT_TRUE(e.rifiuto.isEmpty()) << qPrintable(e.rifiuto);
    EXPECT_EQ(t.p.Codici(), QStringList({"A.1", "C.1", "C.2", "B.1", "C.1", "C.2"}));
    VerificaNumeri(t.p);
    const GrigliaCapitolo& g = t.p.Righi(1);
    int riferimenti = 0, annullati = 0;
    for (int r = fine; r < g.size(); ++r) {
        if (g.at(r).Tipo() == TipoRigo::Riferimento) {
            ++riferimenti;
            // Inside the block: follows C.1, now article 2 of chapter 1, and copies its 4.
            EXPECT_EQ(Riferito(g.at(r)), 2);
            EXPECT_EQ(ValIntero(CampoRiferimento(g.at(r).Testo(0), 'c').toString()), 1);
            EXPECT_TRUE(g.at(r).Testo(0).startsWith('*'));
        }
        if (g.at(r).Testo(0).startsWith("EX voce n.2"))
            ++annullati; // a plain row now, keeping its quantity
    }
    EXPECT_EQ(riferimenti, 1);
    EXPECT_EQ(annullati, 1);
    EXPECT_EQ(e.annullati, 1);
    EXPECT_EQ(NumeroCella(t.p.voci.VistaCella(3, ColQuantita)), 4 + 7);
    // The block's own rows in chapter 3 follow their articles, now 5 and 4.
    EXPECT_EQ(Riferito(t.p.Rigo(3, 4)), 5);
    EXPECT_EQ(Riferito(t.p.Rigo(3, 5)), 4);
    EXPECT_EQ(NumeroCella(t.p.voci.VistaCella(6, ColQuantita)), 4 + 7);
}

TEST(BloccoRighi, PrezzoInternoDiUnAltroLavoroSenzaCodice)
{
    ComputoProva p;
    p.Capitolo("Uno");
    ArticoloProva interno(QStringLiteral("NP.1"), QStringLiteral("m"), QStringLiteral("12.5"));
    interno.ta = QStringLiteral("Prezzi Interni");
    p.Articolo(interno);
    p.Misura("", "2");
    p.Articolo({QStringLiteral("A.1")});
    p.Misura("", "1");
    p.Chiude();
    Banco t(std::move(p));
    t.p.voci.ImpostaCella(1, ColTesto, QStringLiteral("Scavo a mano"));
    const QString altro = QStringLiteral("C:\\Lavori\\Altro_Vlm\\Progetto01");
    TabellaVoci buffer;
    ScriveBloccoAppunti(t.m, 1, 1, 2, altro, buffer);
    const EsitoIncollaBlocco e = IncollaBlocco(t.m, 1, 3, buffer, Qui);
    ASSERT_TRUE(e.rifiuto.isEmpty()) << qPrintable(e.rifiuto);
    EXPECT_EQ(t.p.voci.Cella(2, ColArticolo), "SenzaCodice");
    EXPECT_EQ(t.p.voci.Cella(2, ColTesto), "Art.NP.1, interno di: C:\\Lavori\\Altro_Vlm\\Progetto01. Scavo a mano");
    EXPECT_EQ(t.p.voci.Cella(2, ColTariffa), "");
    EXPECT_EQ(t.p.voci.Cella(2, ColChiave), QString(10, 'z') + C2);
    EXPECT_EQ(NumeroCella(t.p.voci.VistaCella(2, ColImporto)), 25);
    // From the same work (folder named in another case) it stays the work's internal price.
    ScriveBloccoAppunti(t.m, 1, 1, 2, QStringLiteral("/LAVORI/uno_vlm/Variante01"), buffer);
    ASSERT_TRUE(IncollaBlocco(t.m, 1, 1, buffer, Qui).rifiuto.isEmpty());
    EXPECT_EQ(t.p.voci.Cella(1, ColArticolo), "NP.1");
    EXPECT_EQ(t.p.voci.Cella(1, ColTariffa), "Prezzi Interni");
    VerificaNumeri(t.p);
}

TEST(BloccoRighi, RighiSenzaArticoliNellArticolo)
{
    Banco t(SeiArticoli());
    const TabellaVoci buffer = Buffer(
        {Celle({"", "a", F, "", "1.5", "", "", "=", "1.50"}), Celle({"", "b", F, "", "2", "", "", "=", "2.00"})});
    const EsitoIncollaBlocco e = IncollaBlocco(t.m, 1, 4, buffer, Qui); // article 2's row
    ASSERT_TRUE(e.rifiuto.isEmpty());
    EXPECT_EQ(e.articoli, 0);
    EXPECT_EQ(e.righe, 2);
    EXPECT_NEAR(NumeroCella(t.p.voci.VistaCella(2, ColQuantita)), 2 + 3.5, 1e-9);
    VerificaNumeri(t.p);
}

// ---- Deletion

TEST(BloccoRighi, ArticoloEliminatoRinumeraICapitoliSeguenti)
{
    Banco t(SeiArticoli());
    ComputoProva& p = t.p;
    const double prima = Totale(p);
    int articoli = 0;
    const BloccoEliminato kept = MemorizzaBlocco(t.m, 1, 3, 4, Qui, articoli); // article 2
    const EsitoEliminaBlocco e = EliminaBlocco(t.m, 1, 3, 4);
    EXPECT_EQ(e.articoli, 1);
    EXPECT_EQ(e.cursore, 3);
    EXPECT_EQ(p.Codici(), QStringList({"A.1", "A.3", "A.4", "A.5", "A.6", "B.1", "B.2"}));
    VerificaNumeri(p);
    EXPECT_EQ(Riferito(p.Rigo(2, 2)), 5);
    EXPECT_EQ(ValIntero(p.Rigo(2, 1).Testo(0)), 6);
    EXPECT_NEAR(Totale(p), prima - 20, 1e-9);
    EXPECT_NEAR(p.foglio.TotaliCapitolo.at(1), 10 * (1 + 3 + 4 + 5 + 6), 1e-9);
    EXPECT_NEAR(ImportiComputo(1), Totale(p), 1e-9);

    // Pasted back where it was, the bill is as before.
    const EsitoIncollaBlocco i = IncollaBlocco(t.m, 1, 3, Buffer(kept.righe), Qui);
    ASSERT_TRUE(i.rifiuto.isEmpty()) << qPrintable(i.rifiuto);
    EXPECT_EQ(p.Codici(), QStringList({"A.1", "A.2", "A.3", "A.4", "A.5", "A.6", "B.1", "B.2"}));
    VerificaNumeri(p);
    EXPECT_EQ(Riferito(p.Rigo(2, 2)), 6);
    EXPECT_NEAR(Totale(p), prima, 1e-9);
}

TEST(BloccoRighi, RighiEliminatiAbbassanoLaQuantita)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({QStringLiteral("A.1")});
    p.Misura("", "1.25");
    p.Misura("", "2");
    p.Misura("", "4");
    p.Articolo({QStringLiteral("A.2")});
    p.Chiude();
    Banco t(std::move(p));
    const EsitoEliminaBlocco e = EliminaBlocco(t.m, 1, 2, 3);
    EXPECT_EQ(e.articoli, 0);
    EXPECT_EQ(NumeroCella(t.p.voci.VistaCella(1, ColQuantita)), 4);
    VerificaNumeri(t.p);
    // All of an article's rows: the code rows meet, and the first keeps an empty row.
    EliminaBlocco(t.m, 1, 2, 2);
    EXPECT_EQ(t.p.Rigo(1, 2).Tipo(), TipoRigo::MisuraOCommento);
    EXPECT_EQ(t.p.Rigo(1, 3).Tipo(), TipoRigo::Codice);
    EXPECT_EQ(NumeroCella(t.p.voci.VistaCella(1, ColQuantita)), 0);
    VerificaNumeri(t.p);
}

// ---- Recovery store

TEST(BloccoRighi, BlocchiEliminatiSfogliati)
{
    BlocchiEliminati d;
    for (const char* t : {"primo", "secondo", "terzo"})
        d.Aggiunge({QLatin1String(t), {QStringLiteral("\tx")}});
    d.Aggiunge({QStringLiteral("vuoto"), {}}); // nothing to keep
    ASSERT_EQ(d.Blocchi().size(), 3);
    d.MostraUltimo();
    EXPECT_EQ(d.Visibile(), 2);
    EXPECT_TRUE(d.Primo());
    EXPECT_EQ(d.Visibile(), 0);
    EXPECT_FALSE(d.Precedente());
    EXPECT_TRUE(d.Successivo());
    d.Consuma(1);
    d.MostraUltimo();
    EXPECT_EQ(d.Visibile(), 2);
    EXPECT_TRUE(d.Precedente());
    EXPECT_EQ(d.Visibile(), 0);
    EXPECT_TRUE(d.Ultimo());
    EXPECT_EQ(d.Visibile(), 2);
    d.Consuma(0);
    d.Consuma(2);
    EXPECT_FALSE(d.HaBlocchi());
    d.MostraUltimo();
    EXPECT_EQ(d.Visibile(), -1);
}

} // namespace

namespace {

// Shift with the movement keys in a chapter of 60 rows, a page of 20 lines.
TEST(BloccoRighi, SelezioneConShiftEIMovimenti)
{
    struct Caso {
        const char* nome;
        int cursore, inizio, fine; // before (inizio 0: no block)
        QList<TastoFoglio> tasti;
        int attesoInizio, attesoFine, attesoCursore;
    };
    const TastoFoglio Su = TastoFoglio::Su, Giu = TastoFoglio::Giu;
    const Caso casi[] = {
        {"three times down from row 5", 5, 0, 0, {Giu, Giu, Giu}, 5, 7, 8},
        {"then once up", 5, 0, 0, {Giu, Giu, Giu, Su}, 5, 6, 7},
        {"up from row 5", 5, 0, 0, {Su, Su}, 4, 5, 3},
        {"page down without a block", 5, 0, 0, {TastoFoglio::PaginaGiu}, 5, 24, 25},
        {"end after rows taken downwards", 8, 5, 7, {TastoFoglio::Fine}, 5, 59, 60},
        {"home from below the block", 8, 5, 7, {TastoFoglio::Inizio}, 1, 4, 1},
        {"page up above the block", 4, 5, 7, {TastoFoglio::PaginaSu}, 1, 7, 1},
        {"end from just above the block", 4, 5, 7, {TastoFoglio::Fine}, 8, 59, 60},
        {"nothing on the last row", 60, 0, 0, {TastoFoglio::PaginaGiu}, 0, 0, 60},
        {"nothing on row 1", 1, 0, 0, {TastoFoglio::Inizio}, 0, 0, 1},
    };
    for (const Caso& c : casi) {
        VistaFoglio v;
        v.RighePagina = 20;
        SelezionaRigo(v, c.cursore, 60);
        v.InizioBlocco = c.inizio;
        v.FineBlocco = c.fine;
        for (TastoFoglio t : c.tasti)
            EstendeSelezione(v, t, 60);
        EXPECT_EQ(v.InizioBlocco, c.attesoInizio) << c.nome;
        EXPECT_EQ(v.FineBlocco, c.attesoFine) << c.nome;
        EXPECT_EQ(v.RgAttivo, c.attesoCursore) << c.nome;
    }
}

} // namespace

TEST(BloccoRighi, IncollatoPortaLeCorrezioniDelLavoro)
{
    Banco t(SeiArticoli());
    ComputoProva& p = t.p;
    TabellaVoci buffer;
    ScriveBloccoAppunti(t.m, 1, 3, 4, Qui, buffer); // article 2 with its row
    ListaCorretti(1) = QStringList{QStringLiteral("T1A.2") + Segno::Separatore2,
                                   QStringLiteral("A.2\tNp003\tm3\t15\t\tT1\t\t30.00\t\tridotto\t")};
    const EsitoIncollaBlocco e = IncollaBlocco(t.m, 1, 11, buffer, Qui);
    ListaCorretti(1).clear();
    ASSERT_TRUE(e.rifiuto.isEmpty()) << qPrintable(e.rifiuto);
    EXPECT_EQ(p.voci.Cella(6, ColArticolo), "A.2");
    EXPECT_EQ(p.voci.Cella(6, ColPrezzoCorretto), "15");
    EXPECT_EQ(p.voci.Cella(6, ColNuovoPrezzo), "Np003");
    EXPECT_EQ(p.voci.Cella(6, ColManodopera), "30.00");
    EXPECT_EQ(p.voci.Cella(6, ColPrezzo), "15.00");
    EXPECT_EQ(NumeroCella(p.voci.VistaCella(6, ColImporto)), 30);
}
