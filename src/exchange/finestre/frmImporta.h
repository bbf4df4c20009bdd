#pragma once
// "Importa File PWE": a PWE or XPWE file brought into the work as a project bill. The first
// page chooses the file, the tariffs to search (in their order) and the currency of the file;
// the second the bill it becomes and the general data the work keeps; a wait box covers it
// while the import runs, and a click on it cancels while the file is still being read. The
// work is done by Importazione.h; this window asks and shows.

#include "exchange/Importazione.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

class frmImporta : public QDialog {
    Q_OBJECT
public:
    explicit frmImporta(QWidget* genitore = nullptr);

    // Prepares the window for the work folder. convertito: the PWE file written from a bill
    // document (the rebuilding of a bill), "" for a file the user chooses.
    void Prepara(const QString& cartellaLavoro, const QString& convertito = QString());

    // The tariffs offered and the folder whose files are listed.
    void ImpostaTariffe(const QList<TariffaRicerca>& tariffe);
    void MostraCartella(const QString& cartella);
    // The second page on a file already read: its general data and the bills of the work.
    void MostraDestinazioni(const QList<DestinazioneImporta>& destinazioni, const GeneralitaImporta& dalFile,
                            const GeneralitaImporta& inArchivio);

    // Commands of the window, as its buttons run them.
    void SceglieFile(const QString& nome);
    void cmdF2_Click();
    void cmdF3_Click();
    void Sposta(int verso);
    void Command1_Click(); // "Importa il Pwe Selezionato"
    void SceglieDestinazione(int riga);
    void cmdOK_Click();
    void TornaAllaPrimaPagina();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    QWidget* PrimaPagina();
    QWidget* SecondaPagina();
    void AggiornaF2();
    void MostraGeneralita();
    void ClicAttesa();

    QStackedWidget* Pagine = nullptr;
    QLabel* lbCartella = nullptr;
    QListWidget* Dir1 = nullptr;
    QListWidget* File1 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* lbIstruzioni = nullptr;
    QListWidget* List1 = nullptr; // installed tariffs
    QListWidget* List3 = nullptr; // the search list, in its order
    QPushButton* cmdF2 = nullptr;
    QPushButton* cmdF3 = nullptr;
    QPushButton* cmdSu = nullptr;
    QPushButton* cmdGiu = nullptr;
    QRadioButton* optValuta[2] = {nullptr, nullptr};
    QPushButton* Command1 = nullptr;
    QPushButton* cmdAnnulla = nullptr;

    QTableWidget* ListaDestinazioni = nullptr;
    QLabel* lbLavoro = nullptr;
    QLineEdit* txtDati[3] = {nullptr, nullptr, nullptr};
    QRadioButton* Option1[2] = {nullptr, nullptr};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla2 = nullptr;
    QLabel* lbAttesa = nullptr;

    QString cartellaLavoro_;
    QString cartellaFile_;
    QString file_;
    bool ricostruzione_ = false;
    QList<TariffaRicerca> tariffe_;
    QList<bool> spostate_;
    QList<TariffaRicerca> ricerca_;
    QList<DestinazioneImporta> destinazioni_;
    GeneralitaImporta dalFile_, inArchivio_;
    bool inLettura_ = false;
    bool annullaRichiesto_ = false;
};

// The import of the file manager: the window shown modally for the work folder. On a completed
// import ModoScambio holds the last two characters of the bill written; otherwise it is left
// as it was.
void ImportaPWE(QWidget* genitore, const QString& cartellaLavoro, const QString& convertito);
