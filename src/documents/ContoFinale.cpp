/*
 * Builds the report on the final account together with the certificate of regular execution, as
 * one RTF document. The entry method first refuses incomplete data, then loads the fixed texts,
 * then fills a flat list of values and the list of the reference bills, and only after that starts
 * writing. The list is the link between reading and printing: LeggeCertificatiEmessi fixes the
 * position of each value, and the printing method finds it again by the same arithmetic on the
 * numbers of suspensions and extensions. Each failure adds a message and stops before a document
 * is written.
 */
#include "documents/ContoFinale.h"

#include "accounting/ListaSal.h"
#include "core/Calendario.h"
#include "core/Diconsi.h"
#include "core/Importi.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TestataComputo.h"
#include "documents/DocumentoStampa.h"

namespace {

// The names handed to Carica and later asked for one by one while printing. A section added to or
// renamed in the printing code has to be changed here as well.
const QStringList SezioniContoFinale = {
    QStringLiteral("Aggiudicazione"),   QStringLiteral("AttoDiCottimo"),      QStringLiteral("DanniForzaMaggiore"),
    QStringLiteral("AccordiBonari"),    QStringLiteral("LavoriEconomia"),     QStringLiteral("AssicurazioniSociali"),
    QStringLiteral("CessioniCredito"),  QStringLiteral("AvvisiAdOpponendum"), QStringLiteral("InfortuniLavoro"),
    QStringLiteral("VisitaPremessa"),   QStringLiteral("VisitaAccertamenti"), QStringLiteral("Considerazioni"),
    QStringLiteral("SommaAutorizzata"), QStringLiteral("Pagamento")};
// The same five names that CampiDelConto gives values to; the two lists must be kept in step.
const QStringList CampiContoFinale = {QStringLiteral("Impresa"), QStringLiteral("Lavori"), QStringLiteral("Ente"),
                                      QStringLiteral("Contratto"), QStringLiteral("Simbolo")};

// The list holds positions 0 to 1000.
constexpr int UltimaPosizioneConto = 1000;

// The paragraph formats end with a blank, which closes the last control word; without it the text
// that follows could be read as part of that word.
const QString FormatoTitoloConto =
    QStringLiteral("\\pard \\qj\\ri1\\sl360\\slmult0\\nowidctlpar\\widctlpar\\outlinelevel0\\adjustright ");
// The same heading format without the right indent of one twip.
const QString FormatoTitoloContoSenzaRientro =
    QStringLiteral("\\pard \\qj\\sl360\\slmult0\\nowidctlpar\\widctlpar\\outlinelevel0\\adjustright ");
// Body text has a first line indented by 566 twips, about one centimetre.
const QString FormatoTestoConto =
    QStringLiteral("\\pard \\qj\\fi566\\ri1\\sl360\\slmult0\\nowidctlpar\\widctlpar\\adjustright ");
// Three tab stops carry the amount lines: the wording starts at 567, the currency symbol at 6804,
// and the figure ends at 8931 on a right-aligned stop, so figures of different length line up.
// \plain drops the character format in force, so size and language are stated again.
const QString FormatoImportiConto =
    QStringLiteral("\\pard\\plain \\qj\\ri1\\sl360\\slmult0\\nowidctlpar\\widctlpar\\tx567\\tx6804\\tqr\\tx8931"
                   "\\outlinelevel0\\adjustright \\fs20\\lang1040\\cgrid ");

// The words go into the RTF as they are, without escaping, so they must hold no brace, backslash
// or accented letter. The \par before them leaves an empty line above the heading, in the
// heading's own format.
void TitoloConto(RtfScrittore& file, const QString& parole, bool rientro = true)
{
    file.Riga(rientro ? FormatoTitoloConto : FormatoTitoloContoSenzaRientro);
    file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0\\par ") + parole + QStringLiteral("\\par }"));
}

// A section of fixed text: its heading and its paragraphs.
void SezioneConto(RtfScrittore& file, const QString& parole, const QString& testoRtf, bool rientro = true)
{
    TitoloConto(file, parole, rientro);
    file.Riga(FormatoTestoConto);
    // The text is inserted unescaped: it has to be RTF already, as the callers get it from
    // testi.Rtf.
    file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 ") + testoRtf + QStringLiteral("\\par }"));
}

// Header line 1 date and line 4 works amount of a bill of the work folder.
bool TestataPerizia(const QString& cartella, const QString& nome, QString& data, double& importo, QString& errore)
{
    QStringList testata;
    // On failure data and importo keep their old values and errore carries the reason.
    if (!LeggeTestataComputo(UnisciPercorso(cartella, nome), testata, &errore))
        return false;
    // Ten characters are the length of a date written dd/mm/yyyy; whatever follows on the line is
    // left out.
    data = testata.at(1).left(10);
    // Only the part before the first dash is the amount: "1000-200" gives 1000. Without a dash the
    // whole text is taken.
    importo = ValNumero(testata.at(4).section(QLatin1Char('-'), 0, 0));
    return true;
}

// The values put into the fixed texts. They are passed as plain text, and of the Ente array only
// the first entry is used.
CampiTesto CampiDelConto(const ContestoAtti& c)
{
    return {{QStringLiteral("Impresa"), c.dati.Impresa},
            {QStringLiteral("Lavori"), c.dati.Lavori},
            {QStringLiteral("Ente"), c.dati.Ente[0]},
            {QStringLiteral("Contratto"), c.dati.Contratto},
            {QStringLiteral("Simbolo"), c.Simbolo()}};
}

