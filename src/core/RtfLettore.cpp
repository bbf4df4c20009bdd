/*
 * Reads RTF bytes in one pass and hands out text runs, paragraph ends, cells, rows and pictures
 * through a small interface; one receiver collects plain text, the other builds a QTextDocument.
 * Lettore keeps a stack of states, one per open group, and gathers characters in a pending run
 * that has to be handed out before the format or the structure changes. The document receiver asks
 * the reader back for font names and colours, so the two are tied together before reading starts.
 * After an error in the body, whatever was read before it has still been delivered.
 */
#include "core/RtfLettore.h"

#include "core/Grafica.h"
#include "core/RtfParole.h"
#include "core/TestoFile.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QImage>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace {

using namespace RtfParole;

// Real documents nest a few dozen groups; far more means a damaged or hostile file.
constexpr int ProfonditaMassima = 1000;

const QString ErroreTroncato =
    QStringLiteral("Il documento RTF è incompleto: il file è troncato o ha gruppi non chiusi.");
const QString ErroreSbilanciato =
    QStringLiteral("Il documento RTF è sbilanciato: ha parentesi graffe chiuse in più o testo dopo la fine.");
const QString ErroreEsadecimale =
    QStringLiteral("Il documento RTF è danneggiato: contiene un carattere \\' non valido.");
const QString ErroreProfondita = QStringLiteral("Il documento RTF è danneggiato: ha troppi gruppi annidati.");
const QString ErroreNonRtf = QStringLiteral("Il file non è un documento RTF.");

// Character format in force. The defaults matter: \plain goes back to exactly these values.
struct Carattere {
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
    bool barrato = false;
    int font = -1; // number in the font table; -1 the document's default
    // Half points, as \fs gives them: 24 is 12 points.
    int mezziPunti = 24;
    int colore = 0; // index in the colour table; 0 is the automatic colour
    int sfondo = 0;
    int posizione = 0; // 1 superscript, -1 subscript
};

// Paragraph format in force; \pard goes back to these defaults, which also takes the paragraph out
// of the table.
struct Paragrafo {
    Qt::Alignment allineamento = Qt::AlignLeft;
    int sinistra = 0; // twips
    int destra = 0;
    int primaRiga = 0;
    int prima = 0;
    int dopo = 0;
    bool inTabella = false;
};

// Definition of a table row. The reader keeps it outside the group stack, so closing a group does
// not undo it and it serves the following rows until the next \trowd.
struct Riga {
    std::vector<int> bordi; // right edges of the cells, twips
    int sinistra = 0;
    bool conBordi = false;
};

// Where the characters of the current group go: body text, nowhere, the font table, the colour
// table or picture data.
enum class Destinazione { Testo, Salta, Font, Colori, Immagine };

// Everything a group may change for itself alone: pushed at an opening brace, put back at the
// closing one.
struct Stato {
    Carattere car;
    Paragrafo par;
    Destinazione dest = Destinazione::Testo;
    int uc = 1;
};

struct Font {
    QString nome;
    int codepage = 0; // 0: the document's
};

// What the reader hands out: text runs and the structure around them.
class Destinatario {
public:
    // Calls arrive in document order. Fine comes last and once, also after an error in the body,
    // so a receiver can write out what it still holds.
    virtual ~Destinatario() = default;
    virtual void Testo(const QString& testo, const Carattere& car) = 0;
    virtual void FineParagrafo(const Paragrafo& par) = 0;
    virtual void FineCella(const Paragrafo& par) = 0;
    virtual void FineRiga(const Riga& riga) = 0;
    virtual void Figura(const QImage& immagine, int larghezzaTwips, int altezzaTwips) = 0;
    virtual void Fine(const Paragrafo& par, const Riga& riga) = 0;
};

// Holds a reference to the bytes, not a copy: they must outlive the reader. One object reads one
// document, since its position and tables are never reset.
class Lettore {
public:
    Lettore(const QByteArray& rtf, Destinatario& destinatario)
        : r(rtf)
        , d(destinatario)
    {
    }

    bool Legge(QString& errore);

    QString NomeFont(int numero) const
    {
        // A negative number means the document's default font; a number missing from the table
        // gives an empty name.
        auto it = fonts.find(numero < 0 ? fontPredefinito : numero);
        return it == fonts.end() ? QString() : it->second.nome;
    }
    QColor Colore(int indice) const
    {
        // Index 0 and indexes outside the table give an invalid colour, which the document
        // receiver takes as automatic.
        return indice > 0 && indice < int(colori.size()) ? colori[size_t(indice)] : QColor();
    }

private:
    const QByteArray& r;
    Destinatario& d;
    qsizetype i = 0;

