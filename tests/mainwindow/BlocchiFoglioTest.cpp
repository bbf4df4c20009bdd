// Blocks of rows on the worksheet window as the user works them, with real keys: selection
// with Shift, copy, cut, delete and paste, the averages block's question, the block file
// across a restart and into another work, and the recovery window.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/operazioni/BlocchiEliminati.h"
#include "worksheet/operazioni/BloccoRighi.h"
#include "worksheet/file/BufferBlocco.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/frmRecupero.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace ProvaFoglio;

namespace {

int Numero(FrmDati* f, int k, int r)
{
    return ValIntero(RighiDelCapitolo(f, k).at(r).Testo(0).left(5));
}

QString ArticoloVoce(FrmDati* f, int voce)
{
    return f->Motore().voci.Cella(voce, ColArticolo);
}

double SommaImporti(FrmDati* f)
{
    double t = 0;
    const TabellaVoci& v = f->Motore().voci;
    for (int i = 1; i < v.Righe(); ++i)
        t += NumeroCella(v.VistaCella(i, ColImporto));
    return t;
}

// The cursor on row r of the current chapter with the arrow keys.
void VaAlRigo(FrmDati* f, int r)
{
    f->SelezionaRigoFoglio(1);
    for (int i = 1; i < r; ++i)
        Tasto(f->Foglio(), Qt::Key_Down);
    ASSERT_EQ(f->Vista().RgAttivo, r);
}

void Seleziona(FrmDati* f, int primo, int ultimo)
{
    VaAlRigo(f, primo);
    for (int r = primo; r <= ultimo; ++r)
        Tasto(f->Foglio(), Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(f->Vista().InizioBlocco, primo);
    ASSERT_EQ(f->Vista().FineBlocco, ultimo);
}

// Rows 2 to 4 of chapter 1 (article 1's measurements) made an averages block.
void BloccoMedie(FrmDati* f)
{
    GrigliaCapitolo& g = f->Dati().righi.lstQ[1];
    g[2].ImpostaCella(0, QStringLiteral("SviL.di") + Segno::Marcatore + QStringLiteral("2+3"));
    g[2].ImpostaCella(1, QString());
    g[3].ImpostaCella(0, QStringLiteral("Bmed.di") + Segno::Marcatore + QStringLiteral("1+2"));
    g[3].ImpostaCella(1, QString());
    g[4].ImpostaCella(0, QString(7, QLatin1Char(' ')) + Segno::Marcatore);
}

QString Schermate()
{
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(cartella);
    return cartella;
}

} // namespace

TEST(BlocchiFoglio, SelezioneConShiftECopiaDelBloccoMedie)
{
    CartelleAvvio cartelle("blocchi-selezione");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 6, 3);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    TabellaVociBlocco().Svuota();
    QFile::remove(PercorsoFileBlocco());

