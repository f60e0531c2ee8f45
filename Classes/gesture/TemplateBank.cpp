#include "gesture/TemplateBank.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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
// The bound kernels take templates eight at a time.
constexpr std::size_t kBoundLanes = 8;

// Pruning is only trusted while every coordinate stays below this, where a float
// rotation and distance sum err by far less than the slack below allows for.
constexpr double kBoundLimit = 1e7;
// A lower bound is lowered by this share of the coordinate reach and of itself before it
// is trusted; the true rounding error of a distance is around a hundredth of that.
constexpr double kReachSlack = 1e-4;
constexpr double kRelativeSlack = 1e-4;

bool isFinite(float v) { return std::isfinite(v); }

// The Race::kWidth smallest keys, in ascending order, into lowest; where there are fewer
// keys, the rest of lowest is the largest key of all. Each key is carried through the
// list with min and max alone: the bounds come in no order, and jumps on them would be
// mispredicted.
void lowestKeys(const std::uint64_t* keys, std::size_t count, std::uint64_t* lowest) {
    std::uint64_t list[Race::kWidth];
    for (std::uint64_t& slot : list) slot = std::numeric_limits<std::uint64_t>::max();
    for (std::size_t k = 0; k < count; ++k) {
        std::uint64_t carried = keys[k];
        for (std::uint64_t& slot : list) {
            const std::uint64_t larger = slot > carried ? slot : carried;
            slot = slot > carried ? carried : slot;
            carried = larger;
        }
    }
    for (std::size_t p = 0; p < Race::kWidth; ++p) lowest[p] = list[p];
}

// a when take is true, else b, without a jump.
float pick(bool take, float a, float b) {
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(take);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(a) & mask) | (std::bit_cast<std::uint32_t>(b) & ~mask));
}

// A bound computed in floats, lowered by far more than the float error of the bound and
// of the distances it bounds, then rounded to a float no larger. `reach` bounds every
// coordinate of the stroke and of the template together.
float lowered(double bound, double reach) {
    const double safe = (bound - kReachSlack * reach) * (1.0 - kRelativeSlack);
    return static_cast<float>(safe - std::fabs(safe) * 0x1p-20 - 0x1p-100);
}

// Sorting keys: a float's bits, turned so that unsigned order is the float order
// (negative values and -inf included), above the template's place in its chunk.
std::uint64_t orderKey(float bound, std::size_t index) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(bound);
    const std::uint32_t ordered = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    return (static_cast<std::uint64_t>(ordered) << 32) | index;
}

}  // namespace

// The stroke as every template sees it (see Race::StrokeRows), and what the lower bounds
// need: each point's distance from the centroid, the centroid's own distance from the
// origin, and a bound on every coordinate of a turned point.
struct TemplateBank::Stroke {
    Race::StrokeRows rows;
    float radius[kRows];
    float centreOffset = 0.0f;
    double reach = 0.0;
    bool boundable = false;
    // A full 64-point stroke probed at no more angles than the group bound takes; its
    // group sums are turned the first time a template needs them.
    bool grouped = false;
    bool groupsTurned = false;
    Bounds::TurnedGroups groups;
};

// One chunk's golden-section searches, one entry per template.
struct TemplateBank::Chunk {
    float distance[kChunk];  // the search's answer, where inRace
    bool inRace[kChunk];     // compared in full; false when it cannot be compared or cannot win
    float lowerBound[kChunk];
};

void TemplateBank::clear() {
    radius_.clear();
    radiusStride_ = 0;
    rowX_.clear();
    rowY_.clear();
    pointCount_.clear();
    groupX_.clear();
    groupY_.clear();
    grouped_.clear();
    reach_.clear();
}

