/*
 * Locates the price archive for the current tariff and article, takes the article out of it and
 * adapts prices to the work's currency and increments. PrelevaArticolo drives the search:
 * PercorsoPrezzario picks the chapter index, then the group, and leaves the file in
 * PercorsoTariffa, from which the article is read and split. Inputs such as TariffaCorrente,
 * ArticoloCorrente and SlotCorrente are program-wide state that callers set beforehand. Factors,
 * currency and incidence mark are cached, so a change to the tariff table calls for a reset.
 */
#include "prices/ricerca/RicercaPrezzi.h"

#include "prices/archivi/ArchiviLavoro.h"
#include "prices/ricerca/CacheArchivi.h"
#include "prices/archivi/FileTariffa.h"
#include "prices/archivi/IndiceTariffa.h"
#include "prices/archivi/UnitaMisura.h"

#include "core/Cartelle.h"
#include "core/Importi.h"
#include "core/Impostazioni.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// The archive that could not be read, said once: pricing a bill from it would otherwise
// repeat the message for every article.
QString archivioDanneggiato;

// The caches of the factors, the currency and the incidence mark remember the last tariff
// asked for. They are keyed by slot and bill and, for the factors, by the work currency too,
// so that a read-only bill of another work, a switch of slot or another bill opened in the
// same slot never gets another work's values.
template <typename Valore>
struct CacheTariffa {
    // False in a new object, so assigning {} to a cache empties it.
    bool valida = false;
    int slot = 0;
    QString computo;
    QString chiave;
    Valore valore{};

    // On a miss v is left untouched. ValutaPrezzario relies on this, since it passes its caller's
    // variable directly.
    bool Trova(const QString& k, Valore& v) const
    {
        if (!valida || slot != SlotCorrente || computo != PercorsoCorrente || chiave != k)
            return false;
        v = valore;
        return true;
    }
    // There is a single entry: remembering one tariff drops the one before, and work that
    // alternates between two tariffs looks each up again.
    void Ricorda(const QString& k, const Valore& v) { *this = {true, SlotCorrente, PercorsoCorrente, k, v}; }
};

// incremento is a multiplier, with 1 for no increase; valuta is the conversion factor, with 0
// meaning that no conversion is needed.
struct Fattori {
    double incremento = 1;
    double valuta = 0;
};

CacheTariffa<Fattori> cacheFattori;
CacheTariffa<QString> cacheValuta;
CacheTariffa<bool> cacheMarca;

// Names are compared without outer spaces or case, so " Roma " and "roma" share one key.
QString ChiaveNome(const QString& nome)
{
    return TrimSpazi(nome).toLower();
}

bool ArchivioInEuro(const QString& nome)
{
    // An empty tariff name is treated like the work's own archives, which hold euro prices.
    return nome.isEmpty() || nome == Archivi::PrezziInterni || nome == Archivi::CorpiDopera;
}

// Position of the tariff (by its ChiaveNome) in the current slot's table; 0 when it is not
// there.
int PosizioneChiaveTariffa(const QString& chiave)
{
    // Table rows count from 1, which leaves 0 free to mean not found.
    for (int i = 1; i <= TariffeLavoro.NumeroTariffe(); ++i) {
        if (ChiaveNome(TariffeLavoro.Valore(1, i, SlotCorrente)) == chiave)
            return i;
    }
    return 0;
}

int PosizioneTariffa(const QString& nome)
{
    return PosizioneChiaveTariffa(ChiaveNome(nome));
}

// Folder of the current bill.
QString CartellaComputo()
{
    const QString percorso = NormalizzaPercorso(PercorsoComputo());
    if (percorso.isEmpty())
        return {};
    return CartellaDelPercorso(percorso);
}

// Line 1 of an index the scan relies on; an index that cannot be read or has no currency
// line leaves its tariff out, and the user is told which file to mend or reinstall.
bool RigoIndiceLeggibile(const QString& tariffa, const QString& indice, QString& rigo1, Messaggi& messaggi)
{
    QString errore;
    // A first line made of spaces alone counts as missing, since no currency could be read from
    // it.
    if (LeggeRigo1Indice(indice, rigo1, &errore) && !TrimSpazi(rigo1).isEmpty())
        return true;
    messaggi.append({TipoMessaggio::Informazione,
                     QStringLiteral("Attenzione!!\nLa tariffa ") + tariffa
                         + QStringLiteral(" non sar\u00e0 caricata perch\u00e8 il file\n") + indice
                         + QStringLiteral("\n\u00e8 vuoto o non pu\u00f2 essere letto.")});
    return false;
}

} // namespace

