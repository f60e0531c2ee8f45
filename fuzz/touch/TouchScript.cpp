/*
 * Translates between fuzzer bytes and touch scripts. The decoder takes the finish from the first
 * byte, then reads one operation after another through a bounds-checked cursor; an operation's low
 * three bits choose a touch or a pause, the next two the finger and the top three how its place is
 * given. One current place carries over from touch to touch, whichever finger it belongs to. Input
 * that ends inside an operation keeps the steps before it, so any bytes give a script. The writer
 * produces the same form, using just two of the eight place modes.
 */
#include "TouchScript.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

namespace touchfuzz {

namespace {

using Kind = engine::InputEvent::Kind;

constexpr float FIELD_WIDTH = 720.0f;
constexpr float FIELD_HEIGHT = 1280.0f;

// The field's edges and the values just beside them, for a finger on the rim of the screen.
const float EDGE_X[16] = {0.0f, -0.0f, 0.5f, 1.0f, 359.5f, 360.0f, 719.0f, 719.5f,
                          720.0f, 721.0f, -1.0f, 719.99994f, 1.4e-45f, -1.4e-45f, 1e-30f, 740.0f};
// The index comes straight from input bits, so each table needs its 16 entries, and reordering
// them changes what existing corpus files mean.
const float EDGE_Y[16] = {0.0f, -0.0f, 0.5f, 1.0f, 639.5f, 640.0f, 1279.0f, 1279.5f,
                          1280.0f, 1281.0f, -1.0f, 1279.9999f, 1.4e-45f, -1.4e-45f, 1e-30f, 1300.0f};
// Far outside any screen, yet finite: what a confused platform or a damaged record may hand over.
const float EXTREMES[16] = {FLT_MAX, -FLT_MAX, 1e30f, -1e30f, 1e9f, -1e9f, 33554432.0f, 16777217.0f,
                            FLT_MIN, 1.4e-45f, -1.4e-45f, 1e5f, -1e5f, 10000.0f, -10000.0f, 3e38f};

// A cursor over bytes it does not own. The reads check nothing themselves: callers ask has() for
// the full count first, which also keeps m_at from passing m_size and the subtraction there from
// wrapping.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool has(std::size_t count) const { return m_size - m_at >= count; }
    std::uint8_t byte() { return m_data[m_at++]; }
    std::int16_t i16() {
        std::int16_t v;
        std::memcpy(&v, m_data + m_at, sizeof v);
        m_at += sizeof v;
        return v;
    }
    std::uint16_t u16() { return static_cast<std::uint16_t>(i16()); }
    float f32() {
        float v;
        std::memcpy(&v, m_data + m_at, sizeof v);
        m_at += sizeof v;
        // NaN and infinity are replaced here, so raw floats also give a finite place.
        if (std::isnan(v)) return 0.0f;
        if (std::isinf(v)) return v > 0 ? FLT_MAX : -FLT_MAX;
        return v;
    }
    bool done() const { return m_at >= m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

/// A step from `from` that stays finite.
engine::Vec2 stepped(engine::Vec2 from, float dx, float dy) {
    engine::Vec2 to(from.x + dx, from.y + dy);
    if (!std::isfinite(to.x)) to.x = from.x;
    if (!std::isfinite(to.y)) to.y = from.y;
    return to;
}

// Choices 0 to 2 are the finger itself; 3 takes the id from a signed byte. Its two end values
// stand for INT_MAX and INT_MIN, so ids 127 and -128 cannot be expressed.
bool readId(Reader& in, int choice, int& id) {
    if (choice < 3) {
        id = choice;
        return true;
    }
    if (!in.has(1)) return false;
    const std::uint8_t b = in.byte();
    id = b == 0x7f ? INT_MAX : b == 0x80 ? INT_MIN : static_cast<std::int8_t>(b);
    return true;
}

// Mode 0 repeats the current place, 1 and 2 step away from it, and the rest set a new one. A mode
// short of bytes returns false before touching `at`.
bool readPlace(Reader& in, int mode, engine::Vec2& at) {
    switch (mode) {
    case 0: return true;
    case 1:
        if (!in.has(2)) return false;
        at = stepped(at, static_cast<std::int8_t>(in.byte()), static_cast<std::int8_t>(in.byte()));
        return true;
    case 2:
        if (!in.has(4)) return false;
        at = stepped(at, in.i16(), in.i16());
        return true;
    case 3:
        if (!in.has(2)) return false;
        at.x = in.byte() * FIELD_WIDTH / 255.0f;
        at.y = in.byte() * FIELD_HEIGHT / 255.0f;
        return true;
    case 4:
        if (!in.has(4)) return false;
        // Spans one field size beyond each side: 0 gives x -720, 21845 about 0, 43690 about 720
        // and 65535 about 1440.
        at.x = -FIELD_WIDTH + in.u16() * (3.0f * FIELD_WIDTH / 65535.0f);
        at.y = -FIELD_HEIGHT + in.u16() * (3.0f * FIELD_HEIGHT / 65535.0f);
        return true;
    case 5: {
        if (!in.has(1)) return false;
        const std::uint8_t b = in.byte();
        // One byte picks both coordinates: 0x58 gives x from entry 8, 720, and y from entry 5,
        // 640.
        at = engine::Vec2(EDGE_X[b & 15], EDGE_Y[b >> 4]);
        return true;
    }
    case 6:
        if (!in.has(2)) return false;
        at.x = EXTREMES[in.byte() & 15];
        at.y = EXTREMES[in.byte() & 15];
        return true;
    default:
        if (!in.has(8)) return false;
        at.x = in.f32();
        at.y = in.f32();
        return true;
    }
}

Kind kindOf(int op) {
    switch (op & 7) {
    case 0: return Kind::TOUCH_BEGAN;
    case 2: return Kind::TOUCH_ENDED;
    case 3: return Kind::TOUCH_CANCELLED;
    // Codes 1, 4 and 5 all land here, so half of the six touch codes are moves.
    default: return Kind::TOUCH_MOVED;
    }
}

// Copies the value's bytes as they lie in memory, which is how Reader's memcpy takes them back.
void putLittle(std::vector<std::uint8_t>& out, const void* value, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(value);
    out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

TouchScript decodeTouchScript(const std::uint8_t* data, std::size_t size) {
    TouchScript script;
    if (size == 0) return script;
    Reader in(data, size);
    const std::uint8_t finish = in.byte() & 3;
    script.finish = finish == 3 ? Finish::LIFT : static_cast<Finish>(finish);

    engine::Vec2 at(FIELD_WIDTH / 2, FIELD_HEIGHT / 2);
    int frames = 0;
    while (!in.done() && script.steps.size() < MAX_STEPS) {
        const int op = in.byte();
        ScriptStep step;
        if ((op & 7) >= 6) {
            if (!in.has(1)) break;
            const int n = in.byte();
            // Below 240 the pause is 1 to 16 frames, from 240 up it is 30 to 480: 37 gives 6, 243
            // gives 120.
            const int wanted = n >= 240 ? (n - 239) * 30 : n % 16 + 1;
            const int allowed = MAX_FRAMES - frames;
            // Once the frame budget is spent, pauses are dropped without becoming steps, but later
            // touches are still read.
            if (allowed <= 0) continue;
            step.isFrames = true;
            step.frames = wanted < allowed ? wanted : allowed;
            frames += step.frames;
        } else {
            int id = 0;
            // The id byte lies before the place bytes, so readId must run first.
            if (!readId(in, (op >> 3) & 3, id) || !readPlace(in, op >> 5, at)) break;
            step.event = engine::InputEvent::touch(kindOf(op), id, at);
        }
        script.steps.push_back(step);
    }
    return script;
}

TouchScriptWriter& TouchScriptWriter::touch(engine::InputEvent::Kind kind, int id, engine::Vec2 at) {
    int op = kind == Kind::TOUCH_BEGAN ? 0 : kind == Kind::TOUCH_ENDED ? 2 : kind == Kind::TOUCH_CANCELLED ? 3 : 1;
    const bool ownByte = id < 0 || id > 2;
    op |= (ownByte ? 3 : id) << 3;
    // The inverse of mode 4, rounded to its nearest step: x 360 gives 32767.5, is stored as 32768
    // and decodes to about 360.02. Places outside that range go out as raw floats in mode 7.
    const float u = (at.x + FIELD_WIDTH) / (3.0f * FIELD_WIDTH) * 65535.0f;
    const float v = (at.y + FIELD_HEIGHT) / (3.0f * FIELD_HEIGHT) * 65535.0f;
    const bool aroundField = u >= 0.0f && u <= 65535.0f && v >= 0.0f && v <= 65535.0f;
    op |= (aroundField ? 4 : 7) << 5;
    m_bytes.push_back(static_cast<std::uint8_t>(op));
    // Besides the two extremes, ids from -127 to 126 come back as they were given.
    if (ownByte) m_bytes.push_back(id == INT_MAX ? 0x7f : id == INT_MIN ? 0x80 : static_cast<std::uint8_t>(static_cast<std::int8_t>(id)));
    if (aroundField) {
        const auto x = static_cast<std::uint16_t>(std::lround(u)), y = static_cast<std::uint16_t>(std::lround(v));
        putLittle(m_bytes, &x, sizeof x);
        putLittle(m_bytes, &y, sizeof y);
    } else {
        putLittle(m_bytes, &at.x, sizeof at.x);
        putLittle(m_bytes, &at.y, sizeof at.y);
    }
    return *this;
}

// Counts of 1 to 16 and multiples of 30 up to 480 decode to the same number; callers should keep
// to those.
TouchScriptWriter& TouchScriptWriter::frames(int count) {
    m_bytes.push_back(6);
    m_bytes.push_back(static_cast<std::uint8_t>(count > 16 ? 239 + count / 30 : count - 1));
    return *this;
}

}  // namespace touchfuzz
