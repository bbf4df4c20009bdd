// The editor's controls, the painted table, the edit box and the commands. The sums view is in
// frmCapitoliSomme.cpp.

#include "chapters/finestre/frmCapitoli.h"

#include "chapters/TestiCapitoli.h"
#include "chapters/finestre/frmDaFile.h"
#include "core/finestre/Caselle.h"
#include "core/finestre/EditorGriglia.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/RigheGriglia.h"
#include "core/StatoProgramma.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "core/finestre/frmGuida.h"
#include "core/finestre/frmSoloHelp.h"
#include "worksheet/operazioni/ArchivioCorpi.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

using namespace ColCapitoli;

namespace {

// Which cells of the table the edit box may open on: the title, and the code where a lump
// sum names it (any row of a statement); the box is locked where nothing may be typed.
void RegistraRegole()
{
    RegoleModifica regole;
    regole.applica = [](ContestoModifica& c) {
        // The rule receives only a grid, so the window is found from it. If either cast fails, the
        // context is left as it came and the caller's columns and mode stand.
        auto* griglia = dynamic_cast<GrigliaFlex*>(&c.griglia);
        auto* finestra = griglia ? qobject_cast<frmCapitoli*>(griglia->window()) : nullptr;
        if (!finestra)
            return;
        TabellaCapitoli& t = finestra->Tabella();
        // Where the code cannot be typed, first and last column are both Titolo and the box cannot
        // leave the title.
        c.prima = t.Modificabile(c.riga, Codice) ? Codice : Titolo;
        c.ultima = Titolo;
        if (t.Bloccata(c.riga, Titolo))
            c.modo = 0;
    };
    RegistraRegoleModifica(QStringLiteral("frmCapitoli"), regole);
}

} // namespace

frmCapitoli::frmCapitoli(QWidget* genitore)
    : QDialog(genitore)
{
    // The same name is the key used in RegistraRegole; changing one without the other would detach
    // the editing rules from this window.
    setObjectName(QStringLiteral("frmCapitoli"));
    setWindowTitle(MessaggiCapitoli::DidascaliaFinestra);
    RegistraRegole();
    CostruisceControlli();
}

frmCapitoli::~frmCapitoli() = default;

