/*
 * Opens the general-data, certificate, economic-summary and safety-charge windows for the bill in
 * the current slot. Where a bill is needed it is looked up first, then turned into a context and a
 * set of callbacks through which the window reads totals, saves or prints. Callbacks that use the
 * bill hold it by QPointer, which turns null when the bill is destroyed, and test it at each call.
 * The general-data callbacks lead back to OneriSicurezzaDelComputo, so one window can open the
 * other.
 */
#include "chapters/finestre/frmCrono1.h"
#include "chapters/ComputoGruppi.h"
#include "accounting/finestre/ContabilitaComputo.h"

#include "accounting/DatiGenerali.h"
#include "accounting/QuadroDelComputo.h"
#include "accounting/TestiDatiGenerali.h"
#include "accounting/TotaliMotore.h"
#include "accounting/finestre/frmDGL.h"
#include "accounting/finestre/frmOpzioniSic.h"
#include "accounting/finestre/frmQuadroEconomico.h"
#include "core/NomiComputo.h"
#include "core/UtilitaTesto.h"
#include "documents/DatiLavoro.h"
#include "documents/finestre/ComandiContabili.h"
#include "documents/finestre/ComandiIncidenze.h"
#include "documents/finestre/FrmDocumenti.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/ComputoAperto.h"

#include <QFileInfo>
#include <QPointer>

namespace {

// Null when no bill path is set; the callers must test for it before touching the bill.
ComputoAperto* ComputoCorrenteContabilita()
{
    return PercorsoComputo().isEmpty() ? nullptr : ComputoApertoDelPosto(SlotCorrente);
}

frmQuadroEconomico::Collegamenti CollegamentiQuadroCorrente(ComputoAperto* computo)
{
    frmQuadroEconomico::Collegamenti c;
    if (computo)
        c.salvaComputo = SalvataggioQuadroDelComputo(computo);
    // The inner callbacks copy this pointer and test it again, because the bill can go between the
    // opening of the options and a click in them. With no bill their links stay empty.
    QPointer<ComputoAperto> aperto(computo);
    c.opzioniSicurezza = [aperto](QWidget* genitore, TabellaQuadro& tabella) {
        CollegamentiOpzioniSic opzioni;
        if (aperto)
            // The safety incidence at the project's prices, over the whole bill or each lump-sum part.
            opzioni.stampaIncidenze = [aperto](QWidget* finestra, bool soloCorpi) {
                if (aperto)
                    StampaDocumentoIncidenze(finestra, aperto->Motore(), aperto->Percorso(), TipoIncidenza::Sicurezza,
                                             soloCorpi, true, QString(), DatiLavoroDelComputo(aperto->Percorso()));
            };
        if (aperto) {
            // The safety items grouped by category, and that grouping printed, on the open bill.
            opzioni.raggruppa = [aperto](QWidget* finestra) {
                if (aperto)
                    MostraEditoreGruppi(finestra, QString(Modo::Vsi), ComputoDaMotore(aperto->Motore()));
            };
            opzioni.stampaRaggruppamento = [aperto](QWidget* finestra) {
                if (aperto)
                    MostraEditoreGruppi(finestra, QString(Modo::VsiStampa), ComputoDaMotore(aperto->Motore()));
            };
        }
        return MostraOpzioniSic(genitore, tabella, opzioni);
    };
    // Hands on a null pointer when the bill is gone, so the print data is still asked for.
    c.datiStampa = [aperto] { return DatiStampaQuadroDelComputo(aperto.data()); };
    return c;
}

// With a null computo only the safety-charge and free-certificate links are set; totals, saving
// and the acts stay empty.
CollegamentiDGL CollegamentiDatiGeneraliCorrenti(QWidget* genitore, ComputoAperto* computo)
{
    CollegamentiDGL c;
    QPointer<ComputoAperto> aperto(computo);
    if (computo) {
        // The totals are taken from the engine at each call, not when the links are made, so the
        // window sees later changes; an empty record stands in once the bill is gone.
        c.totali = [aperto] { return aperto ? TotaliCertificatoDalMotore(aperto->Motore()) : TotaliCertificato(); };
        c.computoModificato = [aperto] { return aperto && StatiComputo(aperto->Slot()).Modificato != 0; };
        // The two rows go into the header first because Salva writes the bill they belong to.
        // Modificato is cleared only after a successful save, so a failed one leaves the mark as
        // it was and returns false.
        c.salvaSal = [aperto](const QString& rigaSal, const QString& rigaOneriSal, QString& errore) {
            if (!aperto)
                return false;
            TestataComputo& testata = aperto->Dati().testata;
            testata.RigaSal = rigaSal;
            testata.RigaOneriSal = rigaOneriSal;
            if (!aperto->Salva(&errore))
                return false;
            StatiComputo(aperto->Slot()).Modificato = 0;
            return true;
        };
        // The amounts bar is refreshed even when the bill is gone; only the bill's own notice
        // depends on it.
        c.aggiornaTotali = [aperto] {
            AggiornaBarraImporti();
            if (aperto)
                aperto->AvvisaTotali();
        };
        // Offered for slot 1 alone, and without effect when there is no main window.
        if (computo->Slot() == 1)
            c.copiaRecupero = [] {
                if (frmMDI* principale = FinestraPrincipale())
                    principale->Timer2_Timer(-1);
            };
    }
    // The parent is captured as a plain pointer here and in the links below, so it must outlive
    // the window that calls them.
    c.oneriSicurezza = [genitore] { OneriSicurezzaDelComputo(genitore); };
    c.stampaLibero = [genitore](const DatiGeneraliLavoro& dati, const RisultatoCertificato& risultato) {
        StampaCertificatoLibero(genitore, dati, risultato);
    };
    if (computo)
        // The delivery, suspension and resumption acts, written as the documents dialog writes
        // them; the suspension is the line of the saved record the window selected.
        c.atti = [genitore](int atto, const Sospensione& sospensione) {
            FileDatiGenerali dgl;
            LeggeFileDatiGenerali(EstraeCartella(PercorsoComputo()), dgl);
            // Acts above 100 need a one-based place in the suspensions just read from disk: index
            // 2 gives 3. A suspension not found gives -1 + 1 = 0, the same value the other acts
            // pass.
            const int posizione = atto > 100 ? int(dgl.ElencoSospensioni.indexOf(sospensione)) + 1 : 0;
            FrmDocumenti documenti(genitore);
            documenti.cmdAtti_Click(atto, posizione);
        };
    return c;
}

} // namespace

