/*
 * Drives the frmMDI main window from start-up to closing and checks it through widgets found by
 * object name, global settings and files on disk. Tests that start the program first set up a
 * CartelleAvvio, then take the window from AvviaFinestraPrincipale or call AvviaProgramma on a
 * frmMDI of their own. Answers to message boxes are queued in Prova().risposte before the action,
 * and what was shown is read back from Prova().messaggi. Where a bill is needed a FoglioFinto
 * plays the worksheet and records its calls in chiamate, so commands are judged by lists of call
 * names. Windows of other subsystems are callbacks in Servizi(), and AggiornaCollegamenti makes
 * the menu items follow them.
 */
#include "SupportoFinestra.h"
#include "core/CopiaRecupero.h"
#include "core/FileImpostazioni.h"
#include "core/finestre/Finestre.h"
#include "core/ImportoNetto.h"
#include "core/Impostazioni.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/ServiziFinestre.h"
#include "mainwindow/TestiAiuto.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// findChild gives null when no QMenu has this object name, and the callers use the result at once,
// so the name must be exactly the one set in the window.
QMenu* MenuChiamato(frmMDI& f, const char* nome)
{
    return f.findChild<QMenu*>(QString::fromLatin1(nome));
}

// A worksheet window that refuses to close (unsaved changes, the user cancelled).
class FoglioOstinato : public FoglioFinto {
protected:
    // An ignored close event makes close() return false and leaves the window open. Destroying the
    // object does not pass through this override, so a test can still get rid of the sheet.
    void closeEvent(QCloseEvent* evento) override { evento->ignore(); }
};

} // namespace

TEST(Avvio, PrimoAvvioScriveLeImpostazioniEMostraLaVideataIniziale)
{
    // Declared before the window on purpose: locals are destroyed in reverse order, so the folders
    // outlive the window that uses them. The other tests keep the same order.
    CartelleAvvio cartelle("primo");
    auto f = AvviaFinestraPrincipale();

    // The data folder with its "Temp", and the default settings file read back.
    EXPECT_TRUE(QFileInfo(cartelle.Dati(QStringLiteral("Temp"))).isDir());
    QStringList righe;
    ASSERT_TRUE(LeggeRigheFile(cartelle.Dati(QStringLiteral("defCOM")), righe));
    // An ASSERT, since the slices below make sense only with all 11 rows. They cover rows 0 to 4
    // and 6 to 10; row 5 is not compared.
    ASSERT_EQ(righe.size(), 11);
    EXPECT_EQ(righe.mid(0, 5),
              QStringList({QString(), QString(), QStringLiteral("0,0"), QStringLiteral("-2,15,15,14,0,0,0"),
                           QStringLiteral("Euro,Prova,0.000")}));
    EXPECT_EQ(righe.mid(6),
              QStringList({QStringLiteral("0"), QStringLiteral("1"), QString(), QStringLiteral("1"), QString()}));
    // The defaults must reach the globals as well as the file. The row "Euro,Prova,0.000", for
    // example, shows up here as ValutaLavoro "Euro" and as "Prova" at position (1, 1, 0) of
    // TariffeLavoro.
    EXPECT_EQ(OpzioneQuadratini, 0);
    EXPECT_EQ(ValutaLavoro, QStringLiteral("Euro"));
    EXPECT_EQ(MinutiAutosalvataggio, 1);
    EXPECT_EQ(ColoriFoglio[1][0], 15);
    EXPECT_EQ(ColoriTesto[3][0], 14);
    EXPECT_EQ(TariffeLavoro.Valore(1, 1, 0), QStringLiteral("Prova"));
    EXPECT_EQ(PercorsoImpostazioni, cartelle.Dati(QStringLiteral("defCOM")));
    EXPECT_EQ(PercorsoFileTemp, cartelle.Dati(QStringLiteral("Temp/FileTemp")));
    EXPECT_EQ(PercorsoFileStampa, cartelle.Dati(QStringLiteral("Temp/Stampa")));
    EXPECT_EQ(SchedaDocumenti, -1);
    EXPECT_EQ(ParametriQuantita[0], 12);
    EXPECT_FALSE(ModoParcella);
    EXPECT_EQ(QStringList({QString::number(PosizioniMarcatore[0]), QString::number(PosizioniMarcatore[4])}),
              QStringList({QStringLiteral("2"), QStringLiteral("31")}));
    // Having no settings file is a normal first start and is not reported, unlike the incomplete
    // file of ImpostazioniIncompleteSiSegnalanoESiParte.
    EXPECT_TRUE(Prova().messaggi.isEmpty());

    // No bill: the bill menus and bars are out of sight, the start picture shows the version.
    for (const char* nome :
         {"mnuFSalva", "mnuSalvaCome", "mnuSalvaComeHelp", "mnuFChiude", "mnuDatiGen", "mnuCapitoli"})
        EXPECT_FALSE(AzioneDi(*f, nome)->isVisible()) << nome;
    // Whether a menu appears in the menu bar is a property of its menuAction(); isVisible() on the
    // QMenu itself would tell only whether it is popped up at this moment.
    EXPECT_FALSE(MenuChiamato(*f, "mnuModifica")->menuAction()->isVisible());
    EXPECT_FALSE(MenuChiamato(*f, "mnuSelect")->menuAction()->isVisible());
    for (const char* nome : {"mnuFApre", "mnuRaffronto", "mnuFEsce", "mnuLista", "mnuQuadroEconomico", "mnuCrono"})
        EXPECT_TRUE(AzioneDi(*f, nome)->isVisible()) << nome;
    // isHidden() asks whether the widget itself was hidden, while isVisible() is also false for a
    // child of a window that is not on screen. The checks therefore do not depend on the main
    // window being shown.
    EXPECT_TRUE(f->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->isHidden());
    EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("Picture7"))->isHidden());
    EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("Picture6"))->isHidden());
    EXPECT_FALSE(f->findChild<QWidget*>(QStringLiteral("Picture1(0)"))->isHidden());
    EXPECT_TRUE(f->findChild<QPushButton*>(QStringLiteral("cmdPulsanti(1)"))->isHidden());
    EXPECT_EQ(f->findChild<QPushButton*>(QStringLiteral("cmdHelp(0)"))->text(), QStringLiteral("Guida"));
    EXPECT_EQ(f->findChild<QPushButton*>(QStringLiteral("cmdCapitoli"))->text(), QStringLiteral("Capi\ntoli\nF4"));
    EXPECT_TRUE(f->findChild<QPlainTextEdit*>(QStringLiteral("lbAiuto"))
                    ->toPlainText()
                    .contains(QStringLiteral(
                        " Versione 24.2 aggiornata al 29/10/2015  (Risoluzione minima consigliata 1024 x 768 "
                        "caratteri piccoli)")));
    // This test writes no LogoUtente files, so the box stays hidden; LogoUtenteERecenti writes
    // them and expects it in sight.
    EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("Picture8"))->isHidden());
}

