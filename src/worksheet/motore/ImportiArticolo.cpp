// Adopted prices, article amounts, running amounts and the recalculation of every amount
// from the items' quantities.

#include "core/AnticipoLettura.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/NumeriMotore.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/ListeLavoro.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/ChiaviVoce.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/operazioni/ArticoliCorretti.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>

namespace {

// A number as the item cells hold it: sign, digits, one ".". valore gets NumeroCella(t) in
// any case; for a few plain digits it is worked out in the same pass, as NumeroCella does it
// (the whole number over the power of ten, both exact).
bool NumeroDiCella(QStringView t, double& valore)
{
    int cifre = 0, punti = 0, decimali = 0;
    bool piano = true; // digits 0-9 only
    quint64 intero = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit()) {
            ++cifre;
            piano = piano && c.unicode() <= u'9';
            intero = intero * 10 + static_cast<quint64>(c.unicode() - u'0');
            decimali += punti;
        } else if (c == u'.' && punti++ == 0) {
            continue;
        } else if ((c == u'-' || c == u'+') && i == 0) {
            continue;
        } else {
            valore = NumeroCella(t);
            return false;
        }
    }
    if (cifre == 0 || !piano || cifre > 15) {
        valore = NumeroCella(t);
        return cifre > 0;
    }
    static constexpr double potenzeNumeroDiCella[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double letto = static_cast<double>(intero) / potenzeNumeroDiCella[decimali];
    valore = t.front() == u'-' ? -letto : letto;
    return true;
}

// The adjustments of one tariff found once (ctx.adeguamentiTariffa): for a price-list price and
// for another.
struct AdeguamentiRicalcolo {
    AdeguamentoTariffa listino;
    AdeguamentoTariffa altro;
};

// The adopted price on the values of the item's texts: the list price listino, or the
// corrected price pu when its text holds something (conCorretto), or for a unit-price
// tender's variant the contract price puc when not 0; adjusted to the work unless it is a
// percentage. With adeguamenti (the tariff ta's, found before) the price is adjusted on them,
// as adeguaPrezzo would.
double PrezzoAdottatoDaiValori(const ContestoCalcolo& ctx, double listino, bool conCorretto, double pu, double puc,
                               bool percento, const QString& ta, int decimali,
                               const AdeguamentiRicalcolo* adeguamenti = nullptr)
{
    double prezzo = listino;
    bool daListino = true;
    if (ctx.variante && ctx.offertaPrezziUnitari) {
        if (puc != 0) {
            prezzo = puc;
            daListino = false;
        }
    } else if (conCorretto) {
        prezzo = pu;
        daListino = false;
    }
    if (percento)
        return prezzo;
    if (adeguamenti) // the numbers adeguaPrezzo adjusts: the price as its ten-decimal text reads
        return (daListino ? adeguamenti->listino : adeguamenti->altro).Adegua(ValoreTestoFisso(prezzo, 10));
    return ctx.adeguaPrezzo ? ctx.adeguaPrezzo(ta, prezzo, daListino) : ArrotondaImporto(prezzo, decimali);
}

// The same on the texts: pt's "*" dropped; pu counts when it holds more than blanks.
double PrezzoAdottatoDaiTesti(const ContestoCalcolo& ctx, QStringView pt, QStringView pu, double puc, bool percento,
                              const QString& ta, int decimali)
{
    QStringView listino = VistaSenzaSpazi(pt);
    if (listino.startsWith(QLatin1Char('*')))
        listino = listino.mid(1);
    const bool conCorretto = !VistaSenzaSpazi(pu).isEmpty();
    return PrezzoAdottatoDaiValori(ctx, NumeroCella(listino), conCorretto, conCorretto ? NumeroCella(pu) : 0, puc,
                                   percento, ta, decimali);
}

