/*
 * Turns the marked text of a price list into print lines, and the print lines into an RTF
 * document. RigheStampaElenco puts each entry in print order: code line, description, price line,
 * held-back remarks. ConverteElencoRtf reads that order back, so the two must agree on what a line
 * starting with or containing Segno::Marcatore means. DocumentoElenco opens the RTF file at the
 * first group, adds one group per call and is closed once at the end. The line list can also pass
 * through a print file, which is consumed when read.
 */
#include "documents/ElencoPrezzi.h"

#include "core/AiutiFinestre.h"
#include "core/Cartelle.h"
#include "core/Percorsi.h"
#include "core/Diconsi.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "documents/DocumentoStampa.h"
#include "documents/PezziRtf.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/archivi/UnitaMisura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace {

const QString DueAcapo = QString(2, Segno::AcapoTesto);
const QString ZeroIncidenze = Marcatori::ApreIncidenze + QStringLiteral("Manodopera=0.00% Sicurezza=0.00%")
    + Marcatori::ChiudeIncidenze;
const QString IncidenzeVuote = QString(Marcatori::ApreIncidenze) + Marcatori::ChiudeIncidenze;
const QString MarcaArticoloNumerato = QStringLiteral("-Art.");

// The archives whose text after the incidence block is their own (user tariffs, internal
// prices, analyses): it is printed in place. Official tariffs keep it for after the price.
bool ArchivioDellUtente(const QString& tariffa)
{
    // RigheStampaElenco holds back the text after the incidences for tariffs that fail this test.
    return tariffa.startsWith(Segno::Paragrafo) || tariffa == Archivi::PrezziInterni || tariffa == Archivi::Analisi;
}

// The archive a group heading of the editor's text stands for.
QString TariffaDellIntestazione(const QString& intestazione, const QString& prima)
{
    QString t = intestazione;
    // Anything from the group mark on is cut off before the comparison, so the tariff name
    // returned does not contain it.
    const int fine = t.indexOf(MarcheElenco::Gruppo);
    if (fine >= 0)
        t.truncate(fine);
    if (t.startsWith(MarcheElenco::Tariffario))
        return t.mid(MarcheElenco::Tariffario.size());
    if (t.startsWith(MarcheElenco::FuoriTariffa))
        return Archivi::PrezziInterni;
    if (t.startsWith(MarcheElenco::LavoriACorpo))
        return Archivi::CorpiDopera;
    // An unrecognised heading leaves the current archive in force.
    return prima;
}

// A price field whose "/" only separates two prices (an internal price: project, contract).
bool DuePrezzi(const QString& dopo)
{
    static const QRegularExpression numero(QStringLiteral("^-?\\d+(\\.\\d*)?$"));
    // In "12.50/13.00" the second part is a number, so these are two prices; in "12.50/A.01" it is
    // not, so it names an article.
    return numero.match(TrimSpazi(dopo)).hasMatch();
}

// A group heading of the print file: its text still ends with "·" (a "·" inside an
// article's text is no heading).
bool IntestazioneStampa(const QString& riga)
{
    return riga.endsWith(MarcheElenco::Gruppo) && !riga.startsWith(Segno::Marcatore);
}

// The price line comes before the description in the source text but after it in print, so unit
// and price wait here until the entry ends.
struct VocePendente {
    bool presente = false;
    QString unita;
    QString prezzo;
    QString nota; // the remark of a lump-sum part, "(...)" after the price
};

