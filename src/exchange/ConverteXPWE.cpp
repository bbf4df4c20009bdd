/*
 * Turns an XPWE document, which is XML, into the text records of ListePWE: general data, price
 * list and measurements. Both public functions end in Converte, which refuses an unknown encoding
 * and runs a LettoreXPWE once over the device. While Legge pulls the tokens, Inizio and Fine
 * gather articles, category names and items, using depths in a stack of open elements to know
 * where they are. Records are written only by Compone, after the whole document has been read,
 * because items refer to articles and categories by ID. A failure ends the conversion with a
 * result code and a message for the user.
 */
#include "exchange/ConverteXPWE.h"

#include "core/Numeri.h"
#include "core/Vocabolario.h"
#include "exchange/TestiScambio.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// Writes the four flags as digits in the order of the list below, followed by a fixed 0, so the
// field has five characters: Deduzione with Provvisoria gives "10100".
QString CampoFlags(int flags)
{
    QString campo;
    for (int bit :
         {FlagsMisura::Deduzione, FlagsMisura::SommaParziale, FlagsMisura::Provvisoria, FlagsMisura::RiferimentoVoce})
        campo += (flags & bit) ? QLatin1Char('1') : QLatin1Char('0');
    return campo + QLatin1Char('0');
}

// Replaces the multiplication sign, the small slashed o and the curly apostrophe, so "2×3" becomes
// "2x3". A text without them is returned as it came.
QString CorreggeCaratteriXml(QString testo)
{
    // Most texts hold none of them: looked for once before anything is changed.
    const auto daCorreggere = [](QChar c) { return c == QChar(0x00D7) || c == QChar(0x00F8) || c == QChar(0x2019); };
    if (std::none_of(testo.cbegin(), testo.cend(), daCorreggere))
        return testo;
    testo.replace(QChar(0x00D7), QLatin1Char('x'));
    testo.replace(QChar(0x00F8), QChar(0x00D8));
    testo.replace(QChar(0x2019), QLatin1Char('\''));
    return testo;
}

