/*
 * Gathers what a progress statement inherits by walking the numbered statement files of one
 * folder, then works out remainders and lump-sum percentages from that. LeggeSalPrecedenti must
 * run first with slot 1: it clears and refills the shared lists QuantitaSalPrecedenti and
 * QuantitaRiferimento, from which CalcolaResto reads. Both lists are searched with the text built
 * by ChiaveQuantitaSal, so its layout has to agree with the keys stored in them. The lump-sum side
 * is separate: ImportoCorpoPrecedenti rereads the price files on each call and yields the S that
 * PercentualeCorpoCumulata takes.
 */
#include "worksheet/motore/SalPrecedenti.h"

#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/file/FilePrezziComputo.h"
#include "worksheet/motore/QuantitaSal.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString FileVecchio = QStringLiteral(
    "E' stato rilevato un file utilizzato dalle precedenti versioni di Velmiran per Contabilità a partire da SAL > "
    "1.\r\nQuesto file verrà eliminato e si invita l'utente ad utilizzare la procedura \"Gestione_SAL\" dalla "
    "finestra di Apertura_Computi per adattare i suoi archivi alle nuove impostazioni.\r\nIn caso di difficoltà "
    "contattare il fornitore.");

QString Marca(const QString& riga1)
{
    const qsizetype sf = riga1.indexOf(QStringLiteral("SF"));
    return sf < 0 ? QString() : riga1.mid(sf);
}

// The value entry that follows the key entry matching chiave + Chr(1) (letters without
// regard to case); "" when absent.
QString ValoreLista(const QStringList& lista, const QString& chiave)
{
    // The separator closes the key, so a longer key with the same beginning does not match. Keys
    // sit at even positions and values at odd ones, hence the step of two; a last key without its
    // value is ignored, and the first match wins.
    const QString cercata = chiave + Segno::Separatore1;
    for (qsizetype i = 0; i + 1 < lista.size(); i += 2) {
        if (lista.at(i).startsWith(cercata, Qt::CaseInsensitive))
            return lista.at(i + 1);
    }
    return QString();
}

} // namespace

// The outputs are zeroed before anything is parsed, so a line with fewer than two fields gives
// three zeros. A first field that reads 1200/300 once compacted gives safety 1200 and share 300;
// without a slash the whole field is safety and the share is 0.
void LeggeOneriSal(const QString& riga3, double& sicurezza, double& quota, double& manodopera)
{
    sicurezza = quota = manodopera = 0;
    QStringList campi = riga3.split(Segno::Separatore1);
    if (campi.size() < 2)
        return;
    // Labour is the last field, and is taken only when there are at least four; with two or three
    // it stays empty.
    QString lavoro;
    if (campi.size() >= 4)
        lavoro = campi.takeLast();
    QString s = CompattaLire(QString(campi.first()));
    CompattaLire(lavoro);
    const qsizetype barra = s.indexOf(QLatin1Char('/'));
    sicurezza = ValNumero(barra < 0 ? s : s.left(barra));
    quota = barra < 0 ? 0 : ValNumero(s.mid(barra + 1));
    manodopera = ValNumero(lavoro);
}

