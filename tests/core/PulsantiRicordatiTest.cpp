// Push buttons with kept captions: every pixel the same as the application's style paints, for
// captions with and without mnemonics, in each state a button can be painted in, in other types,
// and once more from the kept layout; captions the short way refuses are the style's own.

#include "core/finestre/PulsantiRicordati.h"
#include "supporto/PixelProva.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

QImage DipintoPulsantiRicordati(const QStyle& stile, const QStyleOptionButton& o, const QPushButton& b)
{
    QImage immagine(o.rect.size() + QSize(6, 4), QImage::Format_RGB32);
    immagine.fill(QColor(67, 196, 196));
    QPainter p(&immagine);
    p.translate(3, 2);
    p.setFont(b.font());
    p.setLayoutDirection(b.layoutDirection());
    stile.drawControl(QStyle::CE_PushButton, &o, &p, &b);
    return immagine;
}

} // namespace

TEST(PulsantiRicordati, ComeLoStileInOgniStato)
{
    QStyle* ricordato = StilePulsantiRicordati();
    ASSERT_NE(ricordato, nullptr);
    const std::unique_ptr<QStyle> proprio(QStyleFactory::create(QApplication::style()->name()));
    ASSERT_NE(proprio, nullptr);
    QPixmap icona(16, 16);
    icona.fill(Qt::red);

    const QString testi[] = {QStringLiteral("&Inserisce nel Computo"),
                             QStringLiteral("E&DITA"),
                             QStringLiteral("Zoom"),
                             QStringLiteral("?"),
                             QStringLiteral("Dispone &Righi"),
                             QStringLiteral("A&&B &Cerca"),
                             QStringLiteral("Fine&"),
                             QStringLiteral("ALLARGA --->>"),
                             QStringLiteral("Città è già"),
                             QStringLiteral("gyp&j Qq")};
    struct Stato {
        const char* nome;
        QStyle::State stato;
        QStyleOptionButton::ButtonFeatures caratteri;
        bool conIcona;
    };
    const Stato stati[] = {
        {"normale", QStyle::State_Enabled | QStyle::State_Raised, {}, false},
        {"spento", QStyle::State_Raised, {}, false},
        {"premuto", QStyle::State_Enabled | QStyle::State_Sunken, {}, false},
        {"acceso", QStyle::State_Enabled | QStyle::State_On, {}, false},
        {"fuoco",
         QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange,
         {},
         false},
        {"predefinito", QStyle::State_Enabled | QStyle::State_Raised, QStyleOptionButton::DefaultButton, false},
        {"piatto", QStyle::State_Enabled | QStyle::State_Raised, QStyleOptionButton::Flat, false},
        {"menu", QStyle::State_Enabled | QStyle::State_Raised, QStyleOptionButton::HasMenu, false},
        {"icona", QStyle::State_Enabled | QStyle::State_Raised, {}, true},
        {"sotto il mouse", QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_MouseOver, {}, false},
    };
    QFont grassetto = QApplication::font();
    grassetto.setBold(true);
    QFont grande = QApplication::font();
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    const QFont fonts[] = {QApplication::font(), grassetto, grande};

    const long long prima = DidascalieRicordateDisegnate();
    for (const QFont& font : fonts)
        for (const QString& testo : testi)
            for (const Stato& s : stati)
                // Twice: the second from the kept layout.
                for (int volta = 0; volta < 2; ++volta) {
                    QPushButton b(testo);
                    b.setFont(font);
                    QStyleOptionButton o;
                    o.initFrom(&b);
                    o.text = testo;
                    o.state = s.stato;
                    o.features = s.caratteri;
                    if (s.conIcona) {
                        o.icon = QIcon(icona);
                        o.iconSize = QSize(16, 16);
                    }
                    o.rect = QRect(QPoint(0, 0), b.sizeHint() + QSize(volta * 7, volta));
                    QString primo;
                    EXPECT_EQ(PixelDiversi(DipintoPulsantiRicordati(*ricordato, o, b),
                                           DipintoPulsantiRicordati(*proprio, o, b), &primo),
                              0)
                        << testo.toStdString() << " " << s.nome << " " << font.toString().toStdString() << " volta "
                        << volta << " " << primo.toStdString();
                }
    // Nearly all captions are drawn the short way (not those with an icon, nor a few cut ones).
    EXPECT_GE(DidascalieRicordateDisegnate() - prima, 3 * 10 * 8 * 2);
}

