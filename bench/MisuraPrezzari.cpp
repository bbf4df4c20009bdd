// Price-list lookups on a generated tariff of 30,000 articles: the start-up scan, the first
// fetch of an article and 1,000 further fetches, with the articles in 30 group files of
// 1,000 and in one group file of 30,000.

#include "prices/ArchivioPrezzi.h"
#include "prices/IndiceTariffa.h"
#include "prices/RicercaPrezzi.h"

#include "core/FileAtomico.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

namespace {

constexpr int Articoli = 30000;

QString Codice(int gruppo, int numero)
{
    return QStringLiteral("G%1.%2").arg(gruppo, 2, 10, QLatin1Char('0')).arg(numero, 5, 10, QLatin1Char('0'));
}

// A tariff of Articoli articles in the given number of groups, as the program stores it.
void ScriveTariffa(const QString& cartella, int gruppi)
{
    QDir().mkpath(cartella);
    QStringList indice{QStringLiteral("Euro%")};
    const int perGruppo = Articoli / gruppi;
    for (int g = 1; g <= gruppi; ++g) {
        const QString token = QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0'));
        indice << token + QStringLiteral("\tGruppo di prova ") + QString::number(g);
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
        ScriveFileAtomico(cartella + QLatin1Char('/') + token, ACp1252(ComponeArchivio(archivio)));
    }
    ScriveRigheFile(cartella + QStringLiteral("/0_Indice"), indice);
}

double Millisecondi(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void Misura(const QString& tariffa, int gruppi)
{
    std::mt19937 caso(20240101);
    std::uniform_int_distribution<int> numero(1, Articoli / gruppi);
    std::uniform_int_distribution<int> gruppo(1, gruppi);
    TariffaCorrente = tariffa;
    QString unita, prezzo, contratto, esteso, ridotto;
    QString dimentica(Marcatori::SenzaCodice);
    PrelevaArticolo(dimentica, prezzo, contratto, esteso, ridotto);

    QElapsedTimer t;
    ArticoloCorrente = Codice(gruppi, Articoli / gruppi); // the last article of the last group
    t.start();
    PrelevaArticolo(unita, prezzo, contratto, esteso, ridotto);
    const double primo = Millisecondi(t);
    if (unita.isEmpty())
        std::printf("  articolo non trovato: %s\n", qPrintable(ArticoloCorrente));

    int trovati = 0;
    t.start();
    for (int i = 0; i < 1000; ++i) {
        ArticoloCorrente = Codice(gruppo(caso), numero(caso));
        PrelevaArticolo(unita, prezzo, contratto, esteso, ridotto);
        trovati += unita.isEmpty() ? 0 : 1;
    }
    const double altri = Millisecondi(t);
    std::printf("%-28s primo prelievo %9.2f ms   1.000 prelievi %9.1f ms (%.3f ms l'uno, %d trovati)\n",
                qPrintable(tariffa), primo, altri, altri / 1000, trovati);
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

    QElapsedTimer t;
    t.start();
    ScriveTariffa(radice.path() + QStringLiteral("/Prezzari/Grande a gruppi"), 30);
    ScriveTariffa(radice.path() + QStringLiteral("/Prezzari/Grande in un gruppo"), 1);
    std::printf("Tariffe generate: 2 x %d articoli in %.0f ms\n", Articoli, Millisecondi(t));

    t.start();
    const bool caricati = CaricaPrezzari();
    std::printf("Scansione dei prezzari (CaricaPrezzari): %.2f ms, %lld tariffe\n", Millisecondi(t),
                static_cast<long long>(ListaTariffeInstallate.size()));
    if (!caricati)
        return 1;
    Misura(QStringLiteral("Grande a gruppi"), 30);
    Misura(QStringLiteral("Grande in un gruppo"), 1);
    return 0;
}
