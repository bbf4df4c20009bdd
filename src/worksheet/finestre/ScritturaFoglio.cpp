/*
 * Turns keys and mouse events on the sheet into edits of the current chapter's rows. An event
 * filter sends keys to TastoFoglio, which tries commands first and hands printable characters to
 * Digita; a click can open the number editor, and a double click acts by zone and row kind.
 * Typing, Enter and the paragraph dialog follow one path: Salvarigo, the change in the grid, then
 * DopoTesto, which brings article, cursor and caret back in line with the rows. While the number
 * editor is open, a mouse press on the sheet goes through only once the cell's value is accepted.
 */
#include "worksheet/finestre/ScritturaFoglio.h"

#include "core/Espressione.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmGuida.h"
#include "core/finestre/frmSoloHelp.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/operazioni/AiutoFoglio.h"
#include "worksheet/operazioni/ControlliPosizione.h"
#include "worksheet/operazioni/QuantitaVoce.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/file/SalvataggioComputo.h"
#include "worksheet/operazioni/TastiFoglio.h"
#include "worksheet/operazioni/TestoRighe.h"
#include "worksheet/operazioni/TrovaTesto.h"
#include "worksheet/finestre/frmParagrafo.h"
#include "worksheet/finestre/frmSimboli.h"

#include <QAbstractButton>
#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

ScritturaFoglio::ScritturaFoglio(FrmDati& finestra)
    : QObject(&finestra)
    , finestra_(finestra)
{
    setObjectName(QStringLiteral("ScritturaFoglio"));
    FoglioDisegnato* foglio = finestra_.Foglio();
    // A child of the sheet, so its geometry is in the sheet's own pixels and Qt deletes it with
    // the sheet.
    picNum_ = new QFrame(foglio);
    picNum_->setObjectName(QStringLiteral("PicNumCella"));
    picNum_->setFrameShape(QFrame::Box);
    picNum_->setAutoFillBackground(true);
    picNum_->hide();
    txtNumero_ = new CasellaNumeroFoglio(*this, picNum_);
    txtNumero_->setFont(FontMappato(QStringLiteral("Arial"), 8, true));
    txtNumero_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The signal also comes from setText, not only from typing. ApreEditoreCella sets colonna_
    // before it fills the box, so the new text is already judged by the rules of its own column;
    // with the editor closed the change is ignored.
    connect(txtNumero_, &QLineEdit::textChanged, this, [this] {
        if (!EditorAperto())
            return;
        MostraSemisomma();
        // Without the divider the factor cells take any length.
        if (colonna_ > ColonnaParti && !txtNumero_->text().contains(DivisoreSemisomma))
            txtNumero_->setMaxLength(32767);
    });
    // Set before the filters are installed: eventFilter tells its two objects apart by these
    // addresses alone, without going through finestra_.
    foglioOggetto_ = foglio;
    finestraOggetto_ = &finestra_;
    foglio->installEventFilter(this);
    finestra_.installEventFilter(this);
}

// Both conditions must hold. Methods that change rows ask here first; some then do nothing, while
// Invio and AvanzaRigo still move the cursor down.
bool ScritturaFoglio::Modificabile() const
{
    return finestra_.Slot() == 1 && !ComputoInSolaLettura();
}

// Cell 0 is the row in the form that RigoFoglio::DaCelle takes apart; TastoFoglio and
// PosizionaEditore rebuild a row from it.
QString ScritturaFoglio::TestoRigoCorrente() const
{
    const DatiFoglio& d = const_cast<FrmDati&>(finestra_).Dati();
    return d.Cella(d.CapitoloAttivo, d.RgAttivo, 0);
}

void ScritturaFoglio::Modificato()
{
    // The two flags go up together, with -1 for true.
    StatiComputo(finestra_.Slot()).Modificato = -1;
    StatiComputo(finestra_.Slot()).DaSalvareAuto = -1;
}

