#pragma once
// The settings file "defCOM" in the data folder: program-wide defaults, one small cp1252 text
// with CR LF line ends, fields within a line separated by ",". Every reader and writer of the
// file goes through here.
//
//  1  format marker 100                  5  currency, then "," folder "," increment per list
//  2  0                                  6  firm line printed in page headers
//  3  rows, list colour, "#" minutes     7  professionals flag (-1 or 0)
//  4  "-2", colours, 0, lines, symbol    8… count and lines of the design professionals, then
//                                           count and lines of the works-direction ones

#include "core/Messaggi.h"

#include <QString>
#include <QStringList>
#include <functional>

struct ContenutoImpostazioni {
    QString Riga1, Riga2, Riga3, Riga4, Riga5, Riga6;
    QString FlagProfessionisti;
    QStringList Progettisti;     // design professionals
    QStringList DirezioneLavori; // works-direction professionals
    bool Incompleto = false;     // lines or list entries were missing
    bool RigheInPiu = false;     // lines beyond the lists: a count is wrong, rewriting would drop them
};

// The settings file path: PercorsoImpostazioni, else "defCOM" in the data folder.
QString FileImpostazioni();

// Reads a settings file; missing lines read as empty and set Incompleto. False, with an
// Italian message, when the file cannot be read.
bool LeggeContenutoImpostazioni(const QString& percorso, ContenutoImpostazioni& contenuto, QString* errore = nullptr);
// The lines of a settings file; both professionals lists always written, each as its count
// and its lines.
QStringList RigheImpostazioni(const ContenutoImpostazioni& contenuto);
bool ScriveContenutoImpostazioni(const QString& percorso, const ContenutoImpostazioni& contenuto,
                                 QString* errore = nullptr);

// Line 3 from DisponeRighi, ColorePrezzari and MinutiAutosalvataggio.
QString RigaTreImpostazioni();
// Line 4 from the sheet colours, LineeSeparazione and the symbol caption.
QString RigaQuattroImpostazioni();

// Writes the default file when there is none: the installed price lists (scanned first when
// not yet known) with increment "0.000". False, with the reason in messaggi, when writing
// failed.
bool CreaImpostazioni(Messaggi& messaggi);

// Rewrites the file from the current display values. Line 5 is rebuilt from the price lists
// of the current slot (TariffeLavoro) with ricomponeTariffe (the tariffs window or the settings
// dialog is shown), keeping the currency read; otherwise it stays as read. Line 6 and the
// professionals are kept. Nothing is written when the file exists but cannot be read. What
// went wrong goes into messaggi.
bool ScriveImpostazioni(bool ricomponeTariffe, Messaggi& messaggi);
// The same, with completa changing the content (lines 1 to 5 already set) before it is written.
bool ScriveImpostazioni(bool ricomponeTariffe, Messaggi& messaggi,
                        const std::function<void(ContenutoImpostazioni&)>& completa);

// The start-up reader: the display values of lines 1 to 4, ValutaLavoro, and slot 0 of
// TariffeLavoro from line 5 and the installed price lists; a line 5 naming lists no longer
// installed, or lacking installed ones, is mended and the file rewritten. False when no price
// list is installed (the program cannot start). messaggi receives, in order, what the user
// must be told: a file that cannot be made or read, an incomplete file, a failed rewrite.
bool LeggeImpostazioniDefault(Messaggi& messaggi);
