// The bill of quantities of the large generated work (99 chapters, 5,000 articles, 100,000
// measurement rows): the writing of the whole document, set against encoding and writing the
// same bytes, in one run (best of a few rounds).
//   cmake --build build-bench -j3 --target BenchDocumenti && build-bench/bench/BenchDocumenti

#include "computo/LavoroGenerato.h"
#include "core/FileAtomico.h"
#include "core/StatoProgramma.h"
#include "documents/StampaComputo.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/file/SalvataggioComputo.h"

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

    DatiLavoroDocumenti dati;
    dati.DirLav = QStringLiteral("Lavori di prova") + QChar(1) + QStringLiteral("Studio") + QChar(2);
    OpzioniDocumenti opzioni;
    QList<double> documento, base;
    QByteArray byte;
    int pagine = 0;
    for (int giro = 0; giro < 3; ++giro) {
        QElapsedTimer t;
        t.start();
        RtfScrittore file;
        StampaComputo stampa(file, motore, dati, opzioni, ModoStampaComputo::Computo);
        int avvisi = 0;
        stampa.avanzamento = [&avvisi](int, int) { return ++avvisi, true; };
        stampa.Scrive();
        file.Fine();
        if (!ScriveFileAtomico(cartella.path() + "/Computo.rtf", file.Dati()))
            return 1;
        documento << t.nsecsElapsed() / 1e6;
        byte = file.Dati();
        pagine = stampa.PagineDocumento();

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
    std::printf("Computo metrico di %d articoli e %d righi: %d pagine, %.1f MB\n", l.articoli, l.misure, pagine,
                byte.size() / 1e6);
    std::printf("scrittura del documento  %9.1f ms\n", d);
    std::printf("codifica e scrittura     %9.1f ms\n", b);
    std::printf("rapporto                 %9.1f x (obiettivo: entro 10x)\n", d / b);
    return 0;
}
