/*
 * Loads price tariffs from scratch program folders, looks articles up by code and adapts their
 * prices to the currency and increments of a work. The calls under test take much of their input
 * from global state (SlotCorrente, TariffaCorrente, ArticoloCorrente, PercorsoCorrente,
 * ValutaLavoro) and leave results there too (PercorsoTariffa, IncidenzeArticolo), so a test sets
 * these before each call. Some lookups remember what they read, and several tests check when that
 * memory must be dropped. Problems are expected in the Messaggi list handed in by the caller,
 * while Prova().messaggi must stay empty wherever it is checked.
 */
#include "SupportoPrezzi.h"

#include "prices/archivi/FileTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/archivi/UnitaMisura.h"

#include "core/Cartelle.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each test starts from AzzeraStatoProgramma, which forgets the price caches too.
class Prezzi : public ::testing::Test { };

// One price list in the tariff table of a slot: currency, name, increment, "%" mark.
void ImpostaTariffa(int slot, int posizione, const QString& valuta, const QString& nome, const QString& incremento,
                    const QString& marca = QString())
{
    // The table is resized only when it has too few positions, so a test can set position 1 again
    // for each of its cases without changing the size. The number of positions is asked without a
    // slot, while the cells below are addressed by field, position and slot.
    if (TariffeLavoro.NumeroTariffe() < posizione)
        TariffeLavoro.Ridimensiona(posizione);
    TariffeLavoro(0, posizione, slot) = valuta;
    TariffeLavoro(1, posizione, slot) = nome;
    TariffeLavoro(2, posizione, slot) = incremento;
    // The mark is written even when the caller gives none, so an empty marca clears a "%" left at
    // the same position by an earlier call.
    TariffeLavoro(4, posizione, slot) = marca;
}

} // namespace

// The whole list is compared, so both the entries and their order count: each holds name, currency
// and a third field that may be empty, parted by tabs, and the tariff whose name begins with §
// comes last. Units gathered during the same load are checked by sample, one of them with an empty
// description and one that must have been left out.
TEST_F(Prezzi, CaricaPrezzariElencaLeTariffe)
{
    ProgrammaProva programma(QStringLiteral("scansione"));
    Messaggi messaggi;
    ASSERT_TRUE(CaricaPrezzari(messaggi));
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_EQ(ListaTariffeInstallate,
              (QStringList{QStringLiteral("A Capitoli\tEuro\t"), QStringLiteral("Gruppo Maligno\tEuro\t"),
                           QStringLiteral("Senza Marca\tEuro\t"), QStringLiteral("Ufficiale Prova\tEuro%\t%2s|00.|000"),
                           QStringLiteral("Vecchia Lire\tLire\t"), QString::fromUtf8("§Prova\tEuro\t")}));
    EXPECT_TRUE(Prova().messaggi.isEmpty()) << qPrintable(Prova().UltimoMessaggio());
    EXPECT_TRUE(ListaUnitaMisura.contains(QStringLiteral("Mq\tPer ogni metro quadrato")));
    EXPECT_TRUE(ListaUnitaMisura.contains(QStringLiteral("Vano\t")));
    EXPECT_FALSE(ListaUnitaMisura.contains(QStringLiteral("x?\tignota")));
}

// A tariff whose index names a chapter that cannot be used is left out, but the load as a whole
// still succeeds. The two index lines, one naming a folder that does not exist and one climbing
// out to the Lavori folder, must end in the same notice.
TEST_F(Prezzi, CaricaPrezzariSaltaIlCapitoloMancante)
{
    ProgrammaProva programma(QStringLiteral("capitolo_mancante"));
    for (const char* rigo : {"\\Sparito\n", "\\..\\..\\Lavori\n"}) {
        // Both rounds run inside one test, so the price state is cleared by hand; otherwise the
        // second load could start from what the first one left.
        AzzeraStatoPrezzi();
        ScriveByteProva(programma.prezzari + QLatin1Char('/') + QStringLiteral("A Capitoli/0_Indice"),
                        B(rigo) + B("Opere edili (E.01-E.05)\n"));
        Messaggi messaggi;
        ASSERT_TRUE(CaricaPrezzari(messaggi));
        EXPECT_FALSE(ListaTariffeInstallate.join(QLatin1Char('\n')).contains(QStringLiteral("A Capitoli")));
        // Five is the six tariffs listed by CaricaPrezzariElencaLeTariffe less A Capitoli: one bad
        // index costs no other tariff.
        EXPECT_EQ(ListaTariffeInstallate.size(), 5);
        ASSERT_EQ(messaggi.size(), 1);
        // The kind is Informazione and not Errore because the program can go on with the remaining
        // tariffs; Errore is what SenzaTariffeIlProgrammaNonParte expects when none is left.
        EXPECT_EQ(messaggi.at(0).tipo, TipoMessaggio::Informazione);
        EXPECT_TRUE(messaggi.at(0).testo.startsWith(QString::fromUtf8(
            "Attenzione!!\nLa tariffa A Capitoli non sarà caricata perchè non è stato trovato il file\n")))
            << qPrintable(messaggi.at(0).testo);
        EXPECT_TRUE(
            messaggi.at(0).testo.endsWith(QStringLiteral("\nfondamentale per il corretto utilizzo del'archivio.")));
    }
}

