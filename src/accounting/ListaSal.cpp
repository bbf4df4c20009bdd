/*
 * Builds and parses the texts that carry the amounts of a chain of progress statements.
 * CaricaListaSal reads the first line of each statement file and turns it into a fixed-width line;
 * the readers of that line and RigaSal cut the amounts back out by character position, so writer
 * and readers must change together. A second group takes the adjusted header from
 * TestataComputoAdattata and splits or rewrites one of its lines. Files are only read here, and
 * results go back as strings or plain values.
 */
#include "accounting/ListaSal.h"

#include "accounting/FileDatiGenerali.h"
#include "core/AiutiFinestre.h"
#include "core/Importi.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int LarghezzaImporto = 15;

QString Allineato(QString importo)
{
    importo = TrimSpazi(importo);
    if (importo.size() > LarghezzaImporto)
        importo.remove(QLatin1Char('.'));
    return importo.rightJustified(LarghezzaImporto);
}

// The result must fit one field of one line, so the field separator and line breaks are dropped;
// otherwise LeggeRigaOneriSal would count more fields than were written.
QString CampoLista(QString testo)
{
    testo.remove(Segno::Separatore1);
    testo.remove(QLatin1Char('\r'));
    testo.remove(QLatin1Char('\n'));
    return testo;
}

} // namespace

bool PrimeRigheComputo(const QString& percorso, int quante, QStringList& righe)
{
    righe.clear();
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file with fewer lines than asked still succeeds with a shorter list, so callers read
    // missing lines through value().
    while (righe.size() < quante && !file.atEnd()) {
        QByteArray riga = file.readLine();
        while (riga.endsWith('\n') || riga.endsWith('\r'))
            riga.chop(1);
        righe << DaCp1252(riga);
    }
    return true;
}

QString RigoListaSal(int numero, const QString& valuta, const QString& lordo, const QString& certificato,
                     const QString& data)
{
    // The blank after "1°" makes it as long as "10°", so the columns after it start at the same
    // place for 1 to 99. With a one-character symbol the gross fills positions 12 to 26 counted
    // from 0, the bracket is 27 and the certified amount fills 28 to 42.
    const QString n = QString::number(numero) + QChar(0xB0) + (numero < 10 ? QStringLiteral(" ") : QString());
    return n + QStringLiteral("sal di ") + SimboloValuta(valuta).leftJustified(1) + QLatin1Char(' ') + Allineato(lordo)
        + QLatin1Char('(') + Allineato(certificato) + QStringLiteral(") ") + data;
}

double CertificatoDelRigo(const QString& rigo)
{
    return ValoreImporto(rigo.mid(28, LarghezzaImporto));
}

QString LordoDelRigo(const QString& rigo)
{
    // Starts at the blank before the gross, hence 16 characters; trimming removes it together with
    // the padding.
    return TrimSpazi(rigo.mid(11, 16));
}

QString DataDelRigo(const QString& rigo)
{
    // Counted from the end because CaricaListaSal passes everything before the Tab as the date:
    // "|01/02/2024" loses its bar here.
    return rigo.right(10);
}

QString MessaggioSalMancante(int numero)
{
    return QStringLiteral("Manca il SAL n° %1 (\"%2\"): la numerazione dei SAL deve essere integra, dal primo "
                          "all'ultimo.\nFinché non è ripristinata, i Certificati di Pagamento dei SAL successivi non "
                          "possono essere calcolati.")
        .arg(numero)
        .arg(NomeSal(numero));
}

