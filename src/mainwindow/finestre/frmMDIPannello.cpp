// The side panel widened over the sheet: the drag strip on its top edge, its double click and the
// public RegolaPicDes that the article list's Esc and the worksheet's keys and clicks call.

#include "mainwindow/finestre/frmMDI.h"

#include "core/StatoProgramma.h"
#include "mainwindow/LarghezzaPannello.h"
#include "mainwindow/finestre/ComandiFoglio.h"
#include "mainwindow/finestre/frmMDIInterno.h"

#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <algorithm>

using namespace FinestraMDI;

MisurePannelloFoglio frmMDI::MisurePannelloLaterale(ComandiFoglio& comandi) const
{
    // The panel and the document area share one width: their sum gives the panel's normal width
    // even before a change of the panel has been laid out.
    const MisureFoglioPannello foglio = comandi.MisurePannello();
    const int areaEPannello = area_->viewport()->width() + pannelloLaterale_->width();
    MisurePannelloFoglio m;
    if (foglio.colonna6 <= 0)
        return m;
    m.colonna1 = foglio.colonna1;
    m.colonna6 = foglio.colonna6;
    m.sinistraScorrimento = foglio.sinistraScorrimento;
    m.larghezzaFoglio = std::max(0, areaEPannello - foglio.colonna6 - foglio.larghezzaScorrimento);
    return m;
}

void frmMDI::CreaStrisciaScorre()
{
    // The strip lies over the disabled frame cmdScorre, not inside it, so that it takes the mouse.
    picScorre_ = new QWidget(pannelloLaterale_);
    picScorre_->setObjectName(QStringLiteral("picScorre"));
    lbScorre_ = new QLabel(picScorre_);
    lbScorre_->setObjectName(QStringLiteral("lbScorre"));
    lbScorre_->setAlignment(Qt::AlignCenter);
    lbScorre_->setText(QStringLiteral("Click e Trascina <->\noppure: DoppioClick o tasto ESC"));
    lbScorre_->setCursor(Qt::SizeHorCursor);
    lbScorre_->setToolTip(QStringLiteral("Allarga o restringe il pannello sopra il foglio di lavoro"));
    cmdScorre_->setAccessibleName(lbScorre_->text().simplified());
    lbScorre_->installEventFilter(this);
    cmdScorre_->installEventFilter(this);
    PosizionaStrisciaScorre();
}

void frmMDI::PosizionaStrisciaScorre()
{
    if (!picScorre_)
        return;
    const QRect b = cmdScorre_->geometry();
    // Inside the frame by 100 twips on the left and right, 50 above and below.
    const int sinistra = px(100);
    const int sopra = px(50);
    picScorre_->setGeometry(b.x() + sinistra, b.y() + sopra, std::max(0, b.width() - 2 * sinistra),
                            std::max(0, b.height() - 2 * sopra));
    lbScorre_->setGeometry(0, 0, picScorre_->width(), picScorre_->height());
    picScorre_->raise();
}

int frmMDI::LarghezzaFoglio() const
{
    ComandiFoglio* foglio = ComputoMostrato() ? Foglio() : nullptr;
    if (!foglio)
        return 0;
    return MisurePannelloLaterale(*foglio).larghezzaFoglio;
}

void frmMDI::AllargaPannello(ComandiFoglio& foglio, const PannelloSulFoglio& nuovo)
{
    // The lists and the text box follow the panel's width through its layout; on a main window
    // too narrow for the sheet the panel keeps the least it needs, as beside the whole sheet.
    pannelloLaterale_->setFixedWidth(std::max(pannelloLaterale_->minimumSizeHint().width(), nuovo.larghezza));
    foglio.SpostaScorrimento(nuovo.sinistraScorrimento);
}

void frmMDI::RegolaPicDes(int w)
{
    ComandiFoglio* foglio = ComputoMostrato() ? Foglio() : nullptr;
    if (!foglio || regolazionePannelloSospesa_ || pannelloLaterale_->isHidden())
        return;
    const MisurePannelloFoglio m = MisurePannelloLaterale(*foglio);
    if (m.colonna6 <= 0 || (w == 0 && !m.Allargato()))
        return;
    {
        QScopedValueRollback<bool> aggiornamento(AggiornamentoGriglia, true);
        foglio->OrdinaGrigliaSub();
    }
    if (const auto nuovo = PannelloRegolato(w, m))
        AllargaPannello(*foglio, *nuovo);
    foglio->FuocoAlFoglio();
}

bool frmMDI::EventoStrisciaScorre(QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease && tipo != QEvent::MouseMove
        && tipo != QEvent::MouseButtonDblClick)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(evento);
    ComandiFoglio* foglio = ComputoMostrato() ? Foglio() : nullptr;
    if (tipo == QEvent::MouseButtonDblClick) {
        trascinamentoPannello_ = false;
        if (mouse->button() == Qt::LeftButton)
            RegolaPicDes(-1);
        return true;
    }
    if (tipo == QEvent::MouseButtonRelease) {
        trascinamentoPannello_ = false;
        return true;
    }
    const int x = qRound(mouse->globalPosition().x());
    if (tipo == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton || !foglio)
            return true;
        {
            QScopedValueRollback<bool> sospesa(regolazionePannelloSospesa_, true);
            foglio->DeselezionaBlocco();
        }
        const MisurePannelloFoglio m = MisurePannelloLaterale(*foglio);
        trascinamentoPannello_ = m.colonna6 > 0;
        xInizioTrascinamento_ = x;
        larghezzaInizioTrascinamento_ = m.Larghezza();
        return true;
    }
    if (!trascinamentoPannello_ || !foglio || !(mouse->buttons() & Qt::LeftButton))
        return true;
    const MisurePannelloFoglio m = MisurePannelloLaterale(*foglio);
    // The edge follows the pointer from where it was pressed: leftwards widens.
    const int d = larghezzaInizioTrascinamento_ + xInizioTrascinamento_ - x - m.Larghezza();
    // The sheet keeps at least 1000 twips, and no less than the document area itself can shrink
    // to (its sheet apart), or the main window would grow under the pointer.
    const int areaMinima = std::max(area_->style()->pixelMetric(QStyle::PM_MdiSubWindowMinimizedWidth, nullptr, area_),
                                    area_->QAbstractScrollArea::minimumSizeHint().width());
    const int minimo =
        std::max(px(1000), areaMinima - foglio->MisurePannello().larghezzaScorrimento + 2 * area_->frameWidth());
    if (const auto nuovo = PannelloTrascinato(d, m, minimo, px(1000)))
        AllargaPannello(*foglio, *nuovo);
    return true;
}
