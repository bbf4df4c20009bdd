/*
 * Checks the loading of a bill other than the one being worked on, together with the companion
 * price file that holds its items. The tests write both files to a scratch folder, call
 * CaricaComputoEsterno and look at the returned flag, the messages, the table and its index. The
 * loader shows nothing itself: it adds to a list that the caller has to display. Its two text
 * arguments go both ways, bringing in the wording for a refusal and coming back changed or
 * emptied. A successful load puts the items in a table numbered after the slots, while a failed
 * one leaves that numbering alone. The last test reads a price file directly, line by line.
 */
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/file/ComputoEsterno.h"
#include "worksheet/file/FilePrezziComputo.h"
#include "core/Vocabolario.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The tests share this folder path, so each one uses bill names of its own.
QString LavoroEsterno()
{
    return CartellaProva() + QStringLiteral("/Esterno_Vlm");
}

// Tabs separate the cells of an item line, so this builds a line in the form LeggeFilePrezzi
// splits.
QString CelleUnite(const QStringList& celle)
{
    return celle.join(QLatin1Char('\t'));
}

} // namespace

// Each refusal shows one message. A missing file shows the caller's messaggio, a file that is not
// a bill shows a fixed text, and an old format shows the caller's avviso.
TEST(ComputoEsterno, RifiutiConIlLoroMessaggio)
{
    SlotCorrente = 1;
    // Taken before the loads, so that the loop can tell that a refused bill leaves no extra table
    // behind.
    const int prima = IndiceTabellaVociEsterna();
    struct Caso {
        QString nome;
        QStringList righe;
        bool esiste;
        QString mostrato;
        bool messaggioVuoto;
        bool avvisoVuoto;
    } casi[] = {
        {QStringLiteral("Manca"), {}, false, QStringLiteral("Non trovato"), true, false},
        {QStringLiteral("NonComputo"),
         {QStringLiteral("solo testo")},
         true,
         QStringLiteral("Il file selezionato non è un computo"),
         true,
         false},
        {QStringLiteral("Vecchio"),
         {QStringLiteral("titolo") + Segno::FineTitolo + QStringLiteral("01")},
         true,
         QStringLiteral("Formato vecchio"),
         false,
         true},
    };
    for (const Caso& c : casi) {
        const QString percorso = LavoroEsterno() + QLatin1Char('/') + c.nome;
        if (c.esiste)
            ScriveFileProva(percorso, c.righe);
        // Both texts are set again for every case, because the loader empties one of them: avviso
        // for the old format, messaggio for the other two refusals.
        QString messaggio = QStringLiteral("Non trovato");
        QString avviso = QStringLiteral("Formato vecchio");
        TabellaVoci* griglia = nullptr;
        Messaggi mostrare;
        EXPECT_FALSE(CaricaComputoEsterno(percorso, messaggio, avviso, mostrare, &griglia));
        EXPECT_EQ(mostrare, (Messaggi{{TipoMessaggio::Informazione, c.mostrato}})) << qPrintable(c.nome);
        EXPECT_EQ(messaggio.isEmpty(), c.messaggioVuoto) << qPrintable(c.nome);
        EXPECT_EQ(avviso.isEmpty(), c.avvisoVuoto) << qPrintable(c.nome);
        EXPECT_EQ(griglia, nullptr);
        EXPECT_EQ(IndiceTabellaVociEsterna(), prima);
    }

    // Without the checks an old file loads.
    QString messaggio = QStringLiteral("m"), avviso = QStringLiteral("a");
    Messaggi mostrare;
    // This uses the "Vecchio" file written by the loop above, so it has to come after it. The old
    // title ends in a two-digit code, where the current form has six.
    EXPECT_TRUE(CaricaComputoEsterno(LavoroEsterno() + QStringLiteral("/Vecchio"), messaggio, avviso, mostrare, nullptr,
                                     nullptr, false, true));
    EXPECT_TRUE(mostrare.isEmpty());
    // A load that succeeds moves the index on by one, which the refusals did not do.
    EXPECT_EQ(IndiceTabellaVociEsterna(), prima + 1);
    // The loader shows nothing itself.
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

TEST(ComputoEsterno, FilePrezziIlleggibile)
{
    SlotCorrente = 1;
    const int prima = IndiceTabellaVociEsterna();
    const QString percorso = LavoroEsterno() + QStringLiteral("/Progetto03");
    ScriveFileProva(percorso, RigheComputoProva());
    // A folder with the companion's name exists but cannot be read as a file, which sets this case
    // apart from a companion that is simply absent.
    QDir().mkpath(percorso + QStringLiteral("_Prz"));
    QString messaggio = QStringLiteral("m"), avviso;
    Messaggi mostrare;
    TabellaVoci* griglia = nullptr;
    // Starts from a value other than zero, to show that a failed load resets the index instead of
    // leaving it untouched.
    int indice = 7;
    EXPECT_FALSE(CaricaComputoEsterno(percorso, messaggio, avviso, mostrare, &griglia, &indice));
    ASSERT_EQ(mostrare.size(), 1);
    EXPECT_EQ(mostrare[0].tipo, TipoMessaggio::Errore);
    EXPECT_EQ(griglia, nullptr);
    EXPECT_EQ(indice, 0);
    EXPECT_TRUE(messaggio.isEmpty());
    EXPECT_EQ(IndiceTabellaVociEsterna(), prima);
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

TEST(ComputoEsterno, SenzaFilePrezziTabellaVuota)
{
    SlotCorrente = 1;
    // The tables of slots 1 and 2 are both asked for, with the second slot added in between, so
    // that the external table lands at index 3.
    TabellaVociSlot(1);
    NuovoPosto();
    TabellaVociSlot(2);
    const QString percorso = LavoroEsterno() + QStringLiteral("/Progetto02");
    ScriveFileProva(percorso, RigheComputoProva());
    QString messaggio = QStringLiteral("Manca"), avviso;
    TabellaVoci* griglia = nullptr;
    int indice = 0;
    Messaggi mostrare;
    EXPECT_TRUE(CaricaComputoEsterno(percorso, messaggio, avviso, mostrare, &griglia, &indice));
    EXPECT_TRUE(mostrare.isEmpty());
    EXPECT_EQ(indice, 3); // one past the slots
    ASSERT_NE(griglia, nullptr);
    EXPECT_EQ(griglia, TabellaVociEsterna());
    // Without a companion the load still succeeds, and the table holds only its heading row.
    // messaggio keeps the caller's text because there was nothing to refuse.
    EXPECT_EQ(griglia->Righe(), 1);
    EXPECT_EQ(messaggio, QStringLiteral("Manca"));
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

TEST(ComputoEsterno, VociDalFilePrezzi)
{
    SlotCorrente = 1;
    // Set to an amount different from the 999,00 in the inspected file, so that the last check can
    // tell whether one overwrote the other.
    ImportiExtra(1) = QStringLiteral("100,00");
    const QString percorso = LavoroEsterno() + QStringLiteral("/SAL_01");
    ScriveFileProva(percorso,
                    RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0/Progetto01"),
                                      {QStringLiteral("Scavi"), QStringLiteral("Murature")}));
    QStringList prima = VoceProva(1, QStringLiteral("A.01"), QStringLiteral("Campania"), QStringLiteral("10"),
                                  QStringLiteral("5.000"), QStringLiteral("50.00"));
    // The line is cut to CelleVoceRipetuta cells, which is how a file stores an item whose texts
    // and key repeat those of the item before. Its own number, quantity and price are still there.
    QStringList ripetuta = VoceProva(2, QStringLiteral("A.01"), QString(), QStringLiteral("4"), QStringLiteral("5.000"),
                                     QStringLiteral("20.00"), 2)
                               .mid(0, CelleVoceRipetuta);
    QStringList vecchia = VoceProva(3, QStringLiteral("B.02"), QStringLiteral("Campania"), QStringLiteral("1"),
                                    QStringLiteral("7.000"), QStringLiteral("7.00"), 2);
    // This is the older way of writing a key, with a shortened region and a code without its
    // point, followed by a reference after the second separator.
    vecchia[23] = QStringLiteral("Cam") + Segno::Separatore1 + QStringLiteral("B02") + Segno::Separatore2
        + QStringLiteral("rif");
    // The companion is named in other letter case, as old bills have it.
    ScriveFileProva(
        percorso + QStringLiteral("_prz"),
        {QString(Segno::ImportoExtra) + QStringLiteral("999,00"),
         QString(Segno::Separatore2) + TestataCapitoloProva(QStringLiteral("Scavi"), 1) + Segno::Separatore1,
         QString(Segno::Separatore2) + TestataCapitoloProva(QStringLiteral("Murature"), 2) + Segno::Separatore1,
         CelleUnite(prima), CelleUnite(ripetuta), CelleUnite(vecchia)});

    QString messaggio = QStringLiteral("Manca"), avviso;
    TabellaVoci* griglia = nullptr;
    Messaggi mostrare;
    ASSERT_TRUE(CaricaComputoEsterno(percorso, messaggio, avviso, mostrare, &griglia, nullptr, true));
    EXPECT_TRUE(mostrare.isEmpty());
    // Here the caller's "Manca" is replaced, unlike in the load without a companion, where it came
    // back unchanged.
    EXPECT_EQ(messaggio, QStringLiteral("/"));
    // The heading and three items make four rows; the extra amount and the two chapter lines add
    // none.
    ASSERT_EQ(griglia->Righe(), 4);
    // A negative row reads the inspected bill instead of the current one: -1 is its first item, -2
    // its second.
    EXPECT_EQ(LeggeCellaComputo(-1, QStringLiteral("ar")), QStringLiteral("A.01"));
    // The repeated key takes the texts and key of the item before; its price is emptied.
    EXPECT_EQ(LeggeCellaComputo(-2, QStringLiteral("ts")), QStringLiteral("Testo di A.01"));
    EXPECT_EQ(LeggeCellaComputo(-2, QStringLiteral("ai")), QStringLiteral("CampaniaA.01") + Segno::Separatore2);
    EXPECT_EQ(LeggeCellaComputo(-2, QStringLiteral("qt")), QStringLiteral("4"));
    EXPECT_EQ(LeggeCellaComputo(-2, QStringLiteral("prz")), QString());
    // Only the repeated item loses its price; the first one with that key keeps 5.000.
    EXPECT_EQ(LeggeCellaComputo(-1, QStringLiteral("prz")), QStringLiteral("5.000"));
    // An old key is brought to the current form.
    EXPECT_EQ(LeggeCellaComputo(-3, QStringLiteral("ai")),
              QStringLiteral("CampaniaB.02") + Segno::Separatore2 + QStringLiteral("rif"));
    // The inspected bill's extra amount does not touch the current bill's.
    EXPECT_EQ(ImportiExtra(1), QStringLiteral("100,00"));
}

// A short line normally borrows its texts and key from the row before. For the first item that row
// is the table's heading, so the cells have to stay empty instead of picking up column titles.
TEST(ComputoEsterno, PrimaVoceSenzaChiaveNonCopiaLIntestazione)
{
    SlotCorrente = 1;
    const QString percorso = LavoroEsterno() + QStringLiteral("/Variante01");
    ScriveFileProva(percorso, RigheComputoProva());
    QStringList corta = VoceProva(1, QStringLiteral("A.01"), QString(), QStringLiteral("1"), QStringLiteral("2.000"),
                                  QStringLiteral("2.00"))
                            .mid(0, CelleVoceRipetuta);
    ScriveFileProva(percorso + QStringLiteral("_Prz"), {CelleUnite(corta)});
    QString messaggio, avviso;
    TabellaVoci* griglia = nullptr;
    Messaggi mostrare;
    ASSERT_TRUE(CaricaComputoEsterno(percorso, messaggio, avviso, mostrare, &griglia));
    ASSERT_EQ(griglia->Righe(), 2);
    EXPECT_EQ(griglia->Cella(1, ColTesto), QString());
    EXPECT_EQ(griglia->Cella(1, ColChiave), QString());
}

TEST(FilePrezziComputo, RigheDelFile)
{
    // The bytes below are split into several literals because a hex escape in C++ takes in every
    // hex digit that follows: without the break, "\x02" would swallow the C of "Capitolo".
    const QString percorso = LavoroEsterno() + QStringLiteral("/Progetto01_Prz");
    // A lone CR inside a text breaks the item line, as the bill's own reader saw it; a leading
    // Chr(4) is dropped.
    ScriveByteProva(percorso,
                    QByteArray("\x03"
                               "1.234,50 n\xb0"
                               "2/1\r\n\x02"
                               "Capitolo\xfe"
                               "010101\x01\r\n"
                               "   1\tNp001\tA\r\n   2\tTesto\rseguito\tX\r\n\x04   3\tB\r\n"));
    QList<RigaFilePrezzi> righe;
    ASSERT_TRUE(LeggeFilePrezzi(percorso, righe));
    // Two marked lines and three items make six rows, because the second item is broken in two by
    // the CR in its text.
    ASSERT_EQ(righe.size(), 6);
    EXPECT_EQ(righe[0].tipo, TipoRigaPrezzi::ImportoExtra);
    // The single byte 0xB0 is read as the degree sign, so the file holds one byte per character
    // and is not UTF-8. The leading mark sets the row's type and is not kept in the text.
    EXPECT_EQ(righe[0].testo, QStringLiteral("1.234,50 n°2/1"));
    EXPECT_EQ(righe[1].tipo, TipoRigaPrezzi::Capitolo);
    EXPECT_EQ(righe[1].testo, QStringLiteral("Capitolo") + Segno::FineTitolo + QStringLiteral("010101"));
    // Cells keep their leading spaces; nothing is trimmed when a line is split.
    EXPECT_EQ(righe[2].celle, QStringList({QStringLiteral("   1"), QStringLiteral("Np001"), QStringLiteral("A")}));
    EXPECT_EQ(righe[3].celle, QStringList({QStringLiteral("   2"), QStringLiteral("Testo")}));
    EXPECT_EQ(righe[4].celle, QStringList({QStringLiteral("seguito"), QStringLiteral("X")}));
    EXPECT_EQ(righe[5].celle, QStringList({QStringLiteral("   3"), QStringLiteral("B")}));

    // A missing file is reported by the return value.
    EXPECT_FALSE(LeggeFilePrezzi(LavoroEsterno() + QStringLiteral("/Nessuno_Prz"), righe));
    EXPECT_EQ(PercorsoFilePrezzi(LavoroEsterno() + QStringLiteral("/Progetto01")), percorso);
    // When no companion exists the path still comes back, with the usual "_Prz" ending, so a
    // caller cannot take a returned path as proof that the file is there.
    EXPECT_EQ(PercorsoFilePrezzi(LavoroEsterno() + QStringLiteral("/Progetto09")),
              LavoroEsterno() + QStringLiteral("/Progetto09_Prz"));
}
