/*
 * Sets up a small program folder with two tariffs, points the environment at it and loads the
 * price lists, so that imports can run against known prices. A ProgrammaScambio object must exist
 * while such tests run, since its destructor puts the environment variable back. The rest supplies
 * the input and the checks: one bill written both as PWE and as XPWE, a ready import request, and
 * readers that return the bytes of a file or of a whole folder.
 */
#include "SupportoScambio.h"

#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QMap>

namespace {

// Pass text with bare "\n" only: a "\r\n" already present would become "\r\r\n".
QByteArray Cp(const QString& testo)
{
    QString t = testo;
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return ACp1252(t);
}

} // namespace

// The old value of the variable is saved in the initializer list, before the body overwrites it.
ProgrammaScambio::ProgrammaScambio()
    : cartella(CartellaProva() + QStringLiteral("/ProgrammaScambio"))
    , vecchio_(qgetenv("VELMIRAN_PROGRAMMA"))
{
    // Starts from an empty folder, so that nothing written by an earlier run can be found by the
    // tests.
    QDir(cartella).removeRecursively();
    qputenv("VELMIRAN_PROGRAMMA", cartella.toLocal8Bit());
    const QString p = cartella + QStringLiteral("/Prezzari/");
    // Each code in the index is also the name of the file that holds its articles: A.01 and A.02
    // here, S in the second tariff.
    ScriveByteProva(p + QStringLiteral("Prova Edile/0_Indice"),
                    Cp(QStringLiteral("Euro\nA.01\tScavi\nA.02\tMurature\n")));
    // The bill of ComputoOgniRigo repeats these codes, units, prices and texts by hand, so a
    // change here must be made there too.
    ScriveByteProva(
        p + QStringLiteral("Prova Edile/A.01"),
        Cp(QStringLiteral("Art. A.01.01 Mc\u00A812.50\nScavo di sbancamento\n\u00ABManodopera=10% "
                          "Sicurezza=1%\u00BB\n\nArt. A.01.02 Mc\u00A88.00\nScavo a sezione\n\u00AB\u00BB\n\n")));
    ScriveByteProva(p + QStringLiteral("Prova Edile/A.02"),
                    Cp(QStringLiteral("Art. A.02.01 Mq\u00A845.00\nMuratura\n\u00AB\u00BB\n\n")));
    ScriveByteProva(p + QStringLiteral("Prova Edile/SchemaCodice.Txt"), Cp(QStringLiteral("Schema\tA.|00.|00\n")));
    ScriveByteProva(p + QStringLiteral("Seconda Tariffa/0_Indice"), Cp(QStringLiteral("Euro\nS\tStrade\n")));
    ScriveByteProva(p + QStringLiteral("Seconda Tariffa/S"),
                    Cp(QStringLiteral("Art. S.10 Ml\u00A820.00\nCordolo\n\u00AB\u00BB\n\nArt. S.20 %\u00A85.00\n"
                                      "Maggiorazione\n\u00AB\u00BB\n\n")));
    ScriveByteProva(p + QStringLiteral("Seconda Tariffa/SchemaCodice.Txt"), Cp(QStringLiteral("Schema\tA.|00\n")));
    Messaggi messaggi;
    // No path is passed, so the variable and the files must be in place before this call. The
    // messages are not looked at.
    CaricaPrezzari(messaggi);
    TariffeLavoro.Ridimensiona(2, false);
    const QString nomi[2] = {QStringLiteral("Prova Edile"), QStringLiteral("Seconda Tariffa")};
    // The same schemas are written in the SchemaCodice.Txt files and in RichiestaProva; keep the
    // three alike. "A.|00.|00" has the shape of A.01.01, and "A.|00" that of S.10.
    const QString schemi[2] = {QStringLiteral("A.|00.|00"), QStringLiteral("A.|00")};
    for (int i = 0; i < 2; ++i) {
        // Tariffs are numbered from 1 in this table, hence i + 1.
        TariffeLavoro(0, i + 1, 0) = QStringLiteral("Euro");
        TariffeLavoro(1, i + 1, 0) = nomi[i];
        TariffeLavoro(5, i + 1, 0) = schemi[i];
    }
}

