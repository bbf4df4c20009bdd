/*
 * Keeps the table of tariffs in memory in step with the settings file and with a bill's general
 * data, and edits the tariff folders on disk. Slot 0 of the table holds the defaults; a positive
 * slot belongs to a bill, starts as a copy of slot 0 and then takes the increments stored with
 * that bill. Creating, copying and raising a tariff share one path: hold "Prezzari", clear what a
 * stopped operation left, build in a hidden folder, then rename it into place. Group and prefix
 * edits order their file writes around the index, which decides what groups a tariff has. Causes
 * of failure reach the user through the caller's Messaggi list.
 */
#include "prices/archivi/Tariffe.h"

#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "prices/archivi/FileTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"

#include "accounting/FileDatiGenerali.h"
#include "core/CopiaCartella.h"
#include "core/FileAtomico.h"
#include "core/FileImpostazioni.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cmath>

namespace TestiTariffe {
QString SoloUtente()
{
    return QStringLiteral("Questa operazione \u00e8 consentita solamente per Tariffe create dall'utente.");
}
QString LimiteGruppi()
{
    return QStringLiteral("Operazione annullata perch\u00e8 \u00e8 stato superato il limite massimo consentito");
}
QString SoloUltimo()
{
    return QStringLiteral(
        "La rimozione \u00e8 consentita solamente se la voce selezionata \u00e8 l'ultima dell'indice");
}
QString UnicaVoce()
{
    return QStringLiteral("Impossibile rimuovere l'unica voce presente nell'indice.");
}
QString ConComputoAperto()
{
    return QStringLiteral("Impossibile eseguire questa operazione se uno o pi\u00f9 computi sono in elaborazione.\n"
                          "Per attivarla occorre chiudere tutti i Computi aperti e fare clic sul Men\u00f9 "
                          "\"Procedure Collegate\" ----> \"GestioneTariffe\".");
}
QString NessunaTariffa()
{
    return QStringLiteral("Nessuna Tariffa selezionata");
}
QString NomeEsistente()
{
    return QStringLiteral("Una Tariffa con il nome assegnato gi\u00e0 esiste.");
}
QString PrefissoUsato(const QString& tariffa)
{
    return QStringLiteral("Impossibile assegnare questo prefisso perch\u00e8 gi\u00e0 utilizzato dalla Tariffa "
                          "Utente \"")
        + tariffa + QLatin1Char('"');
}
} // namespace TestiTariffe

namespace {

// As the first character of a folder name it marks a tariff made by the user; Utente tests nothing
// else.
const QChar Paragrafo(0x00a7);
// Refused in typed names and prefixes. The comma separates fields in the settings and in the
// bill's general data, so a name holding one would shift the name and increment pairs; the section
// sign is kept for the user mark.
const QString CaratteriRifiutati = QStringLiteral("#\\/:*?<>|@,\u00a7\"");

bool Utente(const QString& tariffa)
{
    return tariffa.startsWith(Paragrafo);
}

// Increments are stored as text, so comparisons go through this number: "5" and "5.000" count as
// the same increment.
double Valore(const QString& incremento)
{
    return ValNumero(TrimSpazi(incremento));
}

// The currency and scheme a tariff folder gives the start-up scan: line 1 of its index (of the
// chapter in use for a chaptered one) without "%", and its "SchemaCodice.Txt".
void ValutaESchema(const QString& tariffa, QString& valuta, QString& percentuale, QString& schema)
{
    const QString cartella = CartellaTariffa(tariffa);
    QString rigo1;
    LeggeRigo1Indice(TrovaPercorso(UnisciPercorso(cartella, NomiFileTariffa::Indice)), rigo1);
    if (RigoIndiceACapitoli(rigo1)) {
        const QString capitolo = CartellaCapitolo(cartella, CapitoloDaRigo1(rigo1));
        QString rigoCapitolo;
        if (!capitolo.isEmpty())
            LeggeRigo1Indice(TrovaPercorso(UnisciPercorso(capitolo, NomiFileTariffa::Indice)), rigoCapitolo);
        // Replaced even when the chapter folder is not found: the currency is then taken from an
        // empty line, not from the chapter pointer.
        rigo1 = rigoCapitolo;
    }
    valuta = ValutaRigoIndice(rigo1);
    percentuale = RigoIndiceConIncidenze(rigo1) ? QStringLiteral("%") : QString();
    // Read from the tariff's own folder, also when the currency came from a chapter.
    schema = LeggeSchemaCodice(cartella);
}

// A hidden folder of "Prezzari" for a tariff being made: the scan never lists it.
QString CartellaProvvisoria(const QString& prezzari, const QString& uso)
{
    // Draws 32-bit random numbers, written as eight hex digits, until the name is free: 42 with
    // "copia" gives ".velmiran-copia-0000002a". The folder is not created here, so the caller must
    // already hold "Prezzari" and make it itself. The name has to begin like PrefissoProvvisorio,
    // or PulisceProvvisorie would not find it after a stop.
    for (;;) {
        const QString nome = QStringLiteral(".velmiran-%1-%2")
                                 .arg(uso)
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString percorso = UnisciPercorso(prezzari, nome);
        if (!QFileInfo::exists(percorso))
            return percorso;
    }
}

void Errore(Messaggi& messaggi, const QString& testo)
{
    messaggi.append({TipoMessaggio::Errore, testo});
}

// Hidden folders of "Prezzari" a tariff operation makes: the copy being made, and the old
// folder of a tariff being raised (named after it, so it can go back).
const QString PrefissoProvvisorio = QStringLiteral(".velmiran-");
// Begins with PrefissoProvvisorio too, so the clean-up finds both kinds with one test and then
// tells this one apart. A working folder cannot be mistaken for it, because the uses passed to
// CartellaProvvisoria are "crea", "copia" and "incrementa".
const QString PrefissoVecchia = QStringLiteral(".velmiran-vecchia-");

// A tariff that could not be written: its own name and the cause read from the state of
// "Prezzari" (full disk, read-only disk …), never the hidden folder it was being made in;
// the details of the step that failed follow, with the tariff's path in place of that folder.
QString MessaggioTariffa(const QString& prezzari, const QString& tariffa, const QString& provvisoria = {},
                         QStringList dettagli = {})
{
    // The cause of a new file of "Prezzari", asked before the unfinished copy is removed.
    QString testo = QStringLiteral("Impossibile scrivere la Tariffa \"%1\".\n(%2)")
                        .arg(tariffa, CausaErroreScrittura(UnisciPercorso(prezzari, PrefissoProvvisorio), 0));
    for (QString& d : dettagli) {
        // An empty search text would match at every position of the string, so the replacement is
        // skipped when no hidden folder was given.
        if (!provvisoria.isEmpty())
            d.replace(provvisoria, UnisciPercorso(prezzari, tariffa));
        if (!d.isEmpty())
            testo += QLatin1Char('\n') + d;
    }
    return testo;
}

// The type of each inner message is dropped: the texts become detail lines of the single error
// built by MessaggioTariffa.
QStringList TestiMessaggi(const Messaggi& messaggi)
{
    QStringList testi;
    for (const MessaggioUtente& m : messaggi)
        testi << m.testo;
    return testi;
}

// The folders a stopped operation left: the old folder of a raised tariff goes back when the
// tariff is missing, everything else goes. Called with "Prezzari" held.
void PulisceProvvisorie(const QString& prezzari)
{
    const QFileInfoList voci =
        QDir(prezzari).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& voce : voci) {
        const QString nome = voce.fileName();
        // A copy's own working folder is named after the hidden one, with one more dot.
        if (!nome.startsWith(PrefissoProvvisorio) && !nome.startsWith(QLatin1Char('.') + PrefissoProvvisorio))
            continue;
        // ".velmiran-vecchia-Prova" goes back to "Prova" only when nothing has that name. After a
        // finished raise the name is taken by the new folder, so the old one falls through to the
        // removal below.
        if (nome.startsWith(PrefissoVecchia) && voce.isDir() && !voce.isSymLink()) {
            const QString tariffa = nome.mid(PrefissoVecchia.size());
            if (NomeSicuro(tariffa) && TrovaPercorso(UnisciPercorso(prezzari, tariffa)).isEmpty()
                && QDir().rename(voce.filePath(), UnisciPercorso(prezzari, tariffa)))
                continue;
        }
        // A link to a folder is removed as a link; going through it recursively would empty the
        // folder it points to.
        if (voce.isDir() && !voce.isSymLink())
            QDir(voce.filePath()).removeRecursively();
        else
            QFile::remove(voce.filePath());
    }
}

