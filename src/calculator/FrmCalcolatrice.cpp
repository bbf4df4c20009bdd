/*
 * Shows a small calculator whose paper is an editable tape. Keys, keypad and buttons all take a
 * snapshot of the tape with Nastro(), pass it to the functions of the Calcolatrice namespace and
 * write the result back with ImpostaNastro(). Two text boxes share one place and acapo_ says which
 * is in use, so code must reach the tape through NastroInUso(). Sizes are kept in twips and turned
 * into pixels when applied; they are worked out at the first show and again when needed. Closing
 * saves the settings and the tape.
 */
#include "calculator/FrmCalcolatrice.h"

#include "calculator/Conversioni.h"
#include "calculator/Valutatore.h"
#include "calculator/frmEspressioni.h"
#include "core/Calendario.h"
#include "core/Cartelle.h"
#include "core/FileAtomico.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"
#include "core/finestre/frmCalendario.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>

using namespace Calcolatrice;

namespace {

// The keypad: caption and the character typed; "<----" and "Canc" delete.
struct TastoTastierino {
    // Read as UTF-8, because the decimal key's caption is not ASCII.
    const char* didascalia;
    char carattere;
    int riga;
    int colonna;
};

// The position in this table is the key's index: it gives the button its name, "cmdNum(0)" to
// "cmdNum(25)", and reaches TastoNumerico at each click. New keys belong at the end, or the two
// constants below must follow.
const TastoTastierino Tastierino[26] = {
    {"0", '0', 3, 0},   {"1", '1', 2, 0},     {"2", '2', 2, 1},   {"3", '3', 2, 2},   {"4", '4', 1, 0},
    {"5", '5', 1, 1},   {"6", '6', 1, 2},     {"7", '7', 0, 0},   {"8", '8', 0, 1},   {"9", '9', 0, 2},
    {"x", 'x', 1, 3},   {"+", '+', 3, 2},     {"Atn", 'a', 2, 5}, {"/", '/', 0, 3},   {"(", '(', 0, 4},
    {"-", '-', 2, 3},   {"Sin", 's', 1, 4},   {"·", '.', 3, 1},   {"Tan", 't', 2, 4}, {")", ')', 0, 5},
    {"Cos", 'c', 1, 5}, {"X ^ Y", '^', 3, 3}, {"<----", 0, 0, 6}, {"Canc", 0, 1, 6},  {"X r Y", 'r', 3, 4},
    {"%", '%', 2, 6},
};
// These are positions in Tastierino. The two keys have character 0 there, so TastoNumerico must
// recognise them by index before it types anything.
constexpr int TastoIndietro = 22;
constexpr int TastoCanc = 23;

// Measures of the bottom panel, in pixels.
constexpr int Margine = 3;
constexpr int AltezzaRiga = 22;
constexpr int PassoRiga = AltezzaRiga + 2;
constexpr int LarghezzaTasto = 31;
constexpr int PassoTasto = LarghezzaTasto + 1;
constexpr int AltezzaPannello = Margine * 2 + 4 * AltezzaRiga + 3 * 2;
// The right half begins after the seven keypad columns: 3 + 7 * 32 + 4 = 231. The memory box then
// starts at 330, one pixel after the end of the "?" option (231 + 68 + 30 = 329).
constexpr int InizioDestra = Margine + 7 * PassoTasto + 4;
// The memory box starts after the format list and "?", and reaches to the right edge.
constexpr int InizioMemoria = InizioDestra + 99;

// The width that shows the whole bottom panel, in twips.
constexpr int LarghezzaPannelloIntero = 8520;

// Names the members of a control group: "cmdOK" and 1 give "cmdOK(1)".
QString Nome(const char* base, int indice)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(base)).arg(indice);
}

// The button takes no focus, so a click leaves the caret and the selection in the tape. The parent
// widget owns it.
QPushButton* Pulsante(QWidget* genitore, const QString& nome, const QString& didascalia)
{
    auto* p = new QPushButton(didascalia, genitore);
    p->setObjectName(nome);
    p->setFocusPolicy(Qt::NoFocus);
    p->setAutoDefault(false);
    return p;
}

// As wide as its caption needs: the top strip must fit the narrowest size.
void Compatto(QPushButton* p)
{
    // The "&" marks the shortcut letter and is not drawn, so it must not count in the width:
    // "me&Dio" is measured as "meDio".
    QString testo = p->text();
    testo.remove(QLatin1Char('&'));
    p->setFixedWidth(p->fontMetrics().horizontalAdvance(testo) + 14);
}

QCheckBox* Opzione(QWidget* genitore, const QString& nome, const QString& didascalia)
{
    auto* c = new QCheckBox(didascalia, genitore);
    c->setObjectName(nome);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

// A box that refuses blanks; with virgola a "," becomes ".".
void FiltraCasella(QLineEdit* casella, bool virgola)
{
    // textEdited reports changes made by the user and not those made by setText, so the correction
    // below does not call this function again.
    QObject::connect(casella, &QLineEdit::textEdited, casella, [casella, virgola](const QString& testo) {
        QString pulito = testo;
        pulito.remove(QLatin1Char(' '));
        if (virgola)
            pulito.replace(QLatin1Char(','), QLatin1Char('.'));
        if (pulito != testo) {
            // The caret moves back by the blanks removed to its left: in "1 2 3" with the caret at
            // 4, two blanks go and it lands at 2. Replacing "," by "." keeps the length and needs
            // no correction.
            const int cursore = casella->cursorPosition()
                - int(testo.left(casella->cursorPosition()).count(QLatin1Char(' ')));
            casella->setText(pulito);
            casella->setCursorPosition(qBound(0, cursore, int(pulito.size())));
        }
    });
}

} // namespace

