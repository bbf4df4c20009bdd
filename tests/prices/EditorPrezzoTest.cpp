/*
 * Exercises the logic behind editing a price, without opening a window: finding free codes,
 * checking the typed one, converting amounts, composing the article and putting it into an archive
 * text or a tariff's side files. The last cases follow an edit into the worksheet, through a
 * change table and the switch of a row to a lump sum and back. Functions that may refuse or warn
 * append to a Messaggi list owned by the caller, so a case that reuses the list and counts its
 * messages clears it first. The side file case also depends on the global TariffaCorrente.
 */
#include "supporto/StampaQt.h"

#include "core/Importi.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "prices/finestre/AiutiEditorPrezzi.h"
#include "prices/ricerca/EditorPrezzo.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "supporto/ComputiProva.h"
#include "worksheet/motore/DatiFoglio.h"

#include "SupportoPrezzi.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(EditorPrezzo, NumeriNPLiberi)
{
    // Corrected articles give Np002 and Np998 (data lines, field 2); the internal prices hold
    // np005 and NP7; "Np12x" and "Np1000" are plain codes.
    const QStringList corretti = {QStringLiteral("chiave"),  QStringLiteral("a\tNp002\tx"),
                                  QStringLiteral("chiave2"), QStringLiteral("b\tNp998\ty"),
                                  QStringLiteral("chiave3"), QStringLiteral("c\t\tz")};
    const QString interni = T("Art. np005 Mq|1.00\nUno\n<>\n\nArt. NP7 Mq|1.00\nDue\n<>\n\n"
                              "Art. Np12x Mq|1.00\nTre\n<>\n\nArt. Np1000 Mq|1.00\nQuattro\n<>\n");
    // The third data line has an empty field 2 and so takes no number.
    const QStringList liberi = ElencaNumeriNP(corretti, interni);
    // The numbers run from 1 to 999 and four are taken (2, 5, 7 and 998), which leaves 995.
    EXPECT_EQ(liberi.size(), 999 - 4);
    // Neither case nor padding matters when a number is taken: np005 removes Np005 and NP7 removes
    // Np007. Free numbers come back in one form, Np and three digits.
    EXPECT_EQ(liberi.mid(0, 5), QStringList({"Np001", "Np003", "Np004", "Np006", "Np008"}));
    EXPECT_EQ(liberi.last(), QStringLiteral("Np999"));
    EXPECT_FALSE(liberi.contains(QStringLiteral("Np998")));
    // With nothing taken the whole range is free.
    EXPECT_EQ(ElencaNumeriNP({}, QString()).size(), 999);
}

TEST(EditorPrezzo, CodiceDoppioENpOccupati)
{
    // " Scavo " carries blanks on purpose: the existing codes, like the typed one, are compared
    // without them.
    const QStringList codici = {QStringLiteral("Pft001"), QStringLiteral(" Scavo "), QStringLiteral("Np004")};
    const QStringList liberi = {QStringLiteral("Np001"), QStringLiteral("Np002"), QStringLiteral("Np010")};
    struct Caso {
        const char* codice;
        const char* risultato;
        // Null stands for a code that is accepted without a message.
        const QString* messaggio;
    };
    // A code made of Np and a number passes only if that number is among the free ones, so Np050
    // fails although no existing code uses it. "Npx12" and "np" have no number after the prefix
    // and are judged as ordinary codes.
    const Caso casi[] = {
        {"Pft002", "Pft002", nullptr},
        {"PFT001", "", &TestiEditorPrezzo::CodiceDoppio}, // case only
        {" scavo", "", &TestiEditorPrezzo::CodiceDoppio}, // outer blanks
        {"Np002", "Np002", nullptr},                      // free
        {"np3", "", &TestiEditorPrezzo::NpAssegnato},     // taken (between free numbers)
        {"Np050", "", &TestiEditorPrezzo::NpAssegnato},   // above every free number: taken too
        {"Np1000", "", &TestiEditorPrezzo::NpAssegnato},  // no such number
        {"Npx12", "Npx12", nullptr},                      // not a new-price code
        {"np", "np", nullptr},
    };
    for (const Caso& c : casi) {
        Messaggi m;
        EXPECT_EQ(ControllaCodiceDoppio(QString::fromUtf8(c.codice), codici, liberi, m), QString::fromUtf8(c.risultato))
            << c.codice;
        // The count must hold before first() is called below, since an empty list has no first
        // element. A refusal gives an empty result and exactly one message.
        ASSERT_EQ(m.size(), c.messaggio ? 1 : 0) << c.codice;
        if (c.messaggio) {
            EXPECT_EQ(m.first().testo, *c.messaggio) << c.codice;
        }
    }
}

