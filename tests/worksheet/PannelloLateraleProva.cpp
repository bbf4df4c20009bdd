/*
 * Writes a small bill and its price file to disk, opens it through the real main window, and gives
 * the tests helpers to click, type and check what is shown. Construction redirects the two data
 * folders through environment variables, writes the files, replaces the file manager with a
 * function that hands over the path, and triggers the menu action; destruction undoes this in
 * reverse. The opened sheet is looked up in the window's current slot and may be null, so a test
 * asserts it before using the helpers, which dereference it. Mouse and key helpers send events
 * straight to the target widget, so they act before returning and need no focus.
 */
#include "PannelloLateraleProva.h"

#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/ModelloArticoliCapitolo.h"
#include "worksheet/finestre/ScritturaFoglio.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

// Builds the two files side by side, one string per line: linee is the sheet, prezzi the article
// records kept under the same name with "_Prz" added. Both must agree on chapter headings, article
// numbers and code rows, so each pass of the loops appends to both.
void ScriveComputoPannello(const QString& percorso, Capitolo2Pannello capitolo2)
{
    const QChar f = Segno::Foglio, oe = Segno::Marcatore, nb = Segno::SeparatoreTitolo, thorn = Segno::FineTitolo;
    QStringList linee = {QStringLiteral("01/02/2024") + Segno::Separatore1 + QStringLiteral("2"),
                         QStringLiteral("0"),
                         QString(),
                         QStringLiteral("0-"),
                         QStringLiteral("0"),
                         QString(4, Segno::Titolo) + QStringLiteral("3Scuola media")};
    QStringList prezzi = {QString(Segno::ImportoExtra)};
    // Runs on through both chapters, unlike a, which restarts: the first article of chapter 2 is
    // E.2.1 with n = 4, price 40.00 and amount 200.00.
    int n = 0;
    for (int k = 1; k <= 2; ++k) {
        QString testata = QStringLiteral("Edificio A") + nb + QStringLiteral("/Strutture") + nb
            + QStringLiteral("/Capitolo %1 opere murarie").arg(k) + thorn
            + QStringLiteral("0101%1").arg(k, 2, 10, QLatin1Char('0'));
        if (k == 2 && capitolo2 == Capitolo2Pannello::LavoriACorpo)
            testata = QStringLiteral("LAVORI A CORPO") + thorn + QStringLiteral("010102");
        else if (k == 2 && capitolo2 == Capitolo2Pannello::Corpo)
            testata += Segno::Corpo + QStringLiteral("C01");
        linee << testata + QLatin1Char('\t') + f;
        prezzi << QString(Segno::Separatore2) + testata + Segno::Separatore1;
        // Chapter 2 opens with a comment row: no article is current on it.
        if (k == 2 && capitolo2 != Capitolo2Pannello::LavoriACorpo)
            linee << QStringLiteral("Premessa al capitolo\t") + f + QStringLiteral("\t\t\t\t\t\t");
        const int articoli = k == 2 && capitolo2 == Capitolo2Pannello::LavoriACorpo ? 0 : 3;
        for (int a = 1; a <= articoli; ++a) {
            ++n;
            // Each row under a chapter heading has seven tabs, hence eight cells, the blank ones
            // included. An article takes three rows, which puts the code rows of chapter 1 at 1, 4
            // and 7 counted from its heading as row 0.
            linee << QString::number(n).leftJustified(30) + oe + QStringLiteral("\t\t\t\t\t\t\t");
            linee << QStringLiteral("Locale primo\t") + f + QStringLiteral("\t\t2.00\t\t\t=\t2.00");
            // Article 3 of chapter 1 has an empty row between its two rows.
            if (k == 1 && a == 3)
                linee << QStringLiteral("\t") + f + QStringLiteral("\t\t\t\t\t\t");
            linee << QStringLiteral("Locale secondo\t") + f + QStringLiteral("\t\t3.00\t\t\t=\t3.00");
            // Sized in advance so that columns can be set by index; those not set stay empty and
            // the joined record still has NumeroColonneVoci fields.
            QStringList c(NumeroColonneVoci);
            c[ColNumero] = QString::number(n).rightJustified(4);
            c[ColArticolo] = QStringLiteral("E.%1.%2").arg(k).arg(a);
            c[ColTariffa] = QStringLiteral("Regione2024");
            c[ColCapitolo] = QString::number(k);
            // Must match the row where the code really falls in linee. The comment row pushes
            // chapter 2 down by one: its second article gives 4 + 1 = 5. A row added above an
            // article needs the same shift here and in RighiCodicePannello.
            c[ColRigoCodice] = QString::number(RighiCodicePannello[a - 1] + (k == 2 ? 1 : 0));
            c[ColUnita] = QStringLiteral("m");
            c[ColQuantita] = QStringLiteral("5.00");
            c[ColPrezzoTariffa] = QString::number(10.0 * n, 'f', 2);
            c[ColPrezzo] = c[ColPrezzoTariffa];
            c[ColImporto] = QString::number(50.0 * n, 'f', 2);
            c[ColTesto] = QStringLiteral("Muratura dell'articolo %1").arg(n);
            c[ColChiave] = c[ColTariffa] + c[ColArticolo] + QChar(2);
            prezzi << c.join(QLatin1Char('\t'));
        }
        linee << QStringLiteral("\t") + f + QStringLiteral("\t\t\t\t\t\t");
    }
    linee << QString(Segno::FineComputo);
    ScriveFileProva(percorso, linee);
    ScriveFileProva(percorso + QStringLiteral("_Prz"), prezzi);
}

