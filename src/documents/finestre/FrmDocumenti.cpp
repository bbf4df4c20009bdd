/*
 * Builds the tabbed dialog that prints the open bill and its project and accounting documents, and
 * runs the commands behind its buttons. The choices live in stato_: a handler changes that state,
 * then Aggiorna copies it back to check boxes, buttons and labels, which it finds by object name,
 * so the names tie both directions together. The print commands take the engine of the current
 * slot, check the state, write a document, show the messages and then offer the result under its
 * definitive name. Booklet mode changes the amount options on entry, so leaving it or closing the
 * dialog must undo them.
 */
#include "documents/finestre/FrmDocumenti.h"
#include "worksheet/ComputoAperto.h"

#include "accounting/FileDatiGenerali.h"
#include "accounting/finestre/ContabilitaComputo.h"
#include "chapters/ComputoGruppi.h"
#include "chapters/finestre/frmCrono1.h"
#include "chapters/finestre/frmCopiaGruppo.h"
#include "chapters/finestre/frmCrono.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/SalvataggioComandi.h"
#include "core/UtilitaTesto.h"
#include "core/finestre/frmCalendario.h"
#include "core/finestre/frmGuida.h"
#include "core/finestre/frmSoloHelp.h"
#include "core/PostiComputo.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "documents/DatiLavoro.h"
#include "documents/DocumentoStampa.h"
#include "documents/StampaComputo.h"
#include "documents/ListaOfferta.h"
#include "documents/StampaAnalisi.h"
#include "documents/SchemaContratto.h"
#include "documents/finestre/ComandiContabili.h"
#include "documents/finestre/ComandiIncidenze.h"
#include "documents/finestre/frmCapitolato.h"
#include "documents/finestre/frmElenco.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

VELMIRAN_REGISTRA_FINESTRA(FrmDocumenti)

namespace {
// The documents print the bill shown: the slot's bill object, never its window.
MotoreComputo* MotoreDaStampare()
{
    ComputoAperto* computo = ComputoApertoDelPosto(SlotCorrente);
    // Null means that the current slot has no bill. The constructor then counts zero, while
    // cmdComp_Click and cmdProgettuali_Click stop with a message before they use the engine.
    return computo ? &computo->Motore() : nullptr;
}
} // namespace

// Hands out a reference to one shared function object, so the source of the work data can be
// replaced for the whole program by assigning to it. Calls therefore carry two pairs of
// parentheses: the first fetches the function, the second runs it.
std::function<DatiLavoroDocumenti()>& SorgenteDatiLavoro()
{
    static std::function<DatiLavoroDocumenti()> sorgente = [] {
        // Without a slot in use there is no path to read from, so the caller gets default data
        // marked as having no open bill.
        if (SlotCorrente <= 0) {
            DatiLavoroDocumenti d;
            d.ComputoAperto = false;
            return d;
        }
        return DatiLavoroDelComputo(PercorsoComputo());
    };
    return sorgente;
}

// Makes a check box whose object name is also its key: the click handler picks the option from it,
// and Aggiorna uses the same text to write the state back. A new option needs a branch here and an
// entry in the table of Aggiorna. The box has no parent until a layout takes it.
QCheckBox* FrmDocumenti::Spunta(const QString& nome, const QString& testo)
{
    auto* c = new QCheckBox(testo);
    c->setObjectName(nome);
    // The signal is clicked, not toggled, so the setChecked calls in Aggiorna do not come back
    // here. The aggiornando_ test guards the same loop a second time.
    connect(c, &QCheckBox::clicked, this, [this, nome](bool v) {
        if (aggiornando_)
            return;
        // Plain flags are written straight into the options; the others go through a method of
        // stato_.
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
        // The refresh keeps linked boxes consistent. The two price boxes show one flag and its
        // opposite, so after a click on either of them exactly one ends up checked, whatever Qt
        // had toggled.
        Aggiorna();
    });
    return c;
}

// Availability is stored as a property because Aggiorna recomputes the enabled state of all the
// dialog's buttons and would otherwise switch an unavailable one back on. A push button added
// without this function lacks the property, reads as false and stays disabled.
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

