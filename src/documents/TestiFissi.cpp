/*
 * Loads a fixed-text file into lists of paragraphs by section and turns those paragraphs into RTF.
 * Carica gives each line its kind, has DifettoCapoverso check its fields and tags, and keeps the
 * sections only when the whole file passes; a refusal empties them again. RtfCapoverso later walks
 * the same text with the same field marks and the same tag table, and relies on that check for
 * balanced groups. A change to the syntax must therefore be made in both walks.
 */
#include "documents/TestiFissi.h"

#include "core/Cartelle.h"
#include "core/Percorsi.h"
#include "core/RtfScrittore.h"
#include "core/TestoFile.h"

namespace {

const QChar ApreCampo(0xAB);   // «
const QChar ChiudeCampo(0xBB); // »

struct EtichettaTesto {
    const char* apre;
    const char* chiude;
    const char* rtf;
};
// Each rtf text opens exactly one group, so a closing tag is written as a single "}" whatever its
// kind. DifettoCapoverso stacks the positions in this table.
constexpr EtichettaTesto EtichetteTesto[] = {
    {"<b>", "</b>", "{\\b "},
    {"<i>", "</i>", "{\\i "},
    {"<u>", "</u>", "{\\ul "},
};

Capoverso CapoversoDaRiga(const QString& riga)
{
    static const QList<QPair<QString, TipoCapoverso>> marche = {
        {QStringLiteral("= "), TipoCapoverso::Titolo},
        {QStringLiteral("> "), TipoCapoverso::Nota},
        {QStringLiteral("# "), TipoCapoverso::Numerato},
        {QStringLiteral("* "), TipoCapoverso::Lettera},
    };
    // The marks are looked for in the line as read, not trimmed, and include their blank:
    // "=Premessa", or a line with a blank before the mark, stays plain text with the sign in it.
    for (const auto& [marca, tipo] : marche)
        if (riga.startsWith(marca))
            return {tipo, riga.mid(marca.size()).trimmed()};
    return {TipoCapoverso::Testo, riga.trimmed()};
}

// What is wrong with a paragraph: a field not among campi, a field or tag left open.
QString DifettoCapoverso(const QString& testo, const QStringList& campi)
{
    // Positions in EtichetteTesto of the tags still open, innermost last. RTF groups can only
    // nest, so tags must close in reverse order: bold opened, italic opened, bold closed is
    // refused, because the last one open is italic.
    QList<int> aperte;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo.at(i) == ApreCampo) {
            const qsizetype fine = testo.indexOf(ChiudeCampo, i + 1);
            if (fine < 0)
                return QStringLiteral("un campo «…» non è chiuso");
            const QString nome = testo.mid(i + 1, fine - i - 1);
            if (!campi.contains(nome))
                return QStringLiteral("il campo «%1» non è tra quelli che il programma riempie (%2)")
                    .arg(nome, campi.isEmpty() ? QStringLiteral("nessuno") : campi.join(QStringLiteral(", ")));
            // Jumps to the closing mark and the loop steps past it, so the name of a field is
            // never searched for tags.
            i = fine;
            continue;
        }
        // A "<" that begins none of the known tags falls through the table loop and counts as
        // plain text, as in "a < b".
        if (testo.at(i) != QLatin1Char('<'))
            continue;
        for (int e = 0; e < int(std::size(EtichetteTesto)); ++e) {
            const QString apre = QString::fromLatin1(EtichetteTesto[e].apre);
            const QString chiude = QString::fromLatin1(EtichetteTesto[e].chiude);
            if (testo.mid(i, apre.size()) == apre) {
                aperte.append(e);
                i += apre.size() - 1;
                break;
            }
            if (testo.mid(i, chiude.size()) == chiude) {
                if (aperte.isEmpty() || aperte.last() != e)
                    return QStringLiteral("«%1» chiude un'evidenza non aperta").arg(chiude);
                aperte.removeLast();
                i += chiude.size() - 1;
                break;
            }
        }
    }
    if (!aperte.isEmpty())
        return QStringLiteral("«%1» non è chiuso").arg(QString::fromLatin1(EtichetteTesto[aperte.last()].apre));
    return QString();
}

} // namespace

QString MessaggioTestiFissi(const QString& relativo, const QString& dettaglio)
{
    // Both texts go in with one arg call, so a "%2" in the file name is not taken for the place of
    // the detail.
    return QStringLiteral("Il documento non è stato prodotto: il file dei testi fissi \"%1\" della cartella del "
                          "programma %2.\nSe il file è stato eliminato, il programma lo ripristina al prossimo avvio; "
                          "se è stato modificato, occorre correggerlo.")
        .arg(relativo, dettaglio);
}

