/*
 * Composes a comparison grid as one RTF table and writes it to a temporary document, and also
 * works out the name and path of the definitive copy. ComponeRaffronto writes the opening and the
 * page setup, then the three header rows, then one body row per grid row, deciding for each its
 * number, weight and text. Header and body rows take their cell edges from the same column grid,
 * so widths changed in one place must be changed in the others. In the rows, cell definitions come
 * first, then the cell texts in the same number and order, then the row end.
 */
#include "accounting/StampaRaffronto.h"

#include "core/Percorsi.h"
#include "documents/DocumentoStampa.h"

#include <QFileInfo>
#include <QList>

namespace {

namespace CS = ColonneRaffronto;

// Right edges of the 14 columns, in twips from the left margin; a column starts where the one
// before it ends, so the description runs from 1134 to 3969. The header rows repeat some of these
// values as literals, and a changed edge has to be changed there too.
const QList<int> BordiRaffronto = {142,  1134, 3969,  4678,  5529,  6521,  7655,
                                   8505, 9498, 10632, 11482, 12616, 13750, 14317};

// A cell definition: vertical merge ("f" first, "m" merged, "" none), alignment, right edge.
QString CellaRaffronto(int bordo, const char* unione = "", const char* allineamento = "\\clvertalc")
{
    // The merge word opens the cell definition and \cellx with the edge closes it: in RTF the
    // properties before a \cellx belong to that cell. An "m" cell joins the one above only when
    // both have the same edges.
    QString u;
    if (qstrcmp(unione, "f") == 0)
        u = QStringLiteral("\\clvmgf");
    else if (qstrcmp(unione, "m") == 0)
        u = QStringLiteral("\\clvmrg");
    return u + QString::fromLatin1(allineamento)
        + QStringLiteral("\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 "
                         "\\clbrdrr\\brdrs\\brdrw10 \\cltxlrtb\\cellx")
        + QString::number(bordo);
}

QString InizioRigaRaffronto(const QString& altezza, bool testata)
{
    // \trhdr repeats the row at the top of later pages and works only on consecutive rows from the
    // start of the table, so all three header rows ask for it. \trkeep stops a row from splitting
    // across pages.
    return QStringLiteral("\\trowd\\trgaph70\\trleft-284") + altezza + (testata ? QStringLiteral("\\trhdr") : QString())
        + QStringLiteral("\\trkeep");
}

void TestataRaffronto(RtfScrittore& file, const QString& etichetta1, const QString& etichetta2)
{
    const QString cella = QStringLiteral("\\pard\\plain\\qc\\intbl\\f1\\fs16\\b ");
    // Row 1.
    file.Riga(InizioRigaRaffronto(QStringLiteral("\\trrh-300"), true));
    // Eight cells: the three wide ones, ending at 7655, 10632 and 13750, each cover three body
    // columns, while the "f" cells start merges that run down through rows 2 and 3.
    file.Riga(CellaRaffronto(142, "f") + CellaRaffronto(1134, "f") + CellaRaffronto(3969, "f")
              + CellaRaffronto(4678, "f") + CellaRaffronto(7655) + CellaRaffronto(10632) + CellaRaffronto(13750)
              + CellaRaffronto(14317, "f"));
    file.Riga(cella + QStringLiteral("N.\\cell ") + cella + QStringLiteral("Codici Prezzi\\cell ") + cella
              + QStringLiteral("DESCRIZIONE DEI LAVORI\\cell ") + cella
              + QStringLiteral("Unità\\line di misura\\cell "));
    file.Riga(cella + RtfTesto(etichetta1) + QStringLiteral("\\cell ") + cella + RtfTesto(etichetta2)
              + QStringLiteral("\\cell ") + cella + QStringLiteral("DISCOSTAMENTI\\cell ") + cella
              + QStringLiteral("VAR. IN\\line PERC\\line %\\cell "));
    file.Riga(QStringLiteral("\\pard\\plain\\intbl {\\row }"));
    // Row 2.
    file.Riga(InizioRigaRaffronto(QStringLiteral("\\trrh253"), true));
    // Thirteen cells, one fewer than the body: IMPORTI ends at 13750 and so covers both
    // amount-difference columns, which row 3 divides at 12616. Merged cells still need their own
    // empty \cell in the text below.
    file.Riga(CellaRaffronto(142, "m") + CellaRaffronto(1134, "m") + CellaRaffronto(3969, "m")
              + CellaRaffronto(4678, "m") + CellaRaffronto(5529) + CellaRaffronto(6521) + CellaRaffronto(7655)
              + CellaRaffronto(8505) + CellaRaffronto(9498) + CellaRaffronto(10632) + CellaRaffronto(11482)
              + CellaRaffronto(13750) + CellaRaffronto(14317, "m"));
    QString riga2 = cella + QStringLiteral("\\cell ") + cella + QStringLiteral("\\cell ") + cella
        + QStringLiteral("\\cell ") + cella + QStringLiteral("\\cell ");
    for (int lato = 0; lato < 2; ++lato)
        riga2 += cella + QStringLiteral("Quantità\\cell ") + cella + QStringLiteral("Prezzi\\line Unitari\\cell ")
            + cella + QStringLiteral("IMPORTI\\cell ");
    riga2 += cella + QStringLiteral("DIFF. Quantità\\cell ") + cella
        + QStringLiteral("\\charscalex150 IMPORTI\\charscalex100\\cell ") + cella + QStringLiteral("\\cell ");
    file.Riga(riga2);
    file.Riga(QStringLiteral("\\pard\\plain\\intbl {\\row }"));
    // Row 3: the amount difference split in two.
    file.Riga(InizioRigaRaffronto(QStringLiteral("\\trrh253"), true));
    QString definizione;
    // Edges up to 4678 and the last one continue the merges begun in row 1; the rest are ordinary
    // cells, blank except the two under IMPORTI.
    for (int bordo : BordiRaffronto)
        definizione += CellaRaffronto(bordo, bordo <= 4678 || bordo == 14317 ? "m" : "");
    file.Riga(definizione);
    QString riga3;
    for (int bordo : BordiRaffronto) {
        riga3 += cella;
        if (bordo == 12616)
            riga3 += QStringLiteral("\\fs24 In  più");
        else if (bordo == 13750)
            riga3 += QStringLiteral("\\fs24 In meno");
        riga3 += QStringLiteral("\\cell ");
    }
    file.Riga(riga3);
    file.Riga(QStringLiteral("\\pard\\plain\\intbl {\\row }"));
}

void RigoCorpoRaffronto(RtfScrittore& file, const RigoRaffronto& r, int numero, bool grassetto, bool accorcia)
{
    QString definizione = InizioRigaRaffronto(QStringLiteral("\\trrh184"), false);
    for (qsizetype i = 0; i < BordiRaffronto.size(); ++i)
        definizione += CellaRaffronto(BordiRaffronto.at(i), "", i < 3 ? "\\clvertalt" : "\\clvertalb");
    file.Riga(definizione);
    const auto& c = r.celle;
    const QString differenza = c[CS::DifImporto];
    // The sign picks the column: "-12,50" goes under "In meno" with its minus kept, "12,50" under
    // "In più". An empty difference leaves both blank.
    const bool meno = differenza.startsWith(QLatin1Char('-'));
    const QString testo = accorcia ? TestoPerStampa(c[CS::Testo]) : c[CS::Testo];
    const QStringList celle = {numero > 0 ? QString::number(numero) : QString(),
                               c[CS::Articolo],
                               testo,
                               c[CS::Unita],
                               c[CS::Quantita1],
                               c[CS::Prezzo1],
                               c[CS::Importo1],
                               c[CS::Quantita2],
                               c[CS::Prezzo2],
                               c[CS::Importo2],
                               c[CS::DifQuantita],
                               meno ? QString() : differenza,
                               meno ? differenza : QString(),
                               c[CS::Percentuale]};
    QString riga;
    for (qsizetype i = 0; i < celle.size(); ++i) {
        // The first four cells are justified and the figures right-aligned. Bold starts at the
        // description, so the number and the article code stay plain even in a bold row.
        riga += QStringLiteral("\\pard\\plain\\intbl\\f1\\fs16")
            + (i < 4 ? QStringLiteral("\\qj") : QStringLiteral("\\qr"))
            + (grassetto && i >= 2 ? QStringLiteral("\\b ") : QStringLiteral(" ")) + RtfTesto(celle.at(i))
            + QStringLiteral("\\cell ");
        // Splits the row's text over three output lines, after cells 3 and 9 and at the end;
        // clearing riga keeps cells from being written twice.
        if (i == 3 || i == 9) {
            file.Riga(riga);
            riga.clear();
        }
    }
    file.Riga(riga);
    file.Riga(QStringLiteral("\\pard\\plain\\intbl {\\row }"));
}

} // namespace

