// Copying articles of any archive into an archive of the user: the archive shown when the copy
// begins is the target; the user browses any source (tariffs, analysis archives, internal
// prices of any work) while the copied list grows in the operation panel; O.K. appends them
// renumbered and saves the target.

#include "core/Grafica.h"
#include "core/finestre/ListaBreve.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchiviLavoro.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "prices/archivi/CopiaArticoli.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/ricerca/TestoPrezzi.h"
#include "prices/finestre/frmPrezzi.h"
#include "prices/finestre/VistaCodici.h"
#include "prices/ricerca/PrezziAltriLavori.h"
#include "core/finestre/Finestre.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// The copied list as the panel's grid shows it: hidden first column, code, unit and price,
// source archive.
class ModelloCopiati : public QAbstractTableModel {
public:
    // The list is held by reference, not copied, so the grid reads the window's own copiati_. Code
    // that changes that list must call Aggiorna afterwards, or the view keeps its old rows.
    ModelloCopiati(const ListaArticoliCopiati& lista, QObject* genitore)
        : QAbstractTableModel(genitore)
        , lista_(lista)
    {
    }
    int rowCount(const QModelIndex& genitore = QModelIndex()) const override
    {
        // A flat table: a valid parent is a cell, and cells have no children, so both counts are 0
        // there.
        return genitore.isValid() ? 0 : int(lista_.Righe().size());
    }
    int columnCount(const QModelIndex& genitore = QModelIndex()) const override { return genitore.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& indice, int ruolo) const override
    {
        // The list can shrink before the model is reset, as when Svuota runs ahead of
        // AggiornaCopiati. An index made for the longer list must then give an empty value, not
        // read past the end.
        if (ruolo != Qt::DisplayRole || indice.row() >= lista_.Righe().size())
            return {};
        const RigaCopiata& r = lista_.Righe().at(indice.row());
        switch (indice.column()) {
        case 1: return r.codice;
        case 2: return r.unitaPrezzo;
        case 3: return r.Sorgente();
        default: return QString();
        }
    }
    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo) const override
    {
        if (ruolo != Qt::DisplayRole || verso != Qt::Horizontal)
            return {};
        // One title for each column, in the order data() uses: the array must keep as many entries
        // as columnCount returns, since the section indexes it directly.
        static const char* const titoli[] = {"", "Codice", "U.M.¨Prezzo", "Archivio"};
        return QString::fromUtf8(titoli[sezione]);
    }
    // A full reset, whatever changed in the list. It also clears the view's selection, which is
    // why AggiornaCopiati selects the row again after calling it.
    void Aggiorna()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const ListaArticoliCopiati& lista_;
};

namespace {

const QString CaricaAnalisi = QStringLiteral("Carica ANALISI e INTERNI");
const QString CaricaTariffe = QStringLiteral("CARICA TARIFFE");
const QString GestioneAnalisi = QStringLiteral("Gestione Archivio Analisi");

// The block of article i of the pane's text: its header line and the text after it.
void ParteArticolo(const TestoPannello& testo, int i, QString& intestazione, QString& corpo)
{
    // The header runs up to the first line break and the body starts two characters after it. With
    // the article at 100, the break at 130 and the end at 200, the header is the 30 characters
    // from 100 and the body the 68 from 132.
    const QString& t = testo.Testo();
    const int inizio = testo.InizioIntestazione(i);
    const int fine = FineArticolo(t, inizio);
    int acapo = int(t.indexOf(Marcatori::Acapo, inizio));
    // A break found beyond the article's end belongs to a later article. The whole block is then
    // the header and the body stays empty.
    if (acapo < 0 || acapo > fine)
        acapo = fine;
    intestazione = t.mid(inizio, acapo - inizio);
    corpo = acapo + 2 <= fine ? t.mid(acapo + 2, fine - acapo - 2) : QString();
}

} // namespace

