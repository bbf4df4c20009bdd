/*
 * Keeps the main window's commands in one table and builds and drives the menus and buttons from
 * it. Small builder functions make the rows, CreaMenu turns the menu rows into menus and actions,
 * and CollegaPulsante dresses a button from the row of its name. Both enter what they make in
 * comandi_ under the row's name, and the methods that show, hide, enable or disable commands look
 * it up there. They reach only what is already entered, so the menus and buttons have to be made
 * first. Commands on the bill's rows are passed on to the worksheet through ComandiFoglio.
 */
#include "mainwindow/finestre/ComandiMDI.h"

#include "core/finestre/Interfaccia.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/finestre/frmSoloHelp.h"
#include "mainwindow/finestre/Collegamenti.h"
#include "mainwindow/finestre/ComandiFoglio.h"
#include "mainwindow/TestiAiuto.h"
#include "mainwindow/finestre/frmMDI.h"
#include "mainwindow/finestre/frmMDIInterno.h"

#include <QStatusBar>
#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace FinestraMDI;

// A menu row. aprendo, when given, runs each time the menu is about to open, as CreaMenu connects
// it to aboutToShow and not to a click. dentro names the menu that holds it, or the menu bar: with
// mnuFile there, mnuImportExport becomes a submenu of File.
Comando MenuComandi(const QString& nome, const QString& dentro, const QString& titolo, void (*aprendo)(frmMDI&))
{
    Comando c;
    c.posto = PostoComando::Menu;
    c.nome = nome;
    c.dentro = dentro;
    c.didascalia = titolo;
    c.esegue = aprendo;
    return c;
}

// The row of one menu item. posto is not set here, so the row depends on Comando's default being
// Voce, the case in which CreaMenu makes an action. A null esegue leaves the item without a
// connection, as in the mnuSelezione rows.
Comando VoceMenu(const QString& nome, const QString& dentro, const QString& didascalia, void (*esegue)(frmMDI&))
{
    Comando c;
    c.nome = nome;
    c.dentro = dentro;
    c.didascalia = didascalia;
    c.esegue = esegue;
    return c;
}

// A separator has no name, so it cannot be looked up and never enters comandi_. Its place in the
// table alone decides where the line falls among the items of its menu.
Comando SeparatoreMenu(const QString& dentro)
{
    Comando c;
    c.posto = PostoComando::Separatore;
    c.dentro = dentro;
    return c;
}

// The row of a numbered icon button. The name is made from the index, as in cmdIcone(9), and
// CollegaPulsante reads the index back out of it. An icon takes the place of the letters, so a row
// passes either an icon and no letters, or std::nullopt and letters such as "lstQ".
Comando IconaComando(int indice, std::optional<Icona> icona, const QString& lettere, const QString& suggerimento,
                     void (*esegue)(frmMDI&))
{
    Comando c;
    c.posto = PostoComando::Icona;
    c.nome = NomeIndice(QStringLiteral("cmdIcone"), indice);
    c.didascalia = lettere;
    c.suggerimento = suggerimento;
    c.icona = icona;
    c.esegue = esegue;
    return c;
}

// The row of a button that is not one of the cmdIcone. posto decides how its click runs:
// CollegaPulsante sends a Principale to cmdPulsanti_Click with its index, and connects a Pulsante
// straight to esegue.
Comando PulsanteComando(PostoComando posto, const QString& nome, const QString& didascalia, const QString& suggerimento,
                        void (*esegue)(frmMDI&))
{
    Comando c;
    c.posto = posto;
    c.nome = nome;
    c.didascalia = didascalia;
    c.suggerimento = suggerimento;
    c.esegue = esegue;
    return c;
}