namespace {

// Entities that files take from HTML without declaring them.
class EntitaHtml : public QXmlStreamEntityResolver {
public:
    // Quotes and dashes come out in their plain forms, and "times" and "oslash" as the same
    // characters that CorreggeCaratteriXml gives. A name outside the table yields a null string
    // and stays unresolved.
    QString resolveUndeclaredEntity(const QString& nome) override
    {
        static const QHash<QString, QString> tabella = {
            {QStringLiteral("nbsp"), QStringLiteral(" ")},     {QStringLiteral("agrave"), QStringLiteral("à")},
            {QStringLiteral("aacute"), QStringLiteral("á")},   {QStringLiteral("egrave"), QStringLiteral("è")},
            {QStringLiteral("eacute"), QStringLiteral("é")},   {QStringLiteral("igrave"), QStringLiteral("ì")},
            {QStringLiteral("iacute"), QStringLiteral("í")},   {QStringLiteral("ograve"), QStringLiteral("ò")},
            {QStringLiteral("oacute"), QStringLiteral("ó")},   {QStringLiteral("ugrave"), QStringLiteral("ù")},
            {QStringLiteral("uacute"), QStringLiteral("ú")},   {QStringLiteral("Agrave"), QStringLiteral("À")},
            {QStringLiteral("Egrave"), QStringLiteral("È")},   {QStringLiteral("Eacute"), QStringLiteral("É")},
            {QStringLiteral("Igrave"), QStringLiteral("Ì")},   {QStringLiteral("Ograve"), QStringLiteral("Ò")},
            {QStringLiteral("Ugrave"), QStringLiteral("Ù")},   {QStringLiteral("ccedil"), QStringLiteral("ç")},
            {QStringLiteral("deg"), QStringLiteral("°")},      {QStringLiteral("sup2"), QStringLiteral("²")},
            {QStringLiteral("sup3"), QStringLiteral("³")},     {QStringLiteral("frac12"), QStringLiteral("½")},
            {QStringLiteral("frac14"), QStringLiteral("¼")},   {QStringLiteral("frac34"), QStringLiteral("¾")},
            {QStringLiteral("times"), QStringLiteral("x")},    {QStringLiteral("euro"), QStringLiteral("€")},
            {QStringLiteral("rsquo"), QStringLiteral("'")},    {QStringLiteral("lsquo"), QStringLiteral("'")},
            {QStringLiteral("ldquo"), QStringLiteral("\"")},   {QStringLiteral("rdquo"), QStringLiteral("\"")},
            {QStringLiteral("laquo"), QStringLiteral("\"")},   {QStringLiteral("raquo"), QStringLiteral("\"")},
            {QStringLiteral("ndash"), QStringLiteral("-")},    {QStringLiteral("mdash"), QStringLiteral("-")},
            {QStringLiteral("hellip"), QStringLiteral("...")}, {QStringLiteral("plusmn"), QStringLiteral("±")},
            {QStringLiteral("micro"), QStringLiteral("µ")},    {QStringLiteral("oslash"), QStringLiteral("Ø")},
            {QStringLiteral("Oslash"), QStringLiteral("Ø")},
        };
        return tabella.value(nome);
    }
};

// The elements the reader acts on. Altro stands for all the others, which still go on the stack
// because the depths count them.
enum Nome : quint8 {
    Altro,
    DatiGenerali,
    Comune,
    Provincia,
    Oggetto,
    SuperCategorie,
    Categorie,
    SubCategorie,
    DesSintetica,
    EPItem,
    Tariffa,
    DesEstesa,
    UnMisura,
    Prezzo1,
    VCItem,
    IDEP,
    Quantita,
    IDSpCat,
    IDCat,
    IDSbCat,
    Descrizione,
    PartiUguali,
    Lunghezza,
    Larghezza,
    HPeso,
    Flags,
};

// Matches the exact spelling, case included; a name that is not in the table gives Altro.
Nome NomeDi(QStringView n)
{
    // Compared by length first: every element of a large file passes here.
    struct Voce {
        QLatin1StringView nome;
        Nome valore;
    };
    static constexpr Voce nomi[] = {
        {QLatin1StringView("PweDatiGenerali"), DatiGenerali},
        {QLatin1StringView("Comune"), Comune},
        {QLatin1StringView("Provincia"), Provincia},
        {QLatin1StringView("Oggetto"), Oggetto},
        {QLatin1StringView("PweDGSuperCategorie"), SuperCategorie},
        {QLatin1StringView("PweDGCategorie"), Categorie},
        {QLatin1StringView("PweDGSubCategorie"), SubCategorie},
        {QLatin1StringView("DesSintetica"), DesSintetica},
        {QLatin1StringView("EPItem"), EPItem},
        {QLatin1StringView("Tariffa"), Tariffa},
        {QLatin1StringView("DesEstesa"), DesEstesa},
        {QLatin1StringView("UnMisura"), UnMisura},
        {QLatin1StringView("Prezzo1"), Prezzo1},
        {QLatin1StringView("VCItem"), VCItem},
        {QLatin1StringView("IDEP"), IDEP},
        {QLatin1StringView("Quantita"), Quantita},
        {QLatin1StringView("IDSpCat"), IDSpCat},
        {QLatin1StringView("IDCat"), IDCat},
        {QLatin1StringView("IDSbCat"), IDSbCat},
        {QLatin1StringView("Descrizione"), Descrizione},
        {QLatin1StringView("PartiUguali"), PartiUguali},
        {QLatin1StringView("Lunghezza"), Lunghezza},
        {QLatin1StringView("Larghezza"), Larghezza},
        {QLatin1StringView("HPeso"), HPeso},
        {QLatin1StringView("Flags"), Flags},
    };
    for (const Voce& v : nomi) {
        if (v.nome.size() == n.size() && v.nome == n)
            return v.valore;
    }
    return Altro;
}

// The elements that make up a measurement row. Quantita also occurs directly under an item, so the
// caller has to check the depth before asking this.
bool CampoRigo(Nome n)
{
    return n == Descrizione || n == PartiUguali || n == Lunghezza || n == Larghezza || n == HPeso || n == Quantita
        || n == Flags;
}

// A text of the file in one line of a record: line breaks as blanks, no field separator.
QString InUnaRiga(QString t)
{
    const auto speciale = [](QChar c) { return c == u'\r' || c == u'\n' || c == u'|'; };
    if (std::none_of(t.cbegin(), t.cend(), speciale))
        return t.isEmpty() || (t.front() != u' ' && t.back() != u' ') ? t : TrimSpazi(t);
    // The pair is replaced before the single characters, otherwise a Windows line break would
    // leave two blanks. "a\r\nb|c" becomes "a b/c"; the bar has to go because RigaM separates its
    // fields with it.
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QLatin1Char('|'), QLatin1Char('/'));
    return TrimSpazi(t);
}