// Run once the button bar is complete: both picBarra, with its grid layout, and the cmdAnalisi
// button are looked up by name and used at once.
void frmPrezzi::CostruisceCopia()
{
    // The green command of the button bar, after those already there.
    auto* barra = findChild<QWidget*>(QStringLiteral("picBarra"));
    auto* griglia = qobject_cast<QGridLayout*>(barra->layout());
    cmdCopiaAltri_ =
        PulsanteDialogo(barra, QStringLiteral("cmdAggiunge(2)"), QStringLiteral("&COPIA Articoli da Altri"));
    cmdCopiaAltri_->setStyleSheet(QStringLiteral("QPushButton { background: %1; } QPushButton:disabled { color: %2; }")
                                      .arg(ColoreQB(10).name(), ColoreQB(8).name()));
    // With the Ignored policy the long caption does not impose its width on the grid's column.
    cmdCopiaAltri_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The next free cell of a bar filled row by row with five buttons each: with 7 already there,
    // 7 / 5 = 1 and 7 % 5 = 2, so second row, third column. A gap in the grid would make the count
    // point to the wrong cell.
    const int n = griglia->count();
    griglia->addWidget(cmdCopiaAltri_, n / 5, n % 5);
    connect(cmdCopiaAltri_, &QPushButton::clicked, this, &frmPrezzi::AvviaCopiatura);

    cmdAltri1_ = findChild<QPushButton*>(QStringLiteral("cmdAnalisi"));
    connect(cmdAltri1_, &QPushButton::clicked, this, &frmPrezzi::cmdAltri1_Click);
}

