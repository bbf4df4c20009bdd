// The guideline picker and the reference documents of the analyses, driven offscreen.

#include "SupportoPrezzi.h"

#include "prices/finestre/frmLineeGuida.h"

#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Looks a row up by its exact title, case included, because sorting moves the rows. The first
// match wins, and -1 means no such title. The tests use the result without checking it, so the
// title they ask for must be in the grid.
int RigaDellaGuida(QTableWidget* g, const QString& testo)
{
    for (int r = 0; r < g->rowCount(); ++r) {
        if (g->item(r, 0)->text() == testo)
            return r;
    }
    return -1;
}

// Answers the next input box with testo (nullptr: cancelled), after checking its question and
// the title proposed.
void RispondeInput(const QString& domanda, const QString& proposto, const char* testo)
{
    // The answer is queued here and runs only when the box opens, so this must come before the
    // click that opens it. The two QString texts are captured as copies, but testo is captured as
    // a bare pointer: pass a string literal, or text that is still alive by then.
    Prova().dialoghi << [domanda, proposto, testo](QDialog& d) {
        // The cast is unchecked: the next dialog to open must really be the input box, so answers
        // have to be queued in the order the dialogs appear.
        auto& input = static_cast<QInputDialog&>(d);
        EXPECT_EQ(input.windowTitle(), "Aggiornamento lista documenti di riferimento");
        EXPECT_EQ(input.labelText(), domanda);
        EXPECT_EQ(input.textValue(), proposto);
        if (!testo)
            return int(QDialog::Rejected);
        input.setTextValue(QString::fromUtf8(testo));
        return int(QDialog::Accepted);
    };
}

const QString DomandaNuovo = "Immettere il testo identificativo del nuovo Documento";

} // namespace

