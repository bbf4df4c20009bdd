// The plain text pane whose plain blocks go through the shared glyph drawing: pixel for pixel
// what QPlainTextEdit paints, on both image formats a backing store uses, for plain and
// highlighted parts (colour, size, weight, parts within a line), wrapped and long lines, tabs,
// a scrolled pane, a selection, the cursor, a full-width selection, other palettes and a
// disabled pane; and the short way is the one taken for them.

#include "core/finestre/PannelloTestoSemplice.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Lines opening with "#" in red, large and bold, and every "<...>" in blue, as the price
// archive's parts are shown.
class EvidenziaProvaPannello : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& testo) override
    {
        qsizetype inizio = 0;
        for (;;) {
            qsizetype fine = testo.indexOf(QChar::LineSeparator, inizio);
            if (fine < 0)
                fine = testo.size();
            if (testo.mid(inizio).startsWith(QLatin1Char('#'))) {
                QTextCharFormat f;
                f.setForeground(QColor(200, 0, 0));
                f.setFontPointSize(14);
                f.setFontWeight(QFont::Bold);
                setFormat(int(inizio), int(fine - inizio), f);
            }
            if (fine >= testo.size())
                break;
            inizio = fine + 1;
        }
        for (qsizetype da = testo.indexOf(QLatin1Char('<')); da >= 0; da = testo.indexOf(QLatin1Char('<'), da + 1)) {
            const qsizetype a = testo.indexOf(QLatin1Char('>'), da);
            if (a < 0)
                break;
            QTextCharFormat f;
            f.setForeground(QColor(0, 0, 180));
            setFormat(int(da), int(a - da + 1), f);
        }
    }
};

struct CasoPannelloSemplice {
    const char* nome;
    bool evidenzia = true;
    bool aCapo = true;
    int scorre = 0;       // lines scrolled down
    int scorreLato = 0;   // pixels scrolled right
    int selezione = 0;    // characters selected from the 30th
    bool cursore = false; // the pane focused, its cursor shown
    bool larga = false;   // a full-width extra selection on the cursor's line
    bool colori = false;  // other text and base colours
    bool disabilitato = false;
    bool diretto = true; // whether some lines are expected to take the short way
    bool corte = false;  // lines that fit the pane
    bool fondo = false;  // blocks with a background of their own
};

QString TestoProvaPannello()
{
    QString t;
    for (int i = 0; i < 40; ++i) {
        t += QStringLiteral("# %1 Intestazione\n").arg(i);
        t += QStringLiteral("Testo esteso numero %1 con <parte blu> e\ttabulazione, ").arg(i);
        t += QString(QStringLiteral("parole lunghe abbastanza da andare a capo ")).repeated(i % 4 + 1);
        t += QChar::LineSeparator;
        t += QStringLiteral("# ridotto %1 nello stesso blocco\n").arg(i);
    }
    return t;
}

