#pragma once
// "Edita Unità di Misure": the user adds, edits and removes the units of measure of his
// own, kept in "Gruppi\Unità.txt". The caller binds the editor to its units holder (the
// units grid of the price editor or of the analysis window, the list of the PWE import)
// and shows it modally; O.K. writes the holder and the user file.
//
// Mode "importa" (ModoScambio): the import puts the imported unit and "Codice Importato.
// Modificare !" in the two boxes; the editor then adds the unit unseen (or matches it to an
// existing or reserved unit) and only hides, so that the import reads the unit box back.

#include <QDialog>
#include <QStringList>

class GrigliaFlex;
class Griglia;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmEditaUM : public QDialog {
    Q_OBJECT
public:
    explicit frmEditaUM(QWidget* genitore = nullptr);

    // Request codes: 2 and 3 bind the editor to a units grid (the price editor's, the
    // analysis window's), 4 to the import's list: the editor's grid receives the holder's
    // entries. -10 validates the unit typed in the unit box: -1 refused (after the message)
    // or, in mode "importa", matched to an existing or reserved unit (the box then holds it);
    // otherwise the number of rows. Any other code vets the selected row: its index when it
    // is a user unit, -1 after the message when it is a program unit.
    void ControllaUM(int& codice, Griglia* griglia = nullptr, QStringList* lista = nullptr);

    // Mode "importa": adds the unit of the unit box, confirms and saves, unseen.
    void EseguiImporta();

    GrigliaFlex& Elenco() { return *FGrid1; }
    // The unit column as wide as its widest unit.
    void AdattaColonne();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void CaricaDaContenitore();
    void ApreRiquadro(bool apre);
    void Aggiunge();
    void Edita();
    void Rimuove();
    void ConfermaRigo();
    void AnnullaRigo();
    void Salva();
    void ClicRigo(int riga);
    bool ModoImporta() const;
    int RigaValida() const;

    GrigliaFlex* FGrid1 = nullptr;
    QGroupBox* riquadroElenco = nullptr;
    QGroupBox* riquadroUnita = nullptr;
    QLineEdit* Text1[2] = {nullptr, nullptr};
    QPushButton* cmdConferma[2] = {nullptr, nullptr};
    QPushButton* cmdAggiunge = nullptr;
    QPushButton* cmdEdita = nullptr;
    QPushButton* cmdRimuove = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

    Griglia* contenitoreGriglia = nullptr;
    QStringList* contenitoreLista = nullptr;
    bool importaEseguito = false;
};