    std::vector<Stato> pila;
    Stato s;
    bool finito = false;
    // True from an opening brace to the first word or character after it, because only the first
    // word of a group can name a destination.
    bool inizioGruppo = false;
    bool asterisco = false;
    int daSaltare = 0; // characters still to skip after \uN

    // Bytes wait here undecoded, so that a character made of several bytes is decoded whole. They
    // always come after the text in testoInAttesa.
    QByteArray byteInAttesa;
    QString testoInAttesa;

    int codepageDocumento = 1252;
    int fontPredefinito = 0;
    std::map<int, Font> fonts;
    int fontInCorso = 0;
    QByteArray nomeFontInCorso;
    int codepageFontInCorso = 0;

    std::vector<QColor> colori;
    // -1 tells a component that was not given from one given as 0.
    int rosso = -1, verde = -1, blu = -1;

    QByteArray immagine;
    // First hexadecimal digit of a picture byte waiting for its second; -1 when there is none.
    int mezzoByte = -1;
    QByteArray formatoImmagine;
    int picw = 0, pich = 0, picwgoal = 0, pichgoal = 0, scalax = 100, scalay = 100;

    Riga riga;

    int CodepageCorrente() const
    {
        // The code page of the font in use wins over the document's, since one file may mix fonts
        // of different scripts.
        auto it = fonts.find(s.car.font < 0 ? fontPredefinito : s.car.font);
        if (it != fonts.end() && it->second.codepage != 0)
            return it->second.codepage;
        return codepageDocumento;
    }

    void DecodificaByte()
    {
        if (byteInAttesa.isEmpty())
            return;
        // Must run while s.car still holds the font under which the bytes were read, as the code
        // page depends on it.
        testoInAttesa += Decodifica(byteInAttesa, CodepageCorrente());
        byteInAttesa.clear();
    }

    // Hands out the pending run with the current format. Call it before changing s.car or
    // reporting a structural event, or the text would get the new format or land after the event.
    void Emette()
    {
        DecodificaByte();
        if (!testoInAttesa.isEmpty()) {
            d.Testo(testoInAttesa, s.car);
            testoInAttesa.clear();
        }
    }

    void AggiungeTesto(const QString& t)
    {
        if (s.dest != Destinazione::Testo)
            return;
        // Waiting bytes precede this text in the file, so they are decoded first to keep the
        // order.
        DecodificaByte();
        testoInAttesa += t;
    }

    void ApreGruppo();
    bool ChiudeGruppo();
    bool ParolaControllo(QString& errore);
    void Byte(char c);
    void Simbolo(char c);
    void Parola(const QByteArray& parola, bool conParametro, int parametro);
    void ParolaTesto(const QByteArray& parola, bool conParametro, int parametro);
    void ChiudeFont();
    void ChiudeImmagine();
};

void Lettore::ApreGruppo()
{
    Emette();
    daSaltare = 0;
    // The new group starts with a copy of the outer format and changes only its own.
    pila.push_back(s);
    inizioGruppo = true;
    asterisco = false;
}

bool Lettore::ChiudeGruppo()
{
    if (pila.empty())
        return false;
    // Before the outer state returns: in {\b x} the x must go out while bold is still set.
    Emette();
    daSaltare = 0;
    const Destinazione uscente = s.dest;
    s = pila.back();
    pila.pop_back();
    // Stores a last font whose name was not ended by a semicolon. After a semicolon the name is
    // already empty and nothing is stored twice.
    if (uscente == Destinazione::Font && !nomeFontInCorso.trimmed().isEmpty())
        ChiudeFont();
    // Groups nested inside a picture inherit its destination; only the brace that leaves the
    // picture delivers it.
    if (uscente == Destinazione::Immagine && s.dest != Destinazione::Immagine)
        ChiudeImmagine();
    inizioGruppo = false;
    // The brace that opened the document is closed: from here on Legge accepts only blanks.
    if (pila.empty())
        finito = true;
    return true;
}

void Lettore::ChiudeFont()
{
    Font f;
    f.codepage = codepageFontInCorso;
    // The name is decoded with the font's own code page when its charset gave one, otherwise with
    // the document's.
    f.nome = Decodifica(nomeFontInCorso, f.codepage ? f.codepage : codepageDocumento).trimmed();
    fonts[fontInCorso] = f;
    nomeFontInCorso.clear();
}

