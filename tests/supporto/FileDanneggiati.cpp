/*
 * Derives many damaged copies from one valid file, each with a label telling what was done to it.
 * Posizioni picks the sample points for both the cuts and the byte replacements, so the same input
 * gives the same list on each run. Each copy starts again from the valid bytes, so damages do not
 * add up.
 */
#include "supporto/FileDanneggiati.h"

#include "core/TestoFile.h"

#include <algorithm>
#include <cctype>

const QByteArray& ByteOstili()
{
    // The length is given because the bytes begin with a NUL, where a plain C string would end.
    static const QByteArray byte("\x00\r\n\x81\xFF\xFE\xA8\x9C\xAB\xBB\xA0\x01\x02\x0F\x11\x17\t", 17);
    return byte;
}

namespace {

// Up to quanti positions spread over 0 … n - 1, both ends included.
QList<qsizetype> Posizioni(qsizetype n, int quanti)
{
    QList<qsizetype> p;
    if (n <= 0)
        return p;
    if (n <= quanti) {
        for (qsizetype i = 0; i < n; ++i)
            p << i;
        return p;
    }
    // With n = 101 and quanti = 5 the positions are 0, 25, 50, 75 and 100. quanti must be at least
    // 2 here, as quanti - 1 is the divisor.
    for (int k = 0; k < quanti; ++k)
        p << (n - 1) * k / (quanti - 1);
    p.erase(std::unique(p.begin(), p.end()), p.end());
    return p;
}

} // namespace

QList<FileDanneggiato> FileDanneggiati(const QByteArray& valido, int massimoTagli, int massimoPosizioni)
{
    QList<FileDanneggiato> esito;
    // The lengths run from 0 to size - 1, so the whole file is not among the cuts.
    for (qsizetype n : Posizioni(valido.size(), massimoTagli))
        esito.append({QStringLiteral("troncato a %1 byte").arg(n), valido.left(n)});
    for (qsizetype p : Posizioni(valido.size(), massimoPosizioni)) {
        for (char b : ByteOstili()) {
            QByteArray f = valido;
            // Where the valid file already holds this byte the copy equals it, so a reader may
            // rightly accept it.
            f[p] = b;
            esito.append(
                {QStringLiteral("byte %1 sostituito da 0x%2").arg(p).arg(uchar(b), 2, 16, QLatin1Char('0')), f});
        }
    }
    // Numbers at the edges of what the readers convert: each run of digits in turn.
    int numeri = 0;
    for (qsizetype i = 0; i < valido.size() && numeri < massimoPosizioni; ++i) {
        // Only the first digit of a run passes: "12.50" gives two runs, "12" and "50". The cast
        // keeps bytes above 127 from reaching isdigit as negative values.
        if (!std::isdigit(uchar(valido.at(i))) || (i > 0 && std::isdigit(uchar(valido.at(i - 1)))))
            continue;
        qsizetype fine = i;
        while (fine < valido.size() && std::isdigit(uchar(valido.at(fine))))
            ++fine;
        ++numeri;
        for (const char* enorme : {"2147483647", "-2147483648", "99999999999", "9E99", "-9E307", "&HFFFFFFFF"}) {
            QByteArray f = valido;
            f.replace(i, fine - i, enorme);
            esito.append({QStringLiteral("numero al byte %1 sostituito da %2").arg(i).arg(QLatin1String(enorme)), f});
        }
    }
    QByteArray lungo = valido;
    // The filler goes at the end of the first line, or at the start of a file without CR LF.
    lungo.insert(valido.indexOf("\r\n") < 0 ? 0 : valido.indexOf("\r\n"), QByteArray(20000, 'x'));
    QByteArray soloCr = valido;
    soloCr.replace("\r\n", "\r");
    QByteArray soloLf = valido;
    soloLf.replace("\r\n", "\n");
    QByteArray senzaFine = valido;
    // Takes off every closing CR LF, so trailing empty lines go too.
    while (senzaFine.endsWith("\r\n"))
        senzaFine.chop(2);
    esito.append({QStringLiteral("vuoto"), QByteArray()});
    esito.append({QStringLiteral("solo CR LF"), QByteArray("\r\n")});
    esito.append({QStringLiteral("solo righe vuote"), QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n")});
    esito.append({QStringLiteral("riga lunghissima"), lungo});
    esito.append({QStringLiteral("riga lunghissima da sola"), QByteArray(20000, '\xFE')});
    esito.append({QStringLiteral("in UTF-8"), DaCp1252(valido).toUtf8()});
    esito.append({QStringLiteral("CR senza LF"), soloCr});
    esito.append({QStringLiteral("LF senza CR"), soloLf});
    esito.append({QStringLiteral("senza CR LF finale"), senzaFine});
    esito.append({QStringLiteral("due volte"), valido + valido});
    return esito;
}