// The rebate phrase of the variant reports: "del Ribasso Contrattuale del 12,5%",
// "dell'Aumento Contrattuale del 3%", "" without either.
QString FraseRibassoPerizie(const ContestoAtti& c, double& r)
{
    // The percentage counts only for a tender of type MassimoRibasso; for the others r is 0 and
    // the phrase empty, which the caller takes as "amounts are already net". The sign chooses the
    // wording, and since PercentualeContratto drops it, -12.5 prints as a Ribasso of 12,5%.
    r = c.dgl.Gara == TipoGara::MassimoRibasso ? c.dgl.Percentuale() : 0.0;
    if (r < 0)
        return QStringLiteral("del Ribasso Contrattuale del ") + PercentualeContratto(c.dgl) + QLatin1Char('%');
    if (r > 0)
        return QStringLiteral("dell'Aumento Contrattuale del ") + PercentualeContratto(c.dgl) + QLatin1Char('%');
    return QString();
}

// Draws all four sides of a cell with a line of 10 twips, half a point, and centres its content
// vertically. It must come before the cell's \cellx, which closes the definition of that cell.
QString BordiCellaConto()
{
    return QStringLiteral("\\clvertalc\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 "
                          "\\clbrdrr\\brdrs\\brdrw10 ");
}

// Writes one complete table row. bordi holds the right edges of the cells in twips, in rising
// order, and celle must have one entry for each edge, already in RTF and ending with its own
// \cell.
void RigaTabellaConto(RtfScrittore& file, const QList<int>& bordi, const QStringList& celle)
{
    // The row definition comes before the cells, as RTF requires; \trkeep stops a row from being
    // split between two pages.
    QString definizione = QStringLiteral("\\trowd \\trqc\\trgaph70\\trleft-70\\trkeep");
    for (int b : bordi)
        definizione += BordiCellaConto() + QStringLiteral("\\cellx%1").arg(b);
    file.Riga(definizione);
    // Each cell starts again from \pard\plain, so an alignment such as \qr set in one cell does
    // not pass into the next.
    for (const QString& cella : celle)
        file.Riga(QStringLiteral("\\pard\\plain \\nowidctlpar\\widctlpar\\intbl\\tx7230\\tqdec\\tx8931\\adjustright "
                                 "\\fs20\\lang1040\\cgrid ")
                  + cella);
    file.Riga(
        QStringLiteral("\\pard\\plain \\nowidctlpar\\widctlpar\\intbl\\adjustright \\fs20\\lang1040\\cgrid {\\row }"));
}

} // namespace

// Fills the flat list read by the printing method. With S suspensions and P extensions: 0 to 4 are
// project date, project amount, delivery, days and first deadline, 5 to 7 are empty, 8 is S, then
// come S pairs of dates, P at 9 + 2S, the P extensions, and five closing values. With S = 1 and P
// = 1 the pair sits at 9 and 10, P at 11, the extension at 12 and the last value at 17. The list
// is left empty on failure.
bool LeggeCertificatiEmessi(const ContestoAtti& c, QStringList& lista, Messaggi& messaggi)
{
    lista.clear();
    const int S = int(c.dgl.ElencoSospensioni.size());
    QStringList proroghe;
    // The extensions are one text joined by plus signs: "30+15" gives two. Empty pieces are
    // skipped, so an empty text gives none rather than one blank extension.
    for (const QString& p : c.dgl.Giorni[1].split(QLatin1Char('+')))
        if (!p.trimmed().isEmpty())
            proroghe << p.trimmed();
    const int P = int(proroghe.size());
    // 14 + 2S + P is the position of the last value, so this test is made before anything is added
    // to the list.
    if (14 + 2 * S + P > UltimaPosizioneConto) {
        messaggi.append({TipoMessaggio::Errore,
                         QStringLiteral("Il Certificato di Regolare Esecuzione non è stato prodotto: le sospensioni "
                                        "(%1) e le proroghe (%2) del lavoro sono più di quante il documento ne "
                                        "possa elencare.")
                             .arg(S)
                             .arg(P)});
        return false;
    }
    QString data, errore;
    double importo = 0;
    if (!TestataPerizia(c.cartella, c.dgl.ProgettoRiferimento, data, importo, errore)) {
        messaggi.append({TipoMessaggio::Errore,
                         QStringLiteral("Il Certificato di Regolare Esecuzione non è stato prodotto: il Progetto di "
                                        "riferimento \"%1\" non può essere letto.\n%2")
                             .arg(c.dgl.ProgettoRiferimento, errore)});
        return false;
    }
    // The three empty entries only hold their places; removing them would shift each later
    // position, S included.
    lista << data << c.Importo(importo) << c.dgl.ConsegnaLavori << c.dgl.Giorni[0].trimmed() << c.tempo.ultimazione1
          << QString() << QString() << QString() << QString::number(S);
    // Two entries for each suspension, the stop and then the restart; the restart is added even
    // when it is empty, to keep the pairs aligned.
    for (const Sospensione& s : c.dgl.ElencoSospensioni)
        lista << s.sospesi << s.ripresi;
    // The count goes before the extensions so that the entry method can read it back at 9 + 2S.
    lista << QString::number(P);
    lista += proroghe;
    lista << c.tempo.ultimazione2;
    lista << c.Importo(c.nettoLavori);
    lista << QString::number(std::max(0, c.sal - 1));
    // The advance is the starting value, to which the certified amount of each statement is added.
    // Statement k is at k - 1, and value() gives an empty string where the list is shorter.
    double pagamenti = c.dgl.certificato.Importi[Certificato::Anticipazione];
    for (int k = 1; k <= c.sal; ++k)
        pagamenti += CertificatoDelRigo(c.listaSal.value(k - 1));
    lista << c.Importo(pagamenti);
    // Both amounts are rounded before the subtraction so that the printed figures add up. With
    // 1000.004 and 300.006 at two decimals the document shows 1000.00 and 300.01, and the credit
    // is 699.99; subtracting first would show 700.00.
    lista << c.Importo(ArrotondaImporto(c.nettoLavori, QString(), c.valuta, c.decimali)
                       - ArrotondaImporto(pagamenti, QString(), c.valuta, c.decimali));
    return true;
}