void Lettore::ChiudeImmagine()
{
    // No format name means a kind of picture that is not read.
    if (formatoImmagine.isEmpty() || immagine.isEmpty())
        return;
    QImage img;
    if (!img.loadFromData(immagine, formatoImmagine.constData()))
        return; // an unreadable picture is left out, the text goes on
    // The wanted size in twips comes first, then the declared size in pixels, then that of the
    // decoded image.
    int larghezza = picwgoal > 0 ? picwgoal : PixelInTwips(picw > 0 ? picw : img.width());
    int altezza = pichgoal > 0 ? pichgoal : PixelInTwips(pich > 0 ? pich : img.height());
    // The scale is a percentage: 3000 twips at 50 give 1500. The product is made in 64 bits
    // because a large size times 1000 would overflow an int.
    larghezza = int(qint64(larghezza) * std::clamp(scalax, 1, 1000) / 100);
    altezza = int(qint64(altezza) * std::clamp(scalay, 1, 1000) / 100);
    d.Figura(img, larghezza, altezza);
}

void Lettore::Byte(char c)
{
    inizioGruppo = false;
    if (daSaltare > 0) {
        --daSaltare;
        return;
    }
    switch (s.dest) {
    case Destinazione::Testo:
        if (c == '\t')
            AggiungeTesto(QStringLiteral("\t"));
        else
            byteInAttesa.append(c);
        break;
    case Destinazione::Font:
        if (c == ';')
            ChiudeFont();
        else
            nomeFontInCorso.append(c);
        break;
    case Destinazione::Colori:
        // Each semicolon closes one entry, even an empty one, so that indexes match those used by
        // \cf and \cb. With no component given the entry is an invalid colour; with some given,
        // the missing ones count as 0.
        if (c == ';') {
            colori.push_back(
                rosso < 0 && verde < 0 && blu < 0
                    ? QColor()
                    : QColor(std::clamp(rosso, 0, 255), std::clamp(verde, 0, 255), std::clamp(blu, 0, 255)));
            rosso = verde = blu = -1;
        }
        break;
    case Destinazione::Immagine: {
        // Two digits make one byte: 4 then F give 4 * 16 + 15 = 79. Anything that is not a
        // hexadecimal digit is passed over.
        const int v = ValoreEsadecimale(c);
        if (v < 0)
            break;
        if (mezzoByte < 0) {
            mezzoByte = v;
        } else {
            immagine.append(char(mezzoByte * 16 + v));
            mezzoByte = -1;
        }
        break;
    }
    case Destinazione::Salta: break;
    }
}