// The item's number as its first cell shows it: right-justified in 4, never cut.
QStringView NumeroVoceRicalcolo(int numero, QChar (&buffer)[16])
{
    char cifre[12];
    const qsizetype quante = std::to_chars(cifre, cifre + sizeof cifre, numero).ptr - cifre;
    const qsizetype spazi = std::max<qsizetype>(0, 4 - quante);
    for (qsizetype j = 0; j < spazi; ++j)
        buffer[j] = QLatin1Char(' ');
    for (qsizetype j = 0; j < quante; ++j)
        buffer[spazi + j] = QChar::fromLatin1(cifre[j]);
    return QStringView(buffer, spazi + quante);
}

bool UnitaPercentuale(QStringView um)
{
    return um == QLatin1String("%") || um == QLatin1String("%%");
}

} // namespace

double MotoreComputo::ImportoArrotondato(double importo) const
{
    return ArrotondaImporto(importo, DecimaliMoneta());
}

int MotoreComputo::DecimaliMoneta() const
{
    // The decimals of fMoneta's pattern without writing it: none for no currency.
    return ctx.valuta.isEmpty() ? 0 : DecimaliValuta(ctx.valuta, ctx.valuta, ctx.decimaliImporti);
}

QString MotoreComputo::TestoImporto(double importo) const
{
    return TestoFisso(importo, DecimaliMoneta());
}

QString MotoreComputo::TestoQuantitaArticolo(double quantita) const
{
    const int d = ctx.quantita.decimali;
    if (d >= 2 && d <= 4) {
        // What fitting the cell leaves of a quantity that fits: its trailing zeros beyond two
        // decimals gone.
        QString testo = TestoFisso(quantita, d);
        if (testo.size() <= ctx.quantita.larghezza) {
            while (testo.size() > 3 && testo.at(testo.size() - 3) != QLatin1Char('.')
                   && testo.endsWith(QLatin1Char('0')))
                testo.chop(1);
            return testo;
        }
    }
    QString testo = FormatN(quantita, ctx.quantita.Formato());
    int decimali = 4;
    AdattaNumeroLarghezza(testo, decimali, ctx.quantita.larghezza, 2);
    return testo;
}

QString MotoreComputo::QuantitaCopiata(int voce) const
{
    QString qt = TrimSpazi(voci.Cella(voce, ColQuantita));
    if (qt.startsWith(QLatin1Char('-')))
        qt.remove(0, 1);
    return qt;
}

double MotoreComputo::PrezzoAdottato(int iy, const QString& pt, const QString& pu, double puc, QString um,
                                     const QString& tariffa)
{
    const bool voce = iy > 0 && iy < voci.Righe();
    if (um.isEmpty() && voce)
        um = voci.Cella(iy, ColUnita);
    const QString ta = voce ? voci.Cella(iy, ColTariffa) : tariffa;
    const bool percento = UnitaPercentuale(um);
    const double prezzo = PrezzoAdottatoDaiTesti(ctx, pt, pu, puc, percento, ta, DecimaliMoneta());
    if (voce)
        voci.ImpostaCella(iy, ColPrezzo, percento ? NumeroGenerale(prezzo) : TestoImporto(prezzo));
    return prezzo;
}

double MotoreComputo::CalcolaPrezzoDiRiferimento(int voce, double percentuale, QString* codice, QString* unita)
{
    const PrezzoRiferimento p = PrezzoDiRiferimento(voci.Cella(voce, ColTariffa), voci.Cella(voce, ColArticolo),
                                                    voci.Cella(voce, ColRiferimento), percentuale, voce);
    if (!p.trovato)
        return 0;
    if (codice)
        *codice = p.codice;
    if (unita)
        *unita = p.unita;
    return p.valore;
}

