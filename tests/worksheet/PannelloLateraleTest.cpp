// The side panel's article list on a real bill: the rows after a typed commit are those of a full
// recalculation, marks and partial sums, the "Selezioni" pop-up, a click or Enter sending the
// sheet to the article, the article text box, the chapter tooltips and the column layout.

#include "PannelloLateraleProva.h"

#include "core/Grafica.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/finestre/DelegatoTestiSemplici.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/PixelProva.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/ModelloArticoliCapitolo.h"
#include "worksheet/finestre/PannelloArticoli.h"
#include "worksheet/finestre/ScritturaFoglio.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The rows the list shows, as texts.
QList<QStringList> RigheListaPannello(QTableView* g)
{
    QList<QStringList> righe;
    const auto* m = static_cast<const ModelloArticoliCapitolo*>(g->model());
    for (int r = 0; r < m->rowCount(); ++r)
        righe << m->Riga(r);
    return righe;
}

// The rows of a full recalculation of the chapter shown: the engine's own list with the marks'
// column emptied as the panel shows it.
QList<QStringList> RigheRicalcoloPannello(FrmDati* foglio)
{
    foglio->Motore().RicalcolaSub(0, false);
    QList<QStringList> righe = foglio->Motore().GrigliaSub(foglio->Dati().CapitoloAttivo);
    for (QStringList& r : righe)
        r[ModelloArticoliCapitolo::ColonnaSegno].clear();
    return righe;
}

void TastoListaPannello(QTableView* g, int tasto)
{
    QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier);
    QApplication::sendEvent(g, &premuto);
}

} // namespace

TEST(PannelloLaterale, RigoDigitatoAggiornaLaListaComeIlRicalcolo)
{
    ComputoConPannello c("digitato");
    ASSERT_NE(c.foglio, nullptr);
    QTableView* g = c.Griglia();
    ASSERT_EQ(g->model()->rowCount(), 3);
    EXPECT_EQ(g->model()->index(1, ColImporto).data().toString(), QStringLiteral("100.00"));

    // The second row of article 2 gets a length of 7 typed and committed by its last Tab.
    c.foglio->SelezionaRigoFoglio(6);
    ASSERT_TRUE(BatteLunghezzaPannello(c.foglio, '7'));

    const QList<QStringList> veloce = RigheListaPannello(g);
    EXPECT_EQ(veloce.at(1).at(ColQuantita), QStringLiteral("9.00"));
    EXPECT_EQ(veloce.at(1).at(ColImporto), QStringLiteral("180.00"));
    const QString totale = c.f->Pannello(9)->text();
    EXPECT_EQ(veloce, RigheRicalcoloPannello(c.foglio));
    EXPECT_EQ(RigheListaPannello(g), veloce);
    c.foglio->ScriveRigoSotto();
    EXPECT_EQ(c.f->Pannello(9)->text(), totale);
}

TEST(PannelloLaterale, ListaSeguitaCapitoliCopiaSuEAltraGrigliaOmonima)
{
    ComputoConPannello c("capitoli");
    ASSERT_NE(c.foglio, nullptr);
    QTableView* g = c.Griglia();
    // Another window's "FGrid1", alive meanwhile, is never the panel's list.
    QTableWidget altra(2, 2);
    altra.setObjectName(QStringLiteral("FGrid1"));
    altra.show();

    c.foglio->ApreCapitolo(2);
    ASSERT_EQ(g->model()->rowCount(), 3);
    EXPECT_EQ(g->model()->index(0, ColNumero).data().toString().trimmed(), QStringLiteral("4"));
    EXPECT_EQ(RigheListaPannello(g), RigheRicalcoloPannello(c.foglio));

    // "Copia Dati dal Rigo Superiore" on the second row of article 5: the list shows its new quantity.
    EXPECT_EQ(g->model()->index(1, ColQuantita).data().toString(), QStringLiteral("5.00"));
    c.foglio->SelezionaRigoFoglio(7);
    c.foglio->CopiaSu();
    EXPECT_EQ(g->model()->index(1, ColQuantita).data().toString(), QStringLiteral("7.00"));
    EXPECT_EQ(g->model()->index(1, ColImporto).data().toString(), QStringLiteral("350.00"));
    EXPECT_EQ(RigheListaPannello(g), RigheRicalcoloPannello(c.foglio));
    EXPECT_EQ(altra.item(0, 0), nullptr);
}

