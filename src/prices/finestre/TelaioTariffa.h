#pragma once
// The frame of the two windows that show an archive's text beside the list of its codes (the
// price lists and the picker of existing analyses): a row of columns, the left one for the
// archives and their groups, then the centre with the button bar "picBarra" on top, a caption
// under it and, filling the rest, the text with its codes on its right.

class QAbstractButton;
class QAbstractItemModel;
class QAbstractItemView;
class QDialog;
class QHBoxLayout;
class QLayout;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The window's row of columns (2 px margins, 4 px between the columns) with its left column
// in it, whose parts stand one under the other 2 px apart.
struct ColonneTariffa {
    QHBoxLayout* riga;
    QWidget* sinistra;
    QVBoxLayout* partiSinistra;
};
ColonneTariffa CostruisceColonneTariffa(QDialog* finestra);

// The left column's widen button: offered when what the column shows needs more than its
// width, greyed with arrows both ways when it does not.
void OffreAllarga(QAbstractButton* allarga, bool serve);

// The centre, next in the row and made after the left column's parts so that Tab meets those
// first; the bar on top lays its buttons with disposizione (given without a widget), 2 px apart.
struct CentroTariffa {
    QWidget* colonna;
    QVBoxLayout* parti;
    QWidget* barra;
};
CentroTariffa CostruisceCentroTariffa(QHBoxLayout* riga, QLayout* disposizione);

// The row that fills the centre under what it already holds: the text goes in first,
// stretched; AggiungeCodiciTariffa closes the row.
QHBoxLayout* RigaTestoTariffa(QVBoxLayout* parti);
// The list of the codes (FGrid3), 1500 twips wide, showing modello and never typed in.
void AggiungeCodiciTariffa(QHBoxLayout* riga, QAbstractItemView* codici, QAbstractItemModel* modello);

// The text's lines wrapped at the pane's width, or laid as written when DisponeRighi says so.
void DisponeRighiPannello(QPlainTextEdit* pannello);
// "Dispone Righi": the choice turned over for every window, and the pane laid again by it.
void CollegaDisponeRighi(QPushButton* dispone, QPlainTextEdit* pannello);
