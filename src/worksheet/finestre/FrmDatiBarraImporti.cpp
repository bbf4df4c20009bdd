// The sheet's top bar beyond the headings: the amount strip (StatusBar1) with its explanation,
// "Importo Extra", the equal-parts help button that becomes the lump-sum help, "Riferimento a",
// "Elimina Archivio Corpi d'Opera" with the check box and its label, the empty-rows button of the
// vertical bar, and the statement's excess in the main window's txtSal.

#include "worksheet/finestre/FrmDati.h"

#include "core/Grafica.h"
#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/NomiComputo.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/finestre/AperturaComputo.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmInput01.h"
#include "core/finestre/frmSoloHelp.h"
#include "accounting/ListaSal.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/motore/SalPrecedenti.h"
#include "worksheet/operazioni/ArchivioCorpi.h"

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>

namespace {

// Index i names the panel pannelliStriscia_[i], and ScriveImportiFoglio fills the panels in the
// same order, so a change of order here must be made in the caller's amounts too.
const char* const EtichetteStrisciaImporti[4] = {"SalP", "CapP", "CapC", "SalC"};

const QString AiutoPartiSimili = QStringLiteral(
    "Le Parti Simili sono rappresentate da espressioni numeriche del tipo "
    "((2+3/45*0.15)^(1/2.45))/2+15.25+s45+45r3*2+2*(45.254+15.25) ecc...\r\n\r\n"
    "Vanno digitate nella prima cella che viene visualizzata quando si passa, con il tasto TAB (doppie frecce a "
    "sinistra della tastiera), dai Commenti ai Dati Numerici\r\noppure\r\nfacendo clic all'estremità destra dei "
    "commenti di quei righi che consentono l'Input di Dati Numerici\r\n\r\n"
    "N.B.: Se il commento occupa l'intera larghezza della colonna, la Cella delle Parti Simili viene saltata.\r\n"
    "          In tal caso, se, unitamente agli altri dati numerici, devono essere inserite anche le Parti Simili, "
    "occorrerà creare un rigo vuoto, procedendo come di seguito:\r\n"
    "1- posizionare il cursore alla fine del commento OPPURE spostarsi al rigo inferiore e posizionare il cursore "
    "all'nizio del commento\r\n"
    "2- premere il tasto INVIO per creare un nuovo rigo\r\n"
    "3- premere il tasto TAB per passare alle celle numeriche, a partire dalla Cella delle Parti Simili che, in tal "
    "caso, avrà la massima lunghezza possibile.");

QString AiutoPercentualiCorpi(bool soloLettura)
{
    // The text is put together from an opening, a sentence for read-only statements and a common
    // closing part; the middle sentence starts with its own line break, so leaving it out leaves
    // no gap.
    QString t = QStringLiteral("In questo Capitolo Speciale l'unico input possibile è la percentuale d'avanzamento "
                               "dei Corpi d'Opera inseriti ai fini contabili.");
    if (soloLettura)
        t += QStringLiteral("\r\n(Nel caso specifico nessuna modifica è consentita perchè trattasi di SAL in Solo "
                            "Lettura).");
    return t
        + QStringLiteral(
               "\r\n\r\nATTENZIONE!!\r\nLa percentuale da inserire (Max 100) deve essere progressiva e non parziale."
               "\r\nPercentuali > 100 saranno ignorate.\r\n\r\nSarà cura del programma eseguire le seguenti "
               "operazioni:\"\r\n  1) Calcolare l'importo relativo alla percentuale digitata;\r\n  2) Leggere "
               "l'Importo Somma di quelli già liquidati con precedenti SAL;\r\n  3) Calcolare la differenza tra i due "
               "Importi precedenti;\r\n  4) Calcolare e visualizzare la percentuale di incidenza relativa all'importo "
               "3); \r\n\r\nQuest'ultima è a tutti gli effetti l'aliquota della percentuale d'avanzamento relativa al "
               "SAL corrente.\r\nE' qui il caso di far notare che, se l'importo del Corpo d'Opera è variato rispetto "
               "al primo SAL, per ovvi motivi tale percentuale, sommata alle precedenti, non può mai dare la "
               "percentuale d'avanzamento digitata.\r\nIn ogni caso, per trasparenza documentale, sarà proprio la "
               "\"Percentuale Aliquota\" che viene scritta nel Libretto delle Misure, anche se la somma con tutti i "
               "precedenti SAL non coincide con quella che viene scritta nello Stato d'Avanzamento.\r\nSi potrebbe "
               "anche nel Libretto delle Misure scrivere la percentuale d'avanzamento e non l'aliquota, ma in tal caso "
               "gradirei sentire anche il parere di collegni interessati all'argomento.");
}

// Shown by cmdPareggio_Click in the two cases that end without a question: a bill in a slot other
// than 1, and a read-only bill that already has an extra amount.
const QString PareggioSoloLettura = QStringLiteral(
    "Questa operazione consente di assegnare (a computi di Progetto o di Variante) un \"Importo Extra\" da fare "
    "aggiungere o sottrarre all'Importo di calcolo.\r\nEssa, però, è disponibilie solamente per Computi in modalità "
    "Attiva.");

QString SpiegazionePareggio(bool soloLettura)
{
    // Both variants share this opening. The read-only one ends with a statement and is shown with
    // an OK button alone; the other ends with a question, so it has to be shown with yes and no
    // buttons.
    QString t = QStringLiteral(
        "Questa opzione, disponibilie solamente per Computi in modalità Attiva (di Progetto o di Variante), consente "
        "di "
        "assegnare un \"Importo Extra\" da fare aggiungere o sottrarre all'Importo di calcolo.\r\n\r\nCiò al solo "
        "scopo di pareggiare il Computo con un Importo prefissato. Può capitare, e quando capita gli artifici che si è "
        "costretti ad adottare per raggiungere il pareggio sono sempre molto macchinosi e poco pratici.");
    if (soloLettura)
        return t
            + QStringLiteral("\r\n\r\nNessuna operazione è però era possibile perchè il Computo corrente è in \"Sola "
                             "Lettura\".");
    return t
        + QStringLiteral(
               "\r\n\r\nL'Importo Extra può essere dato:\r\n          DA SOLO\r\nin tal caso, però, verrà "
               "aggiornato solo il Totale Generale, e sarà più facile rilevare l'errore.\r\n          o "
               "ASSOCIATO ad uno degli Articoli presenti nel Computo,\r\nsicchè verranno aggiornati il Totale "
               "Generale, l'Articolo specificato e tutti gli importi ad esso correlati. Sarà così più "
               "difficile rilevare l'errore, specialmente se si assegna un importo di pareggio molto piccolo. "
               "Si consiglia, all'uopo, di scegliere un Articolo con molte voci e di inserire in esso una "
               "quantità \"ad hoc\" tale da avvicinarsi il più possibile al Totale prefissato.\r\n\r\n\r\n\r\n")
        + QString(60, QLatin1Char(' ')) + QStringLiteral("Si vuole inserire l'importo necessario per\r\n")
        + QString(60, QLatin1Char(' ')) + QStringLiteral("pareggiare i conti con l'Importo Prefissato ??");
}

const QString TagliaCorpiDomanda = QStringLiteral(
    "Con questa opzione non vengono eliminati i corpi d'opera elaborati nei computi di progetto o di variante, ma "
    "solo il file che ad esso fa riferimento.\r\nIl capitolo verrà svuotato e i dati persi dovranno essere "
    "ridigitati dopo l'attivazione della procedura \"Riferimento a...\".\r\nSe il capitolo per la contabilità dei "
    "Corpi d'opera non dovesse più essere necessario, lo si può eliminare attivando la procedura \"Gestione "
    "Capitoli\".\r\nSicuro di voler rimuovere il Riferimento corrente per i Corpi d'Opera ?");

// txtSal is rewritten on every move and every commit, nearly always with the colours it has:
// setting the same palette again would only have Qt resolve it against the inherited one.
void ColoraCasellaRestoSal(QWidget* casella, const QPalette& colori)
{
    const QPalette& attuale = casella->palette();
    // WA_SetPalette tells a palette set on the box itself from one merely inherited, which could
    // look equal today and change with the parent. The resolve mask records which roles were set
    // explicitly, so it is compared besides the brushes.
    if (casella->testAttribute(Qt::WA_SetPalette) && attuale.resolveMask() == colori.resolveMask() && attuale == colori)
        return;
    casella->setPalette(colori);
}

// Whether the box shows these ground and text colours in every group already, as its own
// palette (what ColoraCasellaRestoSal would leave): its palette is then not copied, changed and
// compared again at every move of the cursor.
bool ColoriCasellaRestoSal(const QWidget* casella, const QColor& fondo, const QColor& testo)
{
    // Without a palette of its own the box only shows inherited colours: even if they match now,
    // the caller has to set them to make them hold.
    if (!casella->testAttribute(Qt::WA_SetPalette))
        return false;
    const QPalette& attuale = casella->palette();
    // Equal to QBrush(colore), as the palettes compare their brushes, without making one.
    const auto uguale = [&](QPalette::ColorGroup gruppo, QPalette::ColorRole ruolo, const QColor& colore) {
        // A brush that was not set explicitly in this group counts as different, even when its
        // colour happens to match.
        if (!attuale.isBrushSet(gruppo, ruolo))
            return false;
        const QBrush& b = attuale.brush(gruppo, ruolo);
        return b.style() == Qt::SolidPattern && b.color() == colore && b.transform().isIdentity();
    };
    // The colours are written without naming a group, which sets the active, disabled and inactive
    // groups together, so a match in one group alone is not enough.
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        const auto gruppo = static_cast<QPalette::ColorGroup>(g);
        if (!uguale(gruppo, QPalette::Base, fondo) || !uguale(gruppo, QPalette::Text, testo))
            return false;
    }
    return true;
}

