// The price-list window's collecting side: adding the selected article to the list (and the
// article of reference of a "%" article through the operation panel), closing, the search
// across the groups and the chapters of a tariff.

#include "core/Grafica.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/ListaBreve.h"
#include "core/Impostazioni.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/finestre/GriglieTariffa.h"
#include "prices/ricerca/ModelliPrezzi.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmIndice.h"
#include "prices/finestre/frmPrezzi.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shown by ImpostaPannello under the code of the "%" article; the leading line break leaves an
// empty line between the two.
const QString IstruzioniPercentuale = QStringLiteral(
    "\nIL PREZZO UNITARIO DELL'ARTICOLO SELEZIONATO, RIPORTATO NEL PRIMO RIGO DI QUESTO FORM, È ASSEGNATO IN % "
    "RISPETTO AD ALTRO.\n\nPer completare l'operazione selezionare l'articolo rispetto al quale si vuole applicare "
    "la percentuale e accettare con OK.\n\nLa SCELTA è LIMITATA alla SOLA TARIFFA cui appartiene l'articolo");

// Widgets built after their window went to the end of its tab chain: the focusable ones inside
// contenitore go back right after it, in the order they were made, where the window's own
// building puts them. The container takes no focus, so it is let in the chain just for the move.
void RiportaInCatenaPrezzi(QWidget* contenitore)
{
    // The whole chain is collected before anything moves, because setTabOrder relinks the chain
    // being walked. The chain is circular, so the walk ends when it comes back to contenitore.
    QList<QWidget*> figli;
    for (QWidget* w = contenitore->nextInFocusChain(); w != contenitore; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && contenitore->isAncestorOf(w))
            figli << w;
    const Qt::FocusPolicy politica = contenitore->focusPolicy();
    contenitore->setFocusPolicy(Qt::TabFocus);
    QWidget* prima = contenitore;
    // Each widget goes after the one placed before it: for A, B and C the calls are (contenitore,
    // A), (A, B), (B, C), which keeps their order of creation.
    for (QWidget* w : figli) {
        QWidget::setTabOrder(prima, w);
        prima = w;
    }
    contenitore->setFocusPolicy(politica);
}

} // namespace

// The search frame; what is in it is built here only when asked (ContenutoRicerca).
void frmPrezzi::CostruisceRicerca(QWidget* centro, bool contenuto)
{
    // centro must already have its layout, since the frame is added to it below. The frame stays
    // hidden until ApreRicerca shows it.
    fraCerca_ = new QFrame(centro);
    fraCerca_->setObjectName(QStringLiteral("fraCerca"));
    fraCerca_->setFrameShape(QFrame::StyledPanel);
    if (contenuto)
        ContenutoRicerca();
    // Never wider than the pane above it: on a small screen the frame gives way, not the window.
    fraCerca_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fraCerca_->hide();
    centro->layout()->addWidget(fraCerca_);
}

// Built with the window by the plain constructor, at the first search otherwise.
void frmPrezzi::ContenutoRicerca()
{
    // txtCerca_ doubles as the sign that the contents exist, so ApreRicerca and Trova can both
    // call this without building them twice. Until then it is null, which is why keyPressEvent
    // tests it before use.
    if (txtCerca_)
        return;
    auto* g = new QHBoxLayout(fraCerca_);
    auto* testo = new QVBoxLayout;
    testo->addWidget(new QLabel(QStringLiteral("Cerca il Testo"), fraCerca_));
    txtCerca_ = new QLineEdit(fraCerca_);
    txtCerca_->setObjectName(QStringLiteral("txtCerca"));
    testo->addWidget(txtCerca_);
    auto* pulsanti = new QHBoxLayout;
    cmdTrova_ = new QPushButton(QStringLiteral("&TROVA"), fraCerca_);
    cmdTrova_->setObjectName(QStringLiteral("cmdTrova"));
    // No mnemonic: Alt+E stays the window's "&ESCE"; Esc closes the frame.
    cmdEsceCerca_ = new QPushButton(QStringLiteral("Esce"), fraCerca_);
    cmdEsceCerca_->setObjectName(QStringLiteral("cmdEsceCerca"));
    for (QPushButton* p : {cmdTrova_, cmdEsceCerca_}) {
        // In a dialog a push button is auto-default, and Return in the text field would also press
        // one. Return is already tied to Trova through returnPressed.
        p->setAutoDefault(false);
        pulsanti->addWidget(p);
    }
    testo->addLayout(pulsanti);
    g->addLayout(testo, 1);
    auto* ambito = new QGroupBox(QStringLiteral("Cerca in"), fraCerca_);
    auto* va = new QVBoxLayout(ambito);
    // The index is the meaning from here on: 0 the group shown, 1 the chapter, 2 the whole tariff.
    // ApreRicerca, Trova and PassoRicerca read ambiti_ by these positions.
    const QString nomi[] = {QStringLiteral("Gruppo &Di Prezzi corrente"), QStringLiteral("Intero &Capitolo"),
                            QStringLiteral("Intero Pre&Zzario")};
    for (int i = 0; i < 3; ++i) {
        ambiti_[i] = new QRadioButton(nomi[i], ambito);
        ambiti_[i]->setObjectName(QStringLiteral("optAmbito(%1)").arg(i));
        va->addWidget(ambiti_[i]);
    }
    ambiti_[0]->setChecked(true);
    g->addWidget(ambito);
    // A group box of its own: radio buttons exclude each other among those with the same parent,
    // so the direction stays independent of the scope chosen above.
    auto* dir = new QGroupBox(QStringLiteral("Dir."), fraCerca_);
    auto* vd = new QVBoxLayout(dir);
    direzioni_[0] = new QRadioButton(QStringLiteral("&Giù"), dir);
    direzioni_[0]->setObjectName(QStringLiteral("optGiu"));
    direzioni_[1] = new QRadioButton(QStringLiteral("&Su"), dir);
    direzioni_[1]->setObjectName(QStringLiteral("optSu"));
    direzioni_[0]->setChecked(true);
    vd->addWidget(direzioni_[0]);
    vd->addWidget(direzioni_[1]);
    g->addWidget(dir);
    auto* opzioni = new QGroupBox(QStringLiteral("Opzioni"), fraCerca_);
    auto* vo = new QVBoxLayout(opzioni);
    for (const QString& o : {QStringLiteral("solo parole intere"), QStringLiteral("maiusc/minuscole")}) {
        auto* c = new QCheckBox(o, opzioni);
        c->setEnabled(false);
        vo->addWidget(c);
    }
    g->addWidget(opzioni);
    connect(cmdTrova_, &QPushButton::clicked, this, &frmPrezzi::Trova);
    connect(txtCerca_, &QLineEdit::returnPressed, this, &frmPrezzi::Trova);
    // Two uses for one button: during a search it asks for the stop and leaves the frame open,
    // otherwise it closes the frame and gives the focus back to the pane.
    connect(cmdEsceCerca_, &QPushButton::clicked, this, [this] {
        if (ricercaInCorso_)
            FermaRicerca();
        else {
            fraCerca_->hide();
            pannello_->setFocus();
        }
    });
    // timerGruppi_ set means the window is already built, so these widgets were appended at the
    // end of the tab chain and have to be moved. Built with the window, they are in their place
    // already.
    if (timerGruppi_)
        RiportaInCatenaPrezzi(fraCerca_);
}

