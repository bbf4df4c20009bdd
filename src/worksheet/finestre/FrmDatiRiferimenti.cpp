// The quantities that rows take from other articles, on the window: the choice of the
// article (Ctrl+Q, the "Q" icon), its replacement (double click on a reference row), and the
// references panel ("frmMove(1)", the "lstQ" icon) with its list, its buttons and the number
// of update passes.

#include "worksheet/finestre/FrmDati.h"

#include "core/Grafica.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/NomiAccessibili.h"
#include "core/finestre/frmSoloHelp.h"
#include "core/StatoProgramma.h"
#include "worksheet/finestre/EscChiudePannello.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/PannelloMobile.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/operazioni/QuantitaVoce.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace {

// The article number a reference row points to (0 on any other row).
int NumeroRiferitoDalRigo(const RigoFoglio& rigo)
{
    if (rigo.Tipo() != TipoRigo::Riferimento)
        return 0;
    // A field that is missing or not a number also gives 0, as toInt does on failure.
    const QString record = LeggeCella(rigo, 0);
    return CampoRiferimento(record, 'n').toInt();
}

// Shared by the scroll bar's handler and the list's refresh, so both write the number alike: 5
// gives four spaces and "5".
QString TestoIterazioni(int n)
{
    return QStringLiteral("    %1").arg(n);
}

} // namespace

// An empty text inserts a new reference at the current row; any other text replaces the one there.
// Only its being empty or not counts, since the number now referred to is read from the row
// itself.
void FrmDati::QuantitaVoceChiama(const QString& testo)
{
    if (!motore_ || chiuso_)
        return;
    Salvarigo(-1);
    const int k = dati_.CapitoloAttivo;
    const int r = vista_.RgAttivo;
    // Row 0 is not accepted as a position, and the row must exist in the chapter's grid.
    const GrigliaCapitolo* g = GrigliaDelCapitolo(dati_, k);
    if (!g || r < 1 || r >= g->size())
        return;
    const bool sostituisce = !testo.isEmpty();
    // The article is chosen in the summary, which answers "chapter/number" in the mode word.
    const QString modo = sostituisce ? QString(Modo::RifBarra) + QString::number(NumeroRiferitoDalRigo(g->at(r)))
                                     : QString(Modo::Rif);
    // A second turn happens only after a circular choice. The mode word is set again at each turn
    // because the summary overwrites it with its answer.
    for (;;) {
        ModoScambio = modo;
        GriglieRiepilogo(0);
        int capitolo = 0;
        int numero = 0;
        // The answer must be read before the next statement puts the mode word back to the plain
        // bill.
        const bool scelto = LeggeSceltaRiferimento(ModoScambio, capitolo, numero);
        ModoScambio = QString(Modo::Computo);
        if (!scelto)
            break;
        const EsitoQuantitaVoce esito = sostituisce ? SostituisceQuantitaVoce(*motore_, k, r, numero)
                                                    : InserisceQuantitaVoce(*motore_, k, r, numero);
        // Row 0 means that nothing was written. A refusal with no text ends the command silently,
        // unless it is circular.
        if (esito.rigo == 0) {
            if (!esito.rifiuto.isEmpty())
                Avvisa(this, esito.rifiuto);
            // A loop refused: the choice is offered again.
            if (esito.circolare)
                continue;
            break;
        }
        Messaggi messaggi;
        // The engine's notices are copied and its list emptied, so the next command does not show
        // them again. They appear only once the sheet and the lists have been redrawn.
        for (const Segnalazione& s : std::as_const(motore_->segnalazioni))
            messaggi.append({TipoMessaggio::Informazione, s.testo});
        motore_->segnalazioni.clear();
        SegnaRighiCambiati();
        SelezionaRigoFoglio(esito.rigo);
        ScriveSub();
        GrigliaSub();
        // An open panel is refreshed in place; a closed one stays closed.
        if (PannelloRiferimentiVisibile())
            QuantitaVoceLista(false, 0);
        MostraMessaggi(this, messaggi);
        break;
    }
    FuocoAlFoglio();
}