// Searches the table from the top and stops at the first match, so a second row with the same name
// would never be found. The pointer leads into the static table and stays valid as long as the
// table does; nullptr means that no row has the name.
const Comando* RigaComando(const QString& nome)
{
    // Separators are passed over: their name is never set, and they must not answer a search.
    for (const Comando& c : frmMDI::Comandi())
        if (c.posto != PostoComando::Separatore && c.nome == nome)
            return &c;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The table

const QList<Comando>& frmMDI::Comandi()
{
    using P = PostoComando;
    // These names tie the rows together. A row's dentro has to equal the nome of a menu row above
    // it, or MenuPrincipale, the object name that CreaMenu gives the menu bar. CreaMenu passes
    // over a row whose container it cannot find, without any message.
    const QString barra = QStringLiteral("MenuPrincipale");
    const QString file = QStringLiteral("mnuFile");
    const QString scambio = QStringLiteral("mnuImportExport");
    const QString modifica = QStringLiteral("mnuModifica");
    const QString strumenti = QStringLiteral("mnuStrumenti");
    const QString autonome = QStringLiteral("mnuAutonome");
    const QString selezioni = QStringLiteral("mnuSelect");

    // Built once, at the first call, and shared by all later ones, so pointers to its rows can be
    // kept. Order matters: a menu must stand above its items, and the items appear in the order of
    // their rows. The actions are lambdas without captures because the builders take plain
    // function pointers; the window comes in as the argument. For the same reason the numbered
    // commands, such as cmdAperti(1) to cmdAperti(9), write out their index in each row.
    static const QList<Comando> tabella = {
        // File
        MenuComandi(file, barra, QStringLiteral("&File"), [](frmMDI& f) { f.mnuFile_Aprendo(); }),
        VoceMenu(QStringLiteral("mnuFApre"), file, QStringLiteral("&Apre/Crea Computi - Crea Lavori"),
                 [](frmMDI& f) { f.mnuFApre_Click(); })
            .Disponibile([](const frmMDI&) { return GestioneFileDisponibile(); }),
        VoceMenu(QStringLiteral("mnuFSalva"), file, QStringLiteral("&Salva"), [](frmMDI& f) { f.mnuFSalva_Click(); })
            .Tasto(QKeySequence(Qt::SHIFT | Qt::Key_F12))
            .Gruppi(Gruppo::ConComputo),
        VoceMenu(QStringLiteral("mnuSalvaComeHelp"), file, QStringLiteral("?"),
                 [](frmMDI& f) { f.Aiuto(AiutoSalvaCome()); })
            .Gruppi(Gruppo::ConComputo | Gruppo::Scrivibile),
        VoceMenu(QStringLiteral("mnuSalvaCome"), file, QStringLiteral("Salva Con Nome"),
                 [](frmMDI& f) { f.mnuSalvaCome_Click(); })
            .Gruppi(Gruppo::ConComputo | Gruppo::Scrivibile),
        VoceMenu(QStringLiteral("mnuFChiude"), file, QStringLiteral("&Chiude"), [](frmMDI& f) { f.mnuFChiude_Click(); })
            .Gruppi(Gruppo::ConComputo),
        SeparatoreMenu(file),
        VoceMenu(QStringLiteral("mnuRaffronto"), file, QStringLiteral("QUADRO DI RAFFRONTO"),
                 [](frmMDI& f) { f.mnuRaffronto_Click(); })
            .Disponibile([](const frmMDI& f) { return f.ComputoMostrato() || AperturaDisponibile(); }),
        MenuComandi(scambio, file, QStringLiteral("Importa / ESPORTA")),
        VoceMenu(QStringLiteral("mnuImporta(1)"), scambio, QStringLiteral("IMPORTA da formato PWE/XPWE"),
                 [](frmMDI& f) { f.mnuImporta_Click(1); }),
        VoceMenu(QStringLiteral("mnuImporta(2)"), scambio, QStringLiteral("Importa da Documento RTF di Velmiran"),
                 [](frmMDI& f) { f.mnuImporta_Click(2); }),
        VoceMenu(QStringLiteral("mnuImporta(3)"), scambio, QStringLiteral("ESPORTA in formato PWE"),
                 [](frmMDI& f) { f.mnuImporta_Click(3); })
            .Disponibile([](const frmMDI& f) { return !f.ComputoMostrato() || bool(Servizi().EsportaPWE); }),
        VoceMenu(QStringLiteral("mnuFEsce"), file, QStringLiteral("&Esce"), [](frmMDI& f) { f.mnuFEsce_Click(); }),
        SeparatoreMenu(file),
        VoceMenu(QStringLiteral("mnuLista"), file, QStringLiteral("Lista degli Atti Definitivi"),
                 [](frmMDI& f) { f.mnuLista_Click(); })
            .Disponibile([](const frmMDI& f) { return !f.ComputoMostrato() || bool(Servizi().AttiDefinitivi); }),
        SeparatoreMenu(file),
        VoceMenu(QStringLiteral("mnuRecenti"), file, QStringLiteral("LISTA &RECENTI"),
                 [](frmMDI& f) { f.mnuRecenti_Click(); })
            .Gruppi(Gruppo::Nascosto),
        // The first four recent bills; MostraRecenti gives them their paths.
        VoceMenu(QStringLiteral("mnuRecentFile(1)"), file, QString(), [](frmMDI& f) { f.mnuRecentFile_Click(1); })
            .Gruppi(Gruppo::Nascosto)
            .Disponibile([](const frmMDI&) { return AperturaDisponibile(false); }),
        VoceMenu(QStringLiteral("mnuRecentFile(2)"), file, QString(), [](frmMDI& f) { f.mnuRecentFile_Click(2); })
            .Gruppi(Gruppo::Nascosto)
            .Disponibile([](const frmMDI&) { return AperturaDisponibile(false); }),
        VoceMenu(QStringLiteral("mnuRecentFile(3)"), file, QString(), [](frmMDI& f) { f.mnuRecentFile_Click(3); })
            .Gruppi(Gruppo::Nascosto)
            .Disponibile([](const frmMDI&) { return AperturaDisponibile(false); }),
        VoceMenu(QStringLiteral("mnuRecentFile(4)"), file, QString(), [](frmMDI& f) { f.mnuRecentFile_Click(4); })
            .Gruppi(Gruppo::Nascosto)
            .Disponibile([](const frmMDI&) { return AperturaDisponibile(false); }),

        // Modifica, and its Strumenti (also opened by the "STRUMENTI" button)
        MenuComandi(modifica, barra, QStringLiteral("M&Odifica")).Gruppi(Gruppo::ConComputo),
        MenuComandi(strumenti, modifica, QStringLiteral("Strumenti"), [](frmMDI& f) { f.DeselezionaBloccoFoglio(); })
            .Gruppi(Gruppo::ConComputo | Gruppo::Selezione),
        VoceMenu(QStringLiteral("mnuSAnnulla"), strumenti, QStringLiteral("Chiude menù"),
                 [](frmMDI& f) { f.FocusFoglio(); }),
        VoceMenu(QStringLiteral("mnuCommento"), strumenti, QStringLiteral("Edita Commento (Control + E)"),
                 [](frmMDI& f) { f.cmdIcone_Click(9); })
            .Tasto(QKeySequence(Qt::CTRL | Qt::Key_E)),
        VoceMenu(QStringLiteral("mnuPs"), strumenti, QStringLiteral("Parti Simili"),
                 [](frmMDI& f) {
                     // The command itself is in the worksheet window. This item only says where to
                     // find it, so it needs no worksheet to act on.
                     Avvisa(&f, QStringLiteral(
                                    "Per informazioni sulle parti simili fare Clic sul pulsantino \"PSimili\" posto "
                                    "alla sinistra dell'etichetta \"Lunghezze\" nel Foglio di Lavoro."));
                 }),
        VoceMenu(QStringLiteral("mnuSimboli"), strumenti, QStringLiteral("Inserisce Simbolo"),
                 [](frmMDI& f) {
                     // Foglio() may give no worksheet, so the rows that call the sheet check it
                     // first and otherwise do nothing. The menu item passes -1 as the index, while
                     // the two symbol icons pass their own numbers, 20 and 21.
                     if (ComandiFoglio* foglio = f.Foglio())
                         foglio->InserisceSimboli(-1);
                 }),
        VoceMenu(QStringLiteral("mnuDate"), strumenti, QStringLiteral("Date Lavorazioni (solo SAL)"),
                 [](frmMDI& f) { f.mnuDate_Click(); }),
        VoceMenu(QStringLiteral("mnuNote"), strumenti, QStringLiteral("Pro memoria"),
                 [](frmMDI& f) { f.mnuNote_Click(); }),
        VoceMenu(QStringLiteral("mnuImpostazioni"), strumenti, QStringLiteral("I  M  P  O  S  T  A  Z  I  O  N  I"),
                 [](frmMDI& f) { f.mnuImpostazioni_Click(); }),
        SeparatoreMenu(strumenti),
        VoceMenu(QStringLiteral("mnuAiuto(0)"), strumenti, QStringLiteral("?"),
                 [](frmMDI&) {
                     // A service that is not wired tests false and cannot be called. The click
                     // checks it again, although the availability test below disables the item,
                     // because that test takes effect only when AggiornaCollegamenti runs.
                     if (Servizi().NoteApertura)
                         Servizi().NoteApertura(AiutoRicalcolo());
                 })
            .Disponibile([](const frmMDI&) { return bool(Servizi().NoteApertura); }),
        VoceMenu(QStringLiteral("mnuRic(0)"), strumenti, QStringLiteral("Ricalcolo"),
                 [](frmMDI& f) { f.mnuRic_Click(0); })
            .Gruppi(Gruppo::Modificabile),
        VoceMenu(QStringLiteral("mnuRic(1)"), strumenti, QStringLiteral("Gestione Computi di Riferimento"),
                 [](frmMDI& f) { f.mnuRic_Click(1); })
            .Gruppi(Gruppo::Modificabile)
            .Disponibile([](const frmMDI&) { return bool(Servizi().GestioneRiferimenti); }),
        VoceMenu(QStringLiteral("mnuRic(2)"), strumenti, QStringLiteral("RILEGGE ARTICOLI da TARIFFE"),
                 [](frmMDI& f) { f.mnuRic_Click(2); }),
        VoceMenu(QStringLiteral("mnuSRecupera"), strumenti, QStringLiteral("RECUPERA Righi o Blocchi di righi ELIMINATI"),
                 [](frmMDI& f) { f.mnuSRecupera_Click(); })
            .Gruppi(Gruppo::Modificabile),
        SeparatoreMenu(strumenti),
        VoceMenu(QStringLiteral("mnuSSposta"), strumenti, QStringLiteral("MOVIMENTA Articoli"),
                 [](frmMDI& f) { f.mnuSSposta_Click(); })
            .Gruppi(Gruppo::Modificabile),
        VoceMenu(QStringLiteral("mnuCambiaArticoli"), strumenti, QStringLiteral("SOSTITUISCE Articolo"),
                 [](frmMDI& f) {
                     // The row only passes the request on to the worksheet. Its group,
                     // Modificabile, makes ImpostaGruppo grey the item out where other groups
                     // would hide it.
                     if (ComandiFoglio* foglio = f.Foglio())
                         foglio->CambiaArticoli();
                 })
            .Gruppi(Gruppo::Modificabile),
        VoceMenu(QStringLiteral("mnuCambiaTar"), strumenti, QStringLiteral("SOSTITUISCE Tariffa"),
                 [](frmMDI&) {
                     // This goes to a service and not to the sheet, so the service is what gets
                     // checked. The row has both the Modificabile group and an availability test,
                     // and both act on its enabled state.
                     if (Servizi().SostituisceTariffa)
                         Servizi().SostituisceTariffa();
                 })
            .Gruppi(Gruppo::Modificabile)
            .Disponibile([](const frmMDI&) { return bool(Servizi().SostituisceTariffa); }),
        SeparatoreMenu(strumenti),
        VoceMenu(QStringLiteral("mnuEliminaDati"), strumenti, QStringLiteral("ELIMINA Dati Numerici"),
                 [](frmMDI& f) { f.mnuEliminaDati_Click(); })
            .Gruppi(Gruppo::ConComputo | Gruppo::Scrivibile | Gruppo::Modificabile),
        VoceMenu(QStringLiteral("mnuEliminaVuoti"), strumenti, QStringLiteral("ELIMINA Righi Vuoti"),
                 [](frmMDI& f) {
                     if (ComandiFoglio* foglio = f.Foglio())
                         foglio->EliminaRighiVuoti();
                 })
            .Gruppi(Gruppo::Modificabile),
        SeparatoreMenu(strumenti),
        VoceMenu(QStringLiteral("mnuSCopia"), strumenti, QStringLiteral("Copia Dati dal Rigo Superiore"),
                 [](frmMDI& f) { f.cmdIcone_Click(10); })
            .Tasto(QKeySequence(Qt::CTRL | Qt::Key_S)),
        VoceMenu(QStringLiteral("mnuSQuantita"), strumenti, QStringLiteral("Quantità di cui al Numero . . . . . "),
                 [](frmMDI& f) { f.cmdIcone_Click(11); })
            .Tasto(QKeySequence(Qt::CTRL | Qt::Key_Q)),
        VoceMenu(QStringLiteral("mnuSMedie"), strumenti, QStringLiteral("Sviluppi Lineari e Medie"),
                 [](frmMDI& f) { f.cmdIcone_Click(13); })
            .Tasto(QKeySequence(Qt::CTRL | Qt::Key_M)),
        VoceMenu(QStringLiteral("mnuSPesi"), strumenti, QStringLiteral("Diametri e Pesi Tondini"),
                 [](frmMDI& f) { f.cmdIcone_Click(14); })
            .Tasto(QKeySequence(Qt::CTRL | Qt::Key_T)),
        VoceMenu(QStringLiteral("mnuMhelp"), modifica, QStringLiteral("?"), [](frmMDI& f) { f.Aiuto(AiutoModifica()); })
            .Gruppi(Gruppo::Selezione),
        VoceMenu(QStringLiteral("mnuInserimentoArticolo"), modifica, QStringLiteral("Inserimento diretto Articolo"),
                 [](frmMDI& f) {
                     // The row is in two groups, and they work in sequence: AttivaComandi shows it
                     // with the selection commands, then hides it again if the shown bill is
                     // read-only.
                     if (ComandiFoglio* foglio = f.Foglio())
                         foglio->InserimentoDiretto();
                 })
            .Tasto(QKeySequence(Qt::CTRL | Qt::Key_I))
            .Gruppi(Gruppo::Selezione | Gruppo::Scrivibile),
        VoceMenu(QStringLiteral("mnuSenzaCodice"), modifica, QStringLiteral("PrezzoSenzaCodice"),
                 [](frmMDI& f) {
                     if (ComandiFoglio* foglio = f.Foglio())
                         foglio->SenzaCodice();
                 })
            .Tasto(QKeySequence(Qt::Key_F2))
            .Gruppi(Gruppo::Selezione | Gruppo::Scrivibile),
        VoceMenu(QStringLiteral("mnuNuovoRif"), modifica, QStringLiteral("Sostituisce Riferimento"),
                 [](frmMDI& f) {
                     // MenuModificaContestuale also sets the visibility of this item: it overrides
                     // the group's state while the menu is open as a context menu and puts it back
                     // when the menu closes.
                     if (ComandiFoglio* foglio = f.Foglio())
                         foglio->QuantitaVoceSostituisce();
                 })
            .Gruppi(Gruppo::Selezione),
        VoceMenu(QStringLiteral("mnuConverteBl"), modifica, QStringLiteral("Converte in Blocco Medie"),
                 [](frmMDI& f) {
                     if (ComandiFoglio* foglio = f.Foglio())
                         foglio->ConverteInBlocco();
                 }),
        VoceMenu(QStringLiteral("mnuSPsomme"), modifica, QStringLiteral("SommeParziali"),
                 [](frmMDI& f) {
                     // One check covers both calls, since they go to the same worksheet. The focus
                     // is asked for last, after the partial sum has been handled.
                     if (ComandiFoglio* foglio = f.Foglio()) {
                         foglio->SommaParziale();
                         foglio->FuocoAlFoglio();
                     }
                 })
            .Gruppi(Gruppo::Scrivibile),
        VoceMenu(QStringLiteral("mnuMTondini"), modifica, QStringLiteral("ModificaPesiTondini"),
                 [](frmMDI& f) {
                     if (ComandiFoglio* foglio = f.Foglio())
                         foglio->ModificaTondini();
                 })
            .Gruppi(Gruppo::Scrivibile),
        VoceMenu(QStringLiteral("mnuMCopia"), modifica, QStringLiteral("&Copia"), [](frmMDI& f) { f.mnuMCopia_Click(); })
            .Tasto(QKeySequence(Qt::CTRL | Qt::Key_Insert)),
        VoceMenu(QStringLiteral("mnuMTaglia(0)"), modifica, QStringLiteral("&Taglia"),
                 [](frmMDI& f) { f.mnuMTaglia_Click(0); })
            .Tasto(QKeySequence(Qt::SHIFT | Qt::Key_Delete))
            .Gruppi(Gruppo::Scrivibile),
        VoceMenu(QStringLiteral("mnuMTaglia(1)"), modifica, QStringLiteral("&Elimina (CANC)"),
                 [](frmMDI& f) { f.mnuMTaglia_Click(1); })
            .Gruppi(Gruppo::Scrivibile),
        VoceMenu(QStringLiteral("mnuMIncolla"), modifica, QStringLiteral("&Incolla"),
                 [](frmMDI& f) { f.mnuMIncolla_Click(); })
            .Tasto(QKeySequence(Qt::SHIFT | Qt::Key_Insert))
            .Gruppi(Gruppo::Scrivibile),
        VoceMenu(QStringLiteral("mnuMTutto"), modifica, QStringLiteral("Seleziona&TUTTO"),
                 [](frmMDI& f) { f.mnuMTutto_Click(); }),
        VoceMenu(QStringLiteral("mnuMTrova"), modifica, QStringLiteral("Trova"), [](frmMDI& f) { f.mnuMTrova_Click(); })
            .Gruppi(Gruppo::Selezione),

        // ProcedureColleGate
        MenuComandi(autonome, barra, QStringLiteral("ProcedureColle&Gate"),
                    [](frmMDI& f) { f.DeselezionaBloccoFoglio(); }),
        VoceMenu(QStringLiteral("mnuPHelp"), autonome, QStringLiteral("?"), [](frmMDI& f) { f.mnuPHelp_Click(); }),
        VoceMenu(QStringLiteral("mnuGestioneTariffe"), autonome, QStringLiteral("Gestione&TARIFFE"),
                 [](frmMDI& f) { f.mnuGestioneTariffe_Click(); })
            .Disponibile([](const frmMDI& f) { return f.ComputoMostrato() || bool(Servizi().Tariffe); }),
        VoceMenu(QStringLiteral("mnuAnalisi"), autonome, QStringLiteral("Gestione Archivi Analisi Prezzi e Analisi"),
                 [](frmMDI& f) { f.mnuAnalisi_Click(); })
            .Disponibile([](const frmMDI&) { return bool(Servizi().PrezziAnalisi); }),
        VoceMenu(QStringLiteral("mnuGruppi"), autonome, QStringLiteral("Capitolato Speciale d'Appalto"),
                 [](frmMDI& f) { f.mnuGruppi_Click(); })
            .Gruppi(Gruppo::VideataAvvio),
        VoceMenu(QStringLiteral("mnuSicMan"), autonome, QStringLiteral("Calcolo Incidenza Sicurezza e Mano d'opera"),
                 [](frmMDI& f) { f.mnuSicMan_Click(); })
            .Gruppi(Gruppo::VideataAvvio),
        VoceMenu(QStringLiteral("mnuTabelleMat"), autonome, QStringLiteral("Tabelle Materiali D.M. 11/12/78"),
                 [](frmMDI& f) { f.mnuTabelleMat_Click(); })
            .Disponibile([](const frmMDI&) { return bool(Servizi().TabelleMateriali); }),
        VoceMenu(QStringLiteral("mnuUominiGiorno"), autonome, QStringLiteral("Calcolo Uomini-Giorno"),
                 [](frmMDI& f) { f.mnuUominiGiorno_Click(); })
            .Gruppi(Gruppo::VideataAvvio)
            .Disponibile([](const frmMDI&) { return bool(Servizi().Crono); }),
        VoceMenu(QStringLiteral("mnuCrono"), autonome, QStringLiteral("CronoProgramma"),
                 [](frmMDI& f) { f.mnuCrono_Click(); })
            .Gruppi(Gruppo::VideataAvvio)
            .Disponibile([](const frmMDI&) { return bool(Servizi().Crono); }),
        VoceMenu(QStringLiteral("mnuQuadroEconomico"), autonome, QStringLiteral("Quadro Economico"),
                 [](frmMDI& f) { f.mnuQuadroEconomico_Click(); })
            .Gruppi(Gruppo::VideataAvvio)
            .Disponibile([](const frmMDI&) { return bool(Servizi().QuadroEconomico); }),
        VoceMenu(QStringLiteral("mnuCertificato"), autonome, QStringLiteral("Certificato di Pagamento"),
                 [](frmMDI& f) { f.mnuCertificato_Click(); })
            .Gruppi(Gruppo::VideataAvvio)
            .Disponibile([](const frmMDI&) { return bool(Servizi().CertificatoLibero); }),

        // On the menu bar itself
        VoceMenu(QStringLiteral("mnuDatiGen"), barra, QStringLiteral("DATI_&GENERALI"),
                 [](frmMDI& f) { f.mnuDatiGen_Click(); })
            .Gruppi(Gruppo::ConComputo)
            .Disponibile([](const frmMDI&) { return bool(Servizi().DatiGenerali); }),
        VoceMenu(QStringLiteral("mnuCapitoli"), barra, QStringLiteral("GestioneCapitoli (F4)"),
                 [](frmMDI& f) { f.cmdCapitoli_Click(); })
            .Tasto(QKeySequence(Qt::Key_F4))
            .Gruppi(Gruppo::ConComputo),

        // The popup of the side panel's article list, never on the menu bar; its items act on
        // that list, which the worksheet fills.
        MenuComandi(selezioni, barra, QStringLiteral("Selezioni")).Gruppi(Gruppo::Nascosto),
        VoceMenu(QStringLiteral("mnuSelezione(0)"), selezioni, QStringLiteral("Chiude menù"), nullptr)
            .Gruppi(Gruppo::Disattivato),
        VoceMenu(QStringLiteral("mnuSelezione(1)"), selezioni, QStringLiteral("Seleziona Tutto"), nullptr)
            .Gruppi(Gruppo::Disattivato),
        VoceMenu(QStringLiteral("mnuSelezione(2)"), selezioni, QStringLiteral("Deseleziona Tutto"), nullptr)
            .Gruppi(Gruppo::Disattivato),
        VoceMenu(QStringLiteral("mnuSelezione(3)"), selezioni, QStringLiteral("Inverti Selezione"), nullptr)
            .Gruppi(Gruppo::Disattivato),

        // The icon bars: 0 in the top bar, 2 in the title strip, the others down the left side.
        IconaComando(0, Icona::Apre, QString(), QStringLiteral("Apre/Crea Computi - Crea Lavori"),
                     [](frmMDI& f) { f.mnuFApre_Click(); })
            .Disponibile([](const frmMDI&) { return GestioneFileDisponibile(); }),
        IconaComando(1, std::nullopt, QStringLiteral("D"), QStringLiteral("Date Lavorazioni (solo SAL)"),
                     [](frmMDI& f) { f.mnuDate_Click(); })
            .Gruppi(Gruppo::Nascosto),
        IconaComando(2, Icona::Salva, QString(), QStringLiteral("Salva il Computo Corrente"),
                     [](frmMDI& f) { f.mnuFSalva_Click(); }),
        IconaComando(3, Icona::SelezionaTutto, QString(), QStringLiteral("Seleziona tutto il capitolo corrente"),
                     [](frmMDI& f) { f.mnuMTutto_Click(); }),
        IconaComando(4, Icona::Copia, QString(), QStringLiteral("Copia il Blocco Selezionato"),
                     [](frmMDI& f) { f.mnuMCopia_Click(); }),
        IconaComando(5, Icona::Taglia, QString(), QStringLiteral("Taglia il Blocco Selezionato"),
                     [](frmMDI& f) { f.mnuMTaglia_Click(0); }),
        IconaComando(6, Icona::Elimina, QString(), QStringLiteral("Elimina il Blocco Selezionato"),
                     [](frmMDI& f) { f.mnuMTaglia_Click(1); }),
        IconaComando(7, Icona::Incolla, QString(), QStringLiteral("Incolla il Blocco Selezionato"),
                     [](frmMDI& f) { f.mnuMIncolla_Click(); }),
        IconaComando(8, Icona::Trova, QString(),
                     QStringLiteral("Cerca Testo tra i righi di commento del Capitolo Corrente"),
                     [](frmMDI& f) { f.mnuMTrova_Click(); }),
        IconaComando(9, Icona::Commento, QString(), QStringLiteral("EDITA COMMENTO"),
                     [](frmMDI& f) {
                         // The menu item mnuCommento calls cmdIcone_Click(9), the method this
                         // icon's click is connected to, so the icon, the item and Ctrl+E all
                         // start the same way. The focus goes to the sheet once EditaCommento has
                         // returned.
                         if (ComandiFoglio* foglio = f.Foglio()) {
                             foglio->EditaCommento();
                             foglio->FuocoAlFoglio();
                         }
                     }),
        IconaComando(10, std::nullopt, QStringLiteral("S"),
                     QStringLiteral("Copia Dati Numerici del Rigo Superiore (Control+S)"),
                     [](frmMDI& f) {
                         // Ctrl+S leads here through mnuSCopia, which holds the shortcut and calls
                         // cmdIcone_Click(10). Saving is on Shift+F12. Giving Ctrl+S to mnuFSalva
                         // as well would make the shortcut ambiguous, and Qt then triggers neither
                         // action.
                         if (ComandiFoglio* foglio = f.Foglio())
                             foglio->CopiaSu();
                     }),
        IconaComando(11, std::nullopt, QStringLiteral("Q"), QStringLiteral("Quantità di cui al Numero ... (Control+Q)"),
                     [](frmMDI& f) {
                         // Request 2 is the worksheet's check for a quantity reference. It comes
                         // before everything else, so that a refusal leaves the three calls below
                         // undone.
                         ComandiFoglio* foglio = f.Foglio();
                         if (foglio && foglio->ConsenteComando(2)) {
                             // The order counts: the rows are asked for first, then the reference
                             // is called, and the shown bill is notified last, when both steps
                             // have been taken.
                             foglio->AggiungeRighi(0);
                             foglio->QuantitaVoceChiama(QString());
                             f.AvvisaComputoMostrato();
                         }
                     }),
        IconaComando(12, std::nullopt, QStringLiteral("lstQ"),
                     QStringLiteral(
                         "Visualizza la lista di degli Articoli con quantità che fanno riferimento ad altri articoli"),
                     [](frmMDI& f) {
                         // One button opens and closes the list. The worksheet is asked for the
                         // panel's state at each click, so no flag is kept here that could
                         // disagree with it: a panel closed in some other way simply opens again
                         // at the next click.
                         if (ComandiFoglio* foglio = f.Foglio()) {
                             if (!foglio->PannelloRiferimentiVisibile())
                                 foglio->QuantitaVoceLista(true, 0);
                             else
                                 foglio->NascondePannelloRiferimenti();
                         }
                     }),
        IconaComando(13, std::nullopt, QStringLiteral("M"),
                     QStringLiteral("Sviluppi Lineari (in L) e Medie in B e H (Control+M)"),
                     [](frmMDI& f) {
                         // Ctrl+M reaches this icon by way of mnuSMedie, which calls
                         // cmdIcone_Click(13).
                         if (ComandiFoglio* foglio = f.Foglio())
                             foglio->MedieEstese();
                     }),
        IconaComando(14, std::nullopt, QStringLiteral("T"), QStringLiteral("Diametri e Pesi Tondini (Control+T)"),
                     [](frmMDI& f) {
                         // The same sequence as icon 11, with request 4 for the bar weights:
                         // check, rows, command, notice. Here the sheet also gets the focus at the
                         // end, and like the rest it does so only if the check has passed.
                         ComandiFoglio* foglio = f.Foglio();
                         if (foglio && foglio->ConsenteComando(4)) {
                             foglio->AggiungeRighi(0);
                             foglio->PesoTondini();
                             f.AvvisaComputoMostrato();
                             foglio->FuocoAlFoglio();
                         }
                     }),
        IconaComando(15, std::nullopt, QStringLiteral("N"),
                     QStringLiteral("Scrive annotazioni relative all'Articolo Corrente"),
                     [](frmMDI& f) { f.mnuNote_Click(); }),
        IconaComando(16, std::nullopt, QStringLiteral("ma"),
                     QStringLiteral("Movimenta Articoli (cambia ordine di inserimento)"),
                     [](frmMDI& f) { f.mnuSSposta_Click(); }),
        IconaComando(17, std::nullopt, QStringLiteral("D"), QStringLiteral("Inserisce Date (solo peri SAL)"),
                     [](frmMDI& f) { f.mnuDate_Click(); }),
        IconaComando(18, std::nullopt, QStringLiteral("cRif"), QStringLiteral("Gestione Computi di Riferimento"),
                     [](frmMDI& f) { f.mnuRic_Click(1); })
            .Disponibile([](const frmMDI&) { return bool(Servizi().GestioneRiferimenti); }),
        IconaComando(19, std::nullopt, QStringLiteral("Ric"), QStringLiteral("Esegue un ricalcolo generale"),
                     [](frmMDI& f) { f.mnuRic_Click(0); }),
        IconaComando(20, std::nullopt, QStringLiteral("Sim"), QStringLiteral("Visualizza griglia Simboli"),
                     [](frmMDI& f) {
                         // The value passed is the icon's own index. If the icons were renumbered,
                         // this argument would have to stay what InserisceSimboli expects and not
                         // follow the new number.
                         if (ComandiFoglio* foglio = f.Foglio())
                             foglio->InserisceSimboli(20);
                     }),
        IconaComando(21, std::nullopt, QStringLiteral("\u00D8"), QStringLiteral("Inserisce questo Simbolo"),
                     [](frmMDI& f) {
                         if (ComandiFoglio* foglio = f.Foglio())
                             foglio->InserisceSimboli(21);
                     }),

        // The top bar.
        PulsanteComando(P::Pulsante, QStringLiteral("cmdHelp(0)"), QStringLiteral("Guida"), QString(),
                        [](frmMDI& f) { f.ApreFinestraGuida(); })
            .Disponibile([](const frmMDI&) { return bool(Servizi().Guida); }),
        PulsanteComando(P::Principale, QStringLiteral("cmdPulsanti(0)"),
                        QStringLiteral("Documenti Progettuali e Contabili"), QString(),
                        [](frmMDI& f) { f.DocumentiProgettuali(); })
            .Disponibile([](const frmMDI&) {
                // Which service counts depends on ModoParcella, read when the test runs. The test
                // runs from AggiornaCollegamenti, so that has to be called again after the mode
                // changes, or the button keeps the state of the old mode.
                return ModoParcella ? bool(Servizi().AssociazioneParcella) : bool(Servizi().Documenti);
            }),
        PulsanteComando(P::Principale, QStringLiteral("cmdPulsanti(1)"),
                        QStringLiteral("Inserimento e/o Gestione &Articoli"), QString(),
                        [](frmMDI& f) {
                            // As a Principale, this button is not connected to the lambda
                            // directly: CollegaPulsante sends its click to cmdPulsanti_Click(1).
                            if (ComandiFoglio* foglio = f.Foglio())
                                foglio->InserimGestionePrezzi();
                        }),
        PulsanteComando(P::Principale, QStringLiteral("cmdPulsanti(2)"), QStringLiteral("Gestione &Prezzi"),
                        QString(),
                        [](frmMDI& f) {
                            if (ComandiFoglio* foglio = f.Foglio())
                                foglio->GestionePrezzi();
                        }),
        PulsanteComando(P::Principale, QStringLiteral("cmdPulsanti(3)"), QStringLiteral("&STRUMENTI"), QString(),
                        [](frmMDI& f) { f.MenuStrumenti(); }),
        PulsanteComando(P::Pulsante, QStringLiteral("cmdRiepilogo"), QStringLiteral("&RIEPILOGO"), QString(),
                        [](frmMDI& f) { f.cmdRiepilogo_Click(); }),

        // The title strip: the close button, the numbered buttons of the open bills, the help
        // of the amount bar.
        PulsanteComando(P::Pulsante, QStringLiteral("unLoadMe"), QStringLiteral("CHIUDE"), QString(),
                        [](frmMDI& f) { f.unLoadMe_Click(); }),
        PulsanteComando(P::Pulsante, QStringLiteral("cmdAperti(1)"), QStringLiteral("1"), QString(),
                        [](frmMDI& f) { f.cmdAperti_Click(1); })
            .Gruppi(Gruppo::Nascosto),
        PulsanteComando(P::Pulsante, QStringLiteral("cmdAperti(2)"), QStringLiteral("2"), QString(),
                        [](frmMDI& f) { f.cmdAperti_Click(2); })
            .Gruppi(Gruppo::Nascosto),
        PulsanteComando(P::Pulsante, QStringLiteral("cmdAperti(3)"), QStringLiteral("3"), QString(),
                        [](frmMDI& f) { f.cmdAperti_Click(3); })
            .Gruppi(Gruppo::Nascosto),
        PulsanteComando(P::Pulsante, QStringLiteral("cmdAperti(4)"), QStringLiteral("4"), QString(),
                        [](frmMDI& f) { f.cmdAperti_Click(4); })
            .Gruppi(Gruppo::Nascosto),
        PulsanteComando(P::Pulsante, QStringLiteral("cmdAperti(5)"), QStringLiteral("5"), QString(),
                        [](frmMDI& f) { f.cmdAperti_Click(5); })
            .Gruppi(Gruppo::Nascosto),
        PulsanteComando(P::Pulsante, QStringLiteral("cmdAperti(6)"), QStringLiteral("6"), QString(),
                        [](frmMDI& f) { f.cmdAperti_Click(6); })
            .Gruppi(Gruppo::Nascosto),
        PulsanteComando(P::Pulsante, QStringLiteral("cmdAperti(7)"), QStringLiteral("7"), QString(),
                        [](frmMDI& f) { f.cmdAperti_Click(7); })
            .Gruppi(Gruppo::Nascosto),
        PulsanteComando(P::Pulsante, QStringLiteral("cmdAperti(8)"), QStringLiteral("8"), QString(),
                        [](frmMDI& f) { f.cmdAperti_Click(8); })
            .Gruppi(Gruppo::Nascosto),
        PulsanteComando(P::Pulsante, QStringLiteral("cmdAperti(9)"), QStringLiteral("9"), QString(),
                        [](frmMDI& f) { f.cmdAperti_Click(9); })
            .Gruppi(Gruppo::Nascosto),
        PulsanteComando(P::Pulsante, QStringLiteral("cmdHelp(1)"), QStringLiteral("?"), QString(),
                        [](frmMDI& f) {
                            // The focus moves to the title strip before the help opens. The lambda
                            // stands inside a member of frmMDI, so it can use the window's field
                            // whatever its access.
                            f.strisciaTitolo_->setFocus();
                            f.Aiuto(AiutoCasellaSal(), frmSoloHelp::OkStampa, 0.7, 0.45);
                            // The focus goes back to the sheet only if there is one to take it.
                            if (f.ComputoMostrato())
                                f.FocusFoglio();
                        }),

        // The calculator, on the start picture and at the foot of the icon bar.
        PulsanteComando(P::Pulsante, QStringLiteral("Image2(0)"), QString(), QStringLiteral("Calcolatrice"),
                        [](frmMDI& f) { f.ApreCalcolatrice(); })
            .ConIcona(Icona::Calcolatrice)
            .Disponibile([](const frmMDI&) { return bool(Servizi().Calcolatrice); }),
        PulsanteComando(P::Pulsante, QStringLiteral("Image2(1)"), QString(), QStringLiteral("Calcolatrice"),
                        [](frmMDI& f) { f.ApreCalcolatrice(); })
            .ConIcona(Icona::Calcolatrice)
            .Disponibile([](const frmMDI&) { return bool(Servizi().Calcolatrice); }),

        // The side panel.
        PulsanteComando(P::Pulsante, QStringLiteral("cmdCapitoli"), QStringLiteral("Capi\ntoli\nF4"), QString(),
                        [](frmMDI& f) { f.cmdCapitoli_Click(); }),
    };
    return tabella;
}

// ---------------------------------------------------------------------------------------------
// Menus and buttons made from the table

void frmMDI::CreaMenu()
{
    // One pass over the table fills the menu bar, which menuBar() creates if the window has none
    // yet. It is meant to run once: a second pass would add all the menus and items again.
    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("MenuPrincipale"));
    // The menus made so far, by name. The hash fills as the loop goes on, so a row finds only a
    // menu that stands above it: mnuImportExport is made inside mnuFile before the mnuImporta rows
    // look for it.
    QHash<QString, QMenu*> menu;
    for (const Comando& c : Comandi()) {
        const bool suBarra = c.dentro == barra->objectName();
        QMenu* contenitore = suBarra ? nullptr : menu.value(c.dentro);
        // Button and icon rows name no container, so they drop out here and wait for
        // CollegaPulsante. A menu item whose dentro matches no menu drops out in the same way.
        if (!suBarra && !contenitore)
            continue;
        QAction* azione = nullptr;
        switch (c.posto) {
        case PostoComando::Menu: {
            // The bar or the outer menu owns the new menu, so nothing here has to delete it.
            QMenu* nuovo = suBarra ? barra->addMenu(c.didascalia) : contenitore->addMenu(c.didascalia);
            // MenuModificaContestuale and AbilitaMenuModifica find mnuModifica by this object
            // name, since comandi_ holds only the menu's action and not the menu.
            nuovo->setObjectName(c.nome);
            // esegue is copied into the lambda, so the connection does not refer back to the row.
            // With the window as context, it ends when the window is destroyed.
            if (c.esegue)
                connect(nuovo, &QMenu::aboutToShow, this, [this, esegue = c.esegue] { esegue(*this); });
            menu.insert(c.nome, nuovo);
            // A menu is shown, hidden and enabled in its container through its menuAction.
            // Entering that in comandi_ lets the other methods treat a menu just like a single
            // item.
            azione = nuovo->menuAction();
            break;
        }
        // No separator row names the bar, so contenitore is set here; one placed on the bar would
        // find it null. The continue moves on to the next row and skips the steps after the
        // switch, which need an action.
        case PostoComando::Separatore: contenitore->addSeparator(); continue;
        case PostoComando::Voce:
            if (suBarra) {
                azione = barra->addAction(c.didascalia);
                // The bar has made this action as its own child. Moving it to the window gives it
                // the same owner as the items inside the menus.
                azione->setParent(this);
            } else {
                azione = new QAction(c.didascalia, this);
                // Adding an action to a menu does not hand over ownership: it stays with the
                // window, given as parent above.
                contenitore->addAction(azione);
            }
            azione->setObjectName(c.nome);
            if (!c.tasto.isEmpty())
                azione->setShortcut(c.tasto);
            // Items without an action, such as mnuSelezione(0) to mnuSelezione(3), are made and
            // entered in comandi_ but not connected here.
            if (c.esegue)
                connect(azione, &QAction::triggered, this, [this, esegue = c.esegue] { esegue(*this); });
            break;
        // Buttons and icons have already dropped out for want of a container. This catches one
        // that did name a menu, for which no action is made.
        default: continue;
        }
        // Only these two groups count while the menus are made, and they give just the starting
        // state. A row in ConComputo, for example, starts visible and stays so until ImpostaGruppo
        // runs for that group.
        if (c.gruppi & Gruppo::Nascosto)
            azione->setVisible(false);
        if (c.gruppi & Gruppo::Disattivato)
            azione->setEnabled(false);
        // From here on the command is found by its name. Two rows with the same name would leave
        // only the later one within reach of the groups and the availability tests.
        comandi_.insert(c.nome, azione);
    }
}

