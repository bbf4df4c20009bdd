/*
 * Edits the rows of a grouping (mark, description, amount, incidence) in a grid with a typing box
 * laid over the current cell. The window works on griglia_, loaded from the caller's container by
 * AvviaCrono1, and typing updates griglia_ and the grid together, while changes to whole rows go
 * to griglia_ first and are then drawn by Ridisegna. cmdOK_Click puts the rows back into the
 * container and has it written to file. The global ModoScambio selects the purpose, which decides
 * the columns and buttons offered and whether a dialog is opened at all. AvviaCrono1 must
 * therefore run after the mode is set, and the dialog is executed only when it returns true.
 */
#include "chapters/finestre/frmCrono1.h"

#include "chapters/ListaRaggruppamento.h"
#include "chapters/ScambioParcella.h"
#include "chapters/finestre/GrigliaRighiCrono.h"
#include "chapters/finestre/PulsantiRighiCrono.h"
#include "chapters/finestre/frmAssociazioni.h"
#include "chapters/finestre/frmCrono2.h"
#include "core/Grafica.h"
#include "core/Importi.h"
#include "core/ModificaGriglia.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "core/finestre/BarraPulsanti.h"
#include "core/finestre/ComandoCalcolatrice.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmHelpRTF.h"
#include "core/finestre/frmSoloHelp.h"
#include "documents/DatiLavoro.h"
#include "documents/finestre/frmOpzioniStampe.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Serves both as the window's object name and as the key of the editing rules registered in the
// constructor, so the two cannot drift apart.
const QLatin1String NomeEditoreGruppi("frmCrono1");

// Which cells of a row may be typed: the description; with no bill the amount too; in "_Sic"
// the incidence; nothing in "_Pcl" and "_Ctg" and on the reserved rows.
void RegoleEditoreGruppi(ContestoModifica& c)
{
    // The rules are a plain function tied to no window, so the editor is found again from the
    // grid's own window. With another kind of grid or window the context is left untouched.
    auto* g = dynamic_cast<GrigliaFlex*>(&c.griglia);
    auto* f = g ? qobject_cast<frmCrono1*>(g->window()) : nullptr;
    if (!f)
        return;
    const GrigliaCategorie& m = f->Categorie();
    const QString scopo = m.Scopo();
    c.prima = ColonnaCategoria::Descrizione;
    c.ultima = ColonnaCategoria::Descrizione;
    c.salta.clear();
    if (scopo == Modo::Sic) {
        c.ultima = ColonnaCategoria::Dati;
        // Column numbers between commas. Column 2 is the amount, as the headings in Ridisegna
        // show, so in this purpose only the description (1) and the incidence (3) remain in the
        // range.
        c.salta = QStringLiteral(",2,");
    } else if (!f->Computo().Aperto()) {
        c.ultima = ColonnaCategoria::Importo;
    }
    // Tested last so that it holds over whichever range was chosen above: a reserved row stays
    // closed even when amounts may be typed.
    if (scopo == Modo::Pcl || scopo == Modo::Ctg || !m.RigaCategoria(c.riga))
        c.modo = 0;
}

QLabel* EtichettaEditore(QWidget* genitore, const QString& nome, const QString& testo = QString())
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(nome);
    return l;
}

} // namespace

// The container is kept by address and not copied, so it must outlive the window; cmdOK_Click
// writes into it.
frmCrono1::frmCrono1(GrigliaRaggruppamento& contenitore, const ComputoGruppi& computo, const QString& percorso,
                     CollegamentiEditoreGruppi collegamenti, QWidget* genitore)
    : QDialog(genitore)
    , contenitore_(&contenitore)
    , computo_(computo)
    , percorso_(percorso)
    , collegamenti_(std::move(collegamenti))
{
    setObjectName(NomeEditoreGruppi);
    // A link given by the caller wins; the shared one only fills the gap. If both are empty,
    // AvviaCrono1 greys the button that needs it.
    if (!collegamenti_.Incidenze)
        collegamenti_.Incidenze = CollegatiEditoreGruppi().Incidenze;
    RegistraRegoleModifica(NomeEditoreGruppi, RegoleModifica{RegoleEditoreGruppi, {}});
    CreaControlli();
}

frmCrono1::~frmCrono1() = default;

