/*
 * Runs the price-list window: archives and groups on the left, the text of the loaded archive in
 * the centre with its codes, the list of the bill on the right. Apre takes the caller's context,
 * settles which archive to show and loads it; later choices arrive through SelezionaArchivio and
 * SelezionaGruppo. The current tariff, article and path are globals shared with the fetching
 * functions, so code that borrows them must put them back. caricamento_ silences list handlers
 * while the code moves a selection. testo_ and the pane hold the same headings and are changed
 * together.
 */
#include "prices/finestre/frmPrezzi.h"

#include "core/finestre/BarreAFasce.h"
#include "core/finestre/CorniciSemplici.h"
#include "core/finestre/DelegatoTestiSemplici.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/ListaBreve.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/PannelloTestoSemplice.h"
#include "core/finestre/PulsantiRicordati.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/RegistroFinestre.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioImportato.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/finestre/GriglieTariffa.h"
#include "prices/finestre/TelaioTariffa.h"
#include "prices/finestre/VistaCodici.h"
#include "prices/ricerca/ModelliPrezzi.h"
#include "prices/ricerca/PresentazioneArchivio.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/ricerca/TestoCercato.h"
#include "prices/finestre/frmAvvertenze.h"
#include "prices/finestre/frmIndice.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The fetches read each archive as it now is.
void ScordaArticoli()
{
    // Called with the SenzaCodice marker and with its results dropped, for its effect on later
    // fetches: SelezionaArchivio needs it before changing archive, and ListaNP after fetching from
    // several tariffs.
    QString u(Marcatori::SenzaCodice), p, c, e, r;
    Messaggi m;
    PrelevaArticolo(u, p, c, e, r, m);
}

} // namespace

frmPrezzi::frmPrezzi(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmPrezzi"));
    setWindowTitle(QStringLiteral("Prezzari"));
    // No context to tell whether the chapter's list and the search will be needed: all built now.
    CostruisceFinestra(true);
}

frmPrezzi::frmPrezzi(const ContestoPrezzi& contesto, QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmPrezzi"));
    setWindowTitle(QStringLiteral("Prezzari"));
    // The group expected from the context is read ahead, starting before the widgets are built;
    // when none is expected nothing is read, and Apre drops a reading left unused.
    if (const QString gruppo = GruppoPrevisto(contesto); !gruppo.isEmpty())
        anticipata_ = std::make_unique<LetturaPannello>(gruppo);
    CostruisceFinestra(false);
}

frmPrezzi::~frmPrezzi()
{
    // The lists' filter calls back into this window: gone before the window's parts are.
    delete filtroComandi_;
    // The code list reads the text, which goes before the list does.
    modelloCodici_->Imposta(QStringList());
}

