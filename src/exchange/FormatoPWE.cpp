#include "exchange/FormatoPWE.h"

#include "core/FileAtomico.h"
#include "core/Numeri.h"
#include "core/TestoFile.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"

#include <algorithm>
#include <QStringDecoder>

namespace {

const QString AcapoPWE = QString(2, Segno::AcapoTesto);
// Code 250 of other programs' files stands for the field separator.
constexpr QChar SeparatoreVecchio{0x00FA};
// How many lines are read between two questions to the caller.
constexpr int LineePerControllo = 256;

enum class TipoRecord { Generale, Listino, Misura, Articolo, Scartato };

TipoRecord Tipo(QStringView riga)
{
    if (riga.size() < 2)
        return TipoRecord::Scartato;
    switch (riga.at(1).unicode()) {
    case 'a':
    case 'b':
    case 'd':
    case 'g':
    case 'h':
    case 'j': return TipoRecord::Generale;
    case 'V': return TipoRecord::Articolo;
    case 'A':
    case 'D':
    case 'U':
    case 'P': return TipoRecord::Listino;
    case 'M':
    case 'B':
    case 'E':
    case 'W': return TipoRecord::Misura;
    default: return TipoRecord::Scartato;
    }
}

// A line as the reader classes it: Tabs as blanks, blanks trimmed, double blanks halved
// once, code 250 as "|".
QString Prepara(const QString& linea)
{
    QString l = linea;
    l.replace(QLatin1Char('\t'), QLatin1Char(' '));
    l = TrimSpazi(l);
    l.replace(QLatin1String("  "), QLatin1String(" "));
    l.replace(SeparatoreVecchio, QLatin1Char('|'));
    return l;
}

// Decimals of the quantity of an "@M" line (its text after the sixth "|"); -1 when it
// has none to count.
int DecimaliQuantita(QStringView riga)
{
    qsizetype p = -1;
    for (int n = 0; n < 6; ++n) {
        p = riga.indexOf(QLatin1Char('|'), p + 1);
        if (p < 0)
            return -1;
    }
    QString q = riga.mid(p + 1).toString();
    if (q.endsWith(QLatin1Char('|')))
        q.chop(1);
    q.replace(QLatin1Char(','), QLatin1Char('.'));
    const qsizetype punto = q.lastIndexOf(QLatin1Char('.'));
    if (punto < 0)
        return 0;
    QString decimali = q.mid(punto + 1);
    while (decimali.endsWith(QLatin1Char('0')))
        decimali.chop(1);
    return int(decimali.size());
}

class LettorePWE {
public:
    LettorePWE(const QStringList& linee, ListePWE& liste, const std::function<bool()>& annullato)
        : linee_(linee)
        , liste_(liste)
        , annullato_(annullato)
    {
    }

    EsitoLetturaPWE Legge(bool soloGenerali)
    {
        liste_ = ListePWE();
        int i = 0;
        QString prima;
        for (; i < linee_.size(); ++i) {
            prima = Prepara(linee_.at(i));
            if (prima.startsWith(QLatin1Char('@')))
                break;
        }
        if (i >= linee_.size())
            return EsitoLetturaPWE::NonPWE;
        int lista = 1;
        if (prima == SezioniPWE::InizioListino || prima.startsWith(QLatin1String("@V"))) {
            lista = 2;
            inizioListino_ = i;
        }
        if (soloGenerali && lista != 1)
            return EsitoLetturaPWE::Letto;
        if (prima.startsWith(QLatin1String("@;"))) {
            ++i;
            if (lista == 2)
                inizioListino_ = i;
        }
        bool secondoPasso = false;
        const EsitoLetturaPWE esito = LeggeListe(i, lista, soloGenerali, secondoPasso);
        if (esito != EsitoLetturaPWE::Letto)
            return esito;
        // Asked once more at the end, so that a short file too is stopped when asked.
        if (annullato_ && annullato_())
            return EsitoLetturaPWE::Annullato;
        if (secondoPasso && inizioListino_ >= 0) {
            // Items that carry their measurements beside their prices: list 3 from the
            // items on, up to the first section line.
            liste_.decimaliQuantita = 2;
            bool nessuno = false;
            return LeggeListe(inizioListino_, 3, false, nessuno, true);
        }
        return EsitoLetturaPWE::Letto;
    }

private:
    QStringList& Lista(int lista) { return lista == 1 ? liste_.generali : lista == 2 ? liste_.listino : liste_.misure; }