// The box's colours: the ground and text given in every group.
void ColoriRestoSal(QWidget* casella, const QColor& fondo, const QColor& testo)
{
    // The usual way out: the palette is copied and changed below only when at least one colour in
    // one group differs.
    if (ColoriCasellaRestoSal(casella, fondo, testo))
        return;
    // Starting from the box's present palette keeps its other roles as they are; only the ground
    // and the text are replaced.
    QPalette p = casella->palette();
    p.setColor(QPalette::Base, fondo);
    p.setColor(QPalette::Text, testo);
    ColoraCasellaRestoSal(casella, p);
}

// The box's text and hint, each set only when it differs: a read-only box showing the same
// text again would only lose its caret and be laid out anew.
void ScriveCasellaRestoSal(QLineEdit* casella, const QString& testo, const QString& suggerimento)
{
    if (casella->text() != testo)
        casella->setText(testo);
    if (casella->toolTip() != suggerimento)
        casella->setToolTip(suggerimento);
}

} // namespace

// The explanation of the amount strip; righeSal: the contract's list of statements (statement
// bills only, one line each).
QString SpiegazioneStrisciaImporti(bool sal, const QStringList& righeSal)
{
    // A statement gets four numbered items, other bills two. The two match the second and third
    // panels, since for those bills DisponeBarraSuperiore hides the fourth and lays the "Importo
    // Extra" button over the first. Without sal, righeSal is ignored.
    QString t = QStringLiteral("Queste") + (sal ? QStringLiteral(" quattro ") : QStringLiteral(" due "))
        + QStringLiteral("etichette forniscono, nell'ordine da sinistra a destra, le seguenti informazioni:\r\n\r\n");
    if (sal) {
        t += QStringLiteral("1) Importo precedenti SAL (= 0 se 1° SAL)\r\n      ");
        // An empty list is a normal case, for example at the first statement, and gets a sentence
        // of its own instead of a heading with nothing under it.
        if (righeSal.isEmpty()) {
            t += QStringLiteral("Per il lavoro corrente non sono stati emessi SAL.\r\n");
        } else {
            t += QStringLiteral("Per il lavoro corrente sono stati emessi i seguenti SAL.\r\n");
            for (const QString& r : righeSal)
                t += QLatin1Char('\t') + r + QStringLiteral("\r\n");
        }
        t += QStringLiteral("\r\n");
    }
    // The two chapter items are common to both kinds of bill, and only their numbers move: 2 and 3
    // after the statement item, 1 and 2 without it.
    t += (sal ? QStringLiteral("2) ") : QStringLiteral("1) "))
        + QStringLiteral("Totale Importi Capitoli precedenti (= 0 se 1° Capitolo)\r\n")
        + (sal ? QStringLiteral("3) ") : QStringLiteral("2) ")) + QStringLiteral("Importo Capitolo corrente");
    if (sal)
        t += QStringLiteral("\r\n4) Importo SAL corrente");
    return t;
}

