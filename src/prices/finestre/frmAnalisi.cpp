/*
 * Builds the price analysis window, loads an article's analysis into it and keeps its grids,
 * totals and buttons in step with a ModelloAnalisi. MostraAnalisi is the modal way in: it
 * constructs the window, which starts on an empty analysis, then opens the real one, runs the
 * dialog and copies the exchange values back. The grids hold copies of the model's cells under a
 * header in row 0, so a model change shows only after RiempieParte or RiempieArchivio, and in
 * totals and buttons only after AggiornaComandi. While Apre writes into the controls, aperta_ is
 * false and quieto_ true, which lets handlers such as the long text's tell loading from editing.
 */
#include "prices/finestre/frmAnalisi.h"

#include "prices/finestre/CasellaAnalisi.h"
#include "prices/archivi/UnitaMisura.h"

#include "core/finestre/Finestre.h"
#include "core/AvvioCalcolatrice.h"
#include "core/finestre/ComandoCalcolatrice.h"
#include "core/Cartelle.h"
#include "core/finestre/EditorGriglia.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"
#include "core/UtilitaTesto.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Indexed by part number, and the combo index goes straight to SelezionaParte, so the order must
// stay that of FGrid1 and TestateParti. The leading blank is used: AggiornaComandi joins "Azzera"
// and " MATERIALI" without adding one.
const char* const VociParti[] = {" MATERIALI", " TRASPORTO e NOLI", " MANO D'OPERA"};
// Header texts by part number, completed with the part's total in RiempieParte. The euro sign
// makes these UTF-8 strings, so they have to be read with fromUtf8.
const char* const TestateParti[] = {"MATERIALI   =   € ", "TRASPORTI E NOLI   =   € ", "MANO D' OPERA   =   € "};

} // namespace

// The one shared set of callbacks, built on the first call, so code running during static
// initialisation can fill it too. AggiornaComandi reads it anew each time; a callback wired later
// enables its button at the next refresh.
CollegamentiAnalisi& CollegatiAnalisi()
{
    static CollegamentiAnalisi collegati;
    return collegati;
}

// True means only that the analysis text or the long text differs from what came in. Label4 can
// also come back as a marker such as "annulla", so the caller has to read it before treating the
// result as a new analysis.
bool MostraAnalisi(QWidget* genitore, ScambioAnalisi& scambio)
{
    frmAnalisi finestra(genitore);
    // The copy must be taken before the assignment below, which overwrites the caller's values
    // that the result is compared with.
    const ScambioAnalisi prima = scambio;
    finestra.Apre(scambio);
    EseguiDialogo(finestra);
    scambio = finestra.Scambio();
    return scambio.Label4 != prima.Label4 || scambio.testoEsteso != prima.testoEsteso;
}

// Costruisce goes first because the later steps write into its widgets. The closing Apre with
// default values leaves model, grids and buttons consistent even before a real article is opened.
frmAnalisi::frmAnalisi(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmAnalisi"));
    setWindowTitle(QStringLiteral("Analisi Prezzo"));
    Costruisce();
    cartella_ =
        RisolviPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("Prezzari/") + ArchiviAnalisi::Cartella));
    // Creates the missing levels of the path and does nothing when the folder is there, so the
    // listing that follows has a folder to read.
    QDir().mkpath(cartella_);
    ImpostaElencoArchivi(ElencoArchiviMateriali(cartella_));
    CaricaUnita();
    Apre(ScambioAnalisi{});
}

frmAnalisi::~frmAnalisi() = default;