// Builds the three tabs and the bottom row from the state read at the start. Widgets that later
// methods need are kept as members or found again by object name, so renaming one here breaks its
// lookup elsewhere.
FrmDocumenti::FrmDocumenti(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("FrmDocumenti"));
    setWindowTitle(QStringLiteral("Stampa Atti Contabili e Documenti di Progetto"));
    MotoreComputo* motore = MotoreDaStampare();
    // With no bill open the count passed is 0, so the dialog can still be built.
    stato_ = StatoDocumenti::DalProgramma(motore ? motore->foglio.righi.nSub() : 0);
    // The starting date is kept so that done() writes the contract data file only when the date
    // has changed.
    ultimazioneIniziale_ = DataUltimazione;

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
    // Pass 0 builds the counter for the first lines and pass 1 the one for the last lines. The
    // field is read-only: its text changes through the plus and minus buttons, which alter stato_
    // and let Aggiorna show the result.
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
        // The index is captured by value because the loop variable is gone by the time the button
        // is clicked.
        connect(su, &QPushButton::clicked, this, [this, i] { stato_.RigheSu(i), Aggiorna(); });
        connect(giu, &QPushButton::clicked, this, [this, i] { stato_.RigheGiu(i), Aggiorna(); });
        righe->addWidget(su);
        righe->addWidget(giu);
    }
    auto* tutto = Pulsante(QStringLiteral("Command2"), QStringLiteral("Stampa tutto il testo dell'articolo"));
    connect(tutto, &QPushButton::clicked, this, [this] { stato_.TuttoIlTesto(), Aggiorna(); });
    righe->addStretch();
    opzioni->addLayout(righe, 4, 0, 1, 2);
    opzioni->addWidget(tutto, 5, 0, 1, 2, Qt::AlignLeft);
    auto* note =
        new QLabel(QStringLiteral("Opzioni per la stampa del TESTO degli Articoli.\nValide SOLO per ARTICOLI di "
                                  "TARIFFE.\nLe opzioni di cui sopra NON sono valide per gli articoli per i quali "
                                  "l'utente ha digitato il testo in formato ridotto. A meno che non scelga di "
                                  "ignorarlo."));
    note->setObjectName(QStringLiteral("Label3"));
    note->setWordWrap(true);
    opzioni->addWidget(note, 6, 0, 1, 2);
    opzioni->addWidget(Spunta(QStringLiteral("chSaltoPaginaCapitolo"), QStringLiteral("Salto Pagina a fine Capitolo")),
                       7, 0);
    opzioni->addWidget(Spunta(QStringLiteral("chStampaTitoli"), QStringLiteral("Stampa Titolo Capitoli")), 7, 1);
    opzioni->addWidget(Spunta(QStringLiteral("chGriglia"), QStringLiteral("Visualizza Griglia")), 8, 0);
    auto* netto =
        Spunta(QStringLiteral("chPrezzoNetto"),
               QStringLiteral("Applica Ribassi e/o Aumenti ai Prezzi Unitari delle singole voci del Documento"));
    opzioni->addWidget(netto, 9, 0, 1, 2);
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
        // Checked before the signal is connected, so building the group does not write to stato_.
        o->setChecked(i == 0);
        // A change of choice emits toggled twice, once for the button that goes off and once for
        // the one that goes on. Going from 0 to 2 sends false from button 0 and true from button
        // 2, and the test on v lets just the 2 be stored.
        connect(o, &QRadioButton::toggled, this, [this, i](bool v) {
            if (v)
                stato_.opzioni.testata = i;
        });
        testata->addWidget(o);
    }
    griglia0->addWidget(Frame1, 0, 1);
    // The contract data and the heading of a comparison table, beside the heading options.
    const QString testateComandi[] = {QStringLiteral("DATI GENERALI"),
                                      QStringLiteral("Quadro di Raffronto e/o stampa Testata")};
    for (int i = 0; i < 2; ++i) {
        auto* p = Pulsante(QStringLiteral("cmdTestate(%1)").arg(i), testateComandi[i]);
        connect(p, &QPushButton::clicked, this, [this, i] { cmdTestate_Click(i); });
        testata->addWidget(p);
    }
    // Created without text: Aggiorna writes the caption, which names either the bill or the
    // booklet.
    cmdComp = Pulsante(QStringLiteral("cmdComp"), QString());
    cmdComp->setMinimumHeight(90);
    connect(cmdComp, &QPushButton::clicked, this, &FrmDocumenti::cmdComp_Click);
    griglia0->addWidget(cmdComp, 1, 1);
    auto* come = new QGroupBox;
    auto* comeLayout = new QVBoxLayout(come);
    cmdCome = Pulsante(QStringLiteral("cmdCome"), QStringLiteral("Crea documento di stampa come:"));
    // One button with two roles. In booklet mode it goes to the accounting tab, and CambiaScheda
    // ends the mode on the way. Otherwise it prints the bill in accounting form, with code 6 for
    // the register and code 0 for the S.A.L.
    connect(cmdCome, &QPushButton::clicked, this, [this] {
        if (stato_.libretto)
            CambiaScheda(2);
        else
            cmdContabili_Click(stato_.opzioni.registro ? 6 : 0);
    });
    comeLayout->addWidget(cmdCome);
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(i == 0 ? QStringLiteral("Registro") : QStringLiteral("S.A.L."));
        o->setObjectName(QStringLiteral("Option2(%1)").arg(i));
        o->setChecked(i == 0);
        connect(o, &QRadioButton::toggled, this, [this, i](bool v) {
            if (v) {
                // Button 0 is the register, so registro is true for i = 0 and false for i = 1.
                stato_.opzioni.registro = i == 0;
                Aggiorna();
            }
        });
        comeLayout->addWidget(o);
    }
    comeLayout->addWidget(Spunta(QStringLiteral("Check1"), QStringLiteral("distinto per Capitoli")));
    griglia0->addWidget(come, 2, 1);
    SSTab1->addTab(computo, QStringLiteral("Computo Metrico"));

    // Tab 1: design documents.
    auto* progetto = new QWidget;
    auto* griglia1 = new QGridLayout(progetto);
    // The position in this list is the command number that cmdProgettuali_Click tests. The empty
    // entry at 2 holds its place so that the later numbers do not shift; inserting or removing an
    // entry would send buttons to the wrong command.
    const QStringList progettuali = {
        QStringLiteral("CAPITOLATO SPECIALE D'APPALTO"),
        QStringLiteral("ELENCO PREZZI"),
        QString(),
        QStringLiteral("INCIDENZA MANO D'OPERA"),
        QStringLiteral("Procedura per il CALCOLO INTEGRATO delle Incidenze\ndella SICUREZZA e della MANO d'OPERA"),
        QStringLiteral("CRONO - PROGRAMMA e Calcolo Uomini-Giorno"),
        QStringLiteral("QUADRO ECONOMICO"),
        QStringLiteral("LISTA delle CATEGORIE di Lavoro per l'esecuzione\ndella GARA d'APPALTO"),
        QStringLiteral("Art.21 L.109/94"),
        QStringLiteral("TUTTE le Analisi Prezzi in un solo Documento di Stampa"),
        QStringLiteral("Schema Contratto d'Appalto")};
    // Counts the cells filled so far, not the rows: the cell is riga / 2 down and riga % 2 across.
    // As entry 2 is skipped, the button with command 3 is placed when riga is 2, in row 1, column
    // 0.
    int riga = 0;
    for (int i = 0; i < progettuali.size(); ++i) {
        if (progettuali.at(i).isEmpty())
            continue;
        const bool pronto = i == 0 || i == 1 || i == 3 || i == 4 || i == 5 || i == 6 || i == 7 || i == 8 || i == 9
            || i == 10;
        auto* p = Pulsante(QStringLiteral("cmdProgettuali(%1)").arg(i), progettuali.at(i), pronto);
        if (pronto)
            connect(p, &QPushButton::clicked, this, [this, i] { cmdProgettuali_Click(i); });
        griglia1->addWidget(p, riga / 2, riga % 2);
        ++riga;
    }
    // Which articles the price list covers.
    auto* perElenco = new QGroupBox(QStringLiteral("Elenco Prezzi"));
    auto* lElenco = new QVBoxLayout(perElenco);
    const QString perArticoli[] = {QStringLiteral("Per gli Articoli dei Lavori a Misura"),
                                   QStringLiteral("Per gli Articoli componenti i Corpi d'Opera")};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(perArticoli[i]);
        // The offset of 4 gives the names Option1(4) and Option1(5), distinct from Option1(0) and
        // Option1(1) in the labour group below. Object names must not clash, since widgets are
        // looked up by them.
        o->setObjectName(QStringLiteral("Option1(%1)").arg(4 + i));
        o->setChecked(i == 0);
        // The choice is stored as misura and turned round when the price list is written: the
        // second button gives misura = false, hence corpiOpera = true.
        connect(o, &QRadioButton::toggled, this, [this, i](bool v) {
            if (v)
                stato_.opzioni.misura = i == 0;
        });
        lElenco->addWidget(o);
    }
    griglia1->addWidget(perElenco, riga / 2, riga % 2);
    ++riga;
    // Which articles the labour incidence covers.
    auto* perIncidenza = new QGroupBox(QStringLiteral("Incidenza Mano d'Opera"));
    auto* lIncidenza = new QVBoxLayout(perIncidenza);
    const QString perIncidenze[] = {QStringLiteral("Per TUTTI gli Articoli"),
                                    QStringLiteral("Per i SOLI Corpi d'Opera")};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(perIncidenze[i]);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        o->setChecked(i == 0);
        lIncidenza->addWidget(o);
        // This choice is not copied into stato_. The second button is kept and its checked state
        // is read when the incidence command runs.
        if (i == 1)
            incidenzeCorpi_ = o;
    }
    griglia1->addWidget(perIncidenza, riga / 2, riga % 2);
    ++riga;
    auto* oneriSic =
        Pulsante(QStringLiteral("cmdOneriSic"), QStringLiteral("Gestione ONERI di SICUREZZA  e  COSTO MANO d'OPERA"));
    connect(oneriSic, &QPushButton::clicked, this, [this] { OneriSicurezzaDelComputo(this); });
    griglia1->addWidget(oneriSic, riga / 2, riga % 2);
    ++riga;
    auto* regola = new QLabel(QStringLiteral(
        "Le offerte debbono essere corredate, fin dalla loro presentazione, da giustificazioni relativamente alle "
        "voci di prezzo pi\u00f9 significative, indicate nel bando di gara o nella letttera d 'invito, che "
        "concorrono a formare un importo non inferiore al 75% di quello posto a base d 'asta."));
    regola->setObjectName(QStringLiteral("Label4(4)"));
    regola->setWordWrap(true);
    // Rounds up to the first free row. With ten command buttons, two groups and one more button
    // riga is 13, so the note takes row 7 across both columns and the next button goes to row 8.
    griglia1->addWidget(regola, (riga + 1) / 2, 0, 1, 2);
    auto* siti = Pulsante(QStringLiteral("cmdHelp(1)"), QStringLiteral("SITI UTILI"));
    connect(siti, &QPushButton::clicked, this, [this] { cmdHelp_Click(1); });
    griglia1->addWidget(siti, (riga + 1) / 2 + 1, 0);
    SSTab1->addTab(progetto, QStringLiteral("Documenti Progettuali"));

    // Tab 2: accounting documents and acts.
    auto* contabili = new QWidget;
    auto* griglia2 = new QGridLayout(contabili);
    // Created before the loop because the loop places it beside the register button.
    auto* aiutoRegistro = Pulsante(QStringLiteral("cmdHelp(3)"), QStringLiteral("<-- ?"));
    connect(aiutoRegistro, &QPushButton::clicked, this, [this] { cmdHelp_Click(3); });
    auto* inCorso = new QGroupBox(QStringLiteral("Documenti Contabili"));
    auto* l2 = new QVBoxLayout(inCorso);
    // The number is the command code passed to cmdContabili_Click, while the order of the entries
    // is the order on screen. That is why 7 can stand between 2 and 3.
    const std::pair<int, QString> voci[] = {
        {1, QStringLiteral("Libretto delle Misure")},       {2, QStringLiteral("Stato Avanzamento Lavori")},
        {7, QStringLiteral("---- SAL per Capitoli -----")}, {3, QStringLiteral("Registro di Contabilità")},
        {4, QStringLiteral("Certificato di Pagamento")},    {5, QStringLiteral("Sommario Registro di Contabilità")}};
    for (const auto& [i, testo] : voci) {
        auto* p = Pulsante(QStringLiteral("cmdContabili(%1)").arg(i), testo);
        // The booklet is not printed from here: this button switches to the first tab in booklet
        // mode, where its options are chosen and cmdComp prints it.
        if (i == 1)
            connect(p, &QPushButton::clicked, this, &FrmDocumenti::EntraLibretto);
        else
            connect(p, &QPushButton::clicked, this, [this, i] { cmdContabili_Click(i); });
        if (i == 3) {
            auto* rigaRegistro = new QHBoxLayout;
            rigaRegistro->addWidget(p, 1);
            rigaRegistro->addWidget(aiutoRegistro);
            l2->addLayout(rigaRegistro);
        } else {
            l2->addWidget(p);
        }
    }
    // The reference panel: the explanation, and the bill of reference, which opens the
    // reference-bill manager when clicked.
    auto* riferimento = new QWidget;
    riferimento->setObjectName(QStringLiteral("Picture3"));
    auto* lRiferimento = new QVBoxLayout(riferimento);
    lRiferimento->setContentsMargins(0, 0, 0, 0);
    lRiferimento->addWidget(new QLabel(QStringLiteral("Per questo SAL il Computo di Riferimento \u00e8:")));
    lbRiferimento_ = new QLabel(ComputoDiRiferimento());
    lbRiferimento_->setObjectName(QStringLiteral("lbRiferimento"));
    lbRiferimento_->setCursor(Qt::PointingHandCursor);
    lbRiferimento_->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lbRiferimento_->setToolTip(QStringLiteral("Gestione Computi di Riferimento"));
    // A QLabel has no clicked signal, so the mouse release is caught in eventFilter, which
    // recognises the label by its object name.
    lbRiferimento_->installEventFilter(this);
    lRiferimento->addWidget(lbRiferimento_);
    riferimento->setVisible(SalCorrente > 0);
    auto* aiutoRiferimento = Pulsante(QStringLiteral("cmdHelp(2)"), QStringLiteral("?"));
    connect(aiutoRiferimento, &QPushButton::clicked, this, [this] { cmdHelp_Click(2); });
    auto* rigaRiferimento = new QHBoxLayout;
    rigaRiferimento->addWidget(riferimento, 1);
    rigaRiferimento->addWidget(aiutoRiferimento);
    l2->addLayout(rigaRiferimento);
    // The help button sits outside the panel, so it needs the same visibility test of its own.
    aiutoRiferimento->setVisible(SalCorrente > 0);
    griglia2->addWidget(inCorso, 0, 0, 2, 1);
    auto* Frame3 = new QGroupBox(QStringLiteral("Stato Avanzamento Lavori N° %1").arg(SalCorrente));
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* l3 = new QVBoxLayout(Frame3);
    l3->addWidget(Spunta(QStringLiteral("chUltimo"), QStringLiteral("S A L Ultimo")));
    l3->addWidget(Spunta(QStringLiteral("chFinale"), QStringLiteral("Stato &FINALE")));
    auto* rigaData = new QHBoxLayout;
    auto* Label16 = new QLabel(QStringLiteral("a tutto il"));
    Label16->setObjectName(QStringLiteral("Label16"));
    rigaData->addWidget(Label16);
    txtDataSal = new QLineEdit(stato_.opzioni.dataSal);
    txtDataSal->setObjectName(QStringLiteral("txtDataSal"));
    txtDataSal->setReadOnly(true);
    txtDataSal->setMaximumWidth(100);
    rigaData->addWidget(txtDataSal);
    rigaData->addStretch();
    l3->addLayout(rigaData);
    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    l3->addWidget(Label1);
    // These three widgets open the same date choice, and eventFilter tells them apart by object
    // name. The casts give the list a single element type, which the loop over a braced list
    // needs.
    for (QWidget* w :
         {static_cast<QWidget*>(Label16), static_cast<QWidget*>(txtDataSal), static_cast<QWidget*>(Label1)}) {
        w->installEventFilter(this);
        w->setCursor(Qt::PointingHandCursor);
    }
    griglia2->addWidget(Frame3, 0, 1);
    auto* atti = new QGroupBox(QStringLiteral("Documenti in Corso e Conclusivi"));
    auto* l4 = new QGridLayout(atti);
    l4->addWidget(Pulsante(QStringLiteral("cmdConsegna"),
                           QStringLiteral("Verbali di:\nC O N S E G N A\nS O S P E N S I O N E\nR I P R E S A"), false),
                  0, 0, 2, 1);
    // The number serves both as part of the object name and as the code passed to cmdAtti_Click.
    // It is captured by value, so the connection stays valid after this local lambda is gone.
    const auto pulsanteAtto = [this](int i, const QString& testo) {
        auto* p = Pulsante(QStringLiteral("cmdAtti(%1)").arg(i), testo);
        connect(p, &QPushButton::clicked, this, [this, i] { cmdAtti_Click(i); });
        return p;
    };
    l4->addWidget(pulsanteAtto(3, QStringLiteral("Atto Aggiuntivo - Verbale NP")), 0, 1);
    auto* cmdUltimazione = new QLabel(QStringLiteral("ULTIMAZIONE LAVORI\navvenuta in data"));
    cmdUltimazione->setObjectName(QStringLiteral("cmdUltimazione"));
    lbUltimazione = new QLabel(stato_.opzioni.ultimazione);
    lbUltimazione->setObjectName(QStringLiteral("lbUltimazione"));
    lbUltimazione->setFrameShape(QFrame::Panel);
    lbUltimazione->setFrameShadow(QFrame::Sunken);
    lbUltimazione->installEventFilter(this);
    lbUltimazione->setCursor(Qt::PointingHandCursor);
    // Wide enough for a date even while empty, so the box reads as a box.
    lbUltimazione->setMinimumWidth(lbUltimazione->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 12);
    auto* rigaUltimazione = new QHBoxLayout;
    rigaUltimazione->addWidget(cmdUltimazione);
    rigaUltimazione->addWidget(lbUltimazione);
    rigaUltimazione->addStretch();
    l4->addLayout(rigaUltimazione, 1, 1);
    l4->addWidget(pulsanteAtto(4, QStringLiteral("STAMPA VERBALE")), 2, 0);
    l4->addWidget(pulsanteAtto(5, QStringLiteral("Lettere Liberatorie")), 2, 1);
    l4->addWidget(pulsanteAtto(6, QStringLiteral("Certificato di Regolare Esecuzione")), 3, 0, 1, 2);
    griglia2->addWidget(atti, 1, 1);
    SSTab1->addTab(contabili, QStringLiteral("Documenti Contabili"));

    auto* fondo = new QHBoxLayout;
    auto* lista = Pulsante(QStringLiteral("cmdListaAtti"), QStringLiteral("LISTA degli ATTI DEFINITIVI prodotti"));
    connect(lista, &QPushButton::clicked, this, &FrmDocumenti::cmdListaAtti_Click);
    auto* chiude = Pulsante(QStringLiteral("cmdChiude"), QStringLiteral("&CHIUDE"));
    // QDialog::accept ends in done(), so closing with this button also runs the saving steps
    // there.
    connect(chiude, &QPushButton::clicked, this, &QDialog::accept);
    fondo->addWidget(lista);
    fondo->addStretch();
    auto* guida = Pulsante(QStringLiteral("cmdHelp(0)"), QStringLiteral("?"));
    connect(guida, &QPushButton::clicked, this, [this] { cmdHelp_Click(0); });
    fondo->addWidget(guida);
    fondo->addWidget(chiude);
    principale->addLayout(fondo);

    // The starting tab is set before the signal is connected. In the opposite order CambiaScheda
    // would run during construction and overwrite the remembered SchedaDocumenti.
    SSTab1->setCurrentIndex(StatoDocumenti::SchedaIniziale(SchedaDocumenti, SalCorrente));
    connect(SSTab1, &QTabWidget::currentChanged, this, &FrmDocumenti::CambiaScheda);
    // Fills in the captions, checks and enabled states that the code above left blank. It has to
    // come last, because it looks the widgets up in the finished dialog.
    Aggiorna();
}