TEST_F(Prezzi, CaricaPrezzariSaltaLIndiceDanneggiato)
{
    ProgrammaProva programma(QStringLiteral("indice_danneggiato"));
    // The second case damages the index of a chapter, not of the tariff itself, and still the
    // whole tariff A Capitoli must be dropped.
    struct Caso {
        const char* file; // emptied, or made a folder so that it cannot be read
        bool cartella;
        const char* tariffa;
    } casi[] = {
        {"Vecchia Lire/0_Indice", false, "Vecchia Lire"},
        {"A Capitoli/Opere edili/0_Indice", false, "A Capitoli"},
        {"Senza Marca/0_Indice", true, "Senza Marca"},
    };
    for (const auto& c : casi) {
        const QString file = programma.prezzari + QLatin1Char('/') + QString::fromUtf8(c.file);
        // Kept so that the end of the round can put the index back. Without that, the second case
        // would find two tariffs missing, and the count of five and the single message would both
        // fail.
        const QByteArray originale = LeggeByteProva(file);
        // The file has to go first, since mkpath cannot make a folder where a file of that name
        // stands.
        QFile::remove(file);
        if (c.cartella)
            ASSERT_TRUE(QDir().mkpath(file));
        else
            ScriveByteProva(file, B("  \n"));
        // The state of the previous round is cleared before the damaged index is read, so that the
        // list and the message come from this load alone.
        AzzeraStatoPrezzi();
        Messaggi messaggi;
        ASSERT_TRUE(CaricaPrezzari(messaggi));
        EXPECT_FALSE(ListaTariffeInstallate.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.tariffa))) << c.file;
        EXPECT_EQ(ListaTariffeInstallate.size(), 5) << c.file;
        ASSERT_EQ(messaggi.size(), 1) << c.file;
        // The message carries the full path of the damaged file, which for A Capitoli is the index
        // inside Opere edili; the tariff is named by its top folder.
        EXPECT_EQ(messaggi.at(0).testo,
                  QStringLiteral("Attenzione!!\nLa tariffa ") + QString::fromUtf8(c.tariffa)
                      + QString::fromUtf8(" non sarà caricata perchè il file\n") + file
                      + QString::fromUtf8("\nè vuoto o non può essere letto."));
        // Nothing is rewritten on a guess.
        if (c.cartella)
            QDir(file).removeRecursively();
        else
            EXPECT_EQ(LeggeByteProva(file), B("  \n"));
        // By now a folder put in place of the index has been removed, so the path is free for the
        // file again.
        ScriveByteProva(file, originale);
    }
}

// Loading must fail, with one error, in two different situations that have different texts: the
// tariff folder does not exist, or it exists but holds nothing that counts as a tariff.
TEST_F(Prezzi, SenzaTariffeIlProgrammaNonParte)
{
    ProgrammaProva programma(QStringLiteral("senza_tariffe"));
    QDir(programma.prezzari).removeRecursively();
    Messaggi messaggi;
    EXPECT_FALSE(CaricaPrezzari(messaggi));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].tipo, TipoMessaggio::Errore);
    EXPECT_EQ(messaggi[0].testo,
              QString::fromUtf8("Il programma non può continuare perchè manca la cartella delle tariffe.\n"
                                "Per consentire l'avvio del programma è sufficiente installare anche una sola delle "
                                "tariffe presenti nel pacchetto di installazione."));

    // Only the analysis folder and a folder without index: no tariff at all.
    ScriveByteProva(programma.prezzari + QLatin1Char('/') + QStringLiteral("#perAnalisi/0_Indice"), B("Euro\nA\tx\n"));
    ScriveByteProva(programma.prezzari + QLatin1Char('/') + QStringLiteral("Vuota/G01"), B("Art. G Mq|1\nx\n<>\n"));
    // Emptied so that the count of one below speaks of the second load only.
    messaggi.clear();
    EXPECT_FALSE(CaricaPrezzari(messaggi));
    // The analysis folder has a proper index and yet does not enter the list, so its presence
    // cannot make up for missing tariffs.
    EXPECT_TRUE(ListaTariffeInstallate.isEmpty());
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].tipo, TipoMessaggio::Errore);
    EXPECT_EQ(messaggi[0].testo, QStringLiteral("Impossibile avviare l'applicazione per mancanza di Prezzari."));
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

