#pragma once
// The folder controls through which the price-list window and the analysis source picker
// browse other works for their internal prices: the drive list, the folder tree (with the
// hidden folder list it mirrors) and the buttons INTERNI and Interni.2.

#include "prices/ricerca/PrezziAltriLavori.h"

#include <QWidget>

class GrigliaCartelle;
class ListaCartelle;
class ListaUnita;
class QPushButton;

class CartelleInterni : public QWidget {
    Q_OBJECT
public:
    // selettoreAnalisi: the picker's rule for INTERNI (StatoPulsantiInterni).
    explicit CartelleInterni(bool selettoreAnalisi, QWidget* genitore = nullptr);

    QString Cartella() const;
    // Moves the folder list (the change follows as the user's would); false when unreachable.
    bool ImpostaCartella(const QString& percorso);
    // The tree rebuilt; the width its widest name needs, in pixels.
    int Popola();
    int Larghezza() const { return larghezza_; }
    // Captions and enabling of INTERNI and Interni.2 for the folder shown.
    void ArchivioIn2();
    const PulsantiInterni& Stato() const { return stato_; }

    GrigliaCartelle* Albero() const { return albero_; }
    ListaUnita* Unita() const { return unita_; }
    ListaCartelle* ListaDir() const { return cartelle_; }
    QPushButton* Pulsante(int indice) const { return indice == 2 ? interni2_ : interni_; }

signals:
    // The folder list moved (tree and buttons already refreshed).
    void CartellaCambiata(const QString& percorso);
    // INTERNI (1) or Interni.2 (2) pressed while enabled.
    void InterniPremuto(int indice);

private:
    bool selettore_;
    int larghezza_ = 0;
    PulsantiInterni stato_;
    ListaUnita* unita_ = nullptr;
    ListaCartelle* cartelle_ = nullptr;
    GrigliaCartelle* albero_ = nullptr;
    QPushButton* interni_ = nullptr;
    QPushButton* interni2_ = nullptr;
};
