#include "core/UnitaComputo.h"
#include "core/Percorsi.h"

#include "core/FileAtomico.h"

#include <QFileInfo>
#include <QRegularExpression>

bool FileUnitaComputo(const QString& nome)
{
    static const QRegularExpression forma(
        QStringLiteral("^(((progetto|variante|sal_)\\d\\d|backup)(_prz)?|0_cor|0_rif)$"),
        QRegularExpression::CaseInsensitiveOption);
    return forma.match(nome).hasMatch();
}

QString RiprendeCartellaComputo(const QString& percorsoComputo)
{
    if (percorsoComputo.isEmpty())
        return QString();
    QString errore;
    if (RiprendeScritture(CartellaDelPercorso(percorsoComputo), FileUnitaComputo, &errore)
        != EsitoRipresa::NonCompletata)
        return QString();
    return QStringLiteral("Un salvataggio dei file di questa cartella si è interrotto e non è stato possibile "
                          "completarlo: %1.\n\nIl computo e il suo file prezzi potrebbero non corrispondere: se i "
                          "dati appaiono alterati, chiudere il computo senza salvarlo e recuperare la copia di "
                          "sicurezza.")
        .arg(errore);
}
