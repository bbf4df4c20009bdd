/*
 * Edits program-wide values through a fixed four-tab dialog, where colour, currency and formula
 * clicks act on the shared globals at once. The decimals and the copy minutes wait in the controls
 * and in minutiScelti_ until cmdOK_Click reads them. Prepara must run after the constructor and
 * before the dialog shows: it fills the controls and remembers the opening values. Those
 * remembered values are what Annulla and the colour reset put back, and what O.K. compares with to
 * decide what to write and whether to recalculate. While aperto_ is false the colour, highlight
 * and minutes handlers do nothing.
 */
#include "mainwindow/finestre/frmImpostazioni.h"

#include "core/finestre/Finestre.h"
#include "core/Cartelle.h"
#include "core/FileImpostazioni.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/finestre/FinestrePosti.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/ServiziFinestre.h"
#include "mainwindow/ColoriFoglio.h"
#include "mainwindow/finestre/ComandiFoglio.h"
#include "mainwindow/Conversioni.h"
#include "mainwindow/finestre/frmMDI.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Object names carry the index in brackets, so Nome("LabCol", 3) gives "LabCol(3)".
// SoloDecimaliEuro looks controls up by object name, so the names set in this file are more than
// labels.
QString Nome(const char* nome, int indice)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(nome)).arg(indice);
}

// The fixed part of the first tab's note; the opening adds the digits of the current bill.
const QString NotaQuantitaFissa = QStringLiteral(
    "La scelta del numero dei decimali riguarda solo il risultato del prodotto dei dati numerici ed è limitata al "
    "computo corrente.");

// The parent given here owns the label. Callers keep the returned pointer to name the note and,
// for two of them, to fill in its text later in Prepara.
QLabel* Nota(const QString& testo, QWidget* genitore)
{
    auto* l = new QLabel(testo, genitore);
    // The dialog has a fixed size, so long notes must wrap to stay inside it.
    l->setWordWrap(true);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMargin(6);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// A colour swatch that reports its clicks.
class Campione : public QLabel {
public:
    // The index is both the colour shown and the value handed to clic, so a swatch reports the
    // very colour it displays. The callback takes the place of a signal, as the class declares no
    // Q_OBJECT.
    Campione(int indice, std::function<void(int)> clic, QWidget* genitore)
        : QLabel(genitore)
        , indice_(indice)
        , clic_(std::move(clic))
    {
        setObjectName(Nome("LabCol", indice));
        setFixedSize(34, 26);
        setFrameShape(QFrame::Box);
        // A label does not fill its own background by default; without this the Window colour set
        // below would not be seen.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, ColoreQB(indice));
        setPalette(p);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* evento) override
    {
        if (evento->button() == Qt::LeftButton)
            clic_(indice_);
    }

private:
    int indice_;
    std::function<void(int)> clic_;
};

// The callers change ColoriFoglio or ColoriTesto first; this then brings the dependent colours up
// to date. With no main window open, FinestraPrincipale gives null and only the derivation is run.
void RicalcolaColori()
{
    if (frmMDI* principale = FinestraPrincipale())
        principale->ImpostaColoriFoglio();
    else
        DerivaColoriFoglio();
}

} // namespace

