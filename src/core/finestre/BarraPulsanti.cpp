/*
 * Builds the row of command buttons of a dialog and switches it between the unchanged and the
 * modified state. No state is kept here: buttons are found again by object name at each call, and
 * whether "Salva" is enabled is itself the record of unsaved changes. The build mode has to run
 * first, since the other modes skip buttons they do not find. A bar inside a horizontal box layout
 * is left to that layout, while any other bar is placed by coordinates, from the right edge
 * leftwards.
 */
#include "core/finestre/BarraPulsanti.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/StatoProgramma.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

namespace {

// Matrice "cmdOK" with indice 2 gives "cmdOK(2)", the object name by which the button is later
// looked up.
QString NomeElemento(const QString& matrice, int indice)
{
    return QStringLiteral("%1(%2)").arg(matrice).arg(indice);
}

QPushButton* Pulsante(QWidget* form, const QString& matrice, int indice)
{
    return form->findChild<QPushButton*>(NomeElemento(matrice, indice));
}

// Searches the nested layouts depth first and writes indice only on success. A widget held
// directly by a vertical box or a grid gives nullptr, which callers take as "place by position".
// The null test at the top also serves the recursion, because items that are widgets or spacers
// have no layout.
QBoxLayout* CercaLayout(QLayout* layout, QWidget* w, int* indice)
{
    if (!layout)
        return nullptr;
    const int i = layout->indexOf(w);
    if (i >= 0) {
        auto* box = qobject_cast<QBoxLayout*>(layout);
        if (box && (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft)) {
            *indice = i;
            return box;
        }
        return nullptr;
    }
    for (int k = 0; k < layout->count(); ++k) {
        if (QBoxLayout* trovato = CercaLayout(layout->itemAt(k)->layout(), w, indice))
            return trovato;
    }
    return nullptr;
}

// The width of a bar button: the layout's, or more when its caption needs it.
int Larghezza(QPushButton* b, int twips)
{
    return std::max(TwipsInPixel(twips), b->sizeHint().width());
}

// Without a layout, the first button is put with its left edge 1600 twips from the right edge, the
// others are laid leftwards from it, and only at the end is it widened to 1600. Resizing keeps the
// left edge, so the neighbours stay valid.
void Costruisce(QWidget* form, QPushButton* b0, const QString& caption, int larghezza, int scala)
{
    const int n = caption.isEmpty() ? 2 : 3;
    int indice = -1;
    QBoxLayout* layout = CercaLayout(b0->parentWidget() ? b0->parentWidget()->layout() : nullptr, b0, &indice);
    const int spazio = TwipsInPixel(20);
    QPushButton* precedente = b0;
    if (!layout) {
        b0->resize(TwipsInPixel(850), b0->height());
        b0->move(scala - TwipsInPixel(1600), b0->y());
    }
    for (int i = 1; i <= n; ++i) {
        // A button already in the dialog's design is reused, and only a missing one is created.
        QPushButton* b = Pulsante(form, QStringLiteral("cmdOK"), i);
        if (!b) {
            b = PulsanteDialogo(b0->parentWidget(), NomeElemento(QStringLiteral("cmdOK"), i), QString());
            b->setFont(b0->font());
        }
        // Set before the width is worked out, because Larghezza measures the caption through
        // sizeHint.
        if (i == 3)
            b->setText(caption);
        b->setVisible(true);
        b->raise();
        if (layout) {
            b->setMinimumWidth(i == 3 && larghezza > 0 ? TwipsInPixel(larghezza) : TwipsInPixel(850));
            // Inserting at the same index pushes the earlier buttons right: from [0] come [1, 0],
            // [2, 1, 0] and [3, 2, 1, 0].
            layout->insertWidget(indice, b);
        } else {
            const int w = i == 3 && larghezza > 0 ? TwipsInPixel(larghezza) : Larghezza(b, 850);
            // A fourth button with a width of its own touches its neighbour; otherwise a gap of 20
            // twips is left.
            const int sinistra = i == 3 && larghezza > 0 ? precedente->x() - w : precedente->x() - w - spazio;
            b->setGeometry(sinistra, b0->y(), w, b0->height());
        }
        precedente = b;
    }
    if (layout)
        b0->setMinimumWidth(TwipsInPixel(1600));
    else
        b0->resize(std::max(TwipsInPixel(1600), b0->sizeHint().width()), b0->height());
}

// Here destra and margine are pixels. With destra 600, margine 0 and a first button 100 wide, that
// button goes to x 500, and a next one 60 wide to 440 less the gap. Numbering must be continuous,
// as the first missing index ends the loop. In a horizontal layout nothing is moved.
void Ridispone(QWidget* form, const QString& matrice, QPushButton* primo, int destra, int margine)
{
    int indice = -1;
    if (CercaLayout(primo->parentWidget() ? primo->parentWidget()->layout() : nullptr, primo, &indice))
        return;
    primo->move(destra - margine - primo->width(), primo->y());
    QPushButton* precedente = primo;
    for (int i = 1;; ++i) {
        QPushButton* b = Pulsante(form, matrice, i);
        if (!b)
            break;
        b->move(precedente->x() - b->width() - TwipsInPixel(20), b->y());
        precedente = b;
    }
}

} // namespace

