#pragma once
// Writes that meet a full disk or a folder the program may not write to, each in a child
// process of its own: the body runs there and its report (a text) comes back.

#include <QString>

#include <functional>
#include <optional>

// Runs corpo with cartella (an existing, empty folder) turned into a file system of a few
// kilobytes of its own. Nothing when the system allows no such file system here.
std::optional<QString> ConDiscoPiccolo(const QString& cartella, const std::function<QString()>& corpo);

// Fills the file system of cartella with a file "riempimento" until it has no room left.
void RiempieDisco(const QString& cartella);

// Runs corpo as a user without rights on other users' folders (as "nobody" when the tests
// run as root, who may write anywhere); the folders it needs must be readable by all.
QString ComeUtenteComune(const std::function<QString()>& corpo);