// The controls are built first, because the saved settings are written into them and the resize
// handler places some of them. The designed geometry comes before the saved one, which replaces it
// when there is one.
FrmCalcolatrice::FrmCalcolatrice(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmCalcolatrice"));
    setWindowTitle(QStringLiteral("CALCOLATRICE letterale"));
    CostruisceControlli();
    // The designed place and size.
    setGeometry(TwipsInPixel(3570), TwipsInPixel(2295), TwipsInPixel(8415), TwipsInPixel(2865));
    RipristinaImpostazioni();
}

FrmCalcolatrice::~FrmCalcolatrice() = default;

// Builds every control, then connects them. The top strip, the options and the tape follow a
// layout; the bottom panel uses fixed positions; the help box belongs to no layout and is placed
// by hand.
void FrmCalcolatrice::CostruisceControlli()
{
    auto* centrale = new QWidget(this);
    centrale->setObjectName(QStringLiteral("Centrale"));
    centrale->setFont(FontMappato(QStringLiteral("MS Sans Serif"), 8.25));
    setCentralWidget(centrale);
    auto* verticale = new QVBoxLayout(centrale);
    verticale->setContentsMargins(Margine, Margine, Margine, 0);
    verticale->setSpacing(2);

    // Top strip: export, version, O.K., help; at the right the menu and the sizes.
    auto* alto = new QHBoxLayout;
    alto->setSpacing(3);
    auto* command2 = Pulsante(centrale, QStringLiteral("Command2"), QStringLiteral("Blocco Note"));
    label3_ = new QLabel(QStringLiteral("Vs 3.0"), centrale);
    label3_->setObjectName(QStringLiteral("Label3"));
    auto* cmdCalcola = Pulsante(centrale, QStringLiteral("cmdCalcola"), QStringLiteral("O.K."));
    auto* cmdHelp = Pulsante(centrale, QStringLiteral("cmdHelp"), QStringLiteral("?"));
    Compatto(command2);
    Compatto(cmdCalcola);
    cmdHelp->setFixedWidth(24);
    alto->addWidget(command2);
    alto->addWidget(label3_);
    alto->addWidget(cmdCalcola);
    alto->addWidget(cmdHelp);
    alto->addStretch(1);
    picture1_ = new QWidget(centrale);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    auto* destra = new QHBoxLayout(picture1_);
    destra->setContentsMargins(0, 0, 0, 0);
    destra->setSpacing(2);
    auto* command1 = Pulsante(picture1_, QStringLiteral("Command1"), QStringLiteral("Varie"));
    Compatto(command1);
    destra->addWidget(command1);
    // The order is the index given to ScegliDimensione and the position in dimensioni_: 0 largest,
    // 1 medium, 2 smallest.
    const char* dimensioni[] = {"&MAX", "me&Dio", "mi&Nimo"};
    for (int i = 0; i < 3; ++i) {
        auto* p = Pulsante(picture1_, Nome("cmdOK", i), QString::fromLatin1(dimensioni[i]));
        Compatto(p);
        cmdOK_.append(p);
        destra->addWidget(p);
        connect(p, &QPushButton::clicked, this, [this, i] { ScegliDimensione(i); });
    }
    alto->addWidget(picture1_);
    verticale->addLayout(alto);

    auto* opzioni = new QHBoxLayout;
    check1_ = Opzione(centrale, QStringLiteral("Check1"), QStringLiteral("A capo automatico"));
    check3_ = Opzione(centrale, QStringLiteral("Check3"), QStringLiteral("Scrive il risultato al rigo successivo"));
    opzioni->addWidget(check1_);
    opzioni->addSpacing(12);
    opzioni->addWidget(check3_);
    opzioni->addStretch(1);
    verticale->addLayout(opzioni);

    // The tape: two boxes in one place, without and with word wrap.
    picture2_ = new QWidget(centrale);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    auto* griglia = new QGridLayout(picture2_);
    griglia->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        auto* t = new QPlainTextEdit(picture2_);
        t->setObjectName(Nome("Text1", i));
        t->setFont(FontMappato(QStringLiteral("Courier New"), 11.25, true));
        // Tab leaves the tape instead of writing a tab character into it.
        t->setTabChangesFocus(true);
        t->setLineWrapMode(i == 0 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        t->setHorizontalScrollBarPolicy(i == 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // The filter lets TastoNastro see each key before the box does.
        t->installEventFilter(this);
        griglia->addWidget(t, 0, 0);
        text1_.append(t);
    }
    text1_[1]->hide();
    verticale->addWidget(picture2_, 1);

    // Bottom panel: keypad, format, memory, conversions and the words' options. Its
    // controls keep their places; a narrow window shows its left part ("->" widens it).
    picture3_ = new QWidget(centrale);
    picture3_->setObjectName(QStringLiteral("Picture3"));
    picture3_->setFixedHeight(AltezzaPannello);
    verticale->addWidget(picture3_);
    for (int i = 0; i < 26; ++i) {
        const TastoTastierino& t = Tastierino[i];
        auto* p = Pulsante(picture3_, Nome("cmdNum", i), QString::fromUtf8(t.didascalia));
        p->setGeometry(Margine + t.colonna * PassoTasto, Margine + t.riga * PassoRiga, LarghezzaTasto, AltezzaRiga);
        connect(p, &QPushButton::clicked, this, [this, i] { TastoNumerico(i); });
        cmdNum_.append(p);
    }
    cmdAllarga_ = Pulsante(picture3_, QStringLiteral("cmdAllarga"), QStringLiteral("->"));
    cmdAllarga_->setToolTip(QStringLiteral("Allarga la calcolatrice"));
    // Column 6 of the keypad has keys in rows 0 to 2; this button takes the free place in row 3.
    cmdAllarga_->setGeometry(Margine + 6 * PassoTasto, Margine + 3 * PassoRiga, LarghezzaTasto, AltezzaRiga);

    combo1_ = new QComboBox(picture3_);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    // The index is set before the signal is connected, so filling the list cannot overwrite
    // formato_.
    combo1_->addItems(FormatiRisultato());
    // On a first start the list shows the format the results are written with.
    combo1_->setCurrentIndex(IndiceFormato(formato_));
    combo1_->setGeometry(InizioDestra, Margine, 64, AltezzaRiga);
    combo1_->installEventFilter(this);
    check4_ = Opzione(picture3_, QStringLiteral("Check4"), QStringLiteral("?"));
    check4_->setToolTip(QStringLiteral("Continua l'espressione con il valore a lato"));
    check4_->setGeometry(InizioDestra + 68, Margine, 30, AltezzaRiga);
    text2_ = new QLineEdit(picture3_);
    text2_->setObjectName(QStringLiteral("Text2"));
    FiltraCasella(text2_, true);
    const char* conversioni[] = {"£ --> €", "€ --> £", "in lettere"};
    for (int i = 0; i < 3; ++i) {
        auto* p = Pulsante(picture3_, Nome("cmdConverte", i), QString::fromUtf8(conversioni[i]));
        p->setGeometry(InizioDestra + i * 84, Margine + PassoRiga, 80, AltezzaRiga);
        connect(p, &QPushButton::clicked, this, [this, i] { Converte(i); });
        cmdConverte_.append(p);
    }
    check2_.append(Opzione(picture3_, Nome("Check2", 0), QStringLiteral("Riporta Decimali")));
    check2_.append(Opzione(picture3_, Nome("Check2", 1), QStringLiteral("Decimali in lettere")));
    check2_[0]->setGeometry(InizioDestra, Margine + 2 * PassoRiga, 124, AltezzaRiga);
    check2_[1]->setGeometry(InizioDestra + 128, Margine + 2 * PassoRiga, 140, AltezzaRiga);
    check2_[0]->setChecked(true);
    check2_[1]->setChecked(true);
    label2_ = new QLabel(QStringLiteral("Separatore decimali"), picture3_);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(InizioDestra, Margine + 3 * PassoRiga, 118, AltezzaRiga);
    text3_ = new QLineEdit(QStringLiteral("/"), picture3_);
    text3_->setObjectName(QStringLiteral("Text3"));
    // The box can be entered with the mouse but stays out of the Tab order set below.
    text3_->setFocusPolicy(Qt::ClickFocus);
    text3_->setGeometry(InizioDestra + 120, Margine + 3 * PassoRiga, 34, AltezzaRiga);
    // Blanks are refused here too, but a comma stays a comma, since it may be the separator
    // wanted.
    FiltraCasella(text3_, false);

    // The help text, laid over the whole window while it is shown.
    text4_ = new QPlainTextEdit(centrale);
    text4_->setObjectName(QStringLiteral("Text4"));
    text4_->setReadOnly(true);
    text4_->setFont(FontMappato(QStringLiteral("MS Sans Serif"), 8.25));
    QPalette colori = text4_->palette();
    colori.setColor(QPalette::Base, ColoreDaLong(0x0080FFFF));
    colori.setColor(QPalette::Text, Qt::black);
    text4_->setPalette(colori);
    text4_->setPlainText(TestoPerCasella(TestoGuida()));
    text4_->hide();

    mnuComandi_ = new QMenu(QStringLiteral("Comandi"), this);
    mnuComandi_->setObjectName(QStringLiteral("mnuComandi"));
    QAction* chiude = mnuComandi_->addAction(QStringLiteral("Chiude Menù"));
    chiude->setObjectName(QStringLiteral("mnuChiudeMenu"));
    QAction* calendario = mnuComandi_->addAction(QStringLiteral("Calendario"), this, &FrmCalcolatrice::ApreCalendario);
    calendario->setObjectName(QStringLiteral("mnuCalendario"));
    QAction* espressioni =
        mnuComandi_->addAction(QStringLiteral("Espressioni"), this, &FrmCalcolatrice::ApreEspressioni);
    espressioni->setObjectName(QStringLiteral("mnuEspressioni"));
    // The menu gives the focus back however it is closed. That is why "Chiude Menù" needs no slot:
    // choosing it closes the menu, and this does the rest.
    connect(mnuComandi_, &QMenu::aboutToHide, this, &FrmCalcolatrice::RidaFuocoNastro);

    // Tab moves only among the tape, the memory and the format list.
    setTabOrder(text1_[0], text1_[1]);
    setTabOrder(text1_[1], text2_);
    setTabOrder(text2_, combo1_);

    // The connections come after the starting values, so the setChecked and setCurrentIndex calls
    // above run no handler. Settings restored later do run them.
    connect(cmdCalcola, &QPushButton::clicked, this, [this] {
        Calcola();
        RidaFuocoNastro();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { MostraGuida(1); });
    connect(command1, &QPushButton::clicked, this,
            [this, command1] { mnuComandi_->popup(command1->mapToGlobal(QPoint(0, command1->height()))); });
    connect(command2, &QPushButton::clicked, this, [this] {
        EsportaBloccoNote(Nastro().testo);
        RidaFuocoNastro();
    });
    connect(cmdAllarga_, &QPushButton::clicked, this, [this] {
        const int minima = TwipsInPixel(LarghezzaPannelloIntero) - Cornice().width();
        if (width() < minima) {
            const QRect g = geometry();
            // The window grows to the left and keeps its right edge. With left 300 and width 400,
            // right() is 699; for a width of 560 the new left is 699 + 1 - 560 = 140, and the edge
            // is still at 700.
            setGeometry(g.right() + 1 - minima, g.top(), minima, g.height());
        }
        RidaFuocoNastro();
    });
    // The new format serves the next evaluations; results already on the tape are not rewritten.
    // An index of -1 means no selection and leaves the format alone.
    connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (indice >= 0)
            formato_ = combo1_->itemText(indice);
    });
    connect(check1_, &QCheckBox::toggled, this, &FrmCalcolatrice::CambiaAcapo);
    // Check3 and Check4 exclude each other: turning one on turns the other off. There is no
    // endless exchange, because the handler of a box being turned off changes no box.
    connect(check3_, &QCheckBox::toggled, this, [this](bool acceso) {
        if (acceso)
            check4_->setChecked(false);
        RidaFuocoNastro();
    });
    connect(check4_, &QCheckBox::toggled, this, [this](bool acceso) {
        if (acceso) {
            check3_->setChecked(false);
            MostraMessaggio(this, QMessageBox::Information,
                            QStringLiteral("Con questa opzione,\n"
                                           "subito dopo avere digitato un qualsiasi segno aritmetico (+,-,/,x o "
                                           "altro)\n"
                                           "il Programma INSERISCE l'espressione digitata nella casella di testo a "
                                           "lato,\n"
                                           "e CALCOLA automaticamente"));
        }
        RidaFuocoNastro();
    });
    // Decimals in words make sense only if decimals are reported, so turning off the first option
    // turns off the second, and turning on the second turns on the first. setChecked with an
    // unchanged value sends no signal, which ends the chain.
    connect(check2_[0], &QCheckBox::toggled, this, [this](bool acceso) {
        if (!acceso)
            check2_[1]->setChecked(false);
    });
    connect(check2_[1], &QCheckBox::toggled, this, [this](bool acceso) {
        if (acceso)
            check2_[0]->setChecked(true);
    });

    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    // Goes through closeEvent like the other ways out, so with the help open Alt+F4 closes just
    // the help.
    connect(altF4, &QShortcut::activated, this, &QWidget::close);
}

