/*
 * Holds the rows of one bill chapter for a picking list, and also writes and reads the archive
 * texts such a list draws on. Carica fills the rows from the item table; ControllaArticolo then
 * judges a header line and AggiungeRiga splits that same line into a row. AggiungeRiga does not
 * call the check, so the caller has to ask first. The selection and the red row are plain indices
 * into righe_, so an insertion or removal must shift both. ComponeListaNP writes the header lines
 * that SeparaRigaNP takes apart again.
 */
#include "prices/ricerca/ListaArticoli.h"
#include "core/TestoFile.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/file/ListeLavoro.h"

#include <algorithm>

#include <QLocale>

QString RigaArticoli::Codice() const
{
    const qsizetype p = codice.indexOf(MarcheLista::Codice);
    return TrimSpazi(p < 0 ? codice : codice.mid(p + 1)).trimmed();
}

QString RigaArticoli::Archivio() const
{
    const qsizetype p = archivio.indexOf(MarcheLista::Riferimento);
    return p < 0 ? archivio : archivio.left(p);
}

QString RigaArticoli::Riferimento() const
{
    const qsizetype p = archivio.indexOf(MarcheLista::Riferimento);
    return p < 0 ? QString() : archivio.mid(p + 1);
}

// Leaves one empty row rather than none: AggiungeRiga inserts before the selected row, and the
// last row always stands for the end of the chapter.
void ListaArticoliCapitolo::Svuota()
{
    righe_ = {RigaArticoli{}};
    selezionata_ = 0;
    rossa_ = -1;
}

void ListaArticoliCapitolo::Carica(const TabellaVoci& voci, int capitolo, int scarto, const QString& cella0Corrente)
{
    Svuota();
    righe_.clear();
    // Row 0 is the table's header, so items start at 1; with scarto 10, item 3 is shown as 13.
    for (int i = 1; i < voci.Righe(); ++i) {
        if (InteroCella(voci.VistaCella(i, ColCapitolo)) != capitolo)
            continue;
        RigaArticoli r;
        r.numero = QString::number(i + scarto);
        const QString ar = voci.Cella(i, ColArticolo);
        const QString np = TrimSpazi(voci.Cella(i, ColNuovoPrezzo));
        r.codice = np.isEmpty() ? ar : np + MarcheLista::Codice + QStringLiteral("  ") + ar;
        r.unita = voci.Cella(i, ColUnita);
        righe_.append(r);
    }
    righe_.append(RigaArticoli{});
    selezionata_ = int(righe_.size()) - 1;
    if (cella0Corrente.contains(Segno::Marcatore) && righe_.size() > 1) {
        const int numero = ValIntero(cella0Corrente);
        // The shown number becomes a row index by its distance from the first one: first 12 and
        // current 14 give row 2. This counts on the chapter's items being consecutive in the
        // table. A result outside the articles leaves the empty last row selected.
        const int riga = numero - righe_.first().numero.toInt();
        if (riga >= 0 && riga < righe_.size() - 1)
            selezionata_ = riga;
    }
    rossa_ = righe_.size() > 1 ? selezionata_ : -1;
}

void ListaArticoliCapitolo::Seleziona(int riga)
{
    if (riga >= 0 && riga < righe_.size())
        selezionata_ = riga;
}

// For "Np001  m¨12.50     Art. A.01", Tab, tariff, Tab, reference: SeparaCodice gives number and
// unit, then the code is whatever follows the first blank after the price mark, here "Art. A.01",
// cut to "A.01". Without such a blank the code stays empty; missing Tab fields read as empty.
RigaListaNP SeparaRigaNP(const QString& rigCod)
{
    RigaListaNP r;
    QString unita, prezzo;
    r.numero = SeparaCodice(rigCod, unita, prezzo);
    r.unita = unita;
    const QStringList campi = rigCod.split(QLatin1Char('\t'));
    QString testa = campi.value(0);
    const qsizetype segno = testa.indexOf(Marcatori::Prezzo);
    const qsizetype spazio = testa.indexOf(QLatin1Char(' '), segno + 1);
    QString codice = spazio < 0 ? QString() : testa.mid(spazio + 1).trimmed();
    if (codice.startsWith(QLatin1String("Art.")))
        codice = codice.mid(4);
    r.codice = codice.trimmed();
    r.tariffa = campi.value(1);
    r.riferimento = campi.value(2).trimmed();
    return r;
}

