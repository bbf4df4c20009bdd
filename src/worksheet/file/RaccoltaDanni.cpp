/*
 * Groups damage by kind and file as it is reported, keeping a few line numbers and a full count,
 * then builds one message per group.
 */
#include "worksheet/file/RaccoltaDanni.h"

#include <QLocale>

QString ElencoRighe(const QList<int>& righe, qint64 quante)
{
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    QStringList numeri;
    for (int r : righe)
        numeri << QString::number(r);
    // With 12 lines and five named, the rest is 12 - 5 = 7. Only the counts get Italian digit
    // grouping.
    if (quante > righe.size()) {
        return numeri.join(QStringLiteral(", "))
            + QStringLiteral(" e altri %1 (%2 in tutto)")
                  .arg(italiano.toString(quante - righe.size()), italiano.toString(quante));
    }
    if (numeri.size() <= 1)
        return numeri.value(0);
    const QString ultimo = numeri.takeLast();
    return numeri.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

void RaccoltaDanni::Aggiunge(const QString& singolare, const QString& plurale, const QString& file, int riga)
{
    for (Voce& v : voci_) {
        // The singular text and the file identify a kind; a different plurale passed later is
        // ignored.
        if (v.singolare == singolare && v.file == file) {
            if (v.righe.size() < RigheNominate)
                v.righe << riga;
            ++v.quante;
            return;
        }
    }
    voci_.append({singolare, plurale, file, {riga}, 1});
}

void RaccoltaDanni::Aggiunge(const QString& messaggio)
{
    for (const Voce& v : voci_) {
        // A null plurale marks a message told as it is, so it never matches a counted entry with
        // the same text.
        if (v.plurale.isNull() && v.singolare == messaggio)
            return;
    }
    voci_.append({messaggio, QString(), QString(), {}, 0});
}

QStringList RaccoltaDanni::Messaggi() const
{
    QStringList messaggi;
    for (const Voce& v : voci_) {
        if (v.plurale.isNull())
            messaggi << v.singolare;
        else if (v.quante == 1)
            messaggi << v.singolare.arg(v.file, QString::number(v.righe.value(0)));
        else
            messaggi << v.plurale.arg(v.file, ElencoRighe(v.righe, v.quante));
    }
    return messaggi;
}
