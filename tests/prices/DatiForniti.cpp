/*
 * Builds in memory a small set of price archives for tests: a map from relative path to the bytes
 * of the file at that path. Articles are declared as tables of string literals, turned into
 * article blocks, composed as plain or RTF archives and encoded to single bytes. One function per
 * tariff adds the archives together with their index, notes and unit files, and FileDatiForniti
 * runs them all on one map. The analysed articles take a different route: their price and labour
 * share are calculated from rows of quantities and costs. Index rows and file paths are written
 * separately, so a group code changed in one must be changed in the other.
 */
#include "DatiForniti.h"

#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "prices/archivi/IndiceTariffa.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"

#include <QList>

// The names are invented: none is, or could be taken for, an official regional list.
//   Listino Valmorena 2024      euro, official incidences ("%"), sub-groups, an RTF group
//                               file, notes, warnings pages, code scheme and units
//   Prezzi Collerosso 2023      euro, chaptered, code ranges, a row that only groups chapters
//   Tariffa Borgoantico 1998    priced in Lire
//   §Lavori Propri              user tariff, prefix LP, RTF group files
//   #perAnalisi                 one analysis archive

namespace {

const QString Tab = QStringLiteral("\t");
// Archive texts use CRLF line ends, while the tables below write a plain "\n". Like the tables,
// this is built during static initialisation, so FileDatiForniti must not be called from a static
// initialiser in another source file.
const QString Acapo = QStringLiteral("\r\n");

// One article as a row of a table. The pointers are not owned: they refer to UTF-8 string
// literals, which live as long as the program, so rows can be copied freely.
struct VoceFornita {
    // Starts with the code of the group whose file holds the article, as ED02.010 does in file
    // ED02.
    const char* codice;
    const char* unita;
    // Text, not a number, because it goes into the heading exactly as written: "38000" stays
    // without decimals and "*14.70" keeps its asterisk.
    const char* prezzo;
    const char* testo;      // "\n" between lines
    const char* manodopera; // nullptr: block "«»" without incidences of its own
    const char* sicurezza;
};

// Shared by the plain and the RTF archives, so an article has the same heading, text and
// incidences whichever way its group is stored.
BloccoArticolo BloccoVoceFornita(const VoceFornita& v)
{
    BloccoArticolo a;
    a.intestazione =
        IntestazioneArticolo(QString::fromUtf8(v.codice), QString::fromUtf8(v.unita), QString::fromUtf8(v.prezzo));
    // ED01.040, for example, has one "\n" in its text and so gets two lines separated by CRLF.
    a.testoEsteso = QString::fromUtf8(v.testo).replace(QStringLiteral("\n"), Acapo);
    // The test is on the pointer, not on the content. Incidences of "0" or "0.00" still produce an
    // incidence line, and only nullptr leaves the field empty. The two values go together:
    // sicurezza is read only when manodopera is set.
    a.incidenze = v.manodopera ? RigoIncidenze(QString::fromUtf8(v.manodopera), QString::fromUtf8(v.sicurezza))
                               : QString();
    return a;
}

// Composes the rows, in table order, into one plain text archive and encodes it. The order of the
// table is therefore the order in which the articles are handed to ComponeArchivio.
QByteArray ArchivioTesto(const QList<VoceFornita>& voci)
{
    ArchivioArticoli archivio;
    for (const VoceFornita& v : voci)
        archivio.articoli << BloccoVoceFornita(v);
    return ACp1252(ComponeArchivio(archivio));
}

// Takes the same rows as ArchivioTesto but passes the bare list of blocks to the RTF composer, so
// a group can move from one format to the other by changing only the call.
QByteArray ArchivioRtf(const QList<VoceFornita>& voci)
{
    QList<BloccoArticolo> articoli;
    for (const VoceFornita& v : voci)
        articoli << BloccoVoceFornita(v);
    return ACp1252(ComponeArchivioRtf(articoli));
}

// For the files that hold no articles, such as indexes, notes and unit lists: one string per line,
// with tabs already inside the strings where a row has columns.
QByteArray Righe(const QStringList& righe)
{
    return ACp1252(UnisceRighe(righe));
}

// A warnings page: RTF with a title and paragraphs.
QByteArray PaginaRtf(const char* titolo, const QStringList& paragrafi)
{
    // Escapes accented letters, since RTF text is kept to 7-bit characters: "è" is byte E8 in code
    // page 1252 and becomes \'e8. Backslashes and braces go through unchanged and RTF would read
    // them as its own syntax, so titles and paragraphs must not contain any.
    auto rtf = [](const QString& t) {
        QString r;
        for (const char b : ACp1252(t)) {
            // Plain char may be signed. Without the cast an accented byte would be negative, fail
            // the test against 127 and be written unescaped.
            const auto u = static_cast<unsigned char>(b);
            r += u > 127 ? QStringLiteral("\\'%1").arg(u, 2, 16, QLatin1Char('0')) : QString(QLatin1Char(b));
        }
        return r;
    };
    // The declared code page 1252 must match the encoding used for the escapes, or readers would
    // show other letters. The title is centred and bold at 12 points; \pard and \b0 then reset the
    // format, so the body is justified, regular and at 10 points.
    QString testo = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040"
                                   "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial;}}\r\n"
                                   "\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs24 ")
        + rtf(QString::fromUtf8(titolo)) + QStringLiteral("\\par \r\n\\pard\\qj\\b0\\fs20 \\par \r\n");
    // The second \par leaves an empty line after each paragraph.
    for (const QString& p : paragrafi)
        testo += rtf(p) + QStringLiteral("\\par \r\n\\par \r\n");
    // Closes the group opened by the first brace of the header; an RTF document is one single
    // group.
    testo += QStringLiteral("}\r\n");
    // Accents are already escapes here, so the text is pure ASCII and this conversion changes no
    // character.
    return ACp1252(testo);
}

