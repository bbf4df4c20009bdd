// The work's prices on an open bill: "Gestione &Prezzi" and its window, the silent run after the
// tender data changed, and a tariff replaced under the bill.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "mainwindow/finestre/frmMDI.h"
#include "prices/archivi/SostituzioneTariffa.h"
#include "prices/finestre/frmCambiaTar.h"
#include "prices/finestre/frmGestPrezzi.h"
#include "prices/finestre/frmTariffe.h"
#include "core/finestre/ListaBreve.h"
#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FrmDati.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace ProvaFoglio;

namespace {

// A price list holding the generated bill's articles ("E.k.a", a × 10.50, the last of chapter
// 1 a lump sum of 1500.00), its prices times fattore; saltato is left out.
void ScriveTariffa(const CartelleAvvio& c, const QString& nome, int capitoli, int articoli, double fattore,
                   const QString& saltato = QString())
{
    // The index opens with the currency, then has one line per chapter: its code, a tab and its
    // title. A left-out article doesn't change it, because only the chapter files list articles.
    QStringList indice = {QStringLiteral("Euro")};
    for (int k = 1; k <= capitoli; ++k) {
        indice << QStringLiteral("E.%1\tCapitolo %1").arg(k);
        QStringList gruppo;
        for (int a = 1; a <= articoli; ++a) {
            const QString codice = QStringLiteral("E.%1.%2").arg(k).arg(a);
            if (codice == saltato)
                continue;
            // True for one article only: with three articles per chapter it is E.1.3. E.2.3 is
            // still priced by measure, at 31.50.
            const bool corpo = k == 1 && a == articoli;
            // With fattore 1.1, E.1.1 becomes 11.55 and E.1.2 becomes 23.10. Both are exact at two
            // decimals, so writing the price rounds nothing away.
            const double prezzo = (corpo ? 1500 : 10.5 * a) * fattore;
            // Each article takes four lines: heading with code, unit and price, then the
            // description, a « » pair and an empty line. The description ends with the tariff's
            // name, which lets a test tell from the text alone which tariff a bill row was read
            // from.
            gruppo << QStringLiteral("Art. ") + codice + QLatin1Char(' ')
                    + (corpo ? QStringLiteral("Acorpo") : QStringLiteral("m3")) + QChar(0xA8)
                    + QString::number(prezzo, 'f', 2)
                   << QStringLiteral("Muratura in blocchi di calcestruzzo di ") + nome
                   << QString(QChar(0xAB)) + QChar(0xBB) << QString();
        }
        ScriveFileProva(c.Programma(QStringLiteral("Prezzari/%1/E.%2").arg(nome).arg(k)), gruppo);
    }
    ScriveFileProva(c.Programma(QStringLiteral("Prezzari/%1/0_Indice").arg(nome)), indice);
}

// Gives the first table row with this article code, or -1. The search starts at 1, so row 0 is
// never returned and a result above 0 means found.
int IndiceVoce(const TabellaVoci& voci, const QString& codice)
{
    for (int i = 1; i < voci.Righe(); ++i) {
        if (voci.Cella(i, ColArticolo) == codice)
            return i;
    }
    return -1;
}

// Unlike IndiceVoce, grid rows count from 0, so 0 is a valid result and only -1 means missing. The
// tests use the result directly as an index, so they must ask for a code the grid holds.
int RigaGriglia(const frmGestPrezzi& f, const QString& codice)
{
    for (int r = 0; r < f.Griglia().righe.size(); ++r) {
        if (f.Griglia().righe.at(r).celle.value(ColonnaPrezzi::Codice) == codice)
            return r;
    }
    return -1;
}

// The pair of the work's corrected-article list for a code: its data line.
QString Corretto(const QString& chiave)
{
    // The list is flat, with key and data line alternating, hence the step of two. The i + 1 bound
    // keeps a key without its data line from being read past the end. A missing key gives an empty
    // string, which fails the comparison in the caller.
    const QStringList& lista = ListaCorretti(1);
    for (qsizetype i = 0; i + 1 < lista.size(); i += 2) {
        if (lista.at(i) == chiave)
            return lista.at(i + 1);
    }
    return QString();
}

// Sets up a bill open in the main window with its tariff on disk. Members are destroyed in reverse
// order, so the window in f goes before cartelle, declared first. foglio is a plain pointer which
// this struct doesn't delete.
struct LavoroConTariffa {
    CartelleAvvio cartelle;
    ComputoGenerato g;
    std::unique_ptr<frmMDI> f;
    FrmDati* foglio = nullptr;
    // The tariff and the bill are written before the window starts and the bill is opened. ASSERT
    // macros can't be used in a constructor, so each test checks foglio for null itself before
    // going on.
    explicit LavoroConTariffa(const char* nome)
        : cartelle(nome)
    {
        ScriveTariffa(cartelle, QStringLiteral("Regione2024"), 2, 3, 1);
        g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 3, 2);
        f = Avvia();
        foglio = Apre(*f, g.percorso);
    }
};

} // namespace

