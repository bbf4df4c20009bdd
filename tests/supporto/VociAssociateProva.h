#pragma once
// An item record of a grouping as the assignment writes it (through the program's own writer),
// for the tests that build a grouping by hand: the text "Testo di " + article, the code without
// blanks.

#include "chapters/AssociazioneVoci.h"

#include <QString>

inline QString RecordAssociatoProva(int numero, int capitolo, const QString& articolo, const QString& importo)
{
    VoceAssociata v;
    v.numero = numero;
    v.capitolo = capitolo;
    v.articolo = articolo;
    v.importo = importo;
    v.testo = QStringLiteral("Testo di ") + articolo;
    v.senzaSpazi = QString(articolo).remove(QLatin1Char(' '));
    return v.Record();
}
