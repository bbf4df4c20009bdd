// The sheet's top bar on real bills: the amount strip with its explanation, "Importo Extra" typed
// and tied to an article, the equal-parts help, the empty-rows button; in a statement the
// remainder of the current article in txtSal, red when exceeded.

#include "PannelloLateraleProva.h"

#include "core/Grafica.h"
#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/file/FilePrezziComputo.h"
#include "worksheet/file/SalvataggioComputo.h"
#include "worksheet/finestre/ModelloArticoliCapitolo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QApplication>
#include <QBrush>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString PannelloStriscia(FrmDati* foglio, int n)
{
    return foglio->findChild<QLabel*>(QStringLiteral("StatusBar1(%1)").arg(n))->text();
}

QPushButton* PulsanteBarra(FrmDati* foglio, const char* nome)
{
    return foglio->findChild<QPushButton*>(QString::fromLatin1(nome));
}

// An answer to the input dialog: the text typed in the box of its mode, then O.K.
std::function<int(QDialog&)> DigitaBarraImporti(const QString& casella, const QString& testo)
{
    return [casella, testo](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmInput01"));
        d.findChild<QLineEdit*>(casella)->setText(testo);
        d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        return d.result();
    };
}

// An answer to the input dialog typed with real keys into the box of its mode, over the
// selected text, and confirmed with Enter; ">" is the Right arrow (the amount box shows its comma
// as soon as a digit is typed, and the caret steps over it); shown receives the text the box
// opened with.
std::function<int(QDialog&)> BatteBarraImporti(const QString& casella, const QString& tasti,
                                               QString* mostrato = nullptr)
{
    return [casella, tasti, mostrato](QDialog& d) {
        auto* box = d.findChild<QLineEdit*>(casella);
        EXPECT_NE(box, nullptr);
        if (!box)
            return int(QDialog::Rejected);
        if (mostrato)
            *mostrato = box->text();
        for (const QChar c : tasti) {
            const bool destra = c == QLatin1Char('>');
            const int tasto = destra    ? Qt::Key_Right
                : c == QLatin1Char(',') ? Qt::Key_Comma
                : c == QLatin1Char('-') ? Qt::Key_Minus
                                        : Qt::Key_0 + c.digitValue();
            QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier, destra ? QString() : QString(c));
            QApplication::sendEvent(box, &premuto);
        }
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &invio);
        return d.result();
    };
}

} // namespace

