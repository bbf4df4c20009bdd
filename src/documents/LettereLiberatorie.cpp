/*
 * Writes the five pages of letters as one RTF document. The overload with percorso runs the whole
 * job: it checks the data, loads the fixed texts, prints the heading in modes 1, 2 and 3, and
 * hands the writer to the page-by-page overload before saving the temporary document. Pages 1 to 4
 * open a group after their heading and end through ChiudePaginaLettere, which signs, breaks the
 * page and closes that group; page 5 closes its own. Section and field names are shared between
 * loading and printing, so both sides must change together.
 */
#include "documents/LettereLiberatorie.h"

#include "core/Calendario.h"
#include "documents/DocumentoStampa.h"

namespace {

const QStringList SezioniLettere = {QStringLiteral("CessioniCredito"), QStringLiteral("AvvisiAdOpponendum"),
                                    QStringLiteral("FineLavoro"), QStringLiteral("CertificatoSindaco")};
// The field names declared to Carica. CampiDelleLettere supplies the values under the same five
// names, so a field added to one list belongs in the other too.
const QStringList CampiLettere = {QStringLiteral("Impresa"), QStringLiteral("Lavori"), QStringLiteral("Ente"),
                                  QStringLiteral("Consegna"), QStringLiteral("Ultimazione")};

// The last brace has no partner here: it closes the group the page opened with ApreGruppo. A page
// without that call would close an outer group instead.
const QString FinePaginaLettere = QStringLiteral("\\par \\page \\par }");

// The completion the letters announce: the date chosen for the acts, the document date while
// none is chosen.
QString UltimazioneLettere(const ContestoAtti& c)
{
    // The check, the text fields and page 3 take the date from here, so the date that was tested
    // is the one printed.
    return DataImpostata(c.dataUltimazione) ? c.dataUltimazione : c.dataSal;
}

CampiTesto CampiDelleLettere(const ContestoAtti& c)
{
    return {{QStringLiteral("Impresa"), c.dati.Impresa},
            {QStringLiteral("Lavori"), c.dati.Lavori},
            {QStringLiteral("Ente"), c.dati.Ente[0]},
            {QStringLiteral("Consegna"), c.dgl.ConsegnaLavori},
            {QStringLiteral("Ultimazione"), UltimazioneLettere(c)}};
}

// The directors' paragraph and the centred word of the first two pages.
void ScriveDichiarante(RtfScrittore& file, const QString& frase)
{
    file.Riga(QStringLiteral("\\pard \\fi709\\sl480\\slmult0\\nowidctlpar\\widctlpar\\adjustright"));
    file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 ") + RtfTesto(frase) + QStringLiteral("}"));
    file.Riga(QStringLiteral("{\\f1\\fs24\\cgrid0 \\par }"));
}

// The word goes in unescaped, so it must be valid RTF already; the callers pass plain capitals
// spaced with blanks.
void ScriveParolaCentrata(RtfScrittore& file, const QString& parola)
{
    file.Riga(QStringLiteral("\\pard \\sl480\\slmult0\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 \\par }"));
    file.Riga(QStringLiteral("\\pard \\qc\\sl480\\slmult0\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 ") + parola + QStringLiteral("}"));
    file.Riga(QStringLiteral("{\\f1\\fs24\\cgrid0 \\par \\par}"));
}

// testoRtf is finished RTF from testi.Rtf and must not be escaped again, or its control words
// would print as text. Of the two blanks before it, the first ends the control word \cgrid0 and
// the second is the printed space after CHE.
void ScriveChe(RtfScrittore& file, const QString& testoRtf)
{
    file.Riga(QStringLiteral("\\pard \\qj\\sl480\\slmult0\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 CHE,}"));
    file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0  ") + testoRtf + QStringLiteral("\\par }"));
}

// A page ends with the signatures and the page break; the page's own group, opened after its
// heading, closes with the break.
void ChiudePaginaLettere(RtfScrittore& file, const DatiLavoroDocumenti& dati)
{
    // Signatures come first: the constant below breaks the page and closes its group, so text
    // written after it would land on the next page.
    ScriveFirme(file, QStringLiteral("L"), dati);
    file.Riga(FinePaginaLettere);
}