MotoreComputo::PrezzoRiferimento MotoreComputo::PrezzoDiRiferimento(const QString& ta, const QString& ar,
                                                                    const QString& riferimento, double percentuale,
                                                                    int voce)
{
    PrezzoRiferimento esito;
    QString rif = riferimento;
    if (rif.size() == 3)
        rif = ar.left(ar.size() - 3) + rif;
    const QString chiave = rif + QLatin1Char('\t') + ta;
    QString dati = DatiLista(foglio.ListaRif, chiave);
    QString u;
    double listino = 0;
    if (dati.isEmpty()) {
        if (!ctx.prelevaRiferimento || rif.isEmpty() || !ctx.prelevaRiferimento(ta, rif, u, listino)) {
            if (voce > 0)
                Segnala(ValIntero(voci.Cella(voce, ColCapitolo)), 0, voce,
                        MessaggiMotore::RiferimentoMancante.arg(voce + foglio.ScartoNumerazione()).arg(rif, ta));
            return esito;
        }
        ImpostaLista(foglio.ListaRif, chiave, u + QLatin1Char('\t') + NumeroGenerale(listino));
    } else {
        const qsizetype tab = dati.indexOf(QLatin1Char('\t'));
        u = tab < 0 ? dati : dati.left(tab);
        listino = tab < 0 ? 0 : ValNumero(dati.mid(tab + 1));
    }
    // A correction of the article of reference recorded in the work wins over its list price.
    double prezzo = 0;
    const QString corretto = DatiCorretto(ListaCorretti(ctx.slot), ta + rif + Segno::Separatore2);
    if (!corretto.isEmpty()) {
        const QStringList campi = CampiCorretto(corretto);
        prezzo = PrezzoAdottato(0, NumeroGenerale(listino), campi.value(3), ValNumero(campi.value(4)), QString(), ta);
        esito.corretto = true;
    }
    if (prezzo == 0)
        prezzo = ctx.adeguaPrezzo ? ctx.adeguaPrezzo(ta, listino, true) : ImportoArrotondato(listino);
    esito.codice = rif + TrimSpazi(ta);
    esito.unita = u;
    esito.trovato = true;
    esito.valore = ArrotondaLontano(percentuale * prezzo / 100, 3);
    return esito;
}

double MotoreComputo::CalcolaImportoArticolo(bool aggiorna, double quantita, int voce, int capitolo)
{
    if (capitolo == 0)
        capitolo = foglio.CapitoloAttivo;
    if (voce < 1 || voce >= voci.Righe())
        return 0;
    if (foglio.TotaliCapitolo.size() <= capitolo)
        foglio.TotaliCapitolo.resize(capitolo + 1, 0.0);
    // The amount is reckoned on the quantity as stored, so that reading the bill again gives
    // the same amount.
    const QString qt = TestoQuantitaArticolo(quantita);
    const double q = NumeroCella(qt);
    const QString um = voci.Cella(voce, ColUnita);
    double prezzo = NumeroCella(voci.Cella(voce, ColPrezzo));
    if (um == QLatin1String("%"))
        prezzo = CalcolaPrezzoDiRiferimento(voce, prezzo);
    double importo = prezzo * q;
    if (um == QLatin1String("%%"))
        importo /= 100;
    importo = ImportoArrotondato(importo);
    const double precedente = NumeroCella(voci.Cella(voce, ColImporto));
    voci.ImpostaCella(voce, ColQuantita, qt);
    voci.ImpostaCella(voce, ColImporto, TestoImporto(importo));
    double progressivo;
    if (aggiorna) {
        foglio.TotaliCapitolo[capitolo] += importo - precedente;
        ImportiComputo(ctx.slot) += importo - precedente;
        progressivo = NumeroCella(voci.Cella(voce, ColProgressivo)) - precedente + importo;
        toccati.insert(capitolo);
    } else {
        foglio.TotaliCapitolo[capitolo] += importo;
        progressivo = foglio.TotaliCapitolo[capitolo];
    }
    // Left waiting: the running amounts of the chapter are usually set again right after.
    voci.ImpostaProgressivoVoce(voce, progressivo, DecimaliMoneta());
    return importo;
}

