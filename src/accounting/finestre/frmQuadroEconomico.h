#pragma once
// "Quadro Economico Riepilogativo": the economic summary of the current bill (or the stand-alone
// one with no bill open) edited over its table, saved with the bill, reset from a scheme, saved
// as a user scheme and printed. The table and its rules are TabellaQuadro; the window shows it
// and lays one edit box over the cell being typed in.

#include "accounting/OperazioniQuadro.h"
#include "accounting/StampaQuadro.h"
#include "accounting/TabellaQuadro.h"

#include <QDialog>
#include <functional>

class CasellaQuadro;
class GrigliaFlex;
class QLabel;
class QPushButton;

class frmQuadroEconomico : public QDialog {
    Q_OBJECT
public:
    // What the window needs of the program, given by the caller.
    struct Collegamenti {
        // Saves the bill with header line 4 taking the options text given (the worksheet's).
        SalvaComputoQuadro salvaComputo;
        // The safety and labour options window over the summary: it sets sicurezza,
        // sicurezzaConIncrementi, testoSicurezza and the labour ones of the table (and the
        // slot's options); true after its O.K. Empty: "Gestione SICUREZZA ..." is disabled.
        std::function<bool(QWidget* genitore, TabellaQuadro& tabella)> opzioniSicurezza;
        // What the print takes beside the table: the bill's date, its kind, the professionals.
        std::function<DatiStampaQuadro()> datiStampa;
    };

    explicit frmQuadroEconomico(const ContestoQuadro& contesto = {}, Collegamenti collegamenti = {},
                                QWidget* genitore = nullptr);
    ~frmQuadroEconomico() override;

    // The table as it is now (in the preview: the preview).
    TabellaQuadro& Tabella() { return tabella_; }
    const TabellaQuadro& Tabella() const { return tabella_; }
    bool InAnteprima() const { return tabella_.anteprima; }
    GrigliaFlex* Griglia() const { return FGrid1; }
    CasellaQuadro* Casella() const { return txtEdit; }

    // Builds the table from the bill, its summary file or the scheme in use (the activation).
    void Attivazione();
    // Editing of a cell, as a click on it starts it.
    void ModificaCella(int riga, int colonna);

    void cmdVai_Click(int indice);  // 0 Salva, 1 Pre - Stampa / STAMPA, 2 OK, 3 Annulla
    void cmdMove_Click(int indice); // 3 Aggiunge, 4 Elimina
    void cmdRipristina_Click();     // Reimposta Quadro / Salva questo schema come Quadro Utente
    void cmdHelp_Click(int indice);
    void Command1_Click(); // safety and labour options
    void Command2_Click(); // project amount
    void Arrotondamento_Click();

    // The result of the last save: "annulla" when the user declined it.
    QString RisultatoSalva() const { return risultatoSalva_; }

    // A variant with a rebate and a few amounts, for the screenshots.
    static frmQuadroEconomico* Esempio();

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void reject() override;

private:
    void CreaControlli();
    void Ridisegna();
    void AggiornaEtichette();
    void AdattaColonne();
    void AggiornaPulsanti();
    void MostraCasella();
    void TestoModificato(const QString& testo);
    void ModoAnteprimaQuadro(bool anteprima);
    void LasciaAnteprima();
    bool Salva();
    void SalvaSchema();
    void ReimpostaQuadro();
    QPushButton* Pulsante(const QString& nome, const QString& testo);

    ContestoQuadro contesto_;
    Collegamenti collegamenti_;
    TabellaQuadro tabella_;
    TabellaQuadro salvata_; // the table as it was when the preview started
    TestiStampa testiStampa_;
    QString schema_; // the scheme a new summary is built from
    QString risultatoSalva_;
    bool collocata_ = false;

    GrigliaFlex* FGrid1 = nullptr;
    CasellaQuadro* txtEdit = nullptr;
    QPushButton* cmdHelp[2] = {};
    QPushButton* cmdRipristina = nullptr;
    QPushButton* cmdMove[5] = {};
    QPushButton* cmdVai[4] = {};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* lbSicurezza = nullptr;
    QLabel* lbSic1 = nullptr;
    QLabel* lbSic2 = nullptr;
    QLabel* lbManodopera = nullptr;
    QLabel* lbMdo1 = nullptr;
    QLabel* lbMdo2 = nullptr;
    QWidget* striscia_ = nullptr;
    QLabel* Label1 = nullptr; // grand total
    QLabel* Label3 = nullptr; // project amount
    QLabel* Label7 = nullptr; // "Arrotondamento -> "
    QLabel* Label8 = nullptr; // rounding
};

// Opens the summary modally (the documents window's "QUADRO ECONOMICO", the main window's
// "Quadro Economico" with no bill open).
void MostraQuadroEconomico(QWidget* genitore, const ContestoQuadro& contesto,
                           const frmQuadroEconomico::Collegamenti& collegamenti);
// The safety-options use (what PosizionaForm of the documents window opens for the safety
// options): the summary is built unseen, the options window shown, and after its O.K. the
// summary saved with the bill. True when it was saved.
bool GestioneOneriSicurezza(QWidget* genitore, const ContestoQuadro& contesto,
                            const frmQuadroEconomico::Collegamenti& collegamenti);
