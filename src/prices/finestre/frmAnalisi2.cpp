/*
 * Runs the dialog that sets the contract price of a new price item. The state sits in one
 * CalcoloPrezzoContratto: GestionePrezzi resets it and fills the grid, RipristinaDatiContratto
 * then adds the works amounts and replays a stored record, and the user changes it through the
 * grid, the three method buttons and the price box. Labels and marks are read back from the
 * calculation after a change. The two loading calls must come in that order, because
 * GestionePrezzi replaces the calculation and the amounts with it. MostraPrezzoContratto runs the
 * whole sequence and hands back the record and the price only when the dialog is accepted.
 */
#include "prices/finestre/frmAnalisi2.h"

#include "worksheet/operazioni/PrezziLavoro.h"

#include "core/Percorsi.h"
#include "core/finestre/Caselle.h"
#include "documents/DocumentoStampa.h"
#include "documents/StampaAnalisi.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The columns are code, Np, description, unit, project price, contract price, mark, rebate and a
// blank one at the right edge. The arrays in RiempieGriglia and the widths in the constructor
// follow this order.
constexpr int Colonne = 9;
// Rows 0 and 1 hold the new price and the titles, so the item at index i of calcolo_.voci stands
// in grid row i + 2.
constexpr int PrimaVoce = 2;

QFont Grassetto(QFont font)
{
    font.setBold(true);
    return font;
}

// A stored text shown on one line: the two-character line breaks and Tabs become blanks.
QString TestoSuUnaRiga(QString testo)
{
    // Each control character becomes a blank first, then simplified() trims the ends and joins
    // runs of blanks: "a\r\nb" passes through "a", two blanks, "b" and ends as "a b".
    for (QChar& c : testo) {
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    return testo.simplified();
}

// The flags leave out ItemIsEditable, so the cell can be selected but not typed in. The item has
// no owner until setItem gives it to the table.
QTableWidgetItem* Cella(const QString& testo)
{
    auto* cella = new QTableWidgetItem(testo);
    cella->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cella;
}

} // namespace

namespace {
// A variant's new price among a few items of the work, as the analysis window opens it.
[[maybe_unused]] const bool registrata_frmAnalisi2 = RegistraFinestra(QStringLiteral("frmAnalisi2"), []() -> QWidget* {
    auto* finestra = new frmAnalisi2;
    NuovoPrezzoContratto nuovo;
    nuovo.codice = QStringLiteral("NP.01");
    nuovo.descrizione = QStringLiteral("Fornitura e posa di pozzetto prefabbricato in cls 60x60");
    nuovo.unita = QStringLiteral("cad");
    nuovo.prezzoProgetto = QStringLiteral("12,50");
    const QList<VoceSimilare> voci = {
        {QStringLiteral("E.01.010.a"), QString(), QStringLiteral("Scavo di sbancamento in terreno di qualsiasi natura"),
         QStringLiteral("m3"), QStringLiteral("8.40"), QStringLiteral("7.56"), QStringLiteral("Lombardia"),
         QStringLiteral("-10.000")},
        {QStringLiteral("E.03.020.b"), QStringLiteral("02"), QStringLiteral("Calcestruzzo per opere di fondazione"),
         QStringLiteral("m3"), QStringLiteral("120.00"), QStringLiteral("96.00"), QStringLiteral("Lombardia"),
         QStringLiteral("-20.000")},
        {QStringLiteral("E.05.100"), QString(), QStringLiteral("Tubazione in PVC diametro 160 mm"), QStringLiteral("m"),
         QStringLiteral("24.30"), QStringLiteral("21.87"), QStringLiteral("Lombardia"), QStringLiteral("-10.000")},
    };
    finestra->GestionePrezzi(nuovo, voci);
    // The slash near the end of the record matters: without one RipristinaDatiContratto would show
    // the results and replay nothing.
    finestra->RipristinaDatiContratto({100000, 90000}, QStringLiteral("E.01.010.a\t8.40\t7.56\tSI\t-10.000/11,25"));
    return finestra;
});
[[maybe_unused]] const bool registrataConcordato =
    RegistraFinestra(QStringLiteral("frmAnalisi2.Concordato"), []() -> QWidget* {
        auto* finestra = new frmAnalisi2;
        NuovoPrezzoContratto nuovo;
        nuovo.codice = QStringLiteral("NP.02");
        nuovo.numero = QStringLiteral("Np002");
        nuovo.descrizione = QStringLiteral("Rimozione di recinzione metallica esistente");
        nuovo.unita = QStringLiteral("m");
        nuovo.prezzoProgetto = QStringLiteral("18,00");
        // Print mode: the print button shows, a stored record is not replayed and Risposta gives
        // "X".
        nuovo.stampa = true;
        finestra->GestionePrezzi(nuovo, QList<VoceSimilare>{});
        finestra->RipristinaDatiContratto({100000, 0}, QString());
        // The method is chosen after the restore, which in print mode returns before it sets one.
        finestra->SceglieMetodo(MetodoContratto::Concordato);
        return finestra;
    });
} // namespace

