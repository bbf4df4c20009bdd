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

int Cifre(const QString& chiave, int da)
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

bool ComputoDaGriglia(const GrigliaScambio& g, const OpzioniScritturaPWE& o, ComputoPWE& c, QString& errore)
{
    c = ComputoPWE();
    c.ente = o.ente;
    c.altriDati = o.altriDati;
    c.oggetto = o.oggetto;
    for (int l = 0; l < 3; ++l)
        c.livelli[l] = NomiCategoria(g.categorie[l + 1]);

    // The sub-groups of each group, for their positions in the one list of the file.
    QMap<int, int> sottogruppi;
    for (const RigaScambio& r : g.righe) {
        if (r.tipo == TipoRigaScambio::Capitolo)
            sottogruppi[Cifre(r.chiave(), 0)] = std::max(sottogruppi.value(Cifre(r.chiave(), 0)), Cifre(r.chiave(), 2));
    }
    QMap<int, int> primaDelGruppo;
    int contati = 0;
    for (auto s = sottogruppi.cbegin(); s != sottogruppi.cend(); ++s) {
        primaDelGruppo.insert(s.key(), contati);
        contati += s.value();
    }
    // Groups without any sub-group: one empty sub-group name keeps the reader from moving the
    // groups down a level, and every chapter points at it.
    const bool senzaSottogruppi = c.livelli[1].isEmpty() && !c.livelli[0].isEmpty();
    if (senzaSottogruppi)
        c.livelli[1] = QStringList{QString()};

    int W = 0, B = 0, E = 0;
    ArticoloPWE* articolo = nullptr;
    for (int i = 0; i < g.righe.size(); ++i) {
        const RigaScambio& r = g.righe.at(i);
        switch (r.tipo) {
        case TipoRigaScambio::Capitolo: {
            W = Cifre(r.chiave(), 0);
            const int BB = Cifre(r.chiave(), 2);
            B = senzaSottogruppi ? 1 : BB > 0 ? primaDelGruppo.value(W) + BB : 0;
            E = Cifre(r.chiave(), 4);
            articolo = nullptr;
            break;
        }
        case TipoRigaScambio::Articolo: {
            // Its closing row: the first complete one before the next article or chapter.
            const RigaScambio* chiusura = nullptr;
            for (int j = i + 1; j < g.righe.size(); ++j) {
                const RigaScambio& s = g.righe.at(j);
                if (s.tipo == TipoRigaScambio::Articolo || s.tipo == TipoRigaScambio::Capitolo)
                    break;
                // An export closes every article; an empty unit there is the bill's own.
                if (s.SommanoCompleto() || (!o.daDocumento && s.tipo == TipoRigaScambio::Sommano)) {
                    chiusura = &s;
                    break;
                }
            }
            if (!chiusura) {
                errore = TestiCreaPWE::SenzaSommano.arg(r.senzaCodice ? r.numero() : r.codice());
                return false;
            }
            ArticoloPWE a;
            a.codice = r.senzaCodice ? QString() : r.codice();
            a.descrizione = r.testo();
            a.unita = TrimSpazi(chiusura->unita());
            a.prezzo = o.daDocumento ? CompattaLire(QString(chiusura->prezzo())) : TrimSpazi(chiusura->prezzo());
            a.quantita = TrimSpazi(chiusura->quantita());
            a.superCategoria = W;
            a.categoria = B;
            a.subCategoria = E;
            c.articoli.append(a);
            articolo = &c.articoli.last();
            break;
        }
        case TipoRigaScambio::Misura:
            // Rows before any article of the chapter belong to no item.
            if (articolo)
                articolo->righi.append(r.rigo);
            break;
        case TipoRigaScambio::Sommano: break;
        }
    }
    return true;
}
