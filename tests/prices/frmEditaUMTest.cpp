/*
 * Drives the window that edits units of measure through its buttons and boxes, and checks its
 * list, its messages, the caller's grid and the user's file. The fixture fills a four-row grid,
 * hands it to the window through ControllaUM and shows it; the tests expect edits to reach the
 * grid and the file only on cmdOK. Message boxes take their answers from Prova().risposte, which
 * has to be filled before the click that raises them, and are recorded in Prova().messaggi. The
 * last test has no grid: it passes a string list and follows the import path chosen by the global
 * ModoScambio.
 */
#include "SupportoPrezzi.h"

#include "prices/archivi/UnitaMisura.h"
#include "prices/finestre/frmEditaUM.h"

#include "core/Griglia.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/StatoProgramma.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Typing into a box, one key at a time, as the user does.
void Digita(QLineEdit* casella, const QString& testo)
{
    for (const QChar c : testo) {
        // The event carries the character as text with key code 0, since QLineEdit inserts from
        // the text. Going through key events instead of setText lets the window's key filtering
        // act, which the "c m.%" case relies on.
        QKeyEvent tasto(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(casella, &tasto);
    }
}

// The units grid of a caller: the reserved "Acorpo" as hidden first row, two program units
// and one unit of the user's.
void RiempieContenitore(GrigliaMemoria& griglia)
{
    griglia.SetRows(0);
    griglia.AddItem(QStringLiteral("Acorpo\t"));
    // A height of 0 is how a row is hidden while it keeps its index; the first test checks that
    // the window's list hides it too.
    griglia.SetRowHeight(0, 0);
    // In this data the program's units differ from the user's by the blank that ends their
    // description. Vano has none, and it is the one the tests may edit and find in the file, so
    // keep the blanks when changing these strings.
    griglia.AddItem(QStringLiteral("m\tPer ogni metro "));
    griglia.AddItem(QStringLiteral("Mq\tPer ogni metro quadrato "));
    griglia.AddItem(QStringLiteral("Vano\tPer ogni vano"));
}

// The window is built as a member, so before SetUp creates the test program. Members are destroyed
// in reverse order: the window goes first, then the grid whose address it was given, then the
// program.
class EditaUM : public ::testing::Test {
protected:
    void SetUp() override
    {
        programma = std::make_unique<ProgrammaProva>(QStringLiteral("edita_um"));
        RiempieContenitore(contenitore);
        int codice = 2;
        finestra.ControllaUM(codice, &contenitore);
        finestra.show();
    }

    QPushButton* Pulsante(const char* nome) { return finestra.findChild<QPushButton*>(QString::fromLatin1(nome)); }
    QLineEdit* Casella(int i) { return finestra.findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i)); }
    // Adds a unit through the window as the user would.
    void Digita(const QString& unita, const QString& estesa)
    {
        // The edit boxes are filled only after cmdAggiunge has opened them, and cmdConferma(0)
        // submits them. The free function needs its :: prefix here because this method hides it by
        // name.
        Pulsante("cmdAggiunge")->click();
        ::Digita(Casella(0), unita);
        ::Digita(Casella(1), estesa);
        Pulsante("cmdConferma(0)")->click();
    }
    // Finds a unit by its exact spelling, case included, or gives -1. Tests look rows up by name
    // because an added unit may shift the positions.
    int RigaDi(const QString& unita)
    {
        for (int r = 0; r < finestra.Elenco().Rows(); ++r) {
            if (finestra.Elenco().TextMatrix(r, 0) == unita)
                return r;
        }
        return -1;
    }
    QString FileUtente() { return programma->cartella + QString::fromUtf8("/Gruppi/Unità.txt"); }

    std::unique_ptr<ProgrammaProva> programma;
    GrigliaMemoria contenitore{0, 2, 0, 0};
    frmEditaUM finestra;
};

} // namespace