    // Shift+Down three times from row 5: rows 5 to 7, the cursor on 8; Shift+Up: rows 5 and 6.
    VaAlRigo(foglio, 5);
    for (int i = 0; i < 3; ++i)
        Tasto(foglio->Foglio(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(foglio->Vista().InizioBlocco, 5);
    EXPECT_EQ(foglio->Vista().FineBlocco, 7);
    EXPECT_EQ(foglio->Vista().RgAttivo, 8);
    Tasto(foglio->Foglio(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(foglio->Vista().FineBlocco, 6);
    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
        f->resize(misura);
        QApplication::processEvents();
        foglio->ScriveFoglio(true);
        QApplication::processEvents();
        EXPECT_TRUE(f->grab().save(
            Schermate() + QStringLiteral("/blocco-selezionato-%1x%2.png").arg(misura.width()).arg(misura.height())));
    }

    // Ctrl+C copies article 2's code row and first row: its record and the row, in the file too.
    Tasto(foglio->Foglio(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(TabellaVociBlocco().Righe(), 3);
    EXPECT_EQ(TabellaVociBlocco().Cella(1, ColArticolo), "E.1.2");
    EXPECT_EQ(TabellaVociBlocco().Cella(1, ColNota), g.percorso);
    EXPECT_EQ(TabellaVociBlocco().Cella(2, 1), "Locale 1 al piano terra");
    EXPECT_FALSE(foglio->Vista().BloccoSelezionato());
    QStringList linee;
    ASSERT_TRUE(LeggeRigheFile(PercorsoFileBlocco(), linee));
    EXPECT_EQ(linee.size(), 2);

    // The first line of an averages block: the block is widened and the user asked; Cancel
    // copies nothing and leaves the whole block selected.
    BloccoMedie(foglio);
    const QString copiato = TabellaVociBlocco().TestoRiga(1);
    Seleziona(foglio, 2, 2);
    Prova().risposte = {QMessageBox::Cancel};
    Tasto(foglio->Foglio(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiBlocchi::Esteso(QStringLiteral("Copiare")));
    EXPECT_EQ(TabellaVociBlocco().Righe(), 3);
    EXPECT_EQ(TabellaVociBlocco().TestoRiga(1), copiato);
    EXPECT_EQ(foglio->Vista().InizioBlocco, 2);
    EXPECT_EQ(foglio->Vista().FineBlocco, 4);
    // Copied again as now selected: the three lines.
    Tasto(foglio->Foglio(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(TabellaVociBlocco().Righe(), 4);
    EXPECT_EQ(TabellaVociBlocco().Cella(1, 1).left(7), "SviL.di");

    // Select all: rows 1 to the last but one, the cursor on the closing row.
    f->findChild<QAction*>(QStringLiteral("mnuMTutto"))->trigger();
    EXPECT_EQ(foglio->Vista().InizioBlocco, 1);
    EXPECT_EQ(foglio->Vista().FineBlocco, int(RighiDelCapitolo(foglio, 1).size()) - 2);
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(BlocchiFoglio, IncollaRinumeraEdEliminaConITotali)
{
    CartelleAvvio cartelle("blocchi-incolla");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 8, 3);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    // Article 10's reference row (chapter 2, row 9) made to copy article 6 of chapter 1.
    GrigliaCapitolo& due = foglio->Dati().righi.lstQ[2];
    ASSERT_EQ(due.at(9).Tipo(), TipoRigo::Riferimento);
    QString record = due.at(9).Testo(0);
    CampoRigoRiferimento(record, QStringLiteral("n"), QStringLiteral("6"));
    CampoRigoRiferimento(record, QStringLiteral("c"), QStringLiteral("1"));
    due[9].ImpostaCella(0, TrimSpaziDestra(record));
    // Every copied quantity brought up to date before the totals are taken.
    MotoreComputo& motore = foglio->Motore();
    motore.RicalcolaSub(0, false);
    motore.RicostruisceRiferimenti();
    int primo = 0;
    motore.AggiornaRiferimenti(1, primo);
    motore.NuovoRicalcolo(0);
    const double prima = SommaImporti(foglio);

    // Articles 2 and 3 (rows 5 to 13) copied, pasted on article 6's code row (row 22).
    Seleziona(foglio, 5, 13);
    Tasto(foglio->Foglio(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(Numero(foglio, 1, 22), 6);
    foglio->SelezionaRigoFoglio(22);
    Tasto(foglio->Foglio(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(Prova().messaggi.isEmpty()) << qPrintable(Prova().UltimoMessaggio());
    EXPECT_EQ(Numero(foglio, 1, 22), 6);
    EXPECT_EQ(ArticoloVoce(foglio, 6), "E.1.2");
    EXPECT_EQ(ArticoloVoce(foglio, 7), "E.1.3");
    EXPECT_EQ(ArticoloVoce(foglio, 8), "E.1.6");
    EXPECT_EQ(Numero(foglio, 2, 1), 11);
    // The reference to the former article 6 reads 8 and copies its quantity.
    EXPECT_EQ(ValIntero(CampoRiferimento(due.at(9).Testo(0), 'n').toString()), 8);
    EXPECT_EQ(CampoRiferimento(due.at(9).Testo(0), 'q').toString(),
              TrimSpazi(foglio->Motore().voci.Cella(8, ColQuantita)));
    const double pasta = NumeroCella(foglio->Motore().voci.VistaCella(6, ColImporto))
        + NumeroCella(foglio->Motore().voci.VistaCella(7, ColImporto));
    EXPECT_NEAR(SommaImporti(foglio), prima + pasta, 0.01);
    EXPECT_NEAR(ImportiComputo(1), SommaImporti(foglio), 0.01);
    EXPECT_EQ(StatiComputo(1).Modificato, -1);

    // Article 3 deleted with its rows (Delete and Yes): every later article moves down by one,
    // the totals follow.
    const double terzo = NumeroCella(foglio->Motore().voci.VistaCella(3, ColImporto));
    Seleziona(foglio, 10, 13);
    Prova().risposte = {QMessageBox::Yes};
    Tasto(foglio->Foglio(), Qt::Key_Delete);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiBlocchi::SicuroElimina(false));
    EXPECT_EQ(ArticoloVoce(foglio, 3), "E.1.4");
    EXPECT_EQ(Numero(foglio, 2, 1), 10);
    EXPECT_EQ(ValIntero(CampoRiferimento(due.at(9).Testo(0), 'n').toString()), 7);
    EXPECT_NEAR(SommaImporti(foglio), prima + pasta - terzo, 0.01);
    EXPECT_NEAR(ImportiComputo(1), SommaImporti(foglio), 0.01);

    // Measured rows pasted above the chapter's first article are refused, nothing changes.
    Seleziona(foglio, 2, 2);
    Tasto(foglio->Foglio(), Qt::Key_C, Qt::ControlModifier);
    const int righe = int(RighiDelCapitolo(foglio, 1).size());
    foglio->SelezionaRigoFoglio(1);
    Prova().risposte = {QMessageBox::Ok};
    Tasto(foglio->Foglio(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiBlocchi::IncollaSenzaPrezzo);
    EXPECT_EQ(int(RighiDelCapitolo(foglio, 1).size()), righe);

    // With rows selected, No to the replacement question pastes nothing.
    Seleziona(foglio, 6, 7);
    Prova().risposte = {QMessageBox::No};
    Tasto(foglio->Foglio(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiBlocchi::Sostituisce);
    // Yes to it, then No to the deletion's own question: the paste does not happen either.
    Prova().risposte = {QMessageBox::Yes, QMessageBox::No};
    Tasto(foglio->Foglio(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiBlocchi::SicuroElimina(false));
    EXPECT_EQ(int(RighiDelCapitolo(foglio, 1).size()), righe);
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(BlocchiFoglio, BloccoInUnAltroLavoroDopoIlRiavvio)
{
    CartelleAvvio cartelle("blocchi-riavvio");
    const ComputoGenerato altro = ScriveComputo(cartelle.Dati(QStringLiteral("Altro_Vlm/Progetto01")), 1, 3, 2);
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 4, 2);
    {
        auto f = Avvia();
        FrmDati* foglio = Apre(*f, altro.percorso);
        ASSERT_NE(foglio, nullptr);
        // Article 1 of the other work is one of its internal prices.
        foglio->Motore().voci.ImpostaCella(1, ColTariffa, QStringLiteral("Prezzi Interni"));
        foglio->Motore().voci.ImpostaCella(1, ColArticolo, QStringLiteral("NP.01"));
        Seleziona(foglio, 1, 3);
        Tasto(foglio->Foglio(), Qt::Key_C, Qt::ControlModifier);
        Prova().risposte = {QMessageBox::No};
        f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
    }
    // A new run starts with an empty buffer: the block comes back from its file.
    TabellaVociBlocco().Svuota();
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    foglio->SelezionaRigoFoglio(4); // article 2's code row
    ASSERT_EQ(Numero(foglio, 1, 4), 2);
    Tasto(foglio->Foglio(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(Prova().messaggi.isEmpty()) << qPrintable(Prova().UltimoMessaggio());
    EXPECT_EQ(ArticoloVoce(foglio, 2), "SenzaCodice");
    EXPECT_TRUE(
        foglio->Motore().voci.Cella(2, ColTesto).startsWith(QStringLiteral("Art.NP.01, interno di: ") + altro.percorso))
        << qPrintable(foglio->Motore().voci.Cella(2, ColTesto));
    EXPECT_EQ(foglio->Motore().voci.Cella(2, ColChiave), QString(10, QLatin1Char('z')) + Segno::Separatore2);
    EXPECT_EQ(ArticoloVoce(foglio, 3), "E.1.2");
    EXPECT_NEAR(ImportiComputo(1), SommaImporti(foglio), 0.01);

    // A damaged block file is told and leaves the buffer as it is.
    TabellaVociBlocco().Svuota();
    ASSERT_TRUE(ScriveFileTesto(PercorsoFileBlocco(), QStringLiteral("non è un blocco\r\n")));
    Prova().risposte = {QMessageBox::Ok};
    Tasto(foglio->Foglio(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiBuffer::Danneggiato.arg(1));
    EXPECT_EQ(TabellaVociBlocco().Righe(), 1);
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(BlocchiFoglio, RecuperoDeiBlocchiEliminati)
{
    CartelleAvvio cartelle("blocchi-recupero");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 4, 3);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    DepositoBlocchi().Svuota();
    // Three deletions of one row each: article 1's three measurement rows, named apart.
    GrigliaCapitolo& righi = foglio->Dati().righi.lstQ[1];
    for (int r = 2; r <= 4; ++r)
        righi[r].ImpostaCella(0, QStringLiteral("Rigo %1").arg(r - 1));
    for (int i = 0; i < 3; ++i) {
        VaAlRigo(foglio, 2);
        Tasto(foglio->Foglio(), Qt::Key_Down, Qt::ShiftModifier);
        Prova().risposte = {QMessageBox::Yes};
        Tasto(foglio->Foglio(), Qt::Key_Delete);
        EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiBlocchi::SicuroElimina(true));
    }
    ASSERT_EQ(DepositoBlocchi().Blocchi().size(), 3);
    EXPECT_NEAR(NumeroCella(foglio->Motore().voci.VistaCella(1, ColQuantita)), 0, 1e-9);
    // The user's copied block, which a recovery must not disturb.
    Seleziona(foglio, 4, 4);
    Tasto(foglio->Foglio(), Qt::Key_C, Qt::ControlModifier);
    const QString copiato = TabellaVociBlocco().TestoRiga(1);

    // The window shows the third deletion, "I<" the first; recovered on the first code row
    // the measured rows are refused and both blocks stay.
    foglio->SelezionaRigoFoglio(1);
    Prova().risposte = {QMessageBox::Ok};
    Prova().dialoghi << [&](QDialog& d) {
        auto* r = dynamic_cast<frmRecupero*>(&d);
        EXPECT_NE(r, nullptr);
        if (!r)
            return int(QDialog::Rejected);
        auto testo = [r] { return r->Griglia()->item(0, 1)->text(); };
        EXPECT_EQ(testo(), "Rigo 3");
        EXPECT_EQ(r->findChild<QLabel*>(QStringLiteral("Label1"))->text(), "Capitolo 1 opere murarie - 010101");
        r->findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        EXPECT_EQ(testo(), "Rigo 1");
        r->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiBlocchi::IncollaSenzaPrezzo);
        EXPECT_EQ(testo(), "Rigo 1");
        EXPECT_EQ(r->result(), 0);
        r->findChild<QPushButton*>(QStringLiteral("Command1(2)"))->click();
        EXPECT_EQ(testo(), "Rigo 2");
        r->findChild<QPushButton*>(QStringLiteral("cmdAnnulla"))->click();
        return r->result();
    };
    f->findChild<QAction*>(QStringLiteral("mnuSRecupera"))->trigger();
    EXPECT_TRUE(Prova().dialoghi.isEmpty());
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
    for (const BloccoEliminato& b : DepositoBlocchi().Blocchi())
        EXPECT_FALSE(b.Vuoto());
    EXPECT_EQ(TabellaVociBlocco().TestoRiga(1), copiato);

    // On article 1's row the second deletion goes back: its quantity returns, the block is
    // used up, the first and third stay browsable.
    foglio->SelezionaRigoFoglio(2);
    const double quantita = NumeroCella(RighiDelCapitolo(foglio, 1).at(2).Testo(7));
    Prova().dialoghi << [&](QDialog& d) {
        auto* r = dynamic_cast<frmRecupero*>(&d);
        // The window shows again the block it showed last.
        EXPECT_EQ(r->Griglia()->item(0, 1)->text(), "Rigo 2");
        r->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        return r->result();
    };
    f->findChild<QAction*>(QStringLiteral("mnuSRecupera"))->trigger();
    EXPECT_EQ(RighiDelCapitolo(foglio, 1).at(2).Testo(0), "Rigo 2");
    EXPECT_TRUE(DepositoBlocchi().Blocchi().at(1).Vuoto());
    EXPECT_FALSE(DepositoBlocchi().Blocchi().at(0).Vuoto());
    EXPECT_FALSE(DepositoBlocchi().Blocchi().at(2).Vuoto());
    EXPECT_GT(NumeroCella(foglio->Motore().voci.VistaCella(1, ColQuantita)), quantita);
    EXPECT_EQ(TabellaVociBlocco().TestoRiga(1), copiato);
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
    // Closing the editable bill drops the kept blocks.
    EXPECT_TRUE(DepositoBlocchi().Blocchi().isEmpty());
}

TEST(BlocchiFoglio, FinestraDelRecuperoSulloSchermoPiuPiccolo)
{
    std::unique_ptr<frmRecupero> r(frmRecupero::Esempio());
    r->show();
    QApplication::processEvents();
    // The window fits a 1024 x 768 screen and its buttons show their whole captions.
    EXPECT_LE(r->frameGeometry().width(), 1024);
    EXPECT_LE(r->frameGeometry().height(), 768 - 40);
    for (QPushButton* b : r->findChildren<QPushButton*>())
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->objectName().toStdString();
    EXPECT_EQ(r->Griglia()->rowCount(), 1); // the most recent block
    EXPECT_EQ(r->findChild<QLabel*>(QStringLiteral("Label1"))->text(), "Murature - 010102");
    EXPECT_TRUE(r->grab().save(Schermate() + QStringLiteral("/frmRecupero.png")));
}

TEST(BlocchiFoglio, ConversioneInMedieEliminaIRighiDOrigine)
{
    CartelleAvvio cartelle("blocchi-conversione");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 3, 3);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    DepositoBlocchi().Svuota();
    const double prima = NumeroCella(foglio->Motore().voci.VistaCella(1, ColQuantita));
    // Article 1's three measurements converted; the dialog confirmed as it comes.
    Seleziona(foglio, 2, 4);
    Prova().dialoghi << [](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
        return d.result();
    };
    // "Delete the rows of origin?" Yes, then the Delete key's own question, Yes.
    Prova().risposte = {QMessageBox::Yes, QMessageBox::Yes};
    foglio->ConverteInBlocco();
    ASSERT_EQ(Prova().messaggi.size(), 2) << qPrintable(Prova().UltimoMessaggio());
    EXPECT_EQ(Prova().messaggi.at(1).testo, MessaggiBlocchi::SicuroElimina(false));
    // The block stays, the rows of origin went to the recovery window.
    const GrigliaCapitolo& r = RighiDelCapitolo(foglio, 1);
    for (int i = 1; i < r.size() && ValIntero(r.at(i).Testo(0).left(5)) != 2; ++i)
        EXPECT_FALSE(r.at(i).Testo(0).startsWith(QStringLiteral("Locale"))) << i;
    ASSERT_EQ(DepositoBlocchi().Blocchi().size(), 1);
    EXPECT_EQ(DepositoBlocchi().Blocchi().at(0).righe.size(), 3);
    EXPECT_GT(NumeroCella(foglio->Motore().voci.VistaCella(1, ColQuantita)), 0);
    EXPECT_LT(NumeroCella(foglio->Motore().voci.VistaCella(1, ColQuantita)), 2 * prima);
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}
