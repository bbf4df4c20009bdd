/*
 * Loads the file of material tables and shows it in a modal dialog driven by its two list
 * selections. Picking a section fills the second list, and picking a table there fills the two
 * labels and the grid. The row numbers of the lists are used directly as indexes into sezioni_ and
 * into the tables of the chosen section, so lists and data must be filled in the same order.
 * Selecting the first section on loading therefore runs the whole chain down to the grid.
 */
#include "prices/finestre/frmTabelleMat.h"

#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"
#include "core/TestoFile.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

VELMIRAN_REGISTRA_FINESTRA(frmTabelleMat)

frmTabelleMat::frmTabelleMat(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmTabelleMat"));
    setWindowTitle(QStringLiteral("D.M. 11 dicembre 1978"));
    setModal(true);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setFont(FontMappato(QStringLiteral("Courier New"), 9));
    auto* label3 = new QLabel(QStringLiteral("Fare Clic nelle Liste sotto per visualizzare le tabelle"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    QFont grassetto = Label2->font();
    grassetto.setBold(true);
    Label2->setFont(grassetto);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    FGrid1 = new QTableWidget(0, 6, this);
    FGrid1->setObjectName(QStringLiteral("FGrid1"));
    FGrid1->horizontalHeader()->hide();
    FGrid1->verticalHeader()->hide();
    FGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Widths are in twips and converted column by column; the total is summed from the converted
    // values, so it matches the real columns even after rounding.
    const int larghezze[6] = {252, 252, 3432, 744, 576, 516};
    int totale = 0;
    for (int c = 0; c < 6; ++c) {
        FGrid1->setColumnWidth(c, TwipsInPixel(larghezze[c]));
        totale += TwipsInPixel(larghezze[c]);
    }
    FGrid1->horizontalHeader()->setStretchLastSection(true);
    FGrid1->setMinimumWidth(totale + 24);
    auto* cmdStampa = new QPushButton(QStringLiteral("Stampa"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    auto* cmdEsce = new QPushButton(QStringLiteral("Esce"), this);
    cmdEsce->setObjectName(QStringLiteral("cmdEsce"));
    // In a QDialog push buttons are auto-default, and Enter pressed in a list would otherwise
    // click one of them.
    cmdStampa->setAutoDefault(false);
    cmdEsce->setAutoDefault(false);

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(label3);
    sinistra->addWidget(List1, 1);
    sinistra->addWidget(List2, 1);
    auto* destra = new QVBoxLayout;
    destra->addWidget(Label2);
    destra->addWidget(FGrid1, 1);
    destra->addWidget(Label1);
    auto* comandi = new QHBoxLayout;
    comandi->addStretch();
    comandi->addWidget(cmdStampa);
    comandi->addWidget(cmdEsce);
    destra->addLayout(comandi);
    auto* principale = new QHBoxLayout(this);
    principale->addLayout(sinistra, 2);
    principale->addLayout(destra, 3);
    resize(TwipsInPixel(14000), TwipsInPixel(7500));

    // The lists must be connected before Carica runs, because its setCurrentRow(0) relies on these
    // signals to show the first section and table.
    connect(List1, &QListWidget::currentRowChanged, this, &frmTabelleMat::ScegliSezione);
    connect(List2, &QListWidget::currentRowChanged, this, &frmTabelleMat::ScegliTabella);
    connect(cmdEsce, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdStampa, &QPushButton::clicked, this, [this] {
        Avvisa(this,
               QStringLiteral("La possibilità di stampare questa tabella sarrà disponibile non appena un solo "
                              "collega me ne farà esplicita richiesta."));
    });
    Carica();
}

// Empties the section list and the data first, so a failed read leaves no sections behind.
bool frmTabelleMat::Carica()
{
    List1->clear();
    sezioni_.clear();
    QString testo;
    const QString percorso = FileTabelleMateriali();
    if (!QFileInfo::exists(percorso) || !LeggeFileTesto(percorso, testo))
        return false;
    // The data must be complete before a row is selected, since the selection reads sezioni_ at
    // once.
    sezioni_ = AnalizzaTabelleMateriali(testo);
    for (const SezioneMateriali& s : std::as_const(sezioni_))
        List1->addItem(s.TitoloRiga());
    if (!sezioni_.isEmpty())
        List1->setCurrentRow(0);
    return true;
}

void frmTabelleMat::ScegliSezione(int indice)
{
    // The list reports row -1 when it has no current row, for example after being cleared.
    if (indice < 0 || indice >= sezioni_.size())
        return;
    // Set before List2 is touched: clearing it and selecting its first row both can call
    // ScegliTabella, which reads sezione_.
    sezione_ = indice;
    const SezioneMateriali& s = sezioni_.at(indice);
    List2->clear();
    for (const TabellaMateriali& t : s.tabelle)
        List2->addItem(t.intestazione);
    setWindowTitle(QStringLiteral("D.M. 11 dicembre 1978 - ") + s.numero + QStringLiteral("  ") + s.titolo);
    // A section without tables selects nothing below, so the previous table has to be wiped here.
    FGrid1->setRowCount(0);
    Label1->clear();
    Label2->clear();
    if (!s.tabelle.isEmpty())
        List2->setCurrentRow(0);
}

void frmTabelleMat::ScegliTabella(int indice)
{
    // sezione_ is -1 until a section has been chosen, and indice is -1 while List2 has no current
    // row.
    if (sezione_ < 0 || indice < 0 || indice >= sezioni_.at(sezione_).tabelle.size())
        return;
    const TabellaMateriali& t = sezioni_.at(sezione_).tabelle.at(indice);
    Label2->setText(t.titolo);
    Label1->setText(t.nota);
    const QList<RigaMateriali> righe = RigheTabellaMateriali(t.righe);
    // Shrinking the row count deletes the surplus cells, and setItem deletes the cell it replaces;
    // the grid owns the new items.
    FGrid1->setRowCount(static_cast<int>(righe.size()));
    for (int r = 0; r < righe.size(); ++r) {
        for (int c = 0; c < 6; ++c) {
            auto* cella = new QTableWidgetItem(righe.at(r).celle[c]);
            // Only the third column of a row flagged sommano is right-aligned; the other cells
            // keep the default alignment.
            if (c == 2 && righe.at(r).sommano)
                cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FGrid1->setItem(r, c, cella);
        }
    }
}

// A missing file gives a message and no window. A file that exists but cannot be read still opens
// the window, with empty lists, because the result of Carica is not looked at by the constructor.
void MostraTabelleMateriali(QWidget* genitore)
{
    const QString percorso = FileTabelleMateriali();
    frmTabelleMat finestra(genitore);
    if (!QFileInfo::exists(percorso)) {
        Avvisa(genitore, MessaggioTabelleMancanti(percorso));
        return;
    }
    EseguiDialogo(finestra);
}