void FrmDati::QuantitaVoceSostituisce()
{
    if (!motore_)
        return;
    // Only the bill in slot 1 can be changed; the others count as read-only here.
    if (slot_ != 1 || ComputoInSolaLettura()) {
        Avvisa(this, QStringLiteral("Impossibile apportare modifiche ad un Computo in Solo Lettura."));
        return;
    }
    const GrigliaCapitolo* g = GrigliaDelCapitolo(dati_, dati_.CapitoloAttivo);
    const int r = vista_.RgAttivo;
    if (!g || r < 1 || r >= g->size() || g->at(r).Tipo() != TipoRigo::Riferimento)
        return;
    QuantitaVoceChiama(LeggeCella(g->at(r), 0).mid(22));
}

// The floating container can hold other panels too, so being visible is not enough: it must be
// showing frame 1, the references.
bool FrmDati::PannelloRiferimentiVisibile()
{
    return frmMoveRif_ && picNum_ && picNum_->isVisible() && picNum_->FrameMostrato() == 1;
}

// Takes the same path as the Exit button, so the keyboard focus also goes back to the sheet.
void FrmDati::NascondePannelloRiferimenti()
{
    Command1_Click(1);
}

// Builds the panel once, hidden, when the list is first asked for. The frame belongs to the sheet
// and the widgets to the frame, so Qt deletes them along with the sheet.
void FrmDati::CreaPannelloRiferimenti()
{
    frmMoveRif_ = new QFrame(foglio_);
    frmMoveRif_->setObjectName(QStringLiteral("frmMove(1)"));
    frmMoveRif_->setFrameShape(QFrame::Panel);
    frmMoveRif_->setFrameShadow(QFrame::Raised);
    frmMoveRif_->setAutoFillBackground(true);
    frmMoveRif_->hide();
    auto* griglia = new QGridLayout(frmMoveRif_);
    griglia->setContentsMargins(4, 4, 4, 4);
    auto* chiamanti = new QLabel(QStringLiteral("Articoli Chiamanti"), frmMoveRif_);
    chiamanti->setObjectName(QStringLiteral("Label5(0)"));
    auto* riferiti = new QLabel(QStringLiteral("Articoli di Riferimento"), frmMoveRif_);
    riferiti->setObjectName(QStringLiteral("Label5(1)"));
    for (QLabel* l : {chiamanti, riferiti}) {
        l->setFont(FontMappato(QStringLiteral("Arial"), 8, true));
        l->setAlignment(Qt::AlignCenter);
    }
    // The two headings divide the panel's seven layout columns, three for the callers and four for
    // the articles referred to. FGrid1_DblClick divides the list's columns in the same way.
    griglia->addWidget(chiamanti, 0, 0, 1, 3);
    griglia->addWidget(riferiti, 0, 3, 1, 4);

    auto* lista = new EscChiudePannello<QTableWidget>(0, 7, frmMoveRif_);
    lista->setObjectName(QStringLiteral("FGrid1"));
    lista->setHorizontalHeaderLabels({QStringLiteral("N."), QStringLiteral("Codice"), QStringLiteral("Q.tà rigo"),
                                      QStringLiteral("Q.tà art."), QStringLiteral("N."), QStringLiteral("Codice"),
                                      QStringLiteral("Rigo")});
    lista->verticalHeader()->hide();
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setFont(FontMappato(QStringLiteral("Arial"), 8));
    const int larghezze[7] = {40, 90, 80, 80, 60, 90, 40};
    // The columns add up to 480, so the list is 484 wide plus its vertical scroll bar, and the
    // columns fit without scrolling sideways.
    int larghezza = 4;
    for (int c = 0; c < 7; ++c) {
        lista->setColumnWidth(c, larghezze[c]);
        larghezza += larghezze[c];
    }
    lista->setFixedWidth(larghezza + lista->verticalScrollBar()->sizeHint().width());
    lista->esce = [this] { Command1_Click(1); };
    // One click only gives the keyboard back to the sheet; going to a row takes a double click.
    connect(lista, &QTableWidget::cellClicked, this, [this] { FuocoAlFoglio(); });
    connect(lista, &QTableWidget::cellDoubleClicked, this, &FrmDati::FGrid1_DblClick);
    fGridRif_ = lista;
    griglia->addWidget(lista, 1, 0, 1, 7);

    lbAiutoRif_ = new QLabel(frmMoveRif_);
    lbAiutoRif_->setObjectName(QStringLiteral("lbAiuto"));
    lbAiutoRif_->setWordWrap(true);
    lbAiutoRif_->setFont(FontMappato(QStringLiteral("Arial"), 8));
    // Held to the list's width, a long help text wraps onto more lines instead of widening the
    // panel.
    lbAiutoRif_->setFixedWidth(lista->width());
    griglia->addWidget(lbAiutoRif_, 2, 0, 1, 7);

    // The number given here is the case that Command1_Click runs, so the two must stay in step.
    auto pulsante = [this](int indice, const QString& testo, const QString& suggerimento) {
        auto* b = new QPushButton(testo, frmMoveRif_);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(indice));
        b->setToolTip(suggerimento);
        connect(b, &QPushButton::clicked, this, [this, indice] { Command1_Click(indice); });
        return b;
    };
    cmdAggiornaRif_ = pulsante(0, QStringLiteral("&Aggiorna Riferimenti"), QString());
    griglia->addWidget(cmdAggiornaRif_, 3, 0, 1, 2);
    auto* cicli = new QLabel(QStringLiteral("Cicli:"), frmMoveRif_);
    cicli->setObjectName(QStringLiteral("Label6"));
    griglia->addWidget(cicli, 3, 2, Qt::AlignRight);
    lbIterazioni_ = new QLabel(frmMoveRif_);
    lbIterazioni_->setObjectName(QStringLiteral("lbIterazioni"));
    griglia->addWidget(lbIterazioni_, 3, 3);
    vScroll2_ = new QScrollBar(Qt::Vertical, frmMoveRif_);
    vScroll2_->setObjectName(QStringLiteral("VScroll2"));
    vScroll2_->setToolTip(QStringLiteral("Numero dei cicli di aggiornamento (da 3 a 9)"));
    // The range lifts the bar's initial value from 0 to 3. It is set before the handler is
    // connected, so building the panel does not write into the bill's header.
    vScroll2_->setRange(3, 9);
    // The arrows only: up raises the number.
    vScroll2_->setInvertedAppearance(true);
    vScroll2_->setFixedHeight(2 * fontMetrics().height() + 6);
    griglia->addWidget(vScroll2_, 3, 4, Qt::AlignLeft);
    connect(vScroll2_, &QScrollBar::valueChanged, this, [this](int valore) {
        lbIterazioni_->setText(TestoIterazioni(valore));
        // A value equal to the stored one stops here, so the bill is not marked as changed for
        // nothing. Going from 3 to 4 passes on: the header takes 4 and an editable bill is marked.
        if (dati_.testata.NumeroIterazioni == valore)
            return;
        dati_.testata.NumeroIterazioni = valore;
        // The number is kept with the bill.
        if (slot_ == 1 && !ComputoInSolaLettura()) {
            StatiComputo(slot_).Modificato = -1;
            StatiComputo(slot_).DaSalvareAuto = -1;
        }
    });
    griglia->addWidget(pulsante(2, QStringLiteral("?"), QStringLiteral("Aiuto sui Riferimenti")), 3, 5);
    auto* ritorno =
        pulsante(5, QStringLiteral("R"), QStringLiteral("Ripristina la posizione originaria della finestra"));
    auto* esce = pulsante(1, QStringLiteral("&Esce"), QString());
    auto* ultimi = new QHBoxLayout;
    ultimi->addWidget(ritorno);
    ultimi->addWidget(esce);
    griglia->addLayout(ultimi, 3, 6);
    AssegnaNomiAccessibili(frmMoveRif_);
}