TEST(Avvio, PannelliDiStato)
{
    CartelleAvvio cartelle("pannelli");
    auto f = AvviaFinestraPrincipale();
    // Entry 0 is a filler that the loop skips, so that the index is the panel number. Entry 8 is a
    // panel that really is empty. The texts are compared letter by letter, so a caption changed in
    // the window has to be changed here too.
    const char* testi[15] = {"",
                             "Progrerssivo Generale",
                             "Progressivo Capitolo",
                             "Codice",
                             "U.M.",
                             "Quantità",
                             "P.U.",
                             "Importo articolo corrente",
                             "",
                             "Totale Lordo",
                             "Incrementi",
                             "Sicurezza",
                             "ManoDopera",
                             "Ribasso",
                             "Netto"};
    for (int i = 1; i <= 14; ++i) {
        QLabel* p = f->findChild<QLabel*>(QStringLiteral("Pannello(%1)").arg(i));
        ASSERT_NE(p, nullptr) << i;
        // Object name and accessor must lead to the same label: the rest of the test goes through
        // Pannello() and relies on it.
        EXPECT_EQ(p, f->Pannello(i));
        // The table holds UTF-8 text. Read as Latin-1, the two bytes of the "à" in "Quantità"
        // would become two characters and the comparison would fail.
        EXPECT_EQ(p->text(), QString::fromUtf8(testi[i])) << i;
    }
    EXPECT_TRUE(f->Pannello(10)->isHidden());
    EXPECT_EQ(f->statusBar()->toolTip(), QStringLiteral("Informazioni sul contenuto di questo rigo"));

    // A click on a panel explains it.
    QMouseEvent rilascio(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
    // Two answers for two boxes, one per click. Only the release of the button is sent, with no
    // press before it, so the panel has to react to the release alone.
    Prova().risposte = {QMessageBox::Ok, QMessageBox::Ok};
    QApplication::sendEvent(f->Pannello(5), &rilascio);
    EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Quantità Articolo Corrente"));
    // With its tooltip emptied the panel has nothing to explain, which is the way to reach the
    // fallback text.
    f->Pannello(3)->setToolTip(QString());
    QApplication::sendEvent(f->Pannello(3), &rilascio);
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("Nessuna informazione, in questo contesto, per la cella selezionata"));
    EXPECT_EQ(Prova().messaggi.size(), 2);
}

TEST(Avvio, LogoUtenteERecenti)
{
    CartelleAvvio cartelle("logoerecenti");
    // Five rows are written and four are expected back: "oltre" is there to show that the window
    // stops after the fourth.
    ScriveFileProva(cartelle.Programma(QStringLiteral("LogoUtente.Txt")),
                    {QStringLiteral("Studio Tecnico Bianchi"), QStringLiteral("Ing. Anna Bianchi"),
                     QStringLiteral("Via Garibaldi 12"), QStringLiteral("Parma"), QStringLiteral("oltre")});
    // A new QPixmap has undefined contents, so it is filled before being saved. The format is
    // named in the call and does not depend on the file extension.
    QPixmap immagine(8, 8);
    immagine.fill(Qt::blue);
    immagine.save(cartelle.Programma(QStringLiteral("LogoUtente.Bmp")), "BMP");
    const QStringList recenti = {cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")),
                                 cartelle.Dati(QStringLiteral("Scuola_Vlm/SAL_01")),
                                 cartelle.Dati(QStringLiteral("Ponte_Vlm/Progetto01"))};
    // Entries are numbered from 1 in the settings, so list index 0 becomes RecentFile1. They are
    // stored before the window starts, because the start is when the menu is filled. Each path
    // also gets a real file behind it.
    for (int i = 0; i < recenti.size(); ++i) {
        ScriveFileProva(recenti.at(i), {QStringLiteral("x")});
        ScriveImpostazione(QStringLiteral("Velmiran"), QStringLiteral("RecentFiles"),
                           QStringLiteral("RecentFile%1").arg(i + 1), recenti.at(i));
    }
    auto f = AvviaFinestraPrincipale();

    EXPECT_FALSE(f->findChild<QWidget*>(QStringLiteral("Picture8"))->isHidden());
    EXPECT_EQ(f->RigheLogoUtente(),
              QStringList({QStringLiteral("Studio Tecnico Bianchi"), QStringLiteral("Ing. Anna Bianchi"),
                           QStringLiteral("Via Garibaldi 12"), QStringLiteral("Parma")}));
    EXPECT_TRUE(AzioneDi(*f, "mnuRecenti")->isVisible());
    // The menu keeps the order of the settings, and each item carries its path in data(): item 1
    // has recenti.at(0), item 3 has recenti.at(2). With three entries stored, item 4 must stay out
    // of sight.
    for (int i = 1; i <= 3; ++i) {
        QAction* voce = f->findChild<QAction*>(QStringLiteral("mnuRecentFile(%1)").arg(i));
        EXPECT_TRUE(voce->isVisible());
        EXPECT_EQ(voce->data().toString(), recenti.at(i - 1));
    }
    EXPECT_FALSE(AzioneDi(*f, "mnuRecentFile(4)")->isVisible());
}

TEST(Avvio, SenzaTariffeIlProgrammaNonParte)
{
    // With false as the second argument the tariff folder is not there for the program to find,
    // and that is what the start has to stumble on.
    CartelleAvvio cartelle("senzatariffe", false);
    frmMDI f;
    Prova().risposte = {QMessageBox::Ok};
    // AvviaProgramma is called directly because its return value is under test: false means the
    // program must not go on.
    EXPECT_FALSE(f.AvviaProgramma({}));
    EXPECT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(
        QStringLiteral("Il programma non può continuare perchè manca la cartella delle tariffe.")));
    // The tariffs are checked before the settings are written, so a refused start leaves no defCOM
    // behind.
    EXPECT_FALSE(QFileInfo::exists(cartelle.Dati(QStringLiteral("defCOM"))));
}

