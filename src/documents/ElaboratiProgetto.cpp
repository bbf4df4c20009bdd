/*
 * Packs the list of project drawings into one marked text, unpacks it and turns it into numbered
 * RTF paragraphs. ComponeElencoElaborati reads its input through LeggeListaElaborati, so the order
 * of the three cells must stay the same in both directions.
 */
#include "documents/ElaboratiProgetto.h"

#include "core/Numeri.h"
#include "core/RtfScrittore.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"

QString ListaElaborati(const QList<ElaboratoProgetto>& elaborati)
{
    QString lista;
    for (const ElaboratoProgetto& e : elaborati)
        lista += e.tipo + Segno::AcapoTesto + e.numero + Segno::AcapoTesto + e.oggetto + Segno::Separatore1;
    return lista;
}

QList<ElaboratoProgetto> LeggeListaElaborati(const QString& lista)
{
    QList<ElaboratoProgetto> esito;
    for (const QString& riga : DivideStringa(lista, QString(Segno::Separatore1))) {
        const QStringList celle = riga.split(Segno::AcapoTesto);
        // A row with fewer than three cells still gives a drawing, because value() returns an
        // empty string for a missing index.
        esito.append({TrimSpazi(celle.value(0)), TrimSpazi(celle.value(1)), TrimSpazi(celle.value(2))});
    }
    return esito;
}

QString ComponeElencoElaborati(const QString& lista)
{
    QString rtf;
    int n = 0;
    for (const ElaboratoProgetto& e : LeggeListaElaborati(lista)) {
        // Every row is counted, blank ones too, so the printed number is the position in the list.
        ++n;
        if (!e.tipo.isEmpty() || !e.numero.isEmpty())
            rtf += QStringLiteral("\\pard\\f1\\qj\\fi-1260\\li1980\\tx1080\\tx1620\\tx1980 \\b0 ") + QString::number(n)
                + QStringLiteral(".\\tab ") + RtfTesto(e.tipo) + QStringLiteral("\\tab ") + RtfTesto(e.numero)
                + QStringLiteral("\\tab ") + RtfTesto(e.oggetto) + QStringLiteral("\\par ");
        else
            rtf += QStringLiteral("\\pard\\f1\\qj\\fi-350\\li1080\\tx1080 \\b0 ") + QString::number(n)
                + QStringLiteral(".\\tab ") + RtfTesto(e.oggetto) + QStringLiteral("\\par ");
    }
    return rtf;
}
