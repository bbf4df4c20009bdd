// The two sides of a comparison read from their files: each bill on its own, with no slot, and
// the program-wide values it would set while read put back afterwards.

#include "accounting/FileDatiGenerali.h"
#include "accounting/FileQuadro.h"
#include "accounting/ListaSal.h"
#include "accounting/Raffronto.h"
#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "mainwindow/TestiGestioneFile.h"
#include "worksheet/ComputoAperto.h"

#include <QFile>
#include <QFileInfo>

namespace {

// What reading a bill touches of the program state, kept and put back: the work values the
// engine reads (set from the work's record while the sides are read), the quantity format the
// reader sets, the figures of the last amount reckoning and the scratch element 0 of the slots.
class RaffrontoStatoConservato {
public:
    // Slot 0 is reached through a function, so its values are copied whole here, before a side
    // starts writing to them.
    RaffrontoStatoConservato()
        : valori_(ValoriDelPosto(0))
    {
    }
    // The body runs before the members are destroyed, so slot 0 is put back first and the single
    // values after it, also when the block is left early.
    ~RaffrontoStatoConservato() { ValoriDelPosto(0) = valori_; }
    // Not copyable: a second object would put the same values back again at a later moment, over
    // whatever had been set in between.
    RaffrontoStatoConservato(const RaffrontoStatoConservato&) = delete;
    RaffrontoStatoConservato& operator=(const RaffrontoStatoConservato&) = delete;

private:
    // One keeper for each program-wide value, taken when the object is built. A further global
    // that reading a bill comes to change needs its own keeper here, or it would leak into the
    // open bills.
    ConservaValore<QString> valuta_{ValutaLavoro};
    ConservaValore<int> decimali_{DecimaliImporti};
    ConservaValore<int> larghezza_{ParametriQuantita[0]};
    ConservaValore<int> quantita_{ParametriQuantita[1]};
    ConservaValore<QString> formato_{FormatoQuantita};
    ConservaValore<DatiContratto> contratto_{ContrattoLavoro};
    ConservaValore<int> slot_{SlotCorrente};
    ConservaValore<QString> percorso_{PercorsoCorrente};
    ConservaValore<int> sal_{SalCorrente};
    ConservaValore<double> ribasso_{UltimoRibasso};
    ConservaValore<double> sicurezza_{UltimaSicurezza};
    ConservaValore<double> manodopera_{UltimaManodopera};
    ConservaValore<QString> codici_{CodiciOneri};
    ConservaValore<bool> corpi_{CorpiEsclusiDaSegnalare};
    ConservaValore<QString> modo_{ModoScambio};
    ValoriComputo valori_;
};

// The work's record and folder, read once and shared by both sides, since both bills must lie in
// the same folder.
struct RaffrontoLavoro {
    DatiGeneraliLavoro dati;
    QString cartella;
};

// Turns row i of the item table into an entry. The side marker is left at 0 and set by the caller.
VoceRaffronto RaffrontoVoceDaTabella(const TabellaVoci& voci, int i, const QString& extra,
                                     const QString& formatoImporti)
{
    VoceRaffronto v;
    // A new-price number, when present, takes the place of the article code both in the shown code
    // and in the key.
    const QString np = voci.Cella(i, ColNuovoPrezzo).trimmed();
    v.codice = np.isEmpty() ? voci.Cella(i, ColArticolo) : np;
    QString codice = v.codice;
    codice.remove(QLatin1Char(' '));
    // The separators keep code and price list apart: without them code "A1" with list "2" and code
    // "A" with list "12" would give the same key.
    v.chiave = codice + Segno::Separatore1 + voci.Cella(i, ColTariffa) + Segno::Separatore2;
    QString testo = voci.Cella(i, ColTestoRidotto);
    if (testo.isEmpty())
        testo = voci.Cella(i, ColTesto);
    // Two marks give way to two blanks, so the length stays the same and the cut at 500 is not
    // shifted. A single mark is left in the text.
    testo.replace(QString(2, Segno::AcapoTesto), QStringLiteral("  "));
    v.testo = testo.left(500);
    v.unita = voci.Cella(i, ColUnita);
    v.prezzo = voci.Cella(i, ColPrezzo);
    v.quantita = voci.Cella(i, ColQuantita);
    v.importo = FormatN(NumeroCella(voci.VistaCella(i, ColImporto)) + ImportoExtra(extra, i, -1), formatoImporti);
    return v;
}

// Line 4 of a statement's bill of reference with the contract's works. Under a maximum rebate
// the record holds no contract amount: the reference's own works are taken then, as a works
// amount of 0 less the safety would make every share meaningless.
QString RaffrontoRigaQuattro(const RaffrontoLavoro& lavoro, const QString& riferimento, TipoGara gara)
{
    if (lavoro.dati.ImportoContratto != 0)
        return CaricaImportoSicurezza(lavoro.cartella, riferimento, lavoro.dati.ProgettoRiferimento, gara,
                                      lavoro.dati.ImportoContratto);
    // A blank reference falls back to the project named in the work's record. Just the file name
    // is kept, so the bill is looked for in the work's folder whatever path was stored.
    const QString nome =
        QFileInfo(TrimSpazi(riferimento).isEmpty() ? lavoro.dati.ProgettoRiferimento : riferimento).fileName();
    const QString file = NomeSicuro(nome) ? TrovaPercorso(UnisciPercorso(lavoro.cartella, nome)) : QString();
    QStringList testata;
    if (file.isEmpty() || !TestataComputoAdattata(file, testata))
        return QString();
    // value() gives an empty string when the header is shorter than five lines. The caller finds
    // no "-" in it and keeps the works amount reckoned from the bill.
    return testata.value(4);
}

// CaricaComputoRaffronto: one bill read into the side.
bool CaricaComputoRaffronto(const QString& percorso, int lato, const RaffrontoLavoro& lavoro, Raffronto& r,
                            QList<CapitoloRaffronto>& capitoli, Messaggi& messaggi)
{
    Messaggi letti;
    // The bytes read once, as the opener reads them (mapped), and the forms it refuses refused.
    const QString trovato = TrovaPercorso(percorso);
    // The file and the copy are declared at function level because the view handed to the reader
    // points into one of them: both must outlive the loading below.
    QFile file(trovato);
    QByteArray copia;
    QByteArrayView byte;
    if (!trovato.isEmpty() && file.open(QIODevice::ReadOnly) && file.size() > 0) {
        if (uchar* mappa = file.map(0, file.size())) {
            byte = QByteArrayView(reinterpret_cast<const char*>(mappa), file.size());
        } else {
            copia = file.readAll();
            byte = copia;
        }
        // Checked before any program value is touched. A file that is missing, empty or cannot be
        // opened skips this check with an empty view and goes on to the loader.
        if (const QString rifiuto = RifiutoFileComputo(byte, percorso); !rifiuto.isEmpty()) {
            messaggi.append({TipoMessaggio::Errore, rifiuto});
            return false;
        }
    }
    OpzioniLettura opzioni = OpzioniLetturaFoglio();
    opzioni.contenuto = byte;
    std::shared_ptr<ComputoAperto> computo;
    double importo = 0;
    {
        // Must come before the assignments below. The amount is reckoned inside the same block
        // because it works on slot 0, which gets its former values back at the closing brace.
        const RaffrontoStatoConservato stato;
        ValutaLavoro = r.valuta;
        DecimaliImporti = r.decimali;
        ContrattoLavoro = ContrattoDaDati(lavoro.dati);
        ValoriDelPosto(0) = ValoriComputo();
        computo = ComputoAperto::Carica(percorso, 0, letti, opzioni);
        importo = ImportiComputo(0);
    }
    // The reader's own messages are passed on when the bill fails to load; those of a bill that
    // loads are dropped.
    if (!computo) {
        messaggi += letti;
        return false;
    }
    LatoRaffronto& s = r.lati.at(size_t(lato));
    const DatiFoglio& foglio = computo->Dati();
    // Decimals are held between 1 and 4: 0 gives "0.0", 2 gives "0.00", 6 gives "0.0000". In a
    // chain of statements each bill sets this again, so the last one decides.
    s.formatoQuantita = QStringLiteral("0.") + QString(qBound(1, foglio.testata.DecimaliQuantita, 4), QLatin1Char('0'));
    s.ribasso = lavoro.dati.RibassoContratto;
    s.lavori = QString::number(importo, 'f', 10);
    const int sal = NumeroSal(percorso);
    // A project skips this whole branch and keeps its safety amount empty.
    if (TipoComputo(percorso, 0) == QLatin1String("variante")) {
        if (sal != 0) {
            const QString riga4 = RaffrontoRigaQuattro(lavoro, foglio.testata.ComputoRiferimento, r.gara);
            // The line is split at its first "-", and the safety ends at a "*" if there is one:
            // "1000-50*x" gives works "1000" and safety "50". With a rebate other than 0 the works
            // then become 1050, safety included.
            const qsizetype meno = riga4.indexOf(QLatin1Char('-'));
            if (meno >= 0) {
                s.lavori = riga4.left(meno);
                QString sicurezza = riga4.mid(meno + 1);
                const qsizetype asterisco = sicurezza.indexOf(QLatin1Char('*'));
                if (asterisco >= 0)
                    sicurezza.truncate(asterisco);
                s.sicurezza = sicurezza;
                if (ValNumero(s.ribasso) != 0)
                    s.lavori = QString::number(ValNumero(s.lavori) + ValNumero(s.sicurezza), 'f', 10);
            }
        } else {
            QString sicurezza, manodopera;
            // Reading the safety gets a keeper of its own, as the one used for loading has already
            // gone out of scope.
            const RaffrontoStatoConservato stato;
            LeggeSicurezzaQuadro(sicurezza, manodopera, percorso + QLatin1String(Modo::Qdr));
            s.sicurezza = QString::number(ValNumero(sicurezza), 'f', 10);
        }
    }
    s.lavori.replace(QLatin1Char(','), QLatin1Char('.'));

    // The list already holds the chapters of the earlier statements, so chapter k of this bill
    // sits at primo + k - 1: after 5 chapters, chapter 2 goes to index 6.
    const int primo = capitoli.size();
    for (int k = 1; k <= computo->NumeroCapitoli(); ++k)
        capitoli.append(TestataRaffrontoDaCapitolo(computo->ListaDati(k, 0, 0)));
    const TabellaVoci& voci = computo->Voci();
    const QString extra = computo->Valori().extra;
    const QString formatoImporti = nMoneta(r.valuta, r.valuta, r.decimali);
    for (int i = 1; i < voci.Righe(); ++i) {
        const int k = InteroCella(voci.VistaCella(i, ColCapitolo));
        // Items whose chapter number is below 1 or beyond this bill's chapters are left out of the
        // comparison.
        if (k < 1 || primo + k - 1 >= capitoli.size())
            continue;
        VoceRaffronto v = RaffrontoVoceDaTabella(voci, i, extra, formatoImporti);
        v.lato = lato;
        capitoli[primo + k - 1].voci.append(std::move(v));
    }
    return true;
}

} // namespace

