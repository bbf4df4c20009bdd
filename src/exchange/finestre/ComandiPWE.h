#pragma once
// The commands of the PWE exchange that show what the export and the recovery tell: the
// export of the open bill, and the pick of a bill document of a work turned into a PWE file
// for the import window.

#include <QString>

class MotoreComputo;
class QWidget;

// "ESPORTA in formato PWE": the bill of motore, whose file is percorsoComputo (without the
// read-only mark), written as percorsoComputo + ".Pwe" with its work's general data; the
// closing message, or why nothing was written, shown to the user.
void EsportaPWE(QWidget* genitore, MotoreComputo& motore, const QString& percorsoComputo);

// "Importa da Documento RTF di Velmiran" of the file manager: the pick of a definitive
// document of the work, read back into a PWE file beside it. That file's path, "" when the
// pick was cancelled or nothing was written (the message then shown). PercorsoCorrente is
// left as it was.
QString CreaPWEDaRtf(QWidget* genitore, const QString& cartellaLavoro);
