// brakkmarch-curve-plot IN.json OUT.png: the measured difficulty curve as one picture of three panels,
// one colour per skill: how many seeds are still playing without a defeat after each stage (solid; the
// play-through with revives dashed), where the first defeats happen, and the coins each stage of the
// first run earns. The figures come from tools/curve/curve.py, which explains them.

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// Turns one JSON document into one PNG: main parses it, drawPicture copies the series into Skill
// records, paints the panels from top to bottom on a single cairo surface and then writes the
// file. A Panel converts stage numbers and values to pixels, so the axes, lines, bars and legend
// drawn with the same Panel line up. The helpers share one cairo context, whose settings last from
// call to call. In a panel drawAxes has to come first, because its grey fill would cover curves
// already drawn. Failures travel as exceptions to main.
constexpr int WIDTH = 1200;
constexpr int PANEL_HEIGHT = 440;
// Comes to 1360: the panels start at 10, 450 and 890, and the last ends at 1330.
constexpr int HEIGHT = 3 * PANEL_HEIGHT + 40;
// Margins inside each panel, leaving a plotting area of 1080 by 320 pixels. The title and note sit
// in the top margin, the stage numbers and axis name in the bottom one.
constexpr double LEFT = 90, RIGHT = 30, TOP = 60, BOTTOM = 60;

struct Colour {
    double r, g, b;
};
// Picked by position modulo 3, so a fourth skill would share the first one's colour.
const Colour SKILL_COLOURS[] = {{0.88, 0.42, 0.08}, {0.15, 0.38, 0.80}, {0.12, 0.58, 0.25}};

struct Skill {
    std::string name;
    // In each series, entry i belongs to stage i + 1.
    std::vector<int> clearedBeforeDefeat, clearedWithRevives, firstDefeats, coins;
    Colour colour;
};

/// One panel's plotting area and its scales: x runs over stages 1..stages, y from 0 to yMax.
struct Panel {
    // Borrowed, not owned: a Panel may be used only until drawPicture destroys the context.
    cairo_t* cr;
    double top;
    // slot() divides by this and yOf() by yMax, so both must be above zero.
    int stages;
    double yMax;

    double left() const { return LEFT; }
    double width() const { return WIDTH - LEFT - RIGHT; }
    double height() const { return PANEL_HEIGHT - TOP - BOTTOM; }
    double bottom() const { return top + TOP + height(); }
    double slot() const { return width() / stages; }
    // The centre of the stage's slot. With 12 stages a slot is 90 wide, so stage 1 lies at 135; a
    // half number gives a slot's edge, as 12.5 gives 1170, the right end.
    double xOf(double stage) const { return left() + (stage - 0.5) * slot(); }
    // Cairo's y grows downwards, so the value is taken off the bottom: 0 lies on the bottom edge,
    // yMax on the top one.
    double yOf(double value) const { return bottom() - value / yMax * height(); }
};

void text(cairo_t* cr, double x, double y, const std::string& s, double size, bool centred = false) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s.c_str(), &extents);
    // The ink may start beside the text's origin; taking off x_bearing as well centres what is
    // seen. y is the baseline.
    cairo_move_to(cr, centred ? x - extents.width / 2 - extents.x_bearing : x, y);
    cairo_show_text(cr, s.c_str());
}

/// A tick every `step` of a range, about eight in all.
double tickStep(double range) {
    // The first step that leaves at most eight intervals wins: for 100, step 10 gives ten, so 20
    // is taken. Ranges above 40000 fall through to an eighth of the range.
    for (double step : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0}) {
        if (range / step <= 8) return step;
    }
    return range / 8;
}

