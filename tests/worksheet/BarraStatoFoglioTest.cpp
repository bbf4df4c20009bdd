// The main window's status bar and the sheet's counters while the cursor moves: a move within an
// article repaints no status panel whose text stays, the panels and counters are painted from
// the font's glyphs, and after Ctrl+End and Ctrl+Home the panels, the totals, the chapter's
// labels, the lists and the sheet's row are those of where the cursor stands, the screen being
// the window painted whole. The bar never widens the window, a move has neither the window nor
// the sheet's top bar lay itself out, and another chapter's labels do not lay out the top bar.
// The bar and its panels are painted by the bar's veil alone, in one paint.

#include "PannelloLateraleProva.h"

#include "core/finestre/BarraStatoQuieta.h"
#include "core/finestre/EtichettaSemplice.h"
#include "core/finestre/VeloBarraStato.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/ModelloArticoliCapitolo.h"
#include "worksheet/motore/MotoreComputo.h"
#include "supporto/PixelProva.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <map>

namespace {

QImage RidipintoBarraStatoFoglio(QWidget* finestra)
{
    finestra->repaint();
    return SchermoDellaFinestra(finestra);
}

} // namespace

TEST(BarraStatoFoglio, PannelliRidipintiSoloSeCambiano)
{
    ComputoConPannello c("barrastato");
    ASSERT_NE(c.foglio, nullptr);
    FermaCaretPannello(c.foglio);
    QWidget* finestra = c.f.get();
    c.foglio->SelezionaRigoFoglio(RighiCodicePannello[0] + 1);
    SchermoDellaFinestra(finestra);

    // The bar and its panels are the quiet ones, painted the short way.
    auto* barra = dynamic_cast<BarraStatoQuieta*>(finestra->findChild<QStatusBar*>(QStringLiteral("StatusBar1")));
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    for (int i = 1; i <= 14; ++i) {
        auto* p = dynamic_cast<EtichettaSemplice*>(c.f->Pannello(i));
        ASSERT_NE(p, nullptr) << i;
        if (p->isVisible() && !p->text().isEmpty()) {
            QImage prova(p->size(), QImage::Format_RGB32);
            QPainter pittore(&prova);
            EXPECT_TRUE(p->DipingeSemplice(pittore)) << i << " " << p->text().toStdString();
        }
    }
    auto* contatore = dynamic_cast<EtichettaSemplice*>(c.foglio->findChild<QLabel*>(QStringLiteral("lbContatore")));
    ASSERT_NE(contatore, nullptr);

    // Down within the article: the counter changes, the panels keep their texts and are not
    // painted again.
    ContaPitture conta;
    for (int i = 1; i <= 14; ++i)
        c.f->Pannello(i)->installEventFilter(&conta);
    contatore->installEventFilter(&conta);
    QStringList prima;
    for (int i = 1; i <= 14; ++i)
        prima << c.f->Pannello(i)->text();
    TastoPannello(c.foglio, Qt::Key_Down);
    const QImage schermo = SchermoDellaFinestra(finestra);
    for (int i = 1; i <= 14; ++i) {
        ASSERT_EQ(c.f->Pannello(i)->text(), prima.at(i - 1)) << i;
        EXPECT_EQ(conta.volte[c.f->Pannello(i)], 0) << "Pannello(" << i << ")";
    }
    EXPECT_EQ(conta.volte[contatore], 1);
    EXPECT_EQ(schermo, RidipintoBarraStatoFoglio(finestra));
    for (int i = 1; i <= 14; ++i)
        c.f->Pannello(i)->removeEventFilter(&conta);
    contatore->removeEventFilter(&conta);

    // Ctrl+End in chapter 2, then Ctrl+Home in chapter 1: every text where the cursor is, the
    // screen the window painted whole.
    c.foglio->ApreCapitolo(2);
    TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier);
    const QImage fine = SchermoDellaFinestra(finestra);
    const int ultimoArticolo = c.foglio->Dati().UltimoArticoloCapitolo.value(2);
    EXPECT_EQ(c.RigoCorrente(), static_cast<int>(c.foglio->Dati().righi.lstQ.at(2).size()) - 1);
    {
        SCOPED_TRACE("Ctrl+Fine");
        ControllaTestiBarraStatoFoglio(c, 2, ultimoArticolo);
    }
    EXPECT_EQ(fine, RidipintoBarraStatoFoglio(finestra));
    c.foglio->ApreCapitolo(1);
    TastoPannello(c.foglio, Qt::Key_Home, Qt::ControlModifier);
    const QImage inizio = SchermoDellaFinestra(finestra);
    EXPECT_EQ(c.RigoCorrente(), 1);
    {
        SCOPED_TRACE("Ctrl+Inizio");
        ControllaTestiBarraStatoFoglio(c, 1, 1);
    }
    EXPECT_TRUE(contatore->text().startsWith(QStringLiteral("Rg. 1 "))) << contatore->text().toStdString();
    EXPECT_EQ(inizio, RidipintoBarraStatoFoglio(finestra));
}