// Drives the price window by hand on two articles, then checks the three places the result must
// reach: the corrected-article list, the bill's rows and its total. A second opening shows that
// the stored values come back and that confirming them again changes nothing.
TEST(PrezziLavoroFoglio, GestionePrezziRifaCorrettiEImporti)
{
    LavoroConTariffa l("gestione-prezzi");
    ASSERT_NE(l.foglio, nullptr);
    ContrattoLavoro.Gara = TipoGara::OffertaPrezziUnitari;
    // A reference, not a copy: the checks after the window closes read the recomputed rows through
    // it.
    const TabellaVoci& voci = l.foglio->Motore().voci;
    const int voce = IndiceVoce(voci, QStringLiteral("E.1.1"));
    ASSERT_GT(voce, 0);
    const double quantita = ValNumero(voci.Cella(voce, ColQuantita));
    // With a quantity of zero the later amount checks would hold whatever the price, so the test
    // stops here.
    ASSERT_GT(quantita, 0);
    const double prima = ImportiComputo(1);
    EXPECT_NEAR(prima, l.g.totale, 0.005);

    // The handler must be queued before the click that opens the window. It acts as the user and
    // returns the dialog's result.
    Prova().dialoghi << [](QDialog& d) {
        auto* w = dynamic_cast<frmGestPrezzi*>(&d);
        // ASSERT macros need a void function and this lambda returns an int, so an EXPECT is
        // paired with an explicit return.
        EXPECT_NE(w, nullptr);
        if (!w)
            return 0;
        EXPECT_EQ(w->Griglia().righe.size(), 6);
        const int r = RigaGriglia(*w, QStringLiteral("E.1.1"));
        const int s = RigaGriglia(*w, QStringLiteral("E.1.2"));
        EXPECT_EQ(w->Griglia().righe.at(r).celle.value(ColonnaPrezzi::PrezzoTariffa), QStringLiteral("10,50"));
        // The percentage applies to the tariff price while no project price is set: 10.50 less 10
        // % is 9.45.
        w->DigitaCella(r, ColonnaPrezzi::Controllo, QStringLiteral("-10"));
        EXPECT_EQ(w->Griglia().righe.at(r).celle.value(ColonnaPrezzi::Contratto), QStringLiteral("9,45"));
        // A typed contract price takes the control percentage with it.
        w->DigitaCella(r, ColonnaPrezzi::Contratto, QStringLiteral("9"));
        // 9 / 10.50 - 1 = -0.142857, shown as a percentage with three decimals.
        EXPECT_EQ(w->Griglia().righe.at(r).celle.value(ColonnaPrezzi::Controllo), QStringLiteral("-14.286"));
        w->DigitaCella(r, ColonnaPrezzi::Progetto, QStringLiteral("12"));
        // Once a project price exists the percentage is measured against it, and the contract
        // price stays: 9 / 12 - 1 = -25 %.
        EXPECT_EQ(w->Griglia().righe.at(r).celle.value(ColonnaPrezzi::Controllo), QStringLiteral("-25.000"));
        // A second new price 7 is refused; given 8 it goes through.
        w->DigitaCella(r, ColonnaPrezzi::Np, QStringLiteral("7"));
        w->DigitaCella(s, ColonnaPrezzi::Np, QStringLiteral("7"));
        // The answer is queued before Ok(), because the message comes up during that call. The
        // typed 7 is reported padded to three digits, as 007.
        Prova().risposte << QMessageBox::Ok;
        w->Ok();
        EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiGestionePrezzi::NumerazioneErrata("007"));
        EXPECT_FALSE(w->Confermata());
        // The refusal left the window open with its edits, so only the second number has to be
        // changed before confirming again.
        w->DigitaCella(s, ColonnaPrezzi::Np, QStringLiteral("8"));
        Prova().risposte << QMessageBox::Yes;
        w->Ok();
        return d.result();
    };
    l.f->findChild<QAbstractButton*>(QStringLiteral("cmdPulsanti(2)"))->click();
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{QStringLiteral("frmGestPrezzi")});

    const QString due(Segno::Separatore2);
    // The key is tariff, code and separator. In the data line the fourth and fifth fields are the
    // project and contract prices, here 12 and 9. E.1.2 was given only a number, so its two price
    // fields stay empty.
    EXPECT_EQ(Corretto(QStringLiteral("Regione2024E.1.1") + due),
              QStringLiteral("E.1.1\tNp007\tm3\t12\t9\tRegione2024\t\t00.00\t00.00\t\t"));
    EXPECT_EQ(Corretto(QStringLiteral("Regione2024E.1.2") + due),
              QStringLiteral("E.1.2\tNp008\tm3\t\t\tRegione2024\t\t00.00\t00.00\t\t"));
    // Two pairs of key and data: the four articles left alone in the window get no entry.
    EXPECT_EQ(ListaCorretti(1).size(), 4);
    EXPECT_EQ(voci.Cella(voce, ColPrezzo), QStringLiteral("12.00"));
    EXPECT_EQ(voci.Cella(voce, ColNuovoPrezzo), QStringLiteral("Np007"));
    EXPECT_NEAR(ValNumero(voci.Cella(voce, ColImporto)), quantita * 12, 0.005);
    // The project price rose from 10.50 to 12, so the total grows by 1.50 per unit of this one
    // row. The contract price of 9 doesn't enter this total.
    EXPECT_NEAR(ImportiComputo(1), prima + quantita * 1.5, 0.005);
    EXPECT_NE(StatiComputo(1).Modificato, 0);

    // Opened again: the rows show what the bill now holds, and an unchanged O.K. asks nothing.
    Prova().dialoghi << [](QDialog& d) {
        auto* w = dynamic_cast<frmGestPrezzi*>(&d);
        const int r = RigaGriglia(*w, QStringLiteral("E.1.1"));
        EXPECT_EQ(w->Griglia().righe.at(r).celle.value(ColonnaPrezzi::Progetto), QStringLiteral("12,00"));
        EXPECT_EQ(w->Griglia().righe.at(r).celle.value(ColonnaPrezzi::Contratto), QStringLiteral("9,00"));
        EXPECT_EQ(w->Griglia().righe.at(r).celle.value(ColonnaPrezzi::Np), QStringLiteral("007"));
        // No answer is queued for this O.K., so a question here would show up in the count of
        // unexpected messages checked at the end.
        w->Ok();
        return d.result();
    };
    l.f->findChild<QAbstractButton*>(QStringLiteral("cmdPulsanti(2)"))->click();
    EXPECT_EQ(ListaCorretti(1).size(), 4);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
}

