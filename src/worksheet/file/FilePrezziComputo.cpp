#include "worksheet/file/FilePrezziComputo.h"

#include "core/AnticipoLettura.h"
#include "core/CelleTab.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoCondiviso.h"
#include "core/Vocabolario.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/LineeFile.h"
#include "worksheet/file/MessaggiComputo.h"
#include "worksheet/file/RaccoltaDanni.h"

#include <QVarLengthArray>
#include <algorithm>
#include <numeric>
#include <optional>

#include <QFileInfo>

QString PercorsoFilePrezzi(const QString& percorsoComputo)
{
    return RisolviPercorso(percorsoComputo + QStringLiteral("_Prz"));
}

bool LeggeFilePrezzi(const QString& percorso, QList<RigaFilePrezzi>& righe, QString* errore)
{
    righe.clear();
    LineeFile file(LineeFile::Fine::CrOCrLf);
    if (!file.Apre(percorso, errore))
        return false;
    QStringView linea;
    while (file.Prossima(linea)) {
        if (linea.startsWith(Segno::AcapoTesto))
            linea = linea.sliced(1);
        RigaFilePrezzi riga;
        if (linea.startsWith(Segno::ImportoExtra)) {
            riga.tipo = TipoRigaPrezzi::ImportoExtra;
            riga.testo = linea.sliced(1).toString();
        } else if (linea.startsWith(Segno::Separatore2) || linea.startsWith(Segno::Separatore1)) {
            riga.tipo = TipoRigaPrezzi::Capitolo;
            riga.testo = linea.sliced(1).toString();
            if (riga.testo.endsWith(Segno::Separatore1))
                riga.testo.chop(1);
        } else {
            riga.tipo = TipoRigaPrezzi::Voce;
            qsizetype inizio = 0;
            for (;;) {
                const qsizetype tab = linea.indexOf(QLatin1Char('\t'), inizio);
                riga.celle << linea.mid(inizio, (tab < 0 ? linea.size() : tab) - inizio).toString();
                if (tab < 0)
                    break;
                inizio = tab + 1;
            }
        }
        righe.append(riga);
    }
    if (!file.LettoTutto()) {
        if (errore)
            *errore = QStringLiteral("Impossibile leggere il file \"%1\".").arg(percorso);
        return false;
    }
    return true;
}

void CompletaVoceRipetuta(QStringList& celle, const QStringList& precedente, int colonne)
{
    if (celle.size() < colonne)
        celle.resize(colonne);
    for (int c = CelleVoceRipetuta; c < colonne; ++c)
        celle[c] = precedente.value(c);
}

// ---- Writing the companion and reading it into the bill's item table.

