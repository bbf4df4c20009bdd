// The price-list document's list extended in the price-list window, and the internal prices
// of an import put into the program's layout.

#include "SupportoPrezzi.h"
#include "core/FileAtomico.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "prices/archivi/ArchivioImportato.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/ricerca/ListaArticoli.h"
#include "prices/ricerca/ListaElenco.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The document's items B.02 and D.01 at table rows 1 and 2.
TabellaVoci TabellaDocumento()
{
    TabellaVoci voci;
    voci.ImpostaRighe(3);
    voci.ImpostaCella(1, ColArticolo, QStringLiteral("B.02"));
    voci.ImpostaCella(2, ColArticolo, QStringLiteral("D.01"));
    return voci;
}

QList<RigaElenco> RigheDocumento()
{
    return {{"1", "B.02", "Mq", QStringLiteral("Listino") + "B.02" + QChar(2)},
            {"2", "D.01", "Mc", QStringLiteral("Listino") + "D.01" + QChar(2)}};
}

} // namespace

TEST(ListaElenco, AggiunteInTestaERifiuti)
{
    ListaArticoliElenco l;
    l.Imposta(RigheDocumento());
    // An article of the document, one without unit, no selection: refused.
    EXPECT_EQ(l.ControllaArticolo(T("Art. B.02 Mq|7.00"), "Listino"), MessaggiLista::GiaInLista("B.02"));
    EXPECT_EQ(l.ControllaArticolo(T("Art. B.00 |"), "Listino"), MessaggiLista::SenzaUnita);
    EXPECT_EQ(l.ControllaArticolo(QString(), "Listino"), MessaggiLista::NessunPrezzo);
    // The same code of another tariff is another article.
    EXPECT_EQ(l.ControllaArticolo(T("Art. B.02 Mq|7.00"), "Altro"), QString());

    l.AggiungeRiga(T("Art. C.05 Kg|1.25"), "Listino", T("Ferro\nlavorato"));
    l.AggiungeRiga(T("Art. A.01 Mq|12.50"), "Altro", T("Scavo"));
    ASSERT_EQ(l.Righe().size(), 4);
    EXPECT_EQ(l.Selezionata(), 0);
    EXPECT_EQ(l.Righe().at(0).codice, "A.01 ->Altro");
    EXPECT_EQ(l.Righe().at(0).unita, T("Mq|12.50"));
    EXPECT_EQ(l.Righe().at(1).codice, "C.05 ->Listino");
    EXPECT_EQ(l.Aggiunte(), 2);
    // Only what was added here can be removed.
    EXPECT_FALSE(l.RimuoveRiga(2));
    EXPECT_FALSE(l.RimuoveRiga(9));
    EXPECT_TRUE(l.RimuoveRiga(0));
    EXPECT_EQ(l.Aggiunte(), 1);
    EXPECT_EQ(l.Righe().at(0).codice, "C.05 ->Listino");
}

TEST(ListaElenco, AllaChiusuraNellaTabellaInOrdineDiCodice)
{
    ListaArticoliElenco l;
    l.Imposta(RigheDocumento());
    l.AggiungeRiga(T("Art. c.05 Kg|1.25"), "Listino", T("Ferro\nlavorato"));
    l.AggiungeRiga(T("Art. A.01 Mq|12.50"), "Altro", T("Scavo"));
    l.AggiungeRiga(T("Art. E.09 Nr|3.00"), "Listino", T("Chiusino"));
    TabellaVoci voci = TabellaDocumento();
    l.UnisceInTabella(voci);
    // Code order, case ignored: A.01, B.02, c.05, D.01, E.09; the document's rows stay theirs.
    ASSERT_EQ(voci.Righe(), 6);
    QStringList codici;
    for (int i = 1; i < voci.Righe(); ++i)
        codici << voci.Cella(i, ColArticolo);
    EXPECT_EQ(codici, QStringList({"A.01", "B.02", "c.05", "D.01", "E.09"}));
    EXPECT_EQ(voci.Cella(1, ColTariffa), "Altro");
    EXPECT_EQ(voci.Cella(1, ColUnita), "Mq");
    EXPECT_EQ(voci.Cella(1, ColPrezzo), "12.50");
    EXPECT_EQ(voci.Cella(3, ColTesto), QStringLiteral("Ferro") + QString(2, QChar(4)) + "lavorato");
    EXPECT_EQ(voci.Cella(5, ColTariffa), "Listino");
    EXPECT_TRUE(voci.Cella(2, ColTariffa).isEmpty());
}

TEST(ArchivioImportato, RiscrittoInRtfConGliStessiArticoli)
{
    QTemporaryDir cartella;
    const QString file = cartella.filePath("0_In1");
    const QByteArray chiaro = B("Art. PI.1 Mq|12.50/11.00\nPavimento in gres\nposato a colla\n"
                                "<Manodopera=20% Sicurezza=2%>\nPavimento\n"
                                "Art. PI.2 Nr|3.00/3.00\nChiusino perchè in ghisa\n<>\n");
    ASSERT_TRUE(ScriveFileAtomico(file, chiaro));
    Messaggi messaggi;
    EXPECT_TRUE(FormattaArchivioImportato(file, messaggi));
    EXPECT_TRUE(messaggi.isEmpty());
    QByteArray letto;
    ASSERT_TRUE(LeggeFileByte(file, letto));
    EXPECT_TRUE(EDocumentoRtf(letto));
    QString testo;
    ASSERT_TRUE(LeggeTestoRicco(file, testo));
    const ArchivioArticoli prima = DivideArchivio(DaCp1252(chiaro)), dopo = DivideArchivio(testo);
    ASSERT_EQ(dopo.articoli.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(dopo.articoli.at(i).intestazione, prima.articoli.at(i).intestazione);
        EXPECT_EQ(dopo.articoli.at(i).testoEsteso, prima.articoli.at(i).testoEsteso);
        EXPECT_EQ(dopo.articoli.at(i).incidenze, prima.articoli.at(i).incidenze);
        EXPECT_EQ(dopo.articoli.at(i).testoRidotto, prima.articoli.at(i).testoRidotto);
    }
    // Reserved characters and apostrophe accents of an imported long text are mended.
    ASSERT_TRUE(ScriveFileAtomico(file, B("Art. PI.3 Mq|1.00/1.00\nMassetto e' pronto\x01\n<>\n")));
    EXPECT_TRUE(FormattaArchivioImportato(file, messaggi));
    ASSERT_TRUE(LeggeTestoRicco(file, testo));
    EXPECT_EQ(DivideArchivio(testo).articoli.value(0).testoEsteso, QString::fromUtf8("Massetto è pronto"));
    // A text before the first article would be lost: the file stays as it is.
    const QByteArray conPremessa = B("Premessa\nArt. PI.1 Mq|1.00/1.00\nTesto\n<>\n");
    ASSERT_TRUE(ScriveFileAtomico(file, conPremessa));
    EXPECT_TRUE(FormattaArchivioImportato(file, messaggi));
    ASSERT_TRUE(LeggeFileByte(file, letto));
    EXPECT_EQ(letto, conPremessa);
    // A missing file: the message.
    EXPECT_FALSE(FormattaArchivioImportato(cartella.filePath("0_In9"), messaggi));
    EXPECT_EQ(messaggi.size(), 1);
}
