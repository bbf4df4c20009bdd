/*
 * Helper functions that place windows, park and bring them back, change their title bar, and read
 * or fill the controls inside them. They keep little state of their own: what must last between
 * calls sits in dynamic properties on the widget itself or in program-wide values such as
 * AreaLavoro, LarghezzaMassimaLista and ValutaLavoro. Positions and widths cross between twips and
 * pixels here, so the unit of each argument matters. Centring runs once straight away and, for a
 * window not yet visible, a second time when its Show event arrives. The amounts bar and the icons
 * are reached through hooks in Servizi(), called only when set.
 */
#include "core/finestre/Finestre.h"

#include "core/AiutiFinestre.h"
#include "core/Grafica.h"
#include "core/Liste.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"

#include <QApplication>
#include <QHash>
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// Keys of the dynamic properties kept on the widgets. One never set reads back as an invalid
// QVariant, hence false, 0 or a null point, so no widget needs preparing first.
const char* const PosizioneParcheggio = "velmiranPosizioneParcheggio";
const char* const Parcheggiata = "velmiranParcheggiata";
const char* const ParcheggioTrasparente = "velmiranParcheggioTrasparente";
const char* const EstensioneLista = "velmiranEstensioneOrizzontale";

QScreen* SchermoDi(const QWidget* w)
{
    QScreen* s = w ? w->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}

// Window flags changed on a shown window without hiding it (which would end its dialog loop).
void CambiaFlag(QWidget* finestra, Qt::WindowFlags flag)
{
    // Setting flags again is not harmless: setWindowFlags() hides the window even when nothing
    // differs.
    if (finestra->windowFlags() == flag)
        return;
    if (finestra->isVisible() && finestra->windowHandle()) {
        // overrideWindowFlags() only records the flags in the widget, so the native window must be
        // given them separately. Without the second call the title bar would not change.
        finestra->overrideWindowFlags(flag);
        finestra->windowHandle()->setFlags(flag);
    } else {
        finestra->setWindowFlags(flag);
    }
}

} // namespace

void CalcolaAreaLavoro()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const QRect area = s ? s->availableGeometry() : QRect();
    AreaLavoro.left = PixelInTwips(area.x());
    AreaLavoro.top = PixelInTwips(area.y());
    AreaLavoro.width = PixelInTwips(area.width());
    AreaLavoro.height = PixelInTwips(area.height());
}

namespace {

// The rectangle a window is centred on: its screen, or another window.
using Riferimento = std::function<QRect(const QWidget*)>;

// The size to centre with: frame included for a visible window, contents alone for one still
// hidden.
QSize MisuraFinestra(QWidget* form)
{
    if (form->isVisible())
        return form->frameGeometry().size();
    // Not shown yet: the size its layout will give it when it is.
    form->ensurePolished();
    // Pending layout changes are settled first, or sizeHint() and the minimum size could still be
    // those of the old contents.
    if (QLayout* l = form->layout())
        l->activate();
    // WA_Resized marks a window given an explicit size, which is kept. Otherwise the hint is used,
    // and the maximum is applied last, so it wins over the minimum.
    if (!form->testAttribute(Qt::WA_Resized))
        return form->sizeHint().expandedTo(form->minimumSize()).boundedTo(form->maximumSize());
    return form->size();
}

// dx and dy are twips away from the centre of area, which is in pixels. A 400x300 window on a
// 1920x1080 area at 0,0 with no shift goes to 960 - 200 = 760 and 540 - 150 = 390.
void Centra(QWidget* form, const QRect& area, int dx, int dy)
{
    if (form->isMaximized() || form->isMinimized() || form->isFullScreen())
        return;
    const QSize misura = MisuraFinestra(form);
    form->move(area.x() + area.width() / 2 + TwipsInPixel(dx) - misura.width() / 2,
               area.y() + area.height() / 2 + TwipsInPixel(dy) - misura.height() / 2);
}

// A window not shown yet has no laid-out size: it is centred again as it appears, once,
// unless it was placed elsewhere meanwhile.
class CentraAllaComparsa : public QObject {
public:
    // Must be built after the first centring, because it records the position then reached and
    // later compares against it. The form is its parent, so it goes with the form if that is never
    // shown.
    CentraAllaComparsa(QWidget* form, Riferimento riferimento, int dx, int dy)
        : QObject(form)
        , riferimento_(std::move(riferimento))
        , dx_(dx)
        , dy_(dy)
        , posizione_(form->pos())
    {
        setObjectName(QStringLiteral("velmiranCentraAllaComparsa"));
        form->installEventFilter(this);
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && oggetto == parent()) {
            auto* form = static_cast<QWidget*>(oggetto);
            form->removeEventFilter(this);
            // A different position means someone moved the form after the first centring, and that
            // choice is respected.
            if (form->pos() == posizione_)
                Centra(form, riferimento_(form), dx_, dy_);
            // Deferred because this object is still running its own event filter.
            deleteLater();
        }
        return false;
    }

private:
    // Called again at the Show event, so a reference window that moved in the meantime is
    // followed.
    Riferimento riferimento_;
    int dx_;
    int dy_;
    QPoint posizione_;
};

