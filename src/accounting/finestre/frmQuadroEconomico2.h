#pragma once
// "Inserimento Rigo nel Quadro Economico": the kind of row "&Aggiunge" inserts, among those
// the table offers (a chapter is never chosen here: it goes in at once when it may).

#include "accounting/TabellaQuadro.h"

#include <QDialog>

class QRadioButton;

class frmQuadroEconomico2 : public QDialog {
    Q_OBJECT
public:
    explicit frmQuadroEconomico2(const InserimentoQuadro& offerte = {}, QWidget* genitore = nullptr);

    // The kind chosen with "&O.K."; Nessuno after "&Annulla", Esc, or with nothing to choose.
    TipoRigoQuadro Scelta() const { return scelta_; }
    // The number (or letter) the chosen row takes.
    QString Numero() const;

    QRadioButton* Option1(int indice) const { return option1_[indice]; }

private:
    void Conferma();

    InserimentoQuadro offerte_;
    TipoRigoQuadro scelta_ = TipoRigoQuadro::Nessuno;
    QRadioButton* option1_[3] = {};
};
