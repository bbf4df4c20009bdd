#pragma once
// Worksheet commands that add, change or clear many measurement rows at once, without the
// window: rebar weight rows, the copy of the row above, the removal of empty rows, the
// partial sum of a block and the clearing of a chapter's numbers. Each keeps the items'
// code-row indexes and the article quantities in step through the bill's engine; what the
// user must read or answer is handed back as text.

#include <QString>

class MotoreComputo;

namespace MessaggiRighi {
inline const QString SelezionaUnRigo =
    QStringLiteral("Occorre selezionare almeno un rigo per eseguire l'operazione richiesta.");
inline const QString SenzaRighiCodice =
    QStringLiteral("Operazione consentita solo se non sono selezionati Righi-Codice.");
inline const QString SelezionaDueRighi =
    QStringLiteral("Occorre selezionare almeno due righi-dati per eseguire l'operazione richiesta.");
inline const QString SommaCorpiDopera =
    QStringLiteral("Non vi sono righi da sommare in un capitolo dedicato alla contabilità di Corpi d'Opera.");
inline const QString SommaACorpo = QStringLiteral("Non vi sono righi da sommare per un Articolo \"a Corpo\".");
inline const QString QuantitaParziale = QStringLiteral("Quantità parziale = ");
} // namespace MessaggiRighi

// The code rows of chapter k give their items' "ic" again from where they stand (after rows
// were inserted or removed).
void RiallineaIndici(MotoreComputo& m, int k);

// An empty row opened below the code row r of chapter k (after the row naming the article a
// percentage applies to, when there is one), for the article of that code row. Its index; 0
// when r is not a code row.
int ApreRigoSottoCodice(MotoreComputo& m, int k, int r);

// PesoTondini over the rows: the dialog's answer (split at "kg") becomes a weight row at
// row r of chapter k, preceded by a description row when the answer has one; the article's
// quantity follows. The weight row's index; 0 when nothing was inserted.
int InserisceRighiTondini(MotoreComputo& m, int k, int r, const QString& risultato);

// ModificaTondini over rows primo … ultimo of chapter k: the refusal for the user, or "".
QString ControllaBloccoTondini(const MotoreComputo& m, int k, int primo, int ultimo);
// Each row whose H/weight begins "kg" takes peso and its quantity again; the articles
// follow. The number of rows changed.
int ModificaPesiTondini(MotoreComputo& m, int k, int primo, int ultimo, const QString& peso);

// CopiaSu: a new row r taking cells 1 to 7 of the row above ("," read as "."). False when
// the row above cannot be copied (inside a paragraph, an article's reference row, a code
// row).
bool CopiaRigoSopra(MotoreComputo& m, int k, int r);

// EliminaRighiVuoti over every chapter; cursore is the cursor row of chapter corrente and
// moves with the rows removed above it. The number of rows removed.
int EliminaRighiVuoti(MotoreComputo& m, int corrente, int& cursore);

// The partial sum of rows primo … ultimo of chapter k.
struct SommaParzialeRighi {
    QString rifiuto;        // the refusal for the user ("" when the sum can be made)
    int ultimo = 0;         // the block's last row, extended to the end of its numbered row
    int voce = 0;           // the article of the block's first row
    double partiUguali = 0; // lengths with their equal parts
    double lunghezze = 0;   // lengths without
    double quantita = 0;
    QString domanda; // the question for the user ("" when the quantity sum is 0)
};
SommaParzialeRighi SommaParziale(const MotoreComputo& m, int k, int primo, int ultimo);
// The answer Yes: the comment row after the block. Its index.
int InserisceSommaParziale(MotoreComputo& m, int k, const SommaParzialeRighi& somma);
// A number in the shortest general form with the Italian decimal comma.
QString NumeroGeneraleItaliano(double valore);

// EliminaDati over chapter k: measurement numbers emptied (texts kept), article quantities
// and amounts emptied (prices kept), lump-sum quantities 1, references 0. The caller
// recalculates the bill.
void EliminaDatiCapitolo(MotoreComputo& m, int k);