// ---- Listino Valmorena 2024 ------------------------------------------------------------

const QList<VoceFornita> ScaviSbancamento = {
    {"ED01.010", "Mc", "6.85",
     "Scavo di sbancamento a sezione aperta eseguito con mezzi meccanici in terreni di qualsiasi natura e "
     "consistenza, esclusa la roccia da mina, compresi il carico sui mezzi di trasporto e la regolarizzazione "
     "del fondo e delle pareti.",
     "18.40", "2.10"},
    {"ED01.020", "Mc", "14.20",
     "Scavo a sezione obbligata eseguito con mezzi meccanici fino alla profondità di 2,00 m dal piano di "
     "campagna, in terreni di qualsiasi natura esclusa la roccia, comprese le armature di sostegno occorrenti.",
     "24.50", "2.80"},
    {"ED01.030", "Mc", "3.95",
     "Sovrapprezzo allo scavo a sezione obbligata per profondità oltre 2,00 m e fino a 4,00 m, per ogni metro "
     "cubo di scavo eseguito nella fascia di profondità indicata.",
     "30.00", "3.00"},
    {"ED01.040", "Mc", "62.40",
     "Scavo a sezione obbligata eseguito a mano in presenza di sottoservizi o in spazi ristretti non "
     "accessibili ai mezzi meccanici.\nCompreso il sollevamento del materiale al piano di carico.",
     "88.50", "2.50"},
    {"ED01.050", "Mq", "2.35",
     "Regolarizzazione e compattazione del piano di posa delle fondazioni con rullo vibrante, fino al "
     "raggiungimento della densità prescritta dalla direzione dei lavori.",
     "35.00", "2.00"},
};

// Second half of group ED01. The codes keep the ED01 prefix but run from 110 to 140, while the
// table above stops at 050; each half goes to its own sub-group file. ED01.140 covers two special
// cases: a price with an asterisk and incidences written as "0", which still give an incidence
// line.
const QList<VoceFornita> RinterriTrasporti = {
    {"ED01.110", "Mc", "5.10",
     "Rinterro di scavi con materiale proveniente dagli scavi stessi, eseguito con mezzi meccanici a strati "
     "successivi non superiori a 30 cm, compresi la bagnatura e il costipamento.",
     "22.00", "2.00"},
    {"ED01.120", "Mc", "31.80",
     "Fornitura e posa di misto granulare stabilizzato per rinterri e sottofondi, steso a strati e rullato "
     "fino al 95% della densità AASHTO modificata.",
     "14.00", "1.50"},
    {"ED01.130", "Mc", "9.60",
     "Trasporto a discarica autorizzata di materiale proveniente dagli scavi, per distanze fino a 20 km, "
     "compreso lo scarico ed escluso l'onere di conferimento.",
     "12.00", "1.00"},
    {"ED01.140", "T", "*14.70",
     "Oneri di conferimento a impianto autorizzato di terre e rocce da scavo non pericolose (codice CER 17 05 "
     "04), compresa la compilazione dei formulari di identificazione.",
     "0", "0"},
};

