// The analysis source picker driven as the analysis window opens it, the reduced-text and
// incidence lists opened from the price-list window, and other works' internal prices seen
// from the price-list window's folder tree. Screenshots of both modes and of the viewer.

#include "SupportoInterni.h"

#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/ListaBreve.h"
#include "core/finestre/ListeCartelle.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "core/finestre/frmSoloHelp.h"
#include "mainwindow/finestre/GrigliaCartelle.h"
#include "prices/finestre/CartelleInterni.h"
#include "prices/finestre/frmIndice.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmAltreAnalisi.h"
#include "prices/finestre/frmPrezzi.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The picker's sources by name, the caption line and the source label.
int RigaSorgente(frmAltreAnalisi& f, const QString& nome)
{
    auto* g = f.findChild<GrigliaFlex*>(QStringLiteral("FGrid2"));
    // The names are in column 1. The search starts at row 1, so row 0 is never taken for a source.
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, 1) == nome)
            return r;
    }
    // No row has this number, so the callers' checks on the row fail when the source is missing.
    return -1;
}

// nome has to be the object name of a label inside f, because the result of the search is used
// straight away.
QString TestoEtichetta(QWidget& f, const char* nome)
{
    return f.findChild<QLabel*>(QString::fromLatin1(nome))->text();
}

QStringList CodiciPannello(const frmAltreAnalisi& f)
{
    return f.Pannello().Codici();
}

// The row of the folder tree that stands for percorso.
int RigaDellAlbero(CartelleInterni* c, const QString& percorso)
{
    // The paths are compared as plain text, so percorso must be spelled as the tree spells it. The
    // number returned holds for the rows the tree has now and has to be looked up again once the
    // tree has moved.
    const QList<RigaAlbero>& righe = c->Albero()->Righe();
    for (int r = 0; r < righe.size(); ++r) {
        if (righe.at(r).percorso == percorso)
            return r;
    }
    return -1;
}

// The events run between show and grab so that the picture has the layout of the new size. The
// size becomes part of the name, as in frmAltreAnalisi-1280x800.png, and a picture that can't be
// saved fails the test. The window is left on screen, so the caller hides it.
void Fotografa(QWidget& w, const QString& nome, QSize misura)
{
    w.resize(misura);
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(CartellaSchermate()
                              + QStringLiteral("/%1-%2x%3.png").arg(nome).arg(misura.width()).arg(misura.height())));
}

// Sets up the works, loads the price lists and gives the three globals known values. The picker is
// opened from a window that relies on these globals, so a test calls Invariato after it closes to
// prove that browsing left them alone.
struct Contesto {
    explicit Contesto(const QString& nome)
        : f(nome)
    {
        Messaggi messaggi;
        EXPECT_TRUE(CaricaPrezzari(messaggi));
        TariffaCorrente = QStringLiteral("Senza Marca");
        // A marker and not a real folder: it only has to come back unchanged.
        PercorsoTariffa = QStringLiteral("/da/non/toccare");
        ArticoloCorrente = QStringLiteral("B.01.002");
    }
    // Const and without side effects, so it can be called after each picker in a loop.
    void Invariato() const
    {
        EXPECT_EQ(TariffaCorrente, QStringLiteral("Senza Marca"));
        EXPECT_EQ(PercorsoTariffa, QStringLiteral("/da/non/toccare"));
        EXPECT_EQ(ArticoloCorrente, QStringLiteral("B.01.002"));
    }
    LavoroInterni f;
};

} // namespace