    EsitoLetturaPWE LeggeListe(int i, int lista, bool soloGenerali, bool& secondoPasso, bool fermaAllaSezione = false)
    {
        bool presa = false;
        for (; i < linee_.size(); ++i) {
            if (annullato_ && ++contatore_ % LineePerControllo == 0 && annullato_())
                return EsitoLetturaPWE::Annullato;
            const QString riga = Prepara(linee_.at(i));
            if (riga.isEmpty())
                continue;
            if (riga.startsWith(QLatin1String("@;"))) {
                if (lista == 3 || fermaAllaSezione || (soloGenerali && lista == 1))
                    return EsitoLetturaPWE::Letto;
                // The section that follows is opened by the next section line(s).
                while (i + 1 < linee_.size()) {
                    const QString seguente = Prepara(linee_.at(i + 1));
                    if (!seguente.isEmpty() && !seguente.startsWith(QLatin1String("@;")))
                        break;
                    ++i;
                }
                ++lista;
                if (lista == 2)
                    inizioListino_ = i + 1;
                presa = false;
                continue;
            }
            if (!riga.startsWith(QLatin1Char('@'))) {
                // Joined to its record when the list is complete (UnisceContinuazioni).
                if (presa)
                    Lista(lista).append(riga);
                continue;
            }
            const TipoRecord tipo = Tipo(riga);
            presa = tipo == TipoRecord::Generale || tipo == TipoRecord::Articolo
                || (tipo == TipoRecord::Listino && lista != 3) || (tipo == TipoRecord::Misura && lista != 2);
            if (tipo == TipoRecord::Misura && lista == 2)
                secondoPasso = true;
            if (!presa)
                continue;
            if (riga.startsWith(QLatin1String("@M"))) {
                const int d = DecimaliQuantita(riga);
                if (d < 5 && d > liste_.decimaliQuantita)
                    liste_.decimaliQuantita = d;
            }
            Lista(lista).append(riga);
        }
        return EsitoLetturaPWE::Letto;
    }

    const QStringList& linee_;
    ListePWE& liste_;
    const std::function<bool()>& annullato_;
    int inizioListino_ = -1;
    int contatore_ = 0;
};

QString SenzaBarraFinale(QString testo)
{
    if (testo.endsWith(QLatin1Char('|')))
        testo.chop(1);
    return TrimSpazi(testo);
}

} // namespace

void UnisceContinuazioni(QStringList& righe)
{
    qsizetype record = -1;
    qsizetype tenute = 0;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        if (righe.at(i).startsWith(QLatin1Char('@')) || record < 0 || righe.at(i).isEmpty()) {
            record = righe.at(i).startsWith(QLatin1Char('@')) ? tenute : -1;
            if (i != tenute)
                righe[tenute] = std::move(righe[i]);
            ++tenute;
            continue;
        }
        QString& r = righe[record];
        r += r.startsWith(QLatin1String("@D")) ? AcapoPWE : QStringLiteral(" ");
        r += righe.at(i);
    }
    righe.resize(tenute);
}

EsitoLetturaPWE LeggePWE(const QStringList& linee, ListePWE& liste, bool soloGenerali,
                         const std::function<bool()>& annullato)
{
    LettorePWE lettore(linee, liste, annullato);
    const EsitoLetturaPWE esito = lettore.Legge(soloGenerali);
    for (QStringList* l : {&liste.generali, &liste.listino, &liste.misure})
        UnisceContinuazioni(*l);
    return esito;
}

bool LeggeFilePWE(const QString& percorso, ListePWE& liste, EsitoLetturaPWE& esito, QString* errore, bool soloGenerali,
                  const std::function<bool()>& annullato)
{
    QByteArray byte;
    if (!LeggeFileByte(percorso, byte, errore))
        return false;
    QString testo;
    if (byte.startsWith("\xEF\xBB\xBF"))
        testo = QString::fromUtf8(byte.mid(3));
    else
        testo = DaCp1252(byte);
    byte.clear();
    QStringList linee = testo.split(QLatin1Char('\n'));
    testo.clear();
    for (QString& l : linee) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    esito = LeggePWE(linee, liste, soloGenerali, annullato);
    return true;
}

