/*
 * Classifies an archive text line by line with a small state machine and puts the matching formats
 * on each block's layout. The state a block ends with is kept as its userState and starts the next
 * block, so an edit spreads downwards while those states change. Edits reach Riformatta through
 * contentsChange, and Ripresenta runs the same path over the whole document. Two flags keep a pass
 * under way, or one still waiting in the event loop, from being doubled by change signals.
 */
#include "prices/ricerca/PresentazioneArchivio.h"

#include "core/Grafica.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>

namespace {

// BloccoAperto follows a first block line without its closing mark; DopoBlocco means that the next
// line is the short text. The values are stored in the blocks' userState, where Qt's -1 stands for
// a block not yet formatted.
enum Stato { Libero = 0, BloccoAperto = 1, DopoBlocco = 2 };

} // namespace

ParteRigo ClassificaRigo(const QString& riga, int& stato)
{
    if (riga.contains(Marcatori::Prezzo)) {
        stato = Libero;
        return ParteRigo::Intestazione;
    }
    // After "«a=1" a line "x»" is still Incidenze and leaves DopoBlocco, so the line after it
    // becomes Ridotto and the state returns to Libero.
    if (stato == BloccoAperto && riga.endsWith(Marcatori::ChiudeIncidenze)) {
        stato = DopoBlocco;
        return ParteRigo::Incidenze;
    }
    // An open block whose second line does not end with "»" is given up: that line is already read
    // as the short text, so a block spans two lines at most.
    if (stato == BloccoAperto || stato == DopoBlocco) {
        stato = Libero;
        return ParteRigo::Ridotto;
    }
    if (RigoApreIncidenze(riga)) {
        // A block closed on its own line, such as "«»", skips BloccoAperto.
        stato = riga.contains(Marcatori::ChiudeIncidenze) ? DopoBlocco : BloccoAperto;
        return ParteRigo::Incidenze;
    }
    stato = Libero;
    return ParteRigo::Esteso;
}

AspettoParte Aspetto(ParteRigo parte)
{
    switch (parte) {
    case ParteRigo::Intestazione: return {9, 10, false};
    case ParteRigo::Incidenze: return {12, 8, false};
    case ParteRigo::Ridotto: return {0, 8, true};
    case ParteRigo::Esteso: break;
    }
    return {0, 10, false};
}

namespace {

// The format of each part but the long text, made once: a pane of tens of thousands of lines
// asks for one at every line.
const QTextCharFormat& FormatoParteRigo(ParteRigo parte)
{
    static const auto formato = [](ParteRigo p) {
        const AspettoParte a = Aspetto(p);
        QTextCharFormat f;
        f.setForeground(ColoreQB(a.coloreQB));
        f.setFontPointSize(a.punti);
        f.setFontWeight(a.grassetto ? QFont::Bold : QFont::Normal);
        return f;
    };
    static const QTextCharFormat intestazione = formato(ParteRigo::Intestazione),
                                 incidenze = formato(ParteRigo::Incidenze), ridotto = formato(ParteRigo::Ridotto);
    // Esteso must not be asked for here, as it would get the short text's format; FormattaBlocco
    // leaves it out before calling.
    return parte == ParteRigo::Intestazione ? intestazione : parte == ParteRigo::Incidenze ? incidenze : ridotto;
}

} // namespace

EvidenziaArchivio::EvidenziaArchivio(QTextDocument* documento)
    : QObject(documento)
    , documento_(documento)
{
    // Changes arriving before the first pass are skipped, since that pass will read the whole
    // document anyway.
    connect(documento_, &QTextDocument::contentsChange, this, [this](int da, int tolti, int aggiunti) {
        if (!inRiformattazione_ && !ripresentazioneAttesa_)
            Riformatta(da, tolti, aggiunti);
    });
    if (!documento_->isEmpty()) {
        ripresentazioneAttesa_ = true;
        QTimer::singleShot(0, this, [this] {
            // If Ripresenta was called before the timer fired, the flag is already down and the
            // work is not repeated.
            if (ripresentazioneAttesa_)
                Ripresenta();
        });
    }
}

void EvidenziaArchivio::Ripresenta()
{
    ripresentazioneAttesa_ = false;
    inRiformattazione_ = true;
    QTextCursor cursore(documento_);
    cursore.beginEditBlock();
    cursore.movePosition(QTextCursor::End);
    // The end position equals the text's length, so the whole document is treated as just added.
    // The guard flag comes down after endEditBlock, which may itself signal changes.
    Riformatta(0, 0, cursore.position());
    cursore.endEditBlock();
    inRiformattazione_ = false;
}

