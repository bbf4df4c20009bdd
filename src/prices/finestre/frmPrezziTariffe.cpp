// "GESTIONE TARIFFE" from the price-list window: the tariffs window over the open bill, its
// increments then shown in the archive list.

#include "prices/finestre/frmPrezzi.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmTariffe.h"

#include "core/finestre/ListaBreve.h"
#include "core/finestre/Interfaccia.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"

#include <QFrame>
#include <QPushButton>

namespace TestiGestioneTariffe {
const QString OpzioneNonConsentita = QStringLiteral("Opzione non consentita in questo contesto");
const QString InSal = QStringLiteral(
    "Poichè questa procedura consente di modificare gli incrementi alle Tartiffe, non è possibile attivarla in "
    "fase di elaborazione di un S.A.L..\r\nIl SAL, infatti, è un atto contabile che tiene conto solo di quanto "
    "stabilito in sede di Progetto o in sede di Variante.");
const QString SolaLettura = QStringLiteral("Poichè questa procedura consente di modificare gli incrementi alle "
                                           "Tartiffe, non è possibile attivarla se il Computo Corrente è in "
                                           "SolaLettura.");
} // namespace TestiGestioneTariffe

// Runs its refusals first and opens the window only when they all pass. Whatever tariff is
// selected there, the one current here before is put back, and the archive list and the shown
// article are then rebuilt from it.
void frmPrezzi::GestioneTariffe()
{
    using namespace TestiGestioneTariffe;
    if (!pannelloOperazione_->isHidden() || contesto_.corpiDopera || TariffaCorrente == Archivi::CorpiDopera
        || modo_ == QLatin1String("elenco")) {
        Avvisa(this, OpzioneNonConsentita);
        return;
    }
    const bool conComputo = contesto_.slot >= 1;
    // With no bill open this dialog closes as if cancelled, except on the Analisi archive, which
    // goes on to the tariffs window.
    if (!conComputo && TariffaCorrente != Archivi::Analisi) {
        reject();
        return;
    }
    if (conComputo && SalCorrente > 0) {
        Avvisa(this, InSal);
        return;
    }
    if (conComputo && ComputoInSolaLettura()) {
        Avvisa(this, SolaLettura);
        return;
    }
    // The tariffs window writes TariffaCorrente for the row it shows, so the name is kept here and
    // restored after it closes.
    const QString tariffa = TariffaCorrente;
    {
        frmTariffe finestra(this);
        // That button would open a price window on top of this one. Disabling it also stops the
        // double click on a tariff name, which tests the same button.
        if (auto* apre = finestra.findChild<QPushButton*>(QStringLiteral("cmdApre")))
            apre->setEnabled(false);
        EseguiDialogo(finestra);
    }
    TariffaCorrente = tariffa;
    // The increments may have changed: the list shows them and the prices follow them.
    double incremento = 0, fattore = 0;
    FattoreValuta(incremento, true, fattore);
    CaricaListaArchivi();
    const int riga = RigaArchivio(tariffa);
    if (riga > 0)
        listaArchivi_->SetRow(riga);
    // A negative heading row is raised to 0, so an article is still shown.
    if (testo_.Articoli() > 0)
        MostraArticolo(std::max(0, testo_.RigaDellIntestazione(RigCod)), true);
}
