// The price-list window over the shipped sample tariffs, driven as the user drives it from an
// open bill: browsing, a search across the groups, three articles collected (one priced as a
// percentage of another) and inserted when the window closes; then a code typed in a row
// and inserted with Ctrl+I. Screenshots of each mode at two screen sizes.

#include "SupportoFoglio.h"
#include "SupportoFinestra.h"
#include "core/Cartelle.h"
#include "core/finestre/ListaBreve.h"
#include "core/PostiComputo.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "mainwindow/finestre/frmMDI.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmIndice.h"
#include "prices/finestre/frmPrezzi.h"
#include "core/finestre/frmGuida.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/operazioni/InserimentoArticoli.h"
#include "worksheet/finestre/FrmDati.h"

#include <QAction>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using ProvaFoglio::AvviaConTariffeEsempio;
using ProvaFoglio::ListinoEsempio;
using ProvaFoglio::RigaConTesto;
using ProvaFoglio::RigoCodice;

// A bill of one chapter with two articles of the sample tariff, each with one measurement row.
QString ScriveComputoDueArticoli(const QString& percorso)
{
    const QChar f(0x0F), thorn(0xFE);
    const QString testata = QStringLiteral("Opere edili") + thorn + QStringLiteral("010101");
    QStringList linee = {QStringLiteral("01/02/2024") + QChar(1) + QStringLiteral("2"),
                         QStringLiteral("0"),
                         QString(),
                         QStringLiteral("0-"),
                         QStringLiteral("0"),
                         QString(4, QChar(0x17)) + QStringLiteral("3Scuola media"),
                         testata + QLatin1Char('\t') + f};
    QStringList prezzi = {QString(QChar(3)), QString(QChar(2)) + testata + QChar(1)};
    const QStringList codici = {QStringLiteral("ED01.010"), QStringLiteral("ED03.010")};
    const QStringList unita = {QStringLiteral("Mc"), QStringLiteral("Mq")};
    const QStringList prezzo = {QStringLiteral("6.85"), QStringLiteral("19.80")};
    for (int a = 0; a < 2; ++a) {
        linee << RigoCodice(a + 1);
        linee << QStringLiteral("misura\t") + f + QStringLiteral("\t\t10.00\t\t\t=\t10.00");
        QStringList c(NumeroColonneVoci);
        c[ColNumero] = QString::number(a + 1).rightJustified(4);
        c[ColArticolo] = codici.at(a);
        c[ColTariffa] = ListinoEsempio;
        c[ColCapitolo] = QStringLiteral("1");
        c[ColRigoCodice] = QString::number(1 + 2 * a);
        c[ColUnita] = unita.at(a);
        c[ColQuantita] = QStringLiteral("10.00");
        c[ColPrezzoTariffa] = prezzo.at(a);
        c[ColPrezzo] = prezzo.at(a);
        c[ColChiave] = ListinoEsempio + codici.at(a) + QChar(2);
        prezzi << c.join(QLatin1Char('\t'));
    }
    linee << QStringLiteral("\t") + f + QStringLiteral("\t\t\t\t\t\t");
    linee << QString(QChar(0x11));
    ScriveFileProva(percorso, linee);
    ScriveFileProva(percorso + QStringLiteral("_Prz"), prezzi);
    return percorso;
}

// The sample tariffs of the program folder, with an article priced as a percentage added
// to the plain group ED03 of the first one.
void PreparaTariffe(const CartelleAvvio& cartelle)
{
    const QString ed03 = cartelle.Programma(QStringLiteral("Prezzari/") + ListinoEsempio + QStringLiteral("/ED03"));
    QFile file(ed03);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(QByteArray("Art. ED03.070 %\xA8")
               + "5.00\r\nMaggiorazione per lavori eseguiti in quota oltre i 4 m.\r\n"
                 "\xAB\xBB\r\n");
}

