/*
 * Carries one touch from begin through its moves to end or cancel, which both open the gate even
 * when the touch drew no stroke.
 */
#include "stroke/StrokeCapture.h"

bool StrokeCapture::begin(engine::Vec2 at, bool strokesTaken) {
    if (!m_gate) return false;
    m_gate = false;
    m_drawing = strokesTaken;
    if (m_drawing) {
        m_points.clear();
        m_kept = at;
    }
    return true;
}

void StrokeCapture::move(engine::Vec2 at) {
    if (!m_drawing) return;
    // Small steps add up because m_kept stays put: two moves of 1.5 units the same way make 3,
    // which adds two points.
    if (strokerules::appendMoveSamples(m_points, m_kept, at)) m_kept = at;
}

strokerules::StrokeVerdict StrokeCapture::end(const GestureRecognizer::GeometricRecognizer& recognizer) {
    m_gate = true;
    if (!m_drawing) return {};
    m_drawing = false;
    return strokerules::judgeStroke(m_points, recognizer);
}

void StrokeCapture::cancel() {
    m_gate = true;
    m_drawing = false;
    m_points.clear();
}
