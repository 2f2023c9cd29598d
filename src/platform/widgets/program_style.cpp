/*
 * Returns an empty icon for the two toolbar extension buttons and passes every other icon request
 * to the underlying style.
 */
#include "platform/widgets/program_style.hpp"

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        return {};
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}
