// Writes what the scripts that drive the built program need to know about its windows, as bash that
// they source: each window's title, and where each named control sits in its window's client area.
// Read from the windows themselves, so a change to a window's table of places reaches the scripts with
// the next build instead of leaving them clicking beside the buttons.
//
//   write_program_facts OUTPUT
#include "windows/grader.h"
#include "windows/tarnwick_cover.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

namespace {

// Single quotes keep any title or name from being read as shell syntax.
QString quoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

// "LEFT TOP WIDTH HEIGHT" in pixels of the window's client area, whichever frame the control sits in.
QString placeIn(const QWidget *window, const QWidget *control)
{
    const QPoint topLeft = control->mapTo(window, QPoint(0, 0));
    return QStringLiteral("%1 %2 %3 %4")
        .arg(topLeft.x())
        .arg(topLeft.y())
        .arg(control->width())
        .arg(control->height());
}

void describe(QTextStream &out, const QString &name, const QWidget *window)
{
    out << name << "_title=" << quoted(window->windowTitle()) << '\n';
    // -g: a script may source this file from inside a function and still see the places.
    out << "declare -gA " << name << "_controls=(\n";
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        // Qt's own parts of a control carry names of their own, which no script asks for.
        if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_")))
            continue;
        out << "    [" << quoted(control->objectName()) << "]=" << quoted(placeIn(window, control)) << '\n';
    }
    out << ")\n";
}

} // namespace

int main(int argc, char *argv[])
{
    // Run by the build, where there may be no display; the places do not depend on one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: write_program_facts OUTPUT\n", stderr);
        return 2;
    }

    // Made, not shown: the welcome window's hand-over needs an event loop, which never runs here.
    const tarnwick_cover welcome;
    const grader grading;

    QSaveFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "write_program_facts: %s\n", qPrintable(file.errorString()));
        return 1;
    }
    QTextStream out(&file);
    out << "# shellcheck shell=bash disable=SC2034 # for the scripts that source this file\n"
           "# Made by tools/write_program_facts from the built windows. Each place is \"LEFT TOP WIDTH\n"
           "# HEIGHT\" in pixels of its window's client area, by the control's objectName.\n";
    describe(out, QStringLiteral("welcome"), &welcome);
    describe(out, QStringLiteral("grader"), &grading);
    out.flush();
    if (!file.commit()) {
        std::fprintf(stderr, "write_program_facts: %s\n", qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