// Reads one control word or symbol starting at the backslash and leaves i just after it, including
// its parameter and any binary data. False means the document cannot be read further, with the
// reason in errore.
bool Lettore::ParolaControllo(QString& errore)
{
    ++i; // the backslash
    if (i >= r.size()) {
        errore = ErroreTroncato;
        return false;
    }
    const char c = r[i];
    if (!Lettera(c)) {
        ++i;
        if (c == '\'') {
            // Both digits must be there: i already stands on the first one.
            if (i + 2 > r.size()) {
                errore = ErroreTroncato;
                return false;
            }
            const int alto = ValoreEsadecimale(r[i]);
            const int basso = ValoreEsadecimale(r[i + 1]);
            if (alto < 0 || basso < 0) {
                errore = ErroreEsadecimale;
                return false;
            }
            i += 2;
            // For example \'e8 gives 14 * 16 + 8 = 232, a raw byte whose meaning depends on the
            // code page.
            const char byte = char(alto * 16 + basso);
            inizioGruppo = false;
            // A hexadecimal character counts as one fallback character.
            if (daSaltare > 0) {
                --daSaltare;
                return true;
            }
            if (s.dest == Destinazione::Testo)
                byteInAttesa.append(byte);
            else if (s.dest == Destinazione::Font)
                nomeFontInCorso.append(byte);
            return true;
        }
        if (c == '*') {
            // inizioGruppo stays true, so the word after the star is still taken as the first of
            // its group.
            asterisco = true;
            return true;
        }
        if (c == '{' || c == '}' || c == '\\') {
            // An escaped brace or backslash is an ordinary character and goes the way of the
            // others, skipping included.
            Byte(c);
            return true;
        }
        inizioGruppo = false;
        if (daSaltare > 0) {
            --daSaltare;
            return true;
        }
        Simbolo(c);
        return true;
    }

    const qsizetype inizio = i;
    while (i < r.size() && Lettera(r[i]))
        ++i;
    // A view on the file, not a copy: words are many.
    const QByteArray parola = QByteArray::fromRawData(r.constData() + inizio, i - inizio);
    bool conParametro = false;
    bool negativo = false;
    qint64 valore = 0;
    // The minus belongs to the word only when a digit follows; otherwise it is text.
    if (i < r.size() && r[i] == '-' && i + 1 < r.size() && Cifra(r[i + 1])) {
        negativo = true;
        ++i;
    }
    while (i < r.size() && Cifra(r[i])) {
        conParametro = true;
        // Capped at every digit, so that an endless number cannot overflow; the value is then
        // brought into the range of int.
        valore = std::min<qint64>(valore * 10 + (r[i] - '0'), qint64(1) << 32);
        ++i;
    }
    // One blank only ends the word and is not text; a second one would be.
    if (i < r.size() && r[i] == ' ')
        ++i;
    if (negativo)
        valore = -valore;
    const int parametro = int(std::clamp<qint64>(valore, INT_MIN, INT_MAX));

    if (parola == "bin") {
        // Raw bytes follow: never read them as RTF.
        const qint64 quanti = std::max(0, parametro);
        // Compared with what is left of the file before i moves, so a false length cannot take the
        // reader past the end.
        if (quanti > r.size() - i) {
            errore = ErroreTroncato;
            return false;
        }
        if (s.dest == Destinazione::Immagine && daSaltare == 0)
            immagine.append(r.mid(i, qsizetype(quanti)));
        i += qsizetype(quanti);
        inizioGruppo = false;
        // A \bin with all its data counts as a single fallback character.
        if (daSaltare > 0)
            --daSaltare;
        return true;
    }

    if (inizioGruppo) {
        inizioGruppo = false;
        // Inside a skipped group no inner group can become readable again.
        if (s.dest != Destinazione::Salta) {
            if (parola == "fonttbl") {
                s.dest = Destinazione::Font;
                return true;
            }
            if (parola == "colortbl") {
                s.dest = Destinazione::Colori;
                colori.clear();
                return true;
            }
            if (parola == "pict") {
                Emette();
                s.dest = Destinazione::Immagine;
                immagine.clear();
                mezzoByte = -1;
                formatoImmagine.clear();
                picw = pich = picwgoal = pichgoal = 0;
                scalax = scalay = 100;
                return true;
            }
            // A starred destination that is not known to be readable is skipped whole, or its
            // contents would appear in the body text.
            if (DestinazioneDaSaltare(parola) || (asterisco && !DestinazioneStellataLeggibile(parola))) {
                Emette();
                s.dest = Destinazione::Salta;
                return true;
            }
        }
    }
    // A control word among the fallback characters counts as one and has no effect.
    if (daSaltare > 0) {
        --daSaltare;
        return true;
    }
    Parola(parola, conParametro, parametro);
    return true;
}

void Lettore::Simbolo(char c)
{
    switch (c) {
    // The tilde stands for a blank where the line must not break.
    case '~': AggiungeTesto(QString(QChar(0x00A0))); break;
    case '_': AggiungeTesto(QStringLiteral("-")); break;
    case '\t': AggiungeTesto(QStringLiteral("\t")); break;
    case '\r':
    case '\n':
        // A backslash at the end of a line of the file means the same as \par.
        if (s.dest == Destinazione::Testo) {
            Emette();
            d.FineParagrafo(s.par);
        }
        break;
    default: break; // optional hyphen, index and formula marks: no text
    }
}

void Lettore::Parola(const QByteArray& parola, bool conParametro, int parametro)
{
    switch (s.dest) {
    case Destinazione::Salta: return;
    case Destinazione::Font:
        if (parola == "f") {
            // A new \f also closes the font before it, for tables that leave out the semicolon.
            if (!nomeFontInCorso.trimmed().isEmpty())
                ChiudeFont();
            nomeFontInCorso.clear();
            fontInCorso = parametro;
            codepageFontInCorso = 0;
        } else if (parola == "fcharset") {
            codepageFontInCorso = CodepageDaCharset(parametro);
        } else if (parola == "cpg") {
            codepageFontInCorso = parametro;
        }
        return;
    case Destinazione::Colori:
        if (parola == "red")
            rosso = parametro;
        else if (parola == "green")
            verde = parametro;
        else if (parola == "blue")
            blu = parametro;
        return;
    case Destinazione::Immagine:
        // Only PNG and JPEG get a format name. The other kinds leave it empty, and ChiudeImmagine
        // then drops the picture.
        if (parola == "pngblip")
            formatoImmagine = "png";
        else if (parola == "jpegblip")
            formatoImmagine = "jpg";
        else if (parola == "emfblip" || parola == "wmetafile" || parola == "macpict" || parola == "dibitmap"
                 || parola == "wbitmap" || parola == "pmmetafile")
            formatoImmagine.clear();
        else if (parola == "picw")
            picw = parametro;
        else if (parola == "pich")
            pich = parametro;
        else if (parola == "picwgoal")
            picwgoal = parametro;
        else if (parola == "pichgoal")
            pichgoal = parametro;
        else if (parola == "picscalex")
            scalax = parametro;
        else if (parola == "picscaley")
            scalay = parametro;
        return;
    case Destinazione::Testo: ParolaTesto(parola, conParametro, parametro); return;
    }
}

