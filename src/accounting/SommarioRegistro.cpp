/*
 * Builds the register summary as fixed-width text, writing values over template lines, and saves
 * it to a file. RigheSommarioRegistro queues the movements by article and statement, prepares what
 * each article prints, then fills blocks of three articles, taking movements off the queues as it
 * prints them. Formats and lookups come in a ContestoSommario, which DalMotore fills from an
 * engine. The positions used in the code follow from the templates, so the two must change
 * together.
 */
#include "accounting/SommarioRegistro.h"

#include "core/AiutiFinestre.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QHash>
#include <deque>
#include <limits>

namespace {

// With the bar that closes it a column takes 39 characters, the step of the offsets 39 * k below:
// the three columns start at positions 9, 48 and 87.
constexpr int LarghezzaColonnaSommario = 38;
constexpr int LineeTestoSommario = 4;

const QString BordoSommario =
    QStringLiteral("|------|--------------------------------------|--------------------------------------|"
                   "--------------------------------------|");
const QString VuotaSommario =
    QStringLiteral("|      |                                      |                                      |"
                   "                                      |");
// The filling code addresses these rows by index: 1 the article heading, 2 to 5 the description, 6
// the price, 9 the unit, 10 the separator reused between statements. A row added or moved here
// changes those indexes.
const QString TestateSommario[] = {
    BordoSommario,
    VuotaSommario,
    QStringLiteral("|  S.  |                                      |                                      |"
                   "                                      |"),
    VuotaSommario,
    QStringLiteral("|  A.  |                                      |                                      |"
                   "                                      |"),
    VuotaSommario,
    QStringLiteral("|  L.  |                                      |                                      |"
                   "                                      |"),
    QStringLiteral("|      |-----|------------|-------------------|-----|------------|-------------------|-----|"
                   "------------|-------------------|"),
    QStringLiteral("|      |Progr|   Quantità |        Prezzo     |Progr|   Quantità |        Prezzo     |Progr|"
                   "   Quantità |        Prezzo     |"),
    QStringLiteral("|  n°  | REG |            |                   | REG |            |                   | REG |"
                   "            |                   |"),
    QStringLiteral("|------|-----|------------|-------------------|-----|------------|-------------------|-----|"
                   "------------|-------------------|"),
};
const QString& SeparatoreSommario = TestateSommario[10];
// In the first column the register number starts at position 9, the quantity at 15 and the amount
// at 31; the other columns add 39 and 78.
const QString MovimentoSommario =
    QStringLiteral("|      |     |            |                   |     |            |                   |     |"
                   "            |                   |");

// A value written over a template line from position (counted from 1), as far as it reaches,
// never changing the line's length.
void ScriveSopra(QString& riga, int posizione, const QString& valore)
{
    // Position 9 is index 8. A position past the end of the line writes nothing, and what the
    // value does not cover keeps the template's characters.
    for (qsizetype k = 0, i = posizione - 1; k < valore.size() && i < riga.size(); ++k, ++i)
        riga[i] = valore.at(k);
}

// A value in a field of that width, or "####" when it does not fit.
QString CampoSommario(const QString& valore, int larghezza)
{
    // A figure cut short would read as another figure, hence the marks: 15 characters in a field
    // of 14 give "####" and ten blanks.
    return valore.size() > larghezza ? QStringLiteral("####").leftJustified(larghezza)
                                     : valore.leftJustified(larghezza);
}

// The separator keeps the parts apart, so code "A1" with list "2" does not meet code "A" with list
// "12". Movements and articles must both get their key here to find each other.
QString ChiaveMovimento(const QString& codice, const QString& tariffa, const QString& riferimento)
{
    return (TrimSpazi(codice) + Segno::Separatore1 + TrimSpazi(tariffa) + Segno::Separatore1 + TrimSpazi(riferimento))
        .toCaseFolded();
}

// What a block prints of one article.
struct ArticoloSommario {
    QString chiave;
    QString intestazione;
    QStringList testo;
    QString parolaPrezzo = QStringLiteral("Prezzo Unitario  ");
    QString prezzo;
    QString unita;
    bool percentuale = false; // quantities with three decimals
};

} // namespace

