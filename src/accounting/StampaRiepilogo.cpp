/*
 * Prints the summary view of a bill as RTF, with one table per chapter and, when there are several
 * chapters, a closing table of chapter totals. ComponeRiepilogo walks the view's rows: a title row
 * closes the chapter before it and opens the next, and any other row prints an item and has its
 * amount reckoned. The running totals live in one list, with the grand total at index 0 and
 * chapter k at index k, which ScriveTotaleRiepilogo reads for all its kinds of row. The global
 * ApplicaRibasso is switched while the items are reckoned and then put back.
 */
#include "accounting/StampaRiepilogo.h"

#include "accounting/PrezzoRiferimento.h"
#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/Numeri.h"
#include "core/RtfImpaginazione.h"
#include "core/Vocabolario.h"
#include "documents/DocumentoStampa.h"
#include "documents/StampaComputo.h"

#include <QFileInfo>

namespace {

// Right edges of the eight columns. Every row, header and totals included, must supply eight \cell
// marks to match them.
const QList<int> BordiStampaRiepilogo = {638, 2623, 3120, 8365, 9173, 10590, 12149, 13709};
const QString ParagrafoStampaRiepilogo =
    QStringLiteral(R"(\pard\plain \li150\nowidctlpar\widctlpar\tx1700\adjustright\fs20\lang1040\cgrid)");
const QString FineRigaStampaRiepilogo =
    QStringLiteral(R"(\pard \nowidctlpar\widctlpar\intbl\adjustright {\f1\fs16\cgrid0 \row })");

void RigaStampaRiepilogo(RtfScrittore& file)
{
    ScriveDefinizioneRigaRtf(file, BordiStampaRiepilogo, 142, QString());
}

QString ImportoStampaRiepilogo(double valore)
{
    return Formatta(valore, QString(), ValutaLavoro, DecimaliImporti);
}

// A chapter total, a row of the chapter summary or the grand total.
void ScriveTotaleRiepilogo(RtfScrittore& file, int n, const QString& titolo, const QString& etichetta,
                           const QList<double>& totali, const OpzioniStampaRiepilogo& opzioni)
{
    RigaStampaRiepilogo(file);
    // Extra amounts are not kept in totali, so they are added here: for one chapter when n is
    // above 0, for the whole bill when n is 0. An n beyond the list counts as 0.
    double totale = totali.value(n) + (n == 0 ? ImportoExtra(-1, -1) : ImportoExtra(-1, n));
    QString numero, codice, descrizione;
    double secondo = 0;
    if (!etichetta.isEmpty()) {
        numero = QString::number(n);
        // A label made up by LeggeTitolo, such as "Cap. 2°", would only repeat the number column,
        // so the code cell is left blank.
        codice = etichetta.startsWith(QStringLiteral("Cap. ")) ? QString() : etichetta;
        descrizione = QStringLiteral(R"({\f1\fs16\cgrid0 )") + RtfTesto(titolo);
    } else if (!opzioni.progetto && opzioni.gara == TipoGara::OffertaPrezziUnitari) {
        // Like the other two descriptions, this one opens a brace that is closed after the cell
        // mark further down. Its two lines of text go with two amounts, the total and below it the
        // net figure.
        descrizione = QStringLiteral(R"({\b\f1\fs16\cgrid0 S O M M A N O\par Compreso incidenze)");
        secondo = ImportoNetto(totale, totale, 0);
    } else {
        descrizione = QStringLiteral(R"({\b\f1\fs16\cgrid0 \par S O M M A N O)");
    }
    QString importo = ImportoStampaRiepilogo(totale);
    // Keeps amounts level with their captions. Two amounts fill both lines; a single one gets an
    // empty line above it, as "S O M M A N O" does; a labelled row stays on one line.
    if (secondo > 0)
        importo += QStringLiteral(R"(\par )") + ImportoStampaRiepilogo(secondo);
    else if (etichetta.isEmpty())
        importo = QStringLiteral(R"(\par )") + importo;
    file.Riga(QStringLiteral(R"(\pard \qc\nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 )") + numero
              + QStringLiteral(R"(\cell })"));
    file.Riga(QStringLiteral(R"(\pard \nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 )") + RtfTesto(codice)
              + QStringLiteral(R"(\cell })"));
    file.Riga(QStringLiteral(R"(\pard\qc\nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 \cell })"));
    file.Riga(QStringLiteral(R"(\pard \nowidctlpar\intbl\adjustright )") + descrizione + QStringLiteral(R"(\cell })"));
    file.Riga(QStringLiteral(R"(\pard \qc\nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 \cell})"));
    file.Riga(QStringLiteral(R"(\pard \qr\nowidctlpar\intbl\adjustright {\f1\b\fs18\cgrid0 \cell \cell )") + importo
              + QStringLiteral(R"(\cell })"));
    file.Riga(FineRigaStampaRiepilogo);
}

void IntestazioneTabellaRiepilogo(RtfScrittore& file)
{
    RigaStampaRiepilogo(file);
    file.Riga(QStringLiteral(R"(\pard \qc\nowidctlpar\intbl\adjustright)"));
    file.Riga(QStringLiteral(
        R"({\f1\fs18\cgrid0 N.\cell }\pard\nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 Articolo\cell }\pard\qc\nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 Np\cell }\pard \nowidctlpar\intbl\adjustright {\f1\fs16\cgrid0 Descrizione articolo\cell })"));
    file.Riga(QStringLiteral(
        R"(\pard \qr\nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 Unità di Misura\cell Quantità\cell Importo Unitario\cell Importo Totale\cell})"));
    file.Riga(FineRigaStampaRiepilogo);
}

} // namespace

