// The worksheet window's block commands: copy, cut, delete and paste of the selected rows,
// select all, the block keys of the sheet and the recovery of deleted blocks. The rows and
// items change in BloccoRighi; here the questions, the buffer's file and the repainting.

#include "worksheet/finestre/FrmDati.h"

#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "worksheet/operazioni/BloccoRighi.h"
#include "worksheet/file/BufferBlocco.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/ScritturaFoglio.h"
#include "worksheet/operazioni/TestoRighe.h"
#include "worksheet/finestre/frmRecupero.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// The sheet's own movement keys (arrows, pages, Home and End, alone or with Ctrl): no command of
// the program is bound to them, and a key the sheet does not claim first is offered to every
// widget up to the main window and then looked for in its shortcut map, at every press.
bool TastoMovimentoBlocco(const QKeyEvent& evento)
{
    // Keeping only these three flags drops the others, so an arrow on the numeric keypad, which
    // also carries the keypad flag, counts as a plain arrow.
    const Qt::KeyboardModifiers m = evento.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (m != Qt::NoModifier && m != Qt::ControlModifier)
        return false;
    switch (evento.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
    }
}

// The block keys reach the window before the typing on the sheet sees them; the movement keys
// are claimed by the sheet before any shortcut.
class FiltroTastiBlocco : public QObject {
public:
    // The parent owns the filter and is also the window behind finestra_, so the reference stays
    // valid as long as the filter lives.
    FiltroTastiBlocco(FrmDati& finestra, QObject* genitore)
        : QObject(genitore)
        , finestra_(finestra)
    {
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // Returning true ends the event here and the sheet does not see the key. When TastiBlocco
        // declines it, the same press goes on to the sheet's own typing.
        if (evento->type() == QEvent::KeyPress && finestra_.TastiBlocco(static_cast<QKeyEvent*>(evento)))
            return true;
        // An accepted ShortcutOverride makes Qt deliver the key as an ordinary KeyPress. That
        // press passes through this filter again, and TastiBlocco declines it because none of its
        // branches names a movement key.
        if (evento->type() == QEvent::ShortcutOverride && TastoMovimentoBlocco(*static_cast<QKeyEvent*>(evento))) {
            evento->accept();
            return true;
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    FrmDati& finestra_;
};

} // namespace

// The sheet must exist before this call. The window is the filter's parent, so Qt deletes the
// filter together with it.
void FrmDati::CreaBlocchi()
{
    foglio_->installEventFilter(new FiltroTastiBlocco(*this, this));
}

// Returns true only for a key it has used up; false hands the press back to the sheet untouched.
bool FrmDati::TastiBlocco(QKeyEvent* evento)
{
    if (!caricato_ || !motore_)
        return false;
    const Qt::KeyboardModifiers m = evento->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int tasto = evento->key();
    const bool ctrl = m == Qt::ControlModifier;
    const bool blocco = vista_.BloccoSelezionato();
    bool rigoSpeciale = false;
    // The active row is checked against the grid's size before it is read, since the view and the
    // grid are kept apart.
    if (const GrigliaCapitolo* g = GrigliaDelCapitolo(dati_, dati_.CapitoloAttivo); g && vista_.RgAttivo < g->size()) {
        const RigoFoglio& rigo = g->at(vista_.RgAttivo);
        rigoSpeciale = rigo.Tipo() != TipoRigo::MisuraOCommento || PosizioneMarcatore(rigo.Cella(0)) > 0;
    }
    // Without a block, Delete takes the whole row only where the row is not a measurement or
    // comment, or where its first cell has a marker past position 0. On other rows the key stays
    // with the sheet's typing.
    if (m == Qt::NoModifier && tasto == Qt::Key_Delete && (blocco || rigoSpeciale)) {
        // While a cell is being edited, Delete belongs to the text in the editor.
        if (scrittura_->EditorAperto())
            return false;
        // The empty mode is a cut: a special row goes into the buffer without the deletion
        // question, while a selected block is deleted with the question and leaves the buffer
        // alone.
        BloccoRighi(blocco ? QStringLiteral("canc") : QString());
    } else if (ctrl && tasto == Qt::Key_V) {
        IncollaBlocco();
    } else if (ctrl && tasto == Qt::Key_Y) {
        // Ctrl+Y needs no selection, because EseguiBloccoRighi turns the active row into a block
        // of one row.
        BloccoRighi(QString());
    } else if (ctrl && tasto == Qt::Key_X && blocco) {
        BloccoRighi(QString());
    } else if (ctrl && (tasto == Qt::Key_C || tasto == Qt::Key_Insert) && blocco) {
        BloccoRighi(QStringLiteral("C"));
    } else {
        return false;
    }
    // The key counts as used even when the command was refused or cancelled, so it does not end up
    // as typing on the sheet.
    evento->accept();
    FuocoAlFoglio();
    return true;
}

// Only the bill in slot 1 can be changed, and only when it is not read-only; bills in the other
// slots can still be copied from.
bool FrmDati::ComputoScrivibile() const
{
    return slot_ == 1 && !ComputoInSolaLettura();
}

void FrmDati::BloccoRighi(const QString& modo)
{
    EseguiBloccoRighi(modo);
}

// Mode "C" copies, "canc" deletes and anything else cuts. The result is true only when the command
// was carried out, and IncollaBuffer relies on it before pasting over a selection.
bool FrmDati::EseguiBloccoRighi(const QString& modo)
{
    if (!caricato_ || !motore_)
        return false;
    const bool copia = modo == QLatin1String("C");
    const bool elimina = modo == QLatin1String("canc");
    const bool corpi = CapitoloCorpiContabili();
    const int k = dati_.CapitoloAttivo;
    GrigliaCapitolo* g = GrigliaDelCapitolo(dati_, k);
    if (!g)
        return false;
    if (!copia && !ComputoScrivibile()) {
        Avvisa(this, MessaggiBlocchi::SolaLettura);
        return false;
    }
    if (copia && corpi) {
        Avvisa(this, MessaggiBlocchi::CopiaCorpi);
        return false;
    }
    // Text still in the editor must reach the row before the rows are read; if it cannot be
    // concluded, the command stops with nothing changed.
    if (scrittura_->EditorAperto() && !scrittura_->ConcludeModifica())
        return false;
    Salvarigo(-1);
    if (!vista_.BloccoSelezionato()) {
        // The last row of the sheet cannot be taken by itself: with UltimoRigo() at 12, a single
        // row can be cut or copied up to row 11.
        if (vista_.RgAttivo >= UltimoRigo())
            return false;
        vista_.InizioBlocco = vista_.FineBlocco = vista_.RgAttivo;
    }
    int inizio = vista_.InizioBlocco;
    int fine = vista_.FineBlocco;
    // The early exits from here on pass through this, so a cancelled command does not leave a
    // stale mode word behind or an old selection on the screen.
    const auto fineComando = [this] {
        ModoScambio = QString(Modo::Computo);
        foglio_->update();
    };
    if (!copia) {
        // The check runs on the block as the user selected it, before it is widened. Copying
        // removes nothing and skips it.
        const QString rifiuto = ControllaEliminazioneBlocco(*motore_, k, inizio, fine, corpi);
        if (!rifiuto.isEmpty()) {
            Avvisa(this, rifiuto);
            fineComando();
            return false;
        }
    }
    // The widened limits go into the view and are drawn first, so that the question below is asked
    // with the real extent in sight.
    if (::EstendeBlocco(*g, inizio, fine, corpi)) {
        vista_.InizioBlocco = inizio;
        vista_.FineBlocco = fine;
        ScriveFoglio(true);
        if (!corpi) {
            const QString verbo = copia ? QStringLiteral("Copiare")
                                        : (elimina ? QStringLiteral("Eliminare") : QStringLiteral("Tagliare"));
            // A mode word already set to Annulla counts as a refusal, and the question is then not
            // shown at all.
            const bool annulla = ModoScambio == Modo::Annulla
                || MostraMessaggio(this, QMessageBox::Question, MessaggiBlocchi::Esteso(verbo), QString(),
                                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
                    != QMessageBox::Ok;
            if (annulla) {
                // The widened block stays selected, the cursor on its last row.
                SelezionaRigo(vista_, fine, UltimoRigo());
                CaricaRigoCorrente();
                fineComando();
                return false;
            }
        }
    }
    const QString percorso = dati_.contesto.percorso;
    Messaggi messaggi;
    // The block goes both to the table in memory and to its file, from which IncollaBuffer can
    // read it after a restart. A file error is only reported: the copy in memory still counts as
    // done.
    if (copia) {
        ScriveBloccoAppunti(*motore_, k, inizio, fine, percorso, TabellaVociBlocco());
        ScriveFileBlocco(TabellaVociBlocco(), messaggi);
        MostraMessaggi(this, messaggi);
        vista_.InizioBlocco = vista_.FineBlocco = 0;
        fineComando();
        return true;
    }
    if (elimina && !ChiedeConferma(this, MessaggiBlocchi::SicuroElimina(inizio == fine))) {
        fineComando();
        return false;
    }
    // These chapters ask this question for a cut as well as for a deletion, so a deletion here is
    // confirmed twice.
    if (corpi) {
        if (!ChiedeConferma(this, MessaggiBlocchi::EliminaCorpi, QString(), false)) {
            fineComando();
            return false;
        }
    }
    if (PannelloTrovaAperto()) {
        fineComando();
        return false;
    }
    CursoreAttesa attesa;
    // The rows are stored for recovery while they still exist, so this must stay ahead of
    // EliminaBlocco.
    if (!corpi) {
        int articoli = 0;
        DepositoBlocchi().Aggiunge(MemorizzaBlocco(*motore_, k, inizio, fine, percorso, articoli));
    }
    // A deletion leaves the buffer as it was; only a cut replaces its contents.
    if (!elimina) {
        ScriveBloccoAppunti(*motore_, k, inizio, fine, percorso, TabellaVociBlocco());
        ScriveFileBlocco(TabellaVociBlocco(), messaggi);
    }
    const EsitoEliminaBlocco esito = EliminaBlocco(*motore_, k, inizio, fine);
    RigoFinaleVuoto(*g);
    attesa.Fine();
    vista_.InizioBlocco = vista_.FineBlocco = 0;
    SegnaRighiCambiati();
    // The cursor is held to the last row that remains: a returned row 15 with UltimoRigo() at 12
    // becomes 12.
    DopoInserimento(std::min(esito.cursore, UltimoRigo()));
    MostraMessaggi(this, messaggi);
    if (!esito.capitoliNonAggiornati.isEmpty())
        Avvisa(this, MessaggiMotore::NonAggiornate);
    ModoScambio = QString(Modo::Computo);
    return true;
}

void FrmDati::IncollaBlocco()
{
    IncollaBuffer();
}

// Serves both the paste command and the recovery of deleted rows; true means that the rows were
// really inserted.
bool FrmDati::IncollaBuffer()
{
    if (!caricato_ || !motore_ || !ComputoScrivibile() || PannelloTrovaAperto() || PannelloRiferimentiVisibile())
        return false;
    if (CapitoloCorpiContabili()) {
        Avvisa(this, MessaggiBlocchi::IncollaCorpiSal);
        return false;
    }
    TabellaVoci& buffer = TabellaVociBlocco();
    // A table of one row or none counts as empty. Only a damaged file stops here; after other
    // outcomes the second test decides from what the buffer now holds.
    if (buffer.Righe() <= 1) {
        // After a restart the last copied block comes back from its file.
        Messaggi messaggi;
        if (LeggeFileBlocco(buffer, messaggi) == LetturaBlocco::Danneggiato) {
            MostraMessaggi(this, messaggi);
            return false;
        }
    }
    if (buffer.Righe() <= 1) {
        Avvisa(this, MessaggiBlocchi::NullaDaIncollare);
        return false;
    }
    if (vista_.BloccoSelezionato()) {
        // "No" here, or to the deletion's own question, leaves the bill as it was.
        if (!ChiedeConferma(this, MessaggiBlocchi::Sostituisce))
            return false;
        // The mode has to be "canc": a cut would overwrite the very buffer that is about to be
        // pasted.
        if (!EseguiBloccoRighi(QStringLiteral("canc")))
            return false;
    }
    if (scrittura_->EditorAperto() && !scrittura_->ConcludeModifica())
        return false;
    Salvarigo(-1);
    CursoreAttesa attesa;
    // The active row is read only now, since deleting the selection may have moved it.
    const EsitoIncollaBlocco esito =
        ::IncollaBlocco(*motore_, dati_.CapitoloAttivo, vista_.RgAttivo, buffer, dati_.contesto.percorso);
    attesa.Fine();
    if (!esito.rifiuto.isEmpty()) {
        Avvisa(this, esito.rifiuto);
        return false;
    }
    SegnaRighiCambiati();
    DopoInserimento(esito.rigo);
    if (!esito.capitoliNonAggiornati.isEmpty())
        Avvisa(this, MessaggiMotore::NonAggiornate);
    return true;
}

// Row 0 and the last row stay outside the block: with UltimoRigo() at 12 it runs from 1 to 11, and
// with UltimoRigo() at 1 no block is made.
void FrmDati::SelezionaTutto()
{
    if (!caricato_)
        return;
    GrigliaCapitolo* g = GrigliaDelCapitolo(dati_, dati_.CapitoloAttivo);
    if (!g)
        return;
    Salvarigo(-1);
    RigoFinaleVuoto(*g);
    vista_.InizioBlocco = vista_.FineBlocco = 0;
    SelezionaRigo(vista_, UltimoRigo(), UltimoRigo());
    if (UltimoRigo() >= 2) {
        vista_.InizioBlocco = 1;
        vista_.FineBlocco = UltimoRigo() - 1;
    }
    CaricaRigoCorrente();
    AggiornaArticoloAttivo();
    ScriveRigoSotto();
    ScriveFoglio(true);
}

void FrmDati::RecuperaRighiEliminati()
{
    if (!caricato_ || !motore_)
        return;
    MostraRecupero(this, [this](const QStringList& righe) {
        // The user's copied block is set aside and given back whatever happens.
        TabellaVoci& buffer = TabellaVociBlocco();
        // This is a full copy, because the shared buffer itself is emptied and refilled for the
        // paste.
        TabellaVoci messoDaParte = buffer;
        // The columns are set before any row is added, so that the recovered rows fall into the
        // layout of the voices table.
        if (buffer.Colonne() != NumeroColonneVoci)
            buffer.ImpostaColonne(NumeroColonneVoci);
        buffer.Svuota();
        for (const QString& riga : righe)
            buffer.AggiungeRiga(riga);
        const bool incollato = IncollaBuffer();
        buffer = messoDaParte;
        FuocoAlFoglio();
        return incollato;
    });
}
