#pragma once
// Old rows that the bill reader converts and hands back to be rebuilt as the window would
// rebuild them, done here without a window: an old paragraph wrapped again into the text
// column, an old averages block composed again as the averages dialog composes it when it
// confirms at once. The worksheet window gives them to the reader (OpzioniLetturaFoglio).

#include "worksheet/operazioni/BloccoMedie.h"
#include "worksheet/file/FileComputo.h"

// The lines primo … ultimo of an old paragraph, just converted, as one paragraph wrapped again
// (the figures of its last line kept).
void AdattaParagrafo(GrigliaCapitolo& g, int primo, int ultimo);
// The lines primo … ultimo of an old averages block, just converted, written again as a block
// of the current form. A block the dialog would refuse stays as it was read.
void AdattaMedie(GrigliaCapitolo& g, int primo, int ultimo);
// The reader's rebuilding of old rows as the worksheet does it.
OpzioniLettura OpzioniLetturaFoglio();

// The decimals the averages dialog shows a block with: the most decimals among the results as
// read (a result without decimals counts 2; 1 to 4), 2 when nothing was read.
int DecimaliMedieLette(const DatiMedie& d);
