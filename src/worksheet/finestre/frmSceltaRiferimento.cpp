/*
 * Lists articles in a read-only grid and hands the chosen one back as text in the global
 * ModoScambio. ScegliArticoloRiferimento runs the dialog and returns nothing, so its caller has to
 * look at ModoScambio. Grid row i stands for element i of articoli_, and cmdOK_Click relies on
 * this: sorting or filtering the grid alone would return the wrong article.
 */
#include "worksheet/finestre/frmSceltaRiferimento.h"

#include "core/finestre/Interfaccia.h"
#include "core/Grafica.h"
#include "core/StatoProgramma.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

frmSceltaRiferimento::frmSceltaRiferimento(const QList<ArticoloRiferibile>& articoli, int preselezionato,
                                           QWidget* parent)
    : QDialog(parent)
    , articoli_(articoli)
{
    setObjectName(QStringLiteral("frmSceltaRiferimento"));
    setWindowTitle(QStringLiteral("Quantità di cui al Numero . . ."));
    auto* colonna = new QVBoxLayout(this);
    auto* spiegazione = new QLabel(QStringLiteral("Selezionare l'articolo della cui quantità il rigo deve fare uso "
                                                  "(DoppioClic o Invio per confermare, Esc per annullare)."),
                                   this);
    spiegazione->setObjectName(QStringLiteral("Label1"));
    spiegazione->setWordWrap(true);
    colonna->addWidget(spiegazione);

    griglia_ = new QTableWidget(static_cast<int>(articoli.size()), 6, this);
    griglia_->setObjectName(QStringLiteral("FGrid1"));
    griglia_->setHorizontalHeaderLabels({QStringLiteral("N."), QStringLiteral("Cap."), QStringLiteral("Codice"),
                                         QStringLiteral("Descrizione"), QStringLiteral("U.M."),
                                         QStringLiteral("Quantità")});
    griglia_->verticalHeader()->hide();
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setFont(FontMappato(QStringLiteral("Arial"), 9));
    // The first row is the fallback and -1 stands for an empty list. With articles 3, 7 and 9, a
    // preselezionato of 7 selects row 1, while 0 matches none and leaves row 0. The loop does not
    // stop at a match, so the last of several equal numbers wins.
    int daSelezionare = articoli.isEmpty() ? -1 : 0;
    for (int i = 0; i < articoli.size(); ++i) {
        const ArticoloRiferibile& a = articoli.at(i);
        // The order must follow the headings above; the column tests below (0, 1 and 5
        // right-aligned, 3 with a tooltip) count on it too.
        const QStringList celle = {
            QString::number(a.numero), QString::number(a.capitolo), a.codice, a.testo, a.unita, a.quantita};
        for (int c = 0; c < celle.size(); ++c) {
            auto* voce = new QTableWidgetItem(celle.at(c));
            if (c == 0 || c == 1 || c == 5)
                voce->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 3)
                voce->setToolTip(a.testo);
            griglia_->setItem(i, c, voce);
        }
        if (a.numero == preselezionato)
            daSelezionare = i;
    }
    griglia_->resizeColumnsToContents();
    // Set after the fit to contents, which would otherwise let a long description take the whole
    // width. The tooltip gives the text that is cut off.
    griglia_->setColumnWidth(3, 420);
    griglia_->horizontalHeader()->setStretchLastSection(true);
    griglia_->setMinimumSize(760, 320);
    if (daSelezionare >= 0)
        griglia_->selectRow(daSelezionare);
    connect(griglia_, &QTableWidget::cellDoubleClicked, this, [this] { cmdOK_Click(); });
    colonna->addWidget(griglia_, 1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    auto* ok = new QPushButton(QStringLiteral("O.K."), this);
    ok->setObjectName(QStringLiteral("cmdOK(0)"));
    ok->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("cmdOK(1)"));
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    colonna->addLayout(pulsanti);
    // With no articles there is nothing to confirm, and only cancelling remains.
    ok->setEnabled(!articoli.isEmpty());
    connect(ok, &QPushButton::clicked, this, &frmSceltaRiferimento::cmdOK_Click);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    // Puts the arrow keys on the list at once, while Enter still reaches the default button.
    griglia_->setFocus();
}

// Also reached by a double click. With no current row, or one outside the list, the dialog stays
// open and ModoScambio is untouched. Chapter 2 and number 15 give "2/15".
void frmSceltaRiferimento::cmdOK_Click()
{
    const int riga = griglia_->currentRow();
    if (riga < 0 || riga >= articoli_.size())
        return;
    const ArticoloRiferibile& a = articoli_.at(riga);
    ModoScambio = QStringLiteral("%1/%2").arg(a.capitolo).arg(a.numero);
    accept();
}

void ScegliArticoloRiferimento(QWidget* genitore, const QList<ArticoloRiferibile>& articoli, int preselezionato)
{
    frmSceltaRiferimento dialogo(articoli, preselezionato, genitore);
    // The dialog result is not needed, because ModoScambio changes only on a confirmed choice.
    EseguiDialogo(dialogo);
}
