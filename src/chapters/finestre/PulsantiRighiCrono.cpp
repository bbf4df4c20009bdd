/*
 * Builds the buttons in one pass, storing their pointers in the caller's spans and passing each
 * click on with its index.
 */
#include "chapters/finestre/PulsantiRighiCrono.h"

#include "core/finestre/Finestre.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

void AggiungePulsantiRighi(QWidget* finestra, QVBoxLayout* colonna, std::span<const QString> testi,
                           std::span<QPushButton*> righe, std::span<QPushButton*, 2> frecce,
                           const std::function<void(int)>& clicRiga, const std::function<void(int)>& clicFreccia)
{
    // righe must have room for at least testi.size() pointers, as nothing checks it. The lambdas
    // capture copies of the callbacks, so the caller may pass temporaries, but whatever those
    // callbacks refer to must last as long as the buttons can be clicked.
    for (int i = 0; i < int(testi.size()); ++i) {
        righe[i] = PulsanteSenzaFuoco(finestra, QStringLiteral("cmdAggiunge(%1)").arg(i), testi[i]);
        colonna->addWidget(righe[i]);
        QObject::connect(righe[i], &QPushButton::clicked, finestra, [clicRiga, i] { clicRiga(i); });
    }
    auto* fila = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        frecce[i] = PulsanteSenzaFuoco(finestra, QStringLiteral("cmdSuGiu(%1)").arg(i), QString());
        frecce[i]->setIcon(finestra->style()->standardIcon(i == 0 ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
        fila->addWidget(frecce[i]);
        QObject::connect(frecce[i], &QPushButton::clicked, finestra, [clicFreccia, i] { clicFreccia(i); });
    }
    colonna->addLayout(fila);
}
