// The sample price lists in data/ are checked byte for byte against their authored form.
// After changing DatiForniti.cpp, write them again with
//   VELMIRAN_RIGENERA_DATI=1 build-prove/tests/prove_prices --gtest_filter='DatiForniti.*'

#include "supporto/PercorsiProve.h"
#include "DatiForniti.h"

#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "core/RtfLettore.h"
#include "prices/archivi/IndiceTariffa.h"

#include "core/FileAtomico.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"
#include "supporto/StampaQt.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The closing slash matters twice: a key of FileDatiForniti() is appended to it directly, and its
// length is exactly what FilePrezzariSpediti() cuts off to get back a path in the same form as
// those keys.
const QString Dati = CartellaSorgenti() + QStringLiteral("/data/");

QStringList FilePrezzariSpediti()
{
    QStringList file;
    for (const char* radice : {"Prezzari"}) {
        // Hidden files are listed too, so a stray dot file under Prezzari is reported as an extra
        // file instead of going unnoticed.
        QDirIterator it(Dati + QString::fromUtf8(radice), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            file << it.next().mid(Dati.size());
    }
    return file;
}

} // namespace

// A run that regenerates goes on to the same comparison, so what was just written is read back and
// checked as well.
TEST(DatiForniti, ByteperByteComeComposti)
{
    const QMap<QString, QByteArray> attesi = FileDatiForniti();
    // The presence of the variable is what counts, not its value: setting it to 0 also rewrites
    // the files.
    if (qEnvironmentVariableIsSet("VELMIRAN_RIGENERA_DATI")) {
        // The listing is complete before the first removal, so no directory iterator is running
        // while files disappear.
        for (const QString& vecchio : FilePrezzariSpediti()) {
            if (!attesi.contains(vecchio))
                QFile::remove(Dati + vecchio);
        }
        for (auto it = attesi.cbegin(); it != attesi.cend(); ++it) {
            // A key may name a folder that is not there yet, as when a price list is added, and
            // the write needs that folder to exist.
            QDir().mkpath(QFileInfo(Dati + it.key()).path());
            ASSERT_TRUE(ScriveFileAtomico(Dati + it.key(), it.value())) << qPrintable(it.key());
        }
    }
    for (auto it = attesi.cbegin(); it != attesi.cend(); ++it) {
        QFile f(Dati + it.key());
        // A missing file ends the test here, while differing contents are only recorded, so one
        // run lists the differing files it reaches.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "manca " << qPrintable(it.key());
        EXPECT_EQ(f.readAll(), it.value()) << qPrintable(it.key());
    }
    // Nothing shipped that the authored set does not hold.
    for (const QString& spedito : FilePrezzariSpediti())
        EXPECT_TRUE(attesi.contains(spedito)) << "file in piu' " << qPrintable(spedito);
}