void TariffeConIncremento(int slot)
{
    TariffeLavoro.Ridimensiona(3);
    const QStringList nomi = {ListinoEsempio, QStringLiteral("Prezzi Collerosso 2023"),
                              QStringLiteral("Tariffa Borgoantico 1998")};
    const QStringList valute = {QStringLiteral("Euro"), QStringLiteral("Euro"), QStringLiteral("Lire")};
    for (int i = 0; i < 3; ++i) {
        TariffeLavoro(0, i + 1, slot) = valute.at(i);
        TariffeLavoro(1, i + 1, slot) = nomi.at(i);
        TariffeLavoro(2, i + 1, slot) = i == 0 ? QStringLiteral("10.000") : QStringLiteral("0.000");
        TariffeLavoro(3, i + 1, slot) = QStringLiteral("0.000");
    }
    TariffeLavoro(5, 1, slot) = QStringLiteral("4.|000");
    // The table changed under the open bill: its factors are read anew, as after the tariffs window.
    double incremento = 0, fattore = 0;
    FattoreValuta(incremento, true, fattore);
}

using ProvaFoglio::Apre;

QStringList ColonnaGriglia(Griglia* g, int colonna)
{
    QStringList c;
    for (int r = 1; r < g->Rows(); ++r)
        c << g->TextMatrix(r, colonna).trimmed();
    return c;
}

void SchermataPrezzari(QWidget& w, const QString& nome)
{
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(cartella);
    w.show();
    const bool piccola = !qobject_cast<frmPrezzi*>(&w); // the selector keeps its own size
    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
        if (!piccola)
            w.resize(misura);
        w.layout()->activate();
        QApplication::processEvents();
        // Every child stands inside the window.
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (c->isVisibleTo(&w) && c->parentWidget() == &w) {
                EXPECT_LE(c->geometry().right(), w.width()) << c->objectName().toStdString() << " " << misura.width();
            }
        }
        EXPECT_TRUE(w.grab().save(
            cartella + QStringLiteral("/%1-%2x%3.png").arg(nome).arg(misura.width()).arg(misura.height())));
    }
}

bool Attende(const std::function<bool()>& condizione)
{
    QElapsedTimer t;
    t.start();
    while (!condizione() && t.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return condizione();
}

} // namespace