// Line breaks of a description as the program stores them.
QString ConAcapi(QString t, const QString& acapo)
{
    const auto speciale = [](QChar c) { return c == u'\r' || c == u'\n' || c == u'|'; };
    if (std::none_of(t.cbegin(), t.cend(), speciale))
        return t.isEmpty() || (t.front() != u' ' && t.back() != u' ') ? t : TrimSpazi(t);
    // All breaks become a single "\n" first, so the loops below and the final replacement have one
    // form to deal with.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t = TrimSpazi(t);
    // Breaks and blanks can alternate at either end, so each removed break is followed by another
    // trim: "\n \nMuro\r\n" ends as "Muro".
    while (t.startsWith(QLatin1Char('\n')))
        t = TrimSpazi(t.mid(1));
    while (t.endsWith(QLatin1Char('\n')))
        t = TrimSpazi(t.left(t.size() - 1));
    // The caller's break goes in last, after the trimming; it may be any string, even one that
    // holds "\n" itself.
    t.replace(QLatin1Char('\n'), acapo);
    t.replace(QLatin1Char('|'), QLatin1Char('/'));
    return t;
}

// A price item with its texts as read; the price too stays text and is copied to the record
// without conversion.
struct Articolo {
    QString tariffa, descrizione, unita, prezzo;
};

// One measurement row. The numbers stay as the file writes them; only the flags are converted,
// since RigaM has to take them apart bit by bit.
struct Rigo {
    QString descrizione, parti, lunghezza, larghezza, altezza, quantita;
    int flags = 0;
};

// One item of the bill. Its references stay text until Compone, which can check them against the
// complete lists and quote them in its messages.
struct Voce {
    QString idep;
    QString idSpCat, idCat, idSbCat;
    QStringList righe; // "@M" records
};

// A category name; id stays -1 when the name has no usable ID of its own.
struct NomeLivello {
    qint64 id = -1;
    QString nome;
};

// An ID attribute: a whole number from 0; -1 when it is not one.
qint64 LeggeId(QStringView testo)
{
    const QStringView t = testo.trimmed();
    // Eighteen digits always fit a qint64, whose largest value has nineteen, so the conversion
    // below cannot overflow. Signs and decimals fail the digit test: " 12 " gives 12, while "-1"
    // and "3.0" give -1.
    if (t.isEmpty() || t.size() > 18)
        return -1;
    for (QChar c : t) {
        if (!c.isDigit())
            return -1;
    }
    return t.toLongLong();
}

// Joins a row into one "@M" record: five texts each closed by a bar, the flags, a bar and the
// quantity last. A wall of 2 by 3.00 gives "@MMuro|2|3.00|||00000|6.00". Compone relies on the
// quantity being what follows the last bar.
QString RigaM(const Rigo& r)
{
    QString riga;
    // Exact size: 2 for "@M", the texts, then 11 for six bars and five flag digits.
    riga.reserve(2 + r.descrizione.size() + r.parti.size() + r.lunghezza.size() + r.larghezza.size() + r.altezza.size()
                 + r.quantita.size() + 11);
    riga += QLatin1String("@M");
    for (const QString* campo : {&r.descrizione, &r.parti, &r.lunghezza, &r.larghezza, &r.altezza}) {
        riga += *campo;
        riga += QLatin1Char('|');
    }
    riga += CampoFlags(r.flags);
    riga += QLatin1Char('|');
    riga += r.quantita;
    return riga;
}

// Reads one document per object: Legge empties the result lists but not the fields gathered here.
// The lists and the cancel callback are held by reference and have to outlive the reader.
class LettoreXPWE {
public:
    LettoreXPWE(const QString& nome, ListePWE& liste, bool soloGenerali, const std::function<bool()>& annullato)
        : nome_(nome)
        , liste_(liste)
        , soloGenerali_(soloGenerali)
        , annullato_(annullato)
    {
    }

    EsitoXPWE Legge(QIODevice& dispositivo, QString& messaggio);

private:
    void Inizio();
    void Fine();
    // Consumes the element up to and including its end tag, so Fine is not called for it. Whoever
    // calls this must therefore return before Inizio puts the element on the stack, or the depths
    // would drift from those of the file.
    QString Testo() { return x_.readElementText(QXmlStreamReader::IncludeChildElements); }
    EsitoXPWE Compone(QString& messaggio);
    bool Posizioni(int livello, QHash<qint64, int>& posizioni, bool& perId);
    void LeggeFlags(const QString& testo);

    const QString nome_;
    ListePWE& liste_;
    bool soloGenerali_;
    const std::function<bool()>& annullato_;
    QXmlStreamReader x_;
    QString errore_;

