// An article found (or chosen) deep in a large group is shown from a part of the text around
// it while the rest of the group comes into the pane: what is selected, clicked, copied and
// searched next is the same as on the whole text, the view stays where it is while the text
// above is added, the keys that reach the start or the end of the text reach the group's own,
// and another group loaded meanwhile is shown whole and alone.

#include "SupportoPrezzi.h"

#include "core/FileAtomico.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/finestre/PannelloTestoSemplice.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/finestre/frmPrezzi.h"
#include "prices/ricerca/TestoPrezzi.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QLayout>
#include <QRadioButton>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A long text of some lines for every article, the word only in the articles listed.
QList<BloccoArticolo> ArticoliRiempimento(const QString& prefisso, int quanti, const QList<int>& conParola)
{
    QList<BloccoArticolo> articoli;
    for (int n = 1; n <= quanti; ++n) {
        BloccoArticolo a;
        a.intestazione = IntestazioneArticolo(prefisso + QStringLiteral(".%1").arg(n, 5, 10, QLatin1Char('0')),
                                              QStringLiteral("Mc"), QStringLiteral("%1.25").arg(n % 70 + 3));
        a.testoEsteso = QStringLiteral("Lavorazione numero %1 eseguita a regola d'arte,\r\ncon materiali di "
                                       "cava%2,\r\ncompreso ogni onere e magistero.")
                            .arg(n)
                            .arg(conParola.contains(n) ? QStringLiteral(" in Serpentino") : QString());
        a.incidenze = RigoIncidenze(QStringLiteral("30"), QStringLiteral("2"));
        articoli << a;
    }
    return articoli;
}

// A tariff of a small group G01 and a large one G02 (the word in articles 2400 and 2900 of
// 3000), the window opened on G01 and shown at the size of a screen.
struct TariffaRiempimento {
    ProgrammaProva programma;
    std::unique_ptr<frmPrezzi> f;
    QPlainTextEdit* pannello = nullptr;
    QString vistaG02;

    explicit TariffaRiempimento(const char* nome, const QList<int>& conParola = {2400, 2900})
        : programma(QString::fromLatin1(nome))
    {
        const QString cartella = programma.prezzari + QStringLiteral("/Cave Prova");
        QDir().mkpath(cartella);
        ArchivioArticoli piccolo, grande;
        piccolo.articoli = ArticoliRiempimento(QStringLiteral("G01"), 10, {});
        grande.articoli = ArticoliRiempimento(QStringLiteral("G02"), 3000, conParola);
        EXPECT_TRUE(ScriveFileAtomico(cartella + QStringLiteral("/G01"), ACp1252(ComponeArchivio(piccolo))));
        EXPECT_TRUE(ScriveFileAtomico(cartella + QStringLiteral("/G02"), ACp1252(ComponeArchivio(grande))));
        EXPECT_TRUE(
            ScriveRigheFile(cartella + QStringLiteral("/0_Indice"),
                            {QStringLiteral("Euro%"), QStringLiteral("G01\tPiccolo"), QStringLiteral("G02\tGrande")}));
        TestoPannello g02;
        g02.Imposta(ComponeArchivio(grande));
        vistaG02 = g02.TestoVista();
        TariffaUnicaDelLavoro(QStringLiteral("Cave Prova"));
        f = std::make_unique<frmPrezzi>();
        f->Apre(ContestoPrezzi{});
        f->resize(1280, 800);
        f->show();
        QApplication::processEvents();
        pannello = f->findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"));
    }

    // The word looked for through the tariff's groups from the caret, until found.
    void Cerca()
    {
        f->ApreRicerca();
        f->findChild<QLineEdit*>(QStringLiteral("txtCerca"))->setText(QStringLiteral("serpentino"));
        f->findChild<QRadioButton*>(QStringLiteral("optAmbito(1)"))->setChecked(true);
        f->Trova();
        for (int i = 0; i < 1000 && f->RicercaInCorso(); ++i)
            QApplication::processEvents();
        ASSERT_FALSE(f->RicercaInCorso());
    }