// Covers the path without a window: the tender data action alone must give the articles a contract
// price with the discount applied, leaving the project amounts as they were.
TEST(PrezziLavoroFoglio, DopoIDatiGeneraliIContrattiSeguonoLaGaraSenzaFinestra)
{
    LavoroConTariffa l("gestione-prezzi-silenziosa");
    ASSERT_NE(l.foglio, nullptr);
    ContrattoLavoro.Gara = TipoGara::MassimoRibasso;
    ContrattoLavoro.DidascaliaRibasso = QStringLiteral("-10");
    // Replaces the tender data window with a function that returns at once with the request for
    // price management, so no dialog is needed to start the run.
    Servizi().DatiGenerali = [](bool) { return QStringLiteral("GestionePrezzi"); };
    l.f->AggiornaCollegamenti();
    const double prima = ImportiComputo(1);
    l.f->findChild<QAction*>(QStringLiteral("mnuDatiGen"))->trigger();
    EXPECT_TRUE(Prova().dialoghiMostrati.isEmpty());
    const QString due(Segno::Separatore2);
    // 10.50 less 10 % is 9.45, and for E.2.2 21.00 becomes 18.9, stored without a trailing zero.
    // The project price field stays empty, since only the contract price was derived.
    EXPECT_EQ(Corretto(QStringLiteral("Regione2024E.1.1") + due),
              QStringLiteral("E.1.1\t\tm3\t\t9.45\tRegione2024\t\t00.00\t00.00\t\t"));
    EXPECT_EQ(Corretto(QStringLiteral("Regione2024E.2.2") + due),
              QStringLiteral("E.2.2\t\tm3\t\t18.9\tRegione2024\t\t00.00\t00.00\t\t"));
    const TabellaVoci& voci = l.foglio->Motore().voci;
    EXPECT_EQ(ValNumero(voci.Cella(IndiceVoce(voci, QStringLiteral("E.1.1")), ColPrezzoContratto)), 9.45);
    // The project amounts stay.
    EXPECT_NEAR(ImportiComputo(1), prima, 0.005);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}

