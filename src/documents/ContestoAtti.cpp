/*
 * Gathers in one pass what the documents need to know of a work, and holds the small phrases and
 * checks they share. DalProgramma reads the program's globals, the contract record, the user's
 * settings and, when an engine is given, its totals, and returns them as one ContestoAtti. The
 * other functions mostly turn such data into Italian text: directors, percentage, amounts, missing
 * items. An empty string or nullptr means there is nothing to print.
 */
#include "documents/ContestoAtti.h"

#include "accounting/Certificato.h"
#include "accounting/ListaSal.h"
#include "accounting/TotaliMotore.h"
#include "core/Calendario.h"
#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/Impostazioni.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/UtilitaTesto.h"
#include "documents/DatiLavoro.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString SezioneDestinatari = QStringLiteral("Documenti");

QString ChiaveDestinatario(const char* nome)
{
    return QString::fromLatin1(nome);
}

} // namespace

DestinatariLettere DestinatariLettere::DalleImpostazioni()
{
    DestinatariLettere d;
    const QString app = QStringLiteral("Velmiran");
    d.sedeInps = LeggeImpostazione(app, SezioneDestinatari, ChiaveDestinatario("SedeINPS")).trimmed();
    d.sedeInail = LeggeImpostazione(app, SezioneDestinatari, ChiaveDestinatario("SedeINAIL")).trimmed();
    d.cassaEdile = LeggeImpostazione(app, SezioneDestinatari, ChiaveDestinatario("CassaEdile")).trimmed();
    d.indirizzoCassa = LeggeImpostazione(app, SezioneDestinatari, ChiaveDestinatario("IndirizzoCassaEdile")).trimmed();
    d.sedeCassa = LeggeImpostazione(app, SezioneDestinatari, ChiaveDestinatario("SedeCassaEdile")).trimmed();
    return d;
}

// The key names here must stay the same as in DalleImpostazioni: a name changed in one of the two
// would leave a saved office unread.
void DestinatariLettere::SalvaNelleImpostazioni() const
{
    const QString app = QStringLiteral("Velmiran");
    ScriveImpostazione(app, SezioneDestinatari, ChiaveDestinatario("SedeINPS"), sedeInps.trimmed());
    ScriveImpostazione(app, SezioneDestinatari, ChiaveDestinatario("SedeINAIL"), sedeInail.trimmed());
    ScriveImpostazione(app, SezioneDestinatari, ChiaveDestinatario("CassaEdile"), cassaEdile.trimmed());
    ScriveImpostazione(app, SezioneDestinatari, ChiaveDestinatario("IndirizzoCassaEdile"), indirizzoCassa.trimmed());
    ScriveImpostazione(app, SezioneDestinatari, ChiaveDestinatario("SedeCassaEdile"), sedeCassa.trimmed());
}

bool DataImpostata(const QString& data)
{
    return LeggeData(data.trimmed()).isValid();
}

QString DirettoriLavori(const DatiLavoroDocumenti& dati)
{
    QString progettisti, direttori;
    ElencaProfessionisti(progettisti, direttori, true, dati);
    return direttori;
}

bool PiuDirettori(const QString& direttori)
{
    // The comma is the only sign of a second name, so a single director's text must arrive here
    // without one.
    return direttori.contains(QLatin1Char(','));
}

QString UnisceDirettori(const QString& direttori)
{
    const qsizetype virgola = direttori.lastIndexOf(QLatin1Char(','));
    if (virgola < 0)
        return direttori;
    // The blanks after the comma are skipped because " e " already brings its own spacing.
    qsizetype dopo = virgola + 1;
    while (dopo < direttori.size() && direttori.at(dopo) == QLatin1Char(' '))
        ++dopo;
    return direttori.left(virgola) + QStringLiteral(" e ") + direttori.mid(dopo);
}

QString FraseDirettori(const QString& direttori, bool spazioPlurale)
{
    if (!PiuDirettori(direttori))
        return QStringLiteral("il sottoscritto Direttore dei Lavori ") + direttori;
    return (spazioPlurale ? QStringLiteral(" ") : QString()) + QStringLiteral("i sottoscritti Direttori dei Lavori ")
        + UnisceDirettori(direttori);
}

