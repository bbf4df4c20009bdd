/*
 * Lets the user order, increment, create, copy and open the installed tariffs, and edit the group
 * descriptions of the selected one. righe_ stands behind the left grid, indice_ and
 * percorsoIndice_ behind the right one, with matching row numbers. MostraTariffa is the centre: it
 * stores the edits of the tariff being left, makes the new one current for the whole program and
 * loads its index. Description edits live only in the grid until ScriveGruppi, so operations that
 * reread or change the index call it first. Typed increments stay in righe_ until Esce hands them
 * to ChiudeTariffe.
 */
#include "prices/finestre/frmTariffe.h"

#include "prices/archivi/FileTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmIndice.h"
#include "prices/finestre/frmPrezzi.h"

#include "core/finestre/Finestre.h"
#include "core/AiutiFinestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/finestre/frmInput01.h"
#include "core/FileImpostazioni.h"
#include "core/finestre/frmSoloHelp.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Decides from the first line of the index in the tariff's own folder. A missing or unreadable
// index counts as a tariff without chapters.
bool TariffaACapitoli(const QString& tariffa)
{
    QString rigo1;
    const QString indice = TrovaPercorso(UnisciPercorso(CartellaTariffa(tariffa), NomiFileTariffa::Indice));
    return !indice.isEmpty() && LeggeRigo1Indice(indice, rigo1) && RigoIndiceACapitoli(rigo1);
}

// The screenshots show the shipped tariffs as the program lists them at start.
void PreparaTariffe()
{
    Messaggi messaggi;
    // Does nothing once the list is loaded, and reads the default settings only if the price lists
    // could be loaded. The messages are dropped here.
    if (ListaTariffeInstallate.isEmpty() && CaricaPrezzari(messaggi))
        LeggeImpostazioniDefault(messaggi);
}

// The registration runs while the program's static objects are initialised; the window is built
// later, when the factory is called. The tariffs must be prepared before the constructor, which
// already reads them.
[[maybe_unused]] const bool registrata_frmTariffe = RegistraFinestra(QStringLiteral("frmTariffe"), []() -> QWidget* {
    PreparaTariffe();
    return new frmTariffe;
});
// Same window under a second name, opened on a tariff with chapters. The loop goes on to the end,
// so with several such tariffs the last one stays selected; with none the initial row stays.
[[maybe_unused]] const bool capitoliRegistrata =
    RegistraFinestra(QStringLiteral("frmTariffe.Capitoli"), []() -> QWidget* {
        PreparaTariffe();
        auto* f = new frmTariffe;
        for (int i = 0; i < f->Righe().size(); ++i) {
            if (TariffaACapitoli(f->Righe().at(i).nome))
                f->GrigliaTariffe()->setCurrentCell(i, 0);
        }
        return f;
    });

// First character of the folder name of a user tariff. The code tells user tariffs from official
// ones by this character alone.
const QChar Paragrafo(0x00a7);

QString TestoNote()
{
    return QStringLiteral(
               "Le Tariffe sono Cartelle di Sistema contenute nell'archivio \"Prezzari\" del Programma.\n\n"
               "Trattandosi di cartelle queste possono essere manipolate come si vuole: eliminate, rinominate, "
               "modificate.\n"
               "Tali manipolazioni, però, possono compromettere la funzionalità del programma e pertanto l'utente "
               "potrà eseguirle solo DA SISTEMA, assumendosene, così, ogni responsabilità.\n\n"
               "SI RACCOMANDA, comunque, di NON COPIARE le Tariffe da Sistema, ma solo ed esclusivamente da "
               "Programma, utilizzando il comando \"Copia la Tariffa Selezionata\".\n\n")
        + QString(70, QLatin1Char('-'))
        + QStringLiteral(
               "\n\nIl Programma, grazie al contenuto dei loro files, riconosce le Tariffe e le elenca nella griglia "
               "a sinistra,unitamente ai seguenti valori:\n"
               "- in 2^ Colonna, eventuale Incremento in %\n"
               "- in 3^ Colonna, eventuale segno \"%\"\n\n"
               "La presenza in terza colonna del segno \"%\" indica che la corrispondente Tariffa è ufficialmente "
               "dotata di Incidenza Mano d'Opera e/o Incidenza Sicurezza o entrambe.\n\n"
               "Quanto all'incremento si fa presente che ora il programma consente di copiare intere tariffe e di "
               "incrementarne i prezzi con il valore percentuale desiderato.\n"
               "Pertanto la precedente procedura, che consentiva di applicare incrementi percentuali alla stessa "
               "tariffa, è stata disattivata perchè inutile.\n"
               "Comunque le tariffe incrementate con la vecchia procedura sono normalmente utilizzate e quindi "
               "l'adattamento alla nuova può avvenire con calma e consapevolezza.");
}

QString TestoExplorer()
{
    return QStringLiteral(
        "Le Tariffe sono Cartelle di Sistema contenute nell'archivio \"Prezzari\" del Programma.\n"
        "Il programma, con questo comando, consente di visualizzarle rapidamente senza seguirne il percorso "
        "cartella per cartella. \n\n"
        "Si raccomanda, tuttavia, di evitare manipolazioni che possono confliggere con le funzionalità correnti "
        "del Programma.\n\n"
        "Dovendo eliminare TARIFFE INUTILI si consiglia di farlo da Sistema, dopo aver chiuso il programma\n\n"
        "Chiudere Velmiran prima di aprire Explorer di Windows ????");
}