void frmPrezzi::CostruiscePannelloCopia()
{
    // Built when a copy first starts (or its list is first asked for): most openings never
    // copy. Its place is between the instructions and the panel's buttons, the last row.
    if (fraCopia_)
        return;
    ContenutoPannello();
    auto* v = qobject_cast<QVBoxLayout*>(pannelloOperazione_->layout());
    etichettaDestinazione_ = new QLabel(pannelloOperazione_);
    etichettaDestinazione_->setObjectName(QStringLiteral("lblDestinazione"));
    etichettaDestinazione_->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(ColoreQB(1).name()));
    etichettaDestinazione_->hide();
    // Inserting at count - 1 keeps the buttons' row last. With 3 items the label goes to index 2;
    // the group box, inserted later among 4, goes to index 3, between the label and the buttons.
    v->insertWidget(v->count() - 1, etichettaDestinazione_);

    auto* fra = new QGroupBox(QStringLiteral("Lista Articoli Copiati"), pannelloOperazione_);
    fraCopia_ = fra;
    fraCopia_->setObjectName(QStringLiteral("fraCopia"));
    auto* h = new QHBoxLayout(fraCopia_);
    auto* sinistra = new QVBoxLayout;
    auto* suggerimento = new QLabel(MessaggiCopia::Doppioclic, fraCopia_);
    suggerimento->setObjectName(QStringLiteral("lblDoppioClic"));
    suggerimento->setWordWrap(true);
    sinistra->addWidget(suggerimento);
    vistaCopiati_ = new QTableView(fraCopia_);
    vistaCopiati_->setObjectName(QStringLiteral("ListaArticoliCopiati"));
    // The model belongs to the window and is made once, with the panel. Later changes go through
    // AggiornaCopiati, which resets this same model.
    modelloCopiati_ = new ModelloCopiati(copiati_, this);
    vistaCopiati_->setModel(modelloCopiati_);
    vistaCopiati_->verticalHeader()->hide();
    vistaCopiati_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    vistaCopiati_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vistaCopiati_->setSelectionMode(QAbstractItemView::SingleSelection);
    vistaCopiati_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vistaCopiati_->setColumnHidden(0, true);
    vistaCopiati_->setColumnWidth(1, TwipsInPixel(1200));
    vistaCopiati_->setColumnWidth(2, TwipsInPixel(1400));
    vistaCopiati_->horizontalHeader()->setStretchLastSection(true);
    vistaCopiati_->setMinimumHeight(TwipsInPixel(1200));
    vistaCopiati_->setMaximumHeight(TwipsInPixel(2200));
    sinistra->addWidget(vistaCopiati_, 1);
    check2_ = new QCheckBox(MessaggiCopia::Origine, fraCopia_);
    check2_->setObjectName(QStringLiteral("Check2"));
    sinistra->addWidget(check2_);
    h->addLayout(sinistra, 1);
    auto* comandi = new QGridLayout;
    auto* copia = PulsanteDialogo(fraCopia_, QStringLiteral("cmdAggiunge(3)"), QStringLiteral("&C O P I A"));
    auto* tutti = PulsanteDialogo(fraCopia_, QStringLiteral("cmdAggiunge(4)"), QStringLiteral("Copia &TUTTI"));
    auto* su = PulsanteDialogo(fraCopia_, QStringLiteral("cmdSuGiu(2)"), QString());
    su->setIcon(IconaStile(this, QStyle::SP_ArrowUp));
    auto* giu = PulsanteDialogo(fraCopia_, QStringLiteral("cmdSuGiu(3)"), QString());
    giu->setIcon(IconaStile(this, QStyle::SP_ArrowDown));
    auto* elimina = PulsanteDialogo(fraCopia_, QStringLiteral("cmdElimina"), QStringLiteral("&Elimina"));
    auto* visualizza = PulsanteDialogo(fraCopia_, QStringLiteral("cmdVizualizza(0)"), QStringLiteral("&Visualizza"));
    comandi->addWidget(copia, 0, 0);
    comandi->addWidget(tutti, 0, 1);
    comandi->addWidget(su, 1, 0);
    comandi->addWidget(giu, 1, 1);
    comandi->addWidget(elimina, 2, 0);
    comandi->addWidget(visualizza, 2, 1);
    h->addLayout(comandi);
    fraCopia_->hide();
    v->insertWidget(v->count() - 1, fraCopia_);

    connect(copia, &QPushButton::clicked, this, [this] { CopiaArticoli(false); });
    connect(tutti, &QPushButton::clicked, this, [this] { CopiaArticoli(true); });
    connect(su, &QPushButton::clicked, this, [this] { SpostaCopiato(true); });
    connect(giu, &QPushButton::clicked, this, [this] { SpostaCopiato(false); });
    connect(elimina, &QPushButton::clicked, this, &frmPrezzi::EliminaCopiato);
    connect(visualizza, &QPushButton::clicked, this, &frmPrezzi::VisualizzaCopiati);
    // The click stores the row in copiati_, and it is this stored row, not the view's current
    // index, that the move, delete and Enter commands act on.
    connect(vistaCopiati_, &QTableView::clicked, this, [this](const QModelIndex& i) { copiati_.Seleziona(i.row()); });
    connect(vistaCopiati_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { ApreArticoloCopiato(i.row()); });
    // Enter opens the row's article as the double click does.
    for (const int tasto : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        // WidgetShortcut limits the key to the moment when the grid itself has the focus, so Enter
        // elsewhere in the window keeps its usual effect.
        auto* invio = new QShortcut(QKeySequence(tasto), vistaCopiati_, nullptr, nullptr, Qt::WidgetShortcut);
        connect(invio, &QShortcut::activated, this, [this] { ApreArticoloCopiato(copiati_.Selezionata()); });
    }
}

bool frmPrezzi::InCopiatura() const
{
    return copiatura_;
}

// The place is kept as row numbers, not names, so it holds only while the same kind of list is
// loaded. An article that is not found counts as row 0, and the group is 0 when the archive is no
// tariff.
frmPrezzi::PosizioneArchivio frmPrezzi::PosizioneAttuale() const
{
    PosizioneArchivio p;
    p.archivio = listaArchivi_->Row();
    p.gruppo = ETariffa() ? listaGruppi_->Row() : 0;
    p.codice = std::max(0, testo_.RigaDellIntestazione(RigCod));
    return p;
}

