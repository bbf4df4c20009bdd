#pragma once
// "Peso TONDINI (kg/ml.)": the weight per metre of a bar chosen in the list, or typed, handed
// back as a weight text ("kg " and the weight, with the bar's name in front for the first
// choice). The worksheet writes it into measurement rows (PesoTondini, ModificaTondini).

#include "worksheet/operazioni/PesiTondini.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmTondini : public QDialog {
    Q_OBJECT
public:
    explicit frmTondini(QWidget* parent = nullptr);

    // ModificaTondini: the first choice (with the bar's name) is not offered.
    void NascondeScelta0();
    void Option1_Click(int indice);
    void cmdOK_Click();
    // The answer of the last O.K. ("" until then).
    const QString& Risultato() const { return risultato_; }
    SceltaTondini Scelta() const;

    static QString TestoNota();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QListWidget* list1_ = nullptr;
    QRadioButton* option1_[3] = {};
    QLineEdit* text1_ = nullptr;
    QLabel* lbKg_ = nullptr;
    QLabel* label1_ = nullptr;
    QString risultato_;
};

// The dialog shown modally with ModoScambio "computo"; the answer, "" when cancelled.
// senzaNome hides the first choice.
QString ChiedePesoTondini(QWidget* genitore, bool senzaNome);
