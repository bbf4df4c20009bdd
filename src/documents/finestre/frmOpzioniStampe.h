#pragma once
// The offer of a finished document: save a definitive copy in the work's "AttiDefinitivi"
// and open it, or open the temporary document; the list of the definitive documents; the
// pick of one of them for another window. The logic is OffertaDocumento.

#include "documents/OffertaDocumento.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QGroupBox;
class QTimer;

class frmOpzioniStampe : public QDialog {
    Q_OBJECT
public:
    explicit frmOpzioniStampe(QWidget* genitore = nullptr);

    // Shows the state prepared in dati (OffertaDocumento::Prepara or PreparaScelta).
    void Imposta(const OffertaDocumento& dati);
    const OffertaDocumento& Dati() const { return dati_; }
    // The document chosen in pick mode ("" when none).
    QString Scelto() const { return scelto_; }

    void AggiornaLista();
    void Salva();          // Command1(0)
    void ApreTemporaneo(); // Command1(1)
    void ApreCartella();   // cmdCartellaWin
    void ApreVoce(int riga);

private:
    OffertaDocumento dati_;
    QString scelto_;
    QListWidget* File1;
    QGroupBox* Frame1;
    QLabel* lbNote;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Command1[2];
    QPushButton* cmdCartellaWin;
    QPushButton* cmdAnnulla;
    QTimer* Timer1;
};

// Offers a finished temporary document under its definitive path (the protocol's last step).
void OffreDocumento(QWidget* genitore, const QString& temporaneo, const QString& definitivo, bool grafico = false);
// The list of the definitive documents of the current bill.
void MostraListaAtti(QWidget* genitore);
// The pick of a definitive document of the work whose bill path is PercorsoCorrente; the full
// path chosen, "" when cancelled.
QString SceltaDocumento(QWidget* genitore, const QString& nota);
