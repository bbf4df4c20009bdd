/*
 * Checks how units of measure are read from price-list and user files, merged, matched against
 * typed text and loaded into a grid or a list. An entry is one string, unit and description parted
 * by a tab, and the tests compare those strings exactly, spaces included. The first tests write
 * small files in a scratch folder or pass lists directly. The last one runs the whole path from a
 * user file and the global ListaUnitaMisura to a selected grid row, so it needs both set before
 * the first load and empties the global at the end.
 */
#include "SupportoPrezzi.h"

#include "prices/archivi/UnitaMisura.h"

#include "core/FileAtomico.h"
#include "core/Griglia.h"
#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QByteArray Cp(const char* utf8)
{
    // The unit files hold Windows-1252 bytes, so "à", two bytes in the UTF-8 source, has to become
    // the single byte 0xE0 before it is written or compared.
    return ACp1252(QString::fromUtf8(utf8));
}

} // namespace

TEST(UnitaMisura, UnitaDellaTariffa)
{
    const QString t = CartellaDiProva("tariffa_unita");
    // Each line tries one rule: "M q" closes up to "Mq" and its description is trimmed, units
    // holding a question mark are dropped, "Pz." loses its full stop and keeps a tab with an empty
    // description, and the blank line gives no entry.
    ASSERT_TRUE(ScriveFileAtomico(t + QString::fromUtf8("/0_Unità.txt"),
                                  Cp("M q\t Per ogni metro quadrato \r\nMc\tPer ogni metro cubo\r\n"
                                     "??\tsconosciuta\r\ncad?\tpezzo\r\nPz.\r\n\r\n")));
    EXPECT_EQ(LeggeUnitaTariffa(t),
              (QStringList{QStringLiteral("Mq\tPer ogni metro quadrato"), QStringLiteral("Mc\tPer ogni metro cubo"),
                           QStringLiteral("Pz\t")}));
    EXPECT_TRUE(LeggeUnitaTariffa(CartellaDiProva("tariffa_senza_unita")).isEmpty());
}

TEST(UnitaMisura, UnitaUtenteNeiDueFormati)
{
    const QString percorso = CartellaDiProva("Gruppi_uno") + QString::fromUtf8("/Unità.txt");
    // Of five lines two survive: "%" and "ACORPO" are not kept as user units, and the line holding
    // just a tab has no unit.
    ASSERT_TRUE(ScriveFileAtomico(percorso,
                                  Cp("Mq\tmetri quadri\r\n%\tpercento\r\nACORPO\tcorpo\r\n"
                                     "Pz\tPezzo \r\n\t\r\n")));
    UnitaUtente u;
    ASSERT_TRUE(LeggeUnitaUtente(percorso, u));
    EXPECT_FALSE(u.vecchioFormato);
    EXPECT_EQ(u.voci, (QStringList{QStringLiteral("Mq\tmetri quadri"), QStringLiteral("Pz\tPezzo")}));

    // Two lines a unit: read, and rewritten in the one-line layout.
    const QString vecchio = CartellaDiProva("Gruppi_due") + QString::fromUtf8("/Unità.txt");
    // The "a corp" pair goes with both its lines, so "M l" is still read as a unit and not as a
    // description.
    ASSERT_TRUE(
        ScriveFileAtomico(vecchio, Cp("Vano\r\nPer ogni vano\r\na corp\r\nA corpo\r\nM l\r\nMetri lineari\r\n")));
    // The same u is passed again: the units of the first file must be replaced, not added to.
    ASSERT_TRUE(LeggeUnitaUtente(vecchio, u));
    EXPECT_TRUE(u.vecchioFormato);
    EXPECT_EQ(u.voci, (QStringList{QStringLiteral("Vano\tPer ogni vano"), QStringLiteral("Ml\tMetri lineari")}));
    ASSERT_TRUE(ScriveUnitaUtente(vecchio, u.voci));
    QFile f(vecchio);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Vano\tPer ogni vano\r\nMl\tMetri lineari\r\n"));
    // Closed before the next write, which removes the file: Windows can refuse to delete a file
    // that is still open.
    f.close();
    // With no unit left the file goes.
    ASSERT_TRUE(ScriveUnitaUtente(vecchio, {}));
    EXPECT_FALSE(QFile::exists(vecchio));

    // A missing file is no error.
    ASSERT_TRUE(LeggeUnitaUtente(CartellaDiProva("Gruppi_tre") + QStringLiteral("/Unita.txt"), u));
    // u still held "Vano" and "Ml" from the earlier read, so an empty list shows that a missing
    // file clears it.
    EXPECT_TRUE(u.voci.isEmpty());
}

