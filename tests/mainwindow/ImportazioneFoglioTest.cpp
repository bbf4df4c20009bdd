// A bill made by an import, opened the first time: its notice, the missing articles
// recovered, its empty rows removed, and the import mark gone from the saved file.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/PostiComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "exchange/AvvisoImportazione.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FrmDati.h"

#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>

TEST(ImportazioneFoglio, AvvisoRighiVuotiEMarcaTolta)
{
    CartelleAvvio cartelle("importazione-foglio");
    const auto g = ProvaFoglio::ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 2, 2);
    QStringList righe;
    ASSERT_TRUE(LeggeRigheFile(g.percorso, righe));
    righe[5] = righe.at(5).left(5) + Parola::AnnotazionePwe;
    // An empty row between the two measurement rows of article 1 (row 2 of the chapter).
    const QString vuoto = QStringLiteral("\t") + Segno::Foglio + QStringLiteral("\t\t\t\t\t\t");
    righe.insert(9, vuoto);
    ASSERT_TRUE(ScriveRigheFile(g.percorso, righe));
    // The code rows after it are one row further down in the prices companion too.
    QStringList prezzi;
    ASSERT_TRUE(LeggeRigheFile(g.percorso + QStringLiteral("_Prz"), prezzi));
    for (QString& riga : prezzi) {
        QStringList celle = riga.split(QLatin1Char('\t'));
        if (celle.size() >= 24 && celle.at(5).toInt() >= 3) {
            celle[5] = QString::number(celle.at(5).toInt() + 1);
            riga = celle.join(QLatin1Char('\t'));
        }
    }
    ASSERT_TRUE(ScriveRigheFile(g.percorso + QStringLiteral("_Prz"), prezzi));
    auto f = ProvaFoglio::Avvia();
    Prova().risposte << QMessageBox::Ok << QMessageBox::Ok;
    FrmDati* foglio = ProvaFoglio::Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    QApplication::processEvents();
    ASSERT_GE(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi.at(0).testo, NoteImportazionePwe());
    const GrigliaCapitolo& g1 = ProvaFoglio::RighiDelCapitolo(foglio);
    EXPECT_EQ(g1.size(), g.righiCapitolo.at(1) + 1);
    for (int r = 1; r + 1 < g1.size(); ++r)
        EXPECT_FALSE(g1.at(r).EVuoto()) << r;
    EXPECT_FALSE(StatiComputo(1).TitoloComputo.endsWith(QChar(0xA0)));
    EXPECT_NE(StatiComputo(1).Modificato, 0);

    // Saved, the file no longer carries the mark: the notice does not come back.
    f->findChild<QAction*>(QStringLiteral("mnuFSalva"))->trigger();
    ASSERT_TRUE(LeggeRigheFile(g.percorso, righe));
    EXPECT_FALSE(righe.at(5).endsWith(QChar(0xA0))) << righe.at(5).toStdString();
    EXPECT_TRUE(righe.at(5).endsWith(QStringLiteral("Importato da File PWE")));
}
