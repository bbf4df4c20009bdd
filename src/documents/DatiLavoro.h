#pragma once
// The contract data the documents print, taken from the work's general-data file and the
// user's logo in the program folder.

#include "documents/PezziRtf.h"

struct DatiGeneraliLavoro;

// From a general-data file as read; the logo is used only when the file asks for it and
// both logo files are in the program folder.
DatiLavoroDocumenti DatiLavoroDalFile(const DatiGeneraliLavoro& dgl);
// From the work folder of the bill at percorsoComputo; a work without "0_dgl" (or with a
// damaged one, which the worksheet reports when it opens the bill) gives what was read.
DatiLavoroDocumenti DatiLavoroDelComputo(const QString& percorsoComputo);
