// The materials archives of the analyses: listing, reading for the pane, saving, moving items
// between two archives, creating, renaming and deleting archives.

#include "core/TestoFile.h"
#include "prices/archivi/ArchiviMateriali.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Gives a test its own folder under the shared test root. Whatever an earlier run left there is
// deleted first, because the listings below are compared whole and a stray file would change them.
QString CartellaMaterialiVuota(const char* nome)
{
    const QString c = QDir(CartellaProva()).filePath(nome);
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    return c;
}

} // namespace

TEST(ArchiviMateriali, PannelloLettoESalvato)
{
    const QString c = CartellaMaterialiVuota("materiali-pannello");
    // A folder with no files in it still lists one archive, "Edili".
    EXPECT_EQ(ElencoArchiviMateriali(c), QStringList{"Edili"});
    const QString edili = QDir(c).filePath("Edili");
    // Four rows to tell the two ways of reading apart: with true, "Nolo" (A Corpo) and "Trasporto"
    // (%) are left out and two rows remain; with false all four come back.
    ASSERT_TRUE(ScriveRigheFile(
        edili, {"  Cemento\tq\t10,00\tR01 Prezzario", "Nolo\tA Corpo\t\t", "Trasporto\t%\t5\t", "Sabbia\tm3\t25,50"}));
    // Neither this table nor the "Analisi" subfolder may turn up in the listing as an archive.
    ASSERT_TRUE(ScriveRigheFile(QDir(c).filePath("0_Trasporti"), {"Autocarro\th\t50,00\t"}));
    QDir(c).mkdir("Analisi");
    EXPECT_EQ(ElencoArchiviMateriali(c), QStringList{"Edili"});

    QList<RigoMateriale> righi = LeggeArchivioMateriali(edili, true);
    ASSERT_EQ(righi.size(), 2);
    EXPECT_EQ(righi.at(0), QStringList({"Cemento", "q", "10,00", "R01 Prezzario"}));
    // The line on disk has three fields; the row is padded to four, so the last column can be read
    // without checking the size.
    EXPECT_EQ(righi.at(1), QStringList({"Sabbia", "m3", "25,50", ""}));
    EXPECT_EQ(LeggeArchivioMateriali(edili, false).size(), 4);
    // A wholly blank row is dropped on saving. The save replaces the whole file, so only the rows
    // passed in remain: two lines, each with its four fields.
    righi << RigoMateriale{"", "", "", ""};
    ASSERT_TRUE(ScriveArchivioMateriali(edili, righi));
    QStringList linee;
    ASSERT_TRUE(LeggeRigheFile(edili, linee));
    EXPECT_EQ(linee, QStringList({"Cemento\tq\t10,00\tR01 Prezzario", "Sabbia\tm3\t25,50\t"}));
    EXPECT_TRUE(LeggeArchivioMateriali(QDir(c).filePath("Manca"), true).isEmpty());
    // An archive that cannot be read says so, so that nobody saves an empty one over it.
    QDir(c).mkdir("Illeggibile");
    QString errore;
    // A folder bearing the archive's name cannot be read as a file, so the reading fails and the
    // error text is filled in.
    EXPECT_TRUE(LeggeArchivioMateriali(QDir(c).filePath("Illeggibile"), true, &errore).isEmpty());
    EXPECT_FALSE(errore.isEmpty());
}

