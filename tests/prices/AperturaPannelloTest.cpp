// The price list opened on a group: the pane shows the bars its text needs at the window's
// size from the first paint, whether its words fit the pane, a word is wider than the pane
// (broken at its edge), or the lines are not wrapped ("Dispone Righi").

#include "SupportoPrezzi.h"

#include "core/FileAtomico.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/finestre/frmPrezzi.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QObject>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the times the pane's horizontal bar is shown: each one takes the bar's height from
// the text, which is laid out again at the new height.
class ContaBarraOrizzontalePannello : public QObject {
public:
    int mostrata = 0;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show)
            ++mostrata;
        return QObject::eventFilter(oggetto, evento);
    }
};

} // namespace

TEST(AperturaPannello, UnaDisposizioneEBarreDelTesto)
{
    struct Caso {
        const char* nome;
        int dispone; // DisponeRighi: 0 lines wrapped at the pane's width
        bool parolaLunga;
        bool orizzontale; // the horizontal bar the text needs at the window's size
    };
    const Caso casi[] = {
        {"parole-corte", 0, false, false},
        // A word wider than the pane is broken where it reaches the edge.
        {"parola-lunga", 0, true, false},
        {"righe-intere", -1, false, true},
    };
    const int disponePrima = DisponeRighi;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ProgrammaProva programma(QStringLiteral("apertura-pannello-") + QString::fromLatin1(c.nome));
        const QString cartella = programma.prezzari + QStringLiteral("/Apertura Prova");
        QDir().mkpath(cartella);
        ArchivioArticoli archivio;
        for (int n = 1; n <= 50; ++n) {
            BloccoArticolo a;
            a.intestazione = IntestazioneArticolo(QStringLiteral("A01.%1").arg(n, 4, 10, QLatin1Char('0')),
                                                  QStringLiteral("Mq"), QStringLiteral("12.50"));
            a.testoEsteso = QStringLiteral("Intonaco civile per interni numero %1 su pareti e soffitti, compreso "
                                           "ogni onere e magistero per dare il lavoro finito a regola d'arte.")
                                .arg(n);
            if (c.parolaLunga && n == 2)
                a.testoEsteso += QStringLiteral(" ") + QString(300, QLatin1Char('X'));
            archivio.articoli << a;
        }
        ASSERT_TRUE(ScriveFileAtomico(cartella + QStringLiteral("/A01"), ACp1252(ComponeArchivio(archivio))));
        ASSERT_TRUE(ScriveRigheFile(cartella + QStringLiteral("/0_Indice"),
                                    {QStringLiteral("Euro%"), QStringLiteral("A01\tA")}));
        TariffaUnicaDelLavoro(QStringLiteral("Apertura Prova"));
        DisponeRighi = c.dispone;

        ContaBarraOrizzontalePannello conta;
        auto f = std::make_unique<frmPrezzi>();
        auto* pannello = f->findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"));
        ASSERT_NE(pannello, nullptr);
        pannello->horizontalScrollBar()->installEventFilter(&conta);
        f->Apre(ContestoPrezzi{});
        f->show();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_EQ(pannello->horizontalScrollBar()->isVisible(), c.orizzontale);
        EXPECT_TRUE(pannello->verticalScrollBar()->isVisible());
        // Wrapped at the pane's width, the text never shows the bar, not even for a moment.
        EXPECT_EQ(conta.mostrata, c.orizzontale ? 1 : 0);
        f.reset();
    }
    DisponeRighi = disponePrima;
}

// A large group: at the first paint the pane holds more than a screenful from the first
// article, and the rest comes in by blocks, in order, until the pane holds the whole text.
TEST(AperturaPannello, GruppoGrandeDallInizioAllaFine)
{
    ProgrammaProva programma(QStringLiteral("apertura-pannello-grande"));
    const QString cartella = programma.prezzari + QStringLiteral("/Apertura Grande");
    QDir().mkpath(cartella);
    ArchivioArticoli archivio;
    for (int n = 1; n <= 3000; ++n) {
        BloccoArticolo a;
        a.intestazione = IntestazioneArticolo(QStringLiteral("B02.%1").arg(n, 4, 10, QLatin1Char('0')),
                                              QStringLiteral("Mc"), QStringLiteral("%1.10").arg(n % 90 + 1));
        a.testoEsteso = QStringLiteral("Calcestruzzo numero %1 per fondazioni,\r\ngettato in opera.").arg(n);
        archivio.articoli << a;
    }
    ASSERT_TRUE(ScriveFileAtomico(cartella + QStringLiteral("/B02"), ACp1252(ComponeArchivio(archivio))));
    ASSERT_TRUE(
        ScriveRigheFile(cartella + QStringLiteral("/0_Indice"), {QStringLiteral("Euro%"), QStringLiteral("B02\tB")}));
    TariffaUnicaDelLavoro(QStringLiteral("Apertura Grande"));
    auto f = std::make_unique<frmPrezzi>();
    f->Apre(ContestoPrezzi{});
    auto* pannello = f->findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"));
    ASSERT_NE(pannello, nullptr);
    const QString vista = f->Pannello().TestoVista();
    // Before the window shows, the start of the text: more than a tall pane shows.
    const QString prima = pannello->toPlainText();
    EXPECT_GT(prima.count(QLatin1Char('\n')), 150);
    EXPECT_LT(prima.size(), vista.size());
    EXPECT_TRUE(vista.startsWith(prima));
    f->show();
    QApplication::processEvents();
    EXPECT_TRUE(vista.startsWith(pannello->toPlainText()));
    EXPECT_EQ(pannello->verticalScrollBar()->value(), 0);
    for (int i = 0; i < 5000 && pannello->toPlainText().size() < vista.size(); ++i)
        QApplication::processEvents();
    EXPECT_EQ(pannello->toPlainText(), vista);
    EXPECT_EQ(pannello->verticalScrollBar()->value(), 0);
}
