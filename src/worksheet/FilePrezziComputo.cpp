#include "worksheet/FilePrezziComputo.h"

#include "core/Percorsi.h"
#include "core/TestoFile.h"

#include <QFileInfo>

QString PercorsoFilePrezzi(const QString& percorsoComputo)
{
    return RisolviPercorso(percorsoComputo + QStringLiteral("_Prz"));
}

bool LeggeFilePrezzi(const QString& percorso, QList<RigaFilePrezzi>& righe, QString* errore)
{
    righe.clear();
    QString testo;
    if (!LeggeFileTesto(percorso, testo, errore))
        return false;

    QStringList linee;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo.at(i) != QLatin1Char('\r'))
            continue;
        linee.append(testo.mid(inizio, i - inizio));
        if (i + 1 < testo.size() && testo.at(i + 1) == QLatin1Char('\n'))
            ++i;
        inizio = i + 1;
    }
    if (inizio < testo.size())
        linee.append(testo.mid(inizio));

    for (QString linea : linee) {
        if (linea.startsWith(QChar(4)))
            linea.remove(0, 1);
        RigaFilePrezzi riga;
        if (linea.startsWith(QChar(3))) {
            riga.tipo = TipoRigaPrezzi::ImportoExtra;
            riga.testo = linea.mid(1);
        } else if (linea.startsWith(QChar(2)) || linea.startsWith(QChar(1))) {
            riga.tipo = TipoRigaPrezzi::Capitolo;
            riga.testo = linea.mid(1);
            if (riga.testo.endsWith(QChar(1)))
                riga.testo.chop(1);
        } else {
            riga.tipo = TipoRigaPrezzi::Voce;
            riga.celle = linea.split(QLatin1Char('\t'));
        }
        righe.append(riga);
    }
    return true;
}

void CompletaVoceRipetuta(QStringList& celle, const QStringList& precedente, int colonne)
{
    if (celle.size() < colonne)
        celle.resize(colonne);
    for (int c = CelleVoceRipetuta; c < colonne; ++c)
        celle[c] = precedente.value(c);
}
