// Internal prices of other works, the read-only archive viewer, and the lists of reduced
// texts and incidences of an official tariff.

#include "prices/finestre/frmPrezzi.h"

#include "core/Cartelle.h"
#include "core/finestre/ListaBreve.h"
#include "core/finestre/Interfaccia.h"
#include "core/PostiComputo.h"
#include "core/UtilitaTesto.h"
#include "core/finestre/ListeCartelle.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/finestre/frmSoloHelp.h"
#include "mainwindow/finestre/GrigliaCartelle.h"
#include "prices/archivi/ArchiviLavoro.h"
#include "prices/finestre/CartelleInterni.h"
#include "prices/finestre/TelaioTariffa.h"
#include "prices/finestre/VistaCodici.h"
#include "prices/archivi/FileTariffa.h"
#include "prices/archivi/ListaRidotti.h"
#include "prices/ricerca/ModelliPrezzi.h"
#include "prices/archivi/ArchiviAnalisi.h"
#include "prices/ricerca/PrezziAltriLavori.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmAltreAnalisi.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Brings in prices from outside the archive on show. A folder tree leads to the internal prices of
// other works: while copying, the chosen archive becomes the source in the pane, otherwise a
// button opens it in a viewer. For an official tariff, a list of the reduced texts or incidences
// lets the user pick an article and go to it, reloading the pane if it lies in another file.
// Selections made by the code itself are wrapped in caricamento_, so that the handlers do not take
// them for a choice by the user.
bool StessoFile(const QString& a, const QString& b)
{
    const QString ra = TrovaPercorso(a), rb = TrovaPercorso(b);
    // A path that cannot be resolved matches nothing, so two missing files do not count as the
    // same one; canonical paths make different spellings of one file equal.
    return !ra.isEmpty() && QFileInfo(ra).canonicalFilePath() == QFileInfo(rb).canonicalFilePath();
}

QString SenzaSeparatoreFinale(QString percorso)
{
    // "/lavori/uno//" becomes "/lavori/uno", while a lone "/" is kept because it is the root.
    while (percorso.size() > 1 && percorso.endsWith(QLatin1Char('/')))
        percorso.chop(1);
    return percorso;
}

} // namespace

CartelleInterni* frmPrezzi::Cartelle() const
{
    // Built the first time an archive that is not a tariff is shown (or when asked): a
    // window opened on a tariff never makes it. Its place is under the group list.
    if (!cartelleInterni_) {
        // The method is const for its callers, but the first call has to store the pointer and
        // connect slots that change the window.
        auto* finestra = const_cast<frmPrezzi*>(this);
        auto* colonna = qobject_cast<QVBoxLayout*>(sinistra_->layout());
        finestra->cartelleInterni_ = new CartelleInterni(false, sinistra_);
        // Starts hidden, since a caller may only want its state; AlternaGruppiCartelle is what
        // shows it.
        cartelleInterni_->hide();
        colonna->insertWidget(colonna->indexOf(listaGruppi_) + 1, cartelleInterni_, 1);
        connect(cartelleInterni_, &CartelleInterni::CartellaCambiata, finestra, &frmPrezzi::CartellaInterniScelta);
        connect(cartelleInterni_, &CartelleInterni::InterniPremuto, finestra, &frmPrezzi::cmdInt_Click);
    }
    return cartelleInterni_;
}

// Shows the folder tree or hides it according to the current archive, and must run again when
// TariffaCorrente changes.
void frmPrezzi::AlternaGruppiCartelle()
{
    const bool tariffa = ETariffa();
    const bool corpi = TariffaCorrente == Archivi::CorpiDopera;
    if (tariffa || corpi) {
        // Tests the field and not Cartelle(), which would build the tree just to hide it.
        if (cartelleInterni_)
            cartelleInterni_->hide();
        return;
    }
    Cartelle()->show();
    // In "elenco" mode the tree can be seen but not used.
    cartelleInterni_->setEnabled(modo_ != QLatin1String("elenco"));
    if (cartelleInterni_->Cartella().isEmpty()) {
        // The program's folder, the first time the tree is shown: a tariff never lists it.
        const bool prima = caricamento_;
        // Setting the folder would otherwise reach CartellaInterniScelta as if the user had chosen
        // it. The earlier value is put back, not false, because a load may already be under way.
        caricamento_ = true;
        cartelleInterni_->ImpostaCartella(CartellaProgramma());
        caricamento_ = prima;
    }
    larghezzaGruppi_ = cartelleInterni_->Popola();
    ArchivioIn2();
    // Widening is offered when the tree needs more than a fifth of the window: above 200 pixels in
    // a window of 1000.
    const bool serve = larghezzaGruppi_ > int(0.2 * width());
    cmdAllarga_->setVisible(true);
    OffreAllarga(cmdAllarga_, serve);
}

void frmPrezzi::ArchivioIn2()
{
    Cartelle()->ArchivioIn2();
}

