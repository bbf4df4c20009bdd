// The labour incidence document of the "_Sic" grouping: its structure, the figures of every
// category and of the whole bill as LibreOffice Writer reads them, and the category in hand
// after printing.

#include "accounting/IncidenzeCategorie.h"
#include "chapters/GrigliaCategorie.h"
#include "chapters/Raggruppamenti.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "documents/StampaIncidenzeManodopera.h"
#include "supporto/VociAssociateProva.h"
#include "supporto/ControlloRtf.h"
#include "supporto/ConversioneLibreOffice.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// "Scavi {e} rinterri" (3.795,00: A 1.265,00 with 30/10/5 %, B 2.530,00 with 20 % materials and
// 10 % safety) and "Murature" (632,50: C without incidences); SG 15, UI 10.
GrigliaCategorie GrigliaManodoperaProva()
{
    // The empty row added first puts the two categories at rows 2 and 3, the indexes used for
    // their cells.
    GrigliaRaggruppamento g;
    g.AggiungeRiga();
    g.AggiungeRiga(QStringLiteral("4.00") + Segno::Separatore1 + QStringLiteral("Scavi {e} rinterri"));
    g.ImpostaCella(2, ColonnaGruppo::Importi, QStringLiteral("3.795,00"));
    // B is stored before A on purpose: the document must list A 01 first. The first two numbers of
    // each record come out as the reference of the item, 3-1 for A and 7-2 for B.
    g.ImpostaCella(2, ColonnaGruppo::Articoli,
                   RecordAssociatoProva(7, 2, QStringLiteral("B 02"), QStringLiteral("2530.00"))
                       + RecordAssociatoProva(3, 1, QStringLiteral("A 01"), QStringLiteral("1265.00")));
    g.AggiungeRiga(QStringLiteral("Murature"));
    g.ImpostaCella(3, ColonnaGruppo::Importi, QStringLiteral("632,50"));
    g.ImpostaCella(3, ColonnaGruppo::Articoli,
                   RecordAssociatoProva(9, 3, QStringLiteral("C 03"), QStringLiteral("632.50")));
    g.AggiungeRiga();
    GrigliaCategorie c;
    // The mode is set before loading, so that the grid is read as a "_Sic" grouping.
    c.modo = QString(Modo::Sic);
    c.Carica(g);
    return c;
}

// Fills in the percentages of the first category and leaves the second in hand. The amounts are
// recalculated before entering the category and again after the changes, so that the totals
// printed later include them.
void IncidenzeManodoperaProva(IncidenzeCategorie& m)
{
    QString messaggio;
    m.RicalcolaCategorieSic();
    m.Entra(0);
    // Columns 7, 9 and 11 take materials, transport and safety. A without the 15 % and 10 % is
    // 1.265,00 / 1,265 = 1.000,00, hence 300,00, 100,00 and 50,00. Labour is the rest, 550,00,
    // which on the full 1.265,00 is 43,48 %.
    m.RegistraCellaSic(0, 7, 30, messaggio);
    m.RegistraCellaSic(0, 9, 10, messaggio);
    m.RegistraCellaSic(0, 11, 5, messaggio);
    // B is 2.530,00 / 1,265 = 2.000,00: 400,00 of materials and 200,00 of safety leave 1.400,00 of
    // labour, 55,34 % of 2.530,00.
    m.RegistraCellaSic(1, 7, 20, messaggio);
    m.RegistraCellaSic(1, 11, 10, messaggio);
    m.RicalcolaCategorieSic();
    // Ending on the second category, not the first, lets the test see whether printing puts back
    // the one that was in hand.
    m.Entra(1);
}

} // namespace

