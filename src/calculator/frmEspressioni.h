#pragma once
#include <QDialog>

class FrmCalcolatrice;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The list of remembered expressions ("MemoCalc"): add, delete, move, edit, and put one
// on the calculator's tape as a pattern to follow.
class frmEspressioni : public QDialog {
    Q_OBJECT
public:
    // calcolatrice: the window whose tape receives the expressions (none: no insertion).
    explicit frmEspressioni(FrmCalcolatrice* calcolatrice, QWidget* parent = nullptr);

    void SetListButtons();
    QStringList Espressioni() const;

    // The commands of the window's buttons.
    void Aggiunge();
    void Elimina();
    void Sposta(int verso);
    void Modifica();
    void InserisceNellaCalcolatrice();

    void done(int esito) override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void Attivazione();
    void SelezionaRiga(int riga);

    FrmCalcolatrice* calcolatrice_ = nullptr;
    QListWidget* lstItems_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdUp_ = nullptr;
    QPushButton* cmdDown_ = nullptr;
    QPushButton* cmdInserisce_ = nullptr;
    QPushButton* cmdEdit_ = nullptr;
    bool chiusa_ = false;
    bool letturaFallita_ = false;
};
