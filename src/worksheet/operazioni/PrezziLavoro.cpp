/*
 * Builds the rows of the price management grid from a bill's items, the internal prices archive
 * and the corrected-article list. RigheGestionePrezzi walks the items in key order and turns each
 * distinct price-list article into a row at once, while internal ones wait in a second list with
 * the archive's codes and the corrections no item matched. That list is then sorted, reduced to
 * one record per key and completed from the price sources. Both paths end in Righe::Rigo, which
 * computes the cells and colours, and a last sort on column 0 fixes the order.
 */
#include "worksheet/operazioni/PrezziLavoro.h"

#include "core/AiutiFinestre.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/motore/ChiaviVoce.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/ListeLavoro.h"

#include <algorithm>

namespace {


// A candidate row laid out like an item-table row, so archive codes and corrections go through
// Rigo just as bill items do. delComputo decides which record wins when keys coincide.
struct Record {
    QStringList celle; // item-table columns
    bool delComputo = true;
};

bool Uguali(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The pair of the corrected-article list that holds the key, through the short-form rule; -1
// when none.
qsizetype TrovaCorretto(const QStringList& lista, const QString& chiave, const QString& ar)
{
    const QString estesa = ChiaveEstesa(chiave, ar);
    // The list is flat, a key followed by its data line, hence the step of two; a last key without
    // a data line is ignored. The index returned is the key's, so the caller removes two entries
    // from there.
    for (qsizetype i = 0; i + 1 < lista.size(); i += 2) {
        if (lista.at(i).startsWith(estesa, Qt::CaseInsensitive)
            || ChiaviEquivalenti(lista.at(i), CampiCorretto(lista.at(i + 1)).value(0), chiave, ar))
            return i;
    }
    return -1;
}

// An amount of valuta in the work's currency.
double InValutaLavoro(double importo, const QString& valuta, const QString& valutaLavoro)
{
    if (valuta == valutaLavoro)
        return importo;
    if (valuta == ValutaEuro && valutaLavoro == ValutaLire)
        return importo * LirePerEuro;
    if (valuta == ValutaLire && valutaLavoro == ValutaEuro)
        return importo / LirePerEuro;
    // Any other pair of currencies has no rate here, so the amount passes unchanged.
    return importo;
}

// An empty percentage stays empty, so a missing value is not shown as "0.00"; "5" becomes "5.00".
QString Percentuale(const QString& valore)
{
    return valore.isEmpty() ? QString() : QString::number(ValNumero(valore), 'f', 2);
}

// Keeps references to the sources and options, which must therefore outlive the object.
class Righe {
public:
    Righe(const FontiPrezziLavoro& fonti, const OpzioniPrezziLavoro& opzioni)
        : fonti_(fonti)
        , opzioni_(opzioni)
    {
    }

    // altraValuta is only ever switched on, so one flag passed through all the calls tells whether
    // some row uses a currency other than the work's.
    RigaPrezziLavoro Rigo(const QStringList& v, bool delComputo, bool& altraValuta) const
    {
        const QString ta = v.value(ColTariffa);
        const QString ar = v.value(ColArticolo);
        const QString um = v.value(ColUnita);
        const QString chiave = v.value(ColChiave);
        const bool interno = ta == Archivi::PrezziInterni;
        const bool percento = um.startsWith(QLatin1Char('%'));
        const QString lavoro = opzioni_.valutaLavoro;
        QString valuta = interno ? ValutaEuro : (fonti_.valuta ? fonti_.valuta(ta) : QString());
        if (valuta.isEmpty())
            valuta = lavoro;
        altraValuta = altraValuta || valuta != lavoro;
        // Percentage articles are written as plain numbers, without the currency's decimals.
        auto testo = [&](double importo, const QString& in) {
            return percento ? NumeroGenerale(importo) : Formatta(importo, in, in, opzioni_.decimaliImporti);
        };

        QStringList c(ColonneGestionePrezzi);
        // Sort key. The ten Z put articles outside the bill after the others, and five Z stand in
        // for the list name of internal prices, so within each group they follow the lists whose
        // names sort before "ZZZZZ".
        c[0] = (delComputo ? QString() : QString(10, QLatin1Char('Z'))) + (interno ? QString(5, QLatin1Char('Z')) : ta)
            + Segno::Separatore1 + ar;
        c[1] = ar;
        c[2] = um == QLatin1String("%")
            ? QStringLiteral("% di ") + chiave.mid(chiave.lastIndexOf(Segno::Separatore2) + 1)
            : um;
        c[3] = v.value(ColTesto);
        c[4] = v.value(ColTestoRidotto);
        c[5] = SimboloValuta(valuta);
        c[6] = v.value(ColNuovoPrezzo).mid(2);
        // A leading asterisk marks a corrected article and must go before the text is read as a
        // number.
        QString pt = TrimSpazi(v.value(ColPrezzoTariffa));
        if (pt.startsWith(QLatin1Char('*')))
            pt.remove(0, 1);
        const QString pu = TrimSpazi(v.value(ColPrezzoCorretto));
        const QString puc = TrimSpazi(v.value(ColPrezzoContratto));
        double progetto = 0, contratto = 0;
        if (interno) {
            progetto = InValutaLavoro(ValNumero(pt), ValutaEuro, lavoro);
            contratto = InValutaLavoro(ValNumero(puc), ValutaEuro, lavoro);
            c[8] = testo(progetto, lavoro);
            c[10] = puc.isEmpty() ? QString() : testo(contratto, lavoro);
        } else {
            // The list's increment does not apply to percentage articles. With a factor of 1.1 a
            // price of 100 is shown as 110, and that is also the project and contract price when
            // no corrected one is given.
            const double fattore = percento || !fonti_.incremento ? 1.0 : fonti_.incremento(ta);
            const double listino = ValNumero(pt) * fattore;
            c[7] = testo(listino, valuta);
            const double listinoLavoro = InValutaLavoro(listino, valuta, lavoro);
            progetto = pu.isEmpty() ? listinoLavoro : InValutaLavoro(ValNumero(pu), valuta, lavoro);
            contratto = puc.isEmpty() ? listinoLavoro : InValutaLavoro(ValNumero(puc), valuta, lavoro);
            // "=" tells the user that the list price holds; the numeric progetto and contratto
            // still carry that price for the calculations below.
            c[8] = pu.isEmpty() ? QStringLiteral("=") : (percento ? pu : testo(progetto, lavoro));
            c[10] = puc.isEmpty() ? QStringLiteral("=") : testo(contratto, lavoro);
        }
        if (opzioni_.offertaPrezziUnitari) {
            // Both prices must be non-zero, which also guards the division. A project price of 200
            // with a contract price of 180 gives a ratio of 0.9 and "-10.000"; 210 gives "+5.000".
            if (progetto != 0 && contratto != 0 && (interno ? !puc.isEmpty() : true) && contratto != progetto) {
                const double rapporto = contratto / progetto;
                c[9] = rapporto >= 1 ? QStringLiteral("+") + QString::number(rapporto * 100 - 100, 'f', 3)
                                     : QStringLiteral("-") + QString::number(100 - rapporto * 100, 'f', 3);
            }
        } else if (percento) {
            c[10] = c[8];
        } else {
            // Outside a unit price tender the contract price is derived, replacing the one set
            // above: with a rebate of "-10" a project price of 200 becomes 180.
            c[9] = opzioni_.ribasso;
            c[10] = testo(progetto * (1 + ValNumero(opzioni_.ribasso) / 100), lavoro);
        }
        // A difference that rounds to "+0.000", or a zero rebate, leaves the cell blank.
        if (c[9] == QLatin1String("+") || c[9] == QLatin1String("-") || (!c[9].isEmpty() && ValNumero(c[9]) == 0))
            c[9].clear();
        const bool ufficiali = !interno && fonti_.conIncidenze && fonti_.conIncidenze(ta);
        // The item's own percentage is used, and the list's takes its place when the price is
        // internal, or when the own one is empty and the list has official incidences. Otherwise
        // an empty value stays empty.
        auto lavoroOTariffa = [&](ColonnaVoce propria, ColonnaVoce tariffa) {
            const QString p = v.value(propria);
            if (interno || (p.isEmpty() && ufficiali))
                return Percentuale(v.value(tariffa));
            return Percentuale(p);
        };
        c[11] = Percentuale(v.value(ColManodoperaTariffa));
        c[12] = lavoroOTariffa(ColManodopera, ColManodoperaTariffa);
        c[13] = Percentuale(v.value(ColSicurezzaTariffa));
        c[14] = lavoroOTariffa(ColSicurezza, ColSicurezzaTariffa);

        RigaPrezziLavoro riga;
        riga.celle = c;
        riga.delComputo = delComputo;
        riga.colori = QList<ColoreCellaPrezzi>(ColonneGestionePrezzi, ColoreCellaPrezzi::Bianca);
        riga.colori[0] = ColoreCellaPrezzi::Fissa;
        for (int i : {7, 11, 13})
            riga.colori[i] = ColoreCellaPrezzi::Fissa;
        if (!opzioni_.offertaPrezziUnitari)
            riga.colori[9] = riga.colori[10] = ColoreCellaPrezzi::Fissa;
        // This comes last because it overrides the white cells set above: the whole row is locked,
        // in a different colour when no item uses the article. Column 0 keeps its fixed colour.
        if (interno || opzioni_.bloccata || !delComputo) {
            for (int i = 1; i < ColonneGestionePrezzi; ++i)
                riga.colori[i] = delComputo ? ColoreCellaPrezzi::Fissa : ColoreCellaPrezzi::FuoriComputo;
        }
        return riga;
    }

private:
    const FontiPrezziLavoro& fonti_;
    const OpzioniPrezziLavoro& opzioni_;
};

} // namespace

// Trailing blanks of the header are ignored in the comparison, and the article that matches is
// itself left out of the list.
QStringList CodiciPrezziInterni(const QString& testoArchivio)
{
    QStringList codici;
    const QString fine = QString(Segno::Prezzo) + QStringLiteral("0.00/0.00");
    for (const BloccoArticolo& a : DivideArchivio(testoArchivio).articoli) {
        if (TrimSpaziDestra(a.intestazione).endsWith(fine))
            break;
        codici << TrimSpazi(a.Codice());
    }
    return codici;
}

GrigliaPrezziLavoro RigheGestionePrezzi(const TabellaVoci& voci, const QStringList& corretti, bool esisteInterni,
                                        const QString& testoInterni, const FontiPrezziLavoro& fonti,
                                        const OpzioniPrezziLavoro& opzioni)
{
    GrigliaPrezziLavoro griglia;
    // Items start at row 1, so fewer than two rows means there are none.
    if (voci.Righe() < 2) {
        griglia.messaggio = MessaggiPrezziLavoro::NullaDaVisualizzare;
        return griglia;
    }
    const Righe righe(fonti, opzioni);
    // The items in key order, without touching the bill's table.
    QList<int> ordine;
    for (int i = 1; i < voci.Righe(); ++i)
        ordine << i;
    // Equal keys become neighbours and, the sort being stable, the item that comes first in the
    // bill represents them.
    std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) {
        return voci.VistaCella(a, ColChiave).compare(voci.VistaCella(b, ColChiave), Qt::CaseInsensitive) < 0;
    });
    QStringList restanti = corretti;
    QList<Record> scarto;
    QString precedente;
    bool primo = true;
    for (int i : ordine) {
        const QString chiave = voci.Cella(i, ColChiave);
        // primo keeps an item with an empty key from being taken for a duplicate of the initial
        // empty precedente.
        if (!primo && Uguali(chiave, precedente))
            continue;
        primo = false;
        precedente = chiave;
        const QString ta = voci.Cella(i, ColTariffa);
        if (ta.isEmpty() || ta == Archivi::CorpiDopera)
            continue;
        if (ta == Archivi::PrezziInterni) {
            scarto.append({voci.Riga(i), true});
            continue;
        }
        griglia.righe << righe.Rigo(voci.Riga(i), true, griglia.colonnaValuta);
        // What is left in restanti after the loop are the corrections that no item of the bill has
        // claimed.
        const qsizetype trovato = TrovaCorretto(restanti, chiave, voci.Cella(i, ColArticolo));
        if (trovato >= 0)
            restanti.remove(trovato, 2);
    }

    // A bill holding only internal items, with no archive on disk, gets neither archive codes nor
    // corrections; its own items are already in scarto and still make rows.
    if (!griglia.righe.isEmpty() || esisteInterni) {
        for (const QString& codice : CodiciPrezziInterni(testoInterni)) {
            QStringList c(NumeroColonneVoci);
            c[ColChiave] = (QString(Parola::PrezziInterni) + Segno::Separatore2) + codice + Segno::Separatore2;
            c[ColArticolo] = codice;
            c[ColTariffa] = Archivi::PrezziInterni;
            scarto.append({c, false});
        }
        for (qsizetype i = 0; i + 1 < restanti.size(); i += 2) {
            const QStringList campi = CampiCorretto(restanti.at(i + 1));
            QStringList c(NumeroColonneVoci);
            c[ColChiave] = QString(Parola::PrezziInterni) + restanti.at(i);
            c[ColArticolo] = campi.value(0);
            c[ColTariffa] = campi.value(5);
            c[ColNuovoPrezzo] = restanti.at(i + 1); // the data line, applied below
            scarto.append({c, false});
        }
    }
    // Grouping below compares neighbours, so the keys must be sorted with the same disregard of
    // case.
    std::stable_sort(scarto.begin(), scarto.end(), [](const Record& a, const Record& b) {
        return a.celle.at(ColChiave).compare(b.celle.at(ColChiave), Qt::CaseInsensitive) < 0;
    });
    for (qsizetype i = 0; i < scarto.size();) {
        // Of records with one key, the bill's item stays.
        qsizetype fine = i + 1;
        while (fine < scarto.size() && Uguali(scarto.at(i).celle.at(ColChiave), scarto.at(fine).celle.at(ColChiave)))
            ++fine;
        // Without a bill item in the group the first record stands.
        qsizetype scelto = i;
        for (qsizetype x = i; x < fine; ++x) {
            if (scarto.at(x).delComputo) {
                scelto = x;
                break;
            }
        }
        i = fine;
        Record r = scarto.at(scelto);
        QStringList& c = r.celle;
        if (!r.delComputo) {
            const QString ta = c.at(ColTariffa);
            // The parked data line is taken out before the cell is cleared, since Rigo would
            // otherwise show it as the new price code.
            const QString dati = ta == Archivi::PrezziInterni ? QString() : c.at(ColNuovoPrezzo);
            c[ColNuovoPrezzo].clear();
            ArticoloArchivio a;
            // When the article is not found the row is still made, with the code and whatever the
            // correction supplies.
            if (fonti.preleva && fonti.preleva(ta, c.at(ColArticolo), a)) {
                c[ColUnita] = a.unita;
                c[ColPrezzoTariffa] = a.prezzo;
                c[ColTesto] = a.testo;
                c[ColTestoRidotto] = a.testoRidotto;
                c[ColManodoperaTariffa] = a.manodopera;
                c[ColSicurezzaTariffa] = a.sicurezza;
                if (ta == Archivi::PrezziInterni)
                    c[ColPrezzoContratto] = a.prezzoContratto;
            }
            if (!dati.isEmpty()) {
                const QStringList campi = CampiCorretto(dati);
                // Marks the price as corrected, once: "12.50" becomes "*12.50", and Rigo strips
                // the mark again.
                if (!c.at(ColPrezzoTariffa).startsWith(QLatin1Char('*')))
                    c[ColPrezzoTariffa] = QLatin1Char('*') + c.at(ColPrezzoTariffa);
                c[ColNuovoPrezzo] = campi.value(1);
                // An empty unit in the correction keeps the archive's, while the other fields are
                // replaced even by empty values.
                if (!campi.value(2).isEmpty())
                    c[ColUnita] = campi.value(2);
                c[ColPrezzoCorretto] = campi.value(3);
                c[ColPrezzoContratto] = campi.value(4);
                c[ColRiferimento] = campi.value(6);
                c[ColManodopera] = campi.value(7);
                c[ColSicurezza] = campi.value(8);
                c[ColTestoRidotto] = campi.value(9);
            }
        }
        griglia.righe << righe.Rigo(c, r.delComputo, griglia.colonnaValuta);
    }

    if (griglia.righe.isEmpty() && !esisteInterni) {
        griglia.messaggio = MessaggiPrezziLavoro::NessunArticolo;
        return griglia;
    }
    // Rows were appended in two passes, so only here do bill articles, internal prices and unused
    // articles fall into their final places.
    std::stable_sort(griglia.righe.begin(), griglia.righe.end(),
                     [](const RigaPrezziLavoro& a, const RigaPrezziLavoro& b) {
                         return a.celle.at(0).compare(b.celle.at(0), Qt::CaseInsensitive) < 0;
                     });
    return griglia;
}
