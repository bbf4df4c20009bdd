/*
 * Builds small folders of statement files and drives the fictitious-statement code over them at
 * three levels: rows in memory, files on disk and the dialog. CaricaSalFittizi turns a folder into
 * rows, ApplicaSalFittizi changes those rows only, and the files change when ScriveSalFittizi runs
 * or the dialog is confirmed a second time. Stato flattens rows into short strings, so one list
 * comparison checks kind, mark, order and number of rows together.
 */
#include "accounting/ListaSal.h"
#include "accounting/SalFittizi.h"
#include "accounting/finestre/frmSalFittizi.h"
#include "core/Vocabolario.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

const QString UnoSf(Segno::Separatore1);

// Empties the folder first, so statements created by an earlier run are not loaded as existing
// ones. A marks list shorter than the number of statements is fine: QStringList::value gives an
// empty string past the end, which means no mark. The date puts a fixed 0 before n, so it keeps
// two digits up to 9 statements.
QString CartellaSf(const char* nome, int statementi, const QStringList& marche = {})
{
    const QString c = CartellaProva() + QStringLiteral("/salfittizi/") + QString::fromLatin1(nome);
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    for (int n = 1; n <= statementi; ++n)
        ScriveFileProva(c + QStringLiteral("/SAL_%1").arg(n, 2, 10, QLatin1Char('0')),
                        {QStringLiteral("|15/0%1/2024\t1.000,00\t900,00").arg(n) + UnoSf + QStringLiteral("2")
                             + marche.value(n - 1),
                         QStringLiteral("0"), QString(), QStringLiteral("1000-"), QStringLiteral("0/Variante01"),
                         QString(3, Segno::Titolo), QStringLiteral("righe del SAL %1").arg(n),
                         QString(Segno::FineComputo)});
    return c;
}

// Kind and mark column of every row, as "Fittizio+" / "Reale120" / "Fittizio".
QStringList Stato(const QList<RigaSalFittizio>& righe)
{
    QStringList s;
    for (const RigaSalFittizio& r : righe)
        s << (r.fittizio ? QStringLiteral("Fittizio") : QStringLiteral("Reale")) + r.marca;
    return s;
}

} // namespace

TEST(SalFittizi, RipresaDellaContabilita)
{
    struct Caso {
        // Statements on disk, then the statement to resume from (k) and the article number written
        // in its mark (n).
        int esistenti, k, n;
        QStringList atteso;
    };
    // With 3 statements, k 6 and n 120, rows 4 to 6 are added, 1 to 5 become fictitious, the last
    // of them takes "+" and row 6 carries 120. With 5 statements and k 3, rows 4 and 5 stay real
    // and unmarked.
    const Caso casi[] = {
        {3, 6, 120, {"Fittizio", "Fittizio", "Fittizio", "Fittizio", "Fittizio+", "Reale120"}},
        {5, 3, 50, {"Fittizio", "Fittizio+", "Reale50", "Reale", "Reale"}},
        {0, 2, 3, {"Fittizio+", "Reale3"}},
    };
    for (const Caso& c : casi) {
        QList<RigaSalFittizio> righe = CaricaSalFittizi(CartellaSf("casi", c.esistenti));
        ASSERT_TRUE(ApplicaSalFittizi(righe, c.k, c.n)) << c.k;
        EXPECT_EQ(Stato(righe), c.atteso) << c.k;
    }
    QList<RigaSalFittizio> righe = CaricaSalFittizi(CartellaSf("rifiuti", 3));
    QString messaggio;
    // A k of 1 is refused while 2 passes above; likewise n is refused at 2 and accepted at 3.
    EXPECT_FALSE(ApplicaSalFittizi(righe, 1, 10, &messaggio));
    EXPECT_EQ(messaggio, TestiSalFittizi::KMinimo);
    EXPECT_FALSE(ApplicaSalFittizi(righe, 4, 2, &messaggio));
    EXPECT_EQ(messaggio, TestiSalFittizi::NMinimo);
    // A refusal adds no rows, even with k 4 over three statements.
    EXPECT_EQ(righe.size(), 3);
    // Back to real: the rows added for bills that are not there go.
    ASSERT_TRUE(ApplicaSalFittizi(righe, 6, 120));
    // The pair 0, 0 is exempt from both minimums: it means that no statement is fictitious.
    ASSERT_TRUE(ApplicaSalFittizi(righe, 0, 0));
    EXPECT_EQ(Stato(righe), (QStringList{"Reale", "Reale", "Reale"}));
}

