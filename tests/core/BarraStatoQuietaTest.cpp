// The status bar whose panels repaint alone: a panel given a new text of about the same width
// repaints itself and nothing else; a text that widens its panel moves the others and the bar
// repaints as the standard one does; the screen is in every case the bar painted whole again,
// and the bar shows what the standard bar shows. The window lays itself out again only when
// what it reads of the bar changed, and is then laid out as with the standard bar; likewise the
// bar, given a panel's new text through TestoPannelloBarraQuieta.

#include "core/finestre/BarraStatoQuieta.h"
#include "core/finestre/EtichettaSemplice.h"
#include "core/finestre/VeloBarraStato.h"
#include "supporto/PixelProva.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QWindow>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QStyle>
#include <QStyleFactory>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A main window with the bar and six panels, as the program's status bar.
struct FinestraBarraQuieta {
    QMainWindow finestra;
    QStatusBar* barra = nullptr;
    QList<QLabel*> pannelli;
    explicit FinestraBarraQuieta(bool quieta, QSizePolicy::Policy orizzontale = QSizePolicy::Ignored)
    {
        barra = quieta ? new BarraStatoQuieta(&finestra) : new QStatusBar(&finestra);
        barra->setSizePolicy(orizzontale, QSizePolicy::Fixed);
        finestra.setStatusBar(barra);
        barra->setSizeGripEnabled(false);
        for (int i = 0; i < 6; ++i) {
            auto* p = new EtichettaSemplice(QStringLiteral("%1.234,5%1").arg(i), barra);
            p->setFrameShape(QFrame::Panel);
            p->setFrameShadow(QFrame::Sunken);
            p->setContentsMargins(3, 0, 3, 0);
            barra->addPermanentWidget(p, i < 2 ? 2 : 1);
            pannelli.append(p);
        }
        finestra.resize(700, 200);
        finestra.show();
        SchermoDellaFinestra(&finestra);
    }
};

// How many requests for a new layout reach the widget it is installed on.
struct ContaRichiesteLayout : QObject {
    int volte = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        volte += e->type() == QEvent::LayoutRequest;
        return false;
    }
};

// What the veil painted, and how often any other widget was painted.
struct PittureVelo : ContaPitture {
    QRegion zona;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && dynamic_cast<VeloBarraStato*>(o))
            zona += static_cast<QPaintEvent*>(e)->region();
        return ContaPitture::eventFilter(o, e);
    }
    // Installed on the bar, its veil and its panels.
    void Osserva(FinestraBarraQuieta& f)
    {
        f.barra->installEventFilter(this);
        static_cast<BarraStatoQuieta*>(f.barra)->Velo()->installEventFilter(this);
        for (QLabel* p : f.pannelli)
            p->installEventFilter(this);
    }
    void Azzera()
    {
        volte.clear();
        zona = QRegion();
    }
    // Nothing painted but the veil, over zona; the panels and the bar not at all.
    void SoloIlVelo(FinestraBarraQuieta& f, const QRegion& attesa)
    {
        auto* barra = static_cast<BarraStatoQuieta*>(f.barra);
        EXPECT_EQ(zona, attesa);
        EXPECT_GE(volte[barra->Velo()], 1);
        EXPECT_EQ(volte[barra], 0);
        for (int i = 0; i < f.pannelli.size(); ++i)
            EXPECT_EQ(volte[f.pannelli[i]], 0) << i;
    }
};

// The contents of a panel, in the bar's (and its veil's) coordinates.
QRegion ContenutoPannelloBarraQuieta(const QLabel* p)
{
    return QRegion(p->contentsRect().translated(p->pos()));
}

} // namespace

