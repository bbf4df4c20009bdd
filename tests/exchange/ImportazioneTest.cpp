// A PWE or XPWE file imported into a project bill of a work: chapters, articles, rows, the
// companion, the internal prices; the same bill from both forms; nothing half-written.

#include "SupportoScambio.h"

#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "exchange/ScriveComputoImportato.h"
#include "exchange/TestiScambio.h"
#include "worksheet/operazioni/InserimentoArticoli.h"
#include "prices/archivi/UnitaMisura.h"
#include "supporto/ComputiProva.h"
#include "supporto/GuastiDisco.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/FilePrezziComputo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// These three marks are spliced into the expected texts: F1 fills the second cell of a row, NB1
// parts the names in a chapter title, OE1 follows the padded number in a code row.
const QString F1 = QString(Segno::Foglio);
const QString NB1 = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
const QString OE1 = QString(Segno::Marcatore);

// Builds an expected bill row: eight cells joined by tabs, with "~" standing for the sheet mark.
// Missing cells are added empty at the end, so {"", "~"} is an empty cell, the mark and six empty
// cells. More than eight cells would not be cut.
QString Cella8(std::initializer_list<const char*> celle)
{
    QStringList c;
    for (const char* x : celle)
        c << QString::fromUtf8(x).replace(QLatin1Char('~'), F1);
    while (c.size() < 8)
        c << QString();
    return c.join(QLatin1Char('\t'));
}

// The number is padded to 30 characters, so position 30 is the end of the first cell; replacing
// zero characters there inserts the mark just before the tab. The temporary behind constData()
// lives until the end of the whole expression, so Cella8 can still read it.
QString RigoCodice(int numero)
{
    return Cella8({QString::number(numero).leftJustified(30, QLatin1Char(' ')).toUtf8().constData(), "~"})
        .replace(30, 0, OE1);
}

// Gives each row as one string, so that a chapter can be compared with rows made by Cella8 and a
// failure prints them whole.
QStringList RighiDi(const GrigliaCapitolo& g)
{
    QStringList l;
    for (const RigoFoglio& r : g)
        l << r.Unito();
    return l;
}

// Reads a written bill back through the program's own reader, opened as not modifiable. The return
// value and the damage flag are checked separately. Both checks let the test go on, so callers
// assert the number of chapters before they index them.
ComputoLetto LeggeBill(const QString& percorso)
{
    ComputoLetto letto;
    ContestoComputo c = ContestoDaPercorso(percorso);
    c.modificabile = false;
    QString errore;
    EXPECT_TRUE(LeggeFileComputo(c, letto, &errore)) << errore.toStdString();
    EXPECT_FALSE(letto.danneggiato) << letto.errori.join(" ").toStdString();
    return letto;
}

// Writes the bytes as they are, with no conversion of line breaks or encoding. The name is the
// caller's, extension included.
QString ScriveFileProvaScambio(const QString& nome, const QByteArray& byte)
{
    const QString percorso = CartellaProva() + QStringLiteral("/file/") + nome;
    ScriveByteProva(percorso, byte);
    return percorso;
}