void MotoreComputo::AggiornaProgressivi(int voce, int capitolo)
{
    if (capitolo == 0)
        capitolo = foglio.CapitoloAttivo;
    if (voce == -1)
        voce = foglio.ArticoloAttivo;
    if (capitolo < 1 || capitolo > NumeroCapitoli(foglio))
        return;
    if (foglio.TotaliCapitolo.size() <= capitolo)
        foglio.TotaliCapitolo.resize(NumeroCapitoli(foglio) + 1, 0.0);
    // The sum always starts from the chapter's first item, so a chapter reached by one edit
    // carries exactly the running amounts a full recalculation gives it. The table keeps the
    // amounts as numbers and the running amounts waiting, their texts written when read.
    foglio.TotaliCapitolo[capitolo] =
        voci.SommaProgressivi(PrimaVoce(capitolo), UltimaVoce(capitolo), voce, DecimaliMoneta());
}

void MotoreComputo::RiallineaComputo()
{
    const int n = NumeroCapitoli(foglio);
    double somma = 0;
    for (int k = 1; k <= n && k < foglio.TotaliCapitolo.size(); ++k) {
        if (k == n && CapitoloSpecialeDi(k, Parola::OneriSicurezza))
            break;
        somma += foglio.TotaliCapitolo.at(k);
    }
    ImportiComputo(ctx.slot) = somma;
}

void MotoreComputo::ApplicaCorrettiRicalcolo(int voce)
{
    if (ctx.applicaCorretti)
        ArticoliCorretti(*this, voci, voce, ModoCorretti::Ricalcolo);
}

