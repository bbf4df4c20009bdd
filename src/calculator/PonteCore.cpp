#include "calculator/PonteCore.h"

#include "core/Numeri.h"

namespace Calcolatrice::Ponte {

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
            testo = TrimSpaziDestra(testo);
        }
    }
}

} // namespace Calcolatrice::Ponte
