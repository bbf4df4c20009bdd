#pragma once
// Blocks of rows cut or deleted during the run, kept so that the user can paste one back
// (the recovery window shows them). One entry per deletion, in order; an entry used up by a
// recovery stays as an empty place, so the others keep their positions.

#include <QList>
#include <QString>
#include <QStringList>

struct BloccoEliminato {
    // The chapter the block came from: its title, " - " and its code (for information only).
    QString titolo;
    // The rows in the block buffer's form (24 cells joined by Tab); empty once recovered.
    QStringList righe;
    bool Vuoto() const { return righe.isEmpty(); }
};

class BlocchiEliminati {
public:
    const QList<BloccoEliminato>& Blocchi() const { return blocchi_; }
    // A new block becomes the shown one; a block without rows is not kept.
    void Aggiunge(BloccoEliminato blocco);
    // Whether any kept block still holds rows.
    bool HaBlocchi() const;
    // The shown block (index into Blocchi()), -1 when none.
    int Visibile() const { return visibile_; }
    // On showing the window: with no block shown, the most recent one holding rows.
    void MostraUltimo();
    // Browsing from the shown block: "I<" first, "<" previous, ">" next, ">I" last holding rows.
    // False when nothing changes.
    bool Primo();
    bool Precedente();
    bool Successivo();
    bool Ultimo();
    // The shown block used up by a recovery: its rows go (the place stays), nothing is shown.
    void Consuma(int indice);
    void Svuota();

private:
    bool Vai(int indice);
    QList<BloccoEliminato> blocchi_;
    int visibile_ = -1;
};

// The blocks of the run, until the editable bill's window closes.
BlocchiEliminati& DepositoBlocchi();
