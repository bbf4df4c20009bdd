#include "core/UtilitaTesto.h"

#include "core/Numeri.h"

QStringList DivideStringa(const QString& testo, const QString& separatore, bool mantieni)
{
    QStringList pezzi;
    if (testo.isEmpty())
        return pezzi;
    if (separatore.isEmpty()) {
        pezzi << (mantieni ? testo : TrimSpazi(testo));
        return pezzi;
    }
    QString resto = testo;
    if (!resto.endsWith(separatore))
        resto += separatore;
    for (;;) {
        const qsizetype pos = resto.indexOf(separatore);
        if (pos < 0)
            break;
        const QString pezzo = resto.left(pos);
        pezzi << (mantieni ? pezzo : TrimSpazi(pezzo));
        resto = resto.mid(pos + separatore.size());
        if (!mantieni)
            resto = TrimSpaziSinistra(resto);
    }
    return pezzi;
}
