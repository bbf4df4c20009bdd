/*
 * Checks the operations on work folders against real files in a scratch directory: telling a work
 * by its name, probing for write access, creating a work, completing a choice of statements,
 * copying bills into a new work, and building the rows of the folder tree. Each test that touches
 * the disk takes its own emptied folder, acts on it, then compares a full listing or the files'
 * bytes. Refusals run from tables and expect an empty result, the exact message, and nothing new
 * on disk.
 */
#include "mainwindow/AlberoCartelle.h"
#include "mainwindow/OperazioniLavori.h"
#include "mainwindow/TestiGestioneFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The folder is emptied on each call, so the exact listings below hold on a second run too. Two
// tests sharing a name would wipe each other's files.
QString Cartella(const char* nome)
{
    const QString c = CartellaProva() + QStringLiteral("/lavori/") + QString::fromLatin1(nome);
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    return c;
}

// Hidden entries are listed as well, so a leftover with a dot name cannot pass unseen. The sort is
// case-sensitive: capitals come before small letters, which is why "Scuola_vlm" precedes "con
// spazi" in the expected lists.
QStringList VociCartella(const QString& cartella)
{
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(OperazioniLavori, RiconosceLavoriEFiltraINomi)
{
    // The suffix counts in any case and with a trailing slash or Windows separators, but it must
    // end the name ("x_Vlm2" fails) and keep its underscore ("Scuolavlm" fails).
    const struct {
        const char* percorso;
        bool lavoro;
    } casi[] = {{"/dati/x_VLM", true},      {"/dati/x_Vlm2", false},    {"/dati/Scuola_vlm/", true},
                {"/dati/Scuola_Vlm", true}, {"/dati/Scuolavlm", false}, {"C:\\Dati\\Ponte_vlm", true}};
    for (const auto& c : casi)
        EXPECT_EQ(ECartellaLavoro(QString::fromLatin1(c.percorso)), c.lavoro) << c.percorso;
    EXPECT_EQ(FiltraNomeLavoro("Scuola nuova"), QStringLiteral("Scuolanuova"));
    // Forbidden characters are dropped and the letters around them close up; the filter does not
    // refuse the name, as CreaLavoro does with "Scuola.bis".
    EXPECT_EQ(FiltraNomeLavoro("a.b_c\\d/e:f*g?h<i>j|k@l,m\"n"), QStringLiteral("abcdefghijklmn"));
}

TEST(OperazioniLavori, ProvaDiScritturaSenzaTracce)
{
    const QString c = Cartella("prova");
    ScriveFileProva(c + "/zarvidoprova/dentro", {"dell'utente"});
    EXPECT_TRUE(VerificaScrittura(c));
    // Nothing left behind, and a folder of the user's with the old probe name stays.
    EXPECT_EQ(VociCartella(c), QStringList({"zarvidoprova"}));
    EXPECT_TRUE(QFile::exists(c + "/zarvidoprova/dentro"));

    QString messaggio;
    // A folder that does not exist gives the same read-only message as one that cannot be written.
    EXPECT_FALSE(VerificaScrittura(c + "/manca", &messaggio));
    EXPECT_EQ(messaggio, TestiGestioneFile::SoloLettura);
    // Root writes regardless of the permission bits, so the refusal can be checked only for an
    // ordinary user.
    if (geteuid() != 0) {
        QFile::setPermissions(c, QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(VerificaScrittura(c));
        // Write permission comes back, or the next run could not empty this folder.
        QFile::setPermissions(c, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST(OperazioniLavori, CreazioneDelLavoro)
{
    const QString c = Cartella("dati");
    QString messaggio;
    // Blanks around the name are trimmed before the suffix is added: "  Scuola " becomes
    // "Scuola_vlm".
    EXPECT_EQ(CreaLavoro(c, "  Scuola ", &messaggio), c + "/Scuola_vlm");
    EXPECT_TRUE(QFileInfo(c + "/Scuola_vlm").isDir());
    EXPECT_TRUE(VociCartella(c + "/Scuola_vlm").isEmpty()); // its first bill comes when it is shown

    QDir().mkpath(c + "/con spazi");
    // A name of blanks alone is trimmed to nothing and refused like an empty one. "SCUOLA"
    // collides with "Scuola_vlm" made above, because existing works are compared without regard to
    // case even where the file system tells them apart.
    const struct {
        QString cartella;
        QString nome;
        QString messaggio;
    } rifiuti[] = {
        {c, "", TestiGestioneFile::NomeNonValido},
        {c, "   ", TestiGestioneFile::NomeNonValido},
        {c, "Scuola.bis", TestiGestioneFile::NomeNonValido},
        {c + "/con spazi", "Ponte", TestiGestioneFile::CartellaConSpazi},
        {c, "SCUOLA", TestiGestioneFile::LavoroEsistente},
    };
    for (const auto& r : rifiuti) {
        // Several rows expect the same message, so one left from the row before would hide a
        // missing one.
        messaggio.clear();
        EXPECT_TRUE(CreaLavoro(r.cartella, r.nome, &messaggio).isEmpty()) << r.nome.toStdString();
        EXPECT_EQ(messaggio, r.messaggio) << r.nome.toStdString();
    }
    EXPECT_EQ(VociCartella(c), QStringList({"Scuola_vlm", "con spazi"}));
}

TEST(OperazioniLavori, SceltaCompletataConISalPrecedenti)
{
    const QStringList lavoro = {"Progetto01", "SAL_01", "SAL_02", "SAL_03", "Variante01"};
    const QStringList soliSal = {"SAL_01", "SAL_02", "SAL_03"};
    // Choosing a statement brings in the earlier ones but not the later. With "Progetto01" and
    // "sal_02" chosen, the name matches in any case, SAL_01 is added, SAL_03 stays out, and the
    // result has the spelling and order of the full list.
    const struct {
        QStringList nomi;
        QStringList scelti;
        QStringList attesi;
    } casi[] = {
        {lavoro, {"SAL_03"}, {"SAL_01", "SAL_02", "SAL_03"}},
        {lavoro, {"Progetto01", "sal_02"}, {"Progetto01", "SAL_01", "SAL_02"}},
        {lavoro, {"Variante01"}, {"Variante01"}},
        // The first statement is completed even when it heads the list.
        {soliSal, {"SAL_02"}, {"SAL_01", "SAL_02"}},
        {lavoro, {}, {}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(CompletaSceltaSal(c.nomi, c.scelti), c.attesi) << c.scelti.join(',').toStdString();
}

TEST(OperazioniLavori, CopiaDeiComputiInUnNuovoLavoro)
{
    const QString radice = Cartella("copia");
    const QString sorgente = radice + "/Scuola_vlm";
    const QStringList nomi = {"Progetto01", "SAL_01", "SAL_02", "SAL_03", "Variante01"};
    // Each file holds its own name, and each bill has its "_Prz" companion, which must travel with
    // it.
    for (const QString& n : nomi) {
        ScriveFileProva(sorgente + "/" + n, {n});
        ScriveFileProva(sorgente + "/" + n + "_Prz", {n + "_Prz"});
    }
    ScriveFileProva(sorgente + "/0_dgl", {"\"Progetto01/\""});
    ScriveFileProva(sorgente + "/0_Ine", {"interni vecchi"});
    ScriveFileProva(sorgente + "/0_Rif", {"rif"});
    const QByteArray primaDgl = LeggeByteProva(sorgente + "/0_dgl");

    QString messaggio;
    // Only SAL_03 is chosen, yet SAL_01 and SAL_02 must arrive too, as CompletaSceltaSal would
    // have it.
    const QString nuovo = CopiaComputi(sorgente, nomi, {"SAL_03"}, radice, "Copia", &messaggio);
    ASSERT_EQ(nuovo, radice + "/Copia_Vlm") << messaggio.toStdString();
    EXPECT_EQ(VociCartella(nuovo),
              QStringList(
                  {"0_In1", "0_Rif", "0_dgl", "SAL_01", "SAL_01_Prz", "SAL_02", "SAL_02_Prz", "SAL_03", "SAL_03_Prz"}));
    // The internal prices change name on the way: the source has only "0_Ine", the copy only
    // "0_In1", with the same bytes.
    EXPECT_EQ(LeggeByteProva(nuovo + "/0_In1"), LeggeByteProva(sorgente + "/0_Ine"));
    EXPECT_EQ(LeggeByteProva(sorgente + "/0_dgl"), primaDgl);

    // The newer internal prices win over the old name.
    ScriveFileProva(sorgente + "/0_In1", {"interni nuovi"});
    // The source now holds both "0_Ine" and "0_In1", with different contents.
    const QString altro = CopiaComputi(sorgente, nomi, {"Progetto01"}, radice, "Altro", &messaggio);
    EXPECT_EQ(LeggeByteProva(altro + "/0_In1"), LeggeByteProva(sorgente + "/0_In1"));

    // "copia" is refused because "Copia_Vlm" was made above, again whatever the case.
    const struct {
        QStringList scelti;
        QString nome;
        QString messaggio;
    } rifiuti[] = {
        {{"Progetto01"}, "", TestiGestioneFile::NomeCartellaCopia},
        {{}, "Terzo", TestiGestioneFile::NessunComputo},
        {{"Progetto01"}, "copia", TestiGestioneFile::CartellaEsiste},
        // A name that would leave the folder, or that creating a work refuses.
        {{"Progetto01"}, "../Fuori", TestiGestioneFile::NomeNonValido},
        {{"Progetto01"}, "/tmp/Fuori", TestiGestioneFile::NomeNonValido},
        {{"Progetto01"}, "Due parole", TestiGestioneFile::NomeNonValido},
    };
    for (const auto& r : rifiuti) {
        messaggio.clear();
        EXPECT_TRUE(CopiaComputi(sorgente, nomi, r.scelti, radice, r.nome, &messaggio).isEmpty());
        EXPECT_EQ(messaggio, r.messaggio);
    }
    EXPECT_FALSE(QFileInfo::exists(radice + "/Terzo_Vlm"));
    EXPECT_FALSE(QFileInfo::exists(radice + "/../Fuori_Vlm"));
    // A chosen name that is a path is refused before anything is made.
    messaggio.clear();
    // The path is added to the list of bills as well, so it is not refused merely for being absent
    // from it.
    EXPECT_TRUE(
        CopiaComputi(sorgente, nomi + QStringList{"../Progetto01"}, {"../Progetto01"}, radice, "Quarto", &messaggio)
            .isEmpty());
    EXPECT_FALSE(messaggio.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(radice + "/Quarto_Vlm"));

    // A chosen bill gone meanwhile: the half-made work goes, the source stays.
    messaggio.clear();
    EXPECT_TRUE(
        CopiaComputi(sorgente, nomi + QStringList{"Variante09"}, {"Variante09"}, radice, "Rotto", &messaggio).isEmpty());
    EXPECT_FALSE(messaggio.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(radice + "/Rotto_Vlm"));
    // Five bills with their "_Prz" make ten, and "0_dgl", "0_Ine", "0_Rif" and "0_In1" bring the
    // total to 14: no failed copy added or removed anything in the source.
    EXPECT_EQ(VociCartella(sorgente).size(), 14);
}

TEST(AlberoCartelle, PercorsoECartelleFiglie)
{
    const QString base = Cartella("albero");
    const QString corrente = base + "/Padre_vlm/Scuola_vlm";
    for (const char* f : {"Bis_VLM", "atti", "Zeta"})
        QDir().mkpath(corrente + "/" + f);
    // A plain file among the sub-folders must not become a row.
    ScriveFileProva(corrente + "/Progetto01", {"x"});

    const QList<RigaAlbero> righe = RigheAlberoCartelle(corrente);
    // For "/a/Padre_vlm/Scuola_vlm" there are three slashes, hence four levels, and the root's
    // index is -4.
    const int livelli = int(corrente.count('/')) + 1; // the root and each folder down to the current one
    ASSERT_EQ(righe.size(), livelli + 3);
    EXPECT_EQ(righe.first().testo, QStringLiteral("/"));
    EXPECT_EQ(righe.first().indice, -livelli);
    const int r = RigaCorrenteAlbero(righe);
    ASSERT_EQ(r, livelli - 1);
    // Each level below the root indents by two blanks, so with four levels the current folder has
    // six and its children eight.
    const QString rientro(2 * (livelli - 1), ' ');
    EXPECT_EQ(righe.at(r - 1).testo, QString(2 * (livelli - 2), ' ') + "Padre_vlm");
    EXPECT_EQ(righe.at(r - 1).indice, -2);
    EXPECT_FALSE(righe.at(r - 1).lavoro); // ancestors are not coloured
    EXPECT_EQ(righe.at(r).testo, rientro + "Scuola_vlm");
    EXPECT_EQ(righe.at(r).indice, -1);
    EXPECT_TRUE(righe.at(r).lavoro);

    // Children are numbered from 0 in an order that ignores case; a case-sensitive sort would put
    // "atti" last.
    const struct {
        const char* nome;
        int indice;
        bool lavoro;
    } figli[] = {{"atti", 0, false}, {"Bis_VLM", 1, true}, {"Zeta", 2, false}};
    for (int i = 0; i < 3; ++i) {
        const RigaAlbero& f = righe.at(r + 1 + i);
        EXPECT_EQ(f.testo, rientro + "  " + figli[i].nome);
        EXPECT_EQ(f.indice, figli[i].indice);
        EXPECT_EQ(f.lavoro, figli[i].lavoro);
        EXPECT_EQ(f.percorso, corrente + "/" + figli[i].nome);
    }

    // At the root: one root row and its sub-folders indented by two blanks, from 0.
    const QList<RigaAlbero> radice = RigheAlberoCartelle("/");
    ASSERT_FALSE(radice.isEmpty());
    EXPECT_TRUE(radice.first().corrente);
    EXPECT_EQ(radice.first().indice, -1);
    // The contents of the real root depend on the machine, so the child row is checked only if
    // there is one.
    if (radice.size() > 1) {
        EXPECT_EQ(radice.at(1).indice, 0);
        EXPECT_TRUE(radice.at(1).testo.startsWith("  "));
        EXPECT_FALSE(radice.at(1).testo.startsWith("   "));
    }
}
