/*
 * Lets the user give the items of a bill to groups: free items on the left, those of the current
 * group on the right, the list of groups below. CreaControlli builds the controls, and Carica must
 * run after the constructor to load modello_ and fill them. From then on the handlers change
 * modello_ and redraw the grids from it, except in a mouse drag, where MarcheDallaLista reads the
 * marks back from the grid. Item i of a list sits on grid row i + 1. RiportaAssociazioni carries
 * the result to the caller's GrigliaCategorie and then calls salva_.
 */
#include "chapters/finestre/frmAssociazioni.h"

#include "core/Grafica.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TrascinamentoGriglia.h"
#include "core/Vocabolario.h"
#include "core/finestre/BarraPulsanti.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmGuida.h"
#include "core/finestre/frmHelpRTF.h"
#include "chapters/Raggruppamenti.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* EtichettaAssociazioni(QWidget* genitore, const QString& nome, const QString& testo = QString())
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(nome);
    return l;
}

} // namespace

// A bill of three chapters for the screenshot, with items already given to two categories.
struct frmAssociazioni::Esempio_ {
    TabellaVoci tabella;
    ComputoGruppi computo;
    GrigliaCategorie griglia;
    Esempio_()
    {
        const struct {
            int capitolo;
            const char* articolo;
            const char* importo;
            const char* testo;
        } voci[] = {{1, "E.01.010", "4250.00", "Scavo di sbancamento eseguito con mezzi meccanici"},
                    {1, "E.01.020", "1830.50", "Rinterro con materiale proveniente dagli scavi"},
                    {2, "E.03.010", "12400.00", "Calcestruzzo per strutture in elevazione"},
                    {2, "E.03.040", "8625.40", "Acciaio in barre per cemento armato"},
                    {2, "E.05.010", "6310.00", "Muratura in blocchi di laterizio"},
                    {3, "E.11.005", "3980.00", "Impianto elettrico: punto luce"},
                    {3, "E.11.030", "2210.75", "Quadro elettrico di appartamento"}};
        // One row more than the seven items, because row 0 is left free and the items are written
        // from row 1 on.
        tabella.ImpostaRighe(int(std::size(voci)) + 1);
        int i = 1;
        for (const auto& v : voci) {
            tabella.ImpostaCella(i, ColNumero, QString::number(i).rightJustified(4));
            tabella.ImpostaCella(i, ColCapitolo, QString::number(v.capitolo));
            tabella.ImpostaCella(i, ColArticolo, QString::fromUtf8(v.articolo));
            tabella.ImpostaCella(i, ColImporto, QString::fromUtf8(v.importo));
            tabella.ImpostaCella(i, ColTesto, QString::fromUtf8(v.testo));
            // The total is summed from the same amounts as the rows, so the two agree: the seven
            // items give 39606.65.
            computo.lavoriMisura += QString::fromUtf8(v.importo).toDouble();
            ++i;
        }
        // The address of a sibling member: an Esempio_ must stay where it was built, since a copy
        // would still point at the table of the first one.
        computo.voci = &tabella;
        const QString fine = QString(Segno::FineTitolo);
        computo.testate = {QStringLiteral("Scavi e rinterri") + fine + QStringLiteral("010101"),
                           QStringLiteral("Strutture") + fine + QStringLiteral("010102"),
                           QStringLiteral("Impianti") + fine + QStringLiteral("010103")};
        GrigliaRaggruppamento g;
        g.AggiungeRiga(QString(Parola::AllestimentoCantiere));
        for (const char* c : {"Scavi e rinterri", "Opere in cemento armato", "Murature", "Impianti elettrici"})
            g.AggiungeRiga(QString::fromUtf8(c));
        g.AggiungeRiga();
        VoceAssociata v;
        v.numero = 1;
        v.capitolo = 1;
        v.articolo = QStringLiteral("E.01.010");
        v.importo = QStringLiteral("4250.00");
        v.senzaSpazi = v.articolo;
        g.ImpostaCella(2, ColonnaGruppo::Articoli, ComponeVociAssociate({v}));
        v.numero = 3;
        v.capitolo = 2;
        v.articolo = v.senzaSpazi = QStringLiteral("E.03.010");
        g.ImpostaCella(3, ColonnaGruppo::Articoli, ComponeVociAssociate({v}));
        griglia.modo = QString(Modo::Gpp);
        griglia.Carica(g);
    }
};

