/*
 * Takes a stored chapter header apart into title parts, numbering and codes, and builds it again
 * from those fields. Reading cuts the code at "¶" into the chapter's own code and the part suffix;
 * SiglaLetta joins them again, and the part queries and the composition work from that joined
 * text. The suffix has a fixed layout, four characters of numbers and then the part's code, so the
 * functions writing and reading it must change together.
 */
#include "chapters/TestataCapitolo.h"

#include "core/Numeri.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "documents/TitoloCapitolo.h"
#include "worksheet/operazioni/RiscriveComputo.h"

#include <QStringList>

QString TestataCapitolo::SiglaLetta() const
{
    return CodiceCorpo.isEmpty() ? SiglaCapitolo : SiglaCapitolo + Segno::CodiceCorpo + CodiceCorpo;
}

ParteCorpo TestataCapitolo::Parte() const
{
    return CodiceCorpo.isEmpty() ? ParteCorpo::Nessuna : ParteDelCodice(SiglaLetta());
}

QString TestataCapitolo::CodiceParte() const
{
    return CodiceDellaParte(SiglaLetta());
}

QString TitoloCapitolo(const QString& gruppo, const QString& sottogruppo, const QString& titolo)
{
    const QString separatore = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
    // Both separators are written even when group and sub-group are empty, so the chapter title
    // stays the third part.
    return TrimSpazi(gruppo) + separatore + TrimSpazi(sottogruppo) + separatore + TrimSpazi(titolo);
}

TestataCapitolo ScomponeTestata(const QString& testata)
{
    TestataCapitolo t;
    QString h = TrimSpazi(testata), codice, resto;
    ScomponeTestataCapitolo(h, 0, t.intestazione, codice, resto);
    t.CodiceCapitolo = codice;
    // The split works in place on its three arguments, so titolo goes in holding the whole title.
    t.titolo = t.intestazione;
    SeparaTitoloCapitolo(t.gruppo, t.sottogruppo, t.titolo);
    t.gruppo = TrimSpazi(t.gruppo);
    t.sottogruppo = TrimSpazi(t.sottogruppo);
    t.titolo = TrimSpazi(t.titolo);
    t.aCorpo = testata.contains(Segno::Corpo);
    // Without a separator the split leaves resto as it was given: empty.
    const QString sigla = TrimSpazi(resto);
    t.SiglaCapitolo = SiglaSenzaParte(sigla);
    const qsizetype segno = sigla.indexOf(Segno::CodiceCorpo);
    if (segno >= 0)
        t.CodiceCorpo = sigla.mid(segno + 1);
    return t;
}

QString ComponeTestata(const TestataCapitolo& t)
{
    // Padded or cut to six characters so that three pairs can be sliced: "0102" gives "01", "02"
    // and, once trimmed, an empty chapter number.
    const QString numeri = t.CodiceCapitolo.leftJustified(6).left(6);
    // The row the rebuild reads: the one composition of a header.
    RigaTabellaCapitoli riga(9);
    riga[3] = t.aCorpo ? QStringLiteral("C") : QStringLiteral("M");
    riga[4] = numeri.mid(0, 2);
    riga[5] = numeri.mid(2, 2);
    riga[6] = TrimSpazi(numeri.mid(4, 2));
    riga[7] = t.SiglaLetta();
    riga[8] = t.intestazione;
    return TestataDaTabella(riga);
}

ParteCorpo ParteDelCodice(const QString& sigla)
{
    const qsizetype segno = sigla.indexOf(Segno::CodiceCorpo);
    if (segno < 0)
        return ParteCorpo::Nessuna;
    // "01  G1" leaves "01", a whole group; "0302S9" leaves "0302", a whole sub-group.
    const QString numeri = TrimSpazi(sigla.mid(segno + 1, 4));
    if (numeri.size() <= 2)
        return ParteCorpo::Gruppo;
    return ParteCorpo::Sottogruppo;
}

QString SiglaSenzaParte(const QString& sigla)
{
    const qsizetype segno = sigla.indexOf(Segno::CodiceCorpo);
    return segno < 0 ? sigla : TrimSpazi(sigla.left(segno));
}

QString CodiceDellaParte(const QString& sigla)
{
    const qsizetype segno = sigla.indexOf(Segno::CodiceCorpo);
    // Skips "¶" and the four number characters: in "A1¶0302S9" the sign is at 2, so the code
    // starts at 7 and reads "S9".
    return segno < 0 ? QString() : TrimSpazi(sigla.mid(segno + 5));
}

QString SuffissoGruppo(int gruppo, const QString& codice)
{
    return Segno::CodiceCorpo + DueCifre(gruppo) + QStringLiteral("  ") + TrimSpazi(codice);
}

QString SuffissoSottogruppo(int gruppo, int sottogruppo, const QString& codice)
{
    return Segno::CodiceCorpo + DueCifre(gruppo) + DueCifre(sottogruppo) + TrimSpazi(codice);
}

QString DueCifre(int numero)
{
    // Two is a minimum width: 7 gives "07", but 100 would give three digits and shift the suffix's
    // fixed columns.
    return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
}
