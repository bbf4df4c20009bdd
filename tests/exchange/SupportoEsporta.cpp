/*
 * Builds bills of quantities row by row in two parallel lists of lines, one for the sheet and one
 * for its items, then writes both files and has the calculation engine open them in slot 1.
 * Capitolo must come first, then Voce, then the rows of that item, because shared counters tie an
 * item to its chapter and sheet row. Apre ends the sheet, so it comes last. The free functions
 * reopen a bill from disk, reduce it to strings and totals for comparison, import a file or print
 * a bill to RTF. Opening a bill also sets program-wide state, such as SlotCorrente and
 * PercorsoCorrente.
 */
#include "SupportoEsporta.h"

#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/RtfScrittore.h"
#include "core/Vocabolario.h"
#include "documents/PezziRtf.h"
#include "exchange/AvvisoImportazione.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/ricerca/TestiPrezzo.h"
#include "supporto/ComputiProva.h"
#include "worksheet/file/SalvataggioComputo.h"
#include "worksheet/operazioni/ArticoliCorretti.h"
#include "worksheet/operazioni/BloccoMedie.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Six tabs after the sheet mark open cells 2 to 7, so a code row has the same eight cells as the
// rows that Rigo pads.
const QString CelleVuoteEsporta = QStringLiteral("\t\t\t\t\t\t");

// For NP.1 the first line is "Art. NP.1 Ml", the price mark and "7.50/7.50": the one price is
// written twice. The empty line at the end keeps the blocks apart when the constructor joins them.
QString BloccoInternoEsporta(const QString& codice, const QString& unita, const QString& prezzo, const QString& testo)
{
    return QStringLiteral("Art. ") + codice + QLatin1Char(' ') + unita + Segno::Prezzo + prezzo + QLatin1Char('/')
        + prezzo + QStringLiteral("\r\n") + testo + QStringLiteral("\r\n") + Marcatori::ApreIncidenze
        + QStringLiteral("Manodopera=0.00% Sicurezza=0.00%") + Marcatori::ChiudeIncidenze + QStringLiteral("\r\n\r\n");
}

// Bills narrower than any text measure: the averages block does not depend on fonts.
double StrettoEsporta(const QString& t, bool)
{
    // Ten units per character, so "1.20" measures 40 on every machine.
    return t.size() * 10.0;
}

} // namespace

// Only the internal prices reach the disk here, and their folder must exist first. The bill stays
// in memory until Apre writes it.
ComputoEsportazione::ComputoEsportazione(QString p)
    : percorso(std::move(p))
{
    const QString lavoro = QFileInfo(percorso).absolutePath();
    QDir().mkpath(lavoro);
    ScriveByteProva(
        lavoro + QStringLiteral("/0_In1"),
        ACp1252(BloccoInternoEsporta(QStringLiteral("NP.1"), QStringLiteral("Ml"), QStringLiteral("7.50"),
                                     QStringLiteral("Demolizione speciale"))
                + BloccoInternoEsporta(QStringLiteral("NP.2"), QStringLiteral("Acorpo"), QStringLiteral("1500.00"),
                                       QStringLiteral("Sistemazione dell'area esterna"))));
    // These lines stand before the first chapter and are not counted as rows, since riga_ starts
    // again at each chapter.
    linee_ << QStringLiteral("01/03/2024") + Segno::Separatore1 + QStringLiteral("2") << QStringLiteral("0")
           << QString() << QStringLiteral("0-") << QStringLiteral("0")
           << QString(4, Segno::Titolo) + QStringLiteral("3Prova");
    prezzi_ << QString(Segno::ImportoExtra);
}

// Adds the chapter to both lists with the same title and code, so the sheet and the items name the
// chapters in the same order. If only one of group and sub-group is empty, the three-part form is
// kept with an empty part.
void ComputoEsportazione::Capitolo(const QString& gruppo, const QString& sottogruppo, const QString& titolo,
                                   const QString& codice)
{
    // An empty row closes the chapter before this one. The last chapter gets its closing row from
    // Apre.
    if (capitolo_ > 0)
        linee_ << RigoFoglio::Vuoto().Unito();
    ++capitolo_;
    // The chapter line is row 0 of its grid, so the first row added after it is row 1.
    riga_ = 0;
    const QString separatore = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
    // A chapter without group and sub-group holds its title alone.
    const QString testata =
        gruppo.isEmpty() && sottogruppo.isEmpty() ? titolo : gruppo + separatore + sottogruppo + separatore + titolo;
    linee_ << testata + Segno::FineTitolo + codice + QLatin1Char('\t') + Segno::Foglio;
    prezzi_ << Segno::Separatore2 + testata + Segno::FineTitolo + codice + Segno::Separatore1;
}

