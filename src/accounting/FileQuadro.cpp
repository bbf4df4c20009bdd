/*
 * Turns the economic summary between its stored lines and rows of ten Tab-separated cells, and
 * translates the safety and labour options between their three written forms: option text,
 * descriptor and header part. LeggeFileQuadro and ScriveFileQuadro carry a whole summary, while
 * LeggeSicurezzaQuadro takes just the amounts and options from the same file, and it alone here
 * changes program-wide state, UltimaSicurezza and UltimaManodopera. Schemes go the other way
 * round: RigheSchemaUtente strips rows down to scheme lines, which LeggeSchemaQuadro reads and
 * RigoDaSchema rebuilds as rows. Paths go through TrovaPercorso before reading, and an empty
 * result is taken as a missing file.
 */
#include "accounting/FileQuadro.h"

#include "core/Cartelle.h"
#include "core/GruppiBase.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QLatin1String NomeSchemaPredefinito("QuadroEconomico.txt");
const QLatin1String PrefissoUtente("QuadroUtente");
const QLatin1String EstensioneUtente(".Txt");
const QLatin1String Arrotondamento("Per Arrotondamento");
// Characters a note may not bring into the name of a scheme file.
const QLatin1String VietatiNelNome("*?\"<>|");

// The older name of the disputes' fund, mended wherever it is read.
void CorreggeContenziosi(QString& riga)
{
    riga.replace(QLatin1String("contensiosi"), QLatin1String("contenziosi"));
}

// The character after the first Tab of a stored row: its chapter letter.
qsizetype PosizioneLettera(const QString& riga)
{
    // Gives -1 when there is no Tab or nothing after it. In a row with an empty letter cell the
    // position holds the next Tab, so callers must still test the character found there.
    const qsizetype tab = riga.indexOf(QLatin1Char('\t'));
    return tab < 0 || tab + 1 >= riga.size() ? -1 : tab + 1;
}

// The text before " (" of an option text: "Opzione 4" of "Opzione 4 (2+3)".
QString TestaOpzione(const QString& testo)
{
    const qsizetype p = testo.indexOf(QLatin1String(" ("));
    return p < 0 ? testo : testo.left(p);
}

QString ParteDa(const QString& testa, const QString& importo)
{
    const qsizetype percento = testa.indexOf(QLatin1Char('%'));
    if (percento >= 0)
        return QLatin1Char('*') + testa.left(percento + 1);
    return importo + QStringLiteral("*/") + testa.right(1);
}

// The option text of one part of header line 4 ("234.56*/2", "*5.00%", "*").
QString TestoDaParte(const QString& parte)
{
    const qsizetype asterisco = parte.indexOf(QLatin1Char('*'));
    const QString codice = asterisco < 0 ? QString() : parte.mid(asterisco + 1);
    if (codice.endsWith(QLatin1Char('%')))
        return codice + QStringLiteral(" sui Lavori");
    // Tested before the general range, which also admits 4 and would lose the "(2+3)".
    if (codice == QLatin1String("/4"))
        return QStringLiteral("Opzione 4 (2+3)");
    if (codice.size() == 2 && codice.at(0) == QLatin1Char('/') && codice.at(1) >= QLatin1Char('1')
        && codice.at(1) <= QLatin1Char('6'))
        return QStringLiteral("Opzione ") + codice.at(1);
    return QStringLiteral("Opzione 5");
}

} // namespace

int RigoQuadro::Numero() const
{
    return ValIntero(celle[CellaQuadro::Numero]);
}

// Replaces the leading digits, with a minus accepted as first character only, and keeps the rest:
// "12**" renumbered 7 becomes "7**". A cell without a number gets it in front of its text.
void RigoQuadro::Rinumera(int numero)
{
    QString& c = celle[CellaQuadro::Numero];
    qsizetype cifre = 0;
    while (cifre < c.size() && (c.at(cifre).isDigit() || (cifre == 0 && c.at(0) == QLatin1Char('-'))))
        ++cifre;
    c = QString::number(numero) + c.mid(cifre);
}

QString RigoQuadro::Linea() const
{
    // Empty cells are written too, so DaLinea finds each value in its own position again.
    QStringList parti;
    for (const QString& c : celle)
        parti << TrimSpazi(c);
    return parti.join(QLatin1Char('\t'));
}

