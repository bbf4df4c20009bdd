/*
 * Builds small job folders on disk and checks the rows that the list of bills shows for them:
 * amounts, net amounts, notes, dates and the state of statements. A test that needs general data
 * writes 0_dgl first, then the bills. LeggeDatiListaLavoro reads that record once, and its result
 * is handed to CalcolaListaComputi or CalcolaRigaComputo, so the reference project and the
 * percentage reach the rows only through it. The last test covers a record or a bill that is
 * absent or damaged.
 */
#include "mainwindow/ListaComputi.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "core/Vocabolario.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The folder is removed and made again, so files left by an earlier run cannot change a result.
// Each test passes its own name and so works apart from the others.
QString LavoroVuotoLista(const char* nome)
{
    const QString c = CartellaProva() + QStringLiteral("/lista/") + QString::fromLatin1(nome) + QStringLiteral("_Vlm");
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    return c;
}

void ScriveComputoDellaLista(const QString& percorso, const QString& riga1, const QString& riga4, const QString& riga5,
                             const QString& titolo = QString(3, Segno::Titolo))
{
    ScriveFileProva(
        percorso,
        {riga1, " 0", "", riga4, riga5, titolo, TestataCapitoloProva("Scavi", 1), QString(Segno::FineComputo)});
}

// 0_dgl with the reference project and the contract percentage (the rest of a fresh record).
void Dgl(const QString& cartella, const QString& riferimento, const QString& percentuale)
{
    const QChar u1(1), u2(2);
    // Position counts here: the reference is on the first line, closed by a slash inside its
    // quotes, and the percentage is on the third. The other lines must stay in place even when
    // empty, because a record cut short is reported as damaged.
    ScriveFileProva(cartella + "/0_dgl",
                    {"\"" + riferimento + "/\"",
                     "\"/\"",
                     "\"" + percentuale + "\"",
                     QString(u1) + u2 + u1 + u2 + u1 + u2,
                     "\"\"",
                     "2Euro",
                     QString(u1) + u2,
                     " 0 ",
                     " 1 ",
                     "",
                     " 1 ",
                     "",
                     "",
                     "Provincia di ",
                     "",
                     "",
                     "",
                     "",
                     "\"\",\"\",\"Continuativa\"",
                     "\"\",\"\"",
                     "\"\"",
                     "\"\"",
                     "\"\"",
                     "\"00/00/000000/00/0000\"",
                     "\"\",\"\",\"\",\"\",\"\",\"\"",
                     "",
                     "",
                     QString(u1) + "0000"});
}

} // namespace

TEST(ListaComputi, ImportiNettiEDatiDelLavoro)
{
    const QString c = LavoroVuotoLista("importi");
    Dgl(c, "Progetto01", "-10");
    ScriveComputoDellaLista(c + "/Progetto01", "05/03/2008" + QString(Segno::Separatore1) + "2", "1000-",
                            "200/Progetto01", QString(3, Segno::Titolo) + Segno::Titolo + "3Scuola");
    ScriveComputoDellaLista(c + "/Variante01", "06/03/2008" + QString(Segno::Separatore1) + "2", "1000-",
                            "200/Progetto01", QString(3, Segno::Titolo) + "Strade");
    // The amount by measure is 1500 + 300 = 1800; what follows the asterisk is left out.
    ScriveComputoDellaLista(c + "/Variante02", "07/03/2008" + QString(Segno::Separatore1), "1500-300*/1", "0",
                            QString(3, Segno::Titolo));

    const DatiListaLavoro dati = LeggeDatiListaLavoro(c);
    EXPECT_FALSE(dati.danneggiato);
    EXPECT_EQ(TestoRibassoLavoro(dati), QStringLiteral("Ribasso Contrattuale= -10%"));
    const QList<RigaListaComputi> righe = CalcolaListaComputi(c, {"Progetto01", "Variante01", "Variante02"}, dati);
    ASSERT_EQ(righe.size(), 3);

    const RigaListaComputi& p = righe.at(0);
    EXPECT_TRUE(p.riferimento);
    EXPECT_EQ(p.annotazione, QStringLiteral("Scuola"));
    EXPECT_EQ(p.coppia, QString(Segno::Titolo) + "3");
    EXPECT_EQ(p.data, QStringLiteral("05/03/2008"));
    EXPECT_EQ(p.misura, QStringLiteral("800,00"));
    EXPECT_EQ(p.corpo, QStringLiteral("200,00"));
    EXPECT_EQ(p.nettoMisura, QString()); // a project keeps its project prices
    EXPECT_EQ(p.nettoCorpo, QString());

    const RigaListaComputi& v = righe.at(1);
    EXPECT_FALSE(v.riferimento);
    EXPECT_EQ(v.annotazione, QStringLiteral("Strade"));
    EXPECT_EQ(v.coppia, QString());
    EXPECT_EQ(v.misura, QStringLiteral("800,00"));
    // The -10 of the record is applied to both amounts: 800 becomes 720 and 200 becomes 180.
    EXPECT_EQ(v.nettoMisura, QStringLiteral("720,00"));
    EXPECT_EQ(v.nettoCorpo, QStringLiteral("180,00"));

    // Line 4 up to its "*": the works and the part after the first "-".
    EXPECT_EQ(righe.at(2).misura, QStringLiteral("1.800,00"));
    EXPECT_EQ(righe.at(2).corpo, QString()); // zero is shown empty
}

