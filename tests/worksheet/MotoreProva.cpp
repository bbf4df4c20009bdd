/*
 * Builds a small bill row by row and reads its structure back as text. A ComputoProva keeps two
 * views of the same articles in step: the chapter grids in foglio.righi and the item table voci,
 * tied by the chapter and row indices that Articolo writes into each item. Capitolo has to come
 * first, as the other row builders append to the last chapter. Chiude comes last, since the
 * closing rows, the running article counts and the totals are derived from the rows then present.
 * StrutturaComputo walks the grids afterwards and checks them against the item table.
 */
#include "MotoreProva.h"

#include "core/Numeri.h"
#include "core/TestataComputo.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/TipiRigo.h"
#include "core/Vocabolario.h"

#include <gtest/gtest.h>

RigoFoglio RigoDaCelle(const QStringList& celle)
{
    RigoFoglio r;
    // Cells past the eighth are dropped, and a shorter list leaves the remaining cells as the row
    // was constructed, so callers can stop at the last cell they need.
    for (int i = 0; i < 8 && i < celle.size(); ++i)
        r.ImpostaCella(i, celle.at(i));
    return r;
}

RigoFoglio RigoDelFoglio(const QStringList& celle)
{
    RigoFoglio r;
    r.ImpostaCella(1, QString(Segno::Foglio));
    for (int i = 0; i < celle.size() && i < 8; ++i) {
        // The list keeps its own cell numbering: entry 1 is skipped rather than shifted, so entry
        // 2 still lands in cell 2.
        if (i != 1)
            r.ImpostaCella(i, celle.at(i));
    }
    return r;
}

ComputoProva::ComputoProva()
{
    // Entry 0 is a placeholder, which lets chapter k be read as lstQ[k] with k from 1.
    foglio.righi.lstQ.resize(1);
}

QStringList ComputoProva::Codici() const
{
    QStringList c;
    // Items are numbered from 1, so row 0 is passed over.
    for (int i = 1; i < voci.Righe(); ++i)
        c << voci.Cella(i, ColArticolo);
    return c;
}

ContestoCalcolo ComputoProva::Contesto()
{
    ContestoCalcolo c;
    c.applicaCorretti = false;
    return c;
}

QString RecordRiferimento(int n, int c, const QString& q)
{
    QString record = QStringLiteral("*") + Segno::Marcatore;
    CampoRigoRiferimento(record, QStringLiteral("n"), QString::number(n));
    CampoRigoRiferimento(record, QStringLiteral("c"), QString::number(c));
    CampoRigoRiferimento(record, QStringLiteral("q"), q);
    return TrimSpaziDestra(record);
}

void ComputoProva::Capitolo(const QString& titolo, bool corpo)
{
    const int k = foglio.righi.nSub() + 1;
    const QString gruppi = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
    // The chapter number closes this part of the header as two zero-padded digits: the third
    // chapter gets 010103.
    QString testata = gruppi + gruppi + titolo + Segno::FineTitolo
        + QStringLiteral("0101%1").arg(k, 2, 10, QLatin1Char('0'));
    if (corpo)
        testata += Segno::Corpo;
    foglio.righi.lstQ.append(GrigliaCapitolo{RigoDaCelle({testata, QString(Segno::Foglio)})});
}

int ComputoProva::Articolo(const ArticoloProva& a)
{
    const int k = foglio.righi.nSub();
    GrigliaCapitolo& g = foglio.righi.lstQ[k];
    ++articoli_;
    // The shown number includes the sheet's numbering offset, while the returned value is the
    // plain count: with an offset of 10 the first article shows 11 and returns 1.
    const int numero = articoli_ + foglio.ScartoNumerazione();
    g.append(RigoDaCelle({QString::number(numero).leftJustified(30) + Segno::Marcatore}));
    QStringList c(NumeroColonneVoci);
    c[ColNumero] = QString::number(numero).rightJustified(4);
    c[ColArticolo] = a.ar;
    c[ColPrezzoTariffa] = a.pt;
    c[ColCapitolo] = QString::number(k);
    // The code row has just been appended, so its index is the last one: 1 for an article directly
    // under the header, which holds row 0.
    c[ColRigoCodice] = QString::number(g.size() - 1);
    c[ColUnita] = a.um;
    c[ColPrezzoCorretto] = a.pu;
    c[ColPrezzoContratto] = a.puc;
    c[ColTariffa] = a.ta;
    c[ColRiferimento] = a.rif;
    c[ColUnitaRiferimento] = a.umrif;
    c[ColChiave] = a.ta + a.ar + Segno::Separatore2 + a.rif;
    voci.AggiungeRiga(c);
    return articoli_;
}

