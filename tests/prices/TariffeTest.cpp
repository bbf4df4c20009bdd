// Tariffs as folders and as the program's defaults: line 5 of "defCOM", the work's increments,
// groups of user tariffs, creating, copying and raising, on copies of the test tariffs.

#include "SupportoPrezzi.h"

#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "prices/archivi/FileTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/archivi/Tariffe.h"

#include "accounting/FileDatiGenerali.h"
#include "core/FileImpostazioni.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The test program folder with "Campania 13" beside the test tariffs, scanned, and a settings
// file whose professionals lists (both) and line 5 currency must survive rewrites.
struct Ambiente {
    ProgrammaProva p{QStringLiteral("tariffe")};
    // The fifth line holds the currency, then pairs of tariff name and increment: "Euro,Ufficiale
    // Prova,0.000" is Euro with one tariff at 0 %.
    Ambiente(const char* riga5 = "Euro,Ufficiale Prova,0.000")
    {
        ScriveByteProva(p.prezzari + QStringLiteral("/Campania 13/0_Indice"), B("Euro\nE.01\tScavi\n"));
        ScriveByteProva(p.prezzari + QStringLiteral("/Campania 13/E.01"),
                        B("Art. E.01.010.010.a Mc|100.00\nScavo\n<>\n\n"));
        // The settings path is global. Pointing it at the test's folder sends both the reading
        // below and the later rewrites to this file.
        PercorsoImpostazioni = p.cartella + QStringLiteral("/defCOM");
        // Each list of professionals is preceded by its count: "2" and two names, then "1" and one
        // name. With "Ditta" and "-1", seven lines follow the fifth, a number the tests rely on.
        ScriveByteProva(PercorsoImpostazioni,
                        QByteArray("100\r\n0\r\n0,15\r\n-2,15,0,14,0,0,0\r\n") + riga5
                            + QByteArray("\r\nDitta\r\n-1\r\n2\r\nProgettista A\r\n"
                                         "Progettista B\r\n1\r\nDirettore C\r\n"));
        Messaggi m;
        // The files must be written before this scan for "Campania 13" to be found. EXPECT is used
        // because the ASSERT macros return from the function and cannot stand in a constructor.
        EXPECT_TRUE(CaricaPrezzari(m));
        EXPECT_TRUE(LeggeImpostazioniDefault(m));
    }
    QString Tariffa(const QString& nome) const { return p.prezzari + QLatin1Char('/') + nome; }
    QStringList Righe(const QString& relativo) const
    {
        QStringList r;
        LeggeRigheFile(p.prezzari + QLatin1Char('/') + relativo, r);
        return r;
    }
};

QStringList RigheDefCom()
{
    // The list counts from 0, so the settings' fifth line is at index 4. Tests read it with
    // value(), which gives an empty string past the end and so a failed comparison, not a crash.
    QStringList r;
    LeggeRigheFile(PercorsoImpostazioni, r);
    return r;
}

QStringList CartelleNascoste(const QString& prezzari)
{
    return QDir(prezzari)
        .entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}

QString TestoGruppo(const QString& percorso)
{
    // Goes through the rich text reader because group files may be plain or RTF; the checks then
    // compare text and not markup.
    QString testo;
    LeggeTestoRicco(percorso, testo);
    return testo;
}

} // namespace