TEST_F(Prezzi, TrovaLeTariffeFornite)
{
    // The program folder filled at first start from the data the program ships.
    struct Programma {
        // The value is read when the object is built, so ripristino has to be declared before the
        // qputenv below. The destructor puts it back also when a failed ASSERT leaves the test
        // early, and later tests keep their own program folder.
        QByteArray vecchio = qgetenv("VELMIRAN_PROGRAMMA");
        ~Programma() { qputenv("VELMIRAN_PROGRAMMA", vecchio); }
    } ripristino;
    // The variable must point to the new folder before PreparaCartellaProgramma runs, and
    // CaricaPrezzari then reads the tariffs that call has put there.
    qputenv("VELMIRAN_PROGRAMMA", (CartellaProva() + QStringLiteral("/programma_fornito")).toLocal8Bit());
    ASSERT_TRUE(PreparaCartellaProgramma());
    Messaggi messaggi;
    ASSERT_TRUE(CaricaPrezzari(messaggi));
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_EQ(
        ListaTariffeInstallate,
        (QStringList{QStringLiteral("Listino Valmorena 2024\tEuro%\t4.|000"),
                     QStringLiteral("Prezzi Collerosso 2023\tEuro\t"),
                     QStringLiteral("Tariffa Borgoantico 1998\tLire\t"), QString::fromUtf8("§Lavori Propri\tEuro\t")}));

    struct Caso {
        const char* tariffa;
        const char* codice;
        const char* unita;
        // A leading star, as in *14.70, belongs to the price text and Preleva hands it on
        // unchanged. It is AdeguaPrezzoTariffa that drops it, as *12.50 becoming 13.75 shows in
        // PrezziAdeguatiAlLavoro.
        const char* prezzo;
    } casi[] = {
        {"Listino Valmorena 2024", "ED01.020", "Mc", "14.20"},
        {"Listino Valmorena 2024", "ED01.140", "T", "*14.70"},
        {"Listino Valmorena 2024", "ED02.040", "Mc", "265.00"},
        {"Listino Valmorena 2024", "ED03.060", "Mq", "16.70"},
        {"Prezzi Collerosso 2023", "ST.01.020", "Mq", "1.90"},
        {"Prezzi Collerosso 2023", "IE.02.010", "Cad", "1240.00"},
        {"Prezzi Collerosso 2023", "SG.01.020", "Cad", "96.00"},
        {"Tariffa Borgoantico 1998", "BA02.003", "Kg", "16800"},
        {"§Lavori Propri", "LP02 002", "Mq", "18.90"},
    };
    for (const auto& c : casi) {
        const Prelevato p = Preleva(QString::fromUtf8(c.tariffa), QString::fromUtf8(c.codice));
        EXPECT_EQ(p.unita, QString::fromUtf8(c.unita)) << c.codice;
        EXPECT_EQ(p.prezzo, QString::fromUtf8(c.prezzo)) << c.codice;
        // The wording of the shipped articles is not fixed here, only that there is some.
        EXPECT_FALSE(p.esteso.isEmpty()) << c.codice;
    }
}

// Two steps are checked: CercaGruppoCodice picks a group for a code, and VerificaSottogruppo says
// whether a code lies within a group with a ^ limit. They can disagree: E01.250 is given the group
// E01^200 for want of a better one, although the second table says it is not inside it.
TEST_F(Prezzi, GruppoESottogruppoDelCodice)
{
    ProgrammaProva programma(QStringLiteral("gruppi"));
    struct Caso {
        const char* tariffa;
        const char* codice;
        const char* gruppo;
    } casi[] = {
        {"Ufficiale Prova", "E01.050", "E01^100"}, {"Ufficiale Prova", "e01.150", "E01^200"},
        {"Ufficiale Prova", "E01.250", "E01^200"}, {"Ufficiale Prova", "A1.01", "A1"},
        {"Ufficiale Prova", "A10.01", "A1"}, // the first token that begins the code wins
        {"Ufficiale Prova", "Z.99", "E02"},  // no token: the last one read
        {"Ufficiale Prova", "", "0_Note"},   // no code: the first group
        {"A Capitoli", "E.03.010", "E.03"},        {"A Capitoli", "I.05.010", "I.05"},
        {"Senza Indice", "G.01", "invariato"},
    };
    for (const auto& c : casi) {
        // Set to a marker before each call, because a tariff without index must leave the variable
        // alone; Senza Indice expects the marker back, and no message.
        QString gruppo = QStringLiteral("invariato");
        ArticoloCorrente = QString::fromUtf8(c.codice);
        Messaggi messaggi;
        CercaGruppoCodice(QString::fromUtf8(c.tariffa), gruppo, messaggi);
        EXPECT_TRUE(messaggi.isEmpty());
        EXPECT_EQ(gruppo, QString::fromUtf8(c.gruppo)) << c.tariffa << " " << c.codice;
    }

    // The part after ^ is an upper limit and is itself included: E01.100 is inside E01^100,
    // E01.150 is not. The limit may also be a letter, so E01.C falls outside E01^B, and the case
    // of the code does not matter, as e01.150 shows.
    struct Sotto {
        const char* gruppo;
        const char* codice;
        bool dentro;
    } sotto[] = {
        {"E01^100", "E01.050", true}, {"E01^100", "E01.100", true},  {"E01^100", "E01.150", false},
        {"E01^200", "e01.150", true}, {"E01^200", "E01.250", false}, {"E01^B", "E01-a-B", true},
        {"E01^B", "E01.C", false},
    };
    for (const auto& s : sotto)
        EXPECT_EQ(VerificaSottogruppo(QString::fromUtf8(s.gruppo), QString::fromUtf8(s.codice)), s.dentro)
            << s.gruppo << " " << s.codice;
}

