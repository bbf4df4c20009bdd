// The tables of the works categories in the Capitolato: the measured works by homogeneous
// category with the row of the works not associated, the breakdown of each amount into the
// part subject to rebate, safety and labour (in proportion, from the items' percentages and
// from the safety grouping), the SOA classes and thresholds on hand-computed amounts.

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/RtfScrittore.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "documents/TabelleCategorie.h"
#include "documents/ValoriCapitolato.h"
#include "supporto/ControlloRtf.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// An associated item: row, chapter, code, amount.
QString VoceTabelleProva(int riga, const QString& codice, const QString& importo)
{
    const QString s1(Segno::Separatore1);
    return QString::number(riga) + s1 + QStringLiteral("1") + s1 + codice + s1 + importo + s1 + QStringLiteral("m3")
        + s1 + QStringLiteral("x") + Segno::Separatore2;
}

QString GppCapitolatoProva(const QStringList& categorie)
{
    const QString percorso = CartellaProva() + QStringLiteral("/CapTabelle_Vlm/Progetto01_Gpp");
    QDir().mkpath(CartellaProva() + QStringLiteral("/CapTabelle_Vlm"));
    ScriveRigheFile(percorso,
                    QStringList{QStringLiteral(" 0 "), QStringLiteral("ALLESTIMENTO"), QString(), QString(), QString()}
                        + categorie);
    return percorso;
}

// The amounts of the amount column of a fragment's rows ("{\qr 1.234,50\cell" …).
QList<double> ImportiRigheCapitolato(const QString& rtf)
{
    QList<double> importi;
    static const QRegularExpression cella(QStringLiteral("\\{\\\\qr ([0-9.,]+)\\\\cell"));
    auto it = cella.globalMatch(rtf);
    while (it.hasNext())
        importi << ValNumero(CompattaLire(it.next().captured(1)));
    return importi;
}

// A fragment inside a document, for the checks of a whole RTF.
QByteArray DocumentoTabelleCapitolato(const QString& frammento)
{
    RtfScrittore f;
    f.Riga(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Arial;}}"));
    f.Riga(frammento);
    f.Fine();
    return f.Dati();
}

} // namespace

