// A row deleted, a code row deleted, an article inserted and a chapter's articles moved update
// only the chapter and what copies its articles: afterwards the rows, the item table, the
// totals and the reference registers equal those a full recalculation gives the same bill.

#include "MotoreProva.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/operazioni/BloccoRighi.h"
#include "worksheet/operazioni/InserimentoArticoli.h"
#include "worksheet/operazioni/QuantitaVoce.h"
#include "worksheet/operazioni/RiscriveComputo.h"
#include "worksheet/operazioni/SpostaArticoli.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>

namespace {

// Chapter 1: A.1 … A.3 measured, A.2 copying A.1. Chapter 2: B.1 copying A.3, B.2 measured,
// B.3 copying B.1. Chapter 3: C.1 copying B.3, C.2 copying A.2, C.3 measured.
// With insoliti also rows a renumbering carries that the register does not hold as they are:
// C.3 copying itself (never registered) and B.2. With inAvanti, A.1 copies C.1 (a later
// chapter: not valid, kept as it is and renumbered with the rest).
ComputoProva ComputoRinumerazioneRapida(bool insoliti = false, bool inAvanti = false)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({QStringLiteral("A.1")});
    p.Misura("", "2");
    if (inAvanti)
        p.Riferimento(7, 3, QStringLiteral("13.00"));
    p.Misura("", "3");
    p.Articolo({QStringLiteral("A.2")});
    p.Riferimento(1, 1, QStringLiteral("5.00"));
    p.Misura("", "1");
    p.Articolo({QStringLiteral("A.3")});
    p.Misura("", "4");
    p.Misura("", "7");
    p.Capitolo("Due");
    p.Articolo({QStringLiteral("B.1")});
    p.Riferimento(3, 1, QStringLiteral("11.00"));
    p.Articolo({QStringLiteral("B.2")});
    p.Misura("", "6");
    p.Articolo({QStringLiteral("B.3")});
    p.Riferimento(4, 2, QStringLiteral("11.00"));
    p.Misura("", "2");
    p.Capitolo("Tre");
    p.Articolo({QStringLiteral("C.1")});
    p.Riferimento(6, 2, QStringLiteral("13.00"));
    p.Articolo({QStringLiteral("C.2")});
    p.Riferimento(2, 1, QStringLiteral("6.00"));
    p.Articolo({QStringLiteral("C.3")});
    p.Misura("", "9");
    if (insoliti) {
        p.Riferimento(9, 3, QStringLiteral("9.00"));
        p.Riferimento(5, 2, QStringLiteral("6.00"), QStringLiteral("2"));
    }
    p.Chiude();
    return p;
}

// The bill's state as text: every row's cells, every item, the chapter totals and last
// articles, the works amount and the registers.
QStringList StatoRinumerazioneRapida(const ComputoProva& p, const MotoreComputo& m)
{
    QStringList s;
    for (int k = 1; k <= p.foglio.righi.nSub(); ++k) {
        const GrigliaCapitolo& g = p.foglio.righi.lstQ.at(k);
        for (int r = 0; r < g.size(); ++r) {
            QStringList celle;
            for (int c = 0; c < RigoFoglio::NumeroCelle; ++c)
                celle << g.at(r).Testo(c);
            s << QStringLiteral("rigo %1/%2: ").arg(k).arg(r) + celle.join(QLatin1Char('|'));
        }
        // A register is a set: its order is only that of the edits that made it.
        QStringList registro = m.TestoRegistro(k).split(QLatin1Char(','), Qt::SkipEmptyParts);
        registro.sort();
        s << QStringLiteral("registro %1: ").arg(k) + registro.join(QLatin1Char(','));
    }
    for (int i = 1; i < p.voci.Righe(); ++i) {
        // A new article's quantity cell stays empty until a recalculation writes its zero.
        QStringList celle = p.voci.Riga(i);
        celle[ColQuantita] = QString::number(NumeroCella(celle.at(ColQuantita)), 'f', 6);
        s << QStringLiteral("voce %1: ").arg(i) + celle.join(QLatin1Char('|'));
    }
    for (int k = 1; k < p.foglio.TotaliCapitolo.size(); ++k)
        s << QStringLiteral("totale %1: %2").arg(k).arg(p.foglio.TotaliCapitolo.at(k), 0, 'f', 6);
    for (int k = 1; k < p.foglio.UltimoArticoloCapitolo.size(); ++k)
        s << QStringLiteral("ultimo %1: %2").arg(k).arg(p.foglio.UltimoArticoloCapitolo.at(k));
    s << QStringLiteral("importo: %1").arg(ImportiComputo(m.ctx.slot), 0, 'f', 6);
    return s;
}