// The one table of this tariff that is stored as RTF. ED02.040 has a second line of text, so the
// RTF route also meets a line break inside an article.
const QList<VoceFornita> Murature = {
    {"ED02.010", "Mq", "48.90",
     "Muratura di tamponamento in blocchi di laterizio forato dello spessore di 25 cm, posti in opera con "
     "malta bastarda, compresi i ponteggi di servizio fino a 3,50 m di altezza.",
     "42.00", "3.00"},
    {"ED02.020", "Mq", "27.60",
     "Tramezzatura in mattoni forati dello spessore di 8 cm, posti in opera con malta cementizia, compresi i "
     "collegamenti alle murature esistenti e la formazione di vani porta.",
     "55.00", "3.00"},
    {"ED02.030", "Mq", "38.40",
     "Parete divisoria in lastre di cartongesso su orditura metallica in acciaio zincato, spessore "
     "complessivo 100 mm, compresa la stuccatura dei giunti con nastro di rinforzo.",
     "38.00", "2.50"},
    {"ED02.040", "Mc", "265.00",
     "Muratura portante in blocchi di calcestruzzo vibrocompresso, posti in opera con malta di classe M10, "
     "compresi gli architravi e i ponteggi.\nMisurata vuoto per pieno con deduzione dei vani superiori a 1,00 mq.",
     "40.00", "3.00"},
    {"ED02.050", "Ml", "21.30",
     "Architrave prefabbricato in laterizio armato per luci fino a 2,00 m, posto in opera su muratura "
     "esistente con malta cementizia.",
     "30.00", "2.00"},
};

// Stored as plain text in ED03, a group without sub-groups, unlike ED01.
const QList<VoceFornita> Intonaci = {
    {"ED03.010", "Mq", "19.80",
     "Intonaco civile per interni costituito da rinzaffo, arriccio e stabilitura a base di calce idraulica, "
     "eseguito su pareti e soffitti piani, compresi i ponteggi.",
     "60.00", "2.00"},
    {"ED03.020", "Mq", "23.40",
     "Intonaco per esterni a base di malta di calce e cemento, tirato in piano a frattazzo, compresi gli "
     "spigoli e i ponteggi fino a 4,00 m.",
     "58.00", "2.00"},
    {"ED03.030", "Mq", "11.20",
     "Rasatura a gesso di pareti e soffitti intonacati, data in due mani a finitura liscia pronta per la "
     "tinteggiatura.",
     "65.00", "1.50"},
    {"ED03.040", "Mq", "6.40",
     "Tinteggiatura di pareti e soffitti interni con idropittura traspirante, data a due mani a pennello o a "
     "rullo, previa preparazione del fondo.",
     "70.00", "1.50"},
    {"ED03.050", "Mq", "12.90",
     "Pittura ai silicati di potassio per superfici esterne, data in due mani su fondo preparato con "
     "fissativo, colori a scelta della direzione dei lavori.",
     "62.00", "2.00"},
    {"ED03.060", "Mq", "16.70",
     "Massetto in sabbia e cemento dello spessore di 5 cm, tirato a staggia e frattazzato, per la posa di "
     "pavimenti incollati.",
     "48.00", "1.50"},
};