// With tutta false, parts that a context may not need, such as the chapter's list, are left to the
// functions that build them on demand: Dispone, for one, calls ListaCapitolo before showing its
// column. Code using vistaLista_ must therefore allow for null.
void frmPrezzi::CostruisceFinestra(bool tutta)
{
    const ColonneTariffa colonne = CostruisceColonneTariffa(this);
    sinistra_ = colonne.sinistra;
    QVBoxLayout* vs = colonne.partiSinistra;
    auto* tariffe = PulsanteDialogo(sinistra_, QStringLiteral("cmdTariffe"), QStringLiteral("GESTIONE TARIFFE"));
    vs->addWidget(tariffe);
    connect(tariffe, &QPushButton::clicked, this, &frmPrezzi::GestioneTariffe);
    vs->addWidget(
        PulsanteDialogo(sinistra_, QStringLiteral("cmdAnalisi"), QStringLiteral("Gestione Archivio Analisi")));
    listaArchivi_ = new ListaBreve(1, 3, 1, 1, sinistra_);
    listaArchivi_->setObjectName(QStringLiteral("FGrid2"));
    // Row 0 is the grid's header, kept but given no height; the archives start at row 1, and the
    // searches and guards over this list count from there.
    listaArchivi_->SetRowHeight(0, 0);
    listaArchivi_->setFixedHeight(TwipsInPixel(2440));
    vs->addWidget(listaArchivi_);
    etichettaCapitolo_ = new QLabel(QStringLiteral("\nCapitolo Unico"), sinistra_);
    etichettaCapitolo_->setObjectName(QStringLiteral("lblCapitolo"));
    etichettaCapitolo_->setAlignment(Qt::AlignCenter);
    etichettaCapitolo_->setWordWrap(true);
    // A QLabel has no click signal: eventFilter catches the mouse release on this label and on the
    // next one.
    etichettaCapitolo_->installEventFilter(this);
    vs->addWidget(etichettaCapitolo_);
    clicCapitoli_ = new QLabel(QStringLiteral(" Clic QUI per la Lista dei Capitoli"), sinistra_);
    clicCapitoli_->setObjectName(QStringLiteral("lblClicCapitoli"));
    clicCapitoli_->setCursor(Qt::PointingHandCursor);
    clicCapitoli_->installEventFilter(this);
    clicCapitoli_->hide();
    vs->addWidget(clicCapitoli_);
    cmdAllarga_ = PulsanteDialogo(sinistra_, QStringLiteral("cmdAllarga"), QStringLiteral("ALLARGA --->>"));
    vs->addWidget(cmdAllarga_);
    listaGruppi_ = new ListaBreve(1, 3, 1, 0, sinistra_);
    listaGruppi_->setObjectName(QStringLiteral("FGrid1"));
    listaGruppi_->SetRowHeight(0, 0);
    vs->addWidget(listaGruppi_, 1);

    // Two rows, so the bar never asks for more than the centre's width on a small screen.
    auto* hb = new QGridLayout;
    const CentroTariffa colonnaCentro = CostruisceCentroTariffa(colonne.riga, hb);
    QWidget* centro = colonnaCentro.colonna;
    QWidget* barra = colonnaCentro.barra;
    cmdInserisce_ = PulsanteDialogo(barra, QStringLiteral("cmdInserisce(0)"), QStringLiteral("&Inserisce nel Computo"));
    cmdNP_ = PulsanteDialogo(barra, QStringLiteral("cmdNP"), QStringLiteral("Inserisce come NP"));
    cmdSalva_ = PulsanteDialogo(barra, QStringLiteral("cmdSalva"), QStringLiteral("&SALVA"));
    cmdEdita_ = PulsanteDialogo(barra, QStringLiteral("cmdEdita"), QStringLiteral("E&DITA"));
    auto* avvertenze = PulsanteDialogo(barra, QStringLiteral("cmdAvvertenze"), QStringLiteral("Avvertenze"));
    auto* dispone = PulsanteDialogo(barra, QStringLiteral("cmdDispone"), QStringLiteral("Dispone &Righi"));
    auto* cerca = PulsanteDialogo(barra, QStringLiteral("cmdCerca"), QStringLiteral("Cerca Testo"));
    auto* aiuto = PulsanteDialogo(barra, QStringLiteral("cmdAiuto"), QStringLiteral("?"));
    cmdEsce_ = PulsanteDialogo(barra, QStringLiteral("cmdEsce"), QStringLiteral("&ESCE"));
    cmdAltre_ = PulsanteDialogo(barra, QStringLiteral("cmdAltre"), QStringLiteral("&Altri Comandi"));
    auto* zoom = PulsanteDialogo(barra, QStringLiteral("cmdZoom"), QStringLiteral("Zoom"));
    // Editing the archives is not offered in this window yet.
    cmdSalva_->setEnabled(false);
    // "&Altri Comandi" under the widest caption, so no column grows for it.
    int n = 0;
    for (QPushButton* p :
         {cmdInserisce_, cmdNP_, cmdSalva_, cmdEdita_, cmdEsce_, avvertenze, dispone, cerca, aiuto, zoom, cmdAltre_}) {
        // The captions no longer impose a minimum width on their columns; Dispone shares the bar's
        // width by their size hints instead.
        p->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Five to a row: cmdEsce_ with n = 4 ends row 0, and cmdAltre_ with n = 10 goes to row 2,
        // column 0, in the column of cmdInserisce_.
        hb->addWidget(p, n / 5, n % 5);
        ++n;
    }
    connect(cmdAltre_, &QPushButton::clicked, this, &frmPrezzi::cmdAltre_Click);
    connect(zoom, &QPushButton::clicked, this, &frmPrezzi::Zoom);
    didascalia_ = new QLabel(centro);
    didascalia_->setObjectName(QStringLiteral("lblDidascalia"));
    colonnaCentro.parti->addWidget(didascalia_);
    QHBoxLayout* testo = RigaTestoTariffa(colonnaCentro.parti);
    // Its page of plain text is repainted at every opening and find: its glyphs drawn the short way.
    pannello_ = new PannelloTestoSemplice(centro);
    pannello_->setObjectName(QStringLiteral("rtbPrezzi"));
    pannello_->setReadOnly(true);
    pannello_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Mouse and paint events of a scrolling pane go to its viewport, so the filter must sit there.
    pannello_->viewport()->installEventFilter(this);
    PreparaSalvataggio();
    pannello_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pannello_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punto) { MenuComandi()->exec(pannello_->viewport()->mapToGlobal(punto)); });
    testo->addWidget(pannello_, 1);
    testo->addWidget(CostruisceSuGiu(centro));
    listaCodici_ = new VistaCodici(centro);
    listaCodici_->setDragEnabled(true);
    modelloCodici_ = new ModelloCodici(this);
    AggiungeCodiciTariffa(testo, listaCodici_, modelloCodici_);
    // The codes repainted after every find, their glyphs placed without shaping each row.
    listaCodici_->setItemDelegate(new DelegatoTestiSemplici(listaCodici_));
    // Tall bars repainted at every opening and find: painted in bands, not by the engine's
    // worker threads.
    BarreAFasce(pannello_);
    BarreAFasce(listaCodici_);
    CostruisceComandiEdita();
    CostruisceRicerca(centro, tutta);
    CostruiscePannello(centro);
    if (tutta)
        ContenutoPannello();

    // The right column; the chapter's list in it is built here only when asked (ListaCapitolo).
    destra_ = new QWidget(this);
    auto* vd = new QVBoxLayout(destra_);
    vd->setContentsMargins(0, 0, 0, 0);
    vd->setSpacing(2);
    modelloLista_ = new ModelloListaArticoli(lista_, this);
    if (tutta)
        ListaCapitolo();
    colonne.riga->addWidget(destra_);
    CostruisceCopia();
    // The whole bar is painted at every opening: its captions laid out once for all windows.
    PulsantiRicordati(this);
    // And the frames of its lists and pane, stroked as a path by the style.
    CorniciSemplici(this);

    // Polls the row every half second, so that moving with the arrow keys opens a group as a click
    // does. eventFilter starts it when the list gains the focus and stops it when the focus
    // leaves.
    timerGruppi_ = new QTimer(this);
    timerGruppi_->setInterval(500);
    connect(timerGruppi_, &QTimer::timeout, this, [this] {
        if (caricamento_ || ricercaInCorso_ || listaGruppi_->Row() == ultimaRigaGruppo_)
            return;
        const int riga = listaGruppi_->Row();
        // Recorded before the names are tested, so a row that is not opened is not examined again
        // at the next tick.
        ultimaRigaGruppo_ = riga;
        const QString nome = TrimSpazi(listaGruppi_->TextMatrix(riga, 0));
        // The notes and the group already loaded are not opened by the timer; a click on their row
        // still reaches SelezionaGruppo.
        if (nome == QLatin1String("0_Note") || nome == QFileInfo(PercorsoTariffa).fileName())
            return;
        SelezionaGruppo(riga);
    });
    listaGruppi_->installEventFilter(this);

    // Row() already follows the click, in the grid's own numbering (header row 0).
    connect(listaArchivi_, &ListaBreve::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) {
        if (b == Qt::LeftButton)
            SelezionaArchivio(listaArchivi_->Row());
    });
    connect(listaGruppi_, &ListaBreve::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) {
        if (b == Qt::LeftButton)
            SelezionaGruppo(listaGruppi_->Row());
    });
    // caricamento_ is on while SelezionaRigaVista moves the current row: without the test
    // MostraArticolo would be called again from its own selection.
    connect(listaCodici_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (!caricamento_ && i.isValid())
            MostraArticolo(i.row(), true);
    });
    connect(listaCodici_, &QAbstractItemView::doubleClicked, this, &frmPrezzi::ApreTariffaNP);
    connect(cmdInserisce_, &QPushButton::clicked, this, &frmPrezzi::cmdInserisce_Click);
    connect(cmdEsce_, &QPushButton::clicked, this, &frmPrezzi::cmdEsce_Click);
    connect(cmdAllarga_, &QPushButton::clicked, this, &frmPrezzi::cmdAllarga_Click);
    connect(cerca, &QPushButton::clicked, this, &frmPrezzi::ApreRicerca);
    CollegaDisponeRighi(dispone, pannello_);
    connect(cmdNP_, &QPushButton::clicked, this, &frmPrezzi::cmdNP_Click);
    connect(avvertenze, &QPushButton::clicked, this, &frmPrezzi::cmdAvvertenze_Click);
    connect(aiuto, &QPushButton::clicked, this, [this] {
        Avvisa(this,
               QStringLiteral("Premere il tasto \"F1\" per la Guida in Linea.\r\n\r\nFare clic con il Tasto "
                              "Destro del mouse o utilizzare il Tasto TAB per attivare gli oggetti presenti in "
                              "questa schermata: ciò rende possibile muoversi, al loro interno, anche con "
                              "FrecciaSu e FrecciaGiu.\r\nGli oggetti in questione sono:\r\n- Lista PREZZARI, in "
                              "alto a sinistra.\r\n- Lista RAGGRUPPAMENTI Prezzari, a sinistra.\r\n- Lista "
                              "CODICI, a destra.\r\nN.B.: L'oggetto attivo è evidenziato con il colore giallo."
                              "\r\n\r\nSe è attivo un computo è disponibile la procedura \"Gestione Prezzi "
                              "Interni\", seconda riga della Lista Prezzari, in alto a sinistra, per:\r\n- Aggiungere "
                              "e/o Modificare Articoli definiti dall'Utente non presenti nelle Tariffe Ufficiali.\r\n"
                              "- \"Navigare\" tra le Cartelle dei dischi selezionati presenti nel computer e "
                              "selezionare eventuali Lavori di Velmiran contrassegnati in giallo e con la sigla "
                              "\"_vlm\". Se nel lavoro selezionato è presente un Archivio di Prezzi interni, questo "
                              "può essere visualizzato utilizzando il Pulsante \"Interni\" che si renderà "
                              "disponibile all'occorrenza.\r\n\r\nUtilizzare il Tasto Destro del Mouse nella "
                              "Finestra Centrale per attivare i Menù del Pulsante \"Altri Comandi\"."));
    });
    CostruisceComandiLista();
}

