/*
 * Builds a font whose family list starts with the requested family and falls back to fixed
 * substitutes.
 */
#include "platform/ui/FontWithSubstitutes.h"

#include <QStringList>

namespace kavex::ui {

QFont fontWithSubstitutes(const QString& family)
{
    QFont font;
    // Verdana gets its own fallback list; any other family gets the second one.
    if (family == QLatin1String("Verdana"))
        font.setFamilies({family, QStringLiteral("DejaVu Sans"), QStringLiteral("Bitstream Vera Sans")});
    else
        font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                          QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    return font;
}

}  // namespace kavex::ui
