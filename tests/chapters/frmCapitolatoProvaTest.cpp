// The trial of the categories of works driven offscreen: the shipped list with its classes,
// the saved percentages and their sum, typing, showing only the selected rows, closing with
// and without saving, and the trial document offered.

#include "chapters/CategorieProva.h"
#include "chapters/Raggruppamenti.h"
#include "chapters/finestre/frmCapitolatoProva.h"
#include "core/Cartelle.h"
#include "core/finestre/GrigliaFlex.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Gives the row in the list, which is also the row in the grid, or -1 when the code is missing.
int RigaCodiceProva(const frmCapitolatoProva& f, const QString& codice)
{
    for (int r = 0; r < f.Righe().size(); ++r)
        if (f.Righe().at(r).codice == codice)
            return r;
    return -1;
}

// Counts the flag in the data and not the painted rows, so it also works before the window is
// shown.
int RigheMostrateProva(const frmCapitolatoProva& f)
{
    int n = 0;
    for (const CategoriaProva& r : f.Righe())
        n += r.visibile ? 1 : 0;
    return n;
}

} // namespace

TEST(frmCapitolatoProva, PercentualiSalvateDigitateEStampa)
{
    QString errore;
    // The program folder comes first: the shipped category list is looked for right after it has
    // been prepared.
    ASSERT_TRUE(PreparaCartellaProgramma(&errore)) << errore.toStdString();
    ASSERT_TRUE(QFileInfo::exists(PercorsoCategorieSOA())) << PercorsoCategorieSOA().toStdString();
    QDir().mkpath(QFileInfo(PercorsoPercentualiProva()).absolutePath());
    // Each partial sum rounded half to even: 12.5 gives 12, then 24.5 gives 24.
    ScriveByteProva(PercorsoPercentualiProva(), "OG 1:12.5\r\nOG 11:12,5\r\nOS 99:40\r\n");
    frmCapitolatoProva f;
    // The file mixes decimal point and comma, and both are read. OS 99 is not among the shipped
    // categories, so its 40 per cent neither enters the sum nor shows a row.
    ASSERT_TRUE(f.CaricaCategorieProva());
    EXPECT_EQ(f.TestoSomma(), QStringLiteral("24%"));
    EXPECT_EQ(RigheMostrateProva(f), 2);
    // The shipped list: the general categories first, the classes from the two lists.
    EXPECT_EQ(f.Righe().value(0).codice, QStringLiteral("OG 1"));
    // OS 30 appears in both lists, hence the class "1-2" and the "e anche" in its message further
    // down.
    const struct {
        const char* codice;
        const char* classe;
    } classi[] = {{"OG 1", "-"}, {"OG 11", "2"}, {"OS 3", "1"}, {"OS 35", "1"}, {"OS 30", "1-2"}};
    for (const auto& c : classi) {
        const int r = RigaCodiceProva(f, QString::fromLatin1(c.codice));
        ASSERT_GE(r, 0) << c.codice;
        EXPECT_EQ(f.Griglia()->TextMatrix(r, 1), QString::fromLatin1(c.classe)) << c.codice;
    }

    f.show();
    QApplication::processEvents();
    // Back to the full list, since OS 30 has no percentage yet and its row is hidden.
    f.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    EXPECT_EQ(RigheMostrateProva(f), f.Righe().size());
    const int os30 = RigaCodiceProva(f, QStringLiteral("OS 30"));
    // The answer is queued before the call, because the message box is answered while MostraClasse
    // is still running.
    Prova().risposte << QMessageBox::Ok;
    f.MostraClasse(os30);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("OS 30\r")));
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("e anche")));
    f.ModificaCella(os30);
    f.Casella()->setText(QStringLiteral("10"));
    // In Qt setText does not emit textEdited, so typing is imitated by sending the signal by hand.
    emit f.Casella()->textEdited(QStringLiteral("10"));
    // 24 + 10; after typing the text has a space before the sign, which it lacks after loading.
    EXPECT_EQ(f.TestoSomma(), QStringLiteral("34 %"));
    f.findChild<QPushButton*>(QStringLiteral("Command5"))->click();
    // OG 1 and OG 11 from the file plus the OS 30 just typed.
    EXPECT_EQ(RigheMostrateProva(f), 3);

    f.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    ASSERT_EQ(Prova().apertiConShell.size(), 1);
    QFile documento(Prova().apertiConShell.first());
    ASSERT_TRUE(documento.open(QIODevice::ReadOnly));
    const QByteArray rtf = documento.readAll();
    EXPECT_TRUE(rtf.contains("100.000,00")); // OS 30 at 10 per cent of 1,000,000
    // 12.5 per cent of 1,000,000: the document works with the exact percentage, not with the 12 of
    // the rounded sum.
    EXPECT_TRUE(rtf.contains("125.000,00"));

    f.cmdOK_Click(0);
    // Written in list order with a decimal point throughout: 12,5 has become 12.5, and the unknown
    // OS 99 is gone.
    EXPECT_EQ(LeggeByteProva(PercorsoPercentualiProva()), QByteArray("OG 1:12.5\r\nOG 11:12.5\r\nOS 30:10\r\n"));
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}

TEST(frmCapitolatoProva, AnnullaNonScriveENessunaSelezionata)
{
    ASSERT_TRUE(PreparaCartellaProgramma());
    // A percentage file left by another test would preselect rows; without one the window opens
    // with every category on show.
    QFile::remove(PercorsoPercentualiProva());
    frmCapitolatoProva f;
    ASSERT_TRUE(f.CaricaCategorieProva());
    EXPECT_EQ(RigheMostrateProva(f), f.Righe().size());
    f.show();
    QApplication::processEvents();
    // Only the selected rows, with none selected: every row hidden.
    f.Command5_Click();
    EXPECT_EQ(RigheMostrateProva(f), 0);
    f.Command4_Click();
    f.ModificaCella(0);
    f.Casella()->setText(QStringLiteral("50"));
    emit f.Casella()->textEdited(QStringLiteral("50"));
    // The environment variable redirects the pictures to a folder of choice; otherwise they land
    // in the test folder.
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(cartella);
    f.resize(1024, 700);
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmCapitolatoProva.png"), "PNG"));
    // Index 1 cancels and 0 confirms. The 50 typed before gives the cancel something to discard.
    f.cmdOK_Click(1);
    EXPECT_FALSE(QFileInfo::exists(PercorsoPercentualiProva()));
    // "Chiude" without typing writes nothing either.
    frmCapitolatoProva g;
    ASSERT_TRUE(g.CaricaCategorieProva());
    g.cmdOK_Click(0);
    EXPECT_FALSE(QFileInfo::exists(PercorsoPercentualiProva()));
}
