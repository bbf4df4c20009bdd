/*
 * Holds the rules behind the price editor, without any window code. Fields typed by the user are
 * checked, put together into the four parts of an article, and appended to the archive text or
 * written over the article found by its initial code. A second group carries the change to the
 * bills: internal prices sit in a table as pairs of rows, the original and then its changes, which
 * one function fills from the archive, another searches and a third updates. Refusals are reported
 * through the message list and the return value, so callers must look at both.
 */
#include "prices/ricerca/EditorPrezzo.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/TestiPrezzo.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/FileTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/ricerca/TestoPrezzi.h"
#include "worksheet/motore/DatiFoglio.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

// The reserved names are compared whole and with their case; a name that is none of them is a user
// tariff when it starts with the paragraph sign, and an official one otherwise.
TipoArchivioEditor TipoArchivioDa(const QString& tariffa)
{
    if (tariffa.isEmpty())
        return TipoArchivioEditor::SenzaCodice;
    if (tariffa == Archivi::PrezziInterni)
        return TipoArchivioEditor::PrezziInterni;
    if (tariffa == Archivi::CorpiDopera)
        return TipoArchivioEditor::CorpiDopera;
    if (tariffa == Archivi::Analisi)
        return TipoArchivioEditor::Analisi;
    if (tariffa.startsWith(Segno::Paragrafo))
        return TipoArchivioEditor::TariffaUtente;
    return TipoArchivioEditor::TariffaUfficiale;
}

bool DuePrezzi(TipoArchivioEditor tipo)
{
    return tipo == TipoArchivioEditor::PrezziInterni || tipo == TipoArchivioEditor::CorpiDopera;
}

bool AnalisiConsentita(TipoArchivioEditor tipo)
{
    return tipo == TipoArchivioEditor::PrezziInterni || tipo == TipoArchivioEditor::Analisi
        || tipo == TipoArchivioEditor::TariffaUtente;
}

bool ACorpoConsentito(TipoArchivioEditor tipo)
{
    return tipo == TipoArchivioEditor::PrezziInterni || tipo == TipoArchivioEditor::SenzaCodice;
}

// Returns 1 to 999, or 0 for whatever is not a numbered new price. "Np007" gives 7 and "NP 12"
// gives 12, while "np000", "np1000" and "np12a" give 0.
int NumeroNuovoPrezzo(const QString& codice)
{
    const QString c = TrimSpazi(codice);
    if (c.size() < 3 || !c.startsWith(QLatin1String("np"), Qt::CaseInsensitive))
        return 0;
    const QString resto = TrimSpazi(c.mid(2));
    if (resto.isEmpty() || resto.size() > 3 || !SoloCifre(resto))
        return 0;
    const int n = resto.toInt();
    return n >= 1 && n <= 999 ? n : 0;
}

// Marks the numbers taken in the list of corrected prices and in the internal archive, then
// returns the rest in ascending order, padded to three digits: with 1 and 3 taken the list starts
// "Np002", "Np004".
QStringList ElencaNumeriNP(const QStringList& listaCorretti, const QString& testoInterni)
{
    std::vector<bool> usato(1000, false);
    const auto segna = [&usato](int n) {
        if (n >= 1 && n <= 999)
            usato[size_t(n)] = true;
    };
    // Only the odd positions are read, and in each the code is the second tab-separated field.
    for (qsizetype i = 1; i < listaCorretti.size(); i += 2) {
        const QString campo = listaCorretti.at(i).section(QLatin1Char('\t'), 1, 1);
        if (!campo.isEmpty())
            segna(int(ValNumero(campo.mid(2))));
    }
    TestoPannello interni;
    interni.Imposta(testoInterni);
    for (const QString& codice : interni.Codici())
        segna(NumeroNuovoPrezzo(codice));
    QStringList liberi;
    for (int n = 1; n <= 999; ++n) {
        if (!usato[size_t(n)])
            liberi << QStringLiteral("Np") + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    }
    return liberi;
}