TEST(BarraStatoFoglio, LaBarraNonAllargaLaFinestra)
{
    ComputoConPannello c("barralarga");
    ASSERT_NE(c.foglio, nullptr);
    // Long texts in every panel: the window keeps its width and the sheet its place.
    c.f->resize(1024, 768);
    SchermoDellaFinestra(c.f.get());
    const int larghezza = c.f->width();
    for (int i = 1; i <= 14; ++i)
        c.f->Pannello(i)->setText(QStringLiteral("Importo complessivo dell'articolo corrente 1.234.567,%1").arg(i));
    SchermoDellaFinestra(c.f.get());
    EXPECT_EQ(c.f->width(), larghezza);
    EXPECT_LE(c.f->statusBar()->width(), larghezza);
    // The window's layout asks no more room for them (the panels' texts would otherwise push the
    // area and the side panel about).
    ASSERT_NE(c.f->layout(), nullptr);
    EXPECT_LE(c.f->layout()->minimumSize().width(), larghezza);
}

namespace {

// The sheet's top bar, with the sheet's clock stopped so that no tick repaints during a test.
QWidget* BarraSopraQuieta(ComputoConPannello& c)
{
    FermaCaretPannello(c.foglio);
    return c.foglio->findChild<QWidget*>(QStringLiteral("PicBarra"));
}

} // namespace

