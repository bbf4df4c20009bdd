/*
 * Shows a work's priced articles in an editable table, beside a panel that follows the current
 * row. Carica must come first: it copies rows, rules and context, and griglia_ then holds the data
 * while the table only displays it. A typed cell travels from itemChanged to DigitaCella, where
 * ModificaCellaPrezzi takes or refuses it, and RiempieRiga paints the row again from griglia_. The
 * flag riempimento_ keeps the window's own cell writes out of that path. Modificabile is the one
 * rule on open cells, shared by painting, typing and keyboard movement, and AggiornaPannello
 * brings the side panel up to date after each of these.
 */
#include "prices/finestre/frmGestPrezzi.h"

#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/archivi/TestiGestPrezzi.h"

#include "core/AiutiFinestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"
#include "core/TestiAiuto.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "core/finestre/frmHelp.h"
#include "core/finestre/frmInput01.h"
#include "core/finestre/frmSoloHelp.h"

#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ColonnaPrezzi;

namespace {

// The width is in twips and goes through TwipsInPixel before use; a width of 0 makes Costruisce
// hide the column.
struct Colonna {
    const char* intestazione;
    int twips;
};
// The position in this table is the column index, so the entries must stay in the order of the
// ColonnaPrezzi constants. The columns without heading start hidden; Carica afterwards sets the
// width and visibility of Moneta by itself.
const Colonna Colonne[ColonneGestionePrezzi] = {
    {"Tariffe", 1400},
    {"Articoli", 1700},
    {"Unità di Misura", 1200},
    {"", 0},
    {"", 0},
    {"", 0},
    {"Np", 400},
    {"Prezzi di\nTariffa", 1150},
    {"Prezzi di\nProgetto", 1150},
    {"Aum/Rib.\nContr/le (%)", 1000},
    {"Prezzi di\nContratto", 1150},
    {"Inc. M.d'Opera\nTariff <%> Prog", 650},
    {"Inc. M.d'Opera\nTariff <%> Prog", 650},
    {"Inc. Sicurezza\nTariff <%> Prog", 650},
    {"Inc. Sicurezza\nTariff <%> Prog", 650},
};

// A unit that begins with "%" marks an article priced as a percentage. This selects the narrower
// price mask in the editing box and the way TestoModificato writes price and unit.
bool Percentuale(const RigaPrezziLavoro& r)
{
    return r.celle.value(Unita).startsWith(QLatin1Char('%'));
}

// Inside a cell a line break is kept as two AcapoTesto characters in a row. Each pair becomes one
// newline and a single one stays as it is: four in a row give two newlines, three give one newline
// and a leftover character.
QString TestoDaCella(const QString& cella)
{
    QString t = cella;
    t.replace(QString(2, Segno::AcapoTesto), QStringLiteral("\n"));
    return t;
}

// The editing box of a cell takes only what its column's mask lets through; "-" and blanks
// stay possible, they read as 0 or "=".
class DelegatoPrezzi : public QStyledItemDelegate {
public:
    // Keeps a reference, not a copy: Carica assigns new rows into the same object, so the masks
    // follow the current rows without a new delegate.
    explicit DelegatoPrezzi(const GrigliaPrezziLavoro& griglia, QObject* genitore)
        : QStyledItemDelegate(genitore)
        , griglia_(griglia)
    {
    }

    // Starts from the standard editor and adds the yellow background and the column's mask. The
    // mask limits only the form of the text; whether the value is accepted is decided later in
    // DigitaCella.
    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzione,
                          const QModelIndex& indice) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(genitore, opzione, indice);
        // An editor that is not a line edit cannot take the validator, so it goes back unchanged.
        auto* riga = qobject_cast<QLineEdit*>(editor);
        if (!riga)
            return editor;
        riga->setObjectName(QStringLiteral("txtEdit"));
        QPalette p = riga->palette();
        p.setColor(QPalette::Base, ColoreQB(14));
        riga->setPalette(p);
        // The row is checked against the data because the percentage test reads griglia_, not the
        // table's own item.
        const bool percento = indice.row() < griglia_.righe.size() && Percentuale(griglia_.righe.at(indice.row()));
        QString maschera;
        // Each part of these masks is optional, so an emptied box is acceptable in all columns.
        switch (indice.column()) {
        case Np: maschera = QStringLiteral("\\s*\\d{0,3}\\s*"); break;
        case PrezzoTariffa:
        case Progetto:
        case Contratto:
            // A percentage allows three digits and two decimals after a dot or comma, such as
            // "12,5". An ordinary price allows eleven digits or dots, then a comma and up to five
            // decimals: "1.250,75" passes, as "1.250" fills the first part and ",75" the second. A
            // lone "=" is the other form allowed in both cases.
            maschera = percento ? QStringLiteral("\\s*\\d{0,3}([.,]\\d{0,2})?\\s*|=")
                                : QStringLiteral("\\s*[\\d.]{0,11}(,\\d{0,5})?\\s*|=");
            break;
        // The only mask with a minus sign, since this column holds a reduction as well as an
        // increase: "-5.000" passes, "-12345" has one digit too many.
        case Controllo: maschera = QStringLiteral("\\s*-?\\d{0,4}([.,]\\d{0,3})?\\s*"); break;
        // The incidences stop at two digits before the separator: "25.00" passes, "100" does not.
        default: maschera = QStringLiteral("\\s*\\d{0,2}([.,]\\d{0,2})?\\s*"); break;
        }
        // The line edit is the validator's parent, so both are deleted together when editing ends.
        riga->setValidator(new QRegularExpressionValidator(QRegularExpression(maschera), riga));
        return editor;
    }

