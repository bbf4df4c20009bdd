/*
 * Shows an article's tariff data read-only next to an editable box with the work's own wording,
 * and hands the edited wording on when O.K. is pressed. The caller fills the window with
 * ImpostaArticolo, sets a receiver through ImpostaDestinazione or Conferma, then runs
 * ModificaTesto, which blocks until the user confirms or cancels. Ok works out two texts, one for
 * the grid cell and one for the work's field, and passes both to Conferma. Typed and pasted text
 * is filtered on entry, while text set by the program goes in unchanged.
 */
#include "core/finestre/frmHelp.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/Griglia.h"
#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"
#include "core/TestiAiuto.h"
#include "core/UtilitaTesto.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Guillemet = QStringLiteral("«»");

// The article text: what is typed or pasted goes through the text filter.
class TestoArticolo : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Printable keys are taken over here, so that the filter can replace or drop a character
    // before it reaches the text. Keys with Ctrl, Alt or Meta, Return, Backspace and keys without
    // printable text go to the base class, which keeps shortcuts, cursor movement and line breaks
    // working. Ctrl+V also takes that way and comes back through insertFromMimeData.
    void keyPressEvent(QKeyEvent* evento) override
    {
        const QString testo = evento->text();
        const bool comando = evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const int tasto = evento->key();
        if (comando || testo.isEmpty() || tasto == Qt::Key_Return || tasto == Qt::Key_Enter
            || tasto == Qt::Key_Backspace || !testo.at(0).isPrint()) {
            QPlainTextEdit::keyPressEvent(evento);
            return;
        }
        // A null result means the character is refused: nothing is inserted, but the event is
        // still accepted below, so the key does not travel on to the dialog.
        const QChar filtrato = FiltraTesto(testo.at(0), Guillemet);
        if (!filtrato.isNull())
            insertPlainText(QString(filtrato));
        evento->accept();
    }

    // Paste and drop both arrive here, so this is the second entry the filter has to cover. Only
    // the plain text is used, which drops formatting, and data without text is ignored. The filter
    // changes the string in place before it is inserted at the cursor, replacing a selection if
    // there is one.
    void insertFromMimeData(const QMimeData* dati) override
    {
        if (!dati->hasText())
            return;
        QString testo = dati->text();
        FiltraTesto(testo, Guillemet);
        insertPlainText(testo);
    }
};