TEST(BarraImporti, StrisciaDegliImportiESuaSpiegazione)
{
    ComputoConPannello c("striscia");
    ASSERT_NE(c.foglio, nullptr);
    QWidget* striscia = c.foglio->findChild<QWidget*>(QStringLiteral("StatusBar1"));
    ASSERT_NE(striscia, nullptr);
    EXPECT_TRUE(striscia->isVisible());
    EXPECT_FALSE(c.foglio->findChild<QLabel*>(QStringLiteral("StatusBar1(4)"))->isVisibleTo(c.foglio));
    EXPECT_EQ(PannelloStriscia(c.foglio, 2), QString());
    EXPECT_EQ(PannelloStriscia(c.foglio, 3), QStringLiteral("300,00"));
    c.foglio->ApreCapitolo(2);
    EXPECT_EQ(PannelloStriscia(c.foglio, 2), QStringLiteral("300,00"));
    EXPECT_EQ(PannelloStriscia(c.foglio, 3), QStringLiteral("750,00"));

    // In a project "Importo Extra" covers the first panel; the equal-parts button and no lump-sum ones.
    EXPECT_TRUE(PulsanteBarra(c.foglio, "cmdPareggio")->isVisible());
    EXPECT_EQ(PulsanteBarra(c.foglio, "cmdAiutoCorpi")->text(), QStringLiteral("PSimili"));
    EXPECT_FALSE(PulsanteBarra(c.foglio, "cmdRif")->isVisible());
    EXPECT_FALSE(PulsanteBarra(c.foglio, "cmdTagliaCorpi")->isVisible());
    EXPECT_EQ(c.f->Pulsante(1)->text(), QStringLiteral("Inserimento e/o Gestione &Articoli"));

    QString spiegazione;
    Prova().dialoghi = {[&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmSoloHelp"));
        spiegazione = d.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText();
        return int(QDialog::Accepted);
    }};
    const QPointF punto(4, 4);
    QMouseEvent rilascio(QEvent::MouseButtonRelease, punto, striscia->mapToGlobal(punto), Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
    QApplication::sendEvent(striscia, &rilascio);
    EXPECT_TRUE(spiegazione.startsWith(QStringLiteral("Queste due etichette forniscono, nell'ordine da sinistra a "
                                                      "destra, le seguenti informazioni:")));
    EXPECT_TRUE(spiegazione.contains(QStringLiteral("2) Importo Capitolo corrente")));

    const QString sal = SpiegazioneStrisciaImporti(true, {QStringLiteral("1° sal di ...")});
    EXPECT_TRUE(sal.startsWith(QStringLiteral("Queste quattro etichette")));
    EXPECT_TRUE(sal.contains(QStringLiteral("sono stati emessi i seguenti SAL.\r\n\t1° sal di ...\r\n")));
    EXPECT_TRUE(sal.endsWith(QStringLiteral("3) Importo Capitolo corrente\r\n4) Importo SAL corrente")));
    EXPECT_TRUE(SpiegazioneStrisciaImporti(true, {}).contains(
        QStringLiteral("Per il lavoro corrente non sono stati emessi SAL.")));
}

// A row's length retyped and committed by its last Tab, in one chapter then in the next: the
// strip and the main window's article panels show the new amounts, the chapter before's change
// included (one reading of the strip serves both).
TEST(BarraImporti, RigoConfermatoColTabRiscriveStrisciaEPannelli)
{
    const struct {
        int capitolo;
        int rigo;
        const char* primiCapitoli;
        const char* capitolo_;
        std::array<const char*, 7> pannelli;
    } casi[] = {
        // Article 2's first row 2 -> 7: its amount 200, the chapter 50 + 200 + 150.
        {1, 5, "", "400,00", {"250,00", "250,00", "E.1.2", "m", "10.00", "20,00", "200,00"}},
        // Article 5's first row 2 -> 7: its amount 500, the chapter 200 + 500 + 300 after 400.
        {2, 6, "400,00", "1.000,00", {"1.100,00", "700,00", "E.2.2", "m", "10.00", "50,00", "500,00"}},
    };
    ComputoConPannello c("confermato");
    ASSERT_NE(c.foglio, nullptr);
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.capitolo);
        c.foglio->ApreCapitolo(caso.capitolo);
        c.foglio->SelezionaRigoFoglio(caso.rigo);
        ASSERT_TRUE(BatteLunghezzaPannello(c.foglio, '7'));
        EXPECT_EQ(PannelloStriscia(c.foglio, 2), QString::fromUtf8(caso.primiCapitoli));
        EXPECT_EQ(PannelloStriscia(c.foglio, 3), QString::fromUtf8(caso.capitolo_));
        const int articolo = c.foglio->Dati().ArticoloAttivo;
        const QStringList motore = c.foglio->Motore().PannelliArticolo(articolo, caso.capitolo);
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(c.f->Pannello(i)->text(), QString::fromUtf8(caso.pannelli.at(i - 1))) << "Pannello(" << i << ")";
            EXPECT_EQ(motore.value(i - 1), QString::fromUtf8(caso.pannelli.at(i - 1))) << i;
        }
        // A project's txtSal keeps its colours, empty.
        EXPECT_EQ(c.f->TxtSal()->text(), QString());
        EXPECT_EQ(c.f->TxtSal()->palette().color(QPalette::Base), ColoreQB(1));
        EXPECT_EQ(c.f->TxtSal()->palette().color(QPalette::Text), ColoreQB(14));
    }
}

