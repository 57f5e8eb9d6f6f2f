#include "windows/wrapping_push_button.h"

#include "windows/font_fitting.h"

#include <QStyleOptionButton>
#include <QStylePainter>

WrappingPushButton::WrappingPushButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

QRect WrappingPushButton::captionArea() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

// Worked out afresh from the button's size, font and caption, so that it can never lag behind any of them.
QFont WrappingPushButton::captionFont() const
{
    const QRect area = captionArea();
    return largestFittingFont(font(), [&](const QFontMetrics &metrics) {
        return area.contains(metrics.boundingRect(area, captionFlags, text()));
    });
}

void WrappingPushButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear(); // the style draws the bevel and focus; the caption is ours
    painter.drawControl(QStyle::CE_PushButton, option);

    painter.setFont(captionFont());
    painter.drawItemText(captionArea(), captionFlags, palette(), isEnabled(), text(), QPalette::ButtonText);
}
