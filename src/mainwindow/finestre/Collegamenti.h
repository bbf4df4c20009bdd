#pragma once
// The main window's wiring of the services (core ServiziFinestre.h) to the windows of the
// subsystems, and what its commands read of it.

#include "core/ServiziFinestre.h"

// A bill can be opened: its worksheet window exists, and, unless the path is already chosen
// (a recent bill), the file manager to choose it.
bool AperturaDisponibile(bool conGestioneFile = true);
// Works and bills can be managed (File > Apre/Crea), even before a bill can be opened.
bool GestioneFileDisponibile();

// Wires every entry whose subsystem is built. Called once at start-up.
void CollegaSottosistemi();
