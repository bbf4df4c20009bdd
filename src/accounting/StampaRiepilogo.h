#pragma once
// The printed summary ("_Rpg.Rtf"): a landscape page with one table per chapter (heading, one
// row per item, chapter total) and, for more than one chapter, "Riepilogo Capitoli" with the
// grand total. Unit prices gross or net of the contract rebate.

#include "accounting/VistaRiepilogo.h"
#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "core/StatoProgramma.h"
#include "documents/PezziRtf.h"

#include <QList>
#include <QString>

// The label and title of a chapter from its heading text: label the text after "©" (after
// "¶", from its first blank on), or "Cap. " n "°"; title the text before "þ".
void LeggeTitolo(const QString& testata, int capitolo, QString& titolo, QString& etichetta);

struct OpzioniStampaRiepilogo {
    bool netto = false;   // net unit prices
    bool progetto = true; // the bill is a project
    TipoGara gara = TipoGara::RibassoNullo;
    DatiLavoroDocumenti dati;
};

// Whether "S&Tampa" offers the "Stampe" menu (gross or net): a variant or a progress statement
// under "MASSIMO RIBASSO".
bool MenuStampaRiepilogo(bool progetto, TipoGara gara);

// The document composed into file from the view as built; totali receives TotaliRiepilogo
// (0 all the items, n chapter n). Amounts of the items through the current bill's rules.
void ComponeRiepilogo(RtfScrittore& file, const VistaRiepilogo& vista, const OpzioniStampaRiepilogo& opzioni,
                      QList<double>* totali = nullptr);
// The same written whole into a new temporary document (its path in percorso); false, with the
// reason in messaggi, when it could not be written.
bool StampaRiepilogo(const VistaRiepilogo& vista, const OpzioniStampaRiepilogo& opzioni, QString& percorso,
                     Messaggi& messaggi);
// The file name of the definitive copy: the bill's file name and "_Rpg.Rtf".
QString NomeStampaRiepilogo(const QString& percorsoComputo);

namespace TestiStampaRiepilogo {
inline const QString SoloNormale = QStringLiteral(
    "L'operazione è consentita solo se il Riepilogo è dato in forma \"Normale\".\nVedere opzioni \"Ordinamenti\" in "
    "alto a sinistra.");
inline const QString ChiudiMenu = QStringLiteral("Chiudi Menu");
inline const QString Lordi = QStringLiteral("Prezzi Unitari LORDI");
inline const QString Netti = QStringLiteral("Prezzi Unitari NETTI");
} // namespace TestiStampaRiepilogo