// The address of griglia is kept, not a copy, so the caller's grid must outlive the window. salva
// may be empty: RiportaAssociazioni then counts the save as done.
frmAssociazioni::frmAssociazioni(GrigliaCategorie& griglia, const ComputoGruppi& computo, std::function<bool()> salva,
                                 QWidget* genitore)
    : QDialog(genitore)
    , griglia_(&griglia)
    , computo_(computo)
    , salva_(std::move(salva))
{
    setObjectName(QStringLiteral("frmAssociazioni"));
    setWindowTitle(QStringLiteral("Associazione  Voci di Computo a:"));
    CreaControlli();
}

frmAssociazioni::~frmAssociazioni() = default;

void frmAssociazioni::CreaControlli()
{
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(4, 4, 4, 4);
    radice->setSpacing(4);

    auto* testa = new QHBoxLayout;
    auto* titolo =
        EtichettaAssociazioni(this, QStringLiteral("lbForm(0)"), QStringLiteral("Associazione  Voci di Computo a:"));
    lbForm1 = EtichettaAssociazioni(this, QStringLiteral("lbForm(1)"));
    for (QLabel* l : {titolo, lbForm1}) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        l->setFont(f);
    }
    lbForm1->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(ColoreQB(1).name()));
    testa->addWidget(titolo);
    testa->addWidget(lbForm1);
    testa->addStretch(1);
    testa->addWidget(PulsanteSenzaFuoco(this, QStringLiteral("cmdOK(0)"), QStringLiteral("Chiude")));
    radice->addLayout(testa);
    CostruisceBarraPulsanti(this, QStringLiteral("Svuota Tutto"), 1500, [this](int i) { cmdOK_Click(i); });

    const QStringList intestazioni = {QString(),
                                      QStringLiteral("N."),
                                      QStringLiteral("Ca"),
                                      QStringLiteral("Articolo"),
                                      QStringLiteral("Importo"),
                                      QStringLiteral("Descrizione"),
                                      QString()};
    // Grid 0 takes the free items, grid 1 those of the current group and grid 2 the groups
    // themselves. The first two share the same seven columns, so that one set of handlers serves
    // both; the group list needs two.
    for (int l = 0; l < 3; ++l) {
        FGrid1[l] = new GrigliaFlex(1, l == 2 ? 2 : 7, 1, 0, this);
        FGrid1[l]->setObjectName(QStringLiteral("FGrid1(%1)").arg(l));
        FGrid1[l]->SetFocusRect(0);
        FGrid1[l]->SetHighLight(0);
        FGrid1[l]->setSelectionMode(QAbstractItemView::NoSelection);
        FGrid1[l]->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    for (int l = 0; l < 2; ++l) {
        GrigliaFlex* g = FGrid1[l];
        for (int c = 0; c < 7; ++c)
            g->SetTextMatrix(0, c, intestazioni.at(c));
        g->SetColWidth(0, TwipsInPixel(300));
        g->SetColWidth(1, TwipsInPixel(500));
        g->SetColWidth(2, TwipsInPixel(350));
        g->SetColWidth(3, TwipsInPixel(1200));
        g->SetColWidth(4, TwipsInPixel(1200));
        g->SetColWidth(5, TwipsInPixel(10000));
        // The last column has no width: RiempieLista still writes it, but the user does not see
        // it.
        g->SetColWidth(6, 0);
        g->installEventFilter(this);
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, l](int c) { OrdinaLista(l, c); });
        connect(g, &GrigliaFlex::MouseDown, this,
                [this, l, g](Qt::MouseButton pulsante, Qt::KeyboardModifiers, QPoint) {
                    // Kept for any mouse button, since Space and Enter in keyPressEvent act on the
                    // list pressed last.
                    ultimaLista_ = l;
                    if (pulsante == Qt::LeftButton && g->Row() >= 1) {
                        // Column 0 takes the "X". The marks are copied to modello_ at once and
                        // after each later step of the drag, because moving items and redrawing
                        // the lists both work from modello_: a mark left in the grid alone would
                        // be lost at the next RiempieLista.
                        IniziaTrascinamento(*g, 3, 0, false, false);
                        MarcheDallaLista(l);
                    }
                    Informazioni();
                });
        connect(g, &GrigliaFlex::MouseMove, this,
                [this, l, g](Qt::MouseButtons pulsanti, Qt::KeyboardModifiers, QPoint p) {
                    // A press on the header row starts no drag, so a move with the left button
                    // down is not enough: a drag must be under way on this same grid.
                    if (!(pulsanti & Qt::LeftButton) || !TrascinamentoInCorso(*g))
                        return;
                    SegueTrascinamento(*g, p.x(), p.y(), 0, false);
                    MarcheDallaLista(l);
                });
        connect(g, &GrigliaFlex::MouseUp, this, [this, l, g](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
            // The marks are read after the drag is closed, so modello_ ends up with the final
            // state of column 0.
            if (TrascinamentoInCorso(*g))
                TerminaTrascinamento(*g);
            MarcheDallaLista(l);
            Informazioni();
        });
    }
    FGrid1[2]->SetTextMatrix(0, 0, QString());
    FGrid1[2]->SetTextMatrix(0, 1, QStringLiteral("Descrizione"));
    // Row 0 is the header, so row 3 stands for group 2. The comparison with corrente skips a
    // refill when the current cell changes column within the same group.
    connect(FGrid1[2], &GrigliaFlex::RowColChange, this, [this] {
        if (FGrid1[2]->Row() >= 1 && FGrid1[2]->Row() - 1 != modello_.corrente)
            MostraVociGruppo(FGrid1[2]->Row() - 1);
    });

    auto* centro = new QHBoxLayout;
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(EtichettaAssociazioni(
        this, QStringLiteral("Label1"), QStringLiteral(" Lista degli Articoli del Computo non ancora Assegnati")));
    sinistra->addWidget(FGrid1[0], 1);
    centro->addLayout(sinistra, 1);

    auto* pannello = new QVBoxLayout;
    cmdSposta[0] = PulsanteSenzaFuoco(this, QStringLiteral("cmdSposta(0)"), QStringLiteral("F2 --->"));
    cmdSposta[1] = PulsanteSenzaFuoco(this, QStringLiteral("cmdSposta(1)"), QStringLiteral("<--- F3"));
    for (int i = 0; i < 2; ++i) {
        pannello->addWidget(cmdSposta[i]);
        connect(cmdSposta[i], &QPushButton::clicked, this, [this, i] { cmdSposta_Click(i); });
    }
    auto* selezioni = new QGridLayout;
    const QString sel[3] = {QStringLiteral("Sel.Tutto"), QStringLiteral("DeSel.Tutto"), QStringLiteral("Inverte Sel")};
    // Six buttons from three captions: i / 3 is the list and also the layout column, i % 3 the
    // action and the layout row. Button 4 is thus "DeSel.Tutto" for the right list, and
    // LbSel_Click splits the index in the same way.
    for (int i = 0; i < 6; ++i) {
        QPushButton* p = PulsanteSenzaFuoco(this, QStringLiteral("LbSel(%1)").arg(i), sel[i % 3]);
        p->setFlat(true);
        selezioni->addWidget(p, i % 3, i / 3);
        connect(p, &QPushButton::clicked, this, [this, i] { LbSel_Click(i); });
    }
    pannello->addLayout(selezioni);
    auto* istruzioniSelezione = EtichettaAssociazioni(
        this, QStringLiteral("Label11"),
        QStringLiteral("Per SELEZIONARE \r\n(\"X\" nelle celle in giallo)\r\no DeSELEZIONARE\r\nfare CLIC nelle "
                       "griglie e trascinare con il mouse."));
    istruzioniSelezione->setAlignment(Qt::AlignCenter);
    pannello->addWidget(istruzioniSelezione);
    auto* capitoli =
        PulsanteSenzaFuoco(this, QStringLiteral("lbCapitoli(1)"), QStringLiteral("Visualizza Titoli (On/Off)"));
    capitoli->setFlat(true);
    pannello->addWidget(EtichettaAssociazioni(this, QStringLiteral("lbCapitoli(0)"), QStringLiteral("CAPITOLI")));
    pannello->addWidget(capitoli);
    // No header row here: chapter k is on row k - 1. Column 0 acts on the left list and column 2
    // on the right one, column 1 is a narrow gap between them, and column 3 holds the titles,
    // hidden at first.
    FGrid2 = new GrigliaFlex(1, 4, 0, 0, this);
    FGrid2->setObjectName(QStringLiteral("FGrid2"));
    FGrid2->SetFocusRect(0);
    FGrid2->SetHighLight(0);
    FGrid2->setSelectionMode(QAbstractItemView::NoSelection);
    FGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid2->SetColWidth(0, TwipsInPixel(500));
    FGrid2->SetColWidth(1, TwipsInPixel(120));
    FGrid2->SetColWidth(2, TwipsInPixel(550));
    FGrid2->SetColWidth(3, 0);
    pannello->addWidget(FGrid2, 1);
    connect(FGrid2, &GrigliaFlex::MouseDown, this, [this](Qt::MouseButton pulsante, Qt::KeyboardModifiers, QPoint) {
        if (pulsante == Qt::LeftButton)
            ClicCapitolo(FGrid2->Row(), FGrid2->Col());
    });
    connect(capitoli, &QPushButton::clicked, this, [this] {
        // The width of column 3 is itself the on/off state, with no separate flag: zero means
        // hidden, so the click shows it. The minimum width goes with it, so that the layout makes
        // room for the titles and gives it back afterwards.
        const bool titoli = FGrid2->ColWidth(3) == 0;
        FGrid2->SetColWidth(3, titoli ? TwipsInPixel(5000) : 0);
        FGrid2->setMinimumWidth(titoli ? TwipsInPixel(6000) : 0);
    });
    centro->addLayout(pannello);

    auto* destra = new QVBoxLayout;
    Label2 = EtichettaAssociazioni(this, QStringLiteral("Label2"));
    destra->addWidget(Label2);
    destra->addWidget(FGrid1[1], 1);
    centro->addLayout(destra, 1);
    radice->addLayout(centro, 3);

    auto* info = new QGridLayout;
    // Labels 0 and 1 take the chapter, 2 and 3 the text, for the left and the right list: i / 2 is
    // the row and i % 2 the list. Informazioni relies on this when it writes label l and label l +
    // 2.
    for (int i = 0; i < 4; ++i) {
        label8[i] = EtichettaAssociazioni(this, QStringLiteral("label8(%1)").arg(i));
        label8[i]->setWordWrap(true);
        label8[i]->setFrameShape(QFrame::Panel);
        label8[i]->setAutoFillBackground(true);
        label8[i]->setStyleSheet(QStringLiteral("QLabel { background: %1; }").arg(i % 2 == 0 ? "#cfe8ff" : "#d4f5d0"));
        label8[i]->setMinimumHeight(TwipsInPixel(i < 2 ? 300 : 600));
        info->addWidget(label8[i], i / 2, i % 2);
    }
    radice->addLayout(info);

    auto* fondo = new QHBoxLayout;
    auto* gruppi = new QVBoxLayout;
    Label3 = PulsanteSenzaFuoco(this, QStringLiteral("Label3"), QStringLiteral("\r\n  LISTA dei RAGGRUPPAMENTI"));
    Label3->setFlat(true);
    // Disabled until Carica finds the Ctg scope, so in other scopes the click below cannot happen.
    // The style keeps the text black, as the button serves as a plain heading meanwhile.
    Label3->setEnabled(false);
    Label3->setStyleSheet(
        QStringLiteral("QPushButton { text-align: left; font-weight: bold; } QPushButton:disabled { color: black; }"));
    connect(Label3, &QPushButton::clicked, this, [this] {
        frmHelpRTF aiuto(this);
        if (aiuto.CaricaFile(PercorsoCategorieSOA()))
            aiuto.AttivaRTF(0, QStringLiteral("C/C/10500/9300"),
                            QStringLiteral("Categorie di opere generali, specializzate e speciali"));
    });
    gruppi->addWidget(Label3);
    gruppi->addWidget(FGrid1[2], 1);
    fondo->addLayout(gruppi, 1);
    auto* totali = new QGridLayout;
    const char* nomi[4] = {"lbTotProg", "lbTotaleGruppi", "lbTotaleGruppo", "Label4"};
    const QString didascalie[4] = {QStringLiteral("TOTALE LAVORI"), QStringLiteral("Totale Gruppi"),
                                   QStringLiteral("Totale Gruppo Corrente"), QStringLiteral("Percentuale")};
    // The three arrays run in parallel: entry i of the names, of the captions and of these member
    // addresses belong to the same line, so a new line must go into all of them at the same
    // position.
    QLabel** etichette[4] = {&lbTotProg, &lbTotaleGruppi, &lbTotaleGruppo, &Label4};
    for (int i = 0; i < 4; ++i) {
        // The first caption has a name of its own because Carica looks up "Label7" to change its
        // text with the scope.
        QLabel* d = EtichettaAssociazioni(this, i == 0 ? QStringLiteral("Label7") : QStringLiteral("Label6(%1)").arg(i),
                                          didascalie[i]);
        *etichette[i] = EtichettaAssociazioni(this, QString::fromLatin1(nomi[i]));
        (*etichette[i])->setMinimumWidth(TwipsInPixel(1800));
        (*etichette[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*etichette[i])->setFrameShape(QFrame::Panel);
        (*etichette[i])->setFrameShadow(QFrame::Sunken);
        (*etichette[i])->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        totali->addWidget(d, i, 0);
        totali->addWidget(*etichette[i], i, 1);
    }
    auto* istruzioni = EtichettaAssociazioni(
        this, QStringLiteral("Label9"),
        QStringLiteral("\"F2-->\" ASSOCIA gli articoli selezionati nella griglia a sinistra al Gruppo Corrente.\r\n"
                       "\"<--F3\" RIMUOVE quelli selezionati nella griglia a destra dal Gruppo Corrente."));
    istruzioni->setWordWrap(true);
    totali->addWidget(istruzioni, 4, 0, 1, 2);
    totali->setRowStretch(5, 1);
    fondo->addLayout(totali);
    radice->addLayout(fondo, 2);
    DisattivaTabStop(this);
    // Set after DisattivaTabStop, so that the three grids end with strong focus whatever that call
    // did to them.
    for (GrigliaFlex* g : FGrid1)
        g->setFocusPolicy(Qt::StrongFocus);
    resize(TwipsInPixel(15000), TwipsInPixel(10000));
}

