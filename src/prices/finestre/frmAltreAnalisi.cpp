/*
 * Runs one dialog in two modes: a short list that hands the double-clicked article to a callback,
 * and a picker that copies an analysis out of an existing archive. In the picker a source row, a
 * group or a folder decides PercorsoTariffa, CaricaArchivioSorgente reads that file into testo_,
 * the pane and the code list, and MostraArticolo records the chosen article's heading in RigCod.
 * cmdInserisce_Click then looks up the analysis by that heading and closes the dialog. While
 * caricamento_ is set, the grid and code list handlers ignore changes made by the code itself.
 */
#include "prices/finestre/frmAltreAnalisi.h"

#include "core/finestre/Finestre.h"
#include "core/Cartelle.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "mainwindow/finestre/GrigliaCartelle.h"
#include "prices/finestre/CartelleInterni.h"
#include "prices/finestre/TelaioTariffa.h"
#include "prices/ricerca/ModelliPrezzi.h"
#include "prices/ricerca/PrezziAltriLavori.h"
#include "prices/archivi/ArchiviLavoro.h"
#include "prices/ricerca/RicercaPrezzi.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Serves as the first source's row text and as the label over the left column; choosing that
// source also puts it in TariffaCorrente.
const QString NomeInterni = QStringLiteral("Prezzi Interni");

} // namespace

// The mode is fixed here and only that mode's widgets are built, so code that touches the picker's
// widgets must not run in list mode; Dispone checks modo_ for this reason.
frmAltreAnalisi::frmAltreAnalisi(Modo modo, QWidget* genitore)
    : QDialog(genitore)
    , modo_(modo)
{
    setObjectName(QStringLiteral("frmAltreAnalisi"));
    if (modo_ == Modo::Ridotti)
        CostruisceLista();
    else
        CostruisceSelettore();
}

frmAltreAnalisi::~frmAltreAnalisi() = default;

// ---- List mode.