TEST(BarraStatoQuieta, RidipingeSoloIlPannelloCambiato)
{
    FinestraBarraQuieta f(true);
    auto* barra = static_cast<BarraStatoQuieta*>(f.barra);
    PittureVelo conta;
    conta.Osserva(f);
    const int quiete = barra->RichiesteQuiete();

    // A new amount of about the same width in the third panel: that panel's contents alone
    // repaint, by the veil (set on the panel itself, or through the bar).
    f.pannelli[2]->setText(QStringLiteral("9.876,54"));
    const QImage schermo = SchermoDellaFinestra(&f.finestra);
    EXPECT_EQ(barra->RichiesteQuiete(), quiete + 1);
    conta.SoloIlVelo(f, ContenutoPannelloBarraQuieta(f.pannelli[2]));
    f.finestra.repaint();
    EXPECT_EQ(schermo, SchermoDellaFinestra(&f.finestra));
    conta.Azzera();
    TestoPannelloBarraQuieta(*f.pannelli[5], QStringLiteral("5.234,56"));
    SchermoDellaFinestra(&f.finestra);
    conta.SoloIlVelo(f, ContenutoPannelloBarraQuieta(f.pannelli[5]));

    // A text wide enough to move the panels after it: the bar repaints whole, as the standard
    // bar does, and the screen is the bar painted whole again.
    conta.Azzera();
    const QRect prima = f.pannelli[4]->geometry();
    f.pannelli[3]->setText(QStringLiteral("Importo complessivo dell'articolo corrente 1.234.567,89"));
    const QImage largo = SchermoDellaFinestra(&f.finestra);
    EXPECT_NE(f.pannelli[4]->geometry(), prima);
    conta.SoloIlVelo(f, QRegion(barra->rect()));
    f.finestra.repaint();
    EXPECT_EQ(largo, SchermoDellaFinestra(&f.finestra));

    // Back to a short text, then a panel hidden: the same.
    f.pannelli[3]->setText(QStringLiteral("1,00"));
    SchermoDellaFinestra(&f.finestra);
    f.pannelli[1]->hide();
    const QImage nascosto = SchermoDellaFinestra(&f.finestra);
    f.finestra.repaint();
    EXPECT_EQ(nascosto, SchermoDellaFinestra(&f.finestra));
}

TEST(BarraStatoQuieta, IlVeloDipingeCiòCheDipingonoLeEtichette)
{
    // The veil paints the bar as its labels painted themselves on the standard bar: texts short,
    // long, empty and wide enough to lay the bar out again, a panel hidden or disabled, texts the
    // short way refuses (painted by the label into the veil), another palette; the bar painted
    // by nothing but the veil.
    struct CasoVelo {
        const char* nome;
        std::function<void(FinestraBarraQuieta&)> cambia;
        bool daSe = false;
    };
    const CasoVelo casi[] = {
        {"brevi", [](FinestraBarraQuieta& f) { f.pannelli[2]->setText(QStringLiteral("9,99")); }},
        {"vuoto", [](FinestraBarraQuieta& f) { f.pannelli[0]->setText(QString()); }},
        {"lungo, nuovo layout",
         [](FinestraBarraQuieta& f) {
             f.pannelli[1]->setText(QStringLiteral("Importo complessivo dell'articolo corrente 1.234.567,89"));
         }},
        {"di nuovo stretto", [](FinestraBarraQuieta& f) { f.pannelli[1]->setText(QStringLiteral("1")); }},
        {"nascosto", [](FinestraBarraQuieta& f) { f.pannelli[3]->hide(); }},
        {"mostrato", [](FinestraBarraQuieta& f) { f.pannelli[3]->show(); }},
        {"disabilitato", [](FinestraBarraQuieta& f) { f.pannelli[4]->setEnabled(false); }},
        {"allineato a destra",
         [](FinestraBarraQuieta& f) { f.pannelli[5]->setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
        {"tavolozza",
         [](FinestraBarraQuieta& f) {
             QPalette t = f.finestra.palette();
             t.setColor(QPalette::Window, QColor(200, 230, 200));
             t.setColor(QPalette::WindowText, Qt::darkBlue);
             f.finestra.setPalette(t);
         }},
        {"ridimensionata", [](FinestraBarraQuieta& f) { f.finestra.resize(610, 200); }},
        {"fondo proprio",
         [](FinestraBarraQuieta& f) {
             QPalette t = f.pannelli[3]->palette();
             t.setColor(QPalette::Window, QColor(250, 240, 180));
             f.pannelli[3]->setPalette(t);
             f.pannelli[3]->setAutoFillBackground(true);
         }},
        {"con &", [](FinestraBarraQuieta& f) { f.pannelli[2]->setText(QStringLiteral("A & B")); }, true},
        {"ricco", [](FinestraBarraQuieta& f) { f.pannelli[0]->setText(QStringLiteral("<b>1.234</b>")); }, true},
    };
    FinestraBarraQuieta quieta(true);
    FinestraBarraQuieta normale(false);
    auto* barra = static_cast<BarraStatoQuieta*>(quieta.barra);
    PittureVelo conta;
    conta.Osserva(quieta);
    for (const CasoVelo& c : casi) {
        SCOPED_TRACE(c.nome);
        conta.Azzera();
        const int daSe = barra->Velo()->PannelliDaSe();
        c.cambia(quieta);
        c.cambia(normale);
        for (int giro = 0; giro < 3; ++giro)
            QApplication::processEvents();
        QString primo;
        EXPECT_EQ(PixelDiversi(SchermoDellaFinestra(&quieta.finestra), SchermoDellaFinestra(&normale.finestra), &primo),
                  0)
            << primo.toStdString();
        EXPECT_TRUE(barra->Velo()->isVisible());
        EXPECT_EQ(conta.volte[barra], 0);
        // (A text the short way refuses is painted by its label, into the veil.)
        for (QLabel* p : quieta.pannelli) {
            if (!p->text().contains(QLatin1Char('&')) && !p->text().startsWith(QLatin1Char('<'))) {
                EXPECT_EQ(conta.volte[p], 0) << p->text().toStdString();
            }
        }
        EXPECT_GE(conta.volte[barra->Velo()], 1);
        EXPECT_EQ(barra->Velo()->PannelliDaSe() > daSe, c.daSe);
    }
}

TEST(BarraStatoQuieta, SuggerimentiEClicDeiPannelliPerPosizione)
{
    // Under the veil each panel is still the widget found at its place (the one its tooltip and
    // a click go to), the bar's own place left of them the bar's; a click on the window there
    // reaches the panel (as the main window's filter on its panels expects).
    FinestraBarraQuieta f(true);
    f.pannelli[3]->setToolTip(QStringLiteral("Quantità"));
    struct Rilasci : QObject {
        QList<QObject*> chi;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonRelease)
                chi.append(o);
            return false;
        }
    } rilasci;
    for (QLabel* p : f.pannelli) {
        SCOPED_TRACE(p->text().toStdString());
        const QPoint centro = p->geometry().center();
        EXPECT_EQ(f.barra->childAt(centro), p);
        EXPECT_EQ(f.finestra.childAt(f.barra->mapTo(&f.finestra, centro)), p);
        p->installEventFilter(&rilasci);
    }
    EXPECT_EQ(f.barra->childAt(QPoint(1, f.barra->height() / 2)), nullptr);
    EXPECT_EQ(f.finestra.childAt(f.barra->mapTo(&f.finestra, QPoint(1, f.barra->height() / 2))), f.barra);
    EXPECT_EQ(f.barra->childAt(f.pannelli[3]->geometry().center())->toolTip(), QStringLiteral("Quantità"));
    const QPointF dove = f.barra->mapTo(&f.finestra, f.pannelli[3]->geometry().center());
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent clic(tipo, dove, dove, dove, Qt::LeftButton,
                         tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f.finestra.windowHandle(), &clic);
    }
    EXPECT_EQ(rilasci.chi, QList<QObject*>{f.pannelli[3]});
}