// Builds a cell to be handed to a grid, which then owns it. Items are editable by default in Qt,
// so the flag is taken away where editing is not wanted.
QTableWidgetItem* Cella(const QString& testo, bool modificabile, Qt::Alignment allineamento = Qt::AlignLeft)
{
    auto* c = new QTableWidgetItem(testo);
    c->setTextAlignment(allineamento | Qt::AlignVCenter);
    if (!modificabile)
        c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    return c;
}

} // namespace

// Builds the controls and the layout, wires them and loads the data last, because Carica writes to
// nearly all of these widgets.
frmTariffe::frmTariffe(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmTariffe"));
    setWindowTitle(QStringLiteral("Gestione INDICI PREZZI e inserimento immediato"));
    setModal(true);

    FGrid1 = new QTableWidget(0, 3, this);
    FGrid1->setObjectName(QStringLiteral("FGrid1"));
    FGrid1->horizontalHeader()->hide();
    FGrid1->verticalHeader()->hide();
    FGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid1->setColumnWidth(0, TwipsInPixel(2600));
    FGrid1->setColumnWidth(1, TwipsInPixel(800));
    FGrid1->horizontalHeader()->setStretchLastSection(true);
    FGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid1->setMinimumWidth(TwipsInPixel(4100));
    // The triggers hold for the whole grid, but only the increment column has editable cells, so a
    // double click on a name is free to open the tariff.
    FGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);

    FGrid2 = new QTableWidget(0, 3, this);
    FGrid2->setObjectName(QStringLiteral("FGrid2"));
    FGrid2->verticalHeader()->hide();
    // The hidden column holds the group's file name; it stays in place so that the descriptions
    // are in column 2.
    FGrid2->setColumnHidden(0, true);
    FGrid2->horizontalHeader()->setStretchLastSection(true);
    FGrid2->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont grassetto = FGrid2->horizontalHeader()->font();
    grassetto.setBold(true);
    grassetto.setPointSize(10);
    FGrid2->horizontalHeader()->setFont(grassetto);
    FGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid2->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);

    txtTAR = new QLineEdit(this);
    txtTAR->setObjectName(QStringLiteral("txtTAR"));
    txtTAR->setReadOnly(true);
    cmdSfoglia = new QPushButton(QStringLiteral("Sfoglia ..."), this);
    cmdSfoglia->setObjectName(QStringLiteral("cmdSfoglia"));

    // The object names matter beyond this class: the price-list window finds cmdApre by its name.
    // Auto-default is off so that Enter in a grid does not click a button.
    auto bottone = [this](const QString& nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    cmdApre = bottone(QStringLiteral("cmdApre"), QStringLiteral("Apre la &Tariffa selezionata"));
    cmdTariffa[0] = bottone(QStringLiteral("cmdTariffa(0)"), QStringLiteral("CREA una Tariffa UTENTE"));
    cmdTariffa[1] = bottone(QStringLiteral("cmdTariffa(1)"), QStringLiteral("COPIA la Tariffa selezionata"));
    cmdTariffa[2] = bottone(QStringLiteral("cmdTariffa(2)"), QStringLiteral("INCREMENTA la Tariffa selezionata"));
    cmdAggiunge = bottone(QStringLiteral("cmdAggiunge"), QStringLiteral("Aggiunge all'Indice"));
    cmdRimuove = bottone(QStringLiteral("cmdRimuove"), QStringLiteral("Rimuovi dall'Indice"));
    cmdSuGiu[0] = bottone(QStringLiteral("cmdSuGiu(0)"), QStringLiteral("\u25b2"));
    cmdSuGiu[1] = bottone(QStringLiteral("cmdSuGiu(1)"), QStringLiteral("\u25bc"));
    cmdCartellaWin = bottone(QStringLiteral("cmdCartellaWin"), QStringLiteral("EXPLORER di WINDOWS"));
    cmdNote = bottone(QStringLiteral("Label1(2)"), QStringLiteral("Note  e RACCOMANDAZIONI"));
    cmdNote->setFlat(true);
    cmdOK = bottone(QStringLiteral("cmdOK"), QStringLiteral("E S C E"));
    Label1 = new QLabel(QStringLiteral("Utilizzare le freccette per assegnare alle tariffe l'ordine desiderato, sì da "
                                       "avere, ad esempio, al primo o ai primi posti, per una selezione più veloce, "
                                       "quelle che si utilizzano più di frequente."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1(0)"));
    Label1->setWordWrap(true);

    auto* frecce = new QVBoxLayout;
    frecce->addStretch();
    frecce->addWidget(cmdSuGiu[0]);
    frecce->addWidget(cmdSuGiu[1]);
    frecce->addStretch();
    auto* sinistra = new QGridLayout;
    sinistra->addWidget(FGrid1, 0, 0);
    sinistra->addLayout(frecce, 0, 1);
    sinistra->addWidget(Label1, 1, 0, 1, 2);
    auto* capitolo = new QHBoxLayout;
    capitolo->addWidget(txtTAR, 1);
    capitolo->addWidget(cmdSfoglia);
    auto* gruppi = new QHBoxLayout;
    gruppi->addWidget(cmdAggiunge);
    gruppi->addWidget(cmdRimuove);
    gruppi->addStretch();
    gruppi->addWidget(cmdApre);
    auto* destra = new QVBoxLayout;
    destra->addLayout(capitolo);
    destra->addWidget(FGrid2, 1);
    destra->addLayout(gruppi);
    auto* comandi = new QHBoxLayout;
    for (QPushButton* b : cmdTariffa)
        comandi->addWidget(b);
    comandi->addWidget(cmdCartellaWin);
    comandi->addWidget(cmdNote);
    comandi->addStretch();
    comandi->addWidget(cmdOK);
    auto* centro = new QHBoxLayout;
    centro->addLayout(sinistra, 0);
    centro->addLayout(destra, 1);
    auto* principale = new QVBoxLayout(this);
    principale->addLayout(centro, 1);
    principale->addLayout(comandi);
    resize(TwipsInPixel(14500), TwipsInPixel(8000));

    // The signal also comes when only the column changes. Moving from row 2, column 0 to row 2,
    // column 1 must not reload the tariff, and neither must a refill of the grid.
    connect(FGrid1, &QTableWidget::currentCellChanged, this, [this](int riga, int, int vecchia, int) {
        if (!riempimento_ && riga >= 0 && riga != vecchia)
            MostraTariffa(riga);
    });
    connect(FGrid1, &QTableWidget::itemChanged, this, &frmTariffe::IncrementoModificato);
    // The button's state is tested because the price-list window disables it to forbid opening;
    // the double click has to follow the same rule.
    connect(FGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int colonna) {
        if (colonna == 0 && cmdApre->isEnabled())
            Apre();
    });
    connect(cmdApre, &QPushButton::clicked, this, &frmTariffe::Apre);
    connect(cmdTariffa[0], &QPushButton::clicked, this, &frmTariffe::CreaTariffa);
    connect(cmdTariffa[1], &QPushButton::clicked, this, &frmTariffe::CopiaTariffaSelezionata);
    connect(cmdTariffa[2], &QPushButton::clicked, this, &frmTariffe::IncrementaTariffaSelezionata);
    connect(cmdAggiunge, &QPushButton::clicked, this, &frmTariffe::AggiungeGruppo);
    connect(cmdRimuove, &QPushButton::clicked, this, &frmTariffe::RimuoveGruppo);
    // With the group grid in use both are offered: their handlers tell why an official
    // tariff's index stays as it is.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) {
        // The focus is usually on a child of the grid, such as an open cell editor, hence the
        // ancestor test. It undoes the disabling that MostraTariffa applies to official tariffs.
        if (ora && (ora == FGrid2 || FGrid2->isAncestorOf(ora))) {
            cmdAggiunge->setEnabled(true);
            cmdRimuove->setEnabled(true);
        }
    });
    connect(cmdSuGiu[0], &QPushButton::clicked, this, [this] { Sposta(true); });
    connect(cmdSuGiu[1], &QPushButton::clicked, this, [this] { Sposta(false); });
    connect(cmdSfoglia, &QPushButton::clicked, this, &frmTariffe::ScegliCapitolo);
    connect(cmdCartellaWin, &QPushButton::clicked, this, &frmTariffe::Explorer);
    connect(cmdNote, &QPushButton::clicked, this, &frmTariffe::Note);
    connect(cmdOK, &QPushButton::clicked, this, &frmTariffe::Esce);

    Carica();
}

