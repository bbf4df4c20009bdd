// The Capitolato of a fixture work from the shipped template: measured and lump-sum chapters,
// homogeneous categories with works left out, SOA categories and a safety grouping; every
// field filled by the program or typed. The document is sound RTF, LibreOffice opens it, no
// field mark is left, and it takes the pages expected.

#include "ComputiDocumenti.h"
#include "core/StatoProgramma.h"
#include "core/FileAtomico.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "documents/ElaboratiProgetto.h"
#include "documents/ElencoCorpiOpera.h"
#include "documents/ModelliCapitolato.h"
#include "documents/SostituzioneCapitolato.h"
#include "documents/ValoriCapitolato.h"
#include "supporto/ConversioneLibreOffice.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/PercorsiProve.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds one associated item. The closing separator lets several items be joined by plain
// concatenation on a single line, as the OG 3 category does. The amount has a decimal point and no
// thousands mark, unlike the category's own "1.200,00".
QString VoceLibreCapitolato(int riga, const QString& codice, const QString& importo)
{
    const QString s1(Segno::Separatore1);
    return QString::number(riga) + s1 + QStringLiteral("1") + s1 + codice + s1 + importo + s1 + QStringLiteral("m3")
        + s1 + QStringLiteral("x") + Segno::Separatore2;
}

// Five heading lines come first, then four lines for each category: name, an empty line, amount,
// items. A missing empty string in the lists passed here would shift all that follows.
void GruppoLibreCapitolato(const QString& percorso, const QStringList& categorie)
{
    ScriveRigheFile(percorso,
                    QStringList{QStringLiteral(" 0 "), QStringLiteral("RISERVATA"), QString(), QString(), QString()}
                        + categorie);
}

} // namespace