// Creates the widgets first, then connects them, then places them in the layouts; the two passes
// at the end rely on all of them existing.
void frmAnalisi::Costruisce()
{
    const auto griglia = [this](const QString& nome, int colonne) {
        auto* g = new GrigliaFlex(2, colonne, 1, 0, this);
        g->setObjectName(nome);
        g->SetFocusRect(0);
        g->SetHighLight(0);
        // Drops and the filter go on the viewport because a Qt scroll area receives mouse and drag
        // events there, not on the outer widget.
        g->viewport()->setAcceptDrops(true);
        g->viewport()->installEventFilter(this);
        return g;
    };
    GrigliaMat = griglia(QStringLiteral("GrigliaMat"), 1);
    GrigliaMat->SetColWidth(0, TwipsInPixel(3000));
    GrigliaMat->SetTextMatrix(0, 0, QStringLiteral("Archivi MATERIALI"));
    GrigliaMat->setFixedWidth(TwipsInPixel(3000) + 2 * GrigliaMat->frameWidth() + 2);
    FGrid0 = griglia(QStringLiteral("FGrid0"), ColonneArchivio::Numero);
    List1 = griglia(QStringLiteral("List1"), 2);
    List1->SetColWidth(0, TwipsInPixel(2000));
    List1->SetTextMatrix(0, 0, QStringLiteral("U.M."));
    List1->SetTextMatrix(0, 1, QStringLiteral("descrizione"));
    List1->setFixedWidth(TwipsInPixel(2000) + TwipsInPixel(2200));
    auto* pila = new QStackedWidget(this);
    pila->setObjectName(QStringLiteral("pilaParti"));
    // The three part grids share one place in a stack. Their object names count from 1 while the
    // array and the part numbers count from 0: FGrid1[0] is "FGrid1(1)".
    for (int p = 0; p < 3; ++p) {
        FGrid1[p] = griglia(QStringLiteral("FGrid1(%1)").arg(p + 1), ColonneAnalisi::Numero);
        pila->addWidget(FGrid1[p]);
    }
    for (GrigliaFlex* g : {GrigliaMat, FGrid0, List1, FGrid1[0], FGrid1[1], FGrid1[2]}) {
        // One left press has three outcomes: on the archive list it loads that archive; with Ctrl,
        // or on the unit list, it only arms a drag; elsewhere it opens the cell for editing.
        connect(g, &GrigliaFlex::MouseDown, this, [this, g](Qt::MouseButton b, Qt::KeyboardModifiers t, QPoint) {
            if (b != Qt::LeftButton)
                return;
            // Each left press starts afresh, so a drag armed by an earlier press that never moved
            // cannot begin from this one.
            trascinaDa_ = nullptr;
            if (g == GrigliaMat) {
                ScegliArchivio(g->Row());
            } else if (t & Qt::ControlModifier || g == List1) {
                // The drag starts when the pointer moves with the button held.
                trascinaDa_ = g;
                // The row is kept from the press because the pointer may already be over another
                // row when the first move arrives.
                trascinaRiga_ = g->Row();
            } else {
                ModificaCella(g, g->Row(), g->Col());
            }
        });
        connect(g, &GrigliaFlex::MouseMove, this, [this, g](Qt::MouseButtons b, Qt::KeyboardModifiers, QPoint) {
            // A move without the left button means the press has ended, so the armed drag is
            // dropped.
            if (!(b & Qt::LeftButton)) {
                trascinaDa_ = nullptr;
                return;
            }
            if (trascinaDa_ == g) {
                // Disarmed before the drag begins, so further moves of the same press do not start
                // it a second time.
                trascinaDa_ = nullptr;
                AvviaTrascinamento(g, trascinaRiga_);
            }
        });
    }
    // The viewport is already filtered for the mouse; keys go to the list widget itself, which
    // therefore needs the filter as well.
    List1->installEventFilter(this);
    connect(List1, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { UnitaScelta(r); });
    // Only the description header sorts. Sorting reorders the model's rows, and the grid has to be
    // refilled because row r + 1 must keep showing archive row r.
    connect(FGrid0->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c != ColonneArchivio::Descrizione)
            return;
        modello_.OrdinaArchivio();
        RiempieArchivio();
    });

    txtEdit = new CasellaAnalisi(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setStyleSheet(QStringLiteral("background: yellow;"));
    txtEdit->hide();
    txtEdit->installEventFilter(this);
    // textEdited comes only from the user's typing, not from setText, so putting a cell's text
    // into the box does not run TestoModificato.
    connect(txtEdit, &QLineEdit::textEdited, this, &frmAnalisi::TestoModificato);

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    for (const char* v : VociParti)
        Combo1->addItem(QString::fromUtf8(v));
    // activated is raised only by the user's choice, so setting the combo from code does not come
    // back here.
    connect(Combo1, &QComboBox::activated, this, [this](int i) { SelezionaParte(i); });

    cmdAltri[0] = PulsanteSenzaFuoco(this, QStringLiteral("cmdAltri(0)"), QStringLiteral("Gestione Archivi MATERIALI"));
    cmdAltri[1] = PulsanteSenzaFuoco(this, QStringLiteral("cmdAltri(1)"), QStringLiteral("Copia Analisi da altri Articoli"));
    cmdCopia[0] = PulsanteSenzaFuoco(this, QStringLiteral("cmdCopia(0)"), QString::fromUtf8("▼"));
    cmdCopia[0]->setToolTip(QStringLiteral("Copia da Archivio in Analisi"));
    cmdCopia[1] = PulsanteSenzaFuoco(this, QStringLiteral("cmdCopia(1)"), QString::fromUtf8("▲"));
    cmdCopia[1]->setToolTip(QStringLiteral("Copia Elemento di Analisi in Archivio"));
    cmdDelete[0] = PulsanteSenzaFuoco(this, QStringLiteral("cmdDelete(0)"), QStringLiteral("ELIMINA Rigo Attivo"));
    cmdDelete[1] = PulsanteSenzaFuoco(this, QStringLiteral("cmdDelete(1)"), QStringLiteral("Azzera MATERIALI"));
    cmdDelete[2] = PulsanteSenzaFuoco(this, QStringLiteral("cmdDelete(2)"), QStringLiteral("AGGIUNGE Rigo"));
    cmdSuGiu[0] = PulsanteSenzaFuoco(this, QStringLiteral("cmdSuGiu(0)"), QString::fromUtf8("▲"));
    cmdSuGiu[1] = PulsanteSenzaFuoco(this, QStringLiteral("cmdSuGiu(1)"), QString::fromUtf8("▼"));
    cmdPerCento = PulsanteSenzaFuoco(this, QStringLiteral("cmdPerCento"), QStringLiteral("%"));
    cmdACorpo = PulsanteSenzaFuoco(this, QStringLiteral("cmdACorpo"), QStringLiteral("A Corpo"));
    cmdSalva[0] = PulsanteSenzaFuoco(this, QStringLiteral("cmdSalva(0)"), QStringLiteral("Salva Archivio"));
    cmdSalva[1] = PulsanteSenzaFuoco(this, QStringLiteral("cmdSalva(1)"), QStringLiteral("Salva Analisi"));
    cmdSalva[2] = PulsanteSenzaFuoco(this, QStringLiteral("cmdSalva(2)"), QStringLiteral("&Esce"));
    cmdAnnulla = PulsanteSenzaFuoco(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
    cmdStampa = PulsanteSenzaFuoco(this, QStringLiteral("cmdStampa"), QStringLiteral("Stampa"));
    cmdContratto = PulsanteSenzaFuoco(this, QStringLiteral("cmdContratto"), QStringLiteral("Prezzo\ndi\nContratto"));
    cmdLinee = PulsanteSenzaFuoco(this, QStringLiteral("cmdLinee"), QStringLiteral("linee guida"));
    cmdRiferimento = PulsanteSenzaFuoco(this, QStringLiteral("cmdRiferimento"), QStringLiteral("Riferimenti"));
    cmdUM = PulsanteSenzaFuoco(this, QStringLiteral("cmdUM"), QStringLiteral("Un.Mis."));
    Image1 = PulsanteSenzaFuoco(this, QStringLiteral("Image1"), QString());
    Image1->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    Image1->setToolTip(QStringLiteral("Calcolatrice"));
    cmdAiuto = PulsanteSenzaFuoco(this, QStringLiteral("cmdAiuto"), QString());
    cmdAiuto->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    // A child hidden explicitly stays hidden when the window is shown, so this button needs an
    // explicit show to appear.
    cmdRiferimento->hide();

    const QString etichette[] = {QStringLiteral("Spese Generali %"), QStringLiteral("Utile Impresa %"),
                                 QStringLiteral("Sicurezza")};
    for (int i = 0; i < 3; ++i) {
        Incidenze[i] = new CasellaNumero(QStringLiteral("00.00"), this);
        Incidenze[i]->setObjectName(QStringLiteral("Incidenze(%1)").arg(i));
        Incidenze[i]->setAccessibleName(etichette[i]);
        Incidenze[i]->installEventFilter(this);
        // Unlike textEdited, textChanged also fires on setText, so the values written by Apre
        // reach this slot too; quieto_ is true during that time.
        connect(Incidenze[i], &QLineEdit::textChanged, this, &frmAnalisi::PercentualeCambiata);
    }
    lbIncid = new QLabel(this);
    lbIncid->setObjectName(QStringLiteral("lbIncid(1)"));
    lbTot0 = new QLabel(this);
    lbTot0->setObjectName(QStringLiteral("lbTot0"));
    lbImporto = new QLabel(this);
    lbImporto->setObjectName(QStringLiteral("lbImporto"));
    lbImporto->setStyleSheet(QStringLiteral("background: black; color: yellow; font-weight: bold; padding: 2px;"));
    lbImporto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbTot0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->hide();
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText in Apre raises the same signal. Without this test, opening an article would
        // mark its analysis as changed and enable "Salva Analisi".
        if (aperta_ && !quieto_) {
            modello_.analisiCambiata = true;
            AggiornaComandi();
        }
    });
    // The order is that of the values of modello_.Opzione(), which Apre casts to an index of
    // Option1; reordering the texts alone would mislabel the rounding.
    const char* const opzioni[] = {"##.##", "##.#0", "##.00", "#0.00"};
    auto* arrotondamenti = new QGroupBox(QStringLiteral("Arrotondamenti"), this);
    auto* ga = new QGridLayout(arrotondamenti);
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(opzioni[i]), arrotondamenti);
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        ga->addWidget(Option1[i], i, 0);
        // Choosing another option toggles two buttons, the old one off and the new one on. Acting
        // only on the one switched on gives a single call for each change.
        connect(Option1[i], &QRadioButton::toggled, this, [this](bool si) {
            if (si)
                ArrotondamentoCambiato();
        });
    }
    // Radio buttons exclude each other among siblings of the same parent. The two directions get a
    // widget of their own so that choosing one does not clear the rounding step chosen beside it.
    auto* verso = new QWidget(arrotondamenti);
    auto* gv = new QVBoxLayout(verso);
    gv->setContentsMargins(0, 0, 0, 0);
    const QString versi[] = {QStringLiteral("per Difetto"), QStringLiteral("per Eccesso")};
    for (int i = 0; i < 2; ++i) {
        Option2[i] = new QRadioButton(versi[i], verso);
        Option2[i]->setObjectName(QStringLiteral("Option2(%1)").arg(i));
        gv->addWidget(Option2[i]);
        connect(Option2[i], &QRadioButton::toggled, this, [this](bool si) {
            if (si)
                ArrotondamentoCambiato();
        });
    }
    // Spans the four rows of the rounding options, beside them in the second column.
    ga->addWidget(verso, 0, 1, 4, 1);

    connect(cmdSalva[0], &QPushButton::clicked, this, [this] { SalvaArchivio(); });
    connect(cmdSalva[1], &QPushButton::clicked, this, [this] { SalvaAnalisi(); });
    connect(cmdSalva[2], &QPushButton::clicked, this, &frmAnalisi::Esce);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmAnalisi::Annulla);
    connect(cmdPerCento, &QPushButton::clicked, this, &frmAnalisi::PerCento);
    connect(cmdACorpo, &QPushButton::clicked, this, &frmAnalisi::ACorpo);
    connect(cmdCopia[0], &QPushButton::clicked, this, &frmAnalisi::CopiaDaArchivio);
    connect(cmdCopia[1], &QPushButton::clicked, this, &frmAnalisi::CopiaInArchivio);
    connect(cmdDelete[0], &QPushButton::clicked, this, &frmAnalisi::EliminaRigo);
    connect(cmdDelete[1], &QPushButton::clicked, this, &frmAnalisi::AzzeraParte);
    connect(cmdDelete[2], &QPushButton::clicked, this, &frmAnalisi::AggiungeRigo);
    connect(cmdSuGiu[0], &QPushButton::clicked, this, [this] { SpostaRigo(true); });
    connect(cmdSuGiu[1], &QPushButton::clicked, this, [this] { SpostaRigo(false); });
    connect(cmdAltri[0], &QPushButton::clicked, this, &frmAnalisi::GestioneArchivi);
    connect(cmdAltri[1], &QPushButton::clicked, this, &frmAnalisi::AltreAnalisi);
    connect(cmdLinee, &QPushButton::clicked, this, &frmAnalisi::LineeGuidaSicurezza);
    connect(cmdRiferimento, &QPushButton::clicked, this, &frmAnalisi::Riferimento);
    connect(cmdUM, &QPushButton::clicked, this, &frmAnalisi::EditaUnita);
    connect(cmdContratto, &QPushButton::clicked, this, &frmAnalisi::PrezzoContratto);
    connect(cmdStampa, &QPushButton::clicked, this, &frmAnalisi::Stampa);
    connect(cmdAiuto, &QPushButton::clicked, this, &frmAnalisi::Aiuto);
    connect(Image1, &QPushButton::clicked, this, [] { ChiamaCalcolatrice(); });

    // Upper pane: archives; middle strip: the part and the row commands; lower pane: the analysis.
    auto* alto = new QHBoxLayout;
    // The column keeps its width while the archive list is hidden.
    auto* colonna = new QWidget(this);
    // GrigliaMat already has its final width here, since setFixedWidth above applies at once.
    colonna->setFixedWidth(GrigliaMat->width());
    auto* sinistra = new QVBoxLayout(colonna);
    sinistra->setContentsMargins(0, 0, 0, 0);
    sinistra->addWidget(cmdAltri[0]);
    sinistra->addWidget(GrigliaMat, 1);
    sinistra->addStretch(0);
    sinistra->addWidget(cmdAltri[1]);
    alto->addWidget(colonna);
    alto->addWidget(FGrid0, 1);
    auto* unita = new QVBoxLayout;
    auto* testaUnita = new QHBoxLayout;
    testaUnita->addWidget(cmdUM);
    testaUnita->addWidget(cmdRiferimento);
    unita->addLayout(testaUnita);
    unita->addWidget(List1, 1);
    alto->addLayout(unita);

    auto* striscia = new QHBoxLayout;
    striscia->addWidget(Combo1);
    striscia->addWidget(cmdCopia[0]);
    striscia->addWidget(cmdCopia[1]);
    striscia->addWidget(cmdDelete[2]);
    striscia->addWidget(cmdDelete[0]);
    striscia->addWidget(cmdDelete[1]);
    striscia->addWidget(cmdPerCento);
    striscia->addWidget(cmdACorpo);
    striscia->addStretch(1);
    striscia->addWidget(cmdSalva[0]);
    striscia->addWidget(Image1);
    striscia->addWidget(cmdAiuto);

    auto* frecce = new QVBoxLayout;
    frecce->addStretch(1);
    frecce->addWidget(cmdSuGiu[0]);
    frecce->addWidget(cmdSuGiu[1]);
    frecce->addStretch(1);
    auto* destra = new QGridLayout;
    // r counts the grid rows as they are filled: 0 header label, 1 long text, 2 to 4 percentages,
    // 5 labour, 6 net total, 7 price, 8 rounding, 9 buttons. A row inserted above the long text
    // also shifts the index given to setRowStretch below.
    int r = 0;
    destra->addWidget(Label3, r++, 0, 1, 3);
    destra->addWidget(Text1, r++, 0, 1, 3);
    for (int i = 0; i < 3; ++i) {
        destra->addWidget(new QLabel(etichette[i], this), r, 0);
        destra->addWidget(Incidenze[i], r, 1);
        // Only the third percentage, safety, has the guideline button beside it.
        if (i == 2)
            destra->addWidget(cmdLinee, r, 2);
        ++r;
    }
    destra->addWidget(new QLabel(QStringLiteral("ManOpera"), this), r, 0);
    destra->addWidget(lbIncid, r++, 1);
    destra->addWidget(new QLabel(QStringLiteral("Totale NETTO"), this), r, 0);
    destra->addWidget(lbTot0, r++, 1, 1, 2);
    destra->addWidget(new QLabel(QStringLiteral("PREZZO"), this), r, 0);
    destra->addWidget(lbImporto, r++, 1, 1, 2);
    destra->addWidget(arrotondamenti, r++, 0, 1, 3);
    auto* comandi = new QGridLayout;
    comandi->addWidget(cmdSalva[1], 0, 0);
    comandi->addWidget(cmdContratto, 0, 1, 2, 1);
    comandi->addWidget(cmdStampa, 1, 0);
    comandi->addWidget(cmdSalva[2], 2, 0);
    comandi->addWidget(cmdAnnulla, 2, 1);
    destra->addLayout(comandi, r++, 0, 1, 3);
    // Row 1 is the long text, which takes all the spare height; the other rows keep their natural
    // size.
    destra->setRowStretch(1, 1);
    auto* pannello = new QWidget(this);
    pannello->setLayout(destra);
    pannello->setFixedWidth(TwipsInPixel(4800));
    auto* basso = new QHBoxLayout;
    basso->addLayout(frecce);
    basso->addWidget(pila, 1);
    basso->addWidget(pannello);

    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(alto, 2);
    tutto->addLayout(striscia);
    tutto->addLayout(basso, 3);
    // Comes last because it ends in Dispone, which uses every grid and the edit box.
    PreparaGriglie();
}