TEST_F(Prezzi, PrelevaArticoloDaOgniArchivio)
{
    ProgrammaProva programma(QStringLiteral("preleva"));
    // The slot, the path of the work and its reference bill are set along with the tariff table
    // because the cases also cover Prezzi Interni and CorpiDopera, not just the installed tariffs.
    PercorsoCorrente = programma.lavoro + QStringLiteral("/SAL_01");
    SlotCorrente = 1;
    ComputiRiferimento(1, 1) = QStringLiteral("Progetto01");
    ImpostaTariffa(1, 1, QStringLiteral("Euro"), QStringLiteral("Ufficiale Prova"), QStringLiteral("0"),
                   QStringLiteral("%"));
    ImpostaTariffa(1, 2, QStringLiteral("Euro"), QStringLiteral("Senza Marca"), QStringLiteral("0"));

    struct Caso {
        const char* tariffa;
        const char* codice;
        const char* unita;
        const char* prezzo;
        const char* contratto;
        const char* esteso;
        const char* ridotto;
        // Two figures stand side by side, each with three digits, a point and two decimals:
        // 025.00003.50 is 25.00 followed by 3.50. An article found without its incidence block
        // gives an empty text, one not found leaves the value that was there before.
        const char* incidenze;
    } casi[] = {
        {"Ufficiale Prova", "E01.050", "Mc", "5.00", "", "Scavo fino a 50", "", "025.00003.50"},
        // An RTF group file; an official tariff gives no short text.
        {"Ufficiale Prova", "e02.010", "Mq", "45.00", "", "Muratura in blocchi\nsu due righe", "", "040.00003.00"},
        {"Ufficiale Prova", "E02.020", "Mq", "30.00", "", "Tramezzo", "", "000.00000.00"},
        {"Ufficiale Prova", "E01.250", "Mc", "7.00", "", "Scavo 250", "", "000.00000.00"},
        {"Ufficiale Prova", "A10.01", "", "", "", "", "", "prima"},
        {"Senza Marca", "B.01.001", "Mq", "12.00", "", "Primo", "", "012.50000.00"},
        {"Senza Marca", "B.01.002", "Mq", "13.00", "", "Secondo", "", "000.00000.00"},
        // No incidence block: nothing is taken from the article after it.
        {"Senza Marca", "B.01.003", "Mq", "14.00", "", "Terzo senza blocco", "", ""},
        {"Senza Marca", "B.01.004", "Ml", "*12.50", "", "Quarto", "", "005.00001.00"},
        {"A Capitoli", "I.01.010", "Ml", "3.00", "", "Cavo", "", "000.00000.00"},
        {"Vecchia Lire", "L01.001", "Mq", "1000", "", "In lire", "", "000.00000.00"},
        {"§Prova", "PR01 001", "Mc", "0.00", "",
         "L'archivio della Tariffa Creata dall'utente è vuoto.\nEDITARE e, eventualmente, AGGIUNGERE (vedi altri "
         "comandi).",
         "", "000.00000.00"},
        {"Prezzi Interni", "Np001", "Mq", "12.50", "11.00", "Nuovo prezzo", "Ridotto Np001", "030.00002.00"},
        {"Prezzi Interni", "np002", "Kg", "3.00", "2.70", "Secondo nuovo prezzo", "Ridotto Np002", "000.00000.00"},
        {"CorpiDopera", "C1", "%%", "850.00", "850.00", "Opere edili\nCorpo unico", "Breve del corpo", "000.00000.00"},
        {"Gruppo Maligno", "X.01", "", "", "", "", "", "prima"},
        {"Nessuna", "X.01", "", "", "", "", "", "prima"},
    };
    for (const auto& c : casi) {
        // The marker tells an untouched variable from an emptied one: A10.01 goes to group A1 by
        // its first token, no article is found there and "prima" stays, while B.01.003 is found
        // without a block and must replace it with an empty text.
        IncidenzeArticolo = QStringLiteral("prima");
        const Prelevato p = Preleva(QString::fromUtf8(c.tariffa), QString::fromUtf8(c.codice));
        EXPECT_TRUE(p.messaggi.isEmpty()) << c.codice;
        EXPECT_EQ(p.unita, T(c.unita)) << c.tariffa << " " << c.codice;
        // An empty unit is the sign that no article was found. For such rows only the incidences
        // are compared, and the other expected fields of the table are not looked at.
        if (p.unita.isEmpty()) {
            EXPECT_EQ(IncidenzeArticolo, T(c.incidenze)) << c.codice;
            continue;
        }
        EXPECT_EQ(p.prezzo, T(c.prezzo)) << c.codice;
        EXPECT_EQ(p.contratto, T(c.contratto)) << c.codice;
        EXPECT_EQ(p.esteso, T(c.esteso)) << c.codice;
        EXPECT_EQ(p.ridotto, T(c.ridotto)) << c.codice;
        EXPECT_EQ(IncidenzeArticolo, T(c.incidenze)) << c.codice;
    }
    // A path taken from an installed index never leaves the tariff folder.
    Preleva(QStringLiteral("Gruppo Maligno"), QStringLiteral("X.01"));
    // PercorsoTariffa tells of the last lookup only, and the last row of the table was Nessuna, so
    // the lookup in Gruppo Maligno is repeated just before this check. An empty path means that no
    // file was chosen.
    EXPECT_EQ(PercorsoTariffa, QString());
    EXPECT_TRUE(Prova().messaggi.isEmpty()) << qPrintable(Prova().UltimoMessaggio());
}

