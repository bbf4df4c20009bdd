/*
 * The tests turn a record into lines with RigheDatiGenerali and back with
 * LeggeDatiGeneraliDaRighe, or go through the "0_dgl" file of a folder, and ask that values and
 * lines survive. Input comes either from a list of lines whose positions the tests rely on, or
 * from a record filled in memory, and a shared comparison looks at the two records field by field.
 * Where a text cannot be stored as typed, the written form must at least stay the same when it is
 * read and written again. The day counts and the date rules are tested on records and strings
 * alone, without any file.
 */
#include "accounting/FileDatiGenerali.h"
#include "accounting/TempoUtile.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The separators as strings, so that they can be joined into lines and texts. In the options line
// Uno stands between the text and the four digits, as in "Cauzione" + Uno + "0113".
const QString Uno(Segno::Separatore1);
const QString Due(Segno::Separatore2);

// A file of the form a work keeps, with lines 1 to 3 and the certificate lines as given.
QStringList FileContratto(const QString& riga2, const QString& riga3,
                          const QString& importi = QStringLiteral("\"\",\"\",\"\",\"\",\"\",\"\""),
                          const QString& opzioni = Uno + QStringLiteral("0000"))
{
    // Positions matter, because tests overwrite entries by index: 5 holds the settings, 8 a
    // number, 21 the certificate's amounts and 24 the options. An entry added or removed here
    // shifts what those tests change.
    return {QStringLiteral("\"Progetto01/\""),
            riga2,
            riga3,
            Uno + Due + Uno + Due + Uno + Due,
            QStringLiteral("\"\""),
            QStringLiteral("2Euro"),
            Uno + Due,
            QStringLiteral(" 0 "),
            QStringLiteral(" 1 "),
            QString(),
            QStringLiteral(" 1 "),
            QString(),
            QStringLiteral("Comune di Roccabianca"),
            QStringLiteral("Provincia di Parma"),
            QStringLiteral("Scuola"),
            QString(),
            QString(),
            QString(),
            QStringLiteral("\"\",\"\",\"Continuativa\""),
            QStringLiteral("\"100\",\"10+20\""),
            QStringLiteral("\"01/02/200415/02/2004\""),
            importi,
            QString(),
            QString(),
            opzioni};
}

// Gives an existing, empty folder under the test folder. Each name is a folder of its own, so two
// tests that pass different names do not see each other's files.
QString CartellaContratto(const char* nome)
{
    const QString c = CartellaProva() + QStringLiteral("/contratto/") + QString::fromLatin1(nome);
    // A "0_dgl" left by an earlier run would change what the test reads. The removal takes the
    // folder itself away too, hence the mkpath after it.
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    return c;
}

// A record with every stored field set to something a user can type.
DatiGeneraliLavoro RecordPieno()
{
    DatiGeneraliLavoro d;
    d.ProgettoRiferimento = QStringLiteral("Progetto02");
    d.DataUltimazione = QStringLiteral("30/06/2025");
    // Already in the form the reader gives back, with three decimals: "-12.3" would come back as
    // "-12.300" and the comparison of texts would fail.
    d.RibassoContratto = QStringLiteral("-12.345");
    d.Gara = TipoGara::MassimoRibasso;
    d.Incrementi[0] = QStringLiteral("2.5");
    d.DescrizioniIncrementi[0] = QStringLiteral("revisione, prezzi");
    d.DecimaliImporti = 3;
    d.FormulaPrezzo = true;
    d.professionisti.Rup = QStringLiteral("Ing. Neri");
    d.MarcaLogoUtente = true;
    d.Ente[0] = QStringLiteral("Comune di \"Roccabianca\"");
    d.Ente[1] = QStringLiteral("Provincia di Parma");
    d.Lavori[0] = QStringLiteral("Scuola \"G. Verdi\", ampliamento");
    d.Lavori[3] = QStringLiteral("Atto n. 3");
    d.Inail[0] = QStringLiteral("Sede \"Parma\", via Po");
    d.Inail[1] = QStringLiteral("12,34");
    d.Giorni[0] = QStringLiteral("365");
    d.Giorni[1] = QStringLiteral("10+20");
    d.Penale = QStringLiteral("150,00");
    d.ImportoMinimo = QStringLiteral("50.000,00");
    d.AvanzamentoMinimo = QStringLiteral("20");
    d.ConsegnaLavori = QStringLiteral("01/02/2024");
    d.InizioLavori = QStringLiteral("15/02/2024");
    // One closed suspension and one still open: the zero date stands for a resumption that has not
    // happened and must come back as such.
    d.ElencoSospensioni = {{QStringLiteral("01/03/2024"), QStringLiteral("15/03/2024")},
                           {QStringLiteral("01/05/2024"), QStringLiteral("00/00/0000")}};
    DatiCertificato& c = d.certificato;
    c.Importi[Certificato::Ulteriore1] = 1234.5;
    // Three decimals, to be kept whole; the record's DecimaliImporti is 3 as well.
    c.Importi[Certificato::Ulteriore3] = 0.505;
    c.Importi[Certificato::AltraRitenuta] = 10;
    c.Importi[Certificato::Anticipazione] = 10000;
    c.Importi[Certificato::PercentualeRecupero] = 20;
    // The line break inside this text has to come back unchanged, unlike one in Lavori, which is
    // turned into a space.
    c.Testi[2] = QStringLiteral("Prima riga \"citata\"\r\nseconda riga");
    c.Testi[3] = QStringLiteral("Per lavori in economia");
    c.Testi[4] = QStringLiteral("Cauzione");
    c.Ventesimo = true;
    c.Infortuni = true;
    c.Arrotondamento = 3;
    return d;
}

