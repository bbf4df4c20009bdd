/*
 * Recolours a text box to highlight it, and rewrites its selection in another letter case for
 * single-line, rich and plain boxes. The highlight passes through the program-wide
 * ColoriEvidenziati, so one box has to be switched off before another is switched on: the second
 * would overwrite the colours kept for the first.
 */
#include "prices/finestre/AiutiEditorPrezzi.h"
#include "prices/ricerca/TestiPrezzo.h"

#include "core/Grafica.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

void EvidenziaCasella(QWidget* casella, bool attiva)
{
    if (!casella || !casella->isVisible())
        return;
    QPalette tavolozza = casella->palette();
    if (attiva) {
        // Kept before the palette is changed, since the off branch can restore only what is stored
        // here.
        ColoriEvidenziati = {true, tavolozza.color(QPalette::Base), tavolozza.color(QPalette::Text)};
        tavolozza.setColor(QPalette::Base, ColoreQB(14));
        tavolozza.setColor(QPalette::Text, ColoreQB(0));
    } else {
        if (!ColoriEvidenziati.presenti)
            return;
        tavolozza.setColor(QPalette::Base, ColoriEvidenziati.sfondo);
        tavolozza.setColor(QPalette::Text, ColoriEvidenziati.testo);
    }
    casella->setPalette(tavolozza);
}

void CambiaMaiuscole(QWidget* casella, bool frasi)
{
    if (!casella)
        return;
    auto cambia = [frasi](const QString& selezione) { return frasi ? MaiuscoleFrasi(selezione) : selezione.toUpper(); };
    if (auto* riga = qobject_cast<QLineEdit*>(casella)) {
        const QString selezione = riga->selectedText();
        if (!TrimSpazi(selezione).isEmpty()) {
            // insert() replaces the selection and drops it, so the start is read first.
            const int inizio = riga->selectionStart();
            riga->insert(cambia(selezione));
            riga->setSelection(inizio, int(selezione.size()));
        }
    } else {
        QTextCursor cursore;
        if (auto* ricco = qobject_cast<QTextEdit*>(casella))
            cursore = ricco->textCursor();
        else if (auto* semplice = qobject_cast<QPlainTextEdit*>(casella))
            cursore = semplice->textCursor();
        else
            return;
        // The selection's paragraph breaks come back as line breaks.
        QString selezione = cursore.selectedText();
        // insertText() opens a new block at each line feed, so the paragraphs survive the
        // replacement.
        selezione.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        if (!TrimSpazi(selezione).isEmpty()) {
            const int inizio = cursore.selectionStart();
            cursore.insertText(cambia(selezione));
            // The first call moves anchor and position together, the second only the position:
            // start 4 with 3 characters selects 4 to 7. The cursor is a copy, so the box shows
            // this only after setTextCursor().
            cursore.setPosition(inizio);
            cursore.setPosition(inizio + int(selezione.size()), QTextCursor::KeepAnchor);
            if (auto* ricco = qobject_cast<QTextEdit*>(casella))
                ricco->setTextCursor(cursore);
            else
                qobject_cast<QPlainTextEdit*>(casella)->setTextCursor(cursore);
        }
    }
    casella->setFocus();
}
