#pragma once

#include <QPushButton>

// A push button whose caption is always seen whole: it wraps onto as many lines as the button's height
// allows, and where even that does not fit (a large desktop font, a style sheet's padding) it is drawn in
// the largest smaller font that does. QPushButton never wraps, so the caption is drawn here; text() and
// the accessible name stay the plain caption.
class WrappingPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WrappingPushButton(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect captionArea() const;
    QFont captionFont() const;
};
