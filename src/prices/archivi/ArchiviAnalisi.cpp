/*
 * Each editing function here loads the text into a TestoPannello of its own, takes the article
 * offsets from it and returns a new string, so nothing is kept between calls. An article is
 * handled as two pieces: the header line up to its CR, and the rest up to the next header.
 * SeparaCodice takes a header apart and IntestazioneArticolo builds the new one. Only
 * SalvaTestoArchivio touches the disk; the other functions answer questions on codes, names and
 * content.
 */
#include "prices/archivi/ArchiviAnalisi.h"

#include "core/FileAtomico.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "prices/archivi/NumerazioneArchivio.h"
#include "prices/ricerca/TestoPrezzi.h"

using Marcatori::Acapo;

namespace {

// Where article i ends: the next header line, or the end of the text.
int FineDi(const TestoPannello& t, int i)
{
    return i + 1 < t.Articoli() ? t.InizioIntestazione(i + 1) : int(t.Testo().size());
}

// Where the header line of article i ends: a listed header always has its line break.
int FineIntestazione(const TestoPannello& t, int i)
{
    return int(t.Testo().indexOf(QLatin1Char('\r'), t.InizioIntestazione(i)));
}

// posizione counts from 0: 0 gives "Analisi001" and 11 gives "Analisi012". Three digits are a
// minimum, so 999 gives "Analisi1000".
QString CodiceAnalisi(int posizione)
{
    return QStringLiteral("Analisi") + QString::number(posizione + 1).rightJustified(3, QLatin1Char('0'));
}

} // namespace

bool SalvaTestoArchivio(const QString& percorso, const QString& testo, QString* errore)
{
    // When TrovaPercorso finds a file, that path is written, so the archive is replaced under the
    // name it has on disk; percorso itself serves for a new one.
    const QString esistente = TrovaPercorso(percorso);
    return ScriveFileAtomico(esistente.isEmpty() ? percorso : esistente, ArchivioRtfDalTesto(testo).toLatin1(), errore);
}

QString TestoSenzaArticolo(const QString& testo, int i)
{
    TestoPannello t;
    t.Imposta(testo);
    if (i < 0 || i >= t.Articoli())
        return t.Testo();
    // The removal works on a copy, because the offsets come from t and hold for its own text.
    QString nuovo = t.Testo();
    const int inizio = t.InizioIntestazione(i);
    nuovo.remove(inizio, FineDi(t, i) - inizio);
    return nuovo;
}

QString RinumeraAnalisi(const QString& testo, int da)
{
    TestoPannello t;
    t.Imposta(testo);
    const QString& s = t.Testo();
    QString nuovo;
    nuovo.reserve(s.size() + 16);
    // copiato marks how far s has been copied. Each turn adds the stretch before a header, then
    // the new header, and moves to the CR of the old one, so bodies and line breaks pass through
    // unchanged.
    int copiato = 0;
    for (int i = std::max(0, da); i < t.Articoli(); ++i) {
        const int inizio = t.InizioIntestazione(i);
        const int fine = FineIntestazione(t, i);
        QString unita, prezzo;
        SeparaCodice(s.mid(inizio, fine - inizio), unita, prezzo);
        nuovo += QStringView(s).mid(copiato, inizio - copiato);
        nuovo += IntestazioneArticolo(CodiceAnalisi(i), unita, prezzo);
        copiato = fine;
    }
    nuovo += QStringView(s).mid(copiato);
    return nuovo;
}

bool AnalisiDaRinumerare(const QStringList& codici)
{
    // The older form: "Analisi" and two digits.
    for (const QString& c : codici) {
        // "Analisi07" has digits at 7 and 8 and matches; "Analisi007" has ten characters and does
        // not.
        if (c.size() == 9 && c.startsWith(QLatin1String("Analisi"), Qt::CaseInsensitive) && c.at(7).isDigit()
            && c.at(8).isDigit())
            return true;
    }
    return false;
}

QString ScambiaArticoli(const QString& testo, int a, int b)
{
    TestoPannello t;
    t.Imposta(testo);
    // The result is put together in text order, so a must be the earlier article; the range test
    // below also relies on it.
    if (a > b)
        std::swap(a, b);
    if (a < 0 || b >= t.Articoli() || a == b)
        return t.Testo();
    const QString& s = t.Testo();
    const auto intestazione = [&](int i, QString& codice, QString& unita, QString& prezzo) {
        const int inizio = t.InizioIntestazione(i);
        codice = SeparaCodice(s.mid(inizio, FineIntestazione(t, i) - inizio), unita, prezzo);
    };
    QString codiceA, unitaA, prezzoA, codiceB, unitaB, prezzoB;
    intestazione(a, codiceA, unitaA, prezzoA);
    intestazione(b, codiceB, unitaB, prezzoB);
    // What follows each header line, up to the next header: long text, block, short text.
    QString restoA = s.mid(FineIntestazione(t, a), FineDi(t, a) - FineIntestazione(t, a));
    QString restoB = s.mid(FineIntestazione(t, b), FineDi(t, b) - FineIntestazione(t, b));
    // The last article of a text without a final line break: its part moves before a header.
    if (!restoB.endsWith(Acapo)) {
        // a comes before b, so restoA ends with the break that precedes the next header. That
        // break passes to restoB, and the text still ends without one.
        restoB += Acapo;
        restoA.chop(Acapo.size());
    }
    return s.left(t.InizioIntestazione(a)) + IntestazioneArticolo(codiceA, unitaB, prezzoB) + restoB
        + s.mid(FineDi(t, a), t.InizioIntestazione(b) - FineDi(t, a)) + IntestazioneArticolo(codiceB, unitaA, prezzoA)
        + restoA + s.mid(FineDi(t, b));
}

EsitoNomeAnalisi VerificaNomeArchivio(const QString& nome, const QString& selezionato, const QStringList& archivi)
{
    const QString n = TrimSpazi(nome);
    if (n.isEmpty() || !NomeSicuro(n))
        return EsitoNomeAnalisi::NonValido;
    // Tested before the list, which may hold the selected name too and would then answer InUso.
    if (n.compare(TrimSpazi(selezionato), Qt::CaseInsensitive) == 0)
        return EsitoNomeAnalisi::Invariato;
    for (const QString& a : archivi) {
        if (n.compare(TrimSpazi(a), Qt::CaseInsensitive) == 0)
            return EsitoNomeAnalisi::InUso;
    }
    return EsitoNomeAnalisi::Valido;
}

bool PrezziInterniVuoti(const QString& testo)
{
    TestoPannello t;
    t.Imposta(testo);
    // No article counts as empty, two or more do not.
    if (t.Articoli() != 1)
        return t.Articoli() == 0;
    const QString codice = t.Codice(0);
    if (codice.compare(QStringLiteral("Pft001"), Qt::CaseInsensitive) != 0
        && codice.compare(QStringLiteral("pft01"), Qt::CaseInsensitive) != 0)
        return false;
    QString unita, prezzo;
    SeparaCodice(t.Intestazione(0), unita, prezzo);
    prezzo = TrimSpazi(prezzo);
    // The price is compared as text, so "0" or "0,00" does not count as the example.
    return prezzo == QLatin1String("0.00/0.00") || prezzo == QLatin1String("0.00");
}
