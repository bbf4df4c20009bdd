// The file manager's entries that lead into other parts of the system: the reference bills of
// a work, the comparison of two bills and the PWE exchange.

#include "core/finestre/Finestre.h"
#include "core/finestre/SalvataggioComandi.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TestataComputo.h"
#include "core/UtilitaTesto.h"
#include "core/finestre/frmSoloHelp.h"
#include "mainwindow/OperazioniLavori.h"
#include "mainwindow/OperazioniRiferimenti.h"
#include "mainwindow/TestiGestioneFile.h"
#include "mainwindow/TestiRiferimenti.h"
#include "mainwindow/finestre/frmApreFile.h"
#include "mainwindow/finestre/frmFissaRif.h"

#include <QAction>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

namespace {

// Gives the folder part of a path, final slash included: "c:/lavori/ponte/sal_01" gives
// "c:/lavori/ponte/". Without a forward slash the result is empty, so two bare names count as
// being in the same folder.
QString CartellaDi(const QString& percorso)
{
    const qsizetype barra = percorso.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : percorso.left(barra + 1);
}

// Marks the drop targets of the comparison panel.
const char* const ProprietaBersaglio = "bersaglioRaffronto";

} // namespace

// ---------------------------------------------------------------------------------------------
// Reference bills

void frmApreFile::AssegnaRiferimenti(bool gestioneRiferimenti, bool nuovoSal)
{
    // Without the tag the dialog works on the work shown as if no bill were open.
    const QString cartella = gestioneRiferimenti ? EstraeCartella(PercorsoComputo()) : Cartella();
    // Slot and statement 0 tell the dialog that no bill is open. The steps after the dialog go
    // back to SlotCorrente itself, because a bill that really is open must still be updated and
    // saved.
    const int slot = gestioneRiferimenti ? SlotCorrente : 0;
    const int sal = gestioneRiferimenti ? SalCorrente : 0;
    if (!EsistePercorso(UnisciPercorso(cartella, QStringLiteral("0_dgl")))) {
        Avvisa(this, TestiRiferimenti::ProgettoPredefinito);
        return;
    }
    // These stay 0 and false unless slot 1 holds a statement with its worksheet. The second value
    // comes from the last chapter in the worksheet's memory, not from the file.
    int salAttivo = 0;
    bool corpoAttivo = false;
    if (slot == 1 && sal > 0) {
        if (ComputoDelPosto* foglio = ComputoNelPosto(1)) {
            salAttivo = sal;
            corpoAttivo = CapitoloSpeciale(foglio->ListaDati(foglio->NumeroCapitoli(), 0, 0));
        }
    }
    const StatoRiferimenti stato = CaricaRiferimenti(cartella, salAttivo, corpoAttivo);
    ContestoConferma contesto;
    contesto.nuovoSal = nuovoSal;
    contesto.ultimoSenzaPrezzi = UltimoSalSenzaPrezzi(cartella, stato);
    contesto.slotCorrente = slot;
    contesto.salCorrente = sal;
    frmFissaRif dialogo(this);
    dialogo.Carica(cartella, stato, contesto);
    const bool confermato = EseguiDialogo(dialogo) == QDialog::Accepted;
    const QString progetto = dialogo.Progetto();
    // Confirming without a project counts as a cancel. The folder is reloaded on this exit, as on
    // the others after the dialog.
    if (!confermato || progetto.isEmpty()) {
        MostraCartella();
        return;
    }
    // With a bill in slot 1 the user is asked once more, as that bill will be saved too. No
    // reference has been written yet, so stopping here leaves the files as they were.
    if (SlotCorrente == 1
        && ImpostaHelp(TestiRiferimenti::SalvaCorrente, frmSoloHelp::SiNo, 0.6, 0.3, QString(), false, 0, this)
            == frmSoloHelp::Annullato) {
        MostraCartella();
        return;
    }

    QList<RiferimentoDaScrivere> modifiche;
    // Only the rows whose choice differs from what was read are written, so the other statements
    // are left out of the changes.
    for (const RigaRiferimentoSal& r : dialogo.Stato().sal) {
        if (r.scelto != r.letto)
            modifiche << RiferimentoDaScrivere{r.nome, r.scelto};
    }
    // The editable bill is saved by its worksheet, with its new reference.
    const QString attivo = SlotCorrente == 1 ? PercorsoComputo() : QString();
    QString errore;
    // On failure the function ends here, before the references in memory are touched and before
    // the open bill is saved.
    if (!ScriveRiferimenti(cartella, progetto, modifiche, attivo, &errore)) {
        SegnalaErrore(this, errore);
        MostraCartella();
        return;
    }
    // Brings the open bill's references in memory into line with the files. Entry 1 is the bill's
    // own reference and changes if that bill is among the changes; entry 0 is the project and
    // changes if the bill lies in this folder.
    if (SlotCorrente > 0) {
        const QString corrente = PercorsoComputo();
        for (const RiferimentoDaScrivere& m : modifiche) {
            if (StessoPercorso(UnisciPercorso(cartella, m.nome), corrente))
                ComputiRiferimento(SlotCorrente, 1) = m.riferimento;
        }
        if (StessoPercorso(QFileInfo(corrente).absolutePath(), cartella))
            ComputiRiferimento(SlotCorrente, 0) = progetto;
    }
    if (SlotCorrente == 1) {
        if (ComputoNelPosto(1)) {
            // The save follows the update above, so that it is made with the new references.
            if (SalvaComputoDelPosto(1, PercorsoComputo(), this, &errore)) {
                // The flags are cleared after a successful save. If it fails they keep their
                // values, and the bill still counts as modified when it was so before.
                StatiComputo(1).Modificato = 0;
                StatiComputo(1).DaSalvareAuto = 0;
            } else if (!errore.isEmpty()) {
                SegnalaErrore(this, errore);
            }
        }
    }
    MostraCartella();
}

