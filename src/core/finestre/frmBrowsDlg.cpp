/*
 * Lets the user pick a drive or the shared documents in a frameless dialog, and passes the choice
 * through the text of a hidden label. The caller fills the list, lays the dialog over its own
 * list, runs it and then reads the result. Confirming writes the label before closing, and
 * rejecting empties it.
 */
#include "core/finestre/frmBrowsDlg.h"

#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmBrowsDlg::frmBrowsDlg(QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmBrowsDlg"));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    picture1_ = new QWidget(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    auto* pulsanti = new QHBoxLayout(picture1_);
    pulsanti->setContentsMargins(0, 0, 0, 0);
    auto* ok = new QPushButton(QStringLiteral("O.K."), picture1_);
    ok->setObjectName(QStringLiteral("cmdOK(0)"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), picture1_);
    annulla->setObjectName(QStringLiteral("cmdOK(1)"));
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    // Holds the result as text; it is hidden and left out of the layout.
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->hide();

    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(2, 2, 2, 2);
    principale->addWidget(list1_, 1);
    principale->addWidget(picture1_, 0, Qt::AlignHCenter);
    // Borderless, with a thin line round it.
    setStyleSheet(QStringLiteral("QDialog#frmBrowsDlg { border: 1px solid palette(dark); }"));

    connect(ok, &QPushButton::clicked, this, &frmBrowsDlg::Conferma);
    connect(annulla, &QPushButton::clicked, this, &frmBrowsDlg::reject);
    connect(list1_, &QListWidget::itemDoubleClicked, this, &frmBrowsDlg::Conferma);
}

void frmBrowsDlg::Riempie(const QList<UnitaDisco>& unita)
{
    list1_->clear();
    for (const UnitaDisco& u : unita)
        list1_->addItem(VoceUnita(u));
    // Added after the drives, so row 0 is the first drive, or this entry when there are no drives.
    list1_->addItem(DocumentiCondivisi);
    list1_->setCurrentRow(0);
    label1_->setText(QStringLiteral("/"));
}

void frmBrowsDlg::AttivaLista(QWidget* lista)
{
    label1_->setText(QStringLiteral("/"));
    list1_->setCurrentRow(0);
    if (!lista)
        return;
    const QPoint origine = lista->mapToGlobal(QPoint(0, 0));
    // Slightly smaller than the covered list, but at least 120 pixels each way: a list 100 pixels
    // wide still gets a pop-up of 120.
    setGeometry(origine.x(), origine.y(), std::max(lista->width() - TwipsInPixel(20), 120),
                std::max(lista->height() - TwipsInPixel(20), 120));
    list1_->setFocus();
}

QString frmBrowsDlg::Risultato() const
{
    return label1_->text();
}

// Reached from O.K. and from a double click; without a current row it does nothing.
void frmBrowsDlg::Conferma()
{
    const QListWidgetItem* voce = list1_->currentItem();
    if (!voce)
        return;
    QString scelta = voce->text();
    if (scelta != DocumentiCondivisi) {
        scelta = UnitaDaVoce(scelta);
        if (!UnitaPronta(scelta)) {
            Avvisa(this, QStringLiteral("Il Disco selezionato non è disponibile"));
            // The dialog stays open with its label unchanged, so another entry can be chosen.
            return;
        }
    }
    label1_->setText(scelta);
    done(QDialog::Accepted);
}

// Qt also calls this for the Escape key, so that way out empties the result just as Annulla does.
void frmBrowsDlg::reject()
{
    label1_->clear();
    QDialog::reject();
}

namespace {
[[maybe_unused]] const bool registrata_frmBrowsDlg = RegistraFinestra(QStringLiteral("frmBrowsDlg"), []() -> QWidget* {
    auto* f = new frmBrowsDlg;
    f->Riempie(ElencoUnita());
    // AttivaLista is not called here, so the size is given by hand.
    f->resize(260, 200);
    return f;
});
} // namespace
