/*
 * Lists the chapters of a ComputoDaFile in a grid, lets the user toggle marks on them and shows
 * the lines of one chapter in a second grid. Carica has to run before the dialog is used, because
 * it fills the copy that drawing, marking and viewing all read. Marca changes that copy through
 * MarcaCapitolo, then Ridisegna writes it to the grid again, so the grid never holds marks of its
 * own. The two grids take turns in the same layout, and which one is hidden is the only record of
 * the current mode.
 */
#include "chapters/finestre/frmDaFile.h"

#include "chapters/TestiCapitoli.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmSoloHelp.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString Didascalia = QStringLiteral("Inserisce da altri Computi");
} // namespace

frmDaFile::frmDaFile(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmDaFile"));
    setWindowTitle(Didascalia);
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(4, 4, 4, 4);
    fGrid1_ = new GrigliaFlex(2, 4, 1, 0, this);
    fGrid1_->setObjectName(QStringLiteral("FGrid1"));
    fGrid1_->SetTextMatrix(0, 2, QStringLiteral("Codice"));
    fGrid1_->SetTextMatrix(0, 3, QStringLiteral("INTESTAZIONE CAPITOLO"));
    fGrid1_->SetColWidth(0, TwipsInPixel(1100));
    fGrid1_->SetColWidth(1, TwipsInPixel(300));
    fGrid1_->SetColWidth(2, TwipsInPixel(1500));
    fGrid1_->horizontalHeader()->setStretchLastSection(true);
    // The filter sees key presses before the grid does, which lets Space toggle a mark.
    fGrid1_->installEventFilter(this);
    fGrid2_ = new GrigliaFlex(2, 8, 1, 0, this);
    fGrid2_->setObjectName(QStringLiteral("FGrid2"));
    fGrid2_->SetColWidth(0, TwipsInPixel(10000));
    fGrid2_->hide();
    radice->addWidget(fGrid1_, 1);
    radice->addWidget(fGrid2_, 1);

    auto* barra = new QHBoxLayout;
    QPushButton* cmdCancel =
        PulsanteDialogo(this, QStringLiteral("cmdCancel"), QStringLiteral("&Seleziona / Deseleziona Capitolo"));
    QPushButton* cmdTesto = PulsanteDialogo(this, QStringLiteral("cmdTesto"), QStringLiteral("Vede Cap. Selezionato"));
    QPushButton* cmdHelp = PulsanteDialogo(this, QStringLiteral("cmdHelp"), QStringLiteral("?"));
    cmdOK_ = PulsanteDialogo(this, QStringLiteral("cmdOK"), QStringLiteral("O.K."));
    QPushButton* cmdAnnulla = PulsanteDialogo(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
    barra->addWidget(cmdCancel);
    barra->addWidget(cmdTesto);
    barra->addWidget(cmdHelp);
    barra->addStretch(1);
    barra->addWidget(cmdOK_);
    barra->addWidget(cmdAnnulla);
    radice->addLayout(barra);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDaFile::cmdCancel_Click);
    connect(cmdTesto, &QPushButton::clicked, this, &frmDaFile::cmdTesto_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmDaFile::cmdHelp_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmDaFile::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmDaFile::cmdAnnulla_Click);
    // The cell comes from the grid's current Row and Col; the pointer position carried by the
    // signal is ignored.
    connect(fGrid1_, &GrigliaFlex::MouseDown, this, [this](Qt::MouseButton pulsante, Qt::KeyboardModifiers, QPoint) {
        if (pulsante == Qt::LeftButton)
            FGrid1_Click(fGrid1_->Row(), fGrid1_->Col());
    });
}

void frmDaFile::Carica(const ComputoDaFile& computo, const ContestoScelta& contesto)
{
    computo_ = computo;
    contesto_ = contesto;
    Ridisegna();
    // The bill's line becomes the current row, so Space pressed straight away acts on the whole
    // bill.
    fGrid1_->SetRow(1);
    fGrid1_->SetCol(3);
}