void FrmDati::CostruisceBarraImporti(QWidget* barra)
{
    // Creates the widgets and connects them, but gives the top bar's parts no position: that is
    // left to the call of DisponeBarraSuperiore at the end. foglio_ and picScrol_ must exist
    // already, as both are used without a check.
    const double ux = foglio_->UnitaX();
    const int uy = foglio_->AltezzaRigo();
    const QFont piccolo = FontMappato(QStringLiteral("Arial"), 7);
    striscia_ = new QWidget(barra);
    striscia_->setObjectName(QStringLiteral("StatusBar1"));
    striscia_->setToolTip(QStringLiteral("Clic per la spiegazione degli importi"));
    // A plain QWidget has no clicked signal, so the strip's mouse events reach this form through
    // its event filter.
    striscia_->installEventFilter(this);
    auto* riga = new QHBoxLayout(striscia_);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(1);
    for (int i = 0; i < 4; ++i) {
        auto* p = new QLabel(striscia_);
        // Object names count from 1 while the arrays count from 0: the panel at index 0 is
        // "StatusBar1(1)".
        p->setObjectName(QStringLiteral("StatusBar1(%1)").arg(i + 1));
        p->setFont(piccolo);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        p->setToolTip(QString::fromLatin1(EtichetteStrisciaImporti[i]));
        // The labels cover the strip, so they let the mouse through to striscia_, the widget the
        // event filter watches.
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Equal stretch gives the visible panels equal widths. When the fourth is hidden the other
        // three share its room, and the width of "Importo Extra" relies on this.
        riga->addWidget(p, 1);
        pannelliStriscia_[i] = p;
    }
    cmdPareggio_ = new QPushButton(QStringLiteral("Importo Extra"), barra);
    cmdPareggio_->setObjectName(QStringLiteral("cmdPareggio"));
    // Without a focus policy the button does not take the keyboard focus when clicked, so typing
    // stays where it was; the other buttons here follow the same rule.
    cmdPareggio_->setFocusPolicy(Qt::NoFocus);
    cmdPareggio_->setFont(piccolo);
    connect(cmdPareggio_, &QPushButton::clicked, this, &FrmDati::cmdPareggio_Click);
    cmdAiutoCorpi_ = new QPushButton(QStringLiteral("PSimili"), barra);
    cmdAiutoCorpi_->setObjectName(QStringLiteral("cmdAiutoCorpi"));
    cmdAiutoCorpi_->setFocusPolicy(Qt::NoFocus);
    connect(cmdAiutoCorpi_, &QPushButton::clicked, this, &FrmDati::cmdAiutoCorpi_Click);
    // Created without a caption, because the caption holds the name of the reference bill, which
    // is read when the bar is laid out; the accessible name stands in for it.
    cmdRif_ = new QPushButton(barra);
    cmdRif_->setObjectName(QStringLiteral("cmdRif"));
    cmdRif_->setAccessibleName(QStringLiteral("Riferimento a"));
    cmdRif_->setFocusPolicy(Qt::NoFocus);
    cmdRif_->setFont(piccolo);
    connect(cmdRif_, &QPushButton::clicked, this, &FrmDati::cmdRif_Click);
    cmdTagliaCorpi_ = new QPushButton(QStringLiteral("Elimina Archivio Corpi d'Opera"), barra);
    cmdTagliaCorpi_->setObjectName(QStringLiteral("cmdTagliaCorpi"));
    cmdTagliaCorpi_->setFocusPolicy(Qt::NoFocus);
    cmdTagliaCorpi_->setFont(piccolo);
    connect(cmdTagliaCorpi_, &QPushButton::clicked, this, &FrmDati::cmdTagliaCorpi_Click);
    lbWl_ = new QLabel(QStringLiteral("Wl"), barra);
    lbWl_->setObjectName(QStringLiteral("lbWl"));
    lbWl_->setFont(piccolo);

    // The vertical bar: the empty-rows button under the picture buttons.
    if (auto* colonna = qobject_cast<QVBoxLayout*>(picScrol_->layout())) {
        // Made only if picScrol_ has a vertical box layout; otherwise the cast gives null and the
        // button is not created.
        cmdEliminaVuoti_ = new QPushButton(QStringLiteral("\u2715"), picScrol_);
        cmdEliminaVuoti_->setObjectName(QStringLiteral("cmdEliminaVuoti"));
        cmdEliminaVuoti_->setToolTip(QStringLiteral("Elimina Righi Vuoti"));
        cmdEliminaVuoti_->setAccessibleName(QStringLiteral("Elimina Righi Vuoti"));
        cmdEliminaVuoti_->setFocusPolicy(Qt::NoFocus);
        cmdEliminaVuoti_->setFixedSize(picScrol_->width(), uy + 4);
        colonna->addWidget(cmdEliminaVuoti_);
        connect(cmdEliminaVuoti_, &QPushButton::clicked, this, [this] {
            EliminaRighiVuoti();
            FuocoAlFoglio();
        });
    }
    // The article text between the side panel and the bottom strip.
    if (auto* colonna = qobject_cast<QVBoxLayout*>(picScrol_->layout())) {
        cmdScrol_ = new QPushButton(picScrol_);
        cmdScrol_->setObjectName(QStringLiteral("cmdScrol"));
        cmdScrol_->setToolTip(QStringLiteral("Testo dell'Articolo: nel pannello laterale o nella striscia in basso"));
        cmdScrol_->setAccessibleName(cmdScrol_->toolTip());
        cmdScrol_->setFocusPolicy(Qt::NoFocus);
        cmdScrol_->setIcon(IconaStile(this, QStyle::SP_ArrowDown));
        cmdScrol_->setFixedSize(picScrol_->width(), 2 * uy);
        colonna->addWidget(cmdScrol_);
        // Connected to pressed, not clicked, so the text moves as soon as the mouse button goes
        // down.
        connect(cmdScrol_, &QPushButton::pressed, this, &FrmDati::cmdScrol_Click);
    }
    (void)ux;
    // Neither of the two layout states (0 and 1), so the call below gets past its early return and
    // really places the widgets.
    corpiMostrati_ = -1;
    DisponeBarraSuperiore();
}