TEST(EditorPrezzo, CambioLireEuroAndataERitorno)
{
    // 1.000,00 euro times 1936.27 is 1,936,270 lire, shown without decimals even though 2 is
    // passed as the last argument.
    const QString lire =
        ConvertePrezzoEditor(QStringLiteral("1.000,00"), FattoreCambio(ValutaEuro, ValutaLire), ValutaLire, 2);
    EXPECT_EQ(lire, QStringLiteral("1.936.270"));
    EXPECT_EQ(ConvertePrezzoEditor(lire, FattoreCambio(ValutaLire, ValutaEuro), ValutaEuro, 2),
              QStringLiteral("1.000,00"));
    // An empty price stays empty and does not turn into a zero.
    EXPECT_EQ(ConvertePrezzoEditor(QString(), LirePerEuro, ValutaLire, 2), QString());
    // Display amounts become number texts; a "%" article's text stays as typed.
    EXPECT_EQ(CampoPrezzo(QStringLiteral("1.375,50"), QStringLiteral("1.200,00"), false, true),
              QStringLiteral("1375.50/1200.00"));
    // Read as a display amount, the dot in "12.50" would separate thousands; the text is kept
    // untouched, and with no second price there is no slash.
    EXPECT_EQ(CampoPrezzo(QStringLiteral("12.50"), QString(), true, false), QStringLiteral("12.50"));
}

TEST(EditorPrezzo, ArticoloCompostoEAccodato)
{
    // Code, unit and short text lose their outer blanks. The long text loses its leading line
    // breaks and whatever blank follows its last word, but the two blanks ending its first line
    // stay, because they are inside the text.
    const ArticoloEditor a =
        ComponeArticoloEditor(QStringLiteral(" Pft010 "), QStringLiteral("Mq "), QStringLiteral("12.50/11.00"),
                              QStringLiteral("\r\n\r\nIntonaco civile  \r\nsu due righe  \r\n"), QStringLiteral("0"),
                              QStringLiteral("2.50"), QString(), QStringLiteral("Intonaco  "));
    // The three line breaks at the end shrink to one when the article is added, so no blank lines
    // build up between articles.
    QString testo = T("Art. Pft009 Mq|1.00/1.00\nNove\n<Manodopera=0.00% Sicurezza=0.00%>\n\n\n");
    AccodaArticoloEditor(testo, a);
    EXPECT_EQ(testo,
              T("Art. Pft009 Mq|1.00/1.00\nNove\n<Manodopera=0.00% Sicurezza=0.00%>\n"
                "Art. Pft010 Mq|12.50/11.00\nIntonaco civile  \nsu due righe\n"
                "<Manodopera=0.00% Sicurezza=2.50%>\nIntonaco"));

    // An empty archive: the text begins with a line break. No code: the character of code 1.
    QString vuoto;
    AccodaArticoloEditor(vuoto,
                         ComponeArticoloEditor(QString(), QStringLiteral("Cad"), QStringLiteral("3"),
                                               QStringLiteral("Senza"), QString(), QString(),
                                               QStringLiteral("Analisi\r\nrighe"), QString()));
    // The analysis goes inside the angle brackets after the incidences, so the closing bracket
    // moves behind its last line. Without a short text the article ends with a line break, whereas
    // the one above ends right after "Intonaco".
    EXPECT_EQ(vuoto,
              QStringLiteral("\r\nArt. ") + Segno::Separatore1
                  + T(" Cad|3\nSenza\n<Manodopera=0.00% Sicurezza=0.00%\nAnalisi\nrighe>\n"));
}