TEST(UnitaMisura, FusioneEDoppioni)
{
    const QStringList programma{QStringLiteral("Kg\tPer ogni chilogrammo"),
                                QStringLiteral("Mq\tPer ogni metro quadrato"), QStringLiteral("N\tPer ogni unità")};
    // "mq" and "n" differ from program units only by case. In the results program descriptions end
    // with a space and user ones do not, which tells where an entry came from.
    const QStringList utente{QStringLiteral("mq\tmetri quadri dell'utente"), QStringLiteral("Vano\tPer ogni vano"),
                             QStringLiteral("n\tnumero")};

    // A sorted list: the program units win over the user units of the same name.
    EXPECT_EQ(UnisceUnita(utente, programma, true),
              (QStringList{QStringLiteral("Kg\tPer ogni chilogrammo "), QStringLiteral("Mq\tPer ogni metro quadrato "),
                           QStringLiteral("N\tPer ogni unità "), QStringLiteral("Vano\tPer ogni vano")}));

    // A grid only compares neighbours, then is sorted by unit.
    EXPECT_EQ(UnisceUnita(utente, programma, false),
              (QStringList{QStringLiteral("Kg\tPer ogni chilogrammo "), QStringLiteral("mq\tmetri quadri dell'utente"),
                           QStringLiteral("Mq\tPer ogni metro quadrato "), QStringLiteral("n\tnumero"),
                           QStringLiteral("N\tPer ogni unità "), QStringLiteral("Vano\tPer ogni vano")}));

    // Three neighbours with one name, case ignored, must shrink to a single entry; the one left is
    // the last, whose description ends with the space.
    QStringList due{QStringLiteral("a\tx"), QStringLiteral("A\ty"), QStringLiteral("A\tz ")};
    RimuoveDoppioniUnita(due);
    EXPECT_EQ(due, QStringList{QStringLiteral("A\tz ")});
}

TEST(UnitaMisura, SelezioneEVerifica)
{
    const QStringList righe{QStringLiteral("Acorpo"),   QStringLiteral("Coppie"), QStringLiteral("F.te"),
                            QStringLiteral(" Giunti "), QStringLiteral("m"),      QStringLiteral("Mq")};
    // riga is the expected index in righe, -1 when nothing matches. Case, a final full stop and
    // the spaces around " Giunti " do not count, and a singular finds its plural: "Giunto." gives
    // 3. "mq" gives 5, not the "m" at 4.
    struct Caso {
        const char* unita;
        int riga;
    } casi[] = {{"Giunto.", 3}, {"Giunto", 3}, {"Coppia", 1}, {"Ferm", 2}, {"mq", 5}, {"MQ.", 5}, {"Litri", -1}};
    for (const auto& c : casi)
        EXPECT_EQ(TrovaRigoUnita(righe, QString::fromUtf8(c.unita)), c.riga) << c.unita;

    const QStringList altre{QStringLiteral("m"), QStringLiteral("Mq"), QStringLiteral("cad.")};
    // esistente is the spelling already in use, not the typed one: "cad" reports "cad.". "Acorpo"
    // is reserved although altre does not list it, and an accepted unit reports an empty name.
    struct Verifica {
        const char* digitata;
        EsitoUnita esito;
        const char* esistente;
    } verifiche[] = {
        {"m.", EsitoUnita::Esistente, "m"},           {"MQ", EsitoUnita::Esistente, "Mq"},
        {"cad", EsitoUnita::Esistente, "cad."},       {"acorpo", EsitoUnita::Riservata, "Acorpo"},
        {"ACORPO.", EsitoUnita::Riservata, "Acorpo"}, {"cm.", EsitoUnita::Accettata, ""},
    };
    for (const auto& v : verifiche) {
        // Declared anew for each case, so a name reported by an earlier one cannot pass for this
        // one's.
        QString esistente;
        EXPECT_EQ(VerificaUnita(QString::fromUtf8(v.digitata), altre, &esistente), v.esito) << v.digitata;
        EXPECT_EQ(esistente, QString::fromUtf8(v.esistente)) << v.digitata;
    }
}

