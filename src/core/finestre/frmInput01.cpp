/*
 * Asks the user for one value in a modal dialog that offers five kinds of box: number, amount,
 * file name, free text and multi-line text. Both AvviaInput overloads reduce their arguments to a
 * Limiti and enter Avvia, which sets up the box, lays the window out centred or over a grid cell,
 * runs it and delivers the text. Conferma decides whether the dialog may close and stores the
 * number. An empty prompt label is the sign of cancellation. The free functions share one window
 * through Input01, so Avvia and the layout methods must reset what the previous call left.
 */
#include "core/finestre/frmInput01.h"

#include "core/finestre/Caselle.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/Importi.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/UtilitaTesto.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Widths of the five boxes in the centred form, in twips.
constexpr int LarghezzeCaselle[5] = {1485, 1935, 1395, 4905, 4905};

// Characters a file name never holds, besides those the caller adds.
const QString RifiutatiNomeFile = QStringLiteral("._\\/:*?<>|@, \"");

// A link-like button of the over-the-cell form: blue, bold, underlined, hand pointer.
QPushButton* Collegamento(QWidget* genitore, const QString& nome, const QString& testo)
{
    QPushButton* b = PulsanteDialogo(genitore, nome, testo);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { color: blue; font-weight: bold; text-decoration: underline; "
                                    "border: none; padding: 0 4px; }"));
    return b;
}

} // namespace

// Avvia casts the widget back to GrigliaFlex on the strength of the type alone, so a grid
// destination has to pair this type with a real GrigliaFlex.
DestinazioneInput DestinazioneInput::SuGriglia(GrigliaFlex* griglia)
{
    return {Tipo::Griglia, griglia};
}

DestinazioneInput DestinazioneInput::InEtichetta(QLabel* etichetta)
{
    return {Tipo::Etichetta, etichetta};
}

