/*
 * Builds and drives the dialog in which a user browses folders and picks the bills of a work. A
 * folder change travels from the hidden folder list to CambioCartella and on to
 * MostraContenutoCartella, which loads the bills into righe_, has them copied to the grid and lets
 * AggiornaVisibilita choose the widgets to show. The window's mode lives in two places that are
 * read together: the caption, compared with the texts of TestiGestioneFile, and pannello_, set by
 * ApriPannello. Avvia picks the starting folder and must run after the caption is set; showEvent
 * calls it when the caller has not. Mouse, key and drag input on the child widgets is caught in
 * eventFilter and handed to the command methods.
 */
#include "mainwindow/finestre/frmApreFile.h"

#include "core/ComputiRecenti.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/ListeCartelle.h"
#include "core/Percorsi.h"
#include "core/finestre/SceltaCartelle.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "mainwindow/finestre/GrigliaCartelle.h"
#include "mainwindow/OperazioniComputi.h"
#include "mainwindow/OperazioniLavori.h"
#include "mainwindow/TestiGestioneFile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QDropEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Item data role under which ScriveRiga stores the coppia value of a bill, on the cell of the
// annotation column.
constexpr int RuoloCoppia = Qt::UserRole;

} // namespace

frmApreFile::frmApreFile(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmApreFile"));
    setWindowTitle(TestiGestioneFile::Normale);
    setSizeGripEnabled(true);

    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(6, 6, 6, 6);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(CostruisceCartelle(), 0);
    corpo->addWidget(CostruisceComputi(), 1);
    principale->addLayout(corpo, 1);

    // ApriPannello picks pages by widget pointer, so the order of the addWidget calls matters just
    // for the first page, which QStackedWidget shows until told otherwise.
    pannelli_ = new QStackedWidget(this);
    pannelli_->setObjectName(QStringLiteral("Pannelli"));
    pannelli_->addWidget(CostruisceFrames());
    pannelli_->addWidget(CostruisceNuovoComputo());
    pannelli_->addWidget(CostruisceNuovoLavoro());
    pannelli_->addWidget(CostruisceRaffronto());
    cmdCopiaDa_ = Pulsante(QStringLiteral("cmdCopiaDa"), TestiGestioneFile::DidascaliaCopiaDa.trimmed(), pannelli_);
    cmdCopiaDa_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    connect(cmdCopiaDa_, &QPushButton::clicked, this, &frmApreFile::cmdCopiaDa_Click);
    // The button is a page by itself: in "Copia da ..." it takes the place of the command frames,
    // so those commands are out of reach in that mode.
    pannelli_->addWidget(cmdCopiaDa_);
    // With a Maximum height policy the stack never grows past its size hint, so extra window
    // height goes to the tree and the lists.
    pannelli_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    principale->addWidget(pannelli_, 0);

    auto* fondo = new QHBoxLayout;
    auto* aiuto = Pulsante(QStringLiteral("cmdHelp(1)"), QStringLiteral("?"), this);
    aiuto->setFixedWidth(TwipsInPixel(500));
    connect(aiuto, &QPushButton::clicked, this, [this] { cmdHelp_Click(1); });
    auto* vede = Pulsante(QStringLiteral("cmdHelp(2)"), QStringLiteral("Visualizza il file selezionato"), this);
    connect(vede, &QPushButton::clicked, this, [this] { cmdHelp_Click(2); });
    auto* esce = Pulsante(QStringLiteral("cmdAnnulla"), QStringLiteral("ESCE"), this);
    esce->setMinimumWidth(TwipsInPixel(1500));
    connect(esce, &QPushButton::clicked, this, &frmApreFile::cmdAnnulla_Click);
    fondo->addWidget(aiuto);
    fondo->addWidget(vede);
    fondo->addStretch(1);
    fondo->addWidget(esce);
    principale->addLayout(fondo);

    // The pop-up menus.
    mnuPreferiti_ = new QMenu(QStringLiteral("Preferiti"), this);
    mnuPreferiti_->setObjectName(QStringLiteral("mnuPreferiti"));
    // Adds an entry and gives it an object name. The names matter: addAction makes the menu the
    // parent of the action, and later code finds entries with findChild by these names, such as
    // "mnuAggiunge" in AggiornaVisibilita.
    auto voce = [](QMenu* menu, const QString& nome, const QString& testo) {
        QAction* a = menu->addAction(testo);
        a->setObjectName(nome);
        return a;
    };
    // Not connected to anything: choosing an entry already closes a pop-up menu.
    voce(mnuPreferiti_, QStringLiteral("mnuChiude"), QStringLiteral("Chiude Menù"));
    connect(voce(mnuPreferiti_, QStringLiteral("mnuAggiunge"), QStringLiteral("AGGIUNGE a Preferiti")),
            &QAction::triggered, this, [this] { GestionePreferiti(1); });
    connect(voce(mnuPreferiti_, QStringLiteral("mnuGestione"), QStringLiteral("GESTIONE Preferiti")),
            &QAction::triggered, this, [this] { GestionePreferiti(2); });
    mnuPreferiti_->addSeparator();
    mnuFile_ = new QMenu(this);
    mnuFile_->setObjectName(QStringLiteral("mnuFile"));
    const QString vociFile[5] = {QStringLiteral("Chiude menù"), QStringLiteral("Edita Annotazioni"),
                                 QStringLiteral("Edita Data"), QStringLiteral("Importi Netti"),
                                 QStringLiteral("Elimina il File selezionato")};
    for (int i = 0; i < 5; ++i)
        connect(voce(mnuFile_, QStringLiteral("mnuAltri(%1)").arg(i), vociFile[i]), &QAction::triggered, this,
                [this, i] { mnuAltri_Click(i); });
    // Needs mnuPreferiti_ to exist, since it adds to that menu and then connects its entries.
    CaricaPreferiti();
    mnuImportaEsporta_ = new QMenu(this);
    mnuImportaEsporta_->setObjectName(QStringLiteral("mnuImportaEsporta"));
    const QString vociScambio[4] = {QStringLiteral("Chiude Menù"), QStringLiteral("IMPORTA da formato PWE / XPWE"),
                                    QStringLiteral("Importa da Documento RTF di Velmiran"),
                                    QStringLiteral("ESPORTA in formato PWE")};
    for (int i = 0; i < 4; ++i) {
        QAction* a = voce(mnuImportaEsporta_, QStringLiteral("mnuImporta(%1)").arg(i), vociScambio[i]);
        connect(a, &QAction::triggered, this, [this, i] { mnuImporta_Click(i); });
    }
    // The imports come with the exchange windows; until they are linked their entries stay off.
    mnuImportaEsporta_->findChild<QAction*>(QStringLiteral("mnuImporta(1)"))->setEnabled(bool(Servizi().ImportaPWE));
    // The RTF entry needs both services, so it can stay off while the PWE entry above is on.
    mnuImportaEsporta_->findChild<QAction*>(QStringLiteral("mnuImporta(2)"))
        ->setEnabled(Servizi().ImportaPWE && Servizi().CreaPWEDaRtf);

    resize(TwipsInPixel(14800), TwipsInPixel(10200));
}

