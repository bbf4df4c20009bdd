// The built-in safety guideline table and the reference documents of the analyses.

#include "core/TestoFile.h"
#include "prices/archivi/LineeGuida.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(LineeGuida, TabellaIncorporata)
{
    const QList<RigaLineeGuida>& t = TabellaLineeGuida();
    ASSERT_EQ(t.size(), 78);
    EXPECT_EQ(t.first().categoria, "Demolizione a sezione obbligata in breccia");
    EXPECT_EQ(t.last().percentuale, "4.25");
    // Gives the percentage of the first row with this category, or a null QString when none
    // matches, so a missing category fails the comparison below instead of reading past the list.
    auto percentuale = [&t](const QString& categoria) {
        for (const RigaLineeGuida& r : t) {
            if (r.categoria == categoria)
                return r.percentuale;
        }
        return QString();
    };
    EXPECT_EQ(percentuale("Potatura piante"), "1.25");
    EXPECT_EQ(percentuale("Opere a verde"), "0.50");
    // The table depends on the region: Veneto gets an empty list, Lombardia all 78 rows.
    EXPECT_TRUE(LineeGuida("Veneto").isEmpty());
    EXPECT_EQ(LineeGuida("Lombardia").size(), 78);
}

TEST(LineeGuida, DocumentiDiRiferimento)
{
    ListaRiferimentiAnalisi l;
    // Aggiunge returns the row of the new document, which is why its result can be passed straight
    // to at() further down.
    EXPECT_EQ(l.Aggiunge("Prezzario regionale"), 0);
    EXPECT_EQ(l.documenti.at(0).codice, "R01");
    QString messaggio;
    // A list with a single document refuses the deletion and puts the reason in the message.
    EXPECT_FALSE(l.PuoEliminare(&messaggio));
    EXPECT_EQ(messaggio, MessaggiRiferimenti::UnicoDocumento);
    for (const char* t : {"Listino ANAS", "Norma UNI", "Preventivo ditta", "Capitolato"})
        l.Aggiunge(t);
    ASSERT_EQ(l.documenti.size(), 5);

    // Elimina takes the row by reference and may move it: it stays 2 when only the title is
    // cleared, and goes from 4 to 3 when the last row leaves.
    int riga = 2; // R03: its title goes, its code stays
    l.Elimina(riga);
    EXPECT_EQ(riga, 2);
    EXPECT_TRUE(l.documenti.at(2).titolo.isEmpty());
    EXPECT_EQ(l.documenti.at(2).codice, "R03");
    riga = 4; // R05, the last: it leaves, and its number is given again
    l.Elimina(riga);
    EXPECT_EQ(riga, 3);
    ASSERT_EQ(l.documenti.size(), 4);
    EXPECT_EQ(l.documenti.at(l.Aggiunge("Nuovo")).codice, "R05");

    // Sorted by title, R01 not first: deleting the last row only empties it.
    std::sort(l.documenti.begin(), l.documenti.end(), [](const auto& a, const auto& b) { return a.titolo < b.titolo; });
    // The emptied title sorts first, so the order is R03, R02, R05, R04, R01, and row 4 now holds
    // R01.
    ASSERT_NE(l.documenti.first().codice, "R01");
    riga = 4;
    l.Elimina(riga);
    EXPECT_EQ(l.documenti.size(), 5);

    // Written and read back in code order; a line without Tab is a title without code.
    const QString percorso = QDir(CartellaProva()).filePath("0_Riferimenti");
    ASSERT_TRUE(l.Salva(percorso));
    QStringList righe;
    ASSERT_TRUE(LeggeRigheFile(percorso, righe));
    // Appended by hand after the five saved lines, yet it comes back first, because its empty code
    // sorts before R01.
    righe << QStringLiteral("Vecchio documento, città");
    ASSERT_TRUE(ScriveRigheFile(percorso, righe));
    ListaRiferimentiAnalisi letta;
    ASSERT_TRUE(letta.Carica(percorso));
    ASSERT_EQ(letta.documenti.size(), 6);
    EXPECT_EQ(letta.documenti.first().codice, "");
    EXPECT_EQ(letta.documenti.first().titolo, QStringLiteral("Vecchio documento, città"));
    EXPECT_EQ(letta.documenti.at(1).codice, "R01");
    EXPECT_EQ(letta.documenti.last().codice, "R05");
    ListaRiferimentiAnalisi assente;
    // A file that does not exist counts as loaded, with no documents.
    EXPECT_TRUE(assente.Carica(QDir(CartellaProva()).filePath("manca")));
    EXPECT_TRUE(assente.documenti.isEmpty());
}

TEST(LineeGuida, CodiciNuoviMaiRipetuti)
{
    // The new code is one above the highest number in use and gaps stay unfilled: R01, R07, R03
    // give R08. Codes not made of R and digits are ignored, and with none left the count starts at
    // R01.
    const struct {
        const char* nome;
        QStringList codici;
        QString nuovo;
    } casi[] = {
        {"solo R02", {"R02"}, "R03"},
        {"numeri mancanti", {"R01", "R07", "R03"}, "R08"},
        {"senza codici", {"", ""}, "R01"},
        {"codici estranei", {"X9", "R0a", "R04"}, "R05"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ListaRiferimentiAnalisi l;
        for (const QString& codice : caso.codici)
            l.documenti << DocumentoRiferimento{"Documento " + codice, codice};
        EXPECT_EQ(l.documenti.at(l.Aggiunge("Nuovo")).codice, caso.nuovo);
    }
}