// The strip and the article's panels after commits that move the amounts, leave them, put them
// back as they were, and after the currency's decimals or the currency itself changed with no
// amount moved: each time the texts written out here, and the strip as the engine's amounts
// formatted afresh.
TEST(BarraImporti, StrisciaEPannelliSeguonoImportiDecimaliEValuta)
{
    const struct {
        const char* nome;
        const char* valuta;
        int decimali;
        char cifra; // article 2's first row's length
        std::array<const char*, 4> striscia;
        std::array<const char*, 7> pannelli;
    } casi[] = {
        {"importi cambiati",
         "Euro",
         2,
         '7',
         {"", "", "400,00", ""},
         {"250,00", "250,00", "E.1.2", "m", "10.00", "20,00", "200,00"}},
        {"importi uguali",
         "Euro",
         2,
         '7',
         {"", "", "400,00", ""},
         {"250,00", "250,00", "E.1.2", "m", "10.00", "20,00", "200,00"}},
        {"importi di nuovo come prima",
         "Euro",
         2,
         '2',
         {"", "", "300,00", ""},
         {"150,00", "150,00", "E.1.2", "m", "5.00", "20,00", "100,00"}},
        {"decimali cambiati",
         "Euro",
         3,
         '2',
         {"", "", "300,000", ""},
         {"150,000", "150,000", "E.1.2", "m", "5.00", "20,000", "100,000"}},
        {"valuta cambiata", "Lire", 3, '2', {"", "", "300", ""}, {"150", "150", "E.1.2", "m", "5.00", "20", "100"}},
        {"di nuovo in euro",
         "Euro",
         2,
         '2',
         {"", "", "300,00", ""},
         {"150,00", "150,00", "E.1.2", "m", "5.00", "20,00", "100,00"}},
    };
    ComputoConPannello c("striscia-valuta");
    ASSERT_NE(c.foglio, nullptr);
    MotoreComputo& motore = c.foglio->Motore();
    const ContestoCalcolo contesto = motore.ctx;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        motore.ctx.valuta = QString::fromLatin1(caso.valuta);
        motore.ctx.decimaliImporti = caso.decimali;
        c.foglio->SelezionaRigoFoglio(5);
        ASSERT_TRUE(BatteLunghezzaPannello(c.foglio, caso.cifra));
        const std::array<double, 4> importi = motore.ImportiFoglio(1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(PannelloStriscia(c.foglio, i + 1), QString::fromUtf8(caso.striscia.at(i))) << i;
            EXPECT_EQ(PannelloStriscia(c.foglio, i + 1),
                      Formatta(importi.at(i), motore.ctx.valuta, motore.ctx.valuta, motore.ctx.decimaliImporti))
                << i;
        }
        for (int i = 1; i <= 7; ++i)
            EXPECT_EQ(c.f->Pannello(i)->text(), QString::fromUtf8(caso.pannelli.at(i - 1))) << "Pannello(" << i << ")";
    }
    motore.ctx = contesto;
}

// The article text box after rows committed by their last Tab: the article's text each time,
// also after the box was written over or given another document, or the article's text changed
// in the item table; another article shows its own.
TEST(BarraImporti, TestoArticoloDopoIlRigoConfermato)
{
    ComputoConPannello c("testo-articolo");
    ASSERT_NE(c.foglio, nullptr);
    auto* box = c.f->findChild<QPlainTextEdit*>(QStringLiteral("txtArticolo"));
    ASSERT_NE(box, nullptr);
    TabellaVoci& voci = c.foglio->Motore().voci;
    c.foglio->SelezionaRigoFoglio(5);
    const int articolo = c.foglio->Dati().ArticoloAttivo;
    const QString originale = box->toPlainText();
    ASSERT_FALSE(originale.isEmpty());
    ASSERT_EQ(originale, TestoArticoloPannello(voci, articolo));
    const QString testoVoce = voci.Cella(articolo, ColTesto);
    const QString ridotto = voci.Cella(articolo, ColTestoRidotto);

    const struct {
        const char* nome;
        std::function<void()> prima;
        int rigo;
        QString atteso;
    } casi[] = {
        {"nulla cambiato", [] {}, 5, originale},
        {"casella scritta sopra", [box] { box->setPlainText(QStringLiteral("altro")); }, 5, originale},
        {"casella svuotata", [box] { box->clear(); }, 5, originale},
        {"altro documento",
         [box] {
             auto* documento = new QTextDocument(box);
             documento->setDocumentLayout(new QPlainTextDocumentLayout(documento));
             documento->setPlainText(QStringLiteral("altro"));
             box->setDocument(documento);
             ASSERT_EQ(box->document(), documento);
         },
         5, originale},
        {"testo dell'articolo cambiato",
         [&voci, articolo] {
             voci.ImpostaCella(articolo, ColTestoRidotto, QString());
             voci.ImpostaCella(articolo, ColTesto, QStringLiteral("Muratura\x04\x04nuova"));
         },
         5, QStringLiteral("Muratura\nnuova")},
        {"testo come era",
         [&voci, articolo, testoVoce, ridotto] {
             voci.ImpostaCella(articolo, ColTesto, testoVoce);
             voci.ImpostaCella(articolo, ColTestoRidotto, ridotto);
         },
         5, originale},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        caso.prima();
        c.foglio->SelezionaRigoFoglio(caso.rigo);
        ASSERT_TRUE(BatteLunghezzaPannello(c.foglio, '7'));
        EXPECT_EQ(box->toPlainText(), caso.atteso);
    }
    // Another article: its own text, then back.
    c.foglio->SelezionaRigoFoglio(RighiCodicePannello[0] + 1);
    EXPECT_EQ(box->toPlainText(), TestoArticoloPannello(voci, c.foglio->Dati().ArticoloAttivo));
    EXPECT_NE(box->toPlainText(), originale);
    c.foglio->SelezionaRigoFoglio(5);
    EXPECT_EQ(box->toPlainText(), originale);
}

