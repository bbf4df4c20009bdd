#pragma once
// "H E L P": the window in which the user replaces, for the current work only, the
// description of an article of the price management, with the tariff's own text beside it.
// (The shared sort lists it used to lend are in Liste.h.)

#include <QDialog>
#include <functional>

class Griglia;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmHelp : public QDialog {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* genitore = nullptr);

    // The article shown: code and unit, price list, unit price, the tariff's text and the
    // text the work uses now ("" when it uses the tariff's).
    void ImpostaArticolo(const QString& codiceUnita, const QString& tariffa, const QString& prezzo,
                         const QString& testoTariffa, const QString& testoLavoro);
    // Where O.K. writes: the description cell (the grid's current row, its column 4) and the
    // work's own text field of the opener.
    void ImpostaDestinazione(Griglia* griglia, QWidget* campoTestoLavoro, int colonnaDescrizione = 4);
    // Or any other receiver of the two texts (the cell's, with line breaks as two characters
    // of code 4, and the work's own).
    std::function<void(const QString& cella, const QString& testoLavoro)> Conferma;

    // Shows the window modally with O.K. and Annulla; true when confirmed.
    bool ModificaTesto();

private:
    void Ok();

    QPlainTextEdit* text1_ = nullptr;
    QPlainTextEdit* text2_ = nullptr;
    QLabel* label3_[4] = {};
    QWidget* picture1_ = nullptr;
    QPushButton* cmdOK_[2] = {};
};
