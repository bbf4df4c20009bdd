/*
 * Brings a PWE or XPWE file into a work as a bill, through a dialog of two pages. Prepara sets the
 * work folder and the tariffs; Command1_Click reads the chosen file and has MostraDestinazioni
 * fill and open the second page; cmdOK_Click gathers the choices into a RichiestaImportazione and
 * runs EseguiImportazione. The import runs inside that click, so its callbacks process events and
 * share inLettura_ and annullaRichiesto_ with ClicAttesa. The lists on screen mirror lists kept in
 * the members, row for row, and a change has to touch both. Two sample windows are registered at
 * the end.
 */
#include "exchange/finestre/frmImporta.h"

#include "core/Cartelle.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/Impostazioni.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "exchange/TestiScambio.h"
#include "exchange/finestre/frmImportaInterni.h"

#include <optional>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Where the user last took a file to import (a setting of the user's).
const QString SezioneImporta = QStringLiteral("ImportaPWE");
// Command1_Click writes this key once a file has been read; Prepara opens on that folder the next
// time, or on the home folder when the value is empty or no longer names a folder.
const QString ChiaveCartella = QStringLiteral("Cartella");
// Text of column 0 on the chosen row. It only displays DestinazioneImporta::segnata, the flag
// cmdOK_Click looks at, so SceglieDestinazione changes the two together.
const QString Marca = QStringLiteral("X");

// The bold is a style sheet, and a later setStyleSheet on the same label replaces it whole. A
// caller that adds colours has to state the weight again, as is done for Label6.
QLabel* Etichetta(QWidget* genitore, const QString& nome, const QString& testo = QString(), bool grassetto = false)
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(nome);
    l->setWordWrap(true);
    if (grassetto)
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return l;
}

QListWidget* Lista(QWidget* genitore, const QString& nome)
{
    auto* l = new QListWidget(genitore);
    l->setObjectName(nome);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return l;
}

} // namespace

// The pages are added in the order of their indexes: MostraDestinazioni opens index 1 and
// TornaAllaPrimaPagina index 0. The widgets of both exist when the constructor ends; Prepara,
// ImpostaTariffe and MostraDestinazioni rely on it and fill them without a null check.
frmImporta::frmImporta(QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmImporta"));
    setWindowTitle(TestiImporta::Titolo);
    Pagine = new QStackedWidget(this);
    Pagine->setObjectName(QStringLiteral("Pagine"));
    Pagine->addWidget(PrimaPagina());
    Pagine->addWidget(SecondaPagina());
    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(6, 6, 6, 6);
    principale->addWidget(Pagine);
    resize(TwipsInPixel(13500), TwipsInPixel(8700));
}

