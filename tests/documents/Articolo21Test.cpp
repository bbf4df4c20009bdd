// The 75 % list and its window, and the progress statement by chapters: the rule that hides the
// articles past 75 %, the runs of chapters of equal title, the net amounts on a net base.

#include "SupportoContabili.h"
#include "core/Cartelle.h"
#include "core/Grafica.h"
#include "core/RtfLettore.h"
#include "core/TestoFile.h"
#include "documents/DatiLavoro.h"
#include "documents/ListaArticolo21.h"
#include "documents/StampaSalCapitoli.h"
#include "documents/finestre/frmGrafico.h"
#include "supporto/ControlloRtf.h"
#include "supporto/InterfacciaProva.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

QList<RigaIncidenza> RigheProvaArticolo21(const QList<double>& quote)
{
    QList<RigaIncidenza> righe;
    for (int i = 0; i < quote.size(); ++i) {
        RigaIncidenza r;
        r.voce = i + 1;
        r.numero = QString::number(i + 1).rightJustified(4);
        r.articolo = QStringLiteral("A.%1").arg(i + 1);
        r.quota = quote.at(i);
        righe << r;
    }
    return righe;
}

CapitoloSal CapitoloProvaSal(const QString& titolo, double importo)
{
    return {QString(Segno::SeparatoreTitolo) + QLatin1Char('/') + Segno::SeparatoreTitolo + QLatin1Char('/') + titolo
                + Segno::FineTitolo + QStringLiteral("000001"),
            importo};
}

} // namespace

TEST(Articolo21, RegolaDelSettantacinquePerCento)
{
    const struct {
        QList<double> quote;
        QList<bool> visibili;
    } casi[] = {
        {{40, 30, 10, 8, 7}, {true, true, true, false, false}},
        {{50, 25, 10}, {true, true, true}}, // exactly 75 after the second: the third is shown too
        {{100}, {true}},
        {{0, 0, 0}, {true, true, true}}, // no base: nothing passes 75
    };
    for (const auto& c : casi)
        EXPECT_EQ(VisibiliSettantacinque(c.quote), c.visibili);

    // The document's rows follow the item numbers as numbers.
    TabellaVoci voci;
    for (int i = 1; i <= 10; ++i) {
        QStringList celle(NumeroColonneVoci);
        celle[ColNumero] = QString::number(i).rightJustified(4);
        celle[ColArticolo] = QStringLiteral("A.%1").arg(i);
        voci.AggiungeRiga(celle);
    }
    QList<RigaIncidenza> righe = RigheProvaArticolo21({5, 5});
    righe[0].voce = 10;
    righe[0].numero = QStringLiteral("  10");
    righe[0].importo = QStringLiteral("       1.234,50");
    righe[1].voce = 9;
    righe[1].numero = QStringLiteral("   9");
    const RighiSalUniti unite = RighiArticolo21(voci, righe);
    ASSERT_EQ(unite.size(), 2);
    EXPECT_EQ(unite.at(0).celle.at(ColArticolo), QStringLiteral("A.9"));
    EXPECT_EQ(unite.at(1).celle.at(ColImporto), QStringLiteral("1234.50"));
}

