#pragma once
// The worksheet's way into the chapter editor (GestioneSub): the table filled from the open
// bill, the editor shown modally, the composed table handed to the bill's rebuild on O.K.

#include "chapters/frmCapitoli.h"

class MotoreComputo;
class QWidget;

// modo 0: editing, with the chapter shown in the worksheet marked; 1: sums only (the mode word
// is "sommatoria" meanwhile). soloLettura: the bill is open read-only. Without a hand-over in
// collegamenti the composed table goes to RiscriveComputo of motore with aiuti (the archive
// lookups that complete the articles of chapters taken from other bills); the chooser of
// another bill is by default the file manager in "Copia da ...". True when the bill was rebuilt.
bool GestioneSub(QWidget* genitore, MotoreComputo& motore, int modo, bool soloLettura,
                 CollegamentiCapitoli collegamenti, const AiutiRiscrittura& aiuti = {});
