/*
 * Checks the lump-sum chapter of a bill against an archive, and writes the rich text of such an
 * archive. The check collects the archive's codes and looks up each code row of the chapter among
 * them. For writing, TestoArticoloCorpo is called once per work on the same text, which stays an
 * open document until ChiudeArchivioCorpi is called once at the end.
 */
#include "worksheet/operazioni/CorpiDopera.h"
#include "core/TestoFile.h"

#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/RtfLettore.h"
#include "core/RtfScrittore.h"
#include "core/TabellaVoci.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "worksheet/motore/CelleRigo.h"

#include <QSet>

EsitoCorpi VerificaCapitoloCorpi(DatiFoglio& foglio, const TabellaVoci& voci, int k, const QString& archivio)
{
    EsitoCorpi esito;
    const GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
    // A chapter that does not exist has nothing to compare and counts as matching.
    if (!g)
        return esito;
    QSet<QString> codici;
    const QString file = archivio.isEmpty() ? QString() : TrovaPercorso(archivio);
    QString testo;
    // If the archive is missing or unreadable the set stays empty, and each code row is then
    // reported as not found.
    if (!file.isEmpty() && LeggeTestoRicco(file, testo)) {
        for (const BloccoArticolo& a : DivideArchivio(testo).articoli) {
            // Articles with a blank unit are left out, so a row that points to one is missing.
            // Codes are compared trimmed and without regard to case.
            if (!TrimSpazi(a.Unita()).isEmpty())
                codici.insert(TrimSpazi(a.Codice()).toCaseFolded());
        }
    }
    const int scarto = foglio.ScartoNumerazione();
    for (int r = 1; r < g->size(); ++r) {
        const RigoFoglio& rigo = g->at(r);
        if (TipoRigoDi(rigo) != TipoRigo::Codice)
            continue;
        const int voce = ValIntero(LeggeCella(rigo, 0).left(5)) - scarto;
        const QString codice = voce >= 1 && voce < voci.Righe() ? TrimSpazi(voci.Cella(voce, ColArticolo)) : QString();
        // When no code can be read, the shown row number stands in for it, so that the user can
        // still find the row.
        if (codice.isEmpty() || !codici.contains(codice.toCaseFolded()))
            esito.mancanti << (codice.isEmpty() ? TrimSpazi(LeggeCella(rigo, 0).left(5)) : codice);
    }
    if (!esito.mancanti.isEmpty()) {
        esito.corrisponde = false;
        esito.messaggio = CorpiNonCorrispondenti;
        // The flag is only ever raised here; a later check that matches does not lower it.
        foglio.FileComputoDanneggiato = true;
    }
    return esito;
}

namespace {

// A text of the bill put into the archive as data: a price mark would make its line the
// header of another article, and a line opening like the incidences block would end it.
QString DatoArchivioCorpi(const QString& dato)
{
    QString t = dato;
    // The marks go before the split into lines: dropping one from the start of a line could bring
    // the opening of an incidences block to the front.
    t.remove(Marcatori::Prezzo);
    t.remove(Marcatori::PrezzoAlias);
    QStringList righe = t.split(Marcatori::Acapo);
    for (QString& riga : righe) {
        if (RigoApreIncidenze(riga))
            riga.prepend(QLatin1Char(' '));
    }
    return righe.join(Marcatori::Acapo);
}

} // namespace

void TestoArticoloCorpo(QString& testo, const QString& incidenze, const QString& importo, const QString& codiceDato,
                        const QString& descrizioneDato)
{
    // The code sits in the article's header, which must stay on one line, so its line breaks go;
    // the description keeps its own.
    const QString codice = DatoArchivioCorpi(codiceDato).remove(Marcatori::Acapo);
    const QString descrizione = DatoArchivioCorpi(descrizioneDato);
    if (testo.isEmpty())
        testo =
            QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
                           "MS Sans Serif;}}"
                           "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                           "\\viewkind4\\uc1\\pard");
    // Two fields of six characters: "012.50003.00" is read as "012.50" and "003.00".
    const QString manodopera = incidenze.left(6);
    const QString sicurezza = incidenze.mid(6, 6);
    testo += AcapoFile + QStringLiteral("\\cf3\\b0\\f0\\fs20 ") + RtfTesto(IntestazioneCorpoDopera(codice, importo))
        + QStringLiteral("\\par ");
    testo += AcapoFile + QStringLiteral("\\cf1\\b0\\fs20 ") + RtfTestoConAcapo(descrizione) + QStringLiteral("\\par ");
    testo += AcapoFile + QStringLiteral("\\cf2\\fs16 ")
        + RtfTesto(Marcatori::ApreIncidenze + RigoIncidenze(manodopera, sicurezza) + Marcatori::ChiudeIncidenze)
        + QStringLiteral("\\par ");
}

void ChiudeArchivioCorpi(QString& testo)
{
    if (testo.isEmpty())
        return;
    // Trailing line ends must go first, or the paragraph end would not be found at the end of the
    // text.
    while (testo.endsWith(QLatin1Char('\n')) || testo.endsWith(QLatin1Char('\r')))
        testo.chop(1);
    if (testo.endsWith(QStringLiteral("\\par ")))
        testo.chop(5);
    // Closes the group opened with the first work. A second call would add one brace too many.
    testo += QLatin1Char('}');
}
