// The analysis window driven offscreen as the price editor opens it: rows and units dragged
// in, quantities typed, the "%" rows, saving and leaving, the archive pane.

#include "SupportoPrezzi.h"

#include "prices/finestre/frmAnalisi.h"

#include "core/finestre/GrigliaFlex.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FinestraAnalisi : public ::testing::Test {
protected:
    void SetUp() override
    {
        programma = std::make_unique<ProgrammaProva>(QStringLiteral("analisi"));
        cartella = programma->prezzari + QStringLiteral("/#PerAnalisi");
    }

    static GrigliaFlex* G(QWidget& f, const QString& nome) { return f.findChild<GrigliaFlex*>(nome); }
    static QLineEdit* Box(QWidget& f) { return f.findChild<QLineEdit*>(QStringLiteral("txtEdit")); }
    static void Clic(QWidget& f, const QString& nome)
    {
        auto* p = f.findChild<QPushButton*>(nome);
        ASSERT_NE(p, nullptr) << nome.toStdString();
        ASSERT_TRUE(p->isEnabled()) << nome.toStdString();
        p->click();
    }
    static void Digita(QWidget* w, const QString& testo)
    {
        for (const QChar c : testo) {
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &e);
        }
    }
    static void Tasto(QWidget* w, int tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, tasto, modificatori);
        QApplication::sendEvent(w, &e);
    }
    // A drop of what a drag from origine's row carries onto a row of destinazione.
    static void Trascina(frmAnalisi& f, GrigliaFlex* origine, int riga, GrigliaFlex* destinazione, int rigaDestinazione)
    {
        std::unique_ptr<QMimeData> dati(f.DatiTrascinamento(origine, riga));
        ASSERT_TRUE(dati);
        ASSERT_TRUE(dati->hasFormat(TipoTrascinamentoAnalisi));
        const QPoint punto(4, destinazione->rowViewportPosition(rigaDestinazione - 1) + 2);
        // As a real drag: the grid takes the drag in before the drop.
        QDragEnterEvent entra(punto, Qt::CopyAction, dati.get(), Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(destinazione->viewport(), &entra);
        ASSERT_TRUE(entra.isAccepted());
        QDropEvent rilascio(punto, Qt::CopyAction, dati.get(), Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(destinazione->viewport(), &rilascio);
    }
    static void Parte(QWidget& f, int parte)
    {
        emit f.findChild<QComboBox*>(QStringLiteral("Combo1"))->activated(parte);
    }
    static int RigaUnita(GrigliaFlex* lista, const QString& unita)
    {
        for (int r = 1; r < lista->Rows(); ++r) {
            if (lista->TextMatrix(r, 0) == unita)
                return r;
        }
        return -1;
    }
    // The answer of the input dialog in number mode.
    static std::function<int(QDialog&)> Numero(const QString& testo)
    {
        return [testo](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("txtEdit(0)"))->setText(testo);
            d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
            return d.result();
        };
    }

    static QByteArray Byte(const QString& percorso)
    {
        QByteArray byte;
        LeggeFileByte(percorso, byte);
        return byte;
    }

    std::unique_ptr<ProgrammaProva> programma;
    QString cartella;
};

} // namespace

