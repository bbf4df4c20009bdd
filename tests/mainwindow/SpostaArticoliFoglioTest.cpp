// "MOVIMENTA Articoli" and "SOSTITUISCE Articolo" on an open bill, from the main window's menu,
// with the moving dialog and the price-list window driven as the user drives them.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/Cartelle.h"
#include "core/finestre/ListaBreve.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "mainwindow/finestre/frmMDI.h"
#include "prices/finestre/frmPrezzi.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/operazioni/BlocchiEliminati.h"
#include "worksheet/operazioni/ControlliPosizione.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/frmSpostaArticoli.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using ProvaFoglio::AvviaConTariffeEsempio;
using ProvaFoglio::ListinoEsempio;
using ProvaFoglio::RigaConTesto;
using ProvaFoglio::RigoCodice;

// Builds a reference row to article n: the record with its n, c and q fields comes first, then the
// sheet's cells. Five tabs lead to the "=" cell, as many as in a measure row, so the quantity q
// falls in the same column as a measured one.
QString Riferimento(int n, const QString& q)
{
    QString record = QStringLiteral("*") + Segno::Marcatore;
    CampoRigoRiferimento(record, QStringLiteral("n"), QString::number(n));
    CampoRigoRiferimento(record, QStringLiteral("c"), QStringLiteral("1"));
    CampoRigoRiferimento(record, QStringLiteral("q"), q);
    return record.trimmed() + QLatin1Char('\t') + Segno::Foglio + QStringLiteral("\t\t\t\t\t=\t") + q;
}

// One chapter: ED01.010 (10), ED03.010 (20), ED01.010 (30), ED01.010 (40). With references,
// article 3 also copies article 1 (qt 40) and article 4 copies article 3 (qt 80).
QString ScriveComputoQuattroArticoli(const QString& percorso, bool riferimenti)
{
    // The bill and its price file are built side by side in linee and prezzi, because each price
    // record names the row of its article's code row in the sheet. The two must agree, and
    // Articoli checks that they do.
    const QChar thorn(0xFE);
    const QString testata = QStringLiteral("Opere edili") + thorn + QStringLiteral("010101");
    QStringList linee = {QStringLiteral("01/02/2024") + QChar(1) + QStringLiteral("2"),
                         QStringLiteral("0"),
                         QString(),
                         QStringLiteral("0-"),
                         QStringLiteral("0"),
                         QString(4, QChar(0x17)) + QStringLiteral("3Scuola media"),
                         testata + QLatin1Char('\t') + Segno::Foglio};
    QStringList prezzi = {QString(QChar(3)), QString(QChar(2)) + testata + QChar(1)};
    const QStringList codici = {"ED01.010", "ED03.010", "ED01.010", "ED01.010"};
    const QStringList prezzo = {"6.85", "19.80", "6.85", "6.85"};
    // Counts the chapter's rows, with the heading line as row 0. With references the code rows
    // fall on 1, 3, 5 and 8, since article 3 has one row more; without them the last is on 7.
    // Article 3 is on row 5 either way, and both tests select it there.
    int riga = 0;
    for (int a = 0; a < 4; ++a) {
        linee << RigoCodice(a + 1);
        const int ic = ++riga;
        const QString misura = QString::number(10 * (a + 1)) + QStringLiteral(".00");
        linee << QStringLiteral("misura\t") + Segno::Foglio + QStringLiteral("\t\t") + misura
                + QStringLiteral("\t\t\t=\t") + misura;
        ++riga;
        // The article's total: its own measure plus what its reference row brings. Article 3 gets
        // 30 + 10 = 40, and article 4 gets 40 + 40 = 80.
        double qt = 10 * (a + 1);
        if (riferimenti && a == 2) {
            linee << Riferimento(1, QStringLiteral("10.00"));
            ++riga;
            qt += 10;
        } else if (riferimenti && a == 3) {
            // The copied quantity is article 3's total of 40, which already includes the 10 it
            // takes from article 1, and not its own measure of 30.
            linee << Riferimento(3, QStringLiteral("40.00"));
            ++riga;
            qt += 40;
        }
        // The list starts with an empty string for each column, so the columns not assigned below
        // are still written and the others keep their place.
        QStringList c(NumeroColonneVoci);
        c[ColNumero] = QString::number(a + 1).rightJustified(4);
        c[ColArticolo] = codici.at(a);
        c[ColTariffa] = ListinoEsempio;
        c[ColCapitolo] = QStringLiteral("1");
        c[ColRigoCodice] = QString::number(ic);
        c[ColUnita] = a == 1 ? QStringLiteral("Mq") : QStringLiteral("Mc");
        c[ColQuantita] = QString::number(qt, 'f', 2);
        c[ColPrezzoTariffa] = prezzo.at(a);
        c[ColPrezzo] = prezzo.at(a);
        // The amount follows the total with references included: for article 4 it is 80 x 6.85 =
        // 548.00.
        c[ColImporto] = QString::number(qt * prezzo.at(a).toDouble(), 'f', 2);
        // The key joins price list, article code and a closing character 2. The replacement test
        // expects the same form for the new article.
        c[ColChiave] = ListinoEsempio + codici.at(a) + QChar(2);
        prezzi << c.join(QLatin1Char('\t'));
    }
    linee << QStringLiteral("\t") + Segno::Foglio + QStringLiteral("\t\t\t\t\t\t");
    linee << QString(QChar(0x11));
    ScriveFileProva(percorso, linee);
    ScriveFileProva(percorso + QStringLiteral("_Prz"), prezzi);
    return percorso;
}

