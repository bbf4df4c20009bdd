/*
 * Builds the main window's strips, lists and status bar, and offers the window to the rest of the
 * program through FinestraPrincipale and two callbacks placed in Servizi(). The constructor runs
 * the builders first and only then lays out and enables the commands, since those steps work on
 * controls that must already exist. The builders also depend on each other: the two upper strips
 * make icon buttons that the icon bar later completes. Most strips start hidden, so that at first
 * the start picture fills the middle. The destructor takes the callbacks away again.
 */
#include "mainwindow/finestre/frmMDI.h"
#include "core/finestre/NomiAccessibili.h"

#include "core/finestre/BarraStatoQuieta.h"
#include "core/finestre/BarreAFasce.h"
#include "core/finestre/DelegatoTestiSemplici.h"
#include "core/finestre/EtichettaSemplice.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/IntestazioneRicordata.h"
#include "core/finestre/RigheInVista.h"
#include "core/finestre/StileRigheListe.h"
#include "core/Grafica.h"
#include "core/ImportoNetto.h"
#include "core/RegistroFinestre.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "mainwindow/finestre/Collegamenti.h"
#include "mainwindow/IconeBarre.h"
#include "mainwindow/finestre/ImmagineAvvio.h"
#include "mainwindow/finestre/frmMDIInterno.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The main window's strips, made once; their layout is in frmMDIDisposizione.cpp, the
// commands in ComandiMDI.cpp (the table), frmMDIComandi.cpp and frmMDIProcedure.cpp, start-up
// and shut-down in frmMDIAvvio.cpp.

using namespace FinestraMDI;

namespace {

// A QPointer turns null by itself when the window is destroyed, so FinestraPrincipale cannot hand
// out a dead pointer.
QPointer<frmMDI> principale;

// Both strings are read as UTF-8 when the panels are made, as some hold accented letters.
struct DatiPannello {
    const char* testo;
    const char* suggerimento;
};

// The position in the table is the panel's number. Entry 0 is only a filler, so that panels 1 to
// 14 need no shift of index.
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

} // namespace

// Gives null before the window is made and after it is destroyed, so callers have to test the
// result.
frmMDI* FinestraPrincipale()
{
    return principale.data();
}

frmMDI::frmMDI(QWidget* parent)
    : QMainWindow(parent)
{
    // Set before anything else, so that code called during the construction already finds this
    // window.
    principale = this;
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(QStringLiteral("Velmiran"));
    setWindowIcon(IconaBarra(Icona::Logo));
    resize(1024, 700);

    CreaStrisce();
    CreaMenu();
    CreaBarraStato();

    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2(0)"));
    // 60000 milliseconds, one tick a minute. The timer is only set up here: the constructor does
    // not start it.
    timer2_->setInterval(60000);
    connect(timer2_, &QTimer::timeout, this, [this] { Timer2_Timer(0); });

    // The start screen as the window is designed; the start-up sets the rest.
    DisponeBarraComandi();
    AttivaComandi(QStringLiteral("MDI"), false);

    // The windows that change the current bill lay out the amount bar and the open-bill
    // buttons through core.
    Servizi().BarraImporti = [finestra = QPointer<frmMDI>(this)](const StatoBarraImporti& stato) {
        // Servizi() can outlive the window, so the callback holds a QPointer and does nothing once
        // the window is gone. The controls are read at each call and not captured.
        if (finestra)
            MostraBarraImporti(stato, finestra->txtSal_, finestra->chRibasso_, finestra->chIncrementi_,
                               finestra->cmdHelp_[1]);
    };
    // Guarded in the same way as the callback above.
    Servizi().DisponeIcone = [finestra = QPointer<frmMDI>(this)] {
        if (finestra)
            finestra->PulsantiAperti();
    };
    CollegaSottosistemi();
    AggiornaCollegamenti();
    // Comes after the builders, so that the controls they make are already children of the window.
    AssegnaNomiAccessibili(this);
}