// Copies stato_ to the widgets, in that direction only. Call it after a change to the state that
// the dialog must show; nothing is read back from the widgets here.
void FrmDocumenti::Aggiorna()
{
    aggiornando_ = true;
    const OpzioniDocumenti& o = stato_.opzioni;
    // The keys are the object names given to Spunta. Both price boxes draw on conPrezzi, the
    // second one inverted, so they cannot both show as checked.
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
    // A name without a matching check box is passed over, so the table may hold more entries than
    // the dialog has boxes.
    for (auto it = spunte.cbegin(); it != spunte.cend(); ++it)
        if (auto* c = findChild<QCheckBox*>(it.key())) {
            c->setChecked(it.value());
            c->setEnabled(stato_.Abilitato(it.key()));
            c->setVisible(stato_.Visibile(it.key()));
        }
    Text1[0]->setText(o.primeRighe);
    Text1[1]->setText(o.ultimeRighe);
    // Both conditions must hold. The button cmdConsegna is created as unavailable, so it stays
    // disabled whatever Abilitato answers for it.
    for (QPushButton* p : findChildren<QPushButton*>())
        p->setEnabled(p->property("disponibile").toBool() && stato_.Abilitato(p->objectName()));
    if (auto* f = findChild<QGroupBox*>(QStringLiteral("Frame3")))
        f->setVisible(stato_.Visibile(QStringLiteral("Frame3")));
    // One answer governs both the caption and the date box. It also governs clicks, because
    // eventFilter acts on enabled widgets only.
    const bool ultimazione = stato_.Abilitato(QStringLiteral("lbUltimazione"));
    lbUltimazione->setEnabled(ultimazione);
    lbUltimazione->setText(o.ultimazione);
    if (auto* l = findChild<QLabel*>(QStringLiteral("cmdUltimazione")))
        l->setEnabled(ultimazione);
    txtDataSal->setText(o.dataSal);
    // With no date the label is emptied, so the caption does not stand there without a value.
    Label1->setText(o.dataSal.isEmpty() ? QString() : QStringLiteral("Data del documento: ") + o.dataSal);
    const QString parola = stato_.libretto ? QStringLiteral("L I B R E T T O") : QStringLiteral("C O M P U T O");
    cmdComp->setText(QStringLiteral("Crea\ndocumento di stampa\ncome\n") + parola);
    Frame4->setTitle(stato_.libretto ? QStringLiteral("Opzioni per la stampa del Libretto")
                                     : QStringLiteral("Opzioni per la stampa del Computo"));
    cmdCome->setText(stato_.libretto ? QStringLiteral("CHIUDE Procedura\nStampa Libretto")
                                     : QStringLiteral("Crea documento di stampa come:"));
    // A statement prints its own accounting documents; the bill of a project or variant may be
    // printed in their form.
    cmdCome->setEnabled(stato_.libretto || (stato_.sal == 0 && !stato_.soloLettura));
    aggiornando_ = false;
}

