#pragma once
// What logic has to tell the user travels back to the window or command that called it,
// in the order the user is to read it; only they show it (MostraMessaggi in Interfaccia.h).
// Logic includes this header alone, never the message seam.

#include <QList>
#include <QString>

enum class TipoMessaggio {
    Informazione, // an information box
    Errore,       // an error box
    Semplice,     // a box without icon
};

struct MessaggioUtente {
    TipoMessaggio tipo = TipoMessaggio::Informazione;
    QString testo;
    bool operator==(const MessaggioUtente&) const = default;
};

using Messaggi = QList<MessaggioUtente>;
