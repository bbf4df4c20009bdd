// The register summary laid out byte for byte on a small merge, the description cut into its
// four lines, the price of a percentage item through the work's price lists and currencies, and
// the trailer of a percentage item's text.

#include "SupportoQuantitaSal.h"
#include "accounting/PrezzoRiferimento.h"
#include "accounting/ProcedureSal.h"
#include "accounting/SommarioRegistro.h"
#include "core/TestoFile.h"
#include "prices/ricerca/RicercaPrezzi.h"

#include <gtest/gtest.h>

namespace {

// Fills just the columns the summary needs, always under tariff T1, so that the cells agree with
// the keys and movements built below.
QStringList CelleSommario(const QString& ar, const QString& um, const QString& prz, const QString& ts,
                          const QString& rif = QString())
{
    QStringList c(NumeroColonneVoci);
    c[ColArticolo] = ar;
    c[ColTariffa] = QStringLiteral("T1");
    c[ColUnita] = um;
    c[ColPrezzo] = prz;
    c[ColTesto] = ts;
    c[ColRiferimento] = rif;
    return c;
}

// Quantity and amount are given separately as text, so a test must keep them consistent with the
// price itself: 4.00 at 10.00 is "40.00".
MovimentoSal MovimentoSommario(const QString& codice, int sal, const QString& numero, const QString& qt,
                               const QString& tp, const QString& rif = QString())
{
    MovimentoSal m;
    m.codice = codice;
    m.tariffa = QStringLiteral("T1");
    m.riferimento = rif;
    m.sal = sal;
    m.numero = numero;
    m.quantita = qt;
    m.importo = tp;
    return m;
}

// Four articles over two statements: A.1 twice in statement 2, a "%" article priced on B.1, a
// "%%" article and, in the second block, D.1 booked in statement 2 only.
EsitoRiepilogoSal RiepilogoSommario()
{
    EsitoRiepilogoSal e;
    // Longer than the 38 characters of a column, so it has to wrap over three of the heading's
    // lines.
    const QString lungo =
        QStringLiteral("Scavo di sbancamento eseguito con mezzi meccanici fino alla profondita di 2 m");
    // Each key joins tariff, code and reference: T1, P.1 and B.1 give "T1P.1B.1". The order of
    // this list is the order of the columns.
    e.righi = {{QStringLiteral("T1A.1"), CelleSommario("A.1", "m3", "10.00", lungo)},
               {QStringLiteral("T1P.1B.1"), CelleSommario("P.1", "%", "10", "Sovrapprezzo traffico", "B.1")},
               {QStringLiteral("T1PQ.1"), CelleSommario("PQ.1", "%%", "5000.00", "Oneri di discarica")},
               {QStringLiteral("T1D.1"), CelleSommario("D.1", "m2", "20.00", "Massetto")}};
    // Register numbers arrive padded with spaces and are printed without them. The last movement
    // says "d.1" against the article "D.1" and must still land in its column, so letter case does
    // not count in the match.
    e.movimenti = {MovimentoSommario("A.1", 1, "   1", "4.00", "40.00"),
                   MovimentoSommario("P.1", 1, "   2", "2.00", "10.00", "B.1"),
                   MovimentoSommario("PQ.1", 1, "   3", "2", "100.00"),
                   MovimentoSommario("A.1", 2, "   5", "3.00", "30.00"),
                   MovimentoSommario("A.1", 2, "  17", "1.00", "10.00"),
                   MovimentoSommario("d.1", 2, "   6", "5.00", "100.00")};
    return e;
}

// Gives the layout a fixed price source, so that the test needs no open work or price lists.
ContestoSommario ContestoProvaSommario()
{
    ContestoSommario c;
    c.numeroSal = 2;
    c.prezzoRiferimento = [](const TabellaVoci& voci, int riga, double percentuale) {
        PrezzoDiRiferimentoVoce p;
        if (voci.Cella(riga, ColRiferimento) == QLatin1String("B.1")) {
            p.trovato = true;
            // For P.1 this is 10 * 50 / 100 = 5, printed as "5,00" in its heading.
            p.valore = percentuale * 50 / 100;
            p.unita = QStringLiteral("m");
        }
        // A reference other than B.1 gets the result as it was default-built.
        return p;
    };
    return c;
}

} // namespace