// Ends booklet mode, records the tab in SchedaDocumenti and shows it. It runs both when the user
// picks a tab and when code calls it directly.
void FrmDocumenti::CambiaScheda(int scheda)
{
    // Passing 0 undoes the amount options that EntraLibretto set with -1. The flag is tested
    // before it is cleared, since afterwards nothing would tell that the mode had been on.
    if (stato_.libretto)
        stato_.SalvaOpzioniImporti(0);
    stato_.libretto = false;
    SchedaDocumenti = scheda;
    // Changing the tab emits currentChanged, which calls this method again. The nested call finds
    // the mode already off and the index already equal, so it goes no deeper. After a click on a
    // tab the index already matches and this step is skipped.
    if (SSTab1->currentIndex() != scheda)
        SSTab1->setCurrentIndex(scheda);
    Aggiorna();
}

// Switches the first tab from printing the bill to printing the booklet.
void FrmDocumenti::EntraLibretto()
{
    // The tab must change before the mode is set. Coming from another tab, this line runs
    // CambiaScheda(0), which clears libretto; setting the flag first would drop the mode at once.
    SSTab1->setCurrentIndex(0);
    // The book prints its amounts as the accounting documents do, until the mode is left.
    stato_.SalvaOpzioniImporti(-1);
    stato_.libretto = true;
    Aggiorna();
}

