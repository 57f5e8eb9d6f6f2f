/*
 * Turns loosely typed settings values into optionals, where empty means that the value had the
 * wrong type or shape, which keeps it apart from a valid false.
 */
#include "desktop/portal_values.h"

#include <QVariant>

namespace {

// The values of org.freedesktop.appearance's settings, as the portal's documentation gives them.
constexpr uint prefersDark = 1;
constexpr uint highContrast = 1;

std::optional<uint> numberIn(const QVariant &value)
{
    // The exact type is required because toUInt() converts: a signed 1 or the text "1" would
    // otherwise pass as 1.
    if (value.metaType() != QMetaType::fromType<uint>())
        return std::nullopt;
    return value.toUInt();
}

} // namespace

std::optional<bool> darkPreferredIn(const QVariant &value)
{
    // This tests whether a number was there, not its value: 0 enters the branch and gives false.
    if (const std::optional<uint> scheme = numberIn(value))
        return *scheme == prefersDark;
    return std::nullopt;
}

std::optional<bool> highContrastIn(const QVariant &value)
{
    if (const std::optional<uint> contrast = numberIn(value))
        return *contrast == highContrast;
    return std::nullopt;
}

std::optional<bool> switchIn(const QVariant &value)
{
    // A number is rejected here, though toBool() would turn 1 into true.
    if (value.metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return value.toBool();
}

std::optional<QColor> accentIn(const QVariant &value)
{
    if (value.metaType() != QMetaType::fromType<QVariantList>())
        return std::nullopt;
    const QVariantList components = value.toList();
    // An empty list ends here, and the indexes below stay in bounds.
    if (components.size() != 3)
        return std::nullopt;
    float rgb[3];
    for (int i = 0; i < 3; ++i) {
        if (components[i].metaType() != QMetaType::fromType<double>())
            return std::nullopt;
        const double component = components[i].toDouble();
        // Not a number fails both.
        if (!(component >= 0 && component <= 1))
            return std::nullopt;
        rgb[i] = float(component);
    }
    return QColor::fromRgbF(rgb[0], rgb[1], rgb[2]);
}