// Sets the titles and widths that do not change. Column 0 is left out on purpose: its title
// carries totals or the archive name and comes from the fill methods, and its width comes from
// Dispone.
void frmAnalisi::PreparaGriglie()
{
    // Indexed by grid column; the empty first entry only keeps the index aligned, since the loop
    // starts at 1.
    const char* const titoli[] = {"", "U.M.", "Prezzo Unit.", "Quantità", "Importo"};
    for (int p = 0; p < 3; ++p) {
        for (int c = 1; c < ColonneAnalisi::Numero; ++c)
            FGrid1[p]->SetTextMatrix(0, c, QString::fromUtf8(titoli[c]));
        FGrid1[p]->SetColWidth(ColonneAnalisi::Unita, TwipsInPixel(700));
        FGrid1[p]->SetColWidth(ColonneAnalisi::Costo, TwipsInPixel(1100));
        FGrid1[p]->SetColWidth(ColonneAnalisi::Quantita, TwipsInPixel(1100));
        FGrid1[p]->SetColWidth(ColonneAnalisi::Importo, TwipsInPixel(1300));
    }
    FGrid0->SetTextMatrix(0, ColonneArchivio::Unita, QStringLiteral("U.M."));
    FGrid0->SetTextMatrix(0, ColonneArchivio::Prezzo, QStringLiteral("Prezzo"));
    FGrid0->SetTextMatrix(0, ColonneArchivio::Riferimento, QStringLiteral("Riferimento"));
    FGrid0->SetColWidth(ColonneArchivio::Unita, TwipsInPixel(700));
    FGrid0->SetColWidth(ColonneArchivio::Prezzo, TwipsInPixel(1100));
    FGrid0->SetColWidth(ColonneArchivio::Riferimento, TwipsInPixel(5000));
    Dispone();
}

