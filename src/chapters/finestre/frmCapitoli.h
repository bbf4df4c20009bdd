#pragma once
// "Riepilogo CAPITOLI": the chapter editor of the bill whose worksheet is current. Groups,
// sub-groups and chapters are inserted, deleted, retitled, recoded and moved, lump-sum parts
// set, the special chapter of a progress statement shown or hidden, chapters taken from other
// bills, and the amounts of chosen chapters summed. What the table does is TabellaCapitoli;
// nothing reaches the bill until O.K. hands the composed table to the caller's hand-over.

#include "chapters/CapitoliDaFile.h"
#include "chapters/TabellaCapitoli.h"

#include <QDialog>
#include <functional>

class CasellaTesto;
class GrigliaFlex;
class MotoreComputo;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

// What the editor needs of the worksheet that opens it.
struct CollegamentiCapitoli {
    // Applies the composed table and the chapters taken from other bills to the bill (the
    // worksheet's RiscriveComputo); false when the bill was left as it was: the editor stays
    // open with its edits. messaggi: what the user must read.
    std::function<bool(const QList<RigaTabellaCapitoli>& tabella, const QList<CapitoloDaComputo>& presi,
                       Messaggi& messaggi)>
        consegna;
    // The bill to take chapters from, "" when none was chosen (the file manager in "Copia da ...").
    std::function<QString(QWidget* genitore)> scegliComputo;
    QString percorso;    // the open bill (its work folder; the caption)
    QString riferimento; // a statement's bill of reference, by name (its "_CdO" goes with the special chapter)
};

class frmCapitoli : public QDialog {
    Q_OBJECT
public:
    explicit frmCapitoli(QWidget* genitore = nullptr);
    ~frmCapitoli() override;

    // The table filled from the bill and decoded, as the editor opens on it.
    void Carica(const DatiTabellaCapitoli& dati, const CollegamentiCapitoli& collegamenti);
    TabellaCapitoli& Tabella() { return tabella_; }
    const QList<CapitoloDaComputo>& CapitoliPresi() const { return presi_; }
    // The composed table was applied to the bill.
    bool Confermato() const { return confermato_; }

    // ---- As the user does it.
    void cmdAggiunge_Click(int indice);
    void cmdElimina_Click(int indice);
    void cmdMove_Click(int indice);
    void Command3_Click(int indice);
    void Command1_Click();
    void cmdOK_Click();
    void cmdAnnulla_Click();
    void cmdHelp_Click();
    void cmdSubCorpo_Click();
    void cmdSomma_Click();
    void Command2_Click();
    // A click on a cell of the table (row and column of the table).
    void FGrid1_Click(int riga, int colonna);
    // The sums view: a row's mark flipped, and the pop-up's three entries.
    void FGrid2_Inverte(int riga);
    void mnuSelT_Click();
    void mnuDeselT_Click();
    void mnuInverte_Click();
    // The text typed in the edit box over the current cell.
    void txtEdit_Change(const QString& testo);

    // The current cell's row is painted after the table's state.
    void ColoreCella(int j);
    void VisualizzaGriglia(bool mostra);
    // The edit box over the current cell, as its rules allow.
    void MostraCasella();
    // The sum shown in the sums bar ("" when none).
    QString SommaMostrata() const;
    bool SommeMostrate() const;

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CostruisceControlli();
    void Ridisegna();
    void DipingeRiga(int r);
    void ColoraRiga(int r, int j);
    void ImpostaColonne();
    void AggiornaPulsanti();
    DomandeCapitoli Domande();
    void DopoModifica(bool fatta);
    // The sums view.
    void CollegaSomme();
    bool FiltroSomme(QObject* oggetto, QEvent* evento);
    void RiempieSomme();
    void SommaSelezionati();
    void EvidenziaSomme(int riga);
    void PulisceSegniSomme();
    bool Selezionabile(int rigaSomme) const;
    void EliminaArchivioCorpi();

    TabellaCapitoli tabella_;
    CollegamentiCapitoli collegamenti_;
    QList<CapitoloDaComputo> presi_;
    QList<QStringList> disegnate_; // each row's cells as last painted
    QList<bool> nascosteDisegnate_;
    QList<int> righeSomme_; // the table row of each row of the sums view
    int evidenziata_ = 0;
    bool confermato_ = false;
    bool attivata_ = false;

    GrigliaFlex* fGrid1_ = nullptr;
    GrigliaFlex* fGrid2_ = nullptr;
    CasellaTesto* txtEdit_ = nullptr;
    QWidget* picture1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QPushButton* command2_ = nullptr;
    QWidget* cornice_ = nullptr; // the special chapter's frame
    QWidget* legenda_ = nullptr; // Label3 and Label4
    QCheckBox* wlCheck1_ = nullptr;
    QPushButton* command3_[2] = {};
    QPushButton* cmdAggiunge_[3] = {};
    QPushButton* cmdElimina_[2] = {};
    QPushButton* cmdMove_[3] = {};
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdAnnulla_ = nullptr;
    QPushButton* cmdSomma_ = nullptr;
    QPushButton* command1_ = nullptr;
    QMenu* mnuSelect_ = nullptr;
};

// The chapter editor over a bill, modal (the worksheet's GestioneSub): dati from the bill
// (DatiDelComputo), sums only with dati.soloSomme ("sommatoria"). True when the composed table
// was applied.
bool MostraGestioneCapitoli(QWidget* genitore, const DatiTabellaCapitoli& dati,
                            const CollegamentiCapitoli& collegamenti);

// The worksheet's way into the editor (GestioneSub): the table filled from the open bill,
// the editor shown modally, the composed table handed to the bill's rebuild on O.K.
// modo 0: editing, with the chapter shown in the worksheet marked; 1: sums only (the mode word
// is "sommatoria" meanwhile). soloLettura: the bill is open read-only. Without a hand-over in
// collegamenti the composed table goes to RiscriveComputo of motore with aiuti (the archive
// lookups that complete the articles of chapters taken from other bills); the chooser of
// another bill is by default the file manager in "Copia da ...". True when the bill was rebuilt.
bool GestioneSub(QWidget* genitore, MotoreComputo& motore, int modo, bool soloLettura,
                 CollegamentiCapitoli collegamenti, const AiutiRiscrittura& aiuti = {});