TEST(BarraStatoQuieta, MostraCioCheMostraLaBarraNormale)
{
    FinestraBarraQuieta quieta(true);
    FinestraBarraQuieta normale(false);
    const QString testi[] = {QStringLiteral("A.100"),
                             QStringLiteral("m3"),
                             QStringLiteral("123.45"),
                             QStringLiteral("Progressivo Generale 12.345.678,90"),
                             QString(),
                             QStringLiteral("0,00")};
    for (int passo = 0; passo < 3; ++passo) {
        for (int i = 0; i < 6; ++i) {
            const QString t = testi[(i + passo) % 6];
            quieta.pannelli[i]->setText(t);
            normale.pannelli[i]->setText(t);
        }
        if (passo == 2) {
            quieta.barra->showMessage(QStringLiteral("Salvataggio in corso"));
            normale.barra->showMessage(QStringLiteral("Salvataggio in corso"));
        }
        SCOPED_TRACE(passo);
        EXPECT_EQ(SchermoDellaFinestra(&quieta.finestra), SchermoDellaFinestra(&normale.finestra));
    }
}

TEST(BarraStatoQuieta, DopoUnRidimensionamentoRidipingeSoloIlPannello)
{
    // The window resized (the panels placed again by the bar's new width, not by a request of
    // theirs), then a new text of about the same width, then the window resized back and a
    // text that widens its panel: each time the screen is what the standard bar shows.
    FinestraBarraQuieta f(true);
    FinestraBarraQuieta normale(false);
    auto* barra = static_cast<BarraStatoQuieta*>(f.barra);
    PittureVelo conta;
    conta.Osserva(f);
    const QString testi[] = {QStringLiteral("9.876,54"), QStringLiteral("8.765,43"),
                             QStringLiteral("Importo dell'articolo 1.234.567,89"), QStringLiteral("1,00")};
    for (int passo = 0; passo < 4; ++passo) {
        SCOPED_TRACE(passo);
        const int larghezza = passo % 2 == 0 ? 520 : 700;
        f.finestra.resize(larghezza, 200);
        normale.finestra.resize(larghezza, 200);
        SchermoDellaFinestra(&f.finestra);
        auto posti = [&] {
            QList<QRect> r;
            for (QLabel* p : f.pannelli)
                r.append(p->geometry());
            return r;
        };
        const QList<QRect> prima = posti();
        conta.Azzera();
        const int quiete = barra->RichiesteQuiete();
        const QString& t = testi[passo];
        f.pannelli[2]->setText(t);
        normale.pannelli[2]->setText(t);
        EXPECT_EQ(SchermoDellaFinestra(&f.finestra), SchermoDellaFinestra(&normale.finestra));
        if (posti() == prima) {
            // Nothing moved: the panel alone.
            EXPECT_EQ(barra->RichiesteQuiete(), quiete + 1);
            conta.SoloIlVelo(f, ContenutoPannelloBarraQuieta(f.pannelli[2]));
        } else {
            EXPECT_EQ(barra->RichiesteQuiete(), quiete);
        }
    }
}

