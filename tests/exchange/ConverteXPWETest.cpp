// XPWE files read into the records of a PWE file: links by ID, encodings, entities, elements
// wherever they stand, and the files that are no bill.

#include "core/Vocabolario.h"
#include "exchange/ConverteXPWE.h"
#include "exchange/TestiScambio.h"

#include <gtest/gtest.h>

namespace {

// Expected form of a line break inside a price item's description: two marks in a row stand for
// one break, so "Scavo", CR LF, "in terra" is compared as one record. A break in a measurement row
// is expected as plain CR LF instead.
const QString A4X = QString(2, Segno::AcapoTesto);

QStringList RigheX(std::initializer_list<const char*> righe)
{
    QStringList l;
    for (const char* r : righe)
        l << QString::fromUtf8(r);
    return l;
}

struct LetturaX {
    EsitoXPWE esito;
    ListePWE liste;
    QString messaggio;
};

// Bytes go straight to the converter, with no file on disk. The name "prova.xpwe" is only a label
// for the messages, and FileCheNonSonoComputi looks for it there, so changing it here breaks that
// test.
LetturaX Leggi(const QByteArray& byte, bool soloGenerali = false)
{
    LetturaX l;
    l.esito = ConverteXPWEDaByte(byte, QStringLiteral("prova.xpwe"), l.liste, l.messaggio, soloGenerali);
    return l;
}

// The general part and the chapter names of the small bill of these tests; the containers
// around the elements have names of their own, as the reader must not rely on them.
const char* const Generali = R"(
 <PweDatiGenerali>
  <Progetto><Dati><Comune>Comune di Prova</Comune><Provincia>Provincia di Lecco</Provincia>
   <Oggetto>Scuola &quot;Verdi&quot; &amp; palestra</Oggetto><Impresa>Rossi</Impresa></Dati></Progetto>
  <PweDGCapitoliCategorie>
   <PweDGSuperCategorie><Super ID="1"><DesSintetica>Edile</DesSintetica></Super></PweDGSuperCategorie>
   <PweDGCategorie><Cat ID="1"><DesSintetica>Demolizioni</DesSintetica></Cat>
     <Cat ID="2"><DesSintetica>Scavi</DesSintetica></Cat></PweDGCategorie>
   <PweDGSubCategorie><Sub ID="1"><DesSintetica>Uno</DesSintetica></Sub><Sub ID="2"><DesSintetica>Due</DesSintetica></Sub>
     <Sub ID="3"><DesSintetica>Sbancamenti</DesSintetica></Sub></PweDGSubCategorie>
  </PweDGCapitoliCategorie>
 </PweDatiGenerali>)";

// The declaration is pasted as text and corpo is not recoded, so a caller decides separately which
// encoding the document claims and which bytes it holds; Generali is plain ASCII and fits either.
// Chapter links in corpo must name the IDs Generali defines: Super 1, Cat 1 and 2, Sub 1 to 3.
QByteArray Documento(const QByteArray& corpo, const char* dichiarazione = R"(<?xml version="1.0" encoding="UTF-8"?>)")
{
    return QByteArray(dichiarazione) + "\n<Documento>" + Generali + corpo + "</Documento>\n";
}

