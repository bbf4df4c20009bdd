#include "prices/archivi/ArchiviLavoro.h"

#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(ArchiviLavoro, VecchioArchivioInterni)
{
    // No "0_In1": the older archive takes its name.
    const QString primo = CartellaProva() + QStringLiteral("/Primo_Vlm");
    ScriveByteProva(primo + QStringLiteral("/0_Ine"), "vecchio");
    ASSERT_TRUE(AggiornaArchivioInterni(primo));
    EXPECT_EQ(LeggeByteProva(primo + QStringLiteral("/0_In1")), QByteArray("vecchio"));
    EXPECT_FALSE(QFile::exists(primo + QStringLiteral("/0_Ine")));

    // With "0_In1" the older archive is set aside, never lost; a second one replaces the first.
    const QString secondo = CartellaProva() + QStringLiteral("/Secondo_Vlm");
    ScriveByteProva(secondo + QStringLiteral("/0_In1"), "attuale");
    for (const char* contenuto : {"vecchio 1", "vecchio 2"}) {
        ScriveByteProva(secondo + QStringLiteral("/0_InE"), contenuto);
        ASSERT_TRUE(AggiornaArchivioInterni(secondo));
        EXPECT_EQ(LeggeByteProva(secondo + QStringLiteral("/0_In1")), QByteArray("attuale"));
        EXPECT_EQ(LeggeByteProva(secondo + QStringLiteral("/0_InE.bak")), QByteArray(contenuto));
        EXPECT_FALSE(QFile::exists(secondo + QStringLiteral("/0_InE")));
    }
    // Nothing to do.
    EXPECT_TRUE(AggiornaArchivioInterni(secondo));
    EXPECT_TRUE(AggiornaArchivioInterni(CartellaProva() + QStringLiteral("/Nessuno_Vlm")));
}
