// The worksheet window's life: made and shown for a slot, activation, the 500 ms tick, the
// vanished file, the recovery copy's way back to its real path, and closing.

#include "worksheet/finestre/FrmDati.h"
#include "worksheet/operazioni/BlocchiEliminati.h"

#include "core/ComputiRecenti.h"
#include "core/CopiaRecupero.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "mainwindow/OperazioniLavori.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/finestre/CorrenteDalFoglio.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/ScritturaFoglio.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// Timer1_Timer turns this mode word back to Computo at its next tick, while the one below holds
// off the check for a vanished file.
const QLatin1String ModoMessaggio("messaggio");
const QLatin1String ModoTastoInvio("tastoinvio");

// The main window back to its start screen once no bill is open.
void StatoSenzaComputi()
{
    AzzeraPosti();
    if (frmMDI* m = FinestraPrincipale()) {
        m->AttivaPulsanti(true);
        m->AttivaComandi(QStringLiteral("MDI"), false);
    }
}

// Both paths are made absolute and compared without regard to case, so different spellings of the
// same place match; an empty path does not.
bool CopiaDiRecupero(const QString& percorso)
{
    return !percorso.isEmpty()
        && QFileInfo(percorso).absoluteFilePath().compare(QFileInfo(PercorsoCopiaRecupero()).absoluteFilePath(),
                                                          Qt::CaseInsensitive)
        == 0;
}

void EliminaCopiaRecupero()
{
    // Errors are of no consequence here: a copy left behind is offered again, never lost.
    for (const QString& p : {PercorsoCopiaRecupero(), PercorsoNotaRecupero()}) {
        const QString trovato = TrovaPercorso(p);
        if (!trovato.isEmpty())
            QFile::remove(trovato);
    }
}

} // namespace

// The window loads its bill while it is being constructed, so Caricato() is asked before anything
// is registered or shown. False means that the slot has been freed again.
bool MostraFinestraComputo(int slot)
{
    frmMDI* principale = FinestraPrincipale();
    QMdiArea* area = principale ? principale->AreaDocumenti() : nullptr;
    auto* finestra = new FrmDati(slot);
    if (!finestra->Caricato()) {
        delete finestra;
        LiberaPosto(slot);
        // With other bills still open, the first slot in use becomes the current one, so that the
        // globals do not point at the slot just freed.
        if (ComputiAperti() == 0) {
            StatoSenzaComputi();
        } else {
            SlotCorrente = PostoInUso(1);
            PercorsoCorrente = DidascaliaComputo(SlotCorrente);
        }
        DisponeIcone();
        return false;
    }
    // Registration and caption come before the window is shown, because Attiva takes the current
    // path from the slot's caption.
    FinestreComputo(slot) = finestra;
    ImpostaDidascaliaComputo(slot, DidascaliaComputo(slot).isEmpty() ? PercorsoCorrente : DidascaliaComputo(slot));
    if (area) {
        area->addSubWindow(finestra);
        area->viewport()->installEventFilter(finestra);
    }
    finestra->show();
    // The child named "Contenitore" must have been made by the constructor, as the result is used
    // directly.
    if (area)
        finestra->findChild<QWidget*>(QStringLiteral("Contenitore"))->show();
    // Queued, the repaint runs once control is back in the event loop. The window is its context,
    // so Qt drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(
        finestra, [finestra] { finestra->ScriveFoglio(true); }, Qt::QueuedConnection);
    if (area) {
        // If the area does not report the window as active, Attiva is called by hand, as it is
        // when there is no area.
        area->setActiveSubWindow(finestra);
        if (area->activeSubWindow() != finestra)
            finestra->Attiva();
    } else {
        finestra->Attiva();
    }
    return true;
}