private:
    const GrigliaPrezziLavoro& griglia_;
};

// The two incidence headers each over their pair of columns (price list, work).
class IntestazionePrezzi : public QHeaderView {
public:
    explicit IntestazionePrezzi(QWidget* genitore)
        : QHeaderView(Qt::Horizontal, genitore)
    {
    }

protected:
    // Sections outside the incidence columns are drawn as usual. Inside them, both halves of a
    // pair draw the same joined rectangle, so the centred heading runs across the boundary
    // whichever half is painted last.
    void paintSection(QPainter* pittore, const QRect& rettangolo, int indice) const override
    {
        if (indice < ManodoperaTariffa || indice > Sicurezza) {
            QHeaderView::paintSection(pittore, rettangolo, indice);
            return;
        }
        // Steps back to the first column of the pair by the parity of the distance from
        // ManodoperaTariffa: at distance 3 the remainder is 1, so the pair starts at distance 2;
        // at distance 2 the remainder is 0 and the section is itself the first.
        const int primo = indice - (indice - ManodoperaTariffa) % 2;
        QRect coppia = rettangolo;
        coppia.setLeft(sectionViewportPosition(primo));
        coppia.setWidth(sectionSize(primo) + sectionSize(primo + 1));
        QStyleOptionHeader opzione;
        initStyleOption(&opzione);
        opzione.rect = coppia;
        opzione.section = primo;
        // The text is read from the first column alone, so the second column's heading is not
        // shown.
        opzione.text = model()->headerData(primo, Qt::Horizontal).toString();
        opzione.textAlignment = Qt::AlignCenter;
        pittore->save();
        // Widens the drawing area to the pair and keeps the heading off the neighbouring sections;
        // the save and restore around it give the painter back unchanged for the next section.
        pittore->setClipRect(coppia);
        style()->drawControl(QStyle::CE_Header, &opzione, pittore, this);
        pittore->restore();
    }
};

QPlainTextEdit* CasellaTestoGestione(const QString& nome, bool gialla, QWidget* genitore)
{
    auto* t = new QPlainTextEdit(genitore);
    t->setObjectName(nome);
    t->setReadOnly(true);
    if (gialla) {
        QPalette p = t->palette();
        p.setColor(QPalette::Base, ColoreQB(14));
        t->setPalette(p);
    }
    return t;
}

