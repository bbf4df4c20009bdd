// Imports that must not happen, or not wholly: the work keeps every file as it was. And the
// choices the window offers: the bills it may write, the general data it may keep.

#include "SupportoScambio.h"

#include "accounting/FileDatiGenerali.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "exchange/TestiScambio.h"
#include "supporto/ComputiProva.h"
#include "supporto/GuastiDisco.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A work with a project bill and its companion, internal prices and general data.
QString LavoroConComputo(const ProgrammaScambio& p, const QString& nome)
{
    const QString lavoro = p.Lavoro(nome);
    ScriveFileProva(lavoro + QStringLiteral("/Progetto01"), RigheComputoProva());
    ScriveFileProva(lavoro + QStringLiteral("/Progetto01_Prz"), {QStringLiteral("\x03")});
    // The archive holds one article, so an import that rewrote the internal prices would change
    // the bytes of this file too.
    ScriveFileProva(lavoro + QStringLiteral("/0_In1"),
                    {QStringLiteral("Art. NP.1 mc\u00A81.00/1.00"), QStringLiteral("Vecchio")});
    FileDatiGenerali dati;
    // A function that returns a value cannot use ASSERT, which needs a void one; a failed write is
    // therefore reported here and the caller goes on.
    EXPECT_TRUE(ScriveFileDatiGenerali(lavoro, dati));
    return lavoro;
}

// Writes a PWE text as the bytes of a file and returns its path. Cases are written with "\n",
// which becomes "\r\n" before the text is encoded in code page 1252. The copy made by
// QString(testo) is needed because replace() changes the string it is called on and testo is
// const.
QString PWE(const QString& nome, const QString& testo)
{
    const QString percorso = CartellaProva() + QStringLiteral("/errati/") + nome;
    ScriveByteProva(percorso, ACp1252(QString(testo).replace(QStringLiteral("\n"), QStringLiteral("\r\n"))));
    return percorso;
}

// The common start of the faulty files: a price list with one article, "A", then the opening of
// the measurements. It ends with a line break, so each case can append its own records directly,
// and a later "@VA" refers back to that article.
const char* const Listino = "@;Inizio Voci di Listino\n@VA\n@DUno\n@Umc\n@P1||||\n@;Fine Voci di Listino\n"
                            "@;Inizio Voci di Misurazione\n";

