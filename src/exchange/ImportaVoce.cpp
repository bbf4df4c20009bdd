/*
 * Turns the records of an exchange file into the articles, sheet rows and internal-price blocks of
 * a new bill, held in memory. The constructor indexes the price items by code and takes in the
 * chapter names and known units; ImportaVoci then walks the records once, in file order. An "@V"
 * record sets the current chapter through capitolo_, and the "@M" records after it add their rows
 * there, so the order of the records decides where a measurement lands. Lookup results, units and
 * internal codes already written are remembered from one item to the next. A false return leaves
 * the results partly filled, fit only to be thrown away.
 */
#include "exchange/ImportaVoce.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "exchange/RighiImportati.h"
#include "exchange/TestiScambio.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/archivi/UnitaMisura.h"

#include <QRegularExpression>

namespace {

const QString AcapoTesto(2, Segno::AcapoTesto);
const QString UnitaPercento = QStringLiteral("%");
const QString EstesaImportata = QStringLiteral("Codice Importato. Modificare !");
// Chapter numbers are three digits in the bill's chapter keys.
constexpr int NumeroCapitoloMassimo = 999;

// A chapter name of the file as the bill's titles may hold it.
QString NomeCapitolo(const QString& nome)
{
    QString n = nome;
    // Replaced before the trim, so that a separator at either end of the name goes away with the
    // blanks.
    n.replace(Segno::SeparatoreTitolo, QLatin1Char(' '));
    return TrimSpazi(FiltraTesto(n));
}

// A description of the file: its line breaks (two characters of code 4) kept, the rest filtered.
QString FiltraDescrizione(const QString& testo)
{
    // The pairs become CR LF first because the next step removes the code 4 characters left
    // single: five in a row give two line breaks and the odd one is dropped. Put in the other
    // order, the removal would take the breaks too.
    QString t = testo;
    t.replace(AcapoTesto, QLatin1String("\r\n"));
    t.remove(Segno::AcapoTesto);
    FiltraTesto(t, QStringLiteral("\xAB\xBB"));
    t.replace(QLatin1String("\r\n"), AcapoTesto);
    return t;
}

QString FiltraCodice(const QString& codice)
{
    // The filtered code is the key of both trovati_ and interniScritti_, so codes that differ only
    // in fixed or outer blanks count as one article.
    QString c = codice;
    c.replace(Segno::SpazioFisso, QLatin1Char(' '));
    return TrimSpazi(FiltraTesto(c));
}

QString DescrizionePercento(const QString& tariffa, const QString& descrizione)
{
    // The file's own description closes the note whole, between line breaks, so that the user can
    // cut it back to that text by hand.
    return QStringLiteral("Articolo appartenente alla Tariffa \"") + tariffa
        + QStringLiteral("\". Viene, però, aggiunto ai Prezzi Interni perchè in \"%\" rispetto ad altro articolo non "
                         "identificato nel file \"PWE\". Per sostiturlo, sì da avere in fase di stampa i necessari "
                         "riferimenti, utilizzare il la procedura \"Sostituisce Articolo\" del Comando \"Strumenti\". "
                         "Altrimenti modificare queste note con il testo:")
        + AcapoTesto + descrizione + AcapoTesto + QStringLiteral("Come letto dal file PWE.");
}

} // namespace

EsitoControlloTariffa ControllaTariffa(const QString& codice, const QList<TariffaRicerca>& ricerca,
                                       const PrelievoArticolo& preleva)
{
    EsitoControlloTariffa esito;
    // The result starts as "not found": internal prices, the code as given and an empty article.
    // It goes back like this for a blank code, a missing fetch function or a code that no tariff
    // holds.
    esito.tariffa = Archivi::PrezziInterni;
    esito.codice = codice;
    if (TrimSpazi(codice).isEmpty() || !preleva)
        return esito;
    for (const TariffaRicerca& t : ricerca) {
        // The code is recomposed for each tariff because the schemes differ; the code as given
        // comes second, and only when it is not the same text, to spare a repeated fetch.
        const QString composto = RicomponeCodice(codice, t.schema);
        QStringList candidati{composto};
        if (codice != composto)
            candidati << codice;
        for (const QString& c : std::as_const(candidati)) {
            if (c.isEmpty())
                continue;
            const DatiArticolo a = preleva(t.cartella, c);
            // The first hit ends the search, so the order of the list is the order of preference.
            // The spelling that matched is the one handed back.
            if (a.Trovato()) {
                esito.tariffa = t.cartella;
                esito.codice = c;
                esito.articolo = a;
                return esito;
            }
        }
    }
    return esito;
}