QPushButton* frmApreFile::Pulsante(const QString& nome, const QString& testo, QWidget* genitore)
{
    return PulsanteDialogo(genitore, nome, testo);
}

QWidget* frmApreFile::CostruisceCartelle()
{
    auto* lato = new QWidget(this);
    auto* colonna = new QVBoxLayout(lato);
    colonna->setContentsMargins(0, 0, 0, 0);
    auto* pulsanti = new QGridLayout;
    pulsanti->setSpacing(2);
    auto* aggiorna = Pulsante(QStringLiteral("Command1"), QStringLiteral("Aggiorna"), lato);
    connect(aggiorna, &QPushButton::clicked, this, &frmApreFile::MostraCartella);
    pulsanti->addWidget(aggiorna, 0, 0);
    const struct {
        int indice;
        const char* testo;
    } sistema[] = {{1, "Cartella Programma"},
                   {2, "Desktop"},
                   {3, "Cartella Documenti"},
                   {4, "Risorse del Computer"},
                   {10, "Risorse di Rete"}};
    // Cell 0 of the two-column grid is taken by "Aggiorna", so counting starts at 1, with posto /
    // 2 as row and posto % 2 as column. The five buttons take posto 1 to 5: the first lands in row
    // 0, column 1, the last in row 2, column 1. That leaves row 3 free for "Preferiti"; a sixth
    // button would need that row.
    int posto = 1;
    for (const auto& s : sistema) {
        auto* b = Pulsante(QStringLiteral("cmdSysFolder(%1)").arg(s.indice), QString::fromUtf8(s.testo), lato);
        // Copied into a plain int that the lambda captures by value, because the table is local
        // and is gone when the button is clicked.
        const int indice = s.indice;
        connect(b, &QPushButton::clicked, this, [this, indice] { cmdSysFolder_Click(indice); });
        pulsanti->addWidget(b, posto / 2, posto % 2);
        ++posto;
    }
    auto* preferiti = Pulsante(QStringLiteral("cmdPreferiti"), QStringLiteral("Preferiti"), lato);
    preferiti->setStyleSheet(QStringLiteral("font-weight: bold;"));
    connect(preferiti, &QPushButton::clicked, this, [this, preferiti] {
        grigliaDir_->setFocus();
        mnuPreferiti_->popup(preferiti->mapToGlobal(QPoint(0, preferiti->height())));
    });
    pulsanti->addWidget(preferiti, 3, 0, 1, 2);
    colonna->addLayout(pulsanti);

    // Never shown to the user, yet it holds the current folder: Cartella() reads its path, SetPath
    // changes it, and its Change signal drives the refresh. The visible tree is the
    // GrigliaCartelle built over it.
    dirSysFolder_ = new ListaCartelle(lato);
    dirSysFolder_->setObjectName(QStringLiteral("DirSysFolder"));
    dirSysFolder_->hide();
    grigliaDir_ = new GrigliaCartelle(dirSysFolder_, lato);
    grigliaDir_->setMinimumWidth(TwipsInPixel(3600));
    colonna->addWidget(grigliaDir_, 1);
    // Connected after the tree was built on the same list. Qt runs slots in the order they were
    // connected, so whatever the tree hooked to Change in its constructor has run before
    // CambioCartella.
    connect(dirSysFolder_, &ListaCartelle::Change, this, &frmApreFile::CambioCartella);
    return lato;
}

