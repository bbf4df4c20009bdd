// The archive text of the price-list window's pane, and the list of articles it collects.

#include "SupportoPrezzi.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/ricerca/ListaArticoli.h"
#include "prices/ricerca/ModelliPrezzi.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/ricerca/TestoPrezzi.h"
#include "core/Numeri.h"
#include "core/Vocabolario.h"
#include "supporto/StampaQt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Three articles; the second has a long text of two lines.
QString Archivio()
{
    return T("premessa\nArt. E.01 Mq|12.50\nScavo\n<Manodopera=10% Sicurezza=2%>\n"
             "Art. E.02 Mc|7.00\nRinterro\ncon mezzi\n<>\n"
             "Art. E.03 %|5\nSovrapprezzo\n<>\n");
}

} // namespace

TEST(TestoPannello, CodiciEPosizioni)
{
    TestoPannello t;
    t.Imposta(Archivio());
    EXPECT_EQ(t.Codici(), QStringList({"E.01", "E.02", "E.03"}));
    EXPECT_EQ(t.InizioIntestazione(0), 10);
    EXPECT_EQ(t.Intestazione(1), T("Art. E.02 Mc|7.00"));
    EXPECT_EQ(t.RigaDelCodice(" E.02 "), 1);
    EXPECT_EQ(t.RigaDelCodice("E.0"), -1);
    EXPECT_EQ(t.RigaDellIntestazione(T("Art. E.03 %|5")), 2);
    // Offsets of the stored text and of the view, both ways, on every character.
    const QString vista = t.TestoVista();
    for (int i = 0; i < t.Testo().size(); ++i) {
        if (t.Testo().at(i) == '\n')
            continue; // the LF of a CR LF has no place of its own in the view
        const int v = t.InVista(i);
        ASSERT_EQ(t.DaVista(v), i) << i;
        ASSERT_EQ(vista.at(v), t.Testo().at(i) == '\r' ? QChar('\n') : t.Testo().at(i)) << i;
    }
    // A file with LF line ends is kept as CR LF.
    TestoPannello lf;
    lf.Imposta(QString(Archivio()).replace("\r\n", "\n"));
    EXPECT_EQ(lf.Testo(), Archivio());
}

TEST(TestoPannello, ArticoloAllaPosizione)
{
    TestoPannello t;
    t.Imposta(Archivio());
    const QString& s = t.Testo();
    const struct {
        const char* dove; // text the position starts
        int articolo;
    } casi[] = {
        {"premessa", 0},  // before the first header: the first article
        {"Art. E.01", 0}, // on the header line, before its price mark
        {"Scavo", 0},     // in the long text
        {"Sicurezza", 0}, // in the incidence block
        {"con mezzi", 1}, // second line of a long text
        {"Art. E.03", 2}, {"Sovrapprezzo", 2},
    };
    for (const auto& c : casi)
        EXPECT_EQ(t.ArticoloAllaPosizione(int(s.indexOf(QLatin1String(c.dove)))), c.articolo) << c.dove;
    EXPECT_EQ(t.ArticoloAllaPosizione(int(s.size())), 2); // after the last block
    TestoPannello note;
    note.Imposta(QStringLiteral("Note senza articoli\r\n"));
    EXPECT_EQ(note.ArticoloAllaPosizione(3), -1);
}

