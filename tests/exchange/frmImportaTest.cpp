// The import window driven offscreen, from the choice of the file to the bill opened afterwards.

#include "SupportoScambio.h"

#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "exchange/AvvisoImportazione.h"
#include "exchange/TestiScambio.h"
#include "exchange/finestre/frmImporta.h"
#include "exchange/finestre/frmImportaInterni.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/operazioni/ArticoliCorretti.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// findChild looks through the whole subtree for both the object name and the type, so a renamed
// widget or one of another class is reported here by name. The failure is not fatal and null comes
// back: callers that chain -> on the result count on the widget being there.
template <typename T>
T* Figlio(const QWidget& w, const char* nome)
{
    T* f = w.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(f, nullptr) << nome;
    return f;
}

void Clic(const QWidget& w, const char* nome)
{
    // click() runs the connected slots before it returns and does nothing on a disabled button.
    // Answers to message boxes must therefore be queued before the call, and a button left
    // disabled shows only in the checks that follow.
    if (QPushButton* b = Figlio<QPushButton>(w, nome))
        b->click();
}

// The window on the work, the test file chosen and both tariffs in the search list.
void Prepara(frmImporta& w, const QString& lavoro, const QString& cartellaFile, const QString& nome)
{
    w.Prepara(lavoro);
    w.MostraCartella(cartellaFile);
    QListWidget* file = Figlio<QListWidget>(w, "File1");
    ASSERT_TRUE(file);
    const QList<QListWidgetItem*> trovati = file->findItems(nome, Qt::MatchExactly);
    ASSERT_EQ(trovati.size(), 1);
    // Selecting an item from code does not emit itemClicked, so the signal is sent by hand to
    // reach the window's own handler.
    emit file->itemClicked(trovati.first());
    QListWidget* installate = Figlio<QListWidget>(w, "List1");
    // Rows 0 and 1 are the two tariffs of ProgrammaScambio. Moving one to the search list leaves
    // it in List1, so row 1 is still the second tariff on the second turn.
    for (int r = 0; r < 2; ++r) {
        installate->setCurrentRow(r);
        Clic(w, "cmdF2");
    }
}

QString CartellaFileProva()
{
    const QString c = CartellaProva() + QStringLiteral("/FileDaImportare");
    ScriveByteProva(c + QStringLiteral("/Computo.XPWE"), XPWEProva());
    ScriveByteProva(c + QStringLiteral("/altro.pwe"), PWEProva());
    ScriveByteProva(c + QStringLiteral("/testo.Pwe"), QByteArray("nessun record\r\n"));
    ScriveByteProva(c + QStringLiteral("/note.txt"), QByteArray("non un computo\r\n"));
    return c;
}

