#pragma once
// The articles without price list of the editable bill: what their editor starts from, and
// the edited header line, texts and incidences written back into the item with the rows and
// amounts that follow. No window: the worksheet opens the price editor and calls these.

#include <QString>

class MotoreComputo;

// What the price editor shows of item voce: the price "pt" (in the work's currency, for the
// editor in euro), the long text with CR LF, the unit, the labour and safety percentages.
struct DatiSenzaCodice {
    double prezzo = 0;
    QString testo;
    QString unita;
    double manodopera = 0;
    double sicurezza = 0;
};
DatiSenzaCodice LeggeArticoloSenzaCodice(const MotoreComputo& m, int voce);

struct EsitoSenzaCodice {
    bool cambiato = false;
    QString rifiuto; // the message when the edit is refused (the bill left as it was)
};
// The editor's answer for item voce: testata the header line it left ("Art. ", code, blank,
// unit, "¨", price), testo the long text (CR LF), the percentages.
EsitoSenzaCodice ScriveArticoloSenzaCodice(MotoreComputo& m, int voce, const QString& testata, const QString& testo,
                                           double manodopera, double sicurezza);

namespace MessaggiSenzaCodice {
inline const QString ACorpoConDati =
    QStringLiteral("Operazione annullata !! Per poter considerare il prezzo <A Corpo> è necessario liberarlo dei "
                   "righi contenenti dati numerici");
inline const QString Titolo = QStringLiteral("Inserisce prezzo SENZA codice");
} // namespace MessaggiSenzaCodice
