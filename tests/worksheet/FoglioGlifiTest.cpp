// The sheet's texts blended straight into the window's image give the very pixels the painter
// gives where it draws them itself: code rows, measurement rows, the cursor's band,
// a marked block, another chapter; rows of every sort of figure (semisums, negative
// quantities, "%%", figures too wide for their column, texts the plain layout refuses).

#include "PannelloLateraleProva.h"
#include "supporto/PixelProva.h"

#include "core/Grafica.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "core/finestre/DisposizioneSemplice.h"
#include "worksheet/file/FileComputo.h"
#include "core/Importi.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FoglioDisegnatoImporti.h"
#include "worksheet/finestre/FoglioDisegnatoTesti.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/motore/TipiRigo.h"

#include <QApplication>
#include <QImage>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define FOGLIO_GLIFI_CONTA_ALLOCAZIONI 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FOGLIO_GLIFI_CONTA_ALLOCAZIONI 1
#endif
#endif

#if defined(FOGLIO_GLIFI_CONTA_ALLOCAZIONI)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
extern "C" void __sanitizer_print_stack_trace();
#endif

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

void ConfrontaFoglioGlifi(FoglioDisegnato* foglio, const char* caso, const QString& schermata = QString())
{
    QApplication::processEvents();
    const qsizetype prima = foglio->GlifiDiretti();
    const QImage diretto = DipintoFoglioGlifi(foglio);
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE");
    if (!cartella.isEmpty() && !schermata.isEmpty())
        diretto.save(cartella + QLatin1Char('/') + schermata);
    EXPECT_GT(foglio->GlifiDiretti(), prima) << caso;

    foglio->GlifiNellImmagine = false;
    const qsizetype primaPittore = foglio->GlifiDiretti();
    const QImage pittore = DipintoFoglioGlifi(foglio);
    foglio->GlifiNellImmagine = true;
    EXPECT_EQ(foglio->GlifiDiretti(), primaPittore) << caso;

    QString primo;
    EXPECT_EQ(PixelDiversi(diretto, pittore, &primo), 0) << caso << " " << primo.toStdString();
}