// Builds page 0, the files in a narrow column and the tariffs in a wider one (stretch 2 to 5),
// then ties the signals. The lists are left empty here: MostraCartella and ImpostaTariffe fill
// them.
QWidget* frmImporta::PrimaPagina()
{
    auto* pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("Pagina(0)"));

    // The files.
    auto* file = new QVBoxLayout;
    file->addWidget(Etichetta(pagina, QStringLiteral("Label1"), TestiImporta::ListaFile, true));
    lbCartella = Etichetta(pagina, QStringLiteral("lbCartella"));
    lbCartella->setStyleSheet(QStringLiteral("background: #ffffe0; padding: 2px;"));
    file->addWidget(lbCartella);
    Dir1 = Lista(pagina, QStringLiteral("Dir1"));
    file->addWidget(Dir1, 2);
    File1 = Lista(pagina, QStringLiteral("File1"));
    file->addWidget(File1, 2);
    Label8 = Etichetta(pagina, QStringLiteral("Label8"));
    Label8->setStyleSheet(QStringLiteral("background: #ffffff; border: 1px solid gray; padding: 2px;"));
    Label8->setMinimumHeight(TwipsInPixel(600));
    file->addWidget(Label8);

    // The tariffs.
    auto* tariffe = new QGridLayout;
    tariffe->addWidget(Etichetta(pagina, QStringLiteral("Label2"), TestiImporta::TariffeInstallate, true), 0, 0);
    tariffe->addWidget(Etichetta(pagina, QStringLiteral("Label3"), TestiImporta::TariffeRicerca, true), 0, 2);
    List1 = Lista(pagina, QStringLiteral("List1"));
    List3 = Lista(pagina, QStringLiteral("List3"));
    tariffe->addWidget(List1, 1, 0);
    tariffe->addWidget(List3, 1, 2);
    auto* frecce = new QVBoxLayout;
    cmdF2 = PulsanteDialogo(pagina, QStringLiteral("cmdF2"), QStringLiteral("F2  >>"));
    cmdF3 = PulsanteDialogo(pagina, QStringLiteral("cmdF3"), QStringLiteral("<<  F3"));
    cmdSu = PulsanteDialogo(pagina, QStringLiteral("cmdSu"), QStringLiteral("\u25B2"));
    cmdGiu = PulsanteDialogo(pagina, QStringLiteral("cmdGiu"), QStringLiteral("\u25BC"));
    frecce->addStretch(1);
    frecce->addWidget(cmdF2);
    frecce->addWidget(cmdF3);
    frecce->addSpacing(TwipsInPixel(300));
    frecce->addWidget(cmdSu);
    frecce->addWidget(cmdGiu);
    frecce->addStretch(1);
    tariffe->addLayout(frecce, 1, 1);
    lbIstruzioni = Etichetta(pagina, QStringLiteral("Label4"), TestiImporta::Frecce);
    tariffe->addWidget(lbIstruzioni, 2, 0, 1, 3);
    auto* lentezza = Etichetta(pagina, QStringLiteral("Label5"), TestiImporta::Lentezza);
    lentezza->setStyleSheet(QStringLiteral("color: #a00000;"));
    tariffe->addWidget(lentezza, 3, 0, 1, 3);
    tariffe->setRowStretch(1, 1);

    // The two buttons exclude each other because they share moneta as their parent. Index 1, LIRA,
    // is the one cmdOK_Click turns into r.lire.
    auto* moneta = new QGroupBox(TestiImporta::Moneta, pagina);
    moneta->setObjectName(QStringLiteral("Frame1"));
    auto* monete = new QHBoxLayout(moneta);
    optValuta[0] = new QRadioButton(QStringLiteral("EURO"), moneta);
    optValuta[1] = new QRadioButton(QStringLiteral("LIRA"), moneta);
    for (int i = 0; i < 2; ++i) {
        optValuta[i]->setObjectName(QStringLiteral("optValuta(%1)").arg(i));
        monete->addWidget(optValuta[i]);
    }
    optValuta[0]->setChecked(true);
    tariffe->addWidget(moneta, 4, 0, 1, 3);

    auto* comandi = new QHBoxLayout;
    cmdAnnulla = PulsanteDialogo(pagina, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
    Command1 = PulsanteDialogo(pagina, QStringLiteral("Command1"), TestiImporta::Importa);
    Command1->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px 12px;"));
    comandi->addStretch(1);
    comandi->addWidget(cmdAnnulla);
    comandi->addWidget(Command1);
    tariffe->addLayout(comandi, 5, 0, 1, 3);

    auto* corpo = new QHBoxLayout(pagina);
    corpo->addLayout(file, 2);
    corpo->addLayout(tariffe, 5);

    // The path is copied out of the item before the call, because MostraCartella clears Dir1 and
    // so deletes the very item that was clicked.
    connect(Dir1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* voce) { MostraCartella(voce->data(Qt::UserRole).toString()); });
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* voce) { SceglieFile(voce->text()); });
    connect(List1, &QListWidget::currentRowChanged, this, [this] { AggiornaF2(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { cmdF2_Click(); });
    connect(List3, &QListWidget::itemDoubleClicked, this, [this] { cmdF3_Click(); });
    connect(cmdF2, &QPushButton::clicked, this, &frmImporta::cmdF2_Click);
    connect(cmdF3, &QPushButton::clicked, this, &frmImporta::cmdF3_Click);
    connect(cmdSu, &QPushButton::clicked, this, [this] { Sposta(-1); });
    connect(cmdGiu, &QPushButton::clicked, this, [this] { Sposta(1); });
    // The shortcuts run the same methods as the buttons but do not depend on a button being
    // enabled, so those methods check the row and spostate_ themselves.
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, &frmImporta::cmdF2_Click);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, &frmImporta::cmdF3_Click);
    connect(Command1, &QPushButton::clicked, this, &frmImporta::Command1_Click);
    // Annulla on this page closes the window as rejected; cmdAnnulla2 on the second page only goes
    // back to this one.
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    return pagina;
}