// ---------------------------------------------------------------------------------------------
// Comparison

QWidget* frmApreFile::CostruisceRaffronto()
{
    // The panel offers the bills in a list and two rows, project and variant, to receive them. Row
    // 0 is the first bill passed to the comparison and row 1 the second.
    auto* pannello = new QGroupBox(TestiGestioneFile::Raffronto, this);
    pannello->setObjectName(QStringLiteral("PannelloRaffronto"));
    raffronto_ = pannello;
    auto* g = new QGridLayout(pannello);
    list1_ = new QListWidget(pannello);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setMaximumWidth(TwipsInPixel(2200));
    list1_->setMinimumHeight(TwipsInPixel(1100));
    // In a Qt item view the mouse events arrive at the viewport, so a filter on the list itself
    // would not see them.
    list1_->viewport()->installEventFilter(this);
    g->addWidget(list1_, 0, 0, 3, 1);
    const QString titoli[2] = {QStringLiteral("Progetto"), QStringLiteral("Variante")};
    for (int i = 0; i < 2; ++i) {
        label6_[i] =
            Etichetta(QStringLiteral("Label6(%1)").arg(i), titoli[i] + QStringLiteral(" oppure --->"), pannello);
        raffrontoScelto_[i] = Etichetta(QStringLiteral("Label1(%1)").arg(i), QString(), pannello);
        raffrontoScelto_[i]->setStyleSheet(
            QStringLiteral("background: #ffff00; padding: 2px 6px; border: 1px solid gray;"));
        raffrontoScelto_[i]->setMinimumWidth(TwipsInPixel(4000));
        txtRaffronto_[i] = new QLineEdit(titoli[i], pannello);
        txtRaffronto_[i]->setObjectName(QStringLiteral("TxtRaffronto(%1)").arg(i));
        txtRaffronto_[i]->setMaxLength(35);
        txtRaffronto_[i]->setMaximumWidth(TwipsInPixel(2000));
        auto* rimuove = PulsanteDialogo(pannello, QStringLiteral("WLCommand1(%1)").arg(i), QStringLiteral("Rimuove"));
        connect(rimuove, &QPushButton::clicked, this, [this, i] { WLCommand1_Click(i); });
        // Label, path and title of a row are all drop targets, so the user need not aim at one of
        // them. The property holds the row, 0 or 1, and tells the filter which side was hit.
        for (QWidget* w : {static_cast<QWidget*>(label6_[i]), static_cast<QWidget*>(raffrontoScelto_[i]),
                           static_cast<QWidget*>(txtRaffronto_[i])}) {
            w->setAcceptDrops(true);
            w->setProperty(ProprietaBersaglio, i);
            w->installEventFilter(this);
        }
        g->addWidget(label6_[i], i, 1);
        g->addWidget(txtRaffronto_[i], i, 2);
        g->addWidget(raffrontoScelto_[i], i, 3);
        g->addWidget(rimuove, i, 4);
    }
    auto* aiuto = Etichetta(QStringLiteral("lbHelp"), TestiGestioneFile::AiutoRaffronto, pannello);
    aiuto->setWordWrap(true);
    g->addWidget(aiuto, 2, 1, 1, 4);
    g->setColumnStretch(3, 1);
    auto* pulsanti = new QVBoxLayout;
    // The indices are 0 and 2, with no 1; cmdConfronto_Click treats 2 as the cancel and anything
    // else as the request to compare.
    const struct {
        int indice;
        const char* testo;
    } comandi[] = {{0, "O.K."}, {2, "Annulla"}};
    for (const auto& c : comandi) {
        auto* b =
            PulsanteDialogo(pannello, QStringLiteral("cmdConfronto(%1)").arg(c.indice), QString::fromLatin1(c.testo));
        const int indice = c.indice;
        connect(b, &QPushButton::clicked, this, [this, indice] { cmdConfronto_Click(indice); });
        pulsanti->addWidget(b);
    }
    g->addLayout(pulsanti, 0, 5, 3, 1);
    return pannello;
}