// Works in two steps: words that stand for characters extend the pending run and return at once,
// so that a run is not split; the others hand the run out first and then act.
void Lettore::ParolaTesto(const QByteArray& parola, bool conParametro, int parametro)
{
    const DatiParola dati = CercaParola(parola);
    switch (dati.tipo) {
    // Characters join the pending run.
    case ParolaNota::Carattere: AggiungeTesto(QString(QChar(dati.carattere))); return;
    case ParolaNota::U:
        AggiungeTesto(QString(QChar(char16_t(parametro < 0 ? parametro + 65536 : parametro))));
        daSaltare = s.uc;
        return;
    case ParolaNota::Uc: s.uc = std::clamp(parametro, 0, 100); return;
    case ParolaNota::Nessuna: return;
    default: break;
    }

    // Everything else changes the format or the structure: the pending run goes first.
    Emette();
    // A switch without a number turns on, as does any number but 0: \b is on, \b0 off.
    const bool acceso = !conParametro || parametro != 0;
    switch (dati.tipo) {
    case ParolaNota::Par: d.FineParagrafo(s.par); break;
    case ParolaNota::Cella: d.FineCella(s.par); break;
    case ParolaNota::Riga: d.FineRiga(riga); break;
    case ParolaNota::Trowd: riga = Riga(); break;
    case ParolaNota::Cellx:
        // The limit keeps a damaged file from growing the list without end.
        if (riga.bordi.size() < 1000)
            riga.bordi.push_back(parametro);
        break;
    case ParolaNota::Trleft: riga.sinistra = parametro; break;
    case ParolaNota::Bordo: riga.conBordi = true; break;
    case ParolaNota::Pard: s.par = Paragrafo(); break;
    case ParolaNota::Intbl: s.par.inTabella = true; break;
    case ParolaNota::Ql: s.par.allineamento = Qt::AlignLeft; break;
    case ParolaNota::Qr: s.par.allineamento = Qt::AlignRight; break;
    case ParolaNota::Qc: s.par.allineamento = Qt::AlignHCenter; break;
    case ParolaNota::Qj: s.par.allineamento = Qt::AlignJustify; break;
    case ParolaNota::Li: s.par.sinistra = parametro; break;
    case ParolaNota::Ri: s.par.destra = parametro; break;
    case ParolaNota::Fi: s.par.primaRiga = parametro; break;
    case ParolaNota::Sb: s.par.prima = parametro; break;
    case ParolaNota::Sa: s.par.dopo = parametro; break;
    case ParolaNota::Plain: s.car = Carattere(); break;
    case ParolaNota::B: s.car.grassetto = acceso; break;
    case ParolaNota::I: s.car.corsivo = acceso; break;
    case ParolaNota::Ulnone: s.car.sottolineato = false; break;
    case ParolaNota::Ul: s.car.sottolineato = acceso; break;
    case ParolaNota::Strike: s.car.barrato = acceso; break;
    case ParolaNota::F: s.car.font = parametro; break;
    // The range keeps the size positive; \fs without a number goes back to 12 points.
    case ParolaNota::Fs: s.car.mezziPunti = conParametro ? std::clamp(parametro, 2, 3276) : 24; break;
    case ParolaNota::Cf: s.car.colore = parametro; break;
    case ParolaNota::Cb: s.car.sfondo = parametro; break;
    case ParolaNota::Super: s.car.posizione = 1; break;
    case ParolaNota::Sub: s.car.posizione = -1; break;
    case ParolaNota::NoSuperSub: s.car.posizione = 0; break;
    case ParolaNota::Ansicpg: codepageDocumento = parametro > 0 ? parametro : 1252; break;
    case ParolaNota::Ansi: codepageDocumento = 1252; break;
    case ParolaNota::Mac: codepageDocumento = 10000; break;
    case ParolaNota::Pc: codepageDocumento = 437; break;
    case ParolaNota::Pca: codepageDocumento = 850; break;
    case ParolaNota::Deff: fontPredefinito = parametro; break;
    default: break;
    }
}