TEST(CapitolatoTabelle, LavoriAMisuraConResiduoESommaAlCentesimo)
{
    const QString gpp = GppCapitolatoProva(
        {QStringLiteral("Scavi"), QString(), QStringLiteral("4.000,00"),
         VoceTabelleProva(1, QStringLiteral("A.1"), QStringLiteral("4000.00")), QStringLiteral("Parte a corpo"),
         QString(), QStringLiteral("Corpo d'Opera"), QString(), QStringLiteral("Murature"), QString(),
         QStringLiteral("5.000,00"), VoceTabelleProva(2, QStringLiteral("B.1"), QStringLiteral("5000.00")), QString(),
         QString(), QString(), QString()});
    DatiCapitolato d;
    d.misura = 10000;
    d.sicurezza = 300;
    d.manodopera = 1000;
    d.codiciOneri = QStringLiteral("55");
    d.chiaviVociSicurezza = QStringLiteral("    9                        Z.9         10.00");
    const TabellaLavorazioni t = StampaLavoriAMisura(gpp, nullptr, d.Contesto());
    ASSERT_TRUE(t.scritta);
    EXPECT_DOUBLE_EQ(t.scartoNonAssociato, 1000);
    EXPECT_EQ(VerificaRtf(DocumentoTabelleCapitolato(t.rtf)), QString());
    EXPECT_TRUE(t.rtf.contains(QStringLiteral("{\\ql 1\\cell}")));
    EXPECT_TRUE(t.rtf.contains(QStringLiteral("{\\qj Murature\\cell}")));
    EXPECT_FALSE(t.rtf.contains(QStringLiteral("Parte a corpo")));
    EXPECT_TRUE(t.rtf.contains(QStringLiteral("{\\qc 40,000\\cell}")));
    EXPECT_TRUE(t.rtf.contains(QStringLiteral("{\\qc 10.000\\cell }")));
    EXPECT_TRUE(t.rtf.contains(QStringLiteral("per voci di computo non associate")));
    // In proportion: 300 and 1000 over 10,000 of works.
    EXPECT_TRUE(t.rtf.contains(QStringLiteral("{\\qr\\fs16 3.480,00\\par 120,00\\par 400,00\\cell}")));
    EXPECT_TRUE(t.rtf.contains(QStringLiteral("{\\qr\\fs16 4.350,00\\par 150,00\\par 500,00\\cell}")));
    // The rows, the remainder and the total: the rows add up to the total to the cent.
    const QList<double> importi = ImportiRigheCapitolato(t.rtf);
    ASSERT_EQ(importi.size(), 3);
    EXPECT_EQ(ArrotondaLontano(importi.at(0) + importi.at(1) + importi.at(2), 2), 10000.00);
    EXPECT_TRUE(t.rtf.contains(QStringLiteral("Sommano i Lavori a Misura\\cell ")));
    EXPECT_TRUE(t.rtf.contains(QStringLiteral("\\b\\qr\\par 10.000,00\\cell")));

    // With increments, each row's amount is rounded and the remainder is what is left of the
    // bill's total: the table still adds up to the cent.
    d.incrementi = [](double v) { return v * 1.0333; };
    d.misura = 10333.01;
    const TabellaLavorazioni ti = StampaLavoriAMisura(gpp, nullptr, d.Contesto());
    const QList<double> incrementati = ImportiRigheCapitolato(ti.rtf);
    ASSERT_EQ(incrementati.size(), 3);
    EXPECT_DOUBLE_EQ(incrementati.at(0), 4133.20);
    EXPECT_DOUBLE_EQ(incrementati.at(1), 5166.50);
    EXPECT_EQ(ArrotondaLontano(incrementati.at(0) + incrementati.at(1) + incrementati.at(2), 2), 10333.01);

    // Categories that cover the measured amount to within one unit: no remainder row; no
    // safety grouping: no breakdown.
    d.incrementi = nullptr;
    d.misura = 9000.80;
    d.chiaviVociSicurezza.clear();
    const TabellaLavorazioni senza = StampaLavoriAMisura(gpp, nullptr, d.Contesto());
    EXPECT_FALSE(senza.rtf.contains(QStringLiteral("non associate")));
    EXPECT_FALSE(senza.rtf.contains(QStringLiteral("Per lavorazioni soggette a ribasso")));
    EXPECT_FALSE(StampaLavoriAMisura(gpp + QStringLiteral("x"), nullptr, d.Contesto()).scritta);
}

TEST(CapitolatoTabelle, OneriDalleVociEDalRaggruppamentoSicurezza)
{
    const QString gpp = GppCapitolatoProva({QStringLiteral("Scavi"), QString(), QStringLiteral("4.000,00"),
                                            VoceTabelleProva(1, QStringLiteral("A.1"), QStringLiteral("4000.00")),
                                            QStringLiteral("Murature"), QString(), QStringLiteral("5.000,00"),
                                            VoceTabelleProva(2, QStringLiteral("B.1"), QStringLiteral("5000.00"))});
    DatiCapitolato d;
    d.misura = 9000;
    // Safety from the items' percentages and the safety grouping, labour from the items.
    d.codiciOneri = QStringLiteral("42");
    d.chiaviVociSicurezza = QStringLiteral("    2") + QString(22, QLatin1Char(' ')) + QStringLiteral("B.1")
        + QString(8, QLatin1Char(' ')) + QStringLiteral("5000.00");
    d.percentualeVoce = [](int riga, bool sicurezza) {
        if (riga == 1)
            return sicurezza ? 2.5 : 30.0;
        return sicurezza ? 5.0 : 40.0;
    };
    const TabellaLavorazioni t = StampaLavoriAMisura(gpp, nullptr, d.Contesto());
    // 2.5 % and 30 % of 4,000.
    EXPECT_TRUE(t.rtf.contains(QStringLiteral("{\\qr\\fs16 2.700,00\\par 100,00\\par 1.200,00\\cell}")));
    // 5 % of 5,000 plus the item of the safety grouping, 40 % of labour: the net part reads zero.
    EXPECT_TRUE(t.rtf.contains(QStringLiteral("{\\qr\\fs16 0,00\\par 5.250,00\\par 2.000,00\\cell}")));
}

