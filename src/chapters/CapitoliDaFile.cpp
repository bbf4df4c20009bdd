/*
 * Brings chapters of another bill into the chapter table in three steps. The reading sorts the
 * file's lines into rows per chapter and fills a ComputoDaFile only once the whole file has been
 * accepted. The marking then flips marcato on those chapters and takes it back where the open bill
 * cannot receive them. The appending walks the chapters still marked and gives the table only a
 * source number, code and title. The rows stay in the ComputoDaFile, tied to the table by the
 * index each chapter got while being read.
 */
#include "chapters/CapitoliDaFile.h"

#include "chapters/TestataCapitolo.h"
#include "chapters/TestiCapitoli.h"
#include "core/Numeri.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/file/ComputoEsterno.h"
#include "worksheet/file/FileComputo.h"

namespace {

// The other bill's item table goes when the reading ends, whichever way.
struct TabellaEsterna {
    // Filled through the pointer given to the loading; while it is 0 there is no table to remove.
    int indice = 0;
    ~TabellaEsterna()
    {
        if (indice > 0)
            RimuoveTabellaVoci(indice);
    }
};

QString Maiuscolo(const QString& titolo)
{
    return TrimSpazi(titolo).toUpper();
}

// The seven cells of an article code row as the rebuild reads them.
QStringList RigoArticolo(const QString& cella0, const QStringList& voce, const QString& percorso, bool altroLavoro)
{
    QString ar = voce.value(ColArticolo), ta = voce.value(ColTariffa), testo = voce.value(ColTesto);
    if (altroLavoro && ta == Archivi::PrezziInterni) {
        // An internal price of another work has no code here: its text says where it came from.
        testo = QStringLiteral("ex Art.") + ar + QStringLiteral(", interno di: ") + percorso + QStringLiteral(". ")
            + QString(2, Segno::AcapoTesto) + testo;
        // Replaced only now, because the text above still quotes the old code.
        ar = QStringLiteral("SenzaCodice");
        // An empty list code also sends the price below to the branch for articles without list.
        ta.clear();
    }
    // A price-list article brings its own and contract price; one without list its price.
    QString prezzo;
    // With a list, 12.50 corrected and 11.00 contract give "12.50/11.00"; without one, a single
    // price, the tariff's if filled, else the plain one.
    if (!ta.isEmpty())
        prezzo = voce.value(ColPrezzoCorretto) + QLatin1Char('/') + voce.value(ColPrezzoContratto);
    else
        prezzo = voce.value(ColPrezzoTariffa).isEmpty() ? voce.value(ColPrezzo) : voce.value(ColPrezzoTariffa);
    return {cella0.left(31), ar, voce.value(ColUnita), prezzo, ta, testo, voce.value(ColQuantita)};
}

// Without a callback the answer counts as no, so nothing is replaced unasked.
bool Chiede(const DomandeCapitoli& domande, const QString& testo)
{
    return domande.chiede && domande.chiede(testo);
}

QStringList CelleDi(const RigoFoglio& rigo)
{
    QStringList celle;
    for (int c = 0; c < RigoFoglio::NumeroCelle; ++c)
        celle << rigo.Testo(c);
    return celle;
}

} // namespace

