// The grouping editor and the assignment window driven offscreen: items assigned through the
// window and the grouping file read back, the row commands with their questions, one category
// per chapter, the fee purpose run unseen, and the screenshots.

#include "SupportoGruppi.h"
#include "chapters/AssociazioneVoci.h"
#include "chapters/ScambioParcella.h"
#include "chapters/finestre/frmAssociazioni.h"
#include "chapters/finestre/frmCrono1.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "core/finestre/GrigliaFlex.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using ProvaGruppi::ComputoBreve;

// A bill of three chapters (the third lump-sum) and its grouping file of a purpose.
struct EditoreGruppiProva {
    // The later expectations rest on these amounts: chapter 1 has 1000 + 250.50 = 1250.50, chapter
    // 2 has 4000, and the measured works make 5250.50. The lump-sum chapter 3 adds 700, which
    // gives 5950.50 in all.
    ComputoBreve bill{{QStringLiteral("Scavi"), QStringLiteral("Strutture"), QStringLiteral("Finiture")},
                      {{1, QStringLiteral("A 01.001"), 1000.0, QStringLiteral("Scavo")},
                       {1, QStringLiteral("A 01.002"), 250.5, QStringLiteral("Rinterro")},
                       {2, QStringLiteral("B 02.001"), 4000.0, QStringLiteral("Calcestruzzo")},
                       {3, QStringLiteral("C 03.001"), 700.0, QStringLiteral("Intonaco")}},
                      {3}};
    QString percorso;
    GrigliaRaggruppamento contenitore;

    // Prepares the grouping as the editor's caller would: path with the suffix of the purpose,
    // file on disk, purpose set in the global, grid loaded. Empty bytes write no file and stand
    // for a grouping not yet created, which must load without messages too.
    EditoreGruppiProva(const QString& modo, const QByteArray& file)
    {
        // Named after the running test to keep the files apart. Unlike the path inside the bill,
        // this one already ends with the suffix of the grouping.
        percorso = CartellaProva() + QLatin1Char('/')
            + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
            + QStringLiteral("_Vlm/Progetto01") + SuffissoRaggruppamento(modo);
        QDir().mkpath(QFileInfo(percorso).absolutePath());
        if (!file.isEmpty())
            ScriveByteProva(percorso, file);
        ModoScambio = modo;
        Messaggi messaggi;
        CaricaGriglia(contenitore, modo, percorso, messaggi);
        EXPECT_TRUE(messaggi.isEmpty());
    }
    // Loads the saved grouping into a fresh grid, so the checks see what is on disk and not what
    // the editor holds. It reads with the purpose that is current at that moment, and it fails
    // when there is no file. The loader gets a copy of the path, which keeps percorso unchanged.
    GrigliaRaggruppamento RilettoDalFile() const
    {
        GrigliaRaggruppamento g;
        QString p = percorso;
        Messaggi messaggi;
        EXPECT_EQ(CaricaGriglia(g, ModoScambio, p, messaggi), EsitoCaricamento::Letto);
        return g;
    }
};

// Four lines for each group after the first line. In the grid this makes row 1 the reserved
// opening row, rows 2 and 3 the two categories and row 4 the empty closing row.
QByteArray FileGppDueCategorie()
{
    return QByteArray(" 0 \r\n"
                      "ALLESTIMENTO CANTIERE\r\n\r\n\r\n\r\n"
                      "Scavi e rinterri\r\n\r\n\r\n\r\n"
                      "Opere in cemento\r\n\r\n\r\n\r\n"
                      "\r\n\r\n\r\n\r\n");
}