// The closing lines of an entry (ChiudeVoceStampa): source line, price line.
void ChiudeVoce(QStringList& uscita, const VocePendente& voce, const UnitaEstese& unita, const ContestoElenco& contesto)
{
    QString campo = voce.prezzo;
    const int barra = campo.indexOf(QLatin1Char('/'));
    if (barra >= 0) {
        // A new price names its source article after the "/"; an internal price's contract
        // price there is no article.
        if (!DuePrezzi(campo.mid(barra + 1)))
            uscita << QStringLiteral("Articolo ") + campo.mid(barra + 1);
        // From here on only the part before the "/" counts, whichever meaning the second part had.
        campo = TrimSpazi(campo.left(barra));
    }
    // A leading "*" of a tariff price marks it and is not part of the number.
    campo = TrimSpazi(campo);
    if (campo.startsWith(QLatin1Char('*')))
        campo.remove(0, 1);
    QString prezzo = Formatta(ValNumero(campo), contesto.valuta, contesto.valuta, contesto.decimali);
    // A price too long for its column is replaced by a row of nine equal signs.
    if (prezzo.size() > 16)
        prezzo = QString(9, QLatin1Char('='));
    const QString simbolo = SimboloValuta(contesto.valuta);
    const QString u = voce.unita;
    QString etichetta, estesa, parole;
    bool percento = false;
    if (u.compare(QLatin1String("ACORPO"), Qt::CaseInsensitive) == 0) {
        // No label is set here, and since an empty label has no "/", the words below still begin
        // with "Prezzo a Corpo".
        etichetta = simbolo;
    } else if ((u.isEmpty() && !voce.nota.isEmpty()) || u == QString(Segno::SpazioFisso)) {
        // no label, no extended name
    } else if (u == QLatin1String("%")) {
        etichetta = QStringLiteral("%");
        parole = QStringLiteral("In percento");
        percento = true;
    } else {
        // "n" and "n." are printed as "Cad.", but the extended name is still looked up under the
        // unit as written.
        const bool numero = u.compare(QLatin1String("n"), Qt::CaseInsensitive) == 0
            || u.compare(QLatin1String("n."), Qt::CaseInsensitive) == 0;
        etichetta = simbolo + QLatin1Char('/') + (numero ? QStringLiteral("Cad.") : u);
        estesa = unita.Estesa(u);
    }
    if (!percento) {
        // Only the words change without amounts. The price stays in the line, because
        // ConverteElencoRtf takes a blank price as the sign of a parent entry and drops the
        // figures itself.
        if (contesto.senzaImporti) {
            parole = estesa;
        } else {
            const QString lettere = Diconsi(CompattaLire(QString(prezzo)), true, false);
            const QString prima = etichetta.contains(QLatin1Char('/')) ? estesa : QStringLiteral("Prezzo a Corpo");
            parole = prima + QLatin1Char(' ') + contesto.valuta + QLatin1Char(' ') + lettere;
        }
    }
    // The price line must not begin with the marker, or ConverteElencoRtf would take it for the
    // code line of a new entry; a blank keeps it apart.
    if (parole.isEmpty())
        parole = QStringLiteral(" ");
    // Three fields in fixed order, words, label and price, which ConverteElencoRtf splits again at
    // the two markers.
    uscita << parole + Segno::Marcatore + etichetta + Segno::Marcatore + prezzo;
}

} // namespace

ContestoElenco ContestoElenco::DalProgramma()
{
    ContestoElenco c;
    c.valuta = ValutaInUso(QString(), ValutaLavoro);
    c.decimali = DecimaliImporti;
    c.conComputo = SlotCorrente >= 1;
    CaricaUnitaMisura(c.unita);
    c.fattoreIncremento = [](const QString& tariffa) {
        const ConservaValore<QString> corrente(TariffaCorrente);
        // FattoreValuta is given no tariff argument, so the tariff is set through the global
        // TariffaCorrente before the call. The increment starts at 1, which means no change.
        TariffaCorrente = tariffa;
        double incremento = 1, fattoreValuta = 0;
        FattoreValuta(incremento, false, fattoreValuta);
        return incremento;
    };
    return c;
}

UnitaEstese::UnitaEstese(const QStringList& tabella)
{
    for (const QString& voce : tabella) {
        const int tab = voce.indexOf(QLatin1Char('\t'));
        QString codice = (tab < 0 ? voce : voce.left(tab)).toUpper();
        if (!codice.endsWith(QLatin1Char('.')))
            codice += QLatin1Char('.');
        // The first entry wins when a unit is listed twice. Keys are upper case with a final dot,
        // so "mq" and "MQ." are the same key.
        if (!nomi_.contains(codice))
            nomi_.insert(codice, tab < 0 ? QString() : voce.mid(tab + 1));
    }
}

