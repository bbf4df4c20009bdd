// The classification of the categories of works (prevalent, separable, below the thresholds)
// against hand-computed amounts, the categories read from a "_Ctg" grouping, the trial of the
// categories, and the trial and grouping list documents opened by LibreOffice.

#include "supporto/ConversioneLibreOffice.h"
#include "chapters/CategorieProva.h"
#include "chapters/ClassiSOA.h"
#include "chapters/GrigliaCategorie.h"
#include "chapters/ListaRaggruppamento.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "documents/ClassificazioneSOA.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Five categories of a works total of 1,000,000: OG 1 the largest; OS 30 over 150,000 and in
// both lists; OG 11 at 12 % in list 2 only; OS 6 at 9 % and OG 3 at 1 % under the thresholds.
QStringList LineeCategorieSOA()
{
    // The fields are code, description and amount, with the amount in Italian notation. The
    // amounts add up to the base of 1,000,000, so each one divided by 10,000 is its percentage.
    // The tests refer to the categories by their position here, from 0 to 4.
    const QString t = QString(Segno::Tab);
    return {
        QStringLiteral("OG 1") + t + QStringLiteral("EDIFICI CIVILI E INDUSTRIALI") + t + QStringLiteral("600.000,00"),
        QStringLiteral("OS 30") + t + QStringLiteral("IMPIANTI INTERNI ELETTRICI") + t + QStringLiteral("180.000,00"),
        QStringLiteral("OG 11") + t + QStringLiteral("IMPIANTI TECNOLOGICI") + t + QStringLiteral("120.000,00"),
        QStringLiteral("OS 6") + t + QStringLiteral("FINITURE") + t + QStringLiteral("90.000,00"),
        QStringLiteral("OG 3") + t + QStringLiteral("STRADE") + t + QStringLiteral("10.000,00")};
}

// Gives a printed document a fixed name, because the next print reuses the same path variable. The
// name also decides that of the converted text, as "prova.rtf" becomes "prova.txt".
QString CopiaDocumentoSOA(const QString& temporaneo, const QString& nome)
{
    const QString cartella = CartellaProva() + QStringLiteral("/documenti_soa");
    QDir().mkpath(cartella);
    const QString percorso = cartella + QLatin1Char('/') + nome + QStringLiteral(".rtf");
    // QFile::copy does not overwrite: without this a copy left by an earlier run would make it
    // fail, and the old document would be examined.
    QFile::remove(percorso);
    EXPECT_TRUE(QFile::copy(temporaneo, percorso));
    return percorso;
}

// The texts appear in this order.
void TestiInOrdineSOA(const QString& testo, const QStringList& attesi, const char* documento)
{
    // The search goes on from the end of the last text found, so equal words earlier in the
    // document don't count. A missing text leaves the position where it is, and the following ones
    // are still checked.
    qsizetype da = 0;
    for (const QString& a : attesi) {
        const qsizetype p = testo.indexOf(a, da);
        EXPECT_GE(p, 0) << documento << ": " << a.toStdString() << " dopo " << da << "\n" << testo.toStdString();
        if (p >= 0)
            da = p + a.size();
    }
}

} // namespace

TEST(CategorieSOA, ClassiDaiDueElenchi)
{
    // The class says in which list a code stands: "1", "2", "1-2" for both and "-" for neither.
    // Blanks and hyphens in the code don't matter, so "OS 2-A" and "OS2A" give the same class.
    const struct {
        const char* codice;
        const char* classe;
    } casi[] = {{"OG 1", "-"},    {"OG 11", "2"}, {"OG11", "2"}, {"OS 30", "1-2"},   {"OS 2-A", "1-2"}, {"OS2A", "1-2"},
                {"OS 32", "1-2"}, {"OS 3", "1"},  {"OS 6", "-"}, {"OS 18-B", "1-2"}, {"OS 12-B", "-"}};
    for (const auto& c : casi)
        EXPECT_EQ(ClasseCategoriaSOA(QString::fromLatin1(c.codice)), QString::fromLatin1(c.classe)) << c.codice;
    EXPECT_TRUE(SpiegazioneClasseSOA(QStringLiteral("1-2")).contains(QStringLiteral("e anche")));
}

