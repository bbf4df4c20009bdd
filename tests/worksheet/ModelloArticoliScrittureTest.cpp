// The side panel's article list over the same items after a refresh that learnt every row in
// sight: a refresh with the table unchanged reads no row again, so every way of writing the
// table must still show at the next refresh, in the rows it changed, and the screen after it
// must be the list painted whole.

#include "PannelloLateraleProva.h"
#include "supporto/PixelProva.h"

#include "core/TabellaVoci.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/ModelloArticoliCapitolo.h"
#include "worksheet/finestre/PannelloArticoli.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QModelIndex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Five items; item v's amount 10 × v, running amounts summed.
void RiempieVociScritture(TabellaVoci& voci)
{
    voci.ImpostaRighe(6);
    for (int v = 1; v < 6; ++v) {
        voci.ImpostaCella(v, ColNumero, QString::number(v).rightJustified(4));
        voci.ImpostaCella(v, ColArticolo, QStringLiteral("A.%1").arg(v));
        voci.ImpostaCella(v, ColImporto, QStringLiteral("%1.00").arg(10 * v));
        voci.ImpostaCella(v, ColTesto, QStringLiteral("Scavo %1").arg(v));
    }
    voci.SommaProgressivi(1, 5, 1, 2);
}

} // namespace

TEST(ModelloArticoliScritture, OgniScritturaSiVedeAlGiroDopo)
{
    const struct {
        const char* caso;
        std::function<void(TabellaVoci&)> scrive;
        QSet<int> righe; // the list's rows (item - 1) signalled at the next refresh
    } casi[] = {
        {"cella", [](TabellaVoci& t) { t.ImpostaCella(3, ColImporto, QStringLiteral("31.00")); }, {2}},
        {"numero in attesa", [](TabellaVoci& t) { t.ImpostaNumeroVoce(4, 40, 9); }, {3}},
        {"progressivo in attesa", [](TabellaVoci& t) { t.ImpostaProgressivoVoce(2, 1.5, 2); }, {1}},
        {"progressivi sommati da un importo",
         [](TabellaVoci& t) {
             t.ImpostaCella(3, ColImporto, QStringLiteral("35.00"));
             t.SommaProgressivi(1, 5, 3, 2);
         },
         {2, 3, 4}},
        {"voci scambiate",
         [](TabellaVoci& t) {
             t.Riordina({0, 1, 3, 2, 4, 5});
         },
         {1, 2}},
        {"riga tolta e una inserita",
         [](TabellaVoci& t) {
             t.RimuoveRiga(2);
             t.InserisceRiga(5, QStringLiteral("   5\t\tA.5"));
         },
         {1, 2, 3, 4}},
        {"tabella assegnata",
         [](TabellaVoci& t) {
             TabellaVoci altra;
             RiempieVociScritture(altra);
             altra.ImpostaCella(5, ColTesto, QStringLiteral("Rinterro"));
             t = altra;
         },
         {4}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        TabellaVoci voci;
        RiempieVociScritture(voci);
        ModelloArticoliCapitolo m(voci);
        m.Aggiorna(1, 5);
        m.Aggiorna(1, 5);
        QSet<int> righe;
        QObject::connect(&m, &QAbstractItemModel::dataChanged, [&](const QModelIndex& da, const QModelIndex& a) {
            for (int r = da.row(); r <= a.row(); ++r)
                righe.insert(r);
        });
        // Learnt and unchanged: nothing, also with the rows painted again.
        m.Aggiorna(1, 5);
        for (int r = 0; r < 5; ++r)
            m.RigaDipinta(r, 0, NumeroColonneVoci - 1);
        m.Aggiorna(1, 5);
        EXPECT_TRUE(righe.isEmpty());

        c.scrive(voci);
        m.Aggiorna(1, 5);
        EXPECT_EQ(righe, c.righe);
        righe.clear();
        m.Aggiorna(1, 5);
        EXPECT_TRUE(righe.isEmpty());
    }
}

TEST(ModelloArticoliScritture, RigaDipintaFuoriVistaPoiScritta)
{
    // A row out of sight is forgotten, painted (scrolled into sight), then written, then found in
    // sight by a refresh: signalled, as is a row painted after the table was written.
    TabellaVoci voci;
    RiempieVociScritture(voci);
    ModelloArticoliCapitolo m(voci);
    m.Aggiorna(1, 5);
    m.Aggiorna(1, 5);
    QSet<int> righe;
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&](const QModelIndex& da, const QModelIndex& a) {
        for (int r = da.row(); r <= a.row(); ++r)
            righe.insert(r);
    });
    const int tutte = std::numeric_limits<int>::max();
    m.Aggiorna(1, 5, 0, 2);
    m.RigaDipinta(4, 0, NumeroColonneVoci - 1);
    voci.ImpostaCella(5, ColTesto, QStringLiteral("Rinterro"));
    m.Aggiorna(1, 5, 0, tutte);
    EXPECT_EQ(righe, (QSet<int>{3, 4}));

    righe.clear();
    m.Aggiorna(1, 5, 0, 2);
    voci.ImpostaCella(4, ColTesto, QStringLiteral("Vespaio"));
    m.RigaDipinta(3, 0, NumeroColonneVoci - 1);
    voci.ImpostaCella(2, ColTesto, QStringLiteral("Drenaggio"));
    m.Aggiorna(1, 5, 0, tutte);
    EXPECT_EQ(righe, (QSet<int>{1, 4}));
}

