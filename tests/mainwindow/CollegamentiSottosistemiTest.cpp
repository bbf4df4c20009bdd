// The windows of the other subsystems reached as the user reaches them: the main window's menus,
// the worksheet's chapter labels, the documents window's buttons and the file manager's.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "accounting/DatiGenerali.h"
#include "accounting/FileQuadro.h"
#include "accounting/finestre/frmQuadroEconomico.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "chapters/TabellaCapitoli.h"
#include "chapters/finestre/frmCapitoli.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "core/finestre/ListaBreve.h"
#include "documents/DocumentoStampa.h"
#include "exchange/AvvisoImportazione.h"
#include "prices/finestre/frmAnalisi.h"
#include "prices/finestre/frmPrezzi.h"
#include "mainwindow/finestre/frmApreFile.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"
#include "worksheet/finestre/FrmDati.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A dialog handler that only records that the window came up, and closes it.
std::function<int(QDialog&)> ChiudeCollegata()
{
    return [](QDialog&) { return int(QDialog::Rejected); };
}

QString CartellaLavoroCollegamenti(const FrmDati* foglio)
{
    return QFileInfo(foglio->Computo()->Percorso()).absolutePath();
}

void ClicSinistroCollegamenti(QWidget* w)
{
    QMouseEvent premuto(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &premuto);
}

// The text of the temporary document written last (the one the offer is showing).
QString UltimoDocumentoCollegamenti()
{
    const QFileInfo base(BaseDocumentoTemporaneo());
    const QFileInfoList documenti =
        QDir(base.absolutePath()).entryInfoList({base.fileName() + QStringLiteral("-*.rtf")}, QDir::Files, QDir::Time);
    QString testo;
    if (!documenti.isEmpty())
        LeggeFileTesto(documenti.first().absoluteFilePath(), testo);
    return testo;
}

// The offer of a written document: its text kept, the offer closed.
std::function<int(QDialog&)> OffertaCollegamenti(QString* testo)
{
    return [testo](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOpzioniStampe"));
        *testo = UltimoDocumentoCollegamenti();
        return int(QDialog::Rejected);
    };
}

} // namespace

TEST(CollegamentiSottosistemi, ProcedureDellaVideataDAvvio)
{
    CartelleAvvio cartelle("collegamenti-avvio");
    auto f = AvviaFinestraPrincipale();
    const struct {
        const char* comando;
        const char* finestra;
    } casi[] = {
        {"mnuCrono", "frmCrono"},
        {"mnuQuadroEconomico", "frmQuadroEconomico"},
        {"mnuCertificato", "frmDGL"},
    };
    for (const auto& c : casi) {
        QAction* azione = AzioneDi(*f, c.comando);
        ASSERT_TRUE(azione->isEnabled()) << c.comando;
        Prova().dialoghiMostrati.clear();
        Prova().dialoghi << ChiudeCollegata();
        azione->trigger();
        EXPECT_EQ(Prova().dialoghiMostrati, QStringList{QString::fromLatin1(c.finestra)}) << c.comando;
    }
}

