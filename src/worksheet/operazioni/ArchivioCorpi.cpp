/*
 * Turns the lump-sum chapters of a bill of reference into the text of a price archive, and saves
 * it. The bill is read twice: as a table of items, which gives the amounts, and as chapter grids,
 * which give titles, descriptions and the article numbers to look up in that table. Adjacent
 * chapters of one group are summed into one article. A chapter without articles stops the whole
 * build, and building and saving are separate calls.
 */
#include "worksheet/operazioni/ArchivioCorpi.h"

#include "core/FileAtomico.h"
#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/Numeri.h"
#include "core/NumeriMotore.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "documents/TitoloCapitolo.h"
#include "prices/archivi/ArchiviLavoro.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "worksheet/file/ComputoEsterno.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/FilePrezziComputo.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/operazioni/CorpiDopera.h"

#include <QFileInfo>
#include <QHash>

namespace {

// The inspected table goes when the build ends, whichever way.
struct TabellaTemporanea {
    // Zero means that no table was loaded, so an early return before or during loading removes
    // nothing.
    int indice = 0;
    ~TabellaTemporanea()
    {
        if (indice > 0)
            RimuoveTabellaVoci(indice);
    }
};

// What a chapter heading says of its lump-sum part; chapters with the same non-empty gruppo that
// follow each other form one part.
struct Parte {
    QString codice;
    QString gruppo; // the CodiceCorpo of a group or sub-group part, "" for a single chapter
    QString titolo;
};

Parte LeggeParte(const QString& testata)
{
    Parte p;
    QString h = testata, titolo, codice, resto;
    ScomponeTestataCapitolo(h, 0, titolo, codice, resto);
    QString gruppo, sottogruppo, capitolo = titolo;
    SeparaTitoloCapitolo(gruppo, sottogruppo, capitolo);
    // The full title, group / sub-group / chapter with the empty levels left out, stands for a
    // single chapter; the group cases below replace it with their own level's title.
    const QString sep = QStringLiteral(" /") + Segno::SpazioFisso;
    p.titolo = (gruppo.isEmpty() ? QString() : gruppo + sep) + (sottogruppo.isEmpty() ? QString() : sottogruppo + sep)
        + capitolo;
    resto = TrimSpazi(resto);
    const qsizetype segno = resto.indexOf(Segno::CodiceCorpo);
    if (segno < 0) {
        p.codice = resto;
        return p;
    }
    // The four characters after the mark hold the group in the first two and the sub-group in the
    // last two; the article's code starts right after them, hence segno + 5.
    const QString codiceCorpo = resto.mid(segno + 1, 4);
    p.codice = TrimSpazi(resto.mid(segno + 5));
    // With "01" and two blanks the part is the whole group "01" and takes the group's title; with
    // "0102" it is the sub-group "0102" and takes the sub-group's.
    if (TrimSpazi(codiceCorpo.mid(2)).isEmpty()) {
        p.gruppo = TrimSpazi(codiceCorpo.left(2));
        p.titolo = gruppo;
    } else {
        p.gruppo = TrimSpazi(codiceCorpo);
        p.titolo = sottogruppo;
    }
    return p;
}

// The comment rows before the first code row. A row closing a numbered row (the sheet-row mark
// in cell 1) ends a line; the others join with a blank. Only a trailing mark leaves the text,
// never a character of it.
QString Descrizione(const GrigliaCapitolo& g)
{
    QString testo;
    // Row 0 is the chapter's heading, so the description starts from row 1.
    for (int r = 1; r < g.size(); ++r) {
        const RigoFoglio& rigo = g.at(r);
        if (TipoRigoDi(rigo) == TipoRigo::Codice)
            break;
        QString riga = LeggeCella(rigo, 0);
        riga.remove(Segno::SpazioFisso);
        while (!riga.isEmpty() && riga.back().unicode() < 0x20)
            riga.chop(1);
        riga = TrimSpaziDestra(riga);
        testo += riga + (rigo.Cella(1).contains(Segno::Foglio) ? QStringLiteral("\r\n") : QStringLiteral(" "));
    }
    PulisceTesto(testo, QStringLiteral("pd"));
    return TrimSpaziDestra(testo);
}

bool HaCodici(const GrigliaCapitolo& g)
{
    for (int r = 1; r < g.size(); ++r) {
        if (TipoRigoDi(g.at(r)) == TipoRigo::Codice)
            return true;
    }
    return false;
}

} // namespace

QString PercorsoArchivioCorpi(const QString& percorsoRiferimento)
{
    const QString nome = percorsoRiferimento + NomiArchiviLavoro::SuffissoCorpi;
    const QString esistente = TrovaPercorso(nome);
    // An existing file keeps its own spelling, so that saving replaces it instead of adding a
    // second file whose name differs only in case.
    return esistente.isEmpty() ? nome : esistente;
}