// Builds the controls, then the layouts, then the connections. The grid gets its columns here and
// its rows later, from GestionePrezzi. The controls have the dialog as parent, so Qt deletes them
// with it.
frmAnalisi2::frmAnalisi2(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmAnalisi2"));
    setWindowTitle(TestiPrezzoContratto::Titolo);
    setModal(true);

    FGrid1 = new QTableWidget(0, Colonne, this);
    FGrid1->setObjectName(QStringLiteral("FGrid1"));
    // Both built-in headers are hidden because the titles are ordinary cells in row 1, below the
    // new price.
    FGrid1->horizontalHeader()->hide();
    FGrid1->verticalHeader()->hide();
    FGrid1->verticalHeader()->setDefaultSectionSize(FGrid1->fontMetrics().height() + 6);
    FGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    FGrid1->setWordWrap(true);
    // The filter lets eventFilter see Enter before the grid does and treat it as a click on the
    // current row.
    FGrid1->installEventFilter(this);
    const QFontMetrics metrica(FGrid1->font());
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The first two widths are measured on sample texts in the grid's own font, so they follow the
    // font in use. The 0 belongs to the description, which stretches, and the last column is at
    // least as wide as a scroll bar.
    const int larghezze[Colonne] = {metrica.horizontalAdvance(QStringLiteral("9999 9999 9999")) + TwipsInPixel(150),
                                    metrica.horizontalAdvance(QStringLiteral("Np000")) + TwipsInPixel(150),
                                    0,
                                    TwipsInPixel(800),
                                    TwipsInPixel(1300),
                                    TwipsInPixel(1300),
                                    TwipsInPixel(300),
                                    TwipsInPixel(900),
                                    barra + TwipsInPixel(150)};
    for (int c = 0; c < Colonne; ++c) {
        if (c != 2)
            FGrid1->setColumnWidth(c, larghezze[c]);
    }
    FGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);

    auto* titoloImporti = new QLabel(QStringLiteral("Importo Complessivo dei Lavori :"), this);
    titoloImporti->setFont(Grassetto(titoloImporti->font()));
    auto* diProgetto = new QLabel(QStringLiteral("di Progetto"), this);
    auto* diContratto = new QLabel(QStringLiteral("di Contratto"), this);
    for (int i = 0; i < 4; ++i) {
        lbImporto[i] = new QLabel(this);
        lbImporto[i]->setObjectName(QStringLiteral("lbImporto(%1)").arg(i));
        lbImporto[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lbImporto[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        lbImporto[i]->setMinimumWidth(TwipsInPixel(1800));
    }
    // This label is in no layout and stays hidden; it only holds the text of the record that was
    // passed in.
    lbImporto[0]->hide();
    lbImporto[3]->setFont(Grassetto(lbImporto[3]->font()));
    auto* nota = new QLabel(TestiPrezzoContratto::Nota, this);
    nota->setObjectName(QStringLiteral("Label1(6)"));
    nota->setWordWrap(true);

    metodi_ = new QButtonGroup(this);
    const QString didascalie[3] = {TestiPrezzoContratto::Similari, TestiPrezzoContratto::InteroLavoro,
                                   TestiPrezzoContratto::Concordato};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(didascalie[i], this);
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        // The ids run from 1 to 3 and are cast straight to MetodoContratto on a click, while
        // SceglieMetodo subtracts 1 to find the button again. Captions, ids and enum values must
        // therefore keep the same order.
        metodi_->addButton(Option1[i], i + 1);
    }

    auto* titoloRibasso = new QLabel(QStringLiteral("Ribasso medio %"), this);
    lbRibasso = new QLabel(this);
    lbRibasso->setObjectName(QStringLiteral("lbRibasso"));
    lbRibasso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbRibasso->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* titoloPrezzo = new QLabel(QStringLiteral("Prezzo Unitario di Contratto"), this);
    titoloPrezzo->setFont(Grassetto(titoloPrezzo->font()));

    txtPrezzo = new CasellaImporto(QStringLiteral("000.000.000"), this);
    txtPrezzo->setObjectName(QStringLiteral("txtPrezzo"));
    txtPrezzo->setAlignment(Qt::AlignRight);
    QPalette giallo = txtPrezzo->palette();
    giallo.setColor(QPalette::Base, ColoreQB(14));
    giallo.setColor(QPalette::Text, Qt::black);
    txtPrezzo->setPalette(giallo);
    txtPrezzo->installEventFilter(this);
    // The box is in no layout either: MostraCasella lays it over lbImporto[3] when the price is to
    // be typed.
    txtPrezzo->hide();

    auto* cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    auto* cmdOK = new QPushButton(QStringLiteral("&O.K."), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    cmdStampa->hide();
    connect(cmdStampa, &QPushButton::clicked, this, &frmAnalisi2::cmdStampa_Click);
    // Buttons in a QDialog are auto-default, so Enter would press one of them. With that off,
    // Enter in the grid or the price box cannot close the window by accident.
    for (QPushButton* p : {cmdAnnulla, cmdOK, cmdStampa})
        p->setAutoDefault(false);

    auto* importi = new QGridLayout;
    importi->addWidget(titoloImporti, 0, 0, 1, 2);
    importi->addWidget(diProgetto, 1, 0);
    importi->addWidget(lbImporto[1], 1, 1);
    importi->addWidget(diContratto, 2, 0);
    importi->addWidget(lbImporto[2], 2, 1);
    importi->addWidget(nota, 3, 0, 1, 2);
    importi->setRowStretch(4, 1);
    auto* opzioni = new QVBoxLayout;
    for (QRadioButton* o : Option1)
        opzioni->addWidget(o);
    opzioni->addStretch();
    auto* risultato = new QGridLayout;
    risultato->addWidget(titoloRibasso, 0, 0);
    risultato->addWidget(lbRibasso, 0, 1);
    risultato->addWidget(titoloPrezzo, 1, 0);
    risultato->addWidget(lbImporto[3], 1, 1);
    risultato->setRowStretch(2, 1);
    auto* sotto = new QHBoxLayout;
    sotto->addLayout(importi, 3);
    sotto->addSpacing(12);
    sotto->addLayout(opzioni, 3);
    sotto->addSpacing(12);
    sotto->addLayout(risultato, 2);
    auto* comandi = new QHBoxLayout;
    comandi->addStretch();
    comandi->addWidget(cmdAnnulla);
    comandi->addWidget(cmdOK);
    comandi->addWidget(cmdStampa);
    auto* principale = new QVBoxLayout(this);
    principale->addWidget(FGrid1, 1);
    principale->addLayout(sotto);
    principale->addLayout(comandi);
    resize(TwipsInPixel(13500), TwipsInPixel(8700));

    // The column is dropped: a click anywhere in a row counts for the whole item.
    connect(FGrid1, &QTableWidget::cellClicked, this, [this](int riga, int) { FGrid1_Click(riga); });
    // idClicked answers the user's clicks and not setChecked, so SceglieMetodo can set the buttons
    // without calling itself.
    connect(metodi_, &QButtonGroup::idClicked, this,
            [this](int id) { SceglieMetodo(static_cast<MetodoContratto>(id)); });
    connect(txtPrezzo, &QLineEdit::textChanged, this, [this](const QString& testo) {
        // Text written by MostraCasella is not an entry by the user and must not be passed on as
        // an agreed price.
        if (aggiorna_)
            return;
        calcolo_.ImpostaConcordato(testo);
        lbImporto[3]->setText(calcolo_.Prezzo());
    });
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, &frmAnalisi2::cmdOK_Click);
}