void frmPrezzi::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    Dispone();
}

void frmPrezzi::Dispone()
{
    // Left column a fifth of the width (none for the lump-sum works), right column 0.15 W.
    const int w = width();
    // For a width of 1000 the left column gets 200 pixels and the right one 150 plus the
    // equivalent of 240 twips.
    const int l = contesto_.corpiDopera ? 0 : int(0.2 * w);
    const int r = int(0.15 * w) + TwipsInPixel(240);
    sinistra_->setVisible(l > 0);
    sinistra_->setFixedWidth(std::max(l, 1));
    // The right column belongs to a bill: slot 0 and the analyses hide it.
    const bool conLista = contesto_.slot > 0 && modo_ != Archivi::Analisi;
    if (conLista)
        ListaCapitolo();
    destra_->setVisible(conLista);
    destra_->setFixedWidth(r);
    if (vistaLista_)
        LarghezzeListaCapitolo();
    // The bar's columns share its width as their captions need it, so the longest caption
    // ("&Inserisce nel Computo") is whole on a small screen too.
    if (auto* griglia = qobject_cast<QGridLayout*>(findChild<QWidget*>(QStringLiteral("picBarra"))->layout())) {
        // The stretch of a column is its widest caption in pixels: hints of 150 and 90 in one
        // column give 150. Starting from 1 keeps an empty column from a stretch of zero.
        for (int c = 0; c < griglia->columnCount(); ++c) {
            int serve = 1;
            for (int riga = 0; riga < griglia->rowCount(); ++riga) {
                if (QLayoutItem* i = griglia->itemAtPosition(riga, c); i && i->widget())
                    serve = std::max(serve, i->widget()->sizeHint().width());
            }
            griglia->setColumnStretch(c, serve);
        }
    }
    // The analysis archives' list is one column as wide as the list.
    const bool analisi = modo_ == Archivi::Analisi;
    listaArchivi_->SetColWidth(1, analisi ? 0 : TwipsInPixel(700));
    listaArchivi_->SetColWidth(2, analisi ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent) + TwipsInPixel(50));
    // The first column takes what the other two leave, less 4 pixels, but at least 20; with l = 0,
    // for the lump-sum works, it is this floor that holds.
    listaArchivi_->SetColWidth(0, std::max(20, l - listaArchivi_->ColWidth(1) - listaArchivi_->ColWidth(2) - 4));
}

frmIndice* frmPrezzi::Selettore()
{
    // Built at first need and owned by this window. The hook turns a chapter entered in the tree
    // into a call of ScegliCapitolo.
    if (!selettore_) {
        selettore_ = new frmIndice(this);
        selettore_->CapitoloScelto = [this](const QString& percorso) { return ScegliCapitolo(percorso); };
    }
    return selettore_;
}

// Whatever is not empty and not one of the reserved archive names counts as a tariff. Names
// beginning with Segno::Paragrafo pass too, which is why the conditions for cmdNP_ test them
// apart.
bool frmPrezzi::ETariffa() const
{
    const QString& t = TariffaCorrente;
    return !(t == Archivi::Analisi || t == Archivi::NpDaTariffe || t == Archivi::PrezziInterni
             || t == Archivi::CorpiDopera || t.isEmpty());
}

