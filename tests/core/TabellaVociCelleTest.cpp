#include "core/TabellaVoci.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace {

// Every cell, the row's whole text and the kept amounts of two tables that must agree.
void ConfrontaTabelleCelle(const TabellaVoci& t, const TabellaVoci& atteso, const char* dove, int passo)
{
    ASSERT_EQ(t.Righe(), atteso.Righe()) << dove << ' ' << passo;
    for (int r = 0; r < t.Righe(); ++r) {
        ASSERT_EQ(t.Riga(r), atteso.Riga(r)) << dove << " passo " << passo << " riga " << r;
        ASSERT_EQ(t.VistaRiga(r).toString(), atteso.VistaRiga(r).toString()) << dove << ' ' << passo << ' ' << r;
        if (t.Colonne() > ColProgressivo) {
            for (const int c : {int(ColImporto), int(ColProgressivo)})
                ASSERT_EQ(t.NumeroCellaVoce(r, c), atteso.NumeroCellaVoce(r, c)) << dove << ' ' << passo << ' ' << r;
        }
    }
}

} // namespace

TEST(TabellaVoci, RigheRiservatePoiAggiunteComeSenzaRiserva)
{
    // Rows made apart (ComponeRiga) and appended after room was asked for, against the same rows
    // appended cell by cell to a twin that asked for none: room asked for more rows than come,
    // for fewer, for none, again halfway, with item numbers waiting on earlier rows and copies
    // taken before and between, which keep the rows they held.
    struct Caso {
        int larghezza;
        int riserva;
        int righe;
    };
    const Caso casi[] = {{NumeroColonneVoci, 40, 25}, {NumeroColonneVoci, 5, 25}, {3, 25, 25}, {1, 0, 10}, {30, -3, 8}};
    for (const Caso& c : casi) {
        TabellaVoci t(c.larghezza), atteso(c.larghezza);
        for (TabellaVoci* tab : {&t, &atteso}) {
            tab->AggiungeRiga(QStringLiteral("1\tprima"));
            tab->ImpostaNumeroVoce(1, 7, 3);
        }
        const TabellaVoci primaDellaRiserva = t;
        t.RiservaRighe(c.riserva);
        ASSERT_NO_FATAL_FAILURE(ConfrontaTabelleCelle(t, atteso, "riservata", c.larghezza));
        QList<std::pair<TabellaVoci, TabellaVoci>> copie{{primaDellaRiserva, atteso}};
        for (int i = 0; i < c.righe; ++i) {
            QStringList celle;
            for (int k = 0; k <= (i * 7) % (c.larghezza + 2); ++k)
                celle << QString(qsizetype((i + k) % 5), QChar(u'a' + char16_t((i + k) % 26)));
            QList<QStringView> viste(celle.begin(), celle.end());
            QString testo;
            QList<qint32> limiti(c.larghezza);
            TabellaVoci::ComponeRiga(c.larghezza, viste.constData(), int(viste.size()), testo, limiti.data());
            t.AggiungeRigaComposta(std::move(testo), limiti.constData());
            atteso.AggiungeRiga(celle);
            if (i % 4 == 0) {
                t.ImpostaNumeroVoce(t.Righe() - 1, i, i + 1);
                atteso.ImpostaNumeroVoce(atteso.Righe() - 1, i, i + 1);
            }
            if (i == c.righe / 2) {
                copie.append({t, atteso});
                t.RiservaRighe(c.riserva);
            }
        }
        ASSERT_NO_FATAL_FAILURE(ConfrontaTabelleCelle(t, atteso, "aggiunte", c.larghezza));
        for (const auto& [copia, copiaAttesa] : copie)
            ConfrontaTabelleCelle(copia, copiaAttesa, "copia", c.larghezza);
    }
}
