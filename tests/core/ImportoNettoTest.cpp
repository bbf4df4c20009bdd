/*
 * Checks how the net amount of a bill is reached: increments come first, then the rebate falls on
 * what is left without the safety and labour shares; under a unit-price offer the shares are added
 * instead. Other tests cover reading those shares from a bill's text, finding the bill of
 * reference, extra amounts and excluded chapters. Inputs and part of the results are globals: a
 * test sets the current bill, the contract and the switches, calls, then reads UltimaSicurezza,
 * UltimaManodopera and UltimoRibasso before another call replaces them.
 */
#include "core/ImportoNetto.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "core/Vocabolario.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString LavoroImporti(const char* nome)
{
    return CartellaProva() + QLatin1Char('/') + QString::fromLatin1(nome);
}

// The current bill: slot 1, in its work folder, with one item per amount given.
void PreparaComputoCorrente(const QString& lavoro, const QString& nome, std::initializer_list<double> importi = {})
{
    SlotCorrente = 1;
    PercorsoCorrente = lavoro + QLatin1Char('/') + nome;
    // Both references go back to Progetto01 at each call, so a test that wants another bill must
    // set it afterwards.
    ComputiRiferimento(1, 0) = QStringLiteral("Progetto01");
    ComputiRiferimento(1, 1) = QStringLiteral("Progetto01");
    // "SAL_02" gives 2 from its last two characters; other names give 0, meaning no progress
    // statement.
    SalCorrente = nome.startsWith(QLatin1String("SAL_")) ? nome.right(2).toInt() : 0;
    TabellaVoci& t = TabellaVociSlot(1);
    t.Svuota();
    int n = 0;
    for (double importo : importi) {
        // Rows count from 1. QString::number keeps six significant digits by default, so an amount
        // such as 1234567 would reach the table as 1.23457e+06.
        ++n;
        t.AggiungeRiga(VoceProva(n, QStringLiteral("A.%1").arg(n), QStringLiteral("Lista"), QStringLiteral("1"),
                                 QString::number(importo), QString::number(importo)));
    }
}

void Voce(int riga, const char* chiave, const char* valore)
{
    ScriveCellaComputo(riga, QString::fromLatin1(chiave), QString::fromLatin1(valore));
}

void ImpostaContratto(TipoGara gara, const char* ribasso, std::initializer_list<const char*> incrementi = {},
                      const char* importo = "")
{
    // Start from a blank contract: the loop below writes just the increments given, and those of
    // an earlier call would otherwise stay.
    ContrattoLavoro = DatiContratto();
    ContrattoLavoro.Gara = gara;
    ContrattoLavoro.DidascaliaRibasso = QString::fromLatin1(ribasso);
    ContrattoLavoro.ImportoContratto = QString::fromLatin1(importo);
    // An empty text holds its place: {"10", "", "5"} puts 5 in the third increment, not the
    // second.
    int i = 0;
    for (const char* inc : incrementi)
        ContrattoLavoro.Incrementi[i++] = QString::fromLatin1(inc);
}

// The contract and the increments switch are globals, so they are reset on both sides of a test,
// for the suites before and after it. Other globals, such as ImportiNetti, are not touched here: a
// test that depends on one sets it itself.
class ImportoNettoProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        ContrattoLavoro = DatiContratto();
        ImportiConIncrementi = false;
    }
    void TearDown() override
    {
        ContrattoLavoro = DatiContratto();
        ImportiConIncrementi = false;
    }
};

// A worksheet window of three chapters, the last the safety chapter.
class FinestraCapitoli : public ComputoDelPosto {
public:
    void Salvarigo(int) override { }
    bool Salva(const QString&, QString*, QString*) override { return true; }
    // Just the first cell of a chapter has text: title, FineTitolo mark and code, with the Corpo
    // mark added for chapter 2. The exclusion test relies on that mark and on the title of chapter
    // 3.
    QString ListaDati(int capitolo, int riga, int colonna) const override
    {
        if (riga != 0 || colonna != 0)
            return {};
        const QChar spina = Segno::FineTitolo;
        switch (capitolo) {
        case 1: return QStringLiteral("Scavi") + spina + QStringLiteral("010101");
        case 2:
            return QStringLiteral("Corpo A") + spina + QStringLiteral("010102") + Segno::Corpo + QStringLiteral("X");
        case 3: return QString(Parola::OneriSicurezza) + spina + QStringLiteral("020101");
        }
        return {};
    }
    int NumeroCapitoli() const override { return 3; }
};

} // namespace