TEST_F(EditaUM, AggiungeEdRifiuta)
{
    ASSERT_EQ(finestra.Elenco().Rows(), 4);
    EXPECT_EQ(finestra.Elenco().RowHeight(0), 0);

    // "m." when "m" exists, the reserved unit, an existing unit in other case: refused,
    // and the edit frame stays open.
    struct Rifiuto {
        const char* unita;
        const char* messaggio;
    } rifiuti[] = {
        {"m.", "Una unità di misura con questo nome già esiste."},
        {"ACORPO", "Unità di misura Riservata al Programma"},
        {"vano", "Una unità di misura con questo nome già esiste."},
    };
    for (const auto& r : rifiuti) {
        // Cleared on every turn so that the count of 1 below speaks of this case alone.
        Prova().messaggi.clear();
        Prova().risposte = {QMessageBox::Ok};
        Digita(QString::fromUtf8(r.unita), QStringLiteral("qualcosa"));
        EXPECT_EQ(Prova().UltimoMessaggio(), QString::fromUtf8(r.messaggio)) << r.unita;
        EXPECT_EQ(Prova().messaggi.size(), 1) << r.unita;
        EXPECT_TRUE(Pulsante("cmdConferma(0)")->isVisible());
        // Cancels the edit frame that the refusal left open, so that the next turn can start again
        // from cmdAggiunge.
        Pulsante("cmdConferma(1)")->click();
        EXPECT_EQ(finestra.Elenco().Rows(), 4);
    }

    // Blank boxes are refused too.
    Prova().messaggi.clear();
    Prova().risposte = {QMessageBox::Ok};
    // The unit itself is acceptable here; the empty extended form alone is enough for the refusal.
    Digita(QStringLiteral("cm"), QString());
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QString::fromUtf8("Digitare Unità di Misura Valida")));
    Pulsante("cmdConferma(1)")->click();

    // Blanks, "%" and the markers cannot be typed; a final point is kept.
    Digita(QStringLiteral("c m.%"), QString::fromUtf8("Per ogni «centimetro»"));
    EXPECT_TRUE(Pulsante("cmdOK")->isVisible());
    // The typed "c m.%" has to end as "cm.": the blank and the percent sign are dropped and the
    // point stays. The exact lookup proves it, and the description shows that the angle quotes
    // became plain ones.
    const int cm = RigaDi(QStringLiteral("cm."));
    ASSERT_GE(cm, 0);
    EXPECT_EQ(finestra.Elenco().TextMatrix(cm, 1), QStringLiteral("Per ogni \"centimetro\""));
}