TEST(BarraStatoQuieta, PannelliPostiComeNellaBarraNormale)
{
    // The bar lays its panels out itself (its layout off between events): after new widths,
    // resizes, the bar hidden and shown again and its updates held by the window, the panels
    // stand where the standard bar puts them and the screen is the same.
    FinestraBarraQuieta quieta(true);
    FinestraBarraQuieta normale(false);
    const QString testi[] = {QStringLiteral("Importo complessivo dell'articolo 1.234.567,89"), QStringLiteral("1,00"),
                             QStringLiteral("A.100 m3"), QString()};
    auto posti = [](FinestraBarraQuieta& f) {
        QList<QRect> r;
        for (QLabel* p : f.pannelli)
            r.append(p->geometry());
        return r;
    };
    for (int passo = 0; passo < 8; ++passo) {
        SCOPED_TRACE(passo);
        for (FinestraBarraQuieta* f : {&quieta, &normale}) {
            const bool nascosta = passo == 2 || passo == 5;
            if (nascosta)
                f->barra->hide();
            f->pannelli[passo % 6]->setText(testi[passo % 4]);
            f->pannelli[(passo + 3) % 6]->setText(testi[(passo + 1) % 4]);
            if (passo % 3 == 1)
                f->finestra.resize(passo % 2 ? 560 : 760, 200);
            if (nascosta) {
                QApplication::processEvents();
                f->barra->show();
            }
        }
        // A bar shown again takes the window a few turns of the event loop to lay out.
        for (int giro = 0; giro < 3; ++giro)
            QApplication::processEvents();
        const QImage atteso = SchermoDellaFinestra(&normale.finestra);
        EXPECT_EQ(SchermoDellaFinestra(&quieta.finestra), atteso);
        EXPECT_EQ(posti(quieta), posti(normale));
    }

    // The window resized and nothing else: the panels placed by the bar's new width alone.
    for (int larghezza : {640, 600}) {
        SCOPED_TRACE(larghezza);
        for (FinestraBarraQuieta* f : {&quieta, &normale})
            f->finestra.resize(larghezza, 200);
        EXPECT_EQ(SchermoDellaFinestra(&quieta.finestra), SchermoDellaFinestra(&normale.finestra));
        EXPECT_EQ(posti(quieta), posti(normale));
    }

    // Updates held by the window: a layout in the meantime gives none back, and once the window
    // gives them back the screen is the standard one.
    for (FinestraBarraQuieta* f : {&quieta, &normale}) {
        f->finestra.setUpdatesEnabled(false);
        f->pannelli[1]->setText(testi[0]);
    }
    QApplication::processEvents();
    EXPECT_FALSE(quieta.barra->updatesEnabled());
    for (QLabel* p : quieta.pannelli)
        EXPECT_FALSE(p->updatesEnabled());
    for (FinestraBarraQuieta* f : {&quieta, &normale})
        f->finestra.setUpdatesEnabled(true);
    EXPECT_EQ(SchermoDellaFinestra(&quieta.finestra), SchermoDellaFinestra(&normale.finestra));
    EXPECT_EQ(posti(quieta), posti(normale));
}

