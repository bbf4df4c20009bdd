// The find panel of the worksheet ("frmMove(0)"): a text looked for in cell 0 of the rows,
// forwards or backwards, in the current chapter or in the whole bill.

#include "core/finestre/Interfaccia.h"
#include "core/finestre/NomiAccessibili.h"
#include "core/finestre/frmSoloHelp.h"
#include "core/TabellaVoci.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/finestre/EscChiudePannello.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/ScritturaFoglio.h"
#include "worksheet/finestre/PannelloMobile.h"
#include "worksheet/operazioni/TestoRighe.h"
#include "worksheet/operazioni/QuantitaVoce.h"
#include "worksheet/operazioni/TrovaTesto.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>

namespace {

// The text box selects what it holds when it takes the focus, so that a new word replaces it.
class CasellaTrova : public EscChiudePannello<QLineEdit> {
public:
    using EscChiudePannello<QLineEdit>::EscChiudePannello;

protected:
    void focusInEvent(QFocusEvent* evento) override
    {
        QLineEdit::focusInEvent(evento);
        selectAll();
    }
};

// The word under the caret of a text.
QString ParolaAlCaret(const QString& testo, int caret)
{
    // The caret is clamped first, so a position before or past the text counts as its nearest end.
    // In "muro in pietra" a caret of 6 walks back to 5 and forward to 7 and gives "in"; a caret
    // just after the last letter of a word still gives that word.
    int inizio = std::clamp(caret, 0, static_cast<int>(testo.size()));
    int fine = inizio;
    while (inizio > 0 && testo.at(inizio - 1).isLetterOrNumber())
        --inizio;
    while (fine < testo.size() && testo.at(fine).isLetterOrNumber())
        ++fine;
    // With no letter or digit on either side of the caret the result is empty, and ApreTrova then
    // leaves the box as it was.
    return testo.mid(inizio, fine - inizio);
}

} // namespace

// The frame is created at the first ApreTrova and afterwards only hidden, so the pointer alone
// does not tell whether the panel is open.
bool ScritturaFoglio::PannelloTrovaAperto() const
{
    return frmMove_ && frmMove_->isVisible();
}