TEST(Avvio, CartellaDatiInaccessibile)
{
    CartelleAvvio cartelle("datibloccati");
    // A file where the data folder should be: it cannot be created.
    ScriveFileProva(cartelle.Dati(), {QStringLiteral("x")});
    // The folders are otherwise set up with the defaults that let the other tests start, so the
    // blocked data path alone makes AvviaProgramma return false.
    frmMDI f;
    Prova().risposte = {QMessageBox::Ok};
    EXPECT_FALSE(f.AvviaProgramma({}));
    EXPECT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("Il programma non può essere avviato.")));
}

TEST(Avvio, ImpostazioniIncompleteSiSegnalanoESiParte)
{
    CartelleAvvio cartelle("danneggiate");
    // Three rows instead of the eleven of a full file. The rows that are present still count: the
    // values expected at the end, 1, 9 and 15, are those of the third row, "1,9,#15".
    ScriveFileProva(cartelle.Dati(QStringLiteral("defCOM")),
                    {QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("1,9,#15")});
    // Queued before the window is created, since the box comes up during the start itself.
    Prova().risposte = {QMessageBox::Ok};
    auto f = AvviaFinestraPrincipale();
    // An ASSERT, because the next line takes element 0 of the list and must not run on an empty
    // one.
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi[0].icona, QMessageBox::Information);
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("incompleto o danneggiato")));
    EXPECT_EQ(DisponeRighi, 1);
    EXPECT_EQ(ColorePrezzari, 9);
    EXPECT_EQ(MinutiAutosalvataggio, 15);
}

TEST(Chiusura, EliminaIlMarcatoreEScriveIlRisultatoDellaParcella)
{
    CartelleAvvio cartelle("chiusura");
    {
        // The inner scope destroys the window before the files are looked at, so the checks after
        // it see what closing left on disk. The start argument "PerParcella" is what turns
        // ModoParcella on.
        auto f = AvviaFinestraPrincipale({QStringLiteral("PerParcella")});
        EXPECT_TRUE(ModoParcella);
        EXPECT_EQ(f->findChild<QPushButton*>(QStringLiteral("cmdPulsanti(0)"))->text(),
                  QStringLiteral("Associa Voci di Computo alle Categorie per Parcella"));
        // Created after the start, so it has to be the closing, and not the start-up, that removes
        // it.
        ScriveFileProva(cartelle.Dati(QStringLiteral("CalcolatriceON")), {QString()});
        EXPECT_TRUE(f->close());
    }
    EXPECT_FALSE(QFileInfo::exists(cartelle.Dati(QStringLiteral("CalcolatriceON"))));
    // Raw bytes are compared, so the ending counts too: "100" followed by CR and LF on whatever
    // platform the test runs.
    EXPECT_EQ(LeggeByteProva(cartelle.Dati(QStringLiteral("PerParcella2_Vlm"))), QByteArray("100\r\n"));
}

TEST(Chiusura, SenzaParcellaNessunRisultatoEUnComputoPuoTrattenere)
{
    CartelleAvvio cartelle("trattenuta");
    auto f = AvviaFinestraPrincipale();
    ScriveFileProva(cartelle.Dati(QStringLiteral("CalcolatriceON")), {QString()});
    auto ostinato = std::make_unique<FoglioOstinato>();
    // The sheet is entered in slot 1 by hand, so that the main window finds it among its open
    // bills. The slot is given just the address; ownership stays with the unique_ptr.
    FinestreComputo(1) = ostinato.get();
    ostinato->show();
    // One sheet that keeps itself open is enough to stop the main window. The marker must survive
    // the attempt, so it may be removed only once the closing has been accepted.
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(QFileInfo::exists(cartelle.Dati(QStringLiteral("CalcolatriceON"))));

    // Deleting the sheet bypasses its closeEvent, which clears the obstacle. The same window,
    // already refused once, must now close and remove the marker.
    ostinato.reset();
    EXPECT_TRUE(f->close());
    EXPECT_FALSE(QFileInfo::exists(cartelle.Dati(QStringLiteral("CalcolatriceON"))));
    // Without "PerParcella" at the start, closing writes no result file.
    EXPECT_FALSE(QFileInfo::exists(cartelle.Dati(QStringLiteral("PerParcella2_Vlm"))));
}