// Opens the window even with no bill: folder, bill name and statement data then keep the context's
// defaults, and the outcome is turned into the tag for the caller.
QString DatiGeneraliDelComputo(QWidget* genitore, bool schedaDate)
{
    ComputoAperto* computo = ComputoCorrenteContabilita();
    ContestoDGL contesto;
    contesto.modo = ModoDGL::DatiGenerali;
    const QFileInfo file(PercorsoComputo());
    if (computo) {
        contesto.cartella = file.absolutePath();
        contesto.computo = file.fileName();
        contesto.sal = SalCorrente;
        contesto.dataSal = computo->Dati().testata.DataSal;
    }
    contesto.schedaDate = schedaDate;
    switch (MostraDatiGenerali(genitore, contesto, CollegamentiDatiGeneraliCorrenti(genitore, computo))) {
    case EsitoDGL::GestionePrezzi: return QStringLiteral("GestionePrezzi");
    case EsitoDGL::Annulla: return QStringLiteral("annulla");
    case EsitoDGL::Nessuno: break;
    }
    return QString();
}

bool CertificatoDelComputo(QWidget* genitore, RisultatoCertificato& risultato, DatiGeneraliLavoro& dati)
{
    ComputoAperto* computo = ComputoCorrenteContabilita();
    if (!computo)
        return false;
    ContestoDGL contesto;
    contesto.modo = ModoDGL::Certificato;
    const QFileInfo file(PercorsoComputo());
    contesto.cartella = file.absolutePath();
    contesto.computo = file.fileName();
    contesto.sal = SalCorrente;
    contesto.dataSal = computo->Dati().testata.DataSal;
    contesto.schedaDate = false;
    // Cleared first, so that a calcolato left over from an earlier certificate cannot pass for a
    // new one.
    risultato = RisultatoCertificato();
    // Leaving without cancelling is not enough: the certificate must also have been calculated. On
    // false, dati is untouched but risultato may already have been reset.
    if (MostraDatiGenerali(genitore, contesto, CollegamentiDatiGeneraliCorrenti(genitore, computo), &risultato)
            == EsitoDGL::Annulla
        || !risultato.calcolato)
        return false;
    // Copied after the window has closed, to take in what was changed there.
    dati = DatiGenerali();
    return true;
}

void CertificatoLibero(QWidget* genitore)
{
    ContestoDGL contesto;
    contesto.modo = ModoDGL::CertificatoLibero;
    contesto.schedaDate = false;
    MostraDatiGenerali(genitore, contesto, CollegamentiDatiGeneraliCorrenti(genitore, nullptr));
}

void ScriveDatiGeneraliDelLavoro(QWidget* genitore, const QString& cartella)
{
    Messaggi messaggi;
    ScriveDatiGenerali(cartella, messaggi);
    MostraMessaggi(genitore, messaggi);
}

void QuadroEconomicoDelComputo(QWidget* genitore, bool dalMenuPrincipale)
{
    ComputoAperto* computo = ComputoCorrenteContabilita();
    // The rule is asked before anything is touched; with no bill the type passed is an empty
    // string.
    const QString rifiuto = RifiutoQuadroEconomico(dalMenuPrincipale, computo != nullptr,
                                                   computo ? TipoComputo(computo->Percorso(), 1) : QString());
    if (!rifiuto.isEmpty()) {
        Avvisa(genitore, rifiuto);
        return;
    }
    // Comes before the context is made, so that the context sees the bill as this call leaves it.
    if (computo)
        computo->Salvarigo(-1);
    MostraQuadroEconomico(genitore, ContestoQuadroDelComputo(computo), CollegamentiQuadroCorrente(computo));
    // Sent whatever the window's outcome, unlike the safety charges, which send it only on a true
    // result.
    if (computo)
        computo->AvvisaTotali();
}

void OneriSicurezzaDelComputo(QWidget* genitore)
{
    ComputoAperto* computo = ComputoCorrenteContabilita();
    if (!computo)
        return;
    const QString tipo = TipoComputo(computo->Percorso(), 1);
    if (tipo == QLatin1String("sal")) {
        Avvisa(genitore, TestiDGL::OneriSoloProgetto);
        return;
    }
    // A variant is refused only under this kind of tender, read from the shared contract record;
    // other variants go on.
    if (tipo == QLatin1String("variante") && ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari) {
        Avvisa(genitore, TestiDGL::OneriOffertaPrezzi);
        return;
    }
    computo->Salvarigo(-1);
    if (GestioneOneriSicurezza(genitore, ContestoQuadroDelComputo(computo), CollegamentiQuadroCorrente(computo)))
        computo->AvvisaTotali();
}