// The operation panel's frame, in its place; what is in it is built when first needed
// (ContenutoPannello): most openings never show it.
void frmPrezzi::CostruiscePannello(QWidget* centro)
{
    pannelloOperazione_ = new QFrame(centro);
    pannelloOperazione_->setObjectName(QStringLiteral("PannelloOperazione"));
    // Without this a child widget lets its parent's background show through, and the Window colour
    // set below would not be painted.
    pannelloOperazione_->setAutoFillBackground(true);
    QPalette p = pannelloOperazione_->palette();
    p.setColor(QPalette::Window, ColoreQB(14));
    pannelloOperazione_->setPalette(p);
    pannelloOperazione_->hide();
    centro->layout()->addWidget(pannelloOperazione_);
}

void frmPrezzi::ContenutoPannello()
{
    // titoloPannello_ marks the contents as built. Whoever touches the title or the instructions
    // calls this first, as AggiungeSelezionato and ImpostaPannello do.
    if (titoloPannello_)
        return;
    auto* v = new QVBoxLayout(pannelloOperazione_);
    titoloPannello_ = new QLabel(pannelloOperazione_);
    titoloPannello_->setObjectName(QStringLiteral("lblTitoloPannello"));
    titoloPannello_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    istruzioni_ = new QLabel(pannelloOperazione_);
    istruzioni_->setObjectName(QStringLiteral("lblIstruzioni"));
    istruzioni_->setWordWrap(true);
    v->addWidget(titoloPannello_);
    v->addWidget(istruzioni_, 1);
    auto* h = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&O.K."), pannelloOperazione_);
    ok->setObjectName(QStringLiteral("cmdOkRif"));
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), pannelloOperazione_);
    annulla->setObjectName(QStringLiteral("cmdAnnulla"));
    for (QPushButton* b : {ok, annulla}) {
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    v->addLayout(h);
    // Both buttons serve several operations (copying, replacement, "%" reference); the two
    // handlers tell them apart from the window's state, not from the button.
    connect(ok, &QPushButton::clicked, this, &frmPrezzi::cmdOkRif_Click);
    connect(annulla, &QPushButton::clicked, this, &frmPrezzi::cmdAnnulla_Click);
    RiportaInCatenaPrezzi(pannelloOperazione_);
}

