/*
 * Carries changes of internal prices into the bills of a work folder, both the price companions on
 * disk and the bills open in memory. CompattaPrezziInterni reduces pairs of old and new rows to a
 * list of changes, and ApplicaCambio writes one change into the cells of one item for either
 * target. The companions are all prepared first and written in a single step under the folder's
 * hold. One private engine works out the adopted price, so its variant flag must be set for each
 * bill before its items are changed.
 */
#include "worksheet/operazioni/PrezziInterniComputi.h"

#include "core/FileAtomico.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/file/FilePrezziComputo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Start of the key of articles without a price list, which marks where the internal prices end in
// a companion.
const QString SenzaTariffa = QString(10, QLatin1Char('z')) + Segno::Separatore2;

bool HaValori(const QStringList& riga)
{
    // Cells 0 and 1 do not count: a row with nothing from 2 to 22 means that the price was not
    // changed.
    for (int c = 2; c <= 22 && c < riga.size(); ++c) {
        if (!riga.at(c).isEmpty())
            return true;
    }
    return false;
}

// One change into the cells of an item (a short repeated line keeps only its first cells).
// completa: also texts and key. True when the adopted price changed.
bool ApplicaCambio(QStringList& c, const QStringList& cambio, bool completa, MotoreComputo& motore)
{
    auto imposta = [&c](int i, const QString& v) {
        if (i < c.size())
            c[i] = v;
    };
    const QString um = cambio.value(ColUnita);
    imposta(ColArticolo, cambio.value(ColArticolo));
    imposta(ColUnita, um);
    // Tariff price and corrected price take the same figure, so an internal price shows no
    // correction against its own list.
    imposta(ColPrezzoTariffa, cambio.value(ColPrezzoCorretto));
    imposta(ColPrezzoCorretto, cambio.value(ColPrezzoCorretto));
    imposta(ColPrezzoContratto, cambio.value(ColPrezzoContratto));
    // The engine chooses the price according to the variant flag that the caller has set on it.
    const double prezzo = motore.PrezzoAdottato(0, cambio.value(ColPrezzoCorretto), cambio.value(ColPrezzoCorretto),
                                                ValNumero(cambio.value(ColPrezzoContratto)), um,
                                                Archivi::PrezziInterni);
    const bool percento = um == QLatin1String("%") || um == QLatin1String("%%");
    const QString prz = percento ? NumeroGenerale(prezzo) : motore.TestoImporto(prezzo);
    // Compared as text before the cell is overwritten. A line too short to hold the price reports
    // no change.
    const bool cambiato = ColPrezzo < c.size() && c.at(ColPrezzo) != prz;
    imposta(ColPrezzo, prz);
    imposta(ColManodoperaTariffa, cambio.value(ColManodoperaTariffa));
    imposta(ColSicurezzaTariffa, cambio.value(ColSicurezzaTariffa));
    if (completa) {
        imposta(ColTesto, cambio.value(ColTesto));
        imposta(ColTestoRidotto, cambio.value(ColTestoRidotto));
        // The key contains the article code, so a changed code has to change the key with it.
        imposta(ColChiave,
                (QString(Parola::PrezziInterni) + Segno::Separatore2) + cambio.value(ColArticolo) + Segno::Separatore2);
    }
    return cambiato;
}

// A companion the reader would take as it is: no stray carriage return, every item line of 14
// or 24 cells with its number.
bool CompagnoSano(const QString& percorso, const QByteArray& byte)
{
    // The update splits lines at a carriage return with line feed, so a lone carriage return would
    // be left inside a cell.
    for (qsizetype i = 0; i < byte.size(); ++i) {
        if (byte.at(i) == '\r' && (i + 1 >= byte.size() || byte.at(i + 1) != '\n'))
            return false;
    }
    QList<RigaFilePrezzi> righe;
    if (!LeggeFilePrezzi(percorso, righe))
        return false;
    for (const RigaFilePrezzi& r : righe) {
        if (r.tipo != TipoRigaPrezzi::Voce)
            continue;
        if (r.celle.size() != NumeroColonneVoci && r.celle.size() != CelleVoceRipetuta)
            return false;
        if (ValIntero(TrimSpazi(r.celle.at(0))) <= 0)
            return false;
    }
    return true;
}

