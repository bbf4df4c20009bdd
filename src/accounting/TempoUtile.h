#pragma once
// The contract's time: days granted, extensions and suspensions, the completion dates, and the
// rules by which the general-data window sets the delivery, start and suspension dates.

#include "accounting/FileDatiGenerali.h"

#include <QString>

// The day counts (CalcolaTempoUtile). Counts are held within ±99,999,999: a file may hold any
// number ("1e308"), and no sum may overflow.
struct TempoUtile {
    int giorniContratto = 0; // txtGiorni(0)
    int proroghe = 0;        // txtGiorni(2): the extensions alone
    int totaleProroghe = 0;  // txtTotProroghe: contract days + extensions
    int sospensioni = 0;     // txtTotSospensioni
    int totale = 0;          // txtTotGiorni: contract days + extensions + suspensions
    // "dd/mm/yyyy": start + contract days - 1, start + total days - 1; "" while the contract
    // days or the start date are missing.
    QString ultimazione1, ultimazione2;
};
TempoUtile CalcolaTempoUtile(const DatiGeneraliLavoro& dati);
// A count as the window shows it: right-aligned in 5 characters.
QString GiorniAllineati(int giorni);

// The calendar days of one suspension (0 while it has no resumption date).
int GiorniSospensione(const Sospensione& s);

// A click on the delivery (inizio false) or start date and the date chosen in the calendar:
// the clicked date takes it, and the other too while it is not set; a start before the
// delivery moves the other date to the one chosen. False when nothing changed.
bool ImpostaDataLavori(QString& consegna, QString& inizio, bool inizioScelto, const QString& scelta);

// Before the calendar opens on a suspension (ripresa false) or resumption date of line riga:
// "" when it may be edited, otherwise the message that says why not.
QString ControllaModificaSospensione(const QList<Sospensione>& elenco, int riga, bool ripresa);
// The date chosen for it: set when it keeps the dates strictly in order (previous resumption
// < suspension < resumption < next suspension; the dates not yet set are not compared);
// otherwise the list is left alone and messaggio receives the two lines to show.
bool ImpostaDataSospensione(QList<Sospensione>& elenco, int riga, bool ripresa, const QString& data,
                            QString* messaggio = nullptr);

namespace TestiTempo {
inline const QString RipresaPrecedenteMancante =
    QStringLiteral("Data Ripresa della precedente Sospensione non assegnata");
inline const QString SospensioneMancante = QStringLiteral("Data Sospensione non assegnata.");
inline const QString DataNonCoerente =
    QStringLiteral("Data non coerente con quelle già assegnate.\nSi consiglia, comunque, di verificare anche che il "
                   "rigo selezionato sia quello che si vuole effettuvamente editare.");
} // namespace TestiTempo