// "Prezzari" held for one tariff operation, across processes, with what a stopped one left
// put right first. False, with the message, when another program holds it.
bool PrendePrezzari(CartellaInsieme& presa, const QString& prezzari, Messaggi& messaggi)
{
    QString errore;
    if (!presa.Pronta(&errore)) {
        Errore(messaggi, errore);
        return false;
    }
    // Only after Pronta has succeeded: before that, the hidden folders could be the work in
    // progress of another program. The caller owns presa and must keep it alive until its own
    // operation is finished.
    PulisceProvvisorie(prezzari);
    return true;
}

} // namespace

QString FormattaIncremento(double valore)
{
    return QString::number(ArrotondaLontano(valore, 3), 'f', 3);
}

QString FormattaIncremento(const QString& testo)
{
    return FormattaIncremento(Valore(testo));
}

// Fields of the table as used here: 0 currency, 1 name, 2 increment applied, 3 default increment,
// 4 the grid's percentuale, 5 code scheme. Slot 0 shows field 3 and a bill's slot shows field 2.
// Rows without a name are skipped, so a position in the result need not match the table's index,
// and later steps look tariffs up by name.
QList<RigaTariffa> CaricaListaTariffe(int slot)
{
    QList<RigaTariffa> righe;
    for (int i = 1; i <= TariffeLavoro.NumeroTariffe(); ++i) {
        const QString nome = TariffeLavoro.Valore(1, i, slot);
        if (nome.isEmpty())
            continue;
        righe.append({nome, FormattaIncremento(TariffeLavoro.Valore(slot == 0 ? 3 : 2, i, slot)),
                      TariffeLavoro.Valore(4, i, slot)});
    }
    return righe;
}

// Indexes start at 1, and one out of range leaves the table as it is. Only slot 0 is swapped, in
// memory: afterwards the same index can stand for different tariffs in slot 0 and in a bill's
// slot, which is why the other functions match by name.
void ScambiaTariffeDefault(int prima, int seconda)
{
    if (prima < 1 || seconda < 1 || prima > TariffeLavoro.NumeroTariffe() || seconda > TariffeLavoro.NumeroTariffe())
        return;
    for (int campo = 0; campo < TabellaTariffeLavoro::Campi; ++campo)
        std::swap(TariffeLavoro(campo, prima, 0), TariffeLavoro(campo, seconda, 0));
}

