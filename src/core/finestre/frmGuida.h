#pragma once
// "GUIDA di Velmiran": the guide's topics as a tree on the left and the page on the right,
// with back and forward, expand and collapse all, the list of visited pages, the title of
// the current topic and printing of the topic or of the whole guide.
//
// Every window that offers help sets StartingAddress to a topic title ("Foglio di Lavoro",
// "Prezzari" …; empty for "Pagina Iniziale") and shows the guide modally: MostraGuida.

#include "core/Guida.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

class frmGuida : public QDialog {
    Q_OBJECT
public:
    explicit frmGuida(QWidget* genitore = nullptr);

    QString StartingAddress;

    // Builds the tree from the guide folder and opens StartingAddress; without the index
    // the user is told and the program's web page is opened. False when the guide is missing.
    bool Carica();

    // The node whose page is shown (0 when none).
    int ArgomentoCorrente() const { return corrente_; }
    const IndiceGuida& Indice() const { return indice_; }
    QString PaginaMostrata() const;
    // Shows the page of a node; a missing page gets the message and the previous topic stays.
    bool MostraArgomento(int nodo);
    // What a click on a node of the tree does (a chapter shows its first page).
    void CliccaNodo(int nodo);
    // Follows a link of the shown page.
    void SegueCollegamento(const QUrl& indirizzo);
    // Entries of the list of visited pages, newest first: address, "," and node index.
    QStringList Cronologia() const;
    void ScegliCronologia(int voce);
    // "Comprime Tutti" / "Espande Tutti".
    void AlternaEspansione();

    void StampaCapitoloCorrente();
    void StampaGuidaIntera();

private:
    void CostruisceAlbero();
    void NavigazioneCompletata(const QUrl& indirizzo);
    void SelezionaNodo(int nodo);
    void Colloca();

    IndiceGuida indice_;
    QList<QTreeWidgetItem*> elementi_;
    int corrente_ = 0;
    bool soppressione_ = false;

    QTreeWidget* treeView1_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QLabel* lbTitolo_[3] = {};
    QLabel* label3_ = nullptr;
    QPushButton* wlCommand1_[3] = {};
    QPushButton* wlStampa_ = nullptr;
    QMenu* menuStampa_ = nullptr;
};

// Shows the guide on a topic, modally.
void MostraGuida(const QString& argomento = QString(), QWidget* genitore = nullptr);

// The guide's folder: "Guida" in the program folder.
QString CartellaGuida();
// The program's web address, a setting (Velmiran / Guida / Indirizzo); "" when not set.
QString IndirizzoWebProgramma();

// The step that offers a produced document to the user: the documents' own offer (print
// options, definitive copy) through Servizi().OffreDocumento; until it is wired the document
// is opened with the desktop's application.
void OffreDocumentoGuida(const QString& percorso);