    // The open elements (names the reader knows), innermost last.
    QVarLengthArray<Nome, 32> pila_;
    int livello_ = -1;     // inside a category list: 0 super, 1 categories, 2 sub-categories
    int profLivello_ = -1; // depth of that list
    qint64 idNome_ = -1;   // the ID of the category item being read
    int profVoce_ = -1;    // depth of the open EPItem or VCItem
    int profRigo_ = -1;    // depth of the element holding the open measurement row
    bool datiGenerali_ = false;
    bool contabilita_ = false;
    bool inGenerali_ = false;
    int articoliVisti_ = 0, vociViste_ = 0;
    QString comune_, provincia_, oggetto_;
    // These flags make the first occurrence count, even an empty one; the text alone could not
    // tell "read and empty" from "not read".
    bool comuneLetto_ = false, provinciaLetta_ = false, oggettoLetto_ = false;
    QList<NomeLivello> livelli_[3];

    qint64 idArticolo_ = -1;
    Articolo articolo_;
    bool tariffaLetta_ = false, descrizioneLetta_ = false, unitaLetta_ = false, prezzoLetto_ = false;
    QHash<qint64, Articolo> articoli_;
    int articoliSenzaCodice_ = 0;
    QString idErrato_, elementoErrato_;
    // The first Flags that is no set of bits, and the item (from 1) that holds it.
    QString flagsErrato_;
    int voceFlagsErrato_ = 0;

    Voce voce_;
    Rigo rigo_;
    bool quantitaLetta_ = false;
    QList<Voce> voci_;
};

void LettoreXPWE::LeggeFlags(const QString& testo)
{
    // A whole number from 0 that an int holds; an empty element is no flag set.
    const double valore = ValNumero(testo);
    // The range is checked while the value is still a double, as converting one too large for an
    // int is undefined. The comparison with floor refuses fractions such as 2.5.
    if (valore >= 0 && valore <= double(std::numeric_limits<int>::max()) && valore == std::floor(valore)) {
        rigo_.flags = int(valore);
        return;
    }
    rigo_.flags = 0;
    // Only the first bad value is kept for the message. Reading goes on with flags 0, and Compone
    // refuses the file later.
    if (flagsErrato_.isNull()) {
        flagsErrato_ = testo;
        voceFlagsErrato_ = vociViste_;
    }
}

