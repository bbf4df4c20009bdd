/*
 * Checks the data for four acts on the works (delivery, suspension, resumption, completion) and
 * writes each as an RTF document. StampaAtto leads: it refuses an unknown code, has ControllaAtto
 * look for missing data, then writes headings, front page and body into one RtfScrittore and saves
 * that to a temporary file. The act's code is compared again at each stage, so a new act needs a
 * branch in nearly every function here. The dates travel as a group of three whose meaning depends
 * on the act. No state is kept between calls; the data comes from the ContestoAtti passed in.
 */
#include "documents/AttiLavori.h"

#include "core/Calendario.h"
#include "documents/DocumentoStampa.h"
#include "documents/StatoDocumenti.h"

namespace {

// \pard resets the paragraph's format without ending the paragraph, so text opening with a comma
// can carry on a sentence already begun. The string ends in a control word with no space after it;
// the group brace that follows in each use closes that word.
const QString ParagrafoAtto = QStringLiteral("\\pard\\s15\\qj\\li0\\ri0\\widctlpar\\faauto\\adjustright");

// The match is exact and case-sensitive: "Consegna" is not accepted.
bool CodiceDiAtto(const QString& codice)
{
    return codice == QLatin1String("consegna") || codice == QLatin1String("sospensione")
        || codice == QLatin1String("ripresa") || codice == QLatin1String("ultimazione");
}

// The last name also answers for any unknown code, so callers rule those out first; ControllaAtto
// returns before it gets here.
QString NomeDocumentoAtto(const QString& codice)
{
    if (codice == QLatin1String("consegna"))
        return QStringLiteral("Il Verbale di Consegna dei Lavori");
    if (codice == QLatin1String("sospensione"))
        return QStringLiteral("Il Verbale di Sospensione dei Lavori");
    if (codice == QLatin1String("ripresa"))
        return QStringLiteral("Il Verbale di Ripresa dei Lavori");
    return QStringLiteral("Il Verbale di Ultimazione dei Lavori");
}

// The contractual deadline the completion is measured against: with suspensions and
// extensions when there are any (the two dates are then equal otherwise).
QString TermineContrattuale(const ContestoAtti& c)
{
    // With a first deadline of 30 June and a second of 20 July the result is 20 July; an empty
    // second one gives 30 June.
    return c.tempo.ultimazione2.isEmpty() ? c.tempo.ultimazione1 : c.tempo.ultimazione2;
}

// The order of the suspension and resumption acts, lines 3 to 5.
void ScriveOrdine(RtfScrittore& file, bool plurale, const QString& impresa)
{
    // Starts inside a group the caller has left open: the brace after \tab closes it. Calling this
    // without an open group, or closing that group beforehand, would unbalance the RTF.
    file.Riga(QStringLiteral("\\par \\par \\tab }{\\b\\f1\\fs24 ")
              + (plurale ? QStringLiteral("O R D I N A N O") : QStringLiteral("O R D I N A")) + QStringLiteral("}"));
    file.Riga(QStringLiteral("{\\f1\\par \\par all'Impresa }"));
    file.Riga(QStringLiteral("{\\f1\\fs24 ") + RtfTesto(impresa) + QStringLiteral(" }"));
}

} // namespace

// What the three dates mean depends on the act. Delivery and completion fill just the first. A
// suspension has its own date second, and a resumption has its own date second and that of the
// suspension it ends third. An unknown code leaves all three empty.
DateAtto DateDellAtto(const QString& codice, const ContestoAtti& c)
{
    DateAtto d;
    // Null when no suspension is chosen; the dates taken from it are then empty strings.
    const Sospensione* s = c.SospensioneScelta();
    if (codice == QLatin1String("consegna")) {
        d.prima = c.dgl.ConsegnaLavori;
    } else if (codice == QLatin1String("sospensione")) {
        d.prima = c.dataSal;
        d.seconda = s ? s->sospesi : QString();
    } else if (codice == QLatin1String("ripresa")) {
        d.prima = c.dataSal;
        d.seconda = s ? s->ripresi : QString();
        d.terza = s ? s->sospesi : QString();
    } else if (codice == QLatin1String("ultimazione")) {
        d.prima = c.dataSal;
    }
    return d;
}

// Picks the date the act itself bears. For suspension and resumption that is the second one, since
// their first holds the document date from dataSal.
QString DataDellAtto(const QString& codice, const DateAtto& date)
{
    return codice == QLatin1String("sospensione") || codice == QLatin1String("ripresa") ? date.seconda : date.prima;
}

