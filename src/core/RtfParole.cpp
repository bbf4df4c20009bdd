/*
 * Holds the lookups an RTF reader needs to turn bytes and control words into text and actions. A
 * font's character set becomes a code page number, the number becomes a converter name, and the
 * name drives the decoding of a run of bytes. Control words take another path: one lookup gives
 * their kind and, for those that stand for a character, the character itself, while two tests tell
 * which destinations to skip or read. The tables are built on first use and then only read, so no
 * call depends on an earlier one.
 */
#include "core/RtfParole.h"

#include "core/TestoFile.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>

namespace RtfParole {

// Zero means that the character set decides nothing, so the caller has to put the document's code
// page in its place: passed on to Decodifica as it is, 0 would be read as Windows-1252. Example:
// 204 gives 1251, which NomeCodepage turns into "windows-1251".
int CodepageDaCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0; // ANSI, default and symbol: the document's code page
    }
}

// The names are those QStringDecoder is asked for. 1252 is absent because Decodifica handles it
// before coming here; it gives nullptr like any unlisted number, so test the result before using
// it.
const char* NomeCodepage(int codepage)
{
    switch (codepage) {
    case 874: return "windows-874";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 10000: return "macintosh";
    case 65001: return "UTF-8";
    default: return nullptr;
    }
}

// Never fails: an unlisted code page, or one whose converter this Qt build lacks, falls back to
// Windows-1252. Each call starts a new decoder and keeps no state, so pass a multi-byte character
// whole: in code page 932 the bytes 82 A0 are one character, and split over two calls they would
// be lost.
QString Decodifica(const QByteArray& byte, int codepage)
{
    if (codepage == 1252) {
        // The usual case, and the one of every run of text: a table, not a converter.
        static const QString tavola = [] {
            // All 256 byte values in order, so that the position in the decoded string is the byte
            // itself. This relies on DaCp1252 giving exactly one character per byte.
            QByteArray tutti;
            for (int b = 0; b < 256; ++b)
                tutti.append(char(b));
            return DaCp1252(tutti);
        }();
        // The characters start uninitialized; the loop must write every position.
        QString testo(byte.size(), Qt::Uninitialized);
        for (qsizetype k = 0; k < byte.size(); ++k)
            testo[k] = tavola[uchar(byte[k])];
        return testo;
    }
    if (const char* nome = NomeCodepage(codepage)) {
        QStringDecoder decoder(nome);
        // A known name is not enough, since which converters exist depends on how Qt was built.
        if (decoder.isValid())
            return decoder.decode(byte);
    }
    return DaCp1252(byte);
}

