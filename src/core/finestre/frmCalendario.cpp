/*
 * Lets the user build a date from day, month and year controls and hands it back as text. The text
 * of lbData_ is the date itself: a click reads it through Data(), has one part replaced and stores
 * the result with ImpostaData. The year box and the buttons for days 29 to 31 are separate state
 * that ImpostaData leaves alone, so Attiva must run after it and before the window is shown. The
 * picker and its day counter take turns on screen, and indiceCalcGiorni_ decides whether O.K.
 * closes the picker or feeds the counter.
 */
#include "core/finestre/frmCalendario.h"

#include "core/Calendario.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"
#include "core/finestre/frmCalcolaGiorni.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

frmCalendario::frmCalendario(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmCalendario"));
    setWindowTitle(QStringLiteral("Gestione DATE"));
    // No control box: the window closes through its buttons (Esc is "Annulla").
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lbData_ = new QLabel(this);
    lbData_->setObjectName(QStringLiteral("lbData"));
    lbData_->setAlignment(Qt::AlignCenter);
    QFont grande = lbData_->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.5);
    grande.setBold(true);
    lbData_->setFont(grande);
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setAlignment(Qt::AlignCenter);

    auto* cornice = new QGroupBox(QStringLiteral("   GIORNO   "), this);
    cornice->setObjectName(QStringLiteral("Frame1"));
    auto* grigliaGiorni = new QGridLayout(cornice);
    grigliaGiorni->setSpacing(2);
    // Eight days to a row: day 31 has i = 30 and lands in row 3, column 6. The click handler
    // copies i, because the loop variable is gone by the time a button is pressed.
    for (int i = 0; i < 31; ++i) {
        giorni_[i] = PulsanteDialogo(cornice, QStringLiteral("Command1(%1)").arg(i), QString::number(i + 1));
        giorni_[i]->setFixedWidth(giorni_[i]->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
        grigliaGiorni->addWidget(giorni_[i], i / 8, i % 8);
        connect(giorni_[i], &QPushButton::clicked, this, [this, i] { Giorno(i + 1); });
    }

    auto* corniceMese = new QGroupBox(QStringLiteral("   MESE   "), this);
    corniceMese->setObjectName(QStringLiteral("Frame2"));
    auto* grigliaMesi = new QGridLayout(corniceMese);
    grigliaMesi->setSpacing(2);
    for (int m = 1; m <= 12; ++m) {
        // The months carry on the numbering of the day buttons, which end at Command1(30): month 1
        // is Command1(31) and month 12 is Command1(42).
        QPushButton* b = PulsanteDialogo(corniceMese, QStringLiteral("Command1(%1)").arg(30 + m), QString::number(m));
        // Borrows the fixed width of a day button, so the day grid has to be built first.
        b->setFixedWidth(giorni_[0]->width());
        grigliaMesi->addWidget(b, (m - 1) / 6, (m - 1) % 6);
        connect(b, &QPushButton::clicked, this, [this, m] { Mese(m); });
    }

    auto* corniceAnno = new QGroupBox(QStringLiteral("ANNO"), this);
    corniceAnno->setObjectName(QStringLiteral("Frame3"));
    auto* rigaAnno = new QHBoxLayout(corniceAnno);
    auto* indietro = PulsanteDialogo(corniceAnno, QStringLiteral("Command2(0)"), QStringLiteral("<--"));
    text1_ = new QLineEdit(corniceAnno);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMaxLength(4);
    text1_->setAlignment(Qt::AlignCenter);
    text1_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), text1_));
    text1_->setFixedWidth(text1_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    auto* avanti = PulsanteDialogo(corniceAnno, QStringLiteral("Command2(1)"), QStringLiteral("-->"));
    rigaAnno->addStretch();
    rigaAnno->addWidget(indietro);
    rigaAnno->addWidget(text1_);
    rigaAnno->addWidget(avanti);
    rigaAnno->addStretch();
    connect(text1_, &QLineEdit::textChanged, this, &frmCalendario::AnnoCambiato);
    // An empty box counts as 0, so a step forward gives 1 and a step back is refused; 9999 is the
    // last year that fits the four characters. The new text reaches the date through textChanged
    // and AnnoCambiato. The lambda is copied into both connections and so outlives the
    // constructor.
    auto passo = [this](int delta) {
        const int anno = text1_->text().toInt() + delta;
        if (anno >= 1 && anno <= 9999)
            text1_->setText(QString::number(anno));
    };
    connect(indietro, &QPushButton::clicked, this, [passo] { passo(-1); });
    connect(avanti, &QPushButton::clicked, this, [passo] { passo(1); });

    auto* cmdOK = PulsanteDialogo(this, QStringLiteral("cmdOK"), QStringLiteral("O.K."));
    auto* cmdAnnulla = PulsanteDialogo(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
    cmdGiorni_ = PulsanteDialogo(this, QStringLiteral("cmdGiorni"), QStringLiteral("CalcolaGiorni"));
    auto* cmdOdierna = PulsanteDialogo(this, QStringLiteral("cmdOdierna"), QStringLiteral("Data Odierna"));
    auto* cmdDataNulla = PulsanteDialogo(this, QStringLiteral("cmdDataNulla"), QStringLiteral("Data Nulla"));
    connect(cmdOK, &QPushButton::clicked, this, &frmCalendario::Conferma);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmCalendario::reject);
    connect(cmdGiorni_, &QPushButton::clicked, this, &frmCalendario::MostraContatore);
    connect(cmdOdierna, &QPushButton::clicked, this, [this] {
        ImpostaData(ScriveData(Oggi()));
        done(QDialog::Accepted);
    });
    connect(cmdDataNulla, &QPushButton::clicked, this, [this] {
        ImpostaData(QStringLiteral("/"));
        done(QDialog::Accepted);
    });

    auto* pulsanti = new QGridLayout;
    pulsanti->addWidget(cmdOK, 0, 0);
    pulsanti->addWidget(cmdAnnulla, 0, 1);
    pulsanti->addWidget(cmdOdierna, 1, 0);
    pulsanti->addWidget(cmdDataNulla, 1, 1);
    pulsanti->addWidget(cmdGiorni_, 2, 0, 1, 2);

    auto* destra = new QVBoxLayout;
    destra->addWidget(corniceAnno);
    destra->addLayout(pulsanti);
    destra->addStretch();
    auto* centro = new QGridLayout;
    centro->addWidget(cornice, 0, 0);
    centro->addWidget(corniceMese, 1, 0);
    centro->addLayout(destra, 0, 1, 2, 1);
    auto* principale = new QVBoxLayout(this);
    principale->addWidget(lbData_);
    principale->addWidget(label2_);
    principale->addLayout(centro);
    // Ties the window to its size hint, so it follows the length of the date text and the showing
    // or hiding of buttons, and the user cannot resize it.
    principale->setSizeConstraint(QLayout::SetFixedSize);

    contatore_ = new frmCalcolaGiorni(this);
}

