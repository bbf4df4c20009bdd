/*
 * Carries out the main window's commands: the steps shared by the buttons, the opening, saving and
 * closing of bills, and the passage from one open bill to another. A button's click prepares the
 * sheet, runs the handler found by name in the command table and then usually returns the focus to
 * the sheet. The commands work on the bill in SlotCorrente; slot 1 is the editable bill's place,
 * higher slots hold read-only ones. ModoScambio is shared with the dialogs: a command writes its
 * request there and reads the answer from the same string. The recent list, the comparison and the
 * file manager all lead to mnuFApre_Click, and the row being edited is committed with
 * Salvarigo(-1) before a bill is saved.
 */
#include "mainwindow/finestre/frmMDI.h"

#include <QScopeGuard>

#include "worksheet/ComputoAperto.h"
#include "core/finestre/SalvataggioComandi.h"
#include "core/finestre/AperturaComputo.h"
#include "core/ComputiRecenti.h"
#include "core/finestre/Finestre.h"
#include "core/ImportoNetto.h"
#include "core/finestre/Interfaccia.h"
#include "core/NomiComputo.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/finestre/FinestrePosti.h"
#include "core/StatoProgramma.h"
#include "core/finestre/frmSoloHelp.h"
#include "mainwindow/finestre/Collegamenti.h"
#include "mainwindow/finestre/ComandiFoglio.h"
#include "mainwindow/finestre/ComandiMDI.h"
#include "mainwindow/SalvaConNome.h"
#include "mainwindow/finestre/frmMDIInterno.h"
#include "mainwindow/finestre/frmRecenti.h"
#include "worksheet/motore/QuantitaSal.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

// The commands' common steps (the icon bars, the main buttons), the File menu and the open
// bills' buttons.

using namespace FinestraMDI;

// ---------------------------------------------------------------------------------------------
// Helpers of the commands

ComandiFoglio* frmMDI::Foglio() const
{
    return FoglioMostrato();
}

void frmMDI::AvvisaComputoMostrato()
{
    if (ComputoDelPosto* computo = ComputoNelPosto(SlotCorrente))
        computo->AvvisaRighi(0);
}

bool frmMDI::ComputoMostrato() const
{
    // Both tests are needed: during an opening mnuFApre_Click already has a current slot before it
    // asks for the worksheet window.
    return SlotCorrente > 0 && Foglio() != nullptr;
}

void frmMDI::FocusFoglio()
{
    if (ComandiFoglio* f = Foglio())
        f->FuocoAlFoglio();
}

void frmMDI::SegnaModificato()
{
    // -1 stands for yes in both marks. A nonzero Modificato is what makes unLoadMe_Click ask about
    // saving.
    StatiComputo(SlotCorrente).Modificato = -1;
    StatiComputo(SlotCorrente).DaSalvareAuto = -1;
}

void frmMDI::Aiuto(const QString& testo, int pulsanti, double larghezza, double altezza)
{
    ImpostaHelp(testo, pulsanti, larghezza, altezza, QString(), true, 0, this);
}

// ---------------------------------------------------------------------------------------------
// The bars' common steps

void frmMDI::ApreFinestraGuida()
{
    if (!Servizi().Guida)
        return;
    Servizi().Guida();
    if (ComputoMostrato())
        FocusFoglio();
}

void frmMDI::cmdPulsanti_Click(int indice)
{
    // The recovery copy is forced first, ahead of whatever the command may change in the bill.
    CopiaForzata();
    // Moving the focus to the bar takes it away from the sheet before the command runs. Qt gives a
    // hidden widget the focus only once it is shown, hence the test.
    if (barraSuperiore_->isVisible())
        barraSuperiore_->setFocus();
    if (ComandiFoglio* foglio = Foglio())
        foglio->DeselezionaBlocco();
    const Comando* comando = RigaComando(NomeIndice(QStringLiteral("cmdPulsanti"), indice));
    if (!comando || !comando->esegue)
        return;
    comando->esegue(*this);
    // Looks the sheet up again instead of using the pointer taken above, since the command may
    // have closed that sheet or shown another.
    FocusFoglio();
}

