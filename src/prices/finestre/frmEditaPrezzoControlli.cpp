// The price editor's controls: their construction, the texts with CR LF, the keys and the
// focus of the price, incidence and text boxes.

#include "prices/finestre/frmEditaPrezzo.h"
#include "core/AvvioCalcolatrice.h"
#include "core/finestre/ComandoCalcolatrice.h"
#include "core/finestre/Caselle.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/Importi.h"
#include "core/finestre/Interfaccia.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/RegistroFinestre.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "core/finestre/frmSoloHelp.h"
#include "mainwindow/finestre/frmImpostazioni.h"
#include "prices/finestre/AiutiEditorPrezzi.h"
#include "prices/archivi/ArchiviLavoro.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/archivi/UnitaMisura.h"
#include "prices/finestre/frmEditaUM.h"
#include "worksheet/finestre/FrmDati.h"
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// eventFilter shows this whole message when a price box is clicked. For the incidence boxes it
// keeps only what follows the first CR LF, so the first sentence must stay alone before that
// break.
const QString MessaggioAnalisiPrezzo = QStringLiteral(
    "Impossibile modificare il prezzo unitario se deriva da Analisi.\r\nPerchè ciò sia possibile fare clic su "
    "\"Analisi Prezzi\", scegliere \"Elima Tutto\" tra i pulsanti ivi disponibili e uscire rispondendo \"SI\".    "
    "\r\nN.B.: L'operazione di \"Elimina Tutto\" deve essere eseguita per tutti i raggruppamenti: Materiali, "
    "Trasporti e Mano d'Opera.");

} // namespace

namespace {

// Existing CR LF pairs are reduced to LF before every LF becomes Marcatori::Acapo. Without that
// first pass, a pair already in the text would keep its CR and gain a second one. Text with mixed
// breaks, such as "a\r\nb\nc", comes out with the same mark at both places.
QString ConCrLf(QString testo)
{
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return testo.replace(QLatin1Char('\n'), Marcatori::Acapo);
}

// The opposite direction, for text going into a Qt edit box, which is given plain LF as its line
// break.
QString SoloLf(QString testo)
{
    return testo.replace(Marcatori::Acapo, QStringLiteral("\n"));
}

// A text box that cleans what is pasted or dropped into it as typing would.
class TestoFiltrato : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Paste and drop both arrive here, past the key check in eventFilter, so the marks have to be
    // removed again. The text is filtered in its CR LF form and turned back to LF just before
    // insertion. insertPlainText replaces the current selection, as a normal paste does.
    void insertFromMimeData(const QMimeData* dati) override
    {
        // Content with no text form, such as an image, is ignored and the selection stays as it
        // was.
        if (!dati->hasText())
            return;
        QString testo = ConCrLf(dati->text());
        FiltraTesto(testo, QStringLiteral("«»"));
        insertPlainText(SoloLf(testo));
    }
};

} // namespace

// Read the box through this method and not through toPlainText, which gives bare LF; callers get
// Marcatori::Acapo as the line break.
QString frmEditaPrezzo::Esteso() const
{
    return ConCrLf(txtEsteso->toPlainText());
}

QString frmEditaPrezzo::Ridotto() const
{
    return ConCrLf(txtRidotto->toPlainText());
}

// The LF conversion mirrors Esteso, so a text set here and read back keeps its line breaks.
// setPlainText replaces the whole content and also clears the undo history.
void frmEditaPrezzo::ImpostaEsteso(const QString& testo)
{
    txtEsteso->setPlainText(SoloLf(testo));
}

void frmEditaPrezzo::ImpostaRidotto(const QString& testo)
{
    txtRidotto->setPlainText(SoloLf(testo));
}

