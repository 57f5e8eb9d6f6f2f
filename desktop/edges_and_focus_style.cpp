#include "desktop/strong_edges_style.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace {

// In device-independent pixels, which Qt scales on high-DPI screens.
constexpr int edgeWidth = 1;
// Three times as wide: the focus is seen at a glance, not only by the text cursor or a tint.
constexpr int focusedEdgeWidth = 3;
// The focus edge in its own colour, where the other edges are the style's: two pixels, as wide as the
// focus indicators the accessibility guidelines call enough (WCAG 2.2, 2.4.13).
constexpr int focusColourWidth = 2;

} // namespace

StrongEdgesStyle::StrongEdgesStyle(QStyle *base)
    : QProxyStyle(base)
{
}

void StrongEdgesStyle::setStrong(bool newStrong)
{
    strong = newStrong;
}

bool StrongEdgesStyle::isStrong() const
{
    return strong;
}

void StrongEdgesStyle::setFocusColour(std::optional<QColor> colour)
{
    focused = colour;
}

std::optional<QColor> StrongEdgesStyle::focusColour() const
{
    return focused;
}

void StrongEdgesStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const bool hasFocus = option->state & State_HasFocus;
    QColor colour;
    int width = 0;
    if (strong) {
        colour = option->palette.color(QPalette::WindowText);
        width = hasFocus ? focusedEdgeWidth : edgeWidth;
    } else if (focused && hasFocus) {
        colour = *focused;
        width = focusColourWidth;
    } else {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    switch (element) {
    case PE_FrameLineEdit:
    case PE_FrameGroupBox:
        // The style's own edge would show beside this one.
        drawEdge(option, painter, colour, width);
        break;
    case PE_PanelButtonCommand:
        // The button's face stays the style's.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        drawEdge(option, painter, colour, width);
        break;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        break;
    }
}

int StrongEdgesStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const int styles = QProxyStyle::pixelMetric(metric, option, widget);
    // A text box's contents stand a pixel clear of its widest edge, focused or not: the text cursor at the
    // start of the text would otherwise touch the edge, in the same colour, and be lost in it.
    const std::optional<int> widest = widestEdge();
    if (widest && metric == PM_DefaultFrameWidth && qobject_cast<const QLineEdit *>(widget))
        return std::max(styles, *widest + 1);
    return styles;
}

std::optional<int> StrongEdgesStyle::widestEdge() const
{
    if (strong)
        return focusedEdgeWidth;
    if (focused)
        return focusColourWidth;
    return std::nullopt;
}

void StrongEdgesStyle::drawEdge(
    const QStyleOption *option, QPainter *painter, const QColor &colour, int width)
{
    const QRect outer = option->rect;
    painter->fillRect(outer.left(), outer.top(), outer.width(), width, colour);
    painter->fillRect(outer.left(), outer.bottom() + 1 - width, outer.width(), width, colour);
    painter->fillRect(outer.left(), outer.top(), width, outer.height(), colour);
    painter->fillRect(outer.right() + 1 - width, outer.top(), width, outer.height(), colour);
}
