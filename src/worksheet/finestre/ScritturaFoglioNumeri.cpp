// The number editor of the sheet: opened over a factor cell, its keys, the value written into
// the row, the cells visited in turn and the row concluded through the engine.

#include "worksheet/finestre/ScritturaFoglio.h"

#include "core/Espressione.h"
#include "core/Grafica.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/UtilitaTesto.h"
#include "core/finestre/Interfaccia.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/operazioni/ControlliPosizione.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/motore/SalPrecedenti.h"
#include "worksheet/file/SalvataggioComputo.h"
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

CasellaNumeroFoglio::CasellaNumeroFoglio(ScritturaFoglio& scrittura, QWidget* parent)
    : QLineEdit(parent)
    , scrittura_(scrittura)
{
    setObjectName(QStringLiteral("txtNumero"));
    // The border is drawn by the panel around the box.
    setFrame(false);
}

bool CasellaNumeroFoglio::event(QEvent* evento)
{
    // Tab, Shift+Tab and Enter leave the cell: the line edit would compare them with a few dozen
    // standard key bindings before the key comes, and claim none of them.
    if (evento->type() == QEvent::ShortcutOverride) {
        const auto* tasto = static_cast<const QKeyEvent*>(evento);
        // Enter on the keypad carries the keypad modifier; without dropping it that key would not
        // match below.
        const Qt::KeyboardModifiers m = tasto->modifiers() & ~Qt::KeypadModifier;
        const int k = tasto->key();
        // Returning without accepting leaves the key to arrive as a normal press, which
        // TastoEditore handles. Shift+Tab comes as Backtab, usually with Shift still set, so both
        // forms are listed.
        if (((k == Qt::Key_Tab || k == Qt::Key_Return || k == Qt::Key_Enter) && m == Qt::NoModifier)
            || (k == Qt::Key_Backtab && (m == Qt::NoModifier || m == Qt::ShiftModifier)))
            return false;
    }
    return QLineEdit::event(evento);
}

void CasellaNumeroFoglio::keyPressEvent(QKeyEvent* evento)
{
    // Held until this method returns, because a single key can close one cell and open the next,
    // with the bars switched at each step.
    const BarreEditore::Rinvio rinvio = scrittura_.RinvioBarre();
    // The keys that leave the cell come first; the character filter sees only what TastoEditore
    // did not take.
    if (scrittura_.TastoEditore(evento))
        return;
    const QString t = evento->text();
    // Character 8 is Backspace, which has to pass the filter like a printable key. Combinations
    // with Ctrl or Alt go straight to the line edit, which keeps its own editing shortcuts.
    if (t.size() == 1 && (t.at(0).isPrint() || t.at(0) == QChar(8))
        && !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c = scrittura_.FiltraTasto(t.at(0));
        if (c.isNull())
            return;
        // The filter may put another character in place of the one typed. That one is inserted
        // here, over any selection; an unchanged character takes the line edit's normal path.
        if (c != t.at(0)) {
            insert(QString(c));
            return;
        }
    }
    QLineEdit::keyPressEvent(evento);
}

// Tab on the sheet: finds the line of the row that takes numbers, from the current one downwards,
// and opens the editor there on the equal parts cell, which ApreEditoreCella may change for
// another.
void ScritturaFoglio::AvanzaRigo()
{
    DatiFoglio& d = finestra_.Dati();
    const GrigliaCapitolo* g = GrigliaDelCapitolo(d, d.CapitoloAttivo);
    int r = d.RgAttivo;
    if (!g || r < 1 || r >= g->size())
        return;
    const int ultimo = static_cast<int>(g->size()) - 1;
    // With nothing to edit, Tab is a plain step down that stops at the last row.
    if (!Modificabile() || d.ArticoloAttivo == 0) {
        if (r < ultimo)
            finestra_.TastoCursore(Qt::Key_Down, Qt::NoModifier);
        return;
    }
    // Down to the last line of a numbered row.
    while (r < ultimo
           && (g->at(r).Cella(1).isEmpty() || g->at(r).Tipo() == TipoRigo::Codice
               || g->at(r).Tipo() == TipoRigo::ArticoloRiferimento))
        ++r;
    // The loop ends at the last row at the latest, so r is still a valid index; the row is
    // selected anew only if it changed.
    if (r != d.RgAttivo)
        finestra_.SelezionaRigoFoglio(r);
    // PreparaRigoRiferimento can alter the row itself, so the worksheet is marked even if no value
    // is typed afterwards.
    if (GrigliaCapitolo* righi = GrigliaDelCapitolo(d, d.CapitoloAttivo); righi && PreparaRigoRiferimento((*righi)[r]))
        Modificato();
    ApreEditoreCella(ColonnaParti);
}

