#pragma once
// The selector window ("Selezionare la Tabella"): the chapter tree of a chaptered tariff for
// the price-list window, a list of choices filled by the caller ("crono", "quadro"), or the
// button that steps the background colour of the price-list window's pane. Closing only hides
// it, so the chapter tree stays loaded for the price-list window and its search.

#include "prices/archivi/IndiceTariffa.h"

#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;
class QStandardItemModel;
class QTreeView;

class frmIndice : public QDialog {
    Q_OBJECT
public:
    explicit frmIndice(QWidget* genitore = nullptr);

    // The chapter tree of the tariff; the rows in the tree's order, each its folder path.
    void CaricaCapitoli(const QString& tariffa, const AlberoCapitoli& albero);
    const QStringList& PercorsiCapitoli() const { return percorsi_; }
    // The row naming a chapter folder at or below riga (rows that only group chapters are
    // passed over); -1 past the last.
    int RigaCapitolo(int riga) const;
    int RigaDelPercorso(const QString& percorso) const;

    // Shown for ModoScambio: "frmPrezzi"/"frmTariffe" the tree, "crono"/"quadro" the list,
    // anything else the colour button.
    void Prepara(const QString& modo, const QString& capitoloCorrente = QString());
    // Moving onto a row of the tree: the chapter it stands for goes to the caller.
    void EntraRiga(int riga);

    // "" cancelled, "/" confirmed, or the chapter path for other callers.
    QString RispostaSelettore;
    // The caller's hook for each chapter entered (false: its index does not exist).
    std::function<bool(const QString& percorso)> CapitoloScelto;
    // The caller's hook for each colour step.
    std::function<void(int colore)> ColoreScelto;
    int ColoreIniziale = 15;

    QListWidget* Lista() const { return lista_; }
    QTreeView* Albero() const { return albero_; }

    void Conferma();
    void Annulla();
    void CambiaColore();

    // "crono": the setting chosen for the list's current index (index 2: "1"); "" when none.
    static QString ImpostaCrono(int indice, int valore);

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    QString modo_;
    QStringList percorsi_;
    QStandardItemModel* modello_ = nullptr;
    QTreeView* albero_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
    QPushButton* colore_ = nullptr;
};
