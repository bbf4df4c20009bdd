/*
 * Converts the professionals record between its fields and its stored lines, and loads or saves
 * the default copy kept in the settings. RigheProfessionisti and LeggeBloccoProfessionisti are the
 * two directions of one format and have to change together. Both readers fill a copy and assign it
 * at the end, so a failed read leaves the caller's record as it was. The record of the current
 * work is one shared object, handed out by reference, so an edit through ProfessionistiLavoro is
 * seen by its other users at once.
 */
#include "accounting/Professionisti.h"

#include "core/FileImpostazioni.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"

#include <QFileInfo>

namespace {

Professionisti RecordLavoro;

void AzzeraProfessionisti()
{
    RecordLavoro = Professionisti();
}

QString SenzaAcapo(QString testo)
{
    testo.remove(QLatin1Char('\r'));
    testo.remove(QLatin1Char('\n'));
    return testo;
}

QString CampoIntestazione(const QString& testo)
{
    QString t = SenzaAcapo(testo);
    t.remove(Segno::Separatore1);
    t.remove(Segno::Separatore2);
    return TrimSpazi(t);
}

QString NumeroStampato(int n)
{
    // A blank takes the place of the sign, so 3 gives " 3 "; Numero trims the line before it reads
    // the number back.
    return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n) + QLatin1Char(' ');
}

bool Numero(const QString& riga, int& n)
{
    bool ok = false;
    // n becomes 0 when the text is not a number, so a caller has to test the result and not n.
    n = TrimSpazi(riga).toInt(&ok);
    return ok;
}

QString CurrencyRigaCinque(const QString& riga)
{
    if (!riga.contains(QLatin1Char(',')))
        return riga;
    // Only the word before the first comma changes: "Lire,a,b" stays as it is and "EUR,a,b"
    // becomes "Euro,a,b". The comparison is exact, so "lire" also becomes "Euro".
    const qsizetype virgola = riga.indexOf(QLatin1Char(','));
    const QString valuta = riga.left(virgola) == QLatin1String("Lire") ? QStringLiteral("Lire")
                                                                       : QStringLiteral("Euro");
    return valuta + riga.mid(virgola);
}

} // namespace

VELMIRAN_AZZERA_CON(AzzeraProfessionisti)

QString Professionisti::RigaIntestazione() const
{
    return CampoIntestazione(Testata) + Segno::Separatore1 + CampoIntestazione(Piede) + Segno::Separatore2
        + CampoIntestazione(Rup);
}

void Professionisti::ImpostaIntestazione(const QString& riga)
{
    const qsizetype uno = riga.indexOf(Segno::Separatore1);
    if (uno < 0) {
        Testata = riga;
        Piede.clear();
        return;
    }
    Testata = riga.left(uno);
    // The search starts after the first mark, so a code 2 inside the header is not taken for the
    // end of the footer.
    const qsizetype due = riga.indexOf(Segno::Separatore2, uno + 1);
    Piede = due < 0 ? riga.mid(uno + 1) : riga.mid(uno + 1, due - uno - 1);
    if (due >= 0)
        Rup = riga.mid(due + 1);
}

QString VoceProfessionista(const QString& nome, const QString& sede)
{
    return sede.isEmpty() ? nome : nome + QStringLiteral(", ") + sede;
}

void DivideVoceProfessionista(const QString& voce, QString& nome, QString& sede)
{
    const qsizetype virgola = voce.indexOf(QLatin1Char(','));
    if (virgola < 0) {
        nome = voce;
        sede.clear();
        return;
    }
    nome = voce.left(virgola);
    sede = TrimSpazi(voce.mid(virgola + 2));
}

bool CarattereNomeAmmesso(QChar c)
{
    // A comma inside a name would become the point where DivideVoceProfessionista splits, and the
    // rest of the name would land in the seat.
    return c != QLatin1Char(',') && c != QLatin1Char('\\');
}

