// Labels painted from the font's glyphs: pixel for pixel what QLabel paints, for the status
// bar's panels (sunken frame, margins, amounts and codes), the sheet's counters (no frame,
// small type), every alignment, texts taller or wider than their box, titles opening with
// their number, colours and a disabled label, and the sizes a layout asks for; and the short
// way is the one taken for them.

#include "core/GlifiRaster.h"
#include "core/finestre/DisegnoGlifiComune.h"
#include "core/finestre/EtichettaSemplice.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

struct CasoEtichettaSemplice {
    QString testo;
    QFont font;
    Qt::Alignment allineamento;
    QFrame::Shape forma;
    QFrame::Shadow ombra;
    QSize misura;
    int margine; // -1: the frame's own
};

// The label on the panel's cyan ground, painted by QLabel or the short way (breve: whether the
// short way took it).
QImage EtichettaProvaSemplice(const CasoEtichettaSemplice& c, bool semplice, bool abilitata, const QColor& colore,
                              bool* breve = nullptr)
{
    QWidget fondo;
    fondo.setAutoFillBackground(true);
    QPalette p = fondo.palette();
    p.setColor(QPalette::Window, QColor(0, 255, 255));
    fondo.setPalette(p);
    fondo.resize(c.misura + QSize(6, 6));
    QLabel* e = semplice ? new EtichettaSemplice(c.testo, &fondo) : new QLabel(c.testo, &fondo);
    e->setFont(c.font);
    e->setAlignment(c.allineamento);
    e->setFrameShape(c.forma);
    e->setFrameShadow(c.ombra);
    if (c.margine >= 0)
        e->setContentsMargins(c.margine, 0, c.margine, 0);
    e->setGeometry(QRect(QPoint(3, 3), c.misura));
    e->setEnabled(abilitata);
    if (colore.isValid()) {
        QPalette pe = e->palette();
        pe.setColor(QPalette::WindowText, colore);
        e->setPalette(pe);
    }
    QImage immagine(fondo.size(), QImage::Format_RGB32);
    immagine.fill(Qt::white);
    fondo.render(&immagine);
    // The sizes a layout asks for: QLabel's own, hidden behind the class's.
    if (semplice) {
        QLabel riferimento(c.testo);
        riferimento.setFont(c.font);
        riferimento.setAlignment(c.allineamento);
        riferimento.setFrameShape(c.forma);
        riferimento.setFrameShadow(c.ombra);
        if (c.margine >= 0)
            riferimento.setContentsMargins(c.margine, 0, c.margine, 0);
        EXPECT_EQ(e->sizeHint(), riferimento.sizeHint());
        EXPECT_EQ(e->minimumSizeHint(), riferimento.minimumSizeHint());
    }
    if (breve) {
        QImage prova(c.misura, QImage::Format_RGB32);
        QPainter pittore(&prova);
        *breve = static_cast<EtichettaSemplice*>(e)->DipingeSemplice(pittore);
    }
    return immagine;
}

} // namespace

