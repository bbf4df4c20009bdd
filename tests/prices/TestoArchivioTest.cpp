#include "supporto/PercorsiProve.h"
#include "SupportoPrezzi.h"

#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/TestoArchivio.h"

#include "core/RtfLettore.h"
#include "core/TestoFile.h"
#include "supporto/StampaQt.h"

#include <QDirIterator>
#include <gtest/gtest.h>
#include <random>

namespace {

// What a lookup in the decoded text gives: the header's start (-1 when absent) and the
// article up to the next header line.
struct Atteso {
    qsizetype inizio = -1;
    QString articolo;
};

Atteso NelTesto(const QString& testo, const QString& codice)
{
    Atteso a;
    a.inizio = VedeRigoCodice(testo, codice) - 1;
    if (a.inizio >= 0)
        a.articolo = testo.mid(a.inizio, FineArticolo(testo, int(a.inizio)) - a.inizio);
    return a;
}

// Every code asked of a text: each header's own code, in other cases, and pieces of it.
QStringList CodiciDaCercare(const QString& testo)
{
    QStringList codici;
    for (const QString& rigo : testo.split(QStringLiteral("\r\n"))) {
        QString unita, prezzo;
        const QString codice = SeparaCodice(rigo, unita, prezzo);
        if (codice.isEmpty())
            continue;
        codici << codice << codice.toUpper() << codice.toLower() << codice.left(codice.size() - 1) << codice.mid(1);
    }
    codici << QStringLiteral("A") << QStringLiteral("nessuno") << QString(QChar(0x03BC)) << QStringLiteral("SS");
    codici.removeAll(QString());
    codici.removeDuplicates();
    return codici;
}

// The byte lookup, first by reading the text and then through its header index, gives what
// the decoded text gives, for every code.
void ConfrontaConIlTesto(const QByteArray& byte, const QStringList& codici, const char* nome)
{
    const QString testo = DaCp1252(byte);
    TestoArchivio diretto = TestoArchivio::DaByte(byte);
    TestoArchivio indicizzato = TestoArchivio::DaByte(byte);
    indicizzato.CostruisceIndice();
    TestoArchivio daTesto = TestoArchivio::DaTesto(testo);
    for (const QString& codice : codici) {
        const Atteso a = NelTesto(testo, codice);
        TestoArchivio primo = TestoArchivio::DaByte(byte);
        EXPECT_EQ(primo.CercaIntestazione(codice), a.inizio) << nome << " " << qPrintable(codice);
        EXPECT_EQ(diretto.CercaIntestazione(codice), a.inizio) << nome << " " << qPrintable(codice);
        const qsizetype i = indicizzato.CercaIntestazione(codice);
        EXPECT_EQ(i, a.inizio) << nome << " " << qPrintable(codice);
        EXPECT_EQ(daTesto.CercaIntestazione(codice), a.inizio) << nome << " " << qPrintable(codice);
        if (i >= 0) {
            EXPECT_EQ(indicizzato.Articolo(i), a.articolo) << nome << " " << qPrintable(codice);
            EXPECT_EQ(daTesto.Articolo(i), a.articolo) << nome << " " << qPrintable(codice);
        }
    }
}

} // namespace

TEST(TestoArchivio, ByteLettiComeIlTestoDecodificato)
{
    // Each byte is one character, and two bytes match ignoring case exactly when their
    // characters do.
    for (int a = 0; a < 256; ++a) {
        const QString ca = DaCp1252(QByteArray(1, char(a)));
        ASSERT_EQ(ca.size(), 1) << a;
        EXPECT_EQ(CarattereCp1252(uchar(a)), ca.at(0).unicode()) << a;
        for (int b = 0; b < 256; ++b) {
            const QString cb = DaCp1252(QByteArray(1, char(b)));
            EXPECT_EQ(PiegaByteCp1252(uchar(a)) == PiegaByteCp1252(uchar(b)), ca.compare(cb, Qt::CaseInsensitive) == 0)
                << a << " " << b;
        }
    }
    EXPECT_EQ(CarattereCp1252(0xA8), Marcatori::Prezzo.unicode());
    EXPECT_EQ(CarattereCp1252(0x9C), Marcatori::PrezzoAlias.unicode());
    EXPECT_EQ(CarattereCp1252(0xA0), Marcatori::Separatore.unicode());
}