TEST(SelettoreAnalisi, AnalisiDiUnAltroLavoro)
{
    Contesto c(QStringLiteral("AltroLavoro"));
    const LavoroInterni& f = c.f;
    // The function is queued before the picker opens and runs while ScegliAnalisiEsistente is
    // waiting, in the user's place. What it returns counts as the dialog's result. Capturing by
    // reference is sound because the locals outlive that call.
    Prova().dialoghi.append([&](QDialog& d) {
        // The cast to a reference throws if some other dialog comes up, so the steps below can't
        // run on the wrong window.
        auto& w = dynamic_cast<frmAltreAnalisi&>(d);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Copia da Analisi Esistenti"));
        // At opening: "Prezzi Interni" of the program folder, which is no work.
        EXPECT_EQ(RigaSorgente(w, QStringLiteral("Prezzi Interni")), 1);
        EXPECT_TRUE(CodiciPannello(w).isEmpty());
        EXPECT_EQ(TestoEtichetta(w, "lbTariffa"),
                  QStringLiteral(" Selezionare tra i lavori che contengono Prezzi Interni"));
        EXPECT_EQ(TestoEtichetta(w, "lbUtente"), QStringLiteral("Prezzi Interni"));

        // Down the folder tree as the user clicks it: "Lavori", then "Test_Vlm".
        CartelleInterni* cartelle = w.Cartelle();
        // The folder that holds the work; it has no archive itself, so entering it must leave the
        // pane empty.
        const QString lavori = QFileInfo(f.lavoro).path();
        EXPECT_TRUE(cartelle->Albero()->EntraRiga(RigaDellAlbero(cartelle, lavori)));
        EXPECT_TRUE(CodiciPannello(w).isEmpty());
        // The row is looked up after the parent has been entered, because entering it changes the
        // rows.
        EXPECT_TRUE(cartelle->Albero()->EntraRiga(RigaDellAlbero(cartelle, f.lavoro)));
        EXPECT_EQ(CodiciPannello(w),
                  (QStringList{QStringLiteral("Np001"), QStringLiteral("Np002"), QStringLiteral("Np003")}));
        EXPECT_EQ(TestoEtichetta(w, "lbTariffa"), QStringLiteral(" Prezzi Interni di: ") + f.lavoro);

        // An article without analysis: the message, and the window stays open.
        w.SelezionaCodice(1);
        EXPECT_TRUE(w.RigCod.startsWith(QStringLiteral("Art. Np002")));
        // The answer is queued before the click, since the message comes up and is answered inside
        // it.
        Prova().risposte.append(QMessageBox::Ok);
        w.findChild<QPushButton*>(QStringLiteral("cmdInserisce"))->click();
        EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("L'Articolo selezionato non contiene analisi."));
        // Rejected is also the result a dialog starts with, so this shows that the refused article
        // did not accept the window. The next choice can then be made in the same window.
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_TRUE(w.AnalisiScelta().isEmpty());

        // Codes count from 0: this is Np001, which does have an analysis.
        w.SelezionaCodice(0);
        w.findChild<QPushButton*>(QStringLiteral("cmdInserisce"))->click();
        return w.result();
    });
    // The analysis is handed back as the return value, not through the globals, which is why they
    // can be checked as unchanged right after.
    EXPECT_EQ(ScegliAnalisiEsistente(nullptr), f.analisiNp001);
    c.Invariato();
}

TEST(SelettoreAnalisi, CartelleESecondoArchivio)
{
    Contesto c(QStringLiteral("SecondoArchivio"));
    const LavoroInterni& f = c.f;
    Prova().dialoghi.append([&](QDialog& d) {
        auto& w = dynamic_cast<frmAltreAnalisi&>(d);
        CartelleInterni* cartelle = w.Cartelle();
        // Goes straight to the work, without the steps through the tree.
        EXPECT_TRUE(cartelle->ImpostaCartella(f.lavoro));
        // The number in brackets is part of the object name; 1 stands for the first archive and 2
        // for the second.
        auto* interni = w.findChild<QPushButton*>(QStringLiteral("cmdInt(1)"));
        auto* interni2 = w.findChild<QPushButton*>(QStringLiteral("cmdInt(2)"));
        EXPECT_TRUE(interni->isEnabled());
        EXPECT_EQ(interni->text(), QStringLiteral("INTERNI"));
        EXPECT_EQ(interni2->text(), QStringLiteral("Interni.2"));

        // Interni.2 shows the second archive, INTERNI the first again.
        interni2->click();
        // The second archive replaces the first in the pane: its one code is there and none of the
        // Np001 series.
        EXPECT_EQ(CodiciPannello(w), QStringList{QStringLiteral("Np101")});
        // The caption differs from the first archive's in more than the number: here the path
        // stands between angle brackets.
        EXPECT_EQ(TestoEtichetta(w, "lbTariffa"),
                  QStringLiteral(" 2\u00b0 Archivio di Prezzi Interni di: <") + f.lavoro + QStringLiteral(">"));
        interni->click();
        EXPECT_EQ(CodiciPannello(w).first(), QStringLiteral("Np001"));
        EXPECT_EQ(TestoEtichetta(w, "lbTariffa"), QStringLiteral(" Prezzi Interni di: ") + f.lavoro);

        // A folder that is not a work empties the pane and asks for one; its buttons go blank.
        EXPECT_TRUE(cartelle->ImpostaCartella(f.programma.prezzari));
        // Codes, text and article line are checked one by one, since a leftover in any of them
        // would belong to the work just left.
        EXPECT_TRUE(CodiciPannello(w).isEmpty());
        EXPECT_TRUE(w.findChild<QPlainTextEdit*>(QStringLiteral("RichTextBox1"))->toPlainText().isEmpty());
        EXPECT_TRUE(w.RigCod.isEmpty());
        EXPECT_EQ(TestoEtichetta(w, "lbTariffa"),
                  QStringLiteral(" Selezionare tra i lavori che contengono Prezzi Interni"));
        EXPECT_TRUE(interni->text().isEmpty());
        EXPECT_FALSE(interni2->isEnabled());
        // Nothing selected: the hand-back asks for an article.
        Prova().risposte.append(QMessageBox::Ok);
        // Called directly, with nothing selected after the pane was emptied. It asks for an
        // article and the window can still be used, as the steps below do.
        w.cmdInserisce_Click();
        EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Selezionare un Articolo."));

        // The work again, its second archive, and the analysis of its article.
        EXPECT_TRUE(cartelle->ImpostaCartella(f.lavoro));
        // Entering the work had to come first: click() does nothing on a disabled button, and the
        // folder before had disabled this one.
        interni2->click();
        w.SelezionaCodice(0);
        w.cmdInserisce_Click();
        return w.result();
    });
    EXPECT_EQ(ScegliAnalisiEsistente(nullptr), f.analisiNp101);
    c.Invariato();
    // Browsing only: nothing in the works was renamed.
    EXPECT_TRUE(QFile::exists(f.lavoro + QStringLiteral("/0_InE")));
    // The tree of the price-list window does rename such archives when a work is entered, as
    // AlberoEVisore checks. The picker only reads, so both older names must still be there.
    EXPECT_TRUE(QFile::exists(f.vecchio + QStringLiteral("/0_Ine")));
}

