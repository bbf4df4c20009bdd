/*
 * Builds, piece by piece, the layout of a window with a left column and a centre. Each step works
 * on what an earlier one returned: the row from CostruisceColonneTariffa receives the centre, the
 * centre's vertical layout receives the text row, and AggiungeCodiciTariffa ends that row with the
 * code list. The wrapping choice is kept in the global DisponeRighi, not in a pane.
 */
#include "prices/finestre/TelaioTariffa.h"

#include "core/Grafica.h"
#include "core/StatoProgramma.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QVBoxLayout* ColonnaTelaioTariffa(QWidget* colonna)
{
    auto* parti = new QVBoxLayout(colonna);
    parti->setContentsMargins(0, 0, 0, 0);
    parti->setSpacing(2);
    return parti;
}

} // namespace

ColonneTariffa CostruisceColonneTariffa(QDialog* finestra)
{
    auto* riga = new QHBoxLayout(finestra);
    riga->setContentsMargins(2, 2, 2, 2);
    riga->setSpacing(4);
    auto* sinistra = new QWidget(finestra);
    QVBoxLayout* parti = ColonnaTelaioTariffa(sinistra);
    riga->addWidget(sinistra);
    return {riga, sinistra, parti};
}

void OffreAllarga(QAbstractButton* allarga, bool serve)
{
    allarga->setEnabled(serve);
    allarga->setText(serve ? QStringLiteral("ALLARGA --->>") : QStringLiteral("<<<<<   >>>>>"));
}

CentroTariffa CostruisceCentroTariffa(QHBoxLayout* riga, QLayout* disposizione)
{
    // The row was created on the dialog, so its parent widget is the dialog.
    auto* colonna = new QWidget(riga->parentWidget());
    QVBoxLayout* parti = ColonnaTelaioTariffa(colonna);
    auto* barra = new QWidget(colonna);
    barra->setObjectName(QStringLiteral("picBarra"));
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->setSpacing(2);
    barra->setLayout(disposizione);
    parti->addWidget(barra);
    // Stretch 1 against the left column's 0: the centre takes the width that column leaves.
    riga->addWidget(colonna, 1);
    return {colonna, parti, barra};
}

QHBoxLayout* RigaTestoTariffa(QVBoxLayout* parti)
{
    auto* riga = new QHBoxLayout;
    riga->setSpacing(0);
    parti->addLayout(riga, 1);
    return riga;
}

void AggiungeCodiciTariffa(QHBoxLayout* riga, QAbstractItemView* codici, QAbstractItemModel* modello)
{
    codici->setObjectName(QStringLiteral("FGrid3"));
    codici->setEditTriggers(QAbstractItemView::NoEditTriggers);
    codici->setModel(modello);
    codici->setFixedWidth(TwipsInPixel(1500));
    riga->addWidget(codici);
}

void DisponeRighiPannello(QPlainTextEdit* pannello)
{
    pannello->setLineWrapMode(DisponeRighi ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void CollegaDisponeRighi(QPushButton* dispone, QPlainTextEdit* pannello)
{
    // With the pane as context, the connection ends when the pane is destroyed.
    QObject::connect(dispone, &QPushButton::clicked, pannello, [pannello] {
        // 0 becomes -1, and a value other than 0 goes back to 0.
        DisponeRighi = DisponeRighi ? 0 : -1;
        DisponeRighiPannello(pannello);
    });
}
