// The large generated work (99 chapters, 5,000 articles, 100,000 measurement rows) exported as a
// PWE file, set against encoding and writing the file's bytes; the same bill rebuilt from its
// bill of quantities, set against reading that RTF with the core reader; and the rebuilding of
// half the work against the whole (linear: about 2x). One run of each, best of a few rounds.
//   cmake --build build-bench -j3 --target MisuraEsportaPWE && build-bench/bench/MisuraEsportaPWE

#include "Cronometro.h"
#include "computo/LavoroGenerato.h"
#include "core/FileAtomico.h"
#include "core/RtfLettore.h"
#include "core/RtfScrittore.h"
#include "core/StatoProgramma.h"
#include "documents/PezziRtf.h"
#include "documents/StampaComputo.h"
#include "exchange/FrmCreaPWE.h"
#include "worksheet/file/SalvataggioComputo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

// A failed export or recovery says why, once.
bool RiuscitoMisura(bool riuscito, const Messaggi& m)
{
    // Only the first message is printed, and riuscito comes back unchanged, so the call can sit
    // inside an ok && chain. Once a round fails, that chain stops evaluating and later rounds
    // print nothing more.
    if (!riuscito && !m.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(m.first().testo));
    return riuscito;
}

// One work held open for the measures. motore is built from foglio and declared after it, so it is
// destroyed first.
struct ComputoMisurato {
    DatiFoglio foglio;
    std::unique_ptr<MotoreComputo> motore;
    QString percorso;
    QByteArray documento;
    int pagine = 0;
};

// Generates a work with the given number of measurement rows, loads it into slot 1, computes it
// and renders its bill of quantities to RTF bytes in memory. Returns null if the bill can't be
// read. The program state is global and reset here, so each call replaces the settings of the
// previous work.
std::unique_ptr<ComputoMisurato> ApreLavoro(const QString& cartella, int misure)
{
    auto c = std::make_unique<ComputoMisurato>();
    const Lavoro l = Genera(cartella, misure);
    AzzeraStatoProgramma();
    SlotCorrente = 1;
    PercorsoCorrente = l.computo;
    ValutaLavoro = "Euro";
    DecimaliImporti = 2;
    c->percorso = l.computo;
    QStringList messaggi;
    if (!CaricaComputo(c->foglio, 1, l.computo, messaggi)) {
        std::fprintf(stderr, "lettura fallita: %s\n", qPrintable(messaggi.join('\n')));
        return nullptr;
    }
    c->motore = std::make_unique<MotoreComputo>(c->foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
    c->motore->ctx.applicaCorretti = false;
    // The generated items carry the adopted price alone; the document prints the list price.
    for (int i = 1; i < c->motore->voci.Righe(); ++i)
        c->motore->voci.ImpostaCella(i, ColPrezzoTariffa, c->motore->voci.Cella(i, ColPrezzo));
    // Totals come after the list prices are filled in and before the engine is handed to the
    // print.
    c->motore->CalcolaTotaliApertura();
    RtfScrittore file;
    StampaComputo stampa(file, *c->motore, DatiLavoroDocumenti(), OpzioniDocumenti(), ModoStampaComputo::Computo);
    stampa.Scrive();
    file.Fine();
    c->documento = file.Dati();
    c->pagine = stampa.PagineDocumento();
    // main writes Computo.rtf into this folder.
    QDir().mkpath(cartella + "/AttiDefinitivi");
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is built, so this has to come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir cartella;
    const int giri = 3;

    auto meta = ApreLavoro(cartella.path() + "/Meta_Vlm", 50000);
    if (!meta)
        return 1;
    const QString documentoMeta = cartella.path() + "/Meta_Vlm/AttiDefinitivi/Computo.rtf";
    if (!ScriveFileAtomico(documentoMeta, meta->documento)) {
        std::fprintf(stderr, "documento non scritto\n");
        return 1;
    }
    bool ok = true;
    // ok spans all the rounds: after a failure the remaining ones skip the work and take almost no
    // time, so the timings count only if ok is still true at the end.
    const double recuperoMeta = Migliore(giri, [&] {
        Messaggi m;
        ok = ok && RiuscitoMisura(!CreaPWEDaDocumento(documentoMeta, m).isEmpty(), m);
    });
    // Frees the half-size work before the full one is built, so the two are not in memory
    // together.
    meta.reset();

    auto tutto = ApreLavoro(cartella.path() + "/Grande_Vlm", 100000);
    if (!tutto)
        return 1;
    const QString pwe = tutto->percorso + ".Pwe";
    const double esportazione = Migliore(giri, [&] {
        Messaggi m;
        ok = ok && RiuscitoMisura(CaricaComputoPerPWE(*tutto->motore, tutto->percorso, {}, m), m);
    });
    QByteArray byte;
    LeggeFileByte(pwe, byte);
    const QString testo = DaCp1252(byte);
    // The text was decoded outside the timing, so a round holds just the cp1252 encoding and the
    // write. The separate name leaves the exported file untouched.
    const double scrittura = Migliore(giri, [&] { ok = ok && ScriveFileAtomico(pwe + ".base", ACp1252(testo)); });

    const QString documento = cartella.path() + "/Grande_Vlm/AttiDefinitivi/Computo.rtf";
    if (!ScriveFileAtomico(documento, tutto->documento)) {
        std::fprintf(stderr, "documento non scritto\n");
        return 1;
    }
    const double recupero = Migliore(giri, [&] {
        Messaggi m;
        ok = ok && RiuscitoMisura(!CreaPWEDaDocumento(documento, m).isEmpty(), m);
    });
    // The baseline reads the same document from disk and converts it to text, without rebuilding a
    // bill.
    const double lettura = Migliore(giri, [&] {
        QByteArray rtf;
        ok = ok && LeggeFileByte(documento, rtf) && RtfInTesto(rtf).ok;
    });
    if (!ok) {
        std::fprintf(stderr, "esportazione o recupero falliti\n");
        return 1;
    }
    // The literal 100000 repeats the row count passed to ApreLavoro above; change both together.
    std::printf("Lavoro di %d righi: file PWE di %.1f MB; computo metrico di %d pagine, %.1f MB\n", 100000,
                byte.size() / 1e6, tutto->pagine, tutto->documento.size() / 1e6);
    std::printf("esportazione PWE             %9.1f ms\n", esportazione);
    std::printf("codifica e scrittura         %9.1f ms   rapporto %5.1f x (obiettivo: entro 10x)\n", scrittura,
                esportazione / scrittura);
    std::printf("recupero dal documento       %9.1f ms\n", recupero);
    std::printf("lettura RTF del documento    %9.1f ms   rapporto %5.1f x (obiettivo: entro 10x)\n", lettura,
                recupero / lettura);
    // For example, 900 ms for the whole against 450 ms for the half gives 2.00; quadratic growth
    // would push it towards 4.
    std::printf("recupero di meta lavoro      %9.1f ms   intero / meta %5.2f (lineare: circa 2)\n", recuperoMeta,
                recupero / recuperoMeta);
    return 0;
}