TEST(ImportazioneComputo, CapitoliArticoliRighiEPrezzi)
{
    ProgrammaScambio programma;
    const QString lavoro = programma.Lavoro(QStringLiteral("Prova_Vlm"));
    RichiestaImportazione r = RichiestaProva(ScriveFileProvaScambio(QStringLiteral("computo.pwe"), PWEProva()), lavoro);
    int finestre = 0;
    // The work has no archive yet, so nothing can clash. The three articles are those not found in
    // the chosen tariffs: EL.5, NP.1 and S.20. The default SceltaInterni lets the import go on.
    r.scegliInterni = [&](const UnioneInterni& u) {
        ++finestre;
        EXPECT_TRUE(u.scartati.isEmpty());
        EXPECT_EQ(u.archivio.size(), 3);
        return SceltaInterni();
    };
    bool letto = false;
    r.letturaFinita = [&] { letto = true; };
    const EsitoImportazione e = EseguiImportazione(r);
    // What follows reads the files the import wrote, so the test stops here if it did not succeed.
    ASSERT_EQ(e.stato, EsitoImportazione::Stato::Importato)
        << (e.messaggi.isEmpty() ? "" : e.messaggi.first().testo.toStdString());
    EXPECT_EQ(e.numero, QStringLiteral("01"));
    EXPECT_TRUE(letto);
    EXPECT_EQ(finestre, 1);

    const ComputoLetto c = LeggeBill(lavoro + QStringLiteral("/Progetto01"));
    EXPECT_EQ(c.testata.TitoloComputo, QString(Parola::AnnotazionePwe));
    EXPECT_EQ(c.testata.DecimaliQuantita, 2);
    // Chapters are read from index 1 to 4 below; index 0 is not one of them.
    ASSERT_EQ(c.righi.nSub(), 4);
    // Chapters in the order of their numbers, articles numbered again in that order.
    // The chapter header as written (the reader gives it its chapter code).
    const QByteArray file = Byte(lavoro + QStringLiteral("/Progetto01"));
    EXPECT_TRUE(file.contains(ACp1252(QStringLiteral("\r\nEdile") + NB1 + QStringLiteral("Scavi") + NB1
                                      + QStringLiteral("Sbancamenti") + Segno::FineTitolo + QStringLiteral("\t") + F1
                                      + QStringLiteral("\r\n"))));
    // The first line holds the date of the import and the number of decimals.
    EXPECT_TRUE(file.startsWith(ACp1252(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + Segno::Separatore1
                                        + QStringLiteral("2\r\n"))));
    // The closing mark proves that the bill was written to its end.
    EXPECT_TRUE(file.endsWith(ACp1252(QString(Segno::FineComputo) + QStringLiteral("\r\n"))));
    // mid(1) leaves out the chapter header. A measure with factors keeps them in their cells and
    // has "=" in the seventh; one without factors has its quantity in the eighth. "Rampa" shows
    // the second form: its formula 2+3x4 moves into the description and the result, 2 + 12 =
    // 14.00, is stored.
    EXPECT_EQ(
        RighiDi(c.righi.lstQ.at(1)).mid(1),
        QStringList({Cella8({"", "~"}), RigoCodice(1), Cella8({"", "~"}),
                     Cella8({"Area A", "~", "2", "5.00", "3.00", "1.00", "="}),
                     Cella8({"Rampa (lung.=2+3x4)", "~", "", "", "", "", "", "14.00"}), RigoCodice(2),
                     Cella8({"", "~"}), Cella8({"Area B", "~", "", "4.00", "2.00", "", "="}), Cella8({"", "~"})}));
    // Article numbers run on from the chapter before. A deduction is stored as a negative
    // quantity, and a measure without quantities stays as a row with its description alone.
    EXPECT_EQ(RighiDi(c.righi.lstQ.at(2)).mid(1),
              QStringList({Cella8({"", "~"}), RigoCodice(3), Cella8({"", "~"}),
                           Cella8({"Tratto 1", "~", "", "", "", "", "", "12.50"}),
                           Cella8({"Detrazione", "~", "", "", "", "", "", "-2.00"}), RigoCodice(4), Cella8({"", "~"}),
                           Cella8({"Incremento", "~"}), Cella8({"", "~"})}));
    // Expressions inside a factor stay as text: "1.20+0.80" is not worked out to 2.00.
    EXPECT_EQ(RighiDi(c.righi.lstQ.at(3)).mid(1),
              QStringList({Cella8({"", "~"}), RigoCodice(5), Cella8({"", "~"}),
                           Cella8({"Parete", "~", "", "5.00", "1.20+0.80", "3+", "="}), Cella8({"", "~"})}));
    EXPECT_TRUE(c.righi.lstQ.at(4).first().Testo(0).startsWith(QStringLiteral("Impianti") + NB1
                                                               + QStringLiteral("Linee") + NB1
                                                               + QStringLiteral("Dorsali") + Segno::FineTitolo));
    EXPECT_EQ(RighiDi(c.righi.lstQ.at(4)).mid(1),
              QStringList({Cella8({"", "~"}), RigoCodice(6), Cella8({"", "~"}),
                           Cella8({"Carico", "~", "2", "150.00", "", "", "="}), RigoCodice(7), Cella8({"", "~"}),
                           Cella8({"Dorsale", "~", "", "", "", "", "", "12.50"}), Cella8({"", "~"})}));

    // The companion: items in key order, a repeated key in 14 cells.
    QList<RigaFilePrezzi> prezzi;
    ASSERT_TRUE(LeggeFilePrezzi(lavoro + QStringLiteral("/Progetto01_Prz"), prezzi));
    QStringList capitoli, voci;
    // std::as_const keeps the loop from detaching the shared list. Rows that are neither chapters
    // nor items are passed over. value() gives an empty string for a cell that a row does not
    // have, so the shorter rows need no check of their own.
    for (const RigaFilePrezzi& p : std::as_const(prezzi)) {
        if (p.tipo == TipoRigaPrezzi::Capitolo)
            capitoli << p.testo;
        else if (p.tipo == TipoRigaPrezzi::Voce)
            voci << QStringList({p.celle.value(ColNumero), p.celle.value(ColArticolo), p.celle.value(ColCapitolo),
                                 p.celle.value(ColRigoCodice), p.celle.value(ColTariffa),
                                 QString::number(p.celle.size())})
                        .join(QLatin1Char('|'));
    }
    ASSERT_EQ(capitoli.size(), 4);
    EXPECT_TRUE(capitoli.first().startsWith(QStringLiteral("Edile") + NB1 + QStringLiteral("Scavi") + NB1));
    // Each string holds number, article, chapter, position of the code row, tariff and number of
    // cells. Items are grouped by tariff and then ordered by code, which puts S.10 before EL.5.
    // The position counts from the chapter header as 0: in chapter 1 come an empty row, code 1 at
    // 2, an empty row, two measures and code 2 at 6. The second A.01.01 is the repeated key and
    // has no tariff of its own.
    EXPECT_EQ(voci,
              QStringList({"   1|A.01.01|1|2|Prova Edile|24", "   2|A.01.01|1|6||14", "   5|A.02.01|3|2|Prova Edile|24",
                           "   3|S.10|2|2|Seconda Tariffa|24", "   7|EL.5|4|5|Prezzi Interni|24",
                           "   6|NP.1|4|2|Prezzi Interni|24", "   4|S.20|2|6|Prezzi Interni|24"}));

    // The internal prices of the work, in code order, in the program's layout.
    QString interni;
    ASSERT_TRUE(LeggeTestoRicco(lavoro + QStringLiteral("/0_In1"), interni));
    const qsizetype el = interni.indexOf(QStringLiteral("Art. EL.5 Ml\u00A83.13/3.13"));
    const qsizetype np = interni.indexOf(QStringLiteral("Art. NP.1 Q.li\u00A87.50/7.50"));
    const qsizetype s20 = interni.indexOf(QStringLiteral("Art. S.20 ?\u00A85.00/5.00"));
    // indexOf gives -1 for a missing text, so this chain proves that all three headings are
    // present as well as in order.
    EXPECT_TRUE(el >= 0 && np > el && s20 > np) << interni.toStdString();
    EXPECT_TRUE(interni.contains(QStringLiteral("Demolizione speciale\r\ncon mezzi")));
    // An article that names a tariff but is not found there keeps that tariff's name in its text.
    EXPECT_TRUE(interni.contains(QStringLiteral("Articolo appartenente alla Tariffa \"Seconda Tariffa\"")));
    // No work file left beside them.
    EXPECT_EQ(QDir(lavoro).entryList(QDir::Files | QDir::Hidden),
              QStringList({"0_In1", "Progetto01", "Progetto01_Prz"}));
}