void frmAltreAnalisi::CostruisceLista()
{
    setWindowTitle(QStringLiteral("Lista degli Articoli con Testi in Formato Ridotto"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("picBarra"));
    auto* hb = new QHBoxLayout(barra);
    hb->setContentsMargins(0, 0, 0, 0);
    suggerimento_ =
        new QLabel(QStringLiteral("Fare DoppioClick su uno degli Articoli in lista per selezionarlo."), barra);
    suggerimento_->setObjectName(QStringLiteral("lbSuggerimento"));
    hb->addWidget(suggerimento_, 1);
    auto* esce = PulsanteDialogo(barra, QStringLiteral("cmdExit"), QStringLiteral("E S C E"));
    hb->addWidget(esce);
    connect(esce, &QPushButton::clicked, this, &QDialog::reject);
    v->addWidget(barra);
    lista_ = new GrigliaFlex(0, 4, 0, 0, this);
    lista_->setObjectName(QStringLiteral("FGrid3"));
    QPalette p = lista_->palette();
    p.setColor(QPalette::Base, ColoreQB(14));
    lista_->setPalette(p);
    lista_->horizontalHeader()->setStretchLastSection(true);
    // The table counts rows from below the fixed ones, while SceltaRiga counts the fixed ones too:
    // with a caption row, a double click on the first article arrives as 0 and is passed on as 1.
    connect(lista_, &QTableWidget::cellDoubleClicked, this,
            [this](int riga, int) { SceltaRiga(riga + lista_->FixedRows()); });
    v->addWidget(lista_, 1);
}

// Fills the list with redrawing off until the last width is set. With incidenze, row 0 becomes a
// fixed caption row and the articles start at row 1, so three articles make four rows; without it
// they start at row 0.
void frmAltreAnalisi::ImpostaLista(const QList<RigaRidotti>& righe, bool incidenze)
{
    lista_->SetRedraw(false);
    lista_->SetFixedRows(incidenze ? 1 : 0);
    lista_->SetRows(int(righe.size()) + (incidenze ? 1 : 0));
    if (incidenze) {
        lista_->SetTextMatrix(0, 1, QStringLiteral("Articolo"));
        lista_->SetTextMatrix(0, 2, QStringLiteral("Mano d'Opera %"));
        lista_->SetTextMatrix(0, 3, QStringLiteral("Sicurezza %"));
    }
    int r = lista_->FixedRows();
    for (const RigaRidotti& riga : righe) {
        lista_->SetTextMatrix(r, 0, riga.chiave);
        lista_->SetTextMatrix(r, 1, riga.codice);
        lista_->SetTextMatrix(r, 2, riga.valore);
        lista_->SetTextMatrix(r, 3, riga.sicurezza);
        ++r;
    }
    // The key column has no width but keeps its text: SceltaRiga reads the article's key back from
    // it.
    lista_->SetColWidth(0, 0);
    lista_->SetColWidth(1, TwipsInPixel(1300));
    // An incidence column is never narrower than its caption.
    const int margine = TwipsInPixel(120);
    lista_->SetColWidth(2,
                        incidenze
                            ? std::max(TwipsInPixel(1300), lista_->LarghezzaTesto(lista_->TextMatrix(0, 2)) + margine)
                            : TwipsInPixel(20000));
    lista_->SetColWidth(
        3, std::max(TwipsInPixel(1000), incidenze ? lista_->LarghezzaTesto(lista_->TextMatrix(0, 3)) + margine : 0));
    lista_->SetRedraw(true);
}

// Turns a grid row into the article it stands for, ignoring the caption row and rows out of range.
// The last five characters of the key are cut before the callback gets it, so a 12-character key
// is passed as its first 7; a key of five characters or fewer has nothing left and is ignored.
void frmAltreAnalisi::SceltaRiga(int riga)
{
    if (riga < lista_->FixedRows() || riga >= lista_->Rows())
        return;
    const QString chiave = lista_->TextMatrix(riga, 0);
    if (chiave.size() <= 5)
        return;
    // A callback that returns false keeps the list open for another choice; with no callback set
    // the dialog simply closes as accepted.
    if (!SceltaArticolo || SceltaArticolo(chiave.left(chiave.size() - 5)))
        accept();
}

// ---- Picker mode.

void frmAltreAnalisi::CostruisceSelettore()
{
    setWindowTitle(QStringLiteral("Copia da Analisi Esistenti"));
    const ColonneTariffa colonne = CostruisceColonneTariffa(this);
    sinistra_ = colonne.sinistra;
    QVBoxLayout* vs = colonne.partiSinistra;
    lbUtente_ = new QLabel(NomeInterni, sinistra_);
    lbUtente_->setObjectName(QStringLiteral("lbUtente"));
    lbUtente_->setAlignment(Qt::AlignCenter);
    vs->addWidget(lbUtente_);
    sorgenti_ = new GrigliaFlex(1, 2, 1, 1, sinistra_);
    sorgenti_->setObjectName(QStringLiteral("FGrid2"));
    // The fixed row stays in the grid at height 0, so the sources are numbered from 1;
    // CaricaAnalisi and SelezionaSorgente count on this.
    sorgenti_->SetRowHeight(0, 0);
    sorgenti_->horizontalHeader()->setStretchLastSection(true);
    vs->addWidget(sorgenti_);
    cmdAllarga_ = PulsanteDialogo(sinistra_, QStringLiteral("cmdAllarga"), QStringLiteral("A L L A R G A"));
    vs->addWidget(cmdAllarga_);
    gruppiGriglia_ = new GrigliaFlex(0, 2, 0, 0, sinistra_);
    gruppiGriglia_->setObjectName(QStringLiteral("FGrid1"));
    gruppiGriglia_->hide();
    vs->addWidget(gruppiGriglia_, 1);
    cartelle_ = new CartelleInterni(true, sinistra_);
    vs->addWidget(cartelle_, 1);

    auto* hb = new QHBoxLayout;
    const CentroTariffa centro = CostruisceCentroTariffa(colonne.riga, hb);
    QWidget* barra = centro.barra;
    auto* inserisce = PulsanteDialogo(barra, QStringLiteral("cmdInserisce"),
                                      QStringLiteral("&Carica l'Analisi relativa all'Articolo Selezionato"));
    auto* dispone = PulsanteDialogo(barra, QStringLiteral("cmdDispone"), QStringLiteral("Dispone &Righi"));
    auto* aiuto = PulsanteDialogo(barra, QStringLiteral("cmdHelp"), QStringLiteral("?"));
    auto* esce = PulsanteDialogo(barra, QStringLiteral("cmdExit"), QStringLiteral("E S C E"));
    hb->addWidget(inserisce);
    hb->addWidget(dispone);
    hb->addWidget(aiuto);
    hb->addStretch(1);
    hb->addWidget(esce);
    lbTariffa_ = new QLabel(centro.colonna);
    lbTariffa_->setObjectName(QStringLiteral("lbTariffa"));
    lbTariffa_->setTextInteractionFlags(Qt::NoTextInteraction);
    centro.parti->addWidget(lbTariffa_);
    QHBoxLayout* testo = RigaTestoTariffa(centro.parti);
    pannello_ = new QPlainTextEdit(centro.colonna);
    pannello_->setObjectName(QStringLiteral("RichTextBox1"));
    pannello_->setReadOnly(true);
    pannello_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Both objects are watched because the events arrive at different places: mouse releases at
    // the viewport, focus changes at the pane itself.
    pannello_->viewport()->installEventFilter(this);
    pannello_->installEventFilter(this);
    QPalette p = pannello_->palette();
    // A ColorePrezzari outside 1 to 15 falls back to 15; 0, for instance, is not used as a colour
    // here.
    p.setColor(QPalette::Base, ColoreQB(ColorePrezzari >= 1 && ColorePrezzari <= 15 ? ColorePrezzari : 15));
    pannello_->setPalette(p);
    DisponeRighiPannello(pannello_);
    testo->addWidget(pannello_, 1);
    listaCodici_ = new QListView(centro.colonna);
    // Lets the view take one item's size for the whole list instead of measuring every code, which
    // matters with long archives.
    listaCodici_->setUniformItemSizes(true);
    modelloCodici_ = new ModelloCodici(this);
    AggiungeCodiciTariffa(testo, listaCodici_, modelloCodici_);

    sorgenti_->installEventFilter(this);
    listaCodici_->installEventFilter(this);
    // Only the sources and the code list are reached with Tab.
    for (QWidget* w : std::initializer_list<QWidget*>{inserisce, dispone, aiuto, esce, cmdAllarga_, gruppiGriglia_,
                                                      pannello_, cartelle_->Albero()})
        w->setFocusPolicy(Qt::ClickFocus);

    connect(inserisce, &QPushButton::clicked, this, &frmAltreAnalisi::cmdInserisce_Click);
    connect(esce, &QPushButton::clicked, this, &QDialog::reject);
    connect(aiuto, &QPushButton::clicked, this, &frmAltreAnalisi::cmdHelp_Click);
    connect(cmdAllarga_, &QPushButton::clicked, this, &frmAltreAnalisi::cmdAllarga_Click);
    CollegaDisponeRighi(dispone, pannello_);
    // SelezionaSorgente sets the grid's row itself, so without the check on caricamento_ its own
    // SetRow could call it again.
    connect(sorgenti_, &GrigliaFlex::RowColChange, this, [this] {
        if (!caricamento_)
            SelezionaSorgente(sorgenti_->Row());
    });
    connect(gruppiGriglia_, &GrigliaFlex::RowColChange, this, [this] {
        if (!caricamento_)
            SelezionaGruppo(gruppiGriglia_->Row());
    });
    // This must follow AggiungeCodiciTariffa: setModel creates the selection model connected here.
    // Giving the view another model later would replace it, and the new one would lack this
    // connection.
    connect(listaCodici_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (!caricamento_ && i.isValid())
            MostraArticolo(i.row());
    });
    // Folder changes count only while the internal prices are the source; under another source
    // they must not replace the archive being shown. The widen button is judged again because
    // another folder can change the width the tree needs.
    connect(cartelle_, &CartelleInterni::CartellaCambiata, this, [this] {
        if (sorgente_ != Sorgente::Interni)
            return;
        PercorsoTariffa.clear();
        CaricaInterniCartella();
        OffreAllarga(cmdAllarga_, cartelle_->Larghezza() > int(0.2 * width()));
    });
    connect(cartelle_, &CartelleInterni::InterniPremuto, this, &frmAltreAnalisi::cmdInt_Click);

    // Top left, as wide as the screen and as high as the work area.
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    setGeometry(QRect(area.topLeft(), QSize(area.width(), area.height())));
    caricamento_ = true;
    cartelle_->ImpostaCartella(CartellaProgramma());
    cartelle_->Popola();
    cartelle_->ArchivioIn2();
    caricamento_ = false;
}