// Adds one entry for each statement from 1 to the current one, with the bill it refers to and that
// bill's date and amount. The headers of all the statements must be readable: the first failure
// ends the method, and entries already added are then not to be used.
bool LeggePerizieContoFinale(const ContestoAtti& c, QList<PeriziaContoFinale>& perizie, Messaggi& messaggi)
{
    perizie.clear();
    for (int k = 1; k <= c.sal; ++k) {
        PeriziaContoFinale p;
        p.sal = k;
        QStringList testata;
        QString errore;
        if (!LeggeTestataComputo(UnisciPercorso(c.cartella, NomeSal(k)), testata, &errore)) {
            messaggi.append({TipoMessaggio::Errore,
                             QStringLiteral("Il Certificato di Regolare Esecuzione non è stato prodotto: il SAL n° %1 "
                                            "non può essere letto.\n%2")
                                 .arg(k)
                                 .arg(errore)});
            return false;
        }
        // Entry 6 of a statement's header names its bill of reference. When it is blank, the
        // statement refers to the project named in the contract record.
        p.riferimento = testata.at(6).trimmed();
        if (p.riferimento.isEmpty())
            p.riferimento = c.dgl.ProgettoRiferimento;
        if (!TestataPerizia(c.cartella, p.riferimento, p.data, p.importo, errore)) {
            messaggi.append({TipoMessaggio::Errore,
                             QStringLiteral("Il Certificato di Regolare Esecuzione non è stato prodotto: il computo di "
                                            "riferimento \"%1\" del SAL n° %2 non può essere letto.\n%3")
                                 .arg(p.riferimento)
                                 .arg(k)
                                 .arg(errore)});
            return false;
        }
        perizie << p;
    }
    return true;
}

// Writes the section on variant reports and the submission acts that go with them. It expects the
// entries in statement order, since it looks for changes between neighbours.
void ScrivePerizieContoFinale(RtfScrittore& file, const ContestoAtti& c, const QList<PeriziaContoFinale>& perizie)
{
    file.Riga(FormatoTitoloConto);
    const QString simbolo = RtfTesto(c.Simbolo());
    // The last statement decides: if its bill of reference has a name beginning with p, in either
    // case, or if there are no statements, a single sentence says that no variant was needed.
    if (perizie.isEmpty() || perizie.last().riferimento.startsWith(QLatin1Char('p'), Qt::CaseInsensitive)) {
        file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0\\par PERIZIE di VARIANTE e/o SUPPLETIVE\\par }"));
        file.Riga(FormatoTestoConto);
        file.Riga(QStringLiteral(
            "{\\f1 In virtù del normale andamento dei lavori non si è reso necessario redigere Perizie di Variante.}"));
        return;
    }
    // One report for every change of the bill of reference along the statements.
    QList<PeriziaContoFinale> diverse;
    // Each entry is compared only with the one before, ignoring case. V1, V1, V2, V1 therefore
    // gives three reports, as the return to V1 is a change too.
    for (int i = 0; i < perizie.size(); ++i)
        if (i == 0 || perizie.at(i).riferimento.compare(perizie.at(i - 1).riferimento, Qt::CaseInsensitive) != 0)
            diverse << perizie.at(i);
    file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0\\par "));
    file.Riga(diverse.size() <= 1 ? QStringLiteral(" PERIZIA di VARIANTE e/o SUPPLETIVA\\par }")
                                  : QStringLiteral(" PERIZIE di VARIANTE e/o SUPPLETIVE\\par }"));
    // FraseRibassoPerizie sets r as well as the phrase, so it has to run before contrattuale is
    // used.
    double r = 0;
    const QString frase = FraseRibassoPerizie(c, r);
    // The signed percentage is applied to the bill's amount: 1000 with r = -12.5 becomes 875, with
    // r = 3 it becomes 1030. Without a phrase the amount is left as it is.
    auto contrattuale = [&](double importo) { return frase.isEmpty() ? importo : importo * (1 + r / 100); };
    for (const PeriziaContoFinale& p : diverse) {
        file.Riga(FormatoTestoConto);
        file.Riga(QStringLiteral("{\\f1 In data\\~") + RtfTesto(p.data) + QStringLiteral(" dell'Importo di ") + simbolo
                  + QStringLiteral("\\~") + RtfTesto(c.Importo(p.importo))
                  + QStringLiteral(" approvata con\\~__________________ n.\\~______ in data\\~___________ per ")
                  + simbolo + QStringLiteral("\\~}"));
        file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 \\~") + RtfTesto(c.Importo(contrattuale(p.importo)))
                  + QStringLiteral(".\\par}"));
    }
    // A second pass, so that the acts follow after the whole list of reports instead of
    // alternating with it.
    for (const PeriziaContoFinale& p : diverse) {
        file.Riga(FormatoTitoloConto);
        file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0\\par ATTO DI SOTTOMISSIONE\\par }"));
        // The group opened here stays open across the next calls and is closed by the ".\par }" of
        // whichever branch below is taken; both branches must keep that brace.
        file.Riga(FormatoTestoConto
                  + QStringLiteral("{\\f1 n.\\~___________ di repertorio, in data\\~______________ registrato "
                                   "a\\~_____________________ il\\~____________ n.\\~________ volume\\~______ "
                                   "foglio\\~________, "));
        file.Riga(
            QStringLiteral("con il quale i lavori vennero affidati alla ditta _____________________________________ "));
        if (!frase.isEmpty()) {
            file.Riga(QStringLiteral("con l'importo di ") + simbolo + QStringLiteral("\\~")
                      + RtfTesto(c.Importo(contrattuale(p.importo))));
            file.Riga(QStringLiteral(", al netto e quindi ") + RtfTesto(frase) + QStringLiteral(".\\par }"));
        } else {
            file.Riga(QStringLiteral("con l'importo netto di ") + simbolo + QStringLiteral("\\~")
                      + RtfTesto(c.Importo(p.importo)) + QStringLiteral(".\\par }"));
        }
        file.Riga(
            QStringLiteral("{\\f1\\cf1\\cgrid0 Con tale atto furono convenuti anche n°\\~____}{\\b\\f1\\cf1\\cgrid0 "
                           " N}{\\f1\\cf1\\cgrid0 uovi }{\\b\\f1\\cf1\\cgrid0 P}{\\f1\\cf1\\cgrid0 rezzi per lavori "
                           "non contemplati nell\\rquote elenco dei prezzi di contratto.\\par }"));
    }
}

