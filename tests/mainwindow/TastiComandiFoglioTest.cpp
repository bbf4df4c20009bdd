// The function keys of the sheet (F1 guide, F4 chapters, F12 on the lump-sum price row, Esc
// closing the find panel), the articles without price list (F2 and the double click on their
// code row), and the commands that used to wait on the menus.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/finestre/Caselle.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "mainwindow/finestre/frmMDI.h"
#include "prices/finestre/frmEditaPrezzo.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/PannelloMobile.h"
#include "worksheet/finestre/ScritturaFoglio.h"
#include "worksheet/operazioni/ArticoloSenzaCodice.h"

#include <QHash>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using ProvaFoglio::Apre;
using ProvaFoglio::Avvia;
using ProvaFoglio::ScriveComputo;

void DoppioClicTastiComandi(FrmDati* foglio, int rigo)
{
    FoglioDisegnato* s = foglio->Foglio();
    foglio->SelezionaRigoFoglio(rigo);
    const QPointF punto(s->UnitaX() * 8, s->AltezzaRigo() * (rigo - foglio->Vista().PrimoRigoVisibile) + 3);
    QMouseEvent doppio(QEvent::MouseButtonDblClick, punto, s->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(s, &doppio);
}

// The price editor filled as the user would and confirmed.
std::function<int(QDialog&)> EditorTastiComandi(const QString& unita, const QString& prezzo, const QString& testo,
                                                QString* titolo = nullptr, QString* prezzoMostrato = nullptr)
{
    return [=](QDialog& d) {
        auto& e = dynamic_cast<frmEditaPrezzo&>(d);
        e.Prepara();
        if (titolo)
            *titolo = e.windowTitle();
        if (prezzoMostrato)
            *prezzoMostrato = e.txtPrezzo[0]->text();
        e.Text3->setText(unita);
        e.txtPrezzo[0]->setText(prezzo);
        if (!testo.isEmpty())
            e.ImpostaEsteso(testo);
        e.cmdOK_Click();
        return e.result();
    };
}

} // namespace