// Only the variable is put back: the files, the loaded price lists and TariffeLavoro stay as they
// are.
ProgrammaScambio::~ProgrammaScambio()
{
    qputenv("VELMIRAN_PROGRAMMA", vecchio_);
}

// An existing folder is kept with its files, so tests that need an empty one must use different
// names.
QString ProgrammaScambio::Lavoro(const QString& nome) const
{
    const QString c = cartella + QStringLiteral("/Lavori/") + nome;
    QDir().mkpath(c);
    return c;
}

// Seven measured items over six prices, with A.1.1 used twice. @W, @B and @E are positions counted
// from 1 in the lists @g, @h and @j: NP.1 has W2, B3 and E4, that is Impianti, Linee and Dorsali.
// Some data differ from the tariffs on purpose of coverage: A.1.1 stands beside the tariff's
// A.01.01, units are in lower case, and EL.5 is in neither tariff.
QByteArray PWEProva()
{
    // Quantities agree with their rows: 30 + 14 = 44 for the first A.1.1, and 12.50 - 2 = 10.50
    // for S.10, whose deduction has positive dimensions, a flag and a negative result. In
    // "Parete", (1.20+0.80)/2 is 1 and 3/2 is 1.5, so 5 x 1 x 1.5 gives 7.5.
    return Cp(QStringLiteral(
        "\n\n\n@;Inizio Dati Generali\n@aCitt\u00E0 di Prova\n@bProvincia di Lecco\n@dScuola Verdi\n@fRossi\n"
        "@gEdile|Impianti|\n@hScavi|Murature|Linee|\n@jSbancamenti|Fondazioni|Elevazioni|Dorsali|\n"
        "@;Fine Dati Generali\n@;Inizio Voci di Listino\n"
        "@VA.1.1\n@DScavo di sbancamento\nin terra\n@Umc\n@P12.50||||\n"
        "@VS.10\n@DCordolo\n@Uml\n@P20||||\n"
        "@VNP.1\n@DDemolizione speciale\ncon mezzi\n@U100 kg\n@P7.5||||\n"
        "@VS.20\n@DMaggiorazione\n@U%\n@P5||||\n"
        "@VA.02.01\n@DMuratura\n@Umq\n@P45||||\n"
        "@VEL.5\n@DCavo speciale\n@Um\n@P3.125||||\n"
        "@;Fine Voci di Listino\n@;Inizio Voci di Misurazione\n"
        "@VNP.1\n@B3\n@E4\n@W2\n@Q300\n@MCarico|2|150|||00000|300\n"
        "@VA.1.1\n@B1\n@E1\n@W1\n@Q44\n@MArea A|2|5.00|3.00|1.00|00000|30.00\n@MRampa||2+3*4|||00000|14\n"
        "@VS.10\n@B1\n@E2\n@W1\n@Q10.50\n@MTratto 1||12.50|||00000|12.50\n@MDetrazione|1|2|||10000|-2\n"
        "@VA.02.01\n@B2\n@E3\n@W1\n@Q7.5\n@MParete|1|5|(1.20+0.80)/2|3/2|00000|7.5\n"
        "@VA.1.1\n@B1\n@E1\n@W1\n@Q8\n@MArea B|1|4|2||00000|8\n"
        "@VS.20\n@B1\n@E2\n@W1\n@Q0\n@MIncremento|||||00000|\n"
        "@VEL.5\n@E4\n@W2\n@B3\n@Q12.5\n@MDorsale|1|12.5|||00000|12.5\n"
        "@;Fine Voci di Misurazione\n@;Fine del file PWE\n"));
}

