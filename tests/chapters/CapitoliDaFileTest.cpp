/*
 * Checks how chapters are taken from another bill: reading them from a file, refusing files that
 * can't be read as a current bill, marking the wanted ones and bringing them into the open bill.
 * The bills are written to disk by the tests and read back through the same functions the program
 * uses. Reading gives each chapter an index and its rows, marking decides which titles are added
 * to the chapter table, and the rebuild then joins those titles with the rows through the source
 * numbers.
 */
#include "SupportoCapitoli.h"
#include "chapters/CapitoliComputo.h"
#include "chapters/CapitoliDaFile.h"
#include "chapters/TestiCapitoli.h"
#include "core/PostiComputo.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/operazioni/RiscriveComputo.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace ProvaCapitoli;
using namespace ColCapitoli;

namespace {

// The other bill: 1 "Opere esterne" (X.1, an internal price NP.1, X.2 copying X.1), 2
// "Recinzioni" lump-sum with code R (Y.1 copying X.1 of chapter 1), 3 "ONERI SICUREZZA".
QString AltroComputo(const QString& lavoro)
{
    // Each test passes its own folder name. The folder stands for the work, and that decides how
    // internal prices are read.
    const QString percorso = CartellaProva() + QStringLiteral("/") + lavoro + QStringLiteral("/Progetto02");
    ScriveComputoFile(
        percorso,
        {{Testata("Esterni/Opere/Opere esterne"),
          {{"X.1", {2, 1}, 6}, {"NP.1", {4}, 50, "Prezzi Interni"}, {"X.2", {}, 3, "T1", 1, 1}}},
         {Testata("Esterni/Opere/Recinzioni", "010102", QString(Segno::Corpo) + "R"), {{"Y.1", {}, 2, "T1", 1, 1}}},
         {Testata("ONERI SICUREZZA", "020101"), {{"S.1", {1}, 100}}}});
    return percorso;
}

QStringList Titoli(const ComputoDaFile& c)
{
    // Index, mark, code and title; a chapter without code shows two spaces in a row, as in "4 M
    // Opere esterne".
    QStringList t;
    for (const CapitoloDaFile& k : c.capitoli)
        t << QStringLiteral("%1 %2 %3 %4").arg(k.indice).arg(k.marcatore, k.codice, k.titolo);
    return t;
}

} // namespace

TEST(CapitoliDaFile, Lettura)
{
    const QString altro = AltroComputo("Altro_Vlm");
    const QString attivo = CartellaProva() + QStringLiteral("/Lavoro_Vlm/Progetto01");
    ComputoDaFile c;
    Messaggi messaggi;
    // The 4 is the index given to the first chapter read; the others follow as 5 and 6.
    ASSERT_TRUE(LeggeCapitoliComputo(altro, attivo, 4, c, messaggi));
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_EQ(Titoli(c), (QStringList{"4 M  Opere esterne", "5 C R Recinzioni", "6 M  ONERI SICUREZZA"}));
    const CapitoloDaComputo& righi = c.capitoli.at(0).righi;
    // Three rows for X.1 (code and two measurements), two for NP.1, two for X.2 and the closing
    // one. So the code rows are 0, 3 and 5, and the reference of X.2 is row 6.
    ASSERT_EQ(righi.size(), 8); // with the empty row that closes the chapter
    // Code rows in seven cells: a price-list article brings its own and contract price.
    EXPECT_EQ(righi.at(0).mid(1), (QStringList{"X.1", "m3", "/", "T1", "Testo di X.1", "3.00"}));
    EXPECT_EQ(righi.at(0).at(0), QString::number(1).leftJustified(30) + Segno::Marcatore);
    // An internal price of another work: an article without code saying where it came from.
    const QStringList interno = righi.at(3);
    EXPECT_EQ(interno.at(1), "SenzaCodice");
    EXPECT_EQ(interno.at(3), "50.00");
    EXPECT_EQ(interno.at(4), "");
    EXPECT_EQ(interno.at(5),
              "ex Art.NP.1, interno di: " + altro + ". " + QString(2, Segno::AcapoTesto) + "Testo di NP.1");
    // Measurement rows as stored; the reference inside the chapter names the taken chapter's index.
    EXPECT_EQ(righi.at(1), (QStringList{"Misura", QString(Segno::Foglio), "", "2.00", "", "", "=", "2.00"}));
    // X.2 pointed to chapter 1 of its own bill, which is now index 4.
    EXPECT_EQ(CampoRiferimento(righi.at(6).at(0), 'c').toString().trimmed(), "4");
    // Y.1 refers to a different chapter from its own, so its number stays the one stored in the
    // other bill and is not moved to the new indexes.
    EXPECT_EQ(CampoRiferimento(c.capitoli.at(1).righi.at(1).at(0), 'c').toString().trimmed(), "1");

    // The same work: the internal price stays what it is.
    ComputoDaFile stesso;
    // The active bill is now in the same folder as the one being read, Altro_Vlm, which makes them
    // two projects of one work.
    ASSERT_TRUE(
        LeggeCapitoliComputo(altro, CartellaProva() + QStringLiteral("/Altro_Vlm/Progetto01"), 1, stesso, messaggi));
    EXPECT_EQ(stesso.capitoli.at(0).righi.at(3).mid(1, 2), (QStringList{"NP.1", "m3"}));
    EXPECT_EQ(stesso.capitoli.at(0).righi.at(3).at(4), "Prezzi Interni");
}

