#include "worksheet/finestre/BarreEditore.h"

#include "core/StatoProgramma.h"
#include "mainwindow/finestre/frmMDI.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QActionEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalBlocker>
#include <QAbstractTextDocumentLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVarLengthArray>
#include <QToolButton>
#include <QWidget>
#include <cstring>
#include <QTableWidget>
#include <QTableView>
#include <QStatusBar>
#include <QSizeGrip>
#include <QScrollBar>
#include <QRadioButton>
#include <QPushButton>
#include <QListWidget>
#include <QListView>
#include <QLineEdit>
#include <QLabel>
#include <QHeaderView>
#include <QFrame>
#include <QCheckBox>

namespace {

// A strip's descendants take the state as Qt's cascade gives it (WA_Disabled on each one not
// already off; back off only where not switched off on its own), without the event each one gets
// from Qt: its notice went through the application's filters, the accessibility bookkeeping and
// a repaint request one widget at a time, several hundred per cell opened or closed. Each is
// still repainted, and the cursor over one of them is set again. The strip itself is switched
// by Qt after them and gets its notice. Returns false, touching nothing, where a descendant has
// more to lose than its look (focus, a button held down, a popup, a listening assistive tool):
// Qt switches the whole strip then.
bool CascataSilenziosaPossibile(QWidget* striscia, bool avvisata)
{
    if (QAccessible::isActive() || QGuiApplication::mouseButtons() != Qt::NoButton || QApplication::activePopupWidget()
        || QWidget::mouseGrabber() || QWidget::keyboardGrabber())
        return false;
    const QWidget* fuoco = striscia->window()->focusWidget();
    return !fuoco || (avvisata && fuoco == striscia) || (fuoco != striscia && !striscia->isAncestorOf(fuoco));
}

// The strip's repaint (Qt asks for it with the strip's notice) paints everything in its area
// except what paints its own opaque background (lists' and text boxes' viewports, filled
// panels) or lives in a window of its own: those are asked for themselves.
bool DipintoDaSeStriscia(const QWidget* w)
{
    return w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent)
        || w->testAttribute(Qt::WA_PaintOnScreen) || w->isWindow() || w->internalWinId();
}

// Widgets whose look or state follows only isEnabled(): the rest (text boxes, whose text control
// keeps a state of its own, spin boxes, combo boxes, ours) are still told, one by one.
bool SenzaAvvisoStriscia(const QWidget* w)
{
    static const QMetaObject* const classi[] = {
        &QWidget::staticMetaObject,      &QFrame::staticMetaObject,       &QLabel::staticMetaObject,
        &QPushButton::staticMetaObject,  &QToolButton::staticMetaObject,  &QCheckBox::staticMetaObject,
        &QRadioButton::staticMetaObject, &QScrollBar::staticMetaObject,   &QHeaderView::staticMetaObject,
        &QTableView::staticMetaObject,   &QTableWidget::staticMetaObject, &QListView::staticMetaObject,
        &QListWidget::staticMetaObject,  &QLineEdit::staticMetaObject,    &QStatusBar::staticMetaObject,
        &QSizeGrip::staticMetaObject};
    const QMetaObject* classe = w->metaObject();
    for (const QMetaObject* nota : classi)
        if (classe == nota)
            return true;
    // The scroll areas' holder of a scroll bar (a class of Qt's own, with no public name).
    return std::strcmp(classe->className(), "QAbstractScrollAreaScrollBarContainer") == 0;
}

void AvvisaStriscia(QWidget* w)
{
    if (SenzaAvvisoStriscia(w))
        return;
    QEvent avviso(QEvent::EnabledChange);
    QCoreApplication::sendEvent(w, &avviso);
}

// Off: each descendant not already off is switched off; on: each one off only through the strip
// (not switched off on its own) comes back.
void CommutaDiscendentiStriscia(const QWidget* padre, bool abilitata, QWidget*& sottoPuntatore)
{
    for (QObject* o : padre->children()) {
        if (!o->isWidgetType())
            continue;
        auto* w = static_cast<QWidget*>(o);
        if (abilitata ? w->testAttribute(Qt::WA_ForceDisabled) || !w->testAttribute(Qt::WA_Disabled)
                      : w->testAttribute(Qt::WA_Disabled))
            continue;
        w->setAttribute(Qt::WA_Disabled, !abilitata);
        if (DipintoDaSeStriscia(w))
            w->update();
        if (w->testAttribute(Qt::WA_SetCursor) && w->testAttribute(Qt::WA_UnderMouse))
            sottoPuntatore = w;
        CommutaDiscendentiStriscia(w, abilitata, sottoPuntatore);
        AvvisaStriscia(w);
    }
}

} // namespace