void CentraSu(QWidget* form, const Riferimento& riferimento, int dx, int dy)
{
    if (!form)
        return;
    // A later call replaces an earlier one still waiting.
    for (QObject* figlio : form->children()) {
        if (figlio->objectName() == QLatin1String("velmiranCentraAllaComparsa")) {
            // The filter stops acting at once, while its deletion waits: deleting here would alter
            // the list of children being walked. Clearing the name keeps another call made before
            // the deletion from finding it again.
            form->removeEventFilter(figlio);
            figlio->setObjectName(QString());
            figlio->deleteLater();
        }
    }
    Centra(form, riferimento(form), dx, dy);
    if (!form->isVisible())
        new CentraAllaComparsa(form, riferimento, dx, dy);
}

} // namespace

void CentraForm(QWidget* form, int dx, int dy)
{
    CentraSu(
        form, [](const QWidget* f) { return SchermoDi(f)->geometry(); }, dx, dy);
}

void CentraSopra(QWidget* form, const QWidget* sotto)
{
    if (!sotto) {
        CentraForm(form);
        return;
    }
    // The window below may be destroyed before form appears. The guarded pointer then turns null
    // and the centring falls back to the screen.
    const QPointer<QWidget> riferimento(const_cast<QWidget*>(sotto));
    CentraSu(
        form,
        [riferimento](const QWidget* f) {
            return riferimento ? riferimento->frameGeometry() : SchermoDi(f)->geometry();
        },
        0, 0);
}

// Keeps a quarter of the width and half of the height within reach. For a 200x100 element in an
// 800x600 space, left stays within -150 and 750 and top ends at 550 at most: 790 becomes 750, a
// top of -20 becomes 0, while -1 is left alone. The far limits are applied last, so they win when
// the element is much larger than the space.
QPoint PosizioneLimitata(const QRect& e, const QSize& c)
{
    double sinistra = e.x();
    double cima = e.y();
    const double w = e.width();
    const double h = e.height();
    if (sinistra < -0.75 * w)
        sinistra = -0.75 * w;
    if (sinistra > c.width() - 0.25 * w)
        sinistra = c.width() - 0.25 * w;
    if (cima < -1)
        cima = 0;
    if (cima > c.height() - 0.5 * h)
        cima = c.height() - 0.5 * h;
    return QPoint(int(sinistra), int(cima));
}

void LimitaPosizione(QWidget* elemento)
{
    if (!elemento)
        return;
    if (elemento->isWindow()) {
        const QRect area = SchermoDi(elemento)->availableGeometry();
        // pos() is in desktop coordinates, so the corner of the available area is taken off before
        // limiting and added back after. The frame counts in the size, as it does in pos().
        const QRect e(elemento->pos() - area.topLeft(), elemento->frameGeometry().size());
        elemento->move(PosizioneLimitata(e, area.size()) + area.topLeft());
    } else if (elemento->parentWidget()) {
        elemento->move(PosizioneLimitata(elemento->geometry(), elemento->parentWidget()->size()));
    }
}

bool FuoriSchermo(const QWidget* form)
{
    return form && form->property(Parcheggiata).toBool();
}

// Each call flips the state: the first parks the form and saves its position, the next brings it
// back there.
void AlternaFuoriSchermo(QWidget* form)
{
    if (!form)
        return;
    if (!FuoriSchermo(form)) {
        form->setProperty(PosizioneParcheggio, form->pos());
        form->setProperty(Parcheggiata, true);
        // Hiding a modal dialog would end its loop: it turns invisible instead.
        const bool modale = form->isVisible() && form->isWindow() && form->isModal();
        // How it was parked is saved, so that the return undoes that same way without asking again
        // whether the form is modal or visible.
        form->setProperty(ParcheggioTrasparente, modale);
        if (modale) {
            form->setWindowOpacity(0.0);
            form->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        } else {
            form->hide();
        }
        return;
    }
    form->setProperty(Parcheggiata, false);
    if (form->property(ParcheggioTrasparente).toBool()) {
        form->setWindowOpacity(1.0);
        form->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    } else {
        form->show();
    }
    form->move(form->property(PosizioneParcheggio).toPoint());
}

