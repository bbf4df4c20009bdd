// The documents of prices opened by LibreOffice Writer: the price list of a bill (through the
// editor window), the price list of every group of the shipped sample tariff, the tender
// list and the analyses document. Codes, texts, prices in figures and in words as computed by
// hand; the pages the writers break.

#include "ComputiDocumenti.h"
#include "supporto/ConversioneLibreOffice.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "documents/ListaOfferta.h"
#include "documents/StampaAnalisi.h"
#include "documents/finestre/frmElenco.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/PercorsiProve.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Writes four RTF documents with the program's own writers, has LibreOffice turn them into text
// and PDF, and searches the text for strings worked out by hand. Each block of the test produces
// one document, copies it out of the temporary path and appends a record of its name, page count
// and the texts that must and must not appear. Conversion waits until the four records are ready:
// one batch call per output format takes the whole list, and a last loop checks the results. The
// bill built at the start feeds both the price list and the tender list.
struct DocumentoPrezziLO {
    QString nome;
    QString percorso; // a copy: every new temporary document removes the earlier ones
    int pagine = -1;  // -1: the text flows, no count to check
    QStringList attesi;
    QStringList assenti;
};

} // namespace

TEST(PrezziLibreOffice, DocumentiDeiPrezziSiApronoComeAttesi)
{
    // Program-wide settings that the writers read, so they come before the first document: the
    // expected texts rely on the word "Euro" and on two decimals, as in "Euro dodici/50".
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    QList<DocumentoPrezziLO> documenti;
    const QString cartella = CartellaProva() + QStringLiteral("/documentiPrezzi");
    QDir().mkpath(cartella);
    // Returns the path of the copy, for the record. The checks inside are EXPECT and not ASSERT
    // because a gtest ASSERT returns without a value, which a lambda returning a path cannot do.
    const auto copia = [&cartella](const QString& nome, const QString& temporaneo) {
        const QString percorso = cartella + QLatin1Char('/') + nome + QStringLiteral(".rtf");
        // QFile::copy refuses to overwrite, so a file left by an earlier run would make the copy
        // fail.
        QFile::remove(percorso);
        EXPECT_TRUE(QFile::copy(temporaneo, percorso)) << nome.toStdString();
        EXPECT_EQ(VerificaRtf(LeggeByteProva(percorso)), QString()) << nome.toStdString();
        return percorso;
    };

    // Two measured items under the first heading and a lump-sum one under the second. Their
    // amounts are 10 × 12,50 = 125,00, then 2 × 1.234,56 = 2.469,12, then 900,00.
    ComputoDocumenti c(CartellaProva() + QStringLiteral("/PrezziLO_Vlm/Progetto01"));
    c.Capitolo(QStringLiteral("Edilizia"), QStringLiteral("Scavi"), QStringLiteral("Scavi a sezione"),
               QStringLiteral("010101"));
    // Braces and backslashes are RTF syntax. If the writer did not escape them, this description
    // would lose characters or break the groups, and the converted text would no longer match.
    c.Voce(QStringLiteral("A.1"), QStringLiteral("m3"), QStringLiteral("12.50"), QStringLiteral("10.00"),
           QStringLiteral("Scavo di sbancamento {a macchina} C:\\terre"));
    c.Misura(QStringLiteral("Sezione"), QString(), QStringLiteral("10.00"), QString(), QString(),
             QStringLiteral("10.00"));
    c.Voce(QStringLiteral("A.2"), QStringLiteral("N."), QStringLiteral("1234.56"), QStringLiteral("2.00"),
           QStringLiteral("Pozzetto prefabbricato"));
    c.Misura(QStringLiteral("Pozzetti"), QStringLiteral("2"), QString(), QString(), QString(), QStringLiteral("2.00"));
    // The extra last argument, C1, is the code the price list is expected to show for the lump-sum
    // work, in place of the item's own E.1.
    c.Capitolo(QStringLiteral("Impianti"), QStringLiteral("Elettrico"), QStringLiteral("Quadri"),
               QStringLiteral("020101"), QStringLiteral("C1"));
    c.Testo(QStringLiteral("Quadro generale di bassa tensione"));
    c.Voce(QStringLiteral("E.1"), QStringLiteral("Acorpo"), QStringLiteral("900.00"), QStringLiteral("1.00"),
           QStringLiteral("Quadro elettrico"));
    c.Misura(QStringLiteral("Quadro"), QString(), QString(), QString(), QString(), QStringLiteral("1.00"));
    MotoreComputo& m = c.Apre();

    {
        // The bill's price list, as "O.K." of the editor writes it: two headings, two pages.
        ContestoElenco contesto;
        // Each entry is a unit code, a tab and its wording. The wording opens the price in words:
        // m3 leads to "Per ogni metro cubo Euro dodici/50".
        contesto.unita = {QStringLiteral("m3\tPer ogni metro cubo"), QStringLiteral("N.\tNumero")};
        // A factor of 1.05 becomes "con l'incremento del 5,00%" in the heading. The listed price
        // stays 12,50 and is not multiplied again, which would give 13,13.
        contesto.fattoreIncremento = [](const QString& t) { return t == QLatin1String("Regione2024") ? 1.05 : 1.0; };
        frmElenco f(ComputoElenco::DalMotore(m), contesto);
        f.Costruisce();
        // The order matters: the window is built, the click writes the document, and then
        // Documento() has a path to copy.
        f.cmdOK_Click();
        // The lump-sum category is listed as one entry, with its code, heading, text and a total
        // of 900,00. Finding E.1 would mean that the single item had been printed as well.
        documenti << DocumentoPrezziLO{
            QStringLiteral("ElencoComputo"),
            copia(QStringLiteral("ElencoComputo"), f.Documento()),
            2,
            {QStringLiteral("ELENCO DEI PREZZI UNITARI IN BASE AI QUALI"), QStringLiteral("Tariffario Regione2024"),
             QStringLiteral("con l'incremento del 5,00%"), QStringLiteral("A.1"),
             QStringLiteral("Scavo di sbancamento {a macchina} C:\\terre"),
             QStringLiteral("Per ogni metro cubo Euro dodici/50"), QStringLiteral("\u20ac/m3 12,50"),
             QStringLiteral("Numero Euro milleduecentotrentaquattro/56"), QStringLiteral("\u20ac/Cad. 1.234,56"),
             QStringLiteral("LAVORI A CORPO"), QStringLiteral("Importo complessivo pari a \u20ac 900,00"),
             QStringLiteral("C1"), QStringLiteral("Quadri"), QStringLiteral("Quadro generale di bassa tensione"),
             QStringLiteral("Prezzo a Corpo Euro novecento/00 900,00")},
            {QStringLiteral("E.1")}};
    }
    {
        // Every group of the shipped tariff, as the price-list window prints it without a bill.
        const QString tariffa = CartellaSorgenti() + QStringLiteral("/data/Prezzari/Listino Valmorena 2024");
        // Here the unit wordings come from the tariff's own file, so the expected phrases depend
        // on the shipped data. Changing that data means updating the texts below.
        QStringList unita;
        ASSERT_TRUE(LeggeRigheFile(tariffa + QStringLiteral("/0_Unit\u00e0.txt"), unita));
        QList<GruppoPrezzi> gruppi;
        const std::pair<const char*, const char*> file[] = {{"ED01^100", "Scavi di sbancamento e a sezione"},
                                                            {"ED01^200", "Rinterri, trasporti e conferimenti"},
                                                            {"ED02", "Murature e tramezzi"},
                                                            {"ED03", "Intonaci, tinteggiature e massetti"}};
        for (const auto& [nome, titolo] : file) {
            const QString percorso = tariffa + QLatin1Char('/') + QString::fromLatin1(nome);
            // The group holds a function that reads its file when the printer asks for it. The
            // path is captured by value because the loop variable is gone by then.
            gruppi << GruppoPrezzi{QString::fromUtf8(titolo), [percorso] {
                                       QString testo;
                                       LeggeTestoRicco(percorso, testo);
                                       return testo;
                                   }};
        }
        ContestoElenco contesto;
        contesto.unita = unita;
        QString temporaneo;
        Messaggi messaggi;
        ASSERT_TRUE(
            StampaGruppiPrezzi(QStringLiteral("Listino Valmorena 2024"), gruppi, true, contesto, temporaneo, messaggi));
        // The first ED01 item needs the unit wording, the price in words and the price in figures
        // together on one line. The forbidden text makes sure that a labour share of zero is not
        // printed.
        documenti << DocumentoPrezziLO{
            QStringLiteral("ElencoTariffa"),
            copia(QStringLiteral("ElencoTariffa"), temporaneo),
            -1,
            {QStringLiteral("Listino Valmorena 2024"), QStringLiteral("Scavi di sbancamento e a sezione"),
             QStringLiteral("Murature e tramezzi"), QStringLiteral("ED01.010"),
             QStringLiteral("Scavo di sbancamento a sezione aperta"),
             QStringLiteral("Per ogni metro cubo Euro sei/85 \u20ac/Mc 6,85"), QStringLiteral("ED01.140"),
             QStringLiteral("quattordici/70"), QStringLiteral("\u20ac/T 14,70"), QStringLiteral("ED03.060"),
             QStringLiteral("Per ogni metro quadrato Euro sedici/70 \u20ac/Mq 16,70"),
             QStringLiteral("Manodopera=18.40% Sicurezza=2.10%")},
            {QStringLiteral("Manodopera=0.00%")}};
    }
    {
        // The tender list: title page, one landscape page, the closing page on page 3 (the page
        // header and footer are not in the text LibreOffice gives).
        DatiLavoroDocumenti dati;
        dati.Ente[0] = QStringLiteral("Comune di Prova");
        // The sign U+2265 does not exist in Windows-1252, so it reaches LibreOffice intact when
        // the writer gives it as a Unicode escape. The braces and backslash test the escaping
        // again.
        dati.Lavori = QStringLiteral("Lavori di {manutenzione} C:\\Strade \u2265 2");
        QString temporaneo;
        Messaggi messaggi;
        // The lump-sum part has a single category, so its share is 900 / 900, expected as
        // "aliquota 100,000%".
        ASSERT_TRUE(StampaListaGara(m, dati, temporaneo, messaggi));
        // 10 × 12,50 + 2 × 1.234,56 + 900 = 3.494,12
        documenti << DocumentoPrezziLO{
            QStringLiteral("ListaGara"),
            copia(QStringLiteral("ListaGara"), temporaneo),
            3,
            {QStringLiteral("Comune di Prova"), QStringLiteral("Lavori di {manutenzione} C:\\Strade \u2265 2"),
             QStringLiteral("Importo a Base d'Asta \u20ac 3.494,12"), QStringLiteral("LISTA DELLE CATEGORIE DI LAVORO"),
             QStringLiteral("PARTE RISERVATA AL CONCORRENTE"), QStringLiteral("L A V O R I a M I S U R A"),
             QStringLiteral("A.1"), QStringLiteral("10.00"), QStringLiteral("A.2"),
             QStringLiteral("Pozzetto prefabbricato"), QStringLiteral("L A V O R I a C O R P O"),
             QStringLiteral("Quadro generale di bassa tensione (aliquota 100,000%)"), QStringLiteral("Ribasso Medio ="),
             QStringLiteral("Importo complessivo a Base d'Asta \u20ac 3.494,12")},
            {}};
    }
    {
        // Two analyses, a page each.
        DocumentoAnalisi d;
        // Both sheets carry the same data under different codes, so the two codes and the count of
        // two pages show that each analysis was written on its own page.
        for (const char* codice : {"NP.001", "NP.002"}) {
            SchedaAnalisi s;
            s.codice = QString::fromLatin1(codice);
            s.descrizione = QStringLiteral("Calcestruzzo per fondazioni {C25/30}");
            // Parts are filled by position and the second one stays empty. 3 × 15,00 gives 45,00
            // here, and 1 × 29,50 gives the labour below.
            s.parti[0] = {{QStringLiteral("Cemento"), QStringLiteral("q"), QStringLiteral("3.000"),
                           QStringLiteral("15,00"), QStringLiteral("45,00")}};
            s.parti[2] = {{QStringLiteral("Operaio comune"), QStringLiteral("h"), QStringLiteral("1.000"),
                           QStringLiteral("29,50"), QStringLiteral("29,50")}};
            // One total per part, in the same positions: 45 + 0 + 29,5 = 74,5, which must agree
            // with the total given as text.
            s.totaliParti = {45.0, 0, 29.5};
            // A percentage of the total: 2% of 74,50 is the 1,49 expected in the document.
            s.sicurezza = QStringLiteral("2.00");
            s.totale = QStringLiteral("74,50");
            // The price to apply is given and not computed: the document must show 96,00 beside
            // the calculated 96,13.
            s.prezzo = QStringLiteral("96,00");
            // The labour share is measured on the applied price: 29,50 / 96,00 = 30,73%.
            s.manodopera = QStringLiteral("30.73");
            s.nota = QStringLiteral("2+0,03");
            d.ScriveAnalisi(s);
        }
        QString temporaneo;
        Messaggi messaggi;
        ASSERT_TRUE(d.Chiude(temporaneo, messaggi));
        // 74,50 + 1,49 = 75,99; + 11,40 (15%) = 87,39; + 8,74 (10%) = 96,13
        documenti << DocumentoPrezziLO{
            QStringLiteral("Analisi"),
            copia(QStringLiteral("Analisi"), temporaneo),
            2,
            {QStringLiteral("ANALISI PREZZO NP.001"), QStringLiteral("ANALISI PREZZO NP.002"),
             QStringLiteral("Calcestruzzo per fondazioni {C25/30}"), QStringLiteral("MANO D'OPERA:"),
             QStringLiteral("Operaio comune"), QStringLiteral("TOTALE COMPLESSIVO"), QStringLiteral("74,50"),
             QStringLiteral("1,49"), QStringLiteral("75,99"), QStringLiteral("11,40"), QStringLiteral("87,39"),
             QStringLiteral("8,74"), QStringLiteral("96,13"), QStringLiteral("+0,03"),
             QStringLiteral("Prezzo di applicazione"), QStringLiteral("96,00"),
             QStringLiteral("Incidenza Manodopera = 30.73%")},
            {}};
    }

    QStringList percorsi;
    for (const DocumentoPrezziLO& d : documenti)
        percorsi << d.percorso;
    const QString uscita = CartellaProva() + QStringLiteral("/convertitiPrezzi");
    // UTF-8 output keeps the euro sign and U+2265, which the expected texts contain.
    ASSERT_TRUE(ConverteConLibreOffice(percorsi, QStringLiteral("txt:Text (encoded):UTF8"), uscita));
    ASSERT_TRUE(ConverteConLibreOffice(percorsi, QStringLiteral("pdf"), uscita));
    for (const DocumentoPrezziLO& d : documenti) {
        const QString testo = TestoConvertito(uscita + QLatin1Char('/') + d.nome + QStringLiteral(".txt"));
        // An empty text has to stop the test here, because the checks for absent strings would all
        // pass on it.
        ASSERT_FALSE(testo.isEmpty()) << d.nome.toStdString() << " non convertito";
        for (const QString& atteso : d.attesi)
            EXPECT_TRUE(testo.contains(atteso)) << d.nome.toStdString() << ": manca «" << atteso.toStdString() << "»";
        for (const QString& assente : d.assenti)
            EXPECT_FALSE(testo.contains(assente)) << d.nome.toStdString() << ": c'è «" << assente.toStdString() << "»";
        if (d.pagine >= 0) {
            EXPECT_EQ(PagineDelPdf(uscita + QLatin1Char('/') + d.nome + QStringLiteral(".pdf")), d.pagine)
                << d.nome.toStdString();
        }
    }
    // When this variable names a folder, the converted files are copied there for viewing. The
    // text and page checks above do not end the test when they fail, so documents with mismatches
    // are copied too.
    const QString vista = qEnvironmentVariable("VELMIRAN_PDF_DOCUMENTI");
    if (!vista.isEmpty())
        for (const DocumentoPrezziLO& d : documenti)
            for (const QString& e : {QStringLiteral(".pdf"), QStringLiteral(".txt")})
                QFile::copy(uscita + QLatin1Char('/') + d.nome + e, vista + QLatin1Char('/') + d.nome + e);
}
