#pragma once
// The print of the economic summary: the preview the table turns into (rows without amounts
// dropped, references written into the descriptions, letters and numbers recounted, total rows
// and the rounding row added), built on a copy so that leaving it gives the table back as it
// was, and the RTF document written from the preview.

#include "accounting/TabellaQuadro.h"
#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/PezziRtf.h"

#include <QString>

// What the print takes from the table when the preview starts.
struct TestiStampa {
    QString lavori;      // the works total (chapter "A")
    QString lavoriNetti; // the works less the safety amount with increments
    QString sicurezza;   // how the safety amount was found, in words
};
TestiStampa TestiStampaQuadro(const TabellaQuadro& tabella);
QString DescrizioneSicurezzaStampa(const QString& testoOpzione);

enum class EsitoAnteprima {
    SenzaLavori,  // the works total is empty: MessaggioSenzaLavori
    ImportiNulli, // one row with an amount or none: MessaggioImportiNulli
    Pronta,
};
QString MessaggioSenzaLavori();
QString MessaggioImportiNulli();

// The preview of tabella in anteprima (a transformed copy; tabella is left alone).
EsitoAnteprima PreparaStampaQuadro(const TabellaQuadro& tabella, TabellaQuadro& anteprima);

// What the document prints beside the table.
struct DatiStampaQuadro {
    QString dataSal;       // the bill's date
    bool progetto = false; // a project bill: the works directors sign, otherwise the designers
    DatiLavoroDocumenti lavoro;
};

// The document of a previewed table, composed into file.
void ComponeStampaQuadro(RtfScrittore& file, const TabellaQuadro& anteprima, const TestiStampa& testi,
                         const DatiStampaQuadro& dati);
// The same written whole into a new temporary document (its path in percorso): every print gets a
// document of its own, so the one AprePerWord found still open never blocks it. False, with the
// reason, when it could not be written.
bool StampaQuadro(const TabellaQuadro& anteprima, const TestiStampa& testi, const DatiStampaQuadro& dati,
                  QString& percorso, Messaggi& messaggi);
// The name of the definitive copy: the bill's file name and "_Qdr.Rtf".
QString NomeStampaQuadro(const QString& percorsoComputo);