QString CartellaPrezzari()
{
    return RisolviPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("Prezzari")));
}

QString CartellaTariffa(const QString& tariffa)
{
    // A name that NomeSicuro refuses gives an empty path, which the callers here take as a tariff
    // that is not there.
    if (!NomeSicuro(tariffa))
        return {};
    return RisolviPercorso(UnisciPercorso(CartellaPrezzari(), tariffa));
}

bool CaricaPrezzari(Messaggi& messaggi)
{
    const QString prezzari = TrovaPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("Prezzari")));
    if (prezzari.isEmpty() || !QFileInfo(prezzari).isDir()) {
        const QString sito = TrimSpazi(
            LeggeImpostazione(QStringLiteral("Velmiran"), QStringLiteral("Prezzari"), QStringLiteral("SitoPacchetti")));
        messaggi.append({TipoMessaggio::Errore,
                         QStringLiteral("Il programma non pu\u00f2 continuare perch\u00e8 manca la cartella delle "
                                        "tariffe.\nPer consentire l'avvio del programma \u00e8 sufficiente installare "
                                        "anche una sola delle tariffe presenti nel pacchetto di installazione")
                             + (sito.isEmpty() ? QString() : QStringLiteral(" o nel sito ") + sito)
                             + QLatin1Char('.')});
        return false;
    }

    // The lists are emptied after the folder check, so a missing folder leaves the earlier lists
    // as they were.
    ListaTariffeInstallate.clear();
    ListaUnitaMisura.clear();
    const QStringList cartelle =
        QDir(prezzari).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& nome : cartelle) {
        if (nome.toLower() == QLatin1String("#peranalisi"))
            continue;
        const QString cartella = UnisciPercorso(prezzari, nome);
        const QString indice = TrovaPercorso(UnisciPercorso(cartella, NomiFileTariffa::Indice));
        // A folder without an index is passed over silently, whereas an index that exists but
        // cannot be read is reported.
        if (indice.isEmpty())
            continue;
        QString rigo1;
        if (!RigoIndiceLeggibile(nome, indice, rigo1, messaggi))
            continue;
        QString valuta = rigo1;
        if (RigoIndiceACapitoli(rigo1)) {
            const QString capitolo = CartellaCapitolo(cartella, CapitoloDaRigo1(rigo1));
            const QString indiceCapitolo =
                capitolo.isEmpty() ? QString() : TrovaPercorso(UnisciPercorso(capitolo, NomiFileTariffa::Indice));
            QString rigoCapitolo;
            if (!indiceCapitolo.isEmpty()) {
                if (!RigoIndiceLeggibile(nome, indiceCapitolo, rigoCapitolo, messaggi))
                    continue;
            } else {
                // This path is built just for the message, to show the user which file was
                // expected.
                const QString mancante = UnisciPercorso(
                    cartella,
                    NormalizzaPercorso(rigo1.startsWith(QLatin1Char('\\')) ? rigo1 : QLatin1Char('\\') + rigo1)
                        + QLatin1Char('/') + NomiFileTariffa::Indice);
                messaggi.append(
                    {TipoMessaggio::Informazione,
                     QStringLiteral("Attenzione!!\nLa tariffa ") + nome
                         + QStringLiteral(" non sar\u00e0 caricata perch\u00e8 non \u00e8 stato trovato il file\n")
                         + mancante + QStringLiteral("\nfondamentale per il corretto utilizzo del'archivio.")});
                continue;
            }
            const int virgola = rigoCapitolo.indexOf(QLatin1Char(','));
            valuta = virgola < 0 ? rigoCapitolo : rigoCapitolo.left(virgola);
        }
        // The parts are name, currency and code scheme, parted by tabs; ElencoTariffeUtente cuts
        // the name at the first one. Units are loaded here too, so tariffs left out above add
        // none.
        ListaTariffeInstallate << nome + QLatin1Char('\t') + valuta + QLatin1Char('\t') + LeggeSchemaCodice(cartella);
        CaricaUnitaTariffa(nome);
    }
    OrdinaVociUnita(ListaUnitaMisura, false);
    std::stable_sort(ListaTariffeInstallate.begin(), ListaTariffeInstallate.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });

    // The folder may exist and still offer nothing, when each tariff in it was skipped above.
    if (ListaTariffeInstallate.isEmpty()) {
        messaggi.append(
            {TipoMessaggio::Errore, QStringLiteral("Impossibile avviare l'applicazione per mancanza di Prezzari.")});
        return false;
    }
    return true;
}