TEST(BarraStatoQuieta, LaFinestraSiRidisponeSoloSeCambiaCioCheLegge)
{
    // New texts of the same height: the bar lays its panels out, the window (which reads only
    // the bar's heights, its width ignored) is not asked to lay itself out. Then each change the
    // window must see (a taller or shorter font, a panel hidden or shown, a resize, and a bar
    // whose width the window does read): the window, bar and panels placed as with the standard
    // bar, the same screen and the same minimum size of the window.
    for (const QSizePolicy::Policy orizzontale : {QSizePolicy::Ignored, QSizePolicy::Preferred}) {
        SCOPED_TRACE(orizzontale);
        FinestraBarraQuieta quieta(true, orizzontale);
        FinestraBarraQuieta normale(false, orizzontale);
        for (FinestraBarraQuieta* f : {&quieta, &normale}) {
            f->finestra.setCentralWidget(new QWidget);
            f->finestra.show();
        }
        auto* barra = static_cast<BarraStatoQuieta*>(quieta.barra);
        auto posti = [](FinestraBarraQuieta& f) {
            QList<QRect> r{f.barra->geometry(), f.finestra.centralWidget()->geometry()};
            for (QLabel* p : f.pannelli)
                r.append(p->geometry());
            return r;
        };
        auto uguali = [&] {
            EXPECT_EQ(SchermoDellaFinestra(&quieta.finestra), SchermoDellaFinestra(&normale.finestra));
            EXPECT_EQ(posti(quieta), posti(normale));
            EXPECT_EQ(quieta.finestra.minimumSize(), normale.finestra.minimumSize());
        };
        const QString larghi[] = {QStringLiteral("A.10"), QStringLiteral("Importo dei lavori 1.234.567,89"),
                                  QStringLiteral("A.8"), QString()};
        QFont alto = quieta.pannelli[0]->font();
        alto.setPointSize(alto.pointSize() * 3);
        for (int passo = 0; passo < 12; ++passo) {
            SCOPED_TRACE(passo);
            for (FinestraBarraQuieta* f : {&quieta, &normale})
                f->pannelli[passo % 6]->setText(larghi[passo % 4]);
            SchermoDellaFinestra(&quieta.finestra);
            ContaRichiesteLayout conta;
            quieta.finestra.installEventFilter(&conta);
            const int quiete = barra->FinestraNonChiamata();
            for (FinestraBarraQuieta* f : {&quieta, &normale})
                f->pannelli[passo % 4]->setText(larghi[(passo + 1) % 4] + QString::number(passo));
            uguali();
            if (orizzontale == QSizePolicy::Ignored) {
                EXPECT_EQ(conta.volte, 0);
                EXPECT_EQ(barra->FinestraNonChiamata(), quiete + 1);
            }
            quieta.finestra.removeEventFilter(&conta);
            for (FinestraBarraQuieta* f : {&quieta, &normale}) {
                switch (passo % 6) {
                case 0: f->pannelli[2]->setFont(alto); break;
                case 1: f->pannelli[2]->setFont(QFont()); break;
                case 2: f->pannelli[4]->hide(); break;
                case 3: f->pannelli[4]->show(); break;
                case 4: f->finestra.resize(passo % 2 ? 560 : 760, 220); break;
                default: f->barra->setFont(alto); break;
                }
                if (passo % 6 == 5)
                    f->pannelli[1]->setText(larghi[0]);
            }
            for (int giro = 0; giro < 3; ++giro)
                QApplication::processEvents();
            uguali();
            if (passo % 6 == 5)
                for (FinestraBarraQuieta* f : {&quieta, &normale})
                    f->barra->setFont(QFont());
        }
    }
}

