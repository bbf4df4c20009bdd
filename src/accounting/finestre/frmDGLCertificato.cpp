// The certificate tab of the general-data window: the typed inputs, the figures of the
// certificate, the list of statements, and the buttons of the certificate mode with the safety
// copy "00_dgl" of the record's file.

#include "accounting/DatiGenerali.h"
#include "accounting/TestiDatiGenerali.h"
#include "accounting/finestre/frmDGL.h"
#include "core/finestre/BarraPulsanti.h"
#include "core/finestre/Caselle.h"
#include "core/FileAtomico.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/Importi.h"
#include "core/finestre/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"
#include "core/finestre/frmInput01.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The figures of the page, in the order of frmDGL::risultati_.
enum Figura {
    // Three tables share this numbering by position: NomiFigure, the figure array in
    // MostraCertificato and risultati_. An entry added or moved here has to be added or moved in
    // both lists, or a label shows another figure's amount.
    TotLordo,
    TotSenzaSic,
    RibassoCertificato,
    TotNetto,
    Recupero,
    Ventesimo,
    Infortuni,
    Ritenute,
    Resto,
    DaPagare,
    Tonda,
    TotSicurezza,
    TotManodopera,
    MdoPrecedente,
    MdoSal,
    // From here on the amounts come from totali_ and not from the computed certificate.
    // MostraCertificato tests i >= MdoBase to show them even without a result, so a figure taken
    // from the certificate has to stand before this entry.
    MdoBase,
    SicBase,
    // 17 with the entries above, the size risultati_ has in the class; a new figure needs the
    // array enlarged too.
    NumeroFigure
};
// Object names, by Figura. Etichetta_Click compares some of them letter for letter, capitals
// included ("txtRitenute" but "TxtResto"), so a spelling changed here must be changed there.
const char* const NomiFigure[NumeroFigure] = {
    "txtTotLordo",     "txtTotSenzaSic",  "TxtRibasso", "txtTotNetto", "txtRecupero", "txtVentesimo",
    "txtInfortuni",    "txtRitenute",     "TxtResto",   "txtDaPagare", "txtTonda",    "lbTotSicurezza",
    "lbTotManodopera", "lbMdoPrecedente", "lbMdoSal",   "lbMdoBase",   "txtSicBase"};

// Builds an amount box out of a label: nothing is typed in it, a click leads to an input dialog
// instead. digitabile gives the white ground and the hand cursor that tell an input from a grey
// computed figure; it sets the looks alone, and the click is judged in dglImporti_Click and
// dglRibasso3_Click.
QLabel* Cifra(QWidget* genitore, const QString& nome, bool digitabile)
{
    auto* l = new QLabel(genitore);
    l->setObjectName(nome);
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(TwipsInPixel(1700));
    l->setMinimumHeight(l->fontMetrics().height() + 6);
    l->setContentsMargins(2, 0, 2, 0);
    // A label does not paint its own ground by default; without this the white or grey set below
    // would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, digitabile ? QColor(Qt::white) : QColor(0xE0, 0xE0, 0xE0));
    l->setPalette(p);
    if (digitabile)
        l->setCursor(Qt::PointingHandCursor);
    return l;
}

// Currency and decimals are read from the record at each call, so a page redrawn after they change
// follows them.
QString ImportoPagina(double v, const DatiGeneraliLavoro& d)
{
    return Formatta(v, d.Valuta, d.Valuta, d.DecimaliImporti);
}

// Gives the path of the file as it is found in the folder, or the plain joined path when the
// search finds nothing. The second case matters for a destination still to be created, such as the
// first safety copy.
QString PercorsoDgl(const QString& cartella, const QString& nome)
{
    const QString trovato = TrovaPercorso(UnisciPercorso(cartella, nome));
    return trovato.isEmpty() ? UnisciPercorso(cartella, nome) : trovato;
}

} // namespace