// The left column is a fixed share of the window, so it has to be worked out again at each new
// size.
void frmAltreAnalisi::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    Dispone();
}

// Gives the left column a fifth of the window, or when widened the width its visible content
// needs, if that is more. In a window 1000 pixels wide with a tree that needs 260, the column is
// 200 wide, and 260 once widened. isVisibleTo is asked rather than isVisible because it answers
// correctly even before the dialog is shown.
void frmAltreAnalisi::Dispone()
{
    if (modo_ != Modo::Analisi)
        return;
    const int quinto = int(0.2 * width());
    sinistra_->setFixedWidth(allargata_ ? std::max(quinto,
                                                   cartelle_->isVisibleTo(this)
                                                       ? cartelle_->Larghezza()
                                                       : gruppiGriglia_->ColWidth(0) + gruppiGriglia_->ColWidth(1))
                                        : quinto);
    // The sources and the label above them share 45% of the height: at 800 pixels that is 360,
    // less the label's height. The grid never goes below 600 twips.
    sorgenti_->setFixedHeight(std::max(TwipsInPixel(600), int(0.45 * height()) - lbUtente_->sizeHint().height()));
    sorgenti_->SetColWidth(0, TwipsInPixel(150));
}

// Lists the sources and opens the first. It is called once the dialog is constructed, since the
// constructor leaves the source grid without rows to choose.
void frmAltreAnalisi::CaricaAnalisi()
{
    caricamento_ = true;
    sorgenti_->SetRows(1);
    sorgenti_->SetRowHeight(0, 0);
    // Runs parallel to the grid's rows, with Nessuna standing for the hidden row 0. With two
    // analysis archives and one user tariff, row 1 is the internal prices, rows 2 and 3 the
    // archives and row 4 the tariff. A row added to the grid needs its type added here in the same
    // order.
    tipiSorgenti_ = {Sorgente::Nessuna};
    sorgenti_->AddItem(QStringLiteral("\t") + NomeInterni);
    tipiSorgenti_.append(Sorgente::Interni);
    for (const QString& nome : ElencoArchiviAnalisi()) {
        sorgenti_->AddItem(QStringLiteral("\t") + nome);
        tipiSorgenti_.append(Sorgente::Analisi);
    }
    for (const QString& nome : ElencoTariffeUtente()) {
        sorgenti_->AddItem(QStringLiteral("\t") + nome);
        tipiSorgenti_.append(Sorgente::TariffaUtente);
    }
    // Released before the selection, so that the first source is opened by one explicit call and
    // not by signals from the half-filled grid.
    caricamento_ = false;
    SelezionaSorgente(1);
}

