/*
 * Runs a dialog with three boxes of sums, the lengths and the B and H values, and shows the result
 * of each while it is typed. Carica or CaricaConversione fills the boxes; from then on an edit or
 * a click on a kind of mean goes through CalcolaCampo or CalcolaLineare to MostraRisultato. A
 * weighted mean also reads the lengths, so the boxes are not independent. The flag caricamento_
 * silences the change handlers while code writes into the boxes. An accepted dialog leaves the
 * composed block in blocco_ and the button used in singoli_.
 */
#include "worksheet/finestre/frmMedie.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/finestre/frmGuida.h"
#include "worksheet/file/RighiVecchi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The order follows the values of TipoMedia: Tipo casts a button's position to the enum and Carica
// does the reverse, so a title cannot be moved alone.
const char* const TitoliOpzioni[3] = {"Media Semplice", "Media Ponderata", "Sviluppo semplice"};

} // namespace

QString frmMedie::Titolo()
{
    return QStringLiteral("Inserimento di Sviluppi lineari, medie semplici e medie ponderate");
}

frmMedie::frmMedie(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMedie"));
    setWindowTitle(Titolo());
    const QFont fisso = FontMappato(QStringLiteral("Courier New"), 10.5);
    auto* colonna = new QVBoxLayout(this);

    auto* parti = new QHBoxLayout;
    auto* lbParti = new QLabel(QStringLiteral("  Parti Simili"), this);
    partiSimili_ = new QLineEdit(this);
    partiSimili_->setObjectName(QStringLiteral("Text1(0)"));
    // The same limit of 29 is applied by Carica to the text it is given.
    partiSimili_->setMaxLength(29);
    partiSimili_->setFont(fisso);
    parti->addWidget(lbParti);
    parti->addWidget(partiSimili_, 1);
    parti->addWidget(new QLabel(QStringLiteral("(editabili anche dal Foglio di Lavoro)"), this));
    colonna->addLayout(parti);

    auto* griglia = new QGridLayout;
    // Fields are numbered from 1, so element 0 of these arrays is not filled here; the grid row is
    // the field less one.
    for (int campo = 1; campo <= 3; ++campo) {
        text1_[campo] = new QPlainTextEdit(this);
        text1_[campo]->setObjectName(QStringLiteral("Text1(%1)").arg(campo));
        text1_[campo]->setFont(fisso);
        text1_[campo]->setTabChangesFocus(true);
        text1_[campo]->setMinimumSize(260, 110);
        // Sends the box's keys and loss of focus through eventFilter, which filters the characters
        // and tidies the sum.
        text1_[campo]->installEventFilter(this);
        connect(text1_[campo], &QPlainTextEdit::textChanged, this, [this, campo] {
            if (caricamento_)
                return;
            // A change in the lengths also alters each weighted mean, so it takes the wider
            // calculation; B and H recalculate just themselves, or the lengths too when weighted.
            if (campo == CampoMedie::Lineare)
                CalcolaLineare();
            else
                CalcolaCampo(campo);
        });
        lbRisult_[campo] = new QLabel(this);
        lbRisult_[campo]->setObjectName(QStringLiteral("LbRisult(%1)").arg(campo));
        lbRisult_[campo]->setAlignment(Qt::AlignCenter);
        lbRisult_[campo]->setMinimumWidth(150);
        lbRisult_[campo]->setFrameShape(QFrame::Panel);
        lbRisult_[campo]->setFrameShadow(QFrame::Sunken);
        lbAddendi_[campo] = new QLabel(QStringLiteral("N. 0 addendi"), this);
        lbAddendi_[campo]->setObjectName(QStringLiteral("LbAddendi(%1)").arg(campo));
        auto* risultato = new QVBoxLayout;
        risultato->addWidget(lbRisult_[campo]);
        risultato->addWidget(lbAddendi_[campo]);

        const QString titolo = campo == CampoMedie::Lineare ? QStringLiteral(" Sviluppo Lineare di:")
            : campo == CampoMedie::B                        ? QStringLiteral("B media di:")
                                                            : QStringLiteral("H media di:");
        frame_[campo] = new QGroupBox(titolo, this);
        frame_[campo]->setObjectName(campo == CampoMedie::Lineare ? QStringLiteral("FrameL")
                                                                  : QStringLiteral("Frame%1").arg(campo - 1));
        auto* dentro = new QHBoxLayout(frame_[campo]);
        dentro->addWidget(text1_[campo], 1);
        if (campo != CampoMedie::Lineare) {
            auto* opzioni = new QVBoxLayout;
            for (int j = 0; j < 3; ++j) {
                // The six buttons lie in one array, three for each field: field 2 has 0 to 2,
                // field 3 has 3 to 5. Option1_Click goes back from index to field.
                const int indice = (campo - 2) * 3 + j;
                option1_[indice] = new QRadioButton(QString::fromUtf8(TitoliOpzioni[j]), frame_[campo]);
                option1_[indice]->setObjectName(QStringLiteral("Option1(%1)").arg(indice));
                connect(option1_[indice], &QRadioButton::clicked, this, [this, indice] { Option1_Click(indice); });
                opzioni->addWidget(option1_[indice]);
            }
            // The handler listens to clicked, which setChecked does not emit, so no calculation
            // starts on a half-built dialog.
            option1_[(campo - 2) * 3]->setChecked(true);
            opzioni->addStretch();
            dentro->addLayout(opzioni);
        }
        dentro->addLayout(risultato);
        griglia->addWidget(frame_[campo], campo - 1, 0);
    }
    colonna->addLayout(griglia);

    auto* fondo = new QHBoxLayout;
    fondo->addWidget(new QLabel(QStringLiteral("Cifre decimali"), this));
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->addItems(
        {QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral("0.000"), QStringLiteral("0.0000")});
    // Two decimals to begin with, chosen before the signal is connected so that it triggers
    // nothing.
    combo1_->setCurrentIndex(1);
    connect(combo1_, &QComboBox::currentIndexChanged, this, [this] {
        if (!caricamento_)
            CalcolaLineare();
    });
    fondo->addWidget(combo1_);
    auto* guida = new QLabel(QStringLiteral("<a href=\"#\">Clic Qui o F1 per la Guida</a>"), this);
    guida->setObjectName(QStringLiteral("Label2"));
    connect(guida, &QLabel::linkActivated, this, [this] { MostraGuida(ArgomentoGuidaMedie, this); });
    fondo->addWidget(guida);
    fondo->addStretch();
    const char* testi[2] = {"O.&K.", "O.K. anche con righi singoli"};
    for (int i = 0; i < 2; ++i) {
        cmdOK_[i] = new QPushButton(QString::fromUtf8(testi[i]), this);
        cmdOK_[i]->setObjectName(QStringLiteral("cmdOK(%1)").arg(i));
        // In a QDialog, Return in a line edit would press an auto-default button; with this off on
        // the OK buttons and on Annulla, Return in the Parti Simili box does not close the dialog.
        cmdOK_[i]->setAutoDefault(false);
        connect(cmdOK_[i], &QPushButton::clicked, this, [this, i] { cmdOK_Click(i); });
        fondo->addWidget(cmdOK_[i]);
    }
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla->setObjectName(QStringLiteral("Command3"));
    annulla->setAutoDefault(false);
    connect(annulla, &QPushButton::clicked, this, [this] { Command3_Click(); });
    fondo->addWidget(annulla);
    colonna->addLayout(fondo);

    // Comes last because Tipo and Decimali read the radio buttons and the combo, which must exist
    // by now.
    for (int campo = 1; campo <= 3; ++campo)
        MostraRisultato(campo, RisultatoSemplice(QString(), campo, Tipo(campo), Decimali()));
    CentraForm(this);
}

