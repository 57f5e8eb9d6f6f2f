#pragma once

#include <QColor>
#include <QProxyStyle>
#include <optional>

// The desktop's own style, with the edges of text boxes, buttons and frames drawn strong where high
// contrast is wanted: in the colour of the window's text, which stands out from the window as the text
// does, and wider around the control that has the focus. Most styles draw these edges in a shade a little
// off the window's colour, which under high contrast is too faint to find the controls by.
//
// Where high contrast is not wanted, the control with the focus may get an edge in a focus colour of the
// program's instead: styles derive theirs from the palette's selection colour, which a dark palette keeps
// dark for the white text on it, and so close to the window's.
class StrongEdgesStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Draws with BASE, which it takes over, where it draws nothing of its own.
    explicit StrongEdgesStyle(QStyle *base);

    void setStrong(bool strong);
    bool isStrong() const;
    // None: the style's own focus edge.
    void setFocusColour(std::optional<QColor> colour);
    std::optional<QColor> focusColour() const;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;

private:
    // The width of the widest edge drawn, focused; none where the style draws its own.
    std::optional<int> widestEdge() const;
    static void drawEdge(const QStyleOption *option, QPainter *painter, const QColor &colour, int width);

    bool strong = false;
    std::optional<QColor> focused;
};
