#include "gesture/TemplateBank.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "gesture/FloatLanes.h"
#include "gesture/PathMath.h"
#include "gesture/RaceKernels.h"

// No fused multiply-adds (clang on arm64 would fuse): they change results in the last bit.
#ifdef __clang__
#pragma clang fp contract(off)
#endif

namespace GestureRecognizer {

namespace {

constexpr std::size_t kRows = PathMath::kResampledPoints;
// Templates searched side by side; more templates than this are taken chunk by chunk.
constexpr std::size_t kChunk = 64;
constexpr std::size_t kBlockFloats = kRows * kLanes;

// Pruning is only trusted while every coordinate stays below this, where a float
// rotation and distance sum err by far less than the slack below allows for.
constexpr double kBoundLimit = 1e7;
// A lower bound is lowered by this share of the coordinate reach and of itself before it
// is trusted; the true rounding error of a distance is around a hundredth of that.
constexpr double kReachSlack = 1e-4;
constexpr double kRelativeSlack = 1e-4;

constexpr int kOpening = -2;  // the two opening probes are done, no pass made yet
constexpr int kFinished = -1;

bool isFinite(float v) { return std::isfinite(v); }

}  // namespace

// The stroke as every template sees it (see Race::StrokeRows), and what the lower bounds
// need: each point's distance from the centroid, the centroid's own distance from the
// origin, and a bound on every coordinate of a turned point.
struct TemplateBank::Stroke {
    Race::StrokeRows rows;
    alignas(16) float radius[kBlockFloats];  // four times over, like the rows
    float centreOffset = 0.0f;
    double reach = 0.0;
    bool boundable = false;
};

// One chunk's golden-section searches, one entry per template.
struct TemplateBank::Search {
    float f1[kChunk], f2[kChunk];
    int node[kChunk];
    bool inRace[kChunk];
    double lowerBound[kChunk];
};

void TemplateBank::clear() {
    radius_.clear();
    rowX_.clear();
    rowY_.clear();
    pointCount_.clear();
    reach_.clear();
}

void TemplateBank::add(const engine::Vec2* points, std::size_t count) {
    const std::size_t index = pointCount_.size();
    const std::size_t lane = index % kLanes;
    if (lane == 0) {
        radius_.resize(radius_.size() + kBlockFloats, 0.0f);
    }
    const std::size_t block = (index / kLanes) * kBlockFloats;
    const std::size_t rows = std::min(count, kRows);  // a stroke never has more than 64 points
    rowX_.resize(rowX_.size() + kRows, 0.0f);
    rowY_.resize(rowY_.size() + kRows, 0.0f);

    double reach = 0.0;
    bool finite = true;
    for (std::size_t i = 0; i < rows; ++i) {
        const float px = points[i].x;
        const float py = points[i].y;
        radius_[block + i * kLanes + lane] = std::sqrt(px * px + py * py);
        rowX_[index * kRows + i] = px;
        rowY_[index * kRows + i] = py;
        finite = finite && isFinite(px) && isFinite(py);
        reach = std::max(reach, static_cast<double>(std::fabs(px)) + std::fabs(py));
    }
    pointCount_.push_back(count);
    reach_.push_back(finite && reach <= kBoundLimit ? static_cast<float>(reach) : -1.0f);
}

TemplateBank::Match TemplateBank::bestMatch(const engine::Vec2* stroke, std::size_t n,
                                            const GoldenSectionTree& tree) const {
    Match match;
    if (n == 0 || n > kRows || pointCount_.empty()) return match;

    Stroke s;
    Race::StrokeRows& rows = s.rows;
    rows.n = n;
    rows.nAsFloat = static_cast<float>(n);
    const engine::Vec2 c = PathMath::centroid(stroke, n);
    rows.cx = c.x;
    rows.cy = c.y;
    bool finite = isFinite(c.x) && isFinite(c.y);
    double reach = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const float dx = stroke[i].x - c.x;
        const float dy = stroke[i].y - c.y;
        const float firstX = (dx * tree.firstCos() - dy * tree.firstSin()) + c.x;
        const float firstY = (dx * tree.firstSin() + dy * tree.firstCos()) + c.y;
        const float secondX = (dx * tree.secondCos() - dy * tree.secondSin()) + c.x;
        const float secondY = (dx * tree.secondSin() + dy * tree.secondCos()) + c.y;
        const float radius = std::sqrt(dx * dx + dy * dy);
        Lanes::splat(dx).store(rows.dx + i * kLanes);
        Lanes::splat(dy).store(rows.dy + i * kLanes);
        Lanes::splat(firstX).store(rows.firstX + i * kLanes);
        Lanes::splat(firstY).store(rows.firstY + i * kLanes);
        Lanes::splat(secondX).store(rows.secondX + i * kLanes);
        Lanes::splat(secondY).store(rows.secondY + i * kLanes);
        Lanes::splat(radius).store(s.radius + i * kLanes);
        finite = finite && isFinite(dx) && isFinite(dy);
        reach = std::max(reach, static_cast<double>(std::fabs(dx)) + std::fabs(dy));
    }
    // A point that is NaN or infinite before rotation is NaN or infinite after it, at any
    // angle, so every distance is too and nothing can match.
    if (!finite) return match;
    s.reach = reach + std::fabs(c.x) + std::fabs(c.y);
    s.boundable = s.reach <= kBoundLimit;
    s.centreOffset = std::sqrt(c.x * c.x + c.y * c.y);

