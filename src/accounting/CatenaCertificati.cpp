#include "accounting/CatenaCertificati.h"

#include "accounting/ListaSal.h"
#include "accounting/SalFittizi.h"
#include "accounting/TotaliMotore.h"
#include "core/FileAtomico.h"
#include "core/ImportoNetto.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QFileInfo>

namespace {

// The date of a statement from its line 1 (the ten characters after "|"), else today's.
QString DataDelSal(const QString& riga1, const QDate& oggi)
{
    const qsizetype barra = riga1.indexOf(QLatin1Char('|'));
    const QString data = barra < 0 ? QString() : riga1.mid(barra + 1, 10);
    // Only a ValNumero of 0 brings in today's date; the ten characters are not checked as a
    // calendar date.
    return ValNumero(data) == 0 ? oggi.toString(QStringLiteral("dd/MM/yyyy")) : data;
}

// The bytes of a bill with header lines 1 and 3 replaced (line 1 keeps what follows its code 1).
QByteArray ConRigheNuove(const QByteArray& byte, const QString& rigaSal, const QString& rigaOneri)
{
    QList<QByteArray> righe;
    qsizetype inizio = 0;
    for (int i = 0; i < 3; ++i) {
        qsizetype fine = byte.indexOf('\n', inizio);
        // A missing newline makes the piece run to the end of the bytes, and later turns add empty
        // pieces, so righe has three entries even for a shorter file: "A\nB" gives "A\n", "B" and
        // "".
        if (fine < 0)
            fine = byte.size() - 1;
        righe << byte.mid(inizio, fine + 1 - inizio);
        inizio = fine + 1;
    }
    auto fineRiga = [](const QByteArray& riga) {
        return riga.endsWith("\r\n") ? QByteArray("\r\n") : (riga.endsWith('\n') ? QByteArray("\n") : QByteArray());
    };
    const QString riga1 = DaCp1252(righe.at(0).left(righe.at(0).size() - fineRiga(righe.at(0)).size()));
    const qsizetype uno = riga1.indexOf(Segno::Separatore1);
    const QString coda = uno >= 0 ? riga1.mid(uno)
                                  : QString(Segno::Separatore1) + QStringLiteral("2") + MarcaDellaRiga(riga1);
    return ACp1252(rigaSal + coda) + fineRiga(righe.at(0)) + righe.at(1) + ACp1252(rigaOneri) + fineRiga(righe.at(2))
        + byte.mid(inizio);
}

} // namespace

