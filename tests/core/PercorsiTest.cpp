/*
 * Checks path lookup regardless of case, the joining of paths and the confining of names to a
 * folder. Real files are written below the test folder and then asked for in other spellings; a
 * found path comes back as spelled on disk, a missing one as an empty string. For the wider set of
 * cases the answers are compared with a plain walk, part by part, kept here as the reference. The
 * files that differ only in case need a file system that tells case apart.
 */
#include "core/FileAtomico.h"
#include "core/Percorsi.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

TEST(Percorsi, TrovaIgnorandoMaiuscole)
{
    const QString lavoro = CartellaProva() + QStringLiteral("/Scuola_Vlm");
    ASSERT_TRUE(QDir().mkpath(lavoro));
    ASSERT_TRUE(ScriveFileAtomico(lavoro + QStringLiteral("/Progetto01_prz"), "x"));
    ASSERT_TRUE(ScriveFileAtomico(lavoro + QStringLiteral("/Sal_02"), "x"));

    EXPECT_EQ(TrovaPercorso(lavoro + QStringLiteral("/Progetto01_Prz")), lavoro + QStringLiteral("/Progetto01_prz"));
    // The folder part is matched regardless of case as well, not only the last name.
    EXPECT_EQ(TrovaPercorso(CartellaProva() + QStringLiteral("/SCUOLA_vlm/SAL_02")),
              lavoro + QStringLiteral("/Sal_02"));
    // Backslashes count as separators, so a path written the Windows way finds the same file.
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
    // The separator comes out once, whether the left side ends with it, the right side begins with
    // it or the left side is the root.
    EXPECT_EQ(UnisciPercorso(QStringLiteral("/a/b/"), QStringLiteral("c")), QStringLiteral("/a/b/c"));
    EXPECT_EQ(UnisciPercorso(QStringLiteral("/a/b"), QStringLiteral("\\c")), QStringLiteral("/a/b/c"));
    EXPECT_EQ(UnisciPercorso(QStringLiteral("/"), QStringLiteral("c")), QStringLiteral("/c"));
}

TEST(Percorsi, NomiEPercorsiConfinati)
{
    // A name must be a single path part: separators of either kind are refused, and so are the two
    // dot names, the empty one and the colon of a drive prefix.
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
    // These leave the folder, start from a root or a drive, or name the folder itself: "a/../../x"
    // ends one level above it, "a/.." ends on it. The answer is an empty string and not a
    // shortened path.
    for (const char* fuori : {"../x", "a/../../x", "/etc/passwd", "\\etc\\passwd", "C:\\Windows", "", "a/..", "c:x"})
        EXPECT_EQ(PercorsoDentro(QStringLiteral("/p/Prezzari"), QString::fromUtf8(fuori)), QString()) << fuori;
}

namespace {

// The lookup as it was first written: every part of the path looked for in turn, exact
// spelling first, then the first entry of its folder that matches regardless of case.
QString PercorsiProvaTrovaPasso(const QString& percorso)
{
    const QString p = NormalizzaPercorso(percorso);
    if (p.isEmpty())
        return {};
    if (QFileInfo::exists(p))
        return p;
    // Empty for a relative path, so that the result stays relative too; the listing below reads
    // "." in its place.
    QString corrente = p.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString& parte : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Dot parts are appended as they stand and not looked up, and the listing below leaves
        // them out: "sotto/../0_dgl" is walked to "Sotto/../0_dgl".
        if (parte == QLatin1String(".") || parte == QLatin1String("..")) {
            corrente = corrente.isEmpty() ? parte : UnisciPercorso(corrente, parte);
            continue;
        }
        QString trovato;
        // Without this step, DOPPIO asked for below a folder whose own name is cased differently
        // would give dOppio, the first match in the listing.
        if (const QString esatto = UnisciPercorso(corrente, parte); QFileInfo::exists(esatto)) {
            trovato = esatto;
        } else {
            const QDir dir(corrente.isEmpty() ? QStringLiteral(".") : corrente);
            for (const QString& v :
                 dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
                if (v.compare(parte, Qt::CaseInsensitive) == 0) {
                    trovato = UnisciPercorso(corrente, v);
                    break;
                }
            }
        }
        // A file used as a folder ends here as well: nothing can be listed below Progetto01, so
        // "Progetto01/x" is not found.
        if (trovato.isEmpty())
            return {};
        corrente = trovato;
    }
    return corrente;
}

} // namespace