void FrmDocumenti::cmdListaAtti_Click()
{
    MostraListaAtti(this);
}

// Prints the bill, or the booklet when that mode is on. The checks run from the cheapest to the
// most specific, and each one that fails ends the command before anything is written.
void FrmDocumenti::cmdComp_Click()
{
    MotoreComputo* motore = MotoreDaStampare();
    if (stato_.soloLettura) {
        Avvisa(this, QStringLiteral("Impossibile produrre documenti di stampa per Computi in Solo Lettura."));
        return;
    }
    if (!motore) {
        Avvisa(this, QStringLiteral("Nessun Computo attivo da stampare."));
        return;
    }
    // An empty text means that the quantities raise no objection; any other text is shown to the
    // user and stops the print.
    const QString controllo = ControllaQuantitaPrimaDellaStampa(*motore);
    if (!controllo.isEmpty()) {
        Avvisa(this, controllo);
        return;
    }
    // Option 2 asks for the heading alone, so another command takes over. In booklet mode this
    // choice is passed over and the booklet is printed.
    if (stato_.opzioni.testata == 2 && !stato_.libretto) {
        cmdTestate_Click(2);
        return;
    }
    // The guard takes ImportiNetti before the flag is set to true. Swapping the two lines would
    // hand it the value already changed.
    const ConservaValore<bool> netti(ImportiNetti);
    ImportiNetti = true;
    const DatiLavoroDocumenti dati = SorgenteDatiLavoro()();
    // Read once before the writing starts, because events are processed while it runs. The print
    // mode and the definitive name below then rest on the same value.
    const bool libretto = stato_.libretto;
    QProgressDialog avanzamento(QStringLiteral("Scrittura del documento di stampa..."), QStringLiteral("Annulla"), 0,
                                100, this);
    avanzamento.setObjectName(QStringLiteral("AvanzamentoStampa"));
    avanzamento.setWindowModality(Qt::WindowModal);
    // The progress window appears only for prints expected to last longer than half a second, so
    // short ones do not make it flash.
    avanzamento.setMinimumDuration(500);
    QString percorso;
    int pagine = 0;
    Messaggi messaggi;
    CursoreAttesa attesa;
    // The callback gets the work done and the total, and returns false once the user has
    // cancelled. The total is set again at each call, so it replaces the provisional 100 and may
    // change along the way.
    const bool scritto = StampaComputoRtf(*motore, dati, stato_.opzioni,
                                          libretto ? ModoStampaComputo::Libretto : ModoStampaComputo::Computo, percorso,
                                          pagine, messaggi, [&avanzamento](int fatto, int totale) {
                                              avanzamento.setMaximum(totale);
                                              avanzamento.setValue(fatto);
                                              // The writing runs on the interface thread, so
                                              // events have to be handled here; without this the
                                              // bar would not repaint and a click on Annulla would
                                              // go unnoticed.
                                              QCoreApplication::processEvents();
                                              return !avanzamento.wasCanceled();
                                          });
    // Ended by hand rather than at the end of the method, because messages and the offer of the
    // document wait for the user.
    attesa.Fine();
    avanzamento.reset();
    // Messages come before the test on scritto, so they are seen after a failed print too.
    MostraMessaggi(this, messaggi);
    if (!scritto)
        return;
    // The file name without its folder is the base from which the definitive name is built.
    const QString nome = QFileInfo(PercorsoComputo()).fileName();
    OffreDocumento(this, percorso,
                   PercorsoDefinitivo(
                       NomeDefinitivo(libretto ? DocumentoDefinitivo::Libretto : DocumentoDefinitivo::Computo, nome)));
}

