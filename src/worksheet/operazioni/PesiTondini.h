#pragma once
// The weights per metre of the reinforcing bars, one table for both rebar dialogs, and the
// weight text a choice hands back to the worksheet ("kg " and the weight, with or without
// the bar's name in front).

#include <QString>
#include <QStringList>

// The list entries, 4 to 32 mm: "Tondini Ø" + diameter in three + " = kg " + weight (the
// weights are the stored ones, not computed; the 4 mm entry has "Kg").
const QStringList& ElencoTondini();

// The choices of the dialog.
enum class SceltaTondini { ConNome = 0, SoloPeso = 1, PesoDigitato = 2 };

namespace MessaggiTondini {
inline const QString Seleziona = QStringLiteral("Selezionare Tondino");
inline const QString DigitaPeso = QStringLiteral("Digitare il Peso");
} // namespace MessaggiTondini

// The text handed back for a choice: entry (0-based, -1 none) for the first two, the typed
// weight for the third. Empty, with errore set, when the choice is incomplete.
QString RisultatoTondini(SceltaTondini scelta, int voce, const QString& digitato, QString* errore = nullptr);

// An answer split at "kg": the description before it (possibly empty) and the weight text.
void DivideRisultatoTondini(const QString& risultato, QString& descrizione, QString& peso);
