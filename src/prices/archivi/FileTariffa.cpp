/*
 * Keeps short values by article code in small text files, and reads the code scheme of a tariff
 * folder. An entry is changed on the whole text: ScriveVoceLaterale loads the file, has
 * ImpostaVoceLaterale cut the old entry and append the new one, then rewrites or deletes the file.
 * LeggeVoceLaterale finds an entry by the same key. A value of "/" means "no entry":
 * ValoreIncidenzeUtente produces it when both figures are zero, and ImpostaVoceLaterale then only
 * removes.
 */
#include "prices/archivi/FileTariffa.h"

#include "prices/archivi/ArchivioPrezzi.h"

#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"

#include <QFile>
#include <QHash>

namespace {

const QChar Inizio = Segno::Separatore1;
const QChar Valore = Segno::Separatore2;

QString SenzaAcapiEsterni(QString t)
{
    // Line ends are CR LF, hence two characters at a time.
    while (t.startsWith(Marcatori::Acapo))
        t.remove(0, 2);
    while (t.endsWith(Marcatori::Acapo))
        t.chop(2);
    return t;
}

} // namespace

bool CercaVoceLaterale(const QString& testo, const QString& codice, QString& valore)
{
    const QString t = SenzaAcapiEsterni(testo);
    // The key takes in the separators on both sides of the code, so that looking for "A1" does not
    // stop at the entry of "A10".
    const QString chiave = Inizio + codice + Valore;
    const int p = t.indexOf(chiave);
    if (p < 0)
        return false;
    const int da = p + int(chiave.size());
    const int prossima = t.indexOf(Inizio, da);
    QString v = prossima < 0 ? t.mid(da) : t.mid(da, prossima - da);
    // The CR LF that parts this entry from the next falls inside the slice and is not part of the
    // value.
    while (v.endsWith(Marcatori::Acapo))
        v.chop(2);
    valore = v;
    return true;
}

QString ImpostaVoceLaterale(const QString& testo, const QString& codice, const QString& valore)
{
    QString t = SenzaAcapiEsterni(testo);
    const QString chiave = Inizio + codice + Valore;
    const int p = t.indexOf(chiave);
    if (p >= 0) {
        const int prossima = t.indexOf(Inizio, p + int(chiave.size()));
        // For an entry in the middle, the CR LF before it stays and joins its neighbours; for the
        // last one that CR LF is left hanging, and the trim below removes it.
        t = t.left(p) + (prossima < 0 ? QString() : t.mid(prossima));
        t = SenzaAcapiEsterni(t);
    }
    if (valore != QLatin1String("/")) {
        if (!t.isEmpty())
            t += Marcatori::Acapo;
        t += chiave + valore;
    }
    return t;
}

bool LeggeVoceLaterale(const QString& percorso, const QString& codice, QString& valore)
{
    const QString reale = TrovaPercorso(percorso);
    QString testo;
    if (reale.isEmpty() || !LeggeFileTesto(reale, testo))
        return false;
    return CercaVoceLaterale(testo, codice, valore);
}

bool ScriveVoceLaterale(const QString& percorso, const QString& codice, const QString& valore, QString* errore)
{
    const QString reale = RisolviPercorso(percorso);
    QString testo;
    // An existing file that cannot be read stops the write here: going on with an empty text would
    // lose the entries of the other codes.
    if (QFile::exists(reale) && !LeggeFileTesto(reale, testo, errore))
        return false;
    QString v = valore;
    // Done before the value is compared with "/", so a "/" typed after blank lines still removes
    // the entry.
    while (v.startsWith(Marcatori::Acapo))
        v.remove(0, 2);
    const QString nuovo = ImpostaVoceLaterale(testo, codice, v);
    if (nuovo.isEmpty()) {
        // Removing an entry from a file that does not exist succeeds and creates nothing.
        if (QFile::exists(reale) && !QFile::remove(reale)) {
            if (errore)
                *errore = QStringLiteral("Impossibile eliminare il file \"%1\".").arg(reale);
            return false;
        }
        return true;
    }
    return ScriveFileTesto(reale, nuovo + Marcatori::Acapo, errore);
}

QString ValoreIncidenzeUtente(const QString& manodopera, const QString& sicurezza)
{
    auto parte = [](const QString& v) {
        QString t = TrimSpazi(v);
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        // "12,5" and "" give "12.5/", while "0,00" and "0" give just "/".
        return ValNumero(t) == 0.0 ? QString() : t;
    };
    return parte(manodopera) + QLatin1Char('/') + parte(sicurezza);
}

QString IncidenzeDaValore(const QString& valore)
{
    const int barra = valore.indexOf(QLatin1Char('/'));
    const QString manodopera = barra < 0 ? valore : valore.left(barra);
    const QString sicurezza = barra < 0 ? QString() : valore.mid(barra + 1);
    return FormattaIncidenza(ValNumero(manodopera)) + FormattaIncidenza(ValNumero(sicurezza));
}

QString SchemaCodiceEsteso(const QString& schema)
{
    static const QHash<QString, QString> estesi = {
        {QStringLiteral("%As|00.|000.|000 |A"), QStringLiteral("%1s|00.|000.|000n|xxxx")},
        {QStringLiteral("00s|000."), QStringLiteral("00s|000.|xxxx")},
        {QStringLiteral("As|00.|000 |A |00"), QStringLiteral("1s|00.|000s|xxxx")},
        {QStringLiteral("%As|00.|000 |A |00"), QStringLiteral("%1s|00.|000s|xxxx")},
        {QStringLiteral("A(D0.|00.|000.|00"), QStringLiteral("1(D2.|00.|000.|00n|xxxx")},
        {QStringLiteral("As|00.|00."), QStringLiteral("1s|00.|00.|00.|xxxx")},
        {QStringLiteral("A00|00n|000n|a"), QStringLiteral("1n|00n|000n|xxxx")},
        {QStringLiteral("%A.|00.|000.|0000.|A"), QStringLiteral("%1.|00.|000.|0000.|xxxx")},
        {QStringLiteral("%0n|A.|00.|000.|0000.|A"), QStringLiteral("%1n|A.|00.|000.|0000.|xxxx")},
        {QStringLiteral("A.|0.|000.|000.|00"), QStringLiteral("1.|0.|000.|000.|00")},
        {QStringLiteral("%As|00.|000.|0000"), QStringLiteral("%2s|00.|000.|0000n|xxxx")},
        {QStringLiteral("%As|00.|000"), QStringLiteral("%2s|00.|000")},
    };
    // The scheme must match a key exactly; one that is not listed comes back unchanged.
    return estesi.value(schema, schema);
}

QString LeggeSchemaCodice(const QString& cartellaTariffa)
{
    const QString percorso = TrovaPercorso(UnisciPercorso(cartellaTariffa, NomiFileTariffa::SchemaCodice));
    QStringList righe;
    if (percorso.isEmpty() || !LeggeRigheFile(percorso, righe) || righe.isEmpty())
        return {};
    const QString& rigo = righe.first();
    const int tab = rigo.indexOf(QLatin1Char('\t'));
    return SchemaCodiceEsteso(tab < 0 ? rigo : rigo.mid(tab + 1));
}