TEST(TestoPannello, RicercaEIntestazioneSostituita)
{
    TestoPannello t;
    t.Imposta(Archivio());
    const int rinterro = int(t.Testo().indexOf("Rinterro"));
    EXPECT_EQ(t.CercaGiu("RINTERRO", 0), rinterro);
    EXPECT_EQ(t.CercaGiu("rinterro", rinterro + 1), -1);
    EXPECT_EQ(t.CercaSu("scavo", rinterro), int(t.Testo().indexOf("Scavo")));
    EXPECT_EQ(t.CercaSu("rinterro", rinterro + 7), -1); // not wholly before the limit
    EXPECT_EQ(t.CercaSu("rinterro", rinterro + 8), rinterro);

    const QString lunga = IntestazioneIncrementata(t.Intestazione(0), 1.1, "Ufficiale", "Euro", 2);
    EXPECT_EQ(lunga, T("Art. E.01 Mq|12.50 x 1,1 = 13,75"));
    t.SostituisceIntestazione(0, lunga);
    EXPECT_EQ(t.Intestazione(0), lunga);
    EXPECT_EQ(t.Intestazione(1), T("Art. E.02 Mc|7.00"));
    EXPECT_EQ(t.ArticoloAllaPosizione(int(t.Testo().indexOf("con mezzi"))), 1);
    EXPECT_EQ(t.DaVista(t.InVista(int(t.Testo().indexOf("con mezzi")))), int(t.Testo().indexOf("con mezzi")));
    EXPECT_EQ(IntestazioneSemplice(lunga), T("Art. E.01 Mq|12.50"));
    EXPECT_EQ(IntestazioneSemplice(T("Art. E.01 Mq|12.50")), T("Art. E.01 Mq|12.50"));

    // Nothing shown for "%", a zero price, no increment, or archives that are not tariffs.
    const struct {
        const char* intestazione;
        double fattore;
        const char* archivio;
    } nulli[] = {{"Art. E.03 %|5", 1.1, "Ufficiale"},    {"Art. E.04 Mq|0", 1.1, "Ufficiale"},
                 {"Art. E.01 Mq|12.50", 1, "Ufficiale"}, {"Art. E.01 Mq|12.50", 1.1, "Prezzi Interni"},
                 {"Art. E.01 Mq|12.50", 1.1, "§Prova"},  {"Art. E.01 Mq|12.50", 1.1, "CorpiDopera"}};
    for (const auto& c : nulli)
        EXPECT_TRUE(IntestazioneIncrementata(T(c.intestazione), c.fattore, T(c.archivio), "Euro", 2).isEmpty())
            << c.intestazione << " " << c.archivio;
}

// The codes are read from the text when asked: the same as the whole list, whichever comes
// first, and as they were read when a header is replaced (an incremented price, another code).
TEST(TestoPannello, CodiciLettiQuandoServono)
{
    for (const bool listaPrima : {false, true}) {
        TestoPannello t;
        t.Imposta(Archivio());
        if (listaPrima) {
            EXPECT_EQ(t.Codici(), QStringList({"E.01", "E.02", "E.03"}));
        }
        EXPECT_EQ(t.CodicePiuLungo(), 4);
        ModelloCodici modello;
        modello.ImpostaDalTesto(t);
        ASSERT_EQ(modello.rowCount(), 3);
        // The first header longer (its price incremented), then the second's code changed.
        t.SostituisceIntestazione(0, IntestazioneIncrementata(t.Intestazione(0), 1.1, "Ufficiale", "Euro", 2));
        t.SostituisceIntestazione(1, T("Art. X.99 Mc|7.00"));
        EXPECT_EQ(t.Intestazione(1), T("Art. X.99 Mc|7.00"));
        for (int i = 0; i < 3; ++i) {
            const QString atteso = QStringList({"E.01", "E.02", "E.03"}).at(i);
            EXPECT_EQ(t.Codice(i), atteso) << listaPrima << " " << i;
            EXPECT_EQ(modello.data(modello.index(i)).toString(), atteso) << listaPrima << " " << i;
            EXPECT_EQ(t.RigaDelCodice(" " + atteso + " "), i) << listaPrima;
        }
        EXPECT_EQ(t.RigaDelCodice("X.99"), -1);
        EXPECT_EQ(t.RigaDelCodice("E.0"), -1);
        EXPECT_EQ(t.Codice(3), QString());
        EXPECT_EQ(t.Codici(), QStringList({"E.01", "E.02", "E.03"}));
        EXPECT_EQ(modello.Codici(), t.Codici());
        // A text set again: its own codes.
        t.Imposta(T("Art. Lungo.Codice.01 Mq|1\nTesto\n"));
        modello.ImpostaDalTesto(t);
        EXPECT_EQ(modello.rowCount(), 1);
        EXPECT_EQ(t.Codice(0), "Lungo.Codice.01");
        EXPECT_EQ(t.CodicePiuLungo(), 15);
        EXPECT_EQ(t.RigaDelCodice("Lungo.Codice.01"), 0);
    }
}