// Handles a start tag. prof is the depth the element gets if it is pushed: the branches that read
// its text return early, and all the others fall through to the push at the end.
void LettoreXPWE::Inizio()
{
    const Nome n = NomeDi(x_.name());
    const int prof = int(pila_.size());
    // Only noted here; Legge gives its verdict once the document has been read without XML errors.
    if (n == Altro && x_.name().contains(QLatin1String("Contab"), Qt::CaseInsensitive))
        contabilita_ = true;
    switch (n) {
    case DatiGenerali:
        datiGenerali_ = true;
        inGenerali_ = true;
        break;
    case SuperCategorie:
    case Categorie:
    case SubCategorie:
        // The number is the index into livelli_, and it stays set until Fine meets the end of the
        // list at profLivello_.
        livello_ = n == SuperCategorie ? 0 : n == Categorie ? 1 : 2;
        profLivello_ = prof;
        break;
    case EPItem:
        // An item element inside an open item does not start another one; it is pushed like any
        // element.
        if (profVoce_ >= 0)
            break;
        profVoce_ = prof;
        ++articoliVisti_;
        articolo_ = Articolo();
        tariffaLetta_ = descrizioneLetta_ = unitaLetta_ = prezzoLetto_ = false;
        idArticolo_ = LeggeId(x_.attributes().value(QLatin1String("ID")));
        if (idArticolo_ < 0 && idErrato_.isNull()) {
            idErrato_ = x_.attributes().value(QLatin1String("ID")).toString();
            elementoErrato_ = QStringLiteral("EPItem");
        }
        break;
    case VCItem:
        if (profVoce_ >= 0)
            break;
        profVoce_ = prof;
        ++vociViste_;
        voce_ = Voce();
        quantitaLetta_ = false;
        break;
    default: break;
    }
    // Items of a category list carry its ID; their name is the short description within.
    if (livello_ >= 0 && prof == profLivello_ + 1 && n != DesSintetica)
        idNome_ = LeggeId(x_.attributes().value(QLatin1String("ID")));

    // Strictly deeper than the item, so its own start tag does not count as content. The item was
    // pushed at index profVoce_, and the stack there tells whether it is an EPItem or a VCItem.
    const bool inVoce = profVoce_ >= 0 && prof > profVoce_;
    const Nome voce = inVoce ? pila_.at(profVoce_) : Altro;
    if (n == DesSintetica && livello_ >= 0) {
        // A short description directly under the list belongs to no category element, so it gets
        // no ID.
        const qint64 id = prof == profLivello_ + 1 ? -1 : idNome_;
        livelli_[livello_].append({id, CorreggeCaratteriXml(InUnaRiga(Testo()))});
        return;
    }
    if (inGenerali_ && !inVoce && livello_ < 0 && (n == Comune || n == Provincia || n == Oggetto)) {
        bool& letto = n == Comune ? comuneLetto_ : n == Provincia ? provinciaLetta_ : oggettoLetto_;
        QString& valore = n == Comune ? comune_ : n == Provincia ? provincia_ : oggetto_;
        // The text is read even when a value is already there, because the element has to be
        // consumed either way.
        const QString t = InUnaRiga(Testo());
        if (!letto) {
            valore = t;
            letto = true;
        }
        return;
    }
    // With soloGenerali_ the contents of the items are walked through without gathering their
    // texts; the counters still rise, and Compone needs them.
    if (voce == EPItem && !soloGenerali_) {
        // Keeps the first value. The argument t is built before the call, so a repeated element is
        // consumed as well.
        auto prende = [&](bool& letto, QString& valore, const QString& t) {
            if (!letto) {
                valore = t;
                letto = true;
            }
        };
        switch (n) {
        case Tariffa: prende(tariffaLetta_, articolo_.tariffa, InUnaRiga(Testo())); return;
        case DesEstesa:
            prende(descrizioneLetta_, articolo_.descrizione,
                   CorreggeCaratteriXml(ConAcapi(Testo(), QString(2, Segno::AcapoTesto))));
            return;
        case UnMisura: prende(unitaLetta_, articolo_.unita, InUnaRiga(Testo())); return;
        case Prezzo1: prende(prezzoLetto_, articolo_.prezzo, InUnaRiga(Testo())); return;
        default: break;
        }
    }
    if (voce == VCItem && !soloGenerali_) {
        // Direct children describe the item itself, deeper ones its measurement rows. The depth
        // separates the item's own Quantita from the quantity of a row.
        const bool figlio = prof == profVoce_ + 1;
        if (figlio && n == IDEP) {
            voce_.idep = InUnaRiga(Testo());
            return;
        }
        if (figlio && (n == IDSpCat || n == IDCat || n == IDSbCat)) {
            (n == IDSpCat ? voce_.idSpCat : n == IDCat ? voce_.idCat : voce_.idSbCat) = InUnaRiga(Testo());
            return;
        }
        if (figlio && n == Quantita) {
            // The item's total is consumed and dropped; the records carry the quantities of the
            // rows only.
            Testo();
            return;
        }
        if (!figlio && CampoRigo(n)) {
            // A row is known by the depth of the element that holds its fields. The first field
            // found there opens it and Fine writes it when the holder closes, so a holder without
            // known fields gives no record. With the holder at depth 5 its fields are at 6 and
            // profRigo_ is 5.
            if (profRigo_ != prof - 1) {
                // Fields at another depth while a row is still open: that row is written first, so
                // it is not overwritten.
                if (profRigo_ >= 0)
                    voce_.righe.append(RigaM(rigo_));
                rigo_ = Rigo();
                profRigo_ = prof - 1;
            }
            switch (n) {
            case Descrizione:
                rigo_.descrizione = CorreggeCaratteriXml(ConAcapi(Testo(), QStringLiteral("\r\n")));
                break;
            case PartiUguali: rigo_.parti = InUnaRiga(Testo()); break;
            case Lunghezza: rigo_.lunghezza = InUnaRiga(Testo()); break;
            case Larghezza: rigo_.larghezza = InUnaRiga(Testo()); break;
            case HPeso: rigo_.altezza = InUnaRiga(Testo()); break;
            case Quantita: rigo_.quantita = InUnaRiga(Testo()); break;
            // Flags is the one name of CampoRigo left for this case.
            default: LeggeFlags(InUnaRiga(Testo())); break;
            }
            return;
        }
    }
    // Unknown elements are pushed too: every depth kept in this class is an index into this stack.
    pila_.append(n);
}