TEST(ImportazioneErrata, FileInadattiLascianoIlLavoroComEra)
{
    ProgrammaScambio programma;
    const QString lavoro = LavoroConComputo(programma, QStringLiteral("Intatto_Vlm"));
    // Taken before the faulty files are written. The map pairs file names with contents, so
    // comparing it later reveals a changed, a missing and an added file alike.
    const QMap<QString, QByteArray> prima = FileCartella(lavoro);
    // The message is a fragment searched for inside the reported text, not the whole of it.
    struct Caso {
        QString file;
        QString messaggio;
    };
    const QString listino = QString::fromLatin1(Listino);
    // Building this list also writes the files, save the last, whose path is never created so that
    // reading fails. Each of the others has one reason for refusal. In "mancante.pwe" the first
    // item finds article "A" and the second asks for "B", hence "n. 2". In "espressione.pwe" the
    // value 3:0 is a division by zero, and the message shows it as "3/0". "vuoto.pwe" has a price
    // list and no items. "rotto.xpwe" stops before its elements are closed.
    const QList<Caso> casi = {
        {PWE(QStringLiteral("testo.pwe"), QStringLiteral("solo testo\nnessun record\n")), TestiScambio::NonPWE},
        {PWE(QStringLiteral("mancante.pwe"),
             listino + QStringLiteral("@VA\n@MX|1||||00000|1\n@VB\n@MY|1||||00000|1\n")),
         QStringLiteral(
             "la voce di computo n. 2 rimanda all'articolo di elenco prezzi \"B\", che il file non contiene")},
        {PWE(QStringLiteral("capitolo.pwe"), listino + QStringLiteral("@VA\n@B-2\n@MX|1||||00000|1\n")),
         QStringLiteral("numero di capitolo non valido: \"-2\"")},
        {PWE(QStringLiteral("enorme.pwe"), listino + QStringLiteral("@VA\n@E123456789\n@MX|1||||00000|1\n")),
         QStringLiteral("numero di capitolo non valido: \"123456789\"")},
        {PWE(QStringLiteral("espressione.pwe"), listino + QStringLiteral("@VA\n@MMuro|2|3:0|||00000|\n")),
         QStringLiteral(
             "la misura \"Muro\" della voce di computo n. 1 (codice \"A\") contiene un valore che non si può "
             "calcolare: \"3/0\"")},
        {PWE(QStringLiteral("vuoto.pwe"), listino), QStringLiteral("non contiene voci di computo")},
        {PWE(QStringLiteral("rotto.xpwe"), QStringLiteral("<?xml version=\"1.0\"?><PweDatiGenerali><Comune>")),
         QStringLiteral("è incompleto")},
        {CartellaProva() + QStringLiteral("/errati/manca.pwe"),
         QStringLiteral("Impossibile leggere il file \"manca.pwe\"")},
    };
    for (const Caso& c : casi) {
        // The request names the bill that is already in the work, so an import that went ahead by
        // mistake would show up as a change to it.
        RichiestaImportazione r = RichiestaProva(c.file, lavoro, QStringLiteral("Progetto01"));
        // The refusal must come before the choice of internal prices. ADD_FAILURE does not leave
        // the lambda, so an answer is still due: the first flag set to true cancels, which would
        // end as Annullato and fail the check on the state as well.
        r.scegliInterni = [](const UnioneInterni&) {
            ADD_FAILURE() << "la finestra dei prezzi interni non doveva aprirsi";
            return SceltaInterni{true, false};
        };
        const EsitoImportazione e = EseguiImportazione(r);
        EXPECT_EQ(e.stato, EsitoImportazione::Stato::Rifiutato) << c.file.toStdString();
        // ASSERT, because first() on an empty list is not allowed. It also demands a single
        // message for each refusal.
        ASSERT_EQ(e.messaggi.size(), 1) << c.file.toStdString();
        EXPECT_TRUE(e.messaggi.first().testo.contains(c.messaggio)) << e.messaggi.first().testo.toStdString();
        // Checked after every case, because all of them share one work: a change made by one file
        // would otherwise be blamed on the next.
        EXPECT_EQ(FileCartella(lavoro), prima) << c.file.toStdString();
    }
}

TEST(ImportazioneErrata, AnnullataDallaFinestraOInLettura)
{
    ProgrammaScambio programma;
    const QString lavoro = LavoroConComputo(programma, QStringLiteral("Annullato_Vlm"));
    const QMap<QString, QByteArray> prima = FileCartella(lavoro);
    const QString file = CartellaProva() + QStringLiteral("/annulla.xpwe");
    ScriveByteProva(file, XPWEProva());
    RichiestaImportazione r = RichiestaProva(file, lavoro);
    // The first flag of SceltaInterni is the cancel. By now the file has been read and its prices
    // merged, yet nothing may have reached the disk.
    r.scegliInterni = [](const UnioneInterni&) { return SceltaInterni{true, false}; };
    EXPECT_EQ(EseguiImportazione(r).stato, EsitoImportazione::Stato::Annullato);
    EXPECT_EQ(FileCartella(lavoro), prima);
    // The window's answer is removed, so the second Annullato can come only from the other
    // callback.
    r.scegliInterni = {};
    // This answers yes whenever it is asked, so the import stops at the first point where it asks.
    r.annullato = [] { return true; };
    EXPECT_EQ(EseguiImportazione(r).stato, EsitoImportazione::Stato::Annullato);
    EXPECT_EQ(FileCartella(lavoro), prima);
}