TEST(TastiComandiFoglio, TastiFunzioneDelFoglio)
{
    CartelleAvvio cartelle("tasti-funzione");
    const auto g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 3, 2);
    // The guide the program ships, in its folder.
    auto f = ProvaFoglio::AvviaConTariffeEsempio();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    QWidget* s = foglio->Foglio();

    // F1 on a measurement row: the guide at the sheet's page.
    foglio->SelezionaRigoFoglio(g.righiCodice.at(0) + 1);
    Prova().dialoghi << [](QDialog&) { return 0; };
    ProvaFoglio::Tasto(s, Qt::Key_F1);
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{"frmGuida"});

    // F12 on a measurement row does nothing; on the lump-sum price row (and a double click on
    // it) it explains the quantity to type.
    ProvaFoglio::Tasto(s, Qt::Key_F12);
    EXPECT_EQ(Prova().dialoghiMostrati.size(), 1);
    QString nota;
    const auto leggeNota = [&nota](QDialog& d) {
        const auto testi = d.findChildren<QWidget*>();
        for (QWidget* w : testi) {
            if (auto* t = qobject_cast<QPlainTextEdit*>(w))
                nota += t->toPlainText();
            else if (w->property("plainText").isValid())
                nota += w->property("plainText").toString();
        }
        return 1;
    };
    const int prezzoCorpo = g.righiCodice.at(2) + 1;
    foglio->SelezionaRigoFoglio(prezzoCorpo);
    Prova().dialoghi << leggeNota;
    ProvaFoglio::Tasto(s, Qt::Key_F12);
    ASSERT_EQ(Prova().dialoghiMostrati.size(), 2);
    EXPECT_EQ(Prova().dialoghiMostrati.at(1), "frmSoloHelp");
    EXPECT_TRUE(nota.contains(QStringLiteral("Nota valida per Articoli con unità di misurta"))) << nota.toStdString();
    Prova().dialoghi << [](QDialog&) { return 1; };
    DoppioClicTastiComandi(foglio, prezzoCorpo);
    EXPECT_EQ(Prova().dialoghiMostrati.size(), 3);
    EXPECT_EQ(Prova().dialoghiMostrati.at(2), "frmSoloHelp");

    // F4 on the sheet: the chapter editor.
    Prova().dialoghi << [](QDialog&) { return 0; };
    ProvaFoglio::Tasto(s, Qt::Key_F4);
    EXPECT_EQ(Prova().dialoghiMostrati.value(3), "frmCapitoli");
    EXPECT_EQ(f->findChild<QAction*>(QStringLiteral("mnuCapitoli"))->shortcut(), QKeySequence(Qt::Key_F4));

    // Ctrl+F opens the find panel, Esc on the sheet closes it.
    ProvaFoglio::Tasto(s, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(foglio->PannelloTrovaAperto());
    s->setFocus();
    ProvaFoglio::Tasto(s, Qt::Key_Escape);
    EXPECT_FALSE(foglio->PannelloTrovaAperto());
    // Its "?" explains it, its "R" puts it back by the sheet's right edge after a move.
    ProvaFoglio::Tasto(s, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(foglio->PannelloTrovaAperto());
    QWidget* pannello = foglio->PicNum();
    const QPoint posto = pannello->pos();
    pannello->move(posto + QPoint(-40, 30));
    pannello->findChild<QPushButton*>(QStringLiteral("Command1(4)"))->click();
    EXPECT_EQ(pannello->pos(), posto);
    Prova().dialoghi << [](QDialog&) { return 1; };
    pannello->findChild<QPushButton*>(QStringLiteral("Command1(6)"))->click();
    EXPECT_EQ(Prova().dialoghiMostrati.value(4), "frmSoloHelp");
    pannello->findChild<QPushButton*>(QStringLiteral("cmdEsce"))->click();
    EXPECT_FALSE(foglio->PannelloTrovaAperto());
    EXPECT_EQ(StatiComputo(1).Modificato, 0);
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(TastiComandiFoglio, ArticoloSenzaCodiceInseritoEModificato)
{
    CartelleAvvio cartelle("senza-codice");
    const auto g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 3, 2);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    QAction* f2 = f->findChild<QAction*>(QStringLiteral("mnuSenzaCodice"));
    ASSERT_EQ(f2->shortcut(), QKeySequence(Qt::Key_F2));
    const int voci = foglio->Motore().voci.Righe();

    // Cancelled: nothing changes.
    Prova().dialoghi << [](QDialog& d) {
        auto& e = dynamic_cast<frmEditaPrezzo&>(d);
        e.Prepara();
        e.cmdAnnulla_Click();
        return e.result();
    };
    foglio->SelezionaRigoFoglio(g.righiCodice.at(1));
    f2->trigger();
    EXPECT_EQ(foglio->Motore().voci.Righe(), voci);
    EXPECT_EQ(StatiComputo(1).Modificato, 0);

    // F2 before article 2: a new article 2 without price list, the others renumbered.
    QString titolo;
    Prova().dialoghi << EditorTastiComandi(QStringLiteral("m2"), QStringLiteral("12,50"),
                                           QStringLiteral("Tinteggiatura delle pareti"), &titolo);
    f2->trigger();
    EXPECT_EQ(titolo, MessaggiSenzaCodice::Titolo);
    ASSERT_EQ(foglio->Motore().voci.Righe(), voci + 1);
    const TabellaVoci& v = foglio->Motore().voci;
    EXPECT_EQ(v.Cella(2, ColArticolo), "SenzaCodice");
    EXPECT_EQ(v.Cella(2, ColTariffa), "");
    EXPECT_EQ(v.Cella(2, ColUnita), "m2");
    EXPECT_DOUBLE_EQ(v.Cella(2, ColPrezzoTariffa).toDouble(), 12.5);
    EXPECT_TRUE(v.Cella(2, ColTesto).contains(QStringLiteral("Tinteggiatura")));
    EXPECT_NE(StatiComputo(1).Modificato, 0);

    // Its code row double clicked: its editor, its price changed, the amount follows.
    const int ic = v.Cella(2, ColRigoCodice).toInt();
    foglio->SelezionaRigoFoglio(ic + 1);
    foglio->Dati().righi.lstQ[1][ic + 1].ImpostaCella(2, QStringLiteral("2"));
    foglio->Motore().ConfermaRigo(1, ic + 1);
    foglio->SelezionaRigoFoglio(ic);
    QString prezzoMostrato;
    Prova().dialoghi << EditorTastiComandi(QStringLiteral("m2"), QStringLiteral("20,00"), QString(), nullptr,
                                           &prezzoMostrato);
    DoppioClicTastiComandi(foglio, ic);
    EXPECT_EQ(Prova().dialoghiMostrati.value(Prova().dialoghiMostrati.size() - 1), "frmEditaPrezzo");
    EXPECT_TRUE(prezzoMostrato.startsWith(QStringLiteral("12,5"))) << prezzoMostrato.toStdString();
    EXPECT_DOUBLE_EQ(v.Cella(2, ColPrezzoTariffa).toDouble(), 20);
    EXPECT_DOUBLE_EQ(v.Cella(2, ColImporto).toDouble(), 20 * v.Cella(2, ColQuantita).toDouble());

    // "Acorpo" while its rows hold a quantity: refused, the article as it was.
    Prova().dialoghi << EditorTastiComandi(QStringLiteral("Acorpo"), QStringLiteral("30,00"), QString());
    Prova().risposte << QMessageBox::Ok;
    DoppioClicTastiComandi(foglio, ic);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiSenzaCodice::ACorpoConDati);
    EXPECT_EQ(v.Cella(2, ColUnita), "m2");
    EXPECT_DOUBLE_EQ(v.Cella(2, ColPrezzoTariffa).toDouble(), 20);
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(TastiComandiFoglio, ComandiNonPiuInAttesa)
{
    CartelleAvvio cartelle("comandi-pronti");
    const auto g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 2, 1);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    // The Modifica menu opened: no command of the sheet is greyed for waiting, Ctrl+I stays enabled.
    auto* modifica = f->findChild<QMenu*>(QStringLiteral("mnuModifica"));
    ASSERT_NE(modifica, nullptr);
    QHash<QString, bool> prima;
    for (const char* nome : {"mnuSQuantita", "mnuNuovoRif", "mnuInserimentoArticolo", "mnuSenzaCodice"}) {
        if (auto* a = f->findChild<QAction*>(QString::fromLatin1(nome)))
            prima.insert(QString::fromLatin1(nome), a->isEnabled());
    }
    emit modifica->aboutToShow();
    for (auto p = prima.cbegin(); p != prima.cend(); ++p)
        EXPECT_EQ(f->findChild<QAction*>(p.key())->isEnabled(), p.value()) << qPrintable(p.key());
    EXPECT_TRUE(f->findChild<QAction*>(QStringLiteral("mnuInserimentoArticolo"))->isEnabled());
    emit modifica->aboutToHide();
}

