/*
 * Turns the table of the Quadro Economico into a preview ready for printing, and the preview into
 * an RTF document. PreparaStampaQuadro copies the table, drops rows without amounts, writes
 * percentages into the descriptions, reletters, then adds the total rows and the rounding row; the
 * order matters, since later steps rely on the letters and rows left by earlier ones.
 * ComponeStampaQuadro prints the preview row by row with the texts of TestiStampaQuadro, and
 * StampaQuadro saves the result to a temporary document.
 */
#include "accounting/StampaQuadro.h"

#include "core/Numeri.h"
#include "documents/DocumentoStampa.h"

#include <QFileInfo>

namespace C = CellaQuadro;

namespace {

// The letter, sub-chapter and item number a reference names (B17: item 7 of sub-chapter 1 of B).
QString SiglaRigo(const TabellaQuadro& t, int riga)
{
    // Row 0 is not an item, so a reference of 0 or one past the end gives an empty name.
    if (riga < 1 || riga >= t.Righe())
        return QString();
    QString lettera = t.Cella(riga, C::Lettera);
    QString sotto = t.Cella(riga, C::Sotto);
    const QString voce = t.Cella(riga, C::Voce);
    // Climbs to the nearest row with a letter, picking up on the way the first sub-chapter found
    // if the row has none. A letter row does not climb and gives "B"; sub-chapter 1 under it gives
    // "B1".
    for (int i = riga - 1; lettera.isEmpty() && i >= 1; --i) {
        if (sotto.isEmpty() && t.righi.at(i).HaSotto())
            sotto = t.Cella(i, C::Sotto);
        lettera = t.Cella(i, C::Lettera);
    }
    return lettera + sotto + voce;
}

bool SenzaImporti(const RigoQuadro& r)
{
    // Tests the text and not the value, so a row that shows a zero amount is kept.
    return TrimSpazi(r[C::Importo]).isEmpty() && TrimSpazi(r[C::TotaleSotto]).isEmpty()
        && TrimSpazi(r[C::TotaleCapitolo]).isEmpty();
}

RigoQuadro RigoTotale(const QString& descrizione, int cella, const QString& importo)
{
    // With no letter, sub-chapter or item number the row counts as text, which is how
    // RigoArrotondamento and the print recognise totals.
    RigoQuadro r;
    r[C::Descrizione] = descrizione;
    r[cella] = importo;
    return r;
}

// Letters, sub-chapter and item numbers in order: sub-chapters counted in each chapter, items
// after each sub-chapter.
void RiletteraAnteprima(TabellaQuadro& a)
{
    QChar lettera = QLatin1Char('A');
    int sotto = 0;
    int voce = 0;
    // The three tests are independent, so one row may carry more than one mark. Rows with letter,
    // sub-chapter, item, item, sub-chapter, item become A, 1, 1, 2, 2, 1.
    for (int i = 1; i < a.Righe(); ++i) {
        RigoQuadro& r = a.righi[i];
        if (r.HaLettera()) {
            r[C::Lettera] = QString(lettera);
            lettera = QChar(lettera.unicode() + 1);
            sotto = voce = 0;
        }
        if (r.HaSotto()) {
            r[C::Sotto] = QString::number(++sotto);
            voce = 0;
        }
        if (r.HaVoce())
            r[C::Voce] = QString::number(++voce);
    }
}

void RigheTotali(TabellaQuadro& a)
{
    for (int i = 1; i < a.Righe(); ++i) {
        // A copy, because the insertions below can move the rows in memory and would leave a
        // reference dangling.
        const RigoQuadro r = a.righi.at(i);
        if (r.HaLettera()) {
            const QString x = r[C::Lettera];
            QString testo = r[C::Descrizione];
            if (x == QLatin1String("A") && testo != QLatin1String("L A V O R I:"))
                testo = QStringLiteral("LAVORI AL NETTO PERIZIA DI VARIANTE:");
            // The chapter total goes before the next letter, or at the end. Sub-chapter totals are
            // inserted later but higher up and push it down: with A in row 1, a sub-chapter in 2,
            // items in 3 and 4 and B in 5, the totals end in rows 5 and 6 and B in 7.
            int prossimo = i + 1;
            while (prossimo < a.Righe() && !a.righi.at(prossimo).HaLettera())
                ++prossimo;
            // The text before the description is 14 characters long with a one-letter chapter, and
            // RigoArrotondamento skips exactly those; a change here must be made there too.
            a.righi.insert(prossimo,
                           RigoTotale(QStringLiteral("TOTALE  \"%1\" - %2").arg(x, testo), C::TotaleCapitolo,
                                      r[C::TotaleCapitolo]));
            a.righi[i][C::TotaleCapitolo].clear();
        } else if (r.HaSotto() && i + 1 < a.Righe() && a.righi.at(i + 1).HaVoce()) {
            // A sub-chapter with no item right below it does not get here and keeps its amount on
            // its own row.
            int ultima = i + 1;
            while (ultima + 1 < a.Righe() && a.righi.at(ultima + 1).HaVoce())
                ++ultima;
            a.righi.insert(
                ultima + 1,
                RigoTotale(QStringLiteral("Totale ") + r[C::Descrizione], C::TotaleSotto, r[C::TotaleSotto]));
            a.righi[i][C::TotaleSotto].clear();
        }
    }
}

// "Per Arrotondamento" as the last sub-chapter of B, before its total row. The sub-chapter
// number follows the last row with a letter or a sub-chapter above that total.
void RigoArrotondamento(TabellaQuadro& a)
{
    if (a.arrotondamento == 0)
        return;
    // 0 means not found, since row 0 is not examined. The search looks for a row made by
    // RigheTotali, so it has to come after it.
    int totaleB = 0;
    for (int i = a.Righe() - 1; i >= 1 && totaleB == 0; --i) {
        const RigoQuadro& r = a.righi.at(i);
        if (r.RigoTesto() && r[C::Descrizione].mid(14) == SommeADisposizione)
            totaleB = i;
    }
    if (totaleB == 0)
        return;
    int sotto = 0;
    for (int i = totaleB - 1; i >= 1; --i) {
        const RigoQuadro& r = a.righi.at(i);
        if (r.HaLettera() || r.HaSotto()) {
            // A letter row stops the search too, so the numbers of the chapter above are not
            // continued. After sub-chapter 4 the rounding becomes 5.
            sotto = ValIntero(r[C::Sotto]);
            break;
        }
    }
    RigoQuadro arrotondamento =
        RigoTotale(QStringLiteral("Per Arrotondamento"), C::TotaleSotto, a.Formatta(a.arrotondamento));
    arrotondamento[C::Sotto] = QString::number(sotto + 1);
    a.righi.insert(totaleB, arrotondamento);
}

QString Nomi(const DatiStampaQuadro& dati, QString& intestazione)
{
    QString progettisti, direttori;
    ElencaProfessionisti(progettisti, direttori, true, dati.lavoro);
    QString nomi = dati.progetto ? direttori : progettisti;
    // Only the last comma is replaced: "A, B, C" becomes "A, B e C". The presence of a comma also
    // decides between the plural and the singular heading.
    const qsizetype virgola = nomi.lastIndexOf(QLatin1Char(','));
    if (virgola >= 0) {
        nomi = nomi.left(virgola) + QStringLiteral(" e ") + TrimSpazi(nomi.mid(virgola + 1));
        intestazione = QStringLiteral("I Progettisti");
    } else {
        intestazione = QStringLiteral("Il Progettista");
    }
    return nomi;
}

const char* const BordiCella =
    R"(\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cltxlrtb)";

} // namespace

