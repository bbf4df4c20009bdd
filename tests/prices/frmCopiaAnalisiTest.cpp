// The materials archives management window: items moved between two archives reach both
// files on O.K.; archives created, renamed and deleted on disk and in the analysis window.

#include "SupportoPrezzi.h"

#include "prices/finestre/frmAnalisi.h"
#include "prices/finestre/frmCopiaAnalisi.h"

#include "core/finestre/GrigliaFlex.h"
#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

class GestioneMateriali : public ::testing::Test {
protected:
    void SetUp() override
    {
        programma = std::make_unique<ProgrammaProva>(QStringLiteral("copia_analisi"));
        cartella = programma->prezzari + QStringLiteral("/#PerAnalisi");
        ScriveByteProva(cartella + "/Edili", B("Sabbia\tmc\t25,00\t\nCemento\tq\t10,00\t\n"));
        ScriveByteProva(cartella + "/Legnami", B("Abete\tmc\t300,00\t\nRovere\tmc\t900,00\tR01 UNI\n"));
    }

    static void Clic(QWidget& f, const QString& nome)
    {
        auto* p = f.findChild<QPushButton*>(nome);
        ASSERT_NE(p, nullptr) << nome.toStdString();
        p->click();
    }
    static GrigliaFlex* G(QWidget& f, const QString& nome) { return f.findChild<GrigliaFlex*>(nome); }
    // Both archives loaded, Edili in List 1 and Legnami in List 2.
    static void CaricaLe(frmCopiaAnalisi& f)
    {
        G(f, "GrigliaMat")->SetRow(1);
        Clic(f, "Command1(0)");
        G(f, "GrigliaMat")->SetRow(2);
        Clic(f, "Command1(1)");
    }
    // Table rows first..last of a list selected as the user drags over them.
    static void Seleziona(frmCopiaAnalisi& f, int lista, int prima, int ultima)
    {
        GrigliaFlex* g = G(f, QStringLiteral("List2(%1)").arg(lista));
        g->clearSelection();
        g->setRangeSelected(QTableWidgetSelectionRange(prima, 0, ultima, 3), true);
    }
    static QByteArray Byte(const QString& percorso)
    {
        QByteArray byte;
        LeggeFileByte(percorso, byte);
        return byte;
    }
    static std::function<int(QDialog&)> Nome(const QString& nome)
    {
        return [nome](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("txtEdit(2)"))->setText(nome);
            d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
            return d.result();
        };
    }

    std::unique_ptr<ProgrammaProva> programma;
    QString cartella;
};

} // namespace

TEST_F(GestioneMateriali, TravasoEOK)
{
    frmCopiaAnalisi f;
    f.Apre(cartella, ElencoArchiviMateriali(cartella));
    EXPECT_FALSE(f.findChild<QPushButton*>("cmdAnnulla")->isEnabled());
    CaricaLe(f);
    EXPECT_EQ(G(f, "List2(0)")->TextMatrix(0, 0), "Lista 1: Edili");
    EXPECT_EQ(G(f, "List2(1)")->TextMatrix(2, 3), "R01 UNI");

    // Nothing to move into a list without an archive.
    frmCopiaAnalisi vuota;
    vuota.Apre(cartella, ElencoArchiviMateriali(cartella));
    G(vuota, "GrigliaMat")->SetRow(1);
    Clic(vuota, "Command1(0)");
    Seleziona(vuota, 0, 0, 0);
    Clic(vuota, "Cmd(0)");
    EXPECT_EQ(vuota.RighiLista(0).size(), 2);

    // Both items of List 2 go to List 1, which is sorted again.
    Seleziona(f, 1, 0, 1);
    Clic(f, "Cmd(2)");
    ASSERT_EQ(f.RighiLista(0).size(), 4);
    EXPECT_EQ(f.RighiLista(0).at(0).at(0), "Abete");
    EXPECT_EQ(f.RighiLista(0).at(3).at(0), "Sabbia");
    EXPECT_TRUE(f.RighiLista(1).isEmpty());
    EXPECT_EQ(G(f, "List2(1)")->Rows(), 2); // one empty row
    EXPECT_TRUE(f.findChild<QPushButton*>("cmdAnnulla")->isEnabled());

    // O.K.: each file was not empty, so each is asked for; Cancel keeps the window and the files.
    Prova().risposte = {QMessageBox::Cancel};
    Clic(f, "cmdOK");
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(Byte(cartella + "/Legnami"), B("Abete\tmc\t300,00\t\nRovere\tmc\t900,00\tR01 UNI\n"));
    Prova().risposte = {QMessageBox::Yes, QMessageBox::Yes};
    Clic(f, "cmdOK");
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Byte(cartella + "/Edili"),
              B("Abete\tmc\t300,00\t\nCemento\tq\t10,00\t\nRovere\tmc\t900,00\tR01 UNI\nSabbia\tmc\t25,00\t\n"));
    EXPECT_EQ(Byte(cartella + "/Legnami"), B(""));
    ASSERT_EQ(Prova().messaggi.size(), 3);
    EXPECT_EQ(Prova().messaggi.at(1).testo,
              QString::fromUtf8("A seguito delle operazioni eseguite il file  « Edili »  "
                                "potrebbe essere stato modificato.\r\nSalvare eventuali "
                                "modifiche ?"));
}