// Recomputes the widths that depend on the window's size. It runs after building, on each show and
// on each resize, and must be run again after a change to a fixed column width.
void frmAnalisi::Dispone()
{
    // The description takes what the other columns and the scroll bar leave.
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + TwipsInPixel(100);
    // The hidden grids of the stack may not be laid out yet: the shown one gives the width.
    GrigliaFlex* mostrata = FGrid1[std::max(parte_, 0)];
    int altre = 0;
    for (int c = 1; c < ColonneAnalisi::Numero; ++c)
        altre += mostrata->ColWidth(c);
    // With a viewport of 1000 pixels, 300 for the other columns and 25 for barra, the description
    // gets 675. In a narrow window the minimum wins, and the columns may then be wider than the
    // viewport.
    const int descrizione = std::max(TwipsInPixel(2000), mostrata->viewport()->width() - altre - barra);
    // The archive grid takes the same description width as the analysis grids, although its own
    // columns are wider in total and may need horizontal scrolling.
    for (GrigliaFlex* g : {FGrid1[0], FGrid1[1], FGrid1[2], FGrid0})
        g->SetColWidth(0, descrizione);
    List1->SetColWidth(1, std::max(20, List1->viewport()->width() - List1->ColWidth(0)));
    // An open edit box lies over its cell, so it is placed again once the widths are final; doing
    // this earlier would put it at the old position.
    if (attiva_ && txtEdit->isVisible())
        MostraEditor(*attiva_, txtEdit, false, false);
}