QString UnitaEstese::Estesa(const QString& unita) const
{
    QString codice = unita.toUpper();
    if (!codice.endsWith(QLatin1Char('.')))
        codice += QLatin1Char('.');
    // The unit is normalised exactly like the table's keys; an unknown one gives an empty name.
    return nomi_.value(codice);
}

// Works line by line with one pending entry. A price line opens an entry and writes its code at
// once, description lines follow directly, and the pending price is written when the next entry, a
// heading or the end of the text arrives. Two flags rule the lines after an incidence block:
// trattiene keeps them for after the price, scarta drops them. Both are reset by the next price
// line or heading.
QStringList RigheStampaElenco(const QString& testoMarcato, const QString& tariffa, const ContestoElenco& contesto)
{
    QStringList uscita;
    const UnitaEstese unita(contesto.unita);
    QString tariffaCorrente = tariffa;
    VocePendente pendente;
    QStringList trattenute;
    bool trattiene = false, scarta = false;
    // Writes the price line before the held-back lines and then empties the pending entry, so a
    // second call in a row adds nothing.
    const auto completa = [&] {
        if (!pendente.presente)
            return;
        ChiudeVoce(uscita, pendente, unita, contesto);
        uscita << trattenute;
        trattenute.clear();
        pendente = VocePendente();
    };
    const QStringList linee = testoMarcato.split(QLatin1Char('\n'));
    for (QString riga : linee) {
        // The split is on line feed alone, so text with CR LF endings leaves a carriage return to
        // remove.
        if (riga.endsWith(QLatin1Char('\r')))
            riga.chop(1);
        riga = TrimSpazi(riga);
        // A price line skips the cleaning and goes as it stands to SeparaCodice, which splits it
        // into code, unit and price field.
        if (!riga.contains(Marcatori::Prezzo))
            PulisceRigo(riga);
        if (riga.isEmpty())
            continue;
        // A heading ends the entry before it, with its held-back lines.
        if (riga.startsWith(MarcheElenco::Gruppo)) {
            completa();
            trattiene = scarta = false;
            const QString intestazione = riga.mid(1);
            tariffaCorrente = TariffaDellIntestazione(intestazione, tariffaCorrente);
            uscita << intestazione;
            continue;
        }
        // The lines of an analysis are dropped before anything is held back.
        if (scarta && !riga.contains(Marcatori::Prezzo))
            continue;
        if (trattiene && !riga.contains(Marcatori::Prezzo)) {
            trattenute << riga;
            continue;
        }
        if (riga.contains(Marcatori::Prezzo)) {
            QString u, campo;
            const QString codice = SeparaCodice(riga, u, campo);
            // Must come before pendente is filled again: it still has to write the price of the
            // previous entry.
            completa();
            uscita << QString(Segno::Marcatore) + codice;
            pendente.presente = true;
            pendente.unita = u;
            const int parentesi = campo.indexOf(QLatin1Char('('));
            if (parentesi >= 0) {
                // Drops the last character, normally the closing bracket: "100 (nota)" gives the
                // price "100" and the remark "nota". When the "(" ends the field nothing is cut,
                // since chopped() must not remove more than there is.
                pendente.nota = campo.mid(parentesi + 1).chopped(campo.size() > parentesi + 1 ? 1 : 0);
                pendente.prezzo = CompattaLire(TrimSpazi(campo.left(parentesi)));
            } else {
                pendente.prezzo = campo;
            }
            trattenute.clear();
            trattiene = scarta = false;
            continue;
        }
        if (scarta)
            continue;
        if (riga.contains(Marcatori::ApreIncidenze)) {
            if (!riga.contains(Marcatori::ChiudeIncidenze)) {
                // An analysis follows the block's first line: it is not printed.
                riga += Marcatori::ChiudeIncidenze;
                scarta = true;
            }
            // For the user's own archives the flag stays off, so the text after the block is
            // printed in place.
            if (!ArchivioDellUtente(tariffaCorrente))
                trattiene = true;
        }
        // Empty and all-zero incidence blocks are not printed, and a line that held nothing else
        // disappears with them.
        riga.remove(IncidenzeVuote);
        riga.remove(ZeroIncidenze);
        if (!riga.isEmpty())
            uscita << riga;
    }
    // The last entry has no following price line or heading to close it.
    completa();
    return uscita;
}