TEST(TestoArchivio, CasiPiccoli)
{
    struct Caso {
        const char* testo;
        const char* codice;
        int inizio; // 0-based, -1 absent
    } casi[] = {
        {"Art. A Mq|1\nx\n", "a", 0},
        {"Art. A Mq|1\nx\nArt. a Mq|2\ny\n", "A", 0},     // the first header of a code
        {"testo con A.01\nArt. A.01 Mq|1\n", "a.01", 16}, // written first in a text line
        {"Art. A.01 Mq|1", "A.01", -1},                   // no line break after it
        {"Art. A.01 Mq|1\nArt. A.011 Mq|2\n", "A.011", 16},
        {"Art. ÉTÉ Mq|1\n", "été", 0},          // accented capitals fold
        {"Art. ŠŒŽŸ Mq|1\n", "šœžÿ", 0},        // and those of the 0x80 row
        {"Art. µ Mq|1\n", "\xce\xbc", 0},       // micro folds to the Greek mu
        {"Art. ß Mq|1\n", "SS", -1},            // no full folding
        {"Art. A.01~a corpo|1\n", "A.01", 0},   // code 160 splits code and unit
        {"Art. A.01 a corpo|1\n", "A.01 a", 0}, // else the last blank
        {"Art. A*Kg|1\n", "A", 0},              // or the last "*"
        {"Art. A*B Kg|1\n", "A*B", 0},          // the later of the two
        {"Art. Np001 Mq\xc5\x93"
         "1/2\n",
         "Np001", -1}, // "œ" alone is never searched
        {"Art. Senza prezzo|\n", "Senza prezzo", 0},
        {"Art. A Mq|1\r\nx\n", "A", 0},
        {"", "A", -1},
    };
    for (const auto& c : casi) {
        const QByteArray byte = B(c.testo);
        const QString codice = QString::fromUtf8(c.codice);
        EXPECT_EQ(NelTesto(DaCp1252(byte), codice).inizio, c.inizio) << c.testo;
        ConfrontaConIlTesto(byte, {codice}, c.testo);
    }
    // Bytes read as a byte order mark elsewhere are characters here, as in the decoded text.
    const QByteArray marca = QByteArray("\xef\xbb\xbf") + B("Art. A Mq|1\nx\nArt. B Mq|2\n");
    ConfrontaConIlTesto(marca, CodiciDaCercare(DaCp1252(marca)), "marca");
    TestoArchivio vuoto = TestoArchivio::DaByte(B("Art. A Mq|1\nx\n"));
    EXPECT_EQ(vuoto.CercaIntestazione(QString()), -1);
}

TEST(TestoArchivio, TestiCasuali)
{
    // Texts made of the pieces a header line is read by, in every order; a CR or an LF alone
    // too.
    QStringList pezzi{QStringLiteral("\r"), QStringLiteral("\n"), DaCp1252(QByteArray("\x81\x8d\x8f\x90\x9d", 5)),
                      DaCp1252(QByteArray(1, '\0'))};
    for (const char* p : {"Art. ",
                          "Art.",
                          "A",
                          "a",
                          "b",
                          "B",
                          ".",
                          "0",
                          "1",
                          " ",
                          "  ",
                          "*",
                          "|",
                          "~",
                          "\n",
                          "œ",
                          "Œ",
                          "É",
                          "é",
                          "ß",
                          "µ",
                          "Š",
                          "š",
                          "Ÿ",
                          "ÿ",
                          "<",
                          ">",
                          "Mq",
                          "Manodopera=1%",
                          "A.01",
                          "a.01",
                          "A.01 Mq|1.00\n",
                          "x\xc2\xa0y"})
        pezzi << T(p);
    std::mt19937 caso(15);
    std::uniform_int_distribution<int> quale(0, int(pezzi.size()) - 1);
    std::uniform_int_distribution<int> lunghezza(0, 60);
    for (int volta = 0; volta < 1500; ++volta) {
        QString testo;
        for (int n = lunghezza(caso); n > 0; --n)
            testo += pezzi.at(quale(caso));
        const QByteArray byte = ACp1252(testo);
        ConfrontaConIlTesto(byte, CodiciDaCercare(DaCp1252(byte)), qPrintable(testo));
    }
}

TEST(TestoArchivio, TariffeFornite)
{
    int file = 0;
    QDirIterator it(CartellaSorgenti() + QStringLiteral("/data/Prezzari"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray byte = f.readAll();
        if (EDocumentoRtf(byte))
            continue;
        ConfrontaConIlTesto(byte, CodiciDaCercare(DaCp1252(byte)), qPrintable(percorso));
        ++file;
    }
    EXPECT_GE(file, 15);
}