// Writes the table of the project amounts: works, sums at disposal with three lines, and two
// totals. importoProgetto is plain text and is escaped here, so an already escaped text would be
// escaped twice.
void ScriveImportiContoFinale(RtfScrittore& file, const QString& importoProgetto)
{
    // Ends the cell and closes the brace that each cell text opens, so each text must leave
    // exactly one group open.
    const QString cella = QStringLiteral("\\cell }");
    RigaTabellaConto(file, {284, 7191, 9138},
                     {QStringLiteral("\\qc {\\b\\f1 A") + cella,
                      QStringLiteral("{\\b\\f1 Per lavori a base d'asta") + cella,
                      QStringLiteral("\\qr {\\b\\f1 ") + RtfTesto(importoProgetto) + cella});
    RigaTabellaConto(file, {284, 7191, 9138},
                     {QStringLiteral("\\qc {\\b\\f1 B") + cella,
                      QStringLiteral("{\\b\\f1 Per somme a disposizione dell\\rquote Amministrazione") + cella,
                      QStringLiteral("{\\f1 ") + cella});
    static const char* const righe[] = {"Rigo 1", "Rigo 2", "Rigo 3 ecc."};
    for (int i = 0; i < 3; ++i) {
        const QString numero = QString::number(i + 1);
        // The number is written twice: \pntext holds it as plain text for readers without
        // automatic numbering, while the \pn group, marked as skippable by \*, describes the
        // numbering itself.
        RigaTabellaConto(
            file, {290, 5245, 7191, 9138},
            {QStringLiteral("{\\f1 ") + cella,
             QStringLiteral("\\fi-360\\li360 {\\pntext\\f1 ") + numero
                 + QStringLiteral(")\\tab}{\\*\\pn \\pnlvlbody\\pndec\\pnstart") + numero
                 + QStringLiteral("\\pnindent360\\pnhang{\\pntxta )}}{\\f1 ") + QString::fromLatin1(righe[i]) + cella,
             QStringLiteral("\\qr {\\f1 ") + (i == 0 ? QStringLiteral("999.999.999.999") : QString()) + cella,
             QStringLiteral("{\\f1 ") + cella});
    }
    // The total rows give only the last two edges, so one wide cell takes the room of the inner
    // ones and the amount column still lines up at 7191 and 9138.
    RigaTabellaConto(
        file, {7191, 9138},
        {QStringLiteral("\\qr {\\b\\f1 Totale Somme a disposizione") + cella, QStringLiteral("{\\f1 ") + cella});
    RigaTabellaConto(file, {7191, 9138},
                     {QStringLiteral("\\qr {\\b\\f1 Totale") + cella, QStringLiteral("{\\f1 ") + cella});
}

