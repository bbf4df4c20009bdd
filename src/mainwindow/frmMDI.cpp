/*
 * Builds the main window and passes its commands to the worksheet of the shown bill. Strips, menus
 * and status bar are created once by the constructor; AttivaPulsanti() and AttivaComandi() then
 * switch them between start screen and bill mode. Worksheet commands go through Foglio() and do
 * nothing when it is null, while those of linked subsystems first test their entry in Collegati().
 * The current bill lives in globals such as SlotCorrente, PercorsoCorrente and ModoScambio, so the
 * order in which they are set matters. AvviaProgramma() must succeed before PrimaAttivazione() and
 * ChiudeProgramma() do anything.
 */
#include "mainwindow/frmMDI.h"

#include "core/AperturaComputo.h"
#include "core/Cartelle.h"
#include "core/ComputiRecenti.h"
#include "core/CopiaRecupero.h"
#include "core/FileImpostazioni.h"
#include "core/Finestre.h"
#include "core/Grafica.h"
#include "core/ImportoNetto.h"
#include "core/NomiComputo.h"
#include "core/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/RegistroFinestre.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/frmSoloHelp.h"
#include "mainwindow/AvvioChiusura.h"
#include "mainwindow/Collegamenti.h"
#include "mainwindow/ColoriFoglio.h"
#include "mainwindow/ComandiFoglio.h"
#include "mainwindow/IconeBarre.h"
#include "mainwindow/ImmagineAvvio.h"
#include "mainwindow/SalvaConNome.h"
#include "mainwindow/Schermo.h"
#include "mainwindow/TestiAiuto.h"
#include "mainwindow/frmImpostazioni.h"
#include "mainwindow/frmRecenti.h"
#include "prices/ComandiPrezzi.h"
#include "worksheet/QuantitaSal.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The guarded pointer turns null by itself when the window is destroyed, so FinestraPrincipale()
// gives null and not a dead address. Callers have to test it.
QPointer<frmMDI> principale;

// Heights and widths of the strips, twips.
constexpr int AltezzaBarraSuperiore = 420;
constexpr int AltezzaStrisciaTitolo = 375;
constexpr int LarghezzaBarraIcone = 504;
constexpr int LarghezzaPannelloLaterale = 5805;
constexpr int AltezzaIcona = 390;

int px(double twips)
{
    return TwipsInPixel(twips);
}

// The strips' cyan, &H00FFFF00&.
QColor Ciano()
{
    // The bytes run blue, green, red from the high end: blue and green full, no red.
    return ColoreDaLong(0x00FFFF00u);
}

// A strip of the window painted in the program's cyan.
QWidget* StrisciaCiano(QWidget* genitore, const QString& nome)
{
    auto* striscia = new QWidget(genitore);
    striscia->setObjectName(nome);
    // A plain child widget doesn't paint the window colour of its palette by itself; without this
    // call the strip would show its parent's background.
    striscia->setAutoFillBackground(true);
    QPalette p = striscia->palette();
    p.setColor(QPalette::Window, Ciano());
    p.setColor(QPalette::WindowText, Qt::black);
    striscia->setPalette(p);
    return striscia;
}

QString ColoreCss(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

// The colour of the pressed state comes from the given one: darker(115) divides the brightness by
// 1.15, so the grey 236 becomes about 205. Each button thus needs a single colour.
QString StilePulsante(const QColor& fondo)
{
    return QStringLiteral("QPushButton { background-color: %1; border: 1px solid #5a6a70; border-radius: 2px; "
                          "padding: 1px 6px; }"
                          "QPushButton:hover { border-color: #1c5d99; }"
                          "QPushButton:pressed { background-color: %2; }"
                          "QPushButton:disabled { color: #8a9496; }")
        .arg(ColoreCss(fondo), ColoreCss(fondo.darker(115)));
}

// Gives the object name of a control that belongs to an indexed group: "cmdIcone" and 4 become
// "cmdIcone(4)". The same function serves to create the names and to look them up.
QString NomeIndice(const QString& nome, int indice)
{
    return QStringLiteral("%1(%2)").arg(nome).arg(indice);
}

// immagine decides what the button shows: if true, icona is drawn and the caption is not used; if
// false, the caption is written and icona is not read. A row's position in the table below is the
// index given to cmdIcone_Click(), so rows can't be moved or inserted without changing its cases.
struct DatiIcona {
    const char* didascalia;
    const char* suggerimento;
    bool immagine;
    Icona icona;
};

// Icon buttons 0 to 21: caption (when no picture), tooltip.
const DatiIcona Icone[22] = {
    {"", "Apre/Crea Computi - Crea Lavori", true, Icona::Apre},
    {"D", "Date Lavorazioni (solo SAL)", false, Icona::Logo},
    {"", "Salva il Computo Corrente", true, Icona::Salva},
    {"", "Seleziona tutto il capitolo corrente", true, Icona::SelezionaTutto},
    {"", "Copia il Blocco Selezionato", true, Icona::Copia},
    {"", "Taglia il Blocco Selezionato", true, Icona::Taglia},
    {"", "Elimina il Blocco Selezionato", true, Icona::Elimina},
    {"", "Incolla il Blocco Selezionato", true, Icona::Incolla},
    {"", "Cerca Testo tra i righi di commento del Capitolo Corrente", true, Icona::Trova},
    {"", "EDITA COMMENTO", true, Icona::Commento},
    {"S", "Copia Dati Numerici del Rigo Superiore (Control+S)", false, Icona::Logo},
    {"Q", "Quantità di cui al Numero ... (Control+Q)", false, Icona::Logo},
    {"lstQ", "Visualizza la lista di degli Articoli con quantità che fanno riferimento ad altri articoli", false,
     Icona::Logo},
    {"M", "Sviluppi Lineari (in L) e Medie in B e H (Control+M)", false, Icona::Logo},
    {"T", "Diametri e Pesi Tondini (Control+T)", false, Icona::Logo},
    {"N", "Scrive annotazioni relative all'Articolo Corrente", false, Icona::Logo},
    {"ma", "Movimenta Articoli (cambia ordine di inserimento)", false, Icona::Logo},
    {"D", "Inserisce Date (solo peri SAL)", false, Icona::Logo},
    {"cRif", "Gestione Computi di Riferimento", false, Icona::Logo},
    {"Ric", "Esegue un ricalcolo generale", false, Icona::Logo},
    {"Sim", "Visualizza griglia Simboli", false, Icona::Logo},
    {"\u00D8", "Inserisce questo Simbolo", false, Icona::Logo},
};

// Row 0 of the table below is empty on purpose: the panels are numbered from 1 to 14 and the
// number is used directly as the index.
struct DatiPannello {
    const char* testo;
    const char* suggerimento;
};

const DatiPannello Pannelli[15] = {
    {"", ""},
    {"Progrerssivo Generale", "Progressivo Generale"},
    {"Progressivo Capitolo", "Progressivo Capitolo"},
    {"Codice", "Codice Articolo Corrente"},
    {"U.M.", "Unità di Misura"},
    {"Quantità", "Quantità Articolo Corrente"},
    {"P.U.", "Prezzo Unitario Articolo Corrente"},
    {"Importo articolo corrente", "Importo Complessivo Articolo Corrente"},
    {"Simbolo Moneta", "Moneta Corrente"},
    {"Totale Lordo", "Totale Lordo"},
    {"Incrementi", "Importo con incrementi globali"},
    {"Sicurezza", "Incidenza Sicurezza"},
    {"ManoDopera", "Incidenza Mano d'Opera"},
    {"Ribasso", "Importo Ribasso o Aumento Contrattuale"},
    {"Netto", "Totale Netto"},
};

const QString SoloLetturaNegata = QStringLiteral("Impossibile apportare modifiche ad un Computo in Solo Lettura.");

} // namespace

frmMDI* FinestraPrincipale()
{
    return principale.data();
}

// Leaves the window on the start screen with no file read; the settings, the price lists and the
// recent bills come with AvviaProgramma(). A window that was only constructed therefore writes
// nothing when it closes.
frmMDI::frmMDI(QWidget* parent)
    : QMainWindow(parent)
{
    principale = this;
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(QStringLiteral("Velmiran"));
    setWindowIcon(IconaBarra(Icona::Logo));
    resize(1024, 700);

    // These three calls come before everything else. DisponeBarraComandi() measures the strips
    // and, through AttivaPulsanti(), looks up menu entries by name and uses them without a null
    // test, so the menus must exist by then.
    CreaStrisce();
    CreaMenu();
    CreaBarraStato();

    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2(0)"));
    // One tick a minute. The timer is only prepared here and is started at the end of
    // AvviaProgramma().
    timer2_->setInterval(60000);
    connect(timer2_, &QTimer::timeout, this, [this] { Timer2_Timer(0); });

    // The start screen as the window is designed; the start-up sets the rest.
    DisponeBarraComandi();
    AttivaComandi(QStringLiteral("MDI"), false);
    // A menu on the bar is hidden through its action; hiding the QMenu itself would leave its
    // title on the bar.
    findChild<QMenu*>(QStringLiteral("mnuSelect"))->menuAction()->setVisible(false);

    // The windows that change the current bill lay out the amount bar and the open-bill
    // buttons through core.
    Servizi().BarraImporti = [finestra = QPointer<frmMDI>(this)](const StatoBarraImporti& stato) {
        // The service may outlive this window, so the lambda holds a guarded pointer and tests it
        // at each call. After the window is gone the call does nothing.
        if (finestra)
            MostraBarraImporti(stato, finestra->txtSal_, finestra->chRibasso_, finestra->chIncrementi_,
                               finestra->cmdHelp_[1]);
    };
    Servizi().DisponeIcone = [finestra = QPointer<frmMDI>(this)] {
        if (finestra)
            finestra->PulsantiAperti();
    };
    // The links come first, since AggiornaCollegamenti() enables the commands according to what it
    // finds in them.
    CollegaSottosistemi();
    AggiornaCollegamenti();
}

frmMDI::~frmMDI()
{
    if (timer2_)
        timer2_->stop();
    // Only the window that is still the registered one takes its services away. Had another frmMDI
    // been built in the meantime, principale would point to that one and its services must stay.
    if (principale.data() == this) {
        Servizi().BarraImporti = nullptr;
        Servizi().DisponeIcone = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Strips

void frmMDI::CreaStrisce()
{
    auto* centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("Client"));
    auto* colonna = new QVBoxLayout(centro);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);

    // These two must run before CreaBarraIcone() further down: they create icon buttons 0 and 2,
    // which that method finishes and would otherwise use before they exist.
    CreaBarraSuperiore();
    CreaStrisciaTitolo();
    colonna->addWidget(barraSuperiore_);
    colonna->addWidget(strisciaTitolo_);

    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);
    CreaBarraIcone();
    corpo->addWidget(barraIcone_);

    auto* mezzo = new QVBoxLayout;
    mezzo->setSpacing(0);
    immagineAvvio_ = new ImmagineAvvio(centro);
    immagineAvvio_->setObjectName(QStringLiteral("Picture1(0)"));
    area_ = new QMdiArea(centro);
    area_->setObjectName(QStringLiteral("AreaDocumenti"));
    area_->setBackground(QColor(128, 128, 128));
    area_->hide();
    // The start picture and the document area share the same place with equal stretch.
    // AttivaPulsanti() shows one and hides the other, so the visible one takes all the room.
    mezzo->addWidget(immagineAvvio_, 1);
    mezzo->addWidget(area_, 1);
    corpo->addLayout(mezzo, 1);

    CreaPannelloLaterale();
    corpo->addWidget(pannelloLaterale_);
    colonna->addLayout(corpo, 1);

    lineaSotto_ = new QWidget(centro);
    lineaSotto_->setObjectName(QStringLiteral("PicSotto"));
    lineaSotto_->setAutoFillBackground(true);
    QPalette giallo = lineaSotto_->palette();
    giallo.setColor(QPalette::Window, ColoreQB(14));
    lineaSotto_->setPalette(giallo);
    // With height 0 the yellow line is part of the layout but can't be seen.
    lineaSotto_->setFixedHeight(0);
    colonna->addWidget(lineaSotto_);
    setCentralWidget(centro);

    // The calculator on the start picture and the user's logo panel at its bottom right.
    calcolatrice_[0] = new QToolButton(immagineAvvio_);
    calcolatrice_[0]->setObjectName(QStringLiteral("Image2(0)"));
    calcolatrice_[0]->setIcon(IconaBarra(Icona::Calcolatrice));
    calcolatrice_[0]->setIconSize(QSize(40, 40));
    calcolatrice_[0]->setAutoRaise(true);
    calcolatrice_[0]->setToolTip(QStringLiteral("Calcolatrice"));
    calcolatrice_[0]->move(12, 12);
    connect(calcolatrice_[0], &QToolButton::clicked, this, [this] {
        CopiaForzata();
        if (Collegati().Calcolatrice)
            Collegati().Calcolatrice();
    });

    pannelloLogo_ = new QFrame(immagineAvvio_);
    pannelloLogo_->setObjectName(QStringLiteral("Picture8"));
    static_cast<QFrame*>(pannelloLogo_)->setFrameShape(QFrame::StyledPanel);
    pannelloLogo_->setAutoFillBackground(true);
    auto* logo = new QHBoxLayout(pannelloLogo_);
    immagineLogo_ = new QLabel(pannelloLogo_);
    immagineLogo_->setObjectName(QStringLiteral("Image3"));
    immagineLogo_->setFixedSize(72, 72);
    immagineLogo_->setScaledContents(true);
    logo->addWidget(immagineLogo_);
    auto* righe = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(pannelloLogo_);
        l->setObjectName(NomeIndice(QStringLiteral("RigheLogoUtente"), i));
        if (i == 0) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        lineeLogo_.append(l);
        righe->addWidget(l);
    }
    logo->addLayout(righe);
    pannelloLogo_->hide();
    // The logo panel belongs to no layout. The filter calls MostraLogoUtente() whenever the
    // picture changes size, which moves the panel back to its corner.
    immagineAvvio_->installEventFilter(this);

    // F1 on the start picture is "Guida".
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), immagineAvvio_);
    // A shortcut works while its parent widget is visible, so this one is active on the start
    // screen and not when a bill covers the picture. The test of the button is needed because the
    // shortcut doesn't pass through it.
    connect(f1, &QShortcut::activated, this, [this] {
        if (cmdHelp_[0]->isEnabled())
            ApreFinestraGuida();
    });
}