QWidget* frmApreFile::CostruisceComputi()
{
    auto* lato = new QWidget(this);
    auto* colonna = new QVBoxLayout(lato);
    colonna->setContentsMargins(0, 0, 0, 0);
    auto* testa = new QHBoxLayout;
    label1_[4] =
        Etichetta(QStringLiteral("Label1(4)"), QStringLiteral("  Lista dei Computi del Lavoro visualizzato"), lato);
    label1_[4]->setStyleSheet(QStringLiteral("font-weight: bold;"));
    label1_[4]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label1_[4]->setMinimumWidth(TwipsInPixel(1000));
    label2_ = Etichetta(QStringLiteral("Label2"), QString(), lato);
    label2_->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    testa->addWidget(label1_[4], 1);
    testa->addWidget(label2_);
    colonna->addLayout(testa);

    striscia_ = new QWidget(lato);
    striscia_->setObjectName(QStringLiteral("StrisciaColonne"));
    auto* bottoni = new QHBoxLayout(striscia_);
    bottoni->setContentsMargins(0, 0, 0, 0);
    bottoni->addStretch(1);
    const struct {
        const char* nome;
        const char* testo;
    } colonne[] = {{"cmdNome", "Annotazioni"}, {"cmdData", "Data"}, {"cmdImporti", "Importi Netti"}};
    for (const auto& c : colonne)
        bottoni->addWidget(Pulsante(QString::fromLatin1(c.nome), QString::fromUtf8(c.testo), striscia_));
    // findChild works here because the loop above has just created the buttons under striscia_
    // with these names; a name changed in the table must be changed here too.
    connect(striscia_->findChild<QPushButton*>(QStringLiteral("cmdNome")), &QPushButton::clicked, this,
            &frmApreFile::cmdNome_Click);
    connect(striscia_->findChild<QPushButton*>(QStringLiteral("cmdData")), &QPushButton::clicked, this,
            &frmApreFile::cmdData_Click);
    connect(striscia_->findChild<QPushButton*>(QStringLiteral("cmdImporti")), &QPushButton::clicked, this,
            &frmApreFile::cmdImporti_Click);
    colonna->addWidget(striscia_);

    // Row 0 of the Set... methods is the heading row, so bill i of righe_ is row i + 1 for them,
    // but row i for the plain QTableWidget methods such as item(), selectRow() and
    // setCurrentCell().
    fGrid1_ = new GrigliaFlex(1, 8, 1, 0, lato);
    fGrid1_->setObjectName(QStringLiteral("FGrid1"));
    fGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    const QString intestazioni[8] = {QString(),
                                     QStringLiteral("Tipo"),
                                     QStringLiteral("Annotazioni"),
                                     QStringLiteral("Data"),
                                     QStringLiteral("Importi a Misura"),
                                     QStringLiteral("Netti"),
                                     QStringLiteral("Importi a Corpo"),
                                     QStringLiteral("Netti")};
    // Widths in twips. The two "Netti" columns, 5 and 7, start at width 0, so the net amounts are
    // not seen at first.
    const int larghezze[8] = {230, 1300, 2000, 1100, 1700, 0, 1700, 0};
    for (int c = 0; c < 8; ++c) {
        fGrid1_->SetTextMatrix(0, c, intestazioni[c]);
        fGrid1_->SetColWidth(c, TwipsInPixel(larghezze[c]));
        fGrid1_->SetCellFontBold(0, c, true);
    }
    // The annotation column takes the space the others leave, so its width from the table above
    // does not hold.
    fGrid1_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    fGrid1_->verticalHeader()->setDefaultSectionSize(fGrid1_->fontMetrics().height() + 8);
    fGrid1_->horizontalHeader()->setFixedHeight(TwipsInPixel(450));
    // Two filters are needed: key presses arrive at the grid itself, mouse presses at its
    // viewport. eventFilter tells the two objects apart.
    fGrid1_->installEventFilter(this);
    fGrid1_->viewport()->installEventFilter(this);
    connect(fGrid1_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { FGrid1_DblClick(); });
    // While the new bill panel is open, label4_ follows the current row. The range test also
    // covers row -1, which Qt reports when no cell is current, as after RiempieListaComputi finds
    // no reference bill.
    connect(fGrid1_, &QTableWidget::currentCellChanged, this, [this](int riga, int, int, int) {
        if (pannello_ == Pannello::NuovoComputo && riga >= 0 && riga < righe_.size())
            label4_->setText(righe_.at(riga).nome);
    });
    colonna->addWidget(fGrid1_, 1);

    text2_ = new QPlainTextEdit(lato);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setReadOnly(true);
    text2_->setMaximumHeight(TwipsInPixel(3600));
    colonna->addWidget(text2_, 1);
    file3_ = new QListWidget(lato);
    file3_->setObjectName(QStringLiteral("File3"));
    colonna->addWidget(file3_, 1);

    auto* riferimento = new QHBoxLayout;
    label3_ = Etichetta(QStringLiteral("Label3"), TestiGestioneFile::EtichettaRiferimento, lato);
    label3_->setStyleSheet(QStringLiteral("QLabel { background: #00a000; color: white; font-weight: bold; "
                                          "padding: 3px 8px; } QLabel:disabled { background: #7fc07f; }"));
    label7_ = Etichetta(QStringLiteral("Label7"), TestiGestioneFile::NotaRiferimento, lato);
    label7_->setWordWrap(true);
    label3_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so clicks on both labels are picked up as button releases in
    // eventFilter.
    label3_->installEventFilter(this);
    label7_->installEventFilter(this);
    riferimento->addWidget(label3_);
    riferimento->addWidget(label7_, 1);
    colonna->addLayout(riferimento);
    return lato;
}