void frmAnalisi2::GestionePrezzi(const NuovoPrezzoContratto& nuovo, Messaggi& messaggi)
{
    QList<VoceSimilare> voci;
    TabellaVoci* tabella = SlotCorrente > 0 ? &TabellaVociSlot(SlotCorrente) : nullptr;
    // With no current slot, or a table of at most one row, voci stays empty and a message is
    // added. The window is still filled, since the price can also be set without similar items.
    if (!tabella || tabella->Righe() <= 1)
        messaggi.append({TipoMessaggio::Informazione, MessaggiPrezziLavoro::NessunArticolo});
    else
        voci = VociSimilari(*tabella, nuovo.codice, nuovo.tariffa);
    GestionePrezzi(nuovo, voci);
}

void frmAnalisi2::GestionePrezzi(const NuovoPrezzoContratto& nuovo, const QList<VoceSimilare>& voci)
{
    // A fresh object drops the marks, the method and the amounts of an earlier call, so
    // RipristinaDatiContratto has to follow again.
    calcolo_ = CalcoloPrezzoContratto();
    // The reset above dropped the currency too, and RipristinaDatiContratto needs it to format the
    // works amounts.
    calcolo_.moneta = MonetaAnalisi{ValutaLavoro, DecimaliImporti};
    calcolo_.Avvia(nuovo, voci);
    cmdStampa->setVisible(nuovo.stampa);
    RiempieGriglia();
}