// Opens the Modifica menu of the bar itself at a point in screen coordinates, so its items keep
// their actions and their current states. Only mnuNuovoRif is treated differently, and
// sostituisceRiferimento says whether it shows this time. Before CreaMenu has made both, the call
// does nothing.
void frmMDI::MenuModificaContestuale(const QPoint& globale, bool sostituisceRiferimento)
{
    auto* menu = findChild<QMenu*>(QStringLiteral("mnuModifica"));
    auto* nuovoRif = qobject_cast<QAction*>(comandi_.value(QStringLiteral("mnuNuovoRif")));
    if (!menu || !nuovoRif)
        return;
    // The item is the sheet's to show only here; the menu bar keeps its own state.
    const bool prima = nuovoRif->isVisible();
    nuovoRif->setVisible(sostituisceRiferimento);
    // popup() returns at once with the menu still open, so the old state is put back when the menu
    // hides and not after the call. The connection serves once: otherwise each opening would leave
    // another handler behind, and later closings, even from the bar, would restore outdated
    // values.
    connect(
        menu, &QMenu::aboutToHide, this, [nuovoRif, prima] { nuovoRif->setVisible(prima); }, Qt::SingleShotConnection);
    menu->popup(globale);
}

// Turns a button made elsewhere into a command: it takes text, tooltip, icon, starting state and
// click from the row of the same name. Call it once for each button, because a second call would
// connect the click again and run the command twice.
void frmMDI::CollegaPulsante(QAbstractButton* pulsante, const QString& nome)
{
    pulsante->setObjectName(nome);
    const Comando* c = RigaComando(nome);
    // A button without a row has its object name by now but gets nothing else. It is not entered
    // in comandi_ either, so groups and availability tests pass it by.
    if (!c)
        return;
    // An empty caption leaves the button's own text alone, and so does a row with an icon.
    if (!c->didascalia.isEmpty() && !c->icona)
        pulsante->setText(c->didascalia);
    if (!c->suggerimento.isEmpty())
        pulsante->setToolTip(c->suggerimento);
    if (c->icona)
        pulsante->setIcon(IconaBarra(*c->icona));
    // These are starting states, as for the menu items: cmdAperti(1) to cmdAperti(9) begin hidden
    // and cmdIcone(1) too.
    if (c->gruppi & Gruppo::Nascosto)
        pulsante->hide();
    if (c->gruppi & Gruppo::Disattivato)
        pulsante->setEnabled(false);
    // Buttons share this map with the menu actions, so one lookup by name serves for both kinds.
    comandi_.insert(nome, pulsante);
    // An icon and a main button run within their bar's common steps.
    const int indice = nome.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt();
    // The index is the number in the name's brackets: cmdIcone(17) is cut to "17)", then to "17",
    // which gives 17. A name without brackets, such as cmdRiepilogo, gives 0, but the index is
    // used only for Icona and Principale rows, whose names carry one. For those two kinds esegue
    // is not connected here; their click method receives the index instead.
    if (c->posto == PostoComando::Icona)
        connect(pulsante, &QAbstractButton::clicked, this, [this, indice] { cmdIcone_Click(indice); });
    else if (c->posto == PostoComando::Principale)
        connect(pulsante, &QAbstractButton::clicked, this, [this, indice] { cmdPulsanti_Click(indice); });
    else if (c->esegue)
        connect(pulsante, &QAbstractButton::clicked, this, [this, esegue = c->esegue] { esegue(*this); });
}

