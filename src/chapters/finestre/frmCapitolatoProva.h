#pragma once
// "Prova Gestione Categorie": the categories of works with their class, a percentage typed for
// some of them, and the classification the Capitolato would write for a notional
// works amount of 1,000,000 euro. The rows and files are CategorieProva.h.

#include "chapters/CategorieProva.h"

#include <QDialog>

class GrigliaFlex;
class QLabel;
class QLineEdit;

class frmCapitolatoProva : public QDialog {
    Q_OBJECT
public:
    explicit frmCapitolatoProva(QWidget* genitore = nullptr);
    ~frmCapitolatoProva() override;

    // The list and the saved percentages read; false (the message shown) when the list is
    // missing.
    bool CaricaCategorieProva();
    // 0 close, saving the percentages when changed; 1 close without saving.
    void cmdOK_Click(int indice);
    void Command1_Click(); // "Normativa"
    void Command2_Click(); // "STAMPA"
    void Command4_Click(); // every row shown
    void Command5_Click(); // only the rows with a percentage
    // The class of a row explained (a click in column 1).
    void MostraClasse(int riga);
    // The percentage cell of a row made current with the box on it.
    void ModificaCella(int riga);

    const QList<CategoriaProva>& Righe() const { return righe_; }
    QString TestoSomma() const;
    GrigliaFlex* Griglia() const { return FGrid1; }
    QLineEdit* Casella() const { return txtEdit; }

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Ridisegna();
    void AdattaColonne();
    void TestoModificato(const QString& testo);

    QList<CategoriaProva> righe_;
    int somma_ = 0;

    GrigliaFlex* FGrid1 = nullptr;
    QLineEdit* txtEdit = nullptr;
    QLabel* Label1 = nullptr;
};

// The trial over genitore, modally.
void MostraProvaCategorie(QWidget* genitore);