TEST_F(EditaUM, EditaSoloLeUnitaDellUtente)
{
    // A program unit cannot be edited nor removed.
    finestra.Elenco().SetRow(RigaDi(QStringLiteral("Mq")));
    // One answer for each of the two clicks below, since both editing and removing are refused
    // with a message.
    Prova().risposte = {QMessageBox::Ok, QMessageBox::Ok};
    Pulsante("cmdEdita")->click();
    Pulsante("cmdRimuove")->click();
    ASSERT_EQ(Prova().messaggi.size(), 2);
    EXPECT_EQ(Prova().messaggi[0].testo,
              QString::fromUtf8("Operazione consentita solamente per le unità di misura digitate dall'utente."));
    // The box still being disabled shows that the refused edit never began.
    EXPECT_FALSE(Casella(0)->isEnabled());

    // The user's unit keeps its name with a new extended form; renaming it to another is refused.
    Prova().messaggi.clear();
    const int vano = RigaDi(QStringLiteral("Vano"));
    finestra.Elenco().SetRow(vano);
    Pulsante("cmdEdita")->click();
    ASSERT_TRUE(Casella(0)->isEnabled());
    // Confirming the same name must not count as a duplicate of itself. The row number taken above
    // stays valid because the unit is changed in place.
    Casella(0)->setText(QStringLiteral("Vano"));
    Casella(1)->setText(QStringLiteral("Per ogni vano utile"));
    Pulsante("cmdConferma(0)")->click();
    EXPECT_TRUE(Prova().messaggi.isEmpty());
    EXPECT_EQ(finestra.Elenco().TextMatrix(vano, 1), QStringLiteral("Per ogni vano utile"));

    Pulsante("cmdEdita")->click();
    // "MQ" collides with the existing "Mq", so the duplicate check on a rename ignores case as
    // well.
    Casella(0)->setText(QStringLiteral("MQ"));
    Prova().risposte = {QMessageBox::Ok};
    Pulsante("cmdConferma(0)")->click();
    EXPECT_EQ(Prova().UltimoMessaggio(), QString::fromUtf8("Una unità di misura con questo nome già esiste."));
    Pulsante("cmdConferma(1)")->click();

    // The reserved unit is never the user's.
    Prova().messaggi.clear();
    // The hidden row can still be made current from code, so the refusal has to come from the
    // window's own check and not from the row being out of sight.
    finestra.Elenco().SetRow(0);
    Prova().risposte = {QMessageBox::Ok};
    Pulsante("cmdRimuove")->click();
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QString::fromUtf8("Operazione consentita solamente per le unità di misura digitate dall'utente."));

    // Removal asks first; No keeps the unit.
    finestra.Elenco().SetRow(vano);
    // Answers are used in order: the first click gets No and leaves the row where it was, the
    // second gets Yes and the lookup then gives -1.
    Prova().risposte = {QMessageBox::No, QMessageBox::Yes};
    Pulsante("cmdRimuove")->click();
    EXPECT_EQ(RigaDi(QStringLiteral("Vano")), vano);
    Pulsante("cmdRimuove")->click();
    EXPECT_EQ(RigaDi(QStringLiteral("Vano")), -1);
    EXPECT_EQ(Prova().messaggi.last().testo,
              QString::fromUtf8("Si vuole davvero eliminare l'unità di misura selezionata ?"));
}

TEST_F(EditaUM, SalvataggioNelContenitoreENelFile)
{
    Digita(QStringLiteral("cm."), QStringLiteral("Per ogni centimetro"));
    Digita(QStringLiteral("Ora"), QStringLiteral("Per ogni ora"));
    Pulsante("cmdOK")->click();
    EXPECT_EQ(finestra.result(), int(QDialog::Accepted));

    // Only the user's units are written, one per line, with a tab between name and description and
    // CRLF at the end. The unit added last comes first and the one already there comes last, so
    // the file does not follow the order of the grid.
    EXPECT_EQ(LeggeByteProva(FileUtente()),
              QByteArray("Ora\tPer ogni ora\r\ncm.\tPer ogni centimetro\r\nVano\tPer ogni vano\r\n"));
    // The holder: "Acorpo" hidden first, then the units sorted.
    QStringList righe;
    for (int r = 0; r < contenitore.Rows(); ++r)
        righe << contenitore.TextMatrix(r, 0);
    // The sort ignores case: "m" stands before "Mq" and "cm." before both, whereas a plain
    // character sort would put the capitals first.
    EXPECT_EQ(righe,
              (QStringList{QStringLiteral("Acorpo"), QStringLiteral("cm."), QStringLiteral("m"), QStringLiteral("Mq"),
                           QStringLiteral("Ora"), QStringLiteral("Vano")}));
    EXPECT_EQ(contenitore.RowHeight(0), 0);

    // Without user units the file goes.
    finestra.Elenco().SetRows(0);
    // With a program unit alone in the list there is nothing of the user's to save. The file
    // exists from the first cmdOK, so its absence afterwards proves that it was deleted.
    finestra.Elenco().AddItem(QStringLiteral("Mq\tPer ogni metro quadrato "));
    Pulsante("cmdOK")->click();
    EXPECT_FALSE(QFile::exists(FileUtente()));
}