TEST(Tariffe, Riga5SenzaComputoConservaValutaEProfessionisti)
{
    Ambiente a("Lire,Ufficiale Prova,0.000");
    // The grid shows only two tariffs after moving and editing.
    const QList<RigaTariffa> griglia{{QStringLiteral("Campania 13"), QStringLiteral("0"), QString()},
                                     {TariffaUtenteProva, QStringLiteral("5"), QString()}};
    Messaggi m;
    // The names passed second are in the opposite order to the grid, and the order written is the
    // grid's. The 0 selects the defaults, so no work folder is given.
    ASSERT_TRUE(ChiudeTariffe(griglia, {TariffaUtenteProva, QStringLiteral("Campania 13")}, 0, QString(), m).scritto)
        << m.size();
    QStringList righe = RigheDefCom();
    // "Ufficiale Prova" is not in the grid and drops out, and the increment "5" is written with
    // three decimals as "5.000".
    EXPECT_EQ(righe.value(4), QString::fromUtf8("Lire,Campania 13,0.000,§Prova,5.000"));
    EXPECT_EQ(righe.mid(5), (QStringList{"Ditta", "-1", "2", "Progettista A", "Progettista B", "1", "Direttore C"}));
    EXPECT_EQ(righe.value(2), QStringLiteral("0,15"));
    // The arguments are field, row counted from 1, and set, where 0 is the defaults. Field 0 keeps
    // the tariff's own currency, "Euro", even though the settings line opens with "Lire".
    EXPECT_EQ(TariffeLavoro.Valore(1, 1, 0), QStringLiteral("Campania 13"));
    EXPECT_EQ(TariffeLavoro.Valore(3, 2, 0), QStringLiteral("5.000"));
    EXPECT_EQ(TariffeLavoro.Valore(2, 2, 0), QStringLiteral("5.000"));
    EXPECT_EQ(TariffeLavoro.Valore(0, 2, 0), QStringLiteral("Euro"));

    // With the Euro currency read, the line.
    Ambiente b;
    // Building a second environment replaces the global path and tables, so the first is not used
    // after this point. With no initial names given the line comes out the same, so it depends on
    // the grid alone.
    ASSERT_TRUE(ChiudeTariffe(griglia, {}, 0, QString(), m).scritto);
    EXPECT_EQ(RigheDefCom().value(4), QString::fromUtf8("Euro,Campania 13,0.000,§Prova,5.000"));
}

TEST(Tariffe, ConComputoIncrementiNelLavoroSoloOrdineNeiDefault)
{
    Ambiente a;
    const QString riga5Prima = RigheDefCom().value(4);
    const int n = TariffeLavoro.NumeroTariffe();
    ASSERT_GE(n, 3);
    // Set 1, the work's, starts as a field by field copy of the defaults in set 0, so any later
    // difference between the two comes from closing the grid.
    for (int i = 1; i <= n; ++i) {
        for (int c = 0; c < TabellaTariffeLavoro::Campi; ++c)
            TariffeLavoro(c, i, 1) = TariffeLavoro.Valore(c, i, 0);
    }
    const QList<RigaTariffa> iniziali = CaricaListaTariffe(1);
    QStringList nomi;
    for (const RigaTariffa& r : iniziali)
        nomi << r.nome;

    // Nothing changed: no recalculation, the work's general data written all the same.
    Messaggi m;
    // The outcome keeps writing and recalculation apart: an unchanged grid still has to report a
    // successful write, but must not ask for a recalculation.
    const EsitoChiusuraTariffe invariato = ChiudeTariffe(iniziali, nomi, 1, a.p.lavoro, m);
    ASSERT_TRUE(invariato.scritto);
    EXPECT_FALSE(invariato.ricalcolo);
    ASSERT_TRUE(QFileInfo::exists(a.p.lavoro + QStringLiteral("/0_dgl")));
    EXPECT_EQ(RigheDefCom().value(4), riga5Prima);

    // A changed increment and a changed order.
    QList<RigaTariffa> griglia = iniziali;
    std::swap(griglia[0], griglia[1]);
    // The row is found by name because the swap just above may have moved it.
    for (RigaTariffa& r : griglia) {
        if (r.nome == TariffaUtenteProva)
            r.incremento = QStringLiteral("5");
    }
    const EsitoChiusuraTariffe cambiato = ChiudeTariffe(griglia, nomi, 1, a.p.lavoro, m);
    ASSERT_TRUE(cambiato.scritto);
    EXPECT_TRUE(cambiato.ricalcolo);
    FileDatiGenerali dati;
    ASSERT_TRUE(LeggeFileDatiGenerali(a.p.lavoro, dati));
    // The tariffs line is the one just before the professionals, so it is reached from where they
    // start and not by a fixed position.
    const QString riga6 = dati.righe.value(dati.inizioProfessionisti - 1);
    EXPECT_TRUE(riga6.startsWith(QStringLiteral("2Euro,"))) << qPrintable(riga6);
    EXPECT_TRUE(riga6.endsWith(QString::fromUtf8(",§Prova,5.000"))) << qPrintable(riga6);
    // The defaults take the order only: the work's 5 % never becomes a default.
    const QString riga5 = RigheDefCom().value(4);
    EXPECT_TRUE(
        riga5.startsWith(QStringLiteral("Euro,") + griglia[0].nome + QStringLiteral(",0.000,") + griglia[1].nome))
        << qPrintable(riga5);
    EXPECT_TRUE(riga5.contains(QString::fromUtf8("§Prova,0.000"))) << qPrintable(riga5);
    // The seven lines after the fifth must all still be there after two rewrites.
    EXPECT_EQ(RigheDefCom().mid(5).size(), 7);
}

