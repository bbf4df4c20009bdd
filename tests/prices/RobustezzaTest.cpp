// The readers of price-list files fed damaged copies of valid ones: installed packages and
// users' archives come from outside, so no byte of them may crash, hang or leak out of the
// tariff folder.

#include "SupportoPrezzi.h"

#include "prices/archivi/ArchiviLavoro.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/FileTariffa.h"
#include "prices/archivi/IndiceTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/archivi/UnitaMisura.h"

#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/FileDanneggiati.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"
#include "core/Vocabolario.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Whatever an earlier run left in the folder is removed before it is made again, so a stale file
// cannot be read in place of the damaged copy under test.
QString CartellaRobustezza(const QString& nome)
{
    const QString c = CartellaProva() + "/PrezziRobusti/" + nome;
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    return c;
}

} // namespace

TEST(Robustezza, IndiceDellaTariffa)
{
    const QString cartella = CartellaRobustezza("Indice");
    const QString file = cartella + "/0_Indice";
    // Two shapes of index: the flat one, with group lines and "^" lines under a group, and the
    // chaptered one, where leading tabs give the depth. Both go through the readers of both
    // shapes, so each reader also meets text meant for the other.
    struct Caso {
        const char* nome;
        QByteArray valido;
    } casi[] = {
        {"semplice", B("Euro%\n0_Note\tNote\nA1\tGruppo A1\nE01\tScavi\n^100\tfino a 100\n^200\toltre 100\n\nresto\n")},
        {"a capitoli",
         B("\\Opere edili\nOpere edili (E.01-E.05)\nImpianti (I.01-I.09)\n\tElettrici (I.01-I.04)\n"
           "\t\tCavi (I.01)\n\tIdraulici (I.05-I.09)\n")},
    };
    for (const Caso& caso : casi) {
        for (const FileDanneggiato& d : FileDanneggiati(caso.valido)) {
            SCOPED_TRACE(std::string(caso.nome) + ", " + d.nome.toStdString());
            ScriveByteProva(file, d.byte);
            IndiceTariffa indice;
            QString errore;
            // A refusal is a good outcome for a damaged copy, as long as it comes with a message
            // for the user.
            if (!LeggeIndiceTariffa(file, indice, &errore)) {
                EXPECT_FALSE(errore.isEmpty());
            }
            // Called even after a refusal, so these two must also cope with an index left empty or
            // partly filled.
            indice.Valuta();
            indice.ConIncidenze();
            for (const GruppoIndice& g : indice.gruppi) {
                // A group file named by the index stays inside the tariff folder.
                const QString gruppo = PercorsoGruppo(cartella, g.nomeFile);
                // An empty path counts as a refused name. Otherwise cleanPath folds the ".."
                // first: "Indice/../x" becomes a path beside "Indice" and fails the prefix. The
                // closing "/" keeps a sibling folder such as "Indice2" from passing as the same
                // one.
                if (!gruppo.isEmpty()) {
                    EXPECT_TRUE(QDir::cleanPath(gruppo).startsWith(cartella + "/")) << (gruppo).toStdString();
                }
            }
            QString rigo1;
            LeggeRigo1Indice(file, rigo1);

            AlberoCapitoli albero;
            if (!LeggeAlberoCapitoli(file, albero, &errore)) {
                EXPECT_FALSE(errore.isEmpty());
            }
            // The grid is taken from the tree whether or not the reading succeeded, and its paths
            // are assigned before the rows are looked up below.
            QList<RigoCapitoli> griglia = albero.Griglia();
            AssegnaPercorsiCapitoli(griglia);
            for (int r = 0; r < griglia.size(); ++r) {
                // A copy of the counter, so that a row changed by the call does not disturb the
                // loop. Whatever row comes back must still lie inside the grid.
                int riga = r;
                ComponePercorsoCapitolo(riga, griglia);
                EXPECT_GE(riga, 0);
                EXPECT_LT(riga, griglia.size());
                const QString sotto = CartellaCapitolo(cartella, griglia.at(r)[0]);
                if (!sotto.isEmpty()) {
                    EXPECT_TRUE(QDir::cleanPath(sotto).startsWith(cartella)) << (sotto).toStdString();
                }
            }
            for (const CapitoloTariffa& c : albero.capitoli) {
                QString primo, ultimo;
                // The results of these calls are not compared with anything: on a damaged chapter
                // text it is enough that they return. In the valid text E.02.010 falls within the
                // first chapter, E.01-E.05.
                IntervalloCapitolo(c.testo, primo, ultimo);
                CodiceNelCapitolo(c.testo, "E.02.010");
                TitoloCapitoloTariffa(c.Percorso());
            }
            CapitoloDaRigo1(albero.rigo1);
            // Reading must not repair or rewrite: the file still holds exactly the damaged bytes
            // written at the start of the round.
            EXPECT_EQ(LeggeByteProva(file), d.byte);
        }
    }
}