// Builds both sets of controls once, the prompt with its buttons and the strip of links. Each call
// later shows one set and hides the other.
frmInput01::frmInput01(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmInput01"));
    setWindowTitle(QStringLiteral("Input"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFrameShape(QFrame::Box);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setWordWrap(true);
    label1_->setMargin(6);
    label1_->setAutoFillBackground(true);
    QPalette p = label1_->palette();
    p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
    label1_->setPalette(p);
    label1_->setMinimumSize(TwipsInPixel(4905), TwipsInPixel(1830));

    collegamenti_ = new QWidget(this);
    auto* rigaCollegamenti = new QHBoxLayout(collegamenti_);
    rigaCollegamenti->setContentsMargins(0, 0, 0, 0);
    rigaCollegamenti->setSpacing(0);
    QPushButton* okCollegamento = Collegamento(collegamenti_, QStringLiteral("cmdOK(0)"), QStringLiteral("O.K."));
    QPushButton* annullaCollegamento =
        Collegamento(collegamenti_, QStringLiteral("cmdOK(1)"), QStringLiteral("Annulla"));
    rigaCollegamenti->addWidget(okCollegamento);
    rigaCollegamenti->addStretch();
    rigaCollegamenti->addWidget(annullaCollegamento);
    collegamenti_->setFixedHeight(TwipsInPixel(300));
    collegamenti_->hide();

    auto* riquadro = new QHBoxLayout;
    riquadro->addStretch();
    const struct {
        const char* testo;
        bool centrata;
    } forme[4] = {{"Numero", true}, {"Importo", true}, {"Nome File", false}, {"Generico", false}};
    // The index is also the mode, and each box gets the class that Avvia and Conferma later cast
    // it to without a check. Changing a class or the order here means changing those casts too.
    for (int i = 0; i < 4; ++i) {
        QLineEdit* casella = nullptr;
        if (i == Numero)
            casella = new CasellaNumero(QStringLiteral("000.00"), this);
        else if (i == Importo)
            casella = new CasellaImporto(QStringLiteral("000.000.000"), this);
        else
            casella = new CasellaTesto(QString(), this);
        casella->setObjectName(QStringLiteral("txtEdit(%1)").arg(i));
        casella->setText(QString::fromUtf8(forme[i].testo));
        casella->setAlignment(forme[i].centrata ? Qt::AlignCenter : Qt::AlignLeft);
        casella->setMinimumWidth(TwipsInPixel(LarghezzeCaselle[i]));
        connect(casella, &QLineEdit::returnPressed, this, &frmInput01::Conferma);
        caselle_[i] = casella;
        riquadro->addWidget(casella);
    }
    esteso_ = new QPlainTextEdit(QStringLiteral("Input Esteso"), this);
    esteso_->setObjectName(QStringLiteral("txtEdit(4)"));
    esteso_->setMinimumSize(TwipsInPixel(LarghezzeCaselle[Esteso]), TwipsInPixel(1800));
    // A multi-line box has no returnPressed signal and takes Return as a line break, so the filter
    // is the place where that key can be held back.
    esteso_->installEventFilter(this);
    caselle_[Esteso] = esteso_;
    riquadro->addWidget(esteso_);
    riquadro->addStretch();

    command1_[0] = PulsanteDialogo(this, QStringLiteral("Command1(0)"), QStringLiteral("O.K."));
    command1_[1] = PulsanteDialogo(this, QStringLiteral("Command1(1)"), QStringLiteral("Annulla"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1_[0]);
    pulsanti->addWidget(command1_[1]);
    pulsanti->addStretch();

    auto* principale = new QVBoxLayout(this);
    principale->addWidget(collegamenti_);
    principale->addWidget(label1_);
    principale->addLayout(riquadro);
    principale->addLayout(pulsanti);

    // The buttons and the links lead to the same two slots, so both layouts confirm and cancel
    // alike.
    connect(command1_[0], &QPushButton::clicked, this, &frmInput01::Conferma);
    connect(okCollegamento, &QPushButton::clicked, this, &frmInput01::Conferma);
    connect(command1_[1], &QPushButton::clicked, this, &frmInput01::reject);
    connect(annullaCollegamento, &QPushButton::clicked, this, &frmInput01::reject);
}

QWidget* frmInput01::txtEdit(int modo) const
{
    return modo >= 0 && modo < 5 ? caselle_[modo] : nullptr;
}

// The multi-line box is not a QLineEdit and is read separately. For a mode outside 0 to 4, txtEdit
// gives null, the cast keeps it null and the result is an empty string.
QString frmInput01::TestoCasella(int modo) const
{
    if (modo == Esteso)
        return esteso_->toPlainText();
    const auto* casella = qobject_cast<const QLineEdit*>(txtEdit(modo));
    return casella ? casella->text() : QString();
}

QString frmInput01::TestoBox() const
{
    return TestoCasella(modo_);
}

// Used at opening and after each refused value, so the next key typed replaces the whole content.
void frmInput01::SelezionaTutto()
{
    QWidget* casella = txtEdit(modo_);
    casella->setFocus();
    if (auto* l = qobject_cast<QLineEdit*>(casella))
        l->selectAll();
    else
        esteso_->selectAll();
}

// In the two numeric modes the text carries the limits as well: "5/100/1" starts at 5, with at
// most 100 and at least 1. Missing parts read as empty, so a plain "5" has no limits. In the other
// modes the text is taken whole, slashes included.
bool frmInput01::AvviaInput(int modo, const QString& testo, const QString& prompt, const QString& caption,
                            const DestinazioneInput& destinazione, QString& opzione)
{
    Limiti limiti;
    limiti.iniziale = testo;
    const int m = std::clamp(modo, 0, 4);
    if (m == Numero || m == Importo) {
        // The caller's "value/upper/lower" text is read here once.
        const QStringList parti = testo.split(QLatin1Char('/'));
        limiti.iniziale = parti.value(0);
        limiti.superioreTesto = parti.value(1);
        limiti.inferioreTesto = parti.value(2);
        // Amounts are compacted before they are read as numbers. A copy is passed, so the limit
        // quoted in the prompt stays as the caller wrote it.
        limiti.superiore = m == Importo ? ValNumero(CompattaLire(QString(limiti.superioreTesto)))
                                        : ValNumero(limiti.superioreTesto);
        limiti.inferiore = m == Importo ? ValNumero(CompattaLire(QString(limiti.inferioreTesto)))
                                        : ValNumero(limiti.inferioreTesto);
    }
    return Avvia(modo, limiti, prompt, caption, destinazione, opzione);
}

// Any mode other than Importo is treated as Numero. A limit of 0 means none: its text stays empty,
// so the prompt does not mention it, and Conferma skips the check. The mask is copied because
// Avvia overwrites its option with the typed text. On cancel, valore keeps what the caller had in
// it.
bool frmInput01::AvviaInput(int modo, double iniziale, double superiore, double inferiore, const QString& prompt,
                            const QString& caption, const DestinazioneInput& destinazione, const QString& maschera,
                            double& valore)
{
    const int m = modo == Importo ? Importo : Numero;
    // Numbers become text only to be shown.
    auto testo = [m](double v) {
        // Fifteen significant digits hide binary rounding: the sum 0.1 + 0.2 is shown as 0.3.
        return m == Importo ? Formatta(v, ValutaLavoro, ValutaLavoro, DecimaliImporti) : QString::number(v, 'g', 15);
    };
    Limiti limiti;
    limiti.iniziale = testo(iniziale);
    limiti.superiore = superiore;
    limiti.inferiore = inferiore;
    if (superiore != 0)
        limiti.superioreTesto = testo(superiore);
    if (inferiore != 0)
        limiti.inferioreTesto = testo(inferiore);
    QString opzione = maschera;
    if (!Avvia(m, limiti, prompt, caption, destinazione, opzione))
        return false;
    valore = Valore();
    return true;
}

// Holds the number Conferma accepted last in a numeric mode. Avvia sets it to 0 at the start, so
// it is also 0 after a cancelled call or a text mode.
double frmInput01::Valore() const
{
    return valore_;
}

// The option goes in as settings and comes out as the typed text. Going in, it is a mask for
// numbers, extra characters for the text boxes, or "noAcapo" for the multi-line box, and it may
// end in a backslash and a maximum length. On cancel the caller gets no typed text, but a length
// suffix has already been cut from the option.
bool frmInput01::Avvia(int modo, const Limiti& limiti, const QString& prompt, const QString& caption,
                       const DestinazioneInput& destinazione, QString& opzione)
{
    modo_ = std::clamp(modo, 0, 4);
    // The prompt must not be empty: the label's text is tested after the run, and an empty one
    // would make a confirmed input count as cancelled.
    QString domanda = prompt.isEmpty() ? QStringLiteral("/") : prompt;
    QString titolo = modo_ == NomeFile ? QStringLiteral("Input Nome File") : caption;
    setWindowTitle(titolo.isEmpty() ? QStringLiteral("Input") : titolo);
    // A grid destination without a widget falls back to the centred layout.
    suGriglia_ = destinazione.tipo == DestinazioneInput::Tipo::Griglia && destinazione.widget;
    // Compared before the length suffix is removed, so "noAcapo" has to be the whole option.
    noAcapo_ = opzione.compare(QLatin1String("noAcapo"), Qt::CaseInsensitive) == 0;

    for (QWidget* c : caselle_)
        c->hide();
    int lunghezzaMassima = 0;
    // With "abc\20" the last backslash is at 3, the tail "20" becomes the maximum length and the
    // option is reduced to "abc". A tail that is not a number is cut as well, but sets no length.
    // Only the file name and free text modes use the length.
    const int barra = int(opzione.lastIndexOf(QLatin1Char('\\')));
    if (barra >= 0) {
        bool numero = false;
        const int valore = opzione.mid(barra + 1).trimmed().toInt(&numero);
        if (numero)
            lunghezzaMassima = valore;
        opzione.truncate(barra);
    }
    // Conferma tests the limits in the file name and free text modes too, so limits left from an
    // earlier numeric call could refuse a valid text.
    superiore_ = inferiore_ = 0;
    valore_ = 0;

    if (modo_ == Numero || modo_ == Importo) {
        const QString& superiore = limiti.superioreTesto;
        const QString& inferiore = limiti.inferioreTesto;
        const bool conSuperiore = !superiore.isEmpty();
        const bool conInferiore = !inferiore.isEmpty();
        if (conSuperiore && conInferiore)
            domanda +=
                QStringLiteral("\n\nValori consentiti:\nNon maggiore di %1, Non minore di %2").arg(superiore, inferiore);
        else if (conSuperiore)
            domanda += QStringLiteral("\n\nValore consentito: Non maggiore di %1").arg(superiore);
        else if (conInferiore)
            domanda += QStringLiteral("\n\nValore consentito: Non minore di %1").arg(inferiore);
    }
    const QString& iniziale = limiti.iniziale;

    QWidget* casella = caselle_[modo_];
    if (auto* l = qobject_cast<QLineEdit*>(casella)) {
        // A shorter maximum from an earlier call would cut the new text, so the full length is
        // restored before the text is set.
        l->setMaxLength(32767);
        l->setText(iniziale);
    } else {
        esteso_->setPlainText(iniziale);
    }
    casella->show();
    opzione_ = opzione;

    switch (modo_) {
    case Numero:
        static_cast<CasellaNumero*>(casella)->ImpostaMaschera(opzione);
        superiore_ = limiti.superiore;
        inferiore_ = limiti.inferiore;
        break;
    case Importo: {
        auto* importo = static_cast<CasellaImporto*>(casella);
        // The composed format is kept because Conferma splits it again to rewrite the amount in
        // the same form.
        opzione_ = FormatImportoCompone(opzione, ValutaLavoro, DecimaliImporti);
        importo->ImpostaMaschera(opzione_);
        importo->ImpostaValuta(ValutaLavoro, DecimaliImporti);
        superiore_ = limiti.superiore;
        inferiore_ = limiti.inferiore;
        break;
    }
    case NomeFile:
    case Generico: {
        auto* libero = static_cast<CasellaTesto*>(casella);
        // For file names the caller's characters are added to the fixed set, while free text uses
        // the caller's alone.
        libero->ImpostaExtra(modo_ == NomeFile ? RifiutatiNomeFile + opzione : opzione);
        if (modo_ == NomeFile)
            domanda += QStringLiteral("\n\nI caratteri digitati non ammessi vengono ignorati.");
        if (lunghezzaMassima > 0) {
            libero->setMaxLength(lunghezzaMassima);
            // A prompt that states the limit itself is not told it twice.
            if (!domanda.contains(QStringLiteral("Sono consentiti")))
                domanda += QStringLiteral("\n\nSono consentiti non più di %1 caratteri").arg(lunghezzaMassima);
        }
        break;
    }
    default: break;
    }
    label1_->setText(domanda);

    // The layout comes after the prompt and the box are set, because the centred window takes its
    // size from them.
    if (suGriglia_)
        DisponeSuGriglia(static_cast<GrigliaFlex*>(destinazione.widget));
    else
        DisponeCentrata();
    SelezionaTutto();

    // Taken before the dialog opens, while the application's focus is still in the user's window.
    // The QPointer covers the case where that control is destroyed during the modal run.
    const QPointer<QWidget> attivo = QApplication::focusWidget();
    const int esito = EseguiDialogo(*this);
    // Covers every way of closing other than confirmation, so the test below has one sign to look
    // at.
    if (esito != QDialog::Accepted)
        label1_->clear();
    if (label1_->text().isEmpty())
        return false;

    // In amount mode this is the text Conferma has rewritten, not the raw keystrokes.
    opzione = TestoBox();
    // For a grid destination, or none, nothing is written here: the caller takes the text from the
    // option and stores it.
    switch (destinazione.tipo) {
    case DestinazioneInput::Tipo::Etichetta:
        if (auto* etichetta = qobject_cast<QLabel*>(destinazione.widget))
            etichetta->setText(opzione);
        break;
    case DestinazioneInput::Tipo::Attivo:
        // Only a text box the user was working in, and never one of this dialog.
        if (attivo && attivo->window() != this)
            ScriveTestoCasella(attivo.data(), opzione, true);
        break;
    default: break;
    }
    return true;
}

// Undoes whatever DisponeSuGriglia may have left on the shared window: frameless flags, hidden
// prompt and buttons, zero margins and a fixed size. Changing the window flags hides a visible
// window, which does no harm here because the dialog is shown afterwards.
void frmInput01::DisponeCentrata()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    collegamenti_->hide();
    label1_->show();
    command1_[0]->show();
    command1_[1]->show();
    layout()->setContentsMargins(9, 9, 9, 9);
    layout()->setSpacing(TwipsInPixel(100));
    // Number, amount and file name boxes keep their width, centred under the prompt.
    for (int i = 0; i < 5; ++i) {
        caselle_[i]->setMinimumWidth(TwipsInPixel(LarghezzeCaselle[i]));
        // Equal minimum and maximum widths fix the first three boxes, while the other two may
        // grow.
        caselle_[i]->setMaximumWidth(i <= NomeFile ? TwipsInPixel(LarghezzeCaselle[i]) : QWIDGETSIZE_MAX);
    }
    esteso_->setMinimumHeight(TwipsInPixel(1800));
    // The fixed size of an earlier over-the-cell call has to be released first. From then on the
    // layout holds the window at its size hint, and it is activated before the centring so that
    // the final size is used.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    adjustSize();
    CentraForm(this);
}

// Places a frameless window over the grid's current cell, with the links above the box. The prompt
// label is only hidden, so its text still serves as the cancellation sign.
void frmInput01::DisponeSuGriglia(GrigliaFlex* griglia)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    label1_->hide();
    command1_[0]->hide();
    command1_[1]->hide();
    collegamenti_->show();
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
    // The constraint of the centred layout would force the window back to its size hint and
    // override the size fixed below.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // A narrow cell still shows both links whole.
    const int larghezza = std::max(griglia->CellWidth(), collegamenti_->sizeHint().width());
    // At least 615 twips, because the link strip alone takes 300 and the box needs the rest in a
    // low row.
    const int altezza = std::max(TwipsInPixel(615), griglia->CellHeight());
    // The window's bottom lies on the cell's bottom.
    const QPoint cella = griglia->mapToGlobal(QPoint(griglia->CellLeft(), griglia->CellTop() + griglia->CellHeight()));
    setMinimumSize(0, 0);
    setFixedSize(larghezza, altezza);
    move(cella.x(), cella.y() - altezza);
    // The widths set for the centred form would keep the box wider than a narrow cell. Only the
    // shown box matters, since hidden ones take no room in the layout.
    caselle_[modo_]->setMinimumSize(0, 0);
    caselle_[modo_]->setMaximumWidth(QWIDGETSIZE_MAX);
}

// The only path to acceptance, shared by the buttons, the links and Return in a single-line box. A
// refused value gets a message and leaves the dialog open with the text selected. Multi-line text
// is accepted without checks, even when empty.
void frmInput01::Conferma()
{
    if (modo_ == Esteso) {
        done(QDialog::Accepted);
        return;
    }
    QString testo = TestoBox();
    if (modo_ == Importo)
        testo = CompattaLire(testo);
    // Only the two text modes refuse an empty box; in the numeric modes an empty text goes on to
    // the limit checks.
    if ((modo_ == NomeFile || modo_ == Generico) && testo.isEmpty()) {
        MostraMessaggio(this, QMessageBox::NoIcon, QStringLiteral("La stringa nulla non può essere accettata."));
        SelezionaTutto();
        return;
    }
    // The limits are inclusive and count only when above 0. With an upper limit of 100, the value
    // 100 passes and 120 is refused.
    const double valore = ValNumero(testo);
    QString errore;
    if (superiore_ > 0 && valore > superiore_)
        errore = QStringLiteral("Il valore digitato non è valido perchè maggiore di quello consentito.");
    if (inferiore_ > 0 && valore < inferiore_)
        errore = QStringLiteral("Il valore digitato non è valido perchè minore di quello consentito.");
    if (!errore.isEmpty()) {
        MostraMessaggio(this, QMessageBox::NoIcon, errore);
        SelezionaTutto();
        return;
    }
    // The number confirmed is read once, from the box as it finally shows it, and leaves the
    // dialog as a number.
    if (modo_ == Numero) {
        auto* numero = static_cast<CasellaNumero*>(caselle_[Numero]);
        numero->Riformatta();
        valore_ = numero->Valore();
    } else if (modo_ == Importo) {
        auto* importo = static_cast<CasellaImporto*>(caselle_[Importo]);
        // The compacted amount is written back in the composed format before it is read, so the
        // box, the text Avvia returns and the stored number agree.
        importo->setText(
            RipulisceNumeroIncollato(testo, FormatImportoEsplode(opzione_), ValutaLavoro, DecimaliImporti));
        valore_ = importo->Valore();
    }
    done(QDialog::Accepted);
}

// Annulla and the Escape key both end here. Clearing the label makes Avvia return false.
void frmInput01::reject()
{
    label1_->clear();
    QDialog::reject();
}

// Swallows Return and Enter in the multi-line box when line breaks are not wanted. The key neither
// breaks the line nor confirms. All other events take the normal way.
bool frmInput01::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == esteso_ && evento->type() == QEvent::KeyPress && noAcapo_) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

