// The editor's entries (the worksheet's GestioneSub) and the example bills of its screenshots.

#include "chapters/finestre/frmCapitoli.h"

#include "chapters/CapitoliComputo.h"
#include "chapters/TestataCapitolo.h"
#include "chapters/finestre/frmDaFile.h"
#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "mainwindow/finestre/GestioneFile.h"
#include "worksheet/motore/MotoreComputo.h"

// Opens the chapter editor and builds the sample windows. The worksheet's call passes through
// GestioneSub, which fills whatever the caller left empty in collegamenti and reads the table data
// from motore, then through MostraGestioneCapitoli, which runs the dialog and answers with
// Confermato. The table is loaded before the dialog runs, and the bill is rewritten from inside
// it, through consegna. The samples in the unnamed namespace skip both functions: they load fixed
// data straight into a frmCapitoli, which is handed over without being run.
bool MostraGestioneCapitoli(QWidget* genitore, const DatiTabellaCapitoli& dati,
                            const CollegamentiCapitoli& collegamenti)
{
    // Declared ahead of the assignment so that it holds the earlier ModoScambio: the sums mode is
    // meant to last for this dialog, not beyond it.
    ConservaModoScambio modo;
    if (dati.soloSomme)
        ModoScambio = Modo::Sommatoria;
    // A copy, because collegamenti is const and the default chooser may have to be added to it.
    CollegamentiCapitoli c = collegamenti;
    if (!c.scegliComputo)
        c.scegliComputo = [](QWidget* g) { return ScegliComputoCopiaDa(g); };
    frmCapitoli finestra(genitore);
    finestra.Carica(dati, c);
    EseguiDialogo(finestra);
    // The answer is whether the table was applied to the bill, not how the dialog was closed.
    return finestra.Confermato();
}

bool GestioneSub(QWidget* genitore, MotoreComputo& motore, int modo, bool soloLettura,
                 CollegamentiCapitoli collegamenti, const AiutiRiscrittura& aiuti)
{
    // The default hand-over captures motore and aiuti by reference. That holds because the dialog
    // is modal: it ends before GestioneSub returns, so even a temporary passed for aiuti is still
    // alive. Keeping this function beyond the call would leave dangling references.
    if (!collegamenti.consegna) {
        collegamenti.consegna = [&motore, &aiuti](const QList<RigaTabellaCapitoli>& tabella,
                                                  const QList<CapitoloDaComputo>& presi, Messaggi& messaggi) {
            const EsitoRiscrittura esito = RiscriveComputo(motore, tabella, presi, aiuti);
            // Messages are passed on before the outcome is returned, so the user also gets them
            // when the rebuild did not take place and the editor stays open.
            messaggi << esito.messaggi;
            return esito.eseguita;
        };
    }
    // A path or reference given by the caller wins; the open bill supplies the empty ones.
    if (collegamenti.percorso.isEmpty())
        collegamenti.percorso = motore.foglio.contesto.percorso;
    if (collegamenti.riferimento.isEmpty())
        collegamenti.riferimento = motore.foglio.testata.ComputoRiferimento;
    // Any modo other than 1 opens the editor for editing.
    return MostraGestioneCapitoli(genitore, DatiDelComputo(motore, modo == 1, soloLettura), collegamenti);
}

