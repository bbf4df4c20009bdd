#pragma once
// PROVISIONAL: bill-name and bill-header helpers that belong to the core services and
// are being written there on another branch. Until they land, the bill file reader uses
// these stand-ins; each one is replaced by its core counterpart and this file removed.

#include <QString>

namespace provvisorio {

// Upgrades an old chapter header ("þ" followed by at most one character) read as chapter
// numero: title, "þ", "0101", the number in two digits and, for an old "þ©" header, "©"
// and the last 14 characters of the title. A current header is left as it is.
void AggiornaTestataCapitolo(QString& testata, int numero);

// In a progress statement, whether the chapter header names the special chapter nome.
bool CapitoloSpeciale(const QString& testata, const QString& nome);

// Fixed fields of a 40-character quantity-reference record: chiave 'n' referenced item,
// 'c' chapter (stored after "/"), 'q' quantity. valore "§" reads the field; any other
// value is written into it. The record is first padded to 40 characters.
QString CampoRigoRiferimento(QString& rigo, char chiave, const QString& valore);

// Old header line 4 (a text, "*" and an option number, no "%" nor "/") brought to the
// current form "text*/m" with m = n + 2 when n > 1.
QString AggiornaRigaOpzioni(const QString& riga4);

}