// Returns the trimmed code, its case kept, when it may be used, and an empty string with a message
// when it is refused. The comparison with the archive ignores case and outer blanks, so "a.1 "
// clashes with "A.1".
QString ControllaCodiceDoppio(const QString& codice, const QStringList& codiciArchivio, const QStringList& elencoNP,
                              Messaggi& messaggi)
{
    const QString cercato = TrimSpazi(codice).toLower();
    for (const QString& c : codiciArchivio) {
        if (TrimSpazi(c).toLower() == cercato) {
            messaggi.append({TipoMessaggio::Informazione, TestiEditorPrezzo::CodiceDoppio});
            return QString();
        }
    }
    const QString resto = cercato.mid(2);
    // Only "np" followed by nothing but digits must be on the free list; "np12a" passes as an
    // ordinary code. A number outside 1 to 999, such as "np1000", reads as 0, matches no entry and
    // is refused.
    if (cercato.startsWith(QLatin1String("np")) && !resto.isEmpty() && SoloCifre(resto)) {
        // Only a free number: one above every free number may be taken already.
        const int numero = NumeroNuovoPrezzo(cercato);
        bool libero = false;
        for (const QString& voce : elencoNP) {
            if (numero > 0 && NumeroNuovoPrezzo(voce) == numero) {
                libero = true;
                break;
            }
        }
        if (!libero) {
            messaggi.append({TipoMessaggio::Informazione, TestiEditorPrezzo::NpAssegnato});
            return QString();
        }
    }
    return TrimSpazi(codice);
}

// Equal currencies give 1. Otherwise only the target is looked at: lire multiplies by the lire per
// euro, and any other target divides by them.
double FattoreCambio(const QString& da, const QString& a)
{
    if (da == a)
        return 1;
    return a == ValutaLire ? LirePerEuro : 1 / LirePerEuro;
}

QString ConvertePrezzoEditor(const QString& testo, double fattore, const QString& valuta, int decimaliImporti)
{
    const double valore = ValNumero(CompattaLire(QString(testo))) * fattore;
    return Formatta(valore, valuta, valuta, decimaliImporti);
}

// Builds the price as the article heading holds it, "price/contract" where the archive keeps two
// prices. A percentage is only trimmed, while an amount goes through CompattaLire.
QString CampoPrezzo(const QString& prezzo, const QString& contratto, bool percento, bool duePrezzi)
{
    const auto numero = [percento](const QString& t) { return percento ? TrimSpazi(t) : CompattaLire(QString(t)); };
    QString campo = numero(prezzo);
    if (duePrezzi)
        campo += QLatin1Char('/') + numero(contratto);
    return campo;
}

namespace {

QString Pulito(const QString& testo)
{
    QString t = testo;
    // Right-trimmed: blanks, then the line breaks at both ends.
    while (!t.isEmpty() && t.back() == QLatin1Char(' '))
        t.chop(1);
    PulisceTesto(t, QStringLiteral("pd"));
    return t;
}

// The comma becomes a point only for the test against zero; a value that is not zero keeps the
// user's spelling, so "12,5" stays "12,5" and an empty field becomes "0.00".
QString Percentuale(const QString& testo)
{
    const QString t = TrimSpazi(testo);
    return ValNumero(QString(t).replace(QLatin1Char(','), QLatin1Char('.'))) == 0 ? QStringLiteral("0.00") : t;
}

} // namespace

// A blank code is replaced by the separator sign. The incidence block reads, for 12.50 and
// nothing, "Manodopera=12.50% Sicurezza=0.00%" between its marks, and the analysis text, when
// there is one, goes on a new line inside the same block.
ArticoloEditor ComponeArticoloEditor(const QString& codice, const QString& unita, const QString& campoPrezzo,
                                     const QString& esteso, const QString& manodopera, const QString& sicurezza,
                                     const QString& testoAnalisi, const QString& ridotto)
{
    ArticoloEditor a;
    const QString c = TrimSpazi(codice);
    a.intestazione =
        IntestazioneArticolo(c.isEmpty() ? QString(Segno::Separatore1) : c, TrimSpazi(unita), TrimSpazi(campoPrezzo));
    a.esteso = Pulito(esteso);
    a.incidenze = Marcatori::ApreIncidenze + QStringLiteral("Manodopera=") + Percentuale(manodopera)
        + QStringLiteral("% Sicurezza=") + Percentuale(sicurezza) + QLatin1Char('%');
    if (!testoAnalisi.isEmpty())
        a.incidenze += Marcatori::Acapo + testoAnalisi;
    a.incidenze += Marcatori::ChiudeIncidenze;
    a.ridotto = Pulito(ridotto);
    return a;
}