// The order matters: the archive's selection loads its groups and the group's selection loads its
// articles, so each step needs the one before. Rows outside the present lists are skipped, which
// leaves that level as the loading put it. ETariffa is asked after the archive has changed, so it
// answers for the restored one.
void frmPrezzi::RipristinaPosizione(const PosizioneArchivio& posizione)
{
    // Each selection loads what it selects, again when the grid already stands there.
    if (posizione.archivio >= 1 && posizione.archivio < listaArchivi_->Rows())
        SelezionaArchivio(posizione.archivio);
    if (ETariffa() && posizione.gruppo >= 1 && posizione.gruppo < listaGruppi_->Rows())
        SelezionaGruppo(posizione.gruppo);
    if (posizione.codice >= 0 && posizione.codice < testo_.Articoli()) {
        ArticoloCorrente = testo_.Codice(posizione.codice);
        MostraArticolo(posizione.codice, true);
    }
}

void frmPrezzi::AggiornaCopiati()
{
    // The list may be refreshed before any copy has started, so the panel is built here if it does
    // not exist yet.
    CostruiscePannelloCopia();
    modelloCopiati_->Aggiorna();
    vistaCopiati_->setColumnHidden(0, true);
    if (copiati_.Selezionata() >= 0) {
        vistaCopiati_->selectRow(copiati_.Selezionata());
        vistaCopiati_->scrollTo(modelloCopiati_->index(copiati_.Selezionata(), 1));
    }
}

