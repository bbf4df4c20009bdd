#pragma once
// "CALCOLO INCIDENZA SICUREZZA E MANODOPERA": the incidences of materials, transport and hire,
// safety and labour of every item, category by category, of the "_Sic" grouping open in the
// grouping editor. The window shows the model IncidenzeCategorie and edits it: the item table,
// the category's and the whole bill's totals, the gross and net amounts, the category list.
// It answers by writing into the editor's category grid, and "Salva" makes the editor save.

#include "accounting/IncidenzeCategorie.h"
#include "core/finestre/Caselle.h"
#include "documents/PezziRtf.h"

#include <QDialog>
#include <QHeaderView>
#include <functional>
#include <memory>

class GrigliaFlex;
class QLabel;
class QPushButton;
class frmCrono1;

// The edit box of the item table: a percentage ("+/>00.00") or an amount ("+000.000.000").
class CasellaVociSic : public CasellaFiltrata {
public:
    explicit CasellaVociSic(QWidget* genitore = nullptr);
    void Imposta(bool percentuale, const ValutaCrono& valuta);
    bool Percentuale() const { return percentuale_; }

protected:
    bool Tasto(StatoCasella& stato, QChar tasto) override;
    void Incollato() override;

private:
    bool percentuale_ = true;
    ValutaCrono valuta_;
};

// What the window needs of the editor that opens it.
struct ContestoVociSic {
    GrigliaCategorie* griglia = nullptr; // the editor's category grid
    ValutaCrono valuta;
    int categoria = 0;       // the editor's current category (from 0)
    QString percorsoComputo; // the bill, for the document's name
    // The editor saves the grouping ("Salva"); false when it could not.
    std::function<bool()> salvaGruppo;
    std::function<DatiLavoroDocumenti()> datiLavoro;
};

// The item table's header: the pairs "%" and "Importo" under one caption, bold from column 3;
// a press on a caption of columns 6 to 12 asks for its explanation.
class IntestazioneVociSic : public QHeaderView {
    Q_OBJECT
public:
    explicit IntestazioneVociSic(QWidget* genitore = nullptr);

signals:
    void Spiegazione(int colonna);

protected:
    void paintSection(QPainter* pittore, const QRect& area, int sezione) const override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
};

class frmVociSic : public QDialog {
    Q_OBJECT
public:
    explicit frmVociSic(ContestoVociSic contesto, QWidget* genitore = nullptr);
    ~frmVociSic() override;
    // A window over a small grouping of its own, as the screenshots show it.
    static frmVociSic* Esempio();

    IncidenzeCategorie& Modello() { return modello_; }
    GrigliaFlex* Voci() const { return FGrid1; }
    GrigliaFlex* Totali() const { return FGrid2; }
    GrigliaFlex* Categorie() const { return FGrid3; }
    GrigliaFlex* Importi() const { return FGrid4; }
    bool Modificata() const;

    // Every category recomputed and the current one shown (the activation).
    void Attiva();
    // Category k made current in the list and entered.
    void EntraCategoria(int k);
    // 0 "Chiude"/"Salva e Chiude", 1 "Annulla", 2 "Salva", 3 "Stampa".
    void cmdOK_Click(int indice);
    // 0 the material tables, 1 the calculator, 2 the help text.
    void cmdHelp_Click(int indice);
    // SG (0) or UI (1) asked and applied.
    void Incidenze_Click(int k);
    // One percentage for every item of the category, in the current column.
    void IncidenzaCat_Click();
    // The explanation of a column of the item table.
    void Spiegazione(int colonna);
    // The edit box on the item table's cell.
    void ModificaCella(int riga, int colonna);
    void reject() override;

private:
    void CreaControlli();
    void ImpostaTabelleSic();
    void MostraCategoria();
    void ColoraRigaSic(int i);
    void MostraTotali();
    void MostraImportiVoce();
    void MostraParametri();
    void FuocoVoci();
    void MostraIncidenzaCategoria();
    void TestoModificato(const QString& testo);
    void CambiaCategoria(int passo);
    void Modificato();
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

    ContestoVociSic contesto_;
    Messaggi messaggiCarica_;                   // what loading found, shown at the first activation
    std::unique_ptr<GrigliaCategorie> propria_; // the sample's grid
    IncidenzeCategorie modello_;
    bool attivata_ = false;
    bool caricando_ = false;

    GrigliaFlex* FGrid1 = nullptr; // items
    GrigliaFlex* FGrid2 = nullptr; // totals
    GrigliaFlex* FGrid3 = nullptr; // categories
    GrigliaFlex* FGrid4 = nullptr; // gross and net
    CasellaVociSic* txtEdit = nullptr;
    QLabel* lbCategoria = nullptr;
    QLabel* lbVoce = nullptr;
    QLabel* IncidenzaCat = nullptr;
    QLabel* lbHelp[3] = {};
    QLabel* lbIncidenze[2] = {};
    QLabel* Label1[2] = {};
    QLabel* Label2[5] = {};
    QPushButton* cmdHelp[3] = {};
    QWidget* fasciaIncidenza_ = nullptr;
};

// The incidences window opened by the grouping editor on its grid; the editor's grid is shown
// again afterwards.
void MostraVociSic(frmCrono1& editore);

namespace TestiVociSic {
inline const QString Titolo = QStringLiteral("CALCOLO INCIDENZA SICUREZZA E MANODOPERA");
inline const QString TabelleMateriali = QStringLiteral("Visualizza Tabelle Materiali D.M. 11/12/78");
// The help text of "?".
QString Aiuto();
// The explanations of the item table's columns "Iv" (6) and 7 to 12.
QString SpiegazioneIv();
QString SpiegazioneIncidenze();
} // namespace TestiVociSic