// An empty result is what StampaAtto takes as leave to go on. Missing items are gathered and
// reported together, so the user can supply them in one go.
QString ControllaAtto(const QString& codice, const ContestoAtti& c)
{
    QStringList manca;
    // Asked for whichever act it is, because the directors appear in the body of all four.
    if (DirettoriLavori(c.dati).trimmed().isEmpty())
        manca << MancaDato::Direttori;
    const Sospensione* s = c.SospensioneScelta();
    if (codice == QLatin1String("consegna")) {
        if (c.dati.Ente[0].trimmed().isEmpty())
            manca << MancaDato::Ente;
        if (c.dati.Lavori.trimmed().isEmpty())
            manca << MancaDato::Lavori;
        if (!DataImpostata(c.dgl.ConsegnaLavori))
            manca << MancaDato::Consegna;
        // The delivery act states both the start of the works and the date they must end by, so
        // neither may be absent.
        if (!DataImpostata(c.dgl.InizioLavori))
            manca << MancaDato::Inizio;
        if (!DataImpostata(c.tempo.ultimazione1))
            manca << MancaDato::GiorniContratto;
    } else if (codice == QLatin1String("sospensione") || codice == QLatin1String("ripresa")) {
        if (c.dati.Impresa.trimmed().isEmpty())
            manca << MancaDato::Impresa;
        // Without a chosen suspension there are no dates to look at, so the missing choice is
        // named and its dates are not.
        if (!s) {
            manca << MancaDato::SospensioneScelta;
        } else {
            if (!DataImpostata(s->sospesi))
                manca << MancaDato::DataSospensione;
            // A resumption needs both dates: its own, and that of the suspension it recalls in its
            // premise.
            if (codice == QLatin1String("ripresa") && !DataImpostata(s->ripresi))
                manca << MancaDato::DataRipresa;
        }
    } else if (codice == QLatin1String("ultimazione")) {
        if (!DataImpostata(c.dataUltimazione))
            manca << MancaDato::Ultimazione;
        if (!DataImpostata(c.dataSal))
            manca << MancaDato::DataDocumento;
        if (!DataImpostata(TermineContrattuale(c)))
            manca << MancaDato::GiorniContratto;
        // Compared just when nothing is missing, so both dates have been filled in. A document of
        // 10 May for works ended on 12 May is refused; one of 12 May passes, since equal dates are
        // allowed.
        if (manca.isEmpty() && LeggeData(c.dataSal) < LeggeData(c.dataUltimazione))
            return QStringLiteral(
                       "Il Verbale di Ultimazione dei Lavori non è stato prodotto: la data del documento (%1) "
                       "precede quella di ultimazione dei lavori (%2). Il verbale si redige a lavori "
                       "ultimati: occorre correggere una delle due date.")
                .arg(c.dataSal, c.dataUltimazione);
    } else {
        // Leaves at once, dropping whatever was gathered, because a list of missing data would
        // make no sense for an act that does not exist.
        return QStringLiteral("Verbale sconosciuto: \"%1\".").arg(codice);
    }
    return MessaggioDatiMancanti(NomeDocumentoAtto(codice), manca);
}

