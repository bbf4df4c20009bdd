// "GESTIONE TARIFFE" from the price-list window.

#include "prices/frmPrezzi.h"

void frmPrezzi::GestioneTariffe()
{
}