// Each show event puts the window back over the screen's available area, so a size set by the user
// does not survive hiding and showing it again.
void frmAnalisi::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (QScreen* schermo = screen()) {
        const QRect area = schermo->availableGeometry();
        move(area.topLeft());
        // resize sets the size without the window frame, so the height taken off leaves room for
        // the title bar.
        resize(area.width(), area.height() - TwipsInPixel(500));
    }
    // Needed in spite of the resize above, because no resize event follows when the size was
    // already the same.
    Dispone();
}

void frmAnalisi::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    Dispone();
}

void frmAnalisi::CaricaUnita()
{
    CaricaUnitaMisura(*List1);
}

// Replaces everything the window holds with the given exchange values. The order matters: flags
// first, then model, then controls filled from the model, and the changed mark and the buttons
// last.
void frmAnalisi::Apre(const ScambioAnalisi& scambio)
{
    aperta_ = false;
    quieto_ = true;
    scambio_ = scambio;
    // The two output marks are cleared so that a true left in the caller's structure is not handed
    // back as the result of this session.
    scambio_.prezzoAggiornato = false;
    scambio_.contrattoAggiornato = false;
    testoIniziale_ = scambio.Label4;
    Label4->setText(scambio.Label4);
    // A new model takes the place of the old one, archive rows included, so an archive must be
    // loaded after this call, as Esempio does.
    modello_ = ModelloAnalisi(MonetaAnalisi{scambio.valuta, scambio.decimali});
    modello_.Apre(scambio.Label4, scambio.sicurezza);
    Label3->setText(QStringLiteral("Art.  ") + scambio.codice + QLatin1Char('\n') + scambio.unita
                    + QStringLiteral(" / ") + scambio.prezzoProgetto);
    Text1->setPlainText(scambio.testoEsteso);
    Incidenze[0]->setText(modello_.Dati().speseGenerali);
    Incidenze[1]->setText(modello_.Dati().utile);
    Incidenze[2]->setText(modello_.Sicurezza());
    // Checking a button raises toggled, so ArrotondamentoCambiato can run from here while the
    // window is still being filled.
    Option1[static_cast<int>(modello_.Opzione())]->setChecked(true);
    Option2[modello_.PerEccesso() ? 1 : 0]->setChecked(true);
    for (int p = 0; p < 3; ++p)
        RiempieParte(p);
    // -1 stands for no part chosen. This is why other methods use std::max(parte_, 0) before
    // indexing a grid or the combo.
    parte_ = -1;
    SelezionaParte(Materiali);
    // Must come after all the filling, so that a mark set on the way is dropped, and before
    // AggiornaComandi, which reads it to enable "Salva Analisi".
    modello_.analisiCambiata = false;
    quieto_ = false;
    aperta_ = true;
    AggiornaComandi();
}

