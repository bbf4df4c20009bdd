/*
 * Checks the shared program state: the slots that hold open bills, the accessors to their values,
 * the exchange mode, the working tariffs and the full reset. The state belongs to the whole
 * process, so the tests count on its start values: one slot, already in use, and 0 as the current
 * one. The usual course is NuovoPosto to take a slot, LiberaPosto to give it back and, once
 * ComputiAperti gives 0, AzzeraPosti to return to the start.
 */
#include "core/finestre/Finestre.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

TEST(PostiComputo, AllAvvioUnPostoInUso)
{
    EXPECT_EQ(NumeroPosti(), 1);
    // Libero 0 means in use: slot 1 is taken from the start, although SlotCorrente does not point
    // at it yet.
    EXPECT_EQ(StatiComputo(1).Libero, 0);
    EXPECT_EQ(SlotCorrente, 0);
    EXPECT_EQ(PercorsoCorrente, QString());
}

TEST(PostiComputo, NuovoPostoRiusaIlPrimoLibero)
{
    // Editable bill in slot 1, two read-only ones in 2 and 3.
    EXPECT_EQ(NuovoPosto(), 2);
    EXPECT_EQ(NuovoPosto(), 3);
    EXPECT_EQ(NumeroPosti(), 3);
    ImportiComputo(3) = 5.5;
    LiberaPosto(2);
    // Slot 2 is the only free one, so the call returns it instead of growing the arrays to a
    // fourth.
    EXPECT_EQ(NuovoPosto(), 2);
    EXPECT_EQ(StatiComputo(2).Libero, 0);
    // All in use: the arrays grow, keeping what they hold, and the new slot starts in use.
    EXPECT_EQ(NuovoPosto(), 4);
    EXPECT_EQ(NumeroPosti(), 4);
    EXPECT_EQ(StatiComputo(4).Libero, 0);
    EXPECT_DOUBLE_EQ(ImportiComputo(3), 5.5);
    ImportiSalPrecedenti(4, 3) = 1;
    OpzioniSicurezza(4, 3) = 2;
    ComputiRiferimento(4, 1) = QStringLiteral("Progetto01");
    EXPECT_DOUBLE_EQ(ImportiSalPrecedenti(4, 3), 1);
    EXPECT_DOUBLE_EQ(OpzioniSicurezza(4, 3), 2);
    EXPECT_EQ(ComputiRiferimento(4, 1), QStringLiteral("Progetto01"));
    EXPECT_EQ(PostiInUso(), 4);
    EXPECT_EQ(PostoInUso(3), 3);
}

TEST(PostiComputo, IndiciFuoriDaiLimitiNonToccanoLoStato)
{
    // The accessors hand back something assignable even for an index out of range. The write must
    // not last: the same index reads 0 afterwards, and asking for slot 7 does not make the arrays
    // grow.
    StatiComputo(7).Modificato = -1;
    ImportiComputo(-1) = 9;
    OpzioniManodopera(1, 4) = 3;
    PosizioniComputo(1, 2) = 8;
    EXPECT_EQ(StatiComputo(7).Modificato, 0);
    EXPECT_DOUBLE_EQ(ImportiComputo(-1), 0);
    EXPECT_DOUBLE_EQ(OpzioniManodopera(1, 4), 0);
    EXPECT_EQ(PosizioniComputo(1, 2), 0);
    EXPECT_EQ(NumeroPosti(), 1);
}

TEST(PostiComputo, ComputiAperti)
{
    EXPECT_EQ(ComputiAperti(), -1); // slot 1 counts as the editable bill's
    NuovoPosto();
    LiberaPosto(1);
    // The result is a flag, with -1 for true, and not a count: it stays -1 with slot 1 freed as
    // long as slot 2 is in use.
    EXPECT_EQ(ComputiAperti(), -1);
    LiberaPosto(2);
    EXPECT_EQ(ComputiAperti(), 0);
    EXPECT_EQ(PostiInUso(), 0);
    EXPECT_EQ(PostoInUso(1), 0);
}

