#include "exchange/GrigliaScambio.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "exchange/TestiScambio.h"

#include <QMap>

namespace {

// A "|"-joined name list as CompilaCategoriePWE writes it (each name followed by "|").
QStringList NomiCategoria(const QString& lista)
{
    if (lista.isEmpty())
        return {};
    QStringList nomi = lista.split(QLatin1Char('|'));
    if (nomi.size() > 1 && nomi.last().isEmpty())
        nomi.removeLast();
    return nomi;
}

int CifreChiavePWE(const QString& chiave, int da)
{
    return ValIntero(chiave.mid(da, 2));
}

} // namespace

RigaScambio RigaScambio::Capitolo(const QString& chiave)
{
    RigaScambio r;
    r.tipo = TipoRigaScambio::Capitolo;
    r.chiave() = chiave;
    return r;
}

RigaScambio RigaScambio::Sommano(const QString& unita, const QString& quantita, const QString& prezzo,
                                 const QString& importo)
{
    RigaScambio r;
    r.tipo = TipoRigaScambio::Sommano;
    r.unita() = unita;
    r.quantita() = quantita;
    r.prezzo() = prezzo;
    r.importo() = importo;
    return r;
}

bool RigaScambio::SommanoCompleto() const
{
    return tipo == TipoRigaScambio::Sommano && !TrimSpazi(unita()).isEmpty() && !TrimSpazi(quantita()).isEmpty()
        && !TrimSpazi(prezzo()).isEmpty();
}

namespace {

// An article of the grid as the file takes it: its row, its closing row and its chapter.
struct ArticoloGrigliaPWE {
    qsizetype riga = 0;
    const RigaScambio* chiusura = nullptr;
    int W = 0, B = 0, E = 0;
};

// The name lists of the file and its articles in grid order. False, with the message, when an
// article has no complete closing row before the next article (a document printed without
// prices).
bool ArticoliGrigliaPWE(const GrigliaScambio& g, bool daDocumento, QStringList (&livelli)[3],
                        QList<ArticoloGrigliaPWE>& articoli, QString& errore)
{
    for (int l = 0; l < 3; ++l)
        livelli[l] = NomiCategoria(g.categorie[l + 1]);

    // The sub-groups of each group, for their positions in the one list of the file.
    QMap<int, int> sottogruppi;
    for (const RigaScambio& r : g.righe) {
        if (r.tipo == TipoRigaScambio::Capitolo)
            sottogruppi[CifreChiavePWE(r.chiave(), 0)] =
                std::max(sottogruppi.value(CifreChiavePWE(r.chiave(), 0)), CifreChiavePWE(r.chiave(), 2));
    }
    QMap<int, int> primaDelGruppo;
    int contati = 0;
    for (auto s = sottogruppi.cbegin(); s != sottogruppi.cend(); ++s) {
        primaDelGruppo.insert(s.key(), contati);
        contati += s.value();
    }
    // Groups without any sub-group: one empty sub-group name keeps the reader from moving the
    // groups down a level, and every chapter points at it.
    const bool senzaSottogruppi = livelli[1].isEmpty() && !livelli[0].isEmpty();
    if (senzaSottogruppi)
        livelli[1] = QStringList{QString()};

    int W = 0, B = 0, E = 0;
    for (qsizetype i = 0; i < g.righe.size(); ++i) {
        const RigaScambio& r = g.righe.at(i);
        if (r.tipo == TipoRigaScambio::Capitolo) {
            W = CifreChiavePWE(r.chiave(), 0);
            const int BB = CifreChiavePWE(r.chiave(), 2);
            B = senzaSottogruppi ? 1 : BB > 0 ? primaDelGruppo.value(W) + BB : 0;
            E = CifreChiavePWE(r.chiave(), 4);
            continue;
        }
        if (r.tipo != TipoRigaScambio::Articolo)
            continue;
        // Its closing row: the first complete one before the next article or chapter.
        const RigaScambio* chiusura = nullptr;
        for (qsizetype j = i + 1; j < g.righe.size(); ++j) {
            const RigaScambio& s = g.righe.at(j);
            if (s.tipo == TipoRigaScambio::Articolo || s.tipo == TipoRigaScambio::Capitolo)
                break;
            // An export closes every article; an empty unit there is the bill's own.
            if (s.SommanoCompleto() || (!daDocumento && s.tipo == TipoRigaScambio::Sommano)) {
                chiusura = &s;
                break;
            }
        }
        if (!chiusura) {
            errore = TestiCreaPWE::SenzaSommano.arg(r.senzaCodice ? r.numero() : r.codice());
            return false;
        }
        articoli.append({i, chiusura, W, B, E});
    }
    return true;
}

QString PrezzoGrigliaPWE(const RigaScambio& chiusura, bool daDocumento)
{
    return daDocumento ? CompattaLire(QString(chiusura.prezzo())) : TrimSpazi(chiusura.prezzo());
}

} // namespace

