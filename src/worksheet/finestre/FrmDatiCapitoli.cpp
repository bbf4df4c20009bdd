// The worksheet's ways into other subsystems: the chapter editor (the "Capitoli" button, F4 and
// the chapter labels) with the bill rebuilt from its table, the contract record read again at
// each activation, and the notice on the first opening of an imported bill.

#include "accounting/DatiGenerali.h"
#include "core/CopiaRecupero.h"
#include "core/Percorsi.h"
#include "chapters/finestre/frmCapitoli.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/StatoProgramma.h"
#include "exchange/AvvisoImportazione.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/operazioni/ArticoliCorretti.h"
#include "worksheet/operazioni/RiscriveComputo.h"

#include <algorithm>

void FrmDati::ApreRiepilogoCapitoli()
{
    if (!caricato_ || chiuso_)
        return;
    Salvarigo(-1);
    CaricaRigoCorrente();
    if (frmMDI* principale = FinestraPrincipale(); principale && slot_ == 1)
        principale->Timer2_Timer(-1);
    CollegamentiCapitoli collegamenti;
    collegamenti.consegna = [this](const QList<RigaTabellaCapitoli>& tabella, const QList<CapitoloDaComputo>& presi,
                                   Messaggi& messaggi) { return RiscriveCapitoli(tabella, presi, messaggi); };
    const bool soloLettura = slot_ != 1 || ComputoInSolaLettura();
    {
        const ConservaModoScambio modo;
        ModoScambio = Modo::Computo;
        GestioneSub(this, *motore_, 0, soloLettura, collegamenti);
    }
    if (!chiuso_)
        FuocoAlFoglio();
}

bool FrmDati::RiscriveCapitoli(const QList<RigaTabellaCapitoli>& tabella, const QList<CapitoloDaComputo>& presi,
                               Messaggi& messaggi)
{
    const PrelievoArticolo preleva = PrelievoRaccolto(messaggi);
    AiutiRiscrittura aiuti;
    aiuti.unitaRiferimento = [&preleva](const QString& tariffa, const QString& codice) {
        return preleva(tariffa, codice).unita;
    };
    aiuti.recuperaDati = [this, &preleva](TabellaVoci& voci, int riga) {
        CompletaVoceDaArchivio(*motore_, voci, riga, preleva);
    };
    if (dati_.CapitoloAttivo >= 1 && dati_.CapitoloAttivo < visteCapitolo_.size())
        visteCapitolo_[dati_.CapitoloAttivo] = vista_;
    CursoreAttesa attesa;
    const EsitoRiscrittura esito = RiscriveComputo(*motore_, tabella, presi, aiuti);
    attesa.Fine();
    messaggi << esito.messaggi;
    if (!esito.eseguita)
        return false;
    // The view of each chapter follows it into its new place; new chapters start at the top.
    QList<VistaFoglio> viste(dati_.righi.nSub() + 1);
    for (int k = 1; k < esito.nuovaPosizione.size() && k < visteCapitolo_.size(); ++k) {
        const int j = esito.nuovaPosizione.at(k);
        if (j >= 1 && j < viste.size())
            viste[j] = visteCapitolo_.at(k);
    }
    visteCapitolo_ = viste;
    if (esito.cambiato) {
        StatiComputo(slot_).Modificato = -1;
        StatiComputo(slot_).DaSalvareAuto = -1;
    }
    const int pagina = vista_.RighePagina;
    dati_.CapitoloAttivo = std::clamp(esito.capitoloDaMostrare, 1, std::max(1, dati_.righi.nSub()));
    vista_ = visteCapitolo_.value(dati_.CapitoloAttivo);
    vista_.RighePagina = pagina;
    vista_.InizioBlocco = vista_.FineBlocco = 0;
    SelezionaRigo(vista_, std::min(std::max(vista_.RgAttivo, 1), UltimoRigo()), UltimoRigo());
    RiempiePannelloLaterale();
    computo_->AvvisaRighi(0);
    computo_->AvvisaTotali();
    return true;
}

void FrmDati::LeggeContratto()
{
    // The record of this bill's work, read once for the dialogs that follow the activation.
    Messaggi messaggi;
    LeggeDatiGenerali(QStringLiteral("/"), messaggi);
    // A damaged file is kept as it is and read again each time: the user hears of it once, as
    // the bill opens.
    if (primaAttivazione_)
        MostraMessaggi(this, messaggi);
}

void FrmDati::AvvisoImportazione()
{
    if (chiuso_ || !caricato_ || !ComputoDaCompletare(StatiComputo(slot_).TitoloComputo))
        return;
    // The recovery copy is the bill of another file: its notice belongs to that file.
    if (NormalizzaPercorso(computo_->Percorso())
            .compare(NormalizzaPercorso(PercorsoCopiaRecupero()), Qt::CaseInsensitive)
        == 0)
        return;
    Messaggi messaggi;
    OpzioniRecupero opzioni;
    opzioni.preleva = PrelievoRaccolto(messaggi);
    int rigo = dati_.RgAttivo;
    {
        CursoreAttesa attesa;
        ::AvvisoImportazionePwe(*motore_, opzioni, messaggi, dati_.CapitoloAttivo, &rigo);
    }
    MostraMessaggi(this, messaggi);
    SelezionaRigo(vista_, std::min(std::max(rigo, 1), UltimoRigo()), UltimoRigo());
    RiempiePannelloLaterale();
    computo_->AvvisaRighi(0);
    computo_->AvvisaTotali();
}
