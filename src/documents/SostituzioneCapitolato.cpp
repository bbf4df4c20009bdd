/*
 * Fills the Capitolato templates, whose fields are names between two yen signs, with values from
 * the grid. StampaCapitolato pairs each title row with the next template and passes the block's
 * rows to SostituisceBlocco, which edits a copy of the text row by row. Row order matters, because
 * a row can reuse the key and text left by an earlier one. Fields without a value stay in the
 * output, where CampiRimastiCapitolato finds them.
 */
#include "documents/SostituzioneCapitolato.h"

#include "core/RtfScrittore.h"
#include "core/Vocabolario.h"
#include "documents/ElaboratiProgetto.h"

namespace {

const QChar SegnoCampoStampa(0x00A5);

QString CampoStampa(const QString& nome)
{
    return SegnoCampoStampa + nome + SegnoCampoStampa;
}

} // namespace

int FineBloccoCapitolato(const GrigliaCapitolato& griglia, int titolo)
{
    // The result is inclusive: with titles at rows 4 and 9, titolo 4 gives 8. A title followed at
    // once by another gives its own row.
    int r = titolo + 1;
    while (r < griglia.Righe() && griglia[r].tipo != TipoRigaCapitolato::Titolo)
        ++r;
    return r - 1;
}

QString SostituisceBlocco(QString x, const GrigliaCapitolato& griglia, int primo, int ultimo,
                          const QString& nomeOggetto, const QString& oggetto)
{
    const QString fisso(Segno::SpazioFisso);
    x.replace(CampoStampa(nomeOggetto), RtfTesto(oggetto));
    QString chiaveGruppo;
    QString testoGruppo;
    for (int r = primo; r <= ultimo && r < griglia.Righe(); ++r) {
        const RigaCapitolato& riga = griglia[r];
        const QString& l5 = riga.c[5];
        const QString& l6 = riga.c[6];
        QString valore = l5;
        QString suffisso;
        // With a fixed space in column 5, a filled column 6 is turned into the list of drawings;
        // an empty one leaves the fixed space as the value.
        if (l5 == fisso) {
            if (!l6.isEmpty())
                valore = ComponeElencoElaborati(l6);
        } else if (!l6.isEmpty()) {
            // The blank after "\b0" only ends the control word: the name that follows the
            // typed value gets a blank of its own, so that the two do not run together.
            suffisso = RtfTesto(l5);
            if (!suffisso.isEmpty() && !suffisso.startsWith(QLatin1Char(' ')))
                suffisso.prepend(QLatin1Char(' '));
            valore = RtfTesto(l6);
        }
        QString chiave = riga.c[4];
        // A group row replaces nothing itself but leaves its key and text for the X rows below:
        // column 1 "3" and column 4 "a" give the field 3_a.
        if (griglia.NumeroGruppo(r) > 0) {
            chiaveGruppo = riga.c[1] + QLatin1Char('_') + riga.c[4];
            testoGruppo = valore;
            chiave.clear();
        }
        if (riga.c[1] == QLatin1String("X")) {
            chiave = chiaveGruppo;
            valore = testoGruppo;
        }
        if (riga.nascosta && chiave.contains(Segno::SpazioFisso))
            chiave.clear();
        if (riga.c[1].isEmpty() && !riga.c[2].isEmpty())
            chiave.clear();
        if (!chiave.isEmpty()) {
            chiave = CampoStampa(chiave);
            // Only the part before a fixed space names the field; the cut drops the closing mark,
            // so it is added again.
            const qsizetype f = chiave.indexOf(Segno::SpazioFisso);
            if (f >= 0)
                chiave = chiave.left(f) + SegnoCampoStampa;
        }
        // An empty value leaves the field standing, while a lone fixed space removes it, leaving
        // only the bold-off word.
        if (!chiave.isEmpty() && (valore == fisso || !valore.isEmpty()))
            x.replace(chiave, QString(valore).remove(Segno::SpazioFisso) + QStringLiteral("\\b0 ") + suffisso);
    }
    return x;
}

void StampaCapitolato(RtfScrittore& file, const GrigliaCapitolato& griglia, const ModelliCapitolato& modelli,
                      bool utente, const QString& oggetto)
{
    const QStringList& modelliScelti = utente ? modelli.modelliUtente : modelli.modelliDefault;
    int n = 0;
    for (int t = 1; t < griglia.Righe(); ++t) {
        if (griglia[t].tipo != TipoRigaCapitolato::Titolo)
            continue;
        // n counts titles, not rows; a title beyond the last template gets an empty text.
        const QString testo = modelliScelti.value(n++);
        QString blocco =
            SostituisceBlocco(testo, griglia, t, FineBloccoCapitolato(griglia, t), modelli.nomeOggetto, oggetto);
        // The line ends after the template's last brace are the writer's to add.
        while (!blocco.isEmpty() && (blocco.back() == QLatin1Char('\r') || blocco.back() == QLatin1Char('\n')))
            blocco.chop(1);
        file.Riga(blocco);
    }
}

QStringList CampiRimastiCapitolato(const QByteArray& rtf)
{
    QStringList campi;
    const QByteArray segno("\\'a5");
    qsizetype da = 0;
    for (;;) {
        const qsizetype s = rtf.indexOf(segno, da);
        if (s < 0)
            break;
        const qsizetype e = rtf.indexOf(segno, s + segno.size());
        if (e < 0)
            break;
        const QString nome = QString::fromLatin1(rtf.mid(s + segno.size(), e - s - segno.size())).trimmed();
        if (!campi.contains(nome))
            campi << nome;
        // Resuming after the closing mark keeps it from being read as the opening of another
        // field.
        da = e + segno.size();
    }
    return campi;
}
