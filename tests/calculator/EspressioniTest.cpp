/*
 * Checks the window that edits the archive of remembered expressions and passes one of them to the
 * calculator's tape. Edits stay in the window's list until Command1 closes it; then a changed list
 * raises a question, and the answer decides whether the archive is written. The tests compare the
 * archive byte by byte before and after, and watch the count of messages to see when a question
 * was asked. Answers and dialog handlers have to be queued in Prova() before the click that needs
 * them.
 */
#include "supporto/PercorsiProve.h"
#include "SupportoCalcolatrice.h"

#include "calculator/MemoCalc.h"
#include "calculator/frmEspressioni.h"
#include "core/Cartelle.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

using namespace Calcolatrice;

namespace {

// Returns a marker text when the file cannot be opened, so a missing archive is not mistaken for
// an empty one in a comparison.
QByteArray Contenuto(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

// Returns void because ASSERT_TRUE leaves the function with a plain return; a failure here ends
// the helper, not the test that called it.
void ScriveByte(const QString& percorso, const QByteArray& byte)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(byte);
}

} // namespace

// Gives each test a program folder without an archive, and owns the list window, which a test may
// open several times.
class Espressioni : public ProvaCalcolatrice {
protected:
    void SetUp() override
    {
        ProvaCalcolatrice::SetUp();
        QDir().mkpath(CartellaProgramma());
        // Two removals are needed because the path may hold either kind of thing: remove() deletes
        // a file, removeRecursively() the folder that one of the tests creates under the same
        // name.
        QFile::remove(PercorsoMemoCalc());
        QDir(PercorsoMemoCalc()).removeRecursively();
    }

    // Opens a fresh window in place of the previous one, which reads the archive again. Pointers
    // got earlier from Voci() or Casella() belong to the old window and must not be used
    // afterwards.
    frmEspressioni& ApreLista(FrmCalcolatrice* calcolatrice = nullptr)
    {
        lista = std::make_unique<frmEspressioni>(calcolatrice);
        lista->show();
        QApplication::processEvents();
        return *lista;
    }

    QListWidget* Voci() { return Controllo<QListWidget>(lista.get(), QStringLiteral("lstItems")); }
    QLineEdit* Casella() { return Controllo<QLineEdit>(lista.get(), QStringLiteral("Text1")); }

    std::unique_ptr<frmEspressioni> lista;
};

TEST_F(Espressioni, SenzaArchivioNonScriveNulla)
{
    ApreLista();
    // A missing archive is shown as one empty entry, selected and ready for typing; that
    // placeholder does not count as a change on closing.
    EXPECT_EQ(lista->Espressioni(), QStringList{QString()});
    EXPECT_EQ(Voci()->currentRow(), 0);
    EXPECT_TRUE(Casella()->isEnabled());
    Clic(lista.get(), QStringLiteral("Command1"));
    EXPECT_TRUE(Prova().messaggi.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(PercorsoMemoCalc()));
    EXPECT_FALSE(QFileInfo::exists(PercorsoScratchMemoCalc()));
}

TEST_F(Espressioni, ModificheSalvateDopoLaDomanda)
{
    // QFile::copy does not overwrite an existing file, so this relies on SetUp having cleared the
    // path.
    QFile::copy(CartellaFixtures() + QStringLiteral("/calculator/MemoCalc"), PercorsoMemoCalc());
    const QByteArray originale = Contenuto(PercorsoMemoCalc());
    ApreLista();
    ASSERT_EQ(lista->Espressioni().size(), 4);
    EXPECT_EQ(lista->Espressioni()[3], QStringLiteral("à spese: 12%"));
    EXPECT_EQ(Casella()->text(), QStringLiteral("((a+b)/2)xh"));
    EXPECT_FALSE(Controllo(lista.get(), QStringLiteral("cmdUp"))->isEnabled());

    // Moving the first entry up or the last one down does nothing.
    Clic(lista.get(), QStringLiteral("cmdUp"));
    Voci()->setCurrentRow(3);
    EXPECT_FALSE(Controllo(lista.get(), QStringLiteral("cmdDown"))->isEnabled());
    Clic(lista.get(), QStringLiteral("cmdDown"));
    EXPECT_EQ(lista->Espressioni()[3], QStringLiteral("à spese: 12%"));

    // A new entry, typed without blanks, moved one place up.
    Clic(lista.get(), QStringLiteral("cmdAdd"));
    EXPECT_TRUE(Casella()->isEnabled());
    Scrive(Casella(), QStringLiteral("2 x 3"));
    Clic(lista.get(), QStringLiteral("cmdUp"));
    // The new entry was added at the end, row 4, and lost its blanks; moving it up put it at row
    // 3, and the selection followed it.
    EXPECT_EQ(lista->Espressioni(),
              (QStringList{"((a+b)/2)xh", "LxHx0.5", "prezzo+%ribasso", "2x3", QStringLiteral("à spese: 12%")}));
    EXPECT_EQ(Voci()->currentRow(), 3);

    Prova().risposte = {QMessageBox::No};
    Clic(lista.get(), QStringLiteral("Command1"));
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi[0].testo,
              QStringLiteral("L'archivio delle espressioni memorizzate è stato modificato.\nSalvare le modifiche ?"));
    EXPECT_EQ(Contenuto(PercorsoMemoCalc()), originale);

    // The refused changes were never written, so this window starts again from the four original
    // entries.
    ApreLista();
    Clic(lista.get(), QStringLiteral("cmdAdd"));
    Scrive(Casella(), QStringLiteral("Lx2"));
    Prova().risposte = {QMessageBox::Yes};
    Clic(lista.get(), QStringLiteral("Command1"));
    // The old entries must come back with the same bytes, accented letter included, with the new
    // one after them.
    EXPECT_EQ(Contenuto(PercorsoMemoCalc()), originale + "Lx2\r\n");
    EXPECT_FALSE(QFileInfo::exists(PercorsoScratchMemoCalc()));

    // Unchanged: no question.
    ApreLista();
    Clic(lista.get(), QStringLiteral("Command1"));
    // The two messages are the earlier questions, one answered No and one Yes.
    EXPECT_EQ(Prova().messaggi.size(), 2);
}