bool ComputoDaGriglia(const GrigliaScambio& g, const OpzioniScritturaPWE& o, ComputoPWE& c, QString& errore)
{
    c = ComputoPWE();
    c.ente = o.ente;
    c.altriDati = o.altriDati;
    c.oggetto = o.oggetto;
    QList<ArticoloGrigliaPWE> articoli;
    if (!ArticoliGrigliaPWE(g, o.daDocumento, c.livelli, articoli, errore))
        return false;
    c.articoli.reserve(articoli.size());
    for (const ArticoloGrigliaPWE& x : articoli) {
        const RigaScambio& r = g.righe.at(x.riga);
        ArticoloPWE a;
        a.codice = r.senzaCodice ? QString() : r.codice();
        a.descrizione = r.testo();
        a.unita = TrimSpazi(x.chiusura->unita());
        a.prezzo = PrezzoGrigliaPWE(*x.chiusura, o.daDocumento);
        a.quantita = TrimSpazi(x.chiusura->quantita());
        a.superCategoria = x.W;
        a.categoria = x.B;
        a.subCategoria = x.E;
        // Its measurements: the rows up to the next article or chapter.
        for (qsizetype j = x.riga + 1; j < g.righe.size(); ++j) {
            const RigaScambio& s = g.righe.at(j);
            if (s.tipo == TipoRigaScambio::Articolo || s.tipo == TipoRigaScambio::Capitolo)
                break;
            if (s.tipo == TipoRigaScambio::Misura)
                a.righi.append(s.rigo);
        }
        c.articoli.append(std::move(a));
    }
    return true;
}

bool BytePWEDaGriglia(const GrigliaScambio& g, const OpzioniScritturaPWE& o, QByteArray& byte, QString& errore)
{
    QStringList livelli[3];
    QList<ArticoloGrigliaPWE> articoli;
    if (!ArticoliGrigliaPWE(g, o.daDocumento, livelli, articoli, errore))
        return false;
    // About 70 bytes a row: one growth of the buffer at most.
    ScrittorePWE file(g.righe.size() * 80 + 4096);
    file.Generali(o.ente, o.altriDati, o.oggetto, livelli);
    QStringList codici;
    codici.reserve(articoli.size());
    for (const ArticoloGrigliaPWE& x : articoli) {
        const RigaScambio& r = g.righe.at(x.riga);
        codici << file.CodiceArticolo(r.senzaCodice ? QString() : r.codice());
        file.VoceListino(codici.last(), r.testo(), TrimSpazi(x.chiusura->unita()),
                         PrezzoGrigliaPWE(*x.chiusura, o.daDocumento));
    }
    file.InizioMisure();
    for (qsizetype a = 0; a < articoli.size(); ++a) {
        const ArticoloGrigliaPWE& x = articoli.at(a);
        file.VoceMisurata(codici.at(a), x.W, x.B, x.E, TrimSpazi(x.chiusura->quantita()));
        for (qsizetype j = x.riga + 1; j < g.righe.size(); ++j) {
            const RigaScambio& s = g.righe.at(j);
            if (s.tipo == TipoRigaScambio::Articolo || s.tipo == TipoRigaScambio::Capitolo)
                break;
            if (s.tipo == TipoRigaScambio::Misura)
                file.Misura(s.rigo);
        }
    }
    byte = file.Fine();
    return true;
}
