/*
 * Runs the summary window of a bill of quantities: a grid of items that can be reordered, grouped
 * by article, summed, printed, or used to pick an item. One mode string decides whether it
 * browses, chooses a quantity reference, or edits notes or dates. The constructor builds the view
 * data first, then the widgets and the model over it, and handlers translate between model rows
 * (what is shown) and view rows (the underlying data). The answer travels back through the shared
 * ModoScambio text, while note and date edits are applied to the bill only after the dialog has
 * ended.
 */
#include "accounting/finestre/frmRiepiloghi.h"

#include "accounting/StampaRiepilogo.h"
#include "accounting/finestre/GrigliaRiepilogo.h"
#include "accounting/finestre/ModelloRiepilogo.h"
#include "core/Grafica.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "core/finestre/BarreAFasce.h"
#include "core/finestre/ComandoCalcolatrice.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmSoloHelp.h"
#include "documents/DatiLavoro.h"
#include "documents/DocumentoStampa.h"
#include "documents/finestre/frmGrafico.h"
#include "documents/finestre/frmOpzioniStampe.h"

#include <QAction>
#include <algorithm>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace {

// Columns shown in the plain view; the others stay hidden (width 0).
bool ColonnaVisibileRiepilogo(int c)
{
    // ColNota is not in this list: LarghezzeColonne turns it on by itself for notes, dates and
    // sums, and can also hide ColTesto again.
    return c == ColNumero || c == ColNuovoPrezzo || c == ColArticolo || c == ColPrezzoTariffa || c == ColCapitolo
        || c == ColUnita || c == ColQuantita || c == ColPrezzo || c == ColImporto || c == ColTesto;
}

// Counts model columns from 0, hidden ones included, so fewer than seven may be seen in the still
// grid.
constexpr int ColonneFisseRiepilogo = 7;

QPushButton* PulsanteRiepilogo(QWidget* genitore, const QString& nome, const QString& testo)
{
    // Without focus of its own, a clicked button leaves the keyboard with the grid or the open
    // note editor.
    auto* p = new QPushButton(testo, genitore);
    p->setObjectName(nome);
    p->setFocusPolicy(Qt::NoFocus);
    // Enter belongs to the grid ("Vai a..."), never to a default button.
    p->setAutoDefault(false);
    return p;
}

} // namespace

// Builds the caption of the running sum. With progetto set only the gross amount is written and
// netto is ignored. An amount that Formatta renders as empty text is written as a formatted zero
// with a decimal comma, so the caption does not end in a blank.
QString TestoSommatoriaRiepilogo(double lordo, double netto, bool progetto)
{
    auto testo = [](double v) {
        const QString t = Formatta(v, QString(), ValutaLavoro, DecimaliImporti);
        return t.isEmpty() ? FormatN(0, nMoneta(QString(), ValutaLavoro, DecimaliImporti)).replace('.', ',') : t;
    };
    if (progetto)
        return QStringLiteral("Sommano: ") + testo(lordo);
    return QStringLiteral("Sommano: Lordi ") + testo(lordo) + QStringLiteral(" / Netti ") + testo(netto);
}

// Picks the help text by mode. References are matched by prefix, so a mode that carries an item
// number after it gets the same text; dates and notes must match exactly, and whatever is left
// falls through to the general help.
QString AiutoRiepilogo(const QString& modo)
{
    QStringList p;
    if (modo.startsWith(Modo::Rif)) {
        p = {QStringLiteral(
                 "Per la chiamata di quantità di altri articoli SELEZIONARE l'articolo a cui fare riferimento e "
                 "accettare con \"Invio\" o \"DoppioClik\", oppure fare clic su \"OK\"."),
             QStringLiteral("E' possibile selezionare anche articoli di altri Capitoli, ma solo se precedenti quello "
                            "corrente. Il riferimento anche a capitoli successivi è stato escluso perchè il controllo "
                            "delle quantità in tempo reale avrebbe notevolmente rallentato l'uso del programma."),
             QStringLiteral(
                 "N.B.: Per elaborare la quantità chiamata, o porla in detrazione, sono disponibili, "
                 "direttamente nel \"Foglio di Lavoro\", come per qualsiasi altro rigo editabile, non solo le "
                 "parti simili, ma anche lunghezza, base e altezza."),
             QStringLiteral("la Sostituzione di Riferimenti a quantità già chiamate è possibile facendo DoppioClic sul "
                            "rigo del Foglio di Lavoro o selezionando la relativa procedura dal menù contestuale che "
                            "compare con il Tasto Destro del Mouse."),
             QStringLiteral(
                 "Si ricorda che le quantità di riferimento vengono aggiornate automaticamente, salvo rare "
                 "eccezioni; per saperne di più fare clic sul pulsante giallo \"lstQ\" della barra verticale a "
                 "sinistra del foglio di lavoro: si aprirà una finestra con la lista dei riferimenti e con "
                 "tutte le informazioni necessarie per un suo corretto utilizzo."),
             QStringLiteral(
                 "N.B.: Il programma non consente di fare riferimento ad importi parziali di articoli. In tal "
                 "caso si suggerisce di inserire nel computo più volte lo stesso articolo, talchè sia possibile "
                 "raggruppare separatamente quelle voci le cui quantità dovranno poi essere richiamate come "
                 "riferimento.")};
        return p.join(QStringLiteral("\n\n"));
    }
    if (modo == Modo::Date)
        return QStringLiteral(
            "La data deve essere digitata così: \"01/01/03\" oppure \"1/01/03\"\n\nCome separatore può "
            "essere digitato anche il Punto, che verrà comunque comvertito in \"/\".");
    if (modo == Modo::Note)
        return QStringLiteral(
            "SEMPLICI NOTAZIONI RELATIVE AGLI ARTICOLI INSERITI\n\nQuesta procedura consente di associare ad ogni "
            "Articolo inserito una notazione qualsiasi, riguardante, ad esempio, operazioni fatte o da farsi.\n\nSi "
            "attiva anche facendo Doppio Clic nella prima o nella seconda colonna del \"FOGLIO di "
            "LAVORO\".\n\nQualsiasi "
            "tipo di notazione (che non sia vuota) sarà segnalata nella pagina di lavoro con la sottolineatura del "
            "codice dell'articolo.");
    return QStringLiteral(
        "RIEPILOGO\n\nQuesta videata rappresenta il computo in sintesi, simile, a tutti gli effetti, ad un Registro di "
        "contabilità.\n\nE' uno strumento estremamente efficace perchè dà, durante la fase di imput, la possibilità di "
        "avere una visione globale del lavoro svolto.\nFacendo clic sulle celle Intestazioni di Colonne, è anche "
        "possibile visualizzare le voci del computo in ordine alfa-numerico, sia crescente che decrescente, opzione "
        "che "
        "rende ancora più efficiente la ricerca degli articoli.\nIn particolare, facendo clic sulla Intestazione di "
        "Colonna \"Articoli\", questi, oltre ad essere visualizzati per ordine alfabetico, vengono anche raggruppati "
        "se "
        "ricorrono più volte nel computo, anche se apparengono a capitoli diversi. E, per ogni raggruppamento, vengono "
        "riportate le Quantità e gli Importi Totali. Per questa schermata sono stati utilizzati colori diversi per "
        "mettere meglio in evidenza il passaggio da un gruppo di articoli ad un altro. Nel ragruppamento gli articoli "
        "del Capitolo speciale \"ONERI SICUREZZA\", se presente, non vengono presi in considerazione, perchè non "
        "concorrono nel calcolo dell'Importo complessivo dei lavori.\n\nPer altre opzioni si rimanda ai pulsanti di "
        "comando.\n\nQualunque sia la visualizzazione sarà sempre possibile, con il doppio clic o utilzzando il tasto "
        "\"Vai a...\", selezionare, nel computo, e nel capitolo corrispondente, la voce selezionata.");
}