// Builds page 1: the destinations at the left, the general data at the right, and over them the
// wait box, which belongs to no layout and is placed by hand. The contents arrive later, from
// MostraDestinazioni.
QWidget* frmImporta::SecondaPagina()
{
    auto* pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("Pagina(1)"));
    auto* corpo = new QVBoxLayout(pagina);
    auto* nota = Etichetta(pagina, QStringLiteral("Label6"), TestiImporta::SoloProgetto, true);
    nota->setStyleSheet(QStringLiteral("font-weight: bold; color: #a00000;"));
    corpo->addWidget(nota);

    auto* centro = new QHBoxLayout;
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(Etichetta(pagina, QStringLiteral("Label7"), TestiImporta::Spiegazione));
    lbLavoro = Etichetta(pagina, QStringLiteral("lbLavoro"));
    lbLavoro->setStyleSheet(QStringLiteral("font-weight: bold; background: #ffffe0; padding: 2px;"));
    sinistra->addWidget(lbLavoro);
    // The four columns are mark, name, state and notes, in the order of celle in
    // MostraDestinazioni. The cells cannot be edited; a row is chosen through SceglieDestinazione.
    ListaDestinazioni = new QTableWidget(0, 4, pagina);
    ListaDestinazioni->setObjectName(QStringLiteral("ListaDestinazioni"));
    ListaDestinazioni->setHorizontalHeaderLabels(
        {QString(), TestiImporta::SalvaCome, QString(), TestiImporta::Notazioni});
    ListaDestinazioni->verticalHeader()->hide();
    ListaDestinazioni->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListaDestinazioni->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListaDestinazioni->setSelectionMode(QAbstractItemView::SingleSelection);
    ListaDestinazioni->setColumnWidth(0, TwipsInPixel(300));
    ListaDestinazioni->setColumnWidth(1, TwipsInPixel(1500));
    ListaDestinazioni->setColumnWidth(2, TwipsInPixel(1300));
    ListaDestinazioni->horizontalHeader()->setStretchLastSection(true);
    sinistra->addWidget(ListaDestinazioni, 1);
    centro->addLayout(sinistra, 1);

    auto* dati = new QGridLayout;
    const QString etichette[3] = {TestiImporta::Ente, TestiImporta::AltriDati, TestiImporta::Lavori};
    // Limits on what the fields show: QLineEdit cuts a longer text, so an ente of 60 characters
    // appears as its first 50. The import takes dalFile_ and not the text of the fields, so
    // nothing is cut there.
    const int massimi[3] = {50, 50, 180};
    for (int i = 0; i < 3; ++i) {
        // Label and field number i take rows 2i and 2i + 1, the last pair rows 4 and 5. The radio
        // buttons follow on rows 6 and 7, and row 8 takes the spare height.
        dati->addWidget(Etichetta(pagina, QStringLiteral("lbDati(%1)").arg(i), etichette[i], true), 2 * i, 0);
        txtDati[i] = new QLineEdit(pagina);
        txtDati[i]->setObjectName(QStringLiteral("txtDati(%1)").arg(i));
        txtDati[i]->setReadOnly(true);
        txtDati[i]->setMaxLength(massimi[i]);
        dati->addWidget(txtDati[i], 2 * i + 1, 0);
    }
    Option1[0] = new QRadioButton(TestiImporta::GeneralitaFile, pagina);
    Option1[1] = new QRadioButton(TestiImporta::GeneralitaArchivio, pagina);
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        dati->addWidget(Option1[i], 6 + i, 0);
        // A switch toggles both buttons, so MostraGeneralita runs twice. It looks only at the
        // state of Option1[0] and refills the three fields, so the second run changes nothing.
        connect(Option1[i], &QRadioButton::toggled, this, [this] { MostraGeneralita(); });
    }
    dati->setRowStretch(8, 1);
    centro->addLayout(dati, 1);
    corpo->addLayout(centro, 1);

    auto* comandi = new QHBoxLayout;
    cmdAnnulla2 = PulsanteDialogo(pagina, QStringLiteral("cmdAnnulla2"), QStringLiteral("Annulla"));
    cmdOK = PulsanteDialogo(pagina, QStringLiteral("cmdOK"), QStringLiteral("O.K."));
    cmdOK->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px 18px;"));
    comandi->addStretch(1);
    comandi->addWidget(cmdAnnulla2);
    comandi->addWidget(cmdOK);
    corpo->addLayout(comandi);

    // The wait box covers the whole page while the import runs.
    lbAttesa = new QLabel(pagina);
    lbAttesa->setObjectName(QStringLiteral("lbAttesa"));
    lbAttesa->setAlignment(Qt::AlignCenter);
    lbAttesa->setWordWrap(true);
    lbAttesa->setAutoFillBackground(true);
    lbAttesa->setStyleSheet(QStringLiteral("background: #ffffe0; font-weight: bold; font-size: 12pt; padding: 40px;"));
    lbAttesa->hide();
    // The filter on the label catches the click that cancels, the one on the page the resize that
    // the box has to follow. Both end in eventFilter, which dereferences lbAttesa, so the label is
    // created before they are installed.
    lbAttesa->installEventFilter(this);
    pagina->installEventFilter(this);

    connect(ListaDestinazioni, &QTableWidget::cellClicked, this, [this](int riga) { SceglieDestinazione(riga); });
    // Activation lets the keyboard choose a row as well. A free row chosen by both click and
    // activation simply gets the same mark again.
    connect(ListaDestinazioni, &QTableWidget::itemActivated, this,
            [this](QTableWidgetItem* voce) { SceglieDestinazione(voce->row()); });
    connect(cmdOK, &QPushButton::clicked, this, &frmImporta::cmdOK_Click);
    connect(cmdAnnulla2, &QPushButton::clicked, this, &frmImporta::TornaAllaPrimaPagina);
    return pagina;
}