// Runs the command whose number is its position in the constructor's progettuali list. Shared
// checks come first; each branch then adds the limits of its own document.
void FrmDocumenti::cmdProgettuali_Click(int indice)
{
    MotoreComputo* motore = MotoreDaStampare();
    // One message covers both cases: no engine for the current slot, or a read-only bill. Past
    // this point motore can be used without further tests.
    if (!motore || stato_.soloLettura) {
        Avvisa(this, QStringLiteral("Nessun Computo attivo da stampare."));
        return;
    }
    const QString nome = QFileInfo(PercorsoComputo()).fileName();
    Messaggi messaggi;
    QString percorso;
    if (indice == 0) {
        // The Capitolato reads the bill's groupings from disk: the bill is saved first.
        if (stato_.sal > 0) {
            Avvisa(this,
                   QStringLiteral("Questa procedura \u00e8 disponibile solamente per Computi di Progetto o di "
                                  "Variante."));
            return;
        }
        // Unsaved changes would be missing from what the Capitolato reads, so the user either
        // agrees to save them or leaves the command.
        if (StatiComputo(1).Modificato != 0) {
            if (!ChiedeConferma(this,
                                QStringLiteral("Per attivare questa procedura occorre salvare le modifiche "
                                               "apportate al Computo in elaborazione.\r\nSalvare le modifiche e "
                                               "continuare?")))
                return;
            QString errore;
            if (!SalvaComputoDelPosto(1, PercorsoComputo(), this, &errore)) {
                // A save can fail without an error text. The command stops in both cases, but the
                // error window is shown only when there is something to say.
                if (!errore.isEmpty())
                    SegnalaErrore(this, errore);
                return;
            }
        }
        MostraCapitolato(this);
        return;
    }
    if (indice == 1) {
        // The price list: the editor window, then the document it wrote.
        ContestoElenco contesto = ContestoElenco::DalProgramma();
        // Two settings come from this dialog and replace those taken from the program; corpiOpera
        // is the opposite of misura.
        contesto.senzaCodici = stato_.opzioni.ometteCodici;
        contesto.corpiOpera = !stato_.opzioni.misura;
        const bool scritto = MostraElenco(this, ComputoElenco::DalMotore(*motore), contesto, percorso, messaggi);
        MostraMessaggi(this, messaggi);
        if (scritto)
            OffreDocumento(this, percorso, PercorsoDefinitivo(NomeDefinitivo(DocumentoDefinitivo::ElencoPrezzi, nome)));
    } else if (indice == 9) {
        // Every analysis of the internal prices and user tariffs of the bill in one document.
        if (stato_.tipo == QLatin1String("variante") && ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari
            && !ChiedeConferma(
                this,
                QStringLiteral(
                    "Attenzione !  Trattandosi di Computo di Variante con Gara eseguita ad \"Offerta Prezzi\", per "
                    "ogni analisi l'utente dovr\u00e0 determinare anche il Prezzo di Contratto.\r\nPer eseguire tale "
                    "operazione \u00e8 necessario chiamare le Analisi singolarmente e stamparle.\r\nAll'uopo si "
                    "rimanda alla Procedura \"Analisi Prezzi\", Pulsante di Comando \"Prezzo di Conntratto\" visibile "
                    "nella parte centrale (verso sinistra) della schermata.\r\nSi ricorda che per eseguire le Analisi "
                    "deve essere attiva la procedura di \"Edita\" relativa ai \"Prezzi Interni\".\r\nProcedere "
                    "comunque ?")))
            return;
        // Starts after the question above, so the user is not answering under a wait cursor.
        CursoreAttesa attesa;
        const QString testo = TestoAnalisiLavoro(motore->voci, EstraeCartella(PercorsoComputo()));
        // The result is the number of analyses printed, not a success flag; 0 means that there is
        // no document to offer.
        const int stampate =
            StampaAnalisiArchivio(testo, motore->ctx.valuta, motore->ctx.decimaliImporti, percorso, messaggi);
        attesa.Fine();
        MostraMessaggi(this, messaggi);
        if (stampate == 0) {
            // The general notice appears only when the writer left no message of its own, so a
            // specific reason is not followed by a misleading second one.
            if (messaggi.isEmpty())
                Avvisa(this,
                       QStringLiteral("Il programma non ha rilevato Prezzi Interni o di Tariffe Utenti per i "
                                      "quali siano state elaborate Analisi Prezzi."));
            return;
        }
        OffreDocumento(this, percorso, PercorsoDefinitivo(NomeDefinitivo(DocumentoDefinitivo::Analisi, nome)));
    } else if (indice == 3) {
        const bool soloCorpi = incidenzeCorpi_->isChecked();
        // The limit applies to the choice restricted to Corpi d'Opera. For all the articles the
        // incidence can be printed for a statement as well.
        if (soloCorpi && stato_.sal > 0) {
            Avvisa(this,
                   QStringLiteral("Questa procedura \u00e8 disponibile solamente per Computi di Progetto o di "
                                  "Variante."));
            return;
        }
        StampaDocumentoIncidenze(this, *motore, PercorsoComputo(), TipoIncidenza::Manodopera, soloCorpi, false,
                                 stato_.opzioni.dataSal, SorgenteDatiLavoro()());
    } else if (indice == 10) {
        CursoreAttesa attesa;
        const bool scritto = StampaSchemaContratto(SorgenteDatiLavoro()(), percorso, messaggi);
        attesa.Fine();
        MostraMessaggi(this, messaggi);
        if (scritto)
            OffreDocumento(this, percorso, PercorsoDefinitivo(NomeSchemaContratto));
    } else if (indice == 4 || indice == 5) {
        // Another grouping of the work may be copied over this one first; leaving that dialog
        // ends the command.
        const QString scopo = indice == 4 ? QString(Modo::Sic) : QString(Modo::Crn);
        // ModoScambio is how the copy dialog reports back. Its value is saved here; if it differs
        // afterwards, the old value is put back and the command ends, otherwise the editor opens.
        const QString modo = ModoScambio;
        QWidget* pulsante = findChild<QWidget*>(QStringLiteral("cmdProgettuali(%1)").arg(indice));
        // Places the copy dialog at the lower left corner of the pressed button, in screen
        // coordinates. If the button is not found, the position of this window is used.
        const QPoint punto = pulsante ? pulsante->mapToGlobal(QPoint(0, pulsante->height())) : pos();
        MostraCopiaGruppi(this, punto.x(), punto.y(), scopo, PercorsoComputo(), stato_.soloLettura);
        if (ModoScambio != modo) {
            ModoScambio = modo;
            return;
        }
        if (indice == 5)
            MostraCrono(this);
        else
            MostraEditoreGruppi(this, scopo, ComputoDaMotore(*motore));
    } else if (indice == 6) {
        QuadroEconomicoDelComputo(this, false);
    } else if (indice == 8) {
        MostraArticolo21(this, *motore, PercorsoComputo(), stato_.opzioni);
    } else if (indice == 7) {
        // Two limits in sequence: statements are refused first, then whatever is not a project. A
        // variant with sal = 0 passes the first test and stops at the second.
        if (stato_.sal > 0) {
            Avvisa(this,
                   QStringLiteral("Questa procedura \u00e8 disponibile solamente per Computi di Progetto o di "
                                  "Variante."));
            return;
        }
        if (stato_.tipo != QLatin1String("progetto")) {
            Avvisa(this, QStringLiteral("Questa procedura \u00e8 disponibile solamente per Computi di Progetto."));
            return;
        }
        CursoreAttesa attesa;
        const bool scritto = StampaListaGara(*motore, SorgenteDatiLavoro()(), percorso, messaggi);
        attesa.Fine();
        MostraMessaggi(this, messaggi);
        // This name is built here by adding a suffix to the whole file name, extension included:
        // Lavoro.abc gives Lavoro.abc_ListaGara.Rtf.
        if (scritto)
            OffreDocumento(this, percorso, PercorsoDefinitivo(nome + QStringLiteral("_ListaGara.Rtf")));
    }
}