TEST(EditorPrezzo, ArticoloRiscrittoNelTesto)
{
    const QString testo = T("Art. PR001 Mq|1.00\nPrimo\n<Manodopera=0.00% Sicurezza=0.00%>\nBreve uno\n"
                            "Art. PR002 Mq|2.00\nSecondo\n<Manodopera=0.00% Sicurezza=0.00%>\n"
                            "Art. PR003 Mq|3.00\nTerzo\n<Manodopera=0.00% Sicurezza=0.00%>");
    struct Caso {
        const char* codice;
        const char* ridotto;
        // When set, the incidences and the short text in the archive stay as they were: the case
        // below passes 5 and "ignorato", and both are left out of the result.
        bool soloEsteso;
        const char* atteso;
    };
    // The expected texts repeat the neighbouring articles in full, so a replacement that cuts one
    // character too many or too few shows. In the PR003 case the text, which had no final line
    // break, gains one after "Breve tre".
    const Caso casi[] = {
        // The short text removed: its line and its line break go.
        {"PR001", "", false,
         "Art. PR001 Mq|9.00\nNuovo\n<Manodopera=5% Sicurezza=0.00%>\n"
         "Art. PR002 Mq|2.00\nSecondo\n<Manodopera=0.00% Sicurezza=0.00%>\n"
         "Art. PR003 Mq|3.00\nTerzo\n<Manodopera=0.00% Sicurezza=0.00%>"},
        // A short text where there was none gets its own line.
        {"PR002", "Breve due", false,
         "Art. PR001 Mq|1.00\nPrimo\n<Manodopera=0.00% Sicurezza=0.00%>\nBreve uno\n"
         "Art. PR002 Mq|9.00\nNuovo\n<Manodopera=5% Sicurezza=0.00%>\nBreve due\n"
         "Art. PR003 Mq|3.00\nTerzo\n<Manodopera=0.00% Sicurezza=0.00%>"},
        // The last article of the text.
        {"PR003", "Breve tre", false,
         "Art. PR001 Mq|1.00\nPrimo\n<Manodopera=0.00% Sicurezza=0.00%>\nBreve uno\n"
         "Art. PR002 Mq|2.00\nSecondo\n<Manodopera=0.00% Sicurezza=0.00%>\n"
         "Art. PR003 Mq|9.00\nNuovo\n<Manodopera=5% Sicurezza=0.00%>\nBreve tre\n"},
        // An official tariff: only header and long text change here.
        {"PR001", "ignorato", true,
         "Art. PR001 Mq|9.00\nNuovo\n<Manodopera=0.00% Sicurezza=0.00%>\nBreve uno\n"
         "Art. PR002 Mq|2.00\nSecondo\n<Manodopera=0.00% Sicurezza=0.00%>\n"
         "Art. PR003 Mq|3.00\nTerzo\n<Manodopera=0.00% Sicurezza=0.00%>"},
    };
    for (const Caso& c : casi) {
        // The replacement works in place, so each case starts from a fresh copy.
        QString t = testo;
        // A labour incidence of "5" is written as 5%, just as typed, while a safety incidence of
        // "0" becomes 0.00%.
        const ArticoloEditor a = ComponeArticoloEditor(
            QString::fromUtf8(c.codice), QStringLiteral("Mq"), QStringLiteral("9.00"), QStringLiteral("Nuovo"),
            QStringLiteral("5"), QStringLiteral("0"), QString(), QString::fromUtf8(c.ridotto));
        ASSERT_TRUE(SostituisceArticoloEditor(t, QString::fromUtf8(c.codice), a, c.soloEsteso)) << c.codice;
        EXPECT_EQ(t, T(c.atteso)) << c.codice << c.ridotto;
    }
    QString t = testo;
    // An unknown code gives false and leaves the text exactly as it was.
    EXPECT_FALSE(SostituisceArticoloEditor(t, QStringLiteral("PR999"), ArticoloEditor{}, false));
    EXPECT_EQ(t, testo);
}

