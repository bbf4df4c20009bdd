// The windows the price analysis opens: the source picker, the guideline and reference
// pickers and the contract price of a new price. Tests put stand-ins of their own in
// CollegatiAnalisi(); each run starts again from these.

#include "core/NomiComputo.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "prices/finestre/frmAltreAnalisi.h"
#include "prices/finestre/frmAnalisi.h"
#include "prices/finestre/frmAnalisi2.h"
#include "prices/finestre/frmLineeGuida.h"

#include "core/finestre/Interfaccia.h"

namespace {

// A new price's contract price is stated only in an editable variant of a unit-price tender.
bool PrezzoContrattoConsentito()
{
    return !PercorsoComputo().isEmpty() && !ComputoInSolaLettura()
        && ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari && SalCorrente <= 0
        && TipoComputo().compare(QLatin1String("progetto"), Qt::CaseInsensitive) != 0;
}

void ColleganoAnalisi()
{
    CollegamentiAnalisi c;
    c.AltreAnalisi = [](QWidget* genitore) { return ScegliAnalisiEsistente(genitore); };
    c.LineeGuida = [](QWidget* genitore, QString& percentuale) { return ScegliLineeGuida(genitore, percentuale); };
    c.Riferimenti = [](QWidget* genitore, QString& riferimento) {
        return ScegliRiferimento(genitore, riferimento, riferimento);
    };
    c.PrezzoContratto = [](QWidget* genitore, const QString& riga, QString& record, QString& prezzo) {
        if (!PrezzoContrattoConsentito()) {
            Avvisa(genitore,
                   QStringLiteral("Questa opzione si attiva solamente per Computi di Variante, e sempre che "
                                  "la gara sia avvenuta per \"Offerta Prezzi Unitari\"."));
            return false;
        }
        return MostraPrezzoContratto(genitore, NuovoPrezzoDaRiga(riga), record, prezzo);
    };
    CollegatiAnalisi() = c;
}

} // namespace

VELMIRAN_AZZERA_CON(ColleganoAnalisi)

namespace {
// The program itself starts with the windows linked; tests start again from the reset.
[[maybe_unused]] const bool collegatiAllAvvio = (ColleganoAnalisi(), true);
} // namespace