void FrmDati::DisponeBarraSuperiore()
{
    // The strip is created by CostruisceBarraImporti; a call that comes earlier has nothing to lay
    // out.
    if (!striscia_)
        return;
    const bool corpi = CapitoloCorpiContabili();
    // The main window's parts follow whichever bill is shown.
    frmMDI* m = FinestraPrincipale();
    // The main window is shared between the open bills, so only the form whose slot is current may
    // change its button, command and icon. This part runs at each call, before the early return
    // below, because the current bill can change while this form's own layout stays the same.
    if (m && SlotCorrente == slot_) {
        if (QPushButton* b = m->Pulsante(1))
            b->setText(corpi ? QStringLiteral("CORPI D'OPER&A") : QStringLiteral("Inserimento e/o Gestione &Articoli"));
        if (QAction* ps = m->AzioneComando(QStringLiteral("mnuPs")))
            ps->setVisible(!corpi);
        if (QToolButton* icona = m->Icona(11))
            icona->setEnabled(!corpi);
    }
    const int stato = corpi ? 1 : 0;
    // The rest runs only when the chapter changes kind. The column positions, the statement number
    // and the read-only state are therefore read only at that moment: to have a change in one of
    // them laid out again, corpiMostrati_ must first be set back to -1.
    if (stato == corpiMostrati_)
        return;
    corpiMostrati_ = stato;
    const double ux = foglio_->UnitaX();
    const int uy = foglio_->AltezzaRigo();
    const auto& c = foglio_->Colonne();
    const int altezzaBarra = striscia_->parentWidget()->height();
    const bool sal = motore_ && motore_->ctx.numeroSal > 0;
    // A bill in a slot other than 1 counts as read-only whatever its own state.
    const bool soloLettura = slot_ != 1 || ComputoInSolaLettura();
    // Turns sheet units into pixels, dropping the fraction: with 7.5 pixels to the unit, 0.5 units
    // give 3.75 and so 3 pixels.
    auto x = [&](double unita) { return static_cast<int>(unita * ux); };
    // The article counter keeps the left of the second line; the strip follows it.
    const int inizio = lbContatore_ ? std::min(lbContatore_->x() + x(11), x(c[1]) / 3) : 2;
    if (lbContatore_)
        lbContatore_->setFixedWidth(inizio - lbContatore_->x() - 2);

    cmdTagliaCorpi_->setVisible(corpi);
    cmdRif_->setVisible(corpi);
    // The check box is the typing's (it reads it): here it is only placed.
    QWidget* wlCheck1 = striscia_->parentWidget()->findChild<QWidget*>(QStringLiteral("WLCheck1"));
    lbWl_->setVisible(corpi);
    // The fourth panel holds the current statement's amount, which projects and variants do not
    // have.
    pannelliStriscia_[3]->setVisible(sal);
    if (!corpi) {
        // Ordinary chapter: the help button is 6 units wide and ends 0.2 units before c[1], and
        // the strip takes the room up to 2 pixels before it. With ux = 8, c[1] = 40 and inizio =
        // 92, the edge is 318, the button starts at 270 and the strip is 176 wide.
        const int fine = x(c[1] - 0.2);
        cmdAiutoCorpi_->setText(QStringLiteral("PSimili"));
        cmdAiutoCorpi_->setFont(FontMappato(QStringLiteral("Arial"), 7, true));
        cmdAiutoCorpi_->setGeometry(fine - x(6), uy + 1, x(6), uy + 2);
        // The lower bound of 10 pixels keeps the width positive when the columns are too narrow to
        // leave room.
        striscia_->setGeometry(inizio, uy + 2, std::max(10, cmdAiutoCorpi_->x() - inizio - 2), uy);
        if (cmdHelp_)
            cmdHelp_->setEnabled(true);
    } else {
        // Lump-sum chapter: the strip runs slightly past c[1], and the buttons then follow from
        // left to right across the columns up to c[6], most of them as high as the whole bar.
        striscia_->setGeometry(inizio, uy + 2, std::max(10, x(c[1] + 0.5) - inizio), uy);
        cmdAiutoCorpi_->setText(QStringLiteral("??? - Considerazioni sulle Percentuali d'Avanzamento"));
        cmdAiutoCorpi_->setFont(FontMappato(QStringLiteral("Arial"), 7, false));
        cmdAiutoCorpi_->setGeometry(x(c[1] + 0.6), 0, x(c[3] - c[1] - 0.6), altezzaBarra);
        // Only the file name is shown, without its folder. This runs when the layout changes, so
        // cmdRif_Click has to renew the caption itself.
        cmdRif_->setText(QStringLiteral("Riferimento a:\n") + QFileInfo(ComputiRiferimento(slot_, 1)).fileName());
        cmdRif_->setGeometry(x(c[3]), 0, x(c[4] + 0.5 - c[3]), altezzaBarra);
        lbWl_->setGeometry(x(c[4] + 0.5), 0, x(0.8), altezzaBarra);
        if (wlCheck1)
            wlCheck1->setGeometry(x(c[4] + 1.35), 0, x(c[6] - c[4] - 1.35), uy);
        // In a bill that can be changed, the button sits on the second line from c[5], under the
        // check box. In a read-only bill it starts at c[4] + 0.5 and fills the bar's height,
        // covering the label and the check box.
        const int tagliaDa = soloLettura ? x(c[4] + 0.5) : x(c[5]);
        cmdTagliaCorpi_->setGeometry(tagliaDa, soloLettura ? 0 : uy, x(c[6]) - tagliaDa,
                                     soloLettura ? altezzaBarra : uy + 2);
        cmdTagliaCorpi_->setEnabled(!soloLettura);
        if (cmdHelp_)
            cmdHelp_->setEnabled(false);
        // The order matters, since the last widget raised ends on top: cmdTagliaCorpi_ has to come
        // after lbWl_ and the check box to cover them in a read-only bill.
        for (QWidget* w : {static_cast<QWidget*>(cmdAiutoCorpi_), static_cast<QWidget*>(cmdRif_),
                           static_cast<QWidget*>(lbWl_), wlCheck1, static_cast<QWidget*>(cmdTagliaCorpi_)})
            if (w)
                w->raise();
    }
    // "Importo Extra" over the first panel, for projects and variants.
    cmdPareggio_->setVisible(!sal);
    if (!sal) {
        const int n = sal ? 4 : 3;
        // One panel's share of the strip plus 2 pixels, to hide the first panel and its border: a
        // strip 176 wide gives 176 / 3 + 2 = 60. It is placed after the strip because it takes its
        // position from it.
        cmdPareggio_->setGeometry(striscia_->x(), striscia_->y() - 1, striscia_->width() / n + 2, uy + 2);
        cmdPareggio_->raise();
    }
}