TEST(SommarioRegistro, ImpaginazioneAColonneFisse)
{
    Messaggi messaggi;
    const QStringList righe = RigheSommarioRegistro(RiepilogoSommario(), ContestoProvaSommario(), messaggi);
    // P.1 finds its reference price, so there is nothing to report.
    EXPECT_TRUE(messaggi.isEmpty());
    // A line is 8 characters for the statement column plus three times 38 and a bar, 8 + 117 =
    // 125. The form feed between blocks stands alone on its line and is exempt.
    for (const QString& r : righe) {
        if (r != QString(QChar(0x0C))) {
            EXPECT_EQ(r.size(), 125) << r.toStdString();
        }
    }
    // Closes a one-line paragraph in the place of the column's bar, which keeps the line at 125
    // characters.
    const QString f(Segno::Foglio);
    // P.1 takes the unit "m" of its reference, and 2.00 at 5,00 gives 10,00. PQ.1 keeps its own
    // price, shows "%" with three decimals, and 2% of 5000 gives 100,00. Totals are per statement,
    // not running: A.1 has 4.00 in statement 1 and 3.00 + 1.00 in statement 2. An article without
    // entries totals 0.00 with a blank amount. D.1 opens a second block filled up with empty
    // columns, where statement 2 keeps two rows although D.1 has one entry, because A.1 has two.
    const QStringList attese = {
        // clang-format off
        "|------|--------------------------------------|--------------------------------------|--------------------------------------|",
        "|      |Art. A.1                              |Art. P.1                              |Art. PQ.1                             |",
        "|  S.  |Scavo di sbancamento eseguito con     |Sovrapprezzo traffico                 " + f + "Oneri di discarica                    " + f,
        "|      |mezzi meccanici fino alla profondita  |                                      |                                      |",
        "|  A.  |di 2 m                                |                                      |                                      |",
        "|      |                                      |Prezzo Articolo B.1 al 10%            |                                      |",
        "|  L.  |Prezzo Unitario  € 10.00              |Prezzo Unitario  € 5,00               |Prezzo Unitario  € 5000.00            |",
        "|      |-----|------------|-------------------|-----|------------|-------------------|-----|------------|-------------------|",
        "|      |Progr|   Quantità |        Prezzo     |Progr|   Quantità |        Prezzo     |Progr|   Quantità |        Prezzo     |",
        "|  n°  | REG |     m3     |                   | REG |     m      |                   | REG |     %      |                   |",
        "|------|-----|------------|-------------------|-----|------------|-------------------|-----|------------|-------------------|",
        "|      |1    |4.00        |   40,00           |2    |2.00        |   10,00           |3    |2.000       |   100,00          |",
        "|------|-----|------------|-------------------|-----|------------|-------------------|-----|------------|-------------------|",
        "|  1   |     |4.00        |   40,00           |     |2.00        |   10,00           |     |2.000       |   100,00          |",
        "|------|-----|------------|-------------------|-----|------------|-------------------|-----|------------|-------------------|",
        "|      |5    |3.00        |   30,00           |     |            |                   |     |            |                   |",
        "|      |17   |1.00        |   10,00           |     |            |                   |     |            |                   |",
        "|------|-----|------------|-------------------|-----|------------|-------------------|-----|------------|-------------------|",
        "|  2   |     |4.00        |   40,00           |     |0.00        |                   |     |0.000       |                   |",
        "|------|-----|------------|-------------------|-----|------------|-------------------|-----|------------|-------------------|",
        "\x0c",
        "|------|--------------------------------------|--------------------------------------|--------------------------------------|",
        "|      |Art. D.1                              |                                      |                                      |",
        "|  S.  |Massetto                              " + f + "                                      |                                      |",
        "|      |                                      |                                      |                                      |",
        "|  A.  |                                      |                                      |                                      |",
        "|      |                                      |                                      |                                      |",
        "|  L.  |Prezzo Unitario  € 20.00              |                                      |                                      |",
        "|      |-----|------------|-------------------|-----|------------|-------------------|-----|------------|-------------------|",
        "|      |Progr|   Quantità |        Prezzo     |Progr|   Quantità |        Prezzo     |Progr|   Quantità |        Prezzo     |",
        "|  n°  | REG |     m2     |                   | REG |            |                   | REG |            |                   |",
        "|------|-----|------------|-------------------|-----|------------|-------------------|-----|------------|-------------------|",
        "|      |     |            |                   |     |            |                   |     |            |                   |",
        "|------|-----|------------|-------------------|-----|------------|-------------------|-----|------------|-------------------|",
        "|  1   |     |0.00        |                   |     |            |                   |     |            |                   |",
        "|------|-----|------------|-------------------|-----|------------|-------------------|-----|------------|-------------------|",
        "|      |6    |5.00        |   100,00          |     |            |                   |     |            |                   |",
        "|      |     |            |                   |     |            |                   |     |            |                   |",
        "|------|-----|------------|-------------------|-----|------------|-------------------|-----|------------|-------------------|",
        "|  2   |     |5.00        |   100,00          |     |            |                   |     |            |                   |",
        "|------|-----|------------|-------------------|-----|------------|-------------------|-----|------------|-------------------|",
        // clang-format on
    };
    EXPECT_EQ(righe, attese);

    // Written as the print file, cp1252 with CR LF; a merge without articles empties it.
    const QString stampa = CartellaProva() + QStringLiteral("/StampaSommario");
    ASSERT_TRUE(ScriveSommarioRegistro(RiepilogoSommario(), ContestoProvaSommario(), stampa, messaggi));
    const QByteArray byte = LeggeByteProva(stampa);
    // The form feed takes a line of its own, and the next block starts right after it.
    EXPECT_TRUE(byte.contains("\r\n\x0c\r\n|------|"));
    // In cp1252 the accented letter is the single byte E0 and the euro sign is the byte 80. In
    // both literals the space that follows ends the hex escape.
    EXPECT_TRUE(byte.contains("Quantit\xe0 |"));
    EXPECT_TRUE(byte.contains("Unitario  \x80 10.00"));
    EXPECT_EQ(LeggeRigheProva(stampa), attese);
    EsitoRiepilogoSal vuoto;
    // A row without a code is not an article, so this merge has one row and still nothing to lay
    // out.
    vuoto.righi = {{QString(Parola::SenzaCodice), CelleSommario("SenzaCodice", "cad", "1", "Nolo")}};
    ASSERT_TRUE(ScriveSommarioRegistro(vuoto, ContestoProvaSommario(), stampa, messaggi));
    // The write succeeds and leaves an empty file, so the summary printed before cannot be
    // mistaken for the current one.
    EXPECT_TRUE(LeggeByteProva(stampa).isEmpty());
}