// The same bill as PWEProva, with items in the same order, so a change to one must be carried to
// the other. Child elements change order, and some quantities, flags and row IDs are left out, so
// a reader cannot rely on position or presence. Line breaks in descriptions come both as a plain
// newline and as character references.
QByteArray XPWEProva(bool utf8)
{
    // Price items with IDs of their own (gaps, not in order), chapter IDs that are not their
    // positions, measured items before the price list.
    const QString testo = QStringLiteral(R"(<?xml version="1.0" encoding="%1"?>
<Documento>
 <PweDatiGenerali>
  <Progetto><Dati><Comune>Citt&#224; di Prova</Comune><Provincia>Provincia di Lecco</Provincia>
   <Oggetto>Scuola Verdi</Oggetto><Impresa>Rossi</Impresa></Dati></Progetto>
  <PweDGCapitoliCategorie>
   <PweDGSuperCategorie><Livello ID="20"><DesSintetica>Impianti</DesSintetica></Livello>
    <Livello ID="10"><DesSintetica>Edile</DesSintetica></Livello></PweDGSuperCategorie>
   <PweDGCategorie><Livello ID="5"><DesSintetica>Scavi</DesSintetica></Livello>
    <Livello ID="6"><DesSintetica>Murature</DesSintetica></Livello>
    <Livello ID="9"><DesSintetica>Linee</DesSintetica></Livello></PweDGCategorie>
   <PweDGSubCategorie><Livello ID="1"><DesSintetica>Sbancamenti</DesSintetica></Livello>
    <Livello ID="2"><DesSintetica>Fondazioni</DesSintetica></Livello>
    <Livello ID="3"><DesSintetica>Elevazioni</DesSintetica></Livello>
    <Livello ID="7"><DesSintetica>Dorsali</DesSintetica></Livello></PweDGSubCategorie>
  </PweDGCapitoliCategorie>
 </PweDatiGenerali>
 <PweVociComputo>
  <VCItem ID="1"><IDEP>103</IDEP><Quantita>300</Quantita><IDSpCat>20</IDSpCat><IDCat>9</IDCat><IDSbCat>7</IDSbCat>
   <Misure><Rigo ID="1"><Descrizione>Carico</Descrizione><PartiUguali>2</PartiUguali><Lunghezza>150</Lunghezza>
    <Larghezza/><HPeso/><Quantita>300</Quantita><Flags>0</Flags></Rigo></Misure></VCItem>
  <VCItem ID="2"><IDEP>101</IDEP><IDSpCat>10</IDSpCat><IDCat>5</IDCat><IDSbCat>1</IDSbCat><Quantita>44</Quantita>
   <Misure><Rigo ID="2"><Descrizione>Area A</Descrizione><PartiUguali>2</PartiUguali><Lunghezza>5.00</Lunghezza>
    <Larghezza>3.00</Larghezza><HPeso>1.00</HPeso><Quantita>30.00</Quantita><Flags>0</Flags></Rigo>
    <Rigo ID="3"><Flags>0</Flags><Quantita>14</Quantita><Lunghezza>2+3*4</Lunghezza><Descrizione>Rampa</Descrizione>
    </Rigo></Misure></VCItem>
  <VCItem ID="3"><IDEP>102</IDEP><IDSpCat>10</IDSpCat><IDCat>5</IDCat><IDSbCat>2</IDSbCat>
   <Misure><Rigo><Descrizione>Tratto 1</Descrizione><Lunghezza>12.50</Lunghezza><Quantita>12.50</Quantita></Rigo>
    <Rigo><Descrizione>Detrazione</Descrizione><PartiUguali>1</PartiUguali><Lunghezza>2</Lunghezza>
     <Quantita>-2</Quantita><Flags>1</Flags></Rigo></Misure></VCItem>
  <VCItem ID="4"><IDEP>105</IDEP><IDSpCat>10</IDSpCat><IDCat>6</IDCat><IDSbCat>3</IDSbCat>
   <Misure><Rigo><Descrizione>Parete</Descrizione><PartiUguali>1</PartiUguali><Lunghezza>5</Lunghezza>
    <Larghezza>(1.20+0.80)/2</Larghezza><HPeso>3/2</HPeso><Quantita>7.5</Quantita><Flags>0</Flags></Rigo></Misure>
  </VCItem>
  <VCItem ID="5"><IDEP>101</IDEP><IDSpCat>10</IDSpCat><IDCat>5</IDCat><IDSbCat>1</IDSbCat>
   <Misure><Rigo><Descrizione>Area B</Descrizione><PartiUguali>1</PartiUguali><Lunghezza>4</Lunghezza>
    <Larghezza>2</Larghezza><Quantita>8</Quantita></Rigo></Misure></VCItem>
  <VCItem ID="6"><IDEP>104</IDEP><IDSpCat>10</IDSpCat><IDCat>5</IDCat><IDSbCat>2</IDSbCat>
   <Misure><Rigo><Descrizione>Incremento</Descrizione><PartiUguali></PartiUguali></Rigo></Misure></VCItem>
  <VCItem ID="7"><IDSbCat>7</IDSbCat><IDEP>110</IDEP><IDCat>9</IDCat><IDSpCat>20</IDSpCat>
   <Misure><Rigo><Descrizione>Dorsale</Descrizione><PartiUguali>1</PartiUguali><Lunghezza>12.5</Lunghezza>
    <Quantita>12.5</Quantita></Rigo></Misure></VCItem>
 </PweVociComputo>
 <PweElencoPrezzi>
  <EPItem ID="101"><Tariffa>A.1.1</Tariffa><DesEstesa>Scavo di sbancamento
in terra</DesEstesa><UnMisura>mc</UnMisura><Prezzo1>12.50</Prezzo1></EPItem>
  <EPItem ID="102"><Tariffa>S.10</Tariffa><DesEstesa>Cordolo</DesEstesa><UnMisura>ml</UnMisura><Prezzo1>20</Prezzo1></EPItem>
  <EPItem ID="110"><Tariffa>EL.5</Tariffa><DesEstesa>Cavo speciale</DesEstesa><UnMisura>m</UnMisura><Prezzo1>3.125</Prezzo1></EPItem>
  <EPItem ID="103"><Tariffa>NP.1</Tariffa><DesEstesa>Demolizione speciale&#13;&#10;con mezzi</DesEstesa>
   <UnMisura>100 kg</UnMisura><Prezzo1>7.5</Prezzo1></EPItem>
  <EPItem ID="104"><Tariffa>S.20</Tariffa><DesEstesa>Maggiorazione</DesEstesa><UnMisura>%</UnMisura><Prezzo1>5</Prezzo1></EPItem>
  <EPItem ID="105"><Tariffa>A.02.01</Tariffa><DesEstesa>Muratura</DesEstesa><UnMisura>mq</UnMisura><Prezzo1>45</Prezzo1></EPItem>
 </PweElencoPrezzi>
</Documento>
)")
                              .arg(utf8 ? QStringLiteral("UTF-8") : QStringLiteral("windows-1252"));
    // The bytes must match the encoding declared in the first line. The accented letter is a
    // character reference, so the text is plain ASCII and the two variants differ only in that
    // declaration. Another "%1" in the text would be replaced as well; the bare "%" used as a unit
    // is left alone.
    return utf8 ? testo.toUtf8() : ACp1252(testo);
}

// The request carries its own tariff names and schemas, which must match the ones ProgrammaScambio
// writes.
RichiestaImportazione RichiestaProva(const QString& file, const QString& cartella, const QString& nome)
{
    RichiestaImportazione r;
    r.file = file;
    r.cartellaLavoro = cartella;
    r.nomeComputo = nome;
    r.tariffe = {TariffaRicerca{QStringLiteral("Prova Edile"), QStringLiteral("A.|00.|00")},
                 TariffaRicerca{QStringLiteral("Seconda Tariffa"), QStringLiteral("A.|00")}};
    return r;
}

// A file that cannot be opened gives an empty array, just like an empty file, so check existence
// separately where it matters.
QByteArray Byte(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Comparing the maps taken before and after an operation shows files added, removed or changed.
// Subfolders are not entered, and a folder that does not exist gives an empty map.
QMap<QString, QByteArray> FileCartella(const QString& cartella)
{
    QMap<QString, QByteArray> file;
    const QDir d(cartella);
    // Hidden files are listed too, so that one left behind shows up in the comparison.
    for (const QString& nome : d.entryList(QDir::Files | QDir::Hidden))
        file.insert(nome, Byte(d.filePath(nome)));
    return file;
}
