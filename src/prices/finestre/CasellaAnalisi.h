#pragma once
// The one edit box of the analysis window: its key filter follows the cell it lies on
// (free text, unit, quantity or percentage, amount).

#include "core/finestre/Caselle.h"

class CasellaAnalisi : public CasellaFiltrata {
public:
    enum class Tipo { Descrizione, Unita, Numero, Importo };

    explicit CasellaAnalisi(QWidget* genitore = nullptr);

    // The filter of the cell: the mask of a number or an amount, the longest text.
    void Imposta(Tipo tipo, const QString& maschera, int lunghezza, const QString& valuta, int decimali);
    Tipo TipoCella() const { return tipo_; }

protected:
    bool Tasto(StatoCasella& stato, QChar tasto) override;
    void Incollato() override;

private:
    Tipo tipo_ = Tipo::Descrizione;
    QString maschera_;
    QString valuta_ = QStringLiteral("Euro");
    int decimali_ = 2;
};