TEST(Menu, DidascalieEScorciatoie)
{
    // The window is built but not started, so everything checked here must already be set by the
    // constructor.
    frmMDI f;
    struct Voce {
        const char* nome;
        const char* testo;
        // A row with {} holds an empty sequence, and comparing it proves that the item has no
        // shortcut at all, rather than leaving the matter unchecked.
        QKeySequence tasto;
    } voci[] = {
        {"mnuFApre", "&Apre/Crea Computi - Crea Lavori", {}},
        {"mnuFSalva", "&Salva", QKeySequence(Qt::SHIFT | Qt::Key_F12)},
        {"mnuFChiude", "&Chiude", {}},
        {"mnuImporta(2)", "Importa da Documento RTF di Velmiran", {}},
        {"mnuFEsce", "&Esce", {}},
        {"mnuRecenti", "LISTA &RECENTI", {}},
        {"mnuCommento", "Edita Commento (Control + E)", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"mnuImpostazioni", "I  M  P  O  S  T  A  Z  I  O  N  I", {}},
        {"mnuRic(2)", "RILEGGE ARTICOLI da TARIFFE", {}},
        {"mnuSCopia", "Copia Dati dal Rigo Superiore", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mnuSQuantita", "Quantità di cui al Numero . . . . . ", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"mnuSMedie", "Sviluppi Lineari e Medie", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"mnuSPesi", "Diametri e Pesi Tondini", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"mnuInserimentoArticolo", "Inserimento diretto Articolo", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"mnuSenzaCodice", "PrezzoSenzaCodice", QKeySequence(Qt::Key_F2)},
        {"mnuMCopia", "&Copia", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {"mnuMTaglia(0)", "&Taglia", QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {"mnuMTaglia(1)", "&Elimina (CANC)", {}},
        {"mnuMIncolla", "&Incolla", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {"mnuMTutto", "Seleziona&TUTTO", {}},
        {"mnuGestioneTariffe", "Gestione&TARIFFE", {}},
        {"mnuTabelleMat", "Tabelle Materiali D.M. 11/12/78", {}},
        {"mnuDatiGen", "DATI_&GENERALI", {}},
        {"mnuCapitoli", "GestioneCapitoli (F4)", QKeySequence(Qt::Key_F4)},
        {"mnuSelezione(3)", "Inverti Selezione", {}},
    };
    for (const Voce& v : voci) {
        QAction* a = AzioneDi(f, v.nome);
        // Stops the test at an unknown name before the pointer is used in the lines below.
        ASSERT_NE(a, nullptr);
        // text() returns the caption with its & mnemonic marks, so the table has to spell them
        // too, as in "Gestione&TARIFFE".
        EXPECT_EQ(a->text(), QString::fromUtf8(v.testo)) << v.nome;
        EXPECT_EQ(a->shortcut(), v.tasto) << v.nome;
    }
    EXPECT_EQ(MenuChiamato(f, "mnuFile")->title(), QStringLiteral("&File"));
    EXPECT_EQ(MenuChiamato(f, "mnuModifica")->title(), QStringLiteral("M&Odifica"));
    EXPECT_EQ(MenuChiamato(f, "mnuAutonome")->title(), QStringLiteral("ProcedureColle&Gate"));
    EXPECT_EQ(f.findChild<QToolButton*>(QStringLiteral("cmdIcone(12)"))->text(), QStringLiteral("lstQ"));
    EXPECT_EQ(f.findChild<QToolButton*>(QStringLiteral("cmdIcone(8)"))->toolTip(),
              QStringLiteral("Cerca Testo tra i righi di commento del Capitolo Corrente"));
    EXPECT_TRUE(f.findChild<QToolButton*>(QStringLiteral("cmdIcone(1)"))->isHidden());
}

TEST(Menu, GruppiDiVisibilita)
{
    CartelleAvvio cartelle("gruppi");
    auto f = AvviaFinestraPrincipale();
    // The group "MDI" can be switched on with no bill open. Items such as mnuFSalva and
    // mnuCapitoli, hidden after a plain start, must come into sight. The calls that follow build
    // on the state this one leaves.
    f->AttivaComandi(QStringLiteral("MDI"), true);
    for (const char* nome : {"mnuFSalva", "mnuSalvaCome", "mnuEliminaDati", "mnuFChiude", "mnuDatiGen", "mnuCapitoli"})
        EXPECT_TRUE(AzioneDi(*f, nome)->isVisible()) << nome;
    EXPECT_TRUE(MenuChiamato(*f, "mnuModifica")->menuAction()->isVisible());
    // The same call also changes the button's caption, which is "Guida" after a plain start.
    EXPECT_EQ(f->findChild<QPushButton*>(QStringLiteral("cmdHelp(0)"))->text(), QStringLiteral("Guida-F1"));

    f->AttivaComandi(QStringLiteral("selez"), false);
    for (const char* nome : {"mnuMTrova", "mnuMhelp", "mnuNuovoRif", "mnuSenzaCodice", "mnuInserimentoArticolo"})
        EXPECT_FALSE(AzioneDi(*f, nome)->isVisible()) << nome;
    EXPECT_FALSE(MenuChiamato(*f, "mnuStrumenti")->menuAction()->isVisible());
    // A group name the window does not know must change nothing: mnuMTrova, hidden by "selez" just
    // above, stays hidden even though true is passed.
    f->AttivaComandi(QStringLiteral("qualsiasi"), true);
    EXPECT_FALSE(AzioneDi(*f, "mnuMTrova")->isVisible());

    // Passing false takes away the commands that change or save the bill, among them mnuSalvaCome,
    // which "MDI" had shown. mnuMCopia stays, since copying leaves the bill as it is.
    f->DisattivaPerSolaLettura(false);
    for (const char* nome : {"mnuMIncolla", "mnuSalvaCome", "mnuSPsomme", "mnuMTondini", "mnuEliminaDati",
                             "mnuMTaglia(0)", "mnuMTaglia(1)"})
        EXPECT_FALSE(AzioneDi(*f, nome)->isVisible()) << nome;
    EXPECT_TRUE(AzioneDi(*f, "mnuMCopia")->isVisible());

    // Bill mode of the top bar: main buttons shown, start picture gone; the six linked
    // procedures usable without a bill are hidden.
    f->AttivaPulsanti(false);
    EXPECT_FALSE(f->findChild<QPushButton*>(QStringLiteral("cmdPulsanti(2)"))->isHidden());
    EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("Picture1(0)"))->isHidden());
    for (const char* nome :
         {"mnuGruppi", "mnuSicMan", "mnuUominiGiorno", "mnuCrono", "mnuQuadroEconomico", "mnuCertificato"})
        EXPECT_FALSE(AzioneDi(*f, nome)->isVisible()) << nome;
    // Not one of the six hidden items. With a bill shown it stays in the menu and answers with a
    // message, as DallaFinestraPrincipaleConIlComputoMostrato checks.
    EXPECT_TRUE(AzioneDi(*f, "mnuGestioneTariffe")->isVisible());
}

TEST(Comandi, MessaggiDellaVideataIniziale)
{
    CartelleAvvio cartelle("messaggi");
    auto f = AvviaFinestraPrincipale();
    struct Caso {
        const char* nome;
        // Compared with startsWith, so a row needs to give only the opening words of its message.
        const char* inizio;
    } casi[] = {
        {"mnuGruppi", "Il Capitolato è disponibile solamente se è attivo un computo di progetto."},
        {"mnuSicMan", "Questa procedura è disponibile solamente se è attivo un Computo Metrico."},
        {"mnuImporta(1)", "Per questa procedura occorre attivare il Menù \"Apre/Crea Computi - Crea Lavori\""},
        {"mnuImporta(2)", "Per questa procedura occorre attivare il Menù"},
        {"mnuImporta(3)", "Questa procedura è disponibile solo per un computo aperto"},
        {"mnuLista", "La Procedura è disponibile solamente per Computi ATTIVI."},
        {"mnuRecenti", "La lista dei files recenti è vuota."},
    };
    for (const Caso& c : casi) {
        // The answer is queued again at each pass, because every command in the table shows a box
        // of its own.
        Prova().risposte = {QMessageBox::Ok};
        AzioneDi(*f, c.nome)->trigger();
        EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QString::fromUtf8(c.inizio))) << c.nome;
    }
    // Seven commands, seven boxes: a command that put up a second one would break the count.
    EXPECT_EQ(Prova().messaggi.size(), int(std::size(casi)));

    // The help texts come in the common message box.
    QString aiuto;
    // The queued handler deals with the next dialog and leaves its text in aiuto, so it has to be
    // in place before the trigger. It is used up by one dialog, which is why it is queued again
    // for the second help text.
    Prova().dialoghi = {LeggeAiuto(&aiuto)};
    AzioneDi(*f, "mnuPHelp")->trigger();
    EXPECT_TRUE(aiuto.startsWith(QStringLiteral("PROCEDURE COLLEGATE\n\nLe procedure elencate in questo Menù")));
    Prova().dialoghi = {LeggeAiuto(&aiuto)};
    AzioneDi(*f, "mnuSalvaComeHelp")->trigger();
    EXPECT_TRUE(aiuto.startsWith(QStringLiteral("DAL MENU' \"FILE\"\n\nLa procedura \"Salva Come\"")));
    // The box shows the non-breaking blanks of "Apre computo ecc..." as blanks.
    EXPECT_TRUE(aiuto.endsWith(QStringLiteral("normale \"Apre computo ecc...\" attivabile dal menù \"File\" "
                                              "della schermata principale.")));
    // The source text must still hold U+00A0 between the words. The plain blanks matched just
    // above come from reading the box, not from AiutoSalvaCome().
    EXPECT_TRUE(AiutoSalvaCome().contains(QStringLiteral("\"Apre\u00A0computo\u00A0ecc...\"")));
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);

    // "Calcolo Uomini-Giorno" asks first; No leaves the schedule closed.
    int crono = 0;
    Servizi().Crono = [&] { ++crono; };
    f->AggiornaCollegamenti();
    // Answers are used in order. The first trigger gets No and crono stays 0; the second gets Yes
    // and crono becomes 1.
    Prova().risposte = {QMessageBox::No, QMessageBox::Yes};
    AzioneDi(*f, "mnuUominiGiorno")->trigger();
    EXPECT_EQ(crono, 0);
    AzioneDi(*f, "mnuUominiGiorno")->trigger();
    EXPECT_EQ(crono, 1);
    EXPECT_TRUE(Prova().UltimoMessaggio().endsWith(QStringLiteral("Attivare ora il Crono Programma ?")));
}