TEST(BarraStatoFoglio, UnaMossaNonRidisponeLaFinestra)
{
    // Moves across articles (panels and counter given new texts of the same height): neither the
    // main window nor the sheet's top bar is asked to lay itself out, and laying out the bar and
    // the window afresh afterwards moves nothing and changes no pixel.
    ComputoConPannello c("barraquieta");
    ASSERT_NE(c.foglio, nullptr);
    QWidget* finestra = c.f.get();
    QWidget* barraSopra = BarraSopraQuieta(c);
    ASSERT_NE(barraSopra, nullptr);
    QStatusBar* barra = c.f->statusBar();
    c.foglio->SelezionaRigoFoglio(1);
    SchermoDellaFinestra(finestra);
    struct ContaRichieste : QObject {
        std::map<QObject*, int> volte;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            volte[o] += e->type() == QEvent::LayoutRequest;
            return false;
        }
    } richieste;
    finestra->installEventFilter(&richieste);
    barraSopra->installEventFilter(&richieste);
    const QString contatore = c.foglio->findChild<QLabel*>(QStringLiteral("lbContatore"))->text();
    const QString articolo = c.f->Pannello(3)->text();
    auto* capitolo = c.foglio->findChild<QLabel*>(QStringLiteral("lbSUB(3)"));
    ASSERT_NE(capitolo, nullptr);
    const QString titolo = capitolo->text();
    QList<QRect> etichette;
    for (QLabel* l : barraSopra->findChildren<QLabel*>())
        etichette.append(l->geometry());
    for (int tasto : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down}) {
        TastoPannello(c.foglio, tasto);
        SchermoDellaFinestra(finestra);
    }
    // The moves did change the texts.
    EXPECT_NE(c.foglio->findChild<QLabel*>(QStringLiteral("lbContatore"))->text(), contatore);
    EXPECT_NE(c.f->Pannello(3)->text(), articolo);
    EXPECT_EQ(richieste.volte[finestra], 0);
    EXPECT_EQ(richieste.volte[barraSopra], 0);
    // Into the other chapter and to its end: the chapter's labels take new texts, and still the
    // top bar is asked for no layout and none of its labels moves.
    TastoPannello(c.foglio, Qt::Key_PageDown, Qt::ControlModifier);
    TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier);
    SchermoDellaFinestra(finestra);
    EXPECT_NE(capitolo->text(), titolo);
    EXPECT_EQ(richieste.volte[barraSopra], 0);
    QList<QRect> dopo;
    for (QLabel* l : barraSopra->findChildren<QLabel*>())
        dopo.append(l->geometry());
    EXPECT_EQ(dopo, etichette);
    finestra->removeEventFilter(&richieste);
    barraSopra->removeEventFilter(&richieste);

    auto posti = [&] {
        QList<QRect> r{barra->geometry(), c.foglio->geometry()};
        for (int i = 1; i <= 14; ++i)
            r.append(c.f->Pannello(i)->geometry());
        return r;
    };
    const QList<QRect> prima = posti();
    const QImage schermo = RidipintoBarraStatoFoglio(finestra);
    barra->layout()->setEnabled(true);
    barra->layout()->invalidate();
    QApplication::processEvents();
    c.f->layout()->invalidate();
    QApplication::processEvents();
    EXPECT_EQ(posti(), prima);
    EXPECT_EQ(RidipintoBarraStatoFoglio(finestra), schermo);
}

TEST(BarraStatoFoglio, EtichetteDellaBarraSulFondoDellaBarra)
{
    // The chapter labels and the counter paint the top bar's ground under their own texts, so a
    // new text repaints them without the bar: the window must look as when the bar paints its
    // ground beneath them, the bar enabled and disabled, and the bar is not painted under them.
    ComputoConPannello c("barrafondo");
    ASSERT_NE(c.foglio, nullptr);
    QWidget* finestra = c.f.get();
    QWidget* barraSopra = BarraSopraQuieta(c);
    ASSERT_NE(barraSopra, nullptr);
    QList<QLabel*> etichette{c.foglio->findChild<QLabel*>(QStringLiteral("lbContatore"))};
    for (int i = 0; i < 4; ++i)
        etichette.append(c.foglio->findChild<QLabel*>(QStringLiteral("lbSUB(%1)").arg(i)));
    for (QLabel* l : etichette) {
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->autoFillBackground()) << l->objectName().toStdString();
    }
    c.foglio->SelezionaRigoFoglio(1);
    SchermoDellaFinestra(finestra);
    struct ZonaDipinta : QObject {
        QRegion zona;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                zona += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } dipinti;
    barraSopra->installEventFilter(&dipinti);
    const QString titolo = etichette[4]->text(), contatore = etichette[0]->text();
    TastoPannello(c.foglio, Qt::Key_PageDown, Qt::ControlModifier);
    TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier);
    SchermoDellaFinestra(finestra);
    barraSopra->removeEventFilter(&dipinti);
    EXPECT_NE(etichette[4]->text(), titolo);
    EXPECT_NE(etichette[0]->text(), contatore);
    for (QLabel* l : etichette)
        EXPECT_FALSE(dipinti.zona.intersects(l->geometry())) << l->objectName().toStdString();

    for (bool acceso : {true, false}) {
        barraSopra->setEnabled(acceso);
        for (QLabel* l : etichette)
            l->setAutoFillBackground(true);
        const QImage proprio = RidipintoBarraStatoFoglio(finestra);
        for (QLabel* l : etichette)
            l->setAutoFillBackground(false);
        EXPECT_EQ(RidipintoBarraStatoFoglio(finestra), proprio) << (acceso ? "abilitata" : "disabilitata");
    }
    barraSopra->setEnabled(true);
}

