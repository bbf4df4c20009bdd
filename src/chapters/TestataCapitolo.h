#pragma once
// A chapter header text as the bill stores it, taken apart and put together again: the title
// (group, sub-group and chapter titles joined by Chr(160) "/"), "þ", the numbering GGSSCC, "©"
// for a lump-sum chapter (a blank for a measured one), the chapter's own code and, on the
// chapters of a whole group or sub-group that is one lump-sum part, the part's suffix after "¶".
//
// The split and the composition are the ones the bill already uses (core ScomponeTestataCapitolo,
// documents SeparaTitoloCapitolo, worksheet TestataDaTabella); here they meet the part suffix.

#include <QString>

// Which lump-sum part a chapter belongs to through its "¶" suffix.
enum class ParteCorpo { Nessuna, Gruppo, Sottogruppo };

struct TestataCapitolo {
    QString intestazione;                // the title as stored, before "þ" (trimmed)
    QString gruppo, sottogruppo, titolo; // its three parts
    QString CodiceCapitolo;              // GGSSCC
    bool aCorpo = false;                 // "©" anywhere in the header
    QString SiglaCapitolo;               // own code (the numbering for a lone "©"), without the suffix
    QString CodiceCorpo;                 // the text after "¶": "01  G1" or "0302S9"; "" when none

    // The code as a reader of the header sees it: the own code and the suffix with its "¶".
    QString SiglaLetta() const;
    ParteCorpo Parte() const;
    // The part's own code: the suffix from its fifth character.
    QString CodiceParte() const;
};

// The stored title: group, Chr(160) "/", sub-group, Chr(160) "/", chapter title, each trimmed.
QString TitoloCapitolo(const QString& gruppo, const QString& sottogruppo, const QString& titolo);

// Reads a header text (a header without "þ" is a title only).
TestataCapitolo ScomponeTestata(const QString& testata);
// The header text, trimmed as a whole (a measured chapter without own code ends with its digits).
QString ComponeTestata(const TestataCapitolo& testata);

// The part of a code read back: "¶" and then two digits (whole group) or four (whole sub-group)
// in the next four characters. The own code is what stands before "¶".
ParteCorpo ParteDelCodice(const QString& sigla);
QString SiglaSenzaParte(const QString& sigla);
QString CodiceDellaParte(const QString& sigla);

// The suffixes the composition appends to the chapters of a part.
QString SuffissoGruppo(int gruppo, const QString& codice);
QString SuffissoSottogruppo(int gruppo, int sottogruppo, const QString& codice);

// Two digits, from 01.
QString DueCifre(int numero);
