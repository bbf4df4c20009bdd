#pragma once
// The amounts of the sheet's rows written as the display form writes them (Formatta), into a
// buffer of the caller's: a page never shown brings a new amount on nearly every row, and a
// string made for each, with a table to keep them, cost more than writing them again.

#include "core/Importi.h"
#include "core/NumeriMotore.h"

#include <QString>
#include <QStringView>
#include <cmath>
#include <iterator>

struct ImportoFoglioBuffer {
    char16_t testo[48];
    TestoFissoBuffer fisso;
    // The rare amount the buffer does not take (a value by a half of its last decimal, a huge one).
    QString lungo;
};

// Formatta(importo, valuta, valuta, decimaliImporti); the view lasts as long as the buffer and
// its next use.
inline QStringView ImportoFoglio(double importo, const QString& valuta, int decimaliImporti,
                                 ImportoFoglioBuffer& buffer)
{
    const double v = std::isfinite(importo) ? importo : 0.0;
    // Zero shows nothing; a small amount shows its leading zero, as the fixed text has it.
    if (v == 0)
        return QStringView();
    const int decimali = DecimaliValuta(valuta, valuta, decimaliImporti);
    // The fixed text's quick way rounds the 15 digits the display form rounds, half away from
    // zero, and gives up near a half, where only the display form's own way is sure.
    if (decimali <= 6) {
        const QStringView fisso = TestoFisso(v, decimali, buffer.fisso);
        const char16_t* cifre = buffer.fisso.cifre;
        const char16_t* inizio = reinterpret_cast<const char16_t*>(fisso.utf16());
        if (inizio >= cifre && inizio < cifre + std::size(buffer.fisso.cifre)) {
            const char16_t* fine = inizio + fisso.size();
            char16_t* scritto = buffer.testo;
            if (*inizio == u'-')
                *scritto++ = *inizio++;
            const qsizetype interi = fine - inizio - (decimali > 0 ? decimali + 1 : 0);
            scritto = ScriveGruppiMigliaia(inizio, interi, scritto);
            if (decimali > 0) {
                *scritto++ = u',';
                for (const char16_t* d = inizio + interi + 1; d < fine; ++d)
                    *scritto++ = *d;
            }
            return QStringView(buffer.testo, scritto - buffer.testo);
        }
    }
    buffer.lungo = Formatta(v, valuta, valuta, decimaliImporti);
    return buffer.lungo;
}