TEST(CapitolatoTabelle, ChiaviDelRaggruppamentoSicurezza)
{
    const QString percorso = CartellaProva() + QStringLiteral("/CapTabelle_Vlm/Progetto01_Vsi");
    QDir().mkpath(CartellaProva() + QStringLiteral("/CapTabelle_Vlm"));
    ScriveRigheFile(
        percorso,
        {QStringLiteral(" 0 "), QString(), QString(), QString(), QString(), QStringLiteral("Sic"), QString(), QString(),
         VoceTabelleProva(2, QStringLiteral("B.1"), QStringLiteral("5000.00"))
             + VoceTabelleProva(14, QStringLiteral("CODICE-MOLTO-LUNGO-OLTRE-25-CARATTERI"), QStringLiteral("1.5"))});
    EXPECT_EQ(ChiaviVociSicurezza(percorso),
              QStringLiteral("    2") + QString(22, QLatin1Char(' ')) + QStringLiteral("B.1")
                  + QString(8, QLatin1Char(' ')) + QStringLiteral("5000.00") + QStringLiteral("   14")
                  + QStringLiteral("CODICE-MOLTO-LUNGO-OLTRE-") + QString(12, QLatin1Char(' '))
                  + QStringLiteral("1.5"));
    EXPECT_EQ(ChiaviVociSicurezza(percorso + QStringLiteral("x")), QString());
}

TEST(CapitolatoTabelle, ClassiSOASuImportiCalcolatiAMano)
{
    ContestoCategorie c;
    c.base = 1000000;
    auto linea = [](const char* codice, const char* importo) {
        return QString::fromLatin1(codice) + Segno::Tab + QStringLiteral("descrizione") + Segno::Tab
            + QString::fromLatin1(importo);
    };
    // OG 1 600,000 (60 %): prevalent. OS 30 160,000 (16 %, above 150,000): b). OG 11 150,001:
    // c). "OS 35" 100,000 (10 % exactly, list A): below. OG 3 150,000 (15 % exactly, in
    // neither list, and not above 150,000): below. OS 3 49,999: below.
    const QStringList linee = {linea("OG1", "600.000,00"),   linea("OS30", "160.000,00"), linea("OG11", "150.001,00"),
                               linea("OS 35", "100.000,00"), linea("OG3", "150.000,00"),  linea("OS3", "49.999,00")};
    const ClassificazioneCategorie k = ClassificaCategorie(linee, c);
    EXPECT_EQ(k.prevalente, 0);
    EXPECT_EQ(k.sezioneB, QList<int>{1});
    EXPECT_EQ(k.sezioneC, QList<int>{2});
    EXPECT_EQ(k.sottoSoglia, (QList<int>{3, 4, 5}));
    EXPECT_TRUE(k.sottoSogliaDaInizio);
    EXPECT_DOUBLE_EQ(k.categorie.at(1).quota, 16);
    EXPECT_FALSE(k.categorie.at(3).oltreSoglia);
    EXPECT_FALSE(k.categorie.at(4).oltreSoglia);

    const QString rtf = FrammentoRtf([&](RtfScrittore& f) { GestioneCategorie(f, linee, c); });
    EXPECT_EQ(VerificaRtf(DocumentoTabelleCapitolato(rtf)), QString());
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\qc 60,000\\cell}")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\qr 600.000,00\\cell}")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("Categorie che non superano il 10%")));
    // Equal largest amounts: the first is the prevalent one.
    EXPECT_EQ(ClassificaCategorie({linea("OS3", "10,00"), linea("OG1", "10,00")}, c).prevalente, 0);
}
