// Grouping files: new lists of every purpose, stored lists read and written byte for byte, the
// fee program's list and its merge, the categories of works, and damaged files left as they are.

#include "chapters/Raggruppamenti.h"
#include "core/Vocabolario.h"
#include "core/Cartelle.h"
#include "core/Importi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QByteArray Righe(std::initializer_list<const char*> righe)
{
    QByteArray b;
    for (const char* r : righe)
        b += QByteArray(r) + "\r\n";
    return b;
}

// A bill open in slot 1 (read-only, to see the suffix cut from the grouping's path).
QString ApreComputoRaggruppamenti()
{
    // A work folder per test: the test folder is shared by the tests of one process.
    const QString computo = CartellaProva() + QLatin1Char('/')
        + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
        + QStringLiteral("_Vlm/Progetto01");
    QDir().mkpath(QFileInfo(computo).absolutePath());
    SlotCorrente = 1;
    PercorsoCorrente = computo + SuffissoSoloLettura;
    return computo;
}

// The shipped list of the categories of works, in the program folder as at first start.
void PreparaCategorieSOA()
{
    QFile risorsa(QStringLiteral(":/dati/Capitolato/CategorieSOA"));
    ASSERT_TRUE(risorsa.open(QIODevice::ReadOnly)) << "CategorieSOA non incorporato nei dati";
    ScriveByteProva(PercorsoCategorieSOA(), risorsa.readAll());
}

} // namespace

TEST(FileRaggruppamento, ListeNuoveSalvateComeLeAttende_IlLettore)
{
    const QString computo = ApreComputoRaggruppamenti();
    struct Caso {
        const char* modo;
        QByteArray atteso;
    };
    const QByteArray senzaPeriodi = Righe({" 0 ", "ALLESTIMENTO CANTIERE", "", "", "", "", "", "", ""});
    QByteArray crono = "\"4/5\"\r\n";
    for (const char* riga : {"ALLESTIMENTO CANTIERE", "SMONTAGGIO CANTIERE"}) {
        crono += QByteArray(riga) + "\r\n";
        for (int c = 1; c < 24; ++c)
            crono += "\r\n";
    }
    crono += "\x01lista numero lavoratori\r\n";
    const Caso casi[] = {{"_Gpp", senzaPeriodi}, {"_Vsi", senzaPeriodi}, {"_Sic", senzaPeriodi}, {"_Crn", crono}};
    for (const Caso& c : casi) {
        const QString modo = QString::fromLatin1(c.modo);
        GrigliaRaggruppamento g;
        QString percorso;
        Messaggi messaggi;
        EXPECT_EQ(CaricaGriglia(g, modo, percorso, messaggi), EsitoCaricamento::Nuovo) << c.modo;
        EXPECT_EQ(percorso, computo + modo);
        ASSERT_EQ(g.Righe(), 2);
        EXPECT_EQ(g.Cella(1, 0), QString(Parola::AllestimentoCantiere));
        EXPECT_EQ(g.Colonne(), modo == Modo::Crn ? 24 : 4) << c.modo;
        ASSERT_TRUE(SalvaCrono(g, modo, percorso, messaggi));
        EXPECT_EQ(LeggeByteProva(percorso), c.atteso) << c.modo;
        EXPECT_EQ(LeggeByteProva(percorso).count("\r\n"), modo == Modo::Crn ? 50 : 9);
        EXPECT_TRUE(messaggi.isEmpty());
        // Read back: the stored list, the same rows.
        GrigliaRaggruppamento letto;
        QString p;
        EXPECT_EQ(CaricaGriglia(letto, modo, p, messaggi), EsitoCaricamento::Letto);
        EXPECT_EQ(letto.righe, g.righe);
    }
}