TEST(EtichettaSemplice, StessiPixelDiQLabel)
{
    QFont piccolo(QStringLiteral("DejaVu Sans"), 7);
    QFont grassetto = QApplication::font();
    grassetto.setBold(true);
    QFont serif(QStringLiteral("DejaVu Serif"), 10);
    const QString testi[] = {QStringLiteral("1.234.567,89"), QStringLiteral("A.100"), QStringLiteral("m3"),
                             QStringLiteral("Rg. 1072  Col. 1"), QStringLiteral("Progressivo Generale"),
                             QStringLiteral("€ 12.345,60"), QStringLiteral("95  Capitolo 95"),
                             QStringLiteral("Importo articolo corrente"), QString(), QStringLiteral("AV.To-WAVE fi"),
                             // Blanks at the end: a chapter's title, a text cut by its box.
                             QStringLiteral("99- a Misura "), QStringLiteral("Progressivo Generale   ")};
    const Qt::Alignment allineamenti[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                          Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignTop,
                                          Qt::AlignRight | Qt::AlignBottom};
    const QSize misure[] = {QSize(88, 14), QSize(44, 14), QSize(130, 21), QSize(61, 16)};
    int casi = 0, brevi = 0;
    const qsizetype diretti = DisegnoGlifiComune()->DisegnatiDiretti();
    for (const QFont& font : {QApplication::font(), piccolo, grassetto, serif})
        for (const QString& testo : testi)
            for (int a = 0; a < 5; ++a)
                for (int m = 0; m < 4; ++m) {
                    const bool pannello = (a + m) % 2 == 0;
                    const CasoEtichettaSemplice c{testo, font, allineamenti[a],
                                                  pannello ? QFrame::Panel : QFrame::NoFrame,
                                                  m == 3 ? QFrame::Raised : QFrame::Sunken, misure[m],
                                                  // Margins of its own move the frame out of
                                                  // the top and bottom: none, the whole frame.
                                                  pannello ? (m != 2 ? 3 : -1) : 0};
                    const bool abilitata = (casi % 7) != 3;
                    const QColor colore = casi % 5 == 1 ? QColor(200, 0, 0) : QColor();
                    ++casi;
                    SCOPED_TRACE(QStringLiteral("%1 | %2 | allineamento %3 | misura %4 | abilitata %5")
                                     .arg(font.toString(), testo)
                                     .arg(a)
                                     .arg(m)
                                     .arg(abilitata)
                                     .toStdString());
                    const QImage qlabel = EtichettaProvaSemplice(c, false, abilitata, colore);
                    bool breve = false;
                    const QImage semplice = EtichettaProvaSemplice(c, true, abilitata, colore, &breve);
                    brevi += breve;
                    ASSERT_EQ(qlabel.size(), semplice.size());
                    int diversi = 0;
                    for (int y = 0; y < qlabel.height(); ++y)
                        for (int x = 0; x < qlabel.width(); ++x)
                            diversi += qlabel.pixel(x, y) != semplice.pixel(x, y);
                    ASSERT_EQ(diversi, 0);
                }
    // The comparison is of the short way: nearly every case is one it takes, most glyphs written
    // straight into the image.
    EXPECT_GT(brevi, casi * 3 / 4);
    EXPECT_GT(DisegnoGlifiComune()->DisegnatiDiretti() - diretti, casi * 3);
}

TEST(EtichettaSemplice, ViaBreveSoloPerITestiSemplici)
{
    QWidget fondo;
    fondo.resize(200, 40);
    QImage immagine(120, 16, QImage::Format_RGB32);
    auto prova = [&](EtichettaSemplice& e) {
        e.resize(120, 16);
        QPainter p(&immagine);
        return e.DipingeSemplice(p);
    };
    // A panel of the status bar, a counter, a title with its number first, an empty panel.
    EtichettaSemplice pannello(QStringLiteral("1.234,56"), &fondo);
    pannello.setFrameShape(QFrame::Panel);
    pannello.setFrameShadow(QFrame::Sunken);
    pannello.setContentsMargins(3, 0, 3, 0);
    EXPECT_TRUE(prova(pannello));
    pannello.setText(QStringLiteral("95  Capitolo 95"));
    EXPECT_TRUE(prova(pannello));
    pannello.setText(QString());
    EXPECT_TRUE(prova(pannello));
    // Blanks at the end of a text laid on the left draw nothing; on the right they move it.
    pannello.setText(QStringLiteral("99- a Misura "));
    EXPECT_TRUE(prova(pannello));
    pannello.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_FALSE(prova(pannello));
    // Rich text, a mnemonic, word wrap, a styled frame, a tab: QLabel paints them.
    for (const QString& testo :
         {QStringLiteral("<b>1.234</b>"), QStringLiteral("&Totale"), QStringLiteral("Totale\tLordo")}) {
        EtichettaSemplice e(testo, &fondo);
        EXPECT_FALSE(prova(e)) << testo.toStdString();
    }
    EtichettaSemplice aCapo(QStringLiteral("Totale"), &fondo);
    aCapo.setWordWrap(true);
    EXPECT_FALSE(prova(aCapo));
    EtichettaSemplice stilizzata(QStringLiteral("Totale"), &fondo);
    stilizzata.setFrameShape(QFrame::StyledPanel);
    EXPECT_FALSE(prova(stilizzata));
    // A picture in place of the text, and the text back in place of the picture.
    EtichettaSemplice figura(QStringLiteral("Totale"), &fondo);
    figura.setFrameShape(QFrame::Panel);
    figura.setFrameShadow(QFrame::Sunken);
    QPixmap icona(8, 8);
    icona.fill(Qt::red);
    figura.setPixmap(icona);
    EXPECT_FALSE(prova(figura));
    figura.setText(QStringLiteral("Totale"));
    EXPECT_TRUE(prova(figura));
}