// Ends every line, the last one included, with CR LF, and stores each character as a single byte.
QByteArray RigheFileSicEditore(const QStringList& righe)
{
    return (righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Buttons are found by object name, where the index in brackets is simply part of the name. EXPECT
// is used because the fatal ASSERT cannot stand in a function that returns a value.
QPushButton* PulsanteEditoreProva(QWidget& w, const QString& nome)
{
    QPushButton* p = w.findChild<QPushButton*>(nome);
    EXPECT_NE(p, nullptr) << nome.toStdString();
    return p;
}

void SalvaSchermataGruppi(QWidget& w, const QString& nome)
{
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(cartella);
    // Each window is pictured at both sizes, under names such as frmCrono1-1280x800.png.
    for (const QSize dimensione : {QSize(1280, 800), QSize(1024, 768)}) {
        // A maximized window would not take the size asked for, so the state is reset first.
        w.setWindowState(Qt::WindowNoState);
        w.resize(dimensione);
        w.show();
        // Several rounds, because handling a resize or show event can post further layout and
        // paint events that must be done before the grab.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const QString file =
            QStringLiteral("%1/%2-%3x%4.png").arg(cartella, nome).arg(dimensione.width()).arg(dimensione.height());
        EXPECT_TRUE(w.grab().save(file, "PNG")) << file.toStdString();
    }
}

} // namespace

TEST(frmCrono1, AssegnaVociDallaFinestraERileggeIlFile)
{
    EditoreGruppiProva p(QString(Modo::Gpp), FileGppDueCategorie());
    frmCrono1 editore(p.contenitore, p.bill.computo, p.percorso);
    ASSERT_TRUE(editore.AvviaCrono1());
    EXPECT_EQ(editore.windowTitle(), QStringLiteral("Gestione Categorie lavori a Misura per la Pagina di Capitolato "));
    // The lump-sum total, the 700 of chapter 3, is on show even though this purpose does not
    // assign those items.
    EXPECT_EQ(editore.findChild<QLabel*>(QStringLiteral("lbTotProg(1)"))->text(), QStringLiteral(" 700,00"));

    // In "_Gpp" the lump-sum items are not offered: the window says so once.
    Prova().risposte << QMessageBox::Ok;
    Prova().dialoghi << [](QDialog& d) {
        auto& f = dynamic_cast<frmAssociazioni&>(d);
        // One row is the heading; the three others are the items of chapters 1 and 2.
        EXPECT_EQ(f.Lista(0)->Rows() - 1, 3);
        SalvaSchermataGruppi(f, QStringLiteral("frmAssociazioni"));
        // Chapter 1 clicked in the unassigned column marks its two items; F2 gives them to
        // group 1.
        f.ClicCapitolo(0, 0);
        f.cmdSposta_Click(0);
        // Both items of chapter 1 have moved: 1000 + 250.50.
        EXPECT_EQ(f.TestoTotaleGruppo(), QStringLiteral("1.250,50"));
        // The concrete, marked by a click on its mark cell, to group 2.
        f.MostraVociGruppo(1);
        GrigliaFlex& liberi = *f.Lista(0);
        // With chapter 1 gone, the concrete is alone in the unassigned list: row 1 of the grid,
        // below the heading, and index 0 of the model. Writing the cell from code is not a click,
        // so the mark is set in the model as well.
        liberi.SetTextMatrix(1, 0, QStringLiteral("X"));
        f.Modello().liberi[0].segnata = true;
        f.cmdSposta_Click(0);
        EXPECT_EQ(f.TestoTotaleGruppi(), QStringLiteral("5.250,50"));
        // The share of the group on show in the total of the groups: 4000 / 5250.50 = 0.76183.
        EXPECT_EQ(f.TestoPercentuale(), QStringLiteral("76,183%"));
        f.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
        return int(QDialog::Accepted);
    };
    // The click opens the assignment window, and the steps queued above run before it returns.
    PulsanteEditoreProva(editore, QStringLiteral("cmdDaComputo"))->click();
    // The notice about the lump-sum items is the first message of the run.
    EXPECT_EQ(Prova().messaggi.value(0).testo, MessaggiAssociazioni::CorpiIgnorati);
    EXPECT_EQ(editore.TestoTotale(), QStringLiteral("5.250,50"));

    // The file already holds the assignments although the editor's own save button was not
    // pressed.
    const GrigliaRaggruppamento letto = p.RilettoDalFile();
    ASSERT_EQ(letto.Righe(), 4);
    EXPECT_EQ(letto.Cella(2, ColonnaGruppo::Importi), QStringLiteral("1.250,50"));
    EXPECT_EQ(letto.Cella(3, ColonnaGruppo::Importi), QStringLiteral("4.000,00"));
    const QList<VoceAssociata> voci = LeggeVociAssociate(letto.Cella(2, ColonnaGruppo::Articoli));
    ASSERT_EQ(voci.size(), 2);
    // The stored record is item number, chapter, article, amount with a decimal point, text, and
    // the article once more without its blank. The first separator parts the fields and the second
    // one ends the record.
    EXPECT_EQ(voci.at(0).Record(),
              QStringLiteral("1") + Segno::Separatore1 + QStringLiteral("1") + Segno::Separatore1
                  + QStringLiteral("A 01.001") + Segno::Separatore1 + QStringLiteral("1000.00") + Segno::Separatore1
                  + QStringLiteral("Scavo") + Segno::Separatore1 + QStringLiteral("A01.001") + Segno::Separatore2);
    EXPECT_EQ(LeggeVociAssociate(letto.Cella(3, ColonnaGruppo::Articoli)).value(0).articolo,
              QStringLiteral("B 02.001"));
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}

TEST(frmCrono1, RigheDigitateSpostateEliminateESalvate)
{
    EditoreGruppiProva p(QString(Modo::Gpp), FileGppDueCategorie());
    frmCrono1 editore(p.contenitore, p.bill.computo, p.percorso);
    ASSERT_TRUE(editore.AvviaCrono1());
    editore.resize(1024, 768);
    editore.show();
    QApplication::processEvents();
    auto* casella = editore.findChild<QLineEdit*>(QStringLiteral("txtEdit"));
    ASSERT_NE(casella, nullptr);

    // A row added on the last row stands before it; the typed description loses the reserved
    // characters.
    editore.ModificaCella(4, 1);
    PulsanteEditoreProva(editore, QStringLiteral("cmdAggiunge(0)"))->click();
    // The new row takes number 4 and pushes the empty closing row down to 5.
    EXPECT_EQ(editore.Griglia()->Row(), 4);
    // The title end mark is put in the middle of the word to show that it is taken out and the two
    // halves are joined.
    const QString digitato = QStringLiteral("Impian") + Segno::FineTitolo + QStringLiteral("ti");
    casella->setText(digitato);
    // setText alone does not count as typing in Qt; the signal is what makes the editor take over
    // the text.
    emit casella->textEdited(digitato);
    EXPECT_EQ(editore.Categorie().Cella(4, ColonnaCategoria::Descrizione), QStringLiteral("Impianti"));
    // The typed text has made the grouping unsaved, which enables the save button.
    EXPECT_TRUE(PulsanteEditoreProva(editore, QStringLiteral("cmdOK(2)"))->isEnabled());

    // Moved to the top of the categories.
    PulsanteEditoreProva(editore, QStringLiteral("cmdSuGiu(0)"))->click();
    // The second step up, from row 3 to row 2, the first row a category can have.
    PulsanteEditoreProva(editore, QStringLiteral("cmdSuGiu(0)"))->click();
    EXPECT_EQ(editore.Categorie().Cella(2, ColonnaCategoria::Descrizione), QStringLiteral("Impianti"));
    PulsanteEditoreProva(editore, QStringLiteral("cmdSuGiu(0)"))->click(); // row 2 never goes up
    EXPECT_EQ(editore.Griglia()->Row(), 2);

    // Deleting with nothing marked is refused; two marked rows go after the question.
    Prova().risposte << QMessageBox::Ok;
    PulsanteEditoreProva(editore, QStringLiteral("cmdAggiunge(2)"))->click();
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiEditoreGruppi::NessunaX);
    // The rows are now Impianti at 2, the two categories from the file at 3 and 4, and the closing
    // row at 5. Here the mark in the grid cell is enough, because the command reads it from there.
    editore.Griglia()->SetTextMatrix(3, 0, QStringLiteral("X"));
    editore.Griglia()->SetTextMatrix(4, 0, QStringLiteral("X"));
    Prova().risposte << QMessageBox::Yes;
    PulsanteEditoreProva(editore, QStringLiteral("cmdAggiunge(2)"))->click();
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiEditoreGruppi::ConfermaEliminaSegnati);
    // The opening row, Impianti and the closing row remain.
    EXPECT_EQ(editore.Categorie().Righe(), 3);

    // The current row deleted with "No", then with "Yes": one empty category row is left.
    editore.ModificaCella(2, 1);
    // The answers are used in order: the first click meets the No and changes nothing, the second
    // meets the Yes.
    Prova().risposte << QMessageBox::No << QMessageBox::Yes;
    PulsanteEditoreProva(editore, QStringLiteral("cmdAggiunge(1)"))->click();
    EXPECT_EQ(editore.Categorie().Cella(2, ColonnaCategoria::Descrizione), QStringLiteral("Impianti"));
    PulsanteEditoreProva(editore, QStringLiteral("cmdAggiunge(1)"))->click();
    // Still three rows: deleting the last category leaves an empty one in its place, so there is a
    // row to type into between the two reserved ones.
    EXPECT_EQ(editore.Categorie().Righe(), 3);
    EXPECT_EQ(editore.Categorie().Cella(2, ColonnaCategoria::Descrizione), QString());

    // Saved and read back.
    editore.ModificaCella(2, 1);
    casella->setText(QStringLiteral("Opere varie"));
    emit casella->textEdited(QStringLiteral("Opere varie"));
    PulsanteEditoreProva(editore, QStringLiteral("cmdOK(2)"))->click();
    // Saving leaves nothing pending, so the button is disabled again.
    EXPECT_FALSE(PulsanteEditoreProva(editore, QStringLiteral("cmdOK(2)"))->isEnabled());
    const GrigliaRaggruppamento letto = p.RilettoDalFile();
    ASSERT_EQ(letto.Righe(), 3);
    EXPECT_EQ(letto.Cella(2, ColonnaGruppo::Descrizione), QStringLiteral("Opere varie"));
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
    editore.hide();
}