// The one source of the marker's path, so that the file created by TieneMarcatore is the one
// closeEvent removes.
QString FrmCalcolatrice::PercorsoMarcatore()
{
    return RisolviPercorso(UnisciPercorso(CartellaDati(), QStringLiteral("CalcolatriceON")));
}

void FrmCalcolatrice::TieneMarcatore()
{
    // Emptied, or created when missing; the main program only looks whether it exists.
    ScriveFileAtomico(PercorsoMarcatore(), QByteArray());
    // closeEvent deletes the marker only if this flag is set; a calculator shown without calling
    // this method leaves the file alone.
    marcatoreTenuto_ = true;
}

// Puts back what ImpostazioniAttuali saved. Without saved settings, the designed geometry and the
// starting values remain.
void FrmCalcolatrice::RipristinaImpostazioni()
{
    const std::optional<ImpostazioniCalcolatrice> salvate = LeggeImpostazioniCalcolatrice();
    if (!salvate)
        return;
    const ImpostazioniCalcolatrice& i = *salvate;
    // Left and top are never below 0 (a place off the screen is mended when shown).
    move(AreaSchermo().topLeft() + QPoint(TwipsInPixel(i.finestra.left()), TwipsInPixel(i.finestra.top())));
    // An empty saved size is ignored and the designed one stays.
    if (i.finestra.width() > 0 && i.finestra.height() > 0)
        resize(TwipsInPixel(i.finestra.width()), TwipsInPixel(i.finestra.height()));
    formato_ = i.formato;
    combo1_->setCurrentIndex(IndiceFormato(i.formato));
    // Ticking this box runs CambiaAcapo, which updates acapo_; the next line therefore fills the
    // box that is really in use.
    check1_->setChecked(i.acapo == 1);
    text1_[acapo_]->setPlainText(TestoPerCasella(i.nastro));
    check2_[0]->setChecked(i.riportaDecimali);
    check2_[1]->setChecked(i.decimaliInLettere);
    text3_->setText(i.separatore);
}

