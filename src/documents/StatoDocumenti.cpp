/*
 * Holds the rules of a documents dialog as plain data, so that they work without widgets.
 * DalProgramma takes a snapshot of the program's globals; the option methods then change opzioni
 * and keep its fields consistent with one another. Abilitato and Visibile work out their answer
 * from the current fields at each call, so a caller has to ask again after an option changes.
 * Apart from the snapshot, SalvaOpzioniImporti is the one method that also writes program globals,
 * and its calls must come in pairs. The free functions supply file names, a check before printing
 * and help texts.
 */
#include "documents/StatoDocumenti.h"

#include "core/ImportoNetto.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/Impostazioni.h"
#include "core/StatoProgramma.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QFileInfo>

QString NomeDefinitivo(DocumentoDefinitivo d, const QString& nome, int k)
{
    // From the name "SAL03" come NN "03" and X "S03", hence "Libretto03.Rtf" and
    // "ElencoPrezziS03.Rtf". The last two characters are taken as they are, digits or not.
    const QString NN = nome.right(2);
    const QString X = nome.left(1) + NN;
    // Padded to two digits, so act 4 gives "Sospensione04.Rtf"; a number from 100 up keeps all its
    // digits.
    const QString kk = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
    const QString rtf = QStringLiteral(".Rtf");
    switch (d) {
    case DocumentoDefinitivo::Computo: return nome + rtf;
    case DocumentoDefinitivo::Libretto: return QStringLiteral("Libretto") + NN + rtf;
    case DocumentoDefinitivo::TestataComputo: return nome + QStringLiteral("Testata_Cmp") + rtf;
    case DocumentoDefinitivo::TestataRaffronto: return nome + QStringLiteral("Testata_QRaf") + rtf;
    case DocumentoDefinitivo::Sal: return QStringLiteral("SAL") + NN + rtf;
    case DocumentoDefinitivo::Registro: return QStringLiteral("Registro") + NN + rtf;
    case DocumentoDefinitivo::Certificato: return QStringLiteral("Certificato") + NN + rtf;
    case DocumentoDefinitivo::Sommario: return QStringLiteral("Sommario") + NN + rtf;
    case DocumentoDefinitivo::SalCapitoli: return QStringLiteral("SalCapitoli") + NN + rtf;
    case DocumentoDefinitivo::ElencoPrezzi: return QStringLiteral("ElencoPrezzi") + X + rtf;
    case DocumentoDefinitivo::Analisi: return QStringLiteral("Analisi_") + X + rtf;
    case DocumentoDefinitivo::ManodoperaCorpi: return nome + QStringLiteral("_ManodoperaC.Rtf");
    // This name and the other fixed ones below use neither nome nor k, so two bills saved into one
    // folder would share them.
    case DocumentoDefinitivo::Consegna: return QStringLiteral("Consegna.Rtf");
    case DocumentoDefinitivo::Sospensione: return QStringLiteral("Sospensione") + kk + rtf;
    case DocumentoDefinitivo::Ripresa: return QStringLiteral("Ripresa") + kk + rtf;
    case DocumentoDefinitivo::Ultimazione: return QStringLiteral("Ultimazione.Rtf");
    case DocumentoDefinitivo::LettereLiberatorie: return QStringLiteral("LettereLiberatorie.Rtf");
    case DocumentoDefinitivo::RegolareEsecuzione: return QStringLiteral("RegolareEsecuzione.Rtf");
    }
    // The switch covers every enumerator and has no default, so only a value outside the enum gets
    // here.
    return QString();
}

StatoDocumenti StatoDocumenti::DalProgramma(int capitoli)
{
    // libretto is not set here and stays false; a caller that wants the measurement-book mode sets
    // it afterwards.
    StatoDocumenti s;
    s.tipo = TipoComputo(QString(), 1);
    s.sal = SalCorrente;
    s.contaSal = SalCorrente > 0 ? ContaSal() : 0;
    // The comparison is by exact text: a path to the same file written differently also counts as
    // read-only.
    s.soloLettura = PercorsoCorrente != PercorsoComputo();
    s.massimoRibasso = ContrattoLavoro.Gara == TipoGara::MassimoRibasso;
    s.capitoli = capitoli;
    s.opzioni.dataSal = DataSal;
    // Until a completion date is recorded, the date of the statement stands in for it.
    s.opzioni.ultimazione = DataUltimazione.isEmpty() ? DataSal : DataUltimazione;
    return s;
}