bool LeggeCapitoliComputo(const QString& percorso, const QString& percorsoAttivo, int primoIndice,
                          ComputoDaFile& computo, Messaggi& messaggi)
{
    computo = ComputoDaFile();
    QString mancante = MessaggiCapitoli::ComputoMancante;
    QString vecchio = MessaggiCapitoli::ComputoVecchio;
    TabellaVoci* voci = nullptr;
    TabellaEsterna esterna;
    if (!CaricaComputoEsterno(percorso, mancante, vecchio, messaggi, &voci, &esterna.indice))
        return false;
    // Article rows are looked up below by position, so the table has to be in number order first.
    voci->OrdinaPerNumero();
    QStringList linee;
    QString errore;
    if (!LeggeRigheFile(percorso, linee, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    const bool altroLavoro = EstraeCartella(percorso).toLower() != EstraeCartella(percorsoAttivo).toLower();
    const QString separatore = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
    QList<GrigliaCapitolo> griglie;
    QStringList testate;
    QList<CapitoloDaComputo> righi;
    int primoNumero = 0;
    qsizetype i = 6;
    // Shares i with the loop below: further lines taken while a row is being read are not met
    // again as rows of their own.
    auto prossima = [&](QString& linea) {
        if (i >= linee.size())
            return false;
        linea = linee.at(i++);
        return true;
    };
    while (i < linee.size()) {
        const QString linea = linee.at(i++);
        if (linea == QString(Segno::FineComputo))
            break;
        // Refuses the whole bill, even after good chapters; computo is still empty here because it
        // is filled after the loop.
        if (!linea.contains(QLatin1Char('\t'))) {
            messaggi.append({TipoMessaggio::Informazione, MessaggiCapitoli::FormatoVecchio});
            return false;
        }
        if (linea.contains(Segno::FineTitolo)) {
            const QString cella0 = linea.left(linea.indexOf(QLatin1Char('\t')));
            const qsizetype ultimo = cella0.lastIndexOf(separatore);
            // The separator is two characters long, hence the 2; only what follows the last one is
            // kept, the whole cell if there is none.
            testate << (ultimo < 0 ? cella0 : cella0.mid(ultimo + 2));
            // testate, righi and griglie grow together, so the last entry of each is the chapter
            // being read and righi.size() is its number from 1.
            righi.append(CapitoloDaComputo());
            griglie.append(GrigliaCapitolo());
            continue;
        }
        if (righi.isEmpty())
            continue;
        const QString cella0 = linea.left(linea.indexOf(QLatin1Char('\t')));
        if (RigoCodice(cella0)) {
            const int numero = ValIntero(cella0.left(5));
            if (primoNumero == 0)
                primoNumero = numero;
            // If the first article met has number 41, number 43 gives row 3. A row outside the
            // table gives an empty list, whose cells all read as empty text.
            const int riga = numero - primoNumero + 1;
            const QStringList voce = riga >= 1 && riga < voci->Righe() ? voci->Riga(riga) : QStringList();
            righi.last().append(RigoArticolo(cella0, voce, percorso, altroLavoro));
            continue;
        }
        GrigliaCapitolo& g = griglie.last();
        const qsizetype prima = g.size();
        LeggeRigoComputo(linea, g, static_cast<int>(righi.size()), prossima);
        // One line may add several rows to the grid, so everything from its former size on is
        // copied.
        for (qsizetype r = prima; r < g.size(); ++r)
            righi.last().append(CelleDi(g.at(r)));
    }

    computo.percorso = percorso;
    for (qsizetype k = 0; k < testate.size(); ++k) {
        CapitoloDaFile c;
        c.indice = primoIndice + static_cast<int>(k);
        QString testata = testate.at(k), titolo, numeri, resto;
        ScomponeTestataCapitolo(testata, c.indice, titolo, numeri, resto);
        const TestataCapitolo t = ScomponeTestata(testata);
        c.marcatore = t.aCorpo ? QStringLiteral("C") : QStringLiteral("M");
        c.codice = t.SiglaCapitolo;
        c.titolo = t.titolo;
        c.righi = righi.at(k);
        // A reference inside the chapter names it by its place among the taken chapters, the
        // number the rebuild compares; references to other chapters become ordinary rows there.
        for (QStringList& rigo : c.righi) {
            QString cella0 = rigo.value(0);
            // With primoIndice 4, the second chapter (k = 1) has index 5: its references to
            // chapter 2 are rewritten to 5, those to other chapters are left as read.
            if (TipoDelRigo(cella0) != TipoRigo::Riferimento
                || ValIntero(CampoRiferimento(cella0, 'c').toString()) != k + 1)
                continue;
            CampoRigoRiferimento(cella0, QStringLiteral("c"), QString::number(c.indice));
            rigo[0] = TrimSpaziDestra(cella0);
        }
        computo.capitoli << c;
    }
    return true;
}

QStringList MarcaCapitolo(ComputoDaFile& computo, int riga, const ContestoScelta& contesto)
{
    QList<CapitoloDaFile>& capitoli = computo.capitoli;
    // A row outside the list changes no mark and reports no refusal.
    if (capitoli.isEmpty() || riga < 0 || riga > capitoli.size())
        return {};
    if (riga == 0) {
        // Read before the loop changes it: if the first chapter is marked all are cleared,
        // otherwise all are marked, whatever the others had.
        const bool marca = !capitoli.first().marcato;
        for (CapitoloDaFile& c : capitoli)
            c.marcato = marca;
    } else {
        capitoli[riga - 1].marcato = !capitoli.at(riga - 1).marcato;
    }
    QStringList rifiuti;
    // Every marked chapter is checked again at each click, in list order, starting from what was
    // already taken. Of two marked "ONERI SICUREZZA" the earlier one stays and the later loses its
    // mark, even if the later was marked first.
    bool sicurezza = contesto.sicurezzaPresa, corpi = contesto.corpiPresi;
    for (CapitoloDaFile& c : capitoli) {
        if (!c.marcato)
            continue;
        const QString titolo = Maiuscolo(c.titolo);
        QString rifiuto;
        // Lump-sum works enter only a progress statement of the same work, and once; the safety
        // chapter enters only a bill that is no statement, and once.
        if (titolo == Parola::LavoriACorpo) {
            if (!contesto.sal)
                rifiuto = MessaggiCapitoli::CorpiInProgetto;
            else if (!contesto.stessoLavoro)
                rifiuto = MessaggiCapitoli::CorpiAltroLavoro;
            else if (corpi)
                rifiuto = MessaggiCapitoli::CorpiGiaInseriti;
            // Set after a refusal too, without harm: the two earlier refusals depend on the
            // context alone and would meet the next such chapter as well.
            corpi = true;
        } else if (titolo == Parola::OneriSicurezza) {
            if (contesto.sal)
                rifiuto = MessaggiCapitoli::SicurezzaInSal;
            else if (sicurezza)
                rifiuto = MessaggiCapitoli::SicurezzaGiaInserita;
            sicurezza = true;
        }
        if (!rifiuto.isEmpty()) {
            c.marcato = false;
            rifiuti << rifiuto;
        }
    }
    return rifiuti;
}

int AccodaCapitoliScelti(TabellaCapitoli& tabella, const ComputoDaFile& computo, int capitoliComputo,
                         const DomandeCapitoli& domande)
{
    using namespace ColCapitoli;
    int accodati = 0;
    for (const CapitoloDaFile& c : computo.capitoli) {
        if (!c.marcato)
            continue;
        // Indexes start from 1, so sources above capitoliComputo mean taken chapters: with 8
        // chapters in the bill, index 3 becomes source 11.
        const int sorgente = capitoliComputo + c.indice;
        const QString titolo = Maiuscolo(c.titolo);
        if (titolo == Parola::LavoriACorpo) {
            // The statement keeps its special chapter in its own row.
            if (tabella.specialeMostrato && !Chiede(domande, MessaggiCapitoli::SostituisceSpeciale.arg(c.titolo)))
                continue;
            tabella.SostituisceSpeciale(sorgente);
            ++accodati;
            continue;
        }
        if (titolo == Parola::OneriSicurezza) {
            int esistente = 0;
            // The second condition ends the search at the first match; when there is none, the
            // chapter goes on to be appended like an ordinary one.
            for (int r = 1; r <= tabella.UltimaStruttura() && esistente == 0; ++r) {
                if (tabella.Tipo(r) == TipoRigaCapitoli::Capitolo && Maiuscolo(tabella.Cella(r, Titolo)) == titolo)
                    esistente = r;
            }
            if (esistente > 0) {
                if (!Chiede(domande, MessaggiCapitoli::SostituisceSpeciale.arg(c.titolo)))
                    continue;
                // Only the source changes: the row keeps its place, code and title.
                tabella.ImpostaCella(esistente, Sorgente, QString::number(sorgente));
                ++accodati;
                continue;
            }
        }
        if (!tabella.AccodaCapitolo(sorgente, c.marcatore, c.codice, c.titolo)) {
            if (domande.avvisa)
                domande.avvisa(MessaggiCapitoli::NovantanoveCapitoli);
            // Later marked chapters are not tried, but those already placed stay and are counted.
            break;
        }
        ++accodati;
    }
    // When nothing came in, the table and its current cell stay as they were; otherwise the last
    // structure row is looked up after the recalculation and becomes the current one.
    if (accodati > 0) {
        tabella.RicalcolaTabellaCapitoli();
        tabella.riga = tabella.UltimaStruttura();
        tabella.colonna = Titolo;
    }
    return accodati;
}