ImpostazioniCalcolatrice FrmCalcolatrice::ImpostazioniAttuali() const
{
    ImpostazioniCalcolatrice i;
    i.formato = formato_;
    i.acapo = acapo_;
    i.nastro = Nastro().testo;
    i.riportaDecimali = check2_[0]->isChecked();
    i.decimaliInLettere = check2_[1]->isChecked();
    i.separatore = text3_->text();
    const QRect schermo = AreaSchermo();
    // Position is measured from the screen's corner, and x() and y() include the frame while
    // width() and height() do not. move() and resize() follow the same convention, so
    // RipristinaImpostazioni gets the same window back.
    i.finestra = QRect(PixelInTwips(x() - schermo.left()), PixelInTwips(y() - schermo.top()), PixelInTwips(width()),
                       PixelInTwips(height()));
    return i;
}

QPlainTextEdit* FrmCalcolatrice::NastroInUso() const
{
    return text1_[acapo_];
}

// Takes the tape's text and caret in the form the calculation functions expect. Line breaks differ
// between the tape and the box, so positions do too: a tape position must pass through
// CursorePerCasella before it is used in the box.
StatoNastro FrmCalcolatrice::Nastro() const
{
    const QPlainTextEdit* casella = NastroInUso();
    return NastroDaCasella(casella->toPlainText(), casella->textCursor().position());
}

