/*
 * Exercises the price editor in two ways. Some tests open the prices window on a work folder and
 * let its commands show the editor, driven by a function queued in Prova().dialoghi. Others build
 * the editor on the stack, fill its boxes, call Prepara and press OK, with TestoArchivio pointing
 * at a local string that receives the article. Both rest on global state set beforehand:
 * TariffaCorrente selects the rules, and ModoScambio brings the mode in and carries the article's
 * header line out after OK. Answers to message boxes are queued in Prova().risposte before the
 * click that raises them.
 */
#include "core/finestre/Caselle.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/Importi.h"
#include "core/RtfLettore.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "prices/archivi/NumerazioneArchivio.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmAnalisi.h"
#include "prices/finestre/frmEditaPrezzo.h"
#include "prices/finestre/frmLineeGuida.h"
#include "prices/finestre/frmPrezzi.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include "SupportoPrezzi.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Internal prices Pft001 … Pft009 of the work, its project bill open as the editable one.
QByteArray NoveInterni()
{
    // Number i serves as code, project price and contract price, so a test can tell from the
    // figures which article it is looking at: Pft004 has 4.00/4.00. The two zeros are fixed text,
    // so the codes keep three digits only up to 9. QString::arg leaves "0.00% " and "0.00%>" alone
    // because no digit follows those percent signs.
    QByteArray b;
    for (int i = 1; i <= 9; ++i)
        b += B(QStringLiteral("Art. Pft00%1 Mq|%1.00/%1.00\nPrezzo %1\n<Manodopera=0.00% Sicurezza=0.00%>\n")
                   .arg(i)
                   .toUtf8()
                   .constData());
    return b;
}

// A work folder with nine internal prices and one statement, and the prices window already open on
// it in slot 1. A test selects an article, queues the editor's actions with Editor and then calls
// the window's command; Testo shows the outcome.
struct InterniAperti {
    explicit InterniAperti(const QString& nome, const QString& valuta = QStringLiteral("Euro"))
        : programma(nome)
    {
        // The currency is set after ProgrammaProva is constructed and before the window opens, so
        // the window starts in the currency the test asked for.
        ValutaLavoro = valuta;
        ScriveByteProva(programma.lavoro + QStringLiteral("/0_In1"), NoveInterni());
        // The work's statement has its prices, none of them internal.
        ScriveByteProva(programma.lavoro + QStringLiteral("/SAL_01_Prz"), "1\t\tE.01\t\t1\t2\tMq\r\n");
        // The path, slot, tariff and mode are globals that the window and the editor share, so
        // they are set before Apre. SlotCorrente and the context's slot have to name the same
        // bill, here 1.
        PercorsoCorrente = programma.lavoro + QStringLiteral("/Progetto01");
        SlotCorrente = 1;
        TariffaCorrente = Archivi::PrezziInterni;
        ModoScambio = QString(Modo::Computo);
        ContestoPrezzi c;
        c.slot = 1;
        c.modificabile = true;
        finestra.Apre(c);
    }
    // The editor the next EDITA or add opens, driven by fa; its result.
    void Editor(std::function<void(frmEditaPrezzo&)> fa)
    {
        // Nothing runs yet: the function waits in the queue until a command shows a dialog, and fa
        // is copied so that it is still there by then. Prepara is called here, so fa must not call
        // it. The reference cast throws if a different dialog turns up. The value returned is the
        // editor's own result, 0 when fa neither accepts nor cancels.
        Prova().dialoghi << [fa](QDialog& d) {
            auto& e = dynamic_cast<frmEditaPrezzo&>(d);
            e.Prepara();
            fa(e);
            return e.result();
        };
    }
    // The text held by the window's pane, not the file on disk; a test that cares about the saved
    // file has to read it separately.
    QString Testo() const { return finestra.Pannello().Testo(); }

    // Declared before the window on purpose: members are built in this order and destroyed in
    // reverse, so the test environment exists before the window and outlasts it.
    ProgrammaProva programma;
    frmPrezzi finestra;
};

} // namespace

