/*
 * Finds the lump-sum parts of a bill and gives them either as a list of header and text pairs or
 * as one tab-separated record. Both ways go through LeggeParte, which reads the chapter header,
 * has ScandisceCapitolo gather description, articles and amounts, and then absorbs the following
 * chapters with the same grouping code. The last absorbed chapter goes back to the caller, so that
 * the same part is not read twice. The data comes from a ComputoElenco, which DalMotore fills from
 * an engine.
 */
#include "documents/ElencoCorpiOpera.h"
#include "core/TestoFile.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "documents/TitoloCapitolo.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "worksheet/motore/MotoreComputo.h"

namespace {

const int PosizioneCodice = 30; // "œ" at position 31 marks an article code row

bool RigoCodice(const RigoFoglio& rigo)
{
    // The size test comes first because at() must not be called past the end of a short cell.
    const QStringView c = rigo.Cella(0);
    return c.size() > PosizioneCodice && c.at(PosizioneCodice) == Segno::Marcatore;
}

// The grouping code of a header's part field ("¶" and four characters), "" when none.
QString CodiceRaggruppamento(const QString& parte)
{
    const int p = parte.indexOf(Segno::CodiceCorpo);
    // The code takes a fixed four characters and is then trimmed, so a two-character code padded
    // with blanks comes out with size 2, which LeggeParte relies on.
    return p < 0 ? QString() : TrimSpazi(parte.mid(p + 1, 4));
}

QString CodiceRaggruppamentoCapitolo(const RighiCapitolo& righi, int k)
{
    const QString testata = righi.lstQ.at(k).at(0).Testo(0);
    const int corpo = testata.indexOf(Segno::Corpo);
    return corpo < 0 ? QString() : CodiceRaggruppamento(testata.mid(corpo + 1));
}

struct Parte {
    QString nome, titolo, testo;
    double importo = 0;
    QStringList articoli;
    int ultimoCapitolo = 0;
};

// Adds the code rows of chapter k to the part (and, for its first chapter, the description
// before the first of them). False when the first chapter holds no code row.
bool ScandisceCapitolo(const ComputoElenco& c, int k, bool primo, Parte& parte)
{
    const GrigliaCapitolo& righe = c.righi->lstQ.at(k);
    QString descrizione;
    bool trovato = false;
    for (int r = 1; r < righe.size(); ++r) {
        const RigoFoglio& rigo = righe.at(r);
        if (!RigoCodice(rigo)) {
            if (primo && !trovato) {
                QString testo = rigo.Testo(0);
                PulisceRigo(testo);
                // A row whose second cell is empty flows on into the next one after a blank;
                // otherwise the line break is kept.
                descrizione = TrimSpaziSinistra(descrizione) + testo
                    + (rigo.Cella(1).isEmpty() ? QStringLiteral(" ") : AcapoFile);
            }
            continue;
        }
        // Runs once, at the first code row of the part's first chapter: text rows after it no
        // longer reach the description.
        if (primo && !trovato) {
            QString testo = parte.titolo + AcapoFile + TrimSpazi(descrizione);
            PulisceTesto(testo, QString());
            parte.testo = testo;
        }
        trovato = true;
        const int numero = int(ValNumero(rigo.Testo(0).left(5)));
        // The row shows the printed item number, while the table is indexed by row: with scarto 2,
        // item 12 is read at row 10. The extra amount is instead looked up by the printed number.
        const int voce = numero - c.scarto;
        double importo = c.voci ? ValNumero(c.voci->Cella(voce, ColImporto)) : 0;
        if (c.importoExtra)
            importo += c.importoExtra(numero);
        parte.importo += importo;
        parte.articoli << QString::number(numero) + Segno::Separatore1 + QString::number(k) + Segno::Separatore1
                + (c.voci ? c.voci->Cella(voce, ColArticolo).trimmed() : QString()) + Segno::Separatore1
                + FormatN(importo, QStringLiteral("0.00"));
    }
    // Only the first chapter needs a code row; a following chapter without one just adds nothing.
    return trovato || !primo;
}

// The part that starts at chapter k; false when the chapter starts none.
bool LeggeParte(const ComputoElenco& c, int k, Parte& parte)
{
    const RighiCapitolo& righi = *c.righi;
    QString testata = righi.lstQ.at(k).at(0).Testo(0);
    if (!testata.contains(Segno::Corpo))
        return false;
    QString titolo, codice, campo;
    ScomponeTestataCapitolo(testata, 0, titolo, codice, campo);
    QString gruppo, sottogruppo;
    SeparaTitoloCapitolo(gruppo, sottogruppo, titolo);
    const QString raggruppamento = CodiceRaggruppamento(campo);
    if (raggruppamento.isEmpty()) {
        parte.nome = campo;
        const QString fine = QStringLiteral(" /") + Segno::SpazioFisso;
        parte.titolo = (gruppo.isEmpty() ? QString() : gruppo + fine)
            + (sottogruppo.isEmpty() ? QString() : sottogruppo + fine) + titolo;
    } else {
        // Skips the mark and the four characters of the code, which leaves the part's name.
        parte.nome = campo.mid(campo.indexOf(Segno::CodiceCorpo) + 5);
        // A code of two characters titles the part with the group, a longer one with the subgroup.
        parte.titolo = TrimSpazi(raggruppamento.size() == 2 ? gruppo : sottogruppo);
    }
    // With no code row the chapter starts no part, and the list goes on to try the next chapter by
    // itself.
    if (!ScandisceCapitolo(c, k, true, parte))
        return false;
    parte.ultimoCapitolo = k;
    // The following chapters of the same grouping code belong to the part.
    while (!raggruppamento.isEmpty() && parte.ultimoCapitolo < righi.nSub()
           && CodiceRaggruppamentoCapitolo(righi, parte.ultimoCapitolo + 1) == raggruppamento) {
        ++parte.ultimoCapitolo;
        ScandisceCapitolo(c, parte.ultimoCapitolo, false, parte);
    }
    return true;
}

QString Importo(const ComputoElenco& c, double v)
{
    return Formatta(v, c.valuta, c.valuta, c.decimali);
}

} // namespace