// Uses EXPECT checks, so one run reports all the fields that differ and the caller goes on. The
// state of the reading (letto, danneggiato, righe) is left out, because a record filled in memory
// has not been read from anything. A field added to the record needs a line here and a value in
// RecordPieno, or its loss goes unnoticed by this comparison.
void ConfrontaRecord(const DatiGeneraliLavoro& a, const DatiGeneraliLavoro& b)
{
    EXPECT_EQ(a.ProgettoRiferimento, b.ProgettoRiferimento);
    EXPECT_EQ(a.DataUltimazione, b.DataUltimazione);
    EXPECT_EQ(a.RibassoContratto, b.RibassoContratto);
    EXPECT_EQ(a.Gara, b.Gara);
    // Amounts pass through decimal text, so they are compared with the few units in the last place
    // that EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(a.ImportoContratto, b.ImportoContratto);
    EXPECT_DOUBLE_EQ(a.ImportoCorpo, b.ImportoCorpo);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.Incrementi[i], b.Incrementi[i]);
        EXPECT_EQ(a.DescrizioniIncrementi[i], b.DescrizioniIncrementi[i]);
        EXPECT_EQ(a.Inail[i], b.Inail[i]);
    }
    EXPECT_EQ(a.DecimaliImporti, b.DecimaliImporti);
    EXPECT_EQ(a.Valuta, b.Valuta);
    EXPECT_EQ(a.FormulaPrezzo, b.FormulaPrezzo);
    EXPECT_TRUE(a.professionisti == b.professionisti);
    EXPECT_EQ(a.MarcaLogoUtente, b.MarcaLogoUtente);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(a.Ente[i], b.Ente[i]);
        EXPECT_EQ(a.Giorni[i], b.Giorni[i]);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(a.Lavori[i], b.Lavori[i]);
    EXPECT_EQ(a.Penale, b.Penale);
    EXPECT_EQ(a.ImportoMinimo, b.ImportoMinimo);
    EXPECT_EQ(a.AvanzamentoMinimo, b.AvanzamentoMinimo);
    EXPECT_EQ(a.ConsegnaLavori, b.ConsegnaLavori);
    EXPECT_EQ(a.InizioLavori, b.InizioLavori);
    EXPECT_EQ(a.ElencoSospensioni, b.ElencoSospensioni);
    // Relies on the constants being consecutive from Ulteriore1 to PercentualeRecupero; an amount
    // placed outside that range would not be compared.
    for (int i = Certificato::Ulteriore1; i <= Certificato::PercentualeRecupero; ++i)
        EXPECT_DOUBLE_EQ(a.certificato.Importi[i], b.certificato.Importi[i]) << i;
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(a.certificato.Testi[i], b.certificato.Testi[i]) << i;
    EXPECT_EQ(a.certificato.EscludeSicurezza, b.certificato.EscludeSicurezza);
    EXPECT_EQ(a.certificato.Ventesimo, b.certificato.Ventesimo);
    EXPECT_EQ(a.certificato.Infortuni, b.certificato.Infortuni);
    EXPECT_EQ(a.certificato.Arrotondamento, b.certificato.Arrotondamento);
}

} // namespace