void drawAxes(const Panel& p, const std::string& title, const std::string& yLabel, int tableStages) {
    cairo_t* cr = p.cr;
    // The stages past the table repeat its last record: shaded, so the eye sees where the tuning ends.
    if (tableStages < p.stages) {
        // The half stage puts the shading's left edge between two slots, not through the middle of
        // one.
        cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
        cairo_rectangle(cr, p.xOf(tableStages + 0.5), p.top + TOP, p.left() + p.width() - p.xOf(tableStages + 0.5), p.height());
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    text(cr, p.left(), p.top + 34, title, 20);
    cairo_set_line_width(cr, 1);
    const double step = tickStep(p.yMax);
    // The small tolerance keeps the top tick when the repeated additions land just above yMax.
    for (double v = 0; v <= p.yMax + 1e-9; v += step) {
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        cairo_move_to(cr, p.left(), p.yOf(v));
        cairo_line_to(cr, p.left() + p.width(), p.yOf(v));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        text(cr, p.left() - 50, p.yOf(v) + 5, std::to_string(int(v)), 14);
    }
    // Thins the numbers so they don't run together: 40 stages show 1, 5, 10 and so on, 20 stages
    // show 1, 2, 4. Stage 1 is kept in every case.
    const int every = p.stages > 30 ? 5 : (p.stages > 15 ? 2 : 1);
    for (int stage = 1; stage <= p.stages; ++stage) {
        if (stage % every && stage != 1) continue;
        text(cr, p.xOf(stage), p.bottom() + 20, std::to_string(stage), 14, true);
    }
    text(cr, p.left() + p.width() / 2, p.bottom() + 46, "stage", 15, true);
    // The label turns about its own centre point to read upwards; without the restore, the frame
    // below would be turned and moved too.
    cairo_save(cr);
    cairo_translate(cr, 24, p.top + TOP + p.height() / 2);
    cairo_rotate(cr, -1.5707963);
    text(cr, 0, 0, yLabel, 15, true);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_rectangle(cr, p.left(), p.top + TOP, p.width(), p.height());
    cairo_stroke(cr);
}

// Joins the values in stage order. A series shorter than the panel just ends early, and a single
// value makes no segment, so nothing shows.
void drawLine(const Panel& p, const std::vector<int>& values, Colour colour, bool dashed) {
    cairo_t* cr = p.cr;
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_set_line_width(cr, dashed ? 2 : 3);
    const double dash[] = {8, 6};
    cairo_set_dash(cr, dash, dashed ? 2 : 0, 0);
    for (size_t i = 0; i < values.size(); ++i) {
        const double x = p.xOf(double(i + 1)), y = p.yOf(values[i]);
        if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    // The dash pattern stays in the context, so a dashed call would otherwise pass it on to the
    // next stroke.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void drawLegend(const Panel& p, const std::vector<Skill>& skills, const std::string& note) {
    cairo_t* cr = p.cr;
    // Swatches start at 690, 800, 910 and so on; the fixed spacing leaves 82 pixels for a name.
    double x = p.left() + p.width() - 480;
    for (const Skill& skill : skills) {
        cairo_set_source_rgb(cr, skill.colour.r, skill.colour.g, skill.colour.b);
        cairo_rectangle(cr, x, p.top + 22, 22, 14);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        text(cr, x + 28, p.top + 34, skill.name, 15);
        x += 110;
    }
    if (!note.empty()) text(cr, p.left(), p.top + 54, note, 13);
}

int largest(const std::vector<Skill>& skills, std::vector<int> Skill::*series) {
    // Starting at 1 keeps the scale above zero when a series is empty or all zeros, since yOf()
    // divides by it.
    int most = 1;
    for (const Skill& skill : skills) {
        for (int v : skill.*series) most = std::max(most, v);
    }
    return most;
}

void drawPicture(const nlohmann::json& in, const std::string& out) {
    std::vector<Skill> skills;
    for (const nlohmann::json& s : in.at("skills")) {
        // The size is read before the push, so the first skill gets colour 0. A missing key or a
        // wrong type throws here, before any cairo object exists.
        skills.push_back({s.at("name"), s.at("clearedBeforeDefeat"), s.at("clearedWithRevives"), s.at("firstDefeats"),
                          s.at("coins"), SKILL_COLOURS[skills.size() % 3]});
    }
    const int seeds = in.at("seeds"), stages = in.at("stages"), tableStages = in.at("tableStages");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(surface);
    // A new surface in this format is black, so the background must be painted.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    const Panel survival{cr, 10, stages, double(seeds)};
    drawAxes(survival, "Seeds that cleared the stage", "seeds of " + std::to_string(seeds), tableStages);
    for (const Skill& skill : skills) {
        // The dashed line goes first, so the solid one stays visible where both coincide.
        drawLine(survival, skill.clearedWithRevives, skill.colour, true);
        drawLine(survival, skill.clearedBeforeDefeat, skill.colour, false);
    }
    drawLegend(survival, skills, "solid: before the first defeat; dashed: with revives; grey: the last stage repeats; a seed still "
                                   "playing when the hour ends counts as clearing every stage");

    // A tenth of headroom, rounded up: a largest count of 7 gives a scale to 8.
    const Panel defeats{cr, 10 + PANEL_HEIGHT, stages, std::ceil(largest(skills, &Skill::firstDefeats) * 1.1)};
    drawAxes(defeats, "Where the first defeat happens", "seeds", tableStages);
    const double bar = defeats.slot() * 0.8 / double(skills.size());
    for (size_t k = 0; k < skills.size(); ++k) {
        cairo_set_source_rgb(cr, skills[k].colour.r, skills[k].colour.g, skills[k].colour.b);
        for (size_t i = 0; i < skills[k].firstDefeats.size(); ++i) {
            const int n = skills[k].firstDefeats[i];
            if (n == 0) continue;
            // The bars of a stage share 80% of its slot. Starting 0.4 of a slot left of the centre
            // keeps the group centred, with skill k moved right by k bars.
            const double x = defeats.xOf(double(i + 1)) - defeats.slot() * 0.4 + bar * double(k);
            cairo_rectangle(cr, x, defeats.yOf(n), bar, defeats.bottom() - defeats.yOf(n));
        }
        // One fill paints all of this skill's rectangles and clears the path, so the next colour
        // starts afresh.
        cairo_fill(cr);
    }
    drawLegend(defeats, skills, "");

    const double mostCoins = largest(skills, &Skill::coins);
    // Runs over the table's stages only, so nothing is shaded and its slots can be wider than
    // those above.
    const Panel coins{cr, 10 + 2 * PANEL_HEIGHT, tableStages, mostCoins * 1.1};
    drawAxes(coins, "Coins earned per stage of the first run (mean)", "coins", tableStages);
    for (const Skill& skill : skills) drawLine(coins, skill.coins, skill.colour, false);
    drawLegend(coins, skills, "");

    cairo_destroy(cr);
    // The status is kept so that the surface can be freed before a failed write throws.
    const cairo_status_t written = cairo_surface_write_to_png(surface, out.c_str());
    cairo_surface_destroy(surface);
    if (written != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + out + ": " + cairo_status_to_string(written));
}

/// Cairo's text keeps its fonts, and fontconfig its caches, for the whole process; handing them back
/// before exit keeps the leak checker's report about our own memory.
void releaseFonts() {
    // Cairo goes first, because its cached fonts refer to fontconfig objects that FcFini() tears
    // down.
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: brakkmarch-curve-plot IN.json OUT.png (tools/curve/curve.py writes IN.json)\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        // The output is written as drawPicture's last step, so bad input leaves an existing
        // picture untouched.
        drawPicture(nlohmann::json::parse(in), argv[2]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "brakkmarch-curve-plot: %s\n", failure.what());
        releaseFonts();
        return 1;
    }
    releaseFonts();
    return 0;
}