bool Variante(const QString& percorso)
{
    return QFileInfo(percorso).fileName().startsWith(QLatin1String("variante"), Qt::CaseInsensitive);
}

} // namespace

QList<QStringList> CompattaPrezziInterni(const TabellaVoci& coppie)
{
    QList<QStringList> cambi;
    // Row 0 is skipped; odd rows hold the old values and the row after each the new ones. A last
    // row without its partner is ignored.
    for (int r = 1; r + 1 < coppie.Righe(); r += 2) {
        const QStringList prima = coppie.Riga(r);
        QStringList dopo = coppie.Riga(r + 1);
        if (!HaValori(dopo))
            continue;
        for (int c = 2; c <= 22; ++c) {
            // An empty new cell means unchanged and inherits the old value, so a value cannot be
            // cleared this way.
            if (dopo.at(c).isEmpty())
                dopo[c] = prima.at(c);
        }
        // Cell 0 becomes the search key: it holds the old code, still present in the bills, while
        // ColArticolo gives the code to write. With "A.1" renamed "A.2", items are found by "A.1"
        // and become "A.2".
        dopo[0] = prima.at(ColArticolo);
        cambi << dopo;
    }
    return cambi;
}

EsitoPrezziInterni AggiornaPrezziInterni(const TabellaVoci& coppie, const QString& cartellaLavoro, bool archivioSalvato,
                                         const QList<VociComputoAperto>& aperti, const ContestoCalcolo& contesto)
{
    EsitoPrezziInterni esito;
    // Nothing reaches the bills until the price archive itself has been saved; eseguito then stays
    // false.
    if (!archivioSalvato)
        return esito;
    const QList<QStringList> cambi = CompattaPrezziInterni(coppie);
    if (cambi.isEmpty())
        return esito;
    esito.eseguito = true;

    // A private engine for the adopted price, with the kind of each bill.
    DatiFoglio foglio;
    TabellaVoci vuota;
    // A copy, so that switching the variant flag from bill to bill leaves the caller's context as
    // it was.
    ContestoCalcolo ctx = contesto;
    MotoreComputo motore(foglio, vuota, ctx);

    // The name must end exactly two characters after the word, in any case: "Progetto01" matches,
    // "Progetto001" does not.
    const QRegularExpression nomi(QStringLiteral("^(progetto|variante)..$"), QRegularExpression::CaseInsensitiveOption);
    // Every companion is read and written under the folder's hold, once a save cut short is in
    // place, and all of them change as one: a stop never leaves the new price in one bill and
    // the old in another.
    CartellaInsieme presa(cartellaLavoro);
    QString occupata;
    // If the folder cannot be held, the update ends here with a message, and the open bills are
    // not changed either.
    if (!presa.Pronta(&occupata)) {
        esito.messaggi.append({TipoMessaggio::Errore, MessaggiPrezziInterni::CompagniNonScritti.arg(occupata)});
        return esito;
    }
    QList<FileInsieme> insieme;
    QStringList daScrivere;
    QDir cartella(cartellaLavoro);
    QStringList computi = cartella.entryList(QDir::Files, QDir::Name);
    computi.erase(
        std::remove_if(computi.begin(), computi.end(), [&](const QString& n) { return !nomi.match(n).hasMatch(); }),
        computi.end());

    for (const QString& nome : computi) {
        const QString prezzi = PercorsoFilePrezzi(cartella.filePath(nome));
        QByteArray byte;
        // A bill whose companion is absent or cannot be read is passed over without a message.
        if (!QFileInfo::exists(prezzi) || !LeggeFileByte(prezzi, byte))
            continue;
        const QString testo = DaCp1252(byte);
        const qsizetype primo =
            testo.indexOf(QLatin1Char('\t') + (QString(Parola::PrezziInterni) + Segno::Separatore2));
        // Tested before the soundness check, so a damaged companion is reported only when it holds
        // internal prices.
        if (primo < 0)
            continue;
        if (!CompagnoSano(prezzi, byte)) {
            esito.saltati << prezzi;
            esito.messaggi.append({TipoMessaggio::Informazione,
                                   MessaggiPrezziInterni::CompagnoDanneggiato.arg(QFileInfo(prezzi).fileName())});
            continue;
        }
        // The head ends where the line of the first internal price begins; the tail begins with
        // the line of the first article without price list.
        const qsizetype inizio = testo.lastIndexOf(QLatin1Char('\n'), primo) + 1;
        const qsizetype senza = testo.indexOf(QLatin1Char('\t') + SenzaTariffa, primo);
        // Without such an article the internal prices run to the end of the file and the tail is
        // empty.
        const qsizetype fine = senza < 0 ? testo.size() : testo.lastIndexOf(QLatin1Char('\n'), senza) + 1;
        QStringList linee = testo.mid(inizio, fine - inizio).split(QStringLiteral("\r\n"));
        // A closing line break leaves an empty last piece. It is removed so that it is not handled
        // as an item, and put back when the text is joined, which keeps the rest of the file
        // unchanged.
        const bool acapo = linee.size() > 1 && linee.last().isEmpty();
        if (acapo)
            linee.removeLast();

        motore.ctx.variante = Variante(nome);
        bool toccato = false;
        // For each change, whether its full line has been met in this file. The first line with
        // the code takes texts and key too, later repetitions only code, unit, prices and
        // incidences.
        QList<bool> primoFatto(cambi.size(), false);
        for (QString& linea : linee) {
            QStringList celle = linea.split(QLatin1Char('\t'));
            for (qsizetype j = 0; j < cambi.size(); ++j) {
                if (celle.value(ColArticolo) != cambi.at(j).at(0))
                    continue;
                esito.ricalcolo |= ApplicaCambio(celle, cambi.at(j), !primoFatto.at(j), motore);
                primoFatto[j] = true;
                toccato = true;
                // One change for each line: with "A.1" renamed "A.2" and "A.2" renamed "A.3", a
                // line "A.1" stops at "A.2" and is not renamed twice.
                break;
            }
            linea = celle.join(QLatin1Char('\t'));
        }
        if (!toccato)
            continue;
        // Head and tail go back as they were read; only the stretch of internal prices is rebuilt.
        const QString nuovo = testo.left(inizio) + linee.join(QStringLiteral("\r\n"))
            + (acapo ? QStringLiteral("\r\n") : QString()) + testo.mid(fine);
        // The new content is only collected here; no companion is written until all of them are
        // ready.
        insieme << FileInsieme{QFileInfo(prezzi).fileName(), ACp1252(nuovo)};
        daScrivere << prezzi;
    }
    QString errore;
    if (presa.Scrive(insieme, &errore)) {
        // The rewritten paths are reported only when the whole set has been written.
        esito.riscritti = daScrivere;
    } else {
        QStringList nonScritti;
        for (const FileInsieme& f : std::as_const(insieme))
            nonScritti << QLatin1Char('"') + f.nome + QLatin1Char('"');
        esito.messaggi.append(
            {TipoMessaggio::Errore,
             nonScritti.size() == 1
                 ? MessaggiPrezziInterni::CompagnoNonScritto.arg(insieme.first().nome, errore)
                 : MessaggiPrezziInterni::CompagniNonAggiornati.arg(nonScritti.join(QStringLiteral(", ")), errore)});
    }

    // The bills open in memory, read-only ones too, so that none shows the old prices.
    for (const VociComputoAperto& aperto : aperti) {
        if (!aperto.voci)
            continue;
        motore.ctx.variante = Variante(aperto.percorso);
        TabellaVoci& voci = *aperto.voci;
        bool cambiato = false;
        for (int i = 1; i < voci.Righe(); ++i) {
            // The key is compared without regard to case here, unlike the search in the
            // companions' text.
            if (!voci.VistaCella(i, ColChiave)
                     .startsWith((QString(Parola::PrezziInterni) + Segno::Separatore2), Qt::CaseInsensitive))
                continue;
            QStringList celle = voci.Riga(i);
            for (const QStringList& cambio : cambi) {
                if (celle.at(ColArticolo) != cambio.at(0))
                    continue;
                // Items in memory take texts and key every time, as there is no distinction
                // between first and repeated lines. The work is done on a copy of the row, written
                // back cell by cell below.
                esito.ricalcolo |= ApplicaCambio(celle, cambio, true, motore);
                for (int c = 0; c < celle.size(); ++c)
                    voci.ImpostaCella(i, c, celle.at(c));
                cambiato = true;
                break;
            }
        }
        // A bill is listed when one of its items matched a change, even if the adopted price came
        // out the same; ricalcolo tells of the price.
        if (cambiato)
            esito.apertiCambiati << aperto.percorso;
    }
    return esito;
}
