// The archive text put into the pane by blocks: a screenful or two at once, the rest a short
// block at a time from the event loop, so that a group of tens of thousands of articles shows
// at once and the window answers while the rest comes in. Whatever selects or changes text
// beyond what the pane holds fills it that far, and a screenful after it, first; an article
// far below it (a search's find, a code chosen) is shown in a window of the text around it,
// and the text above the window is added after the text below, keeping the view where it is.

#include "prices/finestre/frmPrezzi.h"

#include "core/StatoProgramma.h"
#include "core/finestre/Finestre.h"
#include "prices/ricerca/PresentazioneArchivio.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// Characters of stored text per block: some hundreds of lines, a pause of a few milliseconds.
constexpr qsizetype PassoRiempimentoPannello = 16 * 1024;
// The smallest block, from the top.
constexpr qsizetype PrimoPassoRiempimentoPannello = 4 * 1024;
// What the pane holds beyond the position asked for: more than a tall pane shows under it.
constexpr int MargineRiempimentoPannello = 12 * 1024;
// Farther than this from what the pane holds, a position is shown in a window of its own,
// which holds this much above and below it (a tall pane centred on it) at first.
constexpr int DistanzaFinestraPannello = 64 * 1024;
constexpr int MargineFinestraPannello = 6 * 1024;
// After a search's find the window paints the find first; the rest of the group comes after.
constexpr int AttesaRiempimentoDopoRicerca = 20;

// The end of the block that starts at da: just after the first line break at or after da + passo.
qsizetype FineBloccoRiempimento(const QString& testo, qsizetype da, qsizetype passo = PassoRiempimentoPannello)
{
    const qsizetype minimo = da + passo;
    if (minimo >= testo.size())
        return testo.size();
    const qsizetype acapo = testo.indexOf(QLatin1Char('\n'), minimo);
    return acapo < 0 ? testo.size() : acapo + 1;
}

// Lines of one paragraph of the pane at most: a text without headers is not one paragraph.
constexpr qsizetype RighePerParagrafoPannello = 8;

// Stored text (CR LF) as the view holds it: each CR LF one character, a paragraph break
// before a header line (and every few lines), a line separator otherwise, so that the pane
// keeps a paragraph an article and not one a line. Starts at the start of a line.
QString VistaDelBlocco(const TestoPannello& testo, qsizetype da, qsizetype a)
{
    const QString& t = testo.Testo();
    // The first header at or after da, and the lines before da.
    int articolo = 0;
    for (int alto = testo.Articoli(); articolo < alto;) {
        const int medio = (articolo + alto) / 2;
        if (testo.InizioIntestazione(medio) < da)
            articolo = medio + 1;
        else
            alto = medio;
    }
    qsizetype riga = da - testo.InVista(int(da));
    QString parte;
    parte.reserve(a - da);
    const QStringView v(t);
    for (qsizetype i = da; i < a;) {
        const qsizetype cr = v.mid(i, a - i).indexOf(QLatin1Char('\r'));
        if (cr < 0) {
            parte.append(v.mid(i, a - i));
            break;
        }
        parte.append(v.mid(i, cr));
        i += cr + 1;
        if (i < t.size() && t.at(i) == QLatin1Char('\n'))
            ++i;
        ++riga;
        while (articolo < testo.Articoli() && testo.InizioIntestazione(articolo) < i)
            ++articolo;
        const bool paragrafo = i >= t.size() || riga % RighePerParagrafoPannello == 0
            || (articolo < testo.Articoli() && testo.InizioIntestazione(articolo) == i);
        parte.append(paragrafo ? QChar(QLatin1Char('\n')) : QChar(QChar::LineSeparator));
    }
    return parte;
}

