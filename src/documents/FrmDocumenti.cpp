/*
 * Shows a three-tab dialog from which the bill or its Libretto is printed. The choices live in
 * stato_, not in the widgets: a handler changes stato_ and, where the display depends on it, calls
 * Aggiorna, which writes values, enabling and visibility back to widgets found by object name.
 * cmdComp_Click hands the options, the engine and the job data to the RTF writer, then offers the
 * finished file. Engine and job data come through two replaceable sources. The Libretto is a mode
 * of the first tab, entered from the third and left by changing tab.
 */
#include "documents/FrmDocumenti.h"

#include "core/Interfaccia.h"
#include "core/PostiComputo.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "documents/DocumentoStampa.h"
#include "documents/StampaComputo.h"
#include "documents/frmOpzioniStampe.h"
#include "worksheet/MotoreComputo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

VELMIRAN_REGISTRA_FINESTRA(FrmDocumenti)

std::function<MotoreComputo*()>& SorgenteMotoreComputo()
{
    // Built at the first call and returned by reference, so the program can assign the real
    // source. Until then it is empty, and calling an empty std::function throws: callers test it
    // first.
    static std::function<MotoreComputo*()> sorgente;
    return sorgente;
}

// Unlike the engine's source this one starts with a working default, so it can be called without a
// test. The default fills in only ComputoAperto; SlotCorrente is read at each call, not when the
// lambda is stored.
std::function<DatiLavoroDocumenti()>& SorgenteDatiLavoro()
{
    static std::function<DatiLavoroDocumenti()> sorgente = [] {
        DatiLavoroDocumenti d;
        d.ComputoAperto = SlotCorrente > 0;
        return d;
    };
    return sorgente;
}

// Makes a check box whose object name does double duty: the click handler picks the option by it,
// and Aggiorna finds the box by it. A new box therefore needs the same spelling here, in the
// handler and in the table of Aggiorna. It has no parent yet; the layout that receives it gives it
// one.
QCheckBox* FrmDocumenti::Spunta(const QString& nome, const QString& testo)
{
    auto* c = new QCheckBox(testo);
    c->setObjectName(nome);
    // Connected to clicked rather than toggled: the setChecked calls in Aggiorna do not emit it,
    // so a redraw cannot pass for a choice of the user.
    connect(c, &QCheckBox::clicked, this, [this, nome](bool v) {
        if (aggiornando_)
            return;
        OpzioniDocumenti& o = stato_.opzioni;
        if (nome == QLatin1String("chConPrezzi(0)"))
            stato_.SpuntaPrezzi(0, v);
        else if (nome == QLatin1String("chConPrezzi(1)"))
            stato_.SpuntaPrezzi(1, v);
        else if (nome == QLatin1String("chOmetteCod"))
            stato_.SpuntaOmetteCodici(v);
        else if (nome == QLatin1String("chTestoPadre"))
            stato_.SpuntaTestoPadre(v);
        else if (nome == QLatin1String("chTestoRid"))
            o.ignoraTestoRidotto = v;
        else if (nome == QLatin1String("chSaltoPaginaCapitolo"))
            o.saltoPaginaCapitolo = v;
        else if (nome == QLatin1String("chGriglia"))
            o.griglia = v;
        else if (nome == QLatin1String("chPrezzoNetto"))
            o.prezzoNetto = v;
        else if (nome == QLatin1String("chUltimo"))
            stato_.SpuntaUltimo(v);
        else if (nome == QLatin1String("chFinale"))
            stato_.SpuntaFinale(v);
        else if (nome == QLatin1String("Check1"))
            o.perCapitoli = v;
        // One click can alter more than its own box. The two chConPrezzi boxes, for instance, show
        // a single flag from opposite sides, so ticking one must redraw the other.
        Aggiorna();
    });
    return c;
}