TEST(PostiComputo, ChiusuraDellUltimoNonLasciaPostiOccupati)
{
    // A session: the editable bill and two read-only ones; all closed in the allowed order.
    SlotCorrente = 1;
    PercorsoCorrente = QStringLiteral("/lavori/Scuola_Vlm/Progetto01");
    TabellaVociSlot(1).AggiungeRiga(QStringLiteral("   1"));
    const int a = NuovoPosto();
    const int b = NuovoPosto();
    StatiComputo(a).Modificato = -1;
    TabellaVociSlot(b).AggiungeRiga(QStringLiteral("   1"));
    LiberaPosto(b);
    LiberaPosto(a);
    // Freeing a slot clears its changed mark, so that the next bill placed there does not inherit
    // it.
    EXPECT_EQ(StatiComputo(a).Modificato, 0);
    EXPECT_EQ(ComputiAperti(), -1);
    LiberaPosto(1);
    ASSERT_EQ(ComputiAperti(), 0);
    AzzeraPosti();

    EXPECT_EQ(SlotCorrente, 0);
    EXPECT_EQ(SalCorrente, 0);
    EXPECT_EQ(PercorsoCorrente, QString());
    EXPECT_EQ(NumeroPosti(), 1);
    EXPECT_EQ(StatiComputo(1).Libero, 0);
    // A cleared table still counts one row, so 1 means the added row is gone, also for slot 3,
    // which now lies beyond NumeroPosti.
    EXPECT_EQ(TabellaVociSlot(1).Righe(), 1);
    EXPECT_EQ(TabellaVociSlot(b).Righe(), 1);

    // The next session: its first read-only bill takes slot 2 again, and closing it alone
    // still leaves the editable bill as the last one open.
    EXPECT_EQ(NuovoPosto(), 2);
    LiberaPosto(2);
    LiberaPosto(1);
    EXPECT_EQ(ComputiAperti(), 0);
}

TEST(PostiComputo, PercorsoComputoTogliSoloLettura)
{
    // The marker is recognised with or without the two spaces before it: "[Solo Lettura]" alone
    // leaves an empty path. Without the marker the text comes back as it is, outer spaces
    // included, and other brackets, as in "[2024]", are part of the path.
    struct {
        const char* corrente;
        const char* computo;
        bool soloLettura;
    } casi[] = {
        {"C:\\W_Vlm\\SAL_02  [Solo Lettura]", "C:\\W_Vlm\\SAL_02", true},
        {"/lavori/W_Vlm/Progetto01  [Solo Lettura]", "/lavori/W_Vlm/Progetto01", true},
        {" /lavori/W_Vlm/Progetto01 ", " /lavori/W_Vlm/Progetto01 ", false},
        {"", "", false},
        {"[Solo Lettura]", "", true},
        {"/lavori/[2024] W_Vlm/Progetto01", "/lavori/[2024] W_Vlm/Progetto01", false},
        {"/lavori/[2024] W_Vlm/Progetto01  [Solo Lettura]", "/lavori/[2024] W_Vlm/Progetto01", true},
    };
    for (const auto& c : casi) {
        PercorsoCorrente = QString::fromLatin1(c.corrente);
        EXPECT_EQ(PercorsoComputo(), QString::fromLatin1(c.computo)) << c.corrente;
        EXPECT_EQ(ComputoInSolaLettura(), c.soloLettura) << c.corrente;
    }
    EXPECT_EQ(QStringLiteral("/a/SAL_01") + SuffissoSoloLettura, QStringLiteral("/a/SAL_01  [Solo Lettura]"));
}

TEST(PostiComputo, DidascaliaSegueLaFinestra)
{
    // With no window in the slot the caption is still kept and can be read back; once there is a
    // window, its title follows too.
    ImpostaDidascaliaComputo(1, QStringLiteral("/a/Progetto01"));
    EXPECT_EQ(DidascaliaComputo(1), QStringLiteral("/a/Progetto01"));
    EXPECT_EQ(ComputoNelPosto(1), nullptr);
    {
        QWidget finestra;
        FinestreComputo(1) = &finestra;
        ImpostaDidascaliaComputo(1, QStringLiteral("/a/Variante01"));
        EXPECT_EQ(finestra.windowTitle(), QStringLiteral("/a/Variante01"));
    }
    // The widget was destroyed at the end of the block and the slot's pointer has cleared itself;
    // a raw pointer would dangle here.
    EXPECT_TRUE(FinestreComputo(1).isNull());
}

TEST(StatoProgramma, ModoScambioRipristinato)
{
    ModoScambio = Modo::Computo;
    {
        // Takes the mode at construction and puts it back when the block ends, so a change made in
        // between does not outlive it.
        ConservaModoScambio conserva;
        ModoScambio = Modo::Fostrena;
        EXPECT_EQ(conserva.Valore(), QStringLiteral("computo"));
    }
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));
    EXPECT_EQ(QString(Modo::Paragrafo), QStringLiteral("§"));
}

TEST(StatoProgramma, TariffeLavoroCresconoConservando)
{
    TariffeLavoro.Ridimensiona(2);
    TariffeLavoro(1, 1, 0) = QStringLiteral("Campania");
    // The second index is the tariff, bounded by the size last given: 2 fits with two tariffs, 4
    // lies outside with three, and shrinking to one drops this value. The first index has a limit
    // of its own, which 6 exceeds.
    TariffeLavoro(3, 2, 10) = QStringLiteral("0.000");
    TariffeLavoro.Ridimensiona(3);
    EXPECT_EQ(TariffeLavoro.NumeroTariffe(), 3);
    EXPECT_EQ(TariffeLavoro(1, 1, 0), QStringLiteral("Campania"));
    EXPECT_EQ(TariffeLavoro.Valore(3, 2, 10), QStringLiteral("0.000"));
    TariffeLavoro(6, 1, 0) = QStringLiteral("fuori");
    TariffeLavoro(1, 4, 0) = QStringLiteral("fuori");
    EXPECT_EQ(TariffeLavoro(6, 1, 0), QString());
    EXPECT_EQ(TariffeLavoro.Valore(1, 4, 0), QString());
    TariffeLavoro.Ridimensiona(1);
    EXPECT_EQ(TariffeLavoro.Valore(1, 1, 0), QStringLiteral("Campania"));
    EXPECT_EQ(TariffeLavoro.Valore(3, 2, 10), QString());
}