TEST(Comandi, FinestreDiAltriSottosistemi)
{
    CartelleAvvio cartelle("collegati");
    auto f = AvviaFinestraPrincipale();
    // The worksheet window taken away, as the other subsystems' windows are.
    Servizi().MostraFinestraComputo = nullptr;
    Servizi().PrezziAnalisi = nullptr;
    Servizi().Tariffe = nullptr;
    Servizi().TabelleMateriali = nullptr;
    Servizi().Crono = nullptr;
    Servizi().QuadroEconomico = nullptr;
    Servizi().CertificatoLibero = nullptr;
    // Emptying a callback does not touch the menu by itself. This call looks at the callbacks
    // again and enables or disables the commands, so it has to follow every change whose effect on
    // the menu is to be seen.
    f->AggiornaCollegamenti();
    // Without their windows the commands stay in sight but disabled.
    for (const char* nome : {"mnuRaffronto", "mnuGestioneTariffe", "mnuAnalisi", "mnuTabelleMat", "mnuCrono",
                             "mnuQuadroEconomico", "mnuCertificato"}) {
        EXPECT_TRUE(AzioneDi(*f, nome)->isVisible()) << nome;
        EXPECT_FALSE(AzioneDi(*f, nome)->isEnabled()) << nome;
    }
    // The file manager is built: works and bills are reached from the start.
    EXPECT_TRUE(AzioneDi(*f, "mnuFApre")->isEnabled());
    // The guide and the calculator are there.
    EXPECT_TRUE(f->findChild<QPushButton*>(QStringLiteral("cmdHelp(0)"))->isEnabled());
    EXPECT_TRUE(f->findChild<QToolButton*>(QStringLiteral("Image2(0)"))->isEnabled());
    // These items do not depend on the callbacks emptied above: they must stay enabled.
    for (const char* nome : {"mnuGruppi", "mnuSicMan", "mnuPHelp", "mnuImporta(1)", "mnuLista", "mnuFEsce"})
        EXPECT_TRUE(AzioneDi(*f, nome)->isEnabled()) << nome;

    // Wired, they open their window with the values the command sets.
    QString modoCrono;
    QString tariffaAnalisi;
    // Starts at -1 so that the 0 expected later can come only from the callback having run.
    int slotAnalisi = -1;
    int quadro = 0;
    // The callback copies ModoScambio while the command is running. That is the only moment to see
    // "_Crn", because the command puts the previous value, "computo", back before trigger()
    // returns.
    Servizi().Crono = [&] { modoCrono = ModoScambio; };
    Servizi().QuadroEconomico = [&] { ++quadro; };
    // TariffaCorrente, too, is changed just for the call and is "Prova" again afterwards, so it is
    // copied from inside the callback. The bar separates the two parts: the result is "A|"
    // followed by the folder path.
    Servizi().PrezziAnalisi = [&] {
        tariffaAnalisi = TariffaCorrente + QLatin1Char('|') + PercorsoTariffa;
        slotAnalisi = SlotCorrente;
    };
    f->AggiornaCollegamenti();
    EXPECT_TRUE(AzioneDi(*f, "mnuCrono")->isEnabled());
    ModoScambio = QStringLiteral("computo");
    AzioneDi(*f, "mnuCrono")->trigger();
    EXPECT_EQ(modoCrono, QStringLiteral("_Crn"));
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));
    AzioneDi(*f, "mnuQuadroEconomico")->trigger();
    EXPECT_EQ(quadro, 1);

    // The analysis archive: a missing folder is told; otherwise the price-list window opens on it.
    TariffaCorrente = QStringLiteral("Prova");
    Prova().risposte = {QMessageBox::Ok};
    AzioneDi(*f, "mnuAnalisi")->trigger();
    EXPECT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().UltimoMessaggio().endsWith(
        QStringLiteral("/Prezzari/#perAnalisi/ NON ESISTE\nContattare il fornitore")));
    // Still empty because the absent folder ends the command before the price-list window is
    // called.
    EXPECT_TRUE(tariffaAnalisi.isEmpty());
    // mkpath creates the parent folders as well. The command is then repeated with no answer
    // queued, since no box may appear now: the message count stays at 1.
    QDir().mkpath(cartelle.Programma(QStringLiteral("Prezzari/#perAnalisi/Analisi")));
    AzioneDi(*f, "mnuAnalisi")->trigger();
    EXPECT_EQ(tariffaAnalisi,
              QStringLiteral("A|") + cartelle.Programma(QStringLiteral("Prezzari/#perAnalisi/Analisi/")));
    EXPECT_EQ(slotAnalisi, 0);
    EXPECT_EQ(TariffaCorrente, QStringLiteral("Prova"));
    EXPECT_EQ(Prova().messaggi.size(), 1);
}

