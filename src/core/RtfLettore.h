#pragma once
// The one RTF reader of the programs. It reads what our own writers print and RTF saved
// by a word processor, and gives either the plain text a rich-text box would give or a
// QTextDocument to show. A damaged file gives an Italian message, never a crash or a hang.
//
// Plain text: each paragraph end (\par, \sect, \page) is CR LF; a table cell is its text
// followed by a Tab and a table row ends with CR LF, so a row is one line whose cells are
// each followed by a Tab; \tab is a Tab and \line character 11 (a break inside the
// paragraph, as the rich-text box gives it); \'xx is read in the document's code page
// (the font's character set, when it has one) and \uN as that character. Font, colour
// and style tables, document information, headers and footers, field instructions,
// list numbering and pictures give no text; a field gives its result.

#include <QByteArray>
#include <QString>

class QTextDocument;

struct EsitoRtf {
    bool ok = false;
    // On error, the text read before the fault.
    QString testo;
    // Italian message for the user; empty when ok.
    QString errore;
};

// True when the bytes begin (after blanks) with "{\rtf".
bool EDocumentoRtf(const QByteArray& byte);

EsitoRtf RtfInTesto(const QByteArray& rtf);

// Fills documento (emptied first) for display: fonts on the Liberation faces, sizes, bold,
// italic, underline, strike-out, colours, alignment, indents and spacing, tables and the
// PNG and JPEG pictures. On error the document holds what was read before the fault.
bool RtfInDocumento(const QByteArray& rtf, QTextDocument& documento, QString* errore = nullptr);

// The plain text of a file as the rich-text loader gives it: an RTF file is read as above,
// any other file is taken as Windows-1252 text. False, with the message, when the file
// cannot be read or its RTF is damaged.
bool LeggeTestoRicco(const QString& percorso, QString& testo, QString* errore = nullptr);