// The global function of the same name fills the menu; this method then ties the favourite entries
// to mnuPref_Click, telling them from the fixed ones by the prefix of their object names.
void frmApreFile::CaricaPreferiti()
{
    ::CaricaPreferiti(mnuPreferiti_, QStringLiteral("Velmiran"));
    for (QAction* a : mnuPreferiti_->actions()) {
        if (!a->objectName().startsWith(QLatin1String("mnuPref(")))
            continue;
        // The prefix is 8 characters long, so "mnuPref(12)" gives "12)" after mid(8), "12" after
        // chopped(1), and index 12.
        const int indice = a->objectName().mid(8).chopped(1).toInt();
        connect(a, &QAction::triggered, this, [this, indice] { mnuPref_Click(indice); });
    }
}

void frmApreFile::Avvia(const QString& cartella)
{
    // While this is false, CambioCartella updates just the path label. Setting the path below
    // therefore does not load the list, which MostraCartella does once at the end.
    avviato_ = false;
    option3_[0]->setChecked(true);
    QString inizio = cartella;
    if (inizio.isEmpty())
        inizio = UltimaCartella;
    if (inizio.isEmpty() && !ElencoComputiRecenti.isEmpty())
        inizio = CartellaDelPercorso(ElencoComputiRecenti.first());
    // A starting folder that cannot be reached is passed over.
    if (inizio.isEmpty() || !dirSysFolder_->SetPath(inizio))
        dirSysFolder_->SetPath(QDir::homePath());
    // The caption is read here to choose the first page, so a caller that wants "Copia da ..."
    // must set it before Avvia or before the window is shown.
    if (windowTitle() == TestiGestioneFile::CopiaDa)
        pannelli_->setCurrentWidget(cmdCopiaDa_);
    avviato_ = true;
    MostraCartella();
    // "QUADRO DI RAFFRONTO" of the main window opens the comparison at once.
    if (RichiestaRaffronto) {
        // Cleared before the panel opens, so one request opens the comparison once and the next
        // start of the window is a normal one.
        RichiestaRaffronto = false;
        ApreRaffronto();
    }
}

