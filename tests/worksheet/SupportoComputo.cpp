#include "SupportoComputo.h"

#include "core/TestoFile.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString Righe(const QStringList& righe)
{
    return UnisceRighe(righe);
}

QByteArray Byte(const QStringList& righe)
{
    return ACp1252(Righe(righe));
}

QString RigoCodiceProva(int numero)
{
    return QString::number(numero).leftJustified(30, QLatin1Char(' ')) + T::OE;
}

QString Celle(const QStringList& celle)
{
    QStringList c = celle;
    while (c.size() < 8)
        c << QString();
    return c.join(QLatin1Char('\t'));
}

QString CartellaLavoro(const QString& nome)
{
    const QString percorso = CartellaProva() + QLatin1Char('/') + nome;
    QDir(percorso).removeRecursively();
    QDir().mkpath(percorso);
    return percorso;
}