// Replaces the tariff under an open bill when the new one lacks an article. Rows found in the new
// tariff must change name, key, text and price together, while the missing article keeps its old
// data.
TEST(PrezziLavoroFoglio, TariffaSostituitaSulFoglio)
{
    // The setup is done step by step here because a second tariff has to be on disk before the
    // window starts.
    CartelleAvvio cartelle("sostituisce-tariffa");
    ScriveTariffa(cartelle, QStringLiteral("Regione2024"), 2, 3, 1);
    // The new tariff: every price raised 10 %, the lump sum missing.
    ScriveTariffa(cartelle, QStringLiteral("Regione2025"), 2, 3, 1.1, QStringLiteral("E.1.3"));
    const ComputoGenerato g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 3, 2);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    const TabellaVoci& voci = foglio->Motore().voci;
    // The amounts are summed apart because only the articles present in the new tariff rise. With
    // 1500 in corpo and 2000 in altri, the expected total would be 1500 + 2200 = 3700.
    double corpo = 0, altri = 0;
    for (int i = 1; i < voci.Righe(); ++i)
        (voci.Cella(i, ColArticolo) == QStringLiteral("E.1.3") ? corpo : altri) += ValNumero(voci.Cella(i, ColImporto));

    Prova().dialoghi << [](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmCambiaTar"));
        // Returns nothing, so ASSERT is allowed, but a failure leaves only this lambda and the
        // handler goes on. The click signal is emitted by hand, as no mouse event reaches the
        // list.
        auto sceglie = [&d](int lista, const QString& nome) {
            auto* l = d.findChild<QListWidget*>(QStringLiteral("List1(%1)").arg(lista));
            const auto trovate = l->findItems(nome, Qt::MatchExactly);
            ASSERT_EQ(trovate.size(), 1) << lista << qPrintable(nome);
            emit l->itemClicked(trovate.first());
        };
        sceglie(0, QStringLiteral("Regione2024"));
        sceglie(1, QStringLiteral("Regione2025"));
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
        return d.result();
    };
    Prova().messaggiQualsiasi = true; // the confirmation and the reports are checked below
    // Yes accepts the replacement, and the three Ok answers are for the reports that follow it.
    Prova().risposte << QMessageBox::Yes << QMessageBox::Ok << QMessageBox::Ok << QMessageBox::Ok;
    SostituisceTariffa(f.get());

    QStringList testi;
    for (const auto& m : Prova().messaggi)
        testi << m.testo;
    // Guards the first() and last() calls below, which need a list that isn't empty.
    ASSERT_GE(testi.size(), 2) << qPrintable(testi.join('|'));
    EXPECT_EQ(testi.first(), TestiSostituzione::Conferma("Regione2024", "Regione2025"));
    EXPECT_TRUE(testi.contains(TestiSostituzione::Effettuata())) << qPrintable(testi.join('|'));
    EXPECT_EQ(testi.last(), TestiSostituzione::ArticoliRimasti(1));
    for (int i = 1; i < voci.Righe(); ++i) {
        const QString codice = voci.Cella(i, ColArticolo);
        const bool rimasto = codice == QStringLiteral("E.1.3");
        EXPECT_EQ(voci.Cella(i, ColTariffa), rimasto ? "Regione2024" : "Regione2025") << qPrintable(codice);
        // The key contains the tariff's name, so it must be rebuilt with it, or the row would no
        // longer match its own tariff.
        EXPECT_EQ(voci.Cella(i, ColChiave), voci.Cella(i, ColTariffa) + codice + Segno::Separatore2)
            << qPrintable(codice);
        if (!rimasto) {
            EXPECT_TRUE(voci.Cella(i, ColTesto).contains("Regione2025")) << qPrintable(codice);
        }
    }
    EXPECT_NEAR(ImportiComputo(1), corpo + altri * 1.1, 0.02);
}