// Builds the controls without giving them values, which is Prepara's work. The buttons and check
// boxes are connected through clicked and not toggled, so a setChecked made by Prepara or
// cmdRipristina_Click does not run their handlers.
frmImpostazioni::frmImpostazioni(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImpostazioni"));
    setWindowTitle(QStringLiteral("IMPOSTAZIONI"));
    // Fixed, without the window's own buttons: it closes through O.K. and Annulla.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette giallo = palette();
    giallo.setColor(QPalette::Window, ColoreQB(14));
    setPalette(giallo);

    auto* colonna = new QVBoxLayout(this);
    schede_ = new QTabWidget(this);
    schede_->setObjectName(QStringLiteral("SSTab1"));
    colonna->addWidget(schede_);

    // Tab 0: quantity decimals.
    auto* scheda0 = new QWidget;
    auto* l0 = new QVBoxLayout(scheda0);
    auto* cornice0 =
        new QGroupBox(QStringLiteral("Numero di Cifre Decimali per il prodotto dei dati Numeri relativi al Computo "
                                     "Corrente"),
                      scheda0);
    auto* r0 = new QHBoxLayout(cornice0);
    auto* gruppo0 = new QButtonGroup(this);
    // The array index is the number of decimals itself, so quantita_[0] stays null and each loop
    // over the array has to start from 1.
    for (int q = 1; q <= 4; ++q) {
        quantita_[q] = new QRadioButton(QString::number(q), cornice0);
        quantita_[q]->setObjectName(Nome("optQuantita", q));
        gruppo0->addButton(quantita_[q], q);
        r0->addWidget(quantita_[q]);
    }
    // Disabling stops only the user. Prepara can still check this button when the bill holds 1,
    // and cmdOK_Click then reads the 1 back.
    quantita_[1]->setEnabled(false);
    l0->addWidget(cornice0);
    notaQuantita_ = Nota(NotaQuantitaFissa, scheda0);
    notaQuantita_->setObjectName(QStringLiteral("lbQuantita"));
    l0->addWidget(notaQuantita_, 1);
    schede_->addTab(scheda0, QStringLiteral("Decimali Quantità"));

    // Tab 1: currency, formula and the euro's decimals.
    auto* scheda1 = new QWidget;
    auto* l1 = new QGridLayout(scheda1);
    auto* gruppoMoneta = new QButtonGroup(this);
    const char* monete[2] = {"Euro", "Lira"};
    auto* riquadroMoneta = new QGroupBox(QStringLiteral("Moneta"), scheda1);
    riquadroMoneta->setObjectName(QStringLiteral("fraMoneta"));
    auto* rm = new QVBoxLayout(riquadroMoneta);
    for (int i = 0; i < 2; ++i) {
        moneta_[i] = new QRadioButton(QString::fromLatin1(monete[i]), riquadroMoneta);
        moneta_[i]->setObjectName(Nome("optMoneta", i));
        gruppoMoneta->addButton(moneta_[i], i);
        rm->addWidget(moneta_[i]);
        // The button says "Lira" but the stored word is "Lire", which is also the word Prepara
        // compares with. The global changes at the click; valuta_ keeps the old one for Annulla.
        connect(moneta_[i], &QRadioButton::clicked, this,
                [i] { ValutaLavoro = i == 0 ? QStringLiteral("Euro") : QStringLiteral("Lire"); });
    }
    l1->addWidget(riquadroMoneta, 0, 0);
    auto* riquadroFormula = new QGroupBox(QStringLiteral("Prezzo Unitario"), scheda1);
    riquadroFormula->setObjectName(QStringLiteral("fraFormula"));
    auto* rf = new QGridLayout(riquadroFormula);
    auto* gruppoFormula = new QButtonGroup(this);
    const char* formule[2] = {"Pu=P tx I x C ------->", "Pu=P tx I + Pi x C -->"};
    const char* spiegazioni[2] = {"Il risultato viene approssimato solo alla fine del calcolo",
                                  "L'approssimazione viene eseguita ad ogni passaggio"};
    for (int i = 0; i < 2; ++i) {
        formula_[i] = new QRadioButton(QString::fromLatin1(formule[i]), riquadroFormula);
        formula_[i]->setObjectName(Nome("optFormula", i));
        gruppoFormula->addButton(formula_[i], i);
        rf->addWidget(formula_[i], i, 0);
        auto* spiega = new QLabel(QString::fromUtf8(spiegazioni[i]), riquadroFormula);
        spiega->setObjectName(Nome("lbFormula", i));
        rf->addWidget(spiega, i, 1);
        // i is captured by value because the loop variable is gone when the click comes. The index
        // is the formula number, 0 or 1.
        connect(formula_[i], &QRadioButton::clicked, this, [i] { FormulaPrezzo = i; });
    }
    l1->addWidget(riquadroFormula, 0, 1);
    auto* notaMoneta = Nota(
        QStringLiteral("La scelta della moneta fatta in questo contesto interessa tutti i computi di progetto, di "
                       "variante e di sal che appartengo al Lavoro Corrente. -  E' possibile che \"Pu\", il Prezzo "
                       "Unitario da adottare, debba essere sia INCREMENTATO, rispetto a \"Pt\", il Prezzo di Tariffa, "
                       "che CONVERTITO. Selezionare una delle approssimazione desiderate dove  \"I\" è l'incremento, "
                       "\"C\" l'indice di conversione e  e \"Pi\" = Pt x I."),
        scheda1);
    notaMoneta->setObjectName(QStringLiteral("lbMoneta"));
    l1->addWidget(notaMoneta, 1, 0, 1, 2);
    auto* riquadroEuro = new QGroupBox(QStringLiteral("Numero di Decimali per l'Euro"), scheda1);
    auto* re = new QHBoxLayout(riquadroEuro);
    auto* gruppoEuro = new QButtonGroup(this);
    // Indexed by the number of decimals, as the quantity buttons are: entries 0 and 1 stay null.
    for (int d = 2; d <= 5; ++d) {
        decimaliEuro_[d] = new QRadioButton(QString::number(d), riquadroEuro);
        decimaliEuro_[d]->setObjectName(Nome("optDecimaliEuro", d));
        gruppoEuro->addButton(decimaliEuro_[d], d);
        re->addWidget(decimaliEuro_[d]);
    }
    l1->addWidget(riquadroEuro, 2, 0, 1, 2);
    auto* notaEuro =
        Nota(QStringLiteral(
                 "La possibilità di assegnare all'Euro più di 2 decimanli torna particolarmente utile nel caso in "
                 "cui gli importi devono essere convertiti in Lire. Con tale artificio, infatti, si riesce ad "
                 "avere l'approssimazione \"alla lira\". Ciò si è reso necessario in quanto i Prezzi di Tariffe "
                 "in Lire, i Prezzi Interni e i Prezzi SenzaCodice, pur essendo possibile digitarli in entrambe "
                 "le monete, vengono comunque memorizzati in Euro."),
             scheda1);
    notaEuro->setObjectName(QStringLiteral("lbDecimaliEuro"));
    l1->addWidget(notaEuro, 3, 0, 1, 2);
    l1->setRowStretch(3, 1);
    schede_->addTab(scheda1, QStringLiteral("Moneta"));

    // Tab 2: the sheet colours.
    auto* scheda2 = new QWidget;
    auto* l2 = new QVBoxLayout(scheda2);
    l2->addWidget(new QLabel(QStringLiteral("Colore di fondo"), scheda2));
    auto* tavolozza = new QHBoxLayout;
    tavolozza->setSpacing(4);
    // All sixteen are made, even the two hidden below, so that SegnaSfondo can run over the whole
    // array without meeting a null.
    for (int i = 0; i < 16; ++i) {
        colori_[i] = new Campione(
            i, [this](int indice) { LabCol_Click(indice); }, scheda2);
        tavolozza->addWidget(colori_[i]);
    }
    // Light cyan and yellow are the sheet's own marks: not a background.
    colori_[11]->hide();
    colori_[14]->hide();
    tavolozza->addStretch(1);
    l2->addLayout(tavolozza);
    evidenzia_ = new QCheckBox(QStringLiteral("Evidenzia Rigo Codice"), scheda2);
    evidenzia_->setObjectName(QStringLiteral("chEvidenzia"));
    connect(evidenzia_, &QCheckBox::clicked, this, &frmImpostazioni::Evidenzia_Click);
    l2->addWidget(evidenzia_);
    auto* riquadroNegativi = new QGroupBox(QStringLiteral("Colore Numeri Negativi"), scheda2);
    auto* rn = new QHBoxLayout(riquadroNegativi);
    auto* gruppoNegativi = new QButtonGroup(this);
    const char* negativi[2] = {"Giallo", "Rosso"};
    for (int i = 0; i < 2; ++i) {
        negativi_[i] = new QRadioButton(QString::fromLatin1(negativi[i]), riquadroNegativi);
        negativi_[i]->setObjectName(Nome("optNegativi", i));
        gruppoNegativi->addButton(negativi_[i], i);
        rn->addWidget(negativi_[i]);
        // Index 0 stands for yellow and 1 for red; Negativi_Click turns it into the colour number.
        connect(negativi_[i], &QRadioButton::clicked, this, [this, i] { Negativi_Click(i); });
    }
    rn->addStretch(1);
    l2->addWidget(riquadroNegativi);
    auto* ripristina = new QPushButton(QStringLiteral("RIPRISTINA COLORI DI PARTENZA"), scheda2);
    ripristina->setObjectName(QStringLiteral("cmdRipristina"));
    connect(ripristina, &QPushButton::clicked, this, &frmImpostazioni::cmdRipristina_Click);
    l2->addWidget(ripristina, 0, Qt::AlignLeft);
    l2->addStretch(1);
    schede_->addTab(scheda2, QStringLiteral("Colori Foglio di Lavoro"));

    // Tab 3: the recovery copies.
    auto* scheda3 = new QWidget;
    auto* l3 = new QVBoxLayout(scheda3);
    auto* riga = new QHBoxLayout;
    salva_ = new QCheckBox(QStringLiteral("Salva automaticamente"), scheda3);
    salva_->setObjectName(QStringLiteral("chSalva"));
    connect(salva_, &QCheckBox::clicked, this, &frmImpostazioni::Salva_Click);
    minuti_ = new QLineEdit(scheda3);
    minuti_->setObjectName(QStringLiteral("txtMinuti"));
    // The box cannot be typed in, so the minutes change only through the arrows and the check box.
    minuti_->setReadOnly(true);
    minuti_->setMaxLength(3);
    minuti_->setFixedWidth(44);
    minuti_->setAlignment(Qt::AlignRight);
    suGiu_ = new QSpinBox(scheda3);
    suGiu_->setObjectName(QStringLiteral("UpDown1"));
    // The spin box cannot hold 0, so "off" lives outside it: it is the 0 kept in minutiScelti_.
    suGiu_->setRange(1, 10);
    // Only its arrows show: the minutes are read in the box beside it.
    if (auto* testo = suGiu_->findChild<QLineEdit*>())
        testo->setMaximumWidth(0);
    suGiu_->setFixedWidth(20);
    // valueChanged fires for setValue too, not just for the arrows. The test on aperto_ keeps
    // Prepara's own setting of the arrows from passing as a choice of the user.
    connect(suGiu_, &QSpinBox::valueChanged, this, [this](int valore) {
        if (aperto_)
            MostraMinuti(valore);
    });
    etichettaMinuti_ = new QLabel(QStringLiteral("&Minuti"), scheda3);
    etichettaMinuti_->setObjectName(QStringLiteral("lbMinuti"));
    // With the "&" in the label's text, the buddy lets Alt+M move the focus to the arrows.
    etichettaMinuti_->setBuddy(suGiu_);
    riga->addWidget(salva_);
    riga->addWidget(minuti_);
    riga->addWidget(suGiu_);
    riga->addWidget(etichettaMinuti_);
    riga->addStretch(1);
    l3->addLayout(riga);
    notaSalvataggio_ = Nota(QString(), scheda3);
    notaSalvataggio_->setObjectName(QStringLiteral("lbSalvataggio"));
    l3->addWidget(notaSalvataggio_, 1);
    schede_->addTab(scheda3, QStringLiteral("Salvataggio Automatico"));
    // Connected only after the last addTab. Adding the first tab to an empty QTabWidget emits
    // currentChanged(0), which would overwrite SchedaImpostazioni before Prepara can reopen the
    // tab used last.
    connect(schede_, &QTabWidget::currentChanged, this, [](int scheda) { SchedaImpostazioni = scheda; });

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("O.K."), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmImpostazioni::cmdOK_Click);
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("cmdAnnulla"));
    connect(annulla, &QPushButton::clicked, this, &frmImpostazioni::cmdAnnulla_Click);
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    colonna->addLayout(pulsanti);

    // The size is settled here so that Prepara can centre the dialog from width() and height()
    // before it is shown.
    setFixedSize(760, 400);
}