void LeggeTitolo(const QString& testata, int capitolo, QString& titolo, QString& etichetta)
{
    // The title ends at FineTitolo, or takes the whole header when that mark is absent.
    const qsizetype spina = testata.indexOf(Segno::FineTitolo);
    titolo = spina < 0 ? testata : testata.left(spina);
    const qsizetype corpo = testata.indexOf(Segno::Corpo);
    if (corpo < 0) {
        etichetta = QStringLiteral("Cap. ") + QString::number(capitolo) + QStringLiteral("°");
        return;
    }
    etichetta = testata.mid(corpo + 1);
    // After CodiceCorpo the label is what follows the first blank: "12 A.01" gives "A.01", and
    // with no blank the label is empty. This replaces the text taken after Corpo.
    const qsizetype paragrafo = testata.indexOf(Segno::CodiceCorpo);
    if (paragrafo >= 0) {
        const QString dopo = testata.mid(paragrafo + 1);
        const qsizetype blank = dopo.indexOf(QLatin1Char(' '));
        etichetta = blank < 0 ? QString() : TrimSpazi(dopo.mid(blank));
    }
}

bool MenuStampaRiepilogo(bool progetto, TipoGara gara)
{
    return !progetto && gara == TipoGara::MassimoRibasso;
}

void ComponeRiepilogo(RtfScrittore& file, const VistaRiepilogo& vista, const OpzioniStampaRiepilogo& opzioni,
                      QList<double>* totaliFuori)
{
    QList<double> totali = {0.0};
    ScriveIntestazioneRtf(file, 1, 0, opzioni.dati);
    ScriveIntestazioneRtf(file, 2, 0, opzioni.dati);
    // The setting is global and outlives this call, so any exit added before it is restored would
    // leave it changed for the rest of the program.
    const bool ribassoPrima = ApplicaRibasso;
    ApplicaRibasso = opzioni.netto;
    file.Riga(QStringLiteral(
        R"(\paperw15842\paperh12242\margl1418\margr964\margt1134\margb1134\widowctrl\ftnbj\aenddoc\hyphhotz283\hyphcaps0\viewkind1\viewscale100\fet0\sectd\lndscpsxn\psz1\linex0\headery709\footery709\colsx709\sectdefaultcl)"));
    const TabellaVoci& v = *vista.Ingressi().voci;
    const int capitoli = static_cast<int>(vista.Ingressi().testate.size());
    int capitolo = 0;
    for (int r = 0; r < vista.Righe(); ++r) {
        if (vista.Titolo(r)) {
            if (capitolo > 0)
                ScriveTotaleRiepilogo(file, capitolo, QString(), QString(), totali, opzioni);
            ++capitolo;
            file.Riga(ParagrafoStampaRiepilogo);
            if (capitolo > 1)
                file.Riga(QStringLiteral("{\\par }"));
            QString titolo, etichetta;
            // Chapters are counted by title rows met, so the view must show its titles in the
            // order of testate for names and totals to match.
            LeggeTitolo(vista.Ingressi().testate.value(capitolo - 1), capitolo, titolo, etichetta);
            file.Riga(QStringLiteral(R"({\b\fs24 )") + RtfTesto(etichetta + QStringLiteral(" - ") + titolo)
                      + QStringLiteral(R"(\par })"));
            IntestazioneTabellaRiepilogo(file);
            // Makes the chapter's slot before its items are reckoned into it.
            while (totali.size() <= capitolo)
                totali.append(0);
            continue;
        }
        const int voce = vista.RigaVista(r).voce;
        RigaStampaRiepilogo(file);
        file.Riga(QStringLiteral(R"(\pard \qc\nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 )")
                  + RtfTesto(TrimSpazi(v.Cella(voce, ColNumero))) + QStringLiteral(R"(\cell })"));
        file.Riga(QStringLiteral(R"(\pard \nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 )")
                  + RtfTesto(vista.Testo(r, ColArticolo)) + QStringLiteral(R"(\cell })"));
        // Takes the first five characters, trims them and drops two: "AB123xyz" prints "123". With
        // two or fewer left after trimming, the cell is empty.
        file.Riga(QStringLiteral(R"(\pard\qc\nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 )")
                  + RtfTesto(TrimSpazi(vista.Testo(r, ColPrezzoTariffa).left(5)).mid(2))
                  + QStringLiteral(R"(\cell })"));
        QString descrizione = vista.Testo(r, ColTesto);
        QString unita = vista.Testo(r, ColUnita);
        QString prezzo = CompattaLire(vista.Testo(r, ColPrezzo).remove(Segno::SpazioFisso));
        // For a percentage item the price and unit printed are those SeparaRiferimento finds in
        // the description. The test reads the stored unit, not the one the view shows, and without
        // a value the view's price and unit stay.
        if (v.Cella(voce, ColUnita) == QLatin1String("%")) {
            QString valore, unitaRif;
            SeparaRiferimento(descrizione, valore, unitaRif);
            if (!valore.isEmpty()) {
                prezzo = CompattaLire(TrimSpazi(valore));
                unita = TrimSpazi(unitaRif);
            }
        }
        // Two consecutive marks become a single line break, so a blank line in the text does not
        // take up room in the cell.
        descrizione.replace(QString(2, Segno::AcapoTesto), QStringLiteral("\n"));
        file.Riga(QStringLiteral(R"(\pard \nowidctlpar\intbl\adjustright {\f1\fs16\cgrid0 )")
                  + RtfTestoConAcapo(descrizione) + QStringLiteral(R"(\cell })"));
        file.Riga(QStringLiteral(R"(\pard \qc\nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 )") + RtfTesto(unita)
                  + QStringLiteral(R"(\cell})"));
        // This variable goes into CalcolaImportoVoce as the quantity and comes back as the amount,
        // hence the copy kept for the quantity cell.
        QString importo = v.Cella(voce, ColQuantita);
        const QString quantita = importo;
        // The amount is reckoned on the stored "%%" unit of a lump-sum work, whatever the view shows.
        CalcolaImportoVoce(opzioni.netto, voce, prezzo, importo, totali, capitolo, v.Cella(voce, ColUnita));
        // The extra joins only the printed figure: an amount of 1000 with an extra of 50 prints
        // 1050, while totali is not given the 50. Adding it there would count it twice in the
        // total rows.
        const double conExtra = ValNumero(importo) + ImportoExtra(InteroCella(v.VistaCella(voce, ColNumero)), -1);
        const QString testoImporto = FormatN(conExtra, nMoneta(QString(), ValutaLavoro, DecimaliImporti))
                                         .replace(QLatin1Char('.'), QLatin1Char(','));
        file.Riga(QStringLiteral(R"(\pard \qr\nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 )") + RtfTesto(quantita)
                  + QStringLiteral(R"(\cell )") + RtfTesto(prezzo) + QStringLiteral(R"(\cell )") + testoImporto
                  + QStringLiteral(R"(\cell })"));
        file.Riga(FineRigaStampaRiepilogo);
    }
    // The last chapter has no following title row to close it.
    if (capitolo > 0)
        ScriveTotaleRiepilogo(file, capitolo, QString(), QString(), totali, opzioni);
    // Restored before the closing table, which is therefore composed under the caller's setting.
    ApplicaRibasso = ribassoPrima;
    // With a single chapter its own total already says everything. The count comes from testate,
    // not from the title rows met, so the loop below adds a zero for a chapter the view did not
    // show.
    if (capitoli > 1) {
        file.Riga(QStringLiteral(R"(\pard \ql \li150\ri0\widctlpar\tx1700\faauto\adjustright\rin0\lin150\itap0)"));
        file.Riga(QStringLiteral(R"({\par\par\b\fs24     Riepilogo Capitoli \par })"));
        RigaStampaRiepilogo(file);
        file.Riga(QStringLiteral(R"(\pard \qc\nowidctlpar\intbl\adjustright)"));
        file.Riga(QStringLiteral(
            R"({\f1\fs18\cgrid0 N.\cell }\pard\nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 Codice\cell }\pard\qc\nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 \cell }\pard \nowidctlpar\intbl\adjustright {\f1\b\fs16\cgrid0 T I T O L I\cell })"));
        file.Riga(QStringLiteral(
            R"(\pard \qr\nowidctlpar\intbl\adjustright {\f1\b\fs18\cgrid0 \cell \cell \cell I M P O R T I\cell})"));
        file.Riga(FineRigaStampaRiepilogo);
        for (int k = 1; k <= capitoli; ++k) {
            file.Riga(ParagrafoStampaRiepilogo);
            QString titolo, etichetta;
            LeggeTitolo(vista.Ingressi().testate.value(k - 1), k, titolo, etichetta);
            while (totali.size() <= k)
                totali.append(0);
            ScriveTotaleRiepilogo(file, k, titolo, etichetta, totali, opzioni);
        }
        file.Riga(ParagrafoStampaRiepilogo);
        // Index 0 with no label gives the grand total.
        ScriveTotaleRiepilogo(file, 0, QString(), QString(), totali, opzioni);
    }
    file.Riga(ParagrafoStampaRiepilogo);
    file.Riga(QStringLiteral(R"(\par })"));
    // The caller gets the totals without the extras that ScriveTotaleRiepilogo adds when printing.
    if (totaliFuori)
        *totaliFuori = totali;
}

bool StampaRiepilogo(const VistaRiepilogo& vista, const OpzioniStampaRiepilogo& opzioni, QString& percorso,
                     Messaggi& messaggi)
{
    RtfScrittore file;
    ComponeRiepilogo(file, vista, opzioni);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}

QString NomeStampaRiepilogo(const QString& percorsoComputo)
{
    // An extension is kept inside the name: "SAL_03" gives "SAL_03_Rpg.Rtf" and "SAL.x" gives
    // "SAL.x_Rpg.Rtf".
    return QFileInfo(percorsoComputo).fileName() + QStringLiteral("_Rpg.Rtf");
}
