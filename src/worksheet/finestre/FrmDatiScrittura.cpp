// The worksheet window's hooks into editing on the sheet (ScritturaFoglio).

#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/ScritturaFoglio.h"

// The window hands its editing requests to one ScritturaFoglio, which CreaScrittura builds around
// the window itself; the other methods go straight through that pointer, so CreaScrittura has to
// run first.
void FrmDati::CreaScrittura()
{
    scrittura_ = new ScritturaFoglio(*this);
}

void FrmDati::EditaCommento()
{
    scrittura_->EditaCommento();
}

void FrmDati::InserisceSimboli(int indice)
{
    scrittura_->InserisceSimboli(indice);
}

bool FrmDati::PannelloTrovaAperto()
{
    return scrittura_->PannelloTrovaAperto();
}

void FrmDati::ApreTrova(bool unicoCapitolo)
{
    scrittura_->ApreTrova(unicoCapitolo);
}
