/*
 * Keeps a window's character set as a dynamic Qt property on the widget and reads it back, falling
 * back to the default when none is set.
 */
#include "common/language/CharacterSet.h"

#include <QVariant>
#include <QWidget>

namespace kavex::language {

namespace {
constexpr char kProperty[] = "characterSet";
}

void setCharacterSet(QWidget& widget, int characterSet)
{
    widget.setProperty(kProperty, characterSet);
}

int characterSet(const QWidget& widget)
{
    const QVariant value = widget.property(kProperty);
    return value.isValid() ? value.toInt() : kDefaultCharset;
}

}  // namespace kavex::language
