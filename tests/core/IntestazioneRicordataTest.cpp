// A header that keeps its titles' measures: at every step of changes (a title's text, its own
// type, the header's type, the sort indicator, the elide mode, the style, a title with an icon
// or a size of its own) each title measures what a plain header measures and the header asks
// the same size; titles already measured are not measured again; and a table with it paints
// what a table with its own header paints.

#include "core/finestre/IntestazioneRicordata.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The measures the two headers take, reachable from the test.
class RicordataProvaIntestazione : public IntestazioneRicordata {
public:
    using IntestazioneRicordata::IntestazioneRicordata;
    QSize Misura(int sezione) const { return sectionSizeFromContents(sezione); }
};

class SempliceProvaIntestazione : public QHeaderView {
public:
    using QHeaderView::QHeaderView;
    QSize Misura(int sezione) const { return sectionSizeFromContents(sezione); }
};

QStandardItemModel* ModelloProvaIntestazione(QObject* genitore)
{
    auto* modello = new QStandardItemModel(3, 6, genitore);
    const char* titoli[] = {"N.", "Articolo", "U.M.", "Quantità", "Importo", "Descrizione dei lavori"};
    for (int c = 0; c < 6; ++c)
        modello->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(titoli[c]));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            modello->setData(modello->index(r, c), QStringLiteral("%1.%2").arg(r).arg(c));
    return modello;
}

TEST(IntestazioneRicordata, OgniTitoloMisuraQuantoInUnaIntestazioneSemplice)
{
    QWidget finestra;
    QStandardItemModel* modello = ModelloProvaIntestazione(&finestra);
    auto* ricordata = new RicordataProvaIntestazione(Qt::Horizontal, &finestra);
    auto* semplice = new SempliceProvaIntestazione(Qt::Horizontal, &finestra);
    ricordata->setModel(modello);
    semplice->setModel(modello);
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_TRUE(windows);
    const QFont iniziale = finestra.font();
    QFont grande = finestra.font();
    grande.setPointSize(grande.pointSize() + 7);
    QFont corsivo = finestra.font();
    corsivo.setItalic(true);
    corsivo.setPointSize(corsivo.pointSize() + 3);
    QPixmap immagine(20, 30);
    immagine.fill(Qt::red);

    const std::vector<std::pair<const char*, std::function<void()>>> passi = {
        {"all'inizio", [] {}},
        {"un titolo riscritto",
         [&] { modello->setHeaderData(1, Qt::Horizontal, QStringLiteral("Articolo di elenco")); }},
        {"un titolo uguale a un altro", [&] { modello->setHeaderData(2, Qt::Horizontal, QStringLiteral("Importo")); }},
        {"il tipo di un titolo", [&] { modello->setHeaderData(3, Qt::Horizontal, grande, Qt::FontRole); }},
        // The headers' own type from the window they are in (no type of their own yet).
        {"il tipo della finestra", [&] { finestra.setFont(grande); }},
        {"il tipo dell'intestazione",
         [&] {
             ricordata->setFont(corsivo);
             semplice->setFont(corsivo);
         }},
        {"l'indicatore d'ordine",
         [&] {
             ricordata->setSortIndicatorShown(true);
             semplice->setSortIndicatorShown(true);
         }},
        {"il taglio dei testi",
         [&] {
             ricordata->setTextElideMode(Qt::ElideMiddle);
             semplice->setTextElideMode(Qt::ElideMiddle);
         }},
        {"un altro stile",
         [&] {
             ricordata->setStyle(windows.get());
             semplice->setStyle(windows.get());
         }},
        {"un titolo con icona", [&] { modello->setHeaderData(4, Qt::Horizontal, immagine, Qt::DecorationRole); }},
        {"un titolo con misura propria",
         [&] { modello->setHeaderData(5, Qt::Horizontal, QSize(333, 44), Qt::SizeHintRole); }},
        {"i titoli di nuovo come all'inizio",
         [&] {
             modello->setHeaderData(1, Qt::Horizontal, QStringLiteral("Articolo"));
             modello->setHeaderData(3, Qt::Horizontal, QVariant(), Qt::FontRole);
             modello->setHeaderData(4, Qt::Horizontal, QVariant(), Qt::DecorationRole);
             modello->setHeaderData(5, Qt::Horizontal, QVariant(), Qt::SizeHintRole);
         }},
    };
    for (const auto& [passo, cambia] : passi) {
        SCOPED_TRACE(passo);
        cambia();
        // Twice: the second time from what was kept.
        for (int volta = 0; volta < 2; ++volta) {
            const qsizetype prima = ricordata->Misurate();
            for (int s = 0; s < modello->columnCount(); ++s)
                EXPECT_EQ(ricordata->Misura(s), semplice->Misura(s)) << "titolo " << s << ", volta " << volta;
            EXPECT_EQ(ricordata->sizeHint(), semplice->sizeHint());
            // Only the titles with an icon or a size of their own go to the header every time.
            if (volta == 1) {
                int propri = 0;
                for (int s = 0; s < modello->columnCount(); ++s)
                    propri += modello->headerData(s, Qt::Horizontal, Qt::DecorationRole).isValid()
                        || modello->headerData(s, Qt::Horizontal, Qt::SizeHintRole).isValid();
                EXPECT_EQ(ricordata->Misurate() - prima, propri);
            }
        }
    }
    // The type the titles started in is back: measured again, as a plain header measures it.
    ricordata->setFont(iniziale);
    semplice->setFont(iniziale);
    for (int s = 0; s < modello->columnCount(); ++s)
        EXPECT_EQ(ricordata->Misura(s), semplice->Misura(s)) << "titolo " << s;
    // With the header measuring every title, no title is kept.
    IntestazioneRicordata::SenzaMemoria(true);
    const qsizetype prima = ricordata->Misurate();
    ricordata->Misura(0);
    ricordata->Misura(0);
    IntestazioneRicordata::SenzaMemoria(false);
    EXPECT_EQ(ricordata->Misurate() - prima, 2);
}

// A table with the header paints what it paints with its own one (clickable, the current
// column's title highlighted), with the current cell moved under it.
TEST(IntestazioneRicordata, UnaTabellaDipingeComeConLaSuaIntestazione)
{
    auto dipinge = [](bool ricordata, int colonna) {
        QTableView tabella;
        QStandardItemModel* modello = ModelloProvaIntestazione(&tabella);
        if (ricordata)
            tabella.setHorizontalHeader(new IntestazioneRicordata(Qt::Horizontal, &tabella));
        tabella.setModel(modello);
        tabella.resize(520, 160);
        tabella.setColumnWidth(5, 200);
        tabella.show();
        tabella.setCurrentIndex(modello->index(1, colonna));
        QApplication::processEvents();
        EXPECT_EQ(tabella.horizontalHeader()->sectionsClickable(), true);
        EXPECT_EQ(tabella.horizontalHeader()->highlightSections(), true);
        QImage immagine(tabella.size(), QImage::Format_RGB32);
        immagine.fill(Qt::white);
        tabella.render(&immagine);
        return immagine;
    };
    for (int colonna : {0, 3, 5}) {
        SCOPED_TRACE(colonna);
        const QImage propria = dipinge(false, colonna);
        EXPECT_EQ(dipinge(true, colonna), propria);
    }
}

} // namespace