bool ScriveTariffeDefault(const QList<RigaTariffa>& righe, bool completo, Messaggi& messaggi)
{
    // Slot 0 rebuilt in grid order; every tariff keeps what the table held for it.
    struct Voce {
        QString campi[TabellaTariffeLavoro::Campi];
    };
    // A full copy is needed because the rows are overwritten below in another order.
    QList<Voce> vecchie;
    for (int i = 1; i <= TariffeLavoro.NumeroTariffe(); ++i) {
        Voce v;
        for (int c = 0; c < TabellaTariffeLavoro::Campi; ++c)
            v.campi[c] = TariffeLavoro.Valore(c, i, 0);
        vecchie.append(v);
    }
    QList<Voce> nuove;
    for (const RigaTariffa& r : righe) {
        Voce v;
        bool trovata = false;
        for (const Voce& vecchia : std::as_const(vecchie)) {
            // The match is exact, case included, and the first row with the name wins.
            if (vecchia.campi[1] == r.nome) {
                v = vecchia;
                trovata = true;
                break;
            }
        }
        if (!trovata) {
            QString percentuale;
            // A tariff new to the table gets its currency and scheme from its folder. The
            // percentage mark read along with them is not used, since field 4 comes from the grid
            // row just below.
            ValutaESchema(r.nome, v.campi[0], percentuale, v.campi[5]);
            v.campi[1] = r.nome;
            v.campi[2] = v.campi[3] = FormattaIncremento(r.incremento);
        }
        v.campi[4] = r.percentuale;
        if (completo) {
            v.campi[3] = FormattaIncremento(r.incremento);
            // With no bill current the applied increment follows the new default. While a bill is
            // current, field 2 of a tariff already known is left alone.
            if (SlotCorrente <= 0)
                v.campi[2] = v.campi[3];
        }
        nuove.append(v);
    }
    // The size must be set first, so that indexes up to nuove.size() exist. The table counts from
    // 1 and the list from 0, hence at(i - 1).
    TariffeLavoro.Ridimensiona(static_cast<int>(nuove.size()));
    for (int i = 1; i <= nuove.size(); ++i) {
        for (int c = 0; c < TabellaTariffeLavoro::Campi; ++c)
            TariffeLavoro(c, i, 0) = nuove.at(i - 1).campi[c];
    }

    const QString percorso = FileImpostazioni();
    if (!QFileInfo::exists(percorso) && !CreaImpostazioni(messaggi))
        return false;
    // The file is read, changed in a few lines and written back whole, so what is not assigned
    // below keeps the value it had. An unreadable file stops the save instead of being replaced
    // with defaults.
    ContenutoImpostazioni c;
    QString errore;
    if (!LeggeContenutoImpostazioni(percorso, c, &errore)) {
        Errore(messaggi, errore + QStringLiteral("\nLe impostazioni non sono state salvate."));
        return false;
    }
    if (c.RigheInPiu) {
        // Lines the counts do not account for would be lost by a rewrite.
        Errore(messaggi,
               QStringLiteral("Il file delle impostazioni \"%1\" risulta danneggiato: l'ordine e gli "
                              "incrementi delle Tariffe non sono stati salvati.")
                   .arg(percorso));
        return false;
    }
    // The currency stays the one read; only a line without any takes the work's.
    QString valuta = TrimSpazi(c.Riga5.section(QLatin1Char(','), 0, 0));
    if (valuta.isEmpty())
        valuta = ValutaLavoro.isEmpty() ? QStringLiteral("Euro") : ValutaLavoro;
    QString riga5 = valuta;
    for (const Voce& v : std::as_const(nuove))
        riga5 += QLatin1Char(',') + v.campi[1] + QLatin1Char(',') + FormattaIncremento(v.campi[3]);
    c.Riga1 = QStringLiteral("100");
    c.Riga2 = QStringLiteral("0");
    c.Riga5 = riga5;
    if (c.FlagProfessionisti.isEmpty())
        c.FlagProfessionisti = QStringLiteral("0");
    if (!ScriveContenutoImpostazioni(percorso, c, &errore)) {
        Errore(messaggi, errore);
        return false;
    }
    return true;
}

namespace {

// Compares the grid's names with those the grid was filled from; at the first difference the
// defaults take the grid's order.
bool ControllaOrdineTariffe(const QList<RigaTariffa>& righe, const QStringList& nomiIniziali, Messaggi& messaggi)
{
    for (qsizetype i = 0; i < righe.size(); ++i) {
        // value() gives an empty string past the end, so a row added after the initial names also
        // counts as a difference.
        if (righe.at(i).nome != nomiIniziali.value(i)) {
            // Only the order: the work's increments shown in the grid never become defaults.
            QList<RigaTariffa> ordine = righe;
            // The rows come from a bill's slot, and ScriveTariffeDefault copies percentuale from
            // them in either mode. Taking field 4 back from slot 0 keeps the bill's value out of
            // the defaults.
            for (RigaTariffa& r : ordine) {
                for (int t = 1; t <= TariffeLavoro.NumeroTariffe(); ++t) {
                    if (TariffeLavoro.Valore(1, t, 0) == r.nome)
                        r.percentuale = TariffeLavoro.Valore(4, t, 0);
                }
            }
            return ScriveTariffeDefault(ordine, false, messaggi);
        }
    }
    return true;
}

} // namespace