TEST(PrezzariFinestra, SfogliaCercaEInserisceNelComputo)
{
    CartelleAvvio cartelle("prezzari-inserisce", false);
    auto f = AvviaConTariffeEsempio();
    PreparaTariffe(cartelle);
    FrmDati* foglio = Apre(*f, ScriveComputoDueArticoli(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01"))));
    ASSERT_NE(foglio, nullptr);
    TariffeConIncremento(1);
    foglio->SelezionaRigoFoglio(3); // article 2's code row: new articles go before it

    bool guidata = false;
    Prova().dialoghi.append([&](QDialog& d) {
        auto& p = dynamic_cast<frmPrezzi&>(d);
        guidata = true;
        auto* archivi = p.findChild<ListaBreve*>(QStringLiteral("FGrid2"));
        auto* gruppi = p.findChild<ListaBreve*>(QStringLiteral("FGrid1"));
        auto* codici = p.findChild<QAbstractItemView*>(QStringLiteral("FGrid3"));
        EXPECT_EQ(ColonnaGriglia(archivi, 0),
                  QStringList({"NP da Tariffe", "Prezzi Interni", ListinoEsempio, "Prezzi Collerosso 2023",
                               "Tariffa Borgoantico 1998"}));
        // Opened on the current article's tariff and group, the article selected with its increment.
        EXPECT_EQ(TariffaCorrente, ListinoEsempio);
        EXPECT_EQ(QFileInfo(PercorsoTariffa).fileName(), "ED03");
        EXPECT_EQ(p.RigCod, QStringLiteral("Art. ED03.010 Mq") + QChar(0xA8) + QStringLiteral("19.80 x 1,1 = 21,78"));
        EXPECT_EQ(p.ListaArticoli().Selezionata(), 1);
        EXPECT_EQ(ColonnaGriglia(gruppi, 0), QStringList({"0_Note", "ED01", "ED01^100", "ED01^200", "ED02", "ED03"}));

        // A group: its articles in the code list, through the model.
        p.SelezionaGruppo(RigaConTesto(gruppi, 0, "ED02"));
        EXPECT_EQ(codici->model()->rowCount(), 5);
        EXPECT_EQ(codici->model()->index(1, 0).data().toString(), "ED02.020");
        // A click inside an article's long text selects it.
        auto* pannello = p.findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"));
        p.DopoUP(int(pannello->toPlainText().indexOf(QStringLiteral("Tramezzatura"))) + 4);
        EXPECT_EQ(ArticoloCorrente, "ED02.020");
        EXPECT_EQ(codici->currentIndex().row(), 1);

        // A word of another group, found by the search of the whole list.
        p.SelezionaGruppo(RigaConTesto(gruppi, 0, "ED01^100"));
        p.ApreRicerca();
        p.findChild<QLineEdit*>(QStringLiteral("txtCerca"))->setText(QStringLiteral("IDROPITTURA"));
        p.findChild<QRadioButton*>(QStringLiteral("optAmbito(1)"))->setChecked(true);
        p.Trova();
        EXPECT_TRUE(Attende([&] { return !p.RicercaInCorso(); }));
        EXPECT_EQ(QFileInfo(PercorsoTariffa).fileName(), "ED03");
        EXPECT_EQ(ArticoloCorrente, "ED03.040");
        // The word found is the one selected, after the header shows its incremented price.
        EXPECT_EQ(pannello->textCursor().selectedText().toUpper(), QStringLiteral("IDROPITTURA"));
        // The group found is the current row of the group list, and the caption line names it.
        EXPECT_EQ(gruppi->Row(), RigaConTesto(gruppi, 0, "ED03"));
        EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("lblDidascalia"))->text(),
                  ListinoEsempio + QStringLiteral(" : ED03  Intonaci, tinteggiature e massetti"));
        SchermataPrezzari(p, QStringLiteral("prezzi-ricerca"));

        // Three articles: the one found, a "%" one with its reference, one of another group.
        p.cmdInserisce_Click();
        p.SelezionaCodice(p.Pannello().RigaDelCodice("ED03.070"));
        p.cmdInserisce_Click();
        EXPECT_TRUE(p.findChild<QFrame*>(QStringLiteral("PannelloOperazione"))->isVisibleTo(&p));
        SchermataPrezzari(p, QStringLiteral("prezzi-riferimento"));
        // A reference in "%" is refused; then the right one.
        Prova().risposte.append(QMessageBox::Ok);
        p.cmdOkRif_Click();
        EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiLista::RiferimentoNonValido);
        p.SelezionaCodice(p.Pannello().RigaDelCodice("ED03.020"));
        p.cmdOkRif_Click();
        EXPECT_FALSE(p.findChild<QFrame*>(QStringLiteral("PannelloOperazione"))->isVisibleTo(&p));
        p.SelezionaGruppo(RigaConTesto(gruppi, 0, "ED02"));
        p.SelezionaCodice(p.Pannello().RigaDelCodice("ED02.030"));
        p.cmdInserisce_Click();
        EXPECT_EQ(p.ListaArticoli().Aggiunte(), 3);
        SchermataPrezzari(p, QStringLiteral("prezzi-computo"));
        p.cmdEsce_Click();
        return int(QDialog::Accepted);
    });
    f->findChild<QPushButton*>(QStringLiteral("cmdPulsanti(1)"))->click();
    ASSERT_TRUE(guidata);

    // Code rows and items between article 1 and the old article 2 (now 5).
    const TabellaVoci& voci = TabellaVociSlot(1);
    QStringList ar;
    for (int i = 1; i < voci.Righe(); ++i)
        ar << voci.Cella(i, ColArticolo);
    EXPECT_EQ(ar, QStringList({"ED01.010", "ED03.040", "ED03.070", "ED02.030", "ED03.010"}));
    const GrigliaCapitolo& g = foglio->Dati().righi.lstQ.at(1);
    for (int i = 1; i < voci.Righe(); ++i) {
        const int ic = voci.Cella(i, ColRigoCodice).toInt();
        EXPECT_EQ(g.at(ic).Tipo(), TipoRigo::Codice) << i;
        EXPECT_EQ(g.at(ic).Testo(0).left(5).trimmed().toInt(), i);
    }
    // Prices with the tariff's increment; the "%" article refers to ED03.020.
    EXPECT_EQ(voci.Cella(2, ColPrezzo), "7.04");
    EXPECT_EQ(voci.Cella(3, ColRiferimento), "ED03.020");
    EXPECT_EQ(voci.Cella(3, ColUnitaRiferimento), "Mq");
    const int ic3 = voci.Cella(3, ColRigoCodice).toInt();
    EXPECT_EQ(g.at(ic3 + 1).Testo(0), QStringLiteral("Articolo di riferimento  ") + QChar(0x153) + "ED03.020");
    // The old articles keep their quantities and amounts.
    EXPECT_EQ(voci.Cella(5, ColQuantita), "10.00");
    EXPECT_NE(voci.Cella(5, ColImporto).toDouble(), 0);
    EXPECT_EQ(StatiComputo(1).Modificato, -1);

    // Ctrl+I: a code typed in article 1's measurement row goes in before article 2.
    foglio->Dati().righi.lstQ[1][2].ImpostaCella(0, QStringLiteral("ED02.020"));
    foglio->SelezionaRigoFoglio(2);
    f->findChild<QAction*>(QStringLiteral("mnuInserimentoArticolo"))->trigger();
    QStringList dopo;
    for (int i = 1; i < voci.Righe(); ++i)
        dopo << voci.Cella(i, ColArticolo);
    EXPECT_EQ(dopo, QStringList({"ED01.010", "ED02.020", "ED03.040", "ED03.070", "ED02.030", "ED03.010"}));
    EXPECT_TRUE(foglio->Dati().righi.lstQ.at(1).at(2).Testo(0).isEmpty());
    EXPECT_EQ(voci.Cella(2, ColPrezzo), "30.36"); // 27.60 + 10 %
    // A code nobody has: the message, nothing inserted.
    foglio->Dati().righi.lstQ[1][2].ImpostaCella(0, QStringLiteral("XX 99"));
    foglio->SelezionaRigoFoglio(2);
    Prova().risposte.append(QMessageBox::Ok);
    f->findChild<QAction*>(QStringLiteral("mnuInserimentoArticolo"))->trigger();
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiInserimento::NonTrovato());
    EXPECT_EQ(voci.Righe(), 7);

    // The lump-sum works of the bill of reference: no left column, their total kept.
    ComputiRiferimento(1, 1) = QStringLiteral("Progetto00");
    ScriveFileProva(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto00_CdO")),
                    {QStringLiteral("Art. C1  %%") + QChar(0xA8) + QStringLiteral("1000.00/1000.00"),
                     QStringLiteral("Sistemazione esterna"), QStringLiteral("\u00ab\u00bb"),
                     QStringLiteral("Art. C2  %%") + QChar(0xA8) + QStringLiteral("3000.00/3000.00"),
                     QStringLiteral("Recinzione"), QStringLiteral("\u00ab\u00bb")});
    {
        ModoScambio = QStringLiteral("computo");
        PercorsoTariffa.clear();
        frmPrezzi corpi;
        ContestoPrezzi c;
        c.slot = 1;
        c.modificabile = true;
        c.corpiDopera = true;
        corpi.Apre(c);
        EXPECT_EQ(TariffaCorrente, Archivi::CorpiDopera);
        EXPECT_EQ(corpi.TotaleCorpiDopera(), 4000);
        EXPECT_EQ(corpi.Pannello().Codici(), QStringList({"C1", "C2"}));
        EXPECT_EQ(corpi.findChild<QPushButton*>(QStringLiteral("cmdNP"))->text(), QStringLiteral("&Riferimento"));
        SchermataPrezzari(corpi, QStringLiteral("prezzi-corpidopera"));
    }
    Prova().messaggiQualsiasi = true; // the closing question of the changed bill is not what is checked
    Prova().dialoghiQualsiasi = true;
    f->close();
}

