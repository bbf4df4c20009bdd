#pragma once
// Safety incidences by category of works from the regional guideline built into the program,
// and the list of reference documents of the analyses ("0_Riferimenti": title, Tab, code R01…).

#include "core/Messaggi.h"

#include <QList>
#include <QString>

struct RigaLineeGuida {
    QString categoria;
    QString percentuale; // "1.25"
};

inline const QString TitoloLineeGuida = QStringLiteral("Linee Guida Regione Lombardia - DGR n.43168 del 21/05/99");
inline const QString RegioneLineeGuida = QStringLiteral("Lombardia");

// The 78 categories in their order; another region has no table.
const QList<RigaLineeGuida>& TabellaLineeGuida();
QList<RigaLineeGuida> LineeGuida(const QString& regione);

struct DocumentoRiferimento {
    QString titolo;
    QString codice; // "R01"
};

namespace MessaggiRiferimenti {
inline const QString UnicoDocumento = QStringLiteral("Impossibile eliminare l'unico documento in archivio");
inline const QString ConfermaElimina = QStringLiteral("Sicuro di voler eliminare il rigo selezionato ?");
} // namespace MessaggiRiferimenti

// The reference documents in the order shown. A deleted document keeps its code with an
// empty title, except the highest-numbered one at the end of a list in code order, which
// leaves it, so that codes never repeat.
class ListaRiferimentiAnalisi {
public:
    QList<DocumentoRiferimento> documenti;

    // One document per line; a line without Tab is a title with an empty code. The list is
    // sorted by code. A missing file is an empty list.
    bool Carica(const QString& percorso, QString* errore = nullptr);
    bool Salva(const QString& percorso, QString* errore = nullptr) const;
    // A new document with the code after the highest one in the list; its row.
    int Aggiunge(const QString& titolo);
    void Modifica(int riga, const QString& titolo);
    // False with the message when it may not be deleted; riga may move up.
    bool PuoEliminare(QString* messaggio = nullptr) const;
    void Elimina(int& riga);
    void OrdinaPerCodice();
};