namespace {

// The index that applies (see PercorsoIndiceTariffa), for a tariff folder and its root
// index already located. Each fetch comes here: the index is read once while its file
// stays as it is, for line 1 and the chapter tree alike.
QString IndiceCheSiApplica(const QString& cartella, const QString& indice, int modo, const QString& cercato,
                           Messaggi& messaggi)
{
    // The shared pointer keeps the index and its chapters alive to the end of the call, even after
    // DimenticaIndice below has been told to forget the file.
    const std::shared_ptr<const IndiceLetto> letto = indice.isEmpty() ? nullptr : IndiceRecente(indice);
    if (!letto)
        return {};
    const QString rigo1 = letto->righe.first();
    QString cartellaIndice = cartella;
    const bool aCapitoli = RigoIndiceACapitoli(rigo1);
    if (aCapitoli) {
        const QString capitolo = CartellaCapitolo(cartella, CapitoloDaRigo1(rigo1));
        if (!capitolo.isEmpty())
            cartellaIndice = RisolviPercorso(capitolo);
    }
    if (modo == -1)
        return cartellaIndice + QLatin1Char('/');

    if (aCapitoli && !cercato.isEmpty()) {
        for (const CapitoloTariffa& c : letto->albero.capitoli) {
            // A row that only groups chapters has no folder of its own: its chapters decide.
            if (c.Percorso().isEmpty() || !CodiceNelCapitolo(c.testo, cercato))
                continue;
            const QString capitolo = CartellaCapitolo(cartella, c.Percorso());
            if (capitolo.isEmpty())
                continue;
            cartellaIndice = RisolviPercorso(capitolo);
            const QString memorizzato = RigoCapitoloMemorizzato(c.Percorso());
            // A chapter without index is never recorded: the scan would then leave the
            // whole tariff out at the next start.
            if (MemorizzaCapitolo && memorizzato != rigo1
                && EsistePercorso(UnisciPercorso(cartellaIndice, NomiFileTariffa::Indice))) {
                QString errore;
                // A failed write is reported but does not stop the search: the chapter just found
                // is still used for this call.
                if (!RiscriveRigo1Indice(indice, memorizzato, &errore))
                    messaggi.append({TipoMessaggio::Errore,
                                     QStringLiteral("Il capitolo usato non \u00e8 stato registrato "
                                                    "nell'indice della tariffa.\n")
                                         + errore});
                DimenticaIndice(indice);
            }
            break;
        }
    }
    return RisolviPercorso(UnisciPercorso(cartellaIndice, NomiFileTariffa::Indice));
}

} // namespace

QString PercorsoIndiceTariffa(const QString& tariffa, int modo, Messaggi& messaggi, const QString& codice)
{
    // An empty tariff or code stands for the current one.
    const QString cartella = CartellaTariffa(tariffa.isEmpty() ? TariffaCorrente : tariffa);
    if (cartella.isEmpty())
        return {};
    const QString indice = TrovaPercorso(UnisciPercorso(cartella, NomiFileTariffa::Indice));
    return IndiceCheSiApplica(cartella, indice, modo, codice.isEmpty() ? ArticoloCorrente : codice, messaggi);
}

// The key after "^" is the upper limit of a subgroup. For "A^05" and code "A.03.01", the code from
// position 1 on, stripped to digits and capitals, is "0301", cut to the key's length "03", and
// "03" <= "05" accepts it; "A.07" is refused. A code that ends with the group leaves an empty
// rest, which is accepted.
bool VerificaSottogruppo(const QString& gruppoSottogruppo, const QString& codice)
{
    const int circonflesso = gruppoSottogruppo.indexOf(QLatin1Char('^'));
    if (circonflesso < 0)
        return false;
    const QString chiave = gruppoSottogruppo.mid(circonflesso + 1);
    QString resto;
    for (const QChar c : codice.mid(circonflesso)) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            resto += c;
    }
    resto.truncate(chiave.size());
    return resto <= chiave;
}