TEST(Tariffe, GruppiDelleTariffeUtente)
{
    Ambiente a;
    const QString indice = a.Tariffa(TariffaUtenteProva) + QStringLiteral("/0_Indice");
    // The gap between 01 and 07 is deliberate: the new group takes the number after the last one,
    // 08, and does not fill 02.
    ScriveByteProva(indice, B("Euro\nPR01\tPrimo\nPR07\tSettimo\n"));
    IndiceTariffa i;
    ASSERT_TRUE(LeggeIndiceTariffa(indice, i));
    Messaggi m;
    ASSERT_TRUE(AggiungeGruppoUtente(TariffaUtenteProva, indice, i, m));
    EXPECT_EQ(a.Righe(TariffaUtenteProva + QStringLiteral("/0_Indice")),
              (QStringList{"Euro", "PR01\tPrimo", "PR07\tSettimo", "PR08\tDescrizione prezzi gruppo 08"}));
    // The new group can be used at once: its file already holds an article 001 with a unit.
    EXPECT_EQ(Preleva(TariffaUtenteProva, QStringLiteral("PR08 001")).unita, QStringLiteral("Mc"));

    // After 99 the next number would need three digits, so the request is refused with its own
    // message and no PR100 file is created.
    ScriveByteProva(indice, B("Euro\nPR99\tUltimo\n"));
    ASSERT_TRUE(LeggeIndiceTariffa(indice, i));
    EXPECT_FALSE(AggiungeGruppoUtente(TariffaUtenteProva, indice, i, m));
    EXPECT_EQ(m.last().testo, TestiTariffe::LimiteGruppi());
    EXPECT_FALSE(QFileInfo::exists(a.Tariffa(TariffaUtenteProva) + QStringLiteral("/PR100")));

    const QString ufficiale = a.Tariffa(QStringLiteral("Ufficiale Prova")) + QStringLiteral("/0_Indice");
    ASSERT_TRUE(LeggeIndiceTariffa(ufficiale, i));
    EXPECT_FALSE(AggiungeGruppoUtente(QStringLiteral("Ufficiale Prova"), ufficiale, i, m));
    EXPECT_EQ(m.last().testo, TestiTariffe::SoloUtente());

    struct Caso {
        QString tariffa;
        int riga, righe;
        QString atteso;
    };
    // The row counts from 1. Row 2 of 2 is refused in the official tariff but allowed in the user
    // one, so the kind of tariff matters and not just the position. An empty string means removal
    // is allowed.
    for (const Caso& c :
         {Caso{QStringLiteral("Ufficiale Prova"), 2, 2, TestiTariffe::SoloUtente()},
          Caso{TariffaUtenteProva, 1, 2, TestiTariffe::SoloUltimo()},
          Caso{TariffaUtenteProva, 1, 1, TestiTariffe::UnicaVoce()}, Caso{TariffaUtenteProva, 2, 2, QString()}})
        EXPECT_EQ(VerificaRimozioneGruppo(c.tariffa, c.riga, c.righe), c.atteso) << c.riga << c.righe;

    ScriveByteProva(indice, B("Euro\nPR01\tPrimo\nPR02\tSecondo\n"));
    ScriveByteProva(a.Tariffa(TariffaUtenteProva) + QStringLiteral("/PR02"), B("Art. PR02 001 Mc|1.00\nx\n<>\n"));
    // The index is read again because the file was just rewritten by hand, and removal works from
    // the parsed copy passed to it.
    ASSERT_TRUE(LeggeIndiceTariffa(indice, i));
    ASSERT_TRUE(RimuoveUltimoGruppo(indice, i, m));
    // Removal has two halves, the line in the index and the group's file; both are checked, since
    // one without the other would leave the tariff inconsistent.
    EXPECT_EQ(a.Righe(TariffaUtenteProva + QStringLiteral("/0_Indice")), (QStringList{"Euro", "PR01\tPrimo"}));
    EXPECT_FALSE(QFileInfo::exists(a.Tariffa(TariffaUtenteProva) + QStringLiteral("/PR02")));
}