// Writes the item twice: a code row in the sheet and a tab-separated record in the item list. Item
// numbers run through the whole bill, while the row number restarts in each chapter, so a chapter
// must already be open.
int ComputoEsportazione::Voce(const QString& ar, const QString& ta, const QString& um, const QString& pt,
                              const QString& testo, const QString& rif, const QString& umrif)
{
    ++voci_;
    ++riga_;
    // The number stands at the left of the first cell, where Riassume reads it back from the first
    // five characters.
    linee_ << QString::number(voci_).leftJustified(30) + Segno::Marcatore + QLatin1Char('\t') + Segno::Foglio
            + CelleVuoteEsporta;
    QStringList c(NumeroColonneVoci);
    c[ColNumero] = QString::number(voci_).rightJustified(4);
    c[ColArticolo] = ar.isEmpty() ? QStringLiteral("SenzaCodice") : ar;
    c[ColTariffa] = ta;
    c[ColCapitolo] = QString::number(capitolo_);
    // This must match the real position of the code row. In ComputoOgniRigo item 1 is at row 1,
    // its five rows take 2 to 6, and item 2 gets 7.
    c[ColRigoCodice] = QString::number(riga_);
    c[ColUnita] = um;
    // A starting value: the quantity comes from the rows when the opened bill is calculated.
    c[ColQuantita] = QStringLiteral("0.00");
    c[ColPrezzoTariffa] = pt;
    c[ColPrezzo] = pt;
    c[ColTesto] = testo;
    c[ColRiferimento] = rif;
    c[ColUnitaRiferimento] = umrif;
    // Internal prices have a separator between the fixed word and the code, while a tariff name is
    // joined directly to its code, as in "Prova EdileA.01.01". An item without code has no tariff
    // name either, so its key starts with "SenzaCodice".
    c[ColChiave] = ta == QLatin1String("Prezzi Interni")
        ? QString(Parola::PrezziInterni) + Segno::Separatore2 + ar + Segno::Separatore2
        : ta + c[ColArticolo] + Segno::Separatore2;
    prezzi_ << c.join(QLatin1Char('\t'));
    return voci_;
}

// Every row method but Medie ends here, which keeps riga_ in step with the sheet. A comment passes
// two cells and gets six empty ones; a list longer than eight is written as it is.
void ComputoEsportazione::Rigo(const QStringList& celle)
{
    ++riga_;
    QStringList c = celle;
    while (c.size() < 8)
        c << QString();
    linee_ << c.join(QLatin1Char('\t'));
}

// The quantity cell is left empty, to be filled when the engine calculates the row from parts and
// dimensions.
void ComputoEsportazione::Misura(const QString& testo, const QString& parti, const QString& l, const QString& b,
                                 const QString& h)
{
    Rigo({testo, QString(Segno::Foglio), parti, l, b, h, QStringLiteral("="), QString()});
}

// There is no "=" here, and the quantity is given in its own cell instead of coming from
// dimensions.
void ComputoEsportazione::Diretta(const QString& testo, const QString& unita, const QString& quantita)
{
    Rigo({testo, QString(Segno::Foglio), QString(), QString(), QString(), unita, QString(), quantita});
}

void ComputoEsportazione::Commento(const QString& testo)
{
    Rigo({testo, QString(Segno::Foglio)});
}

// The record in the first cell names the item by n and c. Both the q field and the quantity cell
// start at 0.00 and get their value at opening.
void ComputoEsportazione::Riferimento(int n, int c, const QString& parti)
{
    QString record = QStringLiteral("*") + Segno::Marcatore;
    CampoRigoRiferimento(record, QStringLiteral("n"), QString::number(n));
    CampoRigoRiferimento(record, QStringLiteral("c"), QString::number(c));
    CampoRigoRiferimento(record, QStringLiteral("q"), QStringLiteral("0.00"));
    Rigo({record.trimmed(), QString(Segno::Foglio), parti, QString(), QString(), QString(), QStringLiteral("="),
          QStringLiteral("0.00")});
}

