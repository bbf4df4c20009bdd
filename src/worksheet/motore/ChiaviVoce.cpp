/*
 * Builds the keys of items and finds the correction recorded for an item in a flat list where key
 * lines and data lines alternate. DatiCorrettoVoce brings the key to full form, tries the prefix
 * search of DatiCorretto, then goes through the list again for key lines still in short form. The
 * lists are only read.
 */
#include "worksheet/motore/ChiaviVoce.h"

#include "core/Vocabolario.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/file/ListeLavoro.h"

QString ChiaveVoceArticolo(const QString& tariffa, const QString& codice, const QString& riferimento)
{
    if (tariffa.isEmpty())
        return QString(10, QLatin1Char('z')) + Segno::Separatore2;
    if (tariffa.compare(Archivi::PrezziInterni, Qt::CaseInsensitive) == 0)
        return QString(Parola::PrezziInterni) + Segno::Separatore2 + codice + Segno::Separatore2 + riferimento;
    return tariffa + codice + Segno::Separatore2 + riferimento;
}

QString ChiaveEstesa(const QString& chiave, const QString& ar)
{
    // The last separator counts, since an internal-prices key holds one before its code too. With
    // ar "A.012.345", a tail of "345" becomes "A.012.345".
    const qsizetype due = chiave.lastIndexOf(Segno::Separatore2);
    if (due < 0 || chiave.size() - due - 1 != 3)
        return chiave;
    return chiave.left(due + 1) + ar.left(ar.size() - 3) + chiave.mid(due + 1);
}

bool ChiaviEquivalenti(const QString& a, const QString& arA, const QString& b, const QString& arB)
{
    return ChiaveEstesa(a, arA).compare(ChiaveEstesa(b, arB), Qt::CaseInsensitive) == 0;
}

QString DatiCorretto(const QStringList& lista, const QString& chiave)
{
    for (qsizetype i = 0; i + 1 < lista.size(); i += 2) {
        // The first match wins, and a last key line without its data line is not looked at.
        if (lista.at(i).startsWith(chiave, Qt::CaseInsensitive))
            return lista.at(i + 1);
    }
    return QString();
}

QString DatiCorrettoVoce(const QStringList& lista, const QString& chiave, const QString& ar)
{
    // An empty list (most works) is answered before the full key is written.
    if (chiave.isEmpty() || lista.size() < 2)
        return QString();
    const QString dati = DatiCorretto(lista, ChiaveEstesa(chiave, ar));
    if (!dati.isEmpty())
        return dati;
    for (qsizetype i = 0; i + 1 < lista.size(); i += 2) {
        const QString& linea = lista.at(i);
        const qsizetype due = linea.lastIndexOf(Segno::Separatore2);
        if (due < 0 || linea.size() - due - 1 != 3)
            continue;
        // The short key line is completed from the code in its own data line, not from ar.
        const QString codice = CampiCorretto(lista.at(i + 1)).value(0);
        if (ChiaviEquivalenti(linea, codice, chiave, ar))
            return lista.at(i + 1);
    }
    return QString();
}