// With a converted file the source is fixed: the file lists are hidden, file_ is set directly and
// no folder is read or remembered. Otherwise the list opens on a folder and file_ stays empty
// until SceglieFile sets it.
void frmImporta::Prepara(const QString& cartellaLavoro, const QString& convertito)
{
    cartellaLavoro_ = cartellaLavoro;
    ricostruzione_ = !convertito.isEmpty();
    ImpostaTariffe(CaricaTariffeImporta());
    optValuta[0]->setChecked(true);
    lbLavoro->setText(QDir::toNativeSeparators(cartellaLavoro));
    if (ricostruzione_) {
        setWindowTitle(TestiImporta::TitoloRicostruzione);
        Command1->setText(TestiImporta::ImportaRicostruzione);
        for (QWidget* w :
             {static_cast<QWidget*>(lbCartella), static_cast<QWidget*>(Dir1), static_cast<QWidget*>(File1)})
            w->hide();
        file_ = convertito;
        Label8->setText(TestiImporta::TitoloRecupero + QLatin1Char('\n') + convertito);
        lbIstruzioni->setText(TestiImporta::Frecce + TestiImporta::ScegliTariffeRecupero);
        // A rebuilt bill goes with the general data of the work: in this mode MostraDestinazioni
        // checks Option1[1], and the disabled buttons keep the user from changing it.
        for (QRadioButton* o : Option1)
            o->setEnabled(false);
        return;
    }
    QString cartella = LeggeImpostazione(QStringLiteral("Velmiran"), SezioneImporta, ChiaveCartella);
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir())
        cartella = QDir::homePath();
    MostraCartella(cartella);
}

void frmImporta::ImpostaTariffe(const QList<TariffaRicerca>& tariffe)
{
    // tariffe_, spostate_ and the rows of List1 share one index; ricerca_ and the rows of List3
    // share another. The members are set before List1 is filled because a change of its current
    // row calls AggiornaF2, which reads spostate_.
    tariffe_ = tariffe;
    spostate_ = QList<bool>(tariffe.size(), false);
    ricerca_.clear();
    List1->clear();
    List3->clear();
    for (const TariffaRicerca& t : tariffe)
        List1->addItem(t.cartella);
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    // Needed when there are no tariffs: no row becomes current then, and no signal would disable
    // cmdF2.
    AggiornaF2();
}