// Adds one tariff folder. Indexes and archives are linked only by name, so each group row of the
// index needs a file with the matching name.
void Valmorena(QMap<QString, QByteArray>& f)
{
    const QString t = QString::fromUtf8("Prezzari/Listino Valmorena 2024/");
    // The first row gives the currency and the following ones are a name, a tab and a title. The
    // two rows starting with "^" belong to ED01 above them: code and suffix joined give the file
    // names ED01^100 and ED01^200. There is no file called just ED01.
    f[t + QString::fromUtf8("0_Indice")] = Righe(
        {QString::fromUtf8("Euro%"), QString::fromUtf8("0_Note\tNote e avvertenze del listino"),
         QString::fromUtf8("ED01\tScavi, rinterri e trasporti"),
         QString::fromUtf8("^100\tScavi di sbancamento e a sezione"),
         QString::fromUtf8("^200\tRinterri, trasporti e conferimenti"), QString::fromUtf8("ED02\tMurature e tramezzi"),
         QString::fromUtf8("ED03\tIntonaci, tinteggiature e massetti")});
    // The file name is the one given in the "0_Note" row of the index.
    f[t + QString::fromUtf8("0_Note")] = Righe({
        QString::fromUtf8("LISTINO VALMORENA 2024 - NOTE"),
        QString::fromUtf8(""),
        QString::fromUtf8("I prezzi del listino sono riferiti a lavori eseguiti in condizioni normali di cantiere e "
                          "comprendono spese generali e utile d'impresa."),
        QString::fromUtf8(
            "Le incidenze di manodopera e di sicurezza indicate in ogni articolo sono percentuali del prezzo."),
        QString::fromUtf8("I prezzi preceduti da asterisco sono stati rilevati su indagine di mercato."),
    });
    f[t + QString::fromUtf8("ED01^100")] = ArchivioTesto(ScaviSbancamento);
    f[t + QString::fromUtf8("ED01^200")] = ArchivioTesto(RinterriTrasporti);
    f[t + QString::fromUtf8("ED02")] = ArchivioRtf(Murature);
    f[t + QString::fromUtf8("ED03")] = ArchivioTesto(Intonaci);
    // Differs from the archive of the same group only by its extension: "ED02" holds the articles,
    // "ED02.Rtf" a page of text about them. Code that looks files up by base name would confuse
    // the two.
    f[t + QString::fromUtf8("ED02.Rtf")] = PaginaRtf(
        "AVVERTENZE - MURATURE E TRAMEZZI",
        {QString::fromUtf8(
             "Le murature si misurano vuoto per pieno, deducendo i vani di superficie superiore a 1,00 mq."),
         QString::fromUtf8(
             "Nei prezzi sono compresi i ponteggi di servizio fino a 3,50 m di altezza dal piano di appoggio.")});
    // Named after no group, as it concerns the whole tariff, whereas ED02.Rtf takes the code of
    // its group.
    f[t + QString::fromUtf8("AvvertenzeGenerali.rtf")] = PaginaRtf(
        "LISTINO VALMORENA 2024 - AVVERTENZE GENERALI",
        {QString::fromUtf8(
             "Il listino è un esempio fornito con il programma: i prezzi sono indicativi e non hanno valore "
             "ufficiale."),
         QString::fromUtf8(
             "Ogni prezzo comprende la fornitura dei materiali, la manodopera, i noli e i trasporti occorrenti "
             "per dare il lavoro compiuto a regola d'arte.")});
    f[t + QString::fromUtf8("SchemaCodice.Txt")] = Righe({QString::fromUtf8("Schema dei codici\t4.|000")});
    // Unit, tab, description. The last row, "Pz.", has neither tab nor description, so whoever
    // reads this file meets a row with a single column. The accent in the file name is part of the
    // map key.
    f[t + QString::fromUtf8("0_Unità.txt")] =
        Righe({QString::fromUtf8("Mc\tPer ogni metro cubo"), QString::fromUtf8("Mq\tPer ogni metro quadrato"),
               QString::fromUtf8("Ml\tPer ogni metro lineare"), QString::fromUtf8("T\tPer ogni tonnellata"),
               QString::fromUtf8("???\tUnità da definire"), QString::fromUtf8("Cad\tPer ogni elemento"),
               QString::fromUtf8("Pz.")});
}

// ---- Prezzi Collerosso 2023 (chaptered) --------------------------------------------------

const QList<VoceFornita> ScaviStradali = {
    {"ST.01.010", "Mc", "7.45",
     "Scavo di sbancamento per apertura di sede stradale, eseguito con mezzi meccanici in terreno di "
     "qualsiasi natura, compreso il deposito nell'ambito del cantiere.",
     "16.00", "1.80"},
    {"ST.01.020", "Mq", "1.90",
     "Scotico del terreno vegetale per uno spessore medio di 20 cm, compreso l'accumulo in cantiere per il "
     "successivo riutilizzo.",
     nullptr, nullptr},
};

// Mixes an article with its own incidences and one without, so both forms of block occur in the
// same archive.
const QList<VoceFornita> Rilevati = {
    {"ST.02.010", "Mc", "18.60",
     "Formazione di rilevato stradale con materiali idonei provenienti da cave, compresi la stesa a strati, "
     "l'innaffiamento e il costipamento.",
     "12.00", "1.50"},
    {"ST.02.020", "Mq", "4.30",
     "Fornitura e posa di geotessile non tessuto in polipropilene da 300 g/mq con funzione di separazione, "
     "compresi i sormonti.",
     nullptr, nullptr},
};

const QList<VoceFornita> Fondazioni = {
    {"ST.04.010", "Mc", "38.20",
     "Fondazione stradale in misto granulare stabilizzato con legante naturale, steso e compattato fino al "
     "raggiungimento della portanza prescritta.",
     "10.00", "1.20"},
    {"ST.04.020", "Mc", "72.50",
     "Strato di base in misto cementato confezionato in impianto, steso con vibrofinitrice e compattato, "
     "compresa la protezione con emulsione bituminosa.",
     "9.00", "1.20"},
};

