// The price-list window as the worksheet's article replacement opens it: the insert button
// without caption, the yellow panel in its substitution form with the three extents, the new
// article chosen in any archive (a "%" article then asks for its article of reference), and the
// extent handed back in ModoScambio when the window closes ("" when cancelled).

#include "core/finestre/ListaBreve.h"
#include "core/PostiComputo.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "prices/finestre/frmPrezzi.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Turns the price window's yellow panel into the form for replacing an article, and closes the
// window with the result. PreparaSostituzione sets sostituzione_, which also makes SalvaModifiche
// return without asking, and builds the three options the first time. PannelloSostituzione then
// adapts the panel to the caption of cmdInserisce_, which serves as the state of the choice. The
// window ends through ConcludeSostituzione or AnnullaSostituzione, and both set consegna_ before
// closing.
QString IstruzioniSostituzione()
{
    return QStringLiteral("\n")
        + QStringLiteral("E' stata attivata la procedura che consente di sostituire l'articolo selezionato nella "
                         "lista a destra con altro.")
              .toUpper()
        + QStringLiteral("\n\nPer completare l'operazione selezionare una delle opzioni disponibili, scegliere il "
                         "nuovo articolo, e confermare con OK.\nLa SCELTA è estesa a TUTTE le TARIFFE "
                         "DISPONIBILI.");
}

// As in the other instructions, toUpper binds to the middle literal alone, so only that passage is
// put in capitals.
QString IstruzioniPercentualeSostituzione()
{
    return QStringLiteral("\n")
        + QStringLiteral("Per la sostituzione è stato scelto l'Articolo riportato nel primo rigo di questo form, il "
                         "cui Prezzo Unitario è assegnato in % rispetto ad altro.")
              .toUpper()
        + QStringLiteral("\nPer completare l'operazione selezionare l'articolo rispetto al quale si vuole applicare "
                         "la percentuale e accettare con OK.\n\nLa SCELTA è LIMITATA alla SOLA TARIFFA cui "
                         "appartiene l'articolo");
}

const QString TitoloSostituzione = QString(35, QLatin1Char(' ')) + QStringLiteral("SOSTITUZIONE ARTICOLI");

} // namespace

void frmPrezzi::PreparaSostituzione()
{
    sostituzione_ = true;
    // The empty caption is a state, not just a look: DopoCaricamentoArchivio keeps the save button
    // disabled while it lasts.
    cmdInserisce_->setText(QString());
    ContenutoPannello();
    // Built once and kept, so a second call reuses the same buttons.
    if (!fraSostituzione_) {
        fraSostituzione_ = new QWidget(pannelloOperazione_);
        fraSostituzione_->setObjectName(QStringLiteral("fraSostituzione"));
        auto* v = new QVBoxLayout(fraSostituzione_);
        v->setContentsMargins(0, 0, 0, 0);
        const QString testi[] = {QStringLiteral("Sosituisce solo l'articolo selezionato"),
                                 QStringLiteral("Sosituisce l'articolo selezionato in tutto il Capitolo Corrente"),
                                 QStringLiteral("Sosituisce l'articolo selezionato in tutto il Computo")};
        for (int i = 0; i < 3; ++i) {
            option1_[i] = new QRadioButton(testi[i], fraSostituzione_);
            option1_[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
            v->addWidget(option1_[i]);
        }
        // Between the instructions and the buttons of the panel.
        auto* layout = static_cast<QVBoxLayout*>(pannelloOperazione_->layout());
        // Index 2 counts the items already in the panel, so adding or removing one above it moves
        // the options. The cast is unchecked and requires a QVBoxLayout.
        layout->insertWidget(2, fraSostituzione_);
    }
    // The buttons share a parent and exclude one another, so checking the first also clears a
    // choice left from an earlier use.
    option1_[0]->setChecked(true);
    titoloPannello_->setText(TitoloSostituzione);
    ImpostaPannello(false);
}

// Does nothing until PreparaSostituzione has built the options, so it has no effect on a window
// opened for other uses.
void frmPrezzi::PannelloSostituzione()
{
    if (!fraSostituzione_)
        return;
    // isHidden reports whether the panel itself was hidden; isVisible would also be false while
    // the window is not yet on screen.
    fraSostituzione_->setVisible(!pannelloOperazione_->isHidden());
    // The new article may come from any archive; the article of reference of a "%" article only
    // from its own.
    const bool percentuale = cmdInserisce_->text() == QLatin1String("Sostituisce%");
    listaArchivi_->setEnabled(!percentuale && !contesto_.corpiDopera);
    istruzioni_->setText(percentuale ? IstruzioniPercentualeSostituzione() : IstruzioniSostituzione());
}

// Returns 0 for the selected article, 1 for the chapter and 2 for the whole work. With no buttons
// built or checked it falls back to 0, the narrowest extent.
int frmPrezzi::OpzioneSostituzione() const
{
    for (int i = 0; i < 3; ++i) {
        if (option1_[i] && option1_[i]->isChecked())
            return i;
    }
    return 0;
}

// Selects an option from code; an index outside 0 to 2, or a button not yet built, is ignored.
void frmPrezzi::Option1_Click(int indice)
{
    if (indice >= 0 && indice < 3 && option1_[indice])
        option1_[indice]->setChecked(true);
}

void frmPrezzi::ConcludeSostituzione()
{
    cmdInserisce_->setText(QString());
    // The list is handed over only if it belongs to a table slot, may be edited and was changed.
    // This is settled before accept, which ends the dialog.
    consegna_ = contesto_.slot >= 1 && contesto_.modificabile && lista_.Modificata();
    accept();
}

void frmPrezzi::AnnullaSostituzione()
{
    // Cleared before reject, so the caller already finds the empty extent when the dialog returns.
    ModoScambio.clear();
    consegna_ = false;
    reject();
}

namespace {
// A chapter of two articles, the second being replaced, for the screenshot tool.
[[maybe_unused]] const bool registrata_frmPrezziSostituzione =
    RegistraFinestra(QStringLiteral("frmPrezzi.Sostituzione"), []() -> QWidget* {
        TabellaVoci& voci = TabellaVociSlot(1);
        // The row count is kept so that the two sample rows can be cut off again once the window
        // is open.
        const int righe = voci.Righe();
        for (int i = 1; i <= 2; ++i) {
            QStringList r(NumeroColonneVoci);
            r[ColNumero] = QString::number(i).rightJustified(4);
            r[ColArticolo] = QStringLiteral("E.01.0%1.a").arg(i);
            r[ColCapitolo] = QStringLiteral("1");
            r[ColUnita] = QStringLiteral("m3");
            voci.AggiungeRiga(r);
        }
        auto* f = new frmPrezzi;
        TariffaCorrente = TariffeLavoro.Valore(1, 1, 0);
        ArticoloCorrente.clear();
        PercorsoTariffa.clear();
        const QString modo = ModoScambio;
        // The mode has to be set before Apre and is put back after it, so the sample leaves the
        // shared variable as it found it.
        ModoScambio = QString(Modo::Sostituisce);
        ContestoPrezzi contesto;
        contesto.slot = 1;
        contesto.capitolo = 1;
        contesto.modificabile = true;
        contesto.cella0Corrente = QStringLiteral("2") + QString(29, QLatin1Char(' ')) + QChar(0x0153);
        f->Apre(contesto);
        ModoScambio = modo;
        voci.ImpostaRighe(righe);
        return f;
    });
} // namespace
