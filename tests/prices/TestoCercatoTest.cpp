// The search of the price-list window in the stored bytes of the group files: it must find
// exactly what the search in the decoded text finds.

#include "core/FileAtomico.h"
#include "core/RtfLettore.h"
#include "core/TestoFile.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "prices/ricerca/TestoCercato.h"
#include "prices/ricerca/TestoPrezzi.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// Both directions, from every start, against the search of the decoded text.
void ConfrontaOvunque(const QByteArray& byte, const QString& cercato)
{
    const TestoCercato t(cercato);
    const QString testo = DaCp1252(byte);
    for (int da = -1; da <= int(byte.size()) + 1; ++da) {
        for (const bool giu : {true, false}) {
            ASSERT_EQ(t.CercaNeiByte(byte, da, giu), CercaNelTesto(testo, cercato, da, giu))
                << qPrintable(cercato) << " da " << da << (giu ? " giù" : " su") << " in " << qPrintable(testo);
        }
    }
}

} // namespace

TEST(TestoCercato, TrovaCiòCheTrovaIlTesto)
{
    // Stored bytes: "È" 0xC8, "è" 0xE8, "œ" 0x9C, "Œ" 0x8C, "ÿ" 0xFF, "Ÿ" 0x9F, "µ" 0xB5,
    // "ß" 0xDF, "¨" 0xA8, a byte cp1252 leaves undefined 0x81.
    const QByteArray byte("Art. E.01 Mq\xa8"
                          "12.50\r\nPERCH\xc8 il Man\x9c"
                          "uvre \x8c"
                          "uvre \xff\x9f \xb5m Stra\xdf"
                          "e \x81 fine\r\n\xab\xbb\r\nperch\xe8 scavo");
    const struct {
        const char* cercato;
        int trovato; // first occurrence from the start, -1 when none
    } casi[] = {
        {"perchè", 20},                                               // accented letter, either case
        {"PERCHÈ", 20},   {"scavo", 77},   {"ŒUVRE", 33},             // œ and Œ are one letter
        {"ÿŸ", 45},       {"Ÿÿ", 45},      {"µm", 48},    {"μm", 48}, // the micro sign folds to the Greek mu
        {"straße", 51},   {"strasse", -1},                            // no expansion of ß
        {"ſtraße", 51},                                               // long s folds to s
        {"\xc2\x81", 58}, {"€", -1},       {"😀", -1},                 // outside Windows-1252 altogether
        {"mq¨12", 10},    {"\r\n«", 64},   {"e", 5},      {"fine\r\n", 60},
    };
    for (const auto& c : casi) {
        const QString cercato = QString::fromUtf8(c.cercato);
        EXPECT_EQ(TestoCercato(cercato).CercaNeiByte(byte, 0, true), c.trovato) << c.cercato;
        ConfrontaOvunque(byte, cercato);
    }
    EXPECT_EQ(TestoCercato().CercaNeiByte(byte, 0, true), -1);
}

TEST(TestoCercato, TestiCasualiComeIlTesto)
{
    // Long texts cross the sixteen- and thirty-two-byte windows of the fast scans at every offset.
    std::mt19937 caso(12345);
    const QByteArray alfabeto("aAbB \xe8\xc8\x9c\x8c\xff\x9fsS\r\n");
    const QStringList aghi{QString::fromUtf8("a"), QString::fromUtf8("ab"), QString::fromUtf8("Bà"),
                           QString::fromUtf8("è"), QString::fromUtf8("œ"), QString::fromUtf8("Ÿs"),
                           QString::fromUtf8("ss"), QString::fromUtf8("\r\n"), QString::fromUtf8("aab"),
                           QString::fromUtf8("BaBaB"),
                           // The last letter is neither of the two the fast scan looks at.
                           QString::fromUtf8("Bbsa")};
    for (int giro = 0; giro < 300; ++giro) {
        QByteArray byte(int(caso() % 120), '\0');
        for (char& c : byte)
            c = alfabeto.at(int(caso() % unsigned(alfabeto.size())));
        for (const QString& ago : aghi)
            ConfrontaOvunque(byte, ago);
    }
}

