/*
 * Turns price archives into RTF, either from split records or from the plain archive text. The
 * record route gives each part of an article a fixed colour and size, while the text route goes
 * line by line and lets ClassificaRigo choose the look of each line. Both end in RtfScrittore,
 * whose bytes come back as a string. The starting group file is a single record sent through the
 * record route.
 */
#include "prices/archivi/ArchivioRtf.h"

#include "core/RtfScrittore.h"
#include "prices/ricerca/PresentazioneArchivio.h"

using namespace Marcatori;

namespace {

// One part of an article on its own line: its line breaks as paragraph ends, and the
// characters that mark fields inside an analysis (codes 1 to 4) kept as "\'xx".
QString ParteRtf(const QString& formato, const QString& testo)
{
    return formato + RtfTestoConAcapo(testo, true);
}

} // namespace

QString ComponeArchivioRtf(const QList<BloccoArticolo>& articoli)
{
    QStringList parti;
    for (const BloccoArticolo& a : articoli) {
        parti << ParteRtf(QStringLiteral("\\cf3\\b0\\f0\\fs20 "), a.intestazione);
        parti << ParteRtf(QStringLiteral("\\cf1\\b0\\fs20 "), a.testoEsteso);
        if (a.haIncidenze)
            parti << ParteRtf(QStringLiteral("\\cf2\\fs16 "), ApreIncidenze + a.incidenze + ChiudeIncidenze);
        // The short text is written only after an incidence block; without one it is left out even
        // when testoRidotto is filled.
        if (a.haIncidenze && a.haRigoRidotto && !a.testoRidotto.isEmpty())
            parti << ParteRtf(QStringLiteral("\\cf1\\fs20 "), a.testoRidotto);
    }
    RtfScrittore rtf;
    rtf.Riga(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040"
                            "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 MS Sans Serif;}}"
                            "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                            "\\viewkind4\\uc1\\pard"));
    // The document ends right after the last part, with no paragraph end of its own.
    for (qsizetype i = 0; i < parti.size(); ++i)
        rtf.Riga(parti.at(i) + (i + 1 < parti.size() ? QStringLiteral("\\par ") : QString()));
    rtf.Fine();
    // Latin-1 maps each byte to the character of the same number, so the string holds the writer's
    // bytes one to one.
    return QString::fromLatin1(rtf.Dati());
}

QString ArchivioRtfDalTesto(const QString& testo)
{
    // Colour table: 1 black, 2 light red, 3 light blue (palette colours 0, 12 and 9).
    QString formati[4];
    for (const ParteRigo parte :
         {ParteRigo::Intestazione, ParteRigo::Esteso, ParteRigo::Incidenze, ParteRigo::Ridotto}) {
        const AspettoParte a = Aspetto(parte);
        const int colore = a.coloreQB == 12 ? 2 : a.coloreQB == 9 ? 3 : 1;
        // RTF sizes are in half points, hence the doubling: colour 12, not bold, 8 points gives
        // "\cf2\b0\fs16 ". The closing blank ends the control word and is not shown as text.
        formati[int(parte)] =
            QStringLiteral("\\cf%1%2\\fs%3 ").arg(colore).arg(a.grassetto ? "\\b" : "\\b0").arg(a.punti * 2);
    }
    RtfScrittore rtf;
    rtf.Riga(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040"
                            "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 MS Sans Serif;}}"
                            "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                            "\\viewkind4\\uc1\\pard\\f0"));
    // One stato serves the whole text, so the lines must be classified in order and once each.
    int stato = 0;
    qsizetype inizio = 0;
    for (;;) {
        const qsizetype fine = testo.indexOf(Acapo, inizio);
        const QString riga = testo.mid(inizio, fine < 0 ? -1 : fine - inizio);
        const QString parte = ParteRtf(formati[int(ClassificaRigo(riga, stato))], riga);
        // The last line has no break after it and gets no "\par". A text ending in CR LF has an
        // empty last line here, which keeps its final break.
        if (fine < 0) {
            rtf.Riga(parte);
            break;
        }
        rtf.Riga(parte + QStringLiteral("\\par "));
        inizio = fine + 2;
    }
    rtf.Fine();
    return QString::fromLatin1(rtf.Dati());
}

QString ArchivioGruppoIniziale(const QString& tokenGruppo)
{
    BloccoArticolo esempio;
    // With the token "A" the header reads "Art. A 001 Mc¨0.00".
    esempio.intestazione =
        IntestazioneArticolo(tokenGruppo + QStringLiteral(" 001"), QStringLiteral("Mc"), QStringLiteral("0.00"));
    esempio.testoEsteso = QStringLiteral("L'archivio della Tariffa Creata dall'utente \u00e8 vuoto.") + Acapo
        + QStringLiteral("EDITARE e, eventualmente, AGGIUNGERE (vedi altri comandi).");
    esempio.incidenze = RigoIncidenze(QString(), QString());
    esempio.haRigoRidotto = false;
    return ComponeArchivioRtf({esempio});
}