// With 3% safety and 20% labour on 1000, the 10% rebate falls on 770: 77 comes off and 923 is
// left. An increase falls on the whole 1000 and the shares read 0. With "si" at 0 the 5% of "sit"
// counts, so the rebate is 10% of 950. Where no rebate is due the net stays 1000, but the shares
// are still worked out.
TEST_F(ImportoNettoProva, NettoConPercentualiDellaVoce)
{
    struct Caso {
        TipoGara gara;
        const char* ribasso;
        const char* si;
        const char* sit;
        const char* ma;
        // Either switch is enough to apply the rebate; with both off the net stays at the gross
        // amount.
        bool netti, applica;
        double netto, sicurezza, manodopera, ribassoImporto;
    } casi[] = {
        {TipoGara::MassimoRibasso, "-10", "3", "9", "20", true, false, 923, 30, 200, -77},
        {TipoGara::MassimoRibasso, "+10", "3", "9", "20", true, false, 1100, 0, 0, 100},
        {TipoGara::MassimoRibasso, "-10", "0", "5", "0", false, true, 905, 50, 0, -95},
        {TipoGara::MassimoRibasso, "-10,5", "3", "", "20", false, false, 1000, 30, 200, 0},
        {TipoGara::RibassoNullo, "-10", "3", "", "20", true, false, 1000, 30, 200, 0},
    };
    for (const auto& c : casi) {
        PreparaComputoCorrente(LavoroImporti("Netto_Vlm"), QStringLiteral("Progetto01"), {1000});
        // ImportoNetto gets a total of 0 below and takes this amount in its place; were this 0
        // too, no rebate would apply.
        ImportiComputo(1) = 10000;
        // -1 in entry 0 makes the shares come from the item's own percentages, written in the
        // cells below.
        OpzioniSicurezza(1, 0) = OpzioniManodopera(1, 0) = -1;
        Voce(1, "si", c.si);
        Voce(1, "sit", c.sit);
        Voce(1, "ma", c.ma);
        ImpostaContratto(c.gara, c.ribasso);
        ImportiNetti = c.netti;
        ApplicaRibasso = c.applica;
        EXPECT_DOUBLE_EQ(ImportoNetto(0, 1000, 1), c.netto) << c.ribasso << " " << c.si;
        EXPECT_DOUBLE_EQ(UltimaSicurezza, c.sicurezza) << c.ribasso;
        EXPECT_DOUBLE_EQ(UltimaManodopera, c.manodopera) << c.ribasso;
        EXPECT_DOUBLE_EQ(UltimoRibasso, c.ribassoImporto) << c.ribasso;
    }
}

TEST_F(ImportoNettoProva, NettoConOpzioniDelComputo)
{
    PreparaComputoCorrente(LavoroImporti("Opzioni_Vlm"), QStringLiteral("Progetto01"));
    ImportiNetti = true;
    ImpostaContratto(TipoGara::MassimoRibasso, "-10");
    // Percentages of the works.
    OpzioniSicurezza(1, 3) = 2;
    OpzioniManodopera(1, 3) = 10;
    // 2% and 10% of 1000 are 20 and 100, so the rebate is 10% of 880 and the net 912.
    EXPECT_DOUBLE_EQ(ImportoNetto(100000, 1000, 0), 1000 - 0.1 * (1000 - 20 - 100));
    // A total of 0 is the bill's works amount; with that 0 too no rebate applies.
    ImportiComputo(1) = 0;
    EXPECT_DOUBLE_EQ(ImportoNetto(0, 1000, 0), 1000);
    EXPECT_DOUBLE_EQ(UltimaSicurezza, 0);
    // The works of the earlier statements keep what they booked.
    ImportiSalPrecedenti(1, 1) = 100;
    ImportiSalPrecedenti(1, 2) = 50;
    ImportiSalPrecedenti(1, 3) = 250;
    // Here -1 stands for the earlier works: entries 1 and 2 add up to 150 of safety, entry 3 is
    // 250 of labour, and the percentages set above play no part. 2000 less 10% of 1600 is 1840.
    EXPECT_DOUBLE_EQ(ImportoNetto(10000, 2000, -1), 2000 - 0.1 * (2000 - 150 - 250));
    // With increments on the earlier works pass through them.
    ImpostaContratto(TipoGara::RibassoNullo, "", {"10"});
    ImportiConIncrementi = true;
    EXPECT_DOUBLE_EQ(ImportoNetto(10000, 2000, -1), 2200);
}

TEST_F(ImportoNettoProva, SommaDelSalSulProgettoComeLeggeOra)
{
    const QString w = LavoroImporti("SommaSal_Vlm");
    const QString progetto = w + QStringLiteral("/Progetto01");
    ScriveFileProva(progetto, RigheComputoProva(QStringLiteral("100000-5000*/5")));
    PreparaComputoCorrente(w, QStringLiteral("SAL_02"), {20000, 30000});
    ImpostaContratto(TipoGara::MassimoRibasso, "-10");
    ImportiNetti = true;
    OpzioniSicurezza(1, 2) = 5000;
    ImportiSalPrecedenti(1, 1) = 0;

    // Each item shares the free safety over the project's works, as one item alone would.
    double somma = 0;
    int primo = 0, ultimo = 0;
    SommaImportiVoci(somma, primo, ultimo, 0);
    // Safety is 5000 over 100000, so the items get 1000 and 1500 and the sum is 18100 + 27150 =
    // 45250. UltimaSicurezza ends as the total of both shares, not as the last one.
    EXPECT_DOUBLE_EQ(somma, (20000 - 0.1 * (20000 - 1000)) + (30000 - 0.1 * (30000 - 1500)));
    EXPECT_DOUBLE_EQ(UltimaSicurezza, 2500);
    EXPECT_DOUBLE_EQ(ImportoNetto(0, 20000, 1), 20000 - 0.1 * (20000 - 1000));

    // The next sum sees the project as it now stands.
    ScriveFileProva(progetto, RigheComputoProva(QStringLiteral("50000-5000*/5")));
    // SommaImportiVoci writes back the rows it covered, so both return to 0, which asks for the
    // whole bill.
    primo = ultimo = 0;
    SommaImportiVoci(somma, primo, ultimo, 0);
    // With the project's works halved the shares double to 2000 and 3000; an amount kept from the
    // first sum would still give 1000 and 1500.
    EXPECT_DOUBLE_EQ(somma, (20000 - 0.1 * (20000 - 2000)) + (30000 - 0.1 * (30000 - 3000)));
    EXPECT_DOUBLE_EQ(UltimaSicurezza, 5000);
}