void frmMDI::DocumentiProgettuali()
{
    ComandiFoglio* foglio = Foglio();
    // isHidden() reads the button's own state, whereas isVisible() would also be false when a
    // parent is hidden; the closing step restores exactly this state.
    const bool chiudeVisibile = !unLoadMe_->isHidden();
    unLoadMe_->hide();
    if (ModoParcella) {
        if (Servizi().AssociazioneParcella) {
            ModoScambio = Modo::Pcl;
            Servizi().AssociazioneParcella();
            ModoScambio = Modo::Computo;
        }
    } else if (Servizi().Documenti) {
        bool imposta = false;
        int scheda = 0;
        // The first request picks the tab, later ones pass tab 0 and leave the choice unset. With
        // SalCorrente at 3, the first call passes 2 and true and stores 2; if that value still
        // stands, the next one passes 0 and false and stores 0.
        if (SchedaDocumenti == -1) {
            scheda = SalCorrente > 0 ? 2 : 0;
            SchedaDocumenti = scheda;
            imposta = true;
        } else {
            SchedaDocumenti = 0;
        }
        Servizi().Documenti(scheda, imposta);
        // The pointer was taken before the window opened, so it is tested but not followed;
        // AvvisaComputoMostrato finds the bill again from the current slot.
        if (foglio)
            AvvisaComputoMostrato();
    }
    unLoadMe_->setVisible(chiudeVisibile);
}

void frmMDI::MenuStrumenti()
{
    const bool modificabile = !ComputoInSolaLettura();
    ImpostaGruppo(Gruppo::Modificabile, modificabile);
    // Enabling the group acts on its commands as a whole, so the availability that depends on the
    // linked subsystems is set again afterwards. The order matters: the other way round the group
    // would overwrite it.
    if (modificabile)
        AggiornaCollegamenti();
    auto* strumenti = findChild<QMenu*>(QStringLiteral("mnuStrumenti"));
    // Opens at the lower left corner of button 3. popup() returns at once, without waiting for a
    // choice.
    strumenti->popup(cmdPulsanti_[3]->mapToGlobal(QPoint(0, cmdPulsanti_[3]->height())));
}

void frmMDI::ApreCalcolatrice()
{
    CopiaForzata();
    if (Servizi().Calcolatrice)
        Servizi().Calcolatrice();
}

void frmMDI::cmdIcone_Click(int indice)
{
    barraIcone_->setFocus();
    if (ComandiFoglio* foglio = Foglio()) {
        foglio->NascondeSuggerimento();
        // Icons 4, 5 and 6 keep the block selection, so their commands still find it; the other
        // icons drop it.
        if (indice < 4 || indice > 6)
            foglio->DeselezionaBlocco();
    }
    // Unlike the main buttons, the icons force the recovery copy for some indexes only: 13 to 17
    // do, 12 does not.
    if (indice == 0 || indice == 11 || (indice >= 13 && indice <= 17))
        CopiaForzata();
    // A missing row or one without a handler is passed over, but the focus step below still runs,
    // unlike in cmdPulsanti_Click.
    if (const Comando* comando = RigaComando(NomeIndice(QStringLiteral("cmdIcone"), indice));
        comando && comando->esegue)
        comando->esegue(*this);
    // After icons 8 and 9 the focus stays where their command left it.
    if (indice != 8 && indice != 9 && ComputoMostrato())
        FocusFoglio();
}

// ---------------------------------------------------------------------------------------------
// File and the open bills