// ---------------------------------------------------------------------------------------------

void frmAssociazioni::Carica()
{
    const QString modo = griglia_->modo;
    QString intestazione = IntestazioneAssociazioni(modo);
    lbForm1->setText(intestazione);
    // The Ctg scope turns the heading of the group list into a working button that opens the text
    // on the categories.
    const bool categorieGenerali = griglia_->Scopo() == Modo::Ctg;
    Label3->setText(categorieGenerali ? QStringLiteral("\r\n  Clic QUI per le Categorie in dettaglio")
                                      : QStringLiteral("\r\n  LISTA dei RAGGRUPPAMENTI"));
    Label3->setEnabled(categorieGenerali);
    if (QLabel* l7 = findChild<QLabel*>(QStringLiteral("Label7")))
        l7->setText(griglia_->Scopo() == Modo::Gpp ? QStringLiteral("Totale Lav. a Misura")
                                                   : QStringLiteral("TOTALE LAVORI"));

    // The chapters.
    FGrid2->SetRows(computo_.Capitoli());
    for (int k = 1; k <= computo_.Capitoli(); ++k) {
        // The same number goes in both clickable columns: chapter 3 is written as " 3 " in columns
        // 0 and 2 of row 2.
        const QString numero = QLatin1Char(' ') + QString::number(k) + QLatin1Char(' ');
        FGrid2->SetTextMatrix(k - 1, 0, numero);
        FGrid2->SetTextMatrix(k - 1, 2, numero);
        FGrid2->SetTextMatrix(k - 1, 3, QStringLiteral("  ") + TitoloCapitoloLista(computo_.Testata(k)));
    }

    // modello_ is loaded and its current group chosen before the fills below, which all read from
    // it: RiempieGruppi highlights corrente and RiempieLista(1) shows the items of that group.
    modello_.Carica(computo_, *griglia_);
    modello_.corrente = modello_.PrimoGruppoPieno();
    lbTotProg->setText(modello_.TestoImporto(modello_.totaleLavori));
    RiempieGruppi();
    RiempieLista(0);
    RiempieLista(1);
    AggiornaTotali();
    Informazioni();
    if (modello_.corpiEsclusi)
        MostraMessaggio(this, QMessageBox::Information, MessaggiAssociazioni::CorpiIgnorati);
    // Free items alone are enough to open as Modificato: with five free items and no group filled,
    // the bar is set to Modificato while button 3 stays disabled. The message appears when there
    // are neither free nor assigned items.
    if (!modello_.liberi.isEmpty() || modello_.QualcheGruppoPieno()) {
        ImpostaBarraPulsanti(this, BarraPulsanti::Modificato);
    } else {
        ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
        MostraMessaggio(this, QMessageBox::Information, MessaggiAssociazioni::NessunaVoce);
    }
    // Button 3 empties the groups, so it depends on their content and not on the state of the bar.
    // It is therefore set again after every ImpostaBarraPulsanti in this class.
    PulsanteBarra(this, 3)->setEnabled(modello_.QualcheGruppoPieno());
}