// The order of the steps matters: the archive list is filled before the analysis path is taken
// from it, the archive is loaded before the lump-sum total is summed from its text, and the
// article is shown with its increment once the layout is settled.
void frmPrezzi::Apre(const ContestoPrezzi& contesto)
{
    contesto_ = contesto;
    modo_ = ModoScambio.isEmpty() ? QString(Modo::Computo) : ModoScambio;
    // On until the setup is done, so that selections made by the functions called from here are
    // not taken for the user's; those functions save and restore the flag rather than clear it.
    caricamento_ = true;
    PreparaElenco();
    // Kept from before the loading, as ImpostaValutaArchivio can overwrite ValutaLavoro with the
    // currency of the archive.
    valutaIniziale_ = ValutaLavoro;
    const bool conComputo = contesto_.slot >= 1;
    cmdInserisce_->setEnabled(conComputo && contesto_.modificabile);
    if (conComputo)
        ListaCapitolo();
    if (cmdAiutoLista_)
        cmdAiutoLista_->setVisible(conComputo);
    if (conComputo && modo_ != QLatin1String("elenco"))
        lista_.Carica(TabellaVociSlot(contesto_.slot), contesto_.capitolo, contesto_.scarto, contesto_.cella0Corrente);
    modelloLista_->Aggiorna();
    if (lista_.Selezionata() >= 0 && vistaLista_)
        vistaLista_->selectRow(lista_.Selezionata());
    DisponeRighiPannello(pannello_);
    ColoraPannello();
    if (contesto_.corpiDopera)
        TariffaCorrente = Archivi::CorpiDopera;
    // A tariff of the caller that is not installed: the bill's first tariff.
    if (ETariffa()
        && TrovaPercorso(UnisciPercorso(CartellaTariffa(TariffaCorrente), QStringLiteral("0_Indice"))).isEmpty()) {
        if (modo_ != QLatin1String("elenco"))
            Avvisa(this,
                   QStringLiteral("La tariffa \"") + TariffaCorrente
                       + QStringLiteral("\" cui appartiene l'articolo corrente non esiste. Sarà perciò "
                                        "visualizzata la tariffa di default, cioè la prima tra le disponibili "
                                        "nella lista in alto a sinistra dopo i \"Prezzi Interni\". \r\nPer "
                                        "caricare la tariffa mancante utilizzare la procedura \"Importa "
                                        "Tariffa\" da \"Gestione Tariffe\" del menù \"Procedure collegate\" "
                                        "della videata iniziale o del Foglio di Lavoro, oppure sostiturila con "
                                        "una esistente, se omogenea. Per la sostituzione fare clic sul "
                                        "pulsante \"Strumenti\" del Foglio di Lavoro."));
        // Emptying the name leads to the branch below that takes the first tariff; the article
        // goes too, since its code belongs to the missing one.
        TariffaCorrente.clear();
        ArticoloCorrente.clear();
    }
    if (TariffaCorrente.isEmpty())
        ArticoloCorrente.clear();
    CaricaListaArchivi();
    if (TariffaCorrente.isEmpty()) {
        // The path is emptied along with the change of tariff, so that PercorsoPrezzario is called
        // below to work out the new one.
        TariffaCorrente = TariffeLavoro.Valore(1, 1, std::max(0, contesto_.slot));
        PercorsoTariffa.clear();
    }
    Messaggi messaggi;
    if (TariffaCorrente == Archivi::Analisi) {
        // CaricaListaArchivi has just set cartellaAnalisi_ and listed the files by name from row
        // 1, so the first archive opens; an empty folder leaves the path empty.
        PercorsoTariffa = listaArchivi_->Rows() > 1 ? cartellaAnalisi_ + listaArchivi_->TextMatrix(1, 0) : QString();
        modo_ = Archivi::Analisi;
    } else if (PercorsoTariffa.isEmpty() || modo_ == QLatin1String("computo")) {
        PercorsoPrezzario(messaggi);
    }
    MostraMessaggi(this, messaggi);
    CaricaArchivioCorrente();
    if (contesto_.corpiDopera) {
        // The total is summed from the loaded text, so it cannot come before
        // CaricaArchivioCorrente.
        totaleCorpi_ = SommaCorpiDopera(testo_.Testo(), ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari);
        cmdNP_->setText(QStringLiteral("&Riferimento"));
        listaArchivi_->setEnabled(false);
    }
    // Inserting as NP needs a tariff whose name does not start with Segno::Paragrafo, a bill that
    // may be changed and SalCorrente at 0. The lump-sum works then override this, their button
    // having become "&Riferimento".
    cmdNP_->setEnabled(ETariffa() && !TariffaCorrente.startsWith(Segno::Paragrafo) && conComputo
                       && contesto_.modificabile && SalCorrente == 0 && modo_ != QLatin1String("elenco"));
    if (contesto_.corpiDopera)
        cmdNP_->setEnabled(true);
    caricamento_ = false;
    AdattaAreaLavoro();
    Dispone();
    // The article selected shows its incremented price, as at every activation.
    if (testo_.Articoli() > 0)
        MostraArticolo(std::max(0, testo_.RigaDellIntestazione(RigCod)), true);
    // Laid out at the pane's first, small width, the text asked for a horizontal bar that the
    // pane wrapped at its real width does not need: without it the pane is not laid out again
    // when the bar goes at the first paint.
    if (!isVisible() && pannello_->lineWrapMode() == QPlainTextEdit::WidgetWidth)
        pannello_->horizontalScrollBar()->setRange(0, 0);
    listaCodici_->setFocus();
    if (modo_ == Modo::Sostituisce)
        PreparaSostituzione();
    // A group read ahead that was not the one loaded.
    anticipata_.reset();
}

int frmPrezzi::RigaArchivio(const QString& nome) const
{
    for (int r = 1; r < listaArchivi_->Rows(); ++r) {
        if (TrimSpazi(listaArchivi_->TextMatrix(r, 0)) == nome)
            return r;
    }
    return -1;
}

// Case is ignored because the name comes from a path and may be spelt otherwise than in the index;
// RigaArchivio compares exactly instead.
int frmPrezzi::RigaGruppo(const QString& nomeFile) const
{
    for (int r = 1; r < listaGruppi_->Rows(); ++r) {
        if (TrimSpazi(listaGruppi_->TextMatrix(r, 0)).compare(nomeFile, Qt::CaseInsensitive) == 0)
            return r;
    }
    return -1;
}

