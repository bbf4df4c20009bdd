#include "core/TabellaVoci.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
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

TEST(TabellaVoci, CelleDiUnaRigaInUnaPassataComeUnaAllaVolta)
{
    // ImpostaCelle against ImpostaCella cell after cell on a twin table: cells growing,
    // shrinking, emptied, rewritten as they were or to their own length, the first and the last
    // column, views into the row itself, columns out of order, numbers and running amounts
    // waiting or kept, on tables of several widths; copies taken along the way keep what they
    // held.
    quint32 seme = 4242;
    auto caso = [&seme](quint32 n) {
        seme = seme * 1103515245u + 12345u;
        return (seme >> 8) % n;
    };
    for (const int larghezza : {NumeroColonneVoci, 3, 1, 30}) {
        TabellaVoci t(larghezza);
        for (int i = 1; i <= 4; ++i) {
            QStringList celle;
            for (int c = 0; c < larghezza; ++c)
                celle << QString(qsizetype(caso(12)), QChar(u'a' + char16_t((i + c) % 26)));
            // Rows of different lengths: some end early and leave their last cells empty.
            t.AggiungeRiga(celle.mid(0, qsizetype(1 + caso(quint32(larghezza)))));
        }
        TabellaVoci atteso = t;
        QList<std::pair<TabellaVoci, TabellaVoci>> copie;
        for (int passo = 0; passo < 2500; ++passo) {
            const int r = int(caso(quint32(t.Righe())));
            if (caso(6) == 0) {
                const int codice = int(caso(1000));
                t.ImpostaNumeroVoce(r, passo, codice);
                atteso.ImpostaNumeroVoce(r, passo, codice);
            }
            if (caso(6) == 0) {
                const double progressivo = double(caso(100000)) / 7;
                const int decimali = int(caso(4));
                t.ImpostaProgressivoVoce(r, progressivo, decimali);
                atteso.ImpostaProgressivoVoce(r, progressivo, decimali);
            }
            // Now and then the twin shares every row of the table, which a write must leave alone.
            if (caso(60) == 0)
                atteso = t;
            if (caso(4) == 0 && t.Colonne() > ColProgressivo) {
                // Amounts read, and so kept as numbers, before the write.
                t.NumeroCellaVoce(r, ColImporto);
                t.NumeroCellaVoce(r, ColProgressivo);
                atteso.NumeroCellaVoce(r, ColImporto);
                atteso.NumeroCellaVoce(r, ColProgressivo);
            }
            QList<int> colonne;
            const int quante = 1 + int(caso(quint32(std::min(6, larghezza))));
            while (colonne.size() < quante) {
                const quint32 scelta = caso(8);
                const int c = scelta == 0 ? 0
                    : scelta == 1         ? larghezza - 1
                    : scelta == 2         ? std::min(int(ColImporto), larghezza - 1)
                    : scelta == 3         ? std::min(int(ColProgressivo), larghezza - 1)
                                          : int(caso(quint32(larghezza)));
                if (!colonne.contains(c))
                    colonne << c;
            }
            if (caso(5) != 0)
                std::sort(colonne.begin(), colonne.end());
            QStringList tenuti; // the values' own strings, alive across both writes
            QList<QStringView> valori;
            bool nellaRiga = false;
            for (const int c : std::as_const(colonne)) {
                // Read on the twin: the table under test keeps its values waiting up to the write.
                const QString vecchio = atteso.Cella(r, c);
                switch (caso(7)) {
                case 0: // as it was
                    tenuti << vecchio;
                    break;
                case 1: // emptied
                    tenuti << QString();
                    break;
                case 2: { // its own length, from some character on changed
                    QString v = vecchio;
                    for (qsizetype i = qsizetype(caso(quint32(v.size()) + 1)); i < v.size(); i += 1 + caso(3))
                        v[i] = QChar(u'0' + char16_t(caso(10)));
                    tenuti << v;
                    break;
                }
                case 3: // shorter
                    tenuti << vecchio.left(qsizetype(caso(quint32(vecchio.size()) + 1)));
                    break;
                case 4:
                    nellaRiga = true;
                    tenuti << QString();
                    break;
                default: // longer or any length
                    tenuti << QString(qsizetype(caso(40)), QChar(u'A' + char16_t(caso(26))));
                    break;
                }
            }
            for (const QString& v : std::as_const(tenuti))
                valori << QStringView(v);
            if (nellaRiga) {
                // One value is a piece of another cell of the very row, as a view into it: for
                // each table a view into its own row, taken after every value waiting is written.
                t.Riga(r);
                atteso.Riga(r);
            }
            QList<QStringView> valoriAtteso = valori;
            if (nellaRiga) {
                const int j = int(caso(quint32(colonne.size())));
                const int altra = int(caso(quint32(larghezza)));
                const QStringView vista = t.VistaCella(r, altra);
                const qsizetype da = vista.isEmpty() ? 0 : qsizetype(caso(quint32(vista.size())));
                const qsizetype lunghezza = qsizetype(caso(8));
                valori[j] = vista.mid(da, lunghezza);
                valoriAtteso[j] = atteso.VistaCella(r, altra).mid(da, lunghezza);
                // Later cells of the same write may move the piece: only the first cell takes it.
                if (j != 0 || caso(2)) {
                    valori[j] = QStringView(tenuti[j]);
                    valoriAtteso[j] = QStringView(tenuti[j]);
                }
            }
            ASSERT_TRUE(t.ImpostaCelle(r, colonne.constData(), valori.constData(), int(colonne.size())));
            for (qsizetype j = 0; j < colonne.size(); ++j)
                ASSERT_TRUE(atteso.ImpostaCella(r, colonne.at(j), valoriAtteso.at(j)));
            if (passo % 400 == 0)
                copie.append({t, atteso});
            ASSERT_NO_FATAL_FAILURE(ConfrontaTabelleCelle(t, atteso, "dopo la scrittura", passo));
        }
        for (const auto& [copia, copiaAttesa] : copie)
            ConfrontaTabelleCelle(copia, copiaAttesa, "copia", larghezza);
    }
}

TEST(TabellaVoci, CelleFuoriTabellaNonScritte)
{
    // A row or any column outside the table: false, and no cell of the row written.
    TabellaVoci t;
    QStringList celle;
    for (int c = 0; c < NumeroColonneVoci; ++c)
        celle << QString::number(c);
    t.AggiungeRiga(celle);
    const QString prima = t.TestoRiga(1);
    const QStringView valori[] = {u"x", u"yy", u"zzz"};
    struct Caso {
        int riga;
        int colonne[3];
    };
    const Caso casi[] = {
        {1, {0, 5, NumeroColonneVoci}},
        {1, {-1, 5, 7}},
        {1, {0, NumeroColonneVoci + 1, 3}},
        {2, {0, 5, 7}},
        {-1, {0, 5, 7}},
        {1, {7, 5, -2}},
    };
    for (const Caso& c : casi) {
        EXPECT_FALSE(t.ImpostaCelle(c.riga, c.colonne, valori, 3)) << c.riga << ' ' << c.colonne[0];
        EXPECT_EQ(t.TestoRiga(1), prima);
    }
    const int dentro[] = {0, 5, NumeroColonneVoci - 1};
    EXPECT_TRUE(t.ImpostaCelle(1, dentro, valori, 3));
    celle[0] = "x";
    celle[5] = "yy";
    celle[NumeroColonneVoci - 1] = "zzz";
    EXPECT_EQ(t.Riga(1), celle);
    EXPECT_TRUE(t.ImpostaCelle(1, dentro, valori, 0));
    EXPECT_EQ(t.Riga(1), celle);
}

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