// Builds the text that tells the quantity check which item to open, by joining cells with no
// separator. Tariff "A", article "12", sal 3, chapter "2" and row code "5" give "A12325"; with a
// reference "7" the result is "A12->7325". A row without an item, such as a title, gives an empty
// key.
QString ChiaveControlloRiepilogo(const VistaRiepilogo& vista, int rigaVista, int sal)
{
    const int voce = vista.RigaVista(rigaVista).voce;
    if (voce <= 0)
        return QString();
    const TabellaVoci& v = *vista.Ingressi().voci;
    QString chiave = v.Cella(voce, ColTariffa) + v.Cella(voce, ColArticolo);
    const QString rif = v.Cella(voce, ColRiferimento);
    if (!rif.isEmpty())
        chiave += QStringLiteral("->") + rif;
    return chiave + QString::number(sal) + v.Cella(voce, ColCapitolo) + v.Cella(voce, ColRigoCodice);
}

// The order matters: the mode flags are read while the widgets are built, the model is created
// over vista_, and in note or date mode it also takes the address of modifiche_. All three must
// therefore be ready before CostruisceRiepilogo runs.
frmRiepiloghi::frmRiepiloghi(const IngressiRiepilogo& ingressi, const QString& modo, CollegamentiRiepilogo collegamenti,
                             QWidget* genitore)
    : QDialog(genitore)
    , modo_(modo)
    , collegamenti_(std::move(collegamenti))
{
    setObjectName(QStringLiteral("frmRiepiloghi"));
    setWindowTitle(TestiRiepilogo::Didascalia);
    // Tested by prefix because the reference mode may carry the number of the item already
    // referred to.
    rif_ = modo_.startsWith(Modo::Rif);
    if (modo_ == Modo::Note)
        modoNote_ = ModoNoteDate::Note;
    else if (modo_ == Modo::Date)
        modoNote_ = ModoNoteDate::Date;
    vista_.Costruisce(ingressi);
    modifiche_ = ModificheNoteDate(*ingressi.voci, modoNote_);
    CostruisceRiepilogo();
    // The whole work area of the screen, as the worksheet's own windows.
    if (const QScreen* schermo = genitore ? genitore->screen() : QGuiApplication::primaryScreen())
        setGeometry(schermo->availableGeometry());
    else
        resize(1280, 800);
}

frmRiepiloghi::~frmRiepiloghi() = default;

