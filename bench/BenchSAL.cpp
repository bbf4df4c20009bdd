// The progress statement of the large generated work taken as a statement (100,000 measurement
// rows, 5,000 articles): the merge of its items and the writing of the whole document, set
// against encoding and writing the same bytes, in one run (best of a few rounds).
//   cmake --build build-bench -j3 --target BenchSAL && build-bench/bench/BenchSAL

#include "computo/LavoroGenerato.h"
#include "core/FileAtomico.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "documents/StampaSAL.h"
#include "worksheet/file/SalvataggioComputo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QElapsedTimer>
#include <QFile>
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
    // The generated bill as the first statement of its work.
    const QString sal = cartella.path() + "/Grande_Vlm/SAL_01";
    if (!QFile::copy(l.computo, sal) || !QFile::copy(l.computo + "_Prz", sal + "_Prz"))
        return 1;
    AzzeraStatoProgramma();
    SlotCorrente = 1;
    PercorsoCorrente = sal;
    SalCorrente = 1;
    ImpostaDidascaliaComputo(1, sal);
    PercorsoFileTemp = cartella.path() + "/Temp/FileTemp";
    ValutaLavoro = "Euro";
    DecimaliImporti = 2;
    DatiFoglio foglio;
    QStringList messaggi;
    if (!CaricaComputo(foglio, 1, sal, messaggi)) {
        std::fprintf(stderr, "lettura fallita: %s\n", qPrintable(messaggi.join('\n')));
        return 1;
    }
    MotoreComputo motore(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
    motore.ctx.applicaCorretti = false;
    motore.CalcolaTotaliApertura();

    DatiLavoroDocumenti dati;
    OpzioniDocumenti opzioni;
    opzioni.dataSal = QStringLiteral("15/09/2024");
    QList<double> documento, base;
    QByteArray byte;
    int righe = 0;
    for (int giro = 0; giro < 3; ++giro) {
        QElapsedTimer t;
        t.start();
        ComputoCorrenteSal corrente = ComputoCorrenteSal::DalMotore(motore);
        corrente.senzaOneriPrecedenti = true;
        QString limite = QStringLiteral("sal");
        const EsitoRiepilogoSal riepilogo = RiepilogaQuantitaSal(corrente, limite, false);
        RtfScrittore file;
        ScriveSAL(file, motore, riepilogo.righi, ModoSAL::Normale, dati, opzioni);
        file.Fine();
        if (!ScriveFileAtomico(cartella.path() + "/SAL.rtf", file.Dati()))
            return 1;
        documento << t.nsecsElapsed() / 1e6;
        byte = file.Dati();
        righe = int(riepilogo.righi.size());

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
    std::printf("Stato Avanzamento Lavori di %d misure, %d articoli uniti: %.1f MB\n", l.misure, righe,
                byte.size() / 1e6);
    std::printf("riepilogo e scrittura    %9.1f ms\n", d);
    std::printf("codifica e scrittura     %9.1f ms\n", b);
    std::printf("rapporto                 %9.1f x (obiettivo: entro 10x)\n", d / b);
    return 0;
}