DatiGeneraliPWE LeggeDatiGeneraliPWE(const QStringList& generali)
{
    DatiGeneraliPWE dati;
    for (const QString& riga : generali) {
        if (riga.isEmpty() || riga.startsWith(QLatin1String("@;")))
            break;
        const QString valore = TrimSpazi(riga.mid(2));
        switch (riga.size() < 2 ? 0 : riga.at(1).unicode()) {
        case 'a': dati.ente = SenzaBarraFinale(valore); break;
        case 'b': dati.altriDati = SenzaBarraFinale(valore); break;
        case 'd': dati.oggetto = SenzaBarraFinale(valore); break;
        case 'g':
        case 'h':
        case 'j': {
            const int livello = riga.at(1) == QLatin1Char('g') ? 0 : riga.at(1) == QLatin1Char('h') ? 1 : 2;
            if (valore.contains(QLatin1Char('|')))
                dati.livelli[livello] = DivideStringa(valore, QStringLiteral("|"));
            break;
        }
        default: break;
        }
    }
    // A file of fewer levels names its chapters at the lowest ones.
    if (dati.livelli[1].isEmpty()) {
        dati.livelli[1] = dati.livelli[0];
        dati.livelli[0].clear();
    }
    if (dati.livelli[2].isEmpty()) {
        dati.livelli[2] = dati.livelli[1];
        dati.livelli[1].clear();
    }
    return dati;
}

QList<VoceListinoImportata> LeggeVociListino(const QStringList& listino)
{
    QList<VoceListinoImportata> voci;
    VoceListinoImportata voce;
    for (const QString& riga : listino) {
        if (riga.size() < 2 || riga.at(0) != QLatin1Char('@'))
            continue;
        const QString valore = riga.mid(2);
        switch (riga.at(1).unicode()) {
        case 'V': voce.codice = valore; break;
        case 'A': voce.aggiunto = valore; break;
        case 'D': voce.descrizione = valore; break;
        case 'U': voce.unita = valore; break;
        case 'P': {
            const qsizetype barra = valore.indexOf(QLatin1Char('|'));
            voce.prezzo = barra < 0 ? valore : valore.left(barra);
            voci.append(voce);
            voce = VoceListinoImportata();
            break;
        }
        default: break;
        }
    }
    return voci;
}

// ---- Writing

