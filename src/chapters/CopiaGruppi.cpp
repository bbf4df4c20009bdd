/*
 * Converts the lines of one grouping to the layout of another purpose and replaces the target file
 * under a backup. CaricaGruppi reports which groupings exist, and EseguiCopiaGruppo then saves the
 * old target and calls ConverteRaggruppamento. That one reads the source, lets ConverteRighe build
 * the new lines in memory, and writes them only if the conversion succeeded. The last four
 * characters of a path or mode word select the purpose throughout.
 */
#include "chapters/CopiaGruppi.h"

#include "chapters/Raggruppamenti.h"
#include "core/Cartelle.h"
#include "core/FileAtomico.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Periods a converted schedule starts with: 4 months of 5 parts.
constexpr int PeriodiNuovoCrono = 20;

bool Vuota(const QString& t)
{
    return TrimSpazi(t).isEmpty();
}

} // namespace

QStringList ScopiCopiabili()
{
    // The dialog's order, and also the list that SuffissoDaDescrizione searches; a purpose added
    // here needs its text in DescrizioneGruppo too.
    return {QString(Modo::Gpp), QString(Modo::Sic), QString(Modo::Crn)};
}

QString DescrizioneGruppo(const QString& suffisso)
{
    if (suffisso == Modo::Gpp)
        return QStringLiteral("Raggruppamento Lavori a Misura per Capitolato");
    if (suffisso == Modo::Sic)
        return QStringLiteral("Raggruppamento per Incidenza Sicurezza e Manodopera");
    if (suffisso == Modo::Crn)
        return QStringLiteral("Raggruppamento per il Crono-Programma");
    return QString();
}

QString SuffissoDaDescrizione(const QString& descrizione)
{
    // The input is trimmed because CaricaGruppi puts a trailing blank after the description of the
    // current purpose.
    for (const QString& s : ScopiCopiabili())
        if (DescrizioneGruppo(s) == TrimSpazi(descrizione))
            return s;
    return QString();
}

QString FileGruppo(const QString& percorsoComputo, const QString& suffisso)
{
    return RisolviPercorso(NormalizzaPercorso(percorsoComputo) + suffisso);
}

QString CopiaRiservaRaggruppamento()
{
    return UnisciPercorso(CartellaTemp(), QStringLiteral("Zarvidoprova"));
}

StatoCopiaGruppi CaricaGruppi(const QString& percorsoComputo, const QString& testo, bool soloLettura)
{
    StatoCopiaGruppi s;
    s.scopo = testo.right(4);
    s.stato = MessaggiCopiaGruppi::GiaCreato;
    s.eliminaVisibile = true;
    for (const QString& scopo : ScopiCopiabili()) {
        // Read-only mode or an empty path makes every grouping count as absent, so nothing is
        // offered and DaMostrare() is false.
        const bool esiste = !soloLettura && !percorsoComputo.isEmpty()
            && QFileInfo(FileGruppo(percorsoComputo, scopo)).isFile();
        if (scopo == s.scopo) {
            s.descrizione = DescrizioneGruppo(scopo) + QLatin1Char(' ');
            s.fileEsiste = esiste;
            if (!esiste) {
                s.stato = MessaggiCopiaGruppi::NonCreato;
                s.eliminaVisibile = false;
            }
        } else if (esiste) {
            s.altri << DescrizioneGruppo(scopo);
        }
    }
    return s;
}

