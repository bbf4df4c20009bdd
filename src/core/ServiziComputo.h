#pragma once
// What core asks of the subsystems above it, which it cannot include. The main window sets
// these at start-up; until then each is empty and core goes on without it.

#include <functional>

struct ServiziComputo {
    // The scan of the installed price lists into ListaTariffeInstallate (price lists); false
    // when the program cannot go on without them.
    std::function<bool()> CaricaPrezzari;
    // The file manager, shown modally in the mode of ModoScambio (main window).
    std::function<void()> MostraGestioneFile;
    // The recent list changed: the File menu shows its first four entries (main window).
    std::function<void()> AggiornaMenuRecenti;
};

ServiziComputo& Servizi();
