/*
 * Writes the new contents under temporary names beside the old files, then a note listing the set.
 */
#include "supporto/InsiemeInterrotto.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// ASSERT_ macros return from the function they stand in, so it must be void.
void ScriveInsiemeInterrotto(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << percorso.toStdString();
    ASSERT_EQ(f.write(dati), dati.size());
}

} // namespace

void LasciaInsiemeInterrotto(const QString& cartella, const QList<FileInsieme>& file)
{
    QByteArray nota = "velmiran-insieme 1\n";
    for (const FileInsieme& f : file) {
        if (!f.rimuovi)
            ScriveInsiemeInterrotto(cartella + "/." + f.nome + ".velmiran-nuovo", f.dati);
        nota += (f.rimuovi ? "R\t" : "S\t") + f.nome.toUtf8() + '\n';
    }
    // The closing "fine" line marks the note as whole.
    ScriveInsiemeInterrotto(cartella + "/.velmiran-insieme", nota + "fine\n");
}