// Where a window of the pane may start at or before offset s of the stored text: a header line
// (the presentation starts over there) or a line that starts a paragraph of the pane, so that
// the text added above it later ends with a paragraph break and the blocks below stay whole.
qsizetype InizioFinestraPannello(const TestoPannello& testo, qsizetype s)
{
    const QString& t = testo.Testo();
    s = std::clamp<qsizetype>(s, 0, t.size());
    int basso = 0;
    for (int alto = testo.Articoli(); basso < alto;) {
        const int medio = (basso + alto) / 2;
        if (testo.InizioIntestazione(medio) <= s)
            basso = medio + 1;
        else
            alto = medio;
    }
    const qsizetype intestazione = basso > 0 ? testo.InizioIntestazione(basso - 1) : -1;
    // Otherwise the start of a line whose number is a multiple of the lines a paragraph holds.
    qsizetype riga = s > 0 ? t.lastIndexOf(QLatin1Char('\n'), s - 1) + 1 : 0;
    while (riga > intestazione && riga > 0 && (riga - testo.InVista(int(riga))) % RighePerParagrafoPannello != 0)
        riga = riga >= 2 ? t.lastIndexOf(QLatin1Char('\n'), riga - 2) + 1 : 0;
    return std::max(intestazione, riga);
}

// The lowest height a stored line of each part takes in the pane (whole pixels, a line that
// wraps takes more), by ParteRigo.
std::array<double, 4> AltezzeRigheRiempimento(const QPlainTextEdit* pannello)
{
    const QFont base = pannello->document()->defaultFont();
    std::array<double, 4> altezze{};
    for (const ParteRigo parte :
         {ParteRigo::Intestazione, ParteRigo::Esteso, ParteRigo::Incidenze, ParteRigo::Ridotto}) {
        QFont f = base;
        if (parte != ParteRigo::Esteso) {
            const AspettoParte a = Aspetto(parte);
            f.setPointSize(a.punti);
            f.setWeight(a.grassetto ? QFont::Bold : QFont::Normal);
        }
        const QFontMetricsF m(f);
        altezze[size_t(parte)] = std::max(1.0, std::floor(m.ascent() + m.descent()));
    }
    return altezze;
}

// The header of the article whose text, with that of the articles after it down to the
// article found, fills at least a screenful of the pane (a tall screen assumed while the pane
// has none yet): each line measured at the lowest height its part is shown at, the parts read
// from each header on as the pane's highlighter reads them. Not above limite.
qsizetype InizioSchermoRiempimento(const QPlainTextEdit* pannello, const TestoPannello& testo, int articolo,
                                   qsizetype limite)
{
    const std::array<double, 4> altezze = AltezzeRigheRiempimento(pannello);
    const double schermo = std::max(pannello->viewport()->height(), 600);
    const QString& t = testo.Testo();
    double h = 0;
    qsizetype da = testo.InizioIntestazione(articolo);
    for (int k = articolo - 1; k >= 0 && h < schermo && da > limite; --k) {
        const qsizetype fine = da;
        da = testo.InizioIntestazione(k);
        int stato = 0;
        for (qsizetype riga = da; riga < fine;) {
            qsizetype acapo = t.indexOf(QLatin1Char('\n'), riga);
            if (acapo < 0 || acapo >= fine)
                acapo = fine;
            qsizetype finale = acapo;
            if (finale > riga && t.at(finale - 1) == QLatin1Char('\r'))
                --finale;
            h += altezze[size_t(ClassificaRigo(t.mid(riga, finale - riga), stato))];
            riga = acapo + 1;
        }
    }
    return h < schermo ? limite : std::max(limite, da);
}

// Characters around a find whose blocks keep their shaped glyphs (a few tall screens).
constexpr int GlifiConservatiPannello = 8 * 1024;

// The blocks from the document's top to position fine keep their shaped glyphs.
void ConservaGlifiPrimiPannello(QTextDocument* documento, int fine)
{
    for (QTextBlock b = documento->firstBlock(); b.isValid() && b.position() < fine; b = b.next())
        b.layout()->setCacheEnabled(true);
}