void EvidenziaArchivio::Riformatta(int da, int tolti, int aggiunti)
{
    QTextBlock blocco = documento_->findBlock(da);
    if (!blocco.isValid())
        return;
    // After a removal one more position is taken in: with da 20, one character removed and none
    // added, the block at 21 is formatted as well as the one at 20.
    const QTextBlock ultimo = documento_->findBlock(da + aggiunti + (tolti > 0 ? 1 : 0));
    const int fine = ultimo.isValid() ? ultimo.position() + ultimo.length() : documento_->characterCount();
    // Past the change, a block is formatted again while the one before it left another state.
    bool ancora = false;
    while (blocco.isValid() && (blocco.position() < fine || ancora)) {
        // A block never formatted has state -1, so its first pass counts as a change and carries
        // the loop on to the next block.
        const int prima = blocco.userState();
        FormattaBlocco(blocco);
        ancora = blocco.userState() != prima;
        blocco = blocco.next();
    }
}

void EvidenziaArchivio::FormattaBlocco(const QTextBlock& blocco)
{
    QTextBlock b = blocco;
    QTextLayout* disposizione = b.layout();
    // The ranges the block had go, but those inside an input method's text.
    QList<QTextLayout::FormatRange> parti = disposizione->formats();
    bool cambiate = false;
    const int inizioPreedit = disposizione->preeditAreaPosition();
    const int lunghezzaPreedit = int(disposizione->preeditAreaText().size());
    if (lunghezzaPreedit != 0) {
        const auto fuori = std::remove_if(parti.begin(), parti.end(), [&](const QTextLayout::FormatRange& r) {
            return r.start < inizioPreedit || r.start + r.length > inizioPreedit + lunghezzaPreedit;
        });
        if (fuori != parti.end()) {
            parti.erase(fuori, parti.end());
            cambiate = true;
        }
    } else if (!parti.isEmpty()) {
        parti.clear();
        cambiate = true;
    }
    const auto aggiunge = [&](int inizio, int lunghezza, const QTextCharFormat& formato) {
        QTextLayout::FormatRange r;
        r.start = inizio;
        r.length = lunghezza;
        r.format = formato;
        // Ranges are computed on the block's text, but the layout also counts the input method's
        // text. With 3 such characters at 5, a range at 6 moves to 9, and one from 2 with length 4
        // grows to length 7.
        if (lunghezzaPreedit != 0) {
            if (r.start >= inizioPreedit)
                r.start += lunghezzaPreedit;
            else if (r.start + r.length >= inizioPreedit)
                r.length += lunghezzaPreedit;
        }
        parti << r;
        cambiate = true;
    };
    // A block may hold several lines of the text, parted by line separators; runs of the same
    // format are one range.
    const QString testo = b.text();
    // The first block, or one after an unformatted block, sees -1 and starts as Libero.
    int stato = std::max(0, b.previous().userState());
    int inizioCorsa = -1, fineCorsa = -1;
    const QTextCharFormat* formatoCorsa = nullptr;
    for (qsizetype inizio = 0;;) {
        qsizetype fine = testo.indexOf(QChar::LineSeparator, inizio);
        const bool ultima = fine < 0;
        if (ultima)
            fine = testo.size();
        const ParteRigo parte = inizio == 0 && ultima ? ClassificaRigo(testo, stato)
                                                      : ClassificaRigo(testo.mid(inizio, fine - inizio), stato);
        // Empty lines get no range but have still been classified above, because they move the
        // state on: an empty line after "«»" uses up the short text's place.
        if (parte != ParteRigo::Esteso && fine > inizio) {
            const QTextCharFormat& formato = FormatoParteRigo(parte);
            if (formatoCorsa && fineCorsa == int(inizio) && *formatoCorsa == formato) {
                fineCorsa = int(fine);
            } else {
                if (formatoCorsa)
                    aggiunge(inizioCorsa, fineCorsa - inizioCorsa, *formatoCorsa);
                formatoCorsa = &formato;
                inizioCorsa = int(inizio);
                fineCorsa = int(fine);
            }
        }
        if (ultima)
            break;
        inizio = fine + 1;
    }
    if (formatoCorsa)
        aggiunge(inizioCorsa, fineCorsa - inizioCorsa, *formatoCorsa);
    b.setUserState(stato);
    // A block that had no ranges and gets none is not marked dirty, so plain long texts cost no
    // new layout.
    if (cambiate) {
        disposizione->setFormats(parti);
        documento_->markContentsDirty(b.position(), b.length());
    }
}