// Each operation returns an empty text on success or the message of its refusal, and keeps the
// caller's list in step with the folder.
TEST(ArchiviMateriali, GestioneDegliArchivi)
{
    const QString c = CartellaMaterialiVuota("materiali-gestione");
    QStringList elenco = ElencoArchiviMateriali(c);
    // Has to come before the archives are created: the refusal depends on "Edili" being alone in
    // the list.
    EXPECT_EQ(EliminaArchivioMateriali(c, "Edili", elenco), MessaggiMateriali::UnicoArchivio);
    EXPECT_TRUE(CreaArchivioMateriali(c, "Elettrici", elenco).isEmpty());
    EXPECT_TRUE(CreaArchivioMateriali(c, "Idraulici", elenco).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(QDir(c).filePath("Elettrici")));
    // Names are compared without regard to case.
    EXPECT_EQ(CreaArchivioMateriali(c, "ELETTRICI", elenco), MessaggiMateriali::NomeEsistente);
    EXPECT_EQ(CreaArchivioMateriali(c, "../fuori", elenco), MessaggiMateriali::NomeNonValido);
    EXPECT_EQ(CreaArchivioMateriali(c, "0_Manodopera", elenco), MessaggiMateriali::NomeNonValido);
    EXPECT_EQ(elenco, QStringList({"Edili", "Elettrici", "Idraulici"}));

    // Items moved from the second list to the first; both files rewritten.
    const QString el = QDir(c).filePath("Elettrici"), id = QDir(c).filePath("Idraulici");
    ASSERT_TRUE(ScriveRigheFile(el, {"Cavo\tm\t1,00\t"}));
    ASSERT_TRUE(ScriveRigheFile(id, {"Tubo\tm\t3,00\t", "Cassetta\tcad\t9,00\t", "Valvola\tcad\t12,00\t"}));
    QList<RigoMateriale> uno = LeggeArchivioMateriali(el, false), due = LeggeArchivioMateriali(id, false);
    // Rows 2 and 1 of the second list, "Valvola" and "Cassetta", go to the first; "Tubo" stays.
    // Read back, the three items are in name order, with "Cavo" between the two arrivals.
    SpostaRighiMateriali(due, 2, 1, uno);
    // The move changes only the lists in memory, so both must be written. With the destination
    // first, a stop between the two writes leaves the items in both files rather than in neither.
    ASSERT_TRUE(ScriveArchivioMateriali(el, uno));
    ASSERT_TRUE(ScriveArchivioMateriali(id, due));
    QStringList nomi;
    for (const RigoMateriale& r : LeggeArchivioMateriali(el, false))
        nomi << r.at(0);
    EXPECT_EQ(nomi, QStringList({"Cassetta", "Cavo", "Valvola"}));
    EXPECT_EQ(LeggeArchivioMateriali(id, false).size(), 1);

    // Renamed: the items are read under the new name.
    EXPECT_EQ(RinominaArchivioMateriali(c, "Elettrici", "idraulici", elenco), MessaggiMateriali::NomeEsistente);
    EXPECT_TRUE(RinominaArchivioMateriali(c, "Elettrici", "Impianti", elenco).isEmpty());
    // The new name takes its alphabetical place, after "Idraulici", not the place of the old one.
    EXPECT_EQ(elenco, QStringList({"Edili", "Idraulici", "Impianti"}));
    EXPECT_EQ(LeggeArchivioMateriali(QDir(c).filePath("Impianti"), false).size(), 3);
    EXPECT_FALSE(QFileInfo::exists(el));

    EXPECT_TRUE(EliminaArchivioMateriali(c, "Idraulici", elenco).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(id));
    EXPECT_EQ(elenco, QStringList({"Edili", "Impianti"}));
}

// A name that is a path, or one of the folder's fixed tables, is refused where it is used:
// nothing outside the folder is deleted or moved.
TEST(ArchiviMateriali, NomiControllatiDoveSonoUsati)
{
    const QString radice = CartellaMaterialiVuota("materiali-nomi");
    // The archives' folder lies one level below the root, so that "../x" leads to a file that
    // really exists.
    const QString c = radice + "/#perAnalisi";
    QDir().mkpath(c);
    ScriveRigheFile(radice + "/x", {"fuori"});
    ScriveRigheFile(c + "/0_Trasporti", {"tabella"});
    ScriveRigheFile(c + "/Edili", {});
    ScriveRigheFile(c + "/Elettrici", {});
    for (const QString nome : {"../x", "/tmp/x", "..", "0_Trasporti", ""}) {
        SCOPED_TRACE(nome.toStdString());
        // The bad name is put in the list, beside two good ones, so that the refusal cannot come
        // from a name not found or from a sole archive.
        QStringList elenco = {"Edili", "Elettrici", nome};
        EXPECT_EQ(EliminaArchivioMateriali(c, nome, elenco), MessaggiMateriali::NomeNonValido);
        EXPECT_EQ(RinominaArchivioMateriali(c, nome, "Nuovo", elenco), MessaggiMateriali::NomeNonValido);
        EXPECT_EQ(RinominaArchivioMateriali(c, "Edili", nome, elenco), MessaggiMateriali::NomeNonValido);
        // The name is already listed, yet the answer is NomeNonValido: validity is judged before
        // duplicates.
        EXPECT_EQ(CreaArchivioMateriali(c, nome, elenco), MessaggiMateriali::NomeNonValido);
    }
    EXPECT_TRUE(QFileInfo::exists(radice + "/x"));
    EXPECT_TRUE(QFileInfo::exists(c + "/0_Trasporti"));
    // The exact listing also shows that no "Nuovo" was made and that "Edili" kept its name.
    EXPECT_EQ(QDir(c).entryList(QDir::Files, QDir::Name), QStringList({"0_Trasporti", "Edili", "Elettrici"}));
}