TEST(Comandi, SulComputoMostrato)
{
    CartelleAvvio cartelle("sulcomputo");
    auto f = AvviaFinestraPrincipale();
    // Declared after the window, so the fake sheet is destroyed first.
    std::unique_ptr<FoglioFinto> foglio(MostraComputoFinto(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01"))));
    f->AttivaComandi(QStringLiteral("MDI"), true);

    struct Caso {
        int icona;
        // Calls expected before the final FuocoAlFoglio, which the loop takes off separately. Icon
        // 4, for example, records FuocoAlFoglio, BloccoRighi(C), FuocoAlFoglio; without the last
        // one, the two in its row remain.
        QStringList attese;
    } casi[] = {
        {4, {QStringLiteral("FuocoAlFoglio"), QStringLiteral("BloccoRighi(C)")}},
        {5, {QStringLiteral("FuocoAlFoglio"), QStringLiteral("BloccoRighi()")}},
        {6, {QStringLiteral("FuocoAlFoglio"), QStringLiteral("BloccoRighi(canc)")}},
        {11,
         {QStringLiteral("DeselezionaBlocco"), QStringLiteral("ConsenteComando(2)"), QStringLiteral("AggiungeRighi(0)"),
          QStringLiteral("QuantitaVoceChiama"), QStringLiteral("RighiCambiati(0)")}},
        {20, {QStringLiteral("DeselezionaBlocco"), QStringLiteral("InserisceSimboli(20)")}},
    };
    for (const Caso& c : casi) {
        foglio->chiamate.clear();
        f->cmdIcone_Click(c.icona);
        QStringList chiamate = foglio->chiamate;
        // Dropped wherever it occurs, so the test does not fix when or how often the hint is
        // hidden.
        chiamate.removeAll(QStringLiteral("NascondeSuggerimento"));
        // Every icon but the find and comment ones ends with the focus on the sheet.
        ASSERT_FALSE(chiamate.isEmpty());
        // takeLast() removes the entry while comparing it, so this line must come before the
        // comparison with attese. It needs a list that is not empty, hence the ASSERT above.
        EXPECT_EQ(chiamate.takeLast(), QStringLiteral("FuocoAlFoglio")) << c.icona;
        EXPECT_EQ(chiamate, c.attese) << c.icona;
    }

    // A refused check ends the command silently.
    foglio->consente = false;
    foglio->chiamate.clear();
    // The fake sheet now refuses the check, and PesoTondini must not be reached.
    f->cmdIcone_Click(14);
    EXPECT_FALSE(foglio->chiamate.contains(QStringLiteral("PesoTondini")));
    // Put back at once, or the refusal would also hold for the commands below.
    foglio->consente = true;

    // "Trova" on a bill of one chapter searches the whole bill; the Modifica menu waits for it.
    foglio->capitoli = 1;
    foglio->chiamate.clear();
    AzioneDi(*f, "mnuMTrova")->trigger();
    EXPECT_TRUE(foglio->chiamate.contains(QStringLiteral("ApreTrova(si)")));
    EXPECT_FALSE(MenuChiamato(*f, "mnuModifica")->isEnabled());

    // "Pro memoria": the summary grids in note mode, the mode word back to "computo"; the bill is
    // marked changed by the worksheet only when a note did change, never by the command itself.
    foglio->chiamate.clear();
    AzioneDi(*f, "mnuNote")->trigger();
    // The whole list is compared, so order and number of calls count. ControllaOperazione comes
    // before the grids are touched, and the switch to note mode comes last, after the focus has
    // gone to the sheet.
    EXPECT_EQ(foglio->chiamate,
              QStringList({QStringLiteral("ControllaOperazione"), QStringLiteral("GriglieRiepilogo(0)"),
                           QStringLiteral("RighiCambiati(0)"), QStringLiteral("FuocoAlFoglio"),
                           QStringLiteral("ImpostaGrigliaRiepilogo(note)")}));
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));
    EXPECT_EQ(StatiComputo(1).Modificato, 0);
    EXPECT_EQ(StatiComputo(1).DaSalvareAuto, 0);

    // "RILEGGE ARTICOLI da TARIFFE".
    foglio->chiamate.clear();
    AzioneDi(*f, "mnuRic(2)")->trigger();
    // RighiCambiati must follow the re-reading, so that it works on the new data. Unlike the
    // icons, this menu item does not end with the focus on the sheet.
    EXPECT_EQ(foglio->chiamate,
              QStringList({QStringLiteral("RecuperaDatiMancanti"), QStringLiteral("ListaArticoloDiRiferimento(/)"),
                           QStringLiteral("RighiCambiati(0)")}));

    // "&Salva" commits the row and saves.
    foglio->chiamate.clear();
    AzioneDi(*f, "mnuFSalva")->trigger();
    // The order matters: Salvarigo comes first so that the row still in hand is part of what
    // SalvaComputo saves.
    EXPECT_EQ(foglio->chiamate, QStringList({QStringLiteral("Salvarigo(-1)"), QStringLiteral("SalvaComputo")}));

    // The sheet's colours follow the table; its text is the background's contrast colour.
    ColoriFoglio[1][0] = 14;
    foglio->chiamate.clear();
    f->ImpostaColoriFoglio();
    // Colour 14 comes out as #ffff00. The text, #0000ff, is here its complement channel by
    // channel: 255 - 255 = 0 for red and green, 255 - 0 = 255 for blue.
    EXPECT_EQ(foglio->chiamate, QStringList({QStringLiteral("ColoraFoglio(#ffff00,#0000ff)")}));

    // The progress-statement table is only for a statement.
    QMouseEvent rilascio(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
    Prova().risposte = {QMessageBox::Ok};
    QApplication::sendEvent(f->findChild<QWidget*>(QStringLiteral("txtSal")), &rilascio);
    // One box in the whole test, the one of this click: all the commands above must have run
    // without a message.
    EXPECT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(
        QStringLiteral("La visualizzazione del Quadro Generale delle Quantità Contabilizzate")));
}