void MotoreComputo::NuovoRicalcolo(int capitolo)
{
    const int nSub = NumeroCapitoli(foglio);
    const int scarto = foglio.ScartoNumerazione();
    if (capitolo == 0) {
        foglio.TotaliCapitolo = QList<double>(nSub + 1, 0.0);
        foglio.UltimoArticoloCapitolo = QList<int>(nSub + 1, 0);
    } else {
        if (capitolo > nSub)
            return;
        if (foglio.TotaliCapitolo.size() <= nSub)
            foglio.TotaliCapitolo.resize(nSub + 1, 0.0);
        foglio.TotaliCapitolo[capitolo] = 0;
    }
    QList<int> fatti;
    int precedente = 0;
    const int ultima = voci.Righe() - 1;
    const int decimali = DecimaliMoneta();
    QString tariffa; // the items' price list, made again only when it changes
    bool tariffaDiListino = false;
    const CorrettiDelRicalcolo corretti = CorrettiNelRicalcolo(*this);
    // Its adjustments, found again when it changes (none without ctx.adeguamentiTariffa).
    AdeguamentiRicalcolo adeguamenti;
    bool adeguamentiTrovati = false;
    TestoFissoBuffer bufferPrezzo, bufferImporto;
    QChar bufferNumero[16];
    int primaVoce = 1;
    if (capitolo != 0 && !vociFuoriOrdine) {
        // Items in chapter order (as the last walk over the whole table found them, and as
        // every edit keeps them): the walk starts at the chapter's first item, from the
        // chapter of the item before it, when those two agree with the chapter list.
        const int inizio = PrimaVoce(capitolo);
        const int prima = inizio > 1 && inizio - 1 <= ultima ? ValIntero(voci.Cella(inizio - 1, ColCapitolo)) : 0;
        const int questa = inizio <= ultima ? ValIntero(voci.Cella(inizio, ColCapitolo)) : capitolo;
        if (inizio >= 1 && (inizio == 1 || (prima >= 1 && prima < capitolo)) && questa >= capitolo) {
            primaVoce = inizio;
            precedente = prima;
        }
    }
    if (capitolo == 0)
        vociFuoriOrdine = false;
    for (int i = primaVoce; i <= ultima; ++i) {
        const int k = InteroCella(voci.VistaCella(i, ColCapitolo));
        // An item outside the chapters, or out of their order, is kept and reported: its
        // amount cannot go into a chapter total.
        if (k < 1 || k > nSub) {
            Segnala(k, 0, i, MessaggiMotore::VoceFuoriCapitoli.arg(i + scarto).arg(k));
            vociFuoriOrdine = true;
            continue;
        }
        if (k < precedente) {
            Segnala(k, 0, i, MessaggiMotore::VoceFuoriOrdine.arg(i + scarto).arg(k).arg(precedente));
            vociFuoriOrdine = true;
            continue;
        }
        if (capitolo == 0) {
            for (int c = precedente + 1; c < k; ++c)
                foglio.UltimoArticoloCapitolo[c] = foglio.UltimoArticoloCapitolo.value(precedente);
        } else if (k < capitolo) {
            precedente = k;
            continue;
        } else if (k > capitolo) {
            break;
        }
        precedente = k;
        if (fatti.isEmpty() || fatti.last() != k)
            fatti << k;

        // The item's price list, and what it means for corrections and adjustments, found
        // again only when it changes (taking corrections away leaves it as it is).
        const QStringView taVista = voci.VistaCella(i, ColTariffa);
        if (taVista != tariffa) {
            tariffa = taVista.toString();
            tariffaDiListino = ArticoloDiListino(tariffa);
            adeguamentiTrovati = false;
        }
        if (corretti == CorrettiDelRicalcolo::Togli) {
            if (tariffaDiListino)
                TogliCorrezioniVoce(voci, i);
        } else if (corretti == CorrettiDelRicalcolo::Tutto) {
            ApplicaCorrettiRicalcolo(i);
        }
        // The item is read in place (its views hold until the row's first write below) and
        // its numbers are written from buffers: no string per cell.
        if (!adeguamentiTrovati && ctx.adeguamentiTariffa) {
            ctx.adeguamentiTariffa(tariffa, adeguamenti.listino, adeguamenti.altro);
            adeguamentiTrovati = true;
        }
        const QStringView um = voci.VistaCella(i, ColUnita);
        const QStringView pt = VistaSenzaSpazi(voci.VistaCella(i, ColPrezzoTariffa));
        const QStringView pu = voci.VistaCella(i, ColPrezzoCorretto);
        const QStringView puc = voci.VistaCella(i, ColPrezzoContratto);
        const QStringView qt = VistaSenzaSpazi(voci.VistaCella(i, ColQuantita));
        const QStringView valori[] = {pt.startsWith(QLatin1Char('*')) ? pt.mid(1) : pt, VistaSenzaSpazi(pu),
                                      VistaSenzaSpazi(puc), qt};
        // Each text's value comes with its check (an empty text reads 0).
        double numeri[4] = {0, 0, 0, 0};
        for (int c = 0; c < 4; ++c) {
            static const char* const nomiRicalcolo[] = {"pt", "pu", "puc", "qt"};
            if (!valori[c].isEmpty() && !NumeroDiCella(valori[c], numeri[c]))
                Segnala(k, 0, i,
                        MessaggiMotore::NumeroNonValido.arg(i + scarto)
                            .arg(QString::fromLatin1(nomiRicalcolo[c]), valori[c].toString()));
        }
        bool conCorretto = !valori[1].isEmpty();
        if (tariffa.isEmpty()) {
            conCorretto = !valori[0].isEmpty();
            numeri[1] = numeri[2] = numeri[0];
        }
        const bool percentuale = um == QLatin1String("%");
        const bool perMille = um == QLatin1String("%%");
        const double quantita = numeri[3];
        const double adottato = PrezzoAdottatoDaiValori(ctx, numeri[0], conCorretto, numeri[1], numeri[2],
                                                        percentuale || perMille, tariffa, decimali,
                                                        adeguamentiTrovati ? &adeguamenti : nullptr);
        QString generale;
        QStringView testoPrezzo;
        if (percentuale || perMille) {
            generale = NumeroGenerale(adottato);
            testoPrezzo = generale;
        } else {
            testoPrezzo = TestoFisso(adottato, decimali, bufferPrezzo);
        }
        voci.ImpostaCella(i, ColPrezzo, testoPrezzo);

        // The price as its cell now reads (the fixed text's value comes with it).
        double prezzo = percentuale || perMille ? NumeroCella(testoPrezzo) : bufferPrezzo.letto;
        if (percentuale)
            prezzo = CalcolaPrezzoDiRiferimento(i, prezzo);
        double importo = prezzo * quantita;
        if (perMille)
            importo /= 100;
        importo = ArrotondaImporto(importo, decimali);
        voci.ImpostaCella(i, ColImporto, TestoFisso(importo, decimali, bufferImporto));
        foglio.TotaliCapitolo[k] += importo;
        if (capitolo == 0)
            foglio.UltimoArticoloCapitolo[k] = i;
        voci.ImpostaCella(i, ColNumero, NumeroVoceRicalcolo(i + scarto, bufferNumero));
    }
    if (capitolo == 0) {
        for (int c = precedente + 1; c <= nSub; ++c)
            foglio.UltimoArticoloCapitolo[c] = foglio.UltimoArticoloCapitolo.value(precedente);
    }
    for (int k : std::as_const(fatti))
        AggiornaProgressivi(0, k);
    RiallineaComputo();
}

