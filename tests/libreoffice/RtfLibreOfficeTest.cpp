// The documents we write open in the desktop's word processor: LibreOffice Writer, run
// headless with a profile of its own, converts them and gives back the text we wrote.

#include "core/RtfImpaginazione.h"
#include "core/RtfScrittore.h"
#include "core/TestoFile.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A first start of LibreOffice with a new profile takes a few seconds; this is far beyond.
constexpr int AttesaMassimaMs = 180000;

// Converts documento into formato (a --convert-to argument) and returns the path written.
QString Converte(const QString& documento, const QString& formato, const QString& estensione)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // Failures are recorded with ADD_FAILURE because the ASSERT macros cannot be used in a
    // function that returns a value; the empty path tells the caller to stop.
    if (soffice.isEmpty()) {
        ADD_FAILURE() << "soffice non trovato: il comando delle prove installa libreoffice-writer-nogui";
        return QString();
    }
    const QString cartella = QFileInfo(documento).absolutePath();
    // One folder for each extension, such as "uscita-txt" and "uscita-odt", keeps the results of
    // the two conversions apart.
    const QString uscita = cartella + QStringLiteral("/uscita-") + estensione;
    QDir().mkpath(uscita);
    QProcess processo;
    // Errors and normal output end up in one stream, which becomes the explanation if no file is
    // written.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    // The profile lies beside the document and is passed as a file URL, the form this option
    // requires. It keeps the run apart from the user's own settings and from a LibreOffice already
    // open, and the second conversion finds it ready.
    processo.start(soffice,
                   {QStringLiteral("-env:UserInstallation=")
                        + QUrl::fromLocalFile(cartella + QStringLiteral("/profilo")).toString(),
                    QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                    formato, QStringLiteral("--outdir"), uscita, documento});
    if (!processo.waitForStarted()) {
        ADD_FAILURE() << "soffice non si avvia";
        return QString();
    }
    if (!processo.waitForFinished(AttesaMassimaMs)) {
        processo.kill();
        // Waits for the killed process to be really gone before the QProcess is destroyed.
        processo.waitForFinished();
        ADD_FAILURE() << "soffice non ha finito in tempo";
        return QString();
    }
    // LibreOffice keeps the base name and changes the extension: "Documento.rtf" becomes
    // "uscita-txt/Documento.txt".
    const QString risultato = uscita + QLatin1Char('/') + QFileInfo(documento).completeBaseName() + QLatin1Char('.')
        + estensione;
    EXPECT_TRUE(QFile::exists(risultato)) << processo.readAll().toStdString();
    return risultato;
}

// A file that cannot be opened reads as empty, so the comparisons in the test fail instead of
// going wrong here.
QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(RtfLibreOffice, IlDocumentoScrittoSiApreEDaIlTestoScritto)
{
    // Braces and backslashes are RTF syntax: unescaped, "{Lotto 2}" would open a group and
    // "\Lavori" would be read as a control word. The accents, the dash, the euro sign, "œ" and "½"
    // test the encoding of characters beyond ASCII.
    const QString dati = QStringLiteral("Città di Sant'Agata {Lotto 2} C:\\Lavori\\Scuola — perché € 1.234,50 œ ½");
    const QStringList celle = {QStringLiteral("{1}"), QStringLiteral("Scavo \\ rinterro"), QStringLiteral("12,00 €")};

    RtfScrittore s;
    s.Riga(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1033\\deflangfe1040"));
    s.Riga(QStringLiteral("{\\fonttbl"));
    s.Riga(QStringLiteral("{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"));
    s.Riga(QStringLiteral("{\\f1\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}"));
    s.Riga(QStringLiteral("}"));
    s.Riga(QStringLiteral("{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}"));
    s.Riga(QStringLiteral("\\paperw11906\\paperh16838\\margl1985\\margr851\\margt1021\\margb1134\\sectd"));
    // Only the data passes through RtfTesto; the markup around it is written as it is, since
    // escaping it would turn it into visible text.
    s.Riga(QStringLiteral("\\pard\\plain\\s15\\qj\\f1\\fs20 {\\b ") + RtfTesto(dati) + QStringLiteral("\\par }"));
    // Separators inside a text: a line break, a Tab, and control characters that go.
    s.Riga(QStringLiteral("\\pard\\plain\\f1\\fs20 {") + RtfTesto(QStringLiteral("Riga uno\r\nRiga\x07 due\tfine\x01"))
           + QStringLiteral("\\par }"));
    // Three positions for the three cells written below, each closed by \cell before \row ends the
    // row.
    ScriveDefinizioneRigaRtf(s, {638, 4000, 6000}, 142, QString());
    s.Riga(QStringLiteral("\\pard\\plain\\intbl\\f1\\fs20"));
    for (const QString& c : celle)
        s.Riga(QStringLiteral("{") + RtfTesto(c) + QStringLiteral("\\cell }"));
    s.Riga(QStringLiteral("{\\row }"));
    s.Riga(QStringLiteral("\\pard\\plain\\f1\\fs20 {")
           + RtfTestoConAcapo(QStringLiteral("Lì, prima riga\r\nseconda riga")));
    QImage immagine(40, 20, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before being written.
    immagine.fill(QColor(200, 30, 30));
    ASSERT_TRUE(s.Immagine(immagine));
    s.Riga(QStringLiteral("\\par")); // the group opened above is left for the writer to close
    const QString documento = CartellaProva() + QStringLiteral("/Documento.rtf");
    QString errore;
    ASSERT_TRUE(s.Salva(documento, &errore)) << errore.toStdString();
    // Checked after saving, so the group left open for the writer to close must not count as an
    // anomaly.
    EXPECT_EQ(s.Anomalie(), 0);

    // Names the encoded text filter with UTF-8, so that the characters in the result do not depend
    // on the system's locale.
    const QString txt = Converte(documento, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"));
    ASSERT_FALSE(txt.isEmpty());
    QString testo = QString::fromUtf8(Leggi(txt));
    // A byte order mark at the start would make the first line differ from dati.
    testo.remove(QChar(0xFEFF));
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList righe = testo.split(QLatin1Char('\n'));
    // Blank lines and spaces at the edges belong to the layout and are dropped. Trimming does not
    // touch the inside of a line, so the Tab in "Riga due\tfine" is still compared.
    for (QString& r : righe)
        r = r.trimmed();
    righe.removeAll(QString());
    // Eight lines in order: one for dati, two for the text with a line break, whose control
    // characters have vanished, one for each of the three cells and two for the last paragraph.
    // The picture adds no text.
    const QStringList attese = QStringList{dati, QStringLiteral("Riga uno"), QStringLiteral("Riga due\tfine")} + celle
        + QStringList{QStringLiteral("Lì, prima riga"), QStringLiteral("seconda riga")};
    EXPECT_EQ(righe, attese) << testo.toStdString();

    // The picture arrives as a picture: the converted document holds it under Pictures/.
    const QString odt = Converte(documento, QStringLiteral("odt"), QStringLiteral("odt"));
    ASSERT_FALSE(odt.isEmpty());
    // An odt is a ZIP archive, where entry names are stored uncompressed, so the folder name can
    // be found in the raw bytes without unpacking.
    EXPECT_TRUE(Leggi(odt).contains("Pictures/")) << "nessuna immagine nel documento convertito";
}