bool TestiFissi::Carica(const QString& relativo, const QStringList& sezioni, const QStringList& campi,
                        Messaggi& messaggi)
{
    sezioni_.clear();
    // Gives one error, drops the sections read so far and returns false, so that a failed load
    // leaves nothing half filled to print from.
    auto rifiuta = [&](const QString& dettaglio) {
        messaggi.append({TipoMessaggio::Errore, MessaggioTestiFissi(relativo, dettaglio)});
        sezioni_.clear();
        return false;
    };
    const QString percorso = TrovaPercorso(UnisciPercorso(CartellaProgramma(), relativo));
    if (percorso.isEmpty())
        return rifiuta(QStringLiteral("non è stato trovato"));
    QStringList righe;
    QString errore;
    if (!LeggeRigheFile(percorso, righe, &errore))
        return rifiuta(QStringLiteral("non può essere letto (%1)").arg(errore));
    QString corrente;
    for (int n = 0; n < righe.size(); ++n) {
        const QString riga = righe.at(n);
        const QString pulita = riga.trimmed();
        if (pulita.isEmpty() || pulita.startsWith(QLatin1Char(';')))
            continue;
        // A line wholly in square brackets is a header, so a paragraph cannot begin and end with
        // them.
        if (pulita.startsWith(QLatin1Char('[')) && pulita.endsWith(QLatin1Char(']'))) {
            corrente = pulita.mid(1, pulita.size() - 2).trimmed();
            // The access alone creates the section, empty. A header met twice goes on with the
            // same list, in file order.
            sezioni_[corrente];
            continue;
        }
        if (corrente.isEmpty())
            return rifiuta(QStringLiteral("è danneggiato: la riga %1 non appartiene ad alcuna sezione").arg(n + 1));
        const Capoverso c = CapoversoDaRiga(riga);
        const QString difetto = DifettoCapoverso(c.testo, campi);
        if (!difetto.isEmpty())
            return rifiuta(QStringLiteral("è danneggiato: alla riga %1 %2").arg(n + 1).arg(difetto));
        sezioni_[corrente].append(c);
    }
    // Checked after the last line, since sections may come in any order. A required section needs
    // at least one paragraph; sections that are not in the list are accepted as they are.
    for (const QString& s : sezioni)
        if (sezioni_.value(s).isEmpty())
            return rifiuta(QStringLiteral("è danneggiato: manca il testo della sezione [%1]").arg(s));
    return true;
}

// Plain characters gather in tratto and are escaped by the run; scarica empties the run before
// each field or tag, which keeps the order and leaves the RTF of the tags unescaped. Bold "Ditta"
// followed by a blank and «Nome», with the value Alfa, gives "{\b Ditta} Alfa". Nesting is not
// checked here: the text must have passed DifettoCapoverso.
QString TestiFissi::RtfCapoverso(const QString& testo, const CampiTesto& valori)
{
    QString out;
    QString tratto;
    auto scarica = [&] {
        out += RtfTesto(tratto);
        tratto.clear();
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c == ApreCampo) {
            const qsizetype fine = testo.indexOf(ChiudeCampo, i + 1);
            if (fine > i) {
                scarica();
                // A value is escaped but not scanned again, so a tag or «…» inside it is printed
                // as text. A name without a value is filled with an empty text.
                out += RtfTesto(valori.value(testo.mid(i + 1, fine - i - 1)));
                i = fine;
                continue;
            }
        } else if (c == QLatin1Char('<')) {
            bool etichetta = false;
            for (const EtichettaTesto& e : EtichetteTesto) {
                const QString apre = QString::fromLatin1(e.apre);
                const QString chiude = QString::fromLatin1(e.chiude);
                if (testo.mid(i, apre.size()) == apre) {
                    scarica();
                    out += QString::fromLatin1(e.rtf);
                    i += apre.size() - 1;
                    etichetta = true;
                    break;
                }
                if (testo.mid(i, chiude.size()) == chiude) {
                    scarica();
                    out += QLatin1Char('}');
                    i += chiude.size() - 1;
                    etichetta = true;
                    break;
                }
            }
            if (etichetta)
                continue;
        }
        tratto += c;
    }
    scarica();
    return out;
}

QString TestiFissi::Rtf(const QString& sezione, const CampiTesto& valori, const QString& separatore) const
{
    QStringList parti;
    // An unknown section yields no paragraphs and so an empty string; the separator stands only
    // between paragraphs, not after the last.
    for (const Capoverso& c : sezioni_.value(sezione))
        parti << RtfCapoverso(c.testo, valori);
    return parti.join(separatore);
}