// With a chapter number it only has the engine examine that chapter. With 0 it lists the active
// chapter, building the panel if needed: "mostra" true opens it, false refreshes it only if it is
// already in view.
void FrmDati::QuantitaVoceLista(bool mostra, int capitolo)
{
    if (!motore_ || chiuso_)
        return;
    if (capitolo != 0) {
        // Only examined: nothing is listed nor shown.
        motore_->QuantitaVoceLista(capitolo, false);
        return;
    }
    Salvarigo(-1);
    if (!frmMoveRif_)
        CreaPannelloRiferimenti();
    const bool modificabile = slot_ == 1 && !ComputoInSolaLettura();
    const ListaRiferimenti lista = motore_->QuantitaVoceLista(dati_.CapitoloAttivo, true);
    // Painting is held until the list is full, so it is not redrawn cell by cell. The table owns
    // its items: setItem deletes the one it replaces.
    fGridRif_->setUpdatesEnabled(false);
    fGridRif_->setRowCount(static_cast<int>(lista.righe.size()));
    for (int i = 0; i < lista.righe.size(); ++i) {
        const QStringList& riga = lista.righe.at(i);
        for (int c = 0; c < 7; ++c) {
            auto* voce = new QTableWidgetItem(riga.value(c));
            // The two quantity columns are aligned to the right.
            if (c == 2 || c == 3)
                voce->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            fGridRif_->setItem(i, c, voce);
        }
    }
    fGridRif_->setUpdatesEnabled(true);
    // Up to twenty rows in view, as the sheet's height allows.
    const int altezzaRiga = fGridRif_->verticalHeader()->defaultSectionSize();
    // Two references still take the height of four rows, and fifty take that of twenty, the rest
    // being scrolled.
    const int visibili = std::clamp(static_cast<int>(lista.righe.size()), 4, 20);
    const int altezza = fGridRif_->horizontalHeader()->sizeHint().height() + visibili * altezzaRiga + 4;
    // The height is capped at half the sheet, but the cap does not fall below six rows. With rows
    // of 20, a header of 24 and a sheet of 500, ten rows need 228 and fit; twenty would need 428
    // and are cut to 250. On a sheet of 200 the cap is 120, not 100.
    fGridRif_->setFixedHeight(std::min(altezza, std::max(6 * altezzaRiga, foglio_->height() / 2)));
    lbAiutoRif_->setText(
        QString(lista.righe.isEmpty() ? MessaggiQuantitaVoce::ListaVuota : MessaggiQuantitaVoce::AiutoLista)
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    cmdAggiornaRif_->setEnabled(lista.daAggiornare);
    vScroll2_->setEnabled(modificabile);
    {
        // Signals are blocked because the bar's handler would take this value for a choice of the
        // user and mark the bill. The label, which that handler normally writes, is therefore set
        // by hand below.
        const QSignalBlocker blocco(vScroll2_);
        vScroll2_->setValue(motore_->NumeroIterazioni());
    }
    lbIterazioni_->setText(TestoIterazioni(motore_->NumeroIterazioni()));
    // The panel is sized once the list's height and the help text are settled, before the
    // container takes it.
    frmMoveRif_->adjustSize();
    if (mostra || PannelloRiferimentiVisibile())
        PopolaPicNum(1, MessaggiQuantitaVoce::TitoloPannello, frmMoveRif_, 5, mostra);
    // Listing can itself annul references. The amounts are then recalculated and the current row
    // loaded again before repainting, and the warning comes last, over an updated sheet.
    // Recalculation happens in a read-only bill too; only the change marks are reserved for an
    // editable one.
    if (lista.annullati > 0) {
        if (modificabile) {
            StatiComputo(slot_).Modificato = -1;
            StatiComputo(slot_).DaSalvareAuto = -1;
        }
        motore_->NuovoRicalcolo(dati_.CapitoloAttivo);
        CaricaRigoCorrente();
        ScriveSub();
        ScriveRigoSotto();
        ScriveFoglio(true);
        Avvisa(this, lista.messaggio);
    }
}

// Runs the panel's buttons by number: 0 updates, 1 closes, 2 opens the help, 5 puts the panel back
// in place. Cases end with break and not return, so that the focus goes back to the sheet at the
// end, after a refusal too.
void FrmDati::Command1_Click(int indice)
{
    switch (indice) {
    case 0: {
        if (slot_ != 1 || ComputoInSolaLettura()) {
            Avvisa(this, MessaggiQuantitaVoce::SoloLetturaPannello);
            break;
        }
        Salvarigo(-1);
        QList<int> nonAggiornati;
        int primo = 0;
        {
            // The inner block ends the wait cursor before the warnings below are shown.
            CursoreAttesa attesa;
            nonAggiornati = motore_->AggiornaRiferimenti(dati_.CapitoloAttivo, primo);
            // A first chapter of 0 means that no progressive amounts need redoing. Otherwise they
            // are redone in ascending order from the active chapter to the last: with chapter 3
            // active out of 5, chapters 3, 4 and 5.
            if (primo != 0) {
                for (int k = dati_.CapitoloAttivo; k <= dati_.righi.nSub(); ++k)
                    motore_->AggiornaProgressivi(0, k);
                SegnaRighiCambiati();
            }
        }
        // Each chapter still unsettled gives its own warning.
        for (int i = 0; i < nonAggiornati.size(); ++i)
            Avvisa(this, MessaggiMotore::NonAggiornate);
        QuantitaVoceLista(false, 0);
        ScriveSub();
        GrigliaSub();
        ScriveRigoSotto();
        ScriveFoglio(true);
        break;
    }
    case 1:
        // The container is closed only while it shows this panel, so another panel it may be
        // holding stays open.
        if (picNum_ && picNum_->FrameMostrato() == 1)
            picNum_->Chiude();
        if (frmMoveRif_)
            frmMoveRif_->hide();
        unsetCursor();
        break;
    case 2:
        ImpostaHelp(MessaggiQuantitaVoce::AiutoPannello, frmSoloHelp::OkStampa, 0, 0, QString(), true, 0, this);
        break;
    case 5:
        if (picNum_ && frmMoveRif_ && picNum_->FrameMostrato() == 1)
            picNum_->Riposiziona(5);
        break;
    default: break;
    }
    FuocoAlFoglio();
}

// A double click on the first three columns goes to the calling row in this chapter; on the others
// it goes to the article referred to, opening its chapter if it is another.
void FrmDati::FGrid1_DblClick(int riga, int colonna)
{
    if (!fGridRif_ || riga < 0 || riga >= fGridRif_->rowCount())
        return;
    // A cell with no item reads as empty text, which becomes 0 and so moves nothing.
    auto cella = [&](int c) {
        const QTableWidgetItem* voce = fGridRif_->item(riga, c);
        return voce ? voce->text() : QString();
    };
    if (colonna <= 2) {
        // The row number is taken from the last column, whichever of the first three was clicked.
        const int rigo = cella(6).toInt();
        if (rigo > 0)
            SelezionaRigoFoglio(rigo);
    } else {
        const QString numero = cella(4);
        // The number may carry its chapter after a slash: "15/2" is number 15 in chapter 2, while
        // "15" alone is in the active chapter.
        const int n = numero.section(QLatin1Char('/'), 0, 0).trimmed().toInt();
        const int capitolo = numero.contains(QLatin1Char('/')) ? numero.section(QLatin1Char('/'), 1).trimmed().toInt()
                                                               : dati_.CapitoloAttivo;
        // The list shows numbers with the bill's numbering offset added; taking it away gives the
        // item's index. With an offset of 100, "115/2" is item 15.
        const int voce = n - dati_.ScartoNumerazione();
        // The chapter is checked before anything is opened, so a bad number leaves the sheet where
        // it is.
        if (capitolo < 1 || capitolo > dati_.righi.nSub())
            return;
        if (capitolo != dati_.CapitoloAttivo)
            ApreCapitolo(capitolo);
        // An index below 1 is not looked up, and a row of 0 selects nothing; the chapter, if
        // another, stays open all the same.
        const int ic = voce >= 1 ? motore_->RigoCodiceVoce(voce) : 0;
        if (ic > 0)
            SelezionaRigoFoglio(ic);
    }
    FuocoAlFoglio();
}