void FrmDati::ScriveImportiFoglio(const std::array<double, 4>& importi)
{
    // Needs both the widgets and the engine, whose context supplies the currency and the decimals;
    // without either, the amounts are dropped.
    if (!striscia_ || !motore_)
        return;
    for (int i = 0; i < 4; ++i)
        pannelliStriscia_[i]->setText(
            testiStriscia_[i].Testo(importi[i], motore_->ctx.valuta, motore_->ctx.decimaliImporti));
    // When an extra amount is stored, its text takes the place of the button's caption, so the
    // user sees it without opening the input.
    const QString extra = ImportiExtra(slot_);
    cmdPareggio_->setText(extra.isEmpty() ? QStringLiteral("Importo Extra") : extra);
}

void FrmDati::ScriveResto()
{
    frmMDI* m = FinestraPrincipale();
    QLineEdit* txtSal = m ? m->TxtSal() : nullptr;
    // txtSal belongs to the main window and shows the current bill only; a form in another slot
    // must leave it alone.
    if (!txtSal || !motore_ || SlotCorrente != slot_)
        return;
    if (motore_->ctx.numeroSal <= 0 || slot_ != 1 || ComputoInSolaLettura() || dati_.ArticoloAttivo <= 0) {
        // A read-only statement or no article: the label names the statement.
        const bool sal = motore_->ctx.numeroSal > 0;
        // These colours and the empty hint also clear what an earlier article left in the box.
        // Projects and variants get no text at all.
        ColoriRestoSal(txtSal, ColoreQB(1), ColoreQB(14));
        ScriveCasellaRestoSal(txtSal, sal ? QStringLiteral("S.A.L.") : QString(), QString());
        return;
    }
    QString chiave;
    // The remainder is worked out anew from the bill's rows for the active article; chiave is only
    // handed to the call and not read afterwards.
    const RestoSal r = CalcolaResto(motore_->voci, dati_.ArticoloAttivo, chiave, FormatoQuantita);
    // One flag, eccesso, picks the ground, the text colour and the hint together, so the three
    // agree on whether the quantity still has to be accounted for or goes beyond the reference
    // bill.
    ColoriRestoSal(txtSal, r.eccesso ? ColoreQB(12) : ColoreQB(15), r.eccesso ? ColoreQB(14) : ColoreQB(0));
    ScriveCasellaRestoSal(txtSal, r.testo,
                          r.eccesso ? QStringLiteral("Quantità eccedente quella del computo di riferimento")
                                    : QStringLiteral("Quantità ancora da contabilizzare rispetto al computo di "
                                                     "riferimento"));
}