// Every stored field, texts with quotes, commas and line breaks included, comes back as written,
// and the file written again is the same bytes.
TEST(DatiGeneraliLavoro, OgniCampoTornaComeScritto)
{
    const DatiGeneraliLavoro d = RecordPieno();
    const QStringList righe = RigheDatiGenerali(d);
    DatiGeneraliLavoro letto;
    QString errore;
    // ASSERT stops the test here: after a failed reading the comparison would only list
    // differences that follow from it.
    ASSERT_TRUE(LeggeDatiGeneraliDaRighe(righe, letto, &errore)) << errore.toStdString();
    ConfrontaRecord(d, letto);
    // Complements the field comparison: a difference in something ConfrontaRecord does not look at
    // still shows up if it reaches the lines.
    EXPECT_EQ(RigheDatiGenerali(letto), righe);
}

// Texts that would break the line structure are written so that the lines stay where they are.
TEST(DatiGeneraliLavoro, TestiCheRomperebberoLeRighe)
{
    DatiGeneraliLavoro d;
    d.Lavori[0] = QStringLiteral("Due\r\nrighe");
    d.Ente[0] = Uno + QStringLiteral("Comune");
    d.Inail[2] = QStringLiteral("a\nb");
    d.DescrizioniIncrementi[1] = Uno + QStringLiteral("x") + Due;
    d.certificato.Testi[4] = QStringLiteral("Cauzione") + Uno + QStringLiteral("1111");
    d.Penale = QStringLiteral("10/giorno");
    DatiGeneraliLavoro letto;
    QString errore;
    ASSERT_TRUE(LeggeDatiGeneraliDaRighe(RigheDatiGenerali(d), letto, &errore)) << errore.toStdString();
    // The pair "\r\n" becomes one space, not two, and the lone "\n" in Inail[2] becomes one as
    // well.
    EXPECT_EQ(letto.Lavori[0], QStringLiteral("Due righe"));
    EXPECT_EQ(letto.Ente[0], QStringLiteral("Comune"));
    // A separator typed at the start of the authority's text is dropped and must not be taken for
    // the user's logo mark.
    EXPECT_FALSE(letto.MarcaLogoUtente);
    EXPECT_EQ(letto.Inail[2], QStringLiteral("a b"));
    EXPECT_EQ(letto.DescrizioniIncrementi[1], QStringLiteral("x"));
    // Left in place, Uno followed by "1111" would read as the options and switch the checks on.
    // With the separator removed the digits stay as plain text and Ventesimo remains false.
    EXPECT_EQ(letto.certificato.Testi[4], QStringLiteral("Cauzione1111"));
    EXPECT_FALSE(letto.certificato.Ventesimo);
    EXPECT_EQ(letto.Penale, QStringLiteral("10giorno"));
    // The delivery date was not set and still reads as the zero date, so the text of Penale, which
    // loses its slash, has not run into it.
    EXPECT_EQ(letto.ConsegnaLavori, QStringLiteral("00/00/0000"));
    // A fixed point from the first writing on.
    EXPECT_EQ(RigheDatiGenerali(letto), RigheDatiGenerali(d));
}

