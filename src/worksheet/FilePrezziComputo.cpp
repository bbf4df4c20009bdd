#include "worksheet/FilePrezziComputo.h"

#include "core/Percorsi.h"
#include "core/TestoFile.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "worksheet/FileComputo.h"
#include "worksheet/MessaggiComputo.h"

#include <algorithm>

#include <QFileInfo>

QString PercorsoFilePrezzi(const QString& percorsoComputo)
{
    return RisolviPercorso(percorsoComputo + QStringLiteral("_Prz"));
}

bool LeggeFilePrezzi(const QString& percorso, QList<RigaFilePrezzi>& righe, QString* errore)
{
    righe.clear();
    QString testo;
    if (!LeggeFileTesto(percorso, testo, errore))
        return false;

    QStringList linee;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo.at(i) != QLatin1Char('\r'))
            continue;
        linee.append(testo.mid(inizio, i - inizio));
        if (i + 1 < testo.size() && testo.at(i + 1) == QLatin1Char('\n'))
            ++i;
        inizio = i + 1;
    }
    if (inizio < testo.size())
        linee.append(testo.mid(inizio));

    for (QString linea : linee) {
        if (linea.startsWith(QChar(4)))
            linea.remove(0, 1);
        RigaFilePrezzi riga;
        if (linea.startsWith(QChar(3))) {
            riga.tipo = TipoRigaPrezzi::ImportoExtra;
            riga.testo = linea.mid(1);
        } else if (linea.startsWith(QChar(2)) || linea.startsWith(QChar(1))) {
            riga.tipo = TipoRigaPrezzi::Capitolo;
            riga.testo = linea.mid(1);
            if (riga.testo.endsWith(QChar(1)))
                riga.testo.chop(1);
        } else {
            riga.tipo = TipoRigaPrezzi::Voce;
            riga.celle = linea.split(QLatin1Char('\t'));
        }
        righe.append(riga);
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
const QString PrezziInterni = QString(5, QLatin1Char('z'));

int GruppoChiave(const QString& chiave)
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

// Drops, completes and fixes one item line after another; true when the strict pass met
// an item without number and stopped.
bool Passata(TabellaVoci& t, const QList<RigaFilePrezzi>& righe, const LetturaPrezzi& l, EsitoPrezzi& esito,
             bool tollerante)
{
    const int colonne = t.Colonne();
    const int chiave = colonne - 1;
    QStringList precedente;
    for (const RigaFilePrezzi& riga : righe) {
        if (riga.tipo == TipoRigaPrezzi::ImportoExtra) {
            esito.importoExtra = riga.testo;
            continue;
        }
        if (riga.tipo != TipoRigaPrezzi::Voce)
            continue;
        QStringList celle = riga.celle;
        if (celle.size() > colonne) {
            esito.danneggiato = true;
            const QString m =
                QStringLiteral("Il file prezzi «%1» contiene righi con più di %2 celle.").arg(l.percorso).arg(colonne);
            if (!esito.messaggi.contains(m))
                esito.messaggi << m;
        }
        celle.resize(colonne);
        if (!celle.at(chiave).isEmpty())
            celle[chiave] = ChiaveVoceRicostruita(celle.at(chiave), celle.at(ColTariffa), celle.at(ColArticolo));
        if (ValNumero(celle.at(ColNumero)) == 0 && !tollerante)
            return true;
        if (celle.at(chiave).isEmpty() && !precedente.isEmpty())
            CompletaVoceRipetuta(celle, precedente, colonne);
        precedente = celle;
        // Items of a chapter left out while reading the bill go; the others follow their
        // chapter's new number.
        if (!l.capitoloCaricato.isEmpty()) {
            const int ca = ValIntero(celle.at(ColCapitolo));
            const int nuovo = ca >= 1 && ca < l.capitoloCaricato.size() ? l.capitoloCaricato.at(ca) : 0;
            if (nuovo == 0)
                continue;
            if (nuovo != ca)
                celle[ColCapitolo] = QString::number(nuovo);
        }
        // Lump-sum works belong to progress statements only.
        if (!l.sal && celle.at(ColTariffa) == QStringLiteral("CorpiDopera"))
            continue;
        ArticoloCorrente = celle.at(ColArticolo);
        TariffaCorrente = celle.at(ColTariffa);
        if (l.righi) {
            const int ca = ValIntero(celle.at(ColCapitolo));
            const int rg = ValIntero(celle.at(ColRigoCodice)) + 1;
            if (ca >= 1 && ca < l.righi->lstQ.size() && rg >= 1 && rg < l.righi->lstQ.at(ca).size()) {
                RigoFoglio& rigo = l.righi->lstQ[ca][rg];
                if (celle.at(ColUnita) == QStringLiteral("Acorpo")) {
                    double q = ValNumero(celle.at(ColQuantita));
                    if (q == 0)
                        q = 1;
                    const QString quantita =
                        QString::number(ArrotondaLontano(q, l.decimaliQuantita), 'f', l.decimaliQuantita);
                    rigo[0] = QStringLiteral("Prezzo") + Segno::PrezzoCorpo + QStringLiteral("a Corpo (F12 per aiuto)");
                    rigo[5] = QStringLiteral("Acorpo");
                    rigo[6].clear();
                    rigo[7] = quantita;
                    celle[ColQuantita] = quantita;
                } else if (rigo[1].contains(Segno::PrezzoCorpo)) {
                    rigo[1].clear();
                }
            }
        }
        t.AggiungeRiga(celle);
        if (l.applicaCorrezioni)
            l.applicaCorrezioni(t, t.Righe() - 1);
    }
    return false;
}

} // namespace