// The text is cleaned first, then each part is put after one line break. The order of heading,
// long text, incidences and reduced text is the one the part lookups of the replacement rely on.
void AccodaArticoloEditor(QString& testo, const ArticoloEditor& a)
{
    PulisceTesto(testo, QString());
    testo += Marcatori::Acapo + a.intestazione + Marcatori::Acapo + a.esteso + Marcatori::Acapo + a.incidenze
        + Marcatori::Acapo + a.ridotto;
}

// Parts are asked for by number: 3 is the heading, 2 the long text, 4 the incidences and 5 the
// reduced text. Each replacement shifts what follows, so the range is looked up again before every
// change. With soloEsteso the incidences and reduced text stay as they are, but the heading is
// still rewritten.
bool SostituisceArticoloEditor(QString& testo, const QString& codiceIniziale, const ArticoloEditor& a, bool soloEsteso)
{
    // The heading is looked for before anything is changed, so an unknown code returns false with
    // the text untouched.
    int inizio = 0, lunghezza = 0;
    if (!IntervalloParteArticolo(testo, codiceIniziale, 3, inizio, lunghezza))
        return false;
    if (IntervalloParteArticolo(testo, codiceIniziale, 2, inizio, lunghezza))
        testo.replace(inizio, lunghezza, a.esteso);
    if (!soloEsteso) {
        if (IntervalloParteArticolo(testo, codiceIniziale, 4, inizio, lunghezza)) {
            testo.replace(inizio, lunghezza, a.incidenze);
        } else if (IntervalloParteArticolo(testo, codiceIniziale, 2, inizio, lunghezza)) {
            // An article without its block gets one after its long text.
            testo.insert(inizio + lunghezza, Marcatori::Acapo + a.incidenze);
        }
        if (IntervalloParteArticolo(testo, codiceIniziale, 5, inizio, lunghezza)) {
            const QString vecchio = testo.mid(inizio, lunghezza);
            if (!vecchio.isEmpty() || !a.ridotto.isEmpty()) {
                QString nuovo = a.ridotto;
                // Emptying a reduced text also takes the two characters after it, where its line
                // break stands, so no blank line remains. The limit keeps the range inside the
                // text when the article is the last.
                if (!vecchio.isEmpty() && nuovo.isEmpty())
                    lunghezza = int(std::min<qsizetype>(lunghezza + 2, testo.size() - inizio));
                // Where there was no reduced text the new one brings its own line break, which
                // keeps what follows on a separate line.
                if (vecchio.isEmpty())
                    nuovo += Marcatori::Acapo;
                // Covers an insertion point just behind the last closing mark of the whole text.
                // With the mark at 100, positions 101 to 103 are examined; unless exactly one line
                // break lies between, one is added so that the reduced text does not run on from
                // the block.
                const qsizetype ultimaChiusura = testo.lastIndexOf(Marcatori::ChiudeIncidenze);
                if (ultimaChiusura >= 0 && inizio >= ultimaChiusura + 1 && inizio <= ultimaChiusura + 1 + 2
                    && testo.mid(ultimaChiusura + 1, inizio - ultimaChiusura - 1) != Marcatori::Acapo)
                    nuovo.prepend(Marcatori::Acapo);
                testo.replace(inizio, lunghezza, nuovo);
            }
        }
    }
    // The heading comes last because every lookup above finds the article by its initial code,
    // which this replacement may change.
    if (!IntervalloParteArticolo(testo, codiceIniziale, 3, inizio, lunghezza))
        return false;
    testo.replace(inizio, lunghezza, a.intestazione);
    return true;
}