TEST(frmCrono1, UnaCategoriaPerCapitoloConIlCorpoDOpera)
{
    // No bytes are given, so the editor starts from a grouping that has no file yet.
    EditoreGruppiProva p(QString(Modo::Crn), QByteArray());
    frmCrono1 editore(p.contenitore, p.bill.computo, p.percorso);
    ASSERT_TRUE(editore.AvviaCrono1());
    PulsanteEditoreProva(editore, QStringLiteral("cmdDaCapitoli"))->click();
    const GrigliaCategorie& g = editore.Categorie();
    // Three chapters give three categories between the opening and the closing row.
    ASSERT_EQ(g.Righe(), 5);
    EXPECT_EQ(g.Cella(2, ColonnaCategoria::Descrizione), QStringLiteral("Scavi"));
    EXPECT_EQ(g.Cella(2, ColonnaCategoria::Importo), QStringLiteral("1.250,50"));
    EXPECT_EQ(g.Cella(3, ColonnaCategoria::Importo), QStringLiteral("4.000,00"));
    // The lump-sum chapter shows a fixed text in place of its 700,00, but its item is assigned
    // like the others, as the file read below confirms.
    EXPECT_EQ(g.Cella(4, ColonnaCategoria::Importo), TestoCorpoDOpera);
    // The automatic assignment saved the grouping by itself.
    const GrigliaRaggruppamento letto = p.RilettoDalFile();
    EXPECT_EQ(LeggeVociAssociate(letto.Cella(4, ColonnaGruppo::Articoli)).value(0).articolo,
              QStringLiteral("C 03.001"));
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}

