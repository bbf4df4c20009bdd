// Editing an article of the archive shown through the price editor.

#include "prices/frmPrezzi.h"

void frmPrezzi::cmdEdita_Click()
{
}

void frmPrezzi::AggiungeArticoloArchivio()
{
}

void frmPrezzi::cmdAnalisiPrezzi_Click()
{
}