// Writes the reduced text (kind 0) and the incidences (kind 1) of a tariff article. An empty
// reduced text is passed on as "/". Both results are kept in variables before they are joined, so
// the second write is still tried when the first fails.
bool ScriveLateraliTariffa(const QString& codice, const QString& ridotto, const QString& manodopera,
                           const QString& sicurezza, Messaggi& messaggi)
{
    QString r = ridotto.isEmpty() ? QStringLiteral("/") : ridotto;
    const bool ridottoScritto = GestisceRidottiIncidenze(r, codice, -1, 0, messaggi);
    IncidenzeArticolo.clear();
    QString valore = ValoreIncidenzeUtente(manodopera, sicurezza);
    const bool incidenzeScritte = GestisceRidottiIncidenze(valore, codice, -1, 1, messaggi);
    return ridottoScritto && incidenzeScritte;
}

// Sorts the articles by code without regard to case and leaves what precedes the first heading in
// place. A text with no article is returned exactly as it came.
QString RiordinaArchivio(const QString& testo)
{
    QString t = testo;
    PulisceTesto(t, QString());
    TestoPannello pannello;
    pannello.Imposta(t);
    if (pannello.Articoli() == 0)
        return testo;
    const QString& p = pannello.Testo();
    QList<int> ordine;
    for (int i = 0; i < pannello.Articoli(); ++i)
        ordine << i;
    // Indexes are sorted, not blocks, so the heading positions stay valid for cutting. The sort is
    // stable: codes b2, A1, B2 come out as A1, b2, B2, the two equal ones in their old order.
    std::stable_sort(ordine.begin(), ordine.end(), [&pannello](int a, int b) {
        return QString::compare(pannello.Codice(a), pannello.Codice(b), Qt::CaseInsensitive) < 0;
    });
    QStringList parti;
    for (const int i : ordine) {
        const int inizio = pannello.InizioIntestazione(i);
        const int fine = i + 1 < pannello.Articoli() ? pannello.InizioIntestazione(i + 1) : int(p.size());
        QString blocco = p.mid(inizio, fine - inizio);
        // Each block is cleaned before the join, since the join supplies the line break between
        // articles.
        PulisceTesto(blocco, QString());
        parti << blocco;
    }
    return p.left(pannello.InizioIntestazione(0)) + parti.join(Marcatori::Acapo);
}

// Tells whether a statement of the work uses the internal price. Statements are files named "sal_"
// and two more characters, in any case, and the prices are read from the companion with "_Prz"
// added, which the name pattern itself does not match.
bool UsatoNeiSal(const QString& cartellaLavoro, const QString& codice, Messaggi& messaggi)
{
    static const QRegularExpression nomeSal(QStringLiteral("^sal_..$"), QRegularExpression::CaseInsensitiveOption);
    const QString cercato = QLatin1Char('\t') + codice + QLatin1Char('\t');
    const QString interni = QLatin1Char('\t') + Archivi::PrezziInterni + QLatin1Char('\t');
    const QStringList nomi = QDir(cartellaLavoro).entryList(QDir::Files, QDir::Name);
    for (const QString& nome : nomi) {
        if (!nomeSal.match(nome).hasMatch())
            continue;
        const QString compagno = TrovaPercorso(UnisciPercorso(cartellaLavoro, nome + QStringLiteral("_Prz")));
        const QString testo = LeggeFile(
            compagno.isEmpty() ? UnisciPercorso(cartellaLavoro, nome + QStringLiteral("_Prz")) : compagno, messaggi);
        for (qsizetype p = testo.indexOf(cercato); p >= 0; p = testo.indexOf(cercato, p + 1)) {
            qsizetype fine = testo.indexOf(QLatin1Char('\r'), p + 1);
            if (fine < 0)
                fine = testo.size();
            // The code must be a whole field, and the internal-prices name a whole field after it
            // on the same line. The view starts past the tab before the code but includes the one
            // after it, so the two fields may be adjacent and share that tab.
            if (QStringView(testo).mid(p + 1, fine - p - 1).contains(interni))
                return true;
        }
    }
    return false;
}