TEST(BarraStatoQuieta, TestoDelloStessoPostoSenzaNuovoLayout)
{
    // A panel's new text that leaves its sizes as the bar reads them: the bar is asked for no new
    // layout, only the panel repaints. A text of other sizes, a hidden panel given a text and
    // shown again: the bar lays out as the standard one. Each time the screen, the panels' places
    // and the bar's are those of the standard bar given the same texts.
    FinestraBarraQuieta quieta(true);
    FinestraBarraQuieta normale(false);
    auto posti = [](FinestraBarraQuieta& f) {
        QList<QRect> r{f.barra->geometry()};
        for (QLabel* p : f.pannelli)
            r.append(p->geometry());
        return r;
    };
    struct Caso {
        int pannello;
        QString testo;
        bool stessoPosto;
    };
    const Caso casi[] = {
        {2, QStringLiteral("9.876,54"), true},
        {2, QStringLiteral("4.567,89"), true},
        {0, QStringLiteral("A.10"), false},
        {0, QStringLiteral("A.12"), true},
        {3, QStringLiteral("Importo complessivo 1.234.567,89"), false},
        {3, QString(), false},
        {5, QStringLiteral("0.234,55"), true},
        {1, QStringLiteral("1.234,59"), true},
    };
    PittureVelo conta;
    conta.Osserva(quieta);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        SchermoDellaFinestra(&quieta.finestra);
        ContaRichiesteLayout richieste;
        quieta.barra->installEventFilter(&richieste);
        conta.Azzera();
        TestoPannelloBarraQuieta(*quieta.pannelli[c.pannello], c.testo);
        normale.pannelli[c.pannello]->setText(c.testo);
        EXPECT_EQ(SchermoDellaFinestra(&quieta.finestra), SchermoDellaFinestra(&normale.finestra));
        EXPECT_EQ(posti(quieta), posti(normale));
        EXPECT_EQ(quieta.pannelli[c.pannello]->text(), c.testo);
        if (c.stessoPosto) {
            EXPECT_EQ(richieste.volte, 0);
            conta.SoloIlVelo(quieta, ContenutoPannelloBarraQuieta(quieta.pannelli[c.pannello]));
        } else {
            EXPECT_GE(richieste.volte, 1);
        }
        quieta.barra->removeEventFilter(&richieste);
    }
    // A hidden panel given a wider text, then shown: placed by the new text.
    for (FinestraBarraQuieta* f : {&quieta, &normale})
        f->pannelli[4]->hide();
    SchermoDellaFinestra(&quieta.finestra);
    TestoPannelloBarraQuieta(*quieta.pannelli[4], QStringLiteral("Progressivo generale 12.345.678,90"));
    normale.pannelli[4]->setText(QStringLiteral("Progressivo generale 12.345.678,90"));
    for (FinestraBarraQuieta* f : {&quieta, &normale})
        f->pannelli[4]->show();
    for (int giro = 0; giro < 3; ++giro)
        QApplication::processEvents();
    EXPECT_EQ(SchermoDellaFinestra(&quieta.finestra), SchermoDellaFinestra(&normale.finestra));
    EXPECT_EQ(posti(quieta), posti(normale));
}

TEST(BarraStatoQuieta, PitturaDellaBarraLasciataSoloSeLoStileNonDisegna)
{
    // Panels moved by a wider text: the bar repaints whole, its own paint left out where the
    // style draws nothing for it (Fusion) and made where it draws (Windows' sunken frames) or a
    // message shows; the screen is every time the standard bar's.
    struct CasoPitturaBarra {
        const char* stile;
        bool messaggio;
        bool saltata;
    };
    const CasoPitturaBarra casi[] = {
        {"Fusion", false, true},
        {"Fusion", true, false},
        {"Windows", false, false},
    };
    for (const CasoPitturaBarra& c : casi) {
        SCOPED_TRACE(std::string(c.stile) + (c.messaggio ? " con messaggio" : ""));
        std::unique_ptr<QStyle> stile(QStyleFactory::create(QString::fromLatin1(c.stile)));
        ASSERT_NE(stile, nullptr);
        FinestraBarraQuieta quieta(true);
        FinestraBarraQuieta normale(false);
        for (FinestraBarraQuieta* f : {&quieta, &normale}) {
            f->barra->setStyle(stile.get());
            if (c.messaggio)
                f->barra->showMessage(QStringLiteral("Salvataggio in corso"));
            SchermoDellaFinestra(&f->finestra);
        }
        auto* barra = static_cast<BarraStatoQuieta*>(quieta.barra);
        const int saltate = barra->PittureSaltate();
        for (FinestraBarraQuieta* f : {&quieta, &normale})
            f->pannelli[1]->setText(QStringLiteral("Progressivo Generale 12.345.678,90"));
        QString primo;
        EXPECT_EQ(PixelDiversi(SchermoDellaFinestra(&quieta.finestra), SchermoDellaFinestra(&normale.finestra), &primo),
                  0)
            << primo.toStdString();
        EXPECT_EQ(barra->PittureSaltate() > saltate, c.saltata);
        for (FinestraBarraQuieta* f : {&quieta, &normale})
            f->barra->setStyle(nullptr);
    }
}