// The sheet of c with its caret kept in one colour (its tick falling between two pictures would
// part them); nullptr when the window lacks its sheet or the caret's timer.
FoglioDisegnato* FoglioFermoGlifi(ComputoConPannello& c)
{
    FoglioDisegnato* foglio = c.foglio ? c.foglio->Foglio() : nullptr;
    if (!foglio || !FermaCaretPannello(c.foglio))
        return nullptr;
    foglio->ImpostaCaret(true, false);
    return foglio;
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

TEST(FoglioGlifi, FigureDiOgniSortaComeIlPittore)
{
    ComputoConPannello c("glifi-figure");
    FoglioDisegnato* foglio = FoglioFermoGlifi(c);
    ASSERT_NE(foglio, nullptr);
    // Article 1's two rows and article 2's: a semisum with parts, "%%" and a negative quantity
    // (its band under the figures); figures too wide for their columns (a smaller type); a
    // text ending in a blank and accented letters; a comment alone.
    const QString f(Segno::Foglio);
    const QStringList righe{
        QStringLiteral("Solaio a sbalzo\t") + f + QStringLiteral("\t2\t3+4+\t1.20\t%%\t=\t-8.40"),
        QStringLiteral("Quantit\u00e0 molto grande\t") + f + QStringLiteral("\t\t123456789.12\t\t\t=\t987654321.98"),
        QStringLiteral("Locale terzo \t") + f + QStringLiteral("\t3\t1.00\t2.50+\t0.30\t=\t2.63"),
        QStringLiteral("Nota: \u00f9ltimo strato \u00e8 gi\u00e0 posato\t") + f + QStringLiteral("\t\t\t\t\t\t"),
    };
    GrigliaCapitolo& capitolo = c.foglio->Dati().righi.lstQ[1];
    const int posti[] = {2, 3, 5, 6};
    for (int i = 0; i < 4; ++i)
        capitolo[posti[i]] = RigoFoglio::DaLinea(righe[i]);
    foglio->update();
    ConfrontaFoglioGlifi(foglio, "figure di ogni sorta", QStringLiteral("foglio-figure.png"));

    TastoPannello(c.foglio, Qt::Key_Down);
    ConfrontaFoglioGlifi(foglio, "cursore sulla quantita' negativa", QStringLiteral("foglio-figure-cursore.png"));
    foglio->FineTestiArticoli = true;
    foglio->update();
    ConfrontaFoglioGlifi(foglio, "fine dei testi degli articoli", QStringLiteral("foglio-figure-fine-testi.png"));
    foglio->FineTestiArticoli = false;
}

// The plain layout places every text where the full layout puts it: the sheet drawn with its
// texts laid out from the type's glyphs is the sheet drawn with every text laid out in full by
// the painter. Code rows carry the texts the plain layout takes only after a letter (the small
// " E.1.2 Regione2024" opening with a blank) and article texts cut with "…" to their room.
TEST(FoglioGlifi, TestiSempliciComeIlLayoutPieno)
{
    ComputoConPannello c("glifi-pieno");
    FoglioDisegnato* foglio = FoglioFermoGlifi(c);
    ASSERT_NE(foglio, nullptr);
    TabellaVoci& voci = c.foglio->Motore().voci;
    const QString lungo =
        QStringLiteral("Muratura portante in blocchi di laterizio forato, spessore 30 cm, compresa la "
                       "malta, i ponteggi e ogni altro onere per dare l'opera finita a regola d'arte");
    voci.ImpostaCella(1, ColTesto, lungo);
    voci.ImpostaCella(2, ColNuovoPrezzo, QStringLiteral("NP.01"));
    // Refused whole (a blank at its end, longer than the plain layout takes), shown in part.
    voci.ImpostaCella(2, ColTesto, (lungo + QLatin1Char(' ')).repeated(3));
    voci.ImpostaCella(3, ColTariffa, QStringLiteral("CorpiDopera"));
    voci.ImpostaCella(3, ColTesto,
                      QStringLiteral("\u00c8 gi\u00e0 \u00abposato\u00bb: 12,50 \u20ac al m\u00b2 ") + lungo);
    const QString f(Segno::Foglio);
    GrigliaCapitolo& capitolo = c.foglio->Dati().righi.lstQ[1];
    capitolo[2] =
        RigoFoglio::DaLinea(QStringLiteral("Solaio a sbalzo\t") + f + QStringLiteral("\t2\t3+4+\t1.20\t%%\t=\t-8.40"));
    capitolo[3] = RigoFoglio::DaLinea(QStringLiteral("Quantit\u00e0 molto grande\t") + f
                                      + QStringLiteral("\t\t123456789.12\t\t\t=\t987654321.98"));

    const struct {
        const char* caso;
        std::function<void()> passo;
    } casi[] = {
        {"apertura", [] {}},
        {"cursore sul codice del secondo articolo",
         [&] {
             for (int i = 0; i < 3; ++i)
                 TastoPannello(c.foglio, Qt::Key_Down);
         }},
        {"fine dei testi degli articoli", [&] { foglio->FineTestiArticoli = true; }},
    };
    for (const auto& caso : casi) {
        caso.passo();
        foglio->update();
        QApplication::processEvents();
        const qsizetype prima = foglio->GlifiDiretti();
        const QImage semplice = DipintoFoglioGlifi(foglio);
        EXPECT_GT(foglio->GlifiDiretti(), prima) << caso.caso;
        foglio->TestiInPieno = true;
        const qsizetype primaPieno = foglio->GlifiDiretti();
        const QImage pieno = DipintoFoglioGlifi(foglio);
        foglio->TestiInPieno = false;
        EXPECT_EQ(foglio->GlifiDiretti(), primaPieno) << caso.caso;
        if (QByteArray(caso.caso).contains("codice")) {
            const GrigliaCapitolo& g = c.foglio->Dati().righi.lstQ[1];
            EXPECT_EQ(g.at(c.foglio->Vista().RgAttivo).Tipo(), TipoRigo::Codice);
        }
        QString primo;
        EXPECT_EQ(PixelDiversi(semplice, pieno, &primo), 0) << caso.caso << " " << primo.toStdString();
    }
    foglio->FineTestiArticoli = false;
}

// The columns' grounds laid a band at a time, each a row ahead of the row drawn, give the
// pixels of the ground laid over the whole sheet first: no band covers what the row above it
// drew (a text reaching down into it, the small "2" under a semisum, descenders), over pages of
// every kind of row, with the cursor's band, a marked block and rows drawn after the last.
TEST(FoglioGlifi, FondoAFasceComeInUnaVolta)
{
    ComputoConPannello c("glifi-fasce");
    FoglioDisegnato* foglio = FoglioFermoGlifi(c);
    ASSERT_NE(foglio, nullptr);
    const QString f(Segno::Foglio);
    const QChar oe = Segno::Marcatore;
    // Rows of every kind after article 3's, over two pages and more.
    const QStringList tipi{
        QStringLiteral("Solaio a sbalzo gy\t") + f + QStringLiteral("\t2\t3+4+\t1.20\t2.50+\t=\t8.40"),
        QStringLiteral("Scavo negativo\t") + f + QStringLiteral("\t\t2.00\t\t\t=\t-2.00"),
        QStringLiteral("Quantit\u00e0 molto grande\t") + f + QStringLiteral("\t\t123456789.12\t\t\t=\t987654321.98"),
        QStringLiteral("*") + oe + QStringLiteral("1   /1            3.00\t") + f + QStringLiteral("\t\t\t\t\t=\t3.00"),
        QStringLiteral("Medie  ") + oe + QStringLiteral(" lunghezze pgq\t") + f
            + QStringLiteral("\t\t2+3+\t\t\t=\t2.50"),
        QString(25, QLatin1Char('1')) + oe + QStringLiteral("\t") + f + QStringLiteral("\t\t\t\t\t\t"),
        QStringLiteral("Prezzo") + Segno::PrezzoCorpo + QStringLiteral("a Corpo\t") + f
            + QStringLiteral("\t\t77.00\t\t\t=\t1.00"),
        QStringLiteral("Nota: gi\u00f9 \u00abqui\u00bb, yyy ppp qqq ggg\t") + f + QStringLiteral("\t\t\t\t\t\t"),
        QStringLiteral("\t") + f + QStringLiteral("\t\t\t\t\t\t"),
    };
    GrigliaCapitolo& capitolo = c.foglio->Dati().righi.lstQ[1];
    for (int i = 0; i < 90; ++i)
        capitolo.append(RigoFoglio::DaLinea(tipi[i % tipi.size()]));
    for (const QString& t : tipi)
        ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(capitolo.at(capitolo.size() - 6).Tipo(), TipoRigo::Riferimento);
    EXPECT_EQ(capitolo.at(capitolo.size() - 5).Tipo(), TipoRigo::Medie);
    EXPECT_EQ(capitolo.at(capitolo.size() - 4).Tipo(), TipoRigo::ArticoloRiferimento);
    EXPECT_EQ(capitolo.at(capitolo.size() - 3).Tipo(), TipoRigo::PrezzoCorpo);

    const struct {
        const char* caso;
        std::function<void()> passo;
    } casi[] = {
        {"apertura", [] {}},
        {"cursore sul secondo rigo", [&] { TastoPannello(c.foglio, Qt::Key_Down); }},
        {"blocco segnato",
         [&] {
             for (int i = 0; i < 4; ++i)
                 TastoPannello(c.foglio, Qt::Key_Down, Qt::ShiftModifier);
         }},
        {"pagina giu'",
         [&] {
             TastoPannello(c.foglio, Qt::Key_Escape);
             TastoPannello(c.foglio, Qt::Key_PageDown);
         }},
        {"seconda pagina giu'", [&] { TastoPannello(c.foglio, Qt::Key_PageDown); }},
        {"terza pagina giu', cursore piu' in basso",
         [&] {
             TastoPannello(c.foglio, Qt::Key_PageDown);
             TastoPannello(c.foglio, Qt::Key_Down);
             TastoPannello(c.foglio, Qt::Key_Down);
         }},
        {"fine del capitolo", [&] { TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier); }},
    };
    // The window's sheet, and sheets of the same rows made for the screens with other row heights
    // and types (rows 16 pixels high: texts reach into the next row's band).
    VistaFoglio vista = c.foglio->Vista();
    std::vector<std::unique_ptr<FoglioDisegnato>> altri;
    const int classe = ClasseSchermo;
    for (const int altra : {0, 1, 2, 5}) {
        if (altra == classe)
            continue;
        ClasseSchermo = altra;
        altri.push_back(std::make_unique<FoglioDisegnato>(c.foglio->Dati(), c.foglio->Motore(), vista));
        altri.back()->resize(foglio->size());
        altri.back()->ImpostaCaret(true, false);
    }
    ClasseSchermo = classe;
    for (const auto& caso : casi) {
        caso.passo();
        foglio->update();
        QApplication::processEvents();
        vista = c.foglio->Vista();
        std::vector<FoglioDisegnato*> fogli{foglio};
        for (const auto& a : altri)
            fogli.push_back(a.get());
        for (size_t i = 0; i < fogli.size(); ++i) {
            FoglioDisegnato* s = fogli[i];
            const QImage aFasce = DipintoFoglioGlifi(s);
            const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE");
            if (!cartella.isEmpty() && &caso == &casi[0])
                aFasce.save(cartella + QStringLiteral("/foglio-fasce-%1.png").arg(i));
            s->FondoInUnaVolta = true;
            const QImage inUnaVolta = DipintoFoglioGlifi(s);
            s->FondoInUnaVolta = false;
            QString primo;
            EXPECT_EQ(PixelDiversi(aFasce, inUnaVolta, &primo), 0)
                << caso.caso << ", foglio " << i << " " << primo.toStdString();
        }
    }
}

