/*
 * Builds the list of installed tariffs from the subfolders of "Prezzari". Each folder with an
 * index gives one tab-separated entry; the currency comes from the index's first line or, for a
 * tariff split into chapters, from the index of the chapter that line names. A tariff whose
 * chapter index is missing is skipped with a warning, while having no tariff at all is an error.
 */
#include "prices/Prezzari.h"

#include "core/Cartelle.h"
#include "core/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "prices/FileTariffa.h"
#include "prices/IndiceTariffa.h"

#include <QDir>
#include <QFileInfo>

bool CaricaPrezzari()
{
    const QString prezzari = TrovaPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("Prezzari")));
    if (prezzari.isEmpty() || !QFileInfo(prezzari).isDir()) {
        SegnalaErrore(nullptr, QStringLiteral("Il programma non può continuare perchè manca la cartella delle tariffe.\n"
                                              "Per consentire l'avvio del programma è sufficiente installare anche una "
                                              "sola delle tariffe presenti nel pacchetto di installazione."));
        return false;
    }
    // Cleared only once the folder is known to exist, so a failed check leaves the previous list
    // in place.
    ListaTariffeInstallate.clear();
    const QStringList cartelle =
        QDir(prezzari).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& nome : cartelle) {
        const QString cartella = UnisciPercorso(prezzari, nome);
        const QString schema = LeggeSchemaCodice(cartella);
        const QString indice = TrovaPercorso(UnisciPercorso(cartella, NomiFileTariffa::Indice));
        if (nome.toLower() == QLatin1String("#peranalisi") || indice.isEmpty())
            continue;
        QString valuta;
        LeggeRigo1Indice(indice, valuta);
        if (RigoIndiceACapitoli(valuta)) {
            // A chaptered tariff: the currency is in the index of the chapter its line 1 names.
            const QString capitolo = CartellaCapitolo(cartella, CapitoloDaRigo1(valuta));
            // With no chapter folder there is no index path to report, so the message shows the
            // folder followed by the raw first line.
            const QString atteso = capitolo.isEmpty() ? cartella + QLatin1Char('/') + valuta
                                                      : UnisciPercorso(capitolo, NomiFileTariffa::Indice);
            const QString trovato = capitolo.isEmpty() ? QString() : TrovaPercorso(atteso);
            if (trovato.isEmpty()) {
                Avvisa(nullptr, QStringLiteral("Attenzione!!\nLa tariffa %1 non sarà caricata perchè non è stato trovato "
                                               "il file\n%2\nfondamentale per il corretto utilizzo del'archivio.")
                                    .arg(nome, atteso));
                continue;
            }
            LeggeRigo1Indice(trovato, valuta);
            // Only the text before the first comma is kept: "Euro,x" gives "Euro".
            valuta = valuta.section(QLatin1Char(','), 0, 0);
        }
        ListaTariffeInstallate.append(nome + QLatin1Char('\t') + valuta + QLatin1Char('\t') + schema);
    }
    // Also reached when folders exist but each of them was skipped above.
    if (ListaTariffeInstallate.isEmpty()) {
        SegnalaErrore(nullptr, QStringLiteral("Impossibile avviare l'applicazione per mancanza di Prezzari."));
        return false;
    }
    return true;
}