TEST(frmImporta, DalFileAlComputoApertoDopo)
{
    // Must come before the window and outlive it: the program folder is set only while this object
    // lives, and List1 shows the tariffs it has scanned.
    ProgrammaScambio programma;
    const QString lavoro = programma.Lavoro(QStringLiteral("Finestra_Vlm"));
    ScriveFileProva(lavoro + QStringLiteral("/Progetto01"), RigheComputoProva());
    ScriveFileProva(lavoro + QStringLiteral("/Progetto01_Prz"), {QStringLiteral("\x03")});
    const QString cartella = CartellaFileProva();

    frmImporta w;
    Prepara(w, lavoro, cartella, QStringLiteral("Computo.XPWE"));
    // Files of either form, extensions in any case; nothing else.
    QStringList elencati;
    for (int i = 0; i < Figlio<QListWidget>(w, "File1")->count(); ++i)
        elencati << Figlio<QListWidget>(w, "File1")->item(i)->text();
    // The order ignores case: altro stands before Computo, which a comparison by character code
    // would put first.
    EXPECT_EQ(elencati, QStringList({"altro.pwe", "Computo.XPWE", "testo.Pwe"}));
    EXPECT_EQ(Figlio<QListWidget>(w, "List3")->count(), 2);
    // Row 1 of List1 is still current after Prepara and its tariff is already in the search list,
    // so it cannot be added twice.
    EXPECT_FALSE(Figlio<QPushButton>(w, "cmdF2")->isEnabled());

    Clic(w, "Command1");
    ASSERT_EQ(Figlio<QStackedWidget>(w, "Pagine")->currentIndex(), 1);
    QTableWidget* destinazioni = Figlio<QTableWidget>(w, "ListaDestinazioni");
    ASSERT_EQ(destinazioni->rowCount(), 2);
    EXPECT_EQ(destinazioni->item(0, 2)->text(), QStringLiteral("Esistente"));
    EXPECT_EQ(destinazioni->item(1, 1)->text(), QStringLiteral("Progetto02"));
    EXPECT_EQ(destinazioni->item(1, 0)->text(), QStringLiteral("X"));
    // The work has no general data: those of the file are offered.
    EXPECT_TRUE(Figlio<QRadioButton>(w, "Option1(0)")->isChecked());
    EXPECT_EQ(Figlio<QLineEdit>(w, "txtDati(0)")->text(), QStringLiteral("Citt\u00E0 di Prova"));

    int finestreInterni = 0;
    // Queued before cmdOK because the window for the internal prices opens and is answered within
    // that click. The value returned here becomes its result, and the counter proves that it
    // opened exactly once.
    Prova().dialoghi << [&](QDialog& d) {
        ++finestreInterni;
        EXPECT_EQ(d.objectName(), QStringLiteral("frmImportaInterni"));
        EXPECT_EQ(Figlio<QTableWidget>(d, "FGrid2")->rowCount(), 3);
        // isVisibleTo asks whether the button would show along with the dialog, so the answer does
        // not depend on the dialog being on screen.
        EXPECT_FALSE(Figlio<QPushButton>(d, "cmdIN2")->isVisibleTo(&d));
        return int(QDialog::Accepted);
    };
    // Starts from a value other than the expected one, so the "02" found afterwards, the ending of
    // Progetto02, must have been written during the import.
    ModoScambio = QStringLiteral("importa");
    Clic(w, "cmdOK");
    EXPECT_EQ(finestreInterni, 1);
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(ModoScambio, QStringLiteral("02"));

    // The bill opened as the worksheet opens it, its articles completed from the archives.
    const QString computo = lavoro + QStringLiteral("/Progetto02");
    SlotCorrente = 1;
    PercorsoCorrente = computo;
    ImpostaDidascaliaComputo(1, computo);
    DatiFoglio foglio;
    QStringList avvisi;
    ASSERT_TRUE(CaricaComputo(foglio, 1, computo, avvisi)) << avvisi.join(" ").toStdString();
    // Checked before the notice below runs, since by its end the marker has given way to a
    // readable title and the bill counts as modified (-1).
    EXPECT_EQ(StatiComputo(1).TitoloComputo, QString(Parola::AnnotazionePwe));
    MotoreComputo m(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
    OpzioniRecupero o;
    Messaggi prelievi;
    // Messages about fetching articles go to a list of their own, so an empty prelievi shows that
    // fetching raised none, whatever the notice adds to messaggi.
    o.preleva = [&](const QString& t, const QString& c) { return PrelevaDaiPrezzari(t, c, prelievi); };
    Messaggi messaggi;
    AvvisoImportazionePwe(m, o, messaggi);
    EXPECT_TRUE(prelievi.isEmpty());
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.first().testo.startsWith(QStringLiteral("COMPUTO IMPORTATO DA FILE PWE")));
    EXPECT_EQ(StatiComputo(1).TitoloComputo, QStringLiteral("Importato da File PWE"));
    EXPECT_EQ(StatiComputo(1).Modificato, -1);
    // The empty rows went, the articles' rows followed.
    ASSERT_EQ(foglio.righi.lstQ.at(1).size(), 7);
    EXPECT_EQ(foglio.righi.lstQ.at(1).at(4).Tipo(), TipoRigo::Codice);
    EXPECT_EQ(TabellaVociSlot(1).Cella(2, ColRigoCodice), QStringLiteral("4"));
    // Sbancamenti: (2x5x3 + 14 + 4x2) x 12.50; Fondazioni: (12.50 - 2) x 20; Elevazioni:
    // 5 x (1.20+0.80)/2 x 3/2 x 45; Dorsali: 2 x 150 x 7.50 + 12.5 x 3.13.
    EXPECT_EQ(foglio.TotaliCapitolo, (QList<double>{0, 650, 210, 337.5, 2289.13}));
    EXPECT_EQ(TabellaVociSlot(1).Cella(7, ColUnita), QStringLiteral("Ml"));
    EXPECT_EQ(TabellaVociSlot(1).Cella(6, ColTesto),
              QStringLiteral("Demolizione speciale") + QString(2, QChar(4)) + QStringLiteral("con mezzi"));
}