// From the price editor: an archive row and a unit dragged in, quantities typed, saved.
TEST_F(FinestraAnalisi, DalleRigheTrascinateAlPrezzoSalvato)
{
    ScriveByteProva(cartella + "/Edili", B("Cemento\tq\t10,00\t\nSabbia\tmc\t25,00\t\n"));
    ScriveByteProva(cartella + "/0_Manodopera", B("Operaio\th\t28,00\t\n"));
    ScambioAnalisi scambio;
    scambio.codice = "NP.001";
    scambio.unita = "mc";
    scambio.prezzoProgetto = "50,00";
    scambio.testoEsteso = "Calcestruzzo\r\nper fondazioni";
    scambio.sicurezza = 0;
    QString etichetta;
    Prova().dialoghi = {[&](QDialog& d) -> int {
        auto& f = static_cast<frmAnalisi&>(d);
        d.show();
        etichetta = d.findChild<QLabel*>("Label3")->text();
        GrigliaFlex* archivio = G(f, "FGrid0");
        GrigliaFlex* materiali = G(f, "FGrid1(1)");
        EXPECT_EQ(archivio->TextMatrix(1, 0), "Cemento");
        EXPECT_EQ(archivio->TextMatrix(0, 0), "DESCRIZIONE MATERIALI : Edili");
        EXPECT_FALSE(f.findChild<QPushButton*>("cmdSalva(1)")->isEnabled());

        Trascina(f, archivio, 1, materiali, 1);
        EXPECT_EQ(materiali->TextMatrix(1, 0), "Cemento");
        EXPECT_EQ(materiali->TextMatrix(1, 2), "10,00");
        EXPECT_EQ(f.GrigliaAttiva(), materiali);
        // A unit from the list onto the row, then the quantity typed in its cell.
        GrigliaFlex* unita = G(f, "List1");
        const int mc = RigaUnita(unita, "Mc");
        EXPECT_GT(mc, 0);
        Trascina(f, unita, mc, materiali, 1);
        EXPECT_EQ(materiali->TextMatrix(1, 1), "Mc");
        f.ModificaCella(materiali, 1, 1);
        Box(f)->selectAll();
        Digita(Box(f), "q");
        EXPECT_EQ(materiali->TextMatrix(1, 1), "q");
        Tasto(Box(f), Qt::Key_Tab);
        Tasto(Box(f), Qt::Key_Tab);
        EXPECT_EQ(materiali->Col(), 3);
        Digita(Box(f), "2");
        EXPECT_EQ(materiali->TextMatrix(1, 3), "2.000");
        EXPECT_EQ(materiali->TextMatrix(1, 4), "20,00");
        EXPECT_EQ(materiali->TextMatrix(0, 0), QString::fromUtf8("MATERIALI   =   €   20,00"));
        EXPECT_TRUE(f.findChild<QPushButton*>("cmdSalva(1)")->isEnabled());

        Parte(f, Manodopera);
        GrigliaFlex* operai = G(f, "FGrid1(3)");
        EXPECT_EQ(archivio->TextMatrix(1, 0), "Operaio");
        Trascina(f, archivio, 1, operai, 1);
        Tasto(Box(f), Qt::Key_Tab);
        Tasto(Box(f), Qt::Key_Tab);
        Tasto(Box(f), Qt::Key_Tab);
        Digita(Box(f), "1.5");
        EXPECT_EQ(operai->TextMatrix(1, 4), "42,00");
        EXPECT_EQ(f.findChild<QLabel*>("lbImporto")->text(), "78,43");
        EXPECT_EQ(f.findChild<QLabel*>("lbIncid(1)")->text(), "53.55");

        Clic(f, "cmdSalva(1)");
        EXPECT_FALSE(f.findChild<QPushButton*>("cmdSalva(1)")->isEnabled());
        Clic(f, "cmdSalva(2)"); // unchanged since the save: no question
        return d.result();
    }};
    EXPECT_TRUE(MostraAnalisi(nullptr, scambio));
    EXPECT_EQ(etichetta, "Art.  NP.001\nmc / 50,00");
    EXPECT_EQ(scambio.Label4,
              QString::fromLatin1("MATERIALI\t20,00\x01"
                                  "Cemento\tq\t2.000\t10,00\t20,00\t\x02TRASPORTO E NOLI\t\x01\x02MANO "
                                  "D'OPERA\t42,00\x01Operaio\th\t1.500\t28,00\t42,00\t\x02"
                                  "62,00\t15.00\t9,30\t10.00\t7,13\t78,43\t"));
    EXPECT_TRUE(scambio.prezzoAggiornato);
    EXPECT_DOUBLE_EQ(scambio.prezzo, 78.43);
    EXPECT_DOUBLE_EQ(scambio.manodopera, 53.55);
    EXPECT_DOUBLE_EQ(scambio.sicurezza, 0);
    EXPECT_EQ(scambio.testoEsteso, "Calcestruzzo\r\nper fondazioni");
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

// A 5 % transport row follows the materials total.
TEST_F(FinestraAnalisi, TrasportoInPercentuale)
{
    frmAnalisi f;
    f.Apre(ScambioAnalisi{});
    f.show();
    GrigliaFlex* materiali = G(f, "FGrid1(1)");
    f.ModificaCella(materiali, 1, 0);
    Digita(Box(f), "Mattoni");
    Tasto(Box(f), Qt::Key_Tab);
    Digita(Box(f), "mq");
    Tasto(Box(f), Qt::Key_Tab);
    Digita(Box(f), "100");
    Tasto(Box(f), Qt::Key_Tab);
    Digita(Box(f), "10");
    EXPECT_EQ(materiali->TextMatrix(1, 4), "1.000,00");
    EXPECT_EQ(materiali->Rows(), 3); // the new empty row below

    // Not in the materials part.
    Prova().risposte = {QMessageBox::Ok};
    Clic(f, "cmdPerCento");
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiAnalisi::PercentualeMateriali);

    Parte(f, Trasporti);
    GrigliaFlex* trasporti = G(f, "FGrid1(2)");
    EXPECT_EQ(f.GrigliaAttiva(), trasporti);
    Digita(Box(f), "Trasporto a piè d'opera");
    Prova().dialoghi = {Numero("5")};
    Clic(f, "cmdPerCento");
    EXPECT_EQ(trasporti->TextMatrix(1, 1), "%");
    EXPECT_EQ(trasporti->TextMatrix(1, 2), "1.000,00");
    EXPECT_EQ(trasporti->TextMatrix(1, 4), "50,00");
    // Cancelled or zero: the row stays as it is.
    Prova().dialoghi = {Numero("0")};
    Clic(f, "cmdPerCento");
    EXPECT_EQ(trasporti->TextMatrix(1, 3), "5.00");

    Parte(f, Materiali);
    f.ModificaCella(materiali, 1, 3);
    Box(f)->selectAll();
    Digita(Box(f), "12");
    EXPECT_EQ(trasporti->TextMatrix(1, 2), "1.200,00");
    EXPECT_EQ(trasporti->TextMatrix(1, 4), "60,00");
    EXPECT_EQ(f.findChild<QLabel*>("lbTot0")->text(), "1.260,00");
}