// With no focus policy, a click on the button leaves the keyboard with the widget that had it,
// normally the grid, so the user can go on moving between cells.
QPushButton* Pulsante(const QString& nome, const QString& testo, QWidget* genitore)
{
    auto* b = new QPushButton(testo, genitore);
    b->setObjectName(nome);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

frmGestPrezzi::frmGestPrezzi(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmGestPrezzi"));
    setWindowTitle(TestiGestPrezzi::Titolo);
    Costruisce();
}

// Runs once, from the constructor, and makes the table without rows. The signals are connected
// last, when the widgets their handlers touch all exist.
void frmGestPrezzi::Costruisce()
{
    auto* radice = new QHBoxLayout(this);
    radice->setContentsMargins(4, 4, 4, 4);
    auto* sinistra = new QVBoxLayout;
    auto* barra = new QHBoxLayout;
    cmdRipristina_ = Pulsante(QStringLiteral("cmdAnnullaModifiche"), QStringLiteral("Annulla Modifiche"), this);
    cmdRibasso_ = Pulsante(QStringLiteral("cmdRibasso"),
                           QStringLiteral("Assegna Prezzi Unitari con lo stesso Ribasso (o Aumento)"), this);
    barra->addWidget(cmdRipristina_);
    barra->addWidget(cmdRibasso_);
    barra->addStretch();
    sinistra->addLayout(barra);
    grid_ = new QTableWidget(0, ColonneGestionePrezzi, this);
    grid_->setObjectName(QStringLiteral("GrigliaGestionePrezzi"));
    // The table does not take ownership of a delegate, so the grid is given as its parent to have
    // it deleted.
    grid_->setItemDelegate(new DelegatoPrezzi(griglia_, grid_));
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers only ask for editing; a cell opens only if RiempieRiga gave it the editable
    // flag.
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                           | QAbstractItemView::EditKeyPressed);
    grid_->setHorizontalHeader(new IntestazionePrezzi(grid_));
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setFixedHeight(TwipsInPixel(500));
    grid_->setWordWrap(false);
    // The filter sees the keys before the table does, which lets TastoGriglia replace the usual
    // Tab and arrow movement.
    grid_->installEventFilter(this);
    for (int c = 0; c < ColonneGestionePrezzi; ++c) {
        auto* h = new QTableWidgetItem(QString::fromUtf8(Colonne[c].intestazione));
        QFont f = h->font();
        // Bold goes to the headings before the incidences, except the control percentage.
        f.setBold(c != Controllo && c < ManodoperaTariffa);
        h->setFont(f);
        grid_->setHorizontalHeaderItem(c, h);
        grid_->setColumnWidth(c, TwipsInPixel(Colonne[c].twips));
        grid_->setColumnHidden(c, Colonne[c].twips == 0);
    }
    sinistra->addWidget(grid_, 1);
    radice->addLayout(sinistra, 0);

    auto* pannello = new QWidget(this);
    pannello->setMinimumWidth(TwipsInPixel(3600));
    auto* destra = new QVBoxLayout(pannello);
    destra->setContentsMargins(0, 0, 0, 0);
    auto* pulsanti = new QHBoxLayout;
    cmdOK_ = Pulsante(QStringLiteral("cmdOK"), QStringLiteral("&O.K."), this);
    cmdAnnulla_ = Pulsante(QStringLiteral("cmdAnnulla"), QStringLiteral("&Annulla"), this);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK_);
    pulsanti->addWidget(cmdAnnulla_);
    destra->addLayout(pulsanti);
    label3_ = new QLabel(pannello);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setWordWrap(true);
    label3_->installEventFilter(this);
    destra->addWidget(label3_);
    text1_[1] = CasellaTestoGestione(QStringLiteral("Text1(1)"), true, this);
    text1_[0] = CasellaTestoGestione(QStringLiteral("Text1(0)"), true, this);
    text1_[2] = CasellaTestoGestione(QStringLiteral("Text1(2)"), true, this);
    text1_[3] = CasellaTestoGestione(QStringLiteral("Text1(3)"), false, this);
    // The price list and article boxes hold one line each, so they get a fixed height and neither
    // wrap nor scroll.
    for (int i : {1, 0}) {
        text1_[i]->setFixedHeight(grid_->fontMetrics().height() + 10);
        text1_[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text1_[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text1_[i]->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    destra->addWidget(text1_[1]);
    destra->addWidget(text1_[0]);
    destra->addWidget(text1_[2], 2);
    label2_ = new QLabel(QStringLiteral("Testo Modificato\r\nClic QUI per modificarlo."), this);
    label2_->setObjectName(QStringLiteral("Label2(3)"));
    label2_->setCursor(Qt::PointingHandCursor);
    label2_->installEventFilter(this);
    // A text box receives its mouse events on the viewport, so a filter on the box itself would
    // miss the clicks.
    text1_[3]->viewport()->installEventFilter(this);
    destra->addWidget(label2_);
    destra->addWidget(text1_[3], 1);
    destra->addWidget(new QLabel(QStringLiteral("Computi che utilizzano l'Articolo Selezionato"), this));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    destra->addWidget(list1_, 1);
    destra->addWidget(new QLabel(QStringLiteral("Lista Computi del Lavoro Corrente:"), this));
    file1_ = new QListWidget(this);
    file1_->setObjectName(QStringLiteral("File1"));
    destra->addWidget(file1_, 1);
    command1_ =
        Pulsante(QStringLiteral("Command1"), QStringLiteral("Rimuovi l'articolo selezionato\ndalla griglia"), this);
    command2_ = Pulsante(QStringLiteral("Command2"),
                         QStringLiteral("Rimuovi dalla griglia tutti gli articoli\ndi tariffa modificati non "
                                        "utilizzati."),
                         this);
    destra->addWidget(command1_);
    destra->addWidget(command2_);
    aiuto_ = new QLabel(QStringLiteral("????\r\nClic QUI per chiarimenti su questa schermata."), this);
    aiuto_->setObjectName(QStringLiteral("Label1(1)"));
    aiuto_->setAlignment(Qt::AlignCenter);
    aiuto_->setCursor(Qt::PointingHandCursor);
    aiuto_->installEventFilter(this);
    destra->addWidget(aiuto_);
    radice->addWidget(pannello, 1);

    // As a child of the viewport the button floats over the cells, and AggiornaPannello can place
    // it with cell coordinates directly.
    cmdLinee_ = Pulsante(QStringLiteral("cmdLineeGuida"), QStringLiteral("&Linee\r\nGuida"), grid_->viewport());
    cmdLinee_->setFixedWidth(TwipsInPixel(875));
    cmdLinee_->hide();

    connect(cmdOK_, &QPushButton::clicked, this, &frmGestPrezzi::Ok);
    connect(cmdAnnulla_, &QPushButton::clicked, this, &frmGestPrezzi::Annulla);
    connect(cmdRipristina_, &QPushButton::clicked, this, &frmGestPrezzi::AnnullaModifiche);
    connect(cmdRibasso_, &QPushButton::clicked, this, &frmGestPrezzi::RibassoUnico);
    connect(command1_, &QPushButton::clicked, this, &frmGestPrezzi::RimuoveArticolo);
    connect(command2_, &QPushButton::clicked, this, &frmGestPrezzi::RimuoveNonUtilizzati);
    connect(cmdLinee_, &QPushButton::clicked, this, &frmGestPrezzi::LineeGuida);
    // The signal also fires when the code sets a text, a colour or flags. Without the riempimento_
    // test, the repainting done by DigitaCella would call DigitaCella again.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* cella) {
        if (!riempimento_)
            DigitaCella(cella->row(), cella->column(), cella->text());
    });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { AggiornaPannello(); });
    // Scrolling changes where the current cell lies in the viewport, so the position of the
    // floating button is worked out again.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { AggiornaPannello(); });
}

