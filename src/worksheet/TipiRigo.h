#pragma once
// Rows of a bill: the eight cells of a sheet row, the chapter grids and the row kinds
// read from the position of the kind mark in the first cell.

#include <QList>
#include <QString>
#include <array>

// Single characters with a fixed meaning in a bill file (one cp1252 byte each).
namespace Segno {
inline constexpr QChar Separatore1{0x01};        // header line 1: date part | decimals digit
inline constexpr QChar Separatore2{0x02};        // item key: price list and code | reference
inline constexpr QChar ImportoExtra{0x03};       // first line of a prices companion
inline constexpr QChar AcapoTesto{0x04};         // a line break inside a stored text is two of these
inline constexpr QChar Foglio{0x0F};             // cell 1 of every numbered sheet row
inline constexpr QChar PrezzoCorpo{0x10};        // lump-sum price row
inline constexpr QChar FineComputo{0x11};        // last line of a bill file
inline constexpr QChar PartiSimiliVecchie{0x16}; // equal parts inside an old fixed-width row
inline constexpr QChar Titolo{0x17};             // title line
inline constexpr QChar SeparatoreTitolo{0xA0};   // between group, sub-group and chapter titles
inline constexpr QChar Marcatore{0x0153};        // "œ", the row-kind mark
inline constexpr QChar FineTitolo{0x00FE};       // "þ", end of a chapter title
inline constexpr QChar Corpo{0x00A9};            // "©", lump-sum chapter
inline constexpr QChar Prezzo{0x00A8};           // "¨", before a price
} // namespace Segno

enum class TipoRigo {
    Codice,              // article code row, mark at 31
    Riferimento,         // quantity taken from another article, mark at 2
    Medie,               // row of an averages block, mark at 8
    ArticoloRiferimento, // article a percentage-priced article applies to, mark at 26
    PrezzoCorpo,         // lump-sum price row: no mark, code 16
    MisuraOCommento,     // measurement or text only
};

// Position from 1 of the first mark in the text, 0 when there is none. The kinds follow
// the program-wide table PosizioniMarcatore.
int PosizioneMarcatore(const QString& cella0);
TipoRigo TipoDelRigo(const QString& cella0);
inline bool RigoCodice(const QString& cella0)
{
    return TipoDelRigo(cella0) == TipoRigo::Codice;
}

struct RigoFoglio {
    std::array<QString, 8> cella;

    QString& operator[](int i) { return cella[static_cast<size_t>(i)]; }
    const QString& operator[](int i) const { return cella[static_cast<size_t>(i)]; }
    bool operator==(const RigoFoglio&) const = default;

    // The row that closes every chapter: no text, no data, the sheet-row mark.
    static RigoFoglio Vuoto();
    bool EVuoto() const;
    // Cells joined by Tab, all eight.
    QString Unito() const;
    // Splits a stored line at its Tabs; missing cells stay empty. extra receives how many
    // cells lay beyond the eighth (they do not belong to a row).
    static RigoFoglio DaLinea(const QString& linea, int* extra = nullptr);
};

// One chapter: row 0 its header row, then its rows; the last row is always empty.
using GrigliaCapitolo = QList<RigoFoglio>;