// The blocks a find is shown in keep the glyphs their layout shapes: laid out for the find,
// they are drawn right after it, and the pane would otherwise shape each line again to draw it.
// Only those from the window's top to a few screens below the article at posizione, and those
// of the last few screens (the scroll bars lay them out), so the memory stays small.
void ConservaGlifiPannello(QTextDocument* documento, int posizione)
{
    const int fine = posizione + GlifiConservatiPannello;
    ConservaGlifiPrimiPannello(documento, fine);
    const int ultimi = std::max(fine, documento->characterCount() - GlifiConservatiPannello);
    for (QTextBlock b = documento->lastBlock(); b.isValid() && b.position() + b.length() > ultimi; b = b.previous())
        b.layout()->setCacheEnabled(true);
}

// Keys that reach the start or the end of the text: the pane holds it first.
class FiltroTastiRiempimento : public QObject {
public:
    FiltroTastiRiempimento(QObject* genitore, std::function<void(bool, bool)> riempie)
        : QObject(genitore)
        , riempie_(std::move(riempie))
    {
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(evento);
            const bool tutto = k->matches(QKeySequence::SelectAll);
            const bool sopra = tutto || k->matches(QKeySequence::MoveToStartOfDocument)
                || k->matches(QKeySequence::SelectStartOfDocument);
            const bool sotto = tutto || k->matches(QKeySequence::MoveToEndOfDocument)
                || k->matches(QKeySequence::SelectEndOfDocument);
            if (sopra || sotto)
                riempie_(sopra, sotto);
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    std::function<void(bool, bool)> riempie_;
};

} // namespace

int frmPrezzi::LunghezzaPannello() const
{
    return pannello_->document()->characterCount() - 1;
}

int frmPrezzi::NelPannello(int vista) const
{
    return std::clamp(vista - inizioPannello_, 0, LunghezzaPannello());
}

bool frmPrezzi::PannelloCompleto() const
{
    return inizioPannello_ == 0 && LunghezzaPannello() >= testo_.InVista(int(testo_.Testo().size()));
}

void frmPrezzi::PreparaRiempimento()
{
    if (!riempimento_) {
        riempimento_ = new QTimer(this);
        riempimento_->setInterval(0);
        connect(riempimento_, &QTimer::timeout, this, [this] {
            if (riempimentoDopoDisegno_ && pannello_->isVisible()) {
                // Waiting for the first paint without spinning on the event loop.
                riempimento_->setInterval(5);
                return;
            }
            if (riempimento_->interval() != 0)
                riempimento_->setInterval(0);
            if (!AggiungeBloccoPannello())
                riempimento_->stop();
        });
        pannello_->setUndoRedoEnabled(false);
        // Scrolled to the top of a window: the text above it comes next, the view kept.
        connect(pannello_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valore) {
            if (valore == pannello_->verticalScrollBar()->minimum() && inizioPannello_ > 0)
                QTimer::singleShot(0, this, [this] {
                    if (inizioPannello_ > 0
                        && pannello_->verticalScrollBar()->value() == pannello_->verticalScrollBar()->minimum())
                        AggiungeSopraPannello(
                            InizioFinestraPannello(testo_, testo_.DaVista(inizioPannello_) - PassoRiempimentoPannello));
                });
        });
        pannello_->installEventFilter(new FiltroTastiRiempimento(this, [this](bool sopra, bool sotto) {
            if (PannelloCompleto())
                return;
            const CursoreAttesa attesa;
            AssicuraVista(sopra ? 0 : inizioPannello_, sotto ? INT_MAX : inizioPannello_);
        }));
    }
}