// Switches the left column and the text to the source in this row. Internal prices show the folder
// tree, a user tariff shows its groups, and an analysis archive shows neither, as it is a single
// file loaded at once.
void frmAltreAnalisi::SelezionaSorgente(int riga)
{
    if (riga < 1 || riga >= sorgenti_->Rows() || riga >= tipiSorgenti_.size())
        return;
    caricamento_ = true;
    sorgenti_->SetRow(riga);
    sorgenti_->SetCol(1);
    caricamento_ = false;
    // The column is narrowed before the source changes: an analysis archive hides the button, and
    // the column would stay wide with no way to narrow it.
    if (allargata_)
        cmdAllarga_Click();
    const QString nome = sorgenti_->TextMatrix(riga, 1);
    sorgente_ = tipiSorgenti_.at(riga);
    TariffaCorrente = nome;
    const bool interni = sorgente_ == Sorgente::Interni;
    cartelle_->setVisible(interni);
    gruppiGriglia_->setVisible(sorgente_ == Sorgente::TariffaUtente);
    cmdAllarga_->setVisible(sorgente_ != Sorgente::Analisi);
    if (interni) {
        cartelle_->ArchivioIn2();
        CaricaInterniCartella();
        OffreAllarga(cmdAllarga_, cartelle_->Larghezza() > int(0.2 * width()));
        return;
    }
    if (sorgente_ == Sorgente::Analisi) {
        PercorsoTariffa = UnisciPercorso(CartellaArchiviAnalisi(), nome);
        CaricaArchivioSorgente();
        return;
    }
    // A user tariff: its groups, the first one loaded.
    const QString cartella = CartellaTariffa(nome);
    IndiceTariffa indice;
    QString errore;
    gruppi_.clear();
    caricamento_ = true;
    gruppiGriglia_->SetRows(0);
    // An unknown folder and an unreadable index end alike: the error is shown, the group list
    // stays empty and the pane is cleared, so no text of the previous source remains under the new
    // one.
    if (cartella.isEmpty()
        || !LeggeIndiceTariffa(UnisciPercorso(cartella, QStringLiteral("0_Indice")), indice, &errore)) {
        caricamento_ = false;
        SegnalaErrore(this, QStringLiteral("L'indice della tariffa non pu\u00f2 essere letto.\r\n") + errore);
        SvuotaPannello(QString());
        return;
    }
    int larghezza = 0;
    for (const GruppoIndice& g : indice.gruppi) {
        // A group whose file name would leave the tariff folder is not offered.
        if (PercorsoDentro(cartella, g.nomeFile).isEmpty())
            continue;
        // gruppi_ and the grid grow together, so a grid row indexes gruppi_ and not the index
        // file's own list. If the second of three groups is left out, grid row 1 is the third
        // group.
        gruppi_.append(g);
        gruppiGriglia_->AddItem(g.nomeFile + QLatin1Char('\t') + g.descrizione);
        larghezza = std::max(larghezza, gruppiGriglia_->LarghezzaTesto(g.descrizione));
    }
    gruppiGriglia_->SetColWidth(0, TwipsInPixel(700));
    gruppiGriglia_->SetColWidth(1, larghezza + TwipsInPixel(100));
    caricamento_ = false;
    OffreAllarga(cmdAllarga_, gruppiGriglia_->ColWidth(0) + gruppiGriglia_->ColWidth(1) > int(0.2 * width()));
    if (gruppi_.isEmpty()) {
        SvuotaPannello(QString());
        return;
    }
    SelezionaGruppo(0);
    gruppiGriglia_->setFocus();
}