// Follows one archive through an addition and then a rename. The second half relies on the first:
// the new article goes to the end, so index 3 is still Pft004 when it is selected again.
TEST(frmEditaPrezzo, AggiungeIlCodiceSeguenteERinominaRiordinando)
{
    InterniAperti a(QStringLiteral("editor_aggiunge"));
    ASSERT_EQ(a.finestra.Pannello().Articoli(), 9);
    // The internal prices offer editing and adding, by button and by menu.
    for (const char* nome : {"cmdEdita", "cmdAggiunge(0)", "cmdAggiunge(1)"}) {
        auto* p = a.finestra.findChild<QPushButton*>(QString::fromLatin1(nome));
        ASSERT_NE(p, nullptr) << nome;
        EXPECT_TRUE(p->isEnabled() && !p->isHidden()) << nome;
    }
    for (const char* nome : {"mnuEdita", "mnuAggiunge"})
        EXPECT_TRUE(a.finestra.MenuComandi()->findChild<QAction*>(QString::fromLatin1(nome))->isEnabled()) << nome;
    // Positions count from zero, so 3 is Pft004. The selection does not steer the proposed code,
    // which follows the highest one in use: after Pft009 comes Pft010.
    a.finestra.SelezionaCodice(3);
    ASSERT_TRUE(a.finestra.RigCod.contains(QStringLiteral("Pft004")));
    QString proposto;
    a.Editor([&proposto](frmEditaPrezzo& e) {
        proposto = e.Text1->text();
        e.Text3->setText(QStringLiteral("Mc"));
        // Typed the Italian way, with a point for thousands and a comma for decimals; the archive
        // holds 1250.50. The contract price is emptied next, and the saved header repeats the
        // project price in its place: 1250.50/1250.50.
        e.txtPrezzo[0]->setText(QStringLiteral("1.250,50"));
        e.txtPrezzo[1]->clear();
        e.txtEsteso->setPlainText(QStringLiteral("Nuovo articolo"));
        e.cmdOK_Click();
    });
    a.finestra.mnuAltri_Click(2);
    EXPECT_EQ(proposto, QStringLiteral("Pft010"));
    // On OK the editor leaves the article's header line in ModoScambio, so the window has to put
    // its own mode back; otherwise the next command would start from a header line instead of
    // "computo".
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));
    EXPECT_TRUE(a.Testo().endsWith(T("Art. Pft009 Mq|9.00/9.00\nPrezzo 9\n<Manodopera=0.00% Sicurezza=0.00%>\n"
                                     "Art. Pft010 Mc|1250.50/1250.50\nNuovo articolo\n"
                                     "<Manodopera=0.00% Sicurezza=0.00%>")))
        << a.Testo().toStdString();
    EXPECT_EQ(a.finestra.Pannello().Articoli(), 10);

    // Pft004 renamed: the archive text follows the new code order.
    a.finestra.SelezionaCodice(3);
    a.Editor([](frmEditaPrezzo& e) {
        e.Text1->setText(QStringLiteral("Aaa"));
        e.cmdOK_Click();
    });
    a.finestra.cmdEdita_Click();
    // "Aaa" sorts before every "Pft" code, so the renamed article moves from fourth place to
    // first, in the list of codes and in the archive text alike. RigCod has to follow it there, or
    // later commands would act on another article.
    EXPECT_EQ(a.finestra.Pannello().Codici().mid(0, 3), QStringList({"Aaa", "Pft001", "Pft002"}));
    EXPECT_TRUE(a.Testo().startsWith(T("Art. Aaa Mq|4.00/4.00\nPrezzo 4\n<Manodopera=0.00% Sicurezza=0.00%>\n")))
        << a.Testo().toStdString();
    EXPECT_TRUE(a.finestra.RigCod.startsWith(QStringLiteral("Art. Aaa ")));
}

TEST(frmEditaPrezzo, CodiceONpGiaUsatiRestanoNellEditor)
{
    InterniAperti a(QStringLiteral("editor_doppi"));
    // Np003 is not in the archive text. It appears only here, as the second tab-separated field of
    // an entry for slot 1, so its refusal proves that the editor looks beyond the archive being
    // edited.
    ListaCorretti(1) = QStringList{QStringLiteral("chiave"), QStringLiteral("x\tNp003\ty")};
    a.finestra.SelezionaCodice(0);
    const QString prima = a.Testo();
    struct Caso {
        const char* codice;
        const QString* messaggio;
    };
    // The archive has "Pft002" while the case types "pft002", so the comparison must ignore
    // capitals. The article being edited is Pft001, which makes Pft002 someone else's code.
    const Caso casi[] = {{"pft002", &TestiEditorPrezzo::CodiceDoppio}, {"Np003", &TestiEditorPrezzo::NpAssegnato}};
    for (const Caso& c : casi) {
        bool aperto = false;
        a.Editor([&](frmEditaPrezzo& e) {
            e.Text1->setText(QString::fromUtf8(c.codice));
            Prova().risposte << QMessageBox::Ok;
            e.cmdOK_Click();
            // Read before the cancel below, while the refusal is the last thing that happened; an
            // accepted editor would have result 1.
            aperto = e.isVisible() || e.result() == 0;
            e.cmdAnnulla_Click();
        });
        a.finestra.cmdEdita_Click();
        EXPECT_TRUE(aperto) << c.codice;
        EXPECT_EQ(Prova().UltimoMessaggio(), *c.messaggio) << c.codice;
        EXPECT_EQ(a.Testo(), prima) << c.codice;
    }
}

