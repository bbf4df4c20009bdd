#include "worksheet/file/FilePrezziComputo.h"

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

enum class FinePassata { Letta, SenzaNumero, Illeggibile };

// Reads the item lines into the table, dropping, completing and fixing them on the way; the
// strict pass stops at an item without number.
FinePassata Passata(TabellaVoci& t, const QString& file, const LetturaPrezzi& l, EsitoPrezzi& esito, bool tollerante,
                    RaccoltaDanni& fuoriPasso)
{
    LineeFile linee(LineeFile::Fine::CrOCrLf);
    QString errore;
    if (!linee.Apre(file, &errore)) {
        esito.danneggiato = true;
        esito.messaggi << errore;
        return FinePassata::Illeggibile;
    }
    const int colonne = t.Colonne();
    const int chiave = colonne - 1;
    QVarLengthArray<QStringView, NumeroColonneVoci> celle(colonne);
    // The cells from CelleVoceRipetuta on of the last item line with its own key: a line
    // that repeats the key takes them from there.
    QString precedente;
    QVarLengthArray<QStringView, NumeroColonneVoci> cellePrecedenti(colonne);
    bool cePrecedente = false;
    QString chiaveNuova, chiavePrecedente, capitolo, quantita;
    QStringView linea;
    int ultima = 0;
    while (linee.Prossima(linea)) {
        if (linea.startsWith(Segno::AcapoTesto))
            linea = linea.sliced(1);
        if (linea.startsWith(Segno::ImportoExtra)) {
            esito.importoExtra = linea.sliced(1).toString();
            continue;
        }
        if (linea.startsWith(Segno::Separatore2) || linea.startsWith(Segno::Separatore1))
            continue;
        bool troppe = false;
        CelleVoce(linea, celle.data(), colonne, troppe);
        if (troppe) {
            esito.danneggiato = true;
            const QString m =
                QStringLiteral("Il file prezzi «%1» contiene righi con più di %2 celle.").arg(l.percorso).arg(colonne);
            if (!esito.messaggi.contains(m))
                esito.messaggi << m;
        }
        if (celle[chiave].contains(Segno::Separatore1)) {
            chiaveNuova = ChiaveVoceRicostruita(celle[chiave].toString(), celle[ColTariffa].toString(),
                                                celle[ColArticolo].toString());
            celle[chiave] = chiaveNuova;
        }
        if (NumeroCella(celle[ColNumero]) == 0 && !tollerante)
            return FinePassata::SenzaNumero;
        if (celle[chiave].isEmpty() && cePrecedente) {
            for (int c = CelleVoceRipetuta; c < colonne; ++c)
                celle[c] = cellePrecedenti[c];
        } else {
            // The line is kept by sharing the block it was decoded in, and its cells are the
            // views just found; a line outside the block is copied and divided again.
            if (linee.Testo() && ParteDelTesto(*linee.Testo(), linea)) {
                precedente = ParteCondivisa(*linee.Testo(), linea);
                std::copy(celle.begin(), celle.end(), cellePrecedenti.begin());
            } else {
                precedente = linea.toString();
                CelleVoce(precedente, cellePrecedenti.data(), colonne, troppe);
            }
            if (celle[chiave].data() == chiaveNuova.data()) {
                chiavePrecedente = chiaveNuova;
                cellePrecedenti[chiave] = chiavePrecedente;
            }
            cePrecedente = true;
        }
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
    if (!linee.LettoTutto()) {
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
        const FinePassata fine = Passata(tabella, file, l, esito, false, fuoriPasso);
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