void frmCrono1::CreaControlli()
{
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(4, 4, 4, 4);
    radice->setSpacing(4);

    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    barra->addWidget(PulsanteSenzaFuoco(this, QStringLiteral("cmdOK(0)"), QStringLiteral("Chiude")));
    radice->addLayout(barra);
    CostruisceBarraPulsanti(this, QStringLiteral("?"), 400, [this](int i) { cmdOK_Click(i); });

    auto* centro = new QHBoxLayout;
    auto* sinistra = new QVBoxLayout;
    RegoleRighiCrono regole;
    regole.colonnaSegno = ColonnaCategoria::Marca;
    regole.colonnaTesto = ColonnaCategoria::Descrizione;
    // The answer comes from griglia_, which knows the reserved rows, and not from what the grid
    // displays.
    regole.segnabile = [this](int r) { return griglia_.RigaCategoria(r); };
    // The amount counts here only with no bill open, the same condition under which
    // RegoleEditoreGruppi lets it be typed.
    regole.selezionaTutto = [this](int c) {
        return c == ColonnaCategoria::Dati || (c == ColonnaCategoria::Importo && !computo_.Aperto());
    };
    // The general categories are only looked at.
    regole.modificabile = [this] { return griglia_.Scopo() != Modo::Ctg; };
    // A mark is first set in the grid; this copies it into griglia_, which the row commands read.
    regole.segnato = [this] { MarcaDallaGriglia(); };
    // The rules are moved away and must not be used below this line. Their functions capture this
    // window, so they are valid only as long as it lives.
    righi_ = new GrigliaRighiCrono(this, 3, ColonnaCategoria::Colonne, 2, std::move(regole));
    FGrid1 = righi_->Griglia();
    txtEdit = righi_->Casella();
    sinistra->addWidget(FGrid1, 1);
    // textEdited is emitted for the user's typing and not for setText, so TestoModificato can
    // rewrite the box without calling itself again.
    connect(txtEdit, &QLineEdit::textEdited, this, &frmCrono1::TestoModificato);

    auto* totali = new QGridLayout;
    const QString etichette[2] = {QStringLiteral("Lavori a Misura"), QStringLiteral("Lavori a Corpo")};
    // Caption and amount take grid columns 2i and 2i+1, that is 0 and 1, then 2 and 3. Column 4
    // stretches and pushes the overall total into columns 5 and 6.
    for (int i = 0; i < 2; ++i) {
        lbTotProgEtichetta[i] = EtichettaEditore(this, QStringLiteral("Label5(%1)").arg(i), etichette[i]);
        lbTotProg[i] = EtichettaEditore(this, QStringLiteral("lbTotProg(%1)").arg(i));
        lbTotProg[i]->setFrameShape(QFrame::Panel);
        lbTotProg[i]->setFrameShadow(QFrame::Sunken);
        lbTotProg[i]->setMinimumWidth(TwipsInPixel(1700));
        lbTotProg[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totali->addWidget(lbTotProgEtichetta[i], 0, 2 * i);
        totali->addWidget(lbTotProg[i], 0, 2 * i + 1);
    }
    lbTotEtichetta = EtichettaEditore(this, QStringLiteral("Label1"), QStringLiteral("Totale Raggruppamenti"));
    lbTot = EtichettaEditore(this, QStringLiteral("lbTot"));
    lbTot->setMinimumWidth(TwipsInPixel(1700));
    lbTot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbTot->setStyleSheet(
        QStringLiteral("QLabel { background: %1; font-weight: bold; padding: 2px 4px; }").arg(ColoreQB(14).name()));
    totali->setColumnStretch(4, 1);
    totali->addWidget(lbTotEtichetta, 0, 5);
    totali->addWidget(lbTot, 0, 6);
    sinistra->addLayout(totali);
    Label4 = EtichettaEditore(this, QStringLiteral("Label4"),
                              QStringLiteral("I righi selezionati sono contrassegnati dalla \"X\" nelle celle in "
                                             "giallo\r\nPer Selezionare o Deselezionare fare Clic nella colonna "
                                             "gialla\r\nE' accettato anche il trascinamento del mouse."));
    Label4->setWordWrap(true);
    sinistra->addWidget(Label4);
    centro->addLayout(sinistra, 1);

    auto* destra = new QVBoxLayout;
    const QString righe[4] = {QStringLiteral("&Aggiunge Rigo"), QStringLiteral("&Elimina Rigo Corrente"),
                              QStringLiteral("Elimina Righi con \"&X\""),
                              QStringLiteral("Copia da Archivio\ne/o \nEdita Archivio ")};
    AggiungePulsantiRighi(
        this, destra, righe, cmdAggiunge, cmdSuGiu, [this](int i) { cmdAggiunge_Click(i); },
        [this](int i) { cmdSuGiu_Click(i); });
    destra->addSpacing(12);
    cmdDaComputo =
        PulsanteSenzaFuoco(this, QStringLiteral("cmdDaComputo"), QStringLiteral("Carica Importi da Computo"));
    cmdDaCapitoli = PulsanteSenzaFuoco(this, QStringLiteral("cmdDaCapitoli"),
                                       QStringLiteral("Considera come categorie gli stessi Capitoli"));
    cmdSvuota = PulsanteSenzaFuoco(this, QStringLiteral("cmdSvuota"), QStringLiteral("ELIMINA\nQuesto File\ned ESCE"));
    cmdSvuota->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: bold; }").arg(ColoreQB(12).name()));
    for (QPushButton* p : {cmdDaComputo, cmdDaCapitoli, cmdSvuota})
        destra->addWidget(p);
    connect(cmdDaComputo, &QPushButton::clicked, this, &frmCrono1::cmdDaComputo_Click);
    connect(cmdDaCapitoli, &QPushButton::clicked, this, &frmCrono1::cmdDaCapitoli_Click);
    connect(cmdSvuota, &QPushButton::clicked, this, &frmCrono1::cmdSvuota_Click);
    destra->addStretch(1);
    const QString aiuti[3] = {QStringLiteral("Stampa Lista Categorie\ncon le Voci di Computo\nAssociate"), QString(),
                              QStringLiteral("Visualizza la lista integrale delle Categorie Generali")};
    for (int i = 0; i < 3; ++i) {
        cmdHelp[i] = PulsanteSenzaFuoco(this, QStringLiteral("cmdHelp(%1)").arg(i), aiuti[i]);
        destra->addWidget(cmdHelp[i]);
        connect(cmdHelp[i], &QPushButton::clicked, this, [this, i] { cmdHelp_Click(i); });
    }
    // Button 1 was created without a caption, so the icon and the tooltip are what tells the user
    // its use.
    cmdHelp[1]->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    cmdHelp[1]->setToolTip(QStringLiteral("Calcolatrice"));
    centro->addLayout(destra);
    radice->addLayout(centro, 1);
    resize(TwipsInPixel(11400), TwipsInPixel(7800));
}

