/*
 * Collects articles picked from price archives and rewrites them as new articles of a destination
 * archive. CopiaArticolo checks an article and packs it into a row, and ListaArticoliCopiati keeps
 * the rows and the selected one. ComponeArticoliCopiati then gives them new codes, counting on
 * from the value NumerazioneDestinazione found, and TestoConArticoliCopiati puts the result after
 * the existing text. Tabs are replaced while an article is in a row and restored when it is
 * composed.
 */
#include "prices/archivi/CopiaArticoli.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/ricerca/ListaArticoli.h"
#include "prices/ricerca/RicercaPrezzi.h"

#include <algorithm>

namespace {

// Separates source and text inside sorgenteTesto. The first run of 30 blanks counts, so the text
// may hold such runs but the source may not.
const QString Blanchi30(30, QLatin1Char(' '));
// Tabs of a body travel as this character, so that a row joined by tabs stays whole.
constexpr QChar TabulazioneCopiata{0x13};
const QString Riferimento = QStringLiteral(" ...(come all'art. ");

} // namespace

QString RigaCopiata::Sorgente() const
{
    const qsizetype p = sorgenteTesto.indexOf(Blanchi30);
    // Without the separator the whole string is the source and Corpo is empty.
    return p < 0 ? sorgenteTesto : sorgenteTesto.left(p);
}

QString RigaCopiata::Corpo() const
{
    const qsizetype p = sorgenteTesto.indexOf(Blanchi30);
    if (p < 0)
        return QString();
    return TrimSpazi(sorgenteTesto.mid(p + Blanchi30.size()));
}

void ListaArticoliCopiati::Seleziona(int riga)
{
    // A row out of range leaves the selection as it was.
    if (riga >= 0 && riga < righe_.size())
        selezionata_ = riga;
}

void ListaArticoliCopiati::Svuota()
{
    righe_.clear();
    selezionata_ = -1;
}

void ListaArticoliCopiati::Aggiunge(const RigaCopiata& riga)
{
    righe_.append(riga);
    selezionata_ = int(righe_.size()) - 1;
}

bool ListaArticoliCopiati::Elimina(int riga)
{
    if (riga < 0 || riga >= righe_.size())
        return false;
    righe_.removeAt(riga);
    // The selection goes to the row that took the removed one's place, or to the new last row.
    // Removing the only row gives min(0, -1) = -1, no selection.
    selezionata_ = std::min(riga, int(righe_.size()) - 1);
    return true;
}

bool ListaArticoliCopiati::Sposta(int riga, bool su)
{
    const int verso = su ? riga - 1 : riga + 1;
    if (riga < 0 || riga >= righe_.size() || verso < 0 || verso >= righe_.size())
        return false;
    righe_.move(riga, verso);
    // The selection follows the moved row.
    selezionata_ = verso;
    return true;
}

QString PrezzoCopiato(const QString& prezzo)
{
    // A part after "=" takes precedence and goes through CompattaLire. Otherwise the amount before
    // "/" is kept: "12.50/13.00" gives "12.50".
    const qsizetype uguale = prezzo.indexOf(QLatin1Char('='));
    if (uguale >= 0)
        return CompattaLire(prezzo.mid(uguale + 1));
    const qsizetype barra = prezzo.indexOf(QLatin1Char('/'));
    return TrimSpazi(barra < 0 ? prezzo : prezzo.left(barra));
}

bool CopiaArticolo(const QString& intestazione, const QString& corpo, const QString& sorgente,
                   const TestoArticoloSopra& testoSopra, RigaCopiata& riga, QString& messaggio)
{
    // Both start empty and SeparaCodice leaves them so when the header has no price mark; such a
    // header is refused for its missing unit.
    QString unita, prezzo;
    const QString codice = SeparaCodice(intestazione, unita, prezzo);
    messaggio.clear();
    if (TrimSpazi(unita).isEmpty())
        messaggio = MessaggiCopia::SenzaUnita;
    else if (TrimSpazi(unita) == QLatin1String("%"))
        messaggio = MessaggiCopia::Percentuale;
    else if (ArticoloEsempio(intestazione))
        messaggio = MessaggiCopia::Esempio;
    // On refusal riga is left untouched and messaggio tells why.
    if (!messaggio.isEmpty())
        return false;

    QString testo = corpo;
    PulisceTesto(testo, QStringLiteral("pd"));
    // References are expanded only for the other sources; in internal prices and in sources that
    // begin with Segno::Paragrafo they stay as written.
    const bool espande = sorgente != Archivi::PrezziInterni && !sorgente.startsWith(Segno::Paragrafo);
    const qsizetype fineRigo = testo.indexOf(Marcatori::Acapo);
    const QString primo = fineRigo < 0 ? testo : testo.left(fineRigo);
    const qsizetype marca = primo.indexOf(Riferimento);
    if (espande && marca >= 0) {
        // The line only points at an article above: its long text takes the line's place.
        const qsizetype inizio = marca + Riferimento.size();
        // "...(come all'art. A.12)" gives "A.12"; without the closing bracket the rest of the line
        // is taken as the code.
        const qsizetype chiusa = primo.indexOf(QLatin1Char(')'), inizio);
        const QString riferito = TrimSpazi(chiusa < 0 ? primo.mid(inizio) : primo.mid(inizio, chiusa - inizio));
        const QString resto = fineRigo < 0 ? QString() : testo.mid(fineRigo + 2);
        const QString lungo = riferito.isEmpty() || !testoSopra ? QString() : testoSopra(riferito);
        // The whole first line is replaced, with what precedes the reference. When no text is
        // found only the following lines remain, and a break is added only between two non-empty
        // pieces.
        testo = lungo.isEmpty() ? resto : (resto.isEmpty() ? lungo : lungo + Marcatori::Acapo + resto);
    }
    testo.replace(QLatin1Char('\t'), TabulazioneCopiata);
    riga.codice = codice;
    riga.unitaPrezzo = TrimSpazi(unita) + Marcatori::Prezzo + PrezzoCopiato(prezzo);
    riga.sorgenteTesto = sorgente + Blanchi30 + Marcatori::Acapo + testo;
    return true;
}