TEST(BarraStatoQuieta, PostiDatiDallaBarraComeDalLayout)
{
    // New widths given through TestoPannelloBarraQuieta have the bar place its panels itself:
    // for a table of texts and window widths (down to windows too narrow for every panel's
    // least width), with a panel hidden, the panels stand where the standard bar's layout puts
    // them, the screen is the standard bar's, and a layout made afresh afterwards moves nothing.
    FinestraBarraQuieta quieta(true);
    FinestraBarraQuieta normale(false);
    auto* barra = static_cast<BarraStatoQuieta*>(quieta.barra);
    auto posti = [](FinestraBarraQuieta& f) {
        QList<QRect> r{f.barra->geometry()};
        for (QLabel* p : f.pannelli)
            r.append(p->geometry());
        return r;
    };
    const QString testi[] = {QStringLiteral("Importo complessivo dell'articolo 1.234.567,89"), QStringLiteral("1"),
                             QStringLiteral("A.100 m3"), QStringLiteral("Progressivo 12.345.678,90"),
                             QStringLiteral("0,00")};
    struct CasoPosti {
        int larghezza;
        bool nascosto;
    };
    const CasoPosti casi[] = {{700, false}, {520, false}, {330, false}, {140, false}, {60, false},
                              {700, true},  {260, true},  {90, true},   {1280, false}};
    int giro = 0;
    for (const CasoPosti& c : casi) {
        SCOPED_TRACE(c.larghezza);
        SCOPED_TRACE(c.nascosto);
        for (FinestraBarraQuieta* f : {&quieta, &normale}) {
            f->finestra.resize(c.larghezza, 200);
            f->pannelli[4]->setVisible(!c.nascosto);
        }
        for (int giri = 0; giri < 3; ++giri)
            QApplication::processEvents();
        for (int volta = 0; volta < 6; ++volta, ++giro) {
            SCOPED_TRACE(volta);
            const int dirette = barra->DisposizioniDirette();
            for (int i = 0; i < 6; ++i) {
                const QString& t = testi[(giro + i * 2) % 5];
                TestoPannelloBarraQuieta(*quieta.pannelli[i], t);
                normale.pannelli[i]->setText(t);
            }
            QString primo;
            EXPECT_EQ(
                PixelDiversi(SchermoDellaFinestra(&quieta.finestra), SchermoDellaFinestra(&normale.finestra), &primo),
                0)
                << primo.toStdString();
            EXPECT_EQ(posti(quieta), posti(normale));
            // (The widths did change: the bar placed its panels itself.)
            EXPECT_EQ(barra->DisposizioniDirette(), dirette + 1);
        }
        const QList<QRect> prima = posti(quieta);
        quieta.barra->layout()->setEnabled(true);
        quieta.barra->layout()->invalidate();
        QApplication::processEvents();
        EXPECT_EQ(posti(quieta), prima);
    }
    // A message shown (the veil hidden, the bar painting itself): a wider text that leaves every
    // panel in its place still shows, as one that moves them.
    for (FinestraBarraQuieta* f : {&quieta, &normale}) {
        f->finestra.resize(700, 200);
        for (QLabel* p : f->pannelli)
            p->setText(QStringLiteral("0,00"));
        f->barra->showMessage(QStringLiteral("Salvataggio in corso"));
    }
    SchermoDellaFinestra(&quieta.finestra);
    const struct {
        QString testo;
        bool fermi;
    } messaggio[] = {{QStringLiteral("1"), true},
                     {QStringLiteral("12"), true},
                     {QStringLiteral("1234"), true},
                     {testi[0], false},
                     {testi[1], false}};
    for (const auto& [t, fermi] : messaggio) {
        SCOPED_TRACE(t.toStdString());
        const int dirette = barra->DisposizioniDirette();
        const QList<QRect> prima = posti(quieta);
        TestoPannelloBarraQuieta(*quieta.pannelli[2], t);
        normale.pannelli[2]->setText(t);
        EXPECT_EQ(SchermoDellaFinestra(&quieta.finestra), SchermoDellaFinestra(&normale.finestra));
        EXPECT_EQ(posti(quieta), posti(normale));
        EXPECT_EQ(posti(quieta) == prima, fermi);
        EXPECT_EQ(barra->DisposizioniDirette(), dirette + 1);
    }
    for (FinestraBarraQuieta* f : {&quieta, &normale})
        f->barra->clearMessage();
    // Resized after the bar placed its panels: the layout does not place them by the widths
    // it held before.
    for (int larghezza : {610, 200, 900}) {
        SCOPED_TRACE(larghezza);
        TestoPannelloBarraQuieta(*quieta.pannelli[0], testi[larghezza % 5]);
        normale.pannelli[0]->setText(testi[larghezza % 5]);
        SchermoDellaFinestra(&quieta.finestra);
        for (FinestraBarraQuieta* f : {&quieta, &normale})
            f->finestra.resize(larghezza, 200);
        EXPECT_EQ(SchermoDellaFinestra(&quieta.finestra), SchermoDellaFinestra(&normale.finestra));
        EXPECT_EQ(posti(quieta), posti(normale));
    }
}

