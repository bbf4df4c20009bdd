// The archive text put into the pane by blocks: a screenful or two at once, the rest a short
// block at a time from the event loop, so that a group of tens of thousands of articles shows
// at once and the window answers while the rest comes in. Whatever selects or changes text
// beyond what the pane holds fills it that far, and a screenful after it, first.

#include "prices/finestre/frmPrezzi.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <climits>

namespace {

// Characters of stored text per block: some hundreds of lines, a pause of a few milliseconds.
constexpr qsizetype PassoRiempimentoPannello = 24 * 1024;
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

// Stored text (CR LF) as the view holds it (LF).
QString VistaDelBlocco(const QString& testo, qsizetype da, qsizetype a)
{
    QString parte;
    parte.reserve(a - da);
    const QChar* d = testo.constData();
    for (qsizetype i = da; i < a; ++i) {
        if (d[i] == QLatin1Char('\r') && i + 1 < a && d[i + 1] == QLatin1Char('\n'))
            continue;
        parte.append(d[i]);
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
    pannello_->setPlainText(VistaDelBlocco(t, 0, FineBloccoRiempimento(t, 0)));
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
    c.insertText(VistaDelBlocco(t, da, FineBloccoRiempimento(t, da)));
    return LunghezzaPannello() < testo_.InVista(int(t.size()));
}

void frmPrezzi::AssicuraVista(int fine)
{
    const int fino = fine >= INT_MAX - MargineRiempimentoPannello ? INT_MAX : fine + MargineRiempimentoPannello;
    if (LunghezzaPannello() < fino) {
        // One insertion up to there: the document and its highlighter are told once.
        const QString& t = testo_.Testo();
        const qsizetype da = testo_.DaVista(LunghezzaPannello());
        if (da < t.size()) {
            const qsizetype a = fino == INT_MAX ? t.size() : testo_.DaVista(fino);
            QTextCursor c(pannello_->document());
            c.movePosition(QTextCursor::End);
            c.insertText(VistaDelBlocco(t, da, FineBloccoRiempimento(t, da, std::max<qsizetype>(0, a - da))));
        }
    }
    if (riempimento_ && LunghezzaPannello() >= testo_.InVista(int(testo_.Testo().size())))
        riempimento_->stop();
}