// Without a bill (slot 0 or below) the whole grid becomes the defaults. With one, the increments
// go to field 2 of the bill's slot and to its general data, and the defaults change only if the
// order did. ricalcolo tells the caller that at least one applied increment really changed.
EsitoChiusuraTariffe ChiudeTariffe(const QList<RigaTariffa>& righe, const QStringList& nomiIniziali, int slot,
                                   const QString& cartellaLavoro, Messaggi& messaggi)
{
    EsitoChiusuraTariffe esito;
    if (slot <= 0) {
        esito.scritto = ScriveTariffeDefault(righe, true, messaggi);
        return esito;
    }
    for (const RigaTariffa& r : righe) {
        for (int t = 1; t <= TariffeLavoro.NumeroTariffe(); ++t) {
            if (TariffeLavoro.Valore(1, t, slot) != r.nome)
                continue;
            // Compared as numbers, so an increment merely written differently does not ask for a
            // recalculation.
            if (Valore(TariffeLavoro.Valore(2, t, slot)) != Valore(r.incremento)) {
                TariffeLavoro(2, t, slot) = FormattaIncremento(r.incremento);
                esito.ricalcolo = true;
            }
        }
    }
    esito.scritto = ControllaOrdineTariffe(righe, nomiIniziali, messaggi);
    QString errore;
    // Done even when the order could not be saved: the two files are independent, and scritto
    // stays true only if both writes succeed.
    if (!ScriveIncrementiLavoro(cartellaLavoro, slot, &errore)) {
        Errore(messaggi, errore);
        esito.scritto = false;
    }
    return esito;
}

// Stores a bill's own increments on the line just before the professionals' block of its general
// data. The line holds one settings field, then pairs of name and increment.
bool ScriveIncrementiLavoro(const QString& cartellaLavoro, int slot, QString* errore)
{
    FileDatiGenerali dati;
    if (!LeggeFileDatiGenerali(cartellaLavoro, dati, errore))
        return false;
    // The read succeeded but there was no file to take data from: one is written from the initial
    // structure and read back, so that the line positions used below describe real lines.
    if (!dati.letto) {
        if (!ScriveFileDatiGenerali(cartellaLavoro, dati, errore)
            || !LeggeFileDatiGenerali(cartellaLavoro, dati, errore))
            return false;
    }
    const int riga = dati.inizioProfessionisti - 1;
    // The line must fall in the rest of the file and inside the list; otherwise the file counts as
    // damaged and is left untouched.
    if (riga < dati.primaRigaResto || riga >= dati.righe.size()) {
        if (errore)
            *errore = MessaggioDatiGeneraliDanneggiati();
        return false;
    }
    // Only the first field is kept. The old pairs are dropped and rebuilt, so a tariff that went
    // back to its default disappears from the line.
    QString impostazioni = dati.righe.at(riga).section(QLatin1Char(','), 0, 0);
    for (int t = 1; t <= TariffeLavoro.NumeroTariffe(); ++t) {
        const QString nome = TariffeLavoro.Valore(1, t, slot);
        if (nome.isEmpty())
            continue;
        const QString applicato = TariffeLavoro.Valore(2, t, slot);
        // Only increments that differ from the default are stored. With a default of 5.000, an
        // applied 7.5 adds ",A,7.500" and an applied 5 adds nothing; a tariff without a pair takes
        // the default of slot 0 the next time LeggeIncrementiLavoro runs.
        if (Valore(applicato) != Valore(TariffeLavoro.Valore(3, t, slot)))
            impostazioni += QLatin1Char(',') + nome + QLatin1Char(',') + FormattaIncremento(applicato);
    }
    dati.righe[riga] = impostazioni;
    return ScriveFileDatiGenerali(cartellaLavoro, dati, errore);
}

// Fills a bill's slot in two layers, the defaults and then the pairs stored by
// ScriveIncrementiLavoro. Slot 0 is refused because it is the source of the copy. If the general
// data cannot be read, the bill simply stays on the defaults.
void LeggeIncrementiLavoro(const QString& cartellaLavoro, int slot)
{
    if (slot <= 0 || slot >= TabellaTariffeLavoro::Slot)
        return;
    // Factors remembered for this slot belonged to the bill it held before.
    double incremento = 0, fattore = 0;
    // The two variables only serve the call; their values are not used afterwards.
    FattoreValuta(incremento, true, fattore);
    for (int t = 1; t <= TariffeLavoro.NumeroTariffe(); ++t) {
        for (int c = 0; c < TabellaTariffeLavoro::Campi; ++c)
            TariffeLavoro(c, t, slot) = TariffeLavoro.Valore(c, t, 0);
    }
    FileDatiGenerali dati;
    if (!LeggeFileDatiGenerali(cartellaLavoro, dati) || !dati.letto)
        return;
    const int riga = dati.inizioProfessionisti - 1;
    if (riga < dati.primaRigaResto || riga >= dati.righe.size())
        return;
    const QStringList campi = dati.righe.at(riga).split(QLatin1Char(','));
    // Field 0 is the settings field, so pairs start at 1. A last name without a number is ignored:
    // in "x,A,5,B" the pair A and 5 is read, and B stops the loop because i + 1 equals the size.
    for (qsizetype i = 1; i + 1 < campi.size(); i += 2) {
        const QString nome = TrimSpazi(campi.at(i));
        for (int t = 1; t <= TariffeLavoro.NumeroTariffe(); ++t) {
            // Case is ignored here, and a stored name that is no longer in the table has no
            // effect.
            if (TariffeLavoro.Valore(1, t, slot).compare(nome, Qt::CaseInsensitive) == 0)
                TariffeLavoro(2, t, slot) = FormattaIncremento(campi.at(i + 1));
        }
    }
}

// ---- Groups ---------------------------------------------------------------------------------------