void frmPrezzi::AvviaCopiatura()
{
    if (copiatura_)
        return;
    if (modo_ == QLatin1String("elenco")) {
        Avvisa(this, MessaggiCopia::NonConsentita);
        return;
    }
    // With no work open the folder is empty and the next test is skipped. With one open, its
    // Interni2 file is refused as a target, recognised by path because every internal-prices
    // archive has the same name in TariffaCorrente.
    const QString cartellaLavoro = PercorsoComputo().isEmpty() ? QString() : CartellaDelPercorso(PercorsoComputo());
    if (TariffaCorrente == Archivi::PrezziInterni && !cartellaLavoro.isEmpty()
        && NormalizzaPercorso(PercorsoTariffa)
            == NormalizzaPercorso(UnisciPercorso(cartellaLavoro, NomiArchiviLavoro::Interni2))) {
        Avvisa(this, MessaggiCopia::SecondoArchivio);
        return;
    }
    // Three kinds of target are accepted: an analysis archive, an archive whose name begins with
    // the Paragrafo sign, and the internal prices when the window has a slot of 1 or more. These
    // flags also choose the instructions and the target label below.
    const bool analisi = TariffaCorrente == Archivi::Analisi;
    const bool utente = TariffaCorrente.startsWith(Segno::Paragrafo);
    const bool interni = TariffaCorrente == Archivi::PrezziInterni && contesto_.slot >= 1;
    if (!analisi && !utente && !interni) {
        Avvisa(this, MessaggiCopia::ArchivioNonUtente());
        return;
    }
    if (SalCorrente > 0) {
        Avvisa(this,
               QStringLiteral("Poichè questa procedura consente di modificare gli incrementi alle Tartiffe, non "
                              "è possibile attivarla in fase di elaborazione di un S.A.L..\r\nIl SAL, infatti, è "
                              "un atto contabile che tiene conto solo di quanto stabilito in sede di Progetto o "
                              "in sede di Variante."));
        return;
    }
    // The button's caption is the state: "<<--- STRINGE" means the pane is widened, and the click
    // narrows it before the panel opens.
    if (cmdAllarga_->text() == QLatin1String("<<--- STRINGE"))
        cmdAllarga_Click();
    if (interni) {
        // The target is the open work's own archive, whatever work was browsed.
        const QString proprio = UnisciPercorso(cartellaLavoro, NomiArchiviLavoro::Interni);
        if (NormalizzaPercorso(PercorsoTariffa) != NormalizzaPercorso(proprio)
            && RigaArchivio(Archivi::PrezziInterni) > 0)
            SelezionaArchivio(RigaArchivio(Archivi::PrezziInterni));
    } else {
        // An answer of 2 abandons the start before any copy state is set; 7 goes on with the
        // file's own text.
        const int risposta = SalvaModifiche(-1);
        if (risposta == 2)
            return;
        // The row is read before CaricaFile replaces the text. If the file holds fewer articles
        // the last one is shown: row 8 of a file with 5 articles becomes row 4.
        if (risposta == 7) {
            // The unsaved changes are dropped: the target as its file holds it.
            const int riga = testo_.RigaDellIntestazione(RigCod);
            CaricaFile(PercorsoTariffa);
            if (testo_.Articoli() > 0)
                MostraArticolo(riga >= 0 && riga < testo_.Articoli() ? riga : testo_.Articoli() - 1, false);
        }
    }

    CostruiscePannelloCopia();
    // The target is recorded only now, after saving or dropping changes, so that path, text and
    // position agree. ChiudeCopiatura rebuilds the target from these fields, and nothing may alter
    // them while sources are browsed.
    copiatura_ = true;
    sorgentiAnalisi_ = analisi;
    ModoScambio = QString(Modo::Computo);
    tariffaDestinazione_ = TariffaCorrente;
    percorsoDestinazione_ = PercorsoTariffa;
    testoDestinazione_ = testo_.Testo();
    posizioneCopiatura_ = PosizioneAttuale();
    articoloDestinazione_ = testo_.Codice(posizioneCopiatura_.codice);
    posizioneAltra_ = PosizioneArchivio{};
    soloEsempio_ = testo_.Articoli() == 1 && ArticoloEsempio(testo_.Intestazione(0));
    // The numbering is worked out once from the target's codes, while testo_ still holds the
    // target. Later testo_ holds whichever source is shown, so it could not be computed at O.K.
    numerazione_ = NumerazioneDestinazione(testo_.Codici(), soloEsempio_);

    titoloPannello_->setText(MessaggiCopia::Titolo);
    ImpostaPannello(false);
    // Sources are chosen in this list during the copy, so it is enabled after ImpostaPannello has
    // set the panel's state, not before.
    listaArchivi_->setEnabled(true);
    istruzioni_->setText(MessaggiCopia::Istruzioni(utente, analisi));
    if (utente) {
        const QString radice = CartellaPrezzari() + QLatin1Char('/');
        const QString percorso = QDir::fromNativeSeparators(PercorsoTariffa);
        // The label shows the path below the price-list folder: with root "/p/" and target
        // "/p/x/y.rtf" the match is at 0, the root is 3 long and "x/y.rtf" remains. A target
        // outside that folder shows its archive name.
        const qsizetype p = percorso.indexOf(radice, 0, Qt::CaseInsensitive);
        etichettaDestinazione_->setText(p < 0 ? TariffaCorrente : percorso.mid(p + radice.size()));
    } else if (analisi) {
        etichettaDestinazione_->setText(QFileInfo(PercorsoTariffa).fileName());
    } else {
        etichettaDestinazione_->setText(QStringLiteral("\"Prezzi Interni\" del Lavoro Corrente"));
    }
    etichettaDestinazione_->show();
    // A height of 0 hides the new-price list, which CopiaArticoli refuses as a source.
    // ChiudeCopiatura gives the row its height back.
    if (contesto_.slot >= 1 && !analisi && RigaArchivio(Archivi::NpDaTariffe) == 1)
        listaArchivi_->SetRowHeight(1, 0);
    copiati_.Svuota();
    AggiornaCopiati();
    check2_->setChecked(true);
    fraCopia_->show();
    cmdAltri1_->setEnabled(true);
    // The button names the list it would load, so it is the opposite of the kind now shown.
    cmdAltri1_->setText(analisi ? CaricaTariffe : CaricaAnalisi);
    if (analisi)
        etichettaCapitolo_->setText(QString());
    // The panel takes the pane's lower part: the selected article stays in sight.
    QTimer::singleShot(0, pannello_, [testo = pannello_] { testo->ensureCursorVisible(); });
}