namespace {

// The group of the code in an index already located (see CercaGruppoCodice).
void GruppoNellIndice(const QString& indice, const QString& cercato, QString& gruppo)
{
    // Without a readable index gruppo keeps the value it came with.
    const std::shared_ptr<const IndiceLetto> letto = indice.isEmpty() ? nullptr : IndiceRecente(indice);
    if (!letto)
        return;
    const QList<GruppoIndice>& gruppi = letto->indice.gruppi;
    for (qsizetype i = 0; i < gruppi.size(); ++i) {
        const QString& token = gruppi.at(i).token;
        // With no code to look for, the first group is taken, together with its first subgroup if
        // it has one.
        if (cercato.isEmpty()) {
            gruppo = token;
            if (i + 1 < gruppi.size() && gruppi.at(i + 1).token.contains(QLatin1Char('^')))
                gruppo += gruppi.at(i + 1).token;
            return;
        }
        // The first token that begins the code wins, not the longest: installed indexes are
        // ordered for this rule, so a longer token listed later is never preferred.
        if (token.isEmpty() || token.contains(QLatin1Char('^')) || !cercato.startsWith(token, Qt::CaseInsensitive))
            continue;
        gruppo = token;
        // Subgroups follow their group in rising order of limit. With "A", "^05" and "^10", code
        // "A.07" fails the first and stops at "A^10"; "A.12" fails both and also ends with "A^10",
        // as the last one tried is kept.
        for (qsizetype j = i + 1; j < gruppi.size() && gruppi.at(j).token.contains(QLatin1Char('^')); ++j) {
            gruppo = token + gruppi.at(j).token;
            if (VerificaSottogruppo(gruppo, cercato))
                break;
        }
        return;
    }
    // A code that no group begins is sent to the last group.
    if (!gruppi.isEmpty())
        gruppo = gruppi.last().token;
}

// Reads (modo other than -1) or writes the user's entry; false, with errore, only when a
// write failed.
bool RidottiIncidenze(QString& valore, const QString& codice, int modo, int file, QString& errore)
{
    // For a tariff marked as having incidences no side file is touched. Reading changes nothing,
    // and writing puts the value, split at its first "/", into IncidenzeArticolo.
    if (file == 1 && TariffaConIncidenze(false)) {
        if (modo == -1) {
            const int barra = valore.indexOf(QLatin1Char('/'));
            IncidenzeArticolo =
                RigoIncidenze(barra < 0 ? valore : valore.left(barra), barra < 0 ? QString() : valore.mid(barra + 1));
        }
        return true;
    }
    // Leading line breaks are dropped two characters at a time, so a saved text does not start
    // with blank lines.
    while (valore.startsWith(Marcatori::Acapo))
        valore.remove(0, 2);
    const QString cartella = CartellaTariffa(TariffaCorrente);
    if (cartella.isEmpty())
        return modo != -1;
    const QString percorso =
        UnisciPercorso(cartella, file == 1 ? NomiFileTariffa::Incidenze : NomiFileTariffa::Ridotti);
    if (modo != -1) {
        const QString reale = TrovaPercorso(percorso);
        if (reale.isEmpty())
            return true;
        QString letto;
        // An article without an entry leaves valore as it came; for incidences the zero form goes
        // into IncidenzeArticolo instead.
        if (LeggeVoceLaterale(reale, codice, letto))
            valore = file == 1 ? IncidenzeDaValore(letto) : letto;
        else if (file == 1)
            IncidenzeArticolo = QStringLiteral("000.00000.00");
        return true;
    }
    if (ScriveVoceLaterale(percorso, codice, valore, &errore))
        return true;
    // The cause reported by the write is still in errore and is appended before the new message
    // replaces it.
    errore =
        (file == 1 ? QStringLiteral("Le incidenze dell'articolo ") : QStringLiteral("Il testo ridotto dell'articolo "))
        + codice + QStringLiteral(" non \u00e8 stato salvato.\n") + errore;
    return false;
}

} // namespace

