/*
 * Turns each gesture template into a standalone SVG picture and saves the set to a directory.
 * writeTemplateSvgs loads the templates and walks them with a counter that starts at 1; the same
 * counter goes into the file name from svgFileName and the caption from templateSvg, so the two
 * agree. Those two only build strings, and all disk access stays in writeTemplateSvgs. Coordinates
 * remain y up until they are printed, where y is negated.
 */
#include "TemplateSvg.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <system_error>

#include "gesture/GeometricRecognizer.h"

namespace GestureTool {

namespace {

using engine::Vec2;

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// SVG's y axis points down; the game's points up.
std::string at(Vec2 p) { return number(p.x) + "," + number(-p.y); }

// Works on the input one character at a time, so the '&' of an inserted entity is not escaped
// again. Quotes pass unchanged: the result fits element text, not attribute values.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string templateSvg(const GestureRecognizer::GestureTemplate& shape, int index) {
    const GestureRecognizer::Path& p = shape.points;
    // These starting bounds are a minimum frame that points can only widen, so the width is at
    // least 800 and the division for the height is never by zero. A point at x = 390 moves maxX to
    // 450.
    float minX = -400.0f, maxX = 400.0f, minY = -700.0f, maxY = 700.0f;
    for (const Vec2& point : p) {
        minX = std::min(minX, point.x - 60.0f);
        maxX = std::max(maxX, point.x + 60.0f);
        minY = std::min(minY, point.y - 60.0f);
        maxY = std::max(maxY, point.y + 60.0f);
    }
    const float titleRoom = 120.0f;

    // Negating y makes maxY the top edge. With the minimum frame the viewBox is "-400.0 -820.0
    // 800.0 1520.0" and the height 360 * 1520 / 800 = 684.0.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + number(minX) + " " +
                      number(-maxY - titleRoom) + " " + number(maxX - minX) + " " +
                      number(maxY - minY + titleRoom) + "\" width=\"360\" height=\"" +
                      number(360.0f * (maxY - minY + titleRoom) / (maxX - minX)) + "\">\n";
    // Marker size scales with stroke width, so even the invisible segments below need their
    // stroke-width of 10.
    svg += "  <defs><marker id=\"head\" viewBox=\"0 0 10 10\" refX=\"5\" refY=\"5\" markerWidth=\"5\" "
           "markerHeight=\"5\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" fill=\"#c0392b\"/></marker></defs>\n";
    svg += "  <rect x=\"" + number(minX) + "\" y=\"" + number(-maxY - titleRoom) + "\" width=\"" +
           number(maxX - minX) + "\" height=\"" + number(maxY - minY + titleRoom) + "\" fill=\"#fdfaf3\"/>\n";
    svg += "  <text x=\"" + number(minX + 30.0f) + "\" y=\"" + number(-maxY - titleRoom + 80.0f) +
           "\" font-size=\"64\" font-family=\"sans-serif\">" + std::to_string(index) + "  " +
           escaped(shape.name) + "  (symbol " + std::to_string(static_cast<int>(shape.symbolType)) + ")</text>\n";
    svg += "  <line x1=\"0\" y1=\"-20\" x2=\"0\" y2=\"20\" stroke=\"#bbb\" stroke-width=\"4\"/>"
           "<line x1=\"-20\" y1=\"0\" x2=\"20\" y2=\"0\" stroke=\"#bbb\" stroke-width=\"4\"/>\n";
    // An empty path still yields a valid captioned picture; going on would call front() on an
    // empty container.
    if (p.empty()) return svg + "</svg>\n";

    svg += "  <polyline fill=\"none\" stroke=\"#2c3e50\" stroke-width=\"10\" stroke-linejoin=\"round\" "
           "marker-end=\"url(#head)\" points=\"";
    for (const Vec2& point : p) svg += at(point) + " ";
    svg += "\"/>\n";
    // Every eighth step gets its own arrow head, so loops show which way they turn.
    for (std::size_t i = 8; i + 1 < p.size(); i += 8)
        svg += "  <polyline fill=\"none\" stroke=\"none\" stroke-width=\"10\" marker-end=\"url(#head)\" points=\"" +
               at(p[i - 1]) + " " + at(p[i]) + "\"/>\n";
    svg += "  <circle cx=\"" + number(p.front().x) + "\" cy=\"" + number(-p.front().y) +
           "\" r=\"22\" fill=\"#27ae60\"/>\n";
    return svg + "</svg>\n";
}

std::string svgFileName(const GestureRecognizer::GestureTemplate& shape, int index) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d-", index);
    std::string name = prefix;
    // Unsigned, because the 0x80 test would fail for negative chars; it keeps UTF-8 sequences
    // whole.
    for (unsigned char c : shape.name) {
        const bool kept = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          c == '-' || c == '_' || c >= 0x80;
        name += kept ? static_cast<char>(c) : '_';
    }
    return name + ".svg";
}

bool writeTemplateSvgs(const std::filesystem::path& dir) {
    std::error_code error;
    // An existing directory is not an error here, so the error code is tested and not the return
    // value.
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::cerr << "GESTURE: cannot create " << dir << ": " << error.message() << "\n";
        return false;
    }
    GestureRecognizer::GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    int index = 0;
    for (const GestureRecognizer::GestureTemplate& shape : recognizer.getTemplates()) {
        ++index;
        const std::filesystem::path file = dir / svgFileName(shape, index);
        std::ofstream out(file, std::ios::binary);
        out << templateSvg(shape, index);
        // Also catches a failed open. Files written earlier stay in place.
        if (!out) {
            std::cerr << "GESTURE: cannot write " << file << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace GestureTool