namespace {

// The entries of the work folder, listed once: a statement is looked for by its name, exact
// spelling first and then regardless of case, as TrovaPercorso does, without listing the
// folder again for each of the 99 numbers.
class VociCartellaSal {
public:
    explicit VociCartellaSal(const QString& cartella)
        : cartella_(cartella.isEmpty() ? QString() : TrovaPercorso(cartella))
        , trovata_(cartella.isEmpty() || !cartella_.isEmpty())
    {
        if (trovata_)
            voci_ = QDir(cartella_.isEmpty() ? QStringLiteral(".") : cartella_)
                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QString Trova(const QString& nome) const
    {
        if (!trovata_)
            return {};
        if (voci_.contains(nome))
            return UnisciPercorso(cartella_, nome);
        for (const QString& v : voci_) {
            if (v.compare(nome, Qt::CaseInsensitive) == 0)
                return UnisciPercorso(cartella_, v);
        }
        return {};
    }

private:
    QString cartella_;
    bool trovata_;
    QStringList voci_;
};

} // namespace

// Entry n - 1 of righe belongs to statement n. To keep that true, an unreadable statement or one
// without a Tab still adds an empty line.
ElencoSal CaricaListaSal(const QString& cartella, const QString& valuta)
{
    ElencoSal e;
    const VociCartellaSal voci(cartella);
    int n = 1;
    for (; n <= 99; ++n) {
        const QString file = voci.Trova(NomeSal(n));
        if (file.isEmpty() || !QFileInfo(file).isFile())
            break;
        QStringList righe;
        // After a failed read righe is empty, so value(0) below gives an empty text and the
        // statement takes the path without a Tab.
        if (!PrimeRigheComputo(file, 1, righe))
            e.messaggi << QStringLiteral("Il SAL \"%1\" non può essere letto.").arg(NomeSal(n));
        const QString riga = righe.value(0);
        const qsizetype tab = riga.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            e.righe << QString();
            continue;
        }
        const qsizetype tab2 = riga.indexOf(QLatin1Char('\t'), tab + 1);
        const QString lordo = tab2 < 0 ? riga.mid(tab + 1) : riga.mid(tab + 1, tab2 - tab - 1);
        // For "|01/02/2024", Tab, "1.000,00", Tab, "900,00", separator and more text, the gross is
        // "1.000,00" and the certified amount "900,00" once the tail is cut.
        QString certificato = tab2 < 0 ? QString() : riga.mid(tab2 + 1);
        const qsizetype uno = certificato.indexOf(Segno::Separatore1);
        if (uno >= 0)
            certificato.truncate(uno);
        e.righe << RigoListaSal(n, valuta, lordo, certificato, riga.left(tab));
    }
    // Here n is the first number without a file, or 100 after a full run, when this loop does not
    // start. With statements 1, 2 and 4 present, n is 3, the search finds 4 and mancante becomes
    // 3.
    for (int m = n + 1; m <= 99; ++m) {
        if (!voci.Trova(NomeSal(m)).isEmpty()) {
            e.mancante = n;
            break;
        }
    }
    return e;
}

QString RigaSal(const QString& rigo)
{
    return QLatin1Char('|') + DataDelRigo(rigo) + QLatin1Char('\t') + LordoDelRigo(rigo) + QLatin1Char('\t')
        + TrimSpazi(rigo.mid(28, LarghezzaImporto));
}

QString FirmaCertificato(const QString& testo)
{
    return testo.size() >= 2 && testo.at(1) == QLatin1Char('|') ? testo.mid(2) : testo;
}

// Fields are taken from both ends and what remains in the middle is the description, so one that
// itself contains separators is joined again whole. With three fields the labour stays 0 and the
// last is the extra amount; with fewer than two, everything keeps its default.
OneriSal LeggeRigaOneriSal(const QString& riga3)
{
    OneriSal o;
    QStringList campi = riga3.split(Segno::Separatore1);
    if (campi.size() < 2)
        return o;
    // Labour must come off before the extra amount, since both are read as the last field at their
    // turn.
    if (campi.size() >= 4)
        o.manodopera = ValoreImporto(campi.takeLast());
    const QString sicurezza = campi.takeFirst();
    const qsizetype barra = sicurezza.indexOf(QLatin1Char('/'));
    o.sicurezza = ValoreImporto(barra < 0 ? sicurezza : sicurezza.left(barra));
    o.quota = barra < 0 ? 0.0 : ValoreImporto(sicurezza.mid(barra + 1));
    // Description and extra amount; a single field left (no line of ours) is the description.
    if (campi.size() >= 2)
        o.extra = ValoreImporto(campi.takeLast());
    o.descrizione = campi.join(Segno::Separatore1);
    return o;
}

