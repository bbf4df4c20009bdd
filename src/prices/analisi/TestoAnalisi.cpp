#include "prices/analisi/TestoAnalisi.h"

#include "core/Vocabolario.h"
#include "core/Importi.h"
#include "core/Numeri.h"

namespace {

const QChar Inizio(0x01), Fine(0x02), Marca(0x03), Contratto(0x04);
const QChar Dieresi(0x00A8);
// The blanks the reading puts after the five characters of a marked piece.
constexpr int SpaziDopoMarca = 201;
const char* const NomiParti[] = {"MATERIALI", "TRASPORTO E NOLI", "MANO D'OPERA"};

// The next Segno::Tab-ended field of testo from pos; the last field may end without its Segno::Tab.
QString Campo(const QString& testo, qsizetype& pos)
{
    const qsizetype tab = testo.indexOf(Segno::Tab, pos);
    const QString campo = tab < 0 ? testo.mid(pos) : testo.mid(pos, tab - pos);
    pos = tab < 0 ? testo.size() : tab + 1;
    return campo;
}

} // namespace

QString MonetaAnalisi::Testo(double valore) const
{
    return Formatta(valore, valuta, valuta, decimali);
}

double MonetaAnalisi::Valore(QString testo) const
{
    return ValNumero(CompattaLire(testo));
}

bool RigoAnalisi::Vuoto() const
{
    for (const QString* c : {&descrizione, &unita, &quantita, &costo, &importo}) {
        if (!c->trimmed().isEmpty())
            return false;
    }
    return true;
}

QString CodificaDescrizione(const QString& descrizione)
{
    const qsizetype d = descrizione.indexOf(Dieresi);
    if (d < 0)
        return descrizione;
    const QString dopo = descrizione.mid(d + 1);
    // As the reading shows it: the padding after the piece goes exactly, and the blanks of the
    // text stay where they were.
    if (dopo.mid(5, SpaziDopoMarca) == QString(SpaziDopoMarca, QLatin1Char(' ')))
        return descrizione.left(d).trimmed() + Marca + dopo.left(5) + dopo.mid(5 + SpaziDopoMarca);
    // The text after the ten marked characters; taking it from the tenth would repeat that one.
    return descrizione.left(d).trimmed() + Marca + (dopo.left(10) + dopo.mid(10)).trimmed();
}

QString DecodificaDescrizione(const QString& testo)
{
    const qsizetype m = testo.indexOf(Marca);
    if (m < 0)
        return testo;
    return testo.left(m) + Dieresi + testo.mid(m + 1, 5) + QString(SpaziDopoMarca, QLatin1Char(' ')) + testo.mid(m + 6);
}

QString ComponeAnalisi(const Analisi& a, double sicurezza, const MonetaAnalisi& moneta)
{
    QString testo;
    double t = 0;
    for (int p = 0; p < 3; ++p) {
        const ParteDiAnalisi& parte = a.parti.at(p);
        testo += QLatin1String(NomiParti[p]) + Segno::Tab + parte.totale + Inizio;
        for (const RigoAnalisi& r : parte.righi) {
            if (r.Vuoto())
                continue;
            testo += CodificaDescrizione(r.descrizione) + Segno::Tab + r.unita + Segno::Tab + r.quantita + Segno::Tab
                + r.costo + Segno::Tab + r.importo + Segno::Tab;
        }
        testo += Fine;
        t += moneta.Valore(parte.totale);
    }
    if (t == 0)
        return ParoleAnalisi::NoAnalisi;
    const double s = t + t * sicurezza / 100;
    const QString spese = moneta.Testo(s * ValNumero(a.speseGenerali) / 100);
    const double g = moneta.Valore(spese);
    const QString utile = moneta.Testo((s + g) * ValNumero(a.utile) / 100);
    testo += moneta.Testo(t) + Segno::Tab + a.speseGenerali + Segno::Tab + spese + Segno::Tab + a.utile + Segno::Tab
        + utile + Segno::Tab + a.prezzo + Segno::Tab + a.notaArrotondamento;
    if (!a.datiContratto.isEmpty())
        testo += Contratto + a.datiContratto;
    return testo;
}