// Writes text and caret into the box in use. If the text is the same, just the caret moves, and no
// empty step enters the undo history.
void FrmCalcolatrice::ImpostaNastro(const StatoNastro& nastro)
{
    QPlainTextEdit* casella = NastroInUso();
    const QString testo = TestoPerCasella(nastro.testo);
    if (casella->toPlainText() != testo) {
        // One edit step, so that Ctrl+Z takes back a whole evaluation.
        QTextCursor tutto(casella->document());
        tutto.beginEditBlock();
        tutto.select(QTextCursor::Document);
        // Inserting over the selection keeps the undo history, which setPlainText would clear.
        tutto.insertText(testo);
        tutto.endEditBlock();
    }
    // The caret is placed after the text, because replacing the text moves it.
    QTextCursor cursore = casella->textCursor();
    cursore.setPosition(int(CursorePerCasella(nastro.testo, nastro.cursore)));
    casella->setTextCursor(cursore);
    casella->ensureCursorVisible();
}

void FrmCalcolatrice::CalcolaEspressione(QString& g, double& r, const QString& d)
{
    // The namespace is written out because the method has the same name. The memory takes part
    // only when Check4 is ticked and its box is not empty.
    Calcolatrice::CalcolaEspressione(g, r, d, check4_->isChecked() && !text2_->text().isEmpty());
}

void FrmCalcolatrice::CalcolaParentesi(QString& f, double& r)
{
    Calcolatrice::CalcolaParentesi(f, r);
}

// Offers a typed character to the memory. If the expression in the memory box continues the line,
// the tape is rewritten and evaluated, and d comes back empty: callers read that as "already
// handled" and must not insert the character again.
void FrmCalcolatrice::DaMemoria(QString& d)
{
    if (d.size() != 1)
        return;
    const std::optional<StatoNastro> continuato =
        ContinuazioneMemoria(Nastro(), d.at(0), text2_->text(), check4_->isChecked());
    if (!continuato)
        return;
    ImpostaNastro(*continuato);
    Calcola();
    d.clear();
}

void FrmCalcolatrice::Calcola()
{
    Invio(false);
}

// Evaluates the caret's line, for the "O.K." button and for the Enter key. If the evaluation did
// not use up the key, Enter still adds a plain line break; the button adds nothing.
void FrmCalcolatrice::Invio(bool daTastiera)
{
    const EsitoInvio esito = InvioSulRigo(Nastro(), formato_, check3_->isChecked());
    if (esito.cambiato)
        ImpostaNastro(esito.nastro);
    if (daTastiera && !esito.consumato)
        NastroInUso()->insertPlainText(QStringLiteral("\n"));
}

// Types a keypad character. The memory is asked with the lower-case letter, while the tape gets
// the character as it was given.
void FrmCalcolatrice::Digita(QChar carattere)
{
    QString d(carattere.toLower());
    DaMemoria(d);
    if (!d.isEmpty())
        ImpostaNastro(InserisceNelNastro(Nastro(), QString(carattere)));
}

// The keypad edits the tape through the same snapshot and rewrite as the other commands, then
// returns the focus to it.
void FrmCalcolatrice::TastoNumerico(int indice)
{
    if (indice == TastoIndietro)
        ImpostaNastro(CancellaPrecedente(Nastro()));
    else if (indice == TastoCanc)
        ImpostaNastro(CancellaSuccessivo(Nastro()));
    else
        Digita(QLatin1Char(Tastierino[indice].carattere));
    RidaFuocoNastro();
}

// The index is also the value of the enum Conversione (0 euro, 1 lire, 2 words), so the buttons
// must keep that order; Ctrl+E and Ctrl+L pass 0 and 1.
void FrmCalcolatrice::Converte(int indice)
{
    OpzioniLettere lettere;
    lettere.riportaDecimali = check2_[0]->isChecked();
    lettere.decimaliInLettere = check2_[1]->isChecked();
    lettere.separatore = text3_->text();
    // The snapshot is kept because, on refusal, the line's limits in esito refer to this text and
    // need it to be turned into box positions.
    const StatoNastro nastro = Nastro();
    const EsitoConversione esito = ConverteRigo(nastro, static_cast<Conversione>(indice), lettere);
    if (!esito.accettata) {
        // The line stays selected, so the user sees what was refused.
        QPlainTextEdit* casella = NastroInUso();
        QTextCursor selezione = casella->textCursor();
        selezione.setPosition(int(CursorePerCasella(nastro.testo, esito.rigo.inizio)));
        selezione.setPosition(int(CursorePerCasella(nastro.testo, esito.rigo.fine)), QTextCursor::KeepAnchor);
        casella->setTextCursor(selezione);
        MostraMessaggio(this, QMessageBox::Information, MessaggioSoloValore);
    } else {
        ImpostaNastro(esito.nastro);
    }
    RidaFuocoNastro();
}