TEST(FileRaggruppamento, SenzaComputoIlCronoprogrammaStaInGruppiAutonomo)
{
    SlotCorrente = 0;
    ValutaLavoro = ValutaLire; // loading a grouping leaves the work's currency alone
    GrigliaRaggruppamento g;
    g.PartiMese = 3; // the parts last in use
    QString percorso;
    Messaggi messaggi;
    ASSERT_EQ(CaricaGriglia(g, Modo::Crn, percorso, messaggi), EsitoCaricamento::Nuovo);
    EXPECT_EQ(percorso, CartellaProgramma() + QStringLiteral("/Gruppi/Autonomo_Crn"));
    EXPECT_EQ(g.Colonne(), 4 + 4 * 3);
    EXPECT_EQ(g.Cella(2, 0), QString(Parola::SmontaggioCantiere));
    ASSERT_TRUE(SalvaCrono(g, Modo::Crn, percorso, messaggi));
    EXPECT_TRUE(LeggeByteProva(percorso).startsWith("\"4/3\"\r\nALLESTIMENTO CANTIERE\r\n"));
    EXPECT_EQ(ValutaLavoro, ValutaLire);
}

TEST(FileRaggruppamento, CronoprogrammaLettoEScrittoUgualeBytePerByte)
{
    ApreComputoRaggruppamenti();
    // 3 months of 10 parts: 34 lines a row; tokens with a decimal comma, an imposed 30 in a
    // first cell, a lower-case mark, three workers for two rows and an empty one.
    QByteArray file = "\"3/10\"\r\n";
    QList<QByteArray> righe[2];
    righe[0] << "ALLESTIMENTO CANTIERE"
             << "070,00004005 030,00008008"
             << "1.000,00"
             << "";
    righe[1] << "Scavi"
             << ""
             << ""
             << "1\x01"
                "2\x02";
    for (int k = 0; k < 30; ++k) {
        righe[0] << (k < 2 ? "X" : k == 4 ? "30" : "");
        righe[1] << "";
    }
    for (const auto& r : righe)
        for (const QByteArray& c : r)
            file += c + "\r\n";
    file += "\x01lista numero lavoratori\r\n3\r\n\r\n";
    const QString percorso = PercorsoRaggruppamento(Modo::Crn);
    ScriveByteProva(percorso, file);

    GrigliaRaggruppamento g;
    QString p;
    Messaggi messaggi;
    ASSERT_EQ(CaricaGriglia(g, Modo::Crn, p, messaggi), EsitoCaricamento::Letto);
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_EQ(g.MesiCrono, 3);
    EXPECT_EQ(g.PartiMese, 10);
    ASSERT_EQ(g.Righe(), 2);
    EXPECT_EQ(g.Colonne(), 34);
    EXPECT_EQ(g.Cella(1, 1), QStringLiteral("070,00004005 030,00008008"));
    EXPECT_EQ(g.Cella(1, 8), QStringLiteral("30"));
    EXPECT_EQ(g.Cella(2, 3), QStringLiteral("1\x01") + QStringLiteral("2\x02"));
    // The empty workers line reads as 0; a third row would have none.
    EXPECT_EQ(g.lavoratori, (QStringList{QStringLiteral("3"), QStringLiteral("0")}));
    EXPECT_EQ(g.Lavoratori(3), QString());
    ASSERT_TRUE(SalvaCrono(g, Modo::Crn, p, messaggi));
    // The same bytes, but for the empty workers entry now written as the 0 it was read as.
    EXPECT_EQ(LeggeByteProva(percorso), file.chopped(2) + "0\r\n");
}

TEST(FileRaggruppamento, TestataZeroOSpaziatiSiLeggonoUguali)
{
    ApreComputoRaggruppamenti();
    for (const char* testata : {" 0 ", "0", "\"0\""}) {
        ScriveByteProva(PercorsoRaggruppamento(Modo::Gpp),
                        QByteArray(testata) + "\r\n" + Righe({"Murature", "", "12,50", "", "", "", "", ""}));
        GrigliaRaggruppamento g;
        QString p;
        Messaggi messaggi;
        ASSERT_EQ(CaricaGriglia(g, Modo::Gpp, p, messaggi), EsitoCaricamento::Letto) << testata;
        ASSERT_EQ(g.Righe(), 2);
        EXPECT_EQ(g.Cella(1, 2), QStringLiteral("12,50"));
        EXPECT_EQ(g.Colonne(), 4);
    }
}

