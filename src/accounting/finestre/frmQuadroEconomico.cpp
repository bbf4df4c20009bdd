// The economic summary's window: its controls, the grid drawn from the table, the edit box and
// its keys. The commands are in frmQuadroEconomicoComandi.cpp.

#include "accounting/finestre/frmQuadroEconomico.h"

#include "accounting/finestre/CasellaQuadro.h"
#include "core/finestre/EditorGriglia.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/ModificaGriglia.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace C = CellaQuadro;

namespace {

// One constant names both the dialog object and its entry in the editing rules, so the two cannot
// drift apart.
const QLatin1String NomeFinestra("frmQuadroEconomico");

// The rules the grid's keys move by: the row's editable columns from the table, a read-only
// box on the rows that have none.
void RegoleQuadro(ContestoModifica& c)
{
    // The function keeps no state: it finds the window through the grid it is handed, so one
    // registration serves whichever instance is being edited. For a grid that is not in this
    // dialog the context is left as it came.
    auto* griglia = dynamic_cast<GrigliaFlex*>(&c.griglia);
    auto* finestra = griglia ? qobject_cast<frmQuadroEconomico*>(griglia->window()) : nullptr;
    if (!finestra)
        return;
    const QList<int> colonne = finestra->Tabella().ColonneModificabili(c.riga);
    // A row with nothing to edit still gets a stop for the box, its description, with first and
    // last column equal. Leaving here also keeps first() and last() below from running on an empty
    // list, which Qt does not allow.
    if (colonne.isEmpty()) {
        c.modo = 0;
        c.prima = c.ultima = C::Descrizione;
        c.salta.clear();
        return;
    }
    // The list has to be in ascending order, since its ends become the limits of the movement. The
    // columns between them that are not in the list go into the skip string, each with a comma on
    // both sides so that a search for ",1," cannot hit ",11,". With editable columns 5 and 8 the
    // limits are 5 and 8 and the string is ",6,,7,".
    c.prima = colonne.first();
    c.ultima = colonne.last();
    c.salta.clear();
    for (int k = c.prima; k <= c.ultima; ++k) {
        if (!colonne.contains(k))
            c.salta += QStringLiteral(",%1,").arg(k);
    }
}

QLabel* EtichettaQuadro(QWidget* genitore, const QString& nome, const QString& testo = QString())
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(nome);
    return l;
}

} // namespace

frmQuadroEconomico::frmQuadroEconomico(const ContestoQuadro& contesto, Collegamenti collegamenti, QWidget* genitore)
    : QDialog(genitore)
    , contesto_(contesto)
    , collegamenti_(std::move(collegamenti))
{
    setObjectName(NomeFinestra);
    setWindowTitle(QStringLiteral("Quadro Economico Riepilogativo"));
    // Only the first of the two rule slots is filled; the second stays empty.
    RegistraRegoleModifica(NomeFinestra, RegoleModifica{RegoleQuadro, {}});
    // The controls must exist before the activation, which hides the edit box, sets button texts
    // and draws into the grid without testing any pointer.
    CreaControlli();
    tabella_.contesto = contesto_;
    Attivazione();
}

frmQuadroEconomico::~frmQuadroEconomico() = default;

// Makes a button that never takes the keyboard focus, so a click on it leaves the focus where it
// was, normally in the edit box. Its Alt key still works.
QPushButton* frmQuadroEconomico::Pulsante(const QString& nome, const QString& testo)
{
    QPushButton* p = PulsanteDialogo(this, nome, testo);
    p->setFocusPolicy(Qt::NoFocus);
    return p;
}