namespace {

QStringList EtichetteSubBarra(FrmDati* foglio)
{
    QStringList testi;
    for (int i = 0; i < 4; ++i)
        testi << foglio->findChild<QLabel*>(QStringLiteral("lbSUB(%1)").arg(i))->text();
    return testi;
}

// The main window's panels of the bill's totals: amount, safety, labour, discount, net.
QStringList TotaliSottoBarra(frmMDI& f)
{
    QStringList testi;
    for (int n : {9, 11, 12, 13, 14})
        testi << f.Pannello(n)->text();
    return testi;
}

} // namespace

// The chapter labels and the bill's totals panels after rows committed by their last Tab: a
// commit that moves the chapter's amounts, one that leaves them as they were, an extra amount
// set between two commits, the chapter's title row changed, a label written over, another
// chapter and back: each time the texts written out here.
TEST(BarraImporti, EtichetteETotaliDopoIlRigoConfermato)
{
    const QStringList capitolo1 = {"1- a Misura ", "Edificio A", "Strutture", "Capitolo 1 opere murarie"};
    const QStringList capitolo2 = {"2- a Misura ", "Edificio A", "Strutture", "Capitolo 2 opere murarie"};
    const QStringList rinominato = {"1- a Misura ", "Edificio B", "Strutture", "Capitolo 1 opere murarie"};
    ComputoConPannello c("etichette-totali");
    ASSERT_NE(c.foglio, nullptr);
    DatiFoglio& d = c.foglio->Dati();
    const QString testata = d.righi.lstQ.at(1).at(0).Testo(0);
    EXPECT_EQ(EtichetteSubBarra(c.foglio), capitolo1);
    EXPECT_EQ(TotaliSottoBarra(*c.f), (QStringList{"1.050,00", "", "", "", "1.050,00"}));

    const struct {
        const char* nome;
        std::function<void()> prima; // what changes before the row is committed
        char cifra;                  // the length typed on article 2's first row
        QStringList etichette;
        QStringList totali;
    } casi[] = {
        {"importi del capitolo cambiati", [] {}, '7', capitolo1, {"1.150,00", "", "", "", "1.150,00"}},
        {"importi uguali", [] {}, '7', capitolo1, {"1.150,00", "", "", "", "1.150,00"}},
        {"importo extra",
         [] { ImportiExtra(1) = QStringLiteral("20,00"); },
         '7',
         capitolo1,
         {"1.170,00", "", "", "", "1.170,00"}},
        {"importo extra e del capitolo", [] {}, '2', capitolo1, {"1.070,00", "", "", "", "1.070,00"}},
        {"titolo del capitolo cambiato",
         [&d, testata] {
             d.righi.lstQ[1][0].ImpostaCella(
                 0, QString(testata).replace(QStringLiteral("Edificio A"), QStringLiteral("Edificio B")));
         },
         '2',
         rinominato,
         {"1.070,00", "", "", "", "1.070,00"}},
        {"etichetta scritta sopra",
         [&c] { c.foglio->findChild<QLabel*>(QStringLiteral("lbSUB(1)"))->setText(QStringLiteral("altro")); },
         '2',
         rinominato,
         {"1.070,00", "", "", "", "1.070,00"}},
        {"titolo di nuovo come era",
         [&d, testata] { d.righi.lstQ[1][0].ImpostaCella(0, testata); },
         '7',
         capitolo1,
         {"1.170,00", "", "", "", "1.170,00"}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        caso.prima();
        c.foglio->SelezionaRigoFoglio(5);
        ASSERT_TRUE(BatteLunghezzaPannello(c.foglio, caso.cifra));
        EXPECT_EQ(EtichetteSubBarra(c.foglio), caso.etichette);
        EXPECT_EQ(TotaliSottoBarra(*c.f), caso.totali);
    }
    // Another chapter and back: each one's own labels.
    c.foglio->ApreCapitolo(2);
    EXPECT_EQ(EtichetteSubBarra(c.foglio), capitolo2);
    c.foglio->ApreCapitolo(1);
    EXPECT_EQ(EtichetteSubBarra(c.foglio), capitolo1);
    ImportiExtra(1).clear();
}

TEST(BarraImporti, ImportoExtraLegatoAdUnArticoloEPoiTolto)
{
    ComputoConPannello c("pareggio");
    ASSERT_NE(c.foglio, nullptr);
    QPushButton* pareggio = PulsanteBarra(c.foglio, "cmdPareggio");
    const QString totale = c.f->Pannello(9)->text();

    // The explanation answered NO changes nothing.
    Prova().dialoghi = {[](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->click();
        return d.result();
    }};
    pareggio->click();
    EXPECT_EQ(ImportiExtra(1), QString());
    EXPECT_EQ(StatiComputo(1).Modificato, 0);

    // SI, 20 tied to article 2.
    Prova().dialoghi = {[](QDialog& d) {
                            EXPECT_TRUE(d.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))
                                            ->toPlainText()
                                            .contains(QStringLiteral("DA SOLO")));
                            d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
                            return d.result();
                        },
                        DigitaBarraImporti(QStringLiteral("txtEdit(1)"), QStringLiteral("20")),
                        DigitaBarraImporti(QStringLiteral("txtEdit(0)"), QStringLiteral("2"))};
    pareggio->click();
    EXPECT_EQ(ImportiExtra(1), QStringLiteral("20,00 n°2/1"));
    EXPECT_EQ(pareggio->text(), QStringLiteral("20,00 n°2/1"));
    EXPECT_EQ(StatiComputo(1).Modificato, -1);
    EXPECT_NE(c.f->Pannello(9)->text(), totale);

    // An article beyond the last leaves the amount untied, with the message.
    Prova().dialoghi = {DigitaBarraImporti(QStringLiteral("txtEdit(1)"), QStringLiteral("15")),
                        DigitaBarraImporti(QStringLiteral("txtEdit(0)"), QStringLiteral("99"))};
    Prova().risposte = {QMessageBox::Ok};
    pareggio->click();
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Capitolo ignorato perchè non esiste.")));
    EXPECT_EQ(ImportiExtra(1), QStringLiteral("15,00"));

    // 0 removes it and the caption comes back.
    Prova().dialoghi = {DigitaBarraImporti(QStringLiteral("txtEdit(1)"), QStringLiteral("0"))};
    pareggio->click();
    EXPECT_EQ(ImportiExtra(1), QString());
    EXPECT_EQ(pareggio->text(), QStringLiteral("Importo Extra"));
    EXPECT_EQ(c.f->Pannello(9)->text(), totale);
}

