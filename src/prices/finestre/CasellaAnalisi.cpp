/*
 * Filters typing and pasting in one edit box by the kind of cell last given to Imposta. Typed keys
 * go through Tasto and pasted text through Incollato; both leave numbers and amounts to
 * EventiNumero and EventiPrezzo and treat descriptions and units here. Imposta has to run before
 * the box serves another kind of cell.
 */
#include "prices/finestre/CasellaAnalisi.h"

#include "core/FiltriNumeri.h"
#include "core/UtilitaTesto.h"

CasellaAnalisi::CasellaAnalisi(QWidget* genitore)
    : CasellaFiltrata(genitore)
{
}

void CasellaAnalisi::Imposta(Tipo tipo, const QString& maschera, int lunghezza, const QString& valuta, int decimali)
{
    tipo_ = tipo;
    maschera_ = maschera;
    valuta_ = valuta;
    decimali_ = decimali;
    setMaxLength(lunghezza > 0 ? lunghezza : 32767);
}

bool CasellaAnalisi::Tasto(StatoCasella& stato, QChar tasto)
{
    // Blanks and "%" only belong to descriptions: "%" is the percentage rows' own unit.
    if (tipo_ != Tipo::Descrizione && (tasto == u' ' || tasto == u'%'))
        return false;
    switch (tipo_) {
    case Tipo::Numero: return EventiNumero(EventoTasto, stato, tasto, maschera_);
    case Tipo::Importo: return EventiPrezzo(EventoTasto, stato, tasto, maschera_, valuta_, decimali_);
    case Tipo::Descrizione:
    case Tipo::Unita: break;
    }
    // Backspace goes round the text filter; for other keys a null result means the character is
    // refused.
    const QChar filtrato = tasto == TastoIndietro ? tasto : FiltraTesto(tasto);
    if (filtrato.isNull())
        return false;
    // A full box still takes a character that replaces a selection: with limit 5 and 5 characters,
    // typing passes only if stato.lunghezza is not 0.
    if (filtrato != TastoIndietro && stato.lunghezza == 0 && stato.testo.size() >= maxLength())
        return false;
    InserisceNelTesto(stato, filtrato);
    return true;
}

void CasellaAnalisi::Incollato()
{
    StatoCasella stato = Stato();
    switch (tipo_) {
    case Tipo::Numero: EventiNumero(EventoIncolla, stato, QChar(), maschera_); break;
    case Tipo::Importo: EventiPrezzo(EventoIncolla, stato, QChar(), maschera_, valuta_, decimali_); break;
    case Tipo::Descrizione:
    case Tipo::Unita:
        stato.testo = FiltraTesto(stato.testo);
        if (tipo_ == Tipo::Unita)
            stato.testo.remove(QLatin1Char(' ')).remove(QLatin1Char('%'));
        stato.testo = stato.testo.left(maxLength());
        // The text may have become shorter: a caret at 12 in a text cut to 10 moves to 10.
        stato.inizio = std::min<int>(stato.inizio, int(stato.testo.size()));
        stato.lunghezza = 0;
        break;
    }
    Applica(stato);
}