int StatoDocumenti::SchedaIniziale(int& schedaDocumenti, int sal)
{
    // Only -1 can open tab 2, and only on a statement; any other stored value gives 0. The result
    // overwrites the variable, so after a first call with -1 and statement 3 has returned 2, a
    // second call returns 0.
    schedaDocumenti = schedaDocumenti == -1 ? (sal > 0 ? 2 : 0) : 0;
    return schedaDocumenti;
}

bool StatoDocumenti::Visibile(const QString& c) const
{
    // With contaSal at 5, statement 5 shows the two boxes and statement 4 hides them: an earlier
    // statement cannot be marked last or final.
    if (c == QLatin1String("chUltimo") || c == QLatin1String("chFinale"))
        return sal > 0 && sal >= contaSal;
    if (c == QLatin1String("Frame3"))
        return sal > 0;
    if (c == QLatin1String("Check1"))
        return !opzioni.registro && capitoli > 1;
    // A name without a rule is visible, and Abilitato likewise leaves it enabled, so a misspelt
    // name fails silently.
    return true;
}

bool StatoDocumenti::Abilitato(const QString& c) const
{
    const bool statoSal = sal > 0;
    const bool conclusivo = statoSal && (opzioni.ultimo || opzioni.finale);
    if (c == QLatin1String("cmdAtti(3)"))
        return tipo == QLatin1String("variante") && !statoSal;
    // This test has to stay ahead of the prefix test below, which also matches "cmdContabili(4)"
    // and would enable it for a read-only or final statement.
    if (c == QLatin1String("cmdContabili(4)"))
        return statoSal && !soloLettura && !opzioni.finale;
    if (c.startsWith(QLatin1String("cmdContabili(")))
        return statoSal;
    if (c == QLatin1String("cmdAtti(4)") || c == QLatin1String("cmdAtti(5)") || c == QLatin1String("cmdAtti(6)")
        || c == QLatin1String("lbUltimazione"))
        return conclusivo;
    if (c == QLatin1String("chPrezzoNetto"))
        return massimoRibasso && !libretto;
    if (c.startsWith(QLatin1String("chConPrezzi(")))
        return !libretto;
    if (c == QLatin1String("chStampaTitoli"))
        return false;
    return true;
}

void StatoDocumenti::SpuntaPrezzi(int indice, bool spuntato)
{
    // Exactly one of the two: ticking one unticks the other; neither ticked means "Con Prezzi".
    opzioni.conPrezzi = indice == 0 ? spuntato : !spuntato;
    if (!spuntato)
        opzioni.conPrezzi = true;
}

void StatoDocumenti::SpuntaOmetteCodici(bool spuntato)
{
    // The rule kept here and in SpuntaTestoPadre is that codes are omitted only while the parent
    // text is printed: ticking this box ticks the other, and unticking the other unticks this one.
    // The opposite moves leave the partner alone.
    opzioni.ometteCodici = spuntato;
    if (spuntato)
        opzioni.testoPadre = true;
}

void StatoDocumenti::SpuntaTestoPadre(bool spuntato)
{
    opzioni.testoPadre = spuntato;
    if (!spuntato)
        opzioni.ometteCodici = false;
}

void StatoDocumenti::SpuntaUltimo(bool spuntato)
{
    // ultimo and finale are never both set through these two methods, though both may be off;
    // unticking one does not tick the other.
    opzioni.ultimo = spuntato;
    if (spuntato)
        opzioni.finale = false;
}

void StatoDocumenti::SpuntaFinale(bool spuntato)
{
    opzioni.finale = spuntato;
    if (spuntato)
        opzioni.ultimo = false;
}

void StatoDocumenti::RigheSu(int indice)
{
    QString& prime = opzioni.primeRighe;
    QString& ultime = opzioni.ultimeRighe;
    if (indice == 0) {
        // From "TUTTO" the first arrow up gives "1" with "0" last lines; from "3" it gives "4".
        // The last lines are filled in because both fields hold numbers once "TUTTO" is left.
        prime = prime == QLatin1String("TUTTO") ? QStringLiteral("1") : QString::number(int(ValNumero(prime)) + 1);
        if (ultime.isEmpty())
            ultime = QStringLiteral("0");
    } else {
        // Asking for last lines while the whole text is chosen has to leave "TUTTO" too, and sets
        // the first lines to 2.
        if (prime == QLatin1String("TUTTO"))
            prime = QStringLiteral("2");
        ultime = QString::number(int(ValNumero(ultime)) + 1);
    }
}