namespace {

// Example bills for the screenshot tool: a project with groups, lump-sum parts and chapters,
// and a progress statement with its special chapter.
DatiTabellaCapitoli Esempio(bool sal)
{
    const QString corpo(Segno::Corpo);
    const QString piede(Segno::CodiceCorpo);
    // Joins a heading in the order the bill uses here: composed title, end-of-title sign, digits,
    // optional tail. In these samples the digits run in pairs for group, sub-group and chapter:
    // "Impianto elettrico", first chapter of the second sub-group of the second group, has 020201.
    auto t = [](const char* g, const char* s, const char* c, const char* numeri, const QString& coda = QString()) {
        return TitoloCapitolo(QString::fromUtf8(g), QString::fromUtf8(s), QString::fromUtf8(c)) + Segno::FineTitolo
            + QString::fromLatin1(numeri) + coda;
    };
    DatiTabellaCapitoli d;
    d.sal = sal;
    d.capitoloAttivo = 2;
    if (sal) {
        // testate and importi are parallel lists: the amount at a position belongs to the heading
        // at the same position, so a heading added to either sample needs its amount too. The last
        // one is written without t because it has no group or sub-group title.
        d.testate = {t("Edificio scolastico", "Strutture", "Scavi e rinterri", "010101"),
                     t("Edificio scolastico", "Strutture", "Fondazioni in c.a.", "010102"),
                     t("Edificio scolastico", "Finiture", "Intonaci e tinteggiature", "010201"),
                     t("Sistemazioni esterne", "Verde", "Prato e alberature", "020101"),
                     QStringLiteral("LAVORI A CORPO") + Segno::FineTitolo + QStringLiteral("030101")};
        d.importi = {12500.4, 48210, 9300.75, 4120, 15000};
        return d;
    }
    // The tails cover the different lump-sum cases: a code of its own (ST1), a code plus a shared
    // tail (P1), and a shared tail alone. "02  PAL" is shared by chapters in two sub-groups of
    // Palestra, "0302REC" by two chapters of the same sub-group.
    d.testate = {t("Edificio scolastico", "Strutture", "Scavi e rinterri", "010101"),
                 t("Edificio scolastico", "Strutture", "Fondazioni in c.a.", "010102"),
                 t("Edificio scolastico", "Strutture", "Strutture in elevazione", "010103", corpo + "ST1"),
                 t("Edificio scolastico", "Finiture", "Intonaci e tinteggiature", "010201"),
                 t("Edificio scolastico", "Finiture", "Pavimenti e rivestimenti", "010202"),
                 t("Palestra", "Struttura", "Struttura prefabbricata", "020101", corpo + "P1" + piede + "02  PAL"),
                 t("Palestra", "Impianti", "Impianto elettrico", "020201", corpo + piede + "02  PAL"),
                 t("Sistemazioni esterne", "Verde", "Prato e alberature", "030101"),
                 t("Sistemazioni esterne", "Recinzioni", "Muri di cinta", "030201", corpo + piede + "0302REC"),
                 t("Sistemazioni esterne", "Recinzioni", "Cancelli", "030202", corpo + piede + "0302REC")};
    d.importi = {12500.4, 48210, 96300, 9300.75, 18450.2, 154000, 32000, 4120, 8900, 3150.5};
    return d;
}

// consegna and scegliComputo stay empty, so the sample is for display and has no bill behind it.
// Without a genitore, the caller owns the returned window.
frmCapitoli* EsempioCapitoli(bool sal, QWidget* genitore = nullptr)
{
    auto* f = new frmCapitoli(genitore);
    CollegamentiCapitoli c;
    c.percorso = QStringLiteral("/home/utente/Lavori/Scuola_Vlm/")
        + (sal ? QStringLiteral("SAL_02") : QStringLiteral("Progetto01"));
    f->Carica(Esempio(sal), c);
    return f;
}

// These constants exist for their initialisers, which register a builder by name at program
// start-up; the window itself is created when the builder is called.
[[maybe_unused]] const bool registrata1 =
    RegistraFinestra(QStringLiteral("frmCapitoli"), []() -> QWidget* { return EsempioCapitoli(false); });
[[maybe_unused]] const bool registrata2 =
    RegistraFinestra(QStringLiteral("frmCapitoli.Sal"), []() -> QWidget* { return EsempioCapitoli(true); });
[[maybe_unused]] const bool registrata3 = RegistraFinestra(QStringLiteral("frmCapitoli.Somme"), []() -> QWidget* {
    frmCapitoli* f = EsempioCapitoli(false);
    // Has to come before the marks: it fills the list of rows that FGrid2_Inverte checks, and with
    // that list empty the three calls would do nothing.
    f->cmdSomma_Click();
    f->FGrid2_Inverte(3);
    f->FGrid2_Inverte(4);
    f->FGrid2_Inverte(10);
    return f;
});
// Builds its own window instead of using EsempioCapitoli, since soloSomme must be in the data
// before Carica receives them.
[[maybe_unused]] const bool registrata4 = RegistraFinestra(QStringLiteral("frmCapitoli.SoloSomme"), []() -> QWidget* {
    auto* f = new frmCapitoli;
    DatiTabellaCapitoli d = Esempio(false);
    d.soloSomme = true;
    CollegamentiCapitoli c;
    c.percorso = QStringLiteral("/home/utente/Lavori/Scuola_Vlm/Progetto01");
    f->Carica(d, c);
    f->mnuSelT_Click();
    return f;
});
[[maybe_unused]] const bool registrata5 = RegistraFinestra(QStringLiteral("frmDaFile"), []() -> QWidget* {
    frmCapitoli* editor = EsempioCapitoli(false);
    auto* f = new frmDaFile(editor);
    ComputoDaFile c;
    c.percorso = QStringLiteral("/home/utente/Lavori/Palestra_Vlm/Progetto01");
    const char* titoli[] = {"Demolizioni", "Copertura in legno lamellare", "Serramenti esterni", "ONERI SICUREZZA"};
    // The second title (i == 1) is the one with marker C and a code; the second and third are
    // already marked for taking. indice counts from 1, the array from 0.
    for (int i = 0; i < 4; ++i) {
        CapitoloDaFile k;
        k.indice = i + 1;
        k.marcatore = i == 1 ? QStringLiteral("C") : QStringLiteral("M");
        k.codice = i == 1 ? QStringLiteral("COP") : QString();
        k.titolo = QString::fromUtf8(titoli[i]);
        k.marcato = i == 1 || i == 2;
        k.righi = {{QStringLiteral("Demolizione di tramezzi"), QString(Segno::Foglio)}};
        c.capitoli << k;
    }
    f->Carica(c, ContestoScelta());
    return f;
});

} // namespace
