// The safety and labour options: amounts of each option, the sum, the choice rules, the texts
// the summary keeps and the slot's options.

#include "accounting/OpzioniOneri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "supporto/InterfacciaProva.h"

#include <gtest/gtest.h>

namespace {

// A bill of works 100.000,00 with safety incidences worth 2.000,00 and labour 30.000,00, a
// grouping of 1.500,00 and a 10 % contract increment.
FontiOneri FontiProva()
{
    FontiOneri f;
    f.computoAperto = true;
    f.sicurezzaVoci = 2000;
    f.manodoperaVoci = 30000;
    f.raggruppamento = 1500;
    f.importoLavori = 100000;
    f.conIncrementi = true;
    // The increment is passed as a function of the amount, so the model needs no rate of its own:
    // 3500 becomes 3850.
    f.incrementi = [](double v) { return v * 1.1; };
    return f;
}

// Builds the model through Carica from the summary's texts, the same texts that Conferma writes,
// so the tests also cover the way back from text to choice. The free amount goes to both tables,
// and amounts start without increments.
ModelloOpzioniSic Modello(const QString& sicurezza, const QString& manodopera, double libero = 0)
{
    TabellaQuadro q;
    q.testoSicurezza = sicurezza;
    q.testoManodopera = manodopera;
    q.sicurezzaConIncrementi = q.manodoperaConIncrementi = libero;
    ModelloOpzioniSic m;
    m.Carica(q, FontiProva(), false);
    return m;
}

} // namespace

TEST(OpzioniOneri, ImportiDelleOpzioniConESenzaIncrementi)
{
    // The text alone restores the state: row 4 chosen with 2 and 3 marked for the sum, 2000 + 1500
    // = 3500, and row 6 for labour with 3 % of 100000 = 3000.
    ModelloOpzioniSic m = Modello(QStringLiteral("Opzione 4 (2+3)"), QStringLiteral("3.00% sui Lavori"));
    EXPECT_EQ(m.sicurezza.scelta, 4);
    EXPECT_TRUE(m.sicurezza.somma[2] && m.sicurezza.somma[3]);
    EXPECT_DOUBLE_EQ(m.sicurezza.importi[2], 2000);
    EXPECT_DOUBLE_EQ(m.sicurezza.importi[3], 1500);
    EXPECT_DOUBLE_EQ(m.sicurezza.importi[4], 3500);
    EXPECT_EQ(m.manodopera.scelta, 6);
    EXPECT_DOUBLE_EQ(m.manodopera.importi[6], 3000);
    m.incrementi = true;
    // The amounts are worked out again after the flag is set: 3500 becomes 3850 and 3000 becomes
    // 3300.
    m.Ricalcola();
    EXPECT_DOUBLE_EQ(m.sicurezza.importi[4], 3850);
    EXPECT_DOUBLE_EQ(m.manodopera.importi[6], 3300);
    // The first argument picks the table, true for safety and false for labour; the amount stands
    // after the arrow in one and before it in the other.
    EXPECT_EQ(m.ImportiScelti(true, QStringLiteral("Euro"), 2), QStringLiteral("Oneri di Sicurezza --> 3.850,00"));
    EXPECT_EQ(m.ImportiScelti(false, QStringLiteral("Euro"), 2), QStringLiteral("3.300,00 <-- Mano d'Opera"));

    // O.K.: texts, amounts with and without increments (a free amount never grows), slot options.
    SlotCorrente = NuovoPosto();
    OpzioniManodopera(SlotCorrente, 2) = 77; // cleared, as the header's reading clears it
    TabellaQuadro q;
    m.Conferma(q, SlotCorrente);
    EXPECT_EQ(q.testoSicurezza, QStringLiteral("Opzione 4 (2+3)"));
    EXPECT_DOUBLE_EQ(q.sicurezzaConIncrementi, 3850);
    EXPECT_DOUBLE_EQ(q.sicurezza, 3500);
    EXPECT_EQ(q.testoManodopera, QStringLiteral("3.00% sui Lavori"));
    EXPECT_DOUBLE_EQ(q.manodopera, 3000);
    EXPECT_EQ(OpzioniSicurezza(SlotCorrente, 0), -1);
    // The slot keeps the plain inputs, not the results: the grouping as 1500 rather than 1650, and
    // for labour the percentage 3 rather than the 3000 it yields.
    EXPECT_EQ(OpzioniSicurezza(SlotCorrente, 1), 1500);
    EXPECT_EQ(OpzioniManodopera(SlotCorrente, 3), 3);
    EXPECT_EQ(OpzioniManodopera(SlotCorrente, 2), 0);
    // Confirming switches the increments off in the model, so a caller who goes on using it has to
    // set them again.
    EXPECT_FALSE(m.incrementi);

    // The free amount goes through the same steps with increments on, and both stored figures stay
    // 1234.5 where a 10 % increase would give 1357.95.
    ModelloOpzioniSic libero = Modello(QStringLiteral("Opzione 5"), QStringLiteral("Opzione 5"), 1234.5);
    libero.incrementi = true;
    libero.Ricalcola();
    TabellaQuadro l;
    libero.Conferma(l, SlotCorrente);
    EXPECT_DOUBLE_EQ(l.sicurezzaConIncrementi, 1234.5);
    EXPECT_DOUBLE_EQ(l.sicurezza, 1234.5);
    EXPECT_EQ(OpzioniSicurezza(SlotCorrente, 2), 1234.5);
}

