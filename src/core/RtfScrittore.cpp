/*
 * Turns the pieces of a document into 7-bit RTF bytes, gathered in memory until they are saved.
 * Pieces, group openings and closings and pictures all pass through Riga, which counts the braces,
 * so the depth stays in step with the bytes. Fine adds the braces still missing and Salva calls it
 * before writing. Data text has to be escaped before it joins a piece, because Riga takes a bare
 * brace as structure.
 */
#include "core/RtfScrittore.h"

#include "core/FileAtomico.h"
#include "core/Grafica.h"
#include "core/TestoFile.h"

#include <QBuffer>

namespace {

void AggiungeCarattereAlto(QString& out, QChar c)
{
    const int b = ByteCp1252(c);
    if (b >= 0) {
        out += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
    } else {
        // RTF numbers are signed 16-bit; the "?" is what a reader without Unicode shows.
        const int codice = c.unicode() > 32767 ? int(c.unicode()) - 65536 : int(c.unicode());
        out += QStringLiteral("\\u%1?").arg(codice);
    }
}

// The data text escaped, line breaks written as acapo; controlli keeps the other control
// characters as "\'xx".
QString ScriveDatiRtf(const QString& dati, QLatin1String acapo, bool controlli)
{
    QString out;
    out.reserve(dati.size() + dati.size() / 8);
    for (qsizetype i = 0; i < dati.size(); ++i) {
        const QChar c = dati.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // The LF of a CR LF pair is skipped here, so the pair gives one acapo, not two.
            if (c == QLatin1Char('\r') && i + 1 < dati.size() && dati.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += acapo;
        } else if (c == QLatin1Char('\t')) {
            // The blank ends the control word; without it the letters that follow would be read as
            // part of its name.
            out += QLatin1String("\\tab ");
        } else if (c.unicode() < 32) {
            if (controlli)
                out += QStringLiteral("\\'%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else if (c.unicode() < 128) {
            out += c;
        } else {
            AggiungeCarattereAlto(out, c);
        }
    }
    return out;
}

} // namespace

QString RtfTesto(const QString& dati)
{
    return ScriveDatiRtf(dati, QLatin1String("\\line "), false);
}

QString RtfTestoConAcapo(const QString& dati, bool tieneControlli)
{
    return ScriveDatiRtf(dati, QLatin1String("\\par "), tieneControlli);
}

void RtfScrittore::Riga(const QString& pezzo)
{
    if (finito) {
        ++anomalie;
        return;
    }
    // The bytes go straight into the document through a small buffer: a document of
    // thousands of pages is printed a line at a time, and a string per line would cost more
    // than the writing itself.
    char buffer[512];
    int pieno = 0;
    auto scarica = [&] {
        dati.append(buffer, pieno);
        pieno = 0;
    };
    // Empties the buffer before it would overflow, so a piece can have any length.
    auto aggiunge = [&](char c) {
        if (pieno == int(sizeof buffer))
            scarica();
        buffer[pieno++] = c;
    };
    const QChar* testo = pezzo.constData();
    const qsizetype n = pezzo.size();
    for (qsizetype k = 0; k < n; ++k) {
        const QChar c = testo[k];
        // Blanks may follow the held brace without making it a fault. The flag outlives the call,
        // so the text that cancels it may come in a later piece.
        if (chiusuraInAttesa && c != QLatin1Char(' ')) {
            // The document's closing brace was not the last thing: it is dropped.
            chiusuraInAttesa = false;
            ++anomalie;
        }
        // Both characters are copied together, so in "\\}" the second backslash does not escape
        // the brace, which still closes a group.
        if (c == QLatin1Char('\\') && k + 1 < n && testo[k + 1].unicode() < 128) {
            // A control symbol such as \{ or \\ is text, not structure.
            aggiunge('\\');
            aggiunge(char(testo[++k].unicode()));
            continue;
        }
        if (c == QLatin1Char('{')) {
            iniziato = true;
            ++profondita;
        } else if (c == QLatin1Char('}')) {
            // Depth 0 before Fine means that no group was ever opened, since the last closing
            // brace is held back below.
            if (profondita == 0) {
                ++anomalie;
                continue;
            }
            // The depth stays 1 while the brace is held, so more text still falls inside the
            // document and Fine still counts this brace.
            if (profondita == 1) {
                chiusuraInAttesa = true;
                continue;
            }
            --profondita;
        }
        if (c.unicode() < 128) {
            aggiunge(char(c.unicode()));
        } else {
            // The encoded characters go straight to the buffer, past the brace and backslash tests
            // above.
            QString alto;
            AggiungeCarattereAlto(alto, c);
            for (QChar a : alto)
                aggiunge(char(a.unicode()));
        }
    }
    aggiunge('\r');
    aggiunge('\n');
    scarica();
}

// The depth is read before the brace is printed, so giving it to ChiudeFinoA closes this group as
// well. For the document's own group it is 0, which ChiudeFinoA raises to 1.
int RtfScrittore::ApreGruppo(const QString& paroleControllo)
{
    const int prima = profondita;
    Riga(QLatin1Char('{') + paroleControllo);
    return prima;
}

void RtfScrittore::ChiudeGruppo()
{
    if (profondita > 1 && !finito)
        Riga(QStringLiteral("}"));
}

void RtfScrittore::ChiudeFinoA(int livello)
{
    livello = std::max(livello, 1);
    // From depth 4 to level 2 this prints "}}"; at or below the level it prints nothing, so a
    // repeated call does no harm.
    if (profondita > livello && !finito)
        Riga(QString(profondita - livello, QLatin1Char('}')));
}

bool RtfScrittore::Immagine(const QImage& immagine, int larghezzaTwips, int altezzaTwips)
{
    if (immagine.isNull() || finito)
        return false;
    // The picture is encoded in memory before any group is opened, so a failed encoding leaves the
    // document as it was.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!immagine.save(&buffer, "PNG"))
        return false;
    if (larghezzaTwips <= 0)
        larghezzaTwips = PixelInTwips(immagine.width());
    if (altezzaTwips <= 0)
        altezzaTwips = PixelInTwips(immagine.height());
    const int livello = ApreGruppo(QStringLiteral("\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4")
                                       .arg(immagine.width())
                                       .arg(immagine.height())
                                       .arg(larghezzaTwips)
                                       .arg(altezzaTwips));
    const QByteArray esadecimale = png.toHex();
    // An even number of digits, 64 bytes a line, keeps the two digits of a byte together.
    constexpr qsizetype PerRiga = 128;
    for (qsizetype k = 0; k < esadecimale.size(); k += PerRiga)
        Riga(QString::fromLatin1(esadecimale.mid(k, PerRiga)));
    ChiudeFinoA(livello);
    return true;
}

bool RtfScrittore::Fine()
{
    if (finito)
        return false;
    finito = true;
    chiusuraInAttesa = false;
    // These braces bypass Riga, which would hold the last one back. A held brace is already
    // counted in the depth; a document that never opened a group gets none.
    if (profondita > 0)
        dati += QByteArray(profondita, '}') + "\r\n";
    profondita = 0;
    return true;
}

bool RtfScrittore::Salva(const QString& percorso, QString* errore)
{
    Fine();
    return ScriveFileAtomico(percorso, dati, errore);
}
