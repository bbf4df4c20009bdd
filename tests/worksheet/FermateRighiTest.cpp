// The division of lines that share one text, from the window of stops kept between them, against
// each line divided on its own.

#include "SupportoComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "worksheet/motore/TipiRigo.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Every line start of testo in order, as a reader takes them (the next line starts after the
// CR, or after its LF), and from every character as well, each carried on past its lone CRs:
// the kept window and the plain division must give the same CR and the same division.
void ConfrontaTestoFermate(const QString& testo, FermateRighi& fermate, bool ogniCarattere = true)
{
    const char16_t* s = reinterpret_cast<const char16_t*>(testo.utf16());
    const qsizetype n = testo.size();
    const auto dallInizio = [&](qsizetype inizio) {
        SCOPED_TRACE(inizio);
        DivisioneRigo d, e;
        qsizetype p = fermate.DivideFinoAlCr(s, n, inizio, inizio, d);
        qsizetype q = DivideFinoAlCr(QStringView(testo).sliced(inizio), 0, e);
        // Past two lone CRs, as a reader that keeps them in the line.
        for (int giro = 0; giro < 3; ++giro) {
            EXPECT_EQ(p, q < 0 ? -1 : inizio + q);
            ConfrontaDivisioni(d, e);
            if (p < 0 || q < 0 || p + 1 >= n)
                break;
            SegnaNellaDivisione(d, QStringView(testo).sliced(inizio), p - inizio);
            SegnaNellaDivisione(e, QStringView(testo).sliced(inizio), q);
            p = fermate.DivideFinoAlCr(s, n, inizio, p + 1, d);
            q = DivideFinoAlCr(QStringView(testo).sliced(inizio), q + 1, e);
        }
        return p;
    };
    for (qsizetype inizio = 0; inizio < n;) {
        const qsizetype p = dallInizio(inizio);
        if (p < 0)
            break;
        inizio = p + (p + 1 < n && s[p + 1] == u'\n' ? 2 : 1);
    }
    for (qsizetype inizio = 0; ogniCarattere && inizio <= n; ++inizio)
        dallInizio(inizio);
}

void ConfrontaTestoFermate(const QString& testo, bool larghe, bool ogniCarattere = true)
{
    FermateRighi fermate(larghe);
    ConfrontaTestoFermate(testo, fermate, ogniCarattere);
}

// The stops marked while the bytes are decoded after a text already there (what a block
// carries over from the one before), its windows then taken from the marks. sporche: the marks
// hold leftovers (of the block before) but in the windows of the text already there and in the
// last one, as a reader leaves them.
void ConfrontaDecodificaFermate(const QString& prima, const QByteArray& byte, bool larghe, bool sporche = false)
{
    SCOPED_TRACE(prima.size());
    SCOPED_TRACE(sporche);
    const FermateRighi marca(larghe);
    QString testo(prima.size() + byte.size(), Qt::Uninitialized);
    char16_t* dati = reinterpret_cast<char16_t*>(testo.data());
    std::copy(prima.begin(), prima.end(), testo.begin());
    std::vector<quint64> maschere(FermateRighi::ParoleMaschere(testo.size()), 0);
    if (sporche && !maschere.empty()) {
        const auto ultima = maschere.end() - 3;
        std::fill(std::min(maschere.begin() + 3 * ((prima.size() + 63) / 64), ultima), ultima, 0x5A5A'A5A5'0F0F'F0F0);
    }
    marca.SegnaTesto(dati, 0, prima.size(), maschere.data());
    marca.DecodificaSegnando(byte, dati, prima.size(), maschere.data());
    ASSERT_EQ(testo, prima + DaCp1252(byte));
    FermateRighi fermate(larghe);
    fermate.UsaMaschere(reinterpret_cast<const char16_t*>(testo.utf16()), testo.size(), maschere.data());
    ConfrontaTestoFermate(testo, fermate);
}

} // namespace