// Makes a button and records in the "disponibile" property whether its command exists. Aggiorna
// reads the property back each time, so a setEnabled made elsewhere lasts only until the next
// redraw.
QPushButton* FrmDocumenti::Pulsante(const QString& nome, const QString& testo, bool disponibile)
{
    auto* p = new QPushButton(testo);
    p->setObjectName(nome);
    // Commands whose writer is not there yet stay in sight, disabled.
    p->setProperty("disponibile", disponibile);
    if (!disponibile)
        p->setToolTip(QStringLiteral("Documento non ancora disponibile"));
    return p;
}

// Fills stato_ first, because some labels below copy their text from it just once, then builds the
// tabs, and calls Aggiorna last, since that uses Text1, cmdComp, cmdCome and Frame4 without
// checking that they exist.
FrmDocumenti::FrmDocumenti(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("FrmDocumenti"));
    setWindowTitle(QStringLiteral("Stampa Atti Contabili e Documenti di Progetto"));
    // Two cases give no engine: no source assigned, or a source that returns null. The dialog
    // still opens, with 0 as the count passed to the state; cmdComp_Click asks for the engine
    // again when it is needed.
    MotoreComputo* motore = SorgenteMotoreComputo() ? SorgenteMotoreComputo()() : nullptr;
    stato_ = StatoDocumenti::DalProgramma(motore ? motore->foglio.righi.nSub() : 0);

    auto* principale = new QVBoxLayout(this);
    SSTab1 = new QTabWidget;
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    principale->addWidget(SSTab1);

    // Tab 0: the bill of quantities and its options.
    auto* computo = new QWidget;
    auto* griglia0 = new QGridLayout(computo);
    Frame4 = new QGroupBox(QStringLiteral("Opzioni per la stampa del Computo"));
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* opzioni = new QGridLayout(Frame4);
    chConPrezzi[0] = Spunta(QStringLiteral("chConPrezzi(0)"), QStringLiteral("Con Prezzi"));
    chConPrezzi[1] = Spunta(QStringLiteral("chConPrezzi(1)"), QStringLiteral("Senza Prezzi"));
    opzioni->addWidget(chConPrezzi[0], 0, 0);
    opzioni->addWidget(chConPrezzi[1], 0, 1);
    opzioni->addWidget(Spunta(QStringLiteral("chOmetteCod"), QStringLiteral("Senza Codici")), 1, 0, 1, 2);
    opzioni->addWidget(Spunta(QStringLiteral("chTestoPadre"),
                              QStringLiteral("Omette Dicitura ...(come all'art. ....) e Scrive Testo Articolo Padre")),
                       2, 0, 1, 2);
    opzioni->addWidget(
        Spunta(QStringLiteral("chTestoRid"), QStringLiteral("Ignora testo in formato ridotto digitato dall'utente")), 3,
        0, 1, 2);
    auto* righe = new QHBoxLayout;
    const QString etichette[] = {QStringLiteral("STAMPA i Primi "), QStringLiteral("gli Ultimi ")};
    // Index 0 is the count of first lines, 1 that of the last ones; the same index reaches RigheSu
    // and RigheGiu. The fields are read-only, so the text changes only through the buttons and the
    // redraw that follows.
    for (int i = 0; i < 2; ++i) {
        righe->addWidget(new QLabel(etichette[i]));
        Text1[i] = new QLineEdit;
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1[i]->setReadOnly(true);
        Text1[i]->setMaximumWidth(60);
        righe->addWidget(Text1[i]);
        auto* su = Pulsante(QStringLiteral("cmdSu(%1)").arg(i), QStringLiteral("+"));
        auto* giu = Pulsante(QStringLiteral("cmdGiu(%1)").arg(i), QStringLiteral("-"));
        su->setMaximumWidth(28);
        giu->setMaximumWidth(28);
        // The comma runs the two calls in order: the state changes first, then the redraw shows
        // the new count.
        connect(su, &QPushButton::clicked, this, [this, i] { stato_.RigheSu(i), Aggiorna(); });
        connect(giu, &QPushButton::clicked, this, [this, i] { stato_.RigheGiu(i), Aggiorna(); });
        righe->addWidget(su);
        righe->addWidget(giu);
    }
    auto* tutto = Pulsante(QStringLiteral("Command2"), QStringLiteral("Stampa tutto il testo dell'articolo"));
    connect(tutto, &QPushButton::clicked, this, [this] { stato_.TuttoIlTesto(), Aggiorna(); });
    righe->addWidget(tutto);
    opzioni->addLayout(righe, 4, 0, 1, 2);
    auto* note =
        new QLabel(QStringLiteral("Opzioni per la stampa del TESTO degli Articoli.\nValide SOLO per ARTICOLI di "
                                  "TARIFFE.\nLe opzioni di cui sopra NON sono valide per gli articoli per i quali "
                                  "l'utente ha digitato il testo in formato ridotto. A meno che non scelga di "
                                  "ignorarlo."));
    note->setObjectName(QStringLiteral("Label3"));
    note->setWordWrap(true);
    opzioni->addWidget(note, 5, 0, 1, 2);
    opzioni->addWidget(Spunta(QStringLiteral("chSaltoPaginaCapitolo"), QStringLiteral("Salto Pagina a fine Capitolo")),
                       6, 0);
    opzioni->addWidget(Spunta(QStringLiteral("chStampaTitoli"), QStringLiteral("Stampa Titolo Capitoli")), 6, 1);
    opzioni->addWidget(Spunta(QStringLiteral("chGriglia"), QStringLiteral("Visualizza Griglia")), 7, 0);
    auto* netto =
        Spunta(QStringLiteral("chPrezzoNetto"),
               QStringLiteral("Applica Ribassi e/o Aumenti ai Prezzi Unitari delle singole voci del Documento"));
    opzioni->addWidget(netto, 8, 0, 1, 2);
    griglia0->addWidget(Frame4, 0, 0, 3, 1);

    auto* Frame1 = new QGroupBox(QStringLiteral("Testata"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* testata = new QVBoxLayout(Frame1);
    const QString testate[] = {QStringLiteral("Senza la Stampa della Testata"),
                               QStringLiteral("Con Stampa della Testata"),
                               QStringLiteral("SOLO la Stampa della Testata")};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(testate[i]);
        o->setObjectName(QStringLiteral("optTestata(%1)").arg(i));
        // Checked before the connection is made, so the initial choice does not write to stato_.
        // The buttons exclude one another because they share Frame1 as parent; the Registro and
        // S.A.L. pair sits in another box and is independent.
        o->setChecked(i == 0);
        // A change of choice emits toggled twice, once for the button switched off and once for
        // the one switched on. Only the second may store its index.
        connect(o, &QRadioButton::toggled, this, [this, i](bool v) {
            if (v)
                stato_.opzioni.testata = i;
        });
        testata->addWidget(o);
    }
    griglia0->addWidget(Frame1, 0, 1);
    // Left without text here: Aggiorna writes the caption, which depends on the Libretto mode.
    cmdComp = Pulsante(QStringLiteral("cmdComp"), QString());
    cmdComp->setMinimumHeight(90);
    connect(cmdComp, &QPushButton::clicked, this, &FrmDocumenti::cmdComp_Click);
    griglia0->addWidget(cmdComp, 1, 1);
    auto* come = new QGroupBox;
    auto* comeLayout = new QVBoxLayout(come);
    // Marked not available, so the general loop of Aggiorna disables it. The same button serves to
    // leave the Libretto mode, and for that Aggiorna enables it again at its end.
    cmdCome = Pulsante(QStringLiteral("cmdCome"), QStringLiteral("Crea documento di stampa come:"), false);
    connect(cmdCome, &QPushButton::clicked, this, [this] {
        // CambiaScheda(2) goes back to the accounting tab, where the mode was entered, and clears
        // the libretto flag on the way.
        if (stato_.libretto)
            CambiaScheda(2);
    });
    comeLayout->addWidget(cmdCome);
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(i == 0 ? QStringLiteral("Registro") : QStringLiteral("S.A.L."));
        o->setObjectName(QStringLiteral("Option2(%1)").arg(i));
        o->setChecked(i == 0);
        connect(o, &QRadioButton::toggled, this, [this, i](bool v) {
            if (v) {
                stato_.opzioni.registro = i == 0;
                Aggiorna();
            }
        });
        comeLayout->addWidget(o);
    }
    comeLayout->addWidget(Spunta(QStringLiteral("Check1"), QStringLiteral("distinto per Capitoli")));
    griglia0->addWidget(come, 2, 1);
    SSTab1->addTab(computo, QStringLiteral("Computo Metrico"));

    // Tab 1: design documents (their writers come later).
    auto* progetto = new QWidget;
    auto* griglia1 = new QGridLayout(progetto);
    // The position in the list is the number in the object name, so the empty entry must stay: it
    // keeps number 2 unused and the following names unchanged.
    const QStringList progettuali = {
        QStringLiteral("CAPITOLATO SPECIALE D'APPALTO"),
        QStringLiteral("ELENCO PREZZI"),
        QString(),
        QStringLiteral("INCIDENZA MANO D'OPERA"),
        QStringLiteral("Procedura per il CALCOLO INTEGRATO delle Incidenze della SICUREZZA e della MANO d'OPERA"),
        QStringLiteral("CRONO - PROGRAMMA e Calcolo Uomini-Giorno"),
        QStringLiteral("QUADRO ECONOMICO"),
        QStringLiteral("LISTA delle CATEGORIE di Lavoro per l'esecuzione della GARA d'APPALTO"),
        QStringLiteral("Art.21 L.109/94"),
        QStringLiteral("TUTTE le Analisi Prezzi in un solo Documento di Stampa"),
        QStringLiteral("Schema Contratto d'Appalto")};
    // Counts the buttons placed, not the entries read, so the skipped one leaves no hole in the
    // two columns. Entry 3 is the third button, with riga 2, and lands at row 1, column 0; after
    // ten buttons cmdOneriSic goes to row 5, column 0.
    int riga = 0;
    for (int i = 0; i < progettuali.size(); ++i) {
        if (progettuali.at(i).isEmpty())
            continue;
        griglia1->addWidget(Pulsante(QStringLiteral("cmdProgettuali(%1)").arg(i), progettuali.at(i), false), riga / 2,
                            riga % 2);
        ++riga;
    }
    griglia1->addWidget(Pulsante(QStringLiteral("cmdOneriSic"),
                                 QStringLiteral("Gestione ONERI di SICUREZZA  e  COSTO MANO d'OPERA"), false),
                        riga / 2, riga % 2);
    SSTab1->addTab(progetto, QStringLiteral("Documenti Progettuali"));

    // Tab 2: accounting documents and acts.
    auto* contabili = new QWidget;
    auto* griglia2 = new QGridLayout(contabili);
    auto* inCorso = new QGroupBox(QStringLiteral("Documenti Contabili"));
    auto* l2 = new QVBoxLayout(inCorso);
    // The number is part of the object name and is independent of the order on screen: number 7 is
    // shown third.
    const std::pair<int, QString> voci[] = {
        {1, QStringLiteral("Libretto delle Misure")},       {2, QStringLiteral("Stato Avanzamento Lavori")},
        {7, QStringLiteral("---- SAL per Capitoli -----")}, {3, QStringLiteral("Registro di Contabilità")},
        {4, QStringLiteral("Certificato di Pagamento")},    {5, QStringLiteral("Sommario Registro di Contabilità")}};
    for (const auto& [i, testo] : voci) {
        // Number 1 alone is available and connected. Enabling another takes both changes: the flag
        // passed here and a slot of its own.
        auto* p = Pulsante(QStringLiteral("cmdContabili(%1)").arg(i), testo, i == 1);
        if (i == 1)
            connect(p, &QPushButton::clicked, this, &FrmDocumenti::EntraLibretto);
        l2->addWidget(p);
    }
    griglia2->addWidget(inCorso, 0, 0, 2, 1);
    // The number in the title is read once, while the dialog is built; Aggiorna changes the
    // visibility of this frame but not its title.
    auto* Frame3 = new QGroupBox(QStringLiteral("Stato Avanzamento Lavori N° %1").arg(SalCorrente));
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* l3 = new QVBoxLayout(Frame3);
    l3->addWidget(Spunta(QStringLiteral("chUltimo"), QStringLiteral("S A L Ultimo")));
    l3->addWidget(Spunta(QStringLiteral("chFinale"), QStringLiteral("Stato &FINALE")));
    auto* rigaData = new QHBoxLayout;
    rigaData->addWidget(new QLabel(QStringLiteral("a tutto il")));
    // Filled only here and read-only; Aggiorna does not touch it, so a later change of dataSal in
    // stato_ would not show.
    auto* txtDataSal = new QLineEdit(stato_.opzioni.dataSal);
    txtDataSal->setObjectName(QStringLiteral("txtDataSal"));
    txtDataSal->setReadOnly(true);
    rigaData->addWidget(txtDataSal);
    l3->addLayout(rigaData);
    griglia2->addWidget(Frame3, 0, 1);
    auto* atti = new QGroupBox(QStringLiteral("Documenti in Corso e Conclusivi"));
    auto* l4 = new QGridLayout(atti);
    l4->addWidget(Pulsante(QStringLiteral("cmdConsegna"),
                           QStringLiteral("Verbali di:\nC O N S E G N A\nS O S P E N S I O N E\nR I P R E S A"), false),
                  0, 0, 2, 1);
    l4->addWidget(Pulsante(QStringLiteral("cmdAtti(3)"), QStringLiteral("Atto Aggiuntivo - Verbale NP"), false), 0, 1);
    auto* lbUltimazione =
        new QLabel(QStringLiteral("ULTIMAZIONE LAVORI\navvenuta in data ") + stato_.opzioni.ultimazione);
    lbUltimazione->setObjectName(QStringLiteral("lbUltimazione"));
    l4->addWidget(lbUltimazione, 1, 1);
    l4->addWidget(Pulsante(QStringLiteral("cmdAtti(4)"), QStringLiteral("STAMPA VERBALE"), false), 2, 0);
    l4->addWidget(Pulsante(QStringLiteral("cmdAtti(5)"), QStringLiteral("Lettere Liberatorie"), false), 2, 1);
    l4->addWidget(Pulsante(QStringLiteral("cmdAtti(6)"), QStringLiteral("Certificato di Regolare Esecuzione"), false),
                  3, 0, 1, 2);
    griglia2->addWidget(atti, 1, 1);
    SSTab1->addTab(contabili, QStringLiteral("Documenti Contabili"));

    auto* fondo = new QHBoxLayout;
    auto* lista = Pulsante(QStringLiteral("cmdListaAtti"), QStringLiteral("LISTA degli ATTI DEFINITIVI prodotti"));
    connect(lista, &QPushButton::clicked, this, &FrmDocumenti::cmdListaAtti_Click);
    auto* chiude = Pulsante(QStringLiteral("cmdChiude"), QStringLiteral("&CHIUDE"));
    connect(chiude, &QPushButton::clicked, this, &QDialog::accept);
    fondo->addWidget(lista);
    fondo->addStretch();
    fondo->addWidget(chiude);
    principale->addLayout(fondo);

    // The tab is chosen before currentChanged is connected. In the opposite order CambiaScheda
    // would run during construction and overwrite SchedaDocumenti.
    SSTab1->setCurrentIndex(StatoDocumenti::SchedaIniziale(SchedaDocumenti, SalCorrente));
    connect(SSTab1, &QTabWidget::currentChanged, this, &FrmDocumenti::CambiaScheda);
    Aggiorna();
}

