#include "desktop/edges_and_focus_style.h"

#include "desktop/dark_look.h"

#include <QImage>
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
// A button as large as the grading window's, whose face the style paints to be looked at.
constexpr QSize sampleButton(96, 32);

} // namespace

EdgesAndFocusStyle::EdgesAndFocusStyle(QStyle *base)
    : QProxyStyle(base)
{
}

void EdgesAndFocusStyle::setLook(const EdgesLook &look)
{
    current = look;
    focusColourFor.reset();
}

EdgesLook EdgesAndFocusStyle::look() const
{
    return current;
}

void EdgesAndFocusStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const bool hasFocus = option->state & State_HasFocus;
    QColor colour;
    int width = 0;
    if (current.strong) {
        colour = option->palette.color(QPalette::WindowText);
        width = hasFocus ? focusedEdgeWidth : edgeWidth;
    } else if (current.focusAccent && hasFocus) {
        colour = focusColourOn(option->palette);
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

int EdgesAndFocusStyle::pixelMetric(
    PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const int styles = QProxyStyle::pixelMetric(metric, option, widget);
    // A text box's contents stand a pixel clear of its widest edge, focused or not: the text cursor at the
    // start of the text would otherwise touch the edge, in the same colour, and be lost in it.
    const std::optional<int> widest = widestEdge();
    if (widest && metric == PM_DefaultFrameWidth && qobject_cast<const QLineEdit *>(widget))
        return std::max(styles, *widest + 1);
    return styles;
}

std::optional<int> EdgesAndFocusStyle::widestEdge() const
{
    if (current.strong)
        return focusedEdgeWidth;
    if (current.focusAccent)
        return focusColourWidth;
    return std::nullopt;
}

QColor EdgesAndFocusStyle::focusColourOn(const QPalette &palette) const
{
    // Every widget without a palette of its own draws with the application's, and shares its key.
    if (!focusColourFor || focusColourFor->first != palette.cacheKey()) {
        const QColor colour = focusColour(*current.focusAccent, palette, buttonFaceBesideTheEdge(palette));
        focusColourFor = { palette.cacheKey(), colour };
    }
    return focusColourFor->second;
}

QList<QColor> EdgesAndFocusStyle::buttonFaceBesideTheEdge(const QPalette &palette) const
{
    QList<QColor> face;
    // Resting, under the mouse, and pressed: each face the focused button may show.
    const State faces[] = { State_Raised, State_Raised | State_MouseOver, State_Sunken };
    for (const State state : faces) {
        QStyleOptionButton button;
        button.rect = QRect(QPoint(0, 0), sampleButton);
        button.palette = palette;
        button.state = State_Enabled | State_Active | State_HasFocus | state;
        QImage painted(sampleButton, QImage::Format_ARGB32_Premultiplied);
        painted.fill(palette.color(QPalette::Window));
        QPainter painter(&painted);
        baseStyle()->drawPrimitive(PE_PanelButtonCommand, &button, &painter);
        painter.end();
        // Along the inside of the edge, clear of the rounded corners.
        const QRect inside
            = button.rect.adjusted(focusColourWidth, focusColourWidth, -focusColourWidth, -focusColourWidth);
        for (int x = inside.left() + focusColourWidth; x < inside.right() - focusColourWidth; ++x)
            face << painted.pixelColor(x, inside.top()) << painted.pixelColor(x, inside.bottom());
        for (int y = inside.top() + focusColourWidth; y < inside.bottom() - focusColourWidth; ++y)
            face << painted.pixelColor(inside.left(), y) << painted.pixelColor(inside.right(), y);
    }
    std::ranges::sort(face, {}, &QColor::rgba);
    face.erase(std::unique(face.begin(), face.end()), face.end());
    return face;
}

void EdgesAndFocusStyle::drawEdge(
    const QStyleOption *option, QPainter *painter, const QColor &colour, int width)
{
    const QRect outer = option->rect;
    painter->fillRect(outer.left(), outer.top(), outer.width(), width, colour);
    painter->fillRect(outer.left(), outer.bottom() + 1 - width, outer.width(), width, colour);
    painter->fillRect(outer.left(), outer.top(), width, outer.height(), colour);
    painter->fillRect(outer.right() + 1 - width, outer.top(), width, outer.height(), colour);
}
