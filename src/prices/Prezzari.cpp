#include "prices/Prezzari.h"

#include "prices/FileTariffa.h"

#include "core/Cartelle.h"
#include "core/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString PrimaRiga(const QString& percorso)
{
    QStringList righe;
    LeggeRigheFile(percorso, righe);
    return righe.value(0);
}

} // namespace

bool CaricaPrezzari()
{
    const QString prezzari = TrovaPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("Prezzari")));
    if (prezzari.isEmpty() || !QFileInfo(prezzari).isDir()) {
        SegnalaErrore(nullptr, QStringLiteral("Il programma non può continuare perchè manca la cartella delle tariffe.\n"
                                              "Per consentire l'avvio del programma è sufficiente installare anche una "
                                              "sola delle tariffe presenti nel pacchetto di installazione."));
        return false;
    }
    ListaTariffeInstallate.clear();
    const QStringList cartelle =
        QDir(prezzari).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& nome : cartelle) {
        const QString cartella = UnisciPercorso(prezzari, nome);
        const QString schema = LeggeSchemaCodice(cartella);
        const QString indice = TrovaPercorso(UnisciPercorso(cartella, QStringLiteral("0_Indice")));
        if (nome.toLower() == QLatin1String("#peranalisi") || indice.isEmpty())
            continue;
        QString valuta = PrimaRiga(indice);
        if (valuta.contains(QLatin1Char('\\'))) {
            // A chaptered tariff: the currency is in the index of the folder its line 1 names.
            if (!valuta.startsWith(QLatin1Char('\\')))
                valuta.prepend(QLatin1Char('\\'));
            const QString capitolo = PercorsoDentro(cartella, valuta.mid(1) + QStringLiteral("\\0_Indice"));
            const QString trovato = capitolo.isEmpty() ? QString() : TrovaPercorso(capitolo);
            if (trovato.isEmpty()) {
                Avvisa(nullptr, QStringLiteral("Attenzione!!\nLa tariffa %1 non sarà caricata perchè non è stato trovato "
                                               "il file\n%2\nfondamentale per il corretto utilizzo del'archivio.")
                                    .arg(nome, capitolo.isEmpty() ? cartella + valuta : capitolo));
                continue;
            }
            valuta = PrimaRiga(trovato).section(QLatin1Char(','), 0, 0);
        }
        ListaTariffeInstallate.append(nome + QLatin1Char('\t') + valuta + QLatin1Char('\t') + schema);
    }
    if (ListaTariffeInstallate.isEmpty()) {
        SegnalaErrore(nullptr, QStringLiteral("Impossibile avviare l'applicazione per mancanza di Prezzari."));
        return false;
    }
    return true;
}