void frmApreFile::showEvent(QShowEvent* evento)
{
    // A window already started by an explicit Avvia(cartella) keeps the folder it was given;
    // without this test, showing it would start it again with the default folder.
    if (!avviato_)
        Avvia();
    QDialog::showEvent(evento);
}

QString frmApreFile::Cartella() const
{
    return dirSysFolder_->Path();
}

bool frmApreFile::ImpostaCartella(const QString& percorso)
{
    return dirSysFolder_->SetPath(percorso);
}

bool frmApreFile::CartellaLavoro() const
{
    return ECartellaLavoro(Cartella());
}

void frmApreFile::CambioCartella()
{
    const QString cartella = Cartella();
    // The path is shown with one closing slash: "C:/Lavori" becomes "C:/Lavori/", while a root
    // such as "C:/" already has it and is left alone.
    label1_[6]->setText(cartella.endsWith(QLatin1Char('/')) ? cartella : cartella + QLatin1Char('/'));
    // While bills are chosen for a copy, the tree picks only the destination.
    if (!avviato_ || pannello_ == Pannello::CopiaComputi)
        return;
    // The tree has rebuilt itself on the same change.
    MostraContenutoCartella();
}

// The full refresh, for when the folders themselves may have changed. A mere change of folder goes
// through CambioCartella, which leaves the tree alone.
void frmApreFile::MostraCartella()
{
    grigliaDir_->PopolaGrigliaDir();
    MostraContenutoCartella();
}

