/*
 * Runs the modal dialog that edits a work's general data (contracting body, contract, tender,
 * price increments, dates) or, in two other modes, its certificate. MostraDatiGenerali reads the
 * record, hands it to Carica and runs the window; showEvent then calls Attiva, which needs the
 * loaded record. Handlers write edits into regole_.dati, and the Mostra methods copy that record
 * back to the boxes with caricando_ raised, so that filling a box does not count as an edit.
 * Changes are marked on the button bar; closing after a change passes through validation,
 * confirmation and saving, and a refusal keeps the window open.
 */
#include "accounting/finestre/frmDGL.h"

#include "accounting/DatiGenerali.h"
#include "accounting/TestiDatiGenerali.h"
#include "core/finestre/ComandoCalcolatrice.h"
#include "core/AvvioCalcolatrice.h"
#include "core/finestre/BarraPulsanti.h"
#include "core/finestre/Caselle.h"
#include "core/Cartelle.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/Importi.h"
#include "core/finestre/Interfaccia.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"
#include "core/ServiziFinestre.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "mainwindow/AvvioChiusura.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The object name is set here because the event filter and the window's look-ups can recognise a
// control by it; the parent widget owns the box.
QLineEdit* Testo(QWidget* genitore, const QString& nome)
{
    auto* c = new CasellaTesto(QString(), genitore);
    c->setObjectName(nome);
    return c;
}

// A label gets an object name only when one is passed, so the plain captions stay unnamed and
// cannot match the names that eventFilter compares.
QLabel* EtichettaDGL(QWidget* genitore, const QString& testo, const QString& nome = QString())
{
    auto* l = new QLabel(testo, genitore);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    return l;
}

// Uses the currency and decimals of the record itself, the same pair MostraDati gives the amount
// boxes through ImpostaValuta, so the text written and the box's own format agree.
QString ImportoGara(double v, const DatiGeneraliLavoro& d)
{
    return Formatta(v, d.Valuta, d.Valuta, d.DecimaliImporti);
}

} // namespace

