#pragma once
// Window helpers shared by every window: placement on the screen, parking out of sight,
// staying on top, the hourglass, tab stops, the scroll-bar size and small list helpers.
// Sizes given in twips are the stored layouts'; Qt positions are pixels.

#include <QIcon>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStyle>

#include <functional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
struct StatoBarraImporti;

void CalcolaAreaLavoro();

// The standard icon of the widget's style, made once per style: the style reads it from its
// image files at every request, which a window of many arrows and folders paid at every opening.
QIcon IconaStile(const QWidget* widget, QStyle::StandardPixmap icona);

// Centres a window on its screen, moved by dx, dy twips. A window not shown yet is centred
// with the size its layout will give it, and again when it appears (the size it then has).
void CentraForm(QWidget* form, int dx = 0, int dy = 0);
// The same over another window (on the screen when there is none).
void CentraSopra(QWidget* form, const QWidget* sotto);

// Keeps a window (on the screen's work area) or a control (in its parent) reachable
// after the user moved it: at most three quarters out on the left, a quarter on the right,
// the top not above the edge, half of it below.
void LimitaPosizione(QWidget* elemento);
QPoint PosizioneLimitata(const QRect& elemento, const QSize& contenitore);

// Takes a window out of sight while it stays loaded (its own modal dialog keeps running),
// and brings it back where it was on the next call. Each window remembers its own place.
void AlternaFuoriSchermo(QWidget* form);
bool FuoriSchermo(const QWidget* form);

// Keeps a window above the others (or not), without moving it or closing its dialog loop.
void SempreInPrimoPiano(QWidget* finestra, bool attivo);

// Removes items of a window's system menu (items counted from the end, as digits in
// voci: "1" is Close) and its minimise / maximise boxes (flags equal to 1).
void RimuoveControlBox(QWidget* finestra, const QString& voci, int senzaRiduci = 0, int senzaIngrandisci = 0);

// The hourglass pointer over the whole program, on or off (not counted).
// The wait cursor while it lives (or until Fine), for a command at work; nothing without a
// graphical application. Only commands and windows use it: computations never set a cursor.
class CursoreAttesa {
public:
    CursoreAttesa();
    ~CursoreAttesa();
    CursoreAttesa(const CursoreAttesa&) = delete;
    CursoreAttesa& operator=(const CursoreAttesa&) = delete;
    void Fine();
    // Every wait cursor left by a command that did not end (the state's reset, a save).
    static void Azzera();

private:
    bool attivo_;
};

// No control of the window takes the focus with Tab: Tab moves between editable cells.
void DisattivaTabStop(QWidget* form);

// A named command button of a dialog that never takes Enter for itself (not auto-default):
// Enter belongs to the dialog's default button or to the box being typed in.
QPushButton* PulsanteDialogo(QWidget* genitore, const QString& nome, const QString& testo);
// The same, never taking the focus: Enter and the arrows stay with the window's grid or box.
QPushButton* PulsanteSenzaFuoco(QWidget* genitore, const QString& nome, const QString& testo);

// The text of a text box (line, plain-text or rich-text edit, read as plain text); false for
// any other control.
bool LeggeTestoCasella(const QWidget* casella, QString& testo);
// Writes testo into such a box; false for any other control, and for a read-only box when
// soloModificabile.
bool ScriveTestoCasella(QWidget* casella, const QString& testo, bool soloModificabile = false);

// Width of a vertical scroll bar, in twips.
int wBarScroll();

// The horizontal scroll extent of a list box, grown to its widest text: each added text's
// width in twips (converted in place to pixels) with applica false, then one call with
// applica true. Returns the extent set, in pixels.
int ImpostaScorrimentoLista(QListWidget* lista, int& larghezza, bool applica);

// Puts a control against the right edge of its container (or of its own window):
// left = width of the container − the reference's width, with the given top and height.
// larghezzaScala 0 takes the container's width (written back).
void AdattaControllo(int& larghezzaScala, int cima, int altezza, QWidget* controllo, QWidget* contenitore = nullptr);

// The first entry that begins with testo, letter case ignored; -1 when none. No entry is
// left selected.
int TrovaVoceLista(QListWidget* lista, const QString& testo);

// Entry 0 for "Euro", 1 for "Lire"; any other currency leaves the choice. Without a
// currency, the work's.
void SelezionaValuta(QComboBox* combo, const QString& valuta);
void SelezionaValuta(QComboBox* combo);

// The "Sommano" caption of a totals label for the current bill (TestoSommano).
void ScriveSommano(double lordo, double netto, QLabel* etichetta);

// The main window's amount bar laid out for the current bill and contract, and its side icons
// and open-bill buttons laid out again after a bill opens or closes: both through the services
// the main window fills (Servizi().BarraImporti, Servizi().DisponeIcone).
void AggiornaBarraImporti();
void DisponeIcone();
// The amount bar's controls set to stato (what the main window's BarraImporti does).
void MostraBarraImporti(const StatoBarraImporti& stato, QWidget* txtSal, QAbstractButton* chRibasso,
                        QAbstractButton* chIncrementi, QWidget* cmdHelp1);
