#include "SupportoPrezzi.h"

#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "prices/ricerca/CacheArchivi.h"
#include "prices/archivi/IndiceTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"

#include "core/Cartelle.h"
#include "core/FileAtomico.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <random>

namespace {

// Each test starts from AzzeraStatoProgramma, which forgets the price caches too.
class PrelievoCompleto : public ::testing::Test { };

// An article as the record reader reads it from its group file.
struct ArticoloGenerato {
    QString file;
    QString codice;
    BloccoArticolo blocco;
};

// Every article of the group files of a tariff folder (chapter folders included), the first
// record of each code only.
QList<ArticoloGenerato> ArticoliDellaTariffa(const QString& cartella)
{
    QList<ArticoloGenerato> articoli;
    QStringList visti;
    QDirIterator it(cartella, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Index, notes and side files, warnings: not group files.
        const QString nome = QFileInfo(file).fileName();
        const QString estensione = QFileInfo(file).suffix().toLower();
        if (nome.startsWith(QStringLiteral("0_")) || estensione == QLatin1String("rtf")
            || estensione == QLatin1String("txt"))
            continue;
        QString testo;
        if (!LeggeTestoRicco(file, testo))
            continue;
        for (const BloccoArticolo& b : DivideArchivio(testo).articoli) {
            const QString codice = b.Codice();
            if (codice.isEmpty() || visti.contains(codice.toCaseFolded()))
                continue;
            visti << codice.toCaseFolded();
            articoli.append({file, codice, b});
        }
    }
    return articoli;
}

// What a fetch of the article must give, read from its record; false when the index sends
// the code to another file.
bool ConfrontaPrelievo(const QString& tariffa, const ArticoloGenerato& a)
{
    TariffaCorrente = tariffa;
    ArticoloCorrente = a.codice;
    QString unita, prezzo, contratto, esteso, ridotto;
    Messaggi messaggi;
    PrelevaArticolo(unita, prezzo, contratto, esteso, ridotto, messaggi);
    EXPECT_TRUE(messaggi.isEmpty());
    // A code routed to another group file by the index is not this record's concern.
    if (QFileInfo(PercorsoTariffa).canonicalFilePath() != QFileInfo(a.file).canonicalFilePath())
        return false;
    QString atteso = a.blocco.testoEsteso;
    PulisceTesto(atteso, QString(""));
    EXPECT_EQ(unita, a.blocco.Unita()) << qPrintable(a.codice);
    EXPECT_EQ(prezzo, a.blocco.Prezzo()) << qPrintable(a.codice);
    EXPECT_EQ(esteso, atteso) << qPrintable(a.codice);
    EXPECT_EQ(ridotto, QString()) << qPrintable(a.codice);
    if (a.blocco.haIncidenze && !a.blocco.incidenze.isEmpty()) {
        EXPECT_EQ(IncidenzeArticolo,
                  IncidenzeDaBlocco(Marcatori::ApreIncidenze + a.blocco.incidenze + Marcatori::ChiudeIncidenze))
            << qPrintable(a.codice);
    }
    return true;
}

QString CodiceGenerato(int gruppo, int numero)
{
    // Codes in mixed case and with accented capitals, looked up in another case.
    return QStringLiteral("Gr%1.À%2").arg(gruppo, 2, 10, QLatin1Char('0')).arg(numero, 4, 10, QLatin1Char('0'));
}

} // namespace

