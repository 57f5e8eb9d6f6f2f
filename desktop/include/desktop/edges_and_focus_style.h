#pragma once

#include "desktop/appearance_choice.h"

#include <QColor>
#include <QList>
#include <QProxyStyle>
#include <optional>

// The desktop's own style, with the edges of text boxes, buttons and frames drawn as the program's look
// asks. Strong, where high contrast is wanted: in the colour of the window's text, which stands out from
// the window as the text does, and wider around the control that has the focus. Most styles draw these
// edges in a shade a little off the window's colour, which under high contrast is too faint to find the
// controls by.
//
// Otherwise the control with the focus may get an edge in a shade of the accent colour: styles derive
// theirs from the palette's selection colour, which a dark palette keeps dark for the white text on it,
// and so close to the window's.
class EdgesAndFocusStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Draws with BASE, which it takes over, where it draws nothing of its own.
    explicit EdgesAndFocusStyle(QStyle *base);

    // The focus edge in a shade of LOOK's accent that stands out from what is painted beside it under the
    // palette it is drawn with: the window outside, and inside the face the base style paints for a
    // focused text box or button.
    void setLook(const EdgesLook &look);
    EdgesLook look() const;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;

private:
    // The width of the widest edge drawn, focused; none where the style draws its own.
    std::optional<int> widestEdge() const;
    QColor focusColourOn(const QPalette &palette) const;
    // The colours the base style paints just inside a focused button's edge, under PALETTE.
    QList<QColor> buttonFaceBesideTheEdge(const QPalette &palette) const;
    static void drawEdge(const QStyleOption *option, QPainter *painter, const QColor &colour, int width);

    EdgesLook current;
    // The focus colour last worked out, and the palette it was for.
    mutable std::optional<std::pair<qint64, QColor>> focusColourFor;
};