// The unit itself contains a slash, and the price is for one centimetre of thickness: at 1.35 a 4
// cm layer comes to 5.40 per square metre.
const QList<VoceFornita> Conglomerati = {
    {"ST.05.010", "Mq/cm", "1.35",
     "Conglomerato bituminoso per strato di collegamento (binder), steso con vibrofinitrice e rullato, per "
     "ogni metro quadrato e centimetro di spessore compresso.",
     "8.00", "1.00"},
    {"ST.05.020", "Mq/cm", "1.62",
     "Conglomerato bituminoso per strato di usura, con bitume modificato, steso e rullato, per ogni metro "
     "quadrato e centimetro di spessore compresso.",
     "8.00", "1.00"},
    {"ST.05.030", "Mq", "3.10",
     "Fresatura di pavimentazione bituminosa per uno spessore fino a 4 cm, compresi il carico e il trasporto "
     "del materiale fresato.",
     nullptr, nullptr},
};

const QList<VoceFornita> Cavidotti = {
    {"IE.01.010", "Ml", "14.80",
     "Cavidotto in tubo corrugato a doppia parete in polietilene del diametro di 110 mm, posato in scavo "
     "già predisposto e rinfiancato con sabbia.",
     "25.00", "2.00"},
    {"IE.01.020", "Cad", "165.00",
     "Pozzetto prefabbricato in calcestruzzo delle dimensioni interne di 40x40x60 cm, con chiusino in ghisa "
     "carrabile, posto in opera.",
     "30.00", "2.50"},
};

// An archive with a single article, whose text has two lines.
const QList<VoceFornita> Illuminazione = {
    {"IE.02.010", "Cad", "1240.00",
     "Punto luce per illuminazione pubblica composto da palo conico in acciaio zincato di altezza 8,00 m, "
     "plinto di fondazione e armatura stradale a LED da 60 W.\nCompresi collegamenti e messa in esercizio.",
     "22.00", "3.00"},
};

const QList<VoceFornita> Tubazioni = {
    {"IF.01.010", "Ml", "28.40",
     "Tubazione in PVC rigido per fognatura, classe SN8, diametro esterno 250 mm, con giunto a bicchiere e "
     "guarnizione elastomerica, posta in opera su letto di sabbia.",
     "20.00", "2.00"},
    {"IF.01.020", "Ml", "19.70",
     "Tubazione in polietilene ad alta densità PE100 per acquedotto, PN16, diametro 90 mm, compresi i pezzi "
     "speciali e la prova di tenuta.",
     "18.00", "2.00"},
    {"IF.01.030", "Cad", "410.00",
     "Cameretta d'ispezione prefabbricata in calcestruzzo per fognatura, dimensioni interne 100x100 cm, "
     "compresi fondo sagomato e chiusino in ghisa.",
     nullptr, nullptr},
};

// Goes under a chapter that stands at the top level and has no sub-chapters.
const QList<VoceFornita> Segnaletica = {
    {"SG.01.010", "Ml", "0.68",
     "Segnaletica orizzontale con strisce continue o discontinue di larghezza 12 cm, in vernice spartitraffico "
     "rifrangente, compreso il tracciamento.",
     "35.00", "4.00"},
    {"SG.01.020", "Cad", "96.00",
     "Cartello stradale triangolare di pericolo in lamiera di alluminio, lato 90 cm, pellicola di classe 2, "
     "compresi sostegno tubolare e plinto.",
     "28.00", "3.00"},
};

