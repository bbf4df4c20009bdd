/*
 * Derives bar settings and a start-up warning from the screen's measures, in twips, a unit of
 * 1/1440 inch. The functions are pure calculations: TwipsPerPixelDaDpi supplies the pixel size
 * that the other two take as an argument.
 */
#include "mainwindow/Schermo.h"
#include "core/TestoFile.h"

#include <QtMath>

ScalaSchermo ScalaPerSchermo(double larghezza, int twipsPerPixel, int classeAttuale)
{
    // Thresholds run downwards, so each test only sees widths below the one before. At 15 twips
    // per pixel, 15360 is 1024 pixels, 12000 is 800 and 9600 is 640; 12288 is 1024 pixels at 12.
    if (larghezza >= 15360)
        return {5, 9, 0, 1.0};
    if (larghezza >= 12288)
        return {twipsPerPixel == 12 ? 3 : 5, 8, -10, 0.7};
    if (larghezza >= 12000)
        return {2, 8, 10, 0.8};
    if (larghezza >= 9600)
        return {1, 6, -10, 1.0};
    return {classeAttuale, 0, 0, 1.0};
}

int TwipsPerPixelDaDpi(double dpi)
{
    // Guards the division; 15 is the value for 96 dots per inch.
    if (dpi <= 0)
        return 15;
    // 1440 / 144 gives 10. The lower bound keeps very high densities from rounding to 0.
    return qMax(1, qRound(1440.0 / dpi));
}

QString AvvisoSchermo(int twipsPerPixelY, double larghezza)
{
    const QString linea = QStringLiteral("====================");
    QString testoA;
    if (twipsPerPixelY != 12 && twipsPerPixelY != 15) {
        testoA = QStringLiteral("Attenzione !") + AcapoFile + linea + AcapoFile
            + QStringLiteral("La risoluzione dello schermo è stata personalizzata con caratteri di dimensioni "
                             "non standard.")
            + AcapoFile + AcapoFile
            + QStringLiteral("Il Sistema, in fase di Impostazione, ha già segnalato che ciò può causare "
                             "l'incorretta visualizzazione di alcuni Programmi.")
            + AcapoFile + AcapoFile
            + QStringLiteral("Ciò non solo è confermato in questo Programma ma crea anche dei problemi nella "
                             "selezione di alcuni oggetti con il mouse.")
            + AcapoFile + AcapoFile
            + QStringLiteral("Si consiglia, pertanto, di normalizzare le impostazioni dello schermo e di "
                             "rilanciare il sistema.");
    }
    QString testoB;
    if (larghezza < 12000) {
        // The two warnings are independent: the second carries the main heading when alone and a
        // linking phrase when it follows the first.
        const QString intestazione = testoA.isEmpty() ? QStringLiteral("Attenzione !")
                                                      : AcapoFile + AcapoFile + QStringLiteral("E ancora:");
        testoB = intestazione + AcapoFile + linea + AcapoFile
            + QStringLiteral("La risoluzione dello schermo adottata non è idonea a visualizzare correttamente "
                             "tutte le videate del Programma.")
            + AcapoFile + AcapoFile
            + QStringLiteral("Si segnala che la Risoluzione minima consigliata è 1024 x 768 con caratteri piccoli");
    }
    return testoA + testoB;
}