// The tender follows from lines 2 and 3; the contract percentage takes three decimals.
TEST(DatiGeneraliLavoro, TipoDiGaraDalleRighe2e3)
{
    struct Caso {
        const char* riga2;
        const char* riga3;
        TipoGara gara;
        const char* ribasso;
        double contratto, corpo;
    };
    const Caso casi[] = {
        {"\"1.250.000,00/300.000,00\"", "\"-10.5\"", TipoGara::MassimoRibasso, "-10.500", 0, 0},
        {"\"/\"", "\"4.25/x\"", TipoGara::MassimoRibasso, "4.250", 0, 0},
        {"\"1.250.000,00/300.000,00\"", "\"\"", TipoGara::OffertaPrezziUnitari, "", 1250000, 300000},
        {"\"1.250.000,00\"", "\"0\"", TipoGara::OffertaPrezziUnitari, "", 1250000, 0},
        {"\"0/300.000,00\"", "\"\"", TipoGara::RibassoNullo, "", 0, 0},
        {"\"/\"", "\"\"", TipoGara::RibassoNullo, "", 0, 0},
        {"\"/\"", "\"1e999\"", TipoGara::RibassoNullo, "", 0, 0},
    };
    for (const Caso& c : casi) {
        DatiGeneraliLavoro d;
        QString errore;
        ASSERT_TRUE(
            LeggeDatiGeneraliDaRighe(FileContratto(QString::fromUtf8(c.riga2), QString::fromUtf8(c.riga3)), d, &errore))
            << c.riga2 << errore.toStdString();
        EXPECT_EQ(d.Gara, c.gara) << c.riga2 << c.riga3;
        EXPECT_EQ(d.RibassoContratto, QString::fromUtf8(c.ribasso)) << c.riga3;
        EXPECT_DOUBLE_EQ(d.ImportoContratto, c.contratto) << c.riga2;
        EXPECT_DOUBLE_EQ(d.ImportoCorpo, c.corpo) << c.riga2;
    }
    // A rebate under a unit-price offer is not asked for: the caller's values stay.
    DatiGeneraliLavoro offerta;
    offerta.Gara = TipoGara::OffertaPrezziUnitari;
    offerta.RibassoContratto = QStringLiteral("-5.000");
    // Values that the record does not contain, so that a call that writes to its arguments can be
    // told from one that leaves them alone.
    double ribasso = 7;
    QString testo = QStringLiteral("x");
    EXPECT_FALSE(LeggeRibassoContratto(offerta, ribasso, testo));
    EXPECT_EQ(ribasso, 7);
    // With no rebate the call answers true and sets the number to 0, yet the text is still the one
    // in the record, "-5.000".
    offerta.Gara = TipoGara::RibassoNullo;
    EXPECT_TRUE(LeggeRibassoContratto(offerta, ribasso, testo));
    EXPECT_EQ(ribasso, 0);
    EXPECT_EQ(testo, QStringLiteral("-5.000"));
}

// Line 6: decimals, currency, price formula; the tariffs' pairs after them go back as they were.
TEST(DatiGeneraliLavoro, RigaDelleImpostazioni)
{
    struct Caso {
        const char* riga;
        int decimali;
        const char* valuta;
        bool formula;
        const char* scritta;
    };
    // The leading digit is the number of decimals; a missing one or 0 gives 2, so "0Lire" is
    // written as "2Lire". A currency that is not recognised becomes Euro, as "Dollari" does. The
    // slash after the currency turns the formula on. The pairs after the first comma are copied as
    // text: "2.5" is not rewritten as "2.500".
    const Caso casi[] = {
        {"3Lire/,PREZZARIO2004,10", 3, "Lire", true, "3Lire/,PREZZARIO2004,10"},
        {"Euro", 2, "Euro", false, "2Euro"},
        {"0Lire", 2, "Lire", false, "2Lire"},
        {"5Dollari,Regione,2.5", 5, "Euro", false, "5Euro,Regione,2.5"},
        {"", 2, "Euro", false, "2Euro"},
    };
    for (const Caso& c : casi) {
        QStringList righe = FileContratto(QStringLiteral("\"/\""), QStringLiteral("\"\""));
        righe[5] = QString::fromUtf8(c.riga);
        DatiGeneraliLavoro d;
        ASSERT_TRUE(LeggeDatiGeneraliDaRighe(righe, d)) << c.riga;
        EXPECT_EQ(d.DecimaliImporti, c.decimali) << c.riga;
        EXPECT_EQ(d.Valuta, QString::fromUtf8(c.valuta)) << c.riga;
        EXPECT_EQ(d.FormulaPrezzo, c.formula) << c.riga;
        EXPECT_EQ(RigheDatiGenerali(d).at(5), QString::fromUtf8(c.scritta)) << c.riga;
    }
}

