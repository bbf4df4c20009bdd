/*
 * Builds a small bill in memory as two lists of text lines, one for the worksheet rows and one for
 * the price table, then writes both to disk and loads them through the real opening code. Calls
 * append in order, so chapters, texts, items and measurements must be added as they stand in the
 * bill, and Apre comes last. The item, chapter and row counters are shared by the calls and tie
 * each price line to its place in the worksheet. Two free functions serve the checks on the
 * documents produced: one puts the stored marks into expected texts, the other looks for
 * structural errors in RTF.
 */
#include "ComputiDocumenti.h"

#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "supporto/ComputiProva.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// Second field of the heading, text, measurement and blank rows; the rows that open an item leave
// that field empty.
const QChar F(0x0F);
}

ComputoDocumenti::ComputoDocumenti(QString p)
    : percorso(std::move(p))
{
    // Reads the member, not the parameter, because p has already been moved from.
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    linee_ << QStringLiteral("01/03/2024") + QChar(1) + QStringLiteral("2") << QStringLiteral("0") << QString()
           << QStringLiteral("0-") << QStringLiteral("0") << QString(4, QChar(23)) + QStringLiteral("3Prova");
    prezzi_ << QStringLiteral("\x03");
}

void ComputoDocumenti::Capitolo(const QString& gruppo, const QString& sottogruppo, const QString& titolo,
                                const QString& codice, const QString& corpo)
{
    // A blank row closes the previous chapter; the first chapter has none before it, and the last
    // one is closed by Apre.
    if (aperto_)
        linee_ << QStringLiteral("\t") + F + QStringLiteral("\t\t\t\t\t\t");
    aperto_ = true;
    ++capitolo_;
    // Row numbers restart in each chapter while item numbers run on. An item straight after the
    // heading is row 1; after one introductory text it is row 2.
    riga_ = 0;
    const QString s = QString(QChar(0xA0)) + QLatin1Char('/');
    QString testata = gruppo + s + sottogruppo + s + titolo + QChar(0xFE) + codice;
    // The separator is written only with a lump-sum text, because its presence is what tells such
    // a chapter from a measured one.
    if (!corpo.isEmpty())
        testata += QChar(0xA9) + corpo;
    linee_ << testata + QStringLiteral("\t") + F;
    prezzi_ << QStringLiteral("\x02") + testata + QStringLiteral("\x01");
}

void ComputoDocumenti::Testo(const QString& testo)
{
    Rigo(testo);
}

int ComputoDocumenti::Voce(const QString& ar, const QString& um, const QString& prezzo, const QString& qt,
                           const QString& testo, const QString& ta, const QString& rif, const QString& umrif,
                           const QString& ridotto)
{
    ++voci_;
    ++riga_;
    // The number padded to 30 characters, the mark and seven tabs make the same eight cells that
    // Rigo writes.
    linee_ << QString::number(voci_).leftJustified(30) + QChar(0x153) + QStringLiteral("\t\t\t\t\t\t\t");
    // Starts with every column empty, so the join keeps each value at its column position even
    // when its neighbours are not set.
    QStringList c(NumeroColonneVoci);
    c[ColNumero] = QString::number(voci_).rightJustified(4);
    c[ColArticolo] = ar;
    c[ColTariffa] = ta;
    c[ColCapitolo] = QString::number(capitolo_);
    c[ColRigoCodice] = QString::number(riga_);
    c[ColUnita] = um;
    c[ColQuantita] = qt;
    c[ColPrezzoTariffa] = prezzo;
    c[ColTesto] = testo;
    c[ColTestoRidotto] = ridotto;
    c[ColRiferimento] = rif;
    c[ColUnitaRiferimento] = umrif;
    // The key joins price list and article: Regione2024 and A.1 give "Regione2024A.1" followed by
    // Chr(2).
    c[ColChiave] = ta + ar + QChar(2);
    prezzi_ << c.join('\t');
    return voci_;
}

void ComputoDocumenti::Misura(const QString& testo, const QString& parti, const QString& l, const QString& b,
                              const QString& h, const QString& q)
{
    // Text, the fixed second field and these six values fill the eight cells exactly. The quantity
    // is written as given, not computed from the dimensions.
    Rigo(testo, {parti, l, b, h, QStringLiteral("="), q});
}