// Moves to another folder and forgets the chosen file, so that Command1_Click cannot run on a file
// of the folder just left. SceglieFile therefore has to come after this call.
void frmImporta::MostraCartella(const QString& cartella)
{
    const QDir dir(cartella);
    cartellaFile_ = dir.absolutePath();
    lbCartella->setText(QDir::toNativeSeparators(cartellaFile_));
    Dir1->clear();
    File1->clear();
    file_.clear();
    Label8->clear();
    QDir sopra(cartellaFile_);
    // cdUp fails at the root, where no ".." is offered. The entries carry their full path in
    // Qt::UserRole, so a click needs no joining of names.
    if (sopra.cdUp()) {
        auto* su = new QListWidgetItem(QStringLiteral(".."), Dir1);
        su->setData(Qt::UserRole, sopra.absolutePath());
    }
    for (const QFileInfo& c :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::DirsFirst)) {
        auto* voce = new QListWidgetItem(c.fileName(), Dir1);
        voce->setData(Qt::UserRole, c.absoluteFilePath());
    }
    // Files of other systems name their extension in any case.
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // The suffix is what follows the last dot: "Strada comunale.XPWE" gives "xpwe" and is
        // listed, "computo.pwe.bak" gives "bak" and is not.
        const QString estensione = f.suffix().toLower();
        if (estensione == QLatin1String("pwe") || estensione == QLatin1String("xpwe"))
            File1->addItem(f.fileName());
    }
}

void frmImporta::SceglieFile(const QString& nome)
{
    // The real path stays in file_, while the label gets a copy with blanks added and must not be
    // read back as a path: "/lavori/Strada.pwe" is shown as "/ lavori/ Strada.pwe".
    file_ = QDir(cartellaFile_).filePath(nome);
    // A blank after every separator, so that a long path wraps.
    Label8->setText(
        QDir::toNativeSeparators(file_).replace(QDir::separator(), QString(QDir::separator()) + QLatin1Char(' ')));
}

// Has to run after a change to spostate_, which sends no signal of its own. With no current row r
// is -1 and the button is disabled.
void frmImporta::AggiornaF2()
{
    const int r = List1->currentRow();
    cmdF2->setEnabled(r >= 0 && r < spostate_.size() && !spostate_.at(r));
}

// Copies the current tariff to the end of the search list. Its row in List1 is disabled and not
// removed, so that the rows go on matching tariffe_ and spostate_. A tariff with a blank schema is
// refused with a message.
void frmImporta::cmdF2_Click()
{
    const int r = List1->currentRow();
    if (r < 0 || r >= tariffe_.size() || spostate_.at(r))
        return;
    if (TrimSpazi(tariffe_.at(r).schema).isEmpty()) {
        Avvisa(this, TestiImporta::CodiceNonDefinito);
        return;
    }
    spostate_[r] = true;
    ricerca_ << tariffe_.at(r);
    QListWidgetItem* voce = List1->item(r);
    voce->setFlags(voce->flags() & ~Qt::ItemIsEnabled);
    List3->addItem(tariffe_.at(r).cartella);
    List3->setCurrentRow(List3->count() - 1);
    AggiornaF2();
}

// Takes the current tariff off the search list and frees it in List1. The order of the search list
// is the user's, so its row does not tell the row in List1; the loop looks for a moved tariff with
// the same cartella. With A, B, C installed and C, A in the search list, F3 on row 0 takes C and
// enables row 2 again.
void frmImporta::cmdF3_Click()
{
    const int r = List3->currentRow();
    if (r < 0 || r >= ricerca_.size())
        return;
    const TariffaRicerca t = ricerca_.takeAt(r);
    // takeItem passes ownership of the item to the caller, hence the delete.
    delete List3->takeItem(r);
    for (int i = 0; i < tariffe_.size(); ++i) {
        if (spostate_.at(i) && tariffe_.at(i).cartella == t.cartella) {
            spostate_[i] = false;
            QListWidgetItem* voce = List1->item(i);
            voce->setFlags(voce->flags() | Qt::ItemIsEnabled);
            break;
        }
    }
    AggiornaF2();
}

// Moves the current tariff one place, -1 up and 1 down; at either end nothing happens. The member
// list swaps two places while List3 takes out and reinserts, which agree only for neighbours: a,
// b, c moved from 0 to 1 gives b, a, c in both, but from 0 to 2 it would give c, b, a against b,
// c, a.
void frmImporta::Sposta(int verso)
{
    const int r = List3->currentRow();
    const int d = r + verso;
    if (r < 0 || d < 0 || d >= ricerca_.size())
        return;
    ricerca_.swapItemsAt(r, d);
    QListWidgetItem* voce = List3->takeItem(r);
    List3->insertItem(d, voce);
    // The moved tariff stays current, so pressing the arrow again carries it further.
    List3->setCurrentRow(d);
}