TEST(frmEditaPrezzo, DatiIncompletiEACorpoFuoriDalleSueTariffe)
{
    ProgrammaProva programma(QStringLiteral("editor_controlli"));
    struct Caso {
        const char* tariffa;
        const char* modo;
        const char* codice;
        const char* unita;
        const char* prezzo;
        const char* contratto;
        QString messaggio;
    };
    // Each row leaves out one required value and expects the message for that value. The last row
    // has a contract price of 7 but no project price: for an official tariff the contract price
    // does not stand in for the missing one.
    const Caso casi[] = {
        {"Prezzi Interni", "aggiungeint", "", "Mq", "1", "", TestiEditorPrezzo::MancaCodice},
        {"Prezzi Interni", "modifica", "Pft001", "", "1", "", TestiEditorPrezzo::MancaUnita},
        {"Prezzi Interni", "modifica", "Pft001", "Mq", "", "", TestiEditorPrezzo::MancaPrezzo},
        {"Ufficiale Prova", "modifica", "E01.050", "Mc", "", "7", TestiEditorPrezzo::MancaPrezzo},
    };
    for (const Caso& c : casi) {
        // The tariff and mode come before the editor is constructed, and the boxes are filled
        // before Prepara, the order the other stand-alone tests keep too. The archive string is
        // declared ahead of the editor because TestoArchivio is a plain pointer to it.
        TariffaCorrente = QString::fromUtf8(c.tariffa);
        ModoScambio = QString::fromUtf8(c.modo);
        QString testo = T("Art. Pft001 Mq|1.00/1.00\nUno\n<>\n");
        frmEditaPrezzo e;
        e.TestoArchivio = &testo;
        e.Text1->setText(QString::fromUtf8(c.codice));
        e.Text3->setText(QString::fromUtf8(c.unita));
        e.txtPrezzo[0]->setText(QString::fromUtf8(c.prezzo));
        e.txtPrezzo[1]->setText(QString::fromUtf8(c.contratto));
        e.Prepara();
        Prova().risposte << QMessageBox::Ok;
        e.cmdOK_Click();
        // The message is a common opening followed by the text for the missing value, so both
        // parts are compared. The result stays 0 and the archive string is unchanged: the checks
        // come before any writing.
        EXPECT_EQ(Prova().UltimoMessaggio(), TestiEditorPrezzo::Incompleti + c.messaggio) << c.tariffa << c.modo;
        EXPECT_EQ(e.result(), 0);
        EXPECT_EQ(testo, T("Art. Pft001 Mq|1.00/1.00\nUno\n<>\n"));
    }

    // "A Corpo" only for the internal prices and the prices without code.
    for (const char* tariffa : {"Ufficiale Prova", "\u00a7Prova", "A", "Prezzi Interni", ""}) {
        TariffaCorrente = QString::fromUtf8(tariffa);
        ModoScambio = QString(Modo::Modifica);
        frmEditaPrezzo e;
        e.Text3->setText(QStringLiteral("Mq"));
        e.Prepara();
        // The expected outcome is worked out from the tariff, so a new name in the list above
        // needs no further change as long as the rule holds. An answer is queued only for the
        // refusals, since the allowed cases show no message.
        const bool consentito = TariffaCorrente.isEmpty() || TariffaCorrente == Archivi::PrezziInterni;
        if (!consentito)
            Prova().risposte << QMessageBox::Ok;
        // Unit button 5 writes "Acorpo" in the unit box. When refused, it must leave the earlier
        // "Mq" in place rather than clear it.
        e.cmdUM_Click(5);
        EXPECT_EQ(e.Text3->text(), consentito ? QStringLiteral("Acorpo") : QStringLiteral("Mq")) << tariffa;
        if (!consentito) {
            EXPECT_EQ(Prova().UltimoMessaggio(), TestiEditorPrezzo::ACorpoRiservato) << tariffa;
        }
    }
}

TEST(frmEditaPrezzo, ValutaAvantiEIndietroESalvataInEuro)
{
    ProgrammaProva programma(QStringLiteral("editor_valuta"));
    TariffaCorrente = Archivi::PrezziInterni;
    ModoScambio = QStringLiteral("aggiungeint");
    ValutaLavoro = ValutaEuro;
    QString testo;
    // The archive string starts empty and the mode is the adding one, so OK has to create the
    // article's block from nothing.
    frmEditaPrezzo e;
    e.TestoArchivio = &testo;
    e.Text1->setText(QStringLiteral("Pft001"));
    e.Text3->setText(QStringLiteral("Mq"));
    e.txtPrezzo[0]->setText(QStringLiteral("10.00"));
    e.txtPrezzo[1]->setText(QStringLiteral("8"));
    e.Prepara();
    // Prepara turns the archive's notation into the one shown to the user: the point in "10.00"
    // becomes a comma.
    EXPECT_EQ(e.txtPrezzo[0]->text(), QStringLiteral("10,00"));
    // One euro is 1936.27 lire, so 10,00 becomes 19362.7, shown without decimals as 19.363. The
    // currency list follows the change, with lire at index 1.
    e.SelezionaValuta(ValutaLire);
    EXPECT_EQ(e.txtPrezzo[0]->text(), QStringLiteral("19.363"));
    EXPECT_EQ(e.Combo2->currentIndex(), 1);
    // Typed in Lire, stored in Euro.
    e.txtPrezzo[1]->setText(QStringLiteral("1.936.270"));
    e.cmdOK_Click();
    EXPECT_EQ(e.result(), int(QDialog::Accepted));
    // Going back, 1.936.270 / 1936.27 gives 1000.00. The project price was rounded to 19.363 on
    // screen, yet it returns as 10.00, because the rounding is far below a cent.
    EXPECT_EQ(ModoScambio, T("Art. Pft001 Mq|10.00/1000.00"));
    // The added block begins with a newline even in an empty archive, and the empty description
    // leaves a blank line between the header and the percentages.
    EXPECT_EQ(testo, T("\nArt. Pft001 Mq|10.00/1000.00\n\n<Manodopera=0.00% Sicurezza=0.00%>\n"));
}