TEST(frmCrono1, ParcellaLavoraSenzaMostrarsiEScriveGliImporti)
{
    // The fee program's list of categories, which the stored fee grouping follows.
    ScriveByteProva(PercorsoElencoParcella(), "E.01 Edilizia\r\nS.03 Strutture\r\n###\r\n");
    // The categories repeat the names in the list just written, and the grouping closes with a
    // named row instead of an empty one.
    EditoreGruppiProva p(QString(Modo::Pcl),
                         QByteArray(" 0 \r\n"
                                    "ALLESTIMENTO CANTIERE\r\n\r\n\r\n\r\n"
                                    "E.01 Edilizia\r\n\r\n\r\n\r\n"
                                    "S.03 Strutture\r\n\r\n\r\n\r\n"
                                    "SMONTAGGIO CANTIERE\r\n\r\n\r\n\r\n"));
    // Cancelled in the assignment window: no answer is written.
    QFile::remove(FileImportiParcella());
    // Index 1 is the cancel button of the assignment window.
    Prova().dialoghi << [](QDialog& d) {
        dynamic_cast<frmAssociazioni&>(d).cmdOK_Click(1);
        return int(QDialog::Rejected);
    };
    Prova().risposte << QMessageBox::Yes;
    {
        // The block destroys the first editor before the second one is built on the same grid.
        frmCrono1 annullato(p.contenitore, p.bill.computo, p.percorso);
        // For this purpose false is the answer to a cancelled and to a completed run alike, since
        // the editor has no window to show afterwards; only the file of amounts tells them apart.
        EXPECT_FALSE(annullato.AvviaCrono1());
    }
    EXPECT_FALSE(QFileInfo::exists(FileImportiParcella()));
    // Set again, so that the second run does not depend on what the cancelled one left in the
    // global.
    ModoScambio = Modo::Pcl;

    Prova().dialoghi << [](QDialog& d) {
        auto& f = dynamic_cast<frmAssociazioni&>(d);
        // The group list shows just the code that begins the category name, E.01 out of "E.01
        // Edilizia".
        EXPECT_EQ(f.Lista(2)->TextMatrix(1, 0), QStringLiteral("E.01"));
        f.LbSel_Click(0);
        f.cmdSposta_Click(0);
        f.cmdOK_Click(0);
        return int(QDialog::Accepted);
    };
    Prova().risposte << QMessageBox::No; // no print of the list
    frmCrono1 editore(p.contenitore, p.bill.computo, p.percorso);
    EXPECT_FALSE(editore.AvviaCrono1());
    RisultatoParcella r;
    Messaggi messaggi;
    ASSERT_TRUE(LeggeImportiParcella(FileImportiParcella(), r, messaggi));
    // One entry per category, in list order. The first has received all four items, 1000 + 250.50
    // + 4000 + 700, so the lump-sum item counts here, unlike in the page of works; the second has
    // none and stays empty.
    EXPECT_EQ(r.importi, (QStringList{QStringLiteral("5.950,50"), QString()}));
    // The offer to print comes last and was answered No.
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiEditoreGruppi::StampaParcella);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}

