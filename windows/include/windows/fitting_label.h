#pragma once

#include <QLabel>
#include <QStringList>

// A label whose one-line text is always seen whole. Where the text does not fit the label's contents
// at the label's font (a large desktop font, a style sheet's padding), it is drawn in the largest
// smaller font that fits. text() and the accessible name stay the plain text.
class FittingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit FittingLabel(const QString &text = QString(), QWidget *parent = nullptr);

    // Texts the label takes on later: one font is chosen to fit them all, so that each shows at the
    // same size.
    void setTextsToFit(const QStringList &texts);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont fittedFont() const;

    QStringList textsToFit;
};
