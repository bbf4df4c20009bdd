// The incidences of a "_Sic" grouping of 100,000 items in 50 categories: the full recompute of
// every category (what each opening of the window and each change of SG or UI does) and the
// entering of a category, set against reading and writing back the same cells alone, in one run
// (best of a few rounds).
//   cmake --build build-bench -j3 --target BenchVociSic && build-bench/bench/BenchVociSic

#include "Cronometro.h"
#include "accounting/IncidenzeCategorie.h"
#include "chapters/Raggruppamenti.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int categorie = 50;
    constexpr int perCategoria = 2000;
    GrigliaRaggruppamento g;
    g.AggiungeRiga(QString(Parola::AllestimentoCantiere));
    const QChar c1 = Segno::Separatore1;
    int numero = 0;
    for (int k = 0; k < categorie; ++k) {
        QString cella;
        double totale = 0;
        for (int i = 0; i < perCategoria; ++i) {
            ++numero;
            const double importo = 100 + (numero % 997) * 12.5;
            totale += importo;
            const QString articolo =
                QStringLiteral("E.%1.%2").arg(k, 2, 10, QLatin1Char('0')).arg(i, 4, 10, QLatin1Char('0'));
            // Half of the items already handled (incidences given), half as the assignment left them.
            cella += QStringList{QString::number(numero),
                                 QString::number(k + 1),
                                 articolo,
                                 QString::number(importo, 'f', 2),
                                 QStringLiteral("Lavorazione ") + articolo,
                                 articolo}
                         .join(c1);
            if (i % 2 == 0)
                cella += Segno::CodaVoceAssociata
                    + QStringList{QString(), QStringLiteral("30.00"), QString(), QStringLiteral("10.00"),
                                  QString(), QStringLiteral("5.00"),  QString(), QString(),
                                  QString()}
                          .join(c1)
                          .prepend(c1);
            cella += Segno::Separatore2;
        }
        g.AggiungeRiga(QStringLiteral("4.00") + c1 + QStringLiteral("Categoria %1").arg(k + 1));
        g.ImpostaCella(g.Righe(), ColonnaGruppo::Importi, QString::number(totale, 'f', 2).replace('.', ','));
        g.ImpostaCella(g.Righe(), ColonnaGruppo::Articoli, cella);
    }
    g.AggiungeRiga();
    GrigliaCategorie griglia;
    griglia.modo = QString(Modo::Sic);
    griglia.Carica(g);

    IncidenzeCategorie m;
    Messaggi messaggi;
    m.Carica(griglia, ValutaCrono(), messaggi);
    m.RicalcolaCategorieSic(); // every cell in its full form from here on
    const double ricalcolo = Migliore(3, [&] { m.RicalcolaCategorieSic(); });
    int k = 0;
    const double entra = Migliore(5, [&] { m.Entra(k++ % categorie); });
    // The bare cost: every category's cell read and composed again, nothing computed.
    const double base = Migliore(3, [&] {
        for (int r = 2; r < griglia.Ultima(); ++r) {
            CellaCategoriaSic c;
            QString errore;
            c.Legge(griglia.Cella(r, ColonnaCategoria::Voci), errore);
            griglia.ImpostaCella(r, ColonnaCategoria::Voci, c.Compone());
        }
    });
    std::printf("Incidenze di %d voci in %d categorie\n", numero, categorie);
    std::printf("ricalcolo di tutte le categorie %9.1f ms\n", ricalcolo);
    std::printf("ingresso in una categoria       %9.1f ms\n", entra);
    std::printf("lettura e scrittura delle celle %9.1f ms\n", base);
    std::printf("rapporto ricalcolo / celle      %9.1f x\n", ricalcolo / base);
    return 0;
}
