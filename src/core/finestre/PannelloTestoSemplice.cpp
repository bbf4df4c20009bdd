/*
 * Paints a plain text edit block by block, handing the glyphs of simple blocks to a shared drawer
 * and the other blocks to their own QTextLayout. A paint first looks for the document's default
 * font in a list kept for the whole process; if it is missing, Qt paints and a timer starts the
 * learning, which adds it. After that one check on the whole paint and one on each block choose
 * the way taken. The block check also guarantees the order of formats that the drawing loop relies
 * on.
 */
#include "core/finestre/PannelloTestoSemplice.h"

#include "core/GlifiRaster.h"
#include "core/finestre/DisegnoGlifiComune.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

// The panes' fonts whose types the shared drawing has learnt.
std::vector<QFont>& FontImparatiPannelloSemplice()
{
    static std::vector<QFont> font;
    return font;
}

} // namespace

PannelloTestoSemplice::PannelloTestoSemplice(QWidget* genitore)
    : QPlainTextEdit(genitore)
    , glifi_(DisegnoGlifiComune())
{
}

PannelloTestoSemplice::~PannelloTestoSemplice() = default;

// Looks up the font the document has now, so a pane whose font changes to one not in the list goes
// back to Qt's paint until that font is learnt too.
bool PannelloTestoSemplice::TipiImparati() const
{
    const std::vector<QFont>& imparati = FontImparatiPannelloSemplice();
    return std::find(imparati.cbegin(), imparati.cend(), document()->defaultFont()) != imparati.cend();
}

void PannelloTestoSemplice::DimenticaTipi()
{
    FontImparatiPannelloSemplice().clear();
}

void PannelloTestoSemplice::ImparaTipi()
{
    // Cleared before the early return, so that a later change of font can set the timer again.
    // Another pane of the same font may have done the learning while this one waited.
    imparaInAttesa_ = false;
    if (TipiImparati())
        return;
    // The blocks a paint may draw now or after a little scrolling, among them the highlighter's
    // sizes and weights: only those laid out already, as laying out more would change the
    // document's height and so the scroll bar.
    const int blocchi = 2 * std::max(1, viewport()->height() / std::max(1, fontMetrics().height())) + 1;
    QTextBlock blocco = firstVisibleBlock();
    for (int n = 0; blocco.isValid() && n < blocchi; blocco = blocco.next(), ++n) {
        const QTextLayout* disposizione = blocco.layout();
        if (!blocco.isVisible() || !disposizione || disposizione->lineCount() == 0 || !BloccoSemplice(blocco))
            continue;
        for (int i = 0; i < disposizione->lineCount(); ++i)
            for (const QGlyphRun& corsa : disposizione->lineAt(i).glyphRuns())
                glifi_->Impara(corsa.rawFont());
    }
    // Noted even when no block had glyphs to learn from: an empty pane would otherwise set the
    // timer again at each paint.
    FontImparatiPannelloSemplice().push_back(document()->defaultFont());
}

bool PannelloTestoSemplice::PitturaSemplice(const QAbstractTextDocumentLayout::PaintContext& contesto) const
{
    const QTextDocument* documento = document();
    // A cursor position below -1 is a cursor inside preedit text, while -1 is merely no cursor and
    // passes. A placeholder rules the short way out even while the document has text.
    if (!qobject_cast<QPlainTextDocumentLayout*>(documento->documentLayout()) || !placeholderText().isEmpty()
        || overwriteMode() || contesto.cursorPosition < -1)
        return false;
    // The short way hands on only glyph indexes and positions, so a line under, over or through
    // the text would be lost.
    const QFont tipo = documento->defaultFont();
    if (tipo.underline() || tipo.overline() || tipo.strikeOut())
        return false;
    if (documento->defaultTextOption().flags()
        & (QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators
           | QTextOption::ShowDocumentTerminator))
        return false;
    for (const QAbstractTextDocumentLayout::Selection& s : contesto.selections)
        if (s.format.hasProperty(QTextFormat::FullWidthSelection))
            return false;
    return true;
}