// The children of this strip get no layout. DisponeStrisce() places them by hand, because some
// have to share the same area: the text lbAiuto_ lies where the main buttons are.
void frmMDI::CreaBarraSuperiore()
{
    barraSuperiore_ = StrisciaCiano(this, QStringLiteral("Picture2"));
    barraSuperiore_->setFixedHeight(px(AltezzaBarraSuperiore));
    barraSuperiore_->installEventFilter(this);

    lbAiuto_ = new QPlainTextEdit(barraSuperiore_);
    lbAiuto_->setObjectName(QStringLiteral("lbAiuto"));
    lbAiuto_->setReadOnly(true);
    lbAiuto_->setFocusPolicy(Qt::NoFocus);
    lbAiuto_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbAiuto_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbAiuto_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The mouse events of a text edit arrive at its viewport, so tracking and filter are set
    // there. Without tracking, eventFilter() would see movements only with a button held down.
    lbAiuto_->viewport()->setMouseTracking(true);
    lbAiuto_->viewport()->installEventFilter(this);

    // Only created here; CreaBarraIcone() gives it name, tooltip, picture and command together
    // with the other icon buttons.
    cmdIcone_[0] = new QToolButton(barraSuperiore_);
    cmdHelp_[0] = new QPushButton(QStringLiteral("Guida"), barraSuperiore_);
    cmdHelp_[0]->setObjectName(QStringLiteral("cmdHelp(0)"));
    cmdHelp_[0]->setStyleSheet(StilePulsante(QColor(236, 236, 236)));
    connect(cmdHelp_[0], &QPushButton::clicked, this, &frmMDI::ApreFinestraGuida);

    const char* principali[4] = {"Documenti Progettuali e Contabili", "Inserimento e/o Gestione &Articoli",
                                 "Gestione &Prezzi", "&STRUMENTI"};
    for (int i = 0; i < 4; ++i) {
        cmdPulsanti_[i] = new QPushButton(QString::fromUtf8(principali[i]), barraSuperiore_);
        cmdPulsanti_[i]->setObjectName(NomeIndice(QStringLiteral("cmdPulsanti"), i));
        const bool verde = i == 0 || i == 3;
        cmdPulsanti_[i]->setStyleSheet(StilePulsante(verde ? QColor(120, 200, 120) : QColor(236, 236, 236)));
        QFont f = cmdPulsanti_[i]->font();
        f.setBold(true);
        cmdPulsanti_[i]->setFont(f);
        connect(cmdPulsanti_[i], &QPushButton::clicked, this, [this, i] { cmdPulsanti_Click(i); });
    }
    cmdRiepilogo_ = new QPushButton(QStringLiteral("&RIEPILOGO"), barraSuperiore_);
    cmdRiepilogo_->setObjectName(QStringLiteral("cmdRiepilogo"));
    cmdRiepilogo_->setStyleSheet(StilePulsante(QColor(236, 236, 236)));
    QFont grassetto = cmdRiepilogo_->font();
    grassetto.setBold(true);
    cmdRiepilogo_->setFont(grassetto);
    connect(cmdRiepilogo_, &QPushButton::clicked, this, &frmMDI::cmdRiepilogo_Click);
    cmdVuoto_ = new QPushButton(barraSuperiore_);
    cmdVuoto_->setObjectName(QStringLiteral("cmdVuoto"));
    // A filler and not a command: disabled, without border and in the strip's own cyan.
    // DisponeStrisce() stretches it from the last button to the right edge.
    cmdVuoto_->setEnabled(false);
    cmdVuoto_->setFocusPolicy(Qt::NoFocus);
    cmdVuoto_->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: none; }").arg(ColoreCss(Ciano())));
}

void frmMDI::CreaStrisciaTitolo()
{
    strisciaTitolo_ = StrisciaCiano(this, QStringLiteral("Picture7"));
    strisciaTitolo_->setFixedHeight(px(AltezzaStrisciaTitolo));
    strisciaTitolo_->installEventFilter(this);
    strisciaTitolo_->hide();

    cmdIcone_[2] = new QToolButton(strisciaTitolo_);
    unLoadMe_ = new QPushButton(QStringLiteral("CHIUDE"), strisciaTitolo_);
    unLoadMe_->setObjectName(QStringLiteral("unLoadMe"));
    unLoadMe_->setStyleSheet(StilePulsante(QColor(170, 240, 170)));
    connect(unLoadMe_, &QPushButton::clicked, this, &frmMDI::unLoadMe_Click);
    // The loop starts from 1 so that array index, object name and number on the button agree. The
    // buttons stay hidden until PulsantiAperti() finds at least two open bills.
    for (int i = 1; i <= 9; ++i) {
        cmdAperti_[i] = new QPushButton(QString::number(i), strisciaTitolo_);
        cmdAperti_[i]->setObjectName(NomeIndice(QStringLiteral("cmdAperti"), i));
        cmdAperti_[i]->setStyleSheet(StilePulsante(QColor(236, 236, 236)));
        cmdAperti_[i]->hide();
        connect(cmdAperti_[i], &QPushButton::clicked, this, [this, i] { cmdAperti_Click(i); });
    }
    meCaption_ = new QLabel(QStringLiteral("Titolo Capitolo"), strisciaTitolo_);
    meCaption_->setObjectName(QStringLiteral("meCaption"));
    // A label has no click signal. eventFilter() turns the release of the mouse on it into
    // meCaption_Click(), and does the same for txtSal_ below.
    meCaption_->installEventFilter(this);
    QFont f = meCaption_->font();
    f.setBold(true);
    meCaption_->setFont(f);
    lineaTitolo_ = new QFrame(strisciaTitolo_);
    lineaTitolo_->setObjectName(QStringLiteral("Command1"));
    lineaTitolo_->setFrameShape(QFrame::VLine);
    lineaTitolo_->setFrameShadow(QFrame::Sunken);

    fraImporti_ = new QFrame(strisciaTitolo_);
    fraImporti_->setObjectName(QStringLiteral("fraImporti"));
    auto* importi = new QHBoxLayout(fraImporti_);
    importi->setContentsMargins(2, 1, 2, 1);
    txtSal_ = new QLineEdit(fraImporti_);
    txtSal_->setObjectName(QStringLiteral("txtSal"));
    txtSal_->setReadOnly(true);
    txtSal_->setFixedWidth(px(1500));
    txtSal_->setAlignment(Qt::AlignRight);
    txtSal_->installEventFilter(this);
    txtSal_->hide();
    chRibasso_ = new QCheckBox(QStringLiteral("Importi NETTI"), fraImporti_);
    chRibasso_->setObjectName(QStringLiteral("chRibasso"));
    chIncrementi_ = new QCheckBox(QStringLiteral("Importi CON Incrementi"), fraImporti_);
    chIncrementi_->setObjectName(QStringLiteral("chIncrementi"));
    importi->addWidget(txtSal_);
    importi->addWidget(chRibasso_);
    importi->addWidget(chIncrementi_);
    // clicked() comes from the user, toggled() from every change, even one made by code. So
    // setting a switch in code does not redraw the worksheet. On a user's click toggled() is
    // emitted first, and ImportiConIncrementi is already up to date when chImporti_Click() runs.
    connect(chRibasso_, &QCheckBox::clicked, this, &frmMDI::chImporti_Click);
    connect(chIncrementi_, &QCheckBox::clicked, this, &frmMDI::chImporti_Click);
    // The amounts read the increments switch as it stands, however it was set.
    connect(chIncrementi_, &QCheckBox::toggled, this, [](bool spuntato) { ImportiConIncrementi = spuntato; });

    cmdHelp_[1] = new QPushButton(QStringLiteral("?"), strisciaTitolo_);
    cmdHelp_[1]->setObjectName(QStringLiteral("cmdHelp(1)"));
    cmdHelp_[1]->setStyleSheet(StilePulsante(QColor(236, 236, 236)));
    connect(cmdHelp_[1], &QPushButton::clicked, this, [this] {
        strisciaTitolo_->setFocus();
        Aiuto(AiutoCasellaSal(), frmSoloHelp::OkStampa, 0.7, 0.45);
        if (ComputoMostrato())
            FocusFoglio();
    });

    // Created after the numbered buttons, so it is stacked above them. DisponeStrisce() gives it
    // the place of button 1, and PulsantiAperti() shows it when two or more bills are open.
    text1_ = new QLabel(strisciaTitolo_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAlignment(Qt::AlignCenter);
    text1_->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; font-weight: bold; "
                                         "border: 1px solid #606060; }")
                              .arg(ColoreCss(ColoreQB(14)), ColoreCss(ColoreQB(12))));
    text1_->hide();
}

void frmMDI::CreaBarraIcone()
{
    barraIcone_ = StrisciaCiano(this, QStringLiteral("Picture6"));
    auto* colonna = new QVBoxLayout(barraIcone_);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);

    // Finishes all the 22 buttons in one pass. Numbers 0 and 2 exist already, made by
    // CreaBarraSuperiore() and CreaStrisciaTitolo(); the others are created here, and from number
    // 3 on they enter the column from top to bottom.
    for (int i = 0; i < 22; ++i) {
        if (i == 0 || i == 2) {
            // Their places are in the top bar and the title strip.
            cmdIcone_[i]->setParent(i == 0 ? barraSuperiore_ : strisciaTitolo_);
        } else {
            cmdIcone_[i] = new QToolButton(barraIcone_);
        }
        QToolButton* b = cmdIcone_[i];
        b->setObjectName(NomeIndice(QStringLiteral("cmdIcone"), i));
        b->setToolTip(QString::fromUtf8(Icone[i].suggerimento));
        b->setFocusPolicy(Qt::NoFocus);
        if (Icone[i].immagine) {
            b->setIcon(IconaBarra(Icone[i].icona));
            b->setIconSize(QSize(22, 22));
        } else {
            b->setText(QString::fromUtf8(Icone[i].didascalia));
            QFont f = b->font();
            f.setBold(true);
            // Four letters in the narrow bar: a size smaller, so that none is cut.
            if (b->text().size() > 3)
                f.setPointSizeF(f.pointSizeF() * 0.8);
            b->setFont(f);
        }
        b->setStyleSheet(QStringLiteral("QToolButton { background-color: #ececec; border: 1px solid #6b7b80; "
                                        "border-radius: 2px; }"
                                        "QToolButton:hover { background-color: #fff7c0; }"
                                        "QToolButton:pressed { background-color: #d8d8d8; }"));
        connect(b, &QToolButton::clicked, this, [this, i] { cmdIcone_Click(i); });
        if (i >= 3)
            colonna->addWidget(b);
    }
    // This button is in no layout; if shown, it would stay at the bar's top corner among those
    // that are laid out.
    cmdIcone_[1]->hide();

    colonna->addStretch(1);
    calcolatrice_[1] = new QToolButton(barraIcone_);
    calcolatrice_[1]->setObjectName(QStringLiteral("Image2(1)"));
    calcolatrice_[1]->setIcon(IconaBarra(Icona::Calcolatrice));
    calcolatrice_[1]->setIconSize(QSize(26, 26));
    calcolatrice_[1]->setAutoRaise(true);
    calcolatrice_[1]->setToolTip(QStringLiteral("Calcolatrice"));
    connect(calcolatrice_[1], &QToolButton::clicked, this, [this] {
        CopiaForzata();
        if (Collegati().Calcolatrice)
            Collegati().Calcolatrice();
    });
    colonna->addWidget(calcolatrice_[1], 0, Qt::AlignHCenter);
    image1_ = new QLabel(barraIcone_);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setPixmap(DisegnaIcona(Icona::Logo, 26));
    image1_->setAlignment(Qt::AlignCenter);
    colonna->addWidget(image1_);
    barraIcone_->hide();
}

// Builds the controls empty. Only the chapter button and the article table are kept as members,
// the latter because mnuSSposta_Click() counts its rows; the rest can be reached by object name,
// so the names must not change lightly. The panel stays hidden until AttivaPulsanti(false).
void frmMDI::CreaPannelloLaterale()
{
    // The chapter list and the article list are filled by the worksheet of the shown bill.
    pannelloLaterale_ = StrisciaCiano(this, QStringLiteral("Picture1(1)"));
    pannelloLaterale_->setFixedWidth(px(LarghezzaPannelloLaterale));
    auto* colonna = new QVBoxLayout(pannelloLaterale_);
    colonna->setContentsMargins(2, 2, 2, 2);
    colonna->setSpacing(2);

    auto* cmdScorre = new QPushButton(pannelloLaterale_);
    cmdScorre->setObjectName(QStringLiteral("cmdScorre"));
    cmdScorre->setEnabled(false);
    cmdScorre->setFixedHeight(px(555));
    auto* lbScorre = new QLabel(cmdScorre);
    lbScorre->setObjectName(QStringLiteral("lbScorre"));
    lbScorre->setAlignment(Qt::AlignCenter);
    lbScorre->setText(QStringLiteral("Click e Trascina <->\noppure: DoppioClick o tasto ESC"));
    auto* strato = new QVBoxLayout(cmdScorre);
    strato->setContentsMargins(0, 0, 0, 0);
    strato->addWidget(lbScorre);
    colonna->addWidget(cmdScorre);

    auto* capitoli = new QHBoxLayout;
    cmdCapitoli_ = new QPushButton(QStringLiteral("Capi\ntoli\nF4"), pannelloLaterale_);
    cmdCapitoli_->setObjectName(QStringLiteral("cmdCapitoli"));
    cmdCapitoli_->setStyleSheet(StilePulsante(ColoreQB(14)));
    cmdCapitoli_->setFixedWidth(px(700));
    // A push button normally keeps its own height. The expanding policy makes it as tall as the
    // chapter list beside it, which leaves room for its three lines of text.
    cmdCapitoli_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(cmdCapitoli_, &QPushButton::clicked, this, &frmMDI::cmdCapitoli_Click);
    auto* listaCapitoli = new QTableWidget(0, 1, pannelloLaterale_);
    listaCapitoli->setObjectName(QStringLiteral("ListaCapitoli"));
    listaCapitoli->horizontalHeader()->hide();
    listaCapitoli->verticalHeader()->hide();
    listaCapitoli->horizontalHeader()->setStretchLastSection(true);
    listaCapitoli->setFixedHeight(px(1600));
    capitoli->addWidget(cmdCapitoli_);
    capitoli->addWidget(listaCapitoli, 1);
    colonna->addLayout(capitoli);

    articoliCapitolo_ = new QTableWidget(0, 0, pannelloLaterale_);
    articoliCapitolo_->setObjectName(QStringLiteral("FGrid1"));
    articoliCapitolo_->verticalHeader()->hide();
    articoliCapitolo_->horizontalHeader()->hide();
    colonna->addWidget(articoliCapitolo_, 1);

    auto* somme = new QLabel(pannelloLaterale_);
    somme->setObjectName(QStringLiteral("Label1"));
    somme->setFrameShape(QFrame::Box);
    colonna->addWidget(somme);
    auto* testo = new QPlainTextEdit(pannelloLaterale_);
    testo->setObjectName(QStringLiteral("txtArticolo"));
    testo->setReadOnly(true);
    testo->setFixedHeight(px(1500));
    colonna->addWidget(testo);
    pannelloLaterale_->hide();
}

