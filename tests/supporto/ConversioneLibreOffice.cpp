/*
 * Runs LibreOffice on the test documents and reads back what it wrote. ConverteConLibreOffice
 * leaves its output in a folder; TestoConvertito and PagineDelPdf then take the path of one
 * converted file each.
 */
#include "supporto/ConversioneLibreOffice.h"

#include "core/TestoFile.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// Five minutes for the whole call, however many documents it is given.
constexpr int AttesaMassimaConversioneMs = 300000;
}

bool ConverteConLibreOffice(const QStringList& documenti, const QString& formato, const QString& uscita)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        ADD_FAILURE() << "soffice non trovato: il comando delle prove installa libreoffice-writer-nogui";
        return false;
    }
    QDir().mkpath(uscita);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // With a profile of its own the run does not meet the lock or the settings of a LibreOffice
    // already in use.
    p.start(soffice,
            QStringList{QStringLiteral("-env:UserInstallation=")
                            + QUrl::fromLocalFile(CartellaProva() + QStringLiteral("/profilo")).toString(),
                        QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                        formato, QStringLiteral("--outdir"), uscita}
                + documenti);
    if (!p.waitForStarted() || !p.waitForFinished(AttesaMassimaConversioneMs)) {
        p.kill();
        // Waits again after the kill so that the process has ended before its QProcess is
        // destroyed.
        p.waitForFinished();
        ADD_FAILURE() << "soffice non ha finito";
        return false;
    }
    return true;
}

QString TestoConvertito(const QString& percorso)
{
    QByteArray b;
    LeggeFileByte(percorso, b);
    QString t = QString::fromUtf8(b);
    t.remove(QChar(0xFEFF));
    // This turns no-break spaces into plain ones; tabs are not in this category and are left to
    // the expression below, which keeps line ends.
    for (QChar& c : t)
        if (c.category() == QChar::Separator_Space)
            c = QLatin1Char(' ');
    t.replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" "));
    return t;
}

int PagineDelPdf(const QString& percorso)
{
    QByteArray b;
    LeggeFileByte(percorso, b);
    // The lookahead leaves out /Pages, the nodes of the page tree.
    return int(QString::fromLatin1(b).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s])"))));
}