// Loads one group of the current user tariff, called for row 0 when the tariff opens and by the
// grid when the row changes. The folder is found again from TariffaCorrente, which
// SelezionaSorgente must therefore have set.
void frmAltreAnalisi::SelezionaGruppo(int riga)
{
    if (sorgente_ != Sorgente::TariffaUtente || riga < 0 || riga >= gruppi_.size())
        return;
    caricamento_ = true;
    gruppiGriglia_->SetRow(riga);
    caricamento_ = false;
    PercorsoTariffa = PercorsoDentro(CartellaTariffa(TariffaCorrente), gruppi_.at(riga).nomeFile);
    CaricaArchivioSorgente();
}

// Opens the internal prices of the tree's folder. If it is not a work folder or the file is not
// found, the pane is emptied with a caption in place of a read error; PercorsoTariffa keeps the
// path that was tried.
void frmAltreAnalisi::CaricaInterniCartella()
{
    const QString cartella = cartelle_->Cartella();
    PercorsoTariffa = UnisciPercorso(cartella, NomiArchiviLavoro::Interni);
    if (!CartellaDiLavoro(cartella) || TrovaPercorso(PercorsoTariffa).isEmpty()) {
        SvuotaPannello(TestiInterni::SceltaLavori);
        return;
    }
    CaricaArchivioSorgente();
}

