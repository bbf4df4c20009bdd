#pragma once
#include "core/finestre/Finestre.h"

#include <optional>
#include "installer/InstallazioneTariffe.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

// The installer's one window: the warning on the tariffs already installed and the choice
// between backing them up or not, then the installation under way.
class Listorna : public QWidget {
    Q_OBJECT
public:
    explicit Listorna(QWidget* parent = nullptr);
    ~Listorna() override;

    // What the program does at start: checks packages and space, then either installs at
    // once (nothing of the package is installed) or shows the window for the user's choice.
    void Avvia();

    InstallazioneTariffe& Installazione() { return *installazione_; }

signals:
    // The program has done (codice 0) or has stopped (codice 1); main ends it.
    void ProgrammaTerminato(int codice);

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void ConfermaScelta();
    void InstallaPacchetti();
    void MostraAlCentro();
    void MostraAvanzamento();
    void Concludi(const EsitoInstallazione& esito);
    void Termina(int codice);
    QWidget* GenitoreMessaggi();

    InstallazioneTariffe* installazione_;
    QString tariffeGiaInstallate_;
    QLabel* label1_;
    QLabel* label4_;
    QList<QLabel*> avvertenze_;
    QRadioButton* copia_;  // Option1(1)
    QRadioButton* ignora_; // Option1(0)
    QPushButton* command1_;
    std::optional<CursoreAttesa> attesa_;
    bool terminato_ = false;
};