TEST(SommarioRegistro, TestoArticoloInQuattroRighe)
{
    const QString f(Segno::Foglio);
    // Two of these characters in a row separate paragraphs.
    const QString a(2, Segno::AcapoTesto);
    const struct Caso {
        const char* nome;
        QString testo;
        // When it is not empty it replaces the full text altogether; "Testo esteso" appears in no
        // line of the last case.
        QString ridotto;
        // Lines hold up to 38 characters. A paragraph that fits on one line is padded to 38 and
        // followed by the closing sign, so "Scavo" takes 33 spaces, while the pieces of a wrapped
        // paragraph stay unpadded. From the full text at most four lines come out, and the fourth
        // ends in "..." when more follows. A word of 45 characters is cut at 38, and its remaining
        // 7 share the next line with "fine".
        QStringList righe;
    } casi[] = {
        {"a capo sugli spazi",
         "Scavo di sbancamento eseguito con mezzi meccanici fino alla profondita di 2 m",
         {},
         {"Scavo di sbancamento eseguito con", "mezzi meccanici fino alla profondita", "di 2 m"}},
        {"paragrafo corto", "Scavo", {}, {"Scavo" + QString(33, ' ') + f}},
        {"cinque paragrafi: il quarto chiude coi punti",
         "Primo rigo" + a + "Secondo rigo" + a + "Terzo rigo" + a + "Quarto rigo breve" + a + "Quinto rigo",
         {},
         {"Primo rigo" + QString(28, ' ') + f, "Secondo rigo" + QString(26, ' ') + f,
          "Terzo rigo" + QString(28, ' ') + f, "Quarto rigo breve..."}},
        {"parola più lunga di una riga", QString(45, 'x') + " fine", {}, {QString(38, 'x'), "xxxxxxx fine"}},
        {"il testo ridotto dell'utente non ha limite di righe",
         "Testo esteso",
         "R1" + a + "R2" + a + "R3" + a + "R4" + a + "R5",
         {"R1" + QString(36, ' ') + f, "R2" + QString(36, ' ') + f, "R3" + QString(36, ' ') + f,
          "R4" + QString(36, ' ') + f, "R5" + QString(36, ' ') + f}},
    };
    for (const Caso& c : casi) {
        QString testo = c.testo;
        EXPECT_EQ(SpezzaTestoArticolo(testo, c.ridotto), c.righe) << c.nome;
    }
}