TEST(FermateRighi, ComeLaDivisioneDiOgniRigo)
{
    const QString riga = QStringLiteral("Misura 12 del locale\t") + Segno::Foglio
        + QStringLiteral("\t2\t3.50\t1.20\t3.00\t=\t12.60");
    const QString codice = QStringLiteral("12").leftJustified(30) + Segno::Marcatore + QStringLiteral("\t\t\t\t\t\t\t");
    const QString lunga = QString(150, u'x') + QStringLiteral("\ta\tb") + QString(70, u'y')
        + QStringLiteral("\tc\td\te\tf\tg\th\ti");
    struct Caso {
        const char* nome;
        QString testo;
    } casi[] = {
        {"vuoto", QString()},
        {"righi CR LF", riga + "\r\n" + codice + "\r\n" + riga + "\r\n" + riga + "\r\n" + riga},
        {"CR soli", riga + "\r" + riga + "\r\r" + codice + "\r"},
        {"LF soli", riga + "\n" + riga + "\n\n" + riga},
        {"righi lunghi oltre la finestra", lunga + "\r\n" + lunga + lunga + "\r\n" + QString(300, u'z')},
        {"più di otto Tab", QString(20, u'\t') + "\r\n" + QStringLiteral("a\tb\tc\td\te\tf\tg\th\ti\tj\r\n")},
        {"byte alti del cp1252",
         DaCp1252("caff\xE8\t\x80\t\x9C\t\xFE\t\xFF\t\x81\x8D\x8F\x90\x9D\t\x92\x93\x94\r\n") + riga},
        {"controlli",
         QStringLiteral("a\x01\tb\x0F\tc\x10\td\x11\te\x16\tf\x17\x17\x17\tg\x1F\th") + QChar(0)
             + QStringLiteral("\r\n") + riga},
        {"titolo di capitolo",
         QStringLiteral("Gruppo/Sotto/Capitolo 1") + Segno::FineTitolo + "0101\t" + Segno::Foglio + "\r\n" + riga},
        // Characters that narrow to a stop's byte, or to none, but are not stops.
        {"caratteri larghi",
         QString(QChar(0x0109)) + QChar(0x01FE) + QChar(0x900D) + QChar(0x8009) + QChar(0xFF0D) + QChar(0x20AC) + "\t"
             + QChar(0x0153) + QChar(0x00FE) + "\t" + QChar(0xFFFF) + "\r\n" + riga},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        for (const bool larghe : {false, true}) {
            SCOPED_TRACE(larghe);
            ConfrontaTestoFermate(caso.testo, larghe);
        }
    }
}

// Each stop at every place of a window and across its edges, the text ending at every place
// after it; the same window kept for the lines that follow.
TEST(FermateRighi, FermateInOgniPostoDellaFinestra)
{
    const QString fermate[] = {"\t",
                               "\r",
                               "\r\n",
                               "\n",
                               QString(Segno::Marcatore),
                               QString(Segno::FineTitolo),
                               QString(Segno::PrezzoCorpo),
                               QString(Segno::Foglio),
                               QString(Segno::Titolo),
                               QString(Segno::PartiSimiliVecchie),
                               "\t\t\t\t\t\t\t\t\t"};
    for (const QString& fermata : fermate) {
        SCOPED_TRACE(fermata.toStdString());
        QString testo;
        for (int p = 0; p <= 140; p += 3)
            testo += QString(p, u'x') + fermata + QString((p * 7) % 50, u'y') + (p % 2 ? "\t\r\n" : "\r\n");
        for (qsizetype taglio = testo.size() - 70; taglio <= testo.size(); taglio += 7) {
            for (const bool larghe : {false, true})
                ConfrontaTestoFermate(testo.first(taglio), larghe, taglio == testo.size());
        }
    }
}

// Bytes decoded with their stops marked, after texts of every length around a window's edge,
// in windows with and without the bytes the table maps, over marks cleared or left as they were
// where the decoding writes whole windows.
TEST(FermateRighi, SegnateDecodificando)
{
    QByteArray byte;
    for (int n = 0; n < 40; ++n) {
        byte += QByteArray(n * 5 % 70, char('a' + n % 26));
        byte += n % 3 == 0 ? "\t\x9C\t"
                           : (n % 3 == 1 ? "\t\x0F\t2\t3.50\t\xFE\t\xFF\t\t\t\t" : "\x80\x10\x17\x16\x01\t");
        byte += n % 4 == 0 ? "\r" : (n % 4 == 1 ? "\r\n" : (n % 4 == 2 ? "\n" : "\r\r\n"));
    }
    const QString prime[] = {QString(),
                             "a",
                             QString(63, u'x'),
                             "a\tb\r\nc" + QString(58, u'y'),
                             QString(64, u'\t'),
                             QString(65, u'z') + Segno::Marcatore,
                             QString(130, u'w') + "\r"};
    for (const QString& prima : prime) {
        for (const bool larghe : {false, true}) {
            SCOPED_TRACE(larghe);
            ConfrontaDecodificaFermate(prima, byte, larghe);
            ConfrontaDecodificaFermate(prima, byte, larghe, true);
            ConfrontaDecodificaFermate(prima, byte.first(byte.size() / 3), larghe);
            ConfrontaDecodificaFermate(prima, QByteArray(), larghe);
        }
    }
}

