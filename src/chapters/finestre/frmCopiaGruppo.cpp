/*
 * Runs the dialog that lets the user fill a grouping from another one or empty it, deferring the
 * work until O.K. The delete and copy links only change labels and buttons; cmdOK_Click then works
 * out from those widgets what to do with the files. The visibility of cmdRipristina is the flag
 * for a pending choice, and the text of lbStato tells a copy from a deletion. CaricaGruppi must
 * run before the dialog is shown, because it sets the state and path that the file operations use.
 */
#include "chapters/finestre/frmCopiaGruppo.h"

#include "core/Grafica.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* CollegamentoCopia(QWidget* genitore, const QString& nome, const QString& testo)
{
    auto* p = new QPushButton(testo, genitore);
    p->setObjectName(nome);
    p->setFlat(true);
    p->setCursor(Qt::PointingHandCursor);
    p->setStyleSheet(QStringLiteral("QPushButton { color: %1; text-decoration: underline; text-align: left; }")
                         .arg(ColoreQB(1).name()));
    return p;
}

} // namespace

frmCopiaGruppo::frmCopiaGruppo(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmCopiaGruppo"));
    setWindowTitle(QStringLiteral("GESTIONE RAGGRUPPAMENTI"));
    auto* radice = new QVBoxLayout(this);
    lbDescrizione = new QLabel(this);
    lbDescrizione->setObjectName(QStringLiteral("lbDescrizione"));
    lbDescrizione->setAlignment(Qt::AlignCenter);
    lbDescrizione->setStyleSheet(
        QStringLiteral("QLabel { background: %1; font-weight: bold; padding: 4px; }").arg(ColoreQB(14).name()));
    radice->addWidget(lbDescrizione);
    auto* operazione = new QLabel(QStringLiteral("Operazione in corso"), this);
    operazione->setObjectName(QStringLiteral("Label1"));
    radice->addWidget(operazione);
    lbStato = new QLabel(this);
    lbStato->setObjectName(QStringLiteral("lbStato"));
    lbStato->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: %1; }").arg(ColoreQB(12).name()));
    radice->addWidget(lbStato);
    lbElimina = CollegamentoCopia(this, QStringLiteral("lbElimina"), MessaggiCopiaGruppi::LinkElimina);
    radice->addWidget(lbElimina);
    cmdRipristina =
        PulsanteDialogo(this, QStringLiteral("cmdRipristina"), QStringLiteral("Ripristina File Originario"));
    // Hidden means that no choice is pending; AnnullaScelta and cmdOK_Click both test this button.
    cmdRipristina->hide();
    radice->addWidget(cmdRipristina);
    Frame1 = new QGroupBox(QStringLiteral("Lista di altri Raggruppamenti Esistenti:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* cornice = new QVBoxLayout(Frame1);
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    cornice->addWidget(List1);
    lbCopia = CollegamentoCopia(Frame1, QStringLiteral("lbCopia"), MessaggiCopiaGruppi::LinkCopia);
    cornice->addWidget(lbCopia);
    radice->addWidget(Frame1, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    auto* ok = PulsanteDialogo(this, QStringLiteral("cmdOK"), QStringLiteral("O.K."));
    auto* annulla = PulsanteDialogo(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    radice->addLayout(pulsanti);
    connect(lbElimina, &QPushButton::clicked, this, &frmCopiaGruppo::Elimina_Click);
    connect(lbCopia, &QPushButton::clicked, this, &frmCopiaGruppo::Copia_Click);
    connect(cmdRipristina, &QPushButton::clicked, this, &frmCopiaGruppo::Ripristina_Click);
    connect(ok, &QPushButton::clicked, this, &frmCopiaGruppo::cmdOK_Click);
    connect(annulla, &QPushButton::clicked, this, &frmCopiaGruppo::cmdAnnulla_Click);
    resize(TwipsInPixel(6600), TwipsInPixel(5400));
}

frmCopiaGruppo::~frmCopiaGruppo() = default;

// The leading :: picks the free function, which the member of the same name would otherwise hide.
// Its result is kept in stato_, because cmdOK_Click later needs scopo to find the target file.
void frmCopiaGruppo::CaricaGruppi(const QString& percorsoComputo, const QString& testo, bool soloLettura)
{
    percorsoComputo_ = percorsoComputo;
    stato_ = ::CaricaGruppi(percorsoComputo, testo, soloLettura);
    lbDescrizione->setText(stato_.descrizione);
    lbStato->setText(stato_.stato);
    lbElimina->setVisible(stato_.eliminaVisibile);
    cmdRipristina->hide();
    List1->clear();
    List1->addItems(stato_.altri);
    // The current row and the selection are separate in a QListWidget, so both are cleared;
    // Copia_Click requires an entry that is current and also selected.
    List1->setCurrentRow(-1);
    List1->clearSelection();
    Frame1->setVisible(!stato_.altri.isEmpty());
}

void frmCopiaGruppo::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // A backup left by an interrupted copy is of no more use.
    QFile::remove(CopiaRiservaRaggruppamento());
}

// Not just a caption: cmdOK_Click parses this same label text to decide which operation to run.
QString frmCopiaGruppo::TestoStato() const
{
    return lbStato->text();
}

QString frmCopiaGruppo::FileDelGruppo(const QString& suffisso) const
{
    return FileGruppo(percorsoComputo_, suffisso);
}

// Runs before each new choice. A pending choice is undone first, so statoPrecedente_ receives the
// original status and not the text of the earlier choice: after delete and then copy, restoring
// still goes back to the status shown before the delete.
void frmCopiaGruppo::AnnullaScelta()
{
    // isHidden() reads the button's own flag, so the test also holds while the dialog itself is
    // not on screen, where isVisible() would be false.
    if (!cmdRipristina->isHidden())
        Ripristina_Click();
    statoPrecedente_ = lbStato->text();
}

// Only marks the deletion; the file is removed in cmdOK_Click after a confirmation. The status is
// written after AnnullaScelta, which would otherwise save the new text as the previous one.
void frmCopiaGruppo::Elimina_Click()
{
    AnnullaScelta();
    lbStato->setText(MessaggiCopiaGruppi::Azzerato);
    cmdRipristina->show();
    lbElimina->hide();
    List1->clearSelection();
    List1->setCurrentRow(-1);
}

void frmCopiaGruppo::Copia_Click()
{
    QListWidgetItem* scelto = List1->currentItem();
    if (!scelto || !scelto->isSelected()) {
        MostraMessaggio(this, QMessageBox::Information, MessaggiCopiaGruppi::NessunArchivio);
        return;
    }
    // Taken before AnnullaScelta, which clears the list selection when another choice was pending.
    const QString descrizione = scelto->text();
    AnnullaScelta();
    lbStato->setText(MessaggiCopiaGruppi::CopiatoDa + descrizione);
    lbElimina->show();
    cmdRipristina->show();
    // Selects the source again, since AnnullaScelta may have cleared it.
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->text() == descrizione)
            List1->setCurrentRow(i);
}

// Takes back the pending choice on screen only; no file has been touched at this point, so there
// is nothing to restore on disk.
void frmCopiaGruppo::Ripristina_Click()
{
    lbStato->setText(statoPrecedente_);
    lbElimina->show();
    cmdRipristina->hide();
    List1->clearSelection();
    List1->setCurrentRow(-1);
}

void frmCopiaGruppo::cmdOK_Click()
{
    // No pending choice: the dialog is accepted without touching a file or ModoScambio.
    if (cmdRipristina->isHidden()) {
        accept();
        return;
    }
    const QString destinazione = FileDelGruppo(stato_.scopo);
    const QString testo = lbStato->text();
    Messaggi messaggi;
    // A colon in the status means a copy. The source description is what follows the first ": ",
    // so the text put before it must not hold an earlier ": ", and the status for a deletion must
    // hold no colon at all.
    if (testo.contains(QLatin1Char(':'))) {
        const QString descrizione = testo.mid(testo.indexOf(QStringLiteral(": ")) + 2);
        const QString sorgente = FileDelGruppo(SuffissoDaDescrizione(descrizione));
        // The question is asked only when there is a file to replace. A refusal returns with the
        // dialog still open and the choice still pending.
        if (QFile::exists(destinazione) && !ChiedeConferma(this, MessaggiCopiaGruppi::ConfermaSostituisce(descrizione)))
            return;
        EseguiCopiaGruppo(sorgente, destinazione, stato_.scopo, messaggi);
    } else {
        if (!ChiedeConferma(this, MessaggiCopiaGruppi::ConfermaAzzera))
            return;
        EliminaGruppo(destinazione, messaggi);
    }
    MostraMessaggi(this, messaggi);
    accept();
}

void frmCopiaGruppo::cmdAnnulla_Click()
{
    reject();
}

// Overridden so that Esc and the window's close button, which QDialog also routes here, leave the
// same "///" answer as Annulla.
void frmCopiaGruppo::reject()
{
    ModoScambio = QStringLiteral("///");
    QDialog::reject();
}

void MostraCopiaGruppi(QWidget* genitore, int sinistra, int cima, const QString& testo, const QString& percorsoComputo,
                       bool soloLettura)
{
    frmCopiaGruppo dialogo(genitore);
    dialogo.CaricaGruppi(percorsoComputo, testo, soloLettura);
    // With nothing to offer, the function returns before the dialog appears and ModoScambio keeps
    // its value.
    if (!dialogo.DaMostrare())
        return;
    dialogo.move(sinistra, cima);
    EseguiDialogo(dialogo);
}

// Fills the widgets by hand instead of through CaricaGruppi, so no bill is needed. The dialog has
// no parent and belongs to the caller.
frmCopiaGruppo* frmCopiaGruppo::Esempio()
{
    auto* f = new frmCopiaGruppo;
    f->stato_.scopo = QString(Modo::Crn);
    f->stato_.descrizione = DescrizioneGruppo(QString(Modo::Crn)) + QLatin1Char(' ');
    f->stato_.stato = MessaggiCopiaGruppi::NonCreato;
    f->stato_.altri = {DescrizioneGruppo(QString(Modo::Gpp)), DescrizioneGruppo(QString(Modo::Sic))};
    f->lbDescrizione->setText(f->stato_.descrizione);
    f->lbStato->setText(f->stato_.stato);
    f->lbElimina->hide();
    f->List1->addItems(f->stato_.altri);
    return f;
}

namespace {
// The constant exists for its initialiser, which registers the factory at program start; the
// dialog is built only when the factory is called.
[[maybe_unused]] const bool registrata_frmCopiaGruppo =
    RegistraFinestra(QStringLiteral("frmCopiaGruppo"), []() -> QWidget* { return frmCopiaGruppo::Esempio(); });
} // namespace