TEST(StatoProgramma, AzzeramentoRiportaTuttoAllAvvio)
{
    NuovoPosto();
    SlotCorrente = 2;
    ModoScambio = QStringLiteral("apre");
    TabellaVociBlocco().AggiungeRiga(QStringLiteral("x"));
    CreaTabellaVoci();
    AzzeraStatoProgramma();
    EXPECT_EQ(NumeroPosti(), 1);
    EXPECT_EQ(SlotCorrente, 0);
    EXPECT_TRUE(ModoScambio.isEmpty());
    EXPECT_EQ(TabellaVociBlocco().Righe(), 1);
    EXPECT_EQ(IndiceTabellaVociEsterna(), 0);
    // Not everything starts at zero, so a reset that merely cleared the values would fail here.
    EXPECT_EQ(PosizioniMarcatore[4], 31);
}

// The values that other subsystems once kept apart come back with the same reset, and so do
// the resets the subsystems hand over.
TEST(StatoProgramma, AzzeramentoCopreOgniValore)
{
    // The callback stays registered after the test ends, so the counter it raises has to be
    // static. The registration is static too and runs once in the process, so repeating the test
    // adds no second callback.
    static int chiamate = 0;
    [[maybe_unused]] static const bool registrato = RegistraAzzeramento([] { ++chiamate; });
    const int prima = chiamate;
    ModoParcella = ImportiNetti = ImportiNettiSalvati = ApplicaRibasso = true;
    FilePrezziDanneggiato = true;
    AggiornamentoGriglia = EditorAttivo = SelezioneInCorso = true;
    ImportiConIncrementi = CorpiEsclusiDaSegnalare = MemorizzaCapitolo = RichiestaRaffronto = true;
    ContrattoLavoro.Gara = TipoGara::MassimoRibasso;
    ContrattoLavoro.DidascaliaRibasso = QStringLiteral("-10");
    ElencoComputiRecenti = QuantitaSalPrecedenti = QuantitaRiferimento = ListaUnitaMisura = {QStringLiteral("x")};
    SchedaImpostazioni = 3;
    CopiaRecuperoInCorso = true;
    UltimoErroreCopiaRecupero = QStringLiteral("disco pieno");
    MarcaturaInCorso = {4, 12.5, true};
    RigaRicordata = 7;
    LarghezzaMassimaLista = 900;
    ColoriEvidenziati = {true, Qt::yellow, Qt::black};
    CalcolatriceImpostata = QStringLiteral("/bin/true");
    ProcessoCalcolatrice = 42;
    // A command that left its wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack up and restoring takes off just the last one; two are set so that the
    // reset has to remove both.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    AzzeraStatoProgramma();

    EXPECT_EQ(chiamate, prima + 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    for (const bool valore :
         {ModoParcella, ImportiNetti, ImportiNettiSalvati, ApplicaRibasso, FilePrezziDanneggiato, AggiornamentoGriglia,
          EditorAttivo, SelezioneInCorso, ImportiConIncrementi, CorpiEsclusiDaSegnalare, MemorizzaCapitolo,
          RichiestaRaffronto, CopiaRecuperoInCorso, ColoriEvidenziati.presenti, MarcaturaInCorso.invertito})
        EXPECT_FALSE(valore);
    EXPECT_EQ(ContrattoLavoro.Gara, TipoGara::RibassoNullo);
    EXPECT_TRUE(ContrattoLavoro.DidascaliaRibasso.isEmpty());
    for (const QStringList* lista :
         {&ElencoComputiRecenti, &QuantitaSalPrecedenti, &QuantitaRiferimento, &ListaUnitaMisura})
        EXPECT_TRUE(lista->isEmpty());
    EXPECT_EQ(SchedaImpostazioni, 0);
    EXPECT_TRUE(UltimoErroreCopiaRecupero.isEmpty());
    EXPECT_EQ(MarcaturaInCorso.ultimoIndice, 0);
    EXPECT_EQ(MarcaturaInCorso.ultimaCoordinata, 0);
    EXPECT_EQ(RigaRicordata, 0);
    EXPECT_EQ(LarghezzaMassimaLista, 0);
    EXPECT_TRUE(CalcolatriceImpostata.isEmpty());
    EXPECT_EQ(ProcessoCalcolatrice, 0);
    EXPECT_FALSE(QApplication::overrideCursor());
}