TEST(ImportazioneComputo, PWEEXPWEDelloStessoComputo)
{
    ProgrammaScambio programma;
    // One map of file names and contents for each form of the same bill.
    QMap<QString, QByteArray> risultati[3];
    const QByteArray file[3] = {PWEProva(), XPWEProva(false), XPWEProva(true)};
    // The last extension is in capitals, so its recognition must not depend on case.
    const char* nomi[3] = {"computo.pwe", "computo.xpwe", "utf8.XPWE"};
    for (int i = 0; i < 3; ++i) {
        // Each form has a work of its own, so each import starts from nothing and writes the same
        // file names.
        const QString lavoro = programma.Lavoro(QStringLiteral("Forma%1_Vlm").arg(i));
        const EsitoImportazione e =
            EseguiImportazione(RichiestaProva(ScriveFileProvaScambio(QString::fromLatin1(nomi[i]), file[i]), lavoro));
        ASSERT_EQ(e.stato, EsitoImportazione::Stato::Importato) << nomi[i];
        risultati[i] = FileCartella(lavoro);
    }
    EXPECT_EQ(risultati[0].keys(), risultati[1].keys());
    // The comparison is byte by byte and covers the bill, the companion and the internal prices.
    for (const QString& nome : risultati[0].keys()) {
        EXPECT_EQ(risultati[0].value(nome), risultati[1].value(nome)) << nome.toStdString();
        EXPECT_EQ(risultati[0].value(nome), risultati[2].value(nome)) << nome.toStdString();
    }
}