QPushButton* PulsanteBarra(QWidget* form, int indice)
{
    return form ? Pulsante(form, QStringLiteral("cmdOK"), indice) : nullptr;
}

// Call it once per dialog: each call adds new connections, so a second one would run clic twice
// per click. With form as context, the connections end when the dialog is destroyed.
void CostruisceBarraPulsanti(QWidget* form, const QString& caption, int larghezza, const std::function<void(int)>& clic)
{
    ImpostaBarraPulsanti(form, BarraPulsanti::Costruisce, caption, larghezza);
    for (int i = 0; i < 4; ++i)
        if (QPushButton* b = PulsanteBarra(form, i))
            QObject::connect(b, &QPushButton::clicked, form, [clic, i] { clic(i); });
}

// A dialog without that button counts as having nothing to save.
bool ModificheDaSalvare(QWidget* form)
{
    const QPushButton* salva = PulsanteBarra(form, 2);
    return salva && salva->isEnabled();
}

int ImpostaBarraPulsanti(QWidget* form, int modo, const QString& caption, int larghezza, QWidget* contenitore)
{
    // In this case even the question mode returns its own -1, neither 6 nor 7, so callers should
    // test for 6 before discarding anything.
    if (!form || EditorAttivo)
        return modo;
    const int scala = contenitore ? contenitore->width() : form->width();
    QPushButton* b0 = PulsanteBarra(form, 0);
    // Uses b0 unchecked, so each case tests it before calling. The fourth button keeps its caption
    // and state.
    auto invariato = [form, b0]() {
        b0->setText(QStringLiteral("Chiude"));
        if (QPushButton* b = PulsanteBarra(form, 1)) {
            b->setText(QStringLiteral("Annulla"));
            b->setEnabled(false);
        }
        if (QPushButton* b = PulsanteBarra(form, 2)) {
            b->setText(QStringLiteral("Salva"));
            b->setEnabled(false);
        }
    };
    switch (modo) {
    case BarraPulsanti::Costruisce:
        if (!b0)
            return modo;
        Costruisce(form, b0, caption, larghezza, scala);
        // Must follow the build, which creates the buttons that are captioned and disabled here.
        invariato();
        return modo;
    case BarraPulsanti::Modificato:
        if (!b0)
            return modo;
        b0->setText(caption.isEmpty() ? QStringLiteral("Salva e Chiude") : caption);
        if (QPushButton* b = PulsanteBarra(form, 1))
            b->setEnabled(true);
        if (QPushButton* b = PulsanteBarra(form, 2))
            b->setEnabled(true);
        return modo;
    case BarraPulsanti::Invariato:
        if (b0)
            invariato();
        return modo;
    case BarraPulsanti::Ridispone:
        if (b0)
            Ridispone(form, QStringLiteral("cmdOK"), b0, scala, TwipsInPixel(larghezza));
        return modo;
    case BarraPulsanti::PulsantiHelp:
        if (QPushButton* h0 = Pulsante(form, QStringLiteral("cmdHelp"), 0))
            Ridispone(form, QStringLiteral("cmdHelp"), h0, scala, 0);
        return modo;
    // Any answer other than Yes gives 7, so the changes are kept.
    case BarraPulsanti::ConfermaAnnulla:
        return MostraMessaggio(form, QMessageBox::Question,
                               QStringLiteral("Sicuro di volere annullare TUTTE le modifiche apportate dall'ultimo "
                                              "salvataggio (se eseguito) ?"),
                               QString(), QMessageBox::Yes | QMessageBox::No)
                == QMessageBox::Yes
            ? 6
            : 7;
    default: return modo;
    }
}