    float best = std::numeric_limits<float>::max();
    float bestUpper = std::numeric_limits<float>::infinity();
    Search search;
    for (std::size_t first = 0; first < pointCount_.size(); first += kChunk) {
        const std::size_t count = std::min(kChunk, pointCount_.size() - first);
        searchChunk(s, tree, first, count, bestUpper, search);
        for (std::size_t j = 0; j < count; ++j) {
            if (!search.inRace[j]) continue;
            const float d = search.f2[j] < search.f1[j] ? search.f2[j] : search.f1[j];
            if (d < best) {
                best = d;
                match.index = static_cast<int>(first + j);
            }
        }
    }
    match.distance = best;
    return match;
}

void TemplateBank::searchChunk(const Stroke& s, const GoldenSectionTree& tree, std::size_t first,
                               std::size_t count, float& bestUpper, Search& search) const {
    std::size_t candidates[kChunk];
    std::size_t candidateCount = 0;
    for (std::size_t j = 0; j < count; ++j) {
        search.node[j] = kOpening;
        search.inRace[j] = pointCount_[first + j] >= s.rows.n;
        search.lowerBound[j] = -std::numeric_limits<double>::infinity();
        if (search.inRace[j]) candidates[candidateCount++] = j;
    }
    if (!s.boundable) {
        for (std::size_t k = 0; k < candidateCount; k += Race::kWidth)
            race(s, tree, first, candidates + k, std::min(Race::kWidth, candidateCount - k), bestUpper,
                 search);
        return;
    }

    // The search can never end below a bound that holds at every angle: turning the stroke
    // about its centroid keeps each point's distance from it, so a point cannot come closer
    // to a template point than the difference of their distances from the centre. Templates
    // race eight at a time, lowest bound first, which usually finds the winner at once; a
    // template whose bound lies above a distance already reached cannot win, ties included.
    lowerBounds(s, first, count, search);
    std::pair<double, std::size_t> order[kChunk];
    for (std::size_t k = 0; k < candidateCount; ++k) order[k] = {search.lowerBound[candidates[k]], candidates[k]};
    std::sort(order, order + candidateCount);
    std::size_t next = 0;
    while (next < candidateCount) {
        std::size_t block[Race::kWidth];
        std::size_t used = 0;
        for (; next < candidateCount && used < Race::kWidth; ++next) {
            if (order[next].first > bestUpper) break;
            block[used++] = order[next].second;
        }
        if (used == 0) break;
        race(s, tree, first, block, used, bestUpper, search);
    }
    // The bounds are sorted: once one lies above the best distance reached, all the rest do.
    for (; next < candidateCount; ++next) search.inRace[order[next].second] = false;
}

void TemplateBank::lowerBounds(const Stroke& s, std::size_t first, std::size_t count, Search& search) const {
    const Lanes pointCount = Lanes::splat(s.rows.nAsFloat);
    const std::size_t firstBlock = first / kLanes;
    for (std::size_t b = 0; b * kLanes < count; ++b) {
        const float* radius = &radius_[(firstBlock + b) * kBlockFloats];
        Lanes sum = Lanes::splat(0.0f);
        for (std::size_t i = 0; i < s.rows.n; ++i)
            sum = sum + abs(Lanes::load(radius + i * kLanes) - Lanes::load(s.radius + i * kLanes));
        float bound[kLanes];
        (sum / pointCount).store(bound);
        for (std::size_t l = 0; l < kLanes && b * kLanes + l < count; ++l) {
            const std::size_t j = b * kLanes + l;
            const float templateReach = reach_[first + j];
            if (templateReach < 0.0f) continue;  // not trusted: always raced in full
            // Each point's gap, less the centroid's offset from the origin, at worst.
            const double gap = static_cast<double>(bound[l]) - s.centreOffset;
            search.lowerBound[j] = (gap - kReachSlack * (s.reach + templateReach)) * (1.0 - kRelativeSlack);
        }
    }
}