TEST(SelettoreAnalisi, ArchiviAnalisiETariffeUtente)
{
    Contesto c(QStringLiteral("AltreSorgenti"));
    const LavoroInterni& f = c.f;
    // The name to look for in the source grid, then what the window must show for it: label,
    // caption, the one code in the pane and the analysis handed back.
    struct Caso {
        QString sorgente, etichetta, didascalia, codice;
        QString analisi;
    };
    const Caso casi[] = {
        {QStringLiteral("Murature"), QStringLiteral("Archivio Analisi"),
         QStringLiteral(" Lista degli Articoli contenuti nell'Archivio Analisi Murature"), QStringLiteral("Analisi001"),
         f.analisiMuro},
        {QString::fromUtf8("§Prova"), QStringLiteral("Tariffa Utente"),
         QString::fromUtf8(" Lista degli Articoli contenuti nella Tariffa Utente §Prova/PR01"),
         QStringLiteral("PR01001"), f.analisiTariffa},
    };
    for (const Caso& k : casi) {
        // k is captured by reference, which holds because the dialog opens and closes within the
        // same turn of the loop.
        Prova().dialoghi.append([&](QDialog& d) {
            auto& w = dynamic_cast<frmAltreAnalisi&>(d);
            const int riga = RigaSorgente(w, k.sorgente);
            // Row 1 is "Prezzi Interni", so these sources come below it. The check also catches
            // the -1 of a name not found.
            EXPECT_GT(riga, 1);
            // Entering the source's cell, as the arrow keys and the mouse do.
            w.findChild<GrigliaFlex*>(QStringLiteral("FGrid2"))->SetRow(riga);
            EXPECT_EQ(TestoEtichetta(w, "lbUtente"), k.etichetta);
            EXPECT_EQ(TestoEtichetta(w, "lbTariffa"), k.didascalia);
            // isVisibleTo asks whether the widget would be seen once the window is, so the answer
            // does not depend on the window being on screen.
            EXPECT_FALSE(w.Cartelle()->isVisibleTo(&w));
            // The group list belongs to the user tariffs alone: an analysis archive goes from the
            // source straight to its articles.
            EXPECT_EQ(w.findChild<GrigliaFlex*>(QStringLiteral("FGrid1"))->isVisibleTo(&w),
                      k.etichetta == QStringLiteral("Tariffa Utente"));
            EXPECT_EQ(CodiciPannello(w), QStringList{k.codice});
            w.SelezionaCodice(0);
            w.cmdInserisce_Click();
            return w.result();
        });
        // The text added to a failure names the source, since both cases fail at the same place.
        EXPECT_EQ(ScegliAnalisiEsistente(nullptr), k.analisi) << k.sorgente.toStdString();
        c.Invariato();
    }
}