// After the window's first paint, at the first idle, the sheet learns the pairs of the figures'
// characters in the types it wrote them in: pages of figures never shown then read no layout
// for their pairs, and are the painter's pixels.
TEST(FoglioGlifi, FigureNuoveDopoLaPrimaAttesaSenzaLayout)
{
    ComputoConPannello c("glifi-imparati");
    FoglioDisegnato* foglio = FoglioFermoGlifi(c);
    ASSERT_NE(foglio, nullptr);
    const QString f(Segno::Foglio);
    // Figures with every pair of digits and separators, after the rows first shown.
    GrigliaCapitolo& capitolo = c.foglio->Dati().righi.lstQ[1];
    for (int i = 0; i < 100; ++i) {
        const QString cifre = QString::number(1000003 + i * 9876541LL % 8999999);
        capitolo.append(RigoFoglio::DaLinea(QStringLiteral("Misura\t") + f
                                            + QStringLiteral("\t%1\t%2.%3\t%4.%5\t\t=\t%6.%7")
                                                  .arg(i % 9 + 1)
                                                  .arg(cifre.left(3))
                                                  .arg(cifre.mid(3, 2))
                                                  .arg(cifre.mid(5, 2))
                                                  .arg(cifre.mid(1, 2))
                                                  .arg(cifre.mid(2, 4))
                                                  .arg(cifre.right(2))));
    }
    foglio->update();
    QApplication::processEvents();
    QApplication::processEvents();
    // The figures' type (the quantities and factors), shared by every sheet.
    const std::shared_ptr<DisposizioneSemplice> figure =
        DisposizionePerFont(FontMappato(QStringLiteral("Arial"), 8, true));
    const qsizetype lette = figure->FileLette();
    for (int pagina = 0; pagina < 3; ++pagina) {
        TastoPannello(c.foglio, Qt::Key_PageDown);
        ConfrontaFoglioGlifi(foglio, "pagina di figure nuove");
    }
    EXPECT_GT(c.foglio->Vista().PrimoRigoVisibile, 20);
    EXPECT_EQ(figure->FileLette(), lette);
}