TEST(EditorPrezzo, CodiceRinominatoRiordinaIlTesto)
{
    const QString testo = T("Art. Pft001 Mq|1.00/1.00\nUno\n<>\n\nArt. zeta Mq|2.00/2.00\nRinominato\n<>\nBreve\n\n"
                            "Art. Pft003 Mq|3.00/3.00\nTre\n<>\n");
    // Sorting also normalises the spacing: the blank lines between articles go, and so does the
    // line break at the very end. The short text "Breve" moves together with its article.
    EXPECT_EQ(RiordinaArchivio(testo),
              T("Art. Pft001 Mq|1.00/1.00\nUno\n<>\nArt. Pft003 Mq|3.00/3.00\nTre\n<>\n"
                "Art. zeta Mq|2.00/2.00\nRinominato\n<>\nBreve"));
    // Two articles whose codes differ only in case both stay.
    const QString doppi = T("Art. b Mq|1\nB\n<>\nArt. A Mq|1\nA1\n<>\nArt. a Mq|1\nA2\n<>");
    // A and a come out next to each other in the order they had; treating codes that differ only
    // in case as one key would lose an article.
    EXPECT_EQ(RiordinaArchivio(doppi), T("Art. A Mq|1\nA1\n<>\nArt. a Mq|1\nA2\n<>\nArt. b Mq|1\nB\n<>"));
}

TEST(EditorPrezzo, FileLateraliDellaTariffaUfficiale)
{
    ProgrammaProva programma(QStringLiteral("laterali_editor"));
    // ScriveLateraliTariffa() is given no folder and works on the current tariff, so this global
    // must be set before the first call.
    TariffaCorrente = QStringLiteral("Vecchia Lire");
    const QString incidenze = programma.prezzari + QStringLiteral("/Vecchia Lire/0_Incidenze");
    const QString ridotti = programma.prezzari + QStringLiteral("/Vecchia Lire/0_Ridotti");
    Messaggi m;
    // A safety incidence of 0.00 is stored as nothing after the slash, giving "12.5/", and the
    // empty short text creates no 0_Ridotti.
    ASSERT_TRUE(
        ScriveLateraliTariffa(QStringLiteral("E.01"), QString(), QStringLiteral("12.5"), QStringLiteral("0.00"), m));
    EXPECT_TRUE(m.isEmpty());
    EXPECT_EQ(LeggeByteProva(incidenze),
              QByteArray("\x01"
                         "E.01\x02"
                         "12.5/\r\n"));
    EXPECT_FALSE(QFile::exists(ridotti));
    // One call settles both side files: the zero incidences remove the only entry of 0_Incidenze,
    // and the file with it, while the short text creates 0_Ridotti.
    ASSERT_TRUE(ScriveLateraliTariffa(QStringLiteral("E.01"), QStringLiteral("Breve\r\nsu due"), QStringLiteral("0"),
                                      QStringLiteral("0"), m));
    EXPECT_FALSE(QFile::exists(incidenze));
    EXPECT_EQ(LeggeByteProva(ridotti),
              QByteArray("\x01"
                         "E.01\x02"
                         "Breve\r\nsu due\r\n"));
    // Empty incidences count as zero and an empty short text removes its entry, so neither file is
    // left.
    ASSERT_TRUE(ScriveLateraliTariffa(QStringLiteral("E.01"), QString(), QString(), QString(), m));
    EXPECT_FALSE(QFile::exists(ridotti));
}

namespace {

// A test work with two internal prices already carried into the change table, plus the values the
// editor would hold on opening Pft001.
struct LavoroConSal {
    explicit LavoroConSal(const QString& nome)
        : programma(nome)
    {
        RiportaPrezziInterni(T("Art. Pft001 Mq|10.00/9.00\nUno\n<Manodopera=20% Sicurezza=0.00%>\nBreve\n"
                               "Art. Pft002 Cad|5.00/5.00\nDue\n<>\n"),
                             tabella);
        // These must match the Pft001 article above, with prices in display form (10,00 for
        // 10.00). Any other difference would count as an edit in the cases that start from them.
        iniziali = {QStringLiteral("Pft001"),
                    QStringLiteral("Mq"),
                    QStringLiteral("Uno"),
                    QStringLiteral("Breve"),
                    QStringLiteral("10,00"),
                    QStringLiteral("9,00"),
                    20,
                    0,
                    QString()};
    }
    ProgrammaProva programma;
    TabellaVoci tabella;
    ValoriPrezzo iniziali;
};

} // namespace

