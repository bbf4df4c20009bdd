/*
 * Looks a category code up in two fixed lists and turns the outcome into a class mark and an
 * explanatory text. Both membership tests normalize the code first, ClasseCategoriaSOA combines
 * their answers, and SpiegazioneClasseSOA takes the mark it returns. The marks are plain strings
 * shared by these two functions, so a new one must be added to both.
 */
#include "chapters/ClassiSOA.h"

#include "chapters/Raggruppamenti.h"

namespace {

// Used for the mark "-" and for whatever other text SpiegazioneClasseSOA does not recognise.
const QString SpiegazioneNessuna =
    QStringLiteral("Categoria ordinaria di cui all'allegato \"A\" del D.lgs 12.04.2006 n. 163");
const QString SpiegazioneUno =
    QStringLiteral("Categoria di lavorazioni a qualificazione obbligatoria di cui all'art. 1 del Decreto 24.04.2013");
const QString SpiegazioneDue =
    QStringLiteral("Categoria di lavorazioni di cui all'art. 2 del Decreto 24.04.2013, per la quale trova "
                   "applicazione l'art. 37, comma 11, del D.lgs 12.04.2006 n. 163");

} // namespace

const QStringList& ElencoSOA1()
{
    // Built once on the first call; the returned reference stays valid afterwards. Entries must be
    // in compact form, because only the code looked up is normalized, not the list.
    static const QStringList elenco = {
        QStringLiteral("OS2A"),  QStringLiteral("OS2B"),  QStringLiteral("OS3"),   QStringLiteral("OS4"),
        QStringLiteral("OS5"),   QStringLiteral("OS8"),   QStringLiteral("OS10"),  QStringLiteral("OS11"),
        QStringLiteral("OS12A"), QStringLiteral("OS13"),  QStringLiteral("OS14"),  QStringLiteral("OS18A"),
        QStringLiteral("OS18B"), QStringLiteral("OS20A"), QStringLiteral("OS20B"), QStringLiteral("OS21"),
        QStringLiteral("OS24"),  QStringLiteral("OS25"),  QStringLiteral("OS28"),  QStringLiteral("OS30"),
        QStringLiteral("OS32"),  QStringLiteral("OS33"),  QStringLiteral("OS34"),  QStringLiteral("OS35"),
    };
    return elenco;
}

const QStringList& ElencoSOA2()
{
    static const QStringList elenco = {
        QStringLiteral("OG11"),  QStringLiteral("OS2A"),  QStringLiteral("OS2B"), QStringLiteral("OS4"),
        QStringLiteral("OS11"),  QStringLiteral("OS12A"), QStringLiteral("OS13"), QStringLiteral("OS14"),
        QStringLiteral("OS18A"), QStringLiteral("OS18B"), QStringLiteral("OS21"), QStringLiteral("OS25"),
        QStringLiteral("OS30"),  QStringLiteral("OS32"),
    };
    return elenco;
}

bool InElencoSOA1(const QString& codice)
{
    return ElencoSOA1().contains(CodiceSOANormalizzato(codice));
}

bool InElencoSOA2(const QString& codice)
{
    return ElencoSOA2().contains(CodiceSOANormalizzato(codice));
}

QString ClasseCategoriaSOA(const QString& codice)
{
    const bool uno = InElencoSOA1(codice);
    const bool due = InElencoSOA2(codice);
    // The double case is tested first, since either single test would hide it. "OS 2-A" becomes
    // "OS2A", found in both lists, so "1-2"; "OS3" is only in the first, so "1"; "OG11" is only in
    // the second, so "2".
    if (uno && due)
        return QStringLiteral("1-2");
    if (uno)
        return QStringLiteral("1");
    if (due)
        return QStringLiteral("2");
    return QStringLiteral("-");
}

QString SpiegazioneClasseSOA(const QString& classe)
{
    if (classe == QLatin1String("1"))
        return SpiegazioneUno;
    if (classe == QLatin1String("2"))
        return SpiegazioneDue;
    if (classe == QLatin1String("1-2"))
        return SpiegazioneUno + QLatin1Char('\r') + QStringLiteral("     e anche") + QLatin1Char('\r') + SpiegazioneDue;
    return SpiegazioneNessuna;
}
