#pragma once
// "Copia da Analisi Esistenti": the picker through which the analysis window takes the
// analysis of an existing article (internal prices of any work, analysis archives, user
// tariffs); and, in its list mode, the list of a tariff's articles with a user's short text
// or incidences. The archive text and its codes live in TestoPannello and ModelloCodici, as
// in the price-list window; the folder controls are CartelleInterni.

#include "prices/archivi/IndiceTariffa.h"
#include "prices/archivi/ListaRidotti.h"
#include "prices/ricerca/TestoPrezzi.h"

#include <QDialog>
#include <functional>

class CartelleInterni;
class GrigliaFlex;
class ModelloCodici;
class QLabel;
class QListView;
class QPlainTextEdit;
class QPushButton;

class frmAltreAnalisi : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Analisi, Ridotti };
    explicit frmAltreAnalisi(Modo modo, QWidget* genitore = nullptr);
    ~frmAltreAnalisi() override;

    // ---- List mode ("ridotti").
    // The rows of the list; incidenze gives the header row and the two value columns.
    void ImpostaLista(const QList<RigaRidotti>& righe, bool incidenze);
    // Called with the code of a row double-clicked; true closes the list.
    std::function<bool(const QString& codice)> SceltaArticolo;
    // A double click on a row of the list (its flex row).
    void SceltaRiga(int riga);
    GrigliaFlex* Lista() const { return lista_; }

    // ---- Picker mode.
    // Selected article: its header line and its offset in the pane's text.
    QString RigCod;
    int iCod = 0;
    // The analysis handed back ("" when none was).
    const QString& AnalisiScelta() const { return scambio_; }
    const TestoPannello& Pannello() const { return testo_; }
    CartelleInterni* Cartelle() const { return cartelle_; }

    // Sources list: "Prezzi Interni", the analysis archives, the user tariffs.
    void CaricaAnalisi();
    // As the user does it with the controls (flex rows: sources from 1, groups from 0).
    void SelezionaSorgente(int riga);
    void SelezionaGruppo(int riga);
    void SelezionaCodice(int riga);
    void DopoUP(int posizioneVista);
    void cmdInserisce_Click();
    void cmdInt_Click(int indice);
    void cmdAllarga_Click();
    void cmdHelp_Click();

protected:
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    enum class Sorgente { Nessuna, Interni, Analisi, TariffaUtente };
    void CostruisceLista();
    void CostruisceSelettore();
    void Dispone();
    void CaricaArchivioSorgente(const QString& didascalia = QString());
    void SvuotaPannello(const QString& didascalia);
    void CaricaInterniCartella();
    void MostraArticolo(int riga);
    void Didascalia(const QString& testo, const QString& etichetta);

    Modo modo_;
    bool caricamento_ = false;
    Sorgente sorgente_ = Sorgente::Nessuna;
    QList<Sorgente> tipiSorgenti_; // by flex row of the sources list
    QList<GruppoIndice> gruppi_;   // the user tariff's groups, by row
    QString scambio_;
    TestoPannello testo_;
    bool allargata_ = false;

    QLabel* suggerimento_ = nullptr;
    GrigliaFlex* lista_ = nullptr;

    QLabel* lbUtente_ = nullptr;
    QLabel* lbTariffa_ = nullptr;
    GrigliaFlex* sorgenti_ = nullptr;
    GrigliaFlex* gruppiGriglia_ = nullptr;
    CartelleInterni* cartelle_ = nullptr;
    QPushButton* cmdAllarga_ = nullptr;
    QWidget* sinistra_ = nullptr;
    QPlainTextEdit* pannello_ = nullptr;
    QListView* listaCodici_ = nullptr;
    ModelloCodici* modelloCodici_ = nullptr;
};

// The analysis window's "Copia Analisi da altri Articoli": shows the picker modally and gives
// the analysis text (TestoAnalisi) of the article chosen, "" when none was. TariffaCorrente,
// PercorsoTariffa and ArticoloCorrente are as they were before.
QString ScegliAnalisiEsistente(QWidget* genitore);
