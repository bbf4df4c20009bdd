#pragma once
// The only way the bill's arithmetic touches the row store: a cell is read as text and
// written whole, a row's kind comes from its first cell. Kept in one place so that a change
// of the row store changes these lines only.

#include "core/Numeri.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/TipiRigo.h"

#include <QString>
#include <QStringView>
#include <algorithm>

inline QString LeggeCella(const RigoFoglio& rigo, int i)
{
    return rigo.Testo(i);
}

inline void ScriveCella(RigoFoglio& rigo, int i, const QString& valore)
{
    rigo.ImpostaCella(i, valore);
}

inline TipoRigo TipoRigoDi(const RigoFoglio& rigo)
{
    return rigo.Tipo();
}

// A field of a reference row's 40-character record, read in place as CampoRigoRiferimento
// reads it: 'n' the referenced article, 'c' its chapter (without the "/"), 'q' the copied
// quantity; blanks around it left out. The view lives as long as record.
inline QStringView CampoRiferimento(QStringView record, char campo)
{
    qsizetype inizio = 0;
    while (inizio < record.size() && record.at(inizio) == QLatin1Char(' '))
        ++inizio;
    const qsizetype posizione = campo == 'n' ? 2 : (campo == 'c' ? 6 : 20);
    const qsizetype larghezza = campo == 'q' ? 20 : 4;
    QStringView v = record.mid(std::min(record.size(), inizio + posizione), larghezza);
    while (!v.isEmpty() && v.front() == QLatin1Char(' '))
        v = v.mid(1);
    while (!v.isEmpty() && v.back() == QLatin1Char(' '))
        v.chop(1);
    if (campo == 'c' && !v.isEmpty())
        v = v.mid(1);
    return v;
}

inline int NumeroCapitoli(const DatiFoglio& foglio)
{
    return foglio.righi.nSub();
}

// The rows of chapter k (row 0 its header row); nullptr outside the bill.
inline GrigliaCapitolo* GrigliaDelCapitolo(DatiFoglio& foglio, int k)
{
    return k >= 1 && k < foglio.righi.lstQ.size() ? &foglio.righi.lstQ[k] : nullptr;
}

inline const GrigliaCapitolo* GrigliaDelCapitolo(const DatiFoglio& foglio, int k)
{
    return k >= 1 && k < foglio.righi.lstQ.size() ? &foglio.righi.lstQ.at(k) : nullptr;
}

inline int NumeroRighi(const DatiFoglio& foglio, int k)
{
    const GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
    return g ? static_cast<int>(g->size()) : 0;
}

// The number a numbered row shows in its first five characters (0 for any other row).
inline int NumeroDelRigo(QStringView cella0)
{
    // Digits then blanks, as the code rows write it, are read in place.
    const QStringView campo = cella0.left(5);
    int valore = 0;
    qsizetype i = 0;
    for (; i < campo.size() && campo[i] >= QLatin1Char('0') && campo[i] <= QLatin1Char('9'); ++i)
        valore = valore * 10 + (campo[i].unicode() - u'0');
    qsizetype fine = i;
    while (fine < campo.size() && campo[fine] == QLatin1Char(' '))
        ++fine;
    if (i > 0 && fine == campo.size())
        return valore;
    return ValIntero(campo.toString());
}
