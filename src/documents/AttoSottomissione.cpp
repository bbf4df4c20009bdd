/*
 * Builds the submission act for agreed new prices as RTF. The bool StampaAttoSottomissione runs
 * the sequence: it refuses incomplete data, loads the commitment wording, writes the heading, has
 * the other overload write the body, and saves to a temporary file. RibassoDelContratto supplies
 * the rebate wording from the tender data, while the amounts come from the ContestoAtti. The body
 * is a fixed sequence of Riga calls in which an RTF group opened in one call is often closed
 * several calls later, so the order of the calls and their braces must be kept together.
 */
#include "documents/AttoSottomissione.h"

#include "core/Diconsi.h"
#include "core/Importi.h"
#include "documents/DocumentoStampa.h"

#include <cmath>

namespace {

// The section and placeholder names handed to TestiFissi::Carica. They must agree with the section
// requested from testi.Rtf and with the names filled in campi when the commitment is written.
const QStringList SezioniSottomissione = {QStringLiteral("Impegno")};
const QStringList CampiSottomissione = {QStringLiteral("Impresa"), QStringLiteral("Ente"), QStringLiteral("Lavori")};

} // namespace

// The sign of valore picks the wording, and the percentage text is added without a sign of its
// own: -10 gives "-10%" and "Ribasso Contrattuale del 10%", while 3 gives "3%" and "Aumento
// Contrattuale del 3%". For a tender other than MassimoRibasso valore is 0, so both texts stay
// empty; the act reads an empty frase as "no contract condition".
RibassoAtto RibassoDelContratto(const DatiGeneraliLavoro& dgl)
{
    RibassoAtto r;
    r.valore = dgl.Gara == TipoGara::MassimoRibasso ? dgl.Percentuale() : 0.0;
    const QString p = PercentualeContratto(dgl);
    if (r.valore < 0) {
        r.percentuale = QStringLiteral("-") + p + QLatin1Char('%');
        r.frase = QStringLiteral("Ribasso Contrattuale del ") + p + QLatin1Char('%');
    } else if (r.valore > 0) {
        r.percentuale = p + QLatin1Char('%');
        r.frase = QStringLiteral("Aumento Contrattuale del ") + p + QLatin1Char('%');
    }
    return r;
}

QString ControllaAttoSottomissione(const ContestoAtti& c, const QStringList& righeElenco)
{
    // With no new prices there is nothing to agree, so this refusal comes first and alone,
    // whatever else is missing.
    if (righeElenco.isEmpty())
        return QStringLiteral("L'Atto di Sottomissione non è stato prodotto: non vi sono Nuovi Prezzi da concordare.");
    // Missing data are gathered rather than reported at the first gap, so that one message names
    // them all. An empty list must give "", which the caller takes as permission to print.
    QStringList manca;
    if (DirettoriLavori(c.dati).trimmed().isEmpty())
        manca << MancaDato::Direttori;
    if (c.dati.Ente[0].trimmed().isEmpty())
        manca << MancaDato::Ente;
    if (c.dati.Impresa.trimmed().isEmpty())
        manca << MancaDato::Impresa;
    if (c.dati.Contratto.trimmed().isEmpty())
        manca << MancaDato::Contratto;
    if (!DataImpostata(c.dataSal))
        manca << MancaDato::DataDocumento;
    if (!c.importiCalcolati)
        manca << MancaDato::ImportiProgetto;
    return MessaggioDatiMancanti(QStringLiteral("L'Atto di Sottomissione"), manca);
}

