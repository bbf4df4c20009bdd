/*
 * Lets the user pick a bar from the list or type a weight, and turns the choice into a weight
 * text. The radio buttons decide what Scelta reports, and cmdOK_Click has RisultatoTondini build
 * the text from it. An accepted answer goes both into risultato_ and into the shared ModoScambio.
 * ChiedePesoTondini sets ModoScambio to "computo" before the dialog and again after it, and takes
 * a changed value as the sign of an answer.
 */
#include "worksheet/finestre/frmTondini.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QString frmTondini::TestoNota()
{
    return QStringLiteral("\r\nSUGGERIMENTO:\r\n\r\nDovendo inserire più volte lo stesso valore, conviene utilizzare "
                          "la procedura \"Copia rigo superiore\" che si attiva tramite il pulsante \"Strumenti\" del "
                          "Foglio di Lavoro, o con il comando \"Control+S\".");
}

frmTondini::frmTondini(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTondini"));
    setWindowTitle(QStringLiteral("Peso TONDINI (kg/ml.)"));
    auto* riga = new QHBoxLayout(this);

    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setFont(FontMappato(QStringLiteral("Courier New"), 9));
    list1_->addItems(ElencoTondini());
    // Room for 26 characters; in a fixed-pitch font the width of 26 zeros holds for any text of
    // that length.
    list1_->setMinimumWidth(QFontMetrics(list1_->font()).horizontalAdvance(QString(26, QLatin1Char('0'))));
    list1_->setMinimumHeight(QFontMetrics(list1_->font()).height() * 16);
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    riga->addWidget(list1_);

    auto* colonna = new QVBoxLayout;
    const char* testi[3] = {"Scrive ANCHE la stringa identificativa del Diametro selezionato",
                            "Scrive il Peso del Tondino selezionato senza la stringa",
                            "Scrive il Peso per Ml. digitato nella casella sotto"};
    for (int i = 0; i < 3; ++i) {
        option1_[i] = new QRadioButton(QString::fromUtf8(testi[i]), this);
        option1_[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        colonna->addWidget(option1_[i]);
        // clicked comes only from the user, not from setChecked. That is why the constructor hides
        // the weight box itself and NascondeScelta0 calls Option1_Click.
        connect(option1_[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    option1_[0]->setChecked(true);

    auto* peso = new QHBoxLayout;
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMaxLength(7);
    text1_->setMaximumWidth(100);
    text1_->installEventFilter(this);
    lbKg_ = new QLabel(QStringLiteral("Kg."), this);
    lbKg_->setObjectName(QStringLiteral("lbKg"));
    peso->addWidget(text1_);
    peso->addWidget(lbKg_);
    peso->addStretch();
    colonna->addLayout(peso);
    text1_->setVisible(false);
    lbKg_->setVisible(false);

    label1_ = new QLabel(TestoNota().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    label1_->setMinimumWidth(330);
    colonna->addWidget(label1_);
    colonna->addStretch();

    auto* pulsanti = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("O.K."), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("cmdAnnulla"));
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    pulsanti->addStretch();
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    colonna->addLayout(pulsanti);
    riga->addLayout(colonna);

    // Centred across, 350 twips above the middle of the screen.
    CentraForm(this, 0, -350);
}

// The choice moves to the second button before the first one disappears; a hidden button that
// stayed checked would still make Scelta answer ConNome.
void frmTondini::NascondeScelta0()
{
    if (option1_[0]->isChecked()) {
        option1_[1]->setChecked(true);
        Option1_Click(1);
    }
    option1_[0]->setVisible(false);
}

// The first choice is the fallback: ConNome results whenever neither of the other two is checked.
SceltaTondini frmTondini::Scelta() const
{
    if (option1_[2]->isChecked())
        return SceltaTondini::PesoDigitato;
    return option1_[1]->isChecked() ? SceltaTondini::SoloPeso : SceltaTondini::ConNome;
}

void frmTondini::Option1_Click(int indice)
{
    // Needed for calls from code; after a user's click the button is already checked.
    option1_[indice]->setChecked(true);
    const bool digitato = indice == 2;
    text1_->setVisible(digitato);
    lbKg_->setVisible(digitato);
    if (digitato)
        text1_->setFocus();
}

void frmTondini::cmdOK_Click()
{
    QString errore;
    // currentRow is -1 when no bar is selected, and RisultatoTondini gets it as it is. On an error
    // the dialog stays open, with risultato_ and ModoScambio unchanged.
    const QString r = RisultatoTondini(Scelta(), list1_->currentRow(), text1_->text(), &errore);
    if (!errore.isEmpty()) {
        Avvisa(this, errore);
        return;
    }
    risultato_ = r;
    ModoScambio = r;
    accept();
}

// Limits typing in the weight box to ASCII digits and the decimal point; true means that the key
// is swallowed.
bool frmTondini::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == text1_ && evento->type() == QEvent::KeyPress) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        const QString t = tasto->text();
        if (t.size() != 1 || !t.at(0).isPrint())
            return false; // editing and moving keys
        // A comma becomes a point, so 12,5 is entered as 12.5. insert replaces selected text and
        // respects the maximum length, as a typed key would.
        const QChar c = t.at(0);
        if (c == QLatin1Char(',')) {
            text1_->insert(QStringLiteral("."));
            return true;
        }
        // isDigit also accepts the digits of other scripts, hence the limit to codes below 128.
        return !((c.isDigit() && c.unicode() < 128) || c == QLatin1Char('.'));
    }
    return QDialog::eventFilter(oggetto, evento);
}

QString ChiedePesoTondini(QWidget* genitore, bool senzaNome)
{
    ModoScambio = QString(Modo::Computo);
    frmTondini dialogo(genitore);
    if (senzaNome)
        dialogo.NascondeScelta0();
    // Both conditions are needed: the dialog accepted, and the marker replaced by an answer.
    const bool confermato = EseguiDialogo(dialogo) == QDialog::Accepted && ModoScambio != Modo::Computo;
    const QString risultato = confermato ? dialogo.Risultato() : QString();
    // Put back on every outcome, so that the answer does not remain in the shared variable.
    ModoScambio = QString(Modo::Computo);
    return risultato;
}

VELMIRAN_REGISTRA_FINESTRA(frmTondini)
