// The worksheet window's commands that write many measurement rows at once: averages blocks,
// rebar weights, the copy of the row above, partial sums, the removal of empty rows and the
// clearing of the numbers. The rows change through OperazioniRighi and BloccoMedie; here only
// the dialogs, the questions and the repainting.

#include "worksheet/finestre/FrmDati.h"

#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "worksheet/operazioni/BloccoMedie.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/operazioni/ControlliPosizione.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/operazioni/OperazioniRighi.h"
#include "worksheet/finestre/frmMedie.h"
#include "worksheet/finestre/frmTondini.h"

#include <QApplication>

namespace {

// A row the averages dialog may take over: no text, no numbers.
bool RigoLibero(const RigoFoglio& rigo)
{
    for (int c = 0; c <= 7; ++c)
        if (c != 1 && !rigo.Cella(c).isEmpty())
            return false;
    return true;
}

} // namespace

void FrmDati::SegnaRighiCambiati()
{
    // The current row is taken again as it now stands, so that moving off it does not write
    // its former text back.
    CaricaRigoCorrente();
    if (slot_ != 1)
        return;
    StatiComputo(slot_).Modificato = -1;
    StatiComputo(slot_).DaSalvareAuto = -1;
}

bool FrmDati::ConsenteRighi(int richiesta)
{
    StatoPosizione stato;
    stato.solaLettura = slot_ != 1 || ComputoInSolaLettura();
    stato.capitoloCorpiSal = motore_->ctx.numeroSal > 0
        && motore_->CapitoloSpecialeDi(dati_.CapitoloAttivo, QString(Parola::LavoriACorpo));
    dati_.RgAttivo = vista_.RgAttivo;
    const EsitoPosizione esito = richiesta == 0 ? ::ControllaOperazione(1, dati_, stato)
                                                : AttivaComandi(richiesta, dati_, motore_->voci, stato);
    if (!esito.consentito) {
        if (!esito.messaggio.isEmpty())
            Avvisa(this, esito.messaggio);
        FuocoAlFoglio();
        return false;
    }
    switch (esito.azione) {
    case AzionePosizione::ScendeUnRigo: TastoCursore(Qt::Key_Down, Qt::NoModifier); break;
    case AzionePosizione::ApreRigoSotto: {
        // The new rows belong to the article of the code row: they go below it.
        Salvarigo(-1);
        const int r = ApreRigoSottoCodice(*motore_, dati_.CapitoloAttivo, vista_.RgAttivo);
        if (r > 0) {
            SegnaRighiCambiati();
            SelezionaRigoFoglio(r);
        }
        break;
    }
    case AzionePosizione::Nessuna: break;
    }
    return true;
}

void FrmDati::SegnaBlocco(int primo, int ultimo)
{
    vista_.InizioBlocco = primo;
    vista_.FineBlocco = ultimo;
    foglio_->update();
}

bool FrmDati::BloccoRighiSelezionato(int& primo, int& ultimo) const
{
    // The rows marked with Shift+arrows or the mouse.
    if (!vista_.BloccoSelezionato()) {
        primo = ultimo = 0;
        return false;
    }
    primo = vista_.InizioBlocco;
    ultimo = vista_.FineBlocco;
    return true;
}

int FrmDati::MedieEstese(int rigo, const DatiMedie* conversione)
{
    if (!motore_)
        return 0;
    const int k = dati_.CapitoloAttivo;
    GrigliaCapitolo* g = GrigliaDelCapitolo(dati_, k);
    if (!g)
        return 0;
    if (rigo == 0 && !ConsenteRighi(3))
        return 0;
    Salvarigo(-1);
    const int r = rigo > 0 ? rigo : vista_.RgAttivo;
    int primo = r;
    int ultimo = r;
    bool inserisci = false;
    DatiMedie dati;
    if (conversione) {
        dati = *conversione;
        inserisci = true;
    } else if (LimitiBloccoMedie(*g, r, primo, ultimo)) {
        dati = LeggeBloccoMedie(*g, primo);
    } else {
        // A row holding text or numbers keeps them below the new block; the chapter's closing
        // row stays last.
        inserisci = !RigoLibero(g->at(r)) || r >= g->size() - 1;
    }
    frmMedie dialogo(this);
    if (conversione)
        dialogo.CaricaConversione(dati);
    else
        dialogo.Carica(dati, 1);
    const bool confermato = EseguiDialogo(dialogo) == QDialog::Accepted;
    ModoScambio = QString(Modo::Computo);
    if (!confermato)
        return -1;

    CursoreAttesa attesa;
    const BloccoComposto& b = dialogo.Blocco();
    const int fine = ScriveBloccoMedie(*g, primo, ultimo, b, inserisci);
    int singoli = 0;
    bool azzerati = false;
    if (dialogo.RighiSingoli())
        singoli = CreaRighiSingoli(*g, fine, b, &azzerati);
    RiallineaIndici(*motore_, k);
    motore_->ConfermaRigo(k, fine);
    for (int i = 1; i <= singoli; ++i)
        motore_->ConfermaRigo(k, fine + i);
    SegnaRighiCambiati();
    attesa.Fine();
    if (azzerati)
        Avvisa(this, MessaggiBlocco::NumeriAzzerati);
    SelezionaRigoFoglio(fine);
    // The single rows stay marked under the block, the cursor on its last line.
    if (singoli > 0)
        SegnaBlocco(fine + 1, fine + singoli);
    ScriveSub();
    return fine;
}

