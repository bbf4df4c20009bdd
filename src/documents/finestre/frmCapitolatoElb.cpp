/*
 * Edits a list of project drawings held in one string: AvviaElaborati splits it into grid rows and
 * Lista joins the rows back. The grid is the only store while the window is open, and a single
 * edit box laid over the current cell writes into it as the user types. Clicks, page keys and row
 * buttons go through ModificaCella, which keeps current cell, edit box and the S+ button in step.
 * Closing goes through cmdOK_Click, which settles cambiato_ and the dialog result.
 */
#include "documents/finestre/frmCapitolatoElb.h"

#include "core/Cartelle.h"
#include "core/Grafica.h"
#include "core/ModificaGriglia.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/finestre/BarraPulsanti.h"
#include "core/finestre/EditorGriglia.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmHelpRTF.h"
#include "documents/ModelliCapitolato.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

frmCapitolatoElb::frmCapitolatoElb(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmCapitolatoElb"));
    setWindowTitle(QStringLiteral("Lista Elaborati di Progetto"));
    auto* radice = new QVBoxLayout(this);
    auto* aiuto = new QLabel(QStringLiteral("CLIC QUI per Informazioni sul corretto uso della griglia di input"), this);
    aiuto->setObjectName(QStringLiteral("Label1"));
    aiuto->setCursor(Qt::PointingHandCursor);
    aiuto->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(ColoreQB(9).name()));
    // A QLabel has no click signal, so eventFilter catches the mouse release on it.
    aiuto->installEventFilter(this);
    radice->addWidget(aiuto);

    auto* centro = new QHBoxLayout;
    FGrid = new GrigliaFlex(1, 3, 1, 0, this);
    FGrid->setObjectName(QStringLiteral("FGrid(0)"));
    FGrid->SetFocusRect(0);
    FGrid->SetHighLight(0);
    FGrid->setSelectionMode(QAbstractItemView::NoSelection);
    FGrid->SetTextMatrix(0, 0, QStringLiteral("Tipo"));
    FGrid->SetTextMatrix(0, 1, QStringLiteral("Numero"));
    FGrid->SetTextMatrix(0, 2, QStringLiteral("Oggetto dell'Elaborato"));
    centro->addWidget(FGrid, 1);
    auto* pulsanti = new QVBoxLayout;
    const QString didascalie[5] = {QString(), QString(), QStringLiteral("+"), QStringLiteral("-"),
                                   QStringLiteral("S+")};
    for (int i = 0; i < 5; ++i) {
        cmdMove0[i] = PulsanteSenzaFuoco(this, QStringLiteral("cmdMove0(%1)").arg(i), didascalie[i]);
        connect(cmdMove0[i], &QPushButton::clicked, this, [this, i] { cmdMove0_Click(i); });
        pulsanti->addWidget(cmdMove0[i]);
    }
    cmdMove0[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    cmdMove0[1]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    cmdMove0[0]->setToolTip(QStringLiteral("Sposta in alto l'oggetto della riga"));
    cmdMove0[1]->setToolTip(QStringLiteral("Sposta in basso l'oggetto della riga"));
    pulsanti->addStretch(1);
    centro->addLayout(pulsanti);
    radice->addLayout(centro, 1);

    txtEdit = new QLineEdit(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit(0)"));
    txtEdit->hide();
    // textEdited fires only for the user's typing, not for text set by code, so loading a cell
    // into the box does not mark the list as changed. The text goes to the grid's current cell,
    // which must therefore be set before the box is used.
    connect(txtEdit, &QLineEdit::textEdited, this, [this](const QString& testo) {
        if (EditorAttivo)
            return;
        FGrid->SetTextMatrix(FGrid->Row(), FGrid->Col(), testo);
        Modificato();
    });
    // Keep this ahead of the installEventFilter call below: Qt runs the filter installed last
    // first, so the page keys reach this class before any filter connected here.
    CollegaEditorGriglia(FGrid, txtEdit, [this] { ModificaCella(FGrid->Row(), FGrid->Col()); });
    // Page Down goes to the last row's last cell, Page Up to the first row.
    txtEdit->installEventFilter(this);
    connect(FGrid, &GrigliaFlex::Scroll, this, [this] { RiposizionaEditor(*FGrid, txtEdit); });
    connect(FGrid, &GrigliaFlex::MouseDown, this, [this](Qt::MouseButton pulsante, Qt::KeyboardModifiers, QPoint) {
        if (pulsante == Qt::LeftButton)
            ModificaCella(FGrid->Row(), FGrid->Col());
    });

    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    barra->addWidget(PulsanteDialogo(this, QStringLiteral("cmdOK(0)"), QStringLiteral("Chiude")));
    radice->addLayout(barra);
    // The bar is built before its buttons are looked up and connected. Button 2 is hidden again
    // after the state is set, so that it stays out of sight whatever that state shows.
    ImpostaBarraPulsanti(this, BarraPulsanti::Costruisce);
    for (int i = 0; i < 3; ++i)
        connect(PulsanteBarra(this, i), &QPushButton::clicked, this, [this, i] { cmdOK_Click(i); });
    PulsanteBarra(this, 2)->hide();
    ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
    PulsanteBarra(this, 2)->hide();
    resize(TwipsInPixel(13365), TwipsInPixel(7575));
}

frmCapitolatoElb::~frmCapitolatoElb() = default;

void frmCapitolatoElb::AvviaElaborati(const QString& lista)
{
    // Shrinking to the heading row drops the rows of an earlier list. Three drawings then fill
    // rows 1 to 3 and Rows() ends at 4.
    FGrid->SetRows(1);
    for (const ElaboratoProgetto& e : LeggeListaElaborati(lista)) {
        const int r = FGrid->Rows();
        FGrid->SetRows(r + 1);
        FGrid->SetTextMatrix(r, 0, e.tipo);
        FGrid->SetTextMatrix(r, 1, e.numero);
        FGrid->SetTextMatrix(r, 2, e.oggetto);
    }
    // An empty list still gets one blank row, so that row 1 exists for the edit box.
    if (FGrid->Rows() == 1)
        FGrid->SetRows(2);
    DisattivaTabStop(this);
    FGrid->SetRow(1);
    FGrid->SetCol(0);
    cambiato_ = false;
}

// Starts at row 1 to leave out the headings; blank rows are handed to ListaElaborati as well.
QString frmCapitolatoElb::Lista() const
{
    QList<ElaboratoProgetto> elenco;
    for (int r = 1; r < FGrid->Rows(); ++r)
        elenco.append({FGrid->TextMatrix(r, 0), FGrid->TextMatrix(r, 1), FGrid->TextMatrix(r, 2)});
    return ListaElaborati(elenco);
}

// Heading and out-of-range rows are ignored, while the column is forced into 0 to 2. The current
// cell is set first because the typing handler and AggiornaPiu both read it from the grid.
void frmCapitolatoElb::ModificaCella(int riga, int colonna)
{
    if (riga < 1 || riga >= FGrid->Rows())
        return;
    FGrid->SetRow(riga);
    FGrid->SetCol(std::clamp(colonna, 0, 2));
    int modo = 0;
    QString salta;
    AvviaModifica(modo, salta, *FGrid, txtEdit, riga, FGrid->Col());
    MostraEditor(*FGrid, txtEdit, false, isVisible());
    AggiornaPiu();
}

// S+ appends at the end, so it shows only on the last row: with Rows() at 4, only when row 3 is
// current.
void frmCapitolatoElb::AggiornaPiu()
{
    cmdMove0[4]->setVisible(FGrid->Row() == FGrid->Rows() - 1);
}

void frmCapitolatoElb::Modificato()
{
    ImpostaBarraPulsanti(this, BarraPulsanti::Modificato);
    PulsanteBarra(this, 2)->hide();
}

void frmCapitolatoElb::cmdMove0_Click(int indice)
{
    const int r = FGrid->Row();
    const int ultima = FGrid->Rows() - 1;
    // Only the description moves; type and number stay with their row. Moving up from row 2, "Tav.
    // 1 Planimetria" and "Tav. 2 Sezioni" become "Tav. 1 Sezioni" and "Tav. 2 Planimetria".
    auto scambia = [this](int a, int b) {
        const QString oggetto = FGrid->TextMatrix(a, 2);
        FGrid->SetTextMatrix(a, 2, FGrid->TextMatrix(b, 2));
        FGrid->SetTextMatrix(b, 2, oggetto);
    };
    switch (indice) {
    case 0:
        if (r > 1) {
            scambia(r, r - 1);
            FGrid->SetRow(r - 1);
        }
        break;
    case 1:
        if (r < ultima) {
            scambia(r, r + 1);
            FGrid->SetRow(r + 1);
        }
        break;
    // The lower bound of 1 keeps the blank row below the headings.
    case 2: FGrid->AddItem(QStringLiteral("\t\t"), std::max(r, 1)); break;
    case 3:
        // The last remaining row is emptied rather than removed, and if it is already blank
        // nothing counts as a change. Going down to one row and back to two discards its text.
        if (ultima == 1) {
            if (FGrid->TextMatrix(1, 0).isEmpty() && FGrid->TextMatrix(1, 1).isEmpty()
                && FGrid->TextMatrix(1, 2).isEmpty())
                return;
            FGrid->SetRows(1);
            FGrid->SetRows(2);
            FGrid->SetCol(0);
        } else {
            FGrid->RemoveItem(r);
            // Removing the bottom row would leave the current row past the end: deleting row 3 of
            // 3 leaves Rows() at 3, so row 2 becomes current.
            FGrid->SetRow(std::min(r, FGrid->Rows() - 1));
        }
        break;
    case 4:
        // With ultima at 2 the grid grows to 4 rows and row 3 is opened. It returns before
        // Modificato, so a blank row alone is not a change; typing in it is.
        FGrid->SetRows(ultima + 2);
        ModificaCella(ultima + 1, 0);
        FGrid->setFocus();
        return;
    default: return;
    }
    Modificato();
    ModificaCella(FGrid->Row(), FGrid->Col());
    FGrid->setFocus();
}

// Index 1 cancels, and the window stays open unless the bar's confirmation returns 6. The other
// buttons accept, with cambiato_ telling whether there was anything to save.
void frmCapitolatoElb::cmdOK_Click(int indice)
{
    if (indice == 1) {
        if (ImpostaBarraPulsanti(this, BarraPulsanti::ConfermaAnnulla) == 6) {
            cambiato_ = false;
            done(QDialog::Rejected);
        }
        return;
    }
    cambiato_ = ModificheDaSalvare(this);
    done(QDialog::Accepted);
}

// Qt brings Escape and the window's close box here, so both ask for the same confirmation as the
// cancel button. done() does not call reject(), so there is no recursion.
void frmCapitolatoElb::reject()
{
    cmdOK_Click(1);
}

void frmCapitolatoElb::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    FGrid->SetColWidth(0, TwipsInPixel(1000));
    FGrid->SetColWidth(1, TwipsInPixel(1000));
    // The description takes the width left by the two fixed columns, less 4 pixels, and never
    // under 2000 twips. It is worked out here because the viewport has its real size only once
    // laid out.
    FGrid->SetColWidth(2, std::max(TwipsInPixel(2000), FGrid->viewport()->width() - 2 * TwipsInPixel(1000) - 4));
    // Opened again now that isVisible() is true, which ModificaCella passes on to MostraEditor.
    ModificaCella(std::max(1, FGrid->Row()), FGrid->Col());
}

