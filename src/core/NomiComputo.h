#pragma once
// A bill's kind and progress-statement number follow from its file name alone: "Progetto" or
// "Variante" and two digits, progress statements "SAL_" and two digits.

#include <QString>

// "progetto", "variante", "sal" or "", from characters 1 to 4 of the last six of the name.
// A progress statement gives "sal" only when flag is non-zero, else "variante". An empty name
// is replaced, in the caller's variable too, by PercorsoComputo().
QString TipoComputo(QString& nome, int flag);
QString TipoComputo(const QString& nome = QString(), int flag = 0);

// The value of the last two characters when the third from the end is "_", else 0. An empty
// name is replaced by PercorsoComputo() the same way.
int NumeroSal(QString& nome);
int NumeroSal(const QString& nome = QString());

// How many progress statements the current bill's folder holds without a gap from SAL_01
// (99 when all of them are there).
int ContaSal();

// Checks the numbering of the progress statements in the current bill's folder for a gap (a
// warning only). cartella receives the folder; testo the warning for the caller to show, ""
// when none.
void VerificaNumerazioneSal(QString& testo, QString& cartella);

// The name of progress statement n: "SAL_" and two digits.
QString NomeSal(int n);
