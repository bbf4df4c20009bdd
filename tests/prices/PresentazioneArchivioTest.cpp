// The pane's presentation of an archive text, edit after edit, against a syntax highlighter
// doing the same classification: the same ranges and formats on every block, the same states
// carried from block to block, the same blocks told to the layout.

#include "core/Grafica.h"
#include "prices/ricerca/PresentazioneArchivio.h"

#include <QApplication>
#include <QPlainTextDocumentLayout>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The classification as a syntax highlighter does it, a character's format at a time.
class EvidenziaRiferimentoPresentazione : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    // The paragraph is split at its line separators and classified a line at a time, with stato
    // handed from each line to the next. What remains after the last line becomes the block's
    // state. QSyntaxHighlighter goes on to the following block when that state differs from the
    // one stored before, which is how one edit reaches paragraphs it did not touch.
    void highlightBlock(const QString& testo) override
    {
        // previousBlockState gives -1 for the first block, so it is raised to 0 to start the
        // classification there.
        int stato = std::max(0, previousBlockState());
        for (qsizetype inizio = 0;;) {
            qsizetype fine = testo.indexOf(QChar::LineSeparator, inizio);
            const bool ultima = fine < 0;
            if (ultima)
                fine = testo.size();
            const ParteRigo parte = ClassificaRigo(testo.mid(inizio, fine - inizio), stato);
            // Extended text and empty lines leave no range, but they are classified first all the
            // same, since the call takes part in carrying stato.
            if (parte != ParteRigo::Esteso && fine > inizio) {
                const AspettoParte a = Aspetto(parte);
                QTextCharFormat f;
                f.setForeground(ColoreQB(a.coloreQB));
                f.setFontPointSize(a.punti);
                f.setFontWeight(a.grassetto ? QFont::Bold : QFont::Normal);
                // Offsets count from the start of the block, not of the line. The separator stays
                // unformatted, so two neighbouring lines with equal formats still make two ranges.
                setFormat(int(inizio), int(fine - inizio), f);
            }
            if (ultima)
                break;
            inizio = fine + 1;
        }
        setCurrentBlockState(stato);
    }
};

// A document as the pane holds it, with the blocks its layout was told of.
struct DocumentoPresentazioneArchivio {
    QTextDocument documento;
    // One running total for the three signals, never reset: it tells how many notices came, not
    // which blocks they named.
    int aggiornamenti = 0;
    DocumentoPresentazioneArchivio()
    {
        // The layout is installed and connected while the document is still empty, so the notices
        // of the first text are counted too. The lambdas hold this, so the struct must stay where
        // it was built.
        auto* disposizione = new QPlainTextDocumentLayout(&documento);
        documento.setDocumentLayout(disposizione);
        QObject::connect(disposizione, &QAbstractTextDocumentLayout::updateBlock, [this] { ++aggiornamenti; });
        QObject::connect(disposizione, &QAbstractTextDocumentLayout::update, [this] { ++aggiornamenti; });
        QObject::connect(disposizione, &QAbstractTextDocumentLayout::documentSizeChanged, [this] { ++aggiornamenti; });
    }
};

QString RigaPresentazione(const char* testo)
{
    return QString::fromUtf8(testo);
}

// Lines of one paragraph parted by line separators, paragraphs by '\n', as the pane's view.
QString VistaPresentazione(const QList<QStringList>& paragrafi)
{
    // {{"a", "b"}, {"c"}} becomes two blocks, the first holding "a" and "b" on either side of a
    // separator.
    QStringList p;
    for (const QStringList& righe : paragrafi)
        p << righe.join(QChar(QChar::LineSeparator));
    return p.join(QLatin1Char('\n'));
}

const QString IntestazionePresentazione = RigaPresentazione("Art. A.01 Mq\u00a810.50");
const QString EstesoPresentazione = RigaPresentazione("Lavorazione eseguita a regola d'arte.");
const QString BloccoPresentazione = RigaPresentazione("\u00abManodopera=25.5% Sicurezza=2.1%\u00bb");
// Opened here and not closed: together with the next constant it makes a block split over two
// lines, or over two paragraphs.
const QString BloccoApertoPresentazione = RigaPresentazione("\u00abManodopera=25.5%");
const QString ChiudeBloccoPresentazione = RigaPresentazione("Sicurezza=2.1%\u00bb");
const QString RidottoPresentazione = RigaPresentazione("Testo ridotto");