void frmPrezzi::CaricaListaArchivi()
{
    // The previous value is put back instead of false: when Apre is the caller, the flag must stay
    // on after this function returns.
    const bool prima = caricamento_;
    caricamento_ = true;
    listaArchivi_->SetRows(1);
    listaArchivi_->SetRowHeight(0, 0);
    if (TariffaCorrente == Archivi::Analisi) {
        // The analysis archives of the folder, by name.
        cartellaAnalisi_ = PercorsoTariffa.endsWith(QLatin1Char('/'))
            ? PercorsoTariffa
            : CartellaDelPercorso(PercorsoTariffa) + QLatin1Char('/');
        PreparaListaAnalisi();
        const QStringList nomi = QDir(cartellaAnalisi_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QString& n : nomi)
            listaArchivi_->AddItem(n + QLatin1Char('\t'));
        Dispone();
        caricamento_ = prima;
        return;
    }
    const bool conComputo = contesto_.slot >= 1 && modo_ != QLatin1String("elenco");
    // With a bill the two fixed archives take rows 1 and 2 and the tariffs start at row 3, the
    // limit ListaNP tests. Without one, or in "elenco" mode, the tariffs start at row 1.
    if (conComputo) {
        listaArchivi_->AddItem(Archivi::NpDaTariffe + QLatin1Char('\t'));
        listaArchivi_->AddItem((contesto_.corpiDopera ? Archivi::CorpiDopera : Archivi::PrezziInterni)
                               + QLatin1Char('\t'));
    }
    if (!contesto_.corpiDopera) {
        const int slot = std::max(0, contesto_.slot);
        // Tariffs are numbered from 1 and unnamed places are passed over, so a row cannot be
        // turned into a tariff number by subtraction; RigaArchivio looks it up by name.
        for (int t = 1; t <= TariffeLavoro.NumeroTariffe(); ++t) {
            const QString nome = TariffeLavoro.Valore(1, t, slot);
            if (!nome.isEmpty())
                listaArchivi_->AddItem(nome + QLatin1Char('\t') + TariffeLavoro.Valore(2, t, slot));
        }
    }
    Dispone();
    caricamento_ = prima;
}

void frmPrezzi::ImpostaValutaArchivio()
{
    const QString& t = TariffaCorrente;
    if (t == Archivi::Analisi || t == Archivi::PrezziInterni || t == Archivi::CorpiDopera
        || t.startsWith(Segno::Paragrafo)) {
        ValutaLavoro = QStringLiteral("Euro");
        return;
    }
    const int slot = std::max(0, contesto_.slot);
    // The tariff is found by name within the bill's slot; one not found, or with no currency
    // written, leaves ValutaLavoro as it was.
    for (int i = 1; i <= TariffeLavoro.NumeroTariffe(); ++i) {
        if (TariffeLavoro.Valore(1, i, slot) == t && !TariffeLavoro.Valore(0, i, slot).isEmpty())
            ValutaLavoro = TariffeLavoro.Valore(0, i, slot);
    }
}

void frmPrezzi::CaricaTesto(const QString& testo)
{
    testo_.Imposta(testo);
    MostraTestoCaricato();
}

void frmPrezzi::CaricaTesto(TestoPannello&& testo)
{
    // A text already prepared is taken over by move; the caller must not rely on its own object
    // afterwards.
    testo_ = std::move(testo);
    MostraTestoCaricato();
}

void frmPrezzi::MostraTestoCaricato()
{
    // The place to open at is chosen in order: a valid posizioneAttesa_ wins over
    // ArticoloCorrente, and with neither, or when the code is not in this text, the first article
    // is used.
    int riga = ArticoloCorrente.isEmpty() ? 0 : testo_.RigaDelCodice(ArticoloCorrente);
    if (posizioneAttesa_ >= 0 && posizioneAttesa_ < testo_.Testo().size())
        riga = testo_.ArticoloAllaPosizione(posizioneAttesa_);
    if (riga < 0)
        riga = 0;
    const bool prima = caricamento_;
    caricamento_ = true;
    AvviaRiempimento(testo_.Articoli() > 0 ? riga : -1);
    modelloCodici_->ImpostaDalTesto(testo_);
    // Room for the longest code plus two characters: a longest code of 5 counts as 8, and 8 + 2
    // gives ten average character widths before the scroll bar and margin are added.
    const int lungo = std::max(8, testo_.CodicePiuLungo());
    const int larghezza = int(lungo + 2) * listaCodici_->fontMetrics().averageCharWidth();
    listaCodici_->setFixedWidth(larghezza + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + TwipsInPixel(90));
    caricamento_ = prima;
    // Forgotten before MostraArticolo: its first step restores the heading in RigCod, which
    // belonged to the text just replaced and must not be searched for in the new one.
    RigCod.clear();
    iCod = 0;
    if (testo_.Articoli() > 0)
        MostraArticolo(riga, false);
}

// Loads what TariffaCorrente and PercorsoTariffa name, so both must be settled beforehand. The
// text comes first, then the groups, the currency and the archive's row; the caption reads the row
// of the group list and therefore comes after them.
void frmPrezzi::CaricaArchivioCorrente()
{
    const bool prima = caricamento_;
    caricamento_ = true;
    PreparaArchivioMancante();
    // The NP list is composed text held in testoNP_, with no file behind it; SelezionaArchivio
    // fills it before coming here.
    if (TariffaCorrente == Archivi::NpDaTariffe)
        CaricaTesto(testoNP_);
    else
        CaricaFile(PercorsoTariffa);
    if (PercorsoTariffa.endsWith(QStringLiteral("0_Note"), Qt::CaseInsensitive)) {
        QPalette p = pannello_->palette();
        p.setColor(QPalette::Text, Qt::black);
        pannello_->setPalette(p);
    }
    CaricaGruppiTariffa();
    ImpostaValutaArchivio();
    const int riga = TariffaCorrente == Archivi::Analisi ? RigaArchivio(QFileInfo(PercorsoTariffa).fileName())
                                                         : RigaArchivio(TariffaCorrente);
    if (riga > 0) {
        listaArchivi_->SetRow(riga);
        listaArchivi_->SetCol(0);
    }
    caricamento_ = prima;
    AggiornaDidascalie();
    DopoCaricamentoArchivio();
}