// Opens the folder's first or second internal archive, by index 1 or 2, and does nothing if the
// tree's state says that archive is absent. The second brings its own caption; for the first, an
// empty one lets CaricaArchivioSorgente compose it.
void frmAltreAnalisi::cmdInt_Click(int indice)
{
    if ((indice == 1 && !cartelle_->Stato().interni) || (indice == 2 && !cartelle_->Stato().interni2))
        return;
    const QString cartella = cartelle_->Cartella();
    PercorsoTariffa = UnisciPercorso(cartella, indice == 2 ? NomiArchiviLavoro::Interni2 : NomiArchiviLavoro::Interni);
    CaricaArchivioSorgente(indice == 2 ? TestiInterni::IntestazioneInterni2(cartella) : QString());
}

// Besides clearing text and codes it forgets the chosen article: with RigCod empty,
// cmdInserisce_Click asks for a selection instead of searching for a heading that is no longer
// shown.
void frmAltreAnalisi::SvuotaPannello(const QString& didascalia)
{
    caricamento_ = true;
    testo_.Imposta(QString());
    pannello_->clear();
    modelloCodici_->Imposta({});
    caricamento_ = false;
    RigCod.clear();
    iCod = 0;
    Didascalia(didascalia, NomeInterni);
}

void frmAltreAnalisi::Didascalia(const QString& testo, const QString& etichetta)
{
    lbTariffa_->setText(QLatin1Char(' ') + testo);
    lbUtente_->setText(etichetta);
}

// Loads the file at PercorsoTariffa into the text, the pane and the code list, which must all come
// from the same testo_ because rows and positions are exchanged between them. After a failed read
// the error is shown and the loading goes on with whatever testo holds.
void frmAltreAnalisi::CaricaArchivioSorgente(const QString& didascalia)
{
    QString testo, errore;
    if (!LeggeArchivioLavoro(PercorsoTariffa, testo, &errore))
        SegnalaErrore(this, errore);
    caricamento_ = true;
    testo_.Imposta(testo);
    pannello_->setPlainText(testo_.TestoVista());
    modelloCodici_->Imposta(testo_.Codici());
    caricamento_ = false;
    // The heading chosen in the previous archive is looked for in the new one before RigCod is
    // cleared. If found, the same article is shown again and RigCod is set anew; if not, nothing
    // is chosen until the user picks a code.
    const int riga = RigCod.isEmpty() ? -1 : testo_.RigaDellIntestazione(RigCod);
    RigCod.clear();
    iCod = 0;
    if (riga >= 0)
        MostraArticolo(riga);
    // A caption passed by the caller wins; an empty one is replaced by a sentence that depends on
    // the source.
    QString d = didascalia;
    QString etichetta;
    switch (sorgente_) {
    case Sorgente::TariffaUtente:
        etichetta = QStringLiteral("Tariffa Utente");
        if (d.isEmpty())
            d = QStringLiteral("Lista degli Articoli contenuti nella Tariffa Utente ") + TariffaCorrente
                + QLatin1Char('/') + QFileInfo(PercorsoTariffa).fileName();
        break;
    case Sorgente::Analisi:
        etichetta = QStringLiteral("Archivio Analisi");
        if (d.isEmpty())
            d = QStringLiteral("Lista degli Articoli contenuti nell'Archivio Analisi ") + TariffaCorrente;
        break;
    default:
        etichetta = NomeInterni;
        if (d.isEmpty())
            d = TrovaPercorso(PercorsoTariffa).isEmpty()
                ? TestiInterni::SceltaLavori
                : QStringLiteral("Prezzi Interni di: ") + CartellaDelPercorso(PercorsoTariffa);
        break;
    }
    Didascalia(d, etichetta);
}