// Every code row shows the number of its place in the bill, and its item that number, its
// chapter and its row: what a renumbering of the whole bill would write.
void NumeriComeDaCapo(const ComputoProva& p)
{
    const int scarto = p.foglio.ScartoNumerazione();
    int voce = 0;
    for (int k = 1; k <= p.foglio.righi.nSub(); ++k) {
        const GrigliaCapitolo& g = p.foglio.righi.lstQ.at(k);
        for (int r = 1; r < g.size(); ++r) {
            if (g.at(r).Tipo() != TipoRigo::Codice)
                continue;
            ++voce;
            const QString numero = QString::number(voce + scarto);
            EXPECT_EQ(g.at(r).Cella(0).left(5).toString(), numero.leftJustified(5)) << k << "/" << r;
            EXPECT_EQ(p.voci.Cella(voce, ColNumero), numero.rightJustified(4)) << voce;
            EXPECT_EQ(p.voci.Cella(voce, ColCapitolo), QString::number(k)) << voce;
            EXPECT_EQ(p.voci.Cella(voce, ColRigoCodice), QString::number(r)) << voce;
        }
        EXPECT_EQ(p.foglio.UltimoArticoloCapitolo.value(k), voce) << k;
    }
    EXPECT_EQ(p.voci.Righe(), voce + 1);
}

// The bill after the operation, against the same bill recalculated from scratch.
void ConfrontaConRicalcolo(const ComputoProva& p, const MotoreComputo& m)
{
    NumeriComeDaCapo(p);
    const QStringList rapido = StatoRinumerazioneRapida(p, m);
    ComputoProva copia = p;
    MotoreComputo pieno(copia.foglio, copia.voci, ComputoProva::Contesto());
    pieno.RicostruisceRiferimenti();
    pieno.RicalcolaSub(0, false);
    pieno.NuovoRicalcolo(0);
    pieno.RicostruisceRiferimenti();
    const QStringList atteso = StatoRinumerazioneRapida(copia, pieno);
    ASSERT_EQ(rapido.size(), atteso.size());
    for (int i = 0; i < rapido.size(); ++i)
        EXPECT_EQ(rapido.at(i), atteso.at(i));
}

int RigoDiTipoRinumerazione(const ComputoProva& p, int k, TipoRigo tipo, int n)
{
    const GrigliaCapitolo& g = p.foglio.righi.lstQ.at(k);
    for (int r = 1; r < g.size(); ++r) {
        if (g.at(r).Tipo() == tipo && --n == 0)
            return r;
    }
    return 0;
}

// The fixture bill with its engine as a bill is after its open: registers, totals, items.
struct ApertoRinumerazioneRapida {
    explicit ApertoRinumerazioneRapida(bool insoliti = false, bool avanti = false)
        : p((AzzeraStatoProgramma(), ComputoRinumerazioneRapida(insoliti, avanti)))
        , m(p.foglio, p.voci, ComputoProva::Contesto())
    {
        m.RicostruisceRiferimenti();
        m.RicalcolaSub(0, false);
        m.NuovoRicalcolo(0);
    }
    ComputoProva p;
    MotoreComputo m;
};

struct CasoRinumerazioneRapida {
    const char* nome;
    std::function<void(ComputoProva&, MotoreComputo&)> opera;
};

} // namespace