int frmMedie::Decimali() const
{
    // Index 0 is one decimal and index 3 is four; Carica subtracts the 1 again.
    return combo1_->currentIndex() + 1;
}

// The lengths have no radio buttons and are always a plain development. For field 3 with its
// second button checked, base is 3, option1_[4] is found and j = 1 becomes the kind.
TipoMedia frmMedie::Tipo(int campo) const
{
    if (campo == CampoMedie::Lineare)
        return TipoMedia::Sviluppo;
    const int base = (campo - 2) * 3;
    for (int j = 0; j < 3; ++j)
        if (option1_[base + j]->isChecked())
            return static_cast<TipoMedia>(j);
    return TipoMedia::Semplice;
}

// Gives the text exactly as typed; callers that calculate pass it through NormalizzaSomma
// themselves.
QString frmMedie::Somma(int campo) const
{
    return text1_[campo]->toPlainText();
}

// Fills the dialog from data already read and gives the focus to box campo, or to box 1 when campo
// is outside 1 to 3. An empty B or H gets an empty result directly, without the weighted
// calculation and the messages it could raise.
void frmMedie::Carica(const DatiMedie& dati, int campo)
{
    // Without the flag, each setPlainText would start a calculation with some boxes new and others
    // still old.
    caricamento_ = true;
    // Kept whole, because DatiAttuali starts from it and replaces only what the dialog edits.
    letti_ = dati;
    partiSimili_->setText(dati.partiSimili.left(29));
    for (int c = 1; c <= 3; ++c) {
        text1_[c]->setPlainText(NormalizzaSomma(dati.somme[c]));
        if (c != CampoMedie::Lineare)
            option1_[(c - 2) * 3 + static_cast<int>(dati.tipi[c])]->setChecked(true);
    }
    combo1_->setCurrentIndex(DecimaliMedieLette(dati) - 1);
    caricamento_ = false;
    // The results as the boxes give them; a weighted mean computes the lengths on its way.
    for (int c = 1; c <= 3; ++c)
        if (!Somma(c).isEmpty() || c == CampoMedie::Lineare)
            CalcolaCampo(c);
        else
            MostraRisultato(c, RisultatoSemplice(QString(), c, Tipo(c), Decimali()));
    const int fuoco = campo >= 1 && campo <= 3 ? campo : 1;
    text1_[fuoco]->setFocus();
    text1_[fuoco]->selectAll();
}

