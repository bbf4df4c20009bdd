/*
 * Takes a folder list to a new place, whether asked by a shortcut, the drive pop-up, the folder
 * browser or a drive list, and fills the menu of favourite folders. A shortcut gives either a path
 * at once or a special folder's code; the code is turned into a path, and when it has none the
 * browser opens instead. A refused or cancelled choice returns before SetPath, so the list stays
 * where it was.
 */
#include "core/finestre/SceltaCartelle.h"

#include "core/Cartelle.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/ListeCartelle.h"
#include "core/Unita.h"
#include "core/finestre/frmBrowsDlg.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSignalBlocker>

void ImpostaCartellaSistema(int modo, ListaCartelle* lista, const QString& percorso)
{
    if (!lista)
        return;
    int speciale = -1;
    switch (modo) {
    case CartellaSistema::Percorso: lista->SetPath(percorso); return;
    case CartellaSistema::Programma: lista->SetPath(CartellaProgramma()); return;
    case CartellaSistema::Desktop: speciale = CartellaDesktop; break;
    case CartellaSistema::Documenti: speciale = CartellaDocumenti; break;
    case CartellaSistema::Computer:
        // speciale goes in as -1 and changes when the shared documents are picked. A picked drive
        // has already moved the list inside the call, and a cancelled pop-up has nothing to do, so
        // both return here.
        ElencaUnita(speciale, lista);
        if (speciale != CartellaDocumentiCondivisi)
            return;
        break;
    case CartellaSistema::Rete: speciale = CartellaRete; break;
    default: return;
    }
    const QString cartella = CartellaSpeciale(speciale);
    if (!cartella.isEmpty())
        lista->SetPath(cartella);
    else
        SfogliaCartelle(speciale, QString(), lista);
}

void ElencaUnita(int& cartellaSpeciale, ListaCartelle* lista)
{
    frmBrowsDlg popup(lista ? lista->window() : nullptr);
    popup.Riempie(ElencoUnita());
    popup.AttivaLista(lista);
    // The root drive is "/" too: only a confirmed choice counts.
    if (EseguiDialogo(popup) != QDialog::Accepted)
        return;
    const QString scelta = popup.Risultato();
    if (scelta.isEmpty())
        return;
    if (scelta == DocumentiCondivisi)
        cartellaSpeciale = CartellaDocumentiCondivisi;
    else if (lista)
        lista->SetPath(scelta);
}

void SfogliaCartelle(int cartellaSpeciale, const QString& titolo, ListaCartelle* lista)
{
    RichiestaFile r;
    r.genitore = lista ? lista->window() : nullptr;
    r.tipo = TipoSceltaFile::Cartella;
    r.titolo = titolo.isEmpty() ? QStringLiteral("Scegliere una cartella") : titolo;
    r.cartella = InizioSfoglia(cartellaSpeciale);
    const QString scelta = ScegliFile(r);
    if (scelta.isEmpty())
        return;
    if (!UnitaPronta(UnitaDiPercorso(scelta)) || !QFileInfo(scelta).isDir()) {
        Avvisa(r.genitore, QStringLiteral("Il Disco selezionato non è disponibile"));
        return;
    }
    if (lista)
        lista->SetPath(scelta);
}

void CambiaUnita(ListaCartelle* cartelle, ListaUnita* unita)
{
    if (!cartelle || !unita)
        return;
    const QString unitaScelta = unita->Drive();
    const QString unitaCartella = UnitaDiPercorso(cartelle->Path());
    // A folder deep inside the chosen drive is kept: without this test, choosing the same drive
    // again would throw the list back to the drive's own path.
    if (unitaScelta == unitaCartella)
        return;
    if (UnitaPronta(unitaScelta)) {
        cartelle->SetPath(unitaScelta);
        return;
    }
    Avvisa(unita->window(), QStringLiteral("Discon non pronto"));
    // Back to the folder list's drive without a second change.
    const QSignalBlocker blocco(unita);
    unita->SetDrive(cartelle->Path());
}

QStringList CaricaPreferiti(QMenu* menu, const QString& applicazione)
{
    const QStringList cartelle = CartellePreferite(applicazione);
    if (!menu)
        return cartelle;
    // actions() returns a list of its own, so entries can be removed and deleted during the loop.
    // Items from an earlier call go, while mnuPref(0) and entries with other names stay.
    for (QAction* a : menu->actions()) {
        if (a->objectName().startsWith(QLatin1String("mnuPref(")) && a->objectName() != QLatin1String("mnuPref(0)")) {
            menu->removeAction(a);
            delete a;
        }
    }
    for (int i = 0; i < cartelle.size(); ++i) {
        QAction* a = menu->addAction(cartelle[i]);
        // Numbered from 1, the first folder being mnuPref(1), because the loop above never removes
        // mnuPref(0).
        a->setObjectName(QStringLiteral("mnuPref(%1)").arg(i + 1));
        a->setData(cartelle[i]);
    }
    return cartelle;
}
