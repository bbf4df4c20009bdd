#pragma once
// The number alone on the caret's line, converted and written after it: lire into
// euro, euro into lire, or the number in Italian words.
#include "calculator/Nastro.h"

#include <QString>

namespace Calcolatrice {

inline constexpr double LirePerEuro = 1936.27;

enum class Conversione { InEuro = 0, InLire = 1, InLettere = 2 };

struct OpzioniLettere {
    bool riportaDecimali = true;
    bool decimaliInLettere = true;
    QString separatore = QStringLiteral("/");
};

struct EsitoConversione {
    bool accettata = false;
    Rigo rigo; // the line of the caret, as it was
    StatoNastro nastro;
};

inline const QString MessaggioSoloValore =
    QStringLiteral("L'espressione sotto cursore deve contenere solo il valore da convertire");

// Refused (accettata false) unless the line is a plain number: an optional sign, digits
// and at most one ".".
EsitoConversione ConverteRigo(const StatoNastro& nastro, Conversione conversione, const OpzioniLettere& lettere);

} // namespace Calcolatrice
