#pragma once
// The command bar of the edit dialogs: "Chiude" (cmdOK(0), closing or saving and closing),
// "Annulla" (cmdOK(1)), "Salva" (cmdOK(2)) and an optional fourth button (cmdOK(3)), laid
// leftwards from the dialog's right edge. The enabled state of "Salva" is the dialog's flag
// of unsaved changes.
//
// The dialog's design holds cmdOK(0) (objectName "cmdOK(0)"); mode 0 adds the others. When
// cmdOK(0) stands in a horizontal box layout the new buttons go into it on its left;
// otherwise they are placed by position as the stored layouts do.

#include <QString>

#include <functional>

class QPushButton;
class QWidget;

namespace BarraPulsanti {
constexpr int Costruisce = 0;
constexpr int Modificato = 1;
constexpr int Invariato = 2;
constexpr int Ridispone = 3;
constexpr int PulsantiHelp = 4;
constexpr int ConfermaAnnulla = -1;
} // namespace BarraPulsanti

// modo: 0 build (caption: the fourth button's, larghezza its width in twips), 1 modified
// (caption: cmdOK(0)'s, "" for "Salva e Chiude"), 2 unchanged, 3 re-lay with larghezza as
// right margin (twips), 4 place cmdHelp(0..2) along the right edge, -1 ask whether to throw
// the changes away. Returns 6 (Yes) or 7 (No) for -1, else modo. Nothing happens while
// the cell editor is placing its box (EditorAttivo).
int ImpostaBarraPulsanti(QWidget* form, int modo, const QString& caption = QString(), int larghezza = 0,
                         QWidget* contenitore = nullptr);

// The bar built (mode 0), a click on cmdOK(i) sent to clic(i).
void CostruisceBarraPulsanti(QWidget* form, const QString& caption, int larghezza,
                             const std::function<void(int)>& clic);

// cmdOK(indice) of the dialog (nullptr when it has none).
QPushButton* PulsanteBarra(QWidget* form, int indice);
// True when the dialog holds unsaved changes (its "Salva" is enabled).
bool ModificheDaSalvare(QWidget* form);