void TemplateBank::race(const Stroke& s, const GoldenSectionTree& tree, std::size_t first,
                        const std::size_t* lane, std::size_t used, float& bestUpper,
                        Search& search) const {
    const std::size_t n = s.rows.n;

    // The racing templates side by side, four rows at a time turned into four columns;
    // idle lanes read a row of zeros.
    static const float kZeroRow[kRows] = {};
    Race::TemplateRows rows;
    for (std::size_t group = 0; group < Race::kWidth; group += kLanes) {
        const float* fromX[kLanes];
        const float* fromY[kLanes];
        for (std::size_t k = 0; k < kLanes; ++k) {
            const bool idle = group + k >= used;
            fromX[k] = idle ? kZeroRow : &rowX_[(first + lane[group + k]) * kRows];
            fromY[k] = idle ? kZeroRow : &rowY_[(first + lane[group + k]) * kRows];
        }
        for (std::size_t i = 0; i < n; i += kLanes) {
            for (auto [from, to] : {std::pair{fromX, rows.x}, std::pair{fromY, rows.y}}) {
                Lanes a = Lanes::load(from[0] + i), b = Lanes::load(from[1] + i);
                Lanes c = Lanes::load(from[2] + i), d = Lanes::load(from[3] + i);
                transpose(a, b, c, d);
                a.store(to + (i + 0) * Race::kWidth + group);
                b.store(to + (i + 1) * Race::kWidth + group);
                c.store(to + (i + 2) * Race::kWidth + group);
                d.store(to + (i + 3) * Race::kWidth + group);
            }
        }
    }

    // The two opening probes are the same angles for every template.
    {
        float f1[Race::kWidth], f2[Race::kWidth];
        Race::openingDistances(s.rows, rows, used, f1, f2);
        for (std::size_t l = 0; l < used; ++l) {
            search.f1[lane[l]] = f1[l];
            search.f2[lane[l]] = f2[l];
        }
    }

    // Then pass after pass, each template at its own angle.
    for (;;) {
        if (s.boundable) {
            for (std::size_t l = 0; l < used; ++l) {
                const std::size_t j = lane[l];
                if (search.inRace[j] && reach_[first + j] >= 0.0f)
                    bestUpper = std::min(bestUpper, std::min(search.f1[j], search.f2[j]));
            }
            for (std::size_t l = 0; l < used; ++l)
                if (search.lowerBound[lane[l]] > bestUpper) search.inRace[lane[l]] = false;
        }
        float laneCos[Race::kWidth], laneSin[Race::kWidth];
        bool evaluate[Race::kWidth];
        bool any = false;
        for (std::size_t l = 0; l < Race::kWidth; ++l) {
            laneCos[l] = 1.0f;
            laneSin[l] = 0.0f;
            evaluate[l] = false;
            if (l >= used) continue;
            const std::size_t j = lane[l];
            if (!search.inRace[j] || search.node[j] == kFinished) continue;
            const int branch = search.f1[j] < search.f2[j] ? 0 : 1;
            int next = kFinished;
            if (search.node[j] == kOpening) {
                if (tree.goesOnAfterOpening()) next = tree.openingNext(branch);
            } else {
                const GoldenSectionTree::Node& here = tree.node(search.node[j]);
                if (here.goesOn) next = here.next[branch];
            }
            search.node[j] = next;
            if (next == kFinished) continue;
            // The closer probe is kept; the new one replaces the other.
            if (branch == 0)
                search.f2[j] = search.f1[j];
            else
                search.f1[j] = search.f2[j];
            laneCos[l] = tree.node(next).cosAngle;
            laneSin[l] = tree.node(next).sinAngle;
            evaluate[l] = true;
            any = true;
        }
        if (!any) return;

        float result[Race::kWidth];
        Race::turnedDistances(s.rows, rows, used, laneCos, laneSin, result);
        for (std::size_t l = 0; l < used; ++l) {
            if (!evaluate[l]) continue;
            const std::size_t j = lane[l];
            if (tree.node(search.node[j]).intoFirst)
                search.f1[j] = result[l];
            else
                search.f2[j] = result[l];
        }
    }
}

}  // namespace GestureRecognizer
