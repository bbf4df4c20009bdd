#pragma once
// The price-list lookups as the commands and windows use them: what the lookups return is
// shown here, and the wait cursor is set here, never inside the lookups.

#include "core/finestre/Interfaccia.h" // MostraMessaggi

class QWidget;

// The start-up scan of the installed price lists (CaricaPrezzari) with its warnings shown,
// before any window. Without price lists the user is told, the program is asked to end and
// the result is false: the caller must not go on.
bool AvviaPrezzari();