// "Sede di" and the town underlined in spaced capitals; a blank while the setting is empty.
QString SedeDi(const QString& citta)
{
    const QString c = citta.trimmed();
    // Capitals come before the escaping, because the other order would also change letters inside
    // control words. The string opens and closes its own underlined group, so it fits inside an
    // addressee's group that is still open.
    return QStringLiteral("\\par Sede di {\\ul\\expndtw40 ")
        + (c.isEmpty() ? QStringLiteral("____________________") : RtfTesto(c.toUpper())) + QStringLiteral("}");
}

// testo is plain text and gets escaped; vuoto is returned as it stands, so it must be RTF already.
// Blanks alone count as empty.
QString OVuoto(const QString& testo, const QString& vuoto)
{
    return testo.trimmed().isEmpty() ? vuoto : RtfTesto(testo.trimmed());
}

} // namespace

QString ControllaLettereLiberatorie(const ContestoAtti& c)
{
    QStringList manca;
    if (DirettoriLavori(c.dati).trimmed().isEmpty())
        manca << MancaDato::Direttori;
    if (c.dati.Impresa.trimmed().isEmpty())
        manca << MancaDato::Impresa;
    if (!DataImpostata(c.dgl.ConsegnaLavori))
        manca << MancaDato::Consegna;
    // Because of the fallback in UltimazioneLettere, this is missing just when the completion date
    // and the document date are both unset.
    if (!DataImpostata(UltimazioneLettere(c)))
        manca << MancaDato::Ultimazione;
    // The dates are compared once nothing is missing, so both are known to be set. The test is
    // strict: delivery and completion both on 10 March pass, completion on 9 March is refused.
    if (manca.isEmpty() && LeggeData(UltimazioneLettere(c)) < LeggeData(c.dgl.ConsegnaLavori))
        return QStringLiteral("Le Lettere Liberatorie non sono state prodotte: la data di ultimazione dei lavori (%1) "
                              "precede quella della loro consegna (%2).")
            .arg(UltimazioneLettere(c), c.dgl.ConsegnaLavori);
    return MessaggioDatiMancanti(QStringLiteral("Il documento delle Lettere Liberatorie"), manca);
}

