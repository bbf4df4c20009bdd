// The user's archives without the window: the pane's text saved as RTF and read back, the
// parts of its lines, renumbering and moving of analysis articles, archive names and the
// empty internal prices.

#include "SupportoArchivi.h"
#include "core/RtfLettore.h"
#include "core/TestoFile.h"
#include "prices/archivi/ArchiviAnalisi.h"
#include "prices/archivi/NumerazioneArchivio.h"
#include "prices/ricerca/PresentazioneArchivio.h"
#include "prices/ricerca/TestoPrezzi.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(ArchiviAnalisi, IlTestoSalvatoSiRileggeUguale)
{
    const QString cartella = CartellaProva() + QStringLiteral("/salvati");
    QDir().mkpath(cartella);
    QByteArray spedito;
    ASSERT_TRUE(
        LeggeFileByte(QStringLiteral(":/dati/Prezzari/#perAnalisi/Analisi/Opere murarie e pavimenti"), spedito));
    const struct {
        const char* nome;
        QString testo;
    } casi[] = {
        {"cinque analisi", Cinque()},
        {"archivio spedito", DaCp1252(spedito)},
        {"premessa, righe vuote, nessun a capo finale",
         T("Premessa {con} \\graffe\\\n\nArt. Np001 Mq|1.00/1.00\nUno\tcon tab\n<>\n\n\nArt. Np002 Kg|2.00\nDue")},
        {"articolo senza blocco e citazioni",
         T("Art. B.01 Mq|3.00\n«Citazione» iniziale\nfine\nArt. B.02 Mq|4.00\nx\n")},
        {"esempio", BloccoArticoloEsempio(true)},
        {"vuoto", QString()},
    };
    for (const auto& c : casi) {
        TestoPannello atteso;
        atteso.Imposta(c.testo);
        const QString percorso = cartella + QStringLiteral("/archivio");
        QString errore;
        ASSERT_TRUE(SalvaTestoArchivio(percorso, atteso.Testo(), &errore)) << c.nome << errore.toStdString();
        QByteArray byte;
        ASSERT_TRUE(LeggeFileByte(percorso, byte));
        EXPECT_TRUE(EDocumentoRtf(byte)) << c.nome;
        EXPECT_EQ(Riletto(percorso), atteso.Testo()) << c.nome;
    }
}

TEST(ArchiviAnalisi, UnSalvataggioImpossibileLasciaIlFileComEra)
{
    const QString cartella = CartellaProva() + QStringLiteral("/bloccata");
    QDir().mkpath(cartella);
    const QString percorso = cartella + QStringLiteral("/Archivio");
    ASSERT_TRUE(SalvaTestoArchivio(percorso, Cinque()));
    QByteArray prima;
    ASSERT_TRUE(LeggeFileByte(percorso, prima));
    CartellaBloccata blocco(cartella);
    if (!blocco.Bloccata())
        GTEST_SKIP() << "la cartella non si può bloccare qui";
    QString errore;
    EXPECT_FALSE(SalvaTestoArchivio(percorso, BloccoArticoloEsempio(true), &errore));
    EXPECT_FALSE(errore.isEmpty());
    QByteArray dopo;
    ASSERT_TRUE(LeggeFileByte(percorso, dopo));
    EXPECT_EQ(dopo, prima);
}