void frmPrezzi::CaricaGruppiTariffa()
{
    const bool tariffa = ETariffa();
    listaGruppi_->setVisible(tariffa);
    cmdAllarga_->setVisible(tariffa);
    AlternaGruppiCartelle();
    // These archives show no groups or chapters; aCapitoli_ is cleared too, so that a click on the
    // label does not open the tree of the earlier tariff.
    if (!tariffa) {
        aCapitoli_ = false;
        clicCapitoli_->hide();
        etichettaCapitolo_->setText(TariffaCorrente == Archivi::CorpiDopera
                                        ? QString()
                                        : QStringLiteral("Sfoglia lista cartelle per PREZZI INTERNI di Altri Lavori"));
        return;
    }
    albero_ = AlberoCapitoli{};
    // This label is not shown: CaricaCapitoliTariffa writes the chapter into it, and the text is
    // read back below.
    QLabel casella;
    aCapitoli_ = CaricaCapitoliTariffa(&casella, albero_);
    if (aCapitoli_) {
        CapitoloTariffa = casella.text();
        // The selector receives the tree as soon as the tariff is loaded, so its rows match when
        // the label is clicked. The window itself is created here if this is its first use.
        Selettore()->CaricaCapitoli(TariffaCorrente, albero_);
        etichettaCapitolo_->setText(TitoloCapitoloTariffa(CapitoloTariffa));
        etichettaCapitolo_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        etichettaCapitolo_->setCursor(Qt::PointingHandCursor);
    } else {
        CapitoloTariffa.clear();
        etichettaCapitolo_->setText(QStringLiteral("\nCapitolo Unico"));
        etichettaCapitolo_->setAlignment(Qt::AlignCenter);
        etichettaCapitolo_->setCursor(Qt::ArrowCursor);
    }
    // Its colours set only when it first shows: a style sheet is dear to apply and most groups
    // have no chapters.
    if (aCapitoli_ && clicCapitoli_->styleSheet().isEmpty())
        clicCapitoli_->setStyleSheet(QStringLiteral("color: white; background: %1;").arg(ColoreQB(12).name()));
    clicCapitoli_->setVisible(aCapitoli_);
    Messaggi messaggi;
    const QString indice = PercorsoIndiceTariffa(TariffaCorrente, 0, messaggi);
    ControlliIndice c;
    c.griglia = listaGruppi_;
    larghezzaGruppi_ = indice.isEmpty() ? 0 : CaricaIndiceTariffa(indice, QStringLiteral("prezzi"), c, messaggi);
    listaGruppi_->SetRowHeight(0, 0);
    MostraMessaggi(this, messaggi);
    const int riga = RigaGruppo(QFileInfo(PercorsoTariffa).fileName());
    // A group missing from the index falls back to row 1; both row members take the value, so that
    // the timer does not see a move.
    rigaGruppoCaricato_ = riga > 0 ? riga : 1;
    ultimaRigaGruppo_ = rigaGruppoCaricato_;
    const bool prima = caricamento_;
    caricamento_ = true;
    if (listaGruppi_->Rows() > rigaGruppoCaricato_) {
        listaGruppi_->SetRow(rigaGruppoCaricato_);
        listaGruppi_->SetCol(2);
    }
    caricamento_ = prima;
    cmdAllarga_->setText(larghezzaGruppi_ > listaArchivi_->width() ? QStringLiteral("ALLARGA --->>")
                                                                   : QStringLiteral("<<<<<   >>>>>"));
}

void frmPrezzi::AggiornaDidascalie()
{
    const QString& t = TariffaCorrente;
    QString testo;
    if (t == Archivi::CorpiDopera)
        testo = QStringLiteral("Lista dei Corpi d'opera come letti nel \"Computo di Riferimento\" : ")
            + ComputiRiferimento(std::max(0, contesto_.slot), 1);
    else if (t == Archivi::NpDaTariffe)
        testo = QStringLiteral("Lista degli Aricoli di Tariffe inseriti nel computo come NP");
    else if (t == Archivi::PrezziInterni)
        testo = QStringLiteral("Prezzi Interni del Lavoro Corrente: <") + CartellaDelPercorso(PercorsoTariffa)
            + QStringLiteral(">");
    else if (t == Archivi::Analisi)
        testo = QStringLiteral(" Lista delle analisi contenute nell'archivio <") + QFileInfo(PercorsoTariffa).fileName()
            + QStringLiteral(">");
    else {
        // Relies on the group row having been set already; on the header row the description is
        // left out.
        const int r = listaGruppi_->Row();
        testo = t + QStringLiteral(" : ") + QFileInfo(PercorsoTariffa).fileName() + QStringLiteral("  ")
            + (r > 0 ? listaGruppi_->TextMatrix(r, 2) : QString());
    }
    didascalia_->setText(testo);
    AggiornaComandiEdita();
}

void frmPrezzi::SelezionaArchivio(int riga)
{
    if (riga < 1 || riga >= listaArchivi_->Rows() || caricamento_ || !listaArchivi_->isEnabled())
        return;
    const QString nome = TrimSpazi(listaArchivi_->TextMatrix(riga, 0));
    // Kept for the case of an empty NP list, where the old archive must stay current.
    const QString tariffaPrima = TariffaCorrente;
    const QString articoloPrima = ArticoloCorrente;
    // Asked before any shared value changes, so that a cancel, answered with 2, has just the row
    // of the list to put back.
    if (SalvaModifiche(0) == 2) {
        // Cancel: the archive shown stays, and its row.
        const bool prima = caricamento_;
        caricamento_ = true;
        listaArchivi_->SetRow(std::max(1,
                                       TariffaCorrente == Archivi::Analisi
                                           ? RigaArchivio(QFileInfo(PercorsoTariffa).fileName())
                                           : RigaArchivio(TariffaCorrente)));
        caricamento_ = prima;
        return;
    }
    Messaggi messaggi;
    ScordaArticoli();
    // Among the analyses TariffaCorrente stays the same and a row stands for a file of the folder,
    // so just the path changes and cmdNP_ is left as it was.
    if (TariffaCorrente == Archivi::Analisi) {
        PercorsoTariffa = cartellaAnalisi_ + nome;
        CaricaArchivioCorrente();
        return;
    }
    TariffaCorrente = nome;
    ArticoloCorrente.clear();
    if (nome == Archivi::NpDaTariffe) {
        // Composed on first need and reused at later selections while it has text.
        if (testoNP_.isEmpty())
            testoNP_ = ListaNP();
        // PercorsoTariffa is still that of the old archive, ListaNP having restored it, so putting
        // back the name and the article is enough.
        if (testoNP_.isEmpty()) {
            // Nothing to show: the archive shown before stays.
            TariffaCorrente = tariffaPrima;
            ArticoloCorrente = articoloPrima;
            const bool prima = caricamento_;
            caricamento_ = true;
            listaArchivi_->SetRow(std::max(0, RigaArchivio(TariffaCorrente)));
            caricamento_ = prima;
            Avvisa(this,
                   QStringLiteral(
                       "Il lavoro corrente non contiene Nuovi Prezzi collegati a tariffe.\r\nPer inserire NP da "
                       "Tariffe procedere come di seguito:\r\n- Selezionare la Tariffa;\r\n- Selezionare il prezzo "
                       "desiderato e inserirlo;\r\n- Ritornare in Computo e attivare la procedura \"Gestione "
                       "Prezzi e Incidenze\";\r\nSi aprirà una finestra di dialogo dove sarà possibile modficare il "
                       "prezzo e assegnare un numero nella casella di testo NP."));
            return;
        }
        PercorsoTariffa.clear();
    } else {
        ImpostaValutaArchivio();
        PercorsoPrezzario(messaggi);
    }
    MostraMessaggi(this, messaggi);
    CaricaArchivioCorrente();
    cmdNP_->setEnabled(ETariffa() && !nome.startsWith(Segno::Paragrafo) && contesto_.slot >= 1 && contesto_.modificabile
                       && SalCorrente == 0);
}

