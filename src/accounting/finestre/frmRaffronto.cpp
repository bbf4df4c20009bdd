/*
 * Shows a finished comparison of two bills in three tables stacked on one another, with the
 * choices that decide how the amounts are totalled. The window owns the Raffronto, and each of its
 * three models is given a pointer to one grid inside it. A change of amounts recalculates that
 * shared data and then refreshes the models, while a change of view only switches the stack,
 * refilling the short grid first. MostraRaffronto() loads the data and runs the window; Esempio()
 * builds the same window from data in memory.
 */
#include "accounting/finestre/frmRaffronto.h"

#include "accounting/ModelloRaffronto.h"
#include "accounting/StampaRaffronto.h"
#include "core/Grafica.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmSoloHelp.h"
#include "documents/DatiLavoro.h"
#include "documents/DocumentoStampa.h"
#include "documents/finestre/frmOpzioniStampe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

namespace CF = ColonneRaffronto;

// PreparaGriglieRaffronto for one table: the widths of the columns in pixels (the text column
// takes the rest); with a small screen class the figures shrink by a fifth.
void PreparaGriglieRaffronto(QTableView* griglia)
{
    // Classes 1 and 2 shrink the columns, so a width of 1000 twips becomes 800; class 0 and
    // classes from 3 up keep the full width.
    const double fattore = ClasseSchermo > 0 && ClasseSchermo < 3 ? 0.8 : 1.0;
    for (int c = 0; c < CF::Numero; ++c) {
        if (c == CF::Testo)
            continue;
        griglia->setColumnWidth(c, TwipsInPixel(CF::Larghezze[c] * fattore));
    }
    griglia->horizontalHeader()->setSectionResizeMode(CF::Testo, QHeaderView::Stretch);
}

} // namespace