// Leaves the first page only when a file is chosen and can be read. An empty search list is
// allowed, but only after the user confirms it.
void frmImporta::Command1_Click()
{
    if (file_.isEmpty()) {
        Avvisa(this, TestiScambio::SelezionareFile);
        return;
    }
    if (ricerca_.isEmpty() && !ChiedeConferma(this, TestiImporta::NessunaTariffa))
        return;
    // These lists serve only to show the general data on the second page: cmdOK_Click hands over
    // the path of the file, not what was read here.
    ListePWE liste;
    QString messaggio;
    CursoreAttesa attesa;
    const EsitoLetturaImporta esito = LeggeFileImporta(file_, true, liste, messaggio);
    // Ends the wait cursor before a message can appear.
    attesa.Fine();
    if (esito != EsitoLetturaImporta::Letto) {
        SegnalaErrore(this, messaggio);
        return;
    }
    // The folder is remembered only after a successful read, and not for a rebuilt bill, where the
    // user chose no folder.
    if (!ricostruzione_)
        ScriveImpostazione(QStringLiteral("Velmiran"), SezioneImporta, ChiaveCartella, cartellaFile_);
    const DatiGeneraliPWE generali = LeggeDatiGeneraliPWE(liste.generali);
    GeneralitaImporta archivio;
    QString errore;
    // A failure here is reported but does not stop the import: the second page opens with archivio
    // as the call left it.
    if (!LeggeGeneralitaLavoro(cartellaLavoro_, archivio, &errore))
        Avvisa(this, errore);
    // The leading :: picks the free function, since inside the class the plain name means the
    // table of the second page.
    MostraDestinazioni(::ListaDestinazioni(cartellaLavoro_),
                       GeneralitaImporta{generali.ente, generali.altriDati, generali.oggetto}, archivio);
}

void frmImporta::MostraDestinazioni(const QList<DestinazioneImporta>& destinazioni, const GeneralitaImporta& dalFile,
                                    const GeneralitaImporta& inArchivio)
{
    // The members are set before the radio buttons are touched: checking one calls
    // MostraGeneralita, which reads dalFile_ and inArchivio_.
    destinazioni_ = destinazioni;
    dalFile_ = dalFile;
    inArchivio_ = inArchivio;
    ListaDestinazioni->setRowCount(int(destinazioni.size()));
    int ultima = -1;
    for (int r = 0; r < destinazioni.size(); ++r) {
        const DestinazioneImporta& d = destinazioni.at(r);
        const QString celle[4] = {d.segnata ? Marca : QString(), d.nome, TestoStato(d.stato), d.note};
        for (int c = 0; c < 4; ++c) {
            auto* voce = new QTableWidgetItem(celle[c]);
            if (c == 0)
                voce->setTextAlignment(Qt::AlignCenter);
            if (d.stato == StatoDestinazione::InUso)
                voce->setForeground(Qt::gray);
            ListaDestinazioni->setItem(r, c, voce);
        }
        if (d.segnata)
            ultima = r;
    }
    if (ultima >= 0)
        ListaDestinazioni->selectRow(ultima);
    // The work keeps its own general data unless it has none.
    const bool archivioVuoto = TrimSpazi(inArchivio.ente).isEmpty() && TrimSpazi(inArchivio.oggetto).isEmpty();
    // Only ente and oggetto decide: a work with both blank counts as having no data even if
    // altriDati is filled, and the data of the file are then proposed.
    const bool dalFileScelto = !ricostruzione_ && archivioVuoto;
    Option1[dalFileScelto ? 0 : 1]->setChecked(true);
    // Called directly as well, because a button that was already checked sends no toggled signal.
    // Coming back with a second file would otherwise leave the data of the first on show.
    MostraGeneralita();
    Pagine->setCurrentIndex(1);
}