TEST(EditorPrezzo, ModificaRegistrataPerIComputi)
{
    LavoroConSal l(QStringLiteral("aggiorna_computi"));
    // Two rows for each article after row 0: the values as they were in row 1 for Pft001 and 3 for
    // Pft002, the changes in rows 2 and 4.
    ASSERT_EQ(l.tabella.Righe(), 5);
    EXPECT_EQ(l.tabella.Cella(1, ColManodoperaTariffa), QStringLiteral("20.00"));
    // An incidence of zero is kept as an empty cell, not as "0.00".
    EXPECT_EQ(l.tabella.Cella(1, ColSicurezzaTariffa), QString());
    Messaggi m;
    // Nothing changed: closed as cancelled, nothing recorded.
    EXPECT_EQ(AggiornaComputi(l.iniziali, l.iniziali, false, &l.tabella, l.programma.lavoro, false, m), -2);
    ValoriPrezzo nuovi = l.iniziali;
    nuovi.prezzo = QStringLiteral("12,50");
    nuovi.esteso = QStringLiteral("Uno\r\nriscritto");
    nuovi.sicurezza = 3;
    EXPECT_EQ(AggiornaComputi(l.iniziali, nuovi, false, &l.tabella, l.programma.lavoro, false, m), 0);
    // The work's SAL_01 has no prices companion: said, and that statement skipped.
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m.first().testo.contains(QStringLiteral("NON TROVATO"))) << m.first().testo.toStdString();
    // The change row takes number texts, so the typed 12,50 is stored as 12.50.
    EXPECT_EQ(l.tabella.Cella(2, ColPrezzoCorretto), QStringLiteral("12.50"));
    // The single CR LF of the text becomes two AcapoTesto characters.
    EXPECT_EQ(l.tabella.Cella(2, ColTesto),
              QStringLiteral("Uno") + QString(2, Segno::AcapoTesto) + QStringLiteral("riscritto"));
    EXPECT_EQ(l.tabella.Cella(2, ColSicurezzaTariffa), QStringLiteral("3.00"));
    // Fields that were not edited stay empty in the change row, so only the actual changes can be
    // read from it.
    for (const int c :
         {int(ColArticolo), int(ColPrezzoContratto), int(ColUnita), int(ColTestoRidotto), int(ColManodoperaTariffa)})
        EXPECT_EQ(l.tabella.Cella(2, c), QString()) << c;
    EXPECT_TRUE(l.tabella.Riga(4).join(QString()).isEmpty());
}