void FrmDati::StatusBar1_Click()
{
    const bool sal = motore_ && motore_->ctx.numeroSal > 0;
    QStringList righe;
    if (sal) {
        // The statements issued before this one, as the contract's list shows them.
        const ElencoSal elenco = CaricaListaSal(CartellaDelPercorso(PercorsoComputo()), motore_->ctx.valuta);
        // Stops before the current statement: with numeroSal = 3 the lines at 0 and 1 are taken. A
        // shorter list ends the loop early, and empty lines are left out.
        for (int i = 0; i < elenco.righe.size() && i < motore_->ctx.numeroSal - 1; ++i)
            if (!elenco.righe.at(i).isEmpty())
                righe << elenco.righe.at(i);
    }
    ImpostaHelp(SpiegazioneStrisciaImporti(sal, righe), frmSoloHelp::OkStampa, 0.7, righe.isEmpty() ? 0.4 : 0.6,
                QString(), true, 0, this);
    FuocoAlFoglio();
}

void FrmDati::cmdPareggio_Click()
{
    // Runs before the checks, hence also when the command is then refused.
    Salvarigo(-1);
    if (slot_ != 1) {
        Avvisa(this, PareggioSoloLettura);
        return;
    }
    const bool soloLettura = ComputoInSolaLettura();
    // A copy of the stored text. It decides whether the explanation is shown, supplies the article
    // proposed below, and is the old value that the result is compared with at the end.
    QString testo = ImportiExtra(slot_);
    // The long explanation appears only while there is no extra amount; with one already stored, a
    // bill that can be changed goes straight to the input box.
    if (testo.isEmpty()) {
        if (soloLettura) {
            ImpostaHelp(SpiegazionePareggio(true), frmSoloHelp::SoloOk, 0, 0, QString(), false, 0, this);
            return;
        }
        if (ImpostaHelp(SpiegazionePareggio(false), frmSoloHelp::SiNo, 0, 0, QString(), false, 0, this)
            == frmSoloHelp::Annullato)
            return;
    } else if (soloLettura) {
        Avvisa(this, PareggioSoloLettura);
        return;
    }
    // Filled by the input box. If the box is not confirmed the method leaves here, with the stored
    // amount as it was.
    double importo = 0;
    // The whole amount, tied or not: confirming the box unchanged keeps it.
    if (!AvviaInput(1, ImportoExtra(-1, -1), 0, 0,
                    QStringLiteral("Inserire l'Importo necessario per pareggiare i conti con l'Importo PreFissato"
                                   "\r\n\r\nSono consentiti anche importi negativi."),
                    QStringLiteral("Importo per pareggio conti"), {}, QStringLiteral("-000"), importo))
        return;
    // Stays empty when the amount is 0, so entering zero removes the stored extra amount and the
    // question about the article is skipped.
    QString nuovo;
    if (importo != 0) {
        // Reads the tied article back from the stored text, as the digits between "°" and the next
        // "/". In "N°12/500" the two marks are at 1 and 4, so two characters are taken and the
        // result is 12. A missing mark or text that is not a number gives 0, meaning no article.
        const int grado = testo.indexOf(QStringLiteral("°"));
        const int barra = testo.indexOf(QLatin1Char('/'), grado + 1);
        const int legato = grado >= 0 && barra > grado ? testo.mid(grado + 1, barra - grado - 1).toInt() : 0;
        // The input box returns a double even for a whole number; it is cast to int when the text
        // is composed.
        double articolo = 0;
        if (!AvviaInput(0, legato, 0, 0,
                        QStringLiteral("Inserire il Numero Progressivo dell'Articolo al quale applicare l'Importo di "
                                       "Pareggio.\r\nAsseganre valore nullo se si vuole aggiornare con l'importo extra "
                                       "solo il Totale Generale."),
                        QStringLiteral("Articolo di Riferimento"), {}, QStringLiteral("0000"), articolo))
            return;
        QString messaggio;
        // Stored in display form, as ImportoExtra reads it back for the totals.
        const ContestoCalcolo& c = motore_->ctx;
        nuovo = motore_->ComponeImportoExtra(Formatta(importo, c.valuta, c.valuta, c.decimaliImporti),
                                             static_cast<int>(articolo), &messaggio);
        // A message does not stop the operation: the text returned by ComponeImportoExtra is still
        // compared and stored below.
        if (!messaggio.isEmpty())
            Avvisa(this, messaggio);
    }
    // The bill is marked as modified, for both ordinary and automatic saving, only if the text
    // really changed; confirming the same values leaves it unmarked.
    if (nuovo != testo) {
        ImportiExtra(slot_) = nuovo;
        StatiComputo(slot_).Modificato = -1;
        StatiComputo(slot_).DaSalvareAuto = -1;
    }
    ScriveRigoSotto();
    ScriveFoglio(true);
}

