// The worksheet window driven as a user drives it: opened from the file manager, moved with
// keys, wheel, scroll bar and mouse, saved and closed, and a recovery copy taken back.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/CopiaRecupero.h"
#include "core/Importi.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/PannelloMobile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

using namespace ProvaFoglio;

TEST(FoglioLavoro, ApreDalGestoreFileEMostraITotali)
{
    CartelleAvvio cartelle("foglio-apre");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 3, 4, 5);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    EXPECT_EQ(foglio->Slot(), 1);
    EXPECT_EQ(SlotCorrente, 1);
    EXPECT_EQ(PercorsoCorrente, g.percorso);
    EXPECT_EQ(f->AreaDocumenti()->activeSubWindow(), foglio);
    EXPECT_EQ(foglio->Computo()->NumeroCapitoli(), 3);
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("meCaption"))->text(), g.percorso);

    // The totals panel holds the engine's total, which is the sum of the amounts written.
    const TotaliPannelli t = foglio->Motore().CalcolaTotaliSotto();
    EXPECT_EQ(Pannello(*f, 9), t.pannelli.value(0));
    EXPECT_EQ(Pannello(*f, 14), t.pannelli.value(4));
    EXPECT_EQ(Pannello(*f, 9), Formatta(g.totale, QStringLiteral("Euro"), QStringLiteral("Euro"), 2));
    // The first row is the code row of article 1: its panels describe it.
    EXPECT_EQ(Pannello(*f, 3), QStringLiteral("E.1.1"));
    EXPECT_EQ(Pannello(*f, 4), QStringLiteral("m3"));

    // The side panel lists the chapters; a click opens one.
    auto* lista = f->findChild<QTableWidget*>(QStringLiteral("ListaCapitoli"));
    ASSERT_EQ(lista->rowCount(), 3);
    EXPECT_TRUE(lista->item(1, 0)->text().contains(QStringLiteral("Capitolo 2 opere murarie")));
    emit lista->cellClicked(1, 0);
    EXPECT_EQ(foglio->Dati().CapitoloAttivo, 2);
    EXPECT_TRUE(foglio->findChild<QLabel*>(QStringLiteral("lbSUB(3)"))->text().contains(QStringLiteral("Capitolo 2")));
}