ComputoElenco ComputoElenco::DalMotore(const MotoreComputo& motore)
{
    ComputoElenco c;
    // The chapters and the item table are borrowed by pointer, so the engine must outlive the
    // returned value.
    c.righi = &motore.foglio.righi;
    c.voci = &motore.voci;
    c.sal = motore.ctx.numeroSal;
    c.scarto = motore.foglio.ScartoNumerazione();
    c.totaleCorpi = motore.LeggeSub();
    c.valuta = motore.ctx.valuta;
    c.decimali = motore.ctx.decimaliImporti;
    // Only an extra amount tied to an article belongs to that article's part.
    const QString extra = ImportiExtra(motore.ctx.slot);
    const int legame = extra.indexOf(QStringLiteral("n\u00b0"));
    if (legame >= 0) {
        // The amount stands before "n°" and the item number after it, up to a "/": "500 n°12/3"
        // adds 500 to item 12 and 0 to the others.
        const int voce = ValIntero(extra.mid(legame + 2).section(QLatin1Char('/'), 0, 0));
        QString importo = extra.left(legame);
        const double valore = ValNumero(CompattaLire(importo));
        c.importoExtra = [voce, valore](int numero) { return numero == voce ? valore : 0.0; };
    }
    return c;
}

QList<CorpoOpera> ListaCorpiOpera(const ComputoElenco& c)
{
    QList<CorpoOpera> lista;
    if (!c.righi || c.sal != 0)
        return lista;
    for (int k = 1; k <= c.righi->nSub(); ++k) {
        Parte parte;
        if (!LeggeParte(c, k, parte))
            continue;
        QString intestazione = parte.nome + Segno::SpazioFisso + Segno::Prezzo + Importo(c, parte.importo);
        // The share is left out when the total is not positive, which also avoids a division by
        // zero: 250 out of 2000 prints "12,500%".
        if (c.totaleCorpi > 0)
            intestazione += QStringLiteral("  (aliquota ")
                + FormatN(parte.importo / c.totaleCorpi * 100, QStringLiteral("0.000"))
                      .replace(QLatin1Char('.'), QLatin1Char(','))
                + QStringLiteral("%)");
        lista << CorpoOpera{intestazione, parte.testo};
        // Moves to the last absorbed chapter, so the loop's own increment lands on the first one
        // after the part.
        k = parte.ultimoCapitolo;
    }
    return lista;
}

bool SchedaCorpoOpera(const ComputoElenco& c, int& capitolo, QString& scheda)
{
    if (!c.righi || capitolo < 1 || capitolo > c.righi->nSub())
        return false;
    Parte parte;
    // Both output arguments are assigned only after this succeeds, so a refused chapter leaves
    // them as they were.
    if (!LeggeParte(c, capitolo, parte))
        return false;
    scheda = parte.nome + QLatin1Char('\t') + parte.testo + QLatin1Char('\t') + Importo(c, parte.importo)
        + QLatin1Char('\t') + parte.articoli.join(Segno::Separatore2);
    capitolo = parte.ultimoCapitolo;
    return true;
}
