// Removing neighbouring duplicate units in one pass, checked against the removal one entry at
// a time on small lists and run on a list long enough to show a quadratic removal.

#include "prices/archivi/UnitaMisura.h"
#include "supporto/StampaQt.h"

#include <gtest/gtest.h>

namespace {

// One entry removed at a time, as the rule reads: of two neighbours with the same unit the
// program entry stays, else the second.
QStringList Riferimento(QStringList voci)
{
    for (qsizetype i = 0; i + 1 < voci.size();) {
        if (UnitaDiVoce(voci.at(i)).compare(UnitaDiVoce(voci.at(i + 1)), Qt::CaseInsensitive) != 0) {
            ++i;
            continue;
        }
        voci.removeAt(VoceDiProgramma(voci.at(i)) ? i + 1 : i);
    }
    return voci;
}

} // namespace

TEST(DoppioniUnita, UnPassaggioComeLaRegola)
{
    const QStringList casi[] = {
        {},
        {"m\ta"},
        {"m\ta", "M\tb", "m\tc "},
        {"m\ta ", "M\tb", "m\tc "},
        {"a\tx", "b\ty", "B\tz ", "b\tw", "c\tv", "C\tu"},
        {"k\t1 ", "k\t2 ", "k\t3", "x\t", "x\t "},
    };
    for (const QStringList& caso : casi) {
        SCOPED_TRACE(caso.join('|').toStdString());
        QStringList voci = caso;
        RimuoveDoppioniUnita(voci);
        EXPECT_EQ(voci, Riferimento(caso));
    }
}

TEST(DoppioniUnita, ListaLungaDiDoppioni)
{
    // 200,000 entries, three of each unit: removing one at a time moved the whole tail each time.
    QStringList voci;
    for (int u = 0; u < 200000 / 3; ++u) {
        const QString unita = QStringLiteral("u%1").arg(u, 6, 10, QLatin1Char('0'));
        voci << unita + "\tutente" << unita.toUpper() + "\tprogramma " << unita + "\taltro";
    }
    RimuoveDoppioniUnita(voci);
    ASSERT_EQ(voci.size(), 200000 / 3);
    EXPECT_EQ(voci.first(), "U000000\tprogramma ");
    EXPECT_EQ(voci.last(), QStringLiteral("U%1\tprogramma ").arg(200000 / 3 - 1, 6, 10, QLatin1Char('0')));
}