TEST(Tariffe, NuovaTariffaUtenteEPrefissi)
{
    Ambiente a;
    QStringList tariffe;
    for (int i = 1; i <= TariffeLavoro.NumeroTariffe(); ++i)
        tariffe << TariffeLavoro.Valore(1, i, 0);
    // Prova's groups are PR01 and so on, so "PR" is taken and the message names that tariff. An
    // empty string means the prefix is free.
    EXPECT_EQ(VerificaPrefisso(QStringLiteral("PR"), tariffe), TestiTariffe::PrefissoUsato(TariffaUtenteProva));
    EXPECT_EQ(VerificaPrefisso(QStringLiteral("NU"), tariffe), QString());
    // Refused are an empty prefix, one of four letters, and those with a blank, slash, comma or
    // quote. The prefix opens the names of group files, where a slash would change the path.
    for (const char* p : {"", "ABCD", "A B", "A/", "A,", "A\""})
        EXPECT_FALSE(PrefissoValido(QString::fromUtf8(p))) << p;
    EXPECT_TRUE(PrefissoValido(QStringLiteral("NU")));

    Messaggi m;
    const QString nuova = CreaTariffaUtente(QStringLiteral("Nuova"), QStringLiteral("NU"), QStringLiteral("Lire"), m);
    // The returned name carries the "§" of user tariffs, which the caller did not type; paths must
    // be built from it. An empty return means failure.
    ASSERT_EQ(nuova, QString::fromUtf8("§Nuova"));
    EXPECT_EQ(a.Righe(nuova + QStringLiteral("/0_Indice")),
              (QStringList{"Lire", "NU01\tDescrizione prezzi gruppo 01"}));
    EXPECT_EQ(TestoGruppo(a.Tariffa(nuova) + QStringLiteral("/NU01")),
              TestoGruppo(a.Tariffa(TariffaUtenteProva) + QStringLiteral("/PR01"))
                  .replace(QStringLiteral("PR01"), QStringLiteral("NU01")));
    // No new scan runs in between, so creation itself must add the tariff to the installed list,
    // with its currency.
    EXPECT_TRUE(ListaTariffeInstallate.join(QLatin1Char('\n')).contains(nuova + QStringLiteral("\tLire\t")));
    EXPECT_TRUE(CartelleNascoste(a.p.prezzari).isEmpty());

    // The same name again, and refused names.
    EXPECT_EQ(CreaTariffaUtente(QStringLiteral("Nuova"), QStringLiteral("NV"), QStringLiteral("Euro"), m), QString());
    EXPECT_EQ(m.last().testo, TestiTariffe::NomeEsistente());
    for (const char* nome : {"a/b", "a:b", "a*b", "", " ", "a,b", "a\"b", ".."})
        EXPECT_NE(VerificaNomeTariffa(QString::fromUtf8(nome)), QString()) << nome;
    // Names are compared ignoring case, so "campania 13" clashes with "Campania 13".
    EXPECT_EQ(VerificaNomeTariffa(QStringLiteral("campania 13")), TestiTariffe::NomeEsistente());
    EXPECT_EQ(VerificaNomeTariffa(QStringLiteral("Campania 14")), QString());
}

TEST(Tariffe, IncrementoDeiPrezzi)
{
    struct Caso {
        const char* vecchio;
        const char* atteso;
    };
    // The result keeps at least the old width: 1000.000 has eight characters, so 1100.00 gets a
    // trailing blank. 9.99 becomes 10.989, rounded to 10.99, and grows by one. The star stays in
    // front, while blanks and a pair such as 1.00/0.90 are left alone.
    for (const Caso& c : {Caso{"100.00", "110.00"}, Caso{"9.99", "10.99"}, Caso{"1000.000", "1100.00 "},
                          Caso{"*12.50", "*13.75"}, Caso{" ", " "}, Caso{"", ""}, Caso{"1.00/0.90", "1.00/0.90"}})
        EXPECT_EQ(PrezzoIncrementato(QString::fromUtf8(c.vecchio), 1.1), QString::fromUtf8(c.atteso)) << c.vecchio;
    // A bar inside an article's text is not a price and stays as it is, while the last header is
    // raised even without a line break after it.
    EXPECT_EQ(IncrementaPrezziTesto(T("Art. A Mq|100.00\nprezzo|nel testo\n<>\nArt. B Mq|9.99"), 1.1),
              T("Art. A Mq|110.00\nprezzo|nel testo\n<>\nArt. B Mq|10.99"));
}