TEST(LineeGuidaFinestra, PercentualeScelta)
{
    // "Potatura piante" through O.K., "Opere a verde" through a double click.
    Prova().dialoghi << [](QDialog& d) {
        auto& f = static_cast<frmLineeGuida&>(d);
        EXPECT_EQ(f.windowTitle(), "Linee Guida Regione Lombardia - DGR n.43168 del 21/05/99");
        EXPECT_EQ(f.Griglia()->rowCount(), 78);
        // isVisibleTo asks whether the button would show along with its dialog, so the check does
        // not depend on the dialog being on screen.
        EXPECT_FALSE(f.findChild<QPushButton*>("cmdAggiunge")->isVisibleTo(&f));
        f.Griglia()->setCurrentCell(RigaDellaGuida(f.Griglia(), "Potatura piante"), 0);
        ClicPulsante(f, "cmdOK");
        return d.result();
    };
    QString percentuale;
    ASSERT_TRUE(ScegliLineeGuida(nullptr, percentuale));
    EXPECT_EQ(percentuale, "1.25");

    Prova().dialoghi << [](QDialog& d) {
        auto& f = static_cast<frmLineeGuida&>(d);
        f.show();
        QTableWidget* g = f.Griglia();
        const int r = RigaDellaGuida(g, "Opere a verde");
        // visualItemRect gives viewport coordinates, so the row must be scrolled into view before
        // its centre is a point that can be clicked.
        g->scrollToItem(g->item(r, 0));
        const QPoint punto = g->visualItemRect(g->item(r, 0)).center();
        const QPoint globale = g->viewport()->mapToGlobal(punto);
        // The press comes first because the item view takes a double click only on the cell that
        // was pressed just before; otherwise it treats it as one more press.
        for (const QEvent::Type tipo :
             {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
            // On release the left button is still the one that caused the event, but it is no
            // longer held, hence NoButton as the state.
            QMouseEvent evento(tipo, punto, globale, Qt::LeftButton,
                               tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            // Item views receive the mouse through their viewport, and punto is in its
            // coordinates.
            QApplication::sendEvent(g->viewport(), &evento);
        }
        return d.result();
    };
    ASSERT_TRUE(ScegliLineeGuida(nullptr, percentuale));
    EXPECT_EQ(percentuale, "0.50");

    Prova().dialoghi << [](QDialog& d) {
        ClicPulsante(d, "cmdAnnulla");
        return d.result();
    };
    // A value different from the last choice, "0.50", shows that a cancelled picker leaves the
    // caller's string alone.
    percentuale = "2.00";
    EXPECT_FALSE(ScegliLineeGuida(nullptr, percentuale));
    EXPECT_EQ(percentuale, "2.00");
}

TEST(LineeGuidaFinestra, OrdinataDalTitolo)
{
    frmLineeGuida f;
    QTableWidget* g = f.Griglia();
    QStringList categorie;
    for (int r = 0; r < g->rowCount(); ++r)
        categorie << g->item(r, 0)->text();
    QStringList crescenti = categorie;
    // Stable and blind to case, so titles that compare equal stay in the order in which the grid
    // first listed them.
    std::stable_sort(crescenti.begin(), crescenti.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });

    // Clicks on the same header alternate: ascending, descending, ascending again. The descending
    // list is the exact reverse, so equal titles are expected reversed as well.
    const QStringList attesi[] = {crescenti, QStringList(crescenti.rbegin(), crescenti.rend()), crescenti};
    for (const QStringList& atteso : attesi) {
        emit g->horizontalHeader()->sectionClicked(0);
        QStringList viste;
        for (int r = 0; r < g->rowCount(); ++r)
            viste << g->item(r, 0)->text();
        EXPECT_EQ(viste, atteso);
    }
    // Each row keeps its own percentage.
    EXPECT_EQ(g->item(RigaDellaGuida(g, "Potatura piante"), 1)->text(), "1.25");
    // The first click on another column sorts upwards: "0.50" comes to the top although the grid
    // also holds "1.25".
    emit g->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(g->item(0, 1)->text(), "0.50");
}

namespace {

class Riferimenti : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the path below, which is built from its prezzari folder. GoogleTest
        // makes a new fixture for each test, so no list carries over from one to the next.
        programma = std::make_unique<ProgrammaProva>("riferimenti");
        // The folder is spelt "#PerAnalisi" here: the file is found whatever the case.
        file = QDir(programma->prezzari).filePath("#PerAnalisi/0_Riferimenti");
    }
    // R01 … R05 stored out of order.
    void CinqueDocumenti()
    {
        // A stored line is the title, a Tab, then the code. R03 is on the first line here but must
        // be shown in row 2, so the tests also prove that loading sorts by code.
        ScriveFileProva(file,
                        {"Norma UNI\tR03", "Prezzario regionale\tR01", "Capitolato\tR05", "Listino ANAS\tR02",
                         "Preventivo ditta\tR04"});
    }
    QStringList Righe() const
    {
        QStringList righe;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning QStringList cannot do.
        EXPECT_TRUE(LeggeRigheFile(file, righe));
        return righe;
    }

    std::unique_ptr<ProgrammaProva> programma;
    QString file;
};

} // namespace

TEST_F(Riferimenti, SceltaDalRiquadro)
{
    CinqueDocumenti();
    Prova().dialoghi << [](QDialog& d) {
        auto& f = static_cast<frmLineeGuida&>(d);
        EXPECT_EQ(f.Griglia()->horizontalHeaderItem(0)->text(), "Riferimenti");
        EXPECT_EQ(f.Griglia()->horizontalHeaderItem(1)->text(), "Codice");
        EXPECT_TRUE(f.findChild<QPushButton*>("cmdAggiunge")->isVisibleTo(&f));
        // The pane's row refers to R03: the picker starts there.
        EXPECT_EQ(f.Griglia()->currentRow(), 2);
        ClicPulsante(f, "cmdOK");
        return d.result();
    };
    QString scelto;
    ASSERT_TRUE(ScegliRiferimento(nullptr, "R03 Norma UNI", scelto));
    // The text handed over is the code, a blank and the title, the reverse of the stored "Norma
    // UNI", Tab, "R03".
    EXPECT_EQ(scelto, "R03 Norma UNI");
    // O.K. saves the list, in the order shown.
    EXPECT_EQ(Righe(),
              (QStringList{"Prezzario regionale\tR01", "Listino ANAS\tR02", "Norma UNI\tR03", "Preventivo ditta\tR04",
                           "Capitolato\tR05"}));

    // A pane row without a reference starts on the first document.
    Prova().dialoghi << [](QDialog& d) {
        EXPECT_EQ(static_cast<frmLineeGuida&>(d).Griglia()->currentRow(), 0);
        ClicPulsante(d, "cmdOK");
        return d.result();
    };
    ASSERT_TRUE(ScegliRiferimento(nullptr, "", scelto));
    EXPECT_EQ(scelto, "R01 Prezzario regionale");
}