// The certificate's amounts are amounts: "10.000,00" is ten thousand, "0,50" is kept, a value of
// zero is empty; the options line sets the checks and the rounding.
TEST(DatiGeneraliLavoro, ImportiEOpzioniDelCertificato)
{
    // The digits "0113" are read one by one: 0 leaves EscludeSicurezza off, 1 and 1 set Ventesimo
    // and Infortuni, and 3 is the rounding.
    const QStringList righe =
        FileContratto(QStringLiteral("\"/\""), QStringLiteral("\"\""),
                      QStringLiteral("\"1.234,56\",\"0,50\",\"\",\"10.000,00\",\"50.000,00\",\"20\""),
                      QStringLiteral("Cauzione") + Uno + QStringLiteral("0113"));
    DatiGeneraliLavoro d;
    ASSERT_TRUE(LeggeDatiGeneraliDaRighe(righe, d));
    const DatiCertificato& c = d.certificato;
    EXPECT_DOUBLE_EQ(c.Importi[Certificato::Ulteriore1], 1234.56);
    EXPECT_DOUBLE_EQ(c.Importi[Certificato::Ulteriore2], 0.5);
    EXPECT_DOUBLE_EQ(c.Importi[Certificato::Ulteriore3], 0);
    EXPECT_DOUBLE_EQ(c.Importi[Certificato::AltraRitenuta], 10000);
    EXPECT_DOUBLE_EQ(c.Importi[Certificato::Anticipazione], 50000);
    EXPECT_DOUBLE_EQ(c.Importi[Certificato::PercentualeRecupero], 20);
    EXPECT_EQ(c.Testi[4], QStringLiteral("Cauzione"));
    EXPECT_FALSE(c.EscludeSicurezza);
    EXPECT_TRUE(c.Ventesimo);
    EXPECT_TRUE(c.Infortuni);
    EXPECT_EQ(c.Arrotondamento, 3);
    // The amounts were given at index 21 and are written at 24, and the options move from 24 to
    // 27: the written file has three more lines before them than the list given here.
    EXPECT_EQ(RigheDatiGenerali(d).at(24),
              QStringLiteral("\"1.234,56\",\"0,50\",\"\",\"10.000,00\",\"50.000,00\",\"20\""));
    EXPECT_EQ(RigheDatiGenerali(d).at(27), QStringLiteral("Cauzione") + Uno + QStringLiteral("0113"));

    // Without code 1 the checks keep what they held and the rounding is the first.
    QStringList senza = righe;
    // In the list given as input index 24 is the options line, not the amounts; the text put there
    // has no Uno in it.
    senza[24] = QStringLiteral("vecchio");
    DatiGeneraliLavoro e;
    // Set before reading, so that a check that is kept can be told from one that is reset to
    // false.
    e.certificato.EscludeSicurezza = true;
    ASSERT_TRUE(LeggeDatiGeneraliDaRighe(senza, e));
    EXPECT_TRUE(e.certificato.EscludeSicurezza);
    EXPECT_EQ(e.certificato.Arrotondamento, 0);
}

// A damaged file is never replaced by a partial record, unless the user asked: then a copy of it
// stays beside.
TEST(DatiGeneraliLavoro, FileDanneggiatoSostituitoSoloSuRichiesta)
{
    const QString c = CartellaContratto("danneggiato");
    QStringList righe = FileContratto(QStringLiteral("\"/\""), QStringLiteral("\"-10\""));
    // A word where a number is expected stops the reading at this line. The rebate stands earlier,
    // at index 2, and so is already in the record.
    righe[8] = QStringLiteral("due");
    ScriveFileProva(c + QStringLiteral("/0_dgl"), righe);
    const QByteArray prima = LeggeByteProva(c + QStringLiteral("/0_dgl"));
    DatiGeneraliLavoro d;
    QString errore;
    EXPECT_FALSE(LeggeFileDatiGenerali(c, d, &errore));
    EXPECT_TRUE(d.danneggiato);
    EXPECT_FALSE(d.letto);
    // What came before the damage was read.
    EXPECT_EQ(d.RibassoContratto, QStringLiteral("-10.000"));
    // The refusal must also leave the file alone, so its bytes are compared with those taken
    // before the reading.
    EXPECT_FALSE(ScriveFileDatiGenerali(c, d, &errore));
    EXPECT_EQ(LeggeByteProva(c + QStringLiteral("/0_dgl")), prima);
    // The last argument is the user's consent. With it the damaged bytes go to the copy named with
    // SuffissoDanneggiato and the record, partial as it is, becomes the new file.
    ASSERT_TRUE(ScriveFileDatiGenerali(c, d, &errore, true)) << errore.toStdString();
    EXPECT_EQ(LeggeByteProva(c + QStringLiteral("/0_dgl") + SuffissoDanneggiato), prima);
    DatiGeneraliLavoro riletto;
    ASSERT_TRUE(LeggeFileDatiGenerali(c, riletto, &errore)) << errore.toStdString();
    EXPECT_EQ(riletto.RibassoContratto, QStringLiteral("-10.000"));
    // A record never read does not replace a good file either.
    EXPECT_FALSE(ScriveFileDatiGenerali(c, DatiGeneraliLavoro(), &errore, true));
}