TEST_F(ImportoNettoProva, QuoteLimitateDaiSalPrecedenti)
{
    const QString w = LavoroImporti("Sal_Vlm");
    ScriveFileProva(w + QStringLiteral("/Progetto01"), RigheComputoProva(QStringLiteral("100000-5000*/5")));
    PreparaComputoCorrente(w, QStringLiteral("SAL_02"));
    ImpostaContratto(TipoGara::MassimoRibasso, "-10");
    ImportiNetti = true;
    // Free safety of 5000 on a bill of 100000: a statement of 20000 after 4500 used gets 500.
    OpzioniSicurezza(1, 2) = 5000;
    ImportiSalPrecedenti(1, 1) = 4500;
    // In proportion the share would be 5000 * 20000 / 100000 = 1000, but with 4500 already booked
    // just 500 is left.
    EXPECT_DOUBLE_EQ(ImportoNetto(0, 20000, 0), 20000 - 0.1 * (20000 - 500));
    EXPECT_DOUBLE_EQ(UltimaSicurezza, 500);
    // Used up beyond the amount: nothing, never a negative share.
    ImportiSalPrecedenti(1, 1) = 6000;
    ImportoNetto(0, 20000, 0);
    EXPECT_DOUBLE_EQ(UltimaSicurezza, 0);

    // Safety by grouping, and free labour, capped the same way.
    OpzioniSicurezza(1, 2) = 0;
    // Option 1 is limited by entry 2 of the earlier statements, labour by entry 3. In proportion
    // the shares would be 600 and 2000; what is left, 200 and 500, is lower and wins.
    OpzioniSicurezza(1, 1) = 3000;
    ImportiSalPrecedenti(1, 2) = 2800;
    OpzioniManodopera(1, 2) = 10000;
    ImportiSalPrecedenti(1, 3) = 9500;
    ImportoNetto(0, 20000, 0);
    EXPECT_DOUBLE_EQ(UltimaSicurezza, 200);
    EXPECT_DOUBLE_EQ(UltimaManodopera, 500);
    ImportiSalPrecedenti(1, 2) = 3500;
    ImportoNetto(0, 20000, 0);
    EXPECT_DOUBLE_EQ(UltimaSicurezza, 0);

    // With increments: the project's works amount already carries them, the statement's once.
    OpzioniSicurezza(1, 1) = 0;
    OpzioniManodopera(1, 2) = 0;
    OpzioniSicurezza(1, 2) = 5000;
    ImportiSalPrecedenti(1, 1) = 0;
    ImpostaContratto(TipoGara::MassimoRibasso, "-10", {"10"});
    ImportiConIncrementi = true;
    ImportoNetto(0, 20000, 0);
    // This is 1000, the same share as without increments, since both sides of the proportion grew
    // by 10%. Raising the statement alone would give 1100.
    EXPECT_DOUBLE_EQ(UltimaSicurezza, 5000.0 * 22000 / 110000);
}

// The project has 3000 of safety and 20000 of labour, and the contract's 83000 less both is 60000.
// An amount of 6000 is a tenth of that, so it takes 300 and 2000 and becomes 8300. 90000 is one
// and a half times the 60000, but the shares stop at 3000 and 20000.
TEST_F(ImportoNettoProva, OffertaPrezziUnitari)
{
    const QString w = LavoroImporti("Offerta_Vlm");
    ScriveFileProva(w + QStringLiteral("/Progetto01"), RigheComputoProva(QStringLiteral("100000-3000*/1^20000*/1")));
    PreparaComputoCorrente(w, QStringLiteral("Variante01"));
    ImpostaContratto(TipoGara::OffertaPrezziUnitari, "-10", {}, "83.000,00");
    // A marker: this kind of tender must leave UltimoRibasso as it was, and the -10 in the
    // contract has no effect.
    UltimoRibasso = 7;
    // The project's shares over the contract amount less those shares (60000).
    EXPECT_DOUBLE_EQ(ImportoNetto(0, 6000, 0), 6000 + 300 + 2000);
    EXPECT_DOUBLE_EQ(UltimoRibasso, 7);
    // The shares are added also with the increments switch off (then without increments).
    ImpostaContratto(TipoGara::OffertaPrezziUnitari, "", {"10"}, "83.000,00");
    EXPECT_DOUBLE_EQ(ImportoNetto(0, 6000, 0), 8300);
    // A share never exceeds the project's own.
    EXPECT_DOUBLE_EQ(ImportoNetto(0, 90000, 0), 90000 + 3000 + 20000);
    // Without a contract amount there is nothing to share over.
    ImpostaContratto(TipoGara::OffertaPrezziUnitari, "", {}, "");
    EXPECT_DOUBLE_EQ(ImportoNetto(0, 6000, 0), 6000);
    // The amount of the bill follows the same rule.
    ImpostaContratto(TipoGara::OffertaPrezziUnitari, "", {}, "83.000,00");
    double importo = 6000;
    CalcolaImportoComputo(importo);
    EXPECT_DOUBLE_EQ(importo, 8300);
}