TEST(PulsantiRicordati, DidascalieRifiutateDalloStile)
{
    QStyle* ricordato = StilePulsantiRicordati();
    ASSERT_NE(ricordato, nullptr);
    const std::unique_ptr<QStyle> proprio(QStyleFactory::create(QApplication::style()->name()));
    // Cut, several lines, tabs, blanks at the ends, only a mnemonic, nothing.
    struct Caso {
        QString testo;
        QSize misura;
    };
    const Caso casi[] = {{QStringLiteral("Un testo molto lungo per il pulsante"), QSize(40, 24)},
                         {QStringLiteral("Due\nrighe"), QSize(90, 50)},
                         {QStringLiteral("Col\ttab"), QSize(120, 24)},
                         {QStringLiteral(" Spazi "), QSize(90, 24)},
                         {QStringLiteral("&"), QSize(40, 24)},
                         {QString(), QSize(40, 24)}};
    for (const Caso& c : casi) {
        QPushButton b(c.testo);
        QStyleOptionButton o;
        o.initFrom(&b);
        o.text = c.testo;
        o.state = QStyle::State_Enabled | QStyle::State_Raised;
        o.rect = QRect(QPoint(0, 0), c.misura);
        const long long prima = DidascalieRicordateDisegnate();
        QString primo;
        EXPECT_EQ(
            PixelDiversi(DipintoPulsantiRicordati(*ricordato, o, b), DipintoPulsantiRicordati(*proprio, o, b), &primo),
            0)
            << c.testo.toStdString() << " " << primo.toStdString();
        EXPECT_EQ(DidascalieRicordateDisegnate(), prima) << c.testo.toStdString();
    }
}

TEST(PulsantiRicordati, FinestraComeSenza)
{
    // A window's buttons on screen, with the kept captions and without: same pixels, and a button
    // with a style sheet of its own keeps it.
    auto costruisce = [](bool ricordati) {
        auto w = std::make_unique<QWidget>();
        w->resize(420, 120);
        auto* a = new QPushButton(QStringLiteral("&Inserisce nel Computo"), w.get());
        a->setGeometry(4, 4, 200, 28);
        auto* b = new QPushButton(QStringLiteral("&SALVA"), w.get());
        b->setGeometry(210, 4, 90, 28);
        b->setEnabled(false);
        auto* c = new QPushButton(QStringLiteral("Zoom"), w.get());
        c->setGeometry(4, 40, 80, 28);
        c->setDefault(true);
        auto* d = new QPushButton(QStringLiteral("Foglio"), w.get());
        d->setGeometry(90, 40, 80, 28);
        d->setStyleSheet(QStringLiteral("font-weight: bold;"));
        if (ricordati)
            PulsantiRicordati(w.get());
        EXPECT_EQ(a->style(), ricordati ? StilePulsantiRicordati() : QApplication::style());
        EXPECT_NE(d->style(), StilePulsantiRicordati());
        return w;
    };
    // One window at a time: the one shown last is the active one.
    auto semplice = costruisce(false);
    semplice->show();
    const QImage attesa = SchermoDellaFinestra(semplice.get());
    semplice.reset();
    auto ricordata = costruisce(true);
    ricordata->show();
    const long long prima = DidascalieRicordateDisegnate();
    const QImage vista = SchermoDellaFinestra(ricordata.get());
    ASSERT_FALSE(attesa.isNull());
    QString primo;
    EXPECT_EQ(PixelDiversi(vista, attesa, &primo), 0) << primo.toStdString();
    EXPECT_GE(DidascalieRicordateDisegnate() - prima, 3);
}
