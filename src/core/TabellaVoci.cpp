#include "core/TabellaVoci.h"

#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <memory>

namespace {

const QChar Cod1(1);
const QChar Cod2(2);

bool CarattereAllineamento(QChar c)
{
    return c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('^');
}

} // namespace

QString FormatoGrigliaVoci()
{
    return QStringLiteral(">N.|<Tariffa|<Articolo|<N.P.|^Cap|>Cod|<Un.Mis.   |>Quantità     |>|>|>P.Unitario    "
                          "|>Importo     |<S|<|<Testo dell'Articolo|<|<|<|<|<|<|<|<|<");
}

int ColonnaDaChiave(const QString& chiave, int colonne)
{
    static const QHash<QString, int> chiavi = {
        {QStringLiteral("np"), ColNuovoPrezzo},
        {QStringLiteral("ar"), ColArticolo},
        {QStringLiteral("pt"), ColPrezzoTariffa},
        {QStringLiteral("ca"), ColCapitolo},
        {QStringLiteral("ic"), ColRigoCodice},
        {QStringLiteral("um"), ColUnita},
        {QStringLiteral("qt"), ColQuantita},
        {QStringLiteral("pu"), ColPrezzoCorretto},
        {QStringLiteral("puc"), ColPrezzoContratto},
        {QStringLiteral("prz"), ColPrezzo},
        {QStringLiteral("tp"), ColImporto},
        {QStringLiteral("pc"), ColProgressivo},
        {QStringLiteral("nt"), ColNota},
        {QStringLiteral("ts"), ColTesto},
        {QStringLiteral("tsc"), ColTestoRidotto},
        {QStringLiteral("ta"), ColTariffa},
        {QStringLiteral("rif"), ColRiferimento},
        {QStringLiteral("umrif"), ColUnitaRiferimento},
        {QStringLiteral("ma"), ColManodopera},
        {QStringLiteral("si"), ColSicurezza},
        {QStringLiteral("mat"), ColManodoperaTariffa},
        {QStringLiteral("sit"), ColSicurezzaTariffa},
    };
    if (chiave == QLatin1String("ai"))
        return colonne - 1;
    return chiavi.value(chiave, 0);
}

// ---------------------------------------------------------------------------------------------

TabellaVoci::TabellaVoci(int colonne)
    : m_colonne(qMax(1, colonne))
{
    m_righe.append(CelleVuote());
    if (m_colonne == NumeroColonneVoci)
        ImpostaFormato(FormatoGrigliaVoci());
}

QStringList TabellaVoci::CelleVuote() const
{
    QStringList celle;
    celle.resize(m_colonne);
    return celle;
}

void TabellaVoci::ImpostaRighe(int n)
{
    n = qMax(1, n);
    while (Righe() > n)
        m_righe.removeLast();
    while (Righe() < n)
        m_righe.append(CelleVuote());
}

void TabellaVoci::ImpostaColonne(int n)
{
    m_colonne = qMax(1, n);
    for (QStringList& r : m_righe)
        r.resize(m_colonne);
    m_allineamenti.resize(qMin(m_allineamenti.size(), qsizetype(m_colonne)));
}

bool TabellaVoci::EsisteCella(int riga, int colonna) const
{
    return riga >= 0 && riga < Righe() && colonna >= 0 && colonna < m_colonne;
}

QString TabellaVoci::Cella(int riga, int colonna) const
{
    return EsisteCella(riga, colonna) ? m_righe.at(riga).at(colonna) : QString();
}

bool TabellaVoci::ImpostaCella(int riga, int colonna, const QString& valore)
{
    if (!EsisteCella(riga, colonna))
        return false;
    m_righe[riga][colonna] = valore;
    return true;
}

QStringList TabellaVoci::Riga(int riga) const
{
    return riga >= 0 && riga < Righe() ? m_righe.at(riga) : QStringList();
}

QString TabellaVoci::TestoRiga(int riga, int primaColonna, int ultimaColonna) const
{
    if (riga < 0 || riga >= Righe())
        return QString();
    if (ultimaColonna < 0 || ultimaColonna >= m_colonne)
        ultimaColonna = m_colonne - 1;
    primaColonna = qMax(0, primaColonna);
    if (primaColonna > ultimaColonna)
        return QString();
    return m_righe.at(riga).mid(primaColonna, ultimaColonna - primaColonna + 1).join(QLatin1Char('\t'));
}

void TabellaVoci::AggiungeRiga(const QString& testoTab)
{
    AggiungeRiga(testoTab.split(QLatin1Char('\t')));
}

void TabellaVoci::AggiungeRiga(const QStringList& celle)
{
    QStringList riga = celle.mid(0, m_colonne);
    riga.resize(m_colonne);
    m_righe.append(riga);
}

bool TabellaVoci::InserisceRiga(int posizione, const QString& testoTab)
{
    if (posizione < 1 || posizione > Righe())
        return false;
    QStringList riga = testoTab.split(QLatin1Char('\t')).mid(0, m_colonne);
    riga.resize(m_colonne);
    m_righe.insert(posizione, riga);
    return true;
}