void TemplateBank::add(const engine::Vec2* points, std::size_t count) {
    const std::size_t index = pointCount_.size();
    const std::size_t rows = std::min(count, kRows);  // a stroke never has more than 64 points
    rowX_.resize(rowX_.size() + kRows, 0.0f);
    rowY_.resize(rowY_.size() + kRows, 0.0f);

    // Templates are added once, before the first stroke: the radii are laid out afresh.
    const std::size_t stride = (index + 1 + kBoundLanes - 1) / kBoundLanes * kBoundLanes;
    if (stride != radiusStride_) {
        std::vector<float> wider(kRows * stride, 0.0f);
        for (std::size_t i = 0; i < kRows; ++i)
            for (std::size_t t = 0; t < index; ++t) wider[i * stride + t] = radius_[i * radiusStride_ + t];
        radius_ = std::move(wider);
        radiusStride_ = stride;
    }

    double reach = 0.0;
    bool finite = true;
    for (std::size_t i = 0; i < rows; ++i) {
        const float px = points[i].x;
        const float py = points[i].y;
        radius_[i * radiusStride_ + index] = std::sqrt(px * px + py * py);
        rowX_[index * kRows + i] = px;
        rowY_[index * kRows + i] = py;
        finite = finite && isFinite(px) && isFinite(py);
        reach = std::max(reach, static_cast<double>(std::fabs(px)) + std::fabs(py));
    }
    pointCount_.push_back(count);
    grouped_.push_back(rows == kRows);
    for (std::size_t g = 0; g < Bounds::kGroups; ++g) {
        float sumX = 0.0f, sumY = 0.0f;
        for (std::size_t i = g * Bounds::kPointsPerGroup; i < (g + 1) * Bounds::kPointsPerGroup && i < rows; ++i) {
            sumX += points[i].x;
            sumY += points[i].y;
        }
        groupX_.push_back(sumX);
        groupY_.push_back(sumY);
    }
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
    // Four points at a time; each lane does what the one-point code does.
    const Lanes cx = Lanes::splat(c.x), cy = Lanes::splat(c.y);
    const Lanes firstCos = Lanes::splat(tree.firstCos()), firstSin = Lanes::splat(tree.firstSin());
    const Lanes secondCos = Lanes::splat(tree.secondCos()), secondSin = Lanes::splat(tree.secondSin());
    Lanes notFinite = Lanes::splat(0.0f);  // v - v: 0 for a finite v, NaN otherwise
    Lanes farthest = Lanes::splat(0.0f);
    std::size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        Lanes x, y;
        splitPairs(&stroke[i].x, x, y);
        const Lanes dx = x - cx;
        const Lanes dy = y - cy;
        dx.store(rows.dx + i);
        dy.store(rows.dy + i);
        ((dx * firstCos - dy * firstSin) + cx).store(rows.firstX + i);
        ((dx * firstSin + dy * firstCos) + cy).store(rows.firstY + i);
        ((dx * secondCos - dy * secondSin) + cx).store(rows.secondX + i);
        ((dx * secondSin + dy * secondCos) + cy).store(rows.secondY + i);
        sqrt(dx * dx + dy * dy).store(s.radius + i);
        notFinite = notFinite + ((dx - dx) + (dy - dy));
        farthest = max(farthest, abs(dx) + abs(dy));
    }
    float lanes[kLanes], widest[kLanes];
    notFinite.store(lanes);
    farthest.store(widest);
    bool finite = isFinite(c.x) && isFinite(c.y);
    float reach = 0.0f;
    for (std::size_t l = 0; l < kLanes; ++l) {
        finite = finite && lanes[l] == 0.0f;
        reach = std::max(reach, widest[l]);
    }
    for (; i < n; ++i) {
        const float dx = stroke[i].x - c.x;
        const float dy = stroke[i].y - c.y;
        rows.dx[i] = dx;
        rows.dy[i] = dy;
        rows.firstX[i] = (dx * tree.firstCos() - dy * tree.firstSin()) + c.x;
        rows.firstY[i] = (dx * tree.firstSin() + dy * tree.firstCos()) + c.y;
        rows.secondX[i] = (dx * tree.secondCos() - dy * tree.secondSin()) + c.x;
        rows.secondY[i] = (dx * tree.secondSin() + dy * tree.secondCos()) + c.y;
        s.radius[i] = std::sqrt(dx * dx + dy * dy);
        finite = finite && isFinite(dx) && isFinite(dy);
        reach = std::max(reach, std::fabs(dx) + std::fabs(dy));
    }
    // A point that is NaN or infinite before rotation is NaN or infinite after it, at any
    // angle, so every distance is too and nothing can match.
    if (!finite) return match;
    // The float sums |dx| + |dy| may have rounded down a little; the margin covers that.
    s.reach = static_cast<double>(reach) * (1.0 + 0x1p-20) + std::fabs(c.x) + std::fabs(c.y);
    s.boundable = s.reach <= kBoundLimit;
    s.centreOffset = std::sqrt(c.x * c.x + c.y * c.y);
    s.grouped = s.boundable && n == kRows && 2 + static_cast<std::size_t>(tree.nodeCount() - 1) <= Bounds::kMaxAngles;

    float best = std::numeric_limits<float>::max();
    float bestUpper = std::numeric_limits<float>::infinity();
    Chunk chunk;
    for (std::size_t first = 0; first < pointCount_.size(); first += kChunk) {
        const std::size_t count = std::min(kChunk, pointCount_.size() - first);
        searchChunk(s, tree, first, count, bestUpper, chunk);
        // In template order, and strictly closer: on equal distances the earlier one wins.
        for (std::size_t j = 0; j < count; ++j) {
            if (chunk.inRace[j] && chunk.distance[j] < best) {
                best = chunk.distance[j];
                match.index = static_cast<int>(first + j);
            }
        }
    }
    match.distance = best;
    return match;
}

