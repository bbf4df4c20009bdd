#include "mainwindow/SalvaConNome.h"

#include "core/NomiComputo.h"

#include <QDir>
#include <QFileInfo>

QString PropostaDaNomi(const QStringList& nomi, const QString& tipo)
{
    // The names of the kind, ten characters ending in their number, in the order a folder
    // listing gives them. A stray name without the number would read as 0 and the proposal
    // could fall on a bill that exists.
    const auto numerato = [](const QString& nome) {
        bool ok = false;
        const QString numero = nome.right(2);
        numero.toInt(&ok);
        return ok && numero.at(0).isDigit() && numero.at(1).isDigit();
    };
    QStringList delTipo;
    for (const QString& nome : nomi)
        if (nome.size() == tipo.size() + 2 && nome.startsWith(tipo, Qt::CaseInsensitive) && numerato(nome))
            delTipo << nome;
    std::sort(delTipo.begin(), delTipo.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (delTipo.isEmpty())
        return tipo.left(1).toUpper() + tipo.mid(1) + QStringLiteral("01");

    int libero = 0;
    for (int k = 1; k <= delTipo.size() && !libero; ++k)
        if (k < delTipo.at(k - 1).right(2).toInt())
            libero = k;
    if (!libero)
        libero = delTipo.last().right(2).toInt() + 1;
    return delTipo.last().chopped(2) + QStringLiteral("%1").arg(libero, 2, 10, QLatin1Char('0'));
}

QString PropostaSalvaCome(const QString& percorso)
{
    const QFileInfo info(percorso);
    const QStringList nomi = QDir(info.absolutePath()).entryList(QDir::Files);
    return PropostaDaNomi(nomi,
                          TipoComputo(info.fileName()) == QLatin1String("variante") ? QStringLiteral("variante")
                                                                                    : QStringLiteral("progetto"));
}
