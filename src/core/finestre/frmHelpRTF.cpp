/*
 * Displays one section of an RTF help text in a read-only browser, with an optional yellow band
 * above it for a subtitle. The text must first be loaded with CaricaFile, which reads a file and
 * passes its bytes to CaricaRtf, or with CaricaRtf directly. Prepara then selects the section and
 * sets captions, position and stacking, and AttivaRTF does the same and runs the window modally.
 * Both loaders report failure to the user themselves, so a caller only has to stop on false.
 */
#include "core/finestre/frmHelpRTF.h"

#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"
#include "core/RtfLettore.h"
#include "core/TestiAiuto.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

frmHelpRTF::frmHelpRTF(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmHelpRTF"));
    setWindowTitle(QStringLiteral("G U I D A"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The member is a plain QWidget pointer, but the object made here is a QLabel, which is what
    // makes the cast for the frame shape valid. The style selects by object name so that the
    // yellow does not spread to the label inside, which is transparent and lets the band show
    // through.
    fascia_ = new QLabel(this);
    fascia_->setObjectName(QStringLiteral("Label1"));
    static_cast<QLabel*>(fascia_)->setFrameShape(QFrame::Box);
    fascia_->setStyleSheet(QStringLiteral("QLabel#Label1 { background: #ffff00; }"));
    auto* dentro = new QHBoxLayout(fascia_);
    dentro->setContentsMargins(8, 4, 8, 4);
    label2_ = new QLabel(fascia_);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setStyleSheet(QStringLiteral("QLabel { background: transparent; color: black; font-weight: bold; }"));
    label2_->setWordWrap(true);
    dentro->addWidget(label2_, 1);

    cmdOK_ = new QPushButton(QStringLiteral("O.K."), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK(0)"));
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

    richTextBox1_ = new QTextBrowser(this);
    richTextBox1_->setObjectName(QStringLiteral("RichTextBox1"));
    // Clicking a link does not make the browser load another page, so the loaded help text stays
    // in place.
    richTextBox1_->setOpenLinks(false);
    richTextBox1_->setLineWrapMode(QTextEdit::WidgetWidth);

    auto* cima = new QHBoxLayout;
    cima->addWidget(fascia_, 1);
    cima->addStretch(0);
    cima->addWidget(cmdOK_, 0, Qt::AlignTop);
    auto* principale = new QVBoxLayout(this);
    principale->addLayout(cima);
    principale->addWidget(richTextBox1_, 1);
}

// Parses straight into the browser's own document, so there is no separate copy to keep in step.
// The reader's error text is shown to the user as it is.
bool frmHelpRTF::CaricaRtf(const QByteArray& rtf)
{
    QString errore;
    if (!RtfInDocumento(rtf, *richTextBox1_->document(), &errore)) {
        SegnalaErrore(this, errore);
        return false;
    }
    return true;
}

// The message names the normalised form of the requested path, because the found path is empty
// when the search fails. A file that exists but cannot be opened gets the same message.
bool frmHelpRTF::CaricaFile(const QString& percorso)
{
    const QString trovato = TrovaPercorso(percorso);
    QFile file(trovato);
    if (trovato.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        SegnalaErrore(this, QStringLiteral("FILE %1 NON TROVATO").arg(NormalizzaPercorso(percorso)));
        return false;
    }
    return CaricaRtf(file.readAll());
}

// Works on the document already in the browser, so a load has to come first. The cursor goes back
// to the start after the section is chosen, so that reading begins at its top. If the position
// text cannot be read, the window keeps the geometry it has.
void frmHelpRTF::Prepara(int sezione, const QString& posizione, const QString& sottotitolo, const QString& titolo)
{
    cmdOK_->show();
    setWindowTitle(titolo.isEmpty() ? QStringLiteral("G U I D A") : titolo);
    SezioneHelp(*richTextBox1_->document(), sezione);
    richTextBox1_->moveCursor(QTextCursor::Start);
    label2_->setText(sottotitolo);
    // Without a subtitle the text starts at the top.
    fascia_->setVisible(!sottotitolo.isEmpty());
    const PosizioneAiuto p = LeggePosizioneAiuto(posizione, screen()->availableGeometry());
    if (p.valida)
        setGeometry(p.area);
    SempreInPrimoPiano(this, true);
}

// The result of the modal run is dropped, since closing the help gives the caller nothing to
// decide.
void frmHelpRTF::AttivaRTF(int sezione, const QString& posizione, const QString& sottotitolo, const QString& titolo)
{
    Prepara(sezione, posizione, sottotitolo, titolo);
    EseguiDialogo(*this);
}

QString frmHelpRTF::Testo() const
{
    return richTextBox1_->toPlainText();
}

namespace {
// The sample holds the markers Help01 and Help02 with one passage between them, and section 1 is
// requested. Prepara is used instead of AttivaRTF so that the window is returned without starting
// a modal loop.
[[maybe_unused]] const bool registrata_frmHelpRTF = RegistraFinestra(QStringLiteral("frmHelpRTF"), []() -> QWidget* {
    auto* f = new frmHelpRTF;
    f->CaricaRtf(QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Help01\\par "
                                   "{\\b Capitolato Speciale d'Appalto}\\par "
                                   "Scegliere dall'elenco gli articoli da inserire nel capitolato e "
                                   "premere O.K. per comporre il documento.\\par Help02\\par}"));
    f->Prepara(1, QStringLiteral("C/C/8000/6500"), QStringLiteral("Composizione del Capitolato"), QString());
    return f;
});
} // namespace