// Resets all that belongs to the previous set of rows, then fills the window. The list of bills is
// loaded before the grid because selecting a row calls AggiornaPannello, which searches those
// bills.
void frmGestPrezzi::Carica(const GrigliaPrezziLavoro& griglia, const RegolePrezziLavoro& regole,
                           const ContestoGestionePrezzi& contesto)
{
    griglia_ = griglia;
    regole_ = regole;
    contesto_ = contesto;
    // The keys are cut before the snapshot is taken, so griglia_ and istantanea_ start with the
    // same price-list names and can be compared row by row.
    TagliaChiaviTariffa(griglia_);
    istantanea_ = griglia_.righe;
    confermata_ = false;
    corretti_.clear();
    // Forgetting the last article forces the list of users to be rebuilt, even when the new first
    // row names the same article as before.
    ultimoArticolo_.clear();
    grid_->setColumnHidden(Moneta, !griglia_.colonnaValuta);
    grid_->setColumnWidth(Moneta, TwipsInPixel(220));
    cmdRibasso_->setVisible(regole_.opzioni.offertaPrezziUnitari);
    label3_->setText(QStringLiteral("La moneta corrente è:\r\n") + QString(15, QLatin1Char(' '))
                     + contesto_.valutaLavoro + QStringLiteral(" (") + SimboloValuta(contesto_.valutaLavoro)
                     + QStringLiteral(")\r\nI Prezzi di Progetto e di Contratto, se modificabili, vanno sempre "
                                      "digitati nella moneta corrente."));
    // When nothing may be edited, the work text takes the colour of the other read-only boxes and
    // the hand cursor goes away, since TestoModificato would return at once.
    if (Bloccata()) {
        QPalette p = text1_[3]->palette();
        p.setColor(QPalette::Base, ColoreQB(14));
        text1_[3]->setPalette(p);
        label2_->setCursor(Qt::ArrowCursor);
        text1_[3]->viewport()->setCursor(Qt::ArrowCursor);
    }
    CaricaListaComputi();
    RiempieGriglia();
    Dispone();
    Seleziona(0, Codice);
}

void frmGestPrezzi::CaricaListaComputi()
{
    file1_->clear();
    // The cached texts are keyed by file name only. They are dropped with the list because a bill
    // of the same name in another folder would otherwise be answered from the old text.
    computiLavoro_.clear();
    prezziComputi_.clear();
    if (contesto_.cartellaLavoro.isEmpty())
        return;
    // Each "?" stands for exactly one character, so "Progetto01" is listed but its companion
    // "Progetto01_Prz" is not. Letter case does not matter to the filter.
    computiLavoro_ =
        QDir(contesto_.cartellaLavoro)
            .entryList({QStringLiteral("progetto??"), QStringLiteral("variante??"), QStringLiteral("sal_??")},
                       QDir::Files, QDir::Name | QDir::IgnoreCase);
    file1_->addItems(computiLavoro_);
}