TEST(TestoCercato, GruppiInChiaroEInRtf)
{
    QTemporaryDir cartella;
    const QString chiaro = cartella.filePath("E01");
    const QString rtf = cartella.filePath("E02");
    const QString rotto = cartella.filePath("E03");
    ASSERT_TRUE(ScriveFileAtomico(chiaro,
                                  QByteArray("Art. E.01 Mq\xa8"
                                             "1.00\r\nScavo perch\xe8 s\xec\r\n\xab\xbb\r\n")));
    // In RTF the accent is an escape and a word may be split by a format change.
    ASSERT_TRUE(ScriveFileAtomico(rtf,
                                  QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 MS Sans Serif;}}"
                                             "\\pard Art. E.02 Mc\\'a8 2.00\\par Rin{\\b ter}ro perch\\'e8\\par}")));
    ASSERT_TRUE(ScriveFileAtomico(rotto, QByteArray("{\\rtf1\\ansi Rinterro perch\\'e8")));
    const struct {
        QString file;
        const char* cercato;
        int giu, su;
    } casi[] = {
        {chiaro, "PERCHÈ", 25, 25}, {chiaro, "s", 19, 32},       {chiaro, "rinterro", -1, -1},
        {rtf, "RINTERRO", 20, 20},  {rtf, "perchè", 29, 29},     {rtf, "\\'e8", -1, -1},
        {rtf, "ter}ro", -1, -1},    {rotto, "rinterro", -2, -2}, {cartella.filePath("E04"), "scavo", -2, -2},
    };
    for (const auto& c : casi) {
        const TestoCercato cercato(QString::fromUtf8(c.cercato));
        QString errore;
        EXPECT_EQ(CercaNelGruppo(c.file, cercato, true, &errore), c.giu) << c.cercato;
        EXPECT_EQ(CercaNelGruppo(c.file, cercato, false), c.su) << c.cercato;
        EXPECT_EQ(errore.isEmpty(), c.giu != -2) << qPrintable(errore);
    }
}

TEST(TestoCercato, RtfDelProgrammaComeIlLettore)
{
    // The archives the program writes, with the characters that RTF escapes.
    QList<BloccoArticolo> articoli;
    for (const char* testo : {"Scavo perchè {a} \\ sezione «obbligata» ¨", "Tab\tqui\r\ne € più", "Analisi\x01x\x04"}) {
        BloccoArticolo a;
        a.intestazione = IntestazioneArticolo(QStringLiteral("E.01"), QStringLiteral("Mq"), QStringLiteral("1.00"));
        a.testoEsteso = QString::fromUtf8(testo);
        a.incidenze = RigoIncidenze(QStringLiteral("10"), QStringLiteral("2"));
        a.testoRidotto = QStringLiteral("Ridotto");
        articoli << a;
    }
    QList<QByteArray> corpus{ComponeArchivioRtf(articoli).toLatin1()};
    // Hand-made ones: what the reader reads as text, what it skips, and what the fast way
    // leaves to the reader (another code page, Unicode escapes, pictures, damage).
    for (const char* rtf : {
             "{\\rtf1\\ansi a\\par b\\tab c\\line d\\~e\\_f\\-g\\\\\\{\\}}",
             "{\\rtf1{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fnil Sym;}}{\\colortbl;\\red1\\green2\\blue3;}x{\\b y}z}",
             "{\\rtf1{\\info{\\title nascosto}}{\\*\\generator no}{\\*\\ignoto no}vis{\\*\\fldinst X}{\\fldrslt "
             "ibile}}",
             "{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\emspace .}",
             "{\\rtf1 a\\cell b\\cell\\row c\\sect d\\page e\\\r\nf\\'e8\\'E8}",
             "  \r\n{\\rtf1 fine} \r\n",
             "{\\rtf1{\\fonttbl{\\f0\\fcharset238 Arial;}}\\f0 \\'e8}",
             "{\\rtf1\\ansicpg1250 \\'e8}",
             "{\\rtf1 \\u8364?x}",
             "{\\rtf1 {\\pict\\pngblip 89}x}",
             "{\\rtf1 a\\bin3 xyzb}",
             "{\\rtf1 troncato",
             "{\\rtf1 a}b",
             "{\\rtf1 \\'zz}",
         })
        corpus << QByteArray(rtf);
    int veloci = 0;
    for (const QByteArray& rtf : corpus) {
        QByteArray byte;
        if (!TestoRtfSemplice(rtf, byte))
            continue;
        ++veloci;
        const EsitoRtf esito = RtfInTesto(rtf);
        EXPECT_TRUE(esito.ok) << rtf.constData();
        EXPECT_EQ(DaCp1252(byte), esito.testo) << rtf.constData();
    }
    // The program's own archive and the first six hand-made ones go the fast way.
    QByteArray scarto;
    EXPECT_TRUE(TestoRtfSemplice(corpus.first(), scarto));
    EXPECT_EQ(veloci, 7);
}

