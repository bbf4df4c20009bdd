/*
 * Sends keys and button clicks to widgets without a real keyboard or mouse and gives the
 * calculator tests a fixture. SetUp only clears the stored state; the window is created by Apre,
 * and the tape helpers go through the finestra pointer, so a test calls Apre before Nastro, Testo,
 * Cursore or Prepara.
 */
#pragma once
// Driving the calculator's windows offscreen: keys typed into a widget, buttons by name.
#include "calculator/FrmCalcolatrice.h"
#include "core/Cartelle.h"
#include "core/Impostazioni.h"
#include "supporto/InterfacciaProva.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <memory>

inline void Tasto(QWidget* w, int tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier,
                  const QString& testo = QString())
{
    QKeyEvent premuto(QEvent::KeyPress, tasto, modificatori, testo);
    QApplication::sendEvent(w, &premuto);
    QKeyEvent rilasciato(QEvent::KeyRelease, tasto, modificatori, testo);
    QApplication::sendEvent(w, &rilasciato);
}

// Each character as a key of its own; "\n" is the Enter key.
inline void Scrive(QWidget* w, const QString& testo)
{
    // Qt's codes for letter keys are those of the capitals, so "x" is sent as Key_X with the text
    // "x" and no Shift.
    for (QChar c : testo) {
        if (c == QLatin1Char('\n'))
            Tasto(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            Tasto(w, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
}

template <typename T = QAbstractButton>
T* Controllo(QWidget* finestra, const QString& nome)
{
    T* c = finestra->findChild<T*>(nome);
    // EXPECT and not ASSERT, which can't be used in a function that returns a value; the caller
    // gets the null pointer and has to test it.
    EXPECT_NE(c, nullptr) << qPrintable(nome);
    return c;
}

inline void Clic(QWidget* finestra, const QString& nome)
{
    if (QAbstractButton* b = Controllo(finestra, nome))
        b->click();
}

// A calculator window shown offscreen, with no stored settings and no marker left over.
class ProvaCalcolatrice : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(PreparaCartellaDati());
        CancellaImpostazione(QStringLiteral("Numerella"), QStringLiteral("Posizione"));
        QFile::remove(FrmCalcolatrice::PercorsoMarcatore());
    }

    FrmCalcolatrice& Apre()
    {
        finestra = std::make_unique<FrmCalcolatrice>();
        finestra->show();
        // Handles the events queued by show() before the test goes on.
        QApplication::processEvents();
        return *finestra;
    }

    QPlainTextEdit* Nastro() { return finestra->NastroInUso(); }
    QString Testo() { return finestra->Nastro().testo; }
    qsizetype Cursore() { return finestra->Nastro().cursore; }
    void Prepara(const QString& testo, qsizetype cursore) { finestra->ImpostaNastro({testo, cursore}); }

    std::unique_ptr<FrmCalcolatrice> finestra;
};
