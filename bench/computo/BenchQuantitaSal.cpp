// The quantities of three progress statements of the large generated work (100,000 rows each):
// the merge of the earlier statements with the current one, and the filling of the quantity
// check window, against opening the three statements (reading each bill and computing its
// totals). One run each.
//
//   cmake --build build-bench -j3 --target BenchQuantitaSal && build-bench/bench/BenchQuantitaSal

#include "../Cronometro.h"
#include "LavoroGenerato.h"
#include "accounting/ProcedureSal.h"
#include "accounting/finestre/frmControlloQuantita.h"
#include "core/FileAtomico.h"
#include "core/NomiComputo.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "worksheet/file/SalvataggioComputo.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/motore/SalPrecedenti.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

// How many statements are written and opened; the last of them also serves as the current one.
constexpr int StatiQuantita = 3;

// Writes every statement as a copy of the generated bill with the same prices beside it, so the
// merge meets each article in all of them. Stops with false at the first file that can't be read
// or written, leaving those already written.
bool CreaStatiQuantita(const Lavoro& l, const QString& cartella)
{
    QString testo;
    QByteArray prezzi;
    if (!LeggeFileTesto(l.computo, testo) || !LeggeFileByte(l.computo + "_Prz", prezzi))
        return false;
    QStringList righe = DivideRighe(testo);
    // Two heading lines are replaced by position, once before the loop, so all the statements
    // carry the same heading.
    righe[0] = QStringLiteral("Copiato da Sal") + Segno::Separatore1 + QStringLiteral("2");
    righe[4] = QStringLiteral("0/Progetto01");
    for (int n = 1; n <= StatiQuantita; ++n) {
        const QString nome = QDir(cartella).filePath(NomeSal(n));
        if (!ScriveFileTesto(nome, UnisceRighe(righe)) || !ScriveFileAtomico(nome + "_Prz", prezzi))
            return false;
    }
    return true;
}

// The engine works on the sheet beside it. Being declared second it is destroyed first, so it
// never outlives that sheet.
struct StatoAperto {
    DatiFoglio foglio;
    std::unique_ptr<MotoreComputo> motore;
};

// A statement opened in slot 1 as the worksheet opens it; with quantita also the quantity
// lists of the earlier statements and of the bill of reference.
bool ApreStato(const QString& percorso, bool quantita, StatoAperto& s)
{
    // The shared state must name this statement before the load and before the engine takes its
    // context from it. The statement's number comes from the file name.
    SlotCorrente = 1;
    PercorsoCorrente = percorso;
    SalCorrente = NumeroSal(percorso);
    ImpostaDidascaliaComputo(1, percorso);
    // The timed openings pass false, so this reading does not weigh on the figure the others are
    // compared with.
    if (quantita)
        LeggeSalPrecedenti(percorso, 1);
    QStringList messaggi;
    // On failure the engine stays null, so callers must not use s after a false.
    if (!CaricaComputo(s.foglio, 1, percorso, messaggi)) {
        std::fprintf(stderr, "lettura fallita: %s\n", qPrintable(messaggi.join('\n')));
        return false;
    }
    s.motore = std::make_unique<MotoreComputo>(s.foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
    s.motore->CalcolaTotaliApertura();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporanea;
    const QString cartella = temporanea.path() + "/Grande_Vlm";
    const Lavoro l = Genera(cartella, 100000);
    // Cleared after the generation, so nothing left by it carries over; the currency and decimals
    // are then set anew, before any bill is opened.
    AzzeraStatoProgramma();
    ValutaLavoro = "Euro";
    DecimaliImporti = 2;
    if (!CreaStatiQuantita(l, cartella)) {
        std::fprintf(stderr, "i SAL non sono stati scritti\n");
        return 1;
    }

    QElapsedTimer t;
    t.start();
    // All the openings add up to one figure, the divisor of both ratios printed at the end. Each
    // statement is released at the end of its turn, and that time counts too.
    for (int n = 1; n <= StatiQuantita; ++n) {
        StatoAperto s;
        if (!ApreStato(QDir(cartella).filePath(NomeSal(n)), false, s))
            return 1;
    }
    const double apertura = Ms(t);

    // Kept open until the end of main, since the merge reads the current quantities from its
    // engine. This opening, with the earlier lists, is not timed.
    StatoAperto corrente;
    if (!ApreStato(QDir(cartella).filePath(NomeSal(StatiQuantita)), true, corrente))
        return 1;
    // The generated bill itself is the bill of reference, set before the merge is run.
    ComputiRiferimento(1, 1) = l.computo;

    QString limite = QStringLiteral("sal");
    t.restart();
    const EsitoRiepilogoSal esito = RiepilogaQuantitaSal(ComputoCorrenteSal::DalMotore(*corrente.motore), limite, true);
    const double riepilogo = Ms(t);
    // An incomplete merge would give a time that means nothing, so the run ends without printing
    // figures.
    if (!esito.completo) {
        std::fprintf(stderr, "riepilogo incompleto\n");
        return 1;
    }

    // The outer braces matter: with parentheses this would declare a function. The window is built
    // before the clock restarts and is never shown, so only the filling is timed.
    frmControlloQuantita finestra{CollegamentiControlloQuantita()};
    t.restart();
    const TabellaControllo& tabella = finestra.ControlloGlobale(0, 0);
    const double controllo = Ms(t);

    std::printf("lavoro: %d misure, %d articoli a SAL\n", l.misure, l.articoli);
    std::printf("apertura dei %d SAL:            %9.1f ms\n", StatiQuantita, apertura);
    // A ratio below 1 means cheaper than opening: 50 ms against 500 ms prints 0.10.
    std::printf("riepilogo delle quantità:       %9.1f ms (%.2f volte l'apertura, %lld articoli, %lld movimenti)\n",
                riepilogo, riepilogo / apertura, qint64(esito.righi.size()), qint64(esito.movimenti.size()));
    std::printf("quadro delle quantità riempito: %9.1f ms (%.2f volte l'apertura, %d righe)\n", controllo,
                controllo / apertura, tabella.Righe());
    return 0;
}