void ComputoEsportazione::ArticoloDiRiferimento(const QString& codice)
{
    // The code follows the mark with no space between. For a "%" item it is the same code that
    // Voce receives as rif.
    Rigo({QStringLiteral("Articolo di riferimento  ") + Segno::Marcatore + codice, QString(Segno::Foglio)});
}

// Laid out like a direct quantity of 1.00, so the amount equals the price: 1500.00 for NP.2.
void ComputoEsportazione::PrezzoCorpo()
{
    Rigo({DidascaliaPrezzo(), QString(Segno::Foglio), QString(), QString(), QString(), QStringLiteral("Acorpo"),
          QString(), QStringLiteral("1.00")});
}

void ComputoEsportazione::Medie(const QString& sviluppo, const QString& b, const QString& h)
{
    DatiMedie d;
    d.somme = {QString(), sviluppo, b, h};
    const BloccoComposto blocco = ComponeBloccoMedie(d, 2, StrettoEsporta);
    // On failure this returns from Medie at once with no row added, but the caller goes on, so
    // later checks may fail as a consequence.
    ASSERT_EQ(blocco.errore, QString());
    // A scratch grid: row 0 only stands in for the chapter line and is not copied to the sheet.
    GrigliaCapitolo g{RigoFoglio::DaCelle(QStringLiteral("testata")), RigoFoglio::Vuoto(), RigoFoglio::Vuoto()};
    const int ultimo = ScriveBloccoMedie(g, 1, 1, blocco);
    for (int r = 1; r <= ultimo; ++r) {
        linee_ << g.at(r).Unito();
        // Counted here because these rows do not pass through Rigo; otherwise the next item would
        // record a wrong code row.
        ++riga_;
    }
}