// The lookup for prices of reference keeps a reference to motore, so the context must not be used
// after the engine is gone.
ContestoSommario ContestoSommario::DalMotore(MotoreComputo& motore, bool ignoraTestoRidotto)
{
    ContestoSommario c;
    c.numeroSal = motore.ctx.numeroSal;
    c.formatoQuantita = motore.ctx.quantita.Formato();
    c.larghezzaQuantita = motore.ctx.quantita.larghezza;
    c.valuta = motore.ctx.valuta;
    c.decimaliImporti = motore.ctx.decimaliImporti;
    c.ignoraTestoRidotto = ignoraTestoRidotto;
    c.testoRidottoUtente = [](const QString& tariffa, const QString& codice) {
        ConservaValore<QString> t(TariffaCorrente);
        // The lookup takes the price list from the shared TariffaCorrente and not from an
        // argument, so it is set here, under the guard t declared above.
        TariffaCorrente = tariffa;
        QString testo;
        Messaggi ignorati;
        // An unreadable side file only means that there is no short text of the user's.
        GestisceRidottiIncidenze(testo, codice, 0, 0, ignorati);
        return testo;
    };
    c.prezzoRiferimento = [&motore](const TabellaVoci& voci, int riga, double percentuale) {
        return CalcolaPrezzoDiRiferimento(motore, voci, riga, percentuale);
    };
    return c;
}

// Paragraphs are first wrapped into lines, one or more beyond the limit when there is too much
// text; then the excess is cut and the last line kept is marked. An empty text still gives one
// line of blanks.
QStringList SpezzaTestoArticolo(QString& testo, const QString& testoRidotto)
{
    const QString doppio(2, Segno::AcapoTesto);
    int limite = LineeTestoSommario;
    testo.replace(doppio, AcapoFile);
    if (!testoRidotto.isEmpty()) {
        testo = testoRidotto;
        limite = std::numeric_limits<int>::max();
    }
    testo.replace(doppio, AcapoFile);
    testo = TrimSpazi(testo);

    QStringList righe;
    const QStringList paragrafi = testo.split(AcapoFile);
    for (const QString& paragrafo : paragrafi) {
        if (paragrafo.size() <= LarghezzaColonnaSommario) {
            righe << paragrafo.leftJustified(LarghezzaColonnaSommario) + Segno::Foglio;
            continue;
        }
        QString resto = paragrafo;
        bool oltre = false;
        while (resto.size() > LarghezzaColonnaSommario) {
            // Past the limit the rest of the paragraph is left out.
            if (righe.size() > limite) {
                // This point is reached only with more than limite lines, five when four are kept,
                // so the cut after the loop can tell that text was lost.
                oltre = true;
                break;
            }
            // A word longer than the column has no blank to break at: one is put in after 38
            // characters, so 50 characters without blanks become lines of 38 and 12.
            if (!resto.left(LarghezzaColonnaSommario + 1).contains(QLatin1Char(' ')))
                resto.insert(LarghezzaColonnaSommario, QLatin1Char(' '));
            const qsizetype spazio = resto.left(LarghezzaColonnaSommario + 1).lastIndexOf(QLatin1Char(' '));
            righe << resto.left(spazio);
            resto = resto.mid(spazio + 1);
        }
        if (!oltre)
            righe << resto;
    }

    if (righe.size() > limite) {
        // The last line kept says that the text goes on.
        QString ultima = righe.at(limite - 1);
        PulisceRigo(ultima);
        const qsizetype spazio = ultima.lastIndexOf(QLatin1Char(' '));
        if (spazio >= 0) {
            // The last word gives way to the dots, as many of three as the column still holds: 36
            // characters left take two, 35 or fewer take three. A line without a blank is kept as
            // it is.
            ultima = TrimSpazi(ultima.left(spazio));
            const int punti = std::clamp(LarghezzaColonnaSommario - int(ultima.size()), 0, 3);
            righe[limite - 1] = ultima + QString(punti, QLatin1Char('.'));
        }
        righe = righe.mid(0, limite);
    }
    return righe;
}