void FrmDati::MedieEstese()
{
    MedieEstese(0, nullptr);
}

void FrmDati::ConverteInBlocco()
{
    int primo = 0;
    int ultimo = 0;
    if (!motore_ || !BloccoRighiSelezionato(primo, ultimo) || primo == ultimo) {
        Avvisa(this, MessaggiBlocco::SelezionaDue);
        return;
    }
    if (!ConsenteRighi(0))
        return;
    const int k = dati_.CapitoloAttivo;
    ConversioneMedie c = EspressioniConversione(*GrigliaDelCapitolo(dati_, k), primo, ultimo);
    if (!c.rifiuto.isEmpty()) {
        Avvisa(this, c.rifiuto);
        return;
    }
    if (c.interrotta && !ChiedeConferma(this, MessaggiBlocco::Interrotto))
        return;
    DatiMedie dati;
    dati.somme = c.somme;
    const int righe = NumeroRighi(dati_, k);
    if (MedieEstese(primo, &dati) <= 0)
        return;
    const int aggiunte = NumeroRighi(dati_, k) - righe;
    // The converted rows, now below the new block, are selected again; Yes deletes them as
    // the Delete key does, with its own question, and keeps them for recovery.
    SegnaBlocco(primo + aggiunte, c.ultimo + aggiunte);
    SelezionaRigo(vista_, vista_.FineBlocco + 1, UltimoRigo());
    CaricaRigoCorrente();
    ScriveFoglio(true);
    if (!ChiedeConferma(this, MessaggiBlocco::EliminaOrigine))
        return;
    EseguiBloccoRighi(QStringLiteral("canc"));
}

void FrmDati::PesoTondini()
{
    if (!motore_ || !ConsenteRighi(4))
        return;
    Salvarigo(-1);
    const QString risultato = ChiedePesoTondini(this, false);
    if (risultato.isEmpty())
        return;
    const int r = InserisceRighiTondini(*motore_, dati_.CapitoloAttivo, vista_.RgAttivo, risultato);
    if (r == 0)
        return;
    SegnaRighiCambiati();
    SelezionaRigoFoglio(r);
    ScriveSub();
}

void FrmDati::ModificaTondini()
{
    int primo = 0;
    int ultimo = 0;
    if (!motore_)
        return;
    BloccoRighiSelezionato(primo, ultimo);
    const QString rifiuto = ControllaBloccoTondini(*motore_, dati_.CapitoloAttivo, primo, ultimo);
    if (!rifiuto.isEmpty()) {
        Avvisa(this, rifiuto);
        return;
    }
    const QString risultato = ChiedePesoTondini(this, true);
    if (risultato.isEmpty())
        return;
    QString descrizione;
    QString peso;
    DivideRisultatoTondini(risultato, descrizione, peso);
    if (ModificaPesiTondini(*motore_, dati_.CapitoloAttivo, primo, ultimo, peso) > 0)
        SegnaRighiCambiati();
    ScriveSub();
    ScriveFoglio(true);
}

void FrmDati::CopiaSu()
{
    if (!motore_ || !ConsenteRighi(0))
        return;
    Salvarigo(-1);
    const int r = vista_.RgAttivo;
    if (!CopiaRigoSopra(*motore_, dati_.CapitoloAttivo, r))
        return;
    SegnaRighiCambiati();
    SelezionaRigoFoglio(r);
    ScriveSub();
}

void FrmDati::EliminaRighiVuoti()
{
    if (!motore_)
        return;
    CursoreAttesa attesa;
    Salvarigo(-1);
    int cursore = vista_.RgAttivo;
    ::EliminaRighiVuoti(*motore_, dati_.CapitoloAttivo, cursore);
    for (VistaFoglio& v : visteCapitolo_)
        v = VistaFoglio();
    SegnaRighiCambiati();
    attesa.Fine();
    SelezionaRigoFoglio(cursore);
}

void FrmDati::SommaParziale()
{
    int primo = 0;
    int ultimo = 0;
    if (!motore_)
        return;
    BloccoRighiSelezionato(primo, ultimo);
    const int k = dati_.CapitoloAttivo;
    const SommaParzialeRighi s = ::SommaParziale(*motore_, k, primo, ultimo);
    if (!s.rifiuto.isEmpty()) {
        Avvisa(this, s.rifiuto);
        return;
    }
    if (s.domanda.isEmpty() || !ChiedeConferma(this, s.domanda))
        return;
    const int r = InserisceSommaParziale(*motore_, k, s);
    SegnaRighiCambiati();
    SelezionaRigoFoglio(r);
}

void FrmDati::EliminaDati(int ambito)
{
    if (!motore_)
        return;
    CursoreAttesa attesa;
    Salvarigo(-1);
    const int primo = ambito ? 1 : dati_.CapitoloAttivo;
    const int ultimo = ambito ? dati_.righi.nSub() : dati_.CapitoloAttivo;
    for (int k = primo; k <= ultimo; ++k) {
        EliminaDatiCapitolo(*motore_, k);
        if (k < visteCapitolo_.size())
            visteCapitolo_[k] = VistaFoglio();
    }
    motore_->NuovoRicalcolo(0);
    SegnaRighiCambiati();
    attesa.Fine();
    SelezionaRigoFoglio(1);
    ScriveSub();
}
