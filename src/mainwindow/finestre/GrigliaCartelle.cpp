/*
 * Shows a folder list as a one-column tree and lets the user move through it. A click or
 * activation goes to EntraRiga, which sets the path of the list; the list's Change signal then
 * calls PopolaGrigliaDir, which reads the rows afresh. The list therefore holds the current
 * folder, and righe_ is only a copy whose indexes match the grid rows until the next rebuild.
 */
#include "mainwindow/finestre/GrigliaCartelle.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/ListeCartelle.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>

// The list may be null, which leaves the grid empty. Nothing is filled in here: the first rows
// come with a Change signal or a direct call to PopolaGrigliaDir.
GrigliaCartelle::GrigliaCartelle(ListaCartelle* lista, QWidget* genitore)
    : GrigliaFlex(0, 2, 0, 0, genitore)
    , lista_(lista)
{
    setObjectName(QStringLiteral("GrigliaDIR"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setFont(FontMappato(QStringLiteral("MS Sans Serif"), 8.25, true));
    setShowGrid(false);
    ImpostaGriglia();
    connect(this, &QTableWidget::cellClicked, this, [this](int riga, int) { EntraRiga(riga); });
    connect(this, &QTableWidget::cellActivated, this, [this](int riga, int) { EntraRiga(riga); });
    if (lista_)
        connect(lista_, &ListaCartelle::Change, this, [this] { PopolaGrigliaDir(); });
}

void GrigliaCartelle::ImpostaGriglia()
{
    SetColWidth(0, 0);
    SetColWidth(1, TwipsInPixel(20000));
    horizontalHeader()->setStretchLastSection(false);
}

int GrigliaCartelle::PopolaGrigliaDir()
{
    // While this is set EntraRiga refuses any row, so a signal raised during the rebuild cannot
    // move the list.
    ricostruzione_ = true;
    SetRedraw(false);
    righe_ = lista_ ? RigheAlberoCartelle(lista_->Path()) : QList<RigaAlbero>();
    SetRows(int(righe_.size()));
    const QFont font = this->font();
    double larghezza = 0;
    int corrente = 0;
    for (int r = 0; r < righe_.size(); ++r) {
        const RigaAlbero& riga = righe_.at(r);
        SetTextMatrix(r, 0, QString::number(riga.indice));
        SetTextMatrix(r, 1, riga.testo);
        SetCellBackColor(r, 1, riga.lavoro ? ColoreQB(14) : QColor());
        larghezza = qMax(larghezza, ::LarghezzaTesto(riga.testo.mid(1), font));
        if (riga.corrente)
            corrente = r;
    }
    misura_ = TwipsInPixel(larghezza + 100 + wBarScroll());
    // misura_ is kept for resizeEvent. With 180 needed in a viewport of 240 the column takes 240;
    // with 300 needed it takes 300 and scrolls.
    SetColWidth(1, qMax(misura_, viewport()->width()));
    if (!righe_.isEmpty()) {
        SetRow(corrente);
        SetCol(1);
        setCurrentCell(corrente, 1);
        scrollToItem(item(corrente, 1));
    }
    SetRedraw(true);
    ricostruzione_ = false;
    return misura_;
}

void GrigliaCartelle::resizeEvent(QResizeEvent* evento)
{
    GrigliaFlex::resizeEvent(evento);
    // The names fill the grid, and scroll sideways only when wider than it.
    SetColWidth(1, qMax(misura_, viewport()->width()));
}

bool GrigliaCartelle::EntraRiga(int riga)
{
    if (ricostruzione_ || !lista_ || riga < 0 || riga >= righe_.size())
        return false;
    // Copied before SetPath, because the resulting Change can replace righe_ and leave the row
    // number pointing at another folder.
    const QString percorso = righe_.at(riga).percorso;
    if (righe_.at(riga).corrente)
        return true;
    if (lista_->SetPath(percorso))
        return true;
    Avvisa(window(), QStringLiteral("Impossibile accedere alla cartella \"%1\".").arg(percorso));
    // The list is read again and the grid rebuilt before the signal goes out, so its receivers
    // find both up to date.
    lista_->Refresh();
    PopolaGrigliaDir();
    emit CartellaNonRaggiungibile(percorso);
    return false;
}