TEST(BarraStatoQuieta, PannelliPostiDallaBarraLettiDaChiLiCerca)
{
    // Whatever reads a panel's place after the bar placed it (a click, the widget found at a
    // point, the place on the screen, a screen reader, the bar's own repaint of one panel) finds
    // it where the standard bar's panel stands, for panels of every kind (a ground of its own,
    // beneath which the bar is not painted; a child; the focus); the screen is the standard
    // bar's, with and without a message shown.
    struct CasoPannello {
        const char* nome;
        std::function<void(QLabel&)> prepara;
    };
    const CasoPannello casi[] = {
        {"semplice", [](QLabel&) {}},
        {"fondo proprio",
         [](QLabel& p) {
             QPalette t = p.palette();
             t.setColor(QPalette::Window, QColor(40, 160, 90));
             p.setPalette(t);
             p.setAutoFillBackground(true);
         }},
        {"un figlio", [](QLabel& p) { (new QWidget(&p))->setGeometry(1, 1, 2, 2); }},
        {"il fuoco",
         [](QLabel& p) {
             p.setFocusPolicy(Qt::StrongFocus);
             p.setFocus();
         }},
    };
    const QString testi[] = {QStringLiteral("Importo complessivo 1.234.567,89"), QStringLiteral("1"),
                             QStringLiteral("A.100 m3"), QStringLiteral("0,00")};
    for (const CasoPannello& c : casi)
        for (const bool messaggio : {false, true}) {
            SCOPED_TRACE(c.nome);
            SCOPED_TRACE(messaggio);
            FinestraBarraQuieta quieta(true);
            FinestraBarraQuieta normale(false);
            auto* barra = static_cast<BarraStatoQuieta*>(quieta.barra);
            for (FinestraBarraQuieta* f : {&quieta, &normale}) {
                c.prepara(*f->pannelli[3]);
                f->finestra.activateWindow();
                if (messaggio)
                    f->barra->showMessage(QStringLiteral("Salvataggio in corso"));
            }
            SchermoDellaFinestra(&quieta.finestra);
            SchermoDellaFinestra(&normale.finestra);
            for (int volta = 0; volta < 8; ++volta) {
                SCOPED_TRACE(volta);
                // Texts that grow and shrink the panels before the watched one, and it with them.
                for (int i : {0, 2, 3}) {
                    const QString& t = testi[(volta + i) % 4];
                    TestoPannelloBarraQuieta(*quieta.pannelli[i], t);
                    normale.pannelli[i]->setText(t);
                }
                QString primo;
                EXPECT_EQ(PixelDiversi(SchermoDellaFinestra(&quieta.finestra), SchermoDellaFinestra(&normale.finestra),
                                       &primo),
                          0)
                    << primo.toStdString();
                for (int i = 0; i < 6; ++i) {
                    SCOPED_TRACE(i);
                    QLabel* p = quieta.pannelli[i];
                    QLabel* n = normale.pannelli[i];
                    EXPECT_EQ(p->geometry(), n->geometry());
                    EXPECT_EQ(p->mapToGlobal(QPoint(2, 3)) - quieta.finestra.mapToGlobal(QPoint()),
                              n->mapToGlobal(QPoint(2, 3)) - normale.finestra.mapToGlobal(QPoint()));
                    if (messaggio || p->width() < 3)
                        continue;
                    for (const QPoint dove : {p->geometry().topLeft(), p->geometry().bottomRight() - QPoint(1, 0)}) {
                        EXPECT_EQ(quieta.finestra.childAt(p->mapTo(&quieta.finestra, dove - p->pos())), p);
                        EXPECT_EQ(barra->childAt(dove), p);
                    }
                    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(p)) {
                        EXPECT_EQ(a->rect(), QRect(p->mapToGlobal(QPoint()), p->size()));
                    }
                }
            }
            // A panel's own repaint after the bar placed it: its new place is painted.
            TestoPannelloBarraQuieta(*quieta.pannelli[3], testi[3].left(3));
            normale.pannelli[3]->setText(testi[3].left(3));
            EXPECT_EQ(SchermoDellaFinestra(&quieta.finestra), SchermoDellaFinestra(&normale.finestra));
        }
}
