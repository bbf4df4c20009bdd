/*
 * Builds stored-form rows, bytes, folders and contexts for the worksheet tests; text helpers
 * return strings that callers join, and Byte encodes the lines Righe has joined.
 */
#include "SupportoComputo.h"

#include "core/TestoFile.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/motore/TipiRigo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString Righe(const QStringList& righe)
{
    return UnisceRighe(righe);
}

QByteArray Byte(const QStringList& righe)
{
    return ACp1252(Righe(righe));
}

QString RigoCodiceProva(int numero)
{
    // Padding to 30 puts the mark at index 30: for 1, one digit and 29 blanks precede it.
    return QString::number(numero).leftJustified(30, QLatin1Char(' ')) + T::OE;
}

QString Celle(const QStringList& celle)
{
    QStringList c = celle;
    // Two cells gain six empty ones, giving seven Tabs; a list longer than eight passes through
    // uncut.
    while (c.size() < 8)
        c << QString();
    return c.join(QLatin1Char('\t'));
}

QString CartellaLavoro(const QString& nome)
{
    const QString percorso = CartellaProva() + QLatin1Char('/') + nome;
    // Deleting first keeps files of an earlier run out, so a second call with the same name
    // discards what the first one held.
    QDir(percorso).removeRecursively();
    QDir().mkpath(percorso);
    return percorso;
}

QStringList CelleDelRigo(const RigoFoglio& rigo)
{
    QStringList c;
    for (int j = 0; j < RigoFoglio::NumeroCelle; ++j)
        c << rigo.Testo(j);
    return c;
}

QString RigoTestata(const QString& titolo, const QString& codice)
{
    return titolo + T::THORN + codice + "\t" + T::F;
}

ContestoComputo ContestoProva(bool sal, bool modificabile)
{
    ContestoComputo c;
    c.percorso = sal ? QStringLiteral("/lavori/Prova_Vlm/SAL_02") : QStringLiteral("/lavori/Prova_Vlm/Progetto01");
    c.sal = sal;
    c.modificabile = modificabile;
    // A fixed day keeps results independent of when the tests run.
    c.oggi = QDate(2024, 1, 31);
    return c;
}

void ConfrontaDivisioni(const DivisioneRigo& d, const DivisioneRigo& e)
{
    EXPECT_EQ(d.tab, e.tab);
    EXPECT_EQ(d.tabs, e.tabs);
    EXPECT_EQ(d.fine, e.fine);
    EXPECT_EQ(d.marcatore, e.marcatore);
    EXPECT_EQ(d.corpoCella0, e.corpoCella0);
    EXPECT_EQ(d.corpo, e.corpo);
    EXPECT_EQ(d.fineTitolo, e.fineTitolo);
    EXPECT_EQ(d.titolo, e.titolo);
    EXPECT_EQ(d.altriControlli, e.altriControlli);
}