TEST(PrezzariFinestra, SenzaComputoCapitoliEAnalisi)
{
    CartelleAvvio cartelle("prezzari-sfoglia", false);
    auto f = AvviaConTariffeEsempio();
    TariffeConIncremento(0);
    // Tariff browsing: the chaptered tariff, its chapter changed through the selector.
    TariffaCorrente = QStringLiteral("Prezzi Collerosso 2023");
    ArticoloCorrente.clear();
    PercorsoTariffa.clear();
    ModoScambio.clear();
    frmPrezzi p;
    p.Apre(ContestoPrezzi{});
    EXPECT_FALSE(p.findChild<QTableView*>(QStringLiteral("ListaArticoliCapitolo"))->isVisibleTo(&p));
    EXPECT_FALSE(p.findChild<QPushButton*>(QStringLiteral("cmdInserisce(0)"))->isEnabled());
    EXPECT_EQ(p.CapitoloTariffa, QStringLiteral("\\Opere stradali\\Pavimentazioni"));
    EXPECT_TRUE(p.findChild<QLabel*>(QStringLiteral("lblClicCapitoli"))->isVisibleTo(&p));
    auto* gruppi = p.findChild<ListaBreve*>(QStringLiteral("FGrid1"));
    EXPECT_EQ(ColonnaGriglia(gruppi, 0), QStringList({"ST.04", "ST.05"}));
    SchermataPrezzari(p, QStringLiteral("prezzi-sfoglia"));
    const QByteArray radice =
        LeggeByteProva(cartelle.Programma(QStringLiteral("Prezzari/Prezzi Collerosso 2023/0_Indice")));
    Prova().dialoghi.append([&](QDialog& d) {
        auto& s = dynamic_cast<frmIndice&>(d);
        SchermataPrezzari(s, QStringLiteral("indice-capitoli"));
        // A row that only groups chapters passes to the next one naming a folder.
        s.EntraRiga(s.RigaDelPercorso(QStringLiteral("Opere stradali\\Movimenti di terra")));
        s.Conferma();
        return int(QDialog::Accepted);
    });
    p.ApreSelettoreCapitoli();
    EXPECT_EQ(p.CapitoloTariffa, QStringLiteral("Opere stradali\\Movimenti di terra"));
    EXPECT_EQ(ColonnaGriglia(gruppi, 0), QStringList({"ST.01", "ST.02"}));
    const QByteArray riscritta =
        LeggeByteProva(cartelle.Programma(QStringLiteral("Prezzari/Prezzi Collerosso 2023/0_Indice")));
    EXPECT_TRUE(riscritta.startsWith("Opere stradali\\Movimenti di terra\r\n"));
    EXPECT_EQ(riscritta.mid(riscritta.indexOf("\r\n")), radice.mid(radice.indexOf("\r\n")));
    // Cancelled: the old chapter back, the index untouched.
    Prova().dialoghi.append([&](QDialog& d) {
        auto& s = dynamic_cast<frmIndice&>(d);
        s.EntraRiga(s.RigaDelPercorso(QStringLiteral("Opere stradali\\Pavimentazioni")));
        s.Annulla();
        return int(QDialog::Rejected);
    });
    p.ApreSelettoreCapitoli();
    EXPECT_EQ(p.CapitoloTariffa, QStringLiteral("Opere stradali\\Movimenti di terra"));
    EXPECT_EQ(LeggeByteProva(cartelle.Programma(QStringLiteral("Prezzari/Prezzi Collerosso 2023/0_Indice"))),
              riscritta);

    // The colour steps of the selector.
    frmIndice colore;
    colore.Prepara(QStringLiteral("colore"));
    QList<int> passi;
    colore.ColoreScelto = [&](int c) { passi << c; };
    colore.ColoreIniziale = 15;
    for (int i = 0; i < 3; ++i)
        colore.CambiaColore();
    EXPECT_EQ(passi, QList<int>({15, 2, 3}));
    SchermataPrezzari(colore, QStringLiteral("indice-colore"));

    // The analysis archives of the main menu.
    TariffaCorrente = Archivi::Analisi;
    PercorsoTariffa = cartelle.Programma(QStringLiteral("Prezzari/#perAnalisi/Analisi/"));
    frmPrezzi a;
    a.Apre(ContestoPrezzi{});
    EXPECT_EQ(ColonnaGriglia(a.findChild<ListaBreve*>(QStringLiteral("FGrid2")), 0),
              QStringList({"Opere murarie e pavimenti"}));
    EXPECT_GT(a.Pannello().Articoli(), 0);
    SchermataPrezzari(a, QStringLiteral("prezzi-analisi"));
}