TEST(LetturaXPWE, ArticoliEMisureLegatiPerID)
{
    const LetturaX l = Leggi(Documento(R"(
 <Misurazioni><PweElencoPrezzi>
  <EPItem ID="7"><Tariffa>A.01</Tariffa><DesEstesa>Scavo&#13;&#10;in terra</DesEstesa><UnMisura>mc</UnMisura>
   <Prezzo1>12.5</Prezzo1></EPItem>
 </PweElencoPrezzi>
 <PweVociComputo>
  <VCItem ID="1"><IDEP>7</IDEP><Quantita>30</Quantita><IDSpCat>1</IDSpCat><IDCat>2</IDCat><IDSbCat>3</IDSbCat>
   <Righe><Rigo ID="1"><Descrizione>Area A</Descrizione><PartiUguali>2</PartiUguali><Lunghezza>5</Lunghezza>
     <Larghezza/><HPeso>1</HPeso><Quantita>10</Quantita><Flags>1</Flags></Rigo></Righe></VCItem>
 </PweVociComputo></Misurazioni>)"));
    ASSERT_EQ(l.esito, EsitoXPWE::Letto) << l.messaggio.toStdString();
    EXPECT_EQ(l.liste.generali,
              RigheX({"@aComune di Prova", "@bProvincia di Lecco", "@dScuola \"Verdi\" & palestra", "@gEdile|",
                      "@hDemolizioni|Scavi|", "@jUno|Due|Sbancamenti|"}));
    EXPECT_EQ(l.liste.listino,
              QStringList({QStringLiteral("@VA.01"), QStringLiteral("@DScavo") + A4X + QStringLiteral("in terra"),
                           QStringLiteral("@Umc"), QStringLiteral("@P12.5||||")}));
    // The three chapter links become "@B" from IDCat 2, "@E" from IDSbCat 3 and "@W" from IDSpCat
    // 1. In the row the empty Larghezza keeps its place between two bars, Flags 1 becomes "10000",
    // and the item's own Quantita of 30 yields no record.
    EXPECT_EQ(l.liste.misure, RigheX({"@VA.01", "@B2", "@E3", "@W1", "@MArea A|2|5||1|10000|10"}));
}

TEST(LetturaXPWE, ElementiFuoriOrdineIdConBuchiEVuoti)
{
    // Items before the price list, fields of a row in any order, chapter IDs with gaps and not
    // in order, empty elements in each of their forms, the price list's own chapters beside.
    const QByteArray file = R"(<?xml version="1.0"?>
<Radice>
 <PweVociComputo>
  <VCItem ID="40"><Righe>
    <Rigo><Flags>0</Flags><Quantita>6.25</Quantita><Lunghezza>2,5</Lunghezza><Larghezza></Larghezza>
      <HPeso> </HPeso><PartiUguali>1</PartiUguali><Descrizione>Primo
tratto</Descrizione></Rigo>
    <Rigo><Descrizione/><Lunghezza>1</Lunghezza><Quantita>1</Quantita></Rigo></Righe>
   <IDSbCat>30</IDSbCat><IDCat>0</IDCat><IDSpCat>10</IDSpCat><Quantita>7.25</Quantita><IDEP>900001</IDEP></VCItem>
 </PweVociComputo>
 <PweDatiGenerali>
  <PweDGCapitoliCategorie>
   <PweDGSubCategorie><Sub ID="30"><DesSintetica>Terza</DesSintetica></Sub>
    <Sub ID="5"><DesSintetica>Prima</DesSintetica></Sub></PweDGSubCategorie>
   <PweDGSuperCapitoli><Cap ID="1"><DesSintetica>Capitolo del prezzario</DesSintetica></Cap></PweDGSuperCapitoli>
   <PweDGSuperCategorie><Super ID="10"><DesSintetica>Strade</DesSintetica></Super></PweDGSuperCategorie>
  </PweDGCapitoliCategorie>
 </PweDatiGenerali>
 <PweElencoPrezzi>
  <EPItem ID="900001"><Prezzo1>4</Prezzo1><UnMisura>m</UnMisura><DesEstesa>Cordolo
</DesEstesa><Tariffa>S.3</Tariffa><Capitolo><DesSintetica>altro</DesSintetica></Capitolo></EPItem>
  <EPItem ID="3"><Tariffa></Tariffa><DesEstesa>Senza codice</DesEstesa><UnMisura/><Prezzo1>1</Prezzo1></EPItem>
 </PweElencoPrezzi>
</Radice>)";
    // The line break at the end of "Cordolo" has to vanish, and the DesSintetica nested in that
    // item's Capitolo must not reach the records.
    const LetturaX l = Leggi(file);
    ASSERT_EQ(l.esito, EsitoXPWE::Letto) << l.messaggio.toStdString();
    // No general data are present, so "@a", "@b" and "@d" stay as bare records, and so does "@h"
    // for want of categories. Subcategories are put in ID order, 5 before 30, and the Cap of the
    // price list's own chapters is left out.
    EXPECT_EQ(l.liste.generali, RigheX({"@a", "@b", "@d", "@gStrade|", "@h", "@jPrima|Terza|"}));
    // Price items in the order of their IDs; one without code gets one of its own.
    EXPECT_EQ(l.liste.listino,
              RigheX({"@VVlm001", "@DSenza codice", "@U", "@P1||||", "@VS.3", "@DCordolo", "@Um", "@P4||||"}));
    // Chapter records hold positions, not IDs: subcategory 30 is second after 5, hence "@E2",
    // category 0 gives "@B0", and super category 10 is the only one, hence "@W1". A missing Flags
    // counts as "00000", a blank HPeso as empty, and "2,5" keeps its comma.
    EXPECT_EQ(l.liste.misure,
              QStringList({QStringLiteral("@VS.3"), QStringLiteral("@B0"), QStringLiteral("@E2"), QStringLiteral("@W1"),
                           QStringLiteral("@MPrimo\r\ntratto|1|2,5|||00000|6.25"), QStringLiteral("@M||1|||00000|1")}));
}

