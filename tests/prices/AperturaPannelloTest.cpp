// The price list opened on a group: the pane shows the bars its text needs at the window's
// size from the first paint, whether its words fit the pane, a word is wider than the pane
// (broken at its edge), or the lines are not wrapped ("Dispone Righi"). The window reaches its
// size in one pass, and the fill, waiting for the first paint, ends as the fill of a window
// never shown: same text, selection and highlighted lines.

#include "SupportoPrezzi.h"

#include "core/FileAtomico.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/finestre/frmPrezzi.h"
#include "prices/ricerca/TestoPrezzi.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <functional>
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

// Counts the pane's resizes that change its width (each lays its text out again) and, at its
// viewport's first paint, what the pane holds.
class OsservaAperturaPannello : public QObject {
public:
    explicit OsservaAperturaPannello(QPlainTextEdit* pannello)
        : pannello_(pannello)
    {
        pannello->installEventFilter(this);
        pannello->viewport()->installEventFilter(this);
    }
    int cambiLarghezza = 0;
    int alPrimoDisegno = -1; // characters held at the first paint

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto == pannello_ && evento->type() == QEvent::Resize) {
            const auto* r = static_cast<QResizeEvent*>(evento);
            if (r->oldSize().width() != r->size().width())
                ++cambiLarghezza;
        } else if (oggetto == pannello_->viewport() && evento->type() == QEvent::Paint && alPrimoDisegno < 0) {
            alPrimoDisegno = pannello_->document()->characterCount();
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    QPlainTextEdit* pannello_;
};

// What a pane shows of its text: the text, the selection, each block's highlighted ranges.
struct StatoPannelloAperto {
    QString testo;
    int ancora = -1, posizione = -1;
    QList<QList<QTextLayout::FormatRange>> formati;
};

StatoPannelloAperto StatoPannello(const QPlainTextEdit* pannello)
{
    StatoPannelloAperto s;
    s.testo = pannello->toPlainText();
    s.ancora = pannello->textCursor().anchor();
    s.posizione = pannello->textCursor().position();
    for (QTextBlock b = pannello->document()->firstBlock(); b.isValid(); b = b.next())
        s.formati << b.layout()->formats();
    return s;
}

// A group of 3,000 articles ("<gruppo>.0001" on), the only one of the price list in cartella;
// articolo makes each from its code and number.
bool ScriveGruppoGrandeProva(const QString& cartella, const QString& gruppo,
                             const std::function<BloccoArticolo(const QString&, int)>& articolo)
{
    QDir().mkpath(cartella);
    ArchivioArticoli archivio;
    for (int n = 1; n <= 3000; ++n)
        archivio.articoli << articolo(gruppo + QStringLiteral(".%1").arg(n, 4, 10, QLatin1Char('0')), n);
    return ScriveFileAtomico(cartella + QLatin1Char('/') + gruppo, ACp1252(ComponeArchivio(archivio)))
        && ScriveRigheFile(cartella + QStringLiteral("/0_Indice"),
                           {QStringLiteral("Euro%"), gruppo + QLatin1Char('\t') + gruppo.left(1)});
}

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
    ASSERT_TRUE(ScriveGruppoGrandeProva(
        programma.prezzari + QStringLiteral("/Apertura Grande"), QStringLiteral("B02"),
        [](const QString& codice, int n) {
            BloccoArticolo a;
            a.intestazione =
                IntestazioneArticolo(codice, QStringLiteral("Mc"), QStringLiteral("%1.10").arg(n % 90 + 1));
            a.testoEsteso = QStringLiteral("Calcestruzzo numero %1 per fondazioni,\r\ngettato in opera.").arg(n);
            return a;
        }));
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

