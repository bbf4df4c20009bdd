// Opening a bill as the open command does it, without windows: the checks, the slot, the bill
// read once and handed to its slot, and what comes back when nothing opens.

#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/UnitaComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/ComputoAperto.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <gtest/gtest.h>

namespace {

QString LavoroApre()
{
    return CartellaProva() + QStringLiteral("/Apertura_Vlm");
}

QString ComputoApre(const char* nome, const QStringList& righe = RigheComputoProva())
{
    const QString percorso = LavoroApre() + QLatin1Char('/') + QString::fromLatin1(nome);
    ScriveFileProva(percorso, righe);
    return percorso;
}

// The questions of the command, answered as the test says; what was asked is recorded.
struct DomandeProva {
    // Answer to the mode question: 0 puts the new bill in the place of the active one, 1 opens it
    // read-only beside it, -1 cancels the command.
    int modo = 0;
    // Answer to the closing question, which comes when the active bill is to be replaced; false
    // cancels the opening.
    bool chiude = true;
    QStringList chieste;
    // The callbacks reach the answers and chieste through this object, so it must outlive the
    // DomandeApertura it returns.
    DomandeApertura Domande()
    {
        DomandeApertura d;
        d.modo = [this](const QString& testo) {
            chieste << testo;
            return modo;
        };
        d.chiudeAttivo = [this] {
            chieste << QStringLiteral("chiude");
            return chiude;
        };
        return d;
    }
};

bool HaMessaggio(const EsitoApertura& esito, const QString& inizio)
{
    for (const MessaggioUtente& m : esito.messaggi)
        if (m.testo.startsWith(inizio))
            return true;
    return false;
}

} // namespace

TEST(ApreComputo, IlPrimoComputoEAttivoSenzaDomandeEIlPostoLoTiene)
{
    const QString p = ComputoApre("Progetto01");
    DomandeProva d;
    const EsitoApertura esito = ApreComputo(p, d.Domande());
    ASSERT_TRUE(esito.aperto);
    // Nothing is active yet, so there is nothing to replace or to stand beside. The other tests
    // rely on this when they open their first bill with {} for the questions.
    EXPECT_TRUE(d.chieste.isEmpty());
    EXPECT_EQ(esito.slot, 1);
    EXPECT_EQ(SlotCorrente, 1);
    EXPECT_EQ(PercorsoCorrente, p);
    EXPECT_EQ(DidascaliaComputo(1), p);
    EXPECT_EQ(StatiComputo(1).Libero, 0);
    // The slot owns the bill it was handed; the worksheet reads it through the slot.
    EXPECT_EQ(ComputoApertoDelPosto(1), esito.computo.get());
    EXPECT_EQ(esito.computo->Percorso(), p);
    EXPECT_FALSE(esito.computo->SolaLettura());
    EXPECT_EQ(esito.computo->NumeroCapitoli(), 1);
    EXPECT_EQ(esito.computo->ListaDati(1, 1, 0), QStringLiteral("Misura"));
}

TEST(ApreComputo, InSolaLetturaAccantoAllAttivoConLaDomanda)
{
    const QString attivo = ComputoApre("Progetto01");
    ASSERT_TRUE(ApreComputo(attivo, {}).aperto);
    const QString p = ComputoApre("Variante01");
    DomandeProva d;
    d.modo = 1;
    const EsitoApertura esito = ApreComputo(p, d.Domande());
    ASSERT_TRUE(esito.aperto);
    ASSERT_EQ(d.chieste.size(), 1);
    EXPECT_TRUE(d.chieste.first().contains(QStringLiteral("Il Computo ora attivo è: \"") + attivo + QLatin1Char('"')));
    EXPECT_EQ(esito.slot, 2);
    EXPECT_EQ(DidascaliaComputo(2), p + SuffissoSoloLettura);
    EXPECT_EQ(DidascaliaComputo(1), attivo);
    EXPECT_TRUE(esito.computo->SolaLettura());
    EXPECT_TRUE(ComputoApertoDelPosto(1) && ComputoApertoDelPosto(2));
    // A read-only bill is never saved.
    QString errore;
    EXPECT_FALSE(esito.computo->Salva(&errore));
    EXPECT_FALSE(errore.isEmpty());
}

