// Internal prices of other works, the read-only archive viewer, and the lists of reduced
// texts and incidences of an official tariff.

#include "prices/frmPrezzi.h"

void frmPrezzi::MostraTestoArchivio(const QString&, const QString&)
{
}

void frmPrezzi::ListaRidotti(bool)
{
}
