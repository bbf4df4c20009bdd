// Saving the archive shown, its presentation, the example article and the deletions.

#include "prices/frmPrezzi.h"

bool frmPrezzi::SalvaArchivio()
{
    return false;
}

int frmPrezzi::SalvaModifiche(int domanda)
{
    return domanda;
}

void frmPrezzi::FormattaArchivio()
{
}

void frmPrezzi::CreaArchivioVuoto()
{
}

void frmPrezzi::EliminaArticoloSelezionato()
{
}

void frmPrezzi::EliminaArchivio()
{
}