bool TabellaVoci::RimuoveRiga(int riga)
{
    if (riga < 1 || riga >= Righe())
        return false;
    m_righe.removeAt(riga);
    return true;
}

void TabellaVoci::Ordina(int colonna, OrdinamentoTabella modo, int primaRiga, int ultimaRiga)
{
    if (colonna < 0 || colonna >= m_colonne)
        return;
    if (ultimaRiga < 0 || ultimaRiga >= Righe())
        ultimaRiga = Righe() - 1;
    primaRiga = qMax(0, primaRiga);
    if (primaRiga >= ultimaRiga)
        return;
    auto inizio = m_righe.begin() + primaRiga;
    auto fine = m_righe.begin() + ultimaRiga + 1;
    switch (modo) {
    case OrdinamentoTabella::TestoCrescente:
    case OrdinamentoTabella::TestoDecrescente: {
        const bool crescente = modo == OrdinamentoTabella::TestoCrescente;
        std::stable_sort(inizio, fine, [&](const QStringList& a, const QStringList& b) {
            const int c = QString::compare(a.at(colonna), b.at(colonna), Qt::CaseInsensitive);
            return crescente ? c < 0 : c > 0;
        });
        break;
    }
    case OrdinamentoTabella::NumeroCrescente:
    case OrdinamentoTabella::NumeroDecrescente: {
        const bool crescente = modo == OrdinamentoTabella::NumeroCrescente;
        std::stable_sort(inizio, fine, [&](const QStringList& a, const QStringList& b) {
            const double x = ValNumero(a.at(colonna));
            const double y = ValNumero(b.at(colonna));
            return crescente ? x < y : x > y;
        });
        break;
    }
    }
}

void TabellaVoci::ImpostaFormato(const QString& formato)
{
    const QStringList parti = formato.split(QLatin1Char('|'));
    ImpostaColonne(static_cast<int>(parti.size()));
    m_formato = formato;
    m_allineamenti.clear();
    for (int c = 0; c < parti.size(); ++c) {
        const QString& p = parti.at(c);
        const bool allineata = !p.isEmpty() && CarattereAllineamento(p.at(0));
        m_allineamenti.append(allineata ? p.at(0) : QLatin1Char('<'));
        m_righe[0][c] = allineata ? p.mid(1) : p;
    }
}

QChar TabellaVoci::Allineamento(int colonna) const
{
    return colonna >= 0 && colonna < m_allineamenti.size() ? m_allineamenti.at(colonna) : QLatin1Char('<');
}

void IntestaGrigliaVoci(TabellaVoci& griglia)
{
    griglia.ImpostaRighe(1);
    griglia.ImpostaFormato(FormatoGrigliaVoci());
}

// ---------------------------------------------------------------------------------------------

namespace {

std::map<int, std::unique_ptr<TabellaVoci>>& Tabelle()
{
    static std::map<int, std::unique_ptr<TabellaVoci>> tabelle;
    return tabelle;
}

std::unique_ptr<TabellaVoci> NuovaTabella(int colonne)
{
    auto t = std::make_unique<TabellaVoci>(colonne);
    IntestaGrigliaVoci(*t);
    if (colonne != NumeroColonneVoci)
        t->ImpostaColonne(colonne);
    return t;
}

} // namespace

TabellaVoci* TabellaVociIndice(int indice)
{
    auto& tabelle = Tabelle();
    auto it = tabelle.find(indice);
    return it == tabelle.end() ? nullptr : it->second.get();
}

TabellaVoci& TabellaVociSlot(int slot)
{
    auto& tabelle = Tabelle();
    auto& t = tabelle[slot];
    if (!t)
        t = NuovaTabella(NumeroColonneVoci);
    return *t;
}

TabellaVoci& TabellaVociBlocco()
{
    return TabellaVociSlot(0);
}

int IndiceTabellaVociEsterna()
{
    auto& tabelle = Tabelle();
    return tabelle.empty() ? 0 : tabelle.rbegin()->first;
}

TabellaVoci* TabellaVociEsterna()
{
    return TabellaVociIndice(IndiceTabellaVociEsterna());
}

int CreaTabellaVoci(int colonne)
{
    TabellaVociBlocco();
    const int indice = IndiceTabellaVociEsterna() + 1;
    Tabelle()[indice] = NuovaTabella(colonne);
    return indice;
}

void RimuoveTabellaVoci(int indice)
{
    if (indice > 0)
        Tabelle().erase(indice);
}

TabellaVoci& TabellaRiepilogo()
{
    static TabellaVoci riepilogo;
    return riepilogo;
}

void AzzeraTabelleVoci()
{
    auto& tabelle = Tabelle();
    tabelle.clear();
    TabellaVociBlocco();
    IntestaGrigliaVoci(TabellaRiepilogo());
}

namespace {

TabellaVoci* Scelta(int riga, int selettore, TabellaVoci* griglia, SceltaTabella* scelta)
{
    int indice = selettore == -1 ? 0 : SlotCorrente;
    if (riga < 0)
        indice = IndiceTabellaVociEsterna();
    TabellaVoci* t = griglia ? griglia : TabellaVociIndice(indice);
    if (scelta) {
        scelta->indice = indice;
        scelta->tabella = t;
    }
    return t;
}

} // namespace