TEST(Robustezza, ArchivioDegliArticoli)
{
    // A group file, an internal-prices archive and a lump-sum archive in one text: every
    // header form, the incidence block with its analysis, short texts.
    const QByteArray valido =
        B("Preambolo\nArt. A1.01 Mq|10.00\nArticolo del gruppo A1\nsu due righe\n"
          "<Manodopera=10% Sicurezza=1%>\nridotto\nArt. Np001 Mq|12.50/11.00\nNuovo\n"
          "<Manodopera=30% Sicurezza=2%\nanalisi del prezzo>\n\nArt. C01  %%|500/500\nCorpo\n<>\n\n"
          "Art. \x01 Kg~|3,50\nsenza codice\n");
    for (const FileDanneggiato& d : FileDanneggiati(valido)) {
        SCOPED_TRACE(d.nome.toStdString());
        // No file is involved here: the bytes are decoded in memory and the functions below work
        // on the resulting text.
        const QString testo = DaCp1252(d.byte);
        const ArchivioArticoli archivio = DivideArchivio(testo);
        for (const BloccoArticolo& a : archivio.articoli) {
            a.Codice();
            a.Unita();
            a.Prezzo();
            IncidenzeDaBlocco(a.incidenze);
            // A record read and composed again gives the same record.
            const BloccoArticolo ancora = LeggeBloccoArticolo(ComponeBloccoArticolo(a));
            // Only the header and the code are compared, so this check asks nothing of how the
            // body texts come back.
            EXPECT_EQ(ancora.intestazione, a.intestazione);
            EXPECT_EQ(ancora.Codice(), a.Codice());
        }
        ComponeArchivio(archivio);
        QString unita, prezzo;
        SeparaCodice(testo, unita, prezzo);
        // Here the reader of one record gets the whole archive, and so meets several headers in a
        // single text.
        LeggeBloccoArticolo(testo);
        const QHash<QString, int> indice = IndiceIntestazioni(testo);
        // "NP001" differs in case from the "Np001" of the valid text, and "x" heads no article
        // there, so both present and absent codes are tried on each copy.
        for (const QString& codice :
             {QString("A1.01"), QString("NP001"), QString("C01"), QString(Segno::Separatore1), QString("x")}) {
            const int p = VedeRigoCodice(testo, codice);
            EXPECT_GE(p, 0);
            EXPECT_LE(p, testo.size());
            for (int parte = 0; parte <= 5; ++parte) {
                // Starting from -1 makes a success that leaves either value unset fail the checks
                // below. The sum matters too: a start of 20 and a length of 5 would overrun a text
                // of 24 characters.
                int inizio = -1, lunghezza = -1;
                if (IntervalloParteArticolo(testo, codice, parte, inizio, lunghezza)) {
                    EXPECT_GE(inizio, 0);
                    EXPECT_GE(lunghezza, 0);
                    EXPECT_LE(inizio + lunghezza, testo.size());
                }
            }
            // A p of 0 is skipped, since p - 1 would hand a negative position to FineArticolo.
            if (p > 0) {
                EXPECT_LE(FineArticolo(testo, p - 1), testo.size());
            }
        }
        for (const char* parola : {"p", "", "e"}) {
            // The cleaning works in place, so each word starts from a fresh copy of the damaged
            // text. The empty word is tried as well, being the one on which a search loop could
            // fail to advance.
            QString t = testo;
            PulisceTesto(t, QString::fromLatin1(parola), true);
        }
        LeggeIncidenzeArticolo(testo);
        EXPECT_EQ(indice.size() >= 0, true);
    }
}

// The same kind of damage, met through the whole fetch: tariffs loaded from a program folder, and
// tariff and article chosen through the program's global state.
TEST(Robustezza, ArticoliPrelevatiDaFileDanneggiati)
{
    ProgrammaProva programma("PrelievoRobusto");
    const QString gruppo = programma.prezzari + "/Ufficiale Prova/A1";
    const QString interni = programma.lavoro + "/0_In1";
    const QByteArray validoGruppo = LeggeByteProva(gruppo);
    const QByteArray validoInterni = LeggeByteProva(interni);
    // An empty group file would mean that the fixture was not written, and damaging nothing would
    // prove nothing.
    ASSERT_FALSE(validoGruppo.isEmpty());
    Messaggi messaggi;
    // The tariffs are loaded while their files are still whole; the damage below touches only the
    // archives read by the later fetches.
    ASSERT_TRUE(CaricaPrezzari(messaggi));
    // The internal prices are read from the current work folder, where "0_In1" lies.
    PercorsoCorrente = programma.lavoro;
    struct Caso {
        QString file, tariffa, codice;
        QByteArray valido;
    } casi[] = {{gruppo, "Ufficiale Prova", "A1.01", validoGruppo},
                {interni, "Prezzi Interni", "Np001", validoInterni}};
    for (const Caso& caso : casi) {
        for (const FileDanneggiato& d : FileDanneggiati(caso.valido, 80, 30)) {
            SCOPED_TRACE(caso.codice.toStdString() + ", " + d.nome.toStdString());
            ScriveByteProva(caso.file, d.byte);
            // The marker passed as the unit makes the first call forget the archives kept. Without
            // it the second call could answer from the previous copy instead of the bytes just
            // written.
            QString unita(Marcatori::SenzaCodice), prezzo, contratto, esteso, ridotto;
            PrelevaArticolo(unita, prezzo, contratto, esteso, ridotto, messaggi);
            TariffaCorrente = caso.tariffa;
            ArticoloCorrente = caso.codice;
            // The unit must no longer hold the marker, or the second call would be another request
            // to forget rather than a fetch.
            unita.clear();
            PrelevaArticolo(unita, prezzo, contratto, esteso, ridotto, messaggi);
            EXPECT_EQ(LeggeByteProva(caso.file), d.byte);
        }
        // The valid bytes go back before the next case, so only one archive at a time is damaged.
        ScriveByteProva(caso.file, caso.valido);
    }
    // The state set above is global and would outlive this test's program folder.
    AzzeraStatoPrezzi();
}

