// Moving, deleting and replacing whole articles. Moving works as the chapter rebuild does: first
// every article of the bill gets its new number (a map from the old one), then the rows are put
// in their new order and each reference is pointed through the map, so a reference follows its
// article whatever moved around it.

#include "worksheet/operazioni/SpostaArticoli.h"

#include "core/Numeri.h"
#include "core/Vocabolario.h"
#include "worksheet/operazioni/BloccoRighi.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/operazioni/ControlliPosizione.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/operazioni/RiscriveComputo.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <numeric>
#include <span>

namespace {

EsitoSpostamento Rifiuta(const QString& testo)
{
    EsitoSpostamento esito;
    if (!testo.isEmpty())
        esito.messaggi.append({TipoMessaggio::Informazione, testo});
    return esito;
}

// Every reference row of the bill whose article moves (voceDopo: the item it becomes, 0 when
// deleted) pointed at it, or made an ordinary row when its article went or now lies in a later
// chapter. A chapter other than k keeps its register, moved as its rows were, when the register
// holds exactly the rows that changed, each reads back as written and none would point at its
// own calling article (the later chapters' calling numbers go down by eliminati afterwards);
// else the chapter is returned, for its register to be rebuilt from its rows. When articles
// are deleted, the code rows of the later chapters are handed to the renumbering that moves
// them down, so the bill's rows are walked once.
template <typename VoceDopo, typename CapitoloDi>
QSet<int> SpostaRiferimentiArticoli(MotoreComputo& m, int k, const VoceDopo& voceDopo, const CapitoloDi& capitoloDi,
                                    int eliminati)
{
    if (eliminati > 0)
        m.IniziaCodiciVisti(-eliminati);
    QVarLengthArray<int, 256> codici;
    DatiFoglio& f = m.foglio;
    const int scarto = f.ScartoNumerazione();
    const int nSub = NumeroCapitoli(f);
    QSet<int> ricostruire;
    for (int c = 1; c <= nSub; ++c) {
        GrigliaCapitolo* gc = GrigliaDelCapitolo(f, c);
        const bool annota = eliminati > 0 && c > k;
        codici.clear();
        bool codiceVisto = false, toccato = false, seguibile = true;
        int righiCambiati = 0;
        for (int r = 1; r < gc->size(); ++r) {
            const TipoRigo tipo = TipoRigoDi(gc->at(r));
            if (tipo == TipoRigo::Codice) {
                codiceVisto = true;
                if (annota)
                    codici.append(r);
                continue;
            }
            if (tipo != TipoRigo::Riferimento)
                continue;
            const int riferito = NumeroRiferitoSpostato(gc->at(r)) - scarto;
            const int dopo = voceDopo(riferito);
            if (dopo == riferito)
                continue;
            toccato = true;
            righiCambiati += codiceVisto ? 1 : 0;
            RigoFoglio& rigo = (*gc)[r];
            const int capitolo = dopo > 0 ? capitoloDi(riferito) : 0;
            RiferimentoAlNuovoNumero(rigo, c, dopo + scarto, capitolo);
            if (capitolo >= 1 && capitolo <= c) {
                seguibile = seguibile && TipoRigoDi(rigo) == TipoRigo::Riferimento
                    && CampoNumeroRiferimento(rigo, 'n') == dopo + scarto
                    && CampoNumeroRiferimento(rigo, 'c') == capitolo;
            }
        }
        // Given once the chapter's rows were written (a grid copied on writing as it is now).
        if (annota)
            m.AnnotaCodiciVisti(c, std::span<const int>(codici.constData(), codici.size()));
        if (!toccato || c == k)
            continue;
        if (!seguibile || c >= m.RiferimentiCapitolo.size()) {
            ricostruire.insert(c);
            continue;
        }
        // Followed in place: a register that cannot follow is rebuilt from its rows whatever it
        // holds by then.
        QList<VoceRiferimento>& registro = m.RiferimentiCapitolo[c];
        qsizetype tenute = 0;
        int vociCambiate = 0;
        for (qsizetype i = 0; i < registro.size(); ++i) {
            VoceRiferimento voce = registro.at(i);
            const int riferito = voce.riferito - scarto;
            const int dopo = voceDopo(riferito);
            if (dopo != riferito) {
                ++vociCambiate;
                const int capitolo = dopo > 0 ? capitoloDi(riferito) : 0;
                if (capitolo < 1 || capitolo > c)
                    continue;
                voce.riferito = dopo + scarto;
                voce.capitolo = capitolo;
                const int chiamante = c > k ? voce.chiamante - eliminati : voce.chiamante;
                seguibile = seguibile && voce.riferito != chiamante;
            }
            registro[tenute++] = voce;
        }
        registro.resize(tenute);
        if (!seguibile || vociCambiate != righiCambiati)
            ricostruire.insert(c);
    }
    return ricostruire;
}

// The grid's rows become righe[fonte[0]], righe[fonte[1]], … in place (each row listed once):
// every row is moved once, along the cycles of the order; the rows fonte leaves out go.
void RighiNelNuovoOrdine(GrigliaCapitolo& righe, QVarLengthArray<int, 2048>& fonte)
{
    const qsizetype tenute = fonte.size();
    QVarLengthArray<char, 2048> fatto(righe.size(), 0);
    for (const int r : std::as_const(fonte))
        fatto[r] = 1;
    // The rows left out are put after the others, so that fonte orders every row.
    for (int r = 0; r < righe.size(); ++r) {
        if (!fatto[r])
            fonte.append(r);
    }
    std::fill(fatto.begin(), fatto.end(), char(0));
    RigoFoglio* d = righe.data();
    for (qsizetype i = 0; i < fonte.size(); ++i) {
        if (fatto[i] || fonte[i] == i)
            continue;
        RigoFoglio tenuto = std::move(d[i]);
        for (qsizetype j = i;;) {
            fatto[j] = 1;
            const qsizetype da = fonte[j];
            if (da == i) {
                d[j] = std::move(tenuto);
                break;
            }
            d[j] = std::move(d[da]);
            j = da;
        }
    }
    righe.erase(righe.cbegin() + tenute, righe.cend());
}

} // namespace