void ListaArticoliCapitolo::AggiungeRiga(const QString& rigCod, const QString& archivio, const QString& riferimento)
{
    QString unita, prezzo;
    RigaArticoli r;
    r.codice = SeparaCodice(rigCod, unita, prezzo).trimmed();
    r.unita = unita;
    r.archivio = archivio;
    QString rif = riferimento;
    if (archivio == Archivi::NpDaTariffe) {
        const RigaListaNP np = SeparaRigaNP(rigCod);
        r.codice = np.numero + MarcheLista::Codice + np.codice;
        r.archivio = np.tariffa;
        // A recorded reference of three characters is only an ending: it replaces the last three
        // of the article's own code, so "A.01.015" with "020" refers to "A.01.020". Other lengths
        // are taken whole. A reference passed by the caller wins over the recorded one.
        if (rif.isEmpty() && !np.riferimento.isEmpty())
            rif = np.riferimento.size() == 3 ? np.codice.left(np.codice.size() - 3) + np.riferimento : np.riferimento;
    }
    if (!rif.isEmpty())
        r.archivio += MarcheLista::Riferimento + rif;
    // The new row takes the selected index and the selection moves on with the row it was on, so
    // articles added one after another keep their order. With selection and red row both at 3, the
    // new row is 3 and both become 4.
    righe_.insert(selezionata_, r);
    if (rossa_ >= selezionata_)
        ++rossa_;
    ++selezionata_;
}

bool ListaArticoliCapitolo::RimuoveRiga(int riga)
{
    if (riga < 0 || riga >= righe_.size() - 1 || !righe_.at(riga).Aggiunta())
        return false;
    righe_.removeAt(riga);
    // When the removed row is itself the selected one, the index stays and now means the following
    // row, which exists because the last row can't be removed.
    if (selezionata_ > riga)
        --selezionata_;
    if (rossa_ > riga)
        --rossa_;
    return true;
}

int ListaArticoliCapitolo::Aggiunte() const
{
    int n = 0;
    for (const RigaArticoli& r : righe_)
        n += r.Aggiunta() ? 1 : 0;
    return n;
}

bool ListaArticoliCapitolo::Modificata() const
{
    return Aggiunte() > 0;
}

bool ArticoloEsempio(const QString& rigCod)
{
    QString unita, prezzo;
    SeparaCodice(rigCod, unita, prezzo);
    prezzo = TrimSpazi(prezzo);
    return prezzo == QLatin1String("0.00/0.00") || prezzo == QLatin1String("0.00");
}

QString ListaArticoliCapitolo::ControllaArticolo(const QString& rigCod, const QString& archivio) const
{
    if (TrimSpazi(rigCod).isEmpty())
        return MessaggiLista::NessunPrezzo;
    QString unita, prezzo;
    const QString codice = SeparaCodice(rigCod, unita, prezzo).trimmed();
    if (TrimSpazi(unita).isEmpty())
        return MessaggiLista::SenzaUnita;
    // Only lump-sum works are refused as duplicates; an article from another archive may appear
    // more than once in a chapter.
    if (archivio == Archivi::CorpiDopera) {
        for (const RigaArticoli& r : righe_) {
            if (TrimSpazi(r.codice) == codice)
                return MessaggiLista::GiaInLista(codice);
        }
    }
    if (ArticoloEsempio(rigCod))
        return MessaggiLista::Esempio;
    return QString();
}

QString MessaggiLista::GiaInLista(const QString& codice)
{
    return QStringLiteral("L'Articolo ") + codice + QStringLiteral(" è già in lista.");
}

QString TestoLavoriCorpo(double prezzo, double totale, int decimali)
{
    // The test avoids a division by zero; 250 out of 1000 gives 25,000%.
    const double percento = totale != 0 ? prezzo / totale * 100 : 0;
    // The percentage keeps the program's Italian decimal mark, whatever the system's.
    const QString p = QLocale(QLocale::Italian).toString(percento, 'f', 3);
    return QStringLiteral("€ ") + Formatta(prezzo, QStringLiteral("Euro"), QStringLiteral("Euro"), decimali)
        + QStringLiteral(" = ") + p + QStringLiteral("% dei Lavori a Corpo (")
        + Formatta(totale, QStringLiteral("Euro"), QStringLiteral("Euro"), decimali) + QStringLiteral(")");
}

