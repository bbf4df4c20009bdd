/*
 * Opens the file manager window for the rest of the program and, for two of its entries, hands the
 * outcome back through shared state instead of a dialog result: ModoScambio for the bill opener,
 * slot 1 of ComputiRiferimento for the chapter editor. That state is prepared or tidied around the
 * modal run, so the order of the steps before and after EseguiDialogo matters. The remaining code,
 * private to this unit, writes a small sample work under the temporary folder and registers named
 * factories that open the same windows on it.
 */
#include "mainwindow/finestre/GestioneFile.h"

#include "accounting/FileDatiGenerali.h"
#include "core/Cartelle.h"
#include "core/finestre/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "mainwindow/OperazioniComputi.h"
#include "mainwindow/TestiGestioneFile.h"
#include "mainwindow/finestre/frmApreFile.h"
#include "mainwindow/finestre/frmGestPreferiti.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

// ModoScambio carries data both ways: a mode word going in, the chosen path coming out. Closing
// the window without a choice leaves the mode word in place, which is why exactly those words are
// cleared and any other value passes through as the result.
void MostraGestioneFile(QWidget* genitore)
{
    frmApreFile finestra(genitore);
    finestra.Avvia();
    EseguiDialogo(finestra);
    // Left without a choice: the opener is told by an empty mode word.
    if (ModoScambio == Modo::Apre || ModoScambio == Modo::ListaRecenti || ModoScambio == Modo::Raffronto)
        ModoScambio.clear();
}

QString ScegliComputoCopiaDa(QWidget* genitore)
{
    // The slot outlives the window, so it is emptied first; otherwise leaving without a choice
    // would return the path of an earlier one.
    ComputiRiferimento(SlotCorrente, 1).clear();
    frmApreFile finestra(genitore);
    finestra.setWindowTitle(TestiGestioneFile::CopiaDa);
    finestra.Avvia();
    EseguiDialogo(finestra);
    return ComputiRiferimento(SlotCorrente, 1);
}

// Starts in the folder of the current bill and passes control to AssegnaRiferimenti instead of
// EseguiDialogo. The window is a local, destroyed on return, so that call has to finish all the
// work with it.
void GestioneRiferimenti(QWidget* genitore)
{
    frmApreFile finestra(genitore);
    finestra.Avvia(CartellaDelPercorso(PercorsoComputo()));
    finestra.AssegnaRiferimenti(true);
}

namespace {

// A small work to show the window's modes on (the screenshot tool).
QString LavoroDimostrativo()
{
    const QString cartella = UnisciPercorso(CartellaTemp(), QStringLiteral("Schermate/Scuola_Vlm"));
    // The sample is written only when its folder is absent. After changing the data below, delete
    // the folder, or the old files are shown again.
    if (!QDir(cartella).exists()) {
        QDir().mkpath(cartella);
        QDir().mkpath(UnisciPercorso(cartella, QStringLiteral("AttiDefinitivi")));
        const QDate oggi(2024, 3, 5);
        const struct {
            const char* nome;
            const char* importi; // header lines 4 and 5
            const char* riferimento;
        } computi[] = {{"Progetto01", "1250000-", "180000"},
                       {"Variante01", "1312400.5-", "180000"},
                       {"SAL_01", "412000-", "60000/Progetto01"},
                       {"SAL_02", "268750.25-", "40000/Progetto01"}};
        for (const auto& c : computi) {
            QStringList righe = RigheComputoVuoto(oggi);
            righe[3] = QString::fromLatin1(c.importi);
            righe[4] = QString::fromLatin1(c.riferimento);
            // Only SAL_01 has its first line rebuilt: a bar, the first ten characters of the old
            // line, two tabbed amounts and the closing separator.
            if (QString::fromLatin1(c.nome) == QLatin1String("SAL_01"))
                righe[0] = QStringLiteral("|") + righe[0].left(10) + QStringLiteral("\t412000\t395000")
                    + Segno::Separatore1;
            ScriveRigheFile(UnisciPercorso(cartella, QString::fromLatin1(c.nome)), righe);
        }
        FileDatiGenerali dati;
        dati.RibassoContratto = QStringLiteral("-12.350");
        ScriveFileDatiGenerali(cartella, dati);
        ScriveAnnotazione(UnisciPercorso(cartella, QStringLiteral("Progetto01")), QStringLiteral("Scuola elementare"));
        ScriveAnnotazione(UnisciPercorso(cartella, QStringLiteral("Variante01")), QStringLiteral("Perizia n. 1"));
    }
    return cartella;
}

// The window is returned without a parent and not yet shown, so it belongs to whoever called the
// factory. An empty caption keeps the window's own title.
frmApreFile* FinestraDimostrativa(const QString& didascalia = QString())
{
    auto* f = new frmApreFile;
    if (!didascalia.isEmpty())
        f->setWindowTitle(didascalia);
    f->Avvia(LavoroDimostrativo());
    return f;
}

// Finds the button by objectName, at any depth. A name that matches no QPushButton is passed over
// silently, leaving the window in its opening state, so these strings must follow any renaming of
// the buttons.
void Clic(QWidget* f, const char* nome)
{
    if (auto* b = f->findChild<QPushButton*>(QString::fromLatin1(nome)))
        b->click();
}

// The initialiser runs once, during static initialisation, for its side effect alone. It must only
// register: widgets need a running QApplication, so they are created inside the factories, when
// these are called.
[[maybe_unused]] const bool registrate = [] {
    RegistraFinestra(QStringLiteral("frmApreFile"), []() -> QWidget* { return FinestraDimostrativa(); });
    RegistraFinestra(QStringLiteral("frmApreFile.NuovoComputo"), []() -> QWidget* {
        frmApreFile* f = FinestraDimostrativa();
        Clic(f, "cmdOK(3)");
        return f;
    });
    RegistraFinestra(QStringLiteral("frmApreFile.NuovoLavoro"), []() -> QWidget* {
        frmApreFile* f = FinestraDimostrativa();
        Clic(f, "cmdAltri(0)");
        return f;
    });
    RegistraFinestra(QStringLiteral("frmApreFile.CopiaComputi"), []() -> QWidget* {
        frmApreFile* f = FinestraDimostrativa();
        Clic(f, "cmdAltri(3)");
        return f;
    });
    RegistraFinestra(QStringLiteral("frmApreFile.Raffronto"), []() -> QWidget* {
        frmApreFile* f = FinestraDimostrativa();
        f->ApreRaffronto();
        return f;
    });
    RegistraFinestra(QStringLiteral("frmApreFile.CopiaDa"),
                     []() -> QWidget* { return FinestraDimostrativa(TestiGestioneFile::CopiaDa); });
    RegistraFinestra(QStringLiteral("frmGestPreferiti"), []() -> QWidget* {
        auto* f = new frmGestPreferiti;
        const QString lavoro = LavoroDimostrativo();
        f->AvviaPreferiti(2, lavoro, {lavoro});
        return f;
    });
    // Opens on the folder that contains the sample work, not on the work itself.
    RegistraFinestra(QStringLiteral("frmApreFile.Cartella"), []() -> QWidget* {
        auto* f = new frmApreFile;
        f->Avvia(CartellaDelPercorso(LavoroDimostrativo()));
        return f;
    });
    return true;
}();

} // namespace