// The chapter is worked out from the code, first without writing anything, then with
// MemorizzaCapitolo on, when the first line of the root index is rewritten with the chapter used.
// Later steps rely on the chapter recorded by earlier ones, so their order cannot be changed.
TEST_F(Prezzi, CapitoloSceltoDalCodiceEMemorizzato)
{
    ProgrammaProva programma(QStringLiteral("capitoli"));
    const QString radice = programma.prezzari + QStringLiteral("/A Capitoli/0_Indice");
    const QByteArray originale = LeggeByteProva(radice);
    TariffaCorrente = QStringLiteral("A Capitoli");
    Messaggi messaggi;

    // The rows depend on their order: Z.01.001 fits no range and is expected in Opere edili/E.03
    // only because the row before it went there.
    struct Caso {
        const char* codice;
        const char* file;
    } casi[] = {
        {"I.05.010", "A Capitoli/Impianti/Idraulici/I.05"},
        {"I.01.010", "A Capitoli/Impianti/Elettrici/I.01"}, // the grouping row does not take it
        {"e.03.010", "A Capitoli/Opere edili/E.03"},
        {"Z.01.001", "A Capitoli/Opere edili/E.03"}, // outside every range: the chapter last used
    };
    for (const auto& c : casi) {
        ArticoloCorrente = QString::fromUtf8(c.codice);
        PercorsoPrezzario(messaggi);
        EXPECT_EQ(PercorsoTariffa, programma.prezzari + QLatin1Char('/') + QString::fromUtf8(c.file)) << c.codice;
    }
    // With MemorizzaCapitolo off, as the reset leaves it, four lookups in three chapters must not
    // have changed a byte of the index.
    EXPECT_EQ(LeggeByteProva(radice), originale);

    MemorizzaCapitolo = true;
    ArticoloCorrente = QStringLiteral("I.05.010");
    PercorsoPrezzario(messaggi);
    EXPECT_EQ(PercorsoTariffa, programma.prezzari + QStringLiteral("/A Capitoli/Impianti/Idraulici/I.05"));
    // Only the first line changes; the chapter rows below it stay as they were. A nested chapter
    // is recorded as parent\child, while one at the top level gets a leading backslash, as \Opere
    // edili further down.
    EXPECT_EQ(LeggeByteProva(radice),
              B("Impianti\\Idraulici\nOpere edili (E.01-E.05)\nImpianti (I.01-I.09)\n"
                "\tElettrici (I.01-I.04)\n\tIdraulici (I.05-I.09)\nMancante (M.01)\n"));
    // With no code in play the index folder follows the recorded chapter, and the path ends with a
    // slash.
    EXPECT_EQ(PercorsoIndiceTariffa(QString(), -1, messaggi),
              programma.prezzari + QStringLiteral("/A Capitoli/Impianti/Idraulici/"));

    // A chapter without index is not recorded: the tariff would not load at the next start.
    ArticoloCorrente = QStringLiteral("M.01.001");
    const Prelevato p = Preleva(QStringLiteral("A Capitoli"), QStringLiteral("M.01.001"));
    EXPECT_EQ(p.unita, QString());
    // Mancante has a row in the index but nothing to load, so the record still names the chapter
    // of the previous lookup.
    EXPECT_TRUE(LeggeByteProva(radice).startsWith("Impianti\\Idraulici\r\n"));
    ArticoloCorrente = QStringLiteral("E.01.010");
    PercorsoPrezzario(messaggi);
    // The counterpart of the check above: a chapter that does have its index replaces the record
    // at once.
    EXPECT_TRUE(LeggeByteProva(radice).startsWith("\\Opere edili\r\n"));
    EXPECT_TRUE(messaggi.isEmpty());

    // A chapter that cannot be recorded is said; the lookup goes on in the chapter on record.
    {
        // The folder is held read-only just for this block, so the index can still be read but not
        // rewritten. The block ends before the checks, and the index is written again further
        // down.
        const CartellaBloccata bloccata(programma.prezzari + QStringLiteral("/A Capitoli"));
        // Some systems or accounts can write in spite of the read-only mark; the failure cannot be
        // provoked there, so the test stops as skipped.
        if (!bloccata.Bloccata())
            GTEST_SKIP() << "il sistema non consente una cartella in sola lettura";
        ArticoloCorrente = QStringLiteral("I.01.010");
        PercorsoPrezzario(messaggi);
    }
    // The two halves of the path have different sources: the group I.01 comes from the code, the
    // folder Opere edili from the chapter still on record, although I.01 belongs to
    // Impianti/Elettrici.
    EXPECT_EQ(PercorsoTariffa, programma.prezzari + QStringLiteral("/A Capitoli/Opere edili/I.01"));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].tipo, TipoMessaggio::Errore);
    EXPECT_TRUE(messaggi[0].testo.startsWith(
        QString::fromUtf8("Il capitolo usato non è stato registrato nell'indice della tariffa.\n")))
        << qPrintable(messaggi[0].testo);
    EXPECT_TRUE(LeggeByteProva(radice).startsWith("\\Opere edili\r\n"));
    EXPECT_TRUE(Prova().messaggi.isEmpty());
    MemorizzaCapitolo = false;

    // A recorded chapter that climbs out of the tariff folder is never followed.
    ScriveByteProva(programma.prezzari + QLatin1Char('/') + QStringLiteral("A Capitoli/0_Indice"),
                    B("\\..\\..\\Lavori\nOpere edili (E.01-E.05)\n"));
    // The recorded chapter is ignored and the index folder falls back to that of the tariff
    // itself.
    EXPECT_EQ(PercorsoIndiceTariffa(QString(), -1, messaggi), programma.prezzari + QStringLiteral("/A Capitoli/"));
}