// Looks at the slot stored by Carica and not at SlotCorrente, which Apre sets to 0 for a while.
bool frmTariffe::ConComputo() const
{
    return slot_ > 0;
}

int frmTariffe::RigaCorrente() const
{
    return FGrid1->currentRow();
}

// Common gate for copying and incrementing: returns the selected row, or -1 after telling the user
// why not. An open bill is refused before the selection is checked.
int frmTariffe::RigaDaCambiare()
{
    if (ConComputo()) {
        Avvisa(this, TestiTariffe::ConComputoAperto());
        return -1;
    }
    const int riga = RigaCorrente();
    if (riga < 0 || riga >= righe_.size()) {
        Avvisa(this, TestiTariffe::NessunaTariffa());
        return -1;
    }
    return riga;
}

// Reads the list for the open bill, or the defaults when there is none, and shows the starting
// tariff. It calls MostraTariffa itself because filling the grid silences the selection signal.
void frmTariffe::Carica()
{
    // A negative slot is treated as no bill.
    slot_ = std::max(0, SlotCorrente);
    setWindowTitle(QStringLiteral("Gestione Tariffe - ")
                   + (ConComputo() ? QStringLiteral("PARAMETRI ASSOCIATI AL LAVORO CORRENTE")
                                   : QStringLiteral("PARAMETRI DI DEFAULT")));
    righe_ = CaricaListaTariffe(slot_);
    // The names in their loaded order are kept apart from righe_, which Sposta reorders;
    // ChiudeTariffe receives both.
    nomiIniziali_.clear();
    for (const RigaTariffa& r : std::as_const(righe_))
        nomiIniziali_ << r.nome;
    // Without a bill the window starts on the first row. With one it starts on the tariff already
    // current, or on the first row if that name is not in the list.
    if (!ConComputo())
        TariffaCorrente.clear();
    TariffaCorrente = TrimSpazi(TariffaCorrente);
    int corrente = static_cast<int>(nomiIniziali_.indexOf(TariffaCorrente));
    if (corrente < 0)
        corrente = 0;
    // With an empty path ScriveGruppi returns at once, so the MostraTariffa call below cannot
    // write old grid contents into an index.
    percorsoIndice_.clear();
    indice_ = IndiceTariffa();
    RiempieGrigliaTariffe(corrente);
    if (!righe_.isEmpty())
        MostraTariffa(corrente);
}

