#include "SupportoFinestra.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/ServiziFinestre.h"
#include "mainwindow/Conversioni.h"
#include "mainwindow/finestre/frmImpostazioni.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The name is the whole Qt object name, so "optMoneta(1)" includes its parentheses. A missing
// control is recorded with EXPECT because ASSERT cannot be used in a function returning a value;
// null is then returned, and callers use the pointer without testing it.
template <typename T>
T* ControlloDi(QWidget& w, const QString& nome)
{
    T* c = w.findChild<T*>(nome);
    EXPECT_NE(c, nullptr) << qPrintable(nome);
    return c;
}

// The program started with a bill shown through the worksheet stand-in.
struct ConComputo {
    // The data folders must exist before the main window starts, and the main window before the
    // bill is shown.
    explicit ConComputo(const char* nome)
        : cartelle(nome)
    {
        principale = std::make_unique<frmMDI>();
        EXPECT_TRUE(principale->AvviaProgramma({}));
        foglio.reset(MostraComputoFinto(cartelle.Dati(QStringLiteral("Scuola_Vlm/SAL_02"))));
        // The bill's price lists, as its loading gives them.
        for (int campo = 0; campo < TabellaTariffeLavoro::Campi; ++campo)
            TariffeLavoro(campo, 1, 1) = TariffeLavoro.Valore(campo, 1, 0);
    }
    // Reads the disk again at each call, so a list taken before O.K. remains a valid copy to
    // compare with.
    QStringList Impostazioni() const
    {
        QStringList righe;
        LeggeRigheFile(cartelle.Dati(QStringLiteral("defCOM")), righe);
        return righe;
    }
    // Declaration order matters: members are destroyed in reverse, so the worksheet goes first,
    // then the main window, and the folders last.
    CartelleAvvio cartelle;
    std::unique_ptr<frmMDI> principale;
    std::unique_ptr<FoglioFinto> foglio;
};

} // namespace

TEST(Impostazioni, MinutiDelSalvataggioAutomatico)
{
    ConComputo c("minuti");
    // Set after the program start, which therefore cannot overwrite it, and before Prepara, which
    // shows it.
    MinutiAutosalvataggio = 5;
    frmImpostazioni d;
    d.Prepara();
    auto* salva = ControlloDi<QCheckBox>(d, QStringLiteral("chSalva"));
    auto* minuti = ControlloDi<QLineEdit>(d, QStringLiteral("txtMinuti"));
    EXPECT_TRUE(salva->isChecked());
    EXPECT_EQ(salva->text(), QStringLiteral("Salva automaticamente ogni"));
    EXPECT_EQ(minuti->text(), QStringLiteral("5"));

    // Off and on again: one minute.
    salva->click();
    EXPECT_EQ(salva->text(), QStringLiteral("Salva automaticamente"));
    EXPECT_EQ(minuti->text(), QStringLiteral("0"));
    EXPECT_TRUE(minuti->isHidden());
    salva->click();
    EXPECT_EQ(minuti->text(), QStringLiteral("1"));
    ControlloDi<QSpinBox>(d, QStringLiteral("UpDown1"))->setValue(7);
    EXPECT_EQ(minuti->text(), QStringLiteral("7"));

    // O.K. stores the minutes in the settings file; the other lines stay.
    const QStringList prima = c.Impostazioni();
    d.cmdOK_Click();
    EXPECT_EQ(MinutiAutosalvataggio, 7);
    const QStringList dopo = c.Impostazioni();
    ASSERT_EQ(dopo.size(), prima.size());
    EXPECT_EQ(dopo.at(0), QStringLiteral("100"));
    // The number after # is the minutes just chosen, 7.
    EXPECT_EQ(dopo.at(2), QStringLiteral("0,15,#7"));
    EXPECT_EQ(dopo.at(4), prima.at(4));
    EXPECT_EQ(dopo.mid(5), prima.mid(5));
}