TEST(CapitoliDaFile, ComputiRifiutati)
{
    const QString cartella = CartellaProva() + QStringLiteral("/Rifiutati_Vlm/");
    // Rows of an old form (not split by Tab).
    QStringList vecchio = RigheComputoProva();
    // A sound bill with one row spoiled, so the refusal can only come from that row.
    vecchio.insert(7, QStringLiteral("rigo senza tabulazioni"));
    ScriveFileProva(cartella + "Vecchio", vecchio);
    ScriveFileProva(cartella + "Vecchio_Prz", {QString(Segno::ImportoExtra)});
    // No mark of the current format.
    QStringList senzaMarca = RigheComputoProva();
    senzaMarca[5] = QStringLiteral("3Prova");
    ScriveFileProva(cartella + "SenzaMarca", senzaMarca);
    // Not a bill at all.
    ScriveFileProva(cartella + "Testo", {QStringLiteral("una lettera")});
    struct Caso {
        const char* nome;
        QString file;
        QString messaggio;
    };
    const Caso casi[] = {
        {"forma vecchia", "Vecchio", MessaggiCapitoli::FormatoVecchio},
        {"senza marca", "SenzaMarca", MessaggiCapitoli::ComputoVecchio},
        {"non un computo", "Testo", QStringLiteral("Il file selezionato non è un computo")},
        {"mancante", "Nessuno", MessaggiCapitoli::ComputoMancante},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ComputoDaFile c;
        Messaggi messaggi;
        // A refusal leaves exactly one message and no chapters, not even those before the faulty
        // row.
        EXPECT_FALSE(LeggeCapitoliComputo(cartella + caso.file, cartella + "Progetto01", 1, c, messaggi));
        ASSERT_EQ(messaggi.size(), 1);
        EXPECT_EQ(messaggi.first().testo, caso.messaggio);
        EXPECT_TRUE(c.capitoli.isEmpty());
    }
}

