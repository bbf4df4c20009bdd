// The worksheet window driven as a user drives it: opened from the file manager, moved with
// keys, wheel, scroll bar and mouse, saved and closed, and a recovery copy taken back.

#include "SupportoFinestra.h"
#include "core/CopiaRecupero.h"
#include "core/Importi.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "mainwindow/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/FoglioDisegnato.h"
#include "worksheet/FrmDati.h"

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

namespace {

struct ComputoGenerato {
    QString percorso;
    double totale = 0;        // sum of the items' amounts
    QList<int> righiCapitolo; // last row of each chapter (element 0 unused)
    QList<int> righiCodice;   // rows of the code rows of chapter 1
};

QString Num(double v)
{
    return QString::number(v, 'f', 2);
}

// A bill with chapters (group and sub-group titles), articles of a price list, measurement rows
// with their quantities, a reference row and a lump-sum article with its price row.
ComputoGenerato ScriveComputo(const QString& percorso, int capitoli, int articoli, int misure)
{
    ComputoGenerato g;
    g.percorso = percorso;
    g.righiCapitolo.append(0);
    const QChar f(0x0F), oe(0x153), nb(0xA0), thorn(0xFE);
    QStringList linee = {QStringLiteral("01/02/2024") + QChar(1) + QStringLiteral("2"),
                         QStringLiteral("0"),
                         QString(),
                         QStringLiteral("0-"),
                         QStringLiteral("0"),
                         QString(4, QChar(0x17)) + QStringLiteral("3Scuola media")};
    QStringList prezzi = {QString(QChar(3))};
    int n = 0;
    for (int k = 1; k <= capitoli; ++k) {
        const QString testata = QStringLiteral("Edificio A") + nb + QStringLiteral("Strutture") + nb
            + QStringLiteral("Capitolo %1 opere murarie").arg(k) + thorn
            + QStringLiteral("0101%1").arg(k, 2, 10, QLatin1Char('0'));
        linee << testata + QLatin1Char('\t') + f;
        prezzi << QString(QChar(2)) + testata + QChar(1);
        int riga = 0;
        for (int a = 1; a <= articoli; ++a) {
            ++n;
            const bool corpo = k == 1 && a == articoli;
            linee << QString::number(n).leftJustified(30) + oe + QStringLiteral("\t\t\t\t\t\t\t");
            const int ic = ++riga;
            if (k == 1)
                g.righiCodice << ic;
            double qt = 0;
            if (corpo) {
                linee << QStringLiteral("Prezzo") + QChar(0x10) + QStringLiteral("a Corpo (F12 per aiuto)\t") + f
                        + QStringLiteral("\t\t\t\tAcorpo\t\t1.00");
                ++riga;
                qt = 1;
            } else {
                for (int m = 0; m < misure; ++m, ++riga) {
                    const double l = 2 + m, w = 1.5, h = 0.5 + a;
                    const double q = 2 * l * w * h;
                    qt += q;
                    linee << QStringLiteral("Locale %1 al piano terra\t").arg(m + 1) + f + QStringLiteral("\t2\t")
                            + Num(l) + QLatin1Char('\t') + Num(w) + QLatin1Char('\t') + Num(h) + QStringLiteral("\t=\t")
                            + Num(q);
                }
                if (a == 2) {
                    // The quantity of article 1 taken again.
                    QString record = QStringLiteral("*") + oe;
                    CampoRigoRiferimento(record, QStringLiteral("n"), QString::number(n - 1));
                    CampoRigoRiferimento(record, QStringLiteral("c"), QString::number(k));
                    CampoRigoRiferimento(record, QStringLiteral("q"), QStringLiteral("0.00"));
                    linee << record.trimmed() + QLatin1Char('\t') + f + QStringLiteral("\t\t\t\t\t=\t0.00");
                    ++riga;
                }
            }
            const double prezzo = corpo ? 1500 : 10.5 * a;
            QStringList c(NumeroColonneVoci);
            c[ColNumero] = QString::number(n).rightJustified(4);
            c[ColArticolo] = QStringLiteral("E.%1.%2").arg(k).arg(a);
            c[ColTariffa] = QStringLiteral("Regione2024");
            c[ColCapitolo] = QString::number(k);
            c[ColRigoCodice] = QString::number(ic);
            c[ColUnita] = corpo ? QStringLiteral("Acorpo") : QStringLiteral("m3");
            c[ColQuantita] = Num(qt);
            c[ColPrezzoTariffa] = Num(prezzo);
            c[ColPrezzo] = Num(prezzo);
            c[ColImporto] = Num(qt * prezzo);
            c[ColTesto] = corpo ? QStringLiteral("Sistemazione dell'area esterna a corpo")
                                : QStringLiteral("Muratura in blocchi di calcestruzzo per l'articolo %1").arg(n);
            c[ColChiave] = c[ColTariffa] + c[ColArticolo] + QChar(2);
            prezzi << c.join(QLatin1Char('\t'));
            g.totale += qt * prezzo;
        }
        linee << QStringLiteral("\t") + f + QStringLiteral("\t\t\t\t\t\t");
        g.righiCapitolo << riga + 1;
    }
    linee << QString(QChar(0x11));
    ScriveFileProva(percorso, linee);
    ScriveFileProva(percorso + QStringLiteral("_Prz"), prezzi);
    return g;
}

std::unique_ptr<frmMDI> Avvia()
{
    auto f = std::make_unique<frmMDI>();
    EXPECT_TRUE(f->AvviaProgramma({}));
    f->resize(1280, 800);
    f->show();
    // Its one first activation now, before a test leaves recovery files about.
    f->PrimaAttivazione();
    return f;
}

// Opens the bill through File > Apre with the file manager choosing it.
FrmDati* Apre(frmMDI& f, const QString& percorso)
{
    Servizi().MostraGestioneFile = [percorso] { ModoScambio = percorso; };
    f.findChild<QAction*>(QStringLiteral("mnuFApre"))->trigger();
    QApplication::processEvents();
    return dynamic_cast<FrmDati*>(FinestreComputo(SlotCorrente).data());
}

void Tasto(QWidget* w, int tasto, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent premuto(QEvent::KeyPress, tasto, m);
    QApplication::sendEvent(w, &premuto);
}

void Rotella(QWidget* w, int scatti)
{
    QWheelEvent e(QPointF(50, 50), w->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120 * scatti), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

void Clic(QWidget* w, QPointF punto)
{
    QMouseEvent e(QEvent::MouseButtonPress, punto, w->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QString Pannello(frmMDI& f, int n)
{
    return f.Pannello(n)->text();
}

} // namespace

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
    EXPECT_EQ(foglio->NumeroCapitoli(), 3);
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

namespace {

// The bill changed as an edit would change it: the current row's text.
void Modifica(FrmDati* foglio, const QString& testo)
{
    foglio->Dati().RigoInModifica = testo;
    foglio->Salvarigo(-1);
}

} // namespace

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
    EXPECT_EQ(foglio->ListaDati(1, 2, 0), QStringLiteral("Locale cambiato"));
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
    EXPECT_EQ(foglio->ListaDati(1, 2, 0), QStringLiteral("Locale salvato"));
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
    EXPECT_EQ(foglio->ListaDati(1, 2, 0), QStringLiteral("Non salvabile"));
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
    EXPECT_EQ(lettura->NumeroCapitoli(), 1);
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
    EXPECT_EQ(foglio->ListaDati(1, 2, 0), QStringLiteral("Dato dopo l'ultimo salvataggio"));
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
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}