namespace {

const QString SenzaTariffa = QString(10, QLatin1Char('z'));
const QString PrezziInterni = QString(Parola::PrezziInterni);

int GruppoChiave(QStringView chiave)
{
    if (chiave.startsWith(SenzaTariffa, Qt::CaseInsensitive))
        return 2;
    if (chiave.startsWith(PrezziInterni, Qt::CaseInsensitive))
        return 1;
    return 0;
}

QString TestoSenzaAcapo(QString testo)
{
    testo.remove(QLatin1Char('\r'));
    testo.remove(QLatin1Char('\n'));
    return testo;
}

// The cells of an item line, as views into it (at most colonne; troppe tells when there
// were more).
int CelleVoce(QStringView linea, QStringView* celle, int colonne, bool& troppe)
{
    // Up to colonne Tabs: one Tab more than a line of colonne cells holds tells it has too many.
    QVarLengthArray<qsizetype, NumeroColonneVoci> tab(std::max(colonne, 0));
    const int trovati = PosizioniTab(linea, tab.data(), colonne);
    troppe = trovati == colonne;
    const int n = troppe ? colonne : std::min(trovati + 1, colonne);
    qsizetype inizio = 0;
    for (int c = 0; c < n; ++c) {
        const qsizetype fine = c < trovati ? tab[c] : linea.size();
        celle[c] = linea.sliced(inizio, fine - inizio);
        inizio = fine + 1;
    }
    for (int c = n; c < colonne; ++c)
        celle[c] = QStringView();
    return n;
}

// Sets the lump-sum price row of the item in the row after its code row, once both rows are
// what they must be; false when the item does not point at its code row (a companion from
// another save of the bill).
bool ImpostaRigoCorpo(QStringView* celle, const LetturaPrezzi& l, QString& quantita)
{
    const int ca = InteroCella(celle[ColCapitolo]);
    const int ic = InteroCella(celle[ColRigoCodice]);
    if (ca < 1 || ca >= l.righi->lstQ.size())
        return false;
    GrigliaCapitolo& g = l.righi->lstQ[ca];
    if (ic < 1 || ic >= g.size() || g.at(ic).Tipo() != TipoRigo::Codice)
        return false;
    const bool acorpo = celle[ColUnita] == u"Acorpo";
    if (ic + 1 >= g.size())
        return !acorpo;
    RigoFoglio& rigo = g[ic + 1];
    if (!acorpo) {
        // The row's text is read only when it may hold the character: for most items it lies
        // far back in memory, read long before.
        if (rigo.PuoAvereCorpo() && rigo.Cella(1).contains(Segno::PrezzoCorpo))
            rigo.ImpostaCella(1, QStringView());
        return true;
    }
    if (rigo.Tipo() != TipoRigo::PrezzoCorpo)
        return false;
    double q = ValNumero(celle[ColQuantita].toString());
    if (q == 0)
        q = 1;
    quantita = QString::number(ArrotondaLontano(q, l.decimaliQuantita), 'f', l.decimaliQuantita);
    rigo.ImpostaCella(
        0, QString(QStringLiteral("Prezzo") + Segno::PrezzoCorpo + QStringLiteral("a Corpo (F12 per aiuto)")));
    rigo.ImpostaCella(5, u"Acorpo");
    rigo.ImpostaCella(6, QStringView());
    rigo.ImpostaCella(7, quantita);
    celle[ColQuantita] = quantita;
    return true;
}

} // namespace

// A line of the companion as DivisionePrezzi gives it.
struct LineaPrezzi {
    bool extra = false; // the extra amount line (testo), else an item line (celle)
    QStringView testo;
    QStringView* celle = nullptr; // the table's columns
    bool troppe = false;          // the line had more cells than the table's columns
    bool senzaNumero = false;     // the item has no number
};

// The reading of the companion's lines up to what needs the bill: cells found, old keys rebuilt,
// repeated keys completed from the line before. What a line gives holds until the next one.
class DivisionePrezzi {
public:
    explicit DivisionePrezzi(int colonne)
        : colonne_(colonne)
        , celle_(colonne)
        , cellePrecedenti_(colonne)
    {
    }
    bool Apre(const QString& file, QString* errore) { return linee_.Apre(file, errore); }
    bool LettoTutto() const { return linee_.LettoTutto(); }
    // The next item or extra amount line (chapter lines are passed over); false at the end.
    bool Prossima(LineaPrezzi& l);

private:
    int colonne_;
    LineeFile linee_{LineeFile::Fine::CrOCrLf};
    QVarLengthArray<QStringView, NumeroColonneVoci> celle_;
    // The cells from CelleVoceRipetuta on of the last item line with its own key: a line
    // that repeats the key takes them from there.
    QString precedente_;
    QVarLengthArray<QStringView, NumeroColonneVoci> cellePrecedenti_;
    bool cePrecedente_ = false;
    QString chiaveNuova_, chiavePrecedente_;
};

