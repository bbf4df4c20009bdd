/*
 * Builds the folder browser and keeps its parts in step around one hidden folder list. A move of
 * that list arrives as its Change signal, which rebuilds the tree, recomputes the buttons, aligns
 * the drive list and only then announces the new folder. A change of drive is passed to
 * CambiaUnita together with the folder list.
 */
#include "prices/finestre/CartelleInterni.h"

#include "core/finestre/ListeCartelle.h"
#include "core/finestre/SceltaCartelle.h"
#include "mainwindow/finestre/GrigliaCartelle.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSignalBlocker>

CartelleInterni::CartelleInterni(bool selettoreAnalisi, QWidget* genitore)
    : QWidget(genitore)
    , selettore_(selettoreAnalisi)
{
    setObjectName(QStringLiteral("CartelleInterni"));
    auto* griglia = new QGridLayout(this);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->setSpacing(2);
    unita_ = new ListaUnita(this);
    unita_->setObjectName(QStringLiteral("Drive1"));
    unita_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    unita_->setMinimumContentsLength(4);
    cartelle_ = new ListaCartelle(this);
    cartelle_->setObjectName(QStringLiteral("Dir1"));
    cartelle_->hide();
    // Created after cartelle_, which its constructor receives.
    albero_ = new GrigliaCartelle(cartelle_, this);
    interni_ = new QPushButton(this);
    interni_->setObjectName(QStringLiteral("cmdInt(1)"));
    interni2_ = new QPushButton(this);
    interni2_->setObjectName(QStringLiteral("cmdInt(2)"));
    for (QPushButton* p : {interni_, interni2_}) {
        // In a dialog, an auto-default button could be pressed by Enter typed elsewhere.
        p->setAutoDefault(false);
        p->setEnabled(false);
        // The caption comes and goes with the state; the place stays.
        p->setMinimumWidth(p->fontMetrics().horizontalAdvance(QStringLiteral("Interni.2")) + 12);
    }
    griglia->addWidget(unita_, 0, 0);
    griglia->addWidget(interni_, 0, 1);
    griglia->addWidget(interni2_, 0, 2);
    griglia->addWidget(albero_, 1, 0, 1, 3);
    griglia->setColumnStretch(0, 1);
    griglia->setRowStretch(1, 1);

    connect(cartelle_, &ListaCartelle::Change, this, [this] {
        Popola();
        ArchivioIn2();
        // A Change raised by SetDrive would run CambiaUnita in the middle of this folder change.
        // The blocker silences only unita_, so CartellaCambiata still goes out.
        const QSignalBlocker blocco(unita_);
        unita_->SetDrive(Cartella());
        emit CartellaCambiata(Cartella());
    });
    connect(unita_, &ListaUnita::Change, this, [this] { CambiaUnita(cartelle_, unita_); });
    connect(interni_, &QPushButton::clicked, this, [this] { emit InterniPremuto(1); });
    connect(interni2_, &QPushButton::clicked, this, [this] { emit InterniPremuto(2); });
}

QString CartelleInterni::Cartella() const
{
    return cartelle_->Path();
}

bool CartelleInterni::ImpostaCartella(const QString& percorso)
{
    return cartelle_->SetPath(percorso);
}

int CartelleInterni::Popola()
{
    // Kept so that Larghezza() can answer later without rebuilding the tree.
    larghezza_ = albero_->PopolaGrigliaDir();
    return larghezza_;
}

void CartelleInterni::ArchivioIn2()
{
    // The state describes the folder of this moment, so this has to run again after each move, as
    // the Change handler does; Stato() returns the same copy the buttons were set from.
    stato_ = StatoPulsantiInterni(Cartella(), selettore_);
    interni_->setEnabled(stato_.interni);
    interni_->setText(stato_.Didascalia(1));
    interni2_->setEnabled(stato_.interni2);
    interni2_->setText(stato_.Didascalia(2));
}
