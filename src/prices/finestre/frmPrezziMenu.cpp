// The price-list window's pop-up menu "ALTRI COMANDI" (right button in the article text) and
// its F1 help. Entries whose commands this window does not offer yet stay disabled.

#include "core/AvvioCalcolatrice.h"
#include "core/Percorsi.h"
#include "core/finestre/ComandoCalcolatrice.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "core/finestre/ListaBreve.h"
#include "core/finestre/frmGuida.h"
#include "core/Numeri.h"
#include "documents/ElencoPrezzi.h"
#include "documents/finestre/frmElenco.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmIndice.h"
#include "prices/finestre/frmPrezzi.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

// Builds the window's command menu on first request, then adjusts it to the archive on show at
// every later request. Entries are wired and found again by object name, so the table, the
// connections and the visibility rules must agree on those names. The commands either go to the
// window's own methods or are carried out below: printing one or more groups, selecting and
// copying an article, changing the background colour, showing help. Work on an article's text
// starts from offsets in the stored text, which are turned into view offsets and then into pane
// positions once the pane has been filled that far.
struct VoceMenu {
    // The object name, and the key MenuComandi looks the entry up by. Its results are used without
    // a null check, so a renamed entry must be renamed there too.
    const char* nome;
    // The caption, decoded as UTF-8 because some captions hold accented letters.
    const char* testo;
};

// In the order the menu shows them.
constexpr VoceMenu VociMenu[] = {
    {"mnuChiude", "Chiude Menù"},
    {"mnuDispone", "Dispone Righi"},
    {"mnuEdita", "Edita l'articolo selezionato"},
    {"mnuAggiunge", "Aggiunge un Nuovo Articolo"},
    {"mnuElimina", "Elimina l'Articolo selezionato"},
    {"mnuEliminaArchivio", "Elimna  L'intero Archivio dei Prezzi Interni"},
    {"mnuCopia", "Copia negli Appunti il Testo dell'Articolo Selezionato"},
    {"mnuCerca", "Cerca Testo"},
    {"mnuCalcolatrice", "Calcolatrice"},
    {"mnuColore", "Colore di Fondo"},
    {"mnuRidotti", "Articoli con Testi in formato Ridotto"},
    {"mnuIncidenze", "Articoli con Incidenze Non Nulle"},
    {"mnuStampa", "Stampa"},
};

} // namespace

