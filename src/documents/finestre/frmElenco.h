#pragma once
// "Elaborazione Elenco Prezzi": the bill's articles grouped by price list, with the lump-sum
// parts at the end, in an editor; the entry at the caret can be deleted, articles can be
// added from the price lists, and "O.K." writes the price-list document. In the
// submission-act mode (hidden) it lists the new prices not used yet and hands the list to the
// act. The logic is ModelloElenco; the document ElencoPrezzi.

#include "core/Messaggi.h"
#include "documents/ModelloElenco.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;
class QTextEdit;

// Windows of other parts of the program that the editor calls; empty until wired (the
// button that needs one stays disabled meanwhile).
struct CollegamentiElenco {
    // "Sfoglia Tariffe": the price-list window in its "elenco" mode, modal over genitore, with
    // ListaArticoliElenco filled from righe; when it closes it has added the chosen articles to
    // TabellaVociEsterna(), which is the editor's list (ModoScambio is "elenco" meanwhile;
    // TariffaCorrente, ArticoloCorrente and PercorsoTariffa name the selected entry).
    std::function<void(QWidget* genitore, const QList<RigaElenco>& righe)> SfogliaTariffe;
    // The submission act, written once the editor has left the list of new prices in the print
    // file (PercorsoFileStampa): the temporary document written ("" none, the cause in
    // messaggi). The editor offers it as the bill's name + "_AttoAggiuntivo.Rtf".
    std::function<QString(QWidget* genitore, Messaggi& messaggi)> AttoSottomissione;
};
CollegamentiElenco& CollegatiElenco();

class frmElenco : public QDialog {
    Q_OBJECT
public:
    // computo: the bill (kept while the window lives); prezziUsati: in the submission-act mode
    // the prices companions whose articles are left out (PrezziVociUsate).
    frmElenco(const ComputoElenco& computo, const ContestoElenco& contesto, bool attoSottomissione = false,
              const QStringList& prezziUsati = {}, QWidget* genitore = nullptr);
    ~frmElenco() override;
    // A window over a small bill, as the screenshots show it.
    static frmElenco* Esempio();

    // The list and the text built (the first activation does it; callable before showing).
    void Costruisce();
    // The entry at the caret selected (its header line), the buttons captioned.
    void SelezionaVoceElenco();
    void cmdElimina_Click();
    void cmdSfoglia_Click();
    void cmdOK_Click();
    void cmdAnnulla_Click();

    // "" after "O.K." (the document written), "annulla" otherwise.
    QString Risposta() const { return risposta_; }
    // The temporary document written by "O.K." ("" when none).
    QString Documento() const { return documento_; }
    ModelloElenco& Modello() { return *modello_; }
    const VoceElenco& Selezionata() const { return selezionata_; }
    QTextEdit* Editor() const { return RichTextBox1; }
    // The editor's text as the print file reads it (stored line breaks back to code 4).
    QString TestoElenco() const;
    // What the user should read after the window closed (a document not written).
    Messaggi messaggi;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void reject() override;

private:
    void MostraTesto(const QString& testo);
    void Evidenzia();
    int IndiceVoci() const { return indiceVoci_; }

    struct Esempio_;
    std::unique_ptr<Esempio_> esempio_;
    ComputoElenco computo_;
    ContestoElenco contesto_;
    bool attoSottomissione_;
    QStringList prezziUsati_;
    int indiceVoci_ = 0; // VociElenco in the array of item tables
    std::unique_ptr<ModelloElenco> modello_;
    VoceElenco selezionata_;
    QString risposta_ = QStringLiteral("annulla");
    QString documento_;
    bool costruito_ = false;

    QPushButton* Command1[4] = {};
    QCheckBox* Check1 = nullptr;
    QTextEdit* RichTextBox1 = nullptr;
};

// The price-list editor for the documents dialog: true when "O.K." wrote the document (its
// temporary path in percorso); messaggi what the user should read.
bool MostraElenco(QWidget* genitore, const ComputoElenco& computo, const ContestoElenco& contesto, QString& percorso,
                  Messaggi& messaggi);

// "Stampa" of the price-list window (shown archive, current group or every group of its
// list): PercorsoCorrente and SlotCorrente cleared while the document is written (a document
// of no bill), the groups written in turn into one document and offered under nomeProposto
// (NomeDocumentoPrezzario); both values put back. False when nothing was written.
bool StampaPrezzario(QWidget* genitore, const QString& tariffa, const QList<GruppoPrezzi>& gruppi, bool listaGruppi,
                     const QString& nomeProposto);
