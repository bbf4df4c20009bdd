#include "accounting/SalFittizi.h"

#include "accounting/ListaSal.h"
#include "core/FileAtomico.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "mainwindow/OperazioniComputi.h"

#include <QDate>
#include <QFileInfo>

namespace {

const QString SF = QStringLiteral("SF");

bool Numero(const QString& testo)
{
    bool ok = false;
    const int n = testo.toInt(&ok);
    // An empty text and "+" fail the conversion, which is how a resumption mark such as "5" is
    // told from the others.
    return ok && n > 0;
}

} // namespace

QString MarcaDellaRiga(const QString& riga1)
{
    const qsizetype sf = riga1.indexOf(SF);
    return sf < 0 ? QString() : riga1.mid(sf);
}

QList<RigaSalFittizio> CaricaSalFittizi(const QString& cartella)
{
    QList<RigaSalFittizio> righe;
    for (int n = 1; n <= 99; ++n) {
        const QString file = TrovaPercorso(UnisciPercorso(cartella, NomeSal(n)));
        // A missing number leaves no empty row, so the list is as long as the number of files
        // found.
        if (file.isEmpty())
            continue;
        QStringList prime;
        PrimeRigheComputo(file, 1, prime);
        const QString riga1 = prime.value(0);
        RigaSalFittizio r;
        r.nome = NomeSal(n);
        const QString marca = MarcaDellaRiga(riga1);
        const QString coda = marca.mid(2);
        // "SF" and "SF+" are fictitious, with marks "" and "+". "SF5" is not: it is the real
        // statement that resumes, with mark "5".
        r.fittizio = marca.startsWith(SF) && !Numero(coda);
        r.marca = coda;
        QString parte = riga1.left(riga1.size() - marca.size());
        const qsizetype uno = parte.indexOf(Segno::Separatore1);
        if (uno >= 0)
            parte.truncate(uno);
        const QStringList campi = parte.split(QLatin1Char('\t'));
        r.certificatoPresente = campi.size() > 1;
        r.data = campi.value(0);
        r.lordo = campi.value(1);
        // From the third field on everything is one value, so the tabs lost in the split are put
        // back.
        r.certificato = campi.mid(2).join(QLatin1Char('\t'));
        righe << r;
    }
    return righe;
}

bool ApplicaSalFittizi(QList<RigaSalFittizio>& righe, int k, int n, QString* messaggio)
{
    // With k at 0 the arrangement is removed and n is not looked at. Otherwise the checks precede
    // the edits, so a refused call leaves righe untouched, and k of at least 2 keeps the index k -
    // 2 valid.
    if (k != 0) {
        if (k < 2 || k > 99) {
            if (messaggio)
                *messaggio = TestiSalFittizi::KMinimo;
            return false;
        }
        if (n < 3) {
            if (messaggio)
                *messaggio = TestiSalFittizi::NMinimo;
            return false;
        }
        // Row i stands for statement i + 1. With two rows, k = 4 and n = 10, rows 3 and 4 are
        // added, and the marks finally written are "SF", "SF", "SF+" and "SF10".
        for (int i = int(righe.size()) + 1; i <= k; ++i) {
            RigaSalFittizio nuova;
            nuova.nome = NomeSal(i);
            nuova.fittizio = true;
            nuova.esiste = false;
            righe << nuova;
        }
        for (int i = 0; i < k - 1; ++i) {
            righe[i].fittizio = true;
            righe[i].marca.clear();
        }
    }
    // Walks backwards so that a removal does not shift rows still to be visited. Rows past k that
    // have no file, perhaps added by an earlier call with a larger k, are dropped; those with a
    // file just lose their mark.
    for (int i = int(righe.size()) - 1; i >= k; --i) {
        if (!righe.at(i).esiste) {
            righe.removeAt(i);
            continue;
        }
        righe[i].fittizio = false;
        righe[i].marca.clear();
    }
    if (k > 0) {
        righe[k - 2].marca = QStringLiteral("+");
        righe[k - 1].fittizio = false;
        righe[k - 1].marca = QString::number(n);
    }
    return true;
}

int RigaDiRipresa(const QList<RigaSalFittizio>& righe, int* articolo)
{
    for (int i = 0; i < righe.size(); ++i) {
        if (Numero(righe.at(i).marca)) {
            if (articolo)
                *articolo = righe.at(i).marca.toInt();
            return i + 1;
        }
    }
    return 0;
}

QString MarcaDaScrivere(const RigaSalFittizio& riga)
{
    const QString marca = (riga.fittizio ? SF : QString()) + riga.marca;
    // The resuming statement is not fictitious but still needs the prefix, so "10" becomes "SF10".
    // An ordinary statement gives empty text, which erases an old mark. This mirrors the reading
    // in CaricaSalFittizi.
    return Numero(marca) ? SF + marca : marca;
}

bool ScriveSalFittizi(const QString& cartella, const QList<RigaSalFittizio>& righe, EsitoSalFittizi& esito,
                      QString* errore)
{
    esito = EsitoSalFittizi();
    // The statements are read and written under the folder's hold, after a save cut short.
    CartellaInsieme presa(cartella);
    if (!presa.Pronta(errore))
        return false;
    // A statement created here refers to the bill the last existing one refers to.
    QString riferimento;
    for (const RigaSalFittizio& r : righe) {
        QStringList testata;
        const QString file = TrovaPercorso(UnisciPercorso(cartella, r.nome));
        if (!file.isEmpty() && LeggeTestataComputo(file, testata))
            riferimento = testata.value(6);
    }
    QList<FileInsieme> insieme;
    for (const RigaSalFittizio& r : righe) {
        const QString marca = MarcaDaScrivere(r);
        const QString file = TrovaPercorso(UnisciPercorso(cartella, r.nome));
        if (!file.isEmpty()) {
            QByteArray byte;
            if (!LeggeFileByte(file, byte, errore))
                return false;
            // Only line 1 changes: the bytes after it go back as they are.
            qsizetype fine = byte.indexOf('\n');
            if (fine < 0)
                fine = byte.size();
            // The cut falls before a carriage return, so the line ending is carried over with the
            // rest: "abcSF5" becomes "abcSF10" and its ending stays the same.
            const qsizetype taglio = fine > 0 && byte.at(fine - 1) == '\r' ? fine - 1 : fine;
            QString riga1 = DaCp1252(byte.left(taglio));
            const qsizetype sf = riga1.indexOf(SF);
            if (sf >= 0)
                riga1.truncate(sf);
            const QByteArray nuovo = ACp1252(riga1 + marca) + byte.mid(taglio);
            // A file whose mark is already right is left out of the set.
            if (nuovo != byte)
                insieme << FileInsieme{QFileInfo(file).fileName(), nuovo};
            continue;
        }
        QStringList vuoto = RigheComputoVuoto(QDate::currentDate(), riferimento);
        vuoto[0] = marca;
        insieme << FileInsieme{r.nome, ACp1252(UnisceRighe(vuoto))};
        insieme << RimozioneCompagni(UnisciPercorso(cartella, r.nome));
        // Reached only for a statement without a file, so esito stays empty when the resuming one
        // already exists. It is filled before the write, so it counts only if the function returns
        // true.
        if (Numero(r.marca) && !r.fittizio) {
            esito.ripresa = UnisciPercorso(cartella, r.nome);
            esito.marca = marca;
        }
    }
    // No difference at all is a success, with nothing written.
    if (insieme.isEmpty())
        return true;
    return presa.Scrive(insieme, errore);
}