// Repeated after loading, showing and resizing, because the width depends both on the visible
// columns and on the window.
void frmGestPrezzi::Dispone()
{
    // Room for the vertical scroll bar and both frame edges is added to the columns, so that a
    // full set of columns needs no horizontal scrolling.
    int larghezza = TwipsInPixel(100) + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * grid_->frameWidth();
    for (int c = 0; c < ColonneGestionePrezzi; ++c)
        larghezza += grid_->isColumnHidden(c) ? 0 : grid_->columnWidth(c);
    // The grid as wide as its columns, narrower (scrolling) only when the panel needs the room;
    // the panel takes the rest.
    const int libera = width() - TwipsInPixel(3600) - 20;
    // The outer maximum wins over the available room. In pixels, with a minimum of 200: columns of
    // 900 and 700 free give 700, while 100 free still gives 200.
    grid_->setFixedWidth(std::max(TwipsInPixel(3000), std::min(larghezza, libera)));
}

void frmGestPrezzi::RiempieGriglia()
{
    riempimento_ = true;
    // Old spans would otherwise remain and cover rows of the new data.
    grid_->clearSpans();
    grid_->setRowCount(int(griglia_.righe.size()));
    for (int r = 0; r < griglia_.righe.size(); ++r)
        RiempieRiga(r);
    // One name over the rows of one price list.
    for (int r = 0; r < griglia_.righe.size();) {
        // Finds the end of a run of neighbouring rows with the same name. Only adjacent rows are
        // merged: the names A, A, B, A give one span over the first two, and the last A stays
        // alone.
        int fine = r + 1;
        while (fine < griglia_.righe.size()
               && griglia_.righe.at(fine).celle.value(Tariffa) == griglia_.righe.at(r).celle.value(Tariffa))
            ++fine;
        if (fine - r > 1)
            grid_->setSpan(r, Tariffa, fine - r, 1);
        // This is the loop's only advance: it jumps over the whole run just handled.
        r = fine;
    }
    riempimento_ = false;
}

void frmGestPrezzi::RiempieRiga(int r)
{
    // The old flag value is restored at the end instead of false, because RiempieGriglia calls
    // this with the flag already set and needs it to hold until its last row.
    const bool prima = riempimento_;
    riempimento_ = true;
    const RigaPrezziLavoro& riga = griglia_.righe.at(r);
    const QColor fissaSfondo = palette().color(QPalette::Button);
    const QColor fissaTesto = palette().color(QPalette::ButtonText);
    for (int c = 0; c < ColonneGestionePrezzi; ++c) {
        QTableWidgetItem* cella = grid_->item(r, c);
        // Items are created on the first pass and reused afterwards, so repainting a row keeps the
        // current cell and the selection.
        if (!cella) {
            cella = new QTableWidgetItem;
            grid_->setItem(r, c, cella);
        }
        cella->setText(riga.celle.value(c));
        // The price list column is painted as fixed whatever colour the row carries for it.
        const ColoreCellaPrezzi colore = c == 0 ? ColoreCellaPrezzi::Fissa : riga.colori.value(c);
        switch (colore) {
        case ColoreCellaPrezzi::Bianca:
            cella->setBackground(Qt::white);
            cella->setForeground(Qt::black);
            break;
        case ColoreCellaPrezzi::Fissa:
            cella->setBackground(fissaSfondo);
            cella->setForeground(fissaTesto);
            break;
        case ColoreCellaPrezzi::FuoriComputo:
            cella->setBackground(ColoreQB(14));
            cella->setForeground(ColoreQB(13));
            break;
        }
        cella->setTextAlignment(Qt::AlignVCenter
                                | (c <= Ridotto  ? Qt::AlignLeft
                                       : c <= Np ? Qt::AlignHCenter
                                                 : Qt::AlignRight));
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // The flags are set again at each painting, as they depend on the row and on the tender's
        // rules and not on the column alone.
        if (Modificabile(r, c))
            f |= Qt::ItemIsEditable;
        cella->setFlags(f);
    }
    riempimento_ = prima;
}

// A cell is open only if the window is not blocked, the row belongs to the bill and is not an
// internal price, and the column is one of the listed ones. Control percentage and contract price
// open only in a unit-price tender; price-list values stay closed.
bool frmGestPrezzi::Modificabile(int r, int c) const
{
    if (Bloccata() || r < 0 || r >= griglia_.righe.size())
        return false;
    const RigaPrezziLavoro& riga = griglia_.righe.at(r);
    if (!riga.delComputo || riga.celle.value(Tariffa) == Archivi::PrezziInterni)
        return false;
    switch (c) {
    case Np:
    case Progetto:
    case ColonnaPrezzi::Manodopera:
    case Sicurezza: return true;
    case Controllo:
    case Contratto: return regole_.opzioni.offertaPrezziUnitari;
    default: return false;
    }
}

