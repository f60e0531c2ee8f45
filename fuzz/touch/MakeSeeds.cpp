// touch_make_seeds DIR: writes the hand-made seeds of the touch fuzzer's corpus, one file per kind of
// finger trouble, in the byte form of TouchScript.h: a clean stroke, a tap, a cancel, a second finger,
// a lost lift, a finger that goes down twice, lifts and moves of a finger never down, the rim of the
// field and far beyond it, odd ids, long pauses mid-stroke, a grid of taps over every button, and a
// long scribble.

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "TouchScript.h"

namespace {

using touchfuzz::Finish;
using touchfuzz::TouchScriptWriter;
using Kind = engine::InputEvent::Kind;
using engine::Vec2;

// Puts the finger down, then moves it in `moves` equal parts with one frame after each, so the
// down and the first move share a frame. The last move lands on `to`, where the lift follows.
// Without `lift` the finger stays down, for the caller or the script's finish to deal with.
void stroke(TouchScriptWriter& out, int id, Vec2 from, Vec2 to, int moves, bool lift = true) {
    out.touch(Kind::TOUCH_BEGAN, id, from);
    for (int i = 1; i <= moves; ++i) {
        // For "line", 12 moves from y 800 to y 400 are about 33.3 apart: 766.7, 733.3 and so on
        // down to 400.
        out.touch(Kind::TOUCH_MOVED, id, from + (to - from) * (float(i) / float(moves)));
        out.frames(1);
    }
    if (lift) out.touch(Kind::TOUCH_ENDED, id, to);
}

std::vector<std::pair<std::string, TouchScriptWriter>> seeds() {
    std::vector<std::pair<std::string, TouchScriptWriter>> all;
    // The reference points into `all`, and the next add may move the vector's elements. Each seed
    // must therefore be written to its end before another one is added.
    auto add = [&](const char* name, Finish finish) -> TouchScriptWriter& {
        all.emplace_back(name, TouchScriptWriter(finish));
        return all.back().second;
    };

    stroke(add("line", Finish::LIFT), 0, Vec2(360, 800), Vec2(360, 400), 12);
    add("tap", Finish::LIFT).touch(Kind::TOUCH_BEGAN, 0, Vec2(300, 600)).frames(1).touch(Kind::TOUCH_ENDED, 0, Vec2(300, 600));

    TouchScriptWriter& cancelled = add("cancelled", Finish::LIFT);
    stroke(cancelled, 0, Vec2(200, 700), Vec2(500, 700), 8, false);
    cancelled.touch(Kind::TOUCH_CANCELLED, 0, Vec2(500, 700));

    // Both fingers go down before the first frame, and their moves share a frame too. Finger 1
    // lifts first, leaving finger 0 down alone for two frames.
    TouchScriptWriter& second = add("second-finger", Finish::LIFT);
    second.touch(Kind::TOUCH_BEGAN, 0, Vec2(200, 600)).touch(Kind::TOUCH_BEGAN, 1, Vec2(500, 600)).frames(1);
    second.touch(Kind::TOUCH_MOVED, 1, Vec2(520, 620)).touch(Kind::TOUCH_MOVED, 0, Vec2(230, 640)).frames(1);
    second.touch(Kind::TOUCH_ENDED, 1, Vec2(520, 620)).frames(2).touch(Kind::TOUCH_ENDED, 0, Vec2(230, 640));

    // Neither of these two strokes lifts its finger, so the finish decides. The driver sends no
    // lift at all for finger 0 of the first, and a cancel for finger 2 of the second.
    stroke(add("lost-lift", Finish::LOSE_FIRST_FINGER), 0, Vec2(150, 900), Vec2(550, 500), 10, false);
    stroke(add("left-down-cancelled", Finish::CANCEL), 2, Vec2(150, 500), Vec2(550, 900), 10, false);

    // The second stroke begins with finger 0 still down from the first, and 100 units to the side
    // of where that one stopped.
    TouchScriptWriter& twice = add("down-twice", Finish::LIFT);
    stroke(twice, 0, Vec2(300, 900), Vec2(300, 500), 6, false);
    stroke(twice, 0, Vec2(400, 500), Vec2(400, 900), 6);

    TouchScriptWriter& never = add("never-down", Finish::LIFT);
    never.touch(Kind::TOUCH_MOVED, 0, Vec2(300, 300)).touch(Kind::TOUCH_ENDED, 0, Vec2(300, 300)).frames(1);
    never.touch(Kind::TOUCH_CANCELLED, 1, Vec2(10, 10)).touch(Kind::TOUCH_ENDED, 5, Vec2(10, 10)).frames(1);
    // No frame follows this move, so it is still waiting in the queue when the script's steps run
    // out; the driver steps one frame after them.
    never.touch(Kind::TOUCH_MOVED, 0, Vec2(320, 320));

    TouchScriptWriter& rim = add("rim", Finish::LIFT);
    // The four corners of the 720 by 1280 field come first, then a point one unit outside each
    // side.
    const Vec2 corners[] = {{0, 0}, {720, 0}, {720, 1280}, {0, 1280}, {-1, 640}, {721, 640}, {360, -1}, {360, 1281}};
    rim.touch(Kind::TOUCH_BEGAN, 0, corners[0]);
    for (const Vec2& corner : corners) rim.touch(Kind::TOUCH_MOVED, 0, corner).frames(1);
    rim.touch(Kind::TOUCH_ENDED, 0, corners[7]);

    // Every value is finite, but the square of 3e38 is beyond the float range, so a length worked
    // out from it in floats overflows. The writer stores the far points as raw floats; one
    // coordinate out of range is enough for that, as with (1e-30, -1e5).
    TouchScriptWriter& far = add("far-away", Finish::LIFT);
    far.touch(Kind::TOUCH_BEGAN, 0, Vec2(360, 640)).frames(1);
    far.touch(Kind::TOUCH_MOVED, 0, Vec2(360, 1e9f)).frames(1);
    far.touch(Kind::TOUCH_MOVED, 0, Vec2(-3e38f, 3e38f)).frames(1);
    far.touch(Kind::TOUCH_MOVED, 0, Vec2(1e-30f, -1e5f)).frames(1);
    far.touch(Kind::TOUCH_ENDED, 0, Vec2(3e38f, -3e38f));

    TouchScriptWriter& ids = add("odd-ids", Finish::LIFT);
    // None of these ids is 0, 1 or 2, so each takes a byte of its own: 0x7f, 0x80, 0xff and 0x64.
    for (int id : {INT_MAX, INT_MIN, -1, 100}) stroke(ids, id, Vec2(250, 450), Vec2(450, 650), 3);

    // Pauses over 16 frames must be multiples of 30 to come back unchanged: 120 is stored as 243,
    // and (243 - 239) * 30 is 120 again.
    TouchScriptWriter& slow = add("pauses", Finish::LIFT);
    slow.touch(Kind::TOUCH_BEGAN, 0, Vec2(360, 500)).frames(120);
    slow.touch(Kind::TOUCH_MOVED, 0, Vec2(360, 700)).frames(240);
    slow.touch(Kind::TOUCH_MOVED, 0, Vec2(360, 900)).frames(30).touch(Kind::TOUCH_ENDED, 0, Vec2(360, 900));

    TouchScriptWriter& grid = add("button-grid", Finish::LIFT);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 6; ++column) {
            // Taps run from 40 to 680 across and from 40 to 1237 down, 60 in all, with three
            // frames between a lift and the next down.
            const Vec2 at(40.0f + column * 128.0f, 40.0f + row * 133.0f);
            grid.touch(Kind::TOUCH_BEGAN, 0, at).frames(1).touch(Kind::TOUCH_ENDED, 0, at).frames(3);
        }
    }

    TouchScriptWriter& scribble = add("scribble", Finish::LIFT);
    scribble.touch(Kind::TOUCH_BEGAN, 0, Vec2(360, 640));
    for (int i = 1; i < 400; ++i) {
        const float angle = float(i) * 0.37f;
        // Stays within x 60 to 660 and y 140 to 1140. The factor 1.3 sets the two waves at
        // different speeds, so the path keeps crossing itself rather than tracing one closed loop.
        scribble.touch(Kind::TOUCH_MOVED, 0, Vec2(360 + 300 * std::sin(angle), 640 + 500 * std::cos(angle * 1.3f)));
        // Four moves reach the queue for each frame, which makes 99 frames for the 399 moves.
        if (i % 4 == 0) scribble.frames(1);
    }
    scribble.touch(Kind::TOUCH_ENDED, 0, Vec2(360, 640));
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: touch_make_seeds DIR\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // The seed's name becomes its file name, so names must differ or a later seed would overwrite
    // an earlier one. The first failed write ends the run with 1 and leaves the files already
    // written.
    for (const auto& [name, seed] : seeds()) {
        std::ofstream out(folder / ("seed-" + name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.bytes().data()), std::streamsize(seed.bytes().size()));
        if (!out) {
            std::fprintf(stderr, "touch_make_seeds: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