// Recognises three forms, in this order: a text with "%" is quoted as a measure; one without a
// bracket is chosen by its last character; one with a bracket lists the descriptions whose numbers
// stand in it.
QString DescrizioneSicurezzaStampa(const QString& testoOpzione)
{
    if (testoOpzione.contains(QLatin1Char('%')))
        return QStringLiteral("Nella misura del ") + testoOpzione;
    const qsizetype aperta = testoOpzione.indexOf(QLatin1Char('('));
    if (aperta < 0) {
        switch (testoOpzione.right(1).toInt()) {
        case 1: return QStringLiteral("Come da Capitolo Oneri Sicurezza del Computo Metrico");
        case 2:
            return QStringLiteral("Derivante dall'applicazione delle incidenze percentuali assegnate alle singoli Voci "
                                  "di Computo");
        case 3:
            return QStringLiteral("Derivante dal Raggruppamento degli articoli contenuti nel Computo relativi alla "
                                  "Sicurezza");
        case 5:
            return QStringLiteral("a Corpo, OPPURE, Come da elaborato Stima Oneri della Sicurezza e Quadro Incidenza "
                                  "Manodopera, OPPURE .....");
        default: return QString();
        }
    }
    // From "(1+3)" this takes "1+3", and the loop below picks the first and the third name.
    const QString somma = testoOpzione.mid(aperta + 1, testoOpzione.indexOf(QLatin1Char(')'), aperta) - aperta - 1);
    const QString nomi[] = {
        QStringLiteral("Capitolo Oneri Sicurezza del Computo Metrico"),
        QStringLiteral("Applicazione delle incidenze percentuali assegnate alle singoli Voci di Computo"),
        QStringLiteral("Raggruppamento degli articoli contenuti nel Computo relativi alla Sicurezza"),
    };
    QStringList scelti;
    for (int n = 1; n <= 3; ++n)
        if (somma.contains(QString::number(n)))
            scelti << nomi[n - 1];
    return QStringLiteral("Importo Somma di: ") + scelti.join(QStringLiteral(", "));
}