QStringList RigheProfessionisti(const Professionisti& p)
{
    QStringList righe;
    righe << p.RigaIntestazione() << NumeroStampato(p.ProgettoDirezione ? -1 : 0);
    for (const QStringList* lista : {&p.Progettisti, &p.Direttori}) {
        QStringList voci;
        for (const QString& v : *lista) {
            // An entry of nothing but line breaks is no entry: counted, it would come back empty.
            const QString voce = SenzaAcapo(v);
            if (!voce.isEmpty())
                voci << voce;
        }
        // The count is taken after this filler, so it is at least 1 and a reader finds at least
        // one line under it.
        if (voci.isEmpty())
            voci << QString();
        righe << NumeroStampato(int(voci.size())) << voci;
    }
    return righe;
}

bool LeggeBloccoProfessionisti(const QStringList& righe, int& posizione, Professionisti& p, QString* errore)
{
    auto danno = [&](const QString& testo) {
        if (errore)
            *errore = testo;
        return false;
    };
    int i = posizione;
    if (i >= righe.size())
        return danno(QStringLiteral("Elenco dei professionisti non leggibile."));
    // The copy starts from p and not from an empty record, because a header line without code 2
    // leaves the person responsible as already set.
    Professionisti letto = p;
    // The fields as the block writes them, so that a record read is written back unchanged.
    letto.ImpostaIntestazione(righe.at(i++));
    letto.Testata = CampoIntestazione(letto.Testata);
    letto.Piede = CampoIntestazione(letto.Piede);
    letto.Rup = CampoIntestazione(letto.Rup);
    int numero = 0;
    // The bound is tested before i++ reads, so a block that ends early gives the error and not an
    // access past the list.
    if (i >= righe.size() || !Numero(righe.at(i++), numero))
        return danno(QStringLiteral("Elenco dei professionisti non leggibile."));
    letto.ProgettoDirezione = numero == -1;
    for (QStringList* lista : {&letto.Progettisti, &letto.Direttori}) {
        if (i >= righe.size() || !Numero(righe.at(i++), numero) || numero < 0)
            return danno(QStringLiteral("Elenco dei professionisti non leggibile."));
        lista->clear();
        // A count of 0 still takes one line, the empty one of an empty list; left unread, it would
        // be taken for the count of the next list.
        for (int k = 0; k < qMax(1, numero); ++k) {
            if (i >= righe.size())
                return danno(QStringLiteral("Elenco dei professionisti incompleto."));
            const QString voce = SenzaAcapo(righe.at(i++));
            // Empty entries are not written back (RigheProfessionisti): none is kept but the one
            // that stands for an empty list.
            if (!voce.isEmpty())
                lista->append(voce);
        }
        if (lista->isEmpty())
            lista->append(QString());
    }
    p = letto;
    posizione = i;
    return true;
}

Professionisti& ProfessionistiLavoro()
{
    return RecordLavoro;
}

bool LeggeProfessionistiDefault(Professionisti& p, Messaggi& messaggi)
{
    ContenutoImpostazioni c;
    QString errore;
    if (!LeggeContenutoImpostazioni(FileImpostazioni(), c, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    Professionisti letto = p;
    letto.ImpostaIntestazione(c.Riga6);
    letto.ProgettoDirezione = ValIntero(c.FlagProfessionisti) == -1;
    letto.Progettisti = c.Progettisti;
    letto.Direttori = c.DirezioneLavori;
    for (QStringList* lista : {&letto.Progettisti, &letto.Direttori}) {
        if (lista->isEmpty())
            lista->append(QString());
    }
    p = letto;
    return true;
}

bool SalvaProfessionistiDefault(const Professionisti& p, bool ricomponeTariffe, Messaggi& messaggi)
{
    return ScriveImpostazioni(ricomponeTariffe, messaggi, [&p](ContenutoImpostazioni& c) {
        c.Riga5 = CurrencyRigaCinque(c.Riga5);
        const QStringList blocco = RigheProfessionisti(p);
        c.Riga6 = blocco.at(0);
        c.FlagProfessionisti = blocco.at(1);
        // Index 0 is the header and 1 the switch, so the lists start at 2. With two designers and
        // one director, the first count is at 2, its entries at 3 and 4, the second count at 5 and
        // its entry at 6.
        int i = 2;
        for (QStringList* lista : {&c.Progettisti, &c.DirezioneLavori}) {
            const int n = ValIntero(blocco.at(i++));
            *lista = blocco.mid(i, n);
            i += n;
        }
    });
}