// Rebuilds the left grid from righe_. While riempimento_ is true neither the selection nor the
// cell handler reacts, so a caller that changes the current tariff must call MostraTariffa
// afterwards.
void frmTariffe::RiempieGrigliaTariffe(int corrente)
{
    riempimento_ = true;
    FGrid1->setRowCount(static_cast<int>(righe_.size()));
    for (int i = 0; i < righe_.size(); ++i) {
        FGrid1->setItem(i, 0, Cella(righe_.at(i).nome, false));
        FGrid1->setItem(i, 1, Cella(righe_.at(i).incremento, true, Qt::AlignRight));
        FGrid1->setItem(i, 2, Cella(righe_.at(i).percentuale, false));
    }
    if (corrente >= 0 && corrente < righe_.size())
        FGrid1->setCurrentCell(corrente, 0);
    riempimento_ = false;
}

// Checks a typed increment and puts it into righe_ in its standard form; nothing is written to
// disk here. An empty cell means 0.
void frmTariffe::IncrementoModificato(QTableWidgetItem* cella)
{
    if (riempimento_ || !cella || cella->column() != 1 || cella->row() >= righe_.size())
        return;
    // At most three integer and three decimal digits; anything else keeps the old value.
    QString testo = TrimSpazi(cella->text());
    // The decimal comma is accepted: "12,5" is read as 12.5. Text such as "abc" fails the
    // conversion and "1000" fails the limit, and in both cases the cell goes back to the old
    // value.
    testo.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valore = testo.isEmpty() ? 0 : testo.toDouble(&ok);
    RigaTariffa& r = righe_[cella->row()];
    if ((ok || testo.isEmpty()) && std::abs(valore) < 1000)
        r.incremento = FormattaIncremento(valore);
    // Writing the text raises itemChanged again; the flag keeps this method from calling itself.
    riempimento_ = true;
    cella->setText(r.incremento);
    riempimento_ = false;
}

// Makes the tariff of this row the current one and reloads everything on the right from disk. It
// is also used to refresh the same tariff after its files have changed.
void frmTariffe::MostraTariffa(int riga)
{
    if (riga < 0 || riga >= righe_.size())
        return;
    const QString nome = righe_.at(riga).nome;
    // Must come before TariffaCorrente and percorsoIndice_ change, since the grid still holds the
    // descriptions of the tariff being left. When the same tariff is shown again nothing is
    // written: the files are newer than the grid, and the callers have already saved the edits.
    if (nome != TariffaCorrente)
        ScriveGruppi();
    TariffaCorrente = nome;
    ArticoloCorrente.clear();
    Messaggi messaggi;
    percorsoIndice_ = PercorsoIndiceTariffa(nome, 0, messaggi);
    indice_ = IndiceTariffa();
    QString errore;
    if (!percorsoIndice_.isEmpty() && !LeggeIndiceTariffa(percorsoIndice_, indice_, &errore))
        messaggi.append({TipoMessaggio::Errore, errore});
    // The working currency follows the tariff, but stays as it was if no first line could be read.
    if (!indice_.rigo1.isEmpty())
        ValutaLavoro = indice_.Valuta();
    // The first line is taken from the index in the tariff's own folder, where ScegliCapitolo
    // stores the chosen chapter. It also decides whether the chapter box and its button are
    // visible.
    const QString radice = TrovaPercorso(UnisciPercorso(CartellaTariffa(nome), NomiFileTariffa::Indice));
    QString rigo1;
    aCapitoli_ = !radice.isEmpty() && LeggeRigo1Indice(radice, rigo1) && RigoIndiceACapitoli(rigo1);
    txtTAR->setText(rigo1);
    txtTAR->setToolTip(rigo1);
    txtTAR->setVisible(aCapitoli_);
    cmdSfoglia->setVisible(aCapitoli_);
    // Needs ValutaLavoro, TariffaCorrente and aCapitoli_ already set, because the header uses all
    // three.
    RiempieGruppi();
    const bool utente = nome.startsWith(Paragrafo);
    cmdAggiunge->setEnabled(utente);
    cmdRimuove->setEnabled(utente);
    // Messages wait until grid, buttons and shared values agree on the new tariff.
    MostraMessaggi(this, messaggi);
}