// Writes the body from the date in words down to the signatures. Several groups open in one Riga
// call and close in a later one, so lines cannot be moved or dropped singly without checking the
// braces. The date is written before the code is looked at, which is why StampaAtto excludes
// unknown codes first.
void ScriveTestoAtto(RtfScrittore& file, const QString& codice, const QString& data1, const QString& data2,
                     const QString& data3, const ContestoAtti& c)
{
    const QString dataAtto = DataDellAtto(codice, {data1, data2, data3});
    const QString direttori = DirettoriLavori(c.dati);
    // Taken from the same string as the sentence naming the directors, so that verbs and names
    // agree in number.
    const bool plurale = PiuDirettori(direttori);
    const QString frase = RtfTesto(FraseDirettori(direttori));
    const QString fraseRidotta = frase.trimmed();
    ScriveDataInLettere(file, dataAtto);
    if (codice == QLatin1String("consegna")) {
        // Carries its own spaces on both sides because it is set twice between other pieces,
        // before "designato" and before "dato lettura".
        const QString verbo = plurale ? QStringLiteral(" hanno ") : QStringLiteral(" ha ");
        file.Riga(ParagrafoAtto);
        // mid(1) drops the first character of the sentence so that the rest joins straight onto
        // "dato da". It cuts text already converted by RtfTesto, so that character must not be the
        // start of an escape. The group opened here stays open until "dei lavori di:".
        file.Riga(QStringLiteral("{\\f1 , in _______________, sulla sede dei lavori, in seguito a preavviso dato da")
                  + frase.mid(1)
                  + QStringLiteral(", sono convenuti sul luogo i sigg. ________________________ titolare dell'Impresa "
                                   "omonima esecutrice dei lavori in oggetto, e ________________ quale responsabile "
                                   "dell'Ufficio tecnico dell'Ente Appaltante ")
                  + RtfTesto(c.dati.Ente[0]) + QStringLiteral(".\\par \\par "));
        file.Riga(QStringLiteral("Alla presenza continua degli intervenuti e con la scorta del progetto, ")
                  + fraseRidotta + verbo
                  + QStringLiteral("designato i lavori da eseguirsi, riscontrando le misure e tutte le circostanze di "
                                   "fatto relative ai lavori medesimi, prendendo atto che non sussistono impedimenti "
                                   "per l'accesso ai luoghi sede dei lavori;")
                  + verbo
                  + QStringLiteral("dato lettura del contratto d'appalto aggiungendo le spiegazioni chieste e quelle "
                                   "trovate opportune, tanto al personale d'assistenza quanto all'appaltatore. Questi, "
                                   "già fornito di copia degli elaborati di progetto e dei tipi allegati al contratto, "
                                   "ha dichiarato di non avere difficoltà e dubbiezze, di essere perfettamente edotto "
                                   "di tutti i suoi obblighi e di accettare con il presente atto la formale consegna "
                                   "dei lavori di: }"));
        file.Riga(QStringLiteral("{\\b\\i\\f1\\ul ") + RtfTesto(c.dati.Lavori) + QStringLiteral(" }"));
        file.Riga(QStringLiteral("{\\par\\par\\tab\\b\\f1 I Lavori avranno inizio in data  ")
                  + RtfTesto(c.dgl.InizioLavori) + QStringLiteral(" }"));
        // The first deadline, not the one with suspensions and extensions, and the same field
        // ControllaAtto requires for this act.
        file.Riga(QStringLiteral("{\\par\\tab\\b\\f1 e quindi dovranno essere ultimati entro il  ")
                  + RtfTesto(c.tempo.ultimazione1) + QStringLiteral("\\par }"));
    } else if (codice == QLatin1String("sospensione")) {
        file.Riga(ParagrafoAtto);
        // The group is left open on purpose; the first line of ScriveOrdine closes it.
        file.Riga(QStringLiteral("{\\f1 , considerato che _________________________________, ") + fraseRidotta);
        ScriveOrdine(file, plurale, c.dati.Impresa);
        // "Da oggi" holds because the act is dated with the day of the suspension, not with the
        // document date.
        file.Riga(QStringLiteral("{\\f1 che i lavori stessi siano sospesi da oggi. }"));
    } else if (codice == QLatin1String("ripresa")) {
        file.Riga(ParagrafoAtto);
        file.Riga(QStringLiteral("{\\f1 , ") + fraseRidotta);
        file.Riga(QStringLiteral("\\par \\par }"));
        file.Riga(QStringLiteral("{\\b\\f1\\fs22 Premesso}"));
        file.Riga(QStringLiteral("{\\f1\\par - che con verbale in data }"));
        // The third date, that of the suspension now ending; the act's own date is the second.
        file.Riga(QStringLiteral("{\\b\\i\\f1 ") + RtfTesto(data3) + QStringLiteral(" }"));
        file.Riga(QStringLiteral("{\\f1 veniva ordinata la sospensione dei lavori"));
        file.Riga(QStringLiteral("\\par\\par }"));
        file.Riga(QStringLiteral("{\\b\\f1\\fs22 Considerato}"));
        // Left open like the suspension text above, for ScriveOrdine to close.
        file.Riga(
            QStringLiteral("{\\f1\\par - che sono venute a mancare le cause che determinarono detta sospensione"));
        ScriveOrdine(file, plurale, c.dati.Impresa);
        // "Data odierna" agrees with the date of the act, which for this code is the day of
        // resumption.
        file.Riga(QStringLiteral("{\\f1 di riprendere i lavori a partire dalla data odierna. }"));
    } else if (codice == QLatin1String("ultimazione")) {
        // Here the paragraph is not reset, and the text goes on in the format left by the date in
        // words. The group closes on the next line, after \tab.
        file.Riga(QStringLiteral("{\\f1 , in seguito ai riscontri eseguiti in contraddittorio dell'Impresa, ") + frase);
        file.Riga(QStringLiteral("\\par \\par \\tab }{\\b\\f1\\fs24 ")
                  + (plurale ? QStringLiteral("CERTIFICANO") : QStringLiteral("CERTIFICA")) + QStringLiteral("}"));
        file.Riga(QStringLiteral("{\\f1\\fs22\\par\\par "));
        file.Riga(QStringLiteral("CHE i lavori in oggetto sono stati completamente ultimati il giorno }"));
        file.Riga(QStringLiteral("{\\b\\i\\f1\\fs22\\ul ") + RtfTesto(c.dataUltimazione) + QStringLiteral("}"));
        // In time when the works ended by the contractual deadline, suspensions and extensions
        // included: the act's own date says nothing about it.
        const QDate termine = LeggeData(TermineContrattuale(c));
        // The last day still counts as in time: with a deadline of 30 June, works ended on 30 June
        // are "in tempo utile" and on 1 July "oltre i termini". A deadline that cannot be read
        // counts as in time, though ControllaAtto asks for one beforehand.
        const bool inTempo = !termine.isValid() || LeggeData(c.dataUltimazione) <= termine;
        file.Riga(inTempo ? QStringLiteral("{\\f1\\fs22 , e quindi in tempo utile.}")
                          : QStringLiteral("{\\f1\\fs22 , oltre i termini contrattuali.}"));
    } else {
        return;
    }
    // From here on the four acts share the same ending.
    file.Riga(QStringLiteral("{\\f1\\par\\par Atto fatto in duplice esemplare, firmato dalle parti.\\par\\par}"));
    // The same date that opened the act in words, so the two cannot disagree.
    file.Riga(QStringLiteral("{\\f1\\b\\tab Lì ") + RtfTesto(dataAtto) + QStringLiteral("\\par \\par }"));
    // Two centred tab stops for the signatures, in twips: 1418 is about 2.5 cm and 5954 about 10.5
    // cm from the margin.
    file.Riga(QStringLiteral("\\pard\\nowidctlpar\\widctlpar\\tqc\\tx1418\\tqc\\tx5954\\adjustright "));
    ScriveFirme(file, QStringLiteral("T"), c.dati);
}

