#pragma once
// What the price-list lookups have to tell the user. They return it; the command or window
// that called them shows it, in the order met (ComandiPrezzi.h).

#include <QList>
#include <QString>

struct MessaggioPrezzi {
    enum class Tipo {
        Avviso, // an information box
        Errore  // an error box
    };
    Tipo tipo = Tipo::Avviso;
    QString testo;
};

using MessaggiPrezzi = QList<MessaggioPrezzi>;
