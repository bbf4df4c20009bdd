/*
 * Lets the user pick the kind of row to insert from the numbers in InserimentoQuadro, copied into
 * the dialog so that the answer no longer depends on the caller's object. The constructor turns
 * each number above zero into an enabled radio button and checks the first one. Conferma() then
 * turns the checked button into scelta_, and Numero() looks up the matching number from the same
 * copy. Callers run the dialog first and read Scelta() and Numero() afterwards.
 */
#include "accounting/finestre/frmQuadroEconomico2.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/RegistroFinestre.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmQuadroEconomico2::frmQuadroEconomico2(const InserimentoQuadro& offerte, QWidget* genitore)
    : QDialog(genitore)
    , offerte_(offerte)
{
    setObjectName(QStringLiteral("frmQuadroEconomico2"));
    setWindowTitle(QStringLiteral("Inserimento Rigo nel Quadro Economico"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Il nuovo rigo dovrà essere inserito come:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* opzioni = new QVBoxLayout(frame);
    // The chapter option shows no letter and is never enabled; the others show their number.
    const QString testi[3] = {
        QStringLiteral("Capitolo"),
        QStringLiteral("Sotto Capitolo") + (offerte.sotto > 0 ? QStringLiteral("   %1").arg(offerte.sotto) : QString()),
        QStringLiteral("Voce Singola") + (offerte.voce > 0 ? QStringLiteral("   %1").arg(offerte.voce) : QString()),
    };
    // A number of 0 means that kind is not on offer. With sotto = 0 and voce = 2 only the third
    // button is enabled, and its text ends in "2".
    const bool attive[3] = {false, offerte.sotto > 0, offerte.voce > 0};
    for (int i = 0; i < 3; ++i) {
        option1_[i] = new QRadioButton(testi[i], frame);
        option1_[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        option1_[i]->setEnabled(attive[i]);
        opzioni->addWidget(option1_[i]);
    }
    // Checks the first enabled option, so O.K. works without a further click. When none is enabled
    // nothing is checked, and Conferma() leaves the choice at Nessuno.
    for (QRadioButton* o : option1_) {
        if (o->isEnabled()) {
            o->setChecked(true);
            break;
        }
    }
    layout->addWidget(frame);
    auto* nota = new QLabel(QStringLiteral("FARE CLIC su una delle opzioni disponibili e, quindi, OK, per inserire il "
                                           "nuovo rigo come Capitolo, Sottocapitolo o semplice Voce."),
                            this);
    nota->setObjectName(QStringLiteral("Label1"));
    nota->setWordWrap(true);
    layout->addWidget(nota);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    QPushButton* ok = PulsanteDialogo(this, QStringLiteral("Command1(0)"), QStringLiteral("&O.K."));
    QPushButton* annulla = PulsanteDialogo(this, QStringLiteral("Command1(1)"), QStringLiteral("&Annulla"));
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    layout->addLayout(pulsanti);
    connect(ok, &QPushButton::clicked, this, &frmQuadroEconomico2::Conferma);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    setFixedWidth(TwipsInPixel(5200));
}

// Resets the choice before reading the buttons and accepts in every case, so an accepted dialog
// can still carry Nessuno: callers must test Scelta(), not the dialog's result code.
void frmQuadroEconomico2::Conferma()
{
    scelta_ = TipoRigoQuadro::Nessuno;
    if (option1_[1]->isEnabled() && option1_[1]->isChecked())
        scelta_ = TipoRigoQuadro::SottoCapitolo;
    else if (option1_[2]->isEnabled() && option1_[2]->isChecked())
        scelta_ = TipoRigoQuadro::Voce;
    accept();
}

// Gives an empty string until Conferma() has recorded a choice. With sotto = 3 and voce = 2,
// choosing the sub-chapter gives "3" and the single item gives "2".
QString frmQuadroEconomico2::Numero() const
{
    switch (scelta_) {
    case TipoRigoQuadro::SottoCapitolo: return QString::number(offerte_.sotto);
    case TipoRigoQuadro::Voce: return QString::number(offerte_.voce);
    case TipoRigoQuadro::Capitolo: return offerte_.capitolo;
    case TipoRigoQuadro::Nessuno: break;
    }
    return QString();
}

namespace {
// Registered during static initialisation under the class name. The sample offers sub-chapter 3
// and item 2, so both selectable buttons appear enabled and the sub-chapter starts checked.
[[maybe_unused]] const bool registrata_frmQuadroEconomico2 = RegistraFinestra(QStringLiteral("frmQuadroEconomico2"), []() -> QWidget* {
    InserimentoQuadro o;
    o.capitolo = QStringLiteral("C");
    o.sotto = 3;
    o.voce = 2;
    return new frmQuadroEconomico2(o);
});
} // namespace