TEST_F(Riferimenti, ComandiDellaLista)
{
    CinqueDocumenti();
    frmLineeGuida f(nullptr, true);
    ASSERT_TRUE(f.CaricaRiferimenti());
    QTableWidget* g = f.Griglia();

    // R03: only its title goes.
    g->setCurrentCell(2, 0);
    Prova().risposte << QMessageBox::Yes;
    ClicPulsante(f, "cmdElimina");
    EXPECT_EQ(Prova().UltimoMessaggio(), "Sicuro di voler eliminare il rigo selezionato ?");
    EXPECT_EQ(g->item(2, 0)->text(), "");
    EXPECT_EQ(g->item(2, 1)->text(), "R03");

    // R05, the last: the row goes, and the number is given again.
    g->setCurrentCell(4, 0);
    Prova().risposte << QMessageBox::Yes;
    ClicPulsante(f, "cmdElimina");
    EXPECT_EQ(g->rowCount(), 4);
    // The selection falls back to the new last row, R04, whose title is then what the next input
    // box proposes.
    EXPECT_EQ(g->currentRow(), 3);
    RispondeInput(DomandaNuovo, "Preventivo ditta", "Computo metrico");
    ClicPulsante(f, "cmdAggiunge");
    // With R05 gone the highest code left is R04, so the new document gets R05. R03 still counts
    // as a row although its title is empty.
    EXPECT_EQ(g->item(4, 1)->text(), "R05");
    EXPECT_EQ(g->currentRow(), 4);

    // Cancelled or empty answers change nothing.
    RispondeInput(DomandaNuovo, "Computo metrico", nullptr);
    ClicPulsante(f, "cmdAggiunge");
    // Blanks alone count as an empty answer.
    RispondeInput(DomandaNuovo, "Computo metrico", "   ");
    ClicPulsante(f, "cmdAggiunge");
    EXPECT_EQ(g->rowCount(), 5);

    g->setCurrentCell(0, 0);
    RispondeInput("Immettere il nuovo testo identificativo per il Documento selezionato", "Prezzario regionale",
                  "Prezzario\tregionale 2024");
    ClicPulsante(f, "cmdEdita");
    EXPECT_EQ(g->item(0, 0)->text(), "Prezzario regionale 2024"); // a Tab would split the stored line

    // "No" to the question keeps the document.
    Prova().risposte << QMessageBox::No;
    ClicPulsante(f, "cmdElimina");
    EXPECT_EQ(g->item(0, 0)->text(), "Prezzario regionale 2024");

    EXPECT_TRUE(f.cmdSalva_Click());
    // The emptied R03 is still stored, as a line that begins with its Tab, so the codes after it
    // do not shift.
    EXPECT_EQ(Righe(),
              (QStringList{"Prezzario regionale 2024\tR01", "Listino ANAS\tR02", "\tR03", "Preventivo ditta\tR04",
                           "Computo metrico\tR05"}));
}

TEST_F(Riferimenti, UnicoDocumentoEListaVuota)
{
    // No file yet: an empty list, whose first document is R01.
    frmLineeGuida f(nullptr, true);
    ASSERT_TRUE(f.CaricaRiferimenti());
    EXPECT_EQ(f.Griglia()->rowCount(), 0);
    // With no row selected there is no title to propose, so the box starts empty.
    RispondeInput(DomandaNuovo, "", "Prezzario regionale");
    ClicPulsante(f, "cmdAggiunge");
    EXPECT_EQ(f.Griglia()->item(0, 1)->text(), "R01");
    Prova().risposte << QMessageBox::Ok;
    ClicPulsante(f, "cmdElimina");
    EXPECT_EQ(Prova().UltimoMessaggio(), "Impossibile eliminare l'unico documento in archivio");
    EXPECT_EQ(f.Griglia()->rowCount(), 1);

    // Annulla on a list that has no file yet offers to save it as a new document.
    Prova().risposte << QMessageBox::Yes;
    ClicPulsante(f, "cmdAnnulla");
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith("Si vuole salvare il nuovo documento  « "));
    EXPECT_EQ(Righe(), QStringList{"Prezzario regionale\tR01"});
    // Yes has written the file, but leaving through Annulla still hands no document to the caller.
    EXPECT_FALSE(f.Consegnato());
}