TEST(frmCrono1, Schermate)
{
    EditoreGruppiProva p(QString(Modo::Gpp), FileGppDueCategorie());
    frmCrono1 editore(p.contenitore, p.bill.computo, p.percorso);
    ASSERT_TRUE(editore.AvviaCrono1());
    // Filled from the chapters, so the amounts and totals show.
    editore.findChild<QPushButton*>(QStringLiteral("cmdDaCapitoli"))->click();
    // The pictures are taken at both sizes with the amounts filled in.
    SalvaSchermataGruppi(editore, QStringLiteral("frmCrono1"));
    editore.hide();
}

TEST(frmCrono1, IncidenzeSoloConTuttiGliImportiECategorieGenerali)
{
    const QString c1 = QString(Segno::Separatore1);
    // In this purpose a category line holds a number, the separator and the description. Scavi at
    // row 2 has an amount and Muri at row 3 has none, which is what the check below depends on.
    EditoreGruppiProva p(QString(Modo::Sic),
                         RigheFileSicEditore({QStringLiteral(" 0 "), QStringLiteral("1,5"), QString(), QString(),
                                              QString(), QStringLiteral("2.50") + c1 + QStringLiteral("Scavi"),
                                              QString(), QStringLiteral("1.000,00"), QString(),
                                              QStringLiteral("1.00") + c1 + QStringLiteral("Muri"), QString(),
                                              QString(), QString(), QString(), QString(), QString(), QString()}));
    // Declared before the editor, whose link counts into it by reference.
    int chiamate = 0;
    CollegamentiEditoreGruppi collegamenti;
    // Takes the place of the incidences window and counts how often it would open. It also checks
    // that the number has been split from the description: row 3 holds 1.00 apart from "Muri".
    collegamenti.Incidenze = [&chiamate](frmCrono1& e) {
        ++chiamate;
        EXPECT_EQ(e.Categorie().Cella(3, ColonnaCategoria::Dati), QStringLiteral("1.00"));
    };
    frmCrono1 editore(p.contenitore, p.bill.computo, p.percorso, collegamenti);
    ASSERT_TRUE(editore.AvviaCrono1());
    EXPECT_EQ(editore.Categorie().Cella(2, ColonnaCategoria::Descrizione), QStringLiteral("Scavi"));
    // "Muri" has no amount: the incidences window does not open.
    Prova().risposte << QMessageBox::Ok;
    editore.cmdHelp_Click(0);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiEditoreGruppi::ImportiMancantiSic);
    EXPECT_EQ(chiamate, 0);
    // With this amount each of the two categories has one, so the same command now goes through to
    // the link.
    editore.Categorie().ImpostaCella(3, ColonnaCategoria::Importo, QStringLiteral("500,00"));
    editore.cmdHelp_Click(0);
    EXPECT_EQ(chiamate, 1);

    // The categories of works: code and text apart, a read-only list with the category list link.
    EditoreGruppiProva c(
        QString(Modo::Ctg),
        RigheFileSicEditore({QStringLiteral(" 0 "), QStringLiteral("ALLESTIMENTO CANTIERE"), QString(), QString(),
                             QString(), QStringLiteral("OS 2-A - SUPERFICI DECORATE"), QString(), QString(), QString(),
                             QString(), QString(), QString(), QString()}));
    frmCrono1 generali(c.contenitore, c.bill.computo, c.percorso);
    ASSERT_TRUE(generali.AvviaCrono1());
    // The text is split at the hyphen between blanks, so the one inside "OS 2-A" stays part of the
    // code.
    EXPECT_EQ(generali.Griglia()->TextMatrix(2, 0), QStringLiteral("OS 2-A"));
    EXPECT_EQ(generali.Griglia()->TextMatrix(2, 1), QStringLiteral("SUPERFICI DECORATE"));
    // isHidden asks about the widget's own flag; isVisible would be false for every child here,
    // because the window is never shown.
    EXPECT_FALSE(generali.findChild<QPushButton*>(QStringLiteral("cmdHelp(2)"))->isHidden());
    EXPECT_TRUE(generali.findChild<QLabel*>(QStringLiteral("Label4"))->isHidden());
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}