RigoQuadro RigoQuadro::DaLinea(const QString& linea)
{
    RigoQuadro r;
    // Empty parts are kept by the split, so two Tabs in a row stand for an empty cell and the
    // later cells do not slide to the left.
    const QStringList parti = linea.split(QLatin1Char('\t'));
    for (int c = 0; c < CellaQuadro::Celle && c < parti.size(); ++c)
        r.celle[size_t(c)] = parti.at(c);
    // Nothing of a line is lost: a tenth cell keeps whatever followed it.
    if (parti.size() > CellaQuadro::Celle)
        r.celle[CellaQuadro::TotaleCapitolo] = parti.mid(CellaQuadro::TotaleCapitolo).join(QLatin1Char('\t'));
    return r;
}

QString PercorsoFileQuadro(const QString& percorsoComputo)
{
    if (percorsoComputo.isEmpty())
        return RisolviPercorso(
            UnisciPercorso(CartellaGruppiQuadro(), QStringLiteral("Autonomo") + QLatin1String(Modo::Qdr)));
    return RisolviPercorso(percorsoComputo + QLatin1String(Modo::Qdr));
}

QString MessaggioQuadroDanneggiato()
{
    return QStringLiteral("Il file relativo al Quadro Economico risulta danneggiato e deve essere necessariamente "
                          "eliminato.");
}