EsitoSpostamento SpostaArticoli(MotoreComputo& m, int k, const QList<int>& ordine, const QList<int>& eliminati,
                                bool capitoloCorpi)
{
    DatiFoglio& f = m.foglio;
    TabellaVoci& v = m.voci;
    GrigliaCapitolo* g = GrigliaDelCapitolo(f, k);
    if (!g)
        return Rifiuta(MessaggiSposta::OrdineNonValido);
    const int scarto = f.ScartoNumerazione();
    const int nSub = NumeroCapitoli(f);

    // ---- The chapter's articles as its code rows give them, checked against the order.
    QList<int> righeCodice, vociCodice;
    for (int r = 1; r < g->size(); ++r) {
        if (TipoRigoDi(g->at(r)) == TipoRigo::Codice) {
            righeCodice << r;
            vociCodice << NumeroDelRigo(g->at(r).Cella(0)) - scarto;
        }
    }
    if (righeCodice.isEmpty())
        return Rifiuta(QString());
    const int prima = vociCodice.first() - 1;
    const int ultima = prima + int(vociCodice.size());
    if (prima != f.UltimoArticoloCapitolo.value(k - 1) || ultima != f.UltimoArticoloCapitolo.value(k))
        return Rifiuta(MessaggiSposta::OrdineNonValido);
    for (int i = 0; i < vociCodice.size(); ++i) {
        if (vociCodice.at(i) != prima + 1 + i || vociCodice.at(i) >= v.Righe())
            return Rifiuta(MessaggiSposta::OrdineNonValido);
    }
    QSet<int> visti;
    for (const QList<int>* lista : {&ordine, &eliminati}) {
        for (int numero : *lista) {
            const int voce = numero - scarto;
            if (voce <= prima || voce > ultima || visti.contains(voce))
                return Rifiuta(MessaggiSposta::OrdineNonValido);
            visti.insert(voce);
        }
    }
    if (visti.size() != vociCodice.size())
        return Rifiuta(MessaggiSposta::OrdineNonValido);

    EsitoSpostamento esito;
    esito.eseguito = true;
    const int nEliminati = int(eliminati.size());

    // ---- Where the articles go: the chapter's by the new order (0: deleted), the later ones
    // down by the number deleted, the earlier ones stay.
    QList<int> nuovaVoce(ultima - prima, 0);
    for (int p = 0; p < ordine.size(); ++p)
        nuovaVoce[ordine.at(p) - scarto - prima - 1] = prima + 1 + p;
    const int righeVoci = v.Righe();
    const auto voceDopo = [&](int voce) {
        if (voce <= prima || voce >= righeVoci)
            return voce;
        return voce <= ultima ? nuovaVoce.at(voce - prima - 1) : voce - nEliminati;
    };
    // A later article's chapter is read from its item once, for its rows and its register
    // entries alike.
    QHash<int, int> capitoliLetti;
    const auto capitoloDi = [&](int voce) {
        if (voce <= ultima)
            return k;
        const auto letto = capitoliLetti.constFind(voce);
        if (letto != capitoliLetti.cend())
            return *letto;
        return *capitoliLetti.insert(voce, InteroCella(v.VistaCella(voce, ColCapitolo)));
    };

    // ---- References pointed anew (the deleted articles' own rows included, so a block kept
    // for recovery refers to the articles as they are numbered now). Only the rows whose
    // article moves are written; the registers of the other chapters follow them.
    const QSet<int> capitoliRiferimenti = SpostaRiferimentiArticoli(m, k, voceDopo, capitoloDi, nEliminati);

    // ---- Rows of each article, from its code row to the row before the next one; the row that
    // closes the chapter stays out.
    const int chiusura = g->last().EVuoto() ? int(g->size()) - 1 : int(g->size());
    auto fineArticolo = [&](int indice) {
        return indice + 1 < righeCodice.size() ? righeCodice.at(indice + 1) : chiusura;
    };
    QList<int> eliminatiOrdinati = eliminati;
    std::sort(eliminatiOrdinati.begin(), eliminatiOrdinati.end(), std::greater<int>());
    const QString percorso = f.contesto.percorso;
    for (int numero : std::as_const(eliminatiOrdinati)) {
        const int indice = numero - scarto - prima - 1;
        int articoli = 0;
        esito.eliminati << MemorizzaBlocco(m, k, righeCodice.at(indice), fineArticolo(indice) - 1, percorso, articoli);
    }

    // The chapter's rows in their new order, rearranged in place: no grid is made anew (fresh
    // memory is what a move would wait for most in a large bill). fonte[i] is the row that
    // becomes row i.
    const int vecchie = int(g->size());
    QVarLengthArray<int, 2048> fonte;
    for (int r = 0; r < righeCodice.first(); ++r)
        fonte.append(r);
    const auto rigoVuoto = [&] {
        g->append(RigoFoglio::Vuoto());
        fonte.append(int(g->size()) - 1);
    };
    for (int numero : ordine) {
        const int indice = numero - scarto - prima - 1;
        const int inizio = righeCodice.at(indice);
        if (TipoRigoDi(g->at(fonte.last())) == TipoRigo::Codice)
            rigoVuoto();
        fonte.append(inizio);
        for (int r = inizio + 1; r < fineArticolo(indice); ++r) {
            if (capitoloCorpi && TrimSpazi(g->at(r).Testo(0)).isEmpty())
                continue;
            fonte.append(r);
        }
    }
    if (chiusura < vecchie)
        fonte.append(chiusura);
    else
        rigoVuoto();
    RighiNelNuovoOrdine(*g, fonte);

    // ---- Items: the chapter's in the new order, the deleted ones out.
    // Every other item stays where it is.
    QList<int> permutazione(v.Righe());
    std::iota(permutazione.begin(), permutazione.end(), 0);
    int posto = prima + 1;
    for (const QList<int>* lista : {&ordine, &eliminati}) {
        for (int numero : *lista)
            permutazione[posto++] = numero - scarto;
    }
    v.Riordina(permutazione);
    for (int i = 0; i < nEliminati; ++i)
        v.RimuoveRiga(ultima - nEliminati + 1);

    // ---- Numbers: the chapter's code rows and items, then the later chapters moved down.
    if (f.UltimoArticoloCapitolo.size() <= nSub)
        f.UltimoArticoloCapitolo.resize(nSub + 1, f.UltimoArticoloCapitolo.value(f.UltimoArticoloCapitolo.size() - 1));
    f.UltimoArticoloCapitolo[k] = ultima - nEliminati;
    const int capitoloAttivo = f.CapitoloAttivo;
    f.CapitoloAttivo = k;
    m.RinumeraArticoli(0);
    if (nEliminati > 0)
        m.RinumeraArticoli(-nEliminati);
    f.CapitoloAttivo = capitoloAttivo;

    m.RinumeraRiferimenti(k, -nEliminati, capitoliRiferimenti);
    m.NuovoRicalcolo(k);
    return esito;
}