QString frmCalendario::Data() const
{
    return lbData_->text();
}

// Stores the text as given, even when it is not a date; in that case only the long form is
// blanked. "28/02/2024" shows below as "mercoledì 28 febbraio 2024".
void frmCalendario::ImpostaData(const QString& testoData)
{
    lbData_->setText(testoData);
    const QDate d = LeggeData(testoData);
    label2_->setText(d.isValid() ? QLocale(QLocale::Italian, QLocale::Italy).toString(d, QLocale::LongFormat)
                                 : QString());
}

void frmCalendario::Attiva()
{
    CentraForm(this);
    if (Data().isEmpty())
        ImpostaData(ScriveData(Oggi()));
    const QDate d = LeggeData(Data());
    // When this changes the box to a four-digit year, AnnoCambiato runs at once and rewrites the
    // date, so the date must already be in place here.
    text1_->setText(d.isValid() ? QString::number(d.year()) : QString());
    // Needed besides AnnoCambiato, because setText signals nothing when the year is unchanged, as
    // when the date moves from January to February of one year.
    if (d.isValid())
        AggiornaGiorni(d.month(), d.year());
    SempreInPrimoPiano(this, true);
}

// Only days 29 to 31 can be lacking from a month. With ultimo = 29, day 29 stays visible while 30
// and 31 are hidden.
void frmCalendario::AggiornaGiorni(int mese, int anno)
{
    const int ultimo = GiorniNelMese(mese, anno);
    for (int g = 29; g <= 31; ++g)
        giorni_[g - 1]->setVisible(g <= ultimo);
}

