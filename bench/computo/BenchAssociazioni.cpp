// Every item of the generated large work (99 chapters, 5,000 articles, 100,000 measurement rows)
// given to its chapter's category automatically, as "Considera come categorie gli stessi
// Capitoli" does (categories from the chapters, the lists, the assignment, the cells written back
// into the editor's grid and into the holder), set against a full recalculation of the bill.
// Then the grouping read back from its file and every stored association found again.
//   cmake --build build-bench -j3 --target BenchAssociazioni && build-bench/bench/BenchAssociazioni

#include "../Cronometro.h"
#include "LavoroGenerato.h"
#include "chapters/AssociazioneVoci.h"
#include "chapters/ComputoGruppi.h"
#include "chapters/GrigliaCategorie.h"
#include "chapters/Raggruppamenti.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "worksheet/file/SalvataggioComputo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

namespace {

// Times the automatic assignment on one bill loaded into slot 1, with the recalculation of that
// same bill as the yardstick. The engine is recalculated first, and the groups taken from it once
// feed both the assignment and the later search for its associations. The assignment rounds share
// one model, whose final state is checked before anything is saved. The grid of the last round is
// then written to a file, and only its rereading is timed.
constexpr int MisureAssociazioni = 100000;

// Holder and grid are built anew at each call, so no round starts from categories made by an
// earlier one; only modello outlives the call, for the caller to check. The order matters: the
// categories must be in the grid before the model loads it, and the assignments must be back in
// the grid before it is written into the holder.
GrigliaRaggruppamento AssegnaTutto(const ComputoGruppi& computo, ModelloAssociazioni& modello)
{
    GrigliaRaggruppamento contenitore;
    contenitore.AggiungeRiga(QString(Parola::AllestimentoCantiere));
    contenitore.AggiungeRiga();
    GrigliaCategorie griglia;
    griglia.modo = QString(Modo::Gpp);
    griglia.Carica(contenitore);
    griglia.CategoriePerCapitoli(computo.testate);
    modello.Carica(computo, griglia, true);
    modello.AssegnaPerCapitoli();
    modello.Riporta(griglia);
    griglia.SegnaCorpiDOpera(computo);
    griglia.Riporta(contenitore);
    return contenitore;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is built, so this has to be set
    // before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir cartella;
    qputenv("VELMIRAN_PROGRAMMA", (cartella.path() + "/Programma").toLocal8Bit());
    const QString computo = Genera(cartella.path() + "/Grande_Vlm", MisureAssociazioni, Variante::Motore).computo;
    AzzeraStatoProgramma();
    // Set after the reset, so that it cannot undo them, and before the bill is loaded and the
    // calculation context is built.
    SlotCorrente = 1;
    PercorsoCorrente = computo;
    ValutaLavoro = "Euro";
    DecimaliImporti = 2;

    const int giri = 3;
    DatiFoglio foglio;
    QStringList messaggiApertura;
    CaricaComputo(foglio, 1, computo, messaggiApertura);
    ImpostaDidascaliaComputo(1, computo);
    MotoreComputo motore(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
    motore.CalcolaTotaliApertura();
    const double ricalcolo = Migliore(giri, [&] { motore.RicalcolaSub(0, false); });

    const ComputoGruppi gruppi = ComputoDaMotore(motore);
    ModelloAssociazioni modello;
    GrigliaRaggruppamento contenitore;
    const double assegnazione = Migliore(giri, [&] { contenitore = AssegnaTutto(gruppi, modello); });
    // An item left without a category makes the run fail before any time is printed.
    if (!modello.liberi.isEmpty()) {
        std::fprintf(stderr, "voci non assegnate: %d\n", int(modello.liberi.size()));
        return 1;
    }
    const double assegnato = modello.TotaleAssegnato();
    // Compared as whole cents, so floating-point noise does not count: 1234.561 and 1234.564 both
    // give 123456. A difference is only reported, and the run goes on.
    if (std::llround(assegnato * 100) != std::llround((gruppi.lavoriMisura + gruppi.lavoriCorpo) * 100))
        std::printf("(importo assegnato %.2f, lavori %.2f: le voci dei capitoli speciali restano fuori)\n", assegnato,
                    gruppi.lavoriMisura + gruppi.lavoriCorpo);

    QString percorso = computo + "_Gpp";
    Messaggi messaggi;
    SalvaCrono(contenitore, Modo::Gpp, percorso, messaggi);
    // Each round reads into new objects, and AssegnaPerCapitoli is not called here, so the
    // associations have to come from the file.
    const double ripresa = Migliore(giri, [&] {
        GrigliaRaggruppamento letto;
        QString p = percorso;
        Messaggi m;
        CaricaGriglia(letto, Modo::Gpp, p, m);
        GrigliaCategorie griglia;
        griglia.modo = QString(Modo::Gpp);
        griglia.Carica(letto);
        ModelloAssociazioni ritrovato;
        ritrovato.Carica(gruppi, griglia);
    });

    std::printf("Lavoro: %d capitoli, %d articoli, %d righi di misura\n", gruppi.Capitoli(),
                int(TabellaVociSlot(1).Righe() - 1), MisureAssociazioni);
    std::printf("Ricalcolo completo:                               %9.2f ms\n", ricalcolo);
    // The limit is only printed: 50 ms against a recalculation of 100 ms shows 0.50, and a ratio
    // above 1 does not change the exit code.
    std::printf("Assegnazione automatica per capitoli:             %9.2f ms  (%.2f volte il ricalcolo; limite 1)\n",
                assegnazione, assegnazione / ricalcolo);
    std::printf("Raggruppamento riletto e associazioni ritrovate:  %9.2f ms\n", ripresa);
    return 0;
}