TEST(ApreComputo, AnnullatoNellaDomandaONellaChiusuraNonCambiaNulla)
{
    const QString attivo = ComputoApre("Progetto01");
    ASSERT_TRUE(ApreComputo(attivo, {}).aperto);
    // Kept to compare identity: after a cancelled opening the slot must hold the very same object,
    // not the bill read again.
    ComputoAperto* primo = ComputoApertoDelPosto(1);
    for (const bool allaChiusura : {false, true}) {
        DomandeProva d;
        // First pass: -1 stops at the mode question. Second pass: 0 accepts the replacement, then
        // chiude, now false, stops it at the closing.
        d.modo = allaChiusura ? 0 : -1;
        d.chiude = !allaChiusura;
        const EsitoApertura esito = ApreComputo(ComputoApre("Variante01"), d.Domande());
        EXPECT_FALSE(esito.aperto);
        EXPECT_TRUE(esito.annullato);
        EXPECT_EQ(NumeroPosti(), 1);
        EXPECT_EQ(SlotCorrente, 1);
        EXPECT_EQ(PercorsoCorrente, attivo);
        EXPECT_EQ(ComputoApertoDelPosto(1), primo);
    }
}

TEST(ApreComputo, SostituisceIlComputoAttivoDopoLaSuaChiusura)
{
    const QString vecchio = ComputoApre("Progetto01");
    ASSERT_TRUE(ApreComputo(vecchio, {}).aperto);
    // A weak pointer does not keep the bill alive, so expired() below can show that the last
    // reference went with the replacement. A shared pointer held here would make that check fail;
    // the one from lock() lasts only for the connect statement.
    std::weak_ptr<ComputoAperto> primo = ComputoApertoCondiviso(1);
    bool chiuso = false;
    QObject::connect(primo.lock().get(), &ComputoDelPosto::Chiuso, [&chiuso] { chiuso = true; });
    const QString nuovo = ComputoApre("Variante01");
    DomandeProva d;
    const EsitoApertura esito = ApreComputo(nuovo, d.Domande());
    ASSERT_TRUE(esito.aperto);
    EXPECT_EQ(d.chieste.size(), 2); // the mode, then the editable bill's closing
    EXPECT_TRUE(chiuso);
    EXPECT_TRUE(primo.expired());
    EXPECT_EQ(SlotCorrente, 1);
    EXPECT_EQ(PercorsoCorrente, nuovo);
    EXPECT_EQ(PosizioniComputo(1, 0), 1);
    EXPECT_TRUE(HaMessaggio(esito, QStringLiteral("Il computo attivo sarà:\n") + nuovo));
}

TEST(ApreComputo, NonPiuDiOttoInSolaLettura)
{
    ASSERT_TRUE(ApreComputo(ComputoApre("Progetto01"), {}).aperto);
    // 1 active bill + 8 added slots = 9, the count at which one more read-only bill is refused.
    // The slots are added without opening anything.
    for (int i = 0; i < 8; ++i)
        NuovoPosto();
    // Values that this opening would not set itself, so finding them again afterwards shows that
    // the refusal left the current slot and path as they were.
    SlotCorrente = 5;
    PercorsoCorrente = QStringLiteral("/altro");
    DomandeProva d;
    d.modo = 1;
    const EsitoApertura esito = ApreComputo(ComputoApre("Variante02"), d.Domande());
    EXPECT_FALSE(esito.aperto);
    EXPECT_TRUE(HaMessaggio(esito, QStringLiteral("Operazione annullata. Il programma consente")));
    EXPECT_EQ(NumeroPosti(), 9);
    EXPECT_EQ(SlotCorrente, 5);
    EXPECT_EQ(PercorsoCorrente, QStringLiteral("/altro"));
}

