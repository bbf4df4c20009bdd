// The bill writer on small bills: pages ended by the writer, carried-forward rows, a bill
// without items, data that could break the RTF.

#include "ComputiDocumenti.h"
#include "core/StatoProgramma.h"
#include "documents/StampaComputo.h"
#include "supporto/InterfacciaProva.h"

#include <gtest/gtest.h>

namespace {

QByteArray Scrive(MotoreComputo& m, ModoStampaComputo modo = ModoStampaComputo::Computo, const OpzioniDocumenti& o = {},
                  int* pagine = nullptr)
{
    RtfScrittore file;
    DatiLavoroDocumenti dati;
    StampaComputo s(file, m, dati, o, modo);
    s.Scrive();
    if (pagine)
        *pagine = s.PagineDocumento();
    file.Fine();
    EXPECT_EQ(file.Anomalie(), 0);
    return file.Dati();
}

} // namespace

TEST(StampaComputo, ComputoSenzaVociRestaRtfValido)
{
    ValutaLavoro = QStringLiteral("Euro");
    ComputoDocumenti c(CartellaProva() + QStringLiteral("/Vuoto_Vlm/Progetto01"));
    c.Capitolo(QString(), QString(), QStringLiteral("Scavi"), QStringLiteral("000001"));
    c.Testo(QStringLiteral("Capitolo ancora da compilare"));
    MotoreComputo& m = c.Apre();
    int pagine = 0;
    const QByteArray rtf = Scrive(m, ModoStampaComputo::Computo, {}, &pagine);
    EXPECT_EQ(VerificaRtf(rtf), QString());
    EXPECT_EQ(pagine, 1);
    EXPECT_TRUE(rtf.contains("TOTALE COMPUTO"));
    // No Sommano row for a chapter without items.
    EXPECT_FALSE(rtf.contains("Sommano"));
}

TEST(StampaComputo, PagineRiportiEDatiProtetti)
{
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;
    ComputoDocumenti c(CartellaProva() + QStringLiteral("/Righe_Vlm/Progetto01"));
    c.Capitolo(QString(), QString(), QStringLiteral("Scavi {A}"), QStringLiteral("000001"));
    c.Voce(QStringLiteral("A\\1"), QStringLiteral("m3"), QStringLiteral("10.00"), QStringLiteral("80.00"),
           QStringLiteral("Testo con {graffe} e \\rovescia"));
    for (int r = 0; r < 80; ++r)
        c.Misura(QStringLiteral("Rigo } %1").arg(r), QString(), QStringLiteral("1.00"), QString(), QString(),
                 QStringLiteral("1.00"));
    c.Capitolo(QString(), QString(), QStringLiteral("Murature"), QStringLiteral("000002"));
    c.Voce(QStringLiteral("B.1"), QStringLiteral("m2"), QStringLiteral("2.00"), QStringLiteral("1.00"),
           QStringLiteral("Muro"));
    c.Misura(QStringLiteral("Muro"), QString(), QStringLiteral("1.00"), QString(), QString(), QStringLiteral("1.00"));
    MotoreComputo& m = c.Apre();
    int pagine = 0;
    const QByteArray rtf = Scrive(m, ModoStampaComputo::Computo, {}, &pagine);
    EXPECT_EQ(VerificaRtf(rtf), QString());
    // 80 rows of 0.431 cm after the heading fill two pages; the second chapter its own; the summary one more.
    EXPECT_EQ(pagine, 4);
    EXPECT_EQ(rtf.count("a riportare"), 1);
    EXPECT_TRUE(rtf.contains("Testo con \\{graffe\\} e \\\\rovescia"));
    EXPECT_TRUE(rtf.contains("Rigo \\} 0"));
    EXPECT_TRUE(rtf.contains("{\\f1\\fs18 3\\cell }")) << "pagina del secondo capitolo nel riepilogo";
    EXPECT_TRUE(rtf.contains("TOTALE 01 - Scavi \\{A\\}"));
    EXPECT_TRUE(rtf.contains("802,00"));
    const QByteArray libretto = Scrive(m, ModoStampaComputo::Libretto);
    EXPECT_EQ(VerificaRtf(libretto), QString());
    EXPECT_TRUE(libretto.contains("( Fine )"));
}
