/*
 * Text boxes whose typed and pasted content passes through a filter before it stays. A key goes
 * from keyPressEvent to the virtual Tasto, which works on a copy of the box's text and cursor
 * taken by Stato, and Applica writes the copy back only when Tasto accepts it. Pastes take the
 * other way round: Qt puts the text in first, then Incollato cleans the whole box. The number,
 * amount and free-text boxes differ in the filter they call in those two steps.
 */
#include "core/finestre/Caselle.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/UtilitaTesto.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>

CasellaFiltrata::CasellaFiltrata(QWidget* genitore)
    : QLineEdit(genitore)
{
}

// With "34" selected in "12345" this gives inizio 2 and lunghezza 2; without a selection inizio is
// the cursor. Which end of the selection the cursor was on is not kept.
StatoCasella CasellaFiltrata::Stato() const
{
    StatoCasella stato;
    stato.testo = text();
    if (hasSelectedText()) {
        stato.inizio = selectionStart();
        stato.lunghezza = int(selectedText().size());
    } else {
        stato.inizio = cursorPosition();
    }
    return stato;
}

// The text goes in before the selection, because setText moves the cursor and the positions refer
// to the new text. setText does not emit textEdited, so it is emitted here, and only for a real
// change: listeners see a filtered edit as they would a typed one.
void CasellaFiltrata::Applica(const StatoCasella& stato)
{
    const bool cambiato = stato.testo != text();
    if (cambiato)
        setText(stato.testo);
    if (stato.lunghezza > 0)
        setSelection(stato.inizio, stato.lunghezza);
    else
        setCursorPosition(stato.inizio);
    if (cambiato)
        emit textEdited(text());
}

bool CasellaFiltrata::Tasto(StatoCasella& stato, QChar tasto)
{
    InserisceNelTesto(stato, tasto);
    return true;
}

void CasellaFiltrata::keyPressEvent(QKeyEvent* evento)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    if (evento->matches(QKeySequence::Paste)
        || (evento->key() == Qt::Key_Insert && evento->modifiers() == Qt::ShiftModifier)) {
        // The base class must insert the text before Incollato reads the box.
        QLineEdit::keyPressEvent(evento);
        Incollato();
        return;
    }
    const bool comando = evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    QChar tasto;
    if (evento->key() == Qt::Key_Backspace && !comando)
        tasto = TastoIndietro;
    else if (!comando && !evento->text().isEmpty() && evento->text().at(0).isPrint())
        tasto = evento->text().at(0);
    if (tasto.isNull()) {
        // Moving, deleting forward, Enter, Tab, Esc and the shortcuts stay the box's own.
        QLineEdit::keyPressEvent(evento);
        return;
    }
    StatoCasella stato = Stato();
    if (Tasto(stato, tasto))
        Applica(stato);
    // A refused key is accepted too, so that it does not travel on to the parent widget.
    evento->accept();
}

namespace {

// The paste entry of a standard edit menu: named "edit-paste" by recent Qt, and known by
// its shortcut before.
QAction* AzioneIncolla(QMenu* menu)
{
    // Qt writes a menu entry's shortcut after a tab in its text, so the ending identifies the
    // entry whatever the language of its label.
    const QString scorciatoia = QLatin1Char('\t')
        + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* azione : menu->actions()) {
        if (azione->objectName() == QLatin1String("edit-paste") || azione->text().endsWith(scorciatoia))
            return azione;
    }
    return nullptr;
}

} // namespace

void CasellaFiltrata::contextMenuEvent(QContextMenuEvent* evento)
{
    QMenu* menu = createStandardContextMenu();
    if (QAction* incolla = AzioneIncolla(menu)) {
        incolla->setObjectName(QStringLiteral("edit-paste"));
        // Qt's own connection is cut, or the text would be pasted twice; the new one cleans the
        // box right after the paste.
        disconnect(incolla, &QAction::triggered, nullptr, nullptr);
        connect(incolla, &QAction::triggered, this, [this] {
            paste();
            Incollato();
        });
    }
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(evento->globalPos());
}

