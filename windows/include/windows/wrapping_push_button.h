#pragma once

#include <QPushButton>

// A push button whose caption wraps onto as many lines as its height allows. QPushButton never wraps,
// so the caption is drawn here; text() and the accessible name stay the plain caption. Where even the
// wrapped caption does not fit, it is drawn in the largest smaller font that does.
class WrappingPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WrappingPushButton(const QString &text, QWidget *parent = nullptr);

    // The area the caption wraps within, and the font it is drawn in there, for the button as it is now.
    QRect captionArea() const;
    QFont captionFont() const;

    static constexpr int captionFlags = Qt::AlignCenter | Qt::TextWordWrap;

protected:
    void paintEvent(QPaintEvent *event) override;
};