// An article with an analysis is selected before Esc. The empty result therefore comes from
// leaving with Esc and not from having nothing to hand back.
TEST(SelettoreAnalisi, EscNonRendeNulla)
{
    Contesto c(QStringLiteral("Esc"));
    Prova().dialoghi.append([&](QDialog& d) {
        auto& w = dynamic_cast<frmAltreAnalisi&>(d);
        w.Cartelle()->ImpostaCartella(c.f.lavoro);
        w.SelezionaCodice(0);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &esc);
        return w.result();
    });
    EXPECT_TRUE(ScegliAnalisiEsistente(nullptr).isEmpty());
    c.Invariato();
}

TEST(SelettoreAnalisi, Schermate)
{
    Contesto c(QStringLiteral("SchermateSelettore"));
    // Built here without ScegliAnalisiEsistente, so the test itself has to call CaricaAnalisi
    // before it moves the tree.
    frmAltreAnalisi w(frmAltreAnalisi::Modo::Analisi);
    w.CaricaAnalisi();
    w.Cartelle()->ImpostaCartella(c.f.lavoro);
    w.SelezionaCodice(0);
    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
        Fotografa(w, QStringLiteral("frmAltreAnalisi"), misura);
        // Nothing of the bar or the left column is cut.
        for (const char* nome : {"cmdInserisce", "cmdExit", "cmdInt(1)", "cmdInt(2)"}) {
            auto* p = w.findChild<QPushButton*>(QString::fromLatin1(nome));
            // The ampersand marks the shortcut letter and isn't drawn, so it is taken out before
            // measuring. The removal works on a copy and leaves the button's text as it is.
            EXPECT_GE(p->width(), p->fontMetrics().horizontalAdvance(QString(p->text()).remove(QLatin1Char('&'))))
                << nome;
            // The button's corner is brought into the window's coordinates, then the whole
            // rectangle must lie inside, not just the corner.
            EXPECT_TRUE(w.rect().contains(QRect(p->mapTo(&w, QPoint(0, 0)), p->size()))) << nome;
        }
    }
    // From a work to a user tariff in the same window: the picture shows the group list where the
    // folder tree was.
    w.SelezionaSorgente(RigaSorgente(w, QString::fromUtf8("§Prova")));
    Fotografa(w, QStringLiteral("frmAltreAnalisi-tariffa"), QSize(1024, 768));
    w.hide();
}

// ---- The lists of the price-list window.

namespace {

// Opens the price-list window on a given tariff. The order counts: works first, then the price
// lists loaded, then the globals set, and only then Apre. The works are declared before the
// window, so they are built first and outlive it.
struct FinestraPrezzi {
    explicit FinestraPrezzi(const QString& nome, const QString& tariffa)
        : f(nome)
    {
        Messaggi messaggi;
        EXPECT_TRUE(CaricaPrezzari(messaggi));
        TariffaCorrente = tariffa;
        // The globals survive from one test to the next. Clearing article and path keeps the
        // window from opening on what an earlier test had chosen.
        ArticoloCorrente.clear();
        PercorsoTariffa.clear();
        ModoScambio = QStringLiteral("computo");
        finestra.Apre(ContestoPrezzi{});
    }
    LavoroInterni f;
    frmPrezzi finestra;
};

} // namespace