// ---------------------------------------------------------------------------------------------
// Groups and availability: the one place that shows, hides, enables and disables commands

void frmMDI::ImpostaGruppo(unsigned gruppo, bool flag)
{
    // Gruppo::Modificabile enables its commands; every other group shows them.
    const bool abilita = gruppo == Gruppo::Modificabile;
    // Each call sets the state outright and remembers nothing, so for a row in two groups the last
    // call decides. mnuSalvaCome is in ConComputo and Scrivibile: ConComputo with true shows it,
    // Scrivibile with false then hides it, and the reverse order would leave it visible.
    for (const Comando& c : Comandi()) {
        // One shared bit is enough for a match. Callers still have to pass one group at a time:
        // Modificabile joined with another group would no longer equal Modificabile, and its rows
        // would be shown or hidden instead of enabled or disabled.
        if (!(c.gruppi & gruppo))
            continue;
        // Null for a command that has not been made yet. Both casts below then fail and the row is
        // skipped.
        QObject* oggetto = comandi_.value(c.nome);
        // QAction is not a widget, and the two classes share no base with setVisible and
        // setEnabled, so each needs its own cast.
        if (auto* azione = qobject_cast<QAction*>(oggetto))
            abilita ? azione->setEnabled(flag) : azione->setVisible(flag);
        else if (auto* pulsante = qobject_cast<QWidget*>(oggetto))
            abilita ? pulsante->setEnabled(flag) : pulsante->setVisible(flag);
    }
}