QLabel* Titolo(QWidget* genitore, const QString& testo)
{
    auto* l = new QLabel(testo, genitore);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The index only forms the object name, "Label3(0)" for 0. The text can be selected with the
// mouse, so that the user can copy a code or a price.
QLabel* Valore(QWidget* genitore, int indice)
{
    auto* l = new QLabel(genitore);
    l->setObjectName(QStringLiteral("Label3(%1)").arg(indice));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

frmHelp::frmHelp(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("H E L P"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    picture1_ = new QWidget(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    auto* pannello = new QGridLayout(picture1_);
    pannello->setContentsMargins(0, 0, 0, 0);
    pannello->addWidget(Titolo(picture1_, QStringLiteral("Articolo / U. di mis.")), 0, 0);
    pannello->addWidget(Titolo(picture1_, QStringLiteral("Tariffa")), 0, 1);
    pannello->addWidget(Titolo(picture1_, QStringLiteral("Prezzo Unitario")), 0, 2);
    pannello->addWidget(Titolo(picture1_, QStringLiteral("Testo di Tariffa")), 0, 3);
    // The label indexes do not follow the grid columns: index 3 is the price in column 2, while
    // index 2 is the instruction line in the row below.
    label3_[0] = Valore(picture1_, 0);
    label3_[1] = Valore(picture1_, 1);
    label3_[3] = Valore(picture1_, 3);
    pannello->addWidget(label3_[0], 1, 0, Qt::AlignTop);
    pannello->addWidget(label3_[1], 1, 1, Qt::AlignTop);
    pannello->addWidget(label3_[3], 1, 2, Qt::AlignTop);
    text2_ = new QPlainTextEdit(picture1_);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setReadOnly(true);
    text2_->setMinimumHeight(TwipsInPixel(900));
    text2_->setMaximumHeight(TwipsInPixel(1500));
    // The tariff text spans rows 1 and 2, so it uses the height beside both the values and the
    // instruction line.
    pannello->addWidget(text2_, 1, 3, 2, 1);
    label3_[2] = new QLabel(QStringLiteral("  Digitare sotto il nuovo testo per l'articolo selezionato. "
                                           "Valido solo per il Lavoro Corrente"),
                            picture1_);
    label3_[2]->setObjectName(QStringLiteral("Label3(2)"));
    label3_[2]->setWordWrap(true);
    pannello->addWidget(label3_[2], 2, 0, 1, 3, Qt::AlignBottom);
    cmdOK_[0] = new QPushButton(QStringLiteral("O.K."), picture1_);
    cmdOK_[0]->setObjectName(QStringLiteral("cmdOK(0)"));
    cmdOK_[1] = new QPushButton(QStringLiteral("Annulla"), picture1_);
    cmdOK_[1]->setObjectName(QStringLiteral("cmdOK(1)"));
    // The buttons stay hidden until ModificaTesto shows them. Without auto-default, Return never
    // presses one of them on behalf of another control.
    for (QPushButton* b : cmdOK_) {
        b->setAutoDefault(false);
        b->hide();
    }
    auto* pulsanti = new QVBoxLayout;
    pulsanti->addWidget(cmdOK_[0]);
    pulsanti->addWidget(cmdOK_[1]);
    pulsanti->addStretch();
    pannello->addLayout(pulsanti, 1, 4, 2, 1);
    pannello->setColumnStretch(3, 1);

    text1_ = new TestoArticolo(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setFont(FontMappato(QStringLiteral("MS Sans Serif"), 10));

    auto* principale = new QVBoxLayout(this);
    principale->addWidget(picture1_);
    principale->addWidget(text1_, 1);

    connect(cmdOK_[0], &QPushButton::clicked, this, &frmHelp::Ok);
    connect(cmdOK_[1], &QPushButton::clicked, this, &frmHelp::reject);
    resize(TwipsInPixel(11000), TwipsInPixel(3500));
}

void frmHelp::ImpostaArticolo(const QString& codiceUnita, const QString& tariffa, const QString& prezzo,
                              const QString& testoTariffa, const QString& testoLavoro)
{
    label3_[0]->setText(codiceUnita);
    label3_[1]->setText(tariffa);
    label3_[3]->setText(prezzo);
    text2_->setPlainText(testoTariffa);
    text1_->setPlainText(testoLavoro);
}

// Replaces any receiver set earlier in Conferma. The grid row is read when O.K. is pressed, not
// here, so the text lands in the row that is current at that moment. The field is held by a
// QPointer and becomes null if it is destroyed meanwhile; the grid is a plain pointer and must
// outlive the last confirmation.
void frmHelp::ImpostaDestinazione(Griglia* griglia, QWidget* campoTestoLavoro, int colonnaDescrizione)
{
    QPointer<QWidget> campo = campoTestoLavoro;
    Conferma = [griglia, campo, colonnaDescrizione](const QString& cella, const QString& lavoro) {
        if (griglia)
            griglia->SetTextMatrix(griglia->Row(), colonnaDescrizione, cella);
        ScriveTestoCasella(campo.data(), lavoro);
    };
}

// Turns the window into an editor for one modal run and hides the buttons again afterwards. The
// texts must already be set by ImpostaArticolo. The result only tells how the dialog closed, as
// the writing has by then been done in Ok.
bool frmHelp::ModificaTesto()
{
    for (QPushButton* b : cmdOK_)
        b->show();
    setWindowTitle(QStringLiteral("Procedura per la modifica del testo dell'articolo solo per il Lavoro corrente"));
    // The text to edit in bold, in the tariff text's colours.
    QFont f = text1_->font();
    f.setBold(true);
    text1_->setFont(f);
    text1_->setPalette(text2_->palette());
    text1_->setFrameShape(QFrame::StyledPanel);
    text1_->setFocus();
    // The size hint is read after the buttons are shown and the font is bold, because both can
    // make the window need more height than 3500 twips. Centring comes last, since it depends on
    // the final size.
    resize(width(), std::max(TwipsInPixel(3500), sizeHint().height()));
    CentraForm(this);
    const bool confermato = EseguiDialogo(*this) == QDialog::Accepted;
    for (QPushButton* b : cmdOK_)
        b->hide();
    return confermato;
}

// Sends two texts that differ when the box is left empty. With the tariff text "Scavo" and an
// emptied box, the cell gets "Scavo" and the work's field gets "", which marks that the work has
// no wording of its own. Only the cell's text goes through TestoPerCella. Without a receiver the
// dialog still closes as accepted.
void frmHelp::Ok()
{
    const QString testo = TestoArticoloLavoro(text1_->toPlainText());
    // Emptied: the article goes back to the tariff's text.
    const QString cella = testo.isEmpty() ? text2_->toPlainText() : testo;
    if (Conferma)
        Conferma(TestoPerCella(cella), testo);
    done(QDialog::Accepted);
}

namespace {
// Registered while the program's static objects are initialised; the window itself is built only
// when the function is called, since a widget needs a running QApplication. The buttons are shown
// by hand because ModificaTesto, which normally does it, is not run here.
[[maybe_unused]] const bool registrata_frmHelp = RegistraFinestra(QStringLiteral("frmHelp"), []() -> QWidget* {
    auto* f = new frmHelp;
    f->ImpostaArticolo(QStringLiteral("A.01.010 / mc"), QStringLiteral("Campania 2024"), QStringLiteral("12,45"),
                       QStringLiteral("Scavo a sezione aperta in terreni di qualsiasi natura e consistenza, "
                                      "compreso il carico sui mezzi di trasporto."),
                       QStringLiteral("Scavo a sezione aperta per le fondazioni della nuova scuola."));
    f->findChild<QWidget*>(QStringLiteral("cmdOK(0)"))->show();
    f->findChild<QWidget*>(QStringLiteral("cmdOK(1)"))->show();
    f->resize(760, 300);
    return f;
});
} // namespace