// Settles which cell can really be opened, then saves the pending row, remembers how the row stood
// and fills the box. A refusal comes before colonna_ is touched, so an editor already open on
// another cell keeps its state.
bool ScritturaFoglio::ApreEditoreCella(int colonna)
{
    DatiFoglio& d = finestra_.Dati();
    GrigliaCapitolo* g = GrigliaDelCapitolo(d, d.CapitoloAttivo);
    const int r = d.RgAttivo;
    if (!Modificabile() || !g || r < 1 || r >= g->size() || d.ArticoloAttivo == 0)
        return false;
    RigoFoglio& rigo = (*g)[r];
    const TabellaVoci& voci = finestra_.Motore().voci;
    const int voce = d.ArticoloAttivo;
    const bool corpo = voce < voci.Righe() && voci.Cella(voce, ColUnita) == QLatin1String("Acorpo");
    const bool corpi = finestra_.Motore().RegoleCapitolo(d.CapitoloAttivo).capitoloCorpi;
    // Here one cell alone takes a value, so whatever column was asked becomes the length. Other
    // rows of an "Acorpo" article are refused just below.
    if (rigo.Tipo() == TipoRigo::PrezzoCorpo || corpi)
        colonna = ColonnaLunghezza;
    else if (corpo)
        return false;
    // When the row's text leaves no room for the equal parts, the editor opens on the length
    // instead; a reference row is exempt.
    if (colonna == ColonnaParti && rigo.Tipo() != TipoRigo::Riferimento && SpazioParti(rigo) == 0)
        colonna = ColonnaLunghezza;
    if (!CellaModificabile(rigo, colonna))
        return false;
    finestra_.Salvarigo(-1);
    // The row is copied once, when its editing begins, and not again for each cell. If the length
    // and then the width are changed, ConcludeRigo still compares with the row as it was before
    // both.
    if (!rigaInModifica_ || rigoInModifica_ != r) {
        rigaInModifica_ = true;
        rigoInModifica_ = r;
        rigoIniziale_ = rigo.Unito();
    }
    const QString convertito = ConverteQuantitaDiretta(rigo, colonna);
    // Set before the text, because the box's textChanged handler looks at this column and ignores
    // changes while it is negative.
    colonna_ = colonna;
    acorpo_ = false;
    // The equal parts take the room the row's text leaves (a reference row's too).
    txtNumero_->setMaxLength(colonna == ColonnaParti ? std::max(1, SpazioParti(rigo)) : 32767);
    QString testo = convertito.isEmpty() ? TestoPerEditore(rigo.Testo(colonna + 2), colonna) : convertito;
    if (corpi)
        testo = PercentualeIngresso(testo);
    txtNumero_->setText(testo);
    // Read back from the box and not from testo: the line edit cuts text longer than its maximum
    // length, and Esc and the checks need the text really shown.
    testoIniziale_ = txtNumero_->text();
    PosizionaEditore();
    picNum_->show();
    picNum_->raise();
    // With everything selected, the first character typed replaces the old value.
    txtNumero_->selectAll();
    txtNumero_->setFocus();
    if (frmMDI* m = FinestraPrincipale())
        if (QPlainTextEdit* aiuto = m->TestoAiuto()) {
            // Laying the text out again is most of the cost of moving between cells.
            const QString testoAiuto = AiutoCellaNumerica(colonna, corpi);
            // The text box gives its lines back with "\n" while the hint is written with "\r\n";
            // compared as they are, a hint of several lines would look different each time.
            if (aiuto->toPlainText() != QString(testoAiuto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
                aiuto->setPlainText(testoAiuto);
        }
    barre_.AbilitaBarre(false, finestra_.findChild<QWidget*>(QStringLiteral("PicBarra")));
    finestra_.Foglio()->update();
    return true;
}

void ScritturaFoglio::PosizionaEditore()
{
    FoglioDisegnato* foglio = finestra_.Foglio();
    const auto& c = foglio->Colonne();
    const double ux = foglio->UnitaX();
    const int uy = foglio->AltezzaRigo();
    const DatiFoglio& d = finestra_.Dati();
    // The line on the screen, not the row's index in the chapter; multiplied by the line height it
    // gives the panel's top.
    const int riga = finestra_.Vista().RigaSchermo;
    double da = 0, a = 0;
    if (colonna_ == ColonnaParti) {
        const RigoFoglio rigo = RigoFoglio::DaCelle(d.Cella(d.CapitoloAttivo, d.RgAttivo, 0));
        // The box starts half a unit after the row's text, but is never left narrower than 2.9
        // units. With c[1] at 40 and the text ending at 38, 38.5 gives way to 37 and the box runs
        // from 37 to 39.9.
        da = std::min(InizioTesto + LarghezzaTestoRigo(rigo, rigo.Testo(0)) + 0.5, c[1] - 3);
        a = c[1] - 0.1;
    } else {
        // A tenth of a unit is left free on each side of the cell.
        da = c[colonna_] + 0.1;
        a = c[colonna_ + 1] - 0.1;
    }
    picNum_->setGeometry(static_cast<int>(da * ux), riga * uy, static_cast<int>((a - da) * ux), uy);
    txtNumero_->setGeometry(1, 1, picNum_->width() - 2, uy - 2);
    // Taken at each opening: it is the width below which Allarga does not shrink the box.
    larghezzaIniziale_ = picNum_->width();
    // The geometry just set is that of a single line. Without this reset, a semisum following
    // another would look already laid out and would stay in the single-line box.
    frazione_ = false;
    MostraSemisomma();
    // The colours of the box stand out from the sheet's background.
    QPalette p = picNum_->palette();
    // Colour 14, or 12 when the sheet's own entry is already 14, so that box and sheet differ.
    const QColor fondo = ColoreQB(ColoriFoglio[1][0] == 14 ? 12 : 14);
    p.setColor(QPalette::Window, fondo);
    p.setColor(QPalette::Base, fondo);
    p.setColor(QPalette::Text, Qt::black);
    picNum_->setPalette(p);
    txtNumero_->setPalette(p);
}

void ScritturaFoglio::Allarga(bool allarga)
{
    // The equal parts cell keeps its width.
    if (colonna_ <= ColonnaParti)
        return;
    FoglioDisegnato* foglio = finestra_.Foglio();
    const auto& c = foglio->Colonne();
    // Up to the end of the H/weight cell, or for that cell up to a character before the quantity's end.
    const double limite = (colonna_ == ColonnaAltezza ? c[5] - 1 : c[4]) * foglio->UnitaX();
    QRect g = picNum_->geometry();
    // Results are cut to whole pixels. A box first 80 wide grows to 88 and 96; going back it
    // becomes 87, then 79, which is raised to the first width of 80.
    const int larghezza = allarga ? std::min(static_cast<int>(g.width() * 1.1), static_cast<int>(limite) - g.left())
                                  : std::max(static_cast<int>(g.width() / 1.1), larghezzaIniziale_);
    // A box starting at or beyond the limit would get no width, so it is left as it is.
    if (larghezza <= 0)
        return;
    g.setWidth(larghezza);
    picNum_->setGeometry(g);
    // Top and height are kept because they differ between the single line and the fraction; only
    // the width follows the panel.
    txtNumero_->setGeometry(1, txtNumero_->y(), larghezza - 2, txtNumero_->height());
    DisponeFrazione();
}

void ScritturaFoglio::MostraSemisomma()
{
    // A semisum is shown as a fraction: the two addends over a bar, "2" under it, the panel
    // grown upwards and downwards around the cursor line.
    const bool frazione = txtNumero_->text().contains(DivisoreSemisomma);
    // Called at each change of the text, but the layout is redone only when the divider appears or
    // goes away.
    if (frazione == frazione_)
        return;
    frazione_ = frazione;
    const int uy = finestra_.Foglio()->AltezzaRigo();
    const int riga = finestra_.Vista().RigaSchermo * uy;
    QRect g = picNum_->geometry();
    if (frazione) {
        g.setTop(std::max(0, riga - static_cast<int>(0.3 * uy)));
        g.setHeight(static_cast<int>(1.6 * uy));
        picNum_->setGeometry(g);
        txtNumero_->setGeometry(1, static_cast<int>(0.05 * uy), g.width() - 2, static_cast<int>(0.8 * uy));
    } else {
        picNum_->setGeometry(g.left(), riga, g.width(), uy);
        txtNumero_->setGeometry(1, 1, g.width() - 2, uy - 2);
    }
    DisponeFrazione();
}

void ScritturaFoglio::DisponeFrazione()
{
    // Bar and denominator are made at the first call and then reused, shown or hidden as needed.
    if (!barraFrazione_) {
        barraFrazione_ = new QFrame(picNum_);
        barraFrazione_->setObjectName(QStringLiteral("BarraSemisomma"));
        barraFrazione_->setFrameShape(QFrame::HLine);
        barraFrazione_->setFrameShadow(QFrame::Plain);
        denominatore_ = new QLabel(QStringLiteral("2"), picNum_);
        denominatore_->setObjectName(QStringLiteral("DenominatoreSemisomma"));
        denominatore_->setFont(FontMappato(QStringLiteral("Arial"), 7, true));
        denominatore_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // Widgets added to a panel already on screen stay hidden until shown explicitly.
    barraFrazione_->setVisible(frazione_);
    denominatore_->setVisible(frazione_);
    if (!frazione_)
        return;
    // bottom() is the last pixel inside the box, hence the 1. With a box from 1 and 16 high,
    // bottom is 16 and the bar lies at 17; in a panel 32 high the "2" starts at 18 and has 13
    // pixels.
    const int sotto = txtNumero_->geometry().bottom() + 1;
    barraFrazione_->setGeometry(2, sotto, picNum_->width() - 4, 1);
    denominatore_->setGeometry(1, sotto + 1, picNum_->width() - 2, picNum_->height() - sotto - 2);
}

bool ScritturaFoglio::TastoEditore(QKeyEvent* evento)
{
    const bool maiusc = evento->modifiers() & Qt::ShiftModifier;
    switch (evento->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter: AvanzaCella(!maiusc); return true;
    case Qt::Key_Backtab: AvanzaCella(false); return true;
    case Qt::Key_Right:
        if (evento->modifiers() & Qt::ControlModifier) {
            Allarga(true);
            return true;
        }
        // The arrow leaves the cell only from the end of the text and with nothing selected. As a
        // cell opens with its text selected, the first arrow just drops the selection. Left
        // follows the same rule at the start.
        if (txtNumero_->cursorPosition() == txtNumero_->text().size() && !txtNumero_->hasSelectedText()) {
            AvanzaCella(true);
            return true;
        }
        return false;
    case Qt::Key_Left:
        if (evento->modifiers() & Qt::ControlModifier) {
            Allarga(false);
            return true;
        }
        if (txtNumero_->cursorPosition() == 0 && !txtNumero_->hasSelectedText()) {
            AvanzaCella(false);
            return true;
        }
        return false;
    // Gives back the text the cell was opened with; the editor stays open and the row is not
    // touched.
    case Qt::Key_Escape:
        txtNumero_->setText(testoIniziale_);
        txtNumero_->selectAll();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: MuoveVerticale(evento->key() == Qt::Key_Down); return true;
    default: return false;
    }
}

void ScritturaFoglio::MuoveVerticale(bool giu)
{
    // Only the length, width and H/weight cells move to another row.
    if (colonna_ < ColonnaLunghezza)
        return;
    DatiFoglio& d = finestra_.Dati();
    const GrigliaCapitolo* g = GrigliaDelCapitolo(d, d.CapitoloAttivo);
    const VistaFoglio& v = finestra_.Vista();
    // Copied because ConcludeRigo sets colonna_ back to -1 before the next row is opened.
    const int colonna = colonna_;
    // The search covers the rows on the page: with the first visible row at 10 and 20 rows a page,
    // from 10 to 29. It runs before anything is written, so RigoFermo leaves the cell just as it
    // is.
    const int trovato = RigoVerticale(*g, v.RgAttivo, colonna, giu, v.PrimoRigoVisibile,
                                      v.PrimoRigoVisibile + v.RighePagina - 1,
                                      finestra_.Motore().RegoleCapitolo(d.CapitoloAttivo).capitoloCorpi);
    if (trovato == RigoFermo)
        return;
    if (!RegistraCella())
        return;
    // If no row was found the cursor stays, so ConcludeRigo has to refresh the sheet itself;
    // otherwise the selection below does it.
    ConcludeRigo(trovato == RigoNonTrovato);
    if (trovato == RigoNonTrovato) {
        // As if the row's text had been clicked: the caret at its start.
        MostraCaret(0);
        return;
    }
    finestra_.SelezionaRigoFoglio(trovato);
    ApreEditoreCella(colonna);
}

QString ScritturaFoglio::PercentualeIngresso(const QString& quota)
{
    // The work's price and what the earlier statements booked of it.
    prezzoCorpo_ = importoPrecedenti_ = 0;
    DatiFoglio& d = finestra_.Dati();
    const MotoreComputo& motore = finestra_.Motore();
    const int voce = d.ArticoloAttivo;
    if (voce < 1 || voce >= motore.voci.Righe())
        return quota;
    double S = 0;
    const QString cartella = EstraeCartella(PercorsoComputo(), PercorsoCorrente);
    if (!ImportoCorpoPrecedenti(cartella, motore.ctx.numeroSal, motore.voci.Cella(voce, ColArticolo), S))
        return quota; // an earlier statement that cannot be read leaves the share as it is
    const double P = ValNumero(motore.voci.Cella(voce, ColPrezzo));
    QString messaggio;
    const QString progressiva = PercentualeIngressoCorpo(quota, P, S, &messaggio);
    // With a message the share is shown unconverted and both amounts stay at 0; they are stored
    // only together with a progressive percentage.
    if (!messaggio.isEmpty()) {
        Avvisa(&finestra_, messaggio);
        return quota;
    }
    prezzoCorpo_ = P;
    importoPrecedenti_ = S;
    return progressiva;
}

void ScritturaFoglio::ControlliCapitolo()
{
    const bool corpi = finestra_.Motore().RegoleCapitolo(finestra_.Dati().CapitoloAttivo).capitoloCorpi;
    // The check box is made at the first chapter that needs it; until then there is nothing to
    // hide.
    if (!corpi && !wlCheck1_)
        return;
    if (!wlCheck1_) {
        QWidget* barra = finestra_.findChild<QWidget*>(QStringLiteral("PicBarra"));
        if (!barra)
            return;
        wlCheck1_ = new QCheckBox(MessaggiCorpi::AncheOltre, barra);
        wlCheck1_->setObjectName(QStringLiteral("WLCheck1"));
        wlCheck1_->setFont(FontMappato(QStringLiteral("Arial"), 8, true));
        wlCheck1_->adjustSize();
        // Placed four pixels from the bar's right edge, measured once when the box is made.
        wlCheck1_->move(barra->width() - wlCheck1_->width() - 4, 1);
        // A click would otherwise leave the keyboard with the check box.
        connect(wlCheck1_, &QCheckBox::clicked, &finestra_, &FrmDati::FuocoAlFoglio);
    }
    wlCheck1_->setVisible(corpi);
    if (corpi)
        wlCheck1_->raise();
}

// Works in two steps: ValidaDatoNumerico judges the text and may replace it, then
// RegistraDatoNumerico writes it into the row. Either can refuse, and then the focus goes back to
// the box and the caller must not leave the cell.
bool ScritturaFoglio::RegistraCella()
{
    DatiFoglio& d = finestra_.Dati();
    GrigliaCapitolo* g = GrigliaDelCapitolo(d, d.CapitoloAttivo);
    const int r = d.RgAttivo;
    // With no cell to write the answer is still true, so that callers can go on and close the
    // editor.
    if (!g || r < 1 || r >= g->size() || colonna_ < 0)
        return true;
    RigoFoglio& rigo = (*g)[r];
    const RegoleQuantita regole = finestra_.Motore().RegoleCapitolo(d.CapitoloAttivo);
    // Asks the user to correct an expression. The text is replaced only if the dialog is accepted;
    // cancelling returns false and leaves it unchanged.
    const RichiestaEspressione chiedi = [this](QString& espressione, const QString& avviso) {
        QInputDialog dialogo(&finestra_);
        dialogo.setObjectName(QStringLiteral("InputEspressione"));
        dialogo.setWindowTitle(QStringLiteral("Velmiran"));
        dialogo.setLabelText(avviso + QStringLiteral("\r\n\r\n") + DomandaEspressione);
        dialogo.setTextValue(espressione);
        if (EseguiDialogo(dialogo) != QDialog::Accepted)
            return false;
        espressione = dialogo.textValue();
        return true;
    };
    StatoEditoreNumero e;
    e.testo = txtNumero_->text();
    e.cursore = txtNumero_->cursorPosition();
    e.colonna = colonna_;
    e.capitoloCorpi = regole.capitoloCorpi;
    e.larghezzaQuantita = regole.larghezza;
    e.prezzoCorpo = prezzoCorpo_;
    e.importoPrecedenti = importoPrecedenti_;
    e.valoreIngresso = testoIniziale_;
    // Without the check box, as in a window that has not shown such a chapter, this is false.
    e.oltreCento = wlCheck1_ && wlCheck1_->isChecked();
    EsitoValidazione esito = ValidaDatoNumerico(e, testoIniziale_, rigo.Cella(2).isEmpty(), regole, chiedi);
    if (esito.resta) {
        // A value that would be held back can still pass as a lump sum if the user agrees: the
        // text prepared for that case replaces the one typed.
        if (esito.domandaCorpo && ChiedeConferma(&finestra_, esito.messaggio)) {
            esito.testo = esito.testoCorpo;
            esito.acorpo = true;
        } else {
            // A question already answered with no is not shown again as a warning.
            if (!esito.messaggio.isEmpty() && !esito.domandaCorpo)
                Avvisa(&finestra_, esito.messaggio);
            txtNumero_->setFocus();
            return false;
        }
    }
    if (esito.ricaduto)
        testoIniziale_.clear();
    // Compared after writing, so that confirming the same value does not mark the worksheet as
    // modified.
    const QString prima = rigo.Unito();
    if (!RegistraDatoNumerico(rigo, colonna_, esito.testo, testoIniziale_, esito.acorpo, regole, chiedi)) {
        txtNumero_->setFocus();
        return false;
    }
    acorpo_ = esito.acorpo;
    if (rigo.Unito() != prima)
        Modificato();
    // The row as loaded follows the grid, so that a later Salvarigo does not take the new value
    // for a pending change.
    d.RigoInModifica = rigo.Testo(0);
    return true;
}

void ScritturaFoglio::AvanzaCella(bool avanti)
{
    if (!RegistraCella())
        return;
    DatiFoglio& d = finestra_.Dati();
    const GrigliaCapitolo* g = GrigliaDelCapitolo(d, d.CapitoloAttivo);
    const RigoFoglio& rigo = g->at(d.RgAttivo);
    // After a lump-sum value the row has no further cells to visit, so it ends here in either
    // direction.
    const int prossima = acorpo_ ? -1 : ProssimaColonna(rigo, colonna_, avanti, finestra_.ColonneTab());
    if (prossima >= 0) {
        // The editor passes to the next cell without being closed: the row stays in editing and is
        // concluded once, at its end.
        ApreEditoreCella(prossima);
        return;
    }
    const bool scende = avanti;
    // Going forward, the selection of the next row redraws the sheet; going back, the cursor stays
    // and ConcludeRigo must do the full refresh.
    ConcludeRigo(!scende);
    if (scende) {
        // The size is read after ConcludeRigo, which may have added an empty row at the end. If 12
        // was the last row and 13 has been added, the cursor goes to 13; with none added it stays
        // on 12.
        const int ultimo = static_cast<int>(GrigliaDelCapitolo(d, d.CapitoloAttivo)->size()) - 1;
        finestra_.SelezionaRigoFoglio(std::min(d.RgAttivo + 1, ultimo));
        MostraCaret(0);
    } else {
        // Leaving backwards puts the caret after the last character of the same row.
        MostraCaret(static_cast<int>(TestoRigoCorrente().size()));
    }
}

bool ScritturaFoglio::ConcludeModifica()
{
    // A closed editor counts as concluded, so callers need not check first.
    if (!EditorAperto())
        return true;
    if (!RegistraCella())
        return false;
    ConcludeRigo();
    return true;
}

void ScritturaFoglio::ChiudePannelloNumero()
{
    colonna_ = -1;
    picNum_->hide();
    // The hint box is emptied with the bars given back.
    barre_.AbilitaBarre(true, nullptr);
}

// Closes the panel, completes the row, and runs the engine's update only if the row differs from
// the copy taken when its editing began.
void ScritturaFoglio::ConcludeRigo(bool riga)
{
    DatiFoglio& d = finestra_.Dati();
    GrigliaCapitolo* g = GrigliaDelCapitolo(d, d.CapitoloAttivo);
    const int k = d.CapitoloAttivo;
    // The row where editing began, which is the one to conclude, and not simply the active one.
    const int r = rigoInModifica_;
    ChiudePannelloNumero();
    const bool eraInModifica = rigaInModifica_;
    // Cleared before the work and the messages below, so that a second call arriving meanwhile
    // finds nothing to conclude.
    rigaInModifica_ = false;
    if (!eraInModifica || !g || r < 1 || r >= g->size()) {
        finestra_.FuocoAlFoglio();
        return;
    }
    MotoreComputo& motore = finestra_.Motore();
    // A row outside any article gives 0, and the unit is then empty.
    const int voce = motore.ArticoloDelRigo(k, r);
    const QString unita = voce > 0 ? motore.UnitaRigo(voce) : QString();
    ConcludeRigoMisura((*g)[r], unita, unita, motore.RegoleCapitolo(k));
    // Taken after ConcludeRigoMisura, so that what it adjusts counts too; a value changed and then
    // put back gives no update.
    const bool cambiato = g->at(r).Unito() != rigoIniziale_;
    if (RigoFinaleVuoto(*g))
        Modificato();
    if (cambiato) {
        // One edited row, one update of its article, its references and the totals.
        motore.ConfermaRigo(k, r);
        Modificato();
        Messaggi messaggi;
        for (const Segnalazione& s : std::as_const(motore.segnalazioni))
            messaggi.append({TipoMessaggio::Informazione, s.testo});
        // The notices are copied and removed before they are shown, so they do not come up again
        // at the next row.
        motore.segnalazioni.clear();
        MostraMessaggi(&finestra_, messaggi);
    }
    // Read after the engine's update, which may have rewritten the row.
    d.RigoInModifica = d.Cella(k, d.RgAttivo, 0);
    if (riga)
        Aggiorna();
    else
        finestra_.ScriveSub();
    finestra_.FuocoAlFoglio();
}

void ScritturaFoglio::Aggiorna()
{
    finestra_.ScriveSub();
    finestra_.GrigliaSub();
    finestra_.ScriveRigoSotto();
    finestra_.ScriveFoglio(true);
}
