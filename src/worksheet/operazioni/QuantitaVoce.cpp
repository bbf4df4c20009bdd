/*
 * Writes or redirects a measurement row that copies the quantity of another article. Both entry
 * points find the article owning the row, have the choice checked by ControllaSceltaQuantitaVoce,
 * and change the sheet only once it is accepted; then they bring the references up to date and
 * confirm the row. Article numbers arrive as shown to the user and differ from item-table rows by
 * the sheet's numbering offset.
 */
#include "worksheet/operazioni/QuantitaVoce.h"

#include "core/Numeri.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/operazioni/OperazioniRighi.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Bounded by the table's last row as well, so an accepted number can be read from the item table.
int UltimaVoceQuantitaVoce(const MotoreComputo& m, int k)
{
    return std::min(m.foglio.UltimoArticoloCapitolo.value(k), m.voci.Righe() - 1);
}

// The quantity a reference row copies: the item's, without its sign.
QString QuantitaCopiataVoce(const MotoreComputo& m, int voce)
{
    QString qt = TrimSpazi(m.voci.Cella(voce, ColQuantita));
    if (qt.startsWith(QLatin1Char('-')))
        qt.remove(0, 1);
    return qt;
}

// The record of a reference row to article numero of chapter capitolo copying quantita, on
// the given record (its other positions kept).
QString RecordQuantitaVoce(QString record, int numero, int capitolo, const QString& quantita)
{
    CampoRigoRiferimento(record, QStringLiteral("n"), QString::number(numero));
    CampoRigoRiferimento(record, QStringLiteral("c"), QString::number(std::abs(capitolo)));
    CampoRigoRiferimento(record, QStringLiteral("q"), quantita);
    return record;
}

// The checks shared by a new reference and a replaced one; the item referred to, or 0 with
// the refusal in esito.
int ControllaSceltaQuantitaVoce(const MotoreComputo& m, int k, int chiamante, int numero, EsitoQuantitaVoce& esito)
{
    // With an offset of 100, article 105 is table row 5. The range and self checks use table rows,
    // while the loop check takes shown numbers, so the offset is added back to chiamante.
    const int scarto = m.foglio.ScartoNumerazione();
    const int voce = numero - scarto;
    // A row belonging to no article is refused without a message.
    if (chiamante < 1)
        return 0;
    if (voce < 1 || voce > UltimaVoceQuantitaVoce(m, k)) {
        esito.rifiuto = MessaggiQuantitaVoce::ArticoloNonValido.arg(numero);
        return 0;
    }
    if (voce == chiamante) {
        esito.rifiuto = MessaggiQuantitaVoce::StessoArticolo;
        return 0;
    }
    QString messaggio;
    if (!m.ControllaCircolarita(chiamante + scarto, numero, &messaggio)) {
        esito.rifiuto = messaggio;
        esito.circolare = true;
        return 0;
    }
    return voce;
}

} // namespace

bool LeggeSceltaRiferimento(const QString& risposta, int& capitolo, int& numero)
{
    // "2/15" gives chapter 2 and number 15; a missing slash or nothing before it fails at once.
    // After a failed conversion the outputs may already be overwritten, so use them only on true.
    const qsizetype barra = risposta.indexOf(QLatin1Char('/'));
    if (barra <= 0)
        return false;
    bool c = false;
    bool n = false;
    capitolo = risposta.left(barra).trimmed().toInt(&c);
    numero = risposta.mid(barra + 1).trimmed().toInt(&n);
    return c && n;
}

EsitoQuantitaVoce InserisceQuantitaVoce(MotoreComputo& m, int k, int r, int numero)
{
    EsitoQuantitaVoce esito;
    GrigliaCapitolo* g = GrigliaDelCapitolo(m.foglio, k);
    // Row 0 and positions past the last row are refused, with rigo left at 0 and no message.
    if (!g || r < 1 || r >= g->size())
        return esito;
    const int chiamante = m.ArticoloDelRigo(k, r);
    const int voce = ControllaSceltaQuantitaVoce(m, k, chiamante, numero, esito);
    if (voce == 0)
        return esito;
    const int capitoloVoce = ValIntero(m.voci.Cella(voce, ColCapitolo));
    const QString quantita = m.voci.Cella(voce, ColQuantita);
    QString inizio = QStringLiteral("*") + Segno::Marcatore;
    const QString record = RecordQuantitaVoce(inizio, numero, capitoloVoce, QuantitaCopiataVoce(m, voce));
    RigoFoglio rigo = RigoFoglio::DaCelle(record, QStringView(&Segno::Foglio, 1));
    rigo.ImpostaCella(5, m.UnitaRigo(chiamante));
    // The cell takes the quantity as the item holds it, sign included, unlike the copy in the
    // record.
    rigo.ImpostaCella(7, quantita);
    g->insert(r, rigo);
    // The insertion moved the following rows down by one, so the indices are realigned before the
    // reference is registered and the row confirmed.
    RiallineaIndici(m, k);
    m.RegistraRiferimento(k, chiamante + m.foglio.ScartoNumerazione(), numero, capitoloVoce);
    m.ConfermaRigo(k, r);
    esito.rigo = r;
    return esito;
}

EsitoQuantitaVoce SostituisceQuantitaVoce(MotoreComputo& m, int k, int r, int numero)
{
    EsitoQuantitaVoce esito;
    GrigliaCapitolo* g = GrigliaDelCapitolo(m.foglio, k);
    if (!g || r < 1 || r >= g->size() || TipoRigoDi(g->at(r)) != TipoRigo::Riferimento)
        return esito;
    const int chiamante = m.ArticoloDelRigo(k, r);
    const int voce = ControllaSceltaQuantitaVoce(m, k, chiamante, numero, esito);
    if (voce == 0)
        return esito;
    const int capitoloVoce = ValIntero(m.voci.Cella(voce, ColCapitolo));
    // Starting from the row's present record keeps its other fields; only number, chapter and
    // quantity change.
    const QString record =
        RecordQuantitaVoce(LeggeCella(g->at(r), 0), numero, capitoloVoce, QuantitaCopiataVoce(m, voce));
    (*g)[r].ImpostaCella(0, record);
    // The old target must drop out of the register too, so the chapter's references are rebuilt
    // instead of one being added.
    m.RicostruisceRiferimenti(k);
    m.ConfermaRigo(k, r);
    esito.rigo = r;
    return esito;
}
