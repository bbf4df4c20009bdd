// The price editor's help texts and warnings, and the editor as the screenshots show it for
// each kind of archive.

#include "core/finestre/Caselle.h"
#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/finestre/frmSoloHelp.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmEditaPrezzo.h"

#include <QLineEdit>
#include <QPlainTextEdit>

// Picks the text on Percento(), which looks at the stored unitaIniziale_ and not at what Text3
// holds now: "%" gives the single sentence on the locked unit, while "Mq" or an empty unit gives
// the long note on Euro, Lire and decimals.
void frmEditaPrezzo::Aiuto()
{
    const QString testo = Percento()
        ? QStringLiteral("L'unità di Misura degli Articoli in PerCento rispetto ad altri NON E' MODIFICABILE.")
        : QStringLiteral(
            "In questa procedura è consentito digitare gli importi sia in Euro che in Lire.\r\n\r\nEssi, però, "
            "saranno sempre convertiti nella moneta legata alla tariffa interessata.\r\n\r\nSe l'articolo in esame "
            "è\r\n- un Prezzo Interno\r\n- un Prezzo senza codice\r\n- un Corpo d'opera\r\nla conversione sarà "
            "sempre in Euro.\r\nPerchè la conversione possa avere la precisione \"della Lira\" il programma offre la "
            "possibilità di aumentare, fino a 5, il numero dei decimali per l'Euro. Attivare, al riguardo, la "
            "procedura \"Impostazioni\" dal menù \"Strumenti\" del Foglio di Lavoro.");
    ImpostaHelp(testo, frmSoloHelp::SoloOk, 0.7, 0.4, QString(), true, 0, this);
}

// Tells the user which three values of a "Corpo d'Opera" can be edited; Avvertenze() shows it in
// place of the general text for that archive.
void frmEditaPrezzo::AvvisoCorpi()
{
    Avvisa(this,
           QStringLiteral("Gli unici elementi modificabili di un Corpo d'Opera sono:\r\n\r\n- Prezzo Unitario "
                          "di Contratto\r\n- Incidenza Mano d'Opera\r\n- Incidenza Sicurezza"));
    // Index 1 is the contract price, the first editable value the message lists. Index 0 is the
    // other price, which the message leaves out, so the two must not be swapped.
    txtPrezzo[1]->setFocus();
}

// Only informs: it changes neither the unit nor any data, so the caller still has to handle the
// choice of unit itself.
void frmEditaPrezzo::AvvisoACorpo()
{
    // Each element is one paragraph, and the join puts CR LF between elements. An empty QString()
    // therefore gives a blank line: "A", "", "B" becomes A, CR LF, CR LF, B. Literals that follow
    // each other inside one QStringLiteral are a single paragraph, so their spaces at the break
    // must be kept.
    const QStringList righe = {
        QStringLiteral("Avvertenza sull'assegnazione di unità di misura \"a Corpo\"."),
        QStringLiteral("---------------------------"),
        QStringLiteral("Il programma consente di modificare l'unità di Misura di un articolo da \"Generica\" a "
                       "\"a Corpo\"."),
        QString(),
        QStringLiteral("Se però a tale articolo sono già stati associati dati numerici non come specificato nelle note "
                       "che si attivano con il tasto \"F12\" dal Foglio di Lavoro, passando alla Unità di Misura \"a "
                       "Corpo\" i risultati NON SARANNO CORRETTI"),
        QString(),
        QStringLiteral("Se l'utente ha necessità di cambiare l'Unità di Misura all'articolo corrente eventuali dati "
                       "numerici già inseriti in ognuno dei computi appartenenti al lavoro corrente devono essere "
                       "preventivamente rimossi."),
        QString(),
        QStringLiteral("In caso contrario non si garantisce l'attendibilità dei risultati. Comunque l'utente potrà "
                       "sempre mettere le cose a posto eliminando tutti gli eventuali dati numerici associati "
                       "all'articolo interessato e far eseguire un \"Ricalcolo\", opzione questa disponibile tra i "
                       "menù di \"Strumenti\" del Foglio di Lavoro."),
    };
    ImpostaHelp(righe.join(QStringLiteral("\r\n")), frmSoloHelp::SoloOk, 0, 0, QString(), true, 0, this);
}

