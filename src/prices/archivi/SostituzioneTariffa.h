#pragma once
// Moving the items of a bill from one tariff onto another, without windows: the tariffs the
// bill uses, the checks of the two choices, the code rewrite of "Campania 13" and the loop
// over the item table. The command (window, confirmation, re-reading of the articles) is in
// frmCambiaTar.

#include "core/Messaggi.h"

#include <QString>
#include <QStringList>
#include <functional>

class TabellaVoci;

namespace TestiSostituzione {
QString ScegliereTariffe();
QString TariffeUguali();
QString UtenteENormale();
QString Aiuto();
QString Conferma(const QString& vecchia, const QString& nuova);
QString Effettuata();
QString ArticoliRimasti(int quanti);
} // namespace TestiSostituzione

// The tariffs of the items, each once, in the order of the items' keys; internal prices and
// lump-sum works left out.
QStringList TariffeUsateNelComputo(const TabellaVoci& voci);

// "" when the pair may be exchanged, else the message.
QString ControllaScambioTariffe(const QString& vecchia, const QString& nuova);

// The code rewrite for "Campania 13": the second character becomes ".", a "." follows the
// first twelve characters, then each ".." becomes "." in one pass from the left.
QString CodiceCampania13(const QString& codice);

// The code as the replacing tariff gives it (normalised by its code scheme and fetched);
// "" when the scheme refuses it or the tariff lacks it.
using TrovaCodice = std::function<QString(const QString& tariffa, const QString& codice)>;
// The lookup through the installed tariffs (scheme from ListaTariffeInstallate, PrelevaArticolo).
QString CercaCodiceInTariffa(const QString& tariffa, const QString& codice);

struct EsitoSostituzione {
    int spostate = 0; // items moved onto the new tariff
    int rimaste = 0;  // items whose code the new tariff lacks: tariff, code and prices kept
};
// Moves every item of vecchia onto nuova (rows 1 to the last).
EsitoSostituzione SostituisceTariffaVoci(TabellaVoci& voci, const QString& vecchia, const QString& nuova,
                                         const TrovaCodice& trova = CercaCodiceInTariffa);
