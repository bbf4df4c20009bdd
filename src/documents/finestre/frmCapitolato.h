#pragma once
// "Procedura di INPUT DATI per la stampa del Capitolato Speciale d'Appalto": the rows of the
// templates with the user's values, the program's amounts and tables, the alternatives, the
// project drawings, the grouping editors that feed the tables, the user copy, and the print
// offered as "Capitolato.Rtf". The rows live in GrigliaCapitolato; the grid only shows them.

#include "documents/ModelliCapitolato.h"
#include "documents/ValoriCapitolato.h"

#include <QDialog>
#include <functional>

class GrigliaFlex;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the window reads and calls outside itself.
struct FontiCapitolato {
    QString cartella;     // the program folder's "Capitolato"
    QString fileCap;      // the bill's "_Cap" ("" none)
    QString titoloLavori; // the works title of the contract record
    bool capitoliAMisura = true;
    std::function<DatiCapitolato()> dati;
    // The grouping editors and the safety options (null: the button is disabled).
    std::function<void(QWidget*)> sicurezza;
    std::function<void(QWidget*)> lavorazioni; // "_Gpp", with the copy dialog first
    std::function<void(QWidget*)> categorie;   // "_Ctg"
    std::function<void(QWidget*)> prova;
    // The finished document offered (temporary path); null: not offered.
    std::function<void(QWidget*, const QString&)> offre;
};

// The sources of the editable bill.
FontiCapitolato FontiCapitolatoDelComputo();

class frmCapitolato : public QDialog {
    Q_OBJECT
public:
    explicit frmCapitolato(FontiCapitolato fonti, QWidget* genitore = nullptr);
    ~frmCapitolato() override;

    // Builds the rows; -1 in esito when the window refuses to start (its message shown).
    void AvviaCapitolato(int& esito);

    GrigliaCapitolato& Righe() { return righe_; }
    const ModelliCapitolato& Modelli() const { return modelli_; }
    QString Oggetto() const;
    bool Utente() const;
    double ScartoNonAssociato() const { return valori_.scartoNonAssociato; }

    // Makes row r current, column 6, with its edit box.
    void SelezionaRiga(int r);
    // A click on row r, column c (alternatives, drawings row, titles).
    void ClicGriglia(int r, int c);
    // The value typed into the current row's box.
    void ScriveValore(const QString& testo);
    // "S T A M P A": the temporary document ("" none, its messages shown).
    QString Stampa();
    // Writes the "_Cap" file; false (message shown) on failure.
    bool Salva();
    void CreaCopiaUtente();
    // Values of the special rows computed again (after a grouping editor).
    void CalcolaValori();
    void ApreElaborati(int riga);

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void reject() override;

private:
    void Costruisce();
    void Ridisegna();
    void RidisegnaRiga(int r);
    void MostraTipoCapitolato();
    void MostraCella();
    bool RigaBloccata(int r) const;
    void SpostaRiga(int direzione);
    void Command1_Click(int indice);
    void cmdOK_Click(int indice);
    void Modificato();
    void AdattaColonne();

    FontiCapitolato fonti_;
    ModelliCapitolato modelli_;
    GrigliaCapitolato righe_;
    DatiCapitolato dati_;
    ValoriCampiCapitolato valori_;
    bool capDanneggiato_ = false;
    bool primaAttivazione_ = true;
    bool disegnando_ = false;

    GrigliaFlex* FGrid1 = nullptr;
    QLineEdit* txtEdit = nullptr;
    QPushButton* cmdHelp = nullptr;
    QLabel* lbCapitolato = nullptr;
    QLabel* lbOggetto[2] = {};
    QLineEdit* txtCapitolato[2] = {};
    QRadioButton* optCapitolato[2] = {};
    QPushButton* cmdAltroCap[2] = {};
    QPushButton* Command1[3] = {};
    QPushButton* cmdProva = nullptr;
    QLabel* lbModificabili = nullptr;
};

// Opens the window for the editable bill (the documents dialog's Capitolato entry).
void MostraCapitolato(QWidget* genitore);