// The row is changed in place by ModificaCellaPrezzi, which returns the message to show, or an
// empty text when it takes the value. Modificabile is asked again here because callers can reach
// this method without passing through the table's flags.
void frmGestPrezzi::DigitaCella(int r, int c, const QString& testo)
{
    if (r < 0 || r >= griglia_.righe.size())
        return;
    if (Modificabile(r, c)) {
        const QString rifiuto = ModificaCellaPrezzi(griglia_.righe[r], c, testo, regole_);
        if (!rifiuto.isEmpty())
            Avvisa(this, rifiuto);
    }
    // Done after a refusal too: the table still shows what was typed, and painting from griglia_
    // puts back what the row really holds. It also shows other cells of the row that the change
    // may have touched.
    RiempieRiga(r);
    AggiornaPannello();
}

void frmGestPrezzi::Seleziona(int riga, int colonna)
{
    // Without rows the upper limit of the clamp would be -1, below the lower one, which std::clamp
    // does not allow.
    if (griglia_.righe.isEmpty())
        return;
    // A row beyond the end becomes the last one: 10 in a grid of four rows selects row 3.
    grid_->setCurrentCell(std::clamp(riga, 0, int(griglia_.righe.size()) - 1), colonna);
    grid_->setFocus();
    // Called directly because the table sends no signal when the requested cell is already the
    // current one.
    AggiornaPannello();
}

// Needs a valid row index. The result is empty only if the row is outside the bill and no other
// bill's companion names the article, and AggiornaPannello relies on this to enable the removal
// button.
QStringList frmGestPrezzi::ComputiCheUsano(int r) const
{
    QStringList lista;
    const RigaPrezziLavoro& riga = griglia_.righe.at(r);
    if (riga.delComputo)
        lista << contesto_.computoCorrente << TestiGestPrezzi::Separatore;
    const QString tariffa = riga.celle.value(Tariffa);
    const QString codice = riga.celle.value(Codice);
    // The ordering keys of the prices companions: internal prices under "zzzzz".
    const QString chiave = tariffa == Archivi::PrezziInterni
        ? QString(Parola::PrezziInterni) + Segno::Separatore2 + codice + Segno::Separatore2
        : tariffa + codice + Segno::Separatore2;
    for (const QString& nome : computiLavoro_) {
        // The current bill is judged by delComputo above, from the rows being edited, and not by
        // its companion on disk.
        if (nome.compare(contesto_.computoCorrente, Qt::CaseInsensitive) == 0)
            continue;
        // Each companion read once per opening: moving along the grid stays quick on large works.
        auto letto = prezziComputi_.constFind(nome);
        if (letto == prezziComputi_.cend()) {
            const QString prezzi =
                TrovaPercorso(UnisciPercorso(contesto_.cartellaLavoro, nome + QStringLiteral("_Prz")));
            QString testo;
            // A missing or unreadable companion is stored as an empty text, so it is not tried
            // again at each movement, only after the next Carica.
            if (prezzi.isEmpty() || !LeggeFileTesto(prezzi, testo))
                testo.clear();
            letto = prezziComputi_.insert(nome, testo.toLower());
        }
        // A plain text search, with both sides in lower case. The separator that closes the key
        // prevents a match with an article whose code merely begins with the same characters.
        if (!letto->isEmpty() && letto->contains(chiave.toLower()))
            lista << nome;
    }
    return lista;
}

void frmGestPrezzi::AggiornaPannello()
{
    const int r = grid_->currentRow();
    const int c = grid_->currentColumn();
    // With no current row the panel keeps its texts, but the button must go, having no cell to
    // stand beside.
    if (r < 0 || r >= griglia_.righe.size()) {
        cmdLinee_->hide();
        return;
    }
    const RigaPrezziLavoro& riga = griglia_.righe.at(r);
    const QString tariffa = riga.celle.value(Tariffa);
    text1_[1]->setPlainText(tariffa);
    const QString np = riga.celle.value(Np).trimmed();
    // A row with number "001" and code "E.01.020.b" reads "Np001 --> E.01.020.b"; without a number
    // only the code is shown.
    text1_[0]->setPlainText((np.isEmpty() ? QString() : QStringLiteral("Np") + np + QStringLiteral(" --> "))
                            + riga.celle.value(Codice));
    text1_[2]->setPlainText(TestoDaCella(riga.celle.value(Testo)));
    text1_[3]->setPlainText(TestoDaCella(riga.celle.value(Ridotto)));
    const QString articolo = tariffa + QLatin1Char('\t') + riga.celle.value(Codice);
    // Searching the bills is the slow part, so it runs only when price list or code changes.
    // Moving between columns of one row leaves the list as it is.
    if (articolo != ultimoArticolo_) {
        ultimoArticolo_ = articolo;
        TariffaCorrente = tariffa;
        ArticoloCorrente = riga.celle.value(Codice);
        list1_->clear();
        list1_->addItems(ComputiCheUsano(r));
        // An article can be removed only if no bill uses it. A row of the current bill has at
        // least that bill in the list, so its button stays disabled.
        command1_->setEnabled(list1_->count() == 0);
    }
    // Internal prices and price lists whose name begins with "$" take no text of the work;
    // TestoModificato applies the same test before it opens.
    const bool testoVisibile = tariffa != Archivi::PrezziInterni && !tariffa.startsWith(QLatin1Char('$'));
    label2_->setVisible(testoVisibile);
    text1_[3]->setVisible(testoVisibile);
    const bool linee = c == Sicurezza && Modificabile(r, c);
    if (linee) {
        const QRect cella = grid_->visualRect(grid_->model()->index(r, c));
        cmdLinee_->setFixedHeight(2 * grid_->rowHeight(r));
        // The button sits against the right edge of the viewport, level with the top of the cell,
        // and is two rows high to hold its two-line caption.
        cmdLinee_->move(grid_->viewport()->width() - cmdLinee_->width(), cella.top());
    }
    cmdLinee_->setVisible(linee);
}

