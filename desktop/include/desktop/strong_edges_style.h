#pragma once

#include <QProxyStyle>

// The desktop's own style, with the edges of text boxes, buttons and frames drawn strong where high
// contrast is wanted: in the colour of the window's text, which stands out from the window as the text
// does, and wider around the control that has the focus. Most styles draw these edges in a shade a little
// off the window's colour, which under high contrast is too faint to find the controls by.
class StrongEdgesStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Draws with BASE, which it takes over, where it draws nothing of its own.
    explicit StrongEdgesStyle(QStyle *base);

    void setStrong(bool strong);
    bool isStrong() const;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;

private:
    static void drawEdge(const QStyleOption *option, QPainter *painter);

    bool strong = false;
};
