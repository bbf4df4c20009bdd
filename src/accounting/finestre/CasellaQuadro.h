#pragma once
// The one edit box of the economic summary: its key filter follows the cell it lies on (free
// text, percentage "000.000", reference "00", amount "-000.000.000").

#include "core/finestre/Caselle.h"

class CasellaQuadro : public CasellaFiltrata {
    Q_OBJECT
public:
    enum class Tipo { Descrizione, Percentuale, Riferimento, Importo };

    explicit CasellaQuadro(QWidget* genitore = nullptr);

    void Imposta(Tipo tipo, const QString& valuta, int decimali);
    Tipo TipoCella() const { return tipo_; }

protected:
    bool Tasto(StatoCasella& stato, QChar tasto) override;
    void Incollato() override;

private:
    QString Maschera() const;

    Tipo tipo_ = Tipo::Descrizione;
    QString valuta_ = QStringLiteral("Euro");
    int decimali_ = 2;
};