TEST(BarraStatoFoglio, IlSaltoDipingeLaBarraInUnaVolta)
{
    // Ctrl+End into the last chapter gives most panels new texts and widths: the bar and its
    // panels are painted in one paint by the bar's veil, neither the bar, a panel nor the main
    // window beneath them painted; then a move within the article repaints only the panel whose
    // text changed, inside the veil. The screen is the window painted whole each time.
    ComputoConPannello c("barrasalto");
    ASSERT_NE(c.foglio, nullptr);
    FermaCaretPannello(c.foglio);
    QWidget* finestra = c.f.get();
    auto* barra = dynamic_cast<BarraStatoQuieta*>(c.f->statusBar());
    ASSERT_NE(barra, nullptr);
    ASSERT_NE(barra->Velo(), nullptr);
    c.foglio->SelezionaRigoFoglio(1);
    SchermoDellaFinestra(finestra);
    ASSERT_TRUE(barra->Velo()->isVisible());
    struct Dipinti : QObject {
        std::map<QObject*, QRegion> zone;
        std::map<QObject*, int> volte;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) {
                zone[o] += static_cast<QPaintEvent*>(e)->region();
                ++volte[o];
            }
            return false;
        }
    } dipinti;
    QList<QObject*> osservati{finestra, barra, barra->Velo()};
    for (int i = 1; i <= 14; ++i)
        osservati.append(c.f->Pannello(i));
    for (QObject* o : osservati)
        o->installEventFilter(&dipinti);
    const QStringList prima = [&] {
        QStringList t;
        for (int i = 1; i <= 14; ++i)
            t << c.f->Pannello(i)->text();
        return t;
    }();
    const int dirette = barra->DisposizioniDirette();
    c.foglio->ApreCapitolo(2);
    TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier);
    const QImage fine = SchermoDellaFinestra(finestra);
    // The new widths placed by the bar itself, not by its layout.
    EXPECT_GT(barra->DisposizioniDirette(), dirette);
    int cambiati = 0;
    for (int i = 1; i <= 14; ++i)
        cambiati += c.f->Pannello(i)->text() != prima.at(i - 1);
    EXPECT_GE(cambiati, 3);
    EXPECT_GE(dipinti.volte[barra->Velo()], 1);
    EXPECT_EQ(dipinti.volte[barra], 0);
    for (int i = 1; i <= 14; ++i)
        EXPECT_EQ(dipinti.volte[c.f->Pannello(i)], 0) << "Pannello(" << i << ")";
    EXPECT_FALSE(dipinti.zone[finestra].intersects(barra->geometry()));
    EXPECT_EQ(fine, RidipintoBarraStatoFoglio(finestra));

    // Up through the article's rows to the previous article: the article's panels change.
    dipinti.zone.clear();
    dipinti.volte.clear();
    const QString codice = c.f->Pannello(3)->text();
    for (int passo = 0; passo < 40 && c.f->Pannello(3)->text() == codice; ++passo)
        TastoPannello(c.foglio, Qt::Key_Up);
    const QImage sopra = SchermoDellaFinestra(finestra);
    ASSERT_NE(c.f->Pannello(3)->text(), codice);
    EXPECT_EQ(dipinti.volte[barra], 0);
    for (int i = 1; i <= 14; ++i)
        EXPECT_EQ(dipinti.volte[c.f->Pannello(i)], 0) << "Pannello(" << i << ")";
    EXPECT_FALSE(dipinti.zone[finestra].intersects(barra->geometry()));
    EXPECT_EQ(sopra, RidipintoBarraStatoFoglio(finestra));
    // A wider article code moves the panels after it: they stand there for whatever looks for
    // them (the widget at their place, for a click or a tooltip; a layout made afresh).
    QList<QRect> postiPrima;
    for (int i = 1; i <= 14; ++i)
        postiPrima.append(c.f->Pannello(i)->geometry());
    TestoPannelloBarraQuieta(*c.f->Pannello(3), c.f->Pannello(3)->text() + QStringLiteral(" (variante di prova)"));
    const QImage largo = SchermoDellaFinestra(finestra);
    int spostati = 0;
    for (int i = 1; i <= 14; ++i) {
        QLabel* p = c.f->Pannello(i);
        spostati += p->geometry() != postiPrima.at(i - 1);
        if (p->isVisible() && p->width() > 0) {
            EXPECT_EQ(finestra->childAt(p->mapTo(finestra, p->rect().center())), p) << "Pannello(" << i << ")";
        }
    }
    EXPECT_GE(spostati, 2);
    EXPECT_EQ(largo, RidipintoBarraStatoFoglio(finestra));
    for (QObject* o : osservati)
        o->removeEventFilter(&dipinti);
    QList<QRect> posti;
    for (int i = 1; i <= 14; ++i)
        posti.append(c.f->Pannello(i)->geometry());
    barra->layout()->setEnabled(true);
    barra->layout()->invalidate();
    QApplication::processEvents();
    for (int i = 1; i <= 14; ++i)
        EXPECT_EQ(c.f->Pannello(i)->geometry(), posti.at(i - 1)) << "Pannello(" << i << ")";
    EXPECT_EQ(RidipintoBarraStatoFoglio(finestra), SchermoDellaFinestra(finestra));
}