TEST(EtichettaSemplice, MisureSeguonoOgniCambio)
{
    // One label changed again and again, as the status bar's panels are: its sizes (asked both
    // at once, then one by one) and pixels are always those of a new QLabel given the same
    // changes (none kept from before a change).
    EtichettaSemplice e(QStringLiteral("1.234,56"));
    std::vector<std::pair<const char*, std::function<void(QLabel*)>>> passi = {
        {"testo", [](QLabel* l) { l->setText(QStringLiteral("Importo articolo corrente")); }},
        {"cornice",
         [](QLabel* l) {
             l->setFrameShape(QFrame::Panel);
             l->setFrameShadow(QFrame::Sunken);
         }},
        {"margini", [](QLabel* l) { l->setContentsMargins(3, 0, 3, 0); }},
        {"font", [](QLabel* l) { l->setFont(QFont(QStringLiteral("DejaVu Serif"), 12, QFont::Bold)); }},
        {"allineamento", [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignBottom); }},
        {"rientro", [](QLabel* l) { l->setIndent(9); }},
        {"margine", [](QLabel* l) { l->setMargin(2); }},
        {"titolo", [](QLabel* l) { l->setText(QStringLiteral("95  Capitolo 95")); }},
        {"a capo", [](QLabel* l) { l->setWordWrap(true); }},
        {"di nuovo su una riga", [](QLabel* l) { l->setWordWrap(false); }},
        {"testo ricco", [](QLabel* l) { l->setText(QStringLiteral("<b>95</b>  Capitolo 95")); }},
        {"testo semplice", [](QLabel* l) { l->setTextFormat(Qt::PlainText); }},
        {"di nuovo ricco", [](QLabel* l) { l->setTextFormat(Qt::AutoText); }},
        {"di nuovo il titolo", [](QLabel* l) { l->setText(QStringLiteral("95  Capitolo 95")); }},
        {"minima", [](QLabel* l) { l->setMinimumSize(300, 40); }},
        {"ancora un testo", [](QLabel* l) { l->setText(QStringLiteral("A.100")); }}};
    for (size_t n = 0; n < passi.size(); ++n) {
        SCOPED_TRACE(passi[n].first);
        passi[n].second(&e);
        QLabel q(QStringLiteral("1.234,56"));
        for (size_t k = 0; k <= n; ++k)
            passi[k].second(&q);
        // Both hints in one look (asked first, before either alone has been measured).
        const auto [suggerita, minima] = e.Suggerimenti();
        EXPECT_EQ(suggerita, q.sizeHint());
        EXPECT_EQ(minima, q.minimumSizeHint());
        EXPECT_EQ(e.sizeHint(), q.sizeHint());
        EXPECT_EQ(e.minimumSizeHint(), q.minimumSizeHint());
        QImage immagini[2];
        for (QLabel* l : {static_cast<QLabel*>(&e), &q}) {
            l->resize(l->minimumSize().expandedTo(QSize(180, 30)));
            QImage& immagine = immagini[l == &q ? 1 : 0];
            immagine = QImage(l->size(), QImage::Format_RGB32);
            immagine.fill(Qt::white);
            l->render(&immagine);
        }
        EXPECT_EQ(immagini[0], immagini[1]);
    }
}

