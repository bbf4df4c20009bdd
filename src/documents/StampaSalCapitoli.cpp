/*
 * Builds an RTF table that gives each run of equally titled chapters its net amount and its
 * percentage of a reference net amount. StampaSalCapitoli drives it: it checks the price
 * companions of the earlier statements, nets and rounds each chapter, chooses the reference B, has
 * RigheSalCapitoli merge the chapters into rows and then writes the rows and two closing lines.
 * Netting depends on the global ApplicaRibasso, so the flag must be set before an amount is
 * computed. The chapters and the works to date are netted on the same gross, which keeps their
 * figures comparable.
 */
#include "documents/StampaSalCapitoli.h"

#include "core/ImportoNetto.h"
#include "core/Importi.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "documents/DocumentoStampa.h"
#include "documents/TitoloCapitolo.h"
#include "worksheet/file/FilePrezziComputo.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString IncidenzaSalCapitoli(double importo, double riferimento)
{
    // With no reference amount the cell stays empty instead of dividing by zero.
    if (riferimento == 0)
        return QString();
    // 250 on a reference of 2000 gives 0.125 × 100, written "12.500".
    return FormatN(importo / riferimento * 100, QStringLiteral("0.000"));
}

// The key of a chapter: its header before "þ".
QString ChiaveCapitoloSal(const QString& testata)
{
    // A header without the mark is its own key. Group and sub-group stand before the mark too, so
    // chapters of equal title in different groups do not merge.
    const qsizetype fine = testata.indexOf(Segno::FineTitolo);
    return fine < 0 ? testata : testata.left(fine);
}

RigaSalCapitoli RigaDellaCorsa(const QString& testata, double importo, double riferimento)
{
    // titolo goes in holding the whole key, and SeparaTitoloCapitolo splits it in place into the
    // three strings.
    QString gruppo, sottogruppo, titolo = ChiaveCapitoloSal(testata);
    SeparaTitoloCapitolo(gruppo, sottogruppo, titolo);
    const bool g = !gruppo.isEmpty(), s = !TrimSpazi(sottogruppo).isEmpty();
    // The title is indented one step of two spaces for each level printed above it: four under
    // group and sub-group, two under one of them, none when it stands alone.
    if (g && s)
        titolo = QStringLiteral("    ") + titolo;
    else if (g || s)
        titolo = QStringLiteral("  ") + titolo;
    if (g)
        sottogruppo = QStringLiteral("  ") + sottogruppo;
    QString testo;
    if (g)
        testo += RtfTesto(gruppo) + QStringLiteral("\\par ");
    if (s)
        testo += RtfTesto(sottogruppo) + QStringLiteral("\\par ");
    RigaSalCapitoli r;
    // Each part passes through RtfTesto by itself and the control words are joined on afterwards;
    // escaping the finished string would print \par and \b as text.
    r.testo = testo + QStringLiteral("\\b ") + RtfTesto(titolo);
    r.importo = importo;
    r.incidenza = IncidenzaSalCapitoli(importo, riferimento);
    return r;
}

// The net of chapter k's amount, as the totals net the bill: item by item when the safety or
// labour shares are the items' own, else on the works up to this statement.
double NettoCapitoloSal(MotoreComputo& motore, int k, double lordoAllaData)
{
    const double lordo = ValNumero(motore.TotaleSub(k));
    const int slot = motore.ctx.slot;
    // With neither option at -1 one netting of the chapter total is enough; a single -1 leads to
    // the sum over the items below.
    if (OpzioniSicurezza(slot, 0) != -1 && OpzioniManodopera(slot, 0) != -1)
        return ImportoNetto(lordoAllaData, lordo, 0);
    const TabellaVoci& voci = motore.voci;
    int primo = 0, ultimo = 0;
    // Finds the first and last row of chapter k. SommaImportiVoci then takes the whole range
    // between them, so the result is right only while the rows of a chapter stand together in the
    // table.
    for (int i = 1; i < voci.Righe(); ++i) {
        if (int(ValNumero(voci.Cella(i, ColCapitolo))) != k)
            continue;
        if (primo == 0)
            primo = i;
        ultimo = i;
    }
    double netto = 0;
    // A chapter without items leaves primo at 0 and adds nothing here; its extra amount can still
    // count below.
    if (primo > 0)
        SommaImportiVoci(netto, primo, ultimo, 0);
    // The chapter's extra amount is not among the item rows, so it is netted separately, on the
    // same works to date.
    const double extra = ImportoExtra(-1, k);
    if (extra != 0)
        netto += ImportoNetto(lordoAllaData, extra, 0);
    return netto;
}

} // namespace