TEST(CollegamentiSottosistemi, DatiGeneraliECapitoliDalComputoAperto)
{
    CartelleAvvio cartelle("collegamenti-computo");
    auto f = ProvaFoglio::Avvia();
    FrmDati* foglio = ProvaFoglio::Apre(
        *f, ProvaFoglio::ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 2, 1).percorso);
    ASSERT_NE(foglio, nullptr);
    // The activation read the work's contract record, writing it for a work that had none.
    EXPECT_FALSE(TrovaPercorso(UnisciPercorso(CartellaLavoroCollegamenti(foglio), NomeFileDatiGenerali)).isEmpty());
    EXPECT_EQ(CartellaDatiGenerali(), CartellaLavoroCollegamenti(foglio));

    // DATI_GENERALI opens the general data of that work; what is saved there reaches its file.
    Prova().dialoghiMostrati.clear();
    Prova().dialoghi << [](QDialog& d) {
        d.show();
        d.findChild<QLineEdit*>(QStringLiteral("txtEnte(0)"))->setText(QStringLiteral("Comune di Roccabianca"));
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
        return d.result();
    };
    AzioneDi(*f, "mnuDatiGen")->trigger();
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{QStringLiteral("frmDGL")});
    DatiGeneraliLavoro letto;
    ASSERT_TRUE(LeggeFileDatiGenerali(CartellaLavoroCollegamenti(foglio), letto));
    EXPECT_EQ(letto.Ente[0], QStringLiteral("Comune di Roccabianca"));

    // F4 opens the chapter editor over the bill; a chapter added there and confirmed reaches the
    // bill, which is then marked changed.
    const int capitoli = foglio->Dati().righi.nSub();
    ASSERT_EQ(StatiComputo(1).Modificato, 0);
    Prova().dialoghiMostrati.clear();
    Prova().dialoghi << [](QDialog& d) {
        auto& editor = dynamic_cast<frmCapitoli&>(d);
        editor.FGrid1_Click(editor.Tabella().Chiusura(), ColCapitoli::Titolo);
        editor.findChild<QPushButton*>(QStringLiteral("cmdAggiunge(2)"))->click();
        editor.cmdOK_Click();
        EXPECT_TRUE(editor.Confermato());
        return int(QDialog::Accepted);
    };
    AzioneDi(*f, "mnuCapitoli")->trigger();
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{QStringLiteral("frmCapitoli")});
    EXPECT_EQ(foglio->Dati().righi.nSub(), capitoli + 1);
    EXPECT_EQ(foglio->Computo()->NumeroCapitoli(), capitoli + 1);
    EXPECT_NE(StatiComputo(1).Modificato, 0);

    // A click on a chapter label opens it too; "Annulla" leaves the bill as it is.
    Prova().dialoghiMostrati.clear();
    Prova().dialoghi << [](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("cmdAnnulla"))->click();
        return d.result();
    };
    ClicSinistroCollegamenti(foglio->findChild<QLabel*>(QStringLiteral("lbSUB(3)")));
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{QStringLiteral("frmCapitoli")});
    EXPECT_EQ(foglio->Dati().righi.nSub(), capitoli + 1);
}

TEST(CollegamentiSottosistemi, DocumentiProgettualiDelComputo)
{
    CartelleAvvio cartelle("collegamenti-documenti");
    auto f = ProvaFoglio::Avvia();
    FrmDati* foglio = ProvaFoglio::Apre(
        *f, ProvaFoglio::ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 2, 1).percorso);
    ASSERT_NE(foglio, nullptr);
    // Each design command of the documents window opens its window.
    const struct {
        const char* pulsante;
        const char* finestra;
    } casi[] = {
        {"cmdProgettuali(5)", "frmCrono"},
        {"cmdProgettuali(6)", "frmQuadroEconomico"},
        {"cmdOneriSic", "frmOpzioniSic"},
    };
    for (const auto& c : casi) {
        Prova().dialoghiMostrati.clear();
        Prova().dialoghi << [&c](QDialog& d) {
            auto* p = d.findChild<QPushButton*>(QString::fromLatin1(c.pulsante));
            EXPECT_TRUE(p && p->isEnabled()) << c.pulsante;
            if (p)
                p->click();
            return int(QDialog::Rejected);
        };
        Prova().dialoghi << ChiudeCollegata();
        f->findChild<QPushButton*>(QStringLiteral("cmdPulsanti(0)"))->click();
        EXPECT_EQ(Prova().dialoghiMostrati, (QStringList{"FrmDocumenti", QString::fromLatin1(c.finestra)}))
            << c.pulsante;
    }
}

TEST(CollegamentiSottosistemi, GestioneSalEImportazioneDallaGestioneFile)
{
    CartelleAvvio cartelle("collegamenti-gestione-file");
    const QString lavoro = cartelle.Dati(QStringLiteral("Scuola_Vlm"));
    ProvaFoglio::ScriveComputo(lavoro + QStringLiteral("/Progetto01"), 1, 1, 1);
    auto f = AvviaFinestraPrincipale();
    const struct {
        const char* comando;
        const char* finestra;
    } casi[] = {
        {"cmdOK(0)", "frmSalFittizi"},
    };
    for (const auto& c : casi) {
        UltimaCartella = lavoro;
        Prova().dialoghiMostrati.clear();
        Prova().dialoghi << [&c](QDialog& d) {
            auto* p = d.findChild<QPushButton*>(QString::fromLatin1(c.comando));
            EXPECT_TRUE(p && p->isEnabled()) << c.comando;
            if (p)
                p->click();
            return int(QDialog::Rejected);
        };
        Prova().dialoghi << ChiudeCollegata();
        AzioneDi(*f, "mnuFApre")->trigger();
        EXPECT_EQ(Prova().dialoghiMostrati, (QStringList{"frmApreFile", QString::fromLatin1(c.finestra)})) << c.comando;
    }
    // "IMPORTA da formato PWE/XPWE" of the file manager opens the import window on the work.
    UltimaCartella = lavoro;
    Prova().dialoghiMostrati.clear();
    Prova().dialoghi << [](QDialog& d) {
        auto* voce = d.findChild<QAction*>(QStringLiteral("mnuImporta(1)"));
        EXPECT_TRUE(voce && voce->isEnabled());
        if (voce)
            voce->trigger();
        return int(QDialog::Rejected);
    };
    Prova().dialoghi << ChiudeCollegata();
    AzioneDi(*f, "mnuFApre")->trigger();
    EXPECT_EQ(Prova().dialoghiMostrati, (QStringList{"frmApreFile", "frmImporta"}));
}

