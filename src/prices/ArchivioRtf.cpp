/*
 * Turns a price archive file into plain text and composes articles back into RTF. TestoArchivio
 * converts a plain file directly from Windows-1252 and sends one that starts with the RTF
 * signature through the adapter's parser. In the other direction ComponeArchivioRtf writes each
 * article as two to four formatted parts, whose text is escaped line by line.
 * ArchivioGruppoIniziale uses it to make the first archive of a group.
 */
#include "prices/ArchivioRtf.h"

#include "core/TestoFile.h"

#include <QFile>
#include <QStringDecoder>

using namespace Marcatori;

namespace {

// ---- ADAPTER (temporary) ---------------------------------------------------------------
// Until the core RTF reader is available, archives in RTF are turned into plain text here:
// paragraphs, tabs, "\'xx" and "\uN" characters, escaped symbols; font, colour, style and
// "\*" groups and pictures skipped. Replace with the core reader and delete this block.
QString TestoDaRtfProvvisorio(const QByteArray& rtf)
{
    QString testo;
    struct Gruppo {
        bool salta = false;
    };
    // One entry for each open group above a base entry that is never removed, so pila.last() stays
    // valid even when the file has more closing braces than opening ones.
    QList<Gruppo> pila{Gruppo{}};
    QByteArray byteCarattere;
    int daSaltare = 0;
    const QStringDecoder decoder("windows-1252");
    auto aggiunge = [&](const QString& t) {
        if (!pila.last().salta)
            testo += t;
    };
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (c == '{') {
            // A nested group inherits its parent's state: inside a skipped group everything stays
            // skipped until that group closes.
            pila.append(pila.last());
            continue;
        }
        if (c == '}') {
            if (pila.size() > 1)
                pila.removeLast();
            continue;
        }
        // Line ends in the RTF source are only layout; the breaks of the text come from "\par" and
        // "\line".
        if (c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            if (daSaltare > 0) {
                --daSaltare;
                continue;
            }
            aggiunge(DaCp1252(QByteArray(1, c)));
            continue;
        }
        if (++i >= rtf.size())
            break;
        const char d = rtf.at(i);
        if (d == '\\' || d == '{' || d == '}') {
            aggiunge(QString(QLatin1Char(d)));
            continue;
        }
        if (d == '\'') {
            if (i + 2 < rtf.size()) {
                bool ok = false;
                const int byte = rtf.mid(i + 1, 2).toInt(&ok, 16);
                if (ok)
                    aggiunge(DaCp1252(QByteArray(1, char(byte))));
                // Leaves i on the second hex digit, as the loop's own ++i steps past it.
                i += 2;
            }
            continue;
        }
        if (d == '*') {
            pila.last().salta = true;
            continue;
        }
        if (!((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z'))) {
            if (d == '~')
                aggiunge(QString(Separatore));
            continue;
        }
        qsizetype j = i;
        while (j < rtf.size() && ((rtf.at(j) >= 'a' && rtf.at(j) <= 'z') || (rtf.at(j) >= 'A' && rtf.at(j) <= 'Z')))
            ++j;
        const QByteArray parola = rtf.mid(i, j - i);
        // The control word may carry a signed number and one closing space, which belongs to the
        // word and not to the text: "\fs20 Mc" gives parola "fs", parametro 20, and reading
        // resumes at "M".
        qsizetype k = j;
        if (k < rtf.size() && (rtf.at(k) == '-' || (rtf.at(k) >= '0' && rtf.at(k) <= '9')))
            ++k;
        while (k < rtf.size() && rtf.at(k) >= '0' && rtf.at(k) <= '9')
            ++k;
        const int parametro = rtf.mid(j, k - j).toInt();
        if (k < rtf.size() && rtf.at(k) == ' ')
            ++k;
        i = k - 1;
        if (parola == "par" || parola == "line")
            aggiunge(Acapo);
        else if (parola == "tab")
            aggiunge(QStringLiteral("\t"));
        else if (parola == "u") {
            // RTF writes the code as a signed 16-bit number, so values above 32767 arrive
            // negative: -4064 becomes 61472.
            aggiunge(QString(QChar(ushort(parametro < 0 ? parametro + 65536 : parametro))));
            daSaltare = 1;
        } else if (parola == "fonttbl" || parola == "colortbl" || parola == "stylesheet" || parola == "info"
                   || parola == "pict")
            pila.last().salta = true;
    }
    return testo;
}
// ---- end of ADAPTER ---------------------------------------------------------------------

// Data text in RTF: the three specials escaped, every character above 127 as "\'xx".
QString TestoRtf(const QString& testo)
{
    QString rtf;
    const QByteArray byte = ACp1252(testo);
    for (const char b : byte) {
        // char may be signed, which would make accented letters negative and fail the test above
        // 127. Byte 0xE9 becomes "\'e9".
        const auto u = static_cast<unsigned char>(b);
        if (b == '\\' || b == '{' || b == '}')
            rtf += QStringLiteral("\\") + QLatin1Char(b);
        else if (b == '\t')
            rtf += QStringLiteral("\\tab ");
        else if (u > 127 || u < 32)
            rtf += QStringLiteral("\\'%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            rtf += QLatin1Char(b);
    }
    return rtf;
}

// One part of an article: its lines, each ended by a paragraph mark on its own RTF line.
QString ParteRtf(const QString& formato, const QString& testo)
{
    QStringList righe = testo.split(Acapo);
    for (QString& r : righe)
        r = TestoRtf(r);
    // The mark goes only between lines. The last line of a part gets its own from the join in
    // ComponeArchivioRtf, and an empty text still gives one empty line.
    return formato + righe.join(QStringLiteral("\\par \r\n"));
}

} // namespace

bool TestoArchivio(const QString& percorso, QString& testo, QString* errore)
{
    QFile file(percorso);
    // On failure testo is left as it was, and errore may be null.
    if (!file.open(QIODevice::ReadOnly)) {
        if (errore)
            *errore = QStringLiteral("Impossibile leggere l'archivio \"%1\".").arg(percorso);
        return false;
    }
    const QByteArray byte = file.readAll();
    if (!byte.startsWith("{\\rtf")) {
        testo = DaCp1252(byte);
        return true;
    }
    testo = TestoDaRtfProvvisorio(byte);
    // The plain text of a rich-text box breaks its lines with CR LF.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Has to follow the CR LF replacement: with CR LF still in the text, a stray CR would remain
    // before each Acapo.
    testo.replace(QLatin1Char('\n'), Acapo);
    return true;
}

QString ComponeArchivioRtf(const QList<BloccoArticolo>& articoli)
{
    QStringList parti;
    for (const BloccoArticolo& a : articoli) {
        parti << ParteRtf(QStringLiteral("\\cf3\\b0\\f0\\fs20 "), a.intestazione);
        parti << ParteRtf(QStringLiteral("\\cf1\\b0\\fs20 "), a.testoEsteso);
        if (a.haIncidenze)
            parti << ParteRtf(QStringLiteral("\\cf2\\fs16 "), ApreIncidenze + a.incidenze + ChiudeIncidenze);
        // The reduced text is written only after an incidence part, and only when it is flagged
        // and not empty.
        if (a.haIncidenze && a.haRigoRidotto && !a.testoRidotto.isEmpty())
            parti << ParteRtf(QStringLiteral("\\cf1\\fs20 "), a.testoRidotto);
    }
    // The colour table opens with an empty entry, so "\cf1" is black, "\cf2" red and "\cf3" blue,
    // as the parts above use them. The declared code page is the one TestoRtf takes its bytes
    // from.
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040"
                          "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 MS Sans Serif;}}"
                          "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                          "\\viewkind4\\uc1\\pard\r\n")
        + parti.join(QStringLiteral("\\par \r\n")) + QStringLiteral("}\r\n");
}

// A new group starts with one placeholder article, numbered 001 under the group's token, whose
// text tells the user that the archive is empty.
QString ArchivioGruppoIniziale(const QString& tokenGruppo)
{
    BloccoArticolo esempio;
    esempio.intestazione = IntestazioneArticolo(tokenGruppo + QStringLiteral(" 001"), QStringLiteral("Mc"),
                                                QStringLiteral("0.00"));
    esempio.testoEsteso = QStringLiteral("L'archivio della Tariffa Creata dall'utente \u00e8 vuoto.") + Acapo
        + QStringLiteral("EDITARE e, eventualmente, AGGIUNGERE (vedi altri comandi).");
    esempio.incidenze = RigoIncidenze(QString(), QString());
    esempio.haRigoRidotto = false;
    return ComponeArchivioRtf({esempio});
}