// The old values of the environment variables are read in the initialiser list, before the body
// overwrites them, so that the destructor can put them back.
ComputoConPannello::ComputoConPannello(const char* nome, const QString& tipo, Capitolo2Pannello capitolo2)
    : cartella(CartellaProva() + QStringLiteral("/pannello/") + QString::fromLatin1(nome))
    , dati_(qgetenv("VELMIRAN_DATI"))
    , programma_(qgetenv("VELMIRAN_PROGRAMMA"))
{
    // Files left by an earlier run of the same test would otherwise be found at start-up. Two
    // tests sharing a nome would share, and wipe, one folder.
    QDir(cartella).removeRecursively();
    qputenv("VELMIRAN_DATI", (cartella + QStringLiteral("/dati")).toLocal8Bit());
    qputenv("VELMIRAN_PROGRAMMA", (cartella + QStringLiteral("/programma")).toLocal8Bit());
    ScriveFileProva(cartella + QStringLiteral("/programma/Prezzari/Prova/0_Indice"),
                    {QStringLiteral("Euro"), QStringLiteral("E01\tScavi")});
    Servizi() = ServiziFinestre();
    percorso = cartella + QStringLiteral("/dati/Scuola_Vlm/") + tipo;
    // A statement here has no bill of reference: what the opening says of it is not checked.
    if (tipo.startsWith(QStringLiteral("SAL_")))
        Prova().messaggiQualsiasi = true;
    ScriveComputoPannello(percorso, capitolo2);
    f = std::make_unique<frmMDI>();
    // EXPECT and not ASSERT, because gtest's fatal assertions return from the function and cannot
    // be used in a constructor.
    EXPECT_TRUE(f->AvviaProgramma({}));
    f->resize(1280, 800);
    f->show();
    f->PrimaAttivazione();
    const QString scelto = percorso;
    // Stands in for the file manager: the chosen path travels back in ModoScambio. The path is
    // captured by copy, so the function does not depend on this object.
    Servizi().MostraGestioneFile = [scelto] { ModoScambio = scelto; };
    // A bill other than a project is opened as the editable one when the open asks how.
    if (!tipo.startsWith(QStringLiteral("Progetto")))
        Prova().dialoghi.append([](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("frmSoloHelp"));
            if (auto* attivo = d.findChild<QRadioButton*>(QStringLiteral("Option1(0)")))
                attivo->setChecked(true);
            return int(QDialog::Accepted);
        });
    // The replaced service and any queued dialog answer must be in place by now, since the action
    // runs the opening inside this call.
    f->findChild<QAction*>(QStringLiteral("mnuFApre"))->trigger();
    QApplication::processEvents();
    // The cast gives null when the slot holds no window or one of another type, so a failed
    // opening shows up as a null foglio.
    foglio = dynamic_cast<FrmDati*>(FinestreComputo(SlotCorrente).data());
}

ComputoConPannello::~ComputoConPannello()
{
    if (f) {
        // Closing asks nothing of the test: the bill's changes are let go.
        StatiComputo(1).Modificato = 0;
        Prova().messaggiQualsiasi = true;
        Prova().dialoghiQualsiasi = true;
        // The window goes while the test's own services and folders are still in force; they are
        // restored only afterwards.
        f.reset();
    }
    Servizi() = ServiziFinestre();
    qputenv("VELMIRAN_DATI", dati_);
    qputenv("VELMIRAN_PROGRAMMA", programma_);
}

QTableView* ComputoConPannello::Griglia() const
{
    return f->ArticoliCapitolo();
}

