// The widths shared out over plain numbers are the box layout's own, to the pixel: rows of boxes
// with and without stretch, fixed gaps, empty (hidden) boxes, boxes that expand or stop at their
// greatest width, spread over room to spare, room between their least and asked widths, and
// room too small even for their least widths.

#include "core/finestre/CatenaBarraStato.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QRandomGenerator>
#include <QRect>
#include <QSize>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A layout item asking what the case gives, keeping the place the layout gives it.
struct VoceCatenaProva : QLayoutItem {
    AnelloCatena chiede;
    QRect posto;
    explicit VoceCatenaProva(const AnelloCatena& a)
        : chiede(a)
    {
    }
    QSize sizeHint() const override { return {chiede.suggerito, 10}; }
    QSize minimumSize() const override { return {chiede.minimo, 10}; }
    QSize maximumSize() const override { return {chiede.massimo, 10}; }
    Qt::Orientations expandingDirections() const override
    {
        return chiede.espande ? Qt::Horizontal : Qt::Orientations();
    }
    bool isEmpty() const override { return chiede.vuoto; }
    void setGeometry(const QRect& r) override { posto = r; }
    QRect geometry() const override { return posto; }
};

struct AnelloProva {
    int minimo, suggerito, massimo, allungamento;
    bool vuoto = false, espande = false;
};

// The row laid out by a box layout and by the chain, the same boxes, width by width.
void ConfrontaCatena(const std::vector<AnelloProva>& anelli, int spaziatura, const std::vector<int>& larghezze)
{
    QHBoxLayout riga;
    riga.setSpacing(spaziatura);
    riga.setContentsMargins(0, 0, 0, 0);
    std::vector<VoceCatenaProva*> voci;
    std::vector<AnelloCatena> catena;
    for (const AnelloProva& p : anelli) {
        AnelloCatena a;
        a.minimo = p.minimo;
        a.suggerito = p.suggerito;
        a.massimo = p.massimo;
        a.vuoto = p.vuoto;
        // As the layout reads a box: expanding when it says so or is given a stretch.
        a.espande = p.espande;
        auto* voce = new VoceCatenaProva(a);
        riga.addItem(voce);
        riga.setStretch(riga.count() - 1, p.allungamento);
        voci.push_back(voce);
        a.allungamento = p.allungamento;
        a.espande = p.espande || p.allungamento > 0;
        catena.push_back(a);
    }
    SpaziaturaCatena(catena, spaziatura);
    for (int larghezza : larghezze) {
        SCOPED_TRACE(larghezza);
        riga.setGeometry(QRect(0, 0, larghezza, 10));
        DistribuisceCatena(catena, 0, larghezza);
        for (size_t i = 0; i < voci.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(catena[i].posto, voci[i]->posto.x());
            EXPECT_EQ(catena[i].misura, voci[i]->posto.width());
        }
    }
}

constexpr int GrandeCatenaProva = QLAYOUTSIZE_MAX;

} // namespace

TEST(CatenaBarraStato, LarghezzeDelLayout)
{
    struct CasoCatena {
        const char* nome;
        int spaziatura;
        std::vector<AnelloProva> anelli;
    };
    const int G = GrandeCatenaProva;
    const CasoCatena casi[] = {
        // The status bar: a fixed gap, a stretch, panels of stretch 2 and 1, one hidden.
        {"barra",
         6,
         {{2, 2, 2, 0},
          {0, 0, G, 0, true, true},
          {80, 80, G, 2},
          {61, 61, G, 2},
          {140, 140, G, 1},
          {17, 17, G, 1},
          {0, 0, 0, 1, true},
          {95, 95, G, 2},
          {33, 33, G, 1}}},
        // No stretch: wanted widths, expanding boxes, a greatest width reached.
        {"senza allungamenti",
         4,
         {{10, 40, 60, 0}, {20, 30, G, 0, false, true}, {5, 50, 50, 0}, {0, 0, 0, 0, true}, {30, 35, 90, 0}}},
        // Nothing expands and nothing stretches: the rest goes to the gaps.
        {"spazi ai bordi", 3, {{10, 20, 20, 0}, {15, 15, 15, 0}, {8, 9, 9, 0}}},
        // Stretch with least widths that outgrow the share, and a stretched box with a ceiling.
        {"quote e tetti", 6, {{120, 120, G, 1}, {5, 5, G, 5}, {30, 30, 40, 3}, {7, 9, G, 1}, {0, 0, G, 0, true, true}}},
        // All empty.
        {"tutti vuoti", 6, {{0, 0, 0, 1, true}, {0, 0, 0, 0, true}}},
    };
    std::vector<int> larghezze;
    for (int w = 0; w <= 700; w += 7)
        larghezze.push_back(w);
    for (int w : {1, 2, 3, 5, 13, 1000, 1024, 1279, 1280, 4000})
        larghezze.push_back(w);
    for (const CasoCatena& c : casi) {
        SCOPED_TRACE(c.nome);
        ConfrontaCatena(c.anelli, c.spaziatura, larghezze);
    }
}

TEST(CatenaBarraStato, RigheACaso)
{
    // Rows drawn at random (a fixed seed): every branch of the sharing and its roundings.
    QRandomGenerator caso(20261217);
    std::vector<int> larghezze;
    for (int w = 0; w <= 900; w += 3)
        larghezze.push_back(w);
    for (int giro = 0; giro < 60; ++giro) {
        SCOPED_TRACE(giro);
        std::vector<AnelloProva> anelli;
        const int quanti = 1 + int(caso.bounded(16));
        for (int i = 0; i < quanti; ++i) {
            AnelloProva a{};
            a.minimo = int(caso.bounded(120));
            a.suggerito = a.minimo + int(caso.bounded(3)) * int(caso.bounded(60));
            a.massimo = caso.bounded(3) == 0 ? a.suggerito + int(caso.bounded(80)) : GrandeCatenaProva;
            a.allungamento = caso.bounded(3) == 0 ? 0 : int(caso.bounded(4));
            a.vuoto = caso.bounded(6) == 0;
            a.espande = caso.bounded(4) == 0;
            if (a.vuoto)
                a.minimo = a.suggerito = a.massimo = 0;
            anelli.push_back(a);
        }
        ConfrontaCatena(anelli, int(caso.bounded(8)), larghezze);
    }
}
