/*
 * Shows a modal window in one of two forms: a plain message with a set of buttons, or an RTF text
 * under a title strip. The constructor builds the widgets for both forms, and the two showing
 * methods then hide what their form does not use. The answer is kept in the message box itself: an
 * accepted message stays there and is returned, a refused one is overwritten with Annullato.
 * ImpostaScelta has to come before ImpostaHelp, because it arms the choice frame for a single
 * showing. A function outside the class asks one question on a temporary window, and a
 * registration at the end supplies a filled sample of the window.
 */
#include "core/finestre/frmSoloHelp.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"
#include "core/RtfLettore.h"
#include "core/TestiAiuto.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The object name is what findChild looks up; the parent widget owns the button and deletes it.
QPushButton* Pulsante(QWidget* genitore, const QString& nome, const QString& testo)
{
    auto* b = new QPushButton(testo, genitore);
    b->setObjectName(nome);
    return b;
}

} // namespace

frmSoloHelp::frmSoloHelp(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmSoloHelp"));
    setWindowTitle(QStringLiteral("H E L P"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFrameShape(QFrame::Box);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setStyleSheet(
        QStringLiteral("QLabel { background: #ffff00; color: black; font-weight: bold; padding: 3px; }"));
    label1_->hide();

    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    // The message cannot be edited, but it can be selected and copied with mouse or keyboard.
    text1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette p = text1_->palette();
    // Painted in the button colour, the box looks like part of the window and not like a field to
    // fill in.
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    text1_->setPalette(p);

    richTextBox1_ = new QTextBrowser(this);
    richTextBox1_->setObjectName(QStringLiteral("RichTextBox1"));
    // A click on a link must not make the browser leave the text it was given.
    richTextBox1_->setOpenLinks(false);
    richTextBox1_->hide();

    frame1_ = new QGroupBox(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* scelte = new QHBoxLayout(frame1_);
    for (int i = 0; i < 2; ++i) {
        option1_[i] = new QRadioButton(frame1_);
        option1_[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        // Exclusive by hand, so a caller may leave both clear.
        option1_[i]->setAutoExclusive(false);
        scelte->addWidget(option1_[i]);
        // Switching one option on clears the other (1 - i turns 0 into 1 and 1 into 0). The
        // clearing fires this handler again with acceso false, which does nothing, so the two
        // never chase each other.
        connect(option1_[i], &QRadioButton::toggled, this, [this, i](bool acceso) {
            if (acceso)
                option1_[1 - i]->setChecked(false);
        });
    }
    option1_[0]->setText(QStringLiteral("Solo nel Capitolo Corrente"));
    option1_[1]->setText(QStringLiteral("In tutto il Computo"));
    option1_[0]->setChecked(true);
    frame1_->hide();

    cmdStampaNote_ = Pulsante(this, QStringLiteral("cmdStampaNote"), QStringLiteral("Stampa queste Note"));
    cmdOK_[0] = Pulsante(this, QStringLiteral("cmdOK(0)"), QStringLiteral("O.K."));
    // SI and NO share a container so that one setVisible call handles both; the single O.K. stays
    // outside it.
    picture1_ = new QWidget(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    auto* siNo = new QHBoxLayout(picture1_);
    siNo->setContentsMargins(0, 0, 0, 0);
    cmdOK_[1] = Pulsante(picture1_, QStringLiteral("cmdOK(1)"), QStringLiteral("SI"));
    cmdOK_[2] = Pulsante(picture1_, QStringLiteral("cmdOK(2)"), QStringLiteral("NO"));
    for (int i = 1; i <= 2; ++i) {
        cmdOK_[i]->setMinimumSize(TwipsInPixel(1332), TwipsInPixel(390));
        siNo->addWidget(cmdOK_[i]);
    }
    cmdOK_[0]->setMinimumSize(TwipsInPixel(1332), TwipsInPixel(390));

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdStampaNote_);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK_[0]);
    pulsanti->addWidget(picture1_);
    pulsanti->addStretch();
    // The print button stands at the left: the same room on the right keeps O.K. centred.
    contrappeso_ = new QWidget(this);
    contrappeso_->setFixedWidth(cmdStampaNote_->sizeHint().width());
    pulsanti->addWidget(contrappeso_);

    auto* principale = new QVBoxLayout(this);
    principale->addWidget(label1_);
    principale->addWidget(text1_, 1);
    principale->addWidget(richTextBox1_, 1);
    principale->addWidget(frame1_, 0, Qt::AlignHCenter);
    principale->addLayout(pulsanti);

    // O.K. closes at once and leaves the message as the answer. SI passes through a check of the
    // choice first, and NO takes the same way out as Esc and the close box.
    connect(cmdOK_[0], &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(cmdOK_[1], &QPushButton::clicked, this, &frmSoloHelp::Si);
    connect(cmdOK_[2], &QPushButton::clicked, this, &frmSoloHelp::reject);
    connect(cmdStampaNote_, &QPushButton::clicked, this, &frmSoloHelp::Stampa);
    ImpostaPulsanti(OkStampa, QString());
    resize(TwipsInPixel(17000 * 0.6), TwipsInPixel(13000 * 0.6));
}

// An empty caption leaves the title as it was, so on a window used again the earlier title stays.
// The pair of buttons serves two sets and is relabelled on each call, so no wording is left over
// from the call before.
void frmSoloHelp::ImpostaPulsanti(int pulsanti, const QString& caption)
{
    if (!caption.isEmpty())
        setWindowTitle(caption);
    cmdOK_[0]->setVisible(pulsanti == OkStampa || pulsanti == SoloOk);
    cmdStampaNote_->setVisible(pulsanti == OkStampa);
    contrappeso_->setVisible(pulsanti == OkStampa);
    picture1_->setVisible(pulsanti == SiNo || pulsanti == OkAnnulla);
    cmdOK_[1]->setText(pulsanti == OkAnnulla ? QStringLiteral("O.K.") : QStringLiteral("SI"));
    cmdOK_[2]->setText(pulsanti == OkAnnulla ? QStringLiteral("Annulla") : QStringLiteral("NO"));
    // isVisibleTo() tells whether the pair will show once the window does; isVisible() would be
    // false here as long as the window itself is still hidden.
    QPushButton* predefinito = picture1_->isVisibleTo(this) ? cmdOK_[1] : cmdOK_[0];
    for (QPushButton* b : cmdOK_)
        b->setDefault(b == predefinito);
}

// The answer is the message itself or Annullato, so callers compare it with Annullato: "Salvare?"
// comes back as "Salvare?" after SI and as "annulla" after NO. The first lines undo what an
// earlier AttivaRTF may have hidden or shown.
QString frmSoloHelp::ImpostaHelp(const QString& testo, int pulsanti, double larghezza, double altezza,
                                 const QString& caption, bool grassetto, int dimensione)
{
    rtf_ = false;
    richTextBox1_->hide();
    label1_->hide();
    text1_->show();
    ImpostaPulsanti(pulsanti, caption);
    frame1_->setVisible(sceltaAttiva_);

    QFont carattere = FontMappato(QStringLiteral("MS Sans Serif"), dimensione > 0 ? dimensione : 10, grassetto);
    text1_->setFont(carattere);
    text1_->setPlainText(testo);
    // The width alone decides: with larghezza 0 an altezza of 0.3 is replaced too, and the window
    // starts from 10200 by 7800 twips.
    if (larghezza == 0)
        larghezza = altezza = 0.6;
    // Sized for a 1024-wide screen: a smaller one still shows the whole window.
    const QSize schermo = screen()->availableGeometry().size();
    resize(std::min(TwipsInPixel(17000 * larghezza), schermo.width()),
           std::min(TwipsInPixel(13000 * altezza), schermo.height()));
    // Goes after the resize, whose width decides how the text wraps, and before the centring,
    // which needs the final height.
    AdattaAltezza();
    CentraForm(this);
    SempreInPrimoPiano(this, true);
    text1_->setFocus();

    const int esito = EseguiDialogo(*this);
    // reject() has already done this for a refusal; here it also covers a close with some other
    // result code.
    if (esito != QDialog::Accepted)
        text1_->setPlainText(Annullato);
    // The frame serves one showing. The option buttons keep their state, so Scelta() can still be
    // read after the return.
    sceltaAttiva_ = false;
    frame1_->hide();
    return Risposta();
}

void frmSoloHelp::AdattaAltezza()
{
    // A short message: the window shrinks to it (never grows).
    layout()->activate();
    // Measured in a separate document because the layout of a plain text box reports its height in
    // lines, not pixels. Font, margin and width are copied so that the lines break alike.
    QTextDocument misura;
    misura.setDefaultFont(text1_->font());
    misura.setDocumentMargin(text1_->document()->documentMargin());
    misura.setPlainText(text1_->toPlainText());
    // Room for the scroll bar is taken off even if none appears, so the estimate errs towards too
    // tall and not too short.
    const int larghezzaTesto = text1_->width() - 2 * text1_->frameWidth()
        - text1_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The floor of 50 keeps the width positive; a negative one would switch wrapping off.
    misura.setTextWidth(std::max(larghezzaTesto, 50));
    const int testo = int(std::ceil(misura.size().height())) + 2 * text1_->frameWidth() + 4;
    // What surrounds the box keeps its height and the box gets what the text needs. With a window
    // of 520 and a box of 440, a text of 60 gives 140 and the window shrinks; a text of 500 gives
    // 580, so the size stays and the text scrolls.
    const int voluto = height() - text1_->height() + testo;
    if (voluto < height())
        resize(width(), voluto);
}

void frmSoloHelp::AttivaRTF(const QByteArray& rtf, double larghezza, double altezza, const QString& titolo,
                            const QString& posizione)
{
    rtf_ = true;
    text1_->hide();
    frame1_->hide();
    ImpostaPulsanti(SoloOk, QString());
    label1_->setText(titolo);
    label1_->show();
    richTextBox1_->show();
    QString errore;
    // A failed reading is reported, and the window still opens with whatever the document then
    // holds.
    if (!RtfInDocumento(rtf, *richTextBox1_->document(), &errore))
        SegnalaErrore(this, errore);
    richTextBox1_->moveCursor(QTextCursor::Start);

    bool collocata = false;
    // -1 asks for the stored placement. If that string is not valid, collocata stays false and the
    // branch below treats -1 like 0: 0.6 of the screen, centred.
    if (larghezza == -1) {
        const PosizioneAiuto p = LeggeCampiPosizione(posizione);
        if (p.valida) {
            const QRect schermo = screen()->availableGeometry();
            // The stored position counts from the corner of the usable screen area. With that
            // corner at 1920,0 a window stored at 100,50 opens at 2020,50.
            setGeometry(p.area.translated(schermo.topLeft()));
            collocata = true;
        }
    }
    if (!collocata) {
        if (larghezza <= 0)
            larghezza = altezza = 0.6;
        const QSize schermo = screen()->size();
        resize(int(schermo.width() * larghezza), int(schermo.height() * altezza));
        CentraForm(this);
    }
    SempreInPrimoPiano(this, true);
    EseguiDialogo(*this);
}

void frmSoloHelp::ImpostaScelta(const QString& titolo, const QString& opzione0, const QString& opzione1)
{
    frame1_->setTitle(titolo);
    option1_[0]->setText(opzione0);
    option1_[1]->setText(opzione1);
    // Selecting the first option also clears the second through the toggled handler, so a choice
    // left from an earlier showing does not carry over.
    option1_[0]->setChecked(true);
    sceltaAttiva_ = true;
}

// -1 is possible because the buttons are not auto-exclusive and a caller can clear both through
// Opzione().
int frmSoloHelp::Scelta() const
{
    if (option1_[1]->isChecked())
        return 1;
    return option1_[0]->isChecked() ? 0 : -1;
}

QString frmSoloHelp::Risposta() const
{
    return text1_->toPlainText();
}

// While the choice frame is shown, SI is refused until an option is selected: the return without
// done() keeps the window open.
void frmSoloHelp::Si()
{
    if (frame1_->isVisibleTo(this) && Scelta() < 0) {
        Avvisa(this, QStringLiteral("Fare clic su \"Annulla\" oppure selezionare una delle due opzioni."));
        return;
    }
    done(QDialog::Accepted);
}

void frmSoloHelp::reject()
{
    // Written before the base class ends the dialog, so the answer is in place by the time the
    // modal call returns.
    text1_->setPlainText(Annullato);
    QDialog::reject();
}

void frmSoloHelp::Stampa()
{
    QPrinter stampante(QPrinter::HighResolution);
    QPrintDialog dialogo(&stampante, this);
    dialogo.setObjectName(QStringLiteral("dlgStampa"));
    dialogo.setWindowTitle(QStringLiteral("Stampa queste Note"));
    // Cancelling the printer choice prints nothing and leaves the message window open.
    if (EseguiDialogo(dialogo) != QDialog::Accepted)
        return;
    StampaSu(stampante);
}

// Prints what the box holds now, so it has to run before a refusal replaces the message.
void frmSoloHelp::StampaSu(QPrinter& stampante) const
{
    QPainter pittore;
    if (!pittore.begin(&stampante)) {
        SegnalaErrore(nullptr, QStringLiteral("Impossibile stampare: la stampante non è disponibile."));
        return;
    }
    // Positions counted in characters: a fixed-pitch face.
    pittore.setFont(FontMappato(QStringLiteral("Courier New"), 9));
    // Taken from the painter after begin(), so the measures are in the printer's units and not the
    // screen's.
    const QFontMetrics m = pittore.fontMetrics();
    const int sinistra = m.horizontalAdvance(QLatin1Char('0')) * ColonnaNote;
    const int passo = m.lineSpacing();
    const int fondo = pittore.viewport().height();
    int y = passo * ColonnaNote;
    for (const QString& riga : RigheNote(windowTitle(), Risposta())) {
        // Tested before drawing. With a page of 1000 and a step of 100, the line at 900 still fits
        // and the one due at 1000 opens a new page with the same top margin.
        if (y + passo > fondo) {
            stampante.newPage();
            y = passo * ColonnaNote;
        }
        pittore.drawText(sinistra, y, riga);
        y += passo;
    }
    pittore.end();
}

// The window lives for this one question, and as ImpostaScelta is not called on it, the choice
// frame stays hidden.
QString ImpostaHelp(const QString& testo, int pulsanti, double larghezza, double altezza, const QString& caption,
                    bool grassetto, int dimensione, QWidget* genitore)
{
    frmSoloHelp finestra(genitore);
    return finestra.ImpostaHelp(testo, pulsanti, larghezza, altezza, caption, grassetto, dimensione);
}

namespace {
// The constant exists for the effect of its initialiser, which registers the factory at program
// start. The window made has no parent, so whoever calls the factory owns it.
[[maybe_unused]] const bool registrata_frmSoloHelp = RegistraFinestra(QStringLiteral("frmSoloHelp"), []() -> QWidget* {
    auto* f = new frmSoloHelp;
    f->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))
        ->setPlainText(QStringLiteral("Il computo attivo contiene modifiche non ancora salvate.\n\n"
                                      "Si vuole salvarle prima di chiudere il lavoro?"));
    f->ImpostaPulsanti(frmSoloHelp::SiNo);
    f->ImpostaScelta(QStringLiteral("APRE IL COMPUTO CHIAMATO"), QStringLiteral("Solo nel Capitolo Corrente"));
    // Shown by hand, because ImpostaScelta just arms the frame and ImpostaHelp, which would show
    // it, is not run here.
    f->findChild<QWidget*>(QStringLiteral("Frame1"))->show();
    f->resize(520, 260);
    return f;
});
} // namespace
