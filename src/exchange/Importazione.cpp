/*
 * Carries an import from the chosen file to a written bill, and supplies the choices offered
 * before it: tariffs to search, destination bills and the work's general data. EseguiImportazione
 * reads the file into lists, has ImportazioneVoci turn them into a bill in memory, and merges the
 * internal prices with the work's archive. Changes to the archives and general data are gathered
 * in one list and handed over together with the bill, so a refusal or a cancellation up to that
 * point leaves them unwritten. What follows the writing, the layout of the archives and the new
 * units, can only add messages to an import already made.
 */
#include "exchange/Importazione.h"

#include "accounting/FileDatiGenerali.h"
#include "core/FileAtomico.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "exchange/ConverteXPWE.h"
#include "exchange/ScriveComputoImportato.h"
#include "exchange/TestiScambio.h"
#include "mainwindow/ListaComputi.h"
#include "mainwindow/OperazioniComputi.h"
#include "prices/archivi/ArchiviLavoro.h"
#include "prices/archivi/ArchivioImportato.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/archivi/UnitaMisura.h"
#include "worksheet/file/FilePrezziComputo.h"
#include "worksheet/operazioni/InserimentoArticoli.h"

#include <QFileInfo>

namespace {

const QString PrefissoProgetto = QStringLiteral("Progetto");

QString Due(int n)
{
    // Pads to two digits, 7 to "07"; a larger number would keep its three digits, which the caller
    // rules out by stopping at 99.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The paths of the bills open in any window.
QStringList ComputiInUso()
{
    QStringList aperti;
    const QString corrente = PercorsoComputo();
    if (!corrente.isEmpty())
        aperti << corrente;
    for (int slot = 1; slot <= NumeroPosti(); ++slot) {
        if (StatiComputo(slot).Libero != 0)
            continue;
        // The caption serves as the path once the read-only mark and what follows it are cut off;
        // otherwise a bill open for reading would not match its file.
        QString d = DidascaliaComputo(slot);
        const qsizetype marca = d.indexOf(QStringLiteral("[Solo Lettura]"));
        if (marca >= 0)
            d = TrimSpazi(d.left(marca));
        if (!d.isEmpty())
            aperti << d;
    }
    return aperti;
}

bool StessoFile(const QString& a, const QString& b)
{
    // Compared as absolute paths and without regard to case, so that two spellings of one path
    // count as the same bill.
    return QFileInfo(NormalizzaPercorso(a))
               .absoluteFilePath()
               .compare(QFileInfo(NormalizzaPercorso(b)).absoluteFilePath(), Qt::CaseInsensitive)
        == 0;
}

// A text of the general data as one line of "0_dgl".
QString RigaGeneralita(const QString& testo)
{
    QString t = testo;
    // The pair goes first, so that a Windows line break gives one space and not two. A break left
    // in the text would push the lines after it in "0_dgl" out of place.
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

} // namespace

QList<TariffaRicerca> CaricaTariffeImporta()
{
    QList<TariffaRicerca> tariffe;
    // Tariffs are numbered from 1, and their order is kept because the lookup of the codes stops
    // at the first tariff that holds one.
    for (int i = 1; i <= TariffeLavoro.NumeroTariffe(); ++i) {
        const QString cartella = TariffeLavoro.Valore(1, i, 0);
        if (cartella.isEmpty())
            continue;
        // A name that begins with the paragraph sign takes the user tariffs' scheme, the others
        // the one stored with the tariff; when that is empty it is asked for by name.
        QString schema = cartella.startsWith(Segno::Paragrafo) ? SchemaTariffaUtente : TariffeLavoro.Valore(5, i, 0);
        if (schema.isEmpty())
            schema = SchemaDellaTariffa(cartella, 0);
        tariffe << TariffaRicerca{cartella, schema};
    }
    return tariffe;
}

QString TestoStato(StatoDestinazione stato)
{
    // Without a default branch the compiler can point out a state added to the enumeration but not
    // here.
    switch (stato) {
    case StatoDestinazione::InUso: return QStringLiteral("In Uso");
    case StatoDestinazione::Esistente: return QStringLiteral("Esistente");
    case StatoDestinazione::Vuoto: return QStringLiteral("Vuoto");
    case StatoDestinazione::Nuovo: return QStringLiteral("N U O V O");
    }
    return QString();
}

int NumeroNuovoProgetto(const QList<int>& numeri)
{
    // Finds the lowest free number, and needs the numbers in ascending order: 1, 2, 4 gives 3, an
    // empty list gives 1, and repeated numbers do no harm. Out of order, 2, 1 would give 1, which
    // is taken.
    int sopra = 0;
    for (int n : numeri) {
        if (n > sopra + 1)
            return sopra + 1;
        sopra = n;
    }
    return sopra + 1;
}

QList<DestinazioneImporta> ListaDestinazioni(const QString& cartellaLavoro)
{
    QList<DestinazioneImporta> lista;
    QList<int> numeri;
    const QStringList inUso = ComputiInUso();
    bool vuoti = false;
    for (const QString& nome : ComputiCartella(cartellaLavoro)) {
        if (!ENomeProgetto(nome))
            continue;
        const QString percorso = UnisciPercorso(cartellaLavoro, nome);
        DestinazioneImporta d;
        d.nome = nome;
        QStringList testa;
        LeggeTestaComputo(percorso, testa);
        // A head with fewer than six lines gives an empty text here rather than an access out of
        // range.
        d.note = LeggeAnnotazione(testa.value(5)).testo;
        // Being open wins over the other states, so an open bill without prices is not offered as
        // empty. Among the rest, the "_Prz" file beside the bill is what tells an existing one
        // from an empty one.
        if (std::any_of(inUso.begin(), inUso.end(), [&](const QString& p) { return StessoFile(p, percorso); }))
            d.stato = StatoDestinazione::InUso;
        else if (!TrovaPercorso(percorso + QStringLiteral("_Prz")).isEmpty())
            d.stato = StatoDestinazione::Esistente;
        else
            d.stato = StatoDestinazione::Vuoto;
        if (d.stato == StatoDestinazione::Vuoto) {
            d.segnata = true;
            vuoti = true;
        }
        // The last two characters of the name are the project's number, so "Projetto07" would not
        // matter to the parse beyond its "07".
        numeri << ValIntero(nome.right(2));
        lista << d;
    }
    const int nuovo = NumeroNuovoProgetto(numeri);
    // With 1 to 99 taken the next number is 100, which does not fit the two digits of the name, so
    // no new project is offered.
    if (nuovo <= 99) {
        DestinazioneImporta d;
        d.nome = PrefissoProgetto + Due(nuovo);
        d.stato = StatoDestinazione::Nuovo;
        // The new project is marked only when no empty bill was, since those are marked first.
        d.segnata = !vuoti;
        lista << d;
    }
    return lista;
}

bool LeggeGeneralitaLavoro(const QString& cartellaLavoro, GeneralitaImporta& g, QString* errore)
{
    FileDatiGenerali dati;
    const bool letto = LeggeFileDatiGenerali(cartellaLavoro, dati, errore);
    // The three texts are filled even when the reading failed, from whatever the record holds
    // then; the return value tells the two cases apart.
    g.ente = dati.Ente[0];
    g.altriDati = dati.Ente[1];
    g.oggetto = dati.Lavori[0];
    return letto;
}

bool FileGeneralitaLavoro(const QString& cartellaLavoro, const GeneralitaImporta& g, FileInsieme& file, QString* errore)
{
    FileDatiGenerali dati;
    // Stopping here matters: going on with a record that was not read would replace the work's
    // other general data with blanks.
    if (!LeggeFileDatiGenerali(cartellaLavoro, dati, errore))
        return false;
    // Only the three texts change; the record is written whole by its own codec.
    dati.Ente[0] = RigaGeneralita(g.ente);
    dati.Ente[1] = RigaGeneralita(g.altriDati);
    dati.Lavori[0] = RigaGeneralita(g.oggetto);
    const QString percorso = RisolviPercorso(UnisciPercorso(cartellaLavoro, NomeFileDatiGenerali));
    // Nothing is written here: the caller gets the name and the bytes, to be written together with
    // the bill.
    file = FileInsieme{QFileInfo(percorso).fileName(), ACp1252(UnisceRighe(RigheDatiGenerali(dati))), false};
    return true;
}

bool FileXPWE(const QString& percorso)
{
    return percorso.endsWith(QLatin1String(".xpwe"), Qt::CaseInsensitive);
}

EsitoLetturaImporta LeggeFileImporta(const QString& percorso, bool soloGenerali, ListePWE& liste, QString& messaggio,
                                     const std::function<bool()>& annullato)
{
    // Both formats end in the same lists, so the rest of the import does not depend on which one
    // was read.
    if (FileXPWE(percorso)) {
        switch (ConverteXPWE(percorso, liste, messaggio, soloGenerali, annullato)) {
        case EsitoXPWE::Letto: return EsitoLetturaImporta::Letto;
        case EsitoXPWE::Annullato: return EsitoLetturaImporta::Annullato;
        default: return EsitoLetturaImporta::Rifiutato;
        }
    }
    EsitoLetturaPWE esito = EsitoLetturaPWE::Letto;
    QString errore;
    if (!LeggeFilePWE(percorso, liste, esito, &errore, soloGenerali, annullato)) {
        messaggio = TestiScambio::NonLeggibile.arg(QFileInfo(percorso).fileName(), errore);
        return EsitoLetturaImporta::Rifiutato;
    }
    // The reader can succeed on a file that is not a PWE, so its return value and its outcome are
    // checked apart: the first tells of a failed reading, the second of what was found.
    if (esito == EsitoLetturaPWE::NonPWE) {
        messaggio = TestiScambio::NonPWE;
        return EsitoLetturaImporta::Rifiutato;
    }
    return esito == EsitoLetturaPWE::Annullato ? EsitoLetturaImporta::Annullato : EsitoLetturaImporta::Letto;
}

EsitoImportazione EseguiImportazione(const RichiestaImportazione& r)
{
    EsitoImportazione esito;
    // Sets the state and adds the message to the shared result, then returns a copy of it, so that
    // a failure can leave the function in one statement.
    auto rifiuta = [&](const QString& m) {
        esito.stato = EsitoImportazione::Stato::Rifiutato;
        esito.messaggi.append({TipoMessaggio::Errore, m});
        return esito;
    };
    const QString nomeFile = QFileInfo(r.file).fileName();

    ListePWE liste;
    QString messaggio;
    switch (LeggeFileImporta(r.file, false, liste, messaggio, r.annullato)) {
    case EsitoLetturaImporta::Annullato: esito.stato = EsitoImportazione::Stato::Annullato; return esito;
    case EsitoLetturaImporta::Rifiutato: return rifiuta(messaggio);
    case EsitoLetturaImporta::Letto: break;
    }
    // From here on the annullato callback is not asked again; the remaining chance to cancel is
    // the choice about the internal prices.
    if (r.letturaFinita)
        r.letturaFinita();

    // Declared before the options because the default fetch keeps a reference to it and is called
    // during ImportaVoci. A fetch supplied by the caller leaves it empty.
    Messaggi avvisiPrezzari;
    OpzioniVoci opzioni;
    opzioni.ricerca = r.tariffe;
    opzioni.lire = r.lire;
    opzioni.decimaliQuantita = liste.decimaliQuantita;
    opzioni.nomeFile = nomeFile;
    opzioni.preleva = r.preleva ? r.preleva : PrelievoArticolo([&avvisiPrezzari](const QString& t, const QString& c) {
        return PrelevaDaiPrezzari(t, c, avvisiPrezzari);
    });
    CaricaUnitaMisura(opzioni.unita);

    ImportazioneVoci importazione(opzioni, LeggeDatiGeneraliPWE(liste.generali), LeggeVociListino(liste.listino));
    // The lists are emptied as soon as they are used, so that a large file and the bill made from
    // it are not both held. Only the lists go: the number of decimals in the same structure is
    // needed again for the writing.
    liste.generali.clear();
    liste.listino.clear();
    QString errore;
    if (!importazione.ImportaVoci(liste.misure, errore))
        return rifiuta(errore);
    liste.misure.clear();
    // A file can be well formed and hold no measured items; it is refused rather than turned into
    // an empty bill.
    if (importazione.articoli == 0)
        return rifiuta(TestiScambio::NessunaVoce.arg(nomeFile));

    // The internal prices: the work's archive, merged with the imported articles.
    QList<FileInsieme> altri;
    QStringList archiviScritti;
    if (!importazione.blocchiInterni.isEmpty()) {
        if (!AggiornaArchivioInterni(r.cartellaLavoro, &errore))
            return rifiuta(errore);
        const QString interni = TrovaPercorso(UnisciPercorso(r.cartellaLavoro, NomiArchiviLavoro::Interni));
        QString testo;
        // An archive that is not there counts as empty, but one that cannot be read stops the
        // import: merging with an empty text would lose the articles it holds.
        if (!interni.isEmpty() && !LeggeTestoRicco(interni, testo, &errore))
            return rifiuta(errore);
        const UnioneInterni unione = AggiornaPrezziInterniImportati(testo, importazione.blocchiInterni);
        importazione.blocchiInterni.clear();
        // When the merge has nothing to show, neither archive is queued for writing.
        if (unione.DaMostrare()) {
            // Without a callback the default choice applies. Cancelling returns before the bill or
            // the gathered files are written.
            const SceltaInterni scelta = r.scegliInterni ? r.scegliInterni(unione) : SceltaInterni();
            if (scelta.annullato) {
                esito.stato = EsitoImportazione::Stato::Annullato;
                return esito;
            }
            const QString interni2 = RisolviPercorso(UnisciPercorso(r.cartellaLavoro, NomiArchiviLavoro::Interni2));
            const QString testoArchivio = TestoArchivioInterni(unione.archivio);
            if (!testoArchivio.isEmpty()) {
                const QString nome =
                    QFileInfo(RisolviPercorso(UnisciPercorso(r.cartellaLavoro, NomiArchiviLavoro::Interni))).fileName();
                altri << FileInsieme{nome, ACp1252(testoArchivio), false};
                archiviScritti << UnisciPercorso(r.cartellaLavoro, nome);
            }
            // Three cases: articles set aside are written when the user wants them kept; with none
            // set aside, an existing file is queued for removal; articles set aside but not wanted
            // leave an older file as it is.
            if (scelta.salvaScartati && !unione.scartati.isEmpty()) {
                altri << FileInsieme{QFileInfo(interni2).fileName(), ACp1252(TestoArchivioInterni(unione.scartati)),
                                     false};
                archiviScritti << interni2;
            } else if (unione.scartati.isEmpty() && QFileInfo(interni2).isFile()) {
                // Nothing set aside this time: an old "0_In2" would be taken for this import's.
                altri << FileInsieme{QFileInfo(interni2).fileName(), {}, true};
            }
        }
    }
    // The general data is touched on request only, and a failure here still stops the import
    // before the bill is written.
    if (r.generalitaDalFile) {
        FileInsieme dgl;
        if (!FileGeneralitaLavoro(r.cartellaLavoro, r.generalita, dgl, &errore))
            return rifiuta(errore);
        altri << dgl;
    }

    const QString percorso = UnisciPercorso(r.cartellaLavoro, r.nomeComputo);
    // The bill and the gathered files go to one call, so that the articles and the internal prices
    // they refer to are written together.
    if (!ScriveComputoImportato(importazione, liste.decimaliQuantita, percorso, altri, &errore))
        return rifiuta(QStringLiteral("Il computo \"%1\" non è stato scritto:\n%2").arg(r.nomeComputo, errore));
    altri.clear();

    // The program's layout of the archives written, as the price-list window gives it them.
    for (const QString& archivio : std::as_const(archiviScritti))
        FormattaArchivioImportato(archivio, esito.messaggi);
    if (!importazione.unitaNuove.isEmpty()) {
        UnitaUtente utente;
        const QString file = PercorsoUnitaUtente();
        // The user's units are read afresh and the new ones put after them. If the reading fails
        // the writing is skipped, so the existing units are not replaced by the new ones alone.
        // The bill is already written, hence a message and not a refusal.
        if (!LeggeUnitaUtente(file, utente, &errore)
            || !ScriveUnitaUtente(file, utente.voci + importazione.unitaNuove, &errore))
            esito.messaggi.append({TipoMessaggio::Errore,
                                   QStringLiteral("Le nuove unità di misura del computo importato non sono state "
                                                  "salvate:\n")
                                       + errore});
    }
    // Archives that could not be read sent their articles to the internal prices: the user is told.
    for (const MessaggioUtente& m : std::as_const(avvisiPrezzari)) {
        // The same warning can come up for many codes, so it is added once.
        if (!esito.messaggi.contains(m))
            esito.messaggi.append(m);
    }
    esito.stato = EsitoImportazione::Stato::Importato;
    // The project's number as text, "07" for "Progetto07".
    esito.numero = r.nomeComputo.right(2);
    return esito;
}