// The amount typed enters the totals as typed: stored in display form, shown again by the box
// the next time (Enter alone keeps it), saved to the prices companion and read back the same.
TEST(BarraImporti, ImportoExtraDigitatoEntraNeiTotaliESiConserva)
{
    const struct {
        const char* tasti;
        const char* articolo;
        const char* testo;
        double valore;
        const char* pannello9;
        const char* capitolo1; // chapter 1's total with its share of the amount
    } casi[] = {
        {"20", "2", "20,00 n°2/1", 20, "1.070,00", "320"},
        {"99>5", "0", "99,50", 99.5, "1.149,50", "300"},
        {",05", "3", "0,05 n°3/1", 0.05, "1.050,05", "300.05"},
        {"-20", "0", "-20,00", -20, "1.030,00", "300"},
    };
    ComputoConPannello c("digitato");
    ASSERT_NE(c.foglio, nullptr);
    QPushButton* pareggio = PulsanteBarra(c.foglio, "cmdPareggio");
    ASSERT_EQ(c.f->Pannello(9)->text(), QStringLiteral("1.050,00")); // 300 + 750
    ASSERT_EQ(c.foglio->Motore().TotaleSub(1), QStringLiteral("300"));
    bool primo = true;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.tasti);
        Prova().dialoghi.clear();
        if (primo) // the explanation before the first amount, answered SI
            Prova().dialoghi.push_back([](QDialog& d) {
                d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
                return d.result();
            });
        primo = false;
        Prova().dialoghi.push_back(BatteBarraImporti(QStringLiteral("txtEdit(1)"), QString::fromUtf8(caso.tasti)));
        Prova().dialoghi.push_back(BatteBarraImporti(QStringLiteral("txtEdit(0)"), QString::fromUtf8(caso.articolo)));
        pareggio->click();
        EXPECT_EQ(ImportiExtra(1), QString::fromUtf8(caso.testo));
        EXPECT_EQ(pareggio->text(), QString::fromUtf8(caso.testo));
        EXPECT_DOUBLE_EQ(ImportoExtra(-1, -1), caso.valore);
        EXPECT_EQ(c.f->Pannello(9)->text(), QString::fromUtf8(caso.pannello9));
        EXPECT_EQ(c.foglio->Motore().TotaleSub(1), QString::fromUtf8(caso.capitolo1));

        // Pressed again: the box shows the amount, the article box its tie; Enter keeps both.
        QString mostrato;
        Prova().dialoghi = {BatteBarraImporti(QStringLiteral("txtEdit(1)"), QString(), &mostrato),
                            BatteBarraImporti(QStringLiteral("txtEdit(0)"), QString())};
        pareggio->click();
        EXPECT_EQ(mostrato, QString::fromUtf8(caso.testo).section(QLatin1Char(' '), 0, 0));
        EXPECT_EQ(ImportiExtra(1), QString::fromUtf8(caso.testo));
        EXPECT_EQ(c.f->Pannello(9)->text(), QString::fromUtf8(caso.pannello9));

        // Saved and read back from the companion.
        QString errore;
        ASSERT_TRUE(SalvaComputo(c.foglio->Dati(), 1, c.percorso, &errore)) << errore.toStdString();
        QList<RigaFilePrezzi> righe;
        ASSERT_TRUE(LeggeFilePrezzi(PercorsoFilePrezzi(c.percorso), righe));
        ASSERT_FALSE(righe.isEmpty());
        EXPECT_EQ(righe.first().tipo, TipoRigaPrezzi::ImportoExtra);
        EXPECT_EQ(righe.first().testo, QString::fromUtf8(caso.testo));
        EXPECT_DOUBLE_EQ(ImportoExtra(righe.first().testo, -1, -1), caso.valore);
    }
}