EsitoSalPrecedenti LeggeSalPrecedenti(const QString& percorso, int slot,
                                      const std::function<bool(const QString&)>& conferma)
{
    EsitoSalPrecedenti e;
    const QString cartella = CartellaDelPercorso(percorso);
    const int corrente = NumeroSal(QFileInfo(percorso).fileName());
    // The two quantity lists are shared by the whole program and belong to slot 1, so reading a
    // bill into another slot must leave them alone.
    if (slot == 1) {
        QuantitaSalPrecedenti.clear();
        QuantitaRiferimento.clear();
    }
    e.computoRiferimento = ComputiRiferimento(slot, 0);
    QString rigaPrecedente3;
    QStringList testata;
    double somma = 0;
    for (int n = 1; n <= 99; ++n) {
        const QString file = TrovaPercorso(UnisciPercorso(cartella, NomeSal(n)));
        if (file.isEmpty())
            break;
        const QString vecchio = TrovaPercorso(file + QStringLiteral("_+"));
        // conferma is tested before it is called because an empty std::function throws when
        // invoked; without one the old file stays.
        if (!vecchio.isEmpty() && conferma && conferma(FileVecchio))
            QFile::remove(vecchio);
        QString errore;
        if (!LeggeTestataComputo(file, testata, &errore)) {
            e.messaggi << errore;
            break;
        }
        ++e.letti;
        const QString marca = Marca(testata.value(1));
        if (!testata.value(6).isEmpty())
            e.computoRiferimento = testata.value(6);
        e.riga4 = testata.value(4);
        if (n == corrente) {
            // The number follows the two letters: SF3 gives 3 and so an offset of 2. A result that
            // is not positive gives 0.
            const int dopoSf = ValIntero(marca.mid(2));
            e.marcaSalFittizio = marca;
            e.scartoNumerazione = dopoSf > 0 ? dopoSf - 1 : 0;
            // The bill's name comes from a file header and becomes part of a path, so it is used
            // only if NomeSicuro accepts it.
            if (slot == 1 && !e.computoRiferimento.isEmpty() && NomeSicuro(e.computoRiferimento))
                CaricaQuantitaSAL(UnisciPercorso(cartella, e.computoRiferimento) + QStringLiteral("_Prz"), 1, marca,
                                  slot);
            break;
        }
        if (slot == 1)
            CaricaQuantitaSAL(file + QStringLiteral("_Prz"), 0, marca, slot);
        // A fictitious statement ("SF" alone) books nothing; "SF" and a number is a real one.
        if (marca != QLatin1String("SF")) {
            const QString riga4 = testata.value(4);
            const qsizetype meno = riga4.indexOf(QLatin1Char('-'));
            somma += ValNumero(meno < 0 ? riga4 : riga4.left(meno));
        }
        // Overwritten at each earlier statement, so safety and labour come from the last one alone
        // and are not summed like the works amounts.
        rigaPrecedente3 = testata.value(3);
    }
    e.importoPrecedenti = somma;
    ImportiSalPrecedenti(slot, 0) = somma;
    LeggeOneriSal(rigaPrecedente3, e.sicurezza, e.quotaSicurezza, e.manodopera);
    ImportiSalPrecedenti(slot, 1) = e.sicurezza;
    ImportiSalPrecedenti(slot, 2) = e.quotaSicurezza;
    ImportiSalPrecedenti(slot, 3) = e.manodopera;
    if (!e.computoRiferimento.isEmpty())
        ComputiRiferimento(slot, 1) = e.computoRiferimento;
    if (!e.riga4.isEmpty()) {
        // LeggeOpzioniSicurezza is given neither slot nor path, so the two globals are set to this
        // bill around the call. The holders take the present values and must therefore be built
        // before the assignments.
        ConservaValore<int> s(SlotCorrente);
        ConservaValore<QString> p(PercorsoCorrente);
        SlotCorrente = slot;
        PercorsoCorrente = percorso;
        QString bollettino;
        LeggeOpzioniSicurezza(bollettino, e.riga4);
    }
    return e;
}

QString ChiaveQuantitaSal(const TabellaVoci& voci, int voce)
{
    const QString um = voci.Cella(voce, ColUnita);
    const bool percento = um == QLatin1String("%");
    // An ordinary item gives T/A.1/m; a percentage article A.2 on A.1 gives T/A.2->A.1/m, which
    // keeps percentages on different references apart.
    const QString ar = percento
        ? voci.Cella(voce, ColArticolo) + QStringLiteral("->") + voci.Cella(voce, ColRiferimento)
        : voci.Cella(voce, ColArticolo);
    return TrimSpazi(voci.Cella(voce, ColTariffa)) + QLatin1Char('/') + TrimSpazi(ar) + QLatin1Char('/')
        + TrimSpazi(percento ? voci.Cella(voce, ColUnitaRiferimento) : um);
}

