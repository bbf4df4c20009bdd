// Windows centred before they are shown end up centred with the size they are shown at.

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/frmCalcolaGiorni.h"
#include "core/finestre/frmCalendario.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

void Mostra(QWidget& w)
{
    w.show();
    QApplication::processEvents();
}

QPoint Centro(const QRect& r)
{
    return QPoint(r.x() + r.width() / 2, r.y() + r.height() / 2);
}

// Centres compared to the pixel the integer halves allow, and to the frame the platform adds
// once the window is shown.
void CentratoSu(const QWidget& w, const QRect& area, int dy = 0)
{
    const QPoint atteso = Centro(area) + QPoint(0, dy);
    const QPoint centro = Centro(w.geometry());
    const int tolleranza = w.geometry().left() - w.frameGeometry().left() + 1;
    EXPECT_LE(std::abs(centro.x() - atteso.x()), tolleranza) << w.objectName().toStdString();
    EXPECT_LE(std::abs(centro.y() - atteso.y()), tolleranza) << w.objectName().toStdString();
}

} // namespace

TEST(Centratura, FinestraCentrataPrimaDelLayout)
{
    QWidget w;
    w.setObjectName("prova");
    auto* l = new QVBoxLayout(&w);
    auto* testo = new QLabel(QString(60, QChar('x')), &w);
    l->addWidget(testo);
    CentraForm(&w);
    // Content grows after the call, before the window appears.
    testo->setText(QString(90, QChar('x')));
    Mostra(w);
    CentratoSu(w, w.screen()->geometry());
    // Called again while shown: centred at once, no second move waiting for the next showing.
    w.move(0, 0);
    CentraForm(&w, 0, -350);
    CentratoSu(w, w.screen()->geometry(), TwipsInPixel(-350));
    w.hide();
    w.move(5, 5);
    Mostra(w);
    EXPECT_EQ(w.pos(), QPoint(5, 5));

    // Placed elsewhere after the call and before it appears: it stays where it was put.
    QWidget altra;
    new QVBoxLayout(&altra);
    altra.layout()->addWidget(new QLabel(QString(60, QChar('y')), &altra));
    CentraForm(&altra);
    altra.move(7, 9);
    Mostra(altra);
    EXPECT_EQ(altra.pos(), QPoint(7, 9));
}

TEST(Centratura, CalendarioECalcolaGiorni)
{
    frmCalendario calendario;
    calendario.ImpostaData("28/02/2024");
    calendario.Attiva();
    Mostra(calendario);
    const QRect schermo = calendario.screen()->geometry();
    CentratoSu(calendario, schermo);
    EXPECT_TRUE(schermo.contains(calendario.frameGeometry())) << calendario.width();

    // The day counter over the picker, whatever size it had before it was shown.
    frmCalcolaGiorni* contatore = calendario.Contatore();
    CentraSopra(contatore, &calendario);
    Mostra(*contatore);
    CentratoSu(*contatore, calendario.frameGeometry());
    EXPECT_TRUE(schermo.contains(contatore->frameGeometry()));
    contatore->hide();
}
