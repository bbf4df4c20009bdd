/*
 * Reads a bill's kind and progress number from the fixed shape of its file name, and checks the
 * numbering in the current bill's folder. The overloads taking a const name copy it into a local
 * and pass that on to the version that may fill an empty name, so the caller's text stays as it
 * was. ContaSal and VerificaNumerazioneSal build names with NomeSal and look for them on disk with
 * EsistePercorso.
 */
#include "core/NomiComputo.h"

#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/UtilitaTesto.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString CartellaComputoCorrente()
{
    return EstraeCartella(PercorsoComputo());
}

} // namespace

QString NomeSal(int n)
{
    return QStringLiteral("SAL_%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString TipoComputo(QString& nome, int flag)
{
    if (nome.isEmpty())
        nome = PercorsoComputo();
    // "Progetto01" gives "etto" and "SAL_03" gives "sal_"; the last two characters are dropped
    // without a look at them.
    const QString tipo = nome.right(6).left(4).toLower();
    if (tipo == QLatin1String("etto"))
        return QStringLiteral("progetto");
    if (tipo == QLatin1String("ante"))
        return QStringLiteral("variante");
    if (tipo == QLatin1String("sal_"))
        return flag != 0 ? QStringLiteral("sal") : QStringLiteral("variante");
    return QString();
}

QString TipoComputo(const QString& nome, int flag)
{
    QString n = nome;
    return TipoComputo(n, flag);
}

int NumeroSal(QString& nome)
{
    if (nome.isEmpty())
        nome = PercorsoComputo();
    // The size test keeps at() in range. "SAL_07" gives 7, "Progetto01" has no "_" there and gives
    // 0.
    if (nome.size() < 3 || nome.at(nome.size() - 3) != QLatin1Char('_'))
        return 0;
    return ValIntero(nome.right(2));
}

int NumeroSal(const QString& nome)
{
    QString n = nome;
    return NumeroSal(n);
}

int ContaSal()
{
    const QString cartella = CartellaComputoCorrente();
    if (cartella.isEmpty())
        return 0;
    for (int n = 1; n <= 99; ++n) {
        // The first missing number ends the count: with 01, 02 and 04 present the result is 2.
        if (!EsistePercorso(UnisciPercorso(cartella, NomeSal(n))))
            return n - 1;
    }
    return 99;
}

void VerificaNumerazioneSal(QString& testo, QString& cartella)
{
    testo.clear();
    // On this return cartella keeps what the caller had in it.
    if (NumeroSal(QString()) == 0)
        return;
    cartella = CartellaComputoCorrente();
    QDir dir(cartella);
    dir.setNameFilters({QStringLiteral("SAL_??")});
    dir.setFilter(QDir::Files); // no QDir::CaseSensitive: "sal_03" counts too
    const int c = static_cast<int>(dir.entryList().size());
    // With 01, 02 and 04 on disk c is 3, and the missing SAL_03 raises the warning.
    for (int k = 2; k <= c; ++k) {
        if (!EsistePercorso(UnisciPercorso(cartella, NomeSal(k)))) {
            testo =
                QStringLiteral("La numerazione dei SAL risulta alterata.\n"
                               "Poichè ciò nun può che essere il risultato di manomissioni dirette dell'utente, "
                               "dovrà essere l'utente stesso a provvedere alla rinumerazione perchè sia rispondente "
                               "alle proprie esigenze.\n"
                               "In caso contrario non si garantisce l'attendibilità dei risultati. Per problemi si "
                               "contatti il fornitore.");
            return;
        }
    }
}