TEST(Comandi, ComputoInSolaLettura)
{
    CartelleAvvio cartelle("sololettura");
    auto f = AvviaFinestraPrincipale();
    // The second argument makes the fake bill read-only, which the commands below have to notice
    // for themselves, since "MDI" still brings them into sight.
    std::unique_ptr<FoglioFinto> foglio(
        MostraComputoFinto(cartelle.Dati(QStringLiteral("Scuola_Vlm/Variante01")), true));
    f->AttivaComandi(QStringLiteral("MDI"), true);

    for (const char* nome : {"mnuRic(0)", "mnuSSposta"}) {
        foglio->chiamate.clear();
        Prova().risposte = {QMessageBox::Ok};
        AzioneDi(*f, nome)->trigger();
        EXPECT_EQ(Prova().UltimoMessaggio(),
                  QStringLiteral("Impossibile apportare modifiche ad un Computo in Solo Lettura."));
        EXPECT_FALSE(foglio->chiamate.contains(QStringLiteral("RicalcolaSub"))) << nome;
    }
    Prova().risposte = {QMessageBox::Ok};
    AzioneDi(*f, "mnuFSalva")->trigger();
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("Il computo è di Solo Lettura e non può essere modificato, nè salvato"));
    // Two from the loop and one from the save: each refused command tells the user exactly once.
    EXPECT_EQ(Prova().messaggi.size(), 3);
    EXPECT_FALSE(foglio->chiamate.contains(QStringLiteral("SalvaComputo")));

    // "&STRUMENTI" offers the editing items disabled.
    f->cmdPulsanti_Click(3);
    for (const char* nome : {"mnuSSposta", "mnuRic(0)", "mnuEliminaVuoti", "mnuCambiaArticoli", "mnuSRecupera"})
        EXPECT_FALSE(AzioneDi(*f, nome)->isEnabled()) << nome;
    // The button pops the menu up; it is taken down again before the window is destroyed.
    MenuChiamato(*f, "mnuStrumenti")->hide();
}

TEST(Comandi, DallaFinestraPrincipaleConIlComputoMostrato)
{
    CartelleAvvio cartelle("conilcomputo");
    auto f = AvviaFinestraPrincipale();
    std::unique_ptr<FoglioFinto> foglio(MostraComputoFinto(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01"))));
    f->AttivaComandi(QStringLiteral("MDI"), true);
    // With a bill the tariffs are managed from the worksheet.
    Prova().risposte = {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
    // Three answers were queued together, one for each of the three commands from here on.
    AzioneDi(*f, "mnuGestioneTariffe")->trigger();
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(
        QStringLiteral("Questa procedura è disponibile solamente dalla videata d'avvio, senza computi aperti.")));
    AzioneDi(*f, "mnuRaffronto")->trigger();
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(
        QStringLiteral("Operazione non consentita se uno o più computi sono in elaborazione.")));
    // With a bill shown this item gives a plain message. Without one, in
    // MessaggiDellaVideataIniziale, it opens the help dialog; the empty dialoghiMostrati below
    // shows that this does not happen here.
    AzioneDi(*f, "mnuPHelp")->trigger();
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("La lista delle Procedure Collegate")));
    EXPECT_EQ(Prova().messaggi.size(), 3);
    EXPECT_TRUE(Prova().dialoghiMostrati.isEmpty());
}

TEST(Comandi, VoceRecenteDiUnFileEliminato)
{
    CartelleAvvio cartelle("recentesparito");
    auto f = AvviaFinestraPrincipale();
    // The path goes into the list without any file being created for it. Items are numbered from
    // 1, so the click on 1 below hits this entry.
    f->MostraRecenti({cartelle.Dati(QStringLiteral("Sparito_Vlm/Progetto01"))});
    Prova().risposte = {QMessageBox::Ok};
    f->mnuRecentFile_Click(1);
    EXPECT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Il file è stato eliminato o rinominato !"));
    // The file is looked for before its path is taken as the current one, so a failed opening
    // leaves no trace in PercorsoCorrente.
    EXPECT_TRUE(PercorsoCorrente.isEmpty());
}