TEST(CategorieSOA, PrevalenteScorporabiliESottoSoglia)
{
    ContestoCategorie c;
    // The percentages are worked out on this base and not on the sum of the lines.
    c.base = 1000000;
    const ClassificazioneCategorie k = ClassificaCategorie(LineeCategorieSOA(), c);
    ASSERT_EQ(k.categorie.size(), 5);
    EXPECT_EQ(k.prevalente, 0);
    // The lists hold indexes into categorie. OS 30, in both lists and with 180,000, goes to
    // section B; OG 11, in list 2 only and with 120,000, goes to section C.
    EXPECT_EQ(k.sezioneB, QList<int>{1});
    EXPECT_EQ(k.sezioneC, QList<int>{2});
    EXPECT_EQ(k.sottoSoglia, (QList<int>{3, 4}));
    EXPECT_DOUBLE_EQ(k.categorie.at(1).importo, 180000);
    // 120,000 on 1,000,000, expressed in percent and not as a fraction.
    EXPECT_DOUBLE_EQ(k.categorie.at(2).quota, 12);
    EXPECT_FALSE(k.categorie.at(3).oltreSoglia);

    // The contract's increments raise OS 6 over 15 %; a code in neither list over the
    // thresholds still stays with those below them.
    c.incrementi = [](double v) { return v * 1.8; };
    const ClassificazioneCategorie k2 = ClassificaCategorie(LineeCategorieSOA(), c);
    EXPECT_DOUBLE_EQ(k2.categorie.at(3).importo, 162000);
    EXPECT_TRUE(k2.categorie.at(3).oltreSoglia);
    // OS 6 is now over the thresholds but its class is "-", so it has no section to go to. Code
    // that reads sottoSoglia must not take it as proof that oltreSoglia is false.
    EXPECT_EQ(k2.sottoSoglia, (QList<int>{3, 4}));
    // No amount at all: no prevalent category.
    EXPECT_EQ(
        ClassificaCategorie({QStringLiteral("OG 1") + Segno::Tab + QStringLiteral("X") + Segno::Tab}, c).prevalente,
        -1);
}

TEST(CategorieSOA, CategorieDalRaggruppamentoDelleCategorieGenerali)
{
    const QString c1 = QString(Segno::Separatore1);
    const QString c2 = QString(Segno::Separatore2);
    // An item has six fields joined by the first separator and is closed by the second one.
    const QString voce = QStringLiteral("1") + c1 + QStringLiteral("1") + c1 + QStringLiteral("A") + c1
        + QStringLiteral("10.00") + c1 + QStringLiteral("t") + c1 + QStringLiteral("A") + c2;
    const QString percorso = CartellaProva() + QStringLiteral("/Ctg_Vlm/Progetto01_Ctg");
    QDir().mkpath(CartellaProva() + QStringLiteral("/Ctg_Vlm"));
    // After the first line each category takes four lines: name, an empty one here, amount and
    // items. The site setup, the category without items and the final empty block must all be
    // passed over, which leaves two categories out of five blocks.
    ScriveRigheFile(percorso,
                    {QStringLiteral(" 0 "),
                     QStringLiteral("ALLESTIMENTO CANTIERE"),
                     QString(),
                     QString(),
                     QString(),
                     QStringLiteral("OG 1 - EDIFICI CIVILI"),
                     QString(),
                     QStringLiteral("600.000,00"),
                     voce,
                     QStringLiteral("OS 2-A - SUPERFICI DECORATE"),
                     QString(),
                     QStringLiteral("1.000,00"),
                     voce,
                     QStringLiteral("OS 6 - SENZA VOCI"),
                     QString(),
                     QString(),
                     QString(),
                     QString(),
                     QString(),
                     QString(),
                     QString()});
    QStringList linee;
    ASSERT_TRUE(VociCategorieGenerali(percorso, linee));
    ASSERT_EQ(linee.size(), 2);
    // The code loses its blanks and hyphens, and the name is divided at the hyphen between spaces:
    // the one inside "OS 2-A" does not cut it. Only the first three fields are compared.
    EXPECT_EQ(linee.at(0).split(Segno::Tab).mid(0, 3),
              (QStringList{QStringLiteral("OG1"), QStringLiteral("EDIFICI CIVILI"), QStringLiteral("600.000,00")}));
    EXPECT_EQ(linee.at(1).split(Segno::Tab).value(0), QStringLiteral("OS2A"));
    // A file that does not exist gives false, which callers can tell from a file without
    // categories.
    EXPECT_FALSE(VociCategorieGenerali(percorso + QStringLiteral("x"), linee));
}