// The menu is created once and belongs to the window, but everything after the creation block runs
// at each call. Call this again before each showing: a kept pointer would show the state of an
// earlier archive or selection.
QMenu* frmPrezzi::MenuComandi()
{
    // Connections are made only here. Repeating them on the same menu would run a command once for
    // each repetition.
    if (!menuComandi_) {
        menuComandi_ = new QMenu(QStringLiteral("ALTRI COMANDI"), this);
        menuComandi_->setObjectName(QStringLiteral("mnuAltriComandi"));
        for (const VoceMenu& v : VociMenu) {
            QAction* a = menuComandi_->addAction(QString::fromUtf8(v.testo));
            a->setObjectName(QString::fromLatin1(v.nome));
        }
        const auto voce = [this](const char* nome) {
            return menuComandi_->findChild<QAction*>(QString::fromLatin1(nome));
        };
        connect(voce("mnuChiude"), &QAction::triggered, menuComandi_, &QMenu::close);
        // Goes through the button itself, so the entry does nothing while the button is disabled.
        // The button must exist before the first call, or there is nothing to connect to.
        connect(voce("mnuDispone"), &QAction::triggered, findChild<QPushButton*>(QStringLiteral("cmdDispone")),
                &QPushButton::click);
        connect(voce("mnuCerca"), &QAction::triggered, this, &frmPrezzi::ApreRicerca);
        connect(voce("mnuCopia"), &QAction::triggered, this, [this] { mnuAltri_Click(5); });
        connect(voce("mnuEdita"), &QAction::triggered, this, &frmPrezzi::cmdEdita_Click);
        connect(voce("mnuAggiunge"), &QAction::triggered, this, [this] { mnuAltri_Click(2); });
        connect(voce("mnuElimina"), &QAction::triggered, this, [this] { mnuAltri_Click(3); });
        connect(voce("mnuEliminaArchivio"), &QAction::triggered, this, [this] { mnuAltri_Click(4); });
        connect(voce("mnuRidotti"), &QAction::triggered, this, [this] { ListaRidotti(false); });
        connect(voce("mnuIncidenze"), &QAction::triggered, this, [this] { ListaRidotti(true); });
        connect(voce("mnuCalcolatrice"), &QAction::triggered, this, [] { ChiamaCalcolatrice(); });
        connect(voce("mnuColore"), &QAction::triggered, this, &frmPrezzi::CambiaColoreFondo);
        connect(voce("mnuStampa"), &QAction::triggered, this, [this] { StampaArchivio(false); });
        // A tariff of several groups prints the current one or all of them.
        auto* stampa = new QMenu(QStringLiteral("Stampa"), menuComandi_);
        // This submenu carries the same caption as the plain mnuStampa entry; the visibility rules
        // below show at most one of the two.
        stampa->setObjectName(QStringLiteral("mnuStampaGruppi"));
        QAction* corrente = stampa->addAction(QStringLiteral("Raggruppamento Corrente"));
        corrente->setObjectName(QStringLiteral("mnuStampaGruppi(0)"));
        QAction* tutti = stampa->addAction(QStringLiteral("Tutti i Raggruppamenti in lista"));
        tutti->setObjectName(QStringLiteral("mnuStampaGruppi(1)"));
        connect(corrente, &QAction::triggered, this, [this] { StampaArchivio(false); });
        connect(tutti, &QAction::triggered, this, [this] { StampaArchivio(true); });
        menuComandi_->addMenu(stampa);
    }
    // What the shown archive offers: the NP list has no texts of its own to copy or list.
    const bool np = TariffaCorrente == Archivi::NpDaTariffe;
    // The two list entries are set again just below with a stricter condition, so this loop has to
    // come first.
    for (const char* nome : {"mnuElimina", "mnuEliminaArchivio", "mnuEdita", "mnuRidotti", "mnuIncidenze"})
        menuComandi_->findChild<QAction*>(QString::fromLatin1(nome))->setVisible(!np);
    const bool corpi = TariffaCorrente == Archivi::CorpiDopera;
    for (const char* nome : {"mnuRidotti", "mnuIncidenze"})
        menuComandi_->findChild<QAction*>(QString::fromLatin1(nome))->setVisible(!np && !corpi);
    // Row 0 is not a group (StampaArchivio starts at 1), so two rows mean a single group and the
    // plain entry, while three rows bring up the submenu.
    const bool piuGruppi = ETariffa() && listaGruppi_->Rows() > 2;
    menuComandi_->findChild<QAction*>(QStringLiteral("mnuStampa"))->setVisible(!corpi && !piuGruppi);
    // A submenu is hidden through its action; calling setVisible on the QMenu itself would open or
    // close it as a pop-up.
    menuComandi_->findChild<QMenu*>(QStringLiteral("mnuStampaGruppi"))->menuAction()->setVisible(!corpi && piuGruppi);
    menuComandi_->findChild<QAction*>(QStringLiteral("mnuCopia"))->setEnabled(!RigCod.isEmpty());
    // One entry serves two purposes: only the caption changes, and the click still reaches
    // mnuAltri_Click(2) in both cases.
    menuComandi_->findChild<QAction*>(QStringLiteral("mnuAggiunge"))
        ->setText(np ? QStringLiteral("APRE TARIFFA contenente l'ARTICOLO selezionato")
                     : QStringLiteral("Aggiunge un Nuovo Articolo"));
    // Runs before the two settings below, so that those have the last word on mnuEdita and
    // mnuAggiunge.
    AbilitaVociArchivio();
    menuComandi_->findChild<QAction*>(QStringLiteral("mnuEdita"))->setEnabled(cmdEdita_->isEnabled());
    // In the NP list a selected article is enough; elsewhere the entry follows the first add
    // button. isHidden tells whether that button itself was hidden, whereas isVisible would also
    // be false while a parent is not shown.
    menuComandi_->findChild<QAction*>(QStringLiteral("mnuAggiunge"))
        ->setEnabled(np ? !RigCod.isEmpty() : cmdAggiunge_[0]->isEnabled() && !cmdAggiunge_[0]->isHidden());
    return menuComandi_;
}

