#pragma once
// The small archives of priced items that analyses take their rows from ("#perAnalisi"):
// one file per kind of material, "0_Trasporti", "0_Manodopera". One line per item:
// description, unit, price, reference, separated by Tab.

#include <QList>
#include <QString>
#include <QStringList>

using RigoMateriale = QStringList; // description, unit, price, reference

namespace ArchiviAnalisi {
inline const QString Cartella = QStringLiteral("#perAnalisi");
inline const QString Trasporti = QStringLiteral("0_Trasporti");
inline const QString Manodopera = QStringLiteral("0_Manodopera");
inline const QString Predefinito = QStringLiteral("Edili");
} // namespace ArchiviAnalisi

namespace MessaggiMateriali {
inline const QString NomeEsistente = QStringLiteral("Un file con questo nome già esiste.\r\nOperazione annullata.");
inline const QString UnicoArchivio = QStringLiteral("Impossibile eliminare l'unico archivio Materiali presente.");
inline const QString NomeNonValido =
    QStringLiteral("Il nome indicato non può essere il nome di un file.\r\nOperazione annullata.");
QString ScritturaFallita(const QString& nome, const QString& causa);
} // namespace MessaggiMateriali

// The materials archives of the folder (files not beginning "0_"), letters without regard to
// case; "Edili" when there is none.
QStringList ElencoArchiviMateriali(const QString& cartella);

// The items of an archive file; a missing file has none. perPannello drops the rows that an
// analysis cannot take from an archive ("%" and lump-sum units). A file that exists but cannot
// be read gives no items and its message in errore: the caller must not save over it.
QList<RigoMateriale> LeggeArchivioMateriali(const QString& percorso, bool perPannello, QString* errore = nullptr);
// Every row with something in it, four cells joined by Tab; atomic.
bool ScriveArchivioMateriali(const QString& percorso, const QList<RigoMateriale>& righi, QString* errore = nullptr);
// Rows da … a of origine moved to the end of destinazione, which is then sorted by description.
void SpostaRighiMateriali(QList<RigoMateriale>& origine, int da, int a, QList<RigoMateriale>& destinazione);
void OrdinaPerDescrizione(QList<RigoMateriale>& righi);

// A name an archive of the folder may have: a plain file name, not one of the "0_" tables.
bool NomeArchivioMateriali(const QString& nome);

// Creating, deleting and renaming an archive of the folder, with elenco following; "" when
// done, else the message (every name checked as above first).
QString CreaArchivioMateriali(const QString& cartella, const QString& nome, QStringList& elenco);
QString EliminaArchivioMateriali(const QString& cartella, const QString& nome, QStringList& elenco);
QString RinominaArchivioMateriali(const QString& cartella, const QString& vecchio, const QString& nuovo,
                                  QStringList& elenco);