// ---------------------------------------------------------------------------------------------
// Loading and drawing

bool frmCrono1::AvviaCrono1()
{
    // Returns true when the caller has to execute the dialog, false when the work of this mode was
    // already done here. The mode is copied because ModoScambio may change further down, while the
    // tests on modo must keep to the value found at the start.
    const QString modo = ModoScambio;
    griglia_.modo = modo;
    griglia_.Carica(*contenitore_);
    const QString scopo = griglia_.Scopo();
    setWindowTitle(DidascaliaEditoreGruppi(modo));

    // Loading amounts, taking chapters as categories and the two works totals all draw on the
    // bill, so they are hidden when none is open.
    const bool aperto = computo_.Aperto();
    cmdDaComputo->setVisible(aperto);
    cmdDaCapitoli->setVisible(aperto);
    cmdHelp[0]->setVisible(aperto);
    cmdHelp[2]->setVisible(scopo == Modo::Ctg);
    if (scopo == Modo::Sic)
        cmdHelp[0]->setText(QStringLiteral("GESTIONE INCIDENZE\ne / o\nSTAMPA DOCUMENTO"));
    // The incidences window belongs to another part of the program: greyed while not wired.
    cmdHelp[0]->setEnabled(scopo != Modo::Sic || bool(collegamenti_.Incidenze));
    // In "_Pcl" the set of rows is fixed: adding, deleting, moving and emptying are not offered.
    const bool righe = scopo != Modo::Pcl;
    for (QPushButton* p : cmdAggiunge)
        p->setVisible(righe);
    for (QPushButton* p : cmdSuGiu)
        p->setVisible(righe);
    cmdSvuota->setVisible(righe);
    cmdHelp[1]->setEnabled(true);
    Label4->setVisible(scopo != Modo::Ctg);
    for (int i = 0; i < 2; ++i) {
        lbTotProg[i]->setVisible(aperto);
        lbTotProgEtichetta[i]->setVisible(aperto);
    }
    if (aperto) {
        lbTotProg[0]->setText(
            QLatin1Char(' ')
            + Formatta(computo_.lavoriMisura, QString(), computo_.valuta.valutaLavoro, computo_.valuta.decimali));
        lbTotProg[1]->setText(
            QLatin1Char(' ')
            + Formatta(computo_.lavoriCorpo, QString(), computo_.valuta.valutaLavoro, computo_.valuta.decimali));
    }
    if (scopo == Modo::Ctg) {
        FGrid1->SetFocusRect(2);
        FGrid1->SetHighLight(1);
    }
    Ridisegna();
    // Set after the drawing, so the window starts with the buttons in the unchanged state.
    ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);

    // These modes never open the editor itself. Modo::Vsi goes to the assignment window; the
    // others switch to Modo::Vsi and print the list straight away. ModoScambio is still Modo::Vsi
    // on return.
    if (modo.startsWith(QLatin1String("_Vs"))) {
        if (modo != Modo::Vsi) {
            ModoScambio = Modo::Vsi;
            griglia_.modo = ModoScambio;
            StampaLista();
        } else {
            Assegnazione(false);
        }
        return false;
    }
    // The assignment comes first, since it supplies the amounts that ScriveParcella writes. The
    // mode is read again afterwards: if it was changed in the meantime, nothing is written.
    if (scopo == Modo::Pcl) {
        Assegnazione(false);
        if (ModoScambio == Modo::Pcl)
            ScriveParcella();
        return false;
    }
    DisattivaTabStop(this);
    // Row 2 is the first category row. The minimum keeps the choice inside a shorter grid: with a
    // heading and one row, Rows() is 2 and row 1 is taken.
    FGrid1->SetRow(std::min(2, FGrid1->Rows() - 1));
    if (scopo != Modo::Ctg)
        ModificaCella(2, ColonnaCategoria::Descrizione);
    return true;
}

