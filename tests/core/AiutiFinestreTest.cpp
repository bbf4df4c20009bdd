/*
 * Checks the helpers that write totals, show or hide the controls of the amounts bar, pick the
 * currency and sort category names into levels. They read global state, so a test first sets the
 * current bill, the contract or the currency and then compares the resulting texts or widget
 * states. Window actions go through function hooks held by Servizi(), which a test installs and
 * clears itself. The category test drives one function over an in-memory grid by phase number: 0,
 * then 1 for each path, then 2, with -1 for names.
 */
#include "core/AiutiFinestre.h"
#include "core/finestre/Finestre.h"
#include "core/ServiziFinestre.h"
#include "core/Griglia.h"
#include "core/ImportoNetto.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The contract record and the current bill of a test, put back afterwards.
class Contratto : public ::testing::Test {
protected:
    // ValutaLavoro is a global that another test here sets to Lire, so the fixture starts again
    // from Euro and two decimals; texts such as 1.234,50 depend on this.
    void SetUp() override
    {
        ValutaLavoro = QStringLiteral("Euro");
        DecimaliImporti = 2;
    }
    void TearDown() override { ContrattoLavoro = DatiContratto(); }
    // The name ends the current path and its prefix also sets SalCorrente: SAL_01 gives 1,
    // Variante01 gives 0.
    static void Computo(const char* nome, TipoGara gara)
    {
        PercorsoCorrente = QStringLiteral("/lavori/Scuola_Vlm/") + QString::fromUtf8(nome);
        SalCorrente = QString::fromUtf8(nome).startsWith(QLatin1String("SAL_")) ? 1 : 0;
        ContrattoLavoro.Gara = gara;
    }
};

} // namespace

// The layout follows the current bill: one total for a project, gross and net for a variant, net
// alone for a statement with RibassoNullo.
TEST_F(Contratto, TestoSommano)
{
    Computo("Progetto01", TipoGara::MassimoRibasso);
    EXPECT_EQ(TestoSommano(1234.5, 1000), QStringLiteral("Sommano 1.234,50"));
    Computo("Variante01", TipoGara::MassimoRibasso);
    EXPECT_EQ(TestoSommano(0, 0), QStringLiteral("Sommano: Lordi  0,00 / Netti  0,00"));
    EXPECT_EQ(TestoSommano(1234.5, 1111.05), QStringLiteral("Sommano: Lordi  1.234,50 / Netti  1.111,05"));
    Computo("SAL_01", TipoGara::RibassoNullo);
    EXPECT_EQ(TestoSommano(1234.5, 1234.5), QStringLiteral("Sommano Netti  1.234,50"));
    // SAL_01 is still the current bill, yet the explicit arguments decide: no "Netti", and 0
    // decimals turn 2500 into 2.500.
    EXPECT_EQ(TestoSommano(2500, 2500, true, TipoGara::RibassoNullo, QStringLiteral("Lire"), 0),
              QStringLiteral("Sommano 2.500"));

    QLabel etichetta;
    ScriveSommano(0, 0, &etichetta);
    EXPECT_EQ(etichetta.text(), QStringLiteral("Sommano Netti  0,00"));
}