void StampaAttoSottomissione(RtfScrittore& file, const ContestoAtti& c, const RibassoAtto& ribasso,
                             const QStringList& righeElenco, const ContestoElenco& elenco, const TestiFissi& testi)
{
    // Converted for RTF once here and then joined as it is to the strings below; passing it
    // through RtfTesto again would convert it twice. rigaDirettori is the opposite case: it stays
    // plain text until it is written.
    const QString simbolo = RtfTesto(c.Simbolo());
    const bool prezziUnitari = c.dgl.Gara == TipoGara::OffertaPrezziUnitari;
    const ImportiRiferimento& p = c.progetto;
    const QString direttori = DirettoriLavori(c.dati);
    const QString rigaDirettori =
        (PiuDirettori(direttori) ? QStringLiteral("Direttori dei Lavori: ") : QStringLiteral("Direttore dei Lavori: "))
        + UnisceDirettori(direttori);

    file.Riga(
        QStringLiteral("\\pard\\plain\\qc\\nowidctlpar\\widctlpar\\outlinelevel0\\adjustright\\fs20\\lang1040\\cgrid"));
    // Opens a group that is closed only after "ATTO DI SOTTOMISSIONE", so the bold and the size
    // cover all three title lines.
    file.Riga(QStringLiteral("{\\b\\f1\\fs24\\charscalex120 VERBALE DI CONCORDAMENTO NUOVI PREZZI"));
    file.Riga(QStringLiteral("\\par e \\par"));
    file.Riga(QStringLiteral("ATTO DI SOTTOMISSIONE \\par }"));
    file.Riga(QStringLiteral("\\pard \\qc\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\fs18\\par }"));
    file.Riga(QStringLiteral("{\\f1 Art. 21 e 22 del Regolamento per la direzione, contabilità e collaudazione dei "
                             "lavori  dello Stato approvato con R.D. 25.Maggio.1895, n° 350 \\par }"));
    file.Riga(QStringLiteral("{\\f1\\cgrid0\\par }"));

    file.Riga(QStringLiteral("\\pard \\qj\\ri-9\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\fs24\\cgrid0 Premesso: \\par }"));
    file.Riga(QStringLiteral("\\pard \\qj\\fi-709\\li709\\ri-9\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\fs24\\par }"));
    // A hanging indent: the first line of a paragraph starts 709 twips to the left of the rest,
    // and the tab after each "Che" brings the text back to the indent.
    file.Riga(
        QStringLiteral("\\pard \\qj\\fi-709\\li709\\ri-11\\sl360\\slmult1\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\fs22 Che \\tab con contratto ") + RtfTesto(c.dati.Contratto)
              + QStringLiteral(", }"));
    file.Riga(QStringLiteral("{\\f1\\fs22\\cgrid0 l'Ente Appaltante ") + RtfTesto(c.dati.Ente[0])
              + QStringLiteral(" ha affidato all'Impresa }"));
    file.Riga(QStringLiteral("{\\f1\\fs22 ") + RtfTesto(c.dati.Impresa) + QStringLiteral(" }"));
    // This group stays open through the amounts, the rebate clause and the next two premises; the
    // "\\par }" after the suspension date closes it. Text added in between takes the same font.
    file.Riga(QStringLiteral("{\\f1\\fs22\\cgrid0 i lavori indicati in oggetto per l'importo offerto di "));
    file.Riga(simbolo + QStringLiteral("\\~") + RtfTesto(c.Importo(p.netto))
              + QStringLiteral(" su quello a base di gara di "));
    // With unit-price offers the tender base also includes safety and labour: 100000 gross, 5000
    // safety and 20000 labour print 125000. For the other tender types the gross amount 100000 is
    // printed alone.
    const double base = prezziUnitari ? p.lordo + p.sicurezza + p.manodopera : p.lordo;
    file.Riga(simbolo + QStringLiteral("\\~") + RtfTesto(c.Importo(base)));
    // The rebate clause is written only outside unit-price tenders, when the rebate amount is
    // negative and safety plus labour is not zero. Otherwise a semicolon ends the premise here.
    if (prezziUnitari || p.ribasso >= 0 || p.sicurezza + p.manodopera == 0) {
        file.Riga(QStringLiteral(";"));
    } else {
        // Names just the amounts that are present. The last branch needs no test of its own: the
        // sum is not zero and safety is, so labour must be there.
        QString esclusi;
        if (p.sicurezza != 0 && p.manodopera != 0)
            esclusi =
                QStringLiteral("dell'importo relativo agli oneri della Sicurezza e dell'importo relativo al costo "
                               "della Mano d'Opera");
        else if (p.sicurezza != 0)
            esclusi = QStringLiteral("dell'importo relativo agli oneri della Sicurezza");
        else
            esclusi = QStringLiteral("dell'importo relativo al costo della Mano d'Opera");
        file.Riga(QStringLiteral(", sul quale, a meno ") + esclusi + QStringLiteral(", è stato applicato un ")
                  + RtfTesto(ribasso.frase) + QStringLiteral(" pari a ") + simbolo + QStringLiteral("\\~")
                  + RtfTesto(c.Importo(p.ribasso)) + QStringLiteral("; "));
    }
    file.Riga(
        QStringLiteral("\\par Che \\tab durante lo svolgimento dei lavori si è reso necessario eseguire alcuni "
                       "lavori per la cui contabilizzazione mancano i relativi prezzi unitari dalla lista allegata "
                       "al sopracitato Contratto d'Appalto; "));
    file.Riga(
        QStringLiteral("\\par Che \\tab a seguito di ciò è stata ordinata una sospensione dei lavori con regolare "
                       "verbale "));
    // The suspension of the last line of the list; a blank for the user while there is none.
    const QString sospensione = c.dgl.ElencoSospensioni.isEmpty()
            || !DataImpostata(c.dgl.ElencoSospensioni.last().sospesi)
        ? QStringLiteral("______________")
        : RtfTesto(c.dgl.ElencoSospensioni.last().sospesi);
    file.Riga(QStringLiteral("in data ") + sospensione + QStringLiteral("; \\par }"));

    file.Riga(QStringLiteral("\\pard \\qj\\ri-9\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\fs24\\cgrid0\\par }"));
    file.Riga(QStringLiteral("\\pard \\sl480\\slmult1\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\fs24 Tutto ciò premesso: \\par }"));
    // Relies on dataSal being set, which ControllaAttoSottomissione has required before the body
    // is written.
    ScriveDataInLettere(file, c.dataSal);
    // The words in angle brackets, here and in the contractor's line, go into the document
    // literally as places to fill in.
    file.Riga(QStringLiteral("{\\f1\\fs22  in <nome località>, tra i sottoscritti intervenuti: \\par \\par }"));
    file.Riga(QStringLiteral("\\pard\\plain \\qj\\fi-283\\li567\\sl480\\slmult1\\nowidctlpar\\widctlpar\\adjustright "
                             "\\fs20\\lang1040\\cgrid "));
    file.Riga(QStringLiteral("{\\f1\\fs22\\cgrid0 -\\tab ") + RtfTesto(rigaDirettori) + QStringLiteral("\\par }"));
    file.Riga(
        QStringLiteral("{\\f1\\fs22 -\\tab <nome>, legale rappresentante dell'Impresa assuntrice dei lavori di che "
                       "trattasi. \\par }"));
    file.Riga(QStringLiteral("\\pard \\qj\\sl480\\slmult1\\nowidctlpar\\widctlpar\\adjustright "));
    // Without rebate or increase the prices are agreed without a contract condition.
    if (ribasso.frase.isEmpty()) {
        file.Riga(QStringLiteral("{\\f1\\fs22\\cgrid0 sono stati concordati i seguenti Nuovi Prezzi Unitari in base ai "
                                 "quali "));
    } else {
        file.Riga(QStringLiteral("{\\f1\\fs22\\cgrid0 sono stati concordati i seguenti Nuovi Prezzi Unitari in base ai "
                                 "quali, con "));
        // The Italian article follows the noun that opens frase: "l'" before "Aumento", "il"
        // before "Ribasso". A non-empty frase means valore is not 0, so the two cases are enough.
        file.Riga((ribasso.valore > 0 ? QStringLiteral("l'") : QStringLiteral("il ")) + RtfTesto(ribasso.frase)
                  + QStringLiteral(", "));
    }
    file.Riga(QStringLiteral("saranno liquidate le categorie di lavoro non previste nel Progetto Originario. \\par }"));

    file.Riga(QStringLiteral("\\pard \\qc\\nowidctlpar\\widctlpar\\outlinelevel0\\adjustright "));
    file.Riga(QStringLiteral("{\\b\\f1\\fs24 ELENCO DEI NUOVI PREZZI \\par }"));
    file.Riga(QStringLiteral("\\pard\\qc\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\b\\f1\\fs24 \\par }"));
    ConverteElencoRtf(file, righeElenco, false, elenco);

    // "\\pard" drops the paragraph settings in force after the price list, so that the fiscal
    // declaration starts from its own.
    file.Riga(QStringLiteral("\\pard\\qj\\ri-9\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\fs24 \\par }"));
    file.Riga(QStringLiteral("\\pard\\plain \\s25\\qj\\fi680\\sl480\\slmult1\\nowidctlpar\\widctlpar\\adjustright "
                             "\\f1\\fs22\\lang1040\\cgrid "));
    file.Riga(QStringLiteral(
        "Agli effetti fiscali si dichiara che l'importo complessivo dei lavori di che trattasi ammonta a "));
    file.Riga(simbolo + QStringLiteral("\\~ ") + RtfTesto(c.Importo(c.nettoVariante)) + QStringLiteral(", ")
              + (p.ribasso < 0 ? QStringLiteral("al netto del ribasso anzidetto, ") : QString()));
    // The difference in figures and in words; a lower amount is said so, never as a negative.
    const double differenza = ArrotondaImporto(c.nettoVariante, QString(), c.valuta, c.decimali)
        - ArrotondaImporto(p.netto, QString(), c.valuta, c.decimali);
    const QString confronto = QStringLiteral(" rispetto al Precedente Contratto d'Appalto (pari a ") + simbolo
        + QStringLiteral(" ") + RtfTesto(c.Importo(p.netto)) + QStringLiteral(").");
    // Both amounts were rounded before the subtraction, so the comparison with zero is exact for
    // amounts that print alike: at two decimals 1000.004 against 1000.00 counts as no variation.
    // Subtracting first could announce a difference that the printed figures do not show.
    if (differenza == 0) {
        file.Riga(QStringLiteral("senza variazione di importo") + confronto);
    } else {
        const QString cifre = c.Importo(std::abs(differenza));
        // The words are made from the formatted figures, not from differenza, so that both state
        // the same amount. The sign is already gone and is carried by "maggiore" or "minore".
        const QString parole = Diconsi(CompattaLire(QString(cifre)), true, false);
        file.Riga((differenza > 0 ? QStringLiteral("con un maggiore importo di ")
                                  : QStringLiteral("con un minore importo di "))
                  + simbolo + QStringLiteral("\\~") + RtfTesto(cifre) + QStringLiteral(" (diconsi ")
                  + RtfTesto(c.valuta) + QStringLiteral(" ") + RtfTesto(parole) + QStringLiteral(")") + confronto);
    }
    // Values are given as plain text under the names declared in CampiSottomissione; a placeholder
    // added to the wording needs an entry in both places.
    const CampiTesto campi = {{QStringLiteral("Impresa"), c.dati.Impresa},
                              {QStringLiteral("Ente"), c.dati.Ente[0]},
                              {QStringLiteral("Lavori"), c.dati.Lavori}};
    file.Riga(QStringLiteral("\\par \\pard\\plain \\qj\\fi680\\sl480\\slmult1\\nowidctlpar\\widctlpar\\adjustright "
                             "\\fs20\\lang1040\\cgrid "));
    // The sentence begins with the wording from the text file and goes on with the fixed part
    // about the Ente in the next call, which also closes this group. The file's text must
    // therefore read on into "mentre lo sarà".
    file.Riga(QStringLiteral("{\\f1\\fs22\\cgrid0 ")
              + testi.Rtf(QStringLiteral("Impegno"), campi, QStringLiteral(" ")));
    file.Riga(QStringLiteral(" mentre lo sarà per l'Ente Appaltante ") + RtfTesto(c.dati.Ente[0])
              + QStringLiteral(" solo dopo intervenute le approvazioni di rito.\\par}"));
    // Two centred tab stops, at 1418 and 5954 twips, set the columns before the signatures are
    // written.
    file.Riga(QStringLiteral("\\pard\\nowidctlpar\\widctlpar\\tqc\\tx1418\\tqc\\tx5954\\adjustright"));
    ScriveFirme(file, QStringLiteral("T"), c.dati);
}

bool StampaAttoSottomissione(const ContestoAtti& c, const QStringList& righeElenco, const ContestoElenco& elenco,
                             QString& percorso, Messaggi& messaggi)
{
    // Cleared first, so that a refusal or a failed load never leaves the path of an earlier
    // document with the caller.
    percorso.clear();
    const QString rifiuto = ControllaAttoSottomissione(c, righeElenco);
    if (!rifiuto.isEmpty()) {
        messaggi.append({TipoMessaggio::Informazione, rifiuto});
        return false;
    }
    // The wording is loaded before the document is begun: if Carica fails, no temporary file has
    // been written, and messaggi was passed to it for the reason.
    TestiFissi testi;
    if (!testi.Carica(FileTestiSottomissione, SezioniSottomissione, CampiSottomissione, messaggi))
        return false;
    RtfScrittore file;
    // The three heading parts go in numeric order and before the body, which expects to continue
    // after the heading table.
    ScriveIntestazioneRtf(file, 1, 0, c.dati);
    ScriveIntestazioneRtf(file, 2, 0, c.dati);
    ScriveIntestazioneRtf(file, 3, 0, c.dati);
    StampaAttoSottomissione(file, c, RibassoDelContratto(c.dgl), righeElenco, elenco, testi);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}