TEST(frmEditaPrezzo, ModificaVersoIComputiOSalRifiuta)
{
    InterniAperti a(QStringLiteral("editor_computi"));
    // The worksheet's change table, then Pft003 used as an internal price by SAL_01.
    CreaTabellaVoci();
    // Rewritten after the fixture has opened the window with a statement that used no internal
    // price. The refusal of Pft003 further down therefore cannot rest on what the statement held
    // at opening.
    ScriveByteProva(a.programma.lavoro + QStringLiteral("/SAL_01_Prz"),
                    "1\t\tPft003\t\t1\t2\tMq\t\t\t\t\t\t\t\t\t\tPrezzi Interni\t\r\n");
    a.finestra.SelezionaCodice(1);
    a.Editor([](frmEditaPrezzo& e) {
        e.txtPrezzo[0]->setText(QStringLiteral("22,00"));
        e.cmdOK_Click();
    });
    a.finestra.cmdEdita_Click();
    // The table stands for the bill's worksheet. A price change fills a group of rows in it: the
    // article code is read in row 3 and the corrected price in row 4.
    TabellaVoci* modifiche = TabellaVociEsterna();
    ASSERT_EQ(modifiche->Righe(), 19);
    EXPECT_EQ(modifiche->Cella(3, ColArticolo), QStringLiteral("Pft002"));
    // Only the project price was edited, so the contract price keeps its 2.00.
    EXPECT_TRUE(a.Testo().contains(T("Art. Pft002 Mq|22.00/2.00\n"))) << a.Testo().toStdString();
    // The bills receive the change only when the archive file holds it.
    QString salvato;
    LeggeTestoRicco(a.programma.lavoro + QStringLiteral("/0_In1"), salvato);
    // The expected cell depends on what reached the disk: if the file lacks the new price, the
    // table must have no corrected price either. This keeps the bills from showing a price that
    // the archive would lose.
    const bool scritto = salvato.contains(T("Art. Pft002 Mq|22.00/2.00"));
    EXPECT_EQ(modifiche->Cella(4, ColPrezzoCorretto), scritto ? QStringLiteral("22.00") : QString());

    // A second change the archive cannot save: the bills keep the first one, which is saved.
    if (scritto) {
        // Locking a folder may not work everywhere, so the failed save is tested only when
        // Bloccata confirms it. The editor accepts 25,00, the save fails with a message, and the
        // table must still show 22.00, the last price that was stored.
        CartellaBloccata blocco(a.programma.lavoro);
        if (blocco.Bloccata()) {
            a.Editor([](frmEditaPrezzo& e) {
                e.txtPrezzo[0]->setText(QStringLiteral("25,00"));
                e.cmdOK_Click();
            });
            Prova().risposte << QMessageBox::Ok;
            a.finestra.cmdEdita_Click();
            EXPECT_EQ(modifiche->Cella(4, ColPrezzoCorretto), QStringLiteral("22.00"));
        }
    }

    // Pft003 is refused while a statement uses it; the editor stays for the user to cancel.
    a.finestra.SelezionaCodice(2);
    // Taken only now, because the archive text has already changed since the start of the test;
    // the refusal is measured against this state.
    const QString prima = a.Testo();
    a.Editor([](frmEditaPrezzo& e) {
        e.txtPrezzo[0]->setText(QStringLiteral("33,00"));
        Prova().risposte << QMessageBox::Ok;
        e.cmdOK_Click();
        EXPECT_EQ(e.result(), 0);
        e.cmdAnnulla_Click();
    });
    a.finestra.cmdEdita_Click();
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiEditorPrezzo::UsatoNeiSal);
    EXPECT_EQ(a.Testo(), prima);
    // Row 6 stays blank, so the refused change left no trace there in the worksheet table.
    EXPECT_TRUE(modifiche->Riga(6).join(QString()).isEmpty());
}

TEST(frmEditaPrezzo, EditaRifiutatoConIlSuoMessaggio)
{
    InterniAperti a(QStringLiteral("editor_rifiuti"));
    a.finestra.SelezionaCodice(0);
    const QString prima = a.Testo();
    // A statement in progress is enough to refuse, before any editor is shown. The add command
    // meets the same refusal because it passes through EDITA, which is why two messages are
    // counted after it.
    SalCorrente = 1;
    Prova().risposte << QMessageBox::Ok;
    a.finestra.cmdEdita_Click();
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(
        QStringLiteral("Impossibile modifiche o aggiungere un articolo in fase elaborazione di un S.A.L..")));
    // Adding in a statement goes through EDITA, which refuses.
    Prova().risposte << QMessageBox::Ok;
    a.finestra.mnuAltri_Click(2);
    EXPECT_EQ(Prova().messaggi.size(), 2);
    // Cleared so that the next refusal can come only from the tariff. With the statement still
    // set, the first message would appear again and hide the second rule.
    SalCorrente = 0;
    TariffaCorrente = Archivi::NpDaTariffe;
    Prova().risposte << QMessageBox::Ok;
    a.finestra.cmdEdita_Click();
    EXPECT_TRUE(
        Prova().UltimoMessaggio().startsWith(QStringLiteral("Un Nuovo Prezzo da Tariffe può essere modificato")));
    EXPECT_EQ(a.Testo(), prima);
    // No dialog was shown in the whole test: the refusals come from the window and never reach the
    // editor.
    EXPECT_TRUE(Prova().dialoghiMostrati.isEmpty());
}

TEST(frmEditaPrezzo, ArticoloEsempioEditatoInveceDiAggiunto)
{
    ProgrammaProva programma(QStringLiteral("editor_esempio"));
    // The archive must hold nothing but the sample article when the window opens, so the shared
    // fixture with its nine prices cannot be used. The block is encoded in code page 1252 before
    // it is written as bytes.
    ScriveByteProva(programma.lavoro + QStringLiteral("/0_In1"), ACp1252(BloccoArticoloEsempio(false)));
    ScriveByteProva(programma.lavoro + QStringLiteral("/SAL_01_Prz"), "1\t\tE.01\t\t1\t2\tMq\r\n");
    PercorsoCorrente = programma.lavoro + QStringLiteral("/Progetto01");
    SlotCorrente = 1;
    TariffaCorrente = Archivi::PrezziInterni;
    ModoScambio = QString(Modo::Computo);
    frmPrezzi p;
    ContestoPrezzi c;
    c.slot = 1;
    c.modificabile = true;
    p.Apre(c);
    ASSERT_EQ(p.Pannello().Articoli(), 1);
    QString titolo, unita, esteso;
    // Filled inside the queued function and checked after the command returns, because the editor
    // no longer exists by then.
    Prova().dialoghi << [&](QDialog& d) {
        auto& e = dynamic_cast<frmEditaPrezzo&>(d);
        e.Prepara();
        titolo = e.windowTitle();
        unita = e.Text3->text();
        esteso = e.Esteso();
        e.Text3->setText(QStringLiteral("Cad"));
        // Only the contract price is given, and the saved header has 7.50/7.50: for an internal
        // price either value fills the other when that one is missing.
        e.txtPrezzo[1]->setText(QStringLiteral("7,50"));
        e.ImpostaEsteso(QStringLiteral("Prima riga\r\nseconda riga"));
        e.cmdOK_Click();
        return e.result();
    };
    // This is the add command, yet the title read in the editor is the one for changes and the
    // archive still has a single article afterwards: the sample is replaced under its own code
    // Pft001. Its unit and description are offered empty, so its filler text cannot be saved by
    // mistake.
    p.mnuAltri_Click(2);
    EXPECT_EQ(titolo, QStringLiteral("Modifica Prezzi"));
    EXPECT_EQ(unita, QString());
    EXPECT_EQ(esteso, QString());
    EXPECT_EQ(p.Pannello().Testo(),
              T("Art. Pft001 Cad|7.50/7.50\nPrima riga\nseconda riga\n<Manodopera=0.00% Sicurezza=0.00%>"));
}