TEST(RinumerazioneRapida, OgniOperazioneComeIlRicalcolo)
{
    const auto inserisce = [](int k, int voce) {
        return [k, voce](ComputoProva& p, MotoreComputo& m) {
            p.foglio.CapitoloAttivo = k;
            ArticoloNuovo a;
            a.codice = QStringLiteral("NP.1");
            a.prezzo = QStringLiteral("3.00");
            a.unita = QStringLiteral("m2");
            a.testo = QStringLiteral("Nuovo");
            EXPECT_GT(InserisceArticolo(m, a, voce, OpzioniInserimento{}), 0);
        };
    };
    // The n-th row of that kind in chapter k deleted alone; articoli: how many articles go with it.
    const auto elimina = [](int k, TipoRigo tipo, int n, int articoli) {
        return [=](ComputoProva& p, MotoreComputo& m) {
            const int r = RigoDiTipoRinumerazione(p, k, tipo, n);
            EXPECT_EQ(EliminaBlocco(m, k, r, r).articoli, articoli);
        };
    };
    const QList<CasoRinumerazioneRapida> casi{
        // A measurement of A.3: B.1, then B.3, then C.1 follow; the later chapters keep their numbers.
        {"rigo di misura", elimina(1, TipoRigo::MisuraOCommento, 5, 0)},
        {"rigo di misura del capitolo 2", elimina(2, TipoRigo::MisuraOCommento, 2, 0)},
        // A.2's code row: its rows go to A.1, C.2's copy of it becomes an ordinary row, every
        // later article moves up by one.
        {"rigo codice", elimina(1, TipoRigo::Codice, 2, 1)},
        {"rigo codice del capitolo 2", elimina(2, TipoRigo::Codice, 2, 1)},
        // A.3, copied by B.1: the copy becomes an ordinary row.
        {"rigo codice riferito da un capitolo successivo", elimina(1, TipoRigo::Codice, 3, 1)},
        // B.3, copied by C.1: chapter 3's only change is that copy made an ordinary row, and
        // its register drops it.
        {"ultimo rigo codice del capitolo 2", elimina(2, TipoRigo::Codice, 3, 1)},
        {"rigo codice del capitolo 3", elimina(3, TipoRigo::Codice, 1, 1)},
        {"articolo inserito nel capitolo 1", inserisce(1, 2)},
        {"articolo inserito in fondo al capitolo 2", inserisce(2, 0)},
        {"articolo inserito nel capitolo 3", inserisce(3, 8)},
        {"articoli del capitolo 1 riordinati",
         [](ComputoProva&, MotoreComputo& m) {
             EXPECT_TRUE(SpostaArticoli(m, 1, {3, 1, 2}, {}).eseguito);
         }},
        {"articolo del capitolo 1 eliminato nello spostamento",
         [](ComputoProva&, MotoreComputo& m) {
             EXPECT_TRUE(SpostaArticoli(m, 1, {3, 2}, {1}).eseguito);
         }},
        // A.3, copied by B.1, deleted: the copy becomes an ordinary row, chapter 2's register
        // drops it and every later article moves up by one.
        {"capitolo 1: uno spostato e uno eliminato",
         [](ComputoProva&, MotoreComputo& m) {
             EXPECT_TRUE(SpostaArticoli(m, 1, {2, 1}, {3}).eseguito);
         }},
        // B.3 first: its copy of B.1 and C.1's copy of it follow; chapter 3's register moves.
        {"articoli del capitolo 2 riordinati",
         [](ComputoProva&, MotoreComputo& m) {
             EXPECT_TRUE(SpostaArticoli(m, 2, {6, 4, 5}, {}).eseguito);
         }},
        {"articolo del capitolo 2 eliminato nello spostamento",
         [](ComputoProva&, MotoreComputo& m) {
             EXPECT_TRUE(SpostaArticoli(m, 2, {6, 5}, {4}).eseguito);
         }},
        {"articoli del capitolo 3 riordinati",
         [](ComputoProva&, MotoreComputo& m) {
             EXPECT_TRUE(SpostaArticoli(m, 3, {9, 7, 8}, {}).eseguito);
         }},
        {"articolo del capitolo 3 eliminato nello spostamento",
         [](ComputoProva&, MotoreComputo& m) {
             EXPECT_TRUE(SpostaArticoli(m, 3, {8, 7}, {9}).eseguito);
         }},
    };
    for (const bool insoliti : {false, true}) {
        for (const CasoRinumerazioneRapida& caso : casi) {
            SCOPED_TRACE(caso.nome);
            SCOPED_TRACE(insoliti ? "riferimenti insoliti" : "riferimenti ordinari");
            ApertoRinumerazioneRapida aperto(insoliti);
            ComputoProva& p = aperto.p;
            MotoreComputo& m = aperto.m;
            caso.opera(p, m);
            ConfrontaConRicalcolo(p, m);
            if (HasFatalFailure())
                return;
        }
    }
}

// Two operations in a row: the registers left by the first are those the second starts from.
TEST(RinumerazioneRapida, OperazioniInSequenza)
{
    ApertoRinumerazioneRapida aperto;
    ComputoProva& p = aperto.p;
    MotoreComputo& m = aperto.m;
    int r = RigoDiTipoRinumerazione(p, 1, TipoRigo::Codice, 1);
    EXPECT_EQ(EliminaBlocco(m, 1, r, r).articoli, 1);
    p.foglio.CapitoloAttivo = 1;
    ArticoloNuovo a;
    a.codice = QStringLiteral("NP.2");
    a.prezzo = QStringLiteral("1.50");
    a.unita = QStringLiteral("m");
    a.testo = QStringLiteral("Altro");
    EXPECT_GT(InserisceArticolo(m, a, 1, OpzioniInserimento{}), 0);
    r = RigoDiTipoRinumerazione(p, 2, TipoRigo::MisuraOCommento, 1);
    EliminaBlocco(m, 2, r, r);
    ConfrontaConRicalcolo(p, m);
    // Then the articles moved: B.3 first, B.1 deleted; then an article of chapter 1 deleted.
    EXPECT_TRUE(SpostaArticoli(m, 2, {6, 5}, {4}).eseguito);
    ConfrontaConRicalcolo(p, m);
    r = RigoDiTipoRinumerazione(p, 1, TipoRigo::Codice, 2);
    EXPECT_EQ(EliminaBlocco(m, 1, r, r).articoli, 1);
    ConfrontaConRicalcolo(p, m);
}

