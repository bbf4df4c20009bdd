/*
 * Follows the archive of lump-sum works from writing to use. TestoArticoloCorpo appends articles
 * to an RTF string and ChiudeArchivioCorpi ends it; the tests then convert it to code page 1252
 * and read it back with RtfInTesto, and DivideArchivio splits the result into articles. The last
 * test saves such an archive to disk and has VerificaCapitoloCorpi compare a chapter of the bill
 * with it.
 */
#include "MotoreProva.h"
#include "SupportoComputo.h"
#include "core/RtfLettore.h"
#include "core/TestoFile.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "worksheet/operazioni/CorpiDopera.h"
#include "core/Vocabolario.h"

#include <gtest/gtest.h>

TEST(CorpiDopera, TestoArticoloCorpo)
{
    const QString nb(Segno::SpazioFisso), dieresi(Segno::Prezzo), apre(Marcatori::ApreIncidenze),
        chiude(Marcatori::ChiudeIncidenze);
    // The string starts empty and nothing else opens it, so the RTF header checked below comes
    // from TestoArticoloCorpo.
    QString testo;
    TestoArticoloCorpo(testo, "000.00000.00", "850.00", "C01", "Scavi /" + nb + "Fondazioni\r\nDescrizione {a}");
    // The first argument holds two percentages of six characters each: "012.50000.00" is 012.50
    // for Manodopera and 000.00 for Sicurezza. The zero is written as 0.00, while 012.50 keeps its
    // leading zero.
    TestoArticoloCorpo(testo, "012.50000.00", "1200.50", "C02", "Murature");
    EXPECT_EQ(testo.left(testo.indexOf("\r\n")),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 MS Sans "
              "Serif;}}{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
              "\\viewkind4\\uc1\\pard");
    // Braces in the description must be escaped or RTF would take them as groups, its line break
    // becomes \par, and characters beyond ASCII go out as hexadecimal codes. The price is written
    // twice, on both sides of the slash.
    EXPECT_TRUE(testo.contains("\r\n\\cf3\\b0\\f0\\fs20 Art. C01  %%\\'a8850.00/850.00\\par \r\n"
                               "\\cf1\\b0\\fs20 Scavi /\\'a0Fondazioni\\par Descrizione \\{a\\}\\par \r\n"
                               "\\cf2\\fs16 \\'abManodopera=0.00% Sicurezza=0.00%\\'bb\\par "));
    // The header leaves its outer brace open, so the archive has to be closed after the last
    // article and before it is read.
    ChiudeArchivioCorpi(testo);
    // Read back as the price lists read an archive: two articles, zero percentages "0.00".
    const EsitoRtf letto = RtfInTesto(ACp1252(testo));
    ASSERT_TRUE(letto.ok) << letto.errore.toStdString();
    EXPECT_EQ(letto.testo,
              "Art. C01  %%" + dieresi + "850.00/850.00\r\nScavi /" + nb + "Fondazioni\r\nDescrizione {a}\r\n" + apre
                  + "Manodopera=0.00% Sicurezza=0.00%" + chiude + "\r\nArt. C02  %%" + dieresi
                  + "1200.50/1200.50\r\nMurature\r\n" + apre + "Manodopera=012.50% Sicurezza=0.00%" + chiude);
}