// Fills the shared table of price lists for one bill slot, with lists counted from 1. Row 0 takes
// the currency, row 1 the name, and rows 2 and 3 a zero written with three decimals. The bill's
// own articles refer to the first list.
void TariffeSenzaIncrementi(int slot)
{
    TariffeLavoro.Ridimensiona(3);
    const QStringList nomi = {ListinoEsempio, QStringLiteral("Prezzi Collerosso 2023"),
                              QStringLiteral("Tariffa Borgoantico 1998")};
    const QStringList valute = {QStringLiteral("Euro"), QStringLiteral("Euro"), QStringLiteral("Lire")};
    for (int i = 0; i < 3; ++i) {
        TariffeLavoro(0, i + 1, slot) = valute.at(i);
        TariffeLavoro(1, i + 1, slot) = nomi.at(i);
        TariffeLavoro(2, i + 1, slot) = QStringLiteral("0.000");
        TariffeLavoro(3, i + 1, slot) = QStringLiteral("0.000");
    }
}

using ProvaFoglio::Apre;

// Shows the window at two sizes, checks that its visible children stay inside it, and saves a
// picture of each, such as sposta-articoli-1280x800.png. The window must have a layout, and it is
// left shown and at the last size asked for.
void SchermataSposta(QWidget& w, const QString& nome)
{
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(cartella);
    w.show();
    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
        w.resize(misura);
        w.layout()->activate();
        QApplication::processEvents();
        for (QWidget* c : w.findChildren<QWidget*>()) {
            // The search also returns nested widgets, but geometry is relative to the parent, so
            // only direct children can be compared with the window's size.
            if (c->isVisibleTo(&w) && c->parentWidget() == &w) {
                EXPECT_LE(c->geometry().right(), w.width()) << c->objectName().toStdString() << " " << misura.width();
                EXPECT_LE(c->geometry().bottom(), w.height()) << c->objectName().toStdString() << " " << misura.width();
            }
        }
        EXPECT_TRUE(w.grab().save(
            cartella + QStringLiteral("/%1-%2x%3.png").arg(nome).arg(misura.width()).arg(misura.height())));
    }
}

