// The certificates of a chain of 20 progress statements of the large generated work, computed
// and written headless, against opening those 20 statements (reading each bill and computing
// its totals). One run each: the chain rewrites the statements' header lines, so a second run
// would measure something else.
//
//   cmake --build build-bench -j3 --target BenchCertificati && build-bench/bench/BenchCertificati

#include "LavoroGenerato.h"
#include "accounting/CatenaCertificati.h"
#include "../Cronometro.h"
#include "core/FileAtomico.h"
#include "core/NomiComputo.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Stati = 20;

// The statements: the generated bill under their names, with a statement's header.
bool CreaStati(const Lavoro& l, const QString& cartella)
{
    // The bill is decoded to text because its header lines change below; the prices stay raw
    // bytes, since every statement gets the same unaltered copy.
    QString testo;
    QByteArray prezzi;
    if (!LeggeFileTesto(l.computo, testo) || !LeggeFileByte(l.computo + "_Prz", prezzi))
        return false;
    // The fixed indexes up to 4 need a bill of at least five lines; nothing here checks the count.
    QStringList righe = DivideRighe(testo);
    righe[0] = QStringLiteral("Copiato da Sal") + Segno::Separatore1 + QStringLiteral("2");
    righe[2] = QString();
    righe[4] = QStringLiteral("0/Progetto01");
    for (int n = 1; n <= Stati; ++n) {
        righe[3] = QString::number(1000000 + n * 1000) + QStringLiteral("-");
        const QString nome = QDir(cartella).filePath(NomeSal(n));
        // The first write that fails ends the loop, leaving the earlier statements on disk; main
        // then stops before timing anything.
        if (!ScriveFileTesto(nome, UnisceRighe(righe)) || !ScriveFileAtomico(nome + "_Prz", prezzi))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is built, so this has to come
    // first; it also replaces a value set by the caller.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Deleted with its contents when main returns, on the error paths too.
    QTemporaryDir temporanea;
    const QString cartella = temporanea.path() + "/Grande_Vlm";
    const Lavoro l = Genera(cartella, 100000);
    AzzeraStatoProgramma();
    ValutaLavoro = "Euro";
    DecimaliImporti = 2;
    if (!CreaStati(l, cartella)) {
        std::fprintf(stderr, "i SAL non sono stati scritti\n");
        return 1;
    }
    const int slot = 1;

    // Started only now, so that generating the work and writing the statements stay out of the
    // opening time.
    QElapsedTimer t;
    t.start();
    for (int n = 1; n <= Stati; ++n) {
        const QString percorso = QDir(cartella).filePath(NomeSal(n));
        SlotCorrente = slot;
        PercorsoCorrente = percorso;
        ImpostaDidascaliaComputo(slot, percorso);
        // A new sheet for each statement, all in the same slot; building and destroying it is part
        // of the measured time.
        DatiFoglio foglio;
        QStringList messaggi;
        if (!CaricaComputo(foglio, slot, percorso, messaggi)) {
            std::fprintf(stderr, "lettura fallita: %s\n", qPrintable(messaggi.join('\n')));
            return 1;
        }
        MotoreComputo motore(foglio, TabellaVociSlot(slot), ContestoCalcolo::DalloStato(slot));
        motore.CalcolaTotaliApertura();
    }
    const double apertura = Ms(t);

    DatiGeneraliLavoro dati;
    dati.RibassoContratto = QStringLiteral("-12.345");
    dati.Gara = TipoGara::MassimoRibasso;
    dati.certificato.Ventesimo = dati.certificato.Infortuni = true;
    QList<CertificatoDellaCatena> esiti;
    QStringList messaggi;
    // Counts from zero again: the chain's time holds neither the opening loop nor the preparation
    // of its data.
    t.restart();
    const bool riuscito = CalcolaCatenaCertificati(cartella, Stati, slot, dati, true, esiti, messaggi);
    const double catena = Ms(t);
    // One result per statement is required, which also guarantees that esiti.last() below has an
    // element to return.
    if (!riuscito || esiti.size() != Stati) {
        std::fprintf(stderr, "catena non calcolata: %s\n", qPrintable(messaggi.join('\n')));
        return 1;
    }
    std::printf("lavoro: %d misure, %d articoli, %.1f MB a SAL\n", l.misure, l.articoli, l.byte / 1e6);
    std::printf("apertura dei %d SAL:           %9.1f ms\n", Stati, apertura);
    // A chain of 300 ms against an opening of 200 ms prints 1.50.
    std::printf("certificati della catena:      %9.1f ms (%.2f volte l'apertura)\n", catena, catena / apertura);
    std::printf("ultimo certificato: %.2f\n", esiti.last().risultato.tonda);
    return 0;
}
