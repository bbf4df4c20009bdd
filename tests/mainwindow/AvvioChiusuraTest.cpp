/*
 * Checks the helpers around program start and exit that read the command line, the user's logo,
 * the fee result and files left by earlier sessions. The file-based tests first build a
 * CartelleAvvio, then write the files a helper should find under its paths and check the returned
 * value or what is left on disk. Order matters within a test, since later steps build on files
 * written earlier.
 */
#include "SupportoFinestra.h"
#include "core/Impostazioni.h"
#include "mainwindow/AvvioChiusura.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(AvvioChiusura, ModoParcellaSoloConLaParolaEsatta)
{
    EXPECT_TRUE(ModoParcellaDaComando({QStringLiteral("PerParcella")}));
    EXPECT_FALSE(ModoParcellaDaComando({}));
    // The match is case-sensitive and covers the whole list: a second argument spoils it even when
    // the first is right, and a longer word does not pass on its prefix.
    EXPECT_FALSE(ModoParcellaDaComando({QStringLiteral("perparcella")}));
    EXPECT_FALSE(ModoParcellaDaComando({QStringLiteral("PerParcella"), QStringLiteral("x")}));
    EXPECT_FALSE(ModoParcellaDaComando({QStringLiteral("PerParcellaX")}));
}

TEST(AvvioChiusura, LogoUtenteSoloConTestoEImmagine)
{
    CartelleAvvio cartelle("logo");
    ScriveFileProva(cartelle.Programma(QStringLiteral("LogoUtente.Txt")),
                    {QStringLiteral("Studio Rossi"), QStringLiteral("Via Roma 1")});
    LogoUtente logo = LeggeLogoUtente();
    EXPECT_FALSE(logo.presente);
    // Without the picture the two lines of text are not returned either: the result still has four
    // lines, all empty.
    EXPECT_EQ(logo.righe, QStringList(4));

    // The picture in other letter case is found; a short text leaves the last lines empty.
    ScriveByteProva(cartelle.Programma(QStringLiteral("logoutente.bmp")), QByteArray("BM"));
    logo = LeggeLogoUtente();
    EXPECT_TRUE(logo.presente);
    EXPECT_EQ(logo.righe,
              QStringList({QStringLiteral("Studio Rossi"), QStringLiteral("Via Roma 1"), QString(), QString()}));
    EXPECT_TRUE(logo.immagine.endsWith(QStringLiteral("logoutente.bmp")));
}

TEST(AvvioChiusura, RisultatoParcellaScrittoSoloSeManca)
{
    CartelleAvvio cartelle("parcella");
    QDir().mkpath(cartelle.Dati());
    ASSERT_TRUE(ScriveRisultatoParcella());
    // Compared as bytes, so the CR LF ending is checked along with the default of 100.
    EXPECT_EQ(LeggeByteProva(cartelle.Dati(QStringLiteral("PerParcella2_Vlm"))), QByteArray("100\r\n"));

    // A result left by the association is never overwritten.
    ScriveFileProva(cartelle.Dati(QStringLiteral("PerParcella2_Vlm")), {QStringLiteral("1250.50")});
    ASSERT_TRUE(ScriveRisultatoParcella());
    EXPECT_EQ(LeggeByteProva(cartelle.Dati(QStringLiteral("PerParcella2_Vlm"))), QByteArray("1250.50\r\n"));
}

TEST(AvvioChiusura, FileDelleSessioniPrecedenti)
{
    CartelleAvvio cartelle("sessioni");
    ScriveFileProva(cartelle.Dati(QStringLiteral("Temp/Calcolatrice")), {QStringLiteral("1+1")});
    ScriveFileProva(cartelle.Dati(QStringLiteral("CalcolatriceON")), {QStringLiteral("x")});
    ScriveFileProva(cartelle.Dati(QStringLiteral("Temp/Backup")), {QStringLiteral("x")});
    // Temp/Backup without Temp/NomeFile does not count as a recovery copy; adding NomeFile turns
    // the answer.
    EXPECT_FALSE(CopiaDiRecuperoPresente());
    ScriveFileProva(cartelle.Dati(QStringLiteral("Temp/NomeFile")), {QStringLiteral("x")});
    EXPECT_TRUE(CopiaDiRecuperoPresente());

    // Both calculator files were written above, so the checks below show that these calls removed
    // them.
    EliminaCalcolatriceTemporanea();
    EliminaMarcatoreCalcolatrice();
    EXPECT_FALSE(QFileInfo::exists(cartelle.Dati(QStringLiteral("Temp/Calcolatrice"))));
    EXPECT_FALSE(QFileInfo::exists(cartelle.Dati(QStringLiteral("CalcolatriceON"))));
}
