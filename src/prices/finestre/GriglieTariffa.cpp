/*
 * Puts a tariff on screen: the group grid, the chapter box and tree, and the selection of an
 * article part in a text box. CaricaIndiceTariffa reads the index it is given and sets
 * ValutaLavoro, while CaricaCapitoliTariffa finds its index through TariffaCorrente and fills the
 * tree that ModelloCapitoli turns into items. TariffaCorrente has to be set first, also for the
 * header of the "tariffe" grid.
 */
#include "prices/finestre/GriglieTariffa.h"

#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/FileTariffa.h"
#include "prices/finestre/TelaioTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"

#include "core/AiutiFinestre.h"
#include "core/Grafica.h"
#include "core/Griglia.h"
#include "core/Importi.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Right alignment sets subgroups apart from groups within the same column. The alignment belongs
// to the table item, so a grid that is not a QTableWidget is left as it is.
void AllineaNomeMostrato(Griglia& griglia, int riga, bool sottogruppo)
{
    auto* tabella = dynamic_cast<QTableWidget*>(&griglia);
    if (!tabella)
        return;
    if (QTableWidgetItem* cella = tabella->item(riga, 1))
        cella->setTextAlignment(Qt::AlignVCenter | (sottogruppo ? Qt::AlignRight : Qt::AlignLeft));
}

} // namespace

int CaricaIndiceTariffa(const QString& percorsoIndice, const QString& modo, const ControlliIndice& finestra,
                        Messaggi& messaggi)
{
    if (!finestra.griglia)
        return 0;
    Griglia& griglia = *finestra.griglia;
    const bool prezzi = modo == QLatin1String("prezzi");
    const bool tariffe = modo == QLatin1String("tariffe");
    const bool conIntestazione = prezzi || tariffe;

    // The caption is set before the index is read, so it changes even when the reading fails.
    if (prezzi && finestra.titoloTariffa) {
        const bool capitolo = finestra.etichettaCapitolo && finestra.etichettaCapitolo->isVisible()
            && finestra.casellaCapitolo;
        finestra.titoloTariffa->setProperty(
            "text",
            capitolo ? TitoloCapitoloTariffa(finestra.casellaCapitolo->property("text").toString())
                     : QStringLiteral(" Indice Tariffa"));
    }
    // Dropping the rows before the reading keeps the previous tariff's groups from staying on
    // screen after a failure. Columns are added when too few, never removed.
    griglia.SetRows(conIntestazione ? 1 : 0);
    if (griglia.Cols() < (conIntestazione ? 3 : 2))
        griglia.SetCols(conIntestazione ? 3 : 2);

    IndiceTariffa indice;
    QString errore;
    if (!LeggeIndiceTariffa(RisolviPercorso(percorsoIndice), indice, &errore)) {
        messaggi.append(
            {TipoMessaggio::Errore, QStringLiteral("L'indice della tariffa non pu\u00f2 essere letto.\n") + errore});
        return 0;
    }
    // The previous redraw state is put back after the loop, rather than plain true, so a caller
    // that had switched it off keeps it off.
    const bool disegno = griglia.Redraw();
    griglia.SetRedraw(false);
    ValutaLavoro = indice.Valuta();
    int descrizione = 0;
    int nome = 0;
    for (const GruppoIndice& g : indice.gruppi) {
        descrizione = std::max(descrizione, griglia.LarghezzaTesto(g.descrizione));
        nome = std::max(nome, griglia.LarghezzaTesto(g.nomeMostrato));
        if (conIntestazione) {
            griglia.AddItem(g.nomeFile + QLatin1Char('\t') + g.nomeMostrato + QLatin1Char('\t') + g.descrizione);
            griglia.SetRow(griglia.Rows() - 1);
            AllineaNomeMostrato(griglia, griglia.Rows() - 1, g.sottogruppo);
        } else {
            griglia.AddItem(g.nomeMostrato + QLatin1Char('\t') + g.descrizione);
        }
    }
    griglia.SetRedraw(disegno);

    const int margine = TwipsInPixel(70);
    // Row 0 is the header and the loop leaves the last group current, so the first group is chosen
    // here.
    if (conIntestazione && griglia.Rows() > 1)
        griglia.SetRow(1);
    // Here the description column is fitted to the space left beside the name column and the
    // scroll bar, not below 0. No widening is needed, hence the result 0.
    if (tariffe) {
        const int barra = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        griglia.SetColWidth(0, 0);
        griglia.SetColWidth(1, nome + margine);
        griglia.SetColWidth(2, std::max(0, griglia.Width() - griglia.ColWidth(1) - barra - TwipsInPixel(60)));
        griglia.SetTextMatrix(0, 1, SimboloValuta(ValutaLavoro));
        griglia.SetTextMatrix(0, 2, TariffaCorrente);
        return 0;
    }
    int larghezza = 0;
    if (prezzi) {
        griglia.SetColWidth(0, 0);
        griglia.SetColWidth(1, nome + margine);
        griglia.SetColWidth(2, TwipsInPixel(20000));
        // Uses the measured text, not the fixed width of column 2: a name column of 65 and a
        // widest description of 300 give 365, and the widen button is offered if the grid is
        // narrower than that.
        larghezza = griglia.ColWidth(1) + descrizione;
    } else {
        // The picker's name column only grows, so a wider setting already in place is kept.
        if (griglia.ColWidth(0) < nome + margine)
            griglia.SetColWidth(0, nome + margine);
        larghezza = griglia.ColWidth(0) + descrizione;
    }
    if (finestra.allarga)
        OffreAllarga(finestra.allarga, larghezza > griglia.Width());
    return larghezza;
}