// Returns false with the reason in messaggi; esiti may then still hold the certificates calculated
// before the failure. Without scrive the results are only returned.
bool CalcolaCatenaCertificati(const QString& cartella, int ultimo, int slot, const DatiGeneraliLavoro& dati,
                              bool scrive, QList<CertificatoDellaCatena>& esiti, QStringList& messaggi,
                              const QDate& oggi)
{
    esiti.clear();
    ConservaValore<int> s(SlotCorrente);
    ConservaValore<QString> p(PercorsoCorrente);
    ConservaValore<int> n0(SalCorrente);
    ConservaValore<DatiContratto> contratto(ContrattoLavoro);
    ContrattoLavoro = ContrattoDaDati(dati);
    const QString didascalia = DidascaliaComputo(slot);

    ElencoSal elenco = CaricaListaSal(cartella, dati.Valuta);
    if (!elenco.messaggi.isEmpty()) {
        messaggi += elenco.messaggi;
        return false;
    }
    // The loop takes row n - 1 of the list for statement n, so there must be at least ultimo rows.
    // With 5 rows and ultimo 7, the message names statement 6.
    if (elenco.righe.size() < ultimo) {
        messaggi << MessaggioSalMancante(int(elenco.righe.size()) + 1);
        return false;
    }
    double somma = 0;
    QString rigaPrecedente3;
    QString riferimento = dati.ProgettoRiferimento;
    bool riuscito = true;
    for (int n = 1; n <= ultimo && riuscito; ++n) {
        const QString percorso = TrovaPercorso(UnisciPercorso(cartella, NomeSal(n)));
        QStringList testata;
        if (percorso.isEmpty() || !TestataComputoAdattata(percorso, testata)) {
            messaggi << QStringLiteral("Il SAL \"%1\" non può essere letto.").arg(NomeSal(n));
            // Failures leave the loop by break, not return, so that the slot's caption is still
            // put back below.
            riuscito = false;
            break;
        }
        const QString marca = MarcaDellaRiga(testata.at(1));
        if (!testata.value(6).isEmpty())
            riferimento = testata.value(6);
        const bool fittizio = marca == QLatin1String("SF") || marca == QLatin1String("SF+");
        if (!fittizio) {
            SlotCorrente = slot;
            PercorsoCorrente = percorso;
            SalCorrente = n;
            ImpostaDidascaliaComputo(slot, percorso);
            const OneriSal precedenti = LeggeRigaOneriSal(rigaPrecedente3);
            // The sum is increased at the end of each turn, so here it covers statements 1 to n -
            // 1.
            ImportiSalPrecedenti(slot, 0) = somma;
            ImportiSalPrecedenti(slot, 1) = precedenti.sicurezza;
            ImportiSalPrecedenti(slot, 2) = precedenti.quota;
            ImportiSalPrecedenti(slot, 3) = precedenti.manodopera;
            ComputiRiferimento(slot, 0) = dati.ProgettoRiferimento;
            ComputiRiferimento(slot, 1) = riferimento;
            QString bollettino;
            LeggeOpzioniSicurezza(bollettino, testata.at(4));
            DatiFoglio foglio;
            if (!CaricaComputo(foglio, slot, percorso, messaggi)) {
                riuscito = false;
                break;
            }
            MotoreComputo motore(foglio, TabellaVociSlot(slot), ContestoCalcolo::DalloStato(slot));
            motore.CalcolaTotaliApertura();
            const TotaliCertificato totali = TotaliCertificatoDalMotore(motore);
            IngressiCertificato e = IngressiDelSal(dati, n, totali, elenco, DataDelSal(testata.at(1), oggi));
            e.dati.Testi[0] = LeggeRigaOneriSal(testata.at(3)).descrizione;
            e.dati.Importi[Certificato::SicurezzaExtra] = LeggeRigaOneriSal(testata.at(3)).extra;
            CertificatoDellaCatena c;
            c.sal = n;
            c.risultato = CalcolaCertificato(e);
            if (!c.risultato.calcolato) {
                messaggi << c.risultato.errore;
                riuscito = false;
                break;
            }
            // The updated list replaces the old one, so the next statement is calculated on it.
            elenco.righe = c.risultato.listaSal;
            c.rigaSal = RigaSal(elenco.righe.at(n - 1));
            c.rigaOneriSal = RigaOneriDelCertificato(e);
            // The next statement starts from the line just calculated, not from the one still in
            // the file.
            rigaPrecedente3 = c.rigaOneriSal;
            esiti << c;
        } else {
            rigaPrecedente3 = testata.at(3);
        }
        // A fictitious statement ("SF" alone) books nothing.
        if (marca != QLatin1String("SF")) {
            const QString riga4 = testata.at(4);
            const qsizetype meno = riga4.indexOf(QLatin1Char('-'));
            somma += ValNumero(meno < 0 ? riga4 : riga4.left(meno));
        }
    }
    ImpostaDidascaliaComputo(slot, didascalia);
    if (!riuscito || !scrive)
        return riuscito;

    // The statements' first lines are read again and written under the folder's hold.
    CartellaInsieme presa(cartella);
    QList<FileInsieme> insieme;
    // Only calculated statements are in esiti, so the fictitious ones are not rewritten. All the
    // new contents are gathered first: a file that cannot be read ends the call before Scrive.
    for (const CertificatoDellaCatena& c : std::as_const(esiti)) {
        const QString percorso = TrovaPercorso(UnisciPercorso(cartella, NomeSal(c.sal)));
        QByteArray byte;
        QString errore;
        if (!LeggeFileByte(percorso, byte, &errore)) {
            messaggi << errore;
            return false;
        }
        insieme << FileInsieme{QFileInfo(percorso).fileName(), ConRigheNuove(byte, c.rigaSal, c.rigaOneriSal)};
    }
    QString errore;
    if (!presa.Scrive(insieme, &errore)) {
        messaggi << errore;
        return false;
    }
    return true;
}
