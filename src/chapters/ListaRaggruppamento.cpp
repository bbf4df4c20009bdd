/*
 * Writes one grouping as an RTF table of bill items per category. StampaRaggruppamento composes
 * the whole text through ScriveListaRaggruppamento and only then asks for a temporary document, so
 * a refused list leaves none. Each category with an amount yields two table rows, one with its
 * items and one with its total, and the percentages are taken on the rounded works total from
 * TotaleLavoriLista. Descriptions and category amounts come from the grid while the items come
 * from the holder, both read at the same row number, so the two must be in step.
 */
#include "chapters/ListaRaggruppamento.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "documents/DocumentoStampa.h"

#include <QFileInfo>

namespace {

// Opens each table row and must be followed by one \cellx per cell, giving its right edge in
// twips, and later by as many \cell marks and a \row; a mismatch in number upsets the row.
const QString RigaTabella =
    QStringLiteral("\\trowd\\trgaph70\\trleft-70\\trbrdrt\\brdrs\\brdrw10\\trbrdrl\\brdrs\\brdrw10\\trbrdrb\\brdrs"
                   "\\brdrw10\\trbrdrr\\brdrs\\brdrw10\\trbrdrh\\brdrs\\brdrw10\\trbrdrv\\brdrs\\brdrw10");
const QString CellaCentro = QStringLiteral("\\clvertalc\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb"
                                           "\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cltxlrtb");
const QString CellaAlto = QStringLiteral("\\clvertalt\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb"
                                         "\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cltxlrtb");
const QString CellaBasso = QStringLiteral("\\clvertalb\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb"
                                          "\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cltxlrtb");
const QString ParagrafoCella = QStringLiteral("\\pard\\nowidctlpar\\widctlpar\\intbl\\adjustright");
const QString ParagrafoCellaSpazio = QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright");
const QString ParagrafoCellaDestra = QStringLiteral("\\pard \\qr\\nowidctlpar\\widctlpar\\intbl\\adjustright");
const QString ParagrafoCellaCentro = QStringLiteral("\\pard \\qc\\nowidctlpar\\widctlpar\\intbl\\adjustright");

QString Percentuale(double importo, double totale)
{
    // A zero works total gives 0 instead of a division by zero; an amount of 250 on 2000 gives
    // 12.5, written with three decimals.
    return FormatN(totale == 0 ? 0.0 : importo / totale * 100, QStringLiteral("0.000"));
}

QString SenzaUltimoPar(const QString& testo)
{
    // Each item adds a \par after itself, so the last one would leave a blank line at the foot of
    // the cell.
    const QString par = QStringLiteral("\\par ");
    return testo.endsWith(par) ? testo.chopped(par.size()) : testo;
}

// The first cell and the description of a category row, by purpose.
void PrimaColonna(const DatiListaRaggruppamento& dati, int r, QString& prima, QString& descrizione)
{
    const GrigliaCategorie& g = *dati.griglia;
    const QString scopo = SuffissoRaggruppamento(dati.modo);
    descrizione = g.Cella(r, ColonnaCategoria::Descrizione);
    if (scopo == Modo::Ctg) {
        prima = g.Cella(r, ColonnaCategoria::Marca);
        return;
    }
    QString valore = QString::number(r - 1);
    if (scopo == Modo::Pcl) {
        // For a fee the first word of the description is the code: "I/c Edifici civili" gives
        // "I/c" and "Edifici civili", and a single word leaves the description empty.
        const QString t = TrimSpazi(descrizione);
        const qsizetype spazio = t.indexOf(QLatin1Char(' '));
        valore = spazio < 0 ? t : t.left(spazio);
        descrizione = spazio < 0 ? QString() : TrimSpazi(t.mid(spazio + 1));
    }
    // The code stands in a six-character field before the description; a longer fee code
    // keeps the whole of it.
    if (valore.size() > 6) {
        prima = valore;
        descrizione = TrimSpazi(descrizione);
        return;
    }
    // "12" and "Scavi" join as "12", four spaces and "Scavi", then part again at position 6. A
    // longer code would be cut there, hence the early return above.
    const QString unito = valore.leftJustified(6) + descrizione;
    prima = TrimSpazi(unito.left(6));
    descrizione = TrimSpazi(unito.mid(6));
}

} // namespace

// The print variants "_Gpp/" and "_Crn/" must match in full, so the plain "_Gpp" and "_Crn" get no
// title; the other modes match on their beginning.
QString TitoloListaRaggruppamento(const QString& modo)
{
    if (modo.startsWith(Modo::Ctg))
        return QStringLiteral("Lista delle Categorie delle Opere Specializzate e/o Generali");
    if (modo == Modo::GppBarra)
        return QStringLiteral("Lista delle Categorie di Lavorazioni a Misura");
    if (modo == Modo::CrnBarra)
        return QStringLiteral("Lavorazioni Crono Programma");
    if (modo.startsWith(Modo::Pcl))
        return QStringLiteral("Lista delle Categorie adottate per il calcolo della Parcella");
    if (modo.startsWith(Modo::Vs))
        return QStringLiteral("Importo degli oneri di Sicurezza come Computati");
    return QString();
}