void frmMDI::mnuFApre_Click()
{
    // The re-reading asked for this opening only, whatever becomes of it.
    const auto azzera = qScopeGuard([this] { rileggeAllApertura_ = false; });
    if (!Servizi().MostraFinestraComputo && ModoScambio != Modo::Recente && GestioneFileDisponibile()) {
        // Works and bills are managed already; a chosen bill waits for the worksheet window.
        ModoScambio = Modo::Apre;
        Servizi().MostraGestioneFile();
        // The answer comes back in ModoScambio: empty or Modo::Annulla means nothing was chosen.
        // It has to be read before the next line overwrites it.
        const bool scelto = !ModoScambio.isEmpty() && ModoScambio != Modo::Annulla;
        ModoScambio = Modo::Computo;
        if (scelto)
            Avvisa(this,
                   QStringLiteral("Il foglio di lavoro del computo non è disponibile in questa versione:\n"
                                  "il computo scelto non può ancora essere aperto."));
        return;
    }
    if (!AperturaDisponibile(ModoScambio != Modo::Recente)) {
        // A Modo::Recente left here would make the next opening take PercorsoCorrente without
        // showing the file manager.
        ModoScambio = Modo::Computo;
        return;
    }
    DeselezionaBloccoFoglio();
    if (ComputoDelPosto* attuale = ComputoNelPosto(SlotCorrente))
        attuale->Salvarigo(-1);
    // The bill to open: the recent one in PercorsoCorrente, else the file manager's choice.
    QString percorso;
    if (ModoScambio == Modo::Recente) {
        percorso = PercorsoCorrente;
    } else {
        // A request for the recent list goes to the file manager unchanged; any other value
        // becomes a plain opening.
        if (ModoScambio != Modo::ListaRecenti)
            ModoScambio = Modo::Apre;
        if (Servizi().MostraGestioneFile)
            Servizi().MostraGestioneFile();
        else
            ModoScambio.clear();
        // Three answers end without an opening, and a missing file manager arrives here as the
        // empty one. Any other text is the path of the chosen bill, which is why it is copied
        // straight into percorso.
        if (ModoScambio.isEmpty() || ModoScambio == Modo::Annulla || ModoScambio == Modo::Raffronto) {
            ModoScambio = Modo::Computo;
            return;
        }
        percorso = ModoScambio;
    }
    ModoScambio.clear();
    DomandeApertura domande;
    domande.modo = [](const QString& testo) { return DomandaModoApertura(testo); };
    domande.chiudeAttivo = [] {
        // The editable bill's window asks about unsaved changes; a "Cancel" keeps it open.
        QWidget* finestra = WidgetDelPosto(1);
        // No window in slot 1 counts as closed, so the opening can go on.
        if (!finestra)
            return true;
        ConservaModoScambio conserva;
        ModoScambio = Modo::Fostrena;
        // The window can refuse in two ways, by rejecting close() or by writing Modo::Annulla, and
        // both must be absent. The value set just above keeps an older answer from being taken for
        // this one.
        const bool chiusa = finestra->close() && ModoScambio != Modo::Annulla;
        if (chiusa) {
            // deleteLater() leaves the destruction to the event loop, as the window may still have
            // events to finish. Its slot is emptied at once so that nobody reaches the dying
            // window through it.
            finestra->deleteLater();
            FinestreComputo(1) = nullptr;
        }
        return chiusa;
    };
    const EsitoApertura esito = ApreComputo(percorso, domande);
    // Shown for a successful opening as well as a failed one.
    MostraMessaggi(this, esito.messaggi);
    if (!esito.aperto) {
        ModoScambio = Modo::Computo;
        return;
    }
    // The path that was really opened replaces the one asked for, and it is this one that enters
    // the recent list.
    percorso = esito.percorso;
    const bool lettura = esito.slot > 1;
    AggiungeRecente(percorso);
    AttivaComandi(QStringLiteral("MDI"), true);
    AttivaPulsanti(false);
    // These quantities are emptied when the editable bill's slot is filled; a read-only bill
    // opened beside it leaves them alone.
    if (SlotCorrente == 1) {
        QuantitaSalPrecedenti.clear();
        QuantitaRiferimento.clear();
    }
    CursoreAttesa attesa;
    Servizi().MostraFinestraComputo(SlotCorrente);
    attesa.Fine();
    // Read-only: a bill beside the editable one, and every bill in fee mode.
    if (ModoParcella || lettura || SlotCorrente > 1) {
        // The test keeps the suffix from being added twice. From here PercorsoCorrente is a text
        // to show; the saves take their path from PercorsoComputo().
        if (!PercorsoCorrente.endsWith(SuffissoSoloLettura))
            PercorsoCorrente += SuffissoSoloLettura;
        ImpostaDidascaliaComputo(SlotCorrente, PercorsoCorrente);
    }
    DisponeIcone();
    AggiornaCollegamenti();
    // Articles re-read from their price lists, as "RILEGGE ARTICOLI da TARIFFE" does; a bill
    // opened read-only could not keep them.
    if (rileggeAllApertura_ && SlotCorrente == 1 && !ComputoInSolaLettura())
        mnuRic_Click(2);
}

void frmMDI::mnuFSalva_Click()
{
    ComputoDelPosto* computo = ComputoNelPosto(SlotCorrente);
    if (!ComputoMostrato() || !computo || ComputoInSolaLettura()) {
        Avvisa(this, QStringLiteral("Il computo è di Solo Lettura e non può essere modificato, nè salvato"));
        return;
    }
    // The row still being edited is committed first, otherwise the saved file would lack it.
    computo->Salvarigo(-1);
    QString errore;
    // A save that fails with an empty errore ends without a message.
    if (!SalvaComputoDelPosto(SlotCorrente, PercorsoComputo(), this, &errore) && !errore.isEmpty())
        SegnalaErrore(this, errore);
    ImportiNettiSalvati = ImportiNetti;
    CursoreAttesa::Azzera();
    unsetCursor();
}