TEST(Tariffe, CopiaConIncrementoEIncrementoSulPosto)
{
    Ambiente a;
    const QString base = QStringLiteral("Da Incrementare");
    // One group is plain text and the other RTF, so the copy has to raise prices in both forms.
    ScriveByteProva(a.Tariffa(base) + QStringLiteral("/0_Indice"), B("Euro%\nG1\tTesto\nG2\tRtf\n"));
    ScriveByteProva(
        a.Tariffa(base) + QStringLiteral("/G1"),
        B("Art. G1.1 Mq|100.00\nCento\n<>\n\nArt. G1.2 Mq|9.99\nNove\n<>\n\nArt. G1.3 Mq|*12.50\nSegnato\n<>\n\n"));
    BloccoArticolo r;
    r.intestazione = T("Art. G2.1 Kg|1000.000");
    r.testoEsteso = QStringLiteral("Mille");
    r.incidenze = T("Manodopera=10% Sicurezza=1%");
    ScriveByteProva(a.Tariffa(base) + QStringLiteral("/G2"), ACp1252(ComponeArchivioRtf({r})));
    const QByteArray originale = B("Art. G1.1 Mq|100.00");

    Messaggi m;
    ASSERT_TRUE(CopiaTariffa(base, QStringLiteral("Incrementata"), 10, QString(), m));
    // Archives already read are kept in memory; dropping them makes the lookups below read what is
    // on the disk.
    DimenticaArchiviPrelevati();
    EXPECT_EQ(Preleva(QStringLiteral("Incrementata"), QStringLiteral("G1.1")).prezzo, QStringLiteral("110.00"));
    EXPECT_EQ(Preleva(QStringLiteral("Incrementata"), QStringLiteral("G1.2")).prezzo, QStringLiteral("10.99"));
    EXPECT_TRUE(
        TestoGruppo(a.Tariffa(QStringLiteral("Incrementata")) + QStringLiteral("/G1")).contains(T("|*13.75\n")));
    const QString rtf = TestoGruppo(a.Tariffa(QStringLiteral("Incrementata")) + QStringLiteral("/G2"));
    // The raised price keeps its padding blank, and the percentages between the angle brackets
    // must not be raised with it.
    EXPECT_TRUE(rtf.contains(T("Art. G2.1 Kg|1100.00 \nMille\n<Manodopera=10% Sicurezza=1%>"))) << qPrintable(rtf);
    // The source keeps its prices; no hidden folder is left.
    QByteArray sorgente;
    LeggeFileByte(a.Tariffa(base) + QStringLiteral("/G1"), sorgente);
    EXPECT_TRUE(sorgente.startsWith(originale));
    EXPECT_TRUE(CartelleNascoste(a.p.prezzari).isEmpty());

    // A copy without increment keeps every byte.
    ASSERT_TRUE(CopiaTariffa(base, QStringLiteral("Uguale"), 0, QString(), m));
    QByteArray copia;
    LeggeFileByte(a.Tariffa(QStringLiteral("Uguale")) + QStringLiteral("/G1"), copia);
    EXPECT_EQ(copia, sorgente);

    // Raising in place reaches every chapter of a chaptered tariff.
    ASSERT_TRUE(IncrementaTariffa(QStringLiteral("A Capitoli"), 10, m));
    DimenticaArchiviPrelevati();
    EXPECT_EQ(Preleva(QStringLiteral("A Capitoli"), QStringLiteral("E.03.010")).prezzo, QStringLiteral("44.00"));
    EXPECT_EQ(Preleva(QStringLiteral("A Capitoli"), QStringLiteral("I.05.010")).prezzo, QStringLiteral("8.80"));
    EXPECT_TRUE(CartelleNascoste(a.p.prezzari).isEmpty());

    // A damaged group file stops the raise: the tariff stays as it was.
    ScriveByteProva(a.Tariffa(base) + QStringLiteral("/G2"), QByteArray("{\\rtf1 {\\b rotto"));
    EXPECT_FALSE(IncrementaTariffa(base, 10, m));
    LeggeFileByte(a.Tariffa(base) + QStringLiteral("/G1"), copia);
    EXPECT_EQ(copia, sorgente);
    EXPECT_TRUE(CartelleNascoste(a.p.prezzari).isEmpty());
}

