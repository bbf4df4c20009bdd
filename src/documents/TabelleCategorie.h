#pragma once
// The tables of the works categories of the Capitolato: the measured works by the bill's
// homogeneous categories ("_Gpp"), with a row for the works not associated with any, the
// lump-sum parts of the bill, and the SOA categories of the "_Ctg" grouping. Each list is an
// RTF fragment for the field that takes it.

#include "documents/ClassificazioneSOA.h"

#include <QString>
#include <functional>

class RtfScrittore;
struct ComputoElenco;

// The pieces a writer prints, as one RTF fragment: groups it leaves open are closed.
QString FrammentoRtf(const std::function<void(RtfScrittore&)>& scrive);

// The total row: caption and the measured (1) or lump-sum (2) amount.
void StampaTotaleLavori(RtfScrittore& file, const QString& didascalia, int quale, const ContestoCategorie& contesto);
// The lump-sum parts of the bill (no parts: only the heading and the total).
void StampaLavoriACorpo(RtfScrittore& file, const ComputoElenco& computo, const ContestoCategorie& contesto);

struct TabellaLavorazioni {
    bool scritta = false;          // false: no "_Gpp" grouping
    QString rtf;                   // the measured list and, with a lump-sum amount, the lump-sum list
    double scartoNonAssociato = 0; // measured amount less the categories' amounts
};
// The measured-works list from the grouping file (and the lump-sum list when the lump-sum
// amount is above 0; computo may then be null only when the bill has no parts).
TabellaLavorazioni StampaLavoriAMisura(const QString& fileGpp, const ComputoElenco* computo,
                                       const ContestoCategorie& contesto);
// The SOA section from the "_Ctg" grouping file ("" when the file is not there).
QString StampaCategorieGenerali(const QString& fileCtg, const ContestoCategorie& contesto);