// Here the groups are spread over chapter folders. The root index describes the tree of chapters,
// and each folder that holds archives has an index of its own.
void Collerosso(QMap<QString, QByteArray>& f)
{
    const QString t = QString::fromUtf8("Prezzari/Prezzi Collerosso 2023/");
    // The first row is a chapter path, with single backslashes once the literal is read. After it,
    // a leading tab marks a chapter inside the last unindented one. The ranges in brackets are
    // wider than the data: ST.01-ST.03 has files only for ST.01 and ST.02. "Opere stradali" and
    // "Impianti" have no range and get neither index nor archives directly in their folders.
    f[t + QString::fromUtf8("0_Indice")] = Righe({
        QString::fromUtf8("\\Opere stradali\\Pavimentazioni"),
        QString::fromUtf8("Opere stradali"),
        QString::fromUtf8("\tMovimenti di terra (ST.01-ST.03)"),
        QString::fromUtf8("\tPavimentazioni (ST.04-ST.06)"),
        QString::fromUtf8("Impianti"),
        QString::fromUtf8("\tImpianti elettrici (IE.01-IE.05)"),
        QString::fromUtf8("\tImpianti idrici e fognari (IF.01-IF.05)"),
        QString::fromUtf8("Segnaletica (SG.01)"),
    });
    // Writes only the index of a chapter folder, putting the currency row before the groups. The
    // archives are added separately, under the same folder name and with the group code as file
    // name. The folder must spell out the path of chapter titles used in the root index.
    auto capitolo = [&](const char* cartella, const QStringList& gruppi) {
        f[t + QString::fromUtf8(cartella) + QString::fromUtf8("/0_Indice")] =
            Righe(QStringList{QString::fromUtf8("Euro")} + gruppi);
    };
    capitolo("Opere stradali/Movimenti di terra",
             {QString::fromUtf8("ST.01\tScavi stradali"), QString::fromUtf8("ST.02\tRilevati e bonifiche")});
    f[t + QString::fromUtf8("Opere stradali/Movimenti di terra/ST.01")] = ArchivioTesto(ScaviStradali);
    f[t + QString::fromUtf8("Opere stradali/Movimenti di terra/ST.02")] = ArchivioTesto(Rilevati);
    capitolo(
        "Opere stradali/Pavimentazioni",
        {QString::fromUtf8("ST.04\tFondazioni e strati di base"), QString::fromUtf8("ST.05\tConglomerati bituminosi")});
    f[t + QString::fromUtf8("Opere stradali/Pavimentazioni/ST.04")] = ArchivioTesto(Fondazioni);
    f[t + QString::fromUtf8("Opere stradali/Pavimentazioni/ST.05")] = ArchivioTesto(Conglomerati);
    capitolo("Impianti/Impianti elettrici",
             {QString::fromUtf8("IE.01\tCavidotti e pozzetti"), QString::fromUtf8("IE.02\tIlluminazione pubblica")});
    f[t + QString::fromUtf8("Impianti/Impianti elettrici/IE.01")] = ArchivioTesto(Cavidotti);
    f[t + QString::fromUtf8("Impianti/Impianti elettrici/IE.02")] = ArchivioTesto(Illuminazione);
    capitolo("Impianti/Impianti idrici e fognari", {QString::fromUtf8("IF.01\tTubazioni e camerette")});
    f[t + QString::fromUtf8("Impianti/Impianti idrici e fognari/IF.01")] = ArchivioTesto(Tubazioni);
    // A top-level chapter that holds its archive directly, so its path has one folder level
    // instead of two.
    capitolo("Segnaletica", {QString::fromUtf8("SG.01\tSegnaletica orizzontale e verticale")});
    f[t + QString::fromUtf8("Segnaletica/SG.01")] = ArchivioTesto(Segnaletica);
    // Kept once at the root of the tariff, beside the main index, and not repeated in the chapter
    // folders.
    f[t + QString::fromUtf8("0_Unità.txt")] =
        Righe({QString::fromUtf8("Mq/cm\tPer ogni metro quadrato e centimetro di spessore"),
               QString::fromUtf8("Cad\tPer ogni elemento"), QString::fromUtf8("Ml\tPer ogni metro lineare")});
}

// ---- Tariffa Borgoantico 1998 (Lire) -----------------------------------------------------

const QList<VoceFornita> Demolizioni = {
    {"BA01.001", "Mc", "38000",
     "Demolizione di muratura di mattoni pieni eseguita a mano, compreso il calo in basso e l'accatastamento "
     "del materiale riutilizzabile.",
     nullptr, nullptr},
    {"BA01.002", "Mq", "9200",
     "Rimozione di pavimento in piastrelle di ceramica compreso il sottofondo fino a 5 cm di spessore.", nullptr,
     nullptr},
    {"BA01.003", "Mq", "14500",
     "Rimozione di manto di copertura in tegole curve, con cernita e accatastamento delle tegole "
     "riutilizzabili.",
     nullptr, nullptr},
};

// As in the table above, amounts in lire are whole numbers and no article has incidences.
const QList<VoceFornita> Lattoniere = {
    {"BA02.001", "Ml", "31000",
     "Canale di gronda in lamiera di rame dello spessore di 6/10 mm, sviluppo 33 cm, compresi cicogne e "
     "saldature.",
     nullptr, nullptr},
    {"BA02.002", "Ml", "27500",
     "Pluviale in lamiera di rame del diametro di 80 mm, compresi collari di fissaggio e raccordi.", nullptr, nullptr},
    {"BA02.003", "Kg", "16800",
     "Converse e scossaline in lamiera di piombo dello spessore di 2 mm, compresa la sagomatura in opera.", nullptr,
     nullptr},
};

// The simplest layout: one folder, one index and one plain archive per group. The currency row
// "Lire" is what tells these whole amounts from euro prices.
void Borgoantico(QMap<QString, QByteArray>& f)
{
    const QString t = QString::fromUtf8("Prezzari/Tariffa Borgoantico 1998/");
    f[t + QString::fromUtf8("0_Indice")] =
        Righe({QString::fromUtf8("Lire"), QString::fromUtf8("BA01\tDemolizioni e rimozioni"),
               QString::fromUtf8("BA02\tOpere da lattoniere")});
    f[t + QString::fromUtf8("BA01")] = ArchivioTesto(Demolizioni);
    f[t + QString::fromUtf8("BA02")] = ArchivioTesto(Lattoniere);
}

