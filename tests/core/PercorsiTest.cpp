#include "core/FileAtomico.h"
#include "core/Percorsi.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(Percorsi, TrovaIgnorandoMaiuscole)
{
    const QString lavoro = CartellaProva() + QStringLiteral("/Scuola_Vlm");
    ASSERT_TRUE(QDir().mkpath(lavoro));
    ASSERT_TRUE(ScriveFileAtomico(lavoro + QStringLiteral("/Progetto01_prz"), "x"));
    ASSERT_TRUE(ScriveFileAtomico(lavoro + QStringLiteral("/Sal_02"), "x"));

    EXPECT_EQ(TrovaPercorso(lavoro + QStringLiteral("/Progetto01_Prz")), lavoro + QStringLiteral("/Progetto01_prz"));
    EXPECT_EQ(TrovaPercorso(CartellaProva() + QStringLiteral("/SCUOLA_vlm/SAL_02")),
              lavoro + QStringLiteral("/Sal_02"));
    EXPECT_EQ(TrovaPercorso(CartellaProva() + QStringLiteral("\\scuola_vlm\\progetto01_PRZ")),
              lavoro + QStringLiteral("/Progetto01_prz"));
    EXPECT_EQ(TrovaPercorso(lavoro + QStringLiteral("/Progetto02_Prz")), QString());
    // A new file keeps the spelling it is given.
    EXPECT_EQ(RisolviPercorso(lavoro + QStringLiteral("/Progetto02_Prz")), lavoro + QStringLiteral("/Progetto02_Prz"));
    EXPECT_TRUE(EsistePercorso(lavoro + QStringLiteral("/PROGETTO01_PRZ")));
}

TEST(Percorsi, NormalizzaEUnisce)
{
    EXPECT_EQ(NormalizzaPercorso(QStringLiteral("Prezzari\\Tariffa\\0_Indice")),
              QStringLiteral("Prezzari/Tariffa/0_Indice"));
    EXPECT_EQ(UnisciPercorso(QStringLiteral("/a/b/"), QStringLiteral("c")), QStringLiteral("/a/b/c"));
    EXPECT_EQ(UnisciPercorso(QStringLiteral("/a/b"), QStringLiteral("\\c")), QStringLiteral("/a/b/c"));
    EXPECT_EQ(UnisciPercorso(QStringLiteral("/"), QStringLiteral("c")), QStringLiteral("/c"));
}

TEST(Percorsi, NomiEPercorsiConfinati)
{
    struct {
        const char* nome;
        bool sicuro;
    } nomi[] = {{"Progetto01", true}, {"Tariffa 2024", true}, {"", false},     {"..", false},
                {".", false},         {"a/b", false},         {"a\\b", false}, {"C:x", false}};
    for (const auto& n : nomi)
        EXPECT_EQ(NomeSicuro(QString::fromUtf8(n.nome)), n.sicuro) << n.nome;

    EXPECT_EQ(PercorsoDentro(QStringLiteral("/p/Prezzari"), QStringLiteral("Lazio\\Gruppo1.txt")),
              QStringLiteral("/p/Prezzari/Lazio/Gruppo1.txt"));
    EXPECT_EQ(PercorsoDentro(QStringLiteral("/p/Prezzari"), QStringLiteral("./a")), QStringLiteral("/p/Prezzari/a"));
    for (const char* fuori : {"../x", "a/../../x", "/etc/passwd", "\\etc\\passwd", "C:\\Windows", "", "a/..", "c:x"})
        EXPECT_EQ(PercorsoDentro(QStringLiteral("/p/Prezzari"), QString::fromUtf8(fuori)), QString()) << fuori;
}