TEST(BarraImporti, AiutoPartiSimiliEVuotiEliminati)
{
    ComputoConPannello c("vuoti");
    ASSERT_NE(c.foglio, nullptr);
    Prova().risposte = {QMessageBox::Ok};
    PulsanteBarra(c.foglio, "cmdAiutoCorpi")->click();
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Le Parti Simili sono rappresentate")));

    // The empty row between the two rows of article 3 goes away with the button.
    const int righi = static_cast<int>(c.foglio->Dati().righi.lstQ.at(1).size());
    ASSERT_EQ(righi, 12);
    QPushButton* vuoti = PulsanteBarra(c.foglio, "cmdEliminaVuoti");
    ASSERT_NE(vuoti, nullptr);
    EXPECT_EQ(vuoti->toolTip(), QStringLiteral("Elimina Righi Vuoti"));
    vuoti->click();
    EXPECT_EQ(static_cast<int>(c.foglio->Dati().righi.lstQ.at(1).size()), righi - 1);
    EXPECT_EQ(c.foglio->Dati().righi.lstQ.at(1).at(9).Testo(0), QStringLiteral("Locale secondo"));

    // The article text to the bottom strip and back.
    QPushButton* scrol = PulsanteBarra(c.foglio, "cmdScrol");
    ASSERT_NE(scrol, nullptr);
    QPlainTextEdit* testo = c.f->TestoArticolo();
    scrol->click();
    EXPECT_EQ(testo->parentWidget()->objectName(), QStringLiteral("PicSotto"));
    EXPECT_GT(testo->parentWidget()->height(), 0);
    scrol->click();
    EXPECT_EQ(testo->parentWidget(), c.f->PannelloLaterale());
    EXPECT_EQ(c.f->findChild<QWidget*>(QStringLiteral("PicSotto"))->height(), 0);
}

TEST(BarraImporti, SalConQuantitaEccedenteInRosso)
{
    ComputoConPannello c("sal", QStringLiteral("SAL_01"));
    ASSERT_NE(c.foglio, nullptr);
    EXPECT_TRUE(c.foglio->findChild<QLabel*>(QStringLiteral("StatusBar1(4)"))->isVisibleTo(c.foglio));
    EXPECT_FALSE(PulsanteBarra(c.foglio, "cmdPareggio")->isVisibleTo(c.foglio));
    QLineEdit* txtSal = c.f->TxtSal();
    const QString chiave = QStringLiteral("Regione2024/E.1.1/m") + Segno::Separatore1 + QStringLiteral("Muratura");
    const struct {
        const char* previsto;
        const char* testo;
        bool rosso;
    } casi[] = {{"3", "2.00", true}, {"10", "-5.00", false}, {"3", "2.00", true}};
    for (const auto& caso : casi) {
        QuantitaRiferimento = {chiave, QString::fromLatin1(caso.previsto)};
        c.foglio->SelezionaRigoFoglio(RighiCodicePannello[1]);
        c.foglio->SelezionaRigoFoglio(RighiCodicePannello[0] + 1);
        EXPECT_EQ(txtSal->text(), QString::fromLatin1(caso.testo));
        EXPECT_EQ(txtSal->palette().color(QPalette::Base), caso.rosso ? ColoreQB(12) : ColoreQB(15));
        EXPECT_EQ(txtSal->palette().color(QPalette::Text), caso.rosso ? ColoreQB(14) : ColoreQB(0));
    }
    // Off any article the label names the statement.
    c.foglio->ApreCapitolo(2);
    c.foglio->SelezionaRigoFoglio(1);
    EXPECT_EQ(txtSal->text(), QStringLiteral("S.A.L."));
    QuantitaRiferimento.clear();
}