void frmApreFile::ApreRaffronto()
{
    // The comparison needs all slots free of a current bill, so it is refused as soon as
    // SlotCorrente is above 0.
    if (SlotCorrente > 0) {
        Avvisa(this, TestiGestioneFile::RaffrontoConComputiAperti);
        return;
    }
    list1_->clear();
    list1_->addItems(Computi());
    setWindowTitle(TestiGestioneFile::Raffronto);
    if (auto* ok = raffronto_->findChild<QPushButton*>(QStringLiteral("cmdConfronto(0)")))
        ok->setEnabled(bool(Servizi().Raffronto));
    ApriPannello(Pannello::Raffronto);
    // Deleting from the context menu is blocked while the panel is open, since a bill already
    // placed in a row could disappear. cmdConfronto_Click enables the entry again on cancel.
    if (QAction* elimina = mnuFile_->findChild<QAction*>(QStringLiteral("mnuAltri(4)")))
        elimina->setEnabled(false);
}

QString frmApreFile::Raffronto(int i) const
{
    // The mask keeps the index within the two rows: 2 becomes 0 and 3 becomes 1.
    return raffrontoScelto_[i & 1]->text();
}

void frmApreFile::TrascinaNome()
{
    const QListWidgetItem* voce = list1_->currentItem();
    if (!voce)
        return;
    // QDrag must be created on the heap, because Qt deletes it when the operation is over. The
    // drag in turn takes ownership of the mime data, so neither is deleted here.
    auto* drag = new QDrag(list1_);
    auto* dati = new QMimeData;
    dati->setText(voce->text());
    drag->setMimeData(dati);
    // exec() returns when the button has been released, whether or not something took the name.
    drag->exec(Qt::CopyAction);
}

void frmApreFile::DepositaRaffronto(int i)
{
    const QListWidgetItem* voce = list1_->currentItem();
    if (list1_->count() == 0 || !voce)
        return;
    // The path is built from the folder shown and the list's current item, not from the text
    // carried by the drag.
    ImpostaRaffronto(i, UnisciPercorso(Cartella(), voce->text()));
}

// Puts a path in one row and accepts it if both bills lie in the same folder. The label is written
// first and set back on a refusal, with scelteRaffronto_ holding the last accepted path of each
// row.
void frmApreFile::ImpostaRaffronto(int i, const QString& percorso)
{
    i &= 1;
    raffrontoScelto_[i]->setText(percorso);
    if (controlloRaffrontoSospeso_)
        return;
    const QString cambiato = TrimSpazi(percorso).toLower();
    const QString altro = TrimSpazi(raffrontoScelto_[1 - i]->text()).toLower();
    // Case and outer spaces are ignored. With "C:/Lavori/A/Progetto01" in one row,
    // "c:/lavori/a/Variante01" is accepted and "C:/Lavori/B/Variante01" is refused. An empty row
    // passes, which lets the user remove a bill or fill the first row.
    if (!cambiato.isEmpty() && !altro.isEmpty() && CartellaDi(cambiato) != CartellaDi(altro)) {
        Avvisa(this, TestiGestioneFile::RaffrontoLavoriDiversi);
        // While the flag is set, a call to this method stops after writing the label, so restoring
        // the old path cannot lead to a second check.
        controlloRaffrontoSospeso_ = true;
        raffrontoScelto_[i]->setText(scelteRaffronto_[i]);
        controlloRaffrontoSospeso_ = false;
        return;
    }
    scelteRaffronto_[i] = percorso;
}

