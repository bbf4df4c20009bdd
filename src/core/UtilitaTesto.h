#pragma once
// Small services on texts, files and numbers shared by every window.

#include "core/Messaggi.h"

#include <QString>
#include <QStringList>

// Splits testo at separatore (a final separator is implied, so "a|b|" gives two pieces);
// pieces are trimmed of blanks unless mantieni. The pieces come back from index 0; a
// piece that is not there reads "" through QStringList::value. An empty text gives none.
QStringList DivideStringa(const QString& testo, const QString& separatore, bool mantieni = false);

// The characters the program uses as markers inside its own data; no typed or pasted
// text may hold them.
extern const QString CaratteriRiservati;

// Keeps marker and control characters out of what the user types or pastes: the
// reserved characters and those of extra are removed ("«" and "»" in extra become a
// double quote), "\" becomes "/", "a'" "e'" "o'" "u'" become "à" "è" "ò" "ù", control
// characters go but CR LF stays, and so do characters a stored file cannot hold. Two
// blanks in extra collapse every run of blanks. A text starting with a line feed loses it
// and its surrounding blanks. The text is changed in place and returned.
QString FiltraTesto(QString& testo, const QString& extra = QString());
QString FiltraTesto(QString&& testo, const QString& extra = QString());
// One typed key: the character to insert (a refused one gives a null QChar, so the key
// is swallowed; backspace passes).
QChar FiltraTesto(QChar tasto, const QString& extra = QString());
// A box's whole text after a paste, the caret kept where it was.
void FiltraTestoIncollato(QString& testo, int& cursore, const QString& extra = QString());

// The whole file as text, one character per byte. A missing or unreadable file gives "", and
// messaggi receives what to tell the user ("FILE " path " NON TROVATO" when missing).
QString LeggeFile(const QString& percorso, Messaggi& messaggi);

// The folder part of a path up to and including its last separator ("\" or "/"); ""
// when it has none. An empty path stands for percorsoCorrente (the current bill's path).
QString EstraeCartella(const QString& percorso, const QString& percorsoCorrente = QString());

// verso 0: decodes a quoted multi-line value of a text file (the enclosing quotes go,
// "" becomes ", two characters 1 become CR LF); otherwise encodes every CR LF as two
// characters 1. Changed in place and returned.
QString ConverteAcapo(QString& valore, int verso = 0);

// The number in testo ("," read as ".") written with a numeric format ("." before the
// decimals); a value of 0 gives "", a result wider than larghezza gets "#" appended.
QString FormattaNumeroCampo(int larghezza, QString& testo, const QString& formato);

// Fits a number into larghezza characters with at most decimali decimals, dropping
// decimals until it fits and trailing zeros down to minDecimali. decimali comes back
// holding the position (from 1) of the point in the result, 0 when there is none.
// minDecimali -1 means 2, and then the result goes through FormattaNumeroCampo(8, …).
QString AdattaNumeroLarghezza(QString& testo, int& decimali, int larghezza, int minDecimali);

// The built-in units of measure, each "symbol" Tab "description", in order.
const QStringList& UnitaBase();
// Adds the built-in units to a units list unless they are there already.
void AggiungeUnitaBase(QStringList& lista);

// A pasted text made a number: the last "." or "," is the decimal sign (unless that sign
// occurs more than once, as in "1.500.000", where it groups thousands), only digits are
// kept ("€ -1.234,50" gives "-1234.50", ",5" gives "0.5"); with larghezza 0 or less a
// minus before the first digit is kept. With larghezza not 0 the integer part keeps at
// most |larghezza| digits and the result is an amount in the work currency (Formatta).
QString RipulisceNumeroIncollato(const QString& testo, int larghezza, const QString& valutaLavoro = QString(),
                                 int decimaliImporti = 0);