// Works on a copy, so the caller's data keeps its own similar parts and kinds of mean. Both B and
// H are forced to weighted before Carica, which then calculates them as such.
void frmMedie::CaricaConversione(const DatiMedie& dati)
{
    DatiMedie d = dati;
    d.partiSimili.clear();
    d.tipi[CampoMedie::B] = TipoMedia::Ponderata;
    d.tipi[CampoMedie::H] = TipoMedia::Ponderata;
    Carica(d, 1);
    cmdOK_[1]->setEnabled(false);
    // Must follow Carica, which has just put the focus in the first box.
    partiSimili_->setFocus();
}

void frmMedie::MostraRisultato(int campo, const RisultatoMedia& r)
{
    lbRisult_[campo]->setText(r.Etichetta());
    lbAddendi_[campo]->setText(r.Addendi());
    // The title of B and H names the kind that was calculated, so it follows the radio buttons;
    // the lengths keep their fixed title.
    if (campo != CampoMedie::Lineare)
        frame_[campo]->setTitle((campo == CampoMedie::B ? QStringLiteral("B  ") : QStringLiteral("H  ")) + r.tipo
                                + QStringLiteral(" di:"));
}

// The single entry for one field: a weighted mean needs the lengths as well and is passed on, the
// other kinds need just their own sum.
void frmMedie::CalcolaCampo(int campo)
{
    if (campo != CampoMedie::Lineare && Tipo(campo) == TipoMedia::Ponderata) {
        CalcolaPonderato(campo);
        return;
    }
    MostraRisultato(campo, RisultatoSemplice(NormalizzaSomma(Somma(campo)), campo, Tipo(campo), Decimali()));
}

// CalcolaPonderato already shows the result of the lengths, so they are calculated alone only when
// neither B nor H is weighted.
void frmMedie::CalcolaLineare()
{
    bool ponderata = false;
    for (int c = CampoMedie::B; c <= CampoMedie::H; ++c)
        if (Tipo(c) == TipoMedia::Ponderata) {
            CalcolaPonderato(c);
            ponderata = true;
        }
    if (!ponderata)
        CalcolaCampo(CampoMedie::Lineare);
}

