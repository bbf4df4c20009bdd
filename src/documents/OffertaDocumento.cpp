/*
 * Works out the texts, visibility flags and paths of the offer dialog, then performs the save the
 * user picks. Prepara must run first: it fills cartella and fileDefinitivo, which Documenti and
 * SalvaDefinitivo only read. PreparaScelta goes through Prepara with empty paths and then
 * overwrites what differs in the pick mode. SalvaDefinitivo copies the temporary document over the
 * definitive one and opens the result, reporting problems through messaggi instead of showing them
 * itself.
 */
#include "documents/OffertaDocumento.h"

#include "core/FileAtomico.h"
#include "core/Percorsi.h"
#include "core/ShellDocumenti.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "documents/DocumentoStampa.h"

#include <QDir>
#include <QFileInfo>

namespace {
}

QString NotaListaAtti()
{
    return AcapoFile + AcapoFile
        + QStringLiteral("Si segnala che la Lista dei documenti salvati in questa cartella è visualizzabile cliccando "
                         "sul pulsante \"Lista_degli_Atti_Definitivi\" della schermata \"Stampa_Atti_Contabili\" o "
                         "dal menù \"File\".");
}

// The mode follows from def alone: empty gives the list, anything else an offer. An offer with a
// bill open gets both commands; an offer without one gets only the temporary document, since there
// is no folder to save into.
void OffertaDocumento::Prepara(const QString& temp, const QString& def, bool grafico)
{
    temporaneo = temp;
    definitivo = def;
    cartella = CartellaAttiDefinitivi();
    computoAperto = !PercorsoCorrente.isEmpty();
    modo = def.isEmpty() ? ModoOfferta::Lista : ModoOfferta::Offerta;
    QString note;
    if (grafico)
        note = AcapoFile + AcapoFile + QStringLiteral("Attenzione!") + AcapoFile
            + QStringLiteral("Nel documento di stampa sarà inserita l'immagine del Crono Programma.");
    note += NotaListaAtti();
    const QString nome = QFileInfo(NormalizzaPercorso(def)).fileName();
    QString spiegazione;
    salva.clear();
    apreTemporaneo = QStringLiteral("Apre il Documento di Stampa");
    if (!def.isEmpty() && computoAperto) {
        salva = QStringLiteral("Crea Documento di Stampa e Salva in \"AttiDefintivi\" come:\r") + nome;
        spiegazione = QStringLiteral("Se si sceglie di SALVARE COME DEFINITIVO il documento prodotto verrà salvato "
                                     "nella sottoCartella \"Atti Definitivi\" automaticamente creata dal programma "
                                     "nella cartella del Lavoro corrente. In tal caso il file sarà salvato con il "
                                     "nome: \"...\\AttiDefinitivi\\")
            + nome + QStringLiteral("\".");
    } else if (!def.isEmpty()) {
        titolo = QStringLiteral("Stampa di Documento non collegato");
        spiegazione = AcapoFile + AcapoFile
            + QStringLiteral("Trattandosi di documento non collegato ad un Computo sarà creato un file temporaneo che "
                             "l'utente potrà salvare, da Word, dove meglio crede: ");
        apreTemporaneo = QStringLiteral("Crea Documento di Stampa");
    }
    nota = spiegazione + note;
    if (computoAperto)
        nota = QStringLiteral("PER LA STAMPA DEL DOCUMENTO RICHIESTO SELEZIONARE TRA LE OPZIONI DISPONIBILI.")
            + AcapoFile + AcapoFile + nota;
    // Without a folder or a file name there is no target, and the empty path makes SalvaDefinitivo
    // return false at once.
    fileDefinitivo = cartella.isEmpty() || nome.isEmpty() ? QString() : UnisciPercorso(cartella, nome);
    listaVisibile = computoAperto;
    frameVisibile = modo == ModoOfferta::Offerta;
    if (modo == ModoOfferta::Lista) {
        apreTemporaneo.clear();
        // The list has no document to open, so its command is cleared again after the common part
        // has set it. In the other branch a title already present, such as that of an unlinked
        // document, is kept.
        titolo = QStringLiteral("Lista degli Atti Definitivi relativi al Lavoro ") + CartellaDelPercorso(cartella);
    } else if (titolo.isEmpty()) {
        titolo = QStringLiteral("Documento di stampa");
    }
}

void OffertaDocumento::PreparaScelta(const QString& notaChiamante)
{
    // The empty paths leave the list's settings in place; the lines after it must follow this
    // call, because Prepara rewrites the same fields.
    Prepara(QString(), QString());
    modo = ModoOfferta::Scelta;
    frameVisibile = true;
    apreTemporaneo.clear();
    salva = QStringLiteral("Importa da documento RTF selezionato");
    nota = notaChiamante;
}

QStringList OffertaDocumento::Documenti() const
{
    // An empty path would make QDir list the program's working directory.
    if (cartella.isEmpty())
        return {};
    return QDir(cartella).entryList({QStringLiteral("*.rtf"), QStringLiteral("*.doc")}, QDir::Files,
                                    QDir::Name | QDir::IgnoreCase);
}

// The checks run from the cheapest refusal to the write. A document in use is refused before the
// overwrite question, so the user is not asked about a copy that could not be replaced.
bool OffertaDocumento::SalvaDefinitivo(const std::function<bool(const QString&)>& sovrascrive, Messaggi& messaggi) const
{
    if (fileDefinitivo.isEmpty())
        return false;
    if (DocumentoAperto(fileDefinitivo)) {
        messaggi.append({TipoMessaggio::Semplice, MessaggioDocumentoOccupato(fileDefinitivo)});
        return false;
    }
    if (QFileInfo::exists(fileDefinitivo)
        && !sovrascrive(QStringLiteral("Un file con lo stesso nome già esiste. Lo si vuole sovrascrivere ?")))
        return false;
    if (!QFileInfo::exists(temporaneo))
        return false;
    QString errore;
    QByteArray byte;
    // The old copy is replaced only by a complete new one.
    if (!LeggeFileByte(temporaneo, byte, &errore) || !QDir().mkpath(cartella)
        || !ScriveFileAtomico(fileDefinitivo, byte, &errore)) {
        messaggi.append(
            {TipoMessaggio::Errore,
             QStringLiteral("La copia definitiva \"%1\" non è stata salvata.\n%2").arg(fileDefinitivo, errore)});
        return false;
    }
    // A failed opening is only a notice: the copy is already on disk, so the result stays true.
    if (!ShellDocument(fileDefinitivo))
        messaggi.append({TipoMessaggio::Informazione, MessaggioNessunApertoreRtf(fileDefinitivo)});
    return true;
}

QString MessaggioNessunApertoreRtf(const QString& percorso)
{
    return QStringLiteral("Il documento di stampa è stato salvato in:\r\n") + NormalizzaPercorso(percorso)
        + QStringLiteral("\r\n\r\nSu questo computer nessun programma è associato all'apertura dei file RTF: "
                         "aprirlo con un programma di videoscrittura (per esempio LibreOffice Writer).");
}