// Each item as code=quantity, with its code row checked.
QStringList Articoli(FrmDati& foglio)
{
    // Reads the table of items and the sheet's first chapter together. An operation that moves
    // rows without updating the row numbers in the table, or without renumbering the code rows,
    // fails here even when the returned list is right.
    const TabellaVoci& voci = foglio.Motore().voci;
    const GrigliaCapitolo& g = foglio.Dati().righi.lstQ.at(1);
    QStringList a;
    for (int i = 1; i < voci.Righe(); ++i) {
        const int ic = ValIntero(voci.Cella(i, ColRigoCodice));
        EXPECT_EQ(g.at(ic).Tipo(), TipoRigo::Codice) << i;
        EXPECT_EQ(ValIntero(g.at(ic).Testo(0).left(5)), i);
        a << voci.Cella(i, ColArticolo) + QLatin1Char('=') + voci.Cella(i, ColQuantita);
    }
    return a;
}

// The reference rows of the chapter, as "in article a: n".
QStringList Riferimenti(FrmDati& foglio)
{
    // Goes down the chapter remembering the number of the latest code row, so each reference is
    // reported under the article that holds it. The number copied is read from the four characters
    // after the first two of the record; "4: 3" means that article 4 copies article 3.
    const GrigliaCapitolo& g = foglio.Dati().righi.lstQ.at(1);
    QStringList r;
    int articolo = 0;
    for (const RigoFoglio& rigo : g) {
        if (rigo.Tipo() == TipoRigo::Codice)
            articolo = ValIntero(rigo.Testo(0).left(5));
        else if (rigo.Tipo() == TipoRigo::Riferimento)
            r << QStringLiteral("%1: %2").arg(articolo).arg(ValIntero(rigo.Testo(0).mid(2, 4)));
    }
    return r;
}

} // namespace