// Returns the reason for not producing the document, or an empty string when it can be produced.
// The missing data are gathered first and reported in one message, so the user does not find them
// one at a time.
QString ControllaRegolareEsecuzione(const ContestoAtti& c)
{
    QStringList manca;
    if (c.sal <= 0)
        manca << MancaDato::Sal;
    if (DirettoriLavori(c.dati).trimmed().isEmpty())
        manca << MancaDato::Direttori;
    if (c.dati.Rup.trimmed().isEmpty())
        manca << QStringLiteral("il Responsabile del Procedimento (Professionisti del lavoro)");
    if (c.dati.Impresa.trimmed().isEmpty())
        manca << MancaDato::Impresa;
    if (!DataImpostata(c.dgl.ConsegnaLavori))
        manca << MancaDato::Consegna;
    // The computed deadline is tested rather than the days themselves: if no date came out of the
    // calculation, the contract days are reported as missing.
    if (!DataImpostata(c.tempo.ultimazione1))
        manca << MancaDato::GiorniContratto;
    if (!DataImpostata(c.dataUltimazione))
        manca << MancaDato::Ultimazione;
    if (!DataImpostata(c.dataSal))
        manca << MancaDato::DataDocumento;
    // Asked only when there is a statement; otherwise the missing statement is already in the list
    // and explains the missing certificate.
    if (c.sal > 0 && !c.certificatoCalcolato)
        manca << MancaDato::Certificato;
    // The two dates are compared only when nothing is missing, because then both are known to be
    // real days. A document dated on the day of completion is accepted.
    if (manca.isEmpty() && LeggeData(c.dataSal) < LeggeData(c.dataUltimazione))
        return QStringLiteral("Il Certificato di Regolare Esecuzione non è stato prodotto: la data del documento (%1) "
                              "precede quella di ultimazione dei lavori (%2).")
            .arg(c.dataSal, c.dataUltimazione);
    return MessaggioDatiMancanti(QStringLiteral("Il Certificato di Regolare Esecuzione"), manca);
}