TEST(ListaRidottiFinestra, TestiRidottiEScelta)
{
    FinestraPrezzi p(QStringLiteral("Ridotti"), QStringLiteral("Senza Marca"));
    // Each entry is byte 1, the code, byte 2 and the text lines. The literals are split after each
    // byte because a hex escape takes in all the hex digits that follow: "\x01B" would be the
    // single byte 1B. The articles are written out of order on purpose, 003 before 001, so that
    // the list has to sort them.
    ScriveByteProva(p.f.programma.prezzari + QStringLiteral("/Senza Marca/0_Ridotti"),
                    QByteArray("\x01"
                               "B.01.003\x02"
                               "Prima riga\r\nSeconda riga\r\nTerza riga\r\n\x01"
                               "B.01.001\x02"
                               "Breve\r\n"));
    // Opened on a tariff without chapters: the folder tree of other works is not built until asked
    // for, nor the document's list or the chapter selector.
    EXPECT_EQ(p.finestra.findChild<CartelleInterni*>(), nullptr);
    EXPECT_EQ(p.finestra.findChild<QWidget*>(QStringLiteral("ListaArticoliElenco")), nullptr);
    EXPECT_EQ(p.finestra.findChild<frmIndice*>(), nullptr);
    // Cartelle() builds the tree when it is missing, so the check that there is none had to come
    // before this call.
    EXPECT_FALSE(p.finestra.Cartelle()->isVisibleTo(&p.finestra));
    Prova().dialoghi.append([&](QDialog& d) {
        auto& w = dynamic_cast<frmAltreAnalisi&>(d);
        // The mode changes while the list is open and must be back to "computo" once it closes,
        // which is checked after the menu command.
        EXPECT_EQ(ModoScambio, QStringLiteral("ridotti"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Lista degli Articoli con Testi in Formato Ridotto"));
        GrigliaFlex* l = w.Lista();
        EXPECT_EQ(l->objectName(), QStringLiteral("FGrid3"));
        EXPECT_EQ(l->Rows(), 4);
        // One row for each line of text, with the code on the first line of its article: one row
        // for B.01.001 and three for B.01.003, four in all.
        const QStringList codici = {QStringLiteral("B.01.001"), QStringLiteral("B.01.003"), QString(), QString()};
        const QStringList testi = {QStringLiteral("Breve"), QStringLiteral("Prima riga"),
                                   QStringLiteral("Seconda riga"), QStringLiteral("Terza riga")};
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(l->TextMatrix(r, 1), codici.at(r)) << r;
            EXPECT_EQ(l->TextMatrix(r, 2), testi.at(r)) << r;
        }
        // Column 0 has no width, so what the user sees starts at column 1.
        EXPECT_EQ(l->ColWidth(0), 0);
        for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)})
            Fotografa(w, QStringLiteral("frmAltreAnalisi-ridotti"), misura);
        w.hide();
        // A double click on a text's further line chooses its article all the same.
        emit l->cellDoubleClicked(3, 2);
        // The double click has already made the choice; this passes on the result the window gave
        // itself.
        return w.result();
    });
    ModoScambio = QStringLiteral("computo");
    QAction* voce = p.finestra.MenuComandi()->findChild<QAction*>(QStringLiteral("mnuRidotti"));
    // A disabled action ignores trigger(), and the queued function with its checks would then not
    // run.
    ASSERT_TRUE(voce->isEnabled());
    voce->trigger();
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));
    // Row 3 has an empty code cell. The choice has to go back up to row 1, the first line of that
    // article, to find B.01.003.
    EXPECT_TRUE(p.finestra.RigCod.startsWith(QStringLiteral("Art. B.01.003"))) << p.finestra.RigCod.toStdString();
    EXPECT_EQ(ArticoloCorrente, QStringLiteral("B.01.003"));
}

TEST(ListaRidottiFinestra, SceltaInUnAltroGruppo)
{
    FinestraPrezzi p(QStringLiteral("AltroGruppo"), QStringLiteral("Ufficiale Prova"));
    // The article chosen below is in group E02. If that group were already loaded, the test would
    // prove nothing about the change of group.
    ASSERT_FALSE(PercorsoTariffa.endsWith(QStringLiteral("/E02"))) << PercorsoTariffa.toStdString();
    ScriveByteProva(p.f.programma.prezzari + QStringLiteral("/Ufficiale Prova/0_Ridotti"),
                    QByteArray("\x01"
                               "E02.010\x02"
                               "Muratura breve\r\n"));
    Prova().dialoghi.append([&](QDialog& d) {
        auto& w = dynamic_cast<frmAltreAnalisi&>(d);
        // This list has no heading, so row 0 is already the first article.
        w.SceltaRiga(0);
        return w.result();
    });
    // False asks for the reduced texts, true for the incidences.
    p.finestra.ListaRidotti(false);
    // The group of the article is loaded (an RTF one) and the article selected.
    EXPECT_TRUE(PercorsoTariffa.endsWith(QStringLiteral("/E02"))) << PercorsoTariffa.toStdString();
    // The whole group is in the pane, E02.020 included, though the list had offered E02.010 alone.
    EXPECT_EQ(p.finestra.Pannello().Codici(), (QStringList{QStringLiteral("E02.010"), QStringLiteral("E02.020")}));
    EXPECT_TRUE(p.finestra.RigCod.startsWith(QStringLiteral("Art. E02.010"))) << p.finestra.RigCod.toStdString();
}

