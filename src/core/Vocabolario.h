#pragma once
// The fixed characters and words the program's files hold: every reader, writer and test
// names them from here, never by their codes.

#include <QChar>
#include <QLatin1String>
#include <QString>

// Single characters with a fixed meaning in a bill file (one cp1252 byte each).
namespace Segno {
// Chr 1 and Chr 2 split a stored value in two or three: header line 1 (date | decimals), the
// item key (price list and code | reference), settings; Chr 1 also ends a paragraph line.
inline constexpr QChar Separatore1{0x01};
inline constexpr QChar Separatore2{0x02};
inline constexpr QChar Tab{0x09};                // between the cells of a stored row
inline constexpr QChar ImportoExtra{0x03};       // first line of a prices companion
inline constexpr QChar AcapoTesto{0x04};         // a line break inside a stored text is two of these
inline constexpr QChar Foglio{0x0F};             // cell 1 of every numbered sheet row
inline constexpr QChar PrezzoCorpo{0x10};        // lump-sum price row
inline constexpr QChar FineComputo{0x11};        // last line of a bill file
inline constexpr QChar PartiSimiliVecchie{0x16}; // equal parts inside an old fixed-width row
inline constexpr QChar Titolo{0x17};             // title line
inline constexpr QChar Escape{0x1B};             // before the short text of an old fixed-width record
// Code 160, in names that must not be split or matched by chance.
inline constexpr QChar SpazioFisso{0xA0};
inline constexpr QChar SeparatoreTitolo = SpazioFisso; // between group, sub-group and chapter titles
inline constexpr QChar Marcatore{0x0153};              // "œ", the row-kind mark
inline constexpr QChar FineTitolo{0x00FE};             // "þ", end of a chapter title
inline constexpr QChar Corpo{0x00A9};                  // "©", lump-sum chapter
inline constexpr QChar CodiceCorpo{0x00B6};            // "¶" before the group code of a lump-sum group part
inline constexpr QChar Prezzo{0x00A8};                 // "¨", before a price
inline constexpr QChar Paragrafo{0x00A7};              // "§": a field kept as read; a tariff of one's own
inline constexpr QChar TitoloElenco{0x00B7};           // "·" around a group heading of the price list
// The same marks as cp1252 bytes, for readers that search the stored bytes.
inline constexpr char ByteMarcatore = '\x9C';
inline constexpr char BytePrezzo = '\xA8';
// Inside a "_Sic" cell of associated items: Chr 18 ends the category's own data before the
// items, and Chr 3 opens the incidence part that follows an item's sixth field.
inline constexpr QChar FineDatiCategoria{0x12};
inline constexpr QChar CodaVoceAssociata{0x03};
} // namespace Segno

// Marks of the price archives.
namespace Marcatori {
inline constexpr QChar Prezzo = Segno::Prezzo;          // "¨" before the price of a header line
inline constexpr QChar PrezzoAlias = Segno::Marcatore;  // "œ", read as "¨"
inline constexpr QChar Separatore = Segno::SpazioFisso; // code 160: code and unit split here when present
inline constexpr QChar ApreIncidenze{0x00AB};           // "«"
inline constexpr QChar ChiudeIncidenze{0x00BB};         // "»"
inline constexpr QChar SenzaCodice{0x0001};             // a code made of this character: price without code
inline const QString Acapo = QStringLiteral("\r\n");
} // namespace Marcatori

// Words a bill file stores with a meaning of their own.
namespace Parola {
inline constexpr QLatin1String OneriSicurezza("ONERI SICUREZZA"); // special chapter of the safety costs
inline constexpr QLatin1String LavoriACorpo("LAVORI A CORPO");    // special chapter of a statement's lump sums
inline constexpr QLatin1String CapitoloSpeciale("CAPITOLO SPECIALE");
// The reserved first and last rows of a new grouping, and the line before a schedule's workers
// (after Segno::Separatore1).
inline constexpr QLatin1String AllestimentoCantiere("ALLESTIMENTO CANTIERE");
inline constexpr QLatin1String SmontaggioCantiere("SMONTAGGIO CANTIERE");
inline constexpr QLatin1String ListaLavoratori("lista numero lavoratori");
// Annotation of a bill imported from a PWE file (ends with code 160).
inline constexpr QLatin1String AnnotazionePwe("Importato da File PWE\xA0");
// Economic summary: after the row number of a row the program loaded, of a fixed row of the
// works, and of a chapter row taken from a scheme; the amount of a row whose reference failed.
inline constexpr QLatin1String RigoBaseQuadro("     *");
inline constexpr QLatin1String RigoFissoQuadro("     **");
inline constexpr QLatin1String RigoSchemaQuadro("    *");
inline constexpr QLatin1String RiferimentoNonValido("riferim. non valido");
// Price-list part of the item keys of the work's internal prices (then Chr 2).
inline constexpr QLatin1String PrezziInterni("zzzzz");
// The code of an item priced without an article (no price list, no reference).
inline constexpr QLatin1String SenzaCodice("SenzaCodice");
} // namespace Parola
