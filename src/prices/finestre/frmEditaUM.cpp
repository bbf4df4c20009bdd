/*
 * Edits the list of units of measure in a modal dialog that works on its own copy and hands the
 * result back only on saving. ControllaUM remembers the caller's grid or string list and loads it;
 * adding, editing and removing then touch only the dialog's grid. ApreRiquadro switches between
 * choosing a row and filling in the two boxes, so one operation ends before another starts. Salva
 * writes the user's own units to their file and then refills the caller's container. In import
 * mode the same steps run by themselves after the dialog is shown, off screen.
 */
#include "prices/finestre/frmEditaUM.h"

#include "prices/archivi/UnitaMisura.h"

#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/UtilitaTesto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Characters refused in the two boxes, besides the program's own markers.
const QString RifiutatiEstesa = QStringLiteral("\u00ab\u00bb");
// The short unit also refuses spaces and the percent sign, while the extended form may contain
// both, as in "metro quadro".
const QString RifiutatiUnita = QStringLiteral("\u00ab\u00bb %");

// Cleans the box after each edit by the user, whether typed or pasted. textEdited is not emitted
// by setText, so the correction does not call itself again, and text set by the program is not
// filtered here. The text is replaced only if something was removed, and the cursor is kept within
// the shorter text.
void FiltraCasella(QLineEdit* casella, const QString& rifiutati)
{
    QObject::connect(casella, &QLineEdit::textEdited, casella, [casella, rifiutati](const QString& testo) {
        QString filtrato = testo;
        int cursore = casella->cursorPosition();
        FiltraTestoIncollato(filtrato, cursore, rifiutati);
        if (filtrato != testo) {
            casella->setText(filtrato);
            casella->setCursorPosition(std::clamp(cursore, 0, int(filtrato.size())));
        }
    });
}

} // namespace