bool ControllaFormatoSalPrecedenti(const QString& cartella, int sal)
{
    // For statement 4 the companions of 1, 2 and 3 are read in turn. If that of 2 is missing, the
    // answer is true at once and 3 is not opened; for statement 1 the loop does not run.
    for (int n = 1; n < sal; ++n) {
        const QString computo = TrovaPercorso(UnisciPercorso(cartella, NomeSal(n)));
        const QString prezzi = computo.isEmpty() ? QString() : TrovaPercorso(PercorsoFilePrezzi(computo));
        QByteArray byte;
        if (prezzi.isEmpty() || !LeggeFileByte(prezzi, byte) || byte.isEmpty())
            return true;
        // The current format opens with a chapter line (code 1 or 2), or with the line of the
        // bill's extra amount (code 3) before it.
        if (byte.at(0) != '\x01' && byte.at(0) != '\x02' && byte.at(0) != '\x03')
            return false;
    }
    return true;
}

QList<RigaSalCapitoli> RigheSalCapitoli(const QList<CapitoloSal>& capitoli, double B)
{
    // Amounts 100, 50, 30 and 20 under the keys A, a, B, A give three rows, 150, 30 and 20: the
    // last A is not next to the first ones and stays apart. On a reference of 200 they read
    // 75.000, 15.000 and 10.000.
    QList<RigaSalCapitoli> righe;
    qsizetype i = 0;
    while (i < capitoli.size()) {
        const QString chiave = ChiaveCapitoloSal(capitoli.at(i).testata);
        double somma = 0;
        qsizetype j = i;
        for (; j < capitoli.size(); ++j) {
            if (ChiaveCapitoloSal(capitoli.at(j).testata).compare(chiave, Qt::CaseInsensitive) != 0)
                break;
            somma += capitoli.at(j).importo;
        }
        righe << RigaDellaCorsa(capitoli.at(i).testata, somma, B);
        // The chapter at i always matches its own key, so j is at least i + 1 and the loop moves
        // on. The row takes its text from the first header of the run.
        i = j;
    }
    return righe;
}

