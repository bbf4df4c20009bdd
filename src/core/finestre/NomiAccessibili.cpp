/*
 * Gives the buttons and sliders below a window an accessible name when they have none, picking
 * tool tip or caption for each; a name already set is left as it is, so a later call touches only
 * the controls still unnamed.
 */
#include "core/finestre/NomiAccessibili.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QTextDocumentFragment>
#include <QWidget>

namespace {

QString NomeDelControllo(const QWidget* w)
{
    QString testo;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        testo = b->text();
    // The doubled mark is parked as \x01 while the single ones are removed, else both would go:
    // "Taglia && &Copia" ends as "Taglia & Copia".
    testo.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    testo.remove(QLatin1Char('&'));
    testo.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    testo = testo.simplified();
    QString suggerimento = w->toolTip();
    if (Qt::mightBeRichText(suggerimento))
        suggerimento = QTextDocumentFragment::fromHtml(suggerimento).toPlainText();
    suggerimento = suggerimento.simplified();
    // A caption of a few letters ("Q", "lstQ", "?") says nothing by itself: the tool tip does.
    if (!suggerimento.isEmpty() && testo.size() <= 4)
        return suggerimento;
    return testo;
}

void AssegnaNomeAccessibile(QWidget* w)
{
    if (!w->accessibleName().isEmpty())
        return;
    const QString nome = NomeDelControllo(w);
    if (!nome.isEmpty())
        w->setAccessibleName(nome);
}

} // namespace

void AssegnaNomiAccessibili(QWidget* finestra)
{
    if (!finestra)
        return;
    const auto figli = finestra->findChildren<QWidget*>();
    for (QWidget* w : figli) {
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSlider*>(w))
            AssegnaNomeAccessibile(w);
    }
}
