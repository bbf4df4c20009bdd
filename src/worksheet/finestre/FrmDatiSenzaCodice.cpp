// Articles without price list on the window: a new one typed in the price editor (F2,
// "PrezzoSenzaCodice") and the editing of one by a double click on its code row.

#include "worksheet/finestre/FrmDati.h"

#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/Importi.h"
#include "core/finestre/Caselle.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/finestre/frmEditaPrezzo.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/operazioni/ArticoloSenzaCodice.h"
#include "worksheet/operazioni/InserimentoArticoli.h"
#include "worksheet/operazioni/ControlliPosizione.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QPlainTextEdit>

namespace {

// Creates or edits an article without a price-list code through the modal frmEditaPrezzo, then
// writes the outcome through the worksheet engine. Both commands talk to the editor through the
// global ModoScambio: it carries the opening mode in and the answer out, so it must be read before
// the old value is put back. RispostaEditorSenzaCodice tells a real answer from a mode word or an
// empty string. The text and the incidences are copied out while the editor still exists.
bool RispostaEditorSenzaCodice(const QString& modo)
{
    // An answer shares its string with the modes, so finding Modifica or Computo here means that
    // no unit and price came back.
    return !modo.isEmpty() && modo != QLatin1String(Modo::Modifica) && modo != QLatin1String(Modo::Computo);
}

} // namespace

void FrmDati::SenzaCodice()
{
    if (!motore_ || chiuso_)
        return;
    // Only slot 1 accepts a new article. This refusal shows a message, while a selected block or a
    // chapter caught by CapitoloCorpiContabili ends the command silently.
    if (slot_ != 1 || ComputoInSolaLettura()) {
        Avvisa(this, MessaggiPosizione::SolaLettura);
        return;
    }
    if (vista_.BloccoSelezionato() || CapitoloCorpiContabili())
        return;
    Salvarigo(-1);
    dati_.RgAttivo = vista_.RgAttivo;
    const ConservaValore<QString> tariffa(TariffaCorrente);
    const QString modo = ModoScambio;
    TariffaCorrente.clear();
    QString testata;
    QString testo;
    {
        frmEditaPrezzo editor(this);
        editor.setWindowTitle(MessaggiSenzaCodice::Titolo);
        editor.SelezionaValuta(ValutaLavoro.isEmpty() ? QStringLiteral("Euro") : ValutaLavoro);
        ModoScambio = Modo::Computo;
        EseguiDialogo(editor);
        testata = ModoScambio;
        testo = editor.Esteso();
        IncidenzeArticolo = FormattaIncidenza(editor.Incidenza(0)) + FormattaIncidenza(editor.Incidenza(1));
    }
    // An empty earlier mode becomes Computo, so ModoScambio is not left empty, nor holding the
    // editor's answer.
    ModoScambio = modo.isEmpty() ? QString(Modo::Computo) : modo;
    if (!RispostaEditorSenzaCodice(testata)) {
        FuocoAlFoglio();
        return;
    }
    ArticoloNuovo a;
    a.codice = QStringLiteral("SenzaCodice");
    // The answer holds unit and price together; SeparaCodice splits them into the two fields.
    SeparaCodice(testata, a.unita, a.prezzo);
    a.testo = testo;
    // Before the article at or below the cursor; at the end of the chapter when none.
    const int k = dati_.CapitoloAttivo;
    const GrigliaCapitolo* g = GrigliaDelCapitolo(dati_, k);
    int iy = 0;
    // The search includes the cursor's own row. With code rows at 2 and 9, a cursor on 5 inserts
    // before the article of row 9, and a cursor on 2 before that of row 2. A missing grid leaves
    // iy at 0, the same as finding none.
    for (int r = vista_.RgAttivo; g && r < g->size(); ++r) {
        if (g->at(r).Tipo() == TipoRigo::Codice) {
            iy = motore_->ArticoloDelRigo(k, r);
            break;
        }
    }
    OpzioniInserimento opzioni;
    const int voce = InserisceArticolo(*motore_, a, iy, opzioni);
    if (voce <= 0)
        return;
    SegnaRighiCambiati();
    // The cursor goes to the row after the new code row: 13 when that row is 12.
    DopoInserimento(motore_->RigoCodiceVoce(voce) + 1);
    FuocoAlFoglio();
}

void FrmDati::EditaArticoloSenzaCodice()
{
    if (!motore_ || chiuso_)
        return;
    const int voce = dati_.ArticoloAttivo;
    // Item 0 is not an article; valid indexes run from 1 to Righe() - 1.
    if (voce < 1 || voce >= motore_->voci.Righe())
        return;
    Salvarigo(-1);
    // A sheet that can't be changed still opens the editor, but in mode Modifica, and its answer
    // is discarded afterwards.
    const bool modificabile = slot_ == 1 && !ComputoInSolaLettura();
    const DatiSenzaCodice d = LeggeArticoloSenzaCodice(*motore_, voce);
    const ConservaValore<QString> tariffa(TariffaCorrente);
    const ConservaValore<QString> valuta(ValutaLavoro);
    const QString modo = ModoScambio;
    TariffaCorrente.clear();
    QString testata;
    QString testo;
    double incidenze[2] = {0, 0};
    {
        frmEditaPrezzo editor(this);
        editor.setWindowTitle(QStringLiteral("Prezzo SENZA codice"));
        // The stored price is in euro; the editor shows it in the work's currency.
        const QString lavoro = ValutaLavoro.isEmpty() ? QStringLiteral("Euro") : ValutaLavoro;
        ValutaLavoro = QStringLiteral("Euro");
        editor.Text3->setText(d.unita);
        editor.ImpostaEsteso(d.testo);
        // Before its set-up the editor takes number texts ("." decimals), in the currency shown.
        const double prezzo = lavoro == ValutaLire ? d.prezzo * LirePerEuro : d.prezzo;
        // Five decimals are written, then the trailing zeros go, with the point if nothing follows
        // it: 12.50000 becomes 12.5 and 100.00000 becomes 100, its whole-number zeros kept.
        editor.txtPrezzo[0]->setText(
            QString::number(prezzo, 'f', 5).remove(QRegularExpression(QStringLiteral("\\.?0+$"))));
        editor.ImpostaIncidenza(0, d.manodopera);
        editor.ImpostaIncidenza(1, d.sicurezza);
        editor.SelezionaValuta(lavoro);
        ModoScambio = modificabile ? QString(Modo::Computo) : QString(Modo::Modifica);
        EseguiDialogo(editor);
        testata = ModoScambio;
        testo = editor.Esteso();
        incidenze[0] = editor.Incidenza(0);
        incidenze[1] = editor.Incidenza(1);
    }
    ModoScambio = modo.isEmpty() ? QString(Modo::Computo) : modo;
    if (!modificabile || !RispostaEditorSenzaCodice(testata)) {
        FuocoAlFoglio();
        return;
    }
    const EsitoSenzaCodice esito =
        ScriveArticoloSenzaCodice(*motore_, voce, testata, testo, incidenze[0], incidenze[1]);
    if (!esito.rifiuto.isEmpty()) {
        Avvisa(this, esito.rifiuto);
        FuocoAlFoglio();
        return;
    }
    // Rows are marked as changed only if the article really differs, while the redraw happens
    // either way.
    if (esito.cambiato)
        SegnaRighiCambiati();
    RidisegnaFoglio();
    FuocoAlFoglio();
}