TEST_F(Espressioni, EliminareLUnicaEspressioneTogieLArchivio)
{
    ScriveByte(PercorsoMemoCalc(), "abc\r\n");
    ApreLista();
    Prova().risposte = {QMessageBox::No};
    Clic(lista.get(), QStringLiteral("cmdDelete"));
    EXPECT_EQ(lista->Espressioni(), QStringList{"abc"});
    Prova().risposte = {QMessageBox::Yes};
    Clic(lista.get(), QStringLiteral("cmdDelete"));
    EXPECT_EQ(Prova().messaggi.last().testo, QStringLiteral("Eliminare 'abc'?"));
    // An emptied list gets its one empty entry back.
    EXPECT_EQ(lista->Espressioni(), QStringList{QString()});
    Prova().risposte = {QMessageBox::Yes};
    Clic(lista.get(), QStringLiteral("Command1"));
    // Saving a list that holds just the empty entry removes the archive instead of leaving an
    // empty file.
    EXPECT_FALSE(QFileInfo::exists(PercorsoMemoCalc()));
}

TEST_F(Espressioni, ArchivioIlleggibileNonVieneToccato)
{
    // A folder under the archive's name exists but cannot be read as a file, which gives a read
    // error on any platform without touching permissions.
    QDir().mkpath(PercorsoMemoCalc());
    Prova().risposte = {QMessageBox::Ok};
    ApreLista();
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().messaggi[0].testo.startsWith(QStringLiteral("Impossibile leggere l'archivio")));
    Scrive(Casella(), QStringLiteral("1+1"));
    Clic(lista.get(), QStringLiteral("Command1"));
    // The count stays at the one read error: even after an edit, closing asks nothing, since
    // saving would replace an archive that could not be read.
    EXPECT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(QFileInfo(PercorsoMemoCalc()).isDir());
}

TEST_F(Espressioni, InserimentoNelNastro)
{
    ScriveByte(PercorsoMemoCalc(), "LxH\r\n(a+b)x2\r\n");
    Apre();
    // From the menu "Comandi", with word wrap on: the expression goes into the tape shown.
    Clic(finestra.get(), QStringLiteral("Check1"));
    Prepara(QStringLiteral("12+1=13.00  \r\n\r\n"), 0);
    // The handler runs while the dialog is open, so it is queued before the menu action is
    // triggered. Row 1 is "(a+b)x2"; the blanks and the empty line at the end of the tape are
    // dropped before it goes in on a line of its own.
    Prova().dialoghi.append([this](QDialog& d) {
        auto* voci = d.findChild<QListWidget*>(QStringLiteral("lstItems"));
        voci->setCurrentRow(1);
        d.findChild<QAbstractButton*>(QStringLiteral("cmdInserisce"))->click();
        EXPECT_EQ(Testo(), QStringLiteral("12+1=13.00\r\n(a+b)x2\r\n"));
        d.findChild<QAbstractButton*>(QStringLiteral("Command1"))->click();
        return int(QDialog::Accepted);
    });
    QMenu* menu = finestra->findChild<QMenu*>(QStringLiteral("mnuComandi"));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isVisible());
    // The action is triggered directly, so the menu does not have to be opened.
    menu->findChild<QAction*>(QStringLiteral("mnuEspressioni"))->trigger();
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{"frmEspressioni"});
    EXPECT_EQ(Nastro()->objectName(), QStringLiteral("Text1(1)"));
    EXPECT_EQ(Testo(), QStringLiteral("12+1=13.00\r\n(a+b)x2\r\n"));

    // Into an empty tape: the expression and a line break, no empty line above.
    Prepara(QString(), 0);
    ApreLista(finestra.get());
    Clic(lista.get(), QStringLiteral("cmdInserisce"));
    EXPECT_EQ(Testo(), QStringLiteral("LxH\r\n"));
}

TEST_F(Espressioni, PulsantiDellaListaSpieganoCosaFanno)
{
    ApreLista();
    const std::pair<const char*, const char*> pulsanti[] = {
        {"cmdAdd", "Aggiunge"}, {"cmdDelete", "Elimina"}, {"cmdUp", "Sposta su"}, {"cmdDown", "Sposta giù"}};
    for (const auto& [nome, suggerimento] : pulsanti)
        EXPECT_EQ(Controllo(lista.get(), QString::fromLatin1(nome))->toolTip(), QString::fromUtf8(suggerimento));
}
