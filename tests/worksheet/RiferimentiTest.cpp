#include "MotoreProva.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/TestataComputo.h"

#include <gtest/gtest.h>

namespace {

QString Copiata(ComputoProva& p, int k, int r)
{
    QString record = p.Rigo(k, r)[0];
    return CampoRigoRiferimento(record, "q", QString(QChar(0xA7)));
}

// Chapter 1 with articles 1 … n: article i takes its quantity from article i + 1, the last
// one is measured 10 (its row is the last row but one); the copies start at q.
ComputoProva Catena(int n, const QString& q = QStringLiteral("10.00"))
{
    ComputoProva p;
    p.Capitolo("Catena");
    for (int i = 1; i <= n; ++i) {
        p.Articolo({QStringLiteral("A.%1").arg(i)});
        if (i < n)
            p.Riferimento(i + 1, 1, q);
        else
            p.Misura("", "10");
    }
    p.Chiude();
    return p;
}

} // namespace

TEST(Riferimenti, Registro)
{
    ComputoProva p;
    p.Capitolo("Uno");
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.RicostruisceRiferimenti();
    EXPECT_TRUE(m.RegistraRiferimento(1, 12, 15, 1));
    EXPECT_EQ(m.TestoRegistro(1), "00120015001,");
    // An article never refers to itself.
    EXPECT_FALSE(m.RegistraRiferimento(1, 12, 12, 1));
    EXPECT_EQ(m.TestoRegistro(1), "00120015001,");
}

TEST(Riferimenti, Circolarita)
{
    struct Caso {
        const char* nome;
        QList<QList<int>> esistenti; // chapter, calling, referenced, referenced chapter
        int chiamante, riferito;
        bool accettato;
    };
    const Caso casi[] = {
        {"diretto", {{1, 12, 15, 1}}, 15, 12, false},
        {"anello di tre", {{1, 12, 15, 1}, {1, 15, 20, 1}}, 20, 12, false},
        {"tra due capitoli", {{1, 12, 30, 2}}, 30, 12, false},
        {"anello di tre attraverso un altro capitolo", {{1, 12, 30, 2}, {2, 30, 15, 1}}, 15, 12, false},
        {"catena senza anello", {{1, 12, 15, 1}, {1, 15, 20, 1}}, 12, 20, true},
        {"numeri che si somigliano", {{12, 100, 1500, 12}}, 1, 15, true},
        {"se stesso", {}, 7, 7, false},
        {"anello lungo", {{1, 1, 2, 1}, {1, 2, 3, 1}, {2, 3, 4, 1}, {3, 4, 5, 2}}, 5, 1, false},
    };
    for (const Caso& c : casi) {
        ComputoProva p;
        for (int k = 1; k <= 12; ++k)
            p.Capitolo(QStringLiteral("C%1").arg(k));
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        m.RicostruisceRiferimenti();
        for (const QList<int>& e : c.esistenti)
            m.RegistraRiferimento(e[0], e[1], e[2], e[3]);
        QString messaggio;
        EXPECT_EQ(m.ControllaCircolarita(c.chiamante, c.riferito, &messaggio), c.accettato) << c.nome;
        if (!c.accettato) {
            EXPECT_EQ(messaggio, MessaggiMotore::Circolarita.arg(c.riferito)) << c.nome;
        }
    }
}