bool ScriveIndiceTariffa(const QString& percorsoIndice, const QString& rigo1, const QList<GruppoIndice>& gruppi,
                         QString* errore)
{
    QList<GruppoIndice> scritti;
    // Each group is copied, so the caller's list keeps its tokens. The written token is rebuilt
    // from nomeMostrato: whoever renames a group must change that field as well, or the index
    // would get the old name back.
    for (GruppoIndice g : gruppi) {
        g.token = TrimSpazi(g.nomeMostrato);
        if (g.token == QLatin1String("Note"))
            g.token = NomiFileTariffa::Note;
        scritti.append(g);
    }
    return ScriveRigheFile(percorsoIndice, ComponeIndice(rigo1, scritti), errore);
}

bool AggiungeGruppoUtente(const QString& tariffa, const QString& percorsoIndice, IndiceTariffa& indice,
                          Messaggi& messaggi)
{
    if (!Utente(tariffa)) {
        messaggi.append({TipoMessaggio::Informazione, TestiTariffe::SoloUtente()});
        return false;
    }
    const QString ultimo = indice.gruppi.isEmpty() ? QString() : indice.gruppi.last().nomeFile;
    // The shortest usable name is one character of prefix and two digits.
    if (ultimo.size() < 3) {
        Errore(messaggi, QStringLiteral("L'indice della Tariffa non contiene gruppi numerati."));
        return false;
    }
    // The new group continues from the last one listed: "AB07" gives prefix "AB" and number 7 + 1
    // = 8.
    const QString prefisso = ultimo.left(ultimo.size() - 2);
    const int numero = ValIntero(ultimo.right(2)) + 1;
    // The number has two digits in the file name, so 99 is the last possible group.
    if (numero > 99) {
        messaggi.append({TipoMessaggio::Informazione, TestiTariffe::LimiteGruppi()});
        return false;
    }
    const GruppoIndice nuovo = GruppoUtente(prefisso, numero);
    const QString cartella = CartellaDelPercorso(percorsoIndice);
    const QString file = PercorsoGruppo(cartella, nuovo.nomeFile);
    QString errore;
    // The group file first: the index never lists a file that is not there.
    if (file.isEmpty() || !ScriveFileTesto(file, ArchivioGruppoIniziale(nuovo.token), &errore)) {
        Errore(messaggi, errore.isEmpty() ? QStringLiteral("Nome di gruppo non valido.") : errore);
        return false;
    }
    QList<GruppoIndice> gruppi = indice.gruppi;
    gruppi.append(nuovo);
    if (!ScriveIndiceTariffa(percorsoIndice, indice.rigo1, gruppi, &errore)) {
        // Without its line in the index the new file would belong to no group, so it is taken away
        // again.
        QFile::remove(file);
        Errore(messaggi, errore);
        return false;
    }
    // The caller's index changes only once both files are written, so after a failure it still
    // matches the disk.
    indice.gruppi = gruppi;
    return true;
}

// riga counts from 1, so it equals righe on the last row. An empty result means the removal is
// allowed; otherwise it is the text to show.
QString VerificaRimozioneGruppo(const QString& tariffa, int riga, int righe)
{
    if (!Utente(tariffa))
        return TestiTariffe::SoloUtente();
    if (riga != righe)
        return TestiTariffe::SoloUltimo();
    if (righe <= 1)
        return TestiTariffe::UnicaVoce();
    return {};
}

bool RimuoveUltimoGruppo(const QString& percorsoIndice, IndiceTariffa& indice, Messaggi& messaggi)
{
    // Returns without a message: the wording for this case comes from VerificaRimozioneGruppo, to
    // be asked beforehand.
    if (indice.gruppi.size() <= 1)
        return false;
    QList<GruppoIndice> gruppi = indice.gruppi;
    const GruppoIndice tolto = gruppi.takeLast();
    QString errore;
    // The index first: a group file left behind is harmless, a listed missing one is not.
    if (!ScriveIndiceTariffa(percorsoIndice, indice.rigo1, gruppi, &errore)) {
        Errore(messaggi, errore);
        return false;
    }
    indice.gruppi = gruppi;
    const QString file = TrovaPercorso(PercorsoGruppo(CartellaDelPercorso(percorsoIndice), tolto.nomeFile));
    // A file that cannot be deleted is reported, but the result stays true because the group has
    // already left the index.
    if (!file.isEmpty() && !QFile::remove(file))
        Errore(messaggi, QStringLiteral("Impossibile eliminare il file \"%1\".").arg(file));
    return true;
}

// ---- Creating, copying, raising ------------------------------------------------------------------

QString VerificaNomeTariffa(const QString& cartella)
{
    // One leading section sign is set aside as the user mark; a second one is still refused by the
    // loop below.
    QString nome = cartella;
    if (nome.startsWith(Paragrafo))
        nome.remove(0, 1);
    if (TrimSpazi(nome).isEmpty())
        return QStringLiteral("Assegnare un NOME alla Nuova Tariffa");
    for (const QChar c : nome) {
        if (CaratteriRifiutati.contains(c) || c.unicode() < 32)
            return QStringLiteral("Caratteri non ammessi: ") + TestiTariffe::CaratteriNonAmmessi;
    }
    // A leading dot would let a tariff look like the hidden working folders that
    // PulisceProvvisorie deletes. Spaces at either end are refused rather than trimmed, so the
    // folder gets exactly the name typed.
    if (!NomeSicuro(cartella) || nome.startsWith(QLatin1Char('.')) || TrimSpazi(nome) != nome)
        return QStringLiteral("Nome non valido per una cartella.");
    if (!TrovaPercorso(UnisciPercorso(CartellaPrezzari(), cartella)).isEmpty())
        return TestiTariffe::NomeEsistente();
    return {};
}

