// "RILEGGE ARTICOLI da TARIFFE" on an open bill whose price list is not installed.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/PostiComputo.h"
#include "core/TabellaVoci.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/file/MessaggiComputo.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace ProvaFoglio;

TEST(RileggeArticoli, ArticoliDiUnaTariffaAssenteDiventanoSenzaCodiceConLoStessoImporto)
{
    CartelleAvvio cartelle("rilegge-articoli");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 3, 2);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    const double prima = ImportiComputo(1);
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
    EXPECT_NEAR(ImportiComputo(1), prima, 0.005);
    EXPECT_NEAR(ImportiComputo(1), g.totale, 0.005);
    EXPECT_NE(StatiComputo(1).Modificato, 0);
}
