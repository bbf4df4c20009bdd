// The economic summary saved with its bill: the question when the options change, header line 4
// written as the summary says (and kept as stored otherwise), the slot's options read back,
// user schemes and the reset.

#include "accounting/OperazioniQuadro.h"
#include "core/Cartelle.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/file/FileComputo.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace C = CellaQuadro;

namespace {

QString ComputoSalva(const char* lavoro, const QString& riga4)
{
    const QString cartella = CartellaProva() + QStringLiteral("/salvaqdr/") + QString::fromLatin1(lavoro);
    QDir(cartella).removeRecursively();
    const QString computo = cartella + QStringLiteral("/Progetto01");
    ScriveFileProva(computo, RigheComputoProva(riga4));
    return computo;
}

// The bill's save as the worksheet does it: its header read and written by the bill file's
// own reader and writer, line 4 taking the options text given.
SalvaComputoQuadro SalvaComeIlFoglio(const QString& computo, QStringList* testi = nullptr)
{
    // The path is captured by value but the list by pointer, so a list passed in must outlive the
    // returned function. Each call appends one text, which lets a test count the saves as well as
    // check what they received.
    return [computo, testi](const QString& opzioni, Messaggi&) {
        if (testi)
            *testi << opzioni;
        QStringList righe;
        LeggeRigheFile(computo, righe);
        const ContestoComputo contesto = ContestoDaPercorso(computo);
        TestataComputo t = GestisceTestata(righe.mid(0, 5), contesto);
        t.TestoOpzioniSicurezza = opzioni;
        t.TitoloComputo = righe.at(5).mid(5);
        const QStringList testata = GestisceTestata(t, contesto);
        // Only the six header lines are replaced; the body of the bill goes back as it was read.
        for (int i = 0; i < 6; ++i)
            righe[i] = testata.at(i);
        return ScriveRigheFile(computo, righe);
    };
}

// The context is filled before the load, then the works' amounts are set, the old rounding is
// corrected and the totals come last, so that they add up the final amounts. An empty path gives
// the summary that belongs to no bill.
TabellaQuadro QuadroDelComputo(const QString& computo)
{
    // A default scheme left on disk would otherwise shape the rows the tests rely on.
    QFile::remove(PercorsoSchemaPredefinito());
    TabellaQuadro t;
    t.contesto.percorsoComputo = computo;
    t.contesto.importoLavori = 14000;
    t.contesto.sicurezza = t.contesto.sicurezzaConIncrementi = 420;
    t.contesto.testoSicurezza = QStringLiteral("Opzione 2");
    t.contesto.testoManodopera = QStringLiteral("Opzione 5");
    Messaggi messaggi;
    t.CaricaQuadro(PercorsoSchemaPredefinito(), messaggi);
    t.ImportiLavoriQuadro();
    t.CorreggeVecchioArrotondamento();
    t.CalcolaTotaliQuadro();
    return t;
}

} // namespace