TEST_F(Prezzi, PrezziAdeguatiAlLavoro)
{
    SlotCorrente = 1;
    TariffaCorrente = QStringLiteral("Prova");
    // With 1936.27 lire to the euro, 1000 lire are 0.5165 euro; raised by 5 % they give 0.5423,
    // hence 0.54 with formula 0. Rounding to 0.52 before the increase gives 0.546, hence the 0.55
    // of formula 1. Amounts in lire have no decimals even with decimali at 2: 12.50 euro are
    // 24203.375, written 24203. One lira rounds to zero euro and gives an empty text.
    struct Caso {
        const char* valutaLavoro;
        int decimali;
        int formula;
        const char* valutaTariffa;
        const char* incremento;
        const char* prezzo;
        // With -1 the increment is applied, with 0 it is not: 12.50 at 10 % stays 12.50.
        int flag;
        const char* atteso;
    } casi[] = {
        {"Euro", 2, 0, "Lire", "5", "1000", -1, "0.54"},     {"Euro", 2, 1, "Lire", "5", "1000", -1, "0.55"},
        {"Euro", 2, 0, "Euro", "10", "*12.50", -1, "13.75"}, {"Euro", 2, 0, "Euro", "10", "12.50", 0, "12.50"},
        {"Euro", 3, 0, "Euro", "0.000", "7.1", -1, "7.100"}, {"Lire", 2, 0, "Euro", "0", "12.50", -1, "24203"},
        {"Lire", 2, 0, "Lire", "-10", "20000", -1, "18000"}, {"Euro", 2, 0, "Lire", "0", "1", -1, ""},
    };
    for (const auto& c : casi) {
        double i = 0, f = 0;
        // The true argument makes the remembered factors be dropped. Slot, bill and tariff name
        // are the same in all the cases, so without it a case could be priced with the increment
        // of the one before.
        FattoreValuta(i, true, f);
        ValutaLavoro = QString::fromUtf8(c.valutaLavoro);
        DecimaliImporti = c.decimali;
        FormulaPrezzo = c.formula;
        // The name is stored with blanks around it and in lower case, while TariffaCorrente is
        // "Prova": the match must ignore both.
        ImpostaTariffa(1, 1, QString::fromUtf8(c.valutaTariffa), QStringLiteral(" prova "),
                       QString::fromUtf8(c.incremento));
        QString prezzo = QString::fromUtf8(c.prezzo);
        AdeguaPrezzoTariffa(prezzo, c.flag);
        EXPECT_EQ(prezzo, QString::fromUtf8(c.atteso)) << c.prezzo << " " << c.valutaLavoro << " " << c.formula;
        // The engine's numeric path gives what the text reads back as.
        const double letto = ValNumero(QString::fromUtf8(c.prezzo).remove(QLatin1Char('*')));
        EXPECT_EQ(AdeguaValoreTariffa(letto, c.flag), ValNumero(prezzo)) << c.prezzo << " " << c.valutaLavoro;
    }

    // Archives kept in euro.
    ValutaLavoro = QStringLiteral("Lire");
    for (const QString& nome : {QString(), Archivi::PrezziInterni, Archivi::CorpiDopera}) {
        TariffaCorrente = nome;
        double incremento = 0, fattore = 0;
        FattoreValuta(incremento, false, fattore);
        // An increment of 1.0 is a neutral multiplier: these archives are converted to the
        // currency of the work but never raised.
        EXPECT_EQ(incremento, 1.0);
        EXPECT_DOUBLE_EQ(fattore, LirePerEuro);
    }
    TariffaCorrente = Archivi::NpDaTariffe;
    // The factor starts from 7 to show that for this archive the call sets the increment and
    // leaves the factor as it finds it.
    double incremento = 0, fattore = 7;
    FattoreValuta(incremento, false, fattore);
    EXPECT_EQ(incremento, 1.0);
    EXPECT_EQ(fattore, 7.0);
}

// Factors remembered for one bill must not be used for another. Slot, currency of the work and
// path of the bill are changed in turn, with the tariff name always the same, and each time the
// price must follow the new setting.
TEST_F(Prezzi, FattoriNonPassanoDaUnLavoroAllAltro)
{
    // The same tariff, raised 10 % in the editable bill and not at all in a read-only one.
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;
    ImpostaTariffa(1, 1, QStringLiteral("Euro"), QStringLiteral("Comune"), QStringLiteral("10"));
    ImpostaTariffa(2, 1, QStringLiteral("Euro"), QStringLiteral("Comune"), QStringLiteral("0"));
    TariffaCorrente = QStringLiteral("Comune");
    auto adegua = [](int slot) {
        SlotCorrente = slot;
        QString prezzo = QStringLiteral("10.00");
        AdeguaPrezzoTariffa(prezzo, -1);
        return prezzo;
    };
    EXPECT_EQ(adegua(1), QStringLiteral("11.00"));
    EXPECT_EQ(adegua(2), QStringLiteral("10.00"));
    // Back to slot 1 after slot 2, to show that the change of slot is noticed in both directions.
    EXPECT_EQ(adegua(1), QStringLiteral("11.00"));
    // A work in Lire read after one in euro.
    ValutaLavoro = QStringLiteral("Lire");
    DecimaliImporti = 2;
    // 10.00 euro are 19362.7 lire, rounded to 19363; the tariff in slot 2 has no increase.
    EXPECT_EQ(adegua(2), QStringLiteral("19363"));

    // Another bill opened in the editable slot, with the same tariff raised 20 %.
    ValutaLavoro = QStringLiteral("Euro");
    PercorsoCorrente = QStringLiteral("/lavori/Primo_Vlm/Progetto01");
    // This call makes the lookup remember the 10 % under the first path. Without it the next check
    // could pass even if a change of path went unnoticed.
    EXPECT_EQ(adegua(1), QStringLiteral("11.00"));
    PercorsoCorrente = QStringLiteral("/lavori/Secondo_Vlm/Progetto01");
    TariffeLavoro(2, 1, 1) = QStringLiteral("20");
    EXPECT_EQ(adegua(1), QStringLiteral("12.00"));
}