void frmPrezzi::CopiaArticoli(bool tutti)
{
    // The new-price list's lines are no archive articles.
    if (!copiatura_ || testo_.Articoli() == 0 || TariffaCorrente == Archivi::NpDaTariffe)
        return;
    RipristinaIntestazione();
    const int selezionata = std::max(0, testo_.RigaDellIntestazione(RigCod));
    // All analysis archives share one name in TariffaCorrente, so the file name is recorded for
    // them. ApreArticoloCopiato compares in the same way and must be kept in step with this.
    const QString sorgente = TariffaCorrente == Archivi::Analisi ? QFileInfo(PercorsoTariffa).fileName()
                                                                 : TariffaCorrente;
    // The increment as the pane shows it on a selected header, without touching the pane.
    double incremento = 1, fattore = 0;
    FattoreValuta(incremento, false, fattore);
    // The pane is hidden and the code list frozen while the articles are read. Both are put back
    // after the loop, so a return added in between would leave them that way.
    pannello_->setVisible(false);
    listaCodici_->setUpdatesEnabled(false);
    QString messaggio;
    const int da = tutti ? 0 : selezionata;
    const int a = tutti ? testo_.Articoli() - 1 : selezionata;
    for (int i = da; i <= a; ++i) {
        QString intestazione, corpo;
        ParteArticolo(testo_, i, intestazione, corpo);
        const QString incrementata =
            IntestazioneIncrementata(intestazione, incremento, TariffaCorrente, ValutaLavoro, DecimaliImporti);
        // Gives the extended text of the nearest article above i with the asked code, or an empty
        // string if there is none. With the same code at rows 1 and 3 and i = 5, row 3 is found
        // first. The search starts at i - 1, so an article never finds itself.
        const auto sopra = [this, i](const QString& codice) {
            for (int j = i - 1; j >= 0; --j) {
                if (TrimSpazi(testo_.Codice(j)) == codice) {
                    QString testa, resto;
                    ParteArticolo(testo_, j, testa, resto);
                    return LeggeBloccoArticolo(testa + Marcatori::Acapo + resto).testoEsteso;
                }
            }
            return QString();
        };
        RigaCopiata riga;
        // An empty incremented header means the original one is used. An article that cannot be
        // copied is left out and the loop goes on.
        if (CopiaArticolo(incrementata.isEmpty() ? intestazione : incrementata, corpo, sorgente, sopra, riga,
                          messaggio))
            copiati_.Aggiunge(riga);
    }
    AggiornaCopiati();
    MostraArticolo(selezionata, true);
    listaCodici_->setUpdatesEnabled(true);
    pannello_->setVisible(true);
    // The message is shown for a single copy only; in "Copia TUTTI" the articles left out pass
    // without a word, to spare a box for each one.
    if (!tutti && !messaggio.isEmpty())
        Avvisa(this, messaggio);
}

void frmPrezzi::SpostaCopiato(bool su)
{
    if (copiati_.Sposta(copiati_.Selezionata(), su))
        AggiornaCopiati();
}

void frmPrezzi::EliminaCopiato()
{
    if (copiati_.Vuota())
        return;
    if (!ChiedeConferma(this, MessaggiCopia::Elimina))
        return;
    copiati_.Elimina(copiati_.Selezionata());
    AggiornaCopiati();
}

void frmPrezzi::VisualizzaCopiati()
{
    CostruiscePannelloCopia();
    if (copiati_.Vuota()) {
        Avvisa(this, MessaggiCopia::NessunArticolo);
        return;
    }
    // Shown as the archive will be saved, in the archive's own colours.
    const QString blocchi = ComponeArticoliCopiati(
        copiati_, numerazione_, tariffaDestinazione_ == Archivi::PrezziInterni, check2_->isChecked());
    MostraTestoArchivio(ComponeArchivioRtf(DivideArchivio(blocchi).articoli), MessaggiCopia::Anteprima);
}

void frmPrezzi::ApreArticoloCopiato(int riga)
{
    if (riga < 0 || riga >= copiati_.Righe().size())
        return;
    const RigaCopiata& r = copiati_.Righe().at(riga);
    const QString sorgente = r.Sorgente();
    // While the source list shows the analysis archives only the archive shown is reached;
    // otherwise a tariff is located at the article, whatever group holds it.
    const bool mostrato = sorgente == TariffaCorrente
        || (TariffaCorrente == Archivi::Analisi && sorgente == QFileInfo(PercorsoTariffa).fileName());
    if (mostrato || !sorgentiAnalisi_)
        RiapreArticolo(sorgente, r.codice);
}

