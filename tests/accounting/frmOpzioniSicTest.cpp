// The safety and labour options window driven offscreen, alone and from the economic summary.

#include "accounting/finestre/frmOpzioniSic.h"
#include "accounting/finestre/frmQuadroEconomico.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "supporto/InterfacciaProva.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// With computo false the four amounts stay filled in, so a refusal in the test comes from the
// missing bill and not from empty sources.
FontiOneri FontiFinestra(bool computo = true)
{
    FontiOneri f;
    f.computoAperto = computo;
    f.sicurezzaVoci = 2000;
    f.manodoperaVoci = 30000;
    f.raggruppamento = 1500;
    f.importoLavori = 80000;
    return f;
}

// The input dialog's answer: a value typed and O.K.
std::function<int(QDialog&)> Digita(int modo, const QString& valore)
{
    // The captures are by value because the callable runs later, when the dialog opens, after this
    // helper has returned. The modo number picks which txtEdit box takes the text.
    return [modo, valore](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtEdit(%1)").arg(modo))->setText(valore);
        d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        return d.result();
    };
}

} // namespace

TEST(frmOpzioniSic, SceltaEConferma)
{
    SlotCorrente = NuovoPosto();
    TabellaQuadro quadro;
    quadro.testoSicurezza = QStringLiteral("Opzione 5");
    quadro.testoManodopera = QStringLiteral("Opzione 5");
    quadro.sicurezza = quadro.sicurezzaConIncrementi = 700;
    // The handlers answer dialogs in the order they open. The second one belongs to the percentage
    // input, which opens inside the first while FGrid1_Click(5, 3) is still running.
    Prova().dialoghi = {
        [](QDialog& d) {
            auto& f = static_cast<frmOpzioniSic&>(d);
            // Grid rows count from 0 and options from 1: "Opzione 5" is row 4, and row 1 with the
            // 2.000,00 of the items is option 2.
            EXPECT_EQ(f.Griglia(1)->TextMatrix(4, 0), QStringLiteral("X"));
            EXPECT_EQ(f.Griglia(1)->TextMatrix(4, 4), QStringLiteral("700,00"));
            EXPECT_EQ(f.Griglia(1)->TextMatrix(1, 4), QStringLiteral("2.000,00"));
            f.FGrid1_Click(5, 3); // option 6: the percentage is asked
            EXPECT_EQ(f.Griglia(1)->TextMatrix(5, 3), QStringLiteral("3.50% sui Lavori"));
            // 3.5 % of the 80000 of works: 80000 × 3.5 / 100 = 2800.
            EXPECT_EQ(f.Griglia(1)->TextMatrix(5, 4), QStringLiteral("2.800,00"));
            EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label6"))->text(),
                      QStringLiteral("Oneri di Sicurezza --> 2.800,00"));
            f.FGrid2_Click(3); // labour option 4: not usable
            EXPECT_EQ(f.Griglia(2)->TextMatrix(4, 0), QStringLiteral("X"));
            // Row 1 is labour option 2, which takes the 30000 of the bill's items checked after
            // the window closes.
            f.FGrid2_Click(1);
            EXPECT_EQ(f.Griglia(2)->TextMatrix(1, 0), QStringLiteral("X"));
            d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
            return d.result();
        },
        Digita(0, QStringLiteral("3.5")),
    };
    ASSERT_TRUE(MostraOpzioniSic(nullptr, quadro, {}, FontiFinestra()));
    EXPECT_EQ(quadro.testoSicurezza, QStringLiteral("3.50% sui Lavori"));
    EXPECT_DOUBLE_EQ(quadro.sicurezza, 2800);
    EXPECT_EQ(quadro.testoManodopera, QStringLiteral("Opzione 2"));
    EXPECT_DOUBLE_EQ(quadro.manodopera, 30000);
    // Confirming also writes the choice to the slot: element 3 holds the typed percentage, and
    // element 0 becomes -1 when option 2 is chosen.
    EXPECT_EQ(OpzioniSicurezza(SlotCorrente, 3), 3.5);
    EXPECT_EQ(OpzioniManodopera(SlotCorrente, 0), -1);

    // Annulla leaves everything as it was.
    Prova().dialoghi = {[](QDialog& d) {
        // The click on option 2 changes the choice inside the window first, so the cancel has
        // something to discard.
        static_cast<frmOpzioniSic&>(d).FGrid1_Click(1, 3);
        d.findChild<QPushButton*>(QStringLiteral("Command1(1)"))->click();
        EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("Label2(0)"))->text().isEmpty());
        return d.result();
    }};
    EXPECT_FALSE(MostraOpzioniSic(nullptr, quadro, {}, FontiFinestra()));
    EXPECT_EQ(quadro.testoSicurezza, QStringLiteral("3.50% sui Lavori"));
    // Option 2 would have marked element 0, as it did for labour above; 0 shows that the cancelled
    // click did not reach the slot.
    EXPECT_EQ(OpzioniSicurezza(SlotCorrente, 0), 0);
}