bool ScritturaFoglio::EditorAperto() const
{
    // colonna_ alone records whether the editor is open, not the visibility of the panel:
    // ApreEditoreCella sets it before showing picNum_, and ChiudePannelloNumero puts it back to -1
    // before hiding it.
    return colonna_ >= 0;
}

// The box is only read here: text, caret and column are copied into a plain state for
// FiltraTastoEditore, and keyPressEvent does the inserting.
QChar ScritturaFoglio::FiltraTasto(QChar tasto) const
{
    DatiFoglio& d = finestra_.Dati();
    StatoEditoreNumero e;
    e.testo = txtNumero_->text();
    e.cursore = txtNumero_->cursorPosition();
    e.colonna = colonna_;
    e.capitoloCorpi = finestra_.Motore().RegoleCapitolo(d.CapitoloAttivo).capitoloCorpi;
    e.larghezzaQuantita = finestra_.Motore().ctx.quantita.larghezza;
    return FiltraTastoEditore(e, tasto);
}

// ---- Text at the caret.

int ScritturaFoglio::CaretCorrente() const
{
    // ColonnaCursore is in sheet units and the text starts at InizioTesto, so a cursor at or left
    // of it counts as caret 0. MostraCaret makes the opposite conversion.
    const double x = finestra_.Foglio()->ColonnaCursore;
    return x <= InizioTesto ? 0 : CaretDaUnita(TestoRigoCorrente(), x - InizioTesto);
}

void ScritturaFoglio::MostraCaret(int caret)
{
    FoglioDisegnato* foglio = finestra_.Foglio();
    foglio->ColonnaCursore = InizioTesto + UnitaDaCaret(TestoRigoCorrente(), caret);
    foglio->ImpostaCaret(true, false);
    foglio->update();
}

// primo is the first row the edit may have touched, righePrima the row count before it. The
// article is looked up at primo - 1, the row just above; Digita and Invio pass at least 1, so that
// index does not fall below 0.
void ScritturaFoglio::DopoTesto(int primo, int righePrima, int rigo, int caret)
{
    DatiFoglio& d = finestra_.Dati();
    GrigliaCapitolo* g = GrigliaDelCapitolo(d, d.CapitoloAttivo);
    const int slot = finestra_.Slot();
    // Rows gained or lost: 40 before and 42 now give 2. With 0 no row has moved, so the article
    // indexes still hold and the block is skipped.
    int n = static_cast<int>(g->size()) - righePrima;
    if (n != 0) {
        // The articles after the change find their code rows again.
        d.ArticoloAttivo = finestra_.Motore().ArticoloDelRigo(d.CapitoloAttivo, primo - 1);
        // The old count has to be in place before AggiungeRighi runs, since the grid itself
        // already has the new one.
        d.RigheRicordate = righePrima;
        int cambio = 1;
        AggiungeRighi(d, slot, cambio);
    }
    RigoFinaleVuoto(*g);
    Modificato();
    // The rows are written already: the row as loaded follows the store, so that moving the
    // cursor writes nothing back.
    d.RigoInModifica = d.Cella(d.CapitoloAttivo, d.RgAttivo, 0);
    finestra_.SelezionaRigoFoglio(rigo);
    // Comes after the selection because MostraCaret measures the text of the active row.
    MostraCaret(caret);
}

void ScritturaFoglio::Digita(const QString& tasto)
{
    if (!Modificabile())
        return;
    DatiFoglio& d = finestra_.Dati();
    GrigliaCapitolo* g = GrigliaDelCapitolo(d, d.CapitoloAttivo);
    const int r = d.RgAttivo;
    if (!g || r < 1 || r >= g->size() || !RigoDiTesto(g->at(r)))
        return;
    // The pending row is written first, so that prima and righe describe the stored rows and the
    // comparison below sees only what this key did.
    finestra_.Salvarigo(-1);
    const RigoFoglio prima = g->at(r);
    const int righe = static_cast<int>(g->size());
    int inizio = 0, fine = 0;
    // Taken before the key goes in: DopoTesto needs the paragraph's first row as it stood, and
    // typing may wrap the text over other rows.
    DelimitaParagrafo(*g, r, inizio, fine);
    const CaretTesto dopo = DigitaTestoRigo(*g, r, CaretCorrente(), tasto);
    // Same row count and same row: the key altered nothing here, so the caret is shown and the
    // worksheet is not marked as modified.
    if (g->size() == righe && g->at(r) == prima) {
        MostraCaret(dopo.caret);
        return;
    }
    DopoTesto(std::max(1, inizio), righe, dopo.rigo, dopo.caret);
}

