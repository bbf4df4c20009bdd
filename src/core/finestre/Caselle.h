#pragma once
// Text boxes that filter what is typed and pasted: numbers and amounts through the key
// filters of FiltriNumeri.h, free text through FiltraTesto. Every paste (keys, context
// menu, middle button, drop) is cleaned as a whole after it lands.

#include "core/FiltriNumeri.h"

#include <QLineEdit>

class CasellaFiltrata : public QLineEdit {
    Q_OBJECT
public:
    explicit CasellaFiltrata(QWidget* genitore = nullptr);

    // The box as the filters see it, and back.
    StatoCasella Stato() const;
    void Applica(const StatoCasella& stato);

protected:
    // One typed character (backspace is TastoIndietro): true when the box took it; the
    // state then holds the result. The default lets the box take it as it is.
    virtual bool Tasto(StatoCasella& stato, QChar tasto);
    // Runs after a paste has put its text into the box.
    virtual void Incollato() = 0;

    void keyPressEvent(QKeyEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;
};

// A number box (quantities, percentages, days) with its MascheraNumero ("00.00", "000.006" …).
class CasellaNumero : public CasellaFiltrata {
    Q_OBJECT
public:
    explicit CasellaNumero(const QString& maschera = QStringLiteral("000.00"), QWidget* genitore = nullptr);

    QString Maschera() const { return maschera_; }
    void ImpostaMaschera(const QString& maschera) { maschera_ = maschera; }
    // The text written with the mask's decimals, as on validation.
    void Riformatta();
    // The number the box holds.
    double Valore() const;

protected:
    bool Tasto(StatoCasella& stato, QChar tasto) override;
    void Incollato() override;

private:
    QString maschera_;
};

// An amount box, shown with thousands points while it is typed, with its MascheraImporto
// ("000.000.000", "-000.000.000" …). Without a pattern in the mask the decimals are those
// of the work currency, which the caller sets.
class CasellaImporto : public CasellaFiltrata {
    Q_OBJECT
public:
    explicit CasellaImporto(const QString& maschera = QStringLiteral("000.000.000"), QWidget* genitore = nullptr);

    QString Maschera() const { return maschera_; }
    void ImpostaMaschera(const QString& maschera) { maschera_ = maschera; }
    void ImpostaValuta(const QString& valutaLavoro, int decimaliImporti);
    // The amount the box holds (its text read back with CompattaLire).
    double Valore() const;

protected:
    bool Tasto(StatoCasella& stato, QChar tasto) override;
    void Incollato() override;

private:
    QString maschera_;
    QString valutaLavoro_;
    int decimaliImporti_ = 0;
};

// A free-text box that keeps the program's marker characters, control characters and the
// characters of extra out of its text. Two blanks in extra forbid double blanks.
class CasellaTesto : public CasellaFiltrata {
    Q_OBJECT
public:
    explicit CasellaTesto(const QString& extra = QString(), QWidget* genitore = nullptr);

    QString Extra() const { return extra_; }
    void ImpostaExtra(const QString& extra) { extra_ = extra; }

protected:
    bool Tasto(StatoCasella& stato, QChar tasto) override;
    void Incollato() override;

private:
    QString extra_;
};
