/*
 * Lets the user choose how the safety and labour costs are determined, in two tables of six
 * options each. A click goes to modello_, which answers with an outcome: show a message, ask for
 * an amount or a percentage, or just redraw. Mostra then rewrites both tables from the model, so
 * the widgets hold no state of their own apart from the print choice. MostraOpzioniSic runs the
 * dialog and writes the result into the caller's table only after O.K. Grouping and printing are
 * done through the links passed in by the caller, and a missing link greys its button.
 */
#include "accounting/finestre/frmOpzioniSic.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/finestre/frmInput01.h"
#include "core/finestre/frmSoloHelp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One text per row, so option n is entry n - 1. The sixth is a starting text that Mostra replaces
// with the model's own percentage wording.
const char* const DescrizioniSicurezza[] = {
    "Importo da Capitolo Speciale (opzione disattivata)",
    "Importo derivante dall'applicazione delle incidenze percentuali assegnate alle singole voci di computo",
    "Importo derivante dal Raggruppamento delle singole voci di computo relative alla Sicurezza",
    "Importo SOMMA delle opzioni di cui sopra selezionate con il segno \"+\" in seconda colonna",
    "Importo Libero.",
    "Importo in % sui Lavori",
};
// The entries marked as not available are options 1, 3 and 4, the same ones for which Mostra
// leaves the amount blank; change the two together.
const char* const DescrizioniManodopera[] = {
    "non disponibile",
    "Importo derivante dall'applicazione delle incidenze percentuali assegnate alle singole voci di computo",
    "non disponibile",
    "non disponibile",
    "Importo Libero.",
    "Importo in % sui Lavori",
};

// Shared by the grouping and incidence commands, which both refuse to run without an open
// computation.
QString Disponibile()
{
    return QStringLiteral("Opzione Disponibile solo se si è in fase di elaborazione di un Computo Metrico.");
}

// Makes a six-row grid without headers, selection or scroll bars. Since it cannot scroll, its
// fixed height has to hold all the rows.
GrigliaFlex* Tabella(QWidget* genitore, const QString& nome, int colonne)
{
    auto* g = new GrigliaFlex(6, colonne, 0, 0, genitore);
    g->setObjectName(nome);
    g->setWordWrap(true);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->SetFocusRect(0);
    g->SetHighLight(0);
    // Rows 0, 4 and 5 get 350 twips and rows 1 to 3 get 500, leaving room for their longer
    // descriptions to wrap.
    for (int r = 0; r < 6; ++r)
        g->SetRowHeight(r, TwipsInPixel(r == 0 || r >= 4 ? 350 : 500));
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Repeats the sum of the row heights, 3 x 350 + 3 x 500 = 2550 twips, plus the frame on both
    // sides. Changing a row height above without this line would cut off the last row or leave a
    // gap.
    g->setFixedHeight(TwipsInPixel(3 * 350 + 3 * 500) + 2 * g->frameWidth() + 2);
    return g;
}

} // namespace

// Keeps its own copy of the links and takes currency and decimals from the summary's context, so
// both tables format amounts as the summary does. The quadro is only read here; results go back
// through Conferma.
frmOpzioniSic::frmOpzioniSic(const TabellaQuadro& quadro, const FontiOneri& fonti, CollegamentiOpzioniSic collegamenti,
                             QWidget* genitore)
    : QDialog(genitore)
    , collegamenti_(std::move(collegamenti))
    , valuta_(quadro.contesto.valuta)
    , decimali_(quadro.contesto.decimali)
{
    setObjectName(QStringLiteral("frmOpzioniSic"));
    setWindowTitle(QStringLiteral("Opzioni per la determinazione dei Costi della Sicurezza e della Mano d'Opera"));
    // The tables start from what the summary shows; the switch from the main window's.
    modello_.Carica(quadro, fonti, ImportiConIncrementi && fonti.conIncrementi);
    // Comes after Carica because the check box reads its state and visibility from the model, and
    // before Mostra, which writes into the grids made here.
    CreaControlli();
    // Without an open computation both labels stay empty.
    if (fonti.computoAperto) {
        Label1->setText(QStringLiteral("Determinazione Importi per Oneri di Sicurezza e Mano d'Opera per il computo "
                                       "corrente\n---> %1 <---")
                            .arg(fonti.nomeComputo));
        Label3->setText(
            QStringLiteral("Importi relativi al COMPUTO di RIFERIMENTO\n--->%1<---").arg(fonti.nomeRiferimento));
    }
    Mostra();
}

