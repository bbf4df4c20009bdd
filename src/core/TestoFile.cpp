#include "core/TestoFile.h"

#include "core/FileAtomico.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

QString DaCp1252(const QByteArray& byte)
{
    QStringDecoder decoder("windows-1252");
    return decoder.decode(byte);
}

bool RappresentabileCp1252(QChar c)
{
    if (c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF))
        return true;
    QStringEncoder encoder("windows-1252");
    QByteArray b = encoder.encode(QString(c));
    return !encoder.hasError() && b.size() == 1;
}

QByteArray ACp1252(const QString& testo)
{
    QStringEncoder encoder("windows-1252");
    QByteArray byte = encoder.encode(testo);
    if (!encoder.hasError())
        return byte;
    // Rare: some character has no cp1252 byte. Redo char by char so that only it is replaced.
    byte.clear();
    byte.reserve(testo.size());
    for (QChar c : testo) {
        if (c.isSurrogate()) {
            if (c.isHighSurrogate())
                byte.append('?');
            continue;
        }
        QStringEncoder uno("windows-1252");
        QByteArray b = uno.encode(QString(c));
        byte.append(uno.hasError() || b.size() != 1 ? QByteArray("?") : b);
    }
    return byte;
}

QStringList DivideRighe(const QString& testo)
{
    QStringList righe = testo.split(QStringLiteral("\r\n"));
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    return righe;
}

QString UnisceRighe(const QStringList& righe)
{
    QString testo;
    for (const QString& r : righe) {
        testo += r;
        testo += QStringLiteral("\r\n");
    }
    return testo;
}

bool LeggeFileByte(const QString& percorso, QByteArray& byte, QString* errore)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errore) {
            *errore = QFileInfo::exists(percorso) ? QStringLiteral("Impossibile leggere il file \"%1\".").arg(percorso)
                                                  : QStringLiteral("Il file \"%1\" non esiste.").arg(percorso);
        }
        return false;
    }
    byte = file.readAll();
    return true;
}

bool LeggeFileTesto(const QString& percorso, QString& testo, QString* errore)
{
    QByteArray byte;
    if (!LeggeFileByte(percorso, byte, errore))
        return false;
    testo = DaCp1252(byte);
    return true;
}

bool LeggeRigheFile(const QString& percorso, QStringList& righe, QString* errore)
{
    QString testo;
    if (!LeggeFileTesto(percorso, testo, errore))
        return false;
    righe = DivideRighe(testo);
    return true;
}

bool ScriveFileTesto(const QString& percorso, const QString& testo, QString* errore)
{
    return ScriveFileAtomico(percorso, ACp1252(testo), errore);
}

bool ScriveRigheFile(const QString& percorso, const QStringList& righe, QString* errore)
{
    return ScriveFileTesto(percorso, UnisceRighe(righe), errore);
}