frmMDI::~frmMDI()
{
    if (timer2_)
        timer2_->stop();
    // principale still points here, because a QPointer is cleared by the base destructors, which
    // run after this body. If a newer window has taken the place, the callbacks are that window's
    // and must stay.
    if (principale.data() == this) {
        Servizi().BarraImporti = nullptr;
        Servizi().DisponeIcone = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Strips

void frmMDI::CreaStrisce()
{
    // The centre is a column: top bar, title strip, body, bottom line. The body is a row with the
    // icon bar, the middle and the side panel.
    auto* centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("Client"));
    auto* colonna = new QVBoxLayout(centro);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);

    // These two come before CreaBarraIcone, which gives commands and style to cmdIcone_[0] and
    // cmdIcone_[2] made in them.
    CreaBarraSuperiore();
    CreaStrisciaTitolo();
    // The strips were made as children of the window; adding them to this layout moves them under
    // centro.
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
    // The picture and the document area have the same stretch. A hidden widget takes no room in a
    // layout, so for now the picture has the whole middle.
    area_->hide();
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
    // With no height the yellow line is not seen. SpostaTestoArticolo opens it when the article
    // text moves down here.
    lineaSotto_->setFixedHeight(0);
    colonna->addWidget(lineaSotto_);
    setCentralWidget(centro);

    // The calculator on the start picture and the user's logo panel at its bottom right.
    calcolatrice_[0] = new QToolButton(immagineAvvio_);
    CollegaPulsante(calcolatrice_[0], QStringLiteral("Image2(0)"));
    calcolatrice_[0]->setIconSize(QSize(40, 40));
    calcolatrice_[0]->setAutoRaise(true);
    // The picture has no layout for its children, so the calculator is placed by hand.
    calcolatrice_[0]->move(12, 12);

    pannelloLogo_ = new QFrame(immagineAvvio_);
    pannelloLogo_->setObjectName(QStringLiteral("Picture8"));
    // The cast holds because the object was made as a QFrame just above.
    static_cast<QFrame*>(pannelloLogo_)->setFrameShape(QFrame::StyledPanel);
    pannelloLogo_->setAutoFillBackground(true);
    auto* logo = new QHBoxLayout(pannelloLogo_);
    immagineLogo_ = new QLabel(pannelloLogo_);
    immagineLogo_->setObjectName(QStringLiteral("Image3"));
    immagineLogo_->setFixedSize(72, 72);
    // Whatever its shape, the user's picture is stretched to the 72 by 72 square.
    immagineLogo_->setScaledContents(true);
    logo->addWidget(immagineLogo_);
    auto* righe = new QVBoxLayout;
    // The rows are appended in order, so their index in lineeLogo_ is the row number. Only the
    // first one is bold.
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
    // The logo panel is in no layout of the picture. The filter passes the picture's events,
    // resizes included, to this window.
    immagineAvvio_->installEventFilter(this);

    // F1 on the start picture is "Guida".
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), immagineAvvio_);
    connect(f1, &QShortcut::activated, this, [this] {
        // The key respects the state of the button, so a disabled "Guida" does not open from the
        // keyboard either.
        if (cmdHelp_[0]->isEnabled())
            ApreFinestraGuida();
    });
}