// Builds the dialog on one grid: the code, price and unit groups in row 0, the unit list and the
// incidences in row 1, and the buttons in column 3 across both. Rows 2 to 5 hold each text box
// under its label. Widgets have Qt parents, which delete them. It must run before any method that
// uses the member pointers, since they are created here.
void frmEditaPrezzo::Costruisce()
{
    auto* radice = new QGridLayout(this);
    radice->setContentsMargins(6, 6, 6, 6);
    radice->setHorizontalSpacing(6);
    radice->setVerticalSpacing(4);

    fraCodice_ = new QGroupBox(QStringLiteral("Codice"), this);
    fraCodice_->setObjectName(QStringLiteral("fraCodice"));
    auto* lc = new QVBoxLayout(fraCodice_);
    Text1 = new CasellaTesto(QStringLiteral("«»"), fraCodice_);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAlignment(Qt::AlignCenter);
    Combo1 = new QComboBox(fraCodice_);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->hide();
    lc->addWidget(Text1);
    lc->addWidget(Combo1);
    auto* opzioni = new QHBoxLayout;
    Command2 = new QRadioButton(QStringLiteral("Generico"), fraCodice_);
    Command2->setObjectName(QStringLiteral("Command2"));
    // The radio buttons below are connected to clicked, which a call to setChecked does not emit,
    // so this initial choice does not run Opzione_Click.
    Command2->setChecked(true);
    Command1 = new QRadioButton(QStringLiteral("N P"), fraCodice_);
    Command1->setObjectName(QStringLiteral("Command1"));
    opzioni->addWidget(Command2);
    opzioni->addWidget(Command1);
    lc->addLayout(opzioni);
    connect(Command1, &QRadioButton::clicked, this, [this] { Opzione_Click(true); });
    connect(Command2, &QRadioButton::clicked, this, [this] { Opzione_Click(false); });
    // activated is emitted only when the user picks an entry, so filling the list or changing its
    // index from code leaves Text1 alone.
    connect(Combo1, &QComboBox::activated, this, [this](int i) {
        Text1->setText(Combo1->itemText(i));
        FuocoPrezzo();
    });
    radice->addWidget(fraCodice_, 0, 0);

    fraPrezzo_ = new QGroupBox(QStringLiteral("Prezzo Unitario"), this);
    fraPrezzo_->setObjectName(QStringLiteral("fraPrezzo"));
    auto* lp = new QGridLayout(fraPrezzo_);
    Label2_ = new QLabel(QStringLiteral("di  Progetto"), fraPrezzo_);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label5_ = new QLabel(QStringLiteral("di Contratto"), fraPrezzo_);
    Label5_->setObjectName(QStringLiteral("Label5"));
    for (int i = 0; i < 2; ++i) {
        txtPrezzo[i] = new CasellaImporto(QStringLiteral("-000.000.000"), fraPrezzo_);
        txtPrezzo[i]->setObjectName(QStringLiteral("txtPrezzo(%1)").arg(i));
        txtPrezzo[i]->setAlignment(Qt::AlignRight);
        // The filter lets eventFilter see focus, mouse and key events before the box does;
        // TastoPrezzo depends on it for Tab and Enter.
        txtPrezzo[i]->installEventFilter(this);
        // Covers leaving the box by mouse or by a change of focus. TastoPrezzo calls Cambio itself
        // before moving on, so one edit may reach Cambio twice.
        connect(txtPrezzo[i], &QLineEdit::editingFinished, this, [this, i] { Cambio(i); });
    }
    Combo2 = new QComboBox(fraPrezzo_);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    // The order matters: the connection below reads index 1 as lire and any other index as euro.
    Combo2->addItems({QStringLiteral("Importi in Euro"), QStringLiteral("Importi in Lire")});
    connect(Combo2, &QComboBox::activated, this, [this](int i) { SelezionaValuta(i == 1 ? ValutaLire : ValutaEuro); });
    cmdDecimali_ =
        PulsanteDialogo(fraPrezzo_, QStringLiteral("cmdDecimali"), QStringLiteral("Cambia Decimali all'Euro"));
    connect(cmdDecimali_, &QPushButton::clicked, this, &frmEditaPrezzo::CambiaDecimali);
    auto* aiuto = PulsanteDialogo(fraPrezzo_, QStringLiteral("cmdAiuto"), QStringLiteral("?"));
    connect(aiuto, &QPushButton::clicked, this, &frmEditaPrezzo::Aiuto);
    lp->addWidget(Label2_, 0, 0);
    lp->addWidget(txtPrezzo[0], 0, 1);
    lp->addWidget(Label5_, 1, 0);
    lp->addWidget(txtPrezzo[1], 1, 1);
    lp->addWidget(Combo2, 2, 0, 1, 2);
    lp->addWidget(cmdDecimali_, 3, 0);
    lp->addWidget(aiuto, 3, 1, Qt::AlignRight);
    radice->addWidget(fraPrezzo_, 0, 1);

    fraUnita_ = new QGroupBox(QStringLiteral("Unità di Misura"), this);
    fraUnita_->setObjectName(QStringLiteral("fraUnita"));
    auto* lu = new QGridLayout(fraUnita_);
    Text3 = new QLineEdit(fraUnita_);
    Text3->setObjectName(QStringLiteral("Text3"));
    // Disabled, so the unit cannot be typed here; it comes from the code behind the buttons and
    // the list.
    Text3->setEnabled(false);
    Text3->setAlignment(Qt::AlignCenter);
    Text4 = new QLineEdit(fraUnita_);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setEnabled(false);
    Text4->hide();
    lu->addWidget(Text3, 0, 0, 1, 3);
    // The position of a caption is the number its button passes to cmdUM_Click, so reordering them
    // changes what each button does.
    const QStringList didascalie = {QStringLiteral("M&l"), QStringLiteral("&Mc"), QStringLiteral("&Cm"),
                                    QStringLiteral("&N"),  QStringLiteral("M&q"), QStringLiteral("A Cor&po")};
    for (int i = 0; i < 6; ++i) {
        cmdUM_[i] = PulsanteDialogo(fraUnita_, QStringLiteral("cmdUM(%1)").arg(i), didascalie.at(i));
        connect(cmdUM_[i], &QPushButton::clicked, this, [this, i] { cmdUM_Click(i); });
        // Three buttons to a row, below the unit box in row 0. Button 4, for example, goes to row
        // 1 + 4 / 3 = 2 and column 4 % 3 = 1.
        lu->addWidget(cmdUM_[i], 1 + i / 3, i % 3);
    }
    cmdEditaUM_ = PulsanteDialogo(fraUnita_, QStringLiteral("cmdEditaUM"), QStringLiteral("Edita Unità di Misura"));
    // The six unit buttons use 0 to 5, so 6 is the next free number and marks the request to edit
    // the units.
    connect(cmdEditaUM_, &QPushButton::clicked, this, [this] { cmdUM_Click(6); });
    lu->addWidget(cmdEditaUM_, 3, 0, 1, 3);
    radice->addWidget(fraUnita_, 0, 2);

    auto* pulsanti = new QVBoxLayout;
    auto* ok = PulsanteDialogo(this, QStringLiteral("cmdOK"), QStringLiteral("O.K."));
    auto* annulla = PulsanteDialogo(this, QStringLiteral("cmdAnnulla"), QStringLiteral("&Annulla"));
    cmdAnalisi_ = PulsanteDialogo(this, QStringLiteral("cmdAnalisi"), QStringLiteral("Analisi Prezzo"));
    cmdAzzera_ = PulsanteDialogo(this, QStringLiteral("cmdAzzeraAnalisi"), QStringLiteral("Azzera Analisi"));
    cmdAvvertenze_ = PulsanteDialogo(this, QStringLiteral("cmdAvvertenze"), QStringLiteral("Avvertenze"));
    auto* calcolatrice = PulsanteDialogo(this, QStringLiteral("picCalcolatrice"), QStringLiteral("Calcolatrice"));
    auto* zoom = PulsanteDialogo(this, QStringLiteral("cmdZoom"), QStringLiteral("&Z O O M"));
    // The list order is the order of the buttons from top to bottom.
    for (QPushButton* p : {ok, annulla, cmdAnalisi_, cmdAzzera_, cmdAvvertenze_, calcolatrice, zoom})
        pulsanti->addWidget(p);
    pulsanti->addStretch(1);
    connect(ok, &QPushButton::clicked, this, &frmEditaPrezzo::cmdOK_Click);
    connect(annulla, &QPushButton::clicked, this, &frmEditaPrezzo::cmdAnnulla_Click);
    connect(cmdAnalisi_, &QPushButton::clicked, this, &frmEditaPrezzo::cmdAnalisi_Click);
    connect(cmdAzzera_, &QPushButton::clicked, this, &frmEditaPrezzo::cmdAzzeraAnalisi_Click);
    connect(cmdAvvertenze_, &QPushButton::clicked, this, &frmEditaPrezzo::Avvertenze);
    connect(calcolatrice, &QPushButton::clicked, this, [] { ChiamaCalcolatrice(); });
    connect(zoom, &QPushButton::clicked, this, &frmEditaPrezzo::Zoom);
    radice->addLayout(pulsanti, 0, 3, 2, 1);

    fraElenco_ = new QGroupBox(QStringLiteral("Elenco Unità di Misura disponibili"), this);
    fraElenco_->setObjectName(QStringLiteral("fraElencoUnita"));
    auto* le = new QVBoxLayout(fraElenco_);
    FGrid1 = new GrigliaFlex(0, 2, 0, 0, fraElenco_);
    FGrid1->setObjectName(QStringLiteral("FGrid1"));
    FGrid1->SetColWidth(0, TwipsInPixel(700));
    FGrid1->SetColWidth(1, TwipsInPixel(5000));
    FGrid1->setMinimumHeight(TwipsInPixel(1400));
    le->addWidget(FGrid1);
    connect(FGrid1, &GrigliaFlex::RowColChange, this, &frmEditaPrezzo::RigaUnita);
    radice->addWidget(fraElenco_, 1, 0, 1, 2);

    fraIncidenze_ = new QGroupBox(QStringLiteral("Incidenze (%)"), this);
    fraIncidenze_->setObjectName(QStringLiteral("fraIncidenze"));
    auto* li = new QGridLayout(fraIncidenze_);
    const QStringList nomiIncidenze = {QStringLiteral("Manod'Opera"), QStringLiteral("Sicurezza")};
    for (int i = 0; i < 2; ++i) {
        Incidenze[i] = new CasellaNumero(QStringLiteral("00.00"), fraIncidenze_);
        Incidenze[i]->setObjectName(QStringLiteral("Incidenze(%1)").arg(i));
        Incidenze[i]->setAlignment(Qt::AlignRight);
        Incidenze[i]->installEventFilter(this);
        li->addWidget(new QLabel(nomiIncidenze.at(i), fraIncidenze_), i, 0);
        li->addWidget(Incidenze[i], i, 1);
        connect(Incidenze[i], &QLineEdit::editingFinished, Incidenze[i], &CasellaNumero::Riformatta);
    }
    cmdLineeGuida_ = PulsanteDialogo(fraIncidenze_, QStringLiteral("cmdLineeGuida"), QStringLiteral("Linee Guida"));
    // Starts disabled; FuocoCambiato enables it according to where the focus is.
    cmdLineeGuida_->setEnabled(false);
    connect(cmdLineeGuida_, &QPushButton::clicked, this, &frmEditaPrezzo::cmdLineeGuida_Click);
    li->addWidget(cmdLineeGuida_, 2, 0, 1, 2);
    radice->addWidget(fraIncidenze_, 1, 2);

    lblEsteso_ = new QLabel(QStringLiteral("Testo Articolo in formato ESTESO"), this);
    lblEsteso_->setObjectName(QStringLiteral("lblEsteso"));
    radice->addWidget(lblEsteso_, 2, 0, 1, 4);
    pannelloMm_ = new QWidget(this);
    pannelloMm_->setObjectName(QStringLiteral("picMm"));
    auto* lm = new QHBoxLayout(pannelloMm_);
    lm->setContentsMargins(0, 0, 0, 0);
    const QStringList mm = {QStringLiteral("MAIUSCOLO"), QStringLiteral("minuscolo")};
    for (int i = 0; i < 2; ++i) {
        auto* p = PulsanteDialogo(pannelloMm_, QStringLiteral("cmdMm(%1)").arg(i), mm.at(i));
        // The buttons must not take the focus. If they did, the text box would lose it,
        // FuocoCambiato would hide this panel, and the click could be lost.
        p->setFocusPolicy(Qt::NoFocus);
        // casellaMaiuscole_ is read at the time of the click, so the same two buttons serve
        // whichever text box MostraMaiuscole recorded last. Button 1, "minuscolo", passes true.
        connect(p, &QPushButton::clicked, this, [this, i] { CambiaMaiuscole(casellaMaiuscole_, i == 1); });
        lm->addWidget(p);
    }
    // Hidden until an editable text box gets the focus, which is also when casellaMaiuscole_ is
    // set.
    pannelloMm_->setVisible(false);
    radice->addWidget(pannelloMm_, 2, 0, 1, 4, Qt::AlignRight);
    txtEsteso = new TestoFiltrato(this);
    txtEsteso->setObjectName(QStringLiteral("txtEsteso"));
    radice->addWidget(txtEsteso, 3, 0, 1, 4);
    lblRidotto_ = new QLabel(QStringLiteral("Testo Articolo in formato RIDOTTO"), this);
    lblRidotto_->setObjectName(QStringLiteral("lblRidotto"));
    radice->addWidget(lblRidotto_, 4, 0, 1, 4);
    txtRidotto = new TestoFiltrato(this);
    txtRidotto->setObjectName(QStringLiteral("txtRidotto"));
    txtRidotto->setMaximumHeight(TwipsInPixel(1300));
    radice->addWidget(txtRidotto, 5, 0, 1, 4);
    // Spare height is shared three to one between the extended and the short text, and the short
    // one also stops at its maximum height.
    radice->setRowStretch(3, 3);
    radice->setRowStretch(5, 1);
    radice->setColumnStretch(0, 1);
    radice->setColumnStretch(1, 1);
    radice->setColumnStretch(2, 1);
    for (QPlainTextEdit* t : {txtEsteso, txtRidotto})
        t->installEventFilter(this);
    Text1->installEventFilter(this);
    CaricaUnita();
    resize(TwipsInPixel(12600), TwipsInPixel(8600));
    // Never smaller than its design size.
    setMinimumSize(size().expandedTo(minimumSizeHint()));
    // This signal covers the whole application, not just this dialog, so FuocoCambiato has to sort
    // out the changes that concern other windows.
    connect(qApp, &QApplication::focusChanged, this, &frmEditaPrezzo::FuocoCambiato);
}