// Leaving: nothing changed hands back what came in; Annulla after a change "annulla"; No to
// the zero-price question keeps the window open with the analysis.
TEST_F(FinestraAnalisi, Uscite)
{
    const QString testo = QString::fromLatin1("MATERIALI\t20,00\x01"
                                              "Cemento\tq\t2.000\t10,00\t20,00\t\x02TRASPORTO E NOLI\t\x01\x02MANO "
                                              "D'OPERA\t\x01\x02"
                                              "20,00\t15.00\t3,00\t10.00\t2,30\t25,30\t");
    ScambioAnalisi scambio;
    scambio.Label4 = testo;
    {
        frmAnalisi f;
        f.Apre(scambio);
        f.show();
        EXPECT_EQ(f.findChild<QLabel*>("lbImporto")->text(), "25,30");
        Clic(f, "cmdSalva(2)");
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.Scambio().Label4, testo);
        EXPECT_FALSE(f.Scambio().prezzoAggiornato);
    }
    {
        frmAnalisi f;
        f.Apre(scambio);
        f.show();
        // A percentage changed is a change of the analysis.
        auto* spese = f.findChild<QLineEdit*>("Incidenze(0)");
        spese->setText("12.00");
        EXPECT_TRUE(f.findChild<QPushButton*>("cmdSalva(1)")->isEnabled());
        Prova().risposte = {QMessageBox::No};
        Clic(f, "cmdAnnulla");
        EXPECT_TRUE(f.isVisible());
        Prova().risposte = {QMessageBox::Yes};
        Clic(f, "cmdAnnulla");
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.Scambio().Label4, ParoleAnalisi::Annulla);
    }
    {
        frmAnalisi f;
        f.Apre(scambio);
        f.show();
        Prova().risposte = {QMessageBox::Yes};
        Clic(f, "cmdDelete(1)"); // "Azzera": the materials emptied, the price zero
        EXPECT_EQ(f.findChild<QLabel*>("lbImporto")->text(), "");
        Prova().risposte = {QMessageBox::Yes, QMessageBox::No};
        Clic(f, "cmdSalva(2)");
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.Scambio().Label4, testo);
        EXPECT_TRUE(Prova().messaggi.last().testo.startsWith("ATTENZIONE !! L'analisi ha importo nullo."));
        // Yes then saves the empty analysis as "NoAnalisi".
        Prova().risposte = {QMessageBox::Yes, QMessageBox::Yes};
        Clic(f, "cmdSalva(2)");
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.Scambio().Label4, ParoleAnalisi::NoAnalisi);
        EXPECT_FALSE(f.Scambio().prezzoAggiornato);
    }
}

