#pragma once
// "Opzioni per la determinazione dei Costi della Sicurezza e della Mano d'Opera": the two option
// tables over ModelloOpzioniSic, opened from the economic summary. O.K. hands the choice to the
// summary's table and to the current slot's options.

#include "accounting/OpzioniOneri.h"

#include <QDialog>
#include <functional>

class GrigliaFlex;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The commands that need the grouping editor and the incidence document; empty: the command is
// disabled until the program has them.
struct CollegamentiOpzioniSic {
    std::function<void(QWidget* genitore)> raggruppa;            // groups the safety items ("_Vsi")
    std::function<void(QWidget* genitore)> stampaRaggruppamento; // prints the grouping ("_VsiStampa")
    std::function<void(QWidget* genitore, bool soloCorpi)> stampaIncidenze;
};

class frmOpzioniSic : public QDialog {
    Q_OBJECT
public:
    explicit frmOpzioniSic(const TabellaQuadro& quadro = {}, const FontiOneri& fonti = {},
                           CollegamentiOpzioniSic collegamenti = {}, QWidget* genitore = nullptr);

    ModelloOpzioniSic& Modello() { return modello_; }
    GrigliaFlex* Griglia(int indice) const { return indice == 1 ? FGrid1 : FGrid2; }

    // A click on a row of the safety table (colonna 1: the "+" column) or of the labour table.
    void FGrid1_Click(int riga, int colonna);
    void FGrid2_Click(int riga);
    void chIncrementi_Click();
    void cmdRaggruppa_Click(int indice);
    void cmdIncidenze_Click();
    void cmdAiuto_Click();

    // True after "O.K."; the summary's table then holds the choice.
    bool Confermato() const { return confermato_; }
    void Conferma(TabellaQuadro& quadro);

    // A bill with incidences, a grouping and contract increments, for the screenshots.
    static frmOpzioniSic* Esempio();

private:
    void CreaControlli();
    void Mostra();
    void ChiedeImporto(bool diSicurezza);
    void ChiedePercentuale(bool diSicurezza);

    ModelloOpzioniSic modello_;
    CollegamentiOpzioniSic collegamenti_;
    QString valuta_;
    int decimali_ = 2;
    bool confermato_ = false;

    GrigliaFlex* FGrid1 = nullptr;
    GrigliaFlex* FGrid2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label2[4] = {};
    QCheckBox* chIncrementi = nullptr;
    QPushButton* Command1[2] = {};
    QPushButton* cmdRaggruppa[2] = {};
    QPushButton* cmdIncidenze = nullptr;
    QRadioButton* Option1[2] = {};
    QPushButton* cmdAiuto = nullptr;
};

// The options window over the summary's table: true after its O.K., with the table's six values
// and the current slot's options set.
bool MostraOpzioniSic(QWidget* genitore, TabellaQuadro& quadro, const CollegamentiOpzioniSic& collegamenti = {},
                      const FontiOneri& fonti = FontiOneriDelComputo());
