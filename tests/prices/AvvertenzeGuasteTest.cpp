// The notes of a tariff compiled into one document when one page is damaged: that page gives
// what can be read of it, the others are all there, and the document reads whole.

#include "SupportoPrezzi.h"

#include "core/RtfLettore.h"
#include "prices/archivi/AvvertenzeTariffa.h"
#include "supporto/ComputiProva.h"

#include <gtest/gtest.h>

// Runs one damaged page at a time through compilation and reading back. For each case a fresh
// program folder gets a good page, the damaged A1 page and another good page; CompilaAvvertenze
// joins them in one RtfScrittore and RtfInTesto turns the result into plain text. The text must
// then hold the three pages in that order.
TEST(AvvertenzeGuaste, UnaPaginaGuastaNonNascondeLeAltre)
{
    const struct {
        const char* nome;
        QByteArray guasto;
    } casi[] = {
        {"esadecimale errato", "Prima parte \\'zz seconda parte"},
        {"byte grezzi oltre la fine", "Prima parte \\bin999999 seconda parte"},
        {"barra finale", "Prima parte \\"},
        {"salto dopo unicode", "Prima parte \\uc9999 \\u8364 seconda parte"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ProgrammaProva p(QStringLiteral("avvertenze-guaste"));
        const QString t = p.prezzari + QStringLiteral("/Ufficiale Prova/");
        ScriveByteProva(t + "AvvertenzeGenerali.rtf", "{\\rtf1\\ansi \\pard Pagina generale\\par}\r\n");
        ScriveByteProva(t + "A1.Rtf", "{\\rtf1\\ansi \\pard " + caso.guasto + "\\par}\r\n");
        ScriveByteProva(t + "E02.Rtf", "{\\rtf1\\ansi \\pard Pagina delle murature\\par}\r\n");
        RtfScrittore documento;
        CompilaAvvertenze(AlberoAvvertenze(QStringLiteral("Ufficiale Prova")), documento);
        const EsitoRtf letto = RtfInTesto(documento.Dati());
        ASSERT_TRUE(letto.ok) << letto.errore.toStdString() << "\n" << documento.Dati().toStdString();
        const qsizetype generale = letto.testo.indexOf("Pagina generale");
        const qsizetype guasta = letto.testo.indexOf("Prima parte");
        const qsizetype murature = letto.testo.indexOf("Pagina delle murature");
        // indexOf gives -1 for missing text, so this bound makes the two comparisons below prove
        // presence as well as order.
        EXPECT_GE(generale, 0) << letto.testo.toStdString();
        EXPECT_GT(guasta, generale) << letto.testo.toStdString();
        EXPECT_GT(murature, guasta) << letto.testo.toStdString();
    }
}