// A row's amount is its quantity at its article's price as the price stands at each paint: the
// sheet painted, the articles' prices changed, painted again, is the sheet a new window paints
// from the same rows; over a page of one article's rows (the article the last paint ended on is
// the one the next begins with), over rows of two articles, one made a "%%" article, and with
// the bill's decimals changed.
TEST(FoglioGlifi, ImportiAlPrezzoDiOgniPittura)
{
    ComputoConPannello c("glifi-prezzi");
    FoglioDisegnato* foglio = FoglioFermoGlifi(c);
    ASSERT_NE(foglio, nullptr);
    const QString f(Segno::Foglio);
    GrigliaCapitolo& capitolo = c.foglio->Dati().righi.lstQ[1];
    // Article 1's rows, more than a page.
    for (int i = 0; i < 60; ++i)
        capitolo.insert(2,
                        RigoFoglio::DaLinea(QStringLiteral("Misura %1\t").arg(i) + f
                                            + QStringLiteral("\t2\t1.50\t\t\t=\t%1.00").arg(i + 3)));
    TabellaVoci& voci = c.foglio->Motore().voci;
    ASSERT_GT(voci.Righe(), 2);
    const struct {
        const char* caso;
        std::function<void()> passo;
        std::function<void()> prezzi;
    } casi[] = {
        {"righi di un solo articolo", [] {},
         [&] {
             for (int v = 1; v < voci.Righe(); ++v)
                 voci.ImpostaCella(v, ColPrezzo, QStringLiteral("%1.25").arg(7 * v + 3));
         }},
        {"righi di due articoli, uno a %%", [&] { TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier); },
         [&] {
             for (int v = 1; v < voci.Righe(); ++v)
                 voci.ImpostaCella(v, ColPrezzo, QStringLiteral("%1.75").arg(11 * v + 5));
             voci.ImpostaCella(2, ColUnita, QStringLiteral("%%"));
             voci.ImpostaCella(2, ColImporto, QStringLiteral("456.78"));
         }},
        // The amounts' texts are kept by value: the bill's decimals changed, none is kept.
        {"decimali degli importi cambiati", [] {}, [&] { c.foglio->Motore().ctx.decimaliImporti = 3; }},
    };
    for (const auto& caso : casi) {
        caso.passo();
        foglio->update();
        const QImage prima = DipintoFoglioGlifi(foglio);
        caso.prezzi();
        foglio->update();
        const QImage dopo = DipintoFoglioGlifi(foglio);

        VistaFoglio vista = c.foglio->Vista();
        FoglioDisegnato nuovo(c.foglio->Dati(), c.foglio->Motore(), vista);
        nuovo.resize(foglio->size());
        nuovo.ImpostaCaret(true, false);
        const QImage atteso = DipintoFoglioGlifi(&nuovo);
        QString primo;
        EXPECT_GT(PixelDiversi(prima, dopo, &primo), 0) << caso.caso << ": gli importi non sono cambiati";
        EXPECT_EQ(PixelDiversi(dopo, atteso, &primo), 0) << caso.caso << " " << primo.toStdString();
    }
}