int ConfrontaChiaviVoce(const QString& a, const QString& b)
{
    const int ga = GruppoChiave(a);
    const int gb = GruppoChiave(b);
    if (ga != gb)
        return ga < gb ? -1 : 1;
    return a.compare(b, Qt::CaseInsensitive);
}

void OrdinaVociPerChiave(TabellaVoci& tabella)
{
    QList<QStringList> voci;
    for (int i = 1; i < tabella.Righe(); ++i)
        voci.append(tabella.Riga(i));
    const int chiave = tabella.Colonne() - 1;
    std::stable_sort(voci.begin(), voci.end(), [chiave](const QStringList& a, const QStringList& b) {
        return ConfrontaChiaviVoce(a.value(chiave), b.value(chiave)) < 0;
    });
    tabella.ImpostaRighe(1);
    for (const QStringList& v : voci)
        tabella.AggiungeRiga(v);
}

QStringList IntestazionePrezzi(bool sal, const QString& importoExtra, const RighiCapitolo& righi)
{
    QStringList linee;
    if (!sal)
        linee << Segno::ImportoExtra + importoExtra;
    for (int k = 1; k <= righi.nSub(); ++k) {
        const GrigliaCapitolo& g = righi.lstQ.at(k);
        linee << Segno::Separatore2 + (g.isEmpty() ? QString() : g.first()[0]) + Segno::Separatore1;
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
            tabella.Ordina(ColNumero, OrdinamentoTabella::TestoCrescente);
            return false;
        }
    }
    QStringList linee = intestazione;
    const int chiave = tabella.Colonne() - 1;
    const QString senzaCodice = SenzaTariffa + Segno::Separatore2;
    QString precedente;
    for (int i = 1; i < tabella.Righe(); ++i) {
        tabella.ImpostaCella(i, ColTesto, TestoSenzaAcapo(tabella.Cella(i, ColTesto)));
        tabella.ImpostaCella(i, ColTestoRidotto, TestoSenzaAcapo(tabella.Cella(i, ColTestoRidotto)));
        const QStringList celle = tabella.Riga(i);
        const QString k = celle.value(chiave);
        const bool ripetuta = i > 1 && k == precedente && !k.startsWith(senzaCodice);
        linee << (ripetuta ? celle.mid(0, CelleVoceRipetuta) : celle).join(QLatin1Char('\t'));
        precedente = k;
    }
    tabella.Ordina(ColNumero, OrdinamentoTabella::TestoCrescente);
    testo = UnisceRighe(linee);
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
    for (int tentativo = 0;; ++tentativo) {
        QList<RigaFilePrezzi> righe;
        QString errore;
        if (!LeggeFilePrezzi(file, righe, &errore)) {
            esito.danneggiato = true;
            esito.messaggi << errore;
            tabella.Svuota();
            return esito;
        }
        if (!Passata(tabella, righe, l, esito, false))
            break;
        tabella.Svuota();
        if (tentativo == 0) {
            bool riparato = false;
            if (RiparaFilePrezzi(file, riparato, &errore) && riparato) {
                esito.riparato = true;
                continue;
            }
        }
        esito.danneggiato = true;
        esito.messaggi << MessaggiComputo::PrezziDanneggiato;
        Passata(tabella, righe, l, esito, true);
        break;
    }
    tabella.Ordina(ColNumero, OrdinamentoTabella::TestoCrescente);
    return esito;
}
