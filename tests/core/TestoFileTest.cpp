#include "core/CelleTab.h"
#include "core/FileAtomico.h"
#include "core/TestoFile.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

QByteArray LeggeByte(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Cp1252, OgniByteFaIlGiroCompleto)
{
    QByteArray tutti;
    for (int i = 0; i < 256; ++i)
        tutti.append(char(i));
    const QString testo = DaCp1252(tutti);
    ASSERT_EQ(testo.size(), 256); // one byte, one character
    EXPECT_EQ(ACp1252(testo), tutti);
}

// A text encoded piece by piece onto a buffer gives the bytes of the whole text encoded at once.
TEST(Cp1252, AggiuntaAPezziComeInUnaVolta)
{
    const QString pezzi[] = {
        QStringLiteral("Quantit") + QChar(0x00E0) + QStringLiteral(" | "), QString(QChar(0x20AC)) + QChar(0x4E2D),
        QString(QChar(0xD83D)) + QChar(0xDE00) + QChar(0x0153), QString(), QStringLiteral("fine\r\n")};
    QByteArray byte("@M");
    QString tutto;
    for (const QString& p : pezzi) {
        AggiungeCp1252(byte, p);
        tutto += p;
    }
    EXPECT_EQ(byte, "@M" + ACp1252(tutto));
    EXPECT_EQ(byte,
              QByteArray("@MQuantit\xE0 | \x80?"
                         "?\x9C"
                         "fine\r\n"));
}

// Runs of every length, the bytes that need the table (0x80-0x9F) and those that do not
// (plain, accented, the edges 0x7F, 0xA0, 0xFF) at every place of the wide steps: each byte
// read as it reads alone.
TEST(Cp1252, CorseDiOgniLunghezzaComeByteAByte)
{
    const QByteArray alfabeto("a\x00\x7f\x80\x81\x92\x9d\x9f\xa0\xe8\xff Z", 13);
    unsigned seme = 2024;
    for (int giro = 0; giro < 400; ++giro) {
        seme = seme * 1103515245u + 12345u;
        QByteArray byte(int((seme >> 8) % 70), 'x');
        for (char& c : byte) {
            seme = seme * 1103515245u + 12345u;
            // Mostly plain bytes, so that whole steps of them occur.
            c = (seme >> 8) % 4 != 0 ? 'q' : alfabeto.at(int((seme >> 12) % unsigned(alfabeto.size())));
        }
        QString atteso;
        for (const char c : byte)
            atteso += DaCp1252(QByteArray(1, c));
        ASSERT_EQ(DaCp1252(byte), atteso) << byte.toHex().constData();
    }
}

// The tables agree with the platform's codec on every byte and every character.
TEST(Cp1252, TabelleUgualiAlCodecDiSistema)
{
    QByteArray tutti;
    for (int i = 0; i < 256; ++i)
        tutti.append(char(i));
    EXPECT_EQ(DaCp1252(tutti), QStringDecoder("windows-1252").decode(tutti));
    for (int u = 0; u < 0x10000; ++u) {
        const QChar c{char16_t(u)};
        if (c.isSurrogate())
            continue;
        QStringEncoder codec("windows-1252");
        const QByteArray atteso = codec.encode(QString(c));
        const bool memorizzabile = !codec.hasError() && atteso.size() == 1;
        ASSERT_EQ(RappresentabileCp1252(c), memorizzabile) << u;
        ASSERT_EQ(ACp1252(QString(c)), memorizzabile ? atteso : QByteArray("?")) << u;
    }
    // A character outside the BMP is one "?"; a lone low surrogate leaves nothing.
    EXPECT_EQ(ACp1252(QStringLiteral("a\U0001F600b")), QByteArray("a?b"));
    EXPECT_EQ(ACp1252(QString(QChar(0xDC00)) + QLatin1Char('c')), QByteArray("c"));
}

TEST(Cp1252, CaratteriSegnaposto)
{
    struct {
        unsigned char byte;
        char16_t unicode;
    } casi[] = {{0x80, u'€'}, {0x9C, u'œ'}, {0xA0, u'\u00A0'}, {0xFE, u'þ'}, {0xA9, u'©'}, {0xA8, u'¨'}, {0xE0, u'à'}};
    for (const auto& c : casi) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(DaCp1252(QByteArray(1, char(c.byte))), QString(QChar(c.unicode)));
        EXPECT_EQ(ACp1252(QString(QChar(c.unicode))), QByteArray(1, char(c.byte)));
    }
}

