/*
 * Loads, looks up, edits and stores two lists kept as alternating lines, a key at each even index
 * and its data right after it. Loading reads both files into lines and passes them through a
 * converter that rewrites entries of older forms, so lookups and changes deal with one flat
 * layout. Saving turns each list into a write or a deletion and hands the two over as one set.
 */
#include "worksheet/file/ListeLavoro.h"

#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "worksheet/motore/TipiRigo.h"

#include <QFile>
#include <QFileInfo>

// Fields missing from campi come out empty and those past the tenth are dropped, so the line has
// ten Tabs as long as no field holds one itself.
QString RigaCorretto(const QStringList& campi)
{
    QString riga;
    for (int i = 0; i < 10; ++i)
        riga += campi.value(i) + QLatin1Char('\t');
    return riga;
}

QStringList CampiCorretto(const QString& riga)
{
    // A line made by RigaCorretto splits into eleven pieces, the last one empty after the final
    // Tab; the cut to ten drops it, while a shorter line is padded first.
    QStringList campi = riga.split(QLatin1Char('\t'));
    while (campi.size() < 10)
        campi << QString();
    return campi.mid(0, 10);
}

void CaricaListaCorretti(QStringList& corretti, const QStringList& righe)
{
    corretti.clear();
    // The bound on i + 1 leaves out a last key without data: five lines give the pairs 0-1 and
    // 2-3.
    for (qsizetype i = 0; i + 1 < righe.size(); i += 2) {
        const QString& chiave = righe.at(i);
        const QString& dati = righe.at(i + 1);
        if (!chiave.contains(Segno::Separatore2) && dati.contains(Segno::Marcatore))
            AggiungeArticoloCorretto(corretti, {chiave, dati});
        else
            corretti << chiave << dati;
    }
}

QStringList LeggeListaRif(const QStringList& righe, const std::function<bool(const QString&)>& eTariffa)
{
    QStringList lista;
    for (qsizetype i = 0; i + 1 < righe.size(); i += 2) {
        const QString& chiave = righe.at(i);
        const QString& dati = righe.at(i + 1);
        if (!chiave.contains(QLatin1Char('\t'))) {
            // Old form: the data line is laid out like an old code row.
            qsizetype m = dati.indexOf(Segno::Prezzo);
            // The price mark counts only at column 30, else the other mark is looked for. With m =
            // 30, counting from 0, the code is in columns 5 to 18, the unit in 24 to 29, the price
            // in 31 to 43 and the price list from 44 on.
            if (m != 30)
                m = dati.indexOf(Segno::Marcatore);
            const QString codice = TrimSpazi(dati.mid(5, 14));
            const QString unita = m >= 6 ? TrimSpazi(dati.mid(m - 6, 6)) : QString();
            const QString prezzo = TrimSpazi(dati.mid(m + 1, 13));
            const QString tariffa = TrimSpazi(dati.mid(m + 14));
            lista << codice + QLatin1Char('\t') + tariffa << unita + QLatin1Char('\t') + prezzo;
            continue;
        }
        const QString primo = chiave.section(QLatin1Char('\t'), 0, 0);
        const QString secondo = chiave.section(QLatin1Char('\t'), 1);
        // Turned round only when the two answers tell the fields apart; if both or neither are
        // price lists the key stays as written. eTariffa is tested first because calling an empty
        // std::function throws.
        if (eTariffa && eTariffa(primo) && !eTariffa(secondo))
            lista << secondo + QLatin1Char('\t') + primo << dati;
        else
            lista << chiave << dati;
    }
    return lista;
}

int TrovaChiaveLista(const QStringList& lista, const QString& chiave)
{
    // An index returned here has a data line after it, which DatiLista and ImpostaLista rely on.
    // Of duplicate keys the first one wins.
    for (qsizetype i = 0; i + 1 < lista.size(); i += 2) {
        if (lista.at(i).compare(chiave, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QString DatiLista(const QStringList& lista, const QString& chiave)
{
    const int i = TrovaChiaveLista(lista, chiave);
    return i >= 0 ? lista.at(i + 1) : QString();
}

void ImpostaLista(QStringList& lista, const QString& chiave, const QString& dati)
{
    // A key already present keeps its own spelling, even when chiave differs from it in case; only
    // the data line changes.
    const int i = TrovaChiaveLista(lista, chiave);
    if (i >= 0)
        lista[i + 1] = dati;
    else
        lista << chiave << dati;
}

void CaricaListeLavoro(const QString& cartella, QStringList& corretti, QStringList& rif, QStringList* errori,
                       const std::function<bool(const QString&)>& eTariffa)
{
    // Both lists are most often missing: their folder is listed once for the two.
    const QStringList trovati = TrovaNellaCartella(cartella, {ListeLavoro::NomeCorretti, ListeLavoro::NomeRiferimenti});
    auto legge = [&](const QString& percorso) {
        QStringList righe;
        if (percorso.isEmpty())
            return righe;
        QString errore;
        if (!LeggeRigheFile(percorso, righe, &errore) && errori)
            *errori << errore;
        // Only reported here: the unpaired line is dropped later by the loop bounds of the two
        // converters.
        if (righe.size() % 2 != 0 && errori)
            *errori << QStringLiteral("Il file «%1» è incompleto: l'ultima voce è stata ignorata.").arg(percorso);
        return righe;
    };
    // The indexes follow the order in which the names were given to TrovaNellaCartella.
    CaricaListaCorretti(corretti, legge(trovati.at(0)));
    rif = LeggeListaRif(legge(trovati.at(1)), eTariffa);
}

QList<FileInsieme> FileListeLavoro(const QString& cartella, const QStringList& corretti, const QStringList& rif)
{
    QList<FileInsieme> file;
    auto aggiunge = [&](const QString& nome, const QStringList& lista) {
        const QString esistente = TrovaPercorso(UnisciPercorso(cartella, nome));
        // An existing file keeps the spelling of its name.
        const QString nomeFile = esistente.isEmpty() ? nome : QFileInfo(esistente).fileName();
        // An empty list becomes a deletion only if its file exists; with neither list nor file the
        // set gets no entry.
        if (lista.isEmpty()) {
            if (!esistente.isEmpty())
                file.append({nomeFile, {}, true});
            return;
        }
        file.append({nomeFile, ACp1252(UnisceRighe(lista)), false});
    };
    aggiunge(ListeLavoro::NomeCorretti, corretti);
    aggiunge(ListeLavoro::NomeRiferimenti, rif);
    return file;
}

bool ScriveListeLavoro(const QString& cartella, const QStringList& corretti, const QStringList& rif, QString* errore)
{
    return ScriveFileInsieme(cartella, FileListeLavoro(cartella, corretti, rif), errore);
}