TEST(CapitoliDaFile, Marcatura)
{
    using namespace MessaggiCapitoli;
    ComputoDaFile c;
    // The three differ in title alone, so lump-sum works and safety costs are recognised here by
    // their titles.
    for (const char* t : {"Scavi", "LAVORI A CORPO", "ONERI SICUREZZA"}) {
        CapitoloDaFile k;
        k.titolo = QString::fromUtf8(t);
        c.capitoli << k;
    }
    // One character per chapter in list order: "X-X" means that the second is not marked.
    auto marcati = [&] {
        QString m;
        for (const CapitoloDaFile& k : c.capitoli)
            m += k.marcato ? QLatin1Char('X') : QLatin1Char('-');
        return m;
    };
    struct Caso {
        const char* nome;
        ContestoScelta contesto;
        QStringList rifiuti;
        QString marcati;
    };
    const Caso casi[] = {
        {"progetto: niente lavori a corpo", {false, true, false, false}, {CorpiInProgetto}, "X-X"},
        {"SAL: niente oneri di sicurezza", {true, true, false, false}, {SicurezzaInSal}, "XX-"},
        {"SAL: lavori a corpo di un altro lavoro",
         {true, false, false, false},
         {CorpiAltroLavoro, SicurezzaInSal},
         "X--"},
        {"progetto: oneri già presi", {false, true, true, false}, {CorpiInProgetto, SicurezzaGiaInserita}, "X--"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        for (CapitoloDaFile& k : c.capitoli)
            k.marcato = false;
        // The bill line marks them all, and again unmarks them.
        EXPECT_EQ(MarcaCapitolo(c, 0, caso.contesto), caso.rifiuti);
        EXPECT_EQ(marcati(), caso.marcati);
        // Unmarking is not subject to the refusals: the second call clears the marks with no
        // message, even where some chapters had been refused.
        EXPECT_TRUE(MarcaCapitolo(c, 0, caso.contesto).isEmpty());
        EXPECT_EQ(marcati(), "---");
    }
    EXPECT_TRUE(MarcaCapitolo(c, 1, {}).isEmpty());
    EXPECT_EQ(marcati(), "X--");
    // A refused chapter stays unmarked and the marks already set are kept.
    EXPECT_EQ(MarcaCapitolo(c, 2, {}), QStringList{CorpiInProgetto});
    EXPECT_EQ(marcati(), "X--");
}

TEST(CapitoliDaFile, CapitoliPresiNelComputo)
{
    const QString altro = AltroComputo("Fonte_Vlm");
    const QString percorso = CartellaProva() + QStringLiteral("/Destinazione_Vlm/Progetto01");
    // The total before the chapters are added, the base for the final check on the amounts.
    const double totale = ScriveComputoFile(percorso, CapitoliProva());
    ComputoAperto computo(percorso);
    TabellaCapitoli t;
    t.Riempie(DatiDelComputo(*computo.motore, false, false));
    t.Decodifica();

    // Two chapters taken: they go after the last chapter, numbered on, sources n + index.
    ComputoDaFile c;
    Messaggi messaggi;
    ASSERT_TRUE(LeggeCapitoliComputo(altro, percorso, 1, c, messaggi));
    EXPECT_TRUE(MarcaCapitolo(c, 1, {}).isEmpty());
    EXPECT_TRUE(MarcaCapitolo(c, 2, {}).isEmpty());
    Risposte r;
    // The 5 is the number of chapters already in the bill; the third chapter read is not marked,
    // so two are added.
    EXPECT_EQ(AccodaCapitoliScelti(t, c, 5, r.Domande()), 2);
    const QStringList d = Descrive(t);
    EXPECT_EQ(d.mid(d.size() - 3), (QStringList{"C01M:Muri(5)", "C02M:Opere esterne(6)", "C03C:Recinzioni(7)=R"}));
    ASSERT_EQ(t.VerificaStrutturaCapitoli(), "");

    // The rebuild takes their rows as new items after the existing ones, priced from the archive.
    QList<CapitoloDaComputo> presi;
    // The rows of all the chapters go in, the unmarked one too: source 6 is the first of this list
    // and 7 the second, so skipping one would shift those after it.
    for (const CapitoloDaFile& k : c.capitoli)
        presi << k.righi;
    // There is no price for NP.1: it arrives as an article without code and keeps the 50 carried
    // in its row.
    const QHash<QString, QString> listino = {{"X.1", "6"}, {"X.2", "3"}, {"Y.1", "2"}};
    AiutiRiscrittura aiuti;
    aiuti.recuperaDati = [&](TabellaVoci& voci, int riga) {
        if (listino.contains(voci.Cella(riga, ColArticolo)))
            voci.ImpostaCella(riga, ColPrezzoTariffa, listino.value(voci.Cella(riga, ColArticolo)));
    };
    const EsitoRiscrittura esito = RiscriveComputo(*computo.motore, t.ComponeTitoliCapitoli(), presi, aiuti);
    ASSERT_TRUE(esito.eseguita);
    // The reference of X.2 still holds inside its chapter, while Y.1, whose source was in another
    // chapter, keeps only the copied quantity.
    EXPECT_EQ(Struttura(computo.foglio).mid(5),
              (QStringList{"Opere esterne: X.1 SenzaCodice X.2(rif X.1)", "Recinzioni: Y.1(ex)"}));
    // Item numbers go on from the eight items already in the bill.
    EXPECT_EQ(TabellaVociSlot(1).Cella(9, ColNumero).trimmed(), "9");
    EXPECT_EQ(TabellaVociSlot(1).Cella(9, ColArticolo), "X.1");
    // Upper levels and code follow the new place, 010102 becoming 020203, while the lump-sum mark
    // and its code R come over unchanged.
    EXPECT_EQ(computo.foglio.Cella(7, 0, 0),
              Testata("Esterni/Recinzioni/Recinzioni", "020203", QString(Segno::Corpo) + "R"));
    // X.1 3 × 6, NP.1 4 × 50, X.2 3 × 3, Y.1 its copied 3 × 2.
    EXPECT_DOUBLE_EQ(ImportiComputo(1), totale + 18 + 200 + 9 + 6);
}
