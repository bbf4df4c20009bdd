// The archive text put into the pane by blocks: a screenful or two at once, the rest a short
// block at a time from the event loop, so that a group of tens of thousands of articles shows
// at once and the window answers while the rest comes in. Whatever selects or changes text
// beyond what the pane holds fills it that far, and a screenful after it, first.

#include "prices/finestre/frmPrezzi.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace {

// Characters of stored text per block: some hundreds of lines, a pause of a few milliseconds.
constexpr qsizetype PassoRiempimentoPannello = 16 * 1024;
// What the pane holds beyond the position asked for: more than a tall pane shows under it.
constexpr int MargineRiempimentoPannello = 12 * 1024;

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

} // namespace

int frmPrezzi::LunghezzaPannello() const
{
    return pannello_->document()->characterCount() - 1;
}

void frmPrezzi::AvviaRiempimento()
{
    if (!riempimento_) {
        riempimento_ = new QTimer(this);
        riempimento_->setInterval(0);
        connect(riempimento_, &QTimer::timeout, this, [this] {
            if (!AggiungeBloccoPannello())
                riempimento_->stop();
        });
        pannello_->setUndoRedoEnabled(false);
    }
    riempimento_->stop();
    const QString& t = testo_.Testo();
    pannello_->setPlainText(VistaDelBlocco(testo_, 0, FineBloccoRiempimento(t, 0)));
    if (LunghezzaPannello() < testo_.InVista(int(t.size())))
        riempimento_->start();
}

bool frmPrezzi::AggiungeBloccoPannello()
{
    const QString& t = testo_.Testo();
    // The pane holds the view of the stored text up to here.
    const qsizetype da = testo_.DaVista(LunghezzaPannello());
    if (da >= t.size())
        return false;
    QTextCursor c(pannello_->document());
    c.movePosition(QTextCursor::End);
    c.insertText(VistaDelBlocco(testo_, da, FineBloccoRiempimento(t, da)));
    return LunghezzaPannello() < testo_.InVista(int(t.size()));
}

void frmPrezzi::AssicuraVista(int fine)
{
    const QString& t = testo_.Testo();
    const int totale = testo_.InVista(int(t.size()));
    const int fino = fine >= totale - MargineRiempimentoPannello ? totale : fine + MargineRiempimentoPannello;
    if (LunghezzaPannello() < fino) {
        // One insertion up to there: the document and its highlighter are told once.
        const qsizetype da = testo_.DaVista(LunghezzaPannello());
        if (da < t.size()) {
            const qsizetype a = testo_.DaVista(fino);
            QTextCursor c(pannello_->document());
            c.movePosition(QTextCursor::End);
            c.insertText(VistaDelBlocco(testo_, da, FineBloccoRiempimento(t, da, std::max<qsizetype>(0, a - da))));
        }
    }
    if (riempimento_ && LunghezzaPannello() >= totale)
        riempimento_->stop();
}