void CercaGruppoCodice(const QString& tariffa, QString& gruppo, Messaggi& messaggi, const QString& codice)
{
    // The resolved code goes to both calls, so chapter and group are chosen for the same article.
    const QString cercato = codice.isEmpty() ? ArticoloCorrente : codice;
    GruppoNellIndice(PercorsoIndiceTariffa(tariffa, 0, messaggi, cercato), cercato, gruppo);
}

// The result goes into PercorsoTariffa, which is emptied when no file can be named; callers must
// test it before reading. The work's own archives are looked for in the bill's folder, the others
// in the tariff's.
void PercorsoPrezzario(Messaggi& messaggi)
{
    if (TariffaCorrente == Archivi::CorpiDopera) {
        const QString cartella = CartellaComputo();
        // The file's name comes from the current slot's reference, so each slot can have its own
        // archive of this kind.
        const QString riferimento = ComputiRiferimento(SlotCorrente, 1) + NomiArchiviLavoro::SuffissoCorpi;
        PercorsoTariffa = cartella.isEmpty() || !NomeSicuro(riferimento)
            ? QString()
            : RisolviPercorso(UnisciPercorso(cartella, riferimento));
        return;
    }
    if (TariffaCorrente == Archivi::PrezziInterni) {
        const QString cartella = CartellaComputo();
        PercorsoTariffa = cartella.isEmpty() ? QString()
                                             : RisolviPercorso(UnisciPercorso(cartella, NomiArchiviLavoro::Interni));
        return;
    }
    const QString cartella = CartellaTariffa(TariffaCorrente);
    const QString radice = cartella.isEmpty() ? QString()
                                              : TrovaPercorso(UnisciPercorso(cartella, NomiFileTariffa::Indice));
    if (radice.isEmpty()) {
        PercorsoTariffa.clear();
        return;
    }
    // The index of the code is located once and serves both the group and the folder.
    const QString indice = IndiceCheSiApplica(cartella, radice, 0, ArticoloCorrente, messaggi);
    QString gruppo;
    GruppoNellIndice(indice, ArticoloCorrente, gruppo);
    QString base;
    if (MemorizzaCapitolo)
        base = IndiceCheSiApplica(cartella, radice, -1, ArticoloCorrente, messaggi);
    else
        base = indice.isEmpty() ? QString() : CartellaDelPercorso(indice);
    const QString file = base.isEmpty() ? QString() : PercorsoGruppo(base, gruppo);
    PercorsoTariffa = file.isEmpty() ? QString() : RisolviPercorso(file);
}

void LeggeIncidenzeArticolo(const QString& testo)
{
    // Cleared first, so an article without a block does not show the incidences of the one before.
    IncidenzeArticolo.clear();
    int apre = -1;
    int chiude = -1;
    if (!CercaBloccoIncidenze(testo, apre, chiude))
        return;
    // A block that is never closed runs to the end of the text; the cut at the first line break
    // then leaves its incidences without the analysis.
    QString blocco = chiude < 0 ? testo.mid(apre) : testo.mid(apre, chiude - apre + 1);
    const int acapo = blocco.indexOf(Marcatori::Acapo);
    if (acapo >= 0)
        blocco.truncate(acapo);
    // An empty block "«»" means that the incidences are kept in the tariff's side file. If nothing
    // is found there, or the tariff carries the incidence mark, the value stays empty and becomes
    // the zero form.
    if (blocco == QString(Marcatori::ApreIncidenze) + Marcatori::ChiudeIncidenze) {
        QString valore;
        QString errore;
        RidottiIncidenze(valore, ArticoloCorrente, 0, 1, errore);
        IncidenzeArticolo = valore.isEmpty() ? QStringLiteral("000.00000.00") : valore;
        return;
    }
    IncidenzeArticolo = IncidenzeDaBlocco(blocco);
}