// A "%%" article's rows show the article's amount, not their quantity at its price: article 2
// made "%%", with the amount its first row showed and another price, shows in that row's amount
// cell the same pixels as before; its price changed back without the "%%", the row shows the new
// product.
TEST(FoglioGlifi, ImportoDeiRighiDiUnArticoloAPercento)
{
    ComputoConPannello c("glifi-percento");
    FoglioDisegnato* foglio = FoglioFermoGlifi(c);
    ASSERT_NE(foglio, nullptr);
    TabellaVoci& voci = c.foglio->Motore().voci;
    ASSERT_GT(voci.Righe(), 2);
    const int rigo = RighiCodicePannello[1] + 1;
    const double quantita = NumeroCella(c.foglio->Dati().righi.lstQ[1].at(rigo).Cella(7));
    const double prezzo = NumeroCella(voci.VistaCella(2, ColPrezzo));
    ASSERT_GT(quantita * prezzo, 0);

    // The row's amount cell, inside its grid lines.
    const int riga = rigo - c.foglio->Vista().PrimoRigoVisibile;
    ASSERT_GE(riga, 0);
    const double x5 = foglio->UnitaX() * foglio->Colonne()[5], x6 = foglio->UnitaX() * foglio->Colonne()[6];
    const QRect cella(QPoint(static_cast<int>(x5) + 2, riga * foglio->AltezzaRigo() + 1),
                      QPoint(static_cast<int>(x6) - 2, (riga + 1) * foglio->AltezzaRigo() - 2));
    const auto dipinta = [&] {
        foglio->update();
        return DipintoFoglioGlifi(foglio).copy(cella);
    };
    const QImage alPrezzo = dipinta();

    voci.ImpostaCella(2, ColUnita, QStringLiteral("%%"));
    voci.ImpostaCella(2, ColImporto, QString::number(quantita * prezzo, 'f', 2));
    voci.ImpostaCella(2, ColPrezzo, QString::number(prezzo * 7 + 1, 'f', 2));
    const QImage aPercento = dipinta();
    QString primo;
    EXPECT_EQ(PixelDiversi(alPrezzo, aPercento, &primo), 0) << primo.toStdString();

    voci.ImpostaCella(2, ColUnita, QStringLiteral("m2"));
    EXPECT_GT(PixelDiversi(alPrezzo, dipinta(), &primo), 0) << "il prodotto col prezzo nuovo non si vede";
}

// Most texts are measured in one pass into the room the texts before them left: each kind of
// text the sheet writes, after longer and shorter ones, is placed where the full layout puts it
// and blended as the painter draws it. Descriptions long, then short, then long again; figures
// right-aligned and shrunk to fit; empty cells, texts ending in blanks, texts of blanks only;
// characters beyond Latin-1; a bold label then regular type on one row (averages), an
// underlined semisum; an article's text cut with "…" in its code row.
TEST(FoglioGlifi, TestiDiOgniSortaDopoAltriTesti)
{
    ComputoConPannello c("glifi-sorte");
    FoglioDisegnato* foglio = FoglioFermoGlifi(c);
    ASSERT_NE(foglio, nullptr);
    TabellaVoci& voci = c.foglio->Motore().voci;
    voci.ImpostaCella(1, ColTesto,
                      QStringLiteral("Calcestruzzo per strutture in elevazione, classe C25/30, gettato in opera "
                                     "entro casseforme, vibrato e curato, compreso ogni onere e magistero"));
    // Article 2's text, cut in its code row, is shorter than the rows above it: it is measured
    // in the room they left.
    voci.ImpostaCella(2, ColTesto,
                      QStringLiteral("Calcestruzzo per strutture in elevazione, classe C25/30, gettato in opera"));
    const QString f(Segno::Foglio);
    const QString oe(Segno::Marcatore);
    const auto rigo = [&](const QString& testo, const QString& cifre) {
        return RigoFoglio::DaLinea(testo + QLatin1Char('\t') + f + cifre);
    };
    const QString lungo =
        QStringLiteral("Massetto in sabbia e cemento dello spessore di cm 5, tirato a frattazzo fine");
    const struct {
        const char* caso;
        std::vector<RigoFoglio> righi;
    } casi[] = {
        {"lunghi poi corti poi lunghi",
         {rigo(lungo, QStringLiteral("\t2\t10.25\t4.10\t\t=\t84.05")), rigo(QStringLiteral("Aa"), QString()),
          rigo(QStringLiteral("x"), QStringLiteral("\t\t1\t\t\t=\t1.00")), rigo(lungo + lungo.left(30), QString()),
          rigo(QStringLiteral("AV"), QStringLiteral("\t\t1.5\t\t\t=\t1.50"))}},
        {"figure a destra e rimpicciolite",
         {rigo(QStringLiteral("Figure"), QStringLiteral("\t12\t123456789.12\t0.001\t98765.4321\t=\t987654321.98")),
          rigo(QStringLiteral("Piccole"), QStringLiteral("\t1\t1\t1\t1\t=\t1.00")),
          rigo(QStringLiteral("Negativa"), QStringLiteral("\t\t2.50\t\t\t=\t-12345.67"))}},
        {"vuoti e bianchi",
         {rigo(QString(), QStringLiteral("\t\t\t\t\t=\t")), rigo(QStringLiteral("Fine con bianco "), QString()),
          rigo(QStringLiteral("     "), QStringLiteral("\t\t3\t\t\t=\t3.00")),
          rigo(QStringLiteral(" Inizio con bianco"), QString())}},
        {"oltre il Latin-1",
         {rigo(QStringLiteral("Opera \u03c9\u03bc\u03ad\u03b3\u03b1 e \u0431\u0435\u0442\u043e\u043d"),
               QStringLiteral("\t\t2\t\t\t=\t2.00")),
          rigo(QStringLiteral("\u6df7\u51dd\u571f 3 m\u00b3"), QString()), rigo(QStringLiteral("Dopo"), QString())}},
        {"cambio di tipo nel rigo",
         {rigo(QStringLiteral("Media  ") + oe + QStringLiteral("valori delle tre prove"), QString()),
          rigo(QStringLiteral("Semisomma"), QStringLiteral("\t2\t3.10+4.20+\t1.20\t\t=\t8.76")),
          rigo(QStringLiteral("Piano terra"), QStringLiteral("\t\t7.5\t\t\t=\t7.50"))}},
    };
    GrigliaCapitolo& capitolo = c.foglio->Dati().righi.lstQ[1];
    const GrigliaCapitolo originale = capitolo;
    for (const auto& caso : casi) {
        capitolo = originale;
        int posto = 2;
        for (const RigoFoglio& r : caso.righi)
            capitolo.insert(posto++, r);
        foglio->update();
        QApplication::processEvents();
        // Painted once first: the pairs of the new texts are read then, and the next paint
        // takes them in one pass.
        DipintoFoglioGlifi(foglio);
        const QImage semplice = DipintoFoglioGlifi(foglio);
        foglio->TestiInPieno = true;
        const QImage pieno = DipintoFoglioGlifi(foglio);
        foglio->TestiInPieno = false;
        QString primo;
        EXPECT_EQ(PixelDiversi(semplice, pieno, &primo), 0) << caso.caso << " " << primo.toStdString();
        ConfrontaFoglioGlifi(foglio, caso.caso);
    }
    capitolo = originale;
}