void SempreInPrimoPiano(QWidget* finestra, bool attivo)
{
    if (!finestra || !finestra->isWindow())
        return;
    Qt::WindowFlags flag = finestra->windowFlags();
    flag.setFlag(Qt::WindowStaysOnTopHint, attivo);
    CambiaFlag(finestra, flag);
}

// Each button goes only on its own request: a '1' in voci for Close, the value 1 for the other
// two. CustomizeWindowHint turns off the default title bar hints, so a cleared button is not put
// back by them.
void RimuoveControlBox(QWidget* finestra, const QString& voci, int senzaRiduci, int senzaIngrandisci)
{
    if (!finestra || !finestra->isWindow())
        return;
    Qt::WindowFlags flag = finestra->windowFlags();
    // Of the system menu only Close has a counterpart in the title bar.
    if (voci.contains(QLatin1Char('1'))) {
        flag |= Qt::CustomizeWindowHint;
        flag.setFlag(Qt::WindowCloseButtonHint, false);
    }
    if (senzaRiduci == 1) {
        flag |= Qt::CustomizeWindowHint;
        flag.setFlag(Qt::WindowMinimizeButtonHint, false);
    }
    if (senzaIngrandisci == 1) {
        flag |= Qt::CustomizeWindowHint;
        flag.setFlag(Qt::WindowMaximizeButtonHint, false);
    }
    CambiaFlag(finestra, flag);
}

// Without a GUI application there is no cursor to set. attivo_ then stays false and Fine()
// restores nothing.
CursoreAttesa::CursoreAttesa()
    : attivo_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (attivo_)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CursoreAttesa::~CursoreAttesa()
{
    Fine();
}

// May be called early and more than once: attivo_ falls after the first call, so the destructor
// does not take a second cursor off Qt's stack.
void CursoreAttesa::Fine()
{
    if (attivo_)
        QGuiApplication::restoreOverrideCursor();
    attivo_ = false;
}

void CursoreAttesa::Azzera()
{
    // Override cursors are stacked, so one restore would only uncover the one beneath.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

namespace {
void AzzeraCursoriAttesa()
{
    CursoreAttesa::Azzera();
}
} // namespace
VELMIRAN_AZZERA_CON(AzzeraCursoriAttesa)

void DisattivaTabStop(QWidget* form)
{
    if (!form)
        return;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const Qt::FocusPolicy p = w->focusPolicy();
        // Tab focus is removed but click focus survives: StrongFocus and WheelFocus become
        // ClickFocus, TabFocus alone becomes NoFocus.
        if (p & Qt::TabFocus)
            w->setFocusPolicy((p & Qt::ClickFocus) ? Qt::ClickFocus : Qt::NoFocus);
    }
}

QPushButton* PulsanteDialogo(QWidget* genitore, const QString& nome, const QString& testo)
{
    auto* b = new QPushButton(testo, genitore);
    b->setObjectName(nome);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field could
    // press one.
    b->setAutoDefault(false);
    return b;
}