TEST(ListaRidottiFinestra, Incidenze)
{
    FinestraPrezzi p(QStringLiteral("Incidenze"), QStringLiteral("Senza Marca"));
    // Here the text of an entry is two percentages with a slash between them, labour before
    // safety, again with the articles out of order.
    ScriveByteProva(p.f.programma.prezzari + QStringLiteral("/Senza Marca/0_Incidenze"),
                    QByteArray("\x01"
                               "B.01.002\x02"
                               "5.5/0\r\n\x01"
                               "B.01.001\x02"
                               "10/2\r\n"));
    Prova().dialoghi.append([&](QDialog& d) {
        auto& w = dynamic_cast<frmAltreAnalisi&>(d);
        GrigliaFlex* l = w.Lista();
        // Unlike the reduced texts this list has a heading, so the articles start at row 1 and two
        // of them make three rows.
        EXPECT_EQ(l->FixedRows(), 1);
        const QStringList intestazione = {QStringLiteral("Articolo"), QStringLiteral("Mano d'Opera %"),
                                          QStringLiteral("Sicurezza %")};
        // Columns are counted from 1, the expected headings from 0, hence the c - 1.
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(l->TextMatrix(0, c), intestazione.at(c - 1));
            EXPECT_GE(l->ColWidth(c), l->LarghezzaTesto(intestazione.at(c - 1))) << c;
        }
        EXPECT_EQ(l->Rows(), 3);
        // "10/2" is split at the slash into the last two columns, and B.01.001 comes first though
        // it was written second. The figures stay as typed: 5.5 is not padded with zeros.
        EXPECT_EQ(QStringList({l->TextMatrix(1, 1), l->TextMatrix(1, 2), l->TextMatrix(1, 3)}),
                  QStringList({QStringLiteral("B.01.001"), QStringLiteral("10"), QStringLiteral("2")}));
        EXPECT_EQ(QStringList({l->TextMatrix(2, 1), l->TextMatrix(2, 2), l->TextMatrix(2, 3)}),
                  QStringList({QStringLiteral("B.01.002"), QStringLiteral("5.5"), QStringLiteral("0")}));
        for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)})
            Fotografa(w, QStringLiteral("frmAltreAnalisi-incidenze"), misura);
        w.hide();
        // "E S C E": no choice, the window's article stays.
        w.findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
        return w.result();
    });
    // Read before the list opens, so that the comparison afterwards is with the article the window
    // really had.
    const QString prima = p.finestra.RigCod;
    p.finestra.ListaRidotti(true);
    EXPECT_EQ(p.finestra.RigCod, prima);
}

TEST(ListaRidottiFinestra, ArchiviSenzaLista)
{
    struct Caso {
        QString tariffa;
        bool incidenze;
        const char* messaggio;
    };
    // Only the start of each message is given, and the check below compares just that much. The
    // internal prices have an answer of their own, different for texts and incidences, while the
    // official tariff is told that its list does not exist.
    const Caso casi[] = {
        {Archivi::PrezziInterni, false, "Per questi articoli il testo in formato ridotto, se digitato"},
        {Archivi::PrezziInterni, true, "Per questi articoli Testo in formato Ridotto e Incidenze"},
        {QStringLiteral("Ufficiale Prova"), false,
         "Non esistono in archivio, per questa Tariffa, articoli per i quali "
         "l'utente ha digitato il testo in formato ridotto."},
        {QStringLiteral("Ufficiale Prova"), true,
         "Non esistono in archivio, per questa Tariffa, articoli per i quali "
         "l'utente ha digitato incidenze percentuali"},
    };
    for (const Caso& c : casi) {
        FinestraPrezzi p(QStringLiteral("SenzaLista"), c.tariffa);
        // An answer is queued but no dialog: the command must end with the message and open no
        // list.
        Prova().risposte.append(QMessageBox::Ok);
        p.finestra.ListaRidotti(c.incidenze);
        EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QString::fromUtf8(c.messaggio)))
            << Prova().UltimoMessaggio().toStdString();
    }
}

// ---- Other works' internal prices from the price-list window.