void frmDaFile::Ridisegna()
{
    // Two rows are added for the headings and the bill's line: 3 chapters give 5 rows, with the
    // chapters in rows 2 to 4.
    const int righe = static_cast<int>(computo_.capitoli.size()) + 2;
    fGrid1_->SetRows(righe);
    fGrid1_->SetTextMatrix(1, 2, QStringLiteral("            computo-->"));
    fGrid1_->SetTextMatrix(1, 3, computo_.percorso);
    for (int i = 0; i < computo_.capitoli.size(); ++i) {
        const CapitoloDaFile& c = computo_.capitoli.at(i);
        const int r = i + 2;
        fGrid1_->SetTextMatrix(
            r, 0, c.marcatore + QString(10, QLatin1Char(' ')) + QString::number(c.indice).rightJustified(2));
        fGrid1_->SetTextMatrix(r, 1, c.marcato ? QStringLiteral("X") : QString());
        fGrid1_->SetTextMatrix(r, 2, c.codice);
        fGrid1_->SetTextMatrix(r, 3, c.titolo);
        fGrid1_->SetCellFontBold(r, 1, true);
        fGrid1_->SetCellFontBold(r, 3, true);
    }
    // Starts at row 1, not 2, because the bill's line can be marked too.
    for (int r = 1; r < righe; ++r) {
        fGrid1_->SetCellBackColor(r, 1, ColoreQB(14));
        fGrid1_->SetCellForeColor(r, 1, ColoreQB(0));
    }
}

void frmDaFile::Marca(int riga)
{
    if (riga < 1 || riga >= fGrid1_->Rows())
        return;
    // Row 1 passes 0 for the bill's line and row 4 passes 3 for the third chapter; the heading row
    // was turned away above.
    const QStringList rifiuti = MarcaCapitolo(computo_, riga - 1, contesto_);
    // Redrawn before the warnings, so the grid already shows the outcome when they appear.
    Ridisegna();
    for (const QString& r : rifiuti)
        Avvisa(this, r);
    // A click on the button takes the focus away; giving it back keeps Space and the arrow keys
    // working on the list.
    fGrid1_->setFocus();
}

void frmDaFile::cmdCancel_Click()
{
    Marca(fGrid1_->Row());
}

void frmDaFile::FGrid1_Click(int riga, int colonna)
{
    if (VistaAperta())
        return;
    if (colonna == 1)
        Marca(riga);
}

bool frmDaFile::VistaAperta() const
{
    // isHidden reflects the explicit hide and show of the grid itself. isVisible would also be
    // false while the dialog is not on screen, even with the view open.
    return !fGrid2_->isHidden();
}

void frmDaFile::cmdTesto_Click()
{
    if (computo_.capitoli.isEmpty() || VistaAperta())
        return;
    // Rows 0 and 1 fall back to the first chapter, and the next line caps the index at the last
    // one: with 3 chapters, row 4 gives index 2. The list must not be empty here, which the test
    // above ensures.
    const int i = std::max(fGrid1_->Row(), 2) - 2;
    const CapitoloDaFile& c = computo_.capitoli.at(std::min<int>(i, static_cast<int>(computo_.capitoli.size()) - 1));
    fGrid2_->SetRows(static_cast<int>(c.righi.size()) + 1);
    for (int r = 0; r < c.righi.size(); ++r) {
        const QStringList& celle = c.righi.at(r);
        // value(k) gives an empty string for a cell that a short line lacks, so text from a
        // chapter viewed earlier is overwritten.
        for (int k = 0; k < 8; ++k)
            fGrid2_->SetTextMatrix(r + 1, k, celle.value(k));
    }
    fGrid1_->hide();
    fGrid2_->show();
    setWindowTitle(QStringLiteral("Cap. %1 - %2").arg(c.indice).arg(c.titolo));
}

void frmDaFile::cmdOK_Click()
{
    // With a chapter open, O.K. only returns to the list; a second press accepts the dialog.
    if (VistaAperta()) {
        fGrid2_->hide();
        fGrid1_->show();
        setWindowTitle(Didascalia);
        return;
    }
    accept();
}

void frmDaFile::cmdAnnulla_Click()
{
    // Marks already made stay in computo_, so the dialog's result, not Computo(), tells whether
    // the user confirmed.
    reject();
}

void frmDaFile::cmdHelp_Click()
{
    ImpostaHelp(MessaggiCapitoli::AiutoDaFile, frmSoloHelp::OkStampa, 0, 0, QString(), false, 0, this);
}

void frmDaFile::showEvent(QShowEvent* evento)
{
    // Without a screen the fallback area gives a dialog of 716 by 537. The size is set before
    // CentraForm so that centring starts from the final size.
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(int(area.width() * 0.7), int(area.height() * 0.7));
    CentraForm(this);
    QDialog::showEvent(evento);
    fGrid1_->setFocus();
}

bool frmDaFile::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Returning true consumes the key, so the grid does not handle Space as well; other events go
    // on to QDialog.
    if (oggetto == fGrid1_ && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
        cmdCancel_Click();
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}