namespace {

// striscia as setEnabled switches it, its descendants silently; striscia itself gets Qt's notice
// (avvisata) or is switched silently too and repainted in its place.
void CommutaStriscia(QWidget* striscia, bool abilitata, bool avvisata)
{
    const bool padreAcceso = striscia->isWindow() || !striscia->parentWidget() || striscia->parentWidget()->isEnabled();
    if (!CascataSilenziosaPossibile(striscia, avvisata)) {
        striscia->setEnabled(abilitata);
        return;
    }
    // Where Qt would leave the descendants alone (the strip already in the state, or held off by
    // its parent), so does this.
    const bool cambia = striscia->testAttribute(Qt::WA_Disabled) == abilitata && (!abilitata || padreAcceso);
    QWidget* sottoPuntatore = nullptr;
    if (cambia)
        CommutaDiscendentiStriscia(striscia, abilitata, sottoPuntatore);
    if (avvisata) {
        striscia->setEnabled(abilitata);
    } else {
        striscia->setAttribute(Qt::WA_ForceDisabled, !abilitata);
        if (cambia) {
            striscia->setAttribute(Qt::WA_Disabled, !abilitata);
            striscia->update();
            AvvisaStriscia(striscia);
            if (striscia->testAttribute(Qt::WA_SetCursor) && striscia->testAttribute(Qt::WA_UnderMouse))
                sottoPuntatore = striscia;
        }
    }
    // Qt's own step for a cursor: the one under the pointer is resolved again.
    if (sottoPuntatore)
        sottoPuntatore->setCursor(sottoPuntatore->cursor());
}

} // namespace

void AbilitaStriscia(QWidget* striscia, bool abilitata)
{
    CommutaStriscia(striscia, abilitata, true);
}

namespace {

// The menu bar lays all its titles out again for every entry switched on or off. The editor's
// bars change only whether entries are on, never a title's text or size: the bar is only
// repainted, once, at the end, with the rectangles it has. A native menu bar mirrors each entry
// by itself, and is left to its own notices.
class RaccoltaBarraMenuEditore : public QObject {
public:
    explicit RaccoltaBarraMenuEditore(QMenuBar* barra)
        : barra_(barra && !barra->isNativeMenuBar() ? barra : nullptr)
    {
        if (barra_)
            barra_->installEventFilter(this);
    }
    RaccoltaBarraMenuEditore(const RaccoltaBarraMenuEditore&) = delete;
    RaccoltaBarraMenuEditore& operator=(const RaccoltaBarraMenuEditore&) = delete;
    ~RaccoltaBarraMenuEditore() override
    {
        if (!barra_)
            return;
        barra_->removeEventFilter(this);
        if (cambiata_)
            barra_->update();
    }
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto != barra_ || evento->type() != QEvent::ActionChanged)
            return false;
        cambiata_ = true;
        return true;
    }

private:
    QPointer<QMenuBar> barra_;
    bool cambiata_ = false;
};

// A menu or bar that, told of one of its commands, only marks its entries for a new layout:
// hidden, kept by Qt alone (no native mirror, no torn-off copy), of Qt's own class.
bool VistaRaccoltaMenuEditore(const QObject* vista)
{
    if (vista->metaObject() == &QMenu::staticMetaObject) {
        const auto* menu = static_cast<const QMenu*>(vista);
        return !menu->isVisible() && !menu->isTearOffEnabled() && !const_cast<QMenu*>(menu)->platformMenu();
    }
    if (vista->metaObject() == &QMenuBar::staticMetaObject)
        return !static_cast<const QMenuBar*>(vista)->isNativeMenuBar();
    return false;
}