QImage PannelloProvaSemplice(const CasoPannelloSemplice& c, bool corto, QImage::Format formato, qsizetype* dirette,
                             QImage* primaDiImparare = nullptr)
{
    auto p = std::make_unique<PannelloTestoSemplice>();
    p->UsaDisegnoDiretto(corto);
    p->resize(420, 300);
    p->setReadOnly(true);
    p->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    p->setLineWrapMode(c.aCapo ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    if (c.evidenzia)
        new EvidenziaProvaPannello(p->document());
    if (c.colori) {
        QPalette pal = p->palette();
        pal.setColor(QPalette::Text, QColor(30, 120, 40));
        pal.setColor(QPalette::Base, QColor(255, 250, 210));
        p->setPalette(pal);
    }
    p->setEnabled(!c.disabilitato);
    p->setPlainText(c.corte ? QStringLiteral("Riga corta\tuno\nRiga corta due\n\nTre").repeated(9)
                            : TestoProvaPannello());
    if (c.fondo)
        for (const int n : {1, 2, 4}) {
            QTextCursor b(p->document()->findBlockByNumber(n));
            QTextBlockFormat f;
            f.setBackground(QColor(210, 230, 255));
            b.mergeBlockFormat(f);
        }
    if (c.cursore) {
        p->show();
        p->activateWindow();
        p->setFocus();
        QApplication::processEvents();
    }
    QTextCursor k(p->document());
    k.setPosition(c.selezione ? 30 : 60);
    if (c.selezione)
        k.setPosition(30 + c.selezione, QTextCursor::KeepAnchor);
    p->setTextCursor(k);
    if (c.larga) {
        QTextEdit::ExtraSelection s;
        s.cursor = p->textCursor();
        s.cursor.clearSelection();
        s.format.setBackground(QColor(255, 255, 150));
        s.format.setProperty(QTextFormat::FullWidthSelection, true);
        p->setExtraSelections({s});
    }
    p->verticalScrollBar()->setValue(c.scorre);
    p->horizontalScrollBar()->setValue(c.scorreLato);
    // Laid out as the event loop leaves it, as it is when the types are learnt below.
    QApplication::processEvents();
    if (primaDiImparare)
        PannelloTestoSemplice::DimenticaTipi();
    // The paints of the shown pane before are not counted.
    const qsizetype prima = p->RigheDirette();
    QImage immagine(p->size(), formato);
    immagine.fill(Qt::white);
    p->render(&immagine);
    *dirette = p->RigheDirette() - prima;
    if (primaDiImparare) {
        // The pane of a process whose panes have not learnt their types yet: its first paint is
        // the pane's own, and the types are learnt once the event loop is idle after it.
        // The pane's own paint goes through the same, so that both are laid out alike.
        *primaDiImparare = immagine;
        EXPECT_EQ(*dirette, 0);
        EXPECT_FALSE(p->TipiImparati());
        QApplication::processEvents();
        EXPECT_EQ(p->TipiImparati(), corto);
        immagine.fill(Qt::white);
        const qsizetype poi = p->RigheDirette();
        p->render(&immagine);
        *dirette = p->RigheDirette() - poi;
    }
    return immagine;
}

TEST(PannelloTestoSemplice, ComeQPlainTextEditInOgniCaso)
{
    const CasoPannelloSemplice casi[] = {
        {"semplice", false},
        {"evidenziato"},
        {"scorso", true, true, 7},
        {"righe lunghe", true, false, 3},
        {"righe lunghe scorse di lato", true, false, 3, 120},
        {"righe corte non a capo", false, false, 0, 0, 0, false, false, false, false, true, true},
        {"selezione", true, true, 0, 0, 40},
        {"selezione su piu righe", true, true, 0, 0, 300},
        {"cursore", true, true, 0, 0, 0, true},
        {"riga intera", true, true, 0, 0, 0, true, true, false, false, false},
        {"altri colori", true, true, 2, 0, 10, false, false, true},
        {"sfondo di blocco", true, true, 0, 0, 0, false, false, false, false, true, false, true},
        {"disabilitato", true, true, 0, 0, 0, false, false, false, true},
    };
    for (const QImage::Format formato : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
        for (const CasoPannelloSemplice& c : casi) {
            SCOPED_TRACE(c.nome);
            SCOPED_TRACE(int(formato));
            qsizetype dirette = 0, nessuna = 0;
            // Before the types are learnt, and after.
            QImage prima;
            const QImage corto = PannelloProvaSemplice(c, true, formato, &dirette, &prima);
            QImage primaPieno;
            const QImage pieno = PannelloProvaSemplice(c, false, formato, &nessuna, &primaPieno);
            EXPECT_EQ(nessuna, 0);
            EXPECT_TRUE(prima == primaPieno);
            if (c.diretto)
                EXPECT_GT(dirette, 2);
            else
                EXPECT_EQ(dirette, 0);
            EXPECT_TRUE(corto == pieno);
        }
}

} // namespace