TEST(CollegamentiSottosistemi, AvvisoAllaPrimaAperturaDiUnComputoImportato)
{
    CartelleAvvio cartelle("collegamenti-pwe");
    const QString percorso =
        ProvaFoglio::ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 2, 1).percorso;
    // The bill as the import leaves it: its annotation is the import mark.
    QStringList righe;
    ASSERT_TRUE(LeggeRigheFile(percorso, righe));
    righe[5] = righe.at(5).left(5) + Parola::AnnotazionePwe;
    ASSERT_TRUE(ScriveRigheFile(percorso, righe));
    auto f = ProvaFoglio::Avvia();
    // The notes on imported bills are shown once, after the window is up; then what the
    // completion from the archives found (the bill's price list is not installed here).
    Prova().risposte << QMessageBox::Ok << QMessageBox::Ok;
    FrmDati* foglio = ProvaFoglio::Apre(*f, percorso);
    ASSERT_NE(foglio, nullptr);
    QApplication::processEvents();
    ASSERT_EQ(Prova().messaggi.size(), 2);
    EXPECT_EQ(Prova().messaggi.at(0).testo, NoteImportazionePwe());
    EXPECT_NE(StatiComputo(1).TitoloComputo, Parola::AnnotazionePwe);
    EXPECT_NE(StatiComputo(1).Modificato, 0);
    const int mostrati = int(Prova().messaggi.size());
    foglio->Disattiva();
    foglio->Attiva();
    QApplication::processEvents();
    EXPECT_EQ(Prova().messaggi.size(), mostrati);
}