// Redraws one part from the model: row r of the model goes to grid row r + 1, below the header,
// and the part's total goes into the header itself.
void frmAnalisi::RiempieParte(int parte)
{
    GrigliaFlex* g = FGrid1[parte];
    const int riga = g->Row();
    g->SetRedraw(false);
    g->SetRows(1 + modello_.Righe(parte));
    for (int r = 0; r < modello_.Righe(parte); ++r) {
        for (int c = 0; c < ColonneAnalisi::Numero; ++c)
            g->SetTextMatrix(r + 1, c, modello_.Cella(parte, r, c));
    }
    // trimmed takes off the blank after the euro sign, so the gap is exactly three blanks:
    // "MATERIALI   =   €   105,00".
    g->SetTextMatrix(0, 0,
                     QString::fromUtf8(TestateParti[parte]).trimmed() + QStringLiteral("   ")
                         + modello_.Dati().parti.at(parte).totale);
    // Keeps the selection where it was if that row still exists. With row 5 selected and four rows
    // left, the grid has 5 rows with the header and the selection moves to 4. The bounds need at
    // least one row below the header.
    g->SetRow(std::clamp(riga, 1, g->Rows() - 1));
    g->SetRedraw(true);
}

// Redraws the archive grid from modello_.archivio; an empty archive leaves just the header. It
// does not load anything, so the model must be filled first.
void frmAnalisi::RiempieArchivio()
{
    FGrid0->SetRedraw(false);
    FGrid0->SetRows(1 + int(modello_.archivio.size()));
    for (int r = 0; r < modello_.archivio.size(); ++r) {
        // value(c) gives an empty text for a row with fewer fields than columns, where at(c) would
        // not be allowed.
        for (int c = 0; c < ColonneArchivio::Numero; ++c)
            FGrid0->SetTextMatrix(r + 1, c, modello_.archivio.at(r).value(c));
    }
    QString testata = QStringLiteral("DESCRIZIONE ");
    // No part chosen (-1) falls into the last branch with the materials, the only case that names
    // the archive shown.
    if (parte_ == Trasporti)
        testata += QStringLiteral("TRASPORTI E NOLI");
    else if (parte_ == Manodopera)
        testata += QStringLiteral("MANO D' OPERA");
    else
        testata += QStringLiteral("MATERIALI : ") + archivioMostrato_;
    FGrid0->SetTextMatrix(0, 0, testata);
    FGrid0->SetRedraw(true);
    // The reference column is wide, so the grid may have been scrolled sideways; the new content
    // starts from the description again.
    FGrid0->horizontalScrollBar()->setValue(0);
}