void frmImporta::MostraGeneralita()
{
    const GeneralitaImporta& g = Option1[0]->isChecked() ? dalFile_ : inArchivio_;
    txtDati[0]->setText(g.ente);
    txtDati[1]->setText(g.altriDati);
    txtDati[2]->setText(g.oggetto);
}

// Moves the mark to the given row, clearing it on the others, so that one destination at a time is
// chosen. A row in use is refused with a message and the earlier mark stays.
void frmImporta::SceglieDestinazione(int riga)
{
    if (riga < 0 || riga >= destinazioni_.size())
        return;
    if (destinazioni_.at(riga).stato == StatoDestinazione::InUso) {
        Avvisa(this, TestiImporta::InUso);
        return;
    }
    for (int r = 0; r < destinazioni_.size(); ++r) {
        destinazioni_[r].segnata = r == riga;
        ListaDestinazioni->item(r, 0)->setText(r == riga ? Marca : QString());
    }
}

void frmImporta::TornaAllaPrimaPagina()
{
    lbAttesa->hide();
    Pagine->setCurrentIndex(0);
}

// Runs the import for the marked destination; with none marked nothing happens. An existing bill
// is overwritten only after the user agrees, before anything is started.
void frmImporta::cmdOK_Click()
{
    const auto scelta = std::find_if(destinazioni_.begin(), destinazioni_.end(),
                                     [](const DestinazioneImporta& d) { return d.segnata; });
    if (scelta == destinazioni_.end())
        return;
    if (scelta->stato == StatoDestinazione::Esistente && !ChiedeConferma(this, TestiImporta::Sovrapporre))
        return;

    RichiestaImportazione r;
    r.file = file_;
    r.cartellaLavoro = cartellaLavoro_;
    r.nomeComputo = scelta->nome;
    r.tariffe = ricerca_;
    r.lire = optValuta[1]->isChecked();
    r.generalitaDalFile = Option1[0]->isEnabled() && Option1[0]->isChecked();
    r.generalita = dalFile_;
    // The import asks here whether to stop. Processing events lets a waiting click reach
    // ClicAttesa, so a cancel confirmed in that moment is already in the value returned.
    r.annullato = [this] {
        QApplication::processEvents();
        return annullaRichiesto_;
    };
    r.letturaFinita = [this] {
        // Lowered before events are processed, so that a click handled just below no longer offers
        // to cancel.
        inLettura_ = false;
        lbAttesa->setText(TestiImporta::QuasiUltimata);
        QApplication::processEvents();
    };
    // The question about the internal prices is asked without the wait cursor.
    std::optional<CursoreAttesa> attesa;
    // attesa is captured by reference and lives in cmdOK_Click, so this callback is valid only
    // during the EseguiImportazione call below. The cursor is dropped for the question and set
    // again afterwards.
    r.scegliInterni = [this, &attesa](const UnioneInterni& unione) {
        attesa.reset();
        const SceltaInterni s = MostraImportaInterni(this, unione, cartellaLavoro_);
        attesa.emplace();
        return s;
    };

    // Both flags are set anew for each run: after a cancelled import annullaRichiesto_ is still
    // true and would stop the next one at its first check.
    annullaRichiesto_ = false;
    inLettura_ = true;
    lbAttesa->setText(TestiImporta::Attesa);
    lbAttesa->setGeometry(lbAttesa->parentWidget()->rect());
    lbAttesa->raise();
    lbAttesa->show();
    attesa.emplace();
    const EsitoImportazione e = EseguiImportazione(r);
    attesa.reset();
    inLettura_ = false;
    lbAttesa->hide();
    // Only a completed import closes the window. A cancelled one returns to the first page with
    // its choices kept; a refused one stays on this page, where another destination can be chosen.
    switch (e.stato) {
    case EsitoImportazione::Stato::Importato:
        MostraMessaggi(this, e.messaggi);
        ModoScambio = e.numero;
        accept();
        return;
    case EsitoImportazione::Stato::Annullato: TornaAllaPrimaPagina(); return;
    case EsitoImportazione::Stato::Rifiutato: MostraMessaggi(this, e.messaggi); return;
    }
}

// Offers to cancel only while the file is being read, and no more once a cancel is accepted.
void frmImporta::ClicAttesa()
{
    if (!inLettura_ || annullaRichiesto_)
        return;
    // inLettura_ is tested again after the question, so that a yes counts only if the reading is
    // still going on. The flag stops nothing by itself: the import sees it at its next call of
    // annullato.
    if (ChiedeConferma(this, TestiImporta::Interrompere) && inLettura_)
        annullaRichiesto_ = true;
}

