/*
 * Shows the articles of a chapter in a modal list and turns buttons, clicks and keys into commands
 * for ListaSpostaArticoli, which does the work on the lower grid. The upper grid serves only as a
 * header strip: a press on it sorts, and it scrolls sideways with the list. After a command the
 * dialog brings the hint, selection and focus back in line with the list. In move mode the next
 * click on a row places the article, while deletion and O.K. do nothing. Annulla and the close box
 * empty label1_, which Annullato reads as the cancelled state, so Carica has to run before each
 * showing to fill it again.
 */
#include "worksheet/finestre/frmSpostaArticoli.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"
#include "core/TabellaVoci.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QString Suggerimento = QStringLiteral("Fare clic sul rigo dove si vuole spostare l'Articolo selezionato");

} // namespace

// Must never return an empty text: a label1_ without text means that the dialog was cancelled.
QString frmSpostaArticoli::Spiegazione()
{
    return QStringLiteral("Movimentare utilizzando i pulsanti a sinistra oppure FARE CLIC sulle intestazioni di "
                          "colonna per modificare l'ordine di inserimento degli articoli nel Capitolo corrente");
}

QString MessaggiSpostaArticoli::DomandaElimina()
{
    return QStringLiteral(
        "SI AVVERTE che la eliminazione di un articolo in questo contesto comporta ANCHE la eliminazione di tutti i "
        "dati numerici ad esso associati.\r\nUtilizzare il comando \"Recupera Articoli Eiminati\" per annullare "
        "l'operazione di \"elimina\".\r\nNota tranquillizzante:\r\nGli articoli eliminati, all'uscita da questa "
        "procedura, possono ancora essere recuperati utilizzando la procedura \"Recupera Righi ... \" del menù "
        "\"STRUMENTI\" DEL \"Foglio di Lavoro\".\r\nSi avverte, però, che, nel caso di recupero, eventuali "
        "riferimenti a quantità di altri articoli potrebbero rislutare errati.\r\n\r\nSicuro di volere eliminare "
        "l'articolo o gli articoli selezionati ?");
}