// Writes the body in reading order: report, final account, site visit, certificate, signatures. It
// expects data that passed ControllaRegolareEsecuzione, a conto whose sospensioni and proroghe
// match its list, and a file whose headings are already written. Many RTF groups span several
// calls, so lines cannot be moved or dropped without checking the braces.
void StampaRegolareEsecuzione(RtfScrittore& file, const ContestoAtti& c, const TestiFissi& testi,
                              const ContoFinaleLetto& conto, const QList<PeriziaContoFinale>& perizie)
{
    const CampiTesto campi = CampiDelConto(c);
    const QString simbolo = RtfTesto(c.Simbolo());
    const QString direttori = DirettoriLavori(c.dati);
    const bool plurale = PiuDirettori(direttori);
    // Asked for without the leading blank of the plural form, since the sentence on the site visit
    // puts its own blank before it.
    const QString frase = RtfTesto(FraseDirettori(direttori, false));
    const QString impresa = RtfTesto(c.dati.Impresa);
    const QString netto = RtfTesto(conto.Netto());
    const QString pagamenti = RtfTesto(conto.Pagamenti());
    const QString credito = RtfTesto(conto.Credito());

    file.Riga(
        QStringLiteral("\\pard \\qc\\sl360\\slmult0\\keepn\\nowidctlpar\\widctlpar\\outlinelevel0\\adjustright "));
    file.Riga(QStringLiteral("{\\b\\f1\\fs28\\cf1\\cgrid0\\par\\par RELAZIONE SUL CONTO FINALE\\par }"));
    file.Riga(QStringLiteral("\\pard \\qc\\sl360\\slmult0\\nowidctlpar\\widctlpar\\outlinelevel0\\adjustright "));
    file.Riga(QStringLiteral("{\\b\\f1\\fs28\\cf1\\cgrid0 e\\par CERTIFICATO DI REGOLARE ESECUZIONE}"));
    file.Riga(QStringLiteral("{\\f1\\fs24\\cgrid0\\par }"));

    // The project and its amounts.
    const QString importoProgetto = RtfTesto(conto.Voce(1));
    file.Riga(FormatoTitoloConto);
    file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0\\par\\par PERIZIA}{\\f1\\fs24\\cgrid0\\par }"));
    file.Riga(QStringLiteral("\\pard \\qj\\fi567\\ri1\\sl360\\slmult0\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(
        QStringLiteral("{\\f1\\cf1\\cgrid0 In data\\~") + RtfTesto(conto.Voce(0)) + QStringLiteral(" dell'Importo di ")
        + simbolo + QStringLiteral("\\~") + importoProgetto
        + QStringLiteral(" approvata con\\~__________________ n.\\~______ in data\\~___________ per l'importo di ")
        + simbolo + QStringLiteral("\\~}"));
    file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 \\~") + importoProgetto
              + QStringLiteral("}{\\f1\\cf1\\cgrid0 , così ripartito:}"));
    file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0\\par\\par }"));
    // Takes the raw value and not importoProgetto, which has been escaped above.
    ScriveImportiContoFinale(file, conto.Voce(1));

    TitoloConto(file, QStringLiteral("AGGIUDICAZIONE DEI LAVORI"));
    file.Riga(FormatoTestoConto);
    file.Riga(QStringLiteral("{\\f1 Con deliberazione}{\\b\\f1\\fs22 \\~}{\\f1\\fs22 ___________________}"));
    file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 ") + testi.Rtf(QStringLiteral("Aggiudicazione"), campi)
              + QStringLiteral("\\par }"));

    TitoloConto(file, QStringLiteral("CONSEGNA DEI LAVORI"));
    file.Riga(FormatoTestoConto);
    // Positions 2, 3 and 4 are the delivery date, the contract days and the deadline before
    // suspensions and extensions.
    file.Riga(QStringLiteral("{\\f1 In data ") + RtfTesto(conto.Voce(2))
              + QStringLiteral(" e siccome la durata era stabilita in giorni ") + RtfTesto(conto.Voce(3))
              + QStringLiteral(" dall'inizio, il termine scadeva il ") + RtfTesto(conto.Voce(4))
              + QStringLiteral(".\\par}"));

    SezioneConto(file, QStringLiteral("ATTO DI COTTIMO"), testi.Rtf(QStringLiteral("AttoDiCottimo"), campi));

    ScrivePerizieContoFinale(file, c, perizie);

    const int S = conto.sospensioni;
    if (S > 0) {
        TitoloConto(file, QStringLiteral("SOSPENSIONI E RIPRESE DEI LAVORI"));
        file.Riga(FormatoTestoConto);
        file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 I lavori furono sospesi e ripresi con i seguenti verbali:\\par}"));
        file.Riga(
            QStringLiteral("\\pard \\qj\\li708\\ri284\\sl240\\slmult0\\nowidctlpar\\widctlpar\\tx1843\\tx4395\\tx4962"
                           "\\tx5812\\adjustright "));
        for (int k = 1; k <= S; ++k) {
            // The first line names the report in full, the later ones show a ditto mark: \'93 is a
            // double quotation mark in the Windows character set.
            file.Riga(k == 1 ? QStringLiteral("{\\b\\f1\\cf1\\cgrid0 Verbale di \\tab sospensione \\tab }")
                             : QStringLiteral("{\\b\\f1\\cf1\\cgrid0       \\'93\\tab sospensione \\tab }"));
            file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 n° %1\\tab in data\\tab }").arg(k));
            // The pair of suspension k is at 7 + 2k and 8 + 2k: 9 and 10 for the first, 11 and 12
            // for the second.
            file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 ") + RtfTesto(conto.Voce(7 + 2 * k))
                      + QStringLiteral("\\par}"));
            file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0       \\'93\\tab ripresa\\tab \\tab }"));
            file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 in data\\tab }{\\b\\f1\\cf1\\cgrid0 ")
                      + RtfTesto(conto.Voce(8 + 2 * k)) + QStringLiteral("\\par }"));
        }
    } else {
        file.Riga(QStringLiteral("{\\par }"));
    }
    if (conto.proroghe > 0) {
        file.Riga(FormatoTitoloConto);
        file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 PROROGHE\\par}"));
        file.Riga(FormatoTestoConto);
        file.Riga(QStringLiteral(
            "{\\f1\\cf1\\cgrid0 Durante la esecuzione dei lavori, furono concesse le seguenti proroghe:\\par}"));
        file.Riga(QStringLiteral(
            "\\pard \\qj\\fi566\\ri1\\sl360\\slmult0\\nowidctlpar\\widctlpar\\tqr\\tx1701\\tx1985\\adjustright"));
        // The extensions begin right after their count, at 10 + 2S: with one suspension the first
        // is at 12.
        for (int p = 0; p < conto.proroghe; ++p)
            file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 Giorni\\tab ") + RtfTesto(conto.Voce(10 + 2 * S + p))
                      + QStringLiteral("\\tab per _______________________________\\par}"));
    }

    TitoloConto(file, QStringLiteral("SCADENZA DEFINITIVA DEL TEMPO UTILE"), false);
    file.Riga(FormatoTestoConto);
    file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 Per effetto delle proroghe e delle sospensioni il tempo utile è stato "
                             "quindi protratto a tutto il\\~}"));
    file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 ") + RtfTesto(conto.Ultimazione2()) + QStringLiteral(".\\par}"));

    // The completion, known from the completion date of the acts, measured against the
    // deadline with suspensions and extensions.
    TitoloConto(file, QStringLiteral("ULTIMAZIONE DEI LAVORI"), false);
    file.Riga(FormatoTestoConto);
    file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 L'ultimazione dei lavori è avvenuta in data\\~}"));
    file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 ") + RtfTesto(c.dataUltimazione) + QStringLiteral("}"));
    // The deadline with suspensions and extensions is preferred; if it is not a real date, the
    // first deadline at position 4 is used.
    const QDate termine = LeggeData(DataImpostata(conto.Ultimazione2()) ? conto.Ultimazione2() : conto.Voce(4));
    // Completion on the very day of the deadline is in time. With no valid deadline at all the
    // works also count as in time.
    const bool inTempo = !termine.isValid() || LeggeData(c.dataUltimazione) <= termine;
    file.Riga(
        inTempo ? QStringLiteral(
            "{\\f1\\cf1\\cgrid0 , come risulta dal verbale in pari data e quindi in tempo utile.\\par}")
                : QStringLiteral("{\\f1\\cf1\\cgrid0 , come risulta dal verbale in pari data e quindi oltre i termini "
                                 "contrattuali.\\par}"));

    SezioneConto(file, QStringLiteral("DANNI DI FORZA MAGGIORE"),
                 testi.Rtf(QStringLiteral("DanniForzaMaggiore"), campi), false);
    SezioneConto(file, QStringLiteral("ACCORDI BONARI INTERVENUTI"), testi.Rtf(QStringLiteral("AccordiBonari"), campi),
                 false);
    SezioneConto(file, QStringLiteral("LAVORI IN ECONOMIA"), testi.Rtf(QStringLiteral("LavoriEconomia"), campi), false);

    TitoloConto(file, QStringLiteral("CONTO FINALE E CREDITO RESIDUO DELL'IMPRESA"));
    file.Riga(FormatoTestoConto);
    file.Riga(
        QStringLiteral("{\\f1\\cf1\\cgrid0 Il conto finale dei lavori, compilato in data\\~______________ e firmato "
                       "dall'Impresa con/senza riserve, ammonta:\\par }"));
    file.Riga(FormatoImportiConto);
    // The group opened here covers the whole calculation and is closed after the credit, six calls
    // further down. The tabs follow the three stops of FormatoImportiConto.
    file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 \\tab a nette\\tab ") + simbolo + QStringLiteral("\\tab ") + netto);
    file.Riga(QStringLiteral("\\par \\tab a dedurre gli acconti corrisposti all'Impresa in base a"));
    file.Riga(QStringLiteral("\\par \\tab n. ") + RtfTesto(conto.Certificati())
              + QStringLiteral(" certificati per l'ammontare complessivo di"));
    file.Riga(QStringLiteral("\\tab ") + simbolo + QStringLiteral("\\tab ") + pagamenti);
    file.Riga(QStringLiteral("\\par \\tab resta il credito dell'Impresa, a saldo"));
    file.Riga(QStringLiteral("\\tab ") + simbolo + QStringLiteral("\\tab ") + credito + QStringLiteral("\\par }"));

    SezioneConto(file, QStringLiteral("ASSICURAZIONI SOCIALI"),
                 testi.Rtf(QStringLiteral("AssicurazioniSociali"), campi));
    SezioneConto(file, QStringLiteral("CESSIONI DI CREDITO"), testi.Rtf(QStringLiteral("CessioniCredito"), campi));
    SezioneConto(file, QStringLiteral("AVVISI AD OPPONENDUM"), testi.Rtf(QStringLiteral("AvvisiAdOpponendum"), campi));
    SezioneConto(file, QStringLiteral("INFORTUNI SUL LAVORO"), testi.Rtf(QStringLiteral("InfortuniLavoro"), campi));

    TitoloConto(file, QStringLiteral("VISITA SUI LUOGHI"));
    file.Riga(FormatoTestoConto);
    // One sentence made of fixed text, the directors' phrase and the findings; only the verb
    // changes with the number of directors.
    file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 ") + testi.Rtf(QStringLiteral("VisitaPremessa"), campi)
              + QStringLiteral(" ") + frase + QStringLiteral(" il giorno\\~____________ ")
              + (plurale ? QStringLiteral("si sono recati ") : QStringLiteral("si è recato "))
              + QStringLiteral("nel sito dei lavori alla presenza dei signori: ________________. ")
              + testi.Rtf(QStringLiteral("VisitaAccertamenti"), campi) + QStringLiteral("\\par }"));

    // The certificate.
    file.Riga(
        QStringLiteral("\\pard \\qc\\sl360\\slmult0\\keepn\\nowidctlpar\\widctlpar\\outlinelevel0\\adjustright "));
    file.Riga(QStringLiteral("{\\b\\f1\\ul\\cf1\\cgrid0\\par CERTIFICATO  DI  REGOLARE   ESECUZIONE\\par\\par}"));
    file.Riga(FormatoTitoloConto);
    file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 Considerato:\\par}"));
    // A hanging indent: the dash stands at 567 twips and the text after the tab at 1134. This part
    // opens no group, so the font and size set here last until the next \plain.
    file.Riga(QStringLiteral(
        "\\pard\\plain \\s17\\qj\\fi-567\\li1134\\ri1\\sl360\\slmult0\\nowidctlpar\\widctlpar\\adjustright "
        "\\f1\\fs20\\cf1\\lang1040 "));
    file.Riga(QStringLiteral("- che\\tab i lavori sopra indicati eseguiti dall'Impresa ") + impresa
              + QStringLiteral(" corrispondono a quelli previsti dalla perizia approvata;"));
    // Each later item begins with the \par that ends the item before it, which is why the first
    // item has none and why an empty section leaves no blank line.
    for (const Capoverso& p : testi.Sezione(QStringLiteral("Considerazioni")))
        file.Riga(QStringLiteral("\\par - che\\tab ") + TestiFissi::RtfCapoverso(p.testo, campi));
    file.Riga(
        QStringLiteral("\\par - che,\\tab eseguita la completa revisione tecnico-contabile, l'importo dei lavori, "
                       "giusta le risultanze dello stato finale accettato senza/con riserve dell\\rquote Impresa, si "
                       "conferma/rettifica in nette ")
        + simbolo + QStringLiteral("\\~") + netto + QStringLiteral(";"));
    for (const Capoverso& p : testi.Sezione(QStringLiteral("SommaAutorizzata")))
        file.Riga(QStringLiteral("\\par - che\\tab ") + TestiFissi::RtfCapoverso(p.testo, campi));
    // A missing INAIL policy number does not stop the document: a line to fill in by hand is
    // printed instead.
    const QString polizza = c.dati.Inail[1].trimmed().isEmpty() ? QStringLiteral("______________")
                                                                : RtfTesto(c.dati.Inail[1].trimmed());
    file.Riga(
        QStringLiteral("\\par - che\\tab gli operai vennero regolarmente assicurati contro gli infortuni sul lavoro "));
    file.Riga(QStringLiteral("con polizza INAIL n.\\~") + polizza);
    file.Riga(QStringLiteral(" con effetto dal\\~______________ al\\~___________ "));
    file.Riga(
        QStringLiteral("e che non sono pervenute denunzie di inadempienza all'obbligo delle assicurazioni sociali;"));
    // The initial \par ends the last item of the list. The bold group opened at the end of this
    // line is closed after the verb in the next call.
    file.Riga(QStringLiteral(
        "\\par \\pard\\plain \\qc\\sl360\\slmult0\\keepn\\nowidctlpar\\widctlpar\\outlinelevel3\\adjustright "
        "\\fs20\\lang1040\\cgrid {\\b\\f1\\cgrid0"));
    file.Riga(QStringLiteral("\\par ")
              + (plurale ? QStringLiteral("C E R T I F I C A N O") : QStringLiteral("C E R T I F I C A"))
              + QStringLiteral("\\par\\par }"));
    file.Riga(QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("\\pard\\plain \\s16\\qj\\fi566\\ri1\\sl360\\slmult0\\nowidctlpar\\widctlpar\\adjustright "
                             "\\f1\\fs20\\cf1\\lang1040 "));
    file.Riga(QStringLiteral("che i lavori di cui sopra sono stati regolarmente eseguiti "));
    file.Riga(QStringLiteral("dall'Impresa ") + impresa + QStringLiteral("\\par"));
    file.Riga(FormatoImportiConto);
    file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 \\tab e liquida il relativo importo in nette"));
    file.Riga(QStringLiteral("\\tab ") + simbolo + QStringLiteral("\\tab ") + netto);
    file.Riga(QStringLiteral("\\par \\tab da cui detraendo gli acconti corrisposti in corso d\\rquote opera per\\tab ")
              + simbolo + QStringLiteral("\\tab ") + pagamenti);
    file.Riga(QStringLiteral("\\par \\tab }{\\b\\f1\\cf1\\cgrid0 resta il credito dell'Impresa}"));
    file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 \\tab ") + simbolo + QStringLiteral("\\tab ") + credito
              + QStringLiteral("\\par}"));
    // The residual credit in words, in the work's currency.
    const double residuo = ValNumero(CompattaLire(QString(conto.Credito())));
    QString parole = Diconsi(QString::number(residuo, 'f', c.decimali), true, false);
    // If no words come back, a blank line to fill in takes their place, so the brackets are not
    // left empty.
    if (parole.isEmpty())
        parole = QStringLiteral("______________________________________________");
    file.Riga(FormatoTestoConto);
    file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 \\tab (diconsi ") + RtfTesto(c.valuta) + QStringLiteral("\\~")
              + RtfTesto(parole) + QStringLiteral(") ") + testi.Rtf(QStringLiteral("Pagamento"), campi)
              + QStringLiteral("\\par }"));
    file.Riga(QStringLiteral("{\\f1\\fs22\\par\\par data: ") + RtfTesto(c.dataSal) + QStringLiteral("\\par\\par}"));
    ScriveFirme(file, QStringLiteral("T1"), c.dati);
    file.Riga(QStringLiteral("\\pard\\qc"));
    file.Riga(QStringLiteral("{\\par\\par\\par\\par\\par"));
    file.Riga(QStringLiteral("\\f1 Il responsabile del procedimento\\par}"));
    file.Riga(QStringLiteral("{\\f1\\b ") + RtfTesto(c.dati.Rup));
    // The first brace closes the group of the name. The second has no opening in this method: an
    // RTF document is itself one group, so nothing can be written after it.
    file.Riga(QStringLiteral("}}"));
}

