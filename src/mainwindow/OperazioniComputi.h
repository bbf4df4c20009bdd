#pragma once
// The bills of a work as files: their names, the empty bill, copies with their companions,
// deletion with a backup, the annotation and the date rewritten in place. No window here:
// each operation gives back what happened and the message for the user.

#include "core/FileAtomico.h"
#include "core/UnitaComputo.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The companions copied and deleted with a bill (its path followed by the suffix), matched
// without regard to case; the Capitolato's ones ("_Cap", "_Cap1" …) go with them.
extern const QStringList SuffissiCompagni;

// "Progetto", "Variante" or "SAL_" followed by two characters, in any case.
bool NomeComputoValido(const QString& nome);
// The bills of a folder, sorted without regard to case.
QStringList ComputiCartella(const QString& cartella);
// The companion files of a bill that exist, with their real names.
QStringList CompagniComputo(const QString& percorsoComputo);
// A progress statement by its name ("s" or "S" first) / a project ("p" or "P" first).
bool ENomeSal(const QString& nome);
bool ENomeProgetto(const QString& nome);

// The first free name of prefisso ("Progetto", "Variante", "SAL_") from 01 to 99 in the
// folder; "" with the message when all are taken.
QString ProssimoNomeComputo(const QString& cartella, const QString& prefisso, QString* messaggio = nullptr);

// The empty bill: nine lines; riferimento goes after the "0/" of line 5.
QStringList RigheComputoVuoto(const QDate& oggi, const QString& riferimento = QString());
// The head of a bill made by the PWE import: six lines, the importer writes the chapters.
QStringList RigheComputoImportato(const QDate& oggi, int decimaliQuantita);
// The bill of reference a new progress statement inherits: header line 5 (after "/") of the
// statement numbered one less; "" for statement 1 or when it cannot be read.
QString RiferimentoSalPrecedente(const QString& cartella, int numero);
// The removal of every companion of a bill that is there (for a set of the folder).
QList<FileInsieme> RimozioneCompagni(const QString& percorsoComputo);
// Writes the empty bill at percorso (a statement numbered 2 or more inherits its reference),
// with the companions a deleted bill of that name left behind removed in the same writing.
bool CreaFile(const QString& percorso, const QDate& oggi, QString* errore = nullptr);

// The text a new bill gets from sorgente: a fresh header when either is a progress statement
// (reference: the previous statement's, or progettoRiferimento for statement 1), else the
// source as it is; then a line end. False, with "Il file selezionato non è un computo", when the
// source holds no chapter.
bool TestoCopiaComputo(const QString& sorgente, const QString& destinazione, const QString& progettoRiferimento,
                       QString& testo, QString* messaggio = nullptr);
// Writes that text at destinazione and copies the source's companions beside it, as one
// writing that also removes the companions an older bill of that name left behind.
bool VerificaECopiaComputo(const QString& sorgente, const QString& destinazione, const QString& progettoRiferimento,
                           QString* messaggio = nullptr);

// A file copied whole through the atomic writer (the copy is writable whatever the source).
bool CopiaFile(const QString& sorgente, const QString& destinazione, QString* errore = nullptr);
// Each companion of sorgente copied to the same suffix of destinazione; false at the first
// that cannot be copied.
bool CopiaCompagni(const QString& sorgente, const QString& destinazione, QString* errore = nullptr);

// Deletion: the bill and every companion are first copied as name + ".bck" into cartellaBackup,
// written together (older copies of the same names replaced only when all are written); when
// the copy fails nothing is deleted. Then the bill and its companions go as one.
struct EsitoEliminazione {
    bool eliminato = false;
    QStringList copie; // the backup files written
    QString messaggio; // what went wrong
};
EsitoEliminazione EliminaComputo(const QString& percorso, const QString& cartellaBackup);

// The title line (header line 6) of a bill, and its annotation as the list shows it: the text
// after three characters of code 23, the iteration pair (code 23 and a digit) kept apart.
struct AnnotazioneComputo {
    QString testo;
    QString coppia; // "" or code 23 + digit
};
AnnotazioneComputo LeggeAnnotazione(const QString& rigaTitolo);
// The annotation as the title line keeps it: filtered as a typed text, on one line.
QString FiltraAnnotazione(const QString& annotazione);
// Rewrites the title line with the new annotation (filtered), the rest of the file as it was;
// false with the message when the bill has no title line (an old bill that must be opened and
// saved first).
bool ScriveAnnotazione(const QString& percorso, const QString& annotazione, QString* messaggio = nullptr);
// The annotation of a bill made by the import, which only opening and saving may change.
bool AnnotazioneImportata(const QString& annotazione);

// Header line 1 with the date replaced where it stands (after the "|" of a statement line).
QString RidataRigaUno(const QString& rigaUno, const QString& data);
bool ScriveDataComputo(const QString& percorso, const QString& data, QString* messaggio = nullptr);

// The file from the line of its first "þ" to the end, for viewing; false when it cannot be
// read or is not a bill.
bool TestoVisualizzazione(const QString& percorso, QString& testo);
// The whole file holds "þ": a bill.
bool EComputo(const QString& percorso);
