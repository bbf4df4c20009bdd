#pragma once
// "Inserimento di Sviluppi lineari, medie semplici e medie ponderate": the linear development,
// the width B and the height H of a measurement typed as sums, each read as a simple mean, a
// weighted mean on the segments or a plain sum, with the results shown while the user types.
// Its confirm composes the averages block (BloccoMedie.h); the worksheet writes it.

#include "worksheet/operazioni/BloccoMedie.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmMedie : public QDialog {
    Q_OBJECT
public:
    explicit frmMedie(QWidget* parent = nullptr);

    // The block (or row) being edited, and the box to focus (1 to 3; 0 counts 1).
    void Carica(const DatiMedie& dati, int campo = 1);
    // A conversion of selected rows: the sums given, "Parti Simili" empty, weighted means
    // preselected, no single rows.
    void CaricaConversione(const DatiMedie& dati);

    // The live computations (the dialog's triggers call them).
    void CalcolaCampo(int campo);
    void CalcolaLineare();
    void Option1_Click(int indice);
    void cmdOK_Click(int indice);
    void Command3_Click();

    // After O.K.: the block to write and whether single rows follow.
    const BloccoComposto& Blocco() const { return blocco_; }
    bool RighiSingoli() const { return singoli_; }
    int Decimali() const;
    TipoMedia Tipo(int campo) const;
    QString Somma(int campo) const;

    static QString Titolo();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Normalizza(int campo);
    void MostraRisultato(int campo, const RisultatoMedia& r);
    void CalcolaPonderato(int campo);
    DatiMedie DatiAttuali() const;

    QLineEdit* partiSimili_ = nullptr;
    QPlainTextEdit* text1_[4] = {};
    QRadioButton* option1_[6] = {};
    QGroupBox* frame_[4] = {};
    QLabel* lbRisult_[4] = {};
    QLabel* lbAddendi_[4] = {};
    QComboBox* combo1_ = nullptr;
    QPushButton* cmdOK_[2] = {};
    DatiMedie letti_;
    BloccoComposto blocco_;
    bool singoli_ = false;
    // While the boxes are filled the triggers stay quiet.
    bool caricamento_ = false;
};

// Guide topic of the dialog.
inline const QString ArgomentoGuidaMedie = QStringLiteral("Sviluppi lineari e Medie");
