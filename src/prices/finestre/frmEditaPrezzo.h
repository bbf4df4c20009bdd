#pragma once
// "Procedura per la gestione di un PREZZO": the modal editor of one article of the archive
// named by TariffaCorrente (internal prices, lump-sum works, analysis archive, user or
// official tariff) or of a price without code for the worksheet. The opener fills the
// fields (the public controls below), sets ModoScambio ("modifica", "aggiungeint",
// "computo", "AnalisiA", "AnalisiE") and shows it. After "O.K." ModoScambio holds the header
// line of the article written, after "&Annulla" "modifica". The logic lives in
// EditorPrezzo.h.

#include "prices/ricerca/EditorPrezzo.h"

#include <QDialog>
#include <functional>

class CasellaImporto;
class CasellaNumero;
class GrigliaFlex;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class frmEditaPrezzo;

// The windows the editor opens that come from elsewhere; empty, their buttons stay disabled.
struct CollegamentiEditorPrezzo {
    // The price analysis: receives the editor and the analysis text (its Label4), returns
    // what the analysis window leaves in Label4 ("annulla", "NoAnalisi" or the new text).
    // While it runs it may set the prices, incidences and long text through the editor.
    std::function<QString(frmEditaPrezzo&, const QString&)> AnalisiPrezzo;
    // The guide-lines picker: true with the chosen safety percentage.
    std::function<bool(frmEditaPrezzo&, double&)> LineeGuida;
};
CollegamentiEditorPrezzo& CollegamentiEditor();

class frmEditaPrezzo : public QDialog {
    Q_OBJECT
public:
    explicit frmEditaPrezzo(QWidget* genitore = nullptr);
    ~frmEditaPrezzo() override;

    // The archive text the editor writes into (the price-list window's pane text, CR LF) and
    // the codes of the archive (for the duplicate check). Without a text the editor only
    // hands the header back (price without code).
    QString* TestoArchivio = nullptr;
    QStringList CodiciArchivio;

    // Fields, by their control names.
    QLineEdit* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QRadioButton* Command1 = nullptr; // "N P"
    QRadioButton* Command2 = nullptr; // "Generico"
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    CasellaImporto* txtPrezzo[2] = {nullptr, nullptr};
    QComboBox* Combo2 = nullptr;
    CasellaNumero* Incidenze[2] = {nullptr, nullptr};
    QPlainTextEdit* txtEsteso = nullptr;
    QPlainTextEdit* txtRidotto = nullptr;
    GrigliaFlex* FGrid1 = nullptr;

    // The long and short texts with CR LF line breaks, as the archives keep them.
    QString Esteso() const;
    QString Ridotto() const;
    void ImpostaEsteso(const QString& testo);
    void ImpostaRidotto(const QString& testo);

    // The frames the price-list window hides for an article without unit (edited as text).
    void SoloTesto();

    // Set-up of the first activation (also run by showing the editor); once per opening.
    void Prepara();

    // The analysis text the editor holds, and what the analysis window left in its Label4
    // ("annulla" keeps it, "NoAnalisi" empties it, another text replaces it).
    QString TestoAnalisi() const { return testoAnalisi_; }
    void RiceveAnalisi(const QString& label4);
    // What the analysis window's save writes into the editor (amounts in Euro).
    void ImpostaPrezzo(int indice, double valore);
    void ImpostaIncidenza(int indice, double valore);
    void RiceveSicurezza(double percentuale) { ImpostaIncidenza(1, percentuale); }
    double Prezzo(int indice) const;
    double Incidenza(int indice) const;
    // Combo2 to a currency word, the prices converted.
    void SelezionaValuta(const QString& valuta);

    // Commands.
    void cmdOK_Click();
    void cmdAnnulla_Click();
    void cmdAnalisi_Click();
    void cmdAzzeraAnalisi_Click();
    void cmdUM_Click(int indice);
    void cmdLineeGuida_Click();
    void Opzione_Click(bool np);
    void StopControl(bool flag);
    // -2 close as cancelled, -1 stay open, 0 go on writing.
    void AggiornaComputi(int& flag);
    // "Cambia Decimali all'Euro": the settings' page of the euro's decimals, then the prices
    // shown with the new number of decimals.
    void CambiaDecimali();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Costruisce();
    void CaricaUnita();
    void RigaUnita();
    void MostraPrezzi();
    void Cambio(int indice);
    void LayoutCorpiDopera();
    bool Controlli();
    ValoriPrezzo Valori(bool iniziali) const;
    void FuocoPrezzo();
    void AvvisoCorpi();
    void Aiuto();
    void Avvertenze();
    void Zoom();
    void BloccaIncidenze();
    void MostraMaiuscole(QWidget* casella);
    void FuocoCambiato(QWidget* prima, QWidget* ora);
    bool TastoPrezzo(int indice, QKeyEvent* tasto);
    void AvvisoACorpo();
    bool Percento() const { return unitaIniziale_ == QLatin1String("%"); }

    TipoArchivioEditor tipo_ = TipoArchivioEditor::SenzaCodice;
    bool preparato_ = false;
    bool analisiA_ = false;
    QString valuta_ = QStringLiteral("Euro");
    QString testoAnalisi_, analisiIniziale_;
    QString codiceIniziale_, unitaIniziale_, estesoIniziale_, ridottoIniziale_, prezzoIniziale_[2];
    double incidenzeIniziali_[2] = {0, 0};
    QString ultimoCodice_;
    QWidget* casellaMaiuscole_ = nullptr;
    int dimensioneTesto_ = 10;

    QGroupBox* fraCodice_ = nullptr;
    QGroupBox* fraPrezzo_ = nullptr;
    QGroupBox* fraUnita_ = nullptr;
    QGroupBox* fraElenco_ = nullptr;
    QGroupBox* fraIncidenze_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label5_ = nullptr;
    QLabel* lblEsteso_ = nullptr;
    QLabel* lblRidotto_ = nullptr;
    QWidget* pannelloMm_ = nullptr;
    QPushButton* cmdDecimali_ = nullptr;
    QPushButton* cmdAnalisi_ = nullptr;
    QPushButton* cmdAzzera_ = nullptr;
    QPushButton* cmdLineeGuida_ = nullptr;
    QPushButton* cmdAvvertenze_ = nullptr;
    QPushButton* cmdEditaUM_ = nullptr;
    QPushButton* cmdUM_[6] = {};
};