TEST(ImportazioneComputo, TariffeCercateNellOrdine)
{
    ProgrammaScambio programma;
    Messaggi m;
    const PrelievoArticolo preleva = [&](const QString& t, const QString& c) { return PrelevaDaiPrezzari(t, c, m); };
    // The request is made with empty paths just to obtain its two tariffs.
    const QList<TariffaRicerca> entrambe = RichiestaProva(QString(), QString()).tariffe;
    // The first tariff does not have S.10, so the search goes on to the second.
    EsitoControlloTariffa e = ControllaTariffa(QStringLiteral("S.10"), entrambe, preleva);
    EXPECT_EQ(e.tariffa, QStringLiteral("Seconda Tariffa"));
    EXPECT_EQ(e.articolo.unita, QStringLiteral("Ml"));
    // A code typed loosely is brought to the tariff's form: "A 1 2" is found as "A.01.02".
    e = ControllaTariffa(QStringLiteral("A 1 2"), entrambe, preleva);
    EXPECT_EQ(e.tariffa, QStringLiteral("Prova Edile"));
    EXPECT_EQ(e.codice, QStringLiteral("A.01.02"));
    // With the second tariff left out, S.10 is found nowhere. The result then names the internal
    // prices and keeps the code as it was given, while Trovato() is false.
    e = ControllaTariffa(QStringLiteral("S.10"), {entrambe.first()}, preleva);
    EXPECT_EQ(e.tariffa, QStringLiteral("Prezzi Interni"));
    EXPECT_EQ(e.codice, QStringLiteral("S.10"));
    EXPECT_FALSE(e.Trovato());
    EXPECT_FALSE(ControllaTariffa(QString(), entrambe, preleva).Trovato());
    // With no tariff chosen, every article goes to the internal prices.
    ProgrammaScambio altro;
    const QString lavoro = altro.Lavoro(QStringLiteral("Interni_Vlm"));
    RichiestaImportazione r = RichiestaProva(ScriveFileProvaScambio(QStringLiteral("t.pwe"), PWEProva()), lavoro);
    r.tariffe.clear();
    ASSERT_EQ(EseguiImportazione(r).stato, EsitoImportazione::Stato::Importato);
    QString interni;
    ASSERT_TRUE(LeggeTestoRicco(lavoro + QStringLiteral("/0_In1"), interni));
    // The bill has seven items but A.01.01 occurs twice, and a repeated code is stored once: six
    // articles.
    EXPECT_EQ(interni.count(QStringLiteral("Art. ")), 6);
}