// Passes text and caret from one box to the other and swaps them. If the requested mode is already
// in use nothing happens.
void FrmCalcolatrice::CambiaAcapo(bool acapo)
{
    const int nuovo = acapo ? 1 : 0;
    if (nuovo == acapo_)
        return;
    // Read before acapo_ changes: afterwards Nastro() would read the other box, with its old text.
    const StatoNastro nastro = Nastro();
    QPlainTextEdit* prima = NastroInUso();
    acapo_ = nuovo;
    QPlainTextEdit* dopo = NastroInUso();
    // setPlainText starts a new undo history, so Ctrl+Z does not go back beyond the change of
    // mode.
    dopo->setPlainText(prima->toPlainText());
    dopo->show();
    prima->hide();
    QTextCursor cursore = dopo->textCursor();
    cursore.setPosition(int(CursorePerCasella(nastro.testo, nastro.cursore)));
    dopo->setTextCursor(cursore);
    dopo->ensureCursorVisible();
    dopo->setFocus();
}

// Decides what a key does in the tape. True means that it was handled here; false lets the box
// treat it as usual, which is how arrows, deletion, copy and paste keep working.
bool FrmCalcolatrice::TastoNastro(QPlainTextEdit* casella, QKeyEvent* tasto)
{
    // Keys of the numeric pad carry a modifier of their own; without removing it, Ctrl with the
    // pad's Enter would not equal ControlModifier.
    const Qt::KeyboardModifiers modificatori = tasto->modifiers() & ~Qt::KeypadModifier;
    const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
    if (modificatori == Qt::ControlModifier) {
        switch (tasto->key()) {
        // Takes the place of the box's usual "select all".
        case Qt::Key_A: check1_->toggle(); return true;
        case Qt::Key_D: combo1_->setFocus(); return true;
        case Qt::Key_G: ScegliDimensione(0); return true;
        case Qt::Key_N: ScegliDimensione(1); return true;
        case Qt::Key_E: Converte(0); return true;
        case Qt::Key_L: Converte(1); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // An empty line between two expressions, with nothing evaluated.
            casella->insertPlainText(QStringLiteral("\n"));
            return true;
        default: return false;
        }
    }
    if (invio) {
        Invio(true);
        return true;
    }
    if (modificatori & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString testo = tasto->text();
    // Keys without a printable character and the blank do not concern the memory and go straight
    // to the box.
    if (testo.size() != 1 || !testo.at(0).isPrint() || testo.at(0) == QLatin1Char(' '))
        return false;
    const QChar carattere = CarattereNastro(testo.at(0));
    QString d(carattere.toLower());
    DaMemoria(d);
    if (d.isEmpty())
        return true;
    // When CarattereNastro has changed the character, the new one is inserted here and the key is
    // consumed, or the box would add the original as well. An unchanged character is left to the
    // box.
    if (carattere != testo.at(0)) {
        casella->insertPlainText(QString(carattere));
        return true;
    }
    return false;
}

bool FrmCalcolatrice::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        for (QPlainTextEdit* casella : std::as_const(text1_)) {
            // For the two tape boxes the answer of TastoNastro is final, and the base filter is
            // not asked.
            if (oggetto == casella)
                return TastoNastro(casella, tasto);
        }
        // Enter in the format list confirms the choice by going back to the tape, completing the
        // path opened by Ctrl+D.
        if (oggetto == combo1_ && (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter)) {
            RidaFuocoNastro();
            return true;
        }
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

void FrmCalcolatrice::RidaFuocoNastro()
{
    // While the help covers the window the focus stays with it; the tape gets it back when
    // MostraGuida closes the help.
    if (!text4_->isVisible())
        NastroInUso()->setFocus();
}

QRect FrmCalcolatrice::AreaSchermo() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // The whole screen on which the window lies. The fixed rectangle is used if there is no screen
    // at all, so callers need not check.
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

// What the window's borders and title add to the inner size. setGeometry, resize and
// setMinimumSize work on the inner size, hence the subtractions of this value in the other
// methods.
QSize FrmCalcolatrice::Cornice() const
{
    return frameGeometry().size() - size();
}

// Recomputes the three selectable sizes from the screen's width, the height of one text line and
// the space taken by everything but the tape.
void FrmCalcolatrice::CalcolaDimensioni()
{
    const QFontMetrics metrica(FontMappato(QStringLiteral("Courier New"), 10.5, true));
    const int bordo = text1_[0]->frameWidth() * 2;
    const int rigo = PixelInTwips(metrica.height() + bordo);
    // Applies any pending layout now; otherwise the height of picture2_ on the next line could be
    // out of date.
    centralWidget()->layout()->activate();
    // For example, an inner height of 190 with a tape of 60 and a frame of 30 gives 190 - 60 + 30
    // = 160 pixels around the tape.
    const int attorno = PixelInTwips(height() - picture2_->height() + Cornice().height());
    dimensioni_ = DimensioniCalcolatrice(PixelInTwips(AreaSchermo().width()), rigo, attorno);
}

// The smallest selectable size is also the limit for dragging the border. During the help the size
// is fixed and must not be loosened, so nothing is done then.
void FrmCalcolatrice::ApplicaMinimo()
{
    if (text4_->isVisible())
        return;
    const QSize minima = QSize(TwipsInPixel(dimensioni_[2].width()), TwipsInPixel(dimensioni_[2].height())) - Cornice();
    setMinimumSize(minima.expandedTo(QSize(1, 1)));
}

// Brings the window to one of the three sizes. Invalid indices are ignored, and so is the command
// while the help is shown, because that size is fixed.
void FrmCalcolatrice::ScegliDimensione(int indice)
{
    if (indice < 0 || indice > 2 || text4_->isVisible())
        return;
    CalcolaDimensioni();
    const QRect schermo = AreaSchermo();
    // Coordinates are made relative to the screen: on a second screen starting at 1920, a window
    // at 2020 counts as 100. The screen's corner is added again before moving.
    const QRect esterna = frameGeometry().translated(-schermo.topLeft());
    const QRect attuale(PixelInTwips(esterna.left()), PixelInTwips(esterna.top()), PixelInTwips(esterna.width()),
                        PixelInTwips(esterna.height()));
    const QRect nuova = PosizionePerDimensione(attuale, dimensioni_[indice],
                                               QSize(PixelInTwips(schermo.width()), PixelInTwips(schermo.height())));
    const StatoNastro nastro = Nastro();
    // The minimum must be up to date before resize, which cannot go below it.
    ApplicaMinimo();
    move(schermo.left() + TwipsInPixel(nuova.left()), schermo.top() + TwipsInPixel(nuova.top()));
    resize(QSize(TwipsInPixel(nuova.width()), TwipsInPixel(nuova.height())) - Cornice());
    // The text has not changed, so this puts back the caret and scrolls it into view in the
    // resized box.
    ImpostaNastro(nastro);
    RidaFuocoNastro();
}

void FrmCalcolatrice::keyPressEvent(QKeyEvent* evento)
{
    // Esc closes the calculator (or only the help, while it is shown).
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(evento);
}

void FrmCalcolatrice::resizeEvent(QResizeEvent* evento)
{
    QMainWindow::resizeEvent(evento);
    DisponePannelloInferiore();
}

// With a panel 600 pixels wide the memory box gets 600 - 330 - 2 = 268; in a narrow window it
// keeps at least 20.
void FrmCalcolatrice::DisponePannelloInferiore()
{
    // The memory box reaches to the right edge; the help covers the whole window.
    text2_->setGeometry(InizioMemoria, Margine, qMax(20, picture3_->width() - InizioMemoria - 2), AltezzaRiga);
    text4_->setGeometry(centralWidget()->rect());
}

void FrmCalcolatrice::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    DisponePannelloInferiore();
    // Done at the first show and not in the constructor, since the sizes depend on the frame and
    // the finished layout. Showing the window again leaves its place and size alone.
    if (primaAttivazione_) {
        primaAttivazione_ = false;
        Attivazione();
        TieneSulloSchermo();
    }
}

