// The menu commands while the number editor is open over a cell: the menus' titles and every
// command that could still run (by its key, from a button of its own, from a torn-off menu)
// report disabled, their signals tell it once each way, and everything that shows them looks as
// their state says, during the edit and after the row is committed; the commands left that only
// the closed menus show keep their state, and those menus cannot be opened meanwhile.

#include "SupportoFoglio.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/ScritturaFoglio.h"
#include "supporto/PixelProva.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextDocument>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

using ProvaFoglio::ApreComputoScritto;
using ProvaFoglio::ComputoInFinestra;
using ProvaFoglio::TabAlFoglio;
using ProvaFoglio::VaARigo;

ProvaFoglio::ComputoGenerato generatoComandiEditore;

QString ScriveComputoComandiEditore(const QString& percorso)
{
    generatoComandiEditore = ProvaFoglio::ScriveComputo(percorso, 2, 3, 3);
    return generatoComandiEditore.percorso;
}

// The titles and commands (submenus' included) of the menus the editor switches off.
QList<QAction*> ComandiMenuEditoreFoglio(frmMDI& f)
{
    const QStringList nomi = {QStringLiteral("mnuFile"), QStringLiteral("mnuModifica"), QStringLiteral("mnuDatiGen"),
                              QStringLiteral("mnuCapitoli"), QStringLiteral("mnuAutonome")};
    QList<QAction*> comandi;
    std::function<void(QMenu*)> raccoglie = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            comandi << a;
            if (a->menu())
                raccoglie(a->menu());
        }
    };
    for (QAction* titolo : f.menuBar()->actions())
        if (titolo->menu() && nomi.contains(titolo->menu()->objectName())) {
            comandi << titolo;
            raccoglie(titolo->menu());
        }
    return comandi;
}

QImage RidipintoComandiEditore(QWidget* finestra)
{
    const QImage schermo = SchermoDellaFinestra(finestra);
    return finestra->grab().toImage().convertToFormat(schermo.format());
}

// The menu popped up over the main window as the screen shows it, then closed.
QImage MenuApertoComandiEditore(frmMDI& f, QMenu* menu)
{
    menu->popup(f.mapToGlobal(QPoint(40, 40)));
    const QImage schermo = SchermoDellaFinestra(menu);
    menu->hide();
    QApplication::processEvents();
    return schermo;
}

} // namespace