TEST(CorpiDopera, DescrizioniConIMarchiDellArchivio)
{
    const QString dieresi(Segno::Prezzo), alias(Segno::Marcatore), apre(Marcatori::ApreIncidenze),
        chiude(Marcatori::ChiudeIncidenze);
    // Each case puts a character the archive uses as a mark into the text of the first article.
    // The price and alias marks are dropped, in the code too, while an incidence block at the
    // start of a line stays, with a space put before it. The code read back is C01 in all four.
    const struct {
        const char* nome;
        QString codice, descrizione, attesa;
    } casi[] = {
        {"prezzo", "C01", "Scavi" + dieresi + "12", "Scavi12"},
        {"prezzo letto come tale", "C01", "Scavi\r\nrigo " + alias + " 5", "Scavi\r\nrigo  5"},
        {"incidenze", "C01", "Scavi\r\n" + apre + "Manodopera=50%" + chiude,
         "Scavi\r\n " + apre + "Manodopera=50%" + chiude},
        {"codice", "C" + dieresi + "01", "Scavi", "Scavi"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QString rtf;
        TestoArticoloCorpo(rtf, "000.00000.00", "850.00", caso.codice, caso.descrizione);
        // An ordinary second article shows that the marks in the first neither split it nor
        // swallow what follows.
        TestoArticoloCorpo(rtf, "000.00000.00", "100.00", "C02", "Murature");
        ChiudeArchivioCorpi(rtf);
        const EsitoRtf letto = RtfInTesto(ACp1252(rtf));
        ASSERT_TRUE(letto.ok) << letto.errore.toStdString();
        const ArchivioArticoli archivio = DivideArchivio(letto.testo);
        // Stops the case here on a wrong count, since the checks below index both articles.
        ASSERT_EQ(archivio.articoli.size(), 2) << letto.testo.toStdString();
        EXPECT_EQ(archivio.articoli.at(0).Codice(), "C01");
        EXPECT_EQ(archivio.articoli.at(0).testoEsteso, caso.attesa);
        EXPECT_EQ(archivio.articoli.at(1).Codice(), "C02");
    }
}

TEST(CorpiDopera, CapitoloCheNonCorrisponde)
{
    const QString cartella = CartellaLavoro("Corpi_Vlm");
    const QString archivio = cartella + "/Progetto01_CdO";
    QString rtf;
    TestoArticoloCorpo(rtf, "000.00000.00", "850.00", "C01", "Uno");
    ChiudeArchivioCorpi(rtf);
    ScriveFileTesto(archivio, rtf);

    ComputoProva p;
    p.Capitolo(Parola::LavoriACorpo);
    // The price is typed as 850 and stands in the archive as 850.00; the chapter still
    // corresponds.
    p.Articolo({"C01", "%%", "850", "", "", "CorpiDopera"});
    p.Quantita("30.000");
    p.Chiude();
    EsitoCorpi e = VerificaCapitoloCorpi(p.foglio, p.voci, 1, archivio);
    EXPECT_TRUE(e.corrisponde);
    EXPECT_FALSE(p.foglio.FileComputoDanneggiato);

    // One work the archive does not hold: the chapter stays, with what was typed, and the
    // bill is kept from being saved over its file.
    p.Righi(1).insert(3, p.Righi(1).at(1));
    // The copied code row went in at index 3, before the closing row. It becomes item 2, and the
    // entry added to the table carries the same number and row 3.
    p.Righi(1)[3].ImpostaCella(0, QString("2").leftJustified(30) + Segno::Marcatore);
    p.voci.AggiungeRiga(QStringList{"   2", "", "c02", "400", "1", "3", "%%"});
    e = VerificaCapitoloCorpi(p.foglio, p.voci, 1, archivio);
    EXPECT_FALSE(e.corrisponde);
    // The missing code is reported in the letter case it was typed in.
    EXPECT_EQ(e.mancanti, QStringList{"c02"});
    EXPECT_EQ(e.messaggio, CorpiNonCorrispondenti);
    EXPECT_TRUE(p.foglio.FileComputoDanneggiato);
    EXPECT_EQ(p.Righi(1).size(), 5);
    // The heading row and the two items: the failed check has removed nothing from the table.
    EXPECT_EQ(p.voci.Righe(), 3);

    // No archive at all: nothing matches.
    p.foglio.FileComputoDanneggiato = false;
    // The damage flag was cleared first, so finding it set again proves that this call set it.
    // C01, found a moment ago, is now missing too, and the codes come in chapter order.
    e = VerificaCapitoloCorpi(p.foglio, p.voci, 1, cartella + "/Manca_CdO");
    EXPECT_EQ(e.mancanti, (QStringList{"C01", "c02"}));
    EXPECT_TRUE(p.foglio.FileComputoDanneggiato);
}