TEST(TestoPannello, ColoriDelSelettore)
{
    int c = 15;
    QList<int> passi;
    for (int i = 0; i < 10; ++i)
        passi << ColoreSuccessivo(c);
    EXPECT_EQ(passi, QList<int>({15, 2, 3, 6, 7, 8, 10, 11, 13, 15}));
}

TEST(ListaArticoliCapitolo, AggiunteERimozioni)
{
    // Items 1, 2 in chapter 1, item 3 in chapter 2; numbering offset 100.
    TabellaVoci voci;
    const QStringList articoli = {"A.1", "A.2", "B.1"};
    for (int i = 0; i < 3; ++i) {
        QStringList c(NumeroColonneVoci);
        c[ColArticolo] = articoli.at(i);
        c[ColCapitolo] = i < 2 ? "1" : "2";
        c[ColUnita] = "m";
        voci.AggiungeRiga(c);
    }
    voci.ImpostaCella(2, ColNuovoPrezzo, "Np001");
    ListaArticoliCapitolo lista;
    // The worksheet stands on article 102's code row.
    lista.Carica(voci, 1, 100, QStringLiteral("102") + QString(27, ' ') + QChar(0x153));
    ASSERT_EQ(lista.Righe().size(), 3);
    EXPECT_EQ(lista.Righe().at(1).codice, QStringLiteral("Np001") + QChar(0xA0) + "  A.2");
    EXPECT_EQ(lista.Righe().at(1).Codice(), "A.2");
    EXPECT_EQ(lista.Selezionata(), 1);
    EXPECT_EQ(lista.RigaCorrenteIniziale(), 1);

    lista.AggiungeRiga(IntestazioneArticolo("X.1", "m", "1.00"), "Ufficiale");
    lista.AggiungeRiga(IntestazioneArticolo("X.2", "%", "3"), "Ufficiale", IntestazioneArticolo("X.1", "m", "1.00"));
    lista.AggiungeRiga(T("Np007  Mq|13.20     Art. E.01.010\tCampania 13\t020"), Archivi::NpDaTariffe);
    QStringList codici;
    for (const RigaArticoli& r : lista.Righe())
        codici << r.Codice();
    EXPECT_EQ(codici, QStringList({"A.1", "X.1", "X.2", "E.01.010", "A.2", ""}));
    EXPECT_EQ(lista.Selezionata(), 4); // still article 102
    EXPECT_EQ(lista.Righe().at(2).Archivio(), "Ufficiale");
    EXPECT_EQ(lista.Righe().at(2).Riferimento(), IntestazioneArticolo("X.1", "m", "1.00"));
    EXPECT_EQ(lista.Righe().at(3).codice, QStringLiteral("Np007") + QChar(0xA0) + "E.01.010");
    EXPECT_EQ(lista.Righe().at(3).Archivio(), "Campania 13");
    EXPECT_EQ(lista.Righe().at(3).Riferimento(), "E.01.020"); // three characters: the code's end replaced
    EXPECT_EQ(lista.Aggiunte(), 3);

    // Only added rows go; existing articles and the empty row stay.
    EXPECT_FALSE(lista.RimuoveRiga(0));
    EXPECT_FALSE(lista.RimuoveRiga(5));
    EXPECT_TRUE(lista.RimuoveRiga(2));
    EXPECT_EQ(lista.Selezionata(), 3);
    EXPECT_EQ(lista.Aggiunte(), 2);
}