// The day counts: leap years, suspensions without resumption, extensions, and counts of any size.
TEST(DatiGeneraliLavoro, GiorniUtiliEDateDiUltimazione)
{
    struct Caso {
        const char* contratto;
        const char* proroghe;
        QList<Sospensione> sospensioni;
        const char* inizio;
        int totaleProroghe, sospesi, totale;
        const char* fine1;
        const char* fine2;
    };
    // From 1 to 15 March is 14 days, so the day of resumption is not counted as suspended. From 20
    // February to 1 March 2023 is 9 days, as that February has 28. The open suspension adds none.
    const Sospensione marzo{QStringLiteral("01/03/2004"), QStringLiteral("15/03/2004")};
    const Sospensione aperta{QStringLiteral("01/05/2004"), QStringLiteral("00/00/0000")};
    const Sospensione febbraio{QStringLiteral("20/02/2023"), QStringLiteral("01/03/2023")};
    // The start is day one: 100 days from 01/02/2004 end on 10/05/2004, with 29 days in February.
    // The first date uses the contract days alone, the second the total: 100 + 10 + 20 + 14 = 144
    // gives 23/06/2004. In "5+x+5" the unreadable term counts as nothing. Without a start date, or
    // with 0 contract days, both dates are empty. Huge counts stop at 99999999 and give no dates.
    const Caso casi[] = {
        {"100", "10+20", {marzo}, "01/02/2004", 130, 14, 144, "10/05/2004", "23/06/2004"},
        {"100", "", {marzo, aperta}, "01/02/2004", 100, 14, 114, "10/05/2004", "24/05/2004"},
        {"30", "5+x+5", {febbraio}, "01/02/2023", 40, 9, 49, "02/03/2023", "21/03/2023"},
        {"100", "", {}, "00/00/0000", 100, 0, 100, "", ""},
        {"0", "10", {}, "01/02/2004", 10, 0, 10, "", ""},
        {"1e308", "1e308+1e308", {}, "01/01/2000", 99999999, 0, 99999999, "", ""},
    };
    for (const Caso& c : casi) {
        DatiGeneraliLavoro d;
        d.Giorni[0] = QString::fromUtf8(c.contratto);
        d.Giorni[1] = QString::fromUtf8(c.proroghe);
        d.ElencoSospensioni = c.sospensioni;
        d.InizioLavori = QString::fromUtf8(c.inizio);
        const TempoUtile t = CalcolaTempoUtile(d);
        EXPECT_EQ(t.totaleProroghe, c.totaleProroghe) << c.contratto;
        EXPECT_EQ(t.sospensioni, c.sospesi) << c.contratto;
        EXPECT_EQ(t.totale, c.totale) << c.contratto;
        EXPECT_EQ(t.ultimazione1, QString::fromUtf8(c.fine1)) << c.contratto;
        EXPECT_EQ(t.ultimazione2, QString::fromUtf8(c.fine2)) << c.contratto;
    }
    // Padded on the left to five characters, so that figures of different lengths line up.
    EXPECT_EQ(GiorniAllineati(14), QStringLiteral("   14"));
}