bool PannelloTestoSemplice::BloccoSemplice(const QTextBlock& blocco)
{
    const QTextLayout* disposizione = blocco.layout();
    if (!disposizione || !disposizione->preeditAreaText().isEmpty())
        return false;
    // The highlighter's parts: each its own solid colour, size and weight, none over another.
    int fine = 0;
    for (const QTextLayout::FormatRange& f : disposizione->formats()) {
        // The ranges must come in order and not overlap, since paintEvent walks them once from
        // left to right: 0-5 followed by 5-9 passes, 0-5 followed by 3-6 does not.
        if (f.start < fine || f.length < 0)
            return false;
        fine = f.start + f.length;
        const QMap<int, QVariant> proprieta = f.format.properties();
        for (auto i = proprieta.cbegin(); i != proprieta.cend(); ++i)
            if (i.key() != QTextFormat::FontPointSize && i.key() != QTextFormat::FontWeight
                && !(i.key() == QTextFormat::ForegroundBrush && f.format.foreground().style() == Qt::SolidPattern))
                return false;
    }
    // Plain text as the pane takes it: no format of its own on any of it.
    for (QTextBlock::iterator i = blocco.begin(); !i.atEnd(); ++i)
        if (!i.fragment().charFormat().properties().isEmpty())
            return false;
    return true;
}

