#include "accounting/Certificato.h"
#include "core/Importi.h"

#include <gtest/gtest.h>

namespace {

// A list of statements whose certified amounts are the given ones (statement n at index n - 1).
ElencoSal ElencoCertificati(const QList<double>& certificati)
{
    ElencoSal e;
    for (int i = 0; i < certificati.size(); ++i)
        e.righe << RigoListaSal(i + 1, QStringLiteral("Euro"), QStringLiteral("1,00"),
                                Formatta(certificati.at(i), QStringLiteral("Euro"), QStringLiteral("Euro"), 2),
                                QStringLiteral("|01/01/2004"));
    return e;
}

struct Atteso {
    double lordo, soggetto, ribasso, netto, recupero, ventesimo, infortuni, ritenute, resto, daPagare, tonda;
};

void Verifica(const RisultatoCertificato& r, const Atteso& a, const char* caso)
{
    ASSERT_TRUE(r.calcolato) << caso << " " << r.errore.toStdString();
    EXPECT_DOUBLE_EQ(r.lordo, a.lordo) << caso;
    EXPECT_DOUBLE_EQ(r.soggetto, a.soggetto) << caso;
    EXPECT_DOUBLE_EQ(r.ribasso, a.ribasso) << caso;
    EXPECT_DOUBLE_EQ(r.netto, a.netto) << caso;
    EXPECT_DOUBLE_EQ(r.recupero, a.recupero) << caso;
    EXPECT_DOUBLE_EQ(r.ventesimo, a.ventesimo) << caso;
    EXPECT_DOUBLE_EQ(r.infortuni, a.infortuni) << caso;
    EXPECT_DOUBLE_EQ(r.ritenute, a.ritenute) << caso;
    EXPECT_DOUBLE_EQ(r.resto, a.resto) << caso;
    EXPECT_DOUBLE_EQ(r.daPagare, a.daPagare) << caso;
    EXPECT_DOUBLE_EQ(r.tonda, a.tonda) << caso;
}

} // namespace