QString RigaOneriSal(const OneriSal& o, const QString& valuta, int decimali)
{
    auto testo = [&](double v) { return Formatta(v, valuta, valuta, decimali); };
    return testo(o.sicurezza) + QLatin1Char('/') + testo(o.quota) + Segno::Separatore1 + CampoLista(o.descrizione)
        + Segno::Separatore1 + testo(o.extra) + Segno::Separatore1 + testo(o.manodopera);
}

double QuotaSicurezzaRaggruppata(double sicurezzaRaggruppata, double lordo, double lavoriRiferimento)
{
    // Avoids dividing by zero. Otherwise the share is proportional: 10000 of grouped safety, 25000
    // of gross and 100000 of reference works give 2500.
    if (lavoriRiferimento == 0)
        return 0;
    return sicurezzaRaggruppata * lordo / lavoriRiferimento;
}

bool SicurezzaMdoSAL(const QString& cartella, int numero, OneriSal& oneri)
{
    // Cleared before any check, so a failed call cannot leave the figures of an earlier statement.
    oneri = OneriSal();
    if (numero < 1 || numero > 99)
        return false;
    const QString file = TrovaPercorso(UnisciPercorso(cartella, NomeSal(numero)));
    QStringList testata;
    if (file.isEmpty() || !TestataComputoAdattata(file, testata))
        return false;
    oneri = LeggeRigaOneriSal(testata.at(3));
    return true;
}

QString CaricaImportoSicurezza(const QString& riga4, const QString& nomeRiferimento, TipoGara gara,
                               double importoContratto)
{
    // This test precedes the unit-price case, so a line without "-" gives an empty text there too.
    const qsizetype meno = riga4.indexOf(QLatin1Char('-'));
    if (meno < 0)
        return QString();
    if (gara == TipoGara::OffertaPrezziUnitari && nomeRiferimento.startsWith(QLatin1Char('p'), Qt::CaseInsensitive))
        return riga4;
    // The tail keeps its "-" and goes back unaltered; only the text before it is replaced.
    // "100000-5000*x" with a contract of 90000 becomes "85000-5000*x".
    const QString coda = riga4.mid(meno);
    QString sicurezza = coda.mid(1);
    const qsizetype asterisco = sicurezza.indexOf(QLatin1Char('*'));
    if (asterisco >= 0)
        sicurezza.truncate(asterisco);
    // Fifteen significant digits keep binary rounding noise out of the text, so a result like 0.1
    // + 0.2 is written as 0.3.
    return QString::number(importoContratto - ValNumero(sicurezza), 'g', 15) + coda;
}

QString CaricaImportoSicurezza(const QString& cartella, const QString& riferimento, const QString& progetto,
                               TipoGara gara, double importoContratto)
{
    const QString nome = TrimSpazi(riferimento).isEmpty() ? progetto : riferimento;
    if (!NomeSicuro(QFileInfo(nome).fileName()))
        return QString();
    // Only the last part of the name is used, so a reference stored with a path is still looked up
    // in cartella.
    const QString file = TrovaPercorso(UnisciPercorso(cartella, QFileInfo(nome).fileName()));
    QStringList testata;
    if (file.isEmpty() || !TestataComputoAdattata(file, testata))
        return QString();
    return CaricaImportoSicurezza(testata.at(4), QFileInfo(file).fileName(), gara, importoContratto);
}

bool TestataComputoAdattata(const QString& percorso, QStringList& testata)
{
    QStringList righe;
    if (!PrimeRigheComputo(percorso, 5, righe))
        return false;
    // Element 0 is left empty so that indexes match header line numbers; lines the file lacks
    // become empty texts before the adjustment.
    testata = QStringList(7);
    for (int i = 1; i <= 5; ++i)
        testata[i] = righe.value(i - 1);
    AdattaTestataComputo(testata);
    return true;
}