int StampaSalCapitoli(MotoreComputo& motore, const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni,
                      QString& percorso, Messaggi& messaggi)
{
    // Cleared first, so that a refusal by the format check below returns 0 with an empty path.
    percorso.clear();
    const int sal = motore.ctx.numeroSal;
    if (!ControllaFormatoSalPrecedenti(CartellaDelPercorso(motore.foglio.contesto.percorso), sal))
        return 0;
    const CifreContabili cifre = CifreContabili::DalMotore(motore);
    // The guard has to be declared before the flag is set, or it would take true instead of the
    // caller's value. The nettings below rely on the flag being on.
    const ConservaValore<bool> ribasso(ApplicaRibasso);
    ApplicaRibasso = true;
    const ConservaValore<double> r(UltimoRibasso), s(UltimaSicurezza), m(UltimaManodopera);
    // The works up to this statement, net as the chapters are: the rebate on the whole amount, as
    // the certificate takes it.
    const double lordoAllaData = cifre.lavoriPrecedenti + cifre.lavoriComputo;
    // The extra amount enters the sum being netted but not the first argument, the works to date,
    // which is also the base passed for each chapter.
    const double nettoAllaData = ArrotondaImporto(ImportoNetto(lordoAllaData, lordoAllaData + cifre.extra, 0),
                                                  QString(), cifre.valuta, cifre.decimali);

    const int slot = motore.ctx.slot;
    const RighiCapitolo& righi = motore.foglio.righi;
    QList<CapitoloSal> capitoli;
    for (int j = 1; j <= righi.nSub(); ++j) {
        QString testata = righi.lstQ.at(j).at(0).Testo(0);
        const QString vuota = QString(Segno::SpazioFisso) + QLatin1Char('/') + Segno::SpazioFisso + QLatin1Char('/')
            + Segno::FineTitolo;
        // An empty header is five characters: space, bar, space, bar, end mark. mid(4) keeps the
        // end mark and what follows, so chapter 3 becomes "Capitolo 3" plus the mark. The number
        // also keeps neighbouring untitled chapters from merging into one row.
        if (testata.startsWith(vuota))
            testata = QStringLiteral("Capitolo %1").arg(j) + testata.mid(4);
        capitoli << CapitoloSal{
            testata,
            ArrotondaImporto(NettoCapitoloSal(motore, j, lordoAllaData), QString(), cifre.valuta, cifre.decimali)};
    }
    QString etichetta = QStringLiteral("di Contratto ");
    double B = 0;
    const QString riferimento = slot > 0 ? ComputiRiferimento(slot, 1) : QString();
    // It counts as a variant only when the second reference bill is set and differs from the
    // first, letter case ignored.
    const bool variante = !riferimento.isEmpty() && slot > 0
        && riferimento.compare(ComputiRiferimento(slot, 0), Qt::CaseInsensitive) != 0;
    // For the last or final statement the percentages are taken on the works actually done;
    // otherwise on the reference bill, the variant if there is one. Of what
    // CalcolaImportiRiferimento fills in, only B is used here.
    if (opzioni.ultimo || opzioni.finale) {
        etichetta = QStringLiteral("a Consuntivo  =  ") + cifre.simbolo + QStringLiteral("   ");
        B = nettoAllaData;
    } else {
        double lordo = 0;
        QString didascalia;
        CalcolaImportiRiferimento(lordo, B, didascalia, variante ? QFileInfo(riferimento).fileName() : QString());
        if (variante)
            etichetta = QStringLiteral("Perizia di Variante  =  ") + cifre.simbolo + QStringLiteral("   ");
    }
    const QList<RigaSalCapitoli> righe = RigheSalCapitoli(capitoli, B);

    RtfScrittore file;
    ScriveIntestazioneRtf(file, 1, 0, dati);
    ScriveIntestazioneRtf(file, 2, 0, dati);
    ScriveIntestazioneRtf(file, 4, 0, dati);
    file.Riga(QStringLiteral("\\pard\\plain\\s15\\ri-2\\sb120\\nowidctlpar\\widctlpar\\adjustright\\f1\\fs18\\lang1040"
                             "\\cgrid"));
    file.Riga(QStringLiteral("{\\tab\\b\\s\\fs24 Importo Netto ") + etichetta + cifre.Importo(B)
              + QStringLiteral(" }"));
    file.Riga(QStringLiteral("{\\b0\\s0\\fs18  su cui sono state calcolate le Incidenze Percentuali}"));
    if (cifre.gara == TipoGara::MassimoRibasso)
        file.Riga(QStringLiteral("{\\b0\\s0\\fs18\\par\\tab N.B.: Gli importi dei singoli Capitoli sono al netto del "
                                 "ribasso contrattuale pari a: ")
                  + RtfTesto(cifre.didascalia) + QStringLiteral("%\\par \\par }"));
    else
        file.Riga(QStringLiteral("{\\par \\par}"));
    // Four bordered cells, with right edges in twips at 638, 6961, 8081 and 9654: number, title,
    // percentage and amount. It is written again before each row of the table, so a change to the
    // columns is made only here.
    const QString definizione = QStringLiteral(
        "\\trowd\\trleft-"
        "70\\trgaph50\\clvertalt\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx638"
        "\\clvertalt\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx6961\\clvertalb\\clbrdrt"
        "\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx8081\\clvertalb\\clbrdrt\\brdrs\\clbrdrl\\brdrs"
        "\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx9654");
    file.Riga(definizione);
    file.Riga(QStringLiteral("\\pard\\qc\\nowidctlpar\\widctlpar\\intbl\\adjustright\\b "));
    file.Riga(QStringLiteral("{N\\'b0\\cell }"));
    file.Riga(QStringLiteral("\\pard\\qj\\nowidctlpar\\widctlpar\\intbl\\adjustright\\b "));
    file.Riga(QStringLiteral("{Titolo Capitoli\\cell }"));
    file.Riga(QStringLiteral("\\pard\\qc\\nowidctlpar\\widctlpar\\intbl\\adjustright\\b "));
    file.Riga(QStringLiteral("{ Incidenza\\par %\\cell Importo\\par ") + cifre.simbolo
              + QStringLiteral("\\cell\\row }"));
    // \pard\plain clears the right alignment and the bold that the last two cells of a row switch
    // on outside their braces; without it the next row's number would inherit them.
    const QString pardRiga =
        QStringLiteral("\\pard\\plain\\s15\\qc\\widctlpar\\intbl\\adjustright\\f1\\fs18\\lang1040\\cgrid ");
    file.Riga(pardRiga);
    double sommaIncidenze = 0, sommaImporti = 0;
    for (int k = 0; k < righe.size(); ++k) {
        const RigaSalCapitoli& riga = righe.at(k);
        file.Riga(definizione);
        file.Riga(QStringLiteral("{ %1\\cell }").arg(k + 1));
        file.Riga(QStringLiteral("\\pard\\qj\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
        // testo turns bold on and does not turn it off; the closing brace of this group ends it.
        file.Riga(QStringLiteral("{") + riga.testo + QStringLiteral("\\cell }"));
        file.Riga(QStringLiteral("\\pard\\qr\\nowidctlpar\\widctlpar\\intbl\\adjustright\\b "));
        // The percentages are added as printed, already rounded, so the total agrees with the
        // column: three chapters of 100 on 300 give 33.333 each and 99.999 in all.
        sommaIncidenze += ValNumero(riga.incidenza);
        sommaImporti += riga.importo;
        file.Riga(QStringLiteral("{") + riga.incidenza + QStringLiteral("\\cell ") + cifre.Importo(riga.importo)
                  + QStringLiteral("\\cell\\row }"));
        file.Riga(pardRiga);
    }
    file.Riga(definizione);
    file.Riga(QStringLiteral("{\\cell }"));
    file.Riga(QStringLiteral("\\pard\\qr\\nowidctlpar\\widctlpar\\intbl\\adjustright\\b "));
    file.Riga(QStringLiteral("{\\par Sommano Netti  \\cell }"));
    file.Riga(QStringLiteral("\\pard\\qr\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
    file.Riga(QStringLiteral("{ ")
              + (B == 0 ? QString() : FormatN(sommaIncidenze, QStringLiteral("0.000")).replace('.', ','))
              + QStringLiteral("\\cell ") + cifre.Importo(sommaImporti) + QStringLiteral("\\cell\\row }"));
    // This line also holds the works of the earlier statements, while the sum above covers the
    // chapters of this one; the two therefore differ from the second statement on, and no
    // percentage is shown here.
    file.Riga(definizione);
    file.Riga(QStringLiteral("\\pard\\qr\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
    file.Riga(QStringLiteral("{\\cell }"));
    file.Riga(QStringLiteral("\\pard\\qr\\nowidctlpar\\widctlpar\\intbl\\adjustright\\b "));
    file.Riga(QStringLiteral("{\\par Importo effettivo netto a tutto il %1\\'b0 S.A.L.  \\cell }").arg(sal));
    file.Riga(QStringLiteral("\\pard\\qr\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
    file.Riga(QStringLiteral("{ \\cell ") + cifre.Importo(nettoAllaData) + QStringLiteral("\\cell\\row }"));
    file.Riga(
        QStringLiteral("\\pard\\plain\\s15\\qj\\nowidctlpar\\widctlpar\\adjustright\\f1\\fs18\\lang1040\\cgrid "));
    file.Riga(QStringLiteral("{\\par }"));
    if (!ScriveDocumentoTemporaneo(file, percorso, messaggi))
        return 0;
    return -1;
}