TEST(PrezzariFinestra, ElencoPrezziDelDocumento)
{
    CartelleAvvio cartelle("prezzari-elenco", false);
    auto f = AvviaConTariffeEsempio();
    TariffeConIncremento(1);
    // The price-list document's writer: its list and its item table, one article in each.
    ModoScambio = QStringLiteral("elenco");
    TariffaCorrente = ListinoEsempio;
    ArticoloCorrente.clear();
    PercorsoTariffa.clear();
    const int indice = CreaTabellaVoci();
    TabellaVoci& esterna = *TabellaVociIndice(indice);
    esterna.AggiungeRiga(QString());
    esterna.ImpostaCella(1, ColArticolo, QStringLiteral("ED01.010"));
    frmPrezzi p;
    p.ListaElenco().Imposta({{"1", "ED01.010", "Mc", ListinoEsempio + QStringLiteral("ED01.010") + QChar(2)}});
    ContestoPrezzi c;
    c.slot = 1;
    c.modificabile = true;
    p.Apre(c);
    // No new prices, no internal prices, no editing; the document's list on the right.
    EXPECT_EQ(ColonnaGriglia(p.findChild<ListaBreve*>(QStringLiteral("FGrid2")), 0),
              QStringList({ListinoEsempio, "Prezzi Collerosso 2023", "Tariffa Borgoantico 1998"}));
    auto* inserisce = p.findChild<QPushButton*>(QStringLiteral("cmdInserisce(0)"));
    EXPECT_EQ(inserisce->text(), QStringLiteral("&Aggiunge all'Elenco"));
    EXPECT_TRUE(p.findChild<QPushButton*>(QStringLiteral("cmdNP"))->text().isEmpty());
    EXPECT_FALSE(p.findChild<QTableView*>(QStringLiteral("ListaArticoliCapitolo"))->isVisibleTo(&p));
    EXPECT_TRUE(p.findChild<QTableView*>(QStringLiteral("ListaArticoliElenco"))->isVisibleTo(&p));

    auto* gruppi = p.findChild<ListaBreve*>(QStringLiteral("FGrid1"));
    p.SelezionaGruppo(RigaConTesto(gruppi, 0, "ED02"));
    p.SelezionaCodice(p.Pannello().RigaDelCodice("ED02.020"));
    p.cmdInserisce_Click();
    // An article the document holds already is refused.
    p.SelezionaGruppo(RigaConTesto(gruppi, 0, "ED01^100"));
    p.SelezionaCodice(p.Pannello().RigaDelCodice("ED01.010"));
    Prova().risposte.append(QMessageBox::Ok);
    p.cmdInserisce_Click();
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiLista::GiaInLista("ED01.010"));
    ASSERT_EQ(p.ListaElenco().Righe().size(), 2);
    EXPECT_EQ(p.ListaElenco().Righe().at(0).codice, QStringLiteral("ED02.020 ->") + ListinoEsempio);
    // The document's list, built for this mode, stands right under the chapter's and answers the
    // window's keys: Delete takes the added row away (added again after).
    auto* elenco = p.findChild<QTableView*>(QStringLiteral("ListaArticoliElenco"));
    auto* colonna = static_cast<QBoxLayout*>(elenco->parentWidget()->layout());
    EXPECT_EQ(colonna->indexOf(elenco),
              colonna->indexOf(p.findChild<QTableView*>(QStringLiteral("ListaArticoliCapitolo"))) + 1);
    elenco->setCurrentIndex(elenco->model()->index(0, 1));
    QKeyEvent cancella(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(elenco, &cancella);
    ASSERT_EQ(p.ListaElenco().Righe().size(), 1);
    p.SelezionaGruppo(RigaConTesto(gruppi, 0, "ED02"));
    p.SelezionaCodice(p.Pannello().RigaDelCodice("ED02.020"));
    p.cmdInserisce_Click();
    ASSERT_EQ(p.ListaElenco().Righe().size(), 2);
    EXPECT_EQ(p.ListaElenco().Righe().at(0).codice, QStringLiteral("ED02.020 ->") + ListinoEsempio);
    p.SelezionaGruppo(RigaConTesto(gruppi, 0, "ED01^100"));
    p.SelezionaCodice(p.Pannello().RigaDelCodice("ED01.010"));
    SchermataPrezzari(p, QStringLiteral("prezzi-elenco"));

    // The pop-up menu in its order; what the window does not offer yet stays disabled.
    QMenu* menu = p.MenuComandi();
    QStringList voci;
    for (QAction* a : menu->actions())
        voci << a->text();
    EXPECT_EQ(voci,
              QStringList({"Chiude Menù", "Dispone Righi", "Edita l'articolo selezionato", "Aggiunge un Nuovo Articolo",
                           "Elimina l'Articolo selezionato", "Elimna  L'intero Archivio dei Prezzi Interni",
                           "Copia negli Appunti il Testo dell'Articolo Selezionato", "Cerca Testo", "Calcolatrice",
                           "Colore di Fondo", "Articoli con Testi in formato Ridotto",
                           "Articoli con Incidenze Non Nulle", "Stampa", "Stampa"}));
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("mnuEdita"))->isEnabled());
    menu->findChild<QAction*>(QStringLiteral("mnuCopia"))->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Scavo")))
        << QGuiApplication::clipboard()->text().toStdString();
    menu->findChild<QAction*>(QStringLiteral("mnuCerca"))->trigger();
    EXPECT_TRUE(p.findChild<QFrame*>(QStringLiteral("fraCerca"))->isVisibleTo(&p));
    // F1: the guide at its price-list topic; the list's help in the "elenco" form.
    QString argomento;
    Prova().dialoghi.append([&](QDialog& d) {
        argomento = dynamic_cast<frmGuida&>(d).StartingAddress;
        return int(QDialog::Rejected);
    });
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&p, &f1);
    EXPECT_EQ(argomento, QStringLiteral("Prezzari"));
    Prova().risposte.append(QMessageBox::Ok);
    p.findChild<QPushButton*>(QStringLiteral("cmdAiutoLista"))->click();
    EXPECT_EQ(Prova().UltimoMessaggio(), TestoAiutoLista(QStringLiteral("elenco"), false));

    // Closing merges the added article into the document's table, in code order.
    p.cmdEsce_Click();
    ASSERT_EQ(esterna.Righe(), 3);
    EXPECT_EQ(esterna.Cella(1, ColArticolo), "ED01.010");
    EXPECT_EQ(esterna.Cella(2, ColArticolo), "ED02.020");
    EXPECT_EQ(esterna.Cella(2, ColTariffa), ListinoEsempio);
    EXPECT_EQ(esterna.Cella(2, ColUnita), "Mq");
    EXPECT_TRUE(esterna.Cella(2, ColTesto).startsWith(QStringLiteral("Tramezzatura")));
    Prova().dialoghiQualsiasi = true;
    f->close();
}