// Handles the end tag of an element that Inizio pushed; those read through Testo do not arrive
// here. The depth of the closing element tells whether a row, a category list or an item ends with
// it.
void LettoreXPWE::Fine()
{
    if (pila_.isEmpty())
        return;
    const int prof = int(pila_.size()) - 1;
    const Nome n = pila_.last();
    pila_.removeLast();
    // The holder of a row lies inside the item, so it closes earlier and the last row is in voce_
    // before the item is stored.
    if (prof == profRigo_) {
        voce_.righe.append(RigaM(rigo_));
        profRigo_ = -1;
    }
    if (prof == profLivello_) {
        livello_ = -1;
        profLivello_ = -1;
    }
    if (n == DatiGenerali)
        inGenerali_ = false;
    if (prof == profVoce_) {
        profVoce_ = -1;
        if (soloGenerali_)
            return;
        // The first article with a given ID stays; later ones and those without a valid ID are
        // dropped. An article with a blank code gets "Vlm001", "Vlm002" and so on, and as the ID
        // is tested first, a dropped duplicate uses up no number.
        if (n == EPItem && idArticolo_ >= 0 && !articoli_.contains(idArticolo_)) {
            // A price item without code still needs one of its own for the bill to find it.
            if (TrimSpazi(articolo_.tariffa).isEmpty())
                articolo_.tariffa = QStringLiteral("Vlm%1").arg(++articoliSenzaCodice_, 3, 10, QLatin1Char('0'));
            articoli_.insert(idArticolo_, articolo_);
        } else if (n == VCItem) {
            voci_.append(std::move(voce_));
            // The object has just been moved from, so it is given a defined empty state again.
            voce_ = Voce();
        }
    }
}