void frmMDI::CreaBarraSuperiore()
{
    barraSuperiore_ = StrisciaCiano(this, QStringLiteral("Picture2"));
    barraSuperiore_->setFixedHeight(px(AltezzaBarraSuperiore));
    // The window receives the strip's events through the filter. The controls made below get no
    // layout here, only their parent.
    barraSuperiore_->installEventFilter(this);

    lbAiuto_ = new QPlainTextEdit(barraSuperiore_);
    lbAiuto_->setObjectName(QStringLiteral("lbAiuto"));
    lbAiuto_->setReadOnly(true);
    // Read-only and without focus or scroll bars, the text box behaves as a label: clicking it
    // does not take the keyboard from the sheet.
    lbAiuto_->setFocusPolicy(Qt::NoFocus);
    lbAiuto_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbAiuto_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbAiuto_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // In a text box the mouse events go to the viewport, so both the tracking and the filter
    // belong there. With tracking on, moves arrive even when no button is pressed.
    lbAiuto_->viewport()->setMouseTracking(true);
    lbAiuto_->viewport()->installEventFilter(this);

    // Only made here, to have its place in this bar; its command and look come from the loop in
    // CreaBarraIcone.
    cmdIcone_[0] = new QToolButton(barraSuperiore_);
    cmdHelp_[0] = new QPushButton(barraSuperiore_);
    CollegaPulsante(cmdHelp_[0], QStringLiteral("cmdHelp(0)"));
    cmdHelp_[0]->setStyleSheet(StilePulsante(QColor(236, 236, 236)));

    for (int i = 0; i < 4; ++i) {
        cmdPulsanti_[i] = new QPushButton(barraSuperiore_);
        CollegaPulsante(cmdPulsanti_[i], NomeIndice(QStringLiteral("cmdPulsanti"), i));
        // The first and the last of the four are green, the others grey.
        const bool verde = i == 0 || i == 3;
        cmdPulsanti_[i]->setStyleSheet(StilePulsante(verde ? QColor(120, 200, 120) : QColor(236, 236, 236)));
        QFont f = cmdPulsanti_[i]->font();
        f.setBold(true);
        cmdPulsanti_[i]->setFont(f);
    }
    cmdRiepilogo_ = new QPushButton(barraSuperiore_);
    CollegaPulsante(cmdRiepilogo_, QStringLiteral("cmdRiepilogo"));
    cmdRiepilogo_->setStyleSheet(StilePulsante(QColor(236, 236, 236)));
    QFont grassetto = cmdRiepilogo_->font();
    grassetto.setBold(true);
    cmdRiepilogo_->setFont(grassetto);
    cmdVuoto_ = new QPushButton(barraSuperiore_);
    cmdVuoto_->setObjectName(QStringLiteral("cmdVuoto"));
    // Disabled, without focus and painted in the strip's own colour, this button serves only as a
    // blank piece of the bar.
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

    // As with cmdIcone_[0], the command and the style are given later by CreaBarraIcone.
    cmdIcone_[2] = new QToolButton(strisciaTitolo_);
    unLoadMe_ = new QPushButton(strisciaTitolo_);
    CollegaPulsante(unLoadMe_, QStringLiteral("unLoadMe"));
    unLoadMe_->setStyleSheet(StilePulsante(QColor(170, 240, 170)));
    // The open-bill buttons are numbered from 1 to 9; entry 0 of the array gets no button here.
    for (int i = 1; i <= 9; ++i) {
        cmdAperti_[i] = new QPushButton(strisciaTitolo_);
        CollegaPulsante(cmdAperti_[i], NomeIndice(QStringLiteral("cmdAperti"), i));
        cmdAperti_[i]->setStyleSheet(StilePulsante(QColor(236, 236, 236)));
    }
    meCaption_ = new QLabel(QStringLiteral("Titolo Capitolo"), strisciaTitolo_);
    meCaption_->setObjectName(QStringLiteral("meCaption"));
    // The caption covers part of the strip and receives the mouse itself, so it needs a filter
    // besides the strip's.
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
    // Starts hidden. The BarraImporti callback hands it to MostraBarraImporti together with the
    // two check boxes.
    txtSal_->hide();
    chRibasso_ = new QCheckBox(QStringLiteral("Importi NETTI"), fraImporti_);
    chRibasso_->setObjectName(QStringLiteral("chRibasso"));
    chIncrementi_ = new QCheckBox(QStringLiteral("Importi CON Incrementi"), fraImporti_);
    chIncrementi_->setObjectName(QStringLiteral("chIncrementi"));
    importi->addWidget(txtSal_);
    importi->addWidget(chRibasso_);
    importi->addWidget(chIncrementi_);
    // clicked leaves out ticks set by code. On a user's click toggled is emitted before clicked,
    // so ImportiConIncrementi already has its new value when chImporti_Click runs.
    connect(chRibasso_, &QCheckBox::clicked, this, &frmMDI::chImporti_Click);
    connect(chIncrementi_, &QCheckBox::clicked, this, &frmMDI::chImporti_Click);
    // The amounts read the increments switch as it stands, however it was set.
    connect(chIncrementi_, &QCheckBox::toggled, this, [](bool spuntato) { ImportiConIncrementi = spuntato; });

    cmdHelp_[1] = new QPushButton(strisciaTitolo_);
    CollegaPulsante(cmdHelp_[1], QStringLiteral("cmdHelp(1)"));
    cmdHelp_[1]->setStyleSheet(StilePulsante(QColor(236, 236, 236)));

    text1_ = new QLabel(strisciaTitolo_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAlignment(Qt::AlignCenter);
    text1_->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; font-weight: bold; "
                                         "border: 1px solid #606060; }")
                              .arg(ColoreCss(ColoreQB(14)), ColoreCss(ColoreQB(12))));
    // Hidden until there is something to show in it; the yellow and red are meant to catch the
    // eye.
    text1_->hide();
}