// Takes the table and not the preview: row 1 is read here, and in the preview RigheTotali has
// emptied the chapter total of the letter rows. With works of 100000 and safety of 3000 the net is
// 97000.
TestiStampa TestiStampaQuadro(const TabellaQuadro& tabella)
{
    TestiStampa t;
    t.lavori = tabella.Cella(1, C::TotaleCapitolo);
    t.lavoriNetti = tabella.Formatta(tabella.Valore(1, C::TotaleCapitolo) - tabella.sicurezzaConIncrementi);
    t.sicurezza = DescrizioneSicurezzaStampa(tabella.testoSicurezza);
    return t;
}

QString MessaggioSenzaLavori()
{
    return QStringLiteral("Per questa operazione è necessario inserire l'Importo dei Lavori");
}

QString MessaggioImportiNulli()
{
    return QStringLiteral("IMPORTI NULLI");
}

// On SenzaLavori anteprima is left untouched; on ImportiNulli it already holds the reduced copy,
// without total rows. Only Pronta leaves a preview fit for ComponeStampaQuadro.
EsitoAnteprima PreparaStampaQuadro(const TabellaQuadro& tabella, TabellaQuadro& anteprima)
{
    if (TrimSpazi(tabella.Cella(1, C::TotaleCapitolo)).isEmpty())
        return EsitoAnteprima::SenzaLavori;
    TabellaQuadro& a = anteprima;
    a = tabella;
    a.preparaStampa = true;
    // After a deletion r stays, because the next row has moved into its place. The row at
    // UltimaRiga() is not tested; the last row is removed after the loop.
    for (int r = 1; r < a.UltimaRiga();) {
        if (SenzaImporti(a.righi.at(r)))
            a.EliminaRigoQuadro(r);
        else
            ++r;
    }
    a.righi.removeLast();
    a.anteprima = true;
    a.preparaStampa = false;
    if (a.Righe() - 1 <= 1)
        return EsitoAnteprima::ImportiNulli;

    for (int i = 1; i < a.Righe(); ++i) {
        RigoQuadro& r = a.righi[i];
        const int e = ValIntero(r[C::Riferimento]);
        if (a.Valore(i, C::Importo) == 0 && !(a.Valore(i, C::Percentuale) != 0 && e > 0))
            continue;
        // A percentage of 10 and a reference to B17 add (10% di "B17") to the description. The
        // reference is resolved now because the total rows inserted later shift the row numbers,
        // and the print has no column for either cell.
        if (e != 0)
            r[C::Descrizione] += QStringLiteral(" (%1% di \"%2\")").arg(r[C::Percentuale], SiglaRigo(a, e));
        r[C::Percentuale].clear();
        r[C::Riferimento].clear();
    }
    RiletteraAnteprima(a);
    RigheTotali(a);
    RigoArrotondamento(a);
    return EsitoAnteprima::Pronta;
}

