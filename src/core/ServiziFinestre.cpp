/*
 * Keeps one shared set of window callbacks, created when first requested.
 */
#include "core/ServiziFinestre.h"

ServiziFinestre& Servizi()
{
    static ServiziFinestre servizi;
    return servizi;
}