TEST(PrezzariFinestra, NuovoPrezzoApreLaSuaTariffa)
{
    // A tariff article given a new-price number: from "NP da Tariffe" the menu entry and the
    // double click show it in its own tariff and group.
    CartelleAvvio cartelle("prezzari-np", false);
    auto f = AvviaConTariffeEsempio();
    PreparaTariffe(cartelle);
    FrmDati* foglio = Apre(*f, ScriveComputoDueArticoli(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01"))));
    ASSERT_NE(foglio, nullptr);
    TariffeConIncremento(1);
    ListaCorretti(1) =
        QStringList{QStringLiteral("chiave"),
                    QStringLiteral("ED01.050\tNp004\tMq\t\t\t") + ListinoEsempio + QStringLiteral("\t\t\t\t\t")};
    TariffaCorrente.clear();
    ArticoloCorrente.clear();
    PercorsoTariffa.clear();
    ModoScambio = QStringLiteral("computo");
    frmPrezzi p;
    ContestoPrezzi contesto;
    contesto.slot = 1;
    contesto.modificabile = true;
    p.Apre(contesto);
    p.SelezionaArchivio(RigaConTesto(p.findChild<ListaBreve*>(QStringLiteral("FGrid2")), 0, Archivi::NpDaTariffe));
    ASSERT_EQ(p.Pannello().Codici(), QStringList{QStringLiteral("Np004")});
    p.SelezionaCodice(0);
    QMenu* menu = p.MenuComandi();
    QAction* apre = menu->findChild<QAction*>(QStringLiteral("mnuAggiunge"));
    EXPECT_EQ(apre->text(), QStringLiteral("APRE TARIFFA contenente l'ARTICOLO selezionato"));
    ASSERT_TRUE(apre->isEnabled());
    apre->trigger();
    EXPECT_EQ(TariffaCorrente, ListinoEsempio);
    EXPECT_EQ(QFileInfo(PercorsoTariffa).fileName(), QStringLiteral("ED01^100"));
    EXPECT_EQ(ArticoloCorrente, QStringLiteral("ED01.050"));
    EXPECT_TRUE(IntestazioneSemplice(p.RigCod).startsWith(QStringLiteral("Art. ED01.050 ")));
    EXPECT_TRUE(p.findChild<QPushButton*>(QStringLiteral("cmdNP"))->isEnabled());
    EXPECT_EQ(p.MenuComandi()->findChild<QAction*>(QStringLiteral("mnuAggiunge"))->text(),
              QStringLiteral("Aggiunge un Nuovo Articolo"));
}