void frmPrezzi::AnticipaPrimoBlocco(const QString& testo)
{
    // Only from the top, or at an article in the head (a far one leaves the pane empty).
    if (posizioneAttesa_ >= 0)
        return;
    // The head: the first block and two lines after it, indexed as the whole text is, so its
    // first block is the whole text's but for a break or a header that only the rest shows.
    const qsizetype fine = FineBloccoRiempimento(testo, 0);
    const qsizetype riga = fine < testo.size() ? testo.indexOf(QLatin1Char('\n'), fine) : -1;
    const qsizetype testa = riga < 0 ? -1 : testo.indexOf(QLatin1Char('\n'), riga + 1);
    if (testa < 0)
        return;
    TestoPannello inizio;
    inizio.Imposta(testo.left(testa + 1));
    if (!ArticoloCorrente.isEmpty() && inizio.RigaDelCodice(ArticoloCorrente) < 0)
        return;
    PreparaRiempimento();
    riempimento_->stop();
    inizioPannello_ = 0;
    bloccoAnticipato_ = VistaDelBlocco(inizio, 0, FineBloccoRiempimento(inizio.Testo(), 0));
    pannello_->setPlainText(bloccoAnticipato_);
    ConservaGlifiPrimiPannello(pannello_->document(), GlifiConservatiPannello);
    revisioneAnticipata_ = pannello_->document()->revision();
}

void frmPrezzi::AvviaRiempimento(int mostrato)
{
    PreparaRiempimento();
    // The pane keeps a first block given ahead only if untouched since and the same.
    const int anticipata = std::exchange(revisioneAnticipata_, -1);
    const QString primoAnticipato = std::move(bloccoAnticipato_);
    bloccoAnticipato_.clear();
    riempimento_->stop();
    finestraSopra_ = -1;
    finestraSotto_.clear();
    registraFinestra_ = false;
    const QString& t = testo_.Testo();
    const bool dopoRicerca = posizioneAttesa_ > 0 && posizioneAttesa_ < t.size();
    if (dopoRicerca) {
        // A window around the place to show, as the pane would make it once filled to the top.
        const int vista = testo_.InVista(posizioneAttesa_);
        const int totale = testo_.InVista(int(t.size()));
        const qsizetype inizio =
            InizioFinestraPannello(testo_, testo_.DaVista(std::max(0, vista - MargineFinestraPannello)));
        const qsizetype a = testo_.DaVista(std::min(totale, vista + MargineFinestraPannello));
        const qsizetype fine = FineBloccoRiempimento(t, inizio, a - inizio);
        // Of it, at first only the text from the header of an article a screenful above the
        // one found on: the scroll to it lays out every block from the pane's top down. The
        // text below stays whole: were the pane's width to change before the fill, each block
        // would count one line, and fewer blocks below the view would move it.
        qsizetype da = inizio;
        const qsizetype fino = fine;
        const int articolo = testo_.ArticoloAllaPosizione(posizioneAttesa_);
        if (articolo >= 0)
            da = InizioSchermoRiempimento(pannello_, testo_, articolo, inizio);
        inizioPannello_ = testo_.InVista(int(da));
        {
            // The pane sets its text, then takes the formats again: the first would have the
            // scroll bars lay out the last screenful once more, unformatted, for nothing. The
            // layout tells its size once, formatted, and the view is drawn again whole.
            QAbstractTextDocumentLayout* impaginazione = pannello_->document()->documentLayout();
            {
                const QSignalBlocker muto(impaginazione);
                pannello_->setPlainText(VistaDelBlocco(testo_, da, fino));
            }
            const int vicino = articolo >= 0 ? testo_.InVista(testo_.InizioIntestazione(articolo)) - inizioPannello_
                                             : 0;
            ConservaGlifiPannello(pannello_->document(), vicino);
            emit impaginazione->documentSizeChanged(impaginazione->documentSize());
            pannello_->viewport()->update();
        }
        if (da > inizio)
            finestraSopra_ = testo_.InVista(int(inizio));
        finestraSotto_.push_back(totale - testo_.InVista(int(fine)));
        registraFinestra_ = true;
        altezzaRicerca_ = pannello_->viewport()->height();
    } else {
        inizioPannello_ = 0;
        const QString blocco = VistaDelBlocco(testo_, 0, FineBloccoRiempimento(t, 0));
        // As showing the article finds it from this block: so far below, in a window of its own.
        const int vista = mostrato > 0 ? testo_.InVista(testo_.InizioIntestazione(mostrato)) : 0;
        const QString primo = vista > blocco.size() + DistanzaFinestraPannello ? QString() : blocco;
        if (anticipata < 0 || anticipata != pannello_->document()->revision() || primo != primoAnticipato)
            pannello_->setPlainText(primo);
        // The first screens are laid out at the show and drawn right after: their blocks keep
        // the glyphs shaped for the layout, as a find's do.
        ConservaGlifiPrimiPannello(pannello_->document(), GlifiConservatiPannello);
    }
    if (!PannelloCompleto())
        riempimento_->start(dopoRicerca ? AttesaRiempimentoDopoRicerca : 0);
}