TEST(EditorPrezzo, PrezzoUsatoInUnSalRifiutato)
{
    // Both articles appear in the companion written below, but only the first row has its code in
    // the article column together with the internal prices as tariff.
    LavoroConSal l(QStringLiteral("usato_nel_sal"));
    // The statement's companion holds Pft001 as an internal price; Pft002 only as text.
    ScriveByteProva(l.programma.lavoro + QStringLiteral("/SAL_01_prz"),
                    "1\t\tPft001\t\t1\t2\tMq\t\t\t\t\t\t\t\t\t\tPrezzi Interni\t\r\n"
                    "2\t\tE.01\t\t1\t4\tMq\t\t\t\t\tPft002\t\t\t\t\tUfficiale\t\r\n");
    ValoriPrezzo nuovi = l.iniziali;
    nuovi.prezzo = QStringLiteral("11,00");
    Messaggi m;
    // The result is -1 for a refusal, against 0 for a recorded change and -2 for an edit closed as
    // cancelled. The refusal comes before anything is written, so row 2 is still empty.
    EXPECT_EQ(AggiornaComputi(l.iniziali, nuovi, false, &l.tabella, l.programma.lavoro, false, m), -1);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m.first().testo, TestiEditorPrezzo::UsatoNeiSal);
    EXPECT_TRUE(l.tabella.Riga(2).join(QString()).isEmpty());
    m.clear();
    // With the flag before the messages set, the same price in use gives -2 instead of -1.
    EXPECT_EQ(AggiornaComputi(l.iniziali, nuovi, false, &l.tabella, l.programma.lavoro, true, m), -2);
    // Refused also when the worksheet prepared no change table.
    m.clear();
    EXPECT_EQ(AggiornaComputi(l.iniziali, nuovi, false, nullptr, l.programma.lavoro, false, m), -1);

    ValoriPrezzo secondo = {QStringLiteral("Pft002"),
                            QStringLiteral("Cad"),
                            QStringLiteral("Due"),
                            QString(),
                            QStringLiteral("5,00"),
                            QStringLiteral("5,00"),
                            0,
                            0,
                            QString()};
    ValoriPrezzo cambiato = secondo;
    cambiato.unita = QStringLiteral("Acorpo");
    m.clear();
    // Pft002 stands in another column of a row that belongs to another tariff, so it does not
    // count as used and the change goes through.
    EXPECT_EQ(AggiornaComputi(secondo, cambiato, false, &l.tabella, l.programma.lavoro, false, m), 0);
    EXPECT_EQ(l.tabella.Cella(4, ColUnita), QStringLiteral("Acorpo"));
}

TEST(EditorPrezzo, RigoACorpoAvantiEIndietro)
{
    DatiFoglio foglio;
    // The chapter has three rows: an empty row 0, the code in row 1 and, in row 2, the sheet mark
    // in cell 1. Row 2 is the one that gets switched.
    foglio.righi.lstQ.append(GrigliaCapitolo{RigoFoglio(), RigoFoglio::DaCelle(QStringLiteral("Art. codice")),
                                             RigoFoglio::DaCelle(QString(), QString(Segno::Foglio))});
    TabellaVoci voci;
    voci.AggiungeRiga(QStringList{});
    voci.ImpostaCella(1, ColArticolo, QStringLiteral("Pft001"));
    voci.ImpostaCella(1, ColTariffa, Archivi::PrezziInterni);
    voci.ImpostaCella(1, ColCapitolo, QStringLiteral("1"));
    // The table points at the row of the article code; the row changed is the one after it, here 1
    // + 1 = 2.
    voci.ImpostaCella(1, ColRigoCodice, QStringLiteral("1"));
    // The result counts the rows switched. Pft002 is not in the table, so nothing changes.
    EXPECT_EQ(CommutaRigoACorpo(foglio, voci, QStringLiteral("Pft002"), QStringLiteral("Acorpo")), 0);
    ASSERT_EQ(CommutaRigoACorpo(foglio, voci, QStringLiteral("Pft001"), QStringLiteral("Acorpo")), 1);
    const RigoFoglio& r = foglio.righi.lstQ.at(1).at(2);
    EXPECT_EQ(r.Testo(0), DidascaliaPrezzo());
    EXPECT_EQ(r.Tipo(), TipoRigo::PrezzoCorpo);
    ASSERT_EQ(CommutaRigoACorpo(foglio, voci, QStringLiteral("Pft001"), QStringLiteral("Mq")), 1);
    // The row is fetched again because the second call has changed the grid that r refers to.
    const RigoFoglio& s = foglio.righi.lstQ.at(1).at(2);
    // Going back clears the caption, restores the sheet mark in cell 1 and puts the new unit in
    // cell 5.
    EXPECT_EQ(s.Testo(0), QString());
    EXPECT_EQ(s.Testo(1), QString(Segno::Foglio));
    EXPECT_EQ(s.Testo(5), QStringLiteral("Mq"));
    EXPECT_EQ(s.Tipo(), TipoRigo::MisuraOCommento);
    // A row that is not there is left alone.
    voci.ImpostaCella(1, ColRigoCodice, QStringLiteral("9"));
    EXPECT_EQ(CommutaRigoACorpo(foglio, voci, QStringLiteral("Pft001"), QStringLiteral("Acorpo")), 0);
}
