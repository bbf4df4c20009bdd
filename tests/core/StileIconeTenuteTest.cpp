#include "core/finestre/DelegatoTestiSemplici.h"
#include "core/finestre/StileIconeTenute.h"
#include "core/finestre/StileRigheListe.h"
#include "core/finestre/StileSopraApplicazione.h"
#include "supporto/PixelProva.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QStyle::StandardPixmap IconeBarraTitoloProva[] = {
    QStyle::SP_TitleBarMenuButton,    QStyle::SP_TitleBarMinButton,        QStyle::SP_TitleBarMaxButton,
    QStyle::SP_TitleBarCloseButton,   QStyle::SP_TitleBarNormalButton,     QStyle::SP_TitleBarShadeButton,
    QStyle::SP_TitleBarUnshadeButton, QStyle::SP_TitleBarContextHelpButton};

// An icon as it is drawn, at the sizes a title bar and a menu ask for.
QImage ImmagineIconaProva(const QIcon& icona)
{
    QImage immagine(64, 32, QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::white);
    QPainter p(&immagine);
    icona.paint(&p, QRect(0, 0, 16, 16));
    icona.paint(&p, QRect(16, 0, 32, 32));
    icona.paint(&p, QRect(48, 0, 13, 13), Qt::AlignCenter, QIcon::Disabled);
    return immagine;
}

// A work area with a sub-window, as it shows, and the icons of the sub-window's system menu.
QImage AreaConSottoFinestraProva()
{
    QMdiArea area;
    area.resize(420, 300);
    QMdiSubWindow* sotto = area.addSubWindow(new QLabel(QStringLiteral("Prova")));
    sotto->setWindowTitle(QStringLiteral("Computo"));
    sotto->setGeometry(10, 10, 300, 200);
    area.show();
    QImage immagine = SchermoDellaFinestra(&area);
    if (immagine.isNull())
        immagine = area.grab().toImage();
    QImage tutto(immagine.width(), immagine.height() + 40, QImage::Format_ARGB32_Premultiplied);
    tutto.fill(Qt::white);
    QPainter p(&tutto);
    p.drawImage(0, 0, immagine);
    int x = 0;
    for (QAction* azione : sotto->systemMenu()->actions()) {
        p.drawImage(x, immagine.height(), ImmagineIconaProva(azione->icon()));
        x += 64;
    }
    return tutto;
}

// The application's style goes back to a plain one of its kind after each case.
class StileIconeTenuteProva : public ::testing::Test {
protected:
    void SetUp() override { nome_ = StileDiFondo(QApplication::style())->name(); }
    void TearDown() override
    {
        if (qobject_cast<StileIconeTenute*>(QApplication::style()))
            QApplication::setStyle(QStyleFactory::create(nome_));
    }

private:
    QString nome_;
};

} // namespace