// Starts by emptying file, so nothing of an earlier summary survives whatever the outcome. A
// missing file adds no message; an unreadable or damaged one does. After Danneggiato the record
// may already hold the head mark and the project amount, but no rows.
EsitoFileQuadro LeggeFileQuadro(const QString& percorso, FileQuadro& file, Messaggi& messaggi)
{
    file = FileQuadro();
    const QString trovato = TrovaPercorso(percorso);
    if (trovato.isEmpty())
        return EsitoFileQuadro::Mancante;
    QStringList righe;
    QString errore;
    if (!LeggeRigheFile(trovato, righe, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return EsitoFileQuadro::Illeggibile;
    }
    for (QString& r : righe)
        CorreggeContenziosi(r);

    int i = 0;
    if (!righe.isEmpty() && righe.first().startsWith(Segno::Separatore1)) {
        file.conTesta = true;
        file.importoProgetto = righe.first().mid(1);
        // A head without its amounts and descriptors, or without rows, is damaged.
        if (righe.size() <= 3) {
            messaggi.append({TipoMessaggio::Errore, MessaggioQuadroDanneggiato()});
            return EsitoFileQuadro::Danneggiato;
        }
        const QString importi = righe.at(1);
        const qsizetype a = importi.indexOf(QLatin1Char('^'));
        file.sicurezza = a < 0 ? importi : importi.left(a);
        file.manodopera = a < 0 ? QString() : importi.mid(a + 1);
        const QString descrittori = righe.at(2);
        const qsizetype d = descrittori.indexOf(QLatin1Char('^'));
        file.descrittoreSicurezza = d < 0 ? descrittori : descrittori.left(d);
        file.descrittoreManodopera = d < 0 ? QString() : descrittori.mid(d + 1);
        i = 3;
    }

    // Two steps convert the older layout: saltaSicurezza drops rows from the safety heading up to
    // the first one lettered C, then spostaLettere moves letters back by one until the end.
    bool saltaSicurezza = false;
    bool spostaLettere = false;
    for (; i < righe.size(); ++i) {
        QString riga = righe.at(i);
        // Only the first such heading counts: once vecchioSchema is set, a later row with the same
        // words is treated like the others.
        if (!file.vecchioSchema
            && riga.contains(QLatin1String("importi per l'attuazione dei piani di sicurezza:"), Qt::CaseInsensitive)) {
            file.vecchioSchema = saltaSicurezza = true;
            continue;
        }
        const qsizetype p = PosizioneLettera(riga);
        if (saltaSicurezza) {
            if (p < 0 || riga.at(p) != QLatin1Char('C'))
                continue;
            // The C row itself is not skipped: it goes on to the shift below and is stored as B,
            // then D becomes C, and so on.
            saltaSicurezza = false;
            spostaLettere = true;
        }
        if (spostaLettere && p >= 0 && riga.at(p) >= QLatin1Char('B') && riga.at(p) <= QLatin1Char('Z'))
            riga[p] = QChar(riga.at(p).unicode() - 1);
        file.righi << RigoQuadro::DaLinea(riga);
    }
    return EsitoFileQuadro::Letto;
}

QStringList RigheFileQuadro(const FileQuadro& file)
{
    QStringList righe;
    righe << Segno::Separatore1 + file.importoProgetto;
    righe << file.sicurezza + QLatin1Char('^') + file.manodopera;
    righe << file.descrittoreSicurezza + QLatin1Char('^') + file.descrittoreManodopera;
    for (const RigoQuadro& r : file.righi)
        righe << r.Linea();
    return righe;
}

bool ScriveFileQuadro(const QString& percorso, const FileQuadro& file, Messaggi& messaggi)
{
    // The folder may not exist yet. The result is not looked at here: if the folder cannot be
    // made, the write below fails and gives the message.
    QDir().mkpath(CartellaDelPercorso(percorso));
    QString errore;
    if (!ScriveRigheFile(RisolviPercorso(percorso), RigheFileQuadro(file), &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    return true;
}

// "Opzione 4 (2+3)" splits into the head "Opzione 4" and the tail "(2+3)", giving
// "Opzione/(2+3)4". The digit must come last because ParteOpzioneDaDescrittore reads it from
// there.
QString DescrittoreSicurezza(const QString& testoOpzione)
{
    const QString testa = TestaOpzione(testoOpzione);
    if (testa.contains(QLatin1Char('%')))
        return testoOpzione;
    const qsizetype p = testoOpzione.indexOf(QLatin1String(" ("));
    const QString coda = p < 0 ? QString() : testoOpzione.mid(p + 1);
    return QStringLiteral("Opzione/") + coda + testa.right(1);
}

// Undoes DescrittoreSicurezza. A percentage is returned unchanged, with mark 6. An empty
// descriptor gives an empty text and mark 0; opzione may be null.
QString TestoDaDescrittore(const QString& descrittore, int* opzione)
{
    int marcata = 0;
    QString testo = descrittore;
    if (testo.contains(QLatin1Char('%'))) {
        marcata = 6;
    } else {
        testo.replace(QLatin1Char('/'), QLatin1Char(' '));
        const QString ultima = testo.right(1);
        if (!ultima.isEmpty() && ultima.at(0) >= QLatin1Char('1') && ultima.at(0) <= QLatin1Char('9'))
            marcata = ultima.at(0).digitValue();
        const qsizetype aperta = testo.indexOf(QLatin1Char('('));
        // Moves the digit back before the bracket: "Opzione (2+3)4" is cut into "Opzione ", "4"
        // and "(2+3)", the final digit chopped off, and becomes "Opzione 4 (2+3)".
        if (aperta >= 0)
            testo = testo.left(aperta) + ultima + QLatin1Char(' ') + testo.mid(aperta).chopped(1);
    }
    if (opzione)
        *opzione = marcata;
    return testo;
}

void TestiOpzioniDaTestata(const QString& rigaQuattro, QString& sicurezza, QString& manodopera)
{
    const qsizetype apice = rigaQuattro.indexOf(QLatin1Char('^'));
    sicurezza = TestoDaParte(apice < 0 ? rigaQuattro : rigaQuattro.left(apice));
    manodopera = TestoDaParte(apice < 0 ? QString() : rigaQuattro.mid(apice + 1));
}

QString ParteOpzioneDaTesto(const QString& testoOpzione, const QString& importo)
{
    // The bracket has to go first: the last character of "Opzione 4 (2+3)" is ")", that of its
    // head is "4".
    return ParteDa(TestaOpzione(testoOpzione), importo);
}

QString ParteOpzioneDaDescrittore(const QString& descrittore, const QString& importo)
{
    // No cut is needed here: "Opzione/(2+3)4" already ends with its digit.
    return ParteDa(descrittore, importo);
}

QString NumeroOneri(double importo, const QString& valuta, int decimali)
{
    return CompattaLire(Formatta(importo, QString(), valuta, decimali));
}

// The early returns do not touch UltimaSicurezza and UltimaManodopera. "$" leaves both texts as
// the caller had them; "*" sets sicurezza to "0" and leaves manodopera alone.
QString LeggeSicurezzaQuadro(QString& sicurezza, QString& manodopera, const QString& percorso,
                             const std::function<OneriComputo()>& pannelli)
{
    const QString p = NormalizzaPercorso(percorso.isEmpty() ? PercorsoComputo() + QLatin1String(Modo::Qdr) : percorso);
    if (p.endsWith(QLatin1String("/backup_qdr"), Qt::CaseInsensitive))
        return QStringLiteral("$");
    const QString file = TrovaPercorso(p);
    QStringList righe;
    if (file.isEmpty() || !LeggeRigheFile(file, righe)) {
        sicurezza = QStringLiteral("0");
        return QStringLiteral("*");
    }
    // The head is searched for through the whole file, while LeggeFileQuadro accepts it on the
    // first line only. If none is found, testa equals the number of lines and the next test
    // catches it.
    qsizetype testa = 0;
    while (testa < righe.size() && !righe.at(testa).startsWith(Segno::Separatore1))
        ++testa;
    // Rows only, or a head without its descriptors: no option is stored.
    if (testa + 2 >= righe.size()) {
        sicurezza = QStringLiteral("0");
        return QStringLiteral("*");
    }
    const QString importi = righe.at(testa + 1);
    const qsizetype a = importi.indexOf(QLatin1Char('^'));
    sicurezza = CompattaLire(QString(a < 0 ? importi : importi.left(a)));
    manodopera = CompattaLire(QString(a < 0 ? QString() : importi.mid(a + 1)));
    // While a summary is being saved its file is the source; otherwise the panels' present amounts
    // replace those just read. This must come before the two values below are set, so that they
    // agree with the texts returned.
    if (!SalvataggioQuadro && pannelli) {
        const OneriComputo oneri = pannelli();
        sicurezza = NumeroOneri(oneri.sicurezza, ValutaLavoro, DecimaliImporti);
        manodopera = NumeroOneri(oneri.manodopera, ValutaLavoro, DecimaliImporti);
    }
    UltimaSicurezza = ValNumero(sicurezza);
    UltimaManodopera = ValNumero(manodopera);
    const QString descrittori = righe.at(testa + 2);
    const qsizetype d = descrittori.indexOf(QLatin1Char('^'));
    return ParteOpzioneDaDescrittore(d < 0 ? descrittori : descrittori.left(d), sicurezza) + QLatin1Char('^')
        + ParteOpzioneDaDescrittore(d < 0 ? QString() : descrittori.mid(d + 1), manodopera);
}

QString CartellaGruppiQuadro()
{
    return RisolviPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("Gruppi")));
}

QString PercorsoSchemaPredefinito()
{
    return RisolviPercorso(UnisciPercorso(CartellaGruppiQuadro(), NomeSchemaPredefinito));
}

void PulisceSchemaPredefinito()
{
    // Removing the file is enough, because LeggeSchemaQuadro has a missing default scheme created
    // again. A file that cannot be read is left in place.
    const QString file = TrovaPercorso(PercorsoSchemaPredefinito());
    QString testo;
    if (!file.isEmpty() && LeggeFileTesto(file, testo) && testo.contains(QLatin1String("contensiosi")))
        QFile::remove(file);
}

bool LeggeSchemaQuadro(const QString& percorso, QStringList& righe, Messaggi& messaggi)
{
    righe.clear();
    QString file = TrovaPercorso(percorso);
    // Only the file name is compared, ignoring case. Another missing scheme is reported as an
    // error instead of being created.
    if (file.isEmpty() && QFileInfo(percorso).fileName().compare(NomeSchemaPredefinito, Qt::CaseInsensitive) == 0) {
        if (!CreaGruppiBase(QLatin1String(Modo::Qdr), messaggi))
            return false;
        // The first search found nothing, so the path must be looked up again once the groups are
        // written.
        file = TrovaPercorso(percorso);
    }
    if (file.isEmpty()) {
        messaggi.append({TipoMessaggio::Errore, QStringLiteral("Il file \"%1\" non esiste.").arg(percorso)});
        return false;
    }
    QString errore;
    if (!LeggeRigheFile(file, righe, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    for (QString& r : righe)
        CorreggeContenziosi(r);
    return true;
}

// The first field of a scheme line lands in the sub-chapter cell in both cases, as the number and
// letter cells are put before it. "1\t2\tRilievi" numbered 7 gives sub-chapter 1, item 2 and that
// description, with no letter. For a chapter line the "*" is removed and lettera fills the letter
// cell, empty by default.
RigoQuadro RigoDaSchema(const QString& linea, int numero, const QString& lettera)
{
    if (linea.startsWith(QLatin1Char('*')))
        return RigoQuadro::DaLinea(QString::number(numero) + Parola::RigoSchemaQuadro + QLatin1Char('\t') + lettera
                                   + QLatin1Char('\t') + linea.mid(1));
    return RigoQuadro::DaLinea(QString::number(numero) + Parola::RigoBaseQuadro + QStringLiteral("\t\t") + linea);
}

QStringList RigheSchemaUtente(const QList<RigoQuadro>& righi)
{
    QStringList righe;
    qsizetype i = 0;
    // Without a "B" row the index reaches the end and the result is an empty list.
    while (i < righi.size() && righi.at(i)[CellaQuadro::Lettera] != QLatin1String("B"))
        ++i;
    for (++i; i < righi.size(); ++i) {
        const RigoQuadro& r = righi.at(i);
        // The rounding belongs to the summary it was computed for, never to a scheme.
        if (r.RigoTesto() || TrimSpazi(r[CellaQuadro::Descrizione]) == Arrotondamento)
            continue;
        // The letter is not saved, just the "*" that tells RigoDaSchema to put one in. A lettered
        // row with only the description "Iva" becomes "*\t\tIva"; percentages and amounts are left
        // out.
        righe << (r.HaLettera() ? QStringLiteral("*") : QString()) + TrimSpazi(r[CellaQuadro::Sotto])
                + QLatin1Char('\t') + TrimSpazi(r[CellaQuadro::Voce]) + QLatin1Char('\t')
                + TrimSpazi(r[CellaQuadro::Descrizione]);
    }
    return righe;
}

// Gives at most one scheme per number, in ascending order. When several files share a number, the
// first by name, ignoring case, is listed and the others are passed over.
QList<QuadroUtente> ElencoQuadriUtente()
{
    QList<QuadroUtente> elenco;
    const QStringList nomi = QDir(CartellaGruppiQuadro()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (int n = 1; n <= 99; ++n) {
        const QString inizio = PrefissoUtente + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        for (const QString& nome : nomi) {
            if (nome.startsWith(inizio, Qt::CaseInsensitive) && nome.endsWith(EstensioneUtente, Qt::CaseInsensitive)) {
                elenco.append({n, nome});
                break;
            }
        }
    }
    return elenco;
}

int NumeroQuadroLibero()
{
    // Counting stops at the first gap, which works because the list is ascending and without
    // repeats: with 1, 2 and 4 present the result is 3.
    const QList<QuadroUtente> esistenti = ElencoQuadriUtente();
    int n = 1;
    for (const QuadroUtente& q : esistenti) {
        if (q.numero != n)
            break;
        ++n;
    }
    return n <= 99 ? n : 0;
}

// Number 3 with the note "Scuola" gives "QuadroUtente03(Scuola).Txt". A number outside 1 to 99,
// such as the 0 of NumeroQuadroLibero, gives "".
QString NomeQuadroUtente(int numero, const QString& nota)
{
    // The note is put in last, so a "%1" typed in it is not replaced by the number.
    const QString nome = PrefissoUtente
        + QStringLiteral("%1(%2)").arg(numero, 2, 10, QLatin1Char('0')).arg(nota.left(15)) + EstensioneUtente;
    // The whole note is checked, including what lies beyond the 15 characters kept in the name.
    for (QChar c : nota)
        if (VietatiNelNome.contains(c))
            return {};
    return numero >= 1 && numero <= 99 && NomeSicuro(nome) ? nome : QString();
}