TEST(ImportazioneComputo, LireEUnitaNuove)
{
    ProgrammaScambio programma;
    const QString lavoro = programma.Lavoro(QStringLiteral("Lire_Vlm"));
    const QByteArray pwe = ACp1252(QStringLiteral(
        "@;Inizio Voci di Listino\r\n@VX.1\r\n@DSacchi\r\n@Usacco\r\n@P19362.70||||\r\n@VX.2\r\n@DVuota\r\n@U\r\n"
        "@P1936.27||||\r\n@;Fine Voci di Listino\r\n@;Inizio Voci di Misurazione\r\n@VX.1\r\n@MA|2||||00000|2\r\n"
        "@VX.2\r\n@MB|1||||00000|1\r\n@;Fine Voci di Misurazione\r\n"));
    RichiestaImportazione r = RichiestaProva(ScriveFileProvaScambio(QStringLiteral("lire.pwe"), pwe), lavoro);
    r.lire = true;
    ASSERT_EQ(EseguiImportazione(r).stato, EsitoImportazione::Stato::Importato);
    QString interni;
    ASSERT_TRUE(LeggeTestoRicco(lavoro + QStringLiteral("/0_In1"), interni));
    EXPECT_TRUE(interni.contains(QStringLiteral("Art. X.1 Sacco\u00A810.00/10.00"))) << interni.toStdString();
    EXPECT_TRUE(interni.contains(QStringLiteral("Art. X.2 ??\u00A81.00/1.00"))) << interni.toStdString();
    // The new unit joins the user's units; the placeholder does not.
    UnitaUtente utente;
    ASSERT_TRUE(LeggeUnitaUtente(PercorsoUnitaUtente(), utente));
    // Just one entry is expected, with a capital letter and a description asking the user to
    // complete it.
    EXPECT_EQ(utente.voci, QStringList{QStringLiteral("Sacco\tCodice Importato. Modificare !")});
    // A file of items without chapter names: one chapter for all.
    const ComputoLetto c = LeggeBill(lavoro + QStringLiteral("/Progetto01"));
    ASSERT_EQ(c.righi.nSub(), 1);
    // The first two names are empty, which leaves two separators before the fixed name.
    EXPECT_TRUE(c.righi.lstQ.at(1).first().Testo(0).startsWith(NB1 + NB1 + CapitoloSenzaCategoria + Segno::FineTitolo));
}

} // namespace

namespace {

TEST(ImportazioneComputo, TitoliDeiCapitoli)
{
    // The three levels have lists of different lengths, 1, 2 and 3 names, so that a number can be
    // valid in one and too high in another.
    DatiGeneraliPWE g;
    g.livelli[0] = QStringList{QStringLiteral("Edile")};
    g.livelli[1] = QStringList{QStringLiteral("Scavi"), QStringLiteral("Murature")};
    g.livelli[2] =
        QStringList{QStringLiteral("Sterri"), QStringLiteral("Oneri sicurezza"), QStringLiteral("Lavori a corpo")};
    ImportazioneVoci v(OpzioniVoci(), g, {});
    // The program's special chapters keep their names for the program's own chapters.
    EXPECT_EQ(v.livelli[2], QStringList({"Sterri", "ONERI per la SICUREZZA", "Lavori valutati A CORPO"}));
    // The key has one number for each level, counted from 1; 0 means that none was given.
    struct Caso {
        ChiaveCapitolo chiave;
        QString titolo;
    };
    // {1, 2, 1} picks the first, second and first names. A 0 in the first two levels falls back to
    // the first name of the list, while a 0 in the third gives the fixed name for items without a
    // category. In {2, 3, 3} the first two numbers exceed lists of 1 and 2 names and leave empty
    // parts. In {1, 1, 4} the 4 exceeds even the longest list, of 3, and the whole title is empty.
    const QList<Caso> casi = {
        {{1, 2, 1}, QStringLiteral("Edile") + NB1 + QStringLiteral("Murature") + NB1 + QStringLiteral("Sterri")},
        {{0, 0, 3},
         QStringLiteral("Edile") + NB1 + QStringLiteral("Scavi") + NB1 + QStringLiteral("Lavori valutati A CORPO")},
        // Beyond its own list: an empty name; beyond the longest: no title.
        {{2, 3, 3}, NB1 + NB1 + QStringLiteral("Lavori valutati A CORPO")},
        {{1, 1, 4}, QString()},
        {{1, 1, 0}, QStringLiteral("Edile") + NB1 + QStringLiteral("Scavi") + NB1 + CapitoloSenzaCategoria},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(TitoloCapitolo(c.chiave, v.livelli), c.titolo) << c.chiave.Valore();
}

} // namespace