bool frmPrezzi::AggiungeBloccoPannello()
{
    const QString& t = testo_.Testo();
    registraFinestra_ = false;
    if (!finestraSotto_.empty()) {
        RiprendeFinestraPannello();
        return !PannelloCompleto();
    }
    // The text below what the pane holds first, then the text above it.
    const qsizetype da = testo_.DaVista(inizioPannello_ + LunghezzaPannello());
    if (da < t.size()) {
        // From the top, the first blocks (right after the window's first paint) a quarter of
        // what the pane holds, growing to the full step: the window answers sooner.
        const qsizetype passo = inizioPannello_ == 0
            ? std::clamp<qsizetype>(LunghezzaPannello() / 4, PrimoPassoRiempimentoPannello, PassoRiempimentoPannello)
            : PassoRiempimentoPannello;
        QTextCursor c(pannello_->document());
        c.movePosition(QTextCursor::End);
        c.insertText(VistaDelBlocco(testo_, da, FineBloccoRiempimento(t, da, passo)));
    } else if (finestraSopra_ >= 0 && finestraSopra_ < inizioPannello_) {
        AggiungeSopraFinestraPannello();
    } else if (inizioPannello_ > 0) {
        AggiungeSopraPannello(
            InizioFinestraPannello(testo_, testo_.DaVista(inizioPannello_) - PassoRiempimentoPannello));
    }
    return !PannelloCompleto();
}

void frmPrezzi::RiprendeFinestraPannello()
{
    const QString& t = testo_.Testo();
    const int totale = testo_.InVista(int(t.size()));
    QTextDocument* documento = pannello_->document();
    if (inizioPannello_ + LunghezzaPannello() < totale - finestraSotto_.front()) {
        // The blocks below the view were laid out only because the pane ended there: they go
        // back to one line each, as blocks never laid out, the last screenful of each end
        // below being laid out again as the text comes in.
        const QTextBlock ultimo = pannello_->cursorForPosition(QPoint(0, pannello_->viewport()->height())).block();
        for (QTextBlock b = ultimo.next(); b.isValid(); b = b.next()) {
            if (b.layout()->lineCount() > 0 || b.lineCount() != 1) {
                b.clearLayout();
                b.setLineCount(1);
            }
        }
    }
    for (const int distanza : finestraSotto_) {
        const int fino = totale - distanza;
        const int tenuta = inizioPannello_ + LunghezzaPannello();
        if (fino <= tenuta)
            continue;
        // In one edit: going to the end would lay out the last block, which the text added
        // completes.
        QTextCursor c(documento);
        c.beginEditBlock();
        c.movePosition(QTextCursor::End);
        c.insertText(VistaDelBlocco(testo_, testo_.DaVista(tenuta), testo_.DaVista(fino)));
        c.endEditBlock();
    }
    finestraSotto_.clear();
}