double ConverteInValuta(double importo, const QString& valutaLavoro, const QString& valuta)
{
    if (valuta == valutaLavoro)
        return importo;
    if (valutaLavoro == ValutaLire && valuta == ValutaEuro)
        return importo / LirePerEuro;
    if (valutaLavoro == ValutaEuro && valuta == ValutaLire)
        return importo * LirePerEuro;
    return importo;
}

QString MotoreComputo::UnitaRigo(int voce) const
{
    const QString um = voci.Cella(voce, ColUnita);
    return um == QLatin1String("%") ? QString() : um;
}

void MotoreComputo::AggiornaUnitaArticolo(int voce)
{
    const QString unita = UnitaRigo(voce);
    const int ic = RigoCodiceVoce(voce);
    GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, ValIntero(voci.Cella(voce, ColCapitolo)));
    if (unita.isEmpty() || ic == 0 || !g)
        return;
    for (int r = ic + 1; r < g->size(); ++r) {
        RigoFoglio& rigo = (*g)[r];
        if (TipoRigoDi(rigo) == TipoRigo::Codice)
            break;
        if (!LeggeCella(rigo, 7).isEmpty() && LeggeCella(rigo, 6).isEmpty())
            ScriveCella(rigo, 5, unita);
    }
}

namespace {

// A whole number written as the code rows and the item table show it, in a buffer of its
// own: padded with blanks on the right or on the left to a width, never cut.
class CifreRinumera {
public:
    explicit CifreRinumera(int valore)
    {
        char cifre[16];
        const auto fine = std::to_chars(cifre, cifre + sizeof cifre, valore).ptr;
        quante_ = static_cast<qsizetype>(fine - cifre);
        for (qsizetype i = 0; i < quante_; ++i)
            cifre_[Margine + i] = QChar::fromLatin1(cifre[i]);
    }
    // Left-justified: digits then blanks up to larghezza.
    QStringView Sinistra(qsizetype larghezza)
    {
        for (qsizetype i = quante_; i < larghezza; ++i)
            cifre_[Margine + i] = QLatin1Char(' ');
        return QStringView(cifre_ + Margine, std::max(quante_, larghezza));
    }
    // Right-justified: blanks then digits, larghezza in all.
    QStringView Destra(qsizetype larghezza)
    {
        const qsizetype spazi = std::max<qsizetype>(0, larghezza - quante_);
        for (qsizetype i = 0; i < spazi; ++i)
            cifre_[Margine - spazi + i] = QLatin1Char(' ');
        return QStringView(cifre_ + Margine - spazi, quante_ + spazi);
    }