// Follows the focus to decide when the guidelines button is enabled and when the upper and lower
// case buttons disappear.
void frmEditaPrezzo::FuocoCambiato(QWidget* prima, QWidget* ora)
{
    // A move to a widget outside this dialog is ignored and leaves everything as it was. A null
    // ora, when no widget has the focus, goes on: the guidelines button is disabled and the case
    // buttons are hidden if a text box had the focus.
    if (!isAncestorOf(ora) && ora)
        return;
    // The button itself counts as a valid focus. Otherwise clicking it would take the focus from
    // the second incidence box and disable it before the click was complete. It also stays
    // disabled while no LineeGuida link is set.
    cmdLineeGuida_->setEnabled((ora == Incidenze[1] || ora == cmdLineeGuida_) && bool(CollegamentiEditor().LineeGuida));
    // Moving from one text box to the other keeps the panel, because MostraMaiuscole only shifts
    // it to the other label.
    if ((prima == txtEsteso || prima == txtRidotto) && ora != txtEsteso && ora != txtRidotto)
        pannelloMm_->hide();
}

// Handles Tab, Shift+Tab and Enter in a price box and returns true when the key is used up; any
// other key returns false and is left to the box. Enter goes forward just like Tab.
bool frmEditaPrezzo::TastoPrezzo(int indice, QKeyEvent* tasto)
{
    const int k = tasto->key();
    // Shift+Tab may be reported as Key_Backtab or as Key_Tab with the Shift modifier, so both
    // forms are accepted.
    const bool indietro = k == Qt::Key_Backtab || (k == Qt::Key_Tab && (tasto->modifiers() & Qt::ShiftModifier));
    if (!indietro && k != Qt::Key_Tab && k != Qt::Key_Return && k != Qt::Key_Enter)
        return false;
    // The price is processed before the focus moves, while this box is still the current one.
    Cambio(indice);
    QWidget* dopo = nullptr;
    // Backwards, the second price goes to the first and the first goes to the second incidence.
    // Forwards, the first goes to the second if that is usable; after that comes the code box if
    // usable, else the extended text.
    if (indietro)
        dopo = indice == 1 ? static_cast<QWidget*>(txtPrezzo[0]) : static_cast<QWidget*>(Incidenze[1]);
    else if (indice == 0 && txtPrezzo[1]->isVisibleTo(this) && txtPrezzo[1]->isEnabled())
        dopo = txtPrezzo[1];
    else if (Text1->isEnabled() && Text1->isVisibleTo(this))
        dopo = Text1;
    else
        dopo = txtEsteso;
    dopo->setFocus();
    return true;
}