TEST(ArchiviAnalisi, PartiDeiRighi)
{
    using P = ParteRigo;
    const struct {
        const char* testo;
        QList<ParteRigo> parti;
    } casi[] = {
        // Block closed on its line; the line after it is the short text.
        {"Art. A Mq|1\nlungo\n<Manodopera=1% Sicurezza=0%>\nbreve\naltro lungo",
         {P::Intestazione, P::Esteso, P::Incidenze, P::Ridotto, P::Esteso}},
        // The analysis line belongs to the block.
        {"Art. A Mq|1\nlungo\n<Manodopera=1%\nMATERIALI\t1>\nbreve",
         {P::Intestazione, P::Esteso, P::Incidenze, P::Incidenze, P::Ridotto}},
        // An empty block, then straight to the next header.
        {"Art. A Mq|1\n<>\nArt. B Mq|2\nlungo", {P::Intestazione, P::Incidenze, P::Intestazione, P::Esteso}},
        // Quotation marks in a description are no block.
        {"Art. A Mq|1\n<Citazione> e testo\n<a b=1>", {P::Intestazione, P::Esteso, P::Esteso}},
        // A block left open never swallows the next article.
        {"Art. A Mq|1\n<Manodopera=1%\nArt. B Mq|2\nlungo",
         {P::Intestazione, P::Incidenze, P::Intestazione, P::Esteso}},
        {"Art. A Mq|1\n<Manodopera=1%\nnon analisi\nlungo", {P::Intestazione, P::Incidenze, P::Ridotto, P::Esteso}},
    };
    for (const auto& c : casi) {
        int stato = 0;
        QList<ParteRigo> parti;
        for (const QString& r : T(c.testo).split(QStringLiteral("\r\n")))
            parti << ClassificaRigo(r, stato);
        EXPECT_EQ(parti, c.parti) << c.testo;
    }
    // The presentation: header light blue 10, incidences light red 8, short text bold 8.
    EXPECT_EQ(Aspetto(P::Intestazione).coloreQB, 9);
    EXPECT_EQ(Aspetto(P::Incidenze).coloreQB, 12);
    EXPECT_EQ(Aspetto(P::Incidenze).punti, 8);
    EXPECT_TRUE(Aspetto(P::Ridotto).grassetto);
    EXPECT_FALSE(Aspetto(P::Intestazione).grassetto);
}

TEST(ArchiviAnalisi, EliminaERinumera)
{
    // Analisi003 out: the two after it move up one number, each with its own parts.
    const QString dopo = RinumeraAnalisi(TestoSenzaArticolo(Cinque(), 2), 2);
    TestoPannello t;
    t.Imposta(dopo);
    EXPECT_EQ(t.Codici(), QStringList({"Analisi001", "Analisi002", "Analisi003", "Analisi004"}));
    EXPECT_EQ(Parti(dopo, 2).mid(0, 2), QStringList({T("Art. Analisi003 U4|40.00"), "Testo 4"}));
    EXPECT_EQ(Parti(dopo, 3).mid(0, 2), QStringList({T("Art. Analisi004 U5|50.00"), "Testo 5"}));
    EXPECT_EQ(Parti(dopo, 3).at(3), T("MATERIALI\t5,00\x01voce 5\t>"));
    // The articles before the one deleted are as they were.
    EXPECT_EQ(dopo.left(int(dopo.indexOf("Art. Analisi003"))), Cinque().left(int(Cinque().indexOf("Art. Analisi003"))));
    // The last article out: nothing left to renumber, the text ends as before.
    EXPECT_EQ(TestoSenzaArticolo(Cinque(), 4), Cinque().left(int(Cinque().indexOf("Art. Analisi005"))));

    // An old archive with two-digit codes, and a unit written after a fixed space.
    const QString vecchio = T("Art. Analisi01 Mq|1.00\nUno\n<>\n\nArt. Analisi02~Kg|2.00\nDue\n<>\n\n");
    TestoPannello v;
    v.Imposta(vecchio);
    EXPECT_TRUE(AnalisiDaRinumerare(v.Codici()));
    EXPECT_FALSE(AnalisiDaRinumerare(t.Codici()));
    EXPECT_EQ(RinumeraAnalisi(vecchio), T("Art. Analisi001 Mq|1.00\nUno\n<>\n\nArt. Analisi002 Kg|2.00\nDue\n<>\n\n"));
    // Nine-character codes of another kind are the user's own: not renumbered.
    TestoPannello altri;
    altri.Imposta(T("Art. Scavo0001 Mc|1.00\nUno\n<>\n"));
    EXPECT_FALSE(AnalisiDaRinumerare(altri.Codici()));

    // A text cut right after a header line: that line is no article of the list and stays as
    // it is; nothing is repeated.
    const QString tronco = T("Art. Analisi01 Mq|1.00\nUno\n<>\nArt. Analisi02 Kg|2.00");
    EXPECT_EQ(RinumeraAnalisi(tronco), T("Art. Analisi001 Mq|1.00\nUno\n<>\nArt. Analisi02 Kg|2.00"));
    const QString scambiato = ScambiaArticoli(tronco, 0, 1);
    EXPECT_EQ(scambiato.count(QStringLiteral("Art. ")), 2) << scambiato.toStdString();
}