void PrelevaArticolo(QString& unita, QString& prezzo, QString& prezzoContratto, QString& testoEsteso,
                     QString& testoRidotto, Messaggi& messaggi)
{
    // unita is also an input: this mark asks for the cached archives to be dropped and fetches
    // nothing. On the other paths unita comes back empty when the article could not be had, and
    // callers should test it first.
    if (unita == QString(Marcatori::SenzaCodice)) {
        DimenticaArchivi();
        archivioDanneggiato.clear();
        return;
    }
    PercorsoPrezzario(messaggi);
    FirmaFile firma;
    // A file whose signature cannot be taken is handled as a missing one, without a message.
    if (PercorsoTariffa.isEmpty() || !FirmaDelFile(PercorsoTariffa, firma)) {
        unita.clear();
        return;
    }
    QString errore;
    const std::shared_ptr<TestoArchivio> archivio = ArchivioRecente(PercorsoTariffa, firma, errore);
    if (!archivio) {
        // Just the last failing path is remembered, so a different damaged archive is still
        // reported.
        if (archivioDanneggiato != PercorsoTariffa) {
            archivioDanneggiato = PercorsoTariffa;
            messaggi.append({TipoMessaggio::Errore,
                             QStringLiteral("L'archivio dei prezzi non pu\u00f2 essere letto: i suoi "
                                            "articoli non saranno trovati.\n")
                                 + errore});
        }
        unita.clear();
        return;
    }
    if (ArticoloCorrente.isEmpty()) {
        messaggi.append({TipoMessaggio::Informazione,
                         QStringLiteral("Riscontrata anomalia in \"VedeRigoCodice\": non \u00e8 stato indicato il "
                                        "codice dell'articolo da cercare.\nSe l'anomalia persiste Contattare "
                                        "l'autore del Programma ing. Quessoni.")});
        unita.clear();
        return;
    }
    const qsizetype inizio = archivio->CercaIntestazione(ArticoloCorrente);
    if (inizio < 0) {
        unita.clear();
        return;
    }
    // Only the article is decoded: it reaches up to the next header line, so an article
    // without incidence block never takes the block or the texts of the one after it.
    const QString articolo = archivio->Articolo(inizio);
    // An article that is just its header line has no break: the whole of it becomes the header and
    // resto is empty.
    qsizetype fineIntestazione = articolo.indexOf(Marcatori::Acapo);
    if (fineIntestazione < 0)
        fineIntestazione = articolo.size();
    const QString intestazione = articolo.left(fineIntestazione);
    const QString resto = articolo.mid(std::min(fineIntestazione + 2, articolo.size()));

    LeggeIncidenzeArticolo(resto);
    int apre = -1;
    int chiude = -1;
    const bool conBlocco = CercaBloccoIncidenze(resto, apre, chiude);
    // The 3 skips the closing mark and the two characters of the line break after it. A block left
    // open gives no short text.
    QString ridotto = conBlocco && chiude >= 0 ? resto.mid(chiude + 3) : QString();
    // The long text is what stands before the block, or all the rest when there is no block.
    QString esteso = conBlocco ? resto.left(apre) : resto;
    PulisceTesto(esteso, QString(""));

    QString u, p;
    SeparaCodice(intestazione, u, p);
    unita = u;
    prezzo = p;
    prezzoContratto.clear();
    testoEsteso = esteso;
    // Other articles stop here, with the price just as the header gives it and no short text or
    // contract price.
    if (unita != QLatin1String("%%") && TariffaCorrente != Archivi::PrezziInterni) {
        testoRidotto.clear();
        return;
    }
    // Two zero prices count as no article: unita is emptied although the texts below are still
    // filled in.
    if (prezzo == QLatin1String("0.00/0.00"))
        unita.clear();
    PulisceTesto(ridotto, QString(""));
    testoRidotto = ridotto;
    // The price may hold two values: "12.00/10.00" gives prezzo "12.00" and prezzoContratto
    // "10.00".
    const int barra = prezzo.indexOf(QLatin1Char('/'));
    if (barra >= 0) {
        prezzoContratto = prezzo.mid(barra + 1);
        prezzo.truncate(barra);
    }
}

// Turns the failure text of RidottiIncidenze into a message for the user; reading does not fail,
// so errors here come from writing.
bool GestisceRidottiIncidenze(QString& valore, const QString& codice, int modo, int file, Messaggi& messaggi)
{
    QString errore;
    if (RidottiIncidenze(valore, codice, modo, file, errore))
        return true;
    messaggi.append({TipoMessaggio::Errore, errore});
    return false;
}