// Puts one row per group, in index order; ScriveGruppi depends on that match. Only the description
// can be edited, and sub-groups are told apart by a right-aligned name.
void frmTariffe::RiempieGruppi()
{
    riempimento_ = true;
    FGrid2->setRowCount(static_cast<int>(indice_.gruppi.size()));
    for (int i = 0; i < indice_.gruppi.size(); ++i) {
        const GruppoIndice& g = indice_.gruppi.at(i);
        FGrid2->setItem(i, 0, Cella(g.nomeFile, false));
        FGrid2->setItem(i, 1, Cella(g.nomeMostrato, false, g.sottogruppo ? Qt::AlignRight : Qt::AlignLeft));
        FGrid2->setItem(i, 2, Cella(g.descrizione, true));
    }
    FGrid2->setHorizontalHeaderLabels({QString(), SimboloValuta(ValutaLavoro), TariffaCorrente});
    // The minimum is half the converted height: 700 twips count as about 350 for a tariff with
    // chapters, and 300 as about 150 for the others.
    FGrid2->horizontalHeader()->setMinimumHeight(TwipsInPixel(aCapitoli_ ? 700 : 300) / 2);
    FGrid2->resizeColumnToContents(1);
    if (FGrid2->rowCount() > 0)
        FGrid2->setCurrentCell(0, 2);
    riempimento_ = false;
}