TEST(SommarioRegistro, SeparaRiferimento)
{
    const QString a(2, Segno::AcapoTesto);
    // The trailer is value, slash, unit. Only the first slash divides them, since the unit may
    // contain one too: "12,35/m/q" gives "12,35" and "m/q".
    QString testo = "X Prezzo Articolo A.01 al 10%" + a + "12,35/m/q";
    // Filled in beforehand, to show that a trailer overwrites both values.
    QString valore = QStringLiteral("prima"), unita = QStringLiteral("prima");
    SeparaRiferimento(testo, valore, unita);
    EXPECT_EQ(testo, QStringLiteral("X Prezzo Articolo A.01 al 10%"));
    EXPECT_EQ(valore, QStringLiteral("12,35"));
    EXPECT_EQ(unita, QStringLiteral("m/q"));

    // Without the two characters nothing changes, not even what the caller held; a single one
    // is no trailer.
    testo = QStringLiteral("Prezzo Articolo A.01 al 10%") + Segno::AcapoTesto + QStringLiteral("12,35/m");
    const QString prima = testo;
    valore = QStringLiteral("v");
    unita = QStringLiteral("u");
    SeparaRiferimento(testo, valore, unita);
    EXPECT_EQ(testo, prima);
    EXPECT_EQ(valore, QStringLiteral("v"));
    EXPECT_EQ(unita, QStringLiteral("u"));
}

TEST(SommarioRegistro, PrezzoDiRiferimentoNelleTreFormule)
{
    const QString cartella = ProvaQuantitaSal::LavoroProva(QStringLiteral("Riferimento_Vlm"));
    // Keeps the statement open for the whole test; the engine reference below points into it.
    ProvaQuantitaSal::SalAperto sal(cartella + QStringLiteral("/SAL_03"));
    MotoreComputo& motore = *sal.motore;
    TabellaVoci voci;
    QStringList riga = VoceProva(1, QStringLiteral("1C.01.010.0010"), QStringLiteral("T1"), QStringLiteral("1"),
                                 QStringLiteral("3"), QString());
    // The "%" unit makes this a percentage item, whose price has to come from the article in its
    // reference column.
    riga[ColUnita] = QStringLiteral("%");
    // Replaces the last three characters of 1C.01.010.0010, which gives 1C.01.010.0012, the code
    // put in the reference list below.
    riga[ColRiferimento] = QStringLiteral("012");
    voci.AggiungeRiga(riga);

    // At 1936.27 lire to the euro, 12345 lire are 6.3757. Formula 1 rounds that to 6.38 before the
    // 10% increment, 7.018, hence 7.02; formula 0 rounds once at the end, 7.0132, hence 7.01. The
    // percentage applies to the rounded price: 12.5% of 7.01 is 0.87625, so 0.876, whereas the
    // unrounded price would give 0.877.
    const struct Caso {
        const char* nome;
        const char* valutaTariffa;
        const char* incremento;
        int formula;
        // In the currency of the tariff, before increment and conversion.
        double listino;
        double percentuale;
        double atteso;
    } casi[] = {
        {"stessa valuta: R(T·I)", "Euro", "5", 0, 100, 3, 3.150},
        {"stessa valuta, al 100 %", "Euro", "5", 1, 100, 100, 105},
        {"da lire, FormulaPrezzo: R(R(T·K)·I)", "Lire", "10", 1, 12345, 100, 7.02},
        {"da lire: R(T·I·K)", "Lire", "10", 0, 12345, 100, 7.01},
        {"da lire, una percentuale", "Lire", "10", 0, 12345, 12.5, 0.876},
    };
    for (const Caso& c : casi) {
        double i = 0, f = 0;
        FattoreValuta(i, true, f);
        // The calculation reads the work's currency, decimals, formula and tariffs from globals,
        // so each case sets them all again instead of relying on the one before.
        ValutaLavoro = ValutaEuro;
        DecimaliImporti = 2;
        FormulaPrezzo = c.formula;
        // One tariff is enough. Its first index selects the field: 0 the currency, 1 the code that
        // must match the item's "T1", 2 the increment in percent.
        TariffeLavoro.Ridimensiona(1);
        TariffeLavoro(0, 1, 1) = QString::fromUtf8(c.valutaTariffa);
        TariffeLavoro(1, 1, 1) = QStringLiteral("T1");
        TariffeLavoro(2, 1, 1) = QString::fromUtf8(c.incremento);
        // The three-character reference stands for the end of the item's own code.
        ImpostaLista(motore.foglio.ListaRif, QStringLiteral("1C.01.010.0012\tT1"),
                     QStringLiteral("m2\t") + QString::number(c.listino));
        // The list entry is found by code and tariff joined by a tab, and its content gives the
        // unit and the price.
        const PrezzoDiRiferimentoVoce p = CalcolaPrezzoDiRiferimento(motore, voci, 1, c.percentuale);
        EXPECT_TRUE(p.trovato) << c.nome;
        EXPECT_DOUBLE_EQ(p.valore, c.atteso) << c.nome;
        EXPECT_EQ(p.unita, QStringLiteral("m2")) << c.nome;
        // A price taken from the reference list leaves the article's code empty; only the
        // correction further down fills it.
        EXPECT_TRUE(p.codice.isEmpty()) << c.nome;
    }
    // The formula is global, so the value of the last case would otherwise carry over into later
    // tests.
    FormulaPrezzo = 0;

    // A correction recorded in the work wins, without the list's increment, and names the
    // article of reference.
    double i = 0, f = 0;
    FattoreValuta(i, true, f);
    // The last case left this tariff in lire. Its increment of 10 stays on purpose for the check
    // below.
    TariffeLavoro(0, 1, 1) = ValutaEuro;
    ImpostaLista(
        ListaCorretti(1), QStringLiteral("T11C.01.010.0012") + Segno::Separatore2,
        RigaCorretto({QStringLiteral("1C.01.010.0012"), QString(), QStringLiteral("m2"), QStringLiteral("40")}));
    PrezzoDiRiferimentoVoce p = CalcolaPrezzoDiRiferimento(motore, voci, 1, 10);
    EXPECT_TRUE(p.trovato);
    // 10% of the corrected 40 is 4. With the increment still set it would be 4.4, and the 12345
    // still in the reference list would give another price again.
    EXPECT_DOUBLE_EQ(p.valore, 4);
    // Article code followed by its tariff, without a separator.
    EXPECT_EQ(p.codice, QStringLiteral("1C.01.010.0012T1"));

    // No article of reference anywhere: unknown, not a price of zero.
    voci.ImpostaCella(1, ColRiferimento, QStringLiteral("Z.99"));
    p = CalcolaPrezzoDiRiferimento(motore, voci, 1, 10);
    // Callers must test this flag before using the value, or an unknown price would pass for zero.
    EXPECT_FALSE(p.trovato);
}