// Rebuilds the whole grid from griglia_, so whatever exists only in the grid is lost: copy the
// marks back first. The typing box is hidden too, and a caller that wants to go on editing must
// call ModificaCella afterwards.
void frmCrono1::Ridisegna()
{
    const bool ridisegna = FGrid1->Redraw();
    FGrid1->SetRedraw(false);
    txtEdit->hide();
    // One row more than the holder has, for the headings in row 0. Grid row r is thus holder row
    // r: 7 rows give a grid of 8, numbered 0 to 7.
    FGrid1->SetRows(griglia_.Righe() + 1);
    const QString intestazioni[ColonnaCategoria::Colonne] = {QString(),
                                                             QStringLiteral("Descrizione dell'Attività"),
                                                             QStringLiteral("Importo"),
                                                             QStringLiteral("Incid.%"),
                                                             QString(),
                                                             QString()};
    for (int c = 0; c < ColonnaCategoria::Colonne; ++c)
        FGrid1->SetTextMatrix(0, c, intestazioni[c]);
    for (int r = 1; r <= griglia_.Righe(); ++r)
        RigaDallaGriglia(r);
    const QString scopo = griglia_.Scopo();
    const bool nascondePrima = scopo == Modo::Sic || scopo == Modo::Gpp || scopo == Modo::Ctg;
    // A height of 0 hides the reserved first row without removing it, so the row numbers stay
    // equal to those of griglia_.
    FGrid1->SetRowHeight(1, nascondePrima ? 0 : FGrid1->RowHeight(0));
    const int ultima = griglia_.Ultima();
    // When the grouping has a single row it is both first and last, and the height just given to
    // row 1 must not be overwritten.
    if (ultima > 1)
        FGrid1->SetRowHeight(ultima, scopo == Modo::Ctg ? 0 : FGrid1->RowHeight(0));
    // Gives back the state found on entry instead of switching drawing on, so a caller that had
    // suspended it keeps it suspended.
    FGrid1->SetRedraw(ridisegna);
    AdattaColonne();
    AggiornaTotale();
}

void frmCrono1::RigaDallaGriglia(int r)
{
    for (int c = 0; c < ColonnaCategoria::Colonne; ++c) {
        QString testo = griglia_.Cella(r, c);
        // Row 1 of "_Sic" keeps the incidences window's data: never shown.
        if (r == 1 && griglia_.Scopo() == Modo::Sic && c != ColonnaCategoria::Descrizione)
            testo.clear();
        FGrid1->SetTextMatrix(r, c, testo);
        // item() counts from the first cell after the heading row and column, hence the minus one:
        // grid cell (2, 2) is item (1, 1). The item may not exist, so it is tested before use.
        if (c == ColonnaCategoria::Importo || c == ColonnaCategoria::Dati)
            if (QTableWidgetItem* e = FGrid1->item(r - 1, c - 1))
                e->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    ColoraRiga(r);
}

// Row 1 and the last row are reserved and get their own colours. The ordinary colours are set
// again as well, because a row number may have belonged to a reserved row before rows were added
// or deleted.
void frmCrono1::ColoraRiga(int r)
{
    const bool riservata = r == griglia_.Ultima() || r == 1;
    for (int c = 1; c < ColonnaCategoria::Colonne; ++c) {
        FGrid1->SetCellBackColor(r, c, riservata ? ColoreQB(7) : FGrid1->BackColor());
        FGrid1->SetCellForeColor(r, c, riservata ? ColoreQB(8) : QColor(Qt::black));
    }
    // The mark column has the yellow mentioned in Label4 only on ordinary rows outside "_Ctg",
    // where marks can be set. Row 1 is left as it is.
    if (r != 1)
        FGrid1->SetCellBackColor(r, 0, griglia_.Scopo() == Modo::Ctg || riservata ? ColoreQB(7) : ColoreQB(14));
}

void frmCrono1::AdattaColonne()
{
    const QString scopo = griglia_.Scopo();
    FGrid1->SetColWidth(ColonnaCategoria::Marca, TwipsInPixel(scopo == Modo::Ctg ? 675 : 300));
    // The wider of a fixed minimum and a sample amount plus 10 pixels, so that large amounts still
    // fit with a bigger font.
    FGrid1->SetColWidth(ColonnaCategoria::Importo,
                        std::max(TwipsInPixel(1500), FGrid1->LarghezzaTesto(QStringLiteral("000.000.000,00")) + 10));
    // Width 0 hides a column while its data stay in griglia_; the incidences appear only in
    // "_Sic".
    FGrid1->SetColWidth(ColonnaCategoria::Dati, scopo == Modo::Sic ? TwipsInPixel(750) : 0);
    FGrid1->SetColWidth(ColonnaCategoria::Voci, 0);
    FGrid1->SetColWidth(ColonnaCategoria::Lavoratori, 0);
    righi_->AllargaTesto(50);
    // The box lies over a cell, so it has to be placed again once the widths have changed.
    if (txtEdit->isVisible())
        MostraCasella();
}

void frmCrono1::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    AdattaColonne();
}