// An RTF head and up to pezzi+1 random runs of lettere (each shorter than lunghezza), each
// followed by one of separatori; aperti counts the groups left open.
template <size_t N>
QByteArray RtfCasualeTestoCercato(std::mt19937& caso, const QByteArray& lettere, const char* const (&separatori)[N],
                                  unsigned pezzi, unsigned lunghezza, int& aperti)
{
    QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}\\pard ");
    for (int pezzo = int(caso() % pezzi); pezzo >= 0; --pezzo) {
        for (int k = int(caso() % lunghezza); k > 0; --k)
            rtf += lettere.at(int(caso() % unsigned(lettere.size())));
        const char* s = separatori[caso() % N];
        if (s[0] == '}' && aperti == 0)
            continue;
        aperti += s[0] == '{' ? 1 : s[0] == '}' ? -1 : 0;
        rtf += s;
    }
    return rtf;
}

// Runs of text of every length between control words, groups, escapes and the line ends RTF
// ignores: the plain text read sixteen bytes at a time is the reader's, and a word split by a
// format change or written with an escaped accent is found where the reader's text has it.
TEST(TestoCercato, CorseDiTestoDiOgniLunghezza)
{
    std::mt19937 caso(4242);
    const QByteArray lettere("abcdeZIRC \xe8\xc8");
    const char* separatori[] = {"\\par ", "{\\b ", "}", "\\'e8", "\r\n", "\\cf2\\fs16 ", "\\tab ", "\\{"};
    for (int giro = 0; giro < 200; ++giro) {
        int aperti = 0;
        QByteArray rtf = RtfCasualeTestoCercato(caso, lettere, separatori, 12, 40, aperti);
        // The searched word split across a format change, with an escaped accent.
        rtf += "Zir{\\b co}n\\'e8te";
        rtf += QByteArray(aperti, '}') + "}";
        QByteArray byte;
        ASSERT_TRUE(TestoRtfSemplice(rtf, byte)) << rtf.constData();
        const EsitoRtf esito = RtfInTesto(rtf);
        ASSERT_TRUE(esito.ok) << rtf.constData();
        EXPECT_EQ(DaCp1252(byte), esito.testo) << rtf.constData();
        const QString parola = QString::fromUtf8("ZIRCONÈTE");
        EXPECT_EQ(TestoCercato(parola).CercaNeiByte(byte, 0, true), CercaNelTesto(esito.testo, parola, 0, true))
            << rtf.constData();
        EXPECT_GE(CercaNelTesto(esito.testo, parola, 0, true), 0) << rtf.constData();
    }
}