void frmApreFile::MostraContenutoCartella()
{
    const QString cartella = Cartella();
    // During a copy of bills, text2_ and file3_ stay as they are. For the same reason the panel
    // must be closed before a refresh has any effect on the list.
    if (pannello_ == Pannello::CopiaComputi)
        return;
    label1_[4]->setText(QStringLiteral("  ") + cartella);
    const bool lavoro = CartellaLavoro();
    righe_.clear();
    file3_->clear();
    if (lavoro) {
        // Bills copied from a read-only medium become writable as soon as their work is shown.
        ToglieSoloLetturaLavoro(cartella);
        QStringList nomi = ComputiCartella(cartella);
        // An empty work gets its first project, where it can be written.
        if (nomi.isEmpty() && VerificaScrittura(cartella)) {
            // The folder is read again after a successful creation, so the list shows what is on
            // disk. If creation fails, the user gets the error and the work is shown with an empty
            // list.
            const QString primo = UnisciPercorso(cartella, QStringLiteral("Progetto01"));
            QString errore;
            if (CreaFile(primo, QDate::currentDate(), &errore))
                nomi = ComputiCartella(cartella);
            else
                Avvisa(this, TestiGestioneFile::CreazioneComputoNonRiuscita.arg(primo, errore));
        }
        dati_ = LeggeDatiListaLavoro(cartella);
        // Remembers the last folder reported, so refreshing a damaged work does not repeat the
        // message. Just one folder is kept: after a second damaged work has been reported, going
        // back to the first reports it again.
        if (dati_.danneggiato && dglSegnalato_ != cartella) {
            dglSegnalato_ = cartella;
            Avvisa(this, dati_.messaggio + QLatin1Char('\n') + TestiGestioneFile::DatiGeneraliNellaLista);
        }
        righe_ = CalcolaListaComputi(cartella, nomi, dati_);
        label2_->setText(TestoRibassoLavoro(dati_));
    } else {
        // Emptied so that ProgettoRiferimentoLavoro() does not go on answering with the reference
        // of the work shown before.
        dati_ = DatiListaLavoro();
        label2_->clear();
        text2_->setPlainText(TestiGestioneFile::GuidaCartella(false));
        for (const QFileInfo& f : QDir(cartella).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
            file3_->addItem(f.fileName());
    }
    RiempieListaComputi();
    // The names offered for dragging in the comparison are kept equal to the bill list, and are
    // empty outside a work folder because righe_ was cleared above.
    if (list1_) {
        list1_->clear();
        list1_->addItems(Computi());
    }
    // Done before the focus is set, so that the focus goes to a widget already made visible for
    // this kind of folder.
    AggiornaVisibilita();
    if (lavoro)
        fGrid1_->setFocus();
    else
        grigliaDir_->setFocus();
}

// Writes one bill into the grid. Here riga counts the heading as row 0, so it starts at 1, and
// item() needs riga - 1: the first bill has riga 1 and its cells are item(0, c).
void frmApreFile::ScriveRiga(int riga, const RigaListaComputi& dati)
{
    const QString celle[8] = {dati.riferimento ? QStringLiteral("X") : QString(),
                              dati.nome,
                              dati.annotazione,
                              dati.data,
                              dati.misura,
                              dati.nettoMisura,
                              dati.corpo,
                              dati.nettoCorpo};
    // Must come before the item() calls below, which use the returned pointers without a test and
    // so rely on the cells having items by then.
    for (int c = 0; c < 8; ++c)
        fGrid1_->SetTextMatrix(riga, c, celle[c]);
    fGrid1_->SetCellBackColor(riga, 0, ColoreQB(14));
    fGrid1_->SetCellForeColor(riga, 0, ColoreQB(0));
    fGrid1_->SetCellFontBold(riga, 0, true);
    fGrid1_->item(riga - 1, 2)->setData(RuoloCoppia, dati.coppia);
    // Gives the whole annotation on hover, also when the column is too narrow for it.
    fGrid1_->item(riga - 1, 2)->setToolTip(dati.annotazione);
    for (int c : {4, 5, 6, 7})
        fGrid1_->item(riga - 1, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fGrid1_->item(riga - 1, 0)->setTextAlignment(Qt::AlignCenter);
    fGrid1_->item(riga - 1, 3)->setTextAlignment(Qt::AlignCenter);
}

void frmApreFile::RiempieListaComputi()
{
    // One row more than the bills, for the heading: three bills give SetRows(4) and are written to
    // rows 1 to 3.
    fGrid1_->SetRows(1 + int(righe_.size()));
    int corrente = -1;
    for (int i = 0; i < righe_.size(); ++i) {
        ScriveRiga(i + 1, righe_.at(i));
        if (righe_.at(i).riferimento)
            corrente = i;
    }
    fGrid1_->clearSelection();
    if (corrente >= 0)
        fGrid1_->selectRow(corrente);
    // With a reference bill its row becomes selected and current; if several are marked, the last
    // one wins. With none, corrente is still -1, which is no valid cell, so no row is current and
    // commands find no bill chosen until the user picks one.
    fGrid1_->setCurrentCell(corrente, 1);
}

// Works out visibility afresh from the folder, the panel and the caption, so it must be called
// after any of the three changes. The grid with its labels and the pair text2_ and file3_ exclude
// each other: the first needs a work folder with no copy of bills under way, the second shows in
// the other cases.
void frmApreFile::AggiornaVisibilita()
{
    const bool lavoro = CartellaLavoro();
    const bool copia = pannello_ == Pannello::CopiaComputi;
    const bool copiaDa = windowTitle() == TestiGestioneFile::CopiaDa;
    fGrid1_->setVisible(lavoro && !copia);
    striscia_->setVisible(lavoro && !copia && pannello_ != Pannello::NuovoComputo);
    label3_->setVisible(lavoro && !copia);
    label7_->setVisible(lavoro && !copia);
    label2_->setVisible(lavoro && !copia);
    text2_->setVisible(!lavoro || copia);
    file3_->setVisible(!lavoro || copia);
    // Differs from the rule above in one case, a work folder with the copy panel open, where the
    // file list is hidden in "Copia da ...". Elsewhere both rules give the same result.
    if (copiaDa)
        file3_->setVisible(!lavoro);
    if (QAction* aggiunge = mnuPreferiti_->findChild<QAction*>(QStringLiteral("mnuAggiunge")))
        aggiunge->setEnabled(lavoro && !copia);
}

void frmApreFile::ApriPannello(Pannello pannello)
{
    nomeLavoroFiltrato_ = false;
    // Set before AggiornaVisibilita, which reads it.
    pannello_ = pannello;
    switch (pannello) {
    case Pannello::Nessuno:
        pannelli_->setCurrentWidget(windowTitle() == TestiGestioneFile::CopiaDa ? static_cast<QWidget*>(cmdCopiaDa_)
                                                                                : frames_);
        break;
    case Pannello::NuovoComputo: pannelli_->setCurrentWidget(nuovoComputo_); break;
    case Pannello::NuovoLavoro:
    // New work and copy of bills share one page, so pannello_ alone tells them apart, not the page
    // that is showing.
    case Pannello::CopiaComputi: pannelli_->setCurrentWidget(nuovoLavoro_); break;
    case Pannello::Raffronto: pannelli_->setCurrentWidget(raffronto_); break;
    }
    AggiornaVisibilita();
}

void frmApreFile::ChiudePannelli()
{
    // Read now because ApriPannello below overwrites pannello_.
    const bool copia = pannello_ == Pannello::CopiaComputi;
    // "Copia da ..." is the mode of the whole window and outlives a panel; other captions go back
    // to the normal one, without which a double click on a bill would do nothing.
    if (windowTitle() != TestiGestioneFile::CopiaDa)
        setWindowTitle(TestiGestioneFile::Normale);
    grigliaDir_->setEnabled(true);
    file3_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Must precede MostraCartella: with the copy panel still marked as open,
    // MostraContenutoCartella would return without loading the list.
    ApriPannello(Pannello::Nessuno);
    if (copia)
        text2_->setPlainText(TestiGestioneFile::GuidaCartella(false));
    MostraCartella();
}

QStringList frmApreFile::Computi() const
{
    QStringList nomi;
    for (const RigaListaComputi& r : righe_)
        nomi << r.nome;
    return nomi;
}

// Takes the row from the selection, not from the current cell. The answer is an empty string
// outside a work folder, during a copy of bills and when nothing is selected; callers must test
// for it.
QString frmApreFile::ComputoSelezionato() const
{
    if (!CartellaLavoro() || pannello_ == Pannello::CopiaComputi)
        return QString();
    const QList<QTableWidgetItem*> scelti = fGrid1_->selectedItems();
    if (scelti.isEmpty())
        return QString();
    const int riga = scelti.first()->row();
    return riga >= 0 && riga < righe_.size() ? righe_.at(riga).nome : QString();
}

// Matches without regard to case, so "progetto01" finds "Progetto01". When no bill matches, it
// returns false and leaves the selection as it was.
bool frmApreFile::SelezionaComputo(const QString& nome)
{
    for (int i = 0; i < righe_.size(); ++i) {
        if (righe_.at(i).nome.compare(nome, Qt::CaseInsensitive) == 0) {
            fGrid1_->clearSelection();
            fGrid1_->selectRow(i);
            fGrid1_->setCurrentCell(i, 1);
            return true;
        }
    }
    return false;
}

QString frmApreFile::PercorsoDi(const QString& nome) const
{
    return UnisciPercorso(Cartella(), nome);
}

// Returning true consumes an event, so the widget never sees it; what is not handled here goes on
// to QDialog.
bool frmApreFile::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == label4_ && evento->type() == QEvent::MouseButtonRelease) {
        Avvisa(this, TestiGestioneFile::ClicSorgente);
        return true;
    }
    if ((oggetto == label3_ || oggetto == label7_) && evento->type() == QEvent::MouseButtonRelease) {
        // The button is tested first because Preambolo can show a message, which a right click
        // must not cause. Its false argument means that no bill need be selected.
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton && Preambolo(false))
            AssegnaRiferimenti();
        return true;
    }
    if (list1_ && oggetto == list1_->viewport() && evento->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(evento);
        // A press on a name starts the drag at once, without waiting for the mouse to move. The
        // name is made current first; a press on the empty part of the list is left to the widget.
        if (QListWidgetItem* voce = list1_->itemAt(mouse->position().toPoint())) {
            list1_->setCurrentItem(voce);
            TrascinaNome();
            return true;
        }
    }
    // Drop targets are known by this dynamic property, whose value is the target's index. An
    // object without it returns an invalid QVariant and skips the block.
    if (const QVariant bersaglio = oggetto->property("bersaglioRaffronto"); bersaglio.isValid()) {
        if (evento->type() == QEvent::DragEnter || evento->type() == QEvent::DragMove) {
            // The cast holds for both events, since Qt derives drag enter and drag move events
            // from QDropEvent. Text dragged from elsewhere is turned away by the source test,
            // repeated at the drop.
            auto* entra = static_cast<QDropEvent*>(evento);
            if (entra->mimeData()->hasText() && entra->source() == list1_) {
                entra->acceptProposedAction();
                return true;
            }
        } else if (evento->type() == QEvent::Drop) {
            auto* rilascio = static_cast<QDropEvent*>(evento);
            if (rilascio->source() == list1_) {
                rilascio->acceptProposedAction();
                DepositaRaffronto(bersaglio.toInt());
                return true;
            }
        }
    }
    if (oggetto == fGrid1_->viewport() && evento->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(evento);
        // Viewport coordinates leave out the heading, so row 0 is the first bill; a click below
        // the last row gives -1 and is not handled here.
        const int riga = fGrid1_->rowAt(mouse->position().toPoint().y());
        if (mouse->button() == Qt::LeftButton && riga >= 0 && fGrid1_->columnAt(mouse->position().toPoint().x()) == 0
            && windowTitle() == TestiGestioneFile::Normale) {
            QString messaggio;
            if (VerificaScrittura(Cartella(), &messaggio))
                AssegnaRiferimenti();
            else
                Avvisa(this, messaggio);
            return true;
        }
        // The row is selected before the menu appears, so that its commands act on the bill under
        // the mouse and not on one selected earlier.
        if (mouse->button() == Qt::RightButton && riga >= 0) {
            fGrid1_->selectRow(riga);
            mnuFile_->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    if (oggetto == fGrid1_ && evento->type() == QEvent::KeyPress) {
        // Delete is consumed in "Copia da ..." too, where it does nothing.
        if (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
            if (windowTitle() != TestiGestioneFile::CopiaDa)
                cmdOK_Click(5);
            return true;
        }
        // Enter on a bill does what a double click does: a keyboard user opens it the same way.
        if (const int tasto = static_cast<QKeyEvent*>(evento)->key();
            tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            // Consumed here, so Enter does not travel on to QDialog, where it would press the
            // default button.
            FGrid1_DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

// Under captions other than these two a double click does nothing.
void frmApreFile::FGrid1_DblClick()
{
    const QString modo = windowTitle();
    if (modo == TestiGestioneFile::CopiaDa)
        cmdCopiaDa_Click();
    else if (modo == TestiGestioneFile::Normale)
        cmdOK_Click(1);
}

void frmApreFile::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        // Calls the reject() that this class overrides, then returns so that QDialog does not
        // reject a second time for the same key.
        reject();
        return;
    }
    QDialog::keyPressEvent(evento);
}