TEST(SpostaArticoliFoglio, IlTerzoPrimoPoiUnoEliminato)
{
    // Declared before the window, so it is destroyed after it: the folders and settings are put
    // back only once the window is gone.
    CartelleAvvio cartelle("sposta-articoli");
    auto f = AvviaConTariffeEsempio();
    FrmDati* foglio =
        Apre(*f, ScriveComputoQuattroArticoli(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), true));
    ASSERT_NE(foglio, nullptr);
    EXPECT_EQ(Riferimenti(*foglio), QStringList({"3: 1", "4: 3"}));
    foglio->SelezionaRigoFoglio(5); // article 3's code row

    // "Annulla" changes nothing.
    Prova().dialoghi << [](QDialog& d) {
        // The cast to a reference throws if the menu opens some other dialog, so the steps below
        // cannot run on the wrong one.
        auto& s = dynamic_cast<frmSpostaArticoli&>(d);
        EXPECT_EQ(s.Lista().Evidenziata(), 3); // the current article's row
        s.FGrid1_Click(1);
        s.findChild<QPushButton*>("cmdMove(2)")->click();
        s.findChild<QPushButton*>("cmdAnnulla")->click();
        return s.result();
    };
    // The handler is queued before the trigger because the dialog opens and closes inside this
    // call.
    f->findChild<QAction*>(QStringLiteral("mnuSSposta"))->trigger();
    EXPECT_EQ(Articoli(*foglio), QStringList({"ED01.010=10.00", "ED03.010=20.00", "ED01.010=40.00", "ED01.010=80.00"}));
    EXPECT_EQ(StatiComputo(1).Modificato, 0);

    // The third article first: "Sposta", then a click on the first row.
    Prova().dialoghi << [](QDialog& d) {
        auto& s = dynamic_cast<frmSpostaArticoli&>(d);
        s.FGrid1_Click(3);
        s.findChild<QPushButton*>("cmdMove(0)")->click();
        // After "Sposta" the dialog waits for a destination: the O.K. button stays hidden until a
        // row is clicked.
        EXPECT_FALSE(s.findChild<QPushButton*>("cmdOK")->isVisibleTo(&s));
        EXPECT_TRUE(s.findChild<QWidget*>("Picture3")->isVisibleTo(&s));
        s.FGrid1_Click(1);
        EXPECT_TRUE(s.findChild<QPushButton*>("cmdOK")->isVisibleTo(&s));
        SchermataSposta(s, QStringLiteral("sposta-articoli"));
        s.findChild<QPushButton*>("cmdOK")->click();
        return s.result();
    };
    f->findChild<QAction*>(QStringLiteral("mnuSSposta"))->trigger();
    // The order is now old 3, 1, 2, 4. The totals travel with their articles, so 40 comes first
    // and 80 stays last.
    EXPECT_EQ(Articoli(*foglio), QStringList({"ED01.010=40.00", "ED01.010=10.00", "ED03.010=20.00", "ED01.010=80.00"}));
    // Old 3 (now 1) still copies old 1 (now 2); old 4 still copies old 3 (now 1).
    EXPECT_EQ(Riferimenti(*foglio), QStringList({"1: 2", "4: 1"}));
    EXPECT_NE(StatiComputo(1).Modificato, 0);
    // The active row is again the moved article's code row, which was row 5 and is now row 1.
    EXPECT_EQ(foglio->Vista().RgAttivo, 1);

    // The first article deleted (answering Yes) is handed to the store of deleted blocks; the
    // row that copied it becomes an ordinary row, the later numbers go down.
    DepositoBlocchi().Svuota();
    Prova().dialoghi << [](QDialog& d) {
        auto& s = dynamic_cast<frmSpostaArticoli&>(d);
        s.FGrid1_Click(1);
        // Queued here because the question is asked during the click on the next line.
        Prova().risposte << QMessageBox::Yes;
        s.findChild<QPushButton*>("cmdElimina")->click();
        EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiSpostaArticoli::DomandaElimina());
        EXPECT_TRUE(s.findChild<QPushButton*>("cmdRecupera")->isEnabled());
        // The order keeps the numbers that the articles had when the dialog opened; they are not
        // renumbered to 1, 2, 3 while it is open.
        EXPECT_EQ(s.Ordine(), QList<int>({2, 3, 4}));
        s.findChild<QPushButton*>("cmdOK")->click();
        return s.result();
    };
    f->findChild<QAction*>(QStringLiteral("mnuSSposta"))->trigger();
    // The store is shared and was emptied just before, so the single block can only come from this
    // deletion.
    ASSERT_EQ(DepositoBlocchi().Blocchi().size(), 1);
    EXPECT_EQ(DepositoBlocchi().Blocchi().first().righe.value(0).split(QLatin1Char('\t')).value(ColArticolo),
              "ED01.010");
    // The last article keeps its 80 although the article it copied is gone: its former reference
    // row still counts for 40, beside its own measure of 40.
    EXPECT_EQ(Articoli(*foglio), QStringList({"ED01.010=10.00", "ED03.010=20.00", "ED01.010=80.00"}));
    // Both references are gone: "1: 2" went with the deleted article, and "4: 1" became an
    // ordinary row, recognised below by its "EX voce" text.
    EXPECT_EQ(Riferimenti(*foglio), QStringList());
    const GrigliaCapitolo& g = foglio->Dati().righi.lstQ.at(1);
    bool ex = false;
    for (const RigoFoglio& r : g)
        ex = ex || r.Testo(0).startsWith(QLatin1String("EX voce"));
    EXPECT_TRUE(ex);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
    // Assigning instead of appending drops any answer left over, so closing the changed bill finds
    // only this No.
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

