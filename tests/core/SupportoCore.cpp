/*
 * Helpers for the tests, checking with ASSERT, which on failure ends just the helper: the calling
 * test goes on.
 */
#include "SupportoCore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

void ClicPulsante(QWidget& finestra, const QString& nome)
{
    auto* b = finestra.findChild<QPushButton*>(nome);
    ASSERT_NE(b, nullptr) << qPrintable(nome);
    b->click();
}

void ScriveByteVerificato(const QString& percorso, const QByteArray& dati)
{
    // Opening for writing does not create missing folders.
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}