// A reference added from the sheet joins its register at the end; an article deleted in an
// earlier chapter then moves it with the others, and the same article pasted back (the
// recovery of the deleted block) moves it back.
TEST(RinumerazioneRapida, RiferimentoAggiuntoPoiArticoloEliminatoERecuperato)
{
    ApertoRinumerazioneRapida aperto(true);
    ComputoProva& p = aperto.p;
    MotoreComputo& m = aperto.m;
    // C.1 also copies B.2.
    const int c1 = RigoDiTipoRinumerazione(p, 3, TipoRigo::Codice, 1);
    ASSERT_TRUE(InserisceQuantitaVoce(m, 3, c1 + 1, 5).rifiuto.isEmpty());
    ConfrontaConRicalcolo(p, m);

    const int a1 = RigoDiTipoRinumerazione(p, 1, TipoRigo::Codice, 1);
    const int a2 = RigoDiTipoRinumerazione(p, 1, TipoRigo::Codice, 2);
    int articoli = 0;
    const BloccoEliminato tenuto =
        MemorizzaBlocco(m, 1, a1, a2 - 1, QStringLiteral("/lavori/Uno_Vlm/Progetto01"), articoli);
    EXPECT_EQ(EliminaBlocco(m, 1, a1, a2 - 1).articoli, 1);
    ConfrontaConRicalcolo(p, m);

    TabellaVoci buffer;
    for (const QString& riga : tenuto.righe)
        buffer.AggiungeRiga(riga);
    const EsitoIncollaBlocco incollato = IncollaBlocco(m, 1, a1, buffer, QStringLiteral("/lavori/Uno_Vlm/Progetto01"));
    ASSERT_TRUE(incollato.rifiuto.isEmpty()) << qPrintable(incollato.rifiuto);
    ConfrontaConRicalcolo(p, m);
    EXPECT_EQ(p.Codici(), QStringList({"A.1", "A.2", "A.3", "B.1", "B.2", "B.3", "C.1", "C.2", "C.3"}));
}

// A row copying an article of a later chapter (not valid, kept) moves with it when an
// article between them goes, and every register stays the one its rows give. (Such a row
// makes no fixed point for a full recalculation, which copies its quantity before the later
// chapter is recalculated: the rows and registers are compared, not the quantities.)
TEST(RinumerazioneRapida, RiferimentoInAvantiSegueIlSuoArticolo)
{
    ApertoRinumerazioneRapida aperto(true, true);
    ComputoProva& p = aperto.p;
    MotoreComputo& m = aperto.m;
    const auto registriDaiRighi = [&] {
        ComputoProva copia = p;
        MotoreComputo altro(copia.foglio, copia.voci, ComputoProva::Contesto());
        altro.RicostruisceRiferimenti();
        QStringList registri;
        for (int k = 1; k <= 3; ++k)
            registri << altro.TestoRegistro(k);
        return registri;
    };
    const auto registri = [&] { return QStringList{m.TestoRegistro(1), m.TestoRegistro(2), m.TestoRegistro(3)}; };
    const int b2 = RigoDiTipoRinumerazione(p, 2, TipoRigo::Codice, 2);
    EXPECT_EQ(EliminaBlocco(m, 2, b2, b2).articoli, 1);
    EXPECT_EQ(m.TestoRegistro(1), QStringLiteral("00010006003,00020001001,"));
    EXPECT_EQ(registri(), registriDaiRighi());

    // An insertion renumbers from its own chapter on: the row keeps its number.
    p.foglio.CapitoloAttivo = 2;
    ArticoloNuovo a;
    a.codice = QStringLiteral("NP.3");
    a.prezzo = QStringLiteral("2.00");
    a.unita = QStringLiteral("m");
    a.testo = QStringLiteral("Nuovo");
    EXPECT_GT(InserisceArticolo(m, a, 5, OpzioniInserimento{}), 0);
    EXPECT_EQ(registri(), registriDaiRighi());

    // The row now copies B.3 (6): moved in its own chapter, an article copied from an earlier
    // chapter makes that row an ordinary one, as the move always did.
    EXPECT_TRUE(SpostaArticoli(m, 2, {6, 4, 5}, {}).eseguito);
    EXPECT_EQ(registri(), registriDaiRighi());
    EXPECT_EQ(m.TestoRegistro(1), QStringLiteral("00020001001,"));
}