    // The window at misura, laid out and painted, then the word looked for.
    void CercaAllaMisura(QSize misura)
    {
        f->resize(misura);
        f->layout()->activate();
        QApplication::processEvents();
        Cerca();
    }

    bool PannelloParziale() const { return pannello->toPlainText().size() < vistaG02.size(); }

    void RiempieTutto()
    {
        for (int i = 0; i < 5000 && pannello->toPlainText() != f->Pannello().TestoVista(); ++i)
            QApplication::processEvents();
    }

    void Tasto(int tasto, Qt::KeyboardModifiers modificatori)
    {
        QKeyEvent giu(QEvent::KeyPress, tasto, modificatori);
        QApplication::sendEvent(pannello, &giu);
        QKeyEvent su(QEvent::KeyRelease, tasto, modificatori);
        QApplication::sendEvent(pannello, &su);
    }

    void Clic(const QPoint& punto)
    {
        QWidget* v = pannello->viewport();
        const QPointF globale = v->mapToGlobal(QPointF(punto));
        QMouseEvent giu(QEvent::MouseButtonPress, QPointF(punto), globale, Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(v, &giu);
        QMouseEvent su(QEvent::MouseButtonRelease, QPointF(punto), globale, Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(v, &su);
    }

    // Where the pane shows the text t (the first time it holds it): a point on its first letters.
    QPoint PuntoDelTesto(const QString& t) const
    {
        const QTextCursor c = pannello->document()->find(t);
        EXPECT_FALSE(c.isNull()) << t.toStdString();
        QTextCursor inizio(pannello->document());
        inizio.setPosition(c.selectionStart() + 2);
        return pannello->cursorRect(inizio).center();
    }
};

} // namespace

// Found deep in another group: the article and the word are selected at once from a part of
// the text, the next search goes on from there, and the filled pane is the whole group with
// the selection still on the same word.
TEST(RiempimentoPannello, TrovatoInFondoAUnGruppoGrande)
{
    TariffaRiempimento t("riempimento-pannello-1");
    ASSERT_EQ(t.f->Pannello().Articoli(), 10);
    t.Cerca();
    ASSERT_EQ(t.f->Pannello().Articoli(), 3000);
    EXPECT_TRUE(t.f->RigCod.startsWith(QStringLiteral("Art. G02.02400"))) << t.f->RigCod.toStdString();
    EXPECT_EQ(t.pannello->textCursor().selectedText(), QStringLiteral("Serpentino"));
    // A part of the group, and not its start.
    EXPECT_TRUE(t.PannelloParziale());
    EXPECT_FALSE(t.pannello->toPlainText().startsWith(QStringLiteral("Art. G02.00001")));
    EXPECT_TRUE(t.vistaG02.contains(t.pannello->toPlainText()));
    // The selection at its place in the view of the group.
    const QTextBlock blocco = t.pannello->textCursor().block();
    EXPECT_TRUE(blocco.text().startsWith(QStringLiteral("Art. G02.02400"))) << blocco.text().toStdString();

    // Found again from the caret: the next article holding the word, in the text shown.
    t.Cerca();
    EXPECT_TRUE(t.f->RigCod.startsWith(QStringLiteral("Art. G02.02900"))) << t.f->RigCod.toStdString();
    EXPECT_EQ(t.pannello->textCursor().selectedText(), QStringLiteral("Serpentino"));

    t.RiempieTutto();
    EXPECT_EQ(t.pannello->toPlainText(), t.vistaG02);
    EXPECT_EQ(t.pannello->textCursor().selectedText(), QStringLiteral("Serpentino"));
    EXPECT_TRUE(t.pannello->textCursor().block().text().startsWith(QStringLiteral("Art. G02.02900")));
    // A paragraph an article, each header starting one, as a pane filled from the top.
    for (int i : {0, 1, 2398, 2399, 2899, 2999}) {
        const int inizio = t.f->Pannello().InVista(t.f->Pannello().InizioIntestazione(i));
        EXPECT_EQ(t.pannello->document()->findBlock(inizio).position(), inizio) << i;
    }
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

// The view stays on the same line while the text above the part shown comes in, whether by
// the background steps or because the pane was scrolled to its top.
TEST(RiempimentoPannello, VistaFermaMentreArrivaIlTestoSopra)
{
    TariffaRiempimento t("riempimento-pannello-1");
    t.Cerca();
    ASSERT_TRUE(t.PannelloParziale());
    const int y = t.pannello->cursorRect().top();
    t.RiempieTutto();
    EXPECT_EQ(t.pannello->cursorRect().top(), y);
    EXPECT_EQ(t.pannello->textCursor().selectedText(), QStringLiteral("Serpentino"));

    // Scrolled to the top of a part: the same line stays at the top, now with text above it.
    TariffaRiempimento u("riempimento-pannello-2");
    u.Cerca();
    ASSERT_TRUE(u.PannelloParziale());
    u.pannello->verticalScrollBar()->setValue(u.pannello->verticalScrollBar()->minimum());
    const QString cima = u.pannello->cursorForPosition(QPoint(4, 4)).block().text();
    const qsizetype prima = u.pannello->toPlainText().size();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_GT(u.pannello->toPlainText().size(), prima);
    EXPECT_GT(u.pannello->verticalScrollBar()->value(), u.pannello->verticalScrollBar()->minimum());
    EXPECT_EQ(u.pannello->cursorForPosition(QPoint(4, 4)).block().text(), cima);
}

// Right after the search, before the pane is filled: a click selects the article clicked, the
// copy gives the word, and the long text selected by the menu is the article's own.
TEST(RiempimentoPannello, ClicECopiaPrimaDelRiempimento)
{
    TariffaRiempimento t("riempimento-pannello-1");
    t.Cerca();
    ASSERT_TRUE(t.PannelloParziale());
    t.Tasto(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Serpentino"));

    t.Clic(t.PuntoDelTesto(QStringLiteral("Lavorazione numero 2398 ")));
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(t.f->RigCod.startsWith(QStringLiteral("Art. G02.02398"))) << t.f->RigCod.toStdString();
    EXPECT_TRUE(t.pannello->textCursor().selectedText().startsWith(QStringLiteral("Art. G02.02398")));

    // The long text of the article selected and copied.
    t.f->mnuAltri_Click(5);
    const QString atteso = QStringLiteral("Lavorazione numero 2398 eseguita a regola d'arte,\r\ncon materiali di "
                                          "cava,\r\ncompreso ogni onere e magistero.");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), atteso);
    QString selezionato = t.pannello->textCursor().selectedText();
    selezionato.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    selezionato.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    EXPECT_EQ(selezionato, atteso);
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

// The start and the end of the text by the keys are the group's, however little of it the
// pane holds.
TEST(RiempimentoPannello, TastiDellInizioEDellaFine)
{
    TariffaRiempimento t("riempimento-pannello-1");
    t.Cerca();
    ASSERT_TRUE(t.PannelloParziale());
    t.Tasto(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(t.pannello->textCursor().position(), 0);
    EXPECT_TRUE(t.pannello->textCursor().block().text().startsWith(QStringLiteral("Art. G02.00001")));
    t.Tasto(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(t.pannello->toPlainText(), t.vistaG02);
    EXPECT_EQ(t.pannello->textCursor().selectedText().size(), t.vistaG02.size());

    TariffaRiempimento u("riempimento-pannello-2");
    u.Cerca();
    ASSERT_TRUE(u.PannelloParziale());
    u.Tasto(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(u.pannello->toPlainText(), u.vistaG02);
    EXPECT_EQ(u.pannello->textCursor().selectedText().size(), u.vistaG02.size());
}

// Another group chosen while the pane is still being filled: it alone is shown, from its
// start, and the large group chosen again is shown from its start too.
TEST(RiempimentoPannello, GruppoCambiatoDuranteIlRiempimento)
{
    TariffaRiempimento t("riempimento-pannello-1");
    t.Cerca();
    ASSERT_TRUE(t.PannelloParziale());
    t.f->SelezionaGruppo(1);
    EXPECT_EQ(t.pannello->toPlainText(), t.f->Pannello().TestoVista());
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_EQ(t.pannello->toPlainText(), t.f->Pannello().TestoVista());
    EXPECT_TRUE(t.f->RigCod.startsWith(QStringLiteral("Art. G01.00001")));

    t.f->SelezionaGruppo(2);
    EXPECT_TRUE(t.pannello->toPlainText().startsWith(QStringLiteral("Art. G02.00001")));
    EXPECT_TRUE(t.f->RigCod.startsWith(QStringLiteral("Art. G02.00001")));
    t.RiempieTutto();
    EXPECT_EQ(t.pannello->toPlainText(), t.vistaG02);
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

// The window after a search found deep in the large group, at the two screen sizes: the word
// selected in sight in the pane, nothing out of the window (pictures in VELMIRAN_SCHERMATE).
TEST(RiempimentoPannello, SchermateDopoLaRicerca)
{
    ColorePrezzari = 15; // white, as the settings file gives it
    TariffaRiempimento t("riempimento-pannello-schermate");
    t.Cerca();
    const QString uscita = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(uscita);
    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
        t.f->resize(misura);
        t.f->layout()->activate();
        QApplication::processEvents();
        t.pannello->ensureCursorVisible();
        QApplication::processEvents();
        EXPECT_TRUE(t.pannello->viewport()->rect().contains(t.pannello->cursorRect()));
        for (QWidget* c : t.f->findChildren<QWidget*>()) {
            if (c->isVisibleTo(t.f.get()) && c->parentWidget() == t.f.get()) {
                EXPECT_LE(c->geometry().right(), t.f->width()) << c->objectName().toStdString();
            }
        }
        EXPECT_TRUE(t.f->grab().save(
            uscita + QStringLiteral("/prezzi-ricerca-%1x%2.png").arg(misura.width()).arg(misura.height())));
    }
}

// Right after a find deep in the large group, and once the group has come into the pane
// whole: the line at the top, the caret and the selection to the pixel (the word's line moves
// by one at 1440x900 as the text above comes in, as it always has), and the scroll bar once
// filled, as the pane has always had them (figures of the offscreen platform's fonts), at the
// screen sizes of the pictures and at smaller and taller ones.
TEST(RiempimentoPannello, PannelloDopoLaRicercaEDopoIlRiempimento)
{
    const struct {
        QSize misura;
        const char* cima; // the line at the top of the pane
        int ySubito;      // the word's line right after the find
        int yPieno;       // and once filled
        int valore;       // the scroll bar once filled
        int massimo;
    } casi[] = {
        {QSize(1280, 800), "Lavorazione numero 2397 eseguita a regola d'arte,", 305, 305, 3891, 5021},
        {QSize(1024, 768), "con materiali di cava,", 289, 289, 3888, 5003},
        {QSize(1440, 900), "\xc2\xabManodopera=30% Sicurezza=2%\xc2\xbb", 353, 354, 3926, 5087},
        {QSize(800, 600), "Lavorazione numero 2398 eseguita a regola d'arte,", 209, 209, 3846, 4899},
        {QSize(1920, 1200), "Lavorazione numero 2395 eseguita a regola d'arte,", 497, 497, 3973, 5247},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.misura.width());
        TariffaRiempimento t("riempimento-pannello-stato");
        t.CercaAllaMisura(c.misura);
        QApplication::processEvents();
        const auto guarda = [&t, &c](int y) {
            const QTextCursor trovato = t.pannello->textCursor();
            EXPECT_EQ(trovato.selectedText(), QStringLiteral("Serpentino"));
            EXPECT_EQ(trovato.position(), trovato.selectionEnd());
            EXPECT_TRUE(trovato.block().text().startsWith(QStringLiteral("Art. G02.02400")));
            QTextCursor inizio(t.pannello->document());
            inizio.setPosition(trovato.selectionStart());
            QTextCursor cima = t.pannello->cursorForPosition(QPoint(4, 4));
            cima.select(QTextCursor::LineUnderCursor);
            EXPECT_EQ(cima.selectedText(), QString::fromUtf8(c.cima));
            EXPECT_EQ(t.pannello->cursorRect(), QRect(231, y, 1, 16));
            EXPECT_EQ(t.pannello->cursorRect(inizio), QRect(160, y, 1, 16));
        };
        guarda(c.ySubito);
        t.RiempieTutto();
        QApplication::processEvents();
        EXPECT_EQ(t.pannello->toPlainText(), t.vistaG02);
        guarda(c.yPieno);
        // The word's place in the whole group's text.
        const int parola = int(t.vistaG02.indexOf(QStringLiteral("Serpentino")));
        EXPECT_EQ(t.pannello->textCursor().selectionStart(), parola);
        EXPECT_EQ(t.pannello->verticalScrollBar()->value(), c.valore);
        EXPECT_EQ(t.pannello->verticalScrollBar()->maximum(), c.massimo);
    }
}

// The blocks a find is shown in keep their shaped glyphs, so that the paint after it does not
// shape them again: the pane looks the same to the pixel as when every block is laid out and
// shaped afresh (found word selected, headers and amounts in their formats), at the screen
// sizes of the pictures; and once the group has come in whole, only those blocks keep them.
TEST(RiempimentoPannello, GlifiConservatiSoloVicinoAllaRicerca)
{
    ColorePrezzari = 15;
    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
        SCOPED_TRACE(misura.width());
        TariffaRiempimento t("riempimento-pannello-glifi");
        t.CercaAllaMisura(misura);
        ASSERT_TRUE(t.PannelloParziale());
        QTextDocument* documento = t.pannello->document();
        // Every block in sight keeps its glyphs.
        const QTextBlock primo = t.pannello->cursorForPosition(QPoint(4, 4)).block();
        const QTextBlock ultimo =
            t.pannello->cursorForPosition(QPoint(4, t.pannello->viewport()->height() - 2)).block();
        for (QTextBlock b = primo; b.isValid() && b.blockNumber() <= ultimo.blockNumber(); b = b.next())
            EXPECT_TRUE(b.layout()->cacheEnabled()) << b.blockNumber();
        const QImage conGlifi = t.pannello->viewport()->grab().toImage();
        // The same pane with every block laid out and shaped again for the paint.
        for (QTextBlock b = documento->firstBlock(); b.isValid(); b = b.next()) {
            b.layout()->setCacheEnabled(false);
            b.layout()->clearLayout();
        }
        const QImage rifatto = t.pannello->viewport()->grab().toImage();
        EXPECT_EQ(conGlifi, rifatto);
        EXPECT_EQ(t.pannello->textCursor().selectedText(), QStringLiteral("Serpentino"));
    }
    TariffaRiempimento t("riempimento-pannello-glifi");
    t.Cerca();
    const int vicini = t.pannello->document()->blockCount();
    t.RiempieTutto();
    ASSERT_EQ(t.pannello->toPlainText(), t.vistaG02);
    int conservati = 0;
    for (QTextBlock b = t.pannello->document()->firstBlock(); b.isValid(); b = b.next())
        conservati += b.layout()->cacheEnabled() ? 1 : 0;
    EXPECT_GT(conservati, 0);
    EXPECT_LE(conservati, vicini);
    EXPECT_GT(t.pannello->document()->blockCount(), 20 * vicini);
}

// Found in the last article of the large group, the pane showing the group's end: right after
// the find and once filled, the line at the top, the caret to the pixel and the scroll bar
// once filled as the pane has always had them (at 800x600 the word's line moves down one pixel
// as the text above comes in, as it always has), at the sizes of the pictures and a smaller one.
TEST(RiempimentoPannello, TrovatoNellUltimoArticolo)
{
    const struct {
        QSize misura;
        const char* cima;
        int ySubito, yPieno; // the word's line right after the find, and once filled
        int valore, massimo; // the scroll bar once filled
    } casi[] = {
        {QSize(1280, 800), "con materiali di cava,", 481, 481, 4770, 4770},
        {QSize(1024, 768), "\xc2\xabManodopera=30% Sicurezza=2%\xc2\xbb", 448, 448, 4767, 4767},
        {QSize(800, 600), "compreso ogni onere e magistero.", 273, 274, 4733, 4733},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.misura.width());
        TariffaRiempimento t("riempimento-pannello-ultimo", {3000});
        t.CercaAllaMisura(c.misura);
        QApplication::processEvents();
        const auto guarda = [&t, &c](int y) {
            const QTextCursor trovato = t.pannello->textCursor();
            EXPECT_EQ(trovato.selectedText(), QStringLiteral("Serpentino"));
            EXPECT_TRUE(trovato.block().text().startsWith(QStringLiteral("Art. G02.03000")));
            QTextCursor cima = t.pannello->cursorForPosition(QPoint(4, 4));
            cima.select(QTextCursor::LineUnderCursor);
            EXPECT_EQ(cima.selectedText(), QString::fromUtf8(c.cima));
            EXPECT_EQ(t.pannello->cursorRect().y(), y);
        };
        guarda(c.ySubito);
        t.RiempieTutto();
        QApplication::processEvents();
        EXPECT_EQ(t.pannello->toPlainText(), t.vistaG02);
        guarda(c.yPieno);
        EXPECT_EQ(t.pannello->verticalScrollBar()->value(), c.valore);
        EXPECT_EQ(t.pannello->verticalScrollBar()->maximum(), c.massimo);
    }
}

// Found from another group, the pane shown from a part of the text and filled after: the same
// to the pixel as a pane whose text was set at once and searched from its top, with the same
// selection, caret and page step, at the sizes of the pictures and a smaller one. (The scroll
// bar's value and range once filled are not those of that pane, whose blocks are laid out
// differently: PannelloDopoLaRicercaEDopoIlRiempimento holds them as they always were.)
TEST(RiempimentoPannello, RicercaDaUnAltroGruppoComeNelTestoMessoInUnaVolta)
{
    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(misura.width());
        TariffaRiempimento t("riempimento-pannello-raffronto");
        t.CercaAllaMisura(misura);
        ASSERT_TRUE(t.PannelloParziale());
        t.RiempieTutto();
        QApplication::processEvents();
        ASSERT_EQ(t.pannello->toPlainText(), t.vistaG02);

        TariffaRiempimento pieno("riempimento-pannello-raffronto-pieno");
        pieno.f->resize(misura);
        pieno.f->layout()->activate();
        pieno.f->SelezionaGruppo(2);
        pieno.RiempieTutto();
        QApplication::processEvents();
        ASSERT_EQ(pieno.pannello->toPlainText(), pieno.vistaG02);
        // The same text set at once, the view at the top.
        pieno.pannello->setPlainText(pieno.pannello->document()->toRawText());
        QApplication::processEvents();
        ASSERT_EQ(pieno.pannello->textCursor().position(), 0);
        ASSERT_EQ(pieno.pannello->verticalScrollBar()->value(), 0);
        pieno.Cerca();
        QApplication::processEvents();

        const QTextCursor a = t.pannello->textCursor();
        const QTextCursor b = pieno.pannello->textCursor();
        EXPECT_EQ(a.selectedText(), QStringLiteral("Serpentino"));
        EXPECT_EQ(a.selectionStart(), b.selectionStart());
        EXPECT_EQ(a.position(), b.position());
        EXPECT_EQ(t.pannello->cursorRect(), pieno.pannello->cursorRect());
        EXPECT_EQ(t.pannello->verticalScrollBar()->pageStep(), pieno.pannello->verticalScrollBar()->pageStep());
        EXPECT_EQ(t.pannello->viewport()->grab().toImage(), pieno.pannello->viewport()->grab().toImage());
    }
}

// The pane of a find draws its plain blocks' glyphs the short way: right after the find (part
// of the group, the word selected in its article's block) and once the group has come in whole,
// at the sizes of the pictures, focused and not, the same to the pixel as the pane's own paint.
TEST(RiempimentoPannello, RicercaDisegnataComeDalPannello)
{
    ColorePrezzari = 15;
    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
        SCOPED_TRACE(misura.width());
        TariffaRiempimento t("riempimento-pannello-disegno");
        auto* pannello = dynamic_cast<PannelloTestoSemplice*>(t.pannello);
        ASSERT_NE(pannello, nullptr);
        t.CercaAllaMisura(misura);
        ASSERT_TRUE(t.PannelloParziale());
        const auto confronta = [pannello, &t](const char* quando) {
            SCOPED_TRACE(quando);
            const qsizetype prima = pannello->RigheDirette();
            const QImage breve = pannello->viewport()->grab().toImage();
            const QImage finestraBreve = t.f->grab().toImage();
            EXPECT_GT(pannello->RigheDirette(), prima);
            pannello->UsaDisegnoDiretto(false);
            const QImage proprio = pannello->viewport()->grab().toImage();
            const QImage finestraPropria = t.f->grab().toImage();
            pannello->UsaDisegnoDiretto(true);
            EXPECT_EQ(breve, proprio);
            EXPECT_EQ(finestraBreve, finestraPropria);
            EXPECT_EQ(pannello->textCursor().selectedText(), QStringLiteral("Serpentino"));
        };
        confronta("subito");
        pannello->setFocus();
        QApplication::processEvents();
        confronta("con il fuoco");
        t.RiempieTutto();
        QApplication::processEvents();
        ASSERT_EQ(t.pannello->toPlainText(), t.vistaG02);
        confronta("riempito");
    }
}