// Carries the state to the widgets, never the other way, so it can be called again at will. It
// must run after a change of stato_ that the user should see.
void FrmDocumenti::Aggiorna()
{
    // Raised for the whole redraw and lowered at the end: while it is up the check box handler
    // returns at once, without touching stato_ or starting another redraw. An early return added
    // in between would leave the boxes dead.
    aggiornando_ = true;
    const OpzioniDocumenti& o = stato_.opzioni;
    const QHash<QString, bool> spunte = {
        {QStringLiteral("chConPrezzi(0)"), o.conPrezzi},
        {QStringLiteral("chConPrezzi(1)"), !o.conPrezzi},
        {QStringLiteral("chOmetteCod"), o.ometteCodici},
        {QStringLiteral("chTestoPadre"), o.testoPadre},
        {QStringLiteral("chTestoRid"), o.ignoraTestoRidotto},
        {QStringLiteral("chSaltoPaginaCapitolo"), o.saltoPaginaCapitolo},
        {QStringLiteral("chStampaTitoli"), o.stampaTitoli},
        {QStringLiteral("chGriglia"), o.griglia},
        {QStringLiteral("chPrezzoNetto"), o.prezzoNetto},
        {QStringLiteral("chUltimo"), o.ultimo},
        {QStringLiteral("chFinale"), o.finale},
        {QStringLiteral("Check1"), o.perCapitoli},
    };
    // The order of the hash does not matter, since each box depends only on stato_. A name with no
    // matching box is skipped.
    for (auto it = spunte.cbegin(); it != spunte.cend(); ++it)
        if (auto* c = findChild<QCheckBox*>(it.key())) {
            c->setChecked(it.value());
            c->setEnabled(stato_.Abilitato(it.key()));
            c->setVisible(stato_.Visibile(it.key()));
        }
    Text1[0]->setText(o.primeRighe);
    Text1[1]->setText(o.ultimeRighe);
    // A button needs both conditions: its command exists and the state allows it. This covers all
    // the push buttons in the dialog, so one made without Pulsante has no property, reads as false
    // and stays disabled.
    for (QPushButton* p : findChildren<QPushButton*>())
        p->setEnabled(p->property("disponibile").toBool() && stato_.Abilitato(p->objectName()));
    if (auto* f = findChild<QGroupBox*>(QStringLiteral("Frame3")))
        f->setVisible(stato_.Visibile(QStringLiteral("Frame3")));
    if (auto* l = findChild<QLabel*>(QStringLiteral("lbUltimazione")))
        l->setEnabled(stato_.Abilitato(QStringLiteral("lbUltimazione")));
    const QString parola = stato_.libretto ? QStringLiteral("L I B R E T T O") : QStringLiteral("C O M P U T O");
    cmdComp->setText(QStringLiteral("Crea\ndocumento di stampa\ncome\n") + parola);
    Frame4->setTitle(stato_.libretto ? QStringLiteral("Opzioni per la stampa del Libretto")
                                     : QStringLiteral("Opzioni per la stampa del Computo"));
    cmdCome->setText(stato_.libretto ? QStringLiteral("CHIUDE Procedura\nStampa Libretto")
                                     : QStringLiteral("Crea documento di stampa come:"));
    // Must follow the loop above, which has just disabled this button because of its property.
    // Outside the Libretto mode it stays disabled.
    cmdCome->setEnabled(stato_.libretto);
    aggiornando_ = false;
}

