/*
 * Sizes and places the main window's bars by hand and switches between the start screen and the
 * bill's bars. DisponeBarraComandi fixes the scale and the icon sizes, then runs DisponeStrisce
 * for the geometry and AttivaPulsanti(true) for the start screen. DisponeStrisce runs again when
 * eventFilter sees the top bar or title strip resized, and when PulsantiAperti changes the
 * numbered buttons. The help box has two looks, told apart by its frame shape, which
 * PosizionaAiuto reads; so the frame must be set before it is placed.
 */
#include "mainwindow/finestre/frmMDI.h"

#include "core/Grafica.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "mainwindow/finestre/ComandiMDI.h"
#include "mainwindow/Schermo.h"
#include "mainwindow/finestre/frmMDIInterno.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QLineEdit>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolButton>

// The layout of the main window's strips: sizes from the screen, places of the buttons, the
// start screen against the bill's bars.

using namespace FinestraMDI;

void frmMDI::DisponeBarraComandi()
{
    // The class is chosen once, from the screen the window starts on.
    QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    const int tpp = TwipsPerPixelDaDpi(schermo ? schermo->logicalDotsPerInchY() : 96);
    // Without a screen the fallback is 15360 twips, which is 1024 pixels at 15 twips per pixel
    // (1440 / 96 dpi).
    const double larghezza = schermo ? double(schermo->geometry().width()) * tpp : 15360;
    const ScalaSchermo scala = ScalaPerSchermo(larghezza, tpp, ClasseSchermo);
    // The class goes into the calculation as an argument and is then overwritten by the result;
    // AttivaPulsanti reads it later to choose the hint box's bold font.
    ClasseSchermo = scala.classe;
    scalaIcone_ = scala.scala;
    QFont f = lbAiuto_->font();
    f.setPointSize(scala.puntiAiuto > 0 ? scala.puntiAiuto : 8);
    lbAiuto_->setFont(f);

    // The scale can shrink the bar but a scale of 1 or more leaves it at 504 twips: a scale of 0.8
    // gives 504 * 0.848, about 427 twips.
    const int larghezzaIcona = px(LarghezzaBarraIcone * (scalaIcone_ < 1 ? scalaIcone_ * 1.06 : 1.0));
    barraIcone_->setFixedWidth(larghezzaIcona);
    const int altezzaIcona = px(AltezzaIcona * (scalaIcone_ < 1 ? scalaIcone_ : 1.0));
    // Button 20 takes double height when there is no caption for button 21, which is hidden below,
    // so the column keeps its total height.
    for (int i = 3; i < 22; ++i) {
        cmdIcone_[i]->setFixedSize(larghezzaIcona,
                                   i == 20 && DidascaliaSimbolo.isEmpty() ? altezzaIcona * 2 : altezzaIcona);
        const int lato = qMin(larghezzaIcona, altezzaIcona) - 4;
        cmdIcone_[i]->setIconSize(QSize(lato, lato));
    }
    cmdIcone_[21]->setText(DidascaliaSimbolo.isEmpty() ? QString() : DidascaliaSimbolo);
    cmdIcone_[21]->setVisible(!DidascaliaSimbolo.isEmpty());

    if (ModoParcella) {
        cmdPulsanti_[0]->setText(QStringLiteral("Associa Voci di Computo alle Categorie per Parcella"));
        cmdPulsanti_[0]->setToolTip(cmdPulsanti_[0]->text());
    }
    // Must follow the setFixedWidth call above, because the strips take their left column from the
    // icon bar's maximum width.
    DisponeStrisce();
    AttivaPulsanti(true);
}