TEST(InterniAltriLavori, AlberoEVisore)
{
    // The bill open in a work of its own, whose internal prices are shown.
    const QString proprio = CartellaProva() + QStringLiteral("/Proprio_Vlm");
    // The bill's own Np001 is measured in Mq, that of the other work in Mc. The number is the same
    // on purpose, so that the unit shows whose archive is on screen.
    ScriveByteProva(proprio + QStringLiteral("/0_In1"), B("Art. Np001 Mq|9.00/9.00\nProprio\n<>\n"));
    // Set before the window is built, because the window looks for the internal prices in the
    // folder of the open bill.
    PercorsoCorrente = proprio + QStringLiteral("/Progetto01");
    FinestraPrezzi p(QStringLiteral("Albero"), Archivi::PrezziInterni);
    const LavoroInterni& f = p.f;
    CartelleInterni* cartelle = p.finestra.Cartelle();
    ASSERT_TRUE(cartelle->isVisibleTo(&p.finestra));
    // The tree and the group list share one place in the column, so one must be hidden while the
    // other is shown.
    EXPECT_FALSE(p.finestra.findChild<ListaBreve*>(QStringLiteral("FGrid1"))->isVisibleTo(&p.finestra));
    // Built at the opening, in the group list's place: right under it in the left column.
    auto* colonna = qobject_cast<QVBoxLayout*>(cartelle->parentWidget()->layout());
    ASSERT_NE(colonna, nullptr);
    EXPECT_EQ(colonna->indexOf(cartelle),
              colonna->indexOf(p.finestra.findChild<ListaBreve*>(QStringLiteral("FGrid1"))) + 1);
    // Asking for the tree must give the one already built, not add a second.
    EXPECT_EQ(p.finestra.findChildren<CartelleInterni*>().size(), 1);
    EXPECT_EQ(p.finestra.Pannello().Codici(), QStringList{QStringLiteral("Np001")});
    auto* interni = p.finestra.findChild<QPushButton*>(QStringLiteral("cmdInt(1)"));
    auto* interni2 = p.finestra.findChild<QPushButton*>(QStringLiteral("cmdInt(2)"));

    // A work with only the older archive: it takes the current name, and INTERNI opens it.
    const QByteArray vecchio = LeggeByteProva(f.vecchio + QStringLiteral("/0_Ine"));
    ASSERT_TRUE(cartelle->ImpostaCartella(f.vecchio));
    // The bytes are the same as before, so the archive took the new name without being rewritten.
    EXPECT_EQ(LeggeByteProva(f.vecchio + QStringLiteral("/0_In1")), vecchio);
    EXPECT_EQ(interni->text(), QStringLiteral("INTERNI"));
    // A work without a second archive leaves its button blank.
    EXPECT_TRUE(interni2->text().isEmpty());

    // A work with both: the older archive is kept aside, "0_In1" untouched.
    const QByteArray in1 = LeggeByteProva(f.lavoro + QStringLiteral("/0_In1"));
    // With "0_In1" already there the older archive can't take that name without overwriting it.
    // Both are read first, to show that neither loses its content.
    const QByteArray ine = LeggeByteProva(f.lavoro + QStringLiteral("/0_InE"));
    ASSERT_TRUE(cartelle->ImpostaCartella(f.lavoro));
    EXPECT_EQ(LeggeByteProva(f.lavoro + QStringLiteral("/0_In1")), in1);
    EXPECT_EQ(LeggeByteProva(f.lavoro + QStringLiteral("/0_InE.bak")), ine);
    // Moved and not copied: after the first visit the work has no older archive left to deal with.
    EXPECT_FALSE(QFile::exists(f.lavoro + QStringLiteral("/0_InE")));
    // The pane still shows the bill's own archive.
    EXPECT_EQ(p.finestra.Pannello().Codici(), QStringList{QStringLiteral("Np001")});
    // Walking through the tree does not change the tariff in use, which is still the bill's
    // archive. The other works are read in the viewer alone.
    EXPECT_EQ(PercorsoTariffa, TrovaPercorso(proprio + QStringLiteral("/0_In1")));

    struct Caso {
        QPushButton* pulsante;
        QString titolo, intestazione, codice;
    };
    // The two buttons open the same viewer with different titles: a fixed one for the first
    // archive, the work's path for the second.
    const Caso casi[] = {
        {interni, QStringLiteral("Lista Prezzi Interni di Altri Lavori"),
         QStringLiteral("PREZZI INTERNI di: <") + f.lavoro + QStringLiteral(">"), QStringLiteral("Art. Np001 Mc")},
        {interni2, f.lavoro,
         QStringLiteral("2\u00b0 Archivio di Prezzi Interni di: <") + f.lavoro + QStringLiteral(">"),
         QStringLiteral("Art. Np101 Mc")},
    };
    for (const Caso& c : casi) {
        Prova().dialoghi.append([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("frmVisoreArchivio"));
            EXPECT_EQ(d.windowTitle(), c.titolo);
            const QString titolo = d.findChild<QLabel*>(QStringLiteral("Label1"))->text();
            // The heading must be a line by itself, so the line break and the start of the next
            // line are part of what is compared.
            EXPECT_TRUE(titolo.startsWith(c.intestazione + QStringLiteral("\r\nGli articoli elencati")))
                << titolo.toStdString();
            const QString mostrato = d.findChild<QTextBrowser*>(QStringLiteral("RichTextBox1"))->toPlainText();
            // The unit in "Art. Np001 Mc" tells the other work's article from the bill's own.
            EXPECT_TRUE(mostrato.contains(c.codice)) << mostrato.toStdString();
            if (c.pulsante == interni) {
                for (const QSize misura : {QSize(1280, 480), QSize(1024, 461)}) {
                    Fotografa(d, QStringLiteral("visore-interni"), misura);
                    // A window can't be made smaller than its minimum, so a wider result would
                    // mean that the contents don't fit the width asked for.
                    EXPECT_LE(d.width(), misura.width());
                }
            }
            d.hide();
            return int(QDialog::Accepted);
        });
        c.pulsante->click();
        // The queue is emptied when the dialog opens. Without this line a click that opened
        // nothing would pass, because the checks above would not have run.
        EXPECT_TRUE(Prova().dialoghi.isEmpty());
    }

    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
        Fotografa(p.finestra, QStringLiteral("frmPrezzi-interni"), misura);
        // The second button must be wholly inside the window at both sizes, the smaller one
        // included.
        EXPECT_TRUE(p.finestra.rect().contains(QRect(interni2->mapTo(&p.finestra, QPoint(0, 0)), interni2->size())));
    }
    p.finestra.hide();

    // The bill's own folder: its archive is the one shown, so INTERNI opens nothing.
    ASSERT_TRUE(cartelle->ImpostaCartella(proprio));
    EXPECT_EQ(interni->text(), QStringLiteral("INTERNI"));
    // No dialog is queued here, because none may open.
    interni->click();
    // A work whose "0_In1" holds only the example article offers no INTERNI.
    const QString esempio = CartellaProva() + QStringLiteral("/Esempio_Vlm");
    ScriveByteProva(esempio + QStringLiteral("/0_In1"), B("Art. Pft001 Mc.|0.00/0.00\nvuoto\n<>\n"));
    ASSERT_TRUE(cartelle->ImpostaCartella(esempio));
    EXPECT_FALSE(interni->isEnabled());
    // click() would do nothing on the disabled button, so the handler is called directly to show
    // that it opens nothing either.
    p.finestra.cmdInt_Click(1);
}

