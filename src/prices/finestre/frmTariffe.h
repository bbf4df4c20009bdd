#pragma once
// "Gestione Tariffe": the tariffs known to the program (no bill open) or to the open bill,
// with their increments and "%" marks, and the group index of the selected tariff. The user
// orders the tariffs, sets increments, edits group descriptions, adds and removes groups of
// user tariffs, creates, copies and raises tariffs, opens a group in the price-list window and
// the "Prezzari" folder with the desktop. "E S C E" (or Esc) stores the parameters: the
// defaults with no bill open, the work's table and "0_dgl" with one. The folder work is in
// Tariffe.h; the window holds only its grids.

#include "prices/archivi/IndiceTariffa.h"
#include "prices/archivi/Tariffe.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class frmTariffe : public QDialog {
    Q_OBJECT
public:
    explicit frmTariffe(QWidget* genitore = nullptr);

    // Fills the tariff grid for the current slot and shows TariffaCorrente (or the first).
    void Carica();
    // Shows the tariff of a grid row (the previous one's groups written back first).
    void MostraTariffa(int riga);

    QTableWidget* GrigliaTariffe() const { return FGrid1; }
    QTableWidget* GrigliaGruppi() const { return FGrid2; }
    const QList<RigaTariffa>& Righe() const { return righe_; }
    int RigaCorrente() const;

    void Apre();
    void CreaTariffa();
    void CopiaTariffaSelezionata();
    void IncrementaTariffaSelezionata();
    void AggiungeGruppo();
    void RimuoveGruppo();
    void Sposta(bool su);
    void ScegliCapitolo();
    void Explorer();
    void Note();
    void Esce();

    void reject() override;

private:
    // The selected tariff's row for a command that changes it; -1, the user told why, while a
    // bill is open or none is selected.
    int RigaDaCambiare();
    void RiempieGrigliaTariffe(int corrente);
    void RiempieGruppi();
    void ScriveGruppi();
    void IncrementoModificato(QTableWidgetItem* cella);
    bool ConComputo() const;
    // The tariff name asked for create or copy; "" when cancelled.
    QString ChiedeNome(const QString& titolo, const QString& iniziale, bool utente);
    QString ChiedePrefisso();
    bool ChiedeIncremento(const QString& titolo, double& percentuale);
    void NuovaPrimaRiga(const QString& nome);

    QTableWidget* FGrid1 = nullptr;
    QTableWidget* FGrid2 = nullptr;
    QLineEdit* txtTAR = nullptr;
    QPushButton* cmdSfoglia = nullptr;
    QPushButton* cmdApre = nullptr;
    QPushButton* cmdTariffa[3] = {};
    QPushButton* cmdAggiunge = nullptr;
    QPushButton* cmdRimuove = nullptr;
    QPushButton* cmdSuGiu[2] = {};
    QPushButton* cmdCartellaWin = nullptr;
    QPushButton* cmdNote = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* Label1 = nullptr;

    int slot_ = 0;
    QList<RigaTariffa> righe_;
    QStringList nomiIniziali_;
    QString percorsoIndice_;
    IndiceTariffa indice_;
    bool aCapitoli_ = false;
    bool riempimento_ = false;
};

// Shows the tariffs window modally.
void MostraTariffe(QWidget* genitore);
