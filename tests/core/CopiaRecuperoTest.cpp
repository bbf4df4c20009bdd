#include "core/CopiaRecupero.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// An open bill whose save writes a small bill at the path it is given.
class FinestraCopiaProva : public ComputoDelPosto {
public:
    void Salvarigo(int) override { }
    bool Salva(const QString& percorso, QString* errore, QString*) override
    {
        // Recorded before the outcome is decided, so the size of percorsi counts failed attempts
        // as well.
        percorsi.append(percorso);
        if (!riesce) {
            if (errore)
                *errore = QStringLiteral("Disco pieno");
            return false;
        }
        ScriveFileProva(percorso, RigheComputoProva());
        return true;
    }
    QString ListaDati(int, int, int) const override { return {}; }
    int NumeroCapitoli() const override { return 1; }

    QStringList percorsi;
    bool riesce = true;
};

const QString ComputoCopiaProva = QStringLiteral("/lavori/Scuola_Vlm/Progetto01");

class CopiaRecupero : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Files left by another test would make the checks on their existence meaningless.
        QFile::remove(PercorsoCopiaRecupero());
        QFile::remove(PercorsoNotaRecupero());
        SlotCorrente = 1;
        PercorsoCorrente = ComputoCopiaProva;
        // The fixture keeps its own share of the window, so percorsi can still be read after the
        // slot gives the window up.
        AffidaComputo(1, finestra);
        ImpostaDidascaliaComputo(1, ComputoCopiaProva);
    }
    std::shared_ptr<FinestraCopiaProva> finestra = std::make_shared<FinestraCopiaProva>();
};

} // namespace

TEST_F(CopiaRecupero, CopiaENota)
{
    ASSERT_TRUE(SalvaCopia());
    EXPECT_EQ(finestra->percorsi, QStringList{PercorsoCopiaRecupero()});
    // The copy goes to a path of its own: if the current path followed it, the bill would from
    // then on pass for its recovery copy.
    EXPECT_EQ(PercorsoCorrente, ComputoCopiaProva);
    EXPECT_TRUE(QFile::exists(PercorsoCopiaRecupero()));
    QStringList nota;
    ASSERT_TRUE(LeggeRigheFile(PercorsoNotaRecupero(), nota));
    ASSERT_EQ(nota.size(), 3);
    // The day depends on the clock, so only its length is checked here; the call with a fixed date
    // below checks the format, zeros included.
    EXPECT_EQ(nota.at(0).size(), 10);
    EXPECT_EQ(nota.at(2), ComputoCopiaProva);
    EXPECT_EQ(RigheNotaRecupero(ComputoCopiaProva, QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))),
              QStringList({QStringLiteral("05/03/2024"), QStringLiteral("09:07:03"), ComputoCopiaProva}));
}

TEST_F(CopiaRecupero, CopiaFallitaLasciaIlPercorso)
{
    finestra->riesce = false;
    QString errore;
    EXPECT_FALSE(SalvaCopia(&errore));
    EXPECT_EQ(PercorsoCorrente, ComputoCopiaProva);
    EXPECT_TRUE(
        errore.startsWith(QStringLiteral("Non è stato possibile scrivere la copia di recupero del computo.\n")));
    EXPECT_TRUE(errore.contains(QStringLiteral("Disco pieno")));
    // SetUp removed the note, so its absence shows that a failed copy writes none.
    EXPECT_FALSE(QFile::exists(PercorsoNotaRecupero()));
    // No window: nothing to copy, and said so.
    AffidaComputo(1, nullptr);
    EXPECT_FALSE(SalvaCopia(&errore));
    EXPECT_TRUE(errore.endsWith(QStringLiteral("Nessun computo aperto.")));
    EXPECT_FALSE(SalvaCopia());
    // The caller tells the user.
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

TEST_F(CopiaRecupero, TimerContaSoloIMinutiUtili)
{
    Messaggi messaggi;
    MinutiAutosalvataggio = 3;
    int contatore = 0;
    // -1 marks changes not yet copied; a copy that succeeds brings it back to 0.
    StatiComputo(1).DaSalvareAuto = -1;
    EXPECT_FALSE(TickCopiaRecupero(0, contatore, messaggi));
    EXPECT_FALSE(TickCopiaRecupero(0, contatore, messaggi));
    // With 3 minutes set, two ticks only count and the third makes the copy and starts again from
    // 0.
    EXPECT_TRUE(TickCopiaRecupero(0, contatore, messaggi));
    EXPECT_EQ(contatore, 0);
    EXPECT_EQ(StatiComputo(1).DaSalvareAuto, 0);
    // Five ticks are more than the three needed, yet with nothing to copy the counter does not
    // move.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(TickCopiaRecupero(0, contatore, messaggi));
    EXPECT_EQ(contatore, 0);
    EXPECT_EQ(finestra->percorsi.size(), 1);

    // Forced: at once when the conditions hold.
    StatiComputo(1).DaSalvareAuto = -1;
    EXPECT_FALSE(TickCopiaRecupero(0, contatore, messaggi));
    // The counter stands at 1 of 3 here: the -1 as first argument skips the wait, not the other
    // conditions.
    EXPECT_TRUE(TickCopiaRecupero(-1, contatore, messaggi));
    EXPECT_EQ(contatore, 0);

    // A read-only bill shown: nothing counts.
    StatiComputo(1).DaSalvareAuto = -1;
    const int s = NuovoPosto();
    SlotCorrente = s;
    // This slot has changes to copy as well, so what holds the copy back is the read-only suffix
    // of the current path.
    StatiComputo(s).DaSalvareAuto = -1;
    PercorsoCorrente = QStringLiteral("/lavori/Scuola_Vlm/SAL_01") + SuffissoSoloLettura;
    EXPECT_FALSE(TickCopiaRecupero(-1, contatore, messaggi));
    EXPECT_EQ(contatore, 0);

    // Copies switched off: not even forced.
    SlotCorrente = 1;
    PercorsoCorrente = ComputoCopiaProva;
    MinutiAutosalvataggio = 0;
    EXPECT_FALSE(TickCopiaRecupero(-1, contatore, messaggi));
    // One copy by counting and one forced: the two refused calls never reached the window.
    EXPECT_EQ(finestra->percorsi.size(), 2);
}

TEST_F(CopiaRecupero, TimerRiprovaDopoUnErrore)
{
    Messaggi messaggi;
    MinutiAutosalvataggio = 2;
    int contatore = 0;
    StatiComputo(1).DaSalvareAuto = -1;
    finestra->riesce = false;
    EXPECT_FALSE(TickCopiaRecupero(-1, contatore, messaggi));
    // An ordinary tick tries again at once: after the failure the count of 2 minutes does not
    // start over, as the second recorded path shows.
    EXPECT_FALSE(TickCopiaRecupero(0, contatore, messaggi));
    EXPECT_EQ(finestra->percorsi.size(), 2);
    ASSERT_EQ(messaggi.size(), 1); // told once
    EXPECT_EQ(messaggi[0].tipo, TipoMessaggio::Errore);
    EXPECT_TRUE(messaggi[0].testo.contains(QStringLiteral("Disco pieno")));
    // Still marked as to be copied, otherwise the failed copy would never be tried again.
    EXPECT_EQ(StatiComputo(1).DaSalvareAuto, -1);
    EXPECT_EQ(PercorsoCorrente, ComputoCopiaProva);
    finestra->riesce = true;
    EXPECT_TRUE(TickCopiaRecupero(0, contatore, messaggi));
    EXPECT_EQ(StatiComputo(1).DaSalvareAuto, 0);
}