// ---- Analyses ----------------------------------------------------------------------------

QString ImportoFornito(double v)
{
    // Gives an amount as text with two decimals. Analizzato also parses the result back, so that
    // its later sums use the amounts as printed.
    return Formatta(v, ValutaEuro, ValutaEuro, 2);
}

// One row of an analysis: how much of a resource goes into one unit of the article, and what one
// unit of that resource costs.
struct RigoAnalisiFornita {
    const char* descrizione;
    const char* unita;
    double quantita;
    double costo;
};

// Returns one section of an analysis: name and total, a separator, the rows, a closing separator.
// Each row has five fields, each followed by a tab. The total also goes back through the last
// parameter. An empty list still gives a section, with total zero and no rows.
QString ParteAnalisiFornita(const char* nome, const QList<RigoAnalisiFornita>& righi, double& totale)
{
    totale = 0;
    QString testo;
    for (const RigoAnalisiFornita& r : righi) {
        // Each amount is rounded before it is added, so the total equals the sum of the amounts
        // shown. For the first article 1.05 x 18.40 = 19.32 and 0.03 x 95.00 = 2.85 give 22.17.
        const double importo = ArrotondaLontano(r.quantita * r.costo, 2);
        totale += importo;
        testo += QString::fromUtf8(r.descrizione) + Tab + QString::fromUtf8(r.unita) + Tab
            + FormatN(r.quantita, QStringLiteral("0.000")) + Tab + ImportoFornito(r.costo) + Tab
            + ImportoFornito(importo) + Tab;
    }
    // The terms have two decimals already; this removes the binary residue left by adding doubles.
    totale = ArrotondaLontano(totale, 2);
    return QString::fromUtf8(nome) + Tab + ImportoFornito(totale) + Segno::Separatore1 + testo + Segno::Separatore2;
}

// An analysed article: its TestoAnalisi, its price and its labour share follow from the rows.
BloccoArticolo Analizzato(const char* codice, const char* unita, const char* testo, double sicurezza,
                          const QList<RigoAnalisiFornita>& materiali, const QList<RigoAnalisiFornita>& noli,
                          const QList<RigoAnalisiFornita>& manodopera)
{
    double m = 0, n = 0, o = 0;
    // The calls fill m, n and o as they build the text, so the net sum must come after this
    // statement. Each call writes its own total, so the order in which they are evaluated does not
    // matter.
    QString analisi = ParteAnalisiFornita("MATERIALI", materiali, m) + ParteAnalisiFornita("TRASPORTO E NOLI", noli, n)
        + ParteAnalisiFornita("MANO D'OPERA", manodopera, o);
    // For Analisi001: 22.17 + 3.10 + 35.70 = 60.97.
    const double netto = ArrotondaLontano(m + n + o, 2);
    // Left unrounded on purpose of the later steps: 60.97 plus 2% is 62.1894, and rounding happens
    // on the amounts derived from it.
    const double conSicurezza = netto + netto * sicurezza / 100;
    // Formatted and parsed back, so the calculation goes on with the printed figure: 15% of
    // 62.1894 is 9.32841, used as 9.33.
    const double spese = ValNumero(CompattaLire(ImportoFornito(conSicurezza * 15 / 100)));
    // Taken on the sum that includes the rounded expenses: 10% of 71.5194 gives 7.15. The price is
    // then 62.1894 + 9.33 + 7.15 = 78.6694, rounded to 78.67.
    const double utile = ValNumero(CompattaLire(ImportoFornito((conSicurezza + spese) * 10 / 100)));
    const double prezzo = ArrotondaLontano(conSicurezza + spese + utile, 2);
    // Closing row of the analysis. The texts 15.00 and 10.00 repeat the rates used in the
    // calculation above and must change with them. The safety amount has no field here, so net,
    // expenses and profit add up to 77.45 and not to the price of 78.67.
    analisi += ImportoFornito(netto) + Tab + QStringLiteral("15.00") + Tab + ImportoFornito(spese) + Tab
        + QStringLiteral("10.00") + Tab + ImportoFornito(utile) + Tab + ImportoFornito(prezzo) + Tab;

    BloccoArticolo a;
    a.intestazione = IntestazioneArticolo(QString::fromUtf8(codice), QString::fromUtf8(unita),
                                          FormatN(prezzo, QStringLiteral("0.00")));
    a.testoEsteso = QString::fromUtf8(testo).replace(QStringLiteral("\n"), Acapo);
    // The analysis travels in the same field as the incidences, on the line after them. The labour
    // share is measured on the final price, not on the net: 35.70 / 78.67 gives 45.38. The price
    // must therefore not be zero.
    a.incidenze =
        RigoIncidenze(FormatN(o / prezzo * 100, QStringLiteral("0.00")), FormatN(sicurezza, QStringLiteral("0.00")))
        + Acapo + analisi;
    return a;
}