void frmAnalisi2::cmdStampa_Click()
{
    Messaggi messaggi;
    QString percorso;
    const bool scritto = StampaAnalisiNuovoPrezzo(calcolo_, percorso, messaggi);
    // Messages are shown whether or not the document was written; only a written one is offered
    // below.
    MostraMessaggi(this, messaggi);
    if (!scritto)
        return;
    // A code that fails NomeSicuro is left out and the proposed name is then "Analisi_.Rtf"; with
    // an accepted NP.01 it is "Analisi_NP.01.Rtf".
    const QString codice = NomeSicuro(calcolo_.nuovo.codice) ? calcolo_.nuovo.codice : QString();
    OffreDocumento(this, percorso, PercorsoDefinitivo(QStringLiteral("Analisi_") + codice + QStringLiteral(".Rtf")));
}

// Rebuilds the grid from calcolo_: old cells are deleted, the two fixed rows are written, then one
// row for each item. Repainting is off meanwhile, so the half-filled grid is not drawn.
void frmAnalisi2::RiempieGriglia()
{
    FGrid1->setUpdatesEnabled(false);
    FGrid1->clearContents();
    // Three items give five rows, and an empty list leaves just the two fixed ones.
    FGrid1->setRowCount(PrimaVoce + static_cast<int>(calcolo_.voci.size()));
    const NuovoPrezzoContratto& n = calcolo_.nuovo;
    const QString nuovo[Colonne] = {n.codice,  n.numero,         TestoSuUnaRiga(n.descrizione),
                                    n.unita,   n.prezzoProgetto, n.prezzoContratto,
                                    QString(), n.ribasso,        QString()};
    const QString titoli[Colonne] = {QStringLiteral("Codice\nArticolo"),
                                     QStringLiteral("Np"),
                                     QString(),
                                     QStringLiteral("Unità di\nMisura"),
                                     QStringLiteral("Prezzo di\nProgetto"),
                                     QStringLiteral("Prezzo di\nContratto"),
                                     QString(),
                                     QStringLiteral("Ribasso\nmedio(%)"),
                                     QString()};
    const QFont grassetto = Grassetto(FGrid1->font());
    for (int c = 0; c < Colonne; ++c) {
        QTableWidgetItem* cella = Cella(nuovo[c]);
        cella->setBackground(ColoreQB(14));
        cella->setForeground(Qt::black);
        FGrid1->setItem(0, c, cella);
        QTableWidgetItem* titolo = Cella(titoli[c]);
        titolo->setFont(grassetto);
        titolo->setBackground(palette().color(QPalette::Button));
        if (c >= 3)
            titolo->setTextAlignment(Qt::AlignCenter);
        FGrid1->setItem(1, c, titolo);
    }
    FGrid1->setRowHeight(1, TwipsInPixel(500));
    for (int i = 0; i < calcolo_.voci.size(); ++i) {
        const VoceSimilare& v = calcolo_.voci.at(i);
        const QString celle[Colonne] = {
            v.codice, v.np, TestoSuUnaRiga(v.testo), v.unita, v.progetto, v.contratto, QString(), v.ribasso, QString()};
        for (int c = 0; c < Colonne; ++c) {
            QTableWidgetItem* cella = Cella(celle[c]);
            if (c >= 4)
                cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The mark column is centred and bold, which overrides the right alignment given just
            // above to the columns from 4 on.
            if (c == 6) {
                cella->setFont(grassetto);
                cella->setTextAlignment(Qt::AlignCenter);
            }
            FGrid1->setItem(PrimaVoce + i, c, cella);
        }
        // The mark cell was created empty; its text comes from the item's marcata flag through the
        // same method that a click uses.
        MostraMarca(PrimaVoce + i);
    }
    FGrid1->setUpdatesEnabled(true);
}