TEST(frmImporta, SceltePrimaDellImportazione)
{
    ProgrammaScambio programma;
    const QString lavoro = programma.Lavoro(QStringLiteral("Scelte_Vlm"));
    const QString cartella = CartellaFileProva();
    frmImporta w;
    w.Prepara(lavoro);
    w.MostraCartella(cartella);
    // No file chosen; then a file, no tariff and the user stops; a file that is no PWE.
    Prova().risposte << QMessageBox::Ok;
    Clic(w, "Command1");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiScambio::SelezionareFile);
    w.SceglieFile(QStringLiteral("altro.pwe"));
    Prova().risposte << QMessageBox::No;
    Clic(w, "Command1");
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Attenzione! Nessuna Tariffa selezionata")));
    EXPECT_EQ(Figlio<QStackedWidget>(w, "Pagine")->currentIndex(), 0);
    w.SceglieFile(QStringLiteral("testo.Pwe"));
    // Two boxes come in one click: Yes to going on without tariffs, then Ok to the refusal of
    // testo.Pwe. UltimoMessaggio sees the second one.
    Prova().risposte << QMessageBox::Yes << QMessageBox::Ok;
    Clic(w, "Command1");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiScambio::NonPWE);
    EXPECT_EQ(Figlio<QStackedWidget>(w, "Pagine")->currentIndex(), 0);

    // The search list keeps its order and gives its tariffs back.
    QListWidget* installate = Figlio<QListWidget>(w, "List1");
    QListWidget* ricerca = Figlio<QListWidget>(w, "List3");
    // Added against the order of List1, Seconda Tariffa before Prova Edile, to show that the
    // search list appends and does not sort.
    installate->setCurrentRow(1);
    Clic(w, "cmdF2");
    installate->setCurrentRow(0);
    Clic(w, "cmdF2");
    EXPECT_EQ(ricerca->item(0)->text(), QStringLiteral("Seconda Tariffa"));
    ricerca->setCurrentRow(0);
    Clic(w, "cmdGiu");
    EXPECT_EQ(ricerca->item(1)->text(), QStringLiteral("Seconda Tariffa"));
    // The selection moves with the tariff, which is why cmdF3 needs no new choice: it takes
    // Seconda Tariffa out, and cmdF2 is enabled again for its row in List1.
    EXPECT_EQ(ricerca->currentRow(), 1);
    Clic(w, "cmdF3");
    EXPECT_EQ(ricerca->count(), 1);
    installate->setCurrentRow(1);
    EXPECT_TRUE(Figlio<QPushButton>(w, "cmdF2")->isEnabled());
    // A tariff whose code scheme is not known cannot be searched.
    w.ImpostaTariffe({TariffaRicerca{QStringLiteral("Ignota"), QString()}});
    Prova().risposte << QMessageBox::Ok;
    Clic(w, "cmdF2");
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Codice non definito.")));
    // One tariff was in the list before ImpostaTariffe, so zero shows both that new tariffs empty
    // it and that the refused one was not added.
    EXPECT_EQ(ricerca->count(), 0);

    // The bill in use cannot be chosen; the mark stays.
    QList<DestinazioneImporta> d = {{QStringLiteral("Progetto01"), StatoDestinazione::InUso, QString(), false},
                                    {QStringLiteral("Progetto02"), StatoDestinazione::Nuovo, QString(), true}};
    w.MostraDestinazioni(d, {}, {});
    Prova().risposte << QMessageBox::Ok;
    w.SceglieDestinazione(0);
    EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Impossibile salvare con il nome del Computo in Uso"));
    EXPECT_EQ(Figlio<QTableWidget>(w, "ListaDestinazioni")->item(1, 0)->text(), QStringLiteral("X"));
}

TEST(frmImporta, AttesaCheAnnullaLaLettura)
{
    ProgrammaScambio programma;
    const QString lavoro = programma.Lavoro(QStringLiteral("Attesa_Vlm"));
    ScriveFileProva(lavoro + QStringLiteral("/Progetto01"), RigheComputoProva());
    ScriveFileProva(lavoro + QStringLiteral("/Progetto01_Prz"), {QStringLiteral("\x03")});
    const QMap<QString, QByteArray> prima = FileCartella(lavoro);
    frmImporta w;
    Prepara(w, lavoro, CartellaFileProva(), QStringLiteral("altro.pwe"));
    Clic(w, "Command1");
    QTableWidget* destinazioni = Figlio<QTableWidget>(w, "ListaDestinazioni");
    w.SceglieDestinazione(0);
    ASSERT_EQ(destinazioni->item(0, 0)->text(), QStringLiteral("X"));
    // The click on the wait box arrives while the file is read.
    QWidget* attesa = Figlio<QWidget>(w, "lbAttesa");
    // Posted, not sent: the event waits in the queue until the import turns the event loop during
    // the reading. Sent at once, it would reach the box before there was any work to stop. Qt
    // deletes a posted event itself.
    QApplication::postEvent(attesa,
                            new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                            Qt::LeftButton, Qt::NoModifier));
    Prova().risposte << QMessageBox::Yes << QMessageBox::Yes;
    Clic(w, "cmdOK");
    ASSERT_EQ(Prova().messaggi.size(), 2);
    EXPECT_EQ(Prova().messaggi.at(0).testo, QStringLiteral("Sicuro di voler sovrapporrre il Computo Selezionato ?"));
    EXPECT_EQ(Prova().messaggi.at(1).testo, QStringLiteral("Sicuro di volere interrompere l'elaborazione in corso ?"));
    EXPECT_EQ(Figlio<QStackedWidget>(w, "Pagine")->currentIndex(), 0);
    EXPECT_NE(w.result(), int(QDialog::Accepted));
    // Names and bytes must match in full: although the overwrite was agreed, an interrupted
    // reading leaves Progetto01 with its content and adds no partial file.
    EXPECT_EQ(FileCartella(lavoro), prima);
}

} // namespace