TEST(Riferimenti, CatenaDiTreLivelliTraCapitoli)
{
    // 2 copies 1, 3 copies 2, and 4, in the next chapter, copies 3 twice over.
    ComputoProva p;
    p.Capitolo("Primo");
    p.Articolo({"A.1", "m3", "10"});
    p.Misura("2", "3");
    p.Articolo({"A.2", "m3", "10"});
    p.Riferimento(1, 1, "0");
    p.Articolo({"A.3", "m3", "10"});
    p.Riferimento(2, 1, "0");
    p.Capitolo("Secondo");
    p.Articolo({"A.4", "m3", "10"});
    p.Riferimento(3, 1, "0", "2");
    p.Chiude();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    m.RicalcolaSub(0, false);
    EXPECT_EQ(p.Voce(3, ColQuantita), "6.00");
    EXPECT_EQ(p.Voce(4, ColQuantita), "12.00");

    // One row of article 1 changes: the chain follows, and only that.
    p.Rigo(1, 2)[3] = "5";
    m.ConfermaRigo(1, 2);
    EXPECT_TRUE(m.segnalazioni.isEmpty());
    EXPECT_EQ(p.Voce(1, ColQuantita), "10.00");
    EXPECT_EQ(p.Voce(2, ColQuantita), "10.00");
    EXPECT_EQ(p.Voce(3, ColQuantita), "10.00");
    EXPECT_EQ(p.Voce(4, ColQuantita), "20.00");
    EXPECT_EQ(Copiata(p, 2, 2), "10.00");
    EXPECT_EQ(p.foglio.TotaliCapitolo, (QList<double>{0, 300, 200}));
    EXPECT_DOUBLE_EQ(ImportiComputo(1), 500);
}

TEST(Riferimenti, PassiEVerifica)
{
    // Entries are taken in ascending order of calling article, so a chain running down
    // needs one pass per link: with three passes article 1 of 1←2←3←4←5 stays behind.
    {
        ComputoProva p = Catena(5);
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        m.CalcolaTotaliApertura();
        m.RicalcolaSub(0, false);
        ASSERT_EQ(p.Voce(1, ColQuantita), "10.00");
        p.Rigo(1, 10)[3] = "7";
        m.ConfermaRigo(1, 10);
        EXPECT_EQ(p.Voce(2, ColQuantita), "7.00");
        EXPECT_EQ(p.Voce(1, ColQuantita), "10.00");
        ASSERT_EQ(m.segnalazioni.size(), 1);
        EXPECT_EQ(m.segnalazioni.first().testo, MessaggiMotore::NonAggiornate);
    }
    // One link shorter the third pass settles it, and the pass that only verifies says so.
    {
        ComputoProva p = Catena(4);
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        m.CalcolaTotaliApertura();
        m.RicalcolaSub(0, false);
        p.Rigo(1, 8)[3] = "7";
        m.ConfermaRigo(1, 8);
        EXPECT_EQ(p.Voce(1, ColQuantita), "7.00");
        EXPECT_TRUE(m.segnalazioni.isEmpty());
    }
    // More passes reach the whole longer chain.
    {
        ComputoProva p = Catena(5);
        p.foglio.testata.NumeroIterazioni = 4;
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        m.CalcolaTotaliApertura();
        m.RicalcolaSub(0, false);
        p.Rigo(1, 10)[3] = "7";
        m.ConfermaRigo(1, 10);
        EXPECT_EQ(p.Voce(1, ColQuantita), "7.00");
        EXPECT_TRUE(m.segnalazioni.isEmpty());
    }
}

TEST(Riferimenti, QuantitaNegativaSenzaSegno)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({"A.1"});
    p.Misura("-", "12");
    p.Articolo({"A.2"});
    p.Riferimento(1, 1, "0");
    p.Chiude();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    m.RicalcolaSub(0, false);
    EXPECT_EQ(p.Voce(1, ColQuantita), "-12.00");
    EXPECT_EQ(Copiata(p, 1, 4), "12.00");
    EXPECT_EQ(p.Voce(2, ColQuantita), "12.00");
    // Up to date: a new pass changes nothing and warns of nothing.
    int primo = 0;
    EXPECT_TRUE(m.AggiornaRiferimenti(1, primo).isEmpty());
    EXPECT_EQ(primo, 0);
}

TEST(Riferimenti, RicalcoloSegnalaICapitoliNonAggiornati)
{
    ComputoProva p = Catena(6, "0");
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    const EsitoRicalcoloSub e = m.RicalcolaSub(0, true, "€");
    EXPECT_EQ(e.capitoliNonAggiornati, QList<int>{1});
    EXPECT_TRUE(e.avvisoRiferimenti.startsWith("Quantità di riferimento\r\n, relative ai Capitoli\r\n 1,\r\n NON "
                                               "AGGIORNATE.\r\nCiò è dovuto"));
}