// Calculates a field against the lengths and refreshes both results. The sums are normalized in
// local copies; the boxes keep what is being typed.
void frmMedie::CalcolaPonderato(int campo)
{
    const QString lineare = NormalizzaSomma(Somma(CampoMedie::Lineare));
    const QString somma = NormalizzaSomma(Somma(campo));
    MostraRisultato(CampoMedie::Lineare,
                    RisultatoSemplice(lineare, CampoMedie::Lineare, TipoMedia::Sviluppo, Decimali()));
    Messaggi messaggi;
    const RisultatoMedia r = RisultatoPonderato(lineare, somma, Decimali(), messaggi);
    MostraRisultato(campo, r);
    // Shown after the labels are updated, so the results are already in place behind the messages.
    if (!messaggi.isEmpty())
        MostraMessaggi(this, messaggi);
}

void frmMedie::Option1_Click(int indice)
{
    option1_[indice]->setChecked(true);
    // Integer division finds the field: button 4 gives 4 / 3 + 2 = 3, button 2 gives 2.
    if (!caricamento_)
        CalcolaCampo(indice / 3 + 2);
}

// Writes the tidied sum back into its box. It clears caricamento_ at the end whatever it was
// before, so it must not be called in the middle of a load.
void frmMedie::Normalizza(int campo)
{
    const QString n = NormalizzaSomma(Somma(campo));
    // Rewriting equal text would still move the caret and drop the undo history of the box.
    if (n == Somma(campo))
        return;
    // The results already come from the normalized sum, so this change of text needs no new
    // calculation.
    caricamento_ = true;
    text1_[campo]->setPlainText(n);
    caricamento_ = false;
}

DatiMedie frmMedie::DatiAttuali() const
{
    // Starting from the data loaded carries along the fields that have no control in this dialog.
    DatiMedie d = letti_;
    d.partiSimili = partiSimili_->text().trimmed();
    for (int c = 1; c <= 3; ++c) {
        d.somme[c] = Somma(c);
        d.tipi[c] = Tipo(c);
    }
    return d;
}

// Serves both OK buttons, which differ only in the value left in singoli_. The boxes are tidied
// first because DatiAttuali takes their text as it stands; a text beginning with "kg" is left as
// typed.
void frmMedie::cmdOK_Click(int indice)
{
    for (int c = 1; c <= 3; ++c)
        if (!Somma(c).startsWith(QLatin1String("kg"), Qt::CaseInsensitive))
            Normalizza(c);
    BloccoComposto b = ComponeBloccoMedie(DatiAttuali(), Decimali());
    if (!b.errore.isEmpty()) {
        Avvisa(this, b.errore);
        return; // the dialog keeps what was typed
    }
    // Stored before accept, so that whoever waits for the dialog finds the block ready; after an
    // error the earlier blocco_ is untouched.
    blocco_ = std::move(b);
    singoli_ = indice == 1;
    accept();
}

void frmMedie::Command3_Click()
{
    // Set before reject, so the cancelled mode is in place when the dialog ends.
    ModoScambio = QString(Modo::Annulla);
    reject();
}

// Handles the three sum boxes and leaves other objects to QDialog. Returning true swallows a key,
// false lets the box treat it as usual.
bool frmMedie::eventFilter(QObject* oggetto, QEvent* evento)
{
    for (int campo = 1; campo <= 3; ++campo) {
        if (oggetto != text1_[campo])
            continue;
        // Leaving a box tidies its sum; the event is then passed on, since the box needs it to
        // lose the focus properly.
        if (evento->type() == QEvent::FocusOut && !Somma(campo).startsWith(QLatin1String("kg")))
            Normalizza(campo);
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* tasto = static_cast<QKeyEvent*>(evento);
        if (tasto->key() == Qt::Key_F1) {
            MostraGuida(ArgomentoGuidaMedie, this);
            return true;
        }
        const QString t = tasto->text();
        // Arrows, Backspace and shortcuts such as Ctrl+V carry no single printable character and
        // pass unfiltered, so pasted text is not checked here.
        if (t.size() != 1 || !t.at(0).isPrint())
            return false;
        const QChar c = FiltraTastoMedie(t.at(0), campo);
        // A null character means the key is not accepted in this field, and it is swallowed.
        if (c.isNull())
            return true;
        // When the filter answers with a different character, that one is inserted at the caret in
        // place of the typed one, whose event stops here.
        if (c != t.at(0)) {
            text1_[campo]->insertPlainText(QString(c));
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(oggetto, evento);
}

VELMIRAN_REGISTRA_FINESTRA(frmMedie)