TEST(CategorieSOA, ProvaConLePercentualiSalvate)
{
    // The headings have no colon and give no row, a colon further on stays in the description, and
    // the line of dashes ends the reading, so OS 99 is ignored.
    const QString testo = QStringLiteral("Categorie di opere generali\nOG 1 : EDIFICI CIVILI E INDUSTRIALI\n"
                                         "OG 11 : IMPIANTI TECNOLOGICI\nCategorie specializzate\n"
                                         "OS 2-A : SUPERFICI DECORATE: BENI MOBILI\nOS 30 : IMPIANTI INTERNI\n")
        + QString(20, QLatin1Char('-')) + QStringLiteral("\nOS 99 : NON LETTA\n");
    QList<CategoriaProva> righe = CategorieDelTesto(testo);
    ASSERT_EQ(righe.size(), 4);
    EXPECT_EQ(righe.at(2).codice, QStringLiteral("OS 2-A"));
    EXPECT_EQ(righe.at(2).descrizione, QStringLiteral("SUPERFICI DECORATE: BENI MOBILI"));
    EXPECT_EQ(righe.at(2).classe, QStringLiteral("1-2"));
    // Only the rows with a saved percentage stay shown; unknown codes are passed over.
    EXPECT_EQ(
        ApplicaPercentuali(righe, {QStringLiteral("OG 1:70"), QStringLiteral("OS 30:30"), QStringLiteral("OS 77:5")}),
        100);
    EXPECT_TRUE(righe.at(0).visibile);
    EXPECT_FALSE(righe.at(1).visibile);
    // Hidden rows are left out, so OS 30 is second here although it is fourth in righe. Its amount
    // is 30 % of the notional 1,000,000.
    EXPECT_EQ(VociProva(righe).value(1),
              QStringLiteral("OS 30") + Segno::Tab + QStringLiteral("IMPIANTI INTERNI") + Segno::Tab
                  + QStringLiteral("300.000,00"));
    Messaggi messaggi;
    ASSERT_TRUE(SalvaPercentualiProva(righe, messaggi));
    // Only the rows with a percentage are saved, one "code:percentage" for each line, in the same
    // form that is read back.
    EXPECT_EQ(LeggeByteProva(PercorsoPercentualiProva()), QByteArray("OG 1:70\r\nOS 30:30\r\n"));
}