// Builds the chapter's list at the first call and returns the same view afterwards. Code that may
// run before the list exists has to come through here instead of using vistaLista_, which is null
// until then.
QTableView* frmPrezzi::ListaCapitolo()
{
    if (vistaLista_)
        return vistaLista_;
    // The cast is not checked at run time: destra_ must keep a box layout. The button is added
    // first and so stands before the list.
    auto* vd = static_cast<QBoxLayout*>(destra_->layout());
    cmdAiutoLista_ = PulsanteDialogo(destra_, QStringLiteral("cmdAiutoLista"), QStringLiteral("Lista Articoli"));
    vd->addWidget(cmdAiutoLista_);
    connect(cmdAiutoLista_, &QPushButton::clicked, this, &frmPrezzi::AiutoLista);
    vistaLista_ = new QTableView(destra_);
    vistaLista_->setObjectName(QStringLiteral("ListaArticoliCapitolo"));
    vistaLista_->setModel(modelloLista_);
    vistaLista_->verticalHeader()->hide();
    vistaLista_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    vistaLista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vistaLista_->setSelectionMode(QAbstractItemView::SingleSelection);
    vistaLista_->setAcceptDrops(true);
    // The filter goes on the viewport, not on the view, because in a scroll area mouse and drop
    // events are delivered to the viewport.
    vistaLista_->viewport()->installEventFilter(this);
    vistaLista_->horizontalHeader()->setStretchLastSection(true);
    vd->addWidget(vistaLista_, 1);
    // Carries the user's click into lista_. The selectRow calls made by the code do not emit
    // clicked, so they do not come back here: there lista_ leads and the view follows.
    connect(vistaLista_, &QTableView::clicked, this, [this](const QModelIndex& i) { lista_.Seleziona(i.row()); });
    LarghezzeListaCapitolo();
    if (filtroComandi_)
        CollegaListaCapitolo();
    if (timerGruppi_) {
        // Built after the window: as Apre (which sets modo_) leaves a list already there.
        cmdAiutoLista_->setVisible(contesto_.slot >= 1);
        if (!modo_.isEmpty() && lista_.Selezionata() >= 0)
            vistaLista_->selectRow(lista_.Selezionata());
        RiportaInCatenaPrezzi(destra_);
    }
    return vistaLista_;
}

void frmPrezzi::LarghezzeListaCapitolo()
{
    vistaLista_->setColumnWidth(0, TwipsInPixel(450));
    vistaLista_->setColumnWidth(1, TwipsInPixel(1400));
    vistaLista_->setColumnWidth(2, TwipsInPixel(500));
}

// With nascondi true the panel closes and the rest of the window is usable again; with false it
// opens and locks the list, the archives and the bar. Locking the archives is what holds the
// choice of the reference article to the same tariff.
void frmPrezzi::ImpostaPannello(bool nascondi)
{
    ContenutoPannello();
    ListaCapitolo()->setEnabled(nascondi);
    // With corpiDopera the archive list stays disabled even when the panel closes.
    listaArchivi_->setEnabled(nascondi && !contesto_.corpiDopera);
    // Found by object name, so the bar must keep the name picBarra where it is built.
    findChild<QWidget*>(QStringLiteral("picBarra"))->setEnabled(nascondi);
    pannelloOperazione_->setVisible(!nascondi);
    if (!nascondi) {
        istruzioni_->setText(IstruzioniPercentuale);
        pannelloOperazione_->setFocus();
    }
    // Last, once the general text and the visibility have been set, so that what it does for a
    // replacement comes on top of them.
    if (sostituzione_)
        PannelloSostituzione();
}

void frmPrezzi::cmdInserisce_Click()
{
    // A disabled button emits no click, so this test serves calls made directly from code.
    if (!cmdInserisce_->isEnabled())
        return;
    // For the analyses the button adds nothing by itself: it opens the file menu just under its
    // lower edge.
    if (modo_ == Archivi::Analisi) {
        MenuFile()->popup(cmdInserisce_->mapToGlobal(QPoint(0, cmdInserisce_->height())));
        return;
    }
    AggiungeSelezionato();
}

// Adds the article in RigCod to the list, or stops at the first obstacle: second archive, changes
// not saved, article refused by lista_, group file not found. A "%" article is not added here but
// waits in the panel for its reference, and cmdOkRif_Click completes it.
void frmPrezzi::AggiungeSelezionato()
{
    // Comes before RigCod is read, as in cmdOkRif_Click and ApreTariffaNP.
    RipristinaIntestazione();
    // The file 0_In2 beside the open computo. With no computo the folder is empty, and the test
    // below then skips the comparison. Both paths are normalized so that two spellings of one path
    // compare equal.
    const QString secondo = UnisciPercorso(
        PercorsoComputo().isEmpty() ? QString() : CartellaDelPercorso(PercorsoComputo()), QStringLiteral("0_In2"));
    if (TariffaCorrente == Archivi::PrezziInterni && !PercorsoComputo().isEmpty()
        && NormalizzaPercorso(PercorsoTariffa) == NormalizzaPercorso(secondo)) {
        Avvisa(this, MessaggiLista::SecondoArchivio);
        return;
    }
    // The elenco mode leaves here, before the saving and the checks that concern the chapter's
    // list.
    if (modo_ == QLatin1String("elenco")) {
        AggiungeAllElenco();
        return;
    }
    // An archive changed in the pane is saved first, or nothing is inserted from it.
    if (!sostituzione_ && cmdEdita_->isEnabled() && cmdSalva_->isEnabled() && TariffaCorrente != Archivi::NpDaTariffe) {
        // Both 2 and 7 give up the insertion, while on closing, in cmdEsce_Click and done, 2 alone
        // holds the window open.
        const int risposta = SalvaModifiche(0);
        if (risposta == 2 || risposta == 7)
            return;
    }
    // An empty answer means the article is accepted; otherwise the string is itself the message to
    // show.
    const QString rifiuto = lista_.ControllaArticolo(RigCod, TariffaCorrente);
    if (!rifiuto.isEmpty()) {
        Avvisa(this, rifiuto);
        return;
    }
    // The group file must be found on disk, except for NpDaTariffe, which is exempt from this
    // check.
    if (TariffaCorrente != Archivi::NpDaTariffe
        && (PercorsoTariffa.isEmpty() || TrovaPercorso(PercorsoTariffa).isEmpty())) {
        Avvisa(this, MessaggiLista::NonRegistrato);
        return;
    }
    QString unita, prezzo;
    SeparaCodice(RigCod, unita, prezzo);
    if (unita == QLatin1String("%") && TariffaCorrente != Archivi::NpDaTariffe) {
        // The article of reference is chosen next, in the same archive.
        ContenutoPannello();
        // The title is also the memory of the operation: RigCod will change when the reference is
        // selected, and cmdOkRif_Click reads the "%" article back from this label. Its text must
        // therefore remain the bare RigCod.
        titoloPannello_->setText(RigCod);
        // In a replacement, an empty caption on cmdInserisce_ means that the new article is still
        // to be chosen. Giving it a text makes the next OK take the selected article as the
        // reference instead of coming back here.
        if (sostituzione_ && cmdInserisce_->text().isEmpty())
            cmdInserisce_->setText(QStringLiteral("Sostituisce%"));
        ImpostaPannello(false);
        return;
    }
    // No "%" involved, so the reference is empty.
    AggiungeArticolo(QString());
    if (sostituzione_)
        ConcludeSostituzione();
}

