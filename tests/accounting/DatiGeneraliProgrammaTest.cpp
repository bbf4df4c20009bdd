#include "accounting/DatiGenerali.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

QString CartellaProgrammaProva(const char* nome)
{
    const QString c = CartellaProva() + QStringLiteral("/programma/") + QString::fromLatin1(nome);
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    return c;
}

} // namespace

// A work without "0_dgl" gets one from the program's values; "/" reads and lets the next call
// pass; what the record says reaches the program.
TEST(DatiGeneraliProgramma, LetturaScritturaESalto)
{
    const QString c = CartellaProgrammaProva("nuovo");
    ValutaLavoro = QStringLiteral("Lire");
    DecimaliImporti = 3;
    Messaggi messaggi;
    ASSERT_TRUE(LeggeDatiGenerali(QString(), messaggi, c));
    EXPECT_TRUE(messaggi.isEmpty());
    DatiGeneraliLavoro letto;
    ASSERT_TRUE(LeggeFileDatiGenerali(c, letto));
    EXPECT_TRUE(letto.letto);
    EXPECT_EQ(letto.Valuta, QStringLiteral("Lire"));
    EXPECT_EQ(letto.DecimaliImporti, 3);
    EXPECT_EQ(letto.Gara, TipoGara::RibassoNullo);
    EXPECT_EQ(letto.ProgettoRiferimento, QStringLiteral("Progetto01"));

    // The record changed on disk (another writer); "/" reads it and the next call does nothing.
    letto.RibassoContratto = QStringLiteral("-7.5");
    ASSERT_TRUE(ScriveFileDatiGenerali(c, letto));
    ASSERT_TRUE(LeggeDatiGenerali(QStringLiteral("/"), messaggi, c));
    EXPECT_EQ(ContrattoLavoro.Gara, TipoGara::MassimoRibasso);
    EXPECT_EQ(ContrattoLavoro.DidascaliaRibasso, QStringLiteral("-7.500"));
    letto.RibassoContratto.clear();
    ASSERT_TRUE(ScriveFileDatiGenerali(c, letto));
    ASSERT_TRUE(LeggeDatiGenerali(QString(), messaggi, c));
    EXPECT_EQ(ContrattoLavoro.Gara, TipoGara::MassimoRibasso);
    ASSERT_TRUE(LeggeDatiGenerali(QString(), messaggi, c));
    EXPECT_EQ(ContrattoLavoro.Gara, TipoGara::RibassoNullo);

    // The skip spares only the same work: the next call for another work reads that work.
    const QString altro = CartellaProgrammaProva("altro");
    DatiGeneraliLavoro diAltro;
    diAltro.RibassoContratto = QStringLiteral("-3");
    ASSERT_TRUE(ScriveFileDatiGenerali(altro, diAltro));
    ASSERT_TRUE(LeggeDatiGenerali(QStringLiteral("/"), messaggi, c));
    ASSERT_TRUE(LeggeDatiGenerali(QString(), messaggi, altro));
    EXPECT_EQ(CartellaDatiGenerali(), altro);
    EXPECT_EQ(ContrattoLavoro.DidascaliaRibasso, QStringLiteral("-3.000"));
    EXPECT_TRUE(messaggi.isEmpty());
}

// Saving the program's record keeps the tariffs' increments of line 6 as the file holds them
// now, and a damaged file is reported and kept.
TEST(DatiGeneraliProgramma, IncrementiDelleTariffeEFileDanneggiato)
{
    const QString c = CartellaProgrammaProva("tariffe");
    Messaggi messaggi;
    ASSERT_TRUE(LeggeDatiGenerali(QString(), messaggi, c));
    DatiGeneraliLavoro suDisco;
    ASSERT_TRUE(LeggeFileDatiGenerali(c, suDisco));
    suDisco.righe[suDisco.inizioProfessionisti - 1] = QStringLiteral("2Euro,Regione2024,5.000");
    ASSERT_TRUE(ScriveFileDatiGenerali(c, suDisco));
    DatiGenerali().Lavori[0] = QStringLiteral("Scuola");
    ASSERT_TRUE(ScriveDatiGenerali(c, messaggi));
    const QStringList righe = [&] {
        DatiGeneraliLavoro d;
        LeggeFileDatiGenerali(c, d);
        return d.righe;
    }();
    EXPECT_TRUE(righe.contains(QStringLiteral("2Euro,Regione2024,5.000")));
    EXPECT_TRUE(righe.contains(QStringLiteral("Scuola")));

    const QString rotto = CartellaProgrammaProva("rotto");
    ScriveFileProva(rotto + QStringLiteral("/0_dgl"), {QStringLiteral("\"Progetto01/\""), QStringLiteral("\"/\"")});
    const QByteArray prima = LeggeByteProva(rotto + QStringLiteral("/0_dgl"));
    messaggi.clear();
    EXPECT_FALSE(LeggeDatiGenerali(QString(), messaggi, rotto));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.at(0).testo.contains(QStringLiteral("ridigitare i dati persi")));
    EXPECT_TRUE(DatiGenerali().danneggiato);
    messaggi.clear();
    EXPECT_FALSE(ScriveDatiGenerali(rotto, messaggi));
    EXPECT_EQ(LeggeByteProva(rotto + QStringLiteral("/0_dgl")), prima);
}