// Special characters of the input are written as byte escapes, so its encoding does not depend on
// that of the source. The literal is cut after \x99 because a hex escape takes every hex digit
// that follows, and it would swallow the "a" of "aperto".
TEST(LetturaXPWE, CodificheEntitaECaratteri)
{
    // windows-1252 from the declaration; entities of the XML, character references and
    // undeclared HTML entities.
    const QByteArray cp1252 = Documento(
        "<PweElencoPrezzi><EPItem ID=\"1\"><Tariffa>B.1</Tariffa><DesEstesa>Citt\xE0 \x80 &#232; "
        "&egrave;&nbsp;&apos;x&apos;"
        "</DesEstesa><UnMisura>m\xB2</UnMisura><Prezzo1>2</Prezzo1></EPItem></PweElencoPrezzi>"
        "<PweVociComputo><VCItem><IDEP>1</IDEP><R><Descrizione>Vano</Descrizione><Quantita>1</Quantita></R></VCItem>"
        "</PweVociComputo>",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>");
    LetturaX l = Leggi(cp1252);
    ASSERT_EQ(l.esito, EsitoXPWE::Letto) << l.messaggio.toStdString();
    // Byte 80 tells windows-1252 from Latin-1: it is the euro sign in the first and a control
    // character in the second. &egrave; is not one of XML's five predefined entities and nothing
    // in the document declares it, yet it must give the same letter as &#232;.
    EXPECT_EQ(l.liste.listino.value(1), QString::fromUtf8("@DCittà € è è 'x'"));
    EXPECT_EQ(l.liste.listino.value(2), QString::fromUtf8("@Um²"));

    // UTF-8 as real files write it: multiplication sign, "ø" and the typographic apostrophe
    // in the forms the program keeps.
    l = Leggi(Documento("<PweElencoPrezzi><EPItem ID=\"1\"><Tariffa>B.1</Tariffa><DesEstesa>Tubo \xC3\x98 20 "
                        "\xC3\xB8 3 \xC3\x97 4 all\xE2\x80\x99"
                        "aperto, \xC3\xA0 \xC2\xBD</DesEstesa>"
                        "<UnMisura>m</UnMisura><Prezzo1>2</Prezzo1></EPItem></PweElencoPrezzi>"
                        "<PweVociComputo><VCItem><IDEP>1</IDEP></VCItem></PweVociComputo>"));
    ASSERT_EQ(l.esito, EsitoXPWE::Letto) << l.messaggio.toStdString();
    // "ø" becomes "Ø", the multiplication sign "x" and the typographic apostrophe a straight one,
    // while "à" and "½" pass unchanged.
    EXPECT_EQ(l.liste.listino.value(1), QString::fromUtf8("@DTubo Ø 20 Ø 3 x 4 all'aperto, à ½"));
}

// Each of the bits 1, 2, 4 and 8 sets one place, from the left: 3 is 1 + 2 and gives "11000", 9 is
// 1 + 8 and gives "10010". Bit 16 sets nothing, and the fifth place stays 0 in each case.
TEST(LetturaXPWE, FlagsComeInsiemeDiBit)
{
    struct Caso {
        int flags;
        const char* campo;
    };
    for (const Caso& c : {Caso{0, "00000"}, Caso{1, "10000"}, Caso{2, "01000"}, Caso{3, "11000"}, Caso{4, "00100"},
                          Caso{8, "00010"}, Caso{9, "10010"}, Caso{16, "00000"}})
        EXPECT_EQ(CampoFlags(c.flags), QString::fromLatin1(c.campo)) << c.flags;
}

TEST(LetturaXPWE, FileCheNonSonoComputi)
{
    // The price list shared by the cases below: article A with ID 1. A case that links to IDEP 1
    // has a link that resolves, so what it reports comes from something else in it.
    const QByteArray articolo = "<PweElencoPrezzi><EPItem ID=\"1\"><Tariffa>A</Tariffa></EPItem></PweElencoPrezzi>";
    struct Caso {
        QByteArray byte;
        EsitoXPWE esito;
        QString messaggio;
    };
    // The cut at 400 bytes falls inside Generali, so that document ends with elements still open.
    // E0 followed by "<" is no valid UTF-8 sequence, which contradicts the declared encoding. The
    // two numbers of twenty digits are larger than a 64-bit integer holds, and IDCat 7 is not
    // among categories 1 and 2 of Generali.
    const QList<Caso> casi = {
        {"Non sono XML", EsitoXPWE::Errato, QStringLiteral("non è un file XML valido")},
        {Documento(articolo + "<PweVociComputo><VCItem><IDEP>1</IDEP>").left(400), EsitoXPWE::Errato,
         QStringLiteral("è incompleto")},
        {Documento(articolo, "<?xml version=\"1.0\" encoding=\"klingon-8\"?>"), EsitoXPWE::Errato,
         QStringLiteral("codifica dei caratteri sconosciuta: \"klingon-8\"")},
        {Documento(articolo
                   + "<PweVociComputo><VCItem><IDEP>1</IDEP><R><Descrizione>Citt\xE0</Descrizione></R>"
                     "</VCItem></PweVociComputo>"),
         EsitoXPWE::Errato, QStringLiteral("non scritti nella codifica che dichiara (UTF-8)")},
        {"<?xml version=\"1.0\"?><Altro><EPItem ID=\"1\"/></Altro>", EsitoXPWE::NonXPWE, TestiScambio::NonXPWE},
        {Documento(articolo), EsitoXPWE::SoloListino, QStringLiteral("soltanto un elenco prezzi")},
        {Documento(articolo + "<PweContabilita><VCItem><IDEP>1</IDEP></VCItem></PweContabilita>"),
         EsitoXPWE::Contabilita, QStringLiteral("contabilità")},
        {Documento(articolo + "<PweVociComputo><VCItem><IDEP>2</IDEP></VCItem></PweVociComputo>"), EsitoXPWE::Errato,
         QStringLiteral("la voce di computo n. 1 rimanda all'articolo di elenco prezzi con ID \"2\"")},
        {Documento("<PweElencoPrezzi><EPItem ID=\"-4\"><Tariffa>A</Tariffa></EPItem></PweElencoPrezzi>"
                   "<PweVociComputo><VCItem><IDEP>1</IDEP></VCItem></PweVociComputo>"),
         EsitoXPWE::Errato, QStringLiteral("l'elemento EPItem ha un identificativo (ID) non valido: \"-4\"")},
        {Documento(articolo
                   + "<PweVociComputo><VCItem><IDEP>1</IDEP><IDCat>99999999999999999999</IDCat></VCItem>"
                     "</PweVociComputo>"),
         EsitoXPWE::Errato, QStringLiteral("IDCat ha un identificativo (ID) non valido")},
        {Documento(articolo + "<PweVociComputo><VCItem><IDEP>1</IDEP><IDCat>7</IDCat></VCItem></PweVociComputo>"),
         EsitoXPWE::Errato, QStringLiteral("rimanda a una categoria (IDCat = 7)")},
        // A set of flags is a whole number a row's bits fit in: anything else is no set.
        {Documento(articolo
                   + "<PweVociComputo><VCItem><IDEP>1</IDEP><R><Flags>77777777777777777777</Flags></R></VCItem></"
                     "PweVociComputo>"),
         EsitoXPWE::Errato,
         QStringLiteral("la voce di computo n. 1 ha un valore di Flags non valido: \"77777777777777777777\"")},
        {Documento(articolo
                   + "<PweVociComputo><VCItem><IDEP>1</IDEP><R><Flags>-1</Flags></R></VCItem></PweVociComputo>"),
         EsitoXPWE::Errato, QStringLiteral("ha un valore di Flags non valido: \"-1\"")},
        {Documento(articolo
                   + "<PweVociComputo><VCItem><IDEP>1</IDEP><R><Flags>2.5</Flags></R></VCItem></PweVociComputo>"),
         EsitoXPWE::Errato, QStringLiteral("ha un valore di Flags non valido: \"2.5\"")},
    };
    for (const Caso& c : casi) {
        const LetturaX l = Leggi(c.byte);
        EXPECT_EQ(l.esito, c.esito) << c.messaggio.toStdString();
        EXPECT_TRUE(l.messaggio.contains(c.messaggio)) << l.messaggio.toStdString();
        // For NonXPWE the text alone is checked; every other outcome in the table has to name the
        // file it speaks of.
        if (c.esito != EsitoXPWE::NonXPWE) {
            EXPECT_TRUE(l.messaggio.contains(QStringLiteral("prova.xpwe"))) << l.messaggio.toStdString();
        }
    }
}

TEST(LetturaXPWE, SoloDatiGeneraliEAnnullamento)
{
    QByteArray voci =
        "<PweElencoPrezzi><EPItem ID=\"1\"><Tariffa>A</Tariffa></EPItem></PweElencoPrezzi><PweVociComputo>";
    for (int i = 0; i < 3000; ++i)
        voci += "<VCItem><IDEP>1</IDEP></VCItem>";
    voci += "</PweVociComputo>";
    LetturaX l = Leggi(Documento(voci), true);
    ASSERT_EQ(l.esito, EsitoXPWE::Letto);
    // One record each for "@a", "@b", "@d", "@g", "@h" and "@j".
    EXPECT_EQ(l.liste.generali.size(), 6);
    EXPECT_TRUE(l.liste.misure.isEmpty());
    ListePWE liste;
    QString messaggio;
    // The callback answers true whenever asked, so the first question ends the read. The bill must
    // be long enough for the question to be put at least once, which matters if the 3000 items are
    // ever cut down.
    EXPECT_EQ(
        ConverteXPWEDaByte(Documento(voci), QStringLiteral("x.xpwe"), liste, messaggio, false, [] { return true; }),
        EsitoXPWE::Annullato);
}

} // namespace
