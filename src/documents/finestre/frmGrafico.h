#pragma once
// "Incidenze percentuali dei singoli articoli rispetto al costo complessivo dell'opera": the
// incidence table GrigliaIncidenze as the summary filled it, every article with its share of the
// works amount and a bar of it. Opened from the summary's "Incidenze Percentuali" it is the chart
// alone; in mode "articolo21" (the documents dialog) it lists the articles that together make up
// at least 75 % of the amount, switches to all of them and back, and prints the shown ones as a
// progress statement document (StampaArt21).

#include "accounting/GrigliaIncidenze.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTableWidget;

class frmGrafico : public QDialog {
    Q_OBJECT
public:
    // articolo21: the 75 % list with its document; otherwise the chart only. numeroSal: the
    // statement of the bill (its note is told at the first showing).
    frmGrafico(const QList<RigaIncidenza>& righe, bool articolo21, int numeroSal = 0, QWidget* genitore = nullptr);

    // Prints the rows shown; the caller writes and offers the document over finestra. Without
    // it "Stampa Documento" stays greyed.
    std::function<void(QWidget* finestra, const QList<RigaIncidenza>& mostrate)> stampa;

    // The switch (cmdOK(1)): between the 75 % view and all the rows.
    void Commuta();
    void StampaArt21();
    // Heading click outside mode "articolo21": sorts by that column, ascending then descending.
    void OrdinaColonna(int colonna);
    bool VistaSettantacinque() const { return settantacinque_; }
    QList<RigaIncidenza> RigheMostrate() const;
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Riempie();
    void ApplicaVista();

    QList<RigaIncidenza> righe_;
    bool articolo21_ = false;
    int numeroSal_ = 0;
    bool settantacinque_ = false;
    bool attivato_ = false;
    int ordine_ = 0; // 0 none, 1 ascending, 2 descending
    QTableWidget* FGrid1_ = nullptr;
    QPushButton* cmdOK_[3] = {};
};

inline const QString TestoSettantacinque =
    QStringLiteral("Visualizza solo le voci che insieme rappresentano almeno il 75% dell'importo complessivo "
                   "(art.21 L.109/94)");
inline const QString TestoVisualizzaTutto = QStringLiteral("VISUALIZZA TUTTO");
