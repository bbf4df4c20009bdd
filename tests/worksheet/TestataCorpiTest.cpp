// The lump-sum total of header line 5 as a save leaves it: the total of the bill as it stands,
// read back by the header reader and by the file manager's amount columns; the name of the
// bill of reference after "/" kept as it was.

#include "PannelloLateraleProva.h"
#include "core/PostiComputo.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TestataComputo.h"
#include "mainwindow/ListaComputi.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/ComputoAperto.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The bill of the side panel's fixture in a work of its own, line 5 as given.
QString ScriveComputoTestataCorpi(const QString& nome, Capitolo2Pannello capitolo2, const QString& riga5)
{
    const QString cartella = CartellaProva() + QStringLiteral("/TestataCorpi_Vlm");
    QDir().mkpath(cartella);
    const QString percorso = cartella + QLatin1Char('/') + nome;
    ScriveComputoPannello(percorso, capitolo2);
    QStringList righe = LeggeRigheProva(percorso);
    righe[4] = riga5;
    ScriveFileProva(percorso, righe);
    return percorso;
}

} // namespace

TEST(TestataCorpi, IlSalvataggioScriveIlTotaleDeiCorpi)
{
    struct Caso {
        const char* nome;
        const char* computo;
        Capitolo2Pannello capitolo2;
        const char* riga5Scritta;
        const char* riga5Attesa;
        double corpo;
        double misura;
    };
    // Chapter 2 "©" of a project holds items 4 to 6: 200 + 250 + 300. In a statement the
    // chapter is not a lump-sum one: the stale total goes, the bill of reference stays.
    const Caso casi[] = {
        {"progetto con capitolo a corpo", "Progetto01", Capitolo2Pannello::Corpo, "0", "750", 750, 300},
        {"progetto senza corpi", "Progetto02", Capitolo2Pannello::Misura, "120.5", "0", 0, 1050},
        {"sal con riferimento", "SAL_01", Capitolo2Pannello::Corpo, "99.75/Progetto01", "0/Progetto01", 0, 1050},
    };
    for (const Caso& c : casi) {
        const QString percorso =
            ScriveComputoTestataCorpi(QString::fromLatin1(c.computo), c.capitolo2, QString::fromLatin1(c.riga5Scritta));
        LiberaPosto(1);
        const EsitoApertura esito = ApreComputo(percorso, {});
        ASSERT_TRUE(esito.aperto) << c.nome;
        QString errore;
        ASSERT_TRUE(esito.computo->Salva(&errore)) << c.nome << ": " << errore.toStdString();

        EXPECT_EQ(LeggeRigheProva(percorso).value(4), QString::fromLatin1(c.riga5Attesa)) << c.nome;
        QStringList testata;
        ASSERT_TRUE(LeggeTestataComputo(percorso, testata)) << c.nome;
        EXPECT_EQ(ValNumero(testata.value(5)), c.corpo) << c.nome;

        // The file manager's columns: measured works and lump-sum works.
        const RigaListaComputi riga = CalcolaRigaComputo(QFileInfo(percorso).path(), QString::fromLatin1(c.computo),
                                                         LeggeDatiListaLavoro(QFileInfo(percorso).path()), QString());
        EXPECT_DOUBLE_EQ(riga.importoCorpo, c.corpo) << c.nome;
        EXPECT_DOUBLE_EQ(riga.importoMisura, c.misura) << c.nome;
    }
    LiberaPosto(1);
}