// The texts come ready from the model, so rounding and number format are not repeated here.
void frmAnalisi::MostraTotali()
{
    const PrezzoAnalisi& p = modello_.Prezzo();
    lbTot0->setText(p.testoNetto);
    lbImporto->setText(p.testoPrezzo);
    lbIncid->setText(p.manodopera);
}

// Has to be called after each change to the model's marks, the part or the archive shown, since
// nothing here follows them by itself. It refreshes the totals too.
void frmAnalisi::AggiornaComandi()
{
    cmdSalva[1]->setEnabled(modello_.analisiCambiata);
    cmdSalva[0]->setEnabled(modello_.archivioCambiato);
    cmdSalva[0]->setText(QStringLiteral("Salva Archivio\n") + NomeArchivioCaption());
    cmdDelete[1]->setText(QStringLiteral("Azzera") + Combo1->itemText(std::max(parte_, 0)));
    const CollegamentiAnalisi& c = CollegatiAnalisi();
    cmdAltri[1]->setEnabled(bool(c.AltreAnalisi));
    // The focus is read at the moment of the call: moving into or out of the safety box changes
    // the button only at the next refresh.
    cmdLinee->setEnabled(c.LineeGuida && Incidenze[2]->hasFocus());
    cmdRiferimento->setEnabled(bool(c.Riferimenti));
    cmdContratto->setEnabled(bool(c.PrezzoContratto));
    MostraTotali();
}