TEST(ListaArticoliCapitolo, ArticoliRifiutati)
{
    ListaArticoliCapitolo lista;
    lista.AggiungeRiga(T("Art. C1  %%|850.00/850.00"), Archivi::CorpiDopera);
    const struct {
        const char* rigCod;
        const char* archivio;
        QString messaggio;
    } casi[] = {
        {"", "Ufficiale", MessaggiLista::NessunPrezzo},
        {"Art. E.00 |", "Ufficiale", MessaggiLista::SenzaUnita},
        {"Art. Pft001 Cad|0.00/0.00", "Prezzi Interni", MessaggiLista::Esempio},
        {"Art. C1  %%|850.00/850.00", "CorpiDopera", MessaggiLista::GiaInLista("C1")},
        {"Art. C1 m|850.00", "Ufficiale", QString()}, // the same code from a tariff may come twice
    };
    for (const auto& c : casi)
        EXPECT_EQ(lista.ControllaArticolo(T(c.rigCod), T(c.archivio)), c.messaggio) << c.rigCod;
}

TEST(ListaArticoliCapitolo, LavoriACorpo)
{
    EXPECT_EQ(TestoLavoriCorpo(1000, 4000, 2), QStringLiteral("€ 1.000,00 = 25,000% dei Lavori a Corpo (4.000,00)"));
    // A total of 0 gives no division.
    EXPECT_EQ(TestoLavoriCorpo(10, 0, 2), QStringLiteral("€ 10,00 = 0,000% dei Lavori a Corpo ()"));
    const QString testo = T("Art. C1  %%|1000.00/900.00\nUno\n<>\nArt. C2  %%|3000,00/2700.00\nDue\n<>\n");
    EXPECT_EQ(SommaCorpiDopera(testo, false), 4000);
    EXPECT_EQ(SommaCorpiDopera(testo, true), 3600);
}

TEST(ListaArticoliCapitolo, ListaNP)
{
    // Key and data lines; the data fields: code, np, unit, pu, puc, tariff, reference, mat, sit, text.
    const auto voce = [](const QString& campi) {
        return QStringList{QStringLiteral("chiave"), QString(campi).replace('|', '\t') + '\t'};
    };
    QStringList corretti;
    corretti << voce("E.01.010|np007|Mq||13.20|Campania 13|020|||")
             << voce("E.02.001||Mc|5.00||Campania 13||||")                       // no number: left out
             << voce("E.03.001|Np002|Mq|8.00||Campania 13||||Testo dell'utente") // corrected text
             << voce("X.1|Np003|m|||Eliminata||||");                             // tariff no longer in the bill
    const auto preleva = [](const QString& t, const QString& c, ArticoloTariffaNP& a) {
        if (t != "Campania 13")
            return false;
        a.unita = "Mq";
        a.prezzo = "12.00";
        a.testo = "Testo di " + c;
        return true;
    };
    const auto adottato = [](const QString&, const QString& listino, const QString& pu, const QString&) {
        return pu.isEmpty() ? ValNumero(listino) * 1.1 : ValNumero(pu);
    };
    const QString testo = ComponeListaNP(corretti, preleva, adottato);
    EXPECT_EQ(testo,
              T("Np002  Mq|8.00     Art. E.03.001\tCampania 13\t\n"
                "Testo Modificato: Testo dell'utente\nTesto di Tariffa: Testo di E.03.001\n<>\n"
                "Np003  m|0.00     Art. X.1\tEliminata\t\n"
                "La tariffa cui appartiene questo articolo è stata eliminata\n<>\n"
                "np007  Mq|13.20     Art. E.01.010\tCampania 13\t020\nTesto di E.01.010\n<>\n"));
    // Its lines read as an archive; an added row takes the tariff and the recorded reference.
    TestoPannello t;
    t.Imposta(testo);
    EXPECT_EQ(t.Codici(), QStringList({"Np002", "Np003", "np007"}));
    ListaArticoliCapitolo lista;
    lista.AggiungeRiga(t.Intestazione(2), Archivi::NpDaTariffe);
    EXPECT_EQ(lista.Righe().at(0).Archivio(), "Campania 13");
    EXPECT_EQ(lista.Righe().at(0).Riferimento(), "E.01.020");
    EXPECT_TRUE(ComponeListaNP({}, preleva, adottato).isEmpty());
}