TEST_F(ImportoNettoProva, SommaEImportoDelComputo)
{
    PreparaComputoCorrente(LavoroImporti("Somma_Vlm"), QStringLiteral("Progetto01"), {100, 200, 300});
    for (int r = 1; r <= 3; ++r)
        Voce(r, "si", "10");
    ImportiComputo(1) = 600;
    ImportiNetti = true;
    ImpostaContratto(TipoGara::MassimoRibasso, "-10");
    OpzioniSicurezza(1, 0) = -1;

    double somma = 0;
    int primo = 0, ultimo = 0;
    // With 1 as last argument the sum is gross; primo and ultimo, passed as 0, come back as the
    // first and last row.
    SommaImportiVoci(somma, primo, ultimo, 1);
    EXPECT_DOUBLE_EQ(somma, 600);
    EXPECT_EQ(primo, 1);
    EXPECT_EQ(ultimo, 3);
    primo = 2;
    ultimo = 3;
    SommaImportiVoci(somma, primo, ultimo, 0);
    // Rows 2 and 3 alone: 500 with 50 of safety, so 45 comes off and 455 is left.
    EXPECT_DOUBLE_EQ(somma, 500 - 0.1 * 450);
    EXPECT_DOUBLE_EQ(UltimaSicurezza, 50);
    EXPECT_DOUBLE_EQ(UltimoRibasso, -45);
    somma = 300;
    // A negative row means one item, whose amount the caller passes in the sum: 300 with 30 of
    // safety loses 27 and gives 273.
    primo = -3;
    SommaImportiVoci(somma, primo, ultimo, 0);
    EXPECT_DOUBLE_EQ(somma, 300 - 0.1 * 270);

    // A project with flag 0 only takes the increments; per-item options sum the items.
    ImpostaContratto(TipoGara::MassimoRibasso, "-10", {"10"});
    ImportiConIncrementi = true;
    double importo = 600;
    CalcolaImportoComputo(importo, 0, 0, 0);
    EXPECT_DOUBLE_EQ(importo, 660);
    importo = 0;
    CalcolaImportoComputo(importo, 1, 3, -1);
    // The increment comes first and the safety is taken on the raised amount: 600 becomes 660, its
    // 10% is 66, and 59.4 comes off.
    EXPECT_DOUBLE_EQ(importo, 660 - 0.1 * (660 - 66));
    importo = 200; // one item: its own amount is given
    CalcolaImportoComputo(importo, -2, 0, -1);
    EXPECT_DOUBLE_EQ(importo, 220 - 0.1 * (220 - 22));
}

// Increments compound: 10% of 1000 is 100, then 5% of 1100 is 55, for 1155. The empty one adds
// nothing but keeps its place, so the callback reports positions 0 and 2.
TEST_F(ImportoNettoProva, IncrementiDelContratto)
{
    PreparaComputoCorrente(LavoroImporti("Incrementi_Vlm"), QStringLiteral("Progetto01"));
    ImpostaContratto(TipoGara::MassimoRibasso, "", {"10", "", "5"});
    QList<double> aumenti;
    auto riga = [&](int i, double percentuale, double aumento) { aumenti << i << percentuale << aumento; };
    double importo = 1000;
    int file = 0;
    ApplicaIncrementi(importo, file, riga);
    EXPECT_DOUBLE_EQ(importo, 1000); // switch off
    ImportiConIncrementi = true;
    ApplicaIncrementi(importo, file, riga);
    EXPECT_DOUBLE_EQ(importo, 1155);
    EXPECT_EQ(aumenti, QList<double>({0, 10, 100, 2, 5, 55}));
    // File -1 asks whether any increment is set.
    importo = 1000;
    file = -1;
    ImportiConIncrementi = false;
    ApplicaIncrementi(importo, file);
    // The answer comes back in file: 0 when an increment is set, -1 left as it was when none is.
    // It does not depend on the switch, and the amount is not touched.
    EXPECT_EQ(file, 0);
    EXPECT_DOUBLE_EQ(importo, 1000);
    ImpostaContratto(TipoGara::MassimoRibasso, "");
    file = -1;
    ApplicaIncrementi(importo, file);
    EXPECT_EQ(file, -1);
    // A bill other than a project under a unit-price offer has none.
    ImpostaContratto(TipoGara::OffertaPrezziUnitari, "", {"10"});
    ImportiConIncrementi = true;
    PercorsoCorrente = LavoroImporti("Incrementi_Vlm") + QStringLiteral("/Variante01");
    ApplicaIncrementi(importo);
    EXPECT_DOUBLE_EQ(importo, 1000);
}

