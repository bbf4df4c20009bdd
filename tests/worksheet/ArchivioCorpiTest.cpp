/*
 * Checks that the lump-sum chapters of a reference bill become an archive of priced articles, and
 * that a bill with nothing to build gives an empty text with the right message or none. The
 * helpers lay out a bill in memory and Scrive puts it on disk with its prices companion, because
 * CreaArchivioCorpi is given a path, not the bill. It returns the archive as text;
 * SalvaArchivioCorpi then writes it, and the first test reads that file back.
 */
#include "MotoreProva.h"
#include "SupportoComputo.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "worksheet/operazioni/ArchivioCorpi.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/FilePrezziComputo.h"

#include <gtest/gtest.h>

namespace {

const QString Sep = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');

// Overwrites the title cell of the chapter opened last, so it must run after that chapter's
// Capitolo call and before the next one.
void ImpostaTestata(ComputoProva& p, const QString& testo)
{
    p.Righi(p.foglio.righi.nSub())[0].ImpostaCella(0, testo);
}

// Appends one row per text to the last chapter. The T::F mark ends a paragraph: "Opere di" without
// it and "fondazione" with it are read back as the single line "Opere di fondazione".
void AggiungeRighe(ComputoProva& p, const QStringList& testi, bool chiude)
{
    for (const QString& t : testi)
        p.Righi(p.foglio.righi.nSub()).append(RigoFoglio::DaCelle(t));
    // With no texts, last() would be a row already there, and the mark would land on it.
    if (chiude)
        p.Righi(p.foglio.righi.nSub()).last().ImpostaCella(1, T::F);
}

void Importo(ComputoProva& p, int voce, const QString& tp)
{
    p.voci.ImpostaCella(voce, ColImporto, tp);
}

// Writes the bill and its companion with the program's own writers.
void Scrive(ComputoProva& p, const QString& percorso, const QString& extra = QString())
{
    // A failed ASSERT_TRUE leaves only this helper; the calling test goes on and may then fail on
    // a file that was not written.
    const ContestoComputo contesto = ContestoDaPercorso(percorso);
    ASSERT_TRUE(ScriveFileTesto(percorso, ScriveComputo(p.foglio.testata, p.foglio.righi, contesto)));
    QString prezzi;
    ASSERT_TRUE(ComponeFilePrezzi(p.voci, IntestazionePrezzi(false, extra, p.foglio.righi), prezzi));
    ASSERT_TRUE(ScriveFileTesto(percorso + "_Prz", prezzi));
}

// A measured chapter, a lump-sum chapter C01 with a two-row paragraph and a second row, and
// two lump-sum chapters of group 01 declared as one part G01.
ComputoProva Riferimento()
{
    ComputoProva p;
    p.Capitolo("Scavi");
    p.Articolo({"A.1"});
    p.Capitolo("Fondazioni", true);
    ImpostaTestata(p, Sep + Sep + "Fondazioni" + T::THORN + "010102" + T::COPY + "C01");
    AggiungeRighe(p, {"Opere di"}, false);
    AggiungeRighe(p, {"fondazione"}, true);
    AggiungeRighe(p, {"Seconda riga" + QString(Segno::SpazioFisso)}, true);
    p.Articolo({"A.2"});
    p.Articolo({"A.3"});
    p.Capitolo("Pilastri", true);
    ImpostaTestata(p, "Strutture" + Sep + Sep + "Pilastri" + T::THORN + "010201" + T::COPY + QChar(0xB6) + "01  G01");
    AggiungeRighe(p, {"Pilastri in c.a."}, true);
    p.Articolo({"A.4"});
    p.Capitolo("Travi", true);
    ImpostaTestata(p, "Strutture" + Sep + Sep + "Travi" + T::THORN + "010202" + T::COPY + QChar(0xB6) + "01  G01");
    // The second chapter of G01 has its own description so that the test can tell it is left out
    // of the archive.
    AggiungeRighe(p, {"Non letto"}, true);
    p.Articolo({"A.5"});
    p.Chiude();
    // The articles have no measures, so the amounts go straight into the items, numbered across
    // chapters: 2 and 3 give C01 its 850, 4 and 5 give G01 its 500.
    Importo(p, 1, "100.00");
    Importo(p, 2, "500.00");
    Importo(p, 3, "350.00");
    Importo(p, 4, "200.00");
    Importo(p, 5, "300.00");
    return p;
}

} // namespace