TEST(Cp1252, CarattereNonMemorizzabileDiventaPuntoInterrogativo)
{
    EXPECT_EQ(ACp1252(QStringLiteral("a\u4E2Db€")), QByteArray("a?b\x80"));
    EXPECT_EQ(ACp1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
    EXPECT_FALSE(RappresentabileCp1252(QChar(0x4E2D)));
    EXPECT_TRUE(RappresentabileCp1252(QChar(u'€')));
    EXPECT_TRUE(RappresentabileCp1252(QChar(0x81)));
}

TEST(Cp1252, RigheConCrLf)
{
    EXPECT_EQ(DivideRighe(QStringLiteral("a\r\nb\r\n")), (QStringList{"a", "b"}));
    EXPECT_EQ(DivideRighe(QStringLiteral("a\r\n\r\nb")), (QStringList{"a", "", "b"}));
    EXPECT_EQ(DivideRighe(QStringLiteral("a\nb\r\n")), (QStringList{"a\nb"}));
    EXPECT_TRUE(DivideRighe(QString()).isEmpty());
    EXPECT_EQ(UnisceRighe({"a", "", "b"}), QStringLiteral("a\r\n\r\nb\r\n"));
}

TEST(FileTesto, ScritturaELetturaSonoEsatteAlByte)
{
    const QString percorso = CartellaProva() + QStringLiteral("/prova.txt");
    QString errore;
    ASSERT_TRUE(ScriveRigheFile(percorso, {QStringLiteral("Art. 1 m²¨12.50"), QStringLiteral("€ œ þ")}, &errore))
        << errore.toStdString();
    EXPECT_EQ(LeggeByte(percorso),
              QByteArray("Art. 1 m\xB2\xA8"
                         "12.50\r\n\x80 \x9C \xFE\r\n"));
    QStringList righe;
    ASSERT_TRUE(LeggeRigheFile(percorso, righe));
    EXPECT_EQ(righe, (QStringList{QStringLiteral("Art. 1 m²¨12.50"), QStringLiteral("€ œ þ")}));
}

TEST(FileTesto, FileMancanteDaUnMessaggioItaliano)
{
    QString testo, errore;
    EXPECT_FALSE(LeggeFileTesto(CartellaProva() + QStringLiteral("/manca"), testo, &errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("non esiste")));
}

namespace {

// Writes in a folder the writer may not touch. Root may write anywhere, so as root the
// write is tried by a child process running as "nobody".
bool ScritturaInCartellaBloccata(const QString& percorso, QString* errore)
{
    if (geteuid() != 0)
        return ScriveFileAtomico(percorso, "nuovo contenuto", errore);
    const pid_t figlio = fork();
    if (figlio == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        _exit(ScriveFileAtomico(percorso, "nuovo contenuto", nullptr) ? 0 : 1);
    }
    int stato = 0;
    waitpid(figlio, &stato, 0);
    if (errore)
        *errore = QStringLiteral("scrittura rifiutata");
    return WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
}

} // namespace

TEST(FileAtomico, CartellaNonScrivibileLasciaIlFileIntatto)
{
    const QString cartella = CartellaProva() + QStringLiteral("/bloccata");
    ASSERT_TRUE(QDir().mkpath(cartella));
    const QString percorso = cartella + QStringLiteral("/Progetto01");
    ASSERT_TRUE(ScriveFileAtomico(percorso, "contenuto originale"));
    QFile::setPermissions(CartellaProva(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(cartella, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);

    QString errore;
    EXPECT_FALSE(ScritturaInCartellaBloccata(percorso, &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(LeggeByte(percorso), QByteArray("contenuto originale"));
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{"Progetto01"});
    QFile::setPermissions(cartella, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(FileAtomico, CartellaInesistenteDaErroreItaliano)
{
    QString errore;
    EXPECT_FALSE(ScriveFileAtomico(CartellaProva() + QStringLiteral("/manca/file"), "x", &errore));
    EXPECT_TRUE(errore.startsWith(QStringLiteral("Impossibile salvare il file")));
}

TEST(TestoFile, DecodificaAOttoByteComeByteAByte)
{
    // Runs of plain bytes, bytes above 127 and tails shorter than eight, at every alignment.
    QByteArray byte;
    for (int i = 0; i < 61; ++i)
        byte.append(char(i % 7 == 3 ? 0x80 + (i * 5) % 128 : 32 + (i * 11) % 95));
    for (qsizetype da = 0; da < 9; ++da) {
        for (qsizetype n = 0; da + n <= byte.size(); n += 5) {
            const QByteArray pezzo = byte.mid(da, n);
            QString atteso;
            for (const char c : pezzo)
                atteso += DaCp1252(QByteArray(1, c));
            EXPECT_EQ(DaCp1252(pezzo), atteso) << da << " " << n;
        }
    }
}

TEST(CelleTab, PosizioniComeUnaRicercaAllaVolta)
{
    // Tabs (all of them, and the first from every position) at every position of lines of every length around the eight-character step, a
    // neighbour of the Tab's code beside them, and a limit that stops the search early.
    for (int lunghezza = 0; lunghezza <= 40; ++lunghezza) {
        for (int schema = 0; schema < 6; ++schema) {
            QString testo(lunghezza, QLatin1Char('a'));
            for (int i = 0; i < lunghezza; ++i) {
                if ((i * 7 + schema * 3) % (schema + 2) == 0)
                    testo[i] = QLatin1Char('\t');
                else if (i % 5 == schema)
                    testo[i] = QChar(0x0109); // the Tab's code in the low byte
            }
            QList<qsizetype> attese;
            for (qsizetype i = testo.indexOf('\t'); i >= 0; i = testo.indexOf('\t', i + 1))
                attese << i;
            for (int massimo : {0, 1, 3, 8, 100}) {
                std::vector<qsizetype> trovate(std::max(massimo, 1));
                const int n = PosizioniTab(testo, trovate.data(), massimo);
                trovate.resize(n);
                std::vector<qsizetype> prime;
                for (qsizetype i = 0; i < std::min<qsizetype>(massimo, attese.size()); ++i)
                    prime.push_back(attese.at(i));
                EXPECT_EQ(trovate, prime) << testo.toStdString() << " " << massimo;
            }
            for (qsizetype da = 0; da <= testo.size(); ++da)
                EXPECT_EQ(PrimoCarattere(testo, u'\t', da), testo.indexOf('\t', da))
                    << testo.toStdString() << " " << da;
        }
    }
}
