#pragma once
// The shortcuts that move a folder list to a special place, the drive pop-up, the folder
// browser, the drive lists' change and the menu of favourite work folders.

#include <QString>
#include <QStringList>

class ListaCartelle;
class ListaUnita;
class QMenu;

// The shortcut buttons (cmdSysFolder) of the windows that pick folders.
namespace CartellaSistema {
constexpr int Percorso = 0;
constexpr int Programma = 1; // "Cartella Programma"
constexpr int Desktop = 2;   // "Desktop"
constexpr int Documenti = 3; // "Cartella Documenti"
constexpr int Computer = 4;  // "Risorse del Computer": the drive pop-up
constexpr int Rete = 10;     // "Risorse di Rete"
} // namespace CartellaSistema

// Moves the folder list as the shortcut asks (modo 0: to percorso). A place that cannot be
// reached leaves the list where it was.
void ImpostaCartellaSistema(int modo, ListaCartelle* lista, const QString& percorso = QString());

// The drive pop-up over the folder list: a chosen drive becomes the list's path;
// "Documenti condivisi" comes back as cartellaSpeciale = 46; Annulla changes nothing.
void ElencaUnita(int& cartellaSpeciale, ListaCartelle* lista);

// The folder browser, starting at the special folder: a chosen folder on a ready drive
// becomes the list's path.
void SfogliaCartelle(int cartellaSpeciale, const QString& titolo, ListaCartelle* lista);

// The change handler of a drive list: the folder list goes to the chosen drive; a drive
// that is not ready gets "Discon non pronto" and the drive list goes back, once.
void CambiaUnita(ListaCartelle* cartelle, ListaUnita* unita);

// The favourite work folders as the menu's items "mnuPref(1)", "mnuPref(2)" … (each
// captioned with its folder); the folders listed.
QStringList CaricaPreferiti(QMenu* menu, const QString& applicazione);
