// The worksheet's way into the summary window: the view of this bill for the mode word as it
// stands ("computo", "rif", "note", "date"), and the notes or dates edited there kept in the
// item table, the bill marked changed only when one of them changed.

#include "accounting/RiepilogoDelPosto.h"
#include "accounting/finestre/frmControlloQuantita.h"
#include "accounting/finestre/frmRiepiloghi.h"
#include "chapters/finestre/frmCapitoli.h"
#include "core/NomiComputo.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/finestre/Interfaccia.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/finestre/FrmDati.h"

bool FrmDati::MostraRiepilogoFoglio()
{
    if (!caricato_ || chiuso_ || !motore_)
        return false;
    Salvarigo(-1);
    TabellaVoci& voci = motore_->voci;
    if (voci.Righe() <= 1 && ModoScambio != Modo::StampaPerCapitoli) {
        Avvisa(this, QStringLiteral("Nulla da visualizzare"));
        ModoScambio = QString(Modo::Computo);
        return false;
    }
    // Dates are kept for progress statements only.
    if (ModoScambio == Modo::Date && !dati_.contesto.sal) {
        ModoScambio = QString(Modo::Computo);
        return false;
    }
    if (frmMDI* principale = FinestraPrincipale(); principale && slot_ == 1)
        principale->Timer2_Timer(-1);
    CollegamentiRiepilogo collegamenti;
    collegamenti.voceCorrente = dati_.ArticoloAttivo;
    collegamenti.capitoloCorrente = dati_.CapitoloAttivo;
    collegamenti.salVisibile = NumeroSal(DidascaliaComputo(1)) > 0;
    collegamenti.progetto = TipoComputo(PercorsoComputo()) == QLatin1String("progetto");
    collegamenti.ribasso = !ContrattoLavoro.DidascaliaRibasso.isEmpty();
    collegamenti.numeroSal = motore_->ctx.numeroSal;
    const int voce = dati_.ArticoloAttivo, capitolo = dati_.CapitoloAttivo;
    collegamenti.controlloQuantita = [voce, capitolo](QWidget* genitore, const QString& chiave) {
        frmControlloQuantita finestra(CollegamentiControlloDelFoglio(), genitore);
        finestra.ControlloGlobale(voce, capitolo);
        finestra.RigoCorrente(chiave);
        EseguiDialogo(finestra);
    };
    collegamenti.sommaCapitoli = [this](QWidget* genitore) {
        const ConservaModoScambio modo;
        GestioneSub(genitore, *motore_, 1, true, CollegamentiCapitoli());
    };
    if (ModoScambio == Modo::StampaPerCapitoli || ModoScambio == Modo::Articolo21) {
        RiepilogoFuoriSchermo(this, ModoScambio, IngressiDelComputo(dati_, *motore_, voci, slot_), collegamenti);
        return true;
    }
    const bool cambiato = MostraRiepilogo(this, voci, IngressiDelComputo(dati_, *motore_, voci, slot_), collegamenti);
    if (cambiato) {
        StatiComputo(slot_).Modificato = -1;
        StatiComputo(slot_).DaSalvareAuto = -1;
        ScriveFoglio(true);
    }
    return true;
}