TEST(ListaComputi, StatoDeiSal)
{
    const QString c = LavoroVuotoLista("sal");
    // The reference is written in lower case while the file is Progetto01; the row must still be
    // recognised as the reference.
    Dgl(c, "progetto01", "+2.5");
    // SF counts as a fictitious statement only when it ends the line or is followed by a plus, so
    // 2SF5 is an ordinary one. Text after the date, as in SAL_04, replaces the words for a
    // statement in progress. A leading bar is not part of the date, which is simply the next ten
    // characters: "Copiato da Sal" therefore gives "Copiato da".
    const struct {
        const char* nome;
        QString riga1;
        QString riga5;
        QString annotazione;
        QString data;
    } casi[] = {
        {"SAL_01", "05/03/2008" + QString(Segno::Separatore1) + "2SF+", "0/", "Sal Fittizio(+)", "05/03/2008"},
        {"SAL_02", "05/03/2008" + QString(Segno::Separatore1) + "2SF", "0/", "Sal Fittizio", "05/03/2008"},
        {"SAL_03", "05/03/2008" + QString(Segno::Separatore1) + "2SF5", "0/", "P01 - Sal in corso", "05/03/2008"},
        {"SAL_04", "|05/03/2008\t1500\t1350" + QString(Segno::Separatore1) + "2", "0/Variante01", "V01 - 1500\t1350",
         "05/03/2008"},
        {"SAL_05", "|06/03/2008" + QString(Segno::Separatore1) + "2", "0/Variante02/Variante02", "V02 - Sal in corso",
         "06/03/2008"},
        {"SAL_06", "Copiato da Sal", "0/", "P01 - Sal in corso", "Copiato da"},
    };
    QStringList nomi = {"Progetto01"};
    ScriveComputoDellaLista(c + "/Progetto01", "01/01/2008" + QString(Segno::Separatore1), "0-", "0");
    for (const auto& caso : casi) {
        ScriveComputoDellaLista(c + "/" + caso.nome, caso.riga1, "0-", caso.riga5);
        nomi << caso.nome;
    }
    const DatiListaLavoro dati = LeggeDatiListaLavoro(c);
    EXPECT_EQ(TestoRibassoLavoro(dati), QStringLiteral("Aumento Contrattuale= +2.5%"));
    const QList<RigaListaComputi> righe = CalcolaListaComputi(c, nomi, dati);
    EXPECT_TRUE(righe.at(0).riferimento);
    // Row 0 is the project, so case i is found at row i + 1; the rows keep the order of the names
    // passed in.
    for (int i = 0; i < int(std::size(casi)); ++i) {
        EXPECT_EQ(righe.at(i + 1).annotazione, casi[i].annotazione) << casi[i].nome;
        EXPECT_EQ(righe.at(i + 1).data, casi[i].data) << casi[i].nome;
    }
}

TEST(ListaComputi, DatiGeneraliMancantiODanneggiati)
{
    const QString c = LavoroVuotoLista("senza");
    // An absent record is a normal state: no damage is reported, the reference falls back to
    // Progetto01 and no percentage counts as assigned.
    DatiListaLavoro dati = LeggeDatiListaLavoro(c);
    EXPECT_FALSE(dati.danneggiato);
    EXPECT_EQ(dati.progettoRiferimento, QStringLiteral("Progetto01"));
    EXPECT_EQ(TestoRibassoLavoro(dati), QStringLiteral("Ribasso non assegnato"));

    // Two lines are too few for a record. The reference they name must not be used, even though it
    // can be read: the defaults apply instead.
    ScriveFileProva(c + "/0_dgl", {"\"Variante01/\"", "\"/\""});
    const QByteArray prima = LeggeByteProva(c + "/0_dgl");
    dati = LeggeDatiListaLavoro(c);
    EXPECT_TRUE(dati.danneggiato);
    EXPECT_FALSE(dati.messaggio.isEmpty());
    EXPECT_EQ(dati.progettoRiferimento, QStringLiteral("Progetto01"));
    EXPECT_EQ(dati.percentuale, 0);
    // Reading a damaged record must not repair or rewrite it, so the bytes are compared with those
    // taken before the call.
    EXPECT_EQ(LeggeByteProva(c + "/0_dgl"), prima);

    // A bill whose header is cut short or unreadable still gets its row.
    ScriveFileProva(c + "/Variante01", {"garbage"});
    const RigaListaComputi r = CalcolaRigaComputo(c, "Variante01", dati, QString());
    EXPECT_TRUE(r.leggibile);
    EXPECT_EQ(r.misura, QString());
    // No file was written under this name, which is what sets it apart from the unreadable content
    // above: here the row itself is marked as not readable.
    EXPECT_FALSE(CalcolaRigaComputo(c, "Variante02", dati, QString()).leggibile);
}