// Needs the calculation and the grid already set by GestionePrezzi. It stores the amounts first,
// because whether the whole-work method is possible is asked of the calculation straight after.
void frmAnalisi2::RipristinaDatiContratto(const ImportiLavori& importi, const QString& record)
{
    calcolo_.importi = importi;
    lbImporto[1]->setText(calcolo_.moneta.Testo(importi.progetto));
    lbImporto[2]->setText(calcolo_.moneta.Testo(importi.contratto));
    const bool possibile = calcolo_.InteroLavoroPossibile();
    Option1[1]->setEnabled(possibile);
    // With a contract amount of 0 the caption changes to ContrattoNullo instead of naming the
    // method.
    Option1[1]->setText(importi.contratto == 0 ? TestiPrezzoContratto::ContrattoNullo
                                               : TestiPrezzoContratto::InteroLavoro);
    lbImporto[0]->setText(record);
    // An empty record or the "X" of print mode has no slash, so there is nothing to replay and
    // only the current results are shown.
    if (calcolo_.nuovo.stampa || !record.contains(QLatin1Char('/'))) {
        MostraRisultato();
        return;
    }
    calcolo_.Ripristina(record);
    // The grid was drawn before the record was read, so the marks it restored have to be written
    // now.
    for (int i = 0; i < calcolo_.voci.size(); ++i)
        MostraMarca(PrimaVoce + i);
    // The restored method goes through the same path as a click, which brings the buttons, the
    // grid and the price box into line.
    SceglieMetodo(calcolo_.Metodo());
}

void frmAnalisi2::MostraMarca(int riga)
{
    const int i = riga - PrimaVoce;
    // The range test covers the fixed rows, where i is negative, and rows past the last item.
    if (QTableWidgetItem* cella = FGrid1->item(riga, 6); cella && i >= 0 && i < calcolo_.voci.size())
        cella->setText(calcolo_.voci.at(i).marcata ? TestiPrezzoContratto::Selezionata : QString());
}

void frmAnalisi2::FGrid1_Click(int riga)
{
    // The upper fixed rows, a current row of -1 sent by Enter, and a method that does not pick
    // items all end here. Row 4 passes and stands for item 2.
    if (riga < PrimaVoce || riga >= FGrid1->rowCount() || !calcolo_.SceltaVoci() || !FGrid1->isEnabled())
        return;
    calcolo_.Marca(riga - PrimaVoce);
    MostraMarca(riga);
    MostraRisultato();
}