// The sheet with its top bar and side panel for the three kinds of bill, at both screen sizes,
// saved where VELMIRAN_SCHERMATE says (the test folder otherwise).
TEST(BarraImporti, SchermateProgettoVarianteSal)
{
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(cartella);
    for (const char* tipo : {"Progetto01", "Variante01", "SAL_01"}) {
        ComputoConPannello c(tipo, QString::fromLatin1(tipo));
        ASSERT_NE(c.foglio, nullptr) << tipo;
        c.ClicCella(1, ModelloArticoliCapitolo::ColonnaSegno);
        c.ClicCella(1, ColArticolo);
        for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
            c.f->resize(misura);
            QApplication::processEvents();
            c.foglio->ScriveFoglio(true);
            QApplication::processEvents();
            EXPECT_TRUE(c.f->grab().save(cartella
                                         + QStringLiteral("/barra-%1-%2x%3.png")
                                               .arg(QString::fromLatin1(tipo))
                                               .arg(misura.width())
                                               .arg(misura.height())));
        }
    }
}

// The lump-sum accounting chapter of a statement: its buttons, and the works archive that the
// insertion builds from the bill of reference; a reference missing, or an archive that cannot be
// written, leaves the bill as it was with the reason.
TEST(BarraImporti, CapitoloLavoriACorpoEArchivioCorpi)
{
    ComputoConPannello c("corpi", QStringLiteral("SAL_01"), Capitolo2Pannello::LavoriACorpo);
    ASSERT_NE(c.foglio, nullptr);
    ComputiRiferimento(1, 1) = QStringLiteral("Progetto01");
    c.foglio->ApreCapitolo(2);
    ASSERT_TRUE(c.foglio->CapitoloCorpiContabili());
    EXPECT_TRUE(PulsanteBarra(c.foglio, "cmdRif")->isVisible());
    EXPECT_EQ(PulsanteBarra(c.foglio, "cmdRif")->text(), QStringLiteral("Riferimento a:\nProgetto01"));
    EXPECT_TRUE(PulsanteBarra(c.foglio, "cmdTagliaCorpi")->isVisible());
    EXPECT_EQ(PulsanteBarra(c.foglio, "cmdAiutoCorpi")->text(),
              QStringLiteral("??? - Considerazioni sulle Percentuali d'Avanzamento"));
    EXPECT_EQ(c.f->Pulsante(1)->text(), QStringLiteral("CORPI D'OPER&A"));
    QString aiuto;
    Prova().dialoghi = {[&](QDialog& d) {
        aiuto = d.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText();
        return int(QDialog::Accepted);
    }};
    PulsanteBarra(c.foglio, "cmdAiutoCorpi")->click();
    EXPECT_TRUE(aiuto.startsWith(QStringLiteral("In questo Capitolo Speciale l'unico input possibile")));

    const QString cartella = c.cartella + QStringLiteral("/dati/Scuola_Vlm");
    const int righi = static_cast<int>(c.foglio->Dati().righi.lstQ.at(2).size());
    auto invariato = [&] {
        EXPECT_EQ(static_cast<int>(c.foglio->Dati().righi.lstQ.at(2).size()), righi);
        EXPECT_EQ(StatiComputo(1).Modificato, 0);
        EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
    };
    // No bill of reference on disk.
    Prova().messaggiQualsiasi = false;
    Prova().messaggi.clear();
    Prova().risposte = {QMessageBox::Ok};
    c.foglio->InserimGestionePrezzi();
    ASSERT_FALSE(Prova().messaggi.isEmpty());
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Il computo di riferimento")));
    invariato();

    // The reference with its lump-sum part; a folder where the archive goes cannot be replaced.
    ScriveComputoPannello(cartella + QStringLiteral("/Progetto01"), Capitolo2Pannello::Corpo);
    QDir().mkpath(cartella + QStringLiteral("/Progetto01_CdO"));
    Prova().messaggi.clear();
    Prova().risposte = {QMessageBox::Ok};
    c.foglio->InserimGestionePrezzi();
    invariato();
    EXPECT_TRUE(QFileInfo(cartella + QStringLiteral("/Progetto01_CdO")).isDir());
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("Progetto01_CdO")))
        << Prova().UltimoMessaggio().toStdString();

    // "Elimina Archivio Corpi d'Opera" answered No keeps everything.
    QDir(cartella + QStringLiteral("/Progetto01_CdO")).removeRecursively();
    ScriveFileProva(cartella + QStringLiteral("/Progetto01_CdO"), {QStringLiteral("{\\rtf1 }")});
    Prova().risposte = {QMessageBox::No};
    PulsanteBarra(c.foglio, "cmdTagliaCorpi")->click();
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Con questa opzione non vengono eliminati")));
    invariato();
    EXPECT_TRUE(QFileInfo(cartella + QStringLiteral("/Progetto01_CdO")).isFile());

    // A later statement forbids it; without one, Yes deletes the archive.
    ScriveComputoPannello(cartella + QStringLiteral("/SAL_02"));
    Prova().risposte = {QMessageBox::Ok};
    PulsanteBarra(c.foglio, "cmdTagliaCorpi")->click();
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("Operazione non consentita perchè il lavoro contiene SAL di ordine superiore."));
    EXPECT_TRUE(QFileInfo(cartella + QStringLiteral("/Progetto01_CdO")).isFile());
    QFile::remove(cartella + QStringLiteral("/SAL_02"));
    QFile::remove(cartella + QStringLiteral("/SAL_02_Prz"));
    Prova().risposte = {QMessageBox::Yes};
    Prova().messaggiQualsiasi = true; // the block deletion may tell what it did
    PulsanteBarra(c.foglio, "cmdTagliaCorpi")->click();
    EXPECT_FALSE(QFileInfo::exists(cartella + QStringLiteral("/Progetto01_CdO")));
}

