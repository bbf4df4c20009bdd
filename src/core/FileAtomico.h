#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// The one way the programs write a file: all or nothing. On failure the old file is
// left as it was, errore receives an Italian message (with the cause: full disk, read-only
// folder …) and the result is false.
bool ScriveFileAtomico(const QString& percorso, const QByteArray& dati, QString* errore = nullptr);

// The cause of a failed write, in Italian, from the system's error number and from the state
// of the file and its folder ("spazio esaurito sul disco", "cartella in sola lettura" …).
// dimensione: the bytes that were to be written.
QString CausaErroreScrittura(const QString& percorso, int codiceSistema, qint64 dimensione = 0);

// One file of a set written together: its name in the folder and its new contents, or its
// removal (a file that is not there needs none).
struct FileInsieme {
    QString nome;
    QByteArray dati;
    bool rimuovi = false;
};

// Writes and removes the files of one folder as one: whatever moment the program is stopped
// at, the folder holds all the old files or all the new ones once RiprendeScritture has run
// on it. The new contents are written beside the files first; a note in the folder then marks
// the set as whole, and the files are replaced. False, with the message, when the set could
// not be written: the old files are then as they were, unless the message says that the set
// will be completed when the folder is next opened.
bool ScriveFileInsieme(const QString& cartella, const QList<FileInsieme>& file, QString* errore = nullptr);

// A folder held for the writing of its sets, across processes, for as long as the object
// lives; a set left halfway there is put in place first. A writer that reads files of the
// folder, changes them and writes them back does all three under one hold: what it reads is
// then whole (never the old half of a save cut short) and stays as read until it writes.
class CartellaInsieme {
public:
    explicit CartellaInsieme(const QString& cartella);
    ~CartellaInsieme();
    CartellaInsieme(const CartellaInsieme&) = delete;
    CartellaInsieme& operator=(const CartellaInsieme&) = delete;

    // False, with the message, when another program holds the folder or a set left halfway
    // there could not be put in place: nothing may then be read for a rewrite.
    bool Pronta(QString* errore = nullptr) const;
    // ScriveFileInsieme under this hold.
    bool Scrive(const QList<FileInsieme>& file, QString* errore = nullptr);

private:
    QString cartella_;
    int fd_ = -1;
    bool occupata_ = false;
    QString incompleto_; // why a set left halfway could not be completed
};

enum class EsitoRipresa { Nulla, Completata, Scartata, NonCompletata };

// Run on a folder before its files are read: completes a set of ScriveFileInsieme whose note
// was written, drops one whose note was not, and removes the temporary files a stop left
// behind, those of the sets and those of the atomic writer ("name.XXXXXX") for the names
// nostro recognises. NonCompletata, with the message, when a whole set could not be put in
// place (the folder is then left for the next try).
EsitoRipresa RiprendeScritture(const QString& cartella, const std::function<bool(const QString&)>& nostro = {},
                               QString* errore = nullptr);