TEST_F(GestioneMateriali, EliminaSelezionatiEAnnulla)
{
    frmCopiaAnalisi f;
    f.Apre(cartella, ElencoArchiviMateriali(cartella));
    CaricaLe(f);
    Seleziona(f, 0, 1, 1);
    Prova().risposte = {QMessageBox::No};
    Clic(f, "Cmd(1)");
    EXPECT_EQ(f.RighiLista(0).size(), 2);
    Prova().risposte = {QMessageBox::Yes};
    Clic(f, "Cmd(1)");
    ASSERT_EQ(f.RighiLista(0).size(), 1);
    EXPECT_EQ(Prova().messaggi.last().testo, "Si vuole davvero eliminare dalla Lista 1 gli elementi selezionati ?");
    // Leaving with Annulla asks, and the files stay as they were.
    Prova().risposte = {QMessageBox::Yes};
    f.reject();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(Byte(cartella + "/Edili"), B("Sabbia\tmc\t25,00\t\nCemento\tq\t10,00\t\n"));
}

// Creating, renaming and deleting archives; the analysis window's list follows.
TEST_F(GestioneMateriali, ArchiviCreatiRinominatiEliminati)
{
    frmAnalisi analisi;
    analisi.Apre(ScambioAnalisi{});
    EXPECT_EQ(analisi.ElencoArchivi(), (QStringList{"Edili", "Legnami"}));
    EXPECT_EQ(analisi.ArchivioMostrato(), "Edili");

    Prova().dialoghi = {[&](QDialog& d) -> int {
        auto& f = static_cast<frmCopiaAnalisi&>(d);
        Prova().dialoghi = {Nome("edili")};
        Prova().risposte = {QMessageBox::Ok};
        Clic(f, "cmdMat(0)");
        EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiMateriali::NomeEsistente);
        Prova().dialoghi = {Nome("Ferro")};
        Clic(f, "cmdMat(0)");
        EXPECT_EQ(f.ElencoArchivi(), (QStringList{"Edili", "Ferro", "Legnami"}));
        EXPECT_TRUE(QFileInfo::exists(cartella + "/Ferro"));

        // The archive loaded in List 1 renamed: the list saves to and reads from the new file.
        G(f, "GrigliaMat")->SetRow(1);
        Clic(f, "Command1(0)");
        Prova().dialoghi = {Nome("Laterizi")};
        Clic(f, "cmdMat(2)");
        EXPECT_EQ(f.NomeLista(0), "Laterizi");
        EXPECT_EQ(G(f, "List2(0)")->TextMatrix(0, 0), "Lista 1: Laterizi");
        EXPECT_FALSE(QFileInfo::exists(cartella + "/Edili"));
        EXPECT_EQ(analisi.ArchivioMostrato(), "Laterizi");
        EXPECT_EQ(Byte(cartella + "/Laterizi"), B("Sabbia\tmc\t25,00\t\nCemento\tq\t10,00\t\n"));

        // Deleting the archive shown in List 1 empties the list.
        G(f, "GrigliaMat")->SetRow(int(f.ElencoArchivi().indexOf("Laterizi")) + 1);
        Prova().risposte = {QMessageBox::Yes};
        Clic(f, "cmdMat(1)");
        EXPECT_FALSE(QFileInfo::exists(cartella + "/Laterizi"));
        EXPECT_EQ(f.NomeLista(0), "");
        EXPECT_EQ(G(f, "List2(0)")->TextMatrix(0, 0), "Lista 1:");
        EXPECT_EQ(analisi.ElencoArchivi(), (QStringList{"Ferro", "Legnami"}));
        Clic(f, "cmdOK");
        return d.result();
    }};
    Prova().risposte.clear();
    analisi.findChild<QPushButton*>("cmdAltri(0)")->click();
    // The pane shows the first remaining archive afresh.
    EXPECT_EQ(analisi.ArchivioMostrato(), "Ferro");
    EXPECT_EQ(G(analisi, "FGrid0")->TextMatrix(0, 0), "DESCRIZIONE MATERIALI : Ferro");
}

TEST_F(GestioneMateriali, UnicoArchivioNonSiElimina)
{
    frmCopiaAnalisi f;
    f.Apre(cartella, {"Edili"});
    G(f, "GrigliaMat")->SetRow(1);
    Prova().risposte = {QMessageBox::Ok};
    Clic(f, "cmdMat(1)");
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiMateriali::UnicoArchivio);
    EXPECT_TRUE(QFileInfo::exists(cartella + "/Edili"));
}

TEST_F(GestioneMateriali, UnArchivioInUnaSolaLista)
{
    // The same archive in both lists would be saved twice, the second save undoing the first.
    frmCopiaAnalisi f;
    f.Apre(cartella, ElencoArchiviMateriali(cartella));
    G(f, "GrigliaMat")->SetRow(1);
    Clic(f, "Command1(0)");
    const int righi = int(f.RighiLista(0).size());
    Prova().risposte << QMessageBox::Ok;
    Clic(f, "Command1(1)");
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("è già caricato nell'altra lista")));
    EXPECT_TRUE(f.RighiLista(1).isEmpty());
    EXPECT_EQ(f.RighiLista(0).size(), righi);
}