QString ControllaSostituzione(const MotoreComputo& m, StatoPosizione stato)
{
    const DatiFoglio& f = m.foglio;
    const GrigliaCapitolo* g = GrigliaDelCapitolo(f, f.CapitoloAttivo);
    const bool suCodice = g && f.RgAttivo >= 1 && f.RgAttivo < g->size()
        && TipoRigoDi(g->at(f.RgAttivo)) == TipoRigo::Codice;
    const int voce = suCodice ? NumeroDelRigo(g->at(f.RgAttivo).Cella(0)) - f.ScartoNumerazione() : 0;
    stato.tariffaCorrente = voce >= 1 ? m.voci.Cella(voce, ColTariffa) : QString();
    const EsitoPosizione esito = ControllaOperazione(0, f, stato);
    if (!esito.consentito)
        return esito.messaggio;
    if (voce < 1 || voce >= m.voci.Righe())
        return MessaggiPosizione::SuArticolo;
    if (!TrimSpazi(m.voci.Cella(voce, ColNuovoPrezzo)).isEmpty())
        return MessaggiSposta::NuovoPrezzo;
    return QString();
}

EsitoSostituzione SostituisceArticoli(MotoreComputo& m, const ArticoloNuovo& nuovo, AmbitoSostituzione ambito,
                                      const OpzioniInserimento& opzioni)
{
    DatiFoglio& f = m.foglio;
    TabellaVoci& v = m.voci;
    const int k = f.CapitoloAttivo;
    const int scarto = f.ScartoNumerazione();
    EsitoSostituzione esito;
    GrigliaCapitolo* g = GrigliaDelCapitolo(f, k);
    if (!g || f.RgAttivo < 1 || f.RgAttivo >= g->size() || TipoRigoDi(g->at(f.RgAttivo)) != TipoRigo::Codice)
        return esito;
    const int rigo = f.RgAttivo;
    const int voce = NumeroDelRigo(g->at(rigo).Cella(0)) - scarto;
    if (voce < 1 || voce >= v.Righe())
        return esito;
    const QString chiaveVecchia = v.Cella(voce, ColChiave);

    // ---- The new article built by the insertion in replacement mode (its rows just above the
    // article's code row, its record at item 1), then taken out again.
    v.ImpostaCella(voce, ColRigoCodice, QString::number(rigo));
    const int righePrima = int(g->size());
    OpzioniInserimento o = opzioni;
    o.sostituisce = true;
    InserisceArticolo(m, nuovo, voce, o);
    const int aggiunti = int(g->size()) - righePrima;
    const int dove = f.RgAttivo;
    RigoFoglio secondo;
    if (aggiunti >= 1)
        g->removeAt(dove);
    if (aggiunti == 2) {
        secondo = g->at(dove);
        g->removeAt(dove);
    }
    const QStringList record = v.Riga(1);
    v.RimuoveRiga(1);
    f.RgAttivo = rigo;
    if (aggiunti < 1)
        return esito;
    const bool nuovoCorpo = aggiunti == 2 && secondo.Tipo() == TipoRigo::PrezzoCorpo;

    // ---- Each occurrence from the cursor (this one only), the chapter or the bill.
    const int nSub = NumeroCapitoli(f);
    const int primo = ambito == AmbitoSostituzione::Computo ? 1 : k;
    const int ultimo = ambito == AmbitoSostituzione::Computo ? nSub : k;
    for (int c = primo; c <= ultimo; ++c) {
        GrigliaCapitolo* gc = GrigliaDelCapitolo(f, c);
        for (int r = ambito == AmbitoSostituzione::Articolo ? rigo : 1; r < gc->size(); ++r) {
            if (TipoRigoDi(gc->at(r)) != TipoRigo::Codice)
                continue;
            const int i = NumeroDelRigo(gc->at(r).Cella(0)) - scarto;
            if (i < 1 || i >= v.Righe())
                continue;
            v.ImpostaCella(i, ColCapitolo, QString::number(c));
            v.ImpostaCella(i, ColRigoCodice, QString::number(r));
            if ((ambito == AmbitoSostituzione::Articolo && esito.sostituiti > 0)
                || v.Cella(i, ColChiave) != chiaveVecchia)
                continue;
            const bool dopo = r + 1 < gc->size();
            const bool percentuale = dopo && TipoRigoDi(gc->at(r + 1)) == TipoRigo::ArticoloRiferimento;
            const bool corpo = dopo && TipoRigoDi(gc->at(r + 1)) == TipoRigo::PrezzoCorpo;
            // A lump-sum price row stays one only under a lump-sum article.
            if (corpo && !nuovoCorpo)
                ScriveCella((*gc)[r + 1], 0, QString());
            const QString numero = v.Cella(i, ColNumero);
            const QString quantita = v.Cella(i, ColQuantita);
            for (int col = 0; col < v.Colonne(); ++col)
                v.ImpostaCella(i, col, record.value(col));
            v.ImpostaCella(i, ColNumero, numero);
            v.ImpostaCella(i, ColCapitolo, QString::number(c));
            v.ImpostaCella(i, ColRigoCodice, QString::number(r));
            v.ImpostaCella(i, ColQuantita, quantita);
            if (aggiunti == 2) {
                if (percentuale)
                    ScriveCella((*gc)[r + 1], 0, LeggeCella(secondo, 0));
                else if (!(corpo && nuovoCorpo))
                    gc->insert(r + 1, secondo);
            } else if (percentuale) {
                gc->removeAt(r + 1);
            }
            ++esito.sostituiti;
        }
    }

    m.NuovoRicalcolo(ambito == AmbitoSostituzione::Computo ? 0 : k);
    esito.rigoCursore = m.RigoCodiceVoce(voce);
    f.RgAttivo = esito.rigoCursore > 0 ? esito.rigoCursore : rigo;
    return esito;
}
