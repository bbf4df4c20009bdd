#pragma once
// Readers and editors of the texts that make up a bill file: the header lines, the chapter
// header rows, the quantity-reference rows and the article texts.

#include <QString>
#include <QStringList>

// The header of a bill, elements 0 to 6: (1)…(5) header lines 1 to 5, adjusted; (6) the
// second field of line 5 (the bill of reference); (0) the quantity-decimals digit of line 1
// (only when reading from the caller's open file).
//
// Reads the bill at percorso (matched without regard to case); false, with an Italian message,
// when it cannot be read. Line 1 stays whole.
bool LeggeTestataComputo(const QString& percorso, QStringList& testata, QString* errore = nullptr);
// Reads the next five lines of the caller's open file (righe from posizione, which moves past
// them). Line 1 loses its fictitious-statement tag "SF…" into marca and is split at its Chr(1)
// into element 1 and element 0; percorso receives line 1 as it stood before that split.
void LeggeTestataComputo(const QStringList& righe, int& posizione, QStringList& testata, QString& percorso,
                         QString& marca);
// The adjustments of the header lines 1 to 5 (elements 1 to 5 of testata) that both readers
// apply: the old safety form of line 4 and the split of line 5.
void AdattaTestataComputo(QStringList& testata);

// Splits a chapter header. capitolo ≤ 0: titolo = the text before "þ" (trimmed), codice = the
// text after it up to "©" (else the first blank), resto = what follows (a copy of codice when
// nothing does; left as it was when neither character is there). capitolo > 0: an old header
// (at most one character after "þ") is rewritten in place as titolo, "þ", "0101" and the
// chapter in two digits, an old lump-sum header keeping the last 14 characters of its title
// and "©"; a current header is left alone.
void ScomponeTestataCapitolo(QString& testata, int capitolo, QString& titolo, QString& codice, QString& resto);

// Whether the chapter header's title (before "þ", spaces and case aside) is nome, in any bill.
bool TitoloCapitoloUguale(const QString& testata, const QString& nome);

// Whether the chapter header is the special chapter nome of the current progress statement
// (only progress statements have special chapters); an empty nome becomes "LAVORI A CORPO"
// in a progress statement.
bool CapitoloSpeciale(const QString& testata, QString& nome);
bool CapitoloSpeciale(const QString& testata, const QString& nome = QString());

// A field of a quantity-reference row (a fixed text of 40 characters): "n" the referenced
// item number, "c" its chapter (stored after "/"), "q" the referenced quantity, "u" nothing.
// With valore "§" the field is read; otherwise valore is written into it and "" returned.
// The row is first trimmed and padded to 40 characters (the caller's variable keeps that form).
QString CampoRigoRiferimento(QString& riga, const QString& chiave, const QString& valore);

// A row text without "œ" loses its non-breaking spaces and its trailing blanks; a marked row
// is left alone.
void PulisceRigo(QString& riga);

// The text wrapped into the lines a box 4650 twips wide shows in Arial 9: elements 1 to n are
// the lines, Chr(1) ends each paragraph and the last line; element 0 is kept as the caller had it.
void PreparaRigheTesto(const QString& testo, QStringList& righe);
// The paragraph marking of PreparaRigheTesto over lines already broken (each paragraph after
// the first begins with CR LF).
void MarcaParagrafiRighe(const QStringList& linee, QStringList& righe);