// The index is the number in the names cmdHelp(0) to cmdHelp(3). Index 0 is also reached with F1;
// an unknown index does nothing.
void FrmDocumenti::cmdHelp_Click(int indice)
{
    switch (indice) {
    case 0: MostraGuida(QStringLiteral("Output"), this); break;
    case 1: ImpostaHelp(TestoSitiUtili(), frmSoloHelp::OkStampa, 0, 0, QString(), true, 0, this); break;
    case 2: MostraGuida(QStringLiteral("Computi di Riferimento"), this); break;
    case 3: ImpostaHelp(TestoAiutoRiferimentiLibretto(), frmSoloHelp::OkStampa, 0, 0, QString(), true, 0, this); break;
    default: break;
    }
}

// Lets the user pick the statement date. It is kept in two places that must agree: the options,
// which Aggiorna shows and the documents receive, and the program-wide DataSal.
void FrmDocumenti::ScegliDataSal(bool segnaModificato)
{
    if (stato_.soloLettura) {
        Avvisa(this, QStringLiteral("Impossibile modificare per un Computo in Solo Lettura"));
        return;
    }
    const QString scelta = SceglieData(stato_.opzioni.dataSal, this);
    // An empty string or a lone slash counts as no choice, and the earlier date stays.
    if (!scelta.isEmpty() && scelta != QLatin1String("/")) {
        stato_.opzioni.dataSal = scelta;
        DataSal = scelta;
    }
    if (segnaModificato) {
        // The flag uses -1 for true. Code that reads it should compare with 0, as
        // cmdProgettuali_Click does before it opens the Capitolato.
        StatiComputo(1).Modificato = -1;
        StatiComputo(1).DaSalvareAuto = -1;
    }
    Aggiorna();
}