TEST(OpzioniOneri, SommeEScelte)
{
    // Clicks in order, parted by commas. For "+2,4" the single mark on 2 makes row 4 a sum of one
    // term, which is confirmed as option 2.
    struct {
        const char* passi; // "+2" a "+" in the sum column, "4" a click on a row
        const char* testo;
    } casi[] = {
        {"+2,+3", "Opzione 4 (2+3)"}, {"+3", "Opzione 3"}, // a single "+" confirms that option
        {"+2,+2", "Opzione 5"}, // the "+" set and removed: option 4 stays, empty, and O.K. adopts 5
        {"2", "Opzione 2"},           {"+2,+3,3", "Opzione 3"}, // a row chosen clears every "+"
        {"+2,4", "Opzione 2"},
    };
    for (const auto& c : casi) {
        ModelloOpzioniSic m = Modello(QStringLiteral("Opzione 5"), QStringLiteral("Opzione 5"));
        for (const QString& passo : QString::fromLatin1(c.passi).split(QLatin1Char(','))) {
            QString messaggio;
            const bool somma = passo.startsWith(QLatin1Char('+'));
            // The option is the last character of the step, which holds as long as options have
            // one digit.
            m.SceltaSicurezza(passo.right(1).toInt(), somma, messaggio);
            EXPECT_TRUE(messaggio.isEmpty()) << c.passi;
        }
        TabellaQuadro q;
        // The choice becomes text at confirmation, so the rules for a sum of one or no term show
        // up here and not after the clicks.
        m.Conferma(q, 0);
        EXPECT_EQ(q.testoSicurezza, QString::fromLatin1(c.testo)) << c.passi;
    }

    // Refusals leave the choice as it was.
    struct {
        // The first three fields set the sources and the fourth is the row clicked. Without an
        // open bill the first four options are refused; option 1 is refused even with one; option
        // 4 needs marks in the sum column; a percentage is refused for a variant under a
        // unit-price offer.
        bool computo;
        bool progetto;
        bool offerta;
        int opzione;
        const char* inizio;
    } rifiuti[] = {
        {false, true, false, 2, "Le prime 4 opzioni"},
        {true, true, false, 1, "QUESTA OPZIONE NON E' PIU' DISPONIBILE"},
        {true, true, false, 4, "Opzione valida solo se"},
        {true, false, true, 6, "La Variante in corso riguarda opere appaltate previa Offerta Prezzi Unitari."},
    };
    for (const auto& r : rifiuti) {
        ModelloOpzioniSic m = Modello(QStringLiteral("Opzione 5"), QStringLiteral("Opzione 5"));
        // The sources are changed after loading, which works because the rules look at them when a
        // row is chosen.
        m.fonti.computoAperto = r.computo;
        m.fonti.progetto = r.progetto;
        m.fonti.offertaPrezziUnitari = r.offerta;
        QString messaggio;
        EXPECT_EQ(m.SceltaSicurezza(r.opzione, false, messaggio), EsitoSceltaOneri::Messaggio);
        EXPECT_TRUE(messaggio.startsWith(QString::fromUtf8(r.inizio))) << messaggio.toStdString();
        EXPECT_EQ(m.sicurezza.scelta, 5);
    }
    // A variant under a unit-price offer keeps the free amount in both tables; a project does not.
    ModelloOpzioniSic v = Modello(QStringLiteral("Opzione 5"), QStringLiteral("Opzione 5"));
    v.fonti.progetto = false;
    v.fonti.offertaPrezziUnitari = true;
    QString messaggio;
    EXPECT_EQ(v.SceltaManodopera(2, messaggio), EsitoSceltaOneri::Messaggio);
    EXPECT_TRUE(messaggio.contains(QStringLiteral("Costo per la Mano d'Opera")));
    // The answer tells the caller what to do next: ask for the amount here, ask for a percentage
    // for option 6, show the message after a refusal.
    EXPECT_EQ(v.SceltaSicurezza(5, false, messaggio), EsitoSceltaOneri::ChiedeImporto);
    v.fonti.progetto = true;
    EXPECT_EQ(v.SceltaManodopera(2, messaggio), EsitoSceltaOneri::Scelta);
    // Row 3 of the labour table answers Nulla, which is neither a choice nor a refusal with a
    // message.
    EXPECT_EQ(v.SceltaManodopera(3, messaggio), EsitoSceltaOneri::Nulla);
}