// A command switched on or off forwards its notice to every menu showing it, each through the
// application's filters: dozens of commands, one notice each, for menus that are hidden and
// only mark their entries to be laid out again (each entry's state is read when painted). While
// one of these lives, such a command's notice stops at the command (its state, its shortcut and
// its signals are Qt's as ever) and each of those menus is told once, when it ends.
class RaccoltaVociMenuEditore : public QObject {
public:
    RaccoltaVociMenuEditore() { QCoreApplication::instance()->installEventFilter(this); }
    RaccoltaVociMenuEditore(const RaccoltaVociMenuEditore&) = delete;
    RaccoltaVociMenuEditore& operator=(const RaccoltaVociMenuEditore&) = delete;
    ~RaccoltaVociMenuEditore() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        for (const Avviso& a : std::as_const(avvisi_))
            if (a.vista && a.voce) {
                QActionEvent avviso(QEvent::ActionChanged, a.voce);
                QCoreApplication::sendEvent(a.vista, &avviso);
            }
    }
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::ActionChanged || oggetto->metaObject() != &QAction::staticMetaObject)
            return false;
        auto* voce = static_cast<QAction*>(oggetto);
        if (static_cast<QActionEvent*>(evento)->action() != voce)
            return false;
        const QList<QObject*> viste = voce->associatedObjects();
        // Each view looked for once: the menus already told of a command are a handful, the
        // commands several dozen.
        QVarLengthArray<bool, 4> note;
        for (const QObject* vista : viste) {
            const bool nota = Trova(vista);
            if (nota ? static_cast<const QWidget*>(vista)->isVisible() : !VistaRaccoltaMenuEditore(vista))
                return false;
            note.append(nota);
        }
        for (qsizetype i = 0; i < viste.size(); ++i)
            if (!note.at(i)) {
                avvisi_.append({viste.at(i), voce});
                chiavi_.append(viste.at(i));
            }
        return true;
    }

private:
    struct Avviso {
        QPointer<QObject> vista;
        QPointer<QAction> voce; // a command that changed in it
    };
    // Looked up by address, the guard read only on a match: a view deleted meanwhile (its
    // guard empty) is not taken for a new object at the same address.
    bool Trova(const QObject* vista) const
    {
        for (qsizetype i = 0; i < chiavi_.size(); ++i)
            if (chiavi_.at(i) == vista && avvisi_.at(i).vista)
                return true;
        return false;
    }
    QVarLengthArray<const QObject*, 8> chiavi_; // avvisi_'s views, by address
    QVarLengthArray<Avviso, 8> avvisi_;
};

} // namespace

void BarreEditore::Disattiva(QObject* oggetto, bool avvisato)
{
    // Only what is on now is switched off and remembered: the rest is left alone both ways, so
    // that each commit of a row touches the fewest menus and widgets.
    if (!oggetto)
        return;
    // Told apart once here: the commit of a row switches them all back.
    auto* voce = qobject_cast<QAction*>(oggetto);
    auto* widget = voce ? nullptr : qobject_cast<QWidget*>(oggetto);
    if (voce ? !voce->isEnabled() : widget && !widget->isEnabled())
        return;
    spenti_.append({oggetto, voce, widget, avvisato});
    if (voce)
        voce->setEnabled(false);
    else if (widget)
        CommutaStriscia(widget, false, avvisato);
}

BarreEditore::Rinvio::~Rinvio()
{
    if (--barre_.rinvii_ > 0 || !barre_.daRipristinare_)
        return;
    barre_.AbilitaBarre(true, nullptr);
}

void BarreEditore::Ripristina()
{
    daRipristinare_ = false;
    if (!disattivate_)
        return;
    disattivate_ = false;
    const RaccoltaBarraMenuEditore raccolta(barraMenu_);
    const RaccoltaVociMenuEditore voci;
    for (qsizetype i = spenti_.size() - 1; i >= 0; --i) {
        const Spento& s = spenti_.at(i);
        if (!s.oggetto)
            continue;
        if (s.voce)
            s.voce->setEnabled(true);
        else if (s.widget)
            CommutaStriscia(s.widget, true, s.avvisato);
    }
    spenti_.clear();
    if (aiuto_) {
        // Hidden first, so that emptying lays nothing out on screen; the document emptied by
        // itself, the box following it, as its own clear() would with more work. Its margin is
        // the worksheet's, kept from one cell to the next.
        aiuto_->hide();
        QTextDocument* testo = aiuto_->document();
        {
            // Hidden, the box works out its scroll bars for the empty text when next shown; not
            // for each step here, each of which would post it a request.
            const QSignalBlocker fermo(testo->documentLayout());
            if (!testo->isEmpty())
                testo->clear();
        }
        aiuto_->setGeometry(geometriaAiuto_);
    }
}