void StatoDocumenti::RigheGiu(int indice)
{
    QString& prime = opzioni.primeRighe;
    QString& ultime = opzioni.ultimeRighe;
    if (indice == 0) {
        if (prime == QLatin1String("TUTTO"))
            return;
        const int n = int(ValNumero(prime)) - 1;
        // Going below one first line returns to the whole text, so "1" becomes "TUTTO" and zero
        // first lines cannot be reached by this arrow.
        if (n <= 0) {
            TuttoIlTesto();
            return;
        }
        prime = QString::number(n);
    } else if (!ultime.isEmpty()) {
        // Last lines stop at 0 and do not lead back to "TUTTO"; an empty field, as the whole text
        // leaves it, stays empty.
        ultime = QString::number(std::max(0, int(ValNumero(ultime)) - 1));
    }
}

void StatoDocumenti::TuttoIlTesto()
{
    // The two fields change together: "TUTTO" goes with empty last lines, the state that RigheSu
    // and RigheGiu start from.
    opzioni.primeRighe = QStringLiteral("TUTTO");
    opzioni.ultimeRighe.clear();
}

void StatoDocumenti::SalvaOpzioniImporti(int flag)
{
    if (flag == -1) {
        // A second -1 before the restore must not save again, or the forced values would replace
        // the user's. If the three were off, on, on, they stay remembered as such through repeated
        // calls until another flag puts them back.
        if (!importiSalvati) {
            importi[0] = ImportiNetti;
            importi[1] = ImportiConIncrementi;
            importi[2] = opzioni.prezzoNetto;
            importiSalvati = true;
        }
        ImportiNetti = true;
        ImportiConIncrementi = true;
        opzioni.prezzoNetto = false;
        return;
    }
    // Without a saved set there is nothing to restore, and importi still holds its initial false
    // values; copying them would switch the user's options off.
    if (!importiSalvati)
        return;
    ImportiNetti = importi[0];
    ImportiConIncrementi = importi[1];
    opzioni.prezzoNetto = importi[2];
    importiSalvati = false;
}

QString ControllaQuantitaPrimaDellaStampa(MotoreComputo& motore)
{
    const int capitoli = motore.foglio.righi.nSub();
    // Stops at the first chapter with a negative outcome, so the message names one chapter even
    // when several are out of date. A bill without chapters passes.
    for (int k = 1; k <= capitoli; ++k) {
        if (motore.QuantitaVoceLista(k, false).esito >= 0)
            continue;
        return QStringLiteral(
                   "Attenzione !!!\nLa stampa del documento richiesto viene annullata perch\u00e8 sono "
                   "state rilevate quantit\u00e0 di riferimento NON AGGIORNATE.\n\nCapitolo interessato: N. ")
            + QString::number(k)
            + QStringLiteral("\n\nPer Aggiornare o decidere nel modo pi\u00f9 opportuno Attivare il Capitolo "
                             "interessato e visualizzare la Lista dei Riferimenti facendo clic sul pulsantino "
                             "giallo \"lstQ\" posto nella barra verticale a sinistra del Foglio di Lavoro.");
    }
    return QString();
}

QString TestoSitiUtili()
{
    QString sito =
        LeggeImpostazione(QStringLiteral("Velmiran"), QStringLiteral("Documenti"), QStringLiteral("SitiUtili"))
            .trimmed();
    // The setting is trimmed first, so one made only of spaces also falls back to the built-in
    // address.
    if (sito.isEmpty())
        sito = QStringLiteral("https://www.serviziocontrattipubblici.it");
    return QStringLiteral("SITI UTILI\n\nCapitolati Speciali d'Appalto e Capitolati Prestazionali in formato DOC, "
                          "utili per il lavoro in corso, sono disponibili sul sito pubblico:\n\n    ")
        + sito;
}

QString TestoAiutoRiferimentiLibretto()
{
    return QStringLiteral(
        "Per ogni articolo nel Registro di Contabilit\u00e0 \u00e8 riportato anche il Riferimento alla pagina del "
        "Libretto delle Misure. \n\nOccorre, per\u00f2, che prima della stampa del Registro venga richiesta quella "
        "del Libretto, perch\u00e8 \u00e8 in tale fase che i Riferimenti vengono valutati e conservati in memoria, "
        "fino alla chiusura del Programma.\n\nE' ovvio, che, se vengono apportate modifiche al SAL, occorre prima "
        "richiedere la stampa del Libretto, per l'aggiornamento dei Riferimenti, e poi quella del Registro.");
}
