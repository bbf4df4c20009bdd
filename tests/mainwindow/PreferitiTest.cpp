/*
 * Checks the list of favourite work folders in its two forms: numbered keys in the settings, and a
 * list in memory edited together with its selected index. Writing stores the entries as given;
 * reading is where folders that are gone or are not works drop out. The storage tests clear the
 * section first, since settings outlast a single test.
 */
#include "core/Impostazioni.h"
#include "core/Unita.h"
#include "mainwindow/Preferiti.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// ScrivePreferiti takes no application name, yet its keys are read back under this one, so the two
// must agree.
const QString App = QStringLiteral("Velmiran");
const QString Sezione = QStringLiteral("Preferiti");

// The folder is really created, because reading leaves out those that do not exist.
QString CartellaPreferito(const QString& nome)
{
    const QString c = CartellaProva() + QStringLiteral("/preferiti/") + nome;
    QDir().mkpath(c);
    return c;
}

} // namespace

TEST(Preferiti, LaSezioneRiscrittaPerIntero)
{
    CancellaImpostazione(App, Sezione);
    // Five old entries against three new ones: "Preferiti4" and "Preferiti5" must disappear, not
    // just be left unwritten.
    for (int i = 1; i <= 5; ++i)
        ScriveImpostazione(App, Sezione, QStringLiteral("Preferiti%1").arg(i), QStringLiteral("/vecchio%1").arg(i));
    const QString a = CartellaPreferito("A_vlm");
    const QString b = CartellaPreferito("B_Vlm");
    const QString sparito = CartellaProva() + QStringLiteral("/preferiti/Sparito_vlm");
    ScrivePreferiti({b, sparito, a});
    QStringList chiavi = ChiaviImpostazione(App, Sezione);
    // Sorted so that the check does not depend on the order in which the settings return their
    // keys.
    chiavi.sort();
    EXPECT_EQ(chiavi, QStringList({"Preferiti1", "Preferiti2", "Preferiti3"}));
    EXPECT_EQ(LeggeImpostazione(App, Sezione, "Preferiti1"), b);
    // Read back in order, a folder that is gone left out.
    EXPECT_EQ(CartellePreferite(App), QStringList({b, a}));

    ScrivePreferiti({});
    EXPECT_TRUE(ChiaviImpostazione(App, Sezione).isEmpty());
}

TEST(Preferiti, SoloCartelleDiLavoro)
{
    const QString a = CartellaPreferito("Buono_Vlm");
    const QString altra = CartellaPreferito("Altro");
    // Of eight entries only the last two resolve to the work. The bare "Buono_Vlm" has the right
    // suffix but is a relative path, and the one ending in "/.." leads to the parent.
    const QStringList voci = {"/", "..", ".", "Buono_Vlm", altra, a + "/..", altra + "/../Buono_Vlm", a};
    CancellaImpostazione(App, Sezione);
    for (int i = 0; i < voci.size(); ++i)
        ScriveImpostazione(App, Sezione, QStringLiteral("Preferiti%1").arg(i + 1), voci.at(i));
    // The folder named through ".." is the same work folder, given once per entry.
    EXPECT_EQ(CartellePreferite(App), QStringList({a, a}));
    CancellaImpostazione(App, Sezione);
}

TEST(Preferiti, ModificaDellaLista)
{
    QStringList lista = {"/l/A_vlm", "/l/B_vlm", "/l/C_vlm"};
    int sel = -1;
    EXPECT_EQ(AggiungePreferito(lista, sel, "/l/Altro"), EsitoPreferito::NonLavoro);
    // Duplicates are recognised whatever the case, and a refusal leaves the selection alone.
    EXPECT_EQ(AggiungePreferito(lista, sel, "/L/b_VLM"), EsitoPreferito::GiaPresente);
    EXPECT_EQ(sel, -1);
    EXPECT_EQ(AggiungePreferito(lista, sel, "/l/D_Vlm"), EsitoPreferito::Aggiunto);
    EXPECT_EQ(lista.first(), QStringLiteral("/l/D_Vlm"));
    EXPECT_EQ(sel, 0);

    SpostaPreferito(lista, sel, -1); // the first does not go up
    EXPECT_EQ(sel, 0);
    // The selection follows the moved entry from 0 to 1.
    SpostaPreferito(lista, sel, +1);
    EXPECT_EQ(lista, QStringList({"/l/A_vlm", "/l/D_Vlm", "/l/B_vlm", "/l/C_vlm"}));
    EXPECT_EQ(sel, 1);
    sel = 3;
    SpostaPreferito(lista, sel, +1); // nor the last down
    EXPECT_EQ(sel, 3);

    RimuovePreferito(lista, sel); // the last removed: the new last one is selected
    EXPECT_EQ(lista, QStringList({"/l/A_vlm", "/l/D_Vlm", "/l/B_vlm"}));
    EXPECT_EQ(sel, 2);
    sel = 0;
    RimuovePreferito(lista, sel);
    EXPECT_EQ(lista, QStringList({"/l/D_Vlm", "/l/B_vlm"}));
    EXPECT_EQ(sel, 0);
    // With nothing selected, both calls must do nothing.
    sel = -1;
    RimuovePreferito(lista, sel);
    SpostaPreferito(lista, sel, -1);
    EXPECT_EQ(lista.size(), 2);
    // The assignment yields sel itself, so the function can still update it; the second call then
    // empties the list and sets sel to -1.
    RimuovePreferito(lista, sel = 0);
    RimuovePreferito(lista, sel);
    EXPECT_TRUE(lista.isEmpty());
    EXPECT_EQ(sel, -1);
}
