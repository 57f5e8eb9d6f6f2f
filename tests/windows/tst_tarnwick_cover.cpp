#include "windows/grader.h"
#include "windows/tarnwick_cover.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <optional>

namespace {

struct JpegFrame
{
    quint8 startOfFrame = 0; // the marker's low byte: 0xC0 is baseline, 0xC2 progressive
    int precision = 0;
    int width = 0;
    int height = 0;
    int components = 0;
};

// Walks the JPEG's segments up to its frame header, which says how the picture is coded.
std::optional<JpegFrame> jpegFrame(const QByteArray &jpeg)
{
    const auto byte = [&jpeg](qsizetype at) { return quint8(jpeg.at(at)); };
    const auto word = [&byte](qsizetype at) { return byte(at) << 8 | byte(at + 1); };

    constexpr quint8 markerPrefix = 0xFF;
    constexpr quint8 startOfImage = 0xD8;
    if (jpeg.size() < 4 || byte(0) != markerPrefix || byte(1) != startOfImage)
        return std::nullopt;

    for (qsizetype at = 2; at + 9 < jpeg.size(); at += 2 + word(at + 2)) {
        if (byte(at) != markerPrefix)
            return std::nullopt;
        const quint8 marker = byte(at + 1);
        // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which are not frame headers.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return JpegFrame { marker, byte(at + 4), word(at + 7), word(at + 5), byte(at + 9) };
    }
    return std::nullopt;
}

constexpr int welcomeMilliseconds = 8000;
// Only a failing run waits this long, so it can be generous enough for a machine that is very busy.
constexpr int handOverPatience = welcomeMilliseconds + 30000;

QList<grader *> graderWindows()
{
    QList<grader *> found;
    for (QWidget *topLevel : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<grader *>(topLevel))
            found << window;
    }
    return found;
}

// Calls a function as the window it watches is hidden.
class FocusAtHide : public QObject
{
public:
    explicit FocusAtHide(std::function<void()> call)
        : onHide(std::move(call))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            onHide();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onHide;
};

} // namespace

class TarnwickCoverTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void embeddedPicturesAreBaselineColourJpegs_data();
    void embeddedPicturesAreBaselineColourJpegs();
    void showsThePictureAtItsNaturalSize();
    void welcomeTimerIsAPreciseSingleShotOfEightSeconds();
    void handsOverToAnEmptyGraderAfterEightSeconds();
    void handOverReusesAnExistingGrader();
    void welcomeStaysUntilTheGraderHasTheFocus();
    void closingEarlyEndsWithoutAGrader();

private:
    QTimer *timer() const { return cover->findChild<QTimer *>("Timer1"); }

    QPointer<tarnwick_cover> cover;
    // Started before the window, and with it the welcome timer, is built: the wait measured from here
    // can only be longer than the timer's, however long the building takes on a busy machine.
    QElapsedTimer sinceBuilding;
};

void TarnwickCoverTest::init()
{
    sinceBuilding.start();
    cover = new tarnwick_cover;
    cover->show();
    QVERIFY(QTest::qWaitForWindowExposed(cover));
}

void TarnwickCoverTest::cleanup()
{
    delete cover;
    qDeleteAll(graderWindows());
}

void TarnwickCoverTest::embeddedPicturesAreBaselineColourJpegs_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::newRow("the picture for ordinary screens") << ":/welcome.jpg" << QSize(800, 600);
    QTest::newRow("its twin with twice the detail, for high-DPI screens")
        << ":/welcome@2x.jpg" << QSize(1600, 1200);
}

void TarnwickCoverTest::embeddedPicturesAreBaselineColourJpegs()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);

    QFile picture(resource);
    QVERIFY(picture.open(QIODevice::ReadOnly));
    const std::optional<JpegFrame> frame = jpegFrame(picture.readAll());
    QVERIFY(frame);
    QCOMPARE(frame->startOfFrame, quint8(0xC0));
    QCOMPARE(frame->precision, 8);
    QCOMPARE(frame->components, 3);
    QCOMPARE(QSize(frame->width, frame->height), size);

    const QImage decoded(resource);
    QCOMPARE(decoded.size(), size);
    QVERIFY(!decoded.isGrayscale());
}

