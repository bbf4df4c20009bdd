#pragma once
// What the short cell delegate learns of a type, kept for every list that paints in it: each
// glyph's ink and the texts shown whole, measured. A chapter's lists show the same numbers,
// codes and units again each time it is opened: measuring them and reading their glyphs' ink
// anew was as much as the drawing of their glyphs.

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>
#include <utility>
#include <vector>

class DisposizioneSemplice;

// A text measured whole in a type: its glyphs, where each starts (its natural width last) and
// the ink of all of them from the text's origin, in whole pixels: the leftmost and rightmost
// pixel edges reached (a glyph's start plus its ink) and the highest and lowest rows. The
// edges are kept only when every start is a whole number of 64ths of a pixel (esatto): then a
// place plus an edge is the same number however the sum is grouped.
struct TestoMisuratoCelle {
    std::vector<quint32> glifi;
    std::vector<double> bordi;
    double sinistra = 0;
    double destra = 0;
    int alto = 0;
    int basso = 0;
    bool esatto = false;
    // The text cut with "…" for the widths it did not fit (null: the plain layout cannot take
    // it cut so).
    std::vector<std::pair<int, std::shared_ptr<const TestoMisuratoCelle>>> tagli;
};

class MisureTestiCelle {
public:
    explicit MisureTestiCelle(std::shared_ptr<DisposizioneSemplice> disposizione);
    ~MisureTestiCelle();

    // A glyph's ink around its origin in whole pixels, rounded out: left, top, right, bottom.
    std::array<qint16, 4> Inchiostro(quint32 glifo);
    // The text as measured whole before, nullptr when not kept.
    const TestoMisuratoCelle* Trova(const QString& testo) const;
    // The text measured whole (glifi, and bordi one longer) kept, and what is kept.
    const TestoMisuratoCelle* Ricorda(const QString& testo, const std::vector<quint32>& glifi,
                                      const std::vector<double>& bordi);
    // What the text kept as intero shows cut for larghezza: found is false when not kept yet;
    // the result null when the plain layout cannot take it cut.
    static const TestoMisuratoCelle* Tagliato(const TestoMisuratoCelle& intero, int larghezza, bool& trovato);
    // The text cut for larghezza kept with intero (glifi and bordi empty: it cannot be taken).
    const TestoMisuratoCelle* RicordaTaglio(const TestoMisuratoCelle& intero, int larghezza,
                                            const std::vector<quint32>& glifi, const std::vector<double>& bordi,
                                            bool semplice);
    qsizetype Ricordati() const { return testi_.size(); }

private:
    // The glyphs' ink of a text measured.
    void Misura(TestoMisuratoCelle& t, const std::vector<quint32>& glifi, const std::vector<double>& bordi);

    std::shared_ptr<DisposizioneSemplice> disposizione_;
    // The ink by glyph index in pages of 256 (a glyph far down the type's table does not grow
    // the whole table); a word with every part at its lowest is not known yet.
    std::vector<std::unique_ptr<std::array<quint64, 256>>> pagine_;
    // Looked up once per cell shown: a short text's own plain hash, not the library's seeded one.
    struct ChiaveTesto {
        QString testo;
        bool operator==(const ChiaveTesto& altra) const { return testo == altra.testo; }
        friend size_t qHash(const ChiaveTesto& chiave, size_t seme) noexcept
        {
            // FNV-1a over the UTF-16 units.
            quint64 h = 0xCBF29CE484222325ull ^ seme;
            for (const QChar c : chiave.testo)
                h = (h ^ c.unicode()) * 0x100000001B3ull;
            return size_t(h ^ (h >> 32));
        }
    };
    QHash<ChiaveTesto, TestoMisuratoCelle> testi_;
};

// The store of the type laid out by disposizione, shared by every delegate painting in it
// while the application runs.
std::shared_ptr<MisureTestiCelle> MisureTestiCellePer(const std::shared_ptr<DisposizioneSemplice>& disposizione);