// Expects the heading already written in modes 1, 2 and 3, so page 1 starts straight with its
// group, while pages 2 to 5 print mode 3 themselves. The required names are not tested again here;
// ControllaLettereLiberatorie must have passed.
void StampaLettereLiberatorie(RtfScrittore& file, const ContestoAtti& c, const TestiFissi& testi)
{
    const DatiLavoroDocumenti& dati = c.dati;
    const CampiTesto campi = CampiDelleLettere(c);
    const QString direttori = DirettoriLavori(dati);
    const bool plurale = PiuDirettori(direttori);
    const QString frase = FraseDirettori(direttori);

    // Page 1: the credits not assigned (its heading is the document's).
    file.ApreGruppo();
    file.Riga(
        QStringLiteral("\\pard\\plain \\s15\\ri651\\nowidctlpar\\widctlpar\\adjustright \\f2\\fs20\\lang1040\\cgrid"));
    file.Riga(QStringLiteral("{\\par }"));
    file.Riga(QStringLiteral("\\pard\\plain \\nowidctlpar\\widctlpar\\adjustright \\fs20\\lang1040\\cgrid"));
    file.Riga(QStringLiteral("{\\b\\f1\\ul\\cf1\\cgrid0\\par }"));
    ScriveDichiarante(file, frase);
    // The negative first-line indent cancels the left one, so the VISTI and VISTA lines begin at
    // the margin while their wrapped lines start 709 twips in.
    file.Riga(QStringLiteral("\\pard \\fi-709\\li709\\sl480\\slmult0\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 VISTI\\tab }"));
    file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 gli atti del proprio ufficio:}"));
    file.Riga(QStringLiteral("{\\f1\\fs24\\cgrid0 \\par }"));
    file.Riga(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 VISTA\\tab }"));
    file.Riga(QStringLiteral(
        "{\\f1\\cf1\\cgrid0 la circolare del Ministero dei Lavori Pubblici del 15 dicembre 1937 n° 32268-129;}"));
    file.Riga(QStringLiteral("{\\f1\\fs24\\cgrid0 \\par }"));
    ScriveParolaCentrata(file, plurale ? QStringLiteral("D I C H I A R A N O") : QStringLiteral("D I C H I A R A"));
    ScriveChe(file, testi.Rtf(QStringLiteral("CessioniCredito"), campi));
    ChiudePaginaLettere(file, dati);

    // Page 2: the substitute declaration on the notices to creditors.
    ScriveIntestazioneRtf(file, 3, 0, dati);
    file.ApreGruppo();
    file.Riga(QStringLiteral(
        "\\pard\\plain \\s15\\ri651\\nowidctlpar\\widctlpar\\adjustright \\f2\\fs20\\lang1040\\cgrid {"));
    file.Riga(QStringLiteral("\\par }"));
    file.Riga(QStringLiteral("\\pard \\qc\\sl480\\slmult0\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\b\\f1\\ul\\cf1\\cgrid0 \\par "));
    file.Riga(QStringLiteral("DICHIARAZIONE SOSTITUTIVA AVVISI AD OPPONENDUM}"));
    file.Riga(QStringLiteral("{\\f1\\fs24\\cgrid0 \\par \\par}"));
    ScriveDichiarante(file, frase);
    ScriveParolaCentrata(file, plurale ? QStringLiteral("C E R T I F I C A N O") : QStringLiteral("C E R T I F I C A"));
    ScriveChe(file, testi.Rtf(QStringLiteral("AvvisiAdOpponendum"), campi));
    ChiudePaginaLettere(file, dati);

    // Page 3: the end of the works told to the institutions.
    ScriveIntestazioneRtf(file, 3, 1, dati);
    file.ApreGruppo();
    const DestinatariLettere& d = c.destinatari;
    file.Riga(QStringLiteral("\\pard \\s15\\qr\\fi4000\\nowidctlpar\\widctlpar\\adjustright"));
    // An addressee's group runs over several lines: this one closes at the start of the next
    // addressee, the third at the \par \par } after its town. A line added in between must keep
    // its braces balanced.
    file.Riga(QStringLiteral("{\\f1 Spett/le ISTITUTO NAZIONALE DELLA"));
    file.Riga(QStringLiteral("\\par PREVIDENZA SOCIALE"));
    file.Riga(SedeDi(d.sedeInps));
    file.Riga(QStringLiteral("\\par }{\\f1 Spett/le ISTITUTO NAZIONALE PER"));
    file.Riga(QStringLiteral("\\par ASSICURAZIONE INFORTUNI SUL"));
    file.Riga(QStringLiteral("\\par LAVORO"));
    file.Riga(SedeDi(d.sedeInail));
    // An empty name or address prints a blank to fill in by hand; unset offices do not stop the
    // letters, since the check does not look at them.
    file.Riga(QStringLiteral("\\par }{\\f1 Spett/le ")
              + OVuoto(d.cassaEdile, QStringLiteral("CASSA EDILE ____________")));
    file.Riga(QStringLiteral("\\par ") + OVuoto(d.indirizzoCassa, QStringLiteral("Via ____________________")));
    file.Riga(SedeDi(d.sedeCassa));
    file.Riga(QStringLiteral("\\par \\par }"));
    file.Riga(QStringLiteral("\\pard \\s15\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\b\\f1\\fs24\\ul\\ COMUNICAZIONE DI FINE LAVORO"));
    file.Riga(QStringLiteral("\\par }"));
    file.Riga(QStringLiteral("\\pard \\s15\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\fs24\\cgrid0"));
    file.Riga(QStringLiteral("\\par }"));
    file.Riga(QStringLiteral("\\pard \\s15\\ri651\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\par }"));
    // This page writes the heading twice: with 1 before its group was opened, and here below the
    // addressees, with -1 when LogoUtente is set and 0 otherwise. This second call falls inside
    // the page's group, which is still open.
    ScriveIntestazioneRtf(file, 3, dati.LogoUtente ? -1 : 0, dati);
    const QString ultimazione = RtfTesto(UltimazioneLettere(c));
    file.Riga(QStringLiteral(
        "\\pard\\plain \\qj\\s15\\ri651\\nowidctlpar\\widctlpar\\adjustright \\f2\\fs20\\lang1040\\cgrid "));
    file.Riga(QStringLiteral("{\\i CONSEGNA DEI LAVORI\\tab\\tab\\tab in data }"));
    file.Riga(QStringLiteral("{\\b\\i ") + RtfTesto(c.dgl.ConsegnaLavori) + QStringLiteral("}"));
    // The start of the works gets its own line when it is set and differs from the delivery.
    // Trimmed texts are compared, not dates, so the same day written in two forms counts as
    // different.
    if (c.dgl.InizioLavori.trimmed() != c.dgl.ConsegnaLavori.trimmed() && DataImpostata(c.dgl.InizioLavori)) {
        file.Riga(QStringLiteral("{\\par\\i INIZIO effettivo DEI LAVORI\\tab\\tab in data }"));
        file.Riga(QStringLiteral("{\\b\\i ") + RtfTesto(c.dgl.InizioLavori) + QStringLiteral("}"));
    }
    file.Riga(QStringLiteral("{\\par\\i ULTIMAZIONE DEI LAVORI\\tab\\tab\\tab in data }"));
    file.Riga(QStringLiteral("{\\b\\i ") + ultimazione + QStringLiteral("}"));
    file.Riga(QStringLiteral("{\\par \\par \\par }"));
    // The sentence is cut into groups so that the name, date and sum can have their own type. The
    // blanks at the edges of the pieces are the spaces between the words.
    file.Riga(QStringLiteral("{\\f1\\tab Con la presente si informa che l'Impresa }"));
    file.Riga(QStringLiteral("{\\i\\f1 ") + RtfTesto(dati.Impresa) + QStringLiteral(" }"));
    file.Riga(QStringLiteral("{\\f1 , in data }"));
    file.Riga(QStringLiteral("{\\b\\f1 ") + ultimazione + QStringLiteral("}"));
    file.Riga(QStringLiteral("{\\f1  ha ultimato i lavori di cui all'oggetto e che in conseguenza è stato redatto lo "
                             "Stato Finale in complessive nette }"));
    // The net of the final statement when the certificate computed it; a blank otherwise.
    const QString netto = c.certificatoCalcolato && c.nettoLavori != 0 ? c.Importo(c.nettoLavori)
                                                                       : QStringLiteral("??????");
    // Question marks stand in when the certificate was not computed, and also when its net is
    // exactly zero, so the letter prints in both cases.
    file.Riga(QStringLiteral("{\\b\\f1 ") + RtfTesto(c.Simbolo()) + QStringLiteral("  ") + RtfTesto(netto)
              + QStringLiteral(".}"));
    file.Riga(QStringLiteral("{\\f1\\par \\par}"));
    file.Riga(QStringLiteral("{\\f1 ") + testi.Rtf(QStringLiteral("FineLavoro"), campi) + QStringLiteral("\\par }"));
    ChiudePaginaLettere(file, dati);

    // Page 4: the mayor's certificate on the notices.
    ScriveIntestazioneRtf(file, 3, 0, dati);
    file.ApreGruppo();
    file.Riga(QStringLiteral(
        "\\pard\\plain \\qj\\s15\\ri651\\nowidctlpar\\widctlpar\\adjustright \\f2\\fs20\\lang1040\\cgrid "));
    file.Riga(QStringLiteral(
        "{\\f1\\tab Il sottoscritto Sindaco del Comune di __________, in relazione a quanto è stato disposto con la "
        "circolare n. 498 del 15.02.1952 del Ministero dei LL.PP.- Ispettorato Contratti "));
    // With \slmult1 the spacing is a multiple of a single line, which counts 240: 360 / 240 gives
    // one and a half lines.
    file.Riga(QStringLiteral("\\par }\\pard \\s15\\qj\\sl360\\slmult1\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\par }"));
    file.Riga(QStringLiteral("\\pard \\s15\\qc\\sl360\\slmult1\\nowidctlpar\\widctlpar\\adjustright "));
    // The verb stays singular whatever plurale says, because the mayor declares here and not the
    // directors.
    file.Riga(QStringLiteral("{\\b\\f1 C E R T I F I C A \\par }"));
    file.Riga(QStringLiteral("\\pard \\s15\\qj\\sl360\\slmult1\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\par che questo ufficio ha provveduto in data _______________ prot. N. _______ ad "
                             "effettuare agli Enti sottoindicati le prescritte segnalazioni:"));
    file.Riga(QStringLiteral("\\par - Ispettorato del Lavoro"));
    file.Riga(QStringLiteral("\\par - I.N.P.S."));
    file.Riga(QStringLiteral("\\par - I.N.A.I.L."));
    file.Riga(QStringLiteral("\\par - Cassa Edile"));
    file.Riga(QStringLiteral("\\par \\par ") + testi.Rtf(QStringLiteral("CertificatoSindaco"), campi)
              + QStringLiteral("\\par }"));
    ChiudePaginaLettere(file, dati);

    // Page 5: the enclosures of the final documents.
    ScriveIntestazioneRtf(file, 3, 0, dati);
    file.ApreGruppo();
    file.Riga(QStringLiteral(
        "\\pard\\plain \\s15\\qj\\ri651\\nowidctlpar\\widctlpar\\adjustright \\f2\\fs20\\lang1040\\cgrid {\\f1"));
    // \tqr\tx426 is a right-aligned tab stop and \tx567 a left-aligned one. The numbers of the
    // enclosures therefore end at 426, with 9) and 10) lined up on the bracket, and the names
    // begin at 567.
    file.Riga(
        QStringLiteral("\\par }\\pard \\s15\\qj\\ri-2\\nowidctlpar\\widctlpar\\tqr\\tx426\\tx567\\adjustright {\\f1 "
                       "\\tab \\tab }{\\f1\\fs24\\ul ELENCO DEGLI ALLEGATI"));
    file.Riga(QStringLiteral("\\par }{\\f1\\par"));
    // The entries are written without escaping, so RTF codes such as \'b0, the degree sign, work
    // in them. Their order gives the printed numbers, 1 to 16.
    static const char* const allegati[] = {"Copia del Contratto",
                                           "Atto di sottomissione e verbale di nuovi prezzi",
                                           "Verbale di consegna",
                                           "Verbale di sospensione in data ________",
                                           "Verbale di ripresa     in data ________",
                                           "Certificato di ultimazione dei lavori in data ______",
                                           "Stato d'avanzamento lavori n\\'b0 1",
                                           "Certificato di pagamento n. 1 in data _______",
                                           "Stato finale dei lavori",
                                           "Certificato relativo agli avvisi ad opponendum",
                                           "Certificato relativo alle cessioni di credito",
                                           "Certificato relativo alle assicurazioni sociali",
                                           "Relazione sul Conto finale e Certificato di Regolare Esecuzione",
                                           "Libretto delle Misure",
                                           "Registro di Contabilità",
                                           "Sommario del Registro di Contabilità"};
    int n = 0;
    for (const char* a : allegati)
        file.Riga(QStringLiteral("\\par \\tab %1)\\tab ").arg(++n) + QString::fromUtf8(a));
    file.Riga(QStringLiteral("\\par"));
    // This page does not use ChiudePaginaLettere: the caption is written directly, and eleven tabs
    // push it to the right.
    file.Riga(QStringLiteral("\\par }\\pard\\plain \\qj\\ri-2\\sl480\\slmult0\\nowidctlpar\\widctlpar\\tx56\\tqr\\tx426"
                             "\\tx567\\adjustright \\fs20\\lang1040\\cgrid {\\b\\f1\\cf1\\cgrid0 ")
              + QStringLiteral("\\tab ").repeated(11) + QStringLiteral("La Direzione dei Lavori}{\\f1\\fs24\\cgrid0"));
    file.Riga(QStringLiteral("\\par }\\pard \\qc\\ri-2\\nowidctlpar\\widctlpar\\tx7939\\tx8789\\adjustright {"));
    // The first brace ends the group opened on the line above, the second the page's group. No
    // \page follows, as this is the last page.
    file.Riga(QStringLiteral("\\par }}"));
}

// The refusal and the loading of the texts come before the writer is created, so when either stops
// the job no document has been written.
bool StampaLettereLiberatorie(const ContestoAtti& c, QString& percorso, Messaggi& messaggi)
{
    // Cleared first, so that a refusal cannot leave the path of an earlier document behind.
    percorso.clear();
    const QString rifiuto = ControllaLettereLiberatorie(c);
    if (!rifiuto.isEmpty()) {
        messaggi.append({TipoMessaggio::Informazione, rifiuto});
        return false;
    }
    TestiFissi testi;
    if (!testi.Carica(FileTestiLettere, SezioniLettere, CampiLettere, messaggi))
        return false;
    RtfScrittore file;
    ScriveIntestazioneRtf(file, 1, 0, c.dati);
    ScriveIntestazioneRtf(file, 2, 0, c.dati);
    ScriveIntestazioneRtf(file, 3, 0, c.dati);
    StampaLettereLiberatorie(file, c, testi);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}