bool DivisionePrezzi::Prossima(LineaPrezzi& l)
{
    const int chiave = colonne_ - 1;
    QStringView linea;
    while (linee_.Prossima(linea)) {
        if (linea.startsWith(Segno::AcapoTesto))
            linea = linea.sliced(1);
        l = LineaPrezzi();
        if (linea.startsWith(Segno::ImportoExtra)) {
            l.extra = true;
            l.testo = linea.sliced(1);
            return true;
        }
        if (linea.startsWith(Segno::Separatore2) || linea.startsWith(Segno::Separatore1))
            continue;
        CelleVoce(linea, celle_.data(), colonne_, l.troppe);
        if (celle_[chiave].contains(Segno::Separatore1)) {
            chiaveNuova_ = ChiaveVoceRicostruita(celle_[chiave].toString(), celle_[ColTariffa].toString(),
                                                 celle_[ColArticolo].toString());
            // A key without its second separator stays whole in the rebuilt one: its Chr(1) go, or
            // every reading would rebuild it again, from whatever item then holds it.
            chiaveNuova_.replace(Segno::Separatore1, QLatin1Char(' '));
            celle_[chiave] = chiaveNuova_;
        }
        l.senzaNumero = NumeroCella(celle_[ColNumero]) == 0;
        if (celle_[chiave].isEmpty() && cePrecedente_) {
            for (int c = CelleVoceRipetuta; c < colonne_; ++c)
                celle_[c] = cellePrecedenti_[c];
        } else {
            // The line is kept by sharing the block it was decoded in, and its cells are the
            // views just found; a line outside the block is copied and divided again.
            if (linee_.Testo() && ParteDelTesto(*linee_.Testo(), linea)) {
                precedente_ = ParteCondivisa(*linee_.Testo(), linea);
                std::copy(celle_.begin(), celle_.end(), cellePrecedenti_.begin());
            } else {
                precedente_ = linea.toString();
                bool troppe = false;
                CelleVoce(precedente_, cellePrecedenti_.data(), colonne_, troppe);
            }
            if (celle_[chiave].data() == chiaveNuova_.data()) {
                chiavePrecedente_ = chiaveNuova_;
                cellePrecedenti_[chiave] = chiavePrecedente_;
            }
            cePrecedente_ = true;
        }
        l.celle = celle_.data();
        return true;
    }
    return false;
}

// The companion's lines made ready ahead of the bill (PreparaFilePrezzi): each item already
// the row the item table stores. Only texts are kept: the reader and its file stay on the
// thread that read them.
struct PrezziPreparati {
    struct Linea {
        bool extra = false;
        bool troppe = false;
        bool senzaNumero = false;
    };
    QString file;
    int colonne = 0;
    bool aperto = false;
    QString errore; // why the file could not be opened
    bool lettoTutto = true;
    QList<Linea> linee;
    QList<QString> testi; // for each line the extra amount, or the item's row (TabellaVoci::ComponeRiga)
    QList<qint32> limiti; // colonne cell ends for each item line, in order
};

std::shared_ptr<PrezziPreparati> PreparaFilePrezzi(const QString& file, int colonne)
{
    auto p = std::make_shared<PrezziPreparati>();
    p->file = file;
    p->colonne = colonne;
    DivisionePrezzi divisione(colonne);
    p->aperto = divisione.Apre(file, &p->errore);
    if (!p->aperto)
        return p;
    LineaPrezzi l;
    while (divisione.Prossima(l)) {
        p->linee.append({l.extra, l.troppe, l.senzaNumero});
        if (l.extra) {
            p->testi.append(l.testo.toString());
            continue;
        }
        QString riga;
        const qsizetype base = p->limiti.size();
        p->limiti.resize(base + colonne);
        TabellaVoci::ComponeRiga(colonne, l.celle, colonne, riga, p->limiti.data() + base);
        p->testi.append(std::move(riga));
    }
    p->lettoTutto = divisione.LettoTutto();
    return p;
}

