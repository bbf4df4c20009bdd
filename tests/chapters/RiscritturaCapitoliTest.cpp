// The composed table handed to the bill's rebuild: what the editor composes, the rebuild takes,
// and the bill that comes out is the one a full recalculation and a save and reload give.

#include "SupportoCapitoli.h"
#include "chapters/CapitoliComputo.h"
#include "chapters/TabellaCapitoli.h"
#include "chapters/TestiCapitoli.h"
#include "core/PostiComputo.h"
#include "core/TabellaVoci.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/operazioni/RiscriveComputo.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <gtest/gtest.h>

using namespace ProvaCapitoli;
using namespace ColCapitoli;

namespace {

int RigaTitolo(const TabellaCapitoli& t, const QString& titolo)
{
    for (int r = 1; r < t.Chiusura(); ++r) {
        if (t.Cella(r, Titolo).trimmed() == titolo)
            return r;
    }
    return -1;
}

// A row moved down until it moves no more.
void InFondo(TabellaCapitoli& t, int riga, const DomandeCapitoli& d)
{
    t.riga = riga;
    while (t.Sposta(2, d)) {
    }
}

} // namespace

TEST(RiscritturaCapitoli, TabellaCompostaAlComputo)
{
    const QString percorso = CartellaProva() + QStringLiteral("/Riscrittura_Vlm/Progetto01");
    const double totale = ScriveComputoFile(percorso, CapitoliProva());
    ComputoAperto c(percorso);
    ASSERT_EQ(NumeroCapitoli(c.foglio), 5);
    ASSERT_DOUBLE_EQ(ImportiComputo(1), totale);
    EXPECT_EQ(Struttura(c.foglio),
              (QStringList{"Scavi: A.1 A.2(rif A.1)", "Fondazioni: B.1 B.2(rif A.1)", "Intonaci: C.1",
                           "Prato: D.1 D.2(rif B.1)", "Muri: E.1"}));

    TabellaCapitoli t;
    t.Riempie(DatiDelComputo(*c.motore, false, false));
    t.Decodifica();
    EXPECT_EQ(t.Cella(RigaTitolo(t, "Fondazioni"), Importo), "170,00"); // 7 × 20 + (1 + 5) × 5
    Risposte r;
    const DomandeCapitoli d = r.Domande();
    // Scavi to the end, Prato renamed, a new chapter at the end, the sub-group Finiture gone.
    InFondo(t, RigaTitolo(t, "Scavi"), d);
    t.ScriveTesto(RigaTitolo(t, "Prato"), Titolo, "Prato e siepi");
    t.riga = t.Chiusura();
    ASSERT_TRUE(t.Inserisce(2, d));
    t.ScriveTesto(t.riga, Titolo, "Irrigazione");
    t.riga = RigaTitolo(t, "Finiture");
    r.si = {true};
    ASSERT_TRUE(t.Elimina(true, d));
    // A single titled sub-group is refused until its title goes.
    EXPECT_EQ(t.VerificaStrutturaCapitoli(),
              MessaggiCapitoli::UnicoSottogruppo.arg(1) + MessaggiCapitoli::Acapo
                  + MessaggiCapitoli::ConsiglioCancellare);
    t.ScriveTesto(RigaTitolo(t, "Strutture"), Titolo, QString());
    EXPECT_EQ(t.VerificaStrutturaCapitoli(), "");

    const QList<RigaTabellaCapitoli> composta = t.ComponeTitoliCapitoli();
    const EsitoRiscrittura esito = RiscriveComputo(*c.motore, composta);
    ASSERT_TRUE(esito.eseguita);
    EXPECT_TRUE(esito.ristrutturato);
    EXPECT_EQ(esito.capitoloDaMostrare, 4); // Scavi was the chapter shown
    EXPECT_EQ(esito.nuovaPosizione, (QList<int>{0, 4, 1, 0, 2, 3}));
    // A reference to a chapter that now comes later becomes an ordinary row; the others follow.
    EXPECT_EQ(Struttura(c.foglio),
              (QStringList{"Fondazioni: B.1 B.2(ex)", "Prato e siepi: D.1 D.2(rif B.1)", "Muri: E.1",
                           "Scavi: A.1 A.2(rif A.1)", "Irrigazione:"}));
    QStringList testate;
    for (int k = 1; k <= NumeroCapitoli(c.foglio); ++k)
        testate << c.foglio.Cella(k, 0, 0);
    EXPECT_EQ(testate,
              (QStringList{Testata("Edificio//Fondazioni", "010101"), Testata("Esterni/Verde/Prato e siepi", "020101"),
                           Testata("Esterni/Recinzioni/Muri", "020201"), Testata("Esterni/Recinzioni/Scavi", "020202"),
                           Testata("Esterni/Recinzioni/Irrigazione", "020203")}));
    // The lump-sum chapter's amount went with it; the copied quantity kept its value.
    EXPECT_DOUBLE_EQ(ImportiComputo(1), totale - 33);

    // A full recalculation finds nothing to change, and the saved bill reads back the same.
    const QStringList dopo = Fotografia(c.foglio);
    c.motore->RicalcolaSub(0, false);
    EXPECT_EQ(Fotografia(c.foglio), dopo);
    QString errore;
    ASSERT_TRUE(SalvaComputo(c.foglio, 1, percorso, &errore)) << errore.toStdString();
    ComputoAperto riletto(percorso);
    EXPECT_EQ(Fotografia(riletto.foglio), dopo);
}