void ComponeStampaQuadro(RtfScrittore& file, const TabellaQuadro& anteprima, const TestiStampa& testi,
                         const DatiStampaQuadro& dati)
{
    QString intestazione;
    const QString nomi = Nomi(dati, intestazione);
    ScriveIntestazioneRtf(file, 1, 0, dati.lavoro);
    ScriveIntestazioneRtf(file, 2, 0, dati.lavoro);
    const QString bordi = QString::fromLatin1(BordiCella);
    for (
        const char* r :
        {R"(\paperw11906\paperh16838\margl1418\margr1418\margt1021\margb1134\deftab709\widowctrl\ftnbj\aenddoc\hyphhotz283\hyphcaps0\formshade\viewkind1\viewscale75\pgbrdrhead\pgbrdrfoot\fet0\sectd\linex0\headery709\footery709\colsx709\endnhere\sectdefaultcl)",
         R"(\paperw11906\paperh16838\margl1134\margr1134\margt1417\margb1134\deftab708\widowctrl\ftnbj\aenddoc\hyphhotz283\noxlattoyen\expshrtn\noultrlspc\dntblnsbdb\nospaceforul\formshade\viewkind1\viewscale100\pgbrdrhead\pgbrdrfoot\fet0\sectd\linex0\headery708\footery708\colsx708\endnhere\sectlinegrid360\sectdefaultcl)",
         R"(\pard\plain\qc\nowidctlpar\widctlpar\adjustright\ang1040\cgrid)",
         // Title.
         R"(\trowd\trgaph70\trrh578\trleft142\trkeep\trbrdrt\brdrs\brdrw10 \trbrdrl\brdrs\brdrw10 \trbrdrb\brdrs\brdrw10 \trbrdrr\brdrs\brdrw10 \trbrdrh\brdrs\brdrw10 \trbrdrv\brdrs\brdrw10)",
         R"(\clvertalc\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10 \clbrdrr\brdrs\brdrw10\cltxlrtb)",
         R"(\cellx10135)", R"(\pard\qc\nowidctlpar\widctlpar\intbl\adjustright)",
         R"({\b\fs24\lang1033 QUADRO ECONOMICO}{\b\f1\fs18\charscalex90 \cell })",
         R"(\pard \nowidctlpar\widctlpar\intbl\adjustright{\f1 \row })",
         // The row format of the table.
         R"(\trowd)",
         R"(\trgaph70\trleft142\trbrdrt\brdrs\brdrw10\trbrdrl\brdrs\brdrw10\trbrdrb\brdrs\brdrw10\trbrdrr\brdrs\brdrw10\trbrdrh\brdrs\brdrw10\trbrdrv\brdrs\brdrw10)"})
        file.Riga(QString::fromLatin1(r));
    // Right edges of the seven cells. The definition is given once and holds for the rows that
    // follow until the next \trowd, so each row below has to close seven \cell.
    const int bordiDestri[] = {442, 762, 1082, 6237, 7524, 8812, 10135};
    for (int c = 0; c < 7; ++c) {
        // The three amount cells are aligned at the bottom, level with the last line of a
        // description that wraps.
        file.Riga((c < 4 ? QStringLiteral("\\clvertalt") : QStringLiteral("\\clvertalb")) + bordi);
        file.Riga(QStringLiteral("\\cellx%1").arg(bordiDestri[c]));
    }
    // A piece as it stands, and a piece around a data text.
    auto pezzo = [&file](const char* testo) { file.Riga(QString::fromLatin1(testo)); };
    // Texts that come from data go through here so that RtfTesto escapes them; pezzo writes RTF
    // control words as they are.
    auto dato = [&file](const char* prima, const QString& testo, const char* dopo) {
        file.Riga(QString::fromLatin1(prima) + RtfTesto(testo) + QString::fromLatin1(dopo));
    };
    pezzo(R"({\b\f1\fs18\charscalex90})");

    for (int i = 1; i < anteprima.Righe(); ++i) {
        const RigoQuadro& r = anteprima.righi.at(i);
        pezzo(R"(\pard\plain\s2\qc\keepn\nowidctlpar\widctlpar\intbl\outlinelevel1\adjustright\fs18\lang1040\cgrid)");
        // RiletteraAnteprima gives B to the second chapter, so these two rows come after
        // everything in the first. Each of them closes seven cells too.
        if (r[C::Lettera] == QLatin1String("B")) {
            // The safety amount and the works net of it, before the sums at disposal.
            pezzo(R"(\pard\nowidctlpar\widctlpar\intbl\adjustright)");
            pezzo(R"({\f1\charscalex90 \cell\cell\cell })");
            pezzo(R"({\fs20\i\f1\b Importo Piano di Sicurezza\par })");
            dato(R"({\fs18\f1 )", testi.sicurezza, R"(\cell })");
            pezzo(R"(\pard\qr\nowidctlpar\widctlpar\intbl\adjustright)");
            dato(R"({\i\f1\b\charscalex90 )", anteprima.Formatta(anteprima.sicurezzaConIncrementi), R"(\cell })");
            pezzo(R"({\f1\charscalex90 \cell })");
            pezzo(R"({\b\f1\charscalex90 \cell })");
            pezzo(R"({\f1\fs20\row})");
            pezzo(R"(\pard\nowidctlpar\widctlpar\intbl\adjustright)");
            pezzo(R"({\f1\charscalex90 \cell\cell\cell })");
            pezzo(R"({\fs20\i\f1\b Importo dei Lavori a Base d'Asta\cell })");
            pezzo(R"(\pard\qr\nowidctlpar\widctlpar\intbl\adjustright)");
            pezzo(R"({\f1\charscalex90 \cell\cell })");
            dato(R"({\i\f1\charscalex90 )", testi.lavoriNetti, R"(\cell })");
            pezzo(R"({\f1\fs20\row})");
        }
        dato(R"({\b\f1\charscalex90 )", r[C::Lettera], R"(\cell })");
        dato(R"({\f1\charscalex90 )", r[C::Sotto], R"(\cell })");
        dato(R"({\f1\charscalex90 )", r[C::Voce], R"(\cell })");
        // Total rows (no letter nor number) stand to the right.
        pezzo(r.RigoTesto() ? R"(\pard\qr\nowidctlpar\widctlpar\intbl\adjustright)"
                            : R"(\pard\nowidctlpar\widctlpar\intbl\adjustright)");
        pezzo("{");
        if (r.HaLettera())
            pezzo(R"(\b)");
        dato(R"(\f1\charscalex90 )", r[C::Descrizione], R"(\cell })");
        pezzo(R"(\pard\qr\nowidctlpar\widctlpar\intbl\adjustright)");
        QString sotto = r[C::TotaleSotto];
        // A leading asterisk in this cell is not for printing and is dropped.
        if (sotto.startsWith(QLatin1Char('*')))
            sotto.remove(0, 1);
        dato(R"({\f1\charscalex90 )", r[C::Importo], R"(\cell })");
        dato(R"({\f1\charscalex90 )", sotto, R"(\cell })");
        dato(R"({\b\f1\charscalex90 )", r[C::TotaleCapitolo], R"(\cell })");
        pezzo(R"({\f1\fs20\row})");
    }

    // The grand total.
    pezzo(
        R"(\trowd\trgaph70\trrh517\trleft142\trkeep\trbrdrt\brdrs\brdrw10\trbrdrl\brdrs\brdrw10\trbrdrb\brdrs\brdrw10\trbrdrr\brdrs\brdrw10\trbrdrh\brdrs\brdrw10\trbrdrv\brdrs\brdrw10)");
    pezzo(
        R"(\clvertalc\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cltxlrtb)");
    // One cell over the full width: the two groups that follow share it, and only the second
    // closes it.
    pezzo(R"(\cellx10135)");
    pezzo(R"(\pard\qr\nowidctlpar\widctlpar\intbl\adjustright)");
    dato(R"({\b\f1\fs24 )", anteprima.TestoTotale(), "}");
    pezzo(R"({\b\f1\fs18\charscalex90 \cell })");
    pezzo(R"(\pard \nowidctlpar\widctlpar\intbl\adjustright)");
    pezzo(R"({\f1 \row })");

    // Date and signers: the names group closes here, the document at its end.
    pezzo(R"(\pard\li142\nowidctlpar\widctlpar\adjustright {\f1\fs22\par\par })");
    pezzo(R"(\pard\fi708\nowidctlpar\widctlpar\adjustright )");
    dato(R"({\f1\fs22 data: )", dati.dataSal, R"(\par})");
    pezzo(R"(\pard\qr)");
    dato(R"({\f1\fs24 )", intestazione, R"(\par })");
    dato(R"({\f1\fs20\b )", nomi, "}");
    file.Fine();
}

bool StampaQuadro(const TabellaQuadro& anteprima, const TestiStampa& testi, const DatiStampaQuadro& dati,
                  QString& percorso, Messaggi& messaggi)
{
    RtfScrittore file;
    ComponeStampaQuadro(file, anteprima, testi, dati);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}

QString NomeStampaQuadro(const QString& percorsoComputo)
{
    return QFileInfo(percorsoComputo).fileName() + QStringLiteral("_Qdr.Rtf");
}