// With planned 100 and booked 60 the remainder is 40, returned as it is when iy is 0. With an
// item, the quantities of all rows sharing its key are added: 50 gives 50 - 40 = 10, an excess,
// while 30 gives -10, still within the plan.
RestoSal CalcolaResto(const TabellaVoci& voci, int iy, QString& chiave, const QString& formatoQuantita)
{
    RestoSal r;
    if (iy > 0)
        chiave = ChiaveQuantitaSal(voci, iy);
    const QString prenotato = ValoreLista(QuantitaSalPrecedenti, chiave);
    const qsizetype barra = prenotato.indexOf(QLatin1Char('/'));
    const double contabilizzato = ValNumero(barra < 0 ? prenotato : prenotato.left(barra));
    const double previsto =
        chiave.endsWith(QStringLiteral("/%%")) ? 100.0 : ValNumero(ValoreLista(QuantitaRiferimento, chiave));
    const double resto = previsto - contabilizzato;
    if (iy <= 0) {
        r.resto = resto;
        return r;
    }
    double somma = 0;
    for (int i = 1; i < voci.Righe(); ++i) {
        if (ChiaveQuantitaSal(voci, i).compare(chiave, Qt::CaseInsensitive) == 0)
            somma += ValNumero(voci.Cella(i, ColQuantita));
    }
    r.resto = somma - resto;
    r.testo = FormatN(r.resto, formatoQuantita);
    r.eccesso = r.resto > 0;
    return r;
}

// With P 1000 and S 300, mode 0 turns 20 into (200 + 300) / 1000 * 100 = 50, and mode 1 turns 50
// back into 20.
bool PercentualeCorpoCumulata(int modo, double& valore, double P, double S, QString* messaggio)
{
    if (P == 0) {
        if (messaggio)
            *messaggio = ImportoCorpoNullo;
        return false;
    }
    if (modo == 0)
        valore = (valore * P / 100 + S) / P * 100;
    else
        valore = (valore * P / 100 - S) / P * 100;
    return true;
}

// Unlike LeggeSalPrecedenti, a missing statement or price file is skipped and the scan goes on.
// After a failed read S holds only the sum reached so far, so it must not be used when the result
// is false.
bool ImportoCorpoPrecedenti(const QString& cartella, int numero, const QString& codice, double& S, QString* errore)
{
    S = 0;
    for (int n = 1; n < numero; ++n) {
        const QString computo = TrovaPercorso(UnisciPercorso(cartella, NomeSal(n)));
        if (computo.isEmpty())
            continue;
        const QString prezzi = PercorsoFilePrezzi(computo);
        if (!QFileInfo::exists(prezzi))
            continue;
        QList<RigaFilePrezzi> righe;
        if (!LeggeFilePrezzi(prezzi, righe, errore))
            return false;
        QStringList precedente;
        for (const RigaFilePrezzi& riga : std::as_const(righe)) {
            if (riga.tipo != TipoRigaPrezzi::Voce)
                continue;
            QStringList celle = riga.celle;
            // A short row repeats the item before it and is completed from that one. The completed
            // row becomes the next model, even when it is not the work sought, so several short
            // rows in succession still resolve; the model starts empty in each file.
            if (celle.size() <= CelleVoceRipetuta && !precedente.isEmpty())
                CompletaVoceRipetuta(celle, precedente, NumeroColonneVoci);
            precedente = celle;
            if (celle.value(ColTariffa) == Archivi::CorpiDopera
                && TrimSpazi(celle.value(ColArticolo)).compare(TrimSpazi(codice), Qt::CaseInsensitive) == 0)
                S += ValNumero(celle.value(ColImporto));
        }
    }
    return true;
}