TEST_F(Prezzi, ValutaEIncidenzeDellArchivio)
{
    SlotCorrente = 1;
    ImpostaTariffa(1, 1, QStringLiteral("Lire"), QStringLiteral("Antica"), QStringLiteral("0"));
    ImpostaTariffa(1, 2, QStringLiteral("Euro"), QStringLiteral("Ufficiale"), QStringLiteral("0"), QStringLiteral("%"));
    // This tariff carries the "%" mark on purpose: a name beginning with § must answer false all
    // the same, as the table below expects.
    ImpostaTariffa(1, 3, QStringLiteral("Euro"), QString::fromUtf8("§Mia"), QStringLiteral("0"), QStringLiteral("%"));

    struct Caso {
        const char* tariffa;
        const char* valuta;
        bool incidenze;
    } casi[] = {
        {"", "Euro", false},
        {"Prezzi Interni", "Euro", false},
        {"CorpiDopera", "Euro", false},
        {"antica", "Lire", false},
        {"Ufficiale", "Euro", true},
        {"§Mia", "Euro", false},
        {"Sconosciuta", "invariata", false},
    };
    for (const auto& c : casi) {
        TariffaCorrente = QString::fromUtf8(c.tariffa);
        // A tariff that is not in the table must leave the currency untouched, which shows only if
        // the variable starts from a value no tariff has.
        QString valuta = QStringLiteral("invariata");
        ValutaPrezzario(valuta);
        EXPECT_EQ(valuta, QString::fromUtf8(c.valuta)) << c.tariffa;
        EXPECT_EQ(TariffaConIncidenze(false), c.incidenze) << c.tariffa;
    }
    // The mark is remembered until the tariff parameters change.
    TariffaCorrente = QStringLiteral("Ufficiale");
    EXPECT_TRUE(TariffaConIncidenze(false));
    // Writing the cell directly does not tell the lookup that anything has changed, so the next
    // check still expects the old answer. Code that changes the tariff table has to call
    // FattoreValuta with true, as below, for the new mark to be seen.
    TariffeLavoro(4, 2, 1) = QString();
    EXPECT_TRUE(TariffaConIncidenze(false));
    double i = 0, f = 0;
    FattoreValuta(i, true, f);
    EXPECT_FALSE(TariffaConIncidenze(false));
}

// The one reset of the program state forgets what the price lookups remembered: the same
// slot, bill and tariff set up again after it are read afresh.
TEST_F(Prezzi, AzzeramentoDelProgrammaDimenticaLeCache)
{
    // Slot, path and tariff name are identical in both calls and only the mark differs. If the
    // path changed too, that alone could cause a fresh reading and the test would prove nothing
    // about the reset.
    const auto prepara = [](const QString& marca) {
        SlotCorrente = 1;
        PercorsoCorrente = QStringLiteral("/lavori/Uno_Vlm/Progetto01");
        ImpostaTariffa(1, 1, QStringLiteral("Euro"), QStringLiteral("Ufficiale"), QStringLiteral("0"), marca);
        TariffaCorrente = QStringLiteral("Ufficiale");
    };
    prepara(QStringLiteral("%"));
    EXPECT_TRUE(TariffaConIncidenze(false));
    MemorizzaCapitolo = true;
    ListaUnitaMisura = {QStringLiteral("Mq\t")};
    AzzeraStatoProgramma();
    EXPECT_FALSE(MemorizzaCapitolo);
    EXPECT_TRUE(ListaUnitaMisura.isEmpty());
    prepara(QString());
    EXPECT_FALSE(TariffaConIncidenze(false));
}

// Here the amounts are in the Italian form, with a comma for decimals and a point for thousands.
// 12,50 euro are 24203.375 lire, shown as 24.203, and going back 24203 / 1936.27 gives 12,50
// again. A percentage unit, a target equal to the currency of the work and an empty amount are
// left as they are.
TEST_F(Prezzi, ImportoInAltraValuta)
{
    TariffaCorrente = QStringLiteral("Qualsiasi");
    DecimaliImporti = 2;
    struct Caso {
        const char* valutaLavoro;
        const char* unita;
        const char* verso;
        const char* importo;
        const char* atteso;
    } casi[] = {
        {"Euro", "Mq", "Lire", "12,50", "24.203"},
        {"Euro", "%", "Lire", "12,50", "12,50"},
        {"Euro", "Mq", "Euro", "12,50", "12,50"},
        {"Lire", "Mq", "Euro", "24.203", "12,50"},
        {"Lire", "Mq", "Euro", "", ""},
    };
    for (const auto& c : casi) {
        ValutaLavoro = QString::fromUtf8(c.valutaLavoro);
        QString importo = QString::fromUtf8(c.importo);
        ConvertePrezzoValuta(QString::fromUtf8(c.unita), QString::fromUtf8(c.verso), importo);
        EXPECT_EQ(importo, QString::fromUtf8(c.atteso)) << c.importo << " " << c.verso;
    }
    TariffaCorrente = Archivi::PrezziInterni;
    ValutaLavoro = QStringLiteral("Euro");
    QString importo = QStringLiteral("12,50");
    ConvertePrezzoValuta(QStringLiteral("Mq"), QStringLiteral("Lire"), importo);
    // Prezzi Interni is exempt: the same call that turns 12,50 into 24.203 for an ordinary tariff
    // must change nothing here.
    EXPECT_EQ(importo, QStringLiteral("12,50"));
}