// The verdicts have an order: cancelled, XML error, not an XPWE document, accounting data, and
// only then the checks of Compone. An XML error comes before the type checks because a document
// cut short may lack the very elements they look for.
EsitoXPWE LettoreXPWE::Legge(QIODevice& dispositivo, QString& messaggio)
{
    liste_ = ListePWE();
    EntitaHtml entita;
    x_.setDevice(&dispositivo);
    // The XML reader keeps a plain pointer to entita and does not own it, so x_ must not be read
    // from after this method returns.
    x_.setEntityResolver(&entita);
    int passi = 0;
    while (!x_.atEnd()) {
        const QXmlStreamReader::TokenType tipo = x_.readNext();
        if (tipo == QXmlStreamReader::StartElement)
            Inizio();
        else if (tipo == QXmlStreamReader::EndElement)
            Fine();
        // Asked once every 4096 tokens, to keep the callback's cost low: a document of 10000
        // tokens is asked at 4096 and 8192, then at the end.
        if (annullato_ && ++passi % 4096 == 0 && annullato_())
            return EsitoXPWE::Annullato;
    }
    // Asked once more at the end, so that a short file too is stopped when asked.
    if (annullato_ && annullato_())
        return EsitoXPWE::Annullato;
    if (x_.hasError()) {
        // A premature end has its own error code, but a wrong encoding is recognised by the
        // wording of Qt's message. Should that wording differ, the user gets the general NonXml
        // text instead.
        const QString riga = QString::number(x_.lineNumber());
        if (x_.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            messaggio = TestiScambio::Troncato.arg(nome_, riga);
        else if (x_.errorString().contains(QLatin1String("incorrectly encoded")))
            messaggio = TestiScambio::CodificaErrata.arg(
                nome_, x_.documentEncoding().isEmpty() ? QStringLiteral("UTF-8") : x_.documentEncoding().toString(),
                riga);
        else
            messaggio = TestiScambio::NonXml.arg(nome_, x_.errorString(), riga, QString::number(x_.columnNumber()));
        return EsitoXPWE::Errato;
    }
    if (!datiGenerali_) {
        messaggio = TestiScambio::NonXPWE;
        return EsitoXPWE::NonXPWE;
    }
    if (contabilita_) {
        messaggio = TestiScambio::Contabilita.arg(nome_);
        return EsitoXPWE::Contabilita;
    }
    return Compone(messaggio);
}

// Positions of a level's names: ranked by ID when they carry one (gaps closed), else in the
// order of the file, the file's numbers being positions then.
bool LettoreXPWE::Posizioni(int livello, QHash<qint64, int>& posizioni, bool& perId)
{
    // Ranks the names from 1, leaving 0 for "no category": the IDs 5, 2 and 9 give 2→1, 5→2 and
    // 9→3. One name with an ID is enough to make the whole level go by ID.
    QList<NomeLivello>& nomi = livelli_[livello];
    perId = std::any_of(nomi.begin(), nomi.end(), [](const NomeLivello& n) { return n.id >= 0; });
    if (perId) {
        // Names without an ID are sorted behind the others. The sort is stable, so they, and names
        // sharing an ID, keep the order of the file.
        std::stable_sort(nomi.begin(), nomi.end(), [](const NomeLivello& a, const NomeLivello& b) {
            return (a.id < 0 ? LLONG_MAX : a.id) < (b.id < 0 ? LLONG_MAX : b.id);
        });
    }
    QStringList elenco;
    for (const NomeLivello& n : std::as_const(nomi)) {
        // Of several names with the same ID the first one counts.
        if (n.id >= 0 && posizioni.contains(n.id))
            continue;
        // Names without an ID are listed too and take up a position, though no item can refer to
        // them when the level goes by ID.
        elenco << n.nome;
        if (n.id >= 0)
            posizioni.insert(n.id, int(elenco.size()));
    }
    // Every level gets its record, even an empty one: "@g" for super-categories, "@h" for
    // categories, "@j" for sub-categories, each name closed by a bar.
    QString riga = QStringLiteral("@") + QLatin1Char(livello == 0 ? 'g' : livello == 1 ? 'h' : 'j');
    for (const QString& n : std::as_const(elenco))
        riga += n + QLatin1Char('|');
    liste_.generali << riga;
    return true;
}

// Writes the records and makes the checks that need the whole document. The general data and the
// category names come first, so they are filled even when only they were asked for or when the
// document is a mere price list.
EsitoXPWE LettoreXPWE::Compone(QString& messaggio)
{
    liste_.generali << QStringLiteral("@a") + comune_ << QStringLiteral("@b") + provincia_
                    << QStringLiteral("@d") + oggetto_;
    QHash<qint64, int> posizioni[3];
    bool perId[3] = {false, false, false};
    for (int l = 0; l < 3; ++l)
        Posizioni(l, posizioni[l], perId[l]);
    // No items at all: with articles the document is a price list, which has its own result code;
    // without them it is an error.
    if (vociViste_ == 0) {
        messaggio = (articoliVisti_ == 0 ? TestiScambio::NessunaVoce : TestiScambio::SoloListino).arg(nome_);
        return articoliVisti_ == 0 ? EsitoXPWE::Errato : EsitoXPWE::SoloListino;
    }
    if (soloGenerali_)
        return EsitoXPWE::Letto;
    // Checked after the return above, so a faulty item does not stop a reading of the general data
    // alone.
    if (!idErrato_.isNull()) {
        messaggio = TestiScambio::IdNonValido.arg(nome_, elementoErrato_, idErrato_);
        return EsitoXPWE::Errato;
    }
    if (!flagsErrato_.isNull()) {
        messaggio = TestiScambio::FlagsNonValido.arg(nome_).arg(voceFlagsErrato_).arg(flagsErrato_);
        return EsitoXPWE::Errato;
    }

    // The lists take their exact size at once: a large file holds a hundred thousand records.
    qsizetype misure = 0;
    // Each item gives four records before its rows: items with 3 and 5 rows need 4 + 3 + 4 + 5 =
    // 16.
    for (const Voce& v : std::as_const(voci_))
        misure += 4 + v.righe.size();
    liste_.misure.reserve(misure);
    liste_.listino.reserve(4 * articoli_.size());
    // Price items in the order of their IDs.
    QList<qint64> id = articoli_.keys();
    // A QHash returns its keys in no fixed order; sorted, the same document gives the same price
    // list each time.
    std::sort(id.begin(), id.end());
    for (qint64 i : std::as_const(id)) {
        // Only the code of a price item is needed after this: its texts go to the records.
        Articolo& a = articoli_[i];
        liste_.listino << QStringLiteral("@V") + a.tariffa << QStringLiteral("@D") + std::exchange(a.descrizione, {})
                       << QStringLiteral("@U") + a.unita << QStringLiteral("@P") + a.prezzo + QStringLiteral("||||");
    }
    const char* nomiCategorie[3] = {"IDSpCat", "IDCat", "IDSbCat"};
    for (int v = 0; v < voci_.size(); ++v) {
        Voce& voce = voci_[v];
        // The item has to name an article that was stored; v + 1 in the message counts the items
        // from 1.
        const qint64 idep = LeggeId(voce.idep);
        if (idep < 0 || !articoli_.contains(idep)) {
            messaggio = TestiScambio::ArticoloMancante.arg(nome_).arg(v + 1).arg(
                QStringLiteral("con ID \"%1\"").arg(voce.idep));
            return EsitoXPWE::Errato;
        }
        // Index 0 is the super-category, 1 the category and 2 the sub-category. A reference that
        // is missing or 0 leaves the number at 0.
        int numeri[3] = {0, 0, 0};
        const QString* testi[3] = {&voce.idSpCat, &voce.idCat, &voce.idSbCat};
        for (int l = 0; l < 3; ++l) {
            const QString t = TrimSpazi(*testi[l]);
            if (t.isEmpty())
                continue;
            const qint64 n = LeggeId(t);
            if (n < 0) {
                messaggio = TestiScambio::IdNonValido.arg(nome_, QString::fromLatin1(nomiCategorie[l]), t);
                return EsitoXPWE::Errato;
            }
            if (n == 0)
                continue;
            // When the level goes by ID the number is looked up and becomes a position: with the
            // IDs 2, 5 and 9, a reference to 5 gives 2. An unknown ID ends the conversion, so no
            // item lands silently under a wrong category.
            if (perId[l]) {
                if (!posizioni[l].contains(n)) {
                    messaggio = TestiScambio::CategoriaMancante.arg(nome_).arg(v + 1).arg(
                        QString::fromLatin1(nomiCategorie[l]), t);
                    return EsitoXPWE::Errato;
                }
                numeri[l] = posizioni[l].value(n);
            } else {
                // Without IDs the number is already a position. LeggeId accepts up to 18 digits,
                // more than an int holds, so it is capped before the conversion: 5000000000 gives
                // 1000.
                numeri[l] = int(std::min<qint64>(n, 1000));
            }
        }
        // The article is written by its code, no longer by its ID. The records do not follow the
        // order of the array: category, sub-category, then super-category.
        liste_.misure << QStringLiteral("@V") + articoli_[idep].tariffa
                      << QStringLiteral("@B") + QString::number(numeri[1])
                      << QStringLiteral("@E") + QString::number(numeri[2])
                      << QStringLiteral("@W") + QString::number(numeri[0]);
        for (QString& r : voce.righe) {
            // The quantity's decimals, as the PWE reader counts them.
            const QStringView q = QStringView(r).sliced(r.lastIndexOf(QLatin1Char('|')) + 1);
            // Looks backwards for a point or a comma and counts the digits after it without
            // closing zeros: "12.340" gives 2. Counts of five or more are ignored, and the largest
            // of the others stays in decimaliQuantita. A quantity without a separator changes
            // nothing.
            qsizetype punto = q.size() - 1;
            while (punto >= 0 && q.at(punto) != u'.' && q.at(punto) != u',')
                --punto;
            if (punto >= 0) {
                QStringView d = q.sliced(punto + 1);
                while (d.endsWith(u'0'))
                    d.chop(1);
                if (d.size() < 5 && d.size() > liste_.decimaliQuantita)
                    liste_.decimaliQuantita = int(d.size());
            }
            // Moved only now, because q above is a view into this same string.
            liste_.misure << std::move(r);
        }
        voce.righe.clear();
    }
    voci_.clear();
    return EsitoXPWE::Letto;
}

// The encoding the declaration names, "" when there is no declaration.
QString CodificaDichiarata(const QByteArray& inizio)
{
    // The declaration has to open the text, and [^>]* keeps the search from running past its end.
    // Single and double quotes are both accepted.
    static const QRegularExpression dichiarazione(
        QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    // Latin-1 turns every byte into a character, so the search works before the encoding is known.
    // UTF-16 text does not match and gives "", which leaves its encoding to the XML reader.
    const QRegularExpressionMatch m = dichiarazione.match(QString::fromLatin1(inizio));
    return m.hasMatch() ? m.captured(1) : QString();
}

EsitoXPWE Converte(QIODevice& dispositivo, const QByteArray& inizio, const QString& nome, ListePWE& liste,
                   QString& messaggio, bool soloGenerali, const std::function<bool()>& annullato)
{
    const QString codifica = CodificaDichiarata(inizio);
    // Tested before the reading starts, so the user is told the name of the encoding that Qt
    // cannot decode.
    if (!codifica.isEmpty() && !QStringDecoder(codifica.toLatin1().constData()).isValid()) {
        messaggio = TestiScambio::CodificaIgnota.arg(nome, codifica);
        return EsitoXPWE::Errato;
    }
    LettoreXPWE lettore(nome, liste, soloGenerali, annullato);
    return lettore.Legge(dispositivo, messaggio);
}

} // namespace

EsitoXPWE ConverteXPWE(const QString& percorso, ListePWE& liste, QString& messaggio, bool soloGenerali,
                       const std::function<bool()>& annullato)
{
    const QString nome = QFileInfo(percorso).fileName();
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        messaggio = TestiScambio::NonLeggibile.arg(nome, file.errorString());
        return EsitoXPWE::Errato;
    }
    // peek does not move the position, so the reader still gets the document from its first byte.
    const QByteArray inizio = file.peek(512);
    return Converte(file, inizio, nome, liste, messaggio, soloGenerali, annullato);
}

// The same conversion for a document already in memory; nome serves only for the messages, as
// there is no path to take it from.
EsitoXPWE ConverteXPWEDaByte(const QByteArray& byte, const QString& nome, ListePWE& liste, QString& messaggio,
                             bool soloGenerali, const std::function<bool()>& annullato)
{
    QBuffer buffer;
    buffer.setData(byte);
    buffer.open(QIODevice::ReadOnly);
    return Converte(buffer, byte.left(512), nome, liste, messaggio, soloGenerali, annullato);
}
