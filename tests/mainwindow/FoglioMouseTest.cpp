// The worksheet window's mouse and bars as a user meets them: the pop-up menu of the sheet,
// rows marked by dragging (on past the page's edge by themselves), the floating panel, the
// header labels, the context help and the buttons of the vertical bar.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/Cartelle.h"
#include "core/FileImpostazioni.h"
#include "core/TabellaVoci.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/PannelloMobile.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ProvaFoglio;

namespace {

// The point of a screen line of the sheet, x in sheet units.
QPointF Punto(const FoglioDisegnato* s, double x, int riga)
{
    return QPointF(s->UnitaX() * x, s->AltezzaRigo() * riga + s->AltezzaRigo() / 2.0);
}

void Muove(QWidget* w, QPointF punto, Qt::MouseButtons pulsanti = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseMove, punto, w->mapToGlobal(punto), Qt::NoButton, pulsanti, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Rilascia(QWidget* w, QPointF punto)
{
    QMouseEvent e(QEvent::MouseButtonRelease, punto, w->mapToGlobal(punto), Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QMenu* MenuAperto()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void ChiudeMenu()
{
    if (QMenu* m = MenuAperto())
        m->hide();
    QApplication::processEvents();
}

} // namespace

TEST(FoglioMouse, MenuContestualeDelFoglio)
{
    CartelleAvvio cartelle("foglio-menu");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 3, 3);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    FoglioDisegnato* s = foglio->Foglio();
    const VistaFoglio& v = foglio->Vista();

    // On the code row of article 1: the edit menu of the main window, as a pop-up.
    Clic(s, Punto(s, 10, 0), Qt::RightButton);
    QMenu* menu = MenuAperto();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("mnuModifica"));
    EXPECT_EQ(v.RgAttivo, 1);
    // The commands of the sheet are there and enabled, Ctrl+I among them.
    for (const char* nome : {"mnuInserimentoArticolo", "mnuSenzaCodice"}) {
        EXPECT_TRUE(AzioneDi(*f, nome)->isVisible()) << nome;
        EXPECT_TRUE(AzioneDi(*f, nome)->isEnabled()) << nome;
    }
    EXPECT_TRUE(AzioneDi(*f, "mnuMhelp")->isEnabled());
    EXPECT_TRUE(AzioneDi(*f, "mnuMTrova")->isEnabled());
    // "Sostituisce Riferimento" only on a reference row.
    EXPECT_FALSE(AzioneDi(*f, "mnuNuovoRif")->isVisible());
    ChiudeMenu();
    // Closed, the items are as the menu bar keeps them.
    EXPECT_TRUE(AzioneDi(*f, "mnuMCopia")->isEnabled());

    // The reference row of article 2 (its second row after its measurements).
    const int riferimento = g.righiCodice.at(1) + 4;
    ASSERT_EQ(foglio->Dati().righi.lstQ.at(1).at(riferimento).Tipo(), TipoRigo::Riferimento);
    Clic(s, Punto(s, 10, riferimento - 1), Qt::RightButton);
    ASSERT_NE(MenuAperto(), nullptr);
    EXPECT_EQ(v.RgAttivo, riferimento);
    EXPECT_TRUE(AzioneDi(*f, "mnuNuovoRif")->isVisible());
    EXPECT_TRUE(AzioneDi(*f, "mnuNuovoRif")->isEnabled());
    ChiudeMenu();

    // On the figures the right button selects nothing and opens nothing.
    const double cifre = (s->Colonne()[2] + s->Colonne()[3]) / 2;
    Clic(s, Punto(s, cifre, 1), Qt::RightButton);
    EXPECT_EQ(MenuAperto(), nullptr);
    EXPECT_EQ(v.RgAttivo, riferimento);
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(FoglioMouse, RighiSegnatiTrascinandoEScorrimentoOltreIlBordo)
{
    CartelleAvvio cartelle("foglio-trascina");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 10, 8);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    FoglioDisegnato* s = foglio->Foglio();
    const VistaFoglio& v = foglio->Vista();
    const int P = v.RighePagina;
    ASSERT_GT(P, 10);

    // Pressed on row 3, dragged down to line 6: rows 3 to 6 marked, the cursor below them.
    Clic(s, Punto(s, 10, 2));
    Muove(s, Punto(s, 10, 6));
    EXPECT_EQ(v.InizioBlocco, 3);
    EXPECT_EQ(v.FineBlocco, 6);
    EXPECT_EQ(v.RgAttivo, 7);
    // Back up: the block shrinks with the pointer.
    Muove(s, Punto(s, 10, 4));
    EXPECT_EQ(v.FineBlocco, 4);

    // Held below the sheet the page scrolls on by itself, a row each pause.
    Muove(s, QPointF(s->UnitaX() * 10, s->height() + 5));
    QElapsedTimer t;
    t.start();
    while (v.PrimoRigoVisibile < 4 && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 30);
    EXPECT_GE(v.PrimoRigoVisibile, 4);
    EXPECT_EQ(v.InizioBlocco, 3);
    EXPECT_EQ(v.RgAttivo, v.FineBlocco + 1);
    EXPECT_EQ(v.RigaSchermo, P);
    // Released, it stops.
    Rilascia(s, QPointF(s->UnitaX() * 10, s->height() + 5));
    EXPECT_FALSE(foglio->findChild<QTimer*>(QStringLiteral("TimerMarcatura"))->isActive());
    const int primo = v.PrimoRigoVisibile;
    QApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(v.PrimoRigoVisibile, primo);

    // Shift with the arrows works on the same block; a plain arrow drops it.
    const int fine = v.FineBlocco;
    Tasto(s, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(v.FineBlocco, fine + 1);
    Tasto(s, Qt::Key_Down);
    EXPECT_FALSE(v.BloccoSelezionato());

    // Dragged out of the text column the marking ends.
    Clic(s, Punto(s, 10, 2));
    Muove(s, Punto(s, (s->Colonne()[2] + s->Colonne()[3]) / 2, 8));
    EXPECT_FALSE(v.BloccoSelezionato());
    Rilascia(s, Punto(s, 10, 8));

    // The right button inside a block opens the menu and keeps the block; outside it, the
    // block goes as with the left button.
    Clic(s, Punto(s, 10, 2));
    Muove(s, Punto(s, 10, 5));
    Rilascia(s, Punto(s, 10, 5));
    ASSERT_TRUE(v.NelBlocco(v.PrimoRigoVisibile + 3));
    Clic(s, Punto(s, 10, 3), Qt::RightButton);
    EXPECT_NE(MenuAperto(), nullptr);
    EXPECT_TRUE(v.BloccoSelezionato());
    ChiudeMenu();
    Clic(s, Punto(s, 10, 9));
    EXPECT_FALSE(v.BloccoSelezionato());
    EXPECT_EQ(v.RgAttivo, v.PrimoRigoVisibile + 9);
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(FoglioMouse, PannelloMobileTrascinatoTrattenutoERiapertoDoveLasciato)
{
    CartelleAvvio cartelle("foglio-pannello");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 2, 2);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("frmMove(1)"));
    frame->resize(240, 90);
    foglio->PopolaPicNum(1, QStringLiteral("Riferimenti"), frame, 5, true);
    PannelloMobile* p = foglio->PicNum();
    ASSERT_TRUE(p->isVisible());
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("lbPicNum"))->text(), QStringLiteral("Riferimenti"));
    EXPECT_EQ(frame->parentWidget(), p);
    // As wide as its frame and a little more, as tall as the frame and its caption.
    EXPECT_GT(p->width(), frame->width());
    EXPECT_GT(p->height(), frame->height());
    // The first time it is centred.
    const QWidget* genitore = p->parentWidget();
    EXPECT_NEAR(p->x() + p->width() / 2.0, genitore->width() / 2.0, 2);

    // Dragged far to the right: on release most of it comes back, a quarter stays inside.
    const QPointF presa(10, 10);
    QMouseEvent premuto(QEvent::MouseButtonPress, presa, p->mapToGlobal(presa), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(p, &premuto);
    const QPointF lontano = presa + QPointF(genitore->width() * 2, 0);
    QMouseEvent mosso(QEvent::MouseMove, lontano, p->mapToGlobal(presa) + QPointF(genitore->width() * 2, 0),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p, &mosso);
    EXPECT_GT(p->x(), genitore->width());
    QMouseEvent rilasciato(QEvent::MouseButtonRelease, lontano, p->mapToGlobal(lontano), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
    QApplication::sendEvent(p, &rilasciato);
    EXPECT_LE(p->x(), genitore->width() - p->width() / 4);
    EXPECT_GE(p->x() + p->width(), genitore->width());
    const QPoint lasciato = p->pos();
    EXPECT_EQ(p->PosizionePannello(1), lasciato);
    EXPECT_TRUE(foglio->Foglio()->hasFocus() || !f->isActiveWindow());

    // Closed and shown again, it is where it was left; the other frame keeps its own place.
    p->Chiude();
    EXPECT_FALSE(p->isVisible());
    foglio->PopolaPicNum(1, QStringLiteral("Riferimenti"), frame, 5, true);
    EXPECT_EQ(p->pos(), lasciato);
    EXPECT_EQ(p->PosizionePannello(0), QPoint());
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(FoglioMouse, IntestazioniTabAiutoEPulsantiDellaBarra)
{
    CartelleAvvio cartelle("foglio-barra");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 3, 3);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    FoglioDisegnato* s = foglio->Foglio();

    // "Larg.  " once: no Tab stop there, shown in white; again: back, in black.
    auto* larghezza = foglio->findChild<QLabel*>(QStringLiteral("Label1(1)"));
    ASSERT_NE(larghezza, nullptr);
    EXPECT_TRUE(foglio->ColonneTab()[1]);
    Clic(larghezza, QPointF(3, 3));
    EXPECT_FALSE(foglio->ColonneTab()[1]);
    EXPECT_TRUE(foglio->ColonneTab()[0]);
    EXPECT_EQ(larghezza->palette().color(QPalette::WindowText), QColor(Qt::white));
    Clic(larghezza, QPointF(3, 3));
    EXPECT_TRUE(foglio->ColonneTab()[1]);
    EXPECT_EQ(larghezza->palette().color(QPalette::WindowText), QColor(Qt::black));

    // The context help follows the row under the cursor; on a lump-sum article the note of its
    // price row takes its place.
    struct Caso {
        int rigo;
        const char* contiene;
    };
    const int corpo = g.righiCodice.at(2);
    const Caso casi[] = {
        {1, "\"RIGO CODICE\""},
        {2, "E' selezionato un Rigo normale"},
        {corpo + 1, "Nota valida per Articoli con unità di misurta \"a Corpo\"."},
    };
    for (const Caso& c : casi) {
        foglio->SelezionaRigoFoglio(c.rigo);
        QString testo;
        Prova().dialoghi = {LeggeAiuto(&testo)};
        foglio->findChild<QPushButton*>(QStringLiteral("cmdHelp"))->click();
        EXPECT_TRUE(testo.contains(QString::fromUtf8(c.contiene))) << c.rigo << testo.toStdString();
        EXPECT_EQ(testo.contains(QStringLiteral("AIUTO CONTESTUALE")), c.rigo != corpo + 1) << c.rigo;
    }

    // "------": the separation lines switched and kept in the settings file.
    const int linee = LineeSeparazione;
    foglio->findChild<QPushButton*>(QStringLiteral("cmdLinee"))->click();
    EXPECT_NE(LineeSeparazione, linee);
    const QStringList impostazioni = DivideRighe(DaCp1252(LeggeByteProva(FileImpostazioni())));
    EXPECT_EQ(impostazioni.value(3).split(QLatin1Char(',')).value(5).toInt(), LineeSeparazione)
        << impostazioni.value(3).toStdString();

    // The arrow: code rows show the end of long article texts.
    QString lungo = QStringLiteral("Inizio del testo");
    while (lungo.size() < 300)
        lungo += QStringLiteral(" con altre parole");
    lungo += QStringLiteral(" e la Fine");
    foglio->Motore().voci.ImpostaCella(1, ColTesto, lungo);
    const QString inizio = s->TestoArticolo(1);
    EXPECT_TRUE(inizio.startsWith(QStringLiteral("Inizio del testo")));
    foglio->findChild<QPushButton*>(QStringLiteral("cmdScrolTest"))->click();
    EXPECT_TRUE(s->FineTestiArticoli);
    const QString fine = s->TestoArticolo(1);
    EXPECT_TRUE(fine.endsWith(QStringLiteral(" e la Fine")));
    EXPECT_LE(fine.size(), 100);
    EXPECT_LT(s->TestoArticolo(1, s->UnitaX() * 10).size(), fine.size());
    foglio->findChild<QPushButton*>(QStringLiteral("cmdScrolTest"))->click();
    EXPECT_EQ(s->TestoArticolo(1), inizio);

    // "C" and the "Importo" heading open the settings on their tabs, the row committed first.
    struct Scheda {
        const char* nome;
        const char* scheda;
    };
    const Scheda schede[] = {
        {"cmdColori", "Colori Foglio di Lavoro"}, {"lbImporto", "Moneta"}, {"lbQuantita", "Moneta"}};
    for (const Scheda& sc : schede) {
        foglio->SelezionaRigoFoglio(2);
        foglio->Dati().RigoInModifica = QStringLiteral("Scritto prima di %1").arg(QString::fromLatin1(sc.nome));
        QString mostrata, rigo;
        Prova().dialoghi = {[&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("frmImpostazioni"));
            auto* t = d.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
            mostrata = t->tabText(t->currentIndex());
            rigo = foglio->Computo()->ListaDati(1, 2, 0);
            return int(QDialog::Rejected);
        }};
        QWidget* w = foglio->findChild<QWidget*>(QString::fromLatin1(sc.nome));
        ASSERT_NE(w, nullptr) << sc.nome;
        if (auto* b = qobject_cast<QPushButton*>(w))
            b->click();
        else
            Clic(w, QPointF(3, 3));
        EXPECT_EQ(mostrata, QString::fromUtf8(sc.scheda)) << sc.nome;
        EXPECT_EQ(rigo, foglio->Dati().RigoInModifica) << sc.nome;
    }
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}
