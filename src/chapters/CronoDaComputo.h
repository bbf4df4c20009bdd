#pragma once
// A grouping whose categories are the bill's own chapters: every item of chapter k goes to
// category k, with the chapter's total as the category's amount. The bill comes in as data:
// the chapter header texts and the item table.

#include "chapters/Raggruppamenti.h"
#include "chapters/ResocontoCrono.h"

#include <QString>
#include <QStringList>
#include <functional>

class TabellaVoci;

// One associated-item record: item number, chapter, article code, amount (the work currency's
// decimals, "." before them), full text and the code without blanks, joined by Chr(1) and
// ended by Chr(2).
QString RecordVoceAssociata(int voce, int capitolo, const QString& articolo, double importo, const QString& testo,
                            const ValutaCrono& valuta);

// The rows between the two reserved ones replaced by one per chapter (testate[k - 1] is the
// header of chapter k): the chapter's own title, its items' total in the shown amount format
// and its items packed as records. importoExtra(voce) adds the extra amount tied to an item.
// The special safety chapter of a progress statement takes no items.
void AttivitaDaCapitoli(GrigliaRaggruppamento& griglia, const QStringList& testate, const TabellaVoci& voci,
                        const ValutaCrono& valuta, const std::function<double(int)>& importoExtra = {});
