/*
 * Gives access to the bill's cells by chapter, row and column, and sets up the worksheet state
 * from a bill just read. Carica takes over the rows, puts the cursor on the first chapter and
 * counts the items; ListaDati, the view functions and LeggeVariabili then work on that state.
 * Indexes outside the rows give empty text instead of failing.
 */
#include "worksheet/motore/DatiFoglio.h"

#include "core/Numeri.h"

QString DatiFoglio::ListaDati(int& S, int& I, QString& A, int J, GrigliaCapitolo* griglia)
{
    if (S == Corrente)
        S = CapitoloAttivo;
    GrigliaCapitolo* g = griglia;
    if (!g && S >= 0 && S < righi.lstQ.size())
        g = &righi.lstQ[S];
    if (I == Corrente)
        I = RgAttivo;
    else if (I == -1 && g)
        I = static_cast<int>(g->size()) - 1;
    if (!g || I < 0 || I >= g->size() || J < 0 || J > 7)
        return QString();
    RigoFoglio& rigo = (*g)[I];
    if (A == Lettura)
        return rigo.Testo(J);
    // Leading blanks of column 0 are kept because its text is read by position, as the item number
    // in the first five characters is.
    A = J == 0 ? TrimSpaziDestra(A) : TrimSpazi(A);
    rigo.ImpostaCella(J, A);
    return QString();
}

QStringView DatiFoglio::VistaCella(int S, int I, int J) const
{
    if (S < 0 || S >= righi.lstQ.size())
        return {};
    const GrigliaCapitolo& g = righi.lstQ.at(S);
    if (I < 0 || I >= g.size())
        return {};
    return g.at(I).Cella(J);
}

QString DatiFoglio::Cella(int S, int I, int J) const
{
    return VistaCella(S, I, J).toString();
}

int DatiFoglio::UltimoArticolo(int nps) const
{
    return nps >= 0 && nps < UltimoArticoloCapitolo.size() ? UltimoArticoloCapitolo.at(nps) : nps;
}

VariabiliFoglio DatiFoglio::LeggeVariabili() const
{
    VariabiliFoglio v;
    v.nSub = righi.nSub();
    v.prp = UltimoArticolo(CapitoloAttivo - 1);
    v.np = ScartoNumerazione();
    v.pz = ArticoloAttivo;
    v.S = CapitoloAttivo;
    v.RgAttivo = RgAttivo;
    return v;
}

void DatiFoglio::Carica(ComputoLetto&& letto)
{
    testata = std::move(letto.testata);
    righi = std::move(letto.righi);
    FileComputoDanneggiato = letto.danneggiato;
    // The header row and one empty row are both needed: the cursor is set on row 1 below.
    if (righi.nSub() == 0) {
        const QString gruppi = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
        const RigoFoglio intestazione = RigoFoglio::DaCelle(
            gruppi + gruppi + Segno::FineTitolo + QStringLiteral("010101"), QStringView(&Segno::Foglio, 1));
        righi.lstQ.append(GrigliaCapitolo{intestazione, RigoFoglio::Vuoto()});
    }
    CapitoloAttivo = 1;
    RgAttivo = 1;
    ArticoloAttivo = 0;
    // Last item of each chapter, counted from the code rows.
    UltimoArticoloCapitolo = QList<int>{0};
    UltimoArticoloCapitolo.reserve(righi.nSub() + 1);
    TotaliCapitolo = QList<double>(righi.nSub() + 1, 0.0);
    // The reader counted each chapter's code rows as it closed it: the rows, far back in
    // memory by now, are walked again only when the counts do not cover every chapter.
    const bool contati = letto.conti.Coprono(righi.nSub());
    // n is not reset between chapters, so the list is cumulative: chapters with 3, 0 and 2 code
    // rows give 0, 3, 3, 5.
    int n = 0;
    for (int k = 1; k <= righi.nSub(); ++k) {
        if (contati) {
            n += letto.conti.codici.at(k);
        } else {
            for (const RigoFoglio& r : righi.lstQ.at(k)) {
                if (r.Tipo() == TipoRigo::Codice)
                    ++n;
            }
        }
        UltimoArticoloCapitolo.append(n);
    }
}
