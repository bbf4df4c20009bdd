// Opens and saves a generated large work (99 chapters, one article every 20 measurement rows,
// with its prices companion) and sets each figure against the bare cost of the same bytes:
// opening against reading and decoding them, saving against encoding and writing them,
// memory against their size; then one row read back from the open bill, and the opening
// time at 25k, 50k, 100k and 200k rows (linear growth keeps the time per row flat).
//
//   BenchComputo              every figure, wall time (best of a few rounds)
//   BenchComputo --istruzioni one open and one save, for callgrind: each phase is dumped on
//                             its own (bench/computo/Istruzioni.sh runs it and prints ratios)

#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/SalvataggioComputo.h"
#include "../Cronometro.h"
#include "LavoroGenerato.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define FASE(nome) CALLGRIND_DUMP_STATS_AT(nome)
#define AZZERA() CALLGRIND_ZERO_STATS
#else
#define FASE(nome)
#define AZZERA()
#endif

namespace {

// One open of the bill into a fresh worksheet; false when it did not read as generated.
bool Apre(const Lavoro& l, DatiFoglio& foglio)
{
    AzzeraStatoProgramma();
    SlotCorrente = 1;
    QStringList messaggi;
    CaricaComputo(foglio, 1, l.computo, messaggi);
    if (!messaggi.isEmpty() || foglio.righi.nSub() != Capitoli || TabellaVociSlot(1).Righe() != l.articoli + 1) {
        std::fprintf(stderr, "lettura inattesa: %s\n", qPrintable(messaggi.join('\n')));
        return false;
    }
    return true;
}

void LeggeEDecodifica(const Lavoro& l, QString& a, QString& b)
{
    LeggeFileTesto(l.computo, a);
    LeggeFileTesto(l.computo + "_Prz", b);
}

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM").
qint64 MemoriaKb(const char* voce)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray chiave = QByteArray(voce) + ':';
    for (const QByteArray& riga : f.readAll().split('\n')) {
        if (riga.startsWith(chiave))
            return riga.mid(chiave.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Bytes the heap holds in use.
qint64 HeapInUso()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks) + qint64(m.hblkhd);
}

// Peak resident memory counted again from now.
void AzzeraPicco()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double Minimo(QList<double> v)
{
    return *std::min_element(v.begin(), v.end());
}

int Istruzioni(const QString& cartella)
{
    const Lavoro l = Genera(cartella + "/Istruzioni_Vlm", 100000);
    {
        // Warm-up: codecs and the program state take their first allocations here.
        DatiFoglio foglio;
        if (!Apre(l, foglio))
            return 1;
    }
    QString a, b;
    AZZERA();
    LeggeEDecodifica(l, a, b);
    FASE("lettura");
    DatiFoglio foglio;
    if (!Apre(l, foglio))
        return 1;
    FASE("apertura");
    ScriveFileTesto(l.computo + ".copia", a);
    ScriveFileTesto(l.computo + "_Prz.copia", b);
    FASE("scrittura");
    QString errore;
    if (!SalvaComputo(foglio, 1, l.computo, &errore)) {
        std::fprintf(stderr, "%s\n", qPrintable(errore));
        return 1;
    }
    FASE("salvataggio");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cartella;
    if (app.arguments().contains(QStringLiteral("--istruzioni")))
        return Istruzioni(cartella.path());

    const Lavoro l = Genera(cartella.path() + "/Grande_Vlm", 100000);
    const int giri = 5;
    QList<double> apertura, salvataggio, soloLettura, soloScrittura;
    for (int g = 0; g < giri; ++g) {
        QElapsedTimer t;
        t.start();
        QString a, b;
        LeggeEDecodifica(l, a, b);
        soloLettura << Ms(t);
        t.restart();
        ScriveFileTesto(l.computo + ".copia", a);
        ScriveFileTesto(l.computo + "_Prz.copia", b);
        soloScrittura << Ms(t);

        DatiFoglio foglio;
        t.restart();
        if (!Apre(l, foglio))
            return 1;
        apertura << Ms(t);
        t.restart();
        QString errore;
        if (!SalvaComputo(foglio, 1, l.computo, &errore)) {
            std::fprintf(stderr, "%s\n", qPrintable(errore));
            return 1;
        }
        salvataggio << Ms(t);
    }

    // Memory: resident growth while the bill opens (peak), heap held once it is open.
    qint64 picco = 0, tenuta = 0;
    double rilettura = 0;
    qint64 righi = 0;
    {
        AzzeraStatoProgramma();
        AzzeraPicco();
        const qint64 base = MemoriaKb("VmRSS");
        const qint64 heap = HeapInUso();
        DatiFoglio foglio;
        if (!Apre(l, foglio))
            return 1;
        picco = MemoriaKb("VmHWM") - base;
        tenuta = (HeapInUso() - heap) / 1024;

        // Every row read back as its eight cells, as a window reading what it paints.
        QElapsedTimer t;
        t.start();
        qsizetype somma = 0;
        for (int k = 1; k <= foglio.righi.nSub(); ++k) {
            const int n = static_cast<int>(foglio.righi.lstQ.at(k).size());
            for (int i = 0; i < n; ++i, ++righi) {
                for (int j = 0; j < 8; ++j)
                    somma += foglio.Cella(k, i, j).size();
            }
        }
        rilettura = t.nsecsElapsed() / double(righi);
        if (somma == 0)
            return 1;
    }

    const double mb = l.byte / 1e6;
    std::printf("Lavoro: %d capitoli, %d articoli, %d righi di misura, %.2f MB con i prezzi\n", Capitoli, l.articoli,
                l.misure, mb);
    std::printf("(tempi: il migliore di %d giri)\n", giri);
    std::printf("Apertura:     %8.1f ms  lettura e decodifica dei byte %6.1f ms  rapporto %5.1f\n", Minimo(apertura),
                Minimo(soloLettura), Minimo(apertura) / Minimo(soloLettura));
    std::printf("Salvataggio:  %8.1f ms  codifica e scrittura dei byte %6.1f ms  rapporto %5.1f\n", Minimo(salvataggio),
                Minimo(soloScrittura), Minimo(salvataggio) / Minimo(soloScrittura));
    std::printf("Memoria:      picco %6.1f MB (%4.1f volte il file), a computo aperto %6.1f MB (%4.1f volte)\n",
                picco / 1024.0, picco * 1024.0 / l.byte, tenuta / 1024.0, tenuta * 1024.0 / l.byte);
    std::printf("Rilettura di un rigo (otto celle): %6.0f ns, contro %6.0f ns per rigo dell'apertura\n", rilettura,
                Minimo(apertura) * 1e6 / righi);

    std::printf("Crescita dell'apertura:\n");
    double perRigoBase = 0;
    for (int misure : {25000, 50000, 100000, 200000}) {
        const Lavoro c = Genera(cartella.path() + QStringLiteral("/Crescita%1_Vlm").arg(misure), misure);
        QList<double> tempi, basi;
        for (int g = 0; g < 3; ++g) {
            QElapsedTimer t;
            t.start();
            QString a, b;
            LeggeEDecodifica(c, a, b);
            basi << Ms(t);
            DatiFoglio foglio;
            t.restart();
            if (!Apre(c, foglio))
                return 1;
            tempi << Ms(t);
        }
        const double perRigo = Minimo(tempi) * 1000.0 / misure;
        if (perRigoBase == 0)
            perRigoBase = perRigo;
        std::printf("  %6d righi: %8.1f ms  %5.2f us per rigo (%4.2f volte quello a 25k)  rapporto con la lettura "
                    "%5.1f\n",
                    misure, Minimo(tempi), perRigo, perRigo / perRigoBase, Minimo(tempi) / Minimo(basi));
        QDir(QFileInfo(c.computo).path()).removeRecursively();
    }
    return 0;
}