// Statements under each tender, with and without advance, retentions and safety costs; every
// figure computed by hand.
TEST(Certificato, CertificatiDeiSalCalcolatiAMano)
{
    struct Caso {
        const char* nome;
        IngressiCertificato e;
        Atteso atteso;
    };
    QList<Caso> casi;
    {
        // SAL 2 at -10 %: 100.000 of works to date, safety 2.000 + 3.000, labour 8.000 + 12.000,
        // 40.000 certified before; both retentions, rounding "#0.00". The rebate falls on the
        // earlier statement's works as on this one's: (100.000 - 25.000) x 10 %.
        IngressiCertificato e;
        e.sal = 2;
        e.gara = TipoGara::MassimoRibasso;
        e.percentuale = -10;
        e.totali.lavori = 100000;
        e.totali.sicurezza = 5000;
        e.totali.sicurezzaPrecedenti = 2000;
        e.totali.manodopera = 20000;
        e.totali.manodoperaPrecedenti = 8000;
        e.elenco = ElencoCertificati({40000, 0});
        e.dati.Ventesimo = e.dati.Infortuni = true;
        e.dati.Arrotondamento = 3;
        casi.append(
            {"massimo ribasso", e, {100000, 75000, -7500, 92500, 0, 4625, 462.5, 5087.5, 87412.5, 47412.5, 47410}});
    }
    {
        // First statement, no rebate: 90.000 net, both retentions, no previous payments.
        IngressiCertificato e;
        e.sal = 1;
        e.totali.lavori = 90000;
        e.elenco = ElencoCertificati({0});
        e.dati.Ventesimo = e.dati.Infortuni = true;
        casi.append({"ribasso nullo", e, {90000, 90000, 0, 90000, 0, 4500, 450, 4950, 85050, 85050, 85050}});
    }
    {
        // SAL 3 with an advance of 50.000 recovered at 20 % a statement (30.000 so far), another
        // retention of 100, certified before 10.000 and 5.000.
        IngressiCertificato e;
        e.sal = 3;
        e.totali.lavori = 200000;
        e.elenco = ElencoCertificati({10000, 5000, 0});
        e.dati.Importi[Certificato::Anticipazione] = 50000;
        e.dati.Importi[Certificato::PercentualeRecupero] = 20;
        e.dati.Importi[Certificato::AltraRitenuta] = 100;
        casi.append({"anticipazione", e, {200000, 200000, 0, 200000, 30000, 0, 0, 30100, 169900, 154900, 154900}});
    }
    {
        // The extra safety amount is paid and never rebated; a further amount is rebated.
        IngressiCertificato e;
        e.sal = 1;
        e.gara = TipoGara::MassimoRibasso;
        e.percentuale = -10;
        e.totali.lavori = 50000;
        e.elenco = ElencoCertificati({0});
        e.dati.Importi[Certificato::SicurezzaExtra] = 1000;
        e.dati.Importi[Certificato::Ulteriore1] = 2000;
        casi.append({"sicurezza extra", e, {53000, 52000, -5200, 47800, 0, 0, 0, 0, 47800, 47800, 47800}});
    }
    {
        // Safety excluded: it is rebated as works are.
        IngressiCertificato e;
        e.sal = 1;
        e.gara = TipoGara::MassimoRibasso;
        e.percentuale = -10;
        e.totali.lavori = 50000;
        e.totali.sicurezza = 5000;
        e.elenco = ElencoCertificati({0});
        e.dati.EscludeSicurezza = true;
        casi.append({"sicurezza esclusa", e, {50000, 50000, -5000, 45000, 0, 0, 0, 0, 45000, 45000, 45000}});
    }
    {
        // Unit-price offer: the works are the net less safety and labour; no percentage applies.
        IngressiCertificato e;
        e.sal = 1;
        e.gara = TipoGara::OffertaPrezziUnitari;
        e.percentuale = -10;
        e.totali.netto = 110000;
        e.totali.lavori = 999999; // the gross panel is not read under an offer
        e.totali.sicurezza = 5000;
        e.totali.manodopera = 15000;
        e.elenco = ElencoCertificati({0});
        e.dati.Importi[Certificato::Ulteriore1] = 2000;
        e.dati.Importi[Certificato::SicurezzaExtra] = 1000;
        casi.append({"offerta prezzi unitari", e, {92000, 113000, 0, 113000, 0, 0, 0, 0, 113000, 113000, 113000}});
    }
    {
        // An increase of 5 % on the amount subject to it.
        IngressiCertificato e;
        e.sal = 1;
        e.gara = TipoGara::MassimoRibasso;
        e.percentuale = 5;
        e.totali.lavori = 10000;
        e.elenco = ElencoCertificati({0});
        e.dati.Arrotondamento = 2;
        e.dati.Importi[Certificato::Ulteriore2] = 0.33;
        casi.append({"aumento", e, {10000.33, 10000.33, 500.02, 10500.35, 0, 0, 0, 0, 10500.35, 10500.35, 10500}});
    }
    for (const Caso& c : casi)
        Verifica(CalcolaCertificato(c.e), c.atteso, c.nome);

    const RisultatoCertificato r = CalcolaCertificato(casi.at(0).e);
    EXPECT_DOUBLE_EQ(r.acconti, 40000);
    EXPECT_DOUBLE_EQ(r.sicurezzaSal, 3000);
    EXPECT_DOUBLE_EQ(r.manodoperaSal, 12000);
    EXPECT_DOUBLE_EQ(r.totaleSicurezza, 5000);
    EXPECT_DOUBLE_EQ(r.totaleManodopera, 20000);
    EXPECT_EQ(r.didascaliaRibasso, TestiCertificato::Ribasso);
    EXPECT_EQ(r.didascaliaLordo, TestiCertificato::TotaleLordo);
    // The statement's own line carries its gross and the rounded amount certified.
    EXPECT_EQ(r.listaSal.at(1).mid(28, 15), QStringLiteral("      47.410,00"));
    EXPECT_EQ(LordoDelRigo(r.listaSal.at(1)), QStringLiteral("100.000,00"));
    EXPECT_EQ(CalcolaCertificato(casi.at(5).e).didascaliaSoggetto, TestiCertificato::Sommano);
    EXPECT_EQ(CalcolaCertificato(casi.at(6).e).didascaliaRibasso, TestiCertificato::Aumento);
    EXPECT_EQ(CalcolaCertificato(casi.at(1).e).didascaliaRibasso, QString());
}