// Creates the widgets from top to bottom and connects them. Only fixed texts are written here;
// marks, amounts and the percentage wording belong to Mostra, which runs again after each change.
void frmOpzioniSic::CreaControlli()
{
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont grassetto = Label1->font();
    grassetto.setBold(true);
    Label1->setFont(grassetto);
    layout->addWidget(Label1);

    auto* sicurezza = new QLabel(QStringLiteral("Opzioni SICUREZZA"), this);
    sicurezza->setObjectName(QStringLiteral("Label4"));
    sicurezza->setFont(grassetto);
    layout->addWidget(sicurezza);
    FGrid1 = Tabella(this, QStringLiteral("FGrid1"), 5);
    FGrid1->SetColWidth(0, TwipsInPixel(300));
    FGrid1->SetColWidth(1, TwipsInPixel(300));
    FGrid1->SetColWidth(2, TwipsInPixel(1000));
    FGrid1->SetColWidth(3, TwipsInPixel(6800));
    FGrid1->SetColWidth(4, TwipsInPixel(1500));
    // The description column absorbs the spare width: the five widths add up to 9900 twips,
    // against the 10600 of the window.
    FGrid1->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    layout->addWidget(FGrid1);
    // The Label2 entries are created where the layout needs them, not in index order; this is the
    // first of the four.
    Label2[1] = new QLabel(QStringLiteral("Click in Seconda colonna delle prime tre opzioni per selezionare se si opta "
                                          "per l'Iimporto SOMMA"),
                           this);
    layout->addWidget(Label2[1]);

    auto* manodopera = new QLabel(QStringLiteral("Opzioni MANO d'OPERA"), this);
    manodopera->setObjectName(QStringLiteral("Label5"));
    manodopera->setFont(grassetto);
    layout->addWidget(manodopera);
    FGrid2 = Tabella(this, QStringLiteral("FGrid2"), 4);
    FGrid2->SetColWidth(0, TwipsInPixel(300));
    FGrid2->SetColWidth(1, TwipsInPixel(1000));
    FGrid2->SetColWidth(2, TwipsInPixel(7100));
    FGrid2->SetColWidth(3, TwipsInPixel(1500));
    FGrid2->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    layout->addWidget(FGrid2);

    for (int r = 0; r < 6; ++r) {
        FGrid1->SetTextMatrix(r, 2, QStringLiteral("Opzione %1").arg(r + 1));
        FGrid1->SetTextMatrix(r, 3, QString::fromUtf8(DescrizioniSicurezza[r]));
        FGrid2->SetTextMatrix(r, 1, QStringLiteral("Opzione %1").arg(r + 1));
        FGrid2->SetTextMatrix(r, 2, QString::fromUtf8(DescrizioniManodopera[r]));
    }
    // The "+" cells of the options that may be summed.
    for (int r = 0; r < 3; ++r) {
        FGrid1->SetCellBackColor(r, 1, QColor(255, 255, 192));
        FGrid1->SetCellForeColor(r, 1, Qt::black);
        // item gives null for a cell that holds no item yet, hence the test before the font is
        // enlarged.
        if (QTableWidgetItem* e = FGrid1->item(r, 1)) {
            QFont f = e->font();
            f.setPointSize(14);
            e->setFont(f);
            e->setTextAlignment(Qt::AlignCenter);
        }
    }
    // The position is read from the grid when the button goes down. The column matters only in
    // this table, where column 1 switches the "+"; the second table passes the row alone.
    connect(FGrid1, &GrigliaFlex::MouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { FGrid1_Click(FGrid1->Row(), FGrid1->Col()); });
    connect(FGrid2, &GrigliaFlex::MouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { FGrid2_Click(FGrid2->Row()); });

    Label2[0] = new QLabel(QStringLiteral("Fare Click sul rigo contenente l'Opzione che si vuole adottare"), this);
    Label2[3] = new QLabel(QStringLiteral("NOTA BENE:"), this);
    Label2[2] = new QLabel(
        QStringLiteral("Per assegnare VALORI NULLI selezionare \"Importo Libero\" e digitare Importo = 0"), this);
    // Must follow the creation of all four labels, since it dereferences each of them.
    for (int i = 0; i < 4; ++i)
        Label2[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
    Label2[3]->setFont(grassetto);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label8 = new QLabel(this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label6->setFont(grassetto);
    Label8->setFont(grassetto);
    auto* importi = new QHBoxLayout;
    importi->addWidget(Label6);
    importi->addStretch();
    importi->addWidget(Label8);
    layout->addLayout(importi);
    auto* nota = new QHBoxLayout;
    nota->addWidget(Label2[3]);
    nota->addWidget(Label2[2], 1);
    layout->addLayout(nota);

    // Commands: grouping, incidence document, help; the switch and the answer.
    auto* comandi = new QHBoxLayout;
    cmdRaggruppa[0] = PulsanteDialogo(this, QStringLiteral("cmdRaggruppa(0)"),
                                      QStringLiteral("R A G G R U P P A\nvoci di computo relative alla\nSICUREZZA"));
    cmdRaggruppa[1] =
        PulsanteDialogo(this, QStringLiteral("cmdRaggruppa(1)"),
                        QStringLiteral("S T A M P A  documento\ncon i dettagli relativi al\nRAGGRUPPAMENTO"));
    // The index captured here is what cmdRaggruppa_Click receives: 0 groups, 1 prints the
    // grouping.
    for (int i = 0; i < 2; ++i) {
        cmdRaggruppa[i]->setEnabled(i == 0 ? bool(collegamenti_.raggruppa) : bool(collegamenti_.stampaRaggruppamento));
        comandi->addWidget(cmdRaggruppa[i]);
        connect(cmdRaggruppa[i], &QPushButton::clicked, this, [this, i] { cmdRaggruppa_Click(i); });
    }
    auto* incidenze = new QGroupBox(this);
    incidenze->setObjectName(QStringLiteral("Frame1"));
    auto* scelte = new QVBoxLayout(incidenze);
    cmdIncidenze =
        PulsanteDialogo(incidenze, QStringLiteral("cmdIncidenze"), QStringLiteral("Stampa Documento Incidenze"));
    cmdIncidenze->setEnabled(bool(collegamenti_.stampaIncidenze));
    Option1[0] = new QRadioButton(QStringLiteral("Per TUTTI gli Articoli"), incidenze);
    Option1[1] = new QRadioButton(QStringLiteral("Per i SOLI Corpi d'Opera"), incidenze);
    // One of the two is always chosen this way, and cmdIncidenze_Click needs to look only at the
    // second.
    Option1[0]->setChecked(true);
    for (int i = 0; i < 2; ++i)
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
    scelte->addWidget(cmdIncidenze);
    scelte->addWidget(Option1[0]);
    scelte->addWidget(Option1[1]);
    comandi->addWidget(incidenze);
    connect(cmdIncidenze, &QPushButton::clicked, this, &frmOpzioniSic::cmdIncidenze_Click);
    cmdAiuto = PulsanteDialogo(this, QStringLiteral("cmdAiuto"), QStringLiteral("?"));
    cmdAiuto->setFixedWidth(TwipsInPixel(500));
    comandi->addWidget(cmdAiuto);
    connect(cmdAiuto, &QPushButton::clicked, this, &frmOpzioniSic::cmdAiuto_Click);
    comandi->addStretch();

    auto* risposta = new QVBoxLayout;
    chIncrementi = new QCheckBox(QStringLiteral("Importi CON Incrementi"), this);
    chIncrementi->setObjectName(QStringLiteral("chIncrementi"));
    chIncrementi->setChecked(modello_.incrementi);
    // The switch is hidden when the sources carry no increments, as it would have nothing to
    // change.
    chIncrementi->setVisible(modello_.fonti.conIncrementi);
    // clicked answers the user alone; the setChecked above does not trigger a recalculation.
    connect(chIncrementi, &QCheckBox::clicked, this, &frmOpzioniSic::chIncrementi_Click);
    risposta->addWidget(chIncrementi);
    auto* pulsanti = new QHBoxLayout;
    Command1[0] = PulsanteDialogo(this, QStringLiteral("Command1(0)"), QStringLiteral("O.K."));
    Command1[1] = PulsanteDialogo(this, QStringLiteral("Command1(1)"), QStringLiteral("Annulla"));
    pulsanti->addWidget(Command1[0]);
    pulsanti->addWidget(Command1[1]);
    risposta->addLayout(pulsanti);
    comandi->addLayout(risposta);
    layout->addLayout(comandi);
    layout->addWidget(Label2[0]);
    layout->addWidget(Label3);
    // The flag is set before the dialog closes, because MostraOpzioniSic reads it as soon as the
    // modal loop ends. Closing in any other way leaves it unset.
    connect(Command1[0], &QPushButton::clicked, this, [this] {
        confermato_ = true;
        accept();
    });
    connect(Command1[1], &QPushButton::clicked, this, [this] {
        // The answer to the caller: an empty instruction is a cancel.
        Label2[0]->clear();
        reject();
    });
    setFixedWidth(TwipsInPixel(10600));
}

// Rewrites everything that depends on the model and can be called at any time after CreaControlli.
// Rows count from 0 and options from 1, so the model's arrays are read at r + 1.
void frmOpzioniSic::Mostra()
{
    const ModelloOpzioniSic& m = modello_;
    auto importo = [this](double v) { return Formatta(v, QString(), valuta_, decimali_); };
    for (int r = 0; r < 6; ++r) {
        const int opzione = r + 1;
        FGrid1->SetTextMatrix(r, 0, m.sicurezza.scelta == opzione ? QStringLiteral("X") : QString());
        // Only options 1 to 3 can be part of the sum, so the comparison comes first and somma is
        // not read beyond them.
        FGrid1->SetTextMatrix(r, 1, opzione <= 3 && m.sicurezza.somma[opzione] ? QStringLiteral("+") : QString());
        // Option 1 shows no amount in the safety table, whatever the model holds for it.
        FGrid1->SetTextMatrix(r, 4, opzione == 1 ? QString() : importo(m.sicurezza.importi[opzione]));
        FGrid2->SetTextMatrix(r, 0, m.manodopera.scelta == opzione ? QStringLiteral("X") : QString());
        // For labour only options 2, 5 and 6 carry an amount: the incidences, the free amount and
        // the percentage.
        const bool usabile = opzione == 2 || opzione == 5 || opzione == 6;
        FGrid2->SetTextMatrix(r, 3, usabile ? importo(m.manodopera.importi[opzione]) : QString());
        for (GrigliaFlex* g : {FGrid1, FGrid2}) {
            g->SetCellFontBold(r, 0, true);
            if (QTableWidgetItem* e = g->item(r, g->Cols() - 1))
                e->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    FGrid1->clearSelection();
    FGrid2->clearSelection();
    // Runs after the loop and overwrites the description of option 6 in both tables, which sits in
    // column 3 of the first and column 2 of the second.
    FGrid1->SetTextMatrix(5, 3, m.sicurezza.testoPercentuale);
    FGrid2->SetTextMatrix(5, 2, m.manodopera.testoPercentuale);
    Label6->setText(m.ImportiScelti(true, valuta_, decimali_));
    Label8->setText(m.ImportiScelti(false, valuta_, decimali_));
}

// Passes the click to the model, turning row 0 into option 1, and tells it whether the "+" column
// was hit. After a message the tables are left as they are; the other outcomes end in a redraw,
// even if the user cancels the request for a value.
void frmOpzioniSic::FGrid1_Click(int riga, int colonna)
{
    QString messaggio;
    switch (modello_.SceltaSicurezza(riga + 1, colonna == 1, messaggio)) {
    case EsitoSceltaOneri::Messaggio:
        ImpostaHelp(messaggio, frmSoloHelp::OkStampa, 0, 0, QString(), true, 0, this);
        return;
    case EsitoSceltaOneri::ChiedeImporto: ChiedeImporto(true); break;
    case EsitoSceltaOneri::ChiedePercentuale: ChiedePercentuale(true); break;
    case EsitoSceltaOneri::Nulla:
    case EsitoSceltaOneri::Scelta: break;
    }
    Mostra();
}

// Same path as FGrid1_Click for the labour table, which has no column to sum.
void frmOpzioniSic::FGrid2_Click(int riga)
{
    QString messaggio;
    switch (modello_.SceltaManodopera(riga + 1, messaggio)) {
    case EsitoSceltaOneri::Messaggio:
        ImpostaHelp(messaggio, frmSoloHelp::OkStampa, 0, 0, QString(), true, 0, this);
        return;
    case EsitoSceltaOneri::ChiedeImporto: ChiedeImporto(false); break;
    case EsitoSceltaOneri::ChiedePercentuale: ChiedePercentuale(false); break;
    case EsitoSceltaOneri::Nulla:
    case EsitoSceltaOneri::Scelta: break;
    }
    Mostra();
}

// Asks for the free amount of either table, proposing the one already there. If the input is
// cancelled the model is not touched, so the earlier choice stays.
void frmOpzioniSic::ChiedeImporto(bool diSicurezza)
{
    const TabellaOpzioni& t = diSicurezza ? modello_.sicurezza : modello_.manodopera;
    double valore = 0;
    if (!AvviaInput(frmInput01::Importo, t.libero, 0, 0,
                    diSicurezza ? QStringLiteral("INSERIRE O MODIFICARE L'IMPORTO DA ASSEGNARE AGLI ONERI PER LA "
                                                 "SICUREZZA.\n")
                                : QStringLiteral("INSERIRE O MODIFICARE L'IMPORTO DA ASSEGNARE AL COSTO PER LA MANO "
                                                 "d'OPERA.\n"),
                    diSicurezza ? QStringLiteral("Importo Sicurezza") : QStringLiteral("Importo Mano d'Opera"),
                    DestinazioneInput::Nessuna(), QStringLiteral("000.000.000"), valore))
        return;
    modello_.ImpostaLibero(diSicurezza, valore);
}

// Proposes the table's current percentage. Unlike the free amount, the new value can be turned
// down by the model, which then supplies the text to show.
void frmOpzioniSic::ChiedePercentuale(bool diSicurezza)
{
    const TabellaOpzioni& t = diSicurezza ? modello_.sicurezza : modello_.manodopera;
    double valore = 0;
    if (!AvviaInput(frmInput01::Numero, t.Percentuale(), 0, 0,
                    QStringLiteral("\nINSERIRE O MODIFICARE IL VALORE PERCENTUALE RISPETTO AL COSTO DELL'OPERA.\n"),
                    diSicurezza ? QStringLiteral("Percentuale Sicurezza") : QStringLiteral("Percentuale Mano d'Opera"),
                    DestinazioneInput::Nessuna(), QStringLiteral("00.00"), valore))
        return;
    QString messaggio;
    if (!modello_.ImpostaPercentuale(diSicurezza, valore, messaggio))
        Avvisa(this, messaggio);
}

// The order matters: Ricalcola has to use the new state of the switch, and Mostra has to see the
// recalculated amounts.
void frmOpzioniSic::chIncrementi_Click()
{
    modello_.incrementi = chIncrementi->isChecked();
    modello_.Ricalcola();
    Mostra();
    FGrid1->setFocus();
}

// Both commands need an open computation. Printing also needs a stored grouping, while the
// grouping command runs the caller's link and then reads back what was stored.
void frmOpzioniSic::cmdRaggruppa_Click(int indice)
{
    FGrid1->setFocus();
    if (!modello_.fonti.computoAperto) {
        Avvisa(this, Disponibile());
        return;
    }
    if (indice == 1) {
        QString gruppo;
        // An empty text after the reading means there is no grouping to print.
        LeggeSicurezzaRaggruppata(gruppo);
        if (gruppo.isEmpty()) {
            Avvisa(this, QStringLiteral("Il Documento non è stato ancora creato."));
            return;
        }
        if (collegamenti_.stampaRaggruppamento)
            collegamenti_.stampaRaggruppamento(this);
        return;
    }
    if (!collegamenti_.raggruppa)
        return;
    collegamenti_.raggruppa(this);
    // The grouping's new total, as stored.
    QString gruppo;
    LeggeSicurezzaRaggruppata(gruppo);
    // The stored text may have two forms. One with a comma, such as "9.120,50", goes through
    // CompattaLire before being turned into a number; one like "9120.5" is converted directly.
    modello_.fonti.raggruppamento = gruppo.contains(QLatin1Char(',')) ? ValNumero(CompattaLire(gruppo))
                                                                      : ValNumero(gruppo);
    // The new total enters the model's sources only, so the options that depend on it stay at the
    // old figure until this recalculation.
    modello_.Ricalcola();
    Mostra();
}

// Prints the incidences for all articles or for the main works only, according to the radio
// buttons.
void frmOpzioniSic::cmdIncidenze_Click()
{
    if (!modello_.fonti.computoAperto) {
        Avvisa(this, Disponibile());
        return;
    }
    const bool soloCorpi = Option1[1]->isChecked();
    // The main-works form is refused when SalCorrente is above 0; the form for all articles has no
    // such limit.
    if (soloCorpi && SalCorrente > 0) {
        Avvisa(this, QStringLiteral("Questa procedura è disponibile solamente per Computi di Progetto o di Variante."));
        return;
    }
    if (collegamenti_.stampaIncidenze) {
        // The object needs a name so that it lives to the end of the block and covers the print
        // call; an unnamed temporary would be destroyed before printing starts.
        const ConservaModoScambio modo;
        collegamenti_.stampaIncidenze(this, soloCorpi);
    }
}

void frmOpzioniSic::cmdAiuto_Click()
{
    ImpostaHelp(AiutoOpzioniSic(), frmSoloHelp::OkStampa, 0, 0, QString(), true, 0, this);
}

// Writes the model's choices into the caller's table. The current slot is passed only with an open
// computation; otherwise the model gets 0.
void frmOpzioniSic::Conferma(TabellaQuadro& quadro)
{
    modello_.Conferma(quadro, modello_.fonti.computoAperto ? SlotCorrente : 0);
    Mostra();
}

// Builds the window with sample figures and no parent, so whoever receives the pointer has to
// delete it.
frmOpzioniSic* frmOpzioniSic::Esempio()
{
    TabellaQuadro q;
    q.testoSicurezza = QStringLiteral("Opzione 4 (2+3)");
    q.testoManodopera = QStringLiteral("3.50% sui Lavori");
    FontiOneri f;
    f.computoAperto = true;
    f.sicurezzaVoci = 28350.4;
    f.manodoperaVoci = 412870.15;
    f.raggruppamento = 9120;
    f.importoLavori = 1250000;
    f.conIncrementi = true;
    // The sample increment adds 2%: the grouping total of 9120 would become 9302.40.
    f.incrementi = [](double v) { return v * 1.02; };
    f.nomeComputo = QStringLiteral("Progetto01");
    f.nomeRiferimento = QStringLiteral("Progetto01");
    return new frmOpzioniSic(q, f);
}

// Runs the dialog modally and returns true only after O.K. On false quadro keeps its values, since
// Conferma is the one step that writes to it.
bool MostraOpzioniSic(QWidget* genitore, TabellaQuadro& quadro, const CollegamentiOpzioniSic& collegamenti,
                      const FontiOneri& fonti)
{
    frmOpzioniSic finestra(quadro, fonti, collegamenti, genitore);
    CentraForm(&finestra);
    EseguiDialogo(finestra);
    if (!finestra.Confermato())
        return false;
    finestra.Conferma(quadro);
    return true;
}

namespace {
// The initializer registers the window by name during static initialization; the variable itself
// is not read, hence maybe_unused. Construction sits inside the lambda because a QWidget cannot be
// created before the QApplication exists.
[[maybe_unused]] const bool registrata_frmOpzioniSic =
    RegistraFinestra(QStringLiteral("frmOpzioniSic"), []() -> QWidget* { return frmOpzioniSic::Esempio(); });
} // namespace
