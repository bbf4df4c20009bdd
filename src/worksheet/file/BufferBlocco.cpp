/*
 * Keeps the block buffer in a file and loads it back. Writing cleans the cells first, so that Tabs
 * and line ends in the file are only separators. Reading checks every line before it touches the
 * table, so one bad line leaves the caller's block as it was. Row 0 of the table is its header and
 * is never written.
 */
#include "worksheet/file/BufferBlocco.h"

#include "core/Cartelle.h"
#include "core/Percorsi.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"

#include <QFileInfo>

namespace {

// A stored cell never holds what would split the line.
QString CellaPulita(QStringView cella)
{
    QString c = cella.toString();
    for (QChar& ch : c) {
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            ch = QLatin1Char(' ');
    }
    return c;
}

} // namespace

QString PercorsoFileBlocco()
{
    const QString percorso = UnisciPercorso(CartellaTemp(), QStringLiteral("Blocco_Vlm"));
    const QString trovato = TrovaPercorso(percorso);
    // The built path is the fallback when the search gives nothing, so a first write still has a
    // target.
    return trovato.isEmpty() ? percorso : trovato;
}

bool RigaBloccoValida(const QString& riga)
{
    const QStringList celle = riga.split(QLatin1Char('\t'));
    // Sheet rows carry an empty cell 0 and the eight cells of the row; an item record its
    // number first. Neither may have more cells than the item tables.
    if (celle.size() < 9 || celle.size() > NumeroColonneVoci)
        return false;
    // A blank cell 0 passes as a sheet row. Otherwise it must be a whole number above zero: "12"
    // passes, while "0", "-3" and "abc" do not.
    const QString numero = celle.at(0).trimmed();
    if (numero.isEmpty())
        return true;
    bool ok = false;
    return numero.toInt(&ok) > 0 && ok;
}

bool ScriveFileBlocco(const TabellaVoci& blocco, Messaggi& messaggi)
{
    // A block with only its header counts as success and leaves the file alone, so a block saved
    // earlier stays in it.
    if (blocco.Righe() <= 1)
        return true;
    QStringList righe;
    righe.reserve(blocco.Righe() - 1);
    for (int r = 1; r < blocco.Righe(); ++r) {
        QStringList celle;
        celle.reserve(NumeroColonneVoci);
        for (int c = 0; c < NumeroColonneVoci; ++c)
            celle << CellaPulita(blocco.VistaCella(r, c));
        righe << celle.join(QLatin1Char('\t'));
    }
    QString errore;
    if (!ScriveRigheFile(PercorsoFileBlocco(), righe, &errore)) {
        messaggi.append({TipoMessaggio::Errore, MessaggiBuffer::NonScritto.arg(errore)});
        return false;
    }
    return true;
}

LetturaBlocco LeggeFileBlocco(TabellaVoci& blocco, Messaggi& messaggi)
{
    const QString percorso = PercorsoFileBlocco();
    if (!QFileInfo(percorso).isFile())
        return LetturaBlocco::Mancante;
    QStringList righe;
    QString errore;
    if (!LeggeRigheFile(percorso, righe, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return LetturaBlocco::Danneggiato;
    }
    for (int i = 0; i < righe.size(); ++i) {
        if (!RigaBloccoValida(righe.at(i))) {
            messaggi.append({TipoMessaggio::Errore, MessaggiBuffer::Danneggiato.arg(i + 1)});
            return LetturaBlocco::Danneggiato;
        }
    }
    if (blocco.Colonne() != NumeroColonneVoci)
        blocco.ImpostaColonne(NumeroColonneVoci);
    // Reached only when all lines have passed. The old rows go and the columns are set before the
    // first row is added. A file without lines also gets here: the table is left with its header
    // alone and the result is still Letto.
    blocco.Svuota();
    for (const QString& riga : std::as_const(righe))
        blocco.AggiungeRiga(riga);
    return LetturaBlocco::Letto;
}
