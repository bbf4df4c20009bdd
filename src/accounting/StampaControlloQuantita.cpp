/*
 * Composes the print of the quantity check as RTF and writes it to a temporary document.
 * ComponeTabellaRiassuntiva puts out the title page and the page format, then one table row for
 * each group, with the name of the price list before a group that begins one. Every row repeats
 * the row definition and must supply as many cells as that definition has edges.
 */
#include "accounting/StampaControlloQuantita.h"

#include "core/RtfImpaginazione.h"
#include "core/Vocabolario.h"
#include "documents/DocumentoStampa.h"
#include "documents/Frontespizio.h"

#include <QFileInfo>

namespace {

// Eleven edges for eleven cells: the column heads and the group rows each close eleven \cell, and
// a column added here needs one in both.
const QList<int> BordiTabellaRiassuntiva = {449, 2655, 3575, 4595, 5615, 6635, 7655, 8307, 9327, 9896, 10463};

void RigaTabellaRiassuntiva(RtfScrittore& file)
{
    ScriveDefinizioneRigaRtf(file, BordiTabellaRiassuntiva, 0, QString());
    file.Riga(QStringLiteral(R"(\pard\fs16\li0\ri0\widctlpar\intbl\faauto\rin0\lin0)"));
}

void StampaTestataTariffa(RtfScrittore& file, const QString& tariffa, bool intestazione)
{
    // \itap0 leaves the table above, so the name of the list stands as a paragraph of its own
    // between two tables.
    file.Riga(QStringLiteral(R"(\pard\f1\ql\li0\ri0\widctlpar\faauto\adjustright\rin0\lin0\itap0 )"));
    file.Riga(QStringLiteral(R"({\b\ql\fs18 )") + RtfTesto(tariffa) + QStringLiteral(R"(\par})"));
    // The column heads are printed only under the first list, the one whose group starts at row 0.
    if (!intestazione)
        return;
    RigaTabellaRiassuntiva(file);
    for (const char* pezzo :
         {R"(\qc NP\cell)", R"(\ql Articoli\cell\qc Unità di Misura\cell)",
          R"(\qc Quantità Previste\cell\charscalex85 Quantità Contabilizzate\cell)",
          R"(\qc \charscalex100 Resti Contabili\cell Eccedenze\cell)", R"(\qc %\cell\qc Quantità Parziali\cell)",
          R"(\qc\charscalex85 S.A.L.\cell\charscalex100 Cap.\cell\row)"})
        file.Riga(QString::fromUtf8(pezzo));
}

// A figure of the group as the print shows it: a remainder with none left is "=" and two
// code 160, any other "=" alone.
QString ValoreStampa(const QString& valore, bool resto)
{
    if (valore.startsWith(QLatin1Char('=')))
        return resto ? QStringLiteral("=") + QString(2, Segno::SpazioFisso) : QStringLiteral("=");
    return valore;
}

} // namespace

void ComponeTabellaRiassuntiva(RtfScrittore& file, const TabellaControllo& t, const DatiLavoroDocumenti& dati)
{
    namespace C = ColonneControllo;
    ScriveIntestazioneRtf(file, 1, 0, dati);
    ScriveIntestazioneRtf(file, 2, 0, dati);
    OpzioniFrontespizio opzioni;
    opzioni.conTestata = true;
    // The section break follows only a title page that was written; its first brace closes a group
    // opened before this line.
    if (ScriveFrontespizio(file, QStringLiteral("QuantitàSal"), dati, opzioni))
        file.Riga(QStringLiteral(R"(}{\par\sect })"));
    file.Riga(QStringLiteral(
        R"(\sectd \marglsxn851\margrsxn284\linex0\headery709\footery709\colsx709\endnhere\sectdefaultcl \pard\plain \s15\nowidctlpar\widctlpar\adjustright \f2\fs20\lang1040\cgrid)"));
    file.Riga(QStringLiteral(R"(\paperw11906\paperh16838\margl851\margr709\margt1134\margb1134)"));
    file.Riga(QStringLiteral(R"(\viewkind1)"));

    const QList<int> tariffe = t.InizioTariffe();
    for (const GruppoControllo& g : t.gruppi) {
        if (tariffe.contains(g.primo))
            StampaTestataTariffa(file, t.Testo(g.primo, C::Tariffa), g.primo == 0);
        QStringList unita, parziali, sal, capitoli;
        // ultimo is included. The lists get one entry for each row, empty ones too, so line n of
        // the partial quantities, statements and chapters belongs to the same row.
        for (int i = g.primo; i <= g.ultimo; ++i) {
            unita << t.Testo(i, C::Unita);
            parziali << t.Testo(i, C::Parziali);
            sal << t.Testo(i, C::Sal);
            capitoli << t.Testo(i, C::Capitolo);
        }
        // Each value is escaped before the join, because the \par between the lines must stay a
        // control word: "12" and "5" give "12\par 5".
        auto righe = [](const QStringList& valori) {
            QStringList protetti;
            for (const QString& v : valori)
                protetti << RtfTesto(v);
            return protetti.join(QStringLiteral(R"(\par )"));
        };
        RigaTabellaRiassuntiva(file);
        // A group without code prints the unit of each of its rows, any other only that of its
        // first row, which needs primo <= ultimo.
        file.Riga(QStringLiteral(R"(\qc )") + RtfTesto(t.Testo(g.primo, C::NP)) + QStringLiteral(R"(\cell\ql )")
                  + RtfTesto(t.Testo(g.primo, C::Articolo)) + QStringLiteral(R"(\cell\ql )")
                  + (g.senzaCodice ? righe(unita) : RtfTesto(unita.first())) + QStringLiteral(R"(\cell)"));
        file.Riga(QStringLiteral(R"(\qr )") + RtfTesto(g.previsto) + QStringLiteral(R"(\cell\qr )")
                  + RtfTesto(g.contabilizzato) + QStringLiteral(R"(\cell\qr )") + RtfTesto(ValoreStampa(g.resto, true))
                  + QStringLiteral(R"(\cell\qr )") + RtfTesto(g.eccedenza) + QStringLiteral(R"(\cell\qc )")
                  + RtfTesto(ValoreStampa(g.percentuale, false)) + QStringLiteral(R"(\cell)"));
        file.Riga(QStringLiteral(R"(\qr )") + righe(parziali) + QStringLiteral(R"(\cell\qc )") + righe(sal)
                  + QStringLiteral(R"(\cell\qc )") + righe(capitoli) + QStringLiteral(R"(\cell\row)"));
    }
    file.Riga(QStringLiteral(
        R"(\pard\plain\s15\ql\li0\ri0\widctlpar\faauto\adjustright\rin0\lin0\itap0\f2\fs20\lang1040\langfe1040\cgrid\langnp1040\langfenp1040)"));
    // This brace has no opening one in this function: it closes a group opened before.
    file.Riga(QStringLiteral(R"(\par })"));
}

bool StampaTabellaRiassuntiva(const TabellaControllo& tabella, const DatiLavoroDocumenti& dati, QString& percorso,
                              Messaggi& messaggi)
{
    RtfScrittore file;
    ComponeTabellaRiassuntiva(file, tabella, dati);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}

QString NomeTabellaRiassuntiva(const QString& percorsoComputo)
{
    // The extension stays in the name: "Lavoro.x" gives "Lavoro.x_TabellaRiassuntiva.Rtf".
    return QFileInfo(percorsoComputo).fileName() + QStringLiteral("_TabellaRiassuntiva.Rtf");
}