void TemplateBank::turnGroups(Stroke& s, const GoldenSectionTree& tree) {
    static_assert(Bounds::kGroups * Bounds::kPointsPerGroup == kRows, "the groups cover a full stroke");
    const std::size_t probes = 2 + static_cast<std::size_t>(tree.nodeCount() - 1);
    s.groupsTurned = true;
    float cosA[Bounds::kMaxAngles], sinA[Bounds::kMaxAngles];
    cosA[0] = tree.firstCos();
    sinA[0] = tree.firstSin();
    cosA[1] = tree.secondCos();
    sinA[1] = tree.secondSin();
    for (int k = 1; k < tree.nodeCount(); ++k) {
        cosA[k + 1] = tree.node(k).cosAngle;
        sinA[k + 1] = tree.node(k).sinAngle;
    }
    // Whole eights of angles; the spare ones repeat the last, which leaves the smallest as it is.
    s.groups.angles = (probes + 7) / 8 * 8;
    for (std::size_t k = probes; k < s.groups.angles; ++k) {
        cosA[k] = cosA[probes - 1];
        sinA[k] = sinA[probes - 1];
    }
    for (std::size_t g = 0; g < Bounds::kGroups; ++g) {
        // The points less the centroid, as the turned distances take them.
        float sumX = 0.0f, sumY = 0.0f;
        for (std::size_t i = g * Bounds::kPointsPerGroup; i < (g + 1) * Bounds::kPointsPerGroup; ++i) {
            sumX += s.rows.dx[i];
            sumY += s.rows.dy[i];
        }
        for (std::size_t k = 0; k < s.groups.angles; ++k) {
            s.groups.x[g][k] = sumX * cosA[k] - sumY * sinA[k];
            s.groups.y[g][k] = sumX * sinA[k] + sumY * cosA[k];
        }
    }
    for (std::size_t g = 0; g < Bounds::kGroups / 2; ++g)
        for (std::size_t k = 0; k < s.groups.angles; ++k) {
            s.groups.pairX[g][k] = s.groups.x[2 * g][k] + s.groups.x[2 * g + 1][k];
            s.groups.pairY[g][k] = s.groups.y[2 * g][k] + s.groups.y[2 * g + 1][k];
        }
}