namespace {

// The factor cache's key of the last tariff name asked for. It depends only on the name, the
// work's currency and the slot, so a recalculation asking for one tariff item after item
// writes it once.
struct ChiaveFattoriRecente {
    QString nome;
    QString valuta;
    int slot = -1;
    QString nomeChiave;
    QString chiave;

    // The returned reference is to the one shared object, so its strings hold until the next call
    // with another name, currency or slot.
    const ChiaveFattoriRecente& Per(const QString& n)
    {
        if (slot != SlotCorrente || n != nome || valuta != ValutaLavoro) {
            nome = n;
            valuta = ValutaLavoro;
            slot = SlotCorrente;
            nomeChiave = ChiaveNome(n);
            chiave = nomeChiave + QLatin1Char('\t') + ValutaLavoro + QLatin1Char('\t') + QString::number(SlotCorrente);
        }
        return *this;
    }
} chiaveFattoriRecente;

} // namespace

void FattoreValuta(double& incremento, bool azzera, double& fattoreValuta)
{
    // A reset leaves both output arguments alone and drops the factors and the incidence mark, but
    // not the cached currency.
    if (azzera) {
        cacheFattori = {};
        cacheMarca = {};
        return;
    }
    incremento = 1;
    const QString& nome = TariffaCorrente;
    // Prices of these archives take no increment, and fattoreValuta keeps the value the caller
    // passed in.
    if (nome == Archivi::Analisi || nome == Archivi::NpDaTariffe) {
        cacheFattori = {};
        return;
    }
    if (ArchivioInEuro(nome)) {
        // Euro prices need converting when the work is in lire; otherwise fattoreValuta is left as
        // it came.
        if (ValutaLavoro == ValutaLire)
            fattoreValuta = LirePerEuro;
        cacheFattori = {};
        return;
    }
    // Each bill's slot has its own increments.
    const ChiaveFattoriRecente& recente = chiaveFattoriRecente.Per(nome);
    const QString& nomeChiave = recente.nomeChiave;
    const QString& chiave = recente.chiave;
    Fattori fattori;
    if (cacheFattori.Trova(chiave, fattori)) {
        incremento = fattori.incremento;
        fattoreValuta = fattori.valuta;
        return;
    }
    const int i = PosizioneChiaveTariffa(nomeChiave);
    // A tariff not in the table gets neutral factors that are not cached, so one added later is
    // found without a reset.
    if (i == 0) {
        fattoreValuta = 0;
        return;
    }
    // The table holds a percentage: 15 gives 1.15.
    incremento = 1 + ValNumero(TariffeLavoro.Valore(2, i, SlotCorrente)) / 100;
    // Equal currencies need no conversion. A work not in euro multiplies euro prices up to lire,
    // and a work in euro brings lire prices down by the inverse.
    if (TariffeLavoro.Valore(0, i, SlotCorrente) == ValutaLavoro)
        fattoreValuta = 0;
    else if (ValutaLavoro != ValutaEuro)
        fattoreValuta = LirePerEuro;
    else
        fattoreValuta = 1 / LirePerEuro;
    cacheFattori.Ricorda(chiave, {incremento, fattoreValuta});
}

AdeguamentoTariffa AdeguamentoTariffaCorrente(int flag)
{
    AdeguamentoTariffa a;
    FattoreValuta(a.incremento, false, a.fattore);
    // The increment applies with flag -1 alone; other values ask for currency conversion without
    // it. A table entry of -100 gives a multiplier of 0, which is replaced by 1 so the price does
    // not vanish.
    if (flag != -1 || a.incremento == 0)
        a.incremento = 1;
    a.decimali = DecimaliValuta(QString(), ValutaLavoro, DecimaliImporti);
    a.formula = FormulaPrezzo;
    return a;
}

double AdeguamentoTariffa::Adegua(double valore) const
{
    // The branches of AdeguaPrezzoTariffa on numbers; an empty result there reads as 0 here.
    if (fattore == 0)
        return ValoreFormatN(valore * incremento, decimali);
    // Formula 0 rounds once, the others also round the converted price before the increment. With
    // 0.08, factor 0.55, increment 1.5 and two decimals, the first gives 0.066, so 0.07; the
    // second gives 0.04 and then 0.06.
    if (formula == 0)
        return ValoreFormatN(valore * incremento * fattore, decimali);
    return ValoreFormatN(ValoreFormatN(valore * fattore, decimali) * incremento, decimali);
}

