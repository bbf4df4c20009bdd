// Price-list lookups on a generated tariff of 30,000 articles, measured against a grep-like
// scan of the same file (its bytes read and searched whole for the code), in one run:
//   - one group file of 30,000 articles: a lookup with nothing loaded (the first one, or one
//     after the archive was forgotten), and 1,000 further lookups;
//   - 30 group files of 1,000: the same 1,000 lookups spread over the groups at random,
//     against grep on the file each of them reads.
// Each measure runs once unmeasured first; wall times are then the best of a few rounds.
// For instruction counts free of the machine's noise run it under callgrind, collecting
// only the measured rounds (one each with --callgrind), and compare the Misurato<N> lines:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*Misurato*'
//     build-bench/bench/MisuraPrezzari --callgrind
//   callgrind_annotate --inclusive=yes callgrind.out.PID | grep Misurato

#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "prices/archivi/IndiceTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/ricerca/TestoCercato.h"
#include "prices/ricerca/TestoPrezzi.h"

#include "core/FileAtomico.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr int Articoli = 30000;
constexpr int Prelievi = 1000;

QString Codice(int gruppo, int numero)
{
    return QStringLiteral("G%1.%2").arg(gruppo, 2, 10, QLatin1Char('0')).arg(numero, 5, 10, QLatin1Char('0'));
}

QString Token(int gruppo)
{
    return QStringLiteral("G%1").arg(gruppo, 2, 10, QLatin1Char('0'));
}

// A tariff of Articoli articles in the given number of groups, as the program stores it.
void ScriveTariffa(const QString& cartella, int gruppi)
{
    QDir().mkpath(cartella);
    QStringList indice{QStringLiteral("Euro%")};
    const int perGruppo = Articoli / gruppi;
    for (int g = 1; g <= gruppi; ++g) {
        indice << Token(g) + QStringLiteral("\tGruppo di prova ") + QString::number(g);
        ArchivioArticoli archivio;
        archivio.articoli.reserve(perGruppo);
        for (int n = 1; n <= perGruppo; ++n) {
            BloccoArticolo a;
            a.intestazione = IntestazioneArticolo(Codice(g, n), QStringLiteral("Mq"),
                                                  QString::number(10 + (n % 977) / 10.0, 'f', 2));
            a.testoEsteso = QStringLiteral("Lavorazione di prova numero %1 del gruppo %2, eseguita a regola d'arte "
                                           "con materiali di prima scelta,\r\ncompresi oneri e magisteri per dare "
                                           "l'opera finita.")
                                .arg(n)
                                .arg(g);
            a.incidenze = RigoIncidenze(QStringLiteral("25.5"), QStringLiteral("2.1"));
            archivio.articoli << a;
        }
        ScriveFileAtomico(cartella + QLatin1Char('/') + Token(g), ACp1252(ComponeArchivio(archivio)));
    }
    ScriveRigheFile(cartella + QStringLiteral("/0_Indice"), indice);
}

double Millisecondi(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

struct Richiesta {
    QString codice;
    QString file; // the group file that holds it
};

// What grep does for one code: the file's bytes read, and searched to the end.
int Grep(const QString& file, const QByteArray& codice)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray byte = f.readAll();
    int trovati = 0;
    const char* p = byte.constData();
    const char* fine = p + byte.size();
    while (p < fine) {
        const void* t = memmem(p, size_t(fine - p), codice.constData(), size_t(codice.size()));
        if (!t)
            break;
        ++trovati;
        p = static_cast<const char*>(t) + codice.size();
    }
    return trovati;
}

void Dimentica()
{
    QString dimentica(Marcatori::SenzaCodice), p, c, e, r;
    Messaggi messaggi;
    PrelevaArticolo(dimentica, p, c, e, r, messaggi);
}

int ScenarioGrep(const QList<Richiesta>& richieste)
{
    int trovati = 0;
    for (const Richiesta& r : richieste)
        trovati += Grep(r.file, r.codice.toLatin1()) > 0 ? 1 : 0;
    return trovati;
}