TEST(frmOpzioniSic, SenzaComputoSoloLeUltimeOpzioni)
{
    TabellaQuadro quadro;
    quadro.testoSicurezza = QStringLiteral("Opzione 5");
    // The window is built directly and not run as a dialog, so the queued handlers below answer
    // just the dialogs it opens itself.
    frmOpzioniSic f(quadro, FontiFinestra(false));
    EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("Label1"))->text().isEmpty());
    QString messaggio;
    Prova().dialoghi = {[&messaggio](QDialog& d) {
        messaggio = d.findChild<QWidget*>(QStringLiteral("Text1"))->property("plainText").toString();
        return int(QDialog::Accepted);
    }};
    // Row 2 is option 3, one of the four that need an open bill: the message appears and the
    // choice stays at 5.
    f.FGrid1_Click(2, 3);
    EXPECT_EQ(messaggio,
              QStringLiteral("Le prime 4 opzioni sono disponibili solo se si è in fase di elaborazione di un Computo "
                             "Metrico."));
    EXPECT_EQ(f.Modello().sicurezza.scelta, 5);
    // This refusal comes through an ordinary message box, so it is answered from risposte and not
    // from the dialog queue.
    Prova().risposte = {QMessageBox::Ok};
    f.cmdRaggruppa_Click(0);
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("Opzione Disponibile solo se si è in fase di elaborazione di un Computo Metrico."));
    // The free amount is typed; a cancelled input keeps the previous one.
    Prova().dialoghi = {Digita(1, QStringLiteral("1.250")), [](QDialog& d) { return int(QDialog::Rejected); }};
    // Row 4 is option 5, the free amount. Here the dot groups thousands, so "1.250" is 1250, while
    // in the percentage box "3.5" has a decimal dot.
    f.FGrid1_Click(4, 3);
    EXPECT_DOUBLE_EQ(f.Modello().sicurezza.libero, 1250);
    f.FGrid1_Click(4, 3);
    EXPECT_DOUBLE_EQ(f.Modello().sicurezza.libero, 1250);
}

TEST(frmOpzioniSic, DalQuadroEconomico)
{
    ContestoQuadro c;
    c.testoSicurezza = QStringLiteral("Opzione 5");
    frmQuadroEconomico::Collegamenti collegamenti;
    // The link works on the summary's own table by reference, and its result tells the summary
    // whether the choice was confirmed.
    collegamenti.opzioniSicurezza = [](QWidget* genitore, TabellaQuadro& t) {
        return MostraOpzioniSic(genitore, t, {}, FontiFinestra());
    };
    frmQuadroEconomico q(c, collegamenti);
    q.show();
    QPushButton* comando = q.findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_TRUE(comando->isEnabled());
    Prova().dialoghi = {[](QDialog& d) {
        auto& f = static_cast<frmOpzioniSic&>(d);
        // Column 1 adds an option to a sum instead of choosing it alone: rows 1 and 2 are options
        // 2 and 3.
        f.FGrid1_Click(1, 1); // a "+" on option 2: the sum
        f.FGrid1_Click(2, 1);
        d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        return d.result();
    }};
    comando->click();
    // Option 2 gives 2000 and option 3 the grouping's 1500, so the sum is 3500; the text records
    // which options went into it.
    EXPECT_EQ(q.findChild<QLabel*>(QStringLiteral("lbSic2"))->text(), QStringLiteral("Opzione 4 (2+3)"));
    EXPECT_EQ(q.findChild<QLabel*>(QStringLiteral("lbSic1"))->text(), QStringLiteral("3.500,00"));
}
