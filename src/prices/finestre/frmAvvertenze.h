#pragma once
// "Avvertenze": the notes and warnings of a tariff as a tree of RTF pages beside a view; it
// opens on the page of the group being browsed and prints the current page or all of them
// as one document through the documents pipeline.

#include "prices/archivi/AvvertenzeTariffa.h"

#include <QDialog>

class QMenu;
class QPushButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

class frmAvvertenze : public QDialog {
    Q_OBJECT
public:
    explicit frmAvvertenze(QWidget* genitore = nullptr);

    // Builds the tree of the tariff; false when it has no page (nothing to show).
    bool Carica(const QString& tariffa, const QString& percorsoArchivio);
    // Shows a node; a chapter stands for its first page.
    void SelezionaNodo(int nodo);
    int NodoMostrato() const { return mostrato_; }
    const QList<NodoAvvertenze>& Nodi() const { return nodi_; }

    void StampaCorrente();
    void StampaTutte();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Offre(const QString& temporaneo);

    QTreeWidget* TreeView1 = nullptr;
    QTextBrowser* RichTextBox1 = nullptr;
    QPushButton* cmdChiude = nullptr;
    QPushButton* cmdStampa = nullptr;
    QMenu* mnuStampa = nullptr;
    QList<NodoAvvertenze> nodi_;
    QList<QTreeWidgetItem*> voci_;
    QString tariffa_;
    int mostrato_ = -1;
    bool selezione_ = false;
};

// The price-list window's command: the viewer for TariffaCorrente and PercorsoTariffa, or
// the message that the archive has no notes.
void MostraAvvertenze(QWidget* genitore);
