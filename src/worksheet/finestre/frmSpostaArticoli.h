#pragma once
// "Procedura per il cambio di posizione (o eliminazione) degli articoli con tutti i dati
// associati": the articles of the current chapter listed in the item table's columns, moved up,
// down or to a clicked row, sorted by a column header, deleted and taken back. What the list
// does is ListaSpostaArticoli; the worksheet applies the result (FrmDati::SpostaArticoli).

#include "worksheet/operazioni/ListaSpostaArticoli.h"

#include <QDialog>
#include <memory>

class GrigliaFlex;
class QLabel;
class QPushButton;
class QWidget;

class frmSpostaArticoli : public QDialog {
    Q_OBJECT
public:
    explicit frmSpostaArticoli(QWidget* genitore = nullptr);
    ~frmSpostaArticoli() override;

    // The chapter's item rows; riga the list row to select first (1 …).
    void Carica(const QList<QStringList>& righe, int riga);

    // As the user does it.
    void cmdMove_Click(int indice);
    void cmdElimina_Click();
    void cmdRecupera_Click();
    void cmdAnnulla_Click();
    void cmdOK_Click();
    // A click on a row of the list; in move mode it places the article.
    void FGrid1_Click(int riga);
    // A press on the header of a column (left button).
    void FGrid0_MouseDown(int colonna);
    // Rows primo … ultimo selected in the list, as a drag or Shift+click leaves them.
    void SelezionaRighe(int primo, int ultimo);

    // Cancelled: the explanation label is empty and nothing is to be applied.
    bool Annullato() const;
    QList<int> Ordine() const { return lista_->Ordine(); }
    QList<int> Eliminati() const { return lista_->Eliminati(); }
    ListaSpostaArticoli& Lista() { return *lista_; }

    static QString Spiegazione();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void ImpostaColonne();
    void MostraSuggerimento(bool mostra);
    void MostraCorrente();

    GrigliaFlex* fGrid0_ = nullptr;
    GrigliaFlex* fGrid1_ = nullptr;
    std::unique_ptr<ListaSpostaArticoli> lista_;
    QLabel* label1_ = nullptr;
    QWidget* picture3_ = nullptr;
    QPushButton* cmdMove_[3] = {};
    QPushButton* cmdElimina_ = nullptr;
    QPushButton* cmdRecupera_ = nullptr;
    QPushButton* cmdAnnulla_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    int primaSelezionata_ = 0;
    int ultimaSelezionata_ = 0;
    int rigaIniziale_ = 1;
};

namespace MessaggiSpostaArticoli {
QString DomandaElimina();
} // namespace MessaggiSpostaArticoli
