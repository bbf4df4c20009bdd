// The partial sum of AcapoFile block of measurement rows, apart from the other row commands because
// its question shows the currency symbol of the main window's helpers.

#include "worksheet/operazioni/OperazioniRighi.h"
#include "core/TestoFile.h"

#include "core/AiutiFinestre.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/motore/MotoreComputo.h"

namespace {

// Applies only while a statement is open (numeroSal above 0); in an ordinary bill the same chapter
// can be summed.
bool CapitoloCorpiSal(const MotoreComputo& m, int k)
{
    return m.ctx.numeroSal > 0 && m.CapitoloSpecialeDi(k, QString(Parola::LavoriACorpo));
}

} // namespace

QString NumeroGeneraleItaliano(double valore)
{
    return NumeroGenerale(valore).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Only measures and prepares the question; the grid is changed by InserisceSommaParziale, which
// takes this result. The checks run from the selection to the chapter, the rows and the unit, and
// the first that fails sets rifiuto and ends the work. The bounds come first because the later
// steps index the grid with them.
SommaParzialeRighi SommaParziale(const MotoreComputo& m, int k, int primo, int ultimo)
{
    SommaParzialeRighi s;
    const GrigliaCapitolo* g = k >= 1 && k < m.foglio.righi.lstQ.size() ? &m.foglio.righi.lstQ.at(k) : nullptr;
    if (!g || primo < 1 || ultimo <= primo || ultimo >= g->size() || m.ArticoloDelRigo(k, primo) == 0) {
        s.rifiuto = MessaggiRighi::SelezionaDueRighi;
        return s;
    }
    if (CapitoloCorpiSal(m, k)) {
        s.rifiuto = MessaggiRighi::SommaCorpiDopera;
        return s;
    }
    // Rows of two articles must not be added together, and a code row inside the block would mean
    // that a second article starts there.
    for (int r = primo; r <= ultimo; ++r)
        if (g->at(r).Tipo() == TipoRigo::Codice) {
            s.rifiuto = MessaggiRighi::SenzaRighiCodice;
            return s;
        }
    s.voce = m.ArticoloDelRigo(k, primo);
    const QString unita = m.voci.Cella(s.voce, ColUnita);
    if (unita == QLatin1String("Acorpo")) {
        s.rifiuto = MessaggiRighi::SommaACorpo;
        return s;
    }
    // A block ending inside AcapoFile numbered row takes the rest of that row.
    s.ultimo = ultimo;
    // The block grows until a row with something in cell 1, the row before a code row, or the end
    // of the grid. Selecting 3 to 5 with cell 1 empty on 5 and 6 but filled on 7 sums rows 3 to 7.
    while (s.ultimo < g->size() - 1 && g->at(s.ultimo).Cella(1).isEmpty()
           && g->at(s.ultimo + 1).Tipo() != TipoRigo::Codice)
        ++s.ultimo;
    for (int r = primo; r <= s.ultimo; ++r)
        SommaRigo(g->at(r), s.partiUguali, s.lunghezze, s.quantita);
    // A zero total leaves through here with neither a refusal nor a question set, so a caller has
    // to expect both to be missing.
    if (s.quantita == 0)
        return s;
    const bool percentuale = unita == QLatin1String("%");
    const QString prezzo = percentuale ? QString() : m.voci.Cella(s.voce, ColPrezzo);
    const double importo = ValNumero(prezzo) * s.quantita;
    const QString q = NumeroGeneraleItaliano(s.quantita);
    s.domanda = QStringLiteral("Somma delle lunghezze ") + AcapoFile
        + QStringLiteral("- Comprese le parti uguali\t\t= ") + NumeroGeneraleItaliano(s.partiUguali) + AcapoFile
        + QStringLiteral("- Escluse le parti uguali\t\t= ") + NumeroGeneraleItaliano(s.lunghezze) + AcapoFile
        + QStringLiteral("Somma delle quantità\t\t= ") + q + AcapoFile + AcapoFile + QStringLiteral("\t")
        + SimboloValuta(m.ctx.valuta) + QStringLiteral("  ") + prezzo + QStringLiteral(" x ") + q
        + QStringLiteral(" = ") + QStringLiteral(" ")
        + Formatta(importo, m.ctx.valuta, m.ctx.valuta, m.ctx.decimaliImporti) + AcapoFile
        + QStringLiteral("Si vuole inserire la quantità rilevata come rigo di commento ?");
    return s;
}

// The bounds are checked again because the grid is reached afresh from k and may differ from the
// one that was summed. Returns the index of the new row; as ultimo is at least 1 that index is at
// least 2, so 0 can only mean that nothing was inserted.
int InserisceSommaParziale(MotoreComputo& m, int k, const SommaParzialeRighi& somma)
{
    GrigliaCapitolo* g = k >= 1 && k < m.foglio.righi.lstQ.size() ? &m.foglio.righi.lstQ[k] : nullptr;
    if (!g || somma.ultimo < 1 || somma.ultimo >= g->size())
        return 0;
    const int r = somma.ultimo + 1;
    // The new row goes after the extended end, not after the selected one, so it does not split a
    // numbered row. Its cell 1 holds the sheet mark and is not empty, so a later search for the
    // end of a block stops on it.
    g->insert(r,
              RigoFoglio::DaCelle(MessaggiRighi::QuantitaParziale + NumeroGeneraleItaliano(somma.quantita),
                                  QString(Segno::Foglio)));
    // The insertion moves each following row down by one, so indices into this chapter have to be
    // realigned before they are used again.
    RiallineaIndici(m, k);
    return r;
}