// Tries the command three times on one bill: off a code row, cancelled, and applied to the whole
// chapter. The bill has no references, so the quantities are the plain measures 10, 20, 30 and 40.
TEST(SpostaArticoliFoglio, SostituisceInTuttoIlCapitolo)
{
    CartelleAvvio cartelle("sostituisce-articoli", false);
    auto f = AvviaConTariffeEsempio();
    FrmDati* foglio =
        Apre(*f, ScriveComputoQuattroArticoli(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), false));
    ASSERT_NE(foglio, nullptr);
    TariffeSenzaIncrementi(1);

    // Not on a code row: the message, and the price lists are not opened.
    foglio->SelezionaRigoFoglio(2);
    // Row 2 is the measure row of article 1, so the command has no article to work on and only the
    // message needs an answer.
    Prova().risposte << QMessageBox::Ok;
    f->findChild<QAction*>(QStringLiteral("mnuCambiaArticoli"))->trigger();
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiPosizione::SuArticolo);
    EXPECT_TRUE(Prova().dialoghiMostrati.isEmpty());

    // "Annulla" in the window: nothing changes.
    foglio->SelezionaRigoFoglio(5); // the second ED01.010
    Prova().dialoghi << [](QDialog& d) {
        auto& p = dynamic_cast<frmPrezzi&>(d);
        EXPECT_TRUE(p.Sostituzione());
        p.findChild<QPushButton*>("cmdAnnulla")->click();
        return p.result();
    };
    f->findChild<QAction*>(QStringLiteral("mnuCambiaArticoli"))->trigger();
    EXPECT_EQ(Articoli(*foglio), QStringList({"ED01.010=10.00", "ED03.010=20.00", "ED01.010=30.00", "ED01.010=40.00"}));
    // The exchange mode is set even when the window is cancelled, while the bill stays unmodified.
    EXPECT_EQ(ModoScambio, "computo");
    EXPECT_EQ(StatiComputo(1).Modificato, 0);

    // The whole chapter: every ED01.010 becomes ED02.030 and keeps its quantity.
    Prova().dialoghi << [](QDialog& d) {
        auto& p = dynamic_cast<frmPrezzi&>(d);
        EXPECT_EQ(p.findChild<QPushButton*>("cmdInserisce(0)")->text(), "");
        EXPECT_TRUE(p.findChild<QFrame*>("PannelloOperazione")->isVisibleTo(&p));
        EXPECT_EQ(p.findChild<QLabel*>("lblTitoloPannello")->text(),
                  QString(35, QLatin1Char(' ')) + QStringLiteral("SOSTITUZIONE ARTICOLI"));
        // The first choice is the one preset, so the whole chapter has to be picked explicitly
        // through the second.
        EXPECT_TRUE(p.findChild<QRadioButton*>("Option1(0)")->isChecked());
        EXPECT_TRUE(p.findChild<ListaBreve*>("FGrid2")->isEnabled());
        p.findChild<QRadioButton*>("Option1(1)")->click();
        auto* gruppi = p.findChild<ListaBreve*>(QStringLiteral("FGrid1"));
        p.SelezionaGruppo(RigaConTesto(gruppi, 0, "ED02"));
        // The row of the code is looked up only after its group has been chosen on the line
        // before.
        p.SelezionaCodice(p.Pannello().RigaDelCodice("ED02.030"));
        // The picture is taken before the confirming click, while the choices are still on show.
        SchermataSposta(p, QStringLiteral("prezzi-sostituzione"));
        p.findChild<QPushButton*>("cmdOkRif")->click();
        return p.result();
    };
    f->findChild<QAction*>(QStringLiteral("mnuCambiaArticoli"))->trigger();
    EXPECT_EQ(ModoScambio, "computo");
    EXPECT_EQ(Articoli(*foglio), QStringList({"ED02.030=10.00", "ED03.010=20.00", "ED02.030=30.00", "ED02.030=40.00"}));
    const TabellaVoci& voci = foglio->Motore().voci;
    // Articles 1, 3 and 4 held ED01.010; article 2 is left out because its code was different and
    // must not change.
    for (int i : {1, 3, 4}) {
        EXPECT_EQ(voci.Cella(i, ColChiave), ListinoEsempio + QStringLiteral("ED02.030") + QChar(2)) << i;
        EXPECT_EQ(voci.Cella(i, ColPrezzo), voci.Cella(1, ColPrezzo)) << i;
        // The stored amount may be rounded to cents, up to 0.005 away from the exact product,
        // hence a tolerance just above that.
        EXPECT_NEAR(NumeroCella(voci.Cella(i, ColImporto)),
                    NumeroCella(voci.Cella(i, ColPrezzo)) * NumeroCella(voci.Cella(i, ColQuantita)), 0.006)
            << i;
    }
    // The replacement leaves the active row on the code row from which it was started.
    EXPECT_EQ(foglio->Vista().RgAttivo, 5);
    EXPECT_NE(StatiComputo(1).Modificato, 0);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}