frmEditaUM::frmEditaUM(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmEditaUM"));
    setWindowTitle(QStringLiteral("Edita Unit\u00e0 di Misure"));
    setModal(true);

    riquadroElenco = new QGroupBox(QStringLiteral("Elenco Unit\u00e0 di Misura disponibili"), this);
    riquadroElenco->setObjectName(QStringLiteral("Frame1(0)"));
    FGrid1 = new GrigliaFlex(0, 2, 0, 0, riquadroElenco);
    FGrid1->setObjectName(QStringLiteral("FGrid1"));
    // Must come after setObjectName above, because it passes on the dialog's name.
    FGrid1->ImpostaNomeFinestra(objectName());
    FGrid1->horizontalHeader()->hide();
    FGrid1->verticalHeader()->hide();
    // The user picks a unit, not a cell: Edita and Elimina act on the whole row.
    FGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid1->SetColWidth(0, TwipsInPixel(700));
    FGrid1->SetColWidth(1, TwipsInPixel(5000));
    FGrid1->setMinimumSize(TwipsInPixel(5700) + 24, TwipsInPixel(3600));
    auto* elenco = new QVBoxLayout(riquadroElenco);
    elenco->addWidget(FGrid1);

    riquadroUnita = new QGroupBox(QStringLiteral("Unit\u00e0 di Misura"), this);
    riquadroUnita->setObjectName(QStringLiteral("Frame1(1)"));
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(riquadroUnita);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
    }
    Text1[1]->setMaxLength(50);
    FiltraCasella(Text1[0], RifiutatiUnita);
    FiltraCasella(Text1[1], RifiutatiEstesa);
    auto* etichettaUnita = new QLabel(QStringLiteral("U.M."), riquadroUnita);
    auto* etichettaEstesa = new QLabel(QStringLiteral("U.M. in forma estesa pe l' Elenco Prezzi"), riquadroUnita);
    etichettaEstesa->setObjectName(QStringLiteral("Label1"));
    cmdConferma[0] = new QPushButton(QStringLiteral("O.K."), riquadroUnita);
    cmdConferma[1] = new QPushButton(QStringLiteral("Annulla"), riquadroUnita);
    for (int i = 0; i < 2; ++i)
        cmdConferma[i]->setObjectName(QStringLiteral("cmdConferma(%1)").arg(i));
    auto* unita = new QGridLayout(riquadroUnita);
    unita->addWidget(etichettaUnita, 0, 0);
    unita->addWidget(etichettaEstesa, 0, 1);
    unita->addWidget(Text1[0], 1, 0);
    unita->addWidget(Text1[1], 1, 1);
    unita->setColumnStretch(1, 1);
    Text1[0]->setFixedWidth(TwipsInPixel(1200));
    auto* conferme = new QHBoxLayout;
    conferme->addStretch();
    conferme->addWidget(cmdConferma[0]);
    conferme->addWidget(cmdConferma[1]);
    unita->addLayout(conferme, 2, 0, 1, 2);

    cmdAggiunge = new QPushButton(QStringLiteral("Aggiunge"), this);
    cmdAggiunge->setObjectName(QStringLiteral("cmdAggiunge"));
    cmdEdita = new QPushButton(QStringLiteral("Edita"), this);
    cmdEdita->setObjectName(QStringLiteral("cmdEdita"));
    cmdRimuove = new QPushButton(QStringLiteral("Elimina"), this);
    cmdRimuove->setObjectName(QStringLiteral("cmdRimuove"));
    cmdOK = new QPushButton(QStringLiteral("&O.K."), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    // Push buttons in a QDialog are auto-default, so Enter in one of the boxes would press one of
    // them.
    for (QPushButton* p : {cmdConferma[0], cmdConferma[1], cmdAggiunge, cmdEdita, cmdRimuove, cmdOK, cmdAnnulla})
        p->setAutoDefault(false);

    auto* comandi = new QHBoxLayout;
    comandi->addWidget(cmdAggiunge);
    comandi->addWidget(cmdEdita);
    comandi->addWidget(cmdRimuove);
    comandi->addStretch();
    comandi->addWidget(cmdOK);
    comandi->addWidget(cmdAnnulla);

    auto* principale = new QVBoxLayout(this);
    principale->addWidget(riquadroElenco, 1);
    principale->addWidget(riquadroUnita);
    principale->addLayout(comandi);

    connect(cmdAggiunge, &QPushButton::clicked, this, &frmEditaUM::Aggiunge);
    connect(cmdEdita, &QPushButton::clicked, this, &frmEditaUM::Edita);
    connect(cmdRimuove, &QPushButton::clicked, this, &frmEditaUM::Rimuove);
    connect(cmdConferma[0], &QPushButton::clicked, this, &frmEditaUM::ConfermaRigo);
    connect(cmdConferma[1], &QPushButton::clicked, this, &frmEditaUM::AnnullaRigo);
    connect(cmdOK, &QPushButton::clicked, this, &frmEditaUM::Salva);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(FGrid1, &GrigliaFlex::MouseDown, this, [this] { ClicRigo(FGrid1->Row()); });

    // Opens in list mode, with the two boxes disabled until Aggiunge or Edita enables them.
    ApreRiquadro(false);
    // The import works the editor unseen and only reads its unit box back.
    if (ModoImporta())
        setAttribute(Qt::WA_DontShowOnScreen);
}

// Reads the shared ModoScambio at each call, so the mode must be set before the dialog is
// constructed and remain until Salva has finished.
bool frmEditaUM::ModoImporta() const
{
    return ModoScambio == Modo::Importa;
}

// The grid's current row, or -1 when there is none or it lies outside the rows, as in an empty
// grid.
int frmEditaUM::RigaValida() const
{
    const int riga = FGrid1->Row();
    return riga >= 0 && riga < FGrid1->Rows() ? riga : -1;
}