void ScritturaFoglio::Invio()
{
    DatiFoglio& d = finestra_.Dati();
    GrigliaCapitolo* g = GrigliaDelCapitolo(d, d.CapitoloAttivo);
    const int r = d.RgAttivo;
    if (!g || r < 1 || r >= g->size())
        return;
    if (!Modificabile()) {
        finestra_.TastoCursore(Qt::Key_Down, Qt::NoModifier);
        return;
    }
    finestra_.Salvarigo(-1);
    const int righe = static_cast<int>(g->size());
    // A row that holds no text is treated as a paragraph of its own, with the caret at 0.
    int inizio = r, fine = r;
    if (RigoDiTesto(g->at(r)))
        DelimitaParagrafo(*g, r, inizio, fine);
    bool soloGiu = false;
    const CaretTesto dopo = TastoInvio(*g, r, RigoDiTesto(g->at(r)) ? CaretCorrente() : 0, &soloGiu);
    // TastoInvio can answer that Enter is a plain step down here. DopoTesto is then skipped, so
    // the worksheet is not marked as modified.
    if (soloGiu) {
        finestra_.TastoCursore(Qt::Key_Down, Qt::NoModifier);
        return;
    }
    DopoTesto(std::max(1, inizio), righe, dopo.rigo, dopo.caret);
}

void ScritturaFoglio::ApreParagrafo()
{
    DatiFoglio& d = finestra_.Dati();
    GrigliaCapitolo* g = GrigliaDelCapitolo(d, d.CapitoloAttivo);
    const int r = d.RgAttivo;
    // The chapter's last row is left out here, though Digita and Invio accept it.
    if (!Modificabile() || !g || r < 1 || r >= g->size() - 1 || !RigoDiTesto(g->at(r)))
        return;
    finestra_.Salvarigo(-1);
    int inizio = 0, fine = 0, posizione = 0;
    // The rows of the paragraph come back as one string, with the caret's place in it; inizio and
    // fine are the rows that the new text will replace.
    const QString testo = TestoParagrafo(*g, r, CaretCorrente(), inizio, fine, posizione);
    frmParagrafo dialogo(&finestra_);
    dialogo.Imposta(testo, posizione);
    EseguiDialogo(dialogo);
    if (dialogo.Annullato())
        return;
    // The dialog's line breaks become the forced line ends of the wrapping; the caret follows.
    const QString scritto = dialogo.Testo();
    // Each "\n" before the caret is about to become "\r\n", so the caret moves on by one for each.
    // In "ab\ncd" with the caret at 4, after the c, one break precedes it and the caret becomes 5,
    // still after the c in "ab\r\ncd".
    int caret = dialogo.Caret() + static_cast<int>(scritto.left(dialogo.Caret()).count(QLatin1Char('\n')));
    QString nuovo = scritto;
    nuovo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Empty lines at the start are dropped, two characters each, and the caret goes back with
    // them: "\r\nab" with the caret at 3 becomes "ab" with the caret at 1.
    while (nuovo.startsWith(QStringLiteral("\r\n"))) {
        nuovo.remove(0, 2);
        caret = std::max(0, caret - 2);
    }
    caret = std::min(caret, static_cast<int>(nuovo.size()));
    const int righe = static_cast<int>(g->size());
    const CaretTesto dopo = RidistribuisceParagrafo(*g, inizio, fine, nuovo, caret);
    DopoTesto(inizio, righe, dopo.rigo, dopo.caret);
}