// Changes a tariff's increment through two nested windows, then follows it into memory, the
// recomputed bill and the work's file. Reopening the bill shows that the value is read back from
// the work.
TEST(PrezziLavoroFoglio, GestioneTariffeDaiPrezzariEIncrementiRiletti)
{
    LavoroConTariffa l("gestione-tariffe");
    ASSERT_NE(l.foglio, nullptr);
    // Positions count from 1 and 0 means not found. The search is repeated at each use instead of
    // keeping a number, so the checks don't depend on the tariff holding its place.
    auto posizione = [] {
        for (int t = 1; t <= TariffeLavoro.NumeroTariffe(); ++t) {
            if (TariffeLavoro.Valore(1, t, 0) == QStringLiteral("Regione2024"))
                return t;
        }
        return 0;
    };
    ASSERT_GT(posizione(), 0);
    // The bill's slot holds the work's tariffs as soon as it loads.
    EXPECT_EQ(TariffeLavoro.Valore(1, posizione(), 1), QStringLiteral("Regione2024"));

    Prova().dialoghi << [](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmPrezzi"));
        // Not in a progress statement: the increments of the tariffs are not touched there.
        SalCorrente = 1;
        Prova().risposte << QMessageBox::Ok;
        d.findChild<QPushButton*>(QStringLiteral("cmdTariffe"))->click();
        SalCorrente = 0;
        EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("fase di elaborazione di un S.A.L..")));
        EXPECT_EQ(Prova().dialoghiMostrati, QStringList{QStringLiteral("frmPrezzi")});
        // The second queued handler runs inside this click, so the archive list is read after the
        // increment has been changed.
        d.findChild<QPushButton*>(QStringLiteral("cmdTariffe"))->click();
        auto* archivi = d.findChild<ListaBreve*>(QStringLiteral("FGrid2"));
        bool trovata = false;
        for (int r = 1; r < archivi->Rows(); ++r) {
            if (archivi->TextMatrix(r, 0).trimmed() == QStringLiteral("Regione2024")) {
                trovata = true;
                EXPECT_EQ(archivi->TextMatrix(r, 1), QStringLiteral("5.000"));
            }
        }
        // Without this flag the loop would pass unnoticed if the tariff were missing from the
        // list.
        EXPECT_TRUE(trovata);
        d.findChild<QPushButton*>(QStringLiteral("cmdEsce"))->click();
        return d.result();
    };
    Prova().dialoghi << [](QDialog& d) {
        auto* t = dynamic_cast<frmTariffe*>(&d);
        EXPECT_NE(t, nullptr);
        if (!t)
            return 0;
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("cmdApre"))->isEnabled());
        // The rows of Righe() and of the table widget share the same index, and column 1 holds the
        // increment. The typed 5 is stored as 5.000.
        for (int r = 0; r < t->Righe().size(); ++r) {
            if (t->Righe().at(r).nome == QStringLiteral("Regione2024"))
                t->GrigliaTariffe()->item(r, 1)->setText(QStringLiteral("5"));
        }
        t->Esce();
        return d.result();
    };
    // The changed increment recomputes the open bill, which reports the amount before and after.
    Prova().risposte << QMessageBox::Ok;
    l.f->findChild<QAbstractButton*>(QStringLiteral("cmdPulsanti(1)"))->click();
    EXPECT_EQ(Prova().dialoghiMostrati, (QStringList{QStringLiteral("frmPrezzi"), QStringLiteral("frmTariffe")}));
    EXPECT_EQ(TariffeLavoro.Valore(2, posizione(), 1), QStringLiteral("5.000"));
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("Ricalcolo dell'intero Computo")))
        << qPrintable(Prova().UltimoMessaggio());
    EXPECT_EQ(StatiComputo(1).Modificato, -1);
    // The increment must also be in the work's file, not just in memory, since the bill's own
    // changes are discarded below.
    QStringList dgl;
    LeggeRigheFile(l.cartelle.Dati(QStringLiteral("Scuola_Vlm/0_dgl")), dgl);
    EXPECT_TRUE(dgl.join('\n').contains(QStringLiteral(",Regione2024,5.000"))) << qPrintable(dgl.join('|'));

    // The bill opened again finds the work's increment (the recomputed amounts are not kept).
    Prova().risposte << QMessageBox::No;
    // The queued No answers the question about saving. foglio must not be used after this, and the
    // bill is opened again through Apre.
    l.foglio->close();
    QApplication::processEvents();
    // Overwrites the value in memory, so the 5.000 found after reopening can't be a leftover and
    // must have been loaded again.
    TariffeLavoro(2, posizione(), 1) = QStringLiteral("0.000");
    ASSERT_NE(Apre(*l.f, l.g.percorso), nullptr);
    EXPECT_EQ(TariffeLavoro.Valore(2, posizione(), SlotCorrente), QStringLiteral("5.000"));
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
}