void ComputoDocumenti::Rigo(const QString& cella0, const QStringList& altre)
{
    ++riga_;
    QStringList celle{cella0, QString(F)};
    celle += altre;
    // Pads short rows: a plain text has two cells and gets six empty ones. Longer rows are not
    // cut.
    while (celle.size() < 8)
        celle << QString();
    linee_ << celle.join('\t');
}

MotoreComputo& ComputoDocumenti::Apre()
{
    // Closes the last chapter and ends the worksheet. The lines are added to the list itself, so
    // this is to be called once, after the last row.
    linee_ << QStringLiteral("\t") + F + QStringLiteral("\t\t\t\t\t\t") << QString(QChar(0x11));
    ScriveFileProva(percorso, linee_);
    ScriveFileProva(percorso + QStringLiteral("_Prz"), prezzi_);
    // The slot, its path and its caption are set before the loading, which is asked for slot 1.
    SlotCorrente = 1;
    PercorsoCorrente = percorso;
    ImpostaDidascaliaComputo(1, percorso);
    StatiComputo(1).Libero = 0;
    Messaggi messaggi;
    computo = ComputoAperto::Carica(percorso, 1, messaggi, OpzioniLetturaFoglio(), false);
    EXPECT_TRUE(computo) << (messaggi.isEmpty() ? std::string() : messaggi.first().testo.toStdString());
    // The method returns a reference, so there is nothing valid to hand back after a failed load;
    // the expectation above has already reported the reason.
    if (!computo)
        std::abort();
    AffidaComputo(1, computo);
    return computo->Motore();
}

QString Marche(QString testo)
{
    testo.replace(QStringLiteral("@P@"), Segno::Prezzo);
    testo.replace(QStringLiteral("@G@"), Segno::TitoloElenco);
    testo.replace(QStringLiteral("@C@"), Segno::CodiceCorpo);
    testo.replace(QStringLiteral("@A@"), Marcatori::ApreIncidenze);
    testo.replace(QStringLiteral("@Z@"), Marcatori::ChiudeIncidenze);
    testo.replace(QStringLiteral("@S@"), Segno::Paragrafo);
    testo.replace(QStringLiteral("@N@"), Segno::SpazioFisso);
    return testo;
}

// What is wrong with an RTF text ("" when nothing).
QString VerificaRtf(const QByteArray& rtf)
{
    int profondita = 0;
    for (qsizetype k = 0; k < rtf.size(); ++k) {
        const char c = rtf.at(k);
        // RTF written with escapes is plain ASCII, so a higher byte means that a character was not
        // converted.
        if (uchar(c) > 127)
            return QStringLiteral("byte non ASCII a %1").arg(k);
        if (c == '\\') {
            ++k;
            continue;
        }
        if (c == '{')
            ++profondita;
        // The decrement sits in the condition and so runs for every closing brace. When the
        // outermost group closes, only white space may follow.
        if (c == '}' && --profondita == 0 && !rtf.mid(k + 1).trimmed().isEmpty())
            return QStringLiteral("documento chiuso prima della fine a %1").arg(k);
        if (profondita < 0)
            return QStringLiteral("parentesi chiusa di troppo a %1").arg(k);
    }
    if (profondita != 0)
        return QStringLiteral("%1 gruppi aperti alla fine").arg(profondita);
    // The lookahead keeps \rowd, which starts a row, from being taken for \row, which ends it; the
    // one for \cell likewise leaves out \cellx.
    static const QRegularExpression fineRiga(QStringLiteral("\\\\row(?![a-z])"));
    static const QRegularExpression bordo(QStringLiteral("\\\\cellx-?\\d+"));
    static const QRegularExpression cella(QStringLiteral("\\\\cell(?![a-z])"));
    const QStringList righe = QString::fromLatin1(rtf).split(fineRiga);
    int bordi = 0;
    // The piece after the last \row is not a table row and is left out.
    for (int i = 0; i + 1 < righe.size(); ++i) {
        const int b = int(righe[i].count(bordo));
        // A row without edges of its own inherits those of the row before: after a row with three
        // \cellx, a row with none must still hold three cells.
        if (b > 0)
            bordi = b;
        const int c = int(righe[i].count(cella));
        if (c != bordi)
            return QStringLiteral("riga %1: %2 celle per %3 bordi").arg(i).arg(c).arg(bordi);
    }
    return QString();
}