// ---- Keys and mouse on the sheet.

bool ScritturaFoglio::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The window's members are not touched here before knowing the event is one of ours: the
    // filter also sees the events of the window's destruction.
    if (oggetto == finestraOggetto_) {
        // A window closing with a row in the editor concludes it with what was written.
        if (evento->type() == QEvent::Close && EditorAperto() && !ConcludeModifica())
            ConcludeRigo();
        // The window's events are only watched: the close goes on, even when the value in the cell
        // was refused.
        return false;
    }
    if (oggetto != foglioOggetto_)
        return QObject::eventFilter(oggetto, evento);
    switch (evento->type()) {
    case QEvent::ShortcutOverride: {
        // Alt with A, P or R belongs to the sheet (TastiPulsanti), before any mnemonic.
        auto* tasto = static_cast<QKeyEvent*>(evento);
        const Qt::KeyboardModifiers m = tasto->modifiers()
            & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (m == Qt::AltModifier && PulsanteDaTasto(tasto->key()) > 0) {
            // Accepting the override makes Qt deliver the key as an ordinary press, and
            // TastoFoglio then clicks the button.
            evento->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: return TastoFoglio(static_cast<QKeyEvent*>(evento));
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        // Leaving the cell by the mouse concludes the row first; a refused value keeps the editor.
        if (EditorAperto() && !ConcludeModifica())
            return true;
        return false;
    // Waits for the release because the press is let through to the sheet first, and ApreDopoClic
    // reads the cursor column that stands after it.
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton)
            ApreDopoClic();
        return false;
    case QEvent::MouseButtonDblClick: DoppioClic(static_cast<QMouseEvent*>(evento)); return true;
    default: return false;
    }
}

bool ScritturaFoglio::TastoFoglio(QKeyEvent* evento)
{
    // Other modifiers are masked off, the keypad's among them, so that Enter on the keypad
    // compares as a key without modifiers.
    const Qt::KeyboardModifiers m = evento->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int tasto = evento->key();
    if (m & Qt::AltModifier) {
        // Alt with A, P or R presses the main window's buttons.
        if (const int indice = PulsanteDaTasto(tasto); indice > 0) {
            frmMDI* principale = FinestraPrincipale();
            if (QAbstractButton* pulsante = principale ? principale->Pulsante(indice) : nullptr)
                pulsante->click();
            return true;
        }
    }
    // Runs ahead of the commands, so that any row RigoFinaleVuoto adds at the end is already there
    // when Enter, Tab or a character acts.
    UltimoRigoTasto(tasto);
    if (m == Qt::ControlModifier && tasto == Qt::Key_F) {
        ApreTrova(false);
        return true;
    }
    if (tasto == Qt::Key_F3 && m == Qt::NoModifier) {
        if (PannelloTrovaAperto())
            Cerca();
        return true;
    }
    if (m == Qt::NoModifier && TastoFunzione(tasto))
        return true;
    // Ctrl+J does the same as Enter. Other combinations with Ctrl or Alt go back unhandled, so the
    // sheet and the window can still use them.
    const bool ctrlJ = m == Qt::ControlModifier && tasto == Qt::Key_J;
    if ((m & (Qt::ControlModifier | Qt::AltModifier)) && !ctrlJ)
        return false;
    switch (tasto) {
    case Qt::Key_Tab: AvanzaRigo(); return true;
    // Swallowed, so that Shift+Tab does not take the focus away from the sheet.
    case Qt::Key_Backtab: return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_J:
        if (tasto == Qt::Key_J && !ctrlJ)
            break;
        Invio();
        return true;
    case Qt::Key_Backspace: Digita(TastoIndietroTesto); return true;
    case Qt::Key_Delete: Digita(TastoCancTesto); return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const QString testo = TestoRigoCorrente();
        if (!RigoDiTesto(RigoFoglio::DaCelle(testo)))
            return true;
        // The caret stops at both ends of the row's text and does not pass to the next row.
        const int caret =
            std::clamp(CaretCorrente() + (tasto == Qt::Key_Left ? -1 : 1), 0, static_cast<int>(testo.size()));
        MostraCaret(caret);
        return true;
    }
    case Qt::Key_Escape:
        // Esc brings the side panel back and closes the find panel and the references panel.
        finestra_.PannelloNormale();
        if (PannelloTrovaAperto())
            ChiudeTrova();
        if (finestra_.PannelloRiferimentiVisibile())
            finestra_.NascondePannelloRiferimenti();
        return true;
    default: break;
    }
    const QString t = evento->text();
    if (t.size() == 1 && t.at(0).isPrint()) {
        Digita(t);
        return true;
    }
    return false;
}

