/*
 * Checks how a bill's kind and number are read from its file name, and how the numbered SAL files
 * of a folder are counted and checked for gaps. The name tests work on plain strings, while the
 * folder tests write small files and point the global PercorsoCorrente at one of them. That global
 * selects the folder to look in, so it has to be set before each call.
 */
#include "core/NomiComputo.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <gtest/gtest.h>

TEST(NomiComputo, TipoDalNome)
{
    // The flag matters for SAL names: SAL_03 is "variante" with 0 and "sal" with -1 or 1. Letter
    // case does not count, and a tail such as _Prz leaves the kind empty.
    struct {
        const char* nome;
        int flag;
        const char* tipo;
    } casi[] = {
        {"/l/Scuola_Vlm/Progetto01", 0, "progetto"},
        {"/l/Scuola_Vlm/PROGETTO12", -1, "progetto"},
        {"/l/Scuola_Vlm/Variante02", 0, "variante"},
        {"/l/Scuola_Vlm/SAL_03", 0, "variante"},
        {"/l/Scuola_Vlm/SAL_03", -1, "sal"},
        {"/l/Scuola_Vlm/sal_03", 1, "sal"},
        {"SAL", -1, ""},
        {"abc", 0, ""},
        {"/l/Scuola_Vlm/0_dgl", 0, ""},
        {"/l/Scuola_Vlm/SAL_03_Prz", -1, ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(TipoComputo(QString::fromLatin1(c.nome), c.flag), QString::fromLatin1(c.tipo)) << c.nome;

    // An empty name is the current bill, also in the caller's variable.
    PercorsoCorrente = QStringLiteral("/l/Scuola_Vlm/SAL_07") + SuffissoSoloLettura;
    // The variable is passed by name because the call fills it in, with the read-only suffix
    // already removed.
    QString nome;
    EXPECT_EQ(TipoComputo(nome, -1), QStringLiteral("sal"));
    EXPECT_EQ(nome, QStringLiteral("/l/Scuola_Vlm/SAL_07"));
    QString altro;
    EXPECT_EQ(NumeroSal(altro), 7);
    EXPECT_EQ(altro, QStringLiteral("/l/Scuola_Vlm/SAL_07"));
}

TEST(NomiComputo, NumeroDelSal)
{
    // The prefix is not checked, so X_12 gives 12; one digit after the underscore is not enough,
    // so Variante_2 gives 0.
    struct {
        const char* nome;
        int numero;
    } casi[] = {
        {"SAL_07", 7}, {"/l/W_Vlm/SAL_12", 12}, {"X_12", 12}, {"Variante_2", 0}, {"Progetto01", 0}, {"_1", 0},
        {"", 0},       {"SAL_ab", 0},
    };
    for (const auto& c : casi)
        EXPECT_EQ(NumeroSal(QString::fromLatin1(c.nome)), c.numero) << c.nome;
}

namespace {

QString CartellaLavoroSal(const char* nome)
{
    return CartellaProva() + QStringLiteral("/") + QString::fromLatin1(nome);
}

void CreaSal(const QString& cartella, std::initializer_list<const char*> nomi)
{
    for (const char* n : nomi)
        ScriveFileProva(cartella + QLatin1Char('/') + QString::fromLatin1(n), RigheComputoProva());
}

} // namespace

TEST(NomiComputo, ContaSalSenzaBuchi)
{
    const QString w = CartellaLavoroSal("Conta_Vlm");
    CreaSal(w, {"SAL_01", "sal_02", "SAL_03", "SAL_04", "SAL_06", "SAL_05_Prz"});
    PercorsoCorrente = w + QStringLiteral("/SAL_02");
    // Counting runs from 01 and stops at the first gap: 05 exists only as SAL_05_Prz, so SAL_06 is
    // not reached. The lower-case sal_02 counts.
    EXPECT_EQ(ContaSal(), 4);
    PercorsoCorrente = CartellaLavoroSal("Vuoto_Vlm") + QStringLiteral("/Progetto01");
    EXPECT_EQ(ContaSal(), 0);
    PercorsoCorrente.clear();
    EXPECT_EQ(ContaSal(), 0);
}

TEST(NomiComputo, NumerazioneDeiSal)
{
    struct {
        const char* lavoro;
        std::initializer_list<const char*> sal;
        const char* corrente;
        bool avviso;
    } casi[] = {
        {"Buco_Vlm", {"SAL_01", "SAL_03"}, "SAL_03", true},
        {"SenzaUno_Vlm", {"SAL_02", "SAL_03"}, "SAL_03", false},
        {"Uno_Vlm", {"SAL_05"}, "SAL_05", false},
        {"Progetto_Vlm", {"SAL_01", "SAL_03"}, "Progetto01", false}, // not a statement: no check
        {"Minuscole_Vlm", {"SAL_01", "sal_02", "Sal_03"}, "Sal_03", false},
    };
    for (const auto& c : casi) {
        const QString w = CartellaLavoroSal(c.lavoro);
        CreaSal(w, c.sal);
        PercorsoCorrente = w + QLatin1Char('/') + QString::fromLatin1(c.corrente);
        Prova().messaggi.clear();
        // The text starts as "x" so that a case without a warning proves the call empties it.
        QString testo = QStringLiteral("x"), cartella;
        VerificaNumerazioneSal(testo, cartella);
        EXPECT_EQ(!testo.isEmpty(), c.avviso) << c.lavoro;
        EXPECT_TRUE(Prova().messaggi.isEmpty()) << c.lavoro; // the caller shows the warning
        if (c.avviso) {
            EXPECT_TRUE(testo.startsWith(QStringLiteral("La numerazione dei SAL risulta alterata.")));
            EXPECT_EQ(cartella, w + QLatin1Char('/'));
        }
    }
}