bool CaricaCapitoliTariffa(QWidget* casellaCapitolo, AlberoCapitoli& albero)
{
    // Emptied first, so that a missing index does not leave the chapters of the previous tariff.
    albero = {};
    const QString cartella = CartellaTariffa(TariffaCorrente);
    const QString indice = cartella.isEmpty() ? QString()
                                              : TrovaPercorso(UnisciPercorso(cartella, NomiFileTariffa::Indice));
    if (indice.isEmpty() || !LeggeAlberoCapitoli(indice, albero))
        return false;
    if (casellaCapitolo) {
        casellaCapitolo->setProperty("text", albero.rigo1);
        casellaCapitolo->setToolTip(albero.rigo1);
    }
    // Checked after the box is filled: a tariff without chapters still shows its first line, and
    // albero keeps rigo1 but loses its chapters.
    if (!RigoIndiceACapitoli(albero.rigo1)) {
        albero.capitoli.clear();
        return false;
    }
    return true;
}

QStandardItemModel* ModelloCapitoli(const AlberoCapitoli& albero, QObject* genitore)
{
    auto* modello = new QStandardItemModel(genitore);
    // The latest item at each depth. It is indexed by profondita, which therefore has to lie
    // between 0 and 2.
    QStandardItem* livelli[3] = {nullptr, nullptr, nullptr};
    for (const CapitoloTariffa& c : albero.capitoli) {
        auto* voce = new QStandardItem(c.testo);
        voce->setEditable(false);
        voce->setData(c.Percorso(), Qt::UserRole);
        QStandardItem* sopra = nullptr;
        // Takes the nearest filled level above: a chapter of depth 2 right after one of depth 0
        // hangs under the latter, and one with nothing above goes to the root.
        for (int l = c.profondita - 1; l >= 0 && !sopra; --l)
            sopra = livelli[l];
        (sopra ? sopra : modello->invisibleRootItem())->appendRow(voce);
        livelli[c.profondita] = voce;
        // Deeper levels belong to the previous branch. After depths 0, 1, 2 and a new 1, level 2
        // is cleared so that no later chapter attaches to the old branch.
        for (int l = c.profondita + 1; l < 3; ++l)
            livelli[l] = nullptr;
    }
    return modello;
}

void SelezionaParteArticolo(QTextEdit* casella, const QString& codiceOIntestazione, int parte)
{
    if (!casella)
        return;
    // The box gives its paragraphs one character apart; the archive text has CR LF.
    QString testo = casella->toPlainText();
    testo.replace(QLatin1Char('\n'), Marcatori::Acapo);
    int inizio = 0;
    int lunghezza = 0;
    // With no such part the selection already in the box stays.
    if (!IntervalloParteArticolo(testo, codiceOIntestazione, parte, inizio, lunghezza))
        return;
    // Converts a position in testo to one in the box, where a break counts one character instead
    // of two: position 12 with two breaks before it becomes 10.
    auto inCasella = [&](int p) { return p - int(testo.left(p).count(Marcatori::Acapo)); };
    QTextCursor cursore = casella->textCursor();
    cursore.setPosition(inCasella(inizio));
    cursore.setPosition(inCasella(inizio + lunghezza), QTextCursor::KeepAnchor);
    casella->setTextCursor(cursore);
}
