// The command of the incidence document: the finished document offered under the bill's name,
// and nothing offered (the user told why) when the bill has no lump-sum part or an earlier
// statement is missing.

#include "ComputiDocumenti.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "documents/finestre/ComandiIncidenze.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "supporto/InterfacciaProva.h"

#include <gtest/gtest.h>

// One bill serves three calls of the command, and the dialogs and messages recorded by Prova()
// accumulate across them. That is why the later checks still expect one dialog: it is the one
// shown by the first call.
TEST(ComandiIncidenze, OffertaOMessaggio)
{
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    const QString cartella = CartellaProva() + QStringLiteral("/Comando_Vlm");
    ComputoDocumenti c(cartella + QStringLiteral("/Progetto01"));
    // The last argument is left out, so the chapter is a measured one without a lump-sum part; the
    // Sicurezza call further down is refused because of this.
    c.Capitolo(QString(), QString(), QStringLiteral("Scavi"), QStringLiteral("000001"));
    c.Voce(QStringLiteral("A.1"), QStringLiteral("m3"), QStringLiteral("10.00"), QStringLiteral("4.00"),
           QStringLiteral("Scavo"));
    // 1 x 2.00 x 2.00 gives 4.00, the quantity declared by the item above, as the two must agree.
    c.Misura(QStringLiteral("Sezione"), QStringLiteral("1"), QStringLiteral("2.00"), QStringLiteral("2.00"), QString(),
             QStringLiteral("4.00"));
    MotoreComputo& m = c.Apre();
    PercorsoCorrente = c.percorso;
    SlotCorrente = 1;
    DatiLavoroDocumenti dati;

    QString definitivo;
    QString temporaneo;
    // The offer is copied out while the dialog is still alive, since the reference belongs to it.
    // The cast is unchecked, so this answer must meet frmOpzioniStampe first. Rejected closes the
    // dialog without accepting the offer.
    Prova().dialoghi.append([&](QDialog& d) {
        const OffertaDocumento& o = static_cast<frmOpzioniStampe&>(d).Dati();
        definitivo = o.definitivo;
        temporaneo = o.temporaneo;
        return int(QDialog::Rejected);
    });
    StampaDocumentoIncidenze(nullptr, m, c.percorso, TipoIncidenza::Manodopera, false, false,
                             QStringLiteral("15/12/2026"), dati);
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{QStringLiteral("frmOpzioniStampe")});
    EXPECT_TRUE(definitivo.endsWith(QStringLiteral("/AttiDefinitivi/Progetto01_Manodopera.Rtf")))
        << definitivo.toStdString();
    EXPECT_FALSE(temporaneo.isEmpty());
    EXPECT_TRUE(Prova().messaggi.isEmpty());

    // No lump-sum part: told, nothing offered.
    Prova().risposte.append(QMessageBox::Ok);
    StampaDocumentoIncidenze(nullptr, m, c.percorso, TipoIncidenza::Sicurezza, true, true, QString(), dati);
    EXPECT_EQ(Prova().dialoghiMostrati.size(), 1);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggioNessunCorpo);

    // A second statement whose first is missing: told, nothing offered.
    Prova().risposte.append(QMessageBox::Ok);
    // Only Progetto01 was written in this folder, so SAL_02 has no SAL_01 before it. The engine is
    // still that of the project: the path alone makes this a second statement.
    StampaDocumentoIncidenze(nullptr, m, cartella + QStringLiteral("/SAL_02"), TipoIncidenza::Manodopera, false, false,
                             QStringLiteral("15/12/2026"), dati);
    EXPECT_EQ(Prova().dialoghiMostrati.size(), 1);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggioSalPrecedentiMancanti);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
}