// The dates of the window: delivery and start kept in order, suspensions strictly in order.
TEST(DatiGeneraliLavoro, RegoleDelleDate)
{
    QString consegna = QStringLiteral("15/03/2004"), inizio = QStringLiteral("20/03/2004");
    // The third argument chooses the date: true for the delivery, false for the start. Moving the
    // delivery to 10/03 brings the start, which was 20/03, to the same day.
    EXPECT_TRUE(ImpostaDataLavori(consegna, inizio, true, QStringLiteral("10/03/2004")));
    EXPECT_EQ(consegna, QStringLiteral("10/03/2004"));
    EXPECT_EQ(inizio, QStringLiteral("10/03/2004"));
    EXPECT_TRUE(ImpostaDataLavori(consegna, inizio, false, QStringLiteral("12/03/2004")));
    EXPECT_EQ(inizio, QStringLiteral("12/03/2004"));
    // Setting the date already held answers false: nothing changed.
    EXPECT_FALSE(ImpostaDataLavori(consegna, inizio, false, QStringLiteral("12/03/2004")));
    consegna = inizio = QStringLiteral("00/00/0000");
    EXPECT_TRUE(ImpostaDataLavori(consegna, inizio, false, QStringLiteral("01/02/2004")));
    EXPECT_EQ(inizio, QStringLiteral("01/02/2004"));

    QList<Sospensione> l = {{QStringLiteral("01/03/2004"), QStringLiteral("15/03/2004")}, {}};
    // Here true means the resumption and false the suspension. The second line has no suspension
    // yet, so it cannot be given a resumption, while its suspension may be set because the first
    // line is closed.
    EXPECT_EQ(ControllaModificaSospensione(l, 1, true), TestiTempo::SospensioneMancante);
    EXPECT_EQ(ControllaModificaSospensione(l, 1, false), QString());
    QString messaggio;
    // The same day as the previous resumption is already refused; the day after, 16/03, is the
    // first one accepted. The resumption follows the same rule against its own suspension: 16/03
    // is refused and 17/03 taken.
    EXPECT_FALSE(ImpostaDataSospensione(l, 1, false, QStringLiteral("15/03/2004"), &messaggio));
    EXPECT_EQ(messaggio, TestiTempo::DataNonCoerente);
    EXPECT_FALSE(ImpostaDataSospensione(l, 1, false, QStringLiteral("10/03/2004")));
    EXPECT_TRUE(ImpostaDataSospensione(l, 1, false, QStringLiteral("16/03/2004")));
    EXPECT_FALSE(ImpostaDataSospensione(l, 1, true, QStringLiteral("16/03/2004")));
    EXPECT_TRUE(ImpostaDataSospensione(l, 1, true, QStringLiteral("17/03/2004")));
    // The first line's resumption may not pass the second line's suspension.
    EXPECT_FALSE(ImpostaDataSospensione(l, 0, true, QStringLiteral("16/03/2004")));
    l.append(Sospensione());
    // Reopens the second line, so that the new third line comes after a suspension without
    // resumption and cannot begin.
    l[1].ripresi = QStringLiteral("00/00/0000");
    EXPECT_EQ(ControllaModificaSospensione(l, 2, false), TestiTempo::RipresaPrecedenteMancante);
}

// Files damaged at random with the characters that mean something in the file: whatever reads
// back whole is written so that reading it again gives the same record and the same lines.
// SEME_DGL and GIRI_DGL in the environment run it longer with another seed.
TEST(DatiGeneraliLavoro, RiletturaStabileSuFileAlterati)
{
    const QStringList base = RigheDatiGenerali(RecordPieno());
    const QString alfabeto = QStringLiteral("\",/\\+-.0123456789e \t\r\n") + Uno + Due + QChar(0xB0) + QChar(0xA0);
    // An unset variable reads as 0, so the ordinary run has the fixed seed 41 and repeats the same
    // files each time.
    QRandomGenerator caso(qEnvironmentVariableIntValue("SEME_DGL") + 41);
    int letti = 0;
    // GIRI_DGL can lengthen the run but not shorten it below 600 rounds.
    for (int giro = 0; giro < qMax(600, qEnvironmentVariableIntValue("GIRI_DGL")); ++giro) {
        QStringList righe = base;
        const int modifiche = 1 + int(caso.bounded(4));
        for (int m = 0; m < modifiche; ++m) {
            const int r = int(caso.bounded(righe.size()));
            QString& riga = righe[r];
            // The position can equal the length, which lets a character be added at the end of a
            // line or into an empty one. For a removal it is brought back to the last character.
            const int dove = int(caso.bounded(riga.size() + 1));
            if (caso.bounded(3) == 0 && !riga.isEmpty())
                riga.remove(qMin(dove, int(riga.size()) - 1), 1 + int(caso.bounded(3)));
            else
                riga.insert(dove, alfabeto.at(int(caso.bounded(alfabeto.size()))));
        }
        DatiGeneraliLavoro primo;
        // Being refused is a valid outcome for an altered file; the rule under test concerns the
        // ones that are accepted.
        if (!LeggeDatiGeneraliDaRighe(righe, primo))
            continue;
        ++letti;
        const QStringList scritte = RigheDatiGenerali(primo);
        DatiGeneraliLavoro secondo;
        ASSERT_TRUE(LeggeDatiGeneraliDaRighe(scritte, secondo)) << giro;
        // Compared with the first reading, not with RecordPieno: the alterations may well have
        // changed values, and what counts is that writing loses nothing more.
        ConfrontaRecord(primo, secondo);
        ASSERT_EQ(RigheDatiGenerali(secondo), scritte) << giro;
    }
    // Without this the test would pass even if the reader refused nearly all the files and the
    // checks above hardly ran.
    EXPECT_GT(letti, 100);
}