// Prints the text on show, or with tutti each group of the tariff. Outside a tariff tutti has no
// effect.
void frmPrezzi::StampaArchivio(bool tutti)
{
    const bool tariffa = ETariffa();
    const QString gruppo = QFileInfo(PercorsoTariffa).fileName();
    QList<GruppoPrezzi> gruppi;
    const int caricato = rigaGruppoCaricato_;
    if (tutti && tariffa) {
        for (int r = 1; r < listaGruppi_->Rows(); ++r) {
            // A name is kept if it is "0_Note" or ends with a digit: "Gruppo 12" passes, "Opere
            // varie" is skipped. The empty test must come first, as back() needs at least one
            // character.
            const QString nome = TrimSpazi(listaGruppi_->TextMatrix(r, 0));
            // Heading rows name no group file of their own.
            if (nome.isEmpty() || (nome != QLatin1String("0_Note") && !nome.back().isDigit()))
                continue;
            // The text is fetched only when the function is called: it selects row r, then reads
            // testo_, which holds one text at a time. The row is captured by value because the
            // loop goes on.
            gruppi << GruppoPrezzi{nome, [this, r] {
                                       SelezionaGruppo(r);
                                       return testo_.Testo();
                                   }};
        }
    } else {
        gruppi << GruppoPrezzi{gruppo, [this] { return testo_.Testo(); }};
    }
    // Reached with an empty list when tutti finds no row naming a group.
    if (gruppi.isEmpty())
        return;
    const QString nome = NomeDocumentoPrezzario(TariffaCorrente, gruppo, gruppo, etichettaCapitolo_->text(),
                                                tutti && tariffa, CartellaDelPercorso(PercorsoTariffa));
    StampaPrezzario(this, TariffaCorrente, gruppi, tariffa, nome);
    // Fetching the texts moves the window's selection, so the group loaded before is selected
    // again. If no other group was loaded, the reload is spared.
    if (tutti && tariffa && caricato != rigaGruppoCaricato_)
        SelezionaGruppo(caricato);
}

// Indices 2 to 5 are those the menu sends; any index not listed is ignored.
void frmPrezzi::mnuAltri_Click(int indice)
{
    switch (indice) {
    case 2: AggiungeArticoloArchivio(); break;
    case 3: EliminaArticoloSelezionato(); break;
    case 4: EliminaArchivio(); break;
    case 5:
    // 5 selects the text and copies it, -5 only selects it.
    case -5: CopiaTestoArticolo(indice == 5); break;
    default: break;
    }
}

void frmPrezzi::CopiaTestoArticolo(bool appunti)
{
    int inizio = 0, lunghezza = 0;
    const QString semplice = IntestazioneSemplice(RigCod);
    // When the article's part is not found, both the selection and the clipboard stay as they
    // were.
    if (!IntervalloParteArticolo(testo_.Testo(), semplice, 2, inizio, lunghezza))
        return;
    // Must precede NelPannello, which clamps to what the pane holds. With view positions 0 to
    // 16000 held and an article at 50000 to 51000, both ends would fall on 16000 and the selection
    // would be empty. Filling may also move the pane's starting offset.
    AssicuraVista(testo_.InVista(inizio), testo_.InVista(inizio + lunghezza));
    QTextCursor c = pannello_->textCursor();
    // The first call places cursor and anchor together; the second moves the cursor alone, which
    // makes the selection.
    c.setPosition(NelPannello(testo_.InVista(inizio)));
    c.setPosition(NelPannello(testo_.InVista(inizio + lunghezza)), QTextCursor::KeepAnchor);
    pannello_->setTextCursor(c);
    // Taken from the stored text, with its CR LF line ends. The pane holds one character for each
    // pair, a paragraph break or a line separator.
    if (appunti)
        QGuiApplication::clipboard()->setText(testo_.Testo().mid(inizio, lunghezza));
}

// Choices are previewed live: the dialog's callback writes ColorePrezzari and repaints the pane at
// once, so the earlier value is kept to be put back.
void frmPrezzi::CambiaColoreFondo()
{
    const int kept = ColorePrezzari;
    frmIndice colore(this);
    colore.Prepara(QStringLiteral("colore"));
    colore.ColoreIniziale = ColorePrezzari;
    colore.ColoreScelto = [this](int c) {
        ColorePrezzari = c;
        ColoraPannello();
    };
    EseguiDialogo(colore);
    // An empty answer means nothing was confirmed, so the preview is undone.
    if (colore.RispostaSelettore.isEmpty()) {
        ColorePrezzari = kept;
        ColoraPannello();
    }
}