TEST_F(EditaUM, ScritturaFallitaNonChiude)
{
    // A directory at the file's path makes opening it for writing fail without touching any
    // permissions.
    QDir().mkpath(FileUtente()); // a folder where the file should be
    Digita(QStringLiteral("cm"), QStringLiteral("Per ogni centimetro"));
    QStringList prima;
    for (int r = 0; r < contenitore.Rows(); ++r)
        prima << contenitore.TextMatrix(r, 0);
    Prova().risposte = {QMessageBox::Ok};
    Pulsante("cmdOK")->click();
    EXPECT_TRUE(finestra.isVisible());
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QString::fromUtf8("Le unità di misura non sono state salvate.")));
    QStringList dopo;
    for (int r = 0; r < contenitore.Rows(); ++r)
        dopo << contenitore.TextMatrix(r, 0);
    // The grid must be as it was before the click: a failed write may not leave the caller with
    // units that are not on disk.
    EXPECT_EQ(dopo, prima);
}

TEST(EditaUMImporta, UnitaImportata)
{
    ProgrammaProva programma(QStringLiteral("edita_um_importa"));
    // The text to import, the spelling the window must settle on, and whether a unit is added.
    // "mq." resolves to the listed "Mq"; "acorpo" resolves to the reserved name although the list
    // does not hold it; "Vani" is new, so the list grows from 2 to 3.
    struct Caso {
        const char* importata;
        const char* risultato;
        bool nuova;
    } casi[] = {{"mq.", "Mq", false}, {"acorpo", "Acorpo", false}, {"Vani", "Vani", true}};
    for (const auto& c : casi) {
        QStringList lista{QStringLiteral("Mq\tPer ogni metro quadrato "), QStringLiteral("m\tPer ogni metro ")};
        // Set before the window is built, so that both its construction and ControllaUM run in
        // import mode.
        ModoScambio = QStringLiteral("importa");
        frmEditaUM finestra;
        int codice = 4;
        finestra.ControllaUM(codice, nullptr, &lista);
        finestra.findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->setText(QString::fromUtf8(c.importata));
        finestra.findChild<QLineEdit*>(QStringLiteral("Text1(1)"))
            ->setText(QStringLiteral("Codice Importato. Modificare !"));
        finestra.EseguiImporta();
        EXPECT_FALSE(finestra.isVisible());
        // The box is also the way back to the importer: it must hold the spelling of the unit that
        // was found, not the imported one.
        EXPECT_EQ(finestra.findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->text(), QString::fromUtf8(c.risultato));
        EXPECT_EQ(lista.size(), c.nuova ? 3 : 2) << c.importata;
        EXPECT_EQ(lista.contains(QStringLiteral("Vani\tCodice Importato. Modificare !")), c.nuova);
        EXPECT_TRUE(Prova().messaggi.isEmpty()) << qPrintable(Prova().UltimoMessaggio());
    }
    // Three imports leave a single line, because the two that matched a known unit write nothing.
    EXPECT_EQ(LeggeByteProva(programma.cartella + QString::fromUtf8("/Gruppi/Unità.txt")),
              QByteArray("Vani\tCodice Importato. Modificare !\r\n"));

    // Shown by the import, the editor does its work unseen as soon as it is activated.
    QStringList lista{QStringLiteral("Mq\tPer ogni metro quadrato ")};
    ModoScambio = QStringLiteral("importa");
    frmEditaUM finestra;
    int codice = 4;
    finestra.ControllaUM(codice, nullptr, &lista);
    finestra.findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->setText(QStringLiteral("Mc"));
    finestra.findChild<QLineEdit*>(QStringLiteral("Text1(1)"))
        ->setText(QStringLiteral("Codice Importato. Modificare !"));
    EXPECT_TRUE(finestra.testAttribute(Qt::WA_DontShowOnScreen));
    finestra.show();
    // Activation arrives through the event loop, so the pending events must run before the result
    // can be checked.
    QApplication::processEvents();
    EXPECT_FALSE(finestra.isVisible());
    EXPECT_TRUE(lista.contains(QStringLiteral("Mc\tCodice Importato. Modificare !")));
    // The mode is global; left set, it would put windows built by later tests of the same process
    // into import mode.
    ModoScambio.clear();
}