// Makes this bill the program's current one, then rebuilds what is shown from it. SlotCorrente has
// to be set first: PulsantiAperti does nothing for a window that is not current, and ScriveSub
// leaves the chapter list alone.
void FrmDati::Attiva()
{
    if (chiuso_)
        return;
    SlotCorrente = slot_;
    if (mdiArea())
        Adatta();
    PercorsoCorrente = DidascaliaComputo(slot_);
    SalCorrente = NumeroSal(PercorsoComputo());
    ModoScambio = Modo::Computo;
    UltimaCartella = CartellaDelPercorso(PercorsoComputo());
    // Must run before primaAttivazione_ is cleared below, since LeggeContratto shows its messages
    // only while that flag is set.
    LeggeContratto();

    if (frmMDI* m = FinestraPrincipale()) {
        if (QLabel* titolo = m->TitoloComputo())
            titolo->setText(PercorsoCorrente);
        PulsantiAperti();
        // The opening lays the buttons out again after the window shows: once more after it.
        QMetaObject::invokeMethod(this, &FrmDati::PulsantiAperti, Qt::QueuedConnection);
        m->DisattivaPerSolaLettura(!ComputoInSolaLettura());
        m->MostraComandiSal(SalCorrente > 0);
    }
    AggiornaBarraImporti();

    // The flag is cleared in the block below, but the queued calls at the end still need to know
    // that this was the first activation.
    const bool prima = primaAttivazione_;
    if (primaAttivazione_) {
        primaAttivazione_ = false;
        const int capitolo = PosizioniComputo(slot_, 0);
        const int rigo = PosizioniComputo(slot_, 1);
        // Row 0 means that no position was stored, and a chapter beyond the bill's own is ignored:
        // with 5 chapters, a stored 7 leaves the view as it was loaded.
        if (rigo > 0 && capitolo >= 1 && capitolo <= dati_.righi.nSub()) {
            if (capitolo != dati_.CapitoloAttivo) {
                dati_.CapitoloAttivo = capitolo;
                // The old view belongs to another chapter. The new one starts without a page
                // height, which is why RighePagina is set again before the row is selected.
                vista_ = VistaFoglio{};
            }
            vista_.RighePagina = foglio_->RighePaginaPerAltezza();
            SelezionaRigo(vista_, rigo, UltimoRigo());
            CaricaRigoCorrente();
        }
    }
    // The panels and the sheet are written after the position is restored, so they show the
    // chapter and row finally chosen.
    AggiornaArticoloAttivo();
    RiempiePannelloLaterale();
    ScriveSub();
    GrigliaSub();
    ScriveRigoSotto();
    ScriveFoglio(true);
    timer1_->start();
    FuocoAlFoglio();

    // Both calls wait until the activation has finished, as they may open dialogs. Qt delivers
    // them in the order they were queued, so the import notice comes before the recovery.
    if (prima)
        QMetaObject::invokeMethod(this, &FrmDati::AvvisoImportazione, Qt::QueuedConnection);
    if (prima && slot_ == 1 && CopiaDiRecupero(PercorsoComputo()))
        QMetaObject::invokeMethod(this, &FrmDati::RamoRecupero, Qt::QueuedConnection);
}

// This also runs from a queued call, by which time the window may be closed or another bill
// current; the buttons are then left alone.
void FrmDati::PulsantiAperti()
{
    frmMDI* m = FinestraPrincipale();
    if (!m || chiuso_ || SlotCorrente != slot_)
        return;
    m->PulsantiAperti();
    for (int k = 1; k <= 9; ++k) {
        // The number shown is the button's, not the slot's: if PostoInUso(2) is 3, the window of
        // slot 3 disables button 2 and writes 2.
        if (PostoInUso(k) != slot_)
            continue;
        if (QPushButton* pulsante = m->PulsanteAperto(k))
            pulsante->setEnabled(false);
        if (QLabel* segno = m->NumeroAperto())
            segno->setText(QString::number(k));
    }
}

// Stores the chapter and row in the same two places that the first activation reads. A closed
// window returns at once, because its slot may already belong to another bill.
void FrmDati::Disattiva()
{
    if (chiuso_)
        return;
    PosizioniComputo(slot_, 0) = dati_.CapitoloAttivo;
    PosizioniComputo(slot_, 1) = vista_.RgAttivo;
    timer1_->stop();
    foglio_->ImpostaCaret(false, false);
}