QString CreaArchivioCorpi(const QString& percorsoRiferimento, const QString& valuta, int decimaliImporti,
                          Messaggi& messaggi)
{
    if (TrimSpazi(percorsoRiferimento).isEmpty())
        return QString();
    QString mancante = MessaggiCorpi::RiferimentoMancante;
    QString vecchio = MessaggiCorpi::RiferimentoVecchio;
    TabellaVoci* tabella = nullptr;
    TabellaTemporanea temporanea;
    if (!CaricaComputoEsterno(percorsoRiferimento, mancante, vecchio, messaggi, &tabella, &temporanea.indice))
        return QString();
    // The sort must come before the map below, which stores row positions. Rows count from 1,
    // which leaves 0 free to mean "number not found"; if a number occurs twice, the later row
    // wins.
    tabella->OrdinaPerNumero();
    QHash<int, int> rigaDelNumero;
    for (int i = 1; i < tabella->Righe(); ++i)
        rigaDelNumero.insert(InteroCella(tabella->VistaCella(i, ColNumero)), i);

    const QString file = TrovaPercorso(percorsoRiferimento);
    ComputoLetto letto;
    QString errore;
    ContestoComputo contesto = ContestoDaPercorso(file);
    contesto.modificabile = false;
    if (!LeggeFileComputo(contesto, letto, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return QString();
    }
    // The extra amount of the bill of reference, read by the one rule of extra amounts.
    QString extra;
    QList<RigaFilePrezzi> righePrezzi;
    if (LeggeFilePrezzi(PercorsoFilePrezzi(file), righePrezzi)) {
        for (const RigaFilePrezzi& r : righePrezzi) {
            if (r.tipo == TipoRigaPrezzi::ImportoExtra)
                extra = r.testo;
        }
    }
    // ImportoExtra is given no text, so the bill's own extra amounts have to be in the current
    // slot before any chapter is summed.
    ConservaValore<QString> extraCorrente(ImportiExtra(SlotCorrente));
    ImportiExtra(SlotCorrente) = extra;
    const bool extraLegato = extra.contains(QStringLiteral("n°"));

    // Adds the table amount of every code row in the chapter. The extra amount is outside the test
    // on i, so a number absent from the table still contributes its extra when the text is tied to
    // article numbers.
    auto importoCapitolo = [&](const GrigliaCapitolo& g) {
        double somma = 0;
        for (int r = 1; r < g.size(); ++r) {
            if (TipoRigoDi(g.at(r)) != TipoRigo::Codice)
                continue;
            // The article's number is read from the first five characters of the code row's first
            // cell.
            const int numero = ValIntero(LeggeCella(g.at(r), 0).left(5));
            const int i = rigaDelNumero.value(numero, 0);
            if (i > 0)
                somma += NumeroCella(tabella->VistaCella(i, ColImporto));
            if (extraLegato)
                somma += ImportoExtra(numero, 0);
        }
        return somma;
    };

    const int decimali = DecimaliModello(fMoneta(valuta, decimaliImporti));
    const QString nome = QFileInfo(file).fileName();
    const RighiCapitolo& righi = letto.righi;
    const int n = righi.nSub();
    QString testo;
    int k = 1;
    while (k <= n) {
        const GrigliaCapitolo& g = righi.lstQ.at(k);
        const QString testata = LeggeCella(g.at(0), 0);
        if (!testata.contains(Segno::Corpo)) {
            ++k;
            continue;
        }
        // One empty lump-sum chapter gives up everything, including the articles already put in
        // testo, so a partial archive is never returned.
        if (!HaCodici(g)) {
            messaggi.append({TipoMessaggio::Informazione, MessaggiCorpi::CorpiVuoti.arg(nome)});
            return QString();
        }
        const Parte parte = LeggeParte(testata);
        const QString descrizione = Descrizione(g);
        double importo = importoCapitolo(g);
        ++k;
        // Only chapters next to each other are joined. With groups 01, 01, 02 and amounts 100, 50,
        // 30 two articles result, of 150 and 30; a group that reappears after another part would
        // start a new article. Code, title and description come from the first chapter.
        while (!parte.gruppo.isEmpty() && k <= n) {
            const GrigliaCapitolo& seguente = righi.lstQ.at(k);
            const QString h = LeggeCella(seguente.at(0), 0);
            // A chapter without the lump-sum mark also closes the group. k stays on the chapter
            // that closed it, so the outer loop examines it next.
            if (!h.contains(Segno::Corpo) || LeggeParte(h).gruppo != parte.gruppo)
                break;
            if (!HaCodici(seguente)) {
                messaggi.append({TipoMessaggio::Informazione, MessaggiCorpi::CorpiVuoti.arg(nome)});
                return QString();
            }
            importo += importoCapitolo(seguente);
            ++k;
        }
        const QString corpo = parte.titolo + (descrizione.isEmpty() ? QString() : QStringLiteral("\r\n") + descrizione);
        TestoArticoloCorpo(testo, QString(), TestoFisso(importo, decimali), parte.codice, corpo);
    }
    ChiudeArchivioCorpi(testo);
    return testo;
}

bool SalvaArchivioCorpi(const QString& percorsoRiferimento, const QString& testo, Messaggi& messaggi)
{
    // The same path rule serves here and for whoever looks for the archive, so both reach the same
    // file.
    const QString percorso = PercorsoArchivioCorpi(percorsoRiferimento);
    QString errore;
    if (ScriveFileAtomico(percorso, ACp1252(testo), &errore))
        return true;
    messaggi.append({TipoMessaggio::Errore, errore});
    return false;
}
