#pragma once
// The grouping list document: the categories of the grouping open in the editor, each with the
// bill items associated with it, their amounts and their shares of the whole works, as an RTF
// table. It prints what the editor holds: the category rows and amounts of its grid, the items
// as last saved in the holder.

#include "chapters/GrigliaCategorie.h"
#include "chapters/Raggruppamenti.h"
#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/PezziRtf.h"

#include <QString>

struct DatiListaRaggruppamento {
    QString modo; // the purpose, or its print variant "_Gpp/", "_Crn/"
    const GrigliaCategorie* griglia = nullptr;
    const GrigliaRaggruppamento* contenitore = nullptr; // the items of each row, as saved
    QString totale;                                     // the editor's lbTot ("" refuses the print)
    double lavoriMisura = 0;
    double lavoriCorpo = 0;
    ValutaCrono valuta;
    DatiLavoroDocumenti lavoro;
};

// The title and the definitive file suffix of a purpose ("" for one that has no list).
QString TitoloListaRaggruppamento(const QString& modo);
QString SuffissoListaRaggruppamento(const QString& modo);
// The definitive path beside the bill: its folder, "AttiDefinitivi", its name and the suffix.
QString DefinitivoListaRaggruppamento(const QString& percorsoComputo, const QString& modo);
// The works total T: measured plus lump-sum works rounded as Formatta shows them.
double TotaleLavoriLista(const DatiListaRaggruppamento& dati, QString* testo = nullptr);

// Composes the document into file. False, with the message, when the grouping has no amount.
bool ScriveListaRaggruppamento(RtfScrittore& file, const DatiListaRaggruppamento& dati, Messaggi& messaggi);
// The same into a new temporary document (StampaRaggruppamento), its path in temporaneo.
bool StampaRaggruppamento(const DatiListaRaggruppamento& dati, QString& temporaneo, Messaggi& messaggi);

inline const QString MessaggioListaSenzaImporto =
    QStringLiteral("L'importo del raggruppamento è nullo e quindi il documento non verrà stampato.\r\nVerificare le "
                   "associazioni.");