TEST(PannelloLaterale, SegniSommeParzialiESelezioni)
{
    ComputoConPannello c("segni");
    ASSERT_NE(c.foglio, nullptr);
    QTableView* g = c.Griglia();
    auto* somme = c.f->SommeParziali();
    const int col = ModelloArticoliCapitolo::ColonnaSegno;

    c.ClicCella(0, col);
    c.ClicCella(2, col);
    EXPECT_EQ(g->model()->index(0, col).data().toString(), QStringLiteral("X"));
    EXPECT_EQ(g->model()->index(1, col).data().toString(), QString());
    EXPECT_EQ(g->model()->index(2, col).data().toString(), QStringLiteral("X"));
    EXPECT_EQ(somme->text(), QStringLiteral("Sommano 200,00"));
    // A click in the mark column does not move the sheet.
    EXPECT_NE(c.RigoCorrente(), RighiCodicePannello[2]);

    // The pop-up by the right button; "Inverti Selezione" leaves article 2 alone marked.
    c.ClicCella(1, col, Qt::RightButton);
    auto* menu = g->findChild<QMenu*>(QStringLiteral("mnuSelezione"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    const struct {
        int voce;
        QStringList segni;
        QString somma;
    } casi[] = {
        {3, {"", "X", ""}, QStringLiteral("Sommano 100,00")},
        {1, {"X", "X", "X"}, QStringLiteral("Sommano 300,00")},
        {0, {"X", "X", "X"}, QStringLiteral("Sommano 300,00")},
        {2, {"", "", ""}, QStringLiteral("Sommano 0,00")},
    };
    for (const auto& caso : casi) {
        menu->findChild<QAction*>(QStringLiteral("mnuSelezione(%1)").arg(caso.voce))->trigger();
        QStringList segni;
        for (int r = 0; r < 3; ++r)
            segni << g->model()->index(r, col).data().toString();
        EXPECT_EQ(segni, caso.segni) << caso.voce;
        EXPECT_EQ(somme->text(), caso.somma) << caso.voce;
    }

    // Opening another chapter clears the marks.
    c.ClicCella(0, col);
    c.foglio->ApreCapitolo(2);
    c.foglio->ApreCapitolo(1);
    EXPECT_EQ(g->model()->index(0, col).data().toString(), QString());
    EXPECT_EQ(somme->text(), QStringLiteral("Sommano 0,00"));

    // The label's help.
    QMouseEvent rilascio(QEvent::MouseButtonRelease, QPointF(2, 2), somme->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                         Qt::NoButton, Qt::NoModifier);
    Prova().risposte << QMessageBox::Ok;
    QApplication::sendEvent(somme, &rilascio);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(
        QStringLiteral("Facendo clic nella griglia della finestra scorrevole, fuori dalla colonna gialla")));
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("tre funzioni macro")));
}