// The archive pane: a missing archive is empty and is created by its save; an unreadable one
// says so and is never saved over.
TEST_F(FinestraAnalisi, RiquadroArchivio)
{
    frmAnalisi f;
    f.Apre(ScambioAnalisi{});
    f.show();
    EXPECT_EQ(f.ElencoArchivi(), QStringList{"Edili"});
    GrigliaFlex* archivio = G(f, "FGrid0");
    EXPECT_EQ(archivio->Rows(), 2);
    f.ModificaCella(archivio, 1, 0);
    Digita(Box(f), "Ghiaia");
    Tasto(Box(f), Qt::Key_Tab);
    Digita(Box(f), "mc");
    Tasto(Box(f), Qt::Key_Tab);
    Digita(Box(f), "18");
    EXPECT_EQ(archivio->TextMatrix(1, 2), "18,00");
    // F2 goes to the analysis; a part's row dragged to the archive lands before its empty row.
    Tasto(Box(f), Qt::Key_F2);
    GrigliaFlex* materiali = G(f, "FGrid1(1)");
    EXPECT_EQ(f.GrigliaAttiva(), materiali);
    Digita(Box(f), "Acqua");
    Tasto(Box(f), Qt::Key_Tab);
    Digita(Box(f), "l");
    Trascina(f, materiali, 1, archivio, 1);
    EXPECT_EQ(archivio->TextMatrix(2, 0), "Acqua");
    EXPECT_EQ(archivio->Rows(), 4);
    Clic(f, "cmdSalva(0)");
    EXPECT_EQ(Byte(cartella + "/Edili"), B("Ghiaia\tmc\t18,00\t\nAcqua\tl\t\t\n"));

    // Transport archive: lines with reserved units are not shown, and leave at the next save.
    ScriveByteProva(cartella + "/0_Trasporti", B("Autocarro\th\t60,00\t\nNolo\t%\t\t\nGru\tACorpo\t\t\n"));
    Parte(f, Trasporti);
    EXPECT_EQ(archivio->Rows(), 3);
    EXPECT_EQ(archivio->TextMatrix(0, 0), "DESCRIZIONE TRASPORTI E NOLI");

    // Unreadable: a folder where the file should be.
    QDir().mkpath(cartella + "/0_Manodopera");
    Prova().risposte = {QMessageBox::Ok};
    Parte(f, Manodopera);
    ASSERT_EQ(Prova().messaggi.size(), 1);
    f.ModificaCella(archivio, 1, 0);
    Digita(Box(f), "Operaio");
    Prova().risposte = {QMessageBox::Ok};
    Clic(f, "cmdSalva(0)");
    EXPECT_TRUE(Prova().UltimoMessaggio().contains("non è stato modificato"))
        << Prova().UltimoMessaggio().toStdString();
    EXPECT_TRUE(QFileInfo(cartella + "/0_Manodopera").isDir());
}