float TemplateBank::groupBound(Stroke& s, const GoldenSectionTree& tree, std::size_t index, float threshold) const {
    if (!s.grouped || !grouped_[index] || reach_[index] < 0.0f) return -std::numeric_limits<float>::infinity();
    if (!s.groupsTurned) turnGroups(s, tree);
    // A group of the stroke, turned about the centroid, lies at (turned sum + 8 centroid);
    // its template counterpart is the template's group sum.
    const float eight = static_cast<float>(Bounds::kPointsPerGroup);
    float wx[Bounds::kGroups], wy[Bounds::kGroups];
    for (std::size_t g = 0; g < Bounds::kGroups; ++g) {
        wx[g] = groupX_[index * Bounds::kGroups + g] - eight * s.rows.cx;
        wy[g] = groupY_[index * Bounds::kGroups + g] - eight * s.rows.cy;
    }
    // The pairs of groups first: half the work, and for most templates enough.
    const double reach = s.reach + reach_[index];
    const float coarse = lowered(static_cast<double>(Bounds::smallestPairSum(s.groups, wx, wy)) / kRows, reach);
    if (coarse > threshold) return coarse;
    const float fine = lowered(static_cast<double>(Bounds::smallestGroupSum(s.groups, wx, wy)) / kRows, reach);
    return std::max(coarse, fine);
}

void TemplateBank::searchChunk(Stroke& s, const GoldenSectionTree& tree, std::size_t first,
                               std::size_t count, float& bestUpper, Chunk& chunk) const {
    std::size_t candidates[kChunk];
    std::size_t candidateCount = 0;
    for (std::size_t j = 0; j < count; ++j) {
        chunk.inRace[j] = pointCount_[first + j] >= s.rows.n;
        chunk.lowerBound[j] = -std::numeric_limits<float>::infinity();
        if (chunk.inRace[j]) candidates[candidateCount++] = j;
    }
    if (candidateCount == 0) return;
    if (!s.boundable) {
        for (std::size_t k = 0; k < candidateCount; k += Race::kWidth)
            race(s, tree, first, candidates + k, std::min(Race::kWidth, candidateCount - k), bestUpper, chunk);
        return;
    }

    // The search can never end below a bound that holds at every angle: turning the stroke
    // about its centroid keeps each point's distance from it, so a point cannot come closer
    // to a template point than the difference of their distances from the centre. A
    // template whose bound lies above a distance already reached cannot win, ties included.
    lowerBounds(s, first, count, chunk);
    std::uint64_t order[kChunk];
    for (std::size_t k = 0; k < candidateCount; ++k)
        order[k] = orderKey(chunk.lowerBound[candidates[k]], candidates[k]);
    const auto templateOf = [](std::uint64_t key) { return static_cast<std::size_t>(key & 0xFFFFFFFFu); };

    // The first race takes the lowest bounds; by then the best distance is usually known.
    // The rest race only while their bounds do not lie above the best distance reached.
    const std::size_t opening = std::min(Race::kWidth, candidateCount);
    std::uint64_t lowest[Race::kWidth];
    lowestKeys(order, candidateCount, lowest);
    std::size_t block[Race::kWidth];
    for (std::size_t k = 0; k < opening; ++k) block[k] = templateOf(lowest[k]);
    race(s, tree, first, block, opening, bestUpper, chunk);
    // For them the tighter, dearer group bound is worth its price: most fail it.
    std::size_t used = 0;
    for (std::size_t k = 0; k < candidateCount; ++k) {
        if (order[k] <= lowest[opening - 1]) continue;  // raced already (the keys are distinct)
        const std::size_t j = templateOf(order[k]);
        if (chunk.lowerBound[j] <= bestUpper)
            chunk.lowerBound[j] = std::max(chunk.lowerBound[j], groupBound(s, tree, first + j, bestUpper));
        if (chunk.lowerBound[j] > bestUpper) {
            chunk.inRace[j] = false;
            continue;
        }
        block[used++] = j;
        if (used == Race::kWidth) {
            raceStillOpen(s, tree, first, block, used, bestUpper, chunk);
            used = 0;
        }
    }
    if (used > 0) raceStillOpen(s, tree, first, block, used, bestUpper, chunk);
}

void TemplateBank::lowerBounds(const Stroke& s, std::size_t first, std::size_t count, Chunk& chunk) const {
    float sums[kChunk];
    const std::size_t lanes = (count + kBoundLanes - 1) / kBoundLanes * kBoundLanes;
    Bounds::radialSums(&radius_[first], radiusStride_, lanes, s.radius, s.rows.n, sums);
    for (std::size_t j = 0; j < count; ++j) {
        const float templateReach = reach_[first + j];
        if (templateReach < 0.0f) continue;  // not trusted: always raced in full
        // Each point's gap, less the centroid's offset from the origin, at worst.
        const double gap = static_cast<double>(sums[j]) / static_cast<double>(s.rows.n) - s.centreOffset;
        chunk.lowerBound[j] = lowered(gap, s.reach + templateReach);
    }
}