TEST(InterniAltriLavori, AllargaAlbero)
{
    FinestraPrezzi p(QStringLiteral("Allarga"), Archivi::PrezziInterni);
    // The column takes a fifth of the window, so the size is fixed before anything is measured:
    // 0.2 of 1024 is 204.8, cut to 204.
    p.finestra.resize(1024, 768);
    auto* allarga = p.finestra.findChild<QPushButton*>(QStringLiteral("cmdAllarga"));
    CartelleInterni* cartelle = p.finestra.Cartelle();
    const QString lavori = QFileInfo(p.f.lavoro).path();
    // Short names fit the column: nothing to widen.
    ASSERT_TRUE(cartelle->ImpostaCartella(lavori));
    // The button works only when a name is wider than the column, and its text says which state it
    // is in: nothing to do, widen or narrow.
    EXPECT_FALSE(allarga->isEnabled());
    EXPECT_EQ(allarga->text(), QStringLiteral("<<<<<   >>>>>"));
    // A long work name: widened to it, then narrowed back to the fifth of the window.
    ASSERT_TRUE(QDir().mkpath(lavori + QStringLiteral("/Ampliamento della scuola elementare di via dei Mille_Vlm")));
    // The folder was made after the list had been read, so it has to be read again before the new
    // name can count.
    cartelle->ListaDir()->Refresh();
    // Into a work and back again, so that the parent folder is entered anew with the long name in
    // it.
    ASSERT_TRUE(cartelle->ImpostaCartella(p.f.lavoro));
    ASSERT_TRUE(cartelle->ImpostaCartella(lavori));
    EXPECT_TRUE(allarga->isEnabled());
    EXPECT_EQ(allarga->text(), QStringLiteral("ALLARGA --->>"));
    QWidget* sinistra = cartelle->parentWidget();
    allarga->click();
    EXPECT_EQ(allarga->text(), QStringLiteral("<<--- STRINGE"));
    // The column is widened through its minimum width, which must reach at least what the tree
    // says it needs.
    EXPECT_GE(sinistra->minimumWidth(), cartelle->Larghezza());
    allarga->click();
    EXPECT_EQ(allarga->text(), QStringLiteral("ALLARGA --->>"));
    // Back to a fifth of the window's present width, with the fraction dropped as in the cut from
    // 204.8 to 204.
    EXPECT_EQ(sinistra->minimumWidth(), int(0.2 * p.finestra.width()));
}
