// What the short cell delegate keeps of a type: each glyph's ink as the type gives it (glyphs
// far down its table too), the texts shown whole and cut as they were measured, and a text's
// extreme ink edges that stand for all its glyphs; the store is one for every list painting in
// the type.

#include "core/finestre/DelegatoTestiSempliciMisure.h"
#include "core/finestre/DisposizioneSemplice.h"
#include "core/finestre/MisuraTestiSemplici.h"

#include <QFont>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

std::shared_ptr<DisposizioneSemplice> DisposizioneProvaMisure()
{
    QFont font;
    font.setPointSize(9);
    return DisposizionePerFont(font);
}

std::array<qint16, 4> InchiostroAttesoProvaMisure(const QRawFont& font, quint32 glifo)
{
    const QRectF r = font.boundingRect(glifo);
    return {qint16(std::floor(r.left())), qint16(std::floor(r.top())), qint16(std::ceil(r.right())),
            qint16(std::ceil(r.bottom()))};
}

} // namespace

TEST(MisureTestiCelle, InchiostroDeiGlifiComeIlTipo)
{
    const auto d = DisposizioneProvaMisure();
    MisureTestiCelle misure(d);
    // The glyphs of a text, asked twice, and glyphs in pages far from the first, out of order.
    MisuraTestiSemplici m;
    ASSERT_TRUE(m.Misura(*d, QStringLiteral("A.12 m³ Scavo")));
    std::vector<quint32> glifi = m.glifi;
    const quint32 ultimo = quint32(std::max(d->Grezzo().glyphIndexesForString(QStringLiteral("€")).value(0), 1u));
    for (const quint32 g : {ultimo, 0u, 255u, 256u, 257u, ultimo / 2 + 300})
        glifi.push_back(g);
    for (int volta = 0; volta < 2; ++volta)
        for (const quint32 g : glifi) {
            SCOPED_TRACE(g);
            EXPECT_EQ(misure.Inchiostro(g), InchiostroAttesoProvaMisure(d->Grezzo(), g));
        }
}

TEST(MisureTestiCelle, TestiInteriETagliatiComeMisurati)
{
    const auto d = DisposizioneProvaMisure();
    MisureTestiCelle misure(d);
    MisuraTestiSemplici m;
    const QString testi[] = {QStringLiteral("4950"), QStringLiteral("A.12.b"), QStringLiteral("m³"),
                             QStringLiteral("Scavo di sbancamento con mezzi meccanici")};
    for (const QString& testo : testi) {
        SCOPED_TRACE(testo.toStdString());
        EXPECT_EQ(misure.Trova(testo), nullptr);
        ASSERT_TRUE(m.Misura(*d, testo));
        const TestoMisuratoCelle* t = misure.Ricorda(testo, m.glifi, m.bordi);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(misure.Trova(testo), t);
        EXPECT_EQ(t->glifi, m.glifi);
        EXPECT_EQ(t->bordi, m.bordi);
        // The extreme edges are those of the glyphs one by one.
        double sinistra = 1e9, destra = -1e9;
        int alto = 1 << 20, basso = -(1 << 20);
        bool esatto = true;
        for (size_t i = 0; i < m.glifi.size(); ++i) {
            const auto b = InchiostroAttesoProvaMisure(d->Grezzo(), m.glifi[i]);
            sinistra = std::min(sinistra, m.bordi[i] + b[0]);
            destra = std::max(destra, m.bordi[i] + b[2]);
            alto = std::min<int>(alto, b[1]);
            basso = std::max<int>(basso, b[3]);
        }
        for (const double b : m.bordi)
            esatto = esatto && b * 64 == std::floor(b * 64);
        EXPECT_EQ(t->esatto, esatto);
        EXPECT_EQ(t->sinistra, sinistra);
        EXPECT_EQ(t->destra, destra);
        EXPECT_EQ(t->alto, alto);
        EXPECT_EQ(t->basso, basso);

        // Cut for a width: not kept until told, then kept for that width only.
        const int larghezza = int(m.bordi.back()) - 3;
        bool trovato = true;
        EXPECT_EQ(MisureTestiCelle::Tagliato(*t, larghezza, trovato), nullptr);
        EXPECT_FALSE(trovato);
        MisuraTestiSemplici c;
        const bool semplice = c.MisuraInLarghezza(*d, testo, larghezza) && !c.mostrato.isEmpty();
        const TestoMisuratoCelle* taglio = misure.RicordaTaglio(*t, larghezza, c.glifi, c.bordi, semplice);
        EXPECT_EQ(MisureTestiCelle::Tagliato(*t, larghezza, trovato), taglio);
        EXPECT_TRUE(trovato);
        EXPECT_EQ(taglio != nullptr, semplice);
        if (taglio) {
            EXPECT_EQ(taglio->glifi, c.glifi);
            EXPECT_EQ(taglio->bordi, c.bordi);
        }
        MisureTestiCelle::Tagliato(*t, larghezza - 1, trovato);
        EXPECT_FALSE(trovato);
    }
    EXPECT_EQ(misure.Ricordati(), 4);
}

TEST(MisureTestiCelle, UnoPerTipoPerTutteLeListe)
{
    const auto d = DisposizioneProvaMisure();
    const auto prima = MisureTestiCellePer(d);
    EXPECT_EQ(MisureTestiCellePer(d), prima);
    QFont grassetto;
    grassetto.setPointSize(9);
    grassetto.setBold(true);
    EXPECT_NE(MisureTestiCellePer(DisposizionePerFont(grassetto)), prima);
}