// Row commands: the special rows need an active row of the analysis; arrows, insertion and
// deletion act on the active row.
TEST_F(FinestraAnalisi, ComandiDiRigo)
{
    frmAnalisi f;
    f.Apre(ScambioAnalisi{});
    f.show();
    // With the edit box in the archive pane no row of the analysis is active.
    Tasto(Box(f), Qt::Key_F2);
    EXPECT_EQ(f.GrigliaAttiva(), G(f, "FGrid0"));
    Prova().risposte = {QMessageBox::Ok};
    Clic(f, "cmdACorpo");
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiAnalisi::NessunRigo);

    GrigliaFlex* materiali = G(f, "FGrid1(1)");
    for (const char* d : {"Primo", "Secondo"}) {
        f.ModificaCella(materiali, materiali->Rows() - 1, 0);
        Digita(Box(f), d);
    }
    f.ModificaCella(materiali, 2, 0);
    Clic(f, "cmdSuGiu(0)");
    EXPECT_EQ(materiali->TextMatrix(1, 0), "Secondo");
    EXPECT_EQ(materiali->Row(), 1);
    // "A Corpo" on the active row: its amount asked after the question.
    Prova().risposte = {QMessageBox::Yes};
    Prova().dialoghi = {[](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtEdit(1)"))->setText("150");
        d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        return d.result();
    }};
    Clic(f, "cmdACorpo");
    EXPECT_EQ(materiali->TextMatrix(1, 1), "a Corpo");
    EXPECT_EQ(materiali->TextMatrix(1, 4), "150,00");
    // A unit on a lump-sum row is refused with the message.
    const int riga = RigaUnita(G(f, "List1"), "Mc");
    ASSERT_GT(riga, 0);
    Prova().risposte = {QMessageBox::Ok};
    emit G(f, "List1")->cellDoubleClicked(riga - 1, 0);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiAnalisi::UnitaRiservata);
    // Inserting before the active row, deleting after the question.
    Clic(f, "cmdDelete(2)");
    EXPECT_EQ(materiali->TextMatrix(2, 4), "150,00");
    Prova().risposte = {QMessageBox::Yes};
    Clic(f, "cmdDelete(0)");
    EXPECT_EQ(materiali->TextMatrix(1, 0), "Secondo");
    EXPECT_EQ(materiali->Rows(), 4);
}

