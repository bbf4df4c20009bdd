#pragma once
// Fictitious progress statements: when the accounting of a work starts (or resumes) at
// statement k, the statements before it are marked fictitious ("SF"), the one just before it
// "SF+" (the only one whose content counts: the quantities already accounted), and statement k
// "SF" and the number of its first article. The marks stand at the end of header line 1; the
// statements that are missing are created as empty bills, all in one write.

#include <QList>
#include <QString>
#include <QStringList>

struct RigaSalFittizio {
    QString nome;                     // "SAL_04"
    bool fittizio = false;            // "Fittizio" or "Reale"
    QString marca;                    // what follows "SF": "+", the first article number, or ""
    QString data, lordo, certificato; // the fields of header line 1 before code 1
    bool certificatoPresente = false; // line 1 holds a Tab
    bool esiste = true;               // the bill is in the folder

    bool operator==(const RigaSalFittizio&) const = default;
};

// The mark of a statement from its header line 1: everything from its first "SF".
QString MarcaDellaRiga(const QString& riga1);
// The rows of the statements of a folder, in order of number.
QList<RigaSalFittizio> CaricaSalFittizi(const QString& cartella);

// k the statement from which the accounting resumes (0: every statement real), n the number
// of its first article. False, with the message, when k or n is refused (nothing changes).
bool ApplicaSalFittizi(QList<RigaSalFittizio>& righe, int k, int n, QString* messaggio = nullptr);

// The row of the resume statement (1-based) and its first article, for the entry panel; 0 when
// no row holds a number.
int RigaDiRipresa(const QList<RigaSalFittizio>& righe, int* articolo = nullptr);

// The mark a row writes: "SF" for a fictitious row, then its mark column; a number alone gets
// "SF" in front.
QString MarcaDaScrivere(const RigaSalFittizio& riga);

struct EsitoSalFittizi {
    QString ripresa; // the resume statement's path when its bill was created here, else ""
    QString marca;   // its mark ("SF" and the number)
};
// Writes the marks into header line 1 of every statement (the rest of each bill unchanged) and
// creates the missing ones as empty bills, all as one write. False, with the reason.
bool ScriveSalFittizi(const QString& cartella, const QList<RigaSalFittizio>& righe, EsitoSalFittizi& esito,
                      QString* errore = nullptr);

namespace TestiSalFittizi {
inline const QString KMinimo =
    QStringLiteral("Il numero del SAL da cui si vuole riprendere la contabilità deve essere almeno pari a 2.");
inline const QString NMinimo = QStringLiteral("Il numero da assegnare al 1° articolo del SAL da cui riprendere la "
                                              "contabilità deve essere almeno pari a 3.");
} // namespace TestiSalFittizi