void frmMDI::DisponeStrisce()
{
    const int larghezzaIcona = barraIcone_->maximumWidth();
    const int hBarra = barraSuperiore_->height();
    // Works on a copy of the text without the mnemonic '&', which is not drawn, and adds 18 pixels
    // around it; the minimum wins for short texts.
    auto larghezzaTesto = [](QPushButton* b, int minima) {
        return qMax(minima, b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))) + 18);
    };

    // Top bar.
    cmdIcone_[0]->setGeometry(0, 0, larghezzaIcona, hBarra);
    cmdIcone_[0]->setIconSize(QSize(hBarra - 6, hBarra - 6));
    int x = larghezzaIcona + px(10);
    cmdHelp_[0]->setGeometry(x, 0, larghezzaTesto(cmdHelp_[0], px(900)), hBarra);
    // QRect::right() is x + width - 1, so adding 1 gives the first free pixel: x 34 and width 60
    // give 93, then 94.
    x = cmdHelp_[0]->geometry().right() + 1;
    const int inizio0 = x;
    const int larghezze[4] = {larghezzaTesto(cmdPulsanti_[0], px(3090)), larghezzaTesto(cmdPulsanti_[1], px(3090)),
                              larghezzaTesto(cmdPulsanti_[2], px(1525)), larghezzaTesto(cmdPulsanti_[3], px(1525))};
    // In ModoParcella the long caption must not push the other buttons along, so a provisional
    // 3090 twips holds the place until the summary button's position is known.
    if (!ModoParcella)
        cmdPulsanti_[0]->setGeometry(x, 0, larghezze[0], hBarra);
    else
        cmdPulsanti_[0]->setGeometry(x, 0, px(3090), hBarra);
    x = cmdPulsanti_[0]->geometry().right() + 1;
    for (int i = 1; i <= 3; ++i) {
        x += px(15);
        cmdPulsanti_[i]->setGeometry(x, 0, larghezze[i], hBarra);
        x = cmdPulsanti_[i]->geometry().right() + 1;
    }
    x += px(15);
    cmdRiepilogo_->setGeometry(x, 0, larghezzaTesto(cmdRiepilogo_, px(1525)), hBarra);
    x = cmdRiepilogo_->geometry().right() + 1;
    cmdVuoto_->setGeometry(x, 0, qMax(px(10000), barraSuperiore_->width() - x), hBarra);
    if (ModoParcella) {
        // The association button reaches the summary button, over the price buttons.
        const int sinistra = inizio0 + px(15);
        // Now stretched to end 20 twips before the summary button. It overlaps its neighbours,
        // which is why AttivaPulsanti raises it.
        cmdPulsanti_[0]->setGeometry(sinistra, 0, cmdRiepilogo_->x() - px(20) - sinistra, hBarra);
        cmdPulsanti_[3]->hide();
    }
    // Comes after the first main button has its final x, since the help box starts there.
    PosizionaAiuto();

    // Title strip.
    const int hTitolo = strisciaTitolo_->height();
    cmdIcone_[2]->setGeometry(0, 0, larghezzaIcona, hTitolo);
    cmdIcone_[2]->setIconSize(QSize(hTitolo - 6, hTitolo - 6));
    lineaTitolo_->setGeometry(larghezzaIcona, 0, 3, hTitolo);
    unLoadMe_->setGeometry(larghezzaIcona + px(10), 0, larghezzaTesto(unLoadMe_, px(900)), hTitolo);
    x = unLoadMe_->geometry().right() + 1 + px(30);
    const int inizioNumeri = x;
    int ultimo = 0;
    // Hidden buttons get a place too. isHidden() tells whether a button itself was hidden, so the
    // count holds even while the whole title strip is hidden on the start screen.
    for (int i = 1; i <= 9; ++i) {
        cmdAperti_[i]->setGeometry(x, 0, px(330), hTitolo);
        x += px(330);
        if (!cmdAperti_[i]->isHidden())
            ultimo = i;
    }
    // The right side is laid out from the edge inwards: the amounts frame takes its natural width
    // and runs 30 twips past the strip, then the help button, and the title gets what remains.
    fraImporti_->adjustSize();
    fraImporti_->setGeometry(strisciaTitolo_->width() - fraImporti_->width() + px(30), 0, fraImporti_->width(),
                             hTitolo);
    cmdHelp_[1]->setGeometry(fraImporti_->x() - px(10) - px(400), 0, px(400), hTitolo);
    const int inizioTitolo = ultimo ? cmdAperti_[ultimo]->geometry().right() + 1 + px(50) : inizioNumeri;
    // On a narrow window the difference can go negative; the title then shrinks to width 0.
    meCaption_->setGeometry(inizioTitolo, 0, qMax(0, cmdHelp_[1]->x() - inizioTitolo - px(30)), hTitolo);
    if (ultimo)
        text1_->setGeometry(cmdAperti_[1]->geometry());
}

// True shows the start picture and hides the document area and the bill's bars; false does the
// reverse.
void frmMDI::AttivaPulsanti(bool flag)
{
    immagineAvvio_->setVisible(flag);
    area_->setVisible(!flag);
    lbAiuto_->setVisible(flag);
    cmdPulsanti_[0]->raise();

    ImpostaGruppo(Gruppo::VideataAvvio, flag);

    for (int i = 0; i < 4; ++i)
        cmdPulsanti_[i]->setVisible(!flag);
    cmdRiepilogo_->setVisible(!flag);
    // The loop above has just shown or hidden all four buttons alike, so the price button must be
    // hidden again in this mode.
    if (ModoParcella)
        cmdPulsanti_[3]->hide();

    // The look of the box depends on the current slot, not on the flag. The styled frame set here
    // makes PosizionaAiuto choose the hint box geometry instead of the version text's.
    if (SlotCorrente != 0) {
        // The worksheet's hint box.
        QFont f = lbAiuto_->font();
        f.setBold(ClasseSchermo > 3);
        lbAiuto_->setFont(f);
        lbAiuto_->setFrameShape(QFrame::StyledPanel);
        lbAiuto_->setFrameShadow(QFrame::Sunken);
        QPalette p = lbAiuto_->palette();
        p.setColor(QPalette::Base, ColoreQB(14));
        p.setColor(QPalette::Text, ColoreQB(0));
        lbAiuto_->setPalette(p);
        lbAiuto_->setPlainText(QString());
        lbAiuto_->document()->setDocumentMargin(MargineAiutoFoglio);
        lbAiuto_->lower();
        PosizionaAiuto();
    } else {
        ImpostaTestoAiuto();
    }
    // Bars of the bill mode.
    barraIcone_->setVisible(!flag);
    strisciaTitolo_->setVisible(!flag);
    pannelloLaterale_->setVisible(!flag);
    statusBar()->setVisible(!flag);
}

