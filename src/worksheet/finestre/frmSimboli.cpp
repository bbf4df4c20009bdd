/*
 * Shows a small grid of special symbols, from which one is taken for insertion or made the
 * preferred one. ScegliSimbolo runs the dialog and reads Scelto() afterwards, which looks at the
 * current cell, so the selection itself is the answer. Preferito works without closing: it stores
 * the symbol in the global DidascaliaSimbolo, saves the settings and refreshes the buttons that
 * show it.
 */
#include "worksheet/finestre/frmSimboli.h"

#include "core/FileImpostazioni.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "mainwindow/finestre/frmMDI.h"

#include <QToolButton>
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Righe x Colonne is 15, the exact length of the list in SimboliSpeciali. A sixteenth symbol would
// fall in row 3, outside the grid.
constexpr int Righe = 3;
constexpr int Colonne = 5;

} // namespace

// Each entry pairs a symbol with the Alt code shown under it. The three closing spaces fill up the
// last row, and Riempie tells them by their code 32.
const QList<SimboloSpeciale>& SimboliSpeciali()
{
    static const QList<SimboloSpeciale> simboli = {
        {QChar(0xD8), 157}, {QChar(0xF8), 155}, {QChar(0xB2), 253},     {QChar(0xB3), 252},     {QChar(0xBC), 172},
        {QChar(0xBD), 171}, {QChar(0xBE), 243}, {QChar(0xB1), 241},     {QChar(0xF7), 246},     {QChar(0xAA), 166},
        {QChar(0xAB), 174}, {QChar(0xBB), 175}, {QLatin1Char(' '), 32}, {QLatin1Char(' '), 32}, {QLatin1Char(' '), 32},
    };
    return simboli;
}

frmSimboli::frmSimboli(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSimboli"));
    setWindowTitle(QStringLiteral("Simboli"));
    auto* colonna = new QVBoxLayout(this);
    griglia_ = new QTableWidget(Righe, Colonne, this);
    griglia_->setObjectName(QStringLiteral("MSFlexGrid1"));
    griglia_->horizontalHeader()->hide();
    griglia_->verticalHeader()->hide();
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    griglia_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    griglia_->setFont(FontMappato(QStringLiteral("Arial"), 11, true));
    // Gives 444 by 172 pixels. The 5 and 3 repeat Colonne and Righe as plain numbers, so they have
    // to change together.
    griglia_->setFixedSize(5 * 88 + 4, 3 * 56 + 4);
    colonna->addWidget(griglia_, 0, Qt::AlignHCenter);
    auto* riga = new QHBoxLayout;
    auto* preferito = new QPushButton(QStringLiteral("Preferito"), this);
    preferito->setObjectName(QStringLiteral("Command1"));
    auto* inserisce = new QPushButton(QStringLiteral("DoppioClic sulla griglia o clic Qui per inserire"), this);
    inserisce->setObjectName(QStringLiteral("Command2"));
    inserisce->setDefault(true);
    auto* chiude = new QPushButton(QStringLiteral("Chiude"), this);
    chiude->setObjectName(QStringLiteral("Command3"));
    riga->addWidget(preferito);
    riga->addWidget(inserisce, 1);
    riga->addWidget(chiude);
    colonna->addLayout(riga);
    connect(preferito, &QPushButton::clicked, this, &frmSimboli::Preferito);
    connect(inserisce, &QPushButton::clicked, this, &QDialog::accept);
    connect(chiude, &QPushButton::clicked, this, &frmSimboli::Chiude);
    connect(griglia_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    Riempie();
    setFixedSize(sizeHint());
}

// Runs in the constructor and again at each show, which also restores the first cell after Chiude
// has emptied it.
void frmSimboli::Riempie()
{
    // The table afresh, the preferred symbol selected (the first cell when there is none).
    nienteScelto_ = false;
    const QList<SimboloSpeciale>& simboli = SimboliSpeciali();
    int scelta = 0;
    for (int i = 0; i < simboli.size(); ++i) {
        const SimboloSpeciale& s = simboli.at(i);
        // The symbol must come first in the text, since Scelto and Preferito take just the first
        // character. Index 7 goes to row 1, column 2.
        auto* cella = new QTableWidgetItem(QString(s.simbolo) + QStringLiteral("\nAlt+%1").arg(s.codiceAlt));
        cella->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        griglia_->setItem(i / Colonne, i % Colonne, cella);
        // Zero means both "not found yet" and the first cell. That does no harm, because no symbol
        // but the excluded filler space occurs twice.
        if (scelta == 0 && !DidascaliaSimbolo.isEmpty() && DidascaliaSimbolo.at(0) == s.simbolo && s.codiceAlt != 32)
            scelta = i;
    }
    griglia_->setCurrentCell(scelta / Colonne, scelta % Colonne);
}

void frmSimboli::showEvent(QShowEvent* evento)
{
    Riempie();
    CentraForm(this);
    QDialog::showEvent(evento);
}

void frmSimboli::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        // Set so that Scelto() answers with an empty string, as after Chiude.
        nienteScelto_ = true;
        reject();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Gives a symbol only after an accepted dialog. A filler cell is not empty, as its text also holds
// the Alt code, so choosing one returns a space.
QString frmSimboli::Scelto() const
{
    if (nienteScelto_ || result() != QDialog::Accepted)
        return {};
    const QTableWidgetItem* cella = griglia_->currentItem();
    return cella && !cella->text().isEmpty() ? cella->text().left(1) : QString();
}

// Empties and selects the first cell besides raising the flag, so even the current cell no longer
// offers a symbol.
void frmSimboli::Chiude()
{
    griglia_->setCurrentCell(0, 0);
    if (QTableWidgetItem* cella = griglia_->item(0, 0))
        cella->setText(QString());
    nienteScelto_ = true;
    reject();
}

// An empty cell, or none selected, leaves the old preference in place. The global is set first
// because both buttons take their caption from it.
void frmSimboli::Preferito()
{
    const QTableWidgetItem* cella = griglia_->currentItem();
    if (!cella || cella->text().isEmpty())
        return;
    DidascaliaSimbolo = cella->text().left(1);
    // The main window's quick symbol button shows the new one.
    if (frmMDI* m = FinestraPrincipale())
        if (QAbstractButton* pulsante = m->Icona(21)) {
            pulsante->setText(DidascaliaSimbolo);
            pulsante->show();
        }
    // Messages from saving are collected and then shown over this dialog, which stays open.
    Messaggi messaggi;
    ScriveImpostazioni(false, messaggi);
    MostraMessaggi(this, messaggi);
    // There may be no requesting button. It is shown explicitly because a caller such as
    // frmParagrafo hides it while no preferred symbol exists.
    if (preferitoRichiedente_) {
        preferitoRichiedente_->setText(DidascaliaSimbolo);
        preferitoRichiedente_->show();
    }
}

QString ScegliSimbolo(QWidget* genitore, QPushButton* pulsantePreferito)
{
    frmSimboli dialogo(genitore);
    dialogo.RegistraForm(pulsantePreferito);
    EseguiDialogo(dialogo);
    // Read while the dialog still exists, since Scelto() takes the symbol from its grid.
    return dialogo.Scelto();
}

VELMIRAN_REGISTRA_FINESTRA(frmSimboli)