void ScritturaFoglio::UltimoRigoTasto(int tasto)
{
    DatiFoglio& d = finestra_.Dati();
    GrigliaCapitolo* g = GrigliaDelCapitolo(d, d.CapitoloAttivo);
    if (!Modificabile() || !g || finestra_.Vista().RgAttivo != g->size() - 1)
        return;
    // Read before RigoFinaleVuoto changes the grid: it tells whether the last row was already
    // empty, in which case the caret goes to its start after the redraw.
    const bool chiuso = g->size() > 1 && g->last().EVuoto();
    if (!RigoFinaleVuoto(*g, tasto))
        return;
    finestra_.ScriveFoglio(true);
    if (chiuso)
        MostraCaret(0);
}

bool ScritturaFoglio::ApreDopoClic()
{
    if (EditorAperto() || !Modificabile())
        return false;
    FoglioDisegnato* foglio = finestra_.Foglio();
    const auto& c = foglio->Colonne();
    const double x = foglio->ColonnaCursore;
    int colonna = -1;
    // The numbers are compared exactly: a cell opens only when the cursor column holds one of
    // these three values, and a cursor in the text leaves colonna at -1. The equal parts cell is
    // not opened by a click.
    if (x == c[2])
        colonna = ColonnaLunghezza;
    else if (x == c[3])
        colonna = ColonnaLarghezza;
    else if (x == c[4])
        colonna = ColonnaAltezza;
    if (colonna < 0 || finestra_.Dati().ArticoloAttivo == 0)
        return false;
    return ApreEditoreCella(colonna);
}

void ScritturaFoglio::DoppioClic(QMouseEvent* evento)
{
    finestra_.Salvarigo(-1);
    if (EditorAperto())
        return;
    FoglioDisegnato* foglio = finestra_.Foglio();
    const double x = foglio->UnitaDelPunto(evento->position().x());
    const auto& c = foglio->Colonne();
    frmMDI* m = FinestraPrincipale();
    if (x > 0 && x < foglio->Margine()) {
        if (QAction* note = m ? m->AzioneComando(QStringLiteral("mnuNote")) : nullptr)
            note->trigger();
        return;
    }
    DatiFoglio& d = finestra_.Dati();
    const GrigliaCapitolo* g = GrigliaDelCapitolo(d, d.CapitoloAttivo);
    const int r = d.RgAttivo;
    if (!g || r < 1 || r >= g->size())
        return;
    const RigoFoglio& rigo = g->at(r);
    const TipoRigo tipo = rigo.Tipo();
    // On a code row the double click counts over the whole width, on other kinds only to the left
    // of c[1].
    if (tipo == TipoRigo::ArticoloRiferimento || (tipo != TipoRigo::Codice && x >= c[1]))
        return;
    if (tipo == TipoRigo::Riferimento) {
        finestra_.QuantitaVoceSostituisce();
        return;
    }
    if (tipo == TipoRigo::PrezzoCorpo) {
        AiutoPrezzoCorpo();
        return;
    }
    if (tipo == TipoRigo::Codice) {
        const TabellaVoci& voci = finestra_.Motore().voci;
        const int voce = d.ArticoloAttivo;
        // An article with a tariff code goes to the main window's button 1, one without to its own
        // editing. With a code but no button, nothing happens.
        const bool conPrezzario = voce >= 1 && voce < voci.Righe() && !voci.Cella(voce, ColTariffa).isEmpty();
        QAbstractButton* pulsante = m ? m->Pulsante(1) : nullptr;
        if (conPrezzario && pulsante)
            pulsante->click();
        else if (!conPrezzario && voce >= 1)
            finestra_.EditaArticoloSenzaCodice();
        return;
    }
    if (tipo == TipoRigo::Medie) {
        finestra_.MedieEstese();
        return;
    }
    ApreParagrafo();
}