TEST(ModelloArticoliScritture, ListaEPannelliDopoOgniScrittura)
{
    // The list widened over the sheet (its amounts and texts in sight) and the sheet moved about
    // (the list's rows learnt), then the bill written in several ways: the list on screen is the
    // list painted whole, and the status panels and totals are what the engine gives for the
    // bill as it now stands.
    ComputoConPannello c("scritturelista");
    ASSERT_NE(c.foglio, nullptr);
    FermaCaretPannello(c.foglio);
    QWidget* finestra = c.f.get();
    QTableView* g = c.Griglia();
    TabellaVoci& voci = c.foglio->Motore().voci;
    const int prima2 = c.foglio->Dati().UltimoArticoloCapitolo.value(1) + 1;
    const struct {
        const char* caso;
        std::function<bool()> scrive;
    } casi[] = {
        {"prezzo cambiato e capitolo ricalcolato",
         [&] {
             voci.ImpostaCella(2, ColPrezzo, QStringLiteral("99.00"));
             c.foglio->RicalcolaSub(1, false);
             return true;
         }},
        {"testo di una voce non corrente",
         [&] {
             voci.ImpostaCella(3, ColTesto, QStringLiteral("Intonaco civile"));
             c.foglio->GrigliaSub();
             return true;
         }},
        {"riga copiata su",
         [&] {
             c.foglio->SelezionaRigoFoglio(RighiCodicePannello[0] + 2);
             c.foglio->CopiaSu();
             return true;
         }},
        {"altro capitolo scritto e ritorno",
         [&] {
             c.foglio->ApreCapitolo(2);
             voci.ImpostaCella(prima2, ColArticolo, QStringLiteral("E.2.9"));
             voci.ImpostaCella(1, ColArticolo, QStringLiteral("E.1.9"));
             c.foglio->ApreCapitolo(1);
             return true;
         }},
        {"altro capitolo aperto e Ctrl+Fine nello stesso giro, poi ritorno",
         [&] {
             c.foglio->ApreCapitolo(2);
             TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier);
             const QImage schermo = SchermoDellaFinestra(finestra);
             g->viewport()->repaint();
             EXPECT_EQ(PixelDiversi(schermo, SchermoDellaFinestra(finestra)), 0) << "nel capitolo 2";
             c.foglio->ApreCapitolo(1);
             TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier);
             return true;
         }},
        {"rigo aggiunto (Invio), poi il capitolo 2 e ritorno nello stesso giro",
         [&] {
             c.foglio->SelezionaRigoFoglio(RighiCodicePannello[1] + 1);
             TastoPannello(c.foglio, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
             c.foglio->ApreCapitolo(2);
             TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier);
             c.foglio->ApreCapitolo(1);
             return true;
         }},
        {"righi vuoti eliminati",
         [&] {
             c.foglio->EliminaRighiVuoti();
             return true;
         }},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        c.foglio->ApreCapitolo(1);
        c.foglio->SelezionaRigoFoglio(RighiCodicePannello[0] + 1);
        c.f->RegolaPicDes(-1);
        SchermoDellaFinestra(finestra);
        TastoPannello(c.foglio, Qt::Key_Down);
        SchermoDellaFinestra(finestra);
        TastoPannello(c.foglio, Qt::Key_Up);
        SchermoDellaFinestra(finestra);
        const int larga = g->viewport()->width();
        ASSERT_TRUE(caso.scrive());
        TastoPannello(c.foglio, Qt::Key_Down);
        ASSERT_EQ(g->viewport()->width(), larga);
        const QImage schermo = SchermoDellaFinestra(finestra);
        g->viewport()->repaint();
        EXPECT_EQ(PixelDiversi(schermo, SchermoDellaFinestra(finestra)), 0);

        const auto* m = static_cast<const ModelloArticoliCapitolo*>(g->model());
        for (int r = 0; r < m->rowCount(); ++r)
            for (int col : {ColNumero, ColArticolo, ColQuantita, ColImporto, ColTesto})
                EXPECT_EQ(g->model()->index(r, col).data().toString(), voci.Cella(m->VoceDellaRiga(r), col))
                    << r << " " << col;
        ControllaTestiBarraStatoFoglio(c, c.foglio->Dati().CapitoloAttivo, c.foglio->Dati().ArticoloAttivo);
    }
}