// The windows of other parts of the program, through the seams the lead wires: unwired they
// leave their buttons disabled.
TEST_F(FinestraAnalisi, FinestreCollegate)
{
    struct Scollega {
        CollegamentiAnalisi prima = CollegatiAnalisi();
        ~Scollega() { CollegatiAnalisi() = prima; }
    } scollega;
    CollegatiAnalisi() = CollegamentiAnalisi{};
    {
        frmAnalisi f;
        f.Apre(ScambioAnalisi{});
        for (const char* nome : {"cmdAltri(1)", "cmdLinee", "cmdContratto"})
            EXPECT_FALSE(f.findChild<QPushButton*>(nome)->isEnabled()) << nome;
        // Printing needs no other window.
        EXPECT_TRUE(f.findChild<QPushButton*>("cmdStampa")->isEnabled());
    }
    const QString copiata = QString::fromLatin1("MATERIALI\t50,00\x01"
                                                "Sabbia\tmc\t2.000\t25,00\t50,00\t\x02TRASPORTO E NOLI\t\x01\x02MANO "
                                                "D'OPERA\t\x01\x02"
                                                "50,00\t12.00\t6,00\t10.00\t5,60\t61,60\t");
    TariffaCorrente = "Ufficiale Prova";
    CollegatiAnalisi().AltreAnalisi = [&](QWidget*) {
        TariffaCorrente = "§Prova";
        return copiata;
    };
    CollegatiAnalisi().LineeGuida = [](QWidget*, QString& percentuale) {
        EXPECT_EQ(ModoScambio, "analisi");
        percentuale = "1.25";
        return true;
    };
    QString rigaRicevuta, recordRicevuto;
    CollegatiAnalisi().PrezzoContratto = [&](QWidget*, const QString& riga, QString& record, QString& prezzo) {
        rigaRicevuta = riga;
        recordRicevuto = record;
        record = "/95,00";
        prezzo = "95,00";
        return true;
    };
    ScambioAnalisi scambio;
    scambio.codice = "NP.002";
    scambio.unita = "mc";
    scambio.prezzoProgetto = "100,00";
    scambio.prezzoContratto = "90,00";
    scambio.testoEsteso = "Sabbia lavata";
    scambio.Label4 = "vecchia";
    frmAnalisi f;
    f.Apre(scambio);
    f.show();

    Prova().risposte = {QMessageBox::Yes};
    Clic(f, "cmdAltri(1)");
    EXPECT_EQ(TariffaCorrente, "Ufficiale Prova");
    EXPECT_EQ(G(f, "FGrid1(1)")->TextMatrix(1, 0), "Sabbia");
    EXPECT_EQ(f.findChild<QLineEdit*>("Incidenze(0)")->text(), "12.00");
    EXPECT_EQ(f.findChild<QLabel*>("lbImporto")->text(), "61,60");
    EXPECT_TRUE(f.findChild<QPushButton*>("cmdSalva(1)")->isEnabled());
    EXPECT_EQ(f.Scambio().Label4, "vecchia");

    // The guideline picker is offered while the safety box has the focus.
    EXPECT_FALSE(f.findChild<QPushButton*>("cmdLinee")->isEnabled());
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(f.findChild<QLineEdit*>("Incidenze(2)"), &entra);
    Clic(f, "cmdLinee");
    EXPECT_EQ(f.findChild<QLineEdit*>("Incidenze(2)")->text(), "1.25");
    EXPECT_EQ(ModoScambio, "");
    EXPECT_EQ(f.findChild<QLabel*>("lbImporto")->text(), "62,38");
    QFocusEvent esce(QEvent::FocusOut);
    QApplication::sendEvent(f.findChild<QLineEdit*>("Incidenze(2)"), &esce);
    EXPECT_FALSE(f.findChild<QPushButton*>("cmdLinee")->isEnabled());

    Clic(f, "cmdContratto");
    EXPECT_EQ(rigaRicevuta, "NP.002\t\tSabbia lavata\tmc\t100,00\t90,00\tPrezzi Interni\t-10.000");
    EXPECT_EQ(recordRicevuto, "");
    EXPECT_TRUE(f.Scambio().contrattoAggiornato);
    EXPECT_EQ(f.Scambio().prezzoContratto, "95,00");
    Clic(f, "cmdSalva(1)");
    EXPECT_TRUE(f.Scambio().Label4.endsWith(QStringLiteral("\t62,38\t") + QChar(4) + "/95,00"))
        << f.Scambio().Label4.toStdString();
    EXPECT_DOUBLE_EQ(f.Scambio().sicurezza, 1.25);
}