void CasellaFiltrata::mouseReleaseEvent(QMouseEvent* evento)
{
    // A middle click pastes only on some platforms, so the text before and after tells whether
    // there is anything to clean.
    const QString prima = text();
    QLineEdit::mouseReleaseEvent(evento);
    if (evento->button() == Qt::MiddleButton && text() != prima)
        Incollato();
}

void CasellaFiltrata::dropEvent(QDropEvent* evento)
{
    QLineEdit::dropEvent(evento);
    Incollato();
}

CasellaNumero::CasellaNumero(const QString& maschera, QWidget* genitore)
    : CasellaFiltrata(genitore)
    , maschera_(maschera)
{
}

bool CasellaNumero::Tasto(StatoCasella& stato, QChar tasto)
{
    return EventiNumero(EventoTasto, stato, tasto, maschera_);
}

void CasellaNumero::Incollato()
{
    StatoCasella stato = Stato();
    EventiNumero(EventoIncolla, stato, QChar(), maschera_);
    Applica(stato);
}

// Goes through Applica, so a text that reformatting changes also emits textEdited.
void CasellaNumero::Riformatta()
{
    StatoCasella stato = Stato();
    EventiNumero(EventoRiformatta, stato, QChar(), maschera_);
    Applica(stato);
}

double CasellaNumero::Valore() const
{
    return ValNumero(text());
}

CasellaImporto::CasellaImporto(const QString& maschera, QWidget* genitore)
    : CasellaFiltrata(genitore)
    , maschera_(maschera)
{
}

// Only stores the values: a text already in the box keeps its form until the next key or paste is
// filtered with them.
void CasellaImporto::ImpostaValuta(const QString& valutaLavoro, int decimaliImporti)
{
    valutaLavoro_ = valutaLavoro;
    decimaliImporti_ = decimaliImporti;
}

bool CasellaImporto::Tasto(StatoCasella& stato, QChar tasto)
{
    return EventiPrezzo(EventoTasto, stato, tasto, maschera_, valutaLavoro_, decimaliImporti_);
}

void CasellaImporto::Incollato()
{
    StatoCasella stato = Stato();
    EventiPrezzo(EventoIncolla, stato, QChar(), maschera_, valutaLavoro_, decimaliImporti_);
    Applica(stato);
}

double CasellaImporto::Valore() const
{
    return ValNumero(CompattaLire(text()));
}

CasellaTesto::CasellaTesto(const QString& extra, QWidget* genitore)
    : CasellaFiltrata(genitore)
    , extra_(extra)
{
}

bool CasellaTesto::Tasto(StatoCasella& stato, QChar tasto)
{
    const QChar filtrato = FiltraTesto(tasto, extra_);
    if (filtrato.isNull())
        return false;
    // With "Via Roma", a blank typed at position 3 or 4 is refused, as it would touch the one
    // already there. A selection skips this test.
    if (filtrato == u' ' && extra_.contains(QLatin1String("  ")) && stato.lunghezza == 0
        && ((stato.inizio > 0 && stato.testo.at(stato.inizio - 1) == u' ')
            || (stato.inizio < stato.testo.size() && stato.testo.at(stato.inizio) == u' ')))
        return false;
    // setText cuts what exceeds maxLength, so a character inserted into a full box would push out
    // the last one. Backspace and replacing a selection do not lengthen the text.
    if (filtrato != TastoIndietro && stato.lunghezza == 0 && stato.testo.size() >= maxLength())
        return false;
    InserisceNelTesto(stato, filtrato);
    return true;
}

void CasellaTesto::Incollato()
{
    StatoCasella stato = Stato();
    FiltraTestoIncollato(stato.testo, stato.inizio, extra_);
    // The old length may no longer fit the cleaned text, so only a cursor is put back.
    stato.lunghezza = 0;
    Applica(stato);
}