namespace {

// A field of an "@M" line: one line, no field separator.
QString Campo(const QString& testo)
{
    // Most fields hold none of these and go through as they are.
    const bool semplice = std::none_of(testo.cbegin(), testo.cend(), [](QChar c) {
        return c == QLatin1Char('|') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == AcapoPWE
            || c == Segno::AcapoTesto;
    });
    if (semplice)
        return testo;
    QString t = testo;
    t.replace(QLatin1Char('|'), QLatin1Char('/'));
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(AcapoPWE, QLatin1String(" "));
    t.remove(Segno::AcapoTesto);
    return t;
}

// The sheet's half-sum a+b or a+ in the form of the file: (a+b)/2 or a/2.
QString Semisomma(const QString& valore)
{
    if (!valore.contains(QLatin1Char('+')))
        return valore;
    QString v = valore;
    if (v.endsWith(QLatin1Char('+')))
        v.chop(1);
    if (v.contains(QLatin1Char('+')))
        v = QLatin1Char('(') + v + QLatin1Char(')');
    return v + QStringLiteral("/2");
}

QString SenzaMenoIniziale(QString v)
{
    if (v.startsWith(QLatin1Char('-')))
        v.remove(0, 1);
    return v;
}

QString RigaMisura(const RigoPWE& r)
{
    const QString testo = Campo(r.testo);
    QString parti = Campo(TrimSpazi(r.parti));
    QString lunghezza = Campo(TrimSpazi(r.lunghezza));
    QString larghezza = Semisomma(Campo(TrimSpazi(r.larghezza)));
    QString altezza = Semisomma(Campo(TrimSpazi(r.altezza)));
    const QString quantita = Campo(TrimSpazi(r.quantita));
    const QString flags = QStringLiteral("00000");
    if (quantita.isEmpty())
        return QStringLiteral("@M") + testo + QStringLiteral("|||||") + flags + QLatin1Char('|');
    if (parti.isEmpty() && lunghezza.isEmpty() && larghezza.isEmpty() && altezza.isEmpty())
        return QStringLiteral("@M") + testo + QLatin1Char('|') + quantita + QStringLiteral("||||") + flags
            + QLatin1Char('|');
    // An averages row of the program writes its marked field with a decimal comma.
    if (r.testo.size() >= 8 && r.testo.at(7) == Segno::Marcatore) {
        const QChar marca = r.testo.at(0);
        if (marca == QLatin1Char('S'))
            lunghezza.replace(QLatin1Char('.'), QLatin1Char(','));
        else if (marca == QLatin1Char('B'))
            larghezza.replace(QLatin1Char('.'), QLatin1Char(','));
        else if (marca == QLatin1Char('H'))
            altezza.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    parti = SenzaMenoIniziale(parti);
    return QStringLiteral("@M") + testo + QLatin1Char('|') + parti + QLatin1Char('|') + lunghezza + QLatin1Char('|')
        + larghezza + QLatin1Char('|') + altezza + QLatin1Char('|') + flags + QLatin1Char('|') + quantita;
}

QString Nomi(const QStringList& nomi)
{
    QString riga;
    for (const QString& n : nomi)
        riga += Campo(n) + QLatin1Char('|');
    return riga;
}

QStringList LineeDescrizione(const QString& descrizione)
{
    QString t = descrizione;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(AcapoPWE, QLatin1String("\n"));
    t.replace(Segno::AcapoTesto, QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

} // namespace

QStringList ScrivePWE(const ComputoPWE& c)
{
    QStringList l;
    l << QString() << QString() << QString() << SezioniPWE::InizioDatiGenerali;
    l << QStringLiteral("@a") + Campo(c.ente) << QStringLiteral("@b") + Campo(c.altriDati)
      << QStringLiteral("@d") + Campo(c.oggetto);
    l << QStringLiteral("@g") + Nomi(c.livelli[0]) << QStringLiteral("@h") + Nomi(c.livelli[1])
      << QStringLiteral("@j") + Nomi(c.livelli[2]);
    l << SezioniPWE::FineDatiGenerali << SezioniPWE::InizioListino;

    // Articles without code get one for the file, the same in both sections.
    QStringList codici;
    int senzaCodice = 0;
    for (const ArticoloPWE& a : c.articoli) {
        const QString codice = TrimSpazi(a.codice);
        codici << (codice.isEmpty() || codice == QLatin1String("SenzaCodice")
                       ? QStringLiteral("Vlm%1").arg(++senzaCodice, 3, 10, QLatin1Char('0'))
                       : Campo(codice));
    }
    for (int i = 0; i < c.articoli.size(); ++i) {
        const ArticoloPWE& a = c.articoli.at(i);
        l << QStringLiteral("@V") + codici.at(i);
        const QStringList righe = LineeDescrizione(a.descrizione);
        l << QStringLiteral("@D") + righe.value(0);
        for (int r = 1; r < righe.size(); ++r) {
            const QString riga = TrimSpazi(righe.at(r));
            if (riga.isEmpty())
                continue;
            // A line read as a record would break the item: it joins the line above.
            if (riga.startsWith(QLatin1Char('@')))
                l.last() += QLatin1Char(' ') + riga;
            else
                l << riga;
        }
        QString unita = a.unita;
        if (unita.contains(QLatin1Char('=')))
            unita = TrimSpazi(unita.mid(unita.indexOf(QLatin1Char('=')) + 1));
        l << QStringLiteral("@U") + Campo(unita);
        l << QStringLiteral("@P") + Campo(a.prezzo) + QStringLiteral("||||");
    }
    l << SezioniPWE::FineListino << SezioniPWE::InizioMisure;
    for (int i = 0; i < c.articoli.size(); ++i) {
        const ArticoloPWE& a = c.articoli.at(i);
        l << QStringLiteral("@V") + codici.at(i);
        l << QStringLiteral("@B") + QString::number(a.categoria)
          << QStringLiteral("@E") + QString::number(a.subCategoria)
          << QStringLiteral("@W") + QString::number(a.superCategoria);
        l << QStringLiteral("@Q") + Campo(a.quantita);
        for (const RigoPWE& r : a.righi)
            l << RigaMisura(r);
    }
    l << SezioniPWE::FineMisure << SezioniPWE::FineFile;
    return l;
}

bool ScriveFilePWE(const QString& percorso, const ComputoPWE& computo, QString* errore)
{
    return ScriveFileAtomico(percorso, ACp1252(UnisceRighe(ScrivePWE(computo))), errore);
}