bool ConverteRighe(const QStringList& sorgente, const QString& scopoSorgente, const QString& scopoDestinazione,
                   QStringList& uscita, Messaggi& messaggi)
{
    uscita.clear();
    // The source suffix is lowered before it is compared, but the target's is not: it must be
    // spelled exactly as in Modo::Crn to get the schedule layout.
    const QString da = scopoSorgente.right(4).toLower();
    const QString a = scopoDestinazione.right(4);
    const bool crono = a == Modo::Crn;
    const bool daSic = da == QLatin1String("_sic");
    // Reports the damage and yields the false to return. The output may already hold some rows by
    // then, so callers must discard it.
    const auto danneggiato = [&messaggi]() {
        messaggi.append({TipoMessaggio::Errore, MessaggiCopiaGruppi::Danneggiato});
        return false;
    };
    if (sorgente.isEmpty())
        return danneggiato();

    // The schedule header states 4 months of 5 parts; its product, 20, must match
    // PeriodiNuovoCrono, the number of period cells written for each row.
    uscita << (crono ? QStringLiteral("\"4/5\"") : NumeroStampatoRaggruppamento(0));
    const QString campo = CampoTestataRaggruppamento(sorgente.at(0));
    int periodi = 0;
    // Works out how many period cells follow the four fixed cells of a source row: "6/5" gives 30,
    // a positive number without a slash gives 20, and zero gives none.
    const qsizetype barra = campo.indexOf(QLatin1Char('/'));
    if (barra >= 0)
        periodi = int(ArrotondaPari(ValNumero(campo.left(barra))))
            * int(ArrotondaPari(ValNumero(campo.mid(barra + 1))));
    else if (ValNumero(campo) > 0)
        periodi = PeriodiNuovoCrono;
    // A negative count, as from "-1/5", would move the read index backwards.
    if (periodi < 0)
        return danneggiato();

    const QString marca = MarcaLavoratori();
    bool conChiusura = crono;
    qsizetype i = 1;
    for (int riga = 0; i < sorgente.size(); ++riga) {
        QString descrizione = sorgente.at(i);
        // The workers marker ends the rows; the lines after it are not copied.
        if (descrizione == marca) {
            conChiusura = false;
            break;
        }
        // A row needs its four fixed cells: description, calculation data, amount and items. The
        // second is not read, because the target starts with it empty.
        if (i + 3 >= sorgente.size())
            return danneggiato();
        QString importo = sorgente.at(i + 2);
        QString voci = sorgente.at(i + 3);
        i += 4;
        // A closing row without an amount loses its name, so a schedule made from the other two
        // purposes does not copy it and gets only the one added at the end.
        if (descrizione == Parola::SmontaggioCantiere && Vuota(importo))
            descrizione.clear();
        if (daSic) {
            if (Vuota(descrizione)) {
                descrizione.clear();
                // For a schedule, the first unnamed row of a safety source ends the list; for
                // other targets such rows are copied.
                if (crono)
                    break;
            }
            const qsizetype s1 = descrizione.indexOf(Segno::Separatore1);
            if (s1 >= 0)
                descrizione = descrizione.mid(s1 + 1);
            // The incidences window's own data before Chr 18, and after each item from Chr 3:
            // they mean nothing to the other purposes.
            const qsizetype fine = voci.indexOf(Segno::FineDatiCategoria);
            if (fine >= 0)
                voci.remove(0, fine + 1);
            QStringList record = voci.split(Segno::Separatore2);
            for (QString& r : record) {
                const qsizetype coda = r.indexOf(Segno::CodaVoceAssociata);
                if (coda >= 0)
                    r.truncate(coda);
            }
            voci = record.join(Segno::Separatore2);
        }
        // The first row takes the fixed site set-up name whatever the source called it, so the
        // empty-row test below cannot drop it.
        if (riga == 0) {
            descrizione = QString(Parola::AllestimentoCantiere);
            // The reserved first row of a safety grouping holds the incidences window's data.
            if (daSic) {
                importo.clear();
                voci.clear();
            }
        }
        bool salta = false;
        if (crono && (da == QLatin1String("_gpp") || daSic)) {
            if (Vuota(descrizione) && Vuota(importo))
                salta = true;
            // Cleared only after the empty-row test: the set-up row of a schedule starts without
            // an amount.
            if (riga == 0)
                importo.clear();
        }
        // The period cells are passed over even for a row about to be skipped, otherwise the next
        // description would be read from a period cell. With 20 periods the first row starts at 1
        // and the second at 25.
        if (i + periodi > sorgente.size())
            return danneggiato();
        i += periodi;
        if (salta)
            continue;
        uscita << descrizione << QString() << importo << voci;
        if (crono)
            for (int p = 0; p < PeriodiNuovoCrono; ++p)
                uscita << QString();
    }
    if (conChiusura) {
        uscita << QString(Parola::SmontaggioCantiere);
        // The name plus 3 + 20 empty cells makes 24, the same length as the 4 + 20 cells of the
        // other schedule rows.
        for (int p = 0; p < 3 + PeriodiNuovoCrono; ++p)
            uscita << QString();
        uscita << marca;
    }
    return true;
}