// A code row's article text as the sheet shows it: a line break (two marks) as a blank, a lone
// mark left, the "(come all'art." reference cut to the word before it with the text after the
// line break, whatever "(" stands before it; the short text in place of the whole one.
TEST(FoglioGlifi, TestiDegliArticoliComeScritti)
{
    ComputoConPannello c("glifi-articoli");
    FoglioDisegnato* foglio = FoglioFermoGlifi(c);
    ASSERT_NE(foglio, nullptr);
    TabellaVoci& voci = c.foglio->Motore().voci;
    const QString a(Segno::AcapoTesto);
    const QString rinvio = QStringLiteral(" ...(come all'art. 12)");
    const struct {
        QString ridotto, testo, atteso;
    } casi[] = {
        {QString(), QStringLiteral("Scavo") + a + a + QStringLiteral("a mano"), QStringLiteral("Scavo a mano")},
        {QString(), QStringLiteral("Scavo") + a + QStringLiteral("a mano"),
         QStringLiteral("Scavo") + a + QStringLiteral("a mano")},
        {QString(), QStringLiteral("Muro in pietra") + rinvio + a + a + QStringLiteral("Rifinito"),
         QStringLiteral("Muro in... Rifinito")},
        {QString(), QStringLiteral("Muro") + rinvio, QStringLiteral("Muro... ")},
        {QString(),
         QStringLiteral("(A) Muro (pietra)") + rinvio + a + a + QStringLiteral("Fine") + a + a
             + QStringLiteral("Altro"),
         QStringLiteral("(A) Muro... Fine Altro")},
        {QString(), QStringLiteral("Muro ...(come all'art 12)") + a + a + QStringLiteral("Fine"),
         QStringLiteral("Muro ...(come all'art 12) Fine")},
        {QStringLiteral("Breve") + rinvio, QStringLiteral("Lungo testo"), QStringLiteral("Breve... ")},
        {QStringLiteral("   "), QStringLiteral("Lungo") + a + a + QStringLiteral("testo"),
         QStringLiteral("Lungo testo")},
        // Texts shown as they stand, the short one or the whole one (the short one of blanks
        // alone does not count, a tab does), a blank at the end kept; a mark of the sheet's own
        // shown as a blank.
        {QString(), QStringLiteral("Scavo a mano (in trincea) "), QStringLiteral("Scavo a mano (in trincea) ")},
        {QStringLiteral("Breve"), QStringLiteral("Lungo testo"), QStringLiteral("Breve")},
        {QStringLiteral(" \t "), QStringLiteral("Lungo testo"), QStringLiteral(" \t ")},
        {QStringLiteral("  "), QStringLiteral("Lungo testo"), QStringLiteral("Lungo testo")},
        {QString(), QStringLiteral("Muro") + QChar(1) + QStringLiteral("pieno"), QStringLiteral("Muro pieno")},
    };
    for (const auto& caso : casi) {
        voci.ImpostaCella(1, ColTestoRidotto, caso.ridotto);
        voci.ImpostaCella(1, ColTesto, caso.testo);
        EXPECT_EQ(foglio->TestoArticolo(1), caso.atteso) << caso.testo.toStdString();
        EXPECT_EQ(foglio->VistaTestoArticolo(1).toString(), caso.atteso) << caso.testo.toStdString();
    }
}