// An RTF file passed over on sight must hold no occurrence in the text the reader gives: a
// word split by a format change, a line end, an escaped letter or accent, a Unicode escape,
// another code page, a hidden destination, raw data.
TEST(TestoCercato, RtfScartatoSoloSeNonPuoContenereIlTesto)
{
    const QByteArray testa("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Zircon;}}\\pard ");
    const struct {
        const char* corpo;
        const char* cercato;
        bool puoEsserci;
    } casi[] = {
        {"Zirconite\\par", "zirconite", true},
        {"ZIRCONITE\\par", "Zirconite", true},
        {"Zir{\\b co}nite", "zirconite", true},      // split by a format change
        {"Zirco\r\nnite", "zirconite", true},        // a line end RTF ignores
        {"\\'5airconite", "zirconite", true},        // the first letter escaped
        {"Zir\\'63onite", "zirconite", true},        // a letter inside escaped
        {"\\u90?irconite", "zirconite", true},       // Unicode escape
        {"Zircon\\'e8te", "zircon\xc3\xa8te", true}, // not ASCII: always read
        {"\\'e8 pi\\'f9", "zirconite", false},       // accents, no word
        {"Zircone\\par Zirco ite", "zirconite", false},
        {"{\\*\\ignoto Zirc}onite", "zirconite", true}, // cut by a group: the reader decides
        {"\\b Zirconit e\\b0", "zirconite", false},
        {"\\b Zirconit\\b0 x", "zirconite", true},               // a run cut by a control word
        {"Zirconit\\'65", "zirconite", true},                    // a run ends at an escape
        {"a\\bin4 Zirc onite", "zirconite", true},               // raw data: read
        {"\\f1 x}{\\fonttbl{\\f1\\fcharset238 Y;}}", "x", true}, // another code page
        {"{\\fonttbl{\\f1\\fcharset0 Yb;}}x", "yx", false},
        {"\\fs20 \\cf2 20 x", "f", false}, // letters of control words
        {"\\fs20 \\cf2 20 x", "20", true},
        {"\\fs20 \\cf2 2 x", "20", false}, // numbers of control words
        {"\\fs20 \\cf2 2 x", "s2", false},
        {"\\\\Zirconite", "zirconite", true}, // an escaped backslash, then plain bytes
        {"\\\\Zirc x", "zirconite", false},
        {"Zirc\\\\onite", "zirconite", true},
        {"\\'5c\\'5cZirc x", "zirconite", false},
        // A first letter, or the first two, parted from the rest where their run ends; the
        // runs that go on otherwise passed over.
        {"Z{\\b irconite}", "zirconite", true},
        {"Z\r\nirconite", "zirconite", true},
        {"{Zi}rconite", "zirconite", true},
        {"Zi\\cf2 rconite", "zirconite", true},
        {"Zi\\'72conite", "zirconite", true},
        {"ZI\r\nRCONITE", "zirconite", true},
        {"Lavorazione Zio zx Zir Zi-rc z.irc", "zirconite", false},
        {"Z\\b0 x", "zx", true},
        {"Zo zO z-x", "zx", false},
        {"Scavo", "\xc3\xa8", true}, // not a letter first: always read
        {"Scavo", "-vo", true},
        // Every word that changes how the bytes read, next to words that start alike.
        {"\\ansicpg1250 x", "zx", true},
        {"\\ansi\\ansicpg1252 \\deff0 x", "zx", false},
        {"{\\fonttbl{\\f1\\cpg1250 Y;}}x", "zx", true},
        {"{\\fonttbl{\\f1\\cpg1252 Y;}}x", "zx", false},
        {"\\mac x", "zx", true},
        {"\\pc x", "zx", true},
        {"\\pca x", "zx", true},
        {"\\bin0 x", "zx", true},
        {"\\u8364? x", "zx", true},
        {"\\ul x\\ulnone \\uc1\\b\\bullet\\plain\\pard\\par\\cf1\\fi0\\ma x", "zx", false},
        {"\\'7a x", "zx", true},
        {"\\'7A x", "zx", true},
        {"\\'5A x", "zx", true},
        {"\\'7b\\'5b\\'6a\\'ab\\'ba x", "zx", false},
        // Only the word that changes the code page, or the escape of the first character,
        // can hold the text: each must be seen where nothing else is.
        {"{\\fonttbl{\\f1\\fcharset238 Y;}}q", "zq", true},
        {"{\\fonttbl{\\f1\\fcharset0 Y;}}q", "zq", false},
        {"\\ansicpg1251 q", "zq", true},
        {"\\u122 q", "zq", true},
        {"\\u-90 q", "zq", true},
        {"\\ri0\\emdash\\green5\\sp\\vc q", "zq", false}, // words starting like the decisive ones
        {"\\'61 q", "aq", true},                          // either case of a letter, either digit
        {"\\'41 q", "aq", true},
        {"\\'4A q", "jq", true},
        {"\\'6a q", "Jq", true},
        {"\\'32 q", "2q", true}, // a digit
        {"\\'3a\\'5b\\'7B\\'52\\'e0 q", "zq", false},
        {"\\'a8 12.50\\'a8\\par Lavorazione zio", "zirconite", false}, // the archive's own escapes
    };
    for (const auto& c : casi) {
        // At every place of the wide steps the bytes are looked at in, and at the file's end.
        for (int spazi = 0; spazi <= 34; ++spazi) {
            const QByteArray rtf = testa + QByteArray(spazi, ' ') + c.corpo
                + (spazi == 0 ? QByteArray() : QByteArray(40, ' ')) + "}";
            const QString cercato = QString::fromUtf8(c.cercato);
            EXPECT_EQ(TestoCercato(cercato).PuoEssereNelRtf(rtf), c.puoEsserci)
                << c.corpo << " / " << c.cercato << " after " << spazi;
            const EsitoRtf esito = RtfInTesto(rtf);
            if (!c.puoEsserci && esito.ok) {
                EXPECT_EQ(CercaNelTesto(esito.testo, cercato, 0, true), -1) << c.corpo;
            }
        }
    }
    // Damaged at the very end: the reader decides.
    EXPECT_TRUE(TestoCercato(QStringLiteral("zirconite")).PuoEssereNelRtf(testa + "x\\"));
    // Random RTF: wherever the reader's text holds the word, the bytes are never passed over.
    std::mt19937 caso(777);
    const QByteArray lettere("zirconiteZIRCONITE 20\xe8");
    const char* separatori[] = {"\\par ",       "{\\b ",  "}",      "\\'e8",   "\\'5a",           "\\'7A",  "\r\n",
                                "\\cf2\\fs20 ", "\\tab ", "\\{",    "\\\\",    "{\\*\\nascosto ", "\\u90?", "\\emdash ",
                                "\\line ",      "\\~",    "\\_",    "\\li-20", "\\fs20",          "\\'5c",  "\\-",
                                "\\'63",        "\\'43",  "\\u99?", "\\ri0 "};
    const QStringList parole{QStringLiteral("zirconite"), QStringLiteral("Zir"), QStringLiteral("z"),
                             QStringLiteral("20"),        QStringLiteral("co"),  QStringLiteral("nite 2"),
                             QStringLiteral("ZZ"),        QStringLiteral("i-t"), QStringLiteral("cO"),
                             QStringLiteral("Ci")};
    int scartati = 0;
    for (int giro = 0; giro < 400; ++giro) {
        int aperti = 0;
        QByteArray rtf = RtfCasualeTestoCercato(caso, lettere, separatori, 10, 12, aperti);
        rtf += QByteArray(aperti, '}') + "}";
        const EsitoRtf esito = RtfInTesto(rtf);
        ASSERT_TRUE(esito.ok) << rtf.constData();
        for (const QString& parola : parole) {
            const TestoCercato cercato(parola);
            if (cercato.PuoEssereNelRtf(rtf))
                continue;
            ++scartati;
            EXPECT_EQ(CercaNelTesto(esito.testo, parola, 0, true), -1)
                << qPrintable(parola) << " in " << rtf.constData() << " -> " << qPrintable(esito.testo);
        }
    }
    // Most files lack most of the words: the test passes over some.
    EXPECT_GT(scartati, 200);
}