TEST(ArchiviAnalisi, LoScambioLasciaICodiciAlloroPosto)
{
    const QString dopo = ScambiaArticoli(Cinque(), 1, 0);
    TestoPannello t;
    t.Imposta(dopo);
    EXPECT_EQ(t.Codici(), QStringList({"Analisi001", "Analisi002", "Analisi003", "Analisi004", "Analisi005"}));
    EXPECT_EQ(Parti(dopo, 0), Parti(Cinque(), 1).replaceInStrings("Analisi002", "Analisi001"));
    EXPECT_EQ(Parti(dopo, 1), Parti(Cinque(), 0).replaceInStrings("Analisi001", "Analisi002"));
    EXPECT_EQ(dopo.mid(int(dopo.indexOf("Art. Analisi003"))), Cinque().mid(int(Cinque().indexOf("Art. Analisi003"))));
    // Twice is as never.
    EXPECT_EQ(ScambiaArticoli(dopo, 0, 1), Cinque());

    // The last article of a text without a final line break moves up whole.
    const QString senzaFine = T("Art. Analisi001 Mq|1.00\nUno\n<>\nArt. Analisi002 Kg|2.00\nDue\n<>");
    EXPECT_EQ(ScambiaArticoli(senzaFine, 0, 1),
              T("Art. Analisi001 Kg|2.00\nDue\n<>\nArt. Analisi002 Mq|1.00\nUno\n<>"));
    // Out of range: unchanged.
    EXPECT_EQ(ScambiaArticoli(Cinque(), 4, 5), Cinque());
    EXPECT_EQ(ScambiaArticoli(Cinque(), -1, 0), Cinque());
}

TEST(ArchiviAnalisi, NomiDegliArchivi)
{
    const QStringList archivi = {"Edili", "Stradali", "Impianti"};
    const struct {
        const char* nome;
        EsitoNomeAnalisi esito;
    } casi[] = {
        {"Nuovo", EsitoNomeAnalisi::Valido},
        {"edili", EsitoNomeAnalisi::Invariato}, // the selected archive's own name, any case
        {" EDILI ", EsitoNomeAnalisi::Invariato},
        {"STRADALI", EsitoNomeAnalisi::InUso}, // another archive's name, in another case
        {"impianti", EsitoNomeAnalisi::InUso},
        {"", EsitoNomeAnalisi::NonValido},
        {"..", EsitoNomeAnalisi::NonValido},
        {"../Fuori", EsitoNomeAnalisi::NonValido},
        {"a/b", EsitoNomeAnalisi::NonValido},
    };
    for (const auto& c : casi)
        EXPECT_EQ(VerificaNomeArchivio(QString::fromUtf8(c.nome), QStringLiteral("Edili"), archivi), c.esito) << c.nome;
}

TEST(ArchiviAnalisi, PrezziInterniVuotiSoloConIlSoloEsempio)
{
    const struct {
        const char* nome;
        QString testo;
        bool vuoti;
    } casi[] = {
        {"esempio scritto dal programma", BloccoArticoloEsempio(false), true},
        {"esempio di un tempo, in minuscolo", T("Art. pft01 Mc.|0.00/0.00\nvuoto\n<>\n"), true},
        {"nessun articolo", QString(), true},
        {"un vero prezzo nullo", T("Art. Np001 Mq|0.00/0.00\nPosa gratuita\n<>\n"), false},
        {"l'esempio con un prezzo", T("Art. Pft001 Mq|12.00/11.00\nModificato\n<>\n"), false},
        {"l'esempio e un altro", BloccoArticoloEsempio(false) + T("\nArt. Np001 Mq|1.00/1.00\nUno\n<>\n"), false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(PrezziInterniVuoti(c.testo), c.vuoti) << c.nome;
}