QString NormalizzaUnitaMisura(const QString& unita)
{
    QString u = unita;
    u.remove(QLatin1Char(' '));
    // The cut to six characters comes after the blanks are gone and before the replacements, which
    // count on it: "cadauno" becomes "cadaun", which is then replaced whole by "N".
    u = u.left(6);
    u.replace(QLatin1Char('x'), QLatin1Char('/'), Qt::CaseInsensitive);
    u.replace(QChar(0x00D7), QLatin1Char('/'));
    u.replace(QLatin1String("100kg"), QLatin1String("q.li"), Qt::CaseInsensitive);
    u.replace(QLatin1String("kg100"), QLatin1String("q.li"), Qt::CaseInsensitive);
    // First letter upper, the rest lower, as the case-sensitive table at the end expects: "ORA"
    // becomes "Ora" and then "Ore". Replacements made after this line keep the case they are
    // written in, so "mese" ends as "mes".
    if (!u.isEmpty())
        u = u.left(1).toUpper() + u.mid(1).toLower();
    u.replace(QChar(0x00B2), QLatin1Char('q'));
    u.replace(QChar(0x00B3), QLatin1Char('c'));
    u.replace(QLatin1String("mese"), QLatin1String("mes"), Qt::CaseInsensitive);
    u.replace(QLatin1String("30gg"), QLatin1String("mes"), Qt::CaseInsensitive);
    for (const char* n : {"cadaun", "cad", "gnt", "perogn"})
        u.replace(QLatin1String(n), QLatin1String("N"), Qt::CaseInsensitive);
    // Ignoring case, this also hits units that merely end in "m" before the slash: "Km/mc" turns
    // into "KMl/mc" and "Cm/mc" into "CMl/mc". The replacements of "cml" and "KMl/mc" below put
    // those two right, so they must stay after it.
    u.replace(QLatin1String("M/"), QLatin1String("Ml/"), Qt::CaseInsensitive);
    u.replace(QLatin1String("?corpo"), QLatin1String("Corpo"), Qt::CaseInsensitive);
    u.replace(QLatin1String("cml"), QLatin1String("Cm"), Qt::CaseInsensitive);
    u.replace(QLatin1String("KMl/mc"), QLatin1String("Km/mc"), Qt::CaseInsensitive);
    // Handles a metre in second place: "m x m" has become "M/m", then "Ml/m", and here "Ml/ml".
    if (u.endsWith(QLatin1String("/m"), Qt::CaseInsensitive))
        u = u.left(u.size() - 2) + QStringLiteral("/ml");
    if (u.endsWith(QLatin1Char('.')))
        u.chop(1);
    if (u.endsWith(QLatin1Char(',')))
        u.chop(1);
    // Compared with the whole unit, not with a part of it, so "M" becomes "Ml" while "Mq" is left
    // alone.
    static const QList<QPair<QString, QString>> intere = {
        {QStringLiteral("Coppia"), QStringLiteral("Coppie")}, {QStringLiteral("Giunto"), QStringLiteral("Giunti")},
        {QStringLiteral("Ora"), QStringLiteral("Ore")},       {QStringLiteral("H"), QStringLiteral("Ore")},
        {QStringLiteral("M"), QStringLiteral("Ml")},          {QStringLiteral("M3"), QStringLiteral("Mc")},
        {QStringLiteral("M2"), QStringLiteral("Mq")},
    };
    for (const auto& [da, a] : intere) {
        if (u == da)
            return a;
    }
    return u;
}

ImportazioneVoci::ImportazioneVoci(const OpzioniVoci& opzioni, const DatiGeneraliPWE& generali,
                                   const QList<VoceListinoImportata>& listino)
    : o_(opzioni)
    , vociListino_(listino)
{
    IntestaGrigliaVoci(voci);
    for (int l = 0; l < 3; ++l) {
        // Empty names are appended too: the position is the chapter number, and skipping one would
        // move the titles after it.
        for (const QString& nome : generali.livelli[l]) {
            QString n = NomeCapitolo(nome);
            // The special chapters of the program keep their names for its own chapters.
            if (n.toUpper() == Parola::OneriSicurezza)
                n = QStringLiteral("ONERI per la SICUREZZA");
            else if (n.toUpper() == Parola::LavoriACorpo)
                n = QStringLiteral("Lavori valutati A CORPO");
            livelli[l] << n;
        }
    }
    // The index maps a code to a position in vociListino_; when a code is repeated the first price
    // item stands and the later ones are ignored.
    for (int i = 0; i < vociListino_.size(); ++i) {
        const QString codice = vociListino_.at(i).codice;
        if (!listino_.contains(codice))
            listino_.insert(codice, i);
    }
    for (const QString& voce : o_.unita) {
        const QString u = UnitaDiVoce(voce);
        if (!u.isEmpty())
            unitaNote_ << u;
    }
}