// Checks the document twice: first its RTF bytes, for page, table and escapes, then the text that
// LibreOffice makes of it, for the figures and their order.
TEST(StampaIncidenzeManodopera, DocumentoLettoDaLibreOffice)
{
    ValutaLavoro = QStringLiteral("Euro");
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    QDir().mkpath(CartellaProva() + QStringLiteral("/Temp"));
    GrigliaCategorie g = GrigliaManodoperaProva();
    IncidenzeCategorie m;
    Messaggi messaggi;
    m.Carica(g, ValutaCrono(), messaggi);
    IncidenzeManodoperaProva(m);

    QString temporaneo;
    ASSERT_TRUE(StampaIncidenzeManodopera(m, DatiLavoroDocumenti(), temporaneo, messaggi));
    EXPECT_TRUE(messaggi.isEmpty());
    // The category in hand before is in hand again.
    EXPECT_EQ(m.Corrente(), 1);
    // The rows have to be those of Murature too: the index alone could be right with the items of
    // another category still loaded.
    EXPECT_EQ(m.Cella(0, 2), QStringLiteral("C 03"));
    QByteArray rtf;
    ASSERT_TRUE(LeggeFileByte(temporaneo, rtf));
    EXPECT_EQ(VerificaRtf(rtf), QString());
    EXPECT_TRUE(rtf.contains("\\paperw11907\\paperh16840\\margl295\\margr284\\margt964\\margb1032"));
    EXPECT_TRUE(rtf.contains("D.M.\\~11\\~dicembre\\~1978. "));
    // Each category's table: twelve cells at fixed edges, from 567.
    EXPECT_TRUE(rtf.contains("\\trleft567"));
    // \cellx gives the right edge of a cell in twips, so twelve values mean twelve columns, the
    // first running from 567 to 1928.
    for (const int bordo : {1928, 2608, 3799, 4650, 5302, 6379, 6946, 7938, 8505, 9497, 10064, 11056})
        EXPECT_TRUE(rtf.contains(QStringLiteral("\\cellx%1").arg(bordo).toLatin1())) << bordo;
    EXPECT_EQ(NomeIncidenzeManodopera(QStringLiteral("/lavori/Prova_Vlm/Progetto01")),
              QStringLiteral("Progetto01_ManoOpera.Rtf"));

    const QString cartella = CartellaProva() + QStringLiteral("/manodopera-lo");
    // The folder is emptied because QFile::copy doesn't overwrite an existing file, and because a
    // text left by an earlier run could be read in place of a failed conversion.
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    const QString documento = cartella + QStringLiteral("/Progetto01_ManoOpera.rtf");
    ASSERT_TRUE(QFile::copy(temporaneo, documento));
    ASSERT_TRUE(ConverteConLibreOffice({documento}, QStringLiteral("txt:Text (encoded):UTF8"), cartella));
    // The converter may break lines and pad columns; with white space reduced to single blanks,
    // phrases and figures can be searched as they are written below.
    const QString testo = TestoConvertito(cartella + QStringLiteral("/Progetto01_ManoOpera.txt")).simplified();
    // In reading order: introduction, the two categories with their items and totals, the summary.
    const char* attesi[] = {"Utile dell’Impresa.",
                            "Fissati tali ultimi, rispettivamente, al 15.00% e al 10.00%",
                            "Importo",
                            "(1+0.15) x (1+0.10)",
                            "1. Per le incidenze relative ai Materiali",
                            "D.M. 11 dicembre 1978",
                            "4. La colonna “Rif”",
                            "Categoria n. 1 Scavi {e} rinterri",
                            "Incidenza sulle spese per la Sicurezza = 8.33%",
                            "Voce Computo",
                            "Costo Sicurezza",
                            "Mano d'opera",
                            "Incidenza Voce (%)",
                            "A 01",
                            "3-1",
                            "1.265,00",
                            "20.00",
                            "5.00",
                            "50,00",
                            "30.00",
                            "300,00",
                            "10.00",
                            "100,00",
                            "43.48",
                            "550,00",
                            "B 02",
                            "7-2",
                            "2.530,00",
                            "80.00",
                            "55.34",
                            "1.400,00",
                            "Valori Medi e Totali",
                            "3.795,00",
                            "8.33",
                            "250,00",
                            "23.33",
                            "700,00",
                            "51.38",
                            "1.950,00",
                            "Categoria n. 2 Murature",
                            "Incidenza sulle spese per la Sicurezza = 0.00%",
                            "C 03",
                            "9-3",
                            "632,50",
                            "79.05",
                            "500,00",
                            "Quadro riepilogativo",
                            "Importo complessivo dei Lavori = € 4.427,50",
                            "Incidenza Media (%)",
                            "Spese Generali (15.00%) + Utile (10.00%)",
                            "927,50",
                            "Costo Sicurezza",
                            "7.14",
                            "250,00",
                            "Materiali",
                            "20.00",
                            "700,00",
                            "Trasporti e Noli",
                            "2.86",
                            "100,00",
                            "Mano d'Opera",
                            "55.34",
                            "2.450,00"};
    // Each search starts where the last match ended, which proves the order and keeps repeated
    // figures such as 250,00 apart. In the summary the net works are 4.427,50 / 1,265 = 3.500,00,
    // so 250,00 of safety is 7,14 %, while the labour of 2.450,00 is measured on the full amount:
    // 55,34 %.
    qsizetype da = 0;
    for (const char* a : attesi) {
        const QString atteso = QString::fromUtf8(a);
        const qsizetype dove = testo.indexOf(atteso, da);
        EXPECT_GE(dove, 0) << "manca dopo la posizione " << da << ": " << a;
        // After a miss the position stays put, so one missing text doesn't make the following ones
        // fail as well.
        if (dove >= 0)
            da = dove + atteso.size();
    }
}

// With the data of one category unreadable no document may be written, not even for the other one:
// the user gets a message and the path stays empty.
TEST(StampaIncidenzeManodopera, CategoriaDanneggiataNessunDocumento)
{
    GrigliaCategorie g = GrigliaManodoperaProva();
    // The record stops after its first two numbers, without the code and the amount. Row 3 of the
    // grid is the second category, the number that the message must name.
    g.ImpostaCella(3, ColonnaCategoria::Voci,
                   QStringLiteral("9") + Segno::Separatore1 + QStringLiteral("3") + Segno::Separatore2);
    IncidenzeCategorie m;
    Messaggi messaggi;
    m.Carica(g, ValutaCrono(), messaggi);
    // Loading may leave messages of its own; clearing them makes the count below concern the
    // printing alone.
    messaggi.clear();
    QString temporaneo;
    EXPECT_FALSE(StampaIncidenzeManodopera(m, DatiLavoroDocumenti(), temporaneo, messaggi));
    // A hard stop, because the next check reads the first message and would go past the end of an
    // empty list.
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi.at(0).testo,
              QStringLiteral("Il documento non può essere scritto: i dati delle incidenze della "
                             "Categoria n. 2 \"Murature\" sono danneggiati."));
    EXPECT_TRUE(temporaneo.isEmpty());
}
