/*
 * Normalises expression text and strips CR LF pairs; both functions change the caller's string in
 * place.
 */
#include "calculator/PonteCore.h"

#include "core/Numeri.h"

namespace Calcolatrice::Ponte {

void VerificaEspressione(QString& testo)
{
    if (testo.isEmpty())
        return;
    testo = TrimSpazi(testo).toLower();
    testo.replace(QLatin1Char(','), QLatin1Char('.'));
    static const char* const doppi[] = {"..", "xx", "--", "++", "//", "ss", "cc", "tt", "aa", "^^", "rr"};
    for (const char* d : doppi) {
        const QString coppia = QString::fromLatin1(d);
        // One pass only halves a run of signs: "----" becomes "--", so the replacement repeats
        // until no pair is left.
        while (testo.contains(coppia))
            testo.replace(coppia, coppia.left(1));
    }
}

void toglieAcapo(QString& testo, const QString& modo)
{
    static const QString acapo = QStringLiteral("\r\n");
    if (modo != QLatin1String("")) {
        while (testo.startsWith(acapo))
            testo.remove(0, 2);
    }
    if (modo != QLatin1String("p")) {
        while (testo.endsWith(acapo)) {
            testo.chop(2);
            // Removing the blanks can expose another pair, so "5\r\n \r\n" ends as "5".
            testo = TrimSpaziDestra(testo);
        }
    }
}

} // namespace Calcolatrice::Ponte