// Reacts to a folder chosen in the tree, trying the cases in order: the work's own folder, the
// archive already on show, then another work's folder. Only while copying does this last case
// change the pane; otherwise the archive waits for its button.
void frmPrezzi::CartellaInterniScelta(const QString& percorso)
{
    if (caricamento_)
        return;
    larghezzaGruppi_ = cartelleInterni_->Larghezza();
    const bool serve = larghezzaGruppi_ > int(0.2 * width());
    cmdAllarga_->setEnabled(serve);
    // The caption changes only while the left column is still at its narrow width; once widened,
    // the button keeps the text it has.
    if (sinistra_->minimumWidth() <= int(0.2 * width()))
        cmdAllarga_->setText(serve ? QStringLiteral("ALLARGA --->>") : QStringLiteral("<<<<<   >>>>>"));
    // The work's own folder: its internal prices are the archive to show.
    if (contesto_.slot >= 1 && !InCopiatura()) {
        // Trailing slashes are removed first, and canonical paths are compared below, so the same
        // folder written in two ways is still recognised.
        const QString propria = SenzaSeparatoreFinale(NormalizzaPercorso(EstraeCartella(PercorsoComputo())));
        const int riga = RigaArchivio(Archivi::PrezziInterni);
        if (!propria.isEmpty() && QFileInfo(propria).canonicalFilePath() == QFileInfo(percorso).canonicalFilePath()
            && riga > 0 && TariffaCorrente != Archivi::PrezziInterni) {
            SelezionaArchivio(riga);
            return;
        }
    }
    const QString interni = UnisciPercorso(percorso, NomiArchiviLavoro::Interni);
    if (StessoFile(interni, PercorsoTariffa))
        return;
    if (CartellaDiLavoro(percorso)) {
        // An older "0_InE" takes the current name, or is kept aside: never deleted.
        QString errore;
        // Has to come before ArchivioIn2, so that the buttons are set on the files as they are
        // after the renaming. A failure is reported and the refresh goes on.
        if (!AggiornaArchivioInterni(percorso, &errore))
            SegnalaErrore(this, errore);
        ArchivioIn2();
    }
    if (!InCopiatura())
        return;
    // While copying, choosing a folder with internal prices counts as pressing its first button.
    // Without them the pane is emptied, so the articles of the previous folder are not left on
    // show under the new one.
    if (cartelleInterni_->Stato().interni) {
        cmdInt_Click(1);
        return;
    }
    CaricaTesto(QString());
    didascalia_->setText(TestiInterni::SenzaInterni);
}

// Index 2 stands for the second internal archive of the folder, 1 for the first. It is reached
// from the tree's buttons and from CartellaInterniScelta.
void frmPrezzi::cmdInt_Click(int indice)
{
    const PulsantiInterni& stato = Cartelle()->Stato();
    // Checked here too because the call does not always come from a button that is enabled.
    if ((indice == 1 && !stato.interni) || (indice == 2 && !stato.interni2))
        return;
    const QString cartella = cartelleInterni_->Cartella();
    const QString percorso = RisolviPercorso(
        UnisciPercorso(cartella, indice == 2 ? NomiArchiviLavoro::Interni2 : NomiArchiviLavoro::Interni));
    if (StessoFile(percorso, PercorsoTariffa))
        return;
    // While copying the archive is not just looked at: it becomes the source of the articles.
    if (InCopiatura()) {
        SorgenteInterni(percorso);
        return;
    }
    QByteArray contenuto;
    QString errore;
    // Read as raw bytes and decoded below as code page 1252, the encoding of these archives.
    if (!LeggeFileByte(percorso, contenuto, &errore)) {
        SegnalaErrore(this, errore);
        return;
    }
    // INTERNI is enabled only for an archive with real articles (ArchivioIn2).
    if (indice == 1) {
        MostraTestoArchivio(DaCp1252(contenuto), TestiInterni::IntestazioneInterni(cartella),
                            TestiInterni::TitoloInterni);
    } else {
        MostraTestoArchivio(DaCp1252(contenuto), TestiInterni::IntestazioneInterni2(cartella), cartella);
    }
}

// Shows a text without touching the pane, the current tariff or the selection. An empty titolo
// leaves the viewer its own window title.
void frmPrezzi::MostraTestoArchivio(const QString& testo, const QString& intestazione, const QString& titolo)
{
    frmSoloHelp visore(this);
    visore.setObjectName(QStringLiteral("frmVisoreArchivio"));
    if (!titolo.isEmpty())
        visore.setWindowTitle(titolo);
    // The long title strip wraps, so the viewer fits a small screen.
    if (auto* strip = visore.findChild<QLabel*>(QStringLiteral("Label1")))
        strip->setWordWrap(true);
    visore.AttivaRTF(RtfVisore(ACp1252(testo)), 1, 0.6, TitoloVisore(intestazione));
}

