#pragma once
// The grouping editor: the categories of the grouping loaded in a holder, for the purpose in
// ModoScambio, typed, ordered, deleted, filled from the bill (the assignment window) and saved
// back into the grouping file. The grid is the model GrigliaCategorie; the window only shows it.

#include "chapters/ComputoGruppi.h"
#include "chapters/GrigliaCategorie.h"
#include "chapters/Raggruppamenti.h"

#include <QDialog>
#include <functional>
#include <memory>

class GrigliaFlex;
class GrigliaRighiCrono;
class QLabel;
class QLineEdit;
class QPushButton;
class frmCrono1;

// Windows of other parts of the program the editor opens; the button that needs a missing one
// stays disabled.
struct CollegamentiEditoreGruppi {
    // "_Sic": the incidences window on the editor's grid (it saves through cmdOK_Click(2)).
    std::function<void(frmCrono1& editore)> Incidenze;
};
// The windows every editor opens unless its opener names others; empty until wired.
CollegamentiEditoreGruppi& CollegatiEditoreGruppi();

class frmCrono1 : public QDialog {
    Q_OBJECT
public:
    // contenitore: the holder the grouping was loaded into; percorso: its file ("" the file of
    // the current bill and purpose). computo: the bill, or one with no items when none is open.
    frmCrono1(GrigliaRaggruppamento& contenitore, const ComputoGruppi& computo, const QString& percorso = QString(),
              CollegamentiEditoreGruppi collegamenti = {}, QWidget* genitore = nullptr);
    ~frmCrono1() override;
    // A window holding a small "_Gpp" grouping of a small bill, as the screenshots show it.
    static frmCrono1* Esempio(const QString& modo = QStringLiteral("_Gpp"));

    GrigliaCategorie& Categorie() { return griglia_; }
    const GrigliaRaggruppamento& Contenitore() const { return *contenitore_; }
    const ComputoGruppi& Computo() const { return computo_; }
    GrigliaFlex* Griglia() const { return FGrid1; }

    // Loads the grid from the holder and lays the window out. In "_Pcl" and in the purposes
    // beginning "_Vs" it then does its work unseen (assignment or print) and closes; true when
    // the window is to be shown.
    bool AvviaCrono1();
    // 0 save and close, 1 cancel, 2 save and stay, 3 help. False when the save failed.
    bool cmdOK_Click(int indice);
    // 0 add a row, 1 delete the current row, 2 delete the marked rows, 3 the archives.
    void cmdAggiunge_Click(int indice);
    void cmdSuGiu_Click(int indice);
    void cmdDaComputo_Click();
    void cmdDaCapitoli_Click();
    void cmdSvuota_Click();
    void cmdHelp_Click(int indice);
    void AggiornaTotale();
    // The grid shown again from the model (after a child window wrote into it).
    void Ridisegna();
    // The cell (row, column) made current with the edit box on it.
    void ModificaCella(int riga, int colonna);
    QString TestoTotale() const;
    // The file deleted by "ELIMINA Questo File ed ESCE".
    QString PercorsoGruppo() const;

signals:
    // The holder's file was deleted: the opener drops its holder.
    void FileEliminato();

private:
    void CreaControlli();
    void RigaDallaGriglia(int r);
    void ColoraRiga(int r);
    void AdattaColonne();
    void MostraCasella();
    void TestoModificato(const QString& testo);
    void Modificato(bool righeCambiate = true);
    void MarcaDallaGriglia();
    void FineOperazioneRighe(int righePrima);
    void Assegnazione(bool automatico);
    void ScriveParcella();
    void StampaLista();
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

    GrigliaRaggruppamento* contenitore_;
    std::unique_ptr<GrigliaRaggruppamento> proprio_; // the holder of the screenshot sample
    ComputoGruppi computo_;
    QString percorso_;
    CollegamentiEditoreGruppi collegamenti_;
    GrigliaCategorie griglia_;
    bool caricando_ = false;

    GrigliaRighiCrono* righi_ = nullptr;
    GrigliaFlex* FGrid1 = nullptr;
    QLineEdit* txtEdit = nullptr;
    QPushButton* cmdAggiunge[4] = {};
    QPushButton* cmdSuGiu[2] = {};
    QPushButton* cmdDaComputo = nullptr;
    QPushButton* cmdDaCapitoli = nullptr;
    QPushButton* cmdSvuota = nullptr;
    QPushButton* cmdHelp[3] = {};
    QLabel* Label4 = nullptr;
    QLabel* lbTot = nullptr;
    QLabel* lbTotEtichetta = nullptr;
    QLabel* lbTotProg[2] = {};
    QLabel* lbTotProgEtichetta[2] = {};
};

// The opening of a grouping (the protocol every opener follows): the mode word kept, set to
// modo, the grouping of the current bill and purpose loaded, the editor shown modally (or run
// unseen in "_Pcl" and "_Vs…"), the mode word given back. False when the grouping could not be
// loaded (the message shown).
bool MostraEditoreGruppi(QWidget* genitore, const QString& modo, const ComputoGruppi& computo,
                         const CollegamentiEditoreGruppi& collegamenti = {});
// The editor on a holder that is already loaded (the schedule's), its file percorso ("" the
// current bill's file of the purpose in ModoScambio).
void EditaContenitoreGruppi(QWidget* genitore, GrigliaRaggruppamento& contenitore, const ComputoGruppi& computo,
                            const QString& percorso = QString(), const CollegamentiEditoreGruppi& collegamenti = {});
