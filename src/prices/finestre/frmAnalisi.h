#pragma once
// "Analisi Prezzo": the unit price of one article built from materials, transport and hire,
// labour, safety, general expenses and profit. The price editor opens it modally with the
// article's analysis and takes back the new one with the price, the labour and safety
// incidences and the long text. The upper pane shows the materials archives the rows come
// from (ModelloAnalisi holds all the data; this window draws it and routes the user to it).

#include "prices/analisi/ModelloAnalisi.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class CasellaAnalisi;
class CasellaNumero;
class GrigliaFlex;
class QComboBox;
class QLabel;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// What the price editor hands over and takes back, with no need of the editor's header.
struct ScambioAnalisi {
    // In: the article as the editor shows it.
    QString codice;
    QString unita;
    QString prezzoProgetto;  // amount text
    QString prezzoContratto; // amount text
    QString testoEsteso;     // the long text; out: the window's, reserved characters removed
    QString valuta = QStringLiteral("Euro");
    int decimali = 2;
    double sicurezza = 0;  // in and out (%)
    double manodopera = 0; // in and out (%)
    // In: the article's analysis or "". Out: "annulla", "NoAnalisi", the new analysis, or the
    // text put in when nothing was saved.
    QString Label4;
    // Out, after a save with a non-zero sum of parts.
    bool prezzoAggiornato = false;
    double prezzo = 0;
    // Out, from "Prezzo di Contratto": the editor's contract price box.
    bool contrattoAggiornato = false;
};

// Windows of other parts of the program the analysis window calls; empty until wired, and
// the buttons that need them stay disabled meanwhile.
struct CollegamentiAnalisi {
    // The source picker: the chosen article's analysis, "" when none was chosen.
    std::function<QString(QWidget* genitore)> AltreAnalisi;
    // The guideline picker: true with the chosen safety percentage ("1.25").
    std::function<bool(QWidget* genitore, QString& percentuale)> LineeGuida;
    // The reference documents: true with the chosen reference ("R01 Titolo").
    std::function<bool(QWidget* genitore, QString& riferimento)> Riferimenti;
    // The contract-price window on the new-price line (code, Tab, Tab, long text, Tab, unit,
    // Tab, project price, Tab, contract price, Tab, "Prezzi Interni", Tab, rebate) and the
    // record held; true with the new record and contract price. It refuses, with its own
    // message, a bill that is not an editable variant of a unit-price tender.
    std::function<bool(QWidget* genitore, const QString& rigaPrezzo, QString& record, QString& prezzoContratto)>
        PrezzoContratto;
};
CollegamentiAnalisi& CollegatiAnalisi();

// Shows the window modally over genitore; true when scambio.Label4 or the long text changed.
bool MostraAnalisi(QWidget* genitore, ScambioAnalisi& scambio);

// The internal drag type of rows and units within the window.
inline const QString TipoTrascinamentoAnalisi = QStringLiteral("application/x-velmiran-analisi-rigo");

class frmAnalisi : public QDialog {
    Q_OBJECT
public:
    explicit frmAnalisi(QWidget* genitore = nullptr);
    ~frmAnalisi() override;
    // A window holding a small analysis and archive, as the screenshots show it.
    static frmAnalisi* Esempio();

    // Loads the exchange values into the window (Label4 read, materials part chosen).
    void Apre(const ScambioAnalisi& scambio);
    // The exchange values after the window closed.
    const ScambioAnalisi& Scambio() const { return scambio_; }

    ModelloAnalisi& Modello() { return modello_; }
    int ParteCorrente() const { return parte_; }
    void SelezionaParte(int parte);

    // "Salva Analisi"; false when the user kept the zero-price analysis unsaved.
    bool SalvaAnalisi();
    // "Salva Archivio"; false when the file could not be written.
    bool SalvaArchivio();

