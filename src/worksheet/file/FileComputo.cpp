#include "worksheet/file/FileComputo.h"

#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "worksheet/file/LineeFile.h"
#include "worksheet/file/MessaggiComputo.h"
#include "worksheet/file/RaccoltaDanni.h"

#include <algorithm>
#include <charconv>

namespace {

const QString LavoriACorpo = Parola::LavoriACorpo;
const QString OneriSicurezza = Parola::OneriSicurezza;
const QString CopiatoDaSal = QStringLiteral("Copiato da Sal");
const QString VecchioRiferimento = QStringLiteral("Quantità di cui al numero");

QString Carattere(QChar c)
{
    return QString(c);
}

QString TestoPrezzoCorpo()
{
    return QStringLiteral("Prezzo") + Segno::PrezzoCorpo + QStringLiteral("a Corpo (F12 per aiuto)");
}

QString DataOggi(const ContestoComputo& contesto)
{
    return (contesto.oggi.isValid() ? contesto.oggi : QDate::currentDate()).toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

int TestataComputo::ScartoNumerazione() const
{
    if (!MarcaSalFittizio.startsWith(QStringLiteral("SF")))
        return 0;
    const int n = ValIntero(MarcaSalFittizio.mid(2));
    return n > 0 ? n - 1 : 0;
}

RighiCapitolo::~RighiCapitolo()
{
    // Chapters shared with a copy (undo, a block copied) keep their rows for it.
    if (!lstQ.isDetached())
        return;
    for (GrigliaCapitolo& g : lstQ)
        LiberaGriglia(g);
}

ContestoComputo ContestoDaPercorso(const QString& percorso)
{
    ContestoComputo c;
    c.percorso = percorso;
    c.sal = NumeroSal(percorso) > 0;
    return c;
}

QString NumeroGenerale(double valore)
{
    if (valore == 0)
        return QStringLiteral("0");
    return QString::number(valore, 'g', 15);
}

TestataComputo GestisceTestata(const QStringList& righe15, const ContestoComputo& contesto)
{
    TestataComputo t;
    auto riga = [&](int n) { return n - 1 < righe15.size() ? righe15.at(n - 1) : QString(); };

    // Line 1: the tail from "SF" on, then date part, code 1, decimals digit.
    QString r1 = riga(1);
    const qsizetype sf = r1.indexOf(QStringLiteral("SF"));
    if (sf >= 0) {
        t.MarcaSalFittizio = r1.mid(sf);
        r1.truncate(sf);
    }
    const qsizetype s1 = r1.indexOf(Segno::Separatore1);
    QString parteData = s1 >= 0 ? r1.left(s1) : r1;
    const int decimali = s1 >= 0 ? ValIntero(r1.mid(s1 + 1, 1)) : 0;
    t.DecimaliQuantita = decimali >= 1 && decimali <= 4 ? decimali : 2;
    if (contesto.sal) {
        // The certificate's form may carry a two-character prefix ending in "|".
        t.RigaSal = parteData.size() >= 2 && parteData.at(1) == QLatin1Char('|') ? parteData.mid(2) : parteData;
    } else {
        t.MarcaSalFittizio.clear();
    }
    const qsizetype barra = parteData.indexOf(QLatin1Char('|'));
    QString data = barra >= 0 ? parteData.mid(barra + 1, 10) : parteData.left(10);
    t.DataSal = ValNumero(data) == 0 ? DataOggi(contesto) : data;

    t.ImportiNetti = ValNumero(riga(2)) != 0;
    if (contesto.sal)
        t.RigaOneriSal = riga(3);

    // Lines 4 and 5 with the adjustments every header reader applies (old safety form,
    // the split of line 5).
    QStringList elementi(7);
    for (int n = 1; n <= 5; ++n)
        elementi[n] = riga(n);
    AdattaTestataComputo(elementi);

    // Line 4: amount, "-", options (for projects and variants).
    const QString r4 = elementi.at(4);
    t.ImportoLavori = ValNumero(r4);
    // The amount's own signs are no separator: a leading one, and an exponent's ("5.7e-14", the
    // general form NumeroGenerale gives a residue of a sum).
    qsizetype trattino = r4.indexOf(QLatin1Char('-'), r4.startsWith(QLatin1Char('-')) ? 1 : 0);
    while (trattino >= 2 && (r4.at(trattino - 1) == QLatin1Char('e') || r4.at(trattino - 1) == QLatin1Char('E'))
           && r4.at(trattino - 2).isDigit())
        trattino = r4.indexOf(QLatin1Char('-'), trattino + 1);
    t.TestoOpzioniSicurezza = trattino >= 0 && !contesto.sal ? r4.mid(trattino + 1) : QStringLiteral("$");

    // Line 5: total, "/" and the bill of reference (statements).
    t.TotaleCorpi = ValNumero(elementi.at(5));
    t.ComputoRiferimento = elementi.at(6);
    // A statement never takes another statement as reference.
    if (contesto.sal && t.ComputoRiferimento.contains(QLatin1Char('_')))
        t.ComputoRiferimento.clear();
    return t;
}

QStringList GestisceTestata(const TestataComputo& t, const ContestoComputo& contesto)
{
    QStringList righe;
    const QString data = t.DataSal.isEmpty() ? DataOggi(contesto) : t.DataSal;
    QString r1 = contesto.sal && !t.RigaSal.isEmpty() ? t.RigaSal : data;
    r1 += Segno::Separatore1;
    r1 += QString::number(t.DecimaliQuantita >= 1 && t.DecimaliQuantita <= 4 ? t.DecimaliQuantita : 2);
    if (contesto.sal)
        r1 += t.MarcaSalFittizio;
    righe << r1;
    righe << (t.ImportiNetti ? QStringLiteral("1") : QStringLiteral("0"));
    righe << (contesto.sal ? t.RigaOneriSal : QString());
    QString r4 = NumeroGenerale(t.ImportoLavori);
    if (contesto.sal)
        r4 += QLatin1Char('-');
    else if (!contesto.copiaRecupero && t.TestoOpzioniSicurezza != QStringLiteral("$"))
        r4 += QLatin1Char('-') + t.TestoOpzioniSicurezza;
    righe << r4;
    QString r5 = NumeroGenerale(t.TotaleCorpi);
    if (contesto.sal)
        r5 += QLatin1Char('/') + t.ComputoRiferimento;
    righe << r5;
    const int iterazioni = t.NumeroIterazioni >= 3 && t.NumeroIterazioni <= 9 ? t.NumeroIterazioni : 3;
    righe << QString(4, Segno::Titolo) + QString::number(iterazioni) + t.TitoloComputo;
    return righe;
}

namespace {

// An old fixed-width row (or an old text-only line) split into its eight cells.
RigoFoglio RigoVecchioConvertito(const QString& testo)
{
    RigoFoglio r;
    if (!testo.contains(Segno::Foglio)) {
        QString t = testo;
        t.remove(Segno::SeparatoreTitolo);
        r.ImpostaCella(0, TrimSpaziDestra(t));
        return r;
    }
    auto campo = [&](int da, int lunghezza) { return TrimSpazi(testo.mid(da - 1, lunghezza)); };
    r.ImpostaCella(0, TrimSpaziDestra(testo.left(38)));
    r.ImpostaCella(1, Carattere(Segno::Foglio));
    r.ImpostaCella(3, campo(40, 8));
    r.ImpostaCella(4, campo(49, 8));
    r.ImpostaCella(5, campo(58, 8));
    r.ImpostaCella(6, campo(67, 1));
    r.ImpostaCella(7, campo(68, 11));
    if (!campo(79, 12).isEmpty())
        r.ImpostaCella(4, campo(79, 12));
    if (!campo(91, 12).isEmpty())
        r.ImpostaCella(5, campo(91, 12));
    const qsizetype p = testo.left(38).indexOf(Segno::PartiSimiliVecchie);
    if (p >= 0) {
        r.ImpostaCella(0, TrimSpaziDestra(testo.left(p)));
        r.ImpostaCella(2, TrimSpazi(testo.mid(p + 1, 38 - (p + 1))));
    }
    return r;
}

} // namespace

void ConverteRigoVecchio(GrigliaCapitolo& griglia)
{
    if (griglia.isEmpty())
        return;
    griglia.last() = RigoVecchioConvertito(griglia.last().Testo(0));
}

namespace {

QStringView PrimaCella(QStringView linea)
{
    const qsizetype tab = linea.indexOf(QLatin1Char('\t'));
    return tab < 0 ? linea : linea.first(tab);
}

QStringView TrimVista(QStringView testo)
{
    while (!testo.isEmpty() && testo.front() == QLatin1Char(' '))
        testo = testo.sliced(1);
    while (!testo.isEmpty() && testo.back() == QLatin1Char(' '))
        testo.chop(1);
    return testo;
}

// Reads the body of a bill file, or single rows of another bill for the chapter import.
class Lettore {
public:
    Lettore(const ContestoComputo& contesto, const OpzioniLettura& opzioni, ComputoLetto& esito,
            SorgenteLinee& sorgente, bool controlla, int lineeLette)
        : contesto_(contesto)
        , opzioni_(opzioni)
        , esito_(esito)
        , sorgente_(sorgente)
        , controlla_(controlla)
        , linee_(lineeLette)
        , testoSorgente_(sorgente.Testo())
        , riservaSorgente_(sorgente.Riserva())
        , scartoNumerazione_(esito.testata.ScartoNumerazione())
    {
    }

    void LeggeCorpo();
    // A line of another bill, divided here.
    void TrattaRigo(QStringView linea, GrigliaCapitolo& griglia, int capitolo);
    // Damage found, in the order first met.
    QStringList Errori() const { return danni_.Messaggi(); }

private:
    bool Prende(QStringView& linea);
    bool PrendeTesto(QString& linea);
    void ApreCapitolo(QStringView linea);
    void ChiudeCapitolo();
    // A code row; d the line's division.
    void RigoDiCodice(QStringView linea, GrigliaCapitolo& griglia, const DivisioneRigo& d);
    void Riferimento(RigoFoglio& rigo, int capitolo);
    void RiferimentoVecchio(const QString& linea, GrigliaCapitolo& griglia, int capitolo);
    // A line already divided (d), put inline in the reader's loop.
    void TrattaRigoDiviso(QStringView linea, GrigliaCapitolo& griglia, int capitolo, const DivisioneRigo& d);
    // A line without Tabs (old forms), kept apart so that the usual row's path stays small.
    [[gnu::noinline]] void RigoSenzaTab(QStringView linea, GrigliaCapitolo& griglia, int capitolo);
    void Paragrafo(GrigliaCapitolo& griglia, bool medie);
    void Danno(const QString& messaggio)
    {
        esito_.danneggiato = true;
        danni_.Aggiunge(messaggio);
    }
    void DannoRigo(const QString& singolare, const QString& plurale, int riga)
    {
        esito_.danneggiato = true;
        danni_.Aggiunge(singolare, plurale, contesto_.percorso, riga);
    }

    const ContestoComputo& contesto_;
    const OpzioniLettura& opzioni_;
    ComputoLetto& esito_;
    SorgenteLinee& sorgente_;
    const bool controlla_;
    int linee_ = 0; // lines taken so far, header included
    RaccoltaDanni danni_;
    int articoli_ = 0; // code rows read so far, over the whole bill
    bool saltaCapitolo_ = false;
    // Rows of the chapter read last: the next one is given room for as many.
    qsizetype righeUltimoCapitolo_ = 0;
    bool corpiSaltati_ = false;
    bool oneriSaltati_ = false;
    int numeroLinea_ = 0;
    // The line last taken, divided into its cells.
    DivisioneRigo divisione_;
    // The chapter being read (the last of the bill's chapters), none before the first: the list
    // of chapters changes only when a chapter opens.
    GrigliaCapitolo* griglia_ = nullptr;
    // Where the source keeps the text of the line last taken, and its shares (asked once: they
    // stay where they are while the text in them changes).
    const QString* const testoSorgente_;
    RiservaCondivisa* const riservaSorgente_;
    // The header's numbering offset (the header is read before the body and the body does not
    // change it), asked once instead of for every code row.
    const int scartoNumerazione_;
};

const QString TreTitoli(3, Segno::Titolo);

bool Lettore::Prende(QStringView& l)
{
    // One pass over the line finds its end, divides it into its cells, finds its kind and
    // (every line taken, also those an old row reads after itself) whether it holds a
    // character a bill never does.
    if (!sorgente_.ProssimaDivisa(l, divisione_))
        return false;
    ++linee_;
    // The end line holds a control character the pass has counted: the line's own flags first.
    if (controlla_ && (divisione_.altriControlli || divisione_.titolo) && !l.startsWith(Segno::FineComputo)
        && (divisione_.altriControlli || !l.startsWith(TreTitoli)))
        DannoRigo(MessaggiComputo::CaratteriNonValidi, MessaggiComputo::CaratteriNonValidiRighi, linee_);
    return true;
}

bool Lettore::PrendeTesto(QString& linea)
{
    QStringView l;
    if (!Prende(l))
        return false;
    linea = l.toString();
    return true;
}

bool RigoFinaleVuoto(const GrigliaCapitolo& g)
{
    return g.size() > 1 && g.last().EVuoto();
}

void Lettore::ChiudeCapitolo()
{
    if (esito_.righi.nSub() > 0 && !saltaCapitolo_) {
        GrigliaCapitolo& g = esito_.righi.lstQ.last();
        if (!RigoFinaleVuoto(g))
            g.append(RigoFoglio::Vuoto());
        righeUltimoCapitolo_ = g.size();
        int codici = 0;
        bool riferimenti = false;
        for (const RigoFoglio& r : std::as_const(g)) {
            codici += r.Tipo() == TipoRigo::Codice ? 1 : 0;
            riferimenti = riferimenti || r.Tipo() == TipoRigo::Riferimento;
        }
        const int k = esito_.righi.nSub();
        ContiCapitoli& conti = esito_.conti;
        if (conti.codici.size() <= k) {
            conti.codici.resize(k + 1, 0);
            conti.riferimenti.resize(k + 1, false);
        }
        conti.codici[k] = codici;
        conti.riferimenti[k] = riferimenti;
        // Room given by a much longer chapter before it goes back.
        if (g.capacity() > 2 * g.size() + 64)
            g.squeeze();
    }
}

void Lettore::ApreCapitolo(QStringView linea)
{
    ChiudeCapitolo();
    QString testata = PrimaCella(linea).toString();
    if (contesto_.sal) {
        const qsizetype corpo = testata.indexOf(Segno::Corpo);
        if (corpo >= 0)
            testata.truncate(corpo);
    }
    if (contesto_.sal) {
        const bool fittizio = !esito_.testata.MarcaSalFittizio.isEmpty() || esito_.testata.RigaSal == CopiatoDaSal;
        if (fittizio && CapitoloSpeciale(testata, LavoriACorpo)) {
            saltaCapitolo_ = corpiSaltati_ = true;
            esito_.capitoloCaricato.append(0);
            return;
        }
        if (CapitoloSpeciale(testata, OneriSicurezza)) {
            saltaCapitolo_ = oneriSaltati_ = true;
            esito_.capitoloCaricato.append(0);
            return;
        }
    }
    saltaCapitolo_ = false;
    const int k = esito_.righi.nSub() + 1;
    esito_.capitoloCaricato.append(k);
    if (contesto_.modificabile)
        esito_.riferimentiCapitolo.append(QString());
    QString titolo, codice, resto;
    ScomponeTestataCapitolo(testata, k, titolo, codice, resto);
    if (contesto_.sal && CapitoloSpeciale(testata, LavoriACorpo))
        esito_.capitoloLavoriACorpo = k;
    const QString gruppi = Carattere(Segno::SeparatoreTitolo) + QLatin1Char('/');
    const qsizetype fine = testata.indexOf(Segno::FineTitolo);
    if (!contesto_.sal && !testata.left(fine).contains(gruppi))
        testata.prepend(gruppi + gruppi);
    esito_.righi.lstQ.append(
        GrigliaCapitolo{RigoFoglio::DaCelle(TrimSpaziDestra(testata), QStringView(&Segno::Foglio, 1))});
    // Chapters of a work tend to be alike: rows stored without growing the list again and again
    // (an eighth more, so that one a little longer than the one before is not copied whole).
    griglia_ = &esito_.righi.lstQ.last();
    griglia_->reserve(righeUltimoCapitolo_ + righeUltimoCapitolo_ / 8);
}

void Lettore::RigoDiCodice(QStringView linea, GrigliaCapitolo& griglia, const DivisioneRigo& d)
{
    const bool conCelle = d.tabs > 0;
    QString troncata;
    if (!conCelle) {
        troncata = TrimSpaziDestra(linea.toString());
        linea = troncata;
        esito_.righiVecchi = true;
    }
    ++articoli_;
    const int scarto = scartoNumerazione_;
    const QStringView cella0 = PrimaCella(linea);
    if (articoli_ == 1) {
        // The file may have been numbered from elsewhere (an imported or pasted bill):
        // references follow their articles by the same shift. An unnumbered first row
        // ("Art. ") gives no shift.
        const int numero = ValIntero(cella0.first(qMin<qsizetype>(5, cella0.size())).toString());
        esito_.scostamento = numero > 0 ? numero - 1 - scarto : 0;
    }
    // Positions 1-5 take the number of the article in this reading, written straight into
    // the row's own text, which the row then keeps without a copy.
    char cifre[16];
    const qsizetype nCifre = std::to_chars(cifre, cifre + sizeof cifre, articoli_ + scarto).ptr - cifre;
    const QStringView resto = linea.sliced(qMin<qsizetype>(5, cella0.size()));
    const qsizetype testa = std::max<qsizetype>(5, nCifre);
    QString codice(testa + resto.size(), Qt::Uninitialized);
    QChar* scrive = codice.data();
    for (qsizetype i = 0; i < testa; ++i)
        scrive[i] = i < nCifre ? QLatin1Char(cifre[i]) : QLatin1Char(' ');
    std::copy(resto.begin(), resto.end(), scrive + testa);
    // The line's division holds, moved by the characters the number takes the place of, when
    // those count for nothing in it (as digits and blanks do not); else the row is divided anew.
    const qsizetype tolti = linea.size() - resto.size();
    const DivisioneRigo tolta = DivideRigo(linea.first(tolti));
    DivisioneRigo divisione;
    if (conCelle && tolta.marcatore == 0 && !tolta.corpo && !tolta.fineTitolo && !tolta.titolo
        && !tolta.altriControlli) {
        const qint32 spostamento = static_cast<qint32>(testa - tolti);
        divisione = d;
        for (int j = 0; j < std::min(d.tabs, RigoFoglio::NumeroCelle - 1); ++j)
            divisione.tab[j] += spostamento;
        divisione.fine += spostamento;
        if (divisione.marcatore > 0)
            divisione.marcatore += spostamento;
    } else {
        divisione = DivideRigo(codice);
    }
    RigoFoglio rigo = RigoFoglio::DaLinea(codice, divisione, &codice);
    if (!conCelle)
        rigo.ImpostaCella(1, QStringView(&Segno::Foglio, 1));
    griglia.append(std::move(rigo));
}

void Lettore::Riferimento(RigoFoglio& rigo, int capitolo)
{
    if (articoli_ == 0)
        return;
    QString record = rigo.Testo(0);
    const int numero = ValIntero(CampoRigoRiferimento(record, QStringLiteral("n"), QStringLiteral("§")));
    const int nuovo =
        static_cast<int>(qBound(qint64(-2147483647), qint64(numero) - esito_.scostamento, qint64(2147483647)));
    CampoRigoRiferimento(record, QStringLiteral("n"), QString::number(nuovo));
    rigo.ImpostaCella(0, TrimSpazi(record));
    if (!contesto_.modificabile || capitolo < 1 || capitolo >= esito_.riferimentiCapitolo.size())
        return;
    const int chiamante = articoli_ + scartoNumerazione_;
    if (nuovo == chiamante
        && capitolo == ValIntero(CampoRigoRiferimento(record, QStringLiteral("c"), QStringLiteral("§"))))
        return;
    const int capRif = ValIntero(CampoRigoRiferimento(record, QStringLiteral("c"), QStringLiteral("§")));
    esito_.riferimentiCapitolo[capitolo] += QStringLiteral("%1%2%3,")
                                                .arg(chiamante, 4, 10, QLatin1Char('0'))
                                                .arg(nuovo, 4, 10, QLatin1Char('0'))
                                                .arg(capRif, 3, 10, QLatin1Char('0'));
}

void Lettore::RiferimentoVecchio(const QString& lineaLetta, GrigliaCapitolo& griglia, int capitolo)
{
    // A Tab has no place in an old fixed-width row: it would end up inside a cell and
    // split the row on saving. The bill is marked damaged (so it is not saved over) and
    // the Tab read as a blank.
    auto senzaTab = [this](QString testo) {
        if (testo.contains(QLatin1Char('\t'))) {
            DannoRigo(MessaggiComputo::CaratteriNonValidi, MessaggiComputo::CaratteriNonValidiRighi, numeroLinea_);
            testo.replace(QLatin1Char('\t'), QLatin1Char(' '));
        }
        return testo;
    };
    const QString linea = senzaTab(lineaLetta);
    griglia.append(RigoFoglio::Vuoto());
    RigoFoglio& rigo = griglia.last();
    QString record = QStringLiteral("*") + Segno::Marcatore;
    QString numero = TrimSpazi(linea.mid(26, 12));
    if (numero.startsWith(QLatin1Char('-')))
        numero.remove(0, 1);
    QString unita = TrimSpazi(linea.mid(57, 6));
    QString quantita = TrimSpazi(linea.mid(67));
    QString inMano = linea;
    if (TrimSpazi(linea.mid(39)).isEmpty()) {
        QString seconda;
        if (PrendeTesto(seconda)) {
            ++numeroLinea_;
            inMano = senzaTab(seconda);
            if (!inMano.left(38).contains(Segno::PartiSimiliVecchie)) {
                // "factor x number (quantity)" or "factor / number": kept as equal parts.
                const QString testa = inMano.left(38);
                QChar op = QLatin1Char('x');
                qsizetype p = testa.indexOf(op);
                if (p < 0) {
                    op = QLatin1Char('/');
                    p = testa.indexOf(op);
                }
                if (p >= 0) {
                    QString operando = testa.mid(p + 1);
                    const qsizetype ap = operando.indexOf(QLatin1Char('('));
                    const qsizetype ch = operando.indexOf(QLatin1Char(')'), ap + 1);
                    if (ap >= 0 && ch > ap)
                        operando = operando.mid(ap + 1, ch - ap - 1);
                    operando = TrimSpazi(operando);
                    if (op == QLatin1Char('/'))
                        operando = QStringLiteral("1/(") + operando + QLatin1Char(')');
                    const QString nuova =
                        (TrimSpaziDestra(testa.left(p)) + QStringLiteral("x ") + Segno::PartiSimiliVecchie + operando)
                            .left(38)
                            .leftJustified(38, QLatin1Char(' '));
                    inMano = nuova + inMano.mid(38);
                }
            }
            unita = TrimSpazi(inMano.left(6));
            quantita = TrimSpazi(inMano.mid(7, 11));
            if (quantita.startsWith(QLatin1Char('-')))
                quantita.remove(0, 1);
        }
    }
    CampoRigoRiferimento(record, QStringLiteral("n"), numero);
    CampoRigoRiferimento(record, QStringLiteral("c"), QString::number(capitolo));
    CampoRigoRiferimento(record, QStringLiteral("q"), quantita);
    rigo.ImpostaCella(5, unita);
    rigo.ImpostaCella(7, TrimSpazi(inMano.mid(67)));
    const qsizetype p22 = inMano.left(38).indexOf(Segno::PartiSimiliVecchie);
    if (p22 >= 0) {
        QString parti = TrimSpazi(inMano.left(38).mid(p22 + 1));
        if (!parti.isEmpty() && parti != QStringLiteral("-") && parti != QStringLiteral("1")
            && parti != QStringLiteral("-1")) {
            const bool negativo = rigo.Cella(7).startsWith(QLatin1Char('-'));
            if (parti.startsWith(QLatin1Char('-')))
                parti.remove(0, 1);
            rigo.ImpostaCella(2, negativo ? QLatin1Char('-') + parti : parti);
            rigo.ImpostaCella(5, QStringView());
            rigo.ImpostaCella(6, u"=");
        }
    }
    rigo.ImpostaCella(0, TrimSpazi(record));
    Riferimento(rigo, capitolo);
    esito_.righiVecchi = true;
}

void Lettore::Paragrafo(GrigliaCapitolo& griglia, bool medie)
{
    const int primo = static_cast<int>(griglia.size()) - 1;
    ConverteRigoVecchio(griglia);
    if (!griglia.last().Cella(1).isEmpty() && medie) {
        // An averages row that already holds its result stands alone.
        return;
    }
    QStringView seguente;
    while (sorgente_.Sbircia(seguente)) {
        // The old paragraph ends at its numbered row; a current row, a chapter, the title
        // line or the end of the bill end it too.
        if (seguente.startsWith(Segno::FineComputo) || seguente.startsWith(TreTitoli)
            || seguente.contains(QLatin1Char('\t')) || seguente.contains(Segno::FineTitolo) || RigoCodice(seguente))
            break;
        QString testo;
        PrendeTesto(testo);
        ++numeroLinea_;
        griglia.append(RigoVecchioConvertito(testo));
        if (testo.contains(Segno::Foglio))
            break;
    }
    const int ultimo = static_cast<int>(griglia.size()) - 1;
    const RicostruzioneRighi& ricostruzione = medie ? opzioni_.adattaMedie : opzioni_.adattaParagrafo;
    if (ricostruzione)
        ricostruzione(griglia, primo, ultimo);
}

const QString RiferimentoVecchio1 = QString(Segno::Marcatore) + VecchioRiferimento;
const QString RiferimentoVecchio2 = VecchioRiferimento + Segno::Marcatore;

void Lettore::TrattaRigo(QStringView linea, GrigliaCapitolo& griglia, int capitolo)
{
    const DivisioneRigo d = DivideRigo(linea);
    TrattaRigoDiviso(linea, griglia, capitolo, d);
}

[[gnu::always_inline]] inline void Lettore::TrattaRigoDiviso(QStringView linea, GrigliaCapitolo& griglia, int capitolo,
                                                             const DivisioneRigo& d)
{
    const QStringView testa = linea.first(qMin<qsizetype>(26, linea.size()));
    // The old reference forms begin with the mark or with "Q": other rows are not compared.
    if ((testa.startsWith(Segno::Marcatore) || testa.startsWith(QLatin1Char('Q')))
        && (testa == RiferimentoVecchio1 || testa == RiferimentoVecchio2)) {
        RiferimentoVecchio(linea.toString(), griglia, capitolo);
        return;
    }
    if (d.tabs == 0) {
        RigoSenzaTab(linea, griglia, capitolo);
        return;
    }
    // The row shares the block the source decoded, when the line lies in it; it is made in its
    // place in the chapter. Its kind is the division's: the row is looked at again only for a
    // reference.
    griglia.emplaceBack(linea, d, testoSorgente_, riservaSorgente_);
    if (d.tabs >= RigoFoglio::NumeroCelle)
        DannoRigo(MessaggiComputo::CelleInEccesso, MessaggiComputo::CelleInEccessoRighi, numeroLinea_);
    if (d.Tipo() == TipoRigo::Riferimento)
        Riferimento(griglia.last(), capitolo);
}

void Lettore::RigoSenzaTab(QStringView linea, GrigliaCapitolo& griglia, int capitolo)
{
    // Old forms: the line is kept whole while more lines are read after it.
    const QString testo = linea.toString();
    esito_.righiVecchi = true;
    const int marca = PosizioneMarcatore(testo);
    griglia.append(RigoFoglio::DaCelle(testo));
    if (TipoDelRigo(testo) == TipoRigo::Medie) {
        Paragrafo(griglia, true);
    } else if (testo.contains(Segno::Foglio)) {
        ConverteRigoVecchio(griglia);
    } else if (testo.contains(Segno::PrezzoCorpo) || marca > 0) {
        griglia.last() = RigoFoglio::DaCelle(TrimSpazi(testo), QStringView(&Segno::Foglio, 1));
        if (griglia.last().Tipo() == TipoRigo::Riferimento)
            Riferimento(griglia.last(), capitolo);
    } else {
        Paragrafo(griglia, false);
    }
}

void Lettore::LeggeCorpo()
{
    const QString vecchioCorpo = QStringLiteral("Prezzo") + Segno::PrezzoCorpo + QStringLiteral("a Corpo");
    bool chiuso = false;
    bool fuoriCapitolo = false;
    QString sostituita;
    QStringView linea;
    for (;;) {
        // Usual rows go straight into the chapter: the steps below would make them the same.
        if (griglia_ && !saltaCapitolo_)
            linee_ += static_cast<int>(sorgente_.PrendeRighiSoliti(*griglia_));
        if (!Prende(linea))
            break;
        numeroLinea_ = linee_;
        if (divisione_.altriControlli && linea.startsWith(Segno::FineComputo)) {
            chiuso = true;
            break;
        }
        // The title line holds the title character, which the pass has counted.
        if (divisione_.titolo && linea.startsWith(TreTitoli)) {
            esito_.testata.NumeroIterazioni = 3;
            QStringView resto = linea.sliced(3);
            if (resto.startsWith(Segno::Titolo)) {
                const int cifra = resto.size() > 1 && resto[1].isDigit() ? resto[1].digitValue() : 0;
                if (cifra >= 3 && cifra <= 9)
                    esito_.testata.NumeroIterazioni = cifra;
                resto = resto.sliced(qMin<qsizetype>(resto.size(), resto.size() > 1 && resto[1].isDigit() ? 2 : 1));
            }
            esito_.testata.TitoloComputo = resto.toString();
            continue;
        }
        // A chapter header is never the old lump-sum row, whatever its title begins with.
        if (divisione_.corpo && !divisione_.fineTitolo
            && TrimVista(linea.first(qMin<qsizetype>(38, linea.size()))) == vecchioCorpo) {
            sostituita = TestoPrezzoCorpo().leftJustified(38, QLatin1Char(' ')) + Segno::Foglio
                + QString(18, QLatin1Char(' ')) + QStringLiteral("Acorpo") + QString(11, QLatin1Char(' '))
                + QStringLiteral("1.00");
            linea = sostituita;
            divisione_ = DivideRigo(linea);
        }
        if (divisione_.fineTitolo) {
            ApreCapitolo(linea);
            continue;
        }
        if (saltaCapitolo_)
            continue;
        if (!griglia_) {
            fuoriCapitolo = true;
            continue;
        }
        GrigliaCapitolo& griglia = *griglia_;
        if (divisione_.Tipo() == TipoRigo::Codice)
            RigoDiCodice(linea, griglia, divisione_);
        else
            // The reader's division is read where it lies: a copy of it, just written field by
            // field, would wait for those writes.
            TrattaRigoDiviso(linea, griglia, esito_.righi.nSub(), divisione_);
    }
    ChiudeCapitolo();
    if (fuoriCapitolo)
        Danno(MessaggiComputo::RighiFuoriCapitolo.arg(contesto_.percorso));
    if (!chiuso)
        Danno(MessaggiComputo::FileIncompleto.arg(contesto_.percorso));

    if (corpiSaltati_) {
        QString m = MessaggiComputo::CorpiIgnorati;
        if (esito_.testata.RigaSal == CopiatoDaSal) {
            esito_.testata.RigaSal.clear();
            m += QStringLiteral("\r\n\r\n") + MessaggiComputo::CorpiCopiatoDaSal;
        }
        esito_.avvisi << m;
    }
    if (oneriSaltati_)
        esito_.avvisi << MessaggiComputo::OneriIgnorati;
    esito_.capitoloSaltato = corpiSaltati_ || oneriSaltati_;
}

// The special chapters are those of the statement being read.
struct SalDelComputo {
    int prima = SalCorrente;
    explicit SalDelComputo(const ContestoComputo& c) { SalCorrente = c.sal ? qMax(1, NumeroSal(c.percorso)) : 0; }
    ~SalDelComputo() { SalCorrente = prima; }
};

// Header lines 1 to 5 already taken from the source; the body follows.
ComputoLetto LeggeDaSorgente(const QStringList& testata, SorgenteLinee& sorgente, const ContestoComputo& contesto,
                             const OpzioniLettura& opzioni)
{
    SalDelComputo sal(contesto);
    ComputoLetto esito;
    esito.testata = GestisceTestata(testata, contesto);
    if (testata.size() < 5) {
        esito.danneggiato = true;
        esito.errori << MessaggiComputo::TestataIncompleta.arg(contesto.percorso);
        return esito;
    }
    Lettore lettore(contesto, opzioni, esito, sorgente, true, 5);
    lettore.LeggeCorpo();
    esito.errori << lettore.Errori();
    return esito;
}

} // namespace

ComputoLetto LeggeComputo(const QStringList& linee, const ContestoComputo& contesto, const OpzioniLettura& opzioni)
{
    SorgenteLista sorgente(linee, 5);
    return LeggeDaSorgente(linee.mid(0, 5), sorgente, contesto, opzioni);
}

bool LeggeFileComputo(const ContestoComputo& contesto, ComputoLetto& letto, QString* errore,
                      const OpzioniLettura& opzioni)
{
    LineeFile file;
    if (!opzioni.contenuto.isNull())
        file.ApreMemoria(opzioni.contenuto);
    else if (!file.Apre(contesto.percorso, errore))
        return false;
    QStringList testata;
    QStringView linea;
    while (testata.size() < 5 && file.Prossima(linea))
        testata << linea.toString();
    letto = LeggeDaSorgente(testata, file, contesto, opzioni);
    if (!file.LettoTutto()) {
        if (errore)
            *errore = QStringLiteral("Impossibile leggere il file \"%1\".").arg(contesto.percorso);
        return false;
    }
    return true;
}

void LeggeRigoComputo(const QString& linea, GrigliaCapitolo& griglia, int capitolo,
                      const std::function<bool(QString&)>& prossima, const OpzioniLettura& opzioni)
{
    ContestoComputo contesto;
    contesto.modificabile = false;
    ComputoLetto esito;
    SorgenteFunzione sorgente(prossima);
    Lettore lettore(contesto, opzioni, esito, sorgente, false, 0);
    lettore.TrattaRigo(linea, griglia, capitolo);
}

QString ScriveComputo(const TestataComputo& testata, const RighiCapitolo& righi, const ContestoComputo& contesto,
                      bool* conCodici)
{
    const QStringList intestazione = GestisceTestata(testata, contesto);
    qsizetype dimensione = 3;
    for (const QString& l : intestazione)
        dimensione += l.size() + 2;
    for (int k = 1; k <= righi.nSub(); ++k) {
        for (const RigoFoglio& r : righi.lstQ.at(k))
            dimensione += r.Unito().size() + 2;
    }
    QString testo;
    testo.reserve(dimensione);
    for (const QString& l : intestazione) {
        testo += l;
        testo += AcapoFile;
    }
    bool codici = false;
    for (int k = 1; k <= righi.nSub(); ++k) {
        const GrigliaCapitolo& g = righi.lstQ.at(k);
        // The header row: its text right-trimmed, then its mark.
        QStringView intestazioneCapitolo = g.isEmpty() ? QStringView() : g.first().Cella(0);
        while (intestazioneCapitolo.endsWith(QLatin1Char(' ')))
            intestazioneCapitolo.chop(1);
        testo += intestazioneCapitolo;
        testo += QLatin1Char('\t');
        testo += Segno::Foglio;
        testo += AcapoFile;
        for (qsizetype i = 1; i < g.size(); ++i) {
            const RigoFoglio& r = g.at(i);
            if (r.Tipo() == TipoRigo::Codice)
                codici = true;
            testo += r.Unito();
            testo += AcapoFile;
        }
    }
    testo += Segno::FineComputo;
    testo += AcapoFile;
    if (conCodici)
        *conCodici = codici;
    return testo;
}

namespace {

// A character that would make its line read back as damaged, or split it.
bool CarattereDaTogliere(QChar c, bool rigaTitolo)
{
    if (c.unicode() >= 0x20)
        return false;
    if (c == QLatin1Char('\t') || c == Segno::Foglio || c == Segno::PrezzoCorpo || c == Segno::PartiSimiliVecchie)
        return false;
    return !(rigaTitolo && c == Segno::Titolo);
}

// The text without such characters: a line end or a Tab (inTesto) becomes a blank, and so does
// any of them before the row's first mark, whose place gives the row its kind. A reference row
// (its mark second) is read trimmed: the character before its mark becomes the "*" it is
// written with.
QString Ripulito(QStringView testo, bool rigaTitolo, bool tabAmmesso)
{
    const qsizetype marca = testo.indexOf(Segno::Marcatore);
    const QChar alPosto = marca == 1 ? QLatin1Char('*') : QLatin1Char(' ');
    QString pulito;
    pulito.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || (c == QLatin1Char('\t') && !tabAmmesso))
            pulito += i < marca ? alPosto : QLatin1Char(' ');
        else if (!CarattereDaTogliere(c, rigaTitolo))
            pulito += c;
        else if (i < marca)
            pulito += alPosto;
    }
    return pulito;
}

bool DaRipulire(QStringView testo, bool rigaTitolo, bool tabAmmesso)
{
    for (QChar c : testo) {
        if (CarattereDaTogliere(c, rigaTitolo) || (c == QLatin1Char('\t') && !tabAmmesso))
            return true;
    }
    return false;
}

} // namespace

