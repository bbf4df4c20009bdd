// The price list of a generated tariff of 30,000 articles, printed as the price-list window
// prints a group (print file filtered from the group's text, RTF composed, document written),
// set against encoding and writing the same bytes; and the same for 15,000 articles, to see
// the cost grow with the articles. One run, best of a few rounds.
//   cmake --build build-bench -j3 --target BenchElencoPrezzi && build-bench/bench/BenchElencoPrezzi

#include "core/FileAtomico.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "documents/ElencoPrezzi.h"
#include "prices/archivi/ArchivioPrezzi.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// A group of n articles as the program stores them: header, long text, incidences.
QString Tariffa(int n)
{
    ArchivioArticoli archivio;
    archivio.articoli.reserve(n);
    for (int i = 1; i <= n; ++i) {
        BloccoArticolo a;
        a.intestazione = IntestazioneArticolo(QStringLiteral("G01.%1").arg(i, 5, 10, QLatin1Char('0')),
                                              i % 3 ? QStringLiteral("Mq") : QStringLiteral("Mc"),
                                              QString::number(10 + (i % 977) / 10.0 + (i % 7) * 1000, 'f', 2));
        a.testoEsteso = QStringLiteral("Lavorazione di prova numero %1, eseguita a regola d'arte con materiali di "
                                       "prima scelta,\r\ncompresi oneri e magisteri per dare l'opera finita.")
                            .arg(i);
        a.incidenze = RigoIncidenze(QStringLiteral("25.5"), QStringLiteral("2.1"));
        archivio.articoli << a;
    }
    return ComponeArchivio(archivio);
}

struct RisultatoMisura {
    double documento = 1e300, base = 1e300;
    qint64 byte = 0;
};

RisultatoMisura MisuraElenco(const QString& testo, const QString& cartella)
{
    ContestoElenco contesto;
    contesto.conComputo = false;
    contesto.unita = {QStringLiteral("Mq\tPer ogni metro quadrato"), QStringLiteral("Mc\tPer ogni metro cubo")};
    RisultatoMisura m;
    for (int giro = 0; giro < 3; ++giro) {
        QElapsedTimer t;
        t.start();
        QString percorso;
        Messaggi messaggi;
        const QString copia = testo;
        if (!StampaGruppiPrezzi(QStringLiteral("Tariffa di prova"),
                                {GruppoPrezzi{QStringLiteral("Gruppo di prova"), [&copia] { return copia; }}}, true,
                                contesto, percorso, messaggi)) {
            std::fprintf(stderr, "documento non scritto\n");
            return m;
        }
        m.documento = std::min(m.documento, t.nsecsElapsed() / 1e6);
        QByteArray byte;
        LeggeFileByte(percorso, byte);
        m.byte = byte.size();
        // The same bytes as a text, encoded and written: the bare cost of the output.
        const QString testoRtf = QString::fromLatin1(byte);
        t.restart();
        if (!ScriveFileAtomico(cartella + QStringLiteral("/Base.rtf"), ACp1252(testoRtf)))
            return m;
        m.base = std::min(m.base, t.nsecsElapsed() / 1e6);
    }
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir cartella;
    AzzeraStatoProgramma();
    PercorsoFileTemp = cartella.path() + QStringLiteral("/Temp/FileTemp");
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;
    const RisultatoMisura meta = MisuraElenco(Tariffa(15000), cartella.path());
    const RisultatoMisura tutto = MisuraElenco(Tariffa(30000), cartella.path());
    std::printf("Elenco prezzi di 30.000 articoli: %.1f MB\n", tutto.byte / 1e6);
    std::printf("scrittura del documento  %9.1f ms\n", tutto.documento);
    std::printf("codifica e scrittura     %9.1f ms\n", tutto.base);
    std::printf("rapporto                 %9.1f x (obiettivo: entro 10x)\n", tutto.documento / tutto.base);
    std::printf("15.000 articoli          %9.1f ms (30.000 / 15.000 = %.2f, lineare: 2)\n", meta.documento,
                tutto.documento / meta.documento);
    return 0;
}