TEST(RiscritturaCapitoli, SoliTitoliSulPosto)
{
    const QString percorso = CartellaProva() + QStringLiteral("/Titoli_Vlm/Progetto01");
    ScriveComputoFile(percorso, CapitoliProva());
    ComputoAperto c(percorso);
    const QStringList prima = Fotografia(c.foglio);
    TabellaCapitoli t;
    t.Riempie(DatiDelComputo(*c.motore, false, false));
    t.Decodifica();
    // Unchanged, the composition gives back the bill's own headers: nothing changes.
    EsitoRiscrittura esito = RiscriveComputo(*c.motore, t.ComponeTitoliCapitoli());
    EXPECT_FALSE(esito.cambiato);
    EXPECT_EQ(Fotografia(c.foglio), prima);
    // A group made one lump-sum part: only the headers change, rows and items stay.
    Risposte r;
    r.si = {true};
    ASSERT_TRUE(t.CliccaMarcatore(RigaTitolo(t, "Esterni"), r.Domande()));
    t.ScriveTesto(RigaTitolo(t, "Esterni"), Codice, "EST");
    ASSERT_EQ(t.VerificaStrutturaCapitoli(), "");
    esito = RiscriveComputo(*c.motore, t.ComponeTitoliCapitoli());
    EXPECT_TRUE(esito.cambiato);
    EXPECT_FALSE(esito.ristrutturato);
    EXPECT_EQ(c.foglio.Cella(4, 0, 0),
              Testata("Esterni/Verde/Prato", "020101", QString(Segno::Corpo) + Segno::CodiceCorpo + "02  EST"));
    const QStringList dopo = Fotografia(c.foglio);
    for (qsizetype i = 0; i < prima.size(); ++i) {
        if (!prima.at(i).contains(QStringLiteral("Prato")) && !prima.at(i).contains(QStringLiteral("Muri"))) {
            EXPECT_EQ(dopo.at(i), prima.at(i));
        }
    }
    // Reopened, the editor shows the part again.
    TabellaCapitoli u;
    u.Riempie(DatiDelComputo(*c.motore, false, false));
    u.Decodifica();
    EXPECT_EQ(u.Cella(RigaTitolo(u, "Esterni"), Marcatore), QString(Segno::Paragrafo));
    EXPECT_EQ(u.Cella(RigaTitolo(u, "Esterni"), Codice), "EST");
    EXPECT_EQ(u.Cella(RigaTitolo(u, "Muri"), Codice), "");
}
