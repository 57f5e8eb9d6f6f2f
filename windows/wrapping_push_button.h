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

    // The area the caption wraps within, and the font it is drawn in there.
    QRect captionArea() const;
    QFont captionFont() const { return m_captionFont; }

    static constexpr int captionFlags = Qt::AlignCenter | Qt::TextWordWrap;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitCaption();

    QFont m_captionFont;
};