// The kind of bill and its increments read once (a page of the sheet) give each row's amount
// as the amount asked by itself gives it, for every kind, tender, switch and flag.
TEST_F(ImportoNettoProva, GenereLettoUnaVoltaComeOgniVolta)
{
    struct Caso {
        const char* nome;
        TipoGara gara;
        std::initializer_list<const char*> incrementi;
        bool interruttore;
        int flag;
        double atteso; // for 1000; 0: as asked by itself
    } casi[] = {
        {"Progetto01", TipoGara::MassimoRibasso, {"10", "", "5"}, true, 0, 1155},
        {"Progetto01", TipoGara::MassimoRibasso, {"10", "", "5"}, false, 0, 1000},
        {"Progetto01", TipoGara::MassimoRibasso, {" 2,5 "}, true, 0, 1025},
        {"Progetto01", TipoGara::MassimoRibasso, {}, true, 0, 1000},
        // A project under a unit-price offer still takes its increments.
        {"Progetto01", TipoGara::OffertaPrezziUnitari, {"10"}, true, 0, 1100},
        {"Progetto01", TipoGara::MassimoRibasso, {"10"}, true, -1, 0},
        {"Variante01", TipoGara::OffertaPrezziUnitari, {"10"}, true, 0, 0},
        {"Variante01", TipoGara::MassimoRibasso, {"10", "5"}, true, 0, 0},
        {"Variante01", TipoGara::MassimoRibasso, {"10", "5"}, false, -1, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.nome) + " flag " + std::to_string(c.flag) + " interruttore "
                     + std::to_string(c.interruttore));
        PreparaComputoCorrente(LavoroImporti("Genere_Vlm"), QString::fromLatin1(c.nome), {100, 200, 300});
        ImportiComputo(1) = 600;
        ImpostaContratto(c.gara, "-10", c.incrementi);
        ImportiConIncrementi = c.interruttore;
        // Taken once the bill, the contract and the switch of this row are in place, because the
        // calls below reuse what it read.
        const GenereComputo genere = GenereComputoCorrente();
        EXPECT_EQ(genere.progetto, QByteArray(c.nome).startsWith("Progetto"));
        for (double importo : {1000.0, 0.1, -37.25, 123456.789}) {
            double daSolo = importo;
            CalcolaImportoComputo(daSolo, 1, 3, c.flag);
            double pagina = importo;
            CalcolaImportoComputo(pagina, genere, 1, 3, c.flag);
            EXPECT_EQ(pagina, daSolo) << importo; // bit for bit
            // Limited to projects with flag 0, which take increments and no rebate.
            if (genere.progetto && c.flag == 0) {
                // A project's amount is the amount with the contract's increments, as applied one by one.
                double incrementato = importo;
                ApplicaIncrementi(incrementato);
                EXPECT_EQ(pagina, incrementato) << importo;
            }
            if (importo == 1000 && c.atteso != 0) {
                EXPECT_DOUBLE_EQ(pagina, c.atteso);
            }
        }
    }
}

// The text holds the works, a dash, the safety, "^" and the labour; a share is an amount, "*",
// then "/" and a code or a percentage. In "100000-200*5%" the 200 joins the works, and 5% of
// 100200 is 5010. A 10% increment raises the works to 110000 and the labour under code 2 from 1000
// to 1100, but leaves the 5000 under code 5 alone.
TEST_F(ImportoNettoProva, OneriDallaRigaQuattro)
{
    struct Caso {
        const char* riga4;
        const char* incremento;
        double lavori, sicurezza, manodopera;
        const char* codici;
    } casi[] = {
        {"100000-3000*/1^20000*/1", "", 100000, 3000, 20000, "11"},
        {"100000-0*5%^0*10%", "", 100000, 5000, 10000, "55"},
        {"100000-200*5%", "", 100200, 5010, 0, "55"},
        {"100000-5000*/5^1000*/2", "10", 110000, 5000, 1100, "52"},
        {"100000-0*/3", "", 100000, 0, 0, "35"},
    };
    PreparaComputoCorrente(LavoroImporti("Oneri_Vlm"), QStringLiteral("Progetto01"));
    for (const auto& c : casi) {
        ImpostaContratto(TipoGara::MassimoRibasso, "", {c.incremento});
        ImportiConIncrementi = true;
        double lavori = 0;
        // A marker: the total is written for the "/" form tested further down, and must come back
        // unchanged here.
        QString totale = QStringLiteral("x");
        LeggeOneriComputo(lavori, QString::fromLatin1(c.riga4), totale);
        EXPECT_DOUBLE_EQ(lavori, c.lavori) << c.riga4;
        EXPECT_DOUBLE_EQ(UltimaSicurezza, c.sicurezza) << c.riga4;
        EXPECT_DOUBLE_EQ(UltimaManodopera, c.manodopera) << c.riga4;
        EXPECT_EQ(CodiciOneri, QString::fromLatin1(c.codici)) << c.riga4;
        EXPECT_EQ(totale, QStringLiteral("x")) << c.riga4;
    }
    // Without "-": the bill's own works amount, nothing else.
    ImportiComputo(1) = 4321;
    // Another marker: without a dash the shares of the last reading stay. The 4000 in the text
    // below is not used either.
    UltimaSicurezza = 9;
    double lavori = 0;
    QString totale;
    LeggeOneriComputo(lavori, QStringLiteral("4000"), totale);
    EXPECT_DOUBLE_EQ(lavori, 4321);
    EXPECT_DOUBLE_EQ(UltimaSicurezza, 9);

    // "/": the bill of reference, with its lump-sum total.
    const QString w = LavoroImporti("Oneri_Vlm");
    ScriveFileProva(w + QStringLiteral("/Progetto01"),
                    RigheComputoProva(QStringLiteral("50000-1000*/1"), QStringLiteral("2500")));
    ScriveFileProva(w + QStringLiteral("/Variante01"),
                    RigheComputoProva(QStringLiteral("60000-1200*/1"), QStringLiteral("300")));
    ImpostaContratto(TipoGara::MassimoRibasso, "", {"10"});
    LeggeOneriComputo(lavori, QStringLiteral("/"), totale);
    EXPECT_DOUBLE_EQ(lavori, 55000);
    // The 10% increment reaches the lump-sum total too, 2500 to 2750, and the safety under code 1,
    // 1000 to 1100.
    EXPECT_EQ(totale, QStringLiteral("2750"));
    EXPECT_DOUBLE_EQ(UltimaSicurezza, 1100);
    PreparaComputoCorrente(w, QStringLiteral("SAL_01"));
    // Set after PreparaComputoCorrente, which has just put Progetto01 here. The works are now the
    // variant's 60000 raised by 10%.
    ComputiRiferimento(1, 1) = QStringLiteral("Variante01");
    LeggeOneriComputo(lavori, QStringLiteral("/"), totale);
    EXPECT_DOUBLE_EQ(lavori, 66000);
    // A missing bill of reference changes nothing.
    ComputiRiferimento(1, 1) = QStringLiteral("Variante09");
    lavori = 1;
    LeggeOneriComputo(lavori, QStringLiteral("/"), totale);
    EXPECT_DOUBLE_EQ(lavori, 1);
}