void FrmCalcolatrice::TieneSulloSchermo()
{
    // A place kept from a larger screen is brought back onto this one.
    const QRect schermo = AreaSchermo();
    QRect esterna = frameGeometry();
    if (esterna.width() > schermo.width() || esterna.height() > schermo.height()) {
        // A window larger than the screen is reduced first. Otherwise the upper limits below could
        // be smaller than the lower ones, which qBound does not allow.
        resize(size().boundedTo(schermo.size() - Cornice()));
        esterna = frameGeometry();
    }
    // QRect::right() is the last pixel inside, hence the + 1. On a screen from 0 to 1919, a window
    // 800 wide may start at most at 1919 + 1 - 800 = 1120.
    const int sinistra = qBound(schermo.left(), esterna.left(), schermo.right() + 1 - esterna.width());
    const int alto = qBound(schermo.top(), esterna.top(), schermo.bottom() + 1 - esterna.height());
    if (sinistra != esterna.left() || alto != esterna.top())
        move(sinistra, alto);
}

// Refreshes sizes, minimum and tape, then gives the tape the focus. It runs at the first show and
// after the expressions and calendar windows close.
void FrmCalcolatrice::Attivazione()
{
    CalcolaDimensioni();
    ApplicaMinimo();
    ImpostaNastro(RiordinaNastro(Nastro().testo));
    RidaFuocoNastro();
}

// Shows the help (any value but 0) or hides it (0). Repeating the current state does nothing, so
// the geometry saved for the return cannot be overwritten by that of the help.
void FrmCalcolatrice::MostraGuida(int mostra)
{
    if (mostra != 0) {
        if (text4_->isVisible())
            return;
        CalcolaDimensioni();
        geometriaPrimaDellaGuida_ = geometry();
        const QSize dimensione = QSize(TwipsInPixel(dimensioni_[0].width()), TwipsInPixel(dimensioni_[0].height()))
            - Cornice();
        // Fixes minimum and maximum together. Both must be released when the help closes, or the
        // window could not return to its former size.
        setFixedSize(dimensione);
        const QRect schermo = AreaSchermo();
        const QSize esterna = dimensione + Cornice();
        // Centres the window, frame included: 1920 pixels of screen and 1000 of window leave 460
        // on the left.
        move(schermo.left() + (schermo.width() - esterna.width()) / 2,
             schermo.top() + (schermo.height() - esterna.height()) / 2);
        text4_->setGeometry(centralWidget()->rect());
        text4_->show();
        text4_->raise();
        text4_->setFocus();
        return;
    }
    if (!text4_->isVisible())
        return;
    // Hidden first, because ApplicaMinimo and RidaFuocoNastro do nothing while the help is
    // visible.
    text4_->hide();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    ApplicaMinimo();
    // Comes after the limits are released, since setGeometry respects them.
    setGeometry(geometriaPrimaDellaGuida_);
    RidaFuocoNastro();
}

void FrmCalcolatrice::EsportaBloccoNote(const QString& testo)
{
    // The desktop's text editor gets the tape as a document of its own; the calculator
    // stays where it is.
    const QString contenuto = QStringLiteral("Contenuto della Calcolatrice:") + Acapo + testo;
    // The name is the same each time, so a new export replaces the previous one.
    const QString percorso = UnisciPercorso(CartellaTemp(), QStringLiteral("Calcolatrice.txt"));
    QString errore;
    if (!ScriveFileAtomico(percorso, contenuto.toUtf8(), &errore)) {
        SegnalaErrore(this, QStringLiteral("Impossibile preparare il testo per l'editor.\n") + errore);
        return;
    }
    if (!ApreDocumento(percorso))
        Avvisa(this, QStringLiteral("Impossibile aprire l'editor di testo sul file \"%1\".").arg(percorso));
}

