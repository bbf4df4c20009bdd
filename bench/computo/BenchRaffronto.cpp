// The comparison of the large generated work with a variant of it (the same bill with the
// quantities of every tenth article changed), against opening the two bills; and the comparison
// of half the work, to show the cost grows with the rows.
//
//   cmake --build build-bench -j3 --target BenchRaffronto && build-bench/bench/BenchRaffronto

#include "LavoroGenerato.h"
#include "../Cronometro.h"
#include "accounting/Raffronto.h"
#include "core/Messaggi.h"
#include "core/StatoProgramma.h"
#include "core/FileAtomico.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "worksheet/ComputoAperto.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Variante01 beside the project: every tenth article's measurements a tenth longer.
bool CreaVariante(const Lavoro& l, const QString& cartella)
{
    QString testo;
    QByteArray prezzi;
    if (!LeggeFileTesto(l.computo, testo) || !LeggeFileByte(l.computo + "_Prz", prezzi))
        return false;
    QStringList righe = DivideRighe(testo);
    int articolo = 0;
    for (qsizetype i = 6; i < righe.size(); ++i) {
        QString& r = righe[i];
        if (r.contains(Segno::Marcatore)) {
            ++articolo;
            continue;
        }
        if (articolo % 10 == 0 && r.startsWith(QStringLiteral("Misura ")))
            r.replace(QStringLiteral("\t3.00\t=\t"), QStringLiteral("\t3.30\t=\t"));
    }
    const QString variante = QDir(cartella).filePath("Variante01");
    return ScriveFileTesto(variante, UnisceRighe(righe)) && ScriveFileAtomico(variante + "_Prz", prezzi);
}

struct MisuraRaffronto {
    double apertura = 0;
    double raffronto = 0;
    int righe = 0;
};

MisuraRaffronto Misura(const QString& cartella, int misure)
{
    const Lavoro l = Genera(cartella, misure);
    MisuraRaffronto m;
    if (!CreaVariante(l, cartella)) {
        std::fprintf(stderr, "variante non scritta\n");
        return m;
    }
    const QString variante = QDir(cartella).filePath("Variante01");
    // Opening a bill as the opener does: its file mapped, its bytes checked, the bill read from them.
    auto apre = [](const QString& percorso) {
        QFile file(percorso);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        uchar* mappa = file.map(0, file.size());
        const QByteArrayView byte(reinterpret_cast<const char*>(mappa), mappa ? file.size() : 0);
        if (!RifiutoFileComputo(byte, percorso).isEmpty())
            return false;
        OpzioniLettura opzioni = OpzioniLetturaFoglio();
        opzioni.contenuto = byte;
        Messaggi messaggi;
        return ComputoAperto::Carica(percorso, 0, messaggi, opzioni) != nullptr;
    };
    m.apertura = Migliore(
        3,
        [&] {
            if (!apre(l.computo) || !apre(variante))
                std::fprintf(stderr, "apertura fallita\n");
        },
        true);
    m.raffronto = Migliore(
        3,
        [&] {
            const EsitoRaffronto e = CaricaListeRaffronto(l.computo, variante);
            if (!e.valido)
                std::fprintf(stderr, "raffronto fallito\n");
            m.righe = int(e.raffronto.capitoli.size());
        },
        true);
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir temporanea;
    AzzeraStatoProgramma();
    ValutaLavoro = "Euro";
    DecimaliImporti = 2;
    const MisuraRaffronto intero = Misura(temporanea.path() + "/Grande_Vlm", 100000);
    const MisuraRaffronto meta = Misura(temporanea.path() + "/Meta_Vlm", 50000);
    std::printf("100.000 misure: apertura dei due computi %9.1f ms, raffronto %9.1f ms (%.2f volte), %d righe\n",
                intero.apertura, intero.raffronto, intero.raffronto / intero.apertura, intero.righe);
    std::printf(" 50.000 misure: apertura dei due computi %9.1f ms, raffronto %9.1f ms (%.2f volte), %d righe\n",
                meta.apertura, meta.raffronto, meta.raffronto / meta.apertura, meta.righe);
    std::printf("raffronto intero / meta: %.2f (lineare: 2)\n", intero.raffronto / meta.raffronto);
    return 0;
}