bool ImportazioneVoci::ImportaVoci(QStringList& misure, QString& errore)
{
    // Only the record before the current one is emptied, because ImportaArticolo still reads up to
    // three records ahead of an "@V". Those chapter records match neither branch when the loop
    // reaches them.
    for (int i = 0; i < misure.size(); ++i) {
        const QString& record = misure.at(i);
        if (record.startsWith(QLatin1String("@V"))) {
            if (!ImportaArticolo(misure, i, errore))
                return false;
        } else if (record.startsWith(QLatin1String("@M"))) {
            if (!ImportaRigo(record, errore))
                return false;
        }
        // The records and the rows they became are not held together.
        if (i > 0)
            misure[i - 1] = QString();
    }
    // What the items needed goes before the bill is written.
    vociListino_.clear();
    // With the index gone no further item can be found, so one object serves a single successful
    // call.
    listino_.clear();
    trovati_.clear();
    return true;
}

QString ImportazioneVoci::UnitaInterna(const QString& unita)
{
    QString u = unita;
    // A percentage cannot be an internal article's own unit here: it becomes "?", which is
    // returned like a unit but kept out of unitaNuove further down.
    u.replace(UnitaPercento, QStringLiteral("?"));
    u = NormalizzaUnitaMisura(u);
    if (u.isEmpty())
        return QStringLiteral("??");
    if (u.toLower() == QLatin1String("acorpo"))
        return QStringLiteral("N");
    // As the units window takes it: an existing unit as the list writes it, else a new user unit.
    const auto trovata = unitaTrovate_.constFind(u);
    if (trovata != unitaTrovate_.constEnd())
        return trovata.value();
    QString esistente;
    // Any outcome but Accettata means the unit is taken from the known list; it is remembered
    // under the normalised spelling, so the check runs once per spelling.
    if (VerificaUnita(u, unitaNote_, &esistente) != EsitoUnita::Accettata) {
        unitaTrovate_.insert(u, esistente);
        return esistente;
    }
    QString cercata = u;
    if (cercata.endsWith(QLatin1Char('.')))
        cercata.chop(1);
    // Added to the known units at once, so that later units of the file are checked against it as
    // well.
    unitaNote_ << cercata;
    unitaTrovate_.insert(u, cercata);
    // A unit the file did not give ("?", "??") is the user's to write, never a unit to keep.
    if (!cercata.contains(QLatin1Char('?')))
        unitaNuove << VoceUnita(cercata, EstesaImportata);
    return cercata;
}