bool Lettore::Legge(QString& errore)
{
    // This check also guarantees that the first character read opens a group, so body text never
    // meets an empty stack.
    if (!EDocumentoRtf(r)) {
        errore = ErroreNonRtf;
        return false;
    }
    while (i < r.size() && Bianco(r[i]))
        ++i;
    bool ok = true;
    while (ok && i < r.size()) {
        const char c = r[i];
        // After the last closing brace only blanks may follow.
        if (finito) {
            if (!Bianco(c)) {
                errore = ErroreSbilanciato;
                ok = false;
            }
            ++i;
            continue;
        }
        switch (c) {
        case '{':
            if (int(pila.size()) >= ProfonditaMassima) {
                errore = ErroreProfondita;
                ok = false;
                break;
            }
            ApreGruppo();
            ++i;
            break;
        case '}':
            ChiudeGruppo();
            ++i;
            break;
        case '\\': ok = ParolaControllo(errore); break;
        // Line breaks of the file only lay out its source and are not text; they do not count as
        // fallback characters either.
        case '\r':
        case '\n':
        case '\0': ++i; break;
        default:
            Byte(c);
            ++i;
            break;
        }
    }
    if (ok && !finito) {
        errore = ErroreTroncato;
        ok = false;
    }
    // Runs after an error too, so that the text read up to that point reaches the receiver.
    Emette();
    d.Fine(s.par, riga);
    return ok;
}

// Plain text: a row with cells a and b comes out as a, Tab, b, Tab and a line end. Pictures leave
// no trace.
class VersoTesto : public Destinatario {
public:
    QString testo;
    void Testo(const QString& t, const Carattere&) override { testo += t; }
    void FineParagrafo(const Paragrafo&) override { testo += QStringLiteral("\r\n"); }
    void FineCella(const Paragrafo&) override { testo += QLatin1Char('\t'); }
    void FineRiga(const Riga&) override { testo += QStringLiteral("\r\n"); }
    void Figura(const QImage&, int, int) override { }
    void Fine(const Paragrafo&, const Riga&) override { }
};

// Builds the document. Paragraphs outside tables are written at once; those in tables pass from
// cella to celle to righe and are written when the table ends.
class VersoDocumento : public Destinatario {
public:
    VersoDocumento(QTextDocument& documento)
        : doc(documento)
        , cur(&documento)
    {
    }
    // To be called before reading: without the reader, fonts and colours of the text are left out.
    void Collega(const Lettore* l) { lettore = l; }

    void Testo(const QString& t, const Carattere& car) override
    {
        Pezzo p;
        p.testo = t;
        // A vertical tab becomes a line break within the same paragraph, not a new block.
        p.testo.replace(QChar(0x0B), QChar::LineSeparator);
        p.formato = FormatoCarattere(car);
        pezzi.push_back(p);
    }

    void FineParagrafo(const Paragrafo& par) override
    {
        // Once a cell of the row has ended, a paragraph belongs to the next cell even without
        // \intbl.
        if (par.inTabella || !celle.empty()) {
            cella.push_back({FormatoBlocco(par), std::move(pezzi)});
        } else {
            ChiudeTabella();
            ScriveParagrafo(cur, FormatoBlocco(par), pezzi, bloccoLibero);
        }
        pezzi.clear();
    }

    void FineCella(const Paragrafo& par) override
    {
        cella.push_back({FormatoBlocco(par), std::move(pezzi)});
        pezzi.clear();
        celle.push_back(std::move(cella));
        cella.clear();
    }

    void FineRiga(const Riga& riga) override
    {
        // Text left before the end of the row without a closing \cell makes the last cell.
        if (!pezzi.empty()) {
            cella.push_back({QTextBlockFormat(), std::move(pezzi)});
            pezzi.clear();
        }
        if (!cella.empty()) {
            celle.push_back(std::move(cella));
            cella.clear();
        }
        if (!celle.empty())
            ScriveRiga(riga);
        celle.clear();
    }

    void Figura(const QImage& immagine, int larghezzaTwips, int altezzaTwips) override
    {
        // The number makes each name unique, or a later picture would replace an earlier one in
        // the document's resources.
        const QString nome = QStringLiteral("rtf-immagine-%1").arg(++immagini);
        doc.addResource(QTextDocument::ImageResource, QUrl(nome), immagine);
        Pezzo p;
        p.immagine = true;
        p.formatoImmagine.setName(nome);
        p.formatoImmagine.setWidth(std::max(1, TwipsInPixel(larghezzaTwips)));
        p.formatoImmagine.setHeight(std::max(1, TwipsInPixel(altezzaTwips)));
        pezzi.push_back(p);
    }

