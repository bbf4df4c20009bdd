#pragma once
// The text of the archive shown in the price-list window's pane, kept as the archive stores
// it (CR LF line breaks): its header lines in text order (the code list), the article that
// holds a position, the search in it, and the positions of the view, whose lines end with a
// single character, mapped to and from those of the stored text.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// A line of a text holding a price mark: the line breaks above it and its first mark.
struct RigaSegnataPannello {
    int acapiPrima = 0;
    int segno = 0;
};
// The scan the index of TestoPannello is made from: the offset of every CR and each line
// holding a price mark. False when a CR or an LF stands alone (the lists then do not count).
// largo: the processor's widest registers, where it has them.
bool ScorreRighePannello(QStringView testo, bool largo, std::vector<int>& acapi,
                         std::vector<RigaSegnataPannello>& segnate);

class TestoPannello {
public:
    // The text as stored; lone LF or CR line ends become CR LF.
    void Imposta(QString testo);
    const QString& Testo() const { return testo_; }
    // The text as the view shows it: each CR LF one "\n".
    QString TestoVista() const;

    int Articoli() const { return int(inizi_.size()); }
    // Code of the i-th header line (SeparaCodice) as it stood when the text was set, its
    // offset (iCod) and its line (RigCod). The codes are read from the text when asked: the
    // whole list is made only for whoever wants it whole.
    QString Codice(int i) const;
    const QStringList& Codici() const;
    // Characters of the longest code (at least 0).
    int CodicePiuLungo() const { return codicePiuLungo_; }
    int InizioIntestazione(int i) const;
    QString Intestazione(int i) const;
    // Row of a code (trimmed, exact), -1 when not listed; of a header line's code.
    int RigaDelCodice(const QString& codice) const;
    int RigaDellIntestazione(const QString& intestazione) const;
    // The article holding offset (DopoUP): a position inside a long text or an incidence
    // block belongs to the header above it, one after the last block to the last article.
    // -1 when the text has no header.
    int ArticoloAllaPosizione(int offset) const;
    // The header line of article i replaced (incremented price shown, or put back).
    void SostituisceIntestazione(int i, const QString& intestazione);

    // Case-insensitive: downwards the first occurrence starting at da or later, upwards the
    // last one lying wholly within the first fino characters. -1 when none.
    int CercaGiu(const QString& cercato, int da) const;
    int CercaSu(const QString& cercato, int fino) const;

    // Offsets of the stored text ↔ positions of the view.
    int InVista(int offset) const;
    int DaVista(int posizione) const;

private:
    // False, with the index left partial, at a lone LF or CR.
    bool Indicizza();

    QStringView VistaCodice(int i) const;

    // Where the code of a header lies in its line.
    struct PostoCodice {
        int da = 0, lunghezza = 0;
    };

    QString testo_;
    std::vector<int> inizi_; // offset of each header line
    std::vector<int> acapi_; // offset of the CR of each CR LF
    std::vector<PostoCodice> posti_;
    int codicePiuLungo_ = 0;
    // The whole list, made at the first call of Codici() (or before a header's code changes).
    mutable QStringList codici_;
    mutable bool codiciFatti_ = false;
};

// The search of a group file's text (as read, CR LF) without building its code list: the
// first occurrence from da downwards, or the last one within the first fino characters.
int CercaNelTesto(const QString& testo, const QString& cercato, int da, bool giu);
// How common a (case-folded) character is in Italian text, higher for commoner ones: the
// searches look first at the rarest character of the searched text.
int FrequenzaCarattereItaliano(char16_t c);

// The header as the pane shows it for a tariff with an increment: the header, " x ", the
// factor (Italian general number), " = " and the incremented price; "" when nothing is to be
// shown (unit "%", price 0, factor 1, or an archive that is not an official tariff).
QString IntestazioneIncrementata(const QString& intestazione, double fattore, const QString& archivio,
                                 const QString& valuta, int decimali);
// The plain header back from the incremented form (unchanged when it is not one).
QString IntestazioneSemplice(const QString& intestazione);

// The background colours the selector steps through, from the starting one c: the colour
// applied and the next starting one.
int ColoreSuccessivo(int& c);