TEST(Avvio, PrimaAttivazioneUnaVolta)
{
    CartelleAvvio cartelle("attivazione");
    int offerte = 0;
    // Put in place before the start, so that there are recovery files for the offer to be about.
    ScriveFileProva(cartelle.Dati(QStringLiteral("Temp/Backup")), {QStringLiteral("x")});
    ScriveFileProva(cartelle.Dati(QStringLiteral("Temp/NomeFile")), {QStringLiteral("x")});
    frmMDI f;
    Servizi().OffertaRecupero = [&] { ++offerte; };
    // A window that was never started offers nothing.
    f.PrimaAttivazione();
    EXPECT_EQ(offerte, 0);
    ASSERT_TRUE(f.AvviaProgramma({}));
    // Set again after AvviaProgramma, so that the counter is in place whatever the start has put
    // in this callback.
    Servizi().OffertaRecupero = [&] { ++offerte; };
    // Called twice on purpose: the second call must do nothing, so offerte ends at 1 and not at 2.
    f.PrimaAttivazione();
    f.PrimaAttivazione();
    EXPECT_EQ(offerte, 1);
    EXPECT_EQ(InizioSelezione, -1);
    EXPECT_EQ(FineSelezione, -1);
    // The offscreen screen (800 × 600 at 96 dpi) suits the program: no warning.
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

TEST(Timer, CopiaDiRecuperoDelComputoAttivo)
{
    CartelleAvvio cartelle("timer");
    auto f = AvviaFinestraPrincipale();
    auto* timer = f->findChild<QTimer*>(QStringLiteral("Timer2(0)"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    // 60000 ms is one minute, so one tick counts as one minute towards MinutiAutosalvataggio.
    EXPECT_EQ(timer->interval(), 60000);

    const QString percorso = cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01"));
    std::unique_ptr<FoglioFinto> foglio(MostraComputoFinto(percorso));
    // With a limit of 3, the first two ticks bring the counter to 2 and save nothing; the third
    // reaches the limit and makes the copy. The ticks are called by hand, so the test does not
    // wait for the real timer.
    MinutiAutosalvataggio = 3;
    // -1 tells the timer that there are changes to copy. The copy sets it back to 0, and without
    // it the ticks are not counted.
    StatiComputo(1).DaSalvareAuto = -1;
    f->Timer2_Timer(0);
    f->Timer2_Timer(0);
    EXPECT_FALSE(foglio->chiamate.contains(QStringLiteral("SalvaComputo")));
    EXPECT_EQ(f->ContatoreMinuti(), 2);
    f->Timer2_Timer(0);
    EXPECT_TRUE(foglio->chiamate.contains(QStringLiteral("SalvaComputo")));
    EXPECT_EQ(StatiComputo(1).DaSalvareAuto, 0);
    // The recovery copy must leave the bill itself as the current path.
    EXPECT_EQ(PercorsoCorrente, percorso);
    QStringList nota;
    ASSERT_TRUE(LeggeRigheFile(PercorsoNotaRecupero(), nota));
    // The third row of the note says which bill the copy belongs to. value() gives an empty string
    // if the note is shorter, so the check then fails without reading past the end.
    EXPECT_EQ(nota.value(2), percorso);

    // No change since the copy: the minutes do not count.
    f->Timer2_Timer(0);
    EXPECT_EQ(f->ContatoreMinuti(), 0);

    // The icons that start long work force the copy at once.
    StatiComputo(1).DaSalvareAuto = -1;
    foglio->chiamate.clear();
    f->cmdIcone_Click(13);
    // Exactly one save, although the minute counter stands at 0: the icon does not wait for the
    // limit.
    EXPECT_EQ(foglio->chiamate.count(QStringLiteral("SalvaComputo")), 1);
    EXPECT_EQ(StatiComputo(1).DaSalvareAuto, 0);
}

TEST(Comandi, DocumentiProgettualiEContabili)
{
    CartelleAvvio cartelle("documenti");
    auto f = AvviaFinestraPrincipale();
    std::unique_ptr<FoglioFinto> foglio(MostraComputoFinto(cartelle.Dati(QStringLiteral("Scuola_Vlm/SAL_02"))));
    // A number here is what makes the bill count as a progress statement, so it is set before the
    // button is clicked.
    SalCorrente = 2;
    QStringList schede;
    // Writes down the arguments of each call. The first click gives "2/si": open on tab 2 and set
    // it. The second gives "0/no": the tab is left to the window, and SchedaDocumenti goes from 2
    // to 0.
    Servizi().Documenti = [&](int scheda, bool imposta) {
        schede << QStringLiteral("%1/%2").arg(scheda).arg(imposta ? QStringLiteral("si") : QStringLiteral("no"));
    };
    // The button is enabled only once this call has seen the new callback.
    f->AggiornaCollegamenti();
    EXPECT_TRUE(f->findChild<QPushButton*>(QStringLiteral("cmdPulsanti(0)"))->isEnabled());
    // The first time a statement opens on the accounting tab; then the window keeps its own.
    f->cmdPulsanti_Click(0);
    EXPECT_EQ(SchedaDocumenti, 2);
    f->cmdPulsanti_Click(0);
    EXPECT_EQ(SchedaDocumenti, 0);
    EXPECT_EQ(schede, QStringList({QStringLiteral("2/si"), QStringLiteral("0/no")}));
    EXPECT_TRUE(foglio->chiamate.contains(QStringLiteral("RighiCambiati(0)")));
    EXPECT_EQ(foglio->chiamate.last(), QStringLiteral("FuocoAlFoglio"));
}

TEST(Comandi, InterruttoriDegliImporti)
{
    CartelleAvvio cartelle("interruttori");
    auto f = AvviaFinestraPrincipale();
    auto* netti = f->findChild<QCheckBox*>(QStringLiteral("chRibasso"));
    auto* incrementi = f->findChild<QCheckBox*>(QStringLiteral("chIncrementi"));
    ASSERT_NE(netti, nullptr);
    ASSERT_NE(incrementi, nullptr);

    // The amounts read "Importi CON Incrementi" as it stands, however it was set.
    incrementi->click();
    EXPECT_TRUE(ImportiConIncrementi);
    // setChecked() emits toggled() but not clicked(), so the global has to follow the state of the
    // box and not just the user's clicks.
    incrementi->setChecked(false);
    EXPECT_FALSE(ImportiConIncrementi);

    // With no bill in sight "Importi NETTI" changes nothing.
    ImportiNetti = false;
    // The click is accepted by the box, but the global must stay false while no bill is shown.
    netti->click();
    EXPECT_FALSE(ImportiNetti);

    std::unique_ptr<FoglioFinto> foglio(MostraComputoFinto(cartelle.Dati(QStringLiteral("Scuola_Vlm/Variante01"))));
    // Window, top bar and sheet are all brought up, because this switch works only with a bill in
    // sight.
    f->show();
    f->AttivaPulsanti(false);
    foglio->show();
    // Starts from an unticked box whatever the earlier click left, so that the next click ticks
    // it.
    netti->setChecked(false);
    netti->click();
    EXPECT_TRUE(ImportiNetti);
    // The list holds the calls of that one click. Showing the windows and unticking the box by
    // code must not have reached the sheet.
    EXPECT_EQ(foglio->chiamate, QStringList({QStringLiteral("RighiCambiati(0)"), QStringLiteral("FuocoAlFoglio")}));

    // The amount bar laid out from core reaches these controls: a statement shows its box and "?".
    SalCorrente = 2;
    // The layout is worked out from SalCorrente, so the number has to be set before this call.
    AggiornaBarraImporti();
    EXPECT_FALSE(f->findChild<QWidget*>(QStringLiteral("txtSal"))->isHidden());
    EXPECT_FALSE(f->findChild<QWidget*>(QStringLiteral("cmdHelp(1)"))->isHidden());
    // A global outlives the window, so it is left at false for whatever test runs next in the same
    // process.
    ImportiConIncrementi = false;
}
