#pragma once
// TEMPORARY BRIDGE — core text services that the calculator needs and that are not in
// velmiran_core yet. Each function here is to be replaced by the core function of the
// same name as soon as it lands; nothing else in the calculator may define them.
#include <QString>

namespace Calcolatrice::Ponte {

// Lower case, trimmed of blanks, "," read as ".", doubled signs collapsed.
void VerificaEspressione(QString& testo);

// Strips CR LF pairs from the start (mode "p"), from the end (mode "", with the blanks
// left at the end after each pair) or both (any other mode).
void toglieAcapo(QString& testo, const QString& modo = QString());

} // namespace Calcolatrice::Ponte