bool frmCapitolatoElb::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == txtEdit && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_PageDown || tasto == Qt::Key_PageUp) {
            // Page Down lands on the description column, Page Up keeps the current column.
            // Returning true stops the edit box from handling the key too.
            if (tasto == Qt::Key_PageDown)
                ModificaCella(FGrid->Rows() - 1, 2);
            else
                ModificaCella(1, FGrid->Col());
            FGrid->setFocus();
            return true;
        }
    }
    if (oggetto->objectName() == QLatin1String("Label1") && evento->type() == QEvent::MouseButtonRelease) {
        frmHelpRTF aiuto(this);
        if (aiuto.CaricaFile(
                UnisciPercorso(UnisciPercorso(CartellaProgramma(), Capitolato::Cartella), Capitolato::FileGuida)))
            aiuto.AttivaRTF(2, QStringLiteral("C/C/8000/6500"),
                            QStringLiteral("Procedura per l'INPUT degli Elaborati di Progetto."));
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

namespace {
// Only the initialisation matters: it registers a factory that builds the window with three sample
// drawings, the last without type and number.
[[maybe_unused]] const bool registrata_frmCapitolatoElb =
    RegistraFinestra(QStringLiteral("frmCapitolatoElb"), []() -> QWidget* {
        auto* f = new frmCapitolatoElb;
        f->AvviaElaborati(
            ListaElaborati({{QStringLiteral("Tav."), QStringLiteral("1"), QStringLiteral("Planimetria generale")},
                            {QStringLiteral("Tav."), QStringLiteral("2"), QStringLiteral("Sezioni stradali")},
                            {{}, {}, QStringLiteral("Relazione tecnica")}}));
        return f;
    });
} // namespace