// The order matters: the three pages create the controls and the bar creates its buttons, then
// Collega connects to both through their pointers, and ImpostaModo hides what the mode does not
// use. The window flags leave a title without the close button. No data is shown yet: Carica must
// follow before the window is shown.
frmDGL::frmDGL(const ContestoDGL& contesto, const CollegamentiDGL& collegamenti, QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , contesto_(contesto)
    , collegamenti_(collegamenti)
{
    setObjectName(QStringLiteral("frmDGL"));
    setFont(FontMappato(QStringLiteral("MS Sans Serif"), 8.25, false));
    auto* principale = new QVBoxLayout(this);
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->addTab(CostruisceContratto(), TestiDGL::SchedaContratto);
    SSTab1_->addTab(CostruisceTempi(), TestiDGL::SchedaTempi);
    SSTab1_->addTab(CostruisceCertificato(), TestiDGL::SchedaCertificato);
    principale->addWidget(SSTab1_, 1);

    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    barra->addWidget(PulsanteDialogo(this, QStringLiteral("cmdOK(0)"), QStringLiteral("Chiude")));
    principale->addLayout(barra);
    ImpostaBarraPulsanti(this, BarraPulsanti::Costruisce, QStringLiteral("Stampa"));
    Collega();
    ImpostaModo();
}

frmDGL::~frmDGL() = default;

// Builds the contract page top to bottom, with r as the next free grid row. Controls of all three
// tender kinds are created here, even those that exclude each other; MostraGara decides later
// which are visible.
QWidget* frmDGL::CostruisceContratto()
{
    auto* pagina = new QWidget(SSTab1_);
    auto* g = new QGridLayout(pagina);
    // Advanced by r++ inside the calls that place the last widget of a row, so a widget added to
    // an existing row must use r before that call.
    int r = 0;
    chLogoUtente_ = new QCheckBox(QStringLiteral("UTILIZZA LOGO UTENTE"), pagina);
    chLogoUtente_->setObjectName(QStringLiteral("chLogoUtente"));
    g->addWidget(chLogoUtente_, r++, 1, 1, 3);
    const QString enti[2] = {QStringLiteral("ENTE Appaltante"), QStringLiteral("Provincia se Comune o Altro")};
    for (int i = 0; i < 2; ++i) {
        txtEnte_[i] = Testo(pagina, QStringLiteral("txtEnte(%1)").arg(i));
        g->addWidget(EtichettaDGL(pagina, enti[i]), r, 0);
        g->addWidget(txtEnte_[i], r++, 1, 1, 5);
    }
    const QString lavori[3] = {QStringLiteral("LAVORI"), QStringLiteral("IMPRESA"), QStringLiteral("CONTRATTO")};
    // Four boxes but three plain captions: the fourth row takes its label from TestiDGL and the
    // name Label29, which is what eventFilter looks for when that label is clicked.
    for (int i = 0; i < 4; ++i) {
        Text1_[i] = Testo(pagina, QStringLiteral("Text1(%1)").arg(i));
        QLabel* etichetta = i < 3 ? EtichettaDGL(pagina, lavori[i])
                                  : EtichettaDGL(pagina, TestiDGL::AttoSottomissione, QStringLiteral("Label29"));
        if (i == 3)
            etichetta->installEventFilter(this);
        g->addWidget(etichetta, r, 0);
        g->addWidget(Text1_[i], r++, 1, 1, 5);
    }
    const QString inail[3] = {QStringLiteral("INAIL di"), QStringLiteral("Num."), QStringLiteral("Scadenza Assic.")};
    auto* rigaInail = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        txtINAIL_[i] = Testo(pagina, QStringLiteral("txtINAIL(%1)").arg(i));
        rigaInail->addWidget(EtichettaDGL(pagina, inail[i]));
        rigaInail->addWidget(txtINAIL_[i], 1);
    }
    g->addLayout(rigaInail, r++, 0, 1, 6);

    auto* gara = new QGroupBox(TestiDGL::TipoGara, pagina);
    gara->setObjectName(QStringLiteral("Frame2"));
    auto* lg = new QVBoxLayout(gara);
    const QString tipi[3] = {QStringLiteral("MASSIMO RIBASSO"), QStringLiteral("Ribasso NULLO"),
                             QStringLiteral("Offerta Prezzi Unitari")};
    // The radio buttons are children of this group box, and Qt makes buttons of one parent
    // exclusive; those of Frame1_ have another parent, so the tender and the sign are chosen
    // independently.
    for (int k = 0; k < 3; ++k) {
        Option2_[k] = new QRadioButton(tipi[k], gara);
        Option2_[k]->setObjectName(QStringLiteral("Option2(%1)").arg(k));
        lg->addWidget(Option2_[k]);
    }
    g->addWidget(gara, r, 0, 3, 2);

    Frame1_ = new QGroupBox(TestiDGL::RibassoAumento, pagina);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* lr = new QGridLayout(Frame1_);
    for (int k = 0; k < 2; ++k) {
        Option3_[k] = new QRadioButton(k == 0 ? QStringLiteral("Ribasso") : QStringLiteral("Aumento"), Frame1_);
        Option3_[k]->setObjectName(QStringLiteral("Option3(%1)").arg(k));
        lr->addWidget(Option3_[k], k, 0);
    }
    Label38_ = EtichettaDGL(Frame1_, QString(), QStringLiteral("Label38"));
    Label38_->setMinimumWidth(TwipsInPixel(300));
    txtEdit3_ = new CasellaNumero(QStringLiteral("000.006"), Frame1_);
    txtEdit3_->setObjectName(QStringLiteral("txtEdit(3)"));
    lr->addWidget(Label38_, 0, 1, 2, 1);
    lr->addWidget(txtEdit3_, 0, 2, 2, 1);
    lr->addWidget(EtichettaDGL(Frame1_, QStringLiteral("%")), 0, 3, 2, 1);
    g->addWidget(Frame1_, r, 2, 3, 2);

    auto* importi = new QGridLayout;
    const QString note[2] = {TestiDGL::NotaImportoContratto, TestiDGL::NotaImportoCorpo};
    // The boxes use indices 1 and 2, and their notes sit at 9 + i, that is Label6_[10] and
    // Label6_[11]; MostraGara shows and hides them by those same numbers.
    for (int i = 1; i <= 2; ++i) {
        txtEdit_[i] = new CasellaImporto(QStringLiteral("000.000.000"), pagina);
        txtEdit_[i]->setObjectName(QStringLiteral("txtEdit(%1)").arg(i));
        Label6_[9 + i] = EtichettaDGL(pagina, note[i - 1], QStringLiteral("Label6(%1)").arg(9 + i));
        importi->addWidget(Label6_[9 + i], i - 1, 0);
        importi->addWidget(txtEdit_[i], i - 1, 1);
    }
    g->addLayout(importi, r, 4, 2, 2);
    Label6_[0] = EtichettaDGL(pagina, TestiDGL::NotaOfferta, QStringLiteral("Label6(0)"));
    Label6_[2] = EtichettaDGL(pagina, TestiDGL::AvvisoRibassoNullo, QStringLiteral("Label6(2)"));
    for (QLabel* l : {Label6_[0], Label6_[2]}) {
        l->setWordWrap(true);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    // The warning of "Ribasso NULLO" takes the place of the offer's notice.
    g->addWidget(Label6_[0], r + 2, 2, 2, 4);
    // Both notices share rows r + 2 and r + 3 with part of Frame1_. This works because MostraGara
    // shows just one of the three: the frame for tender 0, this warning for 1, the offer's notice
    // for 2.
    g->addWidget(Label6_[2], r + 2, 2, 2, 4);
    // Skips the four rows taken by the tender block: the group boxes cover r to r + 2 and the
    // notices reach r + 3.
    r += 4;

    Frame3_ = new QGroupBox(TestiDGL::Incrementi, pagina);
    Frame3_->setObjectName(QStringLiteral("Frame3"));
    auto* li = new QGridLayout(Frame3_);
    // The array index runs from 0 to 2 while the object names run from 4 to 6, since txtEdit(1) to
    // txtEdit(3) are already taken by the amounts and the percentage. The visible numbering is 1
    // to 3.
    for (int n = 0; n < 3; ++n) {
        txtIncr_[n] = new CasellaNumero(QStringLiteral("-000.006"), Frame3_);
        txtIncr_[n]->setObjectName(QStringLiteral("txtEdit(%1)").arg(n + 4));
        txtIncremento_[n] = Testo(Frame3_, QStringLiteral("txtIncremento(%1)").arg(n + 4));
        li->addWidget(EtichettaDGL(Frame3_, QStringLiteral("%1)").arg(n + 1)), n, 0);
        li->addWidget(txtIncr_[n], n, 1);
        li->addWidget(EtichettaDGL(Frame3_, QStringLiteral("% per")), n, 2);
        li->addWidget(txtIncremento_[n], n, 3);
    }
    li->setColumnStretch(3, 1);
    g->addWidget(Frame3_, r, 0, 1, 6);
    ++r;

    auto* comandi = new QHBoxLayout;
    cmdProf_ = PulsanteDialogo(pagina, QStringLiteral("cmdProf"), TestiDGL::Professionisti);
    cmdOneriSic_ = PulsanteDialogo(pagina, QStringLiteral("cmdOneriSic"), TestiDGL::OneriSicurezza);
    auto* calcolatrice = PulsanteDialogo(pagina, QStringLiteral("Image1"), QStringLiteral("Calcolatrice"));
    connect(calcolatrice, &QPushButton::clicked, this, [] { ChiamaCalcolatrice(); });
    comandi->addWidget(cmdProf_);
    comandi->addWidget(cmdOneriSic_);
    comandi->addStretch(1);
    comandi->addWidget(calcolatrice);
    g->addLayout(comandi, r++, 0, 1, 6);
    lbCompRif_ = EtichettaDGL(pagina, QString(), QStringLiteral("lbCompRif"));
    g->addWidget(lbCompRif_, r++, 0, 1, 6);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(5, 1);
    // The row after the last one takes all the spare height, which keeps the controls packed at
    // the top.
    g->setRowStretch(r, 1);
    return pagina;
}

// Connects every control once. Radio buttons and the logo box use clicked, which setChecked does
// not emit, so refreshing them from the record cannot call the handlers back. Text boxes use
// textChanged, which setText does emit, hence the caricando_ test in their handlers.
void frmDGL::Collega()
{
    for (int i = 0; i < 4; ++i)
        connect(PulsanteBarra(this, i), &QPushButton::clicked, this, [this, i] { cmdOK_Click(i); });
    for (int k = 0; k < 3; ++k)
        connect(Option2_[k], &QRadioButton::clicked, this, [this, k] { Option2_Click(k); });
    for (int k = 0; k < 2; ++k)
        connect(Option3_[k], &QRadioButton::clicked, this, [this, k] { Option3_Click(k); });
    // While the user types only the sign label is refreshed, not the whole tender: MostraGara
    // could rewrite this same box under the cursor.
    connect(txtEdit3_, &QLineEdit::textChanged, this, [this](const QString& testo) {
        if (caricando_)
            return;
        regole_.ImpostaModuloRibasso(testo);
        MostraRibasso();
        Cambiato();
    });
    for (int i = 1; i <= 2; ++i) {
        // The index chooses the field written: 1 is the contract amount and 2 the lump-sum amount.
        // They go straight into the record, because LeggeCampi does not read these two boxes.
        connect(txtEdit_[i], &QLineEdit::textChanged, this, [this, i] {
            if (caricando_)
                return;
            (i == 1 ? regole_.dati.ImportoContratto : regole_.dati.ImportoCorpo) = txtEdit_[i]->Valore();
            Cambiato();
        });
    }
    // These fifteen boxes share one handler that rereads them all through LeggeCampi; a new plain
    // text field must be added both here and there, or its edits are neither stored nor marked.
    QList<QLineEdit*> testi = {txtEnte_[0], txtEnte_[1], txtINAIL_[0], txtINAIL_[1], txtINAIL_[2]};
    for (int i = 0; i < 4; ++i)
        testi << Text1_[i];
    for (int n = 0; n < 3; ++n)
        testi << txtIncr_[n] << txtIncremento_[n];
    for (QLineEdit* c : testi) {
        connect(c, &QLineEdit::textChanged, this, [this] {
            if (!caricando_) {
                LeggeCampi();
                Cambiato();
            }
        });
    }
    // With the user's logo the two lines of the contracting body are disabled but keep their text,
    // so clearing the check brings them back as they were. MostraDati applies the same rule on
    // loading.
    connect(chLogoUtente_, &QCheckBox::clicked, this, [this](bool scelto) {
        regole_.dati.MarcaLogoUtente = scelto;
        txtEnte_[0]->setEnabled(!scelto);
        txtEnte_[1]->setEnabled(!scelto);
        Cambiato();
    });
    // tabBarClicked is emitted before the tab bar changes page, so SSTab1_Click can still read the
    // page being left from currentIndex.
    connect(SSTab1_, &QTabWidget::tabBarClicked, this, [this](int scheda) { SSTab1_Click(scheda); });
    connect(cmdProf_, &QPushButton::clicked, this, &frmDGL::cmdProf_Click);
    connect(cmdOneriSic_, &QPushButton::clicked, this, &frmDGL::cmdOneriSic_Click);
}

// General data and certificate never share the window: either tab 0, with tab 1 when the context
// asks for the dates, or tab 2 alone. The bar's button 3 is visible only with the certificate.
// GuardiaContratto later reads the visibility of tab 2 to tell the modes apart.
void frmDGL::ImpostaModo()
{
    const bool certificato = contesto_.modo != ModoDGL::DatiGenerali;
    SSTab1_->setTabVisible(0, !certificato);
    SSTab1_->setTabVisible(1, !certificato && contesto_.schedaDate);
    SSTab1_->setTabVisible(2, certificato);
    SSTab1_->setCurrentIndex(certificato ? 2 : 0);
    PulsanteBarra(this, 3)->setVisible(certificato);
    switch (contesto_.modo) {
    case ModoDGL::DatiGenerali: setWindowTitle(TestiDGL::Didascalia); break;
    case ModoDGL::Certificato: setWindowTitle(TestiDGL::DidascaliaCertificato); break;
    case ModoDGL::CertificatoLibero: setWindowTitle(TestiDGL::DidascaliaLibero); break;
    }
    // The sizes are in twips: at 15 twips a pixel, 13800 by 10200 is 920 by 680.
    resize(TwipsInPixel(certificato ? 13800 : 14200), TwipsInPixel(certificato ? 10200 : 9600));
}

// Replaces the whole record, dropping whatever was typed. The progetto flag must be set before
// MostraDati, since MostraGara uses it to decide whether the increments are shown. The bar is
// reset last, so a freshly loaded window counts as unchanged.
void frmDGL::Carica(const DatiGeneraliLavoro& dati)
{
    regole_.dati = dati;
    regole_.progetto = TipoComputo(contesto_.computo, 0) == QLatin1String("progetto");
    regole_.Attiva();
    MostraDati();
    ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
}

// The class keeps no changed flag of its own; the answer comes from ModificheDaSalvare. The cast
// is there because that helper takes a non-const window, while callers of this method expect a
// plain question.
bool frmDGL::Modificato() const
{
    return ModificheDaSalvare(const_cast<frmDGL*>(this));
}

void frmDGL::Cambiato()
{
    if (caricando_)
        return;
    // The free certificate is not tied to the work's saved data, so edits there do not turn the
    // bar to its changed state.
    if (contesto_.modo == ModoDGL::CertificatoLibero)
        return;
    ImpostaBarraPulsanti(this, BarraPulsanti::Modificato);
}

// Fills all the pages from the record. The currency must reach the amount boxes before MostraGara
// writes their values.
void frmDGL::MostraDati()
{
    caricando_ = true;
    const DatiGeneraliLavoro& d = regole_.dati;
    chLogoUtente_->setChecked(d.MarcaLogoUtente);
    for (int i = 0; i < 2; ++i) {
        txtEnte_[i]->setText(d.Ente[i]);
        txtEnte_[i]->setEnabled(!d.MarcaLogoUtente);
    }
    for (int i = 0; i < 4; ++i)
        Text1_[i]->setText(d.Lavori[i]);
    for (int i = 0; i < 3; ++i) {
        txtINAIL_[i]->setText(d.Inail[i]);
        txtIncr_[i]->setText(d.Incrementi[i]);
        txtIncremento_[i]->setText(d.DescrizioniIncrementi[i]);
    }
    for (int i = 1; i <= 2; ++i)
        txtEdit_[i]->ImpostaValuta(d.Valuta, d.DecimaliImporti);
    // Lowered before the calls below because caricando_ is a simple flag, not a counter:
    // MostraGara raises and lowers it itself, and would end the protection of any filling still in
    // progress here.
    caricando_ = false;
    MostraGara();
    MostraTempi();
    MostraCertificato();
}

// The reverse of MostraDati for the plain text boxes. Tender kind, percentage and the two amounts
// are left out because their own handlers have already stored them. Only the three increments are
// trimmed; the other texts are kept as typed.
void frmDGL::LeggeCampi()
{
    DatiGeneraliLavoro& d = regole_.dati;
    for (int i = 0; i < 2; ++i)
        d.Ente[i] = txtEnte_[i]->text();
    for (int i = 0; i < 4; ++i)
        d.Lavori[i] = Text1_[i]->text();
    for (int i = 0; i < 3; ++i) {
        d.Inail[i] = txtINAIL_[i]->text();
        d.Incrementi[i] = TrimSpazi(txtIncr_[i]->text());
        d.DescrizioniIncrementi[i] = txtIncremento_[i]->text();
    }
}

// Makes the contract page follow the tender kind k: 0 shows the discount or increase frame, 1 the
// warning, 2 the amounts and the offer's notice. It also puts the radio buttons back after a
// refused choice.
void frmDGL::MostraGara()
{
    caricando_ = true;
    const int k = regole_.Gara();
    // Qt ignores unchecking the checked button of an exclusive set; going from 0 to 2, the call on
    // button 0 does nothing, and checking button 2 is what clears it.
    for (int i = 0; i < 3; ++i)
        Option2_[i]->setChecked(i == k);
    const DatiGeneraliLavoro& d = regole_.dati;
    Option3_[0]->setChecked(regole_.Ribasso());
    Option3_[1]->setChecked(!regole_.Ribasso());
    // Rewritten only when different, since setText moves the cursor to the end and would disturb
    // someone typing. The amounts below follow the same rule, comparing numbers instead of texts.
    if (txtEdit3_->text() != regole_.ModuloRibasso())
        txtEdit3_->setText(regole_.ModuloRibasso());
    for (int i = 1; i <= 2; ++i) {
        const double v = i == 1 ? d.ImportoContratto : d.ImportoCorpo;
        if (txtEdit_[i]->Valore() != v)
            txtEdit_[i]->setText(ImportoGara(v, d));
    }
    Frame1_->setVisible(k == 0);
    Label6_[0]->setVisible(k == 2);
    Label6_[2]->setVisible(k == 1);
    for (QWidget* w : {static_cast<QWidget*>(txtEdit_[1]), static_cast<QWidget*>(txtEdit_[2]),
                       static_cast<QWidget*>(Label6_[10]), static_cast<QWidget*>(Label6_[11])})
        w->setVisible(k == 2);
    // The increments disappear only for unit price offers (k = 2) outside a project; a project
    // keeps them for every tender.
    Frame3_->setVisible(k != 2 || regole_.progetto);
    caricando_ = false;
    MostraRibasso();
}

// Shows the sign of the percentage beside its box: -12.345 gives a bold "-" at 24 points, a
// positive value a normal "+" at 14, and zero hides the label.
void frmDGL::MostraRibasso()
{
    const double p = regole_.dati.Percentuale();
    Label38_->setVisible(p != 0);
    QFont f = Label38_->font();
    f.setBold(p < 0);
    f.setPointSize(p < 0 ? 24 : 14);
    Label38_->setFont(f);
    Label38_->setText(p < 0 ? QStringLiteral("-") : QStringLiteral("+"));
}

// Brings the loaded window in line with its surroundings: visibility that depends on the context,
// the rules, then the certificate's figures. It runs at each showEvent and after Annulla, and
// leaves the bar in the unchanged state.
void frmDGL::Attiva()
{
    if (collegamenti_.copiaRecupero)
        collegamenti_.copiaRecupero();
    chLogoUtente_->setVisible(LeggeLogoUtente().presente);
    const bool aperto = contesto_.computoAperto();
    for (QWidget* w :
         {static_cast<QWidget*>(Label11_), static_cast<QWidget*>(txtCtfTesto_[0]),
          static_cast<QWidget*>(dglImporti_[Certificato::SicurezzaExtra]), static_cast<QWidget*>(Check_[0])})
        w->setVisible(aperto);
    // The instalment controls below have a meaning only with a minimum progress above zero.
    const bool minimo = ValNumero(regole_.dati.AvanzamentoMinimo) > 0;
    for (QWidget* w :
         {static_cast<QWidget*>(txtAcconto_[1]), static_cast<QWidget*>(Label43_), static_cast<QWidget*>(Label44_)})
        w->setVisible(minimo);
    regole_.Attiva();
    MostraGara();
    Command2_->setVisible(contesto_.modo == ModoDGL::CertificatoLibero);
    lbCompRif_->setText(TestiDGL::ComputoRiferimento + regole_.dati.ProgettoRiferimento);
    ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
    // The free certificate's print waits for its document: greyed while nobody prints it.
    if (contesto_.modo == ModoDGL::CertificatoLibero)
        if (QPushButton* stampa = PulsanteBarra(this, 3))
            stampa->setEnabled(bool(collegamenti_.stampaLibero));
    // Totals, safety charges and the list of statements are all gathered before CalcolaCertificato
    // is called, so the first calculation already has them.
    if (contesto_.modo == ModoDGL::Certificato && collegamenti_.totali)
        totali_ = collegamenti_.totali();
    if (contesto_.modo == ModoDGL::Certificato) {
        OneriSal oneri;
        // Description and extra charge are replaced only when the statement's data could be read;
        // otherwise the values loaded with the record stay.
        if (SicurezzaMdoSAL(contesto_.cartella, contesto_.sal, oneri)) {
            regole_.dati.certificato.Testi[0] = oneri.descrizione;
            regole_.dati.certificato.Importi[Certificato::SicurezzaExtra] = oneri.extra;
        }
    }
    if (contesto_.modo != ModoDGL::DatiGenerali) {
        elenco_ = CaricaListaSal(contesto_.cartella, regole_.dati.Valuta);
        CalcolaCertificato();
        txtCtfTesto_[2]->setFocus();
    } else {
        txtEnte_[0]->setFocus();
    }
}

void frmDGL::Option2_Click(int k)
{
    QString messaggio;
    // The click has already moved the radio button, so on a refusal MostraGara restores the old
    // choice from the rules before the message opens.
    if (!regole_.CambiaGara(k, &messaggio)) {
        MostraGara();
        Avvisa(this, messaggio);
        return;
    }
    MostraGara();
    if (k == 0)
        txtEdit3_->setFocus();
    else if (k == 2)
        txtEdit_[1]->setFocus();
    ImpostaBarraPulsanti(this, BarraPulsanti::Modificato);
}

void frmDGL::Option3_Click(int k)
{
    regole_.ImpostaSegno(k == 0);
    MostraGara();
    txtEdit3_->setFocus();
    Cambiato();
}

// Called while the old page is still current. A refused tender cannot stop the change already
// under way, so the return to page 0 is queued and runs after the tab bar has moved. Clicking the
// contract tab itself checks nothing.
void frmDGL::SSTab1_Click(int scheda)
{
    // Leaving the contract tab: its tender must hold.
    if (SSTab1_->currentIndex() == 0 && scheda != 0 && !ControllaGara())
        QMetaObject::invokeMethod(
            this, [this] { SSTab1_->setCurrentIndex(0); }, Qt::QueuedConnection);
}

// An empty message means the tender is valid. Otherwise the user is warned and the focus goes to
// the contract amount for unit price offers, to the percentage for the other kinds.
bool frmDGL::ControllaGara()
{
    const QString messaggio = regole_.ValidaGara();
    if (messaggio.isEmpty())
        return true;
    Avvisa(this, messaggio);
    if (regole_.Gara() == 2)
        txtEdit_[1]->setFocus();
    else
        txtEdit3_->setFocus();
    return false;
}

// Protects contract data that existing statements depend on: once the file of statement 1 is in
// the folder, a change that the rules report needs a confirmation. Refusing it restores the former
// values, redraws the tender and returns false, so cmdOK_Click neither saves nor closes.
bool frmDGL::GuardiaContratto()
{
    const bool sal1 = !TrovaPercorso(UnisciPercorso(contesto_.cartella, NomeSal(1))).isEmpty();
    if (!sal1 || SSTab1_->isTabVisible(2))
        return true;
    const QString messaggio = regole_.MessaggioModificaContratto();
    if (messaggio.isEmpty())
        return true;
    if (ChiedeConferma(this, RegoleDatiGenerali::DomandaModificaContratto(messaggio), QString(), false)) {
        regole_.ConfermaModificaContratto();
        return true;
    }
    regole_.AnnullaModificaContratto();
    MostraGara();
    return false;
}

// Returns true only when the file was written. Declining to replace a damaged file, or a failed
// write, returns false and leaves the bar marked as changed, so the user can try again.
bool frmDGL::Salva()
{
    LeggeCampi();
    regole_.PreparaSalvataggio();
    if (DatiGenerali().danneggiato && !ChiedeConferma(this, DomandaSostituisceDanneggiato, QString(), false))
        return false;
    // Read before ImpostaDatiGenerali replaces the program's record, because ScriveDatiGenerali
    // needs to know whether the file being overwritten was damaged.
    const bool danneggiato = DatiGenerali().danneggiato;
    // The window's copy into the program; what it does not edit (the tariffs' increments, the
    // lines as read) stays with the program's record.
    DatiGeneraliLavoro d = regole_.dati;
    // This refers to the program's record rather than copying it, so every field to preserve must
    // be taken from it before ImpostaDatiGenerali is called.
    const DatiGeneraliLavoro& programma = DatiGenerali();
    d.righe = programma.righe;
    d.primaRigaResto = programma.primaRigaResto;
    d.inizioProfessionisti = programma.inizioProfessionisti;
    d.fineProfessionisti = programma.fineProfessionisti;
    d.letto = programma.letto;
    d.danneggiato = programma.danneggiato;
    d.professionisti = ProfessionistiLavoro();
    // The record must be set first: ScriveDatiGenerali receives only the folder, the messages and
    // the damaged flag, not the data.
    ImpostaDatiGenerali(d, contesto_.cartella);
    Messaggi messaggi;
    if (!ScriveDatiGenerali(contesto_.cartella, messaggi, danneggiato)) {
        MostraMessaggi(this, messaggi);
        return false;
    }
    // The written record was the local copy d, so the window's own record has its flags brought up
    // to date separately.
    regole_.dati.letto = true;
    regole_.dati.danneggiato = false;
    regole_.DopoSalvataggio();
    MostraGara();
    ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
    if (collegamenti_.aggiornaTotali)
        collegamenti_.aggiornaTotali();
    return true;
}

// Any answer other than 6 keeps the edits. Otherwise the file is read again into the program's
// record, and Carica and Attiva rebuild the window from it, in that order because Attiva works on
// the loaded record.
void frmDGL::Annulla()
{
    if (ImpostaBarraPulsanti(this, BarraPulsanti::ConfermaAnnulla) != 6)
        return;
    Messaggi messaggi;
    LeggeDatiGenerali(QString(), messaggi, contesto_.cartella);
    MostraMessaggi(this, messaggi);
    Carica(DatiGenerali());
    Attiva();
    if (contesto_.modo == ModoDGL::DatiGenerali)
        txtEnte_[0]->setFocus();
}

// Uses done because reject is emptied in this class. Every outcome but Annulla closes as accepted;
// the caller reads the detail from Esito.
void frmDGL::Chiude(EsitoDGL esito)
{
    esito_ = esito;
    done(esito == EsitoDGL::Annulla ? QDialog::Rejected : QDialog::Accepted);
}

// In the general data mode 0 saves and closes, 1 undoes and 2 saves and stays open; other buttons
// do nothing. Closing with changes saves without asking first.
void frmDGL::cmdOK_Click(int indice)
{
    // Takes the focus away from the box being edited, so whatever it does on losing the focus
    // happens before its value is read.
    SSTab1_->setFocus();
    if (contesto_.modo != ModoDGL::DatiGenerali) {
        ButtonsCertificato(indice);
        return;
    }
    if (indice == 1) {
        Annulla();
        return;
    }
    if (indice != 0 && indice != 2)
        return;
    if (Modificato()) {
        // The order counts: the tender is validated first, then the contract change is confirmed,
        // and only then is the file written. The first refusal stops the rest and keeps the window
        // open.
        if (!ControllaGara() || !GuardiaContratto() || !Salva())
            return;
    }
    // Closing also tells the caller whether the rules ask for the price management to follow.
    if (indice == 0)
        Chiude(regole_.GestionePrezzi() ? EsitoDGL::GestionePrezzi : EsitoDGL::Nessuno);
}

void frmDGL::cmdProf_Click()
{
    // This call toggles, so it must be paired with the one after the dialog; a return placed
    // between them would leave the window off screen. The link given by the caller wins over the
    // program-wide service.
    AlternaFuoriSchermo(this);
    if (collegamenti_.professionisti)
        collegamenti_.professionisti(Modificato());
    else if (Servizi().Professionisti)
        Servizi().Professionisti(Modificato());
    AlternaFuoriSchermo(this);
    // The dialog wrote the professionals into the file itself.
    regole_.dati.professionisti = ProfessionistiLavoro();
}

void frmDGL::cmdOneriSic_Click()
{
    // Two refusals come before the link is called: a statement (sal above 0) has no access to
    // these charges, and neither has a variant whose tender is by unit prices.
    if (contesto_.sal > 0) {
        Avvisa(this, TestiDGL::OneriSoloProgetto);
        return;
    }
    const bool variante = TipoComputo(contesto_.computo, 0) == QLatin1String("variante");
    if (variante && regole_.Gara() == 2) {
        Avvisa(this, TestiDGL::OneriOffertaPrezzi);
        return;
    }
    if (collegamenti_.oneriSicurezza)
        collegamenti_.oneriSicurezza();
}

// Empty on purpose: QDialog sends both Esc and a close request here, and either would otherwise
// skip the saving done by cmdOK_Click.
void frmDGL::reject()
{
    // The window closes through its bar only.
}

// Gives click behaviour to labels and boxes that have none of their own. Returning true consumes
// the event, so the control does not see it; anything unmatched goes to QDialog. Only objects on
// which the filter was installed pass through here.
bool frmDGL::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress) {
        const QString nome = oggetto->objectName();
        if (nome == QLatin1String("Label29")) {
            Avvisa(this, TestiDGL::PiuAtti);
            return true;
        }
        if (oggetto == lbConsegnaLavori_ || oggetto == lbInizioLavori_) {
            lbDate_Click(oggetto == lbInizioLavori_);
            return true;
        }
        // The position in the array tells which amount was clicked, and that number is passed on
        // to the handler.
        for (int n = 0; n < Certificato::Numero; ++n) {
            if (oggetto == dglImporti_[n]) {
                dglImporti_Click(n);
                return true;
            }
        }
        // The label acts like the discount box only while no bill is open.
        if (oggetto == dglRibasso3_ || (oggetto == Label32_ && !contesto_.computoAperto())) {
            dglRibasso3_Click();
            return true;
        }
        if (nome == QLatin1String("txtRitenute") || nome == QLatin1String("TxtResto")
            || nome == QLatin1String("Label30") || nome == QLatin1String("lbMdoBase")
            || nome == QLatin1String("txtSicBase")) {
            Etichetta_Click(nome);
            return true;
        }
    }
    // The penalty box cannot be typed in. Moving the focus while a focus event is being delivered
    // is unreliable, so the move is queued, and the message explains why typing is not possible.
    if (evento->type() == QEvent::FocusIn && oggetto == txtPenale_) {
        QMetaObject::invokeMethod(
            this, [this] { SSTab1_->setFocus(); }, Qt::QueuedConnection);
        Avvisa(this, TestiDGL::PenaleNonDigitabile);
        return true;
    }
    if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        // Enter never leaves the box: the bar is pressed with the mouse or its keys.
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