void TarnwickCoverTest::showsThePictureAtItsNaturalSize()
{
    QCOMPARE(cover->windowTitle(), "Welcome to Tarnwick Grader");
    QCOMPARE(cover->size(), QSize(409, 339));

    const auto *picture = cover->findChild<QLabel *>("Image1");
    QVERIFY(picture);
    QCOMPARE(picture->geometry(), QRect(0, 0, 800, 600));
    QCOMPARE(picture->pixmap().deviceIndependentSize(), QSizeF(800, 600));
    QVERIFY(!picture->hasScaledContents());

    // Each device pixel shows a pixel painted for it: at two device pixels to a logical one the
    // 1600x1200 twin, not the 800x600 picture blown up.
    // Qt takes an empty factor for none, as the test's environment gives it.
    const qreal scale = qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")
        ? 1.0
        : qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    QCOMPARE(cover->devicePixelRatioF(), scale);
    const QString painted = scale > 1 ? QStringLiteral(":/welcome@2x.jpg") : QStringLiteral(":/welcome.jpg");
    QCOMPARE(picture->pixmap().size(), QSizeF(QSizeF(800, 600) * scale).toSize());
    QCOMPARE(picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
        QImage(painted).convertToFormat(QImage::Format_RGB32));

    // A larger window shows more of the picture, never a stretched one.
    cover->resize(1000, 700);
    QVERIFY(QTest::qWaitFor([&] { return cover->size() == QSize(1000, 700); }));
    QCOMPARE(picture->geometry(), QRect(0, 0, 800, 600));
}

// The hand-over below waits for the timer and can only tell that it did not fire early; these bound the
// wait from above too, whatever the load on the machine.
void TarnwickCoverTest::welcomeTimerIsAPreciseSingleShotOfEightSeconds()
{
    const QTimer *welcomeTimer = timer();
    QVERIFY(welcomeTimer);
    QVERIFY(welcomeTimer->isActive());
    QCOMPARE(welcomeTimer->interval(), welcomeMilliseconds);
    QVERIFY(welcomeTimer->isSingleShot());
    // A coarse timer may fire up to 5 % (400 ms) early, which a single timed run rarely shows.
    QCOMPARE(welcomeTimer->timerType(), Qt::PreciseTimer);
}

void TarnwickCoverTest::handsOverToAnEmptyGraderAfterEightSeconds()
{
    // Clicks and keys while the welcome shows change nothing and do not cut the wait short.
    QTest::mouseClick(cover->findChild<QLabel *>("Image1"), Qt::LeftButton);
    QTest::keyClick(cover, Qt::Key_Return);
    QTest::keyClick(cover, Qt::Key_Space);
    QTest::keyClick(cover, Qt::Key_Escape);
    QVERIFY(cover && cover->isVisible());
    QVERIFY(graderWindows().isEmpty());

    QVERIFY(QTest::qWaitFor([&] { return !cover; }, handOverPatience));
    QVERIFY(sinceBuilding.elapsed() >= welcomeMilliseconds);

    const QList<grader *> graders = graderWindows();
    QCOMPARE(graders.size(), 1);
    grader *opened = graders.first();
    QVERIFY(opened->isVisible());
    QVERIFY(!opened->isModal());
    QVERIFY(QTest::qWaitForWindowActive(opened));
    for (const QLineEdit *box : opened->findChildren<QLineEdit *>())
        QVERIFY(box->text().isEmpty());
    QCOMPARE(QApplication::focusWidget()->objectName(), "txtQuiz(0)");
}

void TarnwickCoverTest::handOverReusesAnExistingGrader()
{
    auto *existing = new grader;
    timer()->start(1); // the hand-over itself is what is tested here, not the wait before it

    QVERIFY(QTest::qWaitFor([&] { return !cover; }));
    QCOMPARE(graderWindows(), QList<grader *> { existing });
    QVERIFY(existing->isVisible());
}

// Closed before the grading window has the focus, the welcome window would leave the desktop to focus
// another program's window in between.
void TarnwickCoverTest::welcomeStaysUntilTheGraderHasTheFocus()
{
    QVERIFY(QTest::qWaitForWindowActive(cover));
    std::optional<bool> graderFocusedAtClose;
    FocusAtHide watch([&] {
        const QList<grader *> graders = graderWindows();
        const QWindow *focused = QGuiApplication::focusWindow();
        graderFocusedAtClose = graders.size() == 1 && focused == graders.first()->windowHandle();
    });
    cover->installEventFilter(&watch);
    timer()->start(1);

    QVERIFY(QTest::qWaitFor([&] { return !cover; }));
    QVERIFY(graderFocusedAtClose.has_value());
    QVERIFY(*graderFocusedAtClose);
}

void TarnwickCoverTest::closingEarlyEndsWithoutAGrader()
{
    const QPointer<QTimer> welcomeTimer = timer();

    QVERIFY(cover->close());

    QVERIFY(QTest::qWaitFor([&] { return !cover; }));
    QVERIFY(!welcomeTimer); // the timer goes with its window and never opens the grader
    QVERIFY(graderWindows().isEmpty());
    // With no window left open, the application quits on its last window closing.
    for (const QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(!window->isVisible());
}

QTEST_MAIN(TarnwickCoverTest)
#include "tst_tarnwick_cover.moc"