namespace {

QString TestoMemorizzato(const QString& testo)
{
    QString t = testo;
    return t.replace(Marcatori::Acapo, QString(2, Segno::AcapoTesto));
}

QString TestoPercentuale(double valore)
{
    return valore == 0 ? QString() : FormatN(valore, QStringLiteral("0.00"));
}

} // namespace

// Rows go in pairs from row 1, the original and then its changes, with row 0 apart. Either code of
// the pair matches, so a price already renamed is still found, and the changes row is returned: a
// match in row 3 or 4 gives 4. Without a match the result is -1.
int RigaModificaPrezzo(const TabellaVoci& tabella, const QString& codice)
{
    for (int r = 1; r + 1 < tabella.Righe(); r += 2) {
        if (tabella.Cella(r, ColArticolo) == codice || tabella.Cella(r + 1, ColArticolo) == codice)
            return r + 1;
    }
    return -1;
}

// Returns -2 when nothing changed, 0 when the change may go on, whether or not the table had a row
// for it, and for a price used in a statement -1 on screen or -2 off screen. The price is looked
// up by its initial code, before the new one is written.
int AggiornaComputi(const ValoriPrezzo& iniziali, const ValoriPrezzo& attuali, bool percento, TabellaVoci* tabella,
                    const QString& cartellaLavoro, bool fuoriSchermo, Messaggi& messaggi)
{
    const bool cambiato = iniziali.codice != attuali.codice || iniziali.unita != attuali.unita
        || iniziali.esteso != attuali.esteso || iniziali.ridotto != attuali.ridotto || iniziali.prezzo != attuali.prezzo
        || iniziali.contratto != attuali.contratto || iniziali.manodopera != attuali.manodopera
        || iniziali.sicurezza != attuali.sicurezza || iniziali.analisi != attuali.analisi;
    if (!cambiato)
        return -2;
    // A statement keeps the price it was given, whether or not the bills are to be told.
    if (UsatoNeiSal(cartellaLavoro, iniziali.codice, messaggi)) {
        messaggi.append({TipoMessaggio::Informazione, TestiEditorPrezzo::UsatoNeiSal});
        return fuoriSchermo ? -2 : -1;
    }
    if (!tabella || tabella->Righe() <= 1)
        return 0;
    const int r = RigaModificaPrezzo(*tabella, iniziali.codice);
    if (r < 0)
        return 0;
    const int p = r - 1;
    // The changes row holds only what differs from the original; an empty cell means "as the
    // original". Setting a value back to the original therefore clears its cell.
    const auto cella = [&](int colonna, const QString& nuovo) {
        tabella->ImpostaCella(r, colonna, nuovo == tabella->Cella(p, colonna) ? QString() : nuovo);
    };
    const auto numero = [percento](const QString& t) { return percento ? TrimSpazi(t) : CompattaLire(QString(t)); };
    cella(ColArticolo, attuali.codice);
    cella(ColPrezzoCorretto, numero(attuali.prezzo));
    cella(ColPrezzoContratto, numero(attuali.contratto));
    cella(ColUnita, attuali.unita);
    cella(ColTesto, TestoMemorizzato(attuali.esteso));
    cella(ColTestoRidotto, TestoMemorizzato(attuali.ridotto));
    // Compared as numbers, so 12.5 and 12.50 are equal. A percentage brought down to zero is
    // written out as a formatted zero and not left empty, since an empty cell would read as
    // unchanged.
    const auto percentuale = [&](int colonna, double nuovo) {
        const bool uguale = ValNumero(tabella->Cella(p, colonna)) == nuovo;
        tabella->ImpostaCella(r, colonna, uguale ? QString() : FormatN(nuovo, QStringLiteral("0.00")));
    };
    percentuale(ColManodoperaTariffa, attuali.manodopera);
    percentuale(ColSicurezzaTariffa, attuali.sicurezza);
    return 0;
}