int ScenarioPrelievi(const QString& tariffa, const QList<Richiesta>& richieste, bool aFreddo)
{
    TariffaCorrente = tariffa;
    int trovati = 0;
    for (const Richiesta& r : richieste) {
        if (aFreddo)
            Dimentica();
        ArticoloCorrente = r.codice;
        QString unita, prezzo, contratto, esteso, ridotto;
        Messaggi messaggi;
        PrelevaArticolo(unita, prezzo, contratto, esteso, ridotto, messaggi);
        trovati += unita.isEmpty() ? 0 : 1;
    }
    return trovati;
}

// A measured round, a function of its own per measure so that callgrind can tell them apart.
template <int N, typename F>
[[gnu::noinline]] void Misurato(F& f)
{
    f();
}

template <int N, typename F>
double Migliore(int giri, F&& f)
{
    f();
    double migliore = 1e300;
    for (int i = 0; i < giri; ++i) {
        QElapsedTimer t;
        t.start();
        Misurato<N>(f);
        migliore = std::min(migliore, Millisecondi(t));
    }
    return migliore;
}

QList<Richiesta> RichiesteCasuali(const QString& cartella, int gruppi, unsigned seme)
{
    std::mt19937 caso(seme);
    std::uniform_int_distribution<int> numero(1, Articoli / gruppi);
    std::uniform_int_distribution<int> gruppo(1, gruppi);
    QList<Richiesta> richieste;
    for (int i = 0; i < Prelievi; ++i) {
        const int g = gruppo(caso);
        richieste.append({Codice(g, numero(caso)), cartella + QLatin1Char('/') + Token(g)});
    }
    return richieste;
}

