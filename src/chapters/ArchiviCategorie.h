#pragma once
// The category archives: reusable lists of category names kept per purpose in the program
// folder's "Gruppi" ("Gpp_Edilizia.txt": the purpose's three letters, "_", the name, ".txt"),
// one description per line; in "_Sic" a line is the description, Tab and the incidence
// ("2.50"), and the older "2.5/Scavi" lines are converted when read. "Lombardia" of "_Sic" is
// the built-in guideline table, read-only, and a reserved name. No window here.

#include "core/Messaggi.h"

#include <QList>
#include <QString>
#include <QStringList>

// The built-in archive of "_Sic".
inline const QString ArchivioLombardia = QStringLiteral("Lombardia");

// "Gpp" for "_Gpp": the mode word's three letters.
QString LettereArchivio(const QString& modo);
QString CartellaArchivi();
// The file of an archive ("" for a name that is not safe as a file name).
QString PercorsoArchivio(const QString& modo, const QString& nome);
// The built-in archive: "Sic_Lombardia" (NoEditFile).
bool ArchivioIncorporato(const QString& modo, const QString& nome);

// The archives of a purpose, sorted without regard to case; for "_Sic" "Lombardia" added (a
// file of that reserved name is not listed again). "_Gpp" and "_Crn" with no archive get their
// default "Edilizia" written first; the other purposes may give an empty list.
QStringList ElencoArchivi(const QString& modo, Messaggi& messaggi);

// A row of the archive grid: the mark, the description, and in "_Sic" the incidence.
struct RigaArchivio {
    QString segno;
    QString descrizione;
    QString incidenza; // "_Sic" only, "2.50" or ""
    bool operator==(const RigaArchivio&) const = default;
};

// The rows of an archive. In "_Sic" every line from the first without a Tab on is read in the
// older layout (incidence "/" description) and convertito is set. The built-in archive gives
// the guideline table. False, with the cause, when the file cannot be read.
bool CaricaArchivioCategorie(const QString& modo, const QString& nome, QList<RigaArchivio>& righe, bool& convertito,
                             Messaggi& messaggi);
// Writes the rows (from the description on, joined by Tab; empty rows left out).
bool SalvaArchivioCategorie(const QString& modo, const QString& nome, const QList<RigaArchivio>& righe,
                            Messaggi& messaggi);

// A name typed for a new, copied or renamed archive. Nothing to do (cancelled, or the
// current name in any case) gives Nessuna; refusals carry their message.
enum class EsitoNomeArchivio { Valido, Nessuna, Riservato, InUso, NonValido };
EsitoNomeArchivio ControllaNomeArchivio(const QString& nome, const QString& attuale, const QStringList& elenco,
                                        QString* messaggio = nullptr);

// The operations on the files; false with the cause in messaggi.
bool CreaArchivio(const QString& modo, const QString& nome, Messaggi& messaggi);
bool CopiaArchivio(const QString& modo, const QString& da, const QString& a, Messaggi& messaggi);
bool RinominaArchivio(const QString& modo, const QString& da, const QString& a, Messaggi& messaggi);
bool EliminaArchivio(const QString& modo, const QString& nome, Messaggi& messaggi);

// The incidence typed in the grid: two decimals and ".", "" for zero.
QString IncidenzaArchivio(const QString& testo);

namespace MessaggiArchivi {
inline const QString NomeRiservato = QStringLiteral("Nome riservato");
inline const QString NomeInUso = QStringLiteral("Operazione annullata perchè il nome digitato è già in uso.");
inline const QString NomeNonValido =
    QStringLiteral("Il nome digitato non può essere usato come nome di file: non deve contenere spazi né i caratteri "
                   "\\ / : * ? \" < > |.");
inline const QString UnicoArchivio =
    QStringLiteral("Non è consentito eliminare l'unico Raggruppamento presente in Archivio");
inline const QString ConfermaElimina =
    QStringLiteral("ATTENZIONE !!!  Eliminando il M i dati persi non potranno più essere recuperati.\r\nSicuro di "
                   "volere eliminare il Raggruppamento Selezionato ?");
inline const QString PromptCrea = QStringLiteral("\r\nDIGITARE IL NOME DA ASSEGNARE AL NUOVO RAGGRUPPAMENTO.");
inline const QString PromptCopia =
    QStringLiteral("\r\nDIGITARE IL NUOVO NOME CON CUI SALVARE IL RAGGRUPPAMENTO CORRENTE.");
inline const QString PromptRinomina =
    QStringLiteral("\r\nDIGITARE IL NUOVO NOME DA ASSEGNARE AL RAGGRUPPAMENTO SELEZIONATO.");
inline const QString Informazione =
    QStringLiteral("Chiudere la procedura per Copiare nel Raggruppamento in elaborazione gli eventuali RIGHI "
                   "selezionati con la \"X\".");
QString SalvareArchivio(const QString& nome);
QString UscireSenzaSalvare(const QString& nome);
// The help text by purpose.
QString Aiuto(const QString& modo);
} // namespace MessaggiArchivi
