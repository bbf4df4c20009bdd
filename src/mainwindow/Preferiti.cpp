/*
 * Edits the list of favourite folders in memory and stores it in the settings. The editing
 * functions change the caller's list and selection together and save nothing; ScrivePreferiti has
 * to be called for the result to last.
 */
#include "mainwindow/Preferiti.h"

#include "core/Impostazioni.h"
#include "mainwindow/OperazioniLavori.h"

namespace {

const QString Applicazione = QStringLiteral("Velmiran");
const QString Sezione = QStringLiteral("Preferiti");

} // namespace

void ScrivePreferiti(const QStringList& cartelle)
{
    // Without this, a list shortened from three folders to two would leave the old "Preferiti3"
    // behind.
    CancellaImpostazione(Applicazione, Sezione);
    for (int i = 0; i < cartelle.size(); ++i)
        ScriveImpostazione(Applicazione, Sezione, QStringLiteral("Preferiti%1").arg(i + 1), cartelle.at(i));
}

int IndicePreferito(const QStringList& lista, const QString& cartella)
{
    for (int i = 0; i < lista.size(); ++i) {
        if (lista.at(i).compare(cartella, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

EsitoPreferito AggiungePreferito(QStringList& lista, int& selezione, const QString& cartella)
{
    if (!ECartellaLavoro(cartella))
        return EsitoPreferito::NonLavoro;
    if (IndicePreferito(lista, cartella) >= 0)
        return EsitoPreferito::GiaPresente;
    lista.prepend(cartella);
    selezione = 0;
    return EsitoPreferito::Aggiunto;
}

void RimuovePreferito(QStringList& lista, int& selezione)
{
    if (selezione < 0 || selezione >= lista.size())
        return;
    lista.removeAt(selezione);
    // The index now points at the following entry. Removing entry 2 of three leaves size 2, so the
    // selection drops to 1.
    if (lista.isEmpty())
        selezione = -1;
    else if (selezione >= lista.size())
        selezione = int(lista.size()) - 1;
}

void SpostaPreferito(QStringList& lista, int& selezione, int verso)
{
    // Any negative verso means up; zero counts as down.
    const int altra = selezione + (verso < 0 ? -1 : 1);
    if (selezione < 0 || selezione >= lista.size() || altra < 0 || altra >= lista.size())
        return;
    lista.swapItemsAt(selezione, altra);
    selezione = altra;
}
