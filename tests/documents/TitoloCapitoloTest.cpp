/*
 * Checks how a stored chapter title is split into group, subgroup and title, and how the three are
 * put together again for a message. SeparaTitoloCapitolo works in place: the third argument brings
 * in the stored text and leaves with the title alone, while the other two are only results. The
 * later steps reuse the same variables, so they also show that old values do not survive.
 */
#include "documents/TitoloCapitolo.h"
#include "supporto/InterfacciaProva.h"
#include "core/Vocabolario.h"

#include <gtest/gtest.h>

TEST(TitoloCapitolo, GruppoSottogruppoTitolo)
{
    const QString s = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
    struct Caso {
        QString memorizzato, gruppo, sottogruppo, titolo;
    } casi[] = {
        {QStringLiteral("Edifici") + s + QStringLiteral("Scuola") + s + QStringLiteral("Scavi"),
         QStringLiteral("Edifici"), QStringLiteral("Scuola"), QStringLiteral("Scavi")},
        {s + s + QStringLiteral("Scavi"), QString(), QString(), QStringLiteral("Scavi")},
        {QString(Parola::LavoriACorpo), QString(), QString(), QString(Parola::LavoriACorpo)},
        {QStringLiteral("Sotto") + s + QStringLiteral("Titolo"), QString(), QStringLiteral("Sotto"),
         QStringLiteral("Titolo")},
    };
    for (Caso& c : casi) {
        // Filled with stray values, so a missing group or subgroup must be actively cleared. Parts
        // are assigned from the right: with one separator, "Sotto" becomes the subgroup and the
        // group stays empty.
        QString g = QStringLiteral("x"), sg = QStringLiteral("y"), t = c.memorizzato;
        SeparaTitoloCapitolo(g, sg, t);
        EXPECT_EQ(g, c.gruppo);
        EXPECT_EQ(sg, c.sottogruppo);
        EXPECT_EQ(t, c.titolo);
    }
    QString g, sg, t = QStringLiteral("A") + s + QStringLiteral("B") + s + QStringLiteral("C");
    SeparaTitoloCapitolo(g, sg, t);
    EXPECT_EQ(MessaggioTitoloCapitolo(g, sg, t), QStringLiteral("Gruppo:\t\tA\r\nSotto Gruppo:\tB\r\n\r\nC"));
    // A chapter header: cut at its end mark, the code part dropped.
    t = QStringLiteral("A") + s + QStringLiteral("B") + s + QStringLiteral("C") + Segno::FineTitolo
        + QStringLiteral("010101");
    SeparaTitoloCapitolo(g, sg, t);
    EXPECT_EQ(t, QStringLiteral("C"));
    // A numbered list entry to be shown: the number goes; a "-" inside a stored title stays.
    t = QStringLiteral("3 - Scavi e rinterri");
    SeparaTitoloCapitolo(g, sg, t, true);
    EXPECT_EQ(t, QStringLiteral("Scavi e rinterri"));
    // They held A and B from the previous call.
    EXPECT_TRUE(g.isEmpty() && sg.isEmpty());
    t = QStringLiteral("Scavi - rinterri") + Segno::FineTitolo + QStringLiteral("000001");
    SeparaTitoloCapitolo(g, sg, t, true);
    EXPECT_EQ(t, QStringLiteral("Scavi - rinterri"));
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}
