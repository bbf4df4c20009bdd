#pragma once
#include "calculator/ImpostazioniCalcolatrice.h"
#include "calculator/Nastro.h"

#include <QList>
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// The calculator's one window: a paper tape, always in front of the other windows, on
// which free text and written expressions are typed; Enter writes the result of a line
// after an "=".
class FrmCalcolatrice : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmCalcolatrice(QWidget* parent = nullptr);
    ~FrmCalcolatrice() override;

    // The program's side of the hand-off with the main program: the marker file in the
    // data folder is emptied now and deleted when the window closes.
    void TieneMarcatore();
    static QString PercorsoMarcatore();

    // The memory continuation of a typed character (lower case); d is emptied when the
    // character has been used.
    void DaMemoria(QString& d);
    // The calculator's evaluator with this window's memory options.
    void CalcolaEspressione(QString& g, double& r, const QString& d);
    void CalcolaParentesi(QString& f, double& r);

    // The tape box in use and its text with CR LF line breaks.
    QPlainTextEdit* NastroInUso() const;
    Calcolatrice::StatoNastro Nastro() const;
    void ImpostaNastro(const Calcolatrice::StatoNastro& nastro);

    QString FormatoRisultato() const { return formato_; }

    // Enter on the caret's line, as the button "O.K." does.
    void Calcola();
    // The three sizes: 0 "&MAX", 1 "me&Dio", 2 "mi&Nimo".
    void ScegliDimensione(int indice);
    std::array<QSize, 3> Dimensioni() const { return dimensioni_; }
    // Shows (non-zero) or hides the help text over the tape.
    void MostraGuida(int mostra);
    // Hands a text to the desktop's text editor.
    void EsportaBloccoNote(const QString& testo);
    // What the window does each time it becomes active: sizes, a fresh tape line, focus.
    void Attivazione();
    // The commands of the menu "Comandi".
    void ApreEspressioni();
    void ApreCalendario();

    static QString TestoGuida();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void CostruisceControlli();
    void DisponePannelloInferiore();
    void RipristinaImpostazioni();
    Calcolatrice::ImpostazioniCalcolatrice ImpostazioniAttuali() const;
    void CambiaAcapo(bool acapo);
    void TastoNumerico(int indice);
    void Digita(QChar carattere);
    void Invio(bool daTastiera);
    void Converte(int indice);
    bool TastoNastro(QPlainTextEdit* casella, QKeyEvent* tasto);
    void CalcolaDimensioni();
    QSize Cornice() const;
    QRect AreaSchermo() const;
    void ApplicaMinimo();
    void TieneSulloSchermo();
    void RidaFuocoNastro();

    QList<QPlainTextEdit*> text1_;
    QPlainTextEdit* text4_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QCheckBox* check4_ = nullptr;
    QList<QCheckBox*> check2_;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QList<QPushButton*> cmdNum_;
    QList<QPushButton*> cmdConverte_;
    QList<QPushButton*> cmdOK_;
    QPushButton* cmdAllarga_ = nullptr;
    QWidget* picture1_ = nullptr;
    QWidget* picture2_ = nullptr;
    QWidget* picture3_ = nullptr;
    QMenu* mnuComandi_ = nullptr;

    QString formato_ = Calcolatrice::FormatoPredefinito;
    int acapo_ = 0;
    std::array<QSize, 3> dimensioni_{};
    QRect geometriaPrimaDellaGuida_;
    bool marcatoreTenuto_ = false;
    bool primaAttivazione_ = true;
};