// Takes over the comparison, builds the bar and the three tables, then sets the initial choices,
// calculates the totals and shows the first view. That order matters: the totals read the radio
// buttons and refresh the models, so both must exist by then.
frmRaffronto::frmRaffronto(Raffronto raffronto, QWidget* genitore)
    : QDialog(genitore,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::WindowMaximizeButtonHint)
    , raffronto_(std::move(raffronto))
{
    namespace T = TestiRaffronto;
    setObjectName(QStringLiteral("frmRaffronto"));
    setWindowTitle(T::TitoloCapitoli);
    setFont(FontMappato(QStringLiteral("MS Sans Serif"), 8.25, false));

    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(4, 4, 4, 4);
    auto* barra = new QHBoxLayout;
    auto* etichette = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(i == 0 ? QStringLiteral("1.") : QStringLiteral("2."), this);
        l->setObjectName(QStringLiteral("lbLato(%1)").arg(i));
        l->setToolTip(raffronto_.lati[size_t(i)].percorso);
        // The label starts from the loaded comparison and can be edited. The new text is not
        // written back to raffronto_; printing reads it straight from this field.
        TxtRaffronto_[i] = new QLineEdit(raffronto_.lati[size_t(i)].etichetta, this);
        TxtRaffronto_[i]->setObjectName(QStringLiteral("TxtRaffronto(%1)").arg(i));
        TxtRaffronto_[i]->setMaxLength(35);
        TxtRaffronto_[i]->setMinimumWidth(TwipsInPixel(2600));
        TxtRaffronto_[i]->setToolTip(raffronto_.lati[size_t(i)].percorso);
        etichette->addWidget(l, i, 0);
        etichette->addWidget(TxtRaffronto_[i], i, 1);
    }
    barra->addLayout(etichette);

    auto* importi = new QVBoxLayout;
    // All four radio buttons have the window as parent, so without separate groups Qt would treat
    // them as one exclusive set, and choosing a view would clear the choice of gross or net.
    auto* gruppo1 = new QButtonGroup(this);
    const QString testi1[2] = {T::Lordi, T::Netti};
    for (int i = 0; i < 2; ++i) {
        Option1_[i] = new QRadioButton(testi1[i], this);
        Option1_[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        gruppo1->addButton(Option1_[i], i);
        importi->addWidget(Option1_[i]);
        // clicked is emitted for the user's action but not by setChecked(), so setting the initial
        // state below does not start a calculation; the constructor calls for it explicitly.
        connect(Option1_[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    barra->addLayout(importi);
    Check1_ = new QCheckBox(T::ApplicaProgetto, this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    connect(Check1_, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    barra->addWidget(Check1_);

    auto* viste = new QVBoxLayout;
    auto* gruppo2 = new QButtonGroup(this);
    const QString testi2[2] = {T::Completo, T::Sintetico};
    for (int i = 0; i < 2; ++i) {
        Option2_[i] = new QRadioButton(testi2[i], this);
        Option2_[i]->setObjectName(QStringLiteral("Option2(%1)").arg(i));
        gruppo2->addButton(Option2_[i], i);
        viste->addWidget(Option2_[i]);
        connect(Option2_[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    }
    Option2_[0]->setChecked(true);
    barra->addLayout(viste);
    barra->addStretch(1);

    // The button bar in the top right corner, two by two so that narrow screens keep it whole.
    auto* pulsanti = new QGridLayout;
    const QString comandi[4] = {T::Annulla, T::Stampa, T::VediComplessivo, QStringLiteral("?")};
    // Each entry holds the row, the column and the number of columns the button spans.
    const int posti[4][3] = {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        cmdOK_[i] = PulsanteDialogo(this, QStringLiteral("cmdOK(%1)").arg(i), comandi[i]);
        connect(cmdOK_[i], &QPushButton::clicked, this, [this, i] { cmdOK_Click(i); });
        pulsanti->addWidget(cmdOK_[i], posti[i][0], posti[i][1], 1, posti[i][2]);
    }
    // Esc presses the cancel button, so it closes the window through cmdOK_Click(0).
    cmdOK_[0]->setShortcut(QKeySequence(Qt::Key_Escape));
    barra->addLayout(pulsanti);
    principale->addLayout(barra);

    auto* pila = new QStackedWidget(this);
    pila->setObjectName(QStringLiteral("Griglie"));
    // The pointers must refer to the member raffronto_, not to the constructor's argument, which
    // has been moved from. Positions 0, 1 and 2 are the views numbered 1, 2 and 3 elsewhere.
    const GrigliaRaffronto* griglie[3] = {&raffronto_.capitoli, &raffronto_.complessivo, &raffronto_.sintetico};
    for (int i = 0; i < 3; ++i) {
        modelli_[i] = new ModelloRaffronto(this);
        modelli_[i]->Imposta(griglie[i]);
        FGrid_[i] = CreaGriglia(QStringLiteral("FGrid%1").arg(i + 1), modelli_[i]);
        // Adding the table makes the stack its parent. MostraGriglia() and GrigliaVisibile()
        // depend on this when they cast parentWidget() to QStackedWidget.
        pila->addWidget(FGrid_[i]);
    }
    principale->addWidget(pila, 1);

    // The choices offered follow the tender and the kinds of the two bills; hidden, gross.
    const bool opzioni = raffronto_.OpzioniVisibili();
    const SceltaImporti iniziale = raffronto_.SceltaIniziale();
    Option1_[0]->setVisible(opzioni);
    Option1_[1]->setVisible(opzioni);
    Check1_->setVisible(raffronto_.ControlloVisibile());
    Check1_->setChecked(iniziale.applicaProgetto);
    Option1_[iniziale.netti ? 1 : 0]->setChecked(true);
    CalcolaTotaliRaffronto();
    MostraGriglia(1);
    // The current cell needs an existing row: the chapter view starts on its second row, so it
    // must have at least two, while the whole bill starts on its first and needs only one.
    if (FGrid_[0]->model()->rowCount() > 1)
        FGrid_[0]->setCurrentIndex(modelli_[0]->index(1, CF::Quantita1));
    if (FGrid_[1]->model()->rowCount() > 0)
        FGrid_[1]->setCurrentIndex(modelli_[1]->index(0, CF::Quantita1));

    // The work area of the screen.
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        setGeometry(schermo->availableGeometry());
}

frmRaffronto::~frmRaffronto() = default;

// Makes a read-only table with single selection and no row headers. The window is its parent only
// until the constructor adds it to the stack. The row height is the font's height plus 4 pixels,
// for example 17 for a font 13 high.
QTableView* frmRaffronto::CreaGriglia(const QString& nome, ModelloRaffronto* modello)
{
    auto* g = new QTableView(this);
    g->setObjectName(nome);
    g->setModel(modello);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setWordWrap(false);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(QFontMetrics(g->font()).height() + 4);
    if (ClasseSchermo > 0 && ClasseSchermo < 3)
        g->setFont(FontMappato(QStringLiteral("Arial"), 7));
    PreparaGriglieRaffronto(g);
    return g;
}

SceltaImporti frmRaffronto::Scelta() const
{
    SceltaImporti s;
    // isVisibleTo() tells whether the button would show once the window does. isVisible() would be
    // false during the constructor, when the first totals are calculated, and a net choice would
    // be lost.
    s.netti = Option1_[1]->isVisibleTo(this) && Option1_[1]->isChecked();
    // Read even when the box is hidden; in that case it keeps the value given by SceltaIniziale().
    s.applicaProgetto = Check1_->isChecked();
    return s;
}

// Finds the view by asking the stack which table is current, so no separate field has to be kept
// in step. The number starts from 1: position 2 in FGrid_ is returned as 3.
int frmRaffronto::GrigliaVisibile() const
{
    for (int i = 0; i < 3; ++i)
        if (static_cast<QStackedWidget*>(FGrid_[i]->parentWidget())->currentWidget() == FGrid_[i])
            return i + 1;
    return 1;
}

// numero must be from 1 to 3, as it indexes FGrid_ without a check. The short grid is filled here
// each time it is asked for, before the models are refreshed, so that they do not present its
// earlier contents.
void frmRaffronto::MostraGriglia(int numero)
{
    if (numero == 3)
        raffronto_.RiempieRaffrontoSintetico();
    for (auto* m : modelli_)
        m->Aggiorna();
    auto* pila = static_cast<QStackedWidget*>(FGrid_[0]->parentWidget());
    pila->setCurrentWidget(FGrid_[numero - 1]);
}

// The data are totalled first and the models refreshed afterwards. All three are refreshed, hidden
// ones included, so a later change of view finds them up to date.
void frmRaffronto::CalcolaTotaliRaffronto()
{
    raffronto_.CalcolaTotaliRaffronto(Scelta());
    for (auto* m : modelli_)
        m->Aggiorna();
}

// The index is not needed: the group has already switched the buttons when clicked arrives, and
// Scelta() reads them.
void frmRaffronto::Option1_Click(int)
{
    CalcolaTotaliRaffronto();
}

// With gross amounts selected, nothing is recalculated now; the state of the box is picked up by
// Scelta() when the user moves to net amounts.
void frmRaffronto::Check1_Click()
{
    if (Option1_[1]->isChecked())
        CalcolaTotaliRaffronto();
}

void frmRaffronto::Option2_Click(int indice)
{
    // Needed when the method is called from code, where no click has moved the button. It does not
    // emit clicked, so the method does not call itself again.
    Option2_[indice]->setChecked(true);
    MostraGriglia(indice == 1 ? 3 : 1);
}

// Button 0 closes, 1 prints the table on view, 2 switches between the whole bill and the chapters,
// 3 opens the help box.
void frmRaffronto::cmdOK_Click(int indice)
{
    namespace T = TestiRaffronto;
    switch (indice) {
    case 0: reject(); return;
    case 1: {
        // The print follows what is on screen: view 3 prints the short grid and passes true for
        // the short form, while views 1 and 2 pass false with their own grid.
        const int vista = GrigliaVisibile();
        const GrigliaRaffronto& griglia = vista == 3 ? raffronto_.sintetico
            : vista == 2                             ? raffronto_.complessivo
                                                     : raffronto_.capitoli;
        const QString& percorso2 = raffronto_.lati[1].percorso;
        QString temporaneo;
        Messaggi messaggi;
        CursoreAttesa attesa;
        const bool scritto = StampaRaffronto(griglia, vista == 3, TxtRaffronto_[0]->text(), TxtRaffronto_[1]->text(),
                                             DatiLavoroDelComputo(percorso2), temporaneo, messaggi);
        // The wait cursor ends before the messages, so that the boxes waiting for a click do not
        // appear under it.
        attesa.Fine();
        MostraMessaggi(this, messaggi);
        // A failed print returns here, so ultimaStampa_ still names the last document that was
        // written.
        if (!scritto)
            return;
        ultimaStampa_ = temporaneo;
        // The definitive copy goes to the folder of the second bill, whatever bill is open.
        const ConservaValore<QString> corrente(PercorsoCorrente);
        PercorsoCorrente = percorso2;
        OffreDocumento(this, temporaneo, PercorsoDefinitivo(NomeRaffronto(raffronto_.lati[0].percorso, percorso2)));
        return;
    }
    case 2:
        // The caption is the state: it names the view the button leads to. Each branch must
        // therefore change it, or the next press would repeat the same switch.
        if (cmdOK_[2]->text() == T::VediComplessivo) {
            MostraGriglia(2);
            cmdOK_[2]->setText(T::VediCapitoli);
            setWindowTitle(T::TitoloComplessivo);
            // The complete and short options do not apply to the whole bill. They are hidden but
            // stay checked, which lets the other branch go back to the view the user came from.
            Option2_[0]->hide();
            Option2_[1]->hide();
        } else {
            MostraGriglia(Option2_[0]->isChecked() ? 1 : 3);
            cmdOK_[2]->setText(T::VediComplessivo);
            setWindowTitle(T::TitoloCapitoli);
            Option2_[0]->show();
            Option2_[1]->show();
        }
        return;
    case 3:
        ImpostaHelp(T::Aiuto(raffronto_.lati[0].percorso, raffronto_.lati[1].percorso), 0, 0, 0, QString(), true, 0,
                    this);
        return;
    default: return;
    }
}

// Loads both sides and shows the messages whether or not the comparison succeeded; without a valid
// result no window opens.
void MostraRaffronto(QWidget* genitore, const QString& percorso1, const QString& percorso2, const QString& etichetta1,
                     const QString& etichetta2)
{
    CursoreAttesa attesa;
    EsitoRaffronto esito = CaricaListeRaffronto(percorso1, percorso2, etichetta1, etichetta2);
    attesa.Fine();
    MostraMessaggi(genitore, esito.messaggi);
    if (!esito.valido)
        return;
    // The comparison is moved into the window, so esito.raffronto must not be used after this
    // line.
    frmRaffronto finestra(std::move(esito.raffronto), genitore);
    EseguiDialogo(finestra);
}

// Fills two sides in memory and passes them through RiempieRaffronto() like a real comparison, so
// no bill is read from disk. The window has no parent and belongs to the caller.
frmRaffronto* frmRaffronto::Esempio()
{
    Raffronto r;
    r.gara = TipoGara::MassimoRibasso;
    r.lati[0].percorso = QStringLiteral("/Lavori/Scuola_Vlm/Progetto01");
    r.lati[0].etichetta = QStringLiteral("Progetto");
    r.lati[0].progetto = true;
    r.lati[0].ribasso = QStringLiteral("-12.500");
    r.lati[0].lavori = QStringLiteral("250000");
    r.lati[1].percorso = QStringLiteral("/Lavori/Scuola_Vlm/Variante01");
    r.lati[1].etichetta = QStringLiteral("Variante");
    r.lati[1].lavori = QStringLiteral("262000");
    r.lati[1].sicurezza = QStringLiteral("8000");
    auto voce = [](const char* codice, const char* testo, const char* um, const char* prezzo, const char* q, int lato) {
        VoceRaffronto v;
        v.codice = QString::fromUtf8(codice);
        v.chiave = v.codice + Segno::Separatore1 + QStringLiteral("Regione2024") + Segno::Separatore2;
        v.testo = QString::fromUtf8(testo);
        v.unita = QString::fromUtf8(um);
        v.prezzo = QString::fromLatin1(prezzo);
        v.quantita = QString::fromLatin1(q);
        v.importo = QString::number(v.prezzo.toDouble() * v.quantita.toDouble(), 'f', 2);
        v.lato = lato;
        return v;
    };
    const QString s = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
    QList<CapitoloRaffronto> uno, due;
    // Both sides get the same codes, while several quantities depend on lato. The excavation goes
    // from 1250.00 to 1312.50, so its amount rises from 10625.00 to 11156.25.
    for (int lato = 0; lato < 2; ++lato) {
        QList<CapitoloRaffronto>& c = lato == 0 ? uno : due;
        CapitoloRaffronto scavi;
        scavi.titolo = QStringLiteral("SCAVI E DEMOLIZIONI");
        scavi.voci = {voce("A.01.001", "Scavo di sbancamento eseguito con mezzi meccanici, compreso il carico", "m3",
                           "8.50", lato ? "1312.50" : "1250.00", lato),
                      voce("A.01.010", "Demolizione di murature di qualsiasi genere e spessore", "m3", "95.00",
                           lato ? "12.00" : "18.00", lato),
                      voce("A.02.005", "Trasporto a discarica autorizzata del materiale di risulta", "m3", "12.40",
                           "320.00", lato)};
        CapitoloRaffronto strutture;
        // A title with several levels: building, part and chapter are joined with the separator s,
        // unlike the plain titles of the other chapters.
        strutture.titolo = QStringLiteral("Edificio A") + s + QStringLiteral("Strutture") + s
            + QStringLiteral("OPERE IN CEMENTO ARMATO");
        // The steel quantity falls from 16500.00 to 0.05, so its second amount is 1.45 by 0.05,
        // rounded to "0.07". This puts a very small figure beside a large one in the same row.
        strutture.voci = {voce("B.03.020", "Calcestruzzo per strutture in elevazione classe C25/30", "m3", "142.00",
                               lato ? "210.00" : "180.00", lato),
                          voce("B.03.040", "Acciaio in barre ad aderenza migliorata B450C", "kg", "1.45",
                               lato ? "0.05" : "16500.00", lato)};
        CapitoloRaffronto impianti;
        impianti.parte = QStringLiteral("IMP");
        impianti.titolo = QStringLiteral("IMPIANTI");
        impianti.voci = {voce("C.01", "Impianto elettrico a corpo", "a corpo", "18500.00", "1.00", lato)};
        c << scavi << strutture << impianti;
        // A chapter present only on the second side, so the sample also covers work with no
        // counterpart in the first bill.
        if (lato == 1) {
            CapitoloRaffronto nuovo;
            nuovo.titolo = QStringLiteral("SISTEMAZIONI ESTERNE");
            nuovo.voci = {
                voce("Np001", "Pavimentazione drenante in masselli autobloccanti", "m2", "38.20", "450.00", lato)};
            c << nuovo;
        }
    }
    // Builds the grids in r from the two lists. It comes before the move into the window, whose
    // constructor calculates the totals at once.
    RiempieRaffronto(r, uno, due);
    return new frmRaffronto(std::move(r));
}

namespace {

// The three registrations are chained with &&, so each one runs only if the one before it returned
// true. Each entry builds a fresh sample window when its function is called.
[[maybe_unused]] const bool registrata_frmRaffronto =
    RegistraFinestra(QStringLiteral("frmRaffronto"), []() -> QWidget* { return frmRaffronto::Esempio(); })
    && RegistraFinestra(QStringLiteral("frmRaffronto.Complessivo"),
                        []() -> QWidget* {
                            // Starts from the chapter view, so one press of button 2 brings up the
                            // whole bill with its title and caption.
                            auto* f = frmRaffronto::Esempio();
                            f->cmdOK_Click(2);
                            return f;
                        })
    && RegistraFinestra(QStringLiteral("frmRaffronto.Sintetico"), []() -> QWidget* {
           // Goes through the same method as a click, which both checks the short option and fills
           // the short grid.
           auto* f = frmRaffronto::Esempio();
           f->Option2_Click(1);
           return f;
       });

} // namespace
