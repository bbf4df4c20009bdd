/*
 * Breaks the text of the materials tables into sections at each section sign and into tables at
 * each line starting with "Tabella", keeping the table lines raw. A second step turns the lines of
 * one table into rows of six cells, where the label at the start of a line decides the cells used.
 * The path of the file and the message for its absence are built at the end.
 */
#include "prices/archivi/TabelleMateriali.h"
#include "core/TestoFile.h"

#include "core/Cartelle.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"

namespace {

// The fields of a row line; the last one split at its last blank.
QStringList Campi(const QString& riga)
{
    // "Cemento", Tab, "kg 300" gives "Cemento", "kg" and "300". Without a blank the last field is
    // taken as the value and an empty field goes before it, so the value keeps its column.
    QStringList campi = riga.split(QLatin1Char('\t'));
    const QString ultimo = campi.takeLast();
    const qsizetype spazio = ultimo.lastIndexOf(QLatin1Char(' '));
    campi << (spazio < 0 ? QString() : ultimo.left(spazio)) << (spazio < 0 ? ultimo : ultimo.mid(spazio + 1));
    return campi;
}

void Colloca(RigaMateriali& r, const QStringList& campi, int da)
{
    // Fields that would fall beyond the sixth cell are dropped.
    for (qsizetype i = 0; i < campi.size() && da + i < 6; ++i)
        r.celle[da + i] = TrimSpazi(campi.at(i));
}

// Moves the last filled cell one place to the right. A value already in the sixth cell stays, and
// an empty row is left alone.
void SpostaUltima(RigaMateriali& r)
{
    for (int k = 5; k >= 0; --k) {
        if (!r.celle[k].isEmpty()) {
            if (k < 5) {
                r.celle[k + 1] = r.celle[k];
                r.celle[k].clear();
            }
            return;
        }
    }
}

} // namespace

QList<SezioneMateriali> AnalizzaTabelleMateriali(const QString& testo)
{
    QList<SezioneMateriali> sezioni;
    const QStringList parti = testo.split(QChar(0x00a7));
    // Part 0 is the text before the first section sign and belongs to no section.
    for (qsizetype s = 1; s < parti.size(); ++s) {
        const QString& parte = parti.at(s);
        const qsizetype fineTitolo = parte.indexOf(AcapoFile);
        const QString titolo = fineTitolo < 0 ? parte : parte.left(fineTitolo);
        SezioneMateriali sezione;
        sezione.numero = TrimSpazi(titolo.section(QLatin1Char('\t'), 0, 0));
        sezione.titolo = TrimSpazi(titolo.section(QLatin1Char('\t'), 1));
        // The body keeps the line break that ends the title; without it a table directly below the
        // title would not match the split.
        const QString corpo = fineTitolo < 0 ? QString() : parte.mid(fineTitolo);
        const QStringList tabelle = corpo.split(AcapoFile + QStringLiteral("Tabella"));
        // Piece 0 is the text between title and first table, which is skipped.
        for (qsizetype t = 1; t < tabelle.size(); ++t) {
            QString tabella = QStringLiteral("Tabella") + tabelle.at(t);
            // Trailing line breaks would become empty rows at the end of the table. The chop by 2
            // relies on AcapoFile being two characters long.
            while (tabella.endsWith(AcapoFile))
                tabella.chop(2);
            QStringList righe = tabella.split(AcapoFile);
            TabellaMateriali m;
            m.intestazione = righe.takeFirst();
            const QStringList pezzi = m.intestazione.split(QLatin1Char('/'));
            // "Tabella 1/Malte/per mc/x" gives the title "Malte" and the note "per mc/x"; a
            // heading without a slash is its own title.
            m.titolo = pezzi.size() > 1 ? pezzi.at(1) : m.intestazione;
            m.nota = pezzi.size() > 2 ? pezzi.mid(2).join(QLatin1Char('/')) : QString();
            m.righe = righe;
            sezione.tabelle << m;
        }
        sezioni << sezione;
    }
    return sezioni;
}

QList<RigaMateriali> RigheTabellaMateriali(const QStringList& righe)
{
    QList<RigaMateriali> griglia;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QString& riga = righe.at(i);
        RigaMateriali r;
        if (riga.startsWith(QLatin1String("---"))) {
            r.celle = {QString(), QString(), QStringLiteral("sommano"), QString(), QString(), riga.mid(3).trimmed()};
            // Marks the total row, whose amount after the dashes goes straight to the sixth cell.
            r.sommano = true;
        } else if (riga.size() >= 2 && riga.at(1) == QLatin1Char(')') && QStringLiteral("ABCD").contains(riga.at(0))) {
            // Must come before the numbered case, which would also accept "A)". For "A) Cemento",
            // Tab, "kg 300", the cells from the third on hold "Cemento", "kg" and "300"; then the
            // 300 moves to the sixth.
            r.celle[0] = riga.left(1);
            Colloca(r, Campi(riga.mid(2).trimmed()), 2);
            if (riga.at(0) == QLatin1Char('A'))
                SpostaUltima(r);
        } else if (const qsizetype p = riga.left(4).indexOf(QLatin1Char(')')); p >= 0) {
            r.celle[1] = TrimSpazi(riga.left(p));
            Colloca(r, Campi(riga.mid(p + 1).trimmed()), 2);
            const QString prossima = i + 1 < righe.size() ? righe.at(i + 1) : QString();
            // The last numbered row before an empty line, a "D)" line or the end of the table has
            // its final value moved one cell right.
            if (prossima.isEmpty() || prossima.startsWith(QLatin1String("D)")))
                SpostaUltima(r);
        } else {
            Colloca(r, Campi(riga.trimmed()), 2);
        }
        griglia << r;
    }
    return griglia;
}

QString FileTabelleMateriali()
{
    return RisolviPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("Gruppi/TabelleMateriali.txt")));
}

QString MessaggioTabelleMancanti(const QString& percorso)
{
    return QStringLiteral("Il file ") + percorso + QStringLiteral(" non è stato trovato. Contattare il fornitore");
}
