/*
 * Copies, removes and pastes runs of rows in one chapter grid while keeping three things in step:
 * the grid's code rows, the item table that holds one record per article, and the reference rows
 * that name articles by number. A block travels as Tab-joined lines: a line with a filled first
 * cell is an article record, a line with an empty one is a sheet row. The paste runs its own check
 * first; the deletion check and the widening of a selection are separate calls. Both edits finish
 * in the same renumbering routine, which must come after the grid and the item table have changed,
 * because it derives numbers and quantities from them.
 */
#include "worksheet/operazioni/BloccoRighi.h"

#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/operazioni/ArticoliCorretti.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/motore/QuantitaRigo.h"

#include <algorithm>

namespace {

// An item whose unit cell is exactly this text counts as lump sum in the delete and paste checks.
const QString Acorpo = QStringLiteral("Acorpo");

// Last item number of chapter k. Zero for k = 0 makes the first item of chapter 1 come out as 1,
// and a chapter past the end of the list takes the last known value: with {0, 5, 9}, k = 4 gives
// 9.
int UltimoDi(const DatiFoglio& f, int k)
{
    const QList<int>& u = f.UltimoArticoloCapitolo;
    if (k <= 0 || u.isEmpty())
        return 0;
    return k < u.size() ? u.at(k) : u.last();
}

bool HaQuantita(const RigoFoglio& rigo)
{
    return !TrimSpazi(rigo.Testo(7)).isEmpty();
}

bool Satellite(const RigoFoglio& rigo)
{
    return rigo.Tipo() == TipoRigo::ArticoloRiferimento || rigo.Tipo() == TipoRigo::PrezzoCorpo;
}

// Reads one numeric field of a reference record; here 'n' is the article number as shown and 'c'
// the chapter it lies in.
int Campo(const QString& record, char nome)
{
    return ValIntero(CampoRiferimento(record, nome).toString());
}

// The code row at or above r (0 when none).
int CodiceSopra(const GrigliaCapitolo& g, int r)
{
    // Row 0 is the chapter header and is never tested, so 0 is free to mean that no code row was
    // found.
    for (int i = std::min<int>(r, int(g.size()) - 1); i >= 1; --i)
        if (g.at(i).Tipo() == TipoRigo::Codice)
            return i;
    return 0;
}

// Whether a sheet row of the buffer (cells 1 to 8) holds a quantity.
bool RigaBufferConQuantita(const QStringList& celle)
{
    // Buffer cell 8 is sheet cell 7, since cell 0 of a buffer line is reserved to tell articles
    // from sheet rows.
    return celle.size() > 8 && !TrimSpazi(celle.at(8)).isEmpty();
}

// A non-blank first cell marks an article record; sheet rows are written with that cell empty.
bool RecordArticolo(const QStringList& celle)
{
    return !celle.isEmpty() && !TrimSpazi(celle.at(0)).isEmpty();
}

QStringList CelleRiga(const TabellaVoci& t, int r)
{
    QStringList celle = t.Riga(r);
    // Padding to the full column count lets callers index any Col… position without a range check.
    while (celle.size() < NumeroColonneVoci)
        celle << QString();
    return celle;
}

QString Unisce(QStringList celle)
{
    while (celle.size() < NumeroColonneVoci)
        celle << QString();
    return celle.join(QLatin1Char('\t'));
}

// The folder of a bill path as stored (either separator), for comparison.
QString CartellaDi(const QString& percorso)
{
    QString p = percorso;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Trailing separators go first, so that the last component is what gets cut:
    // "C:\Lavori\Ponte\" gives "c:/lavori". A path with no separator gives an empty folder.
    while (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const qsizetype barra = p.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : p.left(barra).toCaseFolded();
}

// The title of a chapter header for the recovery window: its own title and its code.
QString TitoloCapitolo(const GrigliaCapitolo& g)
{
    if (g.isEmpty())
        return QString();
    QString testata = g.at(0).Testo(0);
    QString titolo, codice, resto;
    ScomponeTestataCapitolo(testata, 0, titolo, codice, resto);
    // The chapter's own title, after its group and sub-group titles.
    titolo = titolo.mid(titolo.lastIndexOf(Segno::SeparatoreTitolo) + 1);
    if (titolo.startsWith(QLatin1Char('/')))
        titolo.remove(0, 1);
    return TrimSpazi(titolo) + QStringLiteral(" - ") + codice;
}

} // namespace

bool RigoInternoMedie(const RigoFoglio& rigo)
{
    return rigo.Tipo() == TipoRigo::Medie && rigo.Cella(1).isEmpty();
}

bool EstendeBloccoMedie(const GrigliaCapitolo& g, int& inizio, int& fine)
{
    const int ultimo = int(g.size()) - 2; // the closing row stays out
    bool esteso = false;
    // The two ends are tested differently. Going up, an inner line just above the block means the
    // block starts inside an averages group. Going down, it is the block's own last row that is
    // tested, so the loop ends on the first row that is not inner, which takes in the group's last
    // line.
    while (inizio > 1 && RigoInternoMedie(g.at(inizio - 1))) {
        --inizio;
        esteso = true;
    }
    while (fine < ultimo && RigoInternoMedie(g.at(fine))) {
        ++fine;
        esteso = true;
    }
    return esteso;
}

bool AllineaBloccoArticoli(const GrigliaCapitolo& g, int& inizio, int& fine, bool capitoloCorpiSal)
{
    const int ultimo = int(g.size()) - 2;
    bool esteso = false;
    if (capitoloCorpiSal) {
        // Each work here is a pair of rows, and a marker at position 0 tells the second from the
        // first. A block that starts on a second row grows up by one; a block that ends on a first
        // row grows down by one.
        if (inizio > 1 && PosizioneMarcatore(g.at(inizio).Cella(0)) == 0) {
            --inizio;
            esteso = true;
        }
        if (fine < ultimo && PosizioneMarcatore(g.at(fine).Cella(0)) != 0) {
            ++fine;
            esteso = true;
        }
    }
    // A satellite row belongs to the code row directly above it, so a block starting on one takes
    // that row too, and a block ending just before one takes the satellite.
    if (inizio > 1 && Satellite(g.at(inizio))) {
        --inizio;
        esteso = true;
    }
    if (fine < ultimo && Satellite(g.at(fine + 1))) {
        ++fine;
        esteso = true;
    }
    return esteso;
}

bool EstendeBlocco(const GrigliaCapitolo& g, int& inizio, int& fine, bool capitoloCorpiSal)
{
    if (inizio < 1 || fine < inizio || fine >= g.size())
        return false;
    // The averages step runs first because it may move both ends, and the article step must judge
    // the final first and last rows. Both results are stored before being combined, so the second
    // call is not skipped when the first returns true.
    const bool medie = EstendeBloccoMedie(g, inizio, fine);
    const bool articoli = AllineaBloccoArticoli(g, inizio, fine, capitoloCorpiSal);
    return medie || articoli;
}

QString ControllaEliminazioneBlocco(const MotoreComputo& m, int k, int inizio, int fine, bool capitoloCorpiSal)
{
    const GrigliaCapitolo* g = GrigliaDelCapitolo(m.foglio, k);
    if (!g || capitoloCorpiSal)
        return QString();
    // Rows after the block up to the next code row lose nothing if the block holds no code row,
    // but otherwise pass to the article above it. Only their quantities matter, so without any the
    // deletion is allowed at once.
    bool quantitaDopo = false;
    for (int r = fine + 1; r < g->size(); ++r) {
        if (g->at(r).Tipo() == TipoRigo::Codice)
            break;
        quantitaDopo = quantitaDopo || HaQuantita(g->at(r));
    }
    if (!quantitaDopo)
        return QString();
    // The search starts above the block, since code rows inside it are about to go. Deleting only
    // code row 1 with a quantity in row 2 finds 0 here and is refused.
    const int sopra = CodiceSopra(*g, inizio - 1);
    if (sopra == 0)
        return MessaggiBlocchi::EliminaSenzaPrezzo;
    const int voce = m.ArticoloDelRigo(k, sopra);
    if (voce > 0 && m.voci.Cella(voce, ColUnita) == Acorpo)
        return MessaggiBlocchi::EliminaACorpo;
    return QString();
}

QString ControllaIncollaBlocco(const MotoreComputo& m, int k, int& rigo, const TabellaVoci& buffer)
{
    const GrigliaCapitolo* g = GrigliaDelCapitolo(m.foglio, k);
    if (!g)
        return MessaggiBlocchi::NullaDaIncollare;
    const int ultimo = int(g->size()) - 1;
    rigo = std::clamp(rigo, 1, ultimo);
    // A satellite must stay directly under its code row, so the paste point moves below it.
    if (rigo < ultimo && Satellite(g->at(rigo)))
        ++rigo;
    // An inner averages line directly above means that this row is inside a group, and pasting
    // here would split it.
    if (rigo > 1 && g->at(rigo).Tipo() == TipoRigo::Medie && RigoInternoMedie(g->at(rigo - 1)))
        return MessaggiBlocchi::IncollaMedie;

    // Only rows before the buffer's first article matter: they fall under whatever article
    // precedes the paste point, while later rows come with their own.
    bool quantitaIniziali = false;
    bool conArticoli = false;
    for (int r = 1; r < buffer.Righe(); ++r) {
        const QStringList celle = CelleRiga(buffer, r);
        if (RecordArticolo(celle)) {
            conArticoli = true;
            break;
        }
        quantitaIniziali = quantitaIniziali || RigaBufferConQuantita(celle);
    }

    const bool suCodice = g->at(rigo).Tipo() == TipoRigo::Codice;
    const int corrente = m.ArticoloDelRigo(k, rigo);
    // Rows pasted at a code row land above it, so their owner is the article of the row before,
    // not the one that starts here.
    const int proprietario = suCodice ? m.ArticoloDelRigo(k, rigo - 1) : corrente;
    if (proprietario > 0 && quantitaIniziali && m.voci.Cella(proprietario, ColUnita) == Acorpo)
        return MessaggiBlocchi::IncollaACorpo;
    // If the previous chapter ends at item 12, the first here is 13. Pasting on the code row of 13
    // puts the rows above every article of the chapter, so it falls through to the test for
    // quantities without a price; any other position that has an article returns earlier.
    const int primoDelCapitolo = UltimoDi(m.foglio, k - 1) + 1;
    if (corrente > 0 && (corrente != primoDelCapitolo || !suCodice)) {
        // Articles go in at an article boundary, never inside one.
        if (conArticoli) {
            while (rigo < ultimo && g->at(rigo).Tipo() != TipoRigo::Codice)
                ++rigo;
        }
        return QString();
    }
    if (quantitaIniziali)
        return MessaggiBlocchi::IncollaSenzaPrezzo;
    return QString();
}

QStringList RighiBloccoAppunti(const MotoreComputo& m, int k, int inizio, int fine, const QString& percorso)
{
    QStringList righe;
    const GrigliaCapitolo* g = GrigliaDelCapitolo(m.foglio, k);
    if (!g || inizio < 1 || fine < inizio)
        return righe;
    fine = std::min(fine, int(g->size()) - 1);
    const int scarto = m.foglio.ScartoNumerazione();
    // Shown numbers of the first and last article in the block. They must be known before any row
    // is written, because a reference can name an article further down the block.
    int primo = 0, ultimo = 0;
    for (int r = inizio; r <= fine; ++r) {
        if (g->at(r).Tipo() != TipoRigo::Codice)
            continue;
        const int numero = m.ArticoloDelRigo(k, r) + scarto;
        if (primo == 0)
            primo = numero;
        ultimo = numero;
    }
    for (int r = inizio; r <= fine; ++r) {
        const RigoFoglio& rigo = g->at(r);
        if (rigo.Tipo() == TipoRigo::Codice) {
            const int voce = m.ArticoloDelRigo(k, r);
            QStringList celle = CelleRiga(m.voci, voce);
            // The bill's path travels in the note cell so that the paste can tell whether an
            // internal price comes from another folder; the paste then clears it.
            celle[ColNota] = percorso;
            righe << Unisce(celle);
            continue;
        }
        // The empty cell 0 marks a sheet row and shifts its cells by one, so sheet cell 0 is found
        // at celle[1].
        QStringList celle{QString()};
        for (int c = 0; c < RigoFoglio::NumeroCelle; ++c)
            celle << rigo.Testo(c);
        if (rigo.Tipo() == TipoRigo::Riferimento && !celle.at(1).isEmpty()) {
            const QString record = celle.at(1);
            const int c = Campo(record, 'c');
            const int n = Campo(record, 'n');
            // The chapter is tested before the number. With articles 5 to 7 copied, a reference to
            // 6 in this chapter gets "s" and will be shifted on paste; a reference to 9 keeps its
            // mark and is checked against the chapter's range.
            if (c != 0 && c != k)
                celle[1][0] = QLatin1Char('q');
            else if (primo > 0 && n >= primo && n <= ultimo)
                celle[1][0] = QLatin1Char('s');
        }
        righe << Unisce(celle);
    }
    return righe;
}

void ScriveBloccoAppunti(const MotoreComputo& m, int k, int inizio, int fine, const QString& percorso,
                         TabellaVoci& buffer)
{
    const QStringList righe = RighiBloccoAppunti(m, k, inizio, fine, percorso);
    // The column count is set before the rows go in, so that each line fills all its cells.
    if (buffer.Colonne() != NumeroColonneVoci)
        buffer.ImpostaColonne(NumeroColonneVoci);
    buffer.Svuota();
    for (const QString& riga : righe)
        buffer.AggiungeRiga(riga);
}

BloccoEliminato MemorizzaBlocco(const MotoreComputo& m, int k, int inizio, int fine, const QString& percorso,
                                int& articoli)
{
    BloccoEliminato b;
    articoli = 0;
    const GrigliaCapitolo* g = GrigliaDelCapitolo(m.foglio, k);
    if (!g || inizio < 1 || fine < inizio)
        return b;
    fine = std::min(fine, int(g->size()) - 1);
    b.titolo = TitoloCapitolo(*g);
    for (int r = inizio; r <= fine; ++r) {
        const RigoFoglio& rigo = g->at(r);
        if (rigo.Tipo() == TipoRigo::Codice) {
            QStringList celle = CelleRiga(m.voci, m.ArticoloDelRigo(k, r));
            celle[ColNota] = percorso;
            b.righe << Unisce(celle);
            ++articoli;
            continue;
        }
        bool vuoto = true;
        // Cell 1 is left out of the test because it holds the row's mark, which even a row with no
        // content may carry.
        for (int c = 0; c < RigoFoglio::NumeroCelle; ++c)
            vuoto = vuoto && (c == 1 || rigo.Cella(c).isEmpty());
        if (vuoto && r > 1 && g->at(r - 1).Tipo() == TipoRigo::Codice)
            continue;
        QStringList celle{QString()};
        for (int c = 0; c < RigoFoglio::NumeroCelle; ++c)
            celle << rigo.Testo(c);
        // Every reference gets "q", even one to an article in the block, so a later paste leaves
        // its number as it is and judges it by chapter.
        if (rigo.Tipo() == TipoRigo::Riferimento && !celle.at(1).isEmpty())
            celle[1][0] = QLatin1Char('q');
        b.righe << Unisce(celle);
    }
    return b;
}

QList<int> RinumeraArticoliCapitolo(MotoreComputo& m, int k, int conteggio)
{
    DatiFoglio& f = m.foglio;
    const int n = NumeroCapitoli(f);
    if (k < 1 || k > n)
        return {};
    // Both lists are indexed by chapter number, so they need n + 1 entries. New entries repeat the
    // last article number, which describes chapters without articles.
    if (f.UltimoArticoloCapitolo.size() <= n)
        f.UltimoArticoloCapitolo.resize(n + 1,
                                        f.UltimoArticoloCapitolo.isEmpty() ? 0 : f.UltimoArticoloCapitolo.last());
    if (f.TotaliCapitolo.size() <= n)
        f.TotaliCapitolo.resize(n + 1, 0.0);
    // The chapter's last item moves before anything else, because the numbering and the quantity
    // loop below take their range from it. If the previous chapter ends at 12 and this one at 15,
    // a count of -2 gives 13 and the loop visits item 13 alone.
    f.UltimoArticoloCapitolo[k] += conteggio;
    const int attivo = f.CapitoloAttivo;
    // The chapter being edited is made the active one while the numbering runs, and the caller's
    // active chapter is put back afterwards.
    f.CapitoloAttivo = k;
    m.RinumeraArticoli(0);
    if (conteggio != 0)
        m.RinumeraArticoli(conteggio); // the later chapters, their last articles with them
    f.CapitoloAttivo = attivo;

    // Each article's quantity from its rows, then prices, amounts and running amounts.
    const GrigliaCapitolo* g = GrigliaDelCapitolo(f, k);
    for (int voce = UltimoDi(f, k - 1) + 1; voce <= UltimoDi(f, k) && voce < m.voci.Righe(); ++voce) {
        const int ic = m.RigoCodiceVoce(voce);
        if (ic > 0 && ic < g->size())
            m.voci.ImpostaCella(voce, ColQuantita, m.TestoQuantitaArticolo(m.SommaArticolo(k, ic)));
    }
    // References are renumbered and the chapter recalculated only after the quantities are in the
    // item table, and the update that follows the chapter comes last; what it returns is the list
    // of chapters given back to the caller.
    m.RinumeraRiferimenti(k, conteggio);
    m.NuovoRicalcolo(k);
    const QList<int> nonAggiornati = m.AggiornaDopoCapitolo(k);
    // The bill is flagged as changed, for normal and automatic saving, only when the engine is
    // tied to a slot.
    if (m.ctx.slot >= 1) {
        StatiComputo(m.ctx.slot).Modificato = -1;
        StatiComputo(m.ctx.slot).DaSalvareAuto = -1;
    }
    return nonAggiornati;
}

EsitoEliminaBlocco EliminaBlocco(MotoreComputo& m, int k, int inizio, int fine)
{
    EsitoEliminaBlocco esito;
    GrigliaCapitolo* g = GrigliaDelCapitolo(m.foglio, k);
    if (!g || inizio < 1 || fine < inizio || inizio >= g->size() - 1)
        return esito;
    fine = std::min(fine, int(g->size()) - 2); // the closing row always stays
    const int scarto = m.foglio.ScartoNumerazione();
    // Item numbers and shown numbers are collected while the code rows are still in the grid; item
    // 5 with an offset of 10 is shown as 15, and references use the shown form.
    int primaVoce = 0, primo = 0, ultimo = 0;
    for (int r = inizio; r <= fine; ++r) {
        if (g->at(r).Tipo() != TipoRigo::Codice)
            continue;
        const int voce = m.ArticoloDelRigo(k, r);
        if (primaVoce == 0) {
            primaVoce = voce;
            primo = voce + scarto;
        }
        ultimo = voce + scarto;
        ++esito.articoli;
    }
    if (esito.articoli > 0 && primaVoce > 0) {
        // References to the removed articles become ordinary rows, those beyond them follow.
        m.QuantitaVoceAggiorna(1, -esito.articoli, primo, ultimo);
        // The index stays fixed because each removal moves the next record up: removing items 5, 6
        // and 7 means removing row 5 three times.
        for (int i = 0; i < esito.articoli && primaVoce < m.voci.Righe(); ++i)
            m.voci.RimuoveRiga(primaVoce);
    }
    g->remove(inizio, fine - inizio + 1);
    // The article above keeps a row of its own.
    if (inizio > 1 && g->at(inizio - 1).Tipo() == TipoRigo::Codice && g->at(inizio).Tipo() == TipoRigo::Codice)
        g->insert(inizio, RigoFoglio::Vuoto());
    esito.cursore = inizio;
    esito.capitoliNonAggiornati = RinumeraArticoliCapitolo(m, k, -esito.articoli);
    return esito;
}

EsitoIncollaBlocco IncollaBlocco(MotoreComputo& m, int k, int rigo, const TabellaVoci& buffer, const QString& percorso)
{
    EsitoIncollaBlocco esito;
    DatiFoglio& f = m.foglio;
    GrigliaCapitolo* g = GrigliaDelCapitolo(f, k);
    if (!g) {
        esito.rifiuto = MessaggiBlocchi::NullaDaIncollare;
        return esito;
    }
    // Refused before the general check, because in a statement's lump-sum chapter the rows come in
    // fixed pairs.
    if (m.ctx.numeroSal > 0 && m.CapitoloSpecialeDi(k, QString(Parola::LavoriACorpo))) {
        esito.rifiuto = MessaggiBlocchi::IncollaCorpiSal;
        return esito;
    }
    // Row 0 of the buffer is its header, so one row means an empty buffer.
    if (buffer.Righe() <= 1) {
        esito.rifiuto = MessaggiBlocchi::NullaDaIncollare;
        return esito;
    }
    // This may move rigo, so everything computed from the paste point has to come after it.
    esito.rifiuto = ControllaIncollaBlocco(m, k, rigo, buffer);
    if (!esito.rifiuto.isEmpty())
        return esito;

    // A private copy of the buffer: the user's block is never changed by a paste.
    QList<QStringList> righe;
    for (int r = 1; r < buffer.Righe(); ++r)
        righe << CelleRiga(buffer, r);

    const int scarto = f.ScartoNumerazione();
    int codiciPrima = 0;
    for (int r = 1; r < rigo; ++r)
        if (g->at(r).Tipo() == TipoRigo::Codice)
            ++codiciPrima;
    // With the previous chapter ending at 12 and two code rows above the paste point, the first
    // pasted article becomes item 15.
    const int primaNuova = UltimoDi(f, k - 1) + 1 + codiciPrima; // item of the first pasted article
    const int ultimoPrecedenti = UltimoDi(f, k - 1) + scarto;    // shown number
    int articoli = 0;
    int primoVecchio = 0;
    const QString cartella = CartellaDi(percorso);
    for (QStringList& celle : righe) {
        if (!RecordArticolo(celle))
            continue;
        // The old number of the first article must be read in this pass, before the later loop
        // overwrites it with the new one.
        if (primoVecchio == 0)
            primoVecchio = ValIntero(celle.at(ColNumero));
        ++articoli;
        const QString origine = celle.at(ColNota);
        // An internal price belongs to the bills of one folder. Coming from another, its code
        // would mean nothing here, so the old code and origin are written into the text and the
        // article is left without a price list.
        if (celle.at(ColTariffa) == Archivi::PrezziInterni && !origine.isEmpty() && CartellaDi(origine) != cartella) {
            celle[ColTesto] = QStringLiteral("Art.") + celle.at(ColArticolo) + QStringLiteral(", interno di: ")
                + origine + QStringLiteral(". ") + celle.at(ColTesto);
            celle[ColArticolo] = QStringLiteral("SenzaCodice");
            celle[ColTariffa] = QString();
            celle[ColChiave] = QString(10, QLatin1Char('z')) + Segno::Separatore2;
        }
    }
    esito.articoli = articoli;
    // Distance between old and new numbers for references inside the block: a first article that
    // was 5 and becomes 15 gives 10, so a reference to 6 becomes 16.
    const int spostamento = primaNuova + scarto - primoVecchio;
    const bool iniziaConArticolo = RecordArticolo(righe.first());

    // The references already in the bill are shifted before the pasted rows enter the grid;
    // otherwise those would be moved twice, here and by spostamento.
    if (articoli > 0)
        m.QuantitaVoceAggiorna(1, articoli, 0, primaNuova - 1 + scarto);

    // The row above, an open text row, is closed as a numbered row.
    if (rigo > 1) {
        RigoFoglio& sopra = (*g)[rigo - 1];
        if (sopra.Cella(1).isEmpty() && PosizioneMarcatore(sopra.Cella(0)) == 0) {
            QString testo = sopra.Testo(0);
            PulisceRigo(testo);
            sopra.ImpostaCella(0, testo);
            sopra.ImpostaCella(1, QStringView(&Segno::Foglio, 1));
        }
    }
    // A pasted article must not start right under another code row; the added empty row pushes the
    // paste point down by one and is counted in the result.
    if (iniziaConArticolo && rigo > 1 && g->at(rigo - 1).Tipo() == TipoRigo::Codice) {
        g->insert(rigo, RigoFoglio::Vuoto());
        ++rigo;
        ++esito.righe;
    }
    esito.rigo = rigo;
    esito.sopraPrimoArticolo = codiciPrima == 0;

    // Numbers of the chapter once the articles are in: what a reference may still name.
    const int primoCapitolo = ultimoPrecedenti + 1;
    // The chapter's stored last article still has its old value here, so the pasted ones are added
    // by hand: 15 plus 2 gives 17.
    const int ultimoCapitolo = UltimoDi(f, k) + articoli + scarto;
    // The leading rows of the block go to the article before the paste point.
    int chiamante = codiciPrima > 0 ? primaNuova - 1 + scarto : 0;

    GrigliaCapitolo nuovi;
    nuovi.reserve(righe.size() + 1);
    int voce = primaNuova;
    for (QStringList& celle : righe) {
        if (RecordArticolo(celle)) {
            const int numero = voce + scarto;
            celle[ColNumero] = QString::number(numero).rightJustified(4);
            celle[ColCapitolo] = QString::number(k);
            celle[ColNuovoPrezzo].clear();
            celle[ColNota].clear();
            QString pt = TrimSpazi(celle.at(ColPrezzoTariffa));
            if (pt.startsWith(QLatin1Char('*')))
                pt.remove(0, 1);
            celle[ColPrezzoTariffa] = pt;
            // An article without a price list takes its own price as corrected and contract price.
            // This includes the internal prices whose list was emptied above.
            if (celle.at(ColTariffa).isEmpty())
                celle[ColPrezzoCorretto] = celle[ColPrezzoContratto] = pt;
            // Records go in at consecutive positions, so the item table keeps the same order as
            // the code rows.
            m.voci.InserisceRiga(voce, Unisce(celle));
            // The corrections this work records for the article come with it.
            ArticoliCorretti(m, m.voci, voce, ModoCorretti::Blocco);
            QString testo = QString::number(numero).leftJustified(4) + QLatin1Char('^');
            // The number fills four places before '^' and the text is padded to 30, so the marker
            // lands at position 30 whatever the number, up to four digits.
            testo = testo.leftJustified(30) + Segno::Marcatore;
            nuovi.append(RigoFoglio::DaCelle(testo, QStringView(&Segno::Foglio, 1)));
            chiamante = numero;
            ++voce;
            continue;
        }
        RigoFoglio r;
        for (int c = 0; c < RigoFoglio::NumeroCelle; ++c)
            r.ImpostaCella(c, celle.value(c + 1));
        if (r.Tipo() == TipoRigo::Riferimento && !celle.at(1).isEmpty()) {
            QString record = r.Testo(0);
            const QChar segno = record.at(0);
            int n = Campo(record, 'n');
            const int c = Campo(record, 'c');
            bool valido = true;
            // Only "s" references are shifted. A "q" reference needs a chapter not after this one.
            // An unmarked one must name an article of this chapter or an earlier one: with 12
            // before the chapter and 17 as its new last, 1 to 17 pass, while 0 and 20 do not.
            if (segno == QLatin1Char('s')) {
                n += spostamento;
                CampoRigoRiferimento(record, QStringLiteral("n"), QString::number(n));
                CampoRigoRiferimento(record, QStringLiteral("c"), QString::number(k));
                record = TrimSpaziDestra(record);
            } else if (segno == QLatin1Char('q')) {
                valido = c <= k;
            } else if (n < primoCapitolo || n > ultimoCapitolo) {
                valido = n >= 1 && n <= ultimoPrecedenti;
            }
            // An article cannot take its quantity from itself, and a reference with no article
            // above it has nothing to feed.
            if (n == chiamante || chiamante == 0)
                valido = false;
            // The "s" and "q" marks have meaning only in the buffer; in the grid each pasted
            // reference carries '*'.
            record[0] = QLatin1Char('*');
            r.ImpostaCella(0, record);
            if (!valido) {
                QuantitaVoceAnnullata(r);
                ++esito.annullati;
            }
        }
        nuovi.append(r);
    }
    // The empty row after a block that starts with an article separates its last article from the
    // code row that may follow.
    if (iniziaConArticolo)
        nuovi.append(RigoFoglio::Vuoto());
    esito.righe += int(nuovi.size());
    // Room is made once with blank rows and then filled by moving. The elements of nuovi are spent
    // after that, but its size is still valid and bounds the loop below.
    g->insert(rigo, nuovi.size(), RigoFoglio());
    std::move(nuovi.begin(), nuovi.end(), g->begin() + rigo);

    // A valid reference names the chapter its article now lies in.
    for (int r = rigo; r < rigo + nuovi.size(); ++r) {
        RigoFoglio& riga = (*g)[r];
        if (riga.Tipo() != TipoRigo::Riferimento)
            continue;
        QString record = riga.Testo(0);
        // The shown number is turned back into an item index. The chapter is then read from the
        // item table, which already holds the pasted records; a number outside the table leaves
        // the reference untouched.
        const int q = Campo(record, 'n') - scarto;
        if (q >= 1 && q < m.voci.Righe()) {
            CampoRigoRiferimento(record, QStringLiteral("c"), m.voci.Cella(q, ColCapitolo).trimmed());
            riga.ImpostaCella(0, TrimSpaziDestra(record));
        }
    }
    // Comes last, with rows and records both in place, since it recomputes quantities from the
    // rows and moves the later chapters by the number of pasted articles.
    esito.capitoliNonAggiornati = RinumeraArticoliCapitolo(m, k, articoli);
    return esito;
}

QString MessaggiBlocchi::Esteso(const QString& verbo)
{
    return QStringLiteral("Il blocco che si vuole ") + verbo
        + QStringLiteral(" così come selezionato non è utilizzabile.\r\n\r\nPer renderlo tale il Programma ha "
                         "provveduto ad estendere la selezione agli altri righi interessati.");
}

QString MessaggiBlocchi::SicuroElimina(bool unRigo)
{
    return QStringLiteral("Sicuro di volere eliminare ")
        + (unRigo ? QStringLiteral("il rigo selezionato") : QStringLiteral("i righi selezionati"))
        + QStringLiteral(" ??");
}