void FrmDati::cmdAiutoCorpi_Click()
{
    // The read-only state is taken from the delete button, which DisponeBarraSuperiore enables
    // only for bills that can be changed. Enabling or disabling that button elsewhere would also
    // change this explanation.
    if (CapitoloCorpiContabili())
        ImpostaHelp(AiutoPercentualiCorpi(!cmdTagliaCorpi_->isEnabled()), frmSoloHelp::SoloOk, 0, 0, QString(), false,
                    0, this);
    else
        Avvisa(this, AiutoPartiSimili);
    FuocoAlFoglio();
}

void FrmDati::cmdRif_Click()
{
    DeselezionaBlocco();
    frmMDI* m = FinestraPrincipale();
    if (!m)
        return;
    m->Timer2_Timer(-1);
    m->mnuRic_Click(1);
    // The reference is read again after the menu command, which may have changed it;
    // DisponeBarraSuperiore would not renew the caption while the kind of chapter stays the same.
    cmdRif_->setText(QStringLiteral("Riferimento a:\n") + QFileInfo(ComputiRiferimento(slot_, 1)).fileName());
    FuocoAlFoglio();
}

void FrmDati::cmdTagliaCorpi_Click()
{
    // Checked here as well, because the button's enabled state dates from the last change of
    // layout.
    if (slot_ != 1 || ComputoInSolaLettura()) {
        Avvisa(this, QStringLiteral("Operazione non consentita per un computo in Solo Lettura."));
        return;
    }
    DeselezionaBlocco();
    const QString cartella = CartellaDelPercorso(PercorsoComputo());
    // Looks for the file of the next statement in the bill's folder: from statement 2 it is the
    // one named by NomeSal(3). If it exists, the archive must stay.
    if (QFileInfo::exists(cartella + QLatin1Char('/') + NomeSal(motore_->ctx.numeroSal + 1))) {
        Avvisa(this, QStringLiteral("Operazione non consentita perchè il lavoro contiene SAL di ordine superiore."));
        return;
    }
    if (!ChiedeConferma(this, TagliaCorpiDomanda))
        return;
    const QString archivio = PercorsoArchivioCorpi(PercorsoRiferimentoCorpi());
    // A missing archive is not an error, and the chapter is emptied all the same. If the file is
    // there but cannot be removed, the method stops before touching the rows, so archive and
    // chapter stay together.
    if (QFileInfo::exists(archivio) && !QFile::remove(archivio)) {
        SegnalaErrore(this,
                      QStringLiteral("Impossibile eliminare l'archivio dei Corpi d'Opera:\r\n« ") + archivio
                          + QStringLiteral(" »\r\nIl capitolo non è stato svuotato."));
        return;
    }
    // Emptying the chapter comes last, after the confirmation and the removal of the file; the
    // selection has to be made before the block command that works on it.
    SelezionaTutto();
    BloccoRighi(QStringLiteral("canc"));
    FuocoAlFoglio();
}

