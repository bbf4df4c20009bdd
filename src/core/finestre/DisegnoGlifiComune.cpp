#include "core/finestre/DisegnoGlifiComune.h"

#include "core/GlifiRaster.h"

std::shared_ptr<DisegnoGlifi> DisegnoGlifiComune()
{
    // Held by the widgets, not by the program: the types it keeps go with the last of them,
    // before the application and its fonts.
    static std::weak_ptr<DisegnoGlifi> comune;
    std::shared_ptr<DisegnoGlifi> d = comune.lock();
    if (!d) {
        d = std::make_shared<DisegnoGlifi>();
        comune = d;
    }
    return d;
}