void TemplateBank::raceStillOpen(const Stroke& s, const GoldenSectionTree& tree, std::size_t first,
                                 std::size_t* lanes, std::size_t used, float& bestUpper, Chunk& chunk) const {
    // The best distance may have dropped since these templates were picked.
    std::size_t open = 0;
    for (std::size_t l = 0; l < used; ++l) {
        if (chunk.lowerBound[lanes[l]] > bestUpper)
            chunk.inRace[lanes[l]] = false;
        else
            lanes[open++] = lanes[l];
    }
    if (open > 0) race(s, tree, first, lanes, open, bestUpper, chunk);
}

void TemplateBank::race(const Stroke& s, const GoldenSectionTree& tree, std::size_t first,
                        const std::size_t* lane, std::size_t used, float& bestUpper, Chunk& chunk) const {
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

    // probe[0] and probe[1] hold each search's distances at its first and second probe.
    // The two opening probes are the same angles for every template.
    float probe[2][Race::kWidth] = {};
    Race::openingDistances(s.rows, rows, used, probe[0], probe[1]);

    // The searches take the same branches as the one-template loop, written without
    // jumps on the distances: which probe is closer changes from lane to lane.
    int node[Race::kWidth];
    bool pruned[Race::kWidth];
    float bound[Race::kWidth];
    float boundsUpper[Race::kWidth];  // +inf where a lane's distances are not trusted as bounds
    for (std::size_t l = 0; l < Race::kWidth; ++l) {
        node[l] = GoldenSectionTree::kOpening;
        pruned[l] = l >= used;
        const std::size_t j = lane[l < used ? l : 0];
        bound[l] = chunk.lowerBound[j];
        boundsUpper[l] = l < used && reach_[first + j] >= 0.0f ? 0.0f : std::numeric_limits<float>::infinity();
    }
    for (;;) {
        if (s.boundable) {
            for (std::size_t l = 0; l < used; ++l) {
                const float closer = std::min(probe[0][l], probe[1][l]);
                bestUpper = std::min(bestUpper, std::max(closer, boundsUpper[l]));
            }
            for (std::size_t l = 0; l < used; ++l) pruned[l] = pruned[l] | (bound[l] > bestUpper);
        }
        float laneCos[Race::kWidth], laneSin[Race::kWidth];
        int branch[Race::kWidth];
        bool steps[Race::kWidth];
        bool any = false;
        for (std::size_t l = 0; l < Race::kWidth; ++l) {
            const GoldenSectionTree::Node& here = tree.node(node[l]);
            branch[l] = probe[0][l] < probe[1][l] ? 0 : 1;  // ties and NaN: the second probe
            steps[l] = !pruned[l] & here.goesOn;
            any = any | steps[l];
            node[l] = steps[l] ? here.next[branch[l]] : node[l];
            const GoldenSectionTree::Node& to = tree.node(node[l]);
            laneCos[l] = to.cosAngle;
            laneSin[l] = to.sinAngle;
        }
        if (!any) break;

        float result[Race::kWidth];
        Race::turnedDistances(s.rows, rows, used, laneCos, laneSin, result);
        // The closer probe is kept; the new one replaces the other. A lane that made no
        // step keeps both.
        for (std::size_t l = 0; l < used; ++l) {
            const int closer = branch[l];
            const float kept = probe[closer][l];
            probe[1 - closer][l] = pick(steps[l], kept, probe[1 - closer][l]);
            probe[closer][l] = pick(steps[l], result[l], kept);
        }
    }
    for (std::size_t l = 0; l < used; ++l) {
        chunk.inRace[lane[l]] = !pruned[l];
        chunk.distance[lane[l]] = probe[1][l] < probe[0][l] ? probe[1][l] : probe[0][l];
    }
}

}  // namespace GestureRecognizer
