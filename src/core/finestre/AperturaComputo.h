#pragma once
// The questions and notes of opening a bill, as the open command shows them (the opening itself
// is the worksheet's ApreComputo, without windows).

#include <QString>

// The mode question: the common message box with its choice frame over testo. 0 open as the
// editable bill (replacing the one there), 1 read-only, -1 cancelled.
int DomandaModoApertura(const QString& testo);

// Refuses an operation while bills are open read-only: testo "" on return then. "/" and any
// other text choose the message.
void ControllaSoloLettura(QString& testo);

// The note on how articles are stored in bill files, with extra as its first paragraph.
void MostraNoteApertura(const QString& extra = QString());
QString TestoNoteApertura(const QString& extra = QString());