// Serves both the tab signal and direct calls. When the tab differs, setCurrentIndex emits
// currentChanged and this method runs again inside itself; that inner call finds the index already
// right and stops there. The chosen tab is kept in SchedaDocumenti, from which the constructor
// picks the starting tab.
void FrmDocumenti::CambiaScheda(int scheda)
{
    // Any passage through here ends the Libretto mode, even when the tab requested is the current
    // one.
    stato_.libretto = false;
    SchedaDocumenti = scheda;
    if (SSTab1->currentIndex() != scheda)
        SSTab1->setCurrentIndex(scheda);
    Aggiorna();
}

void FrmDocumenti::EntraLibretto()
{
    // Must come before the flag is set: leaving the third tab emits currentChanged, and
    // CambiaScheda clears libretto. With the lines swapped the mode would be lost at once.
    SSTab1->setCurrentIndex(0);
    stato_.libretto = true;
    // The mode starts without net prices, whatever was chosen for the bill; leaving it does not
    // bring the earlier choice back.
    stato_.opzioni.prezzoNetto = false;
    Aggiorna();
}

void FrmDocumenti::cmdListaAtti_Click()
{
    MostraListaAtti(this);
}

// Refuses a read-only bill or a missing engine before anything is changed, then writes the
// document with a progress window that can be cancelled, shows the messages and, only if the file
// was written, offers it.
void FrmDocumenti::cmdComp_Click()
{
    MotoreComputo* motore = SorgenteMotoreComputo() ? SorgenteMotoreComputo()() : nullptr;
    if (stato_.soloLettura) {
        Avvisa(this, QStringLiteral("Impossibile produrre documenti di stampa per Computi in Solo Lettura."));
        return;
    }
    if (!motore) {
        Avvisa(this, QStringLiteral("Nessun Computo attivo da stampare."));
        return;
    }
    // Built on ImportiNetti before the next line sets it to true, and alive until the method
    // returns. The order of the two lines matters: swapped, it would see the new value.
    const ConservaValore<bool> netti(ImportiNetti);
    ImportiNetti = true;
    const DatiLavoroDocumenti dati = SorgenteDatiLavoro()();
    // Copied once, so that the kind of document printed and the definitive name proposed at the
    // end agree even though events are processed in between.
    const bool libretto = stato_.libretto;
    QProgressDialog avanzamento(QStringLiteral("Scrittura del documento di stampa..."), QStringLiteral("Annulla"), 0,
                                100, this);
    avanzamento.setObjectName(QStringLiteral("AvanzamentoStampa"));
    avanzamento.setWindowModality(Qt::WindowModal);
    // In milliseconds: a print expected to end within half a second does not flash a window.
    avanzamento.setMinimumDuration(500);
    QString percorso;
    int pagine = 0;
    Messaggi messaggi;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool scritto = StampaComputoRtf(*motore, dati, stato_.opzioni,
                                          libretto ? ModoStampaComputo::Libretto : ModoStampaComputo::Computo, percorso,
                                          pagine, messaggi, [&avanzamento](int fatto, int totale) {
                                              // The 0 to 100 range given above is provisional; the
                                              // writer supplies the real total at each step.
                                              avanzamento.setMaximum(totale);
                                              avanzamento.setValue(fatto);
                                              // Lets the press on "Annulla" arrive, or wasCanceled
                                              // would not see it. The false returned then is the
                                              // request to stop.
                                              QCoreApplication::processEvents();
                                              return !avanzamento.wasCanceled();
                                          });
    // Override cursors are stacked, so the one set before the print needs exactly one restore. It
    // comes before the messages, which the user must answer with a normal pointer.
    QApplication::restoreOverrideCursor();
    avanzamento.reset();
    // Shown before the result is tested, so that warnings of a successful print and causes of a
    // failed one both reach the user.
    MostraMessaggi(this, messaggi);
    if (!scritto)
        return;
    const QString nome = QFileInfo(PercorsoComputo()).fileName();
    OffreDocumento(this, percorso,
                   PercorsoDefinitivo(
                       NomeDefinitivo(libretto ? DocumentoDefinitivo::Libretto : DocumentoDefinitivo::Computo, nome)));
}

void MostraDocumenti(QWidget* genitore, int scheda)
{
    FrmDocumenti finestra(genitore);
    // A negative number keeps the tab chosen by the constructor; from 0 up the request wins and is
    // also stored in SchedaDocumenti.
    if (scheda >= 0)
        finestra.CambiaScheda(scheda);
    EseguiDialogo(finestra);
}