// Tests the mode as TitoloListaRaggruppamento does; a mode added to one needs its branch in the
// other too.
QString SuffissoListaRaggruppamento(const QString& modo)
{
    if (modo.startsWith(Modo::Ctg))
        return QStringLiteral("_CategoriePerAppalto.Rtf");
    if (modo == Modo::GppBarra)
        return QStringLiteral("_LavorazioniCapitolato.Rtf");
    if (modo == Modo::CrnBarra)
        return QStringLiteral("_LavorazioniCrono.Rtf");
    if (modo.startsWith(Modo::Pcl))
        return QStringLiteral("_PerParcella.Rtf");
    if (modo.startsWith(Modo::Vs))
        return QStringLiteral("_VociSic.Rtf");
    return QString();
}

QString DefinitivoListaRaggruppamento(const QString& percorsoComputo, const QString& modo)
{
    if (percorsoComputo.isEmpty())
        return QString();
    const QFileInfo info(percorsoComputo);
    // fileName() keeps the extension, so a bill Scuola.dat listed for "_Ctg" becomes
    // Scuola.dat_CategoriePerAppalto.Rtf. A mode without a suffix leaves the bill's bare name.
    return UnisciPercorso(UnisciPercorso(info.absolutePath(), QStringLiteral("AttiDefinitivi")),
                          info.fileName() + SuffissoListaRaggruppamento(modo));
}

double TotaleLavoriLista(const DatiListaRaggruppamento& dati, QString* testo)
{
    // Text and number start from the same sum, currency and decimals, so the shares are worked out
    // on the total the reader sees printed.
    const double t = dati.lavoriMisura + dati.lavoriCorpo;
    if (testo)
        *testo = Formatta(t, QString(), dati.valuta.valutaLavoro, dati.valuta.decimali);
    return ArrotondaImporto(t, QString(), dati.valuta.valutaLavoro, dati.valuta.decimali);
}