TEST_F(PrelievoCompleto, OgniArticoloDelleTariffeFornite)
{
    struct Programma {
        QByteArray vecchio = qgetenv("VELMIRAN_PROGRAMMA");
        ~Programma() { qputenv("VELMIRAN_PROGRAMMA", vecchio); }
    } ripristino;
    qputenv("VELMIRAN_PROGRAMMA", (CartellaProva() + QStringLiteral("/programma_completo")).toLocal8Bit());
    ASSERT_TRUE(PreparaCartellaProgramma());
    Messaggi messaggi;
    ASSERT_TRUE(CaricaPrezzari(messaggi));
    int confrontati = 0;
    int articoli = 0;
    // Twice: the first fetch of each archive reads its text, the others its header index.
    for (int giro = 0; giro < 2; ++giro) {
        for (const QString& voce : ListaTariffeInstallate) {
            const QString tariffa = voce.section(QLatin1Char('\t'), 0, 0);
            for (const ArticoloGenerato& a : ArticoliDellaTariffa(CartellaTariffa(tariffa))) {
                confrontati += ConfrontaPrelievo(tariffa, a) ? 1 : 0;
                ++articoli;
            }
        }
    }
    // All but the few codes an index sends elsewhere (a notes file, a group listed earlier).
    EXPECT_GE(articoli, 60);
    EXPECT_GE(confrontati, articoli * 9 / 10) << confrontati << " / " << articoli;
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

TEST_F(PrelievoCompleto, TariffaGenerata)
{
    ProgrammaProva programma(QStringLiteral("generata"));
    const QString cartella = programma.prezzari + QStringLiteral("/Generata");
    ASSERT_TRUE(QDir().mkpath(cartella));
    QStringList indice{QStringLiteral("Euro")};
    constexpr int Gruppi = 6;
    constexpr int PerGruppo = 200;
    for (int g = 1; g <= Gruppi; ++g) {
        const QString token = QStringLiteral("GR%1").arg(g, 2, 10, QLatin1Char('0'));
        indice << token + QStringLiteral("\tGruppo ") + QString::number(g);
        QList<BloccoArticolo> articoli;
        for (int n = 1; n <= PerGruppo; ++n) {
            BloccoArticolo a;
            a.intestazione = IntestazioneArticolo(CodiceGenerato(g, n),
                                                  n % 7 == 0 ? QStringLiteral("Mq") : QStringLiteral("Cad"),
                                                  QString::number(1 + n / 10.0, 'f', 2));
            a.testoEsteso =
                QStringLiteral("Fornitura n. %1 «tipo %2» già in opera,\r\ncon Èlementi e Œ.").arg(n).arg(g);
            if (n % 5 != 0)
                a.incidenze = RigoIncidenze(QString::number(n % 40), QStringLiteral("1.5"));
            a.haIncidenze = n % 11 != 0;
            a.haRigoRidotto = a.haIncidenze;
            a.testoRidotto = QStringLiteral("Ridotto %1").arg(n);
            articoli << a;
        }
        // One group as RTF, the others as plain text.
        if (g == 3) {
            ScriveFileAtomico(cartella + QLatin1Char('/') + token, ACp1252(ComponeArchivioRtf(articoli)));
        } else {
            ArchivioArticoli archivio;
            archivio.articoli = articoli;
            ScriveFileAtomico(cartella + QLatin1Char('/') + token, ACp1252(ComponeArchivio(archivio)));
        }
    }
    ASSERT_TRUE(ScriveRigheFile(cartella + QStringLiteral("/0_Indice"), indice));
    const QList<ArticoloGenerato> articoli = ArticoliDellaTariffa(cartella);
    ASSERT_EQ(articoli.size(), Gruppi * PerGruppo);

    // Fetches in random order jump between the groups, more than the archives kept.
    std::mt19937 caso(16);
    std::uniform_int_distribution<int> quale(0, int(articoli.size()) - 1);
    for (int i = 0; i < 800; ++i)
        EXPECT_TRUE(ConfrontaPrelievo(QStringLiteral("Generata"), articoli.at(quale(caso))));
    EXPECT_LE(ArchiviTenuti(), ArchiviRicordati);
    // A code asked in another case finds the same article.
    TariffaCorrente = QStringLiteral("Generata");
    ArticoloCorrente = CodiceGenerato(4, 123).toLower();
    QString unita, prezzo, contratto, esteso, ridotto;
    Messaggi messaggi;
    PrelevaArticolo(unita, prezzo, contratto, esteso, ridotto, messaggi);
    EXPECT_EQ(prezzo, QStringLiteral("13.30"));
    EXPECT_TRUE(esteso.startsWith(QStringLiteral("Fornitura n. 123 «tipo 4»"))) << qPrintable(esteso);
}