// Switches a whole set of commands by a word: "MDI" for those that need a bill, "selez" for those
// of the selection. Any other word does nothing.
void frmMDI::AttivaComandi(const QString& gruppo, bool flag)
{
    if (gruppo == QLatin1String("MDI")) {
        ImpostaGruppo(Gruppo::ConComputo, flag);
        // Only switching off is passed on. The date commands go away together with the bill's
        // commands, but with a bill shown they depend on its kind, so showing them takes a
        // separate call to MostraComandiSal.
        if (!flag)
            MostraComandiSal(false);
        // The help button must exist by now. Its text without a bill is the same as its caption in
        // the table.
        cmdHelp_[0]->setText(flag ? QStringLiteral("Guida-F1") : QStringLiteral("Guida"));
        // Several availability tests ask whether a bill is shown, so they are run again here:
        // mnuImporta(3) is enabled without a bill, but with one it needs the EsportaPWE service.
        // The caller must therefore have set or cleared the shown bill before this call.
        AggiornaCollegamenti();
    } else if (gruppo == QLatin1String("selez")) {
        ImpostaGruppo(Gruppo::Selezione, flag);
        // The line above may have shown commands that are also in Scrivibile, such as
        // mnuInserimentoArticolo and mnuSenzaCodice. With a read-only bill they have to be hidden
        // again, and only afterwards, or they would stay visible. The shown bill is tested first,
        // so the read-only state is asked only when there is one.
        if (ComputoMostrato() && ComputoInSolaLettura())
            DisattivaPerSolaLettura(false);
    }
}