// Sees the events of the price, incidence, code and text boxes before they do. Returning true
// stops the event; falling through to QDialog lets the box handle it normally. The zoom key is
// tested first so that no later branch can take it.
bool frmEditaPrezzo::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        // Ctrl with the keypad "+" is the ZOOM button, in whichever box has the focus.
        if (tasto->key() == Qt::Key_Plus && (tasto->modifiers() & Qt::ControlModifier)
            && (tasto->modifiers() & Qt::KeypadModifier)) {
            Zoom();
            return true;
        }
    }
    // A non-empty analysis text means that the price derives from an analysis, so prices and
    // incidences must not be changed by hand.
    const bool analisi = !testoAnalisi_.isEmpty();
    for (int i = 0; i < 2; ++i) {
        if (oggetto == txtPrezzo[i]) {
            // Sends the focus on to the extended text, so a derived price cannot be reached with
            // Tab. This waits until preparato_ is set. It returns false so that the box still
            // processes its own focus event.
            if (evento->type() == QEvent::FocusIn && analisi && preparato_) {
                txtEsteso->setFocus();
                return false;
            }
            if (evento->type() == QEvent::MouseButtonPress && analisi && i == 0 && AnalisiConsentita(tipo_)) {
                Avvisa(this, MessaggioAnalisiPrezzo);
                return true;
            }
            // Queued, because a mouse click places the cursor after the focus arrives and would
            // undo a selection made at once. The same holds for the incidence and code boxes
            // below.
            if (evento->type() == QEvent::FocusIn)
                QMetaObject::invokeMethod(txtPrezzo[i], &QLineEdit::selectAll, Qt::QueuedConnection);
            if (evento->type() == QEvent::KeyPress && TastoPrezzo(i, static_cast<QKeyEvent*>(evento)))
                return true;
        }
        if (oggetto == Incidenze[i]) {
            if (evento->type() == QEvent::FocusIn)
                QMetaObject::invokeMethod(Incidenze[i], &QLineEdit::selectAll, Qt::QueuedConnection);
            // Qt codes for digits and letters equal their ASCII values and fall inside this range.
            // Tab and the arrows have much larger codes, so the user can still move past a locked
            // incidence.
            const bool tasto = evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() >= 48
                && static_cast<QKeyEvent*>(evento)->key() <= 122;
            if (analisi && (tasto || evento->type() == QEvent::MouseButtonPress)) {
                // The first sentence names the incidences, and section from index 1 adds the
                // shared instructions without the sentence about the unit price.
                Avvisa(this,
                       QStringLiteral("Impossibile modificare l'incidenza mano d'opera o l'incidenza sicurezza "
                                      "se il prezzo unitario deriva da Analisi.\r\n")
                           + MessaggioAnalisiPrezzo.section(QStringLiteral("\r\n"), 1));
                // After a key the focus leaves the locked box, so continued typing does not bring
                // the warning up again.
                if (tasto)
                    txtEsteso->setFocus();
                return true;
            }
        }
    }
    if (oggetto == Text1 && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        // QLineEdit passes Enter on to its parent, where a dialog can press its default button;
        // swallowing it here keeps Enter in the code box from closing the editor.
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            return true;
    }
    if (oggetto == Text1 && evento->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(Text1, &QLineEdit::selectAll, Qt::QueuedConnection);
    if ((oggetto == txtEsteso || oggetto == txtRidotto) && evento->type() == QEvent::FocusIn) {
        auto* casella = static_cast<QPlainTextEdit*>(oggetto);
        // A read-only text is still highlighted but gets no case buttons, since they would change
        // it.
        if (!casella->isReadOnly())
            MostraMaiuscole(casella);
        EvidenziaCasella(casella, true);
    }
    if ((oggetto == txtEsteso || oggetto == txtRidotto) && evento->type() == QEvent::FocusOut) {
        EvidenziaCasella(static_cast<QWidget*>(oggetto), false);
    }
    if ((oggetto == txtEsteso || oggetto == txtRidotto) && evento->type() == QEvent::KeyPress) {
        // The program's marks never enter a text by typing.
        const QString t = static_cast<QKeyEvent*>(evento)->text();
        // Only single printable characters are checked, so Enter, Tab, Backspace and shortcuts
        // that produce control characters pass. A typed "«" comes back null from FiltraTesto and
        // is swallowed.
        if (t.size() == 1 && t.at(0).unicode() >= 32 && FiltraTesto(t.at(0), QStringLiteral("«»")).isNull())
            return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

// Records the box the case buttons will act on and moves their panel to the row of that box's
// label: 4 for the short text, 2 for the extended one. The cast relies on Costruisce having given
// the dialog a QGridLayout.
void frmEditaPrezzo::MostraMaiuscole(QWidget* casella)
{
    casellaMaiuscole_ = casella;
    // Just above the box it acts on.
    auto* griglia = static_cast<QGridLayout*>(layout());
    griglia->removeWidget(pannelloMm_);
    griglia->addWidget(pannelloMm_, casella == txtRidotto ? 4 : 2, 0, 1, 4, Qt::AlignRight);
    // The panel is moved in any case but stays hidden for the CorpiDopera archive.
    pannelloMm_->setVisible(tipo_ != TipoArchivioEditor::CorpiDopera);
}

// Steps the size of both texts by 2 points and goes back to 8 once 12 is reached: 8, 10, 12, 8.
// The ZOOM button and Ctrl with the keypad "+" both come here, and the focus ends in the extended
// text.
void frmEditaPrezzo::Zoom()
{
    dimensioneTesto_ = dimensioneTesto_ >= 12 ? 8 : dimensioneTesto_ + 2;
    for (QPlainTextEdit* t : {txtEsteso, txtRidotto}) {
        QFont f = t->font();
        f.setPointSize(dimensioneTesto_);
        t->setFont(f);
    }
    txtEsteso->setFocus();
}

void frmEditaPrezzo::CambiaDecimali()
{
    // The prices as numbers before the euro's decimals change, shown again in the new format.
    double valori[2];
    // These values come from the text shown, so digits that the old format had dropped do not
    // return when more decimals are chosen.
    for (int i = 0; i < 2; ++i)
        valori[i] = ValNumero(CompattaLire(txtPrezzo[i]->text()));
    // ModoScambio is shared by the whole program, so it is put back after the settings dialog,
    // whatever that dialog leaves in it.
    const QString modo = ModoScambio;
    frmImpostazioni impostazioni(this);
    impostazioni.Prepara();
    impostazioni.SoloDecimaliEuro();
    EseguiDialogo(impostazioni);
    ModoScambio = modo;
    // An empty price box stays empty instead of being filled with a formatted zero.
    for (int i = 0; i < 2; ++i)
        if (!TrimSpazi(txtPrezzo[i]->text()).isEmpty())
            txtPrezzo[i]->setText(Formatta(valori[i], valuta_, valuta_, DecimaliImporti));
}
