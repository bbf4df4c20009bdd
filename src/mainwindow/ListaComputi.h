#pragma once
// The rows of the file manager's bill list, computed from each bill's header and the work's
// general data: annotation or statement state, date, measured and lump-sum amounts and, under
// a contract percentage, their net amounts.

#include <QList>
#include <QString>
#include <QStringList>

// What the list takes from the work's "0_dgl".
struct DatiListaLavoro {
    QString progettoRiferimento = QStringLiteral("Progetto01");
    double percentuale = 0;   // signed: negative rebate, positive increase
    QString testoPercentuale; // as stored
    QString valuta = QStringLiteral("Euro");
    int decimali = 2;
    bool danneggiato = false; // "0_dgl" could not be read: the defaults above stand
    QString messaggio;
};
DatiListaLavoro LeggeDatiListaLavoro(const QString& cartella);
// "Aumento Contrattuale= …%", "Ribasso Contrattuale= …%" or "Ribasso non assegnato".
QString TestoRibassoLavoro(const DatiListaLavoro& dati);

struct RigaListaComputi {
    QString nome;
    bool riferimento = false; // the work's reference project ("X" in column 0)
    QString annotazione;      // column 2 as shown
    QString coppia;           // the iteration pair kept behind the annotation ("" when none)
    QString data;             // column 3
    QString misura;           // column 4: T - L
    QString nettoMisura;      // column 5 (hidden)
    QString corpo;            // column 6: L
    QString nettoCorpo;       // column 7 (hidden)
    double importoMisura = 0;
    double importoCorpo = 0;
    bool leggibile = true; // the header could be read
};

// The first six lines of a bill, read without taking in the rest of the file.
bool LeggeTestaComputo(const QString& percorso, QStringList& righe, int quante = 6);

// One row. riferimentoLavoro is the name of the reference project's row (what a statement
// without its own reference shows), "" when the list has none.
RigaListaComputi CalcolaRigaComputo(const QString& cartella, const QString& nome, const DatiListaLavoro& dati,
                                    const QString& riferimentoLavoro);
// Every row of the work, in the order of nomi.
QList<RigaListaComputi> CalcolaListaComputi(const QString& cartella, const QStringList& nomi,
                                            const DatiListaLavoro& dati);

// The parts of a statement's line 1: the date part (before code 1 and the "SF" tag), its date,
// and the state the list shows ("Sal Fittizio", "Sal Fittizio(+)", the issued certificate's
// amounts, or "Sal in corso").
QString DataDaRigaUno(const QString& rigaUno);
QString StatoSal(const QString& rigaUno, bool* fittizio = nullptr);