QString PercentualeContratto(const DatiGeneraliLavoro& dgl)
{
    // The value 12.5 becomes "12.500000", then "12.5", then "12,5". With 10 the zeros go only as
    // far as the point, "10.", so the zero of the ten survives and the bare point is dropped next.
    const double p = std::abs(dgl.Percentuale());
    if (p == 0)
        return QString();
    QString t = QString::number(p, 'f', 6);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString MessaggioDatiMancanti(const QString& documento, const QStringList& mancanti)
{
    // The document name must come with its article. One missing item gives a sentence closed by a
    // full stop, several give one dashed line each.
    if (mancanti.isEmpty())
        return QString();
    QString m = documento + QStringLiteral(" non è stato prodotto perché ")
        + (mancanti.size() == 1 ? QStringLiteral("manca ") : QStringLiteral("mancano:"));
    if (mancanti.size() == 1)
        return m + mancanti.first() + QLatin1Char('.');
    for (const QString& x : mancanti)
        m += QStringLiteral("\n- ") + x;
    return m;
}

// The choice counts from 1 and the list from 0. The pointer leads into this object's own dgl, so
// it must not outlive the context or a change of the list.
const Sospensione* ContestoAtti::SospensioneScelta() const
{
    if (sospensione < 1 || sospensione > dgl.ElencoSospensioni.size())
        return nullptr;
    return &dgl.ElencoSospensioni.at(sospensione - 1);
}

QString ContestoAtti::Importo(double v) const
{
    return Formatta(v, QString(), valuta, decimali);
}

QString ContestoAtti::Simbolo() const
{
    // Any other currency gives an empty symbol, and the amount is then printed without one.
    if (valuta == QLatin1String("Euro"))
        return QStringLiteral("€");
    if (valuta == QLatin1String("Lire"))
        return QStringLiteral("£");
    return QString();
}

ContestoAtti ContestoAtti::DalProgramma(MotoreComputo* motore, const OpzioniDocumenti& opzioni, int sospensione)
{
    ContestoAtti c;
    const QString computo = PercorsoComputo();
    c.cartella = EstraeCartella(computo);
    c.nomeComputo = QFileInfo(computo).fileName();
    c.tipo = TipoComputo(computo);
    c.sal = SalCorrente;
    // A date given in the options wins; the program's global date serves only when that one is
    // empty.
    c.dataSal = opzioni.dataSal.isEmpty() ? DataSal : opzioni.dataSal;
    c.dataUltimazione = opzioni.ultimazione.isEmpty() ? DataUltimazione : opzioni.ultimazione;
    c.sospensione = sospensione;
    QString errore;
    // The record is read before the lines below, since heading data, deadlines, currency and
    // decimals are all derived from it.
    LeggeFileDatiGenerali(c.cartella, c.dgl, &errore);
    c.dati = DatiLavoroDalFile(c.dgl);
    // Set after the assignment above, which replaces the whole of dati.
    c.dati.ComputoAperto = !computo.isEmpty();
    c.tempo = CalcolaTempoUtile(c.dgl);
    c.valuta = c.dgl.Valuta.isEmpty() ? ValutaLavoro : c.dgl.Valuta;
    c.decimali = c.dgl.DecimaliImporti;
    c.destinatari = DestinatariLettere::DalleImpostazioni();

    const ElencoSal elenco = CaricaListaSal(c.cartella, c.valuta);
    c.listaSal = elenco.righe;
    // Without an engine, or with no current statement, nettoLavori stays 0 and
    // certificatoCalcolato false, which is what the checks look at.
    if (motore && c.sal > 0) {
        const RisultatoCertificato r =
            CalcolaCertificato(IngressiDelSal(c.dgl, c.sal, TotaliCertificatoDalMotore(*motore), elenco, c.dataSal));
        if (r.calcolato) {
            c.nettoLavori = r.netto;
            c.listaSal = r.listaSal;
            c.certificatoCalcolato = true;
        }
    }

    // The submission act takes the project's amounts as a progress statement does, also
    // from a variant.
    {
        // The global is set to 1 for this calculation when no statement is current. c.sal was
        // copied earlier, so it keeps the real number.
        const ConservaValore<int> salCorrente(SalCorrente);
        if (SalCorrente <= 0)
            SalCorrente = 1;
        ImportiRiferimento& p = c.progetto;
        p.lordo = p.netto = 0;
        // The calculation hands these three figures back through globals; clearing them first
        // keeps the results of an earlier call out of this one.
        UltimaSicurezza = UltimaManodopera = UltimoRibasso = 0;
        // The gross starts at -1 as a mark: if it is still negative after the call, the amounts
        // stay 0 and importiCalcolati false.
        double lordo = -1, netto = 0;
        CalcolaImportiRiferimento(lordo, netto, p.didascalia, QString());
        if (lordo >= 0) {
            p.lordo = lordo;
            p.netto = netto;
            p.sicurezza = UltimaSicurezza;
            p.manodopera = UltimaManodopera;
            p.ribasso = UltimoRibasso;
            c.importiCalcolati = true;
        }
    }
    if (motore) {
        QString pannello = motore->CalcolaTotaliSotto().pannelli.value(4);
        c.nettoVariante = ValNumero(CompattaLire(pannello));
    }
    return c;
}