// One to three characters; the two digits of the group number follow them, as in "AB01".
bool PrefissoValido(const QString& prefisso)
{
    if (prefisso.isEmpty() || prefisso.size() > 3)
        return false;
    for (const QChar c : prefisso) {
        if (CaratteriRifiutati.contains(c) || c == QLatin1Char(' ') || c.unicode() < 32)
            return false;
    }
    return true;
}

QString VerificaPrefisso(const QString& prefisso, const QStringList& tariffe)
{
    for (const QString& t : tariffe) {
        if (!Utente(t))
            continue;
        // Looking for group 01 is enough for tariffs made by CreaTariffaUtente: they start from
        // number 1 and lose groups only from the end, down to one. Tariffs without the user mark
        // are not checked.
        if (!TrovaPercorso(UnisciPercorso(CartellaTariffa(t), prefisso + QStringLiteral("01"))).isEmpty())
            return TestiTariffe::PrefissoUsato(t);
    }
    return {};
}

namespace {

// Puts a folder made aside in its place under its final name; false (the folder removed) when
// the name was taken meanwhile or the rename failed.
bool Colloca(const QString& provvisoria, const QString& finale, Messaggi& messaggi)
{
    // The name was checked before "Prezzari" was held, so it is checked again here. Both folders
    // lie in "Prezzari", so the rename makes the finished tariff appear whole under its name.
    if (QFileInfo::exists(finale) || !QDir().rename(provvisoria, finale)) {
        QDir(provvisoria).removeRecursively();
        Errore(messaggi,
               QFileInfo::exists(finale) ? TestiTariffe::NomeEsistente()
                                         : MessaggioTariffa(CartellaDelPercorso(finale), QFileInfo(finale).fileName()));
        return false;
    }
    return true;
}

// Raises the groups listed by the index of each folder CartelleGruppi gives. A folder without a
// readable index and a listed group without a file are skipped. The first group that fails stops
// the work with earlier ones already raised, which is why callers pass a hidden copy and discard
// it on false.
bool IncrementaCartella(const QString& cartellaTariffa, double fattore, Messaggi& messaggi)
{
    for (const QString& cartella : CartelleGruppi(cartellaTariffa)) {
        IndiceTariffa indice;
        QString errore;
        if (!LeggeIndiceTariffa(TrovaPercorso(UnisciPercorso(cartella, NomiFileTariffa::Indice)), indice, &errore))
            continue;
        for (const GruppoIndice& g : std::as_const(indice.gruppi)) {
            const QString file = TrovaPercorso(PercorsoGruppo(cartella, g.nomeFile));
            if (file.isEmpty() || !QFileInfo(file).isFile())
                continue;
            if (!IncrementaGruppo(file, fattore, &errore)) {
                Errore(messaggi, errore);
                return false;
            }
        }
    }
    return true;
}

double Fattore(double percentuale)
{
    return 1.0 + ArrotondaLontano(percentuale, 4) / 100.0;
}

} // namespace

// Takes the name without the user mark and returns the folder name with it, or an empty string on
// failure. The new tariff has one group, number 1.
QString CreaTariffaUtente(const QString& nome, const QString& prefisso, const QString& valuta, Messaggi& messaggi)
{
    const QString cartella = Paragrafo + nome;
    const QString verifica = VerificaNomeTariffa(cartella);
    if (!verifica.isEmpty() || !PrefissoValido(prefisso)) {
        Errore(messaggi, verifica.isEmpty() ? QStringLiteral("Prefisso non valido.") : verifica);
        return {};
    }
    const QString prezzari = CartellaPrezzari();
    // Made before it is held, so that the first tariff can be created where "Prezzari" does not
    // exist yet.
    QDir().mkpath(prezzari);
    CartellaInsieme presa(prezzari);
    if (!PrendePrezzari(presa, prezzari, messaggi))
        return {};
    const QString provvisoria = CartellaProvvisoria(prezzari, QStringLiteral("crea"));
    if (!QDir().mkpath(provvisoria)) {
        Errore(messaggi, MessaggioTariffa(prezzari, cartella));
        return {};
    }
    const GruppoIndice gruppo = GruppoUtente(prefisso, 1);
    QString errore;
    // The && stops at the first failure, so the index is written only after the group file it
    // lists. An empty currency becomes "Euro".
    const bool scritto =
        ScriveFileTesto(UnisciPercorso(provvisoria, gruppo.nomeFile), ArchivioGruppoIniziale(gruppo.token), &errore)
        && ScriveRigheFile(UnisciPercorso(provvisoria, NomiFileTariffa::Indice),
                           ComponeIndice(valuta.isEmpty() ? QStringLiteral("Euro") : valuta, {gruppo}), &errore);
    if (!scritto) {
        Errore(messaggi, MessaggioTariffa(prezzari, cartella));
        QDir(provvisoria).removeRecursively();
        return {};
    }
    if (!Colloca(provvisoria, UnisciPercorso(prezzari, cartella), messaggi))
        return {};
    // Only after the folder has its final name: the registration reads the currency and the scheme
    // from there.
    RegistraTariffaInstallata(cartella);
    return cartella;
}

