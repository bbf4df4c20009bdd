// An internal price whose unit becomes "Acorpo" in the price editor, with a bill open that
// uses it: the sheet row after its code row becomes the lump-sum price row, and back.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/Caselle.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "mainwindow/frmMDI.h"
#include "prices/AiutiEditorPrezzi.h"
#include "prices/RicercaPrezzi.h"
#include "prices/frmEditaPrezzo.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/FrmDati.h"

#include <QLineEdit>
#include <gtest/gtest.h>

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
    const int rigo = voci.Cella(1, ColRigoCodice).toInt() + 1;
    ASSERT_EQ(foglio->Dati().righi.lstQ.at(k).at(rigo).Tipo(), TipoRigo::MisuraOCommento);
    StatiComputo(SlotCorrente).Modificato = 0;

    const auto cambiaUnita = [&](bool aCorpo) {
        QString testo = QStringLiteral("Art. Pft001 %1").arg(aCorpo ? QStringLiteral("Mq") : QStringLiteral("Acorpo"))
            + QChar(0xA8) + QStringLiteral("10.00/10.00\r\nUno\r\n") + QChar(0xAB)
            + QStringLiteral("Manodopera=0.00% Sicurezza=0.00%") + QChar(0xBB);
        TariffaCorrente = Archivi::PrezziInterni;
        ModoScambio = QString(Modo::Modifica);
        frmEditaPrezzo e;
        e.TestoArchivio = &testo;
        e.Text1->setText(QStringLiteral("Pft001"));
        e.Text3->setText(aCorpo ? QStringLiteral("Mq") : QStringLiteral("Acorpo"));
        e.txtPrezzo[0]->setText(QStringLiteral("10.00"));
        e.txtPrezzo[1]->setText(QStringLiteral("10.00"));
        e.ImpostaEsteso(QStringLiteral("Uno"));
        e.Prepara();
        if (aCorpo) {
            // The warning about the numbers already given to the article.
            Prova().dialoghi << [](QDialog& d) { return d.objectName().isEmpty() ? 0 : 1; };
            e.cmdUM_Click(5);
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
    const RigoFoglio& s = foglio->Dati().righi.lstQ.at(k).at(rigo);
    EXPECT_EQ(s.Tipo(), TipoRigo::MisuraOCommento);
    EXPECT_EQ(s.Testo(5), QStringLiteral("Mq"));
}
