#pragma once
// The four documents of the works schedule: the bar schedule and the schedule with the amount
// of every period (A4 landscape, the months split into tables), the summary with days and
// man-days (A4 portrait) and the chart of the progressive amount (a PNG picture). Each is
// composed in an RtfScrittore and written whole into a temporary document; the writer lays out
// its own pages (rows of exact height, a page break before a row that would not fit), so it
// knows how many pages the document has.

#include "chapters/GraficoCrono.h"
#include "chapters/ResocontoCrono.h"
#include "core/Messaggi.h"
#include "documents/PezziRtf.h"

#include <QString>

enum class TipoStampaCrono {
    Resoconto = 0, // "_UominiDì.Rtf"
    Barre = 1,     // "_CronoBarre.Rtf"
    Importi = 2,   // "_CronoImporti.Rtf"
    Grafico = 3,   // "_CronoGrafic.Rtf"
};

// The name after the bill's name and the title of each document.
QString SuffissoDocumentoCrono(TipoStampaCrono tipo);
QString TitoloDocumentoCrono(TipoStampaCrono tipo);
// The definitive path offered for the current bill's document.
QString DefinitivoCrono(TipoStampaCrono tipo);

// The tables of the bar and amounts documents for P parts a month.
struct ImpaginazioneCrono {
    int mesiPerTabella = 0;
    int bordoDescrizione = 0; // right edge of the description column, twips
    int larghezzaPeriodo = 0; // twips
    int dimensioneTesto = 0;  // half points (20 = 10 pt)
};
// The amounts tables keep inside the printable width of the landscape page: where the listed
// period width would pass its right margin the periods share what the description leaves.
ImpaginazioneCrono ImpaginazioneTabelle(TipoStampaCrono tipo, int parti);
inline constexpr int LarghezzaStampabileOrizzontale = 16840 - 750 - 750;

// What a document needs: the schedule, its currency, the contract data for the works title
// (Text1(0)), and whether a bill is open (without one "Lavori di " stands alone).
struct DatiStampaCrono {
    const GrigliaRaggruppamento* griglia = nullptr;
    ValutaCrono valuta;
    DatiLavoroDocumenti lavoro;
    bool computoAperto = false;
};

// Composes a document into file; pagine receives its page count. The summary and amounts come
// from the holder as the views compute them; the chart is drawn into a PNG of its own.
// False, with the message, when the schedule cannot give the document (the summary's tokens do
// not fit, a chart without amounts).
bool ScriveDocumentoCrono(RtfScrittore& file, TipoStampaCrono tipo, const DatiStampaCrono& dati, int& pagine,
                          Messaggi& messaggi);

// The document written into a new temporary document (the pipeline's), its path in temporaneo.
bool StampaCrono(TipoStampaCrono tipo, const DatiStampaCrono& dati, QString& temporaneo, int& pagine,
                 Messaggi& messaggi);
// The chart document: its picture goes into the document itself, no file or clipboard between.
bool SalvaGraficoCrono(const DatiStampaCrono& dati, QString& temporaneo, int& pagine, Messaggi& messaggi);