// Builds each control once, without data. Carica later decides which parts are shown, and
// AggiornaPulsanti which ones are enabled.
void frmCapitoli::CostruisceControlli()
{
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(4, 4, 4, 4);
    radice->setSpacing(4);

    auto* barra = new QHBoxLayout;
    auto* comandi = new QGridLayout;
    comandi->setSpacing(2);
    const QStringList aggiunge = {QStringLiteral("Inserisce GRUPPO"), QStringLiteral("Inserisce SottoGRUPPO"),
                                  QStringLiteral("Inserisce Capitolo")};
    // The button index is handed unchanged to TabellaCapitoli::Inserisce as the kind of row: 0
    // group, 1 subgroup, 2 chapter.
    for (int i = 0; i < 3; ++i) {
        cmdAggiunge_[i] = PulsanteSenzaFuoco(this, QStringLiteral("cmdAggiunge(%1)").arg(i), aggiunge.at(i));
        comandi->addWidget(cmdAggiunge_[i], 0, i);
        connect(cmdAggiunge_[i], &QPushButton::clicked, this, [this, i] { cmdAggiunge_Click(i); });
    }
    cmdAggiunge_[2]->setToolTip(QStringLiteral("Aggiunge Capitolo"));
    const QStringList elimina = {QStringLiteral("Elimina RIGO"),
                                 QStringLiteral("Elimina l'intero Gruppo o SottoGruppo Selezionato")};
    for (int i = 0; i < 2; ++i) {
        cmdElimina_[i] = PulsanteSenzaFuoco(this, QStringLiteral("cmdElimina(%1)").arg(i), elimina.at(i));
        connect(cmdElimina_[i], &QPushButton::clicked, this, [this, i] { cmdElimina_Click(i); });
    }
    cmdElimina_[1]->setToolTip(QStringLiteral("Elimina Capitolo"));
    comandi->addWidget(cmdElimina_[0], 1, 0);
    comandi->addWidget(cmdElimina_[1], 1, 1, 1, 2);
    // The move buttons are numbered from 1, as Sposta receives them: 1 carries the up arrow, 2 the
    // down arrow. Code that walks cmdMove_ must start at 1 too, since no button is created for 0.
    for (int i = 1; i <= 2; ++i) {
        cmdMove_[i] = PulsanteSenzaFuoco(this, QStringLiteral("cmdMove(%1)").arg(i), QString());
        cmdMove_[i]->setIcon(style()->standardIcon(i == 1 ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
        cmdMove_[i]->setFixedWidth(TwipsInPixel(450));
        comandi->addWidget(cmdMove_[i], i - 1, 3);
        connect(cmdMove_[i], &QPushButton::clicked, this, [this, i] { cmdMove_Click(i); });
    }
    QPushButton* cmdHelp = PulsanteSenzaFuoco(this, QStringLiteral("cmdHelp"), QStringLiteral("?"));
    cmdHelp->setFixedWidth(TwipsInPixel(400));
    connect(cmdHelp, &QPushButton::clicked, this, &frmCapitoli::cmdHelp_Click);
    comandi->addWidget(cmdHelp, 0, 4);
    barra->addLayout(comandi);

    // The special chapter of a statement, or the legend of the lump-sum marks.
    cornice_ = new QWidget(this);
    cornice_->setObjectName(QStringLiteral("Frame1"));
    auto* fc = new QVBoxLayout(cornice_);
    fc->setContentsMargins(6, 0, 6, 0);
    auto* label5 = new QLabel(QStringLiteral("Capitolo per la Contabilità dei Corpi d'Opera"), cornice_);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setStyleSheet(QStringLiteral("font-weight: bold;"));
    label5->setWordWrap(true);
    label5->setMaximumWidth(TwipsInPixel(3200));
    fc->addWidget(label5);
    auto* fr = new QHBoxLayout;
    wlCheck1_ = new QCheckBox(cornice_);
    wlCheck1_->setObjectName(QStringLiteral("WLCheck1"));
    wlCheck1_->setFocusPolicy(Qt::NoFocus);
    fr->addWidget(wlCheck1_);
    const QStringList speciale = {QStringLiteral("Inserisce Capitolo"), QStringLiteral("Rimuove Capitolo")};
    for (int i = 0; i < 2; ++i) {
        command3_[i] = PulsanteSenzaFuoco(cornice_, QStringLiteral("Command3(%1)").arg(i), speciale.at(i));
        fr->addWidget(command3_[i]);
        connect(command3_[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
    }
    // The signal is clicked and not toggled, because clicked comes only from the user.
    // AggiornaPulsanti sets the check by code, and with toggled that would run the command again.
    connect(wlCheck1_, &QCheckBox::clicked, this, [this](bool attivo) { Command3_Click(attivo ? 0 : 1); });
    fc->addLayout(fr);

    legenda_ = new QWidget(this);
    auto* fl = new QHBoxLayout(legenda_);
    fl->setContentsMargins(6, 0, 6, 0);
    auto* label3 = new QLabel(MessaggiCapitoli::EtichettaCorpi, legenda_);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setWordWrap(true);
    auto* label4 = new QLabel(MessaggiCapitoli::LegendaCorpi, legenda_);
    label4->setObjectName(QStringLiteral("Label4"));
    label4->setStyleSheet(QStringLiteral("font-weight: bold;"));
    fl->addWidget(label3, 1);
    fl->addWidget(label4);
    barra->addWidget(cornice_);
    barra->addStretch(1);

    auto* picture2 = new QWidget(this);
    picture2->setObjectName(QStringLiteral("Picture2"));
    auto* fp = new QGridLayout(picture2);
    fp->setContentsMargins(0, 0, 0, 0);
    fp->setSpacing(2);
    cmdOK_ = PulsanteSenzaFuoco(picture2, QStringLiteral("cmdOK"), QStringLiteral("&O.K."));
    QPushButton* cmdSubCorpo = PulsanteSenzaFuoco(picture2, QStringLiteral("cmdSubCorpo"), QStringLiteral("Guida - F1"));
    cmdSomma_ = PulsanteSenzaFuoco(picture2, QStringLiteral("cmdSomma"), QStringLiteral("Somme"));
    cmdAnnulla_ = PulsanteSenzaFuoco(picture2, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
    command1_ = PulsanteSenzaFuoco(picture2, QStringLiteral("Command1"), QStringLiteral("Carica Capitoli da COMPUTO"));
    command1_->setStyleSheet(QStringLiteral("background-color: %1; font-weight: bold;").arg(ColoreQB(10).name()));
    fp->addWidget(cmdOK_, 0, 0);
    fp->addWidget(cmdSubCorpo, 0, 1);
    fp->addWidget(cmdSomma_, 0, 2);
    fp->addWidget(cmdAnnulla_, 0, 3);
    fp->addWidget(command1_, 1, 0, 1, 4);
    barra->addWidget(picture2);
    radice->addLayout(barra);
    radice->addWidget(legenda_);
    connect(cmdOK_, &QPushButton::clicked, this, &frmCapitoli::cmdOK_Click);
    connect(cmdSubCorpo, &QPushButton::clicked, this, &frmCapitoli::cmdSubCorpo_Click);
    connect(cmdSomma_, &QPushButton::clicked, this, &frmCapitoli::cmdSomma_Click);
    connect(cmdAnnulla_, &QPushButton::clicked, this, &frmCapitoli::cmdAnnulla_Click);
    connect(command1_, &QPushButton::clicked, this, &frmCapitoli::Command1_Click);

    // The sums bar.
    picture1_ = new QWidget(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    auto* fs = new QHBoxLayout(picture1_);
    fs->setContentsMargins(4, 2, 4, 2);
    label1_ = new QLabel(picture1_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(QStringLiteral("9.999.999.999,00"), picture1_);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label2_->setMinimumWidth(TwipsInPixel(2200));
    label2_->setStyleSheet(QStringLiteral("background-color: %1; color: %2; font-weight: bold; padding: 2px;")
                               .arg(ColoreQB(1).name(), ColoreQB(14).name()));
    command2_ = PulsanteSenzaFuoco(picture1_, QStringLiteral("Command2"), QStringLiteral("&Esce"));
    fs->addWidget(label1_);
    fs->addWidget(label2_, 0, Qt::AlignTop);
    fs->addStretch(1);
    fs->addWidget(command2_);
    connect(command2_, &QPushButton::clicked, this, &frmCapitoli::Command2_Click);
    picture1_->hide();
    radice->addWidget(picture1_);

    // Both grids have the same columns and a heading in row 0, so table rows start at 1. The
    // second grid and the bar above start hidden and belong to the sums view.
    fGrid1_ = new GrigliaFlex(2, Numero, 1, 0, this);
    fGrid1_->setObjectName(QStringLiteral("FGrid1"));
    fGrid1_->SetFocusRect(0);
    fGrid1_->SetHighLight(0);
    // The edit box shows the current cell: the grid paints no selection of its own.
    fGrid1_->setSelectionMode(QAbstractItemView::NoSelection);
    fGrid1_->clearSelection();
    fGrid2_ = new GrigliaFlex(2, Numero, 1, 0, this);
    fGrid2_->setObjectName(QStringLiteral("FGrid2"));
    fGrid2_->SetFocusRect(0);
    fGrid2_->SetHighLight(0);
    fGrid2_->setSelectionMode(QAbstractItemView::NoSelection);
    fGrid2_->clearSelection();
    fGrid2_->hide();
    radice->addWidget(fGrid1_, 1);
    radice->addWidget(fGrid2_, 1);

    txtEdit_ = new CasellaTesto(QStringLiteral("«»"), this);
    txtEdit_->setObjectName(QStringLiteral("txtEdit"));
    txtEdit_->hide();
    // The filter sees the box's events before the box does, which eventFilter needs for F1 and for
    // the right button.
    txtEdit_->installEventFilter(this);
    connect(txtEdit_, &QLineEdit::textEdited, this, &frmCapitoli::txtEdit_Change);
    // MostraCasella works from the position held in tabella_, so the grid's position is copied
    // there first.
    CollegaEditorGriglia(fGrid1_, txtEdit_, [this] {
        tabella_.riga = fGrid1_->Row();
        tabella_.colonna = fGrid1_->Col();
        MostraCasella();
    });

    connect(fGrid1_, &GrigliaFlex::MouseDown, this, [this](Qt::MouseButton pulsante, Qt::KeyboardModifiers, QPoint) {
        if (pulsante == Qt::LeftButton)
            FGrid1_Click(fGrid1_->Row(), fGrid1_->Col());
    });
    // A double click anywhere on the table acts as O.K., with the same structure check and
    // confirmation.
    connect(fGrid1_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { cmdOK_Click(); });
    connect(fGrid1_, &GrigliaFlex::Scroll, this, [this] { RiposizionaEditor(*fGrid1_, txtEdit_); });

    mnuSelect_ = new QMenu(QStringLiteral("Selezioni"), this);
    mnuSelect_->setObjectName(QStringLiteral("mnuSelect"));
    QAction* selT = mnuSelect_->addAction(QStringLiteral("Seleziona Tutto"));
    selT->setObjectName(QStringLiteral("mnuSelT"));
    QAction* deselT = mnuSelect_->addAction(QStringLiteral("Deseleziona tutto"));
    deselT->setObjectName(QStringLiteral("mnuDeselT"));
    QAction* inverte = mnuSelect_->addAction(QStringLiteral("Inverte Seleziona"));
    inverte->setObjectName(QStringLiteral("mnuInverte"));
    connect(selT, &QAction::triggered, this, &frmCapitoli::mnuSelT_Click);
    connect(deselT, &QAction::triggered, this, &frmCapitoli::mnuDeselT_Click);
    connect(inverte, &QAction::triggered, this, &frmCapitoli::mnuInverte_Click);
    CollegaSomme();
}

// Starts from a fresh table, so the same window can be loaded more than once: chapters taken from
// other bills and the confirmed state of an earlier load are dropped. It ends either with the box
// on a cell or in the sums view.
void frmCapitoli::Carica(const DatiTabellaCapitoli& dati, const CollegamentiCapitoli& collegamenti)
{
    collegamenti_ = collegamenti;
    presi_.clear();
    confermato_ = false;
    tabella_ = TabellaCapitoli();
    // With the paint memory empty, Ridisegna paints each row anew, even one whose text equals what
    // an earlier load left there.
    disegnate_.clear();
    nascosteDisegnate_.clear();
    tabella_.Riempie(dati);
    tabella_.Decodifica();
    setWindowTitle(MessaggiCapitoli::DidascaliaFinestra + collegamenti.percorso);
    cornice_->setVisible(tabella_.sal);
    legenda_->setVisible(!tabella_.sal);
    // Without chapters the closing row becomes current, and MostraCasella keeps the box hidden
    // there.
    if (tabella_.ContaCapitoliConSpeciale() == 0)
        tabella_.riga = tabella_.Chiusura();
    ImpostaColonne();
    Ridisegna();
    AggiornaPulsanti();
    // A table opened for its sums alone goes straight to that view, so the edit box is not opened.
    if (tabella_.soloSomme) {
        tabella_.riga = 3;
        cmdSomma_Click();
    } else {
        MostraCasella();
    }
}

void frmCapitoli::ImpostaColonne()
{
    // Both grids get the same widths, except that the code column is narrower in the sums grid of
    // a statement. A statement has no use for the lump-sum marks, so their column gets width 0 and
    // keeps its index.
    for (GrigliaFlex* g : {fGrid1_, fGrid2_}) {
        g->SetColWidth(Sorgente, TwipsInPixel(300));
        g->SetColWidth(Importo, TwipsInPixel(1600));
        g->SetColWidth(Selezione, TwipsInPixel(300));
        g->SetColWidth(Marcatore, tabella_.sal ? 0 : TwipsInPixel(300));
        g->SetColWidth(Gruppo, TwipsInPixel(330));
        g->SetColWidth(Sottogruppo, TwipsInPixel(330));
        g->SetColWidth(Capitolo, TwipsInPixel(330));
        g->SetColWidth(Codice, g == fGrid2_ && tabella_.sal ? TwipsInPixel(500) : TwipsInPixel(1350));
        g->horizontalHeader()->setStretchLastSection(true);
    }
}

// Brings the grid in line with tabella_. It compares each row with the copy kept when it was last
// painted, paints those that differ, then moves the cursor to the table's current cell and
// refreshes the buttons.
void frmCapitoli::Ridisegna()
{
    const TabellaCapitoli& t = tabella_;
    // The previous value of the shared flag is put back at the end, so a redraw inside a wider
    // update does not lower the flag too early.
    const bool aggiorna = AggiornamentoGriglia;
    AggiornamentoGriglia = true;
    fGrid1_->SetRedraw(false);
    if (fGrid1_->Rows() != t.Righe()) {
        fGrid1_->SetRows(t.Righe());
        // The reserved rows and the closing row stand elsewhere now: painted again.
        disegnate_ = disegnate_.mid(0, std::max(t.PrimaRiservata() - 1, 0));
        // Both memories are cut to the same length. With the first reserved row at 8, entries 0 to
        // 6 survive and rows from 7 on are painted again. The floor at 0 matters because mid takes
        // a length of -1 as "up to the end" and would keep them all.
        nascosteDisegnate_ = nascosteDisegnate_.mid(0, disegnate_.size());
    }
    for (int c = 0; c < Numero; ++c)
        fGrid1_->SetTextMatrix(0, c, t.Cella(0, c));
    // Only the rows that changed since they were painted: a move repaints two rows and sums.
    disegnate_.resize(t.Righe());
    nascosteDisegnate_.resize(t.Righe());
    for (int r = 1; r < t.Righe(); ++r) {
        // Entries added by resize are empty and count as not painted yet, whatever the table holds
        // for that row.
        if (disegnate_.at(r) == t.Riga(r) && nascosteDisegnate_.at(r) == t.Nascosta(r) && !disegnate_.at(r).isEmpty())
            continue;
        DipingeRiga(r);
        disegnate_[r] = t.Riga(r);
        nascosteDisegnate_[r] = t.Nascosta(r);
    }
    // The clamp keeps the cursor off the heading; it needs at least one row below it.
    fGrid1_->SetRow(std::clamp(t.riga, 1, t.Righe() - 1));
    fGrid1_->SetCol(t.colonna);
    fGrid1_->SetRedraw(true);
    AggiornamentoGriglia = aggiorna;
    // The grid scrolls only when the current row is out of view, so a redraw does not make the
    // table jump.
    if (!fGrid1_->RowIsVisible(fGrid1_->Row()) && fGrid1_->isVisible()) {
        int riga = fGrid1_->Row(), margine = -1;
        SelezionaRiga(*fGrid1_, riga, margine);
    }
    AggiornaPulsanti();
}

// ColoraRiga only adds colours, so colours and bold are cleared here first. Otherwise a row that
// held a group before a move would keep the group's band under a chapter.
void frmCapitoli::DipingeRiga(int r)
{
    const TabellaCapitoli& t = tabella_;
    for (int c = 0; c < Numero; ++c) {
        fGrid1_->SetTextMatrix(r, c, t.Cella(r, c));
        fGrid1_->SetCellBackColor(r, c, QColor());
        fGrid1_->SetCellForeColor(r, c, QColor());
        fGrid1_->SetCellFontBold(r, c, false);
    }
    // A hidden row keeps its place with height 0, so grid and table indexes stay equal.
    fGrid1_->SetRowHeight(r, t.Nascosta(r) ? 0 : fGrid1_->fontMetrics().height() + 4);
    ColoraRiga(r, 0);
}

// Recolours the current grid row; a j other than 0 leaves the bands of groups and subgroups alone.
void frmCapitoli::ColoreCella(int j)
{
    ColoraRiga(fGrid1_->Row(), j);
}

// Colours a row by its kind. With j at 0 groups, reserved rows and subgroups get their band; the
// selection and marker cells are coloured for any j.
void frmCapitoli::ColoraRiga(int r, int j)
{
    const TipoRigaCapitoli tipo = tabella_.Tipo(r);
    auto colora = [&](int c, const QColor& sfondo, const QColor& testo) {
        fGrid1_->SetCellBackColor(r, c, sfondo);
        fGrid1_->SetCellForeColor(r, c, testo);
        fGrid1_->SetCellFontBold(r, c, true);
    };
    if (j == 0 && (tipo == TipoRigaCapitoli::Gruppo || tipo == TipoRigaCapitoli::Riservata)) {
        // The band relies on the column order from Importo to Codice, so a column added between
        // them would be coloured too. A reserved row leaves out the selection cell, which gets its
        // own colour below like that of a chapter.
        for (int c = Importo; c <= Codice; ++c) {
            if (c != Selezione || tipo != TipoRigaCapitoli::Riservata)
                colora(c, ColoreQB(12), ColoreQB(14));
        }
        fGrid1_->SetCellFontBold(r, Titolo, true);
    } else if (j == 0 && tipo == TipoRigaCapitoli::Sottogruppo) {
        for (int c = Importo; c <= Codice; ++c)
            colora(c, ColoreQB(11), ColoreQB(0));
    }
    if (tipo == TipoRigaCapitoli::Capitolo || tipo == TipoRigaCapitoli::Riservata)
        colora(Selezione, ColoreQB(9), ColoreQB(14));
    // The closing row only has its amount in bold and returns before the marker cell is coloured.
    if (tipo == TipoRigaCapitoli::Chiusura) {
        fGrid1_->SetCellFontBold(r, Importo, true);
        return;
    }
    colora(Marcatore, ColoreQB(14), ColoreQB(0));
}

void frmCapitoli::AggiornaPulsanti()
{
    // While the sums are shown the table is out of sight: nothing edits it.
    const bool modifica = !SommeMostrate();
    for (QPushButton* p : {cmdAggiunge_[0], cmdAggiunge_[1], cmdAggiunge_[2], cmdElimina_[0], cmdElimina_[1],
                           cmdMove_[1], cmdMove_[2], cmdOK_, cmdSomma_, command1_})
        p->setEnabled(modifica);
    wlCheck1_->setChecked(tabella_.specialeMostrato);
    wlCheck1_->setEnabled(modifica);
    // The two buttons follow specialeMostrato in opposite ways, so at most one of them is enabled.
    command3_[0]->setEnabled(modifica && !tabella_.specialeMostrato);
    command3_[1]->setEnabled(modifica && tabella_.specialeMostrato);
}

// Showing the grid redraws it because the table may have changed in the meantime. MostraCasella
// comes last and has the final word on whether the box stays visible.
void frmCapitoli::VisualizzaGriglia(bool mostra)
{
    fGrid1_->setVisible(mostra);
    txtEdit_->setVisible(mostra);
    if (mostra) {
        Ridisegna();
        MostraCasella();
    }
}

// Opens the edit box on the table's current cell. The position is corrected first and written back
// to tabella_, because txtEdit_Change uses that position to decide which cell the typing goes to.
void frmCapitoli::MostraCasella()
{
    if (SommeMostrate())
        return;
    TabellaCapitoli& t = tabella_;
    int r = std::clamp(t.riga, 1, t.Chiusura());
    bool nascondi = false;
    if (r >= t.PrimaRiservata() && r < t.Chiusura() && t.specialeMostrato) {
        // While the special chapter is shown, any of its reserved rows leads to the title of the
        // first one. With reserved rows 8 to 10 and the closing row at 11, a click on row 10 puts
        // the box on row 8.
        r = t.PrimaRiservata();
        t.colonna = Titolo;
    } else if (t.ContaCapitoliConSpeciale() == 0 || (r < t.Chiusura() && t.Nascosta(r))) {
        // With no chapters, or on a hidden row, the closing row becomes current. The box is still
        // prepared on it and hidden at the end, so grid and table keep a valid position.
        r = t.Chiusura();
        nascondi = true;
    }
    t.riga = r;
    fGrid1_->SetRow(r);
    // Columns left of Codice are never edited, so the box starts at Codice at the earliest. The
    // registered rules may then move it on to the title, which is why the column is read back from
    // the grid after AvviaModifica.
    fGrid1_->SetCol(std::max<int>(t.colonna, Codice));
    int modo = 1;
    QString salta;
    AvviaModifica(modo, salta, *fGrid1_, txtEdit_, r, fGrid1_->Col());
    t.colonna = fGrid1_->Col();
    if (!fGrid1_->RowIsVisible(r) && fGrid1_->isVisible()) {
        int riga = r, margine = -1;
        SelezionaRiga(*fGrid1_, riga, margine);
    }
    MostraEditor(*fGrid1_, txtEdit_, false, isVisible());
    // The box shows the text without the row's indentation, and stands after it.
    const bool titolo = t.colonna == Titolo;
    // While the flag is up, txtEdit_Change ignores the box, so filling it is not taken for typing.
    // The length limit is set before the text because it depends on the column: a limit left from
    // a title would cut a longer code.
    EditorAttivo = true;
    txtEdit_->setMaxLength(titolo ? TabellaCapitoli::LunghezzaTitolo : 32767);
    txtEdit_->setText(TrimSpazi(t.Cella(r, t.colonna)));
    txtEdit_->setCursorPosition(0);
    EditorAttivo = false;
    QFont carattere = txtEdit_->font();
    carattere.setBold(titolo);
    txtEdit_->setFont(carattere);
    if (titolo) {
        // The indentation is measured as text and the box's left edge moves by that width, while
        // setLeft leaves the right edge in place. A box from 200 to 600 with an indent of 24 then
        // runs from 224 to 600. This has to follow MostraEditor, which places the box.
        QString rientro;
        if (t.Tipo(r) == TipoRigaCapitoli::Sottogruppo)
            rientro = TabellaCapitoli::RientroSottogruppo;
        else if (t.Tipo(r) == TipoRigaCapitoli::Capitolo)
            rientro = TabellaCapitoli::RientroCapitolo;
        const int spostamento = fontMetrics().horizontalAdvance(rientro);
        QRect g = txtEdit_->geometry();
        g.setLeft(g.left() + spostamento);
        txtEdit_->setGeometry(g);
    }
    // Hiding comes last, since MostraEditor above may have shown the box.
    if (nascondi)
        txtEdit_->hide();
}

// Each keystroke goes straight into the table, so there is no later step that commits the box. The
// grid then shows the cell as the table holds it, which for a title can include the indentation
// that the box leaves out.
void frmCapitoli::txtEdit_Change(const QString& testo)
{
    if (EditorAttivo || txtEdit_->isReadOnly())
        return;
    const int r = tabella_.riga, c = tabella_.colonna;
    tabella_.ScriveTesto(r, c, testo);
    fGrid1_->SetTextMatrix(r, c, tabella_.Cella(r, c));
}

// Gives the table its questions and warnings as callbacks, so it can ask without knowing the
// window. They capture this dialog and must not be kept beyond its life.
DomandeCapitoli frmCapitoli::Domande()
{
    DomandeCapitoli d;
    d.chiede = [this](const QString& testo) { return ChiedeConferma(this, testo, QString(), true); };
    d.avvisa = [this](const QString& testo) { Avvisa(this, testo); };
    return d;
}

// Common end of the structure edits. The grid is redrawn before the box is placed, because the box
// needs the final rows. After a refused edit the focus goes to the grid.
void frmCapitoli::DopoModifica(bool fatta)
{
    Ridisegna();
    MostraCasella();
    if (!fatta)
        fGrid1_->setFocus();
}

// ---- Clicks on the table.

void frmCapitoli::FGrid1_Click(int riga, int colonna)
{
    // Row 0 is the heading and is ignored, as are clicks while the sums are shown.
    if (SommeMostrate() || riga < 1 || riga >= tabella_.Righe())
        return;
    tabella_.riga = riga;
    tabella_.colonna = colonna;
    // A click has three outcomes: a marker on a structure row of an editable table is passed to
    // CliccaMarcatore, a column up to Selezione moves the selection, and any other cell only
    // receives the box.
    if (colonna == Marcatore && riga <= tabella_.UltimaStruttura() && !tabella_.soloLettura) {
        const bool fatta = tabella_.CliccaMarcatore(riga, Domande());
        // The clicked row is made current again after the call, whatever it did to the position,
        // and the column goes to the title because the box cannot stand on a marker.
        tabella_.riga = riga;
        tabella_.colonna = Titolo;
        if (fatta)
            Ridisegna();
    } else if (colonna <= Selezione) {
        tabella_.SpostaSelezione(riga);
        tabella_.colonna = Titolo;
        Ridisegna();
    }
    MostraCasella();
}

// ---- Structure edits.

void frmCapitoli::cmdAggiunge_Click(int indice)
{
    // The table edits at its own current row, so the grid's row is copied into it first; the
    // delete and move commands do the same.
    tabella_.riga = fGrid1_->Row();
    DopoModifica(tabella_.Inserisce(indice, Domande()));
}

void frmCapitoli::cmdElimina_Click(int indice)
{
    tabella_.riga = fGrid1_->Row();
    // Index 0 deletes the single row, index 1 the whole group or subgroup.
    DopoModifica(tabella_.Elimina(indice == 1, Domande()));
}

void frmCapitoli::cmdMove_Click(int indice)
{
    tabella_.riga = fGrid1_->Row();
    DopoModifica(tabella_.Sposta(indice, Domande()));
}

void frmCapitoli::Command3_Click(int indice)
{
    const bool fatta = indice == 0 ? tabella_.InserisceSpeciale(Domande()) : tabella_.RimuoveSpeciale(Domande());
    // A click has already flipped the check box. If the user then refuses the question, this sets
    // it back to what the table really shows.
    AggiornaPulsanti();
    DopoModifica(fatta);
}

// ---- Chapters of other bills.

void frmCapitoli::Command1_Click()
{
    if (tabella_.soloLettura) {
        Avvisa(this, MessaggiCapitoli::SoloLettura);
        return;
    }
    QString scelto;
    {
        // The chooser answers through the bill of reference of the slot: kept and given back.
        QString& riferimento = ComputiRiferimento(SlotCorrente, 1);
        // The inner block ends the guard's life as soon as the choice is made, before the file is
        // read; scelto is declared outside so that it survives.
        ConservaValore<QString> conserva(riferimento);
        riferimento.clear();
        if (collegamenti_.scegliComputo)
            scelto = collegamenti_.scegliComputo(this);
    }
    // An empty path covers both a cancelled choice and a window given no chooser.
    if (scelto.isEmpty()) {
        Avvisa(this, MessaggiCapitoli::NessunComputo);
        fGrid1_->setFocus();
        return;
    }
    ComputoDaFile computo;
    Messaggi messaggi;
    CursoreAttesa attesa;
    // The number passed is one past the entries already in presi_, 4 when 3 are held, so that the
    // chapters of a second bill follow on from those of the first.
    const bool letto =
        LeggeCapitoliComputo(scelto, collegamenti_.percorso, static_cast<int>(presi_.size()) + 1, computo, messaggi);
    // The wait cursor is ended before the messages, so that it does not stay over a box waiting
    // for an answer.
    attesa.Fine();
    MostraMessaggi(this, messaggi);
    if (!letto) {
        fGrid1_->setFocus();
        return;
    }
    // The lines of each chapter read are kept, whether or not the user goes on to choose it. A
    // cancelled choice removes nothing, so later numbers do not overlap, and cmdOK_Click hands
    // over the whole list.
    for (const CapitoloDaFile& c : computo.capitoli)
        presi_ << c.righi;
    ContestoScelta contesto;
    contesto.sal = tabella_.sal;
    contesto.stessoLavoro = EstraeCartella(scelto).toLower() == EstraeCartella(collegamenti_.percorso).toLower();
    // Looks for safety costs and lump-sum works already taken from another bill, so the chooser
    // can take account of them.
    for (int r = 1; r < tabella_.Chiusura(); ++r) {
        const QString titolo = TrimSpazi(tabella_.Cella(r, Titolo)).toUpper();
        // Source numbers up to capitoliComputo belong to the bill itself. If that is 12, a row
        // with 12 is skipped and one with 13 is examined.
        if (ValIntero(tabella_.Cella(r, Sorgente)) <= tabella_.capitoliComputo)
            continue;
        contesto.sicurezzaPresa = contesto.sicurezzaPresa || titolo == Parola::OneriSicurezza;
        contesto.corpiPresi = contesto.corpiPresi || titolo == Parola::LavoriACorpo;
    }
    frmDaFile scelta(this);
    scelta.Carica(computo, contesto);
    // Only an accepted choice adds chapters, but the grid and the box are shown again in either
    // case.
    if (EseguiDialogo(scelta) == QDialog::Accepted)
        AccodaCapitoliScelti(tabella_, scelta.Computo(), tabella_.capitoliComputo, Domande());
    VisualizzaGriglia(true);
}

// ---- Confirmation.

void frmCapitoli::cmdOK_Click()
{
    // The checks run from the cheapest to the final one: structure, confirmation, delivery. Any
    // that fails returns with the dialog open and the table as it was, so the user can correct it
    // and try again.
    if (SommeMostrate())
        return;
    const QString errore = tabella_.VerificaStrutturaCapitoli();
    if (!errore.isEmpty()) {
        Avvisa(this, errore);
        fGrid1_->setFocus();
        return;
    }
    // The question comes only if the special chapter was there at opening and has been removed
    // since; one added and removed in the same session asks nothing.
    const bool senzaCorpi = tabella_.specialeAllApertura && !tabella_.specialeMostrato;
    if (senzaCorpi && !ChiedeConferma(this, MessaggiCapitoli::EliminaCapitoloCorpi, QString(), false))
        return;
    Messaggi messaggi;
    // If no consegna was supplied, the && stops before the call and the dialog stays open as after
    // a failed delivery.
    const bool applicata = collegamenti_.consegna
        && collegamenti_.consegna(tabella_.ComponeTitoliCapitoli(), presi_, messaggi);
    MostraMessaggi(this, messaggi);
    if (!applicata)
        return;
    // The archive of the lump-sum parts goes only once the bill no longer holds their chapter.
    if (senzaCorpi)
        EliminaArchivioCorpi();
    // Set only after a successful delivery and before accept, so it is already true when the
    // dialog closes.
    confermato_ = true;
    accept();
}

void frmCapitoli::EliminaArchivioCorpi()
{
    const QString nome = collegamenti_.riferimento;
    // The name becomes part of the path of a file to delete, so one that NomeSicuro refuses ends
    // the method with nothing removed.
    if (!NomeSicuro(nome))
        return;
    const QString archivio = PercorsoArchivioCorpi(UnisciPercorso(EstraeCartella(collegamenti_.percorso), nome));
    // A missing archive is no error. A failed removal is reported, but O.K. still goes through
    // because the bill has already been delivered.
    if (QFile::exists(archivio) && !QFile::remove(archivio))
        Avvisa(this, QStringLiteral("Impossibile eliminare il file ") + archivio + QStringLiteral("."));
}

void frmCapitoli::cmdAnnulla_Click()
{
    // Edits stay in tabella_ and presi_ until cmdOK_Click hands them over, so cancelling has
    // nothing to undo.
    reject();
}

void frmCapitoli::cmdHelp_Click()
{
    ImpostaHelp(MessaggiCapitoli::Aiuto, frmSoloHelp::OkStampa, 0, 0, QString(), false, 0, this);
    MostraCasella();
}

void frmCapitoli::cmdSubCorpo_Click()
{
    MostraGuida(MessaggiCapitoli::ArgomentoGuida, this);
}

// ---- Window events.

void frmCapitoli::showEvent(QShowEvent* evento)
{
    // Size and tab order are set on the first show only, so later shows keep the size the user
    // gave the window.
    if (!attivata_) {
        attivata_ = true;
        const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        // setGeometry does not count the window frame, so 30 pixels are left at the top for the
        // title bar.
        setGeometry(area.adjusted(0, 30, 0, 0));
        // The two grids and the box get their focus back right after this call; in the opposite
        // order they would lose it again.
        DisattivaTabStop(this);
        fGrid1_->setFocusPolicy(Qt::StrongFocus);
        fGrid2_->setFocusPolicy(Qt::StrongFocus);
        txtEdit_->setFocusPolicy(Qt::StrongFocus);
    }
    QDialog::showEvent(evento);
    // Carica may have run while the window was still hidden, and MostraCasella passes the window's
    // visibility to the box, so the box is placed again now.
    if (!SommeMostrate())
        MostraCasella();
}

void frmCapitoli::keyPressEvent(QKeyEvent* evento)
{
    // Serves F1 when the focus is outside the edit box; inside it, eventFilter takes the key
    // first.
    if (evento->key() == Qt::Key_F1) {
        cmdSubCorpo_Click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool frmCapitoli::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == txtEdit_ && evento->type() == QEvent::MouseButtonPress && txtEdit_->isReadOnly()
        && static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton) {
        // A locked box offers its whole text to copy.
        txtEdit_->selectAll();
        // Only the press is swallowed, so the box does not move its cursor and lose the selection
        // just made.
        return true;
    }
    if (oggetto == txtEdit_ && evento->type() == QEvent::KeyPress) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        if (tasto->key() == Qt::Key_F1) {
            cmdSubCorpo_Click();
            return true;
        }
    }
    // Events of the sums grid go to the sums view first; those it does not take continue to the
    // base class.
    if (oggetto == fGrid2_ && FiltroSomme(oggetto, evento))
        return true;
    return QDialog::eventFilter(oggetto, evento);
}