TEST(ComandiEditoreFoglio, SpentiERestituitiComeLiMostraOgniVista)
{
    ComputoInFinestra a = ApreComputoScritto("comandi-editore", ScriveComputoComandiEditore);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    frmMDI& f = *a.f;
    const QList<QAction*> comandi = ComandiMenuEditoreFoglio(f);
    ASSERT_GT(comandi.size(), 40);
    auto* menuFile = f.findChild<QMenu*>(QStringLiteral("mnuFile"));
    auto* menuModifica = f.findChild<QMenu*>(QStringLiteral("mnuModifica"));
    auto* salva = f.findChild<QAction*>(QStringLiteral("mnuFSalva"));
    auto* copia = f.findChild<QAction*>(QStringLiteral("mnuMCopia"));
    ASSERT_TRUE(menuFile && menuModifica && salva && copia);
    ASSERT_TRUE(salva->isEnabled() && copia->isEnabled());

    QHash<QAction*, bool> prima;
    QHash<QAction*, int> cambi;
    for (QAction* c : comandi) {
        prima.insert(c, c->isEnabled());
        QObject::connect(c, &QAction::enabledChanged, c, [&cambi, c] { ++cambi[c]; });
    }
    // "Salva" also on a button of its own (which lists "Copia" and "Chiude", a command with no
    // key, too), the edit menu also torn off and on screen.
    auto* chiude = f.findChild<QAction*>(QStringLiteral("mnuFChiude"));
    ASSERT_TRUE(chiude && chiude->shortcuts().isEmpty() && chiude->isEnabled());
    QToolButton pulsante;
    pulsante.setDefaultAction(salva);
    pulsante.addAction(copia);
    pulsante.addAction(chiude);
    pulsante.show();
    menuModifica->setTearOffEnabled(true);
    menuModifica->showTearOffMenu();
    QWidget* staccato = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != menuModifica && w->isVisible() && w->actions().contains(copia))
            staccato = w;
    ASSERT_NE(staccato, nullptr);
    // What can still be reached while the cell is open: the titles, the commands with a key,
    // those on the button and everything in the torn-off menu and under it.
    QSet<QAction*> raggiungibili = {chiude};
    std::function<void(QMenu*)> staccati = [&](QMenu* menu) {
        for (QAction* c : menu->actions()) {
            raggiungibili.insert(c);
            if (c->menu())
                staccati(c->menu());
        }
    };
    staccati(menuModifica);
    int restano = 0;
    for (QAction* c : comandi) {
        if (f.menuBar()->actions().contains(c) || !c->shortcuts().isEmpty())
            raggiungibili.insert(c);
        restano += raggiungibili.contains(c) ? 0 : 1;
    }
    ASSERT_GT(restano, 10);
    const QImage staccatoPrima = SchermoDellaFinestra(staccato);
    const QImage menuFilePrima = MenuApertoComandiEditore(f, menuFile);
    ASSERT_FALSE(staccatoPrima.isNull() || menuFilePrima.isNull());

    // The first measurement row of the first article.
    ASSERT_FALSE(generatoComandiEditore.righiCodice.isEmpty());
    VaARigo(foglio, generatoComandiEditore.righiCodice.at(0) + 1);
    TabAlFoglio(foglio, 3);
    ASSERT_TRUE(foglio->Scrittura()->EditorAperto());
    for (QAction* c : comandi) {
        const bool raggiungibile = raggiungibili.contains(c);
        EXPECT_EQ(c->isEnabled(), raggiungibile ? false : prima.value(c)) << qPrintable(c->objectName() + c->text());
        EXPECT_EQ(cambi.value(c), raggiungibile && prima.value(c) ? 1 : 0) << qPrintable(c->objectName() + c->text());
    }
    EXPECT_FALSE(pulsante.isEnabled());
    // A click on the File menu's title opens nothing.
    const QPoint titolo = f.menuBar()->actionGeometry(menuFile->menuAction()).center();
    for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent clic(tipo, titolo, f.menuBar()->mapToGlobal(titolo), Qt::LeftButton,
                         tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f.menuBar(), &clic);
    }
    QApplication::processEvents();
    EXPECT_FALSE(menuFile->isVisible());

    // The torn-off menu on screen shows its commands greyed, as it paints them afresh.
    const QImage staccatoSpento = SchermoDellaFinestra(staccato);
    EXPECT_NE(staccatoSpento, staccatoPrima);
    EXPECT_EQ(staccatoSpento, RidipintoComandiEditore(staccato));

    TabAlFoglio(foglio, 2);
    ASSERT_FALSE(foglio->Scrittura()->EditorAperto());
    for (QAction* c : comandi) {
        EXPECT_EQ(c->isEnabled(), prima.value(c)) << qPrintable(c->objectName() + c->text());
        EXPECT_EQ(cambi.value(c), raggiungibili.contains(c) && prima.value(c) ? 2 : 0)
            << qPrintable(c->objectName() + c->text());
    }
    EXPECT_TRUE(pulsante.isEnabled());
    const QImage staccatoAcceso = SchermoDellaFinestra(staccato);
    EXPECT_NE(staccatoAcceso, staccatoSpento);
    EXPECT_EQ(staccatoAcceso, RidipintoComandiEditore(staccato));
    // The menu opened after the commit looks as it did before the edit.
    EXPECT_EQ(MenuApertoComandiEditore(f, menuFile), menuFilePrima);

    staccato->close();
    menuModifica->setTearOffEnabled(false);
    Prova().risposte = {QMessageBox::No};
    f.findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
    // Back on the opening screen, the hint box has a fresh text's margin again (the worksheet
    // gave it the cells' narrow one).
    ASSERT_TRUE(f.TestoAiuto()->toPlainText().contains(QStringLiteral("Versione")));
    EXPECT_EQ(f.TestoAiuto()->document()->documentMargin(), QTextDocument().documentMargin());
}