// Makes this row the chosen article: it records the heading, moves the code list to it and selects
// the heading in the pane. Rows out of range change nothing, so the previous choice stays.
void frmAltreAnalisi::MostraArticolo(int riga)
{
    if (riga < 0 || riga >= testo_.Articoli())
        return;
    iCod = testo_.InizioIntestazione(riga);
    RigCod = testo_.Intestazione(riga);
    ArticoloCorrente = testo_.Codice(riga);
    // Moving the list's current index would otherwise come back here through currentChanged.
    caricamento_ = true;
    listaCodici_->setCurrentIndex(modelloCodici_->index(riga));
    listaCodici_->scrollTo(modelloCodici_->index(riga));
    caricamento_ = false;
    // InVista turns an offset in testo_ into a position in the pane. The cursor is then anchored
    // at the heading's start and stretched over its length: a heading of 30 characters at position
    // 120 is selected from 120 to 150.
    const int inizio = testo_.InVista(iCod);
    QTextCursor c(pannello_->document());
    c.setPosition(inizio);
    c.setPosition(inizio + int(RigCod.size()), QTextCursor::KeepAnchor);
    pannello_->setTextCursor(c);
    pannello_->centerCursor();
}

void frmAltreAnalisi::SelezionaCodice(int riga)
{
    if (testo_.Articoli() == 0)
        return;
    MostraArticolo(riga);
}

// Follows a click in the text: the position goes back through DaVista to an offset in testo_, and
// the article found there is shown. The focus goes to the code list so that the arrow keys carry
// on from that article.
void frmAltreAnalisi::DopoUP(int posizioneVista)
{
    if (testo_.Articoli() == 0)
        return;
    MostraArticolo(testo_.ArticoloAllaPosizione(testo_.DaVista(posizioneVista)));
    listaCodici_->setFocus();
}

// Looks up the analysis in the whole archive text by the chosen heading. Only a found analysis is
// put in scambio_ and closes the dialog; an article without one brings a notice, and SenzaBlocco
// leaves the window as it is, without a message.
void frmAltreAnalisi::cmdInserisce_Click()
{
    if (RigCod.isEmpty()) {
        Avvisa(this, TestiInterni::SelezionareArticolo);
        return;
    }
    QString analisi;
    switch (AnalisiArticolo(testo_.Testo(), RigCod, analisi)) {
    case EsitoAnalisi::SenzaBlocco: return;
    case EsitoAnalisi::SenzaAnalisi: Avvisa(this, TestiInterni::SenzaAnalisi); return;
    case EsitoAnalisi::Trovata:
        scambio_ = analisi;
        accept();
        return;
    }
}

