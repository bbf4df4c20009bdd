#include "core/Caselle.h"
#include "core/Importi.h"
#include "core/RtfLettore.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "prices/RicercaPrezzi.h"
#include "prices/frmEditaPrezzo.h"
#include "prices/frmPrezzi.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include "SupportoPrezzi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Internal prices Pft001 … Pft009 of the work, its project bill open as the editable one.
QByteArray NoveInterni()
{
    QByteArray b;
    for (int i = 1; i <= 9; ++i)
        b += B(QStringLiteral("Art. Pft00%1 Mq|%1.00/%1.00\nPrezzo %1\n<Manodopera=0.00% Sicurezza=0.00%>\n")
                   .arg(i)
                   .toUtf8()
                   .constData());
    return b;
}

struct InterniAperti {
    explicit InterniAperti(const QString& nome)
        : programma(nome)
    {
        ScriveByteProva(programma.lavoro + QStringLiteral("/0_In1"), NoveInterni());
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
        Prova().dialoghi << [fa](QDialog& d) {
            auto& e = dynamic_cast<frmEditaPrezzo&>(d);
            e.Prepara();
            fa(e);
            return e.result();
        };
    }
    QString Testo() const { return finestra.Pannello().Testo(); }

    ProgrammaProva programma;
    frmPrezzi finestra;
};

} // namespace

TEST(frmEditaPrezzo, AggiungeIlCodiceSeguenteERinominaRiordinando)
{
    InterniAperti a(QStringLiteral("editor_aggiunge"));
    ASSERT_EQ(a.finestra.Pannello().Articoli(), 9);
    a.finestra.SelezionaCodice(3);
    ASSERT_TRUE(a.finestra.RigCod.contains(QStringLiteral("Pft004")));
    QString proposto;
    a.Editor([&proposto](frmEditaPrezzo& e) {
        proposto = e.Text1->text();
        e.Text3->setText(QStringLiteral("Mc"));
        e.txtPrezzo[0]->setText(QStringLiteral("1.250,50"));
        e.txtPrezzo[1]->clear();
        e.txtEsteso->setPlainText(QStringLiteral("Nuovo articolo"));
        e.cmdOK_Click();
    });
    a.finestra.mnuAltri_Click(2);
    EXPECT_EQ(proposto, QStringLiteral("Pft010"));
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
    EXPECT_EQ(a.finestra.Pannello().Codici().mid(0, 3), QStringList({"Aaa", "Pft001", "Pft002"}));
    EXPECT_TRUE(a.Testo().startsWith(T("Art. Aaa Mq|4.00/4.00\nPrezzo 4\n<Manodopera=0.00% Sicurezza=0.00%>\n")))
        << a.Testo().toStdString();
    EXPECT_TRUE(a.finestra.RigCod.startsWith(QStringLiteral("Art. Aaa ")));
}

TEST(frmEditaPrezzo, CodiceONpGiaUsatiRestanoNellEditor)
{
    InterniAperti a(QStringLiteral("editor_doppi"));
    ListaCorretti(1) = QStringList{QStringLiteral("chiave"), QStringLiteral("x\tNp003\ty")};
    a.finestra.SelezionaCodice(0);
    const QString prima = a.Testo();
    struct Caso {
        const char* codice;
        const QString* messaggio;
    };
    const Caso casi[] = {{"pft002", &TestiEditorPrezzo::CodiceDoppio}, {"Np003", &TestiEditorPrezzo::NpAssegnato}};
    for (const Caso& c : casi) {
        bool aperto = false;
        a.Editor([&](frmEditaPrezzo& e) {
            e.Text1->setText(QString::fromUtf8(c.codice));
            Prova().risposte << QMessageBox::Ok;
            e.cmdOK_Click();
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
    const Caso casi[] = {
        {"Prezzi Interni", "aggiungeint", "", "Mq", "1", "", TestiEditorPrezzo::MancaCodice},
        {"Prezzi Interni", "modifica", "Pft001", "", "1", "", TestiEditorPrezzo::MancaUnita},
        {"Prezzi Interni", "modifica", "Pft001", "Mq", "", "", TestiEditorPrezzo::MancaPrezzo},
        {"Ufficiale Prova", "modifica", "E01.050", "Mc", "", "7", TestiEditorPrezzo::MancaPrezzo},
    };
    for (const Caso& c : casi) {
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
        const bool consentito = TariffaCorrente.isEmpty() || TariffaCorrente == Archivi::PrezziInterni;
        if (!consentito)
            Prova().risposte << QMessageBox::Ok;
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
    frmEditaPrezzo e;
    e.TestoArchivio = &testo;
    e.Text1->setText(QStringLiteral("Pft001"));
    e.Text3->setText(QStringLiteral("Mq"));
    e.txtPrezzo[0]->setText(QStringLiteral("10.00"));
    e.txtPrezzo[1]->setText(QStringLiteral("8"));
    e.Prepara();
    EXPECT_EQ(e.txtPrezzo[0]->text(), QStringLiteral("10,00"));
    e.SelezionaValuta(ValutaLire);
    EXPECT_EQ(e.txtPrezzo[0]->text(), QStringLiteral("19.363"));
    EXPECT_EQ(e.Combo2->currentIndex(), 1);
    // Typed in Lire, stored in Euro.
    e.txtPrezzo[1]->setText(QStringLiteral("1.936.270"));
    e.cmdOK_Click();
    EXPECT_EQ(e.result(), int(QDialog::Accepted));
    EXPECT_EQ(ModoScambio, T("Art. Pft001 Mq|10.00/1000.00"));
    EXPECT_EQ(testo, T("\nArt. Pft001 Mq|10.00/1000.00\n\n<Manodopera=0.00% Sicurezza=0.00%>\n"));
}

TEST(frmEditaPrezzo, ModificaVersoIComputiOSalRifiuta)
{
    InterniAperti a(QStringLiteral("editor_computi"));
    // The worksheet's change table, then Pft003 used as an internal price by SAL_01.
    CreaTabellaVoci();
    ScriveByteProva(a.programma.lavoro + QStringLiteral("/SAL_01_Prz"),
                    "1\t\tPft003\t\t1\t2\tMq\t\t\t\t\t\t\t\t\t\tPrezzi Interni\t\r\n");
    a.finestra.SelezionaCodice(1);
    a.Editor([](frmEditaPrezzo& e) {
        e.txtPrezzo[0]->setText(QStringLiteral("22,00"));
        e.cmdOK_Click();
    });
    a.finestra.cmdEdita_Click();
    TabellaVoci* modifiche = TabellaVociEsterna();
    ASSERT_EQ(modifiche->Righe(), 19);
    EXPECT_EQ(modifiche->Cella(3, ColArticolo), QStringLiteral("Pft002"));
    EXPECT_TRUE(a.Testo().contains(T("Art. Pft002 Mq|22.00/2.00\n"))) << a.Testo().toStdString();
    // The bills receive the change only when the archive file holds it.
    QString salvato;
    LeggeTestoRicco(a.programma.lavoro + QStringLiteral("/0_In1"), salvato);
    const bool scritto = salvato.contains(T("Art. Pft002 Mq|22.00/2.00"));
    EXPECT_EQ(modifiche->Cella(4, ColPrezzoCorretto), scritto ? QStringLiteral("22.00") : QString());

    // Pft003 is refused while a statement uses it; the editor stays for the user to cancel.
    a.finestra.SelezionaCodice(2);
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
    EXPECT_TRUE(modifiche->Riga(6).join(QString()).isEmpty());
}