// GestisceRidottiIncidenze reads with 0 and writes with -1 as third argument; the fourth chooses
// the short text (0) or the incidences (1). The value travels through the first argument in both
// directions.
TEST_F(Prezzi, RidottiEIncidenzeDellUtente)
{
    ProgrammaProva programma(QStringLiteral("laterali"));
    SlotCorrente = 1;
    ImpostaTariffa(1, 1, QStringLiteral("Euro"), QStringLiteral("Ufficiale Prova"), QStringLiteral("0"),
                   QStringLiteral("%"));
    ImpostaTariffa(1, 2, QStringLiteral("Euro"), QStringLiteral("Senza Marca"), QStringLiteral("0"));

    TariffaCorrente = QStringLiteral("Senza Marca");
    Messaggi messaggi;
    QString valore;
    ASSERT_TRUE(GestisceRidottiIncidenze(valore, QStringLiteral("B.01.001"), 0, 0, messaggi));
    EXPECT_EQ(valore, QStringLiteral("Ridotto\r\nsu due righe"));
    valore.clear();
    ASSERT_TRUE(GestisceRidottiIncidenze(valore, QStringLiteral("B.01.002"), 0, 1, messaggi));
    EXPECT_EQ(valore, QString());
    // An article without user incidences is no failure: the call returns true with an empty value,
    // and IncidenzeArticolo gets zeros in the fixed layout.
    EXPECT_EQ(IncidenzeArticolo, QStringLiteral("000.00000.00"));

    // ValoreIncidenzeUtente supplies the text to be stored, and 20 and 1.5 must read back as
    // 020.00001.50, in the same layout Preleva gives.
    valore = ValoreIncidenzeUtente(QStringLiteral("20"), QStringLiteral("1.5"));
    ASSERT_TRUE(GestisceRidottiIncidenze(valore, QStringLiteral("B.01.002"), -1, 1, messaggi));
    QString letto;
    ASSERT_TRUE(GestisceRidottiIncidenze(letto, QStringLiteral("B.01.002"), 0, 1, messaggi));
    EXPECT_EQ(letto, QStringLiteral("020.00001.50"));

    // In a tariff with official incidences the user's file is not used.
    TariffaCorrente = QStringLiteral("Ufficiale Prova");
    valore = QStringLiteral("12.5/");
    // The call succeeds without writing a file: the text is split at the slash into the two
    // percentages shown below, and the missing second one becomes 0.00.
    ASSERT_TRUE(GestisceRidottiIncidenze(valore, QStringLiteral("E01.050"), -1, 1, messaggi));
    EXPECT_EQ(IncidenzeArticolo, QStringLiteral("Manodopera=12.5% Sicurezza=0.00%"));
    EXPECT_FALSE(QFile::exists(programma.prezzari + QStringLiteral("/Ufficiale Prova/0_Incidenze")));

    EXPECT_TRUE(messaggi.isEmpty());

    // A write that fails is reported, with the reason, to the caller; each side file in its words.
    ASSERT_TRUE(QDir().mkpath(programma.prezzari + QStringLiteral("/Ufficiale Prova/0_Ridotti")));
    valore = QStringLiteral("Nuovo ridotto");
    // A folder now stands where the file 0_Ridotti should be, so writing fails. The short text,
    // unlike the incidences, does go to a side file in an official tariff.
    EXPECT_FALSE(GestisceRidottiIncidenze(valore, QStringLiteral("E01.050"), -1, 0, messaggi));
    TariffaCorrente = QStringLiteral("Senza Marca");
    {
        const CartellaBloccata bloccata(programma.prezzari + QStringLiteral("/Senza Marca"));
        if (!bloccata.Bloccata())
            GTEST_SKIP() << "il sistema non consente una cartella in sola lettura";
        valore = ValoreIncidenzeUtente(QStringLiteral("30"), QString());
        EXPECT_FALSE(GestisceRidottiIncidenze(valore, QStringLiteral("B.01.003"), -1, 1, messaggi));
    }
    // The list was still empty before the two failing writes, so each must have added exactly one
    // message, in the order of the calls.
    ASSERT_EQ(messaggi.size(), 2);
    EXPECT_EQ(messaggi[0].tipo, TipoMessaggio::Errore);
    EXPECT_TRUE(messaggi[0].testo.startsWith(
        QString::fromUtf8("Il testo ridotto dell'articolo E01.050 non è stato salvato.\n")));
    EXPECT_TRUE(
        messaggi[1].testo.startsWith(QString::fromUtf8("Le incidenze dell'articolo B.01.003 non è stato salvato.\n")));
    EXPECT_TRUE(Prova().messaggi.isEmpty());
    letto.clear();
    ASSERT_TRUE(GestisceRidottiIncidenze(letto, QStringLiteral("B.01.002"), 0, 1, messaggi));
    // The failed write for B.01.003 must not have damaged the file: the incidences stored earlier
    // for B.01.002 still read back whole.
    EXPECT_EQ(letto, QStringLiteral("020.00001.50"));
}
