/*
 * Builds RTF fragments with tables of works by category, meant to be inserted into a larger
 * document. The works by measure come from the lines of a grouping file, the lump-sum works from
 * the chapters of a bill, and the general categories from a file of their own. FrammentoRtf wraps
 * the two entry points that return text and hands each a writer. The lump-sum table follows the
 * measured one inside the same fragment, and the closing rows print the totals held in the context
 * rather than a sum of the rows.
 */
#include "documents/TabelleCategorie.h"

#include "chapters/Raggruppamenti.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/RtfImpaginazione.h"
#include "core/RtfScrittore.h"
#include "documents/ElencoCorpiOpera.h"
#include "worksheet/file/FileComputo.h"

#include <QFileInfo>

namespace {

const QString ParagrafoTabelleLavori =
    QStringLiteral("\\pard\\plain\\ql\\f1\\fs18\\li0\\ri0\\widctlpar\\tx360\\faauto\\rin0\\lin0\\itap0\\lang1040"
                   "\\langfe1033\\cgrid\\langnp1040\\langfenp1033");

QString FormattaTabelleLavori(double v, const ContestoCategorie& c)
{
    return RtfTesto(Formatta(v, QString(), c.valuta, c.decimali));
}

} // namespace

QString FrammentoRtf(const std::function<void(RtfScrittore&)>& scrive)
{
    RtfScrittore file;
    // This brace gives the writer an outer level, so that groups left open by scrive can be closed
    // down to it. The mid(3) below counts on this line being one brace and a two-character line
    // end; change one and the other must follow.
    file.Riga(QStringLiteral("{"));
    scrive(file);
    file.ChiudeFinoA(1);
    // The wrapping group's brace and its line end go; the fragment stays balanced.
    return QString::fromLatin1(file.Dati().mid(3));
}

void StampaTotaleLavori(RtfScrittore& file, const QString& didascalia, int quale, const ContestoCategorie& c)
{
    ScriveDefinizioneRigaRtf(file, {6120, 7560, 9000}, 400, QString());
    file.Riga(QStringLiteral("\\b\\qr\\par ") + RtfTesto(didascalia) + QStringLiteral("\\cell "));
    file.Riga(QStringLiteral("\\qc\\par \\cell "));
    // 1 prints the measured total and any other value the lump-sum one. Both come from the
    // context, so a missing row does not show in this figure.
    file.Riga(QStringLiteral("\\b\\qr\\par ") + FormattaTabelleLavori(quale == 1 ? c.misura : c.corpo, c)
              + QStringLiteral("\\cell"));
    file.Riga(QStringLiteral("\\row"));
    // \pard takes the text out of the table; without it the blank paragraphs that follow would
    // still count as cell content.
    file.Riga(ParagrafoTabelleLavori);
    file.Riga(QStringLiteral("\\par\\par"));
}

void StampaLavoriACorpo(RtfScrittore& file, const ComputoElenco& computo, const ContestoCategorie& c)
{
    constexpr int Bordo = 1500;
    // The letter depends on whether a measured table comes first: with no measured works this one
    // is a), otherwise b).
    const QString lettera = c.misura == 0 ? QStringLiteral("\\par a) ") : QStringLiteral("b) ");
    file.Riga(QStringLiteral("{\\par\\b\\tab\\f1\\fs22 ") + lettera + QStringLiteral("LAVORI A CORPO\\par }"));
    StampaLista(file, QStringLiteral("Descrizione dei Corpi d'Opera"),
                QStringLiteral("Importo complessivo di ogni corpo d'opera appaltato"), Bordo, c.valuta);
    // Without rows in the bill the table still gets its heading and its total.
    const int capitoli = computo.righi ? computo.righi->nSub() : 0;
    for (int k = 1; k <= capitoli; ++k) {
        QString scheda;
        // A chapter for which SchedaCorpoOpera returns false gets no row.
        if (SchedaCorpoOpera(computo, k, scheda))
            ScriveRigaCategoria(file, CategoriaDaLinea(scheda, c), Bordo, c);
    }
    StampaTotaleLavori(file, QStringLiteral("Sommano i Lavori a Corpo"), 2, c);
}