TEST(FileRaggruppamento, FileDanneggiatiNonCaricatiENonRiscritti)
{
    ApreComputoRaggruppamenti();
    struct Caso {
        const char* nome;
        QString modo;
        QByteArray byte;
    };
    const Caso casi[] = {
        // Ends inside a row: 4 + 2 × 3 = 10 lines a row, only 7 given.
        {"troncato", Modo::Crn, Righe({"\"2/3\"", "ALLESTIMENTO CANTIERE", "", "", "", "X", "X", ""})},
        {"vuoto", Modo::Gpp, QByteArray()},
        {"periodi oltre il limite", Modo::Crn, Righe({"\"40/30\"", "A"})},
        {"mesi in un raggruppamento senza periodi", Modo::Ctg, Righe({"\"4/5\"", "A", "", "", ""})},
    };
    for (const Caso& c : casi) {
        const QString percorso = PercorsoRaggruppamento(c.modo);
        ScriveByteProva(percorso, c.byte);
        GrigliaRaggruppamento g;
        QString p;
        Messaggi messaggi;
        EXPECT_EQ(CaricaGriglia(g, c.modo, p, messaggi), EsitoCaricamento::Danneggiato) << c.nome;
        ASSERT_EQ(messaggi.size(), 1) << c.nome;
        EXPECT_EQ(messaggi[0].testo,
                  QStringLiteral("Il raggruppamento chiamato non verrà caricato perchè risulta danneggiato."));
        EXPECT_TRUE(g.FileDanneggiato);
        // A save never puts the holder over the damaged file.
        messaggi.clear();
        EXPECT_FALSE(SalvaCrono(g, c.modo, p, messaggi)) << c.nome;
        EXPECT_EQ(messaggi.size(), 1);
        EXPECT_EQ(LeggeByteProva(percorso), c.byte) << c.nome;
    }
}

TEST(FileRaggruppamento, CronoprogrammaSenzaMesiRicostruitoSenzaToccareIlFile)
{
    ApreComputoRaggruppamenti();
    const QString percorso = PercorsoRaggruppamento(Modo::Crn);
    const QByteArray byte = Righe({"\"0/5\"", "A", "", "", ""});
    ScriveByteProva(percorso, byte);
    GrigliaRaggruppamento g;
    QString p;
    Messaggi messaggi;
    ASSERT_EQ(CaricaGriglia(g, Modo::Crn, p, messaggi), EsitoCaricamento::Nuovo);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].testo.startsWith(QStringLiteral("Purtroppo, per motivi ancora ignoti,")));
    EXPECT_TRUE(messaggi[0].testo.endsWith(QStringLiteral("\r\nRIPETERE LE OPERAZIONI DI INPUT.")));
    EXPECT_EQ(g.Colonne(), 24);
    EXPECT_EQ(g.Cella(2, 0), QString(Parola::SmontaggioCantiere));
    EXPECT_FALSE(g.FileDanneggiato); // the new input may be saved
    EXPECT_EQ(LeggeByteProva(percorso), byte);
}

TEST(FileRaggruppamento, ListaParcellaNuovaEFusione)
{
    ApreComputoRaggruppamenti();
    ScriveByteProva(PercorsoElencoParcella(), Righe({"A", "B", "###", "C"}));
    GrigliaRaggruppamento g;
    QString p;
    Messaggi messaggi;
    ASSERT_EQ(CaricaGriglia(g, Modo::Pcl, p, messaggi), EsitoCaricamento::Nuovo);
    QStringList descrizioni;
    for (int r = 1; r <= g.Righe(); ++r)
        descrizioni << g.Cella(r, 0);
    EXPECT_EQ(descrizioni,
              (QStringList{QString(Parola::AllestimentoCantiere), QStringLiteral("A"), QStringLiteral("B"),
                           QString(Parola::SmontaggioCantiere)}));

    // A stored fee grouping merged with a new list: matched on ten characters (the blank
    // included), unmatched rows dropped, new names appended, dismantling left empty.
    ScriveByteProva(PercorsoElencoParcella(), Righe({"Strutture in cemento armato", "Impianti elettrici"}));
    ScriveByteProva(p,
                    Righe({" 0 ", "ALLESTIMENTO CANTIERE", "", "", "", "Strutture in c.a.", "", "1.500,00",
                           "7\x01"
                           "1\x02",
                           "Finiture", "", "300,00", "", "SMONTAGGIO CANTIERE", "", "99,00", ""}));
    GrigliaRaggruppamento f;
    ASSERT_EQ(CaricaGriglia(f, Modo::Pcl, p, messaggi), EsitoCaricamento::Letto);
    EXPECT_EQ(LeggeByteProva(p),
              Righe({" 0 ", "ALLESTIMENTO CANTIERE", "", "", "", "Strutture in c.a.", "", "1.500,00",
                     "7\x01"
                     "1\x02",
                     "Impianti elettrici", "", "", "", "SMONTAGGIO CANTIERE", "", "", ""}));
    EXPECT_EQ(f.Righe(), 4);
    EXPECT_TRUE(messaggi.isEmpty());

    // Rows that do not end with the dismantling row: the file is left alone.
    const QByteArray senzaFine = Righe({" 0 ", "ALLESTIMENTO CANTIERE", "", "", "", "Finiture", "", "", ""});
    ScriveByteProva(p, senzaFine);
    ASSERT_EQ(CaricaGriglia(f, Modo::Pcl, p, messaggi), EsitoCaricamento::Letto);
    EXPECT_EQ(LeggeByteProva(p), senzaFine);
}