namespace {

#if defined(FOGLIO_GLIFI_CONTA_ALLOCAZIONI)
// The heap blocks this thread takes while counting is on (every malloc, new and string the
// sanitizer's allocator hands out), with each one's stack printed when asked.
thread_local bool contaAllocazioniFoglio = false;
thread_local bool stampaAllocazioniFoglio = false;
thread_local long allocazioniFoglio = 0;

void AllocazioneFoglio(const volatile void*, size_t)
{
    if (!contaAllocazioniFoglio)
        return;
    ++allocazioniFoglio;
    if (stampaAllocazioniFoglio)
        __sanitizer_print_stack_trace();
}

void LiberazioneFoglio(const volatile void*)
{
}

// The blocks the sheet's paint into an image takes.
long AllocazioniDelFoglio(FoglioDisegnato& foglio, QImage& immagine, bool stampa = false)
{
    static const bool installati = __sanitizer_install_malloc_and_free_hooks(AllocazioneFoglio, LiberazioneFoglio) != 0;
    if (!installati)
        return -1;
    allocazioniFoglio = 0;
    stampaAllocazioniFoglio = stampa;
    contaAllocazioniFoglio = true;
    foglio.repaint();
    contaAllocazioniFoglio = false;
    stampaAllocazioniFoglio = false;
    immagine = foglio.grab().toImage();
    return allocazioniFoglio;
}
#endif

} // namespace