TEST(UnitaMisura, ContenitoriRiempitiESelezione)
{
    ProgrammaProva programma(QStringLiteral("contenitori"));
    // A user file in the older layout, a unit that the program has too.
    ScriveByteProva(programma.cartella + QString::fromUtf8("/Gruppi/Unità.txt"),
                    Cp("Vano\r\nPer ogni vano\r\nmq\r\nmetri quadri\r\n"));
    ListaUnitaMisura = {QStringLiteral("Cad\tPer ogni elemento")};

    GrigliaMemoria griglia(0, 2, 0, 0);
    CaricaUnitaMisura(griglia);
    QStringList unita;
    for (int r = 0; r < griglia.Rows(); ++r)
        unita << griglia.TextMatrix(r, 0);
    // Built-in units joined the program units; the grid is sorted by unit.
    EXPECT_TRUE(unita.contains(QStringLiteral("1/2ql")));
    EXPECT_TRUE(unita.contains(QStringLiteral("Cad")));
    EXPECT_TRUE(unita.contains(QStringLiteral("Vano")));
    QStringList ordinate = unita;
    // Units that differ only by case compare equal here; a stable sort leaves them in the grid's
    // own order, so the comparison below fails only on a real disorder.
    std::stable_sort(ordinate.begin(), ordinate.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(unita, ordinate);
    const int cad = int(unita.indexOf(QStringLiteral("Cad")));
    // The closing space shows the entry came through the merge as a program unit.
    EXPECT_EQ(griglia.TextMatrix(cad, 1), QStringLiteral("Per ogni elemento "));
    // The older layout came back in one line a unit.
    QFile f(programma.cartella + QString::fromUtf8("/Gruppi/Unità.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Vano\tPer ogni vano\r\nmq\tmetri quadri\r\n"));

    // A list keeps its entries sorted: the user "mq" next to the program "Mq" goes.
    QStringList lista;
    // This second load finds the user file already rewritten by the first, so it reads the
    // one-line layout.
    CaricaUnitaMisura(lista);
    EXPECT_TRUE(lista.contains(QStringLiteral("Mq\tPer ogni metro quadrato ")));
    EXPECT_FALSE(lista.contains(QStringLiteral("mq\tmetri quadri")));
    EXPECT_TRUE(lista.contains(QStringLiteral("Vano\tPer ogni vano")));

    QString cercata = QStringLiteral("Giunto.");
    griglia.ImpostaLarghezza(100);
    SelezionaUnita(cercata, griglia);
    // The searched text is changed too: it takes the spelling of the row found.
    EXPECT_EQ(cercata, QStringLiteral("Giunti"));
    EXPECT_EQ(griglia.TextMatrix(griglia.Row(), 0), QStringLiteral("Giunti"));
    EXPECT_EQ(griglia.Col(), 1);
    const int riga = griglia.Row();
    cercata = QStringLiteral("Litri");
    SelezionaUnita(cercata, griglia);
    // A unit that is not in the grid leaves the selected row where it was.
    EXPECT_EQ(griglia.Row(), riga);
    // The list is global and would otherwise carry "Cad" into later tests of the same process.
    ListaUnitaMisura.clear();
}