TEST(FileRaggruppamento, SenzaListaParcellaNienteECaricato)
{
    ApreComputoRaggruppamenti();
    QFile::remove(PercorsoElencoParcella());
    GrigliaRaggruppamento g;
    g.AggiungeRiga(QStringLiteral("tenuta"));
    QString p;
    Messaggi messaggi;
    EXPECT_EQ(CaricaGriglia(g, Modo::Pcl, p, messaggi), EsitoCaricamento::Errore);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].testo.contains(QStringLiteral("PerParcella_Vlm")));
    ASSERT_EQ(g.Righe(), 1);
    EXPECT_EQ(g.Cella(1, 0), QStringLiteral("tenuta"));
    EXPECT_FALSE(QFileInfo::exists(p));
}

TEST(CategorieSOA, ElencoFornitoLettoPerIntero)
{
    PreparaCategorieSOA();
    ApreComputoRaggruppamenti();
    GrigliaRaggruppamento g;
    QString p;
    Messaggi messaggi;
    ASSERT_EQ(CaricaGriglia(g, Modo::Ctg, p, messaggi), EsitoCaricamento::Nuovo);
    EXPECT_TRUE(messaggi.isEmpty());
    ASSERT_EQ(g.Righe(), 2 + 13 + 39);
    EXPECT_EQ(g.Cella(2, 0), QStringLiteral("OG 1 - EDIFICI CIVILI E INDUSTRIALI"));
    EXPECT_EQ(g.Cella(g.Righe(), 0), QString(Parola::SmontaggioCantiere));
    QStringList codici;
    for (int r = 2; r < g.Righe(); ++r) {
        const QString d = g.Cella(r, 0);
        codici << CodiceSOANormalizzato(CodiceCategoriaSOA(d));
        // The description is the code, " - " and the text: the current list in capitals.
        EXPECT_EQ(d.mid(CodiceCategoriaSOA(d).size(), 3), QStringLiteral(" - ")) << d.toStdString();
        EXPECT_EQ(d, d.toUpper());
    }
    for (const char* c : {"OG11", "OS2A", "OS2B", "OS12A", "OS18B", "OS20B", "OS32", "OS35"})
        EXPECT_TRUE(codici.contains(QString::fromLatin1(c))) << c;
    EXPECT_EQ(codici.removeDuplicates(), 0);
}

