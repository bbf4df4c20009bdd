// A search through the groups of a tariff: a word found in the first pass over the groups
// leaves on screen exactly what the window paints afresh, and a search that goes on shows its
// panel and the captions for stopping it right after that pass, then the found article.

#include "SupportoPrezzi.h"

#include "core/FileAtomico.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/finestre/frmPrezzi.h"
#include "supporto/InterfacciaProva.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleHints>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <memory>

namespace {

QList<BloccoArticolo> ArticoliRicercaInCorso(const QString& prefisso, int quanti, int conParola)
{
    QList<BloccoArticolo> articoli;
    for (int n = 1; n <= quanti; ++n) {
        BloccoArticolo a;
        a.intestazione = IntestazioneArticolo(prefisso + QStringLiteral(".%1").arg(n, 4, 10, QLatin1Char('0')),
                                              QStringLiteral("Mq"), QStringLiteral("%1.40").arg(n % 50 + 2));
        a.testoEsteso = QStringLiteral("Posa numero %1 di lastre%2,\r\ncompreso ogni onere.")
                            .arg(n)
                            .arg(n == conParola ? QStringLiteral(" di Ardesia") : QString());
        a.incidenze = RigoIncidenze(QStringLiteral("20"), QStringLiteral("1"));
        articoli << a;
    }
    return articoli;
}

// What the window has on screen (its backing store) against the window painted afresh.
QImage SchermoRicercaInCorso(QWidget& w)
{
    return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage DipintoRicercaInCorso(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The tariff's groups G01 (shown), G02 (without the word) and G03 (the word in its article
// 150): read in one pass, or one group a pass.
TEST(RicercaInCorso, SchermoDopoLaRicercaInUnoOPiuPassi)
{
    ColorePrezzari = 15;
    const int lampeggio = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0); // a still caret: the pictures taken apart match
    for (const int passo : {60000, 0}) {
        SCOPED_TRACE(passo);
        ProgrammaProva programma(QStringLiteral("ricerca-in-corso"));
        const QString cartella = programma.prezzari + QStringLiteral("/Lastre Prova");
        QDir().mkpath(cartella);
        const struct {
            const char* nome;
            int articoli;
            int conParola;
        } gruppi[] = {{"G01", 10, 0}, {"G02", 200, 0}, {"G03", 300, 150}};
        for (const auto& g : gruppi) {
            ArchivioArticoli a;
            a.articoli = ArticoliRicercaInCorso(QString::fromLatin1(g.nome), g.articoli, g.conParola);
            ASSERT_TRUE(ScriveFileAtomico(cartella + QLatin1Char('/') + QString::fromLatin1(g.nome),
                                          ACp1252(ComponeArchivio(a))));
        }
        ASSERT_TRUE(ScriveRigheFile(cartella + QStringLiteral("/0_Indice"),
                                    {QStringLiteral("Euro%"), QStringLiteral("G01\tPareti"),
                                     QStringLiteral("G02\tPavimenti"), QStringLiteral("G03\tCoperture")}));
        TariffaUnicaDelLavoro(QStringLiteral("Lastre Prova"));
        frmPrezzi f;
        f.Apre(ContestoPrezzi{});
        f.resize(1280, 800);
        f.show();
        QApplication::processEvents();
        f.ImpostaPassoRicerca(passo);
        f.ApreRicerca();
        f.findChild<QLineEdit*>(QStringLiteral("txtCerca"))->setText(QStringLiteral("ardesia"));
        f.findChild<QRadioButton*>(QStringLiteral("optAmbito(1)"))->setChecked(true);
        QApplication::processEvents();
        auto* trova = f.findChild<QPushButton*>(QStringLiteral("cmdTrova"));
        auto* esce = f.findChild<QPushButton*>(QStringLiteral("cmdEsceCerca"));
        f.Trova();
        // The panel is made by the first search that reads other groups.
        auto* pannelloRicerca = f.findChild<QWidget*>(QStringLiteral("picRicerca"));
        ASSERT_NE(pannelloRicerca, nullptr);
        EXPECT_TRUE(pannelloRicerca->isVisibleTo(&f));
        QApplication::processEvents();
        if (passo == 0) {
            // Still going after G02: the panel on screen as it paints, the captions for stopping.
            ASSERT_TRUE(f.RicercaInCorso());
            EXPECT_EQ(esce->text(), QStringLiteral("ANNULLA (Esc)"));
            EXPECT_EQ(trova->text(), QString());
            const QImage schermo = SchermoRicercaInCorso(f);
            const QRect zona(pannelloRicerca->mapTo(&f, QPoint(0, 0)), pannelloRicerca->size());
            EXPECT_TRUE(schermo.copy(zona) == pannelloRicerca->grab().toImage().convertToFormat(QImage::Format_RGB32))
                << "the panel is not on screen";
            EXPECT_TRUE(schermo == DipintoRicercaInCorso(f)) << "the screen differs from a fresh paint";
        }
        for (int i = 0; i < 100 && f.RicercaInCorso(); ++i)
            QApplication::processEvents();
        ASSERT_FALSE(f.RicercaInCorso());
        QApplication::processEvents();
        EXPECT_FALSE(pannelloRicerca->isVisibleTo(&f));
        EXPECT_EQ(esce->text(), QStringLiteral("E S C E"));
        EXPECT_EQ(trova->text(), QStringLiteral("&Trova"));
        // The found article: the word selected, its code current in the list, the group's caption.
        auto* pannello = f.findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"));
        EXPECT_EQ(pannello->textCursor().selectedText(), QStringLiteral("Ardesia"));
        auto* codici = f.findChild<QAbstractItemView*>(QStringLiteral("FGrid3"));
        EXPECT_EQ(codici->currentIndex().data().toString().trimmed(), QStringLiteral("G03.0150"));
        EXPECT_EQ(codici->selectionModel()->selectedIndexes().size(), 1);
        EXPECT_TRUE(
            f.findChild<QLabel*>(QStringLiteral("lblDidascalia"))->text().endsWith(QStringLiteral("Coperture")));
        // On screen, once the group has come into the pane whole (its steps paint the scroll bar
        // on their own): nothing left of the panel or of G01, the same as a fresh paint.
        for (int i = 0; i < 5000 && pannello->toPlainText() != f.Pannello().TestoVista(); ++i)
            QApplication::processEvents();
        ASSERT_EQ(pannello->toPlainText(), f.Pannello().TestoVista());
        QApplication::processEvents();
        EXPECT_TRUE(SchermoRicercaInCorso(f) == DipintoRicercaInCorso(f)) << "the screen differs from a fresh paint";
        // The next search, from G01 for a word nowhere, paints its panel again after G02.
        f.SelezionaGruppo(1);
        f.ImpostaPassoRicerca(0);
        f.findChild<QLineEdit*>(QStringLiteral("txtCerca"))->setText(QStringLiteral("nessuna parola simile"));
        QApplication::processEvents();
        Prova().risposte.append(QMessageBox::Ok);
        f.Trova();
        QApplication::processEvents();
        ASSERT_TRUE(f.RicercaInCorso());
        const QRect zona(pannelloRicerca->mapTo(&f, QPoint(0, 0)), pannelloRicerca->size());
        EXPECT_TRUE(SchermoRicercaInCorso(f).copy(zona)
                    == pannelloRicerca->grab().toImage().convertToFormat(QImage::Format_RGB32))
            << "the panel is not on screen";
        for (int i = 0; i < 100 && f.RicercaInCorso(); ++i)
            QApplication::processEvents();
        EXPECT_FALSE(f.RicercaInCorso());
        QApplication::processEvents();
        EXPECT_TRUE(SchermoRicercaInCorso(f) == DipintoRicercaInCorso(f)) << "the panel left on screen";
    }
    QApplication::setCursorFlashTime(lampeggio);
}