// The amounts of the rows written into a buffer are the display form's texts, in every
// currency and number of decimals a work takes: zero (nothing shown), small amounts with their
// leading zero, halves of the last decimal, negative ones, thousands separators up to the
// largest, values near a half the buffer leaves to the display form, values not finite.
TEST(FoglioGlifi, ImportiScrittiComeIlFormatoDegliImporti)
{
    const double valori[] = {0.0,
                             -0.0,
                             0.001,
                             0.004,
                             0.005,
                             -0.004,
                             -0.005,
                             -0.006,
                             0.5,
                             0.994,
                             0.995,
                             0.9999,
                             1,
                             -1,
                             1.005,
                             2.675,
                             12.345,
                             -12.355,
                             999.995,
                             1000,
                             -1234.5,
                             12345.678,
                             999999.995,
                             1234567.891,
                             -98765432.1,
                             123456789012.34,
                             999999999999.994,
                             1e13,
                             -4.5e14,
                             1e15,
                             1e300,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    const struct {
        QString valuta;
        int decimali;
    } monete[] = {{ValutaEuro, 2}, {ValutaEuro, 0}, {ValutaEuro, 3},           {ValutaEuro, 4},
                  {ValutaEuro, 5}, {ValutaEuro, 7}, {ValutaDollari, 2},        {ValutaLire, 2},
                  {QString(), 2},  {QString(), 3},  {QStringLiteral("Yen"), 2}};
    for (const auto& m : monete) {
        const auto confronta = [&](double v) {
            ImportoFoglioBuffer buffer;
            const QStringView scritto = ImportoFoglio(v, m.valuta, m.decimali, buffer);
            EXPECT_EQ(scritto.toString(), Formatta(v, m.valuta, m.valuta, m.decimali))
                << v << " " << m.valuta.toStdString() << " " << m.decimali;
        };
        for (const double v : valori)
            confronta(v);
        // Every thousandth around the halves of the last decimals and across the groups.
        for (int i = -3000; i <= 3000; ++i) {
            confronta(i / 1000.0);
            confronta(i * 333.333 + 0.005);
            confronta(i * 1234567.125);
        }
    }
}

// A code row's margin: the item number alone, or padded to four and marked when the note says
// anything after its mark (blanks do not count); numbers of every length, the room reused.
TEST(FoglioGlifi, MarginiDeiRighiDiCodice)
{
    const QString segno(QChar(19));
    const struct {
        QString numero, nota, atteso;
    } casi[] = {
        {QStringLiteral("1"), QString(), QStringLiteral("1")},
        {QStringLiteral("1"), QStringLiteral("   "), QStringLiteral("1")},
        {QStringLiteral("1"), QStringLiteral("Nota"), QStringLiteral("1   ^")},
        {QStringLiteral("12"), QStringLiteral(" x "), QStringLiteral("12  ^")},
        {QStringLiteral("1234"), QStringLiteral("Nota"), QStringLiteral("1234^")},
        {QStringLiteral("12345"), QStringLiteral("Nota"), QStringLiteral("12345^")},
        {QStringLiteral("7"), segno, QStringLiteral("7")},
        {QStringLiteral("7"), QStringLiteral("vecchia") + segno + QStringLiteral("  "), QStringLiteral("7")},
        {QStringLiteral("7"), QStringLiteral("vecchia") + segno + QStringLiteral(" nuova"), QStringLiteral("7   ^")},
        {QStringLiteral("7"), segno + QStringLiteral("\t"), QStringLiteral("7   ^")},
        {QString(), QStringLiteral("Nota"), QStringLiteral("    ^")},
    };
    QString appoggio;
    for (const auto& caso : casi)
        EXPECT_EQ(MargineCodiceFoglio(caso.numero, caso.nota, appoggio).toString(), caso.atteso)
            << caso.numero.toStdString() << " " << caso.nota.toStdString();
}

// A page of plain rows (descriptions, factors, quantities and amounts, negative ones among them,
// lines under them) painted for the first time takes from the heap no more than a paint that
// draws no row: no text, amount, band, pen or line of a row makes anything of its own.
TEST(FoglioGlifi, PaginaDiRighiSempliciSenzaAllocazioni)
{
#if !defined(FOGLIO_GLIFI_CONTA_ALLOCAZIONI)
    GTEST_SKIP() << "the heap is counted through the address sanitizer's hooks";
#else
    ComputoConPannello c("glifi-allocazioni");
    ASSERT_NE(FoglioFermoGlifi(c), nullptr);
    // The rows with a quantity closed by a line.
    LineeSeparazione = 1;
    const QString f(Segno::Foglio);
    GrigliaCapitolo& capitolo = c.foglio->Dati().righi.lstQ[1];
    // Article 1's rows, a few pages of them, each with figures never shown before.
    constexpr int righi = 200;
    for (int i = 0; i < righi; ++i) {
        const QString quantita = QString::number((i % 7 == 3 ? -1 : 1) * (i * 13.37 + 0.21), 'f', 2);
        const QString fattori = i % 5 == 4 ? QStringLiteral("\t\t\t\t")
                                           : QStringLiteral("\t%1\t%2.%3\t\t").arg(i % 4 + 1).arg(i + 2).arg(i % 100);
        capitolo.insert(2,
                        RigoFoglio::DaLinea(QStringLiteral("Misura del locale %1").arg(i) + QLatin1Char('\t') + f
                                            + fattori + QStringLiteral("\t=\t") + quantita));
    }
    // Two sheets of the same rows, each with its own view. The first paints every page, so the
    // glyphs' coverages and blends, which all sheets share and learn once, are known; the second
    // then paints pages it never showed, with its own room grown on a first page.
    VistaFoglio vistaPrimo = c.foglio->Vista(), vista = c.foglio->Vista();
    FoglioDisegnato primo(c.foglio->Dati(), c.foglio->Motore(), vistaPrimo);
    FoglioDisegnato foglio(c.foglio->Dati(), c.foglio->Motore(), vista);
    QImage immagine;
    for (FoglioDisegnato* s : {&primo, &foglio}) {
        s->resize(c.foglio->Foglio()->size());
        s->ImpostaCaret(true, false);
        s->setAttribute(Qt::WA_DontShowOnScreen);
        s->show();
    }
    const int pagina = foglio.RighePaginaPerAltezza() + 1;
    ASSERT_GT(pagina, 5);
    ASSERT_LT(3 * pagina + 2, righi);
    for (int volta = 0; volta <= 2; ++volta) {
        vistaPrimo.PrimoRigoVisibile = 2 + volta * pagina;
        vistaPrimo.RgAttivo = vistaPrimo.PrimoRigoVisibile + 1;
        primo.repaint();
        // The types, the pairs of the figures' characters and their glyphs are learnt at the
        // first idle after a paint.
        QApplication::processEvents();
    }
    vista.PrimoRigoVisibile = 2;
    vista.RgAttivo = 3;
    foglio.repaint();
    QApplication::processEvents();
    AllocazioniDelFoglio(foglio, immagine);
    // What a paint takes before and after its rows (the painter, its state): none drawn.
    vista.PrimoRigoVisibile = static_cast<int>(capitolo.size()) + 5;
    AllocazioniDelFoglio(foglio, immagine);
    const long senzaRighi = AllocazioniDelFoglio(foglio, immagine);
    ASSERT_GE(senzaRighi, 0);
    for (int volta = 1; volta <= 2; ++volta) {
        vista.PrimoRigoVisibile = 2 + volta * pagina;
        vista.RgAttivo = vista.PrimoRigoVisibile + 1;
        const qsizetype glifi = FoglioDisegnato::GlifiDiretti();
        const long conRighi =
            AllocazioniDelFoglio(foglio, immagine, qEnvironmentVariableIsSet("VELMIRAN_STAMPA_ALLOCAZIONI"));
        // The page did write its rows, straight into the image.
        EXPECT_GT(FoglioDisegnato::GlifiDiretti(), glifi + 20 * pagina) << "pagina " << volta;
        EXPECT_EQ(conRighi, senzaRighi) << "pagina " << volta
                                        << " (VELMIRAN_STAMPA_ALLOCAZIONI=1 prints where each block is taken)";
    }
#endif
}