// The external table counts only when its index lies beyond the ordinary places; otherwise the
// result is null, which AggiornaComputi accepts as nothing to update.
TabellaVoci* TabellaPrezziInterniModificati()
{
    return IndiceTabellaVociEsterna() > NumeroPosti() ? TabellaVociEsterna() : nullptr;
}

// Fills the table only while it holds just its first row, so prices already loaded, and the
// changes beside them, are not added twice.
void RiportaPrezziInterni(const QString& testoArchivio, TabellaVoci& tabella)
{
    if (tabella.Righe() != 1)
        return;
    const ArchivioArticoli archivio = DivideArchivio(testoArchivio);
    for (const BloccoArticolo& b : archivio.articoli) {
        const int r = tabella.Righe();
        // Two rows are added for each article and only the first is filled; the second stays free
        // for the changes. Three articles bring the table from 1 row to 7.
        tabella.ImpostaRighe(r + 2);
        const QString prezzo = b.Prezzo();
        // Splits at the first slash what CampoPrezzo joined: "120.00/100.00" gives 120.00 and
        // 100.00, and a price without a slash leaves the contract cell empty.
        const int barra = int(prezzo.indexOf(QLatin1Char('/')));
        tabella.ImpostaCella(r, ColArticolo, TrimSpazi(b.Codice()));
        tabella.ImpostaCella(r, ColPrezzoCorretto, barra < 0 ? prezzo : prezzo.left(barra));
        tabella.ImpostaCella(r, ColPrezzoContratto, barra < 0 ? QString() : prezzo.mid(barra + 1));
        tabella.ImpostaCella(r, ColUnita, b.Unita());
        tabella.ImpostaCella(r, ColTesto, TestoMemorizzato(b.testoEsteso));
        tabella.ImpostaCella(r, ColTestoRidotto, TestoMemorizzato(b.testoRidotto));
        // The parsed block comes without its marks, so they are put back for the reader. Its
        // result has fixed columns, six characters for labour and the next six for safety.
        const QString incidenze =
            IncidenzeDaBlocco(Marcatori::ApreIncidenze + b.incidenze + Marcatori::ChiudeIncidenze);
        tabella.ImpostaCella(r, ColManodoperaTariffa, TestoPercentuale(ValNumero(incidenze.left(6))));
        tabella.ImpostaCella(r, ColSicurezzaTariffa, TestoPercentuale(ValNumero(incidenze.mid(6, 6))));
    }
}

// Switches the price row of every entry that uses the internal price, and returns how many
// switches were made. Each row is judged by its own first cell, so rows in different states each
// go to the opposite one.
int CommutaRigoACorpo(DatiFoglio& foglio, const TabellaVoci& voci, const QString& codice, const QString& unita)
{
    int cambiati = 0;
    for (int i = 1; i < voci.Righe(); ++i) {
        if (voci.Cella(i, ColTariffa) != Archivi::PrezziInterni || voci.Cella(i, ColArticolo) != codice)
            continue;
        const int k = InteroCella(voci.VistaCella(i, ColCapitolo));
        // The row to change is the one right after the row of the code. Chapter and row both start
        // from 1, and an entry that points outside the sheet is passed over.
        const int rigo = InteroCella(voci.VistaCella(i, ColRigoCodice)) + 1;
        if (k < 1 || k >= foglio.righi.lstQ.size() || rigo < 1 || rigo >= foglio.righi.lstQ.at(k).size())
            continue;
        RigoFoglio& r = foglio.righi.lstQ[k][rigo];
        if (!r.Cella(0).contains(Segno::PrezzoCorpo)) {
            r.ImpostaCella(0, DidascaliaPrezzo());
        } else {
            // Going back from a lump sum clears the caption and restores the sheet sign and the
            // unit; unita is used in this direction only.
            r.ImpostaCella(0, QString());
            r.ImpostaCella(1, QString(Segno::Foglio));
            r.ImpostaCella(5, unita);
        }
        ++cambiati;
    }
    return cambiati;
}