void frmPrezzi::AggiungeArticolo(const QString& riferimento)
{
    // The order matters: lista_ takes the row, the model shows it to the view, and then the row
    // can be selected.
    lista_.AggiungeRiga(RigCod, TariffaCorrente, riferimento);
    modelloLista_->Aggiorna();
    // ListaCapitolo builds the view if needed, so vistaLista_ can be used directly in the line
    // after.
    ListaCapitolo()->selectRow(lista_.Selezionata());
    vistaLista_->scrollTo(modelloLista_->index(lista_.Selezionata(), 0));
}

// OK in the panel, tried in this order: end of a copy, new article of a replacement, reference of
// a "%" article. In a replacement by a "%" article it runs twice: the first OK goes to
// AggiungeSelezionato, which gives cmdInserisce_ a caption, and the second one gets past that test
// to the reference.
void frmPrezzi::cmdOkRif_Click()
{
    // isHidden looks at the panel's own state; isVisible would also be false while the window
    // itself is not shown.
    if (pannelloOperazione_->isHidden())
        return;
    if (InCopiatura()) {
        ConcludeCopiatura();
        return;
    }
    if (sostituzione_ && cmdInserisce_->text().isEmpty()) {
        // The new article of a replacement.
        AggiungeSelezionato();
        return;
    }
    RipristinaIntestazione();
    QString unita, prezzo;
    SeparaCodice(RigCod, unita, prezzo);
    // A reference needs a real unit: with none, or with "%" again, there is no price to take the
    // percentage of. The panel stays open for another choice.
    if (unita.isEmpty() || unita == QLatin1String("%")) {
        Avvisa(this, MessaggiLista::RiferimentoNonValido);
        return;
    }
    // Both codes are saved before MostraArticolo moves the selection away from the reference.
    const QString riferimento = RigCod;
    const QString percentuale = titoloPannello_->text();
    // Back on the "%" article, which is the one added.
    const int riga = testo_.RigaDellIntestazione(percentuale);
    if (riga >= 0)
        MostraArticolo(riga, false);
    // Set explicitly because AggiungeArticolo reads RigCod, and the "%" article may not be in the
    // text now shown (riga below 0), in which case nothing has been selected again.
    RigCod = percentuale;
    AggiungeArticolo(riferimento);
    if (sostituzione_) {
        ConcludeSostituzione();
        return;
    }
    ImpostaPannello(true);
}

// Same order of cases as cmdOkRif_Click. Esc comes here too when the panel is open, through
// keyPressEvent.
void frmPrezzi::cmdAnnulla_Click()
{
    if (InCopiatura()) {
        ChiudeCopiatura();
        return;
    }
    if (sostituzione_) {
        AnnullaSostituzione();
        return;
    }
    if (!pannelloOperazione_->isHidden())
        ImpostaPannello(true);
}

// False when lista_ does not remove the row, and then nothing is redrawn. After a removal the view
// takes the row that lista_ now holds as selected.
bool frmPrezzi::RimuoveRigaLista(int riga)
{
    if (!lista_.RimuoveRiga(riga))
        return false;
    modelloLista_->Aggiorna();
    ListaCapitolo()->selectRow(lista_.Selezionata());
    return true;
}

void frmPrezzi::cmdEsce_Click()
{
    // The question is asked here and not again in done, which asks it for a Rejected result, while
    // accept passes Accepted.
    if (!sostituzione_ && SalvaModifiche(0) == 2)
        return;
    // Decided before accept, because accept runs done and with it ConsegnaElenco. All the
    // conditions must hold, the last being that the list has really changed.
    consegna_ = contesto_.slot >= 1 && contesto_.modificabile && !ModoScambio.isEmpty() && modo_ != Modo::Elenco
        && TariffaCorrente != Archivi::Analisi && lista_.Modificata();
    accept();
}