TEST(ApreComputo, InModalitaParcellaNessunaDomanda)
{
    ASSERT_TRUE(ApreComputo(ComputoApre("Progetto01"), {}).aperto);
    ModoParcella = true;
    DomandeProva d;
    // If the mode were asked, this answer would open the bill beside the active one and the
    // question would be in chieste. Slot 1 and the single closing question show that it was not.
    d.modo = 1;
    const EsitoApertura esito = ApreComputo(ComputoApre("Progetto02"), d.Domande());
    ASSERT_TRUE(esito.aperto);
    EXPECT_EQ(esito.slot, 1);
    EXPECT_EQ(d.chieste, QStringList{QStringLiteral("chiude")});
}

TEST(ApreComputo, FileRifiutatiPrimaDiOgniDomanda)
{
    QStringList vecchio = RigheComputoProva();
    // A very old bill: its sixth line is replaced and a line ending in Segno::Marcatore is added.
    vecchio[5] = QStringLiteral("Titolo");
    vecchio.insert(7, QStringLiteral("Art. 1") + QString(25, QLatin1Char(' ')) + Segno::Marcatore);
    QStringList manomesso =
        RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0"), {QString(Parola::LavoriACorpo)});
    // A second chapter with the lump-sum title, padded to 56 characters before the title end,
    // joins the one from RigheComputoProva: the doubling that CapitoloSpecialeDoppio looks for.
    manomesso.insert(9,
                     QString(Parola::LavoriACorpo).leftJustified(56) + Segno::FineTitolo + QStringLiteral("010102\t")
                         + Segno::Foglio);
    struct Caso {
        const char* nome;
        QStringList righe;
        const char* messaggio;
    } casi[] = {
        {"Variante01", vecchio, "Il Computo che si vuole aprire è stato creato con un versione molto vecchia"},
        {"Variante02", manomesso, "Il file è stato manomesso utilizzando un programma diverso da Velmiran."},
        {"Variante03", {}, "Il file"},
    };
    // With a bill active, an accepted file would lead to the mode question, so an empty chieste
    // below shows that the refusal came first.
    const QString attivo = ComputoApre("Progetto01");
    ASSERT_TRUE(ApreComputo(attivo, {}).aperto);
    for (const auto& c : casi) {
        // An empty list means a missing file: the path is passed on and nothing is written. No
        // earlier test may leave Variante03 in this folder; LettoComeDalFileStesso, which writes
        // it, comes later.
        const QString p = c.righe.isEmpty() ? LavoroApre() + QStringLiteral("/Variante03")
                                            : ComputoApre(c.nome, c.righe);
        DomandeProva d;
        const EsitoApertura esito = ApreComputo(p, d.Domande());
        EXPECT_FALSE(esito.aperto) << c.nome;
        EXPECT_TRUE(d.chieste.isEmpty()) << c.nome;
        EXPECT_TRUE(HaMessaggio(esito, QString::fromUtf8(c.messaggio))) << c.nome;
        EXPECT_EQ(PercorsoCorrente, attivo) << c.nome;
        EXPECT_EQ(NumeroPosti(), 1) << c.nome;
    }
}

