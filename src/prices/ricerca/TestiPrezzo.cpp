/*
 * Builds the fixed price caption and gives two independent string helpers, a digit test and
 * sentence capitals, which keep no state between calls.
 */
#include "prices/ricerca/TestiPrezzo.h"

#include "core/Vocabolario.h"

QString DidascaliaPrezzo()
{
    return QStringLiteral("Prezzo") + Segno::PrezzoCorpo + QStringLiteral("a Corpo (F12 per aiuto)");
}

bool SoloCifre(const QString& testo)
{
    for (const QChar c : testo) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // Empty text skips the loop and also gives true.
    return true;
}

QString MaiuscoleFrasi(const QString& testo)
{
    QString t = testo.toLower();
    bool maiuscola = true;
    for (QChar& c : t) {
        if (c == QLatin1Char('.') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            maiuscola = true;
        } else if (c != QLatin1Char(' ') && maiuscola) {
            // A digit uses up the capital too: "ART. 3 POSA" becomes "Art. 3 posa".
            c = c.toUpper();
            maiuscola = false;
        }
    }
    return t;
}