// The project has 100000 of works with 23000 of shares. A 10% rebate falls on 77000 and leaves
// 92300; without the minus sign it is an increase on the full 100000. Under a unit-price offer a
// named project gets its shares added, 123000. With no name the net is the contract amount, 90000,
// and the gross is the works less the shares, 77000.
TEST_F(ImportoNettoProva, ImportiDiRiferimento)
{
    const QString w = LavoroImporti("Riferimento_Vlm");
    ScriveFileProva(w + QStringLiteral("/Progetto01"), RigheComputoProva(QStringLiteral("100000-3000*/1^20000*/1")));
    struct Caso {
        TipoGara gara;
        const char* ribasso;
        const char* nome;
        double lordo, netto;
    } casi[] = {
        {TipoGara::MassimoRibasso, "-10", "", 100000, 92300},
        {TipoGara::MassimoRibasso, "10", "", 100000, 110000},
        {TipoGara::RibassoNullo, "-10", "", 100000, 100000},
        {TipoGara::OffertaPrezziUnitari, "", "Progetto01", 100000, 123000},
        {TipoGara::OffertaPrezziUnitari, "", "", 77000, 90000},
    };
    for (const auto& c : casi) {
        PreparaComputoCorrente(w, QStringLiteral("SAL_01"));
        ImpostaContratto(c.gara, c.ribasso, {}, "90.000,00");
        // -1 shows whether the results were written at all; the calls at the end of the test must
        // leave it.
        double lordo = -1, netto = -1;
        QString didascalia;
        CalcolaImportiRiferimento(lordo, netto, didascalia, QString::fromLatin1(c.nome));
        EXPECT_DOUBLE_EQ(lordo, c.lordo) << c.ribasso << c.nome;
        EXPECT_DOUBLE_EQ(netto, c.netto) << c.ribasso << c.nome;
        EXPECT_EQ(didascalia, QString::fromLatin1(c.ribasso));
    }
    // Not a progress statement, or no such bill: nothing.
    for (const char* nome : {"Progetto01", "SAL_02"}) {
        PreparaComputoCorrente(w, QString::fromLatin1(nome));
        // No bill of this name is written, so SAL_02 has no reference to read, while Progetto01 is
        // no statement to begin with.
        ComputiRiferimento(1, 0) = QStringLiteral("Progetto09");
        double lordo = -1, netto = -1;
        QString didascalia;
        CalcolaImportiRiferimento(lordo, netto, didascalia);
        EXPECT_DOUBLE_EQ(lordo, -1);
        EXPECT_DOUBLE_EQ(netto, -1);
    }
}

