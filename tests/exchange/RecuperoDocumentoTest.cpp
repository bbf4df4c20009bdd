// A bill rebuilt from its bill of quantities: the document's lines and rows read back, the bill
// imported from the file written, and documents that are no bill of quantities refused.

#include "SupportoEsporta.h"

#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "exchange/FrmCreaPWE.h"
#include "exchange/RecuperoDocumento.h"
#include "exchange/TestiScambio.h"
#include "supporto/ComputiProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// In these tests character code 4 separates the lines held in one cell or heading, and the
// no-break space below pads heading numbers and currency cells. Both are built from their codes
// because neither would be visible in a literal.
const QString AcapoDoc = QString(QChar(4));
const QString SpazioDoc = QString(QChar(0xA0));

// Joins the message texts one per line so that a failed assertion shows what the program reported.
// An empty list gives an empty string.
QString TestoMessaggiRecupero(const Messaggi& messaggi)
{
    QStringList testi;
    for (const MessaggioUtente& m : messaggi)
        testi << m.testo;
    return testi.join(QLatin1Char('\n'));
}

// Runs each printed row through AnalizzaRigoDocumento, which both judges the row and rewrites its
// cells in place. Carry-forward, total, summary and blank rows are dropped, while measurements,
// short notes and direct quantities are kept with their cells in the order the sheet expects.
TEST(RecuperoDocumento, RegoleDeiRighi)
{
    struct Caso {
        const char* nome;
        QStringList celle;
        bool scartato;
        QStringList dopo; // cells 1 to 5 after the rules (when kept)
        // Text that a dropped row hands on to what follows. Only the comment that is 38 characters
        // long sets it, while the short "Nota" stays a row of its own.
        QString riporto;
    };
    // Half-sums are printed with a divisor on a second line of the cell, and the rules fold it
    // back into the sheet's form: "1.20+0.80" over 2 stays "1.20+0.80", whereas the single value
    // "3" over 2 becomes "3+". A unit in cell 5 is removed, and where there are no factors the
    // quantity takes the first factor's place, so "Mc" with 4.00 turns into "Forfait", "4.00".
    // With factors present, as in "Peso", they stay where they are.
    const QList<Caso> casi = {
        {"misura",
         {"", "Area A", "2", "5.00", "3.00", "1.00", "30.00", ""},
         false,
         {"Area A", "2", "5.00", "3.00", "1.00"},
         {}},
        {"riporto", {"", "Riporto", SpazioDoc + QString::fromUtf8("€"), "1.234,00", "", "", "", ""}, true, {}, {}},
        {"totale",
         {"", "TOTALE 01 - Scavi", SpazioDoc + QString::fromUtf8("€"), "888,50", "", "", "", ""},
         true,
         {},
         {}},
        {"riepilogo", {"1", "", "Sbancamenti", "888,50", "", "", "", ""}, true, {}, {}},
        {"semisomma",
         {"", "Muro", "1", "4.00", "1.20+0.80" + AcapoDoc + "2", "3" + AcapoDoc + "2", "6.00", ""},
         false,
         {"Muro", "1", "4.00", "1.20+0.80", "3+"},
         {}},
        {"riempimento", {"", AcapoDoc + AcapoDoc + AcapoDoc, "", "", "", "", "", ""}, true, {}, {}},
        {"vuoto", {"", "", "", "", "", "", "", ""}, true, {}, {}},
        {"commento di 38",
         {"", "Un commento che il foglio di lavoro ha", "", "", "", "", "", ""},
         true,
         {},
         QStringLiteral("Un commento che il foglio di lavoro ha")},
        {"commento corto", {"", "Nota", "", "", "", "", "", ""}, false, {"Nota", "", "", "", ""}, {}},
        {"quantita diretta", {"", "Forfait", "", "", "", "Mc", "4.00", ""}, false, {"Forfait", "4.00", "", "", ""}, {}},
        {"unita con fattori", {"", "Peso", "2", "3.00", "", "kg", "6.00", ""}, false, {"Peso", "2", "3.00", "", ""}, {}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The analysis changes the list it receives, so it works on a copy and the case table
        // stays constant.
        QStringList c = caso.celle;
        const EsitoRigoDocumento esito = AnalizzaRigoDocumento(c);
        EXPECT_EQ(esito.scartato, caso.scartato);
        EXPECT_EQ(esito.riporto, caso.riporto);
        // The cells of a dropped row are not part of the contract and are left unchecked. For a
        // kept row, mid(1, 5) skips the number in cell 0 and stops before the quantity in cell 6.
        if (!caso.scartato) {
            EXPECT_EQ(c.mid(1, 5), caso.dopo);
        }
    }
}

// PreparaRigoDocumento sorts a raw line into blank, chapter heading or data, and changes the line
// it is given. Page marks, column titles and loose paragraphs come back as an empty line of type
// Vuoto, and a heading leaves the line empty too because its text moves to the second argument.
TEST(RecuperoDocumento, RigheDelDocumento)
{
    const QString tab = MarcheDocumento::Tabulazione;
    struct Caso {
        const char* nome;
        QString riga;
        TipoRigoDocumento tipo;
        QString dopo;
        QString titolo;
    };
    // A full heading has three numbered titles separated by code 4. The recovered title drops the
    // numbers and joins the names with slashes, each of the first two followed by a no-break
    // space. A heading with a single title fills the last of the three levels, and the first two
    // hold just that space.
    const QList<Caso> casi = {
        {"pagina", tab + tab + QStringLiteral("pag.") + tab + QStringLiteral("1"), TipoRigoDocumento::Vuoto, {}, {}},
        {"intestazioni", QStringLiteral("N.\tINDICAZIONE DEI LAVORI\tL\tB\tH\t"), TipoRigoDocumento::Vuoto, {}, {}},
        {"paragrafo", QStringLiteral("Velmiran - Contabilità dei Lavori"), TipoRigoDocumento::Vuoto, {}, {}},
        {"capitolo",
         QStringLiteral("\t01") + SpazioDoc + SpazioDoc + QStringLiteral(" - Edile") + AcapoDoc + SpazioDoc + SpazioDoc
             + SpazioDoc + QStringLiteral("01") + SpazioDoc + SpazioDoc + QStringLiteral(" - Scavi") + AcapoDoc
             + SpazioDoc + SpazioDoc + SpazioDoc + SpazioDoc + SpazioDoc + SpazioDoc + QStringLiteral("01") + SpazioDoc
             + SpazioDoc + QStringLiteral(" - Sbancamenti\t"),
         TipoRigoDocumento::Capitolo,
         {},
         QStringLiteral("Edile") + SpazioDoc + QStringLiteral("/Scavi") + SpazioDoc + QStringLiteral("/Sbancamenti")},
        {"capitolo di un titolo",
         QStringLiteral("\t01") + SpazioDoc + SpazioDoc + QStringLiteral(" - Scavi\t"),
         TipoRigoDocumento::Capitolo,
         {},
         SpazioDoc + QStringLiteral("/") + SpazioDoc + QStringLiteral("/Scavi")},
        {"misura",
         QStringLiteral("\tArea A") + tab + QStringLiteral("2\t5.00\t\t\t10.00\t\t\t"),
         TipoRigoDocumento::Dati,
         QStringLiteral("\tArea A\t2\t5.00\t\t\t10.00\t\t\t"),
         {}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QString riga = caso.riga;
        QString intestazione;
        // The call has to come before the check on riga, since it is the call that rewrites it and
        // fills intestazione.
        EXPECT_EQ(PreparaRigoDocumento(riga, &intestazione), caso.tipo);
        EXPECT_EQ(riga, caso.dopo);
        // intestazione is examined for headings alone, as the other types are not expected to
        // supply one.
        if (caso.tipo == TipoRigoDocumento::Capitolo) {
            EXPECT_EQ(TitoloDaIntestazione(intestazione), caso.titolo);
        }
    }

    // An averages block: the labels and sums of its lines make one row.
    const QStringList linee = {QStringLiteral("\tSviL.di\t2+3+5\t\t\t\t\t\t"),
                               QStringLiteral("\tBmed.di\t1+1.2+1.4\t10\t1.2\t\t12.00\t\t\t"),
                               QStringLiteral("\tSommano\tMq\t12.00\t45,00\t540,00\t")};
    // The index enters on the first line of the block and leaves on the last line absorbed, here
    // 1, so a caller that then advances meets the "Sommano" line next and does not lose it.
    qsizetype i = 0;
    QString riga = linee.first();
    RicomponeMedie(linee, i, riga);
    EXPECT_EQ(i, 1);
    // The label and sum of both lines end up in the text cell, followed by the numbers of the last
    // line: an empty equal-parts cell, 10, 1.2, an empty third factor and 12.00. The trailing
    // empty cells are gone.
    EXPECT_EQ(riga, QStringLiteral("\tSviL.di 2+3+5 Bmed.di 1+1.2+1.4\t\t10\t1.2\t\t12.00"));
}

// The losses the recovery accepts besides those of the export: texts and rows as printed.
void ConfrontaRecupero(const RiassuntoComputo& prima, const RiassuntoComputo& dopo, bool senzaCodici)
{
    EXPECT_EQ(dopo.capitoli, prima.capitoli);
    ASSERT_EQ(dopo.voci.size(), prima.voci.size());
    // Counts the codes given out by the recovery. It advances only for items that had no code to
    // read back, so the expected codes run Vlm001, Vlm002 and so on without gaps, even when coded
    // items lie between them.
    int nuovi = 0;
    for (qsizetype i = 0; i < prima.voci.size(); ++i) {
        // Each item is one string with fields divided by bars. Fields 2 and 4 are not compared, so
        // a difference there passes.
        const QStringList a = prima.voci.at(i).split(QLatin1Char('|'));
        const QStringList b = dopo.voci.at(i).split(QLatin1Char('|'));
        SCOPED_TRACE(prima.voci.at(i).toStdString() + " / " + dopo.voci.at(i).toStdString());
        EXPECT_EQ(b.at(0), a.at(0));
        if (senzaCodici || a.at(1) == QLatin1String("SenzaCodice"))
            EXPECT_EQ(b.at(1), QStringLiteral("Vlm%1").arg(++nuovi, 3, 10, QLatin1Char('0')));
        else
            EXPECT_EQ(b.at(1), a.at(1));
        // These fields are compared as numbers, so "12.5" and "12.50" count as equal.
        EXPECT_DOUBLE_EQ(b.at(3).toDouble(), a.at(3).toDouble());
        EXPECT_DOUBLE_EQ(b.at(5).toDouble(), a.at(5).toDouble());
    }
    EXPECT_EQ(dopo.quantita, prima.quantita);
    // The sizes must match before the loop below indexes both lists. A failed ASSERT leaves only
    // this function, and the calling test carries on.
    ASSERT_EQ(dopo.totaliCapitoli.size(), prima.totaliCapitoli.size());
    for (qsizetype k = 0; k < prima.totaliCapitoli.size(); ++k)
        EXPECT_NEAR(dopo.totaliCapitoli.at(k), prima.totaliCapitoli.at(k), 0.005);
    EXPECT_NEAR(dopo.totale, prima.totale, 0.005);
}

// Takes a bill through the whole circle: summary, document, exchange file, import, second summary.
// The first summary is taken before anything is exported, and ConfrontaRecupero then sets it
// against the one read from the imported bill.
TEST(RecuperoDocumento, TornaLoStessoComputo)
{
    struct Caso {
        const char* computo;
        bool senzaCodici;
    };
    // A variant's document ends with the amounts of the variant: they go with the totals.
    for (const Caso& caso : {Caso{"Progetto01", false}, Caso{"Progetto01", true}, Caso{"Variante01", false}}) {
        const bool senzaCodici = caso.senzaCodici;
        SCOPED_TRACE(std::string(caso.computo) + (senzaCodici ? " senza codici" : ""));
        ProgrammaScambio programma;
        const QString lavoro = programma.Lavoro(QStringLiteral("Recupero_Vlm"));
        ComputoEsportazione c(lavoro + QLatin1Char('/') + QLatin1String(caso.computo));
        ComputoOgniRigo(c);
        const RiassuntoComputo prima = Riassume(c.Apre());
        OpzioniDocumenti opzioni;
        // The same flag drives the export and the comparison: with the codes left out of the
        // document, every item has to come back with a generated one.
        opzioni.ometteCodici = senzaCodici;
        const QString documento = DocumentoDelComputo(*c.motore, QStringLiteral("Computo metrico"), opzioni);

        Messaggi messaggi;
        const QString pwe = CreaPWEDaDocumento(documento, messaggi);
        ASSERT_FALSE(pwe.isEmpty()) << TestoMessaggiRecupero(messaggi).toStdString();
        // A successful recovery must be silent, so even a mere notice fails the case.
        EXPECT_TRUE(messaggi.isEmpty());
        EXPECT_EQ(QFileInfo(pwe).absolutePath(), QFileInfo(documento).absolutePath());
        // The import goes to Progetto02 in the same work folder, a different name from either
        // source bill, so the original is not overwritten.
        const EsitoImportazione e = ImportaEsportato(pwe, lavoro, QStringLiteral("Progetto02"));
        ASSERT_EQ(e.stato, EsitoImportazione::Stato::Importato) << TestoMessaggiRecupero(e.messaggi).toStdString();
        const auto recuperato = ApreComputoEsportato(lavoro + QStringLiteral("/Progetto02"));
        ConfrontaRecupero(prima, Riassume(*recuperato->motore), senzaCodici);

        // These rows exercise the rules of RegoleDeiRighi through a real document: the half-sum
        // "3+" survives with its quantity 6.00, the note keeps its degree sign, and the comment
        // that printing splits over two lines is one text again.
        const QStringList righi = RighiCapitoloEsportato(*recuperato->motore, 1);
        for (const QString& r : {QStringLiteral("Muro||4.00|1.20+0.80|3+|=|6.00"),
                                 QString::fromUtf8("Nota di cantiere: scarpata a 45°||||||"),
                                 QStringLiteral("Un commento che il foglio di lavoro ha diviso su due righi||||||")})
            EXPECT_TRUE(righi.contains(r)) << r.toStdString() << "\n" << righi.join('\n').toStdString();
        // Nothing of the document's furniture (totals, summary) comes back as a row.
        for (int k = 1; k <= recuperato->foglio.righi.nSub(); ++k) {
            // Chapters are numbered from 1, hence the inclusive upper bound of the loop around
            // this one.
            for (const QString& r : RighiCapitoloEsportato(*recuperato->motore, k))
                EXPECT_FALSE(r.contains(QStringLiteral("TOTALE")) || r.contains(QStringLiteral("Riporto")))
                    << r.toStdString();
        }
    }
}

// What is no bill of quantities of the program gives a message and writes nothing.
TEST(RecuperoDocumento, DocumentiRifiutati)
{
    ProgrammaScambio programma;
    const QString lavoro = programma.Lavoro(QStringLiteral("Rifiuti_Vlm"));
    ComputoEsportazione c(lavoro + QStringLiteral("/Progetto01"));
    ComputoOgniRigo(c);
    MotoreComputo& m = c.Apre();
    // Without prices the document has nothing to close its items with, which the program must
    // report with a message of its own.
    OpzioniDocumenti senzaPrezzi;
    senzaPrezzi.conPrezzi = false;
    const QString atti = lavoro + QStringLiteral("/AttiDefinitivi/");
    struct Caso {
        const char* nome;
        QString documento;
        // Text the error must contain. The first three cases expect the complete sentence, the
        // others just the file name, leaving the wording of read errors free.
        QString messaggio;
    };
    const QString libretto = DocumentoDelComputo(m, QStringLiteral("Libretto"), {}, ModoStampaComputo::Libretto);
    const QString prezzi = DocumentoDelComputo(m, QStringLiteral("Senza prezzi"), senzaPrezzi);
    // Valid RTF with a two-cell table, so the refusal must come from the content and not from a
    // reading error.
    ScriveByteProva(atti + QStringLiteral("Lettera.rtf"),
                    QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Gentile Direttore,\\par "
                                      "{\\trowd\\cellx2000\\cellx4000 a\\cell b\\cell\\row}si trasmette.\\par}"));
    // Two groups are opened and neither is closed, as in a file cut short.
    ScriveByteProva(atti + QStringLiteral("Rovinato.rtf"), QByteArrayLiteral("{\\rtf1\\ansi{\\b Computo"));
    // Plain text under an .rtf name, without the RTF header.
    ScriveByteProva(atti + QStringLiteral("Testo.rtf"), QByteArrayLiteral("Computo metrico\r\n1 A.01 Scavo\r\n"));
    const QList<Caso> casi = {
        {"libretto", libretto, TestiCreaPWE::Libretto.arg(QStringLiteral("Libretto.rtf"))},
        {"senza prezzi", prezzi, TestiCreaPWE::SenzaPrezzi.arg(QStringLiteral("Senza prezzi.rtf"))},
        {"lettera", atti + QStringLiteral("Lettera.rtf"), TestiCreaPWE::NonComputo.arg(QStringLiteral("Lettera.rtf"))},
        {"rovinato", atti + QStringLiteral("Rovinato.rtf"), QStringLiteral("Rovinato.rtf")},
        {"non rtf", atti + QStringLiteral("Testo.rtf"), QStringLiteral("Testo.rtf")},
        {"mancante", atti + QStringLiteral("Manca.rtf"), QStringLiteral("Manca.rtf")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Messaggi messaggi;
        EXPECT_EQ(CreaPWEDaDocumento(caso.documento, messaggi), QString());
        // Exactly one message is required, and the ASSERT also protects the calls to first()
        // below.
        ASSERT_EQ(messaggi.size(), 1);
        EXPECT_EQ(messaggi.first().tipo, TipoMessaggio::Errore);
        EXPECT_TRUE(messaggi.first().testo.contains(caso.messaggio)) << messaggi.first().testo.toStdString();
        EXPECT_TRUE(messaggi.first().testo.endsWith(TestiCreaPWE::OperazioneAnnullata));
        // A recovered file is written beside its document, so that folder is where a leftover
        // would appear.
        EXPECT_TRUE(QDir(QFileInfo(caso.documento).absolutePath())
                        .entryList({QStringLiteral("*.Pwe"), QStringLiteral("*.pwe")}, QDir::Files)
                        .isEmpty());
    }
}

} // namespace

namespace {

// A long item text printed with its first and last lines only comes back cut, as printed.
TEST(RecuperoDocumento, TestoTagliatoComeStampato)
{
    ProgrammaScambio programma;
    const QString lavoro = programma.Lavoro(QStringLiteral("Tagliato_Vlm"));
    ComputoEsportazione c(lavoro + QStringLiteral("/Progetto01"));
    c.Capitolo(QStringLiteral("Edile"), QStringLiteral("Scavi"), QStringLiteral("Sbancamenti"),
               QStringLiteral("010101"));
    // Numbered words show which part of the text survived: the start and parola120 must be there,
    // parola60 from the middle must not.
    QStringList parole;
    for (int i = 1; i <= 120; ++i)
        parole << QStringLiteral("parola%1").arg(i);
    c.Voce(QStringLiteral("A.01.01"), QStringLiteral("Prova Edile"), QStringLiteral("Mc"), QStringLiteral("12.50"),
           parole.join(QLatin1Char(' ')));
    c.Misura(QStringLiteral("Area A"), QStringLiteral("2"), QStringLiteral("5.00"), QStringLiteral("3.00"),
             QStringLiteral("1.00"));
    const QString documento = DocumentoDelComputo(c.Apre(), QStringLiteral("Computo"));
    Messaggi messaggi;
    const QString pwe = CreaPWEDaDocumento(documento, messaggi);
    ASSERT_FALSE(pwe.isEmpty()) << TestoMessaggiRecupero(messaggi).toStdString();
    const QStringList linee = LeggeRigheProva(pwe);
    // indexOf gives -1 when the code is missing, so d becomes 0 and the next check stops the test.
    // Otherwise d is the line after the code, where the description starts.
    const qsizetype d = linee.indexOf(QStringLiteral("@VA.01.01")) + 1;
    ASSERT_GT(d, 0);
    ASSERT_TRUE(linee.at(d).startsWith(QStringLiteral("@Dparola1 parola2 "))) << linee.at(d).toStdString();
    QString testo;
    // The description may run over several lines, up to the unit line. Adding a blank after each
    // one keeps words at line ends surrounded by spaces, which the search for " parola60 " relies
    // on.
    for (qsizetype i = d; i < linee.size() && !linee.at(i).startsWith(QStringLiteral("@U")); ++i)
        testo += linee.at(i) + QLatin1Char(' ');
    EXPECT_TRUE(testo.contains(QStringLiteral(" ..."))) << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral(" parola60 "))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("parola120"))) << testo.toStdString();
    // Cutting the text must not disturb the measurement after it: 2 x 5.00 x 3.00 x 1.00 = 30.00.
    EXPECT_TRUE(linee.contains(QStringLiteral("@MArea A|2|5.00|3.00|1.00|00000|30.00")));
}

} // namespace