TEST(Impostazioni, OKSenzaModificheNonScriveNulla)
{
    ConComputo c("senzamodifiche");
    // Compared as bytes, so even a change of line endings alone would be noticed.
    const QByteArray prima = LeggeByteProva(c.cartelle.Dati(QStringLiteral("defCOM")));
    frmImpostazioni d;
    d.Prepara();
    d.cmdOK_Click();
    EXPECT_EQ(LeggeByteProva(c.cartelle.Dati(QStringLiteral("defCOM"))), prima);
    EXPECT_FALSE(c.foglio->chiamate.contains(QStringLiteral("NuovoRicalcolo")));
    EXPECT_EQ(StatiComputo(1).Modificato, 0);
}

TEST(Impostazioni, ColoriSubitoSulFoglioEAnnullaLiRipristina)
{
    ConComputo c("colori");
    ColoriFoglio[1][0] = 7;
    frmImpostazioni d;
    d.Prepara();
    auto* evidenzia = ControlloDi<QCheckBox>(d, QStringLiteral("chEvidenzia"));
    // Grey background: the code rows cannot be highlighted; white can.
    EXPECT_FALSE(evidenzia->isEnabled());
    d.LabCol_Click(15);
    EXPECT_TRUE(evidenzia->isEnabled());
    EXPECT_EQ(ColoriFoglio[1][0], 15);
    EXPECT_TRUE(c.foglio->chiamate.contains(QStringLiteral("ColoraFoglio(#ffffff,#000000)")));
    // This click works only because white was chosen first: Qt ignores click() on a disabled
    // button.
    evidenzia->click();
    EXPECT_EQ(ColoriFoglio[2][0], 7);
    EXPECT_EQ(ColoriFoglio[6][0], 7);
    ControlloDi<QRadioButton>(d, QStringLiteral("optNegativi(1)"))->click();
    EXPECT_EQ(ColoriTesto[3][0], 12);

    // Annulla puts the colours of the opening back.
    d.cmdAnnulla_Click();
    // 7 was set by this test before Prepara; the 15 and 14 below are the values already present
    // after the program start.
    EXPECT_EQ(ColoriFoglio[1][0], 7);
    EXPECT_EQ(ColoriFoglio[2][0], 15);
    EXPECT_EQ(ColoriTesto[3][0], 14);
}

TEST(Impostazioni, EscComeAnnulla)
{
    ConComputo c("esc");
    int scritti = 0;
    // A writer has to be installed, since without one the currency choices are disabled. Counting
    // its calls shows that neither the clicks nor the cancel write anything.
    Servizi().ScriveDatiGenerali = [&](const QString&) { ++scritti; };
    FormulaPrezzo = 0;
    ValutaLavoro = QStringLiteral("Euro");
    frmImpostazioni d;
    d.Prepara();
    ControlloDi<QRadioButton>(d, QStringLiteral("optFormula(1)"))->click();
    ControlloDi<QRadioButton>(d, QStringLiteral("optMoneta(1)"))->click();
    EXPECT_EQ(FormulaPrezzo, 1);
    EXPECT_EQ(ValutaLavoro, QStringLiteral("Lire"));
    // Qt calls reject() when Esc is pressed in a dialog.
    d.reject();
    EXPECT_EQ(FormulaPrezzo, 0);
    EXPECT_EQ(ValutaLavoro, QStringLiteral("Euro"));
    EXPECT_EQ(scritti, 0);
}

