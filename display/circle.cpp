// Circles and arcs: the midpoint circle, its points picked by direction for
// an arc, and scaled by the aspect.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "display/argument_checks.h"
#include "display/display.h"
#include "display/rounding.h"

namespace display {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kPi = std::numbers::pi;

// Counter-clockwise distance from angle `from` to angle `to`, in [0, 2pi).
double ccwDistance(double from, double to) {
    double d = std::fmod(to - from, kTwoPi);
    if (d < 0) d += kTwoPi;
    return d;
}

// The distance between two directions either way round, for directions
// from 0 to about 2pi.
double distanceAround(double a, double b) {
    const double d = std::abs(a - b);
    return std::min(d, kTwoPi - d);
}

// The direction of an offset, in [0, 2pi): the one an arc's ends are
// compared with.
double directionOf(int right, int up) {
    double angle = std::atan2(static_cast<double>(up), static_cast<double>(right));
    if (angle < 0) angle += kTwoPi;
    return angle;
}

struct CirclePoint {
    int right;  // unscaled offsets, right and up
    int up;
    double angle;
};

// The eight points of one step of the midpoint method, in the order they are
// drawn.
void addEightPoints(std::vector<CirclePoint>& points, int u, int v) {
    const int offsets[8][2] = {{u, v}, {-u, v}, {u, -v}, {-u, -v}, {v, u}, {-v, u}, {v, -u}, {-v, -u}};
    for (const auto& o : offsets) points.push_back({o[0], o[1], 0});
}

// The eight directions of one step from the first one's by symmetry: within
// a few units in the last place of each point's own direction, which only
// the points near an arc's ends need exactly.
void setEightDirections(CirclePoint* eight) {
    const double t = directionOf(eight[0].right, eight[0].up);
    const double directions[8] = {t,           kPi - t,     kTwoPi - t,      kPi + t,
                                  kPi / 2 - t, kPi / 2 + t, 3 * kPi / 2 + t, 3 * kPi / 2 - t};
    for (int i = 0; i < 8; ++i) eight[i].angle = directions[i];
}

std::vector<CirclePoint> midpointCircle(int r) {
    std::vector<CirclePoint> points;
    points.reserve(static_cast<std::size_t>(8 * (r + 1)));
    int u = 0, v = r, d = 1 - r;
    for (;;) {
        addEightPoints(points, u, v);
        if (u >= v) break;
        if (d >= 0) {
            d = d - 2 * v + 2;
            v = v - 1;
        }
        d = d + 2 * u + 3;
        u = u + 1;
    }
    return points;
}

// With angles, a point is drawn when its direction on the unscaled circle
// lies on the arc from start counter-clockwise to end. The first point just
// past each end is drawn too, so that an arc always reaches the straight edge
// that closes it (the protractor's inner arc otherwise stops one pixel short
// of its line and its fill leaks out). Tells whether both such points were
// found closer than `reach` to their ends.
bool pickArcPoints(const std::vector<CirclePoint>& points, ArcAngles arc, double reach, std::vector<bool>& drawn) {
    const double start = arc.start;
    const double end = arc.end;
    const double span = ccwDistance(start, end);
    std::size_t beforeStart = points.size(), pastEnd = points.size();
    double beforeStartGap = kTwoPi, pastEndGap = kTwoPi;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool inside = ccwDistance(start, points[i].angle) <= span;
        drawn[i] = inside;
        if (inside || points.size() < 2) continue;
        const double gapPast = ccwDistance(end, points[i].angle);
        const double gapBefore = ccwDistance(points[i].angle, start);
        if (gapPast < pastEndGap) {
            pastEndGap = gapPast;
            pastEnd = i;
        }
        if (gapBefore < beforeStartGap) {
            beforeStartGap = gapBefore;
            beforeStart = i;
        }
    }
    if (pastEnd < points.size()) drawn[pastEnd] = true;
    if (beforeStart < points.size()) drawn[beforeStart] = true;
    return pastEndGap < reach && beforeStartGap < reach;
}

// How far from an arc's ends a point's direction is taken exactly: more than
// two steps of the circle (a step turns by at most sqrt(2) / (r - 1)), and a
// point farther off is on the same side of both ends whichever way its
// direction is rounded.
constexpr int kSmallestSteppedRadius = 16;
constexpr double kDirectionError = 1e-9;  // far above the symmetry's rounding
double exactReach(int r) { return 4.0 / (r - 1); }

// Marks the points of the arc. The directions come by symmetry, a
// direction a step, and only the points near the ends get their own;
// should the points just past the ends lie farther off (a small circle, an
// arc of almost the whole circle), every point gets its own.
void pickArc(std::vector<CirclePoint>& points, int r, ArcAngles arc, std::vector<bool>& drawn) {
    const auto everyDirectionExactly = [&] {
        for (CirclePoint& p : points) p.angle = directionOf(p.right, p.up);
        pickArcPoints(points, arc, kTwoPi + 1, drawn);
    };
    if (r < kSmallestSteppedRadius) return everyDirectionExactly();
    const double reach = exactReach(r);
    for (std::size_t i = 0; i < points.size(); i += 8) setEightDirections(&points[i]);
    for (CirclePoint& p : points)
        if (distanceAround(p.angle, arc.start) < reach || distanceAround(p.angle, arc.end) < reach)
            p.angle = directionOf(p.right, p.up);
    if (!pickArcPoints(points, arc, reach - 10 * kDirectionError, drawn)) everyDirectionExactly();
}

}  // namespace

void Display::drawCircle(float cx, float cy, float radius, std::optional<int> colour, std::optional<ArcAngles> arc,
                         std::optional<float> aspect) {
    checkDrawing("drawCircle", colour);
    checkArgument(mapRadius(radius) >= 0 && mapRadius(radius) <= 32767, "drawCircle", "radius 0 to 32767 pixels");
    checkArgument(!arc || (arc->start >= 0 && arc->start <= kTwoPi && arc->end >= 0 && arc->end <= kTwoPi),
                  "drawCircle", "angles 0 to 2 pi");
    chargedDrawing([&] {
        traceCircle(mapX(cx), mapY(cy), std::clamp(mapRadius(radius), 0, 32767), colourOr(colour), arc, aspect);
    });
}

void Display::traceCircle(int centreX, int centreY, int r, int c, std::optional<ArcAngles> arc,
                          std::optional<float> aspect) {
    // The aspect decides which axis is scaled and by how much (A / 256).
    const double a = aspect ? static_cast<double>(*aspect) : 187.0 / 256.0;
    const bool scaleHorizontal = a > 1;
    const int A = scaleHorizontal ? toWhole(256.0 / a) : toWhole(256.0 * a);
    const auto scaled = [A](int offset) {
        const int magnitude = (std::abs(offset) * A + 128) / 256;
        return offset < 0 ? -magnitude : magnitude;
    };

    std::vector<CirclePoint> points = midpointCircle(r);
    std::vector<bool> drawn(points.size(), true);
    if (arc) pickArc(points, r, *arc, drawn);

    int stored = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!drawn[i]) continue;
        const int h = scaleHorizontal ? scaled(points[i].right) : points[i].right;
        const int w = scaleHorizontal ? points[i].up : scaled(points[i].up);
        stored += storePixel(centreX + h, centreY - w, c);
    }
    pixelsTouched_ += stored;
    bytesStored_ += stored;
}

}  // namespace display