TEST(OpzioniOneri, Percentuali)
{
    // The limit lies between 99.99 and 100. A refusal leaves row 6 chosen, while a zero is
    // accepted and takes the choice to option 5, the free amount. The text has a point and two
    // decimals, unlike the amounts with their comma.
    struct {
        double valore;
        bool accettato;
        int scelta;
        const char* testo;
    } casi[] = {
        {3.5, true, 6, "3.50% sui Lavori"},
        {99.99, true, 6, "99.99% sui Lavori"},
        {100, false, 6, "Importo in % sui Lavori"}, // refused: the previous text stays
        {0, true, 5, "Importo in % sui Lavori"},
    };
    for (const auto& c : casi) {
        ModelloOpzioniSic m = Modello(QStringLiteral("Opzione 5"), QStringLiteral("Opzione 5"));
        QString messaggio;
        // Choosing row 6 merely asks for the value; ImpostaPercentuale has to follow with it.
        ASSERT_EQ(m.SceltaSicurezza(6, false, messaggio), EsitoSceltaOneri::ChiedePercentuale);
        EXPECT_EQ(m.ImpostaPercentuale(true, c.valore, messaggio), c.accettato);
        EXPECT_EQ(messaggio, c.accettato ? QString() : QStringLiteral("Valore Percentuale troppo elevato."));
        EXPECT_EQ(m.sicurezza.scelta, c.scelta);
        EXPECT_EQ(m.sicurezza.testoPercentuale, QString::fromLatin1(c.testo));
    }
    ModelloOpzioniSic m = Modello(QStringLiteral("Opzione 5"), QStringLiteral("Opzione 5"));
    QString messaggio;
    m.SceltaManodopera(6, messaggio);
    // False directs the value to the labour table: 3.5 % of 100000 is 3500.
    m.ImpostaPercentuale(false, 3.5, messaggio);
    EXPECT_DOUBLE_EQ(m.manodopera.importi[6], 3500);
    TabellaQuadro q;
    m.Conferma(q, 0);
    EXPECT_EQ(q.testoManodopera, QStringLiteral("3.50% sui Lavori"));
}

TEST(OpzioniOneri, FontiDelComputoAperto)
{
    // FontiOneriDelComputo takes no arguments and reads the current slot, path, amounts and item
    // table, so these have to be in place before the call.
    SlotCorrente = NuovoPosto();
    PercorsoCorrente = CartellaProva() + QStringLiteral("/oneri_Vlm/Progetto01");
    ImportiComputo(SlotCorrente) = 3000;
    TabellaVoci& voci = TabellaVociSlot(SlotCorrente);
    IntestaGrigliaVoci(voci);
    // Adds an item with its amount in column 11. Safety percentages go in 20 for the work and 22
    // for the list, labour in 19 and 21. The table is captured by reference, so the rows land in
    // the slot's own table.
    auto voce = [&voci](const char* tp, const char* si, const char* sit, const char* ma, const char* mat) {
        QStringList c(NumeroColonneVoci);
        c[0] = QString::number(voci.Righe()).rightJustified(4);
        c[11] = QString::fromLatin1(tp);
        c[20] = QString::fromLatin1(si);
        c[22] = QString::fromLatin1(sit);
        c[19] = QString::fromLatin1(ma);
        c[21] = QString::fromLatin1(mat);
        voci.AggiungeRiga(c);
    };
    voce("1000", "2", "5", "", "30"); // the work's 2 % beats the list's 5 %
    voce("2000", "", "1.5", "40", "10");
    const FontiOneri f = FontiOneriDelComputo();
    EXPECT_TRUE(f.computoAperto);
    EXPECT_TRUE(f.progetto);
    // 2 % of 1000 is 20; the second item has no percentage of its own, so the list's 1.5 % of 2000
    // adds 30.
    EXPECT_DOUBLE_EQ(f.sicurezzaVoci, 20 + 30);
    // Labour follows the same precedence the other way round: the first item falls back on 30 % of
    // 1000, the second uses its own 40 % of 2000 instead of 10 %.
    EXPECT_DOUBLE_EQ(f.manodoperaVoci, 300 + 800);
    EXPECT_DOUBLE_EQ(f.importoLavori, 3000);
    EXPECT_DOUBLE_EQ(f.raggruppamento, 0);
    EXPECT_FALSE(f.conIncrementi);
}