namespace {

enum class FinePassata { Letta, SenzaNumero, Illeggibile };

// How many prepared rows ahead the reading asks for.
constexpr qsizetype AnticipoRighePrezzi = 4;

// Reads the item lines into the table, dropping, completing and fixing them on the way; the
// strict pass stops at an item without number. The lines come from preparati when given (the
// same file made ready ahead; its rows are taken), else from the file.
FinePassata Passata(TabellaVoci& t, const QString& file, const LetturaPrezzi& l, EsitoPrezzi& esito, bool tollerante,
                    RaccoltaDanni& fuoriPasso, PrezziPreparati* preparati = nullptr)
{
    const int colonne = t.Colonne();
    std::optional<DivisionePrezzi> divisione;
    if (!preparati)
        divisione.emplace(colonne);
    QString errore;
    if (preparati ? !preparati->aperto : !divisione->Apre(file, &errore)) {
        esito.danneggiato = true;
        esito.messaggi << (preparati ? preparati->errore : errore);
        return FinePassata::Illeggibile;
    }
    // The prepared lines are at most the rows to come: the table grows once.
    if (preparati)
        t.RiservaRighe(int(preparati->linee.size()));
    QVarLengthArray<QStringView, NumeroColonneVoci> celle(colonne);
    QString capitolo, quantita;
    LineaPrezzi linea;
    // The prepared line: its place, and its row's text and cell ends.
    qsizetype prossima = -1;
    const qint32* limiti = nullptr;
    const auto avanti = [&] {
        if (!preparati)
            return divisione->Prossima(linea);
        if (++prossima >= preparati->linee.size())
            return false;
        // The rows were made on another core: the next ones are asked for while this one is
        // taken, so that their cells do not each wait to come over.
        if (prossima + AnticipoRighePrezzi < preparati->testi.size()) {
            const QString& dopo = preparati->testi.at(prossima + AnticipoRighePrezzi);
            const char* byte = reinterpret_cast<const char*>(dopo.constData());
            for (qsizetype b = 0; b < dopo.size() * qsizetype(sizeof(QChar)); b += 64)
                AnticipaLettura(byte + b);
        }
        const PrezziPreparati::Linea& p = preparati->linee.at(prossima);
        linea = LineaPrezzi();
        linea.extra = p.extra;
        linea.troppe = p.troppe;
        linea.senzaNumero = p.senzaNumero;
        const QString& testo = preparati->testi.at(prossima);
        if (p.extra) {
            linea.testo = testo;
            return true;
        }
        qsizetype inizio = 0;
        for (int c = 0; c < colonne; ++c) {
            celle[c] = QStringView(testo).sliced(inizio, *limiti - inizio);
            inizio = *limiti++ + 1;
        }
        linea.celle = celle.data();
        return true;
    };
    // The prepared texts, taken from where they lie: indexing the list for each would ask each
    // time whether it is shared.
    QString* testiPreparati = nullptr;
    if (preparati) {
        limiti = preparati->limiti.constData();
        testiPreparati = preparati->testi.data();
    }
    int ultima = 0;
    while (avanti()) {
        if (linea.extra) {
            esito.importoExtra = linea.testo.toString();
            continue;
        }
        if (linea.troppe) {
            esito.danneggiato = true;
            const QString m =
                QStringLiteral("Il file prezzi «%1» contiene righi con più di %2 celle.").arg(l.percorso).arg(colonne);
            if (!esito.messaggi.contains(m))
                esito.messaggi << m;
        }
        if (linea.senzaNumero && !tollerante)
            return FinePassata::SenzaNumero;
        if (!preparati)
            std::copy_n(linea.celle, colonne, celle.begin());
        // What the bill changes in a prepared row: only then is the row made again.
        const QStringView capitoloLetto = celle[ColCapitolo], quantitaLetta = celle[ColQuantita];
        // Items of a chapter left out while reading the bill go; the others follow their
        // chapter's new number.
        if (!l.capitoloCaricato.isEmpty()) {
            const int ca = InteroCella(celle[ColCapitolo]);
            const int nuovo = ca >= 1 && ca < l.capitoloCaricato.size() ? l.capitoloCaricato.at(ca) : 0;
            if (nuovo == 0) {
                // A chapter the bill file does not have at all: the pair is out of step.
                if (l.verificaCorrispondenza && (ca < 1 || ca >= l.capitoloCaricato.size()))
                    fuoriPasso.Aggiunge(MessaggiComputo::PrezziNonCorrispondenti,
                                        MessaggiComputo::PrezziNonCorrispondentiRighi, l.percorsoComputo,
                                        InteroCella(celle[ColNumero]));
                continue;
            }
            if (nuovo != ca) {
                capitolo = QString::number(nuovo);
                celle[ColCapitolo] = capitolo;
            }
        }
        // Lump-sum works belong to progress statements only.
        if (!l.sal && celle[ColTariffa] == u"CorpiDopera")
            continue;
        if (l.righi && !ImpostaRigoCorpo(celle.data(), l, quantita) && l.verificaCorrispondenza)
            fuoriPasso.Aggiunge(MessaggiComputo::PrezziNonCorrispondenti, MessaggiComputo::PrezziNonCorrispondentiRighi,
                                l.percorsoComputo, InteroCella(celle[ColNumero]));
        if (preparati && celle[ColCapitolo].data() == capitoloLetto.data()
            && celle[ColQuantita].data() == quantitaLetta.data())
            t.AggiungeRigaComposta(std::move(testiPreparati[prossima]), limiti - colonne);
        else
            t.AggiungeRiga(celle.data(), colonne);
        ultima = t.Righe() - 1;
        if (l.applicaCorrezioni) {
            ArticoloCorrente = t.Cella(ultima, ColArticolo);
            TariffaCorrente = t.Cella(ultima, ColTariffa);
            l.applicaCorrezioni(t, ultima);
        }
    }
    if (ultima > 0 && !l.applicaCorrezioni) {
        ArticoloCorrente = t.Cella(ultima, ColArticolo);
        TariffaCorrente = t.Cella(ultima, ColTariffa);
    }
    if (preparati ? !preparati->lettoTutto : !divisione->LettoTutto()) {
        esito.danneggiato = true;
        esito.messaggi << QStringLiteral("Impossibile leggere il file \"%1\".").arg(file);
        return FinePassata::Illeggibile;
    }
    return FinePassata::Letta;
}

} // namespace