void PannelloTestoSemplice::paintEvent(QPaintEvent* evento)
{
    const QAbstractTextDocumentLayout::PaintContext contesto = getPaintContext();
    if (diretto_ && !TipiImparati()) {
        // The same pixels either way: the short way waits for the types, learnt once idle.
        if (!imparaInAttesa_) {
            // More paints may come before the timer fires; the flag keeps them from setting a
            // second one.
            imparaInAttesa_ = true;
            // With the pane as its context, the timer calls nothing if the pane is destroyed
            // first.
            QTimer::singleShot(0, this, &PannelloTestoSemplice::ImparaTipi);
        }
        QPlainTextEdit::paintEvent(evento);
        return;
    }
    if (!diretto_ || !PitturaSemplice(contesto)) {
        QPlainTextEdit::paintEvent(evento);
        return;
    }
    // QPlainTextEdit's own paint, block by block, but for the plain blocks' glyphs.
    QPainter pittore(viewport());
    QPointF origine(contentOffset());
    QRect er = evento->rect();
    const QRect vista = viewport()->rect();
    const bool modificabile = !isReadOnly();
    const qreal larghezzaMassima = document()->documentLayout()->documentSize().width();
    pittore.setBrushOrigin(origine);
    // The right margin kept clean, as the pane's own paint keeps it.
    const int massimoX = int(origine.x() + std::max(qreal(vista.width()), larghezzaMassima)
                             - document()->documentMargin() + cursorWidth());
    // With the origin at 0, a viewport of 400 pixels, narrower text, a margin of 4 and a cursor 1
    // wide, the limit is 400 - 4 + 1 = 397.
    er.setRight(std::min(er.right(), massimoX));
    pittore.setClipRect(er);
    const QColor inchiostro = contesto.palette.text().color();
    pittore.setPen(inchiostro);
    const QBrush& base = viewport()->palette().brush(viewport()->backgroundRole());
    // The ground colour is handed on only when the viewport fills itself with one solid colour;
    // otherwise an invalid QColor says that none is known.
    const QColor sfondo = viewport()->autoFillBackground() && base.style() == Qt::SolidPattern ? base.color()
                                                                                               : QColor();
    glifi_->Prepara(pittore, evento->region());

    QTextBlock blocco = firstVisibleBlock();
    while (blocco.isValid()) {
        const QRectF r = blockBoundingRect(blocco).translated(origine);
        QTextLayout* disposizione = blocco.layout();
        if (!blocco.isVisible()) {
            // Every block passed moves origine down by its height, whether drawn or not, as the
            // next block's place is reckoned from it.
            origine.ry() += r.height();
            blocco = blocco.next();
            continue;
        }
        if (r.bottom() >= er.top() && r.top() <= er.bottom()) {
            QList<QTextLayout::FormatRange> selezioni;
            const int inizio = blocco.position();
            const int lunghezza = blocco.length();
            for (const QAbstractTextDocumentLayout::Selection& s : contesto.selections) {
                // Selections are turned into positions within the block: for a block at 100 of
                // length 20, a selection 90-110 becomes start -10, length 20. One ending at 100
                // gives a = 0 and is dropped, as is an empty one, where a equals da.
                const int da = s.cursor.selectionStart() - inizio;
                const int a = s.cursor.selectionEnd() - inizio;
                if (da < lunghezza && a > 0 && a > da) {
                    QTextLayout::FormatRange o;
                    o.start = da;
                    o.length = a - da;
                    o.format = s.format;
                    selezioni.append(o);
                }
            }
            // The block's length counts its separator, so a cursor after the last character still
            // belongs to this block and not to the next.
            const bool cursore = (modificabile || (textInteractionFlags() & Qt::TextSelectableByKeyboard))
                && contesto.cursorPosition >= inizio && contesto.cursorPosition < inizio + lunghezza;
            // A block's background, filled as the pane's own paint fills it.
            const QBrush fondo = blocco.blockFormat().background();
            if (fondo != Qt::NoBrush) {
                QRectF area = r;
                area.setWidth(std::max(r.width(), larghezzaMassima));
                pittore.save();
                if (fondo.style() < Qt::LinearGradientPattern || fondo.style() > Qt::ConicalGradientPattern)
                    pittore.setBrushOrigin(area.topLeft());
                pittore.fillRect(area, fondo);
                pittore.restore();
            }
            if (selezioni.isEmpty() && !cursore && BloccoSemplice(blocco)) {
                const QPointF posto = origine + disposizione->position();
                for (int i = 0; i < disposizione->lineCount(); ++i) {
                    const QTextLine linea = disposizione->lineAt(i);
                    const double cima = posto.y() + linea.y();
                    if (cima > er.bottom() + 1 || cima + linea.height() < er.top())
                        continue;
                    const bool diretta = glifi_->Diretto();
                    // The line's text part by part, each in its part's colour.
                    const int lineaDa = linea.textStart(), lineaA = lineaDa + linea.textLength();
                    int da = lineaDa;
                    // Draws the line from da up to a in one colour, then moves da there, so
                    // successive calls cover the line without gaps or repeats; a call that would
                    // not move forward draws nothing.
                    auto disegna = [&](int a, const QColor& colore) {
                        if (a <= da)
                            return;
                        for (const QGlyphRun& corsa : linea.glyphRuns(da, a - da)) {
                            QList<QPointF> posizioni = corsa.positions();
                            for (QPointF& p : posizioni)
                                p += origine;
                            glifi_->Disegna(pittore, corsa.rawFont(), colore, corsa.glyphIndexes(), posizioni, sfondo);
                        }
                        da = a;
                    };
                    for (const QTextLayout::FormatRange& f : disposizione->formats()) {
                        // Stopping here is right only because BloccoSemplice has refused ranges
                        // out of order.
                        if (f.start >= lineaA)
                            break;
                        if (f.start + f.length <= da)
                            continue;
                        disegna(std::max(da, f.start), inchiostro);
                        disegna(std::min(lineaA, f.start + f.length),
                                f.format.hasProperty(QTextFormat::ForegroundBrush) ? f.format.foreground().color()
                                                                                   : inchiostro);
                    }
                    disegna(lineaA, inchiostro);
                    if (diretta)
                        ++righeDirette_;
                }
                // A following block may go through the layout's own drawing, which takes the
                // painter's pen for text without a colour of its own.
                pittore.setPen(inchiostro);
            } else {
                disposizione->draw(&pittore, origine, selezioni, er);
                if (cursore)
                    disposizione->drawCursor(&pittore, origine, contesto.cursorPosition - inizio, cursorWidth());
            }
        }
        origine.ry() += r.height();
        // Leaving here keeps blocco valid, which tells the fill below that the document does not
        // end in view; only running out of blocks makes it invalid.
        if (origine.y() > vista.height())
            break;
        blocco = blocco.next();
    }

    if (backgroundVisible() && !blocco.isValid() && origine.y() <= er.bottom()
        && (centerOnScroll() || verticalScrollBar()->maximum() == verticalScrollBar()->minimum()))
        pittore.fillRect(QRect(QPoint(er.left(), int(origine.y())), er.bottomRight()), palette().window());
}
