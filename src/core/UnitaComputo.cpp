/*
 * Recognises the files that belong to a bill and completes or drops an interrupted save of its
 * folder, handing its own name test to RiprendeScritture as the filter.
 */
#include "core/UnitaComputo.h"
#include "core/Percorsi.h"

#include "core/FileAtomico.h"

#include <QFileInfo>
#include <QRegularExpression>

const QStringList& SuffissiCompagniComputo()
{
    static const QStringList suffissi = {QStringLiteral("_Prz"), QStringLiteral("_Gpp"), QStringLiteral("_Ctg"),
                                         QStringLiteral("_Crn"), QStringLiteral("_Pcl"), QStringLiteral("_Vsi"),
                                         QStringLiteral("_Sic"), QStringLiteral("_Qdr"), QStringLiteral("_CdO")};
    return suffissi;
}

// Takes names without extension and with exactly two digits: "Progetto01_Prz" and "sal_02_cap1"
// match, "Progetto1" does not. The suffixes repeat those of SuffissiCompagniComputo, so a new
// companion has to be added in both places.
bool FileUnitaComputo(const QString& nome)
{
    static const QRegularExpression forma(
        QStringLiteral("^(((progetto|variante|sal_)\\d\\d|backup)(_prz|_gpp|_ctg|_crn|_pcl|_vsi|_sic|_qdr|_cdo|"
                       "_cap\\d*)?|0_cor|0_rif)$"),
        QRegularExpression::CaseInsensitiveOption);
    return forma.match(nome).hasMatch();
}

QString RiprendeCartellaComputo(const QString& percorsoComputo)
{
    if (percorsoComputo.isEmpty())
        return QString();
    QString errore;
    // Only NonCompletata needs a warning; with every other outcome the bill can be read without a
    // word to the user.
    if (RiprendeScritture(CartellaDelPercorso(percorsoComputo), FileUnitaComputo, &errore)
        != EsitoRipresa::NonCompletata)
        return QString();
    return QStringLiteral("Un salvataggio dei file di questa cartella si è interrotto e non è stato possibile "
                          "completarlo: %1.\n\nIl computo e il suo file prezzi potrebbero non corrispondere: se i "
                          "dati appaiono alterati, chiudere il computo senza salvarlo e recuperare la copia di "
                          "sicurezza.")
        .arg(errore);
}
