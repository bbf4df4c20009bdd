#pragma once
// The text the price-list window's search looks for, prepared once and looked for straight in
// the stored bytes of the archives: a plain group file is Windows-1252, one byte one character,
// so its bytes are searched as they lie, with no text built. The match is the one of
// QString's case-insensitive search on the decoded text (each character compared by its case
// folding), so "è" finds "È", "œ" finds "Œ", and a character no Windows-1252 one folds to
// finds nothing. A file in RTF gives the same text as the rich-text loader: the program's own
// kind of RTF is turned straight into bytes, any other is read by the RTF reader.

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <array>
#include <vector>

class TestoCercato {
public:
    explicit TestoCercato(const QString& cercato = QString());

    const QString& Testo() const { return cercato_; }
    int Lunghezza() const { return int(cercato_.size()); }

    // In bytes read as Windows-1252 (offsets equal those of the decoded text): downwards the
    // first occurrence starting at da or later, upwards the last one lying wholly within the
    // first fino bytes; -1 when none. As CercaNelTesto on the decoded text.
    int CercaNeiByte(const QByteArray& byte, int da, bool giu) const;

    // False only when the text of an RTF file (as TestoRtfSemplice or the RTF reader gives it)
    // provably holds no occurrence, so that the file need not be read as RTF; true whenever it
    // might. Decided on the raw bytes for a text of ASCII characters starting with a letter or
    // a digit: an occurrence starts either inside a run of plain bytes, and then the run holds
    // the whole text or a part of its start that the run's end cuts ("\\", "{", "}", a line
    // end), or with an escape that writes its first character (\'hh); Unicode escapes and
    // other code pages always give true.
    bool PuoEssereNelRtf(const QByteArray& rtf) const;

private:
    QString cercato_;
    bool impossibile_ = false;      // a character that no Windows-1252 one folds to
    std::vector<char16_t> piegato_; // case folding of each character
    std::array<int, 256> saltoGiu_{};
    std::array<int, 256> saltoSu_{};
    // The bytes that match the characters at primo_ and secondo_ (at most two each: a letter
    // and its other case); false when one of them has more, and the scan goes by shifts only.
    int primo_ = 0;
    int secondo_ = 0;
    bool dueByte_ = false;
    unsigned char primi_[2] = {};
    unsigned char ultimi_[2] = {};
    // The bytes matching the first character, for PuoEssereNelRtf; false when it decides nothing.
    bool filtroRtf_ = false;
    unsigned char iniziali_[2] = {};
    // The high hexadecimal digit of an escape \'hh that may write the first character, with
    // the bit 0x02 cleared (both cases of a letter then give one; 0: no single one).
    unsigned char esadecimaleAltoRtf_ = 0;
    // What the byte after a first character may be, by byte: 0x01 the second character, 0x02
    // the third, 0x04 the end of a run ("\\", "{", "}", CR, LF, NUL); in a text of one
    // character every byte has 0x01 and 0x02, in one of two every byte 0x02.
    std::array<unsigned char, 256> seguitoRtf_{};
};

// The plain text the RTF reader gives (RtfInTesto), as Windows-1252 bytes, for RTF in code
// page 1252 without Unicode escapes, pictures or binary data (the program's own archives and
// most others); false for anything else, and for damaged RTF, which the reader then reads.
bool TestoRtfSemplice(const QByteArray& rtf, QByteArray& testo);

// Searches a group file as the search of the price-list window visits it: the text as read
// (LeggeTestoRicco), from its start downwards or from its end upwards. The offset of the
// occurrence in that text; -1 when absent; -2 when the file cannot be read (the message in
// errore). An RTF file whose bytes cannot hold the text (PuoEssereNelRtf) gives -1 without
// being read as RTF, whether its RTF is sound or not.
// The plain text of an RTF group is kept after its first search while the file is unchanged,
// and so are the bytes of a plain group where the text is found.
int CercaNelGruppo(const QString& percorso, const TestoCercato& cercato, bool giu, QString* errore = nullptr);
// A group file's text as LeggeTestoRicco gives it, the program's own RTF read straight to its
// text and kept as the search keeps it.
bool LeggeTestoGruppo(const QString& percorso, QString& testo, QString* errore = nullptr);
// LeggeTestoGruppo in three steps, so that the file can be read and decoded on another thread:
// the constructor looks up the kept texts and Conclude keeps the new one, both on the thread
// that owns them (the GUI's); Legge touches nothing shared and may run anywhere in between.
class LetturaGruppo {
public:
    // The memory for the file's bytes and text is taken here, on the thread that will free it.
    explicit LetturaGruppo(const QString& percorso);
    void Legge();
    // The text read (after Legge).
    const QString& Testo() const { return testo_; }
    // As LeggeTestoGruppo: false with the message in errore when the file cannot be read.
    bool Conclude(QString& testo, QString* errore = nullptr);

private:
    QString percorso_;
    QFileInfo info_;
    QByteArray giaLetto_;
    QByteArray byte_;
    bool daMemoria_ = false;
    bool ok_ = false;
    QString testo_;
    QString errore_;
    // The plain text of an RTF group, to keep.
    QByteArray piano_;
    bool daRicordare_ = false;
};
// Forgets the kept plain texts (they are checked against each file's size and time anyway).
void DimenticaTestiGruppi();