TEST(Robustezza, FileLateraliSchemaEUnita)
{
    const QString cartella = CartellaRobustezza("Laterali");
    // In "0_Incidenze" and "0_Ridotti" character 1 opens an entry and character 2 parts its code
    // from its value, which may run over several lines.
    struct Caso {
        QString nome;
        QByteArray valido;
    } casi[] = {
        {"0_Incidenze",
         B("\x01"
           "B.01.001\x02"
           "12.5/3\n\x01"
           "B.01.002\x02/2\n")},
        {"0_Ridotti",
         B("\x01"
           "B.01.001\x02Ridotto\nsu due righe\n\x01"
           "B.01.002\x02"
           "Altro\n")},
        {"SchemaCodice.Txt", B("Schema\t00.00.000\nseconda riga\n")},
        {QString::fromUtf8("0_Unità.txt"), B("Mq\tPer ogni metro quadrato\nx?\tignota\nVano.\nMl\tmetro lineare\n")},
        {"Unita.txt", B("Mq\tmetro quadro\nKg\tchilogrammo\n")},
        {"UnitaVecchie.txt", B("Mq\nmetro quadro\nKg\nchilogrammo\n")},
    };
    for (const Caso& caso : casi) {
        // The name matters: LeggeSchemaCodice and LeggeUnitaTariffa receive only the folder and
        // look for their files in it.
        const QString file = cartella + "/" + caso.nome;
        for (const FileDanneggiato& d : FileDanneggiati(caso.valido)) {
            SCOPED_TRACE(caso.nome.toStdString() + ", " + d.nome.toStdString());
            ScriveByteProva(file, d.byte);
            QString valore;
            // Beside two real codes, the empty one and the two separators themselves are looked
            // up, since they could match the structure of the file instead of an entry.
            for (const char* codice : {"B.01.001", "B.01.002", "", "\x01", "\x02"}) {
                LeggeVoceLaterale(file, QString::fromLatin1(codice), valore);
                CercaVoceLaterale(DaCp1252(d.byte), QString::fromLatin1(codice), valore);
            }
            IncidenzeDaValore(valore);
            LeggeSchemaCodice(cartella);
            LeggeUnitaTariffa(cartella);
            UnitaUtente utente;
            QString errore;
            // This reader is given each of the six files, not only those of units, so it also
            // meets content of another kind.
            if (!LeggeUnitaUtente(file, utente, &errore)) {
                EXPECT_FALSE(errore.isEmpty());
            }
            EXPECT_EQ(LeggeByteProva(file), d.byte);
        }
        // Otherwise the last damaged copy would stay in the folder and be found by the readers of
        // the next case.
        QFile::remove(file);
    }
}

TEST(Robustezza, ArchivioInterniVecchio)
{
    // Nothing, three bytes that are no archive, and a plain old archive. The length 3 is given
    // because the last byte is zero and would otherwise end the string early.
    for (const QByteArray& contenuto : {QByteArray(), QByteArray("\xFF\xFE\x00", 3), B("Art. X Mq|1\nvecchio\n")}) {
        const QString lavoro = CartellaRobustezza("InE");
        ScriveByteProva(lavoro + "/0_InE", contenuto);
        // With a current archive already in place the old one may not take its name: it has to end
        // up as "0_InE.bak", whatever its bytes are.
        ScriveByteProva(lavoro + "/0_In1", "attuale");
        QString errore;
        ASSERT_TRUE(AggiornaArchivioInterni(lavoro, &errore)) << (errore).toStdString();
        // Neither archive is lost.
        EXPECT_EQ(LeggeByteProva(lavoro + "/0_In1"), "attuale");
        EXPECT_EQ(LeggeByteProva(lavoro + "/0_InE.bak"), contenuto);
    }
}
