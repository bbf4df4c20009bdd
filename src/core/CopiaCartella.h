#pragma once
#include <QString>

// Copies the folder sorgente, with everything under it, to destinazione. The copy is made
// beside destinazione first and takes its place only when complete, so what was there
// (an older copy) is replaced as a whole, or left as it was on failure. Symbolic links are
// copied as links. False, with an Italian message in errore, on failure.
bool CopiaCartella(const QString& sorgente, const QString& destinazione, QString* errore = nullptr);