TEST(Impostazioni, CambioDiMonetaSulSal)
{
    ConComputo c("moneta");
    QStringList scritti;
    Servizi().ScriveDatiGenerali = [&](const QString& cartella) { scritti << cartella; };
    ValutaLavoro = QStringLiteral("Euro");
    ImportiSalPrecedenti(1, 0) = 1000;
    frmImpostazioni d;
    d.Prepara();
    ControlloDi<QRadioButton>(d, QStringLiteral("optMoneta(1)"))->click();
    d.cmdOK_Click();
    // One euro is 1936.27 lire, so 1000 becomes 1000 x 1936.27 = 1936270. The comparison is exact.
    EXPECT_EQ(ImportiSalPrecedenti(1, 0), 1936270.0);
    // One entry only: the general data are written once, in the folder that contains the bill.
    EXPECT_EQ(scritti, QStringList({c.cartelle.Dati(QStringLiteral("Scuola_Vlm"))}));
    EXPECT_TRUE(c.foglio->chiamate.contains(QStringLiteral("NuovoRicalcolo")));
    EXPECT_TRUE(c.foglio->chiamate.contains(QStringLiteral("RicalcolaSub")));
    // These flags are raised as -1, so code comparing them with 1 would miss them.
    EXPECT_EQ(StatiComputo(1).Modificato, -1);
    EXPECT_EQ(StatiComputo(1).DaSalvareAuto, -1);

    // Only the decimals: the earlier amount stays.
    frmImpostazioni e;
    // The currency is already Lire here, so a second conversion would multiply the amount again.
    e.Prepara();
    ControlloDi<QRadioButton>(e, QStringLiteral("optDecimaliEuro(3)"))->click();
    e.cmdOK_Click();
    EXPECT_EQ(DecimaliImporti, 3);
    EXPECT_EQ(ImportiSalPrecedenti(1, 0), 1936270.0);

    // The way back: 1936270 / 1936.27 = 1000.
    EXPECT_DOUBLE_EQ(ConverteImportoPrecedente(1936270, QStringLiteral("Euro"), 2), 1000.0);
}

TEST(Impostazioni, SenzaScritturaDeiDatiGeneraliLaMonetaNonSiCambia)
{
    ConComputo c("senzadgl");
    // Emptied before Prepara, so the window opens with no writer for the general data. Currency
    // and its decimals are then locked, while optQuantita(3) stays available.
    Servizi().ScriveDatiGenerali = nullptr;
    frmImpostazioni d;
    d.Prepara();
    EXPECT_FALSE(ControlloDi<QRadioButton>(d, QStringLiteral("optMoneta(1)"))->isEnabled());
    EXPECT_FALSE(ControlloDi<QRadioButton>(d, QStringLiteral("optDecimaliEuro(3)"))->isEnabled());
    EXPECT_TRUE(ControlloDi<QRadioButton>(d, QStringLiteral("optQuantita(3)"))->isEnabled());
    EXPECT_FALSE(ControlloDi<QRadioButton>(d, QStringLiteral("optQuantita(1)"))->isEnabled());
}

TEST(Impostazioni, SoloLetturaAvvisa)
{
    // Built by hand because ConComputo has no way to ask for a read-only bill.
    CartelleAvvio cartelle("impsololettura");
    frmMDI principale;
    ASSERT_TRUE(principale.AvviaProgramma({}));
    std::unique_ptr<FoglioFinto> foglio(
        MostraComputoFinto(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), true));
    ParametriQuantita[1] = 2;
    frmImpostazioni d;
    d.Prepara();
    ControlloDi<QRadioButton>(d, QStringLiteral("optQuantita(4)"))->click();
    // The answer is queued before O.K., which raises the notice during the call.
    Prova().risposte = {QMessageBox::Ok};
    d.cmdOK_Click();
    EXPECT_EQ(Prova().messaggi.size(), 1);
    // The notice does not block the change: going from 2 to 4 decimals still updates the value and
    // the format in memory.
    EXPECT_EQ(ParametriQuantita[1], 4);
    EXPECT_EQ(FormatoQuantita, QStringLiteral("0.0000"));
    EXPECT_TRUE(
        Prova().UltimoMessaggio().startsWith(QStringLiteral("Si precisa che, trattandosi di Computo in Solo Lettura")));
}

TEST(Impostazioni, SchedaRicordata)
{
    ConComputo c("scheda");
    {
        // The inner block destroys the first window without O.K. or Annulla, so the chosen tab has
        // to survive outside it.
        frmImpostazioni d;
        d.Prepara();
        ControlloDi<QTabWidget>(d, QStringLiteral("SSTab1"))->setCurrentIndex(3);
    }
    frmImpostazioni e;
    e.Prepara();
    EXPECT_EQ(ControlloDi<QTabWidget>(e, QStringLiteral("SSTab1"))->currentIndex(), 3);
    EXPECT_TRUE(ControlloDi<QLabel>(e, QStringLiteral("lbQuantita"))
                    ->text()
                    .contains(QStringLiteral("un numero con al più 12 cifre")));
    // This global outlives the test; left at 3, it would make later windows open on that tab.
    SchedaImpostazioni = 0;
}