TabellaLavorazioni StampaLavoriAMisura(const QString& fileGpp, const ComputoElenco* computo, const ContestoCategorie& c)
{
    TabellaLavorazioni esito;
    QStringList righe;
    // On this way out scritta is still false, the fragment is empty and the lump-sum table is not
    // written either, since it is printed only from inside the fragment below.
    if (fileGpp.isEmpty() || !QFileInfo(fileGpp).isFile() || !LeggeRigheRaggruppamento(fileGpp, righe))
        return esito;
    esito.scritta = true;
    constexpr int Bordo = 720;
    // The lambda runs before FrammentoRtf returns, so capturing locals by reference holds, and
    // scartoNonAssociato is filled in along with the text.
    esito.rtf = FrammentoRtf([&](RtfScrittore& file) {
        file.Riga(ParagrafoTabelleLavori);
        file.Riga(QStringLiteral("{\\par\\b\\tab\\f1\\fs22 a) LAVORI A MISURA\\par }"));
        StampaLista(file, QStringLiteral("Descrizione delle Lavorazioni"),
                    QStringLiteral("Importo complessivo di ogni lavorazione appaltata"), Bordo, c.valuta);
        int n = 0;
        double somma = 0;
        // A category cut short at the end of the file is read with what it has.
        for (qsizetype i = 5; i < righe.size(); i += 4) {
            const QString descrizione = righe.value(i);
            const QString importo = righe.value(i + 2);
            if ((TrimSpazi(descrizione).isEmpty() && TrimSpazi(importo).isEmpty())
                || TrimSpazi(importo) == QLatin1String("Corpo d'Opera"))
                continue;
            // Counted only after the skips, so the printed numbers run on without gaps.
            ++n;
            const CategoriaClassificata cat = CategoriaDaLinea(QString::number(n) + QLatin1Char('\t') + descrizione
                                                                   + QLatin1Char('\t') + importo + QLatin1Char('\t')
                                                                   + righe.value(i + 3),
                                                               c);
            ScriveRigaCategoria(file, cat, Bordo, c);
            // The rows' own amounts, so that the table adds up to the bill's total.
            somma += cat.importo;
        }
        esito.scartoNonAssociato = c.misura - somma;
        // With 10000 of measured works and rows adding up to 9600, a line of 400 at 4.000 per cent
        // is added. A remainder of 1 or less, negative ones included, gets no line but is still
        // returned in esito.
        if (esito.scartoNonAssociato > 1) {
            const QString incidenza =
                c.misura == 0 ? QString() : FormatN(esito.scartoNonAssociato / c.misura * 100, QStringLiteral("0.000"));
            file.Riga(QStringLiteral("{\\ql \\cell }"));
            file.Riga(QStringLiteral("{\\qr per voci di computo non associate\\cell }"));
            file.Riga(QStringLiteral("{\\qc ") + incidenza + QStringLiteral("\\cell }"));
            file.Riga(QStringLiteral("{\\qr ") + FormattaTabelleLavori(esito.scartoNonAssociato, c)
                      + QStringLiteral("\\cell\\row }"));
        }
        StampaTotaleLavori(file, QStringLiteral("Sommano i Lavori a Misura"), 1, c);
        if (c.corpo > 0 && computo)
            StampaLavoriACorpo(file, *computo, c);
    });
    return esito;
}

QString StampaCategorieGenerali(const QString& fileCtg, const ContestoCategorie& c)
{
    QStringList linee;
    // A missing name or a file that cannot be read gives an empty string, so the caller inserts
    // nothing.
    if (fileCtg.isEmpty() || !VociCategorieGenerali(fileCtg, linee))
        return QString();
    return FrammentoRtf([&](RtfScrittore& file) { GestioneCategorie(file, linee, c); });
}
