#pragma once
// Every label of the running scene (hidden panels too) with the lines its text was broken into, in
// drawing order: [{"path", "text", "lines"}]. The page hands it out (brakkmarch.labels()) and a native
// program of the tests prints the desktop's, so the browser tests hold the two line for line.

#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

nlohmann::json describeLabelLines(const engine::Node& root);
