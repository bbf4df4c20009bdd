#pragma once
// Small steps the core tests share: a button pressed by its name, a file written as given.

#include <QByteArray>
#include <QString>

class QWidget;

// Clicks the push button of that objectName in finestra; fails the test when there is none.
void ClicPulsante(QWidget& finestra, const QString& nome);

// The bytes written to the file, its folder made when missing; fails the test when the file
// cannot be written.
void ScriveByteVerificato(const QString& percorso, const QByteArray& dati);