QString LeggeCellaComputo(int riga, const QString& chiave, int selettore, TabellaVoci* griglia, SceltaTabella* scelta)
{
    TabellaVoci* t = Scelta(riga, selettore, griglia, scelta);
    if (ModoScambio == Modo::Riepilogo)
        t = &TabellaRiepilogo();
    if (!t)
        return QString();
    return TrimSpazi(t->Cella(qAbs(riga), ColonnaDaChiave(chiave, t->Colonne())));
}

bool ScriveCellaComputo(int riga, const QString& chiave, const QString& valore, int selettore, TabellaVoci* griglia,
                        SceltaTabella* scelta)
{
    TabellaVoci* t = Scelta(riga, selettore, griglia, scelta);
    if (!t)
        return false;
    return t->ImpostaCella(qAbs(riga), ColonnaDaChiave(chiave, t->Colonne()), valore);
}

// ---------------------------------------------------------------------------------------------

QString ChiaveVoceRicostruita(const QString& chiave, const QString& ta, const QString& ar)
{
    if (!chiave.contains(Cod1))
        return chiave;
    if (chiave.startsWith(QLatin1String("zzzzz"))) {
        QString nuova = chiave;
        nuova.replace(Cod1, QLatin1Char(' '));
        return nuova;
    }
    if (ta.isEmpty())
        return QString();
    const qsizetype p = chiave.indexOf(Cod2);
    const QString riferimento = chiave.mid(p + 1);
    return ta + ar + Cod2 + riferimento;
}

void RicostruisceChiaveVoce(int riga, QString& chiave)
{
    if (!chiave.contains(Cod1))
        return;
    chiave = ChiaveVoceRicostruita(chiave, LeggeCellaComputo(riga, QStringLiteral("ta")),
                                   LeggeCellaComputo(riga, QStringLiteral("ar")));
}

namespace {

// Characters da … a (from 1) of testo, as Mid would take them.
QString Caratteri(const QString& testo, int da, int a)
{
    return testo.mid(da - 1, a - da + 1);
}

QString PercentualeCorretta(const QString& testo)
{
    // Format "000.00".
    const double v = ArrotondaLontano(ValNumero(testo), 2);
    const QString cifre = QString::number(qAbs(v), 'f', 2).rightJustified(6, QLatin1Char('0'));
    return v < 0 ? QLatin1Char('-') + cifre : cifre;
}

// The ten fields of an old fixed-width corrected-article record; the key line in chiave.
QStringList ConverteRecordVecchio(const QString& record, QString& chiave)
{
    const QString dato = TrimSpazi(record.mid(4));
    const qsizetype p = dato.indexOf(QChar(0x153));
    const QString testa = TrimSpazi(p < 0 ? dato : dato.left(p));
    const QString coda = p < 0 ? QString() : dato.mid(p + 1);

    QStringList campi(11);
    campi[3] = testa.mid(19);
    campi[1] = TrimSpazi(testa.left(19));
    if (campi[1].size() > 17) {
        const qsizetype np = campi[1].lastIndexOf(QLatin1String("np"), -1, Qt::CaseInsensitive);
        if (np >= 0) {
            campi[2] = campi[1].mid(np);
            campi[1] = TrimSpazi(campi[1].left(np));
        }
    }
    campi[4] = TrimSpazi(Caratteri(coda, 1, 13));
    campi[5] = TrimSpazi(Caratteri(coda, 43, 55));
    campi[6] = TrimSpazi(Caratteri(coda, 14, 31));
    if (campi[6].size() == 18) {
        const QString suffisso = campi[6].right(3);
        campi[6] = TrimSpazi(campi[6].left(15));
        campi[7] = campi[1].left(qMax<qsizetype>(0, campi[1].size() - 3)) + suffisso;
    }
    campi[8] = PercentualeCorretta(Caratteri(coda, 32, 36));
    campi[9] = PercentualeCorretta(Caratteri(coda, 37, 41));
    const qsizetype esc = coda.indexOf(QChar(27));
    if (esc >= 0)
        campi[10] = TrimSpazi(coda.mid(esc + 1));
    chiave = campi[6] + campi[1] + Cod2 + campi[7];
    return campi;
}

} // namespace

void AggiungeArticoloCorretto(const QStringList& voce)
{
    QStringList& lista = ListaCorretti(SlotCorrente);
    QStringList campi = voce;
    if (voce.size() > 1 && voce.at(1).contains(QChar(0x153))) {
        QString chiave;
        campi = ConverteRecordVecchio(voce.at(1), chiave);
        lista.append(chiave);
    }
    QString dati;
    if (campi.size() == 2 && campi.at(1).contains(QLatin1Char('\t'))) {
        // Element 1 is a data line already.
        dati = campi.at(1);
        if (!dati.endsWith(QLatin1Char('\t')))
            dati += QLatin1Char('\t');
    } else {
        for (qsizetype i = 1; i < campi.size(); ++i)
            dati += campi.at(i) + QLatin1Char('\t');
    }
    lista.append(dati);
}