// Replaces the dialog's rows with a copy of the container chosen in ControllaUM. With neither
// container set, the grid is left empty.
void frmEditaUM::CaricaDaContenitore()
{
    FGrid1->SetRows(0);
    if (contenitoreGriglia) {
        // Starts after the fixed rows, so the caller's headings do not become units.
        for (int r = contenitoreGriglia->FixedRows(); r < contenitoreGriglia->Rows(); ++r) {
            FGrid1->AddItem(contenitoreGriglia->TextMatrix(r, 0) + QLatin1Char('\t')
                            + contenitoreGriglia->TextMatrix(r, 1));
            // A height of 0 marks a hidden row, as Salva does for the reserved unit, and copying
            // it keeps that row hidden here too.
            FGrid1->SetRowHeight(FGrid1->Rows() - 1, contenitoreGriglia->RowHeight(r));
        }
    } else if (contenitoreLista) {
        for (const QString& voce : std::as_const(*contenitoreLista))
            FGrid1->AddItem(voce);
    }
    if (FGrid1->Rows() > 0)
        FGrid1->SetRow(0);
    AdattaColonne();
}

// The width depends on the rows present, so this must run again whenever the grid has been filled
// from outside, as the registration at the end does.
void frmEditaUM::AdattaColonne()
{
    // The units as the program's font draws them, never narrower than the layout's column.
    int unita = TwipsInPixel(700);
    for (int r = 0; r < FGrid1->Rows(); ++r)
        unita = std::max(unita, FGrid1->LarghezzaTesto(FGrid1->TextMatrix(r, 0)) + 12);
    FGrid1->SetColWidth(0, unita);
    // Both columns, the frame and a vertical scroll bar fit in this width, so no horizontal
    // scrolling is needed.
    FGrid1->setMinimumWidth(unita + FGrid1->ColWidth(1) + 2 * FGrid1->frameWidth()
                            + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
}

// codice carries the request in and the answer out. 2 and 3 load from the grid and 4 from the
// list, leaving codice unchanged. -10 checks the name typed in the first box; any other value,
// such as 0, asks whether the current row may be changed. For these checks a negative answer means
// refused.
void frmEditaUM::ControllaUM(int& codice, Griglia* griglia, QStringList* lista)
{
    if (codice == 2 || codice == 3 || codice == 4) {
        // Only the pointers are kept, so the container must live until Salva has refilled it.
        // Choosing one clears the other.
        contenitoreGriglia = codice == 4 ? nullptr : griglia;
        contenitoreLista = codice == 4 ? lista : nullptr;
        CaricaDaContenitore();
        return;
    }
    const int riga = RigaValida();
    if (codice == -10) {
        QStringList altre;
        for (int r = 0; r < FGrid1->Rows(); ++r) {
            // The row being edited is left out, otherwise a unit that keeps its name would be
            // refused as its own duplicate.
            if (r != riga)
                altre << FGrid1->TextMatrix(r, 0);
        }
        QString esistente;
        const EsitoUnita esito = VerificaUnita(Text1[0]->text(), altre, &esistente);
        if (esito == EsitoUnita::Accettata) {
            // An accepted name returns the number of rows, for instance 5 with five rows. It is
            // not a row index; ConfermaRigo tests only the sign.
            codice = FGrid1->Rows();
            return;
        }
        codice = -1;
        if (ModoImporta()) {
            // No message in import mode: the box receives the unit reported by VerificaUnita,
            // which is what the import reads back.
            Text1[0]->setText(esistente);
            return;
        }
        if (esito == EsitoUnita::Riservata)
            Avvisa(this, QStringLiteral("Unit\u00e0 di misura Riservata al Programma"));
        else
            Avvisa(this, QStringLiteral("Una unit\u00e0 di misura con questo nome gi\u00e0 esiste."));
        return;
    }
    if (riga < 0) {
        codice = -1;
        return;
    }
    // The reserved unit is the program's own too, never the user's.
    if (VoceDiProgramma(FGrid1->TextMatrix(riga, 1)) || FGrid1->TextMatrix(riga, 0) == UnitaRiservata) {
        Avvisa(this,
               QStringLiteral("Operazione consentita solamente per le unit\u00e0 di misura digitate dall'utente."));
        codice = -1;
        return;
    }
    codice = riga;
}

// Buttons and grid change together. Disabling the grid while the boxes are open keeps the current
// row fixed, and ConfermaRigo writes to that row.
void frmEditaUM::ApreRiquadro(bool apre)
{
    for (QWidget* w : {static_cast<QWidget*>(Text1[0]), static_cast<QWidget*>(Text1[1])})
        w->setEnabled(apre);
    cmdConferma[0]->setVisible(apre);
    cmdConferma[1]->setVisible(apre);
    cmdOK->setVisible(!apre);
    cmdAnnulla->setVisible(!apre);
    cmdAggiunge->setEnabled(!apre);
    cmdEdita->setEnabled(!apre);
    cmdRimuove->setEnabled(!apre);
    FGrid1->setEnabled(!apre);
}

void frmEditaUM::Aggiunge()
{
    // Inserts a row with two empty cells at the top. ConfermaRigo fills it, and AnnullaRigo
    // recognises it by its being empty.
    FGrid1->AddItem(QStringLiteral("\t"), 0);
    Text1[0]->clear();
    Text1[1]->clear();
    ApreRiquadro(true);
    Text1[0]->setFocus();
    // The new row must be the current one, since ControllaUM excludes it from the comparison and
    // ConfermaRigo writes into it.
    FGrid1->SetRow(0);
    FGrid1->SetTopRow(0);
}

// Code 0 lets ControllaUM refuse, with its own message, the units that belong to the program; the
// boxes then stay closed.
void frmEditaUM::Edita()
{
    int codice = 0;
    ControllaUM(codice);
    if (codice < 0)
        return;
    ApreRiquadro(true);
    Text1[0]->setFocus();
}

void frmEditaUM::Rimuove()
{
    int codice = 0;
    ControllaUM(codice);
    if (codice < 0)
        return;
    if (!ChiedeConferma(this, QStringLiteral("Si vuole davvero eliminare l'unit\u00e0 di misura selezionata ?")))
        return;
    // On success codice holds the row index. The removal affects only this dialog until Salva;
    // closing with Annulla drops it.
    FGrid1->RemoveItem(codice);
    Text1[0]->clear();
    Text1[1]->clear();
    ApreRiquadro(false);
}

// Both forms are required, and the name must pass ControllaUM before anything is written to the
// grid. When the user's name is refused the boxes stay open for another try.
void frmEditaUM::ConfermaRigo()
{
    const QString unita = TrimSpazi(Text1[0]->text());
    const QString estesa = TrimSpazi(Text1[1]->text());
    if (unita.isEmpty() || estesa.isEmpty()) {
        Avvisa(this,
               QStringLiteral("Digitare Unit\u00e0 di Misura Valida, anche nella forma estesa, oppure "
                              "\"Annullare\" l'operazione."));
        (unita.isEmpty() ? Text1[0] : Text1[1])->setFocus();
        return;
    }
    int codice = -10;
    ControllaUM(codice);
    if (codice < 0) {
        if (ModoImporta()) {
            // The unit exists already, or is the program's own: nothing new to keep.
            AnnullaRigo();
        }
        return;
    }
    const int riga = RigaValida();
    if (riga < 0)
        return;
    FGrid1->SetTextMatrix(riga, 0, unita);
    FGrid1->SetTextMatrix(riga, 1, estesa);
    ApreRiquadro(false);
}

// Removes the blank row left by Aggiunge. After Edita there is usually no blank row, so nothing is
// removed and the edited row keeps its old values, because the boxes are copied to the grid only
// on confirmation.
void frmEditaUM::AnnullaRigo()
{
    for (int r = 0; r < FGrid1->Rows(); ++r) {
        if (FGrid1->TextMatrix(r, 0).isEmpty() && FGrid1->TextMatrix(r, 1).isEmpty()) {
            FGrid1->RemoveItem(r);
            break;
        }
    }
    // The top row shown (the reserved unit may be a hidden first row).
    for (int r = 0; r < FGrid1->Rows(); ++r) {
        // A height of 0 means a hidden row, which must not become the current one.
        if (FGrid1->RowHeight(r) > 0) {
            FGrid1->SetRow(r);
            FGrid1->SetTopRow(r);
            break;
        }
    }
    ApreRiquadro(false);
}

// Builds two lists from the grid: every unit for the caller's container, and only the user's own
// for the file.
void frmEditaUM::Salva()
{
    QStringList voci;
    QStringList proprie;
    bool conCorpo = false;
    for (int r = 0; r < FGrid1->Rows(); ++r) {
        const QString unita = FGrid1->TextMatrix(r, 0);
        const QString estesa = FGrid1->TextMatrix(r, 1);
        // The reserved unit is kept out of both lists and only noted, so sorting cannot move it;
        // for a grid it is put back below as a hidden first row.
        if (unita == UnitaRiservata) {
            conCorpo = true;
            continue;
        }
        if (unita.isEmpty() && estesa.isEmpty())
            continue;
        voci << VoceUnita(unita, estesa);
        if (!VoceDiProgramma(estesa))
            proprie << VoceUnita(unita, estesa);
    }
    // The user's file first: when it cannot be written nothing changes and the user stays here.
    QString errore;
    if (!ScriveUnitaUtente(PercorsoUnitaUtente(), proprie, &errore)) {
        SegnalaErrore(this, QStringLiteral("Le unit\u00e0 di misura non sono state salvate.\n") + errore);
        return;
    }
    if (contenitoreGriglia) {
        OrdinaVociUnita(voci, true);
        // Cuts the grid down to its fixed rows, so the headings survive and only the units are
        // replaced.
        contenitoreGriglia->SetRows(contenitoreGriglia->FixedRows());
        if (conCorpo) {
            contenitoreGriglia->AddItem(UnitaRiservata + QLatin1Char('\t'));
            contenitoreGriglia->SetRowHeight(contenitoreGriglia->Rows() - 1, 0);
        }
        for (const QString& v : std::as_const(voci))
            contenitoreGriglia->AddItem(v);
    } else if (contenitoreLista) {
        *contenitoreLista = voci;
    }
    // The import only hides the dialog, without giving it an accepted result; its boxes can still
    // be read.
    if (ModoImporta())
        hide();
    else
        accept();
}

// Ignored in import mode, where the boxes already hold the unit to be imported.
void frmEditaUM::ClicRigo(int riga)
{
    if (ModoImporta() || riga < 0 || riga >= FGrid1->Rows())
        return;
    Text1[0]->setText(TrimSpazi(FGrid1->TextMatrix(riga, 0)));
    Text1[1]->setText(TrimSpazi(FGrid1->TextMatrix(riga, 1)));
}

// Plays the user's part: add, fill in, confirm, save. The two texts are saved first because
// Aggiunge clears the boxes. If the unit already exists, ConfermaRigo removes the blank row and
// Salva writes the list without an addition.
void frmEditaUM::EseguiImporta()
{
    importaEseguito = true;
    const QString unita = Text1[0]->text();
    const QString estesa = Text1[1]->text();
    Aggiunge();
    Text1[0]->setText(unita);
    Text1[1]->setText(estesa);
    ConfermaRigo();
    Salva();
}

// The zero timer starts the import from the event loop after the show event is over, since Salva
// hides the dialog again. importaEseguito keeps a second show from importing twice.
void frmEditaUM::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (ModoImporta() && !importaEseguito)
        QTimer::singleShot(0, this, &frmEditaUM::EseguiImporta);
}

namespace {
// Initialising this constant at program start registers the window by name; the value itself is
// not read. The function fills the grid directly and sets no container, so Salva then updates only
// the file unless ControllaUM has been given one.
[[maybe_unused]] const bool registrata_frmEditaUM = RegistraFinestra(QStringLiteral("frmEditaUM"), []() -> QWidget* {
    auto* finestra = new frmEditaUM;
    CaricaUnitaMisura(finestra->Elenco());
    finestra->AdattaColonne();
    return finestra;
});
} // namespace