// Works from three fixed names and not from a group, so a further date command has to be added to
// the list here as well as to the table.
void frmMDI::MostraComandiSal(bool sal)
{
    // The dates of the works are kept for progress statements only.
    for (const char* nome : {"cmdIcone(1)", "cmdIcone(17)", "mnuDate"}) {
        QObject* oggetto = comandi_.value(QString::fromLatin1(nome));
        // mnuDate is an action and the two icons are buttons, hence the two branches. Both set
        // visibility and enabled state together, where ImpostaGruppo sets only one of them.
        if (auto* azione = qobject_cast<QAction*>(oggetto)) {
            azione->setVisible(sal);
            azione->setEnabled(sal);
        } else if (auto* pulsante = qobject_cast<QWidget*>(oggetto)) {
            pulsante->setVisible(sal);
            pulsante->setEnabled(sal);
        }
    }
}

// flag tells whether the writing commands are shown, so false is the call for a read-only bill and
// true brings them back. The commands are hidden, not greyed out, because Scrivibile is a group
// that works on visibility.
void frmMDI::DisattivaPerSolaLettura(bool flag)
{
    ImpostaGruppo(Gruppo::Scrivibile, flag);
}

// Runs the availability tests and sets the enabled state from their answers. Visibility is left to
// the groups, so a command can be enabled here and still stay hidden, as the mnuRecentFile items
// do at first. Nothing watches the services or the shown bill: after either changes, this has to
// be called again, as AttivaComandi does for "MDI".
void frmMDI::AggiornaCollegamenti()
{
    for (const Comando& c : Comandi()) {
        // Rows without a test are left alone. Treating them as available would switch on the
        // mnuSelezione items, which the table starts as disabled.
        if (!c.disponibile)
            continue;
        // The test gets the window as const, so it can look at its state but not change it through
        // that reference. It runs even if the command has not been made yet; the answer is then
        // dropped, because both casts fail.
        const bool si = c.disponibile(*this);
        QObject* oggetto = comandi_.value(c.nome);
        if (auto* azione = qobject_cast<QAction*>(oggetto))
            azione->setEnabled(si);
        else if (auto* pulsante = qobject_cast<QWidget*>(oggetto))
            pulsante->setEnabled(si);
    }
}

// Gives the action of a menu or menu item by its table name. The result is nullptr for an unknown
// name and also for a button, which is in comandi_ but is no QAction, so callers have to check it.
QAction* frmMDI::AzioneComando(const QString& nome) const
{
    return qobject_cast<QAction*>(comandi_.value(nome));
}

// Disabling the QMenu also greys out its title on the bar, since Qt passes the state on to the
// menu's action. The items keep their own enabled states for when the menu comes back, and
// visibility is not touched. Before CreaMenu has run there is no such menu and nothing happens.
void frmMDI::AbilitaMenuModifica(bool abilitato)
{
    if (auto* menu = findChild<QMenu*>(QStringLiteral("mnuModifica")))
        menu->setEnabled(abilitato);
}

QList<QWidget*> frmMDI::StrisceIntornoAlFoglio() const
{
    // The list only points to the widgets, which stay the window's. statusBar() creates the status
    // bar if the window has none yet, so that entry is never null; the other four are the window's
    // own fields and have to be built before this is called.
    return QList<QWidget*>{strisciaTitolo_, pannelloLaterale_, lineaSotto_, static_cast<QWidget*>(statusBar()),
                           barraIcone_};
}
