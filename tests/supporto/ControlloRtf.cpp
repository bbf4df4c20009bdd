/*
 * Checks the RTF in two passes and returns the first fault met. The first walks the bytes to
 * follow the depth of the braces; the second cuts the text at each row end and compares cells with
 * edges.
 */
#include "supporto/ControlloRtf.h"

#include <QRegularExpression>
#include <QStringList>

QString VerificaRtf(const QByteArray& rtf)
{
    int profondita = 0;
    for (qsizetype k = 0; k < rtf.size(); ++k) {
        const char c = rtf.at(k);
        if (uchar(c) > 127)
            return QStringLiteral("byte non ASCII a %1").arg(k);
        // The character after a backslash is skipped, so the escaped braces \{ and \} do not
        // change the depth.
        if (c == '\\') {
            ++k;
            continue;
        }
        if (c == '{')
            ++profondita;
        if (c == '}' && --profondita == 0 && !rtf.mid(k + 1).trimmed().isEmpty())
            return QStringLiteral("documento chiuso prima della fine a %1").arg(k);
        if (profondita < 0)
            return QStringLiteral("parentesi chiusa di troppo a %1").arg(k);
    }
    if (profondita != 0)
        return QStringLiteral("%1 gruppi aperti alla fine").arg(profondita);
    static const QRegularExpression fineRiga(QStringLiteral("\\\\row(?![a-z])"));
    static const QRegularExpression bordo(QStringLiteral("\\\\cellx-?\\d+"));
    // The lookahead keeps \cellx, which is an edge, from being counted as a cell.
    static const QRegularExpression cella(QStringLiteral("\\\\cell(?![a-z])"));
    static const QRegularExpression definizione(QStringLiteral("\\\\trowd(?![a-z])"));
    const QStringList righe = QString::fromLatin1(rtf).split(fineRiga);
    int bordi = 0;
    // The piece after the last \row is not a row, so the loop stops before it.
    for (int i = 0; i + 1 < righe.size(); ++i) {
        // A row defined again before its end takes its last definition.
        const qsizetype ultima = righe[i].lastIndexOf(definizione);
        const int b = int(righe[i].mid(std::max<qsizetype>(ultima, 0)).count(bordo));
        if (b > 0)
            bordi = b;
        const int c = int(righe[i].count(cella));
        if (c != bordi)
            return QStringLiteral("riga %1: %2 celle per %3 bordi").arg(i).arg(c).arg(bordi);
    }
    return QString();
}