// The window has no parent, so no other widget deletes it, and the QPointer lets a new one be made
// if it is destroyed after all. It serves one prompt at a time: a call made while it is open would
// overwrite its mode, limits and prompt.
frmInput01& Input01()
{
    // Made once and kept for the life of the program, as its callers expect.
    static QPointer<frmInput01> finestra;
    if (!finestra)
        finestra = new frmInput01;
    return *finestra;
}

bool AvviaInput(int modo, const QString& testo, const QString& prompt, const QString& caption,
                const DestinazioneInput& destinazione, QString& opzione)
{
    return Input01().AvviaInput(modo, testo, prompt, caption, destinazione, opzione);
}

bool AvviaInput(int modo, double iniziale, double superiore, double inferiore, const QString& prompt,
                const QString& caption, const DestinazioneInput& destinazione, const QString& maschera, double& valore)
{
    return Input01().AvviaInput(modo, iniziale, superiore, inferiore, prompt, caption, destinazione, maschera, valore);
}

// Edits the text of a label or of a text box in the multi-line dialog and writes it back only on
// confirmation. A label is read and written directly, other widgets through the helper functions,
// and one that cannot be read gives false before the dialog opens. Line breaks can be typed only
// when acapo is -1.
bool ModificaTestoEsteso(QWidget* casella, const QString& titolo, int acapo)
{
    auto* etichetta = qobject_cast<QLabel*>(casella);
    QString iniziale;
    if (etichetta)
        iniziale = etichetta->text();
    else if (!LeggeTestoCasella(casella, iniziale))
        return false;

    QString opzione = acapo == -1 ? QString() : QStringLiteral("noAcapo");
    // The result goes to the box below, never to whichever control has the focus.
    if (!AvviaInput(frmInput01::Esteso, iniziale, QStringLiteral("/"), titolo, DestinazioneInput::Nessuna(), opzione))
        return false;

    // The shared window still exists after closing and keeps its content, so the box can be read
    // here.
    const QString risultato = Input01().TestoCasella(frmInput01::Esteso);
    if (etichetta) {
        etichetta->setText(risultato);
        return true;
    }
    // Only a text box gets the focus back, so that the user can go on typing in it; the label
    // branch has already returned.
    ScriveTestoCasella(casella, risultato);
    casella->setFocus();
    return true;
}

