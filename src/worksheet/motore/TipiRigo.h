#pragma once
// Rows of a bill: the eight cells of a sheet row, the chapter grids and the row kinds
// read from the position of the kind mark in the first cell.

#include "core/Vocabolario.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>

class RiservaCondivisa;

enum class TipoRigo : quint8 {
    Codice,              // article code row, mark at 31
    Riferimento,         // quantity taken from another article, mark at 2
    Medie,               // row of an averages block, mark at 8
    ArticoloRiferimento, // article a percentage-priced article applies to, mark at 26
    PrezzoCorpo,         // lump-sum price row: no mark, code 16
    MisuraOCommento,     // measurement or text only
};

// Position from 1 of the first mark in the text, 0 when there is none. The kinds follow
// the program-wide table PosizioniMarcatore.
int PosizioneMarcatore(QStringView cella0);
TipoRigo TipoDelRigo(QStringView cella0);
inline bool RigoCodice(QStringView cella0)
{
    return TipoDelRigo(cella0) == TipoRigo::Codice;
}

// What one pass over a stored line finds: where its cells end, the kind its first cell gives,
// and the control characters it holds.
struct DivisioneRigo {
    std::array<qint32, 7> tab{}; // positions of the first seven Tabs
    int tabs = 0;                // Tabs in the whole line
    qsizetype fine = 0;          // end of the eighth cell: the eighth Tab, else the line's end
    int marcatore = 0;           // position from 1 of the first mark in cell 0, 0 when none
    bool corpoCella0 = false;    // the lump-sum character in cell 0
    bool corpo = false;          // the lump-sum character anywhere
    bool fineTitolo = false;     // the chapter-title end in cell 0
    bool titolo = false;         // the title-line character anywhere
    bool altriControlli = false; // a control character no row holds (the title one aside)

