#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

namespace {

struct Difference
{
    qsizetype pixels = 0;
    int largest = 0; // in any one colour channel, 0 to 255
};

Difference differenceBetween(const QImage &a, const QImage &b)
{
    Difference found;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int difference = std::max({ std::abs(qRed(lineA[x]) - qRed(lineB[x])),
                std::abs(qGreen(lineA[x]) - qGreen(lineB[x])), std::abs(qBlue(lineA[x]) - qBlue(lineB[x])) });
            found.largest = std::max(found.largest, difference);
            if (difference > 0)
                ++found.pixels;
        }
    }
    return found;
}

QImage decoded(const QString &jpeg)
{
    return QImage(jpeg).convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The welcome pictures are painted by assets/artwork/paint_welcome.cpp and committed as JPEGs; nothing in
// the program's build repaints them. A change to the painter without a rerun of assets/make-artwork.sh,
// or a picture edited by hand, leaves the two apart.
//
// Nothing is tolerated: the painter writes the same JPEG, byte for byte, with Qt 6.4 and FreeType 2.12 on
// Debian 12 as with Qt 6.8 and FreeType 2.13 on Debian 13 (libjpeg-turbo 2.1.5 on both), so any pixel
// that differs after decoding is drift, not the platform.
class WelcomeArtworkTest : public QObject
{
    Q_OBJECT

private slots:
    void committedPicturesAreWhatThePainterPaints_data();
    void committedPicturesAreWhatThePainterPaints();
};

void WelcomeArtworkTest::committedPicturesAreWhatThePainterPaints_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("picture");
    QTest::newRow("the picture for ordinary screens") << 1 << QStringLiteral("welcome.jpg");
    QTest::newRow("its twin with twice the detail") << 2 << QStringLiteral("welcome@2x.jpg");
}

void WelcomeArtworkTest::committedPicturesAreWhatThePainterPaints()
{
    QFETCH(int, scale);
    QFETCH(QString, picture);
    const QTemporaryDir paintedIn;
    QVERIFY(paintedIn.isValid());
    const QString repainted = paintedIn.filePath(picture);

    QProcess painter;
    painter.setProcessChannelMode(QProcess::ForwardedChannels);
    painter.start(
        QStringLiteral(WELCOME_PAINTER), { QStringLiteral("--scale"), QString::number(scale), repainted });
    QVERIFY(painter.waitForFinished());
    QCOMPARE(painter.exitStatus(), QProcess::NormalExit);
    QCOMPARE(painter.exitCode(), 0);

    const QImage committed = decoded(QDir(QStringLiteral(COMMITTED_ASSETS)).filePath(picture));
    const QImage fresh = decoded(repainted);
    QVERIFY(!committed.isNull());
    QCOMPARE(fresh.size(), committed.size());
    const Difference difference = differenceBetween(fresh, committed);
    const QString drift = QStringLiteral("%1 pixels differ, by up to %2 in a colour channel: rerun "
                                         "assets/make-artwork.sh and commit the pictures");
    QVERIFY2(difference.pixels == 0,
        qPrintable(drift.arg(QString::number(difference.pixels), QString::number(difference.largest))));
}

QTEST_MAIN(WelcomeArtworkTest)
#include "tst_welcome_artwork.moc"