TEST(frmEditaPrezzo, AnalisiPrezziDallaFinestra)
{
    InterniAperti a(QStringLiteral("editor_analisi"));
    QStringList ricevute;
    QString risposta = QStringLiteral("Testo dell'analisi");
    // Stands in for the analysis window. It sets price and incidence directly on the editor and
    // returns the analysis text; the word "annulla" means cancelled. It reads risposta by
    // reference, so the test can change the answer between the two runs.
    CollegamentiEditor().AnalisiPrezzo = [&](frmEditaPrezzo& e, const QString& label4) {
        ricevute << label4;
        if (risposta != QLatin1String("annulla")) {
            e.ImpostaPrezzo(0, 50);
            e.ImpostaIncidenza(0, 30);
        }
        return risposta;
    };
    // The queued function does nothing after Prepara. Neither OK nor the analysis button is
    // pressed by the test, so whatever gets written must come from the path that
    // cmdAnalisiPrezzi_Click starts.
    a.Editor([](frmEditaPrezzo&) {});
    a.finestra.SelezionaCodice(1);
    a.finestra.cmdAnalisiPrezzi_Click();
    EXPECT_TRUE(a.Testo().contains(T("Art. Pft002 Mq|50.00/2.00\nPrezzo 2\n<Manodopera=30.00% Sicurezza=0.00%\n"
                                     "Testo dell'analisi>")))
        << a.Testo().toStdString();
    // Cancelled on an article without analysis: nothing written.
    const QString prima = a.Testo();
    risposta = QStringLiteral("annulla");
    a.Editor([](frmEditaPrezzo&) {});
    a.finestra.SelezionaCodice(2);
    a.finestra.cmdAnalisiPrezzi_Click();
    EXPECT_EQ(a.Testo(), prima);
    EXPECT_EQ(ricevute, QStringList({QString(), QString()}));
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));
}

TEST(frmEditaPrezzo, TariffaUfficialeScriveIFileLaterali)
{
    ProgrammaProva programma(QStringLiteral("editor_ufficiale"));
    TariffaCorrente = QStringLiteral("Senza Marca");
    const QString cartella = programma.prezzari + QStringLiteral("/Senza Marca");
    const QString originale = T("Art. B.01.002 Mq|13.00\nSecondo\n<>\nArt. B.01.003 Mq|14.00\nTerzo\n<>\n");
    // Makes a fresh editor for each save and returns its result. The mode is set again every time
    // because a successful OK overwrites ModoScambio with the header line. The archive text is
    // passed by reference, so one run starts from what the previous one left.
    const auto modifica = [&](const char* ridotto, const char* manodopera, QString& testo) {
        ModoScambio = QString(Modo::Modifica);
        frmEditaPrezzo e;
        e.TestoArchivio = &testo;
        e.Text1->setText(QStringLiteral("B.01.002"));
        e.Text3->setText(QStringLiteral("Mq"));
        e.txtPrezzo[0]->setText(QStringLiteral("13.00"));
        e.ImpostaEsteso(QStringLiteral("Secondo\r\nriscritto"));
        e.ImpostaRidotto(QString::fromUtf8(ridotto));
        e.Incidenze[0]->setText(QString::fromUtf8(manodopera));
        e.Prepara();
        e.cmdOK_Click();
        return e.result();
    };
    QString testo = originale;
    ASSERT_EQ(modifica("Breve", "10", testo), int(QDialog::Accepted));
    // An official tariff keeps its single price and its empty "<>" tag. The short text and the
    // incidences go to side files in the tariff's folder instead of into the article.
    EXPECT_EQ(testo, T("Art. B.01.002 Mq|13.00\nSecondo\nriscritto\n<>\nArt. B.01.003 Mq|14.00\nTerzo\n<>\n"));
    // A record is byte 1, the code, byte 2, the value and a line end. The literals are split on
    // purpose: a hex escape takes in every hex digit that follows, so "\x01B" or "\x0210" written
    // in one piece would give a different character.
    EXPECT_TRUE(LeggeByteProva(cartella + QStringLiteral("/0_Ridotti"))
                    .endsWith("\x01"
                              "B.01.002\x02"
                              "Breve\r\n"));
    // Labour comes before the slash and safety after it. Safety was never entered, so its side is
    // empty rather than 0.00.
    EXPECT_TRUE(LeggeByteProva(cartella + QStringLiteral("/0_Incidenze"))
                    .endsWith("\x01"
                              "B.01.002\x02"
                              "10.00/\r\n"));
    // Zeros and no short text remove the entries.
    ASSERT_EQ(modifica("", "0", testo), int(QDialog::Accepted));
    EXPECT_FALSE(LeggeByteProva(cartella + QStringLiteral("/0_Ridotti")).contains("B.01.002"));
    EXPECT_FALSE(LeggeByteProva(cartella + QStringLiteral("/0_Incidenze")).contains("B.01.002"));

    // A side file that cannot be written: said, the editor stays and the article is as it was.
    CartellaBloccata blocco(cartella);
    if (!blocco.Bloccata())
        GTEST_SKIP() << "la cartella non si può bloccare qui";
    // Back to the starting text, so that the comparison below shows the failed save left the
    // article as it was, and not as an earlier run had made it.
    testo = originale;
    Prova().messaggiQualsiasi = true; // one message per side file, their wording is the writer's
    EXPECT_EQ(modifica("Breve", "10", testo), 0);
    EXPECT_EQ(testo, originale);
    EXPECT_FALSE(Prova().messaggi.isEmpty());
}