TEST_F(ImportoNettoProva, RiferimentoDiUnaVariante)
{
    const QString w = LavoroImporti("Varianti_Vlm");
    ScriveFileProva(w + QStringLiteral("/Progetto01"), RigheComputoProva(QStringLiteral("100000-3000*/1")));
    ScriveFileProva(w + QStringLiteral("/Variante01"), RigheComputoProva(QStringLiteral("120000-3600*/1")));
    ScriveFileProva(w + QStringLiteral("/SAL_01"),
                    RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0/Progetto01")));
    ScriveFileProva(w + QStringLiteral("/SAL_02"),
                    RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0/Variante01")));
    ScriveFileProva(w + QStringLiteral("/SAL_03"),
                    RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0/Variante02")));
    PreparaComputoCorrente(w, QStringLiteral("Variante02"));
    QString percorso;
    LeggeOneriRiferimento(percorso);
    EXPECT_EQ(percorso, w + QStringLiteral("/Variante01"));
    EXPECT_DOUBLE_EQ(UltimaSicurezza, 3600);
    // The first variant follows the project.
    PreparaComputoCorrente(w, QStringLiteral("Variante01"));
    LeggeOneriRiferimento(percorso);
    EXPECT_EQ(percorso, w + QStringLiteral("/Progetto01"));
    EXPECT_DOUBLE_EQ(UltimaSicurezza, 3000);
    // Under a unit-price offer: "-" and the project's shares.
    ImpostaContratto(TipoGara::OffertaPrezziUnitari, "");
    // Cleared because the previous reading left the same 3000, and an old value could not be told
    // from a new one.
    UltimaSicurezza = 0;
    LeggeOneriRiferimento(percorso);
    EXPECT_EQ(percorso, QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(UltimaSicurezza, 3000);
}

// The code picks the entry to fill: 2 puts -1 in entry 0, 3 reads the grouping's amount into entry
// 1, 4 does both, 5 puts the written amount in entry 2, and a percentage goes to entry 3. Code 1
// leaves the four at 0.
TEST_F(ImportoNettoProva, OpzioniDellaSicurezza)
{
    const QString w = LavoroImporti("OpzioniSic_Vlm");
    QStringList raggruppamento;
    for (int i = 1; i <= 10; ++i)
        raggruppamento << (i == 8 ? QStringLiteral("1.500,50") : QStringLiteral("riga %1").arg(i));
    ScriveFileProva(w + QStringLiteral("/Progetto01_Vsi"), raggruppamento);
    ScriveFileProva(w + QStringLiteral("/Progetto02_vsi"), {QStringLiteral("a"), QStringLiteral("b")});
    PreparaComputoCorrente(w, QStringLiteral("Progetto01"));
    struct Caso {
        const char* riga4;
        double s[4];
        double m[4];
        const char* testo;
    } casi[] = {
        {"1000-0*/2^0*/2", {-1, 0, 0, 0}, {-1, 0, 0, 0}, "0"},
        {"1000-0*/3", {0, 1500.5, 0, 0}, {0, 0, 0, 0}, "0"},
        {"1000-0*/4^0*/1", {-1, 1500.5, 0, 0}, {0, 0, 0, 0}, "0"},
        {"1000-5000*/5^800*/5", {0, 0, 5000, 0}, {0, 0, 800, 0}, "5000"},
        {"1000-0*3%^0*12.5%", {0, 0, 0, 3}, {0, 0, 0, 12.5}, "0"},
        {"1000-250*/1", {0, 0, 0, 0}, {0, 0, 0, 0}, "250"},
    };
    for (const auto& c : casi) {
        // The 77 exposes an entry the reading leaves alone: those not chosen by the code must be
        // cleared to 0.
        for (int i = 0; i < 4; ++i)
            OpzioniSicurezza(1, i) = OpzioniManodopera(1, i) = 77;
        QString percorso;
        LeggeOpzioniSicurezza(percorso, QString::fromLatin1(c.riga4));
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(OpzioniSicurezza(1, i), c.s[i]) << c.riga4 << " " << i;
            EXPECT_DOUBLE_EQ(OpzioniManodopera(1, i), c.m[i]) << c.riga4 << " " << i;
        }
        EXPECT_EQ(percorso, QString::fromLatin1(c.testo));
    }
    // Without "-" nothing changes.
    QString percorso;
    LeggeOpzioniSicurezza(percorso, QStringLiteral("1000"));
    EXPECT_DOUBLE_EQ(OpzioniSicurezza(1, 0), 0);
    // The last row left a 0 here, so a reset to 0 would go unnoticed without another value.
    OpzioniSicurezza(1, 0) = 5;
    LeggeOpzioniSicurezza(percorso, QStringLiteral("1000"));
    EXPECT_DOUBLE_EQ(OpzioniSicurezza(1, 0), 5);

    // Line 8 of the grouping, the last line of a short one, "" without it.
    QString gruppo;
    // The string is input and output: empty asks for the current bill, otherwise it is a bill's
    // path without the suffix. The result replaces it, so it is set again before the next call.
    LeggeSicurezzaRaggruppata(gruppo);
    EXPECT_EQ(gruppo, QStringLiteral("1.500,50"));
    gruppo = w + QStringLiteral("/Progetto02");
    LeggeSicurezzaRaggruppata(gruppo);
    EXPECT_EQ(gruppo, QStringLiteral("b"));
    gruppo = w + QStringLiteral("/Progetto03");
    LeggeSicurezzaRaggruppata(gruppo);
    EXPECT_EQ(gruppo, QString());
}

// The mark n°5/2 ties the amount to chapter 2 from item 5 on: items 5 and 7 get it, item 4 does
// not. With 0 or -1 as item just the chapter is compared, and with -1 for both the amount is given
// whatever its mark. An amount without a mark belongs to no chapter, so asking for chapter 2 gives
// 0.
TEST_F(ImportoNettoProva, ImportoExtraDoveSiApplica)
{
    SlotCorrente = 1;
    struct Caso {
        const char* extra;
        int voce, capitolo;
        double atteso;
    } casi[] = {
        {"1.234,50 n°5/2", 5, 0, 1234.5},
        {"1.234,50 n°5/2", 7, 2, 1234.5},
        {"1.234,50 n°5/2", 4, 2, 0},
        {"1.234,50 n°5/2", 0, 2, 1234.5},
        {"1.234,50 n°5/2", -1, -1, 1234.5},
        {"1.234,50 n°5/2", 5, 3, 0},
        {"1.234,50 n°5/2", -1, 2, 1234.5},
        {"100,00", 0, 0, 100},
        {"100,00", 3, 0, 100},
        {"100,00", 0, 2, 0},
        {"100,00", -1, 0, 100},
        {"100,00 n°5", 5, 0, 0},
        {"100,00 n°5", -1, -1, 100},
        {"200.000,01", -1, -1, 200000.01},
        {"", -1, -1, 0},
        // Written with a decimal point by earlier saves; a group of three is still thousands.
        {"20.00 n°2/1", 2, 0, 20},
        {"20.00", -1, -1, 20},
        {"-20.00", -1, -1, -20},
        {"20.0000", -1, -1, 20},
        {"2.000", -1, -1, 2000},
        {"20.000", -1, -1, 20000},
        {"-2.000", -1, -1, -2000},
        {"1.000.000", -1, -1, 1000000},
    };
    for (const auto& c : casi) {
        ImportiExtra(1) = QString::fromUtf8(c.extra);
        EXPECT_DOUBLE_EQ(ImportoExtra(c.voce, c.capitolo), c.atteso) << c.extra << " " << c.voce << " " << c.capitolo;
    }
}

TEST_F(ImportoNettoProva, CapitoliEsclusi)
{
    SlotCorrente = 1;
    AffidaComputo(1, std::make_shared<FinestraCapitoli>());
    SalCorrente = 2;
    // -1 asks for the safety chapter: its number comes back and the 100 are not added.
    int capitolo = -1;
    AggiungeImportoComputo(capitolo, 100);
    EXPECT_EQ(capitolo, 3);
    EXPECT_DOUBLE_EQ(ImportiComputo(1), 0);
    capitolo = 2;
    AggiungeImportoComputo(capitolo, 100);
    EXPECT_DOUBLE_EQ(ImportiComputo(1), 100);
    SalCorrente = 0; // only progress statements have the special chapter
    capitolo = 3;
    AggiungeImportoComputo(capitolo, 50);
    EXPECT_DOUBLE_EQ(ImportiComputo(1), 150);

    SalCorrente = 2;
    CorpiEsclusiDaSegnalare = false;
    Messaggi messaggi;
    int c = 3;
    // The letters choose what is left out: s the safety chapter, c a chapter with the Corpo mark.
    // An excluded chapter comes back as 0. The number after the letters is 0 during a walk and -1
    // at its last call.
    EscludeCapitolo(c, QStringLiteral("s"), 0, messaggi);
    EXPECT_EQ(c, 0);
    c = 2;
    EscludeCapitolo(c, QStringLiteral("s"), 0, messaggi);
    EXPECT_EQ(c, 2);
    EscludeCapitolo(c, QStringLiteral("sc"), 0, messaggi);
    EXPECT_EQ(c, 0);
    c = 1;
    EscludeCapitolo(c, QStringLiteral("sc"), 0, messaggi);
    EXPECT_EQ(c, 1);
    // Chapter 2 has been left out, but its notice waits for the call with -1.
    EXPECT_TRUE(messaggi.isEmpty());
    EscludeCapitolo(c, QStringLiteral("sc"), -1, messaggi);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].tipo, TipoMessaggio::Informazione);
    EXPECT_TRUE(messaggi[0].testo.startsWith(QStringLiteral("Le voci di computo componenti i Corpi d'Opera")));
    // Told once; the notice is the caller's to show.
    EscludeCapitolo(c, QStringLiteral("sc"), -1, messaggi);
    EXPECT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(Prova().messaggi.isEmpty());

    // A notice left pending by one walk is given by the last call of the next.
    c = 2;
    EscludeCapitolo(c, QStringLiteral("c"), 0, messaggi);
    Messaggi successiva;
    c = 1;
    EscludeCapitolo(c, QStringLiteral("s"), -1, successiva);
    EXPECT_EQ(successiva.size(), 1);
}

// Works on the digits and does not round: "1.125" with a minimum of 2 keeps its three decimals.
// Zeros are added up to the minimum ("7" to "7.00") or cut down to it ("2.500" to "2.50"). Outer
// spaces go, and with a minimum of 0 the point can go too ("3.000" to "3").
TEST(Decimali, FormattaDecimali)
{
    struct {
        const char* numero;
        int minimo;
        const char* atteso;
    } casi[] = {
        {"2.500", 2, "2.50"}, {"1.125", 2, "1.125"}, {"-10.5", 3, "-10.500"},  {"7", 2, "7.00"},
        {"3.000", 0, "3"},    {"0.1", 0, "0.1"},     {" 12.340 ", 1, "12.34"},
    };
    for (const auto& c : casi) {
        QString n = QString::fromLatin1(c.numero);
        FormattaDecimali(n, c.minimo);
        EXPECT_EQ(n, QString::fromLatin1(c.atteso)) << c.numero;
    }
}