TEST(FoglioLavoro, TastiRotellaBarraEMouse)
{
    CartelleAvvio cartelle("foglio-tasti");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 12, 10);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    FoglioDisegnato* s = foglio->Foglio();
    const VistaFoglio& v = foglio->Vista();
    const int P = v.RighePagina;
    ASSERT_GT(P, 10);
    const int b = g.righiCapitolo.at(1);

    Tasto(s, Qt::Key_Down);
    Tasto(s, Qt::Key_Down);
    EXPECT_EQ(v.RgAttivo, 3);
    EXPECT_EQ(v.RigaSchermo, 2);
    EXPECT_EQ(foglio->Dati().RgAttivo, 3);
    Tasto(s, Qt::Key_PageDown);
    EXPECT_EQ(v.PrimoRigoVisibile, 1 + P);
    EXPECT_EQ(v.RgAttivo, 3 + P);
    Tasto(s, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(v.RgAttivo, b);
    EXPECT_EQ(v.RigaSchermo, P / 2 - 1);
    EXPECT_EQ(foglio->BarraScorrimento()->value(), v.PrimoRigoVisibile);
    Tasto(s, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(v.RgAttivo, 1);
    EXPECT_EQ(v.PrimoRigoVisibile, 1);

    // Ctrl+Down goes from article to article by their code rows, and shows each in the panels.
    Tasto(s, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(v.RgAttivo, g.righiCodice.at(1));
    EXPECT_EQ(foglio->Dati().ArticoloAttivo, 2);
    EXPECT_EQ(Pannello(*f, 3), QStringLiteral("E.1.2"));
    Tasto(s, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(v.RgAttivo, g.righiCodice.at(0));

    // The wheel moves the page, not the cursor; the next key brings the page back.
    Rotella(s, -3);
    EXPECT_EQ(v.PrimoRigoVisibile, 4);
    EXPECT_EQ(v.RgAttivo, 1);
    EXPECT_EQ(foglio->BarraScorrimento()->value(), 4);
    Tasto(s, Qt::Key_Down);
    EXPECT_EQ(v.RgAttivo, 2);
    EXPECT_GE(v.RigaSchermo, 0);
    EXPECT_EQ(v.RgAttivo - v.PrimoRigoVisibile, v.RigaSchermo);

    // The scroll bar moves the page; dragged from one end to the other it turns a page.
    QScrollBar* barra = foglio->BarraScorrimento();
    barra->setValue(20);
    EXPECT_EQ(v.PrimoRigoVisibile, 20);
    Tasto(s, Qt::Key_Home, Qt::ControlModifier);
    barra->setValue(barra->maximum());
    EXPECT_EQ(v.PrimoRigoVisibile, 1 + P);

    // A click on a line makes its row current.
    Clic(s, QPointF(s->UnitaX() * 10, s->AltezzaRigo() * 3 + 2));
    EXPECT_EQ(v.RgAttivo, v.PrimoRigoVisibile + 3);
    EXPECT_EQ(v.RigaSchermo, 3);

    // Ctrl+Page Down opens the next chapter, which keeps its own view.
    Tasto(s, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(foglio->Dati().CapitoloAttivo, 2);
    EXPECT_EQ(v.RgAttivo, 1);
    Tasto(s, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(foglio->Dati().CapitoloAttivo, 1);
    EXPECT_EQ(v.RgAttivo, v.PrimoRigoVisibile + 3);
}

TEST(FoglioLavoro, ChiudeConOgniRispostaAllaDomanda)
{
    CartelleAvvio cartelle("foglio-chiude");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 3, 3);
    const QByteArray originale = LeggeByteProva(g.percorso);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    ScriveFileProva(PercorsoCopiaRecupero(), {QStringLiteral("copia")});
    ScriveFileProva(PercorsoNotaRecupero(), {QStringLiteral("nota")});

    Tasto(foglio->Foglio(), Qt::Key_Down);
    Modifica(foglio, QStringLiteral("Locale cambiato"));
    EXPECT_EQ(StatiComputo(1).Modificato, -1);
    QAction* chiude = f->findChild<QAction*>(QStringLiteral("mnuFChiude"));

    // Cancel: the window stays, with its edit and the recovery copy.
    Prova().risposte = {QMessageBox::Cancel};
    chiude->trigger();
    QApplication::processEvents();
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi.at(0).testo,
              QStringLiteral("Il Computo  « ") + g.percorso
                  + QStringLiteral(" »  è stato modificato.\r\nSalvare le modifiche apportate ?"));
    ASSERT_EQ(FinestreComputo(1).data(), foglio);
    EXPECT_EQ(foglio->Computo()->ListaDati(1, 2, 0), QStringLiteral("Locale cambiato"));
    EXPECT_TRUE(QFileInfo::exists(PercorsoCopiaRecupero()));

    // No: closed, the file as it was, the recovery pair gone, the start screen back.
    Prova().risposte = {QMessageBox::No};
    chiude->trigger();
    QApplication::processEvents();
    EXPECT_EQ(FinestreComputo(1).data(), nullptr);
    EXPECT_EQ(LeggeByteProva(g.percorso), originale);
    EXPECT_FALSE(QFileInfo::exists(PercorsoCopiaRecupero()));
    EXPECT_FALSE(QFileInfo::exists(PercorsoNotaRecupero()));
    EXPECT_EQ(SlotCorrente, 0);
    EXPECT_TRUE(f->AreaDocumenti()->subWindowList().isEmpty());
    EXPECT_TRUE(f->findChild<QAction*>(QStringLiteral("mnuFApre"))->isVisible());
    EXPECT_FALSE(f->statusBar()->isVisible());

    // Yes: saved, then closed; opened again it holds the edit.
    foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    Tasto(foglio->Foglio(), Qt::Key_Down);
    Modifica(foglio, QStringLiteral("Locale salvato"));
    Prova().risposte = {QMessageBox::Yes};
    chiude->trigger();
    QApplication::processEvents();
    EXPECT_EQ(FinestreComputo(1).data(), nullptr);
    foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    EXPECT_EQ(foglio->Computo()->ListaDati(1, 2, 0), QStringLiteral("Locale salvato"));
    EXPECT_EQ(StatiComputo(1).Modificato, 0);
    // Unchanged: closes without a question.
    chiude->trigger();
    QApplication::processEvents();
    EXPECT_EQ(FinestreComputo(1).data(), nullptr);
}

TEST(FoglioLavoro, SalvaEUnSalvataggioRifiutatoNonChiude)
{
    CartelleAvvio cartelle("foglio-salva");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 2, 2);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    Tasto(foglio->Foglio(), Qt::Key_Down);
    Modifica(foglio, QStringLiteral("Dopo Salva"));
    f->findChild<QAction*>(QStringLiteral("mnuFSalva"))->trigger();
    EXPECT_EQ(StatiComputo(1).Modificato, 0);
    EXPECT_TRUE(QString::fromLatin1(LeggeByteProva(g.percorso)).contains(QStringLiteral("Dopo Salva")));

    // A save that cannot go through keeps the window open with the edit.
    Modifica(foglio, QStringLiteral("Non salvabile"));
    foglio->Dati().FilePrezziDanneggiato = true;
    Prova().risposte = {QMessageBox::Yes, QMessageBox::Ok};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(FinestreComputo(1).data(), foglio);
    EXPECT_EQ(foglio->Computo()->ListaDati(1, 2, 0), QStringLiteral("Non salvabile"));
    EXPECT_EQ(StatiComputo(1).Modificato, -1);
    EXPECT_EQ(Prova().messaggi.size(), 2);
    foglio->Dati().FilePrezziDanneggiato = false;
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(FoglioLavoro, ComputiInSolaLetturaECambioComputo)
{
    CartelleAvvio cartelle("foglio-lettura");
    const ComputoGenerato a = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 2, 2);
    const ComputoGenerato b = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Variante01")), 1, 3, 2);
    auto f = Avvia();
    FrmDati* attivo = Apre(*f, a.percorso);
    ASSERT_NE(attivo, nullptr);
    Prova().dialoghi = {[](QDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("Option1(1)"))->setChecked(true);
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
        return d.result();
    }};
    FrmDati* lettura = Apre(*f, b.percorso);
    ASSERT_NE(lettura, nullptr);
    EXPECT_EQ(lettura->Slot(), 2);
    EXPECT_EQ(PercorsoCorrente, b.percorso + SuffissoSoloLettura);
    EXPECT_TRUE(ComputoInSolaLettura());
    EXPECT_EQ(lettura->Computo()->NumeroCapitoli(), 1);
    EXPECT_TRUE(f->findChild<QPushButton*>(QStringLiteral("cmdAperti(1)"))->isEnabled());
    EXPECT_FALSE(f->findChild<QPushButton*>(QStringLiteral("cmdAperti(2)"))->isEnabled());

    // Switching with the numbered buttons makes the other bill current.
    f->cmdAperti_Click(1);
    QApplication::processEvents();
    EXPECT_EQ(SlotCorrente, 1);
    EXPECT_EQ(PercorsoCorrente, a.percorso);

    // The editable bill does not close while a read-only one is open: told before any question.
    Modifica(attivo, QStringLiteral("cambiato"));
    Tasto(attivo->Foglio(), Qt::Key_Down);
    Prova().risposte = {QMessageBox::Ok};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().messaggi.at(0).testo.startsWith(QStringLiteral("Prina di chiudere il computo attivo")));
    EXPECT_EQ(FinestreComputo(1).data(), attivo);
    // "CHIUDE" the same: refused before the save question, the edit still marked unsaved.
    Modifica(attivo, QStringLiteral("Locale cambiato"));
    ASSERT_EQ(StatiComputo(1).Modificato, -1);
    Prova().risposte = {QMessageBox::Ok};
    f->findChild<QPushButton*>(QStringLiteral("unLoadMe"))->click();
    ASSERT_EQ(Prova().messaggi.size(), 2);
    EXPECT_TRUE(Prova().messaggi.at(1).testo.startsWith(QStringLiteral("Prina di chiudere il computo attivo")));
    EXPECT_EQ(StatiComputo(1).Modificato, -1);
    EXPECT_EQ(FinestreComputo(1).data(), attivo);

    // The read-only bill closes without a question; then the editable one may go.
    f->cmdAperti_Click(2);
    QApplication::processEvents();
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(FinestreComputo(2).data(), nullptr);
    EXPECT_EQ(SlotCorrente, 1);
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(SlotCorrente, 0);
    EXPECT_TRUE(f->AreaDocumenti()->subWindowList().isEmpty());
}