// Call it once, after the last row: another call would add a second closing row and end mark to
// linee_. The engine returned belongs to this object and must not be used after it is gone.
MotoreComputo& ComputoEsportazione::Apre()
{
    linee_ << RigoFoglio::Vuoto().Unito() << QString(Segno::FineComputo);
    ScriveFileProva(percorso, linee_);
    ScriveFileProva(percorso + QStringLiteral("_Prz"), prezzi_);
    SlotCorrente = 1;
    PercorsoCorrente = percorso;
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;
    QStringList messaggi;
    EXPECT_TRUE(CaricaComputo(foglio, 1, percorso, messaggi)) << messaggi.join('\n').toStdString();
    ImpostaDidascaliaComputo(1, percorso);
    motore = std::make_unique<MotoreComputo>(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
    // Cleared before the first calculation, so that both passes below run without it.
    motore->ctx.applicaCorretti = false;
    motore->CalcolaTotaliApertura();
    motore->RicalcolaSub(0, false);
    return *motore;
}

// The chapters come to 888.50, 615.00 and 1822.50. Some rows depend on others (the reference on
// item 1, the "%" item on S.10), so changing one number can move several amounts.
void ComputoOgniRigo(ComputoEsportazione& c)
{
    c.Capitolo(QStringLiteral("Edile"), QStringLiteral("Scavi"), QStringLiteral("Sbancamenti"),
               QStringLiteral("010101"));
    c.Voce(QStringLiteral("A.01.01"), QStringLiteral("Prova Edile"), QStringLiteral("Mc"), QStringLiteral("12.50"),
           QStringLiteral("Scavo di sbancamento"));
    // Item 1 measures 30 + 10 - 3 + 4 = 41, which at 12.50 gives 512.50.
    c.Misura(QStringLiteral("Area A"), QStringLiteral("2"), QStringLiteral("5.00"), QStringLiteral("3.00"),
             QStringLiteral("1.00"));
    c.Misura(QStringLiteral("Rampa"), QString(), QStringLiteral("5.00"), QStringLiteral("2.00"), QString());
    c.Misura(QStringLiteral("Detrazione"), QStringLiteral("-1"), QStringLiteral("2.00"), QStringLiteral("1.50"),
             QString());
    c.Commento(QStringLiteral("Nota di cantiere: scarpata a 45\u00B0"));
    c.Diretta(QStringLiteral("Forfait"), QStringLiteral("Mc"), QStringLiteral("4.00"));
    c.Voce(QStringLiteral("A.01.02"), QStringLiteral("Prova Edile"), QStringLiteral("Mc"), QStringLiteral("8.00"),
           QStringLiteral("Scavo a sezione"));
    // The half-sums make B (1.20+0.80)/2 = 1.00 and H 3/2 = 1.50, so the row gives 4 x 1.00 x 1.50
    // = 6.
    c.Misura(QStringLiteral("Muro"), QStringLiteral("1"), QStringLiteral("4.00"), QStringLiteral("1.20+0.80"),
             QStringLiteral("3+"));
    // Brings in the 41 of item 1: item 2 becomes 6 + 41 = 47, and at 8.00 its amount is 376.00.
    c.Riferimento(1, 1);
    // This text is exactly 38 characters long, the width at which a comment is split; keep that
    // length when rewording it.
    c.Commento(QStringLiteral("Un commento che il foglio di lavoro ha"));
    c.Commento(QStringLiteral("diviso su due righi"));
    c.Capitolo(QStringLiteral("Edile"), QStringLiteral("Murature"), QStringLiteral("Elevazioni"),
               QStringLiteral("010201"));
    c.Voce(QStringLiteral("A.02.01"), QStringLiteral("Prova Edile"), QStringLiteral("Mq"), QStringLiteral("45.00"),
           QStringLiteral("Muratura"));
    // The development adds up to 10 and B averages 3.6/3 = 1.2, so the quantity is 12 and the
    // amount 540.00.
    c.Medie(QStringLiteral("2+3+5"), QStringLiteral("1+1.2+1.4"), QString());
    c.Voce(QStringLiteral("NP.1"), QStringLiteral("Prezzi Interni"), QStringLiteral("Ml"), QStringLiteral("7.50"),
           QStringLiteral("Demolizione speciale"));
    c.Misura(QStringLiteral("Tratto"), QStringLiteral("1"), QStringLiteral("10.00"), QString(), QString());
    c.Capitolo(QStringLiteral("Impianti"), QStringLiteral("Linee"), QStringLiteral("Dorsali"),
               QStringLiteral("020101"));
    c.Voce(QStringLiteral("S.10"), QStringLiteral("Seconda Tariffa"), QStringLiteral("Ml"), QStringLiteral("20.00"),
           QStringLiteral("Cordolo"));
    c.Misura(QStringLiteral("Tratto 1"), QString(), QStringLiteral("12.50"), QString(), QString());
    // Five per cent of 12.50 Ml at the 20.00 of S.10 gives 12.50.
    c.Voce(QStringLiteral("S.20"), QStringLiteral("Seconda Tariffa"), QStringLiteral("%"), QStringLiteral("5.00"),
           QStringLiteral("Maggiorazione"), QStringLiteral("S.10"), QStringLiteral("Ml"));
    c.ArticoloDiRiferimento(QStringLiteral("S.10"));
    c.Misura(QStringLiteral("Su tratto 1"), QString(), QStringLiteral("12.50"), QString(), QString());
    c.Voce(QStringLiteral("NP.2"), QStringLiteral("Prezzi Interni"), QStringLiteral("Acorpo"),
           QStringLiteral("1500.00"), QStringLiteral("Sistemazione dell'area esterna"));
    c.PrezzoCorpo();
    c.Voce(QString(), QString(), QStringLiteral("Kg"), QStringLiteral("2.00"), QStringLiteral("Ferro di recupero"));
    c.Misura(QStringLiteral("Barre"), QStringLiteral("3"), QStringLiteral("10.00"), QString(), QString());
}

// The bill lives on the heap, so the sheet the engine was built on keeps its address when the
// result is returned. A failed load is reported, but the function goes on.
std::unique_ptr<ComputoRiaperto> ApreComputoEsportato(const QString& percorso)
{
    auto c = std::make_unique<ComputoRiaperto>();
    SlotCorrente = 1;
    PercorsoCorrente = percorso;
    QStringList messaggi;
    EXPECT_TRUE(CaricaComputo(c->foglio, 1, percorso, messaggi)) << messaggi.join('\n').toStdString();
    ImpostaDidascaliaComputo(1, percorso);
    c->motore = std::make_unique<MotoreComputo>(c->foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
    c->motore->ctx.applicaCorretti = false;
    c->motore->CalcolaTotaliApertura();
    // An imported bill is completed from the price lists instead of simply being calculated again.
    if (ComputoDaCompletare(StatiComputo(1).TitoloComputo)) {
        OpzioniRecupero o;
        Messaggi prelievi;
        // The lambda holds prelievi by reference, so it may only be called while this block is
        // running.
        o.preleva = [&prelievi](const QString& t, const QString& codice) {
            return PrelevaDaiPrezzari(t, codice, prelievi);
        };
        Messaggi avvisi;
        AvvisoImportazionePwe(*c->motore, o, avvisi);
        // Only messages from fetching prices fail the test; those gathered in avvisi are not
        // checked.
        EXPECT_TRUE(prelievi.isEmpty()) << (prelievi.isEmpty() ? "" : prelievi.first().testo.toStdString());
    } else {
        c->motore->RicalcolaSub(0, false);
    }
    return c;
}

// Reads the bill without calculating anything, so the engine must already be up to date. The total
// is the sum of the chapter totals, not of the item amounts.
RiassuntoComputo Riassume(const MotoreComputo& m)
{
    RiassuntoComputo r;
    const DatiFoglio& f = m.foglio;
    for (int k = 1; k <= f.righi.nSub(); ++k) {
        const GrigliaCapitolo& g = f.righi.lstQ.at(k);
        r.capitoli << g.at(0).Testo(0).section(Segno::FineTitolo, 0, 0);
        r.totaliCapitoli << f.TotaliCapitolo.value(k);
        for (int i = 1; i < g.size(); ++i) {
            if (g.at(i).Tipo() == TipoRigo::Codice) {
                const int voce = ValIntero(g.at(i).Testo(0).left(5));
                r.voci << QStringList({QString::number(k), m.voci.Cella(voce, ColArticolo),
                                       m.voci.Cella(voce, ColUnita), m.voci.Cella(voce, ColQuantita),
                                       m.voci.Cella(voce, ColPrezzo), m.voci.Cella(voce, ColImporto)})
                              .join(QLatin1Char('|'));
                // An empty list is added even if the item has no quantities, so voci and quantita
                // share the same index.
                r.quantita << QStringList();
            } else if (!r.quantita.isEmpty() && !g.at(i).Testo(7).isEmpty()) {
                r.quantita.last() << g.at(i).Testo(7);
            }
        }
    }
    for (double t : r.totaliCapitoli)
        r.totale += t;
    return r;
}

// k runs from 1 to the number of chapters and is not checked here. Empty cells keep their bars:
// before its quantity, the "Rampa" row reads "Rampa||5.00|2.00||=|".
QStringList RighiCapitoloEsportato(const MotoreComputo& m, int k)
{
    QStringList righi;
    const GrigliaCapitolo& g = m.foglio.righi.lstQ.at(k);
    for (int i = 1; i < g.size(); ++i) {
        if (g.at(i).EVuoto())
            continue;
        QStringList c;
        for (int j : {0, 2, 3, 4, 5, 6, 7})
            c << g.at(i).Testo(j);
        righi << c.join(QLatin1Char('|'));
    }
    return righi;
}

// The outcome is returned unchecked, so a test can also expect an import to fail.
EsitoImportazione ImportaEsportato(const QString& file, const QString& lavoro, const QString& nome)
{
    return EseguiImportazione(RichiestaProva(file, lavoro, nome));
}

QString DocumentoDelComputo(MotoreComputo& motore, const QString& nome, const OpzioniDocumenti& opzioni,
                            ModoStampaComputo modo)
{
    RtfScrittore file;
    const DatiLavoroDocumenti dati;
    StampaComputo stampa(file, motore, dati, opzioni, modo);
    stampa.Scrive();
    // The document must be ended before its bytes are taken below.
    file.Fine();
    // The folder follows the current bill of the program, not the engine passed in, so the two
    // must be the same bill.
    const QString percorso = QFileInfo(PercorsoComputo()).absolutePath() + QStringLiteral("/AttiDefinitivi/") + nome
        + QStringLiteral(".rtf");
    ScriveByteProva(percorso, file.Dati());
    return percorso;
}