QString FrmDati::PercorsoRiferimentoCorpi() const
{
    const QString riferimento = ComputiRiferimento(slot_, 1);
    // An absolute reference is used as it is; a relative one, such as a bare file name, is taken
    // from the folder of this bill and not from the program's working folder.
    if (QFileInfo(riferimento).isAbsolute())
        return riferimento;
    return UnisciPercorso(CartellaDelPercorso(PercorsoComputo()), riferimento);
}

bool FrmDati::PreparaArchivioCorpi()
{
    // Has to be checked before the path is built: an empty reference is not absolute, so it would
    // be joined to the bill's folder and look like a path.
    if (ComputiRiferimento(slot_, 1).trimmed().isEmpty()) {
        Avvisa(this, MessaggiCorpi::RiferimentoMancante);
        return false;
    }
    const QString riferimento = PercorsoRiferimentoCorpi();
    const QString archivio = PercorsoArchivioCorpi(riferimento);
    // The archive is built only when its file is missing. An existing one is used without
    // comparing it with the reference bill, so later changes there do not reach it through this
    // method.
    if (!QFileInfo(archivio).isFile()) {
        Messaggi messaggi;
        CursoreAttesa attesa;
        const QString testo =
            CreaArchivioCorpi(riferimento, motore_->ctx.valuta, motore_->ctx.decimaliImporti, messaggi);
        // Ends the wait cursor before one of the message boxes below can open.
        attesa.Fine();
        // An empty text has two meanings: with no messages the reference bill has no lump-sum
        // works, otherwise the messages tell what went wrong.
        if (testo.isEmpty()) {
            if (messaggi.isEmpty())
                Avvisa(this, MessaggiCorpi::NessunCorpo);
            else
                MostraMessaggi(this, messaggi);
            return false;
        }
        // An archive that cannot be written leaves the bill and the folder as they were.
        if (!SalvaArchivioCorpi(riferimento, testo, messaggi)) {
            MostraMessaggi(this, messaggi);
            return false;
        }
    }
    // These shared settings are changed only once the archive is there, so the returns with false
    // above leave the previous price list in use.
    TariffaCorrente = QStringLiteral("CorpiDopera");
    PercorsoTariffa = PercorsoArchivioCorpi(riferimento);
    return true;
}

void FrmDati::cmdScrol_Click()
{
    frmMDI* m = FinestraPrincipale();
    if (!m)
        return;
    // ControllaSoloLettura answers through its argument: it starts as a non-empty text, and
    // finding it empty afterwards means that the action is refused.
    QString consenso = QStringLiteral("x");
    ControllaSoloLettura(consenso);
    if (consenso.isEmpty()) {
        FuocoAlFoglio();
        return;
    }
    // The present place is worked out from the text's parent widget, not from a flag kept here, so
    // it stays right even if the text was moved from elsewhere.
    const bool inBasso = m->TestoArticolo() && m->TestoArticolo()->parentWidget() != m->PannelloLaterale();
    const bool ora = m->SpostaTestoArticolo(inBasso ? 1 : 2);
    // The icon follows the value returned by the move, not the place that was asked for.
    cmdScrol_->setIcon(IconaStile(this, ora ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    FuocoAlFoglio();
}