TEST(frmEditaPrezzo, PrezzoSenzaCodiceESolaLettura)
{
    ProgrammaProva programma(QStringLiteral("editor_senza_codice"));
    // An empty tariff means a price without a code: the code frame is hidden and no code is asked
    // for. There is no archive string here, so the result comes back through ModoScambio and
    // Esteso.
    TariffaCorrente.clear();
    ModoScambio = QString(Modo::Computo);
    {
        frmEditaPrezzo e;
        e.Text3->setText(QStringLiteral("Mq"));
        e.txtPrezzo[0]->setText(QStringLiteral("4.5"));
        e.ImpostaEsteso(QStringLiteral("Lavoro senza codice"));
        e.Prepara();
        EXPECT_TRUE(e.findChild<QWidget*>(QStringLiteral("fraCodice"))->isHidden());
        e.cmdOK_Click();
        EXPECT_EQ(e.result(), int(QDialog::Accepted));
        // The separator takes the place of the code in the header, and a single price follows
        // instead of the usual pair.
        EXPECT_EQ(ModoScambio, QStringLiteral("Art. ") + Segno::Separatore1 + T(" Mq|4.50"));
        EXPECT_EQ(e.Esteso(), QStringLiteral("Lavoro senza codice"));
    }
    // The current bill read-only: the editor closes at once, writing nothing.
    QString testo = T("Art. Pft001 Mq|1.00/1.00\nUno\n<>\n");
    // The suffix on the current path is what marks the bill as read-only. Prepara alone has to
    // close the editor, so no OK is pressed, and ModoScambio must still hold the mode rather than
    // a header line.
    PercorsoCorrente = programma.lavoro + QStringLiteral("/Progetto01") + SuffissoSoloLettura;
    SlotCorrente = 1;
    TariffaCorrente = Archivi::PrezziInterni;
    ModoScambio = QString(Modo::Modifica);
    frmEditaPrezzo e;
    e.TestoArchivio = &testo;
    e.Text1->setText(QStringLiteral("Pft001"));
    e.Prepara();
    EXPECT_EQ(e.result(), int(QDialog::Rejected));
    EXPECT_EQ(ModoScambio, QStringLiteral("modifica"));
    EXPECT_EQ(testo, T("Art. Pft001 Mq|1.00/1.00\nUno\n<>\n"));
}

TEST(frmEditaPrezzo, PrezzoDaAnalisiBloccaIncidenze)
{
    ProgrammaProva programma(QStringLiteral("editor_blocco"));
    TariffaCorrente = Archivi::PrezziInterni;
    ModoScambio = QString(Modo::Modifica);
    QString testo = T("Art. Pft001 Mq|10.00/9.00\nUno\n<Manodopera=20% Sicurezza=0.00%\nANALISI>\n");
    frmEditaPrezzo e;
    e.TestoArchivio = &testo;
    e.Text1->setText(QStringLiteral("Pft001"));
    e.Text3->setText(QStringLiteral("Mq"));
    e.txtPrezzo[0]->setText(QStringLiteral("10.00"));
    e.txtPrezzo[1]->setText(QStringLiteral("9.00"));
    e.Incidenze[0]->setText(QStringLiteral("20"));
    // The analysis arrives through the Text4 box. Prepara takes it out, keeps it for TestoAnalisi
    // and empties the box; its presence is what locks the incidences and the currency list.
    e.Text4->setText(QStringLiteral("ANALISI"));
    e.ImpostaEsteso(QStringLiteral("Uno"));
    e.Prepara();
    EXPECT_EQ(e.TestoAnalisi(), QStringLiteral("ANALISI"));
    EXPECT_TRUE(e.Text4->text().isEmpty());
    EXPECT_TRUE(e.Incidenze[0]->isReadOnly());
    EXPECT_FALSE(e.Combo2->isEnabled());
    // A digit on a locked incidence, and a click on the project price, are answered.
    QKeyEvent cinque(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    Prova().risposte << QMessageBox::Ok;
    // sendEvent delivers the key at once, so the message is already recorded on return. The other
    // incidence box is used because it is empty: if the digit had slipped through, the later check
    // would find "5" there.
    QApplication::sendEvent(e.Incidenze[1], &cinque);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(
        QStringLiteral("Impossibile modificare l'incidenza mano d'opera o l'incidenza sicurezza")));
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    Prova().risposte << QMessageBox::Ok;
    QApplication::sendEvent(e.txtPrezzo[0], &clic);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(
        QStringLiteral("Impossibile modificare il prezzo unitario se deriva da Analisi.")));
    EXPECT_EQ(e.Incidenze[1]->text(), QString());

    // "Azzera Analisi": the analysis goes, the incidences are free again; written without it.
    Prova().risposte << QMessageBox::Yes;
    e.cmdAzzeraAnalisi_Click();
    EXPECT_FALSE(e.Incidenze[0]->isReadOnly());
    // Possible only once the analysis is gone. The labour share entered before survives the reset,
    // so the saved tag has 20.00 and 4.00, without the analysis line.
    e.Incidenze[1]->setText(QStringLiteral("4"));
    e.cmdOK_Click();
    EXPECT_EQ(testo, T("Art. Pft001 Mq|10.00/9.00\nUno\n<Manodopera=20.00% Sicurezza=4.00%>\n"));
}

