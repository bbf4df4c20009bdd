#pragma once
// The work folder "Test_Vlm" of the price-list fixtures given internal prices with analyses
// ("0_In1"), a second archive ("0_In2") and an older "0_InE"; a second work "Vecchio_Vlm" with
// the older archive alone; an analysis archive and a user tariff holding an analysis.

#include "SupportoPrezzi.h"

#include <QString>

struct LavoroInterni {
    explicit LavoroInterni(const QString& nome);

    ProgrammaProva programma;
    QString lavoro;  // "Test_Vlm"
    QString vecchio; // "Vecchio_Vlm"
    QString analisiNp001, analisiNp101, analisiMuro, analisiTariffa;
};

// Where the screenshots go: $VELMIRAN_SCHERMATE, else "schermate" in the test's folder.
QString CartellaSchermate();