void ComputoProva::Misura(const QString& parti, const QString& lunghezza, const QString& larghezza,
                          const QString& altezza, const QString& testo)
{
    foglio.righi.lstQ.last().append(
        RigoDaCelle({testo, QString(Segno::Foglio), parti, lunghezza, larghezza, altezza, QStringLiteral("=")}));
}

void ComputoProva::Quantita(const QString& quantita)
{
    // Cell 6 has no "=" here: the quantity stands in cell 7 as given, with the four dimension
    // cells blank.
    foglio.righi.lstQ.last().append(
        RigoDaCelle({QStringLiteral("a corpo"), QString(Segno::Foglio), {}, {}, {}, {}, {}, quantita}));
}

void ComputoProva::Riferimento(int n, int c, const QString& q, const QString& parti)
{
    foglio.righi.lstQ.last().append(
        RigoDaCelle({RecordRiferimento(n, c, q), QString(Segno::Foglio), parti, {}, {}, {}, QStringLiteral("=")}));
}

void ComputoProva::Commento(const QString& testo)
{
    foglio.righi.lstQ.last().append(RigoDaCelle({testo, QString(Segno::Foglio)}));
}

void ComputoProva::PrezzoCorpo(const QString& quantita)
{
    foglio.righi.lstQ.last().append(
        RigoDaCelle({QStringLiteral("Prezzo") + Segno::PrezzoCorpo + QStringLiteral("a Corpo (F12 per aiuto)"),
                     QString(Segno::Foglio),
                     {},
                     {},
                     {},
                     QStringLiteral("Acorpo"),
                     {},
                     quantita}));
}

void ComputoProva::Chiude()
{
    // Entry 0 belongs to no chapter, and each later entry is a running count, not a count per
    // chapter: two articles and then one give 0, 2, 3. The first item of a chapter is therefore
    // the previous entry plus one.
    foglio.UltimoArticoloCapitolo = QList<int>{0};
    int n = 0;
    for (int k = 1; k <= foglio.righi.nSub(); ++k) {
        GrigliaCapitolo& g = foglio.righi.lstQ[k];
        // A grid that already ends in an empty row gets no second one.
        if (g.isEmpty() || !g.last().EVuoto())
            g.append(RigoFoglio::Vuoto());
        for (const RigoFoglio& r : g) {
            if (RigoCodice(r.Testo(0)))
                ++n;
        }
        foglio.UltimoArticoloCapitolo.append(n);
    }
    foglio.TotaliCapitolo = QList<double>(foglio.righi.nSub() + 1, 0.0);
}

QStringList StrutturaComputo(ComputoProva& p, bool ultimoVuoto)
{
    QStringList capitoli;
    for (int k = 1; k <= p.foglio.righi.nSub(); ++k) {
        QStringList parti;
        for (int r = 1; r < p.Righi(k).size(); ++r) {
            const RigoFoglio& rigo = p.Rigo(k, r);
            const QString c0 = rigo.Testo(0);
            if (rigo.Tipo() == TipoRigo::Codice) {
                // The shown number is used as the row in voci, so the bill must have a numbering
                // offset of zero. The checks are EXPECT because ASSERT cannot be used in a
                // function that returns a value.
                const int n = ValIntero(c0.left(5));
                parti << QStringLiteral("%1:%2").arg(n).arg(p.voci.Cella(n, ColArticolo));
                EXPECT_EQ(ValIntero(p.voci.Cella(n, ColCapitolo)), k) << c0.toStdString();
                EXPECT_EQ(ValIntero(p.voci.Cella(n, ColRigoCodice)), r) << c0.toStdString();
                EXPECT_EQ(ValIntero(p.voci.Cella(n, ColNumero)), n) << c0.toStdString();
            } else if (rigo.Tipo() == TipoRigo::Riferimento) {
                parti << QStringLiteral("rif %1/%2")
                             .arg(CampoRiferimento(c0, 'n').toString(), CampoRiferimento(c0, 'c').toString());
            } else if (c0.startsWith(QLatin1String("EX voce"))) {
                parti << QStringLiteral("ex");
            }
        }
        if (ultimoVuoto) {
            EXPECT_TRUE(p.Righi(k).last().EVuoto()) << k;
        }
        capitoli << parti.join(QLatin1Char(' '));
    }
    return capitoli;
}