// Both articles go into one archive, whose file name is a title and not a group code. No index is
// written for this folder.
void AnalisiFornite(QMap<QString, QByteArray>& f)
{
    ArchivioArticoli archivio;
    archivio.articoli << Analizzato(
        "Analisi001", "Mq",
        "Muratura di tamponamento in blocchi di laterizio alveolato dello spessore di 25 "
        "cm, posti in opera con malta bastarda.",
        2.0,
        {{"Blocchi in laterizio alveolato 25x30x19 cm", "Mq", 1.05, 18.40},
         {"Malta bastarda confezionata in cantiere", "Mc", 0.03, 95.00}},
        {{"Autocarro con gru per la movimentazione", "Ore", 0.05, 62.00}},
        {{"Operaio specializzato", "Ore", 0.60, 32.40}, {"Operaio comune", "Ore", 0.60, 27.10}});
    // The empty list is the hire section: it stays in the analysis with a zero total. The net is
    // 27.04 + 0 + 20.00 = 47.04 and the price comes to 60.40.
    archivio.articoli << Analizzato(
        "Analisi002", "Mq",
        "Pavimento in piastrelle di gres porcellanato 30x30 cm posate con adesivo su "
        "massetto esistente, compresa la stuccatura dei giunti.",
        1.5,
        {{"Piastrelle in gres porcellanato 30x30 cm", "Mq", 1.08, 21.60},
         {"Adesivo cementizio in sacchi", "Kg", 4.50, 0.62},
         {"Stucco per fughe", "Kg", 0.40, 2.30}},
        {}, {{"Operaio specializzato", "Ore", 0.45, 32.40}, {"Operaio comune", "Ore", 0.20, 27.10}});
    f[QString::fromUtf8("Prezzari/#perAnalisi/Analisi/Opere murarie e pavimenti")] = ACp1252(ComponeArchivio(archivio));
}

// ---- §Lavori Propri (user tariff) ------------------------------------------------------------

void LavoriPropri(QMap<QString, QByteArray>& f)
{
    const QString t = QString::fromUtf8("Prezzari/§Lavori Propri/");
    // Same index form as the official tariffs, but the articles below separate group and number
    // with a space, "LP01 001", instead of a dot.
    f[t + QString::fromUtf8("0_Indice")] =
        Righe({QString::fromUtf8("Euro"), QString::fromUtf8("LP01\tOpere di finitura eseguite in economia"),
               QString::fromUtf8("LP02\tForniture di materiali a pie' d'opera")});
    f[t + QString::fromUtf8("LP01")] = ArchivioRtf({
        {"LP01 001", "Ore", "34.60",
         "Operaio specializzato per lavori di finitura eseguiti in economia, compresi attrezzi d'uso e oneri "
         "di legge.",
         "100.00", "0.00"},
        {"LP01 002", "Ore", "29.10",
         "Operaio comune per assistenza ai lavori di finitura eseguiti in economia, compresi attrezzi d'uso.", "100.00",
         "0.00"},
    });
    // Supplies without labour: the incidences are "0.00" and not nullptr, so these articles do
    // carry an incidence line.
    f[t + QString::fromUtf8("LP02")] = ArchivioRtf({
        {"LP02 001", "Kg", "0.85", "Fornitura a pie' d'opera di malta premiscelata per intonaci in sacchi da 25 kg.",
         "0.00", "0.00"},
        {"LP02 002", "Mq", "18.90",
         "Fornitura a pie' d'opera di piastrelle in gres porcellanato 30x30 cm, prima scelta, colori a "
         "campione.",
         "0.00", "0.00"},
    });
}

} // namespace

// Builds a new map at each call, so a caller may change its copy freely. Keys are relative paths
// with forward slashes, and values are complete file contents. The five functions write under
// different folders, so their order has no effect; QMap iterates by key in any case.
QMap<QString, QByteArray> FileDatiForniti()
{
    QMap<QString, QByteArray> f;
    Valmorena(f);
    Collerosso(f);
    Borgoantico(f);
    LavoriPropri(f);
    AnalisiFornite(f);
    return f;
}