// One routine for two lists, chosen by incidenze. The tests at the top answer for the archives
// that have no such file and tell the user where those data are shown instead.
void frmPrezzi::ListaRidotti(bool incidenze)
{
    const QString& t = TariffaCorrente;
    const bool propri = t == Archivi::CorpiDopera || t == Archivi::Analisi;
    if (!incidenze && propri) {
        Avvisa(this,
               QStringLiteral("Per questi articoli non è previsata la possibilità di inserire il testo in "
                              "formato ridotto."));
        return;
    }
    if (!incidenze && t == Archivi::PrezziInterni) {
        Avvisa(this,
               QStringLiteral("Per questi articoli il testo in formato ridotto, se digitato, viene visualizzato "
                              "in questa stessa schermata."));
        return;
    }
    if (incidenze && (propri || t == Archivi::PrezziInterni)) {
        Avvisa(this,
               QStringLiteral("Per questi articoli Testo in formato Ridotto e Incidenze (sicurezza e "
                              "manodopera), se digitati, vengono visualizzati in questa stessa schermata."));
        return;
    }
    const QString cartella = CartellaTariffa(t);
    // A tariff without a folder and a folder without the file end in the same message: to the user
    // both mean that nothing has been typed yet.
    const QString file = cartella.isEmpty()
        ? QString()
        : TrovaPercorso(UnisciPercorso(cartella, incidenze ? NomiFileTariffa::Incidenze : NomiFileTariffa::Ridotti));
    if (file.isEmpty()) {
        Avvisa(this,
               incidenze ? QStringLiteral("Non esistono in archivio, per questa Tariffa, articoli per i quali "
                                          "l'utente ha digitato incidenze percentuali per Sicurezza e Manodopera.")
                         : QStringLiteral("Non esistono in archivio, per questa Tariffa, articoli per i quali "
                                          "l'utente ha digitato il testo in formato ridotto."));
        return;
    }
    QString testo, errore;
    if (!LeggeFileTesto(file, testo, &errore)) {
        SegnalaErrore(this, errore);
        return;
    }
    // Kept for comparison after the dialog, because the choice made in it can move PercorsoTariffa
    // to another file.
    const QString percorsoPrima = PercorsoTariffa;
    // Declared before the mode is changed, so the former one returns on every way out, including a
    // cancelled list.
    const ConservaModoScambio modo;
    ModoScambio = Modo::Ridotti;
    frmAltreAnalisi lista(frmAltreAnalisi::Modo::Ridotti, this);
    lista.ImpostaLista(LeggeListaRidotti(testo, incidenze), incidenze);
    lista.SceltaArticolo = [this](const QString& codice) {
        // Pending changes are dealt with before the path moves; on answer 2 the choice is dropped
        // and nothing has changed yet.
        if (SalvaModifiche(0) == 2)
            return false;
        ArticoloCorrente = codice;
        // Switched on only for the path search, then given back its earlier value.
        const bool memorizza = MemorizzaCapitolo;
        MemorizzaCapitolo = true;
        Messaggi messaggi;
        PercorsoPrezzario(messaggi);
        MemorizzaCapitolo = memorizza;
        MostraMessaggi(this, messaggi);
        return true;
    };
    // Over the text pane (and the code list when a bill is open), from the top of the screen.
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    const QPoint sinistraPannello = pannello_->mapToGlobal(QPoint(0, 0));
    const int larghezza = pannello_->width() + (contesto_.slot >= 1 ? listaCodici_->width() : 0);
    // The left edge is kept inside the screen and the width never drops below 400: a pane of 300
    // pixels with no bill open still gives a list 400 wide.
    lista.setGeometry(QRect(QPoint(std::max(area.left(), sinistraPannello.x()), area.top()),
                            QSize(std::max(larghezza, 400), area.height())));
    EseguiDialogo(lista);
    if (lista.result() != QDialog::Accepted)
        return;
    // Reloading is needed only when the article lies in another file; a path differing just in
    // upper and lower case is the same one.
    if (PercorsoTariffa.compare(percorsoPrima, Qt::CaseInsensitive) != 0) {
        // Loading the archive and moving the group list can change ArticoloCorrente, so the chosen
        // code is set aside and put back before the search below.
        const QString articolo = ArticoloCorrente;
        CaricaArchivioCorrente();
        const int riga = RigaGruppo(QFileInfo(PercorsoTariffa).fileName());
        if (riga > 0) {
            const bool prima = caricamento_;
            // Keeps the group list's selection from being handled as a user's choice, as the right
            // archive has just been loaded.
            caricamento_ = true;
            listaGruppi_->SetRow(riga);
            caricamento_ = prima;
        }
        ArticoloCorrente = articolo;
    }
    // A code listed in the file but absent from the archive gives a negative row, and the pane
    // stays where it is.
    const int riga = testo_.RigaDelCodice(ArticoloCorrente);
    if (riga >= 0)
        MostraArticolo(riga, true);
}