// Chooses the warning by tipo_, the kind of archive being edited. The general text describes how
// internal prices are saved on "OK" and how tariff articles reach the computi, so it has to be
// kept in step with that behaviour.
void frmEditaPrezzo::Avvertenze()
{
    // The return keeps the general text, which speaks of internal prices and tariffs, from
    // appearing after the short message.
    if (tipo_ == TipoArchivioEditor::CorpiDopera) {
        AvvisoCorpi();
        return;
    }
    // The two empty elements in a row leave two blank lines between the internal prices section
    // and the tariffs section.
    const QStringList pezzi = {
        QStringLiteral("Operazioni di modifiche agli Articoli dei Prezzi Interni e delle Tariffe."),
        QStringLiteral("---------------------------"),
        QStringLiteral("PREZZI INTERNI"),
        QStringLiteral("Perchè una qualsiasi modifica ad un prezzo interno possa essere recepita da tutti i computi "
                       "presenti nel lavoro corrente, quando si esce da questa procedura con \"OK\" il programma "
                       "salverà, sempre e senza avvertire, l'intero archivio."),
        QStringLiteral("Ciò al fine di assicurare all'utente la massima libertà nella gestione di questi tipi di "
                       "articoli e di evitare ripetuti e noiosi avvertimenti."),
        QString(),
        QString(),
        QStringLiteral("PREZZI DI TARIFFE (ufficiali e utenti)"),
        QStringLiteral("Si avverte l'utente che, per ovvi motivi, non è possibile aggiornare automaticamente tutti i "
                       "computi, del lavoro corrente o di altri, con le modifiche che vengono apportate agli "
                       "articoli di Tariffe."),
        QStringLiteral("Il problema, però, si pone solamente nei casi in cui le modifiche riguardano articoli già "
                       "inseriti in qualsiasi computo presente in archivio o importato."),
        QStringLiteral("In tali casi, l'utente, per aggiornare gli elaborati (ma potrebbe anche non avere interesse "
                       "a farlo) dovrà aprirli in modalità attiva (uno alla volta), lanciare la procedura \"Rilegge "
                       "gli Articoli da Tariffe\" dal menù \"Strumenti\" del Foglio di Lavoro, e SALVARE."),
    };
    // Unlike the other help texts here, which use SoloOk, this one is opened with OkStampa.
    ImpostaHelp(pezzi.join(QStringLiteral("\r\n")), frmSoloHelp::OkStampa, 0, 0, QString(), true, 0, this);
}

namespace {

// The editor as the price-list window opens it on an article of each kind of archive.
QWidget* EditorDiProva(const QString& tariffa, const QString& codice, const QString& unita, const QString& prezzo,
                       const QString& contratto)
{
    // Both are globals shared with the rest of the program, set before the editor is built so that
    // every later step finds them. No separate kind is passed to the editor, so the name in
    // TariffaCorrente is what tells the archives apart. The values stay in place after this
    // function returns.
    TariffaCorrente = tariffa;
    ModoScambio = QString(Modo::Modifica);
    // Built without a parent, so no Qt object tree deletes it: the pointer returned belongs to
    // whoever asked for the window. TestoArchivio is not set here, so there is no archive text to
    // write into.
    auto* e = new frmEditaPrezzo;
    e->setWindowTitle(QStringLiteral("Modifica Prezzi"));
    e->Text1->setText(codice);
    e->Text3->setText(unita);
    e->txtPrezzo[0]->setText(prezzo);
    // An empty contratto leaves the contract price blank, as in every case below except the
    // internal prices.
    e->txtPrezzo[1]->setText(contratto);
    e->ImpostaEsteso(QStringLiteral("Muratura di mattoni pieni a una testa, eseguita con malta "
                                    "cementizia, compreso ogni onere e magistero."));
    e->ImpostaRidotto(QStringLiteral("Muratura di mattoni pieni"));
    e->Incidenze[0]->setText(QStringLiteral("25.00"));
    e->Incidenze[1]->setText(QStringLiteral("2.50"));
    // Comes after the fields are filled, the same order as a normal opening, where showing the
    // editor starts this set-up. It runs once per opening, so a later show does not repeat it.
    e->Prepara();
    return e;
}

// The constant exists so that the registration runs during static initialisation. The lambda
// postpones building the widget until it is called, which matters because a QWidget cannot be
// created before the QApplication. This is the one case with both prices, 45.50 and 41.20.
[[maybe_unused]] const bool registrata_frmEditaPrezzoAiuti = RegistraFinestra(QStringLiteral("frmEditaPrezzo"), []() -> QWidget* {
    return EditorDiProva(Archivi::PrezziInterni, QStringLiteral("Pft004"), QStringLiteral("Mq"),
                         QStringLiteral("45.50"), QStringLiteral("41.20"));
});
[[maybe_unused]] const bool registrataTariffa =
    RegistraFinestra(QStringLiteral("frmEditaPrezzo.Tariffa"), []() -> QWidget* {
        return EditorDiProva(QStringLiteral("Ufficiale Prova"), QStringLiteral("E.01.010"), QStringLiteral("Mc"),
                             QStringLiteral("120.30"), QString());
    });
// The tariff name starts with "§", unlike the official one above; keep that mark, since the name
// is all that identifies the archive.
[[maybe_unused]] const bool registrataUtente =
    RegistraFinestra(QStringLiteral("frmEditaPrezzo.Utente"), []() -> QWidget* {
        return EditorDiProva(QStringLiteral("§Prova"), QStringLiteral("PR001"), QStringLiteral("N"),
                             QStringLiteral("15.00"), QString());
    });
// ModoScambio is "modifica" here too, because EditorDiProva sets it for every case; only the
// archive name selects the analyses.
[[maybe_unused]] const bool registrataAnalisi =
    RegistraFinestra(QStringLiteral("frmEditaPrezzo.Analisi"), []() -> QWidget* {
        return EditorDiProva(Archivi::Analisi, QStringLiteral("Analisi001"), QStringLiteral("Ml"),
                             QStringLiteral("33.10"), QString());
    });

} // namespace
