#pragma once
// "Gestione Prezzi e Incidenze": the work's coded articles in one grid, as the worksheet fills
// it (PrezziLavoro.h), edited by the tender's rules (ModificaPrezziLavoro.h). The window only
// edits its rows; on "&O.K." it hands back the corrected-article list the grid stands for, and
// the worksheet applies it to the bill.

#include "worksheet/operazioni/ModificaPrezziLavoro.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// What the window needs of the bill besides its rows.
struct ContestoGestionePrezzi {
    bool solaLettura = false; // the current bill is read-only: nothing is written
    bool sal = false;         // a progress statement
    QString cartellaLavoro;   // the work folder (its bills for the list of users)
    QString computoCorrente;  // file name of the current bill
    QString valutaLavoro = QStringLiteral("Euro");
};

class frmGestPrezzi : public QDialog {
    Q_OBJECT
public:
    explicit frmGestPrezzi(QWidget* genitore = nullptr);

    // The rows as the filler made them (column 0 the sort key), cut to the price-list names
    // and kept as the snapshot.
    void Carica(const GrigliaPrezziLavoro& griglia, const RegolePrezziLavoro& regole,
                const ContestoGestionePrezzi& contesto);

    // After the window hid: whether the bill is to take the grid's corrections, and them.
    bool Confermata() const { return confermata_; }
    const QStringList& Corretti() const { return corretti_; }

    const GrigliaPrezziLavoro& Griglia() const { return griglia_; }
    QTableWidget* GrigliaGestionePrezzi() const { return grid_; }

    // What a user does: a cell typed (through the editing box), the buttons.
    void DigitaCella(int riga, int colonna, const QString& testo);
    void Seleziona(int riga, int colonna);
    void Ok();
    void Annulla();
    void AnnullaModifiche();
    void RibassoUnico();
    void RimuoveArticolo();
    void RimuoveNonUtilizzati();
    void TestoModificato();
    void LineeGuida();
    void Aiuto();

    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Costruisce();
    void Dispone();
    void RiempieGriglia();
    void RiempieRiga(int riga);
    void AggiornaPannello();
    bool Modificabile(int riga, int colonna) const;
    bool Bloccata() const { return contesto_.solaLettura || contesto_.sal; }
    bool Cambiata() const;
    // A movement key of the grid; true when it was one.
    bool TastoGriglia(int tasto);
    // The bills of the work whose prices name the article; the current one first unless the
    // row is not the bill's.
    QStringList ComputiCheUsano(int riga) const;
    void CaricaListaComputi();

    GrigliaPrezziLavoro griglia_;
    QList<RigaPrezziLavoro> istantanea_;
    RegolePrezziLavoro regole_;
    ContestoGestionePrezzi contesto_;
    QStringList corretti_;
    QStringList computiLavoro_; // File1
    // The prices companions of the other bills, lower case ("" when missing).
    mutable QHash<QString, QString> prezziComputi_;
    QString ultimoArticolo_;
    bool confermata_ = false;
    bool riempimento_ = false;

    QTableWidget* grid_ = nullptr;
    QLabel* label3_ = nullptr;
    QPlainTextEdit* text1_[4] = {};
    QLabel* label2_ = nullptr;
    QLabel* aiuto_ = nullptr;
    QListWidget* list1_ = nullptr;
    QListWidget* file1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdAnnulla_ = nullptr;
    QPushButton* cmdRipristina_ = nullptr;
    QPushButton* cmdRibasso_ = nullptr;
    QPushButton* cmdLinee_ = nullptr;
};