TEST(CategorieSOA, VociDalTestoECodici)
{
    struct Caso {
        const char* testo;
        QStringList voci;
        bool errore;
    };
    const Caso casi[] = {
        // "OG" entries come first, then "OS"; the text before the first is dropped.
        {"Titolo\r\nOS 1 : Terra\r\nOG 2: Restauro\r\nOS 2-B:Beni\r\n",
         // (an "OS" line before a later "OG" line is dropped with the text before that "OG")
         {QStringLiteral("OG 2- Restauro"), QStringLiteral("OS 2-B-Beni")},
         false},
        // Nothing from the character before twenty dashes on.
        {"OG 1 : A\r\n--------------------\r\nOG 9 : B\r\n", {QStringLiteral("OG 1 - A")}, false},
        // An entry without ":" ends the list.
        {"OG 1 : A\r\nOG 2 senza\r\nOG 3 : C\r\n", {QStringLiteral("OG 1 - A")}, true},
        // Lines ended by LF alone (a list saved by another editor), blanks at the end dropped.
        {"OG 1 : A  \nOS 3 : C\n--------------------\nOS 4 : D\n",
         {QStringLiteral("OG 1 - A"), QStringLiteral("OS 3 - C")},
         false},
    };
    for (const Caso& c : casi) {
        bool errore = false;
        EXPECT_EQ(VociCategorieSOA(QString::fromLatin1(c.testo), &errore), c.voci) << c.testo;
        EXPECT_EQ(errore, c.errore) << c.testo;
    }
    const struct {
        const char* descrizione;
        const char* codice;
        const char* normale;
    } codici[] = {
        {"OS 2-B - BENI CULTURALI", "OS 2-B", "OS2B"},
        {"OG 1 - Edifici", "OG 1", "OG1"},
        {"OS 12A - Barriere", "OS 12A", "OS12A"},
        {"OG 1-EDIFICI", "OG 1", "OG1"},
        {"Scavi - generici", "", ""},
    };
    for (const auto& c : codici) {
        EXPECT_EQ(CodiceCategoriaSOA(QString::fromLatin1(c.descrizione)), QString::fromLatin1(c.codice));
        EXPECT_EQ(CodiceSOANormalizzato(CodiceCategoriaSOA(QString::fromLatin1(c.descrizione))),
                  QString::fromLatin1(c.normale));
    }
}

TEST(CategorieSOA, ElencoVecchioAggiornatoUnaVolta)
{
    ApreComputoRaggruppamenti();
    ScriveByteProva(PercorsoCategorieSOA(),
                    QByteArray("{\\rtf1\\ansi Categorie\\par\r\nOG 1 : EDIFICI\\par\r\nOS 1 : TERRA\\par\r\n"
                               "OS 2-A : SUPERFICI\\par\r\nOS 2-B : BENI\\par\r\nOS 10 : SEGNALETICA\\par\r\n"
                               "OS 35 : BASSO IMPATTO\\par\r\n}"));
    // An older list: texts in small letters, "OS 2" without its letter, no "B" categories.
    QByteArray vecchio = " 0 \r\n";
    for (const char* d : {"ALLESTIMENTO CANTIERE", "OG 1 - Edifici civili", "OS 1 - Lavori in terra",
                          "OS 2 - Superfici decorate", "OS 10 - Segnaletica", "SMONTAGGIO CANTIERE"})
        vecchio += QByteArray(d)
            + "\r\n\r\n"
              "5,00\r\n\r\n";
    ScriveByteProva(PercorsoRaggruppamento(Modo::Ctg), vecchio);
    GrigliaRaggruppamento g;
    QString p;
    Messaggi messaggi;
    ASSERT_EQ(CaricaGriglia(g, Modo::Ctg, p, messaggi), EsitoCaricamento::Letto);
    QStringList descrizioni;
    for (int r = 1; r <= g.Righe(); ++r)
        descrizioni << g.Cella(r, 0);
    EXPECT_EQ(descrizioni,
              (QStringList{QString(Parola::AllestimentoCantiere), QStringLiteral("OG 1 - EDIFICI"),
                           QStringLiteral("OS 1 - TERRA"), QStringLiteral("OS 2-A - SUPERFICI"),
                           QStringLiteral("OS 2-B - BENI"), QStringLiteral("OS 10 - SEGNALETICA"),
                           QStringLiteral("OS 35 - BASSO IMPATTO"), QString(Parola::SmontaggioCantiere)}));
    // The amounts stay with their rows.
    EXPECT_EQ(g.Cella(3, 2), QStringLiteral("5,00"));
    EXPECT_EQ(g.Cella(6, 2), QStringLiteral("5,00"));
    // Converted in the holder only: the file changes when the user saves.
    EXPECT_EQ(LeggeByteProva(p), vecchio);
    // A current list is left as it is.
    GrigliaRaggruppamento attuale = g;
    ASSERT_TRUE(CaricaCategorieSOA(attuale, -1, messaggi));
    EXPECT_EQ(attuale.righe, g.righe);
}
