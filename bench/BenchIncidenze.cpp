// The labour incidence document of the large generated work (99 chapters, 5,000 articles,
// each with a labour share): the writing of the whole document, set against encoding and
// writing the same bytes, in one run (best of a few rounds).
//   cmake --build build-bench -j3 --target BenchIncidenze && build-bench/bench/BenchIncidenze

#include "computo/LavoroGenerato.h"
#include "core/FileAtomico.h"
#include "core/StatoProgramma.h"
#include "documents/StampaIncidenze.h"
#include "worksheet/file/SalvataggioComputo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir cartella;
    const Lavoro l = Genera(cartella.path() + "/Grande_Vlm", 100000);
    AzzeraStatoProgramma();
    SlotCorrente = 1;
    PercorsoCorrente = l.computo;
    PercorsoFileTemp = cartella.path() + "/Temp/FileTemp";
    ValutaLavoro = "Euro";
    DecimaliImporti = 2;
    DatiFoglio foglio;
    QStringList messaggi;
    if (!CaricaComputo(foglio, 1, l.computo, messaggi)) {
        std::fprintf(stderr, "lettura fallita: %s\n", qPrintable(messaggi.join('\n')));
        return 1;
    }
    MotoreComputo motore(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
    motore.ctx.applicaCorretti = false;
    motore.CalcolaTotaliApertura();
    // A labour share on every article, so every row carries a cost.
    for (int i = 1; i < motore.voci.Righe(); ++i)
        motore.voci.ImpostaCella(i, ColManodopera, QString::number(10 + i % 40) + QStringLiteral(".5"));

    const ComputoIncidenze computo = ComputoIncidenze::DalMotore(motore, l.computo);
    DatiLavoroDocumenti dati;
    QList<double> documento, base;
    QByteArray byte;
    for (int giro = 0; giro < 3; ++giro) {
        QElapsedTimer t;
        t.start();
        DocumentoIncidenze d(TipoIncidenza::Manodopera, dati, false);
        d.Aggiunge(computo, QString(), 0);
        RtfScrittore file = d.Scrittore();
        file.Fine();
        if (!ScriveFileAtomico(cartella.path() + "/Incidenze.rtf", file.Dati()))
            return 1;
        documento << t.nsecsElapsed() / 1e6;
        byte = file.Dati();

        // The same bytes as a text, encoded and written: the bare cost of the output.
        const QString testo = QString::fromLatin1(byte);
        t.restart();
        const QByteArray codificati = ACp1252(testo);
        if (!ScriveFileAtomico(cartella.path() + "/Base.rtf", codificati))
            return 1;
        base << t.nsecsElapsed() / 1e6;
    }
    const double d = *std::min_element(documento.begin(), documento.end());
    const double b = *std::min_element(base.begin(), base.end());
    std::printf("Incidenza della mano d'opera di %d articoli: %.1f MB\n", l.articoli, byte.size() / 1e6);
    std::printf("scrittura del documento  %9.1f ms\n", d);
    std::printf("codifica e scrittura     %9.1f ms\n", b);
    std::printf("rapporto                 %9.1f x (obiettivo: entro 10x)\n", d / b);
    return 0;
}