TEST(CapitolatoLibreOffice, CapitolatoDiUnLavoroCompletoSenzaCampiVuoti)
{
    // Currency and decimals are globals, set here so that the result does not hang on what another
    // test left behind.
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;
    const QString cartella = CartellaProva() + QStringLiteral("/CapLibre_Vlm");
    // The bill is worth 12.50 x 96 = 1,200 and 30 x 20 = 600 by measure, plus 450 x 2 = 900 as a
    // lump sum: 2,700 in all. The figures further down derive from these.
    ComputoDocumenti c(cartella + QStringLiteral("/Progetto01"));
    c.Capitolo(QString(), QString(), QStringLiteral("Scavi"), QStringLiteral("000001"));
    c.Voce(QStringLiteral("A.1"), QStringLiteral("m3"), QStringLiteral("12.50"), QStringLiteral("96.00"),
           QStringLiteral("Scavo di sbancamento"));
    c.Misura(QStringLiteral("Sezione"), QStringLiteral("1"), QStringLiteral("8.00"), QStringLiteral("12.00"), QString(),
             QStringLiteral("96.00"));
    c.Capitolo(QString(), QString(), QStringLiteral("Murature"), QStringLiteral("000002"));
    c.Voce(QStringLiteral("B.1"), QStringLiteral("m2"), QStringLiteral("30.00"), QStringLiteral("20.00"),
           QStringLiteral("Muratura di mattoni pieni"));
    c.Misura(QStringLiteral("Muro"), QStringLiteral("1"), QStringLiteral("10.00"), QString(), QStringLiteral("2.00"),
             QStringLiteral("20.00"));
    // The last argument, "C1", is what sets this chapter apart from the two measured ones; its 900
    // is the whole of totaleCorpi.
    c.Capitolo(QString(), QString(), QStringLiteral("Impianto elettrico"), QStringLiteral("000003"),
               QStringLiteral("C1"));
    c.Voce(QStringLiteral("C.1"), QStringLiteral("cad"), QStringLiteral("450.00"), QStringLiteral("2.00"),
           QStringLiteral("Quadro elettrico"));
    c.Misura(QStringLiteral("Piano terra"), QStringLiteral("2"), QString(), QString(), QString(),
             QStringLiteral("2.00"));
    MotoreComputo& m = c.Apre();
    const ComputoElenco computo = ComputoElenco::DalMotore(m);
    // Stops the test if the lump-sum part is wrong, since the amounts expected later rest on it.
    ASSERT_DOUBLE_EQ(computo.totaleCorpi, 900);

    const QString base = c.percorso;
    // Only A.1 is associated, on purpose: 1,800 measured less 1,200 leaves the 600 of B.1 for the
    // row of works not associated.
    GruppoLibreCapitolato(base + QStringLiteral("_Gpp"),
                          {QStringLiteral("Movimenti di terra"), QString(), QStringLiteral("1.200,00"),
                           VoceLibreCapitolato(1, QStringLiteral("A.1"), QStringLiteral("1200.00"))});
    // Here the whole bill is covered, 1,800 + 900 = 2,700, with OG 3 the larger and therefore the
    // prevalent category.
    GruppoLibreCapitolato(base + QStringLiteral("_Ctg"),
                          {QStringLiteral("OG 3 - STRADE, AUTOSTRADE, PONTI"), QString(), QStringLiteral("1.800,00"),
                           VoceLibreCapitolato(1, QStringLiteral("A.1"), QStringLiteral("1200.00"))
                               + VoceLibreCapitolato(2, QStringLiteral("B.1"), QStringLiteral("600.00")),
                           QStringLiteral("OS 30 - IMPIANTI INTERNI ELETTRICI"), QString(), QStringLiteral("900,00"),
                           VoceLibreCapitolato(3, QStringLiteral("C.1"), QStringLiteral("900.00"))});
    ScriveRigheFile(base + QStringLiteral("_Vsi"),
                    {QStringLiteral(" 0 "), QString(), QString(), QString(), QString(), QStringLiteral("Sicurezza"),
                     QString(), QString(), VoceLibreCapitolato(2, QStringLiteral("B.1"), QStringLiteral("600.00"))});

    DatiCapitolato d;
    // Typed by hand, not read from the bill: measured and lump-sum amounts must be kept equal to
    // 1,200 + 600 and 900 if the items above change.
    d.misura = 1800;
    d.corpo = 900;
    d.sicurezza = 81;
    d.manodopera = 270;
    d.codiciOneri = QStringLiteral("55");
    d.fileGpp = base + QStringLiteral("_Gpp");
    d.fileCtg = base + QStringLiteral("_Ctg");
    d.chiaviVociSicurezza = ChiaviVociSicurezza(base + QStringLiteral("_Vsi"));
    // A pointer to the local variable, which therefore has to outlive the data.
    d.computo = &computo;

    // These are the templates in the source tree, so an edit to them can alter the number of
    // fields, the expected phrases and the page count.
    ModelliCapitolato modelli(CartellaSorgenti() + QStringLiteral("/data/Capitolato"));
    GrigliaCapitolato g;
    Messaggi messaggi;
    modelli.Carica(g, messaggi);
    // Safety and labour are shared out by amount: OG 3 holds 1,800 of 2,700, so 81 gives 54 and
    // 270 gives 180, leaving 1,800 - 54 - 180 = 1,566 subject to rebate.
    const ValoriCampiCapitolato valori = CalcolaValoriCampi(g, d);
    EXPECT_DOUBLE_EQ(valori.scartoNonAssociato, 600);
    // The SOA rows' breakdowns add up to the bill's figures: 1,566 + 783 = 2,349 subject to
    // rebate, 54 + 27 = 81 of safety, 180 + 90 = 270 of labour.
    EXPECT_TRUE(valori.listaCategorie.contains(QStringLiteral("{\\qr\\fs16 1.566,00\\par 54,00\\par 180,00\\cell}")));
    EXPECT_TRUE(valori.listaCategorie.contains(QStringLiteral("{\\qr\\fs16 783,00\\par 27,00\\par 90,00\\cell}")));
    // Settles the alternatives that follow from the amounts. The same message list has served
    // since the templates were loaded, so the check below covers both steps.
    ScegliAlternativeContratto(g, d.Importi(), messaggi);
    ASSERT_TRUE(messaggi.isEmpty()) << messaggi.value(0).testo.toStdString();
    // The user's choices and values: every field gets one.
    QStringList digitati;
    // Chooses in the groups still open. This comes before the filling loop, which looks at whether
    // a sub-field is hidden. Rows are counted from 1.
    for (int r = 1; r < g.Righe(); ++r) {
        const QString nome = g[r].c[4].toLower();
        if (nome == QLatin1String("anticipazione del prezzo prevista")
            || nome == QLatin1String("acconti a importo minimo"))
            ScegliAlternativa(g, r, d.Importi(), messaggi);
    }
    ASSERT_EQ(GruppoSenzaScelta(g), 0);
    int n = 0;
    for (int r = 1; r < g.Righe(); ++r) {
        RigaCapitolato& riga = g[r];
        if (riga.tipo == TipoRigaCapitolato::Elaborati) {
            // The second entry has braces to be escaped, and the third has neither prefix nor
            // number.
            riga.c[6] = ListaElaborati(
                {{QStringLiteral("Tav."), QStringLiteral("1"), QStringLiteral("Planimetria generale")},
                 {QStringLiteral("Tav."), QStringLiteral("2"), QStringLiteral("Sezioni {tipo} stradali")},
                 {{}, {}, QStringLiteral("Relazione tecnica e computo metrico")}});
        } else if ((riga.tipo == TipoRigaCapitolato::Campo && !CampoSpeciale(g.Nome(r)))
                   || (riga.tipo == TipoRigaCapitolato::Sottocampo && !riga.nascosta)) {
            // Special fields are left to the program, and hidden sub-fields are skipped because
            // their values are not expected in the print. Two padded digits keep the values
            // distinct in a text search: VAL01 is not found inside VAL10, as VAL1 would be.
            riga.c[6] = QStringLiteral("VAL%1").arg(++n, 2, 10, QLatin1Char('0'));
            digitati << riga.c[6];
        }
    }
    // Guards the search further down: if the loop had matched no rows, the list of typed values
    // would be empty and that check would pass without testing anything.
    EXPECT_GE(n, 12);

    RtfScrittore file;
    StampaCapitolato(file, g, modelli, false, QStringLiteral("Sistemazione della strada comunale {lotto 2}"));
    file.Fine();
    EXPECT_EQ(file.Anomalie(), 0);
    EXPECT_EQ(VerificaRtf(file.Dati()), QString());
    // The RTF escape of the yen sign, the mark of a field; one left over means a field was not
    // replaced. The converted text is searched for the same character, U+00A5.
    EXPECT_FALSE(file.Dati().contains("\\'a5"));
    const QString percorso = CartellaProva() + QStringLiteral("/capitolato/Capitolato.rtf");
    QDir().mkpath(CartellaProva() + QStringLiteral("/capitolato"));
    ASSERT_TRUE(ScriveFileAtomico(percorso, file.Dati()));

    const QString uscita = CartellaProva() + QStringLiteral("/capitolato/convertiti");
    ASSERT_TRUE(ConverteConLibreOffice({percorso}, QStringLiteral("txt:Text (encoded):UTF8"), uscita));
    ASSERT_TRUE(ConverteConLibreOffice({percorso}, QStringLiteral("pdf"), uscita));
    const QString testo = TestoConvertito(uscita + QStringLiteral("/Capitolato.txt"));
    ASSERT_FALSE(testo.isEmpty());
    EXPECT_FALSE(testo.contains(QChar(0x00A5)));
    for (const QString& v : digitati)
        EXPECT_TRUE(testo.contains(v)) << v.toStdString();
    // The totals in words follow from the bill: 1,800 + 900 = 2,700, and 2,700 - 81 - 270 = 2,349
    // subject to rebate. The category codes are expected without the space they have in the file,
    // "OG 3" as "OG3", and the braces as plain characters again.
    const QStringList attesi = {
        QStringLiteral("Sistemazione della strada comunale {lotto 2}"),
        QStringLiteral("2.700,00 (diconsi euro duemilasettecento/00)"),
        QStringLiteral("81,00 (diconsi euro ottantuno/00)"),
        QStringLiteral("270,00 (diconsi euro duecentosettanta/00)"),
        QStringLiteral("2.349,00 (diconsi euro duemilatrecentoquarantanove/00)"),
        QStringLiteral("pari a euro 1.800,00"),
        QStringLiteral("pari a euro 900,00"),
        QStringLiteral("ammonta pertanto a euro 2.700,00"),
        QStringLiteral("ribasso unico percentuale sull'importo dei lavori"),
        QStringLiteral("a) LAVORI A MISURA"),
        QStringLiteral("Movimenti di terra"),
        QStringLiteral("per voci di computo non associate"),
        QStringLiteral("Sommano i Lavori a Misura"),
        QStringLiteral("b) LAVORI A CORPO"),
        QStringLiteral("Sommano i Lavori a Corpo"),
        QStringLiteral("Per oneri di sicurezza non soggetti a ribasso"),
        QStringLiteral("CATEGORIA PREVALENTE"),
        QStringLiteral("OG3"),
        QStringLiteral("OS30"),
        QStringLiteral("Planimetria generale"),
        QStringLiteral("Sezioni {tipo} stradali"),
        QStringLiteral("Relazione tecnica e computo metrico"),
    };
    for (const QString& a : attesi)
        EXPECT_TRUE(testo.contains(a)) << "manca: " << a.toStdString();
    // The title page, then the seventeen articles with the three tables of categories.
    EXPECT_EQ(PagineDelPdf(uscita + QStringLiteral("/Capitolato.pdf")), 5);
    // With the variable set, the PDF, the RTF and the text are also copied out for viewing; the
    // outcome of the copies does not affect the test.
    const QString copia = qEnvironmentVariable("VELMIRAN_PDF_DOCUMENTI");
    if (!copia.isEmpty()) {
        QFile::copy(uscita + QStringLiteral("/Capitolato.pdf"), copia + QStringLiteral("/Capitolato.pdf"));
        QFile::copy(percorso, copia + QStringLiteral("/Capitolato.rtf"));
        QFile::copy(uscita + QStringLiteral("/Capitolato.txt"), copia + QStringLiteral("/Capitolato.txt"));
    }
}