void AdeguaPrezzoTariffa(QString& prezzo, int flag)
{
    QString p = prezzo;
    // A leading "*" is not part of the number and is not put back in the result.
    if (p.startsWith(QLatin1Char('*')))
        p.remove(0, 1);
    const AdeguamentoTariffa a = AdeguamentoTariffaCorrente(flag);
    const QString formato = nMoneta(QString(), ValutaLavoro, DecimaliImporti);
    const double valore = ValNumero(p);
    QString risultato;
    if (a.fattore == 0) {
        risultato = FormatN(valore * a.incremento, formato);
    } else if (FormulaPrezzo == 0) {
        risultato = FormatN(valore * a.incremento * a.fattore, formato);
    } else {
        // The converted price is rounded by formatting it and reading the text back, so the
        // increment works on the figure a user would see.
        const QString convertito = FormatN(valore * a.fattore, formato);
        risultato = FormatN(ValNumero(convertito) * a.incremento, formato);
    }
    // A converted price that comes to zero is shown as empty, while a zero that needed no
    // conversion stays written as zero.
    if (a.fattore != 0 && ValNumero(risultato) == 0)
        risultato.clear();
    prezzo = risultato;
}

double AdeguaValoreTariffa(double valore, int flag)
{
    return AdeguamentoTariffaCorrente(flag).Adegua(valore);
}

void ConvertePrezzoValuta(const QString& unita, const QString& valuta, QString& importo)
{
    // Internal prices, percentage items and amounts already in the work's currency are left
    // exactly as they are, without being formatted again.
    if (TariffaCorrente == Archivi::PrezziInterni || unita == QLatin1String("%") || valuta == ValutaLavoro)
        return;
    double valore = ValNumero(CompattaLire(QString(importo)));
    // The direction is opposite to FattoreValuta's: a work not in euro divides here, and a work in
    // euro multiplies.
    if (ValutaLavoro != ValutaEuro)
        valore /= LirePerEuro;
    else
        valore *= LirePerEuro;
    importo = Formatta(valore, valuta, ValutaLavoro, DecimaliImporti);
}

void ValutaPrezzario(QString& valuta)
{
    const QString& nome = TariffaCorrente;
    if (ArchivioInEuro(nome)) {
        valuta = ValutaEuro;
        return;
    }
    const QString chiave = ChiaveNome(nome);
    if (cacheValuta.Trova(chiave, valuta))
        return;
    const int i = PosizioneChiaveTariffa(chiave);
    // For a tariff not in the table valuta keeps its earlier value and nothing is cached.
    if (i == 0)
        return;
    valuta = TariffeLavoro.Valore(0, i, SlotCorrente);
    cacheValuta.Ricorda(chiave, valuta);
}

bool TariffaConIncidenze(bool azzera)
{
    if (azzera) {
        cacheMarca = {};
        return false;
    }
    const QString& nome = TariffaCorrente;
    // The work's euro archives and the user tariffs, whose names begin with "§", answer no without
    // a look at the table.
    if (ArchivioInEuro(nome) || nome.startsWith(Segno::Paragrafo))
        return false;
    const QString chiave = ChiaveNome(nome);
    bool ricordata = false;
    if (cacheMarca.Trova(chiave, ricordata))
        return ricordata;
    const int i = PosizioneTariffa(nome);
    const bool conIncidenze = i != 0 && TariffeLavoro.Valore(4, i, SlotCorrente) == QLatin1String("%");
    // Unlike the factors, a tariff missing from the table is remembered too, as without
    // incidences; adding it later takes a reset to be noticed.
    cacheMarca.Ricorda(chiave, conIncidenze);
    return conIncidenze;
}

VELMIRAN_AZZERA_CON(AzzeraStatoPrezzi)

void AzzeraStatoPrezzi()
{
    // Everything kept between calls is dropped here but chiaveFattoriRecente, which compares name,
    // currency and slot at each use and so cannot go stale.
    DimenticaArchivi();
    DimenticaIndici();
    archivioDanneggiato.clear();
    cacheFattori = {};
    cacheValuta = {};
    cacheMarca = {};
    MemorizzaCapitolo = false;
    ListaTariffeInstallate.clear();
    ListaUnitaMisura.clear();
}