    qsizetype FinePrimaCella() const { return tabs > 0 ? tab[0] : fine; }
    // A row without mark or lump-sum character in cell 0 (most rows) needs no look at the
    // table of mark positions.
    TipoRigo Tipo() const { return marcatore == 0 && !corpoCella0 ? TipoRigo::MisuraOCommento : TipoMarcato(); }

private:
    TipoRigo TipoMarcato() const;
};
DivisioneRigo DivideRigo(QStringView linea);
// The division of the line that starts testo, carried on from position da (d holds what
// comes before it) up to the first CR: its position, or -1 when there is none (then d covers
// the whole text). The CR is not counted: the caller decides whether it ends the line, and
// marks it with SegnaNellaDivisione when it does not; once the line's length is known,
// ChiudeDivisione sets the end of its eighth cell.
qsizetype DivideFinoAlCr(QStringView testo, qsizetype da, DivisioneRigo& d);
void SegnaNellaDivisione(DivisioneRigo& d, QStringView testo, qsizetype i);
inline void ChiudeDivisione(DivisioneRigo& d, qsizetype lunghezza)
{
    if (d.tabs < 8)
        d.fine = lunghezza;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define VELMIRAN_FERMATE_BIT 1
#endif

// DivideFinoAlCr over the lines of one text that does not change, one after another: the
// characters are sorted (Tab, CR, what the division must look at, the rest) 64 at a time and
// the window is kept, so that the next line, which mostly starts inside it, looks at no
// character again. Rows without marks or stray controls take their Tabs straight from the
// window; any other stop goes through the same steps as DivideFinoAlCr.
class FermateRighi {
public:
    // The window as the processor allows (256 bits when it has them); larghe false keeps to
    // 128-bit steps.
    explicit FermateRighi(bool larghe = true);
    // The text changed (or may have): the window is let go.
    void Azzera()
    {
        testo_ = nullptr;
        maschere_ = nullptr;
    }
    // The line that starts at inizio of the n characters of s, divided from da (d holds what
    // comes before da) up to the first CR: its position in s, or -1 when there is none.
    qsizetype DivideFinoAlCr(const char16_t* s, qsizetype n, qsizetype inizio, qsizetype da, DivisioneRigo& d)
    {
#if defined(VELMIRAN_FERMATE_BIT)
        if (bit_)
            return DivideBit(s, n, inizio, da, d);
#endif
        return DividePiano(s, n, inizio, da, d);
    }
    // The same, for a reader that puts it inline in its own loop over lines
    // (TipiRigoDivide.h): Bit true only inside code built for the bit instructions, and only
    // when CopiaBit says the processor has them.
    template <bool Bit>
    qsizetype Divide(const char16_t* s, qsizetype n, qsizetype inizio, qsizetype da, DivisioneRigo& d);
    bool CopiaBit() const
    {
#if defined(VELMIRAN_FERMATE_BIT)
        return bit_;
#else
        return false;
#endif
    }

    // The stops of a whole text marked ahead, three words (Tab, CR, other) for every 64
    // characters from its start: a block's stops are found while it is decoded, and the lines
    // then read no character for them.
    static qsizetype ParoleMaschere(qsizetype n)
    {
        return 3 * ((n + 63) / 64);
    }
    // The stops of the characters da … a - 1 of s, into maschere (zero before).
    void SegnaTesto(const char16_t* s, qsizetype da, qsizetype a, quint64* maschere) const;
    // The stored bytes decoded as DaCp1252In decodes them, to place pos of testo, and their
    // stops marked into maschere on the way: the windows the bytes fill whole are written
    // whole, the others (the first and the last, when the bytes start or end inside them) are
    // added to and must be zero before.
    void DecodificaSegnando(QByteArrayView byte, char16_t* testo, qsizetype pos, quint64* maschere) const;
    // The windows of the n characters of s taken from maschere (all of them marked) from now
    // on, until Azzera.
    void UsaMaschere(const char16_t* s, qsizetype n, const quint64* maschere)
    {
        testo_ = s;
        n_ = n;
        maschere_ = maschere;
        base_ = -64;
    }

private:
    void Finestra(const char16_t* s, quint64& tab, quint64& cr, quint64& altro) const;
    qsizetype DividePiano(const char16_t* s, qsizetype n, qsizetype inizio, qsizetype da, DivisioneRigo& d);
#if defined(VELMIRAN_FERMATE_BIT)
    qsizetype DivideBit(const char16_t* s, qsizetype n, qsizetype inizio, qsizetype da, DivisioneRigo& d);
#endif

    bool larghe_;
#if defined(VELMIRAN_FERMATE_BIT)
    bool bit_; // the division's copy for the processor's bit instructions
#endif
    const char16_t* testo_ = nullptr;
    const quint64* maschere_ = nullptr;
    qsizetype n_ = 0;
    qsizetype base_ = 0; // the window is base_ … base_ + 63
    quint64 tab_ = 0, cr_ = 0, altro_ = 0;
};

// One row of the sheet, stored once: its eight cells joined by Tab exactly as the file line
// holds them, the bounds of each cell, and its kind (taken from cell 0 whenever cell 0
// changes). A cell is read as a view into the row; a string of its own is made only when
// asked for (Testo) or written (ImpostaCella). Rows are relocatable: grids move them by
// memory, never cell by cell.
//
//   Cella(j)          QStringView of cell j (0 … 7; "" outside), valid until the row changes
//   Testo(j)          cell j as its own QString
//   ImpostaCella(j,v) cell j becomes v, stored as given (the callers trim)
//   Tipo()            the row kind (TipoRigo), classified once per change of cell 0
//   EVuoto()          the empty sheet row that closes every chapter
//   Unito()           the stored line: the eight cells joined by Tab
//   ImpostaNumeroMostrato(n)  a code row's shown number, written into the text when next read
//
// A value written with a Tab or a line end in it stays in its cell in memory; saving cleans
// such characters out (PulisceRighiComputo), so a saved line always reads back as eight cells.
class RigoFoglio {
public:
    static constexpr int NumeroCelle = 8;

    // Eight empty cells.
    RigoFoglio();

    // Splits a stored line at its Tabs; missing cells stay empty. extra receives how many
    // cells lay beyond the eighth (they do not belong to a row and are dropped).
    static RigoFoglio DaLinea(QStringView linea, int* extra = nullptr);
    // The same from a line already divided. When the line lies inside testo the row shares
    // testo's storage (TestoCondiviso.h) until one of its cells is written, through riserva
    // when one is given (the reader's, for the rows of a block).
    static RigoFoglio DaLinea(QStringView linea, const DivisioneRigo& divisione, const QString* testo = nullptr,
                              RiservaCondivisa* riserva = nullptr);
    // The same, made straight where it is stored (a list's emplaceBack): a reader's row is
    // not built aside and then copied.
    RigoFoglio(QStringView linea, const DivisioneRigo& divisione, const QString* testo, RiservaCondivisa* riserva);
    // The same for a line of eight cells inside testo, a text with storage of its own (a block a
    // reader decoded), with the Tabs at tab and no mark, lump-sum or control character (the
    // usual row of a file): inline in the readers that divide lines (TipiRigoDivide.h).
    struct Solito { };
    RigoFoglio(Solito, const QString& testo, QStringView linea, const std::array<qint32, NumeroCelle - 1>& tab,
               RiservaCondivisa& riserva);
    // The row that closes every chapter: no text, no data, the sheet-row mark.
    static RigoFoglio Vuoto();
    // A row of only cell 0 (text) and cell 1 (mark), the rest empty.
    static RigoFoglio DaCelle(QStringView cella0, QStringView cella1 = {});

    QStringView Cella(int j) const
    {
        if (j < 0 || j >= NumeroCelle)
            return {};
        ScriveNumeroInAttesa();
        const qsizetype inizio = j == 0 ? 0 : tab_[j - 1] + 1;
        const qsizetype fine = j == NumeroCelle - 1 ? testo_.size() : tab_[j];
        return QStringView(testo_).mid(inizio, fine - inizio);
    }
    QString Testo(int j) const { return Cella(j).toString(); }
    void ImpostaCella(int j, QStringView valore);

    // The first five characters of a code row become numero, left-justified, as a renumbering
    // writes them. The number waits beside the text and goes into it when the row is next read
    // or changed, so that renumbering thousands of code rows touches none of their texts;
    // every reader sees it. Any other row, or a number beyond what can wait, is written at once.
    void ImpostaNumeroMostrato(int numero);

    TipoRigo Tipo() const { return tipo_; }
    // Whether the text may hold the lump-sum character (Segno::PrezzoCorpo): false only for a
    // row read from a line without one and not written since, so that a check of its cells
    // need not read its text.
    bool PuoAvereCorpo() const { return forseCorpo_; }
    bool EVuoto() const;
    const QString& Unito() const
    {
        ScriveNumeroInAttesa();
        return testo_;
    }

    bool operator==(const RigoFoglio& altro) const
    {
        ScriveNumeroInAttesa();
        altro.ScriveNumeroInAttesa();
        return tab_ == altro.tab_ && testo_ == altro.testo_;
    }

private:
    friend void LiberaGriglia(QList<RigoFoglio>& griglia);
    // A row whose text the maker fills in.
    struct Grezzo { };
    explicit RigoFoglio(Grezzo) { }
    void Classifica() { tipo_ = TipoDelRigo(Cella(0)); }
    void ScriveNumeroInAttesa() const
    {
        if (numeroInAttesa_ != 0)
            ScriveNumero();
    }
    void ScriveNumero() const;

    // Reading a row may first write the number waiting for it (ImpostaNumeroMostrato): the
    // text, and whether it is shared with a block, change then.
    mutable QString testo_;
    // Position in testo_ of the Tab after cell j.
    std::array<qint32, NumeroCelle - 1> tab_{};
    TipoRigo tipo_ = TipoRigo::MisuraOCommento;
    // testo_ shares a block read from a file: made a string of its own before it changes.
    mutable bool condiviso_ : 1 = false;
    bool forseCorpo_ : 1 = true;
    // The shown number waiting to be written into cell 0 (0: none). It fits beside the flags,
    // so a row takes no more memory.
    mutable quint16 numeroInAttesa_ = 0;
};
Q_DECLARE_TYPEINFO(RigoFoglio, Q_RELOCATABLE_TYPE);
static_assert(sizeof(RigoFoglio) <= 56, "a row's record stays as small as before");

// One chapter: row 0 its header row, then its rows; the last row is always empty.
using GrigliaCapitolo = QList<RigoFoglio>;

// Empties a chapter's list. When no copy shares the list, the rows read from one block of a
// file give back their shares of it together: one atomic operation for a run of rows instead
// of one for each row (a large bill's close).
void LiberaGriglia(GrigliaCapitolo& griglia);