    // Whether a short cell reads exactly so; compared in place, a character at a time (the
    // general comparison costs more than these few characters).
    static bool Uguali(QStringView a, QStringView b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

private:
    static constexpr qsizetype Margine = 8;
    QChar cifre_[Margine + 24];
    qsizetype quante_ = 0;
};

} // namespace

void MotoreComputo::RinumeraArticoli(int spostamento)
{
    const int k = foglio.CapitoloAttivo;
    const int n = NumeroCapitoli(foglio);
    if (k < 1 || k > n)
        return;
    if (foglio.UltimoArticoloCapitolo.size() <= n)
        foglio.UltimoArticoloCapitolo.resize(n + 1, foglio.UltimoArticoloCapitolo.value(0));
    int primo = k, ultimo = k;
    if (spostamento != 0) {
        for (int c = k + 1; c <= n; ++c)
            foglio.UltimoArticoloCapitolo[c] += spostamento;
        primo = k + 1;
        ultimo = n;
    }
    int numero = UltimoArticoloDi(primo - 1);
    const int scarto = foglio.ScartoNumerazione();
    // A chapter's code rows are found first by their kind alone (the row records lie side by
    // side), their texts (and, in the edited chapter, their items) asked for as they are
    // found: the scattered reads overlap instead of waiting one after the other, and are then
    // compared and written.
    QVarLengthArray<int, 256> codici;
    for (int c = primo; c <= ultimo; ++c) {
        const GrigliaCapitolo& righe = *GrigliaDelCapitolo(foglio, c);
        codici.clear();
        // The rows QuantitaVoceAggiorna just walked for this same move, while they stand as
        // it left them; else the chapter is walked.
        bool visti = spostamento != 0 && spostamento == spostamentoVisto && c < capitoliVisti.size()
            && capitoliVisti.at(c).righe == righe.constData() && capitoliVisti.at(c).quante == righe.size();
        if (visti) {
            const CodiciVisti& cv = capitoliVisti.at(c);
            for (qsizetype i = cv.da; i < cv.a && visti; ++i) {
                const int r = codiciVisti.at(i);
                visti = TipoRigoDi(righe.at(r)) == TipoRigo::Codice;
                codici.append(r);
            }
            if (!visti)
                codici.clear();
        }
        for (int r = 1; !visti && r < righe.size(); ++r) {
            const RigoFoglio& letto = righe.at(r);
            if (TipoRigoDi(letto) == TipoRigo::Codice) {
                if (spostamento == 0) {
                    AnticipaLettura(letto.Unito().constData());
                    voci.AnticipaRiga(numero + 1 + static_cast<int>(codici.size()));
                }
                codici.append(r);
            }
        }
        if (spostamento != 0) {
            // The later chapters' code rows and items take their numbers when next read.
            GrigliaCapitolo& scritte = *GrigliaDelCapitolo(foglio, c);
            for (const int r : std::as_const(codici)) {
                ++numero;
                scritte[r].ImpostaNumeroMostrato(numero + scarto);
                voci.ImpostaNumeroVoce(numero, numero + scarto, r);
            }
            continue;
        }
        // Most code rows already show their number (the articles above an edit): only what
        // differs is written, the rows read in place.
        for (const int r : std::as_const(codici)) {
            ++numero;
            CifreRinumera mostrato(numero + scarto);
            const QStringView cella = righe.at(r).Cella(0);
            const QStringView prefisso = mostrato.Sinistra(5);
            if (prefisso.size() != 5 || cella.size() < 5 || !CifreRinumera::Uguali(cella.left(5), prefisso)) {
                // Composed beside the row (code rows are short), then written over it.
                const QStringView resto = cella.mid(std::min<qsizetype>(5, cella.size()));
                QVarLengthArray<QChar, 96> testo;
                testo.append(prefisso.data(), prefisso.size());
                testo.append(resto.data(), resto.size());
                (*GrigliaDelCapitolo(foglio, c))[r].ImpostaCella(0, QStringView(testo.data(), testo.size()));
            }
            const QStringView numeroVoce = mostrato.Destra(4);
            if (!CifreRinumera::Uguali(voci.VistaCella(numero, ColNumero), numeroVoce))
                voci.ImpostaCella(numero, ColNumero, numeroVoce);
            CifreRinumera rigo(r);
            if (!CifreRinumera::Uguali(voci.VistaCella(numero, ColRigoCodice), rigo.Sinistra(0)))
                voci.ImpostaCella(numero, ColRigoCodice, rigo.Sinistra(0));
        }
    }
    if (spostamento != 0) {
        capitoliVisti.clear();
        codiciVisti.clear();
        spostamentoVisto = 0;
    }
}