TEST(ModelloArticoliScritture, EvidenziataSegnalaLeDueRighe)
{
    // The highlight moved: the row it leaves and the row it reaches are signalled (next to each
    // other in one signal), no other.
    TabellaVoci voci;
    RiempieVociScritture(voci);
    const struct {
        int da, a;
        QSet<int> righe;
    } casi[] = {{-1, 0, {0}}, {0, 1, {0, 1}}, {3, 2, {2, 3}}, {0, 2, {0, 2}}, {4, 0, {0, 4}}, {1, -1, {1}}, {2, 2, {}}};
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.da << " -> " << c.a);
        ModelloArticoliCapitolo m(voci);
        m.Aggiorna(1, 5);
        m.Evidenzia(c.da);
        QSet<int> righe;
        QObject::connect(&m, &QAbstractItemModel::dataChanged, [&](const QModelIndex& da, const QModelIndex& a) {
            EXPECT_EQ(da.column(), 0);
            EXPECT_EQ(a.column(), NumeroColonneVoci - 1);
            for (int r = da.row(); r <= a.row(); ++r)
                righe.insert(r);
        });
        m.Evidenzia(c.a);
        EXPECT_EQ(righe, c.righe);
        EXPECT_EQ(m.Evidenziata(), c.a);
    }
}

TEST(ModelloArticoliScritture, ListaColFuocoMossaDaiTasti)
{
    // The list with the focus, moved by its own keys: the view scrolls to its current cell and
    // draws the focus on it, as without the sheet; the screen is the list painted whole.
    ComputoConPannello c("listafuoco");
    ASSERT_NE(c.foglio, nullptr);
    FermaCaretPannello(c.foglio);
    QWidget* finestra = c.f.get();
    QTableView* g = c.Griglia();
    const int altezzaRiga = g->verticalHeader()->defaultSectionSize();
    g->setFixedHeight(g->height() - g->viewport()->height() + 2 * altezzaRiga);
    c.foglio->SelezionaRigoFoglio(RighiCodicePannello[0]);
    SchermoDellaFinestra(finestra);
    ASSERT_EQ(g->currentIndex().row(), 0);
    g->setFocus();
    SchermoDellaFinestra(finestra);
    ASSERT_TRUE(g->hasFocus());
    for (int passo : {1, 2, 1, 0}) {
        SCOPED_TRACE(passo);
        const int tasto = passo > g->currentIndex().row() ? Qt::Key_Down : Qt::Key_Up;
        QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier);
        QApplication::sendEvent(g, &premuto);
        EXPECT_EQ(g->currentIndex().row(), passo);
        const QImage schermo = SchermoDellaFinestra(finestra);
        const int y = g->rowViewportPosition(passo);
        EXPECT_GE(y, 0);
        EXPECT_LE(y + g->rowHeight(passo), g->viewport()->height());
        g->viewport()->repaint();
        EXPECT_EQ(PixelDiversi(schermo, SchermoDellaFinestra(finestra)), 0);
    }
    // "Seleziona Tutto": the marks, and the current cell moved to the article's code, the focus
    // drawn there and no longer where it was.
    g->setCurrentIndex(g->model()->index(1, ColNumero));
    SchermoDellaFinestra(finestra);
    c.foglio->PannelloLaterale()->Selezione(1);
    EXPECT_EQ(g->currentIndex().column(), ColArticolo);
    const QImage schermo = SchermoDellaFinestra(finestra);
    g->viewport()->repaint();
    EXPECT_EQ(PixelDiversi(schermo, SchermoDellaFinestra(finestra)), 0);
}
