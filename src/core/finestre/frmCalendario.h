#pragma once
// "Gestione DATE": the date picker. The caller puts the date into lbData, shows the window
// modally and reads lbData back: a date "dd/mm/yyyy", "/" (Data Nulla) or "" (Annulla).

#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class frmCalcolaGiorni;

class frmCalendario : public QDialog {
    Q_OBJECT
public:
    explicit frmCalendario(QWidget* genitore = nullptr);

    QString Data() const;
    void ImpostaData(const QString& testoData);
    // Activation: centred, an empty date becomes today, the year box shows its year,
    // kept above the other windows.
    void Attiva();

    // 0 while the picker works for its caller; 1 or 2 while it picks the day counter's
    // start or end date.
    int IndiceCalcGiorni() const { return indiceCalcGiorni_; }
    void ImpostaIndiceCalcGiorni(int indice) { indiceCalcGiorni_ = indice; }

    frmCalcolaGiorni* Contatore() const { return contatore_; }
    QPushButton* PulsanteCalcolaGiorni() const { return cmdGiorni_; }

    // Today's date as the picker sees it (a test sets its own).
    void ImpostaOggi(const QDate& oggi) { oggi_ = oggi; }
    QDate Oggi() const { return oggi_.isValid() ? oggi_ : QDate::currentDate(); }

    void reject() override;

private:
    void Giorno(int giorno);
    void Mese(int mese);
    void AnnoCambiato(const QString& testo);
    void AggiornaGiorni(int mese, int anno);
    void Conferma();
    void MostraContatore();

    QLabel* lbData_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QPushButton* giorni_[31] = {};
    QPushButton* cmdGiorni_ = nullptr;
    frmCalcolaGiorni* contatore_ = nullptr;
    int indiceCalcGiorni_ = 0;
    QDate oggi_;
};

// Shows the date picker on data and gives back what it leaves: the chosen date, "/" for
// no date, "" when the user cancelled.
QString SceglieData(const QString& data, QWidget* genitore = nullptr);