void frmPrezzi::ColoraPannello()
{
    QPalette p = pannello_->palette();
    // Values outside 0 to 15 are drawn as 15, so both -1 and 20 give colour 15; ColorePrezzari
    // itself is not corrected.
    p.setColor(QPalette::Base, ColoreQB(ColorePrezzari >= 0 && ColorePrezzari <= 15 ? ColorePrezzari : 15));
    pannello_->setPalette(p);
}

void frmPrezzi::ApreGuida()
{
    MostraGuida(QStringLiteral("Prezzari"), this);
}

// Any modo other than "elenco" gets the text about the current chapter. corpiDopera matters only
// there, where it leaves out the closing part on double clicks and replacing articles.
QString TestoAiutoLista(const QString& modo, bool corpiDopera)
{
    const QString gialla =
        QStringLiteral("identificati dalla colorazione GIALLA della corrispondente cella in prima colonna");
    if (modo == QLatin1String("elenco"))
        return QStringLiteral(
                   "Procedura Attiva:\r\nGESTIONE ELENCO PREZZI\r\n\r\n"
                   "Questa procedura consente di aggiungere altri articoli all'ELENCO PREZZI automaticamente "
                   "costruito dal Programma.\r\n\r\n"
                   "Per AGGIUNGERE, selezionare nella LISTA dei CODICI, e TRASCINARE verso destra.\r\n\r\n"
                   "Per rimuovere gli articoli inseriti in questo contesto, selezionare nella lista a destra "
                   "e trascinare verso sinistra.\r\n\r\nN.B.: I nuovi Articoli, ")
            + gialla + QStringLiteral(", vengono automaticamente collocati nella Lista in ordine alfabetico.\r\n\r\n");
    QString t =
        QStringLiteral("Procedura Attiva:\r\nINSERIMENTO ARTICOLI NEL CAPITOLO CORRENTE DEL COMPUTO ATTIVO\r\n\r\n"
                       "La LISTA contiene l'elenco degli articoli già inseriti nel capitolo corrente, più quelli "
                       "che vengono inseriti in questo contesto.\r\n\r\n"
                       "Per l'inserimento selezionare nella LISTA dei CODICI e TRASCINARE VERSO DESTRA, nella "
                       "posizione desiderata.\r\n"
                       "Gli articoli che vengono inseriti in questa fase sono ")
        + gialla
        + QStringLiteral(
            ",e SOLO QUESTI possono essere rimossi.\r\n"
            "Per la rimozione, selezionare e trascinare verso sinistra.\r\n\r\n"
            "N.B.: Gli articoli erroneamente inseriti e non rimossi possono essere comunque eliminati "
            "direttamente dal Foglio di Lavoro, previa selezione.\r\n\r\n"
            "Il rigo in ROSSO, se presente, indentifica l'Articolo Corrente del capitolo in elaborazione.");
    if (!corpiDopera)
        t += QStringLiteral(
            "\r\n\r\nIl doppio clic su uno qualsiasi degli articoli di questa lista fa aprire la tariffa cui "
            "appartiene "
            "in corrispondenza della sua posizione.\r\n\r\n"
            "Si ricorda, inoltre, che, in questo contesto, non è possibile sostituire articoli già inseriti. Per tale "
            "operazione è disponibile il comando \"Sostituisce Articolo/i\" del memù \"Strumenti\" direttamente dal "
            "Foglio di Lavoro.\r\nLa sostiutzione è possibile anche:\r\n"
            "- Inserendo normalmente il nuovo articolo immediatamente sopra a quello da sostituire per poi eliminare "
            "quest'ultimo direttamente nel Foglio di Lavoro.\r\noppure\r\n"
            "- Eliminando prima l'articolo da sostituire. Però, in tal caso, occorre tagliare i righi associati, "
            "inserire il nuovo articolo e, quindi, incollarli immediatamente sotto.\r\n"
            "Si sconsiglia tale ultima procedura perchè, oltre ad essere più macchinosa, se vi sono riferimenti "
            "associati occorre ripristinarli.");
    return t;
}

void frmPrezzi::AiutoLista()
{
    // While picBarra is disabled a general notice replaces the procedure's help. The widget must
    // exist, since the lookup is used directly.
    if (!findChild<QWidget*>(QStringLiteral("picBarra"))->isEnabled()) {
        Avvisa(this, QStringLiteral("Nessuna segnalazione particolare oltre a quelle già rese visibili."));
        return;
    }
    Avvisa(this, TestoAiutoLista(modo_, TariffaCorrente == Archivi::CorpiDopera));
}
