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
#include <QString>
#include <QStringView>
#include <QTextLayout>
#include <array>
#include <memory>
#include <vector>

// One line, unbounded, its leading included: the layout of a static text (the reference every
// shortcut of the plain layout is checked against, and the full layout of texts it cannot take).
struct RigaImpaginata {
    QTextLayout layout;
    QTextLine riga;
    RigaImpaginata(const QString& testo, const QFont& font)
        : layout(testo, font)
    {
        layout.beginLayout();
        riga = layout.createLine();
        if (riga.isValid()) {
            riga.setLeadingIncluded(true);
            riga.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
    }
};

class DisposizioneSemplice {
public:
    explicit DisposizioneSemplice(const QFont& font);

    // The glyphs of testo placed from its top left as a static text places them, and its
    // natural width; false when the text is not simple (nothing is set then).
    bool Dispone(QStringView testo, QGlyphRun& corsa, double& larghezza);

    // The glyphs of testo and where each starts from the text's left, its natural width last
    // (one edge more than glyphs); the caller's vectors are reused from text to text. False
    // when the text is not simple.
    bool Misura(QStringView testo, std::vector<quint32>& glifi, std::vector<double>& bordi);
    // Misura's one pass into the caller's room (at least testo.size() glyphs and one edge more),
    // for a text of ASCII characters whose pairs are all read: false leaves it to Misura.
    bool MisuraRapida(QStringView testo, quint32* glifi, double* bordi) const
    {
        if (!attivo_ || testo.isEmpty() || testo.size() > 400)
            return false;
        const QChar ultimo = testo.back();
        return ultimo != QLatin1Char(' ') && ultimo != QChar(0xA0) && MisuraAscii(testo, glifi, bordi) == 1;
    }
    // testo as a box of larghezza pixels shows it: whole when it fits, else cut on the right
    // with "…" where the font metrics' cut puts it (mostrato: the text cut, else untouched).
    bool MisuraInLarghezza(QStringView testo, double larghezza, std::vector<quint32>& glifi, std::vector<double>& bordi,
                           QString& mostrato);

    // The "…" the font metrics cut with in this type (its own character, else three dots;
    // empty when neither) and the room it takes.
    const QString& Puntini() const { return puntini_; }
    double LarghezzaPuntini() const { return larghezzaPuntini_; }
    // How many characters a text keeps before "…" when cut to leave disponibile pixels, read
    // from where each character starts and the text's width last, as the font metrics read
    // it; -1 when the whole text fits.
    static qsizetype Taglio(const std::vector<double>& bordi, double disponibile);

    // The pairs the characters make with each other, as first and as second, read now (out of
    // any paint) for texts with letters and, among those that are not letters, for texts
    // without: a text made of them then needs no layout of its own. Pairs read already are left.
    void ImparaCoppie(QStringView caratteri);

    // How many layouts were read for the distances of pairs (for tests).
    qsizetype FileLette() const { return fileLette_; }

    // The type the glyphs are of, the baseline from the text's top and the line's height in
    // whole pixels.
    const QRawFont& Grezzo() const { return grezzo_; }
    double Base() const { return base_; }
    double Altezza() const { return altezza_; }

private:
    // What the full layout says of one character: its glyph and, alone, its width.
    struct CarattereSemplice {
        quint32 glifo = 0;
        double avanzamento = 0;
        int stato = 0; // 0 not read, 1 simple, 2 refused
        bool lettera = false;
    };

    // Texts with letters (they start with one) and texts without are shaped apart by script:
    // each has its own table of pairs.
    enum Classe { ConLettere = 0, SenzaLettere = 1 };
    static int Posto(QChar c)
    {
        const char16_t u = c.unicode();
        // Printable Latin-1, "€" and "…"; the soft hyphen is shown or not by where it stands.
        if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF && u != 0xAD))
            return u;
        return u == 0x20AC ? 256 : (u == 0x2026 ? 257 : -1);
    }
    bool LeggeCarattere(int posto, QChar c);
    // Misura in one pass for a text of ASCII characters all read, whose pairs are all known:
    // 1 measured, -1 when the text needs the full pass.
    int MisuraAscii(QStringView testo, quint32* glifi, double* bordi) const;
    // A long text measured only as far as a box of larghezza pixels can show it: how many
    // characters were measured, when a letter among them sets the pairs of all of them and one
    // of them, not a blank, starts past the box (the text is cut there whatever follows); else 0.
    qsizetype MisuraParteInVista(QStringView testo, double larghezza, std::vector<quint32>& glifi,
                                 std::vector<double>& bordi);
    // Reads the distances of the pairs not seen yet off one full layout of them side by side.
    void LeggeCoppie(Classe classe, const QList<QPair<QChar, QChar>>& coppie);
    // The same from that one layout only: false, with nothing read, when it does not lay them
    // out glyph for glyph in the type.
    bool LeggeFila(Classe classe, const QList<QPair<QChar, QChar>>& coppie);
    // The new pairs of a text read with the pairs their characters make with the others already
    // read (ASCII), in one layout.
    void LeggeCoppieConVicine(Classe classe, const QList<QPair<QChar, QChar>>& nuove);
    // Many pairs read in layouts of a few hundred: a layout that does not take its pairs glyph
    // for glyph is halved until the pairs that refuse are alone.
    void LeggeCoppieAMeta(Classe classe, const QList<QPair<QChar, QChar>>& coppie);
    // The pairs the characters make with each other not read yet (in the class: letters only
    // where it has them), each character read now if never read.
    QList<QPair<QChar, QChar>> CoppieDaLeggere(Classe classe, QStringView caratteri);
    // The pairs among the characters of figures not read yet, in one layout of them side by side.
    void LeggeCoppieFigure(Classe classe);
    // The distance from the first character's glyph to the second's; NaN when not alike
    // everywhere, infinite when not read.
    float Distanza(Classe classe, QChar a, QChar b) const;
    float& DistanzaDaScrivere(Classe classe, QChar a, QChar b, bool& nuova);
    // The pair placed otherwise by the full layout (joined, or in another font): never by glyphs.
    void RifiutaCoppia(Classe classe, const QPair<QChar, QChar>& coppia);

    QFont font_;
    QRawFont grezzo_;
    double base_ = 0;
    double altezza_ = 0;
    bool attivo_ = false;
    QString puntini_;
    double larghezzaPuntini_ = 0;
    std::array<CarattereSemplice, 258> caratteri_{};
    // The glyphs of the ASCII characters read and taken (0: not read, or refused), apart: the one
    // pass reads them alone, four bytes each.
    std::array<quint32, 128> glifiAscii_{};
    // Pairs of ASCII characters in a plain table (what most texts are made of), the others by
    // pair.
    std::vector<float> coppieAscii_[2];
    // The ASCII characters whose pairs with the others, as first and as second, were read
    // together (or tried).
    std::array<bool, 128> filaLetta_[2]{};
    std::array<bool, 128> colonnaLetta_[2]{};
    // Whether the pairs among the characters of figures were read together (or tried).
    bool figureLette_[2]{};
    qsizetype fileLette_ = 0;
    QHash<quint32, float> coppie_[2];
    // The last text cut with "…" (MisuraInLarghezza).
    QString taglio_;
    // Room reused by Dispone from text to text.
    std::vector<quint32> glifiDispone_;
    std::vector<double> bordiDispone_;
};

// The layout of a type shared by every window of the program (what is read of its pairs serves
// all of them); only for the thread of the windows.
std::shared_ptr<DisposizioneSemplice> DisposizionePerFont(const QFont& font);