// cartellaNuova is the complete folder name, with the user mark if the copy is to have one; unlike
// CreaTariffaUtente, nothing is added here. An empty prefix keeps the codes and a percentage of 0
// keeps the prices.
bool CopiaTariffa(const QString& tariffa, const QString& cartellaNuova, double percentuale, const QString& prefisso,
                  Messaggi& messaggi)
{
    const QString sorgente = TrovaPercorso(CartellaTariffa(tariffa));
    if (sorgente.isEmpty()) {
        Errore(messaggi, TestiTariffe::NessunaTariffa());
        return false;
    }
    const QString verifica = VerificaNomeTariffa(cartellaNuova);
    if (!verifica.isEmpty()) {
        Errore(messaggi, verifica);
        return false;
    }
    if (!prefisso.isEmpty() && !PrefissoValido(prefisso)) {
        Errore(messaggi, QStringLiteral("Prefisso non valido."));
        return false;
    }
    const QString prezzari = CartellaPrezzari();
    CartellaInsieme presa(prezzari);
    if (!PrendePrezzari(presa, prezzari, messaggi))
        return false;
    const QString provvisoria = CartellaProvvisoria(prezzari, QStringLiteral("copia"));
    QString errore;
    Messaggi interni;
    // Prefix and prices are changed in the hidden copy, so the source is only read and any failure
    // is undone by removing one folder. Messages go to interni first, because they may name the
    // hidden folder, which MessaggioTariffa replaces with the tariff's path.
    if (!CopiaCartella(sorgente, provvisoria, &errore)
        || (!prefisso.isEmpty() && !CambiaPrefisso(provvisoria, prefisso, interni))
        || (percentuale != 0 && !IncrementaCartella(provvisoria, Fattore(percentuale), interni))) {
        Errore(messaggi, MessaggioTariffa(prezzari, cartellaNuova, provvisoria, TestiMessaggi(interni)));
        QDir(provvisoria).removeRecursively();
        return false;
    }
    if (!Colloca(provvisoria, UnisciPercorso(prezzari, cartellaNuova), messaggi))
        return false;
    RegistraTariffaInstallata(cartellaNuova);
    return true;
}

bool IncrementaTariffa(const QString& tariffa, double percentuale, Messaggi& messaggi)
{
    const double fattore = Fattore(percentuale);
    // Nothing to raise, so neither the copy nor the hold on "Prezzari" is needed, and the call
    // counts as a success.
    if (fattore == 1.0)
        return true;
    const QString cartella = TrovaPercorso(CartellaTariffa(tariffa));
    if (cartella.isEmpty()) {
        Errore(messaggi, TestiTariffe::NessunaTariffa());
        return false;
    }
    const QString prezzari = CartellaDelPercorso(cartella);
    // Taken from the folder found on disk, since the old folder is named after it and
    // PulisceProvvisorie puts it back under that very name.
    const QString nome = QFileInfo(cartella).fileName();
    CartellaInsieme presa(prezzari);
    if (!PrendePrezzari(presa, prezzari, messaggi))
        return false;
    const QString nuova = CartellaProvvisoria(prezzari, QStringLiteral("incrementa"));
    QString errore;
    Messaggi interni;
    // All groups are raised in a copy: a failure halfway would otherwise leave some prices raised
    // and others not, and a second try would raise the first ones twice.
    if (!CopiaCartella(cartella, nuova, &errore) || !IncrementaCartella(nuova, fattore, interni)) {
        Errore(messaggi, MessaggioTariffa(prezzari, nome, nuova, TestiMessaggi(interni)));
        QDir(nuova).removeRecursively();
        return false;
    }
    // The raised copy takes the tariff's place, which is never empty: a stop leaves the old
    // tariff or the raised one (the old folder, named after the tariff, is put back at the
    // next operation when the place is empty). The old folder goes only after.
    const QString vecchia = UnisciPercorso(prezzari, PrefissoVecchia + nome);
    if (!SostituisceCartella(nuova, cartella, vecchia)) {
        QDir(nuova).removeRecursively();
        Errore(messaggi, MessaggioTariffa(prezzari, nome));
        return false;
    }
    // Whichever of the two names still holds a folder after the exchange is removed.
    for (const QString& resto : {vecchia, nuova}) {
        if (QFileInfo(resto).isDir())
            QDir(resto).removeRecursively();
    }
    return true;
}

// The clean-up on its own, without an operation to follow. It gives no message, and when another
// program holds "Prezzari" it does nothing, since the hidden folders may be in use.
void RiprendeTariffe()
{
    const QString prezzari = CartellaPrezzari();
    if (!QFileInfo(prezzari).isDir())
        return;
    CartellaInsieme presa(prezzari);
    if (presa.Pronta())
        PulisceProvvisorie(prezzari);
}

namespace {

// Changes only the lines that begin with the code: from "AB" to "XY", "Art. AB01" becomes "Art.
// XY01", while the same words inside a line stay. Splitting and joining on the line feed keeps the
// rest of the text as it was.
QString CambiaPrefissoArticoli(const QString& testo, const QString& vecchio, const QString& nuovo)
{
    const QString cerca = QStringLiteral("Art. ") + vecchio;
    QStringList righe = testo.split(QLatin1Char('\n'));
    for (QString& r : righe) {
        if (r.startsWith(cerca))
            r = QStringLiteral("Art. ") + nuovo + r.mid(cerca.size());
    }
    return righe.join(QLatin1Char('\n'));
}

// The entries of a side file whose code begins with the old prefix take the new one.
QString CambiaPrefissoLaterale(const QString& testo, const QString& vecchio, const QString& nuovo)
{
    QStringList voci = testo.split(Segno::Separatore1);
    // Starts at 1 because the text before the first separator is not an entry and must stay
    // unchanged.
    for (qsizetype i = 1; i < voci.size(); ++i) {
        if (voci.at(i).startsWith(vecchio))
            voci[i] = nuovo + voci.at(i).mid(vecchio.size());
    }
    return voci.join(Segno::Separatore1);
}

} // namespace

