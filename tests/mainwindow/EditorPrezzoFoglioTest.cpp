// An internal price whose unit becomes "Acorpo" in the price editor, with a bill open that
// uses it: the sheet row after its code row becomes the lump-sum price row, and back.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/finestre/Caselle.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/finestre/ListaBreve.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "mainwindow/finestre/frmMDI.h"
#include "prices/finestre/AiutiEditorPrezzi.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/ricerca/EditorPrezzo.h"
#include "prices/finestre/frmEditaPrezzo.h"
#include "prices/finestre/frmPrezzi.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/motore/ChiaviVoce.h"
#include "worksheet/finestre/FrmDati.h"

#include <QLineEdit>
#include <gtest/gtest.h>

// Edits an internal price that an open bill uses and checks that the bill follows. Both tests
// first point item 1 of a generated bill at article Pft001 of the internal prices, since the link
// between price and item goes by archive and code. The first then drives the price editor directly
// and looks at the sheet row; the second goes through the price-list window, with the editor's
// handler queued from inside the window's own, and looks at the saved file and the item's amounts.
// Both end on the change mark of the bill's slot.
TEST(EditorPrezzoFoglio, UnitaACorpoCambiaIlRigoDelFoglio)
{
    CartelleAvvio cartelle("editor-a-corpo");
    auto f = ProvaFoglio::Avvia();
    const auto computo = ProvaFoglio::ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 2, 2);
    FrmDati* foglio = ProvaFoglio::Apre(*f, computo.percorso);
    ASSERT_NE(foglio, nullptr);
    // Item 1 made an internal price of the work.
    TabellaVoci& voci = foglio->Motore().voci;
    voci.ImpostaCella(1, ColTariffa, Archivi::PrezziInterni);
    voci.ImpostaCella(1, ColArticolo, QStringLiteral("Pft001"));
    const int k = voci.Cella(1, ColCapitolo).toInt();
    // The row straight after the item's code row, in chapter k, is the one that changes kind with
    // the unit.
    const int rigo = voci.Cella(1, ColRigoCodice).toInt() + 1;
    ASSERT_EQ(foglio->Dati().righi.lstQ.at(k).at(rigo).Tipo(), TipoRigo::MisuraOCommento);
    // Cleared so that the -1 expected below can come only from the edit, not from the preparation
    // above.
    StatiComputo(SlotCorrente).Modificato = 0;

    const auto cambiaUnita = [&](bool aCorpo) {
        // The record starts with the unit opposite to the one wanted: cambiaUnita(true) builds
        // "Art. Pft001 Mq" and should return "Art. Pft001 Acorpo". After the heading come the two
        // prices, the description and, between QChar(0xAB) and QChar(0xBB), the percentages.
        QString testo = QStringLiteral("Art. Pft001 %1").arg(aCorpo ? QStringLiteral("Mq") : QStringLiteral("Acorpo"))
            + QChar(0xA8) + QStringLiteral("10.00/10.00\r\nUno\r\n") + QChar(0xAB)
            + QStringLiteral("Manodopera=0.00% Sicurezza=0.00%") + QChar(0xBB);
        // These two are globals, so they are set before the editor is built.
        TariffaCorrente = Archivi::PrezziInterni;
        ModoScambio = QString(Modo::Modifica);
        frmEditaPrezzo e;
        // The editor rewrites this local string in place; testo is declared before e and so
        // outlives it.
        e.TestoArchivio = &testo;
        // The boxes are given the same code, unit, prices and description as the record, so that
        // the unit is the one thing that changes.
        e.Text1->setText(QStringLiteral("Pft001"));
        e.Text3->setText(aCorpo ? QStringLiteral("Mq") : QStringLiteral("Acorpo"));
        e.txtPrezzo[0]->setText(QStringLiteral("10.00"));
        e.txtPrezzo[1]->setText(QStringLiteral("10.00"));
        e.ImpostaEsteso(QStringLiteral("Uno"));
        e.Prepara();
        if (aCorpo) {
            // The warning about the numbers already given to the article.
            Prova().dialoghi << [](QDialog& d) { return d.objectName().isEmpty() ? 0 : 1; };
            // Index 5 picks "Acorpo" and index 4, in the other branch, "Mq".
            e.cmdUM_Click(5);
            // The list is not cleared in this test, so the count of 1 holds because this branch
            // runs once and nothing earlier showed a dialog.
            EXPECT_EQ(Prova().dialoghiMostrati.size(), 1);
            EXPECT_TRUE(Prova().dialoghi.isEmpty());
        } else {
            e.cmdUM_Click(4);
        }
        e.cmdOK_Click();
        EXPECT_EQ(e.result(), int(QDialog::Accepted));
        return testo;
    };
    EXPECT_TRUE(cambiaUnita(true).startsWith(QStringLiteral("Art. Pft001 Acorpo")));
    const RigoFoglio& r = foglio->Dati().righi.lstQ.at(k).at(rigo);
    EXPECT_EQ(r.Testo(0), DidascaliaPrezzo());
    EXPECT_EQ(r.Tipo(), TipoRigo::PrezzoCorpo);
    EXPECT_EQ(StatiComputo(SlotCorrente).Modificato, -1);

    EXPECT_TRUE(cambiaUnita(false).startsWith(QStringLiteral("Art. Pft001 Mq")));
    // Looked up again rather than read through r, since a change to the rows may leave an earlier
    // reference invalid.
    const RigoFoglio& s = foglio->Dati().righi.lstQ.at(k).at(rigo);
    EXPECT_EQ(s.Tipo(), TipoRigo::MisuraOCommento);
    EXPECT_EQ(s.Testo(5), QStringLiteral("Mq"));
}