bool ImportazioneVoci::ImportaArticolo(const QStringList& misure, int i, QString& errore)
{
    ++voceCorrente_;
    const QString codice = misure.at(i).mid(2);
    codiceCorrente_ = codice;
    // Chapter numbers from the three records that follow, in any order.
    QString valori[3]; // W, B, E
    // The bound on the size matters for an "@V" near the end of the list. A level without a record
    // stays empty and counts as 0.
    for (int k = i + 1; k <= i + 3 && k < misure.size(); ++k) {
        const QString& r = misure.at(k);
        if (r.startsWith(QLatin1String("@W")))
            valori[0] = TrimSpazi(r.mid(2));
        else if (r.startsWith(QLatin1String("@B")))
            valori[1] = TrimSpazi(r.mid(2));
        else if (r.startsWith(QLatin1String("@E")))
            valori[2] = TrimSpazi(r.mid(2));
    }
    int numeri[3] = {0, 0, 0};
    // One to three digits, with at most a dot and zeros after them: "5", "005" and "12.000" pass,
    // "1.5" and "-1" stop the import.
    static const QRegularExpression numero(QStringLiteral("^\\d{1,3}(\\.0*)?$"));
    for (int l = 0; l < 3; ++l) {
        if (valori[l].isEmpty())
            continue;
        if (!numero.match(valori[l]).hasMatch() || ValIntero(valori[l]) > NumeroCapitoloMassimo) {
            errore = TestiScambio::CapitoloNonValido.arg(o_.nomeFile).arg(voceCorrente_).arg(codice, valori[l]);
            return false;
        }
        numeri[l] = ValIntero(valori[l]);
    }
    int& W = numeri[0];
    int& B = numeri[1];
    int& E = numeri[2];
    // Missing levels: the numbers move down.
    if (B == 0) {
        // This shift must come before the one for E, so that a lone number reaches the last level:
        // W=3 gives 0,3,0 and then 0,0,3. With W=2 and B=5 only the second shift acts, giving
        // 2,0,5.
        B = W;
        W = 0;
    }
    if (E == 0) {
        E = B;
        B = 0;
    }
    // A super-category or category level without names, or whose first name is empty, is dropped
    // from the key, since there are no titles to hang it on.
    if (livelli[0].isEmpty() || livelli[0].first().isEmpty())
        W = 0;
    if (livelli[1].isEmpty() || livelli[1].first().isEmpty())
        B = 0;
    // Creates the chapter at its first item and finds it again later, so items of one chapter
    // gather even when the file scatters them: 2,0,5 has the key 2000005. The pointer outlives
    // further insertions in the map, but copying capitoli during the import could detach it and
    // leave the pointer on the other copy.
    capitolo_ = &capitoli[ChiaveCapitolo{W, B, E}.Valore()];

    // Searched with the code exactly as the "@V" record gives it; filtering comes afterwards.
    const auto p = listino_.constFind(codice);
    if (p == listino_.constEnd()) {
        errore =
            TestiScambio::ArticoloMancante.arg(o_.nomeFile).arg(voceCorrente_).arg(QStringLiteral("\"%1\"").arg(codice));
        return false;
    }
    const VoceListinoImportata& v = vociListino_.at(p.value());
    const QString codiceArticolo = FiltraCodice(v.codice);

    // Misses are stored as well as hits, so the price lists are asked once per distinct code,
    // however often the item recurs.
    auto t = trovati_.constFind(codiceArticolo);
    if (t == trovati_.constEnd())
        t = trovati_.insert(codiceArticolo, ControllaTariffa(codiceArticolo, o_.ricerca, o_.preleva));
    const EsitoControlloTariffa& esito = t.value();
    // A percentage article depends on another article that the file does not identify, so it goes
    // to the internal prices even though a tariff holds it.
    const bool percento = esito.Trovato() && esito.articolo.unita == UnitaPercento;
    const bool interno = !esito.Trovato() || percento;

    ++articoli;
    const QString ar = interno ? codiceArticolo : esito.codice;
    // The row made whole at once: the number, chapter and code row are set when the bill is written.
    QStringList celle(NumeroColonneVoci);
    celle[ColArticolo] = ar;
    celle[ColTariffa] = interno ? Archivi::PrezziInterni : esito.tariffa;
    celle[ColChiave] = interno ? QString(5, QLatin1Char('z')) + Segno::Separatore2 + ar + Segno::Separatore2
                               : esito.tariffa + ar + Segno::Separatore2;
    celle[ColNumero] = QStringLiteral("    ");
    celle[ColCapitolo] = QStringLiteral("   ");
    celle[ColRigoCodice] = QStringLiteral("     ");
    voci.AggiungeRiga(celle);

    // The number is padded to 30 characters so that the marker follows at a fixed place: article
    // 12 is "12" and 28 blanks. This row and the empty one after it precede the measurement rows
    // of the item.
    Scrive(RigoFoglio::DaCelle(QString::number(articoli).leftJustified(30, QLatin1Char(' ')) + Segno::Marcatore,
                               QString(Segno::Foglio)));
    Scrive(vuoto_);

    // A repeated internal code still gets its own article and rows, but the description, unit and
    // price of its first item stand for them all.
    if (interno && !interniScritti_.contains(ar)) {
        interniScritti_.insert(ar, true);
        QString descrizione = FiltraDescrizione(v.descrizione);
        if (percento)
            descrizione = DescrizionePercento(esito.tariffa, descrizione);
        const QString unita = UnitaInterna(FiltraTesto(QString(v.unita)));
        // Lire are rounded to cents right after the division: at 1936.27 lire to the euro, 10000
        // lire give 5.16.
        double valore = ValNumero(MettePunto(TrimSpazi(v.prezzo)));
        if (o_.lire)
            valore = ValNumero(FormatN(valore / LirePerEuro, QStringLiteral("0.00")));
        const QString prezzo = FormatN(valore, QStringLiteral("0.00"));
        // The same price stands on both sides of the slash, and the labour and safety shares are
        // written as zero.
        blocchiInterni << QStringLiteral("Art. ") + ar + QLatin1Char(' ') + unita + Segno::Prezzo + prezzo
                + QLatin1Char('/') + prezzo + QStringLiteral("\r\n") + descrizione + QStringLiteral("\r\n")
                + Marcatori::ApreIncidenze + QStringLiteral("Manodopera=0.00% Sicurezza=0.00%")
                + Marcatori::ChiudeIncidenze;
    }
    return true;
}

bool ImportazioneVoci::ImportaRigo(const QString& record, QString& errore)
{
    // Lines before any item have no article to belong to.
    if (!capitolo_)
        return true;
    QString errato;
    // The rows go to the chapter of the latest "@V", which capitolo_ points to.
    if (!RighiMisura(record.mid(2), o_.decimaliQuantita, *capitolo_, &errato)) {
        // The message quotes the line's text up to the first "|", with the item's number and code,
        // so that the user can find it in the file.
        errore =
            TestiScambio::EspressioneErrata.arg(o_.nomeFile, TrimSpazi(record.mid(2).section(QLatin1Char('|'), 0, 0)))
                .arg(voceCorrente_)
                .arg(codiceCorrente_, errato);
        return false;
    }
    return true;
}
