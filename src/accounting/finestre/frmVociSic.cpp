/*
 * Shows the items of one category of a computation in a table where the percentages and amounts of
 * materials, transport and safety are edited, under the totals, the gross and net amounts and the
 * category list. The constructor creates the controls, loads the model and then dresses the
 * tables, in that order, since the last step needs both; the rest waits for the first show. The
 * Mostra methods copy values from modello_ into the tables, where row r of FGrid1 stands for item
 * r - 1. One edit box serves the whole item table: a click goes through ModificaCella to
 * FuocoVoci, which gives the box the number rules of the column it lands on.
 */
#include "accounting/finestre/frmVociSic.h"

#include "core/Grafica.h"
#include "core/Importi.h"
#include "core/ModificaGriglia.h"
#include "core/Numeri.h"
#include "core/RigheGriglia.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "core/finestre/BarraPulsanti.h"
#include "core/finestre/EditorGriglia.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/GrigliaFlex.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QVBoxLayout>

namespace {

using namespace ColonnaVoceSic;

// One constant for the dialog's object name, the registration of its edit rules and the name
// handed to the grids, so that the three cannot drift apart.
const QLatin1String NomeFinestraVociSic("frmVociSic");

// Widths of the item table's columns (twips); 3, 4 and 5 hidden.
constexpr int LarghezzeVociSic[Colonne] = {450, 400, 1600, 0, 0, 0, 685, 685, 1400, 685, 1400, 685, 1400, 685, 1400};

// The first column of a header pair ("%" and "Importo" under one caption), or the column itself.
int PrimaDellaCoppiaSic(int colonna)
{
    // An odd distance from MaterialiPerc marks the second half of a pair. With MaterialiPerc at 7,
    // column 8 is at distance 1 and gives 7, while 9 is at distance 2 and gives 9. Columns before
    // MaterialiPerc stand alone.
    return colonna >= MaterialiPerc && (colonna - MaterialiPerc) % 2 == 1 ? colonna - 1 : colonna;
}

// The pairs run without gaps from MaterialiPerc to the last column; a single column added after
// them would be taken for half of a pair.
bool ColonnaInCoppiaSic(int colonna)
{
    return colonna >= MaterialiPerc && colonna < Colonne;
}

// Back and fore colours of a column of the item and totals tables; invalid: the grid's own.
void ColoriColonnaSic(int colonna, const QPalette& tavolozza, QColor& fondo, QColor& testo)
{
    // The two colours are set together or not at all, so callers need to test only fondo for
    // validity.
    fondo = testo = QColor();
    if (colonna == MaterialiPerc || colonna == MaterialiPerc + 1) {
        fondo = ColoreQB(10);
        testo = ColoreQB(0);
    } else if (colonna == TrasportiPerc || colonna == TrasportiPerc + 1) {
        fondo = ColoreQB(11);
        testo = ColoreQB(0);
    } else if (colonna == SicurezzaPerc || colonna == SicurezzaPerc + 1) {
        fondo = ColoreQB(12);
        testo = ColoreQB(14);
    } else if (colonna == ManodoperaPerc || colonna == ManodoperaPerc + 1) {
        // Labour follows the desktop's button colours, which is why the palette has to be passed
        // in.
        fondo = tavolozza.color(QPalette::Button);
        testo = tavolozza.color(QPalette::ButtonText);
    }
}

Qt::Alignment AllineamentoColonnaSic(int colonna)
{
    if (colonna == Numero || colonna == Capitolo)
        return Qt::AlignCenter;
    if (colonna == Articolo)
        return Qt::AlignLeft | Qt::AlignVCenter;
    return Qt::AlignRight | Qt::AlignVCenter;
}

// Limits editing to the columns from materials to the safety amount, leaving out labour, and sets
// the mode to 0 for the header row.
void RegoleVociSic(ContestoModifica& c)
{
    c.prima = MaterialiPerc;
    c.ultima = SicurezzaPerc + 1;
    if (c.riga < 1)
        c.modo = 0;
}

QLabel* EtichettaVociSic(QWidget* genitore, const QString& nome, const QString& testo = QString())
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(nome);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The item table's header

IntestazioneVociSic::IntestazioneVociSic(QWidget* genitore)
    : QHeaderView(Qt::Horizontal, genitore)
{
    // Lets a column be narrower than the minimum the style would otherwise impose on header
    // sections.
    setMinimumSectionSize(1);
    setHighlightSections(false);
    setSectionsClickable(false);
    // Move events are wanted with no button pressed too, since mouseMoveEvent changes the cursor
    // while hovering.
    setMouseTracking(true);
    setDefaultAlignment(Qt::AlignCenter);
}

void IntestazioneVociSic::paintSection(QPainter* pittore, const QRect& area, int sezione) const
{
    // A pair is painted whole from either of its sections, so that a repaint of one half
    // keeps the caption across both.
    const int prima = PrimaDellaCoppiaSic(sezione);
    QRect r = area;
    if (ColonnaInCoppiaSic(sezione)) {
        // The rectangle is rebuilt from the section positions, because area covers only the half
        // being painted. For halves 40 and 90 pixels wide, with the first at 200, both calls paint
        // from 200 for a width of 130.
        r.setLeft(sectionViewportPosition(prima));
        r.setWidth(sectionSize(prima) + sectionSize(prima + 1));
    }
    QStyleOptionHeader opzione;
    initStyleOption(&opzione);
    opzione.rect = r;
    // Section and caption are those of the first half: ImpostaTabelleSic leaves the caption of the
    // second half empty.
    opzione.section = prima;
    opzione.text = model() ? model()->headerData(prima, Qt::Horizontal).toString() : QString();
    opzione.textAlignment = Qt::AlignCenter;
    opzione.position = QStyleOptionHeader::Middle;
    // The font is changed on a painter that goes on to serve other sections, hence the save and
    // restore around the drawing.
    pittore->save();
    QFont carattere = font();
    carattere.setBold(prima >= Lordo);
    pittore->setFont(carattere);
    style()->drawControl(QStyle::CE_Header, &opzione, pittore, this);
    pittore->restore();
}

// Turns a left click on a section with an explanation into the Spiegazione signal. The section is
// sent as clicked, so the receiver can get either half of a pair. A point outside the sections
// gives -1 and fails the lower bound. The base class is not called, so a press here starts no
// column resizing by drag, and the widths stay in step with the totals table.
void IntestazioneVociSic::mousePressEvent(QMouseEvent* evento)
{
    const int sezione = logicalIndexAt(evento->position().toPoint());
    if (evento->button() == Qt::LeftButton && sezione >= Iv && sezione <= SicurezzaPerc + 1)
        emit Spiegazione(sezione);
}

void IntestazioneVociSic::mouseMoveEvent(QMouseEvent* evento)
{
    const int sezione = logicalIndexAt(evento->position().toPoint());
    // Same range as in mousePressEvent, so that the hand appears just where a click has an effect;
    // change the two together.
    setCursor(sezione >= Iv && sezione <= SicurezzaPerc + 1 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// ---------------------------------------------------------------------------------------------
// The edit box

CasellaVociSic::CasellaVociSic(QWidget* genitore)
    : CasellaFiltrata(genitore)
{
}

// Chooses the rules that Tasto and Incollato apply from here on. It has to be called whenever the
// box moves to a column of the other kind, as FuocoVoci does before showing it.
void CasellaVociSic::Imposta(bool percentuale, const ValutaCrono& valuta)
{
    percentuale_ = percentuale;
    valuta_ = valuta;
}

bool CasellaVociSic::Tasto(StatoCasella& stato, QChar tasto)
{
    // Percentages and amounts have different masks, and amounts also depend on the working
    // currency and its decimals. Incollato uses the same masks, so typed and pasted text follow
    // one format; a change here belongs there too.
    return percentuale_ ? EventiNumero(EventoTasto, stato, tasto, QStringLiteral("+/>00.00"))
                        : EventiPrezzo(EventoTasto, stato, tasto, QStringLiteral("+000.000.000"), valuta_.valutaLavoro,
                                       valuta_.decimali);
}

void CasellaVociSic::Incollato()
{
    // A paste arrives in one go, so the state is read from the box, passed through the number
    // rules as a whole and written back with Applica. Without that last step the box would keep
    // the raw text.
    StatoCasella stato = Stato();
    if (percentuale_)
        EventiNumero(EventoIncolla, stato, QChar(), QStringLiteral("+/>00.00"));
    else
        EventiPrezzo(EventoIncolla, stato, QChar(), QStringLiteral("+000.000.000"), valuta_.valutaLavoro,
                     valuta_.decimali);
    Applica(stato);
}

// ---------------------------------------------------------------------------------------------
// The window

frmVociSic::frmVociSic(ContestoVociSic contesto, QWidget* genitore)
    : QDialog(genitore)
    , contesto_(std::move(contesto))
{
    setObjectName(NomeFinestraVociSic);
    setWindowTitle(TestiVociSic::Titolo);
    // No caption bar of its own: it covers the work area over the editor.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Registered before CreaControlli, which gives the grids the same window name.
    RegistraRegoleModifica(NomeFinestraVociSic, RegoleModifica{RegoleVociSic, {}});
    // With no grid in the context the window works on an empty one of its own. propria_ owns it
    // and contesto_.griglia only points to it, so it has to live as long as the window.
    if (!contesto_.griglia) {
        propria_ = std::make_unique<GrigliaCategorie>();
        propria_->modo = QString(Modo::Sic);
        contesto_.griglia = propria_.get();
    }
    // The flag covers the whole span in which controls are created and filled by code rather than
    // by the user.
    caricando_ = true;
    CreaControlli();
    // The model is loaded before the tables are dressed, because ImpostaTabelleSic takes the
    // number and the descriptions of the categories from it.
    modello_.Carica(*contesto_.griglia, contesto_.valuta, messaggiCarica_);
    ImpostaTabelleSic();
    caricando_ = false;
    // The work area is kept in twips and converted here; if either side is zero the window takes
    // the free area of the primary screen.
    if (AreaLavoro.width > 0 && AreaLavoro.height > 0)
        setGeometry(TwipsInPixel(AreaLavoro.left), TwipsInPixel(AreaLavoro.top), TwipsInPixel(AreaLavoro.width),
                    TwipsInPixel(AreaLavoro.height));
    else
        setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
}

frmVociSic::~frmVociSic() = default;

bool frmVociSic::Modificata() const
{
    return ModificheDaSalvare(const_cast<frmVociSic*>(this));
}

// Builds the controls from top to bottom, with fixed captions only. Captions and widths of the
// tables come from ImpostaTabelleSic, the values from the Mostra methods.
void frmVociSic::CreaControlli()
{
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(6, 4, 6, 4);
    radice->setSpacing(3);

    // The bar: category, help buttons, then the command buttons.
    auto* barra = new QHBoxLayout;
    lbCategoria = EtichettaVociSic(this, QStringLiteral("lbCategoria"));
    QFont grassetto = font();
    grassetto.setBold(true);
    lbCategoria->setFont(grassetto);
    lbCategoria->setMinimumWidth(120);
    barra->addWidget(lbCategoria, 1);
    // The second button has no text here: it gets an icon and a tooltip after the loop.
    const QString aiuti[3] = {TestiVociSic::TabelleMateriali, QString(), QStringLiteral("?")};
    for (int i = 0; i < 3; ++i) {
        cmdHelp[i] = PulsanteSenzaFuoco(this, QStringLiteral("cmdHelp(%1)").arg(i), aiuti[i]);
        barra->addWidget(cmdHelp[i]);
        connect(cmdHelp[i], &QPushButton::clicked, this, [this, i] { cmdHelp_Click(i); });
    }
    cmdHelp[1]->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    cmdHelp[1]->setToolTip(QStringLiteral("Calcolatrice"));
    barra->addSpacing(12);
    barra->addWidget(PulsanteSenzaFuoco(this, QStringLiteral("cmdOK(0)"), QStringLiteral("Chiude")));
    radice->addLayout(barra);
    CostruisceBarraPulsanti(this, QStringLiteral("Stampa"), 1000, [this](int i) { cmdOK_Click(i); });

    // Upper band: SG and UI with the gross and net amounts; the category list.
    auto* alto = new QHBoxLayout;
    auto* sinistra = new QVBoxLayout;
    auto* parametri = new QHBoxLayout;
    const QString nomi[2] = {QStringLiteral("Spese Generali %"), QStringLiteral("Utile dell'Impresa %")};
    for (int k = 0; k < 2; ++k) {
        Label1[k] = EtichettaVociSic(this, QStringLiteral("Label1(%1)").arg(k), nomi[k]);
        lbIncidenze[k] = EtichettaVociSic(this, QStringLiteral("lbIncidenze(%1)").arg(k));
        lbIncidenze[k]->setFrameShape(QFrame::Panel);
        lbIncidenze[k]->setFrameShadow(QFrame::Sunken);
        lbIncidenze[k]->setMinimumWidth(60);
        lbIncidenze[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lbIncidenze[k]->setFont(grassetto);
        // A QLabel has no click signal, so the clicks on caption and value reach the window
        // through its event filter.
        for (QLabel* l : {Label1[k], lbIncidenze[k]}) {
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
        }
        parametri->addWidget(Label1[k]);
        parametri->addWidget(lbIncidenze[k]);
        parametri->addSpacing(8);
    }
    Label2[4] = EtichettaVociSic(this, QStringLiteral("Label2(4)"),
                                 QStringLiteral("<- Importi Lordi - Spese Generali - Utile dell'Impresa"));
    parametri->addWidget(Label2[4]);
    parametri->addStretch(1);
    sinistra->addLayout(parametri);
    // The 4 rows and 3 columns include the header row and the caption column; the amounts fill the
    // remaining 3 by 2.
    FGrid4 = new GrigliaFlex(4, 3, 1, 1, this);
    FGrid4->setObjectName(QStringLiteral("FGrid4"));
    FGrid4->ImpostaNomeFinestra(NomeFinestraVociSic);
    FGrid4->SetFocusRect(0);
    FGrid4->SetHighLight(0);
    FGrid4->setSelectionMode(QAbstractItemView::NoSelection);
    // A click on this table must not take the keyboard away from the edit box of the item table;
    // the category list and the totals are set the same way.
    FGrid4->setFocusPolicy(Qt::NoFocus);
    FGrid4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid4->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sinistra->addWidget(FGrid4);
    sinistra->addStretch(1);
    alto->addLayout(sinistra);
    auto* destra = new QVBoxLayout;
    Label2[0] = EtichettaVociSic(this, QStringLiteral("Label2(0)"), QStringLiteral("LISTA DELLE CATEGORIE"));
    Label2[0]->setFont(grassetto);
    destra->addWidget(Label2[0]);
    FGrid3 = new GrigliaFlex(0, 2, 0, 0, this);
    FGrid3->setObjectName(QStringLiteral("FGrid3"));
    FGrid3->ImpostaNomeFinestra(NomeFinestraVociSic);
    FGrid3->SetFocusRect(0);
    FGrid3->SetHighLight(0);
    FGrid3->setSelectionMode(QAbstractItemView::NoSelection);
    FGrid3->setFocusPolicy(Qt::NoFocus);
    FGrid3->horizontalHeader()->setStretchLastSection(true);
    FGrid3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    destra->addWidget(FGrid3, 1);
    Label2[1] = EtichettaVociSic(this, QStringLiteral("Label2(1)"),
                                 QStringLiteral("Selezionare con il mouse o con i tasti Ctr+PgSù e Ctr+PgGiù"));
    destra->addWidget(Label2[1]);
    alto->addLayout(destra, 1);
    radice->addLayout(alto);

    // The totals, the category-wide incidence over the current column, the item.
    FGrid2 = new GrigliaFlex(2, Colonne, 0, 0, this);
    FGrid2->setObjectName(QStringLiteral("FGrid2"));
    FGrid2->ImpostaNomeFinestra(NomeFinestraVociSic);
    FGrid2->SetFocusRect(0);
    FGrid2->SetHighLight(0);
    FGrid2->setSelectionMode(QAbstractItemView::NoSelection);
    FGrid2->setFocusPolicy(Qt::NoFocus);
    FGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Kept to the left without stretching, so that its columns stand over those of the item table
    // below.
    radice->addWidget(FGrid2, 0, Qt::AlignLeft);
    // The band has no layout: MostraIncidenzaCategoria places its labels by hand over the current
    // column. The fixed height, enough for two lines of text, keeps the tables from jumping when
    // the labels are shown or hidden.
    fasciaIncidenza_ = new QWidget(this);
    fasciaIncidenza_->setFixedHeight(fontMetrics().height() * 2 + 8);
    lbHelp[0] = EtichettaVociSic(fasciaIncidenza_, QStringLiteral("lbHelp(0)"), QStringLiteral("Clic QUI -->"));
    IncidenzaCat = EtichettaVociSic(fasciaIncidenza_, QStringLiteral("IncidenzaCat"));
    // Without this the label would not paint the Window colour that MostraIncidenzaCategoria puts
    // in its palette.
    IncidenzaCat->setAutoFillBackground(true);
    IncidenzaCat->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    IncidenzaCat->setFrameShape(QFrame::Box);
    IncidenzaCat->setFont(grassetto);
    lbHelp[1] = EtichettaVociSic(fasciaIncidenza_, QStringLiteral("lbHelp(1)"));
    lbHelp[1]->setWordWrap(true);
    for (QLabel* l : {lbHelp[0], IncidenzaCat, lbHelp[1]}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        l->hide();
    }
    radice->addWidget(fasciaIncidenza_);
    lbVoce = EtichettaVociSic(this, QStringLiteral("lbVoce"));
    lbVoce->setMinimumWidth(100);
    radice->addWidget(lbVoce);

    auto* basso = new QHBoxLayout;
    FGrid1 = new GrigliaFlex(1, Colonne, 1, 0, this);
    FGrid1->setObjectName(QStringLiteral("FGrid1"));
    FGrid1->ImpostaNomeFinestra(NomeFinestraVociSic);
    // The header is replaced before ImpostaTabelleSic sets the column widths, because a Qt table
    // keeps them in its header and a later replacement would lose them.
    auto* intestazione = new IntestazioneVociSic(FGrid1);
    FGrid1->setHorizontalHeader(intestazione);
    connect(intestazione, &IntestazioneVociSic::Spiegazione, this, &frmVociSic::Spiegazione);
    FGrid1->SetFocusRect(0);
    FGrid1->SetHighLight(0);
    FGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    FGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is kept in view because the table's width is computed once with room for it,
    // whatever the number of items.
    FGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    basso->addWidget(FGrid1, 0);
    lbHelp[2] = EtichettaVociSic(
        this, QStringLiteral("lbHelp(2)"),
        QStringLiteral("La Colonna \"Iv\" riporta le percentuali dell'Importo della Sicurezza delle singole voci di "
                       "computo rispetto all'Importo complessivo della Sicurezza dell'intera Categoria.\n\nTutte le "
                       "incidenze percentuali (Materiali, Trasporti e Sicurezza) sono modificabili per ogni singola "
                       "Voce di Computo, sicchè ognuna di esse potrà incidere sulle Medie Globali in funzione del loro "
                       "\"Peso Specifico\" rispetto agli importi complessivi."));
    lbHelp[2]->setWordWrap(true);
    lbHelp[2]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbHelp[2]->setMinimumWidth(140);
    basso->addWidget(lbHelp[2], 1);
    radice->addLayout(basso, 1);

    txtEdit = new CasellaVociSic(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->hide();
    // textEdited is emitted for changes by the user and not for setText, so filling the box from
    // code does not count as an edit.
    connect(txtEdit, &QLineEdit::textEdited, this, &frmVociSic::TestoModificato);
    // Has to stay before the installEventFilter below: Qt asks the filter installed last first,
    // which lets the window see the page keys ahead of the grid's handling.
    CollegaEditorGriglia(FGrid1, txtEdit, [this] { FuocoVoci(); });
    // After the grid's own key handling, so that PageUp and PageDown change category here.
    txtEdit->installEventFilter(this);
    // The box lies over the grid and does not belong to a cell, so it has to be moved along when
    // the rows scroll.
    connect(FGrid1, &GrigliaFlex::Scroll, this, [this] { RiposizionaEditor(*FGrid1, txtEdit); });
    connect(FGrid1, &GrigliaFlex::MouseDown, this, [this](Qt::MouseButton pulsante, Qt::KeyboardModifiers, QPoint) {
        // Row 0 is the header, whose clicks are handled by IntestazioneVociSic.
        if (pulsante == Qt::LeftButton && FGrid1->Row() >= 1)
            ModificaCella(FGrid1->Row(), FGrid1->Col());
    });
    connect(FGrid3, &GrigliaFlex::MouseDown, this, [this](Qt::MouseButton pulsante, Qt::KeyboardModifiers, QPoint) {
        if (pulsante == Qt::LeftButton && FGrid3->Rows() > 0)
            EntraCategoria(FGrid3->Row());
    });

    // Categories with the keys, with or without Ctrl; F2 the category-wide incidence.
    const struct {
        QKeySequence tasti;
        int passo;
    } scorciatoie[] = {{QKeySequence(Qt::Key_PageUp), -1},
                       {QKeySequence(Qt::Key_PageDown), 1},
                       {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
                       {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1}};
    for (const auto& s : scorciatoie) {
        auto* scorciatoia = new QShortcut(s.tasti, this);
        // Copied so that the lambda holds its own value: s refers to an array that is gone when
        // this method ends.
        const int passo = s.passo;
        connect(scorciatoia, &QShortcut::activated, this, [this, passo] { CambiaCategoria(passo); });
    }
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, [this] {
        // F2 works only when the current column is itself a percentage column. This is stricter
        // than the test in MostraIncidenzaCategoria, which accepts any column that maps to one.
        if (IncidenzeCategorie::ColonnaPercentuale(FGrid1->Col()) == FGrid1->Col())
            IncidenzaCat_Click();
    });
}

void frmVociSic::ImpostaTabelleSic()
{
    // The item table: its header and widths; as wide as its columns and the scroll bar.
    const QString testate[Colonne] = {QStringLiteral("N°"),
                                      QStringLiteral("cap"),
                                      QStringLiteral("Voce\nComputo"),
                                      QString(),
                                      QString(),
                                      QString(),
                                      QStringLiteral("Iv (?)\n%"),
                                      QStringLiteral("Materiali (?)\n%           Importo"),
                                      QString(),
                                      QStringLiteral("Trasp. e Noli (?)\n%          Importo"),
                                      QString(),
                                      QStringLiteral("SICUREZZA (?)\n%          Importo"),
                                      QString(),
                                      QStringLiteral("MANO d'OPERA\n%          Importo"),
                                      QString()};
    int larghezza = 0;
    for (int c = 0; c < Colonne; ++c) {
        // Row 0 supplies the header texts that paintSection reads. The second column of each pair
        // stays empty, its caption being written under the first.
        FGrid1->SetTextMatrix(0, c, testate[c]);
        FGrid1->SetColWidth(c, TwipsInPixel(LarghezzeVociSic[c]));
        // The converted widths are added up, rather than converting the total, so that the sum
        // carries the same rounding as the columns.
        larghezza += TwipsInPixel(LarghezzeVociSic[c]);
    }
    // The captions have two lines, so with a large font the height grows beyond the 500 twips.
    FGrid1->SetRowHeight(0, std::max(TwipsInPixel(500), fontMetrics().height() * 2 + 6));
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Room for the columns, the scroll bar, a small margin and the frame on both sides; there is
    // no horizontal scroll bar to reach a column left out.
    FGrid1->setFixedWidth(larghezza + barra + TwipsInPixel(50) + 2 * FGrid1->frameWidth());

    // The totals table: the same columns, the first over 0, 1 and a third of 2.
    const int larghezze2[Colonne] = {
        450 + 400 + 512, 0, 0, 0, 0, 0, 1088 + 685, 685, 1400, 685, 1400, 685, 1400, 685, 1400};
    // The 1600 twips of the third item column are split into 512 for the first cell and 1088 for
    // Iv. So 1362 + 1773 = 3135, equal to 450 + 400 + 1600 + 685 above, and the materials columns
    // start at the same point in both tables. A change to one set of widths needs the same change
    // in the other.
    for (int c = 0; c < Colonne; ++c)
        FGrid2->SetColWidth(c, TwipsInPixel(larghezze2[c]));
    // The first cell covers both rows, so only the text of row 0 is seen in that column.
    FGrid2->setSpan(0, 0, 2, 1);
    const int riga = fontMetrics().height() + 6;
    FGrid2->SetRowHeight(0, riga);
    FGrid2->SetRowHeight(1, riga);
    FGrid2->setFixedSize(larghezza + 2 * FGrid2->frameWidth(), 2 * riga + 2 * FGrid2->frameWidth());

    // The gross and net amounts.
    const int largo4 = TwipsInPixel(6800);
    FGrid4->SetColWidth(0, TwipsInPixel(1900));
    // In twips, (6800 - 1900) / 2 - 50 = 2400, and the last column gets 10 more; the 90 left over
    // remain as a margin on the right.
    const int colonna4 = (largo4 - TwipsInPixel(1900)) / 2 - TwipsInPixel(50);
    FGrid4->SetColWidth(1, colonna4);
    FGrid4->SetColWidth(2, colonna4 + TwipsInPixel(10));
    const QString righe4[4] = {QString(), QStringLiteral("Voce selezionata"), EtichettaCategoriaSic,
                               EtichettaComputoSic};
    const QString colonne4[3] = {QString(), QStringLiteral("Importi Lordi"), QStringLiteral("Importi Netti")};
    for (int c = 1; c < 3; ++c)
        FGrid4->SetTextMatrix(0, c, colonne4[c]);
    // The order of these captions is the order of the importi array in MostraImportiVoce.
    for (int r = 1; r < 4; ++r) {
        FGrid4->SetTextMatrix(r, 0, righe4[r]);
        FGrid4->SetRowHeight(r, riga);
    }
    // The header row is given no height above, so its own is read back; the other three have the
    // common one.
    FGrid4->setFixedSize(largo4 + 2 * FGrid4->frameWidth(), FGrid4->RowHeight(0) + 3 * riga + 2 * FGrid4->frameWidth());

    // The category list: number (widened to fit) and description.
    FGrid3->SetRows(modello_.Categorie());
    for (int k = 0; k < modello_.Categorie(); ++k) {
        FGrid3->SetTextMatrix(k, 0, QString::number(k + 1));
        FGrid3->SetTextMatrix(k, 1, modello_.Descrizione(k));
        FGrid3->SetRowHeight(k, riga);
    }
    // Starts very narrow, so that the width comes from the numbers themselves through
    // AllargaColonna.
    FGrid3->SetColWidth(0, TwipsInPixel(100));
    AllargaColonna(*FGrid3, 100);
    FGrid3->SetColWidth(1, TwipsInPixel(5000));
    // The list takes its height from FGrid4, whose size must therefore be set first, and may grow
    // by four lines of text at most.
    FGrid3->setMinimumHeight(FGrid4->height());
    FGrid3->setMaximumHeight(FGrid4->height() + fontMetrics().height() * 4);
    MostraParametri();
}

void frmVociSic::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Attiva runs at the first show only, not when the window is hidden and shown again. The flag
    // is set before the call, so a show event arriving in the meantime does not start it twice.
    // Waiting for the show matters because the incidence band and the edit box depend on
    // isVisible().
    if (!attivata_) {
        attivata_ = true;
        Attiva();
    }
}

void frmVociSic::MostraParametri()
{
    lbIncidenze[0]->setText(modello_.SpeseGenerali());
    lbIncidenze[1]->setText(modello_.Utile());
}

// Redraws the window for the category that is current in the model; whoever changes category must
// do so in the model first. It moves neither the current cell nor the edit box, which are
// FuocoVoci's task.
void frmVociSic::MostraCategoria()
{
    const int k = modello_.Corrente();
    lbCategoria->setText(QStringLiteral("  Categoria n.%1:  ").arg(k + 1) + modello_.Descrizione(k).toUpper());
    FGrid1->SetRedraw(false);
    // One row more than the items, for the header: 12 items take 13 rows, and an empty category
    // leaves the header alone.
    FGrid1->SetRows(int(modello_.Voci().size()) + 1);
    for (int i = 0; i < modello_.Voci().size(); ++i)
        ColoraRigaSic(i);
    FGrid1->SetRedraw(true);
    // The whole list is gone through, so that the row highlighted before gets back its own colour
    // through the invalid QColor.
    for (int r = 0; r < FGrid3->Rows(); ++r)
        for (int c = 0; c < 2; ++c)
            FGrid3->SetCellBackColor(r, c, r == k ? ColoreQB(14) : QColor());
    MostraTotali();
    MostraImportiVoce();
}

// Writes the texts of item i as well as its colours and alignment, so it also serves to refresh a
// single row.
void frmVociSic::ColoraRigaSic(int i)
{
    const int r = i + 1;
    const QPalette tavolozza = palette();
    for (int c = 0; c < Colonne; ++c) {
        FGrid1->SetTextMatrix(r, c, modello_.Cella(i, c));
        // item() counts from the first row under the header, so item i is at row i here but at r =
        // i + 1 in the grid's own calls.
        if (QTableWidgetItem* e = FGrid1->item(i, c))
            e->setTextAlignment(AllineamentoColonnaSic(c));
        QColor fondo;
        QColor testo;
        ColoriColonnaSic(c, tavolozza, fondo, testo);
        // Labour below zero: materials, transport and safety exceed the item's net amount.
        if (c >= ManodoperaPerc && modello_.ManodoperaNegativa(i))
            testo = ColoreQB(12);
        // Labour columns have a valid background, so their text colour is set at each pass and
        // returns to normal once the labour is no longer negative.
        if (fondo.isValid()) {
            FGrid1->SetCellBackColor(r, c, fondo);
            FGrid1->SetCellForeColor(r, c, testo);
        }
    }
}

void frmVociSic::MostraTotali()
{
    const QPalette tavolozza = palette();
    // Pointers to the model's own lists, not copies: they serve only within this method.
    const QStringList* righe[2] = {&modello_.TotaleCategoria(), &modello_.TotaleComputo()};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < Colonne; ++c) {
            // value() gives an empty text beyond the end of the list, so a list shorter than the
            // columns leaves blank cells.
            FGrid2->SetTextMatrix(r, c, righe[r]->value(c));
            // The first column holds the row's caption here, not an item number, and is aligned
            // right instead of centred.
            if (QTableWidgetItem* e = FGrid2->item(r, c))
                e->setTextAlignment(c == Numero ? Qt::AlignRight | Qt::AlignVCenter : AllineamentoColonnaSic(c));
            QColor fondo;
            QColor testo;
            ColoriColonnaSic(c, tavolozza, fondo, testo);
            if (fondo.isValid()) {
                FGrid2->SetCellBackColor(r, c, fondo);
                FGrid2->SetCellForeColor(r, c, testo);
            }
        }
        FGrid2->SetCellFontBold(r, Iv, true);
    }
    FGrid2->clearSelection();
}

void frmVociSic::MostraImportiVoce()
{
    const int i = FGrid1->Row() - 1;
    // With the cursor on the header or in an empty category the first row shows the amounts of a
    // default ImportiSic, while category and computation are shown as usual.
    const ImportiSic voce = i >= 0 && i < modello_.Voci().size() ? modello_.ImportiVoce(i) : ImportiSic();
    const ImportiSic importi[3] = {voce, modello_.ImportiCategoria(), modello_.CalcolaNettoTotale()};
    for (int r = 0; r < 3; ++r) {
        FGrid4->SetTextMatrix(r + 1, 1, modello_.TestoImporto(importi[r].lordo));
        FGrid4->SetTextMatrix(r + 1, 2, modello_.TestoImporto(importi[r].netto));
        for (int c = 1; c < 3; ++c) {
            FGrid4->SetCellFontBold(r + 1, c, true);
            // item() leaves out the header row and the caption column: the cell at (r + 1, c) for
            // the grid is (r, c - 1) here.
            if (QTableWidgetItem* e = FGrid4->item(r, c - 1))
                e->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    FGrid4->clearSelection();
}

// The category-wide value over the current percentage column, with its two hints beside it.
void frmVociSic::MostraIncidenzaCategoria()
{
    const int pc = IncidenzeCategorie::ColonnaPercentuale(FGrid1->Col());
    // Nothing is shown for a column without a category-wide value, for an empty category or before
    // the window is visible, when the column positions used below are not yet settled.
    const bool mostra = pc >= 0 && !modello_.Voci().isEmpty() && isVisible();
    for (QLabel* l : {lbHelp[0], IncidenzaCat, lbHelp[1]})
        l->setVisible(mostra);
    if (!mostra)
        return;
    // Carries the column's position from the grid's viewport into the band's coordinates, both
    // being children of the window. With grid and band at 6, a frame of 1 and the column at 200, x
    // is 6 - 6 + 1 + 200 = 201.
    const int x = FGrid1->x() - fasciaIncidenza_->x() + FGrid1->frameWidth() + FGrid1->columnViewportPosition(pc);
    const int alto = fasciaIncidenza_->height() - 4;
    IncidenzaCat->setGeometry(x, 2, FGrid1->columnWidth(pc), alto);
    QPalette p = IncidenzaCat->palette();
    QColor fondo;
    QColor testo;
    ColoriColonnaSic(pc, palette(), fondo, testo);
    p.setColor(QPalette::Window, fondo);
    p.setColor(QPalette::WindowText, testo);
    IncidenzaCat->setPalette(p);
    IncidenzaCat->setText(modello_.IncidenzaCategoria(pc) + QLatin1Char(' '));
    // The left hint ends 2 pixels before the value and is cut at the band's edge. With x at 60 and
    // a distance of 90 pixels it starts at 0 and is 58 wide.
    const int sinistra0 = std::max(0, x - TwipsInPixel(1350));
    lbHelp[0]->setGeometry(sinistra0, 2, x - sinistra0 - 2, alto);
    lbHelp[1]->setText(QStringLiteral("per assegnare incidenza \"") + IncidenzeCategorie::NomeColonna(pc)
                       + QStringLiteral("\" uguale per tutte le Voci della Categoria Corrente."));
    // The right hint takes the space that remains, up to 6500 twips, but never less than 80
    // pixels, even if it then runs past the end of the band.
    const int sinistra1 = x + IncidenzaCat->width() + TwipsInPixel(25);
    lbHelp[1]->setGeometry(sinistra1, 0,
                           std::max(80, std::min(TwipsInPixel(6500), fasciaIncidenza_->width() - sinistra1)),
                           fasciaIncidenza_->height());
}

// The edit box on the current cell, the item's label and amounts.
void frmVociSic::FuocoVoci()
{
    const int i = FGrid1->Row() - 1;
    // On the header or with no items there is nothing to edit: the box and the label are cleared,
    // and the band and amounts are still refreshed so that they do not keep the previous item's
    // values.
    if (i < 0 || i >= modello_.Voci().size()) {
        txtEdit->hide();
        lbVoce->clear();
        MostraIncidenzaCategoria();
        MostraImportiVoce();
        return;
    }
    const int c = FGrid1->Col();
    // Comes before MostraEditor, so that the box already has the number rules of the new column
    // when it appears. An amount column differs from its percentage column and gets the price
    // rules.
    txtEdit->Imposta(IncidenzeCategorie::ColonnaPercentuale(c) == c, contesto_.valuta);
    MostraIncidenzaCategoria();
    MostraEditor(*FGrid1, txtEdit, true, isVisible());
    QString testo = modello_.Cella(i, Testo);
    // Each double line break mark becomes a space; simplified() below then reduces runs of white
    // space to one and trims the ends, which keeps the label on one line.
    testo.replace(QString(2, Segno::AcapoTesto), QStringLiteral(" "));
    lbVoce->setText(QStringLiteral("   Voce n.") + modello_.Cella(i, Numero) + QStringLiteral(":  ")
                    + modello_.Cella(i, Articolo) + QStringLiteral(" - ") + testo.simplified()
                    + QStringLiteral(" ..."));
    MostraImportiVoce();
}

// Starts editing a cell given in grid coordinates, where the items occupy rows 1 to Voci().size().
// Any other row only refreshes the box and the labels around it.
void frmVociSic::ModificaCella(int riga, int colonna)
{
    if (riga < 1 || riga > modello_.Voci().size()) {
        FuocoVoci();
        return;
    }
    FGrid1->SetRow(riga);
    int modo = 1;
    QString testo;
    AvviaModifica(modo, testo, *FGrid1, txtEdit, riga, colonna);
    // FuocoVoci reads row and column back from the grid, not from the arguments, so it has to
    // follow both SetRow and AvviaModifica.
    FuocoVoci();
}