void frmPrezzi::AggiungeSopraFinestraPannello()
{
    const qsizetype da = testo_.DaVista(finestraSopra_);
    finestraSopra_ = -1;
    const qsizetype a = testo_.DaVista(inizioPannello_);
    QScrollBar* barra = pannello_->verticalScrollBar();
    QTextDocument* documento = pannello_->document();
    QAbstractTextDocumentLayout* impaginazione = documento->documentLayout();
    const int valore = barra->value();
    const QTextBlock cima = documento->findBlockByLineNumber(valore);
    if (!cima.isValid())
        return AggiungeSopraPannello(da);
    const int rigaNelBlocco = valore - cima.firstLineNumber();
    const int posizioneCima = cima.position();
    // The view first at the top of its block: scrolled back down over the text added above, it
    // keeps the fraction of a pixel it had (the blocks' heights are whole pixels, a line
    // inside a block is not).
    if (rigaNelBlocco > 0)
        barra->setValue(cima.firstLineNumber());
    const QString parte = VistaDelBlocco(testo_, da, a);
    QTextCursor c(documento);
    c.insertText(parte);
    inizioPannello_ = testo_.InVista(int(da));
    const QTextBlock dopo = documento->findBlock(posizioneCima + int(parte.size()));
    barra->setValue(dopo.firstLineNumber());
    if (rigaNelBlocco > 0)
        barra->setValue(dopo.firstLineNumber() + rigaNelBlocco);
    // The blocks laid out as when the pane held this text from the find on: the pane scrolled
    // to the find from its top lays out two heights of it from there, and a height above the
    // article found; those between count a line each, as never laid out.
    const double altezza = altezzaRicerca_ > 0 ? altezzaRicerca_ : pannello_->viewport()->height();
    QTextBlock sopra = documento->findBlock(NelPannello(testo_.InVista(iCod)));
    if (!sopra.isValid() || sopra.position() < parte.size())
        sopra = dopo;
    impaginazione->blockBoundingRect(sopra);
    double h = sopra.layout()->lineCount() > 0 ? sopra.layout()->lineAt(0).naturalTextRect().bottom() : 0;
    while (h < altezza && sopra.previous().isValid()) {
        sopra = sopra.previous();
        h += impaginazione->blockBoundingRect(sopra).height();
    }
    const double massima = impaginazione->blockBoundingRect(sopra).height();
    for (double scostamento = 0; sopra.previous().isValid() && scostamento + massima >= -altezza;) {
        sopra = sopra.previous();
        scostamento -= impaginazione->blockBoundingRect(sopra).height();
    }
    QTextBlock b = documento->firstBlock();
    const double prima = impaginazione->blockBoundingRect(b).height();
    for (double scostamento = 0;
         b.isValid() && b.blockNumber() < sopra.blockNumber() && scostamento - prima <= 2 * altezza;) {
        scostamento += impaginazione->blockBoundingRect(b).height();
        b = b.next();
        impaginazione->blockBoundingRect(b);
    }
    bool cambiate = false;
    for (b = b.next(); b.isValid() && b.blockNumber() < sopra.blockNumber(); b = b.next()) {
        if (b.layout()->lineCount() > 0 || b.lineCount() != 1) {
            b.clearLayout();
            b.setLineCount(1);
            cambiate = true;
        }
    }
    if (cambiate)
        emit impaginazione->documentSizeChanged(impaginazione->documentSize());
    // The scroll bar counts the lines above the view as they now are.
    barra->setValue(dopo.firstLineNumber() + rigaNelBlocco);
}