void frmMDI::CreaBarraIcone()
{
    barraIcone_ = StrisciaCiano(this, QStringLiteral("Picture6"));
    auto* colonna = new QVBoxLayout(barraIcone_);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);

    // Buttons 0 and 2 already exist in the upper strips, and making them again would leave those
    // without command or style. All the others are made here.
    for (int i = 0; i < 22; ++i) {
        if (i == 0 || i == 2) {
            // Their places are in the top bar and the title strip.
            cmdIcone_[i]->setParent(i == 0 ? barraSuperiore_ : strisciaTitolo_);
        } else {
            cmdIcone_[i] = new QToolButton(barraIcone_);
        }
        QToolButton* b = cmdIcone_[i];
        // This has to come before the tests below: a button just made has neither icon nor text.
        CollegaPulsante(b, NomeIndice(QStringLiteral("cmdIcone"), i));
        b->setFocusPolicy(Qt::NoFocus);
        if (!b->icon().isNull()) {
            b->setIconSize(QSize(22, 22));
        } else {
            // Without an icon the button shows its letters in bold. From a 10 point font, a text
            // of four letters goes down to 8 points.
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
        // Buttons 0, 1 and 2 are kept out of the column, which starts from number 3.
        if (i >= 3)
            colonna->addWidget(b);
    }

    // The stretch takes the free height and pushes the calculator and the logo to the foot of the
    // bar.
    colonna->addStretch(1);
    calcolatrice_[1] = new QToolButton(barraIcone_);
    CollegaPulsante(calcolatrice_[1], QStringLiteral("Image2(1)"));
    calcolatrice_[1]->setIconSize(QSize(26, 26));
    calcolatrice_[1]->setAutoRaise(true);
    colonna->addWidget(calcolatrice_[1], 0, Qt::AlignHCenter);
    image1_ = new QLabel(barraIcone_);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setPixmap(DisegnaIcona(Icona::Logo, 26));
    image1_->setAlignment(Qt::AlignCenter);
    colonna->addWidget(image1_);
    barraIcone_->hide();
}

void frmMDI::CreaPannelloLaterale()
{
    // The chapter list and the article list are filled by the worksheet of the shown bill.
    pannelloLaterale_ = StrisciaCiano(this, QStringLiteral("Picture1(1)"));
    pannelloLaterale_->setFixedWidth(px(LarghezzaPannelloLaterale));
    auto* colonna = new QVBoxLayout(pannelloLaterale_);
    colonna->setContentsMargins(2, 2, 2, 2);
    colonna->setSpacing(2);

    cmdScorre_ = new QPushButton(pannelloLaterale_);
    cmdScorre_->setObjectName(QStringLiteral("cmdScorre"));
    cmdScorre_->setEnabled(false);
    cmdScorre_->setFixedHeight(px(555));
    colonna->addWidget(cmdScorre_);
    CreaStrisciaScorre();

    auto* capitoli = new QHBoxLayout;
    cmdCapitoli_ = new QPushButton(pannelloLaterale_);
    CollegaPulsante(cmdCapitoli_, QStringLiteral("cmdCapitoli"));
    cmdCapitoli_->setStyleSheet(StilePulsante(ColoreQB(14)));
    cmdCapitoli_->setFixedWidth(px(700));
    // The width is fixed while the height may grow, so the button becomes as tall as the chapter
    // list beside it.
    cmdCapitoli_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* listaCapitoli = listaCapitoli_ = new QTableWidget(0, 1, pannelloLaterale_);
    listaCapitoli->setObjectName(QStringLiteral("ListaCapitoli"));
    listaCapitoli->horizontalHeader()->hide();
    listaCapitoli->verticalHeader()->hide();
    // The only column takes the full width of the list, whatever the width of the panel.
    listaCapitoli->horizontalHeader()->setStretchLastSection(true);
    listaCapitoli->setFixedHeight(px(1600));
    capitoli->addWidget(cmdCapitoli_);
    capitoli->addWidget(listaCapitoli, 1);
    colonna->addLayout(capitoli);

    articoliCapitolo_ = new QTableView(pannelloLaterale_);
    articoliCapitolo_->setObjectName(QStringLiteral("FGrid1"));
    // Every chapter opened lays the list out again with the same titles: measured once.
    articoliCapitolo_->setHorizontalHeader(new IntestazioneRicordata(Qt::Horizontal, articoliCapitolo_));
    articoliCapitolo_->verticalHeader()->hide();
    // Hidden after the new header is in place; an earlier call would have hidden the header that
    // was replaced.
    articoliCapitolo_->horizontalHeader()->hide();
    colonna->addWidget(articoliCapitolo_, 1);
    // Both lists move their bars at every chapter opened: tall bars are painted in bands.
    BarreAFasce(listaCapitoli);
    BarreAFasceFerme(articoliCapitolo_);
    // A chapter opened refills both lists: numbers and codes placed without shaping, the grid
    // drawn with the cells, the empty row panels under them not asked of the style, the cells
    // in sight painted in one pass.
    for (QTableView* lista : {static_cast<QTableView*>(listaCapitoli), articoliCapitolo_}) {
        // Each list has a delegate of its own, because the delegate is tied to the view whose grid
        // it draws.
        auto* delegato = new DelegatoTestiSemplici(lista);
        // setItemDelegate does not take ownership; the delegate goes away with the list because
        // the list is its parent.
        lista->setItemDelegate(delegato);
        delegato->DisegnaGrigliaDi(lista);
        RigheListaSemplici(lista);
        RigheInVistaDipinte(lista);
    }

    auto* somme = sommeParziali_ = new QLabel(pannelloLaterale_);
    somme->setObjectName(QStringLiteral("Label1"));
    somme->setFrameShape(QFrame::Box);
    colonna->addWidget(somme);
    // Added last in the column, which is also where SpostaTestoArticolo puts it when it comes
    // back.
    auto* testo = txtArticolo_ = new QPlainTextEdit(pannelloLaterale_);
    testo->setObjectName(QStringLiteral("txtArticolo"));
    testo->setReadOnly(true);
    testo->setFixedHeight(px(1500));
    colonna->addWidget(testo);
    pannelloLaterale_->hide();
}