QString frmAnalisi::NomeArchivioCaption() const
{
    const QString voce = Combo1->itemText(std::max(parte_, 0)).trimmed();
    // The test also covers -1. With an archive called "Base" the materials give "MATERIALI: Base",
    // while transport gives just "TRASPORTO e NOLI".
    return parte_ <= Materiali ? voce + QStringLiteral(": ") + archivioMostrato_ : voce;
}

// Null when no grid is being edited; the guarded pointer also turns null if the grid is destroyed.
GrigliaFlex* frmAnalisi::GrigliaAttiva() const
{
    return attiva_;
}

// -1 for a grid that is not one of the three parts, such as the archive or the unit list, so
// callers must test the result before using it as an index.
int frmAnalisi::ParteDi(const GrigliaFlex* griglia) const
{
    for (int p = 0; p < 3; ++p) {
        if (FGrid1[p] == griglia)
            return p;
    }
    return -1;
}

// The window has no parent, so whoever calls this owns it and must delete it.
frmAnalisi* frmAnalisi::Esempio()
{
    auto* f = new frmAnalisi;
    ScambioAnalisi s;
    s.codice = QStringLiteral("NP.001");
    s.unita = QStringLiteral("mc");
    s.prezzoProgetto = QStringLiteral("155,23");
    s.testoEsteso = QStringLiteral("Calcestruzzo per fondazioni, classe C25/30, dato in opera.");
    s.sicurezza = 2;
    // Each part is a title, a Tab and its total, then \x01, rows of five Tab-ended fields, then
    // \x02. Fields run description, unit, quantity, price, amount, while the grid titles put price
    // before quantity: 3.000 at 15,00 gives 45,00. Materials sum to 45 + 10 + 50 = 105,00, and the
    // 5.00 % of transport is taken on that, 5,25. The literals are split after \x01 and \x02
    // because a hex escape swallows following hex digits, as the C of "Cemento" or the 1 of
    // "139,75".
    s.Label4 = QString::fromLatin1("MATERIALI\t105,00\x01"
                                   "Cemento tipo 325\tq\t3.000\t15,00\t45,00\tSabbia\tmc\t0.400\t25,00\t10,00\t"
                                   "Ghiaia\tmc\t0.800\t62,50\t50,00\t\x02"
                                   "TRASPORTO E NOLI\t5,25\x01Trasporto\t%\t5.00\t105,00\t5,25\t\x02"
                                   "MANO D'OPERA\t29,50\x01Operaio comune\th\t1.000\t29,50\t29,50\t\x02"
                                   "139,75\t15.00\t21,38\t10.00\t16,39\t177,63\t");
    f->Apre(s);
    // Has to follow Apre, which replaces the model. Each row is description, unit, price,
    // reference, and the grid shows them only after the refill below.
    f->modello_.CaricaArchivio(
        {{QStringLiteral("Cemento tipo 325"), QStringLiteral("q"), QStringLiteral("15,00"), QString()},
         {QStringLiteral("Ghiaia"), QStringLiteral("mc"), QStringLiteral("62,50"), QString()},
         {QStringLiteral("Sabbia"), QStringLiteral("mc"), QStringLiteral("25,00"), QStringLiteral("R01 UNI 8520")}});
    f->RiempieArchivio();
    return f;
}

namespace {
// The constant exists for the side effect of its initialiser, which registers the window under its
// name at program start. The window itself is built only when the registered function is called.
[[maybe_unused]] const bool registrata_frmAnalisi =
    RegistraFinestra(QStringLiteral("frmAnalisi"), []() -> QWidget* { return frmAnalisi::Esempio(); });
} // namespace