void frmApreFile::WLCommand1_Click(int i)
{
    list1_->setFocus();
    // An empty path skips the folder comparison and is stored as the accepted value, so a later
    // refusal does not bring the removed bill back.
    ImpostaRaffronto(i, QString());
}

void frmApreFile::cmdConfronto_Click(int indice)
{
    if (indice == 2) {
        // Cancel returns the dialog to the mode for opening bills and undoes what ApreRaffronto
        // set: the title, the blocked menu entry and the panel.
        ModoScambio = Modo::Apre;
        if (windowTitle() == TestiGestioneFile::Raffronto)
            setWindowTitle(TestiGestioneFile::Normale);
        if (QAction* elimina = mnuFile_->findChild<QAction*>(QStringLiteral("mnuAltri(4)")))
            elimina->setEnabled(true);
        ChiudePannelli();
        return;
    }
    if (!CartellaLavoro()) {
        Avvisa(this, TestiGestioneFile::SoloLavori);
        return;
    }
    QString messaggio;
    if (!VerificaScrittura(Cartella(), &messaggio)) {
        Avvisa(this, messaggio);
        return;
    }
    const QString primo = TrimSpazi(raffrontoScelto_[0]->text());
    const QString secondo = TrimSpazi(raffrontoScelto_[1]->text());
    if (primo.isEmpty() || secondo.isEmpty()) {
        Avvisa(this, TestiGestioneFile::RaffrontoIncompleto);
        return;
    }
    if (!Servizi().Raffronto)
        return;
    // Declared before the call so that it covers the whole time the comparison window is open.
    const ConservaModoScambio modo;
    UltimaCartella = Cartella();
    // The comparison window is modal; the panel stays as it was for another comparison.
    Servizi().Raffronto(primo, secondo, txtRaffronto_[0]->text(), txtRaffronto_[1]->text());
}

// ---------------------------------------------------------------------------------------------
// PWE exchange

void frmApreFile::mnuImporta_Click(int indice)
{
    // Entry 0 just closes the menu and 3 tells where exporting is done. Only 1 and 2 import; 2
    // first converts an RTF file and then goes on along the same path as 1.
    if (indice == 0) {
        mnuImportaEsporta_->hide();
        return;
    }
    if (!CartellaLavoro()) {
        Avvisa(this, TestiGestioneFile::SoloLavori);
        return;
    }
    if (indice == 3) {
        Avvisa(this, TestiGestioneFile::EsportaDalFoglio);
        return;
    }
    QString convertito;
    if (indice == 2) {
        if (!Servizi().CreaPWEDaRtf)
            return;
        // Covers PercorsoCorrente for the length of this branch, while the conversion runs.
        const ConservaValore<QString> percorso(PercorsoCorrente);
        convertito = Servizi().CreaPWEDaRtf(Cartella());
        // No converted file means there is nothing to import. For entry 1 the name stays empty on
        // purpose and is passed to the import as it is.
        if (convertito.isEmpty())
            return;
    }
    if (!Servizi().ImportaPWE)
        return;
    QString creato;
    {
        const ConservaModoScambio modo;
        ModoScambio = Modo::Importa;
        Servizi().ImportaPWE(Cartella(), convertito);
        // The import leaves its result in ModoScambio. It is copied inside the block, while modo
        // still exists, into a variable declared outside.
        creato = ModoScambio;
    }
    // Only the scratch file this import made is deleted, never a file of the user's.
    if (!convertito.isEmpty() && QFileInfo(convertito).isFile())
        QFile::remove(convertito);
    // Zero or less means there is no new bill to show, and the list is left alone.
    if (ValNumero(creato) > 0) {
        MostraCartella();
        const QStringList nomi = Computi();
        for (const QString& nome : nomi) {
            // The result is the ending of the new name: "03" would select SAL_03. The first match
            // in list order is taken and the search stops.
            if (nome.endsWith(creato, Qt::CaseInsensitive)) {
                SelezionaComputo(nome);
                break;
            }
        }
    }
}
