/*
 * Holds the blocks of removed rows in one store for the whole run, with a cursor on the block
 * being shown. Adding a block moves the cursor to it, browsing steps over the places emptied by a
 * recovery, and consuming the shown block leaves no cursor.
 */
#include "worksheet/operazioni/BlocchiEliminati.h"

#include "core/StatoProgramma.h"

namespace {

BlocchiEliminati deposito;

void AzzeraBlocchiEliminati()
{
    deposito.Svuota();
}

} // namespace

VELMIRAN_AZZERA_CON(AzzeraBlocchiEliminati)

BlocchiEliminati& DepositoBlocchi()
{
    return deposito;
}

void BlocchiEliminati::Aggiunge(BloccoEliminato blocco)
{
    if (blocco.Vuoto())
        return;
    blocchi_.append(std::move(blocco));
    visibile_ = static_cast<int>(blocchi_.size()) - 1;
}

bool BlocchiEliminati::HaBlocchi() const
{
    for (const BloccoEliminato& b : blocchi_)
        if (!b.Vuoto())
            return true;
    return false;
}

void BlocchiEliminati::MostraUltimo()
{
    if (visibile_ >= 0 && visibile_ < blocchi_.size() && !blocchi_.at(visibile_).Vuoto())
        return;
    // Needed when no block holds rows: Ultimo then leaves the cursor alone, and it would stay on
    // an empty place.
    visibile_ = -1;
    Ultimo();
}

bool BlocchiEliminati::Vai(int indice)
{
    // Already being on the block found counts as no change, so Primo on the first block gives
    // false.
    if (indice < 0 || indice == visibile_)
        return false;
    visibile_ = indice;
    return true;
}

bool BlocchiEliminati::Primo()
{
    for (int i = 0; i < blocchi_.size(); ++i)
        if (!blocchi_.at(i).Vuoto())
            return Vai(i);
    return false;
}

bool BlocchiEliminati::Precedente()
{
    for (int i = visibile_ - 1; i >= 0; --i)
        if (!blocchi_.at(i).Vuoto())
            return Vai(i);
    return false;
}

bool BlocchiEliminati::Successivo()
{
    // With nothing shown the cursor is -1 and the search starts from block 0, whereas Precedente
    // finds nothing.
    for (int i = visibile_ + 1; i < blocchi_.size(); ++i)
        if (!blocchi_.at(i).Vuoto())
            return Vai(i);
    return false;
}

bool BlocchiEliminati::Ultimo()
{
    for (int i = static_cast<int>(blocchi_.size()) - 1; i >= 0; --i)
        if (!blocchi_.at(i).Vuoto())
            return Vai(i);
    return false;
}

void BlocchiEliminati::Consuma(int indice)
{
    if (indice < 0 || indice >= blocchi_.size())
        return;
    // Only the rows go: removing the entry would shift the indexes of the later blocks.
    blocchi_[indice].righe.clear();
    if (visibile_ == indice)
        visibile_ = -1;
}

void BlocchiEliminati::Svuota()
{
    blocchi_.clear();
    visibile_ = -1;
}