QStringList PulisceRighiComputo(TestataComputo& testata, RighiCapitolo& righi)
{
    QStringList dove;
    if (DaRipulire(testata.TitoloComputo, true, true)) {
        testata.TitoloComputo = Ripulito(testata.TitoloComputo, true, true);
        dove << QStringLiteral("titolo del computo");
    }
    for (int k = 1; k <= righi.nSub(); ++k) {
        GrigliaCapitolo& g = righi.lstQ[k];
        for (qsizetype i = 0; i < g.size(); ++i) {
            const RigoFoglio& r = g.at(i);
            // Seven Tabs, each between two cells, and no other control character: sound.
            const int celle = i == 0 ? 1 : RigoFoglio::NumeroCelle;
            bool sano = i > 0 ? r.Unito().count(QLatin1Char('\t')) == RigoFoglio::NumeroCelle - 1 : true;
            for (int j = 0; sano && j < celle; ++j)
                sano = !DaRipulire(r.Cella(j), false, false);
            if (sano)
                continue;
            RigoFoglio& m = g[i];
            for (int j = 0; j < celle; ++j) {
                if (DaRipulire(m.Cella(j), false, false))
                    m.ImpostaCella(j, Ripulito(m.Cella(j), false, false));
            }
            dove << QStringLiteral("capitolo %1 rigo %2").arg(k).arg(i);
        }
    }
    return dove;
}