// Works on modello_ alone and refreshes no control, so it does not need Carica first. It loads the
// model with the extra argument true, assigns by chapter and writes back at once; the result is
// that of the save callback, or true without one.
bool frmAssociazioni::AssegnaAutomaticamente()
{
    modello_.Carica(computo_, *griglia_, true);
    modello_.AssegnaPerCapitoli();
    return RiportaAssociazioni();
}

void frmAssociazioni::RiempieLista(int lista)
{
    GrigliaFlex* g = FGrid1[lista];
    // The redraw state found on entry is restored at the end, so a caller that had switched it off
    // does not find it on again.
    const bool ridisegna = g->Redraw();
    g->SetRedraw(false);
    // Without groups the group's list is not asked for: an empty list, taken with mid(0, 0),
    // stands in, and the const reference keeps that temporary alive to the end of the method.
    const QList<VoceAssociata>& voci = lista == 0
        ? modello_.liberi
        : (modello_.HaGruppi() ? modello_.Lista(ListaVoci::Gruppo) : modello_.liberi.mid(0, 0));
    g->SetRows(int(voci.size()) + 1);
    for (int i = 0; i < voci.size(); ++i) {
        for (int c = 0; c < 7; ++c)
            g->SetTextMatrix(i + 1, c, voci.at(i).Colonna(c));
        g->SetCellBackColor(i + 1, 0, ColoreQB(14));
        if (QTableWidgetItem* e = g->item(i, 4))
            e->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    g->setEnabled(!voci.isEmpty());
    // The current row is kept when it still falls on an item and goes to the first one otherwise,
    // so Informazioni finds an item to describe whenever the list has any.
    if (!voci.isEmpty() && (g->Row() < 1 || g->Row() > voci.size()))
        g->SetRow(1);
    g->SetRedraw(ridisegna);
}

void frmAssociazioni::RiempieGruppi()
{
    GrigliaFlex* g = FGrid1[2];
    // Changing the rows or the current row can raise RowColChange, whose handler calls
    // MostraVociGruppo, which calls this method again. Blocking the signals cuts that loop and
    // keeps corrente as the caller set it.
    g->blockSignals(true);
    g->SetRows(int(modello_.gruppi.size()) + 1);
    const bool larga = griglia_->Scopo() == Modo::Ctg || griglia_->Scopo() == Modo::Pcl;
    g->SetColWidth(0, TwipsInPixel(larga ? 600 : 300));
    g->SetColWidth(1, TwipsInPixel(10000));
    for (int i = 0; i < modello_.gruppi.size(); ++i) {
        const GruppoAssociazioni& gr = modello_.gruppi.at(i);
        g->SetTextMatrix(i + 1, 0, gr.numero);
        g->SetTextMatrix(i + 1, 1, gr.descrizione);
        // Two separate signs: the first cell is coloured when the group holds items, the second
        // when the group is the current one. Both are written again for every row, so the colour
        // of the group left behind goes away too.
        g->SetCellBackColor(i + 1, 0, gr.voci.isEmpty() ? g->BackColor() : ColoreQB(14));
        const bool evidenziata = i == modello_.corrente;
        g->SetCellBackColor(i + 1, 1, evidenziata ? ColoreQB(14) : g->BackColor());
    }
    if (modello_.HaGruppi())
        g->SetRow(modello_.corrente + 1);
    g->blockSignals(false);
}

void frmAssociazioni::AggiornaTotali()
{
    lbTotaleGruppi->setText(TestoTotaleGruppi());
    // The texts below index modello_ with corrente, which names no group when there are none, so
    // the labels are cleared and the method stops here.
    if (!modello_.HaGruppi()) {
        Label2->clear();
        lbTotaleGruppo->clear();
        Label4->clear();
        return;
    }
    Label2->setText(modello_.TitoloGruppo(modello_.corrente));
    lbTotaleGruppo->setText(TestoTotaleGruppo());
    Label4->setText(TestoPercentuale());
}

QString frmAssociazioni::TestoTotaleGruppi() const
{
    return modello_.TestoImporto(modello_.TotaleAssegnato());
}

// Empty without groups, and also when the total of the works is zero.
QString frmAssociazioni::TestoTotaleGruppo() const
{
    if (!modello_.HaGruppi() || modello_.totaleLavori == 0)
        return QString();
    return modello_.TestoImporto(modello_.ImportoGruppo(modello_.corrente));
}

QString frmAssociazioni::TestoPercentuale() const
{
    return modello_.HaGruppi() ? modello_.PercentualeGruppo(modello_.corrente) : QString();
}

// Describes the current row of each list, whether or not it is marked. With the right grid on row
// 3, r is 2 and the item fills labels 1 and 3; on the header row r is -1 and the pair is cleared,
// so no text of an earlier item remains.
void frmAssociazioni::Informazioni()
{
    for (int l = 0; l < 2; ++l) {
        const QList<VoceAssociata>& voci = l == 0
            ? modello_.liberi
            : (modello_.HaGruppi() ? modello_.Lista(ListaVoci::Gruppo) : modello_.liberi.mid(0, 0));
        const int r = FGrid1[l]->Row() - 1;
        if (r < 0 || r >= voci.size()) {
            label8[l]->clear();
            label8[l + 2]->clear();
            continue;
        }
        label8[l]->setText(InformazioneCapitolo(computo_, voci.at(r).capitolo));
        label8[l + 2]->setText(InformazioneTesto(voci.at(r)));
    }
}

void frmAssociazioni::Modificato()
{
    ImpostaBarraPulsanti(this, BarraPulsanti::Modificato);
    PulsanteBarra(this, 3)->setEnabled(modello_.QualcheGruppoPieno());
}

// The reverse of what RiempieLista does for column 0: a row counts as marked when its text is
// exactly "X". Rows and items are matched by position, so the grid must show the list in its
// present order when this is called.
void frmAssociazioni::MarcheDallaLista(int lista)
{
    if (lista == 1 && !modello_.HaGruppi())
        return;
    QList<VoceAssociata>& voci = modello_.Lista(lista == 0 ? ListaVoci::Liberi : ListaVoci::Gruppo);
    for (int i = 0; i < voci.size(); ++i)
        voci[i].segnata = FGrid1[lista]->TextMatrix(i + 1, 0) == QLatin1String("X");
}

// ---------------------------------------------------------------------------------------------

void frmAssociazioni::MostraVociGruppo(int g)
{
    if (g < 0 || g >= modello_.gruppi.size())
        return;
    modello_.corrente = g;
    RiempieGruppi();
    RiempieLista(1);
    AggiornaTotali();
    Informazioni();
}

void frmAssociazioni::cmdSposta_Click(int indice)
{
    if (!modello_.HaGruppi())
        return;
    const ListaVoci da = indice == 0 ? ListaVoci::Liberi : ListaVoci::Gruppo;
    // Sposta gives the place of an item in the receiving list, or a negative number when nothing
    // was moved; in that case the window is left as it is and not set to Modificato.
    const int primo = modello_.Sposta(da);
    if (primo < 0)
        return;
    // The lists are filled again before the current row is set, because the receiving grid must
    // first have its new rows: place 4 becomes row 5. The groups follow too, as the first or last
    // item of a group changes the colour of its number.
    RiempieLista(0);
    RiempieLista(1);
    RiempieGruppi();
    GrigliaFlex* destinazione = FGrid1[indice == 0 ? 1 : 0];
    destinazione->SetRow(primo + 1);
    destinazione->SetCol(3);
    AggiornaTotali();
    Informazioni();
    Modificato();
}

void frmAssociazioni::LbSel_Click(int indice)
{
    // Index 5 gives list 1 and action 2, "Inverte Sel" on the right. The marks change in modello_
    // and the refill shows them.
    const int lista = indice / 3;
    if (lista == 1 && !modello_.HaGruppi())
        return;
    ModelloAssociazioni::Segna(modello_.Lista(lista == 0 ? ListaVoci::Liberi : ListaVoci::Gruppo), indice % 3);
    RiempieLista(lista);
}

// Marks the items of a chapter in the list that belongs to the column clicked. The list is first
// sorted by column 1, ascending, without touching crescente_, so the next click on a header still
// turns the direction that header had last.
void frmAssociazioni::ClicCapitolo(int riga, int colonna)
{
    if (colonna != 0 && colonna != 2)
        return;
    const int lista = colonna == 0 ? 0 : 1;
    if (lista == 1 && !modello_.HaGruppi())
        return;
    QList<VoceAssociata>& voci = modello_.Lista(lista == 0 ? ListaVoci::Liberi : ListaVoci::Gruppo);
    ModelloAssociazioni::Ordina(voci, 1, true);
    const int primo = ModelloAssociazioni::SegnaCapitolo(voci, riga + 1);
    // Going over both columns of every row clears the earlier highlight, so one cell at most is
    // coloured across the two lists.
    for (int r = 0; r < FGrid2->Rows(); ++r)
        for (int c : {0, 2})
            FGrid2->SetCellBackColor(r, c, r == riga && c == colonna ? ColoreQB(14) : FGrid2->BackColor());
    RiempieLista(lista);
    // A negative place counts as 0, so the current row falls back to the first item; place 5 goes
    // to row 6.
    FGrid1[lista]->SetRow(std::max(0, primo) + 1);
    ultimaLista_ = lista;
    Informazioni();
}

void frmAssociazioni::OrdinaLista(int lista, int colonna)
{
    // The mark column and the hidden last column do not sort.
    if (colonna < 1 || colonna > 5 || (lista == 1 && !modello_.HaGruppi()))
        return;
    QList<VoceAssociata>& voci = modello_.Lista(lista == 0 ? ListaVoci::Liberi : ListaVoci::Gruppo);
    // Sorting moves the items while the grid keeps its row number, so the current item is
    // remembered by its numero and looked for again after the refill. Without a current item
    // numero is -1.
    const int r = FGrid1[lista]->Row() - 1;
    const int numero = r >= 0 && r < voci.size() ? voci.at(r).numero : -1;
    // The direction is kept for each list and column apart, and turned at every click: sorting one
    // list leaves the other's directions alone.
    crescente_[lista][colonna] = !crescente_[lista][colonna];
    ModelloAssociazioni::Ordina(voci, colonna, crescente_[lista][colonna]);
    RiempieLista(lista);
    for (int i = 0; i < voci.size(); ++i)
        if (voci.at(i).numero == numero)
            FGrid1[lista]->SetRow(i + 1);
    FGrid1[lista]->SetCol(3);
}

// modello_ goes into the caller's grid first and the callback runs after it, so the callback finds
// the new associations there. If it returns false the grid has already been changed.
bool frmAssociazioni::RiportaAssociazioni()
{
    modello_.Riporta(*griglia_);
    return salva_ ? salva_() : true;
}

void frmAssociazioni::cmdOK_Click(int indice)
{
    switch (indice) {
    // Buttons 0 and 2 save in the same way, but 0 then closes the window and 2 leaves it open. A
    // failed save returns before both the bar update and accept, so the window stays open with
    // modello_ intact for another try.
    case 0:
    case 2:
        if (ModificheDaSalvare(this)) {
            if (!RiportaAssociazioni())
                return;
            ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
            PulsanteBarra(this, 3)->setEnabled(modello_.QualcheGruppoPieno());
        }
        if (indice == 0)
            accept();
        return;
    // Cancelling does not call RiportaAssociazioni, so the edits still in modello_ are dropped;
    // what button 2 wrote back earlier is not undone. In the Pcl scope the shared ModoScambio is
    // cleared as well.
    case 1:
        if (!ChiedeConferma(this, MessaggiAssociazioni::ConfermaAnnulla))
            return;
        if (griglia_->Scopo() == Modo::Pcl)
            ModoScambio.clear();
        reject();
        return;
    case 3: {
        if (!ChiedeConferma(this, MessaggiAssociazioni::ConfermaSvuota))
            return;
        // The emptying concerns modello_ alone and reaches the caller's grid at the next save.
        // corrente returns to the first group before the fills that read it, and button 3 goes off
        // without a check, since no group has items left.
        modello_.SvuotaTutto();
        modello_.corrente = 0;
        RiempieGruppi();
        RiempieLista(0);
        RiempieLista(1);
        AggiornaTotali();
        Informazioni();
        ImpostaBarraPulsanti(this, BarraPulsanti::Modificato);
        PulsanteBarra(this, 3)->setEnabled(false);
        return;
    }
    default: return;
    }
}

void frmAssociazioni::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_F1) {
        MostraGuida(QString(), this);
        return;
    }
    if (evento->key() == Qt::Key_F2 || evento->key() == Qt::Key_F3) {
        cmdSposta_Click(evento->key() == Qt::Key_F2 ? 0 : 1);
        return;
    }
    // These keys turn the mark of the current row in the list pressed last. They end here even
    // when there is no row to mark: passed on to QDialog, Enter could press the default button of
    // the window.
    if (evento->key() == Qt::Key_Space || evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        const int l = ultimaLista_;
        if (l == 1 && !modello_.HaGruppi())
            return;
        QList<VoceAssociata>& voci = modello_.Lista(l == 0 ? ListaVoci::Liberi : ListaVoci::Gruppo);
        const int r = FGrid1[l]->Row() - 1;
        if (r >= 0 && r < voci.size()) {
            voci[r].segnata = !voci[r].segnata;
            // One cell is rewritten instead of the whole list, with the text the model gives for
            // column 0, so grid and model agree the next time MarcheDallaLista reads it.
            FGrid1[l]->SetTextMatrix(r + 1, 0, voci.at(r).Colonna(0));
        }
        return;
    }
    QDialog::keyPressEvent(evento);
}

frmAssociazioni* frmAssociazioni::Esempio()
{
    // The window keeps the address of the example's grid, so it also takes a share in the example
    // itself, which then lives as long as the window. The empty callback means that saving here
    // changes just the example's own grid.
    auto esempio = std::make_shared<Esempio_>();
    auto* f = new frmAssociazioni(esempio->griglia, esempio->computo, {});
    f->esempio_ = esempio;
    f->Carica();
    return f;
}

namespace {
// The variable exists for its initialiser, which registers the window before main's work needs it;
// nothing reads the value, hence maybe_unused. The window itself is built when the registered
// function is called.
[[maybe_unused]] const bool registrata_frmAssociazioni =
    RegistraFinestra(QStringLiteral("frmAssociazioni"), []() -> QWidget* { return frmAssociazioni::Esempio(); });
} // namespace