void FrmCalcolatrice::ApreEspressioni()
{
    frmEspressioni finestra(this);
    EseguiDialogo(finestra);
    Attivazione();
}

// Opens the calendar for consultation, adapting its buttons from outside. The controls are looked
// up by object name, and one that is not found is simply left out.
void FrmCalcolatrice::ApreCalendario()
{
    frmCalendario calendario(this);
    // The calculator reads no date back: no "Annulla", and "Data Odierna" only shows
    // today's date, leaving the picker open.
    if (auto* annulla = calendario.findChild<QPushButton*>(QStringLiteral("cmdAnnulla")))
        annulla->hide();
    if (auto* odierna = calendario.findChild<QPushButton*>(QStringLiteral("cmdOdierna"))) {
        // Removes the calendar's own response to the click before adding the new one; otherwise
        // both would run.
        disconnect(odierna, &QPushButton::clicked, &calendario, nullptr);
        connect(odierna, &QPushButton::clicked, &calendario, [&calendario] {
            const QString oggi = ScriveData(calendario.Oggi());
            calendario.ImpostaData(oggi);
            // The search for "Text1" is limited to "Frame3", and the box receives the last four
            // characters of the date as the year.
            if (auto* anno = calendario.findChild<QWidget*>(QStringLiteral("Frame3"))) {
                if (auto* casella = anno->findChild<QLineEdit*>(QStringLiteral("Text1")))
                    casella->setText(oggi.right(4));
            }
        });
    }
    calendario.Attiva();
    EseguiDialogo(calendario);
    Attivazione();
}

// Every way of closing passes here. With the help open, the request closes the help and is then
// ignored, so the window stays. Otherwise the marker is removed if this window holds it, and
// settings and tape are saved.
void FrmCalcolatrice::closeEvent(QCloseEvent* evento)
{
    if (text4_->isVisible()) {
        MostraGuida(0);
        evento->ignore();
        return;
    }
    if (marcatoreTenuto_) {
        QFile::remove(PercorsoMarcatore());
        marcatoreTenuto_ = false;
    }
    ScriveImpostazioniCalcolatrice(ImpostazioniAttuali());
    evento->accept();
}

// The shortcuts listed here are handled in TastoNastro, so a change there needs one in this text.
// Lines are joined with the tape's line break, and TestoPerCasella adapts them when the help box
// is filled.
QString FrmCalcolatrice::TestoGuida()
{
    static const char* const righe[] = {
        "Versione 2.7 del 17.10.2005",
        "",
        "TASTI DI SCELTA RAPIDA:",
        "Control+C, Control+X, Control+V per: per copiare, tagliare, incollare il testo selezionato (utilizzare "
        "anche il tasto destro del mouse).",
        "Control+A = A capo automatico (on/off)",
        "Control+D = Cambia il numero dei decimali (selezionare dalla lista che si attiva). Scegliendo il simbolo "
        "\"0.---->\" il risultato apparirà con tutti i decimali di calcolo. Per aggiornare le espressioni già "
        "scritte spostare il cursore al loro interno e premere Invio.",
        "Control+N = Visualizza la calcolatrice con dimensioni Normali",
        "Control+G = Visualizza la calcolatrice con dimensioni Grandi",
        "Control+L = Converte in Lire",
        "Control+E = Converte in Euro",
        "Control+Invio = Inseririsce righi vuoti tra due espressioni",
        "",
        "UTILIZZO DELLA CALCOLATRICE",
        "L'input è assolutamente libero. Le stringe viste come espressioni numeriche vengono valutate, le altre "
        "vengono trattate come testo:",
        "Perchè le stringe siano viste come espressioni numeriche devono contenere solamente numeri, segni algebrici "
        "e le lettere:",
        "s = Seno, c = Coseno, t = Tangente, a = ArcoTangente,^ = Elevazione a ..., r = Radice di .... ",
        "Gli spazi nelle espressioni considerate numeriche vengono automaticamente eliminati",
        "",
        "Le espressioni accettate come numeriche possono essere anche complesse, del tipo:",
        "((2+3/45*0.15)^(1/2.45))/2+15.25+s45+45r3*2+2*(45.254+15.25) ecc....",
        "Quanto alla percentuale questa può essere inserita:",
        "- in modo ESPLICITO \tes.: 4525%25.35",
        "- in modo IMPLICITO  \tes.: 4525+%25.35 oppure 4525-%25.35",
        "\t\t\tper essere sommata o sottratta al numero a sinisitra.",
        "Anche una espressione percentuale può essere tranquillamente inserita in una espressione complessa.",
        "N.B.: Se si inserisce una percentuale in modo IMPLICITO occorre racchiuderla tra parentesi.",
        "\tEs. 8300-(4525+%25.35)",
        "",
        "STRUMENTO DI GRANDE AIUTO ANCHE DURANTE L'USO DI ALTRI PROGRAMMI, perchè resta sempre in primo piano e "
        "visualizza tutte le operazioni effettuate.",
    };
    QStringList testo;
    for (const char* r : righe)
        testo.append(QString::fromUtf8(r));
    return testo.join(Acapo);
}

VELMIRAN_REGISTRA_FINESTRA(FrmCalcolatrice)