void ComponeRaffronto(RtfScrittore& file, const GrigliaRaffronto& griglia, bool sintetico, const QString& etichetta1,
                      const QString& etichetta2, const DatiLavoroDocumenti& dati)
{
    ScriveIntestazioneRtf(file, 1, 0, dati);
    ScriveIntestazioneRtf(file, 2, 0, dati);
    // Landscape page, given for the document and again for the section. The margins leave 16840 -
    // 1418 - 1032 = 14390 twips, enough for the table's last edge at 14317.
    file.Riga(QStringLiteral("\\paperw16840\\paperh11907\\margl1418\\margr1032\\margt567\\margb1134"));
    file.Riga(QStringLiteral("\\sectd\\lndscpsxn\\pgwsxn16840\\pghsxn11907\\marglsxn1418\\margrsxn1032\\margtsxn567"
                             "\\margbsxn1134\\headery709\\footery709\\linex0\\endnhere\\sectdefaultcl"));
    TestataRaffronto(file, etichetta1, etichetta2);
    int numero = 0;
    for (const RigoRaffronto& r : griglia) {
        if (sintetico) {
            RigoCorpoRaffronto(file, r, ++numero, true, false);
            continue;
        }
        // A unit or a side 1 price marks an article. Other rows pass 0, which prints a blank
        // number and does not advance the count: article, title, article come out as 1, blank, 2.
        const bool articolo = !r.celle[CS::Unita].isEmpty() || !r.celle[CS::Prezzo1].isEmpty();
        RigoCorpoRaffronto(file, r, articolo ? ++numero : 0, !articolo, articolo);
    }
    file.Riga(QStringLiteral("\\pard\\plain\\f1\\fs20 \\par"));
}

bool StampaRaffronto(const GrigliaRaffronto& griglia, bool sintetico, const QString& etichetta1,
                     const QString& etichetta2, const DatiLavoroDocumenti& dati, QString& percorso, Messaggi& messaggi)
{
    RtfScrittore file;
    ComponeRaffronto(file, griglia, sintetico, etichetta1, etichetta2, dati);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}

QString NomeRaffronto(const QString& percorso1, const QString& percorso2)
{
    auto sigla = [](const QString& percorso) {
        // A one-letter name gives that letter twice, and an empty one gives nothing. An extension
        // counts as part of the name, so its last two characters would be the ones taken.
        const QString nome = QFileInfo(percorso).fileName();
        return (nome.left(1) + nome.right(2)).toUpper();
    };
    return QStringLiteral("Raffronto_") + sigla(percorso1) + QLatin1Char('_') + sigla(percorso2)
        + QStringLiteral(".Rtf");
}

QString PercorsoRaffronto(const QString& percorso1, const QString& percorso2)
{
    return UnisciPercorso(UnisciPercorso(CartellaDelPercorso(percorso2), QStringLiteral("AttiDefinitivi")),
                          NomeRaffronto(percorso1, percorso2));
}