void frmGestPrezzi::TestoModificato()
{
    // The tests are repeated here because the method is public and can be called without a click
    // on the visible label.
    const int r = grid_->currentRow();
    if (Bloccata() || r < 0 || r >= griglia_.righe.size())
        return;
    RigaPrezziLavoro& riga = griglia_.righe[r];
    const QString tariffa = riga.celle.value(Tariffa);
    if (tariffa == Archivi::PrezziInterni || tariffa.startsWith(QLatin1Char('$')))
        return;
    const bool percento = Percentuale(riga);
    frmHelp finestra(this);
    QString prezzo = riga.celle.value(Moneta) + QStringLiteral("  ") + riga.celle.value(PrezzoTariffa);
    if (percento)
        prezzo += QLatin1Char(' ') + riga.celle.value(Unita);
    finestra.ImpostaArticolo(
        riga.celle.value(Codice) + QStringLiteral(" / ") + (percento ? QStringLiteral("%") : riga.celle.value(Unita)),
        tariffa, prezzo, TestoDaCella(riga.celle.value(Testo)), TestoDaCella(riga.celle.value(Ridotto)));
    // An emptied text gives the article back its price list's text: no text of the work.
    finestra.Conferma = [&riga](const QString& cella, const QString& testoLavoro) {
        // riga is a reference into griglia_.righe, so rows must not be added, removed or replaced
        // while the text window is open. The change reaches the table only with the RiempieRiga
        // below.
        riga.celle[Ridotto] = testoLavoro.isEmpty() ? QString() : cella;
    };
    if (finestra.ModificaTesto()) {
        RiempieRiga(r);
        AggiornaPannello();
    }
}

void frmGestPrezzi::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    Dispone();
}

// Carica may run before the window is visible, so the widths and the button's position are worked
// out again once it is shown.
void frmGestPrezzi::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    Dispone();
    AggiornaPannello();
}

// Returns true when the key is used up, even if no open cell was found and the cursor stays put;
// false leaves the key to the table. In a unit-price tender the right arrow goes from Progetto to
// Controllo, to Contratto, then over ManodoperaTariffa to Manodopera; otherwise it goes from
// Progetto straight to Manodopera.
bool frmGestPrezzi::TastoGriglia(int tasto)
{
    // Tab and the side arrows go to the next cell that can be edited, skipping the locked ones.
    const bool avanti = tasto == Qt::Key_Tab || tasto == Qt::Key_Right;
    if (!avanti && tasto != Qt::Key_Backtab && tasto != Qt::Key_Left)
        return false;
    // The side arrows stop at the ends of the row, while Tab and Shift+Tab go on to the next or
    // previous row.
    const bool riga = tasto == Qt::Key_Left || tasto == Qt::Key_Right;
    int r = grid_->currentRow(), c = grid_->currentColumn();
    const int righe = int(griglia_.righe.size());
    // At most one step for each cell of the grid, so the search ends even when no cell is open.
    for (int passi = 0; passi < righe * ColonneGestionePrezzi; ++passi) {
        c += avanti ? 1 : -1;
        if (c >= ColonneGestionePrezzi || c < 0) {
            if (riga)
                return true;
            r += avanti ? 1 : -1;
            if (r < 0 || r >= righe)
                return true;
            // Entering a new row, the search starts from its first column going forward and from
            // its last going back.
            c = avanti ? 0 : ColonneGestionePrezzi - 1;
        }
        if (Modificabile(r, c)) {
            grid_->setCurrentCell(r, c);
            return true;
        }
    }
    return true;
}