// Checks the authored bytes in memory, not the files in data/, so a format error shows even before
// regenerating. The codes are gathered across the files, which makes a code used in two price
// lists a duplicate.
TEST(DatiForniti, FormatoDegliArchivi)
{
    const QMap<QString, QByteArray> file = FileDatiForniti();
    int articoli = 0;
    QSet<QString> codici;
    for (auto it = file.cbegin(); it != file.cend(); ++it) {
        const QByteArray& byte = it.value();
        // CR LF line ends only, every line ended.
        EXPECT_TRUE(byte.endsWith("\r\n")) << qPrintable(it.key());
        // Both counts are needed. "\r\r\n" has as many CR LF pairs as LFs and fails only here;
        // "a\rb\n" has one CR and one LF and fails only on the pairs below.
        EXPECT_EQ(byte.count("\r"), byte.count("\n")) << qPrintable(it.key());
        EXPECT_EQ(byte.count("\r\n"), byte.count("\n")) << qPrintable(it.key());
        EXPECT_EQ(ACp1252(DaCp1252(byte)), byte) << qPrintable(it.key());

        const QString nome = QFileInfo(it.key()).fileName();
        if (nome == QLatin1String("0_Indice")) {
            const QStringList righe = DivideRighe(DaCp1252(byte));
            ASSERT_FALSE(righe.isEmpty());
            // The first line decides which of two index forms is read: a tree of chapters pointing
            // to folders, or a list of groups pointing to files.
            if (RigoIndiceACapitoli(righe.first())) {
                const AlberoCapitoli albero = AnalizzaAlberoCapitoli(righe);
                const QString radice = QFileInfo(it.key()).path();
                for (const CapitoloTariffa& c : albero.capitoli) {
                    if (!c.Percorso().isEmpty()) {
                        EXPECT_TRUE(file.contains(radice + QLatin1Char('/') + NormalizzaPercorso(c.Percorso())
                                                  + QStringLiteral("/0_Indice")))
                            << qPrintable(c.Percorso());
                    }
                }
                continue;
            }
            const IndiceTariffa indice = AnalizzaIndice(righe);
            const QString cartella = QFileInfo(it.key()).path();
            for (const GruppoIndice& g : indice.gruppi) {
                // A group divided into subgroups needs no file of its own. The '^' after the token
                // keeps group "A" from claiming a subgroup file of "AB", such as "AB^1".
                const bool haSottogruppi =
                    std::any_of(indice.gruppi.cbegin(), indice.gruppi.cend(), [&](const GruppoIndice& s) {
                        return s.sottogruppo && s.nomeFile.startsWith(g.token + QLatin1Char('^'));
                    });
                if (!haSottogruppi) {
                    EXPECT_TRUE(file.contains(cartella + QLatin1Char('/') + g.nomeFile))
                        << qPrintable(it.key()) << " " << qPrintable(g.nomeFile);
                }
            }
            continue;
        }
        if (nome.startsWith(QLatin1String("0_")) || nome.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive)
            || nome == QLatin1String("SchemaCodice.Txt"))
            continue;

        // A group file or an analysis archive: every record complete and readable.
        QString testo;
        // LeggeTestoRicco() reads from a path, so the bytes in memory pass through a temporary
        // file.
        const QString temporaneo = QDir::tempPath() + QStringLiteral("/velmiran-archivio-prova");
        ASSERT_TRUE(ScriveFileAtomico(temporaneo, byte));
        ASSERT_TRUE(LeggeTestoRicco(temporaneo, testo));
        QFile::remove(temporaneo);
        const ArchivioArticoli archivio = DivideArchivio(testo);
        EXPECT_TRUE(archivio.preambolo.isEmpty()) << qPrintable(it.key());
        ASSERT_FALSE(archivio.articoli.isEmpty()) << qPrintable(it.key());
        for (const BloccoArticolo& a : archivio.articoli) {
            ++articoli;
            EXPECT_FALSE(a.Codice().isEmpty()) << qPrintable(it.key());
            EXPECT_FALSE(a.Unita().isEmpty()) << qPrintable(a.Codice());
            // Asterisks are taken off before the price is read as a number; a price of zero fails.
            EXPECT_GT(ValNumero(a.Prezzo().remove(QLatin1Char('*'))), 0.0) << qPrintable(a.Codice());
            EXPECT_TRUE(a.haIncidenze) << qPrintable(a.Codice());
            EXPECT_FALSE(a.testoEsteso.trimmed().isEmpty()) << qPrintable(a.Codice());
            EXPECT_TRUE(a.testoEsteso == a.testoEsteso.trimmed()) << qPrintable(a.Codice());
            EXPECT_FALSE(codici.contains(a.Codice())) << "codice doppio " << qPrintable(a.Codice());
            codici.insert(a.Codice());
            // The code found by splitting the archive must also be found by the separate search
            // through the whole text.
            EXPECT_GE(VedeRigoCodice(testo, a.Codice()), 1) << qPrintable(a.Codice());
        }
    }
    // About fifty articles, enough to price a small bill.
    EXPECT_GE(articoli, 45);
    EXPECT_LE(articoli, 60);
}