int ConfrontaChiaviVoce(QStringView a, QStringView b)
{
    const int ga = GruppoChiave(a);
    const int gb = GruppoChiave(b);
    if (ga != gb)
        return ga < gb ? -1 : 1;
    return a.compare(b, Qt::CaseInsensitive);
}

void OrdinaVociPerChiave(TabellaVoci& tabella)
{
    QList<int> ordine(tabella.Righe());
    std::iota(ordine.begin(), ordine.end(), 0);
    const int chiave = tabella.Colonne() - 1;
    std::stable_sort(ordine.begin() + 1, ordine.end(), [&](int a, int b) {
        return ConfrontaChiaviVoce(tabella.VistaCella(a, chiave), tabella.VistaCella(b, chiave)) < 0;
    });
    tabella.Riordina(ordine);
}

QStringList IntestazionePrezzi(bool sal, const QString& importoExtra, const RighiCapitolo& righi)
{
    QStringList linee;
    if (!sal)
        linee << Segno::ImportoExtra + importoExtra;
    for (int k = 1; k <= righi.nSub(); ++k) {
        const GrigliaCapitolo& g = righi.lstQ.at(k);
        linee << Segno::Separatore2 + (g.isEmpty() ? QString() : g.first().Testo(0)) + Segno::Separatore1;
    }
    return linee;
}