// How many Tabs a window holds for a line, and whether all of them fit in the division's seven
// places, decides how their places are stored: every count and spread of Tabs, alone and with
// the stops that take the other way, each line read from every place of a window (and from the
// marks decoded ahead), against the plain division.
TEST(FermateRighi, TabDiOgniNumeroEPasso)
{
    const auto tabs = [](int quanti, int passo, int primo) {
        QString linea(primo, u'a');
        for (int t = 0; t < quanti; ++t)
            linea += (t == 0 ? QString() : QString(passo - 1, u'b')) + u'\t';
        return linea + QStringLiteral("fine");
    };
    struct Caso {
        const char* nome;
        QString linea;
    } casi[] = {
        {"nessun Tab", QString(150, u'x')},
        {"un Tab", tabs(1, 1, 10)},
        {"sei Tab vicini", tabs(6, 1, 3)},
        {"sette Tab", tabs(7, 2, 0)},
        {"otto Tab", tabs(8, 3, 1)},
        {"nove Tab", tabs(9, 1, 0)},
        {"venti Tab", tabs(20, 4, 5)},
        {"Tab a 63, 64, 65", tabs(3, 1, 63)},
        {"Tab ogni 63", tabs(8, 63, 0)},
        {"Tab ogni 64", tabs(8, 64, 2)},
        {"Tab ogni 65", tabs(9, 65, 1)},
        {"cinque e tre in due finestre", tabs(5, 2, 54) + tabs(3, 2, 50)},
        {"sette, poi uno nella finestra dopo", tabs(7, 1, 57) + tabs(1, 1, 3)},
        {"sette, poi molti nella finestra dopo", tabs(7, 1, 57) + tabs(30, 1, 3)},
        {"più lunga di due finestre", tabs(7, 31, 100)},
        {"segni fra i Tab", tabs(3, 5, 20) + Segno::Marcatore + tabs(6, 9, 2) + Segno::PrezzoCorpo + tabs(4, 1, 0)},
        {"controlli fra i Tab", tabs(4, 2, 60) + QChar(0x01) + tabs(5, 1, 0) + Segno::FineTitolo + tabs(9, 1, 1)},
        {"Tab soli", QString(70, u'\t')},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString testo = caso.linea + "\r\n" + caso.linea + "\r" + caso.linea + "\n" + caso.linea;
        for (const bool larghe : {false, true}) {
            SCOPED_TRACE(larghe);
            ConfrontaTestoFermate(testo, larghe);
            ConfrontaDecodificaFermate(QString(), ACp1252(testo), larghe);
        }
    }
}

// Random lines: mostly text and Tabs, with every line end, marks and controls here and there,
// of lengths around a window and beyond.
TEST(FermateRighi, RighiACaso)
{
    std::mt19937 caso(20261217);
    const QChar rari[] = {
        u'\r',         u'\n',         Segno::Marcatore,          Segno::FineTitolo, Segno::PrezzoCorpo,
        Segno::Foglio, Segno::Titolo, Segno::PartiSimiliVecchie, QChar(0x01),       QChar(0x1F),
        QChar(0x20AC)};
    for (int giro = 0; giro < 24; ++giro) {
        SCOPED_TRACE(giro);
        const int rarita = 20 + giro * 40; // from many stops of every kind to nearly only Tabs
        const int tabOgni = 2 + giro % 12;
        QString testo;
        while (testo.size() < 1500) {
            const int lunga = static_cast<int>(caso() % 200);
            for (int k = 0; k < lunga; ++k) {
                const unsigned r = caso();
                if (r % rarita == 0)
                    testo += rari[(r / rarita) % std::size(rari)];
                else if (r % tabOgni == 0)
                    testo += u'\t';
                else
                    testo += QChar(u'a' + r % 26);
            }
            testo += caso() % 4 == 0 ? QStringLiteral("\r") : QStringLiteral("\r\n");
        }
        for (const bool larghe : {false, true}) {
            SCOPED_TRACE(larghe);
            ConfrontaTestoFermate(testo, larghe);
            ConfrontaDecodificaFermate(QString(), ACp1252(testo), larghe);
        }
    }
}