// Creates the widgets once, then sets up the mode, the column widths, the geometry and the
// starting row. The models must be set before the selection model is shared or connected, and the
// mode's buttons hidden before the layout, which gives their room away.
void frmRiepiloghi::CostruisceRiepilogo()
{
    namespace T = TestiRiepilogo;
    frame_ = new QGroupBox(T::Ordinamenti, this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    // The index k is also the ordering number handed to Option1_Click and to the view, so buttons
    // and orderings must keep the same sequence.
    for (int k = 0; k < 8; ++k) {
        Option1_[k] = new QRadioButton(T::Opzioni[k], frame_);
        Option1_[k]->setObjectName(QStringLiteral("Option1(%1)").arg(k));
        Option1_[k]->setFocusPolicy(Qt::NoFocus);
        if (k < 2) {
            QFont f = Option1_[k]->font();
            f.setBold(true);
            Option1_[k]->setFont(f);
        }
        // The clicked signal answers the user only: setChecked does not emit it, so Option1_Click
        // can check a button without calling itself again.
        connect(Option1_[k], &QRadioButton::clicked, this, [this, k] { Option1_Click(k); });
    }
    Option1_[0]->setChecked(true);
    // The position is the code that cmdOK_Click receives: 0 closes, 1 goes to the item or accepts
    // the reference, 2 prints, 3 sums chosen items, 4 sums chapters.
    const QString testi[5] = {T::Chiude, rif_ ? T::Ok : T::Vai, T::Stampa, T::SommaArticoli, T::SommaCapitoli};
    for (int i = 0; i < 5; ++i) {
        cmdOK_[i] = PulsanteRiepilogo(this, QStringLiteral("cmdOK(%1)").arg(i), testi[i]);
        connect(cmdOK_[i], &QPushButton::clicked, this, [this, i] { cmdOK_Click(i); });
    }
    cmdOK_[2]->setStyleSheet(QStringLiteral("background-color: #c0ffc0;"));
    cmdGrafico_ = PulsanteRiepilogo(this, QStringLiteral("cmdGrafico"), T::Incidenze);
    connect(cmdGrafico_, &QPushButton::clicked, this, [this] { cmdGrafico_Click(); });
    cmdElimina_ = PulsanteRiepilogo(this, QStringLiteral("cmdElimina"), QStringLiteral("Rimove tutte le N-O-T-E"));
    cmdElimina_->hide();
    connect(cmdElimina_, &QPushButton::clicked, this, [this] { cmdElimina_Click(); });
    cmdHelp_ = PulsanteRiepilogo(this, QStringLiteral("cmdHelp"), QStringLiteral("?"));
    QFont grassetto = cmdHelp_->font();
    grassetto.setBold(true);
    grassetto.setPointSize(12);
    cmdHelp_->setFont(grassetto);
    connect(cmdHelp_, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    Command1_ = PulsanteRiepilogo(this, QStringLiteral("Command1"), QStringLiteral("Calc"));
    Command1_->setToolTip(QStringLiteral("Calcolatrice"));
    connect(Command1_, &QPushButton::clicked, this, [this] {
        ChiamaCalcolatrice();
        // An open note editor gets the focus back before the grid does, so that writing can go on
        // where it was left.
        if (txtEdit_ && txtEdit_->isVisible())
            txtEdit_->setFocus();
        else
            FGrid1_->setFocus();
    });
    lbSAL_ = new QLabel(T::LinkSal, this);
    lbSAL_->setObjectName(QStringLiteral("lbSAL"));
    lbSAL_->setAlignment(Qt::AlignCenter);
    lbSAL_->setWordWrap(true);
    lbSAL_->setStyleSheet(QStringLiteral("color: #000080; background-color: #ffff00; border: 1px solid black;"));
    lbSAL_->setCursor(Qt::PointingHandCursor);
    lbSAL_->setToolTip(QStringLiteral("Visualizza Resoconto Quantità Contabilizzate"));
    QFont piccolo = lbSAL_->font();
    piccolo.setPointSize(8);
    lbSAL_->setFont(piccolo);
    // A QLabel has no clicked signal, so its mouse events have to be caught through the dialog's
    // event filter.
    lbSAL_->installEventFilter(this);
    // The link belongs to plain browsing only: it is left out while choosing a reference or
    // writing notes and dates, even if the caller asks for it.
    lbSAL_->setVisible(collegamenti_.salVisibile && !rif_ && modoNote_ == ModoNoteDate::Nessuno);

    modello_ = new ModelloRiepilogo(vista_, this);
    auto* griglia = new GrigliaRiepilogo(this);
    griglia->ImpostaModello(modello_);
    FGrid1_ = griglia;
    FGrid1_->setObjectName(QStringLiteral("FGrid1"));
    FGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid1_->verticalHeader()->hide();
    FGrid1_->verticalHeader()->setDefaultSectionSize(19);
    FGrid1_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FGrid1_->horizontalHeader()->setObjectName(QStringLiteral("FGrid0"));
    FGrid1_->horizontalHeader()->setSectionsClickable(true);
    FGrid1_->horizontalHeader()->setHighlightSections(false);
    FGrid1_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    FGrid1_->setWordWrap(false);
    // A page down moves the tall bar's slider: painted in bands, not by the engine's threads,
    // and only the slider's own rows again.
    BarreAFasce(FGrid1_);
    // The bar's container lays its own ground (the window's colour, as the window beneath it):
    // a page down then repaints neither the window nor the grid's frame under the bar.
    if (QWidget* contenitore = FGrid1_->verticalScrollBar()->parentWidget(); contenitore && contenitore != FGrid1_)
        contenitore->setAutoFillBackground(true);
    FGrid1_->installEventFilter(this);
    FGrid1_->viewport()->installEventFilter(this);
    connect(FGrid1_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { Intestazione_Click(c); });
    // A double click acts as the "go to" button, except while summing or writing notes. The
    // quantity cell of an excess row is left out too, because in the grouped view the single click
    // already opens the quantity check there.
    connect(FGrid1_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (sommatoria_ || modoNote_ != ModoNoteDate::Nessuno)
            return;
        if (modello_->Eccedenza(i.row()) && i.column() == ColQuantita)
            return;
        cmdOK_Click(1);
    });
    // Connected after ImpostaModello, since a Qt view gets its selection model together with its
    // model; setting another model later would leave this connection on the old one.
    connect(FGrid1_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& nuovo, const QModelIndex&) { RigaEntrata(nuovo.row()); });
    // Only the grouped view opens the quantity check from a cell, and only from the quantity of a
    // row the model marks as an excess.
    connect(FGrid1_, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (!sommatoria_ && modello_->ArticoliMostrati() && modello_->Eccedenza(i.row()) && i.column() == ColQuantita)
            lbSAL_Click();
    });

    // The first seven columns stand still over the grid while it scrolls sideways.
    auto* fisse = new GrigliaRiepilogo(FGrid1_);
    fisse->ImpostaModello(modello_);
    fisse_ = fisse;
    fisse_->setObjectName(QStringLiteral("FGrid1Fisse"));
    // Sharing one selection model keeps the current row and the highlight equal in both grids. Qt
    // asks that both views use the same model, so this must follow ImpostaModello.
    fisse_->setSelectionModel(FGrid1_->selectionModel());
    // Keys must reach FGrid1_, whose events the dialog filters, even after a click on the still
    // columns.
    fisse_->setFocusPolicy(Qt::NoFocus);
    fisse_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fisse_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fisse_->verticalHeader()->hide();
    fisse_->verticalHeader()->setDefaultSectionSize(19);
    fisse_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fisse_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is only hidden, not removed: its value still drives the scrolling and is tied to the
    // main grid's below.
    fisse_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fisse_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    fisse_->setWordWrap(false);
    // They stand for the grid's own first columns: their captions as the grid shows them.
    fisse_->horizontalHeader()->setHighlightSections(false);
    fisse_->viewport()->installEventFilter(this);
    connect(fisse_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { Intestazione_Click(c); });
    // Signals are passed on to the main grid's own signals, so a click on a still column runs the
    // handlers above with the same row and column.
    connect(fisse_, &QTableView::doubleClicked, FGrid1_, &QTableView::doubleClicked);
    connect(fisse_, &QTableView::clicked, FGrid1_, &QTableView::clicked);
    // The two bars follow each other without looping, because setValue emits nothing when the
    // value does not change.
    connect(FGrid1_->verticalScrollBar(), &QAbstractSlider::valueChanged, fisse_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // Hidden, the still columns do not keep their range up with the grid's rows: their bar,
    // clamped, must not scroll the grid back.
    connect(fisse_->verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int valore) {
        if (fisse_->isVisible())
            FGrid1_->verticalScrollBar()->setValue(valore);
    });
    // Needed only while the grid scrolls sideways; its range is known only once the grid has
    // laid out its columns, after the window's own layout.
    connect(FGrid1_->horizontalScrollBar(), &QAbstractSlider::rangeChanged, this,
            [this](int, int massimo) { fisse_->setVisible(massimo > 0); });
    // The editor lies over one cell, and scrolling or resizing a column moves that cell, so its
    // place has to be worked out again each time.
    connect(FGrid1_->verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this] { SpostaEditore(); });
    connect(FGrid1_->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, [this] { SpostaEditore(); });
    connect(FGrid1_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { SpostaEditore(); });

    Label1_ = new QLabel(TestiRiepilogo::NotaImporti, this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setStyleSheet(QStringLiteral("background-color: #ffffc0; border: 1px solid black; font-weight: bold;"));
    // The note about amounts makes sense only when there is a discount and the bill is not a
    // project. DisponeRiepilogo keeps room for it at the bottom only if it is not hidden.
    Label1_->setVisible(collegamenti_.ribasso && !collegamenti_.progetto);
    for (int i = 0; i < 4; ++i) {
        Label2_[i] = new QLabel(this);
        Label2_[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        Label2_[i]->setStyleSheet(QStringLiteral("background-color: #ffff00; color: #0000c0;"));
        Label2_[i]->setWordWrap(true);
        Label2_[i]->hide();
        Label2_[i]->installEventFilter(this);
    }
    QFont grande = Label2_[2]->font();
    grande.setBold(true);
    grande.setPointSize(12);
    Label2_[2]->setFont(grande);
    Label2_[3]->setText(TestiRiepilogo::FineSomma);

    // The note editor only where notes or dates are written: a hidden child of the viewport is
    // still visited by every paint of the grid into an image.
    if (modoNote_ != ModoNoteDate::Nessuno) {
        txtEdit_ = new QPlainTextEdit(FGrid1_->viewport());
        txtEdit_->setObjectName(QStringLiteral("txtEdit"));
        txtEdit_->setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: #ffff00; color: black; }"));
        txtEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        txtEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        txtEdit_->setFrameShape(QFrame::NoFrame);
        txtEdit_->installEventFilter(this);
        txtEdit_->hide();
    }

    mnuStampa_ = new QMenu(QStringLiteral("Stampe"), this);
    mnuStampa_->setObjectName(QStringLiteral("mnuStampa"));
    const QString voci[3] = {TestiStampaRiepilogo::ChiudiMenu, TestiStampaRiepilogo::Lordi,
                             TestiStampaRiepilogo::Netti};
    for (int i = 0; i < 3; ++i) {
        QAction* a = mnuStampa_->addAction(voci[i]);
        a->setObjectName(QStringLiteral("mnuStp(%1)").arg(i));
        // Entry 0 just closes the menu, 1 prints the gross amounts and 2 the net ones. The focus
        // is given back here because cmdOK_Click returns right after opening the menu.
        connect(a, &QAction::triggered, this, [this, i] {
            if (i > 0)
                Stampa(i == 2);
            FGrid1_->setFocus();
        });
    }

    // The reference mode offers the chapters up to the worksheet's current one.
    std::vector<int> ordine = vista_.Ordinamento(0);
    if (rif_) {
        const int corrente = collegamenti_.capitoloCorrente;
        // With chapter 3 current, rows of chapters 1 to 3 stay and those of chapter 4 go.
        // Option1_Click repeats this filter whenever it asks for a new order.
        std::erase_if(ordine, [this, corrente](int r) { return vista_.RigaVista(r).capitolo > corrente; });
        cmdOK_[2]->hide();
        cmdOK_[3]->hide();
        cmdOK_[4]->hide();
        cmdGrafico_->hide();
        Label2_[1]->setText(TestiRiepilogo::SuggerimentoRif);
        Label2_[1]->show();
    }
    modello_->ImpostaOrdine(std::move(ordine));
    // Notes and dates use the grid as a form: printing, sums and the chart are hidden, and the
    // column heading and the removal button take the name of what is being written.
    if (modoNote_ != ModoNoteDate::Nessuno) {
        cmdOK_[2]->hide();
        cmdOK_[3]->hide();
        cmdOK_[4]->hide();
        cmdGrafico_->hide();
        cmdElimina_->setText(
            TestiRiepilogo::RimuoviTutte + QLatin1Char('\n')
            + (modoNote_ == ModoNoteDate::Date ? QStringLiteral("D A T E") : QStringLiteral("N O T E")));
        cmdElimina_->show();
        // The model keeps working on the dialog's own edits, so modifiche_ must stay in place as
        // long as the model does.
        modello_->ImpostaNoteDate(&modifiche_);
        modello_->ImpostaIntestazione13(modoNote_ == ModoNoteDate::Date ? QStringLiteral("D A T A")
                                                                        : QStringLiteral("N O T A"));
        // Rows are no longer highlighted, yet the current row still changes, and that is what
        // RigaEntrata needs to open the editor.
        FGrid1_->setSelectionMode(QAbstractItemView::NoSelection);
    }
    AbilitaOrdinamenti(true);
    const int voce = collegamenti_.voceCorrente;
    // With no current item the window starts on the title of the current chapter. The model is
    // then given -1, so that a title is not marked as the starting item.
    rigoIniziale_ = voce > 0 ? vista_.RigaDellaVoce(voce) : vista_.RigaTitolo(collegamenti_.capitoloCorrente);
    modello_->ImpostaRigoIniziale(voce > 0 ? rigoIniziale_ : -1);
    for (int c = 0; c < NumeroColonneRiepilogo; ++c)
        fisse_->setColumnHidden(c, c >= ColonneFisseRiepilogo || !ColonnaVisibileRiepilogo(c));
    LarghezzeColonne();
    DisponeRiepilogo();
    // "rif/" and a number: the item already referred to is the current one, in bold.
    int corrente = rigoIniziale_ < 0 ? 0 : rigoIniziale_;
    if (modo_.startsWith(Modo::RifBarra)) {
        // For "rif/12" the text after the prefix gives 12, and the first item whose number cell
        // reads 12 becomes the current one. A number of zero or less skips the search, and with no
        // match the starting row stays current.
        const int numero = ValIntero(modo_.mid(QString(Modo::RifBarra).size()));
        const TabellaVoci& v = *vista_.Ingressi().voci;
        for (int i = 1; i < v.Righe() && numero > 0; ++i)
            if (InteroCella(v.VistaCella(i, ColNumero)) == numero) {
                corrente = vista_.RigaDellaVoce(i);
                modello_->ImpostaEvidenziata(corrente);
                break;
            }
    }
    SelezionaVoceRiepilogo(corrente);
    FGrid1_->setFocus();
}

// Option 0 is not touched here, so the way back to the normal order stays open. References and
// notes switch off 1 to 7; the grouped view switches off 2 to 7 and leaves only itself and the
// normal order.
void frmRiepiloghi::AbilitaOrdinamenti(bool abilita)
{
    const bool bloccati = rif_ || modoNote_ != ModoNoteDate::Nessuno;
    for (int k = 1; k < 8; ++k)
        Option1_[k]->setEnabled(abilita && !bloccati && !(modello_->ArticoliMostrati() && k >= 2));
}

// Sets widths and visibility in both grids from a table in twips, then stretches one column over
// the rest. It measures the viewport, so the grid must already have its new size.
void frmRiepiloghi::LarghezzeColonne()
{
    const int larghezze[NumeroColonneRiepilogo] = {450, 1200, 2500, 600, 500, 0, 900, 1100, 0, 0, 1600, 1700, 0,
                                                   0,   9000, 0,    0,   0,   0, 0,   0,    0, 0, 0,    0};
    for (int c = 0; c < NumeroColonneRiepilogo; ++c) {
        bool visibile = ColonnaVisibileRiepilogo(c);
        int larghezza = TwipsInPixel(larghezze[c]);
        if (c == ColNota) {
            visibile = modoNote_ != ModoNoteDate::Nessuno || sommatoria_;
            // While summing, this column shrinks to a narrow strip: 225 twips are 15 pixels at 96
            // dots per inch.
            larghezza = sommatoria_ ? TwipsInPixel(225) : TwipsInPixel(1000);
        }
        // Notes need the room of the text column, which dates leave in place. While summing, the
        // text comes back and takes the spare width again.
        if (c == ColTesto && modoNote_ == ModoNoteDate::Note && !sommatoria_)
            visibile = false;
        FGrid1_->setColumnHidden(c, !visibile);
        if (visibile)
            FGrid1_->setColumnWidth(c, larghezza);
        if (c < ColonneFisseRiepilogo)
            fisse_->setColumnWidth(c, larghezza);
    }
    // The note, or else the text, takes the width the grid has left.
    const int ultima = modoNote_ == ModoNoteDate::Note && !sommatoria_ ? ColNota : ColTesto;
    int usata = 0;
    for (int c = 0; c < NumeroColonneRiepilogo; ++c)
        if (c != ultima && !FGrid1_->isColumnHidden(c))
            usata += FGrid1_->columnWidth(c);
    // A visible bar has already been taken out of the viewport's width. A hidden one gets its room
    // set aside now, so that its later appearance does not force the grid to scroll sideways.
    const int barra =
        FGrid1_->verticalScrollBar()->isVisible() ? 0 : FGrid1_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With a viewport of 1264, other columns of 700 and a bar of 17 still hidden, this column gets
    // 1264 - 700 - 17 - 4 = 543. It does not go below 200; past that point the grid scrolls
    // sideways.
    FGrid1_->setColumnWidth(ultima, std::max(200, FGrid1_->viewport()->width() - usata - barra - 4));
}

// Places everything by hand from the window's size: a top band of 74 pixels, the grid below it,
// and the note on amounts at the bottom. It can be run again at any time, and must be after the
// column widths change, because the still columns are sized from them.
void frmRiepiloghi::DisponeRiepilogo()
{
    const int w = width(), h = height();
    const int alto = 74;
    frame_->setGeometry(4, 2, 400, alto - 4);
    for (int k = 0; k < 8; ++k) {
        // The eight options fill three columns of two, three and three. Option 6 falls in column
        // 2, row 1, hence at x 300 and y 16 + 17 = 33.
        const int colonna = k < 2 ? 0 : (k < 5 ? 1 : 2);
        const int riga = k < 2 ? k : (k < 5 ? k - 2 : k - 5);
        const int x[3] = {8, 120, 300};
        const int larghezza[3] = {110, 178, 95};
        Option1_[k]->setGeometry(x[colonna], 16 + riga * 17, larghezza[colonna], 17);
    }
    int x = 410;
    cmdHelp_->setGeometry(x, 4, 40, 32);
    Command1_->setGeometry(x, 38, 40, 32);
    x += 44;
    cmdOK_[4]->setGeometry(x, 4, 120, 32);
    cmdOK_[3]->setGeometry(x, 38, 120, 32);
    x += 124;
    cmdGrafico_->setGeometry(x, 4, 130, 66);
    x += 134;
    const int larghezzaPulsante = 84;
    int destra = w - 4;
    for (int i = 0; i < 3; ++i) {
        cmdOK_[i]->setGeometry(destra - larghezzaPulsante, 4, larghezzaPulsante, 66);
        // The buttons are stacked from the right edge inwards, and a hidden print button takes no
        // room. isHidden is used because isVisible is false for all of them until the window is
        // shown, and this layout also runs in the constructor.
        if (!cmdOK_[i]->isHidden() || i < 2)
            destra -= larghezzaPulsante;
    }
    // The link to the quantity check goes under the band when the band has no room for it.
    int griglia = alto + 2;
    // With all three buttons and a width of 1280, destra ends at 1024 and x at 712, which leaves
    // 308: the link fits in the band. At 1270 only 298 are left and it goes below, pushing the
    // grid down if the link is not hidden.
    if (destra - 4 - x >= 300) {
        lbSAL_->setGeometry(x, 4, destra - 4 - x, 66);
    } else {
        lbSAL_->setGeometry(4, alto, w - 8, 36);
        if (!lbSAL_->isHidden())
            griglia = alto + 38;
    }
    if (modoNote_ != ModoNoteDate::Nessuno)
        cmdElimina_->setGeometry(cmdOK_[1]->x() - 124, 4, 120, 66);
    // The reference hint starts at x - 134, the place of the chart button, which is hidden in this
    // mode.
    if (rif_)
        Label2_[1]->setGeometry(x - 134, 4, std::max(60, cmdOK_[1]->x() - 4 - (x - 134)), 66);
    const int basso = Label1_->isHidden() ? 0 : 40;
    if (!Label1_->isHidden())
        Label1_->setGeometry(4, h - basso, w - 8, basso - 4);
    FGrid1_->setGeometry(4, griglia, w - 8, h - griglia - 4 - basso);
    // Summing lays its hints over the band and may move the grid again, so this part must come
    // after the normal placement.
    if (sommatoria_) {
        // The hints beside the help buttons; the second one under the band when it has no room.
        const int inizio = cmdHelp_->geometry().right() + 6;
        Label2_[0]->setGeometry(inizio, 2, 268, 70);
        Label2_[2]->setGeometry(w - 300, 2, 296, 40);
        Label2_[3]->setGeometry(w - 300, 44, 296, 26);
        // At a width of 1280 the first hint starts at 455, leaving 1280 - 304 - 727 = 249, one
        // pixel short of 250: the second hint goes under the band and the grid starts at 112.
        const int spazio = w - 304 - (inizio + 272);
        if (spazio >= 250) {
            Label2_[1]->setGeometry(inizio + 272, 2, spazio, 70);
        } else {
            Label2_[1]->setGeometry(4, alto, w - 8, 36);
            griglia = alto + 38;
        }
        FGrid1_->setGeometry(4, griglia, w - 8, h - griglia - 4 - basso);
    }
    // Comes after the grid's final geometry, because it reads the grid's viewport and header
    // heights.
    DisponeColonneFerme();
    fisse_->setVisible(FGrid1_->horizontalScrollBar()->maximum() > 0);
    SpostaEditore();
}

void frmRiepiloghi::DisponeColonneFerme()
{
    // The still columns over the grid, down to the bottom of its viewport.
    int fisse = 0;
    for (int c = 0; c < ColonneFisseRiepilogo; ++c)
        if (!FGrid1_->isColumnHidden(c))
            fisse += FGrid1_->columnWidth(c);
    // Shifted by the frame's width so that cells and captions fall exactly on the grid's own. The
    // height is header plus viewport, which stops above the sideways scroll bar and leaves it
    // reachable.
    fisse_->setGeometry(FGrid1_->frameWidth(), FGrid1_->frameWidth(), fisse,
                        FGrid1_->viewport()->height() + FGrid1_->horizontalHeader()->height());
    fisse_->horizontalHeader()->setFixedHeight(FGrid1_->horizontalHeader()->height());
}

void frmRiepiloghi::resizeEvent(QResizeEvent* evento)
{
    // Two passes are needed: the first gives the grid its new size, the widths are then measured
    // on that viewport, and the second fits the still columns to the new widths.
    QDialog::resizeEvent(evento);
    DisponeRiepilogo();
    LarghezzeColonne();
    DisponeRiepilogo();
}

// Gives a model row, not a view row. Row 0 also stands for "no current row", so it does not prove
// that the model has any.
int frmRiepiloghi::RigaCorrente() const
{
    return FGrid1_->currentIndex().isValid() ? FGrid1_->currentIndex().row() : 0;
}

// Takes a view row and makes it current in whatever order is shown. A row that the present order
// leaves out falls back to the first one, and an empty model is left alone.
void frmRiepiloghi::SelezionaVoceRiepilogo(int rigaVista)
{
    int r = modello_->RigaModello(rigaVista);
    if (r < 0)
        r = 0;
    if (modello_->rowCount() == 0)
        return;
    const QModelIndex i = modello_->index(r, modoNote_ != ModoNoteDate::Nessuno ? ColNota : ColTesto);
    FGrid1_->setCurrentIndex(i);
    // Ten rows above it, as the worksheet's selection does.
    FGrid1_->scrollTo(modello_->index(std::max(0, r - 10), 0), QAbstractItemView::PositionAtTop);
    // The first scroll puts the row ten above at the top (row 0 when r is 4); in a low grid the
    // item could then lie below the edge, so this one brings it into view.
    FGrid1_->scrollTo(modello_->index(r, 0));
    // Making a cell of a far column current can scroll the grid sideways; the first columns are
    // brought back.
    FGrid1_->horizontalScrollBar()->setValue(0);
    // Called directly because currentRowChanged is not emitted when the row was already the
    // current one, and the note editor would not open.
    RigaEntrata(r);
}

void frmRiepiloghi::RigaEntrata(int riga)
{
    Q_UNUSED(riga);
    if (modoNote_ != ModoNoteDate::Nessuno && !sommatoria_)
        ApreEditore();
}

// ---------------------------------------------------------------------------------------------
// Orderings

void frmRiepiloghi::Option1_Click(int k)
{
    // k may be negative when it comes from a column heading: the button is found by its absolute
    // value, while the sign goes on to the view's ordering. Grouping is refused during a sum.
    if (sommatoria_ && std::abs(k) == 1)
        return;
    // Read before the order changes, since the same model row will mean another item afterwards.
    const int rigaVista = modello_->RigaVista(RigaCorrente());
    // The item to keep in sight: the current one, or the first below a title row.
    int tenere = rigaVista;
    // From a title at view row 5 with another title at 6 and an item at 7, row 7 is kept. If only
    // titles follow to the end, the original row is used.
    while (tenere >= 0 && tenere < vista_.Righe() && vista_.Titolo(tenere))
        ++tenere;
    if (tenere >= vista_.Righe())
        tenere = rigaVista;
    ordinamento_ = k;
    Option1_[std::abs(k)]->setChecked(true);
    if (std::abs(k) == 1) {
        // The grouping is built on first use and then kept, also for the chart. The model gets a
        // bare pointer to it, so articoli_ must not be replaced while it is shown.
        if (!articoli_)
            articoli_ = std::make_unique<GrigliaPerArticoli>(RaggruppaPerArticoli(vista_));
        modello_->ImpostaArticoli(articoli_.get());
    } else {
        std::vector<int> ordine = vista_.Ordinamento(k);
        // Even the normal order has to be filtered again, or returning to it would bring back the
        // chapters after the current one.
        if (rif_) {
            const int corrente = collegamenti_.capitoloCorrente;
            std::erase_if(ordine, [this, corrente](int r) { return vista_.RigaVista(r).capitolo > corrente; });
        }
        modello_->ImpostaOrdine(std::move(ordine));
    }
    AbilitaOrdinamenti(true);
    if (k == 0)
        clic_.Azzera();
    SelezionaVoceRiepilogo(tenere);
    FGrid1_->setFocus();
}

void frmRiepiloghi::Intestazione_Click(int colonna)
{
    // With ordering 1 the headings do nothing, and since options 2 to 7 are disabled in the
    // grouped view, the normal order is the way out of it.
    if (ordinamento_ == 1 || rif_ || modoNote_ != ModoNoteDate::Nessuno)
        return;
    const int k = clic_.Clic(colonna);
    if (k == NessunOrdinamentoRiepilogo)
        return;
    if (sommatoria_ && std::abs(k) == 1)
        return;
    Option1_Click(k);
}

// ---------------------------------------------------------------------------------------------
// Answers

void frmRiepiloghi::cmdOK_Click(int indice)
{
    namespace T = TestiRiepilogo;
    // Answers from 2 up act and leave the window open; 0 and 1 go on below and can close it.
    if (indice >= 2) {
        if (indice == 2) {
            // Printing wants the normal order. Where a choice between gross and net applies, the
            // menu takes over and prints from its own entries; otherwise the gross amounts are
            // printed at once.
            if (ordinamento_ != 0) {
                Avvisa(this, TestiStampaRiepilogo::SoloNormale);
            } else if (MenuStampaRiepilogo(collegamenti_.progetto, ContrattoLavoro.Gara)) {
                mnuStampa_->popup(cmdOK_[2]->mapToGlobal(QPoint(0, cmdOK_[2]->height())));
                return;
            } else {
                Stampa(false);
            }
        } else if (indice == 3) {
            if (std::abs(ordinamento_) == 1)
                Avvisa(this, TestiStampaRiepilogo::SoloNormale);
            else
                SommaVociSelezionate(0);
        } else if (collegamenti_.sommaCapitoli) {
            collegamenti_.sommaCapitoli(this);
        }
        FGrid1_->setFocus();
        return;
    }
    // Confirms the open editor before either way of closing, because the edits are applied by
    // MostraRiepilogo as soon as the dialog has ended.
    ConfermaEditore();
    if (indice == 0) {
        Chiude(QString());
        return;
    }
    // The current row onto an item: a title row gives the first item below it, a total row
    // the group's last item; none: the first row.
    int rigaVista = modello_->RigaVista(RigaCorrente());
    if (rigaVista >= 0 && vista_.Titolo(rigaVista)) {
        int r = RigaCorrente();
        // If no item follows, -1 remains: a reference is then refused as having no item, while the
        // plain answer becomes "1/1".
        rigaVista = -1;
        for (; r < modello_->rowCount(); ++r)
            if (!modello_->Titolo(r)) {
                rigaVista = modello_->RigaVista(r);
                break;
            }
    }
    if (rif_) {
        const int voce = rigaVista >= 0 ? vista_.RigaVista(rigaVista).voce : 0;
        QString rifiuto;
        // A title is refused here even though the search above has already moved to the item below
        // it: a reference must be chosen on the item itself.
        if (voce <= 0 || modello_->Titolo(RigaCorrente()))
            rifiuto = T::RifTitolo;
        else if (vista_.Ingressi().voci->Cella(voce, ColUnita) == QLatin1String("Acorpo"))
            rifiuto = T::RifCorpo;
        else if (rigaVista == rigoIniziale_ && collegamenti_.voceCorrente > 0)
            rifiuto = T::RifCorrente;
        if (!rifiuto.isEmpty()) {
            Avvisa(this, T::Annullata + rifiuto);
            FGrid1_->setFocus();
            return;
        }
        const TabellaVoci& v = *vista_.Ingressi().voci;
        // A reference answers with chapter and item number, for instance "3/12", while the plain
        // answer at the end gives chapter and row code. The two must not be swapped, because they
        // come from different columns.
        Chiude(v.Cella(voce, ColCapitolo) + QLatin1Char('/') + v.Cella(voce, ColNumero));
        return;
    }
    if (rigaVista < 0) {
        Chiude(QStringLiteral("1/1"));
        return;
    }
    const TabellaVoci& v = *vista_.Ingressi().voci;
    const int voce = vista_.RigaVista(rigaVista).voce;
    Chiude(v.Cella(voce, ColCapitolo) + QLatin1Char('/') + v.Cella(voce, ColRigoCodice));
}

void frmRiepiloghi::Chiude(const QString& risposta)
{
    // The first answer wins: later calls change neither the answer nor ModoScambio.
    if (chiuso_)
        return;
    chiuso_ = true;
    // An answer the quantity check left (a chapter and row of this bill) stays.
    const int lasciata = ValIntero(ModoScambio);
    risposta_ = risposta;
    // With "3/7" left behind and read as a non-zero number, an answer of "1/4" is dropped and
    // "3/7" is returned. An empty answer, from the close button, clears it in any case.
    if (risposta.isEmpty() || lasciata == 0)
        ModoScambio = risposta;
    else
        risposta_ = ModoScambio;
    // Closing without a choice also ends in accept, so the dialog's result code says nothing; the
    // answer is in risposta_ and ModoScambio.
    QDialog::accept();
}

// Qt brings Escape and the window's close box here. During a sum they go to the sum's own handling
// instead of closing the window; otherwise they act as the close button, which keeps the notes
// written so far.
void frmRiepiloghi::reject()
{
    if (sommatoria_) {
        SommaVociSelezionate(2);
        return;
    }
    cmdOK_Click(0);
}

// ---------------------------------------------------------------------------------------------
// Incidences, help, quantity check, print

void frmRiepiloghi::cmdGrafico_Click()
{
    if (!articoli_)
        articoli_ = std::make_unique<GrigliaPerArticoli>(RaggruppaPerArticoli(vista_));
    frmGrafico grafico(RiempieGrigliaIncidenze(vista_, *articoli_), false, collegamenti_.numeroSal, this);
    EseguiDialogo(grafico);
    FGrid1_->setFocus();
}

void frmRiepiloghi::cmdHelp_Click()
{
    // A reference mode with a number is cut down to its plain form. The short text for dates goes
    // in a message box, the longer ones in the help window.
    const QString modo = rif_ ? QString(Modo::Rif) : modo_;
    if (modo == Modo::Date)
        Avvisa(this, AiutoRiepilogo(modo));
    else
        ImpostaHelp(AiutoRiepilogo(modo), frmSoloHelp::OkStampa, 0, 0, QString(), true, 0, this);
    if (txtEdit_ && txtEdit_->isVisible())
        txtEdit_->setFocus();
    else
        FGrid1_->setFocus();
}

// Opens the quantity check on the current item and, if a row is chosen there, closes this window
// with that row as the answer.
void frmRiepiloghi::lbSAL_Click()
{
    if (!collegamenti_.controlloQuantita)
        return;
    int r = RigaCorrente();
    int rigaVista = modello_->RigaVista(r);
    // On a title row the item just above is taken, one step only, and made current so that the
    // grid shows which item is being checked.
    if (rigaVista >= 0 && vista_.Titolo(rigaVista) && r > 0) {
        --r;
        rigaVista = modello_->RigaVista(r);
        FGrid1_->setCurrentIndex(modello_->index(r, ColTesto));
    }
    const QString chiave = ChiaveControlloRiepilogo(vista_, rigaVista, SalCorrente);
    const QString prima = ModoScambio;
    // Emptied so that whatever is found afterwards was written by the check. The earlier text is
    // put back at the end if no row was chosen.
    ModoScambio.clear();
    collegamenti_.controlloQuantita(this, chiave);
    FGrid1_->setFocus();
    if (!ModoScambio.isEmpty() && ModoScambio != Modo::Computo) {
        // The quantity check chose a row: the view answers with it.
        chiuso_ = true;
        risposta_ = ModoScambio;
        QDialog::accept();
        return;
    }
    ModoScambio = prima;
}

// Writes the summary document and offers it to the user. It works on vista_ and not on the grid,
// so it can also run on a window that was never shown.
void frmRiepiloghi::Stampa(bool netto)
{
    OpzioniStampaRiepilogo opzioni;
    opzioni.netto = netto;
    opzioni.progetto = collegamenti_.progetto;
    opzioni.gara = ContrattoLavoro.Gara;
    // The caller's own data come first; without that function they are read from the current
    // bill's path.
    opzioni.dati = collegamenti_.datiStampa ? collegamenti_.datiStampa() : DatiLavoroDelComputo(PercorsoComputo());
    QString percorso;
    Messaggi messaggi;
    CursoreAttesa attesa;
    const bool scritto = StampaRiepilogo(vista_, opzioni, percorso, messaggi);
    // The wait cursor ends before the messages, which need an answer from the user. They are shown
    // even when nothing was written, so that the reason is not lost.
    attesa.Fine();
    MostraMessaggi(this, messaggi);
    if (!scritto)
        return;
    ultimaStampa_ = percorso;
    OffreDocumento(this, percorso, PercorsoDefinitivo(NomeStampaRiepilogo(PercorsoComputo())));
}

bool MostraRiepilogo(QWidget* genitore, TabellaVoci& voci, const IngressiRiepilogo& ingressi,
                     const CollegamentiRiepilogo& collegamenti)
{
    // ModoScambio is read here as the mode and overwritten on closing with the answer, so the
    // caller must set it before each call and read it after.
    frmRiepiloghi finestra(ingressi, ModoScambio, collegamenti, genitore);
    EseguiDialogo(finestra);
    if (finestra.Modifiche().Modo() == ModoNoteDate::Nessuno)
        return false;
    // True only if notes or dates were applied to at least one place in voci. Closing the window
    // does not discard them, and the other modes return false before reaching this point.
    return finestra.Modifiche().Applica(voci) > 0;
}

void RiepilogoFuoriSchermo(QWidget* genitore, const QString& modo, const IngressiRiepilogo& ingressi,
                           const CollegamentiRiepilogo& collegamenti)
{
    if (modo == Modo::Articolo21) {
        VistaRiepilogo vista;
        vista.Costruisce(ingressi);
        frmGrafico grafico(RiempieGrigliaIncidenze(vista, RaggruppaPerArticoli(vista)), true, collegamenti.numeroSal,
                           genitore);
        // Set before the dialog runs, since EseguiDialogo returns only when the chart has ended.
        grafico.stampa = collegamenti.stampaArticolo21;
        EseguiDialogo(grafico);
        return;
    }
    // The constructor does all the preparation, so the window can print the gross amounts without
    // being shown.
    frmRiepiloghi finestra(ingressi, modo, collegamenti, genitore);
    finestra.Stampa(false);
}