void frmCrono1::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The box was laid before the window had its size: laid again on its cell.
    AdattaColonne();
    // Row 1 is reserved and "_Ctg" is only looked at: in neither case is the box opened.
    if (griglia_.Scopo() != Modo::Ctg && FGrid1->Row() >= 2)
        ModificaCella(FGrid1->Row(), FGrid1->Col());
}

void frmCrono1::AggiornaTotale()
{
    lbTot->setText(TestoTotale());
}

QString frmCrono1::TestoTotale() const
{
    return griglia_.TestoTotale(computo_.valuta);
}

// ---------------------------------------------------------------------------------------------
// Editing

void frmCrono1::ModificaCella(int riga, int colonna)
{
    righi_->ModificaCella(riga, colonna);
}

void frmCrono1::MostraCasella()
{
    righi_->MostraCasella();
}

// Takes each edit of the box into the current cell. Text is normalised according to the column,
// then stored in griglia_ and in the grid alike; leaving either out would make the display and the
// saved data differ.
void frmCrono1::TestoModificato(const QString& testo)
{
    if (EditorAttivo || txtEdit->isReadOnly())
        return;
    const int r = FGrid1->Row();
    const int c = FGrid1->Col();
    if (!griglia_.RigaCategoria(r))
        return;
    QString valore;
    if (c == ColonnaCategoria::Descrizione) {
        valore = GrigliaCategorie::TestoDescrizione(testo);
        // The box is rewritten only when cleaning changed the text, because setText moves the
        // cursor. The old position is restored, cut to the new length: cursor 8 in a text now 6
        // long goes to 6.
        if (valore != testo) {
            const int cursore = txtEdit->cursorPosition();
            txtEdit->setText(valore);
            txtEdit->setCursorPosition(std::min(cursore, int(valore.size())));
        }
    } else if (c == ColonnaCategoria::Importo) {
        // Here and for the incidence the box keeps what was typed; only the stored and displayed
        // cell receives the normalised value.
        valore = GrigliaCategorie::TestoImporto(testo, computo_.valuta);
    } else if (c == ColonnaCategoria::Dati) {
        valore = GrigliaCategorie::TestoIncidenza(testo);
    } else {
        return;
    }
    griglia_.ImpostaCella(r, c, valore);
    FGrid1->SetTextMatrix(r, c, valore);
    Modificato(false);
    if (c == ColonnaCategoria::Importo)
        AggiornaTotale();
}

void frmCrono1::Modificato(bool)
{
    // Changes made while caricando_ is set are not the user's and leave the button bar alone.
    if (!caricando_)
        ImpostaBarraPulsanti(this, BarraPulsanti::Modificato);
}

// Copies the marks of rows 2 up to the one before the last: with the last row at 7, rows 2 to 6.
// Anything other than "X" becomes an empty mark. To be called before any command that reads marks
// from griglia_ or redraws from it.
void frmCrono1::MarcaDallaGriglia()
{
    for (int r = 2; r < griglia_.Ultima(); ++r)
        griglia_.ImpostaCella(r, ColonnaCategoria::Marca,
                              FGrid1->TextMatrix(r, ColonnaCategoria::Marca) == QLatin1String("X") ? QStringLiteral("X")
                                                                                                   : QString());
}