bool ConverteRaggruppamento(const QString& sorgente, const QString& destinazione, const QString& scopoDestinazione,
                            Messaggi& messaggi)
{
    QStringList righe;
    QString errore;
    if (!LeggeRigheRaggruppamento(sorgente, righe, &errore)) {
        // A source that cannot be read is reported with the same message as a damaged one; the
        // reader's own error text is not shown.
        messaggi.append({TipoMessaggio::Errore, MessaggiCopiaGruppi::Danneggiato});
        return false;
    }
    QStringList convertite;
    if (!ConverteRighe(righe, sorgente.right(4), scopoDestinazione, convertite, messaggi))
        return false;
    if (!ScriveRigheFile(destinazione, convertite, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    // At most one notice is given, and the source's comes first when both ends could call for one.
    if (sorgente.right(4).toLower() == QLatin1String("_gpp"))
        messaggi.append({TipoMessaggio::Informazione, MessaggiCopiaGruppi::AvvisoSorgenteGpp});
    else if (scopoDestinazione.right(4) == Modo::Gpp)
        messaggi.append({TipoMessaggio::Informazione, MessaggiCopiaGruppi::AvvisoDestinazioneGpp});
    return true;
}

bool EseguiCopiaGruppo(const QString& sorgente, const QString& destinazione, const QString& scopoDestinazione,
                       Messaggi& messaggi)
{
    const QString riserva = CopiaRiservaRaggruppamento();
    // A backup left over from an earlier run must not be taken for the current target's content.
    QFile::remove(riserva);
    // Recorded before the conversion, which may itself create the file; without an old target
    // there is nothing to back up or put back.
    const bool esiste = QFileInfo(destinazione).isFile();
    if (esiste) {
        QDir().mkpath(CartellaDelPercorso(riserva));
        QByteArray byte;
        QString errore;
        if (!LeggeFileByte(destinazione, byte, &errore) || !ScriveFileAtomico(riserva, byte, &errore)) {
            messaggi.append({TipoMessaggio::Errore, MessaggiCopiaGruppi::RiservaNonRiuscita(errore)});
            return false;
        }
    }
    const bool fatto = ConverteRaggruppamento(sorgente, destinazione, scopoDestinazione, messaggi);
    if (!fatto && esiste) {
        // The target is written whole or not at all; the backup puts back whatever changed.
        QByteArray byte;
        if (LeggeFileByte(riserva, byte)) {
            QByteArray attuale;
            // The old bytes are written back only if the target differs from them or can no longer
            // be read, so an untouched file is not rewritten.
            if (!LeggeFileByte(destinazione, attuale) || attuale != byte)
                ScriveFileAtomico(destinazione, byte);
        }
    }
    QFile::remove(riserva);
    return fatto;
}

bool EliminaGruppo(const QString& destinazione, Messaggi& messaggi)
{
    // A file that is already absent counts as deleted.
    if (!QFileInfo(destinazione).isFile() || QFile::remove(destinazione))
        return true;
    messaggi.append(
        {TipoMessaggio::Errore, QStringLiteral("Impossibile eliminare il file ") + destinazione + QLatin1Char('.')});
    return false;
}

namespace MessaggiCopiaGruppi {

QString ConfermaSostituisce(const QString& descrizioneSorgente)
{
    return QStringLiteral("Sicuro di voler sostituire il Raggruppamento in corso con il contenuto del \"")
        + descrizioneSorgente + QStringLiteral("\" ? ");
}

QString RiservaNonRiuscita(const QString& causa)
{
    return QStringLiteral("Il raggruppamento in corso non è stato sostituito perchè non è stato possibile salvarne "
                          "una copia di riserva.")
        + (causa.isEmpty() ? QString() : QStringLiteral("\r\n") + causa);
}

} // namespace MessaggiCopiaGruppi
