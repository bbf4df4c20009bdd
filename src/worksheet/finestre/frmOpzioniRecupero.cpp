/*
 * Offers the user a recovery copy of the last bill, to be reopened or ignored, and sets safety
 * copies of it aside on either button. OffertaRecupero runs the dialog modally. The answer travels
 * in the globals PercorsoCorrente and ModoScambio as well as in the dialog result, and the main
 * window's open command runs when both agree that the copy was chosen. Building the dialog already
 * changes PercorsoCorrente, so an instance is not free of side effects.
 */
#include "worksheet/finestre/frmOpzioniRecupero.h"

#include "core/Cartelle.h"
#include "core/CopiaRecupero.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "mainwindow/finestre/frmMDI.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// QFile::copy refuses to overwrite, so an old destination is removed first. It goes even when the
// source is missing, which keeps a stale copy from passing for a new one. The copy is written to
// the path as given, because the looked-up destination is empty when no such file exists yet.
void CopiaNuova(const QString& da, const QString& a)
{
    const QString sorgente = TrovaPercorso(da);
    const QString destinazione = TrovaPercorso(a);
    if (!destinazione.isEmpty())
        QFile::remove(destinazione);
    if (!sorgente.isEmpty())
        QFile::copy(sorgente, a);
}

} // namespace

void CopiaBackupRecupero()
{
    const QString temp = CartellaDelPercorso(PercorsoCopiaRecupero());
    const QString copia = UnisciPercorso(temp, QStringLiteral("CopiaDiBackup"));
    CopiaNuova(PercorsoCopiaRecupero(), copia);
    // The "_prz" companion keeps its suffix on the copy, so the two files still pair up by name.
    CopiaNuova(PercorsoCopiaRecupero() + QStringLiteral("_prz"), copia + QStringLiteral("_prz"));
    CopiaNuova(PercorsoNotaRecupero(), UnisciPercorso(temp, QStringLiteral("CopiaDiNomeFile")));
}

// QStringList::value gives an empty string past the end, so a note of fewer than three lines
// leaves gaps in the text instead of failing. The minutes come from the current setting, not from
// the note.
QString frmOpzioniRecupero::TestoNota(const QStringList& nota)
{
    return QStringLiteral("In data ") + nota.value(0) + QStringLiteral(", alle ore ") + nota.value(1)
        + QStringLiteral("\r\nsi è verificata una brusca interruzione di Velmiran.\r\n\r\n"
                         "Il computo in corso di elaborazione era:\r\n")
        + nota.value(2)
        + QStringLiteral("\r\n\r\nE' possibile recuperare i dati persi grazie al salvataggio automatico dei dati che "
                         "viene eseguito dal programma nel periodo prefissato che risulta pari a:\r\n\r\nMINUTI:  ")
        + QString::number(MinutiAutosalvataggio) + QStringLiteral("\r\n\r\n");
}

frmOpzioniRecupero::frmOpzioniRecupero(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOpzioniRecupero"));
    setWindowTitle(QStringLiteral("Opzioni Recupero"));
    auto* colonna = new QVBoxLayout(this);
    label1_ =
        new QLabel(QStringLiteral("E' stata rilevata una copia di recupero dell'ultimo computo elaborato."), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    label1_->setMinimumWidth(520);
    colonna->addWidget(label1_);
    const char* testi[2] = {"Aggiorna ed Apre il computo originario con i dati salvati ",
                            "IGNORA LE CORREZIONI EFFETTUATE PRIMA DELL'INTERRUZIONE"};
    for (int i = 0; i < 2; ++i) {
        cmdOpzioni_[i] = new QPushButton(QString::fromUtf8(testi[i]), this);
        cmdOpzioni_[i]->setObjectName(QStringLiteral("cmdOpzioni(%1)").arg(i));
        colonna->addWidget(cmdOpzioni_[i]);
        connect(cmdOpzioni_[i], &QPushButton::clicked, this, [this, i] { cmdOpzioni_Click(i); });
    }
    cmdOpzioni_[0]->setDefault(true);

    PercorsoCorrente = PercorsoCopiaRecupero();
    // Without a readable note the general sentence set above stays in the label.
    QStringList nota;
    if (EsistePercorso(PercorsoNotaRecupero()) && LeggeRigheFile(PercorsoNotaRecupero(), nota))
        label1_->setText(TestoNota(nota));
    CentraForm(this);
}

void frmOpzioniRecupero::cmdOpzioni_Click(int indice)
{
    // A refused confirmation leaves the dialog open with nothing copied. Otherwise OffertaRecupero
    // needs both the accepted result and Modo::Recente before it opens the bill.
    if (indice == 0) {
        if (!ChiedeConferma(this, QStringLiteral("Sicuro di voler recuperare gli ultimi dati inseriti?.")))
            return;
        CopiaBackupRecupero();
        PercorsoCorrente = PercorsoCopiaRecupero();
        ModoScambio = Modo::Recente;
        accept();
        return;
    }
    Avvisa(this,
           QStringLiteral("N.B.: La procedura per il recupero di un file di BackUp sarà definitivamente "
                          "annullata solo dopo l'apertura di un Computo."));
    CopiaBackupRecupero();
    // Undoes the path set by the constructor, so that the ignored copy is not left as the current
    // file.
    PercorsoCorrente.clear();
    ModoScambio.clear();
    reject();
}

void OffertaRecupero()
{
    frmMDI* principale = FinestraPrincipale();
    frmOpzioniRecupero dialogo(principale);
    if (EseguiDialogo(dialogo) == QDialog::Accepted && ModoScambio == Modo::Recente && principale)
        principale->mnuFApre_Click();
}

VELMIRAN_REGISTRA_FINESTRA(frmOpzioniRecupero)