// The row counter says the row and the column the cursor stands on after every move: a row or
// a column changed alone, the same place again after another text was put in the label, and
// rows of one, two and three digits.
TEST(BarraStatoFoglio, ContatoreDiceRigoEColonna)
{
    ComputoConPannello c("contatore");
    ASSERT_NE(c.foglio, nullptr);
    QLabel* contatore = c.foglio->findChild<QLabel*>(QStringLiteral("lbContatore"));
    ASSERT_NE(contatore, nullptr);
    FoglioDisegnato* foglio = c.foglio->Foglio();
    const auto& colonne = foglio->Colonne();
    const int ultimo = static_cast<int>(c.foglio->Dati().righi.lstQ.at(1).size()) - 1;
    ASSERT_GE(ultimo, 10);
    const struct {
        const char* caso;
        int rigo;
        double x; // where the caret stands
        int colonna;
        const char* prima; // the text put in the label by someone else first
    } casi[] = {
        {"rigo 1 al margine", 1, 0, 2, nullptr},
        {"stesso rigo, colonna 3", 1, colonne[2], 3, nullptr},
        {"stesso rigo, colonna 4", 1, colonne[3] + 0.5, 4, nullptr},
        {"stesso rigo, colonna 5", 1, colonne[4], 5, nullptr},
        {"stesso rigo, nel testo", 1, colonne[1] * 0.5, 1, nullptr},
        {"altro rigo, stessa colonna", 4, colonne[1] * 0.5, 1, nullptr},
        {"stesso posto dopo un altro testo", 4, colonne[1] * 0.5, 1, "x"},
        {"rigo di due cifre", 10, colonne[2], 3, nullptr},
        {"stesso posto dopo lo stesso testo scritto altrove", 10, colonne[2], 3, "Rg. 10  Col. 3"},
        {"ultimo rigo", ultimo, colonne[3], 4, nullptr},
        {"di nuovo il rigo 1", 1, colonne[3], 4, nullptr},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        const QString atteso = QStringLiteral("Rg. %1  Col. %2").arg(caso.rigo).arg(caso.colonna);
        if (caso.prima)
            contatore->setText(QString::fromUtf8(caso.prima));
        c.foglio->SelezionaRigoFoglio(caso.rigo);
        foglio->ColonnaCursore = caso.x;
        // The column is read at the next move: the same row selected again.
        c.foglio->SelezionaRigoFoglio(caso.rigo);
        EXPECT_EQ(contatore->text(), atteso);
    }
}