// Builds the frame once and reuses it, so the last word, the case box and the direction survive a
// closing. What depends on the sheet, namely the chapter choice and the proposed word, is set
// again at each opening.
void ScritturaFoglio::ApreTrova(bool unicoCapitolo)
{
    // A cell still being edited has to be concluded before its text is read below; when that does
    // not succeed the panel stays as it is.
    if (!ConcludeModifica())
        return;
    FoglioDisegnato* foglio = finestra_.Foglio();
    if (!frmMove_) {
        frmMove_ = new QFrame(foglio);
        frmMove_->setObjectName(QStringLiteral("frmMove(0)"));
        frmMove_->setFrameShape(QFrame::Panel);
        frmMove_->setFrameShadow(QFrame::Raised);
        frmMove_->setAutoFillBackground(true);
        auto* griglia = new QGridLayout(frmMove_);
        auto* casella = new CasellaTrova(frmMove_);
        casella->setObjectName(QStringLiteral("Text3"));
        casella->setMaxLength(38);
        text3_ = casella;
        chkCase_ = new QCheckBox(QStringLiteral("&Maiuscole/minuscole"), frmMove_);
        chkCase_->setObjectName(QStringLiteral("chkCase"));
        // The position in this list is the meaning of the button: 0 backwards, 1 forwards, 2
        // current chapter, 3 whole bill. Cerca reads buttons 0 and 3 by index, so the order cannot
        // change on its own.
        const char* const testi[] = {"&Su", "&Giù", "Cap. &Corrente", "in&Tero computo"};
        // Radio buttons with the same parent exclude one another; the two groups keep direction
        // and extent as independent pairs.
        auto* verso = new QButtonGroup(frmMove_);
        auto* ambito = new QButtonGroup(frmMove_);
        for (int i = 0; i < 4; ++i) {
            optDirection_[i] = new QRadioButton(QString::fromUtf8(testi[i]), frmMove_);
            optDirection_[i]->setObjectName(QStringLiteral("optDirection(%1)").arg(i));
            (i < 2 ? verso : ambito)->addButton(optDirection_[i]);
        }
        optDirection_[1]->setChecked(true);
        optDirection_[2]->setChecked(true);
        auto* cerca = new QPushButton(QStringLiteral("&Cerca"), frmMove_);
        cerca->setObjectName(QStringLiteral("cmdFind"));
        auto* esce = new QPushButton(QStringLiteral("&Esce"), frmMove_);
        esce->setObjectName(QStringLiteral("cmdEsce"));
        griglia->addWidget(text3_, 0, 0, 1, 3);
        griglia->addWidget(cerca, 0, 3);
        griglia->addWidget(chkCase_, 1, 0);
        griglia->addWidget(optDirection_[0], 1, 1);
        griglia->addWidget(optDirection_[1], 1, 2);
        griglia->addWidget(esce, 1, 3);
        griglia->addWidget(optDirection_[2], 2, 1);
        griglia->addWidget(optDirection_[3], 2, 2);
        // "?" its help, "R" the panel back at its place by the sheet's right edge.
        auto* aiuto = new QPushButton(QStringLiteral("?"), frmMove_);
        aiuto->setObjectName(QStringLiteral("Command1(6)"));
        aiuto->setToolTip(QStringLiteral("Aiuto su Cerca Testo"));
        auto* ritorno = new QPushButton(QStringLiteral("R"), frmMove_);
        ritorno->setObjectName(QStringLiteral("Command1(4)"));
        ritorno->setToolTip(QStringLiteral("Ripristina la posizione originaria della finestra"));
        auto* piccoli = new QHBoxLayout;
        piccoli->addWidget(aiuto);
        piccoli->addWidget(ritorno);
        griglia->addLayout(piccoli, 2, 3);
        connect(aiuto, &QPushButton::clicked, this, [this] {
            ImpostaHelp(MessaggiQuantitaVoce::AiutoTrova, frmSoloHelp::OkStampa, 0, 0, QString(), true, 0, &finestra_);
            text3_->setFocus();
        });
        connect(ritorno, &QPushButton::clicked, this, [this] {
            // The floating panel can hold another frame, so it is moved only while it shows frame
            // 0. The 4 is the same value PopolaPicNum receives below.
            if (PannelloMobile* pannello = finestra_.PicNum(); pannello && pannello->FrameMostrato() == 0)
                pannello->Riposiziona(4);
            text3_->setFocus();
        });
        AssegnaNomiAccessibili(frmMove_);
        auto chiude = [this] { ChiudeTrova(); };
        // The box and the Esce button share one closure, so both ways out go through ChiudeTrova.
        casella->esce = chiude;
        connect(esce, &QPushButton::clicked, frmMove_, chiude);
        connect(cerca, &QPushButton::clicked, this, &ScritturaFoglio::Cerca);
        connect(text3_, &QLineEdit::returnPressed, this, &ScritturaFoglio::Cerca);
    }
    // With a single chapter the choice of the current one is disabled and the whole bill is
    // checked in its place, so that the pair never rests on a disabled button.
    optDirection_[2]->setEnabled(!unicoCapitolo);
    if (unicoCapitolo)
        optDirection_[3]->setChecked(true);
    // The word at the caret, or the code of the article on its code row, is what is looked for.
    const DatiFoglio& d = finestra_.Dati();
    const QString testo = d.Cella(d.CapitoloAttivo, d.RgAttivo, 0);
    const RigoFoglio rigo = RigoFoglio::DaCelle(testo);
    QString proposta;
    if (rigo.Tipo() == TipoRigo::Codice) {
        const int voce = d.ArticoloAttivo;
        const TabellaVoci& voci = finestra_.Motore().voci;
        // Row 0 and numbers past the table are refused; they give an empty proposal instead of a
        // read out of bounds.
        proposta = voce >= 1 && voce < voci.Righe() ? voci.Cella(voce, ColArticolo) : QString();
    } else if (RigoDiTesto(rigo)) {
        const double x = foglio->ColonnaCursore;
        // The cursor column is counted from the sheet's edge while the caret is counted within the
        // text, hence the subtraction of InizioTesto; a cursor at or left of it means caret 0.
        proposta = ParolaAlCaret(testo, x <= InizioTesto ? 0 : CaretDaUnita(testo, x - InizioTesto));
    }
    // On a row that offers no word the previous search text remains, ready to be repeated.
    if (!proposta.isEmpty())
        text3_->setText(proposta);
    frmMove_->adjustSize();
    frmMove_->resize(frmMove_->sizeHint());
    // The find frame lives in the sheet's floating panel, at the right edge the first time.
    finestra_.PopolaPicNum(0, QStringLiteral("Cerca Testo"), frmMove_, 4, true);
    text3_->setFocus();
    // Needed when the box already has the focus: setFocus then sends no focus event and
    // CasellaTrova selects nothing by itself.
    text3_->selectAll();
}

void ScritturaFoglio::ChiudeTrova()
{
    // Another frame may have taken the floating panel in the meantime, and that one must stay
    // open; the find frame is hidden in either case.
    if (PannelloMobile* pannello = finestra_.PicNum(); pannello && pannello->FrameMostrato() == 0)
        pannello->Chiude();
    if (frmMove_)
        frmMove_->hide();
    if (frmMDI* m = FinestraPrincipale())
        m->AbilitaMenuModifica(true);
    finestra_.FuocoAlFoglio();
}

// Runs from the button and from Return in the box. The search starts at the active row and moves
// it to the row found, so pressing again goes on from there.
void ScritturaFoglio::Cerca()
{
    if (!frmMove_)
        return;
    if (!ConcludeModifica())
        return;
    DatiFoglio& d = finestra_.Dati();
    RicercaTesto ricerca;
    ricerca.testo = text3_->text();
    ricerca.maiuscole = chkCase_->isChecked();
    // Backwards only when button 0 is checked; its partner needs no reading because the pair is
    // exclusive.
    ricerca.avanti = !optDirection_[0]->isChecked();
    ricerca.intero = optDirection_[3]->isChecked();
    if (ricerca.testo.isEmpty())
        return;
    finestra_.Salvarigo(-1);
    const RigoTrovato trovato = CercaTesto(d, d.CapitoloAttivo, d.RgAttivo, ricerca);
    // Chapter 0 stands for no match: the active chapter and row are left where they were.
    if (trovato.capitolo == 0) {
        Avvisa(&finestra_, TestoNonTrovato);
        finestra_.FuocoAlFoglio();
        return;
    }
    // The chapter is opened before the row is selected, because the row number belongs to the
    // chapter found.
    if (trovato.capitolo != d.CapitoloAttivo)
        finestra_.ApreCapitolo(trovato.capitolo);
    finestra_.SelezionaRigoFoglio(trovato.rigo);
    finestra_.Foglio()->ColonnaCursore = InizioTesto;
    finestra_.FuocoAlFoglio();
}