// ---------------------------------------------------------------------------------------------
// Commands

bool frmCrono1::cmdOK_Click(int indice)
{
    // 0 saves and closes, 2 saves and stays open, 1 cancels, 3 shows the help. False means only
    // that the file could not be written; a cancel the user takes back still returns true.
    switch (indice) {
    case 0:
    case 2: {
        // Must come before SalvaCrono, which is handed the container: otherwise the rows from
        // before the edits would be written. The container stays updated even if the writing then
        // fails.
        griglia_.Riporta(*contenitore_);
        Messaggi messaggi;
        // A local copy is passed, so percorso_ keeps the path the window was opened with.
        QString percorso = percorso_;
        const bool scritto = SalvaCrono(*contenitore_, ModoScambio, percorso, messaggi);
        // Shown before the outcome is tested, so that a failed save is explained too.
        MostraMessaggi(this, messaggi);
        if (!scritto)
            return false;
        if (indice == 2) {
            ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
            return true;
        }
        accept();
        return true;
    }
    case 1:
        // With ModoParcella no question is asked: the abandonment is recorded and the window
        // closes. Otherwise a refusal leaves the editor open with the focus back in the box.
        if (ModoParcella) {
            Messaggi messaggi;
            ScriveAbbandonoParcella(messaggi);
            MostraMessaggi(this, messaggi);
        } else if (!ChiedeConferma(this, MessaggiEditoreGruppi::ConfermaAnnulla)) {
            txtEdit->setFocus();
            return true;
        }
        reject();
        return true;
    case 3:
        ImpostaHelp(MessaggiEditoreGruppi::Aiuto, frmSoloHelp::OkStampa, 0, 0, QString(), true, 0, this);
        return true;
    default: return true;
    }
}

void frmCrono1::FineOperazioneRighe(int righePrima)
{
    Ridisegna();
    ImpostaBarraPulsanti(this, righePrima != griglia_.Righe() ? BarraPulsanti::Modificato : BarraPulsanti::Invariato);
}

void frmCrono1::cmdAggiunge_Click(int indice)
{
    // Counted before the operation, since FineOperazioneRighe compares it with the new count to
    // set the button bar.
    const int prima = griglia_.Righe();
    // Keeps the row between 2 and the last: with the last at 7, row 1 becomes 2 and row 9 becomes
    // 7. The inner maximum is needed because std::clamp requires an upper bound not below the
    // lower one.
    int corrente = std::clamp(FGrid1->Row(), 2, std::max(2, griglia_.Ultima()));
    switch (indice) {
    case 0:
        if (!griglia_.AggiungeRiga(corrente))
            return;
        FineOperazioneRighe(prima);
        ModificaCella(corrente, ColonnaCategoria::Descrizione);
        return;
    case 1:
        if (!griglia_.RigaCategoria(corrente))
            return;
        if (!ChiedeConferma(this, MessaggiEditoreGruppi::ConfermaEliminaRigo)) {
            txtEdit->setFocus();
            return;
        }
        griglia_.EliminaRiga(corrente);
        break;
    case 2:
        // The deletion works on the marks in griglia_, so those in the grid are brought over
        // first. A PrimaSegnata of 0 means that no row is marked.
        MarcaDallaGriglia();
        if (griglia_.PrimaSegnata() == 0) {
            MostraMessaggio(this, QMessageBox::Information, MessaggiEditoreGruppi::NessunaX);
            return;
        }
        if (!ChiedeConferma(this, MessaggiEditoreGruppi::ConfermaEliminaSegnati))
            return;
        griglia_.EliminaSegnate(1, griglia_.Ultima(), corrente);
        break;
    case 3: {
        frmCrono2 archivi(griglia_, this);
        archivi.Avvia();
        EseguiDialogo(archivi);
        break;
    }
    default: return;
    }
    FineOperazioneRighe(prima);
    // After deletions the current row may no longer exist: row 7 with the last now at 5 becomes 5.
    ModificaCella(std::min(corrente, griglia_.Ultima()), ColonnaCategoria::Descrizione);
}

void frmCrono1::cmdSuGiu_Click(int indice)
{
    // Ridisegna below refills the grid from griglia_, so the marks must be there before rows
    // change place.
    MarcaDallaGriglia();
    int r = FGrid1->Row();
    if (!griglia_.SpostaRiga(r, indice))
        return;
    Ridisegna();
    Modificato();
    ModificaCella(r, FGrid1->Col());
}