Analisi LeggeAnalisi(const QString& testo)
{
    Analisi a;
    qsizetype pos = 0;
    for (int p = 0; p < 3; ++p) {
        ParteDiAnalisi& parte = a.parti[p];
        const qsizetype inizio = testo.indexOf(Inizio, pos);
        if (inizio < 0) {
            parte.righi << RigoAnalisi{} << RigoAnalisi{};
            continue;
        }
        const QString testata = testo.mid(pos, inizio - pos);
        const qsizetype tab = testata.indexOf(Segno::Tab);
        parte.totale = tab < 0 ? QString() : testata.mid(tab + 1);
        qsizetype fine = testo.indexOf(Fine, inizio + 1);
        if (fine < 0)
            fine = testo.size();
        const QString righi = testo.mid(inizio + 1, fine - inizio - 1);
        pos = std::min(fine + 1, testo.size());
        qsizetype r = 0;
        while (r < righi.size()) {
            RigoAnalisi rigo;
            rigo.descrizione = DecodificaDescrizione(Campo(righi, r));
            rigo.unita = Campo(righi, r);
            rigo.quantita = Campo(righi, r);
            rigo.costo = Campo(righi, r);
            rigo.importo = Campo(righi, r);
            const QString u = rigo.unita.trimmed();
            if (u.compare(QLatin1String("acorpo"), Qt::CaseInsensitive) == 0
                || u.compare(QLatin1String("a corpo"), Qt::CaseInsensitive) == 0) {
                rigo.unita = QStringLiteral("a Corpo");
                rigo.quantita.clear();
            }
            // Texts written with base and percentage the other way round: the base, an amount,
            // where the percentage goes. A percentage with a comma beside an amount is in place.
            if (rigo.Percentuale() && rigo.quantita.contains(QLatin1Char(','))
                && !rigo.costo.contains(QLatin1Char(',')))
                std::swap(rigo.quantita, rigo.costo);
            parte.righi << rigo;
        }
        if (parte.righi.isEmpty())
            parte.righi << RigoAnalisi{};
        parte.righi << RigoAnalisi{};
    }
    const qsizetype c = testo.indexOf(Contratto, pos);
    const QString totali = c < 0 ? testo.mid(pos) : testo.mid(pos, c - pos);
    if (c >= 0)
        a.datiContratto = testo.mid(c + 1);
    qsizetype t = 0;
    a.totaleNetto = Campo(totali, t);
    a.speseGenerali = Campo(totali, t);
    Campo(totali, t);
    a.utile = Campo(totali, t);
    Campo(totali, t);
    a.prezzo = Campo(totali, t);
    a.notaArrotondamento = totali.mid(t);
    return a;
}

DatiPrezzoContratto LeggeDatiContratto(const QString& record)
{
    DatiPrezzoContratto d;
    // Codes of similar items may hold "/": the price follows the last one.
    const qsizetype barra = record.lastIndexOf(QLatin1Char('/'));
    if (barra < 0)
        return d;
    // A price is one field: a Tab after it (a damaged record) ends it, or the record would not
    // read back as it is written.
    d.prezzo = record.mid(barra + 1).section(Segno::Tab, 0, 0);
    const QStringList campi = record.left(barra).split(Segno::Tab);
    if (campi.size() == 1) {
        d.metodo = MetodoContratto::Concordato;
    } else if (campi.size() == 2 && campi.first().isEmpty()) {
        // Similar items with none chosen, as written below: the whole work's first field is
        // five blanks.
        d.metodo = MetodoContratto::ArticoliSimilari;
        d.ribasso = campi.last();
    } else if (campi.first().trimmed().isEmpty()) {
        d.metodo = MetodoContratto::InteroLavoro;
        d.ribasso = campi.size() > 4 ? campi.at(3) : campi.last();
    } else {
        d.metodo = MetodoContratto::ArticoliSimilari;
        for (qsizetype i = 0; i + 3 < campi.size(); i += 4)
            d.similari << ArticoloSimilare{campi.at(i), campi.at(i + 1), campi.at(i + 2)};
        d.ribasso = campi.last();
    }
    return d;
}

QString ComponeDatiContratto(const DatiPrezzoContratto& d)
{
    QString record;
    switch (d.metodo) {
    case MetodoContratto::Concordato: break;
    case MetodoContratto::InteroLavoro:
        record = QString(5, QLatin1Char(' ')) + Segno::Tab + d.prezzo + Segno::Tab + d.prezzo + Segno::Tab + d.ribasso
            + Segno::Tab;
        break;
    case MetodoContratto::ArticoliSimilari:
    case MetodoContratto::Nessuno: {
        QStringList campi;
        for (const ArticoloSimilare& s : d.similari)
            campi << s.codice << s.progetto << s.contratto << QStringLiteral("SI");
        record = campi.join(Segno::Tab) + Segno::Tab + d.ribasso;
        break;
    }
    }
    return record + QLatin1Char('/') + d.prezzo;
}