// A free certificate: every amount typed, the percentage its own; the net adds safety and labour
// back, as the statement's does.
TEST(Certificato, CertificatoLibero)
{
    IngressiCertificato e;
    e.gara = TipoGara::MassimoRibasso;
    e.percentuale = -10; // the contract's does not apply
    e.dati.Importi[Certificato::Lavori] = 10000;
    e.dati.Importi[Certificato::SicurezzaSal] = 1000;
    e.dati.Importi[Certificato::Acconti] = 2000;
    e.dati.RibassoLibero = -20;
    e.dati.Importi[Certificato::Anticipazione] = 5000;
    e.dati.Importi[Certificato::PercentualeRecupero] = 50;
    Verifica(CalcolaCertificato(e), {10000, 9000, -1800, 8200, 0, 0, 0, 0, 8200, 6200, 6200}, "libero");
    EXPECT_TRUE(CalcolaCertificato(e).listaSal.isEmpty());
}

// The rounding options on the amount due, towards zero, in euro and in lire.
TEST(Certificato, ArrotondamentiDellImportoCertificato)
{
    struct Caso {
        double importo;
        int opzione;
        const char* valuta;
        double atteso;
    };
    const Caso casi[] = {
        {12345.67, 0, "Euro", 12345.67},
        {12345.67, 1, "Euro", 12345.6},
        {12345.67, 2, "Euro", 12345},
        {12345.67, 3, "Euro", 12340},
        {-12345.67, 3, "Euro", -12340},
        {0.29, 1, "Euro", 0.2},
        {0, 3, "Euro", 0},
        {12345.674, 0, "Euro", 12345.67},
        {12345, 1, "Lire", 12345},
        {12345, 3, "Lire", 12340},
        {99.99, 3, "Euro", 90},
    };
    for (const Caso& c : casi)
        EXPECT_DOUBLE_EQ(ArrotondaCertificato(c.importo, c.opzione, QString::fromUtf8(c.valuta), 2), c.atteso)
            << c.importo << " " << c.opzione;
}

TEST(Certificato, RecuperoDellAnticipazione)
{
    struct Caso {
        double anticipazione, percentuale;
        int sal;
        double atteso;
    };
    const Caso casi[] = {
        {50000, 20, 3, 30000}, {50000, 20, 6, 50000}, {50000, 20, 0, 0}, {50000, 19.6, 1, 10000}, {0, 20, 3, 0},
    };
    for (const Caso& c : casi)
        EXPECT_DOUBLE_EQ(CalcolaRecuperoAnticipazione(c.anticipazione, c.percentuale, c.sal), c.atteso) << c.sal;
}

// Figures the program could not read never make a certificate.
TEST(Certificato, NessunCertificatoDaDatiIncompleti)
{
    IngressiCertificato e;
    e.sal = 3;
    e.totali.lavori = 1000;
    e.elenco = ElencoCertificati({100});
    e.elenco.mancante = 2;
    RisultatoCertificato r = CalcolaCertificato(e);
    EXPECT_FALSE(r.calcolato);
    EXPECT_EQ(r.errore, MessaggioSalMancante(2));
    EXPECT_TRUE(r.listaSal.isEmpty());

    e.elenco = ElencoCertificati({100, 200, 0});
    e.elenco.messaggi << QStringLiteral("Il SAL \"SAL_02\" non può essere letto.");
    r = CalcolaCertificato(e);
    EXPECT_FALSE(r.calcolato);
    EXPECT_TRUE(r.errore.contains(QStringLiteral("SAL_02")));

    e.elenco.messaggi.clear();
    e.gara = TipoGara::MassimoRibasso;
    e.percentuale = -100;
    EXPECT_FALSE(CalcolaCertificato(e).calcolato);
    e.percentuale = -99.5;
    EXPECT_TRUE(CalcolaCertificato(e).calcolato);
}

// Header line 3 written from a certificate's figures.
TEST(Certificato, RigaOneriDalCertificato)
{
    IngressiCertificato e;
    e.sal = 2;
    e.totali.lavori = 50000;
    e.totali.sicurezza = 6000;
    e.totali.manodopera = 8000;
    e.totali.sicurezzaRaggruppata = 10000;
    e.totali.lavoriRiferimento = 200000;
    e.dati.Testi[0] = QStringLiteral("Ponteggi");
    e.dati.Importi[Certificato::SicurezzaExtra] = 1000;
    const OneriSal o = LeggeRigaOneriSal(RigaOneriDelCertificato(e));
    EXPECT_DOUBLE_EQ(o.sicurezza, 3500);
    EXPECT_DOUBLE_EQ(o.quota, 2500);
    EXPECT_EQ(o.descrizione, QStringLiteral("Ponteggi"));
    EXPECT_DOUBLE_EQ(o.extra, 1000);
    EXPECT_DOUBLE_EQ(o.manodopera, 8000);
}