TEST(CategorieSOA, DocumentiApertiDaLibreOffice)
{
    // The trial: the notional 1,000,000 split by the typed percentages.
    QList<CategoriaProva> righe;
    // The percentages add up to 100. The class is not set in these rows, yet the document is
    // expected to place OS 30 and OG 11 in their own sections.
    for (const auto& [codice, descrizione, percentuale] :
         {std::tuple{"OG 1", "EDIFICI CIVILI E INDUSTRIALI", "60"}, std::tuple{"OS 30", "IMPIANTI INTERNI", "18"},
          std::tuple{"OG 11", "IMPIANTI TECNOLOGICI", "12"}, std::tuple{"OS 6", "FINITURE", "9"},
          std::tuple{"OG 3", "STRADE", "1"}}) {
        CategoriaProva r;
        r.codice = QString::fromLatin1(codice);
        r.descrizione = QString::fromLatin1(descrizione);
        r.percentuale = QString::fromLatin1(percentuale);
        righe << r;
    }
    QString temporaneo;
    Messaggi messaggi;
    ASSERT_TRUE(StampaProvaCategorie(righe, DatiLavoroDocumenti(), temporaneo, messaggi));
    // The copy is made at once, since the second print below writes its path into the same
    // variable.
    const QString prova = CopiaDocumentoSOA(temporaneo, QStringLiteral("prova"));
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.value(0).testo.toStdString();

    // The grouping list of measured categories: T = 5,250.50 + 749.50 = 6,000.00.
    const QString c1 = QString(Segno::Separatore1);
    const QString c2 = QString(Segno::Separatore2);
    // Builds one measured item. Its amount has a decimal point, while the amount of the group is
    // in Italian notation with the comma.
    const auto record = [&](const char* n, const char* articolo, const char* importo) {
        return QString::fromLatin1(n) + c1 + QStringLiteral("1") + c1 + QString::fromLatin1(articolo) + c1
            + QString::fromLatin1(importo) + c1 + QStringLiteral("testo") + c1 + QString::fromLatin1(articolo) + c2;
    };
    // The added rows are numbered from 1: the site setup, "Scavi" in 2, "Senza importo" in 3,
    // "Muri" in 4 and a blank one at the end. The cells below are set by these numbers, so a row
    // added in between would shift them.
    GrigliaRaggruppamento contenitore;
    contenitore.AggiungeRiga(QString(Parola::AllestimentoCantiere));
    contenitore.AggiungeRiga(QStringLiteral("Scavi"));
    contenitore.ImpostaCella(2, ColonnaGruppo::Importi, QStringLiteral("1.250,50"));
    contenitore.ImpostaCella(2, ColonnaGruppo::Articoli,
                             record("1", "A.01.001", "1000.00") + record("2", "A.01.002", "250.50"));
    contenitore.AggiungeRiga(QStringLiteral("Senza importo"));
    contenitore.AggiungeRiga(QStringLiteral("Muri"));
    contenitore.ImpostaCella(4, ColonnaGruppo::Importi, QStringLiteral("4.000,00"));
    contenitore.ImpostaCella(4, ColonnaGruppo::Articoli, record("3", "B.02.001", "4000.00"));
    contenitore.AggiungeRiga();
    GrigliaCategorie griglia;
    // The mode is set before loading the grid.
    griglia.modo = QString(Modo::Gpp);
    griglia.Carica(contenitore);
    DatiListaRaggruppamento dati;
    dati.modo = QString(Modo::GppBarra);
    // The data hold only pointers to the two grids, which must stay alive until the last print.
    dati.griglia = &griglia;
    dati.contenitore = &contenitore;
    dati.totale = griglia.TestoTotale(dati.valuta);
    // The measured works equal the sum of the two groups, 1,250.50 + 4,000.00. The fixed-price
    // part brings the total to 6,000.00, the divisor of the percentages in the list.
    dati.lavoriMisura = 5250.50;
    dati.lavoriCorpo = 749.50;
    ASSERT_TRUE(StampaRaggruppamento(dati, temporaneo, messaggi));
    const QString lista = CopiaDocumentoSOA(temporaneo, QStringLiteral("lista"));
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.value(0).testo.toStdString();

    // An empty total refuses the list.
    dati.totale.clear();
    EXPECT_FALSE(StampaRaggruppamento(dati, temporaneo, messaggi));
    EXPECT_EQ(messaggi.value(0).testo, MessaggioListaSenzaImporto);

    const QString uscita = CartellaProva() + QStringLiteral("/documenti_soa/txt");
    // Both documents are converted in one call. The conversion is also a check that LibreOffice
    // can open them.
    ASSERT_TRUE(ConverteConLibreOffice({prova, lista}, QStringLiteral("txt:Text (encoded):UTF8"), uscita));
    const QString testoProva = TestoConvertito(uscita + QStringLiteral("/prova.txt"));
    // OS 6 and OG 3, below the thresholds, are expected under the prevalent category and before
    // the two separable sections, which is why the order differs from that of the rows.
    TestiInOrdineSOA(testoProva,
                     {QStringLiteral("CATEGORIA PREVALENTE"), QStringLiteral("OG 1"), QStringLiteral("60,000"),
                      QStringLiteral("600.000,00"), QStringLiteral("OS 6"), QStringLiteral("9,000"),
                      QStringLiteral("OG 3"), QStringLiteral("1,000"), QStringLiteral("10.000,00"),
                      QStringLiteral("PER INTERO"), QStringLiteral("OS 30"), QStringLiteral("180.000,00"),
                      QStringLiteral("NEL LIMITE"), QStringLiteral("OG 11"), QStringLiteral("12,000"),
                      QStringLiteral("120.000,00")},
                     "prova");
    const QString testoLista = TestoConvertito(uscita + QStringLiteral("/lista.txt"));
    // The percentages refer to the 6,000.00 of all the works: 1000.00 gives 16.667, 250.50 gives
    // 4.175, and their group 20.842. On the measured works alone they would be higher.
    TestiInOrdineSOA(testoLista,
                     {QStringLiteral("Lista delle Categorie di Lavorazioni a Misura"),
                      QStringLiteral("IMPORTO COMPLESSIVO DEI LAVORI"), QStringLiteral("6.000,00"),
                      QStringLiteral("Scavi"), QStringLiteral("A.01.001"), QStringLiteral("A.01.002"),
                      QStringLiteral("1000.00"), QStringLiteral("250.50"), QStringLiteral("16.667"),
                      QStringLiteral("4.175"), QStringLiteral("Totale"), QStringLiteral("1.250,50"),
                      QStringLiteral("20.842"), QStringLiteral("Muri"), QStringLiteral("4000.00"),
                      QStringLiteral("66.667"), QStringLiteral("4.000,00")},
                     "lista");
    // A group without an amount is left out of the list altogether, its name included.
    EXPECT_FALSE(testoLista.contains(QStringLiteral("Senza importo")));
}