    // The renaming (nuovo not empty) or removal of a materials archive in the archive list.
    void AzzeraArc(const QString& vecchio, const QString& nuovo);
    // The folder of the archives and the archive shown.
    QString CartellaArchivi() const { return cartella_; }
    QString ArchivioMostrato() const { return archivioMostrato_; }
    QStringList ElencoArchivi() const;
    void ImpostaElencoArchivi(const QStringList& elenco);
    void ScegliArchivio(int riga);

    // What a drag of a grid row or of a unit carries; the drop on a grid at a row.
    QMimeData* DatiTrascinamento(GrigliaFlex* origine, int riga) const;
    bool Rilascia(const QMimeData* dati, GrigliaFlex* destinazione, int riga);

    // The cell edited: the grid holding the edit box and its cell, shown with the box.
    void ModificaCella(GrigliaFlex* griglia, int riga, int colonna);
    GrigliaFlex* GrigliaAttiva() const;

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void reject() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Costruisce();
    void Dispone();
    void PreparaGriglie();
    void CaricaUnita();
    void RiempieParte(int parte);
    void RiempieArchivio();
    void MostraTotali();
    void AggiornaComandi();
    void TestoModificato(const QString& testo);
    void CaricaArchivioMateriali();
    bool ChiedeSalvataggioArchivio(const QString& nome, bool conAnnulla);
    QString NomeArchivioCaption() const;
    QString PercorsoArchivio() const;
    // The row of the current part the commands act on, -1 without one.
    int RigoAttivo() const;
    int ParteDi(const GrigliaFlex* griglia) const;
    void AvviaTrascinamento(GrigliaFlex* origine, int riga);
    void UnitaScelta(int riga);

    void Esce();
    void Annulla();
    void PerCento();
    void ACorpo();
    void CopiaDaArchivio();
    void CopiaInArchivio();
    void EliminaRigo();
    void AzzeraParte();
    void AggiungeRigo();
    void SpostaRigo(bool su);
    void PercentualeCambiata();
    void ArrotondamentoCambiato();
    void GestioneArchivi();
    void AltreAnalisi();
    void LineeGuidaSicurezza();
    void Riferimento();
    void EditaUnita();
    void PrezzoContratto();
    // "Stampa": this analysis in a document of its own, offered as "Analisi_" and the code.
    void Stampa();
    void Aiuto();

    ModelloAnalisi modello_;
    ScambioAnalisi scambio_;
    QString testoIniziale_;
    QString cartella_;
    QString archivioMostrato_; // the materials archive loaded (its name)
    int parte_ = Materiali;
    bool quieto_ = false;
    bool aperta_ = false;
    QPointer<GrigliaFlex> attiva_;
    QPointer<GrigliaFlex> trascinaDa_; // a drag waiting for the pointer to move
    int trascinaRiga_ = 0;
    bool archivioIlleggibile_ = false; // never saved over: its file could not be read

    QComboBox* Combo1 = nullptr;
    GrigliaFlex* FGrid1[3] = {};
    GrigliaFlex* FGrid0 = nullptr;
    GrigliaFlex* GrigliaMat = nullptr;
    GrigliaFlex* List1 = nullptr;
    CasellaAnalisi* txtEdit = nullptr;
    CasellaNumero* Incidenze[3] = {};
    QLabel* lbIncid = nullptr;
    QLabel* lbTot0 = nullptr;
    QLabel* lbImporto = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QRadioButton* Option1[4] = {};
    QRadioButton* Option2[2] = {};
    QPushButton* cmdSalva[3] = {};
    QPushButton* cmdAnnulla = nullptr;
    QPushButton* cmdStampa = nullptr;
    QPushButton* cmdContratto = nullptr;
    QPushButton* cmdAltri[2] = {};
    QPushButton* cmdCopia[2] = {};
    QPushButton* cmdDelete[3] = {};
    QPushButton* cmdSuGiu[2] = {};
    QPushButton* cmdPerCento = nullptr;
    QPushButton* cmdACorpo = nullptr;
    QPushButton* cmdLinee = nullptr;
    QPushButton* cmdRiferimento = nullptr;
    QPushButton* cmdUM = nullptr;
    QPushButton* Image1 = nullptr;
    QPushButton* cmdAiuto = nullptr;
};
