#pragma once
// "Calcola Giorni": an end date, a start date or a number of days, its dates picked with
// the date picker that opened it.

#include <QDialog>

class QLineEdit;
class frmCalendario;

class frmCalcolaGiorni : public QDialog {
    Q_OBJECT
public:
    // The result code with which the window steps aside while the picker chooses a date.
    static constexpr int SceltaData = 2;

    explicit frmCalcolaGiorni(frmCalendario* calendario = nullptr);

    QString Data(int indice) const;
    void ImpostaData(int indice, const QString& testoData);
    QString Giorni() const;

    void CalcolaDataFinale();
    void CalcolaDataIniziale();
    void CalcolaGiorni();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void ScegliData(int indice);

    frmCalendario* calendario_;
    QLineEdit* lbData_[2] = {};
    QLineEdit* text1_ = nullptr;
    QWidget* etichette_[2] = {};
};