TEST(frmEditaPrezzo, LavoroInLireMostraELireSalvaInEuro)
{
    InterniAperti a(QStringLiteral("editor_lire"), QStringLiteral("Lire"));
    a.finestra.SelezionaCodice(4);
    QString mostrato;
    a.Editor([&mostrato](frmEditaPrezzo& e) {
        mostrato = e.txtPrezzo[0]->text();
        e.txtPrezzo[1]->setText(QStringLiteral("19.363"));
        e.cmdOK_Click();
    });
    a.finestra.cmdEdita_Click();
    // 5.00 euro are 9681.35 lire, shown as 9.681. On saving, 19.363 / 1936.27 gives 10.00 for the
    // contract price, and the untouched project price goes back to exactly 5.00 despite the
    // rounding shown.
    EXPECT_EQ(mostrato, QStringLiteral("9.681"));
    EXPECT_TRUE(a.Testo().contains(T("Art. Pft005 Mq|5.00/10.00\n"))) << a.Testo().toStdString();
}

TEST(frmEditaPrezzo, LineeGuidaEAnalisiSoloQuandoCollegate)
{
    ProgrammaProva programma(QStringLiteral("editor_collegamenti"));
    TariffaCorrente = Archivi::PrezziInterni;
    ModoScambio = QString(Modo::Modifica);
    // Starts with no links at all, so the analysis button must be disabled. The second editor is
    // built only after both links are set, since the first was prepared without them.
    CollegamentiEditor() = CollegamentiEditorPrezzo{};
    {
        frmEditaPrezzo e;
        e.Prepara();
        EXPECT_FALSE(e.findChild<QPushButton*>(QStringLiteral("cmdAnalisi"))->isEnabled());
    }
    CollegamentiEditor().AnalisiPrezzo = [](frmEditaPrezzo&, const QString&) { return QStringLiteral("annulla"); };
    // The link writes the percentage through its reference and returns true to have it used. 3.5
    // lands in incidence 1, shown as "3.50" with a point, unlike the prices.
    CollegamentiEditor().LineeGuida = [](frmEditaPrezzo&, double& p) {
        p = 3.5;
        return true;
    };
    frmEditaPrezzo e;
    e.Prepara();
    EXPECT_TRUE(e.findChild<QPushButton*>(QStringLiteral("cmdAnalisi"))->isEnabled());
    e.cmdLineeGuida_Click();
    EXPECT_EQ(e.Incidenze[1]->text(), QStringLiteral("3.50"));
    EXPECT_DOUBLE_EQ(e.Incidenza(1), 3.5);
}

TEST(frmEditaPrezzo, LineeGuidaDalSelettore)
{
    // Without a stand-in the button opens the guideline picker, whose row becomes the safety.
    ProgrammaProva programma(QStringLiteral("editor_lineeguida"));
    TariffaCorrente = Archivi::PrezziInterni;
    ModoScambio = QString(Modo::Modifica);
    frmEditaPrezzo e;
    e.Prepara();
    Prova().dialoghi << [](QDialog& d) {
        auto& f = static_cast<frmLineeGuida&>(d);
        QTableWidget* g = f.Griglia();
        // The row is looked up by its text, so the test does not depend on the order of the
        // guidelines. The percentage tied to that row, 1.25, ends up in the safety box.
        for (int r = 0; r < g->rowCount(); ++r) {
            if (g->item(r, 0)->text() == QLatin1String("Potatura piante"))
                g->setCurrentCell(r, 0);
        }
        f.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        return d.result();
    };
    e.cmdLineeGuida_Click();
    EXPECT_EQ(e.Incidenze[1]->text(), QStringLiteral("1.25"));
}

