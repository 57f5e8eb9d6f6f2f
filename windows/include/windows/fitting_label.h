#pragma once

#include <QLabel>

// A label whose one-line text is always seen whole. Where the text does not fit the label's contents
// at the label's font (a large desktop font, a style sheet's padding), it is drawn in the largest
// smaller font that fits. text() and the accessible name stay the plain text.
class FittingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit FittingLabel(const QString &text = QString(), QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont fittedFont() const;
};
