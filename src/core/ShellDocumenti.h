#pragma once
// Documents, folders and programs opened through the desktop, and whether a document is
// still open in another program.

#include "core/Messaggi.h"

#include <QString>
#include <functional>

// Opens a document with the desktop's application, a folder in the file manager, or a web
// address ("http://", "https://", "mailto:") in the browser, through the opener installed (the
// windows install the seam of core/finestre/Interfaccia.h, which the tests answer); without one,
// straight through the desktop (ApreConDesktop).
bool ApreDocumento(const QString& percorso);
bool ApreConDesktop(const QString& percorso);
void ImpostaApertoreDocumenti(std::function<bool(const QString&)> apertore);

// Window states the callers pass (the desktop decides how a started program shows).
constexpr int FinestraIngrandita = 3;
constexpr int FinestraSenzaAttivare = 4;

// Opens a document, folder or web address with the desktop's application (through the
// shell seam), or starts a program with its parameters and working folder. False when
// the file is missing or nothing could open it; no message is shown.
bool ShellDocument(const QString& sDocName, const QString& parametri = QString(), const QString& cartella = QString(),
                   int WS = FinestraIngrandita);

// True while the word processor holds the document: the office suite keeps a lock file
// ".~lock.<name>#" beside every document it has open. strCheckTask is the document's path,
// or a bare name looked up among the documents of the data folder's "Temp". ExactMatch:
// the name must be the document's exactly; otherwise it must be contained in it, letter
// case ignored.
bool TaskExists(const QString& strCheckTask, bool ExactMatch);
// The same for one document by its path.
bool DocumentoAperto(const QString& percorso);

// Starts a system program: "explorer.exe" with a folder opens the folder in the file
// manager, "notepad.exe" with a file opens it in the text editor; any other program is
// looked for among the installed ones. Missing: false, with "Applicazione non trovata" in
// messaggi.
bool AvviaProgrammaSistema(const QString& programma, const QString& parametri, Messaggi& messaggi);