TEST(PannelloLaterale, ClicEInvioPortanoIlFoglioAllArticoloETesto)
{
    ComputoConPannello c("clic");
    ASSERT_NE(c.foglio, nullptr);
    QTableView* g = c.Griglia();
    auto* testo = c.f->TestoArticolo();

    c.ClicCella(2, ColArticolo);
    EXPECT_EQ(c.RigoCorrente(), RighiCodicePannello[2]);
    EXPECT_EQ(testo->toPlainText(), QStringLiteral("Muratura dell'articolo 3"));
    const auto* m = static_cast<const ModelloArticoliCapitolo*>(g->model());
    EXPECT_EQ(m->Evidenziata(), 2);
    EXPECT_EQ(g->model()->index(2, ColTesto).data(Qt::BackgroundRole).value<QColor>(), ColoreQB(14));
    EXPECT_FALSE(g->model()->index(0, ColTesto).data(Qt::BackgroundRole).isValid());

    // Keys in the list: Up moves to article 2 and the sheet follows; Enter on it.
    g->setFocus();
    TastoListaPannello(g, Qt::Key_Up);
    EXPECT_EQ(c.RigoCorrente(), RighiCodicePannello[1]);
    g->setCurrentIndex(g->model()->index(0, ColArticolo));
    TastoListaPannello(g, Qt::Key_Return);
    EXPECT_EQ(c.RigoCorrente(), RighiCodicePannello[0]);
    EXPECT_EQ(testo->toPlainText(), QStringLiteral("Muratura dell'articolo 1"));

    // The sheet moving moves the list; off any article the box says so.
    c.foglio->SelezionaRigoFoglio(RighiCodicePannello[1] + 1);
    EXPECT_EQ(m->Evidenziata(), 1);
    c.foglio->ApreCapitolo(2);
    c.foglio->SelezionaRigoFoglio(1);
    EXPECT_EQ(testo->toPlainText(), QStringLiteral("Nessun Articolo Selezionato."));

    // A key in the text box goes back to the sheet and changes nothing.
    QKeyEvent lettera(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(testo, &lettera);
    EXPECT_EQ(testo->toPlainText(), QStringLiteral("Nessun Articolo Selezionato."));
}

TEST(PannelloLaterale, ColonneIntestazioneESuggerimentiCapitoli)
{
    ComputoConPannello c("colonne");
    ASSERT_NE(c.foglio, nullptr);
    QTableView* g = c.Griglia();
    for (int colonna : {3, 4, 5, 8, 9, 13})
        EXPECT_TRUE(g->isColumnHidden(colonna)) << colonna;
    const struct {
        int colonna, twips;
    } larghezze[] = {{0, 550}, {1, 320}, {2, 1300}, {6, 600}, {11, 1300}, {12, 300}, {14, 12500}};
    for (const auto& l : larghezze) {
        EXPECT_FALSE(g->isColumnHidden(l.colonna));
        EXPECT_EQ(g->columnWidth(l.colonna), TwipsInPixel(l.twips)) << l.colonna;
    }
    QHeaderView* intestazione = g->horizontalHeader();
    EXPECT_EQ(intestazione->objectName(), QStringLiteral("FGrid0"));
    EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("N.P."));
    EXPECT_EQ(g->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Articolo"));
    const QFont segno = g->model()->headerData(12, Qt::Horizontal, Qt::FontRole).value<QFont>();
    EXPECT_TRUE(segno.bold());
    EXPECT_EQ(segno.pointSize(), 12);

    // A commit changes no width.
    g->setColumnWidth(14, 400);
    c.foglio->SelezionaRigoFoglio(2);
    c.foglio->CopiaSu();
    EXPECT_EQ(g->columnWidth(14), 400);

    QTableWidget* capitoli = c.f->ListaCapitoli();
    ASSERT_EQ(capitoli->rowCount(), 2);
    EXPECT_EQ(capitoli->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(capitoli->item(0, 0)->toolTip(),
              QStringLiteral("(G)Edificio A  (Sg)Strutture  (C)Capitolo 1 opere murarie"));
    const struct {
        const char* gruppo;
        const char* sottogruppo;
        const char* titolo;
        const char* atteso;
    } suggerimenti[] = {
        {"Edificio A", "", "Scavi", "(G)Edificio A  (C)Scavi"},
        {"", "Strutture", "Scavi", "(Sg)Strutture  (C)Scavi"},
        {"", "", "Scavi", "Scavi"},
        {"", "", "", "Senza Titolo"},
        {"Edificio A", "", "", "(G)Edificio A  (C)Senza Titolo"},
    };
    for (const auto& s : suggerimenti)
        EXPECT_EQ(SuggerimentoCapitolo(QString::fromUtf8(s.gruppo), QString::fromUtf8(s.sottogruppo),
                                       QString::fromUtf8(s.titolo)),
                  QString::fromUtf8(s.atteso));
}

TEST(PannelloLaterale, TestoDellArticoloRidottoOIntero)
{
    TabellaVoci voci;
    voci.ImpostaRighe(4);
    const struct {
        const char* tariffa;
        const char* ridotto;
        const char* intero;
        const char* atteso;
    } casi[] = {
        {"Prezzi Interni",
         "Muratura\x04\x04"
         "breve",
         "Muratura in blocchi", "Muratura\nbreve"},
        {"Prezzi Interni", "", "Muratura\x04\x04in blocchi", "Muratura\nin blocchi"},
        // A price list that is not installed has no side file: the bill's reduced text stays.
        {"Tariffa assente", "Scavo breve", "Scavo di sbancamento", "Scavo breve"},
    };
    int voce = 0;
    for (const auto& caso : casi) {
        ++voce;
        voci.ImpostaCella(voce, ColTariffa, QString::fromUtf8(caso.tariffa));
        voci.ImpostaCella(voce, ColArticolo, QStringLiteral("A.%1").arg(voce));
        voci.ImpostaCella(voce, ColTestoRidotto, QString::fromUtf8(caso.ridotto));
        voci.ImpostaCella(voce, ColTesto, QString::fromUtf8(caso.intero));
        EXPECT_EQ(TestoArticoloPannello(voci, voce), QString::fromUtf8(caso.atteso)) << voce;
    }
    EXPECT_EQ(TestoArticoloPannello(voci, 0), QString());
    EXPECT_EQ(TestoArticoloPannello(voci, 9), QString());
}

TEST(PannelloLaterale, CelleDalModelloComeLetteRuoloPerRuolo)
{
    // The list's cells taken from the model at once paint what their roles read one by one
    // paint: texts cut or whole, alignments, the marks' column and the highlighted article in
    // yellow.
    ComputoConPannello c("celle");
    ASSERT_NE(c.foglio, nullptr);
    QTableView* g = c.Griglia();
    auto* delegato = dynamic_cast<DelegatoTestiSemplici*>(g->itemDelegate());
    ASSERT_NE(delegato, nullptr);
    c.ClicCella(0, ModelloArticoliCapitolo::ColonnaSegno);
    c.ClicCella(2, ColArticolo);
    ASSERT_EQ(static_cast<const ModelloArticoliCapitolo*>(g->model())->Evidenziata(), 2);
    auto dipinta = [g](bool dalModello) {
        DelegatoTestiSemplici::CelleDalModello(dalModello);
        QImage immagine(g->size(), QImage::Format_RGB32);
        immagine.fill(Qt::white);
        g->render(&immagine);
        DelegatoTestiSemplici::CelleDalModello(true);
        return immagine;
    };
    const QImage ruoli = dipinta(false);
    const qsizetype prima = delegato->CelleLetteDalModello();
    const QImage modello = dipinta(true);
    // Every cell in sight so taken.
    int inVista = 0;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        for (int k = 0; k < g->model()->columnCount(); ++k)
            inVista += !g->isColumnHidden(k)
                && g->visualRect(g->model()->index(r, k)).intersects(g->viewport()->rect());
    EXPECT_GT(inVista, 3);
    EXPECT_EQ(delegato->CelleLetteDalModello() - prima, inVista);
    EXPECT_TRUE(modello == ruoli);
}

TEST(PannelloLaterale, CapitoloApertoDietroAltraFinestraAggiornaLaSuaLista)
{
    // A chapter opened in a window that is not in front (the strip below is not written): its
    // own list follows the chapter all the same, and shows it when the window comes back.
    ComputoConPannello c("dietro");
    ASSERT_NE(c.foglio, nullptr);
    const int davanti = SlotCorrente;
    SlotCorrente = davanti + 1;
    c.foglio->ApreCapitolo(2);
    SlotCorrente = davanti;
    const ModelloArticoliCapitolo& m = c.foglio->PannelloLaterale()->Modello();
    EXPECT_EQ(m.PrimaVoce(), c.foglio->Dati().UltimoArticoloCapitolo.value(1) + 1);
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.index(0, ColNumero).data().toString().trimmed(), QStringLiteral("4"));
    EXPECT_EQ(RigheListaPannello(c.Griglia()), RigheRicalcoloPannello(c.foglio));
}

TEST(PannelloLaterale, CapitoloApertoEMossaNelloStessoGiroComeUnoAllaVolta)
{
    // A chapter opened and a move made at once (as Ctrl+End after Ctrl+PageDown, or a test's two
    // calls) make the list's current cell current once, and leave the list where the two made in
    // turn, with the event loop between them, leave it: scrolled as if the chapter's first article
    // had been current on the way. The list shows two rows, so that the way matters.
    ComputoConPannello c("rinviate");
    ASSERT_NE(c.foglio, nullptr);
    QTableView* g = c.Griglia();
    const int altezzaRiga = g->verticalHeader()->defaultSectionSize();
    g->setFixedHeight(g->height() - g->viewport()->height() + 2 * altezzaRiga);
    SchermoDellaFinestra(c.f.get());
    ASSERT_EQ(g->viewport()->height(), 2 * altezzaRiga);
    // Start: chapter 1 on its first article; chapter 2 left on its last, the list scrolled down.
    auto partenza = [&] {
        c.foglio->ApreCapitolo(1);
        c.foglio->SelezionaRigoFoglio(RighiCodicePannello[0]);
        c.foglio->ApreCapitolo(2);
        c.foglio->SelezionaRigoFoglio(RighiCodicePannello[2] + 1);
        SchermoDellaFinestra(c.f.get());
        ASSERT_EQ(g->rowAt(0), 1);
    };
    struct Fine {
        int valore, corrente, evidenziata;
        QImage schermo;
    };
    auto arrivo = [&](bool unGiro, int* cambi) {
        int volte = 0;
        const QMetaObject::Connection conto =
            QObject::connect(g->selectionModel(), &QItemSelectionModel::currentChanged, [&volte] { ++volte; });
        c.foglio->ApreCapitolo(1);
        if (!unGiro)
            SchermoDellaFinestra(c.f.get());
        c.foglio->SelezionaRigoFoglio(RighiCodicePannello[1]);
        const QImage schermo = SchermoDellaFinestra(c.f.get());
        QObject::disconnect(conto);
        *cambi = volte;
        const auto* m = static_cast<const ModelloArticoliCapitolo*>(g->model());
        return Fine{g->verticalScrollBar()->value(), g->currentIndex().row(), m->Evidenziata(), schermo};
    };
    partenza();
    int cambiUnoAllaVolta = 0, cambiInUnGiro = 0;
    const Fine attesa = arrivo(false, &cambiUnoAllaVolta);
    partenza();
    const Fine fine = arrivo(true, &cambiInUnGiro);
    EXPECT_EQ(cambiUnoAllaVolta, 2);
    EXPECT_EQ(cambiInUnGiro, 1);
    EXPECT_EQ(attesa.valore, 0);
    EXPECT_EQ(fine.valore, attesa.valore);
    EXPECT_EQ(fine.corrente, 1);
    EXPECT_EQ(fine.corrente, attesa.corrente);
    EXPECT_EQ(fine.evidenziata, attesa.evidenziata);
    EXPECT_EQ(PixelDiversi(fine.schermo, attesa.schermo), 0);

    // The chapter opened alone: the article highlighted at once, the list's cell current once the
    // event loop turns.
    c.foglio->ApreCapitolo(2);
    const auto* m = static_cast<const ModelloArticoliCapitolo*>(g->model());
    EXPECT_EQ(m->VoceDellaRiga(m->Evidenziata()), c.foglio->Dati().ArticoloAttivo);
    SchermoDellaFinestra(c.f.get());
    EXPECT_EQ(g->currentIndex().row(), m->Evidenziata());
}

TEST(PannelloLaterale, ArticoloAlMargineDellaListaScorreComeLaVista)
{
    // The list cut just under its third row, or a pixel into it: the third article reached from
    // the sheet scrolls the list only when its row is not wholly in sight, to where the view's
    // own scroll to the current cell puts it.
    ComputoConPannello c("marginelista");
    ASSERT_NE(c.foglio, nullptr);
    QTableView* g = c.Griglia();
    c.foglio->SelezionaRigoFoglio(RighiCodicePannello[0]);
    SchermoDellaFinestra(c.f.get());
    ASSERT_EQ(g->model()->rowCount(), 3);
    const int alto = g->rowHeight(0);
    const int attorno = g->height() - g->viewport()->height();
    for (int taglio : {0, 1, 2}) {
        SCOPED_TRACE(taglio);
        c.foglio->SelezionaRigoFoglio(RighiCodicePannello[0]);
        g->verticalScrollBar()->setValue(0);
        g->setFixedHeight(attorno + 3 * alto - taglio);
        SchermoDellaFinestra(c.f.get());
        ASSERT_EQ(g->viewport()->height(), 3 * alto - taglio);
        ASSERT_EQ(g->rowViewportPosition(2), 2 * alto);
        c.foglio->SelezionaRigoFoglio(RighiCodicePannello[2]);
        SchermoDellaFinestra(c.f.get());
        EXPECT_EQ(g->currentIndex().row(), 2);
        EXPECT_EQ(g->verticalScrollBar()->value(), taglio == 0 ? 0 : 1);
        EXPECT_LE(g->rowViewportPosition(2) + alto, g->viewport()->height());
    }
}

TEST(PannelloLaterale, TastiDiMovimentoDelFoglioPrimaDelleScorciatoie)
{
    // The sheet's movement keys are the sheet's before any shortcut: each moves the cursor and
    // is not offered to the widgets above the sheet as a possible shortcut; the other keys
    // (Shift to mark rows, the commands' Ctrl letters) still are.
    ComputoConPannello c("movimento");
    ASSERT_NE(c.foglio, nullptr);
    class ContaOfferte : public QObject {
    public:
        int offerte = 0;

    protected:
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::ShortcutOverride)
                ++offerte;
            return false;
        }
    } conta;
    QWidget* sopra = c.foglio->Foglio()->parentWidget();
    ASSERT_NE(sopra, nullptr);
    sopra->installEventFilter(&conta);
    c.f->installEventFilter(&conta);
    const struct {
        int tasto;
        Qt::KeyboardModifiers m;
        int rigo; // -1: the cursor stays
        bool offerto;
    } casi[] = {{Qt::Key_Down, Qt::NoModifier, 2, false},
                {Qt::Key_PageDown, Qt::NoModifier, -1, false},
                {Qt::Key_Home, Qt::ControlModifier, 1, false},
                {Qt::Key_Down, Qt::ControlModifier, RighiCodicePannello[1], false},
                {Qt::Key_End, Qt::ControlModifier, -1, false},
                {Qt::Key_PageUp, Qt::NoModifier, -1, false},
                {Qt::Key_Up, Qt::ShiftModifier, -1, true},
                {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, -1, true}};
    c.foglio->SelezionaRigoFoglio(1);
    for (const auto& caso : casi) {
        SCOPED_TRACE(QKeySequence(caso.tasto | caso.m).toString().toStdString());
        conta.offerte = 0;
        const int prima = c.RigoCorrente();
        TastoPannello(c.foglio, caso.tasto, caso.m);
        EXPECT_EQ(conta.offerte > 0, caso.offerto);
        if (caso.rigo >= 0) {
            EXPECT_EQ(c.RigoCorrente(), caso.rigo);
        } else if (!caso.offerto) {
            EXPECT_NE(c.RigoCorrente(), prima);
        }
    }
}
