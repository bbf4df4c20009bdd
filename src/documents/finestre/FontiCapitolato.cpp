// Where the Capitolato window takes its data from in the program: the editable bill, its
// groupings and the contract record, and the grouping editors and safety options it opens.

#include "accounting/finestre/ContabilitaComputo.h"
#include "chapters/ComputoGruppi.h"
#include "chapters/finestre/frmCapitolatoProva.h"
#include "chapters/finestre/frmCopiaGruppo.h"
#include "chapters/finestre/frmCrono1.h"
#include "core/Cartelle.h"
#include "core/ImportoNetto.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "documents/DocumentoStampa.h"
#include "documents/ElencoCorpiOpera.h"
#include "documents/FileCapitolato.h"
#include "documents/finestre/FrmDocumenti.h"
#include "documents/finestre/frmCapitolato.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "worksheet/ComputoAperto.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QFileInfo>
#include <memory>

// Collects the window's sources in two ways: folder, file, title and the measured-chapters flag
// are read now, while dati and the other callbacks run when the window calls them. Without an open
// bill motore is null, and lavorazioni and categorie stay unset. The callbacks keep the raw engine
// pointer, so the bill must stay open as long as they can be called.
FontiCapitolato FontiCapitolatoDelComputo()
{
    FontiCapitolato f;
    f.cartella = UnisciPercorso(CartellaProgramma(), Capitolato::Cartella);
    f.fileCap = FileCapitolato(PercorsoComputo());
    f.titoloLavori = SorgenteDatiLavoro()().Lavori;
    ComputoAperto* aperto = ComputoApertoDelPosto(SlotCorrente);
    MotoreComputo* motore = aperto ? &aperto->Motore() : nullptr;
    f.capitoliAMisura = false;
    // Subsheets count from 1 to nSub inclusive. One whose first cell lacks the lump-sum sign is
    // enough to set the flag.
    if (motore)
        for (int k = 1; k <= motore->foglio.righi.nSub(); ++k)
            if (!motore->foglio.righi.lstQ.at(k).value(0).Cella(0).contains(Segno::Corpo))
                f.capitoliAMisura = true;
    // Filled once here, not at each call of dati. The callback shares ownership because
    // DatiCapitolato carries only a raw pointer to it: the amounts must not be used after the last
    // copy of the callback is gone.
    auto computo = std::make_shared<ComputoElenco>();
    if (motore)
        *computo = ComputoElenco::DalMotore(*motore);
    f.dati = [motore, computo] {
        DatiCapitolato d;
        double lavori = 0;
        QString totale;
        // These globals bring back results of the reading below, so they are cleared first to keep
        // values of an earlier reading out.
        UltimaSicurezza = 0;
        UltimaManodopera = 0;
        CodiciOneri.clear();
        LeggeOneriComputo(lavori, QStringLiteral("/"), totale);
        d.corpo = ValNumero(totale);
        // The open bill is its own project of reference: its lump-sum total is the engine's,
        // the saved header may hold an older one.
        const QString riferimento = ComputiRiferimento(SlotCorrente, SalCorrente > 0 ? 1 : 0);
        // Applies only with no current statement, and compares file names without folder or letter
        // case.
        if (motore && SalCorrente == 0
            && QFileInfo(riferimento).fileName().compare(QFileInfo(PercorsoComputo()).fileName(), Qt::CaseInsensitive)
                == 0) {
            // ApplicaIncrementi changes its argument in place. Working on a copy keeps totaleCorpi
            // as it was; otherwise each call of dati would apply the increments again.
            double corpi = computo->totaleCorpi;
            ApplicaIncrementi(corpi);
            d.corpo = corpi;
        }
        // Must follow the correction of corpo, so that the two parts add up to lavori: 1000 with
        // 300 lump-sum leaves 700 measured.
        d.misura = lavori - d.corpo;
        d.sicurezza = UltimaSicurezza;
        d.manodopera = UltimaManodopera;
        d.codiciOneri = CodiciOneri;
        d.valuta = ValutaLavoro.isEmpty() ? QStringLiteral("Euro") : ValutaLavoro;
        d.decimali = DecimaliImporti;
        d.offertaPrezziUnitari = ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari;
        d.incrementi = [](double v) {
            ApplicaIncrementi(v);
            return v;
        };
        d.fileGpp = TrovaPercorso(PercorsoCorrente + QStringLiteral("_Gpp"));
        d.fileCtg = TrovaPercorso(PercorsoCorrente + QStringLiteral("_Ctg"));
        d.chiaviVociSicurezza = ChiaviVociSicurezza(TrovaPercorso(PercorsoCorrente + QStringLiteral("_Vsi")));
        if (motore) {
            d.computo = computo.get();
            const TabellaVoci* voci = &motore->voci;
            // Reads the table at call time through a pointer into the engine, taking the safety or
            // the labour column of the given row.
            d.percentualeVoce = [voci](int riga, bool sicurezza) {
                return ValNumero(voci->Cella(riga, sicurezza ? ColSicurezzaTariffa : ColManodoperaTariffa));
            };
        }
        return d;
    };
    f.sicurezza = [](QWidget* genitore) { OneriSicurezzaDelComputo(genitore); };
    if (motore) {
        f.lavorazioni = [motore](QWidget* genitore) {
            // The mode doubles as the copy window's answer: if it has changed when that window
            // returns, the editor is not opened.
            const QString modo = ModoScambio;
            MostraCopiaGruppi(genitore, 0, 0, QStringLiteral("_Gpp"), PercorsoComputo(), false);
            if (ModoScambio != modo)
                return;
            ModoScambio = QStringLiteral("_Gpp");
            // The bill is converted at this moment, so the editor gets its present state and not
            // the copy made for dati.
            MostraEditoreGruppi(genitore, QStringLiteral("_Gpp"), ComputoDaMotore(*motore));
        };
        f.categorie = [motore](QWidget* genitore) {
            ModoScambio = QStringLiteral("_Ctg");
            MostraEditoreGruppi(genitore, QStringLiteral("_Ctg"), ComputoDaMotore(*motore));
        };
    }
    f.prova = [](QWidget* genitore) { MostraProvaCategorie(genitore); };
    f.offre = [](QWidget* genitore, const QString& percorso) {
        OffreDocumento(genitore, percorso, PercorsoDefinitivo(QStringLiteral("Capitolato.Rtf")));
    };
    return f;
}
