#pragma once
// "Associazione  Voci di Computo a:": the bill's items distributed over the categories of the
// grouping editor's grid. Left the items not yet assigned, right those of the current group,
// below the groups, in the middle the move buttons and the chapters. The lists and the moves
// are the model ModelloAssociazioni; saving writes the editor's grid and asks the editor to save.

#include "chapters/AssociazioneVoci.h"

#include <QDialog>
#include <functional>
#include <memory>

class GrigliaFlex;
class QLabel;
class QPushButton;

class frmAssociazioni : public QDialog {
    Q_OBJECT
public:
    // griglia: the editor's category grid; salva: the editor's save (cmdOK_Click(2)).
    frmAssociazioni(GrigliaCategorie& griglia, const ComputoGruppi& computo, std::function<bool()> salva,
                    QWidget* genitore = nullptr);
    ~frmAssociazioni() override;
    static frmAssociazioni* Esempio();

    // Fills the lists from the bill and the grid (the activation).
    void Carica();
    // The automatic mode: every item of chapter k to category k, saved, without showing.
    bool AssegnaAutomaticamente();

    ModelloAssociazioni& Modello() { return modello_; }
    GrigliaFlex* Lista(int indice) const { return FGrid1[indice]; }
    GrigliaFlex* Capitoli() const { return FGrid2; }

    // 0 save and close, 1 cancel, 2 save, 3 "Svuota Tutto".
    void cmdOK_Click(int indice);
    // 0 the marked unassigned items into the current group, 1 back.
    void cmdSposta_Click(int indice);
    // 0..2 select all, none, invert on the left list; 3..5 on the right one.
    void LbSel_Click(int indice);
    void MostraVociGruppo(int g);
    // A click on the chapter list: column 0 marks in the left list, column 2 in the right one.
    void ClicCapitolo(int riga, int colonna);
    // A click on a list's column header: sorted by it, alternating.
    void OrdinaLista(int lista, int colonna);
    QString TestoTotaleGruppi() const;
    QString TestoTotaleGruppo() const;
    QString TestoPercentuale() const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void CreaControlli();
    void RiempieLista(int lista);
    void RiempieGruppi();
    void AggiornaTotali();
    void Informazioni();
    void Modificato();
    void MarcheDallaLista(int lista);
    bool RiportaAssociazioni();

    struct Esempio_;
    std::shared_ptr<Esempio_> esempio_; // the sample bill and grid of the screenshot
    GrigliaCategorie* griglia_;
    ComputoGruppi computo_;
    std::function<bool()> salva_;
    ModelloAssociazioni modello_;
    bool crescente_[2][7] = {};
    int ultimaLista_ = 0;

    GrigliaFlex* FGrid1[3] = {};
    GrigliaFlex* FGrid2 = nullptr;
    QPushButton* cmdSposta[2] = {};
    QLabel* lbForm1 = nullptr;
    QPushButton* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lbTotProg = nullptr;
    QLabel* lbTotaleGruppi = nullptr;
    QLabel* lbTotaleGruppo = nullptr;
    QLabel* label8[4] = {};
};