// Exact, differently cased, missing paths and names spelled twice: the same answers as the
// walk over every part, whether asked one by one or for several names of one folder.
TEST(Percorsi, TrovaComeIlPassoPerPasso)
{
    const QString base = CartellaProva() + QStringLiteral("/Trova_Vlm");
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/Sotto/Dentro")));
    for (const char* nome :
         {"Progetto01", "progetto01_Prz", "0_dgl", "Doppio", "DOPPIO", "dOppio", "Sotto/Dentro/Sal_01"})
        ASSERT_TRUE(ScriveFileAtomico(base + QLatin1Char('/') + QString::fromUtf8(nome), "x")) << nome;

    const char* casi[] = {
        "Progetto01",
        "PROGETTO01",
        "Progetto01_Prz",
        "0_dgl",
        "0_DGL",
        "0_Cor",
        "0_Rif",
        "doppio",
        "Doppio",
        "DOPPIO",
        "dOPPIO",
        "Doppio/",
        "Progetto01/",
        "sotto/dentro/SAL_01",
        "Sotto/Dentro/Sal_01",
        "SOTTO/Dentro",
        "sotto/",
        "Sotto//Dentro//sal_01",
        "Manca/Sal_01",
        "sotto/manca/Sal_01",
        "Sotto/./Dentro/sal_01",
        "Sotto/../0_DGL",
        "sotto/../0_dgl",
        "Progetto01/x",
        "sotto\\dentro\\sal_01",
        "",
    };
    QStringList nomi;
    for (const char* caso : casi) {
        const QString nome = QString::fromUtf8(caso);
        nomi << nome;
        const QString atteso = PercorsiProvaTrovaPasso(base + QLatin1Char('/') + nome);
        EXPECT_EQ(TrovaPercorso(base + QLatin1Char('/') + nome), atteso) << caso;
        EXPECT_EQ(TrovaPercorso(base + QStringLiteral("//") + nome), PercorsiProvaTrovaPasso(base + "//" + nome))
            << caso;
    }
    // The names that differ only in case give the first in the folder's order.
    EXPECT_EQ(TrovaPercorso(base + QStringLiteral("/doppio")), base + QStringLiteral("/dOppio"));
    EXPECT_EQ(TrovaPercorso(base + QStringLiteral("/SOTTO/DENTRO/sal_01")),
              base + QStringLiteral("/Sotto/Dentro/Sal_01"));
    EXPECT_EQ(TrovaPercorso(base + QStringLiteral("/manca/0_Cor")), QString());

    // Several names of one folder, the missing ones among them; the folder itself cased
    // differently and missing.
    for (const QString& cartella : {base, base + QStringLiteral("/"), CartellaProva() + QStringLiteral("/TROVA_vlm"),
                                    base + QStringLiteral("/Manca"), base + QStringLiteral("/sotto/DENTRO")}) {
        QStringList attesi;
        for (const QString& nome : nomi)
            attesi << PercorsiProvaTrovaPasso(UnisciPercorso(cartella, nome));
        // One answer for each name, in the order asked, with an empty string for a missing one; a
        // shorter list would no longer line up with the names.
        EXPECT_EQ(TrovaNellaCartella(cartella, nomi), attesi) << qPrintable(cartella);
    }

    // Relative paths, from the folder the program runs in.
    const QString prima = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back at the end. The checks in
    // between are EXPECT, which let the test go on after a failure; an ASSERT failing there would
    // return with the folder still changed.
    ASSERT_TRUE(QDir::setCurrent(base));
    for (const QString& nome : nomi)
        EXPECT_EQ(TrovaPercorso(nome), PercorsiProvaTrovaPasso(nome)) << qPrintable(nome);
    EXPECT_EQ(TrovaPercorso(QStringLiteral("progetto01")), QStringLiteral("Progetto01"));
    // An empty folder stands for the current one, and the answers carry no "./" in front.
    EXPECT_EQ(TrovaNellaCartella(QString(), {QStringLiteral("0_Cor"), QStringLiteral("SOTTO")}),
              QStringList({QString(), QStringLiteral("Sotto")}));
    ASSERT_TRUE(QDir::setCurrent(prima));
}
