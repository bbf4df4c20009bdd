// Quantities taken from other articles on an open bill: Ctrl+Q and the "Q" icon with the
// choice of the article, a loop refused and offered again, the replacement by a double click
// on a reference row, the references panel ("lstQ") with its buttons and its passes, and the
// keys that close it.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "accounting/finestre/ModelloRiepilogo.h"
#include "accounting/finestre/frmRiepiloghi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/PannelloMobile.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/operazioni/QuantitaVoce.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using ProvaFoglio::Apre;
using ProvaFoglio::Avvia;
using ProvaFoglio::ScriveComputo;

// A handler of the summary shown for the choice that picks the article numbered numero (0:
// closes it), and records the mode word it was opened with, the numbers offered and the one
// current at first.
std::function<int(QDialog&)> ScegliQuantitaVoce(int numero, QStringList* offerti = nullptr,
                                                QString* preselezionato = nullptr, QString* modo = nullptr)
{
    return [=](QDialog& d) {
        auto* f = dynamic_cast<frmRiepiloghi*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        if (modo)
            *modo = ModoScambio;
        ModelloRiepilogo* m = f->Modello();
        auto numeroDellaRiga = [m](int r) { return m->Testo(r, ColNumero).trimmed(); };
        if (preselezionato)
            *preselezionato = numeroDellaRiga(f->Griglia()->currentIndex().row());
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->Titolo(r))
                continue;
            if (offerti)
                *offerti << numeroDellaRiga(r);
            if (numeroDellaRiga(r) == QString::number(numero))
                f->Griglia()->setCurrentIndex(m->index(r, ColTesto));
        }
        if (numero > 0)
            ProvaFoglio::Tasto(f->Griglia(), Qt::Key_Return);
        else
            d.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
        return d.result();
    };
}

QString CampoQuantitaVoce(FrmDati* foglio, int k, int r, const char* campo)
{
    QString record = foglio->Dati().Cella(k, r, 0);
    return CampoRigoRiferimento(record, QString::fromLatin1(campo), QString(Segno::Paragrafo)).trimmed();
}

QString QuantitaArticoloVoce(FrmDati* foglio, int voce)
{
    return foglio->Motore().voci.Cella(voce, ColQuantita);
}