double SommaCorpiDopera(const QString& testo, bool offertaPrezziUnitari)
{
    double totale = 0;
    qsizetype p = testo.indexOf(Marcatori::Prezzo);
    while (p >= 0) {
        // A price runs from its mark to the end of the line, or of the text. "100.00/90.00" adds
        // 90 under the unit-price tender and 100 otherwise; a price without "/" counts in both
        // cases. The next search starts at the end of this price, so none is added twice.
        qsizetype fine = testo.indexOf(QLatin1Char('\r'), p);
        if (fine < 0)
            fine = testo.size();
        const QString prezzo = testo.mid(p + 1, fine - p - 1);
        const qsizetype barra = prezzo.indexOf(QLatin1Char('/'));
        QString parte = barra < 0 ? prezzo : (offertaPrezziUnitari ? prezzo.mid(barra + 1) : prezzo.left(barra));
        parte.replace(QLatin1Char(','), QLatin1Char('.'));
        totale += ValNumero(parte);
        p = testo.indexOf(Marcatori::Prezzo, fine);
    }
    return totale;
}

QString ComponeListaNP(
    const QStringList& corretti,
    const std::function<bool(const QString& tariffa, const QString& codice, ArticoloTariffaNP&)>& preleva,
    const std::function<double(const QString& tariffa, const QString& listino, const QString& pu, const QString& puc)>&
        adottato)
{
    QList<QStringList> righe;
    // Key and data lines alternate, the data at odd indices. Fields used below: 0 code, 1
    // new-price number, 2 unit, 3 and 4 the user prices, 5 tariff, 6 reference, 9 changed text.
    for (qsizetype i = 1; i < corretti.size(); i += 2) {
        const QStringList campi = CampiCorretto(corretti.at(i));
        if (!TrimSpazi(campi.value(1)).isEmpty())
            righe << campi;
    }
    std::stable_sort(righe.begin(), righe.end(), [](const QStringList& a, const QStringList& b) {
        return a.value(1).compare(b.value(1), Qt::CaseInsensitive) < 0;
    });
    QString testo;
    for (const QStringList& c : righe) {
        const QString codice = c.value(0), tariffa = c.value(5);
        ArticoloTariffaNP a;
        const bool presente = preleva && preleva(tariffa, codice, a);
        if (a.unita.isEmpty())
            a.unita = c.value(2); // the unit the work recorded, when the tariff is gone
        // Without the tariff article or the adottato function, the price is the one recorded in
        // field 4.
        const double prezzo = presente && adottato ? adottato(tariffa, a.prezzo, c.value(3), c.value(4))
                                                   : ValNumero(c.value(4));
        // SeparaRigaNP depends on this layout: no blank between the price mark and the price, then
        // blanks, "Art.", the code, and the two Tab fields.
        testo += TrimSpazi(c.value(1)) + QStringLiteral("  ") + a.unita + Marcatori::Prezzo
            + QString::number(prezzo, 'f', 2) + QStringLiteral("     Art. ") + codice + QLatin1Char('\t') + tariffa
            + QLatin1Char('\t') + c.value(6) + AcapoFile;
        QString esteso = presente ? a.testo
                                  : QStringLiteral("La tariffa cui appartiene questo articolo è stata eliminata");
        // The work's own text goes first and the tariff's after it, each labelled; if the tariff
        // is gone, its part is the notice above.
        if (!TrimSpazi(c.value(9)).isEmpty())
            esteso = QStringLiteral("Testo Modificato: ") + c.value(9) + AcapoFile
                + QStringLiteral("Testo di Tariffa: ") + esteso;
        testo += esteso + AcapoFile + Marcatori::ApreIncidenze + Marcatori::ChiudeIncidenze + AcapoFile;
    }
    while (testo.endsWith(AcapoFile + AcapoFile))
        testo.chop(2);
    return testo;
}