TEST(EditorPrezzoFoglio, PrezzoInternoModificatoArrivaAlComputoAperto)
{
    // The price-list window opened from the sheet, an internal price edited there: on closing,
    // the open bill's item that uses it takes the new price and is recalculated.
    CartelleAvvio cartelle("editor-prezzo-interno");
    auto f = ProvaFoglio::Avvia();
    const QString lavoro = cartelle.Dati(QStringLiteral("Scuola_Vlm"));
    const auto computo = ProvaFoglio::ScriveComputo(lavoro + QStringLiteral("/Progetto01"), 1, 2, 2);
    const QString interni = lavoro + QStringLiteral("/0_In1");
    // The archive holds Pft001 at 10.00, the same price given to the item below, so sheet and
    // archive agree before the edit.
    ASSERT_TRUE(ScriveFileTesto(
        interni,
        QStringLiteral("Art. Pft001 Mq") + QChar(0xA8) + QStringLiteral("10.00/10.00\r\nUno\r\n") + QChar(0xAB)
            + QStringLiteral("Manodopera=0.00% Sicurezza=0.00%") + QChar(0xBB) + QStringLiteral("\r\n")));
    FrmDati* foglio = ProvaFoglio::Apre(*f, computo.percorso);
    ASSERT_NE(foglio, nullptr);
    TabellaVoci& voci = foglio->Motore().voci;
    voci.ImpostaCella(1, ColTariffa, Archivi::PrezziInterni);
    voci.ImpostaCella(1, ColArticolo, QStringLiteral("Pft001"));
    // The key is built from archive and code, so it has to be renewed along with them or it would
    // still name the former article.
    voci.ImpostaCella(1, ColChiave, ChiaveVoceArticolo(Archivi::PrezziInterni, QStringLiteral("Pft001")));
    for (ColonnaVoce c : {ColPrezzoTariffa, ColPrezzoCorretto, ColPrezzoContratto, ColPrezzo})
        voci.ImpostaCella(1, c, QStringLiteral("10"));
    // Recalculated at price 10 so that the amount read next is a true starting point for the
    // comparison at the end.
    foglio->Motore().NuovoRicalcolo(0);
    const double prima = voci.Cella(1, ColImporto).toDouble();
    // With an amount of zero the final check on prima * 1.2 would hold whatever the price did.
    ASSERT_GT(prima, 0);

    Prova().dialoghi << [](QDialog& d) {
        auto& prezzi = dynamic_cast<frmPrezzi&>(d);
        auto* archivi = prezzi.findChild<ListaBreve*>(QStringLiteral("FGrid2"));
        // The archive is found by its text, not by a fixed position; row 0 is skipped.
        for (int r = 1; r < archivi->Rows(); ++r) {
            if (archivi->TextMatrix(r, 0).trimmed() == Archivi::PrezziInterni)
                prezzi.SelezionaArchivio(r);
        }
        EXPECT_EQ(prezzi.Pannello().Codici(), QStringList{QStringLiteral("Pft001")});
        prezzi.SelezionaCodice(0);
        // Queued only now, just before cmdEdita_Click opens the editor. The casts to references
        // throw if another dialog arrives.
        Prova().dialoghi << [](QDialog& e) {
            auto& editor = dynamic_cast<frmEditaPrezzo&>(e);
            editor.Prepara(); // as shown
            // Typed with a comma; the file is expected to hold it with a point, as 12.00.
            editor.txtPrezzo[0]->setText(QStringLiteral("12,00"));
            editor.txtPrezzo[1]->setText(QStringLiteral("12,00"));
            editor.cmdOK_Click();
            return e.result();
        };
        prezzi.cmdEdita_Click();
        prezzi.cmdEsce_Click();
        return d.result();
    };
    foglio->InserimGestionePrezzi();
    EXPECT_TRUE(Prova().messaggi.isEmpty());
    // An empty queue shows that both handlers were used, and so that the checks inside them ran.
    EXPECT_TRUE(Prova().dialoghi.isEmpty());
    QString salvato;
    ASSERT_TRUE(LeggeFileTesto(interni, salvato));
    EXPECT_TRUE(salvato.contains(QStringLiteral("12.00/12.00")));
    EXPECT_DOUBLE_EQ(voci.Cella(1, ColPrezzoCorretto).toDouble(), 12);
    // The quantity is untouched, so the amount grows by 12 / 10 = 1.2: 200 would become 240.
    EXPECT_DOUBLE_EQ(voci.Cella(1, ColImporto).toDouble(), prima * 1.2);
    EXPECT_EQ(StatiComputo(SlotCorrente).Modificato, -1);
    // The change table is gone with the window.
    EXPECT_EQ(TabellaPrezziInterniModificati(), nullptr);
}
