// The contract data of the documents come from the work's general-data file.

#include "ComputiDocumenti.h"
#include "core/Cartelle.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "documents/DatiLavoro.h"
#include "documents/StampaComputo.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The lines of a general-data file with known values. The client's line is a parameter because the
// logo test puts a mark in front of it.
QStringList RigheDgl(const QString& ente)
{
    const QChar u1(1), u2(2);
    // The values have no names, so a line added or removed shifts the meaning of those after it.
    // Some lines hold several values: Chr(1) and Chr(2) split header, footer and person in charge,
    // while the two dates of ten characters stand side by side with no separator.
    return {QStringLiteral("\"Progetto01/\""),
            QStringLiteral("\"/\""),
            QStringLiteral("\"-10.000\""),
            QStringLiteral("3") + u1 + QStringLiteral("revisione prezzi") + u2 + u1 + u2 + u1 + u2,
            QStringLiteral("\"\""),
            QStringLiteral("2Euro"),
            QStringLiteral("Scuola di Borgo {Nord}") + u1 + QStringLiteral("Studio Tecnico Alfa") + u2
                + QStringLiteral("Ing. Rossi"),
            QStringLiteral(" -1 "),
            QStringLiteral(" 1 "),
            QStringLiteral("Arch. Bianchi"),
            QStringLiteral(" 1 "),
            QString(),
            ente,
            QStringLiteral("Provincia di Parma"),
            QStringLiteral("Ampliamento della scuola"),
            QStringLiteral("Edil Po s.r.l."),
            QStringLiteral("Rep. 12/2024"),
            QStringLiteral("\"\""),
            QStringLiteral("\"Parma\",\"123\",\"Continuativa\""),
            QStringLiteral("\"100\",\"\""),
            QStringLiteral("\"01/02/202405/02/2024\""),
            QStringLiteral("\"\",\"\",\"\",\"\",\"\",\"\""),
            QString(),
            QString(),
            QStringLiteral("") + u1 + QStringLiteral("0000")};
}

} // namespace

TEST(DatiLavoro, DalFileDeiDatiGenerali)
{
    const QString cartella = CartellaProva() + QStringLiteral("/DatiLavoro_Vlm");
    ScriveFileProva(cartella + QStringLiteral("/0_dgl"), RigheDgl(QStringLiteral("Comune di Roccabianca")));
    // Only 0_dgl was written, not Progetto01: the path of the bill serves to find the folder that
    // holds the data.
    const DatiLavoroDocumenti d = DatiLavoroDelComputo(cartella + QStringLiteral("/Progetto01"));
    EXPECT_TRUE(d.ComputoAperto);
    EXPECT_FALSE(d.LogoUtente);
    EXPECT_EQ(d.Ente[0], QStringLiteral("Comune di Roccabianca"));
    EXPECT_EQ(d.Ente[1], QStringLiteral("Provincia di Parma"));
    EXPECT_EQ(d.Lavori, QStringLiteral("Ampliamento della scuola"));
    EXPECT_EQ(d.Impresa, QStringLiteral("Edil Po s.r.l."));
    EXPECT_EQ(d.Contratto, QStringLiteral("Rep. 12/2024"));
    EXPECT_EQ(d.AttoSottomissione, QString());
    // Header, footer and the name checked below come from one stored line. The braces must arrive
    // as they were typed, not escaped for RTF.
    EXPECT_EQ(d.TestoTestata(), QStringLiteral("Scuola di Borgo {Nord}"));
    EXPECT_EQ(d.TestoPiede(), QStringLiteral("Studio Tecnico Alfa"));
    EXPECT_EQ(d.Rup, QStringLiteral("Ing. Rossi"));
    EXPECT_TRUE(d.ProgettoDirezione);
    // The stored count of 1 is followed by one name. The next count is followed by an empty line,
    // and the list of directors is expected empty.
    EXPECT_EQ(d.Progettisti, QStringList{QStringLiteral("Arch. Bianchi")});
    EXPECT_TRUE(d.Direttori.isEmpty());
    EXPECT_EQ(d.DescrizioniIncrementi[0], QStringLiteral("revisione prezzi"));
    // The first ten characters of the joined dates; the other ten are the start of the works.
    EXPECT_EQ(d.ConsegnaLavori, QStringLiteral("01/02/2024"));
    EXPECT_EQ(d.InizioLavori, QStringLiteral("05/02/2024"));
    EXPECT_EQ(d.GiorniContratto, QStringLiteral("100"));
    EXPECT_EQ(d.TotGiorni.trimmed(), QStringLiteral("100"));
    // The starting day counts as the first of the 100, so 99 days are added to 05/02/2024;
    // February has 29 days that year, which leads to 14/05/2024.
    EXPECT_EQ(d.Ultimazione1, QStringLiteral("14/05/2024"));

    // A work without the file: the defaults of a new work.
    const DatiLavoroDocumenti vuoto = DatiLavoroDelComputo(CartellaProva() + QStringLiteral("/Nuovo_Vlm/Progetto01"));
    EXPECT_EQ(vuoto.Ente[1], QStringLiteral("Provincia di "));
    EXPECT_EQ(vuoto.ConsegnaLavori, QStringLiteral("00/00/0000"));
    EXPECT_EQ(vuoto.Inail[2], QStringLiteral("Continuativa"));
}

// The logo is printed only when the record asks for it and both logo files are there; then
// the letterhead lines after the fourth come from the text file.
TEST(DatiLavoro, LogoUtente)
{
    const QString cartella = CartellaProva() + QStringLiteral("/DatiLogo_Vlm");
    // The leading Chr(1) is the request for the logo; it must not remain in the client's name, as
    // checked below.
    ScriveFileProva(cartella + QStringLiteral("/0_dgl"), RigheDgl(QChar(1) + QStringLiteral("Comune di Logo")));
    ASSERT_TRUE(PreparaCartellaProgramma());
    const QString programma = CartellaProgramma();
    // Removes what an earlier run may have left in the program folder, so that the next check
    // really meets a request without files.
    QFile::remove(programma + QStringLiteral("/LogoUtente.Txt"));
    QFile::remove(programma + QStringLiteral("/LogoUtente.Bmp"));
    EXPECT_FALSE(DatiLavoroDelComputo(cartella + QStringLiteral("/Progetto01")).LogoUtente);
    // Five lines, because those after the fourth are the letterhead; the last one holds RTF that
    // must be kept as written.
    ScriveFileProva(programma + QStringLiteral("/LogoUtente.Txt"),
                    {QStringLiteral("Studio"), QStringLiteral("Via Roma 1"), QStringLiteral("Tel"),
                     QStringLiteral("Mail"), QStringLiteral("{\\b Carta intestata}")});
    // Two bytes are enough, as this test needs the image file to exist and not to be drawn.
    ScriveByteProva(programma + QStringLiteral("/LogoUtente.Bmp"), QByteArray("BM"));
    const DatiLavoroDocumenti d = DatiLavoroDelComputo(cartella + QStringLiteral("/Progetto01"));
    EXPECT_TRUE(d.LogoUtente);
    EXPECT_EQ(d.Ente[0], QStringLiteral("Comune di Logo"));
    // Asserted because the fifth line is read next.
    ASSERT_EQ(d.RigheLogo.size(), 5);
    EXPECT_EQ(d.RigheLogo.at(4), QStringLiteral("{\\b Carta intestata}"));
    // The program folder is not this test's own: a logo left there would change the data read by
    // tests that run later.
    QFile::remove(programma + QStringLiteral("/LogoUtente.Txt"));
    QFile::remove(programma + QStringLiteral("/LogoUtente.Bmp"));
}