TEST(SalvaQuadro, OpzioniNellaTestataDelComputo)
{
    SlotCorrente = NuovoPosto();
    const QString computo = ComputoSalva("Opzioni_Vlm", QStringLiteral("14000-*"));
    TabellaQuadro t = QuadroDelComputo(computo);
    EXPECT_EQ(OpzioniInTestata(computo), QStringLiteral("*"));
    // The part before "^" is safety, the amount 420.00 and option 2; the part after it is labour,
    // option 5.
    EXPECT_EQ(OpzioniDelQuadro(t), QStringLiteral("420.00*/2^*/5"));

    // The options differ from the bill's: NO saves nothing.
    QStringList domande;
    Messaggi messaggi;
    auto rispondeNo = [&domande](const QString& d) {
        domande << d;
        return false;
    };
    EXPECT_EQ(SalvaQuadro(t, false, rispondeNo, SalvaComeIlFoglio(computo), messaggi), EsitoSalvaQuadro::Annullato);
    // Asked exactly once, with the wording that goes with the false argument.
    EXPECT_EQ(domande, QStringList{DomandaOpzioniModificate(false)});
    EXPECT_TRUE(DomandaOpzioniModificate(false).endsWith(QStringLiteral("per non salvare.")));
    EXPECT_FALSE(DomandaOpzioniModificate(true).contains(QStringLiteral("ANNULLA")));
    // The question comes before any writing, so a NO leaves no summary file behind.
    EXPECT_FALSE(QFile::exists(PercorsoFileQuadro(computo)));

    // SI: the summary file, then the bill with the new options, then the slot's options.
    QStringList testi;
    EXPECT_EQ(SalvaQuadro(
                  t, false, [](const QString&) { return true; }, SalvaComeIlFoglio(computo, &testi), messaggi),
              EsitoSalvaQuadro::Salvato);
    EXPECT_TRUE(messaggi.isEmpty());
    // One entry means the bill was saved once, with the same text that OpzioniDelQuadro gives.
    EXPECT_EQ(testi, QStringList{QStringLiteral("420.00*/2^*/5")});
    EXPECT_EQ(OpzioniInTestata(computo), QStringLiteral("420.00*/2^*/5"));
    QStringList righe;
    LeggeRigheFile(computo, righe);
    // Only the options after the dash change; the amount 14000 stays.
    EXPECT_EQ(righe.at(3), QStringLiteral("14000-420.00*/2^*/5"));
    EXPECT_EQ(OpzioniSicurezza(SlotCorrente, 0), -1);
    EXPECT_EQ(OpzioniManodopera(SlotCorrente, 2), 0);
    EXPECT_FALSE(SalvataggioQuadro);

    // The same options again: saved without a question.
    EXPECT_EQ(SalvaQuadro(
                  t, false,
                  [](const QString&) {
                      ADD_FAILURE() << "nessuna domanda attesa";
                      return false;
                  },
                  SalvaComeIlFoglio(computo), messaggi),
              EsitoSalvaQuadro::Salvato);

    // A percentage of the works for the labour.
    t.testoManodopera = QStringLiteral("30.00% sui Lavori");
    ASSERT_EQ(SalvaQuadro(
                  t, true, [](const QString&) { return true; }, SalvaComeIlFoglio(computo), messaggi),
              EsitoSalvaQuadro::Salvato);
    LeggeRigheFile(computo, righe);
    EXPECT_EQ(righe.at(3), QStringLiteral("14000-420.00*/2^*30.00%"));
    EXPECT_EQ(OpzioniManodopera(SlotCorrente, 3), 30);

    // A bill that could not be saved is said.
    const SalvaComputoQuadro fallisce = [](const QString&, Messaggi& m) {
        m.append({TipoMessaggio::Errore, QStringLiteral("disco pieno")});
        return false;
    };
    EXPECT_EQ(SalvaQuadro(
                  t, false, [](const QString&) { return true; }, fallisce, messaggi),
              EsitoSalvaQuadro::Fallito);
    // The callback's own message is the only one: the failure is not reported twice.
    ASSERT_EQ(messaggi.size(), 1);
}

TEST(SalvaQuadro, SenzaQuadroLaTestataRestaComeScritta)
{
    // A bill without summary, read and written again by the bill file's own reader and writer,
    // keeps its lone "*"; so does the text the summary gives for it.
    const QString computo = ComputoSalva("Stella_Vlm", QStringLiteral("14000-*"));
    QStringList righe;
    ASSERT_TRUE(LeggeRigheFile(computo, righe));
    const ContestoComputo contesto = ContestoDaPercorso(computo);
    EXPECT_EQ(GestisceTestata(GestisceTestata(righe.mid(0, 5), contesto), contesto).at(3), QStringLiteral("14000-*"));
    QString s, m;
    // The folder was just emptied, so no summary exists at this path and the lone "*" is the
    // answer for a missing file.
    EXPECT_EQ(LeggeSicurezzaQuadro(s, m, computo + QStringLiteral("_Qdr")), QStringLiteral("*"));
    EXPECT_EQ(OpzioniInTestata(computo), QStringLiteral("*"));
}

