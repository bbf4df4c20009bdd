#pragma once
// Plain one-line texts of one type laid out straight from the font's glyphs, exactly as a static
// text lays them out: the glyph of each character, the distance of each pair of characters and
// the width of each last character are read once off the full layout, so a text made of pairs
// already seen needs no shaping (a page of rows never shown lays out in a fraction of the time).
// A text whose characters or pairs the full layout does not place alike everywhere (joined
// letters, another font for a character, a script other than Latin) is refused: the caller lays
// it out in full.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QStringView>
#include <array>
#include <memory>

class DisposizioneSemplice {
public:
    explicit DisposizioneSemplice(const QFont& font);

    // The glyphs of testo placed from its top left as a static text places them, and its
    // natural width; false when the text is not simple (nothing is set then).
    bool Dispone(QStringView testo, QGlyphRun& corsa, double& larghezza);

private:
    // What the full layout says of one character: its glyph and, alone, its width.
    struct CarattereSemplice {
        quint32 glifo = 0;
        double avanzamento = 0;
        int stato = 0; // 0 not read, 1 simple, 2 refused
    };

    // Texts with letters (they start with one) and texts without are shaped apart by script:
    // each has its own table of pairs.
    enum Classe { ConLettere = 0, SenzaLettere = 1 };
    static int Posto(QChar c);
    bool LeggeCarattere(int posto, QChar c);
    // Reads the distances of the pairs not seen yet off one full layout of them side by side.
    void LeggeCoppie(Classe classe, const QList<QPair<QChar, QChar>>& coppie);
    // The distance from the first character's glyph to the second's; NaN when not alike
    // everywhere, infinite when not read.
    float Distanza(Classe classe, QChar a, QChar b) const;

    QFont font_;
    QRawFont grezzo_;
    double base_ = 0;
    bool attivo_ = false;
    std::array<CarattereSemplice, 257> caratteri_{};
    QHash<quint32, float> coppie_[2];
};

// The layout of a type shared by every window of the program (what is read of its pairs serves
// all of them); only for the thread of the windows.
std::shared_ptr<DisposizioneSemplice> DisposizionePerFont(const QFont& font);