// The ASSERT checks leave only this function, so after a failure the caller still goes on to its
// next step.
void ConfrontaPresentazioneArchivio(const DocumentoPresentazioneArchivio& atteso,
                                    const DocumentoPresentazioneArchivio& ottenuto, const char* passo)
{
    SCOPED_TRACE(passo);
    ASSERT_EQ(atteso.documento.toPlainText(), ottenuto.documento.toPlainText());
    // toPlainText turns line separators into newlines as well, so equal text does not prove equal
    // paragraphs. Equal counts also let the loop below advance both blocks while testing only one.
    ASSERT_EQ(atteso.documento.blockCount(), ottenuto.documento.blockCount());
    for (QTextBlock a = atteso.documento.firstBlock(), o = ottenuto.documento.firstBlock(); a.isValid();
         a = a.next(), o = o.next()) {
        SCOPED_TRACE(a.blockNumber());
        EXPECT_EQ(a.userState(), o.userState());
        const QList<QTextLayout::FormatRange> fa = a.layout()->formats(), fo = o.layout()->formats();
        // Guards the indexing of fo below, which runs on the size of fa.
        ASSERT_EQ(fa.size(), fo.size());
        for (qsizetype i = 0; i < fa.size(); ++i) {
            EXPECT_EQ(fa.at(i).start, fo.at(i).start);
            EXPECT_EQ(fa.at(i).length, fo.at(i).length);
            EXPECT_TRUE(fa.at(i).format == fo.at(i).format);
        }
    }
    // The totals are cumulative, so a difference born in one step shows again in later ones unless
    // it is offset.
    EXPECT_EQ(atteso.aggiornamenti, ottenuto.aggiornamenti);
}

} // namespace

