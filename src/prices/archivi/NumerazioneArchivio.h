#pragma once
// Codes of the archives the user keeps (internal prices, analysis archives, user tariffs):
// the numbering a code carries, the next free code, and the article that stands in an
// archive holding no real article.

#include <QString>
#include <QStringList>

// A code split into its prefix (up to its last character that is not a digit), the value of
// its trailing digits and their count (at least 3). The example article counts as value 0,
// so that the first real article gets number 1.
struct NumerazioneArchivio {
    QString prefisso;
    int valore = 0;
    int cifre = 3;

    static NumerazioneArchivio DaCodice(const QString& codice, bool esempio = false);
    // The prefix and the value written with at least the count of digits.
    QString Codice(int numero) const;
};

// The code proposed for a new article after the selected one: its numbering raised to the
// largest value among the codes whose characters after the prefix's length are all digits,
// plus one (after Pft007 with Pft012 listed, Pft013; "ABC" gives ABC001). esempio: the
// selected article is the example article.
QString NumeraArticoli(const QString& codice, const QStringList& codici, bool esempio = false);

// The block of the example article (header, two lines of long text, incidence block, CR LF
// between them) for the internal prices or, with analisi, an analysis archive.
QString BloccoArticoloEsempio(bool analisi);
