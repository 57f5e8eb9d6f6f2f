#include "windows/window_sizing.h"

#include "windows/layout_magnification.h"

#include <algorithm>
#include <cstdlib>

namespace window_sizing {
namespace {

bool sizedByTheDesktop(Qt::WindowStates states)
{
    return states & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

bool isTheWindowsOwn(QSize clientArea, const Given &given)
{
    if (given.clientArea.isEmpty())
        return true;
    const QSize off = clientArea - given.clientArea;
    return std::abs(off.width()) <= windowManagerLeeway && std::abs(off.height()) <= windowManagerLeeway;
}

bool appears(const Situation &situation)
{
    return situation.happening == Happening::Created
        || (situation.happening == Happening::Shown && !situation.given.hasBeenShown);
}

// Also where the font changed while the desktop sized the window.
bool sizedForAnotherFont(const Situation &situation)
{
    return !qFuzzyCompare(situation.wanted, situation.given.wanted);
}

bool holds(QSize clientArea, QSize controls)
{
    return controls.width() <= clientArea.width() && controls.height() <= clientArea.height();
}

// The room for the client area from where the window stands to the far corner of the free area: a window
// no larger lies wholly within the free area, and so on the screen it is on. None where the window does
// not stand within the free area at all.
QSize roomWhereItStands(const Situation &situation)
{
    if (!situation.freeArea.contains(situation.frameTopLeft))
        return { 0, 0 };
    const QPoint farCorner = situation.freeArea.bottomRight() + QPoint(1, 1);
    const QPoint reach = farCorner - situation.frameTopLeft;
    return QSize(reach.x(), reach.y()) - situation.frame;
}

// Shrinks to `fitting` at once; grows towards it only as far as the window, where it stands, stays
// within the free area.
qreal followingTheRoom(const Situation &situation, qreal fitting)
{
    const qreal had = situation.given.magnification;
    if (fitting <= had)
        return fitting;
    const qreal inPlace
        = magnificationThatFits(fitting, twips::toPixels(situation.designed), roomWhereItStands(situation));
    return std::max(had, inPlace);
}

// The size the window gives itself, if any, and the magnification it lays its controls out at; and
// whether a size the user gave holds the controls of a font it had not held yet.
struct Sizing
{
    std::optional<QSize> clientArea;
    qreal magnification;
    bool holdsANewFont = false;
};

Sizing sizeFor(const Situation &situation)
{
    const QSize designed = twips::toPixels(situation.designed);
    if (sizedByTheDesktop(situation.states))
        return { std::nullopt, magnificationThatFits(situation.wanted, designed, situation.clientArea) };

    const qreal fitting
        = magnificationThatFits(situation.wanted, designed, situation.freeArea.size() - situation.frame);
    if (!isTheWindowsOwn(situation.clientArea, situation.given)) {
        const QSize magnified = twips::toPixels(situation.designed, fitting);
        const bool newFont = situation.happening == Happening::FontChanged || sizedForAnotherFont(situation);
        if (!newFont)
            return { std::nullopt, fitting };
        if (!holds(situation.clientArea, magnified))
            return { magnified, fitting };
        // Told it is back in the normal state, the window may still have the size the desktop gave it, which
        // holds any controls; the size the user left it at comes after, and is the one to hold them.
        return { std::nullopt, fitting, situation.clientArea != situation.given.desktopsSize };
    }

    // Given anew even at the same size, the window learns that it has been sized for this font.
    if (sizedForAnotherFont(situation))
        return { twips::toPixels(situation.designed, fitting), fitting };
    const qreal magnification = appears(situation) ? fitting : followingTheRoom(situation, fitting);
    const QSize size = twips::toPixels(situation.designed, magnification);
    if (size == situation.given.clientArea)
        return { std::nullopt, magnification };
    return { size, magnification };
}

} // namespace

Decision decide(const Situation &situation)
{
    const auto [clientArea, magnification, holdsANewFont] = sizeFor(situation);
    Given given = situation.given;
    given.hasBeenShown = given.hasBeenShown || situation.happening == Happening::Shown;
    if (clientArea) {
        given.clientArea = *clientArea;
        given.magnification = magnification;
        given.wanted = situation.wanted;
    } else if (holdsANewFont) {
        // A later resize of the user's is kept even where it cuts the controls.
        given.wanted = situation.wanted;
    }
    if (sizedByTheDesktop(situation.states))
        given.desktopsSize = situation.clientArea;
    return { clientArea, magnification, given };
}

} // namespace window_sizing