TEST(PresentazioneArchivio, ComeUnEvidenziatoreAOgniModifica)
{
    // Both highlighters are attached to empty documents, so the edits are formatted as they happen
    // and no event loop is needed between steps. Each belongs to its document, which deletes it.
    DocumentoPresentazioneArchivio atteso, ottenuto;
    new EvidenziaRiferimentoPresentazione(&atteso.documento);
    new EvidenziaArchivio(&ottenuto.documento);

    // Eight paragraphs, blocks 0 to 7. Block 2 ends inside an open block that block 3 closes,
    // block 6 has an empty line, and block 7 opens and closes within itself.
    const QString testo = VistaPresentazione({
        {RigaPresentazione("Premessa")},
        {IntestazionePresentazione, EstesoPresentazione, EstesoPresentazione, BloccoPresentazione,
         RidottoPresentazione},
        {IntestazionePresentazione, EstesoPresentazione, BloccoApertoPresentazione},
        {ChiudeBloccoPresentazione, RidottoPresentazione, EstesoPresentazione},
        {IntestazionePresentazione, BloccoPresentazione},
        {RidottoPresentazione},
        {IntestazionePresentazione, EstesoPresentazione, QString(), EstesoPresentazione},
        {IntestazionePresentazione, BloccoApertoPresentazione, ChiudeBloccoPresentazione, RidottoPresentazione},
    });
    // The steps run in order, each on the text left by the one before. Block numbers and offsets
    // depend on that, so a step moved or added shifts the targets of those after it.
    const struct {
        const char* passo;
        std::function<void(QTextDocument&)> modifica;
    } passi[] = {
        {"testo intero", [&](QTextDocument& d) { d.setPlainText(testo); }},
        {"un blocco aperto nel terzo paragrafo cambia i seguenti",
         [](QTextDocument& d) {
             QTextCursor c(d.findBlockByNumber(2));
             c.insertText(RigaPresentazione("\u00abAperto") + QChar(QChar::LineSeparator));
         }},
        {"e tolto li riporta come prima",
         [](QTextDocument& d) {
             QTextCursor c(d.findBlockByNumber(2));
             c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 7);
             c.removeSelectedText();
         }},
        {"il blocco lasciato aperto in fondo al terzo paragrafo chiuso lì cambia il quarto",
         [](QTextDocument& d) {
             QTextCursor c(d.findBlockByNumber(2));
             c.movePosition(QTextCursor::EndOfBlock);
             // Only block 2 is edited, yet block 3 now starts from another state and has to be
             // presented again.
             c.insertText(RigaPresentazione("\u00bb"));
         }},
        {"e riaperto lo riporta come prima",
         [](QTextDocument& d) {
             QTextCursor c(d.findBlockByNumber(2));
             c.movePosition(QTextCursor::EndOfBlock);
             c.deletePreviousChar();
         }},
        {"righe aggiunte in fondo in una volta",
         [&](QTextDocument& d) {
             QTextCursor c(&d);
             c.movePosition(QTextCursor::End);
             // The leading newline starts a new paragraph, so one insertion takes the document
             // from 8 to 10 blocks.
             c.insertText(QStringLiteral("\n")
                          + VistaPresentazione({{IntestazionePresentazione, BloccoApertoPresentazione},
                                                {ChiudeBloccoPresentazione, RidottoPresentazione}}));
         }},
        {"un tratto tolto a cavallo di paragrafi",
         [](QTextDocument& d) {
             QTextCursor c(&d);
             c.setPosition(d.findBlockByNumber(1).position() + 5);
             // What stays of block 1 is "Art. ", joined to block 3 from "urezza=2.1%" on. Block 2
             // goes entirely, leaving 8 blocks.
             c.setPosition(d.findBlockByNumber(3).position() + 3, QTextCursor::KeepAnchor);
             c.removeSelectedText();
         }},
        {"un'intestazione sostituita",
         [](QTextDocument& d) {
             // After the removal above, number 2 is the paragraph that was number 4, which opens
             // with a heading.
             const QTextBlock b = d.findBlockByNumber(2);
             QTextCursor c(b);
             c.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
             c.insertText(RigaPresentazione("Art. A.09 Mq\u00a899.00"));
         }},
        {"un paragrafo spezzato", [](QTextDocument& d) { QTextCursor(d.findBlockByNumber(1)).insertText("\n"); }},
        {"documento svuotato", [](QTextDocument& d) { d.setPlainText(QString()); }},
    };
    for (const auto& p : passi) {
        p.modifica(atteso.documento);
        p.modifica(ottenuto.documento);
        ConfrontaPresentazioneArchivio(atteso, ottenuto, p.passo);
    }
}

TEST(PresentazioneArchivio, UnDocumentoGiaScrittoSiPresentaDalCicloDegliEventi)
{
    const QString testo =
        VistaPresentazione({{IntestazionePresentazione, EstesoPresentazione, BloccoApertoPresentazione},
                            {ChiudeBloccoPresentazione, RidottoPresentazione},
                            {IntestazionePresentazione}});
    // Here the text comes before the highlighters, the reverse of the other test: attached to a
    // document that is not empty, QSyntaxHighlighter queues its first pass.
    DocumentoPresentazioneArchivio atteso, ottenuto;
    atteso.documento.setPlainText(testo);
    ottenuto.documento.setPlainText(testo);
    new EvidenziaRiferimentoPresentazione(&atteso.documento);
    new EvidenziaArchivio(&ottenuto.documento);
    // Until the event loop runs, an edit is not formatted: the whole text is, once, after.
    for (QTextDocument* d : {&atteso.documento, &ottenuto.documento})
        QTextCursor(d->lastBlock()).insertText(RigaPresentazione("x"));
    ConfrontaPresentazioneArchivio(atteso, ottenuto, "prima del ciclo degli eventi");
    // Two documents without formats compare equal, so the comparison alone cannot tell whether the
    // pass has run. This check and the last one pin it to the event loop.
    EXPECT_TRUE(ottenuto.documento.firstBlock().layout()->formats().isEmpty());
    QApplication::processEvents();
    ConfrontaPresentazioneArchivio(atteso, ottenuto, "dopo il ciclo degli eventi");
    EXPECT_FALSE(ottenuto.documento.firstBlock().layout()->formats().isEmpty());
}