TEST_F(Contratto, BarraImporti)
{
    QWidget finestra;
    auto* sal = new QLineEdit(&finestra);
    auto* netti = new QCheckBox(QStringLiteral("Importi NETTI"), &finestra);
    auto* incrementi = new QCheckBox(QStringLiteral("Importi CON Incrementi"), &finestra);
    auto* aiuto = new QPushButton(QStringLiteral("?"), &finestra);
    // The lambda refers to widgets local to this test, so the hook has to be cleared before they
    // are destroyed. As finestra is never shown, the checks read isHidden, the widget's own flag;
    // isVisible would be false for all of them.
    Servizi().BarraImporti = [&](const StatoBarraImporti& stato) {
        MostraBarraImporti(stato, sal, netti, incrementi, aiuto);
    };

    // A project: no net amounts, no statement box.
    Computo("Progetto01", TipoGara::MassimoRibasso);
    // Starting from true proves that the update itself switches the flag off for a project.
    ImportiNetti = true;
    AggiornaBarraImporti();
    EXPECT_FALSE(ImportiNetti);
    EXPECT_TRUE(netti->isHidden());
    EXPECT_TRUE(sal->isHidden());
    EXPECT_TRUE(aiuto->isHidden());
    EXPECT_TRUE(incrementi->isHidden());

    // A statement under the highest rebate with an increment.
    Computo("SAL_01", TipoGara::MassimoRibasso);
    ContrattoLavoro.Incrementi[1] = QStringLiteral("5");
    // Set again because the project step cleared it; this time it must survive and tick the box.
    ImportiNetti = true;
    AggiornaBarraImporti();
    EXPECT_FALSE(netti->isHidden());
    EXPECT_TRUE(netti->isChecked());
    EXPECT_FALSE(sal->isHidden());
    EXPECT_FALSE(aiuto->isHidden());
    EXPECT_FALSE(incrementi->isHidden());
    EXPECT_EQ(incrementi->text(), QStringLiteral("Importi CON Incrementi"));

    // A variant under a unit-price offer.
    Computo("Variante01", TipoGara::OffertaPrezziUnitari);
    // With the increment gone, the box stays visible because of the unit-price offer, under
    // another caption.
    ContrattoLavoro.Incrementi[1].clear();
    AggiornaBarraImporti();
    EXPECT_TRUE(netti->isHidden());
    EXPECT_FALSE(incrementi->isHidden());
    EXPECT_EQ(incrementi->text(), QStringLiteral("Esclude Incidenze"));

    int disposte = 0;
    Servizi().DisponeIcone = [&] { ++disposte; };
    DisponeIcone();
    // An empty hook must make the call do nothing, so the count stays at 1.
    Servizi().DisponeIcone = nullptr;
    DisponeIcone();
    EXPECT_EQ(disposte, 1);
    Servizi().BarraImporti = nullptr;
}

TEST(AiutiFinestre, SimboloEValuta)
{
    EXPECT_EQ(SimboloValuta(QStringLiteral("Euro")), QStringLiteral("€"));
    EXPECT_EQ(SimboloValuta(QStringLiteral("Lire")), QStringLiteral("£"));
    EXPECT_EQ(SimboloValuta(QStringLiteral("Dollari")), QString());
    // Without an argument the symbol follows ValutaLavoro, and so does the combo box selection
    // below.
    ValutaLavoro = QStringLiteral("Lire");
    EXPECT_EQ(SimboloValuta(), QStringLiteral("£"));
    QComboBox c;
    c.addItems({QStringLiteral("Euro"), QStringLiteral("Lire")});
    SelezionaValuta(&c);
    EXPECT_EQ(c.currentIndex(), 1);
}

TEST(AiutiFinestre, CategoriePWE)
{
    GrigliaMemoria g;
    QString testi[4];
    CompilaCategoriePWE(0, g, testi);
    EXPECT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.Rows(), 2);
    const QString sep = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
    for (const QString& t : {QStringLiteral("A") + sep + "B" + sep + "c1", QStringLiteral("A") + sep + "B" + sep + "c2",
                             QStringLiteral("A") + sep + "D" + sep + "c3"}) {
        testi[0] = t;
        CompilaCategoriePWE(1, g, testi);
    }
    // Stale text shows that phase 2 overwrites the slots. Each name appears once per level,
    // although A came in three times and B twice.
    testi[1] = QStringLiteral("vecchio");
    CompilaCategoriePWE(2, g, testi);
    EXPECT_EQ(testi[1], QStringLiteral("A|"));
    EXPECT_EQ(testi[2], QStringLiteral("B|D|"));
    EXPECT_EQ(testi[3], QStringLiteral("c1|c2|c3|"));
    EXPECT_EQ(testi[0], QStringLiteral("010101010102"));

    // Names from the category files: a prefix of two characters and a dash go, and the
    // deepest name moves to level 3.
    GrigliaMemoria n;
    CompilaCategoriePWE(0, n, testi);
    const QString q4 = QString(2, Segno::AcapoTesto);
    testi[0] = QStringLiteral("01- Edifici") + q4.left(1);
    CompilaCategoriePWE(-1, n, testi);
    EXPECT_EQ(n.TextMatrix(2, 0), QString());
    EXPECT_EQ(n.TextMatrix(2, 2), QStringLiteral("Edifici"));
    // The number goes even without a dash, and so does the trailing U+00A0. With two names the
    // first takes column 0, the last takes column 2 and the middle stays empty.
    testi[0] = QStringLiteral("01 Opere\xA0") + Segno::AcapoTesto + QStringLiteral("02 - Strutture");
    CompilaCategoriePWE(-1, n, testi);
    EXPECT_EQ(n.TextMatrix(3, 0), QStringLiteral("Opere"));
    EXPECT_EQ(n.TextMatrix(3, 1), QString());
    EXPECT_EQ(n.TextMatrix(3, 2), QStringLiteral("Strutture"));
}