// Attiva runs here rather than in the constructor because it needs the record from Carica and sets
// the focus on a control of the shown window.
void frmDGL::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (contesto_.modo == ModoDGL::CertificatoLibero)
        CentraForm(this);
    Attiva();
}

// Runs the dialog from reading to outcome. The free certificate skips the file and starts from an
// empty record; the other modes read the folder's data again, so the window opens on what is on
// disk. The result may be null when the caller does not want it, and is filled whatever the
// outcome.
EsitoDGL MostraDatiGenerali(QWidget* genitore, const ContestoDGL& contesto, const CollegamentiDGL& collegamenti,
                            RisultatoCertificato* risultato)
{
    if (contesto.modo != ModoDGL::CertificatoLibero) {
        Messaggi messaggi;
        LeggeDatiGenerali(QString(), messaggi, contesto.cartella);
        MostraMessaggi(genitore, messaggi);
    }
    frmDGL finestra(contesto, collegamenti, genitore);
    finestra.Carica(contesto.modo == ModoDGL::CertificatoLibero ? DatiGeneraliLavoro() : DatiGenerali());
    EseguiDialogo(finestra);
    if (risultato)
        *risultato = finestra.Risultato();
    return finestra.Esito();
}

namespace {

// Invented data for the sample windows, chosen so that most controls have something to show: the
// discount of -12.345, for instance, brings up the bold minus sign.
DatiGeneraliLavoro DatiEsempio()
{
    DatiGeneraliLavoro d;
    d.Ente[0] = QStringLiteral("Comune di Roccabianca");
    d.Ente[1] = QStringLiteral("Provincia di Parma");
    d.Lavori[0] = QStringLiteral("Ampliamento della scuola elementare \"G. Verdi\"");
    d.Lavori[1] = QStringLiteral("Edil Po s.r.l. - Parma");
    d.Lavori[2] = QStringLiteral("Rep. n. 12 del 15/01/2024");
    d.Inail[0] = QStringLiteral("Parma");
    d.Inail[1] = QStringLiteral("1234567");
    d.RibassoContratto = QStringLiteral("-12.345");
    d.Gara = TipoGara::MassimoRibasso;
    d.Incrementi[0] = QStringLiteral("2.5");
    d.DescrizioniIncrementi[0] = QStringLiteral("revisione dei prezzi");
    d.Giorni[0] = QStringLiteral("180");
    d.Giorni[1] = QStringLiteral("10+20");
    d.ConsegnaLavori = QStringLiteral("01/02/2024");
    d.InizioLavori = QStringLiteral("15/02/2024");
    d.ElencoSospensioni = {{QStringLiteral("01/03/2024"), QStringLiteral("15/03/2024")}};
    d.Penale = QStringLiteral("150,00");
    DatiCertificato& c = d.certificato;
    c.Importi[Certificato::Ulteriore1] = 2500;
    c.Importi[Certificato::Anticipazione] = 50000;
    c.Importi[Certificato::PercentualeRecupero] = 20;
    c.Testi[0] = QStringLiteral("Recinzioni di cantiere");
    c.Testi[4] = QStringLiteral("Altra ritenuta");
    c.Importi[Certificato::SicurezzaExtra] = 1000;
    c.Ventesimo = c.Infortuni = true;
    c.Arrotondamento = 2;
    return d;
}

// Builds a sample window for the given mode without running it. It has no parent, so the caller
// must delete it. The record goes through Carica as in real use, and Attiva follows when the
// window is shown.
frmDGL* FinestraEsempio(ModoDGL modo)
{
    ContestoDGL contesto;
    contesto.modo = modo;
    CollegamentiDGL collegamenti;
    if (modo == ModoDGL::Certificato) {
        // A small work with a first statement already certified.
        contesto.cartella = UnisciPercorso(CartellaTemp(), QStringLiteral("EsempioCertificato_Vlm"));
        // Attiva reads the list of statements and the safety charges from this folder, so the
        // sample needs real files. mkpath also succeeds when the folder is already there, and the
        // two files are written again each time.
        QDir().mkpath(contesto.cartella);
        const QString uno(Segno::Separatore1);
        const QStringList coda = {QStringLiteral("0-"), QStringLiteral("0/Progetto01"), QString(3, Segno::Titolo),
                                  QString(Segno::FineComputo)};
        // The previous safety and labour amounts written here, 3.000,00 and 18.000,00, are the
        // same as those in the totals below, so the sample stays consistent. The second file
        // likewise repeats the description and the 1.000,00 extra charge of DatiEsempio.
        ScriveRigheFile(UnisciPercorso(contesto.cartella, NomeSal(1)),
                        QStringList{QStringLiteral("|15/03/2024\t100.000,00\t84.200,00") + uno + QStringLiteral("2"),
                                    QStringLiteral("0"),
                                    QStringLiteral("3.000,00/0,00") + uno + uno + uno + QStringLiteral("18.000,00")}
                            + coda);
        ScriveRigheFile(UnisciPercorso(contesto.cartella, NomeSal(2)),
                        QStringList{QStringLiteral("Copiato da Sal") + uno + QStringLiteral("2"), QStringLiteral("0"),
                                    QStringLiteral("0/0") + uno + QStringLiteral("Recinzioni di cantiere") + uno
                                        + QStringLiteral("1.000,00") + uno}
                            + coda);
    }
    // The certificate sample is statement 2, which makes statement 1 its predecessor; the general
    // data sample is a project with sal 0. The free certificate keeps the context's default
    // values.
    if (modo != ModoDGL::CertificatoLibero) {
        contesto.computo = modo == ModoDGL::Certificato ? QStringLiteral("SAL_02") : QStringLiteral("Progetto01");
        contesto.sal = modo == ModoDGL::Certificato ? 2 : 0;
        contesto.dataSal = QStringLiteral("15/06/2024");
    }
    // Set for every mode, but Attiva asks for these totals only in the Certificato mode.
    collegamenti.totali = [] {
        TotaliCertificato t;
        t.lavori = 250000;
        t.sicurezza = 7500;
        t.sicurezzaPrecedenti = 3000;
        t.manodopera = 40000;
        t.manodoperaPrecedenti = 18000;
        t.sicurezzaBase = 25000;
        t.manodoperaBase = 120000;
        return t;
    };
    auto* f = new frmDGL(contesto, collegamenti);
    DatiGeneraliLavoro d = DatiEsempio();
    // With no work behind it, the free certificate needs its base amounts and its discount of -10
    // placed directly in the record.
    if (modo == ModoDGL::CertificatoLibero) {
        d.certificato.Importi[Certificato::Lavori] = 120000;
        d.certificato.Importi[Certificato::SicurezzaSal] = 3500;
        d.certificato.Importi[Certificato::Acconti] = 40000;
        d.certificato.RibassoLibero = -10;
    }
    f->Carica(d);
    return f;
}

// Registration happens while this constant is initialised; its value is not used afterwards. The
// && chain means a registration that returns false stops the following ones. Each lambda builds
// its window only when called.
[[maybe_unused]] const bool registrataDGL =
    RegistraFinestra(QStringLiteral("frmDGL"),
                     [] { return static_cast<QWidget*>(FinestraEsempio(ModoDGL::DatiGenerali)); })
    && RegistraFinestra(QStringLiteral("frmDGL.Certificato"),
                        [] { return static_cast<QWidget*>(FinestraEsempio(ModoDGL::Certificato)); })
    && RegistraFinestra(QStringLiteral("frmDGL.CertificatoLibero"),
                        [] { return static_cast<QWidget*>(FinestraEsempio(ModoDGL::CertificatoLibero)); });

} // namespace
