/*
 * Lets the user edit one text in a dialog and leaves the result to be read through Testo(),
 * Caret() and Annullato(). Imposta fills the box before the dialog is shown, and showEvent records
 * the opening text that Conferma later compares with. Keystrokes pass through eventFilter, which
 * filters typed characters one by one and the whole text at key release. The caption of the second
 * button doubles as the result mark: empty means there is nothing to apply.
 */
#include "worksheet/finestre/frmParagrafo.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/PostiComputo.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/UtilitaTesto.h"
#include "worksheet/finestre/frmSimboli.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

frmParagrafo::frmParagrafo(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmParagrafo"));
    setWindowTitle(QStringLiteral("Edita Commento"));
    auto* colonna = new QVBoxLayout(this);
    text2_ = new QPlainTextEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setFont(FontMappato(QStringLiteral("MS Sans Serif"), 12));
    text2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text2_->setMinimumSize(520, 220);
    text2_->installEventFilter(this);
    colonna->addWidget(text2_, 1);
    auto* riga = new QHBoxLayout;
    const char* const testi[] = {"&O.K.", "&Annulla", "&Simboli", "\u00D8"};
    for (int i = 0; i < 4; ++i) {
        cmdOK_[i] = new QPushButton(QString::fromUtf8(testi[i]), this);
        cmdOK_[i]->setObjectName(QStringLiteral("cmdOK(%1)").arg(i));
        cmdOK_[i]->setAutoDefault(false);
        riga->addWidget(cmdOK_[i]);
    }
    cmdOK_[3]->setFixedWidth(40);
    cmdOK_[3]->setToolTip(QStringLiteral("Inserisce questo Simbolo"));
    cmdOK_[3]->hide();
    riga->addStretch(1);
    colonna->addLayout(riga);
    connect(cmdOK_[0], &QPushButton::clicked, this, &frmParagrafo::Conferma);
    connect(cmdOK_[1], &QPushButton::clicked, this, &frmParagrafo::Annulla);
    connect(cmdOK_[2], &QPushButton::clicked, this, [this] { Simbolo(true); });
    connect(cmdOK_[3], &QPushButton::clicked, this, [this] { Simbolo(false); });
}

// characterCount includes the closing paragraph mark, so the last valid caret is one less: for
// "abc" it is 4, and a caret of 10 becomes 3. The caption is put back because an earlier Annulla
// or unchanged Conferma may have emptied it.
void frmParagrafo::Imposta(const QString& testo, int caret)
{
    text2_->setPlainText(testo);
    QTextCursor c = text2_->textCursor();
    c.setPosition(std::clamp(caret, 0, static_cast<int>(text2_->document()->characterCount() - 1)));
    text2_->setTextCursor(c);
    testoAperto_ = testo;
    cmdOK_[1]->setText(QStringLiteral("&Annulla"));
}

void frmParagrafo::showEvent(QShowEvent* evento)
{
    if (!saltaAttivazione_) {
        // Read back from the box because toPlainText returns line breaks as "\n" whatever the text
        // given to Imposta held. Conferma then compares two texts in the same form.
        testoAperto_ = text2_->toPlainText();
        cmdOK_[3]->setText(DidascaliaSimbolo);
        // With no preferred symbol the quick button has nothing to insert and stays hidden.
        cmdOK_[3]->setVisible(!DidascaliaSimbolo.isEmpty());
        CentraForm(this);
    }
    saltaAttivazione_ = false;
    text2_->setFocus();
    QDialog::showEvent(evento);
}

bool frmParagrafo::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == text2_ && evento->type() == QEvent::KeyPress) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        if (tasto->key() == Qt::Key_Escape) {
            // Returning true keeps Esc from reaching QDialog, which would reject.
            Conferma();
            return true;
        }
        const QString t = tasto->text();
        if (t.size() == 1 && t.at(0).isPrint() && tasto->key() != Qt::Key_Return && tasto->key() != Qt::Key_Enter) {
            // A null result swallows the key, and a changed character is inserted in place of the
            // typed one. An unchanged one falls through to the box's own handling.
            const QChar c = FiltraTesto(t.at(0));
            if (c.isNull())
                return true;
            if (c != t.at(0)) {
                text2_->insertPlainText(QString(c));
                return true;
            }
        }
    } else if (oggetto == text2_ && evento->type() == QEvent::KeyRelease) {
        // Pasted text is cleaned as typed text is.
        QString testo = text2_->toPlainText();
        int caret = text2_->textCursor().position();
        QString pulito = testo;
        FiltraTestoIncollato(pulito, caret);
        // The box is rewritten only when the cleaning changed something, since setPlainText moves
        // the caret to the start and drops the undo history.
        if (pulito != testo) {
            text2_->setPlainText(pulito);
            QTextCursor c = text2_->textCursor();
            c.setPosition(std::min(caret, static_cast<int>(pulito.size())));
            text2_->setTextCursor(c);
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

// A changed text marks the current bill as modified and due for autosave, provided a slot is in
// use. An unchanged one empties the caption, so Annullato() is true although the dialog was
// accepted; callers cannot go by the dialog result alone.
void frmParagrafo::Conferma()
{
    if (text2_->toPlainText() != testoAperto_) {
        if (SlotCorrente >= 1) {
            StatiComputo(SlotCorrente).Modificato = -1;
            StatiComputo(SlotCorrente).DaSalvareAuto = -1;
        }
    } else {
        cmdOK_[1]->setText(QString());
    }
    accept();
}

void frmParagrafo::Annulla()
{
    cmdOK_[1]->setText(QString());
    reject();
}

void frmParagrafo::Simbolo(bool dallaTabella)
{
    QString simbolo;
    if (dallaTabella) {
        saltaAttivazione_ = true;
        // The quick button is handed over so that a new preferred symbol chosen in the table can
        // appear on it at once.
        simbolo = ScegliSimbolo(this, cmdOK_[3]);
    } else {
        simbolo = cmdOK_[3]->text();
    }
    if (!simbolo.isEmpty()) {
        QTextCursor c = text2_->textCursor();
        // insertText would replace a selection; clearing it first keeps the selected text and
        // inserts at the caret.
        c.clearSelection();
        c.insertText(simbolo.left(1));
        text2_->setTextCursor(c);
    }
    text2_->setFocus();
}

// Trailing line breaks go as well as spaces: "ab \n" gives "ab", and Caret() then brings a caret
// of 4 back to 2.
QString frmParagrafo::Testo() const
{
    QString t = text2_->toPlainText();
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

int frmParagrafo::Caret() const
{
    return std::min(text2_->textCursor().position(), static_cast<int>(Testo().size()));
}

bool frmParagrafo::Annullato() const
{
    return cmdOK_[1]->text().isEmpty();
}

VELMIRAN_REGISTRA_FINESTRA(frmParagrafo)