void frmQuadroEconomico::CreaControlli()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);

    // The button strip, right-aligned over the table.
    auto* pulsanti = new QHBoxLayout;
    pulsanti->setSpacing(2);
    pulsanti->addStretch();
    cmdHelp[0] = Pulsante(QStringLiteral("cmdHelp(0)"), QStringLiteral("?"));
    cmdRipristina = Pulsante(QStringLiteral("cmdRipristina"), QStringLiteral("Reimposta Quadro"));
    cmdHelp[1] = Pulsante(QStringLiteral("cmdHelp(1)"), QStringLiteral("?"));
    // Indices follow the command numbers that cmdMove_Click takes. Slots 0 to 2 of the array are
    // not filled here and stay null, so a loop over the whole array would need a null test.
    cmdMove[3] = Pulsante(QStringLiteral("cmdMove(3)"), QStringLiteral("&Aggiunge"));
    cmdMove[4] = Pulsante(QStringLiteral("cmdMove(4)"), QStringLiteral("&Elimina"));
    cmdVai[0] = Pulsante(QStringLiteral("cmdVai(0)"), QStringLiteral("&Salva"));
    cmdVai[1] = Pulsante(QStringLiteral("cmdVai(1)"), QStringLiteral("Pre - Stampa"));
    cmdVai[2] = Pulsante(QStringLiteral("cmdVai(2)"), QStringLiteral("OK"));
    cmdVai[3] = Pulsante(QStringLiteral("cmdVai(3)"), QStringLiteral("Annulla"));
    for (QPushButton* h : cmdHelp)
        h->setFixedWidth(TwipsInPixel(400));
    cmdRipristina->setMinimumWidth(TwipsInPixel(2004));
    cmdVai[1]->setMinimumWidth(TwipsInPixel(2004));
    for (QPushButton* p :
         {cmdHelp[0], cmdRipristina, cmdHelp[1], cmdMove[3], cmdMove[4], cmdVai[0], cmdVai[1], cmdVai[2], cmdVai[3]})
        pulsanti->addWidget(p);
    layout->addLayout(pulsanti);
    connect(cmdHelp[0], &QPushButton::clicked, this, [this] { cmdHelp_Click(0); });
    connect(cmdHelp[1], &QPushButton::clicked, this, [this] { cmdHelp_Click(1); });
    connect(cmdRipristina, &QPushButton::clicked, this, &frmQuadroEconomico::cmdRipristina_Click);
    connect(cmdMove[3], &QPushButton::clicked, this, [this] { cmdMove_Click(3); });
    connect(cmdMove[4], &QPushButton::clicked, this, [this] { cmdMove_Click(4); });
    // The index is captured by value because the loop variable is gone by the time a button is
    // clicked.
    for (int i = 0; i < 4; ++i)
        connect(cmdVai[i], &QPushButton::clicked, this, [this, i] { cmdVai_Click(i); });

    // The safety and labour strip.
    striscia_ = new QWidget(this);
    striscia_->setObjectName(QStringLiteral("Picture1"));
    auto* oneri = new QGridLayout(striscia_);
    oneri->setContentsMargins(2, 2, 2, 2);
    oneri->setHorizontalSpacing(8);
    oneri->setVerticalSpacing(1);
    lbSicurezza = EtichettaQuadro(striscia_, QStringLiteral("Label2"),
                            QStringLiteral("Importo per l'attuazione dei Piani di Sicurezza"));
    lbSic1 = EtichettaQuadro(striscia_, QStringLiteral("lbSic1"));
    lbSic2 = EtichettaQuadro(striscia_, QStringLiteral("lbSic2"));
    lbManodopera = EtichettaQuadro(striscia_, QStringLiteral("Label4"), QStringLiteral("Costo per Mano d'Opera"));
    lbMdo1 = EtichettaQuadro(striscia_, QStringLiteral("lbMdo1"));
    lbMdo2 = EtichettaQuadro(striscia_, QStringLiteral("lbMdo2"));
    for (QLabel* l : {lbSic1, lbMdo1}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(TwipsInPixel(1500));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    Command1 = Pulsante(QStringLiteral("Command1"), QStringLiteral("Gestione SICUREZZA  e  MANO d'OPERA"));
    oneri->addWidget(lbSicurezza, 0, 0);
    oneri->addWidget(lbSic1, 0, 1);
    oneri->addWidget(lbSic2, 0, 2);
    oneri->addWidget(lbManodopera, 1, 0);
    oneri->addWidget(lbMdo1, 1, 1);
    oneri->addWidget(lbMdo2, 1, 2);
    oneri->setColumnStretch(2, 1);
    // The button stands in the fourth column across both rows, beside the safety and the labour
    // line. Adding it to this layout also makes it a child of the strip, though it was created on
    // the dialog.
    oneri->addWidget(Command1, 0, 3, 2, 1);
    layout->addWidget(striscia_);
    connect(Command1, &QPushButton::clicked, this, &frmQuadroEconomico::Command1_Click);
    // Labels and plain widgets have no clicked signal, so their mouse presses are caught in
    // eventFilter. The casts give the list one element type; with QLabel and QWidget pointers
    // mixed it could not be deduced.
    for (QWidget* w :
         {static_cast<QWidget*>(lbSicurezza), static_cast<QWidget*>(lbSic1), static_cast<QWidget*>(lbSic2), striscia_})
        w->installEventFilter(this);

    // The table.
    FGrid1 = new GrigliaFlex(2, C::Celle, 1, 4, this);
    FGrid1->setObjectName(QStringLiteral("FGrid1"));
    FGrid1->SetFocusRect(0);
    FGrid1->SetHighLight(0);
    // The yellow box shows where one types; the grid marks no cell of its own.
    FGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(FGrid1, 1);
    txtEdit = new CasellaQuadro(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->hide();
    // textEdited fires for the user's typing and not for setText, so loading a cell's text into
    // the box does not write it back to the table.
    connect(txtEdit, &QLineEdit::textEdited, this, &frmQuadroEconomico::TestoModificato);
    CollegaEditorGriglia(FGrid1, txtEdit, [this] { MostraCasella(); });
    // The handler ignores the mouse position and asks the grid for its current cell, so the grid
    // must have moved to the clicked cell before it emits this signal.
    connect(FGrid1, &GrigliaFlex::MouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { ModificaCella(FGrid1->Row(), FGrid1->Col()); });
    connect(FGrid1, &GrigliaFlex::Scroll, this, [this] { RiposizionaEditor(*FGrid1, txtEdit); });

    // The bottom line.
    auto* fondo = new QHBoxLayout;
    Command2 = Pulsante(QStringLiteral("Command2"), QStringLiteral("Importo di Progetto ->"));
    Label3 = EtichettaQuadro(this, QStringLiteral("Label3"));
    Label7 = EtichettaQuadro(this, QStringLiteral("Label7"), QStringLiteral("Arrotondamento -> "));
    Label8 = EtichettaQuadro(this, QStringLiteral("Label8"));
    Label1 = EtichettaQuadro(this, QStringLiteral("Label1"), QStringLiteral("Totale  €   0,00"));
    for (QLabel* l : {Label3, Label8}) {
        l->setMinimumWidth(TwipsInPixel(1600));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->installEventFilter(this);
    }
    Label7->installEventFilter(this);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setStyleSheet(QStringLiteral("QLabel { background: yellow; font-weight: bold; padding: 2px 6px; }"));
    fondo->addWidget(Command2);
    fondo->addWidget(Label3);
    fondo->addSpacing(12);
    fondo->addWidget(Label7);
    fondo->addWidget(Label8);
    fondo->addStretch();
    fondo->addWidget(Label1);
    layout->addLayout(fondo);
    connect(Command2, &QPushButton::clicked, this, &frmQuadroEconomico::Command2_Click);
    DisattivaTabStop(this);
}

// Starts the summary over: the table is replaced by an empty one, so edits not saved before the
// call are lost. The context has to be put back before the build, because the fresh table does not
// have it. It may be called again at any time after the controls exist.
void frmQuadroEconomico::Attivazione()
{
    // The default scheme is taken only when none is set, so a scheme already chosen survives a
    // later activation.
    if (schema_.isEmpty())
        schema_ = PercorsoSchemaPredefinito();
    txtEdit->hide();
    tabella_ = TabellaQuadro();
    tabella_.contesto = contesto_;
    Messaggi messaggi;
    CostruisceQuadro(tabella_, schema_, messaggi);
    MostraMessaggi(this, messaggi);
    // The small font has to be set before the calls below, since AdattaColonne measures its sample
    // texts with the grid's font.
    if (ClasseSchermo == 1) {
        QFont f = FGrid1->font();
        f.setFamily(NomeFontLinux(QStringLiteral("Arial")));
        f.setPointSize(6);
        FGrid1->setFont(f);
    }
    ModoAnteprimaQuadro(false);
    Ridisegna();
    FGrid1->SetRow(1);
    FGrid1->SetCol(C::Descrizione);
}

// Copies the whole table into the grid, then refreshes labels and widths. It never touches the
// text of the edit box, which lets TestoModificato call it at every keystroke.
void frmQuadroEconomico::Ridisegna()
{
    // The previous redraw state is kept and restored instead of simply switching redraw on, so a
    // caller that had suspended drawing finds it still suspended.
    const bool ridisegna = FGrid1->Redraw();
    FGrid1->SetRedraw(false);
    FGrid1->SetRows(tabella_.Righe());
    for (int r = 0; r < tabella_.Righe(); ++r) {
        const RigoQuadro& rigo = tabella_.righi.at(r);
        for (int c = 0; c < C::Celle; ++c) {
            FGrid1->SetTextMatrix(r, c, rigo[c]);
            if (r == 0)
                continue;
            // Row 0 is the header and gets only its text. In the other rows the letter and the
            // chapter total are bold, and the description only where the row carries a letter.
            FGrid1->SetCellFontBold(
                r, c, c == C::Lettera || c == C::TotaleCapitolo || (c == C::Descrizione && rigo.HaLettera()));
            // Numbers and amounts stand to the right, as the grid shows numbers.
            if (c >= C::Percentuale)
                if (QTableWidgetItem* e = FGrid1->item(r - 1, c - 1))
                    e->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // The widths come last because the number of rows decides whether the vertical scroll bar
    // shows, and that changes the room left for the description.
    FGrid1->clearSelection();
    FGrid1->SetRedraw(ridisegna);
    AggiornaEtichette();
    AdattaColonne();
}

void frmQuadroEconomico::AggiornaEtichette()
{
    lbSic1->setText(tabella_.Formatta(tabella_.sicurezzaConIncrementi));
    lbSic2->setText(tabella_.testoSicurezza);
    lbMdo1->setText(tabella_.Formatta(tabella_.manodoperaConIncrementi));
    lbMdo2->setText(tabella_.testoManodopera);
    Label3->setText(tabella_.Formatta(tabella_.importoProgetto));
    Label8->setText(tabella_.Formatta(tabella_.arrotondamento));
    Label1->setText(tabella_.TestoTotale());
    // The options button needs both conditions: outside the preview, and a caller that supplied
    // the options function. Its enabled state also decides whether clicks on the strip count.
    Command1->setEnabled(!tabella_.anteprima && bool(collegamenti_.opzioniSicurezza));
    Command2->setEnabled(!tabella_.anteprima);
}

// Gives every column but the description a width of its own and leaves the description the rest.
// It depends on the preview flag, the font, the viewport and the scroll bar, so it runs again
// after each of them may have changed.
void frmQuadroEconomico::AdattaColonne()
{
    const bool anteprima = tabella_.anteprima;
    // The widths of the stored layout, widened where this font needs it for the widest text.
    auto larghezza = [this](int twips, const QString& campione) {
        // The larger of the two wins: if the stored width comes to 83 pixels and the sample needs
        // 90, the column gets 100, ten being the margin around the text.
        return std::max(TwipsInPixel(twips), FGrid1->LarghezzaTesto(campione) + 10);
    };
    const int fissa = larghezza(324, QStringLiteral("00"));
    // The row number with its marker ("*" base row, "**" fixed row of the works).
    FGrid1->SetColWidth(C::Numero, anteprima ? 0 : larghezza(324, QStringLiteral("00     **")));
    for (int c = C::Lettera; c <= C::Voce; ++c)
        FGrid1->SetColWidth(c, fissa);
    FGrid1->SetColWidth(C::Percentuale, anteprima ? 0 : larghezza(650, QStringLiteral("-00.000")));
    FGrid1->SetColWidth(C::Riferimento, anteprima ? 0 : larghezza(300, QStringLiteral("Rif.")));
    const int importo = larghezza(1250, QStringLiteral("000.000.000,00"));
    FGrid1->SetColWidth(C::Importo, importo);
    FGrid1->SetColWidth(C::TotaleSotto, std::max(importo, larghezza(1350, QStringLiteral("Totali SottoCapit."))));
    FGrid1->SetColWidth(C::TotaleCapitolo, std::max(importo, larghezza(1350, QStringLiteral("Totali Capitoli"))));
    int altre = 0;
    for (int c = 0; c < C::Celle; ++c)
        if (c != C::Descrizione)
            altre += FGrid1->ColWidth(c);
    const int barra = FGrid1->verticalScrollBar()->sizeHint().width();
    // The room of a hidden scroll bar is set aside beforehand, so the column does not jump when
    // the bar appears. With a viewport of 1000, a first column of 60, a bar of 16, other columns
    // of 500 and a margin of 7 the result is 537; once the bar shows, the viewport is 984 and the
    // result is again 537. Below the 1500 twip minimum the table grows wider than its view
    // instead.
    FGrid1->SetColWidth(C::Descrizione,
                        std::max(TwipsInPixel(1500),
                                 FGrid1->viewport()->width() + FGrid1->ColWidth(0)
                                     - (FGrid1->verticalScrollBar()->isVisible() ? 0 : barra) - altre
                                     - TwipsInPixel(100)));
    // The box follows its cell's new edges, its text left as typed.
    if (txtEdit->isVisible()) {
        RiposizionaEditor(*FGrid1, txtEdit);
        txtEdit->resize(FGrid1->CellWidth(), txtEdit->height());
    }
}

void frmQuadroEconomico::AggiornaPulsanti()
{
    const StatoPulsantiQuadro s = tabella_.StatoPulsanti(FGrid1->Row());
    cmdMove[3]->setEnabled(s.aggiunge);
    cmdMove[4]->setEnabled(s.elimina);
}

// Rows run from 1, the header being 0, to the last one; anything else only hides the box. The
// caller need not check the cell first.
void frmQuadroEconomico::ModificaCella(int riga, int colonna)
{
    // Nothing is typed into the preview.
    if (riga < 1 || riga >= FGrid1->Rows() || tabella_.anteprima) {
        txtEdit->hide();
        return;
    }
    int modo = 1;
    QString testo;
    // A click left of the description, on the row number for instance, is moved to the
    // description. The cast gives std::max two arguments of the same type.
    AvviaModifica(modo, testo, *FGrid1, txtEdit, riga, std::max(colonna, int(C::Descrizione)));
    FGrid1->SetRow(riga);
    MostraCasella();
}

// Dresses and places the box for the grid's current cell, so row and column must be set before the
// call. It also runs as the callback given to CollegaEditorGriglia, and it ends by refreshing the
// buttons, which depend on the current row.
void frmQuadroEconomico::MostraCasella()
{
    const int riga = FGrid1->Row();
    const int colonna = FGrid1->Col();
    // The same column list that RegoleQuadro uses decides here whether the box looks read-only, so
    // look and key movement agree.
    const bool modificabile = tabella_.ColonneModificabili(riga).contains(colonna);
    CasellaQuadro::Tipo tipo = CasellaQuadro::Tipo::Descrizione;
    if (colonna == C::Percentuale)
        tipo = CasellaQuadro::Tipo::Percentuale;
    else if (colonna == C::Riferimento)
        tipo = CasellaQuadro::Tipo::Riferimento;
    else if (colonna == C::Importo || colonna == C::TotaleSotto)
        tipo = CasellaQuadro::Tipo::Importo;
    txtEdit->Imposta(tipo, tabella_.contesto.valuta, tabella_.contesto.decimali);
    CasellaWidget(txtEdit).ImpostaAspetto(!modificabile, *FGrid1);
    MostraEditor(*FGrid1, txtEdit, colonna >= C::Percentuale && modificabile, isVisible());
    // The grid's items do not count the header row and the first column: table cell (3, 5) is item
    // (2, 4).
    if (!FGrid1->RowIsVisible(riga) && riga > 0)
        FGrid1->scrollToItem(FGrid1->item(riga - 1, colonna - 1));
    AggiornaPulsanti();
}

void frmQuadroEconomico::TestoModificato(const QString& testo)
{
    // While this shared flag is set the change is ignored and the table stays as it is.
    if (EditorAttivo)
        return;
    const int riga = FGrid1->Row();
    if (!tabella_.ModificaCella(riga, FGrid1->Col(), testo))
        return;
    // One cell may move every total: the table is drawn again, the box stays as typed.
    Ridisegna();
}

void frmQuadroEconomico::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The window is placed only the first time it is shown, so a later show keeps the size and
    // position the user gave it.
    if (!collocata_ && screen()) {
        collocata_ = true;
        // The whole work area of the screen, its title bar within it.
        const QRect area = screen()->availableGeometry();
        // Before the window system has framed the window, frame and content can have the same
        // height and the difference is 0; the 450 twips then stand in for the title bar. With 1040
        // pixels available and 30 for the title the content gets 1010.
        const int titolo = std::max(int(frameGeometry().height() - geometry().height()), TwipsInPixel(450));
        move(area.topLeft());
        resize(area.width(), area.height() - titolo);
    }
    AdattaColonne();
    // Each show starts editing at the first row's description; in the preview the call just hides
    // the box.
    ModificaCella(1, C::Descrizione);
}

void frmQuadroEconomico::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    AdattaColonne();
}

// Makes labels act as buttons. Returning true consumes the press, so one on a safety label does
// not travel on to the strip and open the options a second time. The project amount and the strip
// obey the enabled state of their buttons.
bool frmQuadroEconomico::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress) {
        if (oggetto == Label3 && Command2->isEnabled()) {
            Command2_Click();
            return true;
        }
        if (oggetto == Label7 || oggetto == Label8) {
            Arrotondamento_Click();
            return true;
        }
        if ((oggetto == lbSicurezza || oggetto == lbSic1 || oggetto == lbSic2 || oggetto == striscia_)
            && Command1->isEnabled()) {
            Command1_Click();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

// QDialog calls this for Esc and also when the window is closed from its title bar. The handler
// for index 3 must therefore not close by calling this override, or the two would call each other
// without end; it has to use QDialog's own reject or another way out.
void frmQuadroEconomico::reject()
{
    // Esc is "Annulla": out of the preview first.
    cmdVai_Click(3);
}

void frmQuadroEconomico::ModoAnteprimaQuadro(bool anteprima)
{
    // The flag comes first because the label and width updates at the end read it.
    tabella_.anteprima = anteprima;
    cmdVai[1]->setText(anteprima ? QStringLiteral("STAMPA") : QStringLiteral("Pre - Stampa"));
    cmdRipristina->setText(anteprima ? QStringLiteral("Salva questo schema come Quadro Utente")
                                     : QStringLiteral("Reimposta Quadro"));
    // "Annulla" stays visible as the way out, and the print and scheme buttons stay with their new
    // texts.
    for (QPushButton* p : {cmdHelp[0], cmdHelp[1], cmdMove[3], cmdMove[4], cmdVai[0], cmdVai[2]})
        p->setVisible(!anteprima);
    if (anteprima) {
        txtEdit->hide();
        // "STAMPA" reaches where "OK" ended, the scheme button where "STAMPA" began.
        cmdVai[1]->setMinimumWidth(TwipsInPixel(2004) + cmdVai[2]->width());
        // The buttons whose widths are added are already hidden, but a hidden widget keeps its
        // last size, so width() still gives the space it took up.
        cmdRipristina->setMinimumWidth(TwipsInPixel(2004) + cmdVai[0]->width() + cmdMove[3]->width()
                                       + cmdMove[4]->width() + cmdHelp[1]->width());
    } else {
        cmdVai[1]->setMinimumWidth(TwipsInPixel(2004));
        cmdRipristina->setMinimumWidth(TwipsInPixel(2004));
    }
    AggiornaEtichette();
    AdattaColonne();
}

namespace {
// Initialising this constant is what registers the window; its value is not read, hence the
// attribute. The lambda builds the window when it is called, not at registration.
[[maybe_unused]] const bool registrata_frmQuadroEconomico =
    RegistraFinestra(QStringLiteral("frmQuadroEconomico"), []() -> QWidget* { return frmQuadroEconomico::Esempio(); });
// The preview is reached through the same command as the user's click, so it shows the state the
// real button produces.
[[maybe_unused]] const bool registrataAnteprima =
    RegistraFinestra(QStringLiteral("frmQuadroEconomico.Anteprima"), []() -> QWidget* {
        frmQuadroEconomico* f = frmQuadroEconomico::Esempio();
        f->cmdVai_Click(1);
        return f;
    });
} // namespace