void frmPrezzi::ConcludeCopiatura()
{
    CostruiscePannelloCopia();
    if (copiati_.Vuota()) {
        ChiudeCopiatura();
        return;
    }
    // Yes appends and saves, No appends and leaves the text unsaved in the pane. Any other answer
    // returns here with the copy still open and its list intact.
    const QMessageBox::StandardButton risposta = ChiedeSiNoAnnulla(this, MessaggiCopia::Salvare);
    if (risposta != QMessageBox::Yes && risposta != QMessageBox::No)
        return;
    // The blocks and the first new code are composed before ChiudeCopiatura, which empties
    // copiati_. After that call testo_ is the target's text again, and only then can the blocks be
    // appended to it.
    const bool interni = tariffaDestinazione_ == Archivi::PrezziInterni;
    const QString blocchi = ComponeArticoliCopiati(copiati_, numerazione_, interni, check2_->isChecked());
    // The code after the last number in use: with valore at 12 it is the code for 13. Made current
    // before the text is loaded, it leads to the first copied article.
    const QString primo = numerazione_.Codice(numerazione_.valore + 1);
    ChiudeCopiatura();
    ArticoloCorrente = primo;
    CaricaTesto(TestoConArticoliCopiati(testo_.Testo(), blocchi, soloEsempio_));
    FormattaArchivio();
    if (risposta == QMessageBox::Yes)
        SalvaArchivio();
}

void frmPrezzi::ChiudeCopiatura()
{
    CostruiscePannelloCopia();
    if (!copiatura_)
        return;
    const bool analisi = tariffaDestinazione_ == Archivi::Analisi;
    // The source list back to the target's kind, at the position last used there.
    if (sorgentiAnalisi_ != analisi)
        MostraSorgentiAnalisi(analisi);
    // Lowered before the position is restored, so InCopiatura already answers false while the
    // target is loaded again.
    copiatura_ = false;
    RipristinaPosizione(posizioneCopiatura_);
    if (NormalizzaPercorso(PercorsoTariffa) != NormalizzaPercorso(percorsoDestinazione_)
        || TariffaCorrente != tariffaDestinazione_) {
        // The rows no longer lead there: the target by its own path.
        TariffaCorrente = tariffaDestinazione_;
        PercorsoTariffa = percorsoDestinazione_;
        ArticoloCorrente = articoloDestinazione_;
        CaricaArchivioCorrente();
    }
    if (testo_.Testo() != testoDestinazione_) {
        // Reloading read the file: the pane's copies not yet saved come back with it.
        ArticoloCorrente = articoloDestinazione_;
        CaricaTesto(testoDestinazione_);
        FormattaArchivio();
    }
    testoDestinazione_.clear();
    // The row alone may now hold another article, so the code decides: if it differs, the article
    // is searched by code and shown where it is found.
    if (testo_.Codice(posizioneCopiatura_.codice) != articoloDestinazione_) {
        const int riga = testo_.RigaDelCodice(articoloDestinazione_);
        if (riga >= 0)
            MostraArticolo(riga, true);
    }
    ArticoloCorrente = articoloDestinazione_;
    cmdAltri1_->setText(analisi ? QString() : GestioneAnalisi);
    cmdAltri1_->setEnabled(!analisi);
    fraCopia_->hide();
    etichettaDestinazione_->hide();
    copiati_.Svuota();
    AggiornaCopiati();
    posizioneCopiatura_ = posizioneAltra_ = PosizioneArchivio{};
    // Row 1 was hidden with height 0 for the copy; it takes the height of row 2, hence the need
    // for more than two rows.
    if (contesto_.slot >= 1 && listaArchivi_->Rows() > 2)
        listaArchivi_->SetRowHeight(1, listaArchivi_->RowHeight(2));
    ImpostaPannello(true);
}

