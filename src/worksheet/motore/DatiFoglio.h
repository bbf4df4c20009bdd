#pragma once
// The data of one worksheet window: the bill's rows, header and cursor state, and the
// work lists it saves beside the bill. The window draws it; everything else reaches its
// rows through ListaDati.
//
// Rows for the worksheet engine and the window (righi.lstQ[k], chapter k from 1):
//   const RigoFoglio& r = righi.lstQ.at(k).at(i);   row i of chapter k (0 = header row)
//   r.Cella(j)   QStringView of cell j (0 text, 1 mark, 2 equal parts, 3 length, 4 width,
//                5 height/weight, 6 "=", 7 quantity); valid until that row changes
//   r.Testo(j)   the same as a QString of its own
//   r.Tipo()     TipoRigo: Codice, Riferimento, Medie, ArticoloRiferimento, PrezzoCorpo,
//                MisuraOCommento (kept up to date when cell 0 is written)
//   righi.lstQ[k][i].ImpostaCella(j, valore)   writes one cell, as given
//   righi.lstQ[k].insert(i, RigoFoglio::DaLinea(...)) / removeAt(i)   rows in and out
// Cell writes that follow the program's rules (trimming, current chapter and row) go through
// ListaDati; VistaCella and Cella read without copying the row.

#include "worksheet/file/FileComputo.h"

#include <QList>
#include <QString>
#include <QStringList>

// What other windows read of the worksheet state (LeggeVariabili).
struct VariabiliFoglio {
    int nSub = 0;
    int prp = 0; // last item of the chapter before the current one
    int np = 0;  // numbering offset: shown number = item + np
    int pz = 0;  // current article (item), 0 = none
    int S = 0;   // current chapter
    int RgAttivo = 0;
};

class DatiFoglio {
public:
    // Chapter and row that ListaDati reads as the current ones.
    static constexpr int Corrente = 30000;
    // Value that makes ListaDati read instead of write.
    static inline const QString Lettura = QStringLiteral("¿");

    ContestoComputo contesto;
    TestataComputo testata;
    RighiCapitolo righi;
    int CapitoloAttivo = 1;
    int RgAttivo = 1;
    int ArticoloAttivo = 0;
    // UltimoArticoloCapitolo[k]: number of the last item of chapter k; element 0 is 0.
    QList<int> UltimoArticoloCapitolo{0};
    QList<double> TotaliCapitolo{0};
    QString RigoInModifica;
    QString RigoCodiceCorrente;
    // Work lists of the folder, pairs of lines (key, data).
    QStringList ListaCorretti;
    QStringList ListaRif;
    // The bill's file was damaged when read (or its rows lost their items): it is never
    // saved over.
    bool FileComputoDanneggiato = false;
    // The prices companion of this bill proved damaged: the bill is never saved.
    bool FilePrezziDanneggiato = false;
    // Row count noted by AggiungeRighi before a change; whether the item indexes had their
    // first check in the life of the window.
    int RigheRicordate = 0;
    bool PrimoControlloFatto = false;

    int ScartoNumerazione() const { return testata.ScartoNumerazione(); }

    // The one cell accessor of the rows. S chapter (Corrente: the current one), I row
    // (Corrente: the current row, -1: the last row), J column 0 to 7; S and I are given
    // back as the values they stood for. A == Lettura reads the cell; any other A is
    // written (trimmed; column 0 only on the right) and left trimmed in A, and "" comes
    // back. A cell that does not exist reads "" and a write to it is ignored.
    QString ListaDati(int& S, int& I, QString& A, int J, GrigliaCapitolo* griglia = nullptr);
    // Plain read of one cell of the rows: a view (valid until that row changes) or a copy;
    // "" outside the rows.
    QStringView VistaCella(int S, int I, int J) const;
    QString Cella(int S, int I, int J) const;

    VariabiliFoglio LeggeVariabili() const;
    // nps in: a chapter; out: its last item (unchanged when there is none).
    int UltimoArticolo(int nps) const;

    // Fills the rows from a bill just read; an empty bill gets chapter 1 with its empty row.
    void Carica(ComputoLetto&& letto);
};