frmSpostaArticoli::frmSpostaArticoli(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmSpostaArticoli"));
    setWindowTitle(QStringLiteral(
        "Procedura per il cambio di posizione (o eliminazione) degli articoli con tutti i dati associati"));
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(4, 4, 4, 4);
    radice->setSpacing(4);

    label1_ = new QLabel(Spiegazione(), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    radice->addWidget(label1_);
    picture3_ = new QWidget(this);
    picture3_->setObjectName(QStringLiteral("Picture3"));
    // Without this a child widget leaves its background to the parent and the palette colour set
    // below would not show.
    picture3_->setAutoFillBackground(true);
    QPalette p = picture3_->palette();
    p.setColor(QPalette::Window, ColoreQB(14));
    picture3_->setPalette(p);
    auto* hp = new QHBoxLayout(picture3_);
    auto* label3 = new QLabel(Suggerimento, picture3_);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setStyleSheet(QStringLiteral("font-weight: bold;"));
    hp->addWidget(label3);
    // Hidden until a move starts; MostraSuggerimento then puts it in the place of label1_.
    picture3_->hide();
    radice->addWidget(picture3_);

    auto* centro = new QHBoxLayout;
    auto* pulsanti = new QVBoxLayout;
    cmdMove_[0] = PulsanteDialogo(this, QStringLiteral("cmdMove(0)"), QStringLiteral("Sposta"));
    cmdMove_[1] = PulsanteDialogo(this, QStringLiteral("cmdMove(1)"), QStringLiteral("Su"));
    cmdMove_[2] = PulsanteDialogo(this, QStringLiteral("cmdMove(2)"), QStringLiteral("Giù"));
    cmdMove_[0]->setToolTip(QStringLiteral("Sposta l'articolo selezionato nel rigo su cui si farà clic"));
    cmdMove_[1]->setToolTip(QStringLiteral("Sposta in alto l'articolo selezionato"));
    cmdMove_[2]->setToolTip(QStringLiteral("Sposta in basso l'articolo selezionato"));
    // The position in the array is also the command number that cmdMove_Click hands to Muove: 0
    // for Sposta, 1 for Su, 2 for Giù.
    for (int i = 0; i < 3; ++i) {
        pulsanti->addWidget(cmdMove_[i]);
        connect(cmdMove_[i], &QPushButton::clicked, this, [this, i] { cmdMove_Click(i); });
    }
    pulsanti->addSpacing(12);
    cmdElimina_ = PulsanteDialogo(this, QStringLiteral("cmdElimina"), QStringLiteral("Elimina"));
    cmdElimina_->setToolTip(QStringLiteral("Elimina l'articolo selezionato"));
    cmdRecupera_ = PulsanteDialogo(this, QStringLiteral("cmdRecupera"), QStringLiteral("Recupera Articoli\nEliminati"));
    cmdRecupera_->setEnabled(false);
    pulsanti->addWidget(cmdElimina_);
    pulsanti->addWidget(cmdRecupera_);
    pulsanti->addStretch(1);
    centro->addLayout(pulsanti);

    auto* griglie = new QVBoxLayout;
    griglie->setSpacing(0);
    fGrid0_ = new GrigliaFlex(1, NumeroColonneVoci, 1, 0, this);
    fGrid0_->setObjectName(QStringLiteral("FGrid0"));
    fGrid0_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fGrid0_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The filter goes on the viewport because a header view receives its mouse events there, not
    // on itself.
    fGrid0_->horizontalHeader()->viewport()->installEventFilter(this);
    fGrid0_->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    fGrid1_ = new GrigliaFlex(1, NumeroColonneVoci, 1, 0, this);
    fGrid1_->setObjectName(QStringLiteral("FGrid1"));
    // Elimina takes only a first and a last row, so the selection has to be one unbroken block.
    fGrid1_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    fGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGrid1_->installEventFilter(this);
    griglie->addWidget(fGrid0_);
    griglie->addWidget(fGrid1_, 1);
    centro->addLayout(griglie, 1);
    radice->addLayout(centro, 1);

    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    cmdOK_ = PulsanteDialogo(this, QStringLiteral("cmdOK"), QStringLiteral("O.K."));
    cmdAnnulla_ = PulsanteDialogo(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
    barra->addWidget(cmdOK_);
    barra->addWidget(cmdAnnulla_);
    radice->addLayout(barra);

    // Needs fGrid1_ to exist already, and must itself exist before the connections below, whose
    // handlers use lista_ without a check.
    lista_ = std::make_unique<ListaSpostaArticoli>(*fGrid1_);
    // The format is cut at each bar, and every piece loses its first character and its outer
    // blanks. value(c) gives an empty caption for a missing piece, so a format with too few
    // columns does no harm.
    const QStringList didascalie = FormatoGrigliaVoci().split(QLatin1Char('|'));
    for (int c = 0; c < NumeroColonneVoci; ++c)
        fGrid0_->SetTextMatrix(0, c, didascalie.value(c).mid(1).trimmed());
    // Taken after the captions are in, since the header's height is measured from them; the fixed
    // height leaves room for the header alone.
    fGrid0_->setFixedHeight(fGrid0_->horizontalHeader()->sizeHint().height() + 2);
    ImpostaColonne();

    connect(cmdElimina_, &QPushButton::clicked, this, &frmSpostaArticoli::cmdElimina_Click);
    connect(cmdRecupera_, &QPushButton::clicked, this, &frmSpostaArticoli::cmdRecupera_Click);
    connect(cmdAnnulla_, &QPushButton::clicked, this, &frmSpostaArticoli::cmdAnnulla_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmSpostaArticoli::cmdOK_Click);
    // Qt counts the rows from 0 without the header, while the list counts the header as row 0:
    // view row 0 is list row 1.
    connect(fGrid1_, &QTableWidget::cellClicked, this, [this](int riga, int) { FGrid1_Click(riga + 1); });
    // Follows the keyboard as well as the mouse. A press changes the current cell before the click
    // arrives, so in move mode this stays out of the way and leaves the click to ClicSposta.
    connect(fGrid1_, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        if (!lista_->ModoSposta())
            lista_->EntraCella();
    });
    // One way only: the list drives the header strip, which has no visible scroll bar of its own,
    // and the captions stay above their columns.
    connect(fGrid1_->horizontalScrollBar(), &QScrollBar::valueChanged, fGrid0_->horizontalScrollBar(),
            &QScrollBar::setValue);
}

// As a member, lista_ is destroyed before the QWidget base deletes the child grids, so it never
// outlives the grid it was given.
frmSpostaArticoli::~frmSpostaArticoli() = default;

// Both grids get the same widths, or the captions would drift from their columns. The common width
// comes first and the exceptions overwrite it; columns of width 0 stay in the data but are not
// seen. At 96 dpi, 900 twips are 60 pixels.
void frmSpostaArticoli::ImpostaColonne()
{
    for (GrigliaFlex* g : {fGrid0_, fGrid1_}) {
        for (int c = 0; c < NumeroColonneVoci; ++c)
            g->SetColWidth(c, TwipsInPixel(900));
        for (int c : {3, 4, 5, 8, 9, 12, 13})
            g->SetColWidth(c, 0);
        g->SetColWidth(0, TwipsInPixel(500));
        g->SetColWidth(1, TwipsInPixel(500));
        g->SetColWidth(2, TwipsInPixel(1300));
        g->SetColWidth(6, TwipsInPixel(600));
        g->SetColWidth(7, TwipsInPixel(1100));
        g->SetColWidth(10, TwipsInPixel(1100));
        g->SetColWidth(11, TwipsInPixel(1300));
        g->SetColWidth(14, TwipsInPixel(12500));
    }
}

// Prepares the dialog for one showing. Writing the explanation back into label1_ also takes away
// the cancelled state that an earlier showing may have left.
void frmSpostaArticoli::Carica(const QList<QStringList>& righe, int riga)
{
    lista_->Carica(righe, fGrid1_->fontMetrics().height() + 4);
    ImpostaColonne();
    rigaIniziale_ = riga;
    lista_->Attiva(riga);
    MostraCorrente();
    cmdRecupera_->setEnabled(false);
    label1_->setText(Spiegazione());
}

void frmSpostaArticoli::MostraCorrente()
{
    // The current row selected, and the view from the first column.
    if (fGrid1_->Row() >= 1)
        fGrid1_->selectRow(fGrid1_->Row() - 1);
    // Comes last because selecting a row can scroll the view; through the scroll bar connection it
    // also brings the header strip back to the first column.
    fGrid1_->horizontalScrollBar()->setValue(0);
}

void frmSpostaArticoli::showEvent(QShowEvent* evento)
{
    // Over the main window's work area.
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // On an available area of 1920 × 1080 this gives 1804 × 918, as int() drops the fraction. The
    // size is set before centring, which depends on it.
    resize(int(area.width() * 0.94), int(area.height() * 0.85));
    CentraForm(this);
    DisattivaTabStop(this);
    // Set after DisattivaTabStop so that this policy is the one that holds: the list needs the
    // focus for the arrow keys and for Delete.
    fGrid1_->setFocusPolicy(Qt::StrongFocus);
    fGrid1_->setFocus();
    QDialog::showEvent(evento);
    MostraCorrente();
}

// Swaps the explanation for the hint and takes O.K. away during a move. Only the visibility of
// label1_ changes; its text stays, so Annullato is not affected.
void frmSpostaArticoli::MostraSuggerimento(bool mostra)
{
    picture3_->setVisible(mostra);
    label1_->setVisible(!mostra);
    cmdOK_->setVisible(!mostra);
}

void frmSpostaArticoli::cmdMove_Click(int indice)
{
    lista_->Muove(indice);
    // Asked of the list after the command, so the hint appears only if Muove really left it in
    // move mode.
    MostraSuggerimento(lista_->ModoSposta());
    MostraCorrente();
    fGrid1_->setFocus();
}

// riga counts from 1. A click shrinks the range for the next deletion to this row, then either
// enters the cell or, in move mode, places the article there.
void frmSpostaArticoli::FGrid1_Click(int riga)
{
    primaSelezionata_ = ultimaSelezionata_ = riga;
    if (!lista_->ModoSposta()) {
        if (riga >= 1 && riga < fGrid1_->Rows() && fGrid1_->Row() != riga)
            fGrid1_->SetRow(riga);
        // Called directly because a click on the cell that is already current raises no
        // currentCellChanged.
        lista_->EntraCella();
        return;
    }
    lista_->ClicSposta(riga);
    MostraSuggerimento(false);
    MostraCorrente();
    fGrid1_->setFocus();
}

void frmSpostaArticoli::FGrid0_MouseDown(int colonna)
{
    // Rows() includes the header, so fewer than 2 means an empty list.
    if (fGrid1_->Rows() < 2)
        return;
    lista_->Ordina(colonna);
    MostraSuggerimento(false);
    MostraCorrente();
    fGrid1_->setFocus();
}

// Only notes the range for the next cmdElimina_Click, counting from 1; the selection in the grid
// is not touched, and the next click on a row replaces the range.
void frmSpostaArticoli::SelezionaRighe(int primo, int ultimo)
{
    primaSelezionata_ = primo;
    ultimaSelezionata_ = ultimo;
}

void frmSpostaArticoli::cmdElimina_Click()
{
    if (fGrid1_->Rows() < 2 || lista_->ModoSposta())
        return;
    int primo = primaSelezionata_, ultimo = ultimaSelezionata_;
    // Without a noted range the current row is deleted; if there is none either, nothing is asked
    // or done.
    if (primo < 1 || ultimo < 1)
        primo = ultimo = fGrid1_->Row();
    if (primo < 1)
        return;
    if (!ChiedeConferma(this, MessaggiSpostaArticoli::DomandaElimina()))
        return;
    // On failure the button keeps its state, since articles deleted earlier may still be waiting
    // to be recovered.
    if (lista_->Elimina(primo, ultimo))
        cmdRecupera_->setEnabled(true);
    // The old numbers now point at other articles: after deleting rows 2 to 4 of 6, row 2 is no
    // longer the one that was chosen.
    primaSelezionata_ = ultimaSelezionata_ = fGrid1_->Row();
    MostraCorrente();
    fGrid1_->setFocus();
}

void frmSpostaArticoli::cmdRecupera_Click()
{
    lista_->Recupera();
    // Stays enabled as long as the list still holds deleted articles, so recovery can be repeated.
    cmdRecupera_->setEnabled(lista_->CiSonoEliminati());
    primaSelezionata_ = ultimaSelezionata_ = fGrid1_->Row();
    MostraCorrente();
    fGrid1_->setFocus();
}

// Works in two stages: during a move it gives up only the move and keeps the dialog open;
// otherwise it cancels the whole dialog.
void frmSpostaArticoli::cmdAnnulla_Click()
{
    if (lista_->ModoSposta()) {
        lista_->AnnullaSposta();
        MostraSuggerimento(false);
        fGrid1_->setFocus();
        return;
    }
    label1_->clear();
    hide();
    reject();
}

void frmSpostaArticoli::cmdOK_Click()
{
    // The button is hidden during a move, but this slot is public and can be called directly.
    if (lista_->ModoSposta())
        return;
    accept();
}

bool frmSpostaArticoli::Annullato() const
{
    return label1_->text().isEmpty();
}

void frmSpostaArticoli::closeEvent(QCloseEvent* evento)
{
    // The close box cancels, as "Annulla" does.
    label1_->clear();
    QDialog::closeEvent(evento);
}

bool frmSpostaArticoli::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == fGrid0_->horizontalHeader()->viewport() && evento->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(evento);
        if (e->button() == Qt::LeftButton)
            FGrid0_MouseDown(fGrid0_->horizontalHeader()->logicalIndexAt(e->position().toPoint()));
        // Swallowed for every button, so that the header's own reaction to a press, such as
        // resizing a column, does not start.
        return true;
    }
    if (oggetto == fGrid1_ && evento->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(evento);
        if (e->key() == Qt::Key_Delete) {
            const QModelIndexList righe = fGrid1_->selectionModel()->selectedRows();
            if (!righe.isEmpty()) {
                // selectedRows promises no order, so the smallest and largest are searched for:
                // view rows 3, 1, 2 become the list range 2 to 4.
                int primo = righe.first().row() + 1, ultimo = primo;
                for (const QModelIndex& i : righe) {
                    primo = std::min(primo, i.row() + 1);
                    ultimo = std::max(ultimo, i.row() + 1);
                }
                SelezionaRighe(primo, ultimo);
            }
            cmdElimina_Click();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

namespace {
// An example chapter, for the screenshot tool.
[[maybe_unused]] const bool registrata_frmSpostaArticoli = RegistraFinestra(QStringLiteral("frmSpostaArticoli"), []() -> QWidget* {
    auto* f = new frmSpostaArticoli;
    QList<QStringList> righe;
    const char* testi[] = {"Scavo di sbancamento in terreni di qualsiasi natura e consistenza",
                           "Calcestruzzo per opere di fondazione, classe di resistenza C25/30",
                           "Acciaio in barre ad aderenza migliorata B450C controllato in stabilimento",
                           "Casseforme in legname per getti di calcestruzzo", "Vespaio in ciottoli di fiume"};
    const char* unita[] = {"m3", "m3", "kg", "m2", "m3"};
    for (int i = 0; i < 5; ++i) {
        // Creates all the columns as empty strings, so that the assignments by index are valid and
        // the columns not filled stay blank.
        QStringList r(NumeroColonneVoci);
        r[ColNumero] = QString::number(i + 1).rightJustified(4);
        r[ColArticolo] = QStringLiteral("E.01.0%1.a").arg(i + 1);
        r[ColCapitolo] = QStringLiteral("1");
        r[ColUnita] = QString::fromLatin1(unita[i]);
        r[ColQuantita] = QString::number(12.5 * (i + 1), 'f', 2);
        r[ColPrezzo] = QString::number(8.75 + 3 * i, 'f', 2);
        // The same product as the two cells above: for i = 1, 25.00 × 11.75 gives 293.75.
        r[ColImporto] = QString::number(12.5 * (i + 1) * (8.75 + 3 * i), 'f', 2);
        r[ColTesto] = QString::fromUtf8(testi[i]);
        righe << r;
    }
    f->Carica(righe, 2);
    return f;
});
} // namespace