TEST(EtichettaSemplice, DipintaAlSuoPostoComeQLabel)
{
    // The status bar's veil paints each panel at its place in the bar without moving its
    // painter: the pixels are those of QLabel painted there, whether the text fits or is cut by
    // its box (the painter draws it, clipped), wherever the label stands and wherever the
    // painter was moved before.
    struct Caso {
        const char* nome;
        QString testo;
        Qt::Alignment allineamento;
        QFrame::Shape forma;
        QSize misura;
        QPoint origine;
        bool abilitata;
    };
    const Caso casi[] = {
        {"pannello",
         QStringLiteral("1.234.567,89"),
         Qt::AlignRight | Qt::AlignVCenter,
         QFrame::Panel,
         {88, 16},
         {3, 2},
         true},
        {"contatore",
         QStringLiteral("Rg. 1072  Col. 1"),
         Qt::AlignLeft | Qt::AlignVCenter,
         QFrame::NoFrame,
         {110, 16},
         {41, 7},
         true},
        {"centrato",
         QStringLiteral("A.100"),
         Qt::AlignHCenter | Qt::AlignVCenter,
         QFrame::Panel,
         {61, 16},
         {130, 0},
         true},
        {"vuoto", QString(), Qt::AlignLeft | Qt::AlignVCenter, QFrame::Panel, {40, 16}, {9, 11}, true},
        {"tagliato in larghezza",
         QStringLiteral("Importo articolo corrente"),
         Qt::AlignLeft | Qt::AlignVCenter,
         QFrame::Panel,
         {50, 16},
         {77, 4},
         true},
        {"tagliato in altezza",
         QStringLiteral("Progressivo"),
         Qt::AlignLeft | Qt::AlignBottom,
         QFrame::NoFrame,
         {90, 7},
         {5, 19},
         true},
        {"disabilitato",
         QStringLiteral("€ 12.345,60"),
         Qt::AlignRight | Qt::AlignVCenter,
         QFrame::Panel,
         {80, 16},
         {60, 13},
         false},
    };
    const QColor terra(0, 255, 255);
    for (const Caso& c : casi)
        for (const QPoint spostato : {QPoint(), QPoint(4, -2)}) {
            SCOPED_TRACE(std::string(c.nome) + (spostato.isNull() ? "" : ", pittore spostato"));
            QWidget fondo;
            QPalette p = fondo.palette();
            p.setColor(QPalette::Window, terra);
            fondo.setPalette(p);
            fondo.resize(240, 40);
            EtichettaSemplice e(c.testo, &fondo);
            QLabel q(c.testo, &fondo);
            for (QLabel* l : {static_cast<QLabel*>(&e), &q}) {
                l->setAlignment(c.allineamento);
                l->setFrameShape(c.forma);
                l->setFrameShadow(QFrame::Sunken);
                l->setContentsMargins(c.forma == QFrame::Panel ? 3 : 0, 0, c.forma == QFrame::Panel ? 3 : 0, 0);
                l->setGeometry(QRect(c.origine, c.misura));
                l->setEnabled(c.abilitata);
            }
            QImage breve(fondo.size(), QImage::Format_RGB32);
            breve.fill(terra);
            {
                QPainter pittore(&breve);
                pittore.translate(spostato);
                ASSERT_TRUE(e.DipingeSemplice(pittore, c.origine - spostato));
            }
            QImage sola(c.misura, QImage::Format_RGB32);
            sola.fill(terra);
            q.render(&sola, QPoint(), QRegion(), QWidget::DrawChildren);
            QImage attesa(fondo.size(), QImage::Format_RGB32);
            attesa.fill(terra);
            QPainter(&attesa).drawImage(c.origine, sola);
            EXPECT_EQ(breve, attesa);
        }
}