// Passes amounts from the bill to the categories, either at once with no window shown or through
// the modal window. That window saves by calling back cmdOK_Click(2), which leaves this editor
// open. Both ways end in a redraw, which also hides the typing box.
void frmCrono1::Assegnazione(bool automatico)
{
    frmAssociazioni finestra(
        griglia_, computo_, [this] { return cmdOK_Click(2); }, this);
    if (automatico) {
        finestra.AssegnaAutomaticamente();
    } else {
        finestra.Carica();
        EseguiDialogo(finestra);
    }
    Ridisegna();
}

void frmCrono1::cmdDaComputo_Click()
{
    // Up to three rows the message is shown and the assignment is not started; four are enough.
    if (griglia_.Righe() <= 3) {
        MostraMessaggio(this, QMessageBox::Information, MessaggiEditoreGruppi::AlmenoUnGruppo);
        return;
    }
    Assegnazione(false);
    ModificaCella(FGrid1->Row(), ColonnaCategoria::Descrizione);
}

void frmCrono1::cmdDaCapitoli_Click()
{
    if (!computo_.Aperto())
        return;
    // The order matters: the categories have to exist before amounts can be assigned to them.
    griglia_.CategoriePerCapitoli(computo_.testate);
    Ridisegna();
    Assegnazione(true);
    // Runs after Assegnazione has already redrawn, hence the second Ridisegna to show its result.
    griglia_.SegnaCorpiDOpera(computo_);
    Ridisegna();
    Modificato();
}

QString frmCrono1::PercorsoGruppo() const
{
    return percorso_.isEmpty() ? PercorsoRaggruppamento(ModoScambio) : percorso_;
}

void frmCrono1::cmdSvuota_Click()
{
    if (!ChiedeConferma(this, MessaggiEditoreGruppi::ConfermaSvuota))
        return;
    // The path may be derived from ModoScambio, so it is worked out before the mode is cleared
    // below.
    const QString file = PercorsoGruppo();
    // A file that does not exist is no error, there being nothing to remove. Only a failed removal
    // stops here, with the window open and the mode unchanged.
    if (!file.isEmpty() && QFile::exists(file) && !QFile::remove(file)) {
        SegnalaErrore(this, QStringLiteral("Impossibile eliminare il file %1.").arg(file));
        return;
    }
    // Cleared before the signal, so that a directly connected slot already finds the mode empty.
    // Closing with reject then avoids the save of cmdOK_Click, which would write the file again.
    ModoScambio.clear();
    emit FileEliminato();
    reject();
}

void frmCrono1::StampaLista()
{
    const QString scopo = griglia_.Scopo();
    {
        // Lives to the end of this inner block, which encloses the temporary change of mode and
        // the printing that depends on it.
        const ConservaModoScambio conserva;
        if (scopo == Modo::Gpp)
            ModoScambio = Modo::GppBarra;
        else if (scopo == Modo::Crn)
            ModoScambio = Modo::CrnBarra;
        DatiListaRaggruppamento dati;
        dati.modo = ModoScambio;
        // The holder is passed by address; it belongs to the window and outlives this call.
        dati.griglia = &griglia_;
        dati.contenitore = contenitore_;
        // The total is taken as displayed, so the printed list agrees with the window.
        dati.totale = lbTot->text();
        dati.lavoriMisura = computo_.lavoriMisura;
        dati.lavoriCorpo = computo_.lavoriCorpo;
        dati.valuta = computo_.valuta;
        if (!computo_.percorso.isEmpty())
            dati.lavoro = DatiLavoroDelComputo(computo_.percorso);
        QString temporaneo;
        Messaggi messaggi;
        const bool scritto = StampaRaggruppamento(dati, temporaneo, messaggi);
        MostraMessaggi(this, messaggi);
        if (scritto)
            OffreDocumento(this, temporaneo, DefinitivoListaRaggruppamento(computo_.percorso, dati.modo));
    }
    txtEdit->setFocus();
}

void frmCrono1::ScriveParcella()
{
    Messaggi messaggi;
    ScriveImportiParcella(computo_.numeroSal, ImportiCategorieParcella(griglia_), messaggi);
    MostraMessaggi(this, messaggi);
    // The amounts are already written at this point, whatever the answer. With an empty total the
    // question is not even asked.
    if (!TestoTotale().isEmpty() && ChiedeConferma(this, MessaggiEditoreGruppi::StampaParcella))
        StampaLista();
}