TEST(SommarioRegistro, SommarioDelLavoroDiProva)
{
    // The summary of SAL_03 merged with its earlier statements: the "%" article is priced on
    // the work's reference list; once that is gone its price is shown as unknown and said so.
    const QString cartella = ProvaQuantitaSal::LavoroProva(QStringLiteral("Sommario_Vlm"));
    // The merge and the price lookup both work from this open statement's engine, so it must stay
    // alive to the end of the test.
    ProvaQuantitaSal::SalAperto sal(cartella + QStringLiteral("/SAL_03"));
    QString limite = QStringLiteral("sal");
    const EsitoRiepilogoSal esito = RiepilogaQuantitaSal(ComputoCorrenteSal::DalMotore(*sal.motore), limite, true);
    // Everything below relies on a complete merge, so the test stops here if a statement could not
    // be merged.
    ASSERT_TRUE(esito.completo);
    Messaggi messaggi;
    QStringList righe = RigheSommarioRegistro(esito, ContestoSommario::DalMotore(*sal.motore, true), messaggi);
    EXPECT_TRUE(messaggi.isEmpty());
    // Eight articles with a code: three blocks; each statement of a block ends in its totals.
    EXPECT_EQ(righe.count(QString(QChar(0x0C))), 2);
    const QString testo = righe.join('\n');
    EXPECT_TRUE(testo.contains(QStringLiteral("|Prezzo Articolo B.1 al 10%            |")));
    // 10% of B.1, whose price is 50 in the work's reference list.
    EXPECT_TRUE(testo.contains(QStringLiteral("Prezzo Unitario  € 5,00")));
    // A.1: 4 in SAL_01, 3 in SAL_02, 5 in SAL_03 (chapter 2).
    EXPECT_TRUE(righe.contains(
        QStringLiteral("|  3   |     |0.00        |                   |     |5.00        |   50,00           |     |"
                       "6.00        |   300,00          |")))
        << testo.toStdString();

    // The list in memory and the job's file both have to go, since either could still supply the
    // price of B.1.
    sal.motore->foglio.ListaRif.clear();
    QFile::remove(cartella + QStringLiteral("/0_Rif"));
    // Emptied so that the count below covers only the second layout.
    messaggi.clear();
    // The merge result is reused as it is: only the price lookup has changed, so any difference
    // comes from the missing list.
    righe = RigheSommarioRegistro(esito, ContestoSommario::DalMotore(*sal.motore, true), messaggi);
    // One message for the one article priced by reference, and it names the article that was not
    // found.
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.first().testo.contains(QStringLiteral("B.1")));
    // The heading shows "n.d." where the price would be, so a printed register does not show a
    // false zero.
    EXPECT_TRUE(righe.join('\n').contains(QStringLiteral("Prezzo Unitario  € n.d.")));
}