TEST(TastiComandiFoglio, PulsantiConIconaHannoUnNomeAccessibile)
{
    CartelleAvvio cartelle("nomi-accessibili");
    const auto g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 2, 1);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    // Every button that shows only a picture or a few letters is read by its tool tip.
    for (QWidget* finestra : {static_cast<QWidget*>(f.get()), static_cast<QWidget*>(foglio)}) {
        const auto pulsanti = finestra->findChildren<QAbstractButton*>();
        for (QAbstractButton* b : pulsanti) {
            const QString testo = b->text().remove(QLatin1Char('&')).simplified();
            // Qt's own, and the bar's disabled filler, are not controls of ours to name.
            if (testo.size() > 4 || b->objectName().startsWith(QStringLiteral("qt_"))
                || b->objectName() == QStringLiteral("cmdVuoto")
                || QLatin1String(b->metaObject()->className()) == QLatin1String("QTableCornerButton"))
                continue;
            EXPECT_FALSE(b->accessibleName().isEmpty())
                << b->objectName().toStdString() << " " << b->metaObject()->className() << " in "
                << (b->parentWidget() ? b->parentWidget()->objectName().toStdString() : std::string());
            if (!b->toolTip().isEmpty()) {
                EXPECT_EQ(b->accessibleName(), b->toolTip().simplified()) << b->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(f->findChild<QAbstractButton*>(QStringLiteral("cmdIcone(2)"))->accessibleName(),
              "Salva il Computo Corrente");
    EXPECT_EQ(f->findChild<QAbstractButton*>(QStringLiteral("Image2(1)"))->accessibleName(), "Calcolatrice");
    EXPECT_FALSE(foglio->findChild<QAbstractButton*>(QStringLiteral("cmdScrolTest"))->accessibleName().isEmpty());
}