void FrmDati::ScriveSub()
{
    const QFont font = lbSUB_[1] ? lbSUB_[1]->font() : QFont();
    const bool stessoFont = font == fontLarghezzeSub_;
    // The stored widths hold for one font only, and the limit of 512 texts keeps the table from
    // growing without end.
    if (!stessoFont || larghezzeSub_.size() > 512) {
        fontLarghezzeSub_ = font;
        larghezzeSub_.clear();
    }
    // The labels follow the chapter's title row, its number and the statement only: written
    // again when one of them (or the font, or a label's text) is not what they were made from.
    const GrigliaCapitolo* righi = GrigliaDelCapitolo(dati_, dati_.CapitoloAttivo);
    const QString titolo = righi && !righi->isEmpty() ? LeggeCella(righi->at(0), 0) : QString();
    EtichetteSubScritte& scritte = etichetteSub_;
    // Without a grid the chapter is -1, which fails the test below, so the labels are written
    // again every time.
    const int capitolo = righi ? dati_.CapitoloAttivo : -1;
    bool uguali = stessoFont && capitolo >= 0 && scritte.capitolo == capitolo && scritte.sal == motore_->ctx.numeroSal
        && scritte.titolo == titolo;
    // The text on each label is compared too, so a label changed from elsewhere is put right even
    // when chapter, statement and title are the same.
    for (int i = 0; i < 4 && uguali; ++i)
        uguali = !lbSUB_[i] || lbSUB_[i]->text() == scritte.testi.value(i);
    if (!uguali) {
        const QFontMetricsF misura(font);
        // The engine receives a way to measure text rather than the font itself. Each width is
        // computed once and then taken from the table, as the same texts are measured again and
        // again.
        scritte.testi = motore_->EtichetteCapitolo(dati_.CapitoloAttivo, [&](const QString& t) {
            if (const auto nota = larghezzeSub_.constFind(t); nota != larghezzeSub_.cend())
                return *nota;
            return *larghezzeSub_.insert(t, misura.horizontalAdvance(t));
        });
        scritte.capitolo = capitolo;
        scritte.sal = motore_->ctx.numeroSal;
        scritte.titolo = titolo;
        for (int i = 0; i < 4; ++i)
            if (lbSUB_[i])
                lbSUB_[i]->setText(scritte.testi.value(i));
    }
    // This stays outside the test on the labels and runs at each call, once the writing object
    // exists.
    if (scrittura_)
        scrittura_->ControlliCapitolo();
    // Chapters count from 1 and list rows from 0, so chapter 3 is row 2. Only the current bill's
    // window may move the list, which all the windows share.
    if (frmMDI* m = FinestraPrincipale(); m && SlotCorrente == slot_)
        if (QTableWidget* lista = m->ListaCapitoli(); lista && dati_.CapitoloAttivo - 1 < lista->rowCount()) {
            // The chapter's cell current and alone selected already: nothing to select again.
            const QModelIndex cella = lista->model()->index(dati_.CapitoloAttivo - 1, 0);
            const QItemSelection scelte = lista->selectionModel()->selection();
            const bool giaScelta = lista->currentIndex() == cella && scelte.size() == 1
                && scelte.first().topLeft() == cella && scelte.first().bottomRight() == cella;
            if (!giaScelta)
                CorrenteListaCapitoliDalFoglio(*lista, dati_.CapitoloAttivo - 1);
        }
}

