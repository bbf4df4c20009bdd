/*
 * Sends typed keys and pasted text through the filter of the current cell type: number mask, price
 * mask or free text. Imposta sets the type, currency and decimals that Tasto and Incollato read,
 * so it must run before editing starts in a cell of another type.
 */
#include "accounting/finestre/CasellaQuadro.h"

#include "core/FiltriNumeri.h"
#include "core/UtilitaTesto.h"

CasellaQuadro::CasellaQuadro(QWidget* genitore)
    : CasellaFiltrata(genitore)
{
}

void CasellaQuadro::Imposta(Tipo tipo, const QString& valuta, int decimali)
{
    tipo_ = tipo;
    valuta_ = valuta;
    decimali_ = decimali;
}

QString CasellaQuadro::Maschera() const
{
    switch (tipo_) {
    case Tipo::Percentuale: return QStringLiteral("000.000");
    case Tipo::Riferimento: return QStringLiteral("00");
    case Tipo::Importo: return QStringLiteral("-000.000.000");
    case Tipo::Descrizione: break;
    }
    return QString();
}

bool CasellaQuadro::Tasto(StatoCasella& stato, QChar tasto)
{
    switch (tipo_) {
    case Tipo::Percentuale:
    case Tipo::Riferimento: return EventiNumero(EventoTasto, stato, tasto, Maschera());
    case Tipo::Importo: return EventiPrezzo(EventoTasto, stato, tasto, Maschera(), valuta_, decimali_);
    case Tipo::Descrizione: break;
    }
    // Backspace skips the text filter and reaches InserisceNelTesto as it is; a key the filter
    // turns to null is refused with stato unchanged.
    const QChar filtrato = tasto == TastoIndietro ? tasto : FiltraTesto(tasto);
    if (filtrato.isNull())
        return false;
    InserisceNelTesto(stato, filtrato);
    return true;
}

void CasellaQuadro::Incollato()
{
    StatoCasella stato = Stato();
    switch (tipo_) {
    case Tipo::Percentuale:
    case Tipo::Riferimento: EventiNumero(EventoIncolla, stato, QChar(), Maschera()); break;
    case Tipo::Importo: EventiPrezzo(EventoIncolla, stato, QChar(), Maschera(), valuta_, decimali_); break;
    case Tipo::Descrizione: {
        int cursore = stato.inizio;
        FiltraTestoIncollato(stato.testo, cursore);
        stato.inizio = cursore;
        // The caret stands where the filter left it, with nothing selected; the box changes only
        // at Applica.
        stato.lunghezza = 0;
        break;
    }
    }
    Applica(stato);
}