namespace {

// The menus that cannot be opened while the editor is open: the given one (its title about to
// be switched off, wherever it is shown) and the submenus reached only through such menus. A
// menu torn off, on screen or mirrored by the platform stays reachable, and so do the
// submenus under it.
void MenuChiusiEditore(QMenu* menu, QList<const QObject*>& chiusi)
{
    if (chiusi.contains(menu) || menu->isTearOffEnabled() || menu->isVisible() || menu->platformMenu())
        return;
    chiusi.append(menu);
    for (QAction* a : menu->actions()) {
        QMenu* sotto = a->menu();
        if (!sotto)
            continue;
        bool soloQui = true;
        for (const QObject* vista : a->associatedObjects())
            soloQui = soloQui && chiusi.contains(vista);
        if (soloQui)
            MenuChiusiEditore(sotto, chiusi);
    }
}

// A command with no shortcut that only those menus show cannot be reached while they are off:
// switching it too (a notice through the application, two signals and the shortcut map each)
// would change nothing the user can see or do.
bool SoloNeiMenuChiusi(const QAction* voce, const QList<const QObject*>& chiusi)
{
    if (!voce->shortcuts().isEmpty())
        return false;
    const QList<QObject*> viste = voce->associatedObjects();
    if (viste.isEmpty())
        return false;
    for (const QObject* vista : viste)
        if (!chiusi.contains(vista))
            return false;
    return true;
}

} // namespace

void BarreEditore::DisattivaVoci(QMenu* menu, const QList<const QObject*>& chiusi)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (!SoloNeiMenuChiusi(a, chiusi))
            Disattiva(a);
        if (QMenu* sotto = a->menu())
            DisattivaVoci(sotto, chiusi);
    }
}

void BarreEditore::AbilitaBarre(bool abilitate, QWidget* barraFoglio)
{
    if (abilitate) {
        if (rinvii_ > 0 && disattivate_) {
            daRipristinare_ = true;
            return;
        }
        const bool erano = disattivate_;
        Ripristina();
        if (frmMDI* m = erano && SalCorrente == 0 ? FinestraPrincipale() : nullptr)
            if (QWidget* diciassette = m->Icona(17))
                diciassette->setEnabled(false);
        return;
    }
    // A cell opened again before the bars were given back: they stay as they are.
    daRipristinare_ = false;
    frmMDI* m = FinestraPrincipale();
    QPlainTextEdit* aiuto = m ? m->TestoAiuto() : nullptr;
    if (disattivate_)
        return;
    disattivate_ = true;
    barraMenu_ = m ? m->menuBar() : nullptr;
    const RaccoltaBarraMenuEditore raccolta(barraMenu_);
    const RaccoltaVociMenuEditore voci;
    // The strips (plain panels and the status bar, whose look follows isEnabled() alone) are
    // switched as the widgets inside them and repainted in their place, without Qt's notice:
    // it went through the application's filters and the accessibility bookkeeping once more
    // for each. What inside them keeps a state of its own is still told.
    Disattiva(barraFoglio, false);
    if (!m)
        return;
    for (QWidget* striscia : m->StrisceIntornoAlFoglio())
        Disattiva(striscia, false);
    // The top strip's buttons, each repainted in its place without a notice of its own (as the
    // widgets inside the strips); the hint box in it stays readable.
    if (QWidget* barra = m->BarraSuperiore())
        for (QWidget* figlio : barra->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (figlio != aiuto)
                Disattiva(figlio, false);
    // The menus' titles are switched off, and in them each command a key or another place
    // could still run.
    const QStringList nomi = {QStringLiteral("mnuFile"), QStringLiteral("mnuModifica"), QStringLiteral("mnuDatiGen"),
                              QStringLiteral("mnuCapitoli"), QStringLiteral("mnuAutonome")};
    QList<QAction*> titoli;
    QList<const QObject*> chiusi;
    for (QAction* voce : m->menuBar()->actions()) {
        QMenu* menu = voce->menu();
        if (!nomi.contains(menu ? menu->objectName() : voce->objectName()))
            continue;
        titoli.append(voce);
        if (menu && !m->menuBar()->isNativeMenuBar())
            MenuChiusiEditore(menu, chiusi);
    }
    for (QAction* voce : std::as_const(titoli)) {
        Disattiva(voce);
        if (QMenu* menu = voce->menu())
            DisattivaVoci(menu, chiusi);
    }
    aiuto_ = aiuto;
    if (aiuto) {
        // The cell's help takes two lines: the box takes the strip's whole height meanwhile.
        geometriaAiuto_ = aiuto->geometry();
        aiuto->document()->setDocumentMargin(frmMDI::MargineAiutoFoglio);
        if (QWidget* striscia = aiuto->parentWidget())
            aiuto->setGeometry(geometriaAiuto_.x(), 0, geometriaAiuto_.width(), striscia->height());
        aiuto->show();
        aiuto->raise();
    }
}