// Lets the user pick the completion date and marks the bill as modified. The contract data file is
// not touched here: done() writes it when the dialog closes.
void FrmDocumenti::ScegliUltimazione()
{
    if (stato_.soloLettura) {
        Avvisa(this, QStringLiteral("Impossibile modificare per un Computo in Solo Lettura"));
        return;
    }
    const QString scelta = SceglieData(stato_.opzioni.ultimazione, this);
    // Returning here leaves the date and the modified flags as they were when no date was chosen.
    if (scelta.isEmpty() || scelta == QLatin1String("/"))
        return;
    // Both copies are needed: Aggiorna shows the one in the options, while done() compares the
    // program-wide one with the starting date.
    stato_.opzioni.ultimazione = scelta;
    DataUltimazione = scelta;
    StatiComputo(1).Modificato = -1;
    StatiComputo(1).DaSalvareAuto = -1;
    Aggiorna();
}

// Turns a left-button release on the date fields and on the reference label into a command, since
// these widgets have no click signal. Other events go on to QDialog.
bool FrmDocumenti::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonRelease) {
        auto* w = qobject_cast<QWidget*>(oggetto);
        // The cast to QMouseEvent is valid because the event type has been tested first. The
        // enabled test keeps a greyed-out date from being changed.
        if (w && w->isEnabled() && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
            const QString nome = w->objectName();
            // The name decides the effect: the date field changes the date without flagging the
            // bill, while the two labels flag it too. Names not listed here fall through to the
            // base class.
            if (nome == QLatin1String("txtDataSal"))
                ScegliDataSal(false);
            else if (nome == QLatin1String("Label1") || nome == QLatin1String("Label16"))
                ScegliDataSal(true);
            else if (nome == QLatin1String("lbUltimazione"))
                ScegliUltimazione();
            else if (nome == QLatin1String("lbRiferimento"))
                CambiaRiferimento();
            else
                return QDialog::eventFilter(oggetto, evento);
            // Returning true consumes the release, so the widget itself does not process it as
            // well.
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void FrmDocumenti::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_F1) {
        cmdHelp_Click(0);
        return;
    }
    // Other keys must reach QDialog, which among other things closes the window on Esc.
    QDialog::keyPressEvent(evento);
}

// Accepting, rejecting and closing the window all end here, so this is the one place for work that
// must happen before the dialog goes away.
void FrmDocumenti::done(int esito)
{
    // Ends the amount options of booklet mode if the dialog is closed while still in it;
    // CambiaScheda does the same when the mode is left by changing tab.
    stato_.SalvaOpzioniImporti(0);
    // The file is written only if the date differs from the one at opening, the bill may be
    // changed and a slot is in use to supply the folder.
    if (DataUltimazione != ultimazioneIniziale_ && !stato_.soloLettura && SlotCorrente > 0) {
        // The completion date chosen here is part of the work's contract data.
        const QString cartella = EstraeCartella(PercorsoComputo());
        FileDatiGenerali dgl;
        QString errore;
        // The file is read in full, one field is changed and the whole is written back, so the
        // other contract data survive. If reading fails nothing is written, since an empty record
        // would replace those data.
        if (LeggeFileDatiGenerali(cartella, dgl, &errore)) {
            dgl.DataUltimazione = DataUltimazione;
            if (!ScriveFileDatiGenerali(cartella, dgl, &errore))
                SegnalaErrore(this,
                              QStringLiteral("La data di ultimazione dei lavori non \u00e8 stata salvata.\n") + errore);
        } else {
            SegnalaErrore(this, errore);
        }
        // Moves the reference date forward, so a further call to done() does not see the same
        // change again.
        ultimazioneIniziale_ = DataUltimazione;
    }
    // Comes last, so the dialog closes after the attempt to save; an error is reported but does
    // not hold the window open.
    QDialog::done(esito);
}

// Opens the dialog on the stack and runs it. A negative scheda keeps the tab chosen by the
// constructor; zero or more selects that tab and stores it in SchedaDocumenti.
void MostraDocumenti(QWidget* genitore, int scheda)
{
    FrmDocumenti finestra(genitore);
    // If the first activation is refused the function returns before the dialog runs, and the
    // requested tab is not recorded.
    if (!finestra.PrimaAttivazione())
        return;
    if (scheda >= 0)
        finestra.CambiaScheda(scheda);
    EseguiDialogo(finestra);
}
