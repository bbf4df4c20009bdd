#pragma once
// The grids that show a tariff, laid out the same way in every window: the group grid of
// the price-list window ("prezzi"), of the tariff window ("tariffe") and of the analysis
// source picker ("AltreAnalisi"), and the chapter tree of a chaptered tariff.

#include "core/Messaggi.h"
#include "prices/archivi/IndiceTariffa.h"

#include <QFont>
#include <QString>

class Griglia;
class QAbstractButton;
class QObject;
class QStandardItemModel;
class QTextEdit;
class QWidget;

// The controls of the window whose group grid is loaded.
struct ControlliIndice {
    Griglia* griglia = nullptr;
    // Widen button of the price-list window and of the picker.
    QAbstractButton* allarga = nullptr;
    // Price-list window: the tariff caption, and the chapter box with its label (the caption
    // shows the chapter when the label is visible).
    QWidget* titoloTariffa = nullptr;
    const QWidget* casellaCapitolo = nullptr;
    const QWidget* etichettaCapitolo = nullptr;
};

// Loads the index into the group grid of the mode's window ("prezzi", "tariffe",
// "AltreAnalisi") and sets ValutaLavoro to the index currency. The grids with a header
// row keep it; their rows are full group file name (hidden), shown name, description;
// the picker's rows are shown name, description. Returns the width (pixels) the widest
// group needs. An index that cannot be read leaves the grid empty, with the reason in
// messaggi for the window to show.
int CaricaIndiceTariffa(const QString& percorsoIndice, const QString& modo, const ControlliIndice& finestra,
                        Messaggi& messaggi);

// The chapter tree of TariffaCorrente: line 1 of its root index becomes the text and the
// tool tip of the chapter box (a widget with a "text" property). False when the tariff is
// not chaptered.
bool CaricaCapitoliTariffa(QWidget* casellaCapitolo, AlberoCapitoli& albero);
// The chapter tree for a QTreeView: one item per chapter under its parent, the folder path
// in Qt::UserRole ("" on a row that only groups chapters).
QStandardItemModel* ModelloCapitoli(const AlberoCapitoli& albero, QObject* genitore = nullptr);

// Selects one part of the article of a code (or header line) in a text box: 0 the whole
// article, 1 without its header, 2 long text, 3 header line, 4 incidence block, 5 short text.
void SelezionaParteArticolo(QTextEdit* casella, const QString& codiceOIntestazione, int parte);