void frmAnalisi2::SceglieMetodo(MetodoContratto metodo)
{
    if (metodo == MetodoContratto::InteroLavoro && !calcolo_.InteroLavoroPossibile())
        return;
    calcolo_.ImpostaMetodo(metodo);
    {
        const QSignalBlocker blocco(metodi_);
        if (metodo == MetodoContratto::Nessuno) {
            // An exclusive group does not let its checked button be cleared, so exclusivity is
            // lifted while all three are switched off.
            metodi_->setExclusive(false);
            for (QRadioButton* o : Option1)
                o->setChecked(false);
            metodi_->setExclusive(true);
        } else {
            Option1[static_cast<int>(metodo) - 1]->setChecked(true);
        }
    }
    // The grid takes clicks only while the chosen method works on marked items.
    FGrid1->setEnabled(calcolo_.SceltaVoci());
    MostraRisultato();
    MostraCasella(metodo == MetodoContratto::Concordato);
    if (metodo == MetodoContratto::ArticoliSimilari)
        FGrid1->setFocus();
}

void frmAnalisi2::MostraRisultato()
{
    lbRibasso->setText(calcolo_.Ribasso());
    lbImporto[3]->setText(calcolo_.Prezzo());
}

// Lays the entry box over the price label, or hides it. The label underneath keeps showing the
// calculated price, so nothing is lost when the box goes away.
void frmAnalisi2::MostraCasella(bool visibile)
{
    if (!visibile) {
        txtPrezzo->hide();
        return;
    }
    txtPrezzo->ImpostaValuta(ValutaLavoro, DecimaliImporti);
    txtPrezzo->setGeometry(lbImporto[3]->geometry());
    // aggiorna_ is up only around this setText; otherwise the textChanged handler would store the
    // shown price as if it had been typed.
    aggiorna_ = true;
    txtPrezzo->setText(calcolo_.Prezzo());
    aggiorna_ = false;
    txtPrezzo->show();
    // The box and the label are siblings in the same place, and raise() makes sure the box is the
    // one on top.
    txtPrezzo->raise();
    txtPrezzo->setFocus();
    txtPrezzo->selectAll();
}

void frmAnalisi2::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    CentraForm(this, calcolo_.nuovo.stampa ? 0 : 350);
    // If the box was opened before the window was shown, the layout had not yet given the label
    // its final place, so the box is laid over it again.
    if (txtPrezzo->isVisible())
        txtPrezzo->setGeometry(lbImporto[3]->geometry());
    // Makes the first item current, so that Enter has a row to act on at once.
    if (FGrid1->rowCount() > PrimaVoce)
        FGrid1->setCurrentCell(PrimaVoce, 0);
}

bool frmAnalisi2::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == FGrid1 && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            FGrid1_Click(FGrid1->currentRow());
            // Returning true ends the key press here, and neither the grid nor the dialog handles
            // it again.
            return true;
        }
    }
    // When the focus leaves, the label below already has the typed price. The event still goes on
    // to the box, which needs it for its own focus handling.
    if (oggetto == txtPrezzo && evento->type() == QEvent::FocusOut)
        txtPrezzo->hide();
    return QDialog::eventFilter(oggetto, evento);
}

void frmAnalisi2::cmdOK_Click()
{
    confermato_ = true;
    accept();
}

QString frmAnalisi2::Risposta() const
{
    // The "X" carries no slash, so RipristinaDatiContratto replays nothing if it is passed back
    // later as the stored record.
    return calcolo_.nuovo.stampa ? QStringLiteral("X") : calcolo_.Record();
}

QString frmAnalisi2::PrezzoContratto() const
{
    return calcolo_.Prezzo();
}

bool MostraPrezzoContratto(QWidget* genitore, const NuovoPrezzoContratto& nuovo, QString& datiContratto,
                           QString& prezzoContratto)
{
    frmAnalisi2 finestra(genitore);
    Messaggi messaggi;
    finestra.GestionePrezzi(nuovo, messaggi);
    MostraMessaggi(genitore, messaggi);
    // Must follow GestionePrezzi, which would otherwise wipe the amounts and the replayed marks.
    finestra.RipristinaDatiContratto(ImportiLavoriContratto(), datiContratto);
    // On this return datiContratto and prezzoContratto keep the values the caller passed in.
    if (EseguiDialogo(finestra) != QDialog::Accepted || !finestra.Confermato())
        return false;
    datiContratto = finestra.Risposta();
    prezzoContratto = finestra.PrezzoContratto();
    return true;
}