TEST(ArchivioCorpi, UnArticoloPerParte)
{
    SlotCorrente = 1;
    // The slot's own extra amount differs from the 25 written in the companion: the archive must
    // count the 25, and the 7 must still be here afterwards.
    ImportiExtra(1) = "7";
    const QString percorso = CartellaLavoro("Corpi_Vlm") + "/Progetto01";
    ComputoProva p = Riferimento();
    Scrive(p, percorso, "25n°5/0");
    Messaggi messaggi;
    const QString testo = CreaArchivioCorpi(percorso, "Euro", 2, messaggi);
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_EQ(ImportiExtra(1), "7");
    ASSERT_TRUE(SalvaArchivioCorpi(percorso, testo, messaggi));

    // Read back as the price lists read an archive.
    QString letto;
    ASSERT_TRUE(LeggeTestoRicco(PercorsoArchivioCorpi(percorso), letto));
    const ArchivioArticoli archivio = DivideArchivio(letto);
    ASSERT_EQ(archivio.articoli.size(), 2);
    const BloccoArticolo& c01 = archivio.articoli.at(0);
    EXPECT_EQ(c01.intestazione, QStringLiteral("Art. C01  %%") + Segno::Prezzo + "850.00/850.00");
    // The paragraph's rows join with a blank and keep their last character.
    EXPECT_EQ(c01.testoEsteso, "Fondazioni\r\nOpere di fondazione\r\nSeconda riga");
    EXPECT_EQ(c01.incidenze, "Manodopera=0.00% Sicurezza=0.00%");
    // The group part: both chapters and the extra amount tied to article 5; the group title
    // and the first chapter's description.
    const BloccoArticolo& g01 = archivio.articoli.at(1);
    EXPECT_EQ(g01.Codice(), "G01");
    EXPECT_EQ(g01.Unita(), "%%");
    // 200 + 300 from the two chapters plus the extra 25 tied to article 5.
    EXPECT_EQ(g01.Prezzo(), "525.00/525.00");
    EXPECT_EQ(g01.testoEsteso, "Strutture\r\nPilastri in c.a.");
}

TEST(ArchivioCorpi, NienteDaCostruire)
{
    SlotCorrente = 1;
    const QString cartella = CartellaLavoro("CorpiNo_Vlm");
    ComputoProva senzaCorpi;
    senzaCorpi.Capitolo("Scavi");
    senzaCorpi.Articolo({"A.1"});
    senzaCorpi.Chiude();
    Scrive(senzaCorpi, cartella + "/Progetto01");
    ComputoProva vuoto;
    vuoto.Capitolo("Scavi");
    vuoto.Articolo({"A.1"});
    vuoto.Capitolo("Corpo", true);
    vuoto.Chiude();
    Scrive(vuoto, cartella + "/Progetto02");
    ScriveFileProva(cartella + "/Progetto03", {"Titolo" + T::THORN + "01", T::FINE});

    struct Caso {
        const char* nome;
        QString percorso;
        // Empty when the case must end without any message.
        QString messaggio;
    };
    const Caso casi[] = {
        {"senza capitoli a corpo", cartella + "/Progetto01", QString()},
        {"capitolo a corpo senza articoli", cartella + "/Progetto02", MessaggiCorpi::CorpiVuoti.arg("Progetto02")},
        {"computo mancante", cartella + "/Variante01", MessaggiCorpi::RiferimentoMancante},
        {"formato vecchio", cartella + "/Progetto03", MessaggiCorpi::RiferimentoVecchio},
        {"nessun computo di riferimento", QString(), QString()},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Messaggi messaggi;
        // Compared after the call, so that an early exit cannot leave the external item table
        // index moved.
        const int tabelle = IndiceTabellaVociEsterna();
        EXPECT_EQ(CreaArchivioCorpi(caso.percorso, "Euro", 2, messaggi), QString());
        EXPECT_EQ(IndiceTabellaVociEsterna(), tabelle);
        if (caso.messaggio.isEmpty()) {
            EXPECT_TRUE(messaggi.isEmpty());
        } else {
            ASSERT_EQ(messaggi.size(), 1);
            EXPECT_EQ(messaggi.first().testo, caso.messaggio);
        }
    }
    // CreaArchivioCorpi only returns text, so a refused build must leave no archive file behind.
    EXPECT_FALSE(EsistePercorso(cartella + "/Progetto02_CdO"));
}