void frmPrezzi::MostraSorgentiAnalisi(bool analisi)
{
    const bool destinazioneAnalisi = tariffaDestinazione_ == Archivi::Analisi;
    // Leaving the target's kind of list: where it stood is where the return lands.
    if (sorgentiAnalisi_ == destinazioneAnalisi)
        posizioneAltra_ = PosizioneAttuale();
    const PosizioneArchivio ritorno = posizioneAltra_;
    auto* tariffe = findChild<QPushButton*>(QStringLiteral("cmdTariffe"));
    sorgentiAnalisi_ = analisi;
    if (analisi) {
        if (tariffe)
            tariffe->setEnabled(false);
        // An analysis target's own folder; for the others the program's analysis archives.
        QString cartella = destinazioneAnalisi ? CartellaDelPercorso(percorsoDestinazione_) : QString();
        if (cartella.isEmpty()) {
            cartella = CartellaArchiviAnalisi();
            QDir().mkpath(cartella);
        }
        TariffaCorrente = Archivi::Analisi;
        PercorsoTariffa = cartella + QLatin1Char('/');
        ArticoloCorrente.clear();
        CaricaListaArchivi();
        cmdAltri1_->setText(CaricaTariffe);
        if (destinazioneAnalisi) {
            RipristinaPosizione(ritorno);
        } else if (listaArchivi_->Rows() > 1) {
            SelezionaArchivio(1);
        } else {
            // With no archive in the folder the path is emptied before loading, since the folder
            // alone names no file.
            PercorsoTariffa.clear();
            CaricaArchivioCorrente();
        }
        pannello_->setFocus();
        return;
    }
    if (tariffe)
        tariffe->setEnabled(true);
    cmdAltri1_->setText(CaricaAnalisi);
    TariffaCorrente.clear();
    ArticoloCorrente.clear();
    CaricaListaArchivi();
    if (contesto_.slot >= 1 && RigaArchivio(Archivi::NpDaTariffe) == 1)
        listaArchivi_->SetRowHeight(1, 0);
    if (destinazioneAnalisi) {
        // When the new-price list stands in row 1 it is hidden, so the first source to select is
        // row 2.
        const int prima = RigaArchivio(Archivi::NpDaTariffe) == 1 ? 2 : 1;
        if (listaArchivi_->Rows() > prima)
            SelezionaArchivio(prima);
    } else {
        RipristinaPosizione(ritorno);
    }
    listaArchivi_->setFocus();
}

void frmPrezzi::cmdAltri1_Click()
{
    // Outside a copy the button opens nothing: it only explains itself, and stays silent when an
    // analysis archive is shown.
    if (!copiatura_) {
        if (TariffaCorrente != Archivi::Analisi)
            Avvisa(this, MessaggiCopia::GestioneAnalisi);
        return;
    }
    // The folder is needed only on the way to the analyses; going back to the tariffs is not held
    // up by its absence.
    if (!sorgentiAnalisi_) {
        const QString perAnalisi = UnisciPercorso(CartellaPrezzari(), Archivi::PerAnalisi);
        if (TrovaPercorso(perAnalisi).isEmpty()) {
            Avvisa(this, MessaggiCopia::CartellaMancante(QDir::toNativeSeparators(perAnalisi + QLatin1Char('/'))));
            return;
        }
    }
    MostraSorgentiAnalisi(!sorgentiAnalisi_);
}

void frmPrezzi::SorgenteInterni(const QString& percorso)
{
    if (!copiatura_ || percorso.isEmpty())
        return;
    // Another work's internal prices carry the same archive name as the target's; only
    // PercorsoTariffa tells them apart. The three fields are set before the load, which works from
    // them.
    TariffaCorrente = Archivi::PrezziInterni;
    PercorsoTariffa = percorso;
    ArticoloCorrente.clear();
    CaricaArchivioCorrente();
    const QString cartella = QDir::toNativeSeparators(CartellaDelPercorso(percorso));
    if (QFileInfo(percorso).fileName().compare(NomiArchiviLavoro::Interni2, Qt::CaseInsensitive) == 0)
        didascalia_->setText(TestiInterni::IntestazioneInterni2(cartella));
    // The file chosen is no row of the archive list.
    const bool prima = caricamento_;
    // The flag is raised while the row is cleared and then given its earlier value rather than
    // plain false, so a load already under way keeps it raised.
    caricamento_ = true;
    listaArchivi_->SetRow(0);
    caricamento_ = prima;
}