void Rapporto(const char* cosa, double prelievo, double grep, int volte)
{
    std::printf("  %-44s %9.3f ms   grep %9.3f ms   rapporto %6.2f\n", cosa, prelievo / volte, grep / volte,
                prelievo / grep);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir radice;
    qputenv("VELMIRAN_PROGRAMMA", radice.path().toLocal8Bit());
    QApplication app(argc, argv);
    AzzeraStatoProgramma();
    // Under callgrind each measure runs once: instruction counts need no repetition.
    const bool callgrind = app.arguments().contains(QStringLiteral("--callgrind"));
    const int giri = callgrind ? 1 : 7;

    QElapsedTimer t;
    t.start();
    const QString aGruppi = QStringLiteral("Grande a gruppi");
    const QString unGruppo = QStringLiteral("Grande in un gruppo");
    ScriveTariffa(radice.path() + QStringLiteral("/Prezzari/") + aGruppi, 30);
    ScriveTariffa(radice.path() + QStringLiteral("/Prezzari/") + unGruppo, 1);
    const QString fileGrande = radice.path() + QStringLiteral("/Prezzari/") + unGruppo + QStringLiteral("/G01");
    std::printf("Tariffe generate: 2 x %d articoli in %.0f ms; il file di un gruppo pesa %.1f MB\n", Articoli,
                Millisecondi(t), double(QFileInfo(fileGrande).size()) / 1e6);

    t.start();
    Messaggi messaggi;
    if (!CaricaPrezzari(messaggi))
        return 1;
    std::printf("Scansione dei prezzari (CaricaPrezzari): %.2f ms, %lld tariffe\n", Millisecondi(t),
                static_cast<long long>(ListaTariffeInstallate.size()));

    std::printf("Prelievo di un articolo rispetto a grep sullo stesso file (per prelievo):\n");
    // One group of 30,000: the last article, with nothing loaded.
    const QList<Richiesta> ultimo{{Codice(1, Articoli), fileGrande}};
    int trovati = 0;
    const double grepUno = Migliore<1>(giri, [&] { trovati = ScenarioGrep(ultimo); });
    const double primoUno = Migliore<2>(giri, [&] { trovati = ScenarioPrelievi(unGruppo, ultimo, true); });
    Rapporto("1 file di 30.000: a freddo (ultimo articolo)", primoUno, grepUno, 1);
    if (trovati != 1)
        std::printf("  articolo non trovato: %s\n", qPrintable(ultimo.first().codice));

    // Two lookups with nothing loaded: the second one indexes the header lines.
    const QList<Richiesta> due{{Codice(1, Articoli), fileGrande}, {Codice(1, 1), fileGrande}};
    const double grepDue = Migliore<7>(giri, [&] { trovati = ScenarioGrep(due); });
    const double primiDue = Migliore<8>(giri, [&] {
        Dimentica();
        trovati = ScenarioPrelievi(unGruppo, due, false);
    });
    Rapporto("1 file di 30.000: a freddo, 2 prelievi", primiDue, grepDue, 2);

    const QList<Richiesta> inUno = RichiesteCasuali(fileGrande.chopped(4), 1, 20240101);
    const double grepMille = Migliore<3>(giri, [&] { ScenarioGrep(inUno); });
    Dimentica();
    const double prelieviUno = Migliore<4>(giri, [&] { trovati = ScenarioPrelievi(unGruppo, inUno, false); });
    Rapporto("1 file di 30.000: 1.000 prelievi", prelieviUno, grepMille, Prelievi);
    if (trovati != Prelievi)
        std::printf("  trovati solo %d articoli su %d\n", trovati, Prelievi);

    // 30 groups of 1,000: the lookups jump from group to group.
    const QList<Richiesta> inTrenta =
        RichiesteCasuali(radice.path() + QStringLiteral("/Prezzari/") + aGruppi, 30, 20240102);
    const double grepTrenta = Migliore<5>(giri, [&] { ScenarioGrep(inTrenta); });
    const double prelieviTrenta = Migliore<6>(giri, [&] {
        Dimentica();
        trovati = ScenarioPrelievi(aGruppi, inTrenta, false);
    });
    Rapporto("30 file di 1.000: 1.000 prelievi a caso", prelieviTrenta, grepTrenta, Prelievi);
    if (trovati != Prelievi)
        std::printf("  trovati solo %d articoli su %d\n", trovati, Prelievi);

    // The price-list window's search of a word through every group of the tariff, against grep
    // on the same files. The word is in no article, so both read every file to its end. The
    // search looks in each group file's bytes as they lie (CercaNelGruppo); the text decoded
    // first and searched as a string is timed too, as the window did before. The same groups
    // written as RTF are read through the RTF reader.
    std::printf("Ricerca di un testo nell'intera tariffa rispetto a grep sugli stessi file:\n");
    QStringList gruppi, gruppiRtf;
    const QString cartellaRtf = radice.path() + QStringLiteral("/Rtf");
    QDir().mkpath(cartellaRtf);
    for (int g = 1; g <= 30; ++g) {
        gruppi << radice.path() + QStringLiteral("/Prezzari/") + aGruppi + QLatin1Char('/') + Token(g);
        QString testo;
        LeggeTestoRicco(gruppi.last(), testo);
        gruppiRtf << cartellaRtf + QLatin1Char('/') + Token(g);
        ScriveFileAtomico(gruppiRtf.last(), ComponeArchivioRtf(DivideArchivio(testo).articoli).toLatin1());
    }
    const QByteArray parola("piastrellatura");
    const TestoCercato cercato(QString::fromLatin1(parola));
    int letti = 0;
    auto grep = [&](const QStringList& files) {
        letti = 0;
        for (const QString& f : files)
            letti += Grep(f, parola) >= 0 ? 1 : 0;
    };
    const double grepTesto = Migliore<9>(giri, [&] { grep(gruppi); });
    const double comeTesto = Migliore<10>(giri, [&] {
        letti = 0;
        for (const QString& f : gruppi) {
            QString testo;
            if (LeggeTestoRicco(f, testo) && CercaNelTesto(testo, cercato.Testo(), 0, true) < 0)
                ++letti;
        }
    });
    const double ricerca = Migliore<11>(giri, [&] {
        letti = 0;
        for (const QString& f : gruppi)
            letti += CercaNelGruppo(f, cercato, true) == -1 ? 1 : 0;
    });
    Rapporto("30 file di 1.000: una parola assente", ricerca, grepTesto, 1);
    if (letti != 30)
        std::printf("  letti solo %d file su 30\n", letti);
    Rapporto("  (testo decodificato prima, come in passato)", comeTesto, grepTesto, 1);
    const double grepRtf = Migliore<12>(giri, [&] { grep(gruppiRtf); });
    const double ricercaRtf = Migliore<13>(giri, [&] {
        letti = 0;
        for (const QString& f : gruppiRtf)
            letti += CercaNelGruppo(f, cercato, true) == -1 ? 1 : 0;
    });
    Rapporto("gli stessi 30 gruppi scritti in RTF", ricercaRtf, grepRtf, 1);
    if (letti != 30)
        std::printf("  letti solo %d file RTF su 30\n", letti);
    return 0;
}