TEST(FoglioLavoro, FileScomparsoNonPerdeIDati)
{
    CartelleAvvio cartelle("foglio-scomparso");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 2, 2);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    Tasto(foglio->Foglio(), Qt::Key_Down);
    Modifica(foglio, QStringLiteral("Da non perdere"));
    QFile::remove(g.percorso);
    // Told once, offered to write the bill again where it was.
    Prova().risposte = {QMessageBox::Yes};
    foglio->Timer1_Timer();
    foglio->Timer1_Timer();
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().messaggi.at(0).testo.startsWith(QStringLiteral("Errore dovuto a manomissioni esterne.")));
    EXPECT_TRUE(QString::fromLatin1(LeggeByteProva(g.percorso)).contains(QStringLiteral("Da non perdere")));
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(FoglioLavoro, CopiaDiRecuperoRipristinataDopoUnArresto)
{
    CartelleAvvio cartelle("foglio-recupero");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 3, 3);
    QByteArray copia, copiaPrezzi;
    {
        // A session edits the bill and leaves its recovery copy; then it "crashes": the copy is
        // taken aside before the window's closing removes it, and put back afterwards.
        auto f = Avvia();
        FrmDati* foglio = Apre(*f, g.percorso);
        ASSERT_NE(foglio, nullptr);
        Tasto(foglio->Foglio(), Qt::Key_Down);
        Modifica(foglio, QStringLiteral("Dato dopo l'ultimo salvataggio"));
        QString errore;
        ASSERT_TRUE(SalvaCopia(&errore)) << errore.toStdString();
        copia = LeggeByteProva(PercorsoCopiaRecupero());
        copiaPrezzi = LeggeByteProva(PercorsoCopiaRecupero() + QStringLiteral("_Prz"));
        ASSERT_FALSE(copia.isEmpty());
        const QByteArray nota = LeggeByteProva(PercorsoNotaRecupero());
        Prova().risposte = {QMessageBox::No};
        f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
        QApplication::processEvents();
        ScriveByteProva(PercorsoCopiaRecupero(), copia);
        ScriveByteProva(PercorsoNotaRecupero(), nota);
    }
    EXPECT_FALSE(QString::fromLatin1(LeggeByteProva(g.percorso)).contains(QStringLiteral("ultimo salvataggio")));

    QString testo;
    Prova().dialoghi = {[&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOpzioniRecupero"));
        testo = d.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        d.findChild<QPushButton*>(QStringLiteral("cmdOpzioni(0)"))->click();
        return d.result();
    }};
    Prova().risposte = {QMessageBox::Yes};
    // The offer comes at the main window's first activation.
    auto f = Avvia();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(testo.contains(g.percorso));
    // The bill is back at its real path, byte for byte the copy, shown as the editable bill.
    EXPECT_EQ(LeggeByteProva(g.percorso), copia);
    EXPECT_EQ(LeggeByteProva(g.percorso + QStringLiteral("_Prz")), copiaPrezzi);
    EXPECT_FALSE(QFileInfo::exists(PercorsoNotaRecupero()));
    auto* foglio = dynamic_cast<FrmDati*>(FinestreComputo(1).data());
    ASSERT_NE(foglio, nullptr);
    EXPECT_EQ(PercorsoCorrente, g.percorso);
    EXPECT_EQ(foglio->Computo()->ListaDati(1, 2, 0), QStringLiteral("Dato dopo l'ultimo salvataggio"));
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(FoglioLavoro, SchermateAlleDueRisoluzioni)
{
    CartelleAvvio cartelle("foglio-schermate");
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 3, 4, 4);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    Tasto(foglio->Foglio(), Qt::Key_Down);
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(cartella);
    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
        f->resize(misura);
        QApplication::processEvents();
        foglio->ScriveFoglio(true);
        QApplication::processEvents();
        // The sheet and its scroll bar stand wholly inside the document area.
        EXPECT_LE(foglio->geometry().right(), f->AreaDocumenti()->viewport()->width()) << misura.width();
        EXPECT_GT(foglio->Vista().RighePagina, 8) << misura.width();
        // The totals panels show their whole text.
        for (int n : {9, 14}) {
            QLabel* p = f->Pannello(n);
            EXPECT_GE(p->width(), p->fontMetrics().horizontalAdvance(p->text())) << misura.width() << " " << n;
        }
        EXPECT_TRUE(
            f->grab().save(cartella + QStringLiteral("/foglio-%1x%2.png").arg(misura.width()).arg(misura.height())));
    }
    // Rows marked with Shift and the arrows, and the floating panel over the sheet.
    for (int i = 0; i < 4; ++i)
        Tasto(foglio->Foglio(), Qt::Key_Down, Qt::ShiftModifier);
    auto* riquadro = new QFrame;
    riquadro->resize(260, 80);
    foglio->PopolaPicNum(0, QStringLiteral("Trova"), riquadro, 4, true);
    QApplication::processEvents();
    EXPECT_TRUE(foglio->Vista().BloccoSelezionato());
    EXPECT_LE(foglio->PicNum()->geometry().right(), foglio->Foglio()->geometry().right() + 1);
    EXPECT_TRUE(f->grab().save(cartella + QStringLiteral("/foglio-blocco-pannello.png")));
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}