void DoppioClicQuantitaVoce(FrmDati* foglio, int rigo, double unitaX)
{
    FoglioDisegnato* s = foglio->Foglio();
    const QPointF punto(s->UnitaX() * unitaX, s->AltezzaRigo() * (rigo - foglio->Vista().PrimoRigoVisibile) + 3);
    QMouseEvent premuto(QEvent::MouseButtonPress, punto, s->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(s, &premuto);
    QMouseEvent rilasciato(QEvent::MouseButtonRelease, punto, s->mapToGlobal(punto), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
    QApplication::sendEvent(s, &rilasciato);
    QMouseEvent doppio(QEvent::MouseButtonDblClick, punto, s->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(s, &doppio);
}

} // namespace

TEST(QuantitaVoceFoglio, NuovoRiferimentoCircolareRifiutatoEAltroCapitolo)
{
    CartelleAvvio cartelle("quantita-voce-nuovo");
    // Two chapters of three articles; article 2 takes the quantity of article 1, article 5
    // that of article 4.
    const auto g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 3, 2);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    QAction* comando = f->findChild<QAction*>(QStringLiteral("mnuSQuantita"));
    ASSERT_EQ(comando->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    const GrigliaCapitolo& primo = ProvaFoglio::RighiDelCapitolo(foglio, 1);
    const int righe = primo.size();
    const QString quantita1 = QuantitaArticoloVoce(foglio, 1);

    // Article 1 taking the quantity of article 2 would close a loop: refused with its message
    // and the choice offered again, where a cancel leaves the bill as it was.
    foglio->SelezionaRigoFoglio(g.righiCodice.at(0) + 1);
    QStringList offerti;
    QString modo, modoDiNuovo;
    Prova().dialoghi << ScegliQuantitaVoce(2, &offerti, nullptr, &modo)
                     << ScegliQuantitaVoce(0, nullptr, nullptr, &modoDiNuovo);
    Prova().risposte << QMessageBox::Ok;
    comando->trigger();
    EXPECT_EQ(Prova().dialoghiMostrati, (QStringList{"frmRiepiloghi", "frmRiepiloghi"}));
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiMotore::Circolarita.arg(2));
    EXPECT_EQ(modo, "rif");
    EXPECT_EQ(modoDiNuovo, "rif");
    // The summary of this chapter's articles only.
    EXPECT_EQ(offerti, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(primo.size(), righe);
    EXPECT_EQ(QuantitaArticoloVoce(foglio, 1), quantita1);
    EXPECT_EQ(StatiComputo(1).Modificato, 0);
    EXPECT_EQ(ModoScambio, "computo");

    // In chapter 2, article 6 takes the quantity of article 1 of chapter 1 (the "Q" icon).
    foglio->ApreCapitolo(2);
    const GrigliaCapitolo& secondo = ProvaFoglio::RighiDelCapitolo(foglio, 2);
    const int ic6 = foglio->Motore().voci.Cella(6, ColRigoCodice).toInt();
    foglio->SelezionaRigoFoglio(ic6 + 1);
    const double prima6 = QuantitaArticoloVoce(foglio, 6).toDouble();
    const int righe2 = secondo.size();
    offerti.clear();
    Prova().dialoghi << ScegliQuantitaVoce(1, &offerti);
    f->findChild<QAbstractButton*>(QStringLiteral("cmdIcone(11)"))->click();
    EXPECT_EQ(offerti, (QStringList{"1", "2", "3", "4", "5", "6"}));
    ASSERT_EQ(secondo.size(), righe2 + 1);
    EXPECT_EQ(secondo.at(ic6 + 1).Tipo(), TipoRigo::Riferimento);
    EXPECT_EQ(CampoQuantitaVoce(foglio, 2, ic6 + 1, "n"), "1");
    EXPECT_EQ(CampoQuantitaVoce(foglio, 2, ic6 + 1, "c"), "1");
    EXPECT_EQ(CampoQuantitaVoce(foglio, 2, ic6 + 1, "q"), quantita1);
    EXPECT_DOUBLE_EQ(QuantitaArticoloVoce(foglio, 6).toDouble(), prima6 + quantita1.toDouble());
    EXPECT_EQ(foglio->Vista().RgAttivo, ic6 + 1);
    EXPECT_NE(StatiComputo(1).Modificato, 0);

    // Article 4 taking the quantity of 5, which takes that of 4: a loop.
    const int ic4 = foglio->Motore().voci.Cella(4, ColRigoCodice).toInt();
    EsitoQuantitaVoce e = InserisceQuantitaVoce(foglio->Motore(), 2, ic4 + 1, 5);
    EXPECT_EQ(e.rigo, 0);
    EXPECT_TRUE(e.circolare);
    EXPECT_EQ(secondo.size(), righe2 + 1);
    // A missing article or one of a later chapter: refused, nothing written.
    for (const int numero : {99, 0, 5}) {
        e = InserisceQuantitaVoce(foglio->Motore(), 1, g.righiCodice.at(0) + 1, numero);
        EXPECT_EQ(e.rigo, 0) << numero;
        EXPECT_EQ(e.rifiuto, MessaggiQuantitaVoce::ArticoloNonValido.arg(numero)) << numero;
    }
    EXPECT_EQ(primo.size(), righe);
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(QuantitaVoceFoglio, DoppioClicSostituisceIlRiferimento)
{
    CartelleAvvio cartelle("quantita-voce-sostituisce");
    const auto g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 4, 2);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    // The reference row of article 2 (below its two measurement rows) points to article 1.
    const int rigo = g.righiCodice.at(1) + 3;
    ASSERT_EQ(ProvaFoglio::RighiDelCapitolo(foglio).at(rigo).Tipo(), TipoRigo::Riferimento);
    ASSERT_EQ(CampoQuantitaVoce(foglio, 1, rigo, "n"), "1");
    const GrigliaCapitolo& righi = ProvaFoglio::RighiDelCapitolo(foglio);
    const double misure2 = righi.at(rigo - 2).Testo(7).toDouble() + righi.at(rigo - 1).Testo(7).toDouble();
    const int righe = ProvaFoglio::RighiDelCapitolo(foglio).size();

    // Double click on it: the choice opens on article 1; article 3 replaces it in place.
    QString preselezionato, modo;
    Prova().dialoghi << ScegliQuantitaVoce(3, nullptr, &preselezionato, &modo);
    DoppioClicQuantitaVoce(foglio, rigo, 8);
    EXPECT_EQ(modo, "rif/1");
    EXPECT_EQ(preselezionato, "1");
    EXPECT_EQ(ModoScambio, "computo");
    EXPECT_EQ(ProvaFoglio::RighiDelCapitolo(foglio).size(), righe);
    EXPECT_EQ(CampoQuantitaVoce(foglio, 1, rigo, "n"), "3");
    EXPECT_EQ(CampoQuantitaVoce(foglio, 1, rigo, "q"), QuantitaArticoloVoce(foglio, 3));
    EXPECT_NEAR(QuantitaArticoloVoce(foglio, 2).toDouble(), misure2 + QuantitaArticoloVoce(foglio, 3).toDouble(),
                0.005);
    EXPECT_NE(StatiComputo(1).Modificato, 0);

    // The summary closed without a choice: the row points where it did.
    Prova().dialoghi << ScegliQuantitaVoce(0, nullptr, &preselezionato);
    DoppioClicQuantitaVoce(foglio, rigo, 8);
    EXPECT_EQ(preselezionato, "3");
    EXPECT_EQ(ProvaFoglio::RighiDelCapitolo(foglio).size(), righe);
    EXPECT_EQ(CampoQuantitaVoce(foglio, 1, rigo, "n"), "3");
    EXPECT_EQ(ModoScambio, "computo");

    // F1 on it tells what can be done there.
    Prova().risposte << QMessageBox::Ok;
    ProvaFoglio::Tasto(foglio->Foglio(), Qt::Key_F1);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiQuantitaVoce::OpzioniRigo);
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(QuantitaVoceFoglio, PannelloDeiRiferimenti)
{
    CartelleAvvio cartelle("quantita-voce-pannello");
    // The bill as written holds the copy of article 1's quantity as 0: out of date.
    const auto g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 4, 2);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    const int rigo = g.righiCodice.at(1) + 3;
    QAbstractButton* lstQ = f->findChild<QAbstractButton*>(QStringLiteral("cmdIcone(12)"));
    ASSERT_NE(lstQ, nullptr);
    EXPECT_EQ(lstQ->accessibleName(),
              "Visualizza la lista di degli Articoli con quantità che fanno riferimento ad altri articoli");
    lstQ->click();
    auto* pannello = foglio->findChild<QFrame*>(QStringLiteral("frmMove(1)"));
    ASSERT_NE(pannello, nullptr);
    EXPECT_TRUE(foglio->PannelloRiferimentiVisibile());
    EXPECT_TRUE(pannello->isVisible());
    auto* griglia = pannello->findChild<QTableWidget*>(QStringLiteral("FGrid1"));
    ASSERT_EQ(griglia->rowCount(), 1);
    EXPECT_EQ(griglia->item(0, 0)->text(), "2");
    EXPECT_EQ(griglia->item(0, 2)->text(), "0.00");
    EXPECT_EQ(griglia->item(0, 3)->text(), QuantitaArticoloVoce(foglio, 1));
    EXPECT_EQ(griglia->item(0, 4)->text(), "1");
    EXPECT_EQ(griglia->item(0, 6)->text(), QString::number(rigo));
    EXPECT_EQ(pannello->findChild<QLabel*>(QStringLiteral("lbIterazioni"))->text(), "    3");
    auto* aggiorna = pannello->findChild<QPushButton*>(QStringLiteral("Command1(0)"));
    ASSERT_TRUE(aggiorna->isEnabled());

    // "Aggiorna Riferimenti": the copy and article 2 follow article 1; the list says so.
    const double misure2 = ProvaFoglio::RighiDelCapitolo(foglio).at(rigo - 2).Testo(7).toDouble()
        + ProvaFoglio::RighiDelCapitolo(foglio).at(rigo - 1).Testo(7).toDouble();
    aggiorna->click();
    EXPECT_EQ(griglia->item(0, 3)->text(), "=====");
    EXPECT_EQ(CampoQuantitaVoce(foglio, 1, rigo, "q"), QuantitaArticoloVoce(foglio, 1));
    EXPECT_NEAR(QuantitaArticoloVoce(foglio, 2).toDouble(), misure2 + QuantitaArticoloVoce(foglio, 1).toDouble(),
                0.005);
    EXPECT_FALSE(aggiorna->isEnabled());
    EXPECT_NE(StatiComputo(1).Modificato, 0);

    // The number of passes: kept with the bill.
    pannello->findChild<QScrollBar*>(QStringLiteral("VScroll2"))->setValue(5);
    EXPECT_EQ(pannello->findChild<QLabel*>(QStringLiteral("lbIterazioni"))->text(), "    5");
    EXPECT_EQ(foglio->Dati().testata.NumeroIterazioni, 5);

    // A double click on the calling side goes to the reference row, on the other side to the
    // code row of the article referred to.
    emit griglia->cellDoubleClicked(0, 1);
    EXPECT_EQ(foglio->Vista().RgAttivo, rigo);
    emit griglia->cellDoubleClicked(0, 5);
    EXPECT_EQ(foglio->Vista().RgAttivo, g.righiCodice.at(0));

    // The icon again hides it; Esc on its list closes it as "&Esce" does.
    lstQ->click();
    EXPECT_FALSE(foglio->PannelloRiferimentiVisibile());
    lstQ->click();
    EXPECT_TRUE(foglio->PannelloRiferimentiVisibile());
    QKeyEvent escSullaLista(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(griglia, &escSullaLista);
    EXPECT_FALSE(foglio->PannelloRiferimentiVisibile());
    lstQ->click();
    EXPECT_TRUE(foglio->PannelloRiferimentiVisibile());

    // Its help, then Esc on the sheet closes it.
    Prova().dialoghi << [](QDialog& d) { return d.objectName() == "frmSoloHelp" ? 1 : 0; };
    pannello->findChild<QPushButton*>(QStringLiteral("Command1(2)"))->click();
    EXPECT_EQ(Prova().dialoghiMostrati.value(0), "frmSoloHelp");
    ProvaFoglio::Tasto(foglio->Foglio(), Qt::Key_Escape);
    EXPECT_FALSE(foglio->PannelloRiferimentiVisibile());
    EXPECT_FALSE(pannello->isVisible());
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(QuantitaVoceFoglio, PannelloInSolaLettura)
{
    CartelleAvvio cartelle("quantita-voce-lettura");
    const auto a = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 2, 2);
    const auto b = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Variante01")), 1, 4, 2);
    auto f = Avvia();
    ASSERT_NE(Apre(*f, a.percorso), nullptr);
    Prova().dialoghi = {[](QDialog& d) {
        d.findChild<QWidget*>(QStringLiteral("Option1(1)"))->setProperty("checked", true);
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
        return d.result();
    }};
    FrmDati* lettura = Apre(*f, b.percorso);
    ASSERT_NE(lettura, nullptr);
    ASSERT_TRUE(ComputoInSolaLettura());
    // Ctrl+Q refused on a read-only bill; the list shows, its update and passes are not offered.
    lettura->SelezionaRigoFoglio(b.righiCodice.at(0) + 1);
    Prova().risposte << QMessageBox::Ok;
    f->findChild<QAction*>(QStringLiteral("mnuSQuantita"))->trigger();
    EXPECT_EQ(Prova().UltimoMessaggio(), "Impossibile apportare modifiche ad un Computo in Solo Lettura.");
    lettura->QuantitaVoceLista(true, 0);
    auto* pannello = lettura->findChild<QFrame*>(QStringLiteral("frmMove(1)"));
    ASSERT_NE(pannello, nullptr);
    EXPECT_FALSE(pannello->findChild<QScrollBar*>(QStringLiteral("VScroll2"))->isEnabled());
    Prova().risposte << QMessageBox::Ok;
    lettura->Command1_Click(0);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiQuantitaVoce::SoloLetturaPannello);
}

TEST(QuantitaVoceFoglio, SchermateConIlPannelloDeiRiferimenti)
{
    CartelleAvvio cartelle("quantita-voce-schermate");
    const QString lavoro = cartelle.Dati(QStringLiteral("Scuola_Vlm"));
    QStringList percorsi;
    for (const char* nome : {"Progetto01", "Variante01", "SAL_01"})
        percorsi << ScriveComputo(lavoro + QLatin1Char('/') + QString::fromLatin1(nome), 2, 4, 3).percorso;
    // The statement as the file manager makes it: its date line and its bill of reference.
    QStringList righe = LeggeRigheProva(percorsi.at(2));
    righe[0] = QStringLiteral("|01/02/2024") + QChar(1) + QStringLiteral("2");
    righe[4] = QStringLiteral("0/Progetto01");
    ScriveFileProva(percorsi.at(2), righe);
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(cartella);
    for (const QString& percorso : percorsi) {
        auto f = Avvia();
        // What a statement tells on opening (its earlier statements, its quantities) is not
        // what this test looks at.
        Prova().messaggiQualsiasi = true;
        Prova().dialoghiQualsiasi = true;
        FrmDati* foglio = Apre(*f, percorso);
        ASSERT_NE(foglio, nullptr) << percorso.toStdString();
        QApplication::processEvents();
        foglio->SelezionaRigoFoglio(4);
        f->findChild<QAbstractButton*>(QStringLiteral("cmdIcone(12)"))->click();
        ASSERT_TRUE(foglio->PannelloRiferimentiVisibile());
        for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
            f->resize(misura);
            QApplication::processEvents();
            foglio->ScriveFoglio(true);
            QApplication::processEvents();
            // The panel stays on the sheet, whole.
            const QRect pannello = foglio->PicNum()->geometry();
            EXPECT_GE(pannello.left(), 0) << misura.width();
            EXPECT_LE(pannello.right(), foglio->width()) << misura.width();
            EXPECT_LE(pannello.bottom(), foglio->height()) << misura.width();
            const QString nome = QFileInfo(percorso).fileName();
            EXPECT_TRUE(f->grab().save(
                cartella
                + QStringLiteral("/riferimenti-%1-%2x%3.png").arg(nome).arg(misura.width()).arg(misura.height())));
        }
        // Another chapter shown: the panel lists its references (article 6 takes article 5's).
        foglio->ApreCapitolo(2);
        auto* griglia = foglio->findChild<QTableWidget*>(QStringLiteral("FGrid1"));
        ASSERT_EQ(griglia->rowCount(), 1);
        EXPECT_EQ(griglia->item(0, 0)->text(), "6");
        EXPECT_EQ(griglia->item(0, 4)->text(), "5");
        Prova().risposte = {QMessageBox::No};
        f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
    }
}