TEST(frmEditaPrezzo, AnalisiSalvataRiempieIlPrezzo)
{
    // "Analisi Prezzo" opens the analysis window; its save fills the editor's price and
    // incidences, and the analysis is kept with the incidence boxes locked.
    ProgrammaProva programma(QStringLiteral("editor_analisi"));
    TariffaCorrente = Archivi::PrezziInterni;
    ModoScambio = QString(Modo::Modifica);
    frmEditaPrezzo e;
    e.Text1->setText(QStringLiteral("Pft001"));
    e.Text3->setText(QStringLiteral("mc"));
    e.txtPrezzo[0]->setText(QStringLiteral("50,00"));
    e.txtPrezzo[1]->setText(QStringLiteral("50,00"));
    e.ImpostaEsteso(QStringLiteral("Calcestruzzo"));
    e.Prepara();
    Prova().dialoghi << [](QDialog& d) {
        auto& f = dynamic_cast<frmAnalisi&>(d);
        d.show();
        auto* materiali = f.findChild<GrigliaFlex*>(QStringLiteral("FGrid1(1)"));
        auto* casella = f.findChild<QLineEdit*>(QStringLiteral("txtEdit"));
        // Types as a user would, one key event per character sent to the grid's edit box. Tab then
        // closes the cell and moves on, so the next call writes in the following column.
        const auto scrive = [casella](const QString& testo, bool avanti) {
            for (const QChar c : testo) {
                QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(casella, &k);
            }
            if (avanti) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(casella, &tab);
            }
        };
        f.ModificaCella(materiali, 1, 0);
        scrive(QStringLiteral("Cemento"), true);
        scrive(QStringLiteral("q"), true);
        scrive(QStringLiteral("2"), true);
        // Without the final Tab the cell is still being edited, so the amount in column 4 must
        // follow the typing itself: 2 × 10 = 20,00.
        scrive(QStringLiteral("10"), false);
        EXPECT_EQ(materiali->TextMatrix(1, 4), QStringLiteral("20,00"));
        f.findChild<QPushButton*>(QStringLiteral("cmdSalva(1)"))->click();
        f.findChild<QPushButton*>(QStringLiteral("cmdSalva(2)"))->click();
        return d.result();
    };
    e.cmdAnalisi_Click();
    // An empty queue proves that the analysis window was really opened; without this a button that
    // did nothing would leave the function waiting.
    EXPECT_TRUE(Prova().dialoghi.isEmpty());
    EXPECT_TRUE(e.TestoAnalisi().startsWith(QStringLiteral("MATERIALI\t20,00"))) << e.TestoAnalisi().toStdString();
    // 20,00 of materials with 15 % expenses and 10 % profit.
    EXPECT_DOUBLE_EQ(e.Prezzo(0), 25.3);
    EXPECT_TRUE(e.Incidenze[0]->isReadOnly());
}

TEST(frmEditaPrezzo, ZoomDaTastiera)
{
    // Ctrl with the keypad "+" steps the texts' size as the ZOOM button does: 8, 10, 12, 8 …
    ProgrammaProva programma(QStringLiteral("editor_zoom"));
    TariffaCorrente = Archivi::PrezziInterni;
    ModoScambio = QString(Modo::Modifica);
    frmEditaPrezzo e;
    e.Prepara();
    auto* esteso = e.findChild<QPlainTextEdit*>(QStringLiteral("txtEsteso"));
    auto* ridotto = e.findChild<QPlainTextEdit*>(QStringLiteral("txtRidotto"));
    QList<int> dimensioni;
    for (int i = 0; i < 3; ++i) {
        // Ctrl and the keypad flag are both set, as the shortcut needs. The key goes to the short
        // text alone, yet the two boxes must change together.
        QKeyEvent piu(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, QStringLiteral("+"));
        QApplication::sendEvent(ridotto, &piu);
        EXPECT_EQ(ridotto->font().pointSize(), esteso->font().pointSize());
        dimensioni << esteso->font().pointSize();
    }
    // The size starts at 10, so the first step gives 12, the second wraps to 8 and the third
    // returns to 10.
    EXPECT_EQ(dimensioni, QList<int>({12, 8, 10}));
    // The plain "+" is typed as text.
    QKeyEvent piu(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
    QApplication::sendEvent(ridotto, &piu);
    EXPECT_EQ(esteso->font().pointSize(), 10);
}

// "Cambia Decimali all'Euro": the settings on the page of the euro's decimals alone; three
// decimals chosen, the prices shown again with them.
TEST(frmEditaPrezzo, CambiaDecimaliAllEuro)
{
    InterniAperti a(QStringLiteral("editor_decimali"));
    DecimaliImporti = 2;
    a.finestra.SelezionaCodice(2);
    QStringList pagine;
    QString mostrato;
    a.Editor([&](frmEditaPrezzo& e) {
        auto* decimali = e.findChild<QPushButton*>(QStringLiteral("cmdDecimali"));
        // A fatal assertion leaves only this function, not the whole test; the window's command
        // then carries on with an editor that was never cancelled.
        ASSERT_TRUE(decimali && decimali->isEnabled());
        e.txtPrezzo[0]->setText(QStringLiteral("1.234,56"));
        // Put at the head of the queue because the settings dialog is the next one to open, from
        // inside the editor that is still running.
        Prova().dialoghi.prepend([&pagine](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("frmImpostazioni"));
            auto* schede = d.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
            for (int i = 0; i < schede->count(); ++i)
                if (schede->isTabVisible(i))
                    pagine << schede->tabText(i);
            EXPECT_EQ(schede->currentIndex(), 1);
            // isVisibleTo asks whether the widget would be visible if the dialog were shown.
            // isVisible would be false for a dialog not on screen and prove nothing.
            EXPECT_FALSE(d.findChild<QWidget*>(QStringLiteral("fraMoneta"))->isVisibleTo(&d));
            EXPECT_FALSE(d.findChild<QWidget*>(QStringLiteral("lbMoneta"))->isVisibleTo(&d));
            d.findChild<QRadioButton*>(QStringLiteral("optDecimaliEuro(3)"))->setChecked(true);
            d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return int(QDialog::Accepted);
        });
        // Opening the settings must not disturb the mode, which the editor still needs to know
        // what OK should do.
        const QString modo = ModoScambio;
        decimali->click();
        EXPECT_EQ(ModoScambio, modo);
        mostrato = e.txtPrezzo[0]->text();
        e.cmdAnnulla_Click();
    });
    a.finestra.cmdEdita_Click();
    EXPECT_EQ(pagine, QStringList{QStringLiteral("Moneta")});
    EXPECT_EQ(DecimaliImporti, 3);
    // The price typed with two decimals is shown again with three, so 1.234,56 gains a zero and
    // keeps its value.
    EXPECT_EQ(mostrato, QStringLiteral("1.234,560"));
    // The number of decimals is a global, so it is put back to the value set at the start for the
    // tests that follow.
    DecimaliImporti = 2;
}