TEST(BarraImporti, CasellaSalColoriInOgniGruppo)
{
    // txtSal takes the statement's colours in every colour group at each move, whatever colours
    // it had been given meanwhile in any one group.
    ComputoConPannello c("salgruppi", QStringLiteral("SAL_01"));
    ASSERT_NE(c.foglio, nullptr);
    QLineEdit* txtSal = c.f->TxtSal();
    const QString chiave = QStringLiteral("Regione2024/E.1.1/m") + Segno::Separatore1 + QStringLiteral("Muratura");
    QuantitaRiferimento = {chiave, QStringLiteral("3")};
    auto colori = [&](QColor fondo, QColor testo) {
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            EXPECT_EQ(txtSal->palette().brush(g, QPalette::Base), QBrush(fondo)) << g;
            EXPECT_EQ(txtSal->palette().brush(g, QPalette::Text), QBrush(testo)) << g;
        }
    };
    c.foglio->SelezionaRigoFoglio(RighiCodicePannello[0] + 1);
    colori(ColoreQB(12), ColoreQB(14));
    const struct {
        QPalette::ColorGroup gruppo;
        QPalette::ColorRole ruolo;
    } cambi[] = {{QPalette::Active, QPalette::Base},
                 {QPalette::Inactive, QPalette::Text},
                 {QPalette::Disabled, QPalette::Base},
                 {QPalette::Disabled, QPalette::Text}};
    for (const auto& cambio : cambi) {
        SCOPED_TRACE(testing::Message() << "gruppo " << cambio.gruppo << ", ruolo " << cambio.ruolo);
        QPalette altra = txtSal->palette();
        altra.setColor(cambio.gruppo, cambio.ruolo, QColor(1, 2, 3));
        txtSal->setPalette(altra);
        c.foglio->SelezionaRigoFoglio(RighiCodicePannello[0] + 2);
        colori(ColoreQB(12), ColoreQB(14));
        // Off any article: the statement's label colours.
        txtSal->setPalette(altra);
        c.foglio->SelezionaRigoFoglio(RighiCodicePannello[1] + 1);
        c.foglio->ApreCapitolo(2);
        c.foglio->SelezionaRigoFoglio(1);
        colori(ColoreQB(1), ColoreQB(14));
        altra = txtSal->palette();
        altra.setColor(cambio.gruppo, cambio.ruolo, QColor(1, 2, 3));
        txtSal->setPalette(altra);
        c.foglio->SelezionaRigoFoglio(1);
        colori(ColoreQB(1), ColoreQB(14));
        c.foglio->ApreCapitolo(1);
    }
    QuantitaRiferimento.clear();
}
