#pragma once
// The fixed help texts of the main window's "?" entries. Lines end in CR LF.

#include <QString>

// File > "?", beside "Salva Con Nome".
QString AiutoSalvaCome();
// Strumenti > "?": the paragraph put before the notes on opening bills.
QString AiutoRicalcolo();
// Modifica > "?".
QString AiutoModifica();
// ProcedureColleGate > "?": with a bill shown (a plain message) and on the start screen.
QString AiutoProcedureConComputo();
QString AiutoProcedureCollegate();
// The "?" beside the progress-statement box of the title strip.
QString AiutoCasellaSal();