void frmPrezzi::AggiungeSopraPannello(qsizetype da)
{
    const qsizetype a = testo_.DaVista(inizioPannello_);
    if (da >= a)
        return;
    // The line at the top of the view stays there: the scroll bar counts lines from the
    // document's start, and the added text ends with a paragraph break, so the block at the
    // top is the same block after it.
    QScrollBar* barra = pannello_->verticalScrollBar();
    QTextDocument* documento = pannello_->document();
    const int valore = barra->value();
    const QTextBlock cima = documento->findBlockByLineNumber(valore);
    const int rigaNelBlocco = cima.isValid() ? valore - cima.firstLineNumber() : 0;
    const int posizioneCima = cima.isValid() ? cima.position() : 0;
    const QString parte = VistaDelBlocco(testo_, da, a);
    QTextCursor c(documento);
    c.insertText(parte);
    inizioPannello_ = testo_.InVista(int(da));
    const QTextBlock dopo = documento->findBlock(posizioneCima + int(parte.size()));
    if (dopo.isValid())
        barra->setValue(dopo.firstLineNumber() + rigaNelBlocco);
}

void frmPrezzi::AssicuraVista(int da, int fine)
{
    const QString& t = testo_.Testo();
    const int totale = testo_.InVista(int(t.size()));
    da = std::clamp(da, 0, totale);
    fine = std::clamp(fine, da, totale);
    const int tenuta = inizioPannello_ + LunghezzaPannello();
    const int fino = fine >= totale - MargineRiempimentoPannello ? totale : fine + MargineRiempimentoPannello;
    if (registraFinestra_) {
        // While a find is being shown: what the wider part would be extended to is noted,
        // what the pane holds is enough.
        const int inizioPrima = finestraSopra_ >= 0 ? finestraSopra_ : inizioPannello_;
        const int tenutaPrima = totale - finestraSotto_.back();
        if (da >= inizioPannello_ && fine <= tenuta && da <= tenutaPrima + DistanzaFinestraPannello
            && fine >= inizioPrima - DistanzaFinestraPannello) {
            const qsizetype daSotto = testo_.DaVista(tenutaPrima);
            if (tenutaPrima < fino && daSotto < t.size()) {
                const qsizetype a = testo_.DaVista(fino);
                finestraSotto_.push_back(
                    totale
                    - testo_.InVista(int(FineBloccoRiempimento(t, daSotto, std::max<qsizetype>(0, a - daSotto)))));
            }
            return;
        }
        // Beyond it: the wider part first, then as always.
        registraFinestra_ = false;
        RiprendeFinestraPannello();
        AssicuraVista(da, fine);
        return;
    }
    if (da > tenuta + DistanzaFinestraPannello || fine < inizioPannello_ - DistanzaFinestraPannello) {
        // Far from what the pane holds: a window around the place, the rest by blocks.
        const qsizetype inizio =
            InizioFinestraPannello(testo_, testo_.DaVista(std::max(0, da - MargineFinestraPannello)));
        const qsizetype a = testo_.DaVista(std::min(totale, fine + MargineFinestraPannello));
        inizioPannello_ = testo_.InVista(int(inizio));
        pannello_->setPlainText(VistaDelBlocco(testo_, inizio, FineBloccoRiempimento(t, inizio, a - inizio)));
        // Laid out to be shown, the place is drawn right after.
        ConservaGlifiPannello(pannello_->document(), da - inizioPannello_);
    } else {
        if (tenuta < fino) {
            // One insertion up to there: the document and its highlighter are told once.
            const qsizetype daSotto = testo_.DaVista(tenuta);
            if (daSotto < t.size()) {
                const qsizetype a = testo_.DaVista(fino);
                QTextCursor c(pannello_->document());
                c.movePosition(QTextCursor::End);
                c.insertText(VistaDelBlocco(testo_, daSotto,
                                            FineBloccoRiempimento(t, daSotto, std::max<qsizetype>(0, a - daSotto))));
            }
        }
        if (da < inizioPannello_)
            AggiungeSopraPannello(
                InizioFinestraPannello(testo_, testo_.DaVista(std::max(0, da - MargineRiempimentoPannello))));
    }
    if (riempimento_) {
        if (PannelloCompleto())
            riempimento_->stop();
        else if (!riempimento_->isActive())
            riempimento_->start(0);
    }
}