bool ComponeFilePrezzi(TabellaVoci& tabella, const QStringList& intestazione, QString& testo, int* rigoSenzaNumero)
{
    testo.clear();
    if (tabella.Righe() <= 1)
        return true;
    OrdinaVociPerChiave(tabella);
    for (int i = 1; i < tabella.Righe(); ++i) {
        if (ValNumero(tabella.Cella(i, ColNumero)) == 0) {
            if (rigoSenzaNumero)
                *rigoSenzaNumero = i;
            tabella.OrdinaPerNumero();
            return false;
        }
    }
    const int colonne = tabella.Colonne();
    const int chiave = colonne - 1;
    const QString senzaCodice = SenzaTariffa + Segno::Separatore2;
    for (const QString& l : intestazione) {
        testo += l;
        testo += QStringLiteral("\r\n");
    }
    QStringView precedente;
    for (int i = 1; i < tabella.Righe(); ++i) {
        for (int c : {int(ColTesto), int(ColTestoRidotto)}) {
            const QStringView v = tabella.VistaCella(i, c);
            if (v.contains(QLatin1Char('\r')) || v.contains(QLatin1Char('\n')))
                tabella.ImpostaCella(i, c, TestoSenzaAcapo(v.toString()));
        }
        const QStringView k = tabella.VistaCella(i, chiave);
        const bool ripetuta = i > 1 && k == precedente && !k.startsWith(senzaCodice);
        const int n = ripetuta ? qMin(CelleVoceRipetuta, colonne) : colonne;
        for (int c = 0; c < n; ++c) {
            if (c > 0)
                testo += QLatin1Char('\t');
            testo += tabella.VistaCella(i, c);
        }
        testo += QStringLiteral("\r\n");
        precedente = k;
    }
    tabella.OrdinaPerNumero();
    return true;
}

bool RiparaFilePrezzi(const QString& percorso, bool& riparato, QString* errore)
{
    riparato = false;
    QString testo;
    if (!LeggeFileTesto(percorso, testo, errore))
        return false;
    QString riparata;
    riparata.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo.at(i) == QLatin1Char('\r') && (i + 1 >= testo.size() || testo.at(i + 1) != QLatin1Char('\n'))) {
            riparato = true;
            continue;
        }
        riparata.append(testo.at(i));
    }
    if (!riparato)
        return true;
    return ScriveFileTesto(percorso, riparata, errore);
}

EsitoPrezzi GestisceFilePrezzi(TabellaVoci& tabella, const LetturaPrezzi& l)
{
    EsitoPrezzi esito;
    IntestaGrigliaVoci(tabella);
    const QString file = TrovaPercorso(l.percorso);
    if (file.isEmpty())
        return esito;
    esito.esiste = true;
    RaccoltaDanni fuoriPasso;
    for (int tentativo = 0;; ++tentativo) {
        fuoriPasso = RaccoltaDanni();
        // The lines read ahead serve the first pass only: a repair rewrites the file.
        PrezziPreparati* preparati = tentativo == 0 && l.preparati && l.preparati->file == file
                && l.preparati->colonne == tabella.Colonne()
            ? l.preparati.get()
            : nullptr;
        const FinePassata fine = Passata(tabella, file, l, esito, false, fuoriPasso, preparati);
        if (fine == FinePassata::Illeggibile) {
            tabella.Svuota();
            return esito;
        }
        if (fine == FinePassata::Letta)
            break;
        tabella.Svuota();
        QString errore;
        if (tentativo == 0) {
            bool riparato = false;
            if (RiparaFilePrezzi(file, riparato, &errore) && riparato) {
                esito.riparato = true;
                continue;
            }
        }
        esito.danneggiato = true;
        esito.messaggi << MessaggiComputo::PrezziDanneggiato;
        fuoriPasso = RaccoltaDanni();
        if (Passata(tabella, file, l, esito, true, fuoriPasso) == FinePassata::Illeggibile) {
            tabella.Svuota();
            return esito;
        }
        break;
    }
    if (!fuoriPasso.Vuota()) {
        esito.fuoriPasso = true;
        esito.messaggi << fuoriPasso.Messaggi();
    }
    tabella.OrdinaPerNumero();
    return esito;
}