// Builds the text by lending the global tariff, article and path to the fetches, then puts back
// the values taken on entry. The two lambdas are the sources ComponeListaNP draws on: the
// article's data and its adopted price.
QString frmPrezzi::ListaNP()
{
    const QString tariffa = TariffaCorrente, articolo = ArticoloCorrente, percorso = PercorsoTariffa;
    const auto preleva = [this](const QString& t, const QString& codice, ArticoloTariffaNP& a) {
        // Rows 1 and 2 are the fixed archives and -1 is a tariff not in the list; both cases are
        // refused before the shared values are touched.
        if (RigaArchivio(t) < 3)
            return false;
        TariffaCorrente = t;
        ArticoloCorrente = codice;
        QString contratto, ridotto;
        Messaggi messaggi;
        PrelevaArticolo(a.unita, a.prezzo, contratto, a.testo, ridotto, messaggi);
        return true;
    };
    const auto adottato = [](const QString& t, const QString& listino, const QString& pu, const QString&) {
        // A price written in pu wins: "12.50" is used whatever the list price says. When pu is
        // blank the list price goes through AdeguaPrezzoTariffa, with TariffaCorrente set first to
        // the tariff the price comes from.
        if (!TrimSpazi(pu).isEmpty())
            return ValNumero(pu);
        TariffaCorrente = t;
        QString prezzo = listino;
        AdeguaPrezzoTariffa(prezzo, -1);
        return ValNumero(prezzo);
    };
    const QString testo = ComponeListaNP(ListaCorretti(std::max(0, contesto_.slot)), preleva, adottato);
    TariffaCorrente = tariffa;
    ArticoloCorrente = articolo;
    PercorsoTariffa = percorso;
    ScordaArticoli();
    return testo;
}

void frmPrezzi::SelezionaGruppo(int riga)
{
    if (TariffaCorrente == Archivi::CorpiDopera || riga < 1 || riga >= listaGruppi_->Rows())
        return;
    // A heading is recognised by a name that does not end in a digit: if row 4 holds "Scavi" and
    // row 5 "A01", choosing row 4 opens A01. "0_Note" is excepted, and the step is of one row.
    QString nome = TrimSpazi(listaGruppi_->TextMatrix(riga, 0));
    // A heading row opens the group of the next row.
    if (nome != QLatin1String("0_Note") && !nome.isEmpty() && !nome.back().isDigit()
        && riga + 1 < listaGruppi_->Rows()) {
        ++riga;
        nome = TrimSpazi(listaGruppi_->TextMatrix(riga, 0));
    }
    // With no current article the new group opens at its first one, unless MostraTestoCaricato
    // finds a position awaited.
    ArticoloCorrente.clear();
    Messaggi messaggi;
    // The argument -1 asks for the folder, where CaricaGruppiTariffa passes 0 for the index file;
    // an empty answer leaves the loaded group in place.
    const QString cartella = PercorsoIndiceTariffa(TariffaCorrente, -1, messaggi);
    MostraMessaggi(this, messaggi);
    if (cartella.isEmpty())
        return;
    const bool prima = caricamento_;
    caricamento_ = true;
    // Flex rows: the header is row 0 (the table's own rows start one lower).
    listaGruppi_->SetRow(riga);
    listaGruppi_->SetCol(2);
    caricamento_ = prima;
    PercorsoTariffa = PercorsoGruppo(cartella, nome);
    rigaGruppoCaricato_ = riga;
    // Keeps the timer from taking this change of row for a new move.
    ultimaRigaGruppo_ = riga;
    CaricaFile(PercorsoTariffa);
    AggiornaDidascalie();
}

// Undoes the longer heading MostraArticolo wrote, in the pane and in testo_ alike. RigCod is the
// heading as it now stands; without the price marker, or when its plain form is the same, there is
// nothing to undo.
void frmPrezzi::RipristinaIntestazione()
{
    if (!RigCod.contains(Marcatori::Prezzo))
        return;
    const QString semplice = IntestazioneSemplice(RigCod);
    if (semplice == RigCod)
        return;
    // Looked up while RigCod still holds the long form, the one testo_ contains.
    const int riga = testo_.RigaDellIntestazione(RigCod);
    RigCod = semplice;
    if (riga < 0)
        return;
    // Two conversions are needed: InVista turns a place in the text into one in the view, and
    // NelPannello turns that into a place in the pane's document. Start and length are taken
    // before the heading is replaced, since its length changes.
    const int inizio = testo_.InVista(testo_.InizioIntestazione(riga));
    const int lunghezza = int(testo_.Intestazione(riga).size());
    // The pane may hold just a part of the text, so the stretch with the heading is asked for
    // before NelPannello is applied to it.
    AssicuraVista(inizio, inizio + lunghezza + 1);
    testo_.SostituisceIntestazione(riga, semplice);
    QTextCursor c(pannello_->document());
    c.setPosition(NelPannello(inizio));
    c.setPosition(NelPannello(inizio + lunghezza), QTextCursor::KeepAnchor);
    c.insertText(semplice);
}

void frmPrezzi::SelezionaRigaVista(int riga)
{
    const bool prima = caricamento_;
    caricamento_ = true;
    listaCodici_->setCurrentIndex(modelloCodici_->index(riga));
    listaCodici_->scrollTo(modelloCodici_->index(riga));
    caricamento_ = prima;
}

