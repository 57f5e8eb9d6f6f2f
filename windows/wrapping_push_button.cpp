#include "windows/wrapping_push_button.h"

#include "windows/font_fitting.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

WrappingPushButton::WrappingPushButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    fitCaption();
}

QRect WrappingPushButton::captionArea() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

void WrappingPushButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear(); // the style draws the bevel and focus; the caption is ours
    painter.drawControl(QStyle::CE_PushButton, option);

    painter.setFont(m_captionFont);
    painter.drawItemText(captionArea(), captionFlags, palette(), isEnabled(), text(), QPalette::ButtonText);
}

void WrappingPushButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    fitCaption();
}

void WrappingPushButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitCaption();
}

void WrappingPushButton::fitCaption()
{
    const QRect area = captionArea();
    m_captionFont = largestFittingFont(font(), [&](const QFontMetrics &metrics) {
        return area.contains(metrics.boundingRect(area, captionFlags, text()));
    });
    update();
}