// The mode word is put back before the closed check, so even a tick in a closed window clears it.
void FrmDati::Timer1_Timer()
{
    if (ModoScambio == ModoMessaggio)
        ModoScambio = Modo::Computo;
    if (chiuso_)
        return;
    // The caret changes state at each 500 ms tick, one full blink a second, and only in the active
    // window or when there is no area.
    if (!mdiArea() || mdiArea()->activeSubWindow() == this) {
        faseCaret_ = !faseCaret_;
        foglio_->ImpostaCaret(true, faseCaret_);
    }
    if (slot_ != 1 || SlotCorrente != slot_ || ComputoInSolaLettura() || ModoScambio == ModoTastoInvio)
        return;
    // Without the flag the same notice would come back at every tick.
    if (!fileScomparsoDetto_ && !EsistePercorso(PercorsoComputo()))
        FileScomparso();
}

// The flag is raised before any dialog opens: the timer goes on ticking behind a dialog and would
// otherwise start the same question again.
void FrmDati::FileScomparso()
{
    // The bill stays open with everything typed: the user can write it again where it was.
    fileScomparsoDetto_ = true;
    const QString percorso = PercorsoComputo();
    const bool cartella = QFileInfo(CartellaDelPercorso(percorso)).isDir();
    QString testo = QStringLiteral("Errore dovuto a manomissioni esterne. E' probabile che l'utente, nel corso della "
                                   "elaborazione dei dati, abbia cancellato o cambiato di nome l'archivio o parte "
                                   "dell'archivio su cui si sta lavorando.");
    // With the folder gone there is nowhere to save, so the user is only told. The flag stays
    // raised and the notice is not repeated.
    if (!cartella) {
        Avvisa(this,
               testo
                   + QStringLiteral("\nLa cartella del computo non esiste più: i dati restano nel Foglio di "
                                    "Lavoro finché il computo resta aperto; si consiglia di ricreare la "
                                    "cartella e salvare."));
        return;
    }
    testo += QStringLiteral("\nI dati inseriti sono ancora nel Foglio di Lavoro.\nSalvare di nuovo il computo in  « ")
        + percorso + QStringLiteral(" » ?");
    if (!ChiedeConferma(this, testo))
        return;
    QString errore;
    // Only a successful save arms the check again. A failure without a text is passed over in
    // silence.
    if (SalvaComputo(&errore))
        fileScomparsoDetto_ = false;
    else if (!errore.isEmpty())
        SegnalaErrore(this, errore);
}

void FrmDati::RamoRecupero()
{
    if (chiuso_)
        return;
    QStringList nota;
    LeggeRigheFile(PercorsoNotaRecupero(), nota);
    // The real path is the third line of the note. A shorter or unreadable note gives an empty
    // string, which the test below refuses.
    const QString reale = NormalizzaPercorso(nota.value(2));
    // The note is a file like any other: its path must name a bill in an existing work folder.
    const QFileInfo info(reale);
    if (reale.isEmpty() || info.isRelative() || !ECartellaLavoro(info.absolutePath()) || TipoComputo(reale).isEmpty()
        || reale.contains(QStringLiteral("/../"))) {
        Avvisa(this,
               QStringLiteral("Il percorso del computo originario annotato nella copia di recupero non è "
                              "valido:\n« ")
                   + reale
                   + QStringLiteral(" »\nI dati recuperati restano nel Foglio di Lavoro: salvarli con "
                                    "\"Salva Con Nome\"."));
        return;
    }
    // The slot takes the real path before the save. If the save fails, the recovery copy is still
    // on disk, because it is deleted only further down.
    PercorsoCorrente = reale;
    ImpostaDidascaliaComputo(slot_, reale);
    QString errore;
    if (!SalvaComputo(&errore)) {
        if (!errore.isEmpty())
            SegnalaErrore(this, errore);
        return;
    }
    AggiungeRecente(reale);
    EliminaCopiaRecupero();
    if (frmMDI* m = FinestraPrincipale())
        m->mnuRecentFile_Click(-1);
}