void frmPrezzi::MostraArticolo(int riga, bool incrementato)
{
    // Runs even when riga is out of range, so the heading shown before loses its increment in any
    // case.
    RipristinaIntestazione();
    if (riga < 0 || riga >= testo_.Articoli())
        return;
    // Read after the restoring, because a shortened heading moves what follows it: if article 3
    // loses 10 characters, article 7 starts 10 earlier.
    iCod = testo_.InizioIntestazione(riga);
    RigCod = testo_.Intestazione(riga);
    AssicuraVista(testo_.InVista(iCod), testo_.InVista(iCod) + int(RigCod.size()) + 1);
    if (incrementato) {
        double incremento = 1, fattore = 0;
        FattoreValuta(incremento, false, fattore);
        const QString lunga =
            IntestazioneIncrementata(RigCod, incremento, TariffaCorrente, ValutaLavoro, DecimaliImporti);
        // An empty result means there is no longer heading to show; the plain one stays and is
        // selected below.
        if (!lunga.isEmpty()) {
            const int inizio = testo_.InVista(iCod);
            QTextCursor c(pannello_->document());
            c.setPosition(NelPannello(inizio));
            c.setPosition(NelPannello(inizio + int(RigCod.size())), QTextCursor::KeepAnchor);
            c.insertText(lunga);
            // testo_ takes the same heading as the pane, so that the positions after it agree and
            // RipristinaIntestazione can later find the row by RigCod.
            testo_.SostituisceIntestazione(riga, lunga);
            RigCod = lunga;
        }
    }
    SelezionaRigaVista(riga);
    // iCod still holds, since what was replaced is the heading that starts there; the end comes
    // from the new length of RigCod.
    const int inizio = testo_.InVista(iCod);
    QTextCursor c(pannello_->document());
    c.setPosition(NelPannello(inizio));
    c.setPosition(NelPannello(inizio + int(RigCod.size())), QTextCursor::KeepAnchor);
    pannello_->setTextCursor(c);
    pannello_->centerCursor();
}

void frmPrezzi::SelezionaCodice(int riga)
{
    MostraArticolo(riga, true);
}

void frmPrezzi::DopoUP(int posizioneVista)
{
    RipristinaIntestazione();
    const int riga = testo_.ArticoloAllaPosizione(testo_.DaVista(posizioneVista));
    // A place that belongs to no article leaves ArticoloCorrente alone; otherwise the article
    // clicked becomes the current one for the functions that share that value.
    if (riga < 0)
        return;
    ArticoloCorrente = testo_.Codice(riga);
    MostraArticolo(riga, true);
}

bool frmPrezzi::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (!pannello_ || !timerGruppi_ || !listaGruppi_) // still being built
        return QDialog::eventFilter(oggetto, evento);
    if (oggetto == pannello_->viewport() && evento->type() == QEvent::Paint)
        riempimentoDopoDisegno_ = false;
    if (oggetto == pannello_->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(evento);
        if (m->button() == Qt::LeftButton) {
            // A view position: the text above the pane's window may come in before DopoUP.
            const int posizione = DalPannello(pannello_->cursorForPosition(m->position().toPoint()).position());
            // Deferred until the pane has finished with the release itself, which it would
            // otherwise handle after the cursor and the heading had been changed.
            QTimer::singleShot(0, this, [this, posizione] { DopoUP(posizione); });
        }
    } else if ((oggetto == etichettaCapitolo_ || oggetto == clicCapitoli_)
               && evento->type() == QEvent::MouseButtonRelease) {
        if (aCapitoli_)
            ApreSelettoreCapitoli();
    } else if (oggetto == listaGruppi_) {
        if (evento->type() == QEvent::FocusIn)
            timerGruppi_->start();
        else if (evento->type() == QEvent::FocusOut)
            timerGruppi_->stop();
    } else if ((vistaLista_ && oggetto == vistaLista_->viewport())
               || (vistaElenco_ && oggetto == vistaElenco_->viewport())) {
        // The document's list takes a dropped code first; the chapter's list where it falls.
        if (evento->type() == QEvent::DragEnter || evento->type() == QEvent::DragMove) {
            auto* d = static_cast<QDropEvent*>(evento);
            if (d->mimeData()->hasFormat(QString::fromLatin1(TipoCodiceTrascinato))) {
                const int riga = vistaLista_->rowAt(int(d->position().y()));
                if (riga >= 0 && oggetto == vistaLista_->viewport())
                    lista_.Seleziona(riga);
                // The event is not passed on to the view, whose own handling could refuse the
                // format of the code.
                d->acceptProposedAction();
                return true;
            }
        } else if (evento->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(evento);
            // A bill that cannot be changed has cmdInserisce_ disabled, and a drop on it then
            // inserts nothing. The insertion goes through the same command as the button.
            if (d->mimeData()->hasFormat(QString::fromLatin1(TipoCodiceTrascinato)) && cmdInserisce_->isEnabled()) {
                d->acceptProposedAction();
                cmdInserisce_Click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void MostraPrezzi(QWidget* genitore)
{
    // Apre reads this shared value and other commands may set it; it is put back after the dialog
    // closes, so the caller finds its own mode again.
    const QString modo = ModoScambio;
    if (modo == Modo::Importa) {
        // The internal prices just imported, formatted and saved without showing the window.
        Messaggi messaggi;
        FormattaArchivioImportato(PercorsoTariffa, messaggi);
        MostraMessaggi(genitore, messaggi);
        return;
    }
    ContestoPrezzi contesto;
    // The analyses open without a bill: slot 0 makes Apre disable the insertion and Dispone hide
    // the right column.
    contesto.slot = TariffaCorrente == Archivi::Analisi ? 0 : SlotCorrente;
    frmPrezzi finestra(contesto, genitore);
    finestra.Apre(contesto);
    EseguiDialogo(finestra);
    ModoScambio = modo;
}

namespace {
// Shown as the tariff browsing opens it: the first installed tariff, no bill.
[[maybe_unused]] const bool registrata_frmPrezzi = RegistraFinestra(QStringLiteral("frmPrezzi"), []() -> QWidget* {
    // The shared values are set first because Apre starts from them; the empty path makes it work
    // out the one of this tariff.
    TariffaCorrente = TariffeLavoro.Valore(1, 1, 0);
    ArticoloCorrente.clear();
    PercorsoTariffa.clear();
    auto* f = new frmPrezzi(ContestoPrezzi{});
    f->Apre(ContestoPrezzi{});
    return f;
});
} // namespace