void ComputoConPannello::ClicCella(int riga, int colonna, Qt::MouseButton pulsante) const
{
    QTableView* g = Griglia();
    // Scrolled first, because visualRect gives viewport coordinates and a cell out of sight would
    // yield a point outside the viewport.
    g->scrollTo(g->model()->index(riga, colonna));
    const QPoint punto = g->visualRect(g->model()->index(riga, colonna)).center();
    QWidget* vista = g->viewport();
    QMouseEvent premuto(QEvent::MouseButtonPress, punto, vista->mapToGlobal(punto), pulsante, pulsante, Qt::NoModifier);
    QApplication::sendEvent(vista, &premuto);
    // The last button argument is the state after the event, so a release of the only button
    // carries NoButton.
    QMouseEvent rilasciato(QEvent::MouseButtonRelease, punto, vista->mapToGlobal(punto), pulsante, Qt::NoButton,
                           Qt::NoModifier);
    QApplication::sendEvent(vista, &rilasciato);
}

int ComputoConPannello::RigoCorrente() const
{
    return foglio->Vista().RgAttivo;
}

void TastoPannello(FrmDati* foglio, int tasto, Qt::KeyboardModifiers m, const QString& testo)
{
    ScritturaFoglio* s = foglio->Scrittura();
    // Chosen anew at each key, so in a run of Tabs the one that opens the editor goes to the sheet
    // and the next to the editor.
    QWidget* bersaglio = s->EditorAperto() ? static_cast<QWidget*>(s->Editore())
                                           : static_cast<QWidget*>(foglio->Foglio());
    QKeyEvent premuto(QEvent::KeyPress, tasto, m, testo);
    QApplication::sendEvent(bersaglio, &premuto);
}

bool BatteLunghezzaPannello(FrmDati* foglio, char cifra)
{
    TastoPannello(foglio, Qt::Key_End);
    for (int i = 0; i < 2; ++i)
        TastoPannello(foglio, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    if (!foglio->Scrittura()->EditorAperto())
        return false;
    TastoPannello(foglio, Qt::Key_Backspace);
    // Expects cifra between '0' and '9': '7' gives Qt::Key_0 + 7, which is Qt::Key_7, with the
    // text "7".
    TastoPannello(foglio, Qt::Key_0 + (cifra - '0'), Qt::NoModifier, QString(QLatin1Char(cifra)));
    // Stops as soon as the editor closes, so no spare Tab reaches the sheet; three are the limit
    // if it stays open.
    for (int i = 0; i < 3 && foglio->Scrittura()->EditorAperto(); ++i)
        TastoPannello(foglio, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    return !foglio->Scrittura()->EditorAperto();
}

void ControllaTestiBarraStatoFoglio(ComputoConPannello& c, int capitolo, int articolo)
{
    const QStringList pannelli = c.foglio->Motore().PannelliArticolo(articolo, capitolo);
    // Panels count from 1 and the list from 0. A list too short yields an empty string, so the
    // panel is then expected to be empty.
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(c.f->Pannello(i)->text(), pannelli.value(i - 1)) << "Pannello(" << i << ")";
    const TotaliPannelli totali = c.foglio->Motore().CalcolaTotaliSotto();
    // Panel numbers paired by position with the totals: total 0 is on panel 9, total 1 on panel
    // 11; panel 10 is not compared.
    const int numeri[] = {9, 11, 12, 13, 14};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c.f->Pannello(numeri[i])->text(), totali.pannelli.value(i)) << "Pannello(" << numeri[i] << ")";
    const QStringList etichette = c.foglio->Motore().EtichetteCapitolo(capitolo, {});
    for (int i = 0; i < 4; ++i) {
        auto* l = c.foglio->findChild<QLabel*>(QStringLiteral("lbSUB(%1)").arg(i));
        // A missing label ends this function only: the list checks below are skipped and the
        // calling test goes on.
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text(), etichette.value(i)) << "lbSUB(" << i << ")";
    }
    EXPECT_EQ(c.f->ListaCapitoli()->currentRow(), capitolo - 1);
    const auto* m = static_cast<const ModelloArticoliCapitolo*>(c.Griglia()->model());
    EXPECT_EQ(m->VoceDellaRiga(m->Evidenziata()), articolo);
    EXPECT_EQ(c.Griglia()->currentIndex().row(), m->Evidenziata());
}

bool FermaCaretPannello(FrmDati* foglio)
{
    auto* tick = foglio ? foglio->findChild<QTimer*>(QStringLiteral("Timer1")) : nullptr;
    if (!tick)
        return false;
    // The interval is changed and the timer not stopped, since a later start() without an argument
    // reuses the interval. In milliseconds it is 86,400,000, which fits an int.
    tick->setInterval(24 * 3600 * 1000);
    return true;
}
