#pragma once
// Writing RTF documents. A document is printed piece by piece, one piece per line (CR LF),
// as the document writers compose it; a piece may open a group that a later piece closes.
// The writer follows the depth of the groups, so that whatever the pieces leave open is
// closed, and the document ends exactly once. The output is 7-bit: every character above
// 127 becomes \'xx (Windows-1252) or, when cp1252 has no byte for it, \uN followed by "?".
//
// Texts taken from the data (names, descriptions, amounts) go through RtfTesto before they
// are joined to a piece: a "\", "{" or "}" in the data then stays text and can never open,
// close or break a group.

#include <QByteArray>
#include <QImage>
#include <QString>

// Data text made safe for a piece: "\", "{", "}" escaped, characters above 127 as above;
// a Tab becomes "\tab ", a line break (CR LF, CR or LF) "\line " (a break inside the
// paragraph), and the other control characters, which a word processor drops without a
// trace, are dropped here.
QString RtfTesto(const QString& dati);
// As RtfTesto, with each line break a paragraph end "\par ". tieneControlli keeps the other
// control characters as "\'xx", for the price archives whose fields they mark.
QString RtfTestoConAcapo(const QString& dati, bool tieneControlli = false);

class RtfScrittore {
public:
    // Prints one piece and CR LF. Its "{" and "}" open and close groups; a "}" that would
    // close the document before Fine is held back, and dropped as a fault when more follows.
    // After Fine nothing more is printed (a fault).
    void Riga(const QString& pezzo);

    // Opens a group: "{" followed by the given control words, on a line of its own.
    // Returns the depth before it, for ChiudeFinoA.
    int ApreGruppo(const QString& paroleControllo = QString());
    // Closes the innermost group, never the document's own.
    void ChiudeGruppo();
    // Closes groups until the depth is profondita again (at least 1 while the document is open).
    void ChiudeFinoA(int profondita);

    // A picture, embedded as PNG; the size in twips (0: the picture's own at 15 twips a pixel).
    // False when the picture is empty or cannot be encoded.
    bool Immagine(const QImage& immagine, int larghezzaTwips = 0, int altezzaTwips = 0);

    // Ends the document: closes every open group, the document's last of all. True the first
    // time; later calls do nothing and give false.
    bool Fine();
    // Ends the document when needed and writes it through the atomic writer.
    bool Salva(const QString& percorso, QString* errore = nullptr);

    // Groups open now, the document's own included.
    int Profondita() const { return profondita; }
    bool Finito() const { return finito; }
    // Braces dropped and pieces refused because they would have broken the document.
    int Anomalie() const { return anomalie; }
    // The bytes printed so far.
    const QByteArray& Dati() const { return dati; }

private:
    QByteArray dati;
    int profondita = 0;
    bool iniziato = false;
    bool finito = false;
    bool chiusuraInAttesa = false; // a "}" of the document held back until Fine
    int anomalie = 0;
};

// Closes at the end of its scope the group it opened, and whatever was left open inside it.
class GruppoRtf {
public:
    GruppoRtf(RtfScrittore& scrittore, const QString& paroleControllo = QString())
        : s(scrittore)
        , profondita(scrittore.ApreGruppo(paroleControllo))
    {
    }
    ~GruppoRtf() { s.ChiudeFinoA(profondita); }
    GruppoRtf(const GruppoRtf&) = delete;
    GruppoRtf& operator=(const GruppoRtf&) = delete;

private:
    RtfScrittore& s;
    int profondita;
};
