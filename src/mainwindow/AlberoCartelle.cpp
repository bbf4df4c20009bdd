/*
 * Builds the rows by climbing from the cleaned absolute path up to the root, then listing the
 * sub-folders one level deeper. Each call reads the disk again, and nothing is kept between calls.
 */
#include "mainwindow/AlberoCartelle.h"

#include "core/Percorsi.h"
#include "mainwindow/OperazioniLavori.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

QList<RigaAlbero> RigheAlberoCartelle(const QString& cartella)
{
    QList<RigaAlbero> righe;
    const QString corrente = QDir::cleanPath(QFileInfo(NormalizzaPercorso(cartella)).absoluteFilePath());
    QStringList antenati;
    for (QDir d(corrente);;) {
        antenati.prepend(d.absolutePath());
        // cdUp() also fails when the parent does not exist, so the climb can end before the root.
        if (d.isRoot() || !d.cdUp())
            break;
    }
    const int livelli = int(antenati.size());
    for (int r = 0; r < livelli; ++r) {
        const QString& p = antenati.at(r);
        const QString nome = QDir(p).isRoot() ? p : QFileInfo(p).fileName();
        RigaAlbero riga;
        // For /a/b there are three levels: the root gets -3, a gets -2 and b gets -1, which leaves
        // 0 free for the first sub-folder.
        riga.indice = r - livelli;
        riga.testo = QString(2 * r, QLatin1Char(' ')) + nome;
        riga.percorso = p;
        riga.corrente = r == livelli - 1;
        riga.lavoro = riga.corrente && ECartellaLavoro(nome);
        righe << riga;
    }
    QStringList figli = QDir(corrente).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(figli.begin(), figli.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // With three path levels the current folder has 4 blanks and its sub-folders 6.
    const QString rientro(2 * livelli, QLatin1Char(' '));
    for (int i = 0; i < figli.size(); ++i) {
        RigaAlbero riga;
        riga.indice = i;
        riga.testo = rientro + figli.at(i);
        riga.percorso = UnisciPercorso(corrente, figli.at(i));
        riga.lavoro = ECartellaLavoro(figli.at(i));
        righe << riga;
    }
    return righe;
}

int RigaCorrenteAlbero(const QList<RigaAlbero>& righe)
{
    for (int r = 0; r < righe.size(); ++r) {
        if (righe.at(r).corrente)
            return r;
    }
    return -1;
}