    void Fine(const Paragrafo& par, const Riga& riga) override
    {
        // A file that ends in the middle of a row still gets that row.
        if (!celle.empty() || !cella.empty())
            FineRiga(riga);
        if (!pezzi.empty()) {
            ChiudeTabella();
            ScriveParagrafo(cur, FormatoBlocco(par), pezzi, bloccoLibero);
            pezzi.clear();
        }
        ChiudeTabella();
    }

private:
    struct Pezzo {
        QString testo;
        QTextCharFormat formato;
        bool immagine = false;
        QTextImageFormat formatoImmagine;
    };
    struct ParagrafoDoc {
        QTextBlockFormat formato;
        std::vector<Pezzo> pezzi;
    };

    QTextDocument& doc;
    QTextCursor cur;
    const Lettore* lettore = nullptr;
    std::vector<Pezzo> pezzi;
    // Paragraphs of the cell being read; celle holds the finished cells of the same row.
    std::vector<ParagrafoDoc> cella;
    std::vector<std::vector<ParagrafoDoc>> celle;
    struct RigaDoc {
        Riga riga;
        std::vector<std::vector<ParagrafoDoc>> celle;
    };
    std::vector<RigaDoc> righe; // of the table being read
    bool bloccoLibero = true;   // the cursor stands in an empty block nobody has used
    int immagini = 0;

    QTextCharFormat FormatoCarattere(const Carattere& car) const
    {
        // Font and colours are looked up when the run arrives, so the tables must come before the
        // text in the file.
        QTextCharFormat f;
        const QString nome = lettore ? lettore->NomeFont(car.font) : QString();
        if (!nome.isEmpty())
            f.setFontFamilies({NomeFontLinux(nome)});
        f.setFontPointSize(car.mezziPunti / 2.0);
        f.setFontWeight(car.grassetto ? QFont::Bold : QFont::Normal);
        f.setFontItalic(car.corsivo);
        f.setFontUnderline(car.sottolineato);
        f.setFontStrikeOut(car.barrato);
        if (lettore) {
            const QColor colore = lettore->Colore(car.colore);
            if (colore.isValid())
                f.setForeground(colore);
            const QColor sfondo = lettore->Colore(car.sfondo);
            if (sfondo.isValid())
                f.setBackground(sfondo);
        }
        if (car.posizione > 0)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (car.posizione < 0)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        return f;
    }

    static QTextBlockFormat FormatoBlocco(const Paragrafo& par)
    {
        // Margins cannot go below zero here; the first-line indent may, which gives a hanging
        // indent.
        QTextBlockFormat f;
        f.setAlignment(par.allineamento);
        f.setLeftMargin(TwipsInPixel(std::max(0, par.sinistra)));
        f.setRightMargin(TwipsInPixel(std::max(0, par.destra)));
        f.setTextIndent(TwipsInPixel(par.primaRiga));
        f.setTopMargin(TwipsInPixel(std::max(0, par.prima)));
        f.setBottomMargin(TwipsInPixel(std::max(0, par.dopo)));
        return f;
    }

    static void InseriscePezzi(QTextCursor& c, const std::vector<Pezzo>& pz)
    {
        for (const Pezzo& p : pz) {
            if (p.immagine)
                c.insertImage(p.formatoImmagine);
            else
                c.insertText(p.testo, p.formato);
        }
    }

    static void ScriveParagrafo(QTextCursor& c, const QTextBlockFormat& formato, const std::vector<Pezzo>& pz,
                                bool& libero)
    {
        // The first paragraph takes over the empty block already there; inserting one would leave
        // a blank line at the start of the document, of a cell or after a table.
        if (libero) {
            c.setBlockFormat(formato);
            libero = false;
        } else {
            c.insertBlock(formato);
        }
        InseriscePezzi(c, pz);
    }