// Compares the grid with indice_ and rewrites the index only if a description differs. Calling it
// repeatedly is cheap, which is why so many operations begin with it.
void frmTariffe::ScriveGruppi()
{
    // Different row counts mean that the grid does not show this index, and pairing rows by number
    // would put descriptions on the wrong groups.
    if (percorsoIndice_.isEmpty() || FGrid2->rowCount() == 0 || FGrid2->rowCount() != indice_.gruppi.size())
        return;
    // The edits go into a copy. indice_ takes them over only after a successful write, so after a
    // failure the next call finds the difference again and retries.
    QList<GruppoIndice> gruppi = indice_.gruppi;
    bool cambiato = false;
    for (int i = 0; i < gruppi.size(); ++i) {
        QString descrizione = FGrid2->item(i, 2) ? FGrid2->item(i, 2)->text() : QString();
        // Tabs and line breaks are removed before comparing, so a pasted "a", tab, "b" is stored
        // as "ab".
        descrizione.remove(QLatin1Char('\t')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        if (descrizione != gruppi.at(i).descrizione) {
            gruppi[i].descrizione = descrizione;
            cambiato = true;
        }
    }
    // An index nobody changed is left as installed.
    if (!cambiato)
        return;
    QString errore;
    if (!ScriveIndiceTariffa(percorsoIndice_, indice_.rigo1, gruppi, &errore)) {
        SegnalaErrore(this, errore);
        return;
    }
    indice_.gruppi = gruppi;
}

// Opens the price window on the selected group, outside any bill, then restores the shared state
// and reloads the tariff. Without groups there is nothing to open.
void frmTariffe::Apre()
{
    ScriveGruppi();
    if (indice_.gruppi.isEmpty())
        return;
    // No selected row counts as the first one.
    int riga = std::max(0, FGrid2->currentRow());
    ArticoloCorrente.clear();
    Messaggi messaggi;
    const QString cartella = PercorsoIndiceTariffa(TariffaCorrente, -1, messaggi);
    // With row 3 selected and no file for its group, the file of row 4 is used. On the last row
    // there is no next one, and the path stays as it is.
    QString file = PercorsoGruppo(cartella, indice_.gruppi.at(riga).nomeFile);
    // A group that only has sub-groups opens its first one.
    if (TrovaPercorso(file).isEmpty() && riga + 1 < indice_.gruppi.size())
        file = PercorsoGruppo(cartella, indice_.gruppi.at(riga + 1).nomeFile);
    PercorsoTariffa = file;
    const int slot = SlotCorrente;
    const QString tariffa = TariffaCorrente;
    const QString valuta = ValutaLavoro;
    // The price window runs with slot 0, that is without a bill, even when one is open; slot,
    // tariff and currency were saved just above for the restoration.
    SlotCorrente = 0;
    MostraPrezzi(this);
    SlotCorrente = slot;
    // Must be restored before MostraTariffa. With another name in it, that method would take this
    // for a change of tariff and write the old grid over the index.
    TariffaCorrente = tariffa;
    ValutaLavoro = valuta;
    MostraTariffa(RigaCorrente());
    // The reload selects the first group, so the earlier row is selected again if it still exists.
    if (riga < FGrid2->rowCount())
        FGrid2->setCurrentCell(riga, 2);
}

// Asks until VerificaNomeTariffa accepts the name, and returns the folder name, with the leading
// mark for a user tariff. An empty result means that the user cancelled.
QString frmTariffe::ChiedeNome(const QString& titolo, const QString& iniziale, bool utente)
{
    QString nome = iniziale;
    for (;;) {
        // opzione goes in with the character list and comes back with the typed text, so it has to
        // be set again at each turn. A refused name stays in nome and is offered again for
        // correction.
        QString opzione = QStringLiteral("#\\/:*?<>|@,\u00a7\"");
        if (!AvviaInput(frmInput01::Generico, nome,
                        QStringLiteral("Assegnare un NOME alla Nuova Tariffa\r\rCaratteri non ammessi: \r")
                            + TestiTariffe::CaratteriNonAmmessi,
                        titolo, DestinazioneInput::Nessuna(), opzione))
            return {};
        nome = TrimSpazi(opzione);
        const QString cartella = (utente ? QString(Paragrafo) : QString()) + nome;
        const QString errore = VerificaNomeTariffa(cartella);
        if (errore.isEmpty())
            return cartella;
        Avvisa(this, errore);
    }
}

// Asks for the prefix of a user tariff until it is well formed and not refused against the listed
// tariffs. An empty result means cancelled.
QString frmTariffe::ChiedePrefisso()
{
    QStringList tariffe;
    for (const RigaTariffa& r : std::as_const(righe_))
        tariffe << r.nome;
    for (;;) {
        QString opzione = QStringLiteral(" #\\/:*?<>|@,\u00a7\"\\3");
        if (!AvviaInput(frmInput01::Generico, QString(),
                        QStringLiteral("Per le Tariffe Utenti è richiesto un PREFISSO a completamento del codice "
                                       "numerico che viene assegnato di default agli articoli.\r\rCaratteri non "
                                       "ammessi:\rspazio + <")
                            + TestiTariffe::CaratteriNonAmmessi + QLatin1Char('>'),
                        QStringLiteral("PREFISSO TARIFFA UTENTE"), DestinazioneInput::Nessuna(), opzione))
            return {};
        const QString prefisso = TrimSpazi(opzione);
        // A malformed prefix brings the question back without a message, while one refused by
        // VerificaPrefisso is explained first.
        if (!PrefissoValido(prefisso))
            continue;
        const QString usato = VerificaPrefisso(prefisso, tariffe);
        if (usato.isEmpty())
            return prefisso;
        Avvisa(this, usato);
    }
}

// Returns false when the user cancels; callers must then stop, since percentuale is meaningful
// only on true.
bool frmTariffe::ChiedeIncremento(const QString& titolo, double& percentuale)
{
    return AvviaInput(frmInput01::Numero, 0, 0, 0, QStringLiteral("Digitare la percentuale di incremento"), titolo,
                      DestinazioneInput::Nessuna(), QStringLiteral("000.0000"), percentuale);
}

// Last step shared by creation and copy: puts the new tariff at the top, saves the default list at
// once and selects it. Both callers have already stored the edited descriptions.
void frmTariffe::NuovaPrimaRiga(const QString& nome)
{
    QString valuta, percentuale, schema;
    // Each entry has its fields split by tabs, the name first. The sign is shown if the second
    // field ends in "%", and stays empty if the name is not found.
    for (const QString& voce : std::as_const(ListaTariffeInstallate)) {
        if (voce.section(QLatin1Char('\t'), 0, 0) == nome)
            percentuale = voce.section(QLatin1Char('\t'), 1, 1).endsWith(QLatin1Char('%')) ? QStringLiteral("%")
                                                                                           : QString();
    }
    // The new name goes to the front of both lists, so that later comparisons between them start
    // from the same set of tariffs.
    righe_.prepend({nome, QStringLiteral("0.000"), percentuale});
    nomiIniziali_.prepend(nome);
    Messaggi messaggi;
    ScriveTariffeDefault(righe_, true, messaggi);
    MostraMessaggi(this, messaggi);
    // The grid still shows the previous tariff. Clearing the path stops MostraTariffa from writing
    // it again on the way to the new row.
    percorsoIndice_.clear();
    RiempieGrigliaTariffe(0);
    MostraTariffa(0);
}

// Collects name and prefix before touching anything, so cancelling either question leaves
// everything unchanged. It needs no selected row, which is why it checks only for an open bill.
void frmTariffe::CreaTariffa()
{
    if (ConComputo()) {
        Avvisa(this, TestiTariffe::ConComputoAperto());
        return;
    }
    // The mark is taken off the suggested name because ChiedeNome adds it again.
    const QString iniziale = TariffaCorrente.startsWith(Paragrafo) ? TariffaCorrente.mid(1) : TariffaCorrente;
    const QString cartella = ChiedeNome(QStringLiteral("Crea Tariffa Utente"), iniziale, true);
    if (cartella.isEmpty())
        return;
    const QString prefisso = ChiedePrefisso();
    if (prefisso.isEmpty())
        return;
    ScriveGruppi();
    Messaggi messaggi;
    // The mark added by ChiedeNome is dropped here; the function returns the name of the tariff
    // made, or an empty one on failure.
    const QString fatta = CreaTariffaUtente(cartella.mid(1), prefisso, ValutaLavoro, messaggi);
    MostraMessaggi(this, messaggi);
    if (!fatta.isEmpty())
        NuovaPrimaRiga(fatta);
}

// The copy is of the same kind as its source: a user tariff gives a user tariff and needs a
// prefix, an official one is copied without asking for it. Cancelling any question ends the
// command before the copy starts.
void frmTariffe::CopiaTariffaSelezionata()
{
    const int riga = RigaDaCambiare();
    if (riga < 0)
        return;
    const QString sorgente = righe_.at(riga).nome;
    const bool utente = sorgente.startsWith(Paragrafo);
    const QString cartella = ChiedeNome(QStringLiteral("Copia Tariffa"), utente ? sorgente.mid(1) : sorgente, utente);
    if (cartella.isEmpty())
        return;
    QString prefisso;
    if (utente) {
        prefisso = ChiedePrefisso();
        if (prefisso.isEmpty())
            return;
    }
    frmSoloHelp scelta(this);
    scelta.ImpostaScelta(QString(), QStringLiteral("CON    Incremento"), QStringLiteral("SENZA Incremento"));
    if (scelta.ImpostaHelp(QStringLiteral("Il Programma consente di incrementare i prezzi della Tariffa copiata da "
                                          "quella selezionata con un valore percentale da assegnare.\n\n\n\n"
                                          "Selezionare una delle due Opzioni."),
                           frmSoloHelp::OkAnnulla, 0.5, 0.5, QStringLiteral("Copia Tariffa"))
        == frmSoloHelp::Annullato)
        return;
    double percentuale = 0;
    // Choice 0 is the copy with an increment and asks for the percentage; the other choice copies
    // with 0.
    if (scelta.Scelta() == 0
        && !ChiedeIncremento(QStringLiteral("Incremento in % Prezzi Tariffa da Copiare"), percentuale))
        return;
    // Descriptions edited but not yet stored would otherwise be absent from the source files when
    // they are copied.
    ScriveGruppi();
    Messaggi messaggi;
    CursoreAttesa attesa;
    const bool fatta = CopiaTariffa(sorgente, cartella, percentuale, prefisso, messaggi);
    // The wait cursor ends before any message appears, so the user does not answer a message under
    // it.
    attesa.Fine();
    MostraMessaggi(this, messaggi);
    if (fatta)
        NuovaPrimaRiga(cartella);
}

// Works on the selected tariff through IncrementaTariffa and leaves the increment column in righe_
// alone. The tariff is then read again from disk.
void frmTariffe::IncrementaTariffaSelezionata()
{
    const int riga = RigaDaCambiare();
    if (riga < 0)
        return;
    double percentuale = 0;
    if (!ChiedeIncremento(QStringLiteral("Incremento in % Prezzi Tariffa Selezionata"), percentuale))
        return;
    ScriveGruppi();
    // Remembered because MostraTariffa goes back to the first group.
    const int gruppo = FGrid2->currentRow();
    Messaggi messaggi;
    CursoreAttesa attesa;
    IncrementaTariffa(righe_.at(riga).nome, percentuale, messaggi);
    attesa.Fine();
    MostraMessaggi(this, messaggi);
    MostraTariffa(riga);
    if (gruppo >= 0 && gruppo < FGrid2->rowCount())
        FGrid2->setCurrentCell(gruppo, 2);
}

void frmTariffe::AggiungeGruppo()
{
    // Edits are saved first, because refilling the grid from indice_ would lose them.
    ScriveGruppi();
    Messaggi messaggi;
    // On success indice_ already holds the new group, so the grid is rebuilt from it and the last
    // row is selected, ready for its description.
    if (!percorsoIndice_.isEmpty() && AggiungeGruppoUtente(TariffaCorrente, percorsoIndice_, indice_, messaggi)) {
        RiempieGruppi();
        FGrid2->setCurrentCell(FGrid2->rowCount() - 1, 2);
    } else if (percorsoIndice_.isEmpty() && !TariffaCorrente.startsWith(Paragrafo)) {
        // An official tariff with no index path never reaches the function above, so the
        // explanation is added here.
        messaggi.append({TipoMessaggio::Informazione, TestiTariffe::SoloUtente()});
    }
    MostraMessaggi(this, messaggi);
}

// Checks the request, asks for confirmation and only then saves and removes. The refusal comes
// first, so the user is not asked to confirm something that cannot be done.
void frmTariffe::RimuoveGruppo()
{
    // The row is passed counting from 1: with five groups the last one is 5 of 5, and no selected
    // row gives 0.
    const QString rifiuto =
        VerificaRimozioneGruppo(TariffaCorrente, FGrid2->currentRow() + 1, static_cast<int>(indice_.gruppi.size()));
    if (!rifiuto.isEmpty()) {
        Avvisa(this, rifiuto);
        return;
    }
    if (!ChiedeConferma(this,
                        QStringLiteral("La rimozione di una voce dall'indice comporta la eliminazione di tutti i "
                                       "prezzi ad essa associati.\nSi vuole veramente rimuovere la voce "
                                       "selezionata?")))
        return;
    ScriveGruppi();
    Messaggi messaggi;
    // The call updates indice_ along with the file; the grid is rebuilt from it only when the
    // removal succeeded.
    if (RimuoveUltimoGruppo(percorsoIndice_, indice_, messaggi)) {
        RiempieGruppi();
        FGrid2->setCurrentCell(FGrid2->rowCount() - 1, 2);
    }
    MostraMessaggi(this, messaggi);
}

// Swaps the selected tariff with its neighbour and keeps it selected; at either end of the list
// nothing happens. The current tariff does not change, so the right side is not reloaded and
// unsaved descriptions stay in the grid.
void frmTariffe::Sposta(bool su)
{
    const int riga = RigaCorrente();
    const int altra = su ? riga - 1 : riga + 1;
    if (riga < 0 || altra < 0 || altra >= righe_.size())
        return;
    righe_.swapItemsAt(riga, altra);
    // The default list counts from 1: moving row 2 up gives riga 2 and altra 1, so entries 3 and 2
    // are swapped. With a bill open the defaults are left alone.
    if (!ConComputo())
        ScambiaTariffeDefault(riga + 1, altra + 1);
    RiempieGrigliaTariffe(altra);
}

// Lets the user pick another chapter, stores the choice in the first line of the tariff's own
// index and reloads the groups. The edits of the old chapter are saved before the selector opens,
// while percorsoIndice_ still points to them.
void frmTariffe::ScegliCapitolo()
{
    const QString radice = TrovaPercorso(UnisciPercorso(CartellaTariffa(TariffaCorrente), NomiFileTariffa::Indice));
    AlberoCapitoli albero;
    QString errore;
    if (radice.isEmpty() || !LeggeAlberoCapitoli(radice, albero, &errore)) {
        SegnalaErrore(this, errore);
        return;
    }
    ScriveGruppi();
    const QString vecchio = txtTAR->text();
    frmIndice selettore(this);
    selettore.CaricaCapitoli(TariffaCorrente, albero);
    QString scelto = vecchio;
    // The selector calls this for the chosen path, and false refuses it: a chapter needs a folder
    // with an index of its own. The captured locals stay valid because the selector is run and
    // destroyed inside this method.
    selettore.CapitoloScelto = [&](const QString& percorso) {
        const QString cartella = CartellaCapitolo(CartellaTariffa(TariffaCorrente), percorso);
        if (cartella.isEmpty() || TrovaPercorso(UnisciPercorso(cartella, NomiFileTariffa::Indice)).isEmpty())
            return false;
        scelto = RigoCapitoloMemorizzato(percorso);
        return true;
    };
    ConservaModoScambio modo;
    ModoScambio = QString(Modo::FrmTariffe);
    selettore.Prepara(ModoScambio, CapitoloDaRigo1(vecchio));
    EseguiDialogo(selettore);
    // Only the answer "/" counts as a choice, and picking the same chapter again writes nothing.
    if (selettore.RispostaSelettore != QLatin1String("/") || scelto == vecchio)
        return;
    if (!RiscriveRigo1Indice(radice, scelto, &errore)) {
        SegnalaErrore(this, errore);
        return;
    }
    MostraTariffa(RigaCorrente());
}

// Opens the folder of the price lists and, if the user chooses so, closes the whole program
// afterwards. It is refused while a bill is open.
void frmTariffe::Explorer()
{
    if (ConComputo()) {
        Avvisa(this,
               QStringLiteral("Opzione non disponibile perchè operare da Sistema, in questo contesto, "
                              "nell'archivio Prezzari, NON è OPPORTUNO."));
        return;
    }
    frmSoloHelp scelta(this);
    scelta.ImpostaScelta(QString(), QStringLiteral("non Chiudere Velmiran"), QStringLiteral("Chiudere Velmiran"));
    if (scelta.ImpostaHelp(TestoExplorer(), frmSoloHelp::OkAnnulla, 0.6, 0.5) == frmSoloHelp::Annullato)
        return;
    // Choice 1 is the second option given above, the one that closes the program.
    const bool chiude = scelta.Scelta() == 1;
    ApreDocumento(CartellaPrezzari());
    if (!chiude)
        return;
    // The program closes the normal way: parameters stored here, then the main window's own
    // closing (bills, recovery copies) after this modal window has returned.
    Esce();
    // The zero timer lets this modal window return to its caller before the main window is closed.
    // The main window is the timer's context, so nothing is called if it is destroyed first;
    // without a parent only this dialog closes.
    if (QWidget* principale = parentWidget() ? parentWidget()->window() : nullptr)
        QTimer::singleShot(0, principale, [principale] { principale->close(); });
}

void frmTariffe::Note()
{
    ImpostaHelp(TestoNote(), frmSoloHelp::OkStampa, 0.6, 0.8, QString(), false, 0, this);
}

// The one way out: stores the descriptions, then gives the rows, the initial names and the bill's
// folder to ChiudeTariffe. Messages are shown but do not stop the window from closing.
void frmTariffe::Esce()
{
    ScriveGruppi();
    double incremento = 0, fattore = 0;
    FattoreValuta(incremento, true, fattore);
    Messaggi messaggi;
    // Without an open bill the folder is empty and slot_ is 0.
    const QString cartella = ConComputo() ? CartellaDelPercorso(PercorsoComputo()) : QString();
    const EsitoChiusuraTariffe esito = ChiudeTariffe(righe_, nomiIniziali_, slot_, cartella, messaggi);
    MostraMessaggi(this, messaggi);
    // A recalculation is asked of the bill only if the closing step calls for it and the slot
    // really holds one.
    if (esito.ricalcolo)
        if (ComputoDelPosto* computo = ComputoNelPosto(slot_))
            computo->ChiedeRicalcolo();
    accept();
}

// Esc and the window's close button arrive here, so they save just as the exit button does; there
// is no way to leave and discard. Esce ends with accept, so it does not come back to this method.
void frmTariffe::reject()
{
    Esce();
}

void MostraTariffe(QWidget* genitore)
{
    frmTariffe finestra(genitore);
    EseguiDialogo(finestra);
}