// A changed archive is offered for saving before the pane shows another archive or the
// window closes; Cancel keeps everything as it was.
TEST_F(FinestraAnalisi, ArchivioCambiatoSiSalvaPrima)
{
    frmAnalisi f;
    f.Apre(ScambioAnalisi{});
    f.show();
    GrigliaFlex* archivio = G(f, "FGrid0");
    f.ModificaCella(archivio, 1, 0);
    Digita(Box(f), "Calce");
    EXPECT_TRUE(f.findChild<QPushButton*>("cmdSalva(0)")->isEnabled());
    EXPECT_EQ(f.findChild<QPushButton*>("cmdSalva(0)")->text(), "Salva Archivio\nMATERIALI: Edili");

    Prova().risposte = {QMessageBox::Cancel};
    Parte(f, Manodopera);
    EXPECT_EQ(f.ParteCorrente(), Materiali);
    EXPECT_EQ(f.findChild<QComboBox*>("Combo1")->currentIndex(), Materiali);
    EXPECT_EQ(Prova().UltimoMessaggio(), "Salvare l'archivio  < MATERIALI: Edili >  con le modifiche apportate ?");

    Prova().risposte = {QMessageBox::Cancel};
    Clic(f, "cmdSalva(2)");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Prova().UltimoMessaggio(), "Salvare l'archivio  <  MATERIALI >  con le modifiche apportate ?");

    Prova().risposte = {QMessageBox::Yes};
    Parte(f, Manodopera);
    EXPECT_EQ(f.ParteCorrente(), Manodopera);
    EXPECT_EQ(Byte(cartella + "/Edili"), B("Calce\t\t\t\n"));
    EXPECT_FALSE(f.findChild<QPushButton*>("cmdSalva(0)")->isEnabled());
    EXPECT_EQ(f.findChild<QPushButton*>("cmdDelete(1)")->text(), "Azzera MANO D'OPERA");
}

// The copy commands between archive and part, and the window's help text.
TEST_F(FinestraAnalisi, CopieEAiuto)
{
    ScriveByteProva(cartella + "/Edili", B("Cemento\tq\t10,00\t\n"));
    frmAnalisi f;
    f.Apre(ScambioAnalisi{});
    f.show();
    GrigliaFlex* archivio = G(f, "FGrid0");
    GrigliaFlex* materiali = G(f, "FGrid1(1)");
    archivio->SetRow(1);
    Clic(f, "cmdCopia(0)");
    EXPECT_EQ(materiali->TextMatrix(1, 0), "Cemento");
    EXPECT_EQ(materiali->TextMatrix(1, 2), "10,00");
    EXPECT_EQ(materiali->Rows(), 3);
    EXPECT_TRUE(f.findChild<QPushButton*>("cmdSalva(1)")->isEnabled());
    EXPECT_FALSE(f.findChild<QPushButton*>("cmdSalva(0)")->isEnabled());

    f.ModificaCella(materiali, 1, 0);
    archivio->SetRow(2); // the archive's empty row
    Clic(f, "cmdCopia(1)");
    EXPECT_EQ(archivio->TextMatrix(2, 0), "Cemento");
    EXPECT_EQ(archivio->Rows(), 4);
    EXPECT_TRUE(f.findChild<QPushButton*>("cmdSalva(0)")->isEnabled());

    // Enter on the units list writes the unit into the row holding the edit box.
    GrigliaFlex* unita = G(f, "List1");
    f.ModificaCella(materiali, 1, 0);
    unita->SetRow(RigaUnita(unita, "Mc"));
    Tasto(unita, Qt::Key_Return);
    EXPECT_EQ(materiali->TextMatrix(1, 1), "Mc");
    // The units editor, then the list filled again.
    Prova().dialoghi = {[](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmEditaUM");
        return 0;
    }};
    Clic(f, "cmdUM");
    EXPECT_GT(RigaUnita(unita, "Mc"), 0);

    QString aiuto;
    Prova().dialoghi = {[&](QDialog& d) {
        aiuto = d.findChild<QPlainTextEdit*>()->toPlainText();
        return 1;
    }};
    Clic(f, "cmdAiuto");
    EXPECT_TRUE(aiuto.startsWith("ANALISI PREZZI (informazioni sulla schermata)\n" + QString(53, '=') + "\n\n"))
        << aiuto.left(120).toStdString();
    EXPECT_TRUE(aiuto.contains(QString::fromUtf8("E' disponibile il comnado \"F2\"")));
}
