#include "core/finestre/DisegnoGlifiComune.h"

#include "core/GlifiRaster.h"

#include <QCoreApplication>

namespace {

std::shared_ptr<DisegnoGlifi>& DisegnoGlifiDelProgramma()
{
    static std::shared_ptr<DisegnoGlifi> comune;
    return comune;
}

void LasciaDisegnoGlifiComune()
{
    DisegnoGlifiDelProgramma().reset();
}

} // namespace

std::shared_ptr<DisegnoGlifi> DisegnoGlifiComune()
{
    // Without an application there is nothing to go with: each asks for its own.
    if (!QCoreApplication::instance())
        return std::make_shared<DisegnoGlifi>();
    std::shared_ptr<DisegnoGlifi>& comune = DisegnoGlifiDelProgramma();
    if (!comune) {
        comune = std::make_shared<DisegnoGlifi>();
        // Dropped as the application closes (the widgets still holding it keep it until they go).
        qAddPostRoutine(LasciaDisegnoGlifiComune);
    }
    return comune;
}