EsitoRaffronto CaricaListeRaffronto(const QString& percorso1, const QString& percorso2, const QString& etichetta1,
                                    const QString& etichetta2)
{
    EsitoRaffronto esito;
    Raffronto& r = esito.raffronto;
    const QString percorsi[2] = {NormalizzaPercorso(percorso1.trimmed()), NormalizzaPercorso(percorso2.trimmed())};
    const QString etichette[2] = {etichetta1, etichetta2};
    if (percorsi[0].isEmpty() || percorsi[1].isEmpty()) {
        esito.messaggi.append({TipoMessaggio::Informazione, TestiGestioneFile::RaffrontoIncompleto});
        return esito;
    }
    RaffrontoLavoro lavoro;
    lavoro.cartella = CartellaDelPercorso(percorsi[0]);
    // The folder stands for the work: bills from two folders are refused before anything is read.
    if (!StessoPercorso(lavoro.cartella, CartellaDelPercorso(percorsi[1]))) {
        esito.messaggi.append({TipoMessaggio::Informazione, TestiGestioneFile::RaffrontoLavoriDiversi});
        return esito;
    }
    // The work's record as it stands: a damaged one is told, and what it gave is used.
    QString errore;
    if (!LeggeFileDatiGenerali(lavoro.cartella, lavoro.dati, &errore))
        esito.messaggi.append({TipoMessaggio::Informazione, errore});
    // Set before the sides are read, because loading a bill takes tender, currency and decimals
    // from here.
    r.gara = lavoro.dati.Gara;
    r.valuta = ValutaInUso(lavoro.dati.Valuta, ValutaEuro);
    r.decimali = lavoro.dati.DecimaliImporti;

    QList<CapitoloRaffronto> capitoli[2];
    for (int lato = 0; lato < 2; ++lato) {
        LatoRaffronto& s = r.lati.at(size_t(lato));
        s.percorso = percorsi[lato];
        s.etichetta = etichette[lato].left(35);
        s.progetto = TipoComputo(percorsi[lato], 0) == QLatin1String("progetto");
        const QString nome = QFileInfo(percorsi[lato]).fileName();
        QStringList computi;
        // A name with "_" third from the end is a statement: "_03" brings in statements 1, 2 and 3
        // from the work's folder. The size test guards the index on shorter names.
        if (nome.size() >= 3 && nome.at(nome.size() - 3) == QLatin1Char('_')) {
            const int n = ValIntero(nome.right(2));
            for (int k = 1; k <= n; ++k) {
                // The whole chain is looked up before its first bill is read, so a gap refuses the
                // comparison by naming the first missing number.
                const QString sal = TrovaPercorso(UnisciPercorso(lavoro.cartella, NomeSal(k)));
                if (sal.isEmpty()) {
                    esito.messaggi.append({TipoMessaggio::Errore, TestiRaffronto::SalMancante(k)});
                    return esito;
                }
                computi << sal;
            }
            // Reached when the number is below 1, as with "_00": no statement was gathered, and
            // number 1 is reported.
            if (computi.isEmpty()) {
                esito.messaggi.append({TipoMessaggio::Errore, TestiRaffronto::SalMancante(1)});
                return esito;
            }
        } else {
            computi << percorsi[lato];
        }
        for (const QString& p : std::as_const(computi))
            if (!CaricaComputoRaffronto(p, lato, lavoro, r, capitoli[lato], esito.messaggi))
                return esito;
        // Needed once the chain is complete: each statement added its own chapters, so the same
        // heading may occur several times in the list.
        UnisceCapitoliLato(capitoli[lato]);
    }
    RiempieRaffronto(r, capitoli[0], capitoli[1]);
    // Runs after the tables are filled, since it works from the gross amounts kept in their rows.
    // The default choice shows gross amounts; another choice can be applied later without reading
    // the bills again.
    r.CalcolaTotaliRaffronto(SceltaImporti());
    esito.valido = true;
    return esito;
}