// Returns -1 for anything that is not a hexadecimal digit, so check both digits before joining
// them: "e9" gives 14 and 9, that is 14 * 16 + 9 = 233.
int ValoreEsadecimale(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// ASCII only and independent of the locale, as RTF control words are; bytes from 80 up are never
// letters.
bool Lettera(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool Cifra(char c)
{
    return c >= '0' && c <= '9';
}

// NUL counts as a blank too, besides space, tab and line ends.
bool Bianco(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
}

// Destinations whose content is no text of the document.
bool DestinazioneDaSaltare(const QByteArray& parola)
{
    // Names are matched whole and case-sensitively, without the backslash. fonttbl, colortbl and
    // pict are not here and give false, so the caller must deal with them itself.
    static const QSet<QByteArray> nomi = {"stylesheet",   "info",       "header",    "headerl",
                                          "headerr",      "headerf",    "footer",    "footerl",
                                          "footerr",      "footerf",    "footnote",  "fldinst",
                                          "xe",           "tc",         "txe",       "bkmkstart",
                                          "bkmkend",      "pntext",     "pntxta",    "pntxtb",
                                          "pn",           "listtext",   "listtable", "listoverridetable",
                                          "revtbl",       "rsidtbl",    "generator", "filetbl",
                                          "nonshppict",   "objdata",    "objclass",  "objname",
                                          "template",     "annotation", "atnid",     "atnauthor",
                                          "comment",      "docvar",     "themedata", "colorschememapping",
                                          "latentstyles", "datastore",  "xmlnstbl",  "ftnsep",
                                          "ftnsepc",      "ftncn",      "aftnsep",   "aftnsepc",
                                          "aftncn",       "author",     "operator",  "title",
                                          "subject",      "keywords",   "doccomm",   "company",
                                          "creatim",      "revtim",     "printim",   "buptim",
                                          "userprops",    "pgdsctbl",   "upr"};
    return nomi.contains(parola);
}

// Starred destinations that hold text or pictures we read.
bool DestinazioneStellataLeggibile(const QByteArray& parola)
{
    // These pair with the skipped names: shppict is read and nonshppict is not, so a picture
    // stored in both forms comes out once; likewise fldrslt is read and fldinst is not.
    return parola == "shppict" || parola == "fldrslt";
}

// Expects the bare word, without backslash or number: for \fs24 look up "fs". An unknown word
// gives a default-constructed DatiParola, not an error.
DatiParola CercaParola(const QByteArray& parola)
{
    static const QHash<QByteArray, DatiParola> tavola = [] {
        QHash<QByteArray, DatiParola> t;
        const struct {
            const char* parola;
            char16_t carattere;
        } caratteri[] = {{"tab", u'\t'},        {"line", u'\x0B'},        {"emdash", u'\u2014'},
                         {"endash", u'\u2013'}, {"emspace", u' '},        {"enspace", u' '},
                         {"qmspace", u' '},     {"bullet", u'\u2022'},    {"lquote", u'\u2018'},
                         {"rquote", u'\u2019'}, {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}};
        for (const auto& c : caratteri)
            t.insert(c.parola, {ParolaNota::Carattere, c.carattere});
        // Words that the reader treats alike share one kind: sect and page end a paragraph like
        // par, nested cells and rows count as plain ones, and every underline style becomes Ul.
        // ulnone needs its own kind because it turns underlining off.
        const struct {
            const char* parola;
            ParolaNota tipo;
        } parole[] = {{"u", ParolaNota::U},
                      {"uc", ParolaNota::Uc},
                      {"par", ParolaNota::Par},
                      {"sect", ParolaNota::Par},
                      {"page", ParolaNota::Par},
                      {"cell", ParolaNota::Cella},
                      {"nestcell", ParolaNota::Cella},
                      {"row", ParolaNota::Riga},
                      {"nestrow", ParolaNota::Riga},
                      {"trowd", ParolaNota::Trowd},
                      {"cellx", ParolaNota::Cellx},
                      {"trleft", ParolaNota::Trleft},
                      {"clbrdrt", ParolaNota::Bordo},
                      {"clbrdrl", ParolaNota::Bordo},
                      {"clbrdrb", ParolaNota::Bordo},
                      {"clbrdrr", ParolaNota::Bordo},
                      {"pard", ParolaNota::Pard},
                      {"intbl", ParolaNota::Intbl},
                      {"ql", ParolaNota::Ql},
                      {"qr", ParolaNota::Qr},
                      {"qc", ParolaNota::Qc},
                      {"qj", ParolaNota::Qj},
                      {"li", ParolaNota::Li},
                      {"ri", ParolaNota::Ri},
                      {"fi", ParolaNota::Fi},
                      {"sb", ParolaNota::Sb},
                      {"sa", ParolaNota::Sa},
                      {"plain", ParolaNota::Plain},
                      {"b", ParolaNota::B},
                      {"i", ParolaNota::I},
                      {"ulnone", ParolaNota::Ulnone},
                      {"ul", ParolaNota::Ul},
                      {"uld", ParolaNota::Ul},
                      {"uldash", ParolaNota::Ul},
                      {"uldashd", ParolaNota::Ul},
                      {"uldashdd", ParolaNota::Ul},
                      {"uldb", ParolaNota::Ul},
                      {"ulth", ParolaNota::Ul},
                      {"ulw", ParolaNota::Ul},
                      {"ulwave", ParolaNota::Ul},
                      {"strike", ParolaNota::Strike},
                      {"striked", ParolaNota::Strike},
                      {"f", ParolaNota::F},
                      {"fs", ParolaNota::Fs},
                      {"cf", ParolaNota::Cf},
                      {"cb", ParolaNota::Cb},
                      {"highlight", ParolaNota::Cb},
                      {"super", ParolaNota::Super},
                      {"sub", ParolaNota::Sub},
                      {"nosupersub", ParolaNota::NoSuperSub},
                      {"ansicpg", ParolaNota::Ansicpg},
                      {"ansi", ParolaNota::Ansi},
                      {"mac", ParolaNota::Mac},
                      {"pc", ParolaNota::Pc},
                      {"pca", ParolaNota::Pca},
                      {"deff", ParolaNota::Deff}};
        // The character is 0 here, as it has meaning only for the kind Carattere. A word listed
        // twice would keep the last entry, replacing even one from the character table.
        for (const auto& p : parole)
            t.insert(p.parola, {p.tipo, 0});
        return t;
    }();
    return tavola.value(parola);
}

} // namespace RtfParole