void frmPrezzi::done(int risultato)
{
    // Closed by the title bar's button: the question ESCE asks.
    if (!chiusa_ && risultato == QDialog::Rejected && !sostituzione_ && SalvaModifiche(0) == 2)
        return;
    // The closing work is done once: a further call finds chiusa_ set and goes straight to
    // QDialog::done.
    if (!chiusa_) {
        chiusa_ = true;
        // The extent of a replacement is the answer (nothing is handed over when cancelled).
        if (sostituzione_ && !ModoScambio.isEmpty())
            ModoScambio = QString::number(OpzioneSostituzione());
        FermaRicerca();
        ConsegnaElenco();
        timerGruppi_->stop();
        // The working currency outlives the window, so the value it had at the start is put back.
        // FattoreValuta comes after it, and the two numbers it receives are not used here.
        ValutaLavoro = valutaIniziale_;
        double incremento = 0, fattore = 0;
        FattoreValuta(incremento, true, fattore);
    }
    QDialog::done(risultato);
}

void frmPrezzi::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_F1) {
        ApreGuida();
        return;
    }
    // Each Esc undoes one layer: the running search, then the search frame, then the panel, and
    // last the window. The event is not passed on, since QDialog would reject the dialog at once.
    if (evento->key() == Qt::Key_Escape) {
        if (ricercaInCorso_)
            FermaRicerca();
        else if (!fraCerca_->isHidden())
            fraCerca_->hide();
        else if (!pannelloOperazione_->isHidden())
            cmdAnnulla_Click();
        else
            cmdEsce_Click();
        return;
    }
    // Both modifiers are required: Ctrl with the plus of the main keyboard goes on to QDialog.
    if (evento->key() == Qt::Key_Plus && (evento->modifiers() & Qt::ControlModifier)
        && (evento->modifiers() & Qt::KeypadModifier)) {
        Zoom();
        return;
    }
    // On the two lists Return chooses the current row. Elsewhere it goes on to QDialog, which may
    // press the default button.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)) {
        if (listaArchivi_->hasFocus()) {
            SelezionaArchivio(listaArchivi_->Row());
            return;
        }
        if (listaGruppi_->hasFocus()) {
            SelezionaGruppo(listaGruppi_->Row());
            return;
        }
        // returnPressed of the field has already started Trova; the key stops here so that it does
        // not also reach the dialog.
        if (txtCerca_ && txtCerca_->hasFocus())
            return;
    }
    QDialog::keyPressEvent(evento);
}