TEST(ApreComputo, ControlliSuiByteDelFile)
{
    const QByteArray oneri = ACp1252(Parola::OneriSicurezza);
    const QByteArray corpo = ACp1252(Parola::LavoriACorpo);
    // Each chapter header followed by a measurement row, as in a bill.
    const QByteArray riga = ACp1252(QStringLiteral("\t") + Segno::Foglio + QStringLiteral("\r\nScavo di sbancamento\t")
                                    + Segno::Foglio + QStringLiteral("\t2\t3.50\t4\t\t=\t28.00\r\n"));
    const QByteArray spina = ACp1252(QString(Segno::FineTitolo));
    // A title has two forms. Here the title end follows the text at once; in esteso the text is
    // first filled with spaces to 56 bytes, so "lavori a corpo", 14 bytes long, gets 42 of them.
    auto compatto = [&](const QByteArray& t) { return t + spina + "010101" + riga; };
    auto esteso = [&](const QByteArray& t) { return t.leftJustified(56) + spina + "010102" + riga; };
    struct Caso {
        QByteArray testo;
        // Chooses the title looked for: OneriSicurezza when true, LavoriACorpo when false. The
        // same bytes, compatto(corpo) + esteso(corpo), are a double with false and not with true.
        bool sal;
        // A double needs a padded title after an earlier one: two compact titles do not count, two
        // padded ones do. The first may be written "lavori a corpo", the padded one may not.
        bool doppio;
    } casi[] = {
        {compatto(oneri) + esteso(oneri), true, true},
        {compatto(oneri) + compatto(oneri), true, false},
        {compatto(corpo) + esteso(corpo), false, true},
        {compatto(corpo) + esteso(corpo), true, false},
        {compatto("lavori a corpo") + esteso(corpo), false, true},
        {compatto(corpo) + esteso("lavori a corpo"), false, false},
        {esteso(corpo) + esteso(corpo), false, true},
        {esteso(corpo), false, false},
        {"nulla", false, false},
        // Stray title ends before and between, a title cut short at the file's start.
        {spina + compatto(corpo) + spina + esteso(corpo), false, true},
        {corpo.mid(3) + spina + compatto("corpo") + esteso(corpo), false, false},
        {compatto(oneri).mid(1) + esteso(oneri) + esteso(oneri), true, true},
        // The compact title counts first wherever it is; the padded one only after it.
        {esteso(corpo) + compatto(corpo) + esteso(corpo), false, true},
        {esteso(corpo) + compatto(corpo), false, false},
        {esteso(corpo) + compatto("lavori a corpo") + esteso(corpo), false, true},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(CapitoloSpecialeDoppio(c.testo, c.sal), c.doppio) << c.testo.constData();
    // The byte 0x9C alone marks a very old file. With three 0x17 after it, or with neither, the
    // file is not taken for one.
    EXPECT_TRUE(FormatoMoltoVecchio(QByteArray("a\x9C")));
    EXPECT_FALSE(FormatoMoltoVecchio(QByteArray("a\x9C\x17\x17\x17")));
    EXPECT_FALSE(FormatoMoltoVecchio(QByteArray("senza segni")));
}

TEST(ApreComputo, SolaLetturaDelFileToltaSoloAllAttivo)
{
    ASSERT_TRUE(ApreComputo(ComputoApre("Progetto01"), {}).aperto);
    const QString p = ComputoApre("Variante01");
    QFile::setPermissions(p, QFileDevice::ReadOwner);
    DomandeProva d;
    d.modo = 1;
    ASSERT_TRUE(ApreComputo(p, d.Domande()).aperto);
    EXPECT_FALSE(QFile::permissions(p).testFlag(QFileDevice::WriteOwner));
    // Slot 2 is freed and slot 1 made current by hand, so that the same file can be opened again,
    // this time in the place of the active bill.
    LiberaPosto(2);
    SlotCorrente = 1;
    d.modo = 0;
    ASSERT_TRUE(ApreComputo(p, d.Domande()).aperto);
    // Opened as the active bill, the file gets the owner's write permission back; opened read-only
    // beside it, the file was left as it was.
    EXPECT_TRUE(QFile::permissions(p).testFlag(QFileDevice::WriteOwner));
}

TEST(ApreComputo, UnComputoSenzaPostoNonToccaIPosti)
{
    const QString attivo = ComputoApre("Progetto01");
    ASSERT_TRUE(ApreComputo(attivo, {}).aperto);
    const double importo = ImportiComputo(1);
    const int righe = TabellaVociSlot(1).Righe();
    Messaggi messaggi;
    std::shared_ptr<ComputoAperto> altro = ComputoAperto::Carica(ComputoApre("Variante01"), 0, messaggi);
    ASSERT_TRUE(altro);
    EXPECT_EQ(altro->Slot(), 0);
    EXPECT_TRUE(altro->SolaLettura());
    // Addresses are compared, not contents: the bill without a slot has an items table of its own.
    EXPECT_NE(&altro->Voci(), &TabellaVociSlot(1));
    EXPECT_EQ(altro->NumeroCapitoli(), 1);
    EXPECT_EQ(NumeroPosti(), 1);
    EXPECT_EQ(SlotCorrente, 1);
    EXPECT_EQ(PercorsoCorrente, attivo);
    EXPECT_EQ(ImportiComputo(1), importo);
    EXPECT_EQ(TabellaVociSlot(1).Righe(), righe);
}

// The bytes the open reads once and checks are the file's bytes: the bill it opens holds the rows
// and the damage a reading of the file itself finds, for a bill of many blocks, one whose last
// line has no end, one cut inside a line end, and an empty file.
TEST(ApreComputo, LettoComeDalFileStesso)
{
    QStringList molti = RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0"),
                                          {QStringLiteral("Scavi"), QStringLiteral("Murature")});
    // Taken once and not moved on: each row goes in at the same index and pushes down those added
    // before it, so Misura 19999 comes first and Misura 0 last. The three closing lines stay
    // behind them.
    const qsizetype fine = molti.size() - 1;
    for (int i = 0; i < 20000; ++i) {
        QString rigo = QStringLiteral("Misura %1\t").arg(i) + Segno::Foglio
            + QStringLiteral("\t2\t3.50\t4\t\t=\t28.00");
        // The row then starts "Mis", the character, "ura 17000". Later rows go in above it, so
        // 2999 of the added ones (17001 to 19999) come before it.
        if (i == 17000)
            rigo.insert(3, QChar(0x01)); // a character no bill holds, far into the file
        molti.insert(fine - 2, rigo);
    }
    // The text ends with CR LF: below, chopped(2) takes away the whole line end and chopped(1)
    // leaves a lone CR.
    const QByteArray intero = ACp1252(UnisceRighe(RigheComputoProva()));
    struct Caso {
        const char* nome;
        QByteArray byte;
    } casi[] = {
        {"Progetto01", intero},
        {"Variante01", ACp1252(UnisceRighe(molti))},
        {"Variante02", intero.chopped(2)},
        {"Variante03", intero.chopped(1)},
        {"Variante04", QByteArray()},
    };
    ASSERT_TRUE(QDir().mkpath(LavoroApre()));
    for (const Caso& c : casi) {
        const QString p = LavoroApre() + QLatin1Char('/') + QString::fromLatin1(c.nome);
        QSaveFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.byte);
        ASSERT_TRUE(f.commit());

        // The plain way: the bill read from its file by the reader itself.
        Messaggi messaggiPiani;
        // Slot 0 keeps this bill out of the slots. The pointer here holds it, so it is still there
        // to compare after the reset below.
        const std::shared_ptr<ComputoAperto> piano = ComputoAperto::Carica(p, 0, messaggiPiani);
        ASSERT_TRUE(piano) << c.nome;

        // Without the reset the bill of the previous pass would still be active, and the opening
        // would need answers that the empty {} does not give.
        AzzeraStatoProgramma(); // each bill opened as the first one
        const EsitoApertura esito = ApreComputo(p, {});
        // The empty file must open too; it is a missing one that is refused.
        ASSERT_TRUE(esito.aperto) << c.nome;
        const RighiCapitolo& righi = esito.computo->Dati().righi;
        const RighiCapitolo& attesi = piano->Dati().righi;
        ASSERT_EQ(righi.nSub(), attesi.nSub()) << c.nome;
        for (int k = 1; k <= righi.nSub(); ++k) {
            ASSERT_EQ(righi.lstQ.at(k).size(), attesi.lstQ.at(k).size()) << c.nome << " " << k;
            for (qsizetype r = 0; r < righi.lstQ.at(k).size(); ++r)
                ASSERT_EQ(righi.lstQ.at(k).at(r).Unito(), attesi.lstQ.at(k).at(r).Unito())
                    << c.nome << " " << k << " " << r;
        }
        QStringList testi, testiPiani;
        for (const MessaggioUtente& m : esito.messaggi)
            testi << m.testo;
        for (const MessaggioUtente& m : std::as_const(messaggiPiani))
            testiPiani << m.testo;
        // The whole lists are compared, in order: on a first opening the command may add no
        // message of its own and must report damage in the reader's words.
        EXPECT_EQ(testi, testiPiani) << c.nome;
        EXPECT_EQ(esito.computo->Dati().FileComputoDanneggiato, piano->Dati().FileComputoDanneggiato) << c.nome;
        // Compared exactly, with no tolerance: the same rows summed the same way must give the
        // same doubles.
        EXPECT_EQ(esito.computo->Dati().TotaliCapitolo, piano->Dati().TotaliCapitolo) << c.nome;
    }
}
