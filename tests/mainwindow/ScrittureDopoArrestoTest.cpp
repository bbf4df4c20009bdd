// The writers that change a bill in place, run on a folder where a save was stopped after it
// was marked whole and before its files were put in place: each changes the bill that goes
// with the companion, never the old half of the save.

#include "accounting/FileDatiGenerali.h"
#include "core/TestoFile.h"
#include "mainwindow/OperazioniComputi.h"
#include "mainwindow/OperazioniRiferimenti.h"
#include "supporto/ComputiProva.h"
#include "supporto/InsiemeInterrotto.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/PercorsiProve.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

TEST(ScrittureDopoArresto, OgniRiscritturaCambiaIlComputoDelSuoCompagno)
{
    const struct {
        const char* nome;
        std::function<bool(const QString& cartella, QString* errore)> scrive;
        int riga;             // the line the writer changes
        const char* contiene; // what that line then holds
    } casi[] = {
        {"riferimenti",
         [](const QString& c, QString* e) {
             return ScriveRiferimenti(c, "Progetto01", {{"Sal_01", "Variante01"}}, QString(), e);
         },
         4, "150.5/Variante01/Variante01"},
        {"annotazione", [](const QString& c, QString* e) { return ScriveAnnotazione(c + "/SAL_01", "Rivista", e); }, 5,
         "Rivista"},
        {"data", [](const QString& c, QString* e) { return ScriveDataComputo(c + "/SAL_01", "06/04/2009", e); }, 0,
         "06/04/2009"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString c = CartellaProva() + "/arresti/" + caso.nome + "_Vlm";
        QDir(c).removeRecursively();
        QDir().mkpath(c);
        ScriveFileProva(c + "/Progetto01", RigheComputoProva());
        ScriveFileProva(c + "/Variante01", RigheComputoProva());
        ScriveFileProva(c + "/SAL_01", RigheComputoProva("0-", "150.5/Progetto01"));
        ScriveFileProva(c + "/SAL_01_Prz", {"prezzi del primo salvataggio"});
        ASSERT_TRUE(ScriveFileDatiGenerali(c, FileDatiGenerali()));
        // The second save of the statement: a chapter more, and its companion.
        const QStringList nuovo = RigheComputoProva("0-", "150.5/Progetto01", {"Scavi", "Murature"});
        const QByteArray prezzi = ACp1252(UnisceRighe({"prezzi del secondo salvataggio"}));
        LasciaInsiemeInterrotto(
            c, {FileInsieme{"SAL_01", ACp1252(UnisceRighe(nuovo))}, FileInsieme{"SAL_01_Prz", prezzi}});

        QString errore;
        ASSERT_TRUE(caso.scrive(c, &errore)) << errore.toStdString();
        const QStringList dopo = LeggeRigheProva(c + "/SAL_01");
        ASSERT_EQ(dopo.size(), nuovo.size()) << dopo.join("\n").toStdString();
        for (int i = 0; i < nuovo.size(); ++i) {
            if (i == caso.riga)
                EXPECT_TRUE(dopo.at(i).contains(caso.contiene)) << dopo.at(i).toStdString();
            else
                EXPECT_EQ(dopo.at(i), nuovo.at(i)) << i;
        }
        EXPECT_EQ(LeggeByteProva(c + "/SAL_01_Prz"), prezzi);
        EXPECT_EQ(QDir(c).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  QStringList({"0_dgl", "Progetto01", "SAL_01", "SAL_01_Prz", "Variante01"}));
    }
}