// Produces the whole document, or returns false with percorso empty and the reason in messaggi.
// Missing data are reported as information, unreadable bills as errors. The writer is created only
// after all the reading has succeeded.
bool StampaRegolareEsecuzione(const ContestoAtti& c, QString& percorso, Messaggi& messaggi)
{
    percorso.clear();
    const QString rifiuto = ControllaRegolareEsecuzione(c);
    if (!rifiuto.isEmpty()) {
        messaggi.append({TipoMessaggio::Informazione, rifiuto});
        return false;
    }
    TestiFissi testi;
    if (!testi.Carica(FileTestiContoFinale, SezioniContoFinale, CampiContoFinale, messaggi))
        return false;
    ContoFinaleLetto conto;
    // Set before the list is used, because the position of the extensions count on the next step
    // depends on it: with one suspension it is read at 11.
    conto.sospensioni = int(c.dgl.ElencoSospensioni.size());
    if (!LeggeCertificatiEmessi(c, conto.lista, messaggi))
        return false;
    conto.proroghe = int(ValNumero(conto.Voce(9 + 2 * conto.sospensioni)));
    QList<PeriziaContoFinale> perizie;
    if (!LeggePerizieContoFinale(c, perizie, messaggi))
        return false;
    RtfScrittore file;
    // The three heading parts are written in this order, before the body.
    ScriveIntestazioneRtf(file, 1, 0, c.dati);
    ScriveIntestazioneRtf(file, 2, 0, c.dati);
    ScriveIntestazioneRtf(file, 3, 0, c.dati);
    StampaRegolareEsecuzione(file, c, testi, conto, perizie);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}