// Works in three passes: movements into queues, articles into ArticoloSommario, then the blocks.
// The queues hold pointers into riepilogo.movimenti, so riepilogo has to stay unchanged during the
// call.
QStringList RigheSommarioRegistro(const EsitoRiepilogoSal& riepilogo, const ContestoSommario& contesto,
                                  Messaggi& messaggi)
{
    // The merged articles (items without code have no register rows).
    TabellaVoci voci(riepilogo.righi.isEmpty() ? NumeroColonneVoci : int(riepilogo.righi.first().celle.size()));
    for (const VoceSalUnita& v : riepilogo.righi) {
        if (!v.SenzaCodice())
            voci.AggiungeRiga(v.celle);
    }
    // Row 0 of the table is not an article; the articles are rows 1 to N.
    const int N = voci.Righe() - 1;
    if (N <= 0)
        return {};
    const int S = contesto.numeroSal;

    // The movements by article and statement, in the order they were recorded; M(s) the most
    // rows one article has in statement s. Articles are matched on their whole code, price list
    // and reference, letters without regard to case.
    QHash<QString, QHash<int, std::deque<const MovimentoSal*>>> movimenti;
    // Indexed by statement number, with entry 0 unused. The maximum runs over all articles, so a
    // statement takes the same number of rows in every block, whichever articles it shows.
    QList<int> righeSal(S + 1, 0);
    for (const MovimentoSal& m : riepilogo.movimenti) {
        std::deque<const MovimentoSal*>& coda = movimenti[ChiaveMovimento(m.codice, m.tariffa, m.riferimento)][m.sal];
        coda.push_back(&m);
        if (m.sal >= 1 && m.sal <= S)
            righeSal[m.sal] = std::max(righeSal[m.sal], int(coda.size()));
    }

    QList<ArticoloSommario> articoli;
    for (int j = 1; j <= N; ++j) {
        ArticoloSommario a;
        const QString ta = TrimSpazi(voci.Cella(j, ColTariffa));
        const QString rif = TrimSpazi(voci.Cella(j, ColRiferimento));
        const QString um = TrimSpazi(voci.Cella(j, ColUnita));
        a.intestazione = TrimSpazi(voci.Cella(j, ColArticolo));
        a.chiave = ChiaveMovimento(CodiceVoceSal(voci.Riga(j)), ta, rif);
        QString testo = TrimSpazi(voci.Cella(j, ColTestoRidotto));
        // The bill's own short text stands; otherwise the user's short text of the price list.
        bool ignora = contesto.ignoraTestoRidotto;
        if (testo.isEmpty())
            testo = TrimSpazi(voci.Cella(j, ColTesto));
        else
            ignora = true;
        QString ridotto;
        // The user's short text is looked up only when the bill has none of its own, the option
        // does not exclude it and the list is not PrezziInterni.
        if (!ignora && ta != Archivi::PrezziInterni && contesto.testoRidottoUtente)
            ridotto = contesto.testoRidottoUtente(ta, a.intestazione);
        a.testo = SpezzaTestoArticolo(testo, ridotto);
        if (!rif.isEmpty()) {
            // For an item with a reference the price column holds a percentage. The comma becomes
            // a point before ValNumero, and the label shows the same text, as in "Prezzo Articolo
            // A.01 al 2.5%".
            QString percentuale = TrimSpazi(voci.Cella(j, ColPrezzo));
            percentuale.replace(QLatin1Char(','), QLatin1Char('.'));
            PrezzoDiRiferimentoVoce p;
            if (contesto.prezzoRiferimento)
                p = contesto.prezzoRiferimento(voci, j, ValNumero(percentuale));
            const QString etichetta = QStringLiteral("Prezzo Articolo ") + (p.codice.isEmpty() ? rif : p.codice);
            // The label has to be in the fourth line, the last one printed: shorter descriptions
            // are filled up with empty lines, longer ones lose their fourth line to it.
            while (a.testo.size() < LineeTestoSommario)
                a.testo << QString();
            a.testo[LineeTestoSommario - 1] = etichetta + QStringLiteral(" al ") + percentuale + QLatin1Char('%');
            a.unita = p.unita;
            if (p.trovato) {
                a.prezzo = Formatta(p.valore, QString(), contesto.valuta, contesto.decimaliImporti);
            } else {
                a.prezzo = PrezzoNonDisponibile;
                messaggi.append({TipoMessaggio::Informazione,
                                 QStringLiteral("Il prezzo dell'articolo di riferimento %1 (%2) dell'articolo %3 non "
                                                "è stato trovato: nel sommario il suo prezzo è indicato come non "
                                                "disponibile.")
                                     .arg(rif, ta, a.intestazione)});
            }
        } else {
            a.unita = um;
            a.prezzo = voci.Cella(j, ColPrezzo);
        }
        if (a.unita == QLatin1String("%%"))
            a.unita = QStringLiteral("%");
        if (um == QLatin1String("Acorpo")) {
            a.parolaPrezzo = QStringLiteral("Prezzo A Corpo  ");
            a.unita = QStringLiteral("%");
        }
        a.percentuale = a.unita.startsWith(QLatin1Char('%'));
        articoli.append(a);
    }

    const QString simbolo = SimboloValuta(contesto.valuta);
    auto importo = [&contesto](double valore) {
        return CampoSommario(Formatta(valore, QString(), contesto.valuta, contesto.decimaliImporti), 14);
    };
    QStringList uscita;
    for (int inizio = 0; inizio < N; inizio += 3) {
        if (inizio > 0)
            uscita << QString(QChar(0x0C));
        // Seven articles give blocks of 3, 3 and 1; the columns left over in the last block keep
        // the empty template.
        const int quanti = std::min(3, N - inizio);
        QStringList testate(std::begin(TestateSommario), std::end(TestateSommario));
        for (int k = 0; k < quanti; ++k) {
            const ArticoloSommario& a = articoli.at(inizio + k);
            const int o = 39 * k;
            ScriveSopra(testate[1], 9 + o, QStringLiteral("Art. ") + a.intestazione);
            for (int t = 0; t < LineeTestoSommario && t < a.testo.size(); ++t)
                ScriveSopra(testate[2 + t], 9 + o, a.testo.at(t));
            ScriveSopra(testate[6], 9 + o,
                        a.parolaPrezzo + simbolo + QLatin1Char(' ') + TrimSpaziSinistra(a.prezzo).left(14));
            ScriveSopra(testate[9], 20 + o, TrimSpazi(a.unita).left(20));
        }
        uscita << testate;

        for (int s = 1; s <= S; ++s) {
            const int M = righeSal.at(s);
            QStringList righe(M, MovimentoSommario);
            // After the M movement rows come a separator, the totals in row M + 1 and a separator.
            // With M = 0 the statement still shows its number and totals.
            righe << SeparatoreSommario << MovimentoSommario << SeparatoreSommario;
            ScriveSopra(righe[M + 1], 4, QString::number(s));
            for (int k = 0; k < quanti; ++k) {
                const ArticoloSommario& a = articoli.at(inizio + k);
                const int o = 39 * k;
                double Qs = 0, As = 0;
                auto trovato = movimenti.find(a.chiave);
                std::deque<const MovimentoSal*>* coda = nullptr;
                if (trovato != movimenti.end()) {
                    auto perSal = trovato->find(s);
                    if (perSal != trovato->end())
                        coda = &perSal.value();
                }
                // No queue is longer than M, so one article's column empties it: a movement is
                // printed and summed once, and a second article with the same key would find
                // nothing left.
                for (int i = 0; i < M && coda && !coda->empty(); ++i) {
                    const MovimentoSal& m = *coda->front();
                    coda->pop_front();
                    QString quantita = m.quantita;
                    if (a.percentuale)
                        quantita = FormatN(ValNumero(quantita), QStringLiteral("0.000"));
                    ScriveSopra(righe[i], 9 + o, QString::number(ValIntero(m.numero)));
                    ScriveSopra(righe[i], 15 + o, CampoSommario(quantita, contesto.larghezzaQuantita));
                    ScriveSopra(righe[i], 31 + o, importo(ValNumero(m.importo)));
                    Qs += ValNumero(m.quantita);
                    As += ValNumero(m.importo);
                }
                const QString totale = FormatN(Qs, a.percentuale ? QStringLiteral("0.000") : contesto.formatoQuantita);
                ScriveSopra(righe[M + 1], 15 + o, CampoSommario(totale, contesto.larghezzaQuantita));
                ScriveSopra(righe[M + 1], 31 + o, importo(As));
            }
            uscita << righe;
        }
    }
    return uscita;
}

bool ScriveSommarioRegistro(const EsitoRiepilogoSal& riepilogo, const ContestoSommario& contesto,
                            const QString& percorso, Messaggi& messaggi)
{
    if (!riepilogo.completo) {
        messaggi.append({TipoMessaggio::Informazione,
                         QStringLiteral("Il Sommario del Registro di Contabilità non è stato scritto perché le "
                                        "quantità dei SAL precedenti non sono complete.")});
        return false;
    }
    const QStringList righe = RigheSommarioRegistro(riepilogo, contesto, messaggi);
    QString errore;
    if (!ScriveRigheFile(percorso, righe, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    return true;
}