TEST(ImportazioneErrata, ScritturaImpossibile)
{
    ProgrammaScambio programma;
    const QString lavoro = LavoroConComputo(programma, QStringLiteral("Bloccato_Vlm"));
    const QString file = programma.cartella + QStringLiteral("/bloccato.pwe");
    ScriveByteProva(file, PWEProva());
    const QMap<QString, QByteArray> prima = FileCartella(lavoro);
    // Everything readable by all, the work folder writable by its owner only.
    for (QString c = lavoro; c.startsWith(CartellaProva()); c = QFileInfo(c).path())
        QFile::setPermissions(
            c, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // This must follow the loop, which gave the owner write permission on this same folder.
    // Creating or replacing a file needs write permission on the folder that holds it, so taking
    // it away here blocks the import while the files can still be read.
    QFile::setPermissions(lavoro, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // Permission bits do not stop an administrator, so the import runs as an ordinary user. State
    // and message come back joined in one string, and the checks on them are made outside the
    // lambda.
    const QString esito = ComeUtenteComune([&] {
        const EsitoImportazione e = EseguiImportazione(RichiestaProva(file, lavoro));
        // The prefix carries the state, and an empty message list gives an empty text instead of a
        // call to first().
        return (e.stato == EsitoImportazione::Stato::Rifiutato ? QStringLiteral("rifiutato: ")
                                                               : QStringLiteral("altro: "))
            + (e.messaggi.isEmpty() ? QString() : e.messaggi.first().testo);
    });
    // Write permission is given back before the checks, so the folder can be changed and removed
    // again whatever they find.
    QFile::setPermissions(lavoro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(esito.startsWith(QStringLiteral("rifiutato: Il computo \"Progetto01\" non è stato scritto")))
        << esito.toStdString();
    // The user must also be told the cause, not just that the bill was not written.
    EXPECT_TRUE(esito.contains(QStringLiteral("sola lettura"))) << esito.toStdString();
    EXPECT_EQ(FileCartella(lavoro), prima);
}

TEST(ImportazioneErrata, DatiGeneraliDanneggiatiNonSiRiscrivono)
{
    ProgrammaScambio programma;
    const QString lavoro = programma.Lavoro(QStringLiteral("Dgl_Vlm"));
    // A single line is not a complete general data file, so it cannot be read and then written
    // back with new texts.
    ScriveFileProva(lavoro + QStringLiteral("/0_dgl"), {QStringLiteral("\"Progetto01/\"")});
    const QMap<QString, QByteArray> prima = FileCartella(lavoro);
    const QString file = CartellaProva() + QStringLiteral("/dgl.pwe");
    ScriveByteProva(file, PWEProva());
    RichiestaImportazione r = RichiestaProva(file, lavoro);
    // Taking the texts from the file is what brings "0_dgl" into the import. Since that file is
    // damaged the whole import is refused, and the bill is not written either.
    r.generalitaDalFile = true;
    r.generalita = {QStringLiteral("Ente"), QStringLiteral("Altri"), QStringLiteral("Lavori")};
    const EsitoImportazione e = EseguiImportazione(r);
    EXPECT_EQ(e.stato, EsitoImportazione::Stato::Rifiutato);
    EXPECT_EQ(FileCartella(lavoro), prima);
}

// The new number is the lowest free one counting from 1, not the highest plus one: {1, 2, 5, 7}
// gives 3, and {2} gives 1.
TEST(Destinazioni, NumeroDelNuovoProgetto)
{
    EXPECT_EQ(NumeroNuovoProgetto({1, 3}), 2);
    EXPECT_EQ(NumeroNuovoProgetto({1, 2}), 3);
    EXPECT_EQ(NumeroNuovoProgetto({}), 1);
    EXPECT_EQ(NumeroNuovoProgetto({2}), 1);
    EXPECT_EQ(NumeroNuovoProgetto({1, 2, 5, 7}), 3);
}

TEST(Destinazioni, StatiDeiComputiDelLavoro)
{
    ProgrammaScambio programma;
    const QString lavoro = programma.Lavoro(QStringLiteral("Lista_Vlm"));
    QStringList conNota = RigheComputoProva();
    // Replaces the line that holds the bill's note, which is "Prova" in the sample rows. The
    // expected list shows the text after the three title marks.
    conNota[5] = QString(3, Segno::Titolo) + QStringLiteral("Prima stesura");
    ScriveFileProva(lavoro + QStringLiteral("/Progetto01"), conNota);
    // The suffix is in lower case on purpose: the companion must be found all the same, or
    // Progetto01 would be listed as Vuoto.
    ScriveFileProva(lavoro + QStringLiteral("/Progetto01_prz"), {QStringLiteral("\x03")});
    ScriveFileProva(lavoro + QStringLiteral("/progetto02"), RigheComputoProva());
    ScriveFileProva(lavoro + QStringLiteral("/Progetto04"), RigheComputoProva());
    ScriveFileProva(lavoro + QStringLiteral("/Progetto04_Prz"), {QStringLiteral("\x03")});
    ScriveFileProva(lavoro + QStringLiteral("/Variante01"), RigheComputoProva());
    ScriveFileProva(lavoro + QStringLiteral("/SAL_01"), RigheComputoProva());
    // The open bill is recognised even when its path carries the read-only suffix.
    PercorsoCorrente = lavoro + QStringLiteral("/Progetto04") + SuffissoSoloLettura;

    const QList<DestinazioneImporta> lista = ListaDestinazioni(lavoro);
    QStringList righe;
    // Mark, name, state and note go into one string, so a single comparison covers them together
    // with the order of the list.
    for (const DestinazioneImporta& d : lista)
        righe << (d.segnata ? QStringLiteral("X ") : QStringLiteral("  ")) + d.nome + QLatin1Char('|')
                + TestoStato(d.stato) + QLatin1Char('|') + d.note;
    // Progetto02 has no companion and so is Vuoto, and it gets the mark. Numbers 1, 2 and 4 are
    // taken, whatever the case of the names, so the new bill is 03 and stands last. Variante01 and
    // SAL_01 are not project bills and do not appear.
    EXPECT_EQ(righe,
              QStringList({"  Progetto01|Esistente|Prima stesura", "X progetto02|Vuoto|Prova",
                           "  Progetto04|In Uso|Prova", "  Progetto03|N U O V O|"}));
    // With a companion, progetto02 is no longer empty. No empty bill is left, so the mark moves to
    // the new one at the end.
    ScriveFileProva(lavoro + QStringLiteral("/progetto02_Prz"), {QStringLiteral("\x03")});
    const QList<DestinazioneImporta> senzaVuoti = ListaDestinazioni(lavoro);
    EXPECT_TRUE(senzaVuoti.last().segnata);
}

TEST(DatiGeneraliImportati, TestiDelFileNelLavoro)
{
    ProgrammaScambio programma;
    const QString file = CartellaProva() + QStringLiteral("/generali.pwe");
    ScriveByteProva(file, PWEProva());
    // A work without "0_dgl" gets one; one that has it changes only in the three texts.
    for (const bool esistente : {false, true}) {
        const QString lavoro = programma.Lavoro(esistente ? QStringLiteral("Con_Vlm") : QStringLiteral("Senza_Vlm"));
        // Stays at its defaults when the work has no file, so the later comparison of Rup holds
        // for both passes: the old value is kept, or the default is written.
        FileDatiGenerali vecchi;
        if (esistente) {
            vecchi.ProgettoRiferimento = QStringLiteral("Progetto02");
            vecchi.professionisti.Rup = QStringLiteral("Ing. Bianchi");
            ASSERT_TRUE(ScriveFileDatiGenerali(lavoro, vecchi));
        }
        RichiestaImportazione r = RichiestaProva(file, lavoro);
        r.generalitaDalFile = true;
        // The third text has a line break, which becomes one space when stored: "Scuola\r\nVerdi"
        // is read back as "Scuola Verdi".
        r.generalita = {QStringLiteral("Citt\u00E0 di Prova"), QStringLiteral("Provincia di Lecco"),
                        QStringLiteral("Scuola\r\nVerdi")};
        ASSERT_EQ(EseguiImportazione(r).stato, EsitoImportazione::Stato::Importato);
        FileDatiGenerali dati;
        ASSERT_TRUE(LeggeFileDatiGenerali(lavoro, dati));
        EXPECT_EQ(dati.Ente[0], QStringLiteral("Citt\u00E0 di Prova"));
        EXPECT_EQ(dati.Ente[1], QStringLiteral("Provincia di Lecco"));
        EXPECT_EQ(dati.Lavori[0], QStringLiteral("Scuola Verdi"));
        // A new file takes the bill just imported as its reference project; an existing one keeps
        // its own, although the import wrote Progetto01 here as well.
        EXPECT_EQ(dati.ProgettoRiferimento, esistente ? QStringLiteral("Progetto02") : QStringLiteral("Progetto01"));
        EXPECT_EQ(dati.professionisti.Rup, vecchi.professionisti.Rup);
        GeneralitaImporta g;
        ASSERT_TRUE(LeggeGeneralitaLavoro(lavoro, g));
        EXPECT_EQ(g.oggetto, QStringLiteral("Scuola Verdi"));
    }
}

} // namespace
