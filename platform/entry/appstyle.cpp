/*
 * Installs, as the application's style, a proxy over the desktop's style that reports no icons for
 * dialog button-box buttons and passes every other style hint through.
 */
#include "platform/entry/appstyle.h"

#include "platform/drawing/proxystyle.h"

namespace {

class ApplicationStyle : public CProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void AfxInstallApplicationStyle()
{
    QApplication::setStyle(new ApplicationStyle);
}