TEST(SalvaQuadro, FileDanneggiatoNonSovrascritto)
{
    const QString computo = ComputoSalva("Guasto_Vlm", QStringLiteral("14000-*"));
    // The rows hold an "A" heading but no "B" one, and loading them flags the summary as damaged.
    // The last row is a user's own entry, which a save over the file would lose.
    const QByteArray senzaB = "\x01\r\n^\r\nOpzione/5^Opzione 5\r\n1     *\tA\t\t\tL A V O R I:\r\n"
                              "9\t\t1\t\triga dell'utente\t\t\t\t5,00\r\n";
    // Must be on disk before QuadroDelComputo runs, because the flag is set by its load.
    ScriveByteProva(PercorsoFileQuadro(computo), senzaB);
    const TabellaQuadro t = QuadroDelComputo(computo);
    ASSERT_TRUE(t.fileDanneggiato);
    Messaggi messaggi;
    EXPECT_EQ(SalvaQuadro(
                  t, false, [](const QString&) { return true; }, SalvaComeIlFoglio(computo), messaggi),
              EsitoSalvaQuadro::Fallito);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].testo, MessaggioQuadroNonSovrascritto());
    // Compared as bytes, so a rewrite with equivalent content would also be caught.
    EXPECT_EQ(LeggeByteProva(PercorsoFileQuadro(computo)), senzaB);

    // The reset removes it, and the summary is built from the scheme again.
    EliminaFileQuadro(computo);
    EXPECT_FALSE(QFile::exists(PercorsoFileQuadro(computo)));
    EXPECT_FALSE(QuadroDelComputo(computo).fileDanneggiato);
    EliminaFileQuadro(computo); // nothing left: nothing happens
}

TEST(SalvaQuadro, QuadroAutonomoESchemaUtente)
{
    QDir(CartellaGruppiQuadro()).removeRecursively();
    TabellaQuadro t = QuadroDelComputo(QString());
    // The edit and the project amount go in after the helper has computed its totals, hence the
    // second CalcolaTotaliQuadro before saving.
    t.ModificaCella(t.rigaB + 1, C::TotaleSotto, QStringLiteral("1.000"));
    t.importoProgetto = 1000.5;
    t.CalcolaTotaliQuadro();
    Messaggi messaggi;
    // Both callbacks are empty because without a bill there is no header to compare and nothing
    // else to save.
    ASSERT_EQ(SalvaQuadro(t, false, {}, {}, messaggi), EsitoSalvaQuadro::Salvato);
    QStringList righe;
    ASSERT_TRUE(LeggeRigheFile(PercorsoFileQuadro(QString()), righe));
    // The project amount 1000.5 is written as "1.000,50". The literal is split after the control
    // character, since the hex escape would otherwise swallow the digit 1.
    EXPECT_EQ(righe.at(0), QStringLiteral("\x01") + QStringLiteral("1.000,50"));
    EXPECT_EQ(righe.at(2), QStringLiteral("Opzione/2^Opzione 5"));

    ASSERT_TRUE(SalvaSchemaUtente(t, QStringLiteral("QuadroUtente01(prova).Txt"), messaggi));
    ASSERT_TRUE(LeggeRigheFile(CartellaGruppiQuadro() + QStringLiteral("/QuadroUtente01(prova).Txt"), righe));
    EXPECT_EQ(righe.size(), 24);
    // The row ends at its description: a scheme keeps the structure and not the amounts.
    EXPECT_EQ(righe.at(0), QStringLiteral("1\t\tLavori in economia previsti in progetto ed esclusi dall'applato"));
    // A name that climbs out of the scheme folder is refused, and the next check confirms that no
    // file appeared above it.
    EXPECT_FALSE(SalvaSchemaUtente(t, QStringLiteral("../fuori.Txt"), messaggi));
    EXPECT_FALSE(QFile::exists(CartellaProgramma() + QStringLiteral("/fuori.Txt")));
    // This path belongs to no job folder, so no helper empties it; left there, it would be loaded
    // by the next summary without a bill.
    QFile::remove(PercorsoFileQuadro(QString()));
}

TEST(SalvaQuadro, QuandoIlQuadroNonSiApre)
{
    // An empty string means the summary may open. When the first argument is true, the second
    // decides and even "progetto" is refused; when it is false, the kind of bill decides, so
    // "variante" passes and "sal" does not.
    EXPECT_EQ(RifiutoQuadroEconomico(true, false, QString()), QString());
    EXPECT_TRUE(RifiutoQuadroEconomico(true, true, QStringLiteral("progetto"))
                    .startsWith(QStringLiteral("Procedura attivabile autonomamente")));
    EXPECT_EQ(RifiutoQuadroEconomico(false, true, QStringLiteral("variante")), QString());
    EXPECT_EQ(RifiutoQuadroEconomico(false, true, QStringLiteral("sal")),
              QStringLiteral("Questa procedura è disponibile solamente per Computi di Progetto o di Variante."));
}