TEST(Articolo21, FinestraConLaVistaDelSettantacinque)
{
    frmGrafico finestra(RigheProvaArticolo21({40, 30, 10, 8, 7}), true);
    QList<RigaIncidenza> stampate;
    finestra.stampa = [&stampate](QWidget*, const QList<RigaIncidenza>& r) { stampate = r; };
    finestra.show();
    auto* interruttore = finestra.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"));
    auto* griglia = finestra.findChild<QTableWidget*>(QStringLiteral("FGrid1"));
    EXPECT_TRUE(finestra.VistaSettantacinque());
    EXPECT_EQ(interruttore->text(), TestoVisualizzaTutto);
    EXPECT_TRUE(interruttore->font().bold());
    EXPECT_FALSE(griglia->isRowHidden(2));
    EXPECT_TRUE(griglia->isRowHidden(3));
    finestra.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->click();
    EXPECT_EQ(stampate.size(), 3);
    // Esc works the switch: every row shown and printed.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&finestra, &esc);
    EXPECT_FALSE(finestra.VistaSettantacinque());
    EXPECT_EQ(interruttore->text(), TestoSettantacinque);
    EXPECT_FALSE(griglia->isRowHidden(4));
    finestra.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->click();
    EXPECT_EQ(stampate.size(), 5);
    finestra.hide();
    finestra.show(); // back from the offer: the view stays as it was
    EXPECT_FALSE(finestra.VistaSettantacinque());

    // The chart: no switch, no document; a heading click sorts numbers as numbers.
    QList<RigaIncidenza> righe = RigheProvaArticolo21({9.5, 12, 3});
    righe[0].numero = QStringLiteral("  10");
    righe[1].numero = QStringLiteral("   9");
    righe[2].numero = QStringLiteral(" 100");
    frmGrafico grafico(righe, false);
    grafico.show();
    EXPECT_FALSE(grafico.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->isVisible());
    grafico.OrdinaColonna(0);
    const QTableWidget* g = grafico.findChild<QTableWidget*>(QStringLiteral("FGrid1"));
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("   9"));
    EXPECT_EQ(g->item(2, 0)->text(), QStringLiteral(" 100"));
    grafico.OrdinaColonna(0);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral(" 100"));
    // The table's heading format, widths and bar column; the summary window's place and size.
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), QStringLiteral("Np."));
    EXPECT_EQ(g->horizontalHeaderItem(8)->text(), QStringLiteral("Rappresentazione grafica"));
    EXPECT_EQ(g->columnWidth(2), TwipsInPixel(1200));
    EXPECT_EQ(g->columnWidth(7), TwipsInPixel(800));
    EXPECT_EQ(g->item(0, 1)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(g->item(0, 4)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(g->item(0, 8)->foreground().color(), ColoreQB(1));
    EXPECT_EQ(grafico.size(), QGuiApplication::primaryScreen()->availableGeometry().size());
}

TEST(SalCapitoli, CorseDiCapitoliUguali)
{
    const QList<RigaSalCapitoli> a =
        RigheSalCapitoli({CapitoloProvaSal(QStringLiteral("Scavi"), 100), CapitoloProvaSal(QStringLiteral("scavi"), 50),
                          CapitoloProvaSal(QStringLiteral("Murature"), 250)},
                         800);
    ASSERT_EQ(a.size(), 2);
    EXPECT_DOUBLE_EQ(a.at(0).importo, 150);
    EXPECT_EQ(a.at(0).incidenza, QStringLiteral("18.750"));
    EXPECT_EQ(a.at(1).incidenza, QStringLiteral("31.250"));
    const QList<RigaSalCapitoli> b = RigheSalCapitoli({CapitoloProvaSal(QStringLiteral("Scavi"), 100),
                                                       CapitoloProvaSal(QStringLiteral("Murature"), 50),
                                                       CapitoloProvaSal(QStringLiteral("Scavi"), 250)},
                                                      0);
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(b.at(2).incidenza, QString()); // no reference amount: no incidence
    EXPECT_EQ(RigheSalCapitoli({CapitoloProvaSal(QStringLiteral("Scavi"), 10)}, 100).size(), 1);
}

// The third statement by chapters as the final account: the chapters' amounts net of the rebate,
// on the net works up to the statement.
TEST(SalCapitoli, ImportiNettiSuBaseNetta)
{
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    const QString cartella = ProvaContabili::LavoroContabili(QStringLiteral("Capitoli_Vlm"));
    ProvaQuantitaSal::SalAperto sal(cartella + QStringLiteral("/SAL_03"));
    Messaggi letti;
    LeggeDatiGenerali(QString(), letti, cartella);
    OpzioniDocumenti opzioni;
    opzioni.ultimo = true;
    QString percorso;
    Messaggi messaggi;
    ASSERT_EQ(StampaSalCapitoli(*sal.motore, DatiLavoroDelComputo(sal.percorso), opzioni, percorso, messaggi), -1);
    QByteArray rtf;
    ASSERT_TRUE(LeggeFileByte(percorso, rtf));
    EXPECT_EQ(VerificaRtf(rtf), QString());
    const QString testo = RtfInTesto(rtf).testo.simplified();
    // Scavi 300 and Opere 110 in this statement, less 10 %; the net works to date 2637.
    for (const char* atteso :
         {"Importo Netto a Consuntivo = € 2.637,00", "Scavi", "10.239", "270,00", "Opere", "3.754", "99,00",
          "Sommano Netti", "13,993", "369,00", "Importo effettivo netto a tutto il 3° S.A.L.", "2.637,00"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();

    // An earlier statement's companion of an old version: nothing written.
    ScriveFileProva(cartella + QStringLiteral("/SAL_02_Prz"), {QStringLiteral("vecchio")});
    EXPECT_EQ(StampaSalCapitoli(*sal.motore, DatiLavoroDocumenti(), opzioni, percorso, messaggi), 0);
    EXPECT_TRUE(percorso.isEmpty());
}
