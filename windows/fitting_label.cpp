#include "windows/fitting_label.h"

#include "windows/font_fitting.h"

#include <QPainter>
#include <QStyle>

FittingLabel::FittingLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

// Worked out afresh from the label's font, contents and text at each paint, so that it follows any
// change of desktop font, style sheet or style without being told.
QFont FittingLabel::fittedFont() const
{
    const QRect area = contentsRect();
    return largestFittingFont(font(), [&](const QFont &candidate) {
        const QFontMetrics metrics(candidate, this);
        // The ink as well as the advance, with a pixel to spare: a last letter may reach past its
        // advance, and one that touches the edge looks cut.
        const QRect ink = metrics.boundingRect(text());
        return metrics.horizontalAdvance(text()) <= area.width() && ink.right() < area.width() - 1
            && metrics.height() <= area.height();
    });
}

void FittingLabel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event); // the frame, where a style or a style sheet gives the label one

    QPainter painter(this);
    painter.setFont(fittedFont());
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
        palette(), isEnabled(), text(), foregroundRole());
}
