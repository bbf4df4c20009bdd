// The Capitolato reached from the documents dialog on an open project bill: the window starts
// on the program folder's shipped templates with the bill's own amounts, and its print is
// offered as "Capitolato.Rtf" in the work's definitive folder; a progress statement is refused.

#include "ComputiDocumenti.h"
#include "core/Cartelle.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "documents/finestre/FrmDocumenti.h"
#include "documents/finestre/frmCapitolato.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "core/finestre/SalvataggioComandi.h"
#include "supporto/InterfacciaProva.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

int RigaDialogoCapitolato(frmCapitolato& f, const QString& nome)
{
    for (int r = 1; r < f.Righe().Righe(); ++r)
        if (f.Righe().Nome(r) == nome)
            return r;
    return -1;
}

} // namespace

TEST(CapitolatoDialogo, DalDialogoDeiDocumentiConGliImportiDelComputo)
{
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    ASSERT_TRUE(PreparaCartellaProgramma());
    ComputoDocumenti c(CartellaProva() + QStringLiteral("/CapDialogo_Vlm/Progetto01"));
    c.Capitolo(QString(), QString(), QStringLiteral("Scavi"), QStringLiteral("000001"));
    c.Voce(QStringLiteral("A.1"), QStringLiteral("m3"), QStringLiteral("12.50"), QStringLiteral("96.00"),
           QStringLiteral("Scavo di sbancamento"));
    c.Misura(QStringLiteral("Sezione"), QStringLiteral("1"), QStringLiteral("8.00"), QStringLiteral("12.00"), QString(),
             QStringLiteral("96.00"));
    c.Capitolo(QString(), QString(), QStringLiteral("Impianto elettrico"), QStringLiteral("000002"),
               QStringLiteral("C1"));
    c.Voce(QStringLiteral("C.1"), QStringLiteral("cad"), QStringLiteral("450.00"), QStringLiteral("2.00"),
           QStringLiteral("Quadro elettrico"));
    c.Misura(QStringLiteral("Piano terra"), QStringLiteral("2"), QString(), QString(), QString(),
             QStringLiteral("2.00"));
    c.Apre();
    PercorsoCorrente = c.percorso;
    SlotCorrente = 1;
    SalCorrente = 0;
    // The amounts are those the saved header of the project of reference holds: the bill is
    // saved (the dialog asks for it when it has changes).
    ComputiRiferimento(1, 0) = QStringLiteral("Progetto01");
    StatiComputo(1).Modificato = -1;

    FrmDocumenti d;
    Prova().risposte << QMessageBox::Yes;
    QString totale, corpo, definitivo;
    Prova().dialoghi << [&](QDialog& w) {
        EXPECT_EQ(w.objectName(), QStringLiteral("frmCapitolato"));
        auto& f = static_cast<frmCapitolato&>(w);
        const int r = RigaDialogoCapitolato(f, QStringLiteral("importo complessivo dell'appalto"));
        EXPECT_GT(r, 0);
        if (r > 0)
            totale = f.Righe()[r].c[6];
        for (int k = 1; k < f.Righe().Righe(); ++k)
            if (f.Righe()[k].c[1] == QLatin1String("X") && f.Righe()[k].c[4].startsWith(QLatin1String("contratto")))
                corpo = f.Righe()[k].c[4];
        // Every group chosen, then the print and its offer.
        for (const char* nome : {"anticipazione del prezzo non prevista", "acconti a importo minimo"})
            f.ClicGriglia(RigaDialogoCapitolato(f, QString::fromLatin1(nome)), 2);
        Prova().risposte << QMessageBox::Ok; // the sub-field left without a value
        Prova().dialoghi << [&](QDialog& o) {
            EXPECT_EQ(o.objectName(), QStringLiteral("frmOpzioniStampe"));
            definitivo = static_cast<frmOpzioniStampe&>(o).Dati().definitivo;
            return int(QDialog::Rejected);
        };
        EXPECT_FALSE(f.Stampa().isEmpty());
        return int(QDialog::Accepted);
    };
    d.findChild<QPushButton*>(QStringLiteral("cmdProgettuali(0)"))->click();
    EXPECT_EQ(totale, QStringLiteral("2.100,00"));
    EXPECT_EQ(corpo, QStringLiteral("contratto stipulato a misura e a corpo"));
    EXPECT_TRUE(definitivo.endsWith(QStringLiteral("/AttiDefinitivi/Capitolato.Rtf"))) << definitivo.toStdString();
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("in Euro (importo minimo di ciascun acconto)")));
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);

    // A progress statement has no Capitolato.
    d.Stato().sal = 1;
    Prova().risposte << QMessageBox::Ok;
    d.findChild<QPushButton*>(QStringLiteral("cmdProgettuali(0)"))->click();
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("Questa procedura \u00e8 disponibile solamente per Computi di Progetto o di Variante."));
    AffidaComputo(1, nullptr);
}
