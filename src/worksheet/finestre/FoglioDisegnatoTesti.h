#pragma once
// The looks the sheet takes into the texts of its rows, a row or an article at a time: each
// answers as the library's search answers, without its set-up for so short a look.

#include <QString>
#include <QStringView>

// Whether cell 0 carries a row-kind mark ("œ" or the lump-sum character).
bool SegnatoFoglio(QStringView cella);
// Where the first two blanks side by side start, at da (not negative) or after; -1 when none.
qsizetype DueBianchiFoglio(QStringView testo, qsizetype da);
// Where an article text's " ...(come all'art. " starts; -1 when it has none.
qsizetype RinvioFoglio(QStringView testo);
// A code row's margin: its item number, padded to four and marked "^" when the item's note
// says anything (written into appoggio), else the number alone.
QStringView MargineCodiceFoglio(QStringView numero, QStringView nota, QString& appoggio);