// Renames the group files, then rewrites the article codes, the side files and, last, the index. A
// false result can leave some files renamed and others not; CopiaTariffa runs it on a hidden copy
// that it then deletes.
bool CambiaPrefisso(const QString& cartellaTariffa, const QString& nuovoPrefisso, Messaggi& messaggi)
{
    const QString percorsoIndice = TrovaPercorso(UnisciPercorso(cartellaTariffa, NomiFileTariffa::Indice));
    IndiceTariffa indice;
    QString errore;
    if (percorsoIndice.isEmpty() || !LeggeIndiceTariffa(percorsoIndice, indice, &errore)) {
        Errore(messaggi, errore.isEmpty() ? QStringLiteral("Indice della tariffa mancante.") : errore);
        return false;
    }
    QString vecchio;
    for (const GruppoIndice& g : std::as_const(indice.gruppi)) {
        // The old prefix comes from the first numbered main group: "AB01" without its two digits
        // gives "AB". Notes and subgroups do not carry the prefix in that form. If no group gives
        // one, or it equals the new one, there is nothing to change.
        if (!g.sottogruppo && g.token != NomiFileTariffa::Note && g.token.size() > 2) {
            vecchio = g.token.left(g.token.size() - 2);
            break;
        }
    }
    if (vecchio.isEmpty() || vecchio == nuovoPrefisso)
        return true;

    // The group files the index lists, with their pages, take the new prefix.
    QList<GruppoIndice> gruppi = indice.gruppi;
    QString gruppoCorrente;
    for (GruppoIndice& g : gruppi) {
        if (g.token == NomiFileTariffa::Note)
            continue;
        const QString vecchioFile = g.nomeFile;
        if (!g.sottogruppo && g.token.startsWith(vecchio)) {
            g.token = nuovoPrefisso + g.token.mid(vecchio.size());
            // Set along with the token, because ScriveIndiceTariffa writes the shown name.
            g.nomeMostrato = g.token;
        }
        if (!g.sottogruppo)
            gruppoCorrente = g.token;
        // A subgroup's file name is its group's token followed by its own, so gruppoCorrente must
        // already hold the new token: subgroup "a" of "AB01" moves from "AB01a" to "XY01a". This
        // relies on subgroups following their group in the index.
        g.nomeFile = g.sottogruppo ? gruppoCorrente + g.token : g.token;
        // A group with another prefix keeps its name, and its articles are not rewritten either.
        if (g.nomeFile == vecchioFile)
            continue;
        // The group file and its ".Rtf" page are renamed separately; one that does not exist is
        // skipped.
        for (const QString& estensione : {QString(), QStringLiteral(".Rtf")}) {
            const QString da = TrovaPercorso(PercorsoGruppo(cartellaTariffa, vecchioFile + estensione));
            const QString a = PercorsoGruppo(cartellaTariffa, g.nomeFile + estensione);
            if (da.isEmpty() || a.isEmpty())
                continue;
            if (!QFile::rename(da, a)) {
                Errore(messaggi, QStringLiteral("Impossibile rinominare il file \"%1\".").arg(da));
                return false;
            }
        }
        const QString file = TrovaPercorso(PercorsoGruppo(cartellaTariffa, g.nomeFile));
        if (!file.isEmpty()
            && !RiscriveArchivio(
                file, [&](const QString& testo) { return CambiaPrefissoArticoli(testo, vecchio, nuovoPrefisso); },
                &errore)) {
            Errore(messaggi, errore);
            return false;
        }
    }
    // These files are optional: a missing or unreadable one is passed over, and one without the
    // old prefix is not written again.
    for (const QString& nome : {NomiFileTariffa::Ridotti, NomiFileTariffa::Incidenze}) {
        const QString file = TrovaPercorso(UnisciPercorso(cartellaTariffa, nome));
        QString testo;
        if (file.isEmpty() || !LeggeFileTesto(file, testo, &errore))
            continue;
        const QString nuovo = CambiaPrefissoLaterale(testo, vecchio, nuovoPrefisso);
        if (nuovo != testo && !ScriveFileTesto(file, nuovo, &errore)) {
            Errore(messaggi, errore);
            return false;
        }
    }
    // Written after the files have their new names, so the new index does not list names that are
    // still to be made.
    if (!ScriveIndiceTariffa(percorsoIndice, indice.rigo1, gruppi, &errore)) {
        Errore(messaggi, errore);
        return false;
    }
    return true;
}

// Adds or refreshes the tariff in the list of installed ones, as name, Tab, currency with "%" when
// the index has incidences, Tab, scheme: "A", "Euro%" and an empty scheme, for example. The folder
// must already be in its final place, since the values are read from it.
void RegistraTariffaInstallata(const QString& tariffa)
{
    QString valuta, percentuale, schema;
    ValutaESchema(tariffa, valuta, percentuale, schema);
    const QString voce = tariffa + QLatin1Char('\t') + valuta + percentuale + QLatin1Char('\t') + schema;
    for (QString& v : ListaTariffeInstallate) {
        // A tariff already listed keeps its position, so the list needs no new sorting.
        if (v.section(QLatin1Char('\t'), 0, 0) == tariffa) {
            v = voce;
            return;
        }
    }
    ListaTariffeInstallate << voce;
    // Entries begin with the name, so comparing them whole puts them in name order without regard
    // to case.
    std::stable_sort(ListaTariffeInstallate.begin(), ListaTariffeInstallate.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}
