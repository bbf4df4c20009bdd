#pragma once
// Works ("Lavori") as folders ending in "_Vlm": recognising them, the write check of every
// command that writes, creating a work, and copying chosen bills into a new work.

#include <QString>
#include <QStringList>

// Any folder whose name ends in "_vlm" in any case.
bool ECartellaLavoro(const QString& percorso);

// The characters a work name may not hold ("._\/:*?<>|@, " and the double quote).
extern const QString CaratteriNomeLavoro;
// A name as the name box keeps it: refused characters dropped.
QString FiltraNomeLavoro(const QString& nome);

// The write check: a temporary file made and removed in cartella. False, with the message
// for a read-only medium, when it cannot be made. Nothing of the user's is touched.
bool VerificaScrittura(const QString& cartella, QString* messaggio = nullptr);

// A new work: cartella/nome + "_vlm", created empty. "" with the message when the name is
// empty, the folder's path holds a blank, the work exists or the folder cannot be made.
QString CreaLavoro(const QString& cartella, const QString& nome, QString* messaggio = nullptr);

// Every file of the work and of its "AttiDefinitivi" made writable again (bills copied from a
// read-only medium); failures are left to the operation that later writes the file. The
// number of files changed.
int ToglieSoloLetturaLavoro(const QString& cartella);

// The question asked when refused characters were dropped from the name typed for a new work
// ("Scuola media" becomes "Scuolamedia"): it says what the work will be called.
QString DomandaNomeLavoroCambiato(const QString& nome, const QString& cartella);

// The choice completed with the earlier progress statements: choosing a statement also chooses
// every statement before it, back to SAL_01 (scanning from the highest chosen one, as listed).
// nomi is the work's bill list in its order; scelti the chosen names; the result keeps list order.
QStringList CompletaSceltaSal(const QStringList& nomi, const QStringList& scelti);

// The work files copied with the first bill: the old internal-prices file "0_Ine" becomes
// "0_In1" (the newer name wins when both are there).
struct FileLavoroDaCopiare {
    QString sorgente;
    QString destinazione;
};
QList<FileLavoroDaCopiare> FileLavoro();

// Copies the chosen bills (completed as above), their companions and the work files into the
// new work cartella/nome + "_Vlm". Returns the new work's folder, or "" with the message (the
// name missing, nothing chosen, the folder there already, a copy that failed: then the new
// folder, made by this copy, is removed again).
QString CopiaComputi(const QString& sorgente, const QStringList& nomi, const QStringList& scelti,
                     const QString& cartella, const QString& nome, QString* messaggio = nullptr);
