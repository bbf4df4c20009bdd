#pragma once
// A small work under progress statements for the tests of the merged quantities, the register
// summary and the quantity check: the project of reference and three statements, each bill with
// its prices companion, written in the stored format.
//
//   Progetto01  chapter 1: A.1 10 m3, B.1 20 m, B.10 5 m, D.1 2 m2
//               chapter 2: P.1 8 (10 % of B.1, m), PQ.1 100 (%% of 5000)
//   SAL_01      chapter 1: A.1 4, B.1 8, B.10 1
//               chapter 2: P.1 2, PQ.1 2, an item without code 1 cad, CorpiDopera C.1 1
//               chapter 3 "ONERI SICUREZZA": S.1 1
//   SAL_02      chapter 1: A.1 3, B.1 6, B.10 2, D.1 5
//               chapter 2: PQ.1 3, an item without code 2 cad
//   SAL_03      chapter 1: B.1 6
//               chapter 2: A.1 5, P.1 2, PQ.1 1
// Prices of T1: A.1 10, B.1 50, B.10 30, D.1 20, S.1 500; the reference of P.1 (B.1) is in
// "0_Rif" at 50; B.10 is new price "Np007" in "0_Cor".

#include "core/Importi.h"
#include "core/NomiComputo.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/file/ListeLavoro.h"
#include "worksheet/file/SalvataggioComputo.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/motore/SalPrecedenti.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace ProvaQuantitaSal {

struct Voce {
    QString ta = QStringLiteral("T1");
    QString ar;
    QString um;
    double pt = 0; // list price; the percentage for "%", the base amount for "%%"
    double qt = 0;
    int capitolo = 1;
    QString ts;
    QString rif;
    QString umrif;
};

inline Voce Art(const QString& ar, const QString& um, double pt, double qt, int capitolo, const QString& ts)
{
    Voce v;
    v.ar = ar;
    v.um = um;
    v.pt = pt;
    v.qt = qt;
    v.capitolo = capitolo;
    v.ts = ts;
    return v;
}

inline Voce Percento(double percentuale, double qt, int capitolo)
{
    Voce v = Art(QStringLiteral("P.1"), QStringLiteral("%"), percentuale, qt, capitolo,
                 QStringLiteral("Sovrapprezzo per lavori in presenza di traffico"));
    v.rif = QStringLiteral("B.1");
    v.umrif = QStringLiteral("m");
    return v;
}

inline Voce SenzaCodice(double qt, int capitolo)
{
    Voce v = Art(QString(Parola::SenzaCodice), QStringLiteral("cad"), 100, qt, capitolo, QStringLiteral("Nolo gru"));
    v.ta.clear();
    return v;
}

inline QString Importo(const Voce& v)
{
    double prezzo = v.pt;
    if (v.um == QLatin1String("%"))
        prezzo = v.pt * 50 / 100; // of B.1
    double importo = prezzo * v.qt;
    if (v.um == QLatin1String("%%"))
        importo /= 100;
    return QString::number(importo, 'f', 2);
}

inline QString TestataCapitolo(const QString& titolo, int k)
{
    if (titolo == Parola::OneriSicurezza)
        return titolo + Segno::FineTitolo + QStringLiteral("0101%1").arg(k, 2, 10, QLatin1Char('0'));
    return QString(Segno::SeparatoreTitolo) + QLatin1Char('/') + Segno::SeparatoreTitolo + QLatin1Char('/') + titolo
        + Segno::FineTitolo + QStringLiteral("0101%1").arg(k, 2, 10, QLatin1Char('0'));
}

// The bill and its companion; ic of each item is its code row in the chapter.
inline void ScriveComputo(const QString& percorso, const QString& riga1, const QString& riga5,
                          const QStringList& capitoli, const QList<Voce>& voci)
{
    const QString f(Segno::Foglio);
    QStringList righe = {riga1,     QStringLiteral("0"),
                         QString(), QStringLiteral("0-"),
                         riga5,     QString(4, Segno::Titolo) + QStringLiteral("3Lavoro di prova")};
    QStringList prezzi = {QString(Segno::ImportoExtra)};
    int numero = 0;
    for (int k = 1; k <= capitoli.size(); ++k) {
        const QString testata = TestataCapitolo(capitoli.at(k - 1), k);
        righe << testata + QStringLiteral("\t") + f;
        prezzi << QString(Segno::Separatore2) + testata + Segno::Separatore1;
        int ic = 1;
        for (const Voce& v : voci) {
            if (v.capitolo != k)
                continue;
            ++numero;
            const QString q = QString::number(v.qt, 'f', 2);
            righe << QString::number(numero).leftJustified(30) + Segno::Marcatore + QStringLiteral("\t\t\t\t\t\t\t");
            righe << QStringLiteral("Misura\t") + f + QStringLiteral("\t\t") + q + QStringLiteral("\t\t\t=\t") + q;
            QStringList c(NumeroColonneVoci);
            c[ColNumero] = QString::number(numero).rightJustified(4);
            c[ColArticolo] = v.ar;
            c[ColTariffa] = v.ta;
            c[ColCapitolo] = QString::number(k);
            c[ColRigoCodice] = QString::number(ic);
            c[ColUnita] = v.um;
            c[ColQuantita] = q;
            c[ColPrezzoTariffa] = QString::number(v.pt, 'g', 15);
            const bool percento = v.um.startsWith(QLatin1Char('%'));
            c[ColPrezzo] = percento ? QString::number(v.pt, 'g', 15) : QString::number(v.pt, 'f', 2);
            c[ColImporto] = Importo(v);
            c[ColTesto] = v.ts;
            c[ColRiferimento] = v.rif;
            c[ColUnitaRiferimento] = v.umrif;
            c[ColChiave] = v.ta + v.ar + Segno::Separatore2 + v.rif;
            prezzi << c.join(QLatin1Char('\t'));
            ic += 2;
        }
        righe << QStringLiteral("\t") + f + QStringLiteral("\t\t\t\t\t\t");
    }
    righe << QString(Segno::FineComputo);
    ScriveFileProva(percorso, righe);
    ScriveFileProva(percorso + QStringLiteral("_Prz"), prezzi);
}

