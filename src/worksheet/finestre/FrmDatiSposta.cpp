// The worksheet's commands on whole articles: "MOVIMENTA Articoli" (the moving dialog, then the
// new order and the deletions applied) and "SOSTITUISCE Articolo" (the price-list window in
// substitution, then the replacement). The work itself is SpostaArticoli.h.

#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/PostiComputo.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmPrezzi.h"
#include "worksheet/operazioni/BlocchiEliminati.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/operazioni/SpostaArticoli.h"
#include "worksheet/finestre/frmSpostaArticoli.h"

#include <QApplication>
#include <algorithm>

// Runs the two commands that act on whole articles of the active chapter: reordering or deleting
// them, and replacing one with an article from the price lists. Both call Salvarigo before their
// dialog opens, let the user choose, and pass the choice to functions working on the engine. Only
// when those report a result is the StatiComputo entry of this slot marked for saving and the
// cursor placed again. CambiaArticoli also lends several globals to the price window and has to
// restore them before it ends.
void FrmDati::SpostaArticoli()
{
    if (!caricato_ || !ControllaOperazione(true))
        return;
    const int k = dati_.CapitoloAttivo;
    // The variables supply prp, the offset between item indexes and rows of the dialog's list:
    // with prp 40, active article 43 is row 3. Without an active article, row 1 is passed.
    const VariabiliFoglio variabili = dati_.LeggeVariabili();
    const QList<QStringList> righe = motore_->GrigliaSub(k);
    if (righe.size() < 2)
        return;
    Salvarigo(-1);
    CaricaRigoCorrente();
    AggiornaArticoloAttivo();

    frmSpostaArticoli dialogo(this);
    // The current article's own row of the list.
    dialogo.Carica(righe, dati_.ArticoloAttivo > 0 ? dati_.ArticoloAttivo - variabili.prp : 1);
    EseguiDialogo(dialogo);
    if (dialogo.Annullato())
        return;

    CursoreAttesa attesa;
    // The leading :: selects the free function; without it the name would resolve to this method.
    const EsitoSpostamento esito =
        ::SpostaArticoli(*motore_, k, dialogo.Ordine(), dialogo.Eliminati(), CapitoloCorpiContabili());
    // The wait cursor ends before the messages, which are shown even if the operation was not
    // carried out.
    attesa.Fine();
    MostraMessaggi(this, esito.messaggi);
    if (!esito.eseguito)
        return;
    // Deleted articles stay recoverable as deleted blocks.
    for (const BloccoEliminato& blocco : esito.eliminati)
        DepositoBlocchi().Aggiunge(blocco);
    StatiComputo(slot_).Modificato = -1;
    StatiComputo(slot_).DaSalvareAuto = -1;
    // The cursor as the Home key leaves it.
    DopoInserimento(1);
}

void FrmDati::CambiaArticoli()
{
    if (!caricato_)
        return;
    Salvarigo(-1);
    CaricaRigoCorrente();
    dati_.RgAttivo = vista_.RgAttivo;
    StatoPosizione stato;
    stato.solaLettura = slot_ != 1 || ComputoInSolaLettura();
    stato.capitoloCorpiSal = CapitoloCorpiContabili();
    // This check comes before any global is touched, so a refusal can return with nothing to
    // restore.
    const QString rifiuto = ControllaSostituzione(*motore_, stato);
    if (!rifiuto.isEmpty()) {
        Avvisa(this, rifiuto);
        return;
    }
    const int k = dati_.CapitoloAttivo;
    const int voce = motore_->ArticoloDelRigo(k, dati_.RgAttivo);
    const TabellaVoci& voci = motore_->voci;

    // Copies of the globals changed below. No path returns between here and the restoring after
    // the block; a new early return in between would leave the rest of the program on this
    // article's tariff and slot.
    const QString tariffa = TariffaCorrente, articolo = ArticoloCorrente, percorso = PercorsoTariffa;
    const bool memorizza = MemorizzaCapitolo;
    const int slotPrima = SlotCorrente;
    SlotCorrente = slot_;
    // The article being replaced becomes the current one, and the path is emptied, before
    // PercorsoPrezzario runs, so that the price window starts from its tariff.
    TariffaCorrente = voci.Cella(voce, ColTariffa);
    ArticoloCorrente = voci.Cella(voce, ColArticolo);
    PercorsoTariffa.clear();
    Messaggi messaggi;
    // A chaptered tariff opens at the article's chapter.
    MemorizzaCapitolo = true;
    PercorsoPrezzario(messaggi);
    MemorizzaCapitolo = memorizza;
    MostraMessaggi(this, messaggi);

    EsitoSostituzione esito;
    {
        // The window takes its mode when it opens, and is shown as for an insertion.
        ModoScambio = QString(Modo::Sostituisce);
        frmPrezzi finestra(this);
        ContestoPrezzi contesto;
        contesto.slot = slot_;
        contesto.capitolo = k;
        contesto.scarto = dati_.ScartoNumerazione();
        contesto.cella0Corrente = dati_.Cella(k, dati_.RgAttivo, 0);
        contesto.modificabile = true;
        finestra.Apre(contesto);
        // The mode has served once Apre has run; from here ModoScambio is the channel for the
        // window's answer.
        ModoScambio = QString(Modo::Computo);
        EseguiDialogo(finestra);
        const QString risposta = ModoScambio;
        // Only the first row marked as added counts; later ones are ignored. The pointer refers to
        // the window's list, so the replacement is done inside this block, while the window is
        // alive.
        const RigaArticoli* scelta = nullptr;
        for (const RigaArticoli& riga : finestra.ListaArticoli().Righe()) {
            if (riga.Aggiunta()) {
                scelta = &riga;
                break;
            }
        }
        if (!risposta.isEmpty() && finestra.DaConsegnare() && scelta) {
            ArticoloNuovo nuovo;
            nuovo.tariffa = scelta->Archivio();
            nuovo.codice = scelta->Codice();
            nuovo.riferimento = scelta->Riferimento();
            OpzioniInserimento opzioni;
            opzioni.totaleCorpiDopera = finestra.TotaleCorpiDopera();
            // The replacement calls this back to fetch an article's data from the price lists, and
            // any messages from the fetch are shown at that moment.
            opzioni.preleva = [this](const QString& t, const QString& c) {
                Messaggi m;
                DatiArticolo d = PrelevaDaiPrezzari(t, c, m);
                MostraMessaggi(this, m);
                return d;
            };
            // The answer is the scope of the replacement as a number. The clamp keeps the cast
            // within 0 to 2: "5" gives 2, and text that is no number gives 0.
            const int ambito = std::clamp(risposta.toInt(), 0, 2);
            CursoreAttesa attesa;
            esito = SostituisceArticoli(*motore_, nuovo, static_cast<AmbitoSostituzione>(ambito), opzioni);
            attesa.Fine();
        }
    }
    SlotCorrente = slotPrima;
    TariffaCorrente = tariffa;
    ArticoloCorrente = articolo;
    PercorsoTariffa = percorso;
    ModoScambio = QString(Modo::Computo);
    // With nothing replaced, the current row is loaded again and the sheet is not marked as
    // modified.
    if (esito.sostituiti == 0) {
        CaricaRigoCorrente();
        return;
    }
    StatiComputo(slot_).Modificato = -1;
    StatiComputo(slot_).DaSalvareAuto = -1;
    // Without a positive row from the replacement, the cursor stays on the row where the command
    // began.
    DopoInserimento(esito.rigoCursore > 0 ? esito.rigoCursore : dati_.RgAttivo);
}