bool frmGestPrezzi::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Only bare keys are taken over; a combination such as Ctrl with an arrow keeps its usual
    // effect in the table.
    if (oggetto == grid_ && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(evento)->modifiers() == Qt::NoModifier
        && TastoGriglia(static_cast<QKeyEvent*>(evento)->key()))
        return true;
    // Shift+Tab arrives as Backtab with the Shift modifier set, so the test above lets it pass and
    // it needs a condition of its own.
    if (oggetto == grid_ && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Backtab && TastoGriglia(Qt::Key_Backtab))
        return true;
    // Labels have no click signal, so a mouse release on them is handled as the click; returning
    // true ends the event here.
    if (evento->type() == QEvent::MouseButtonRelease) {
        if (oggetto == label2_ || oggetto == text1_[3]->viewport()) {
            TestoModificato();
            return true;
        }
        if (oggetto == aiuto_) {
            Aiuto();
            return true;
        }
        if (oggetto == label3_) {
            Avvisa(this,
                   QStringLiteral("Questa è la moneta corrente impostata dall'utente. E con questa moneta "
                                  "devono essere digitati i Prezzi Unitari di Progetto e di Contratto, sempre "
                                  "e comunque, anche se l'articolo selezionato appartiene ad una tariffa con "
                                  "moneta diversa."));
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

namespace {

// The screenshots: a small work in a unit-price tender.
[[maybe_unused]] const bool registrata_frmGestPrezzi = RegistraFinestra(QStringLiteral("frmGestPrezzi"), []() -> QWidget* {
    auto* f = new frmGestPrezzi;
    GrigliaPrezziLavoro g;
    auto riga = [](const QString& ta, const QString& ar, const QString& um, const QString& listino,
                   const QString& progetto, const QString& controllo, const QString& contratto, bool usato) {
        RigaPrezziLavoro r;
        r.celle = QStringList(ColonneGestionePrezzi);
        // Column 0 is given as a sort key, name, character 1 and code, with ten "Z" in front when
        // the bill does not use the article. Carica then cuts it to the price-list name.
        r.celle[Tariffa] = (usato ? QString() : QString(10, QLatin1Char('Z'))) + ta + QChar(1) + ar;
        r.celle[Codice] = ar;
        r.celle[Unita] = um;
        r.celle[Testo] = QStringLiteral("Muratura in blocchi di calcestruzzo per opere di fondazione");
        r.celle[Moneta] = QStringLiteral("\u20ac");
        r.celle[PrezzoTariffa] = listino;
        r.celle[Progetto] = progetto;
        r.celle[Controllo] = controllo;
        r.celle[Contratto] = contratto;
        r.celle[ManodoperaTariffa] = r.celle[ColonnaPrezzi::Manodopera] = QStringLiteral("25.00");
        r.celle[SicurezzaTariffa] = r.celle[Sicurezza] = QStringLiteral("2.00");
        r.delComputo = usato;
        r.colori = QList<ColoreCellaPrezzi>(ColonneGestionePrezzi, ColoreCellaPrezzi::Bianca);
        for (int c : {0, 7, 11, 13})
            r.colori[c] = ColoreCellaPrezzi::Fissa;
        // Comes after the fixed colours because it replaces them all: a row outside the bill has
        // one colour throughout, apart from column 0, which RiempieRiga paints as fixed.
        if (!usato)
            r.colori.fill(ColoreCellaPrezzi::FuoriComputo);
        return r;
    };
    // The first row is consistent in its figures: with "=" as work price, 125,40 lowered by 5 %
    // gives 119,13. The last row is the one outside the bill.
    g.righe << riga("Regione2024", "E.01.010.a", "m3", "125,40", "=", "-5.000", "119,13", true)
            << riga("Regione2024", "E.01.020.b", "m2", "18,75", "20,00", "", "=", true)
            << riga("Regione2024", "E.02.030", "kg", "2,10", "=", "", "=", true)
            << riga("Regione2024", "E.09.999", "cad", "450,00", "430,00", "", "=", false);
    g.righe[1].celle[Np] = QStringLiteral("001");
    RegolePrezziLavoro regole;
    // Makes the single-reduction button visible and opens the control and contract columns.
    regole.opzioni.offertaPrezziUnitari = true;
    ContestoGestionePrezzi contesto;
    contesto.computoCorrente = QStringLiteral("Progetto01");
    // The context names no work folder, so the list of bills stays empty and no companion is read
    // from disk.
    f->Carica(g, regole, contesto);
    const QSize area = f->screen()->availableSize();
    // Multiplying before dividing keeps the integer arithmetic exact to the pixel: an available
    // area of 1920 by 1040 gives 1881 by 956.
    f->resize(area.width() * 98 / 100, area.height() * 92 / 100);
    return f;
});

} // namespace