inline QString RigaUnoSal()
{
    return QStringLiteral("Copiato da Sal") + Segno::Separatore1 + QStringLiteral("2");
}

// The work in a fresh folder of the test; its path.
inline QString LavoroProva(const QString& nome = QStringLiteral("Prova_Vlm"))
{
    const QString cartella = CartellaProva() + QStringLiteral("/quantita/") + nome;
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    const QStringList capitoli = {QStringLiteral("Scavi"), QStringLiteral("Opere")};
    const QString progetto = QStringLiteral("01/02/2024") + Segno::Separatore1 + QStringLiteral("2");
    ScriveComputo(cartella + QStringLiteral("/Progetto01"), progetto, QStringLiteral("0"), capitoli,
                  {Art("A.1", "m3", 10, 10, 1, "Scavo di sbancamento"), Art("B.1", "m", 50, 20, 1, "Cordolo"),
                   Art("B.10", "m", 30, 5, 1, "Rinterro"), Art("D.1", "m2", 20, 2, 1, "Massetto"), Percento(10, 8, 2),
                   Art("PQ.1", "%%", 5000, 100, 2, "Oneri di discarica")});
    const QString riga5 = QStringLiteral("0/Progetto01");
    ScriveComputo(cartella + QStringLiteral("/SAL_01"), RigaUnoSal(), riga5,
                  {QStringLiteral("Scavi"), QStringLiteral("Opere"), QString(Parola::OneriSicurezza)},
                  {Art("A.1", "m3", 10, 4, 1, "Scavo di sbancamento"), Art("B.1", "m", 50, 8, 1, "Cordolo"),
                   Art("B.10", "m", 30, 1, 1, "Rinterro"), Percento(10, 2, 2),
                   Art("PQ.1", "%%", 5000, 2, 2, "Oneri di discarica"), SenzaCodice(1, 2),
                   [] {
                       Voce v = Art("C.1", "cad", 1000, 1, 2, "Impianto elettrico");
                       v.ta = QStringLiteral("CorpiDopera");
                       return v;
                   }(),
                   Art("S.1", "cad", 500, 1, 3, "Recinzione di cantiere")});
    ScriveComputo(cartella + QStringLiteral("/SAL_02"), RigaUnoSal(), riga5, capitoli,
                  {Art("A.1", "m3", 10, 3, 1, "Scavo di sbancamento"), Art("B.1", "m", 50, 6, 1, "Cordolo"),
                   Art("B.10", "m", 30, 2, 1, "Rinterro"), Art("D.1", "m2", 20, 5, 1, "Massetto"),
                   Art("PQ.1", "%%", 5000, 3, 2, "Oneri di discarica"), SenzaCodice(2, 2)});
    ScriveComputo(cartella + QStringLiteral("/SAL_03"), RigaUnoSal(), riga5, capitoli,
                  {Art("B.1", "m", 50, 6, 1, "Cordolo"), Art("A.1", "m3", 10, 5, 2, "Scavo di sbancamento"),
                   Percento(10, 2, 2), Art("PQ.1", "%%", 5000, 1, 2, "Oneri di discarica")});
    ScriveFileProva(cartella + QStringLiteral("/0_Rif"), {QStringLiteral("B.1\tT1"), QStringLiteral("m\t50")});
    ScriveFileProva(cartella + QStringLiteral("/0_Cor"),
                    {QStringLiteral("T1B.10") + Segno::Separatore2,
                     RigaCorretto({QStringLiteral("B.10"), QStringLiteral("Np007"), QStringLiteral("m")})});
    return cartella;
}

// A bill opened in slot 1 as the worksheet opens the editable bill: for a statement the earlier
// statements' and the reference's quantities read; the bill loaded and its totals computed. With
// `azzera` the program's state starts afresh first.
struct ComputoApertoProva {
    DatiFoglio foglio;
    std::unique_ptr<MotoreComputo> motore;
    QString percorso;

    explicit ComputoApertoProva(const QString& p, bool azzera = false)
        : percorso(p)
    {
        if (azzera)
            AzzeraStatoProgramma();
        ValutaLavoro = ValutaEuro;
        DecimaliImporti = 2;
        SlotCorrente = 1;
        PercorsoCorrente = percorso;
        SalCorrente = NumeroSal(percorso);
        ImpostaDidascaliaComputo(1, percorso);
        if (SalCorrente > 0)
            LeggeSalPrecedenti(percorso, 1);
        QStringList messaggi;
        EXPECT_TRUE(CaricaComputo(foglio, 1, percorso, messaggi)) << messaggi.join('\n').toStdString();
        motore = std::make_unique<MotoreComputo>(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
        motore->CalcolaTotaliApertura();
    }
};
using SalAperto = ComputoApertoProva;

} // namespace ProvaQuantitaSal