bool ScritturaFoglio::TastoFunzione(int tasto)
{
    const DatiFoglio& d = finestra_.Dati();
    const GrigliaCapitolo* g = GrigliaDelCapitolo(d, d.CapitoloAttivo);
    const int r = d.RgAttivo;
    // With no valid current row the kind falls back to an ordinary row, so F1 opens the general
    // guide and F12 shows nothing.
    const TipoRigo tipo = g && r >= 1 && r < g->size() ? g->at(r).Tipo() : TipoRigo::MisuraOCommento;
    switch (tasto) {
    case Qt::Key_F1:
        if (tipo == TipoRigo::Riferimento)
            Avvisa(&finestra_, MessaggiQuantitaVoce::OpzioniRigo);
        else
            MostraGuida(ArgomentoGuidaFoglio, &finestra_);
        finestra_.FuocoAlFoglio();
        return true;
    // The key counts as handled on rows of other kinds too, where it has no effect.
    case Qt::Key_F12:
        if (tipo == TipoRigo::PrezzoCorpo)
            AiutoPrezzoCorpo();
        return true;
    case Qt::Key_F4: finestra_.ApreRiepilogoCapitoli(); return true;
    default: return false;
    }
}

void ScritturaFoglio::AiutoPrezzoCorpo()
{
    ImpostaHelp(TestoAiutoPrezzoCorpo(), frmSoloHelp::OkStampa, 0, 0, QString(), true, 0, &finestra_);
    finestra_.FuocoAlFoglio();
}

void ScritturaFoglio::EditaCommento()
{
    StatoPosizione stato;
    stato.solaLettura = !Modificabile();
    stato.capitoloCorpiSal = finestra_.Motore().RegoleCapitolo(finestra_.Dati().CapitoloAttivo).capitoloCorpi;
    const EsitoPosizione esito = AttivaComandi(-1, finestra_.Dati(), finestra_.Motore().voci, stato);
    // A refusal without a message is silent: the command simply does not start.
    if (!esito.consentito) {
        if (!esito.messaggio.isEmpty())
            Avvisa(&finestra_, esito.messaggio);
        return;
    }
    // ApreParagrafo takes its caret from this column, so the dialog opens with the caret at the
    // start of the row's text.
    finestra_.Foglio()->ColonnaCursore = InizioTesto;
    ApreParagrafo();
}

void ScritturaFoglio::InserisceSimboli(int indice)
{
    StatoPosizione stato;
    stato.solaLettura = !Modificabile();
    stato.capitoloCorpiSal = finestra_.Motore().RegoleCapitolo(finestra_.Dati().CapitoloAttivo).capitoloCorpi;
    const EsitoPosizione esito = AttivaComandi(1, finestra_.Dati(), finestra_.Motore().voci, stato);
    if (!esito.consentito) {
        if (!esito.messaggio.isEmpty())
            Avvisa(&finestra_, esito.messaggio);
        return;
    }
    // Kept across the symbol dialog and put back, since Digita takes the insertion point from the
    // cursor column.
    const double colonna = finestra_.Foglio()->ColonnaCursore;
    const QString simbolo = indice == 20 ? ScegliSimbolo(&finestra_) : DidascaliaSimbolo;
    finestra_.Foglio()->ColonnaCursore = colonna;
    // One character goes in; an empty choice leaves the row alone.
    if (!simbolo.isEmpty())
        Digita(simbolo.left(1));
    finestra_.FuocoAlFoglio();
}