// Loading reads the marks; writing changes line 1 only and creates what is missing, and says
// which statement to resume from.
TEST(SalFittizi, MarcheScritteEComputiCreati)
{
    const QString c = CartellaSf("scrive", 3, {QString(), QStringLiteral("SF"), QStringLiteral("SF120")});
    QList<RigaSalFittizio> righe = CaricaSalFittizi(c);
    EXPECT_EQ(Stato(righe), (QStringList{"Reale", "Fittizio", "Reale120"}));
    EXPECT_EQ(righe.at(0).lordo, QStringLiteral("1.000,00"));
    EXPECT_TRUE(righe.at(0).certificatoPresente);
    int articolo = 0;
    // The result counts from 1 and points at the row whose mark holds a number, here "SF120".
    EXPECT_EQ(RigaDiRipresa(righe, &articolo), 3);
    EXPECT_EQ(articolo, 120);

    ASSERT_TRUE(ApplicaSalFittizi(righe, 6, 120));
    EsitoSalFittizi esito;
    QString errore;
    ASSERT_TRUE(ScriveSalFittizi(c, righe, esito, &errore)) << errore.toStdString();
    EXPECT_EQ(esito.ripresa, c + QStringLiteral("/SAL_06"));
    EXPECT_EQ(esito.marca, QStringLiteral("SF120"));
    QStringList l;
    ASSERT_TRUE(PrimeRigheComputo(c + QStringLiteral("/SAL_03"), 8, l));
    // Row 3 had resumed at 120; moving the resume point to 6 replaces its "SF120" with a plain
    // "SF", after the untouched amounts.
    EXPECT_EQ(l.at(0), QStringLiteral("|15/03/2024\t1.000,00\t900,00") + UnoSf + QStringLiteral("2SF"));
    EXPECT_EQ(l.at(6), QStringLiteral("righe del SAL 3"));
    ASSERT_TRUE(PrimeRigheComputo(c + QStringLiteral("/SAL_05"), 9, l));
    // A created statement has no date or amounts, so its first line is the mark alone.
    EXPECT_EQ(l.at(0), QStringLiteral("SF+"));
    // A created bill refers to what the statements before it refer to.
    EXPECT_EQ(l.at(4), QStringLiteral("0/Variante01"));
    EXPECT_EQ(l.at(5), QString(3, Segno::Titolo));
    EXPECT_EQ(l.last(), QString(Segno::FineComputo));
    ASSERT_TRUE(PrimeRigheComputo(c + QStringLiteral("/SAL_06"), 1, l));
    EXPECT_EQ(l.at(0), QStringLiteral("SF120"));
    EXPECT_EQ(Stato(CaricaSalFittizi(c)),
              (QStringList{"Fittizio", "Fittizio", "Fittizio", "Fittizio", "Fittizio+", "Reale120"}));

    // All real again: every mark goes, the content stays.
    righe = CaricaSalFittizi(c);
    ASSERT_TRUE(ApplicaSalFittizi(righe, 0, 0));
    ASSERT_TRUE(ScriveSalFittizi(c, righe, esito));
    // Without a resume point there is no path to report, and the one from the earlier write must
    // not linger in the reused result.
    EXPECT_TRUE(esito.ripresa.isEmpty());
    ASSERT_TRUE(PrimeRigheComputo(c + QStringLiteral("/SAL_03"), 7, l));
    EXPECT_EQ(l.at(0), QStringLiteral("|15/03/2024\t1.000,00\t900,00") + UnoSf + QStringLiteral("2"));
    EXPECT_EQ(l.at(6), QStringLiteral("righe del SAL 3"));
}

TEST(SalFittizi, Finestra)
{
    const QString c = CartellaSf("finestra", 3);
    frmSalFittizi f(c);
    f.show();
    EXPECT_FALSE(f.PannelloMostrato());
    f.cmdSal_Click(0);
    ASSERT_TRUE(f.PannelloMostrato());
    f.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("1"));
    f.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("50"));
    // Queued before the click, because the refusal opens a message box that needs an answer.
    Prova().risposte << QMessageBox::Ok;
    f.cmdOK_Click(0);
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiSalFittizi::KMinimo);
    EXPECT_TRUE(f.PannelloMostrato());
    f.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("4"));
    // Text2 still holds 50, so only k had to be corrected. This first confirmation closes the
    // panel and updates the grid, not the files.
    f.cmdOK_Click(0);
    EXPECT_FALSE(f.PannelloMostrato());
    auto* griglia = f.findChild<QTableWidget*>(QStringLiteral("FGrid1"));
    ASSERT_EQ(griglia->rowCount(), 4);
    EXPECT_EQ(griglia->item(2, 2)->text(), QStringLiteral("+"));
    EXPECT_EQ(griglia->item(3, 1)->text(), QStringLiteral("Reale"));
    // "Ripristina" puts the rows back; nothing was written meanwhile.
    f.cmdRipristina_Click();
    EXPECT_EQ(griglia->rowCount(), 3);
    EXPECT_EQ(Stato(CaricaSalFittizi(c)), (QStringList{"Reale", "Reale", "Reale"}));
    f.cmdSal_Click(0);
    f.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("4"));
    f.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("50"));
    f.cmdOK_Click(0);
    // With the panel already closed, the second confirmation writes the files and accepts the
    // dialog.
    f.cmdOK_Click(0);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Esito().ripresa, c + QStringLiteral("/SAL_04"));
    EXPECT_EQ(Stato(CaricaSalFittizi(c)), (QStringList{"Fittizio", "Fittizio", "Fittizio+", "Reale50"}));
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}