void frmCrono1::cmdHelp_Click(int indice)
{
    if (indice == 1) {
        ChiamaCalcolatrice();
        return;
    }
    if (indice == 2) {
        frmHelpRTF aiuto(this);
        if (aiuto.CaricaFile(PercorsoCategorieSOA()))
            aiuto.AttivaRTF(0, QStringLiteral("C/C/10500/9300"),
                            QStringLiteral("Categorie di opere generali, specializzate e speciali"));
        return;
    }
    // Only button 0 gets this far. In "_Sic" it leads to the incidences, which need an amount on
    // every category row: the first empty one stops the command with a message.
    if (griglia_.Scopo() == Modo::Sic) {
        for (int r = 2; r < griglia_.Ultima(); ++r) {
            if (griglia_.Cella(r, ColonnaCategoria::Importo).isEmpty()) {
                MostraMessaggio(this, QMessageBox::Information, MessaggiEditoreGruppi::ImportiMancantiSic);
                txtEdit->setFocus();
                return;
            }
        }
        if (collegamenti_.Incidenze)
            collegamenti_.Incidenze(*this);
        // The linked window receives this editor and may have changed its rows, so the grid is
        // filled again.
        Ridisegna();
        return;
    }
    StampaLista();
}

// ---------------------------------------------------------------------------------------------

CollegamentiEditoreGruppi& CollegatiEditoreGruppi()
{
    // Created on the first call and shared by the whole program, so it can be used from static
    // initialisers without depending on their order.
    static CollegamentiEditoreGruppi collegati;
    return collegati;
}

namespace {
// Empties the shared links. An editor built afterwards without its own Incidenze has that button
// disabled in "_Sic".
void AzzeraCollegamentiEditoreGruppi()
{
    CollegatiEditoreGruppi() = CollegamentiEditoreGruppi();
}
} // namespace
VELMIRAN_AZZERA_CON(AzzeraCollegamentiEditoreGruppi)

bool MostraEditoreGruppi(QWidget* genitore, const QString& modo, const ComputoGruppi& computo,
                         const CollegamentiEditoreGruppi& collegamenti)
{
    // Declared before the mode is changed and alive until the function returns, so it spans the
    // loading and the whole dialog.
    const ConservaModoScambio conserva;
    ModoScambio = modo;
    GrigliaRaggruppamento contenitore;
    QString percorso;
    Messaggi messaggi;
    const EsitoCaricamento esito = CaricaGriglia(contenitore, ModoScambio, percorso, messaggi);
    MostraMessaggi(genitore, messaggi);
    // The messages have been shown by now. Opening an editor on a file that was not read properly
    // could end in saving over it, so these two outcomes stop here.
    if (esito == EsitoCaricamento::Errore || esito == EsitoCaricamento::Danneggiato)
        return false;
    EditaContenitoreGruppi(genitore, contenitore, computo, percorso, collegamenti);
    return true;
}

// Sets no mode itself: ModoScambio must already hold the purpose of contenitore. The editor lives
// only for this call, and in the modes handled entirely by AvviaCrono1 no dialog follows.
void EditaContenitoreGruppi(QWidget* genitore, GrigliaRaggruppamento& contenitore, const ComputoGruppi& computo,
                            const QString& percorso, const CollegamentiEditoreGruppi& collegamenti)
{
    frmCrono1 editore(contenitore, computo, percorso, collegamenti, genitore);
    if (editore.AvviaCrono1())
        EseguiDialogo(editore);
}

frmCrono1* frmCrono1::Esempio(const QString& modo)
{
    ModoScambio = modo;
    // The window keeps only the address of its container, so the example has to own one. Moving
    // the unique_ptr into proprio_ does not move the object, and both g and the window's pointer
    // stay valid.
    auto proprio = std::make_unique<GrigliaRaggruppamento>();
    GrigliaRaggruppamento& g = *proprio;
    // Created without a parent, so whoever receives the window has to delete it. ModoScambio also
    // keeps the mode set above.
    auto* f = new frmCrono1(g, ComputoGruppi());
    f->proprio_ = std::move(proprio);
    g.AggiungeRiga(QString(Parola::AllestimentoCantiere));
    const char* categorie[][2] = {{"Scavi e rinterri", "18.250,00"},
                                  {"Opere in cemento armato", "96.420,00"},
                                  {"Murature e tramezzi", "31.900,00"},
                                  {"Impianti elettrici", "27.300,00"},
                                  {"Pavimenti e rivestimenti", "38.650,00"}};
    for (const auto& c : categorie) {
        g.AggiungeRiga(QString::fromUtf8(c[0]));
        // g.Righe() is the row just appended, so each amount lands beside its own description.
        g.ImpostaCella(g.Righe(), ColonnaGruppo::Importi, QString::fromUtf8(c[1]));
    }
    g.AggiungeRiga();
    f->AvviaCrono1();
    return f;
}

namespace {
// The registration happens as a side effect of initialising this constant at program start; its
// value is not read, hence maybe_unused.
[[maybe_unused]] const bool registrata_frmCrono1 =
    RegistraFinestra(QStringLiteral("frmCrono1"), []() -> QWidget* { return frmCrono1::Esempio(); });
} // namespace