TEST_F(Riferimenti, AnnullaConLaListaCambiata)
{
    CinqueDocumenti();
    const QByteArray prima = LeggeByteProva(file);
    // One answer to the save question, with what must follow: whether the window closes and
    // whether the file takes the new title.
    struct Caso {
        QMessageBox::StandardButton risposta;
        bool chiusa;
        bool salvata;
    };
    for (const Caso caso : {Caso{QMessageBox::Cancel, false, false}, Caso{QMessageBox::No, true, false},
                            Caso{QMessageBox::Yes, true, true}}) {
        SCOPED_TRACE(caso.risposta);
        // Puts the unsorted file back, so each round starts from the same bytes whatever the round
        // before has saved.
        ScriveByteProva(file, prima);
        frmLineeGuida f(nullptr, true);
        f.CaricaRiferimenti();
        f.show();
        RispondeInput("Immettere il nuovo testo identificativo per il Documento selezionato", "Prezzario regionale",
                      "Elenco prezzi");
        ClicPulsante(f, "cmdEdita");
        Prova().risposte << caso.risposta;
        ClicPulsante(f, "cmdAnnulla");
        EXPECT_EQ(Prova().UltimoMessaggio(),
                  QString("Il file  « %1 »  è stato modificato.\nSalvare le modifiche ?").arg(file));
        EXPECT_EQ(f.isVisible(), !caso.chiusa);
        // The stored file starts with R03, so its first line can be R01 with the new title only
        // after a save has rewritten the list in code order.
        EXPECT_EQ(Righe().first() == "Elenco prezzi\tR01", caso.salvata);
        EXPECT_FALSE(f.Consegnato());
        if (!caso.chiusa) {
            // Escape is Annulla too: unchanged now is answered No.
            Prova().risposte << QMessageBox::No;
            f.reject();
            EXPECT_FALSE(f.isVisible());
        }
    }
    // Nothing changed: no question at all.
    frmLineeGuida f(nullptr, true);
    f.CaricaRiferimenti();
    ClicPulsante(f, "cmdAnnulla");
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST_F(Riferimenti, FileIlleggibileNonSiRiscrive)
{
    // A folder where the file should be cannot be read as the list.
    ASSERT_TRUE(QDir().mkpath(file));
    Prova().risposte << QMessageBox::Ok;
    frmLineeGuida f(nullptr, true);
    EXPECT_FALSE(f.CaricaRiferimenti());
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_FALSE(Prova().UltimoMessaggio().isEmpty());

    // The list can still be edited in memory after the failed load; it is the save that must
    // refuse.
    RispondeInput(DomandaNuovo, "", "Prezzario regionale");
    ClicPulsante(f, "cmdAggiunge");
    Prova().risposte << QMessageBox::Ok;
    EXPECT_FALSE(f.cmdSalva_Click());
    EXPECT_TRUE(QFileInfo(file).isDir());
    // Annulla closes without offering to save over it.
    ClicPulsante(f, "cmdAnnulla");
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // One message from loading and one from the refused save: Annulla added none, even with a
    // document just typed in.
    EXPECT_EQ(Prova().messaggi.size(), 2);
}

TEST_F(Riferimenti, CartellaDelleAnalisiMancante)
{
    // Without the analyses folder the list cannot be kept: O.K. says so and hands nothing over.
    ASSERT_TRUE(QDir(QDir(programma->prezzari).filePath("#PerAnalisi")).removeRecursively());
    frmLineeGuida f(nullptr, true);
    // A missing folder loads as an empty list, just like a missing file; the trouble shows only
    // when saving.
    ASSERT_TRUE(f.CaricaRiferimenti());
    f.show();
    RispondeInput(DomandaNuovo, "", "Prezzario regionale");
    ClicPulsante(f, "cmdAggiunge");
    Prova().risposte << QMessageBox::Ok;
    ClicPulsante(f, "cmdOK");
    EXPECT_TRUE(Prova().UltimoMessaggio().contains("la cartella non esiste"))
        << Prova().UltimoMessaggio().toStdString();
    EXPECT_FALSE(f.Consegnato());
    // The window stays open after the failed save, so the document typed in is not lost.
    EXPECT_TRUE(f.isVisible());
}
