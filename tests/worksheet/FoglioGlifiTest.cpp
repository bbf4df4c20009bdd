// The sheet's texts blended straight into the window's image give the very pixels the painter
// gives where it draws them itself: code rows, measurement rows, the cursor's band,
// a marked block, another chapter.

#include "PannelloLateraleProva.h"
#include "supporto/PixelProva.h"

#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"

#include <QApplication>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The sheet painted on an image with its glyphs blended directly and with the painter drawing
// them: the same picture, and the first did take the direct way.
QImage DipintoFoglioGlifi(FoglioDisegnato* foglio)
{
    QImage immagine(foglio->size(), QImage::Format_RGB32);
    immagine.fill(Qt::black);
    foglio->render(&immagine);
    return immagine;
}

void ConfrontaFoglioGlifi(FoglioDisegnato* foglio, const char* caso)
{
    QApplication::processEvents();
    const qsizetype prima = foglio->GlifiDiretti();
    const QImage diretto = DipintoFoglioGlifi(foglio);
    EXPECT_GT(foglio->GlifiDiretti(), prima) << caso;

    foglio->GlifiNellImmagine = false;
    const qsizetype primaPittore = foglio->GlifiDiretti();
    const QImage pittore = DipintoFoglioGlifi(foglio);
    foglio->GlifiNellImmagine = true;
    EXPECT_EQ(foglio->GlifiDiretti(), primaPittore) << caso;

    QString primo;
    EXPECT_EQ(PixelDiversi(diretto, pittore, &primo), 0) << caso << " " << primo.toStdString();
}

} // namespace

TEST(FoglioGlifi, TestiDirettiComeIlPittore)
{
    ComputoConPannello c("glifi");
    ASSERT_NE(c.foglio, nullptr);
    FoglioDisegnato* foglio = c.foglio->Foglio();
    ASSERT_NE(foglio, nullptr);

    const struct {
        const char* caso;
        std::function<void()> passo;
    } casi[] = {
        {"apertura", [] {}},
        {"cursore su un rigo di misura", [&] { TastoPannello(c.foglio, Qt::Key_Down); }},
        {"cursore sul codice del secondo articolo",
         [&] {
             TastoPannello(c.foglio, Qt::Key_Down);
             TastoPannello(c.foglio, Qt::Key_Down);
         }},
        {"blocco segnato",
         [&] {
             TastoPannello(c.foglio, Qt::Key_Down, Qt::ShiftModifier);
             TastoPannello(c.foglio, Qt::Key_Down, Qt::ShiftModifier);
         }},
        {"capitolo 2 con il commento",
         [&] {
             TastoPannello(c.foglio, Qt::Key_Escape);
             c.foglio->ApreCapitolo(2);
             TastoPannello(c.foglio, Qt::Key_Home, Qt::ControlModifier);
         }},
        {"fine del capitolo 2", [&] { TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier); }},
    };
    for (const auto& caso : casi) {
        caso.passo();
        ConfrontaFoglioGlifi(foglio, caso.caso);
    }
}