// A move that deletes an article of chapter 1 leaves the later chapters' code rows and items
// numbered as a walk of the bill would: an edit in chapter 3 afterwards, which finds its
// articles by those numbers, gives what a full recalculation gives.
TEST(RinumerazioneRapida, CapitoloSuccessivoModificatoDopoLoSpostamento)
{
    const QList<CasoRinumerazioneRapida> modifiche{
        // C.3's measurement 9 becomes 5: the quantity goes to C.3's item.
        {"misura del capitolo 3 confermata",
         [](ComputoProva& p, MotoreComputo& m) {
             const int r = RigoDiTipoRinumerazione(p, 3, TipoRigo::MisuraOCommento, 1);
             p.Rigo(3, r).ImpostaCella(3, QStringLiteral("5"));
             m.ConfermaRigo(3, r);
         }},
        {"rigo codice del capitolo 3 eliminato",
         [](ComputoProva& p, MotoreComputo& m) {
             const int r = RigoDiTipoRinumerazione(p, 3, TipoRigo::Codice, 2);
             EXPECT_EQ(EliminaBlocco(m, 3, r, r).articoli, 1);
         }},
        {"articolo inserito nel capitolo 3",
         [](ComputoProva& p, MotoreComputo& m) {
             p.foglio.CapitoloAttivo = 3;
             ArticoloNuovo a;
             a.codice = QStringLiteral("NP.5");
             a.prezzo = QStringLiteral("5.00");
             a.unita = QStringLiteral("m3");
             a.testo = QStringLiteral("Nuovo");
             EXPECT_GT(InserisceArticolo(m, a, p.foglio.UltimoArticoloCapitolo.at(2) + 2, OpzioniInserimento{}), 0);
         }},
        // C.1 also copies B.2, now number 4.
        {"riferimento aggiunto nel capitolo 3",
         [](ComputoProva& p, MotoreComputo& m) {
             const int c1 = RigoDiTipoRinumerazione(p, 3, TipoRigo::Codice, 1);
             EXPECT_TRUE(InserisceQuantitaVoce(m, 3, c1 + 1, 4).rifiuto.isEmpty());
         }},
    };
    const QList<CasoRinumerazioneRapida> spostamenti{
        {"uno spostato e uno eliminato",
         [](ComputoProva&, MotoreComputo& m) {
             EXPECT_TRUE(SpostaArticoli(m, 1, {2, 1}, {3}).eseguito);
         }},
        {"due eliminati",
         [](ComputoProva&, MotoreComputo& m) {
             EXPECT_TRUE(SpostaArticoli(m, 1, {3}, {2, 1}).eseguito);
         }},
    };
    for (const bool insoliti : {false, true}) {
        for (const CasoRinumerazioneRapida& spostamento : spostamenti) {
            for (const CasoRinumerazioneRapida& modifica : modifiche) {
                SCOPED_TRACE(modifica.nome);
                SCOPED_TRACE(spostamento.nome);
                SCOPED_TRACE(insoliti ? "riferimenti insoliti" : "riferimenti ordinari");
                ApertoRinumerazioneRapida aperto(insoliti);
                spostamento.opera(aperto.p, aperto.m);
                modifica.opera(aperto.p, aperto.m);
                ConfrontaConRicalcolo(aperto.p, aperto.m);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

// An item table out of chapter order keeps being reported by a later chapter's
// recalculation, as by the recalculation of the whole bill.
TEST(RinumerazioneRapida, VoceFuoriOrdineSegnalataDalCapitolo)
{
    AzzeraStatoProgramma();
    ComputoProva p = ComputoRinumerazioneRapida();
    p.voci.ImpostaCella(5, ColCapitolo, QStringLiteral("1")); // B.2 among chapter 2's items
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.NuovoRicalcolo(0);
    const auto fuoriOrdine = [&m] {
        return std::count_if(m.segnalazioni.begin(), m.segnalazioni.end(), [](const Segnalazione& s) {
            return s.voce == 5 && s.testo == MessaggiMotore::VoceFuoriOrdine.arg(5).arg(1).arg(2);
        });
    };
    EXPECT_EQ(fuoriOrdine(), 1);
    m.segnalazioni.clear();
    m.NuovoRicalcolo(3);
    EXPECT_EQ(fuoriOrdine(), 1);
}

// A reference row's record takes its new referenced number exactly as the field writer and a
// right trim leave it, whatever its shape: the usual record written over in place, a number
// one digit longer, one cut to the field, records shorter than the field or with blanks.
TEST(RinumerazioneRapida, NumeroRiferitoScrittoComeDalCampo)
{
    const QString tipo = RecordRiferimento(3, 1, QStringLiteral("11.00"));
    struct CasoNumeroRiferito {
        const char* nome;
        QString record;
        int spostamento;
    };
    const QList<CasoNumeroRiferito> casi{
        {"record usuale", tipo, 1},
        {"una cifra in più", tipo, 7},
        {"numero tagliato al campo", tipo, 9997},
        {"numero negativo", tipo, -5},
        {"spazi in coda", tipo + QStringLiteral("   "), 1},
        {"record che finisce nel campo", tipo.left(5), 1},
        {"record del solo numero", tipo.left(3), 7},
        {"record che finisce dopo il campo", tipo.left(7), 1},
    };
    for (const CasoNumeroRiferito& caso : casi) {
        SCOPED_TRACE(caso.nome);
        AzzeraStatoProgramma();
        ComputoProva p = ComputoRinumerazioneRapida();
        // B.1's row copying A.3.
        const int r = RigoDiTipoRinumerazione(p, 2, TipoRigo::Riferimento, 1);
        p.foglio.righi.lstQ[2][r].ImpostaCella(0, caso.record);
        ASSERT_EQ(p.foglio.righi.lstQ.at(2).at(r).Tipo(), TipoRigo::Riferimento);
        QString atteso = caso.record;
        CampoRigoRiferimento(atteso, QStringLiteral("n"), QString::number(3 + caso.spostamento));
        atteso = TrimSpaziDestra(atteso);
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        m.RicostruisceRiferimenti();
        if (caso.spostamento > 0)
            m.QuantitaVoceAggiorna(1, caso.spostamento, 0, 2);
        else
            m.QuantitaVoceAggiorna(1, caso.spostamento, 1, 1);
        EXPECT_EQ(p.foglio.righi.lstQ.at(2).at(r).Testo(0), atteso);
        EXPECT_EQ(p.foglio.righi.lstQ.at(2).at(r).Tipo(), TipoRigo::Riferimento);
    }
}

// A reference row pointed at a new article and chapter (a move of articles) is written as the
// field writer and a right trim write it, whatever the record's shape.
TEST(RinumerazioneRapida, RiferimentoPuntatoComeDalCampo)
{
    const QString tipo = RecordRiferimento(3, 1, QStringLiteral("11.00"));
    struct CasoRiferimentoPuntato {
        const char* nome;
        QString record;
        int numero, capitolo;
    };
    const QList<CasoRiferimentoPuntato> casi{
        {"record usuale", tipo, 4, 2},
        {"numero e capitolo più lunghi", tipo, 1234, 12},
        {"numero e capitolo tagliati al campo", tipo, 98765, 1234},
        {"numero negativo", tipo, -5, 1},
        {"spazi in coda", tipo + QStringLiteral("   "), 4, 2},
        {"spazio in testa", QStringLiteral(" ") + tipo, 4, 2},
        {"record che finisce nel capitolo", tipo.left(9), 4, 2},
        {"record che finisce col capitolo", tipo.left(10), 4, 2},
        {"record che finisce dopo il capitolo", tipo.left(11), 4, 2},
        {"record corto", tipo.left(3), 4, 2},
    };
    for (const CasoRiferimentoPuntato& caso : casi) {
        SCOPED_TRACE(caso.nome);
        RigoFoglio rigo = RigoFoglio::DaCelle(caso.record, QString(Segno::Foglio));
        QString atteso = caso.record;
        CampoRigoRiferimento(atteso, QStringLiteral("n"), QString::number(caso.numero));
        CampoRigoRiferimento(atteso, QStringLiteral("c"), QString::number(caso.capitolo));
        atteso = TrimSpaziDestra(atteso);
        RiferimentoAlNuovoNumero(rigo, 9999, caso.numero, caso.capitolo);
        EXPECT_EQ(rigo.Testo(0), atteso);
        EXPECT_EQ(rigo.Tipo(), TipoDelRigo(atteso));
    }
}

// The later chapters' code rows that a walk met (the reference update's, or a caller's handed
// to the engine) are renumbered without walking their rows again: when a chapter changed in
// between (a row added, a code row made a comment, its rows copied), it is walked, and the
// result is the one a walk gives.
TEST(RinumerazioneRapida, CodiciDeiCapitoliSuccessiviComeDaUnaScansione)
{
    enum class CamminoCodici { Scansione, Aggiornamento, Chiamante };
    const QList<CasoRinumerazioneRapida> modifiche{
        {"nessuna modifica", [](ComputoProva&, MotoreComputo&) {}},
        {"rigo aggiunto",
         [](ComputoProva& p, MotoreComputo&) {
             const int r = RigoDiTipoRinumerazione(p, 3, TipoRigo::Codice, 2);
             p.foglio.righi.lstQ[3].insert(r, RigoFoglio::DaCelle(QStringLiteral("Nota"), QString(Segno::Foglio)));
         }},
        {"rigo codice fatto commento",
         [](ComputoProva& p, MotoreComputo&) {
             const int r = RigoDiTipoRinumerazione(p, 3, TipoRigo::Codice, 2);
             p.foglio.righi.lstQ[3][r].ImpostaCella(0, QStringLiteral("Commento"));
         }},
        {"righi copiati",
         [](ComputoProva& p, MotoreComputo&) {
             const GrigliaCapitolo copia = p.foglio.righi.lstQ.at(3);
             p.foglio.righi.lstQ[3][1].ImpostaCella(2, QStringLiteral("1"));
             EXPECT_NE(copia.constData(), p.foglio.righi.lstQ.at(3).constData());
         }},
    };
    // An article inserted at the head of chapter 1: the references move, the item goes in,
    // the change (if any) happens, the later chapters are renumbered.
    const auto opera = [](ComputoProva& p, MotoreComputo& m, const CasoRinumerazioneRapida& modifica,
                          CamminoCodici cammino) {
        if (cammino == CamminoCodici::Aggiornamento)
            m.QuantitaVoceAggiorna(1, 1, 0, 0);
        if (cammino == CamminoCodici::Chiamante) {
            m.IniziaCodiciVisti(1);
            for (int k = 2; k <= 3; ++k) {
                QList<int> codici;
                for (int r = 1; r < p.Righi(k).size(); ++r) {
                    if (p.Rigo(k, r).Tipo() == TipoRigo::Codice)
                        codici << r;
                }
                m.AnnotaCodiciVisti(k, std::span<const int>(codici.constData(), codici.size()));
            }
        }
        p.voci.InserisceRiga(1, QStringLiteral("   1\t\tNP.1\t1.00\t1\t1"));
        p.foglio.UltimoArticoloCapitolo[1] += 1;
        modifica.opera(p, m);
        p.foglio.CapitoloAttivo = 1;
        m.RinumeraArticoli(1);
    };
    for (const CamminoCodici cammino : {CamminoCodici::Aggiornamento, CamminoCodici::Chiamante}) {
        for (const CasoRinumerazioneRapida& modifica : modifiche) {
            SCOPED_TRACE(modifica.nome);
            SCOPED_TRACE(cammino == CamminoCodici::Aggiornamento ? "aggiornamento dei riferimenti"
                                                                 : "cammino del chiamante");
            AzzeraStatoProgramma();
            ComputoProva p = ComputoRinumerazioneRapida(true);
            ComputoProva scansione = p;
            MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
            MotoreComputo s(scansione.foglio, scansione.voci, ComputoProva::Contesto());
            m.NuovoRicalcolo(0);
            s.NuovoRicalcolo(0);
            opera(p, m, modifica, cammino);
            opera(scansione, s, modifica, CamminoCodici::Scansione);
            for (int k = 2; k <= 3; ++k) {
                const GrigliaCapitolo& g = p.foglio.righi.lstQ.at(k);
                ASSERT_EQ(g.size(), scansione.foglio.righi.lstQ.at(k).size());
                for (int r = 1; r < g.size(); ++r) {
                    if (g.at(r).Tipo() == TipoRigo::Codice) {
                        EXPECT_EQ(g.at(r).Testo(0), scansione.foglio.righi.lstQ.at(k).at(r).Testo(0)) << k << "/" << r;
                    }
                }
            }
            ASSERT_EQ(p.voci.Righe(), scansione.voci.Righe());
            for (int i = 1; i < p.voci.Righe(); ++i) {
                EXPECT_EQ(p.voci.Cella(i, ColNumero), scansione.voci.Cella(i, ColNumero)) << i;
                EXPECT_EQ(p.voci.Cella(i, ColRigoCodice), scansione.voci.Cella(i, ColRigoCodice)) << i;
            }
            // The code rows shown after the insertion: one more than before from chapter 2 on.
            EXPECT_EQ(NumeroDelRigo(p.foglio.righi.lstQ.at(2).at(1).Cella(0)), 5);
        }
    }
}

// The number a code row shows, read in place, is the one ValIntero reads from its first five
// characters, whatever they hold.
TEST(RinumerazioneRapida, NumeroDelRigoComeValIntero)
{
    const QStringList celle{
        QStringLiteral("12   Scavo"), QStringLiteral("12345Scavo"), QStringLiteral("7"),
        QStringLiteral("1 2  Scavo"), QStringLiteral("  7  Scavo"), QStringLiteral("-3   Scavo"),
        QStringLiteral("+3   Scavo"), QStringLiteral("12a  Scavo"), QStringLiteral("Scavo"),
        QStringLiteral("1e2  Scavo"), QStringLiteral("&H1F Scavo"), QString(),
        QStringLiteral("00042"),      QStringLiteral("3.5  Scavo"),
    };
    for (const QString& cella : celle)
        EXPECT_EQ(NumeroDelRigo(cella), ValIntero(cella.left(5))) << qPrintable(cella);
}

// After articles were inserted and deleted early in the bill, its files are saved byte for
// byte as those of the same bill recalculated from scratch, and read back to the same rows
// and items.
TEST(RinumerazioneRapida, SalvatoERilettoComeDopoIlRicalcolo)
{
    ApertoRinumerazioneRapida aperto(true);
    ComputoProva& p = aperto.p;
    MotoreComputo& m = aperto.m;
    p.foglio.CapitoloAttivo = 1;
    ArticoloNuovo a;
    a.codice = QStringLiteral("NP.4");
    a.prezzo = QStringLiteral("4.00");
    a.unita = QStringLiteral("m2");
    a.testo = QStringLiteral("Nuovo");
    EXPECT_GT(InserisceArticolo(m, a, 1, OpzioniInserimento{}), 0);
    const int r = RigoDiTipoRinumerazione(p, 1, TipoRigo::Codice, 3);
    EXPECT_EQ(EliminaBlocco(m, 1, r, r).articoli, 1);
    EXPECT_TRUE(SpostaArticoli(m, 1, {3, 1}, {2}).eseguito);

    ComputoProva copia = p;
    MotoreComputo pieno(copia.foglio, copia.voci, ComputoProva::Contesto());
    pieno.RicostruisceRiferimenti();
    pieno.RicalcolaSub(0, false);
    pieno.NuovoRicalcolo(0);

    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const auto salva = [&](ComputoProva& c, const QString& lavoro) {
        QDir().mkpath(cartella.filePath(lavoro));
        const QString percorso = cartella.filePath(lavoro + QStringLiteral("/Progetto01"));
        ValoriComputo valori;
        QString errore;
        EXPECT_TRUE(SalvaComputo(c.foglio, DoveComputo{&valori, &c.voci, 0}, percorso, &errore)) << qPrintable(errore);
        return percorso;
    };
    const auto byte = [](const QString& percorso) {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString rapido = salva(p, QStringLiteral("Rapido_Vlm"));
    const QString atteso = salva(copia, QStringLiteral("Pieno_Vlm"));
    EXPECT_FALSE(byte(rapido).isEmpty());
    EXPECT_EQ(byte(rapido), byte(atteso));
    EXPECT_EQ(byte(rapido + QStringLiteral("_Prz")), byte(atteso + QStringLiteral("_Prz")));

    DatiFoglio riletto;
    TabellaVoci voci;
    ValoriComputo valori;
    QStringList messaggi;
    ASSERT_TRUE(CaricaComputo(riletto, DoveComputo{&valori, &voci, 0}, rapido, messaggi))
        << qPrintable(messaggi.join('\n'));
    ASSERT_EQ(riletto.righi.nSub(), p.foglio.righi.nSub());
    for (int k = 1; k <= p.foglio.righi.nSub(); ++k)
        EXPECT_EQ(riletto.righi.lstQ.at(k), p.foglio.righi.lstQ.at(k)) << k;
    ASSERT_EQ(voci.Righe(), p.voci.Righe());
    for (int i = 1; i < voci.Righe(); ++i)
        EXPECT_EQ(voci.Riga(i).mid(0, ColPrezzoCorretto), p.voci.Riga(i).mid(0, ColPrezzoCorretto)) << i;
}
