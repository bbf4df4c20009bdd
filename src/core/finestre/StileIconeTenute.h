#pragma once
// The application's style with the title bars' standard icons made once.

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

// Every sub-window asks its style for the icons of its title bar and system menu as it is made;
// the common style loads them from images each time. These icons depend on the style alone
// (nor the widget nor, asked without an option, anything else), so the first answer is kept.
// Everything else goes to the base style as it stands.
class StileIconeTenute : public QProxyStyle {
    Q_OBJECT
public:
    explicit StileIconeTenute(QStyle* base);

    QIcon standardIcon(StandardPixmap icona, const QStyleOption* opzione = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QHash<int, QIcon> tenute_;
};

// The style that draws for stile: the base of a StileIconeTenute, which draws nothing of its own;
// stile itself otherwise.
const QStyle* StileDiFondo(const QStyle* stile);

// The application's style laid under a StileIconeTenute, once.
void TieneIconeStile();