// Answers whether the window may close. The globals point at this bill while the questions are
// asked, and each way out puts the earlier slot back through ripristina.
bool FrmDati::DomandaChiusura()
{
    const int slotPrima = SlotCorrente;
    SlotCorrente = slot_;
    PercorsoCorrente = DidascaliaComputo(slot_);
    auto ripristina = [&] {
        SlotCorrente = slotPrima;
        PercorsoCorrente = DidascaliaComputo(SlotCorrente);
    };
    if (slot_ != 1 || ComputoInSolaLettura()) {
        ripristina();
        return true;
    }
    // The row being typed is stored before Modificato is read, so that a last change still counts.
    Salvarigo(-1);
    // Read-only bills are looked at before the question, so that an answer is never wasted.
    if (ModoScambio != Modo::Fostrena) {
        for (int s = 2; s <= NumeroPosti(); ++s) {
            if (StatiComputo(s).Libero != -1 && FinestreComputo(s)) {
                Avvisa(this,
                       QStringLiteral("Prina di chiudere il computo attivo occorre scaricare tutti gli altri "
                                      "aperti in \"Solo Lettura\".\n\nSi fa presente che caricando un altro "
                                      "computo senza scaricare quelli in Solo Lettura il programma consente di "
                                      "sostituirlo a quello ora attivo."));
                ripristina();
                FuocoAlFoglio();
                return false;
            }
        }
    }
    if (StatiComputo(slot_).Modificato) {
        const auto risposta = ChiedeSiNoAnnulla(this,
                                                QStringLiteral("Il Computo  « ") + PercorsoCorrente
                                                    + QStringLiteral(" »  è stato modificato.\r\n"
                                                                     "Salvare le modifiche apportate ?"));
        if (risposta == QMessageBox::Cancel) {
            // Under Fostrena another bill is about to take this one's place; changing the word to
            // Annulla tells the caller that the replacement is called off.
            if (ModoScambio == Modo::Fostrena)
                ModoScambio = Modo::Annulla;
            ripristina();
            FuocoAlFoglio();
            return false;
        }
        if (risposta == QMessageBox::Yes) {
            QString errore;
            if (!SalvaComputo(&errore)) {
                // Not saved: the window stays open with its edits and the recovery copy stays.
                if (!errore.isEmpty())
                    SegnalaErrore(this, errore);
                if (ModoScambio == Modo::Fostrena)
                    ModoScambio = Modo::Annulla;
                ripristina();
                FuocoAlFoglio();
                return false;
            }
        }
    }
    // Reached when nothing was changed, when the save succeeded or when the user chose not to
    // save; in these cases the recovery copy has served its purpose.
    EliminaCopiaRecupero();
    ripristina();
    return true;
}

// Frees the slot and chooses what becomes current. The closed flag goes up first, so that an
// activation, deactivation or tick arriving meanwhile returns without touching the slot.
void FrmDati::Scarica()
{
    chiuso_ = true;
    timer1_->stop();
    // The deleted blocks live as long as the editable bill's window.
    if (slot_ == 1)
        DepositoBlocchi().Svuota();
    const bool sostituzione = ModoScambio == Modo::Fostrena;
    LiberaPosto(slot_);
    // The entry is cleared only while it still names this window, so a window already registered
    // in the same slot keeps its place.
    if (FinestreComputo(slot_).data() == this)
        FinestreComputo(slot_) = nullptr;
    if (ComputiAperti() == 0) {
        StatoSenzaComputi();
    } else {
        TabellaVociSlot(slot_).Svuota();
        // During a replacement the current slot is left as it is, for the bill that comes in.
        if (!sostituzione && SlotCorrente == slot_) {
            SlotCorrente = PostoInUso(1);
            PercorsoCorrente = DidascaliaComputo(SlotCorrente);
        }
    }
    DisponeIcone();
}

// A window already unloaded goes straight to the base class, so the question is not asked twice
// nor the slot freed twice.
void FrmDati::closeEvent(QCloseEvent* evento)
{
    if (chiuso_) {
        QMdiSubWindow::closeEvent(evento);
        return;
    }
    if (!DomandaChiusura()) {
        evento->ignore();
        return;
    }
    Scarica();
    QMdiSubWindow::closeEvent(evento);
}
