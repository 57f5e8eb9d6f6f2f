#include "windows/wrapping_push_button.h"

#include "windows/font_fitting.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int captionFlags = Qt::AlignCenter | Qt::TextWordWrap;
} // namespace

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

// Worked out afresh from the button's size, font, style and caption at each paint, so that it can never
// lag behind any of them.
QFont WrappingPushButton::captionFont() const
{
    const QRect area = captionArea();
    return largestFittingFont(font(), [&](const QFont &candidate) {
        return area.contains(QFontMetrics(candidate, this).boundingRect(area, captionFlags, text()));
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
