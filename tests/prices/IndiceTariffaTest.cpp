/*
 * Checks the text rules of a tariff's 0_Indice file, mostly on strings without any window. Row 1
 * holds either a currency or a stored chapter path, and the rows after it are groups or a
 * tab-indented chapter tree. The tests follow those rows from parsing to display names, folder
 * paths and code ranges, and also the way back, where an index is composed or its first row
 * rewritten on disk.
 */
#include "prices/archivi/IndiceTariffa.h"

#include "core/FileAtomico.h"
#include "core/TestoFile.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(IndiceTariffa, FormaSemplice)
{
    // Only the first tab separates name from description, so "Scavi\tcon tab" keeps its second
    // one. Blanks around " ^200 " are trimmed. The blank row ends the list, which leaves five
    // groups and drops E03.
    const IndiceTariffa indice = AnalizzaIndice(
        {QStringLiteral("Euro%"), QStringLiteral("0_Note\tNote alla tariffa"), QStringLiteral("E01\tScavi\tcon tab"),
         QStringLiteral("^100\tA sezione"), QStringLiteral(" ^200 \tFino a 200"), QStringLiteral("E02\tDemolizioni"),
         QStringLiteral("   "), QStringLiteral("E03\tignorato")});
    EXPECT_EQ(indice.Valuta(), QStringLiteral("Euro"));
    EXPECT_TRUE(indice.ConIncidenze());
    ASSERT_EQ(indice.gruppi.size(), 5);
    struct Atteso {
        const char* nomeFile;
        const char* mostrato;
        const char* descrizione;
        bool sotto;
    } attesi[] = {
        {"0_Note", "Note", "Note alla tariffa", false}, {"E01", "E01", "Scavi\tcon tab", false},
        {"E01^100", "  ^100", "A sezione", true},       {"E01^200", "  ^200", "Fino a 200", true},
        {"E02", "E02", "Demolizioni", false},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(indice.gruppi[i].nomeFile, QString::fromUtf8(attesi[i].nomeFile));
        EXPECT_EQ(indice.gruppi[i].nomeMostrato, QString::fromUtf8(attesi[i].mostrato));
        EXPECT_EQ(indice.gruppi[i].descrizione, QString::fromUtf8(attesi[i].descrizione));
        EXPECT_EQ(indice.gruppi[i].sottogruppo, attesi[i].sotto);
    }

    // A sub-group before any group is named by its own token.
    const IndiceTariffa orfano = AnalizzaIndice({QStringLiteral("Lire%"), QStringLiteral("^A\tOrfano")});
    EXPECT_EQ(orfano.Valuta(), QStringLiteral("Lire"));
    ASSERT_EQ(orfano.gruppi.size(), 1);
    // With no group before it there is no name to join, so "^A" stays as it is instead of becoming
    // something like "E01^A".
    EXPECT_EQ(orfano.gruppi[0].nomeFile, QStringLiteral("^A"));

    // A trailing % marks a tariff with incidences and is not part of the currency; text after a
    // comma is dropped too. A row starting with a backslash is a chapter path and comes back
    // whole.
    struct Rigo {
        const char* rigo;
        const char* valuta;
        bool incidenze;
        bool capitoli;
    } righi[] = {
        {"Euro", "Euro", false, false},
        {"Lire%", "Lire", true, false},
        {"Euro%,pacchetto 2019", "Euro", true, false},
        {"\\Opere edili\\Scavi", "\\Opere edili\\Scavi", false, true},
    };
    for (const auto& r : righi) {
        EXPECT_EQ(ValutaRigoIndice(QString::fromUtf8(r.rigo)), QString::fromUtf8(r.valuta)) << r.rigo;
        EXPECT_EQ(RigoIndiceConIncidenze(QString::fromUtf8(r.rigo)), r.incidenze) << r.rigo;
        EXPECT_EQ(RigoIndiceACapitoli(QString::fromUtf8(r.rigo)), r.capitoli) << r.rigo;
    }
}

TEST(IndiceTariffa, GruppoDellaTariffaUtente)
{
    // The group number is padded to two digits, so 3 gives "LP03". Numbers need not be
    // consecutive: composing groups 1 and 3 leaves the gap.
    const GruppoIndice g = GruppoUtente(QStringLiteral("LP"), 3);
    EXPECT_EQ(ComponeIndice(QStringLiteral("Euro"), {GruppoUtente(QStringLiteral("LP"), 1), g}),
              (QStringList{QStringLiteral("Euro"), QStringLiteral("LP01\tDescrizione prezzi gruppo 01"),
                           QStringLiteral("LP03\tDescrizione prezzi gruppo 03")}));
}

