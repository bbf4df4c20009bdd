#pragma once
// XPWE, the XML form of the exchange file, read with an XML reader into the records of a PWE
// file (FormatoPWE.h), so that one import serves both. The encoding comes from the XML
// declaration; entities and character references are decoded; elements are found wherever
// they stand in their parent and linked by their ID attributes: price items by the item IDs
// of the measured items, chapter levels by the category IDs (ranked, so gaps do not matter).

#include "exchange/FormatoPWE.h"

#include <QString>
#include <functional>

// The bits of a measurement row's Flags (a number read as a set of flags). The PWE flags field
// carries them as five digits, one per flag in this order, "1" when set: "10000" is a deduction.
namespace FlagsMisura {
inline constexpr int Deduzione = 1;
inline constexpr int SommaParziale = 2;
inline constexpr int Provvisoria = 4;
inline constexpr int RiferimentoVoce = 8;
} // namespace FlagsMisura
// The five-digit flags field of a set of flags.
QString CampoFlags(int flags);

enum class EsitoXPWE {
    Letto,
    NonXPWE,     // no general-data element: not an exchange file
    SoloListino, // a price list without measured items
    Contabilita, // an accounting file
    Errato,      // not XML, truncated, unknown encoding, broken links: see the message
    Annullato,
};

// Reads the file at percorso into liste (soloGenerali: the general data only). The message
// names the file and what is wrong when the result is not Letto or Annullato.
EsitoXPWE ConverteXPWE(const QString& percorso, ListePWE& liste, QString& messaggio, bool soloGenerali = false,
                       const std::function<bool()>& annullato = {});
// The same from the bytes of a file; nome names it in messages.
EsitoXPWE ConverteXPWEDaByte(const QByteArray& byte, const QString& nome, ListePWE& liste, QString& messaggio,
                             bool soloGenerali = false, const std::function<bool()>& annullato = {});

// Characters of the imported texts put into the forms the program keeps ("×" to "x", "ø" to
// "Ø", the typographic apostrophe to "'").
QString CorreggeCaratteriXml(QString testo);