bool ScriveListaRaggruppamento(RtfScrittore& file, const DatiListaRaggruppamento& dati, Messaggi& messaggi)
{
    // Refused before the first line goes into file, so the caller's writer stays untouched; the
    // grid is dereferenced just below and in PrimaColonna.
    if (TrimSpazi(dati.totale).isEmpty() || !dati.griglia) {
        messaggi.append({TipoMessaggio::Informazione, MessaggioListaSenzaImporto});
        return false;
    }
    const GrigliaCategorie& g = *dati.griglia;
    QString testoTotale;
    const double totale = TotaleLavoriLista(dati, &testoTotale);
    const QString simbolo = dati.valuta.valutaLavoro == ValutaEuro
        ? QStringLiteral("€")
        : (dati.valuta.valutaLavoro == ValutaLire ? QStringLiteral("£") : QString());

    ScriveIntestazioneRtf(file, 1, 0, dati.lavoro);
    ScriveIntestazioneRtf(file, 2, 0, dati.lavoro);
    file.Riga(QStringLiteral("\\pard\\plain \\s15\\qj\\ri-144\\nowidctlpar\\widctlpar\\adjustright \\f1\\fs18\\lang1040"
                             "\\cgrid"));
    file.Riga(QStringLiteral("{\\f1\\b ") + RtfTesto(TitoloListaRaggruppamento(dati.modo))
              + QStringLiteral(", con relative voci di computo e incidenze percentuali }"));
    file.Riga(QStringLiteral("\\par\\pard\\plain\\nowidctlpar\\widctlpar\\adjustright \\fs18\\lang1040\\cgrid"));
    file.Riga(QStringLiteral("{\\f1 \\par }"));
    file.Riga(QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\tx3828\\tqr\\tx5670\\adjustright"));
    file.Riga(QStringLiteral("{\\f1 IMPORTO COMPLESSIVO DEI LAVORI \\tab ") + RtfTesto(simbolo)
              + QStringLiteral("\\tab ") + RtfTesto(testoTotale) + QStringLiteral("\\par }"));
    file.Riga(QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\adjustright {\\par }"));

    // Header row.
    file.Riga(RigaTabella);
    // The first heading is one cell up to 3969, standing over the two cells of the item rows that
    // end at 669 and 3969.
    for (const char* bordo : {"3969", "5670", "6691", "8279", "9243"})
        file.Riga(CellaCentro + QStringLiteral("\\cellx") + QLatin1String(bordo));
    file.Riga(ParagrafoCella);
    file.Riga(QStringLiteral("{\\b\\f1 Categorie di Opere\\cell }\\pard"));
    file.Riga(QStringLiteral("\\qc\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file.Riga(QStringLiteral("{\\b\\f1 Voci di computo collegate\\cell Rif. Computo\\cell Importi\\cell %\\cell }"));
    file.Riga(ParagrafoCellaSpazio);
    file.Riga(QStringLiteral("{\\b\\f1 \\row }"));

    for (int r = 2; r <= g.Ultima() - 1; ++r) {
        const QString importo = g.Cella(r, ColonnaCategoria::Importo);
        // A category without an amount is left out with its items, and its number is not reused:
        // with row 3 blank, a list numbered by position goes from 1 to 3.
        if (TrimSpazi(importo).isEmpty())
            continue;
        file.Riga(RigaTabella);
        file.Riga(CellaAlto + QStringLiteral("\\cellx669"));
        file.Riga(CellaAlto + QStringLiteral("\\cellx3969"));
        for (const char* bordo : {"5670", "6692", "8279", "9243"})
            file.Riga(CellaBasso + QStringLiteral("\\cellx") + QLatin1String(bordo));
        QString prima, descrizione;
        PrimaColonna(dati, r, prima, descrizione);
        file.Riga(ParagrafoCella);
        file.Riga(QStringLiteral("{\\b\\f1 ") + RtfTesto(prima) + QStringLiteral("\\cell}"));
        file.Riga(QStringLiteral("{\\f1 ") + RtfTesto(descrizione) + QStringLiteral("}"));
        file.Riga(QStringLiteral("{\\f1 \\cell "));

        // A null holder still prints the category and its total, with the item cells empty.
        QString voci = dati.contenitore ? dati.contenitore->Cella(r, ColonnaGruppo::Articoli) : QString();
        voci.replace(QString(2, Segno::AcapoTesto), QStringLiteral("  "));
        QString numeri, articoli, importi, percentuali;
        const QString par = QStringLiteral("\\par ");
        for (const QString& record : voci.split(Segno::Separatore2, Qt::SkipEmptyParts)) {
            const QStringList campi = record.split(Segno::Separatore1);
            // Fields 0, 2 and 3 are read below, so a shorter record is skipped whole. That keeps
            // the four texts at one entry per item, in the same order across the cells.
            if (campi.size() < 4)
                continue;
            numeri += RtfTesto(campi.at(0)) + par;
            articoli += RtfTesto(campi.at(2)) + par;
            importi += RtfTesto(campi.at(3)) + par;
            percentuali += Percentuale(ValNumero(campi.at(3)), totale) + par;
        }
        file.Riga(SenzaUltimoPar(articoli) + QStringLiteral("\\cell }"));
        file.Riga(ParagrafoCellaCentro);
        file.Riga(QStringLiteral("{\\f1 "));
        file.Riga(SenzaUltimoPar(numeri) + QStringLiteral("\\cell }"));
        file.Riga(ParagrafoCellaDestra);
        file.Riga(QStringLiteral("{\\f1 "));
        file.Riga(SenzaUltimoPar(importi) + QStringLiteral("\\cell "));
        file.Riga(SenzaUltimoPar(percentuali) + QStringLiteral("\\cell } "));
        file.Riga(ParagrafoCellaSpazio);
        file.Riga(QStringLiteral("{\\f1 \\row }"));

        // The category's total.
        file.Riga(RigaTabella);
        // Five cells here, against six above: the total's label takes the width of code and
        // description.
        file.Riga(CellaAlto + QStringLiteral("\\cellx3969"));
        for (const char* bordo : {"5670", "6692", "8279", "9243"})
            file.Riga(CellaBasso + QStringLiteral("\\cellx") + QLatin1String(bordo));
        file.Riga(ParagrafoCellaDestra);
        file.Riga(QStringLiteral("{\\b\\f1 Totale ") + RtfTesto(prima) + QStringLiteral("\\cell \\cell }"));
        file.Riga(ParagrafoCellaSpazio);
        file.Riga(QStringLiteral("{\\b\\f1 \\cell }"));
        file.Riga(ParagrafoCellaDestra);
        // The amount is the grid's own, not a sum of the items above, so it can differ from them.
        file.Riga(QStringLiteral("{\\b\\f1 ") + RtfTesto(importo) + QStringLiteral("\\cell "));
        file.Riga(Percentuale(ValNumero(CompattaLire(QString(importo))), totale) + QStringLiteral("\\cell }"));
        file.Riga(ParagrafoCellaSpazio);
        file.Riga(QStringLiteral("{\\b\\f1 \\row }"));
    }
    // \pard without \intbl ends the table before the closing paragraph.
    file.Riga(QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\par }"));
    file.Fine();
    return true;
}

bool StampaRaggruppamento(const DatiListaRaggruppamento& dati, QString& temporaneo, Messaggi& messaggi)
{
    // Cleared first, so a refusal leaves the caller with an empty path and not an earlier one.
    temporaneo.clear();
    RtfScrittore file;
    if (!ScriveListaRaggruppamento(file, dati, messaggi))
        return false;
    return ScriveDocumentoTemporaneo(file, temporaneo, messaggi);
}
