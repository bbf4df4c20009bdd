// "Sfoglia ..." of the tariffs window: the chapter of a chaptered tariff chosen in the selector.

#include "SupportoPrezzi.h"

#include "prices/archivi/IndiceTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmIndice.h"
#include "prices/finestre/frmTariffe.h"

#include "core/FileImpostazioni.h"
#include "core/StatoProgramma.h"
#include "supporto/InterfacciaProva.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Reads the first row of the tariff's root index from disk at every call, so comparing two calls
// shows whether the window wrote the file in between.
QString Rigo1(const ProgrammaProva& p)
{
    QString rigo1;
    EXPECT_TRUE(LeggeRigo1Indice(p.prezzari + QStringLiteral("/A Capitoli/0_Indice"), rigo1));
    return rigo1;
}

// Collects the group codes from column 1 of the grid in row order. Rows with no item there are
// skipped, so the list can be shorter than the grid.
QStringList Gruppi(frmTariffe& f)
{
    QStringList gruppi;
    for (int r = 0; r < f.GrigliaGruppi()->rowCount(); ++r) {
        if (f.GrigliaGruppi()->item(r, 1))
            gruppi << f.GrigliaGruppi()->item(r, 1)->text().trimmed();
    }
    return gruppi;
}

// The selector's answer: the chapter whose path ends with fine entered, then O.K. or Annulla.
std::function<int(QDialog&)> SceltaCapitolo(const QString& fine, bool conferma)
{
    return [fine, conferma](QDialog& d) {
        // The queued answer is handed whatever dialog opens. One of another type fails the test
        // and is closed with 0 instead of being dereferenced as a null selector.
        auto* s = dynamic_cast<frmIndice*>(&d);
        EXPECT_NE(s, nullptr);
        if (!s)
            return 0;
        const QStringList& percorsi = s->PercorsiCapitoli();
        int riga = -1;
        // The loop has no early exit, so if several paths end with the same text the last one
        // wins.
        for (int i = 0; i < percorsi.size(); ++i) {
            if (percorsi.at(i).endsWith(fine))
                riga = i;
        }
        EXPECT_GE(riga, 0) << qPrintable(percorsi.join('|'));
        s->EntraRiga(riga);
        conferma ? s->Conferma() : s->Annulla();
        return d.result();
    };
}

} // namespace

TEST(frmTariffe, SfogliaSceglieIlCapitolo)
{
    ProgrammaProva p(QStringLiteral("sfoglia-capitoli"));
    // Set before the load so that the default settings are read from the test's own folder.
    PercorsoImpostazioni = p.cartella + QStringLiteral("/defCOM");
    Messaggi m;
    ASSERT_TRUE(CaricaPrezzari(m));
    ASSERT_TRUE(LeggeImpostazioniDefault(m));
    frmTariffe f;
    // -1 means not found. The two assertions below stop the test before either value is used as a
    // grid row.
    int capitoli = -1, semplice = -1;
    for (int i = 0; i < f.Righe().size(); ++i) {
        if (f.Righe().at(i).nome == QStringLiteral("A Capitoli"))
            capitoli = i;
        if (f.Righe().at(i).nome == QStringLiteral("Ufficiale Prova"))
            semplice = i;
    }
    ASSERT_GE(capitoli, 0);
    ASSERT_GE(semplice, 0);
    auto* sfoglia = f.findChild<QPushButton*>(QStringLiteral("cmdSfoglia"));
    auto* capitolo = f.findChild<QLineEdit*>(QStringLiteral("txtTAR"));
    f.GrigliaTariffe()->setCurrentCell(semplice, 0);
    // The window is never shown here, so isVisible() would be false for every child. isVisibleTo()
    // tells whether the button would appear if the window did.
    EXPECT_FALSE(sfoglia->isVisibleTo(&f));
    f.GrigliaTariffe()->setCurrentCell(capitoli, 0);
    ASSERT_TRUE(sfoglia->isVisibleTo(&f));
    const QString prima = Rigo1(p);
    EXPECT_EQ(Gruppi(f), (QStringList{"E.01", "E.03"}));

    // Cancelled: the tariff keeps its chapter.
    Prova().dialoghi << SceltaCapitolo(QStringLiteral("Idraulici"), false);
    sfoglia->click();
    EXPECT_EQ(Rigo1(p), prima);
    EXPECT_EQ(Gruppi(f), (QStringList{"E.01", "E.03"}));

    // Confirmed: the root index remembers it and the groups are the chapter's.
    Prova().dialoghi << SceltaCapitolo(QStringLiteral("Idraulici"), true);
    sfoglia->click();
    EXPECT_NE(Rigo1(p), prima);
    // Both sides pass through the same extraction, so only the chapter is compared and not the
    // rest of the row.
    EXPECT_EQ(CapitoloDaRigo1(Rigo1(p)), CapitoloDaRigo1(capitolo->text()));
    EXPECT_TRUE(capitolo->text().contains(QStringLiteral("Idraulici"))) << qPrintable(capitolo->text());
    EXPECT_EQ(Gruppi(f), (QStringList{"I.05"}));

    // A chapter without its index is not taken.
    const QString idraulici = Rigo1(p);
    Prova().dialoghi << SceltaCapitolo(QStringLiteral("Mancante"), true);
    sfoglia->click();
    EXPECT_EQ(Rigo1(p), idraulici);
    EXPECT_EQ(Gruppi(f), (QStringList{"I.05"}));
    // Three clicks used the three queued answers. A further dialog would be counted here.
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
    Prova().dialoghiQualsiasi = true; // the window's own closing is not what this test checks
    Prova().messaggiQualsiasi = true;
}