namespace {
// Builds its own window instead of using the shared one, so the sample content never mixes with a
// real prompt. Avvia is not run, as it would block in the modal loop, so the prompt and the value
// are set by hand.
[[maybe_unused]] const bool registratofrmInput01 = RegistraFinestra(QStringLiteral("frmInput01"), []() -> QWidget* {
    auto* f = new frmInput01;
    // As AvviaInput shows it for a percentage with limits.
    f->findChild<QLabel*>(QStringLiteral("Label1"))
        ->setText(QStringLiteral("Digitare la percentuale degli oneri della sicurezza\n\nValori consentiti:\n"
                                 "Non maggiore di 100, Non minore di 1"));
    // The constructor leaves all five boxes visible, so the four not wanted have to be hidden
    // here, which Avvia otherwise does.
    for (int i = 1; i < 5; ++i)
        f->txtEdit(i)->hide();
    static_cast<QLineEdit*>(f->txtEdit(0))->setText(QStringLiteral("5"));
    f->findChild<QWidget*>(QStringLiteral("cmdOK(0)"))->parentWidget()->hide();
    f->txtEdit(0)->setFixedWidth(TwipsInPixel(LarghezzeCaselle[0]));
    f->layout()->setSizeConstraint(QLayout::SetFixedSize);
    return f;
});
} // namespace
