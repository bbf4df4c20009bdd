#pragma once
// "Quadro Generale delle Quantità Contabilizzate": the quantity check of the active statement
// shown, filtered, printed, and left towards the worksheet of the statement of a row. The
// answer goes in the mode word: "" closed without a choice, "chapter/code row" for the current
// bill, "/slot/chapter/code row" for the bill of another slot.

#include "accounting/ControlloQuantita.h"
#include "documents/PezziRtf.h"

#include <QDialog>
#include <functional>

class ModelloControlloQuantita;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// What the window asks of the worksheet and of the main window.
struct CollegamentiControlloQuantita {
    // The table's sources for the worksheet's current item and chapter (0, 0: the worksheet's
    // own); by default read from the program state.
    std::function<IngressiControllo(int voce, int capitolo)> ingressi;
    // The open worksheets: slot → the caption (path) of its window.
    std::function<QMap<int, QString>()> computiAperti;
    // The main window's "Gestione Computi di Riferimento"; the table is built anew when the
    // bill of reference of the active statement changed.
    std::function<void(QWidget* genitore)> gestioneRiferimenti;
    // The work's data for the title page of the print; by default the current bill's.
    std::function<DatiLavoroDocumenti()> datiStampa;
};

namespace TestiControlloQuantita {
inline const QString Didascalia = QStringLiteral("Quadro Generale delle Quantità Contabilizzate");
inline const QString Vai = QStringLiteral("Và all'Articolo e al SAL Selezionati");
inline const QString Chiude = QStringLiteral("Chiude");
inline const QString Stampa = QStringLiteral("Stampa");
inline const QString RigoComputo = QStringLiteral("Le celle colorate in Rosso segnalano\r\nl'articolo corrente nel SAL "
                                                  "corrente.\r\nCLIC QUI per SELEZIONARLO");
inline const QString Tutti = QStringLiteral("Tutti gli articoli");
inline const QString ConResto = QStringLiteral("Solo articoli con Resto Contabile");
inline const QString InEccedenza = QStringLiteral("Solo articoli con quantità in eccedenza");
inline const QString Visualizza = QStringLiteral("Visualizza");
inline const QString Label4 = QStringLiteral("Le quantità riportate sono a tutto il ");
inline const QString Label1 = QStringLiteral("il cui computo di riferimento è ");
inline const QString Label3Zero = QStringLiteral("  Computo Corrente:");
inline const QString Label3Due =
    QStringLiteral("   (Indipendentemente dal SAL Corrente (che può essere anche in Sola Lettura) le quantità qui "
                   "riportate fanno sempre riferimento al SAL Attivo)");
inline const QString RiferimentoDalRiepilogo =
    QStringLiteral("La chiamata di questa schermata dal \"Riepilogo\" non consente la modifica del Computo di "
                   "Riferimento per il SAL attivo.");
// The main window's answer when the active bill is no statement.
inline const QString SoloSal = QStringLiteral(
    "La visualizzazione del Quadro Generale delle Quantità Contabilizzate è disponibile solo se il Computo Attivo è "
    "un SAL.");
} // namespace TestiControlloQuantita

class frmControlloQuantita : public QDialog {
public:
    explicit frmControlloQuantita(CollegamentiControlloQuantita collegamenti, QWidget* genitore = nullptr);
    ~frmControlloQuantita() override;

    // Builds the table for the worksheet's item and chapter (both 0: the worksheet's current
    // ones) and selects the current article's row. The table, for the documents' check too.
    const TabellaControllo& ControlloGlobale(int voce, int capitolo);
    // Selects the row of the key (see TabellaControllo::RigoCorrente); a key other than "x"
    // also makes the bill of reference plain text (the call of the summary view). Its index,
    // the row count when none matches.
    int RigoCorrente(const QString& chiave);

    void Option1_Click(int indice);
    void Command1_Click(int indice);
    void cmdRigoComputo_Click();
    void Label2_Click();
    void IntestazioneCliccata(int colonna);
    void VaiAllaRiga(int riga);

    const TabellaControllo& Tabella() const;
    FiltroControllo Filtro() const { return filtro_; }
    int RigaSelezionata() const;
    // The temporary document of the last print ("" before any).
    const QString& UltimaStampa() const { return ultimaStampa_; }

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Costruisce(const IngressiControllo& ingressi);
    void ApplicaFiltro();
    void RigaEntrata(int riga);

    CollegamentiControlloQuantita collegamenti_;
    ModelloControlloQuantita* modello_ = nullptr;
    FiltroControllo filtro_ = FiltroControllo::Tutti;
    int voce_ = 0;
    int capitolo_ = 0;
    QString riferimento_;
    bool riferimentoBloccato_ = false;
    QString ultimaStampa_;

    QTableView* FGrid1_ = nullptr;
    QPushButton* Command1_[3] = {};
    QPushButton* cmdRigoComputo_ = nullptr;
    QRadioButton* Option1_[3] = {};
    QLabel* Label2_ = nullptr;
    QLabel* Label3Uno_ = nullptr;
    QLabel* Label5_ = nullptr;
    QLabel* Label7_ = nullptr;
    QPlainTextEdit* Text1_ = nullptr;
};

// Shown modally for the worksheet's item and chapter (0, 0: its current ones); the answer is left
// in ModoScambio.
void MostraControlloQuantita(QWidget* genitore, int voce, int capitolo,
                             const CollegamentiControlloQuantita& collegamenti);
// Shown modally on the first article in excess, only those shown and no navigation.
void MostraEccedenze(QWidget* genitore, const CollegamentiControlloQuantita& collegamenti);