// Quotes anywhere in a text, alone or doubled, at either end or inside, come back as typed; on
// the lines of the authority and of the works a text of just two quotes is the file's empty line.
TEST(DatiGeneraliLavoro, VirgoletteInOgniTesto)
{
    const struct {
        const char* nome;
        // Returns a reference, so that the same entry sets the text in the record to be written
        // and finds it in the one read back.
        std::function<QString&(DatiGeneraliLavoro&)> campo;
        bool riga = false; // a line of its own
    } campi[] = {
        {"Ente[0]", [](DatiGeneraliLavoro& d) -> QString& { return d.Ente[0]; }, true},
        {"Ente[1]", [](DatiGeneraliLavoro& d) -> QString& { return d.Ente[1]; }, true},
        {"Lavori[0]", [](DatiGeneraliLavoro& d) -> QString& { return d.Lavori[0]; }, true},
        {"Lavori[3]", [](DatiGeneraliLavoro& d) -> QString& { return d.Lavori[3]; }, true},
        {"Inail[0]", [](DatiGeneraliLavoro& d) -> QString& { return d.Inail[0]; }},
        {"Inail[2]", [](DatiGeneraliLavoro& d) -> QString& { return d.Inail[2]; }},
        {"Penale", [](DatiGeneraliLavoro& d) -> QString& { return d.Penale; }},
        {"ImportoMinimo", [](DatiGeneraliLavoro& d) -> QString& { return d.ImportoMinimo; }},
        {"DataUltimazione", [](DatiGeneraliLavoro& d) -> QString& { return d.DataUltimazione; }},
        {"Incrementi[0]", [](DatiGeneraliLavoro& d) -> QString& { return d.Incrementi[0]; }},
        {"DescrizioniIncrementi[2]", [](DatiGeneraliLavoro& d) -> QString& { return d.DescrizioniIncrementi[2]; }},
        {"Testi[2]", [](DatiGeneraliLavoro& d) -> QString& { return d.certificato.Testi[2]; }},
        {"Testi[3]", [](DatiGeneraliLavoro& d) -> QString& { return d.certificato.Testi[3]; }},
        {"Testi[4]", [](DatiGeneraliLavoro& d) -> QString& { return d.certificato.Testi[4]; }},
        {"Testata", [](DatiGeneraliLavoro& d) -> QString& { return d.professionisti.Testata; }},
    };
    for (const auto& campo : campi) {
        for (const QString testo : {"\"", "\"\"", "a\"b", "\"a\"", "a,\"b\",c", "\"a, b\""}) {
            SCOPED_TRACE(std::string(campo.nome) + " = " + testo.toStdString());
            DatiGeneraliLavoro d;
            campo.campo(d) = testo;
            const QStringList righe = RigheDatiGenerali(d);
            DatiGeneraliLavoro letto;
            QString errore;
            ASSERT_TRUE(LeggeDatiGeneraliDaRighe(righe, letto, &errore)) << errore.toStdString();
            // On a line of its own, the text of two quotes is written the same as an empty text
            // and so reads back empty. The lines still match afterwards, since both give the same
            // line.
            EXPECT_EQ(campo.campo(letto), campo.riga && testo == "\"\"" ? QString() : testo);
            EXPECT_EQ(RigheDatiGenerali(letto), righe);
        }
    }
}

// A contract amount that rounds to nothing in the work's decimals takes its lump-sum part with
// it, as a contract amount read as 0 does: the record read is written back the same.
TEST(DatiGeneraliLavoro, ContrattoArrotondatoANulla)
{
    QStringList righe = RigheDatiGenerali(DatiGeneraliLavoro());
    // With the one decimal set below, 0,01 rounds to 0 while 0,1 would remain. If the lump-sum
    // part were kept, the next reading would find a contract amount of 0, drop the part, and the
    // second writing would differ from the first.
    righe[1] = "\"0,01/0,1\"";
    righe[5] = "1Euro";
    DatiGeneraliLavoro letto;
    QString errore;
    ASSERT_TRUE(LeggeDatiGeneraliDaRighe(righe, letto, &errore)) << errore.toStdString();
    EXPECT_EQ(letto.ImportoContratto, 0);
    EXPECT_EQ(letto.ImportoCorpo, 0);
    const QStringList scritte = RigheDatiGenerali(letto);
    DatiGeneraliLavoro riletto;
    ASSERT_TRUE(LeggeDatiGeneraliDaRighe(scritte, riletto, &errore)) << errore.toStdString();
    EXPECT_EQ(RigheDatiGenerali(riletto), scritte);
}
