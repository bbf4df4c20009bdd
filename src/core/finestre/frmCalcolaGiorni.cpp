/*
 * Works out one of three values from the other two: start date, number of days, end date. Each
 * button reads two fields as text, calculates, and writes the third; when the calculation fails, a
 * notice is shown and the fields keep their contents. The dates cannot be typed: a click on a date
 * or on its label tells the calendar which one is wanted and closes this dialog with the result
 * SceltaData.
 */
#include "core/finestre/frmCalcolaGiorni.h"

#include "core/Calendario.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/RegistroFinestre.h"
#include "core/finestre/frmCalendario.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

const QString ErroreOperazione = QStringLiteral("Impossibile eseguire l'operazione richiesta");

QLineEdit* CampoData(QWidget* genitore, const QString& nome)
{
    auto* campo = new QLineEdit(genitore);
    campo->setObjectName(nome);
    campo->setReadOnly(true);
    campo->setAlignment(Qt::AlignCenter);
    campo->setCursor(Qt::PointingHandCursor);
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, ColoreQB(14));
    p.setColor(QPalette::Text, ColoreQB(0));
    campo->setPalette(p);
    // The sample has one digit more than a date such as 28/02/2024, and 16 pixels are added, so
    // the whole date fits.
    campo->setFixedWidth(campo->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    return campo;
}

} // namespace

frmCalcolaGiorni::frmCalcolaGiorni(frmCalendario* calendario)
    : QDialog(calendario)
    , calendario_(calendario)
{
    setObjectName(QStringLiteral("frmCalcolaGiorni"));
    setWindowTitle(QStringLiteral("Calcola Giorni"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* griglia = new QGridLayout(this);
    // The order here is the order of the rows, while indice goes into the button's name: cmdOK(2),
    // which counts the days, sits in the middle row, between the two dates.
    const struct {
        int indice;
        const char* testo;
    } pulsanti[] = {{0, "Calcola Data &Iniziale --->"}, {2, "Calcola &Giorni --->"}, {1, "Calcola Data &Finale --->"}};
    for (int riga = 0; riga < 3; ++riga) {
        auto* b = PulsanteDialogo(this, QStringLiteral("cmdOK(%1)").arg(pulsanti[riga].indice),
                                  QString::fromUtf8(pulsanti[riga].testo));
        griglia->addWidget(b, riga, 0);
    }
    lbData_[0] = CampoData(this, QStringLiteral("lbData(0)"));
    lbData_[1] = CampoData(this, QStringLiteral("lbData(1)"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAlignment(Qt::AlignCenter);
    // Digits alone can be typed, so no minus sign; the pattern also accepts an empty field.
    text1_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), text1_));
    // Takes its width from a date field, which must therefore exist already.
    text1_->setFixedWidth(lbData_[0]->width());
    griglia->addWidget(lbData_[0], 0, 1);
    griglia->addWidget(text1_, 1, 1);
    griglia->addWidget(lbData_[1], 2, 1);
    const char* etichette[] = {"<-- Data Iniziale", "<-- Data Finale"};
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(QString::fromUtf8(etichette[i]), this);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        l->setCursor(Qt::PointingHandCursor);
        etichette_[i] = l;
        griglia->addWidget(l, i == 0 ? 0 : 2, 2);
        // Labels and line edits have no clicked signal, so the dialog watches the mouse events of
        // both through eventFilter.
        l->installEventFilter(this);
        lbData_[i]->installEventFilter(this);
    }
    auto* giorniEtichetta = new QLabel(QStringLiteral("Giorni"), this);
    giorniEtichetta->setObjectName(QStringLiteral("Label2"));
    griglia->addWidget(giorniEtichetta, 1, 2);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    griglia->setSizeConstraint(QLayout::SetFixedSize);

    // The buttons are found again by the names given in the loop above. If a name changed in one
    // place alone, findChild would return null and the button would do nothing, with no more than
    // a warning at run time.
    connect(findChild<QPushButton*>(QStringLiteral("cmdOK(0)")), &QPushButton::clicked, this,
            &frmCalcolaGiorni::CalcolaDataIniziale);
    connect(findChild<QPushButton*>(QStringLiteral("cmdOK(1)")), &QPushButton::clicked, this,
            &frmCalcolaGiorni::CalcolaDataFinale);
    connect(findChild<QPushButton*>(QStringLiteral("cmdOK(2)")), &QPushButton::clicked, this,
            &frmCalcolaGiorni::CalcolaGiorni);
}

QString frmCalcolaGiorni::Data(int indice) const
{
    // The mask keeps the index inside the two-element array: 0 and 1 pass unchanged, 2 becomes 0
    // and 3 becomes 1. ImpostaData does the same, so both reach the same field for the same index.
    return lbData_[indice & 1]->text();
}

void frmCalcolaGiorni::ImpostaData(int indice, const QString& testoData)
{
    lbData_[indice & 1]->setText(testoData);
}

QString frmCalcolaGiorni::Giorni() const
{
    return text1_->text();
}

void frmCalcolaGiorni::CalcolaDataFinale()
{
    const QDate fine = DataFinale(LeggeData(Data(0)), ValIntero(Giorni()));
    if (!fine.isValid()) {
        Avvisa(this, ErroreOperazione);
        return;
    }
    ImpostaData(1, ScriveData(fine));
}

void frmCalcolaGiorni::CalcolaDataIniziale()
{
    const QDate inizio = DataIniziale(LeggeData(Data(1)), ValIntero(Giorni()));
    if (!inizio.isValid()) {
        Avvisa(this, ErroreOperazione);
        return;
    }
    ImpostaData(0, ScriveData(inizio));
}

void frmCalcolaGiorni::CalcolaGiorni()
{
    qint64 giorni = 0;
    // giorni is filled in by the call and is used only when the call returns true.
    if (!GiorniTra(LeggeData(Data(0)), LeggeData(Data(1)), giorni)) {
        Avvisa(this, ErroreOperazione);
        return;
    }
    text1_->setText(QString::number(giorni));
}

// Without a calendar the click has no effect and the dialog stays open. The calendar counts the
// dates from 1, so the start date (0) is passed as 1 and the end date (1) as 2. This is set before
// done(), which closes the dialog.
void frmCalcolaGiorni::ScegliData(int indice)
{
    if (!calendario_)
        return;
    calendario_->ImpostaIndiceCalcGiorni(indice + 1);
    calendario_->PulsanteCalcolaGiorni()->hide();
    done(SceltaData);
}

bool frmCalcolaGiorni::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The release is what counts, with whichever mouse button. A date field and its label share an
    // index, so a click on either chooses the same date; the event then stops here and does not
    // reach the widget.
    if (evento->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 2; ++i) {
            if (oggetto == lbData_[i] || oggetto == etichette_[i]) {
                ScegliData(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

namespace {
// The day counter as the user meets it: called from the date picker, over it.
[[maybe_unused]] const bool registrata_frmCalcolaGiorni = RegistraFinestra(QStringLiteral("frmCalcolaGiorni"), []() -> QWidget* {
    auto* calendario = new frmCalendario;
    calendario->ImpostaData(QStringLiteral("28/02/2024"));
    calendario->Attiva();
    // The counter is obtained from the calendar, so the calendar is made and given its date first;
    // the counter is then centred over it.
    frmCalcolaGiorni* contatore = calendario->Contatore();
    contatore->ImpostaData(0, QStringLiteral("28/02/2024"));
    CentraSopra(contatore, calendario);
    return contatore;
});
} // namespace