bool StampaAtto(const QString& codice, const ContestoAtti& c, QString& percorso, Messaggi& messaggi)
{
    // Cleared first, so that after a refusal the caller does not find the path of an earlier
    // document.
    percorso.clear();
    // ControllaAtto would refuse an unknown code too, but its refusals are passed on as
    // information; tested here, the code is reported as an error.
    if (!CodiceDiAtto(codice)) {
        messaggi.append({TipoMessaggio::Errore, QStringLiteral("Verbale sconosciuto: \"%1\".").arg(codice)});
        return false;
    }
    const QString rifiuto = ControllaAtto(codice, c);
    if (!rifiuto.isEmpty()) {
        messaggi.append({TipoMessaggio::Informazione, rifiuto});
        return false;
    }
    // Nothing is written until the checks have passed, so a refused act leaves no file behind.
    RtfScrittore file;
    ScriveIntestazioneRtf(file, 1, 0, c.dati);
    ScriveIntestazioneRtf(file, 2, 0, c.dati);
    OpzioniFrontespizio o;
    o.dataSal = c.dataSal;
    o.sospensione = c.sospensione;
    ScriveFrontespizio(file, codice, c.dati, o);
    // The body takes its dates from the same context that was checked, split up as this act needs
    // them.
    const DateAtto d = DateDellAtto(codice, c);
    ScriveTestoAtto(file, codice, d.prima, d.seconda, d.terza, c);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}

// The suspension number is passed for suspension and resumption, the two acts tied to one
// particular suspension. Any other code gets the completion name, so the caller must pass one of
// the four.
QString NomeDefinitivoAtto(const QString& codice, int sospensione)
{
    if (codice == QLatin1String("consegna"))
        return NomeDefinitivo(DocumentoDefinitivo::Consegna, QString());
    if (codice == QLatin1String("sospensione"))
        return NomeDefinitivo(DocumentoDefinitivo::Sospensione, QString(), sospensione);
    if (codice == QLatin1String("ripresa"))
        return NomeDefinitivo(DocumentoDefinitivo::Ripresa, QString(), sospensione);
    return NomeDefinitivo(DocumentoDefinitivo::Ultimazione, QString());
}