TEST(Tariffe, CopiaConNuovoPrefissoRinominaSoloGruppiECodici)
{
    Ambiente a;
    // Prefix "0": every side file also begins with it.
    const QString zero = QString::fromUtf8("§Zero");
    // "0_Note" is listed like a group and begins with the prefix, yet must keep its name; 001 and
    // 002 are groups and become N01 and N02. The "^A" row carries no prefix and stays.
    ScriveByteProva(a.Tariffa(zero) + QStringLiteral("/0_Indice"),
                    B("Euro\n0_Note\tNote\n001\tPrimo\n002\tSecondo\n^A\tsotto\n"));
    ScriveByteProva(a.Tariffa(zero) + QStringLiteral("/0_Note"), B("Note della tariffa.\n"));
    ScriveByteProva(a.Tariffa(zero) + QStringLiteral("/001"), B("Art. 001 001 Mq|1.00\nUno\n<>\n\n"));
    ScriveByteProva(a.Tariffa(zero) + QStringLiteral("/001.Rtf"), QByteArray("{\\rtf1 Pagina}\r\n"));
    ScriveByteProva(a.Tariffa(zero) + QStringLiteral("/002^A"), ACp1252(ArchivioGruppoIniziale(QStringLiteral("002"))));
    // The literal is split after \x01 because a hexadecimal escape takes in every hex digit that
    // follows, and the code begins with digits.
    ScriveByteProva(a.Tariffa(zero) + QStringLiteral("/0_Ridotti"),
                    B("\x01"
                      "001 001\x02ridotto\nsu due\n"));
    ScriveByteProva(a.Tariffa(zero) + QStringLiteral("/0_Unit\u00e0.txt"), B("Mq\tmetro\n"));
    Messaggi m;
    const QString copia = QString::fromUtf8("§Copia");
    ASSERT_TRUE(CopiaTariffa(zero, copia, 0, QStringLiteral("N"), m));
    // Both lists are sorted again with the same plain string order, since the folder listing may
    // order names differently.
    QStringList file = QDir(a.Tariffa(copia)).entryList(QDir::Files, QDir::Name);
    file.sort();
    QStringList attesi{"0_Indice", "0_Note", "0_Ridotti", QString::fromUtf8("0_Unità.txt"), "N01", "N01.Rtf", "N02^A"};
    attesi.sort();
    EXPECT_EQ(file, attesi);
    EXPECT_EQ(a.Righe(copia + QStringLiteral("/0_Indice")),
              (QStringList{"Euro", "0_Note\tNote", "N01\tPrimo", "N02\tSecondo", "^A\tsotto"}));
    EXPECT_EQ(a.Righe(copia + QStringLiteral("/0_Note")), QStringList{"Note della tariffa."});
    QString ridotti;
    LeggeFileTesto(a.Tariffa(copia) + QStringLiteral("/0_Ridotti"), ridotti);
    // The article code inside this side file follows the new prefix, so that it still points to an
    // article of the copy; the text after it is unchanged.
    EXPECT_EQ(ridotti,
              T("\x01"
                "N01 001\x02ridotto\nsu due\n"));
    DimenticaArchiviPrelevati();
    EXPECT_EQ(Preleva(copia, QStringLiteral("N01 001")).unita, QStringLiteral("Mq"));
    // This article comes from "N02^A", so codes are renamed in the files of subgroups too.
    EXPECT_EQ(Preleva(copia, QStringLiteral("N02 001")).unita, QStringLiteral("Mc"));
    // The source is untouched.
    EXPECT_TRUE(QFileInfo::exists(a.Tariffa(zero) + QStringLiteral("/001")));
}

TEST(Tariffe, CartellaNonScrivibileNonLasciaNulla)
{
    Ambiente a;
    Messaggi m;
    {
        // The lock lasts as long as this inner block; it is released before the checks below and
        // before the test folder is removed.
        CartellaBloccata blocco(a.p.prezzari);
        // Where the lock has no effect the three operations could succeed, and the test would say
        // nothing about failures.
        if (!blocco.Bloccata())
            GTEST_SKIP() << "cartella non bloccabile";
        EXPECT_FALSE(CopiaTariffa(QStringLiteral("Senza Marca"), QStringLiteral("Copia"), 5, QString(), m));
        EXPECT_EQ(CreaTariffaUtente(QStringLiteral("Nuova"), QStringLiteral("NU"), QStringLiteral("Euro"), m),
                  QString());
        EXPECT_FALSE(IncrementaTariffa(QStringLiteral("Senza Marca"), 5, m));
    }
    EXPECT_FALSE(m.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(a.Tariffa(QStringLiteral("Copia"))));
    EXPECT_TRUE(CartelleNascoste(a.p.prezzari).isEmpty());
    DimenticaArchiviPrelevati();
    // At 5 % the price would have become 12.60, so 12.00 read again from the disk shows the raise
    // changed nothing.
    EXPECT_EQ(Preleva(QStringLiteral("Senza Marca"), QStringLiteral("B.01.001")).prezzo, QStringLiteral("12.00"));
}
