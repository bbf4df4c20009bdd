#pragma once
// Quantities booked by the earlier progress statements and planned by the bill of
// reference, by article, read from their prices companions for the editable statement.

#include "core/StatoProgramma.h"

#include <QString>
#include <QStringList>

// QuantitaSalPrecedenti and QuantitaRiferimento live in the program state.

// Adds the items of one companion to QuantitaSalPrecedenti (quale 0, one earlier
// statement) or to QuantitaRiferimento (quale 1, the bill of reference: quantities in its
// lump-sum chapters count 0). Nothing is read for a fictitious current statement (its tag
// exactly "SF"), for a bill that is not the editable one, or when the file is missing.
void CaricaQuantitaSAL(const QString& percorsoPrezzi, int quale, const QString& marcaSalFittizio = QString(),
                       int slot = 1);
