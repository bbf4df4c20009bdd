#pragma once
// Archives the program writes as RTF. A group file, the internal prices of a work, the
// lump-sum works of a bill of reference or an analysis archive may be stored as RTF or as
// plain text; readers load them with LeggeTestoRicco (core/RtfLettore.h) and see the
// plain text with CR LF breaks.

#include "prices/archivi/ArchivioPrezzi.h"

#include <QString>

// An archive as RTF in the program's own layout: MS Sans Serif, colours black, red and
// blue; each header in blue, each long text in black (size 10), each incidence block in
// red (size 8), each part on its own line and closed by a paragraph end. The document
// ends after the last part.
QString ComponeArchivioRtf(const QList<BloccoArticolo>& articoli);

// The archive text edited in the price-list window as RTF, every line kept (blank lines and
// text before the first header included) and drawn as the pane presents it
// (PresentazioneArchivio.h): read back with LeggeTestoRicco it gives the text again.
QString ArchivioRtfDalTesto(const QString& testo);

// The first group file of a new user tariff: one example article coded with the group
// token and "001".
QString ArchivioGruppoIniziale(const QString& tokenGruppo);
