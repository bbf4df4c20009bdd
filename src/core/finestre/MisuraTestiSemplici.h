#pragma once
// Plain one-line texts measured from the font's glyphs (DisposizioneSemplice), those that open
// with figures or blanks before their first letter included ("12  Capitolo 12"): such a text is
// Latin from its first character, as its first letter makes it, so its pairs are the pairs of
// a text that opens with a letter; it is measured after one and the letter taken off again.

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <vector>

class DisposizioneSemplice;

struct MisuraTestiSemplici {
    // The glyphs of testo and where each starts from the text's left, its natural width last
    // (one edge more than glyphs); false when the plain layout cannot take it.
    bool Misura(DisposizioneSemplice& d, QStringView testo);
    // testo as a box of larghezza pixels shows it: whole when it fits, else cut on the right
    // with "…" where the font metrics cut it (mostrato: the text cut, else empty).
    bool MisuraInLarghezza(DisposizioneSemplice& d, QStringView testo, double larghezza);

    std::vector<quint32> glifi;
    std::vector<double> bordi;
    QString mostrato;

private:
    QString appoggio_;
};