TEST(CollegamentiSottosistemi, StampeDeiPrezzariEDelleAnalisi)
{
    CartelleAvvio cartelle("collegamenti-stampe", false);
    auto f = ProvaFoglio::AvviaConTariffeEsempio();
    // "Gestione Archivi Analisi Prezzi e Analisi", then "Stampa" of its pop-up menu: the shown
    // archive becomes a document and is offered.
    QString documento;
    Prova().dialoghiMostrati.clear();
    Prova().dialoghi << [](QDialog& d) {
        auto& prezzi = dynamic_cast<frmPrezzi&>(d);
        QAction* stampa = prezzi.MenuComandi()->findChild<QAction*>(QStringLiteral("mnuStampa"));
        EXPECT_TRUE(stampa->isVisible() && stampa->isEnabled());
        stampa->trigger();
        return int(QDialog::Rejected);
    };
    Prova().dialoghi << OffertaCollegamenti(&documento);
    AzioneDi(*f, "mnuAnalisi")->trigger();
    EXPECT_EQ(Prova().dialoghiMostrati, (QStringList{"frmPrezzi", "frmOpzioniStampe"}));
    EXPECT_TRUE(documento.startsWith(QStringLiteral("{\\rtf"))) << documento.left(40).toStdString();

    // A tariff of several groups: "Tutti i Raggruppamenti in lista" prints every group in one
    // document and leaves the shown group loaded.
    TariffaCorrente = ProvaFoglio::ListinoEsempio;
    ArticoloCorrente.clear();
    PercorsoTariffa.clear();
    ModoScambio.clear();
    frmPrezzi prezzi;
    prezzi.Apre(ContestoPrezzi{});
    prezzi.SelezionaGruppo(
        ProvaFoglio::RigaConTesto(prezzi.findChild<ListaBreve*>(QStringLiteral("FGrid1")), 0, "ED02"));
    const QString mostrato = PercorsoTariffa;
    QMenu* menu = prezzi.MenuComandi();
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("mnuStampa"))->isVisible());
    EXPECT_TRUE(menu->findChild<QMenu*>(QStringLiteral("mnuStampaGruppi"))->menuAction()->isVisible());
    Prova().dialoghi << OffertaCollegamenti(&documento);
    menu->findChild<QAction*>(QStringLiteral("mnuStampaGruppi(1)"))->trigger();
    for (const char* codice : {"ED01.010", "ED02.020"})
        EXPECT_TRUE(documento.contains(QString::fromLatin1(codice))) << codice;
    EXPECT_EQ(PercorsoTariffa, mostrato);
    // "Raggruppamento Corrente" only the shown one.
    const QString tutti = documento;
    Prova().dialoghi << OffertaCollegamenti(&documento);
    menu->findChild<QAction*>(QStringLiteral("mnuStampaGruppi(0)"))->trigger();
    EXPECT_TRUE(documento.contains(QStringLiteral("ED02.020")));
    EXPECT_FALSE(documento.contains(QStringLiteral("ED01.010")));
    EXPECT_LT(documento.size(), tutti.size());

    // "Stampa" of the analysis window writes that analysis.
    std::unique_ptr<frmAnalisi> analisi(frmAnalisi::Esempio());
    Prova().dialoghi << OffertaCollegamenti(&documento);
    analisi->findChild<QPushButton*>(QStringLiteral("cmdStampa"))->click();
    EXPECT_TRUE(documento.contains(QStringLiteral("NP.001")));
    EXPECT_TRUE(documento.contains(QStringLiteral("Cemento tipo 325")));
    EXPECT_FALSE(documento.contains(QStringLiteral("PREZZO DI CONTRATTO")));

    // In a variant tendered by unit-price offers the contract price is settled first, then
    // printed under the analysis.
    SlotCorrente = 1;
    PercorsoCorrente = cartelle.Dati(QStringLiteral("Scuola_Vlm/Variante01"));
    SalCorrente = 0;
    ContrattoLavoro.Gara = TipoGara::OffertaPrezziUnitari;
    int chiesti = 0;
    CollegatiAnalisi().PrezzoContratto = [&chiesti](QWidget*, const QString&, QString&, QString& prezzo) {
        ++chiesti;
        prezzo = QStringLiteral("140,00");
        return true;
    };
    Prova().dialoghi << OffertaCollegamenti(&documento);
    analisi->findChild<QPushButton*>(QStringLiteral("cmdStampa"))->click();
    EXPECT_EQ(chiesti, 1);
    EXPECT_TRUE(documento.contains(QStringLiteral("PREZZO DI CONTRATTO")));
    EXPECT_TRUE(documento.contains(QStringLiteral("NP.001")));
}

TEST(CollegamentiSottosistemi, ElencoPrezziSfogliaLeTariffe)
{
    CartelleAvvio cartelle("collegamenti-elenco", false);
    auto f = ProvaFoglio::AvviaConTariffeEsempio();
    FrmDati* foglio = ProvaFoglio::Apre(
        *f, ProvaFoglio::ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 2, 1).percorso);
    ASSERT_NE(foglio, nullptr);
    // Documents > "ELENCO PREZZI" > "Sfoglia Tariffe" opens the price-list window in its list mode.
    Prova().dialoghiMostrati.clear();
    Prova().dialoghi << [](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("cmdProgettuali(1)"))->click();
        return int(QDialog::Rejected);
    };
    Prova().dialoghi << [](QDialog& d) {
        auto* sfoglia = d.findChild<QPushButton*>(QStringLiteral("Command1(1)"));
        EXPECT_TRUE(sfoglia->isEnabled());
        sfoglia->click();
        return int(QDialog::Rejected);
    };
    Prova().dialoghi << [](QDialog& d) {
        EXPECT_EQ(ModoScambio, QStringLiteral("elenco"));
        EXPECT_TRUE(d.findChild<QWidget*>(QStringLiteral("ListaArticoliElenco"))->isVisibleTo(&d));
        return int(QDialog::Rejected);
    };
    f->findChild<QPushButton*>(QStringLiteral("cmdPulsanti(0)"))->click();
    EXPECT_EQ(Prova().dialoghiMostrati, (QStringList{"FrmDocumenti", "frmElenco", "frmPrezzi"}));
}

