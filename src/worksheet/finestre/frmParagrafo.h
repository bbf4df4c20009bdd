#pragma once
// "Edita Commento": a comment paragraph of the sheet edited as one text. The opener sets the
// text and the caret, shows the dialog modally and, unless Annullato(), rewrites the paragraph's
// rows from Testo() and Caret(). Esc confirms as "&O.K." does.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class frmParagrafo : public QDialog {
    Q_OBJECT
public:
    explicit frmParagrafo(QWidget* parent = nullptr);

    void Imposta(const QString& testo, int caret);
    // The text right-trimmed, and the caret in it.
    QString Testo() const;
    int Caret() const;
    // The result mark: nothing to apply (cancelled, or confirmed unchanged).
    bool Annullato() const;
    QPlainTextEdit* Casella() const { return text2_; }

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Conferma();
    void Annulla();
    void Simbolo(bool dallaTabella);

    QPlainTextEdit* text2_ = nullptr;
    QPushButton* cmdOK_[4] = {};
    QString testoAperto_;
    bool saltaAttivazione_ = false;
};
