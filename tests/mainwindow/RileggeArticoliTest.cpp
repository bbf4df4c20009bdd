// "RILEGGE ARTICOLI da TARIFFE" on an open bill whose price list is not installed.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/PostiComputo.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/finestre/FinestrePosti.h"
#include "mainwindow/finestre/GestioneFile.h"
#include "mainwindow/finestre/frmApreFile.h"
#include "core/TabellaVoci.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/file/MessaggiComputo.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace ProvaFoglio;

// Exercises re-reading a bill's articles when its price list is absent, both from a menu command
// on an open bill and from the file manager while opening one. Each test writes a generated bill,
// starts the main window and queues its scripted replies before triggering the action that needs
// them. The outcome is then read from the shared state of bill 1: its article table, amounts,
// modified flag and window slot.
TEST(RileggeArticoli, ArticoliDiUnaTariffaAssenteDiventanoSenzaCodiceConLoStessoImporto)
{
    CartelleAvvio cartelle("rilegge-articoli");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 3, 2);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    const double prima = ImportiComputo(1);
    // Held by reference, so the loop after the command reads the updated table, not a snapshot.
    // More than two rows are required because row 0 is skipped: rows 1 and 2 at least get checked.
    const TabellaVoci& voci = foglio->Motore().voci;
    ASSERT_GT(voci.Righe(), 2);

    Prova().risposte << QMessageBox::Ok;
    f->findChild<QAction*>(QStringLiteral("mnuRic(2)"))->trigger();

    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiComputo::ArticoliNonInArchivio);
    for (int i = 1; i < voci.Righe(); ++i) {
        EXPECT_EQ(voci.Cella(i, ColArticolo), "SenzaCodice") << i;
        EXPECT_TRUE(voci.Cella(i, ColTesto).startsWith("Ex Articolo ")) << i;
    }
    // The first check compares with the total before the command, the second with the generator's
    // own figure, so a total wrong from the start would fail too. The tolerance is half a cent.
    EXPECT_NEAR(ImportiComputo(1), prima, 0.005);
    EXPECT_NEAR(ImportiComputo(1), g.totale, 0.005);
    EXPECT_NE(StatiComputo(1).Modificato, 0);
}

TEST(RileggeArticoli, ApreRileggendoDalGestoreFileEDaiRecenti)
{
    CartelleAvvio cartelle("rilegge-apertura");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 2, 1);
    auto f = Avvia();
    Servizi().MostraGestioneFile = [] { MostraGestioneFile(FinestraPrincipale()); };
    // The folder above Progetto01, so that the dialog can pick the bill by its bare name.
    UltimaCartella = cartelle.Dati(QStringLiteral("Scuola_Vlm"));
    // The file manager with "Rilegge articoli di Tariffe": the bill opens with its articles
    // read again (its price list is not installed here: they become articles without code).
    Prova().dialoghi << [](QDialog& d) {
        auto& gestore = static_cast<frmApreFile&>(d);
        EXPECT_TRUE(gestore.SelezionaComputo("Progetto01"));
        auto* rilegge = gestore.findChild<QRadioButton*>(QStringLiteral("Option3(1)"));
        EXPECT_TRUE(rilegge->isEnabled());
        rilegge->setChecked(true);
        gestore.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
        return d.result();
    };
    Prova().risposte << QMessageBox::Ok;
    f->findChild<QAction*>(QStringLiteral("mnuFApre"))->trigger();
    QApplication::processEvents();
    auto* foglio = dynamic_cast<FrmDati*>(FinestreComputo(1).data());
    ASSERT_NE(foglio, nullptr);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiComputo::ArticoliNonInArchivio);
    EXPECT_EQ(foglio->Motore().voci.Cella(1, ColArticolo), "SenzaCodice");
    EXPECT_NE(StatiComputo(1).Modificato, 0);
    EXPECT_NEAR(ImportiComputo(1), g.totale, 0.005);
    // Re-reading left the bill modified, so closing asks a question. Answering No keeps the file
    // on disk as generated, which the second opening relies on to find "E.1.1" again.
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
    ASSERT_EQ(FinestreComputo(1).data(), nullptr);

    // An opening without it re-reads nothing.
    Prova().dialoghi << [](QDialog& d) {
        auto& gestore = static_cast<frmApreFile&>(d);
        EXPECT_TRUE(gestore.SelezionaComputo("Progetto01"));
        gestore.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
        return d.result();
    };
    // Counted before reopening, since the last message would still be the one from the first
    // opening; an unchanged count proves that no new one appeared.
    const int messaggi = int(Prova().messaggi.size());
    f->findChild<QAction*>(QStringLiteral("mnuFApre"))->trigger();
    QApplication::processEvents();
    foglio = dynamic_cast<FrmDati*>(FinestreComputo(1).data());
    ASSERT_NE(foglio, nullptr);
    EXPECT_EQ(Prova().messaggi.size(), messaggi);
    EXPECT_EQ(foglio->Motore().voci.Cella(1, ColArticolo), "E.1.1");
    EXPECT_EQ(StatiComputo(1).Modificato, 0);
}