TEST(CollegamentiSottosistemi, QuadroEconomicoDelComputoSalvatoConEsso)
{
    CartelleAvvio cartelle("collegamenti-quadro");
    auto f = ProvaFoglio::Avvia();
    const ProvaFoglio::ComputoGenerato generato =
        ProvaFoglio::ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 2, 1);
    FrmDati* foglio = ProvaFoglio::Apre(*f, generato.percorso);
    ASSERT_NE(foglio, nullptr);
    ASSERT_TRUE(TrovaPercorso(PercorsoFileQuadro(generato.percorso)).isEmpty());
    // Documents > "QUADRO ECONOMICO": the works of the bill in section A; "Salva" writes the
    // summary beside the bill.
    double lavori = 0;
    Prova().dialoghi << [](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("cmdProgettuali(6)"))->click();
        return int(QDialog::Rejected);
    };
    Prova().dialoghi << [&lavori](QDialog& d) {
        auto& quadro = dynamic_cast<frmQuadroEconomico&>(d);
        for (const RigoQuadro& r : quadro.Tabella().righi) {
            QString importo = r[CellaQuadro::TotaleSotto];
            if (r.Fisso() && r.HaSotto())
                lavori += ValNumero(CompattaLire(importo));
        }
        quadro.cmdVai_Click(0);
        return int(QDialog::Rejected);
    };
    // The bill stores no options yet: the save asks before giving it the summary's, O.K.
    QString domanda;
    Prova().dialoghi << LeggeAiuto(&domanda);
    f->findChild<QPushButton*>(QStringLiteral("cmdPulsanti(0)"))->click();
    EXPECT_FALSE(domanda.isEmpty());
    EXPECT_NEAR(lavori, generato.totale, 0.005);
    EXPECT_FALSE(TrovaPercorso(PercorsoFileQuadro(generato.percorso)).isEmpty());
    EXPECT_EQ(StatiComputo(1).Modificato, 0);

    // With a bill open the main menu's entry refuses, saying why.
    Prova().risposte << QMessageBox::Ok;
    AzioneDi(*f, "mnuQuadroEconomico")->trigger();
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Procedura attivabile autonomamente")));
}

TEST(CollegamentiSottosistemi, RaffrontoDallaGestioneFile)
{
    CartelleAvvio cartelle("collegamenti-raffronto");
    const QString lavoro = cartelle.Dati(QStringLiteral("Scuola_Vlm"));
    ProvaFoglio::ScriveComputo(lavoro + QStringLiteral("/Progetto01"), 2, 3, 2);
    ProvaFoglio::ScriveComputo(lavoro + QStringLiteral("/Variante01"), 2, 4, 2);
    auto f = AvviaFinestraPrincipale();
    UltimaCartella = lavoro;
    Prova().dialoghiMostrati.clear();
    // "QUADRO DI RAFFRONTO": the file manager on its comparison panel, two bills chosen, O.K.
    Prova().dialoghi << [&lavoro](QDialog& d) {
        auto* gestione = qobject_cast<frmApreFile*>(&d);
        EXPECT_TRUE(gestione);
        if (!gestione)
            return int(QDialog::Rejected);
        EXPECT_EQ(gestione->PannelloAperto(), frmApreFile::Pannello::Raffronto);
        gestione->ImpostaRaffronto(0, lavoro + QStringLiteral("/Progetto01"));
        gestione->ImpostaRaffronto(1, lavoro + QStringLiteral("/Variante01"));
        auto* ok = d.findChild<QPushButton*>(QStringLiteral("cmdConfronto(0)"));
        EXPECT_TRUE(ok && ok->isEnabled());
        if (ok)
            ok->click();
        return int(QDialog::Rejected);
    };
    int righe = 0;
    Prova().dialoghi << [&righe](QDialog& d) {
        if (auto* g = d.findChild<QAbstractItemView*>(QStringLiteral("FGrid1")))
            righe = g->model()->rowCount();
        return int(QDialog::Rejected);
    };
    AzioneDi(*f, "mnuRaffronto")->trigger();
    EXPECT_EQ(Prova().dialoghiMostrati, (QStringList{"frmApreFile", "frmRaffronto"}));
    EXPECT_GT(righe, 4);
}