bool SoloArticoloEsempio(const QStringList& intestazioni)
{
    return intestazioni.size() == 1 && ArticoloEsempio(intestazioni.first());
}

NumerazioneArchivio NumerazioneDestinazione(const QStringList& codici, bool soloEsempio)
{
    const QString ultimo = codici.isEmpty() ? QStringLiteral("Pft") : codici.last();
    // The last code sets the prefix; an archive without codes starts from "Pft".
    NumerazioneArchivio n = NumerazioneArchivio::DaCodice(ultimo, soloEsempio || codici.isEmpty());
    if (soloEsempio)
        return n;
    for (const QString& c : codici) {
        if (!c.startsWith(n.prefisso, Qt::CaseInsensitive))
            continue;
        const QString coda = c.mid(n.prefisso.size());
        // At most nine digits are accepted, so toInt cannot overflow: 999999999 is still below
        // 2147483647.
        if (coda.isEmpty() || coda.size() > 9
            || !std::all_of(coda.begin(), coda.end(), [](QChar ch) { return ch.isDigit(); }))
            continue;
        // The highest number with this prefix wins, wherever it stands, so new codes do not repeat
        // one already counted.
        n.valore = std::max(n.valore, coda.toInt());
    }
    return n;
}

QString ComponeArticoliCopiati(const ListaArticoliCopiati& lista, NumerazioneArchivio numerazione, bool prezziInterni,
                               bool origine)
{
    QStringList blocchi;
    for (const RigaCopiata& r : lista.Righe()) {
        // The count is raised before use, so the first article gets valore + 1. The numbering is a
        // copy and the caller's own does not advance.
        ++numerazione.valore;
        QString blocco = QStringLiteral("Art. ") + numerazione.Codice(numerazione.valore) + QLatin1Char(' ')
            + r.unitaPrezzo;
        if (prezziInterni) {
            // Project and contract price alike.
            blocco += QLatin1Char('/') + r.unitaPrezzo.mid(r.unitaPrezzo.indexOf(Marcatori::Prezzo) + 1);
        }
        const QString sorgente = r.Sorgente();
        // The origin goes on its own line under the header and cites the code the article had in
        // its source, not the new one.
        if (origine && sorgente != Archivi::PrezziInterni)
            blocco += Marcatori::Acapo + sorgente + QStringLiteral(", Art. ") + r.codice;
        QString corpo = r.Corpo();
        corpo.replace(TabulazioneCopiata, QLatin1Char('\t'));
        // Header and body must be on separate lines; the break is added only when missing, to
        // avoid a blank line.
        if (!corpo.startsWith(Marcatori::Acapo))
            corpo.prepend(Marcatori::Acapo);
        blocchi << blocco + corpo;
    }
    return blocchi.join(Marcatori::Acapo);
}

QString TestoConArticoliCopiati(QString testo, const QString& blocchi, bool soloEsempio)
{
    PulisceTesto(testo, QStringLiteral("pd"));
    // An archive that is blank or holds only the example article is replaced by the new blocks
    // instead of being extended.
    if (soloEsempio || TrimSpazi(testo).isEmpty())
        return blocchi;
    return testo + Marcatori::Acapo + blocchi;
}

namespace MessaggiCopia {

QString ArchivioNonUtente()
{
    return QStringLiteral("Procedura non consentita in questo contesto.\r\n\r\nE' attivabile nel corso della gestione "
                          "di:\t- Prezzi Interni")
        + QString(20, QLatin1Char(' ')) + QStringLiteral("\r\n\t\t\t\t- Tariffe Utenti\r\n\t\t\t\t- Archivi Analisi");
}

QString CartellaMancante(const QString& cartella)
{
    return QStringLiteral("La cartella ") + cartella + QStringLiteral(" NON ESISTE\r\nContattare il fornitore");
}

QString Istruzioni(bool tariffaUtente, bool analisi)
{
    // When both flags are set, tariffaUtente decides the wording.
    return QStringLiteral("Gli ARTICOLI da COPIARE vengono aggiunti ")
        + (tariffaUtente ? QStringLiteral("nella Tariffa Utente:")
                         : (analisi ? QStringLiteral("nell'Archivio Analisi") : QStringLiteral("nei")))
        + QStringLiteral("\n\n\nSELEZIONARE un ARTICOLO (lista a destra) da QUALSIASI TARIFFA (lista in alto a "
                         "sinistra) e fare CLICK SU \"COPIA\" per AGGIUNGERLO.");
}

} // namespace MessaggiCopia