    // The rows of a table wait until it ends and go in with it, all at once: a table grown a
    // row at a time rebuilds its cell grid on every row.
    void ChiudeTabella()
    {
        if (righe.empty())
            return;
        // The first row sets border, margin and column widths for the whole table; ScriveRiga
        // makes sure that all its rows have as many cells.
        const Riga& prima = righe.front().riga;
        const int colonne = int(righe.front().celle.size());
        if (!bloccoLibero)
            cur.insertBlock();
        QTextTableFormat tf;
        tf.setBorder(prima.conBordi ? 1 : 0);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderCollapse(true);
        tf.setCellSpacing(0);
        tf.setCellPadding(2);
        tf.setLeftMargin(TwipsInPixel(std::max(0, prima.sinistra)));
        // Widths are used only when there is one edge per cell. They are the distances between
        // edges: left 0 with edges 2000 and 5000 gives 2000 and 3000.
        if (int(prima.bordi.size()) == colonne) {
            QList<QTextLength> larghezze;
            qint64 sinistra = prima.sinistra;
            for (int bordo : prima.bordi) {
                // Edges from the file may run backwards or far out: the width stays a sound int.
                const qint64 larghezza = std::clamp<qint64>(qint64(bordo) - sinistra, 1, 1000000);
                larghezze.append(QTextLength(QTextLength::FixedLength, std::max(1, TwipsInPixel(int(larghezza)))));
                sinistra = bordo;
            }
            tf.setColumnWidthConstraints(larghezze);
        }
        QTextTable* tabella = cur.insertTable(int(righe.size()), colonne, tf);
        for (size_t r = 0; r < righe.size(); ++r) {
            for (int c = 0; c < colonne; ++c) {
                QTextCursor cc = tabella->cellAt(int(r), c).firstCursorPosition();
                bool libero = true;
                for (const ParagrafoDoc& p : righe[r].celle[size_t(c)])
                    ScriveParagrafo(cc, p.formato, p.pezzi, libero);
            }
        }
        righe.clear();
        // From the last cell, the next block is the empty one that follows the table: what comes
        // next starts there.
        cur = tabella->lastCursorPosition();
        cur.movePosition(QTextCursor::NextBlock);
        bloccoLibero = true;
    }

    void ScriveRiga(const Riga& riga)
    {
        // A row with another number of cells begins a new table.
        if (!righe.empty() && righe.front().celle.size() != celle.size())
            ChiudeTabella();
        righe.push_back({riga, std::move(celle)});
    }
};

} // namespace

bool EDocumentoRtf(const QByteArray& byte)
{
    qsizetype i = 0;
    while (i < byte.size() && Bianco(byte[i]))
        ++i;
    // When only blanks were found, mid gives an empty array and the answer is false.
    return byte.mid(i, 5) == "{\\rtf";
}

EsitoRtf RtfInTesto(const QByteArray& rtf)
{
    VersoTesto verso;
    Lettore lettore(rtf, verso);
    EsitoRtf esito;
    esito.ok = lettore.Legge(esito.errore);
    // Filled also when reading failed, with the text up to the error.
    esito.testo = verso.testo;
    return esito;
}

bool RtfInDocumento(const QByteArray& rtf, QTextDocument& documento, QString* errore)
{
    // The old contents go first, so a failed reading leaves only the part of the new document read
    // so far.
    documento.clear();
    // The default font of RTF, for text whose font the file does not name.
    documento.setDefaultFont(FontMappato(QStringLiteral("Times New Roman"), 12));
    VersoDocumento verso(documento);
    Lettore lettore(rtf, verso);
    // Each needs the other: the reader takes the receiver when it is made, the receiver gets the
    // reader afterwards.
    verso.Collega(&lettore);
    // One edit for the whole document: no layout and no undo step per piece.
    const bool annullabile = documento.isUndoRedoEnabled();
    documento.setUndoRedoEnabled(false);
    QTextCursor modifica(&documento);
    modifica.beginEditBlock();
    QString messaggio;
    const bool ok = lettore.Legge(messaggio);
    // The edit block ends before undo is restored, so the loading cannot be undone by the user.
    modifica.endEditBlock();
    documento.setUndoRedoEnabled(annullabile);
    if (errore)
        *errore = messaggio;
    return ok;
}

bool LeggeTestoRicco(const QString& percorso, QString& testo, QString* errore)
{
    QByteArray byte;
    if (!LeggeFileByte(percorso, byte, errore))
        return false;
    if (!EDocumentoRtf(byte)) {
        // A file without the RTF opening is taken as plain text in Windows-1252, and that is not
        // an error.
        testo = DaCp1252(byte);
        return true;
    }
    const EsitoRtf esito = RtfInTesto(byte);
    // On a damaged document testo still receives what was read; when the file itself cannot be
    // read it stays as it was.
    testo = esito.testo;
    if (!esito.ok && errore)
        *errore = QStringLiteral("%1\n%2").arg(esito.errore, percorso);
    return esito.ok;
}