TEST(IndiceTariffa, RigoUnoRiscrittoSoltanto)
{
    const QString percorso = CartellaProva() + QStringLiteral("/0_Indice_riscritto");
    // Ends with extra blank rows and has a tab-indented chapter, to see what survives the rewrite.
    ASSERT_TRUE(ScriveFileAtomico(percorso, "\\Vecchio\r\nA (A.01-A.09)\r\n\tB (B.01)\r\n\r\n\r\n"));
    ASSERT_TRUE(RiscriveRigo1Indice(percorso, RigoCapitoloMemorizzato(QStringLiteral("A"))));
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Row 1 is replaced and the blank rows at the end go, but the chapter rows keep their tab, on
    // which the tree's levels depend.
    EXPECT_EQ(f.readAll(), QByteArray("\\A\r\nA (A.01-A.09)\r\n\tB (B.01)\r\n"));

    QString errore;
    // Rewriting needs an existing index: a missing one gives false with an error text, and no file
    // holding just the first row is created.
    EXPECT_FALSE(RiscriveRigo1Indice(CartellaProva() + QStringLiteral("/manca"), QStringLiteral("\\A"), &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(QFile::exists(CartellaProva() + QStringLiteral("/manca")));
}

TEST(IndiceTariffa, AlberoDeiCapitoli)
{
    // A / B under A / C under B: A groups only, B and C have their paths.
    AlberoCapitoli catena = AnalizzaAlberoCapitoli({QStringLiteral("\\A\\B"), QStringLiteral("A"),
                                                    QStringLiteral("\tB (B.01-B.09)"), QStringLiteral("\t\tC (C.1)")});
    ASSERT_EQ(catena.capitoli.size(), 3);
    // A chapter followed directly by a deeper one only groups, so its path is empty. In this chain
    // A sits above B, yet B keeps its own path although C lies below it: the rule applies to the
    // top level.
    EXPECT_EQ(catena.capitoli[0].Percorso(), QString());
    EXPECT_EQ(catena.capitoli[1].Percorso(), QStringLiteral("A\\B"));
    EXPECT_EQ(catena.capitoli[2].Percorso(), QStringLiteral("A\\B\\C"));
    // The title goes in the cell one past the chapter's depth: depth 0 in cell 1, depth 2 in cell
    // 3. The cells before it stay empty, which draws the indentation.
    EXPECT_EQ(catena.capitoli[0].celle[1], QStringLiteral("A"));
    EXPECT_EQ(catena.capitoli[1].celle[1], QString());
    EXPECT_EQ(catena.capitoli[1].celle[2], QStringLiteral("B (B.01-B.09)"));
    EXPECT_EQ(catena.capitoli[2].celle[3], QStringLiteral("C (C.1)"));
    EXPECT_EQ(catena.capitoli[2].profondita, 2);

    AlberoCapitoli albero = AnalizzaAlberoCapitoli({
        QStringLiteral("\\Opere edili"),
        QStringLiteral("Opere edili (E.01-E.05)"),
        QStringLiteral("Impianti"),
        QStringLiteral("\tElettrici (E.06-E.09)"),
        QStringLiteral("\tIdraulici (I.01-I.04)"),
        QStringLiteral("Finiture (F.01)"),
        QStringLiteral(""),
        QStringLiteral("Dopo la riga vuota"),
    });
    // The empty row closes the tree, so "Dopo la riga vuota" is not counted among the five
    // chapters.
    ASSERT_EQ(albero.capitoli.size(), 5);
    EXPECT_EQ(albero.capitoli[0].Percorso(), QStringLiteral("Opere edili"));
    EXPECT_EQ(albero.capitoli[1].Percorso(), QString());
    EXPECT_EQ(albero.capitoli[2].Percorso(), QStringLiteral("Impianti\\Elettrici"));
    EXPECT_EQ(albero.capitoli[3].Percorso(), QStringLiteral("Impianti\\Idraulici"));
    // "Finiture" follows a deeper row but has none below it, so it can be chosen and takes the
    // path of a top chapter, not one under "Impianti".
    EXPECT_EQ(albero.capitoli[4].Percorso(), QStringLiteral("Finiture"));

    // The row asked for gives the path of its next row when that one is deeper.
    const QList<RigoCapitoli> griglia = albero.Griglia();
    // Rows count from 0, so 1 is "Impianti". As the next row is deeper, the call moves the
    // caller's variable to 2 and gives that row's path; row 3 has nothing deeper after it and
    // stays put.
    int riga = 1;
    EXPECT_EQ(ComponePercorsoCapitolo(riga, griglia), QStringLiteral("Impianti\\Elettrici"));
    EXPECT_EQ(riga, 2);
    riga = 3;
    EXPECT_EQ(ComponePercorsoCapitolo(riga, griglia), QStringLiteral("Impianti\\Idraulici"));
    EXPECT_EQ(riga, 3);
}

TEST(IndiceTariffa, CodiciNegliIntervalli)
{
    // Range ends are compared as code prefixes, so E.05.999 still belongs to E.01-E.05 while
    // E.06.001 does not. Case and blanks around the dash don't matter, a single code covers its
    // own sub-codes, and a title with no range or an empty one contains nothing.
    struct Caso {
        const char* capitolo;
        const char* codice;
        bool dentro;
    } casi[] = {
        {"Opere edili (E.01-E.05)", "e.03.010", true}, {"Opere edili (E.01-E.05)", "E.01.001", true},
        {"Opere edili (E.01-E.05)", "E.05.999", true}, {"Opere edili (E.01-E.05)", "E.06.001", false},
        {"Opere edili (E.01-E.05)", "D.99", false},    {"Opere edili (e.01 - e.05)", "E.02.1", true},
        {"Singolo (F.01)", "F.01.003", true},          {"Singolo (F.01)", "F.02.003", false},
        {"Senza intervallo", "E.01", false},           {"Vuoto ()", "E.01", false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(CodiceNelCapitolo(QString::fromUtf8(c.capitolo), QString::fromUtf8(c.codice)), c.dentro)
            << c.capitolo << " / " << c.codice;
}

TEST(IndiceTariffa, TitoliEPercorsiDeiCapitoli)
{
    // Each level starts on a new line with four more blanks than the one above: 1, 5, then 9. A
    // leading backslash makes no level of its own.
    EXPECT_EQ(TitoloCapitoloTariffa(QStringLiteral("\\Opere edili\\Scavi")),
              QStringLiteral(" Opere edili\r\n     Scavi"));
    EXPECT_EQ(TitoloCapitoloTariffa(QStringLiteral("A\\B\\C")), QStringLiteral(" A\r\n     B\r\n         C"));
    // A one-level path has no backslash that would set it apart from a currency row, so one is put
    // in front; a deeper path already contains one. Reading row 1 back removes the leading one.
    EXPECT_EQ(RigoCapitoloMemorizzato(QStringLiteral("Opere edili")), QStringLiteral("\\Opere edili"));
    EXPECT_EQ(RigoCapitoloMemorizzato(QStringLiteral("Impianti\\Elettrici")), QStringLiteral("Impianti\\Elettrici"));
    EXPECT_EQ(CapitoloDaRigo1(QStringLiteral("\\Impianti\\Elettrici")), QStringLiteral("Impianti\\Elettrici"));
    EXPECT_EQ(TitoloSenzaIntervallo(QStringLiteral("  Scavi  (S.01-S.09)")), QStringLiteral("Scavi"));

    const QString t = QStringLiteral("/p/Prezzari/Tariffa");
    // Backslashes become folder separators and doubled ones count once; an empty path means the
    // tariff's own folder. Parent steps, drive letters, forward slashes and blank levels give an
    // empty string, so callers must check for it before using the result.
    struct Caso {
        const char* percorso;
        const char* atteso;
    } casi[] = {
        {"Impianti\\Elettrici", "/p/Prezzari/Tariffa/Impianti/Elettrici"},
        {"\\Opere edili", "/p/Prezzari/Tariffa/Opere edili"},
        {"A\\\\B", "/p/Prezzari/Tariffa/A/B"},
        {"", "/p/Prezzari/Tariffa"},
        {"..\\..\\Altro", ""},
        {"A\\..\\..", ""},
        {"C:\\Windows", ""},
        {"A/../../etc", ""},
        {"A\\ ", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(CartellaCapitolo(t, QString::fromUtf8(c.percorso)), QString::fromUtf8(c.atteso)) << c.percorso;

    // The ^ of a sub-group is kept in the file name. Unlike a chapter path, an empty group name is
    // refused, since it would point to the folder and not to a file.
    EXPECT_EQ(PercorsoGruppo(t, QStringLiteral("E01^100")), QStringLiteral("/p/Prezzari/Tariffa/E01^100"));
    for (const char* cattivo : {"..", "../0_Indice", "a\\b", "", "C:x"})
        EXPECT_EQ(PercorsoGruppo(t, QString::fromUtf8(cattivo)), QString()) << cattivo;
}