TEST_F(StileIconeTenuteProva, IconeComeDalloStileDiBase)
{
    std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    StileIconeTenute tenute(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOptionTitleBar opzione;
    QLabel etichetta;
    std::vector<QStyle::StandardPixmap> icone(std::begin(IconeBarraTitoloProva), std::end(IconeBarraTitoloProva));
    // Icons the style answers as the base does, without keeping them.
    icone.insert(icone.end(),
                 {QStyle::SP_ArrowUp, QStyle::SP_ArrowLeft, QStyle::SP_DirOpenIcon, QStyle::SP_MessageBoxWarning,
                  QStyle::SP_DialogCloseButton});
    for (int giro = 0; giro < 2; ++giro) {
        for (QStyle::StandardPixmap icona : icone) {
            SCOPED_TRACE(testing::Message() << "icona " << int(icona) << ", giro " << giro);
            const QImage attesa = ImmagineIconaProva(base->standardIcon(icona));
            EXPECT_EQ(PixelDiversi(ImmagineIconaProva(tenute.standardIcon(icona)), attesa), 0);
            EXPECT_EQ(PixelDiversi(ImmagineIconaProva(tenute.standardIcon(icona, nullptr, &etichetta)), attesa), 0);
            EXPECT_EQ(PixelDiversi(ImmagineIconaProva(tenute.standardIcon(icona, &opzione)),
                                   ImmagineIconaProva(base->standardIcon(icona, &opzione))),
                      0);
        }
    }
    // The title bar's icons are made once.
    for (QStyle::StandardPixmap icona : IconeBarraTitoloProva)
        EXPECT_EQ(tenute.standardIcon(icona).cacheKey(), tenute.standardIcon(icona).cacheKey()) << int(icona);
}

TEST_F(StileIconeTenuteProva, SottoFinestreComeSottoLoStileDiBase)
{
    const QImage semplice = AreaConSottoFinestraProva();
    ASSERT_FALSE(semplice.isNull());
    TieneIconeStile();
    const QStyle* applicazione = QApplication::style();
    ASSERT_TRUE(qobject_cast<const StileIconeTenute*>(applicazione));
    TieneIconeStile();
    EXPECT_EQ(QApplication::style(), applicazione) << "lo stile non va steso due volte";
    // The first sub-window makes the icons, the second takes them kept.
    for (int giro = 0; giro < 2; ++giro) {
        QString primo;
        EXPECT_EQ(PixelDiversi(AreaConSottoFinestraProva(), semplice, &primo), 0)
            << "giro " << giro << " " << qPrintable(primo);
    }
}

namespace {

struct FondiStileIconeProva {
    int chiesti = 0;
    void Conta(QStyle::PrimitiveElement e)
    {
        if (e == QStyle::PE_PanelItemViewItem)
            ++chiesti;
    }
};
// The backgrounds a style is asked for, counted over either base.
template <class Base>
class ContaFondiStileIconeProva : public Base {
public:
    FondiStileIconeProva* fondi;
    ContaFondiStileIconeProva(FondiStileIconeProva* f)
        : Base(QStyleFactory::create(QStringLiteral("Fusion")))
        , fondi(f)
    {
    }
    void drawPrimitive(QStyle::PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override
    {
        fondi->Conta(e);
        Base::drawPrimitive(e, o, p, w);
    }
};

} // namespace

TEST_F(StileIconeTenuteProva, LeListeVedonoLoStileDiBase)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    StileIconeTenute tenute(QStyleFactory::create(QStringLiteral("Fusion")));
    StileRigheListe righe(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_EQ(StileDiFondo(&tenute), tenute.baseStyle());
    EXPECT_EQ(StileDiFondo(fusion.get()), fusion.get());
    // Other proxies draw things of their own: they are not looked through.
    EXPECT_EQ(StileDiFondo(&righe), &righe);

    // Under Fusion the lists' cells lay their background themselves; so they do under the
    // proxy, and ask it of any other style.
    const auto fondiChiesti = [](QStyle& stile) {
        QStandardItemModel modello(6, 3);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 3; ++c)
                modello.setItem(r, c, new QStandardItem(QStringLiteral("cella %1").arg(r * 3 + c)));
        QTableView t;
        t.setStyle(&stile);
        t.viewport()->setStyle(&stile);
        t.setModel(&modello);
        t.setItemDelegate(new DelegatoTestiSemplici(&t));
        t.resize(400, 300);
        t.grab();
    };
    FondiStileIconeProva perTenute, perProxy;
    ContaFondiStileIconeProva<StileIconeTenute> contaTenute(&perTenute);
    ContaFondiStileIconeProva<QProxyStyle> contaProxy(&perProxy);
    fondiChiesti(contaTenute);
    fondiChiesti(contaProxy);
    EXPECT_EQ(perTenute.chiesti, 0);
    EXPECT_GE(perProxy.chiesti, 18);

    // Under the application's style so kept, the lists get their own style over a plain Fusion,
    // as they do under Fusion itself.
    TieneIconeStile();
    QTableView vista;
    RigheListaSemplici(&vista);
    const auto* stileVista = dynamic_cast<const StileRigheListe*>(vista.style());
    ASSERT_TRUE(stileVista);
    ASSERT_TRUE(stileVista->baseStyle());
    EXPECT_STREQ(stileVista->baseStyle()->metaObject()->className(), "QFusionStyle");
}