void frmMDI::mnuFChiude_Click()
{
    if (ComputoDelPosto* computo = ComputoNelPosto(SlotCorrente))
        computo->Salvarigo(-1);
    // No question is asked here: the window's own close deals with unsaved changes and may refuse.
    if (QWidget* w = WidgetDelPosto(SlotCorrente))
        w->close();
}

void frmMDI::unLoadMe_Click()
{
    ComputoDelPosto* computo = ComputoNelPosto(SlotCorrente);
    QWidget* widget = WidgetDelPosto(SlotCorrente);
    if (!computo || !widget)
        return;
    // A read-only bill goes straight to the close at the end. The editable one must first find no
    // other bill open, then have its changes saved or given up.
    if (!ComputoInSolaLettura()) {
        computo->Salvarigo(-1);
        // Read-only bills are looked at before the question: an answer given to a close that is
        // then refused would leave discarded edits in memory marked as clean.
        for (int slot = 2; slot <= NumeroPosti(); ++slot) {
            // Libero is -1 for a free slot, so any other value means a bill is open there.
            if (StatiComputo(slot).Libero != -1) {
                Avvisa(this,
                       QStringLiteral("Prina di chiudere il computo attivo occorre scaricare tutti gli altri "
                                      "aperti in \"Solo Lettura\".\n\nSi fa presente che caricando un altro "
                                      "computo senza scaricare quelli in Solo Lettura il programma consente di "
                                      "sostituirlo a quello ora attivo."));
                FocusFoglio();
                return;
            }
        }
        StatoComputo& stato = StatiComputo(SlotCorrente);
        if (stato.Modificato) {
            const auto risposta =
                MostraMessaggio(this, QMessageBox::Question,
                                QStringLiteral("Il Computo  « ") + PercorsoCorrente
                                    + QStringLiteral(" »  è stato modificato.\nSalvare le modifiche apportate ?"),
                                QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
            // Cancel, or an answer other than Yes and No, leaves the bill open and still marked as
            // changed.
            if (risposta != QMessageBox::Yes && risposta != QMessageBox::No) {
                FocusFoglio();
                return;
            }
            if (risposta == QMessageBox::Yes) {
                QString errore;
                if (!SalvaComputoDelPosto(SlotCorrente, PercorsoComputo(), this, &errore)) {
                    // Not saved: the bill stays open with its changes.
                    if (!errore.isEmpty())
                        SegnalaErrore(this, errore);
                    return;
                }
            }
            // Reached after a successful save or a "No". With the mark cleared, the window's close
            // does not ask the same question again.
            stato.Modificato = 0;
            barraIcone_->hide();
        } else if (ImportiNetti != ImportiNettiSalvati) {
            // Only the net switch changed: kept without asking.
            if (SalvaComputoDelPosto(SlotCorrente, PercorsoComputo(), this))
                ImportiNettiSalvati = ImportiNetti;
        }
    }
    widget->close();
}

void frmMDI::mnuFile_Aprendo()
{
    ComandiFoglio* foglio = Foglio();
    if (!foglio)
        return;
    foglio->DeselezionaBlocco();
    foglio->FuocoAlFoglio();
    ModoScambio = Modo::Computo;
    QString didascalia = QStringLiteral("Salva come: ");
    if (SalCorrente == 0)
        didascalia += PropostaSalvaCome(PercorsoComputo());
    // This text is also data: mnuSalvaCome_Click checks its beginning and takes its last two
    // characters for the new file name. For a progress statement nothing follows the prefix, and
    // that command refuses such bills.
    findChild<QAction*>(QStringLiteral("mnuSalvaCome"))->setText(didascalia);
}

void frmMDI::mnuSalvaCome_Click()
{
    ComputoDelPosto* computo = ComputoNelPosto(SlotCorrente);
    if (!computo)
        return;
    computo->Salvarigo(-1);
    if (SalCorrente > 0) {
        Avvisa(this,
               QStringLiteral("Il salva Come non è consentito per i computi SAL.\nIl SAL deve essere "
                              "esplicitamente creato con la procedure \"Apre/Crea Computo\" del menù \"File\"."));
        return;
    }
    const QString didascalia = findChild<QAction*>(QStringLiteral("mnuSalvaCome"))->text();
    // Without the prefix the File menu has not prepared a proposal, so there is no number to take.
    if (!didascalia.startsWith(QStringLiteral("Salva come: ")))
        return;
    QString tipo = TipoComputo();
    tipo = tipo.left(1).toUpper() + tipo.mid(1);
    const QString vecchio = PercorsoCorrente;
    // The new file stays in the bill's folder. If TipoComputo() gives "computo" and the caption
    // ends in "03", its name is "Computo03".
    const QString nuovo = UnisciPercorso(CartellaDelPercorso(PercorsoComputo()), tipo + didascalia.right(2));
    // The save is given PercorsoComputo() and not nuovo, so the current path has to change before
    // it. vecchio brings back both path and caption when the save fails.
    PercorsoCorrente = nuovo;
    ImpostaDidascaliaComputo(SlotCorrente, nuovo);
    QString errore;
    if (!SalvaComputoDelPosto(SlotCorrente, PercorsoComputo(), this, &errore)) {
        PercorsoCorrente = vecchio;
        ImpostaDidascaliaComputo(SlotCorrente, vecchio);
        if (!errore.isEmpty())
            SegnalaErrore(this, errore);
    } else {
        AggiungeRecente(nuovo);
    }
    meCaption_->setText(PercorsoCorrente);
}

void frmMDI::mnuFEsce_Click()
{
    if (ComputoMostrato())
        if (ComputoDelPosto* computo = ComputoNelPosto(SlotCorrente))
            computo->Salvarigo(-1);
    // Goes through closeEvent, so an open bill can still refuse and keep the program running.
    close();
}

void frmMDI::DeselezionaBloccoFoglio()
{
    if (ComandiFoglio* f = Foglio())
        f->DeselezionaBlocco();
}

void frmMDI::mnuRaffronto_Click()
{
    if (SlotCorrente > 0) {
        Avvisa(this,
               QStringLiteral("Operazione non consentita se uno o più computi sono in elaborazione.\n"
                              "Ripetere la richiesta dopo aver riavviato il Programma oppure dopo aver chiuso "
                              "tutti i Computi aperti."));
        return;
    }
    // Must be set before the call, because the comparison uses the normal opening. If the file
    // manager answers Modo::Raffronto, mnuFApre_Click stops there and opens no bill.
    RichiestaRaffronto = true;
    mnuFApre_Click();
}

void frmMDI::mnuImporta_Click(int indice)
{
    // Entries 1 and 2 just tell the user to open a work first. Entry 3 exports the shown bill,
    // read-only ones included; other numbers do nothing.
    if (indice == 1 || indice == 2) {
        Avvisa(this,
               QStringLiteral("Per questa procedura occorre attivare il Menù \"Apre/Crea Computi - Crea "
                              "Lavori\" e aprire (o creare) il lavoro interessato all'operazione."));
    } else if (indice == 3) {
        if (!ComputoMostrato())
            Avvisa(this,
                   QStringLiteral("Questa procedura è disponibile solo per un computo aperto, sia in modalità "
                                  "\"Attiva\" che \"in Solo Lettura\"."));
        else if (Servizi().EsportaPWE)
            Servizi().EsportaPWE();
    }
}

void frmMDI::mnuLista_Click()
{
    if (!ComputoMostrato()) {
        Avvisa(this, QStringLiteral("La Procedura è disponibile solamente per Computi ATTIVI."));
        return;
    }
    if (Servizi().AttiDefinitivi)
        Servizi().AttiDefinitivi(CartellaDelPercorso(PercorsoComputo()));
}

void frmMDI::mnuRecenti_Click()
{
    if (ElencoComputiRecenti.isEmpty()) {
        Avvisa(this, QStringLiteral("La lista dei files recenti è vuota."));
        return;
    }
    // Shown without waiting: the window closes itself before any opening.
    auto* finestra = new frmRecenti(this);
    // Each call makes a new window, which frees itself on closing; otherwise closed ones would
    // pile up until the main window goes.
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    finestra->show();
}

void frmMDI::mnuRecentFile_Click(int indice)
{
    // -1 asks to close the current bill and then open the first entry of the recent list.
    if (indice == -1) {
        if (QWidget* w = WidgetDelPosto(SlotCorrente))
            w->close();
        FinestreComputo(SlotCorrente) = nullptr;
        indice = 1;
    }
    QAction* voce = findChild<QAction*>(NomeIndice(QStringLiteral("mnuRecentFile"), indice));
    if (!voce)
        return;
    // Read from the action's data and not from its text, where MostraRecenti has doubled the
    // ampersands.
    PercorsoCorrente = voce->data().toString();
    if (!PercorsoCorrente.isEmpty() && QFileInfo(PercorsoCorrente).isFile()) {
        // The path travels in PercorsoCorrente, and this value tells mnuFApre_Click to take it
        // from there; both must be set before the call.
        ModoScambio = Modo::Recente;
        mnuFApre_Click();
    } else {
        Avvisa(this, QStringLiteral("Il file è stato eliminato o rinominato !"));
        PercorsoCorrente.clear();
    }
}

void frmMDI::MostraRecenti(const QStringList& elenco)
{
    for (int i = 1; i <= 4; ++i) {
        QAction* voce = findChild<QAction*>(NomeIndice(QStringLiteral("mnuRecentFile"), i));
        // value() gives an empty string past the end of the list, and an empty path hides its
        // entry: with two recent bills, entries 3 and 4 disappear.
        const QString percorso = elenco.value(i - 1);
        // A single & in a menu text marks a shortcut letter. "A&B" is written "A&&B" so that it
        // shows as "A&B", while the data keeps the real path.
        voce->setText(QString(percorso).replace(QLatin1Char('&'), QStringLiteral("&&")));
        voce->setData(percorso);
        voce->setVisible(!percorso.isEmpty());
    }
    findChild<QAction*>(QStringLiteral("mnuRecenti"))->setVisible(!elenco.isEmpty());
}

void frmMDI::cmdAperti_Click(int indice)
{
    DeselezionaBloccoFoglio();
    // The focus moves off the numbered button before it is disabled below, since a disabled widget
    // cannot keep it.
    strisciaTitolo_->setFocus();
    // indice counts the slots in use, not the slots themselves. With slots 1 and 3 in use and 2
    // free, button 2 brings n to 1 at slot 1 and to 2 at slot 3, so slot 3 is shown. A number
    // beyond the open bills leaves 0, and nothing changes.
    int slot = 0;
    for (int s = 1, n = 0; s <= NumeroPosti() && !slot; ++s)
        if (StatiComputo(s).Libero != -1 && ++n == indice)
            slot = s;
    QWidget* finestra = slot ? WidgetDelPosto(slot) : nullptr;
    if (!finestra)
        return;
    // The disabled button marks the shown bill, and meCaption_Click relies on this to find its
    // place in the succession.
    for (int i = 1; i <= 9; ++i)
        cmdAperti_[i]->setEnabled(i != indice);
    // Its activation makes it the current bill.
    for (QWidget* w = finestra; w; w = w->parentWidget())
        if (auto* sotto = qobject_cast<QMdiSubWindow*>(w)) {
            // The slot's widget may lie inside its subwindow, so the climb through the parents
            // stops at the first QMdiSubWindow, the type the area can activate.
            area_->setActiveSubWindow(sotto);
            break;
        }
    finestra->raise();
    finestra->setFocus();
}

void frmMDI::meCaption_Click()
{
    if (ComputoDelPosto* computo = ComputoNelPosto(SlotCorrente))
        computo->Salvarigo(-1);
    // visibili ends as the highest numbered button in view, mostrato as the disabled one, or 0 if
    // none is.
    int visibili = 0;
    int mostrato = 0;
    for (int i = 1; i <= 9; ++i)
        if (!cmdAperti_[i]->isHidden()) {
            visibili = i;
            if (!cmdAperti_[i]->isEnabled())
                mostrato = i;
        }
    if (visibili == 0) {
        Avvisa(this,
               QStringLiteral("    Questo è il percorso dell'unico Computo aperto dall'utente.\n\n"
                              "    Se ve ne sono più di uno a ciascuno di essi sarà associato un PULSANTE "
                              "NUMERATO che lo identifica. Quello relativo al COMPUTO VISUALIZZATO, NON ATTIVO, "
                              "è Giallo con numero in Rosso. Facendo click su uno dei pulsanti ATTIVI viene "
                              "visualizzato il computo ad esso associato.\n"
                              "Se, invece, si fa Clic su questa etichetta, non comparirà più questo messaggio ma "
                              "saranno visualizzati, in successione, tutti computi aperti."));
        return;
    }
    // Moves to the next bill and wraps round: with three buttons, 2 leads to 3 and 3 back to 1. If
    // no button is disabled, the first bill is shown.
    cmdAperti_Click(mostrato >= visibili ? 1 : mostrato + 1);
}
