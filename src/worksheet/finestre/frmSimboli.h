#pragma once
// "Simboli": the special characters that descriptions need and the keyboard lacks, in a grid
// of 3 × 5 with the Alt code that types each one. The opener shows it modally and takes the
// first character of the chosen cell (Scelto); "Preferito" makes the chosen symbol the one of
// the quick symbol buttons and keeps it in the settings file.

#include <QDialog>
#include <QString>

class QTableWidget;
class QPushButton;

// The symbols of the grid, row by row, with their Alt codes (code page 850).
struct SimboloSpeciale {
    QChar simbolo;
    int codiceAlt;
};
const QList<SimboloSpeciale>& SimboliSpeciali();

class frmSimboli : public QDialog {
    Q_OBJECT
public:
    explicit frmSimboli(QWidget* parent = nullptr);

    // RegistraForm: the preferred-symbol button of a requesting dialog other than the
    // worksheet, which takes the symbol made preferred.
    void RegistraForm(QPushButton* pulsantePreferito) { preferitoRichiedente_ = pulsantePreferito; }
    // The symbol chosen ("" for nothing) once the dialog closed.
    QString Scelto() const;
    QTableWidget* Griglia() const { return griglia_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Riempie();
    void Preferito();
    void Chiude();

    QTableWidget* griglia_ = nullptr;
    QPushButton* preferitoRichiedente_ = nullptr;
    bool nienteScelto_ = false;
};

// The symbol chosen in the dialog shown modally over genitore ("" for nothing);
// pulsantePreferito as for RegistraForm.
QString ScegliSimbolo(QWidget* genitore, QPushButton* pulsantePreferito = nullptr);
