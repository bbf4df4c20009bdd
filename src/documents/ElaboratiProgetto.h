#pragma once
// The list of the project drawings of the Capitolato (ListaElaborati): each drawing's kind,
// number and subject joined by Chr(4) and followed by Chr(1), in list order; empty rows stay.

#include <QList>
#include <QString>

struct ElaboratoProgetto {
    QString tipo;
    QString numero;
    QString oggetto;
    bool operator==(const ElaboratoProgetto&) const = default;
};

QString ListaElaborati(const QList<ElaboratoProgetto>& elaborati);
QList<ElaboratoProgetto> LeggeListaElaborati(const QString& lista);
// The list as numbered RTF paragraphs (ComponeElencoElaborati); the texts escaped.
QString ComponeElencoElaborati(const QString& lista);