// The click on the wait box is consumed; the resize of the page is passed on after the box has
// been fitted to it, and only while the box is visible.
bool frmImporta::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == lbAttesa && evento->type() == QEvent::MouseButtonPress) {
        ClicAttesa();
        return true;
    }
    if (oggetto == lbAttesa->parentWidget() && evento->type() == QEvent::Resize && lbAttesa->isVisible())
        lbAttesa->setGeometry(lbAttesa->parentWidget()->rect());
    return QDialog::eventFilter(oggetto, evento);
}

void frmImporta::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    CentraForm(this);
}

// The result of the dialog is not returned. ModoScambio, set by cmdOK_Click just before accept, is
// what tells the caller of a completed import.
void ImportaPWE(QWidget* genitore, const QString& cartellaLavoro, const QString& convertito)
{
    frmImporta finestra(genitore);
    finestra.Prepara(cartellaLavoro, convertito);
    EseguiDialogo(finestra);
}

namespace {
const QList<TariffaRicerca> TariffeEsempio = {
    {QStringLiteral("Lombardia 2024"), QStringLiteral("A.|00.|000")},
    {QStringLiteral("Opere Pubbliche Nazionali"), QStringLiteral("A.|00.|00")},
    {QStringLiteral("Regione Campania"), QStringLiteral("As|00.|000")},
    {QString::fromUtf8("§Tariffa Utente"), SchemaTariffaUtente},
};

// The first page: tariffs to choose from, one already in the search list.
[[maybe_unused]] const bool registrata_frmImporta = RegistraFinestra(QStringLiteral("frmImporta"), []() -> QWidget* {
    // Prepara is not called here, so the sample does not depend on the tariffs installed or on the
    // remembered folder.
    auto* f = new frmImporta;
    f->ImpostaTariffe(TariffeEsempio);
    const QString esempi = UnisciPercorso(CartellaTemp(), QStringLiteral("EsempiPWE"));
    QDir().mkpath(esempi);
    for (const char* nome : {"Scuola Verdi.pwe", "Strada comunale.XPWE", "Palestra.xpwe"}) {
        // The sample files are empty and created only when missing, since opening an existing one
        // with WriteOnly would wipe it. Their extensions differ in case to show that the list
        // accepts them all.
        QFile file(UnisciPercorso(esempi, QString::fromLatin1(nome)));
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.close();
    }
    f->MostraCartella(esempi);
    f->SceglieFile(QStringLiteral("Strada comunale.XPWE"));
    // ImpostaTariffe left row 0 current, so this moves "Lombardia 2024" to the search list.
    f->cmdF2_Click();
    return f;
});

// The second page, on a work with two projects, one of them open.
[[maybe_unused]] const bool registrataDestinazione =
    RegistraFinestra(QStringLiteral("frmImporta.Destinazione"), []() -> QWidget* {
        auto* f = new frmImporta;
        // Prepara loads the installed tariffs, so the samples have to be set after it to replace
        // them.
        f->Prepara(UnisciPercorso(CartellaDati(), QStringLiteral("Scuola_Vlm")));
        f->ImpostaTariffe(TariffeEsempio);
        QList<DestinazioneImporta> d;
        d << DestinazioneImporta{QStringLiteral("Progetto01"), StatoDestinazione::Esistente,
                                 QStringLiteral("Prima stesura"), false};
        d << DestinazioneImporta{QStringLiteral("Progetto02"), StatoDestinazione::InUso,
                                 QStringLiteral("Variante interna"), false};
        d << DestinazioneImporta{QStringLiteral("Progetto03"), StatoDestinazione::Nuovo, QString(), true};
        // The empty data of the work make the window propose those of the file, so the fields show
        // the Lecco texts. The mark starts on Progetto03, and Progetto02, in use, is greyed.
        f->MostraDestinazioni(d,
                              GeneralitaImporta{QStringLiteral("Comune di Lecco"), QStringLiteral("Provincia di Lecco"),
                                                QStringLiteral("Ristrutturazione della scuola elementare \"Verdi\"")},
                              GeneralitaImporta{});
        return f;
    });
} // namespace