// Turns the left column between a fifth of the window and its full need. Narrowing is always
// possible; widening happens only when the content needs more than the fifth, so at 1000 pixels a
// need of 260 widens the column and one of 180 does nothing. allargata_ changes before Dispone,
// which reads it.
void frmAltreAnalisi::cmdAllarga_Click()
{
    const int necessaria = cartelle_->isVisibleTo(this) ? cartelle_->Larghezza()
                                                        : gruppiGriglia_->ColWidth(0) + gruppiGriglia_->ColWidth(1);
    if (allargata_) {
        allargata_ = false;
        cmdAllarga_->setText(QStringLiteral("ALLARGA --->>"));
        Dispone();
        pannello_->setFocus();
        return;
    }
    if (necessaria > int(0.2 * width())) {
        allargata_ = true;
        cmdAllarga_->setText(QStringLiteral("<<--- STRINGE"));
        Dispone();
    }
}

void frmAltreAnalisi::cmdHelp_Click()
{
    Avvisa(this,
           QStringLiteral("Fare clic con il mouse o utilizzare il tasto tab per muoversi tra gli oggetti presenti "
                          "in questa schermata.\r\nSelezionare Prezzi Interni per  \"Navigare\" tra gli altri "
                          "Lavori \"_Vlm\" presenti nel computer e aprire i relativi Prezzi Interni, se presenti, "
                          "per consultarli o copiarne le analisi.\r\nL'oggetto attivo risulta evidenziato con  il "
                          "colore giallo."));
}

// Adds clicks on the text and focus colours to the widgets' normal behaviour; each event still
// goes on to the base class and then to its widget.
bool frmAltreAnalisi::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (pannello_ && oggetto == pannello_->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(evento);
        if (m->button() == Qt::LeftButton) {
            // The position is worked out now, as the event will be gone when the timer fires.
            // DopoUP waits until the pane has finished with the release, so its selection is made
            // after the pane's own mouse handling.
            const int posizione = pannello_->cursorForPosition(m->position().toPoint()).position();
            QTimer::singleShot(0, this, [this, posizione] { DopoUP(posizione); });
        }
    } else if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        // The focused list shows yellow; the pane hands the focus to the code list.
        const bool entra = evento->type() == QEvent::FocusIn;
        if (oggetto == pannello_ && entra) {
            // Put off to the next turn of the event loop, so that the focus does not move again
            // while this change is still being delivered.
            QTimer::singleShot(0, listaCodici_, [this] { listaCodici_->setFocus(); });
        } else if (oggetto == sorgenti_) {
            sorgenti_->verticalHeader()->setStyleSheet(
                entra ? QStringLiteral("QHeaderView::section { background: %1; }").arg(ColoreQB(14).name())
                      : QString());
        } else if (oggetto == listaCodici_) {
            QPalette p = listaCodici_->palette();
            // On leaving, the list takes back the dialog's own base colour.
            p.setColor(QPalette::Base, entra ? ColoreQB(14) : palette().color(QPalette::Base));
            listaCodici_->setPalette(p);
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

// Runs the picker and returns the chosen analysis. Browsing overwrites the three globals that say
// which tariff, file and article are current, so they are copied first and put back however the
// dialog ends; otherwise the caller would go on with the last archive looked at here.
QString ScegliAnalisiEsistente(QWidget* genitore)
{
    const QString tariffa = TariffaCorrente, percorso = PercorsoTariffa, articolo = ArticoloCorrente;
    frmAltreAnalisi finestra(frmAltreAnalisi::Modo::Analisi, genitore);
    finestra.CaricaAnalisi();
    EseguiDialogo(finestra);
    TariffaCorrente = tariffa;
    PercorsoTariffa = percorso;
    ArticoloCorrente = articolo;
    return finestra.AnalisiScelta();
}

namespace {
// Registered while the program's static objects are initialised; the constant exists only to make
// that call. The factory calls CaricaAnalisi because the constructor alone would give a window
// with an empty source list.
[[maybe_unused]] const bool registrata_frmAltreAnalisi =
    RegistraFinestra(QStringLiteral("frmAltreAnalisi"), []() -> QWidget* {
        auto* f = new frmAltreAnalisi(frmAltreAnalisi::Modo::Analisi);
        f->CaricaAnalisi();
        return f;
    });
} // namespace
