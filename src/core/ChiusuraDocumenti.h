#pragma once
// Small text and file utilities of the input dialog's holder, and the close protocol of a
// window that edits a stored text document: the window writes its content into the
// temporary file, which is compared with the stored document before the user is asked
// whether to save. The window puts the question and shows the messages; the protocol only
// decides.

#include "core/Messaggi.h"

#include <QString>
#include <functional>

// Removes the separator (CR LF when empty) from testo, in place. modo "p": repeatedly from
// the start; "": repeatedly from the end, each time with the blanks that then end the text;
// any other mode (normally "pd"): both.
void toglieAcapo(QString& testo, const QString& modo = QString(), const QString& separatore = QString());

// Makes an existing file writable by its owner again, the one file attribute Linux has of
// read-only, hidden, system and archive. Nothing for an empty path or a missing file.
// False when there was nothing to do or the file's permissions cannot be changed.
bool ToglieSoloLettura(const QString& percorso);

// The window's part of the close protocol.
class DocumentoModificabile {
public:
    virtual ~DocumentoModificabile() = default;
    // Writes the whole content into percorsoTemporaneo (an empty file for an empty
    // document) and gives the path of the document's own file (or leaves it empty and sets
    // PercorsoCorrente to it). False when it could not write; the window has then told the user.
    virtual bool SalvaDocumento(const QString& percorsoTemporaneo, QString& percorsoDocumento) = 0;
};

enum class RispostaChiusura { Salva, NonSalva, Annulla };
// Whether to save, asked by the window that closes: Yes/No/Cancel with Yes preset.
using DomandaChiusura = std::function<RispostaChiusura(const QString& domanda)>;

// The close request of a document window: -1 when the window must stay open, 0 when it may
// close. The copy goes to percorsoTemporaneo, when empty to the temporary document
// PercorsoFileTemp; PercorsoCorrente is the same after the call as before. A document whose
// path holds a non-breaking space is never closed this way.
int ChiudeFile(DocumentoModificabile& finestra, const DomandaChiusura& chiede, Messaggi& messaggi,
               const QString& percorsoTemporaneo = QString());

// Compares the stored document with the temporary copy (surrounding blanks aside; a missing
// document counts as empty) and, when they differ, asks whether to save: Yes replaces the
// document with the copy through the atomic writer, No drops the copy, Cancel drops it and
// keeps the window open. -1 or 0 as ChiudeFile. A file that cannot be read or written keeps
// the window open, with the reason in messaggi.
int GestioneChiusura(const QString& percorsoDocumento, const QString& percorsoTemporaneo, const DomandaChiusura& chiede,
                     Messaggi& messaggi);
