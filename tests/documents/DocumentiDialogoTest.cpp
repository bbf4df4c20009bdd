// The documents dialog: the names of the definitive copies, the enabling by bill kind, the
// option rules, and the bill written and offered from it.

#include "ComputiDocumenti.h"
#include "core/StatoProgramma.h"
#include "documents/FrmDocumenti.h"
#include "documents/StatoDocumenti.h"
#include "supporto/InterfacciaProva.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(DocumentiDialogo, NomiDefinitivi)
{
    const QString sal = QStringLiteral("SAL_07");
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::Sal, sal), QStringLiteral("SAL07.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::Registro, sal), QStringLiteral("Registro07.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::Certificato, sal), QStringLiteral("Certificato07.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::Libretto, sal), QStringLiteral("Libretto07.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::Sommario, sal), QStringLiteral("Sommario07.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::SalCapitoli, sal), QStringLiteral("SalCapitoli07.Rtf"));
    const QString p = QStringLiteral("Progetto01");
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::ElencoPrezzi, p), QStringLiteral("ElencoPrezziP01.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::Analisi, p), QStringLiteral("Analisi_P01.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::ManodoperaCorpi, p), QStringLiteral("Progetto01_ManodoperaC.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::Sospensione, p, 2), QStringLiteral("Sospensione02.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::Computo, p), QStringLiteral("Progetto01.Rtf"));
}

TEST(DocumentiDialogo, AbilitazioniERegoleDelleOpzioni)
{
    int scheda = -1;
    EXPECT_EQ(StatoDocumenti::SchedaIniziale(scheda, 3), 2);
    EXPECT_EQ(StatoDocumenti::SchedaIniziale(scheda, 3), 0);

    StatoDocumenti s;
    s.tipo = QStringLiteral("sal");
    s.sal = 2;
    s.contaSal = 3;
    // Not the last statement: no "S A L Ultimo" and no closing acts.
    EXPECT_FALSE(s.Visibile(QStringLiteral("chUltimo")));
    EXPECT_FALSE(s.Abilitato(QStringLiteral("cmdAtti(4)")));
    EXPECT_TRUE(s.Abilitato(QStringLiteral("cmdContabili(4)")));
    s.contaSal = 2;
    EXPECT_TRUE(s.Visibile(QStringLiteral("chFinale")));
    s.SpuntaUltimo(true);
    EXPECT_TRUE(s.Abilitato(QStringLiteral("cmdAtti(5)")));
    EXPECT_TRUE(s.Abilitato(QStringLiteral("cmdContabili(4)")));
    s.SpuntaFinale(true);
    EXPECT_FALSE(s.opzioni.ultimo);
    EXPECT_FALSE(s.Abilitato(QStringLiteral("cmdContabili(4)")));
    EXPECT_FALSE(s.Abilitato(QStringLiteral("cmdAtti(3)")));
    StatoDocumenti v;
    v.tipo = QStringLiteral("variante");
    EXPECT_TRUE(v.Abilitato(QStringLiteral("cmdAtti(3)")));
    EXPECT_FALSE(v.Abilitato(QStringLiteral("cmdContabili(2)")));
    EXPECT_FALSE(v.Abilitato(QStringLiteral("chPrezzoNetto")));
    v.massimoRibasso = true;
    EXPECT_TRUE(v.Abilitato(QStringLiteral("chPrezzoNetto")));

    // Price boxes: exactly one ticked, "Con Prezzi" when neither would be.
    v.SpuntaPrezzi(0, false);
    EXPECT_TRUE(v.opzioni.conPrezzi);
    v.SpuntaPrezzi(1, true);
    EXPECT_FALSE(v.opzioni.conPrezzi);
    v.SpuntaPrezzi(1, false);
    EXPECT_TRUE(v.opzioni.conPrezzi);
    v.SpuntaOmetteCodici(true);
    EXPECT_TRUE(v.opzioni.testoPadre);
    v.SpuntaTestoPadre(false);
    EXPECT_FALSE(v.opzioni.ometteCodici);
    // Text rows: down from 1 reads "TUTTO" with an empty last count; up on the last count from there gives 2.
    v.opzioni.primeRighe = QStringLiteral("1");
    v.RigheGiu(0);
    EXPECT_EQ(v.opzioni.primeRighe, QStringLiteral("TUTTO"));
    EXPECT_EQ(v.opzioni.ultimeRighe, QString());
    v.RigheSu(1);
    EXPECT_EQ(v.opzioni.primeRighe, QStringLiteral("2"));
    EXPECT_EQ(v.opzioni.ultimeRighe, QStringLiteral("1"));
}

TEST(DocumentiDialogo, IlComputoScrittoEOfferto)
{
    ValutaLavoro = QStringLiteral("Euro");
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    ComputoDocumenti c(CartellaProva() + QStringLiteral("/Dialogo_Vlm/Progetto01"));
    c.Capitolo(QString(), QString(), QStringLiteral("Scavi"), QStringLiteral("000001"));
    c.Voce(QStringLiteral("A.1"), QStringLiteral("m3"), QStringLiteral("10.00"), QStringLiteral("2.00"),
           QStringLiteral("Scavo"));
    c.Misura(QStringLiteral("Sezione"), QString(), QStringLiteral("2.00"), QString(), QString(),
             QStringLiteral("2.00"));
    MotoreComputo& m = c.Apre();
    SorgenteMotoreComputo() = [&m] { return &m; };
    SchedaDocumenti = -1;
    FrmDocumenti f;
    EXPECT_EQ(f.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex(), 0);
    EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("cmdContabili(2)"))->isEnabled());
    // Unticking "Con Prezzi" leaves it ticked.
    auto* con = f.findChild<QCheckBox*>(QStringLiteral("chConPrezzi(0)"));
    con->click();
    EXPECT_TRUE(con->isChecked());
    f.findChild<QPushButton*>(QStringLiteral("cmdGiu(0)"))->click();
    f.findChild<QPushButton*>(QStringLiteral("cmdGiu(0)"))->click();
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->text(), QStringLiteral("TUTTO"));
    QString definitivo;
    Prova().dialoghi.append([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOpzioniStampe"));
        d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        return 0;
    });
    f.cmdComp_Click();
    SorgenteMotoreComputo() = nullptr;
    EXPECT_TRUE(QFile::exists(CartellaProva() + QStringLiteral("/Dialogo_Vlm/AttiDefinitivi/Progetto01.Rtf")));
    ASSERT_EQ(Prova().apertiConShell.size(), 1);
    EXPECT_TRUE(Prova().apertiConShell.first().endsWith(QStringLiteral("AttiDefinitivi/Progetto01.Rtf")));
}
