/*
 * Holds the program's single set of services, created on first use.
 */
#include "core/ServiziComputo.h"

ServiziComputo& Servizi()
{
    static ServiziComputo servizi;
    return servizi;
}
