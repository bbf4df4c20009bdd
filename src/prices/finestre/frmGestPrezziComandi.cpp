// The commands of the work's prices window: confirmation, cancel, snapshot, the one rebate,
// removals, guide lines and help.

#include "prices/archivi/TestiGestPrezzi.h"
#include "prices/finestre/frmGestPrezzi.h"
#include "prices/finestre/frmLineeGuida.h"

#include "prices/ricerca/RicercaPrezzi.h"

#include "core/finestre/Interfaccia.h"
#include "core/StatoProgramma.h"
#include "core/finestre/frmInput01.h"
#include "core/finestre/frmSoloHelp.h"

#include <QListWidget>
#include <QTableWidget>

using namespace ColonnaPrezzi;

bool frmGestPrezzi::Cambiata() const
{
    // istantanea_ is also the copy AnnullaModifiche puts back, so what counts as changed here is
    // the difference from the state that command restores.
    return GrigliaCambiata(istantanea_, griglia_.righe);
}

// accept() alone does not tell that prices were taken: a read-only window, an unchanged grid and
// the answer No close the same way, and Yes is the one path here that fills corretti_ and sets
// confermata_.
void frmGestPrezzi::Ok()
{
    if (contesto_.solaLettura) {
        accept();
        return;
    }
    // The check comes before the comparison, so a message about the new prices keeps the window
    // open before any question about leaving is put.
    const QString doppio = ControllaNuoviPrezzi(griglia_);
    if (!doppio.isEmpty()) {
        Avvisa(this, doppio);
        Seleziona(0, Np);
        return;
    }
    if (!Cambiata()) {
        accept();
        return;
    }
    const QMessageBox::StandardButton r = ChiedeSiNoAnnulla(this, TestiGestPrezzi::Uscire);
    if (r == QMessageBox::Cancel)
        return;
    if (r == QMessageBox::Yes) {
        corretti_ = ListaCorrettiDaGriglia(griglia_, regole_);
        confermata_ = true;
    }
    accept();
}

void frmGestPrezzi::Annulla()
{
    if (Cambiata() && !ChiedeConferma(this, TestiGestPrezzi::Perdere))
        return;
    // The base class is called by name: this class's reject() leads back to Annulla, and a plain
    // reject() would recurse.
    QDialog::reject();
}

void frmGestPrezzi::reject()
{
    Annulla();
}

void frmGestPrezzi::AnnullaModifiche()
{
    if (!ChiedeConferma(this, TestiGestPrezzi::Ripristina))
        return;
    griglia_.righe = istantanea_;
    RiempieGriglia();
    ultimoArticolo_.clear();
    Seleziona(0, Codice);
}

void frmGestPrezzi::RibassoUnico()
{
    if (!regole_.opzioni.offertaPrezziUnitari || Bloccata())
        return;
    QString opzione = QStringLiteral("-000.006");
    DestinazioneInput nessuna;
    nessuna.tipo = DestinazioneInput::Tipo::Nessuna;
    if (!::AvviaInput(frmInput01::Numero, QString(), TestiGestPrezzi::RibassoDomanda, TestiGestPrezzi::RibassoTitolo,
                      nessuna, opzione))
        return;
    // The position is read before RiempieGriglia rewrites the grid, so that the user returns to
    // the same cell.
    const int r = grid_->currentRow(), c = grid_->currentColumn();
    grid_->setUpdatesEnabled(false);
    // The rebate travels as text with six decimals and a point: 12.5 is passed as "12.500000".
    RibassoUniforme(griglia_, QString::number(Input01().Valore(), 'f', 6), regole_);
    RiempieGriglia();
    grid_->setUpdatesEnabled(true);
    Seleziona(r, c);
}

void frmGestPrezzi::RimuoveArticolo()
{
    const int r = grid_->currentRow();
    if (r < 0 || r >= griglia_.righe.size() || list1_->count() > 0)
        return;
    // riga refers to an element inside griglia_.righe and must not be used after removeAt.
    const RigaPrezziLavoro& riga = griglia_.righe.at(r);
    if (riga.celle.value(Tariffa) == Archivi::PrezziInterni) {
        Avvisa(this, TestiGestPrezzi::InternoNonEliminabile);
        return;
    }
    if (!ChiedeConferma(this, TestiGestPrezzi::RimuoviArticolo(riga.celle.value(Codice))))
        return;
    griglia_.righe.removeAt(r);
    RiempieGriglia();
    ultimoArticolo_.clear();
    Seleziona(r, Codice);
}

void frmGestPrezzi::RimuoveNonUtilizzati()
{
    bool rimossi = false, interni = false, chiesto = false;
    // Walked from the bottom so that a removal does not shift the rows still to be visited; the
    // walk ends at the first row marked delComputo, and the rows above it are not examined.
    for (int r = int(griglia_.righe.size()) - 1; r >= 0 && !griglia_.righe.at(r).delComputo; --r) {
        const RigaPrezziLavoro& riga = griglia_.righe.at(r);
        if (riga.celle.value(Tariffa) == Archivi::PrezziInterni) {
            interni = true;
            continue;
        }
        if (!ComputiCheUsano(r).isEmpty())
            continue;
        // Asked once, at the first row found unused; a refusal can leave at once because nothing
        // has been removed yet.
        if (!chiesto) {
            if (!ChiedeConferma(this, TestiGestPrezzi::RimuoviTutti))
                return;
            chiesto = true;
        }
        griglia_.righe.removeAt(r);
        rimossi = true;
    }
    RiempieGriglia();
    ultimoArticolo_.clear();
    Seleziona(int(griglia_.righe.size()) - 1, Codice);
    if (!griglia_.righe.isEmpty())
        grid_->scrollToItem(grid_->item(int(griglia_.righe.size()) - 1, Codice), QAbstractItemView::PositionAtTop);
    QString messaggio = rimossi ? TestiGestPrezzi::Rimossi : TestiGestPrezzi::NessunoRimosso;
    if (interni)
        messaggio += TestiGestPrezzi::InterniRilevati(rimossi);
    Avvisa(this, messaggio);
}

void frmGestPrezzi::LineeGuida()
{
    const int r = grid_->currentRow();
    if (!Modificabile(r, Sicurezza))
        return;
    // ModoScambio is shared program state: it is set for the picker and put back whether or not a
    // row was chosen.
    const QString modo = ModoScambio;
    ModoScambio = QString(Modo::GestPrezzi);
    QString sicurezza;
    const bool scelta = ::ScegliLineeGuida(this, sicurezza);
    ModoScambio = modo;
    if (scelta)
        DigitaCella(r, Sicurezza, sicurezza);
    grid_->setCurrentCell(r, Sicurezza);
    grid_->setFocus();
}

void frmGestPrezzi::Aiuto()
{
    ImpostaHelp(TestiGestPrezzi::Aiuto(), 2, 0, 0, QString(), true, 0, this);
}