bool ScriveFileStampaElenco(const QStringList& righe, Messaggi& messaggi)
{
    if (PercorsoFileStampa.isEmpty())
        return false;
    // With nothing to print the old file is deleted, so that LeggeFileStampaElenco cannot pick up
    // the lines of an earlier print.
    if (righe.isEmpty()) {
        QFile::remove(PercorsoFileStampa);
        return true;
    }
    QDir().mkpath(CartellaDelPercorso(PercorsoFileStampa));
    QString errore;
    if (!ScriveRigheFile(PercorsoFileStampa, righe, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    return true;
}

QStringList LeggeFileStampaElenco()
{
    QStringList righe;
    if (PercorsoFileStampa.isEmpty() || !QFile::exists(PercorsoFileStampa))
        return righe;
    LeggeRigheFile(PercorsoFileStampa, righe);
    // Reading consumes the file: a second call returns an empty list until it is written again.
    QFile::remove(PercorsoFileStampa);
    return righe;
}

QString TestoIncremento(double fattore)
{
    const double d = fattore - 1;
    // A factor of exactly 1, an infinite one or a NaN gives no text, and the heading is then
    // printed without an increment line.
    if (!std::isfinite(d) || d == 0)
        return QString();
    // The percentage as printed decides the article: 90% must not read as 89,99...
    const double percento = ArrotondaLontano(std::fabs(d * 100), 2);
    const int k = int(percento);
    QString testo = d > 0 ? QStringLiteral("con l'incremento del") : QStringLiteral("con la riduzione del");
    // Italian elides the article before numbers that begin with a vowel sound (uno, otto, undici,
    // ottanta to ottantanove). Factor 1.08 gives percento 8 and the text "con l'incremento dell'
    // 8,00%"; factor 0.9 gives "con la riduzione del 10,00%".
    if (k == 1 || k == 8 || k == 11 || (k >= 80 && k <= 89))
        testo += QStringLiteral("l'");
    else if (k == 0)
        testo += QStringLiteral("lo"); // "dello 0,40%": a small increment applies all the same
    return testo + QLatin1Char(' ')
        + FormatN(percento, QStringLiteral("0.00")).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%');
}

// Walks the lines with a single index that the inner loop also advances, so each entry is consumed
// whole, from its code line to its price line. Some state outlives an entry: the last top-level
// label for indenting sub-articles, the parent's text waiting for the next entry, and the label of
// the first numbered entry after each parent. With senzaCodici, an unnumbered entry with a blank
// price is treated as a parent: it is not printed itself, and its text goes to the entry that
// refers to it.
void ConverteElencoRtf(RtfScrittore& file, const QStringList& righe, bool intestazioni, const ContestoElenco& contesto)
{
    if (righe.isEmpty())
        return;
    file.Riga(QStringLiteral("\\pard"));
    bool primaIntestazione = false;
    // The last label that was not itself a continuation of another; used only when no bill is
    // involved.
    QString ultimaEtichetta;
    QString testoPadre; // RTF, put before the next "(come all'art." line
    // True from a parent entry until the first numbered entry after it, so that only that one is
    // recorded as the parent's reference.
    bool rifDaFissare = true;
    QString padreInAttesa;
    QHash<QString, QString> etichettaFiglio; // parent code → label of its first numbered entry
    const int n = int(righe.size());
    for (int i = 0; i < n; ++i) {
        QString riga = righe.at(i);
        if (intestazioni && IntestazioneStampa(riga)) {
            riga.truncate(riga.indexOf(MarcheElenco::Gruppo));
            const QString tariffa = riga.mid(MarcheElenco::Tariffario.size());
            const double f = contesto.fattoreIncremento ? contesto.fattoreIncremento(tariffa) : 1.0;
            const QString incremento = TestoIncremento(f);
            // Every heading but the first starts a new page.
            if (primaIntestazione)
                file.Riga(QStringLiteral("\\page"));
            primaIntestazione = true;
            file.Riga(QStringLiteral("\\pard\\s15\\ri-37\\nowidctlpar\\widctlpar\\adjustright"));
            file.Riga(QStringLiteral("{\\b\\f1\\fs24\\ul "));
            if (riga.toUpper().startsWith(MarcheElenco::LavoriACorpo)) {
                file.Riga(QStringLiteral("LAVORI A CORPO\\par}"));
                // Prints what follows the "(" of the heading; with no bracket indexOf gives -1, so
                // the text starts at 0 and the whole heading is printed.
                file.Riga(QStringLiteral("{\\f1\\fs18\\b ") + RtfTesto(riga.mid(riga.indexOf(QLatin1Char('(')) + 1))
                          + QStringLiteral("\\par \\par}"));
            } else {
                if (!contesto.senzaCodici)
                    file.Riga(RtfTesto(riga) + QStringLiteral("\\par"));
                file.Riga(QStringLiteral("}"));
                file.Riga(incremento.isEmpty()
                              ? QStringLiteral("{\\par}")
                              : QStringLiteral("{\\f1\\fs18 ") + RtfTesto(incremento) + QStringLiteral("\\par \\par}"));
            }
            continue;
        }
        // Lines that belong to no entry, such as text between a heading and the first code line,
        // are skipped.
        if (!riga.startsWith(Segno::Marcatore))
            continue;

        const QString codice = TrimSpazi(riga.mid(1));
        QString etichetta = codice;
        const bool numerata = riga.contains(MarcaArticoloNumerato);
        bool padre = false;
        // Looks ahead to this entry's price line without moving i, stopping at the next entry or
        // heading, because the opening of the group below already depends on the answer.
        if (contesto.senzaCodici && !numerata) {
            // A parent entry has no price: a lump-sum part (priced, never numbered) is printed.
            for (int j = i + 1; j < n; ++j) {
                if (righe.at(j).startsWith(Segno::Marcatore) || (intestazioni && IntestazioneStampa(righe.at(j))))
                    break;
                if (righe.at(j).contains(Segno::Marcatore)) {
                    // The line reads words, label, price around two markers, so section 2 is the
                    // price.
                    padre = TrimSpazi(righe.at(j).section(Segno::Marcatore, 2)).isEmpty();
                    break;
                }
            }
        }
        if (padre) {
            rifDaFissare = true;
            padreInAttesa = codice;
            // Non-breaking spaces are removed here and from the code quoted in the reference
            // below, or the two would not match.
            padreInAttesa.remove(Segno::SpazioFisso);
        } else if (numerata) {
            etichetta = QStringLiteral("N. ") + QString::number(int(ValNumero(codice)));
            // Keyed in upper case, as the lookup is. Later numbered entries under the same parent
            // can then point to this label instead of repeating the text.
            if (rifDaFissare && !padreInAttesa.isEmpty())
                etichettaFiglio.insert(padreInAttesa.toUpper(), etichetta);
            rifDaFissare = false;
            padreInAttesa.clear();
        }
        QString etichettaRtf = RtfTesto(etichetta);
        QString paragrafo;
        if (!contesto.conComputo) {
            // After "A.1", the label "A.1.a" is printed as eighteen hard spaces and ".a". The
            // remembered label stays "A.1", so "A.1.b" is shortened too.
            if (!ultimaEtichetta.isEmpty() && etichetta.startsWith(ultimaEtichetta)) {
                // A sub-article under its parent article.
                etichettaRtf = QStringLiteral("\\~").repeated(18) + RtfTesto(etichetta.mid(ultimaEtichetta.size()));
            } else {
                ultimaEtichetta = etichetta;
            }
            paragrafo = QStringLiteral("\\pard\\plain\\qj\\fi-1160\\li1160\\nowidctlpar\\widctlpar\\tx1474\\adjustright"
                                       "\\fs20\\lang1040\\cgrid");
        } else {
            paragrafo = QStringLiteral("\\pard\\plain\\margl1418\\qj\\fi-1474\\li1474\\nowidctlpar\\widctlpar\\tx1474"
                                       "\\adjustright\\fs20\\lang1040\\cgrid");
        }
        file.Riga(paragrafo);
        // The group opened here stays open over the entry's text. It is closed exactly once, at
        // the price line or, when none was found, after the loop. A parent opens it without a
        // label.
        file.Riga(padre ? QStringLiteral("{") : QStringLiteral("{\\f1\\charscalex75 ") + etichettaRtf);

        QString testoPadreVoce;
        QString rigaPrezzo;
        bool primaRiga = true;
        bool prezzoTrovato = false;
        // Looks at the next line before taking it, so a following entry or heading is left for the
        // outer loop.
        while (i + 1 < n) {
            const QString prossima = righe.at(i + 1);
            if (prossima.startsWith(Segno::Marcatore) || (intestazioni && IntestazioneStampa(prossima)))
                break; // an entry cut short: its group is closed below
            ++i;
            riga = prossima;
            QString prefisso;
            if (!riga.contains(Segno::Marcatore)) {
                // Only the first text line of a parent is kept for the entries that refer to it.
                if (padre && primaRiga)
                    testoPadreVoce = RtfTesto(riga) + QStringLiteral("\\par\\tab ");
                primaRiga = false;
                const int frase = riga.indexOf(MarcheElenco::PadreArticolo);
                // The reference to the parent is dropped and replaced by the parent's own text,
                // put in front of what follows.
                if (frase >= 0) {
                    const int apre = frase + MarcheElenco::PadreArticolo.size();
                    const int chiude = riga.indexOf(QLatin1Char(')'), apre);
                    // Without a closing bracket the length is -1, and mid() takes the rest of the
                    // line as the code.
                    QString codicePadre = riga.mid(apre, chiude < 0 ? -1 : chiude - apre).trimmed();
                    codicePadre.remove(Segno::SpazioFisso);
                    const int acapo = riga.indexOf(DueAcapo);
                    // The entry's own text comes after a double break in the same line, or else
                    // from the next line, which is consumed here. If that line starts another
                    // entry, nothing is left but the prefix.
                    if (acapo >= 0) {
                        riga = riga.mid(acapo + 2);
                    } else if (i + 1 < n && !righe.at(i + 1).startsWith(Segno::Marcatore)) {
                        riga = righe.at(++i);
                    } else {
                        riga.clear();
                    }
                    // Further entries of a parent refer to the one that received its text.
                    const QString figlio = etichettaFiglio.value(codicePadre.toUpper());
                    // The parent's text was already spent on an earlier entry, so this one prints
                    // a pointer such as "Come all'Articolo N. 3". The entry that received the text
                    // does not point to itself.
                    if (intestazioni && contesto.senzaCodici && testoPadre.isEmpty() && !padre && !figlio.isEmpty()
                        && figlio != etichetta)
                        file.Riga(QStringLiteral("\\tab Come all'Articolo ") + RtfTesto(figlio)
                                  + QStringLiteral("\\par"));
                    prefisso = testoPadre;
                }
            }
            riga = TrimSpaziDestra(riga);
            if (!padre) {
                int k;
                // Each piece before a break becomes a paragraph, and a double break counts as one.
                // The prefix is cleared after the first piece so the parent's text is printed
                // once; the last piece is left for the code below.
                while ((k = riga.indexOf(Segno::AcapoTesto)) >= 0) {
                    file.Riga(QStringLiteral("{\\f1\\tab ") + prefisso + RtfTesto(riga.left(k))
                              + QStringLiteral("\\par}"));
                    prefisso.clear();
                    riga = riga.mid(k + (riga.mid(k, 2) == DueAcapo ? 2 : 1));
                }
            }
            if (riga.contains(Segno::Marcatore)) {
                file.Riga(QStringLiteral("}"));
                // The price line is set aside and printed after the group is closed, in a
                // paragraph with its own tab stop.
                rigaPrezzo = riga;
                prezzoTrovato = true;
                break;
            }
            if (padre)
                continue;
            if (intestazioni)
                file.Riga(QStringLiteral("\\tab ") + prefisso + RtfTesto(riga) + QStringLiteral("\\par"));
            else
                file.Riga(QStringLiteral("{\\f1\\tab\\charscalex75 ") + prefisso + RtfTesto(riga)
                          + QStringLiteral(" \\par }"));
        }
        if (!prezzoTrovato)
            file.Riga(QStringLiteral("}"));
        // The parent's text lasts for the next entry only: any entry that is not a parent clears
        // it.
        testoPadre = padre ? testoPadreVoce : QString();
        if (padre || !prezzoTrovato)
            continue;

        const int primo = rigaPrezzo.indexOf(Segno::Marcatore);
        QString parole = TrimSpazi(rigaPrezzo.left(primo));
        QString resto = rigaPrezzo.mid(primo + 1);
        const int secondo = resto.indexOf(Segno::Marcatore);
        const QString prezzo = secondo < 0 ? QString() : resto.mid(secondo + 1);
        // Without a price neither words nor label are printed, only the end of the paragraph.
        if (TrimSpazi(prezzo).isEmpty()) {
            parole.clear();
            resto.clear();
        } else {
            // The remaining marker becomes a blank, so label and price stand side by side.
            resto.replace(Segno::Marcatore, QLatin1Char(' '));
        }
        // Drops label and price together; the words remain, which ChiudeVoce has by then limited
        // to the extended unit name.
        if (contesto.senzaImporti)
            resto.clear();
        file.Riga(contesto.conComputo
                      ? QStringLiteral("\\pard\\qj\\fi-1474\\li1474\\nowidctlpar\\widctlpar\\tx8000\\adjustright")
                      : QStringLiteral("\\pard\\qj\\fi-1160\\li1160\\nowidctlpar\\widctlpar\\tx8000\\adjustright"));
        file.Riga(QStringLiteral("{\\f1\\fs20\\tab\\charscalex75 ") + RtfTesto(parole));
        file.Riga(resto.isEmpty() ? QStringLiteral("\\par }")
                                  : QStringLiteral("\\tab ") + RtfTesto(resto) + QStringLiteral("\\line\\par}"));
    }
}

DocumentoElenco::DocumentoElenco(ContestoElenco contesto)
    : contesto_(std::move(contesto))
{
}

void DocumentoElenco::Apre()
{
    // The RTF header has to be the first thing in the file, so ScriveGruppo calls this before its
    // first group. The page setup line is added here only for a list without a bill.
    const DatiLavoroDocumenti dati;
    ScriveIntestazioneRtf(file_, 1, 0, dati);
    ScriveIntestazioneRtf(file_, 2, 0, dati);
    if (!contesto_.conComputo)
        file_.Riga(QStringLiteral("\\paperw11906\\paperh16838\\margl1418\\margr851\\margt1021\\margb1134\\deftab709"
                                  "\\widowctrl\\ftnbj\\aenddoc\\hyphhotz283\\hyphcaps0\\formshade\\viewkind4"
                                  "\\viewscale100\\pgbrdrhead\\pgbrdrfoot\\fet0\\sectd\\linex0\\headery709\\footery709"
                                  "\\colsx709\\endnhere\\sectdefaultcl"));
    aperto_ = true;
}

void DocumentoElenco::ScriveGruppo(const QStringList& righe, const QString& tariffa, const QString& gruppo)
{
    // Read before Apre, which sets aperto_: the tariff's name is printed only above the first
    // group.
    const bool primo = !aperto_;
    if (primo)
        Apre();
    ++gruppi_;
    file_.Riga(QStringLiteral("\\pard\\plain\\s15\\qc\\ri-37\\nowidctlpar\\widctlpar\\adjustright\\f2\\fs20\\lang1040"
                              "\\cgrid "));
    if (contesto_.conComputo) {
        const QString titolo = contesto_.corpiOpera
            ? QStringLiteral("ELENCO DEI PREZZI UNITARI COMPONENTI I CORPI D'OPERA")
            : QStringLiteral("ELENCO DEI PREZZI UNITARI IN BASE AI QUALI, SOTTO DEDUZIONE DEL RIBASSO D'ASTA, "
                             "SARANNO PAGATI I LAVORI A MISURA E LE SOMMINISTRAZIONI PER OPERE AD ECONOMIA");
        file_.Riga(QStringLiteral("{\\f1 ") + titolo + QStringLiteral("\\par \\par}"));
    } else {
        if (primo)
            file_.Riga(QStringLiteral("{\\f1\\b\\fs28 ") + RtfTesto(tariffa) + QStringLiteral("\\par}"));
        if (!gruppo.isEmpty())
            file_.Riga(QStringLiteral("{\\f1\\b ") + RtfTesto(gruppo) + QStringLiteral("\\par \\par}"));
    }
    // Headings are always on here, so a group line inside righe prints its own title and page
    // break.
    ConverteElencoRtf(file_, righe, true, contesto_);
}

bool DocumentoElenco::Chiude(QString& percorso, Messaggi& messaggi)
{
    percorso.clear();
    // If no group was ever written there is no document: the call returns false with an empty path
    // and without a message.
    if (!aperto_)
        return false;
    return ScriveDocumentoTemporaneo(file_, percorso, messaggi);
}

bool StampaElencoPrezzi(DocumentoElenco& documento, int sequenza, const QStringList& righe, const QString& tariffa,
                        const QString& gruppo)
{
    // The group is written whatever the sequence value is; that value decides only the result. The
    // document stays open, and the caller has to close it with Chiude.
    documento.ScriveGruppo(righe, tariffa, gruppo);
    return sequenza == 0 || sequenza == 1000;
}

bool StampaGruppiPrezzi(const QString& tariffa, const QList<GruppoPrezzi>& gruppi, bool listaGruppi,
                        const ContestoElenco& contesto, QString& percorso, Messaggi& messaggi)
{
    ContestoElenco c = contesto;
    // Works on a copy, so the layout without a bill applies whatever the caller's context says and
    // that context is left unchanged.
    c.conComputo = false;
    DocumentoElenco documento(c);
    for (const GruppoPrezzi& g : gruppi) {
        // Each group's text is requested only when its turn comes. A group without a text function
        // gives no lines, though its title is still printed when listaGruppi is set.
        const QString testo = g.testo ? g.testo() : QString();
        documento.ScriveGruppo(RigheStampaElenco(testo, tariffa, c), tariffa, listaGruppi ? g.nome : QString());
    }
    return documento.Chiude(percorso, messaggi);
}

QString NomeDocumentoPrezzario(const QString& tariffa, const QString& archivioAnalisi, const QString& gruppo,
                               const QString& didascaliaCapitolo, bool tuttiGruppi, const QString& cartellaLavoro)
{
    QString nome;
    QString cartella = UnisciPercorso(CartellaProgramma(), QStringLiteral("PrezzariDoc"));
    if (tariffa == Archivi::Analisi) {
        nome = QStringLiteral("Analisi_") + archivioAnalisi;
    } else if (tariffa == Archivi::PrezziInterni) {
        cartella = cartellaLavoro;
        nome = QStringLiteral("InterniDoc");
    } else if (tuttiGruppi) {
        // The CR LF pair is replaced before the single line feed, so each line break of the
        // caption becomes one "°" instead of leaving a carriage return behind.
        nome = tariffa + QLatin1Char('_')
            + QString(didascaliaCapitolo)
                  .replace(QStringLiteral("\r\n"), QStringLiteral("\u00b0"))
                  .replace(QLatin1Char('\n'), QStringLiteral("\u00b0"));
    } else {
        nome = tariffa + QLatin1Char('_') + gruppo;
    }
    // Applied to the name alone, before the folder is joined: tariff "T 1" with group
    // "Opere/Scavi" becomes "T_1_Opere-Scavi.Rtf", and the folder keeps its separators.
    nome.replace(QLatin1Char(' '), QLatin1Char('_'));
    // Group names and captions are data: a separator in them must not lead elsewhere.
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')})
        nome.replace(c, QLatin1Char('-'));
    // A name that would begin with a dot gets an underscore in front, so ".x" becomes "_.x".
    if (nome.startsWith(QLatin1Char('.')))
        nome.prepend(QLatin1Char('_'));
    return UnisciPercorso(cartella, nome + QStringLiteral(".Rtf"));
}