void frmPrezzi::cmdAllarga_Click()
{
    // Widened when the left column is wider than its fifth of the window (group list or folder tree).
    const int nominale = int(0.2 * width());
    // setFixedWidth also sets the minimum width, so this tells whether the column is widened, with
    // no separate flag. In a window 1000 wide nominale is 200: a column fixed at 350 goes back to
    // 200, and the next click widens it again.
    if (sinistra_->minimumWidth() > nominale) {
        sinistra_->setFixedWidth(nominale);
        cmdAllarga_->setText(QStringLiteral("ALLARGA --->>"));
        pannello_->setFocus();
        return;
    }
    if (listaGruppi_->isVisibleTo(this))
        listaGruppi_->setFocus();
    if (larghezzaGruppi_ > nominale) {
        // The scroll bar's width is added so that it does not take room from the group names. When
        // the names fit in the nominal width, column and caption stay as they are.
        sinistra_->setFixedWidth(larghezzaGruppi_ + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        cmdAllarga_->setText(QStringLiteral("<<--- STRINGE"));
    }
}

// ---- Chapters of a chaptered tariff.

bool frmPrezzi::ScegliCapitolo(const QString& percorso)
{
    // A folder or an index not found ends here before anything is changed: CapitoloTariffa still
    // holds the old chapter, and ConfermaCapitolo called afterwards finds nothing to do.
    const QString cartella = CartellaCapitolo(CartellaTariffa(TariffaCorrente), percorso);
    const QString indice = cartella.isEmpty() ? QString()
                                              : TrovaPercorso(UnisciPercorso(cartella, QStringLiteral("0_Indice")));
    if (indice.isEmpty()) {
        Avvisa(this, QStringLiteral("La tariffa selezionata non esiste"));
        return false;
    }
    CapitoloTariffa = RigoCapitoloMemorizzato(percorso);
    etichettaCapitolo_->setText(TitoloCapitoloTariffa(CapitoloTariffa));
    Messaggi messaggi;
    ControlliIndice c;
    c.griglia = listaGruppi_;
    // The flag goes back to its former value, not to false, because the caller may already be
    // loading.
    const bool prima = caricamento_;
    caricamento_ = true;
    larghezzaGruppi_ = CaricaIndiceTariffa(indice, QStringLiteral("prezzi"), c, messaggi);
    // Row 0 is flattened out of sight; the groups start at row 1, the lower limit that
    // PassoRicerca uses.
    listaGruppi_->SetRowHeight(0, 0);
    caricamento_ = prima;
    MostraMessaggi(this, messaggi);
    return true;
}

// Closes a change of chapter begun with ScegliCapitolo. vecchio must be the value CapitoloTariffa
// had before that call: it is both the test for a change and what is put back.
void frmPrezzi::ConfermaCapitolo(bool confermato, const QString& vecchio)
{
    if (CapitoloTariffa == vecchio)
        return;
    const QString radice = TrovaPercorso(UnisciPercorso(CartellaTariffa(TariffaCorrente), QStringLiteral("0_Indice")));
    // Not confirmed, or no index to record the choice in: the old chapter's groups are loaded
    // again. CapitoloTariffa is then set to vecchio itself, so it is exactly restored even if
    // ScegliCapitolo fails.
    if (!confermato || radice.isEmpty()) {
        ScegliCapitolo(CapitoloDaRigo1(vecchio));
        CapitoloTariffa = vecchio;
        etichettaCapitolo_->setText(TitoloCapitoloTariffa(CapitoloTariffa));
        return;
    }
    QString errore;
    if (!RiscriveRigo1Indice(radice, CapitoloTariffa, &errore)) {
        SegnalaErrore(this, errore);
        return;
    }
    // The first group of the new chapter, as when the tariff is entered again.
    ArticoloCorrente.clear();
    // Emptied together with the article so that nothing of the old chapter is carried over when
    // PercorsoPrezzario works out the path and CaricaArchivioCorrente loads it.
    PercorsoTariffa.clear();
    Messaggi messaggi;
    PercorsoPrezzario(messaggi);
    MostraMessaggi(this, messaggi);
    CaricaArchivioCorrente();
}

void frmPrezzi::ApreSelettoreCapitoli()
{
    const QString vecchio = CapitoloTariffa;
    const QString modo = ModoScambio;
    // ModoScambio is lent to the selector for as long as the dialog runs and put back before
    // ConfermaCapitolo, which may load an archive and must find the window's own mode.
    ModoScambio = QString(Modo::FrmPrezzi);
    Selettore()->Prepara(ModoScambio, CapitoloTariffa);
    EseguiDialogo(*Selettore());
    ModoScambio = modo;
    // The answer "/" is the confirmation; with another one ConfermaCapitolo goes back to vecchio
    // if the chapter has changed meanwhile.
    ConfermaCapitolo(Selettore()->RispostaSelettore == QLatin1String("/"), vecchio);
}

// ---- Search.

void frmPrezzi::ApreRicerca()
{
    ContenutoRicerca();
    fraCerca_->show();
    const bool tariffa = ETariffa();
    const bool utente = TariffaCorrente.startsWith(Segno::Paragrafo);
    // Outside a tariff there are no groups or chapters to go through, and Trova keeps to the text
    // shown.
    ambiti_[0]->setEnabled(tariffa);
    ambiti_[1]->setEnabled(tariffa);
    // A tariff whose name begins with the paragraph sign has two scopes: the second takes the name
    // of the whole price list and the third is hidden. PassoRicerca therefore also checks that the
    // third is not hidden.
    if (utente)
        ambiti_[1]->setText(QStringLiteral("Intero Pre&Zzario"));
    ambiti_[2]->setVisible(tariffa && !utente);
    txtCerca_->setFocus();
    txtCerca_->selectAll();
}

// Starts a search: first the text in the pane, at once, then, if the scope goes beyond it, the
// other groups in steps run by PassoRicerca. Every outcome goes through FineRicerca.
void frmPrezzi::Trova()
{
    ContenutoRicerca();
    cercato_ = txtCerca_->text();
    if (cercato_.isEmpty() || ricercaInCorso_) {
        txtCerca_->setFocus();
        return;
    }
    ricercaInCorso_ = true;
    fermaRicerca_ = false;
    // Fixed for the whole search, so that changing the direction while it runs has no effect on
    // the steps.
    giu_ = direzioni_[0]->isChecked();
    // First the text shown, from the caret.
    const int c = testo_.DaVista(DalPannello(pannello_->textCursor().position()));
    // An occurrence already selected must not be found again. With 4 letters selected at 10, going
    // down starts from 11; going up starts from 10 - 1 + 4 = 13, which is where an occurrence
    // beginning at 9 would end.
    const int sel = testo_.DaVista(DalPannello(pannello_->textCursor().selectionStart()));
    const int trovato = giu_ ? testo_.CercaGiu(cercato_, pannello_->textCursor().hasSelection() ? sel + 1 : c)
                             : testo_.CercaSu(cercato_, std::max(0, sel - 1 + int(cercato_.size())));
    if (trovato >= 0) {
        FineRicerca(true, -1, trovato);
        return;
    }
    // The steps start from the group shown, and PassoRicerca moves on by one before reading, so
    // this group is not searched a second time.
    gruppoRicerca_ = rigaGruppoCaricato_;
    cercatoNeiFile_ = TestoCercato(cercato_);
    capitoloRicerca_ = aCapitoli_ ? Selettore()->RigaDelPercorso(CapitoloTariffa) : -1;
    const bool oltre = ETariffa() && (ambiti_[1]->isChecked() || ambiti_[2]->isChecked());
    if (!oltre) {
        FineRicerca(false, -1, -1);
        return;
    }
    MostraPannelloRicerca(true);
    // Through the event loop, so that the search panel can be painted and the stop button can
    // answer before the first files are read.
    QTimer::singleShot(0, this, &frmPrezzi::PassoRicerca);
}

// Just a request: the search ends when PassoRicerca next runs and sees the flag.
void frmPrezzi::FermaRicerca()
{
    if (ricercaInCorso_)
        fermaRicerca_ = true;
}

// One slice of the search across the groups. It reads files for about passoRicercaMs_, then queues
// itself again; gruppoRicerca_ and capitoloRicerca_ hold the place between one slice and the next.
void frmPrezzi::PassoRicerca()
{
    // A step still queued after the search has ended does nothing.
    if (!ricercaInCorso_)
        return;
    if (fermaRicerca_) {
        Avvisa(this, QStringLiteral("La ricerca è stata interrotta"));
        // The -2 tells FineRicerca that the message has already been given.
        FineRicerca(false, -2, -1);
        return;
    }
    // Groups one after the other without going back to the event loop for a short while: the
    // window is not repainted between them, and the stop request is seen at the next pass.
    QElapsedTimer passo;
    passo.start();
    // The folder is looked up once per slice. It cannot go stale, because a change of chapter
    // leaves the function and the next slice looks it up anew.
    QString cartella;
    bool cartellaCercata = false;
    // The time is tested at the end, so each slice examines at least one row, however short the
    // limit.
    do {
        // With 6 rows the groups are 1 to 5: going down the chapter ends on reaching 6, going up
        // on reaching 0.
        gruppoRicerca_ += giu_ ? 1 : -1;
        if (gruppoRicerca_ < 1 || gruppoRicerca_ >= listaGruppi_->Rows()) {
            // The chapter's groups are done: the next chapter with the whole tariff, else the end.
            const bool prezzario = ambiti_[2]->isChecked() && !ambiti_[2]->isHidden() && aCapitoli_;
            // Stays -1 when no chapter is left. Going up, the loop passes over the selector's rows
            // that have an empty path until it meets one that has a path.
            int prossimo = -1;
            if (prezzario && capitoloRicerca_ >= 0) {
                if (giu_)
                    prossimo = Selettore()->RigaCapitolo(capitoloRicerca_ + 1);
                else
                    for (int r = capitoloRicerca_ - 1; r >= 0 && prossimo < 0; --r)
                        prossimo = Selettore()->PercorsiCapitoli().at(r).isEmpty() ? -1 : r;
            }
            if (prossimo < 0) {
                FineRicerca(false, -1, -1);
                return;
            }
            capitoloRicerca_ = prossimo;
            const QString vecchio = CapitoloTariffa;
            // The window really moves to the next chapter: its groups fill the grid, and
            // ConfermaCapitolo records it and loads it. It stays there even if the text is not
            // found afterwards.
            ScegliCapitolo(Selettore()->PercorsiCapitoli().at(prossimo));
            ConfermaCapitolo(true, vecchio);
            // One place outside the groups, because the next slice moves before reading: down from
            // 0 to 1, up from 6 rows to row 5.
            gruppoRicerca_ = giu_ ? 0 : listaGruppi_->Rows();
            MostraRicercaInCorso();
            QTimer::singleShot(0, this, &frmPrezzi::PassoRicerca);
            return;
        }
        const QString nome = TrimSpazi(listaGruppi_->TextMatrix(gruppoRicerca_, 0));
        if (!cartellaCercata) {
            Messaggi messaggi;
            cartella = PercorsoIndiceTariffa(TariffaCorrente, -1, messaggi);
            cartellaCercata = true;
        }
        const QString file = cartella.isEmpty() ? QString() : TrovaPercorso(PercorsoGruppo(cartella, nome));
        // An unreadable group is passed over: the search goes on through the others.
        if (!file.isEmpty() && nome != QLatin1String("0_Note")) {
            const int trovato = CercaNelGruppo(file, cercatoNeiFile_, giu_);
            if (trovato >= 0) {
                FineRicerca(true, gruppoRicerca_, trovato);
                return;
            }
        }
    } while (passo.elapsed() < passoRicercaMs_);
    MostraRicercaInCorso();
    QTimer::singleShot(0, this, &frmPrezzi::PassoRicerca);
}

// riga says where the occurrence is: -1 in the text shown, a positive number the row of its group,
// -2 a search that was stopped. posizione counts when trovato is true.
void frmPrezzi::FineRicerca(bool trovato, int riga, int posizione)
{
    // Cleared before any message, so that the window is no longer searching while a message is
    // open.
    ricercaInCorso_ = false;
    fermaRicerca_ = false;
    MostraPannelloRicerca(false);
    cmdEsceCerca_->setText(QStringLiteral("E S C E"));
    cmdTrova_->setText(QStringLiteral("&Trova"));
    if (riga == -2)
        return;
    if (!trovato) {
        // After a success, the first failure means that there are no further occurrences; the flag
        // then drops, and another failure says that the text cannot be found.
        if (ricercaRiuscita_) {
            Avvisa(this, QStringLiteral("La ricerca è stata eseguita nell'area specificata"));
            ricercaRiuscita_ = false;
        } else {
            Avvisa(this, QStringLiteral("Impossibile trovare il testo di ricerca"));
        }
        if (!fraCerca_->isHidden())
            txtCerca_->setFocus();
        return;
    }
    ricercaRiuscita_ = true;
    if (riga > 0 && riga != rigaGruppoCaricato_) {
        // The group shown from the place found, not from its start.
        posizioneAttesa_ = posizione;
        SelezionaGruppo(riga);
        posizioneAttesa_ = -1;
        // Found in the file as read: the same occurrence in the text now shown.
        posizione = giu_ ? testo_.CercaGiu(cercato_, 0) : testo_.CercaSu(cercato_, int(testo_.Testo().size()));
        // The text shown may not contain what was found in the file; the group stays open with no
        // occurrence selected.
        if (posizione < 0)
            return;
    }
    // Selecting the article shows its incremented price (and puts back the plain header of
    // the one selected before): the occurrence moves with the text of its header line.
    const int articolo = testo_.ArticoloAllaPosizione(posizione);
    // Start and length are taken before DopoUP, which can change this header and the one selected
    // before it.
    const int inizioPrima = testo_.InizioIntestazione(articolo);
    const int lunghezzaPrima = int(testo_.Intestazione(articolo).size());
    DopoUP(testo_.InVista(posizione));
    if (articolo >= 0 && inizioPrima >= 0) {
        const int relativa = posizione - inizioPrima;
        const int crescita = int(testo_.Intestazione(articolo).size()) - lunghezzaPrima;
        // Say a header at 100 grows from 60 to 68 characters. An occurrence at 130 is inside it
        // (30 is below 60) and stays at 130; one at 200 is beyond it (100) and moves to 208. The
        // start is read again because an earlier header may have changed length too.
        posizione = testo_.InizioIntestazione(articolo) + relativa + (relativa >= lunghezzaPrima ? crescita : 0);
    }
    const int vista = testo_.InVista(posizione);
    // Asked for both ends of the occurrence before NelPannello turns them into positions of the
    // pane's document.
    AssicuraVista(vista, vista + int(cercato_.size()));
    // The occurrence itself selected and shown.
    QTextCursor c(pannello_->document());
    c.setPosition(NelPannello(vista));
    c.setPosition(NelPannello(vista + int(cercato_.size())), QTextCursor::KeepAnchor);
    pannello_->setTextCursor(c);
    pannello_->ensureCursorVisible();
    registraFinestra_ = false;
}

// Shows the article codice of tariffa, changing archive when needed, and returns whether it is now
// shown. A false may come before anything has changed or after the other archive has been loaded
// without finding the code.
bool frmPrezzi::RiapreArticolo(const QString& tariffa, const QString& codice)
{
    // In the analyses TariffaCorrente does not name the file open in the pane, so tariffa is
    // compared with the file name in PercorsoTariffa.
    const bool mostrato = tariffa == TariffaCorrente
        || (TariffaCorrente == Archivi::Analisi && tariffa == QFileInfo(PercorsoTariffa).fileName());
    if (!mostrato || testo_.RigaDelCodice(codice) < 0) {
        const int archivio = RigaArchivio(tariffa);
        if (archivio < 1 || tariffa == Archivi::PrezziInterni || tariffa == Archivi::NpDaTariffe)
            return false;
        const bool prima = caricamento_;
        // Held up while the row is set from code; the archive is loaded explicitly further down.
        caricamento_ = true;
        listaArchivi_->SetRow(archivio);
        caricamento_ = prima;
        TariffaCorrente = tariffa;
        // Tariff and article are both set before PercorsoPrezzario and CaricaArchivioCorrente,
        // which work on the current ones.
        ArticoloCorrente = codice;
        Messaggi messaggi;
        ImpostaValutaArchivio();
        // Made before the assignment below, so that it holds the old value until the block ends,
        // after the archive has been loaded.
        const ConservaValore<bool> memorizza(MemorizzaCapitolo);
        MemorizzaCapitolo = true;
        PercorsoPrezzario(messaggi);
        MostraMessaggi(this, messaggi);
        CaricaArchivioCorrente();
    }
    // Looked up again, because the text may have been replaced since the first test.
    const int riga = testo_.RigaDelCodice(codice);
    if (riga < 0)
        return false;
    ArticoloCorrente = codice;
    MostraArticolo(riga, true);
    return true;
}

void frmPrezzi::ApreTariffaNP()
{
    if (TariffaCorrente != Archivi::NpDaTariffe)
        return;
    RipristinaIntestazione();
    // Tariff and code are taken out of RigCod first, because RiapreArticolo changes the current
    // article and tariff.
    const RigaListaNP np = SeparaRigaNP(RigCod);
    if (np.tariffa.isEmpty() || np.codice.isEmpty() || !RiapreArticolo(np.tariffa, np.codice))
        return;
    AggiornaComandiEdita();
    // Evaluated on the tariff just opened, since RiapreArticolo may have changed TariffaCorrente.
    cmdNP_->setEnabled(ETariffa() && !TariffaCorrente.startsWith(Segno::Paragrafo) && contesto_.slot >= 1
                       && contesto_.modificabile && SalCorrente == 0);
}
