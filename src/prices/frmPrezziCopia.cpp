// Copying articles of any archive into an archive of the user.

#include "prices/frmPrezzi.h"

bool frmPrezzi::InCopiatura() const
{
    return false;
}

void frmPrezzi::SorgenteInterni(const QString&)
{
}