// Sets each control from its global and remembers the starting point. It can be called again on
// the same dialog: every remembered value is taken afresh.
void frmImpostazioni::Prepara()
{
    aperto_ = false;
    const int sfondo = ColoriFoglio[1][0];
    // 7 means the code row is highlighted; any other value leaves the box unticked. The choice is
    // open only on background 15, the same rule that LabCol_Click and cmdRipristina_Click apply.
    evidenzia_->setChecked(ColoriFoglio[2][0] == 7);
    evidenzia_->setEnabled(sfondo == 15);
    negativi_[ColoriTesto[3][0] == 14 ? 0 : 1]->setChecked(true);

    // A 0 counts as not yet set and becomes 2. This comes before decimali_ is taken, so the
    // default does not look like a change to cmdOK_Click.
    if (DecimaliImporti == 0)
        DecimaliImporti = 2;
    moneta_[ValutaLavoro == QLatin1String("Lire") ? 1 : 0]->setChecked(true);
    formula_[FormulaPrezzo == 1 ? 1 : 0]->setChecked(true);
    // A value out of range checks the nearest button: 1 checks 2, and 7 checks 5. Without the
    // bound the index could hit a null entry or pass the end of the array.
    decimaliEuro_[qBound(2, DecimaliImporti, 5)]->setChecked(true);
    quantita_[qBound(1, ParametriQuantita[1], 4)]->setChecked(true);
    // From here the opening values are copied, as they stand in the globals and not as the buttons
    // show them.
    valuta_ = ValutaLavoro;
    formula_0_ = FormulaPrezzo;
    decimali_ = DecimaliImporti;
    sfondo_ = sfondo;
    evidenza_ = ColoriFoglio[2][0];
    negativi_0_ = ColoriTesto[3][0];
    minutiIniziali_ = MinutiAutosalvataggio;

    // 0 minutes means that automatic saving is off; there is no separate switch.
    const bool attivo = MinutiAutosalvataggio != 0;
    salva_->setChecked(attivo);
    salva_->setText(attivo ? QStringLiteral("Salva automaticamente ogni") : QStringLiteral("Salva automaticamente"));
    MostraMinuti(attivo ? MinutiAutosalvataggio : 0);
    // setValue would squeeze a larger number to 10. A stored 25 is instead left alone: the box and
    // minutiScelti_ show 25, and O.K. keeps it unless the arrows or the check box are used.
    if (MinutiAutosalvataggio >= 1 && MinutiAutosalvataggio <= 10)
        suGiu_->setValue(MinutiAutosalvataggio);
    minuti_->setVisible(attivo);
    suGiu_->setVisible(attivo);
    etichettaMinuti_->setVisible(attivo);

    // ParametriQuantita[0] is the greatest number of digits and [1] the decimals. The note is put
    // together at each opening because the digits are those of the current bill.
    const QString cifre = QString::number(ParametriQuantita[0]);
    notaQuantita_->setText(
        NotaQuantitaFissa + QStringLiteral("  Il risultato del prodotto dei dati inseriti è un numero con al più ")
        + cifre + QStringLiteral(" cifre, ivi compresi i decimali.\nI numeri con più di ") + cifre
        + QStringLiteral(" cifre saranno adattati previa riduzione dei decimali. Se ciò non dovesse bastare saranno "
                         "visualizzati dei \"cancelletti\" al posto del risultato."));
    notaSalvataggio_->setText(QStringLiteral(
        "Nei casi di interruzioni forzate il programma attiva, alla sua riapertura, una procedura che "
        "consente all'utente stesso di decidere se recuperare o meno il documento interrotto, attraverso "
        "le opzioni che al momento si renderanno disponibili.\nIn genere, per Computi non eccessivamente "
        "\"corposi\", i salvataggi automatici non saranno percepiti dall'utente. In caso contrario si "
        "consiglia di disattivare l'opzione oppure di utilizzare intervalli più ampi."));

    // The work's currency, formula and decimals are stored in its general data: without
    // their writer they cannot be changed here.
    const bool datiGenerali = bool(Servizi().ScriveDatiGenerali);
    // Only these eight buttons depend on that writer; the quantity decimals, the colours and the
    // minutes stay open to change.
    for (QRadioButton* b : {moneta_[0], moneta_[1], formula_[0], formula_[1], decimaliEuro_[2], decimaliEuro_[3],
                            decimaliEuro_[4], decimaliEuro_[5]})
        b->setEnabled(datiGenerali);

    // Over the bill's worksheet, else in the middle of the screen.
    QWidget* finestra = SlotCorrente > 0 ? WidgetDelPosto(SlotCorrente) : nullptr;
    // A hidden window is passed over, since placing the dialog over it would tell the user
    // nothing.
    if (finestra && finestra->isVisible()) {
        move(finestra->mapToGlobal(QPoint(0, 0)));
    } else if (QScreen* schermo = QGuiApplication::primaryScreen()) {
        const QRect area = schermo->availableGeometry();
        // For the 760 by 400 dialog, the top left corner goes 380 pixels left of the centre and
        // 200 above it.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // The tab index is brought within the existing tabs. If the tab changes, currentChanged writes
    // the bounded index back to SchedaImpostazioni.
    schede_->setCurrentIndex(qBound(0, SchedaImpostazioni, schede_->count() - 1));
    SegnaSfondo();
    // Last of all: from here the clicks are the user's and the handlers act on them.
    aperto_ = true;
}

// To be called after each change of a sheet colour, once the new number is in its array.
void frmImpostazioni::DerivaColori()
{
    RicalcolaColori();
    SegnaSfondo();
}

// The frame's width is reset on all sixteen swatches, so the mark leaves the old colour as it
// reaches the new one.
void frmImpostazioni::SegnaSfondo()
{
    // The background in use stands out among the swatches.
    for (int i = 0; i < 16; ++i)
        colori_[i]->setLineWidth(i == ColoriFoglio[1][0] ? 3 : 1);
}

void frmImpostazioni::LabCol_Click(int indice)
{
    if (!aperto_)
        return;
    ColoriFoglio[1][0] = indice;
    // Away from background 15 the highlight box is greyed, but this handler leaves its tick and
    // ColoriFoglio[2][0] as they are, so going back to 15 finds the same choice.
    evidenzia_->setEnabled(indice == 15);
    DerivaColori();
}

void frmImpostazioni::Evidenzia_Click()
{
    if (!aperto_)
        return;
    // The same 7 that Prepara tests for; 0 means no highlight.
    ColoriFoglio[2][0] = evidenzia_->isChecked() ? 7 : 0;
    DerivaColori();
}

void frmImpostazioni::Negativi_Click(int indice)
{
    if (!aperto_)
        return;
    // Yellow is 14 and red is 12, the pair that Prepara and cmdRipristina_Click also rely on.
    ColoriTesto[3][0] = indice == 0 ? 14 : 12;
    DerivaColori();
}

// The one place where minutiScelti_ is assigned. cmdOK_Click takes the minutes from there, not
// from the text.
void frmImpostazioni::MostraMinuti(int minuti)
{
    // The minutes are kept as a number; the box only shows them.
    minutiScelti_ = minuti;
    minuti_->setText(QString::number(minuti));
}

// Ticking starts again from 1 minute and unticking gives 0. With 7 chosen, unticking and ticking
// again therefore gives 1, not 7.
void frmImpostazioni::Salva_Click()
{
    if (!aperto_)
        return;
    const bool attivo = salva_->isChecked();
    salva_->setText(attivo ? QStringLiteral("Salva automaticamente ogni") : QStringLiteral("Salva automaticamente"));
    if (attivo)
        suGiu_->setValue(1);
    // Needed beside setValue(1) above: when the arrows already stand at 1, valueChanged does not
    // fire and the minutes would stay at 0.
    MostraMinuti(attivo ? 1 : 0);
    minuti_->setVisible(attivo);
    suGiu_->setVisible(attivo);
    etichettaMinuti_->setVisible(attivo);
}

// Goes back to the colours found when the dialog opened, not to a factory set. cmdAnnulla_Click
// uses it as well to undo the colours.
void frmImpostazioni::cmdRipristina_Click()
{
    ColoriFoglio[1][0] = sfondo_;
    evidenzia_->setEnabled(sfondo_ == 15);
    bool derivati = false;
    if (ColoriFoglio[2][0] != evidenza_) {
        // setChecked does not emit clicked, so Evidenzia_Click does not run and the array has to
        // be set by hand on the next line.
        evidenzia_->setChecked(!evidenzia_->isChecked());
        ColoriFoglio[2][0] = evidenzia_->isChecked() ? 7 : 0;
        DerivaColori();
        derivati = true;
    }
    if (ColoriTesto[3][0] != negativi_0_) {
        // There are two choices only, so a difference from the opening means that the other button
        // is wanted. Checking it unchecks the first through the button group.
        const int altro = negativi_[0]->isChecked() ? 1 : 0;
        negativi_[altro]->setChecked(true);
        ColoriTesto[3][0] = altro == 0 ? 14 : 12;
        DerivaColori();
        derivati = true;
    }
    // When neither the highlight nor the negatives differed, the background put back at the top
    // has not been derived yet.
    if (!derivati)
        DerivaColori();
}

// The decimals and the minutes need no undoing, because the choices made for them reach the
// globals only through cmdOK_Click.
void frmImpostazioni::cmdAnnulla_Click()
{
    if (SlotCorrente > 0) {
        ValutaLavoro = valuta_;
        FormulaPrezzo = formula_0_;
        cmdRipristina_Click();
    }
    // The base class is named on purpose: this dialog's own reject() calls cmdAnnulla_Click, and a
    // plain reject() would recurse without end.
    QDialog::reject();
}

void frmImpostazioni::reject()
{
    // Esc undoes what the dialog changed at once, as Annulla does.
    cmdAnnulla_Click();
}

// Moves the waiting choices into the globals, then writes, converts, recalculates and marks the
// bill, and closes. cambiato gathers the changes that alter amounts; colours and minutes do not
// set it.
void frmImpostazioni::cmdOK_Click()
{
    CursoreAttesa attesa;
    bool cambiato = false;
    int q = 2;
    for (int i = 1; i <= 4; ++i)
        if (quantita_[i]->isChecked())
            q = i;
    // The format has one zero for each decimal: 3 gives "0.000".
    FormatoQuantita = QStringLiteral("0.") + QString(q, QLatin1Char('0'));
    if (q != ParametriQuantita[1]) {
        ParametriQuantita[1] = q;
        cambiato = true;
    }
    // Starts from the present value, so it stays the same if no button is checked.
    int d = DecimaliImporti;
    for (int i = 2; i <= 5; ++i)
        if (decimaliEuro_[i]->isChecked())
            d = i;
    if (d != DecimaliImporti) {
        DecimaliImporti = d;
        cambiato = true;
    }

    const int slot = SlotCorrente;
    QWidget* finestra = slot > 0 ? WidgetDelPosto(slot) : nullptr;
    // Read once, before the writing and the recalculation, so that the same answer decides both
    // the skipped write and the closing notice.
    const bool soloLettura = ComputoInSolaLettura();
    if (finestra) {
        QPalette p = finestra->palette();
        p.setColor(QPalette::Window, ColoreQB(ColoriTesto[1][0]));
        finestra->setPalette(p);
        MinutiAutosalvataggio = minutiScelti_;
        // The comparison is with the opening values, so a colour changed and then changed back
        // causes no write.
        if (ColoriFoglio[1][0] != sfondo_ || ColoriFoglio[2][0] != evidenza_ || ColoriTesto[3][0] != negativi_0_
            || MinutiAutosalvataggio != minutiIniziali_) {
            Messaggi messaggi;
            ScriveImpostazioni(true, messaggi);
            MostraMessaggi(nullptr, messaggi);
        }
        // Currency, formula and decimals belong to the work, so they go to its general data and
        // not to the settings file. On a read-only bill the write is skipped, yet cambiato is
        // still set and the sheet is recalculated with the new values.
        if (ValutaLavoro != valuta_ || FormulaPrezzo != formula_0_ || DecimaliImporti != decimali_) {
            if (!soloLettura && Servizi().ScriveDatiGenerali)
                Servizi().ScriveDatiGenerali(CartellaDelPercorso(PercorsoComputo()));
            cambiato = true;
        }
        if (cambiato) {
            if (Servizi().AzzeraFattoreValuta)
                Servizi().AzzeraFattoreValuta();
            // Converted only when the currency itself differs from the opening: new decimals alone
            // leave the amount untouched, and so does going from Euro to Lire and back. It comes
            // before the recalculation, which then finds the amount in the new currency.
            if (ValutaLavoro != valuta_ && ImportiSalPrecedenti(slot, 0) != 0)
                ImportiSalPrecedenti(slot, 0) =
                    ConverteImportoPrecedente(ImportiSalPrecedenti(slot, 0), ValutaLavoro, DecimaliImporti);
            // With no sheet shown there is nothing to recalculate, but the bill is still marked as
            // changed below.
            if (ComandiFoglio* foglio = FoglioMostrato()) {
                foglio->NuovoRicalcolo(0);
                foglio->RicalcolaSub(0, true);
            }
            StatiComputo(slot).Modificato = -1;
            StatiComputo(slot).DaSalvareAuto = -1;
        }
    }
    attesa.Fine();
    accept();
    // Comes after accept(), so the notice belongs to the parent window and not to the closed
    // dialog.
    if (finestra && cambiato && soloLettura)
        Avvisa(parentWidget(),
               QStringLiteral("Si precisa che, trattandosi di Computo in Solo Lettura, eventuali "
                              "modifiche derivanti da queste nuove impostazioni non saranno "
                              "registrate."));
}

namespace {
// As the menu opens it: with the settings of the data folder read at start.
[[maybe_unused]] const bool registrata_frmImpostazioni =
    RegistraFinestra(QStringLiteral("frmImpostazioni"), []() -> QWidget* {
        // A path already set is kept; only an empty one is replaced with defCOM in the data
        // folder.
        if (PercorsoImpostazioni.isEmpty())
            PercorsoImpostazioni = UnisciPercorso(CartellaDati(), QStringLiteral("defCOM"));
        // Only a picture of the window: a settings file it cannot make is no matter here.
        Messaggi ignorati;
        if (CreaImpostazioni(ignorati))
            LeggeImpostazioniDefault(ignorati);
        // Made without a parent, so whoever calls this factory has to own the dialog.
        auto* f = new frmImpostazioni;
        f->Prepara();
        return f;
    });
} // namespace

// Call it after Prepara, which chooses a tab of its own. The euro tab is selected before the
// others are hidden, so the current tab is not one of those that disappear.
void frmImpostazioni::SoloDecimaliEuro()
{
    schede_->setCurrentIndex(1);
    // The tabs are hidden and not removed, so their indices keep their meaning.
    for (int i : {0, 2, 3})
        schede_->setTabVisible(i, false);
    // These boxes are not kept as members and are found by the object names given in the
    // constructor. A name changed there would be skipped without any message, and its box would
    // stay in sight.
    for (const char* nome : {"lbMoneta", "fraMoneta", "fraFormula"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(nome)))
            w->hide();
}
