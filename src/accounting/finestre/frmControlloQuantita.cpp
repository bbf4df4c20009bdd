/*
 * Shows the quantity control table in a dialog and lets the user filter it, print it or leave
 * towards a row. The constructor only lays out the widgets; ControlloGlobale must then run, before
 * the window is shown, to fetch the inputs and pass them to Costruisce, which fills the model,
 * applies the filter and picks a row. The filter hides rows without removing them, so a row number
 * means the same in table, model and grid. The choice made on leaving goes to the caller through
 * ModoScambio. An example window is registered at the end.
 */
#include "accounting/finestre/frmControlloQuantita.h"

#include "accounting/ModelloControlloQuantita.h"
#include "accounting/StampaControlloQuantita.h"
#include "core/Grafica.h"
#include "core/RegistroFinestre.h"
#include "core/TabellaVoci.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "documents/DatiLavoro.h"
#include "documents/DocumentoStampa.h"
#include "documents/finestre/frmOpzioniStampe.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* EtichettaControllo(QWidget* genitore, const QString& nome, const QString& testo)
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(nome);
    return l;
}

// Changes the look only: underline and hand cursor say that a click does something, while the
// click itself is handled in eventFilter and Label2_Click. Bold is set in both cases.
void StileRiferimento(QLabel* etichetta, bool collegamento)
{
    QFont f = etichetta->font();
    f.setUnderline(collegamento);
    f.setBold(true);
    etichetta->setFont(f);
    etichetta->setCursor(collegamento ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace

frmControlloQuantita::frmControlloQuantita(CollegamentiControlloQuantita collegamenti, QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , collegamenti_(std::move(collegamenti))
{
    namespace T = TestiControlloQuantita;
    // ControlloGlobale and Label2_Click rely on ingressi being set, so it gets its default here;
    // the other callbacks may stay empty and are tested where they are used.
    if (!collegamenti_.ingressi)
        collegamenti_.ingressi = IngressiControllo::DalloStato;
    setObjectName(QStringLiteral("frmControlloQuantità"));
    setWindowTitle(T::Didascalia);
    setFont(FontMappato(QStringLiteral("MS Sans Serif"), 8.25, false));

    auto* principale = new QGridLayout(this);
    auto* testata = new QVBoxLayout;
    auto* riga1 = new QHBoxLayout;
    riga1->addWidget(EtichettaControllo(this, QStringLiteral("Label4"), T::Label4));
    Label5_ = EtichettaControllo(this, QStringLiteral("Label5"), QString());
    StileRiferimento(Label5_, false);
    riga1->addWidget(Label5_);
    riga1->addSpacing(TwipsInPixel(200));
    riga1->addWidget(EtichettaControllo(this, QStringLiteral("Label1"), T::Label1));
    Label2_ = EtichettaControllo(this, QStringLiteral("Label2"), QString());
    StileRiferimento(Label2_, true);
    Label2_->installEventFilter(this);
    riga1->addWidget(Label2_);
    riga1->addStretch(1);
    testata->addLayout(riga1);
    auto* riga2 = new QHBoxLayout;
    riga2->addWidget(EtichettaControllo(this, QStringLiteral("Label3(0)"), T::Label3Zero));
    Label3Uno_ = EtichettaControllo(this, QStringLiteral("Label3(1)"), QString());
    riga2->addWidget(Label3Uno_, 1);
    testata->addLayout(riga2);
    auto* nota = EtichettaControllo(this, QStringLiteral("Label3(2)"), T::Label3Due);
    nota->setWordWrap(true);
    testata->addWidget(nota);

    auto* riga3 = new QHBoxLayout;
    auto* visualizza = new QGroupBox(T::Visualizza, this);
    visualizza->setObjectName(QStringLiteral("Label6"));
    auto* lv = new QVBoxLayout(visualizza);
    auto* gruppo = new QButtonGroup(this);
    const QString opzioni[3] = {T::Tutti, T::ConResto, T::InEccedenza};
    for (int i = 0; i < 3; ++i) {
        Option1_[i] = new QRadioButton(opzioni[i], visualizza);
        Option1_[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        gruppo->addButton(Option1_[i], i);
        lv->addWidget(Option1_[i]);
        // clicked comes from the user and not from setChecked, so checking the first button below
        // does not run Option1_Click while the grid does not exist yet, and Option1_Click can
        // check a button without calling itself.
        connect(Option1_[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    Option1_[0]->setChecked(true);
    riga3->addWidget(visualizza);
    Label7_ = EtichettaControllo(this, QStringLiteral("Label7"), QString());
    Label7_->setMinimumWidth(TwipsInPixel(2200));
    Label7_->setAlignment(Qt::AlignCenter);
    StileRiferimento(Label7_, false);
    riga3->addWidget(Label7_);
    Text1_ = new QPlainTextEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setReadOnly(true);
    Text1_->setMaximumHeight(TwipsInPixel(1100));
    riga3->addWidget(Text1_, 1);
    testata->addLayout(riga3);
    principale->addLayout(testata, 0, 0);

    auto* pulsanti = new QVBoxLayout;
    const QString comandi[3] = {T::Vai, T::Chiude, T::Stampa};
    for (int i = 0; i < 3; ++i) {
        Command1_[i] = PulsanteDialogo(this, QStringLiteral("Command1(%1)").arg(i), comandi[i]);
        connect(Command1_[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        pulsanti->addWidget(Command1_[i]);
    }
    cmdRigoComputo_ = PulsanteDialogo(this, QStringLiteral("cmdRigoComputo"), T::RigoComputo);
    cmdRigoComputo_->setStyleSheet(QStringLiteral("color: #C00000;"));
    cmdRigoComputo_->setMinimumHeight(TwipsInPixel(900));
    connect(cmdRigoComputo_, &QPushButton::clicked, this, &frmControlloQuantita::cmdRigoComputo_Click);
    pulsanti->addWidget(cmdRigoComputo_);
    pulsanti->addStretch(1);
    principale->addLayout(pulsanti, 0, 1, 2, 1);

    modello_ = new ModelloControlloQuantita(this);
    FGrid1_ = new QTableView(this);
    FGrid1_->setObjectName(QStringLiteral("FGrid1"));
    FGrid1_->setModel(modello_);
    // Nothing is highlighted as selected, but the current index still moves, and that is what
    // RigaSelezionata reads.
    FGrid1_->setSelectionMode(QAbstractItemView::NoSelection);
    FGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid1_->verticalHeader()->hide();
    FGrid1_->verticalHeader()->setDefaultSectionSize(TwipsInPixel(255));
    FGrid1_->setWordWrap(false);
    QHeaderView* intestazione = FGrid1_->horizontalHeader();
    intestazione->setObjectName(QStringLiteral("FGrid0"));
    intestazione->setMinimumHeight(TwipsInPixel(480));
    intestazione->setSectionsClickable(true);
    intestazione->setHighlightSections(false);
    intestazione->setMouseTracking(true);
    intestazione->viewport()->installEventFilter(this);
    intestazione->setStretchLastSection(true);
    for (int c = 0; c < ColonneControllo::Numero; ++c) {
        // A width of 0 stands for a hidden column; the others are capped, so 8000 twips would give
        // 6000.
        const int larghezza = ColonneControllo::Larghezze[c];
        if (larghezza == 0)
            FGrid1_->setColumnHidden(c, true);
        else
            FGrid1_->setColumnWidth(c, TwipsInPixel(std::min(larghezza, 6000)));
    }
    connect(intestazione, &QHeaderView::sectionPressed, this, &frmControlloQuantita::IntestazioneCliccata);
    // This has to follow setModel, which gives the grid a new selection model. With no current
    // row, row() is -1 and RigaEntrata clears the details.
    connect(FGrid1_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& corrente) { RigaEntrata(corrente.row()); });
    connect(FGrid1_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.column() >= ColonneControllo::Parziali)
            Command1_Click(0);
    });
    principale->addWidget(FGrid1_, 1, 0);
    principale->setRowStretch(1, 1);
    principale->setColumnStretch(0, 1);
}

frmControlloQuantita::~frmControlloQuantita() = default;

const TabellaControllo& frmControlloQuantita::Tabella() const
{
    return modello_->Tabella();
}

int frmControlloQuantita::RigaSelezionata() const
{
    return FGrid1_->currentIndex().isValid() ? FGrid1_->currentIndex().row() : -1;
}

// voce and capitolo are kept so that Label2_Click can ask for the same inputs again. The table
// returned is the model's own: the next build changes what the reference shows.
const TabellaControllo& frmControlloQuantita::ControlloGlobale(int voce, int capitolo)
{
    voce_ = voce;
    capitolo_ = capitolo;
    Costruisce(collegamenti_.ingressi(voce, capitolo));
    return Tabella();
}

void frmControlloQuantita::Costruisce(const IngressiControllo& ingressi)
{
    // The leading :: picks the free function instead of the member of the same name.
    TabellaControllo tabella = ::ControlloGlobale(ingressi);
    // An empty table keeps the captions it had.
    if (tabella.Righe() > 0 || modello_->rowCount() > 0) {
        // Skipped only when both the new table and the one still in the model are empty, which is
        // why it comes before Imposta.
        riferimento_ = ingressi.computoRiferimento;
        Label2_->setText(riferimento_);
        // Two digits at least: 3 gives Sal_03, 12 gives Sal_12.
        Label5_->setText(QStringLiteral("Sal_%1").arg(ingressi.salAttivo, 2, 10, QLatin1Char('0')));
    }
    const int corrente = tabella.rigaCorrente;
    modello_->Imposta(std::move(tabella));
    cmdRigoComputo_->setVisible(corrente >= 0);
    ApplicaFiltro();
    VaiAllaRiga(corrente >= 0 ? corrente : 0);
}

// Spans depend on the rows that show, so the old ones go first and the new ones are worked out
// with the same filter.
void frmControlloQuantita::ApplicaFiltro()
{
    const TabellaControllo& t = Tabella();
    FGrid1_->clearSpans();
    for (int i = 0; i < t.Righe(); ++i)
        FGrid1_->setRowHidden(i, !t.Visibile(i, filtro_));
    for (const CampataControllo& c : CampateControllo(t, filtro_))
        FGrid1_->setSpan(c.riga, c.colonna, c.righe, 1);
}

void frmControlloQuantita::VaiAllaRiga(int riga)
{
    if (riga < 0 || riga >= modello_->rowCount())
        return;
    const QModelIndex indice = modello_->index(riga, ColonneControllo::Parziali);
    FGrid1_->setCurrentIndex(indice);
    // The row in view with a margin, the table from its first column.
    FGrid1_->scrollTo(modello_->index(riga, ColonneControllo::Tariffa), QAbstractItemView::PositionAtCenter);
    FGrid1_->horizontalScrollBar()->setValue(0);
    // Setting the current index reaches RigaEntrata by signal only when the row changes; this call
    // covers a row that was already the current one.
    RigaEntrata(riga);
}

void frmControlloQuantita::RigaEntrata(int riga)
{
    modello_->ImpostaRigaAttiva(riga);
    const TabellaControllo& t = Tabella();
    if (riga < 0 || riga >= t.Righe()) {
        Label7_->clear();
        Text1_->clear();
        return;
    }
    Label7_->setText(t.Testo(riga, ColonneControllo::Articolo) + QLatin1Char('\n')
                     + t.Testo(riga, ColonneControllo::Tariffa));
    QString testo = t.Testo(riga, ColonneControllo::Testo);
    // Two AcapoTesto in a row stand for one line break; a single one is left as it is.
    testo.replace(QString(2, Segno::AcapoTesto), QStringLiteral("\n"));
    Text1_->setPlainText(testo);
}

// The key x only moves to the row. Another key also locks the reference, so Label2 loses its link
// look and a click on it gives a message. A result of Righe() or more means no row: the grid stays
// put and the caller gets the number back.
int frmControlloQuantita::RigoCorrente(const QString& chiave)
{
    if (chiave != QLatin1String("x")) {
        riferimentoBloccato_ = true;
        StileRiferimento(Label2_, false);
    }
    const int riga = Tabella().RigoCorrente(chiave);
    if (riga < Tabella().Righe())
        VaiAllaRiga(riga);
    return riga;
}

// Also called by the headings and by MostraEccedenze, so it checks the matching button itself. An
// index other than 1 or 2 shows all rows.
void frmControlloQuantita::Option1_Click(int indice)
{
    filtro_ = indice == 1 ? FiltroControllo::ConResto
        : indice == 2     ? FiltroControllo::InEccedenza
                          : FiltroControllo::Tutti;
    if (indice >= 0 && indice < 3 && !Option1_[indice]->isChecked())
        Option1_[indice]->setChecked(true);
    FGrid1_->setColumnWidth(ColonneControllo::Eccedenze, TwipsInPixel(1200));
    // The row is put back in the middle because hiding others shifts it; when the filter hides it
    // too, the grid is left where it is.
    const int riga = RigaSelezionata();
    ApplicaFiltro();
    if (riga >= 0 && !FGrid1_->isRowHidden(riga))
        VaiAllaRiga(riga);
    FGrid1_->setFocus();
}

// Resti and Eccedenze work as switches: with ConResto active, a press on Resti returns to all rows
// and one on Eccedenze goes straight to the excess. Any other heading shows all.
void frmControlloQuantita::IntestazioneCliccata(int colonna)
{
    if (colonna == ColonneControllo::Resti)
        Option1_Click(filtro_ == FiltroControllo::ConResto ? 0 : 1);
    else if (colonna == ColonneControllo::Eccedenze)
        Option1_Click(filtro_ == FiltroControllo::InEccedenza ? 0 : 2);
    else
        Option1_Click(0);
}

void frmControlloQuantita::Command1_Click(int indice)
{
    switch (indice) {
    case 0: {
        const int riga = RigaSelezionata();
        if (riga < 0 || riga >= Tabella().Righe())
            return;
        const QMap<int, QString> aperti = collegamenti_.computiAperti ? collegamenti_.computiAperti()
                                                                      : QMap<int, QString>();
        const RispostaControllo r = RispostaNavigazione(Tabella().righe.at(riga), aperti, PercorsoCorrente);
        // A found answer is left in ModoScambio for the caller. When nothing is found, mode
        // Computo warns and keeps the window open; in another mode it closes with ModoScambio
        // unchanged.
        if (r.trovato) {
            ModoScambio = r.Testo();
        } else if (ModoScambio == Modo::Computo) {
            Avvisa(this, MessaggioSalNonCaricato(r.sal));
            return;
        }
        accept();
        return;
    }
    case 1:
        ModoScambio = Modo::Vuoto;
        hide();
        reject();
        return;
    case 2: {
        const DatiLavoroDocumenti dati = collegamenti_.datiStampa ? collegamenti_.datiStampa()
                                                                  : DatiLavoroDelComputo(PercorsoCorrente);
        QString percorso;
        Messaggi messaggi;
        CursoreAttesa attesa;
        const bool scritto = StampaTabellaRiassuntiva(Tabella(), dati, percorso, messaggi);
        // Ended here and not with the block, so that the wait cursor does not stay over the
        // messages and the offer below.
        attesa.Fine();
        MostraMessaggi(this, messaggi);
        if (scritto) {
            ultimaStampa_ = percorso;
            OffreDocumento(this, percorso, PercorsoDefinitivo(NomeTabellaRiassuntiva(PercorsoCorrente)));
        }
        return;
    }
    default: return;
    }
}

// Passing x keeps the reference unlocked; the window then closes as with button 1, leaving
// ModoScambio empty.
void frmControlloQuantita::cmdRigoComputo_Click()
{
    RigoCorrente(QStringLiteral("x"));
    Command1_Click(1);
}

void frmControlloQuantita::Label2_Click()
{
    if (riferimentoBloccato_) {
        Avvisa(this, TestiControlloQuantita::RiferimentoDalRiepilogo);
        return;
    }
    if (!collegamenti_.gestioneRiferimenti)
        return;
    collegamenti_.gestioneRiferimenti(this);
    // The callback may have changed the reference, so the inputs are asked for again. The table is
    // built anew only when the reference differs from the one kept in riferimento_.
    const IngressiControllo ingressi = collegamenti_.ingressi(voce_, capitolo_);
    Label2_->setText(ingressi.computoRiferimento);
    if (ingressi.computoRiferimento != riferimento_)
        Costruisce(ingressi);
}

void frmControlloQuantita::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    Label3Uno_->setText(QLatin1Char(' ') + PercorsoCorrente);
    // The window takes the work area.
    if (AreaLavoro.width > 0 && AreaLavoro.height > 0)
        setGeometry(TwipsInPixel(AreaLavoro.left), TwipsInPixel(AreaLavoro.top), TwipsInPixel(AreaLavoro.width),
                    TwipsInPixel(AreaLavoro.height));
    else if (screen())
        setGeometry(screen()->availableGeometry());
    DisattivaTabStop(this);
    FGrid1_->setFocus();
    // Runs once the pending events are done, when the grid has its new size; centring the row now
    // would use the old height. With no current row VaiAllaRiga returns at once.
    QTimer::singleShot(0, this, [this] { VaiAllaRiga(RigaSelezionata()); });
}

// The release on Label2 is consumed, while the header's mouse moves are only watched and go on to
// it, so its own handling still works. Outside the sections logicalIndexAt gives -1 and the arrow
// returns.
bool frmControlloQuantita::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == Label2_ && evento->type() == QEvent::MouseButtonRelease) {
        Label2_Click();
        return true;
    }
    if (oggetto == FGrid1_->horizontalHeader()->viewport() && evento->type() == QEvent::MouseMove) {
        const int colonna =
            FGrid1_->horizontalHeader()->logicalIndexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
        const bool filtro = colonna == ColonneControllo::Resti || colonna == ColonneControllo::Eccedenze;
        FGrid1_->horizontalHeader()->viewport()->setCursor(filtro ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    return QDialog::eventFilter(oggetto, evento);
}

void MostraControlloQuantita(QWidget* genitore, int voce, int capitolo,
                             const CollegamentiControlloQuantita& collegamenti)
{
    frmControlloQuantita finestra(collegamenti, genitore);
    finestra.ControlloGlobale(voce, capitolo);
    EseguiDialogo(finestra);
}

void MostraEccedenze(QWidget* genitore, const CollegamentiControlloQuantita& collegamenti)
{
    frmControlloQuantita finestra(collegamenti, genitore);
    const TabellaControllo& t = finestra.ControlloGlobale(0, 0);
    // Found by the object name the constructor gives it, so the two must change together.
    finestra.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->hide();
    // The filter comes first: it moves to the row that was current, and the excess row must have
    // the last word. A rigaEccedenza outside the table moves nothing.
    finestra.Option1_Click(2);
    finestra.VaiAllaRiga(t.rigaEccedenza);
    EseguiDialogo(finestra);
}

namespace {

// A work of three statements with the usual cases: an article in excess, one accounted to the
// unit, one with a remainder, a "%" and a "%%" article, an item without code.
QWidget* FinestraEsempioControllo()
{
    const QString uno(Segno::Separatore1);
    IngressiControllo i;
    // Entries go in pairs, the article with its text and then its quantities; quantitaRiferimento
    // below is laid out the same way.
    i.quantitaSalPrecedenti = {
        QStringLiteral("Tariffa Regionale/A.01.001/m3") + uno + QStringLiteral("Scavo di sbancamento"),
        QStringLiteral("7.00/01001000034.00/02003000013.00/"),
        QStringLiteral("Tariffa Regionale/B.02.010/m") + uno + QStringLiteral("Cordolo in calcestruzzo"),
        QStringLiteral("14.00/01001000058.00/02001000036.00/"),
        QStringLiteral("Tariffa Regionale/P.01->B.02.010/m") + uno + QStringLiteral("Sovrapprezzo per traffico"),
        QStringLiteral("2.00/01002000012.00/"),
        QStringLiteral("/SenzaCodice/cad") + uno + QStringLiteral("Nolo di gru"),
        QStringLiteral("1.00/01002000051.00/"),
    };
    i.quantitaRiferimento = {
        QStringLiteral("Tariffa Regionale/A.01.001/m3") + uno + QStringLiteral("Scavo di sbancamento"),
        QStringLiteral("10.00"),
        QStringLiteral("Tariffa Regionale/B.02.010/m") + uno + QStringLiteral("Cordolo in calcestruzzo"),
        QStringLiteral("20.00"),
        QStringLiteral("Tariffa Regionale/P.01->B.02.010/m") + uno + QStringLiteral("Sovrapprezzo per traffico"),
        QStringLiteral("8.00"),
        QStringLiteral("Tariffa Regionale/D.03.005/m2") + uno + QStringLiteral("Massetto"),
        QStringLiteral("40.00"),
    };
    auto voci = std::make_shared<TabellaVoci>();
    auto voce = [&voci](const QString& ar, const QString& um, const QString& qt, int ca, int ic, const QString& ts) {
        QStringList c(NumeroColonneVoci);
        c[ColArticolo] = ar;
        c[ColTariffa] = QStringLiteral("Tariffa Regionale");
        c[ColUnita] = um;
        c[ColQuantita] = qt;
        c[ColCapitolo] = QString::number(ca);
        c[ColRigoCodice] = QString::number(ic);
        c[ColTesto] = ts;
        voci->AggiungeRiga(c);
    };
    // With 7.00 from before this makes 12.00 against a reference of 10.00, the excess; the next
    // one, 14.00 and 6.00, meets its 20.00 exactly, and 12.50 of 40.00 leaves a remainder of
    // 27.50.
    voce(QStringLiteral("A.01.001"), QStringLiteral("m3"), QStringLiteral("5.00"), 1, 1,
         QStringLiteral("Scavo di sbancamento"));
    voce(QStringLiteral("B.02.010"), QStringLiteral("m"), QStringLiteral("6.00"), 1, 3,
         QStringLiteral("Cordolo in calcestruzzo"));
    voce(QStringLiteral("D.03.005"), QStringLiteral("m2"), QStringLiteral("12.50"), 2, 1, QStringLiteral("Massetto"));
    voce(QStringLiteral("Q.01"), QStringLiteral("%%"), QStringLiteral("3.00"), 2, 3,
         QStringLiteral("Oneri di discarica"));
    i.voci = voci.get();
    i.salAttivo = 3;
    i.computoRiferimento = QStringLiteral("Progetto01");
    i.corrente = ArticoloDellaVoce(*voci, 2, 3, 1);
    CollegamentiControlloQuantita c;
    // i.voci is a plain pointer, so voci is captured too: the shared table then lives as long as
    // the window keeps the callback.
    c.ingressi = [i, voci](int, int) { return i; };
    auto* f = new frmControlloQuantita(c);
    f->ControlloGlobale(0, 0);
    return f;
}

// Giving this constant its value is what registers the example, when the program's statics are
// initialised; nothing needs to read it.
[[maybe_unused]] const bool registrata_frmControlloQuantita =
    RegistraFinestra(QStringLiteral("frmControlloQuantità"), FinestraEsempioControllo);

} // namespace