// Moves the article text between the side panel and the bottom line. From 2 up it goes to the
// bottom, 1 brings it back to the side, and 0 leaves it at the bottom if it is there. The result
// tells whether it is now at the bottom: calls with 2, 0 and 1 give true, true and false.
bool frmMDI::SpostaTestoArticolo(int posto)
{
    // The place is read from the text's parent and not from a flag, so the two cannot disagree.
    const bool inBasso = txtArticolo_->parentWidget() == lineaSotto_;
    if (posto == 0 && inBasso)
        return true;
    if (posto >= 2) {
        // A widget accepts one layout only, so it is made at the first move and used again
        // afterwards.
        if (!lineaSotto_->layout()) {
            auto* strato = new QVBoxLayout(lineaSotto_);
            strato->setContentsMargins(2, 2, 2, 2);
        }
        // Adding the text here also takes it out of the side panel's layout and changes its
        // parent.
        lineaSotto_->layout()->addWidget(txtArticolo_);
        // Lifts the fixed height that the text has in the side panel; otherwise it would keep that
        // height, greater than the bottom line's own.
        txtArticolo_->setMinimumHeight(0);
        txtArticolo_->setMaximumHeight(QWIDGETSIZE_MAX);
        lineaSotto_->setFixedHeight(px(780));
    } else {
        // addWidget appends at the end of the column, below the partial sums, which is the place
        // the text had at the start.
        static_cast<QVBoxLayout*>(pannelloLaterale_->layout())->addWidget(txtArticolo_);
        txtArticolo_->setFixedHeight(px(1500));
        lineaSotto_->setFixedHeight(0);
    }
    // A change of parent can leave a widget hidden, so it is shown again in either place.
    txtArticolo_->show();
    return posto >= 2;
}

void frmMDI::CreaBarraStato()
{
    // Its panels change text at every move of the cursor: only those repaint, and the bar and
    // its panels are painted in one paint by a veil over them (the panels stay its widgets).
    auto* barra = new BarraStatoQuieta(this);
    // As the window's own bar: its panels' widths do not widen the window.
    barra->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setStatusBar(barra);
    barra->setObjectName(QStringLiteral("StatusBar1"));
    barra->setToolTip(QStringLiteral("Informazioni sul contenuto di questo rigo"));
    barra->setSizeGripEnabled(false);
    // A filler for number 0, so that the index in pannelli_ is the panel's number, as in the table
    // of texts.
    pannelli_.append(nullptr);
    for (int i = 1; i <= 14; ++i) {
        // A new text at every move of the cursor: placed from the font's glyphs.
        auto* pannello = new EtichettaSemplice(QString::fromUtf8(Pannelli[i].testo), barra);
        pannello->setObjectName(NomeIndice(QStringLiteral("Pannello"), i));
        pannello->setToolTip(QString::fromUtf8(Pannelli[i].suggerimento));
        pannello->setFrameShape(QFrame::Panel);
        pannello->setFrameShadow(QFrame::Sunken);
        pannello->setContentsMargins(3, 0, 3, 0);
        pannello->installEventFilter(this);
        // Panels 1, 2 and 7 hold the longer amounts and take two shares of the width, the other
        // eleven take one: 17 shares in all. Permanent widgets are not covered by the bar's
        // temporary messages.
        barra->addPermanentWidget(pannello, i == 1 || i == 2 || i == 7 ? 2 : 1);
        pannelli_.append(pannello);
    }
    barra->hide();
}

QLabel* frmMDI::Pannello(int numero) const
{
    // Numbers outside 1 to 14 give null, which also keeps the filler at 0 and the ends of the list
    // out of reach.
    return numero >= 1 && numero <= 14 ? pannelli_.at(numero) : nullptr;
}

VELMIRAN_REGISTRA_FINESTRA(frmMDI)