// Shown at an article in the middle of a large group: one width for the pane (the window not
// fitted again once shown), the fill only after the pane's first paint, and the filled pane as
// that of a window never shown, filled from the event loop.
TEST(AperturaPannello, UnaLarghezzaERiempimentoDopoIlPrimoDisegno)
{
    ProgrammaProva programma(QStringLiteral("apertura-pannello-disegno"));
    ASSERT_TRUE(ScriveGruppoGrandeProva(
        programma.prezzari + QStringLiteral("/Apertura Disegno"), QStringLiteral("C03"),
        [](const QString& codice, int n) {
            BloccoArticolo a;
            a.intestazione =
                IntestazioneArticolo(codice, QStringLiteral("Kg"), QStringLiteral("%1.40").arg(n % 50 + 2));
            a.testoEsteso =
                QStringLiteral("Acciaio numero %1 per armature,\r\nin barre ad aderenza migliorata.").arg(n);
            a.incidenze = RigoIncidenze(QStringLiteral("18"), QStringLiteral("1.5"));
            return a;
        }));
    const auto apre = [](const QString& articolo = QStringLiteral("C03.1500")) {
        TariffaUnicaDelLavoro(QStringLiteral("Apertura Disegno"));
        ArticoloCorrente = articolo;
        auto f = std::make_unique<frmPrezzi>();
        f->Apre(ContestoPrezzi{});
        return f;
    };
    const auto riempie = [](frmPrezzi& f, QPlainTextEdit* pannello) {
        const qsizetype tutta = f.Pannello().TestoVista().size();
        for (int i = 0; i < 20000 && pannello->document()->characterCount() - 1 < tutta; ++i)
            QApplication::processEvents();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };

    auto nascosta = apre();
    auto* pannelloNascosto = nascosta->findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"));
    ASSERT_NE(pannelloNascosto, nullptr);
    riempie(*nascosta, pannelloNascosto);
    const StatoPannelloAperto atteso = StatoPannello(pannelloNascosto);
    ASSERT_EQ(atteso.testo, nascosta->Pannello().TestoVista());
    EXPECT_TRUE(nascosta->RigCod.startsWith(QStringLiteral("Art. C03.1500")));
    EXPECT_EQ(atteso.testo.mid(std::min(atteso.ancora, atteso.posizione), nascosta->RigCod.size()), nascosta->RigCod);
    nascosta.reset();

    // Opened at an article near the top, at the last one the first block shown reaches by
    // adding text, at the first it reaches by a window of its own, and far below: the pane as
    // when the article is chosen in the window opened at the top.
    for (const int riga : {40, -1, -2, 1499}) {
        auto scelto = apre(QString());
        auto* pannelloScelto = scelto->findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"));
        const TestoPannello& t = scelto->Pannello();
        const int limite = 64 * 1024 + pannelloScelto->document()->characterCount() - 1;
        int r = riga;
        for (int i = 0; riga < 0 && i < t.Articoli(); ++i) {
            const bool oltre = t.InVista(t.InizioIntestazione(i)) > limite;
            if (riga == -1 && !oltre)
                r = i;
            else if (riga == -2 && oltre && r < 0)
                r = i;
        }
        ASSERT_GT(r, 0);
        SCOPED_TRACE(r);
        scelto->SelezionaCodice(r);
        riempie(*scelto, pannelloScelto);
        const StatoPannelloAperto s = StatoPannello(pannelloScelto);
        const int valore = pannelloScelto->verticalScrollBar()->value();
        const QString codice = scelto->Pannello().Codice(r);
        scelto.reset();
        auto aperto = apre(codice);
        auto* pannelloAperto = aperto->findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"));
        riempie(*aperto, pannelloAperto);
        const StatoPannelloAperto a = StatoPannello(pannelloAperto);
        EXPECT_EQ(a.testo, s.testo);
        EXPECT_EQ(a.ancora, s.ancora);
        EXPECT_EQ(a.posizione, s.posizione);
        EXPECT_EQ(a.formati, s.formati);
        EXPECT_EQ(pannelloAperto->verticalScrollBar()->value(), valore);
    }

    auto f = apre();
    auto* pannello = f->findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"));
    ASSERT_NE(pannello, nullptr);
    OsservaAperturaPannello osserva(pannello);
    const int primaDelDisegno = pannello->document()->characterCount();
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(osserva.alPrimoDisegno, primaDelDisegno);
    riempie(*f, pannello);
    EXPECT_EQ(osserva.cambiLarghezza, 1);
    EXPECT_TRUE(f->screen()->availableGeometry().contains(f->frameGeometry()));
    const StatoPannelloAperto s = StatoPannello(pannello);
    EXPECT_EQ(s.testo, atteso.testo);
    EXPECT_EQ(s.ancora, atteso.ancora);
    EXPECT_EQ(s.posizione, atteso.posizione);
    ASSERT_EQ(s.formati.size(), atteso.formati.size());
    for (qsizetype i = 0; i < s.formati.size(); ++i) {
        if (s.formati.at(i) != atteso.formati.at(i)) {
            ADD_FAILURE() << "formati del blocco " << i;
            break;
        }
    }
}

// The first screens of the pane keep the glyphs their layout shaped and are drawn from them: the
// same pixels as when every block is shaped again to be drawn, from the top, at an article whose
// header (its price incremented) changes after the text is set, and at one far down (shown in a
// window of the text around it).
TEST(AperturaPannello, PrimoDisegnoDaiGlifiConservati)
{
    ProgrammaProva programma(QStringLiteral("apertura-pannello-glifi"));
    ASSERT_TRUE(ScriveGruppoGrandeProva(
        programma.prezzari + QStringLiteral("/Apertura Glifi"), QStringLiteral("D04"),
        [](const QString& codice, int n) {
            BloccoArticolo a;
            a.intestazione =
                IntestazioneArticolo(codice, QStringLiteral("Mq"), QStringLiteral("%1.75").arg(n % 40 + 3));
            a.testoEsteso = QStringLiteral("Pavimento numero %1 in gres porcellanato,\r\nposato a colla.").arg(n);
            a.incidenze = RigoIncidenze(QStringLiteral("30"), QStringLiteral("2.5"));
            return a;
        }));
    for (const QString& articolo : {QString(), QStringLiteral("D04.0004"), QStringLiteral("D04.2500")}) {
        SCOPED_TRACE(articolo.toStdString());
        QImage immagini[2];
        for (const bool conservati : {true, false}) {
            TariffaUnicaDelLavoro(QStringLiteral("Apertura Glifi"));
            ArticoloCorrente = articolo;
            auto f = std::make_unique<frmPrezzi>(ContestoPrezzi{});
            f->Apre(ContestoPrezzi{});
            auto* pannello = f->findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"));
            ASSERT_NE(pannello, nullptr);
            EXPECT_TRUE(pannello->document()->firstBlock().layout()->cacheEnabled());
            if (!conservati) {
                for (QTextBlock b = pannello->document()->firstBlock(); b.isValid(); b = b.next())
                    b.layout()->setCacheEnabled(false);
            }
            f->show();
            QApplication::processEvents();
            immagini[conservati ? 0 : 1] = pannello->viewport()->grab().toImage();
        }
        EXPECT_FALSE(immagini[0].isNull());
        EXPECT_TRUE(immagini[0] == immagini[1]);
    }
}