void frmMDI::CreaBarraStato()
{
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("StatusBar1"));
    barra->setToolTip(QStringLiteral("Informazioni sul contenuto di questo rigo"));
    barra->setSizeGripEnabled(false);
    // A null entry at position 0 makes the index in the list equal to the panel number. Code that
    // goes through the list must therefore start from 1.
    pannelli_.append(nullptr);
    for (int i = 1; i <= 14; ++i) {
        auto* pannello = new QLabel(QString::fromUtf8(Pannelli[i].testo), barra);
        pannello->setObjectName(NomeIndice(QStringLiteral("Pannello"), i));
        pannello->setToolTip(QString::fromUtf8(Pannelli[i].suggerimento));
        pannello->setFrameShape(QFrame::Panel);
        pannello->setFrameShadow(QFrame::Sunken);
        pannello->setContentsMargins(3, 0, 3, 0);
        pannello->installEventFilter(this);
        // Panels 1, 2 and 7 get twice the share of the free width.
        barra->addPermanentWidget(pannello, i == 1 || i == 2 || i == 7 ? 2 : 1);
        pannelli_.append(pannello);
    }
    barra->hide();
}

QLabel* frmMDI::Pannello(int numero) const
{
    // A number outside 1 to 14 gives null. This covers 0 too, whose entry in the list is empty.
    return numero >= 1 && numero <= 14 ? pannelli_.at(numero) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Menus

QAction* frmMDI::Voce(QMenu* menu, const QString& nome, const QString& testo, void (frmMDI::*comando)())
{
    auto* azione = new QAction(testo, this);
    azione->setObjectName(nome);
    menu->addAction(azione);
    // Without a method the entry is not connected here and the caller must do it. This is the case
    // of the commands that need an index, such as mnuImporta_Click(i), or that act on another
    // object.
    if (comando)
        connect(azione, &QAction::triggered, this, comando);
    return azione;
}

// The object names given here are the keys for the rest of the window: AttivaComandi(),
// AttivaPulsanti(), AggiornaCollegamenti() and others find the entries by them, in several places
// without a null test. Whoever renames an entry must change those strings too, since the compiler
// can't notice a mismatch.
void frmMDI::CreaMenu()
{
    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("MenuPrincipale"));

    // File
    QMenu* file = barra->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    Voce(file, QStringLiteral("mnuFApre"), QStringLiteral("&Apre/Crea Computi - Crea Lavori"), &frmMDI::mnuFApre_Click);
    Voce(file, QStringLiteral("mnuFSalva"), QStringLiteral("&Salva"), &frmMDI::mnuFSalva_Click)
        ->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12));
    Voce(file, QStringLiteral("mnuSalvaComeHelp"), QStringLiteral("?"));
    connect(findChild<QAction*>(QStringLiteral("mnuSalvaComeHelp")), &QAction::triggered, this,
            [this] { Aiuto(AiutoSalvaCome()); });
    Voce(file, QStringLiteral("mnuSalvaCome"), QStringLiteral("Salva Con Nome"), &frmMDI::mnuSalvaCome_Click);
    // Runs before the menu is seen, which gives mnuFile_Aprendo() the time to write the proposed
    // name into the entry "Salva Con Nome".
    connect(file, &QMenu::aboutToShow, this, &frmMDI::mnuFile_Aprendo);
    Voce(file, QStringLiteral("mnuFChiude"), QStringLiteral("&Chiude"), &frmMDI::mnuFChiude_Click);
    file->addSeparator();
    Voce(file, QStringLiteral("mnuRaffronto"), QStringLiteral("QUADRO DI RAFFRONTO"), &frmMDI::mnuRaffronto_Click);
    QMenu* scambio = file->addMenu(QStringLiteral("Importa / ESPORTA"));
    scambio->setObjectName(QStringLiteral("mnuImportExport"));
    const char* voci[3] = {"IMPORTA da formato PWE/XPWE", "Importa da Documento RTF di Velmiran",
                           "ESPORTA in formato PWE"};
    // Names and command indexes start from 1 while the array starts from 0, hence i - 1 for the
    // text.
    for (int i = 1; i <= 3; ++i) {
        QAction* a = Voce(scambio, NomeIndice(QStringLiteral("mnuImporta"), i), QString::fromUtf8(voci[i - 1]));
        connect(a, &QAction::triggered, this, [this, i] { mnuImporta_Click(i); });
    }
    Voce(file, QStringLiteral("mnuFEsce"), QStringLiteral("&Esce"), &frmMDI::mnuFEsce_Click);
    file->addSeparator();
    Voce(file, QStringLiteral("mnuLista"), QStringLiteral("Lista degli Atti Definitivi"), &frmMDI::mnuLista_Click);
    file->addSeparator();
    Voce(file, QStringLiteral("mnuRecenti"), QStringLiteral("LISTA &RECENTI"), &frmMDI::mnuRecenti_Click)
        ->setVisible(false);
    // The four entries are created once, empty and hidden. MostraRecenti() later gives them text,
    // path and visibility, so no entry has to be added or removed while the program runs.
    for (int i = 1; i <= 4; ++i) {
        QAction* a = Voce(file, NomeIndice(QStringLiteral("mnuRecentFile"), i), QString());
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, i] { mnuRecentFile_Click(i); });
    }

    // Modifica
    QMenu* modifica = barra->addMenu(QStringLiteral("M&Odifica"));
    modifica->setObjectName(QStringLiteral("mnuModifica"));
    QMenu* strumenti = modifica->addMenu(QStringLiteral("Strumenti"));
    strumenti->setObjectName(QStringLiteral("mnuStrumenti"));
    // Any selected block is dropped before an entry of this menu can be chosen, because the
    // commands here work on the sheet and not on a block.
    connect(strumenti, &QMenu::aboutToShow, this, &frmMDI::DeselezionaBloccoFoglio);
    Voce(strumenti, QStringLiteral("mnuSAnnulla"), QStringLiteral("Chiude menù"), &frmMDI::FocusFoglio);
    Voce(strumenti, QStringLiteral("mnuCommento"), QStringLiteral("Edita Commento (Control + E)"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(findChild<QAction*>(QStringLiteral("mnuCommento")), &QAction::triggered, this,
            [this] { cmdIcone_Click(9); });
    Voce(strumenti, QStringLiteral("mnuPs"), QStringLiteral("Parti Simili"));
    connect(findChild<QAction*>(QStringLiteral("mnuPs")), &QAction::triggered, this, [this] {
        Avvisa(this,
               QStringLiteral("Per informazioni sulle parti simili fare Clic sul pulsantino \"PSimili\" posto "
                              "alla sinistra dell'etichetta \"Lunghezze\" nel Foglio di Lavoro."));
    });
    Voce(strumenti, QStringLiteral("mnuSimboli"), QStringLiteral("Inserisce Simbolo"));
    connect(findChild<QAction*>(QStringLiteral("mnuSimboli")), &QAction::triggered, this, [this] {
        if (ComandiFoglio* f = Foglio())
            f->InserisceSimboli(-1);
    });
    Voce(strumenti, QStringLiteral("mnuDate"), QStringLiteral("Date Lavorazioni (solo SAL)"), &frmMDI::mnuDate_Click);
    Voce(strumenti, QStringLiteral("mnuNote"), QStringLiteral("Pro memoria"), &frmMDI::mnuNote_Click);
    Voce(strumenti, QStringLiteral("mnuImpostazioni"), QStringLiteral("I  M  P  O  S  T  A  Z  I  O  N  I"),
         &frmMDI::mnuImpostazioni_Click);
    strumenti->addSeparator();
    Voce(strumenti, QStringLiteral("mnuAiuto(0)"), QStringLiteral("?"));
    connect(findChild<QAction*>(QStringLiteral("mnuAiuto(0)")), &QAction::triggered, this, [] {
        if (Collegati().NoteApertura)
            Collegati().NoteApertura(AiutoRicalcolo());
    });
    const char* ricalcoli[3] = {"Ricalcolo", "Gestione Computi di Riferimento", "RILEGGE ARTICOLI da TARIFFE"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = Voce(strumenti, NomeIndice(QStringLiteral("mnuRic"), i), QString::fromUtf8(ricalcoli[i]));
        connect(a, &QAction::triggered, this, [this, i] { mnuRic_Click(i); });
    }
    Voce(strumenti, QStringLiteral("mnuSRecupera"), QStringLiteral("RECUPERA Righi o Blocchi di righi ELIMINATI"),
         &frmMDI::mnuSRecupera_Click);
    strumenti->addSeparator();
    Voce(strumenti, QStringLiteral("mnuSSposta"), QStringLiteral("MOVIMENTA Articoli"), &frmMDI::mnuSSposta_Click);
    Voce(strumenti, QStringLiteral("mnuCambiaArticoli"), QStringLiteral("SOSTITUISCE Articolo"));
    connect(findChild<QAction*>(QStringLiteral("mnuCambiaArticoli")), &QAction::triggered, this, [this] {
        if (ComandiFoglio* f = Foglio())
            f->CambiaArticoli();
    });
    Voce(strumenti, QStringLiteral("mnuCambiaTar"), QStringLiteral("SOSTITUISCE Tariffa"));
    connect(findChild<QAction*>(QStringLiteral("mnuCambiaTar")), &QAction::triggered, this, [] {
        if (Collegati().SostituisceTariffa)
            Collegati().SostituisceTariffa();
    });
    strumenti->addSeparator();
    Voce(strumenti, QStringLiteral("mnuEliminaDati"), QStringLiteral("ELIMINA Dati Numerici"),
         &frmMDI::mnuEliminaDati_Click);
    Voce(strumenti, QStringLiteral("mnuEliminaVuoti"), QStringLiteral("ELIMINA Righi Vuoti"));
    connect(findChild<QAction*>(QStringLiteral("mnuEliminaVuoti")), &QAction::triggered, this, [this] {
        if (ComandiFoglio* f = Foglio())
            f->EliminaRighiVuoti();
    });
    strumenti->addSeparator();
    Voce(strumenti, QStringLiteral("mnuSCopia"), QStringLiteral("Copia Dati dal Rigo Superiore"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(findChild<QAction*>(QStringLiteral("mnuSCopia")), &QAction::triggered, this,
            [this] { cmdIcone_Click(10); });
    Voce(strumenti, QStringLiteral("mnuSQuantita"), QStringLiteral("Quantità di cui al Numero . . . . . "))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(findChild<QAction*>(QStringLiteral("mnuSQuantita")), &QAction::triggered, this,
            [this] { cmdIcone_Click(11); });
    Voce(strumenti, QStringLiteral("mnuSMedie"), QStringLiteral("Sviluppi Lineari e Medie"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(findChild<QAction*>(QStringLiteral("mnuSMedie")), &QAction::triggered, this,
            [this] { cmdIcone_Click(13); });
    Voce(strumenti, QStringLiteral("mnuSPesi"), QStringLiteral("Diametri e Pesi Tondini"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(findChild<QAction*>(QStringLiteral("mnuSPesi")), &QAction::triggered, this, [this] { cmdIcone_Click(14); });

    Voce(modifica, QStringLiteral("mnuMhelp"), QStringLiteral("?"));
    connect(findChild<QAction*>(QStringLiteral("mnuMhelp")), &QAction::triggered, this,
            [this] { Aiuto(AiutoModifica()); });
    // Adds to "Modifica" an entry that acts on the worksheet. The worksheet is asked for at each
    // trigger and not captured, because the shown bill changes while the menu stays the same. With
    // no worksheet the entry does nothing.
    auto suFoglio = [this](const QString& nome, const QString& testo, const QKeySequence& tasto,
                           std::function<void(ComandiFoglio*)> azione) {
        QAction* a = Voce(findChild<QMenu*>(QStringLiteral("mnuModifica")), nome, testo);
        if (!tasto.isEmpty())
            a->setShortcut(tasto);
        connect(a, &QAction::triggered, this, [this, azione] {
            if (ComandiFoglio* f = Foglio())
                azione(f);
        });
        return a;
    };
    suFoglio(QStringLiteral("mnuInserimentoArticolo"), QStringLiteral("Inserimento diretto Articolo"),
             QKeySequence(Qt::CTRL | Qt::Key_I), [](ComandiFoglio* f) { f->InserimentoDiretto(); });
    suFoglio(QStringLiteral("mnuSenzaCodice"), QStringLiteral("PrezzoSenzaCodice"), QKeySequence(Qt::Key_F2),
             [](ComandiFoglio* f) { f->SenzaCodice(); });
    suFoglio(QStringLiteral("mnuNuovoRif"), QStringLiteral("Sostituisce Riferimento"), QKeySequence(),
             [](ComandiFoglio* f) { f->QuantitaVoceSostituisce(); });
    suFoglio(QStringLiteral("mnuConverteBl"), QStringLiteral("Converte in Blocco Medie"), QKeySequence(),
             [](ComandiFoglio* f) { f->ConverteInBlocco(); });
    suFoglio(QStringLiteral("mnuSPsomme"), QStringLiteral("SommeParziali"), QKeySequence(), [](ComandiFoglio* f) {
        // The focus is given back here, since these entries call the worksheet directly and don't
        // pass through cmdIcone_Click(), which does it for the icon buttons.
        f->SommaParziale();
        f->FuocoAlFoglio();
    });
    suFoglio(QStringLiteral("mnuMTondini"), QStringLiteral("ModificaPesiTondini"), QKeySequence(),
             [](ComandiFoglio* f) { f->ModificaTondini(); });
    Voce(modifica, QStringLiteral("mnuMCopia"), QStringLiteral("&Copia"), &frmMDI::mnuMCopia_Click)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    QAction* taglia = Voce(modifica, QStringLiteral("mnuMTaglia(0)"), QStringLiteral("&Taglia"));
    taglia->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    connect(taglia, &QAction::triggered, this, [this] { mnuMTaglia_Click(0); });
    connect(Voce(modifica, QStringLiteral("mnuMTaglia(1)"), QStringLiteral("&Elimina (CANC)")), &QAction::triggered,
            this, [this] { mnuMTaglia_Click(1); });
    Voce(modifica, QStringLiteral("mnuMIncolla"), QStringLiteral("&Incolla"), &frmMDI::mnuMIncolla_Click)
        ->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    Voce(modifica, QStringLiteral("mnuMTutto"), QStringLiteral("Seleziona&TUTTO"), &frmMDI::mnuMTutto_Click);
    Voce(modifica, QStringLiteral("mnuMTrova"), QStringLiteral("Trova"), &frmMDI::mnuMTrova_Click);

    // ProcedureColleGate
    QMenu* autonome = barra->addMenu(QStringLiteral("ProcedureColle&Gate"));
    autonome->setObjectName(QStringLiteral("mnuAutonome"));
    connect(autonome, &QMenu::aboutToShow, this, &frmMDI::DeselezionaBloccoFoglio);
    Voce(autonome, QStringLiteral("mnuPHelp"), QStringLiteral("?"), &frmMDI::mnuPHelp_Click);
    Voce(autonome, QStringLiteral("mnuGestioneTariffe"), QStringLiteral("Gestione&TARIFFE"),
         &frmMDI::mnuGestioneTariffe_Click);
    Voce(autonome, QStringLiteral("mnuAnalisi"), QStringLiteral("Gestione Archivi Analisi Prezzi e Analisi"),
         &frmMDI::mnuAnalisi_Click);
    Voce(autonome, QStringLiteral("mnuGruppi"), QStringLiteral("Capitolato Speciale d'Appalto"),
         &frmMDI::mnuGruppi_Click);
    Voce(autonome, QStringLiteral("mnuSicMan"), QStringLiteral("Calcolo Incidenza Sicurezza e Mano d'opera"),
         &frmMDI::mnuSicMan_Click);
    Voce(autonome, QStringLiteral("mnuTabelleMat"), QStringLiteral("Tabelle Materiali D.M. 11/11/78"),
         &frmMDI::mnuTabelleMat_Click);
    Voce(autonome, QStringLiteral("mnuUominiGiorno"), QStringLiteral("Calcolo Uomini-Giorno"),
         &frmMDI::mnuUominiGiorno_Click);
    Voce(autonome, QStringLiteral("mnuCrono"), QStringLiteral("CronoProgramma"), &frmMDI::mnuCrono_Click);
    Voce(autonome, QStringLiteral("mnuQuadroEconomico"), QStringLiteral("Quadro Economico"),
         &frmMDI::mnuQuadroEconomico_Click);
    Voce(autonome, QStringLiteral("mnuCertificato"), QStringLiteral("Certificato di Pagamento"),
         &frmMDI::mnuCertificato_Click);

    QAction* datiGenerali = barra->addAction(QStringLiteral("DATI_&GENERALI"));
    datiGenerali->setParent(this);
    datiGenerali->setObjectName(QStringLiteral("mnuDatiGen"));
    connect(datiGenerali, &QAction::triggered, this, &frmMDI::mnuDatiGen_Click);
    QAction* capitoli = barra->addAction(QStringLiteral("GestioneCapitoli (F4)"));
    capitoli->setParent(this);
    capitoli->setObjectName(QStringLiteral("mnuCapitoli"));
    // The key belongs to this action; the button cmdCapitoli_ mentions F4 in its caption and runs
    // the same method.
    capitoli->setShortcut(QKeySequence(Qt::Key_F4));
    connect(capitoli, &QAction::triggered, this, &frmMDI::cmdCapitoli_Click);

    // The popup of the side panel's article list; never on the menu bar.
    QMenu* selezioni = barra->addMenu(QStringLiteral("Selezioni"));
    selezioni->setObjectName(QStringLiteral("mnuSelect"));
    const char* selez[4] = {"Chiude menù", "Seleziona Tutto", "Deseleziona Tutto", "Inverti Selezione"};
    // Its items act on the side panel's article list, which the worksheet fills.
    for (int i = 0; i < 4; ++i)
        Voce(selezioni, NomeIndice(QStringLiteral("mnuSelezione"), i), QString::fromUtf8(selez[i]))->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Layout

void frmMDI::DisponeBarraComandi()
{
    // The class is chosen once, from the screen the window starts on.
    QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    // Widths are compared in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so a screen
    // of 1024 pixels gives 15360, the value also used when no screen is found.
    const int tpp = TwipsPerPixelDaDpi(schermo ? schermo->logicalDotsPerInchY() : 96);
    const double larghezza = schermo ? double(schermo->geometry().width()) * tpp : 15360;
    const ScalaSchermo scala = ScalaPerSchermo(larghezza, tpp, ClasseSchermo);
    ClasseSchermo = scala.classe;
    scalaIcone_ = scala.scala;
    QFont f = lbAiuto_->font();
    f.setPointSize(scala.puntiAiuto > 0 ? scala.puntiAiuto : 8);
    lbAiuto_->setFont(f);

    // Below scale 1 the bar shrinks a little less than the icons' height. At scale 0.8 the width
    // is 504 * 0.8 * 1.06, about 427 twips, and the height 390 * 0.8 = 312. From 1 upwards both
    // keep their full size.
    const int larghezzaIcona = px(LarghezzaBarraIcone * (scalaIcone_ < 1 ? scalaIcone_ * 1.06 : 1.0));
    barraIcone_->setFixedWidth(larghezzaIcona);
    const int altezzaIcona = px(AltezzaIcona * (scalaIcone_ < 1 ? scalaIcone_ : 1.0));
    for (int i = 3; i < 22; ++i) {
        // Button 21 is hidden while no symbol has been chosen; button 20 then takes double height
        // and fills its place too.
        cmdIcone_[i]->setFixedSize(larghezzaIcona,
                                   i == 20 && DidascaliaSimbolo.isEmpty() ? altezzaIcona * 2 : altezzaIcona);
        const int lato = qMin(larghezzaIcona, altezzaIcona) - 4;
        cmdIcone_[i]->setIconSize(QSize(lato, lato));
    }
    cmdIcone_[21]->setText(DidascaliaSimbolo.isEmpty() ? QString() : DidascaliaSimbolo);
    cmdIcone_[21]->setVisible(!DidascaliaSimbolo.isEmpty());

    // The constructor's call comes before the command line is read, so the fee caption can appear
    // only with the second call, made by AvviaProgramma() after it has set ModoParcella.
    if (ModoParcella) {
        cmdPulsanti_[0]->setText(QStringLiteral("Associa Voci di Computo alle Categorie per Parcella"));
        cmdPulsanti_[0]->setToolTip(cmdPulsanti_[0]->text());
    }
    DisponeStrisce();
    // The layout ends on the start screen. mnuFApre_Click() passes false when a bill is opened.
    AttivaPulsanti(true);
}

// Places the controls of the top bar and of the title strip by hand, from left to right. x is the
// running left edge: each control starts where the one before ends. It runs at each resize of the
// two strips and whenever the set of open-bill buttons changes, so it must give the same result if
// repeated.
void frmMDI::DisponeStrisce()
{
    // The maximum width is the one fixed by DisponeBarraComandi(). It is right even while the icon
    // bar is hidden, when its actual width may not have been updated yet.
    const int larghezzaIcona = barraIcone_->maximumWidth();
    const int hBarra = barraSuperiore_->height();
    // Width of the caption plus 18 pixels of margin, but not below the given minimum. The "&" is
    // removed because it only marks the shortcut letter. With a minimum of 60, a text of 50 pixels
    // gives 68 and one of 30 stays at 60.
    auto larghezzaTesto = [](QPushButton* b, int minima) {
        return qMax(minima, b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))) + 18);
    };

    // Top bar.
    cmdIcone_[0]->setGeometry(0, 0, larghezzaIcona, hBarra);
    cmdIcone_[0]->setIconSize(QSize(hBarra - 6, hBarra - 6));
    int x = larghezzaIcona + px(10);
    cmdHelp_[0]->setGeometry(x, 0, larghezzaTesto(cmdHelp_[0], px(900)), hBarra);
    // QRect::right() is the last pixel inside the rectangle, so the next free one is right() + 1:
    // a button at 34 with width 60 has right() 93 and the next starts at 94.
    x = cmdHelp_[0]->geometry().right() + 1;
    const int inizio0 = x;
    const int larghezze[4] = {larghezzaTesto(cmdPulsanti_[0], px(3090)), larghezzaTesto(cmdPulsanti_[1], px(3090)),
                              larghezzaTesto(cmdPulsanti_[2], px(1525)), larghezzaTesto(cmdPulsanti_[3], px(1525))};
    // In fee mode the caption of button 0 is long. Here it gets the standard width, so that the
    // buttons after it fall in their usual places; once they are set, it is stretched as far as
    // the summary button.
    if (!ModoParcella)
        cmdPulsanti_[0]->setGeometry(x, 0, larghezze[0], hBarra);
    else
        cmdPulsanti_[0]->setGeometry(x, 0, px(3090), hBarra);
    x = cmdPulsanti_[0]->geometry().right() + 1;
    for (int i = 1; i <= 3; ++i) {
        x += px(15);
        cmdPulsanti_[i]->setGeometry(x, 0, larghezze[i], hBarra);
        x = cmdPulsanti_[i]->geometry().right() + 1;
    }
    x += px(15);
    cmdRiepilogo_->setGeometry(x, 0, larghezzaTesto(cmdRiepilogo_, px(1525)), hBarra);
    x = cmdRiepilogo_->geometry().right() + 1;
    // Wider than the room left when the strip is narrow; the excess is cut by the strip and
    // nothing is seen of it.
    cmdVuoto_->setGeometry(x, 0, qMax(px(10000), barraSuperiore_->width() - x), hBarra);
    if (ModoParcella) {
        // The association button reaches the summary button, over the price buttons.
        const int sinistra = inizio0 + px(15);
        cmdPulsanti_[0]->setGeometry(sinistra, 0, cmdRiepilogo_->x() - px(20) - sinistra, hBarra);
        cmdPulsanti_[3]->hide();
    }
    // Must come after the buttons have been placed, as it starts from the position of the first
    // one.
    PosizionaAiuto();

    // Title strip.
    const int hTitolo = strisciaTitolo_->height();
    cmdIcone_[2]->setGeometry(0, 0, larghezzaIcona, hTitolo);
    cmdIcone_[2]->setIconSize(QSize(hTitolo - 6, hTitolo - 6));
    lineaTitolo_->setGeometry(larghezzaIcona, 0, 3, hTitolo);
    unLoadMe_->setGeometry(larghezzaIcona + px(10), 0, larghezzaTesto(unLoadMe_, px(900)), hTitolo);
    x = unLoadMe_->geometry().right() + 1 + px(30);
    const int inizioNumeri = x;
    int ultimo = 0;
    for (int i = 1; i <= 9; ++i) {
        cmdAperti_[i]->setGeometry(x, 0, px(330), hTitolo);
        x += px(330);
        // isHidden() tells whether the button itself was hidden. isVisible() would be false for
        // every button as long as the whole strip is not on the screen, and the title would then
        // start in the wrong place.
        if (!cmdAperti_[i]->isHidden())
            ultimo = i;
    }
    // The frame is measured again each time, because its content changes when txtSal_ is shown or
    // hidden. It is then aligned to the right end of the strip, and the "?" button is placed just
    // before it.
    fraImporti_->adjustSize();
    fraImporti_->setGeometry(strisciaTitolo_->width() - fraImporti_->width() + px(30), 0, fraImporti_->width(),
                             hTitolo);
    cmdHelp_[1]->setGeometry(fraImporti_->x() - px(10) - px(400), 0, px(400), hTitolo);
    const int inizioTitolo = ultimo ? cmdAperti_[ultimo]->geometry().right() + 1 + px(50) : inizioNumeri;
    // The title takes what is left between the last numbered button and "?". In a narrow window
    // that can be less than nothing, hence the lower limit of 0.
    meCaption_->setGeometry(inizioTitolo, 0, qMax(0, cmdHelp_[1]->x() - inizioTitolo - px(30)), hTitolo);
    if (ultimo)
        text1_->setGeometry(cmdAperti_[1]->geometry());
}

// Switches the window between its two faces: true is the start screen with picture and version
// text, false is the bill mode with main buttons, icon bar, title strip, side panel and status
// bar. Visibility of the menu entries that depend on a bill belongs to AttivaComandi(), so opening
// a bill calls both.
void frmMDI::AttivaPulsanti(bool flag)
{
    immagineAvvio_->setVisible(flag);
    area_->setVisible(!flag);
    lbAiuto_->setVisible(flag);
    // In fee mode this button covers the place of the price buttons, so it has to stay above them.
    cmdPulsanti_[0]->raise();

    for (const char* nome :
         {"mnuGruppi", "mnuSicMan", "mnuUominiGiorno", "mnuCrono", "mnuQuadroEconomico", "mnuCertificato"})
        findChild<QAction*>(QString::fromLatin1(nome))->setVisible(flag);

    for (int i = 0; i < 4; ++i)
        cmdPulsanti_[i]->setVisible(!flag);
    cmdRiepilogo_->setVisible(!flag);
    if (ModoParcella)
        cmdPulsanti_[3]->hide();

    if (SlotCorrente != 0) {
        // The worksheet's hint box.
        QFont f = lbAiuto_->font();
        f.setBold(ClasseSchermo > 3);
        lbAiuto_->setFont(f);
        // The frame shape does more than draw a border: PosizionaAiuto() reads it to know whether
        // the box holds the worksheet's hints or the version text. It must be set before that
        // call.
        lbAiuto_->setFrameShape(QFrame::StyledPanel);
        lbAiuto_->setFrameShadow(QFrame::Sunken);
        QPalette p = lbAiuto_->palette();
        p.setColor(QPalette::Base, ColoreQB(14));
        p.setColor(QPalette::Text, ColoreQB(0));
        lbAiuto_->setPalette(p);
        lbAiuto_->setPlainText(QString());
        lbAiuto_->lower();
        PosizionaAiuto();
    } else {
        ImpostaTestoAiuto();
    }
    // Bars of the bill mode.
    barraIcone_->setVisible(!flag);
    strisciaTitolo_->setVisible(!flag);
    pannelloLaterale_->setVisible(!flag);
    statusBar()->setVisible(!flag);
}

// Gives lbAiuto_ the look of plain text on the strip and undoes frame and colours of the hint box.
// NoFrame comes before PosizionaAiuto(), which chooses the placing by it.
void frmMDI::ImpostaTestoAiuto()
{
    QFont f = lbAiuto_->font();
    f.setBold(true);
    lbAiuto_->setFont(f);
    lbAiuto_->setFrameShape(QFrame::NoFrame);
    QPalette p = lbAiuto_->palette();
    p.setColor(QPalette::Base, Ciano());
    p.setColor(QPalette::Text, Qt::black);
    lbAiuto_->setPalette(p);
    lbAiuto_->setPlainText(QStringLiteral("\r\n Versione 24.2 aggiornata al 29/10/2015"
                                          "  (Risoluzione minima consigliata 1024 x 768 caratteri piccoli)")
                               .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    PosizionaAiuto();
}

void frmMDI::PosizionaAiuto()
{
    // Over the main buttons' place, as wide as the bar.
    const int inizio = cmdPulsanti_[0]->x();
    const int larghezza = qMax(0, barraSuperiore_->width() - inizio);
    if (lbAiuto_->frameShape() == QFrame::NoFrame) {
        // The version text begins with an empty line: the strip shows the second, centred.
        const int riga = lbAiuto_->fontMetrics().lineSpacing();
        const int margine = int(lbAiuto_->document()->documentMargin());
        lbAiuto_->setGeometry(inizio, (barraSuperiore_->height() - riga) / 2 - riga - margine, larghezza,
                              riga * 3 + 2 * margine);
    } else {
        lbAiuto_->setGeometry(inizio, 0, larghezza, qMax(0, barraSuperiore_->height() - px(50)));
    }
}

// Collects the events of widgets that have no signal for them. A resize is acted on and then
// passed on to the widget, while a click that is handled returns true and goes no further.
bool frmMDI::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::Resize && (oggetto == barraSuperiore_ || oggetto == strisciaTitolo_)) {
        // This can't call itself without end: DisponeStrisce() changes the geometry of the strips'
        // children and not of the two strips watched here.
        DisponeStrisce();
    } else if (evento->type() == QEvent::Resize && oggetto == immagineAvvio_) {
        MostraLogoUtente();
    } else if (evento->type() == QEvent::MouseButtonRelease) {
        // Starts from 1 because entry 0 of the list is null.
        for (int i = 1; i <= 14; ++i)
            if (oggetto == pannelli_.at(i)) {
                PannelloCliccato(i);
                return true;
            }
        if (oggetto == txtSal_) {
            txtSal_Click();
            return true;
        }
        if (oggetto == meCaption_) {
            meCaption_Click();
            return true;
        }
    } else if (evento->type() == QEvent::MouseMove && oggetto == lbAiuto_->viewport()) {
        immagineAvvio_->setFocus();
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

void frmMDI::MostraLogoUtente()
{
    // AvviaProgramma() gets here while the window may not be on the screen yet. isHidden() then
    // looks at the panel alone, where isVisible() would say no because of the window.
    if (pannelloLogo_->isHidden())
        return;
    // The lines of the logo that are empty are hidden, so the size has to be worked out before the
    // corner is computed from it.
    pannelloLogo_->adjustSize();
    // Bottom right of the start picture (20 and 100 twips from its edges).
    pannelloLogo_->move(immagineAvvio_->width() - pannelloLogo_->width() - px(20),
                        immagineAvvio_->height() - pannelloLogo_->height() - px(100));
}

// ---------------------------------------------------------------------------------------------
// Visibility groups and availability

void frmMDI::AttivaComandi(const QString& gruppo, bool flag)
{
    // A name may belong to an entry or to a whole menu, as "mnuModifica" and "mnuStrumenti" do; a
    // menu is switched through its action. A name found in neither way is passed over.
    auto vede = [this](const char* nome, bool v) {
        if (auto* a = findChild<QAction*>(QString::fromLatin1(nome)))
            a->setVisible(v);
        else if (auto* m = findChild<QMenu*>(QString::fromLatin1(nome)))
            m->menuAction()->setVisible(v);
    };
    // Entries that make sense with an open bill: true shows them, false hides them for the start
    // screen. The caption of the help button changes with them.
    if (gruppo == QLatin1String("MDI")) {
        for (const char* nome : {"mnuFSalva", "mnuSalvaCome", "mnuSalvaComeHelp", "mnuEliminaDati", "mnuFChiude",
                                 "mnuModifica", "mnuDatiGen", "mnuCapitoli", "mnuStrumenti"})
            vede(nome, flag);
        cmdHelp_[0]->setText(flag ? QStringLiteral("Guida-F1") : QStringLiteral("Guida"));
        AggiornaCollegamenti();
    } else if (gruppo == QLatin1String("selez")) {
        for (const char* nome :
             {"mnuMTrova", "mnuMhelp", "mnuNuovoRif", "mnuSenzaCodice", "mnuStrumenti", "mnuInserimentoArticolo"})
            vede(nome, flag);
        // The loop above may just have shown "mnuSenzaCodice" and "mnuInserimentoArticolo" again.
        // For a read-only bill they must go back to hidden, so this has to come after it.
        if (ComputoMostrato() && ComputoInSolaLettura())
            DisattivaPerSolaLettura(false);
    }
}

// flag is the visibility to give and not the read-only state: false hides the entries that would
// change the bill, true brings them back. Each name must exist in the menus, because the result of
// the search is used without a test.
void frmMDI::DisattivaPerSolaLettura(bool flag)
{
    for (const char* nome :
         {"mnuMIncolla", "mnuSalvaCome", "mnuSalvaComeHelp", "mnuSenzaCodice", "mnuSPsomme", "mnuMTondini",
          "mnuEliminaDati", "mnuInserimentoArticolo", "mnuMTaglia(0)", "mnuMTaglia(1)"})
        findChild<QAction*>(QString::fromLatin1(nome))->setVisible(flag);
}

// Enables the commands according to the linked subsystems and to the presence of a bill. It
// changes no visibility. Both conditions can change while the program runs, so it is called again
// after start-up, after an opening and whenever AttivaComandi() handles the "MDI" group.
void frmMDI::AggiornaCollegamenti()
{
    const Collegamenti& c = Collegati();
    const bool computo = ComputoMostrato();
    auto abilita = [this](const char* nome, bool si) {
        if (auto* a = findChild<QAction*>(QString::fromLatin1(nome)))
            a->setEnabled(si);
    };
    const bool apre = AperturaDisponibile();
    abilita("mnuFApre", GestioneFileDisponibile());
    cmdIcone_[0]->setEnabled(GestioneFileDisponibile());
    // The argument false is the one mnuFApre_Click() passes as well when the mode is
    // Modo::Recente, so the entries are enabled on the same condition on which they will work.
    for (int i = 1; i <= 4; ++i)
        findChild<QAction*>(NomeIndice(QStringLiteral("mnuRecentFile"), i))->setEnabled(AperturaDisponibile(false));
    abilita("mnuRaffronto", computo || apre);
    // Without a bill the entry stays enabled even if its link is missing, because the click then
    // explains that a bill is needed. The same holds for "mnuLista", and in the opposite case for
    // "mnuGestioneTariffe", which explains itself when a bill is open.
    abilita("mnuImporta(3)", !computo || bool(c.EsportaPWE));
    abilita("mnuLista", !computo || bool(c.AttiDefinitivi));
    abilita("mnuGestioneTariffe", computo || bool(c.Tariffe));
    abilita("mnuAnalisi", bool(c.PrezziAnalisi));
    abilita("mnuTabelleMat", bool(c.TabelleMateriali));
    abilita("mnuUominiGiorno", bool(c.Crono));
    abilita("mnuCrono", bool(c.Crono));
    abilita("mnuQuadroEconomico", bool(c.QuadroEconomico));
    abilita("mnuCertificato", bool(c.CertificatoLibero));
    abilita("mnuDatiGen", bool(c.DatiGenerali));
    abilita("mnuCambiaTar", bool(c.SostituisceTariffa));
    abilita("mnuRic(1)", bool(c.GestioneRiferimenti));
    abilita("mnuAiuto(0)", bool(c.NoteApertura));
    cmdHelp_[0]->setEnabled(bool(c.Guida));
    calcolatrice_[0]->setEnabled(bool(c.Calcolatrice));
    calcolatrice_[1]->setEnabled(bool(c.Calcolatrice));
    cmdPulsanti_[0]->setEnabled(ModoParcella ? bool(c.AssociazioneParcella) : bool(c.Documenti));
    cmdIcone_[18]->setEnabled(bool(c.GestioneRiferimenti));
}

// ---------------------------------------------------------------------------------------------
// Helpers of the commands

ComandiFoglio* frmMDI::Foglio() const
{
    return FoglioMostrato();
}

bool frmMDI::ComputoMostrato() const
{
    // Both conditions are needed: slot 0 stands for no current bill, and a slot alone doesn't
    // guarantee that a worksheet is there to receive commands.
    return SlotCorrente > 0 && Foglio() != nullptr;
}

void frmMDI::FocusFoglio()
{
    if (ComandiFoglio* f = Foglio())
        f->FuocoAlFoglio();
}

// The flags use -1 for true and are read as non-zero by unLoadMe_Click(). The current slot is not
// tested here: the callers have already obtained a worksheet.
void frmMDI::SegnaModificato()
{
    StatiComputo(SlotCorrente).Modificato = -1;
    StatiComputo(SlotCorrente).DaSalvareAuto = -1;
}

void frmMDI::Aiuto(const QString& testo, int pulsanti, double larghezza, double altezza)
{
    ImpostaHelp(testo, pulsanti, larghezza, altezza, QString(), true, 0, this);
}

// ---------------------------------------------------------------------------------------------
// Commands

void frmMDI::ApreFinestraGuida()
{
    if (!Collegati().Guida)
        return;
    Collegati().Guida();
    if (ComputoMostrato())
        FocusFoglio();
}

// Runs the four main buttons. Selected rows are released first. Each case that completes leaves
// through the focus call at the end, and an unknown index leaves at once.
void frmMDI::cmdPulsanti_Click(int indice)
{
    CopiaForzata();
    if (barraSuperiore_->isVisible())
        barraSuperiore_->setFocus();
    ComandiFoglio* foglio = Foglio();
    if (foglio)
        foglio->DeselezionaBlocco();
    switch (indice) {
    case 0: {
        // The close button is taken away while the linked window works, so the bill can't be
        // closed with it in the meantime. Its earlier state is kept, since a button that was
        // already hidden must stay so.
        const bool chiudeVisibile = !unLoadMe_->isHidden();
        unLoadMe_->hide();
        if (ModoParcella) {
            if (Collegati().AssociazioneParcella) {
                // The mode tells the linked window why it was called, so it is set just before the
                // call and put back right after.
                ModoScambio = Modo::Pcl;
                Collegati().AssociazioneParcella();
                ModoScambio = Modo::Computo;
            }
        } else if (Collegati().Documenti) {
            bool imposta = false;
            int scheda = 0;
            // -1, set by AvviaProgramma(), means that the documents have not been opened yet. The
            // first time a SAL, with SalCorrente 3 for example, calls Documenti(2, true) and
            // another bill Documenti(0, true). Later calls pass 0 and false.
            if (SchedaDocumenti == -1) {
                scheda = SalCorrente > 0 ? 2 : 0;
                SchedaDocumenti = scheda;
                imposta = true;
            } else {
                SchedaDocumenti = 0;
            }
            Collegati().Documenti(scheda, imposta);
            if (foglio) {
                // The documents may have changed what the bill shows, so the sheet and its totals
                // are written again as soon as the call returns.
                foglio->GrigliaSub();
                foglio->ScriveFoglio(true);
                foglio->ScriveRigoSotto();
                foglio->ScriveSub();
            }
        }
        unLoadMe_->setVisible(chiudeVisibile);
        break;
    }
    case 1:
        if (foglio)
            foglio->InserimGestionePrezzi();
        break;
    case 2:
        if (foglio)
            foglio->GestionePrezzi();
        break;
    case 3: {
        // First all eight entries follow the read-only state. For an editable bill
        // AggiornaCollegamenti() then switches off those whose subsystem is not linked. For a
        // read-only one it must not run, because it would enable "mnuCambiaTar" and "mnuRic(1)"
        // again.
        const bool modificabile = !ComputoInSolaLettura();
        for (const char* nome : {"mnuSSposta", "mnuRic(0)", "mnuRic(1)", "mnuEliminaVuoti", "mnuCambiaTar",
                                 "mnuCambiaArticoli", "mnuSRecupera", "mnuEliminaDati"})
            findChild<QAction*>(QString::fromLatin1(nome))->setEnabled(modificabile);
        if (modificabile)
            AggiornaCollegamenti();
        auto* strumenti = findChild<QMenu*>(QStringLiteral("mnuStrumenti"));
        // popup() returns at once and does not wait for a choice, so the rest of the method runs
        // while the menu is open. The point is the lower left corner of the button.
        strumenti->popup(cmdPulsanti_[3]->mapToGlobal(QPoint(0, cmdPulsanti_[3]->height())));
        break;
    }
    default: return;
    }
    FocusFoglio();
}

// Carries out the icon buttons, and also the menu entries that call it with a fixed index, such as
// 9 for the comment and 10 to 14 for the sheet's tools. Preparation and focus are thus the same
// for both ways.
void frmMDI::cmdIcone_Click(int indice)
{
    barraIcone_->setFocus();
    ComandiFoglio* foglio = Foglio();
    if (foglio) {
        foglio->NascondeSuggerimento();
        // Copy, cut and delete, 4 to 6, work on the selected block, which must still be there when
        // their case is reached. The other commands release it.
        if (indice < 4 || indice > 6)
            foglio->DeselezionaBlocco();
    }
    if (indice == 0 || indice == 11 || (indice >= 13 && indice <= 17))
        CopiaForzata();
    switch (indice) {
    case 0: mnuFApre_Click(); break;
    case 2: mnuFSalva_Click(); break;
    case 3: mnuMTutto_Click(); break;
    case 4: mnuMCopia_Click(); break;
    case 5: mnuMTaglia_Click(0); break;
    case 6: mnuMTaglia_Click(1); break;
    case 7: mnuMIncolla_Click(); break;
    case 8: mnuMTrova_Click(); break;
    case 9:
        if (foglio) {
            foglio->EditaCommento();
            foglio->FuocoAlFoglio();
        }
        break;
    case 10:
        if (foglio)
            foglio->CopiaSu();
        break;
    case 11:
        // The worksheet must allow the command before a row is added, otherwise a refusal would
        // leave an extra row in the bill. The case for bar weights follows the same order.
        if (foglio && foglio->ConsenteComando(2)) {
            foglio->AggiungeRighi(0);
            foglio->QuantitaVoceChiama(QString());
            foglio->ScriveFoglio(true);
        }
        break;
    case 12:
        if (foglio) {
            // The button works as a switch: it opens the list of references if closed and closes
            // it if open.
            if (!foglio->PannelloRiferimentiVisibile())
                foglio->QuantitaVoceLista(true, 0);
            else
                foglio->NascondePannelloRiferimenti();
        }
        break;
    case 13:
        if (foglio)
            foglio->MedieEstese();
        break;
    case 14:
        if (foglio && foglio->ConsenteComando(4)) {
            foglio->AggiungeRighi(0);
            foglio->PesoTondini();
            foglio->ScriveFoglio(true);
            foglio->FuocoAlFoglio();
        }
        break;
    case 15: mnuNote_Click(); break;
    case 16: mnuSSposta_Click(); break;
    case 17: mnuDate_Click(); break;
    case 18: mnuRic_Click(1); break;
    case 19: mnuRic_Click(0); break;
    case 20:
    case 21:
        if (foglio)
            foglio->InserisceSimboli(indice);
        break;
    default: break;
    }
    // Find, 8, has just opened its panel and must keep the focus there. The comment, 9, has
    // already given it back to the worksheet in its own case.
    if (indice != 8 && indice != 9 && ComputoMostrato())
        FocusFoglio();
}

// Opens a bill, for the menu as well as for the recent list. ModoScambio tells which: with
// Modo::Recente the path is already in PercorsoCorrente. Each early return sets the mode back to
// Modo::Computo; if it stayed on Modo::Recente, the next opening from the menu would be taken for
// one from the recent list.
void frmMDI::mnuFApre_Click()
{
    if (!Collegati().MostraFinestraComputo && ModoScambio != Modo::Recente && GestioneFileDisponibile()) {
        // Works and bills are managed already; a chosen bill waits for the worksheet window.
        ModoScambio = Modo::Apre;
        Servizi().MostraGestioneFile();
        // The file management answers through ModoScambio: empty or Modo::Annulla means that
        // nothing was chosen. The answer must be read before the next line overwrites it.
        const bool scelto = !ModoScambio.isEmpty() && ModoScambio != Modo::Annulla;
        ModoScambio = Modo::Computo;
        if (scelto)
            Avvisa(this, QStringLiteral("Il foglio di lavoro del computo non è disponibile in questa versione:\n"
                                        "il computo scelto non può ancora essere aperto."));
        return;
    }
    if (!AperturaDisponibile(ModoScambio != Modo::Recente)) {
        ModoScambio = Modo::Computo;
        return;
    }
    DeselezionaBloccoFoglio();
    QString percorso;
    // percorso is filled by the call. If it comes back empty nothing was opened, and the window
    // must stay as it was; that is why the bars are switched only further down.
    ApreComputo(percorso);
    if (percorso.isEmpty() || ModoScambio == Modo::Annulla) {
        ModoScambio = Modo::Computo;
        return;
    }
    ModoScambio.clear();
    // "lettura" asks for PercorsoCorrente read-only; a leading "-" is only a mark.
    const bool lettura = percorso == QLatin1String("lettura");
    if (lettura)
        percorso = PercorsoComputo();
    else if (percorso.startsWith(QLatin1Char('-')))
        percorso.remove(0, 1);
    // The path goes into the recent list in its plain form, after the marks have been dealt with
    // and before the read-only suffix is added to PercorsoCorrente.
    AggiungeRecente(percorso);
    AttivaComandi(QStringLiteral("MDI"), true);
    AttivaPulsanti(false);
    // Slot 1 holds the main bill. When it is opened, the quantities kept for the one before it no
    // longer apply; bills opened beside it leave them alone.
    if (SlotCorrente == 1) {
        QuantitaSalPrecedenti.clear();
        QuantitaRiferimento.clear();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Collegati().MostraFinestraComputo(SlotCorrente);
    QApplication::restoreOverrideCursor();
    // Read-only: a bill beside the editable one, and every bill in fee mode.
    if (ModoParcella || lettura || SlotCorrente > 1) {
        // The test keeps a path that already carries the suffix from getting it twice.
        if (!PercorsoCorrente.endsWith(SuffissoSoloLettura))
            PercorsoCorrente += SuffissoSoloLettura;
        ImpostaDidascaliaComputo(SlotCorrente, PercorsoCorrente);
    }
    DisponeIcone();
    AggiornaCollegamenti();
}

// Saves the current bill. A read-only bill, a missing worksheet and an empty place all end in the
// same message, so the rest can rely on finestra.
void frmMDI::mnuFSalva_Click()
{
    FinestraComputo* finestra = FinestraDelPosto(SlotCorrente);
    if (!ComputoMostrato() || !finestra || ComputoInSolaLettura()) {
        Avvisa(this, QStringLiteral("Il computo è di Solo Lettura e non può essere modificato, nè salvato"));
        return;
    }
    // Comes before the saving, as in the other commands that save, close or leave the bill.
    finestra->Salvarigo(-1);
    QString errore;
    if (!finestra->SalvaComputo(&errore) && !errore.isEmpty())
        SegnalaErrore(this, errore);
    ImportiNettiSalvati = ImportiNetti;
    // Override cursors are stacked, and each one set needs its own restore. The loop empties the
    // stack, so no wait cursor is left over after saving.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    unsetCursor();
}

void frmMDI::mnuFChiude_Click()
{
    if (FinestraComputo* finestra = FinestraDelPosto(SlotCorrente))
        finestra->Salvarigo(-1);
    if (QWidget* w = FinestreComputo(SlotCorrente).data())
        w->close();
}

// Closes the shown bill. A read-only one goes straight to the last line. An editable one is first
// saved or given up at the user's choice, and can't be closed while other bills are still open
// beside it.
void frmMDI::unLoadMe_Click()
{
    FinestraComputo* finestra = FinestraDelPosto(SlotCorrente);
    QWidget* widget = FinestreComputo(SlotCorrente).data();
    if (!finestra || !widget)
        return;
    if (!ComputoInSolaLettura()) {
        finestra->Salvarigo(-1);
        StatoComputo& stato = StatiComputo(SlotCorrente);
        if (stato.Modificato) {
            const auto risposta =
                MostraMessaggio(this, QMessageBox::Question,
                                QStringLiteral("Il Computo  « ") + PercorsoCorrente
                                    + QStringLiteral(" »  è stato modificato.\nSalvare le modifiche apportate ?"),
                                QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
            // Cancel, and any answer other than yes or no, leaves the bill open and untouched.
            if (risposta != QMessageBox::Yes && risposta != QMessageBox::No) {
                FocusFoglio();
                return;
            }
            if (risposta == QMessageBox::Yes) {
                QString errore;
                if (!finestra->SalvaComputo(&errore)) {
                    // Not saved: the bill stays open with its changes.
                    if (!errore.isEmpty())
                        SegnalaErrore(this, errore);
                    return;
                }
            }
            stato.Modificato = 0;
            barraIcone_->hide();
        } else if (ImportiNetti != ImportiNettiSalvati) {
            // Only the net switch changed: kept without asking.
            if (finestra->SalvaComputo(nullptr))
                ImportiNettiSalvati = ImportiNetti;
        }
        // Libero is -1 for a place that is free. If place 3 is still in use, the loop stops there
        // with the message and the editable bill stays open.
        for (int slot = 2; slot <= NumeroPosti(); ++slot) {
            if (StatiComputo(slot).Libero != -1) {
                Avvisa(this,
                       QStringLiteral("Prina di chiudere il computo attivo occorre scaricare tutti gli altri "
                                      "aperti in \"Solo Lettura\".\n\nSi fa presente che caricando un altro "
                                      "computo senza scaricare quelli in Solo Lettura il programma consente di "
                                      "sostituirlo a quello ora attivo."));
                return;
            }
        }
    }
    widget->close();
}

// Prepares the entry "Salva come" each time the File menu opens. The text is more than a label:
// mnuSalvaCome_Click() reads the new number back from it, so prefix and ending must keep this
// form. For a SAL nothing is added, and the command refuses it.
void frmMDI::mnuFile_Aprendo()
{
    ComandiFoglio* foglio = Foglio();
    if (!foglio)
        return;
    foglio->DeselezionaBlocco();
    foglio->FuocoAlFoglio();
    ModoScambio = Modo::Computo;
    QString didascalia = QStringLiteral("Salva come: ");
    if (SalCorrente == 0)
        didascalia += PropostaSalvaCome(PercorsoComputo());
    findChild<QAction*>(QStringLiteral("mnuSalvaCome"))->setText(didascalia);
}

// Saves the bill under the name proposed in the menu, in the folder it already has. On success the
// bill goes on with the new path; the old file is not touched here.
void frmMDI::mnuSalvaCome_Click()
{
    FinestraComputo* finestra = FinestraDelPosto(SlotCorrente);
    if (!finestra)
        return;
    finestra->Salvarigo(-1);
    if (SalCorrente > 0) {
        Avvisa(this,
               QStringLiteral("Il salva Come non è consentito per i computi SAL.\nIl SAL deve essere "
                              "esplicitamente creato con la procedure \"Apre/Crea Computo\" del menù \"File\"."));
        return;
    }
    const QString didascalia = findChild<QAction*>(QStringLiteral("mnuSalvaCome"))->text();
    // Without the prefix the text is still the one given at creation and holds no proposal, so
    // there is no number to take.
    if (!didascalia.startsWith(QStringLiteral("Salva come: ")))
        return;
    QString tipo = TipoComputo();
    tipo = tipo.left(1).toUpper() + tipo.mid(1);
    const QString vecchio = PercorsoCorrente;
    // The new name is the type of the bill with a capital letter plus the last two characters of
    // the entry: "progetto" and "Salva come: Progetto03" give "Progetto03".
    const QString nuovo = UnisciPercorso(QFileInfo(PercorsoComputo()).absolutePath(), tipo + didascalia.right(2));
    // SalvaComputo() takes no path, so the new one has to be in the global before the call. If the
    // saving fails, path and caption go back to the old values, and the bill remains tied to the
    // file it came from.
    PercorsoCorrente = nuovo;
    ImpostaDidascaliaComputo(SlotCorrente, nuovo);
    QString errore;
    if (!finestra->SalvaComputo(&errore)) {
        PercorsoCorrente = vecchio;
        ImpostaDidascaliaComputo(SlotCorrente, vecchio);
        if (!errore.isEmpty())
            SegnalaErrore(this, errore);
    } else {
        AggiungeRecente(nuovo);
    }
    meCaption_->setText(PercorsoCorrente);
}

void frmMDI::mnuFEsce_Click()
{
    // The current bill is settled first; the closing itself, with any refusal by a bill, is left
    // to closeEvent().
    if (ComputoMostrato())
        if (FinestraComputo* finestra = FinestraDelPosto(SlotCorrente))
            finestra->Salvarigo(-1);
    close();
}

void frmMDI::DeselezionaBloccoFoglio()
{
    if (ComandiFoglio* f = Foglio())
        f->DeselezionaBlocco();
}

// Index 0 recalculates, 1 manages the reference bills, 2 reads the articles again from the price
// lists. All three change the bill, so a read-only one is refused before the choice.
void frmMDI::mnuRic_Click(int indice)
{
    ComandiFoglio* foglio = Foglio();
    if (!foglio)
        return;
    if (ComputoInSolaLettura()) {
        Avvisa(this, SoloLetturaNegata);
        return;
    }
    switch (indice) {
    case 0:
        foglio->RicalcolaSub(0, true);
        if (Collegati().AzzeraFattoreValuta)
            Collegati().AzzeraFattoreValuta();
        break;
    case 1: {
        if (!Collegati().GestioneRiferimenti)
            return;
        // The name is compared before and after the call, so the quantities are read again only if
        // the reference has changed. The old ones are cleared first. With "Progetto02" as the new
        // reference the file read is "Progetto02_Prz" in the folder of the bill.
        const QString prima = ComputiRiferimento(SlotCorrente, 1);
        Collegati().GestioneRiferimenti();
        const QString dopo = ComputiRiferimento(SlotCorrente, 1);
        if (dopo != prima) {
            QuantitaRiferimento.clear();
            const QString cartella = QFileInfo(PercorsoComputo()).absolutePath();
            CaricaQuantitaSAL(UnisciPercorso(cartella, dopo + QStringLiteral("_Prz")), 1);
            foglio->ScriveRigoSotto();
        }
        break;
    }
    case 2:
        // The list of prices in use is discarded before the missing data are recovered. The bill
        // is then marked as changed, and summary line, totals and sheet are written again, in this
        // order, under the wait cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (Collegati().ScartaElencoPrezzi)
            Collegati().ScartaElencoPrezzi();
        foglio->RecuperaDatiMancanti();
        foglio->ListaArticoloDiRiferimento(QStringLiteral("/"));
        SegnaModificato();
        foglio->ScriveRigoSotto();
        foglio->ScriveSub();
        foglio->ScriveFoglio(true);
        QApplication::restoreOverrideCursor();
        break;
    default: break;
    }
}

void frmMDI::mnuMCopia_Click()
{
    if (ComandiFoglio* f = Foglio()) {
        f->FuocoAlFoglio();
        f->BloccoRighi(QStringLiteral("C"));
    }
}

// Cut and delete share the block command of the worksheet: index 1 passes "canc", index 0 passes
// no code. The focus goes to the sheet first, as in the copy.
void frmMDI::mnuMTaglia_Click(int indice)
{
    if (ComandiFoglio* f = Foglio()) {
        f->FuocoAlFoglio();
        f->BloccoRighi(indice == 1 ? QStringLiteral("canc") : QString());
    }
}

void frmMDI::mnuMIncolla_Click()
{
    if (ComandiFoglio* f = Foglio())
        f->IncollaBlocco();
}

void frmMDI::mnuMTutto_Click()
{
    if (ComandiFoglio* f = Foglio())
        f->SelezionaTutto();
}

void frmMDI::mnuMTrova_Click()
{
    ComandiFoglio* foglio = Foglio();
    // With the find panel already open the command does nothing; it would otherwise release the
    // selection and open the panel again.
    if (!foglio || foglio->PannelloTrovaAperto())
        return;
    foglio->DeselezionaBlocco();
    FinestraComputo* finestra = FinestraDelPosto(SlotCorrente);
    // The worksheet is told whether the bill has exactly one chapter. A missing window counts as
    // no.
    foglio->ApreTrova(finestra && finestra->NumeroCapitoli() == 1);
    // The worksheet enables the menu again when its find panel closes.
    findChild<QMenu*>(QStringLiteral("mnuModifica"))->setEnabled(false);
}

// Common path of notes and dates, which differ only in the mode. The worksheet must allow the
// operation first; the check is made with the focus and the mode still unchanged.
void frmMDI::NotaODate(const QString& modo)
{
    ComandiFoglio* foglio = Foglio();
    if (!foglio || !foglio->ControllaOperazione(true))
        return;
    // The mode is set for the length of the two grid calls and then goes back to Modo::Computo,
    // the value other commands expect.
    ModoScambio = modo;
    foglio->GriglieRiepilogo(0);
    if (modo == Modo::Note) {
        foglio->ScriveFoglio(true);
        foglio->FuocoAlFoglio();
    }
    foglio->ImpostaGrigliaRiepilogo(modo);
    ModoScambio = Modo::Computo;
    // The bill counts as changed once the grid has been called, whether or not something was
    // written in it.
    SegnaModificato();
}

void frmMDI::mnuNote_Click()
{
    NotaODate(Modo::Note);
}

void frmMDI::mnuDate_Click()
{
    NotaODate(Modo::Date);
}

void frmMDI::mnuSRecupera_Click()
{
    ComandiFoglio* foglio = Foglio();
    if (!foglio)
        return;
    foglio->FuocoAlFoglio();
    if (foglio->ControllaOperazione(true))
        foglio->RecuperaRighiEliminati();
}

void frmMDI::mnuSSposta_Click()
{
    ComandiFoglio* foglio = Foglio();
    if (!foglio)
        return;
    if (ComputoInSolaLettura()) {
        Avvisa(this, SoloLetturaNegata);
        return;
    }
    foglio->FuocoAlFoglio();
    // With fewer than two articles in the chapter there is no order to change.
    if (articoliCapitolo_->rowCount() < 2)
        return;
    if (FinestraComputo* finestra = FinestraDelPosto(SlotCorrente))
        finestra->Salvarigo(-1);
    foglio->AggiungeRighi(0);
    foglio->SpostaArticoli();
}

// Removes the measurements after a choice by the user, then recalculates. Nothing is touched until
// the message has been confirmed.
void frmMDI::mnuEliminaDati_Click()
{
    ComandiFoglio* foglio = Foglio();
    if (!foglio || !foglio->ControllaOperazione(true))
        return;
    const QString a = QStringLiteral("\r\n");
    const QString testo =
        QStringLiteral("Questa procedura Elimina tutti i dati numerici e mantiene solo i prezzi ed eventuali "
                       "riferimenti.")
        + a + a
        + QStringLiteral("Per conservare eventuali correzioni apportate a questo file si consiglia di salvarlo con "
                         "altro nome (menù_File->Salva_Come) prima di eseguire questa operazione.")
        + a + a + QStringLiteral("Scegliere tra le opzioni disponibili e fare click su OK per confermare");
    frmSoloHelp messaggio(this);
    // The choice must be prepared before ImpostaHelp(), which shows the message and returns the
    // button pressed. Only after that does Scelta() hold the user's option.
    messaggio.ImpostaScelta(QString());
    if (messaggio.ImpostaHelp(testo, frmSoloHelp::OkAnnulla, 0, 0, QString(), true) == frmSoloHelp::Annullato)
        return;
    // Option 1 is passed as 1, any other as 0.
    foglio->EliminaDati(messaggio.Scelta() == 1 ? 1 : 0);
    SegnaModificato();
    // The totals still contain the figures just removed, so the same recalculation as the menu
    // entry follows at once.
    mnuRic_Click(0);
}

void frmMDI::mnuRaffronto_Click()
{
    if (SlotCorrente > 0) {
        Avvisa(this,
               QStringLiteral("Operazione non consentita se uno o più computi sono in elaborazione.\n"
                              "Ripetere la richiesta dopo aver riavviato il Programma oppure dopo aver chiuso "
                              "tutti i Computi aperti."));
        return;
    }
    // mnuFApre_Click() has no argument for this, so the request is left in a global before the
    // normal opening starts. It is made only when no bill is current.
    RichiestaRaffronto = true;
    mnuFApre_Click();
}

void frmMDI::mnuImporta_Click(int indice)
{
    if (indice == 1 || indice == 2) {
        Avvisa(this,
               QStringLiteral("Per questa procedura occorre attivare il Menù \"Apre/Crea Computi - Crea "
                              "Lavori\" e aprire (o creare) il lavoro interessato all'operazione."));
    } else if (indice == 3) {
        if (!ComputoMostrato())
            Avvisa(this,
                   QStringLiteral("Questa procedura è disponibile solo per un computo aperto, sia in modalità "
                                  "\"Attiva\" che \"in Solo Lettura\"."));
        else if (Collegati().EsportaPWE)
            Collegati().EsportaPWE();
    }
}

void frmMDI::mnuLista_Click()
{
    if (!ComputoMostrato()) {
        Avvisa(this, QStringLiteral("La Procedura è disponibile solamente per Computi ATTIVI."));
        return;
    }
    if (Collegati().AttiDefinitivi)
        Collegati().AttiDefinitivi(QFileInfo(PercorsoComputo()).absolutePath());
}

void frmMDI::mnuRecenti_Click()
{
    if (ElencoComputiRecenti.isEmpty()) {
        Avvisa(this, QStringLiteral("La lista dei files recenti è vuota."));
        return;
    }
    // Shown without waiting: the window closes itself before any opening.
    auto* finestra = new frmRecenti(this);
    // The window is shown without waiting and nobody keeps its pointer, so it has to delete
    // itself. Qt delays the deletion until control is back in the event loop, which lets
    // frmRecenti go on working after its own close().
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    finestra->show();
}

void frmMDI::mnuRecentFile_Click(int indice)
{
    // -1 is a special request: close the current bill, forget its window and open the first of the
    // recent bills in its place.
    if (indice == -1) {
        if (QWidget* w = FinestreComputo(SlotCorrente).data())
            w->close();
        FinestreComputo(SlotCorrente) = nullptr;
        indice = 1;
    }
    QAction* voce = findChild<QAction*>(NomeIndice(QStringLiteral("mnuRecentFile"), indice));
    if (!voce)
        return;
    PercorsoCorrente = voce->data().toString();
    if (!PercorsoCorrente.isEmpty() && QFileInfo(PercorsoCorrente).isFile()) {
        // Path first, then mode, then the opening: the same order that frmRecenti follows.
        ModoScambio = Modo::Recente;
        mnuFApre_Click();
    } else {
        Avvisa(this, QStringLiteral("Il file è stato eliminato o rinominato !"));
        PercorsoCorrente.clear();
    }
}

// Shows a numbered button for each open bill, up to nine, and lays out the strip again. All of
// them are first hidden and enabled, so nothing of the earlier state remains.
void frmMDI::PulsantiAperti()
{
    for (int i = 1; i <= 9; ++i) {
        cmdAperti_[i]->hide();
        cmdAperti_[i]->setEnabled(true);
    }
    const int aperti = qMin(PostiInUso(), 9);
    // A single bill needs no number, so with one open none is shown. With three, buttons 1 to 3
    // appear and the title starts after the third.
    if (aperti >= 2) {
        for (int i = 1; i <= aperti; ++i)
            cmdAperti_[i]->show();
    }
    text1_->setVisible(aperti >= 2);
    // The title follows the last numbered button shown.
    DisponeStrisce();
}

void frmMDI::cmdAperti_Click(int indice)
{
    DeselezionaBloccoFoglio();
    strisciaTitolo_->setFocus();
    int slot = 0;
    // The number on a button counts the places in use and is not the slot. With slots 1, 3 and 4
    // in use, button 2 skips the free slot 2 and gives slot 3. A number beyond the open bills
    // leaves slot at 0, and nothing happens.
    for (int s = 1, n = 0; s <= NumeroPosti() && !slot; ++s)
        if (StatiComputo(s).Libero != -1 && ++n == indice)
            slot = s;
    QWidget* finestra = slot ? FinestreComputo(slot).data() : nullptr;
    if (!finestra)
        return;
    // The disabled button marks the bill shown; meCaption_Click() reads this to find the next one.
    for (int i = 1; i <= 9; ++i)
        cmdAperti_[i]->setEnabled(i != indice);
    // Its activation makes it the current bill.
    for (QWidget* w = finestra; w; w = w->parentWidget())
        if (auto* sotto = qobject_cast<QMdiSubWindow*>(w)) {
            // The document area activates its own frames and not the widget inside them, so the
            // loop climbs through the parents until it meets the frame.
            area_->setActiveSubWindow(sotto);
            break;
        }
    finestra->raise();
    finestra->setFocus();
}

void frmMDI::meCaption_Click()
{
    if (FinestraComputo* finestra = FinestraDelPosto(SlotCorrente))
        finestra->Salvarigo(-1);
    int visibili = 0;
    int mostrato = 0;
    // Finds the highest button shown and the one that is disabled, which belongs to the bill on
    // view.
    for (int i = 1; i <= 9; ++i)
        if (!cmdAperti_[i]->isHidden()) {
            visibili = i;
            if (!cmdAperti_[i]->isEnabled())
                mostrato = i;
        }
    if (visibili == 0) {
        Avvisa(this,
               QStringLiteral("    Questo è il percorso dell'unico Computo aperto dall'utente.\n\n"
                              "    Se ve ne sono più di uno a ciascuno di essi sarà associato un PULSANTE "
                              "NUMERATO che lo identifica. Quello relativo al COMPUTO VISUALIZZATO, NON ATTIVO, "
                              "è Giallo con numero in Rosso. Facendo click su uno dei pulsanti ATTIVI viene "
                              "visualizzato il computo ad esso associato.\n"
                              "Se, invece, si fa Clic su questa etichetta, non comparirà più questo messaggio ma "
                              "saranno visualizzati, in successione, tutti computi aperti."));
        return;
    }
    // Goes to the next bill and after the last back to the first. With three buttons, 2 leads to 3
    // and 3 to 1; if none is disabled, mostrato is 0 and the first is taken.
    cmdAperti_Click(mostrato >= visibili ? 1 : mostrato + 1);
}

void frmMDI::MostraRecenti(const QStringList& elenco)
{
    for (int i = 1; i <= 4; ++i) {
        QAction* voce = findChild<QAction*>(NomeIndice(QStringLiteral("mnuRecentFile"), i));
        // value() gives an empty text beyond the end of the list, so a list shorter than four
        // hides the entries left over.
        const QString percorso = elenco.value(i - 1);
        // In a menu a single "&" marks the shortcut letter and would disappear, so it is doubled
        // in the text. The real path is kept in the entry's data, where mnuRecentFile_Click()
        // reads it.
        voce->setText(QString(percorso).replace(QLatin1Char('&'), QStringLiteral("&&")));
        voce->setData(percorso);
        voce->setVisible(!percorso.isEmpty());
    }
    findChild<QAction*>(QStringLiteral("mnuRecenti"))->setVisible(!elenco.isEmpty());
}

void frmMDI::mnuImpostazioni_Click()
{
    if (FinestraComputo* finestra = FinestraDelPosto(SlotCorrente))
        finestra->Salvarigo(-1);
    frmImpostazioni impostazioni(this);
    impostazioni.Prepara();
    EseguiDialogo(impostazioni);
}

// The entry is visible on the start screen alone, where no bill is active, so all it can do is say
// what it needs.
void frmMDI::mnuGruppi_Click()
{
    Avvisa(this, QStringLiteral("Il Capitolato è disponibile solamente se è attivo un computo di progetto."));
}

void frmMDI::mnuSicMan_Click()
{
    Avvisa(this, QStringLiteral("Questa procedura è disponibile solamente se è attivo un Computo Metrico."));
}

void frmMDI::mnuGestioneTariffe_Click()
{
    if (ComputoMostrato()) {
        Avvisa(
            this,
            QStringLiteral("Questa procedura è disponibile solamente dalla videata d'avvio, senza computi aperti. In "
                           "tal caso le eventuali correzioni apportate ai parametri delle Tariffe saranno applicate a "
                           "tutti i Lavori per i quali non sono stati esplicitamente modificati.\n\n"
                           "In questo contesto occorre utilizzare il Comando \"Inserimento_e/o_Gestione_Articoli\".\n"
                           "Da questa procedura per modificare i parametri di una Tariffa, ma SOLO per essere "
                           "utilizzati nel Lavoro Corrente, utilizzare il Comanto \"GESTIONE_TARIFFE\" posto in alto "
                           "a sinistra nella relativa schermata."));
        return;
    }
    if (Collegati().Tariffe)
        Collegati().Tariffe();
}

void frmMDI::mnuAnalisi_Click()
{
    const QString cartella = UnisciPercorso(CartellaProgramma(), QStringLiteral("Prezzari/#perAnalisi"));
    if (TrovaPercorso(cartella).isEmpty()) {
        Avvisa(this,
               QStringLiteral("La cartella ") + cartella + QStringLiteral("/ NON ESISTE\nContattare il fornitore"));
        return;
    }
    if (!Collegati().PrezziAnalisi)
        return;
    // The price analysis works through the same globals as a bill. Tariff, slot and SAL are kept
    // here and put back after the call; in between, slot 0 tells the callee that no bill is
    // current.
    const QString tariffa = TariffaCorrente;
    const int slot = SlotCorrente;
    const int sal = SalCorrente;
    TariffaCorrente = QStringLiteral("A");
    PercorsoTariffa = UnisciPercorso(TrovaPercorso(cartella), QStringLiteral("Analisi")) + QLatin1Char('/');
    ArticoloCorrente.clear();
    SlotCorrente = 0;
    SalCorrente = 0;
    Collegati().PrezziAnalisi();
    SlotCorrente = slot;
    SalCorrente = sal;
    TariffaCorrente = tariffa;
}

void frmMDI::mnuTabelleMat_Click()
{
    if (Collegati().TabelleMateriali)
        Collegati().TabelleMateriali();
}

void frmMDI::mnuCrono_Click()
{
    if (!Collegati().Crono)
        return;
    ConservaModoScambio precedente;
    ModoScambio = Modo::Crn;
    Collegati().Crono();
}

void frmMDI::mnuUominiGiorno_Click()
{
    // The calculation has no window of its own here: if the user agrees, the time schedule is
    // opened, and it is reached from there.
    if (ChiedeConferma(
            this,
            QStringLiteral("Il calcolo degli Uomini Giorni è una procedura collegata al Crono Programma.\n"
                           "Per cui, per l'operazione richiesta, occorrerà prima attivare il Crono Programma "
                           "ed eseguire le varie fasi operative, e poi fare clic sul pulsante di comando "
                           "\"Uomini Giorni / Resoconto\".\n"
                           "Attivare ora il Crono Programma ?")))
        mnuCrono_Click();
}

void frmMDI::mnuQuadroEconomico_Click()
{
    if (Collegati().QuadroEconomico)
        Collegati().QuadroEconomico();
}

void frmMDI::mnuCertificato_Click()
{
    if (!Collegati().CertificatoLibero)
        return;
    ModoScambio = Modo::Certificato;
    Collegati().CertificatoLibero();
}

void frmMDI::mnuPHelp_Click()
{
    if (ComputoMostrato())
        Avvisa(this, AiutoProcedureConComputo());
    else
        Aiuto(AiutoProcedureCollegate());
}

void frmMDI::mnuDatiGen_Click()
{
    if (!Collegati().DatiGenerali)
        return;
    DeselezionaBloccoFoglio();
    // The argument says whether there is a bill that may be changed. The text returned can ask for
    // a next step: "GestionePrezzi" continues exactly as a press on the third main button.
    const QString tag = Collegati().DatiGenerali(ComputoMostrato() && !ComputoInSolaLettura());
    if (tag == QLatin1String("GestionePrezzi"))
        cmdPulsanti_Click(2);
}

void frmMDI::cmdRiepilogo_Click()
{
    barraSuperiore_->setFocus();
    ComandiFoglio* foglio = Foglio();
    if (!foglio)
        return;
    foglio->DeselezionaBlocco();
    // The summary uses the same grids as notes and dates, which set other modes, so the mode must
    // be the normal one before the grids are called.
    ModoScambio = Modo::Computo;
    foglio->GriglieRiepilogo(0);
    foglio->FuocoAlFoglio();
}

void frmMDI::chImporti_Click()
{
    ComandiFoglio* foglio = Foglio();
    QWidget* finestra = FinestreComputo(SlotCorrente).data();
    // Nothing is done while the worksheet or the frame of the switches is not on the screen, since
    // there is nothing to rewrite.
    if (!foglio || !finestra || !finestra->isVisible() || !fraImporti_->isVisible())
        return;
    // -1 as the bill's header gives it, so that switching on and off again is no change.
    ImportiNetti = chRibasso_->isChecked();
    foglio->ScriveSub();
    foglio->ScriveRigoSotto();
    foglio->ScriveFoglio(true);
    foglio->FuocoAlFoglio();
}

void frmMDI::txtSal_Click()
{
    const QString didascalia = DidascaliaComputo(1);
    // Looks at the caption of slot 1, the active bill, even if another one is shown. The last six
    // characters must begin with "sal" in any case: "Sal_01" passes, while "Progetto01" gives
    // "etto01" and gets the message.
    if (!didascalia.right(6).toLower().startsWith(QLatin1String("sal"))) {
        Avvisa(this,
               QStringLiteral("La visualizzazione del Quadro Generale delle Quantità Contabilizzate è disponibile "
                              "solo se il Computo Attivo è un SAL."));
        return;
    }
    ComandiFoglio* foglio = Foglio();
    if (!foglio)
        return;
    foglio->DeselezionaBlocco();
    foglio->GriglieRiepilogo(1);
    if (Collegati().ChiudeControlloQuantita)
        Collegati().ChiudeControlloQuantita();
}

// Reached from the button, from the menu and with F4. The focus leaves the sheet before the
// chapter summary opens.
void frmMDI::cmdCapitoli_Click()
{
    ComandiFoglio* foglio = Foglio();
    if (!foglio)
        return;
    foglio->DeselezionaBlocco();
    pannelloLaterale_->setFocus();
    foglio->ApreRiepilogoCapitoli();
}

void frmMDI::PannelloCliccato(int numero)
{
    const QString suggerimento = pannelli_.at(numero)->toolTip();
    Avvisa(this,
           suggerimento.isEmpty() ? QStringLiteral("Nessuna informazione, in questo contesto, per la cella selezionata")
                                  : suggerimento);
}

// Without a worksheet, as at start-up, the colours are only derived. With one, the sheet is
// coloured and written again; the text of the first pair is the inverse of the background, so it
// stays readable on most choices.
void frmMDI::ImpostaColoriFoglio()
{
    DerivaColoriFoglio();
    ComandiFoglio* foglio = Foglio();
    if (!foglio)
        return;
    const QColor sfondo = ColoreQB(ColoriFoglio[1][0]);
    foglio->ColoraFoglio(sfondo, InvertColors(sfondo), ColoreQB(ColoriFoglio[1][1]), sfondo);
    foglio->ScriveFoglio(true);
}

// ---------------------------------------------------------------------------------------------
// Recovery-copy timer

void frmMDI::Timer2_Timer(int indice)
{
    Messaggi messaggi;
    // The tick reports what it has to say in messaggi and shows nothing by itself; the display is
    // left to the next line.
    TickCopiaRecupero(indice, contatoreMinuti_, messaggi);
    MostraMessaggi(nullptr, messaggi);
}

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

bool frmMDI::AvviaProgramma(const QStringList& argomenti)
{
    // Each step relies on those before it: the data folder, then the paths inside it, the price
    // lists, the settings, and at last the parts of the window that use them. A return of false
    // means that the program must not go on.
    CollegaSottosistemi();

    lineaSotto_->setFixedHeight(0);
    pannelli_.at(8)->setText(QString());
    pannelli_.at(10)->hide();

    // The data folder and its "Temp": without them the program cannot go on.
    QString errore;
    if (!PreparaCartellaDati(&errore)) {
        SegnalaErrore(this, errore + QStringLiteral("\n\nIl programma non può essere avviato."));
        return false;
    }
    // These paths lie in the "Temp" folder, so they follow the check that prepares it.
    PercorsoFileTemp = UnisciPercorso(CartellaTemp(), QStringLiteral("FileTemp"));
    PercorsoFileStampa = UnisciPercorso(CartellaTemp(), QStringLiteral("Stampa"));
    ImpostaTestoAiuto();
    const int marcatori[5] = {2, 7, 8, 26, 31};
    std::copy(std::begin(marcatori), std::end(marcatori), PosizioniMarcatore);
    // Marks the documents as not opened yet; cmdPulsanti_Click() tests this value to choose the
    // first page.
    SchedaDocumenti = -1;
    QDir::setCurrent(CartellaProgramma());
    // Needed by the reading of the settings, so it is set before CreaImpostazioni().
    PercorsoImpostazioni = UnisciPercorso(CartellaDati(), QStringLiteral("defCOM"));
    ParametriQuantita[0] = 12;
    ModoParcella = ModoParcellaDaComando(argomenti);

    // The window on the screen's work area.
    CalcolaAreaLavoro();
    setGeometry(TwipsInPixel(AreaLavoro.left), TwipsInPixel(AreaLavoro.top), TwipsInPixel(AreaLavoro.width),
                TwipsInPixel(AreaLavoro.height));

    // The price lists first: without any the program ends before its window is shown.
    if (ListaTariffeInstallate.isEmpty() && !AvviaPrezzari())
        return false;
    Messaggi messaggi;
    const bool creato = CreaImpostazioni(messaggi);
    // The messages are shown before the result is tested; otherwise the program would end without
    // telling the user why. The reading of the defaults below does the same.
    MostraMessaggi(nullptr, messaggi);
    if (!creato)
        return false;
    messaggi.clear();
    const bool letto = LeggeImpostazioniDefault(messaggi);
    MostraMessaggi(nullptr, messaggi);
    if (!letto)
        return false;
    // Comes after the defaults have been read and before any worksheet exists.
    ImpostaColoriFoglio();

    // Gives core a way to refresh the menu when the recent list changes. The first filling is done
    // directly a few lines below.
    Servizi().AggiornaMenuRecenti = [finestra = QPointer<frmMDI>(this)] {
        if (finestra)
            finestra->MostraRecenti(ElencoComputiRecenti);
    };
    CaricaRecenti();
    MostraRecenti(ElencoComputiRecenti);
    // Second pass over the layout: the fee mode and the settings are known only now, while the
    // constructor worked without them.
    DisponeBarraComandi();
    CreaPosti(1);
    TabellaVociBlocco().Svuota();
    AttivaComandi(QStringLiteral("MDI"), false);
    // A setting of -1 is replaced by 1.
    if (MinutiAutosalvataggio == -1)
        MinutiAutosalvataggio = 1;
    EliminaCalcolatriceTemporanea();
    // Creates four empty texts, so that the positions 0 to 3 exist even if the user has no logo.
    righeLogo_ = QStringList(4);

    // The window stays at its full size: no maximise box; title, minimise and close stay.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    RimuoveControlBox(this, QStringLiteral("5"), 0, 1);
    setWindowState(windowState() | Qt::WindowMaximized);

    const LogoUtente logo = LeggeLogoUtente();
    if (logo.presente) {
        immagineLogo_->setPixmap(QPixmap(logo.immagine));
        righeLogo_ = logo.righe;
        for (int i = 0; i < 4; ++i) {
            lineeLogo_.at(i)->setText(righeLogo_.at(i));
            lineeLogo_.at(i)->setVisible(!righeLogo_.at(i).isEmpty());
        }
        // The panel has to be shown first, because MostraLogoUtente() returns at once while it is
        // hidden.
        pannelloLogo_->show();
        MostraLogoUtente();
    }

    contatoreMinuti_ = 0;
    timer2_->start();
    // Set only when everything has succeeded. Until then PrimaAttivazione() does nothing and
    // ChiudeProgramma() leaves the program's files alone, so a start that was broken off has no
    // closing work.
    caricato_ = true;
    AggiornaCollegamenti();
    return true;
}

void frmMDI::PrimaAttivazione()
{
    if (!caricato_ || primaAttivazioneFatta_)
        return;
    // Set before the rest: the windows opened below run their own event loop, and when they close
    // this window is activated again. Without the flag already up, the method would start a second
    // time.
    primaAttivazioneFatta_ = true;

    InizioSelezione = -1;
    FineSelezione = -1;
    DisattivaTabStop(this);
    findChild<QMenu*>(QStringLiteral("mnuSelect"))->menuAction()->setVisible(false);

    // The offer needs both a recovery copy on disk and a linked subsystem that can handle it.
    if (CopiaDiRecuperoPresente() && Collegati().OffertaRecupero)
        Collegati().OffertaRecupero();

    QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!schermo)
        return;
    const int tpp = TwipsPerPixelDaDpi(schermo->logicalDotsPerInchY());
    // An empty text means that there is nothing to tell about the screen.
    const QString avviso = AvvisoSchermo(tpp, double(schermo->geometry().width()) * tpp);
    if (!avviso.isEmpty())
        Aiuto(avviso, frmSoloHelp::SoloOk, 0.8, 0.6);
}

// The work of the first activation is put off with a timer of 0, so it runs after the activation
// event has been completed and can open windows. Several activations may queue it more than once;
// the flag in PrimaAttivazione() lets one through.
bool frmMDI::event(QEvent* evento)
{
    const bool risultato = QMainWindow::event(evento);
    if (evento->type() == QEvent::WindowActivate && caricato_ && !primaAttivazioneFatta_)
        QTimer::singleShot(0, this, &frmMDI::PrimaAttivazione);
    return risultato;
}

void frmMDI::closeEvent(QCloseEvent* evento)
{
    // The worksheets close first, read-only bills before the editable one; each may refuse.
    for (int slot = NumeroPosti(); slot >= 1; --slot) {
        // A free place has no window and is passed over. A refusal stops the whole closing, but
        // the bills already closed before it stay closed.
        QWidget* finestra = FinestreComputo(slot).data();
        if (finestra && !finestra->close()) {
            evento->ignore();
            return;
        }
    }
    // Windows of the document area that belong to no slot are closed here. If one remains, the
    // main window stays open too.
    area_->closeAllSubWindows();
    if (!area_->subWindowList().isEmpty()) {
        evento->ignore();
        return;
    }
    // Reached only when nothing has refused, since the closing work can't be taken back.
    ChiudeProgramma();
    evento->accept();
}

void frmMDI::ChiudeProgramma()
{
    // A window never started (a picture of it) leaves the program's files alone.
    if (chiusuraInCorso_ || !caricato_)
        return;
    // Set at once, so that a second call finds it and returns.
    chiusuraInCorso_ = true;
    // Stopped before the final work, so no recovery tick can come in while an error message is
    // waiting for the user.
    timer2_->stop();
    if (ModoParcella) {
        QString errore;
        if (!ScriveRisultatoParcella(&errore))
            SegnalaErrore(this, errore);
    }
    EliminaMarcatoreCalcolatrice();
}

VELMIRAN_REGISTRA_FINESTRA(frmMDI)
