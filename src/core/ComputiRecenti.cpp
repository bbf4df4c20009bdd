/*
 * Keeps the shared newest-first list ElencoComputiRecenti in step with the settings store and the
 * File menu. Adding or removing a path edits the list in memory, writes it out under keys numbered
 * from 1, and then calls the menu hook if one is set. Loading goes the other way: keys are sorted
 * by number, values normalized and filtered, and entries whose file is gone are removed through
 * RimuoveRecente, which rewrites the store.
 */
#include "core/ComputiRecenti.h"

#include "core/Impostazioni.h"
#include "core/Percorsi.h"
#include "core/ServiziFinestre.h"

#include <QMap>

namespace {

const QString Applicazione = QStringLiteral("Velmiran");
const QString Sezione = QStringLiteral("RecentFiles");
const QString Chiave = QStringLiteral("RecentFile");

qsizetype Posizione(const QString& percorso)
{
    for (qsizetype i = 0; i < ElencoComputiRecenti.size(); ++i) {
        if (ElencoComputiRecenti.at(i).compare(percorso, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Overwrites keys 1 to the list's size and deletes none, so a list that got shorter needs the
// section cleared first.
void ScriveElenco()
{
    for (qsizetype i = 0; i < ElencoComputiRecenti.size(); ++i)
        ScriveImpostazione(Applicazione, Sezione, Chiave + QString::number(i + 1), ElencoComputiRecenti.at(i));
}

void AggiornaMenu()
{
    if (Servizi().AggiornaMenuRecenti)
        Servizi().AggiornaMenuRecenti();
}

} // namespace

void AggiungeRecente(const QString& percorso)
{
    const qsizetype i = Posizione(percorso);
    if (i >= 0)
        ElencoComputiRecenti.removeAt(i);
    // Dropping index 3 keeps the three newest, which with the new path fill the four menu places.
    if (ElencoComputiRecenti.size() >= MassimoRecenti)
        ElencoComputiRecenti.removeAt(3);
    ElencoComputiRecenti.prepend(percorso);
    ScriveElenco();
    AggiornaMenu();
}

void RimuoveRecente(const QString& percorso)
{
    CancellaImpostazione(Applicazione, Sezione);
    const qsizetype i = Posizione(percorso);
    if (i >= 0)
        ElencoComputiRecenti.removeAt(i);
    ScriveElenco();
    AggiornaMenu();
}

void AzzeraRecenti()
{
    CancellaImpostazione(Applicazione, Sezione);
    ElencoComputiRecenti.clear();
    AggiornaMenu();
}

void CaricaRecenti()
{
    if (LeggeImpostazione(Applicazione, Sezione, Chiave + QStringLiteral("1")).isEmpty())
        return;
    // The store lists keys in text order (RecentFile10 before RecentFile2): read them by number.
    QMap<int, QString> perNumero;
    for (const QString& k : ChiaviImpostazione(Applicazione, Sezione)) {
        if (!k.startsWith(Chiave, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int n = k.mid(Chiave.size()).toInt(&ok);
        if (ok && n > 0)
            perNumero.insert(n, LeggeImpostazione(Applicazione, Sezione, k));
    }
    ElencoComputiRecenti.clear();
    for (const QString& valore : std::as_const(perNumero)) {
        const QString percorso = NormalizzaPercorso(valore);
        // Of duplicates, compared without case, the one with the lowest number stays.
        if (!percorso.isEmpty() && Posizione(percorso) < 0 && ElencoComputiRecenti.size() < MassimoRecenti)
            ElencoComputiRecenti.append(percorso);
    }
    AggiornaMenu();
    // A removal changes the list under the loop, so the path is passed as a copy and the scan
    // starts over; it ends after a pass that removes nothing.
    for (bool rimosso = true; rimosso;) {
        rimosso = false;
        for (const QString& percorso : std::as_const(ElencoComputiRecenti)) {
            if (!EsistePercorso(percorso)) {
                RimuoveRecente(QString(percorso));
                rimosso = true;
                break;
            }
        }
    }
}