// Builds the page without any values: MostraCertificato fills it later. SSTab1_ must exist
// already, being the parent. Inputs and withheld amounts are made first because the grid below
// places them in an order different from that of their indices.
QWidget* frmDGL::CostruisceCertificato()
{
    auto* pagina = new QWidget(SSTab1_);
    auto* principale = new QHBoxLayout(pagina);
    auto* sinistra = new QGridLayout;
    auto* destra = new QGridLayout;
    principale->addLayout(sinistra, 3);
    principale->addLayout(destra, 2);

    for (int i = 0; i < NumeroFigure; ++i) {
        risultati_[i] = Cifra(pagina, QString::fromLatin1(NomiFigure[i]), false);
        // Labels have no clicked signal, so the window watches their events through its event
        // filter.
        risultati_[i]->installEventFilter(this);
    }
    for (int n = 0; n < Certificato::Numero; ++n) {
        dglImporti_[n] = Cifra(pagina, QStringLiteral("dglImporti(%1)").arg(n), true);
        dglImporti_[n]->installEventFilter(this);
    }
    for (int i = 0; i < 5; ++i) {
        auto* c = new CasellaTesto(QString(), pagina);
        c->setObjectName(QStringLiteral("txtCtfTesto(%1)").arg(i));
        txtCtfTesto_[i] = c;
        // textEdited is sent for the user's typing and not for setText, so filling the boxes in
        // MostraCertificato neither writes back into the record nor marks it as changed.
        connect(c, &QLineEdit::textEdited, this, [this, i](const QString& testo) {
            regole_.dati.certificato.Testi[i] = testo;
            if (contesto_.computoAperto())
                Cambiato();
        });
    }

    // r is the next free row. In each pair the caption is placed at r and the amount at r++, so
    // the increment belongs to the last widget of the row; a widget added after it would land one
    // row lower.
    int r = 0;
    Label19_ = new QLabel(TestiDGL::LavoriAlSal, pagina);
    Label19_->setObjectName(QStringLiteral("Label19"));
    sinistra->addWidget(Label19_, r, 0);
    sinistra->addWidget(dglImporti_[Certificato::Lavori], r++, 1);
    // Description box i goes with amount Ulteriore1 + i - 1, so box 3 stands beside Ulteriore1 +
    // 2; the three indices must stay consecutive. Boxes 0 and 4 are outside the loop: they
    // describe the extra safety amount and the other withholding.
    for (int i = 1; i <= 3; ++i) {
        sinistra->addWidget(txtCtfTesto_[i], r, 0);
        sinistra->addWidget(dglImporti_[Certificato::Ulteriore1 + i - 1], r++, 1);
    }
    lbTotaleLordo_ = new QLabel(TestiCertificato::TotaleLordo, pagina);
    lbTotaleLordo_->setObjectName(QStringLiteral("lbTotaleLordo"));
    sinistra->addWidget(lbTotaleLordo_, r, 0);
    sinistra->addWidget(risultati_[TotLordo], r++, 1);
    sinistra->addWidget(new QLabel(QStringLiteral("Oneri di Sicurezza dei precedenti SAL"), pagina), r, 0);
    sinistra->addWidget(dglImporti_[Certificato::SicurezzaPrecedenti], r++, 1);
    sinistra->addWidget(new QLabel(QStringLiteral("Oneri di Sicurezza del presente SAL"), pagina), r, 0);
    sinistra->addWidget(dglImporti_[Certificato::SicurezzaSal], r++, 1);
    Label11_ = new QLabel(QStringLiteral("Altro per SICUREZZA (extra Calcolo)"), pagina);
    Label11_->setObjectName(QStringLiteral("Label11"));
    auto* extra = new QHBoxLayout;
    extra->addWidget(Label11_);
    extra->addWidget(txtCtfTesto_[0], 1);
    sinistra->addLayout(extra, r, 0);
    sinistra->addWidget(dglImporti_[Certificato::SicurezzaExtra], r++, 1);
    Check_[0] = new QCheckBox(QStringLiteral("Esclude sicurezza"), pagina);
    auto* totaleSicurezza = new QHBoxLayout;
    totaleSicurezza->addWidget(new QLabel(QStringLiteral("Totale Oneri di Sicurezza"), pagina));
    totaleSicurezza->addWidget(Check_[0]);
    sinistra->addLayout(totaleSicurezza, r, 0);
    sinistra->addWidget(risultati_[TotSicurezza], r++, 1);
    const std::pair<QString, int> manodopera[] = {{QStringLiteral("Mano d'Opera dei precedenti SAL"), MdoPrecedente},
                                                  {QStringLiteral("Mano d'Opera del presente SAL"), MdoSal},
                                                  {QStringLiteral("Totale Mano d'Opera"), TotManodopera}};
    for (const auto& [testo, figura] : manodopera) {
        sinistra->addWidget(new QLabel(testo, pagina), r, 0);
        sinistra->addWidget(risultati_[figura], r++, 1);
    }
    lbTotMdo_ = new QLabel(TestiCertificato::SoggettoARibasso, pagina);
    lbTotMdo_->setObjectName(QStringLiteral("lbTotMdo"));
    sinistra->addWidget(lbTotMdo_, r, 0);
    sinistra->addWidget(risultati_[TotSenzaSic], r++, 1);
    // Left without text: the caption depends on the result and the mode, and MostraCertificato
    // writes it.
    Label32_ = new QLabel(pagina);
    Label32_->setObjectName(QStringLiteral("Label32"));
    Label32_->installEventFilter(this);
    dglRibasso3_ = Cifra(pagina, QStringLiteral("dglRibasso3"), true);
    dglRibasso3_->setMinimumWidth(TwipsInPixel(900));
    dglRibasso3_->installEventFilter(this);
    auto* ribasso = new QHBoxLayout;
    ribasso->addWidget(Label32_, 1);
    ribasso->addWidget(dglRibasso3_);
    sinistra->addLayout(ribasso, r, 0);
    sinistra->addWidget(risultati_[RibassoCertificato], r++, 1);
    sinistra->addWidget(new QLabel(TestiCertificato::TotaleNetto, pagina), r, 0);
    sinistra->addWidget(risultati_[TotNetto], r++, 1);
    // A local label, reached later by its object name; in Etichetta_Click that name falls to the
    // last branch, the message about the base amounts.
    auto* base = new QLabel(QStringLiteral("Importo Base ??? ->"), pagina);
    base->setObjectName(QStringLiteral("Label30"));
    base->installEventFilter(this);
    auto* basi = new QHBoxLayout;
    basi->addWidget(base);
    basi->addWidget(new QLabel(QStringLiteral("Sicurezza"), pagina));
    basi->addWidget(risultati_[SicBase]);
    sinistra->addLayout(basi, r, 0);
    auto* baseMdo = new QHBoxLayout;
    baseMdo->addWidget(new QLabel(QStringLiteral("M.d.O."), pagina));
    baseMdo->addWidget(risultati_[MdoBase]);
    sinistra->addLayout(baseMdo, r++, 1);
    // r is now the first empty row: it takes the spare height, so the rows above stay close
    // together.
    sinistra->setRowStretch(r, 1);
    sinistra->setColumnStretch(0, 1);

    r = 0;
    Check_[1] = new QCheckBox(QStringLiteral("Ritenuta del ventesimo"), pagina);
    Check_[2] = new QCheckBox(QStringLiteral("Ritenuta dello 0,5% per infortuni"), pagina);
    destra->addWidget(Check_[1], r, 0);
    destra->addWidget(risultati_[Ventesimo], r++, 1);
    destra->addWidget(Check_[2], r, 0);
    destra->addWidget(risultati_[Infortuni], r++, 1);
    destra->addWidget(txtCtfTesto_[4], r, 0);
    destra->addWidget(dglImporti_[Certificato::AltraRitenuta], r++, 1);
    destra->addWidget(new QLabel(QStringLiteral("Anticipazione"), pagina), r, 0);
    destra->addWidget(dglImporti_[Certificato::Anticipazione], r++, 1);
    auto* recupero = new QHBoxLayout;
    recupero->addWidget(new QLabel(QStringLiteral("Recupero Anticipazione %"), pagina));
    dglImporti_[Certificato::PercentualeRecupero]->setMinimumWidth(TwipsInPixel(600));
    recupero->addWidget(dglImporti_[Certificato::PercentualeRecupero]);
    destra->addLayout(recupero, r, 0);
    destra->addWidget(risultati_[Recupero], r++, 1);
    const std::pair<QString, int> finali[] = {{QStringLiteral("Totale Ritenute"), Ritenute},
                                              {QStringLiteral("Resta il Credito dell'Impresa"), Resto}};
    for (const auto& [testo, figura] : finali) {
        destra->addWidget(new QLabel(testo, pagina), r, 0);
        destra->addWidget(risultati_[figura], r++, 1);
    }
    destra->addWidget(new QLabel(QStringLiteral("ACCONTI RICEVUTI"), pagina), r, 0);
    destra->addWidget(dglImporti_[Certificato::Acconti], r++, 1);
    destra->addWidget(new QLabel(QStringLiteral("Importo dovuto"), pagina), r, 0);
    destra->addWidget(risultati_[DaPagare], r++, 1);
    auto* tonde = new QGroupBox(QStringLiteral("Arrotondamento"), pagina);
    tonde->setObjectName(QStringLiteral("Frame5"));
    // The four buttons share this box as parent, which makes them exclusive among themselves. The
    // index k is the value stored in Arrotondamento.
    auto* lt = new QHBoxLayout(tonde);
    const QString modelli[4] = {QStringLiteral("##.##"), QStringLiteral("##.#0"), QStringLiteral("##.00"),
                                QStringLiteral("#0.00")};
    for (int k = 0; k < 4; ++k) {
        Option1_[k] = new QRadioButton(modelli[k], tonde);
        Option1_[k]->setObjectName(QStringLiteral("Option1(%1)").arg(k));
        lt->addWidget(Option1_[k]);
        connect(Option1_[k], &QRadioButton::clicked, this, [this, k] { Option1_Click(k); });
    }
    destra->addWidget(tonde, r++, 0, 1, 2);
    auto* certificato = new QLabel(QStringLiteral("IMPORTO CERTIFICATO"), pagina);
    QFont grassetto = certificato->font();
    grassetto.setBold(true);
    certificato->setFont(grassetto);
    risultati_[Tonda]->setFont(grassetto);
    destra->addWidget(certificato, r, 0);
    destra->addWidget(risultati_[Tonda], r++, 1);
    Command2_ = PulsanteDialogo(pagina, QStringLiteral("Command2"), QStringLiteral("&Ricalcolo"));
    connect(Command2_, &QPushButton::clicked, this, &frmDGL::Command2_Click);
    destra->addWidget(Command2_, r++, 0, 1, 2);
    lbAvviso_ = new QLabel(pagina);
    lbAvviso_->setObjectName(QStringLiteral("lbAvviso"));
    lbAvviso_->setWordWrap(true);
    QPalette rosso = lbAvviso_->palette();
    rosso.setColor(QPalette::WindowText, Qt::red);
    lbAvviso_->setPalette(rosso);
    destra->addWidget(lbAvviso_, r++, 0, 1, 2);
    auto* lista = new QGroupBox(TestiDGL::ListaSal, pagina);
    auto* ll = new QVBoxLayout(lista);
    List1_ = new QListWidget(lista);
    List1_->setObjectName(QStringLiteral("List1"));
    // A fixed-pitch font, so that characters at the same position in different statement rows
    // stand under each other.
    List1_->setFont(FontMappato(QStringLiteral("Courier New"), 8, false));
    ll->addWidget(List1_);
    destra->addWidget(lista, r++, 0, 1, 2);
    // r - 1 is the row of the list just added, which grows with the window, unlike the left column
    // where an empty row takes the space.
    destra->setRowStretch(r - 1, 1);

    // The three boxes were created in different parts of the page, so names and signals are given
    // here together: index 0 is "Check1". clicked answers the user and not setChecked, so
    // redrawing the page does not start another computation.
    for (int i = 0; i < 3; ++i) {
        Check_[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        connect(Check_[i], &QCheckBox::clicked, this, [this, i] { Check_Click(i); });
    }
    return pagina;
}

// Redraws the whole page from the record, risultato_ and totali_ without computing anything. Call
// it through CalcolaCertificato when an input has changed, otherwise the new input would stand
// beside the old figures.
void frmDGL::MostraCertificato()
{
    caricando_ = true;
    const DatiCertificato& c = regole_.dati.certificato;
    for (int i = 0; i < 5; ++i) {
        // Written only when different: setText moves the cursor to the end, which would disturb
        // someone typing in the box while the page is redrawn.
        if (txtCtfTesto_[i]->text() != c.Testi[i])
            txtCtfTesto_[i]->setText(c.Testi[i]);
    }
    Check_[0]->setChecked(c.EscludeSicurezza);
    Check_[1]->setChecked(c.Ventesimo);
    Check_[2]->setChecked(c.Infortuni);
    for (int k = 0; k < 4; ++k)
        Option1_[k]->setChecked(k == c.Arrotondamento);
    caricando_ = false;

    const DatiGeneraliLavoro& d = regole_.dati;
    const bool sal = contesto_.modo == ModoDGL::Certificato;
    const RisultatoCertificato& r = risultato_;
    for (int n = 0; n < Certificato::Numero; ++n) {
        double v = c.Importi[n];
        if (sal) {
            // Computed for a statement: shown as the certificate used them.
            if (n == Certificato::SicurezzaPrecedenti)
                v = r.sicurezzaPrecedenti;
            else if (n == Certificato::SicurezzaSal)
                v = r.sicurezzaSal;
            else if (n == Certificato::Lavori)
                v = r.lavori;
            else if (n == Certificato::Acconti)
                v = r.acconti;
        }
        // A percentage is a plain number with up to 15 significant digits, not an amount with
        // currency and decimals: 12.5 shows as "12.5", and zero leaves the box blank. The other
        // inputs show their zero.
        dglImporti_[n]->setText(n == Certificato::PercentualeRecupero
                                    ? (v == 0 ? QString() : QString::number(v, 'g', 15))
                                    : ImportoPagina(v, d));
    }
    // An excluded safety amount stays visible, struck through.
    for (int n : {Certificato::SicurezzaPrecedenti, Certificato::SicurezzaSal}) {
        QFont f = dglImporti_[n]->font();
        // Set from the flag at each redraw, so clearing the check box also takes the line away.
        f.setStrikeOut(c.EscludeSicurezza);
        dglImporti_[n]->setFont(f);
    }
    // These four are white, as inputs, on a free certificate and grey otherwise; Cifra made them
    // white, so the colour has to be set again here.
    const bool libero = contesto_.modo == ModoDGL::CertificatoLibero;
    for (int n :
         {Certificato::SicurezzaPrecedenti, Certificato::SicurezzaSal, Certificato::Lavori, Certificato::Acconti}) {
        QPalette p = dglImporti_[n]->palette();
        p.setColor(QPalette::Window, libero ? QColor(Qt::white) : QColor(0xE0, 0xE0, 0xE0));
        dglImporti_[n]->setPalette(p);
    }
    dglRibasso3_->setVisible(libero);
    dglRibasso3_->setText(c.RibassoLibero == 0 ? QString() : QString::number(c.RibassoLibero, 'g', 15));
    Label19_->setText(TestiDGL::LavoriAlSal + (sal ? QStringLiteral(" %1").arg(contesto_.sal) : QString()));

    // Positional: the values must follow the order of Figura exactly, because the loop below pairs
    // value i with label i.
    const double figure[NumeroFigure] = {r.lordo,
                                         r.soggetto,
                                         r.ribasso,
                                         r.netto,
                                         r.recupero,
                                         r.ventesimo,
                                         r.infortuni,
                                         r.ritenute,
                                         r.resto,
                                         r.daPagare,
                                         r.tonda,
                                         r.totaleSicurezza,
                                         r.totaleManodopera,
                                         r.manodoperaPrecedente,
                                         r.manodoperaSal,
                                         totali_.manodoperaBase,
                                         totali_.sicurezzaBase};
    // Without a valid certificate its figures are blanked and not shown as zero, while the two
    // base amounts stay, since they come from totali_.
    for (int i = 0; i < NumeroFigure; ++i)
        risultati_[i]->setText(r.calcolato || i >= MdoBase ? ImportoPagina(figure[i], d) : QString());
    // A result that was not computed may carry no captions; the fixed texts stand in for them. The
    // rebate caption has that fallback on a free certificate alone and stays empty in the other
    // modes.
    lbTotaleLordo_->setText(r.didascaliaLordo.isEmpty() ? TestiCertificato::TotaleLordo : r.didascaliaLordo);
    lbTotMdo_->setText(r.didascaliaSoggetto.isEmpty() ? TestiCertificato::SoggettoARibasso : r.didascaliaSoggetto);
    Label32_->setText(r.didascaliaRibasso.isEmpty() && libero ? TestiCertificato::Ribasso : r.didascaliaRibasso);
    // With a zero percentage there is no rebate line to show, so the amount is hidden.
    risultati_[RibassoCertificato]->setVisible(r.percentuale != 0);
    QFont sottolineato = Label32_->font();
    sottolineato.setUnderline(libero);
    Label32_->setFont(sottolineato);

    lbAvviso_->setText(r.calcolato ? QString() : r.errore);
    lbAvviso_->setVisible(!r.calcolato);
    // A computed statement certificate brings its own version of the list, with the current
    // statement included; in the other cases the list last taken over is shown. elenco_ itself is
    // not touched here: ButtonsCertificato replaces it after the bill has been saved.
    const QStringList righe = r.calcolato && sal ? r.listaSal : elenco_.righe;
    List1_->clear();
    List1_->addItems(righe);
    // Statements count from 1 and rows from 0: statement 3 selects row 2, provided the list is
    // that long.
    if (sal && contesto_.sal - 1 < List1_->count())
        List1_->setCurrentRow(contesto_.sal - 1);
}

// The one way from inputs to figures: it gathers the inputs, runs the calculation, keeps the
// result and redraws the page. A failure is not reported with a message here; it stays in
// risultato_ (calcolato false, with errore) and shows in lbAvviso_, and ButtonsCertificato checks
// it before printing.
void frmDGL::CalcolaCertificato()
{
    IngressiCertificato e;
    if (contesto_.modo == ModoDGL::Certificato) {
        // For a statement the inputs also draw on its totals, the list and its date. The other
        // modes pass just the typed certificate data, currency and decimals, leaving the remaining
        // inputs at their defaults.
        e = IngressiDelSal(regole_.dati, contesto_.sal, totali_, elenco_, contesto_.dataSal);
    } else {
        e.dati = regole_.dati.certificato;
        e.valuta = regole_.dati.Valuta;
        e.decimali = regole_.dati.DecimaliImporti;
    }
    // The leading :: picks the free function; without it the name would find this method, which
    // takes no arguments.
    risultato_ = ::CalcolaCertificato(e);
    MostraCertificato();
}

// Asks for one input by dialog and recomputes if it changed. Cancelling, or confirming the same
// value, leaves the record and its changed state as they were.
void frmDGL::ApriInputImporto(int n)
{
    DatiCertificato& c = regole_.dati.certificato;
    const double prima = c.Importi[n];
    double valore = prima;
    const DestinazioneInput etichetta = DestinazioneInput::Nessuna();
    if (n == Certificato::PercentualeRecupero) {
        if (!AvviaInput(frmInput01::Numero, prima, 0, 0, TestiDGL::PromptPercentuale, TestiDGL::EditaPercentuale,
                        etichetta, QStringLiteral("000"), valore))
            return;
        // Brought into 0..100 before the comparison below: 150 becomes 100, and if 100 was already
        // stored nothing is recomputed or marked as changed.
        valore = qBound(0.0, valore, 100.0);
    } else if (!AvviaInput(frmInput01::Importo, prima, 0, 0, TestiDGL::PromptImporto, TestiDGL::EditaImporto, etichetta,
                           QStringLiteral("000.000.000"), valore)) {
        return;
    }
    if (valore == prima)
        return;
    c.Importi[n] = valore;
    CalcolaCertificato();
    // The changed state concerns the work's record, so it is raised with a bill open and not for a
    // certificate typed without one.
    if (contesto_.computoAperto())
        Cambiato();
}

void frmDGL::dglImporti_Click(int n)
{
    if (n < 0 || n >= Certificato::Numero)
        return;
    // In statement mode MostraCertificato shows these four as the calculation used them, not as
    // stored in Importi; typing over them would change a value the page does not display.
    const bool calcolato = n == Certificato::SicurezzaPrecedenti || n == Certificato::SicurezzaSal
        || n == Certificato::Lavori || n == Certificato::Acconti;
    if (calcolato && contesto_.modo == ModoDGL::Certificato)
        return;
    ApriInputImporto(n);
}

void frmDGL::dglRibasso3_Click()
{
    // With a bill open the free rebate is not editable. This is also why the method ends without
    // calling Cambiato, unlike the other inputs.
    if (contesto_.computoAperto())
        return;
    double& p = regole_.dati.certificato.RibassoLibero;
    double valore = p;
    if (!AvviaInput(frmInput01::Numero, p, 0, 0, TestiDGL::PromptRibasso, TestiDGL::EditaPercentuale,
                    DestinazioneInput::Nessuna(), QStringLiteral("-000.006"), valore))
        return;
    p = valore;
    CalcolaCertificato();
}

void frmDGL::Check_Click(int indice)
{
    DatiCertificato& c = regole_.dati.certificato;
    // The order must match Check_: 0 excludes safety, 1 is the twentieth, 2 the accident
    // withholding. indice is used unchecked and has to be 0 to 2.
    bool* caselle[3] = {&c.EscludeSicurezza, &c.Ventesimo, &c.Infortuni};
    *caselle[indice] = Check_[indice]->isChecked();
    CalcolaCertificato();
    if (contesto_.computoAperto())
        Cambiato();
}

void frmDGL::Option1_Click(int k)
{
    regole_.dati.certificato.Arrotondamento = k;
    CalcolaCertificato();
    if (contesto_.computoAperto())
        Cambiato();
}

void frmDGL::Command2_Click()
{
    CalcolaCertificato();
    Command2_->hide();
}

// Chooses the message by the clicked label's object name. Names other than the two tested get the
// explanation of the base amounts.
void frmDGL::Etichetta_Click(const QString& nome)
{
    if (nome == QLatin1String("txtRitenute")) {
        Avvisa(this, TestiDGL::InfoRitenute);
    } else if (nome == QLatin1String("TxtResto")) {
        Avvisa(this, TestiDGL::InfoResto);
    } else {
        // The bases are described as the project's for tender 2, when the totals name no
        // reference, or when they name the record's own reference project, upper and lower case
        // being equal. Otherwise the message names the reference of the totals as a variant.
        const bool progetto = regole_.Gara() == 2 || totali_.riferimento.isEmpty()
            || totali_.riferimento.compare(regole_.dati.ProgettoRiferimento, Qt::CaseInsensitive) == 0;
        Avvisa(this,
               TestiDGL::InfoBase
                   + (progetto ? TestiDGL::InfoBaseProgetto + regole_.dati.ProgettoRiferimento
                               : TestiDGL::InfoBaseVariante + totali_.riferimento)
                   + TestiDGL::InfoBaseDettagli);
    }
}

// Copies the record's file to the safety copy, or back when ripristina is true. It works on the
// file and not on the record in memory, so unsaved edits are not in the copy. An error is shown
// here; callers just stop on false.
bool frmDGL::CopiaSicurezza(bool ripristina)
{
    const QString dgl = PercorsoDgl(contesto_.cartella, NomeFileDatiGenerali);
    const QString copia = PercorsoDgl(contesto_.cartella, TestiDGL::CopiaSicurezza);
    const QString da = ripristina ? copia : dgl, a = ripristina ? dgl : copia;
    QByteArray byte;
    QString errore;
    // No source is not an error: a work whose record was never saved has nothing to copy, and the
    // buttons must still work.
    if (!QFile::exists(da))
        return true;
    // A failed read ends the test before the write, so the destination keeps its content.
    if (!LeggeFileByte(da, byte, &errore) || !ScriveFileAtomico(a, byte, &errore)) {
        SegnalaErrore(this, errore);
        return false;
    }
    return true;
}

// On a free certificate, 3 prints and leaves the window open, and the other buttons close it. On a
// statement the steps are ordered: safety copy, questions, record, bill, then closing. Each
// refusal or error returns before the later steps, so the window stays open with the data still in
// it.
void frmDGL::ButtonsCertificato(int k)
{
    if (contesto_.modo == ModoDGL::CertificatoLibero) {
        if (k == 3) {
            // Computed again before printing, so the document gets the figures of the inputs as
            // they are now.
            CalcolaCertificato();
            if (!risultato_.calcolato) {
                Avvisa(this, risultato_.errore);
                return;
            }
            if (collegamenti_.stampaLibero)
                collegamenti_.stampaLibero(regole_.dati, risultato_);
            return;
        }
        Chiude(EsitoDGL::Annulla);
        return;
    }

    // The copy follows the file at every press, so "Annulla" goes back to what was last saved.
    if (!CopiaSicurezza(false))
        return;
    if (k == 1) {
        if (!ChiedeConferma(this, TestiDGL::ConfermaAnnulla, QString(), false))
            return;
        // The order counts: the file is put back first, then read again into the program's record,
        // then copied into the window, and Attiva brings layout and figures in line. The window
        // stays open after the undo.
        CopiaSicurezza(true);
        Messaggi messaggi;
        LeggeDatiGenerali(QString(), messaggi, contesto_.cartella);
        MostraMessaggi(this, messaggi);
        Carica(DatiGenerali());
        Attiva();
        return;
    }
    // Without the callback the bill counts as unchanged, and neither question below is asked.
    const bool computoCambiato = collegamenti_.computoModificato && collegamenti_.computoModificato();
    if (k == 3 && computoCambiato) {
        // Printing saves the bill as well, so its pending changes need consent; the question
        // mentions this window's data too when they are unsaved.
        const QString domanda = TestiDGL::StampaRichiedeSalvataggio
            + (Modificato() ? TestiDGL::DiQuestiDati : QString()) + TestiDGL::DelleModificheSal
            + TestiDGL::ProcedereComunque;
        if (!ChiedeConferma(this, domanda))
            return;
    }
    // Asked when both are unsaved, because storing the record also saves the bill, and with it
    // changes made elsewhere. With an unchanged record nothing is written, so there is nothing to
    // ask.
    if ((k == 0 || k == 2) && Modificato() && computoCambiato
        && !ChiedeConferma(this, TestiDGL::SalvataggioRichiedeSal + TestiDGL::ProcedereComunque))
        return;
    // Printing needs a computed certificate. Saving does not: the record is stored even so, and
    // the step on the bill is skipped.
    if (k == 3 && !risultato_.calcolato) {
        Avvisa(this, risultato_.errore);
        return;
    }
    // Printing goes through the saving branch even with an unchanged record, so the bill holds the
    // header lines of the certificate about to be printed.
    const bool salva = Modificato() || k == 3;
    if (salva) {
        if (Modificato() && (!Salva() || !CopiaSicurezza(false)))
            return;
        // The statement's bill takes the certificate's header lines with the record, so that the
        // list of statements and the bills never disagree.
        if (risultato_.calcolato && collegamenti_.salvaSal) {
            // The line of the safety charges is made from the inputs and not from the result, so
            // they are gathered again with the same arguments CalcolaCertificato uses.
            const IngressiCertificato e =
                IngressiDelSal(regole_.dati, contesto_.sal, totali_, elenco_, contesto_.dataSal);
            QString errore;
            // Statement n is row n - 1 of the list: for statement 3 the line comes from at(2). The
            // row must exist, since at() does not accept an index out of range.
            if (!collegamenti_.salvaSal(RigaSal(risultato_.listaSal.at(contesto_.sal - 1)), RigaOneriDelCertificato(e),
                                        errore)) {
                SegnalaErrore(this, errore);
                // The record is already stored at this point; the lists keep their old rows
                // because the bill did not take the new ones.
                return;
            }
            // Taken over after the bill has accepted its lines, both in the window and in the
            // program's record.
            elenco_.righe = risultato_.listaSal;
            DatiGenerali().ListaSal = risultato_.listaSal;
        }
        ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
    }
    if (k == 0) {
        // Closing for good ends the use of the safety copy. Annulla tells the caller not to print,
        // even though the data were saved; button 3 answers Nessuno so that printing goes on, and
        // button 2 reaches neither branch and leaves the window open.
        QFile::remove(PercorsoDgl(contesto_.cartella, TestiDGL::CopiaSicurezza));
        Chiude(EsitoDGL::Annulla);
    } else if (k == 3) {
        Chiude(EsitoDGL::Nessuno);
    }
}
