// The documents dialog's heading commands (the contract data, the title page alone, the
// heading of a comparison table), its reference panel and its answer to a read-only bill.

#include "documents/finestre/FrmDocumenti.h"

#include "core/PostiComputo.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "documents/DocumentoStampa.h"
#include "documents/Frontespizio.h"
#include "documents/finestre/frmOpzioniStampe.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>

namespace {

// The main window's command of that name, run as its menu runs it; false without one.
bool EsegueComandoPrincipaleDocumenti(const QString& nome)
{
    // The first enabled action of that name wins. A disabled one counts as missing and the search
    // goes on to the next window. A direct trigger() returns after the connected slots have run,
    // so callers can read the results straight away.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* azione = w->findChild<QAction*>(nome); azione && azione->isEnabled()) {
            azione->trigger();
            return true;
        }
    }
    return false;
}

} // namespace

// The entry at index 1 is preferred and the one at index 0 is used when it is empty.
// ControllaEccedenze applies the same preference to slot 1.
QString ComputoDiRiferimento()
{
    // With no bill current the slot is raised to 1, so SlotCorrente 0 reads the same entries as 1.
    const int slot = std::max(1, SlotCorrente);
    return ComputiRiferimento(slot, 1).isEmpty() ? ComputiRiferimento(slot, 0) : ComputiRiferimento(slot, 1);
}

// For a read-only bill the result is false whatever the user answers; the answer only decides
// whether the list of acts opens first.
bool FrmDocumenti::PrimaAttivazione()
{
    if (!stato_.soloLettura)
        return true;
    // A read-only bill gets no document, only the list of those already kept.
    if (ChiedeConferma(this,
                       QStringLiteral("Impossibile produrre documenti di stampa per Computi in Solo Lettura.\r\n\r\n"
                                      "E' CONSENTITO, però, VISUALIZZARE la LISTA degli ATTI DEFINITIVI "
                                      "PRODOTTI.\r\n\r\nVisualizzare ora la lista degli Atti Defintivi ?")))
        cmdListaAtti_Click();
    return false;
}

// Index 0 is handled before the read-only test, so the contract data can be opened even when
// nothing may be printed. The title pages need an editable bill.
void FrmDocumenti::cmdTestate_Click(int indice)
{
    if (indice == 0) {
        // ModoScambio is shared program state: it is set just for this call and put back
        // afterwards, so that later readers find their own value.
        const QString modo = ModoScambio;
        ModoScambio = QStringLiteral("Velmiran");
        // The service is a fallback for when no enabled menu action was found. Its argument is
        // true only with an open bill that is not read-only.
        if (!EsegueComandoPrincipaleDocumenti(QStringLiteral("mnuDatiGen")) && Servizi().DatiGenerali)
            Servizi().DatiGenerali(SlotCorrente > 0 && !stato_.soloLettura);
        ModoScambio = modo;
        // The tender type may have changed: the net unit prices follow it.
        stato_.massimoRibasso = ContrattoLavoro.Gara == TipoGara::MassimoRibasso;
        // The option is dropped before Aggiorna, so the controls are refreshed from a state that
        // no longer asks for net prices.
        if (!stato_.massimoRibasso)
            stato_.opzioni.prezzoNetto = false;
        Aggiorna();
        return;
    }
    if (stato_.soloLettura || SlotCorrente <= 0) {
        Avvisa(this, QStringLiteral("Impossibile produrre documenti di stampa per Computi in Solo Lettura."));
        return;
    }
    if (indice == 1
        && !ChiedeConferma(
            this,
            QStringLiteral("La procedura per la elaborazione ed eventuale stampa di un Quadro di Raffronto è "
                           "consentita solo quando non vi sono computi in elaborazione e cioè, dalla schermata "
                           "di Avvio di Velmiran.\r\n\r\nPerciò per attivarla occorre chiudere tutti i computi in "
                           "elaborazione o riavviare il Programma.\r\n\r\nIn questo contesto è possibile "
                           "solamente stampare la Testata del Quadro di Raffronto con i Dati Generali del Lavoro "
                           "Corrente.\r\n\r\nStampare ora la Testata del Quadro di Raffronto ?")))
        return;
    // Index 1 selects the heading of the comparison table ("qdr"); the bill's own title page
    // ("cmp") serves the remaining indices.
    const bool raffronto = indice == 1;
    QString percorso;
    Messaggi messaggi;
    bool scritto = false;
    {
        CursoreAttesa attesa;
        scritto = StampaSoloFrontespizio(raffronto ? QStringLiteral("qdr") : QStringLiteral("cmp"),
                                         SorgenteDatiLavoro()(), stato_.opzioni.dataSal, percorso, messaggi);
    }
    MostraMessaggi(this, messaggi);
    if (!scritto)
        return;
    // The definitive name is built from the file name of the bill without its folder.
    const QString nome = QFileInfo(PercorsoComputo()).fileName();
    OffreDocumento(this, percorso,
                   PercorsoDefinitivo(NomeDefinitivo(
                       raffronto ? DocumentoDefinitivo::TestataRaffronto : DocumentoDefinitivo::TestataComputo, nome)));
}

void FrmDocumenti::CambiaRiferimento()
{
    if (stato_.soloLettura) {
        Avvisa(this, QStringLiteral("Impossibile modificare per un Computo in Solo Lettura"));
        return;
    }
    // As for the contract data, the menu action comes first and the service replaces it only when
    // no enabled action exists.
    if (!EsegueComandoPrincipaleDocumenti(QStringLiteral("mnuRic(1)")) && Servizi().GestioneRiferimenti)
        Servizi().GestioneRiferimenti();
    // The label is read again without asking whether the manager changed anything; after a cancel
    // it shows the same bill.
    lbRiferimento_->setText(ComputoDiRiferimento());
}