void frmCalendario::Giorno(int giorno)
{
    ImpostaData(ImpostaGiorno(Data(), giorno, Oggi()));
}

void frmCalendario::Mese(int mese)
{
    ImpostaData(ImpostaMese(Data(), mese, Oggi()));
    // A half-typed year such as "20" is not used; the year then comes from the date just stored,
    // which is why ImpostaData goes first.
    const int anno = text1_->text().size() == 4 ? text1_->text().toInt() : LeggeData(Data()).year();
    AggiornaGiorni(mese, anno);
}

void frmCalendario::AnnoCambiato(const QString& testo)
{
    // While a year is being typed, "2", "20" and "202" leave the date alone; the fourth digit
    // applies it. An empty date is left empty, since filling it with today is up to Attiva.
    if (testo.size() != 4 || Data().isEmpty())
        return;
    ImpostaData(ImpostaAnno(Data(), testo.toInt(), Oggi()));
    // The year alone can change the length of the month: moving February from 2024 to 2023 takes
    // day 29 away.
    const QDate d = LeggeData(Data());
    AggiornaGiorni(d.month(), d.year());
}

void frmCalendario::Conferma()
{
    if (indiceCalcGiorni_ == 0) {
        done(QDialog::Accepted);
        return;
    }
    // The index is 1 or 2 here, while the counter numbers its dates 0 and 1. The picker stays open
    // underneath and the index is kept, since MostraContatore resets it when the counter is really
    // closed.
    contatore_->ImpostaData(indiceCalcGiorni_ - 1, Data());
    MostraContatore();
}

// Runs the counter on top of the picker and acts on its result code. SceltaData means the counter
// stepped aside for a date, so the index must survive for the next O.K. to reach Conferma with it.
void frmCalendario::MostraContatore()
{
    CentraSopra(contatore_, this);
    SempreInPrimoPiano(contatore_, true);
    if (EseguiDialogo(*contatore_) != frmCalcolaGiorni::SceltaData) {
        // The day counter was closed: the picker works for its caller again.
        cmdGiorni_->show();
        indiceCalcGiorni_ = 0;
    }
}

// Esc, "Annulla" and a window close all come through here. The date is emptied first, so that a
// caller reading Data() afterwards finds "" and not the last date clicked.
void frmCalendario::reject()
{
    ImpostaData(QString());
    QDialog::reject();
}

QString SceglieData(const QString& data, QWidget* genitore)
{
    frmCalendario calendario(genitore);
    // The date goes in before Attiva, which replaces an empty one with today and fills the year
    // box from it.
    calendario.ImpostaData(data);
    calendario.Attiva();
    if (EseguiDialogo(calendario) != QDialog::Accepted)
        return QString();
    return calendario.Data();
}

namespace {
// The constant exists for its initialiser, which registers the factory during static
// initialisation. The sample date is fixed, so Attiva does not put today in its place. The window
// has no parent, so no Qt parent will delete it.
[[maybe_unused]] const bool registrata_frmCalendario = RegistraFinestra(QStringLiteral("frmCalendario"), []() -> QWidget* {
    auto* f = new frmCalendario;
    f->ImpostaData(QStringLiteral("28/02/2024"));
    f->Attiva();
    return f;
});
} // namespace