QPushButton* PulsanteSenzaFuoco(QWidget* genitore, const QString& nome, const QString& testo)
{
    QPushButton* b = PulsanteDialogo(genitore, nome, testo);
    // Clicking it leaves the keyboard focus in the field being edited.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// False for a null or other kind of widget, with testo left as it was.
bool LeggeTestoCasella(const QWidget* casella, QString& testo)
{
    if (auto* l = qobject_cast<const QLineEdit*>(casella))
        testo = l->text();
    else if (auto* t = qobject_cast<const QPlainTextEdit*>(casella))
        testo = t->toPlainText();
    else if (auto* r = qobject_cast<const QTextEdit*>(casella))
        testo = r->toPlainText();
    else
        return false;
    return true;
}

// With soloModificabile a read-only box is refused and keeps its text; without it, read-only boxes
// are written too.
bool ScriveTestoCasella(QWidget* casella, const QString& testo, bool soloModificabile)
{
    if (auto* l = qobject_cast<QLineEdit*>(casella)) {
        if (soloModificabile && l->isReadOnly())
            return false;
        l->setText(testo);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(casella)) {
        if (soloModificabile && t->isReadOnly())
            return false;
        t->setPlainText(testo);
    } else if (auto* r = qobject_cast<QTextEdit*>(casella)) {
        if (soloModificabile && r->isReadOnly())
            return false;
        r->setPlainText(testo);
    } else {
        return false;
    }
    return true;
}

int wBarScroll()
{
    return PixelInTwips(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

// larghezza comes in as twips and is handed back in pixels, so the same variable must not be
// passed twice unconverted. Calls without applica only raise the shared maximum; the one with
// applica uses it for the list. Widths of 120 and 300 pixels on a fresh list, with the maximum
// starting at 0, give 300 + 50 = 350.
int ImpostaScorrimentoLista(QListWidget* lista, int& larghezza, bool applica)
{
    larghezza = TwipsInPixel(larghezza);
    LarghezzaMassimaLista = std::max(LarghezzaMassimaLista, larghezza);
    if (!applica || !lista)
        return lista ? lista->property(EstensioneLista).toInt() : 0;
    const int estensione = std::max(lista->property(EstensioneLista).toInt(), LarghezzaMassimaLista) + 50;
    lista->setProperty(EstensioneLista, estensione);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Cleared so that the next list does not inherit this one's widest entry.
    LarghezzaMassimaLista = 0;
    return estensione;
}

// Aligns the control to the right edge of larghezzaScala: with 800 and a width of 120 it starts at
// 680. A zero scale is filled in from the container or the parent and returned to the caller for
// later calls. When it comes from the container, the left edge is 0 and the control spans it.
void AdattaControllo(int& larghezzaScala, int cima, int altezza, QWidget* controllo, QWidget* contenitore)
{
    if (!controllo)
        return;
    const QWidget* riferimento = contenitore ? contenitore : controllo;
    if (larghezzaScala == 0) {
        const QWidget* base = contenitore ? contenitore : controllo->parentWidget();
        larghezzaScala = base ? base->width() : controllo->width();
    }
    const int larghezza = riferimento->width();
    controllo->setGeometry(larghezzaScala - larghezza, cima, larghezza, altezza);
}

int TrovaVoceLista(QListWidget* lista, const QString& testo)
{
    if (!lista)
        return -1;
    lista->clearSelection();
    QStringList voci;
    // Texts are gathered in row order, so an index into voci is also a row of the list.
    for (int i = 0; i < lista->count(); ++i)
        voci << lista->item(i)->text();
    return TrovaVoceLista(voci, testo);
}

// Relies on the combo holding Euro first and Lire second. Any other currency leaves the current
// choice alone.
void SelezionaValuta(QComboBox* combo, const QString& valuta)
{
    if (!combo)
        return;
    if (valuta == QLatin1String("Euro"))
        combo->setCurrentIndex(0);
    else if (valuta == QLatin1String("Lire"))
        combo->setCurrentIndex(1);
}

void SelezionaValuta(QComboBox* combo)
{
    SelezionaValuta(combo, ValutaLavoro);
}

void ScriveSommano(double lordo, double netto, QLabel* etichetta)
{
    if (etichetta)
        etichetta->setText(TestoSommano(lordo, netto));
}

void MostraBarraImporti(const StatoBarraImporti& s, QWidget* txtSal, QAbstractButton* chRibasso,
                        QAbstractButton* chIncrementi, QWidget* cmdHelp1)
{
    if (txtSal)
        txtSal->setVisible(s.salVisibile);
    if (chRibasso) {
        chRibasso->setVisible(s.nettiVisibile);
        chRibasso->setChecked(s.nettiSpuntato);
    }
    if (chIncrementi) {
        chIncrementi->setVisible(s.incrementiVisibile);
        chIncrementi->setText(s.didascaliaIncrementi);
        // Brought above its siblings, so that one overlapping it does not cover it.
        chIncrementi->raise();
    }
    if (cmdHelp1)
        cmdHelp1->setVisible(s.salVisibile);
}

void AggiornaBarraImporti()
{
    // Worked out even with no bar to show: it also settles ImportiNetti for the bill.
    const StatoBarraImporti stato = CalcolaBarraImporti();
    if (Servizi().BarraImporti)
        Servizi().BarraImporti(stato);
}

void DisponeIcone()
{
    if (Servizi().DisponeIcone)
        Servizi().DisponeIcone();
}

// Icons are cached by style and then by icon number. The first widget to ask is the one the style
// sees; later ones with the same style share that result.
QIcon IconaStile(const QWidget* widget, QStyle::StandardPixmap icona)
{
    static QHash<const QStyle*, QHash<int, QIcon>> iconeDegliStili;
    QStyle* stile = widget ? widget->style() : QApplication::style();
    if (!stile)
        return QIcon();
    auto it = iconeDegliStili.find(stile);
    if (it == iconeDegliStili.end()) {
        it = iconeDegliStili.insert(stile, {});
        // Forgotten with the style, before the application that owns the images goes.
        QObject::connect(stile, &QObject::destroyed, [stile] { iconeDegliStili.remove(stile); });
    }
    auto trovata = it->find(int(icona));
    if (trovata == it->end())
        trovata = it->insert(int(icona), stile->standardIcon(icona, nullptr, widget));
    return *trovata;
}
