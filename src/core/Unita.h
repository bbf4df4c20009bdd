#pragma once
// The machine's drives (mounted volumes), the special folders of the desktop and the
// user's favourite work folders, as the folder choosers list them.

#include <QList>
#include <QString>
#include <QStringList>

// Drive types and their names in the drive lists.
enum class TipoUnita { Sconosciuto = 0, Removibile = 1, Fisso = 2, Remoto = 3, CdRom = 4, RamDisk = 5 };
QString NomeTipoUnita(TipoUnita tipo);

struct UnitaDisco {
    QString radice; // the mount point: "/", "/media/mario/CHIAVETTA" …
    QString nome;   // the volume's label
    TipoUnita tipo = TipoUnita::Sconosciuto;
};

// The drives a user works on: the root, the home and data volumes, removable media,
// network shares; the system's own mounts are left out.
QList<UnitaDisco> ElencoUnita();
// "Disco Fisso (/)": the type name, " (", the mount point, ")".
QString VoceUnita(const UnitaDisco& unita);
// The mount point of a drive list entry: the text between "(" and its last character.
QString UnitaDaVoce(const QString& voce);
// True when the drive can be read now (an empty reader or a lost share is not ready).
bool UnitaPronta(const QString& radice);
// The mount point of the drive that holds percorso.
QString UnitaDiPercorso(const QString& percorso);

// The last entry of the drive pop-up, and its special folder.
inline const QString DocumentiCondivisi = QStringLiteral("Documenti condivisi");

// Special folders by their shell numbers: 0 the desktop, 5 the user's documents, 46 the
// shared documents; 18 (the network) has no folder. "" when the folder does not exist.
constexpr int CartellaDesktop = 0;
constexpr int CartellaDocumenti = 5;
constexpr int CartellaRete = 18;
constexpr int CartellaDocumentiCondivisi = 46;
QString CartellaSpeciale(int identificativo);
// Where browsing for a special folder without a path starts (the network shares mounted
// for the user, else the home folder).
QString InizioSfoglia(int identificativo);

// The favourite work folders of the settings store (application, section "Preferiti", keys
// "Preferiti1", "Preferiti2" … read by number) that still exist, each an absolute path to a
// folder named "…_Vlm" (any other entry is left out); none unless the store has
// "Preferiti1" and the application is "Velmiran".
QStringList CartellePreferite(const QString& applicazione);
