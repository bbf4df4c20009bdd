#pragma once
// The economic summary over the open bill of a slot: the figures it is built from and the save
// of the bill that keeps header line 4 in step with the chosen options. No window here.

#include "accounting/OperazioniQuadro.h"
#include "accounting/StampaQuadro.h"
#include "accounting/TabellaQuadro.h"

class ComputoAperto;

// The summary's numbers for the bill (its works, lump-sum and extra amounts, its safety and
// labour totals with and without the contract's increments, the option texts of its line 4,
// the contract's rebate for a variant); nullptr gives the stand-alone summary.
ContestoQuadro ContestoQuadroDelComputo(ComputoAperto* computo);

// The bill saved to its own path with line 4 taking the options text.
SalvaComputoQuadro SalvataggioQuadroDelComputo(ComputoAperto* computo);

// What the summary's print takes beside the table.
DatiStampaQuadro DatiStampaQuadroDelComputo(ComputoAperto* computo);