// The search of a decoded text finds what the string's own case-insensitive search finds, in
// both directions and from every start: accented and Greek letters, the German sharp s, the
// dotted and dotless I, the long s, the micro sign and the Greek mu, signs outside Latin-1 and
// a character written as a surrogate pair.
TEST(TestoCercato, CercaNelTestoComeLaRicercaDelleStringhe)
{
    const QString alfabeto = QStringLiteral("aAbB\u00e0\u00c0\u00e8\u00c8\u00df\u1e9e\u03a3\u03c3\u03c2\u0130\u0131iIkK"
                                            "\u212a\u20ac\u2014\u00ff\u0178\u0101\u0201 \r\n"
                                            "sS\u017f\u00b5\u03bc\u039c")
        + QString::fromUcs4(U"\U0001F600");
    std::mt19937 caso(4242);
    const auto casuale = [&](int lunghezza) {
        QString s;
        while (s.size() < lunghezza) {
            const int i = int(caso() % uint(alfabeto.size() - 1));
            // The pair, whole, when its first half is drawn.
            s += alfabeto.at(i).isHighSurrogate() ? alfabeto.mid(i, 2) : QString(alfabeto.at(i));
        }
        return s;
    };
    for (int giro = 0; giro < 300; ++giro) {
        // Every other text long enough for the thirty-two windows of the fast scan.
        const QString testo = casuale(int(caso() % 60) + (giro % 2 ? 0 : 40 + int(caso() % 120)));
        QString cercato;
        if (giro % 3 != 0 && testo.size() > 2) {
            // A piece of the text with its letters' case changed at random.
            const int da = int(caso() % uint(testo.size() - 1));
            cercato = testo.mid(da, 1 + int(caso() % 4));
            for (QChar& c : cercato)
                c = caso() % 2 ? c.toUpper() : c.toLower();
        } else {
            cercato = casuale(1 + int(caso() % 3));
        }
        for (int da = -2; da <= int(testo.size()) + 2; ++da) {
            const int ultimo = da - int(cercato.size());
            const int giu = int(testo.indexOf(cercato, std::max(0, da), Qt::CaseInsensitive));
            const int su = ultimo < 0
                ? -1
                : int(testo.lastIndexOf(cercato, std::min(ultimo, int(testo.size())), Qt::CaseInsensitive));
            ASSERT_EQ(CercaNelTesto(testo, cercato, da, true), giu) << giro << " da " << da;
            ASSERT_EQ(CercaNelTesto(testo, cercato, da, false), su) << giro << " da " << da;
        }
    }
    EXPECT_EQ(CercaNelTesto(QStringLiteral("abc"), QString(), 0, true), -1);
}