// A window opened, searched and closed before its pane learnt its types (the learning is left
// for the idle event loop after the first paint): nothing is left behind to run on the closed
// pane, and the next window, learning them, paints its find as the pane's own paint does.
TEST(RiempimentoPannello, ChiusaPrimaCheIlPannelloImpari)
{
    ColorePrezzari = 15;
    {
        TariffaRiempimento t("riempimento-pannello-chiusa");
        auto* pannello = dynamic_cast<PannelloTestoSemplice*>(t.pannello);
        ASSERT_NE(pannello, nullptr);
        PannelloTestoSemplice::DimenticaTipi();
        pannello->repaint();
        t.f->ApreRicerca();
        t.f->findChild<QLineEdit*>(QStringLiteral("txtCerca"))->setText(QStringLiteral("serpentino"));
        t.f->findChild<QRadioButton*>(QStringLiteral("optAmbito(1)"))->setChecked(true);
        t.f->Trova();
        pannello->repaint();
        EXPECT_FALSE(pannello->TipiImparati());
        t.f.reset();
    }
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    TariffaRiempimento t("riempimento-pannello-dopo");
    auto* pannello = dynamic_cast<PannelloTestoSemplice*>(t.pannello);
    ASSERT_NE(pannello, nullptr);
    t.CercaAllaMisura(QSize(1280, 800));
    EXPECT_TRUE(pannello->TipiImparati());
    EXPECT_EQ(pannello->textCursor().selectedText(), QStringLiteral("Serpentino"));
    const qsizetype prima = pannello->RigheDirette();
    const QImage breve = t.f->grab().toImage();
    EXPECT_GT(pannello->RigheDirette(), prima);
    pannello->UsaDisegnoDiretto(false);
    EXPECT_EQ(breve, t.f->grab().toImage());
}