// The index of a large text, built a run of marks at a time: every header and line break found
// wherever it falls among the characters read together, lone line ends made CR LF wherever
// they stand, and a header without a line break at the very end left out.
TEST(TestoPannello, IndiceDiUnTestoLungo)
{
    struct Caso {
        const char* nome;
        int articoli;
        QString fineRiga;     // the line end used where no other is asked
        int rigaDiversa;      // a line (0 based) ending with the other line end, -1 none
        QString altraFine;    // that line end
        bool ultimaSenzaFine; // a header as the last line, with no line end
    };
    const Caso casi[] = {
        {"vuoto", 0, QStringLiteral("\r\n"), -1, {}, false},
        {"un-articolo", 1, QStringLiteral("\r\n"), -1, {}, false},
        {"molti-segni", 700, QStringLiteral("\r\n"), -1, {}, false},
        {"lf-solo-in-fondo", 700, QStringLiteral("\r\n"), 2790, QStringLiteral("\n"), false},
        {"lf-solo-in-cima", 700, QStringLiteral("\r\n"), 0, QStringLiteral("\n"), false},
        {"cr-solo", 700, QStringLiteral("\r\n"), 1401, QStringLiteral("\r"), false},
        {"tutto-lf", 60, QStringLiteral("\n"), -1, {}, false},
        {"intestazione-finale", 300, QStringLiteral("\r\n"), -1, {}, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Lines of every length from 0 to 44, so that the marks fall at every place of a run.
        QStringList righe;
        QStringList codici;
        for (int n = 0; n < c.articoli; ++n) {
            const QString codice = QStringLiteral("C%1.%2").arg(n % 7).arg(n);
            righe << QStringLiteral("Art. %1 Mq").arg(codice) + Marcatori::Prezzo + QStringLiteral("%1.50").arg(n)
                  << QString(n % 45, QLatin1Char('t'))
                  << QStringLiteral("testo ") + QChar(0x20AC) + QString(n % 31, 'x') << QStringLiteral("<>");
            codici << codice;
        }
        QString testo, atteso;
        for (int r = 0; r < righe.size(); ++r) {
            testo += righe.at(r) + (r == c.rigaDiversa ? c.altraFine : c.fineRiga);
            atteso += righe.at(r) + QStringLiteral("\r\n");
        }
        if (c.ultimaSenzaFine) {
            testo += QStringLiteral("Art. Z.9 Mq") + Marcatori::Prezzo + QStringLiteral("1");
            atteso += QStringLiteral("Art. Z.9 Mq") + Marcatori::Prezzo + QStringLiteral("1");
        }
        TestoPannello t;
        t.Imposta(testo);
        ASSERT_EQ(t.Testo(), atteso);
        EXPECT_EQ(t.Codici(), codici);
        int lungo = 0;
        for (const QString& codice : codici)
            lungo = std::max(lungo, int(codice.size()));
        EXPECT_EQ(t.CodicePiuLungo(), lungo);
        qsizetype da = 0;
        for (int i = 0; i < codici.size(); ++i) {
            da = atteso.indexOf(QStringLiteral("Art. "), da);
            ASSERT_EQ(t.InizioIntestazione(i), int(da)) << i;
            ++da;
        }
        // Every line break of the stored text is one character of the view.
        const QString vista = t.TestoVista();
        EXPECT_EQ(vista, QString(atteso).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        for (qsizetype i = 0, acapi = 0; i < atteso.size(); ++i) {
            if (atteso.at(i) == QLatin1Char('\n')) {
                ++acapi;
                continue;
            }
            ASSERT_EQ(t.InVista(int(i)), int(i - acapi)) << i;
            ASSERT_EQ(t.DaVista(int(i - acapi)), int(i)) << i;
        }
    }
}

namespace {

// The index as a plain reading of the text finds it: lines split at CR LF, each line with a
// price mark and a line break after it a header, its code as SeparaCodice gives it, trimmed.
struct IndiceAttesoPannello {
    QStringList codici;
    QList<int> inizi;
    QList<int> acapi;
};

IndiceAttesoPannello IndiceLettoPianoPannello(const QString& testo)
{
    IndiceAttesoPannello atteso;
    for (qsizetype da = 0; da < testo.size();) {
        const qsizetype cr = testo.indexOf(QStringLiteral("\r\n"), da);
        if (cr < 0)
            break;
        const QString riga = testo.mid(da, cr - da);
        if (riga.contains(Marcatori::Prezzo)) {
            QString unita, prezzo;
            atteso.codici << SeparaCodice(riga, unita, prezzo).trimmed();
            atteso.inizi << int(da);
        }
        atteso.acapi << int(cr);
        da = cr + 2;
    }
    return atteso;
}

} // namespace

// Every form a header line and a line end may take, wherever it falls in the runs the text is
// read by: the codes, offsets and view positions are those of a plain reading, in the wide
// and the plain scan alike, and lone line ends anywhere are made CR LF.
TEST(TestoPannello, RigheEIntestazioniInOgniForma)
{
    const QChar segno = Marcatori::Prezzo;
    const QString S(segno), F(Marcatori::Separatore);
    const QStringList intestazioni = {
        "Art. A.1 Mq" + S + "1.00",
        "Art.   B.2   Mq  " + S + " 2.00  ", // spaces around every part
        "Art. C.3" + F + "Mq" + S + "3",     // the code separator
        "Art. D.4 x" + F + "y z" + S + "4",  // the separator before a later space
        "Art. E.5*Mq" + S + "5",             // a star
        "Art. F.6 a*b" + S + "6",            // the last of space and star
        "G.7" + S,                           // no "Art.", nothing after the mark
        "Art. H.8 Mq" + S + "   ",           // only spaces after the mark
        "Art. SenzaTaglio" + S + "8",        // no separator: no code
        "Art. \tT.9\t Mq" + S + "9",         // tabs trimmed off the code
        "Art. " + F + " U.10 Mq" + S + "10",
        "Art. " + QString(QChar(0x20AC)) + ".11 Mq" + S + "11", // characters above 255
        "Art. " + QString(QChar(0x4E2D)) + QChar(0xFFFD) + ".12 Mq" + S + "12",
        "Art. M.13 Mq" + S + "1" + S + "2",                       // two marks on a line
        "Art. N.14 Mq " + QString(QChar(0x0153)) + "1" + S + "2", // the alias before the mark
        S + "14",                                                 // the mark first
        "testo" + S,                                              // a body line holding a mark
    };
    const QStringList corpo = {QString(),
                               "testo",
                               QString(62, 'x'),
                               QString(63, 'y'),
                               QString(64, 'z'),
                               QString(127, 'w') + QChar(0xA0),
                               "<Manodopera=10% Sicurezza=2%>"};
    // Lines of every length around the runs' size: each header after a body line of another length.
    QStringList righe;
    for (int n = 0; n < 130; ++n) {
        righe << intestazioni.at(n % intestazioni.size()) << corpo.at(n % corpo.size()) << QString(n, QLatin1Char('t'));
    }
    struct Caso {
        const char* nome;
        QString fineRiga; // the line end used where no other is asked
        int rigaDiversa;  // a line ending with altraFine, -1 none
        QString altraFine;
        QString coda; // after the last line end
    };
    const Caso casi[] = {
        {"cr-lf", "\r\n", -1, {}, {}},
        {"lf-solo-in-cima", "\r\n", 0, "\n", {}},
        {"cr-solo-in-mezzo", "\r\n", 200, "\r", {}},
        {"cr-solo-in-fondo", "\r\n", int(righe.size()) - 1, "\r", {}},
        {"tutto-lf", "\n", -1, {}, {}},
        {"tutto-cr", "\r", -1, {}, {}},
        {"intestazione-finale", "\r\n", -1, {}, "Art. Z.99 Mq" + S + "1"},
        {"testo-finale", "\r\n", -1, {}, "solo testo"},
        {"intestazione-e-acapo-finali", "\r\n", -1, {}, "Art. Z.98 a" + F + "b c" + S + "1\r\n"},
        {"intestazione-corta-finale", "\r\n", -1, {}, "Z " + S + "1\r\n"},
        {"lf-finale", "\r\n", -1, {}, "\n"},
        {"cr-finale", "\r\n", -1, {}, "\r"},
    };
    for (const Caso& c : casi) {
        // The lines (of every length up to twice a run) shifted: each line end and mark at every
        // place of a run, a CR LF also split between two runs.
        for (const int spostamento : {0, 1, 63}) {
            SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(spostamento));
            QString testo = QString(spostamento, QLatin1Char('p')) + c.fineRiga;
            QString normale = QString(spostamento, QLatin1Char('p')) + QStringLiteral("\r\n");
            for (int r = 0; r < righe.size(); ++r) {
                testo += righe.at(r) + (r == c.rigaDiversa ? c.altraFine : c.fineRiga);
                normale += righe.at(r) + QStringLiteral("\r\n");
            }
            testo += c.coda;
            normale += QString(c.coda)
                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                           .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                           .replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            TestoPannello t;
            t.Imposta(testo);
            ASSERT_EQ(t.Testo(), normale);
            const IndiceAttesoPannello atteso = IndiceLettoPianoPannello(normale);
            ASSERT_EQ(t.Codici(), atteso.codici);
            int lungo = 0;
            for (int i = 0; i < atteso.inizi.size(); ++i) {
                ASSERT_EQ(t.InizioIntestazione(i), atteso.inizi.at(i)) << i;
                lungo = std::max(lungo, int(atteso.codici.at(i).size()));
            }
            EXPECT_EQ(t.Articoli(), atteso.inizi.size());
            EXPECT_EQ(t.CodicePiuLungo(), lungo);
            for (int i = 0, acapi = 0; i < normale.size(); ++i) {
                if (normale.at(i) == QLatin1Char('\n')) {
                    ++acapi;
                    continue;
                }
                ASSERT_EQ(t.InVista(i), i - acapi) << i;
                ASSERT_EQ(t.DaVista(i - acapi), i) << i;
            }
            // Both scans, on the text as given and as made CR LF.
            for (const QString& s : {testo, normale}) {
                std::vector<int> acapiLargo, acapiPiano;
                std::vector<RigaSegnataPannello> segnateLargo, segnatePiano;
                const bool largo = ScorreRighePannello(s, true, acapiLargo, segnateLargo);
                const bool piano = ScorreRighePannello(s, false, acapiPiano, segnatePiano);
                ASSERT_EQ(largo, s == normale);
                ASSERT_EQ(piano, largo);
                if (!largo)
                    continue;
                EXPECT_EQ(QList<int>(acapiLargo.begin(), acapiLargo.end()), atteso.acapi);
                EXPECT_EQ(acapiPiano, acapiLargo);
                ASSERT_EQ(segnatePiano.size(), segnateLargo.size());
                for (size_t k = 0; k < segnateLargo.size(); ++k) {
                    EXPECT_EQ(segnatePiano[k].acapiPrima, segnateLargo[k].acapiPrima) << k;
                    EXPECT_EQ(segnatePiano[k].segno, segnateLargo[k].segno) << k;
                    const int inizio =
                        segnateLargo[k].acapiPrima > 0 ? acapiLargo[size_t(segnateLargo[k].acapiPrima) - 1] + 2 : 0;
                    EXPECT_EQ(segnateLargo[k].segno, int(s.indexOf(segno, inizio))) << k;
                }
            }
        }
    }
}