// Gives the help box its start screen look. NoFrame also marks this state for PosizionaAiuto, so
// it is set before the call at the end.
void frmMDI::ImpostaTestoAiuto()
{
    QFont f = lbAiuto_->font();
    f.setBold(true);
    lbAiuto_->setFont(f);
    lbAiuto_->setFrameShape(QFrame::NoFrame);
    QPalette p = lbAiuto_->palette();
    p.setColor(QPalette::Base, Ciano());
    p.setColor(QPalette::Text, Qt::black);
    lbAiuto_->setPalette(p);
    lbAiuto_->document()->setDocumentMargin(MargineAiutoAvvio);
    lbAiuto_->setPlainText(QStringLiteral("\r\n Versione 24.2 aggiornata al 29/10/2015"
                                          "  (Risoluzione minima consigliata 1024 x 768 caratteri piccoli)")
                               .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    PosizionaAiuto();
}

void frmMDI::PosizionaAiuto()
{
    // Over the main buttons' place, as wide as the bar.
    const int inizio = cmdPulsanti_[0]->x();
    const int larghezza = qMax(0, barraSuperiore_->width() - inizio);
    if (lbAiuto_->frameShape() == QFrame::NoFrame) {
        // The version text begins with an empty line: the strip shows the second, centred.
        const int riga = lbAiuto_->fontMetrics().lineSpacing();
        const int margine = int(lbAiuto_->document()->documentMargin());
        // The box is three lines high and starts above the bar. With a bar of 28 pixels, lines of
        // 16 and a margin of 4, y is 6 - 16 - 4 = -14 and the second line covers 6 to 22, the
        // middle of the bar.
        lbAiuto_->setGeometry(inizio, (barraSuperiore_->height() - riga) / 2 - riga - margine, larghezza,
                              riga * 3 + 2 * margine);
    } else {
        lbAiuto_->setGeometry(inizio, 0, larghezza, qMax(0, barraSuperiore_->height() - px(50)));
    }
}

// Clicks handled here return true and stop; resizes and moves are only observed and go on to the
// base class, so the widgets still get them.
bool frmMDI::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == lbScorre_ && EventoStrisciaScorre(evento))
        return true;
    if (oggetto == cmdScorre_ && (evento->type() == QEvent::Resize || evento->type() == QEvent::Move))
        PosizionaStrisciaScorre();
    if (evento->type() == QEvent::Resize && (oggetto == barraSuperiore_ || oggetto == strisciaTitolo_)) {
        // Safe from looping on itself, as DisponeStrisce reads the two strips' sizes but does not
        // change them.
        DisponeStrisce();
    } else if (evento->type() == QEvent::Resize && oggetto == immagineAvvio_) {
        MostraLogoUtente();
    } else if (evento->type() == QEvent::MouseButtonRelease) {
        // The panels are indexed from 1 to 14, and that index is what PannelloCliccato receives.
        for (int i = 1; i <= 14; ++i)
            if (oggetto == pannelli_.at(i)) {
                PannelloCliccato(i);
                return true;
            }
        if (oggetto == txtSal_) {
            txtSal_Click();
            return true;
        }
        if (oggetto == meCaption_) {
            meCaption_Click();
            return true;
        }
    } else if (evento->type() == QEvent::MouseMove && oggetto == lbAiuto_->viewport()) {
        // Mouse events of a text edit arrive at its viewport, hence the test on it. Focus goes to
        // the start picture instead of staying in the help text.
        immagineAvvio_->setFocus();
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

void frmMDI::MostraLogoUtente()
{
    if (pannelloLogo_->isHidden())
        return;
    // The size must be settled first, because the position is counted back from the panel's own
    // width and height.
    pannelloLogo_->adjustSize();
    // Bottom right of the start picture (20 and 100 twips from its edges).
    pannelloLogo_->move(immagineAvvio_->width() - pannelloLogo_->width() - px(20),
                        immagineAvvio_->height() - pannelloLogo_->height() - px(100));
}

// Resets all nine buttons, then shows one per place in use, but none for a single place: 1 shows
// none, 3 shows 1 to 3, 12 shows 9.
void frmMDI::PulsantiAperti()
{
    for (int i = 1; i <= 9; ++i) {
        cmdAperti_[i]->hide();
        cmdAperti_[i]->setEnabled(true);
    }
    const int aperti = qMin(PostiInUso(), 9);
    if (aperti >= 2) {
        for (int i = 1; i <= aperti; ++i)
            cmdAperti_[i]->show();
    }
    text1_->setVisible(aperti >= 2);
    // The title follows the last numbered button shown.
    DisponeStrisce();
}
