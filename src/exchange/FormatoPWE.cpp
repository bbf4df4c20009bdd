#include "exchange/FormatoPWE.h"

#include "core/FileAtomico.h"
#include "core/Numeri.h"
#include "core/TestoFile.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"

#include <algorithm>
#include <utility>
#include <QStringDecoder>

namespace {

const QString AcapoPWE = QString(2, Segno::AcapoTesto);
// Code 250 of other programs' files stands for the field separator.
constexpr QChar SeparatoreVecchio{0x00FA};
// How many lines are read between two questions to the caller.
constexpr int LineePerControllo = 256;

enum class TipoRecord { Generale, Listino, Misura, Articolo, Scartato };

TipoRecord TipoRecordPWE(QStringView riga)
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
QString PreparaLineaPWE(const QString& linea)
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
int DecimaliQuantitaPWE(QStringView riga)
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
            prima = PreparaLineaPWE(linee_.at(i));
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
            const QString riga = PreparaLineaPWE(linee_.at(i));
            if (riga.isEmpty())
                continue;
            if (riga.startsWith(QLatin1String("@;"))) {
                if (lista == 3 || fermaAllaSezione || (soloGenerali && lista == 1))
                    return EsitoLetturaPWE::Letto;
                // The section that follows is opened by the next section line(s).
                while (i + 1 < linee_.size()) {
                    const QString seguente = PreparaLineaPWE(linee_.at(i + 1));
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
            const TipoRecord tipo = TipoRecordPWE(riga);
            presa = tipo == TipoRecord::Generale || tipo == TipoRecord::Articolo
                || (tipo == TipoRecord::Listino && lista != 3) || (tipo == TipoRecord::Misura && lista != 2);
            if (tipo == TipoRecord::Misura && lista == 2)
                secondoPasso = true;
            if (!presa)
                continue;
            if (riga.startsWith(QLatin1String("@M"))) {
                const int d = DecimaliQuantitaPWE(riga);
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

bool CampoSemplicePWE(QStringView testo)
{
    return std::none_of(testo.cbegin(), testo.cend(), [](QChar c) {
        return c == QLatin1Char('|') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == Segno::AcapoTesto;
    });
}

// A field of an "@M" line: one line, no field separator.
QString CampoPWE(const QString& testo)
{
    // Most fields hold none of these and go through as they are.
    if (CampoSemplicePWE(testo))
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

// The field as CampoPWE makes it, without a copy when it goes through as it is: then the view
// is the text itself, else it looks at cambiato.
QStringView VistaCampoPWE(QStringView testo, QString& cambiato)
{
    if (CampoSemplicePWE(testo))
        return testo;
    cambiato = CampoPWE(testo.toString());
    return cambiato;
}

// TrimSpazi on a view.
QStringView VistaSenzaSpaziPWE(QStringView testo)
{
    while (!testo.isEmpty() && testo.front() == QLatin1Char(' '))
        testo = testo.mid(1);
    while (!testo.isEmpty() && testo.back() == QLatin1Char(' '))
        testo.chop(1);
    return testo;
}

// The sheet's half-sum a+b or a+ in the form of the file: (a+b)/2 or a/2.
void AggiungeSemisommaPWE(QString& riga, QStringView valore)
{
    if (!valore.contains(QLatin1Char('+'))) {
        riga += valore;
        return;
    }
    if (valore.endsWith(QLatin1Char('+')))
        valore.chop(1);
    if (valore.contains(QLatin1Char('+'))) {
        riga += QLatin1Char('(');
        riga += valore;
        riga += QLatin1Char(')');
    } else {
        riga += valore;
    }
    riga += QLatin1String("/2");
}

QString NomiPWE(const QStringList& nomi)
{
    QString riga;
    for (const QString& n : nomi)
        riga += CampoPWE(n) + QLatin1Char('|');
    return riga;
}

QStringList LineeDescrizionePWE(const QString& descrizione)
{
    QString t = descrizione;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(AcapoPWE, QLatin1String("\n"));
    t.replace(Segno::AcapoTesto, QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

} // namespace

ScrittorePWE::ScrittorePWE(qsizetype stima)
{
    byte_.reserve(stima);
}

void ScrittorePWE::Linea(QStringView testo)
{
    AggiungeCp1252(byte_, testo);
    byte_.append("\r\n", 2);
}

void ScrittorePWE::Linea(QLatin1StringView record, QStringView valore)
{
    byte_.append(record.data(), record.size());
    Linea(valore);
}

void ScrittorePWE::Generali(const QString& ente, const QString& altriDati, const QString& oggetto,
                            const QStringList (&livelli)[3])
{
    for (int i = 0; i < 3; ++i)
        Linea(QStringView());
    Linea(SezioniPWE::InizioDatiGenerali);
    Linea(QLatin1StringView("@a"), CampoPWE(ente));
    Linea(QLatin1StringView("@b"), CampoPWE(altriDati));
    Linea(QLatin1StringView("@d"), CampoPWE(oggetto));
    Linea(QLatin1StringView("@g"), NomiPWE(livelli[0]));
    Linea(QLatin1StringView("@h"), NomiPWE(livelli[1]));
    Linea(QLatin1StringView("@j"), NomiPWE(livelli[2]));
    Linea(SezioniPWE::FineDatiGenerali);
    Linea(SezioniPWE::InizioListino);
}

QString ScrittorePWE::CodiceArticolo(const QString& codice)
{
    const QString c = TrimSpazi(codice);
    if (c.isEmpty() || c == QLatin1String("SenzaCodice"))
        return QStringLiteral("Vlm%1").arg(++senzaCodice_, 3, 10, QLatin1Char('0'));
    return CampoPWE(c);
}

void ScrittorePWE::VoceListino(const QString& codice, const QString& descrizione, const QString& unita,
                               const QString& prezzo)
{
    Linea(QLatin1StringView("@V"), codice);
    const QStringList righe = LineeDescrizionePWE(descrizione);
    QString linea = QStringLiteral("@D") + righe.value(0);
    for (int r = 1; r < righe.size(); ++r) {
        const QString riga = TrimSpazi(righe.at(r));
        if (riga.isEmpty())
            continue;
        // A line read as a record would break the item: it joins the line above.
        if (riga.startsWith(QLatin1Char('@'))) {
            linea += QLatin1Char(' ') + riga;
            continue;
        }
        Linea(linea);
        linea = riga;
    }
    Linea(linea);
    QString u = unita;
    if (u.contains(QLatin1Char('=')))
        u = TrimSpazi(u.mid(u.indexOf(QLatin1Char('=')) + 1));
    Linea(QLatin1StringView("@U"), CampoPWE(u));
    Linea(QLatin1StringView("@P"), CampoPWE(prezzo) + QStringLiteral("||||"));
}

void ScrittorePWE::InizioMisure()
{
    Linea(SezioniPWE::FineListino);
    Linea(SezioniPWE::InizioMisure);
}

void ScrittorePWE::VoceMisurata(const QString& codice, int superCategoria, int categoria, int subCategoria,
                                const QString& quantita)
{
    Linea(QLatin1StringView("@V"), codice);
    Linea(QLatin1StringView("@B"), QString::number(categoria));
    Linea(QLatin1StringView("@E"), QString::number(subCategoria));
    Linea(QLatin1StringView("@W"), QString::number(superCategoria));
    Linea(QLatin1StringView("@Q"), CampoPWE(quantita));
}

void ScrittorePWE::Misura(const RigoPWE& r)
{
    // The fields that must change are copied; the others are read where they stand.
    QString ct, cp, cl, cb, ch, cq;
    const QStringView testo = VistaCampoPWE(r.testo, ct);
    QStringView parti = VistaCampoPWE(VistaSenzaSpaziPWE(r.parti), cp);
    const QStringView lunghezza = VistaCampoPWE(VistaSenzaSpaziPWE(r.lunghezza), cl);
    const QStringView larghezza = VistaCampoPWE(VistaSenzaSpaziPWE(r.larghezza), cb);
    const QStringView altezza = VistaCampoPWE(VistaSenzaSpaziPWE(r.altezza), ch);
    const QStringView quantita = VistaCampoPWE(VistaSenzaSpaziPWE(r.quantita), cq);

    QString& riga = riga_;
    riga.resize(0);
    riga += QLatin1String("@M");
    riga += testo;
    if (quantita.isEmpty()) {
        riga += QLatin1String("|||||00000|");
    } else if (parti.isEmpty() && lunghezza.isEmpty() && larghezza.isEmpty() && altezza.isEmpty()) {
        riga += QLatin1Char('|');
        riga += quantita;
        riga += QLatin1String("||||00000|");
    } else {
        if (parti.startsWith(QLatin1Char('-')))
            parti = parti.mid(1);
        riga += QLatin1Char('|');
        riga += parti;
        // An averages row of the program writes its marked field with a decimal comma.
        const QChar marca = r.testo.size() >= 8 && r.testo.at(7) == Segno::Marcatore ? r.testo.at(0) : QChar();
        auto campo = [&](QChar segno, auto&& aggiunge) {
            riga += QLatin1Char('|');
            const qsizetype inizio = riga.size();
            aggiunge();
            if (marca == segno) {
                for (qsizetype i = inizio; i < riga.size(); ++i) {
                    if (riga.at(i) == QLatin1Char('.'))
                        riga[i] = QLatin1Char(',');
                }
            }
        };
        campo(QLatin1Char('S'), [&] { riga += lunghezza; });
        campo(QLatin1Char('B'), [&] { AggiungeSemisommaPWE(riga, larghezza); });
        campo(QLatin1Char('H'), [&] { AggiungeSemisommaPWE(riga, altezza); });
        riga += QLatin1String("|00000|");
        riga += quantita;
    }
    Linea(riga);
}

QByteArray ScrittorePWE::Fine()
{
    Linea(SezioniPWE::FineMisure);
    Linea(SezioniPWE::FineFile);
    senzaCodice_ = 0;
    return std::exchange(byte_, QByteArray());
}

namespace {

QByteArray BytePWE(const ComputoPWE& c)
{
    ScrittorePWE file;
    file.Generali(c.ente, c.altriDati, c.oggetto, c.livelli);
    QStringList codici;
    codici.reserve(c.articoli.size());
    for (const ArticoloPWE& a : c.articoli) {
        codici << file.CodiceArticolo(a.codice);
        file.VoceListino(codici.last(), a.descrizione, a.unita, a.prezzo);
    }
    file.InizioMisure();
    for (qsizetype i = 0; i < c.articoli.size(); ++i) {
        const ArticoloPWE& a = c.articoli.at(i);
        file.VoceMisurata(codici.at(i), a.superCategoria, a.categoria, a.subCategoria, a.quantita);
        for (const RigoPWE& r : a.righi)
            file.Misura(r);
    }
    return file.Fine();
}

} // namespace

QStringList ScrivePWE(const ComputoPWE& c)
{
    return DivideRighe(DaCp1252(BytePWE(c)));
}

bool ScriveFilePWE(const QString& percorso, const ComputoPWE& computo, QString* errore)
{
    return ScriveFileAtomico(percorso, BytePWE(computo), errore);
}
